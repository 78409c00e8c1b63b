// CQSubconEvalModel.cpp - rows, time-column counts and texts of the subcontract evaluation
// (see CQSubconEvalModel.h).
#include "CQSubconEvalModel.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "AfxDefs.h"
#include "CData2Str.h"

namespace {

template <size_t N>
CString SubconField(const char (&field)[N]) {
  return CString(field, static_cast<int>(strnlen(field, N)));
}

template <class T>
const T* SubconFind(CMapStringToPtr* pMap, LPCSTR pszKey) {
  void* p = NULL;
  return pMap != NULL && pMap->Lookup(pszKey, p) ? static_cast<const T*>(p) : NULL;
}

}  // namespace

int CQSubconEvalObj::FindColumn(QVGanttTime tmStart) const {
  if (cols.size() >= MAP_FROM) {
    auto it = m_map.find(tmStart);
    return it != m_map.end() ? it->second : -1;
  }
  for (size_t i = 0; i < cols.size(); ++i)
    if (cols[i].tmStart == tmStart) return static_cast<int>(i);
  return -1;
}

void CQSubconEvalObj::Count(QVGanttTime tmStart, int nAdd) {
  int i = FindColumn(tmStart);
  if (i < 0) {
    if (cols.empty()) cols.reserve(4);
    cols.emplace_back();
    cols.back().tmStart = tmStart;
    i = static_cast<int>(cols.size()) - 1;
    if (cols.size() == MAP_FROM) {
      for (size_t k = 0; k < cols.size(); ++k) m_map[cols[k].tmStart] = static_cast<int>(k);
    } else if (cols.size() > MAP_FROM) {
      m_map[tmStart] = i;
    }
  }
  CQSubconEvalLst& c = cols[static_cast<size_t>(i)];
  c.nCount += nAdd;
  nCount += nAdd;
  nMaxCount = std::max(nMaxCount, c.nCount);
}

const CQSubconEvalLst* CQSubconEvalObj::Column(QVGanttTime tmStart) const {
  const int i = FindColumn(tmStart);
  return i >= 0 ? &cols[static_cast<size_t>(i)] : NULL;
}

// ---- the rows by key -----------------------------------------------------------------------

namespace {

size_t SubconKeyHash(LPCSTR psz) {
  unsigned long long h = 14695981039346656037ULL;
  for (; *psz != 0; ++psz) h = (h ^ static_cast<unsigned char>(*psz)) * 1099511628211ULL;
  return static_cast<size_t>(h ^ (h >> 29));
}

}  // namespace

CQSubconEvalObj* CQSubconEvalModel::FindRow(LPCSTR pszKey) const {
  if (m_slots.empty()) return NULL;
  const size_t nMask = m_slots.size() - 1;
  for (size_t i = SubconKeyHash(pszKey) & nMask;; i = (i + 1) & nMask) {
    CQSubconEvalObj* p = m_slots[i];
    if (p == NULL || strcmp(p->strKey, pszKey) == 0) return p;
  }
}

void CQSubconEvalModel::InsertRow(CQSubconEvalObj* pRow) {
  if ((m_nKeyed + 1) * 2 > m_slots.size()) {
    std::vector<CQSubconEvalObj*> old(std::max<size_t>(64, m_slots.size() * 2), NULL);
    old.swap(m_slots);
    m_nKeyed = 0;
    for (CQSubconEvalObj* p : old)
      if (p != NULL) InsertRow(p);
  }
  const size_t nMask = m_slots.size() - 1;
  size_t i = SubconKeyHash(pRow->strKey) & nMask;
  while (m_slots[i] != NULL) i = (i + 1) & nMask;
  m_slots[i] = pRow;
  ++m_nKeyed;
}

// ---- building ------------------------------------------------------------------------------

void CQSubconEvalModel::Clear() {
  m_bTexts = false;
  std::fill(m_slots.begin(), m_slots.end(), static_cast<CQSubconEvalObj*>(NULL));
  m_nKeyed = 0;
  m_rows.clear();
}

const _job* CQSubconEvalModel::CountingJob(const _assignresource& a, CMapStringToPtr* pJobs, QVGanttTime tmStart,
                                           QVGanttTime tmEnd) {
  if (a.RESTYPE[0] != 'E') return NULL;
  char szJob[sizeof a.JOBCODE + 1];
  const size_t n = strnlen(a.JOBCODE, sizeof a.JOBCODE);
  memcpy(szJob, a.JOBCODE, n);
  szJob[n] = 0;
  const _job* pJob = SubconFind<_job>(pJobs, szJob);
  if (pJob == NULL || pJob->JOBSTART == 0) return NULL;
  return tmStart <= pJob->JOBSTART && pJob->JOBSTART < tmEnd ? pJob : NULL;
}

QVGanttTime CQSubconEvalModel::ColumnStart(QVGanttTime t, QVGanttTime tmStart, long long nStep) {
  if (nStep <= 0) nStep = 1;
  return tmStart + ((t - tmStart) / nStep) * nStep;
}

// A new lot row: its texts written on the stack and copied once, its records looked up.
CQSubconEvalObj* CQSubconEvalModel::AddRow(const QVSubconSource& src, const _assignresource& a, const _job& job,
                                           LPCSTR pszKey, LPCSTR pszLot, LPCSTR pszJobSep) {
  m_rows.emplace_back(new CQSubconEvalObj);
  CQSubconEvalObj* pRow = m_rows.back().get();
  pRow->strKey = pszKey;
  char sz[128];
  const int n = snprintf(sz, sizeof sz, "%s%s%d", pszLot, pszJobSep != NULL ? pszJobSep : "", job.LOTNUMBER);
  if (n >= 0 && static_cast<size_t>(n) < sizeof sz) {
    pRow->strCode = sz;
  } else {
    pRow->strCode.Format("%s%s%d", pszLot, pszJobSep != NULL ? pszJobSep : "", job.LOTNUMBER);
  }
  pRow->strLot = pszLot;
  pRow->nLot = job.LOTNUMBER;
  pRow->pJob = &job;
  char szRes[sizeof a.RESCODE + 1];
  const size_t nRes = strnlen(a.RESCODE, sizeof a.RESCODE);
  memcpy(szRes, a.RESCODE, nRes);
  szRes[nRes] = 0;
  pRow->pResource = SubconFind<_resource>(src.pResources, szRes);
  pRow->pOrder = SubconFind<_order>(src.pOrders, pszLot);
  if (src.pLots != NULL) {
    snprintf(sz, sizeof sz, "%s$%d", pszLot, job.LOTNUMBER);
    pRow->pLot = SubconFind<_lot>(src.pLots, sz);
  }
  InsertRow(pRow);
  return pRow;
}

void CQSubconEvalModel::Build(const QVSubconSource& src, QVGanttTime tmStart, QVGanttTime tmEnd, long long nStep,
                              LPCSTR pszJobSep) {
  Clear();
  m_tmStart = tmStart;
  m_tmEnd = tmEnd;
  m_nStep = nStep > 0 ? nStep : 1;
  char szKey[64];
  CQSubconEvalObj* pLast = NULL;
  for (int i = 0; i < src.nAssign; ++i) {
    const _assignresource& a = src.pAssign[i];
    const _job* pJob = CountingJob(a, src.pJobs, tmStart, tmEnd);
    if (pJob == NULL) continue;
    char szLot[sizeof pJob->LOTCODE + 1];
    const size_t nLot = strnlen(pJob->LOTCODE, sizeof pJob->LOTCODE);
    memcpy(szLot, pJob->LOTCODE, nLot);
    szLot[nLot] = 0;
    snprintf(szKey, sizeof szKey, "%s$%05d", szLot, pJob->LOTNUMBER);
    // The jobs of a lot mostly follow each other: the last row is asked first.
    CQSubconEvalObj* pRow =
        pLast != NULL && strcmp(pLast->strKey, szKey) == 0 ? pLast : FindRow(szKey);
    if (pRow == NULL) pRow = AddRow(src, a, *pJob, szKey, szLot, pszJobSep);
    pRow->Count(ColumnStart(pJob->JOBSTART, tmStart, m_nStep), 1);
    pLast = pRow;
  }
  m_rows.emplace_back(new CQSubconEvalObj);  // the total row
}

void CQSubconEvalModel::BuildTexts(const QVSubconSource& src, const QVSubconColumns& cols, const QVSubconTexts& texts) {
  static const char* const kFormats[5] = {"", "$LNO", "%FCD", "%FNM", "___"};
  int nSel[5];
  CString strFormat[5];
  for (int c = 0; c < 5; ++c) {
    nSel[c] = std::max(0, cols.nSel[c]);
    strFormat[c] = nSel[c] <= 4 ? CString(kFormats[nSel[c]]) : cols.strFormat[c];
    // A heading set for the column replaces the selection's own.
    m_strHeading[c] = !cols.strTitle[c].IsEmpty() ? cols.strTitle[c] : nSel[c] <= 4 ? texts.strHeading[nSel[c]] : CString();
    m_nAlign[c] = nSel[c] == 4 ? 3 : 0;
  }
  CData2Str conv;
  const size_t nRows = m_rows.empty() ? 0 : m_rows.size() - 1;
  for (size_t i = 0; i < nRows; ++i) {
    CQSubconEvalObj& row = *m_rows[i];
    row.strText[0] = row.strCode;
    for (int c = 1; c < 5; ++c) {
      row.strText[c].Empty();
      if (nSel[c] == 4) {
        char sz[16];
        snprintf(sz, sizeof sz, "%d", row.nCount);
        row.strText[c] = sz;
        continue;
      }
      if (strFormat[c].IsEmpty()) continue;
      int nKind = QVTK_NONE;
      conv.ConvertFieldText(row.strText[c], &nKind, strFormat[c], src.pMasterKeys, row.pResource, row.pJob,
                            row.pOrder, NULL, row.pLot, NULL, FALSE, "", "", NULL);
      m_nAlign[c] = (nKind == QVTK_INTEGER || nKind == QVTK_NUMBER) ? 3 : 0;
    }
    row.crChart = row.pOrder != NULL ? static_cast<COLORREF>(row.pOrder->COLOR) : 0;
    if (row.crChart == 0 && row.pOrder != NULL) {
      const _customer* pCustomer = SubconFind<_customer>(src.pCustomers, SubconField(row.pOrder->CUSTOMERCODE));
      if (pCustomer != NULL) row.crChart = static_cast<COLORREF>(pCustomer->COLOR);
    }
    for (int c = 0; c < 5; ++c)
      if (!cols.strFind[c].IsEmpty() && row.bVisible && !MatchWildcard(cols.strFind[c], row.strText[c]))
        row.bVisible = 0;
  }
  if (m_rows.empty()) return;
  m_bTexts = true;
  CQSubconEvalObj& total = *m_rows.back();
  for (size_t i = 0; i < nRows; ++i) {
    const CQSubconEvalObj& row = *m_rows[i];
    if (!row.bVisible) continue;
    for (const CQSubconEvalLst& col : row.cols) total.Count(col.tmStart, col.nCount);
  }
  total.strText[0] = texts.strTotal;
  for (int c = 1; c < 5; ++c) {
    total.strText[c].Empty();
    if (nSel[c] == 4) total.strText[c].Format("%d", total.nCount);
  }
}

const CQSubconEvalObj* CQSubconEvalModel::Find(LPCSTR pszKey) const { return FindRow(pszKey != NULL ? pszKey : ""); }

bool CQSubconEvalModel::CheckInvariants() const {
  bool ok = true;
  int nVisibleCount = 0;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const CQSubconEvalObj& row = *m_rows[i];
    const bool bTotal = i + 1 == m_rows.size();
    int nSum = 0, nMax = 0;
    for (const CQSubconEvalLst& c : row.cols) {
      ok &= QV_CHECK(c.tmStart >= m_tmStart && c.tmStart < m_tmEnd && (c.tmStart - m_tmStart) % m_nStep == 0);
      ok &= QV_CHECK(c.nCount > 0 && row.Column(c.tmStart) == &c);
      nSum += c.nCount;
      nMax = std::max(nMax, c.nCount);
    }
    ok &= QV_CHECK(nSum == row.nCount && nMax == row.nMaxCount);
    if (bTotal) {
      ok &= QV_CHECK(row.strKey.IsEmpty());
    } else {
      ok &= QV_CHECK(FindRow(row.strKey) == &row);
      if (row.bVisible) nVisibleCount += row.nCount;
    }
  }
  ok &= QV_CHECK(m_nKeyed + (m_rows.empty() ? 0 : 1) == m_rows.size() && m_nKeyed * 2 <= m_slots.size());
  if (m_bTexts && !m_rows.empty()) {
    // S3: the total is the sum of the visible rows, column by column.
    std::unordered_map<long long, int> sums;
    for (size_t i = 0; i + 1 < m_rows.size(); ++i)
      if (m_rows[i]->bVisible)
        for (const CQSubconEvalLst& c : m_rows[i]->cols) sums[c.tmStart] += c.nCount;
    const CQSubconEvalObj& total = *m_rows.back();
    ok &= QV_CHECK(total.nCount == nVisibleCount && total.cols.size() == sums.size());
    for (const CQSubconEvalLst& c : total.cols) ok &= QV_CHECK(sums[c.tmStart] == c.nCount);
  }
  return ok;
}
