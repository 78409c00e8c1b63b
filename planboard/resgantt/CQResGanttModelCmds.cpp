// CQResGanttModelCmds.cpp - the job edits of the board's commands that the engine carries out,
// without a window: left and right alignment of the selected jobs, division of a job into the
// parts the planner gave, undoing a division (part or all of the set), rescheduling, the change
// of one job after the plan edit dialog and the change of its actual result; and the confirm
// letters the confirm commands set, which need no engine. Each engine edit checks
// what refuses it, hands the engine its jobs and ends in AfterEngineEdit, the path a drop ends
// in too (its invariants E1 and E2). The window reads the planner's input (the split parts, the
// result dialog), calls these and repaints.
//
// Record pointers are not kept across an engine call (a call may grow and move a table): what
// a command needs afterwards is copied out first.
#include "CQResGanttModel.h"

#include <string.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "QVFieldText.h"
#include "QVJobDragRules.h"
#include "QVResGanttCmdRules.h"
#include "QVResGanttRes.h"

namespace {

// What a command needs of a selected job after the engine ran.
struct ModelCmdJob {
  CString strJob, strLot;
  int nLotNumber = 0, nJobNumber = 0;
};

ModelCmdJob ModelCmdCopy(const _job& job) {
  ModelCmdJob j;
  j.strJob = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  j.strLot = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  j.nLotNumber = job.LOTNUMBER;
  j.nJobNumber = job.JOBNUMBER;
  return j;
}

CString ModelCmdLotKey(const ModelCmdJob& j) {
  CString str;
  str.Format("%s$%d", (LPCSTR)j.strLot, j.nLotNumber);
  return str;
}

// The host's wait notice for the length of a scope (or until Close).
class CModelCmdWait {
public:
  CModelCmdWait(IQVResGanttHost* pHost, const CString& strCaption, const CString& strText) : m_pHost(pHost) {
    if (m_pHost != NULL) m_pHost->BeginWait(strCaption, strText);
  }
  ~CModelCmdWait() { Close(); }
  CModelCmdWait(const CModelCmdWait&) = delete;
  CModelCmdWait& operator=(const CModelCmdWait&) = delete;
  void Close() {
    if (m_pHost != NULL) m_pHost->EndWait();
    m_pHost = NULL;
  }

private:
  IQVResGanttHost* m_pHost;
};

}  // namespace

// ---- alignment ----------------------------------------------------------------------------------
BOOL CQResGanttModel::AlignSelection(BOOL bRight) {
  m_nCommandCalls = 0;
  if (m_pHost == NULL || m_selBars.GetSize() == 0) return FALSE;
  CModelCmdWait wait(
      m_pHost,
      bRight ? ResGanttText(IDS_QRG_RIGHT_CAPTION, "計画右寄せ") : ResGanttText(IDS_QRG_LEFT_CAPTION, "計画左寄せ"),
      bRight ? ResGanttText(IDS_QRG_RIGHT_WAIT, "計画ﾃﾞｰﾀを右寄せしています。")
             : ResGanttText(IDS_QRG_LEFT_WAIT, "計画ﾃﾞｰﾀを左寄せしています。"));
  // Left alignment runs from the earliest start, right alignment from the latest, so that
  // each job moves into the room the previous one left; each job once.
  OrderSelectionByStart(bRight);
  std::vector<ModelCmdJob> jobs;
  std::unordered_set<std::string> seen;
  for (INT_PTR i = 0; i < m_selByStart.GetSize(); ++i) {
    const _job* pJob = m_selByStart[i]->m_pJob;
    if (pJob == NULL) continue;
    ModelCmdJob j = ModelCmdCopy(*pJob);
    if (seen.insert(static_cast<LPCSTR>(j.strJob)).second) jobs.push_back(j);
  }
  CStringArray reselect;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i)
    if (m_selBars[i]->m_pJob != NULL)
      reselect.Add(QVFieldString<CString>(m_selBars[i]->m_pJob->JOBCODE, sizeof(_job::JOBCODE)));
  // The lots of the accepted jobs join the document's changed lots.
  CStringArray lots;
  int nAccepted = 0;
  for (const ModelCmdJob& j : jobs) {
    ++m_nCommandCalls;
    // The engine appends to the buffer; a refused job does not stop the others.
    if (m_pHost->EngineMoveSide(j.strJob, bRight, EngineChangedBuffer()) != 0) continue;
    ++nAccepted;
    lots.Add(ModelCmdLotKey(j));
  }
  wait.Close();
  QVEditAftermath after;
  after.pReselect = &reselect;
  after.pLots = &lots;
  AfterEngineEdit(nAccepted > 0, after);
  return nAccepted > 0;
}

// ---- division -----------------------------------------------------------------------------------
BOOL CQResGanttModel::SplitFirstJob(const std::vector<double>& parts) {
  m_nCommandCalls = 0;
  // Fewer than two parts is no division.
  if (m_pHost == NULL || m_selBars.GetSize() == 0 || m_selBars[0]->m_pJob == NULL || parts.size() < 2) return FALSE;
  const ModelCmdJob j = ModelCmdCopy(*m_selBars[0]->m_pJob);
  CModelCmdWait wait(m_pHost, ResGanttText(IDS_QRG_SPLIT_CAPTION, "分割"),
                     ResGanttText(IDS_QRG_SPLIT_WAIT, "計画ﾃﾞｰﾀを分割しています。"));
  ++m_nCommandCalls;
  const BOOL bOk =
      m_pHost->EngineDivide(j.strJob, parts.data(), static_cast<int>(parts.size()), EngineChangedBuffer()) == 0;
  if (bOk && j.nJobNumber == 0) {
    // The undivided job's result follows the first split job, whose number the engine made 1.
    QVResGanttSource src;
    void* p = NULL;
    if (m_pHost->GetSource(src) && src.pResults != NULL && src.pResults->Lookup(j.strJob, p) && p != NULL) {
      _result* pResult = static_cast<_result*>(p);
      const size_t nLen = strnlen(pResult->JOBCODE, sizeof pResult->JOBCODE);
      if (nLen > 0) pResult->JOBCODE[nLen - 1] = '1';
      m_pHost->MarkResultModified();
    }
  }
  wait.Close();
  CStringArray lots;
  lots.Add(ModelCmdLotKey(j));
  AfterEngineEdit(bOk, QVEditAftermath::Reloading(lots));
  return bOk;
}

BOOL CQResGanttModel::UnsplitFirstJob(BOOL bAll) {
  m_nCommandCalls = 0;
  if (m_pHost == NULL || m_selBars.GetSize() == 0 || m_selBars[0]->m_pJob == NULL) return FALSE;
  const ModelCmdJob j = ModelCmdCopy(*m_selBars[0]->m_pJob);
  CString strTarget = j.strJob;
  if (bAll && j.nJobNumber != 1) {
    // The set is undone from its first split job.
    strTarget = ResGanttSplitJobCode(j.strJob, 1);
    QVResGanttSource src;
    void* p = NULL;
    if (strTarget.IsEmpty() || !m_pHost->GetSource(src) || src.pJobs == NULL || !src.pJobs->Lookup(strTarget, p) ||
        p == NULL) {
      m_pHost->WritePlanLog("JobNo.0001 not found.");
      return FALSE;
    }
  }
  CModelCmdWait wait(m_pHost, ResGanttText(IDS_QRG_UNSPLIT_CAPTION, "分割戻し"),
                     ResGanttText(IDS_QRG_UNSPLIT_WAIT, "分割された計画ﾃﾞｰﾀを戻しています。"));
  ++m_nCommandCalls;
  const BOOL bOk = m_pHost->EngineUnDivide(strTarget, EngineChangedBuffer()) == 0;
  wait.Close();
  CStringArray lots;
  lots.Add(ModelCmdLotKey(j));
  AfterEngineEdit(bOk, QVEditAftermath::Reloading(lots));
  return bOk;
}

// ---- reschedule ---------------------------------------------------------------------------------
BOOL CQResGanttModel::RescheduleSelection() {
  m_nCommandCalls = 0;
  if (m_pHost == NULL || m_selBars.GetSize() == 0) return FALSE;
  if (!m_pHost->HasProcessParamNames()) {
    m_pHost->ShowBox(ResGanttText(IDS_QRG_NO_PROCESS_PARAMS, "工程パラメータがありません。"), "Quorvane",
                     MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Each job once, however many of its bars are selected.
  std::unordered_set<std::string> seen;
  seen.reserve(static_cast<size_t>(m_selBars.GetSize() * 1.2) + 1);
  std::string packed;
  int nCount = 0;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    const _job* pJob = m_selBars[i]->m_pJob;
    if (pJob == NULL) continue;
    std::string strCode(pJob->JOBCODE, strnlen(pJob->JOBCODE, sizeof pJob->JOBCODE));
    if (!seen.insert(strCode).second) continue;
    strCode.resize(sizeof pJob->JOBCODE, '\0');
    packed += strCode;
    ++nCount;
  }
  if (nCount == 0) return FALSE;
  ++m_nCommandCalls;
  const BOOL bOk = m_pHost->EngineReSchedule(packed.data(), nCount, EngineChangedBuffer()) == 0;
  AfterEngineEdit(bOk, QVEditAftermath());
  return bOk;
}

// ---- change of one job and of its result --------------------------------------------------------
int CQResGanttModel::ChangeJob(CQResourceLst* pBar, CQResGanttObj* pRow, BOOL bSubMode) {
  if (m_pHost == NULL || pBar == NULL || pRow == NULL || pBar->m_pJob == NULL) return -1;
  const int nKind = pBar->m_nSelect;
  const ModelCmdJob j = ModelCmdCopy(*pBar->m_pJob);
  const CString strFrom = pRow->GetCode();
  _job work = {};
  CString strTarget = strFrom;
  int nComb = 0;
  const int nMode = bSubMode && nKind >= 2 ? QV_DRAG_RESOURCE : QV_DRAG_NONE;
  if (PrepareJobEdit(pBar, pBar->m_pJob->JOBSTART, pBar->m_pJob->JOBEND, &work, m_edit.nBarCnfrm, &strTarget, &nComb, 0,
                     0, nMode, NULL, NULL, 0, 0, 1) != 1 ||
      !m_pHost->IsPlanWritable()) {
    // Cancelled, or only looked at: without write access the dialog opens read-only.
    NoteEditResult(2);
    return 2;
  }
  QVEngineEdit e;
  e.strJob = j.strJob;
  e.strFrom = strFrom;
  e.strResource = strTarget;
  e.nComb = nComb;
  e.tm = work.JOBSTART;
  e.tmEnd = work.JOBEND;
  e.dQty = work.QTY;
  e.strKind = SubJobKindText(nKind);
  if (nKind == 1) {
    e.nCall = QV_CALL_UPDATE_JOB;
  } else if (nKind >= 2 && nKind <= 4) {
    e.nCall = QV_CALL_MOVE_SUB;
  } else {
    return -1;  // the 'f'/'r' and 's' occupations together are no one edit
  }
  char changed[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN];
  memset(changed, 0, sizeof changed);
  const int nResult = CallEngine(e, &changed[0][0]);
  if (nResult == 0 && e.nCall == QV_CALL_MOVE_SUB && !strTarget.IsEmpty())
    NoteSubMoveRows(&changed[0][0], strFrom, strTarget);
  NoteEditResult(nResult);
  CStringArray jobs, lots;
  jobs.Add(j.strJob);
  lots.Add(ModelCmdLotKey(j));
  AfterEngineEdit(nResult == 0,
                  QVEditAftermath::OfJobs(static_cast<BYTE>(work.FIXEDFLAG[0]), jobs, lots, &changed[0][0]));
  return nResult;
}

int CQResGanttModel::ChangeResult(const CQResourceLst* pBar, const _result& rec) {
  if (m_pHost == NULL || pBar == NULL || pBar->m_pJob == NULL) return -1;
  const ModelCmdJob j = ModelCmdCopy(*pBar->m_pJob);
  const int nBefore = m_pHost->GetResultRowCount();
  CModelCmdWait wait(m_pHost, ResGanttText(IDS_QRG_RESULT_CAPTION, "実績ﾃﾞｰﾀ変更"),
                     ResGanttText(IDS_QRG_RESULT_WAIT, "実績ﾃﾞｰﾀを変更しています。"));
  QVEngineEdit e;
  e.nCall = QV_CALL_UPDATE_RESULT;
  e.strJob = j.strJob;
  e.result = rec;
  const int nResult = CallEngine(e, EngineChangedBuffer());
  // A new result row moved the table: the next build is a full one.
  if (m_pHost->GetResultRowCount() > nBefore) ClearChangedResources();
  wait.Close();
  NoteEditResult(nResult);
  CStringArray lots;
  lots.Add(ModelCmdLotKey(j));
  QVEditAftermath after = QVEditAftermath::Reloading(lots);
  after.bResultTable = TRUE;
  AfterEngineEdit(nResult == 0, after);
  return nResult;
}

// ---- the selection of a double click ------------------------------------------------------------
BOOL CQResGanttModel::SelectBarAlone(CQResourceLst* pBar) {
  if (pBar == NULL || (m_nSelCount <= 1 && pBar->m_nSelect != 0)) return FALSE;
  // The bar keeps the state it had; an unselected one takes the whole bar.
  const int nState = pBar->m_nSelect != 0 ? pBar->m_nSelect : 1;
  ClearSelection();
  pBar->m_nSelect = nState;
  RecountSelection();
  return TRUE;
}

// ---- confirm letters ----------------------------------------------------------------------------
// The letters of the selected jobs by one rule; the JOB table marked when any changed.
template <class Rule>
static BOOL ModelCmdSetSelectedLetters(const CQResGanttModel::CBars& bars, IQVResGanttHost* pHost, Rule rule) {
  BOOL bChanged = FALSE;
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) {
    _job* pJob = bars[i]->m_pJob;
    if (pJob != NULL) bChanged |= SetJobConfirm(pJob, rule(pJob->FIXEDFLAG[0]));
  }
  if (bChanged && pHost != NULL) pHost->MarkJobModified();
  return bChanged;
}

BOOL CQResGanttModel::ConfirmSelection(BOOL bConfirm) {
  return ModelCmdSetSelectedLetters(m_selBars, m_pHost,
                                    [bConfirm](char ch) { return ConfirmSelectionChar(ch, bConfirm); });
}

BOOL CQResGanttModel::ToggleConfirmKind(int nBit, BOOL bExternalConfirms) {
  const QVConfirmCounts c = CountConfirmsOf(m_selBars);
  const int nCounter = nBit == QV_CONFIRM_TIME  ? c.nTimeFixed
                       : nBit == QV_CONFIRM_RES ? c.nResourceFixed
                       : nBit == QV_CONFIRM_QTY ? c.nQuantityFixed
                                                : c.nExternal;
  // One decision for the whole selection, from the counter as it stood before the command.
  const QVConfirmToggle toggle = MakeConfirmToggle(nBit, nCounter);
  return ModelCmdSetSelectedLetters(m_selBars, m_pHost, [&toggle, bExternalConfirms](char ch) {
    return ToggleConfirmChar(ch, toggle, bExternalConfirms);
  });
}

BOOL CQResGanttModel::ConfirmAllKinds(BOOL bConfirm) {
  return ModelCmdSetSelectedLetters(m_selBars, m_pHost,
                                    [bConfirm](char ch) { return ConfirmAllKindsChar(ch, bConfirm); });
}

BOOL CQResGanttModel::ConfirmAllPlans(BOOL bConfirm, const std::vector<_job*>* pRows) {
  BOOL bChanged = FALSE;
  auto apply = [&](_job* pJob) {
    if (pJob != NULL)
      bChanged |= SetJobConfirm(pJob, ConfirmAllPlansChar(pJob->FIXEDFLAG[0], pJob->ASSIGNFLAG[0], bConfirm));
  };
  if (pRows != NULL && !pRows->empty()) {
    for (_job* pJob : *pRows) apply(pJob);
  } else {
    QVResGanttSource src;
    if (m_pHost != NULL && m_pHost->GetSource(src) && src.pJobs != NULL) {
      POSITION pos = src.pJobs->GetStartPosition();
      while (pos != NULL) {
        CString strKey;
        void* p = NULL;
        src.pJobs->GetNextAssoc(pos, strKey, p);
        apply(static_cast<_job*>(p));
      }
    }
  }
  if (bChanged && m_pHost != NULL) m_pHost->MarkJobModified();
  return bChanged;
}
