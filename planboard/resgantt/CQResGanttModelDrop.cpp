// CQResGanttModelDrop.cpp - the decisions of a drop that need no window: the resources a
// selection could move to (the engine's candidates of every selected bar and those common to
// all), the job codes, kind letters and lots a drop hands to the engine, the engine call of a
// drop with the insert that repeats a move answered "no free capacity", and the rows the
// engine reported as changed. Every Gantt that edits jobs by mouse shares them.
#include "CQResGanttModel.h"

#include <string.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QVFieldText.h"
#include "QVJobDragRules.h"

namespace {
// Copies a code into a zero-padded field of n bytes (at most n - 1 characters).
void DropSetField(char* pField, size_t n, LPCSTR psz) {
  memset(pField, 0, n);
  if (psz != NULL) memcpy(pField, psz, strnlen(psz, n - 1));
}

// Entries of an enable-resource answer: up to the first empty code.
int DropCandidateCount(const QVResCandidates& c) {
  int n = 0;
  while (n < QVRESGANTT_BUFFER_SLOTS && c.codes[n][0] != '\0') ++n;
  return n;
}

// The key of a bar's candidate list: JOBCODE "@" RESTYPE.
std::string DropCandidateKey(const CQResourceLst* p) {
  return QVFieldString(p->m_pJob->JOBCODE, sizeof p->m_pJob->JOBCODE) + "@" +
         (p->m_pResource != NULL ? QVFieldString(p->m_pResource->RESTYPE, 2) : std::string());
}
}  // namespace

void CQResGanttModel::ClearCandidates() {
  m_candidateCodes.RemoveAll();
  m_mapCandidates.RemoveAll();
  m_candidateLists.clear();
}

void CQResGanttModel::CollectCandidates() {
  ClearCandidates();
  if (m_pHost == NULL) return;
  // The buffers are large: one per collection, not per bar.
  std::unique_ptr<QVResCandidates> pBuf(new QVResCandidates);
  std::vector<std::string> common;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    const CQResourceLst* pBar = m_selBars[i];
    // A bar selected for both kinds of sub-resource occupation has no single move target.
    if (pBar->m_nSelect == 5) {
      ClearCandidates();
      return;
    }
    m_pHost->QueryCandidates(pBar, m_selRows[i], *pBuf);
    std::vector<QVResCandidate> entries;
    std::unordered_set<std::string> codes;
    for (int n = DropCandidateCount(*pBuf), k = 0; k < n; ++k) {
      QVResCandidate c;
      c.strCode = pBuf->codes[k];
      c.nCapacity = pBuf->caps[k] < 0 ? 0 : pBuf->caps[k];
      c.strText = pBuf->texts[k];
      entries.push_back(c);
      codes.insert(pBuf->codes[k]);
    }
    if (i == 0) {
      for (const QVResCandidate& c : entries) common.push_back((LPCSTR)c.strCode);
    } else {
      std::vector<std::string> kept;
      for (const std::string& s : common)
        if (codes.count(s) != 0) kept.push_back(s);
      common.swap(kept);
    }
    if (pBar->m_pJob != NULL) {
      const std::string strKey = DropCandidateKey(pBar);
      std::vector<QVResCandidate>& list = m_candidateLists[strKey];
      list.swap(entries);
      m_mapCandidates.SetAt(strKey.c_str(), &list);
    }
  }
  for (const std::string& s : common) m_candidateCodes.Add(s.c_str());
}

void CQResGanttModel::CommonCandidates(QVResCandidates& out) const {
  memset(&out, 0, sizeof out);
  std::vector<std::string> common;
  bool bFirst = true;
  for (INT_PTR i = 0; i < m_selByStart.GetSize(); ++i) {
    const CQResourceLst* p = m_selByStart[i];
    if (p->m_pJob == NULL) continue;
    auto it = m_candidateLists.find(DropCandidateKey(p));
    std::unordered_set<std::string> codes;
    if (it != m_candidateLists.end())
      for (const QVResCandidate& c : it->second) codes.insert((LPCSTR)c.strCode);
    if (bFirst) {
      if (it != m_candidateLists.end())
        for (const QVResCandidate& c : it->second) common.push_back((LPCSTR)c.strCode);
      bFirst = false;
    } else {
      std::vector<std::string> kept;
      for (const std::string& s : common)
        if (codes.count(s) != 0) kept.push_back(s);
      common.swap(kept);
    }
  }
  for (size_t k = 0; k < common.size() && k + 1 < QVRESGANTT_BUFFER_SLOTS; ++k)
    DropSetField(out.codes[k], QVRESGANTT_CODE_LEN, common[k].c_str());
}

void CQResGanttModel::CollectDropJobs(QVEngineEdit& e, CStringArray& jobs, CStringArray& lots) const {
  const size_t nBars = static_cast<size_t>(m_selByStart.GetSize());
  std::unordered_set<std::string> lotSet;
  e.jobs.assign(nBars * 47, '\0');
  e.kinds.assign(nBars * 2, '\0');
  e.nCount = 0;
  for (size_t i = 0; i < nBars; ++i) {
    const CQResourceLst* p = m_selByStart[static_cast<INT_PTR>(i)];
    if (p->m_pJob == NULL) continue;
    jobs.Add(QVFieldString<CString>(p->m_pJob->JOBCODE, sizeof p->m_pJob->JOBCODE));
    memcpy(&e.jobs[static_cast<size_t>(e.nCount) * 47], p->m_pJob->JOBCODE, 47);
    e.kinds[static_cast<size_t>(e.nCount) * 2] = SubJobKindLetter(p->m_nSelect);
    ++e.nCount;
    CString strLot;
    strLot.Format("%s$%d", static_cast<LPCSTR>(QVFieldString<CString>(p->m_pJob->LOTCODE, sizeof p->m_pJob->LOTCODE)),
                  p->m_pJob->LOTNUMBER);
    if (lotSet.insert((LPCSTR)strLot).second) lots.Add(strLot);
  }
}

int CQResGanttModel::CallDropEngine(QVEngineEdit& e, int nEdit, char* pChanged, BOOL bReflectCapacity) {
  if (m_pHost == NULL) return -1;
  int nResult = -2;  // a bar of no known kind: nothing is called
  switch (nEdit) {
    case QV_EDIT_MOVE_JOB:
    case QV_EDIT_MOVE_MULTI: {
      e.nCall = nEdit == QV_EDIT_MOVE_JOB ? QV_CALL_MOVE_JOB : QV_CALL_MOVE_MULTI;
      nResult = m_pHost->CallEngineEdit(e, pChanged);
      ++m_nEngineCalls;
      // No free capacity and insertion chosen: the same drop once more as an insert.
      const int nSide = InsertSideForMoveResult(nResult);
      if (nSide != 0) {
        e.nSide = nSide;
        e.nCall = nEdit == QV_EDIT_MOVE_JOB ? QV_CALL_INSERT_JOB : QV_CALL_INSERT_MULTI;
        memset(pChanged, 0, QVRESGANTT_BUFFER_SLOTS * QVRESGANTT_CODE_LEN);
        nResult = m_pHost->CallEngineEdit(e, pChanged);
        ++m_nEngineCalls;
      }
      break;
    }
    case QV_EDIT_MOVE_SUB:
    case QV_EDIT_MOVE_MULTI_SUB:
      e.nCall = nEdit == QV_EDIT_MOVE_SUB ? QV_CALL_MOVE_SUB : QV_CALL_MOVE_MULTI_SUB;
      nResult = m_pHost->CallEngineEdit(e, pChanged);
      ++m_nEngineCalls;
      break;
    case QV_EDIT_TIME_SPAN:
      e.nCall = QV_CALL_TIME_SPAN;
      nResult = m_pHost->CallEngineEdit(e, pChanged);
      ++m_nEngineCalls;
      if (bReflectCapacity) m_pHost->ReflectJobCapacity(e.strJob);
      break;
    default: break;
  }
  return nResult;
}

void CQResGanttModel::NoteSubMoveRows(char* pChanged, LPCSTR pszFrom, LPCSTR pszTo) {
  DropSetField(pChanged, QVRESGANTT_CODE_LEN, pszFrom);
  DropSetField(pChanged + QVRESGANTT_CODE_LEN, QVRESGANTT_CODE_LEN, pszTo);
}

void CQResGanttModel::TakeReportedResources(const char* pChanged) {
  if (pChanged != NULL) {
    ClearChangedResources();
    for (int i = 0; i < QVRESGANTT_BUFFER_SLOTS; ++i) {
      const char* pCode = pChanged + i * QVRESGANTT_CODE_LEN;
      if (pCode[0] == '\0') break;
      AddChangedResource(CString(pCode, static_cast<int>(strnlen(pCode, QVRESGANTT_CODE_LEN - 1))));
    }
  }
  // The engine fills every slot and leaves out what does not fit: a full buffer may not name
  // every resource the edit changed, and the next build is a full one.
  const char* pLast = pChanged != NULL ? pChanged + (QVRESGANTT_BUFFER_SLOTS - 1) * QVRESGANTT_CODE_LEN
                                       : m_changedRes[QVRESGANTT_BUFFER_SLOTS - 1];
  if (pLast[0] != '\0') m_bBufferOverflow = TRUE;
}
