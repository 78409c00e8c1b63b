// QVListRows.cpp - the computed rows of the plan lists.
#include "QVListRows.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "QVGanttTime.h"

namespace {

bool QVListRowsUnassigned(const _job& j) { return j.ASSIGNFLAG[0] != '1' && j.QTY > 0; }

bool QVListRowsLate(const _lot& l) { return l.LOTENDDATETIME > 0 && l.EST > 0 && l.LOTENDDATETIME > l.EST; }

const _job* QVListRowsFindJob(const QVListSource& src, const char* pszCode) {
  void* p = NULL;
  return src.pJobIndex && src.pJobIndex->Lookup(pszCode, p) ? static_cast<const _job*>(p) : NULL;
}

void QVListRowsLog(const QVListSource& src, const char* pszFormat, const std::string& a, const std::string& b) {
  if (!src.log) return;
  CString str;
  str.Format(pszFormat, a.c_str(), b.c_str());
  src.log(str);
}

}  // namespace

// ---- unassigned jobs -----------------------------------------------------------------------

void CQUnassignedRows::Build(const QVListSource& src) {
  m_rows.clear();
  for (int i = 0; i < src.nJobs; ++i)
    if (QVListRowsUnassigned(src.pJobs[i])) m_rows.push_back(&src.pJobs[i]);
}

BOOL CQUnassignedRows::CheckInvariants(const QVListSource& src) const {
  size_t k = 0;
  BOOL bOk = TRUE;
  for (int i = 0; i < src.nJobs; ++i) {
    if (!QVListRowsUnassigned(src.pJobs[i])) continue;
    bOk &= QV_CHECK(k < m_rows.size() && m_rows[k] == &src.pJobs[i]);  // L1
    ++k;
  }
  bOk &= QV_CHECK(k == m_rows.size());  // L1
  return bOk;
}

// ---- late lots -----------------------------------------------------------------------------

void CQLateLotRows::Build(const QVListSource& src) {
  m_rows.clear();
  std::unordered_map<std::string, const _order*> orders;
  orders.reserve(static_cast<size_t>(src.nOrders) * 2 + 1);
  for (int i = 0; i < src.nOrders; ++i) orders[QVFieldStr(src.pOrders[i].LOTCODE)] = &src.pOrders[i];
  for (int i = 0; i < src.nLots; ++i) {
    const _lot& lot = src.pLots[i];
    // A lot without a due date (EST 0) is never late, as the Gantt charts mark it.
    if (!QVListRowsLate(lot)) continue;
    QVLateLotRow row;
    memset(&row, 0, sizeof row);
    row.lot = lot;
    auto it = orders.find(QVFieldStr(lot.LOTCODE));
    if (it != orders.end()) row.order = *it->second;
    row.dLateness = static_cast<double>(lot.LOTENDDATETIME - lot.EST) / 3600.0;
    m_rows.push_back(row);
  }
}

BOOL CQLateLotRows::CheckInvariants() const {
  BOOL bOk = TRUE;
  for (const QVLateLotRow& r : m_rows) {
    bOk &= QV_CHECK(QVListRowsLate(r.lot));  // L2
    bOk &= QV_CHECK(r.order.LOTCODE[0] == 0 || QVFieldStr(r.order.LOTCODE) == QVFieldStr(r.lot.LOTCODE));
    bOk &= QV_CHECK(r.dLateness == static_cast<double>(r.lot.LOTENDDATETIME - r.lot.EST) / 3600.0);
  }
  return bOk;
}

// ---- reversed pairs ------------------------------------------------------------------------

void CQReversedPairRows::Build(const QVListSource& src) {
  m_rows.clear();
  m_keys.clear();
  m_keys.reserve(static_cast<size_t>(src.nJobs) * 2 + 1);
  for (int i = 0; i < src.nJobs; ++i) {
    const _job& j = src.pJobs[i];
    if (j.ASSIGNFLAG[0] != '1') continue;
    const std::string strCode = QVFieldStr(j.JOBCODE);
    if (j.CHILDJOBCODE[0]) {
      const std::string strChild = QVFieldStr(j.CHILDJOBCODE);
      const _job* pChild = QVListRowsFindJob(src, strChild.c_str());
      if (!pChild) QVListRowsLog(src, "[%s] is not found. Parent Job [%s]", strChild, strCode);
      else if (pChild->ASSIGNFLAG[0] == '1') CheckPair(src, *pChild, j);
    }
    if (j.PARENTJOBCODE[0]) {
      const std::string strParent = QVFieldStr(j.PARENTJOBCODE);
      const _job* pParent = QVListRowsFindJob(src, strParent.c_str());
      if (!pParent) QVListRowsLog(src, "[%s] is not found. Child Job [%s]", strParent, strCode);
      else if (pParent->ASSIGNFLAG[0] == '1') CheckPair(src, j, *pParent);
    }
  }
}

void CQReversedPairRows::CheckPair(const QVListSource& src, const _job& a, const _job& b) {
  if (!(b.JOBSTART < a.JOBSTART || b.JOBEND < a.JOBEND)) return;
  if (!m_keys.insert(QVFieldStr(a.JOBCODE) + "$" + QVFieldStr(b.JOBCODE)).second) return;
  CString strLot;
  strLot.Format("%s$%d", QVFieldStr(a.LOTCODE).c_str(), a.LOTNUMBER);
  void* p = NULL;
  if (!src.pLotIndex || !src.pLotIndex->Lookup(strLot, p)) {
    if (src.log) {
      CString str;
      str.Format("Lot[%s][%03d] Error", QVFieldStr(a.LOTCODE).c_str(), a.LOTNUMBER);
      src.log(str);
    }
    return;
  }
  QVReversedPairRow row;
  memset(&row, 0, sizeof row);
  row.lot = *static_cast<const _lot*>(p);
  row.earlier = a;
  row.later = b;
  row.dStartDiff = static_cast<double>(a.JOBSTART - b.JOBSTART) / 3600.0;
  row.dEndDiff = static_cast<double>(a.JOBEND - b.JOBEND) / 3600.0;
  m_rows.push_back(row);
}

BOOL CQReversedPairRows::CheckInvariants() const {
  BOOL bOk = TRUE;
  std::unordered_set<std::string> seen;
  for (const QVReversedPairRow& r : m_rows) {
    bOk &= QV_CHECK(seen.insert(QVFieldStr(r.earlier.JOBCODE) + "$" + QVFieldStr(r.later.JOBCODE)).second);  // L3
    bOk &= QV_CHECK(r.later.JOBSTART < r.earlier.JOBSTART || r.later.JOBEND < r.earlier.JOBEND);
    bOk &= QV_CHECK(r.dStartDiff == static_cast<double>(r.earlier.JOBSTART - r.later.JOBSTART) / 3600.0);
    bOk &= QV_CHECK(r.dEndDiff == static_cast<double>(r.earlier.JOBEND - r.later.JOBEND) / 3600.0);
  }
  bOk &= QV_CHECK(seen.size() <= m_keys.size());
  return bOk;
}

// ---- process totals ------------------------------------------------------------------------

namespace {

__time64_t QVListRowsOffset(__time64_t t, const CString (&ofs)[4]) {
  return QVGanttApplyOffset(t, ofs[0], ofs[1], ofs[2], ofs[3]);
}

bool QVListRowsAnySet(const CString (&ofs)[4]) {
  for (const CString& s : ofs)
    if (!s.IsEmpty()) return true;
  return false;
}

// The step key of a job code: the code without its last five characters.
std::string QVListRowsStepKey(const char* pszCode, size_t nField) {
  const size_t n = strnlen(pszCode, nField);
  return std::string(pszCode, n > 5 ? n - 5 : 0);
}

long long QVListRowsMid(long long a, long long b) { return a + (b - a) / 2; }

}  // namespace

QVProcessPeriod QVComputeProcessPeriod(const QVProcessParams& p, __time64_t tOpenTime, __time64_t tNow) {
  QVProcessPeriod period;
  period.nDateUnit = p.nDateUnit >= 0 && p.nDateUnit <= 2 ? p.nDateUnit : 0;
  const __time64_t tBase = p.nBaseSel == 1 ? tOpenTime : (p.tBaseAbs > 0 ? p.tBaseAbs : tNow);
  const __time64_t tPlan = p.nPlanStartSel == 1 ? QVListRowsOffset(tBase, p.strPlanStartOfs)
                                                : (p.tPlanStartAbs > 0 ? p.tPlanStartAbs : tNow);
  if (p.nStartSel == 1) period.tStart = QVListRowsOffset(tPlan, p.strStartOfs);
  else if (p.nStartSel == 2) period.tStart = p.tStartAbs;
  if (p.nEndSel == 1) {
    // Relative to an open start there is nothing to move from: the end stays open.
    if (period.tStart >= 0)
      period.tEnd = QVListRowsAnySet(p.strEndOfs) ? QVListRowsOffset(period.tStart, p.strEndOfs) : period.tStart;
  } else if (p.nEndSel == 2) {
    period.tEnd = p.tEndAbs;
  }
  if (period.tStart > 0 && period.tEnd > 0 && period.tEnd < period.tStart) std::swap(period.tStart, period.tEnd);
  return period;
}

BOOL CQProcessAmountRows::Meets(__time64_t s, __time64_t e, __time64_t S, __time64_t E) {
  const bool bS = S >= 0, bE = E >= 0;
  if ((!bS || S <= s) && (!bE || s < E)) return TRUE;
  if ((!bS || S <= e) && (!bE || e <= E)) return TRUE;
  // Straddling the whole period needs both bounds; with either open the two tests above
  // already take every job that reaches into it.
  return bS && bE && s < S && e > E;
}

BOOL CQProcessAmountRows::StepExtremes(const Step& step, const _job*& pFirst, const _job*& pLast) const {
  pFirst = pLast = NULL;
  for (const _job* j : step) {
    if (!j) continue;
    if (j->JOBSTART >= 0 && (!pFirst || j->JOBSTART < pFirst->JOBSTART)) pFirst = j;
    if (!pLast || j->JOBEND > pLast->JOBEND) pLast = j;
  }
  return pFirst != NULL && pLast != NULL;
}

// A job the totals take: assigned (bit 0 of ASSIGNFLAG) and meeting the period.
BOOL CQProcessAmountRows::IsTaken(const _job& j) const {
  return (j.ASSIGNFLAG[0] & 1) && Meets(j.JOBSTART, j.JOBEND, m_period.tStart, m_period.tEnd);
}

long long CQProcessAmountRows::StayTime(const Step& step, const std::string& strStepKey) const {
  long long nStay = 0;
  const _job* pHead = NULL;
  for (const _job* j : step)
    if (j && !pHead) pHead = j;
  if (step.size() > 1 && pHead && (pHead->RESERVE1[13] & 1)) {
    // Divided together with a child: each piece waits for its own child piece.
    for (const _job* j : step) {
      if (!j || !j->CHILDJOBCODE[0] || !m_pSource || !m_pSource->pJobIndex) continue;
      void* p = NULL;
      if (!m_pSource->pJobIndex->Lookup(QVFieldStr(j->CHILDJOBCODE).c_str(), p)) continue;
      const _job* c = static_cast<const _job*>(p);
      if (!IsTaken(*c) || c->ASSIGNFLAG[0] == '0') continue;
      nStay += std::max(0LL, QVListRowsMid(j->JOBSTART, j->JOBEND) - QVListRowsMid(c->JOBSTART, c->JOBEND));
    }
    return nStay;
  }
  const _job *pF = NULL, *pL = NULL;
  if (!StepExtremes(step, pF, pL)) return 0;
  auto children = m_childFirsts.find(strStepKey);
  if (children == m_childFirsts.end()) return 0;
  const std::string strLot = QVFieldStr(pF->LOTCODE);
  for (const _job* c : children->second) {
    auto si = m_stepIndex.find(QVListRowsStepKey(c->JOBCODE, sizeof c->JOBCODE));
    if (si == m_stepIndex.end()) continue;
    const Step& child = m_steps[si->second].second;
    const _job *pFc = NULL, *pLc = NULL;
    if (!StepExtremes(child, pFc, pLc)) continue;
    if (QVFieldStr(pFc->LOTCODE).compare(0, strLot.size(), strLot) != 0) continue;
    const long long d = QVListRowsMid(pF->JOBSTART, pL->JOBEND) - QVListRowsMid(pFc->JOBSTART, pLc->JOBEND);
    nStay += std::max(0LL, d) * static_cast<long long>(child.size());
  }
  return nStay;
}

void CQProcessAmountRows::Build(const QVListSource& src, const QVProcessPeriod& period) {
  m_pSource = &src;
  m_period = period;
  std::unordered_map<std::string, const _process*> processes;
  processes.reserve(static_cast<size_t>(src.nProcesses) * 2 + 1);
  for (int i = 0; i < src.nProcesses; ++i) processes[QVFieldStr(src.pProcesses[i].PROCESSCODE)] = &src.pProcesses[i];
  std::unordered_map<std::string, const _assignresource*> mainRes;
  mainRes.reserve(static_cast<size_t>(src.nAssign) + 1);
  for (int i = 0; i < src.nAssign; ++i) {
    const _assignresource& a = src.pAssign[i];
    if ((a.RESTYPE[0] == 's' || a.RESTYPE[0] == 'S') && a.RESTYPE[1] == 0) continue;
    mainRes[QVFieldStr(a.JOBCODE)] = &a;
  }
  m_stepIndex.clear();
  m_steps.clear();
  m_childFirsts.clear();
  m_stepIndex.reserve(static_cast<size_t>(src.nJobs) * 2 + 1);
  // The jobs of a step mostly follow each other in the table: the last step is tried first.
  std::string strStep;
  size_t nLastStep = static_cast<size_t>(-1);
  for (int i = 0; i < src.nJobs; ++i) {
    const _job& j = src.pJobs[i];
    if (!IsTaken(j)) continue;
    const size_t nCode = strnlen(j.JOBCODE, sizeof j.JOBCODE);
    const size_t nKey = nCode > 5 ? nCode - 5 : 0;
    size_t nStep;
    if (nLastStep != static_cast<size_t>(-1) && strStep.size() == nKey &&
        strStep.compare(0, nKey, j.JOBCODE, nKey) == 0) {
      nStep = nLastStep;
    } else {
      strStep.assign(j.JOBCODE, nKey);
      auto ins = m_stepIndex.emplace(strStep, m_steps.size());
      if (ins.second) m_steps.emplace_back(strStep, Step());
      nStep = ins.first->second;
    }
    nLastStep = nStep;
    Step& step = m_steps[nStep].second;
    const size_t nPos = j.JOBNUMBER > 0 ? static_cast<size_t>(j.JOBNUMBER - 1) : 0;
    if (step.size() <= nPos) step.resize(nPos + 1, NULL);
    step[nPos] = &j;
    if (j.PARENTJOBCODE[0] && j.JOBNUMBER <= 1)
      m_childFirsts[QVListRowsStepKey(j.PARENTJOBCODE, sizeof j.PARENTJOBCODE)].push_back(&j);
  }
  m_rows.clear();
  std::unordered_map<std::string, size_t> rowOf;
  std::vector<std::unordered_set<std::string>> resources;
  std::string strProcess;
  size_t nLastRow = static_cast<size_t>(-1);
  auto rowFor = [&](const _job& j) -> size_t {
    const size_t n = strnlen(j.PROCESSCODE, sizeof j.PROCESSCODE);
    if (nLastRow != static_cast<size_t>(-1) && strProcess.size() == n &&
        strProcess.compare(0, n, j.PROCESSCODE, n) == 0)
      return nLastRow;
    strProcess.assign(j.PROCESSCODE, n);
    auto ins = rowOf.emplace(strProcess, m_rows.size());
    if (ins.second) {
      QVProcessAmountRow row;
      memset(&row, 0, sizeof row);
      memcpy(row.PROCESSCODE, j.PROCESSCODE, sizeof row.PROCESSCODE);
      row.PROCESSCODE[sizeof row.PROCESSCODE - 1] = 0;
      auto p = processes.find(strProcess);
      if (p != processes.end()) memcpy(row.PROCESSNAME, p->second->PROCESSNAME, sizeof row.PROCESSNAME);
      row.PROCESSNAME[sizeof row.PROCESSNAME - 1] = 0;
      m_rows.push_back(row);
      resources.emplace_back();
    }
    return nLastRow = ins.first->second;
  };
  for (const auto& s : m_steps) {
    const _job* pLastJob = NULL;
    for (const _job* j : s.second) {
      if (!j) continue;
      const size_t r = rowFor(*j);
      if (!mainRes.empty()) {
        auto a = mainRes.find(QVFieldStr(j->JOBCODE));
        if (a != mainRes.end()) resources[r].insert(QVFieldStr(a->second->RESCODE));
      }
      m_rows[r].JOBCOUNT += 1;
      m_rows[r].QTYSUM += j->QTY;
      m_rows[r].TIMESUM += j->PRODUCTTIME;
      pLastJob = j;
    }
    if (pLastJob) m_rows[rowFor(*pLastJob)].STAYSUM += static_cast<double>(StayTime(s.second, s.first));
  }
  static const double kDivisor[3] = {60.0, 3600.0, 86400.0};
  const double dDiv = kDivisor[period.nDateUnit >= 0 && period.nDateUnit <= 2 ? period.nDateUnit : 0];
  for (size_t r = 0; r < m_rows.size(); ++r) {
    QVProcessAmountRow& row = m_rows[r];
    row.RESCOUNT = static_cast<int>(resources[r].size());
    row.TIMESUM /= dDiv;
    row.STAYSUM /= dDiv;
    row.QTYAVG = row.QTYSUM / row.JOBCOUNT;
    row.TIMEAVG = row.TIMESUM / row.JOBCOUNT;
    row.STAYAVG = row.STAYSUM / row.JOBCOUNT;
  }
  m_pSource = NULL;
}

BOOL CQProcessAmountRows::CheckInvariants() const {
  BOOL bOk = TRUE;
  std::unordered_set<std::string> seen;
  for (const QVProcessAmountRow& r : m_rows) {
    bOk &= QV_CHECK(seen.insert(QVFieldStr(r.PROCESSCODE)).second);  // L4
    bOk &= QV_CHECK(r.JOBCOUNT > 0 && r.RESCOUNT >= 0 && r.RESCOUNT <= r.JOBCOUNT);
    if (r.JOBCOUNT > 0) {
      bOk &= QV_CHECK(r.QTYAVG == r.QTYSUM / r.JOBCOUNT);
      bOk &= QV_CHECK(r.TIMEAVG == r.TIMESUM / r.JOBCOUNT && r.STAYAVG == r.STAYSUM / r.JOBCOUNT);
    }
  }
  return bOk;
}
