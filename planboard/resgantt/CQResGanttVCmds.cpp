// CQResGanttVCmds.cpp - the commands of the resource Gantt that work on the selection and the
// plan data without the engine: the availability of every command (QVResGanttCmdRules.h), the
// confirm commands that rewrite FIXEDFLAG (the letters the model's, CQResGanttModelCmds.cpp,
// the views told and the repaint here), the selection commands, the plan select and the
// order/lot change dialogs, "today", and the made-to-order and master commands that call the
// services of the Gantt view base or the editors of other parts of the program.
#include "CQResGanttV.h"

#include <string.h>

#include <string>
#include <unordered_set>

#include "CQHint.h"
#include "QVProgram.h"
#include "CQMtoEdit.h"
#include "CQOrderEditDlg.h"
#include "CVELKDoc.h"
#include "QVBoardHooks.h"
#include "QVGanttTime.h"
#include "QVParamAccess.h"
#include "QVMtoRes.h"
#include "QVResGanttRes.h"
#include "QVFieldText.h"
#include "QVShell.h"

namespace {

// Joins lot code and lot number, so two lots with the same code but different numbers stay apart:
// code A1 with number 2 gives "A1$2". SelectLotsOfSelection builds its set and tests the bars with
// this one function, so both sides must keep the same form.
std::string CmdLotKey(const _job* pJob) {
  return QVFieldString(pJob->LOTCODE, sizeof pJob->LOTCODE) + "$" + std::to_string(pJob->LOTNUMBER);
}

// A parameter that is missing or begins with '1'.
BOOL CmdParamOnOrMissing(CVELKDoc* pDoc, LPCSTR pszKey) {
  // No document counts as "on", like a missing key. A key that is present but empty is "off": "1"
  // and "10" give TRUE, "0" and "" give FALSE.
  CString str;
  if (pDoc == NULL || !QVParamText(pDoc, pszKey, str)) return TRUE;
  return !str.IsEmpty() && str[0] == '1';
}

// The selection state a bar gets when selected as a whole: 3 for an 'f' or 'r' first segment,
// 4 for 's', else 1.
int CmdWholeBarState(const CQResourceLst* pBar) {
  // A bar without segments reads as '\0' here and so ends up with state 1, the same as a bar whose
  // first segment is of another kind.
  const char ch = pBar->m_nSegs > 0 ? pBar->GetSegment(0)->chKind : '\0';
  if (ch == 'f' || ch == 'r') return 3;
  return ch == 's' ? 4 : 1;
}

// A row without a resource record counts as a main row, so SelectByResourceType can pass any row
// here without testing it first.
bool CmdIsSubRow(const CQResGanttObj* pRow) {
  return pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] == 'S';
}

}  // namespace

// ---- availability -----------------------------------------------------------------------------
void CQResGanttV::InvalidateCommandSummary() { ++m_nSelStamp; }

// MFC calls this both to run a command and, with pHandlerInfo set, only to ask whether a handler
// exists. Only a real run raises the stamp; otherwise the query in OnUpdateResGanttCommand would
// void the cached summary for every menu item.
BOOL CQResGanttV::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A command that runs may change the selection or the letters the states are made from.
  if (nCode == CN_COMMAND && pHandlerInfo == NULL) InvalidateCommandSummary();
  return CQGanttView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The result is cached in m_selSummary and reused while the view's stamp, the model's stamp, the
// number of selected bars and the address of their array are all unchanged. The reference points
// to that member, so a later call may overwrite what an earlier caller still holds. Code that
// changes the selection or the confirm letters by another way must move one of the stamps.
const CQResGanttV::QVSelectionSummary& CQResGanttV::SummarizeSelection() {
  QVSelectionSummary& m = m_selSummary;
  if (m.bValid && m.nStamp == m_nSelStamp && m.nModelStamp == m_model.SelectionStamp() &&
      m.nBars == m_model.SelBars().GetSize() && m.pData == m_model.SelBars().GetData())
    return m;
  // Starting from a fresh summary drops the old results, and the four key values are stored before
  // the early return, so that an empty selection is cached as well.
  m = QVSelectionSummary();
  m.nStamp = m_nSelStamp;
  m.nModelStamp = m_model.SelectionStamp();
  m.nBars = m_model.SelBars().GetSize();
  m.pData = m_model.SelBars().GetData();
  m.bValid = TRUE;
  m.c = m_model.CountConfirmsOf(m_model.SelBars());
  const INT_PTR nSel = m_model.SelBars().GetSize();
  if (nSel == 0) return m;
  // The first bar's job is the reference the other lot codes are compared with.
  const _job* pJob0 = m_model.SelBars()[0]->m_pJob;
  // One pass over the selection for the flags.
  m.bAllStateOne = m.bAllOrderRoots = m.bOneLotCode = TRUE;
  // The flags start TRUE and can only fall, so the loop may stop as soon as all three are down.
  for (INT_PTR i = 0; i < nSel && (m.bAllStateOne || m.bAllOrderRoots || m.bOneLotCode); ++i) {
    const CQResourceLst* pBar = m_model.SelBars()[i];
    if (pBar->m_nSelect != 1) m.bAllStateOne = FALSE;
    const _job* pJob = pBar->m_pJob;
    // A bar without a job rules out both job flags, and so does a first bar without one, since
    // there is then no reference lot code. The state test above has already been made for this
    // bar.
    if (pJob == NULL || pJob0 == NULL) {
      m.bAllOrderRoots = m.bOneLotCode = FALSE;
      continue;
    }
    if (pJob->JOBNUMBER != 0 || pJob->LOTNUMBER != 0) m.bAllOrderRoots = FALSE;
    // The length limit keeps the comparison inside the field even when a code fills it without a
    // terminator.
    if (m.bOneLotCode && strncmp(pJob->LOTCODE, pJob0->LOTCODE, sizeof pJob->LOTCODE) != 0) m.bOneLotCode = FALSE;
  }
  // The distinct lots, counted up to three: the rules ask whether there are exactly two.
  const _job* lots[3] = {};
  // Bars of lots A/1, A/2, A/1 give 2. A result of 3 means three or more, because the loop ends
  // with the third distinct lot; lots[] has room for no more. Bars without a job are not counted.
  for (INT_PTR i = 0; i < nSel && m.nLotKeys < 3; ++i) {
    const _job* pJob = m_model.SelBars()[i]->m_pJob;
    if (pJob == NULL) continue;
    bool bKnown = false;
    for (int k = 0; k < m.nLotKeys && !bKnown; ++k)
      bKnown = lots[k]->LOTNUMBER == pJob->LOTNUMBER && strncmp(lots[k]->LOTCODE, pJob->LOTCODE, sizeof pJob->LOTCODE) == 0;
    if (!bKnown) lots[m.nLotKeys++] = pJob;
  }
  return m;
}

// Gathers what ResGanttCommandState needs to decide on a command. nFor is the command asked about,
// or 0 for all of them; it only decides whether the costly split rules are worked out. The
// single-bar values come from the first selected bar, the flags from SummarizeSelection.
void CQResGanttV::BuildCommandSummary(QVResCmdSummary& s, UINT nFor) {
  s = QVResCmdSummary();
  s.bWritable = IsPlanWritable();
  const QVSelectionSummary& sel = SummarizeSelection();
  s.c = sel.c;
  s.bLotNarrowing = !m_model.LotSelection().IsEmpty();
  s.bHideAbove = m_bHideAbove != 0;
  s.nExtConfirmOpe = m_set.nExtConfirmOpe;
  s.nSubResResultEdit = m_nSubResResultEdit;
  s.nOrderMadeMode = m_nOrderMadeMode;
  CVELKDoc* pDoc = GetVelkDoc();
  s.bStockLink = CmdParamOnOrMissing(pDoc, "GT_STKTMGRUSE");
  s.bLoadLink = CmdParamOnOrMissing(pDoc, "GT_LDTMGRUSE");
  s.bLoadFind = CmdParamOnOrMissing(pDoc, "GT_LDCLMNMSEL1");
  // A negative x means there is no context point; the hit values then keep their defaults, as they
  // do without a window or a grid.
  if (m_hWnd != NULL && GetParam() != NULL && m_ptContext.x >= 0) {
    DWORD nRow = 0, nCol = 0;
    s.nHitKind = HitTest(m_ptContext, &nRow, &nCol);
    s.nHitRow = static_cast<long>(nRow);
    s.nHitCol = static_cast<long>(nCol);
    s.nFrozenCols = static_cast<int>(GetFrozenCols());
  }
  const INT_PTR nSel = m_model.SelBars().GetSize();
  // Everything below describes selected bars, so an empty selection leaves those values at their
  // defaults.
  if (nSel == 0) return;
  const CQResourceLst* pFirst = m_model.SelBars()[0];
  s.nState = pFirst->m_nSelect;
  // The links read crosswise: m_pChild is what counts as the previous bar, m_pParent as the next
  // one.
  s.bHasPrevBar = pFirst->m_pChild != NULL;
  s.bHasNextBar = pFirst->m_pParent != NULL;
  const _job* pJob0 = pFirst->m_pJob;
  if (pJob0 != NULL) {
    s.bBar = TRUE;
    s.chFixed = pJob0->FIXEDFLAG[0];
    s.nJobNumber = pJob0->JOBNUMBER;
    s.nLotNumber = pJob0->LOTNUMBER;
    // The split rules look jobs up: only for the commands that need them.
    QVResGanttSource src;
    const bool bSplitRules = nFor == 0 || nFor == QVRG_UNSPLIT_ALL || nFor == QVRG_UNSPLIT_PARTIAL;
    // Splitting back is looked at only for a single selected bar whose job number is not 0, and
    // only when the source tables can be had. In other cases both permissions keep their defaults.
    if (bSplitRules && nSel == 1 && pJob0->JOBNUMBER != 0 && GetSource(src)) {
      s.bUnsplitAll = ResGanttUnsplitAllowed(*pJob0, TRUE, src.pJobs, src.pResults);
      s.bUnsplitPartial = ResGanttUnsplitAllowed(*pJob0, FALSE, src.pJobs, src.pResults);
    }
  }
  // The passes over the selection, made once for all the commands of an update.
  s.bAllStateOne = sel.bAllStateOne;
  s.bAllOrderRoots = sel.bAllOrderRoots;
  s.bOneLotCode = sel.bOneLotCode;
  s.nLotKeys = sel.nLotKeys;
}

// Called by MFC for each menu item or button before it is shown. The rules are asked twice: first
// with an empty summary, just to learn whether the command is one of theirs, then with the real
// one.
void CQResGanttV::OnUpdateResGanttCommand(CCmdUI* pCmdUI) {
  // A command of another target is passed on before the selection is looked at.
  if (!ResGanttCommandState(pCmdUI->m_nID, QVResCmdSummary()).bKnown) {
    // Lets MFC offer the command to the next target; without it the routing would end here and the
    // item's real owner would not get to set its state.
    pCmdUI->ContinueRouting();
    return;
  }
  QVResCmdSummary s;
  BuildCommandSummary(s, pCmdUI->m_nID);
  const QVCmdState st = ResGanttCommandState(pCmdUI->m_nID, s);
  // A command without a handler in the program stays grey rather than doing nothing.
  AFX_CMDHANDLERINFO info = {};
  // With info passed in, OnCmdMsg only looks the handler up: nothing runs, and the selection stamp
  // stays as it is.
  const BOOL bHandled = OnCmdMsg(pCmdUI->m_nID, CN_COMMAND, NULL, &info);
  pCmdUI->Enable(st.bEnable && bHandled);
  // A negative nCheck means the command has no check mark, and the item's mark is left alone.
  if (st.nCheck >= 0) pCmdUI->SetCheck(st.nCheck);
}

// ---- shared small services -------------------------------------------------------------------
void CQResGanttV::AfterConfirmChange() {
  // Passing this as the sender leaves this view out of the update, which is why it repaints itself
  // on the next line. The recount comes last so that the model's confirm counts are taken from the
  // new letters.
  if (m_pDocument != NULL) m_pDocument->UpdateAllViews(this, 0, NULL);
  if (m_hWnd != NULL) Invalidate(FALSE);
  m_model.RecountSelection();
}

// ---- confirm commands ------------------------------------------------------------------------
BOOL CQResGanttV::ConfirmSelection(BOOL bConfirm) {
  const BOOL bChanged = m_model.ConfirmSelection(bConfirm);
  AfterConfirmChange();  // the views hear of it even when nothing changed
  return bChanged;
}

// Flips one kind of confirmation, named by nBit, on the selection. The model is told whether
// nExtConfirmOpe is exactly 1. Unlike ConfirmSelection, the other views hear of it only when a
// letter really changed.
BOOL CQResGanttV::ToggleConfirmKind(int nBit) {
  m_nDragMode = 0;
  const BOOL bChanged = m_model.ToggleConfirmKind(nBit, m_set.nExtConfirmOpe == 1);
  if (bChanged) AfterConfirmChange();
  return bChanged;
}

BOOL CQResGanttV::ConfirmAllKinds(BOOL bConfirm) {
  m_nDragMode = 0;
  const BOOL bChanged = m_model.ConfirmAllKinds(bConfirm);
  if (bChanged) AfterConfirmChange();
  return bChanged;
}

// Works on the whole plan, not the selection, and so asks first. The return value is the user's
// answer, not whether any letter changed. After a No the repaint, the update of the other views
// and the recount still run.
BOOL CQResGanttV::ConfirmAllPlans(BOOL bConfirm) {
  m_nDragMode = 0;
  CString strAsk;
  // The text must keep exactly one %s, also when it comes from the resources: the word for the
  // chosen direction goes there. The cast hands Format a plain pointer, which is what %s reads.
  strAsk.Format(
      ResGanttText(IDS_QRG_ASK_ALL_PLANS, "全計画を%sします。\nよろしいですか？"),
      (LPCSTR)(bConfirm ? ResGanttText(IDS_QRG_ALL_CONFIRM, "確定") : ResGanttText(IDS_QRG_ALL_UNCONFIRM, "未確定に")));
  const BOOL bYes = ShowBox(strAsk, ResGanttText(IDS_QRG_ALL_CAPTION, "全計画 確定/未確定 確認"),
                            MB_YESNO | MB_ICONQUESTION) == IDYES;
  if (bYes) {
    // Every row of the JOB table when the view has it, else every job of the source.
    std::vector<_job*> rows;
    if (m_pPlanSet != NULL) {
      CQShmTable<_job>& jobs = m_pPlanSet->m_job;
      rows.reserve(static_cast<size_t>(jobs.GetCount()));
      for (int i = 0, n = jobs.GetCount(); i < n; ++i) rows.push_back(jobs.GetAt(i));
    }
    // rows is still empty here when the view has no plan set, and that is how the model learns to
    // take the jobs of its source.
    m_model.ConfirmAllPlans(bConfirm, &rows);
  }
  if (m_hWnd != NULL) Invalidate(FALSE);
  if (m_pDocument != NULL) m_pDocument->UpdateAllViews(this, 0, NULL);
  m_model.RecountSelection();
  return bYes;
}

// Any id other than QVRG_CONFIRM removes the confirmation, so a new id mapped to this handler
// would unconfirm unless it is given its own case.
void CQResGanttV::OnConfirmCommand(UINT nId) {
  if (nId == QVRG_UNCONFIRM) m_nDragMode = 0;
  ConfirmSelection(nId == QVRG_CONFIRM);
}

// Time, resource and quantity have two command ids each, which flip the same bit. QVRG_EXTERNAL is
// carried by the QV_CONFIRM_INTERNAL bit.
void CQResGanttV::OnKindToggleCommand(UINT nId) {
  switch (nId) {
    case QVRG_TIME:
    case QVRG_TIME_TB: ToggleConfirmKind(QV_CONFIRM_TIME); break;
    case QVRG_RESOURCE:
    case QVRG_RESOURCE_TB: ToggleConfirmKind(QV_CONFIRM_RES); break;
    case QVRG_QUANTITY:
    case QVRG_QUANTITY_TB: ToggleConfirmKind(QV_CONFIRM_QTY); break;
    case QVRG_EXTERNAL: ToggleConfirmKind(QV_CONFIRM_INTERNAL); break;
    default: break;
  }
}

void CQResGanttV::OnAllKindsCommand(UINT nId) { ConfirmAllKinds(nId == QVRG_ALL_KINDS); }

void CQResGanttV::OnConfirmAllCommand(UINT nId) { ConfirmAllPlans(nId == QVRG_CONFIRM_ALL); }

// ---- selection commands ------------------------------------------------------------------------
namespace {
// The rows shown in the grid, top to bottom (every row when there is no grid).
template <class F>
void CmdForShownRows(CQResGanttV& v, F fn) {
  // With a grid only the rows in it are visited, and grid rows that have no row object are
  // skipped. The plain model walk below serves a view without a grid or without data rows.
  if (v.GetParam() != NULL && v.GetRowCount() >= QVGANTT_FIRST_DATA_ROW) {
    for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= v.GetRowCount(); ++r)
      if (CQResGanttObj* pRow = v.RowAtGridRow(r)) {
        // fn returns false to end the whole walk, not just its row; SelectByResourceType uses this
        // to stop at the first hit.
        if (!fn(pRow)) return;
      }
    return;
  }
  for (INT_PTR i = 0; i < v.Model().Rows().GetSize(); ++i)
    if (!fn(v.Model().Rows()[i])) return;
}
}  // namespace

// Works in two passes: the lot keys of the selection are collected first, then the bars of the
// shown rows that belong to one of those lots are selected. Bars without a job neither give a key
// nor match one.
void CQResGanttV::SelectLotsOfSelection() {
  m_nDragMode = 0;
  std::unordered_set<std::string> lots;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i)
    if (m_model.SelBars()[i]->m_pJob != NULL) lots.insert(CmdLotKey(m_model.SelBars()[i]->m_pJob));
  if (!lots.empty()) {
    CmdForShownRows(*this, [&](CQResGanttObj* pRow) {
      for (int b = 0; b < pRow->m_nBars; ++b) {
        CQResourceLst* pBar = &pRow->m_pBars[b];
        // Bars that are already selected keep their state, so one selected by a single segment is
        // not turned into a whole-bar selection.
        if (pBar->m_nSelect == 0 && pBar->m_pJob != NULL && lots.count(CmdLotKey(pBar->m_pJob)) != 0)
          pBar->m_nSelect = CmdWholeBarState(pBar);
      }
      return true;
    });
  }
  if (m_hWnd != NULL) Invalidate(FALSE);
  // The states were written straight into the bars; the model's lists of selected bars and rows
  // match them only after this recount.
  m_model.RecountSelection();
}

void CQResGanttV::SelectAllBars() {
  m_nDragMode = 0;
  CmdForShownRows(*this, [&](CQResGanttObj* pRow) {
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      // Hidden bars keep whatever state they had. A shown bar gets the whole-bar state even if it
      // was already selected in another one.
      if (!pBar->m_bHidden) pBar->m_nSelect = CmdWholeBarState(pBar);
    }
    return true;
  });
  if (m_hWnd != NULL) Invalidate(FALSE);
  m_model.RecountSelection();
}

// Extends or reduces the selection on the rows of one type, main or sub. Selecting matches by job
// code, so it finds the other bars of the same jobs; deselecting matches by lot code and so
// reaches further, to all selected bars of those lots.
void CQResGanttV::SelectByResourceType(BOOL bSubRows, BOOL bDeselect) {
  m_nDragMode = 0;
  std::unordered_set<std::string> jobs, lots;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    const _job* pJob = m_model.SelBars()[i]->m_pJob;
    if (pJob == NULL) continue;
    jobs.insert(QVFieldString(pJob->JOBCODE, sizeof pJob->JOBCODE));
    lots.insert(QVFieldString(pJob->LOTCODE, sizeof pJob->LOTCODE));
  }
  // No selected bar has a job, so there is nothing to match and the board needs no repaint.
  if (jobs.empty()) return;
  CmdForShownRows(*this, [&](CQResGanttObj* pRow) {
    // Rows of the other type are passed over; returning true keeps the walk going.
    if (CmdIsSubRow(pRow) != (bSubRows != FALSE)) return true;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      const _job* pJob = pBar->m_pJob;
      if (pJob == NULL) continue;
      const QVResSegment* pSeg = pBar->m_nSegs > 0 ? pBar->GetSegment(0) : NULL;
      if (bDeselect) {
        // ToggleBar flips the state, so only bars that are selected may reach it here, and only
        // unselected ones in the selecting branch below.
        if (pBar->m_nSelect != 0 && lots.count(QVFieldString(pJob->LOTCODE, sizeof pJob->LOTCODE)) != 0)
          m_model.ToggleBar(pBar, pSeg);
        continue;
      }
      if (pBar->m_nSelect != 0 || jobs.count(QVFieldString(pJob->JOBCODE, sizeof pJob->JOBCODE)) == 0) continue;
      m_model.ToggleBar(pBar, pSeg);
      // On the main-resource rows the first such bar is the one: the command stops there.
      if (!bSubRows) return false;
    }
    return true;
  });
  if (m_hWnd != NULL) Invalidate(FALSE);
  m_model.RecountSelection();
}

void CQResGanttV::ToggleHideAbove() {
  m_bHideAbove = m_bHideAbove ? 0 : 1;
  // The rows' filter marks go back to 0 on both switches, so none set under the old mode outlives
  // it.
  for (INT_PTR i = 0; i < m_model.Rows().GetSize(); ++i) m_model.Rows()[i]->m_bFiltered = 0;
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQResGanttV::OnLotSelectCommand() { SelectLotsOfSelection(); }
void CQResGanttV::OnSelectAllCommand() { SelectAllBars(); }

// Splits the four ids into two flags: QVRG_SUB_DESELECT gives sub rows and deselect,
// QVRG_MAIN_DESELECT main rows and deselect. An id not named here means selecting on the main
// rows.
void CQResGanttV::OnResourceTypeSelectCommand(UINT nId) {
  SelectByResourceType(nId == QVRG_SUB_SELECT || nId == QVRG_SUB_DESELECT,
                       nId == QVRG_MAIN_DESELECT || nId == QVRG_SUB_DESELECT);
}

void CQResGanttV::OnHideAboveCommand() { ToggleHideAbove(); }

// ---- plan select dialog (160) ---------------------------------------------------------------------
CString CQResGanttV::JobSelectCodes() {
  CString strCodes;
  if (GetParam() == NULL) return strCodes;
  // The codes follow the order of the grid and each ends with a line feed: rows M1 and M2 give
  // "M1\nM2\n". Without a grid the text is empty.
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r)
    if (CQResGanttObj* pRow = RowAtGridRow(r)) strCodes += CString(pRow->GetCode()) + "\n";
  return strCodes;
}

BOOL CQResGanttV::QVProgramHost::RunJobSelect(const CString& strCodes) {
  CJobSelect dlg(&m_view);
  dlg.m_pOwnerView = &m_view;
  return dlg.Select(strCodes);
}

void CQResGanttV::ApplyJobSelect(int nAction, const CStringArray& codes, __time64_t tStart, __time64_t tEnd) {
  SelectByResourcesAndPeriod(static_cast<char>(nAction), codes, tStart, tEnd);
}

void CQResGanttV::OnJobSelectCommand() { RunJobSelect(JobSelectCodes()); }

// ---- order/lot change dialog (188) -----------------------------------------------------------------
INT_PTR CQResGanttV::QVProgramHost::RunOrderEdit(CQOrderEditDlg& dlg) { return dlg.DoModal(); }

// Publishes what the order/lot dialog changed. The order of the steps matters: the plan is marked,
// the changed lots are listed in the document, the views reload, and only then is the list
// emptied.
void CQResGanttV::ApplyOrderEditResult(BOOL bOk, BOOL bOrdersChanged, BOOL bLotsChanged) {
  // Cancel, or an OK without a change, leaves plan, views and list untouched.
  if (!bOk || (!bOrdersChanged && !bLotsChanged)) return;
  MarkOrderLotModified(bOrdersChanged, bLotsChanged);
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc != NULL) {
    // Adds one record for each selected bar that has a lot. This has to come before the reload
    // hint, since the selection may not survive the reload.
    for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i)
      if (m_model.SelBars()[i]->m_pLot != NULL) pDoc->AddChangedLotRecord(*m_model.SelBars()[i]->m_pLot);
  }
  if (m_pDocument != NULL) {
    CQHint hint;
    hint.kind = HINT_RELOAD;
    // The NULL sender includes this view in the reload, unlike in AfterConfirmChange. hint lives
    // on the stack, which is enough because UpdateAllViews returns only after the views have
    // handled it.
    m_pDocument->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  }
  if (pDoc != NULL) pDoc->changedLots.RemoveAll();
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQResGanttV::OnOrderLotCommand() {
  std::vector<_order*> orders;
  std::vector<_lot*> lots;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    CQResourceLst* pBar = m_model.SelBars()[i];
    // orders and lots run in parallel: the same index belongs to the same bar. A bar lacking
    // either one is therefore left out of both. Two bars of one lot give two entries.
    if (pBar->m_pOrder == NULL || pBar->m_pLot == NULL) continue;
    orders.push_back(pBar->m_pOrder);
    lots.push_back(pBar->m_pLot);
  }
  if (orders.empty()) return;
  CQOrderEditDlg dlg(static_cast<int>(orders.size()), orders.data(), lots.data(), this);
  QVResGanttSource src;
  if (GetSource(src)) {
    CStringArray customers, specs;
    // One loop serves both maps, and the map's address tells which list its keys go to. A missing
    // map leaves its list empty.
    for (CMapStringToPtr* pMap : {src.pCustomers, src.pSpecs}) {
      if (pMap == NULL) continue;
      CStringArray& out = pMap == src.pCustomers ? customers : specs;
      POSITION pos = pMap->GetStartPosition();
      while (pos != NULL) {
        CString strKey;
        void* p = NULL;
        pMap->GetNextAssoc(pos, strKey, p);
        out.Add(strKey);
      }
    }
    dlg.SetCodeLists(customers, specs);
  }
  // The dialog still opens for a plan that cannot be written, for reading only.
  dlg.m_bReadOnly = !IsPlanWritable();
  const INT_PTR nResult = RunOrderEdit(dlg);
  m_nDragMode = 0;
  ApplyOrderEditResult(nResult == IDOK, dlg.m_bOrdersChanged, dlg.m_bLotsChanged);
}

// ---- today -----------------------------------------------------------------------------------------
void CQResGanttV::ScrollToToday(__time64_t tNow) {
  // The checks keep colOf from reading an empty column array and from dividing by a step of 0.
  if (GetParam() == NULL || m_nColCount <= 0 || m_cols.empty() || m_nStep <= 0) return;
  const long long nFirst = QVGANTT_FIRST_TIME_COL, nMax = static_cast<long long>(GetColCount());
  // Turns a time into a grid column. Times before the first column give the first time column,
  // times past the end the last grid column. With a step of 3600, a time five hours after the
  // start gives the first time column plus 5.
  auto colOf = [&](__time64_t t) {
    long long c = t < m_cols[0].tmStart ? nFirst : (t - m_cols[0].tmStart) / m_nStep + nFirst;
    return c > nMax ? nMax : c;
  };
  const __time64_t tToday = QVGanttStartOfDay(tNow), tTomorrow = tToday + 86400;
  const long long cToday = colOf(tToday), cTomorrow = colOf(tTomorrow);
  const long long nLeft = GetLeftCol(), nRight = GetLastVisibleCol();
  long long nNew = nLeft;
  // With non-working time hidden, today simply goes to the left edge and the fitting below is left
  // out.
  if (m_scale.bHideNonWork == 1) {
    nNew = cToday;
  } else if (cTomorrow - cToday > nRight - nLeft) {
    // The day is wider than the window, for instance 24 hourly columns where 20 are visible, so
    // the present time is brought to the left edge instead of midnight.
    nNew = colOf(tNow);
  } else if (cToday < nLeft) {
    nNew = cToday;
  } else if (cTomorrow >= nRight) {
    // Scrolls right only as far as needed to get the end of today in view: with left 10, right 30
    // and tomorrow at 34 the new left column is 14.
    nNew = nLeft + (cTomorrow - nRight);
  }
  if (nNew > nMax) nNew = nMax;
  // When today is already fully in view nNew still equals nLeft, and nothing is scrolled or
  // redrawn.
  if (nNew != nLeft) {
    SetLeftCol(static_cast<DWORD>(nNew));
    Redraw(GX_INVALIDATE);
  }
}

void CQResGanttV::OnTodayCommand() { ScrollToToday(QVGanttNow()); }

// ---- made-to-order commands ------------------------------------------------------------------------
void CQResGanttV::RunSwapProcess() {
  m_nDragMode = 0;
  // Needs two bars; the first two selected are swapped and further ones are ignored. The order
  // passed on is that of the first bar.
  if (m_model.SelBars().GetSize() < 2) return;
  const CQResourceLst* pA = m_model.SelBars()[0];
  const CQResourceLst* pB = m_model.SelBars()[1];
  SwapProcess(pA->m_pOrder, pA->m_pJob, pB->m_pJob, m_model.EngineChangedBuffer());
}

void CQResGanttV::RunInsertProcess() {
  m_nDragMode = 0;
  if (m_model.SelBars().GetSize() != 1) return;
  const CQResourceLst* pBar = m_model.SelBars()[0];
  CString strNewJob;
  if (!InsertProcess(pBar->m_pOrder, pBar->m_pJob, m_model.EngineChangedBuffer(), strNewJob) || strNewJob.IsEmpty())
    return;
  // Reached only when the insertion gave a new job code. The old selection is dropped so that the
  // new job alone is selected; after a failure the selection stays as it was.
  m_model.ClearSelection();
  CStringArray codes;
  codes.Add(strNewJob);
  ReselectJobs(codes, 1);
}

void CQResGanttV::RunDeleteProcess() {
  m_nDragMode = 0;
  if (m_model.SelBars().GetSize() < 1) return;
  DeleteProcess(m_model.SelBars()[0]->m_pOrder, m_model.SelBars()[0]->m_pJob, m_model.EngineChangedBuffer());
}

// Serves two commands that differ only in bWithMasters: QVRG_DELETE_ORDER passes TRUE,
// QVRG_REMOVE_ORDER FALSE. Only the first selected bar names the order.
void CQResGanttV::RunDeleteOrder(BOOL bWithMasters) {
  m_nDragMode = 0;
  if (m_model.SelBars().GetSize() < 1) return;
  DeleteOrderWithMasters(m_model.SelBars()[0]->m_pOrder, m_model.SelBars()[0]->m_pJob, m_model.EngineChangedBuffer(),
                         bWithMasters);
}

void CQResGanttV::RunDuplicateOrder() {
  m_nDragMode = 0;
  if (m_model.SelBars().GetSize() < 1) return;
  CString strNewOrder;
  if (!DuplicateOrderWithMasters(m_model.SelBars()[0]->m_pOrder, m_model.SelBars()[0]->m_pJob, strNewOrder) ||
      strNewOrder.IsEmpty() || m_pPlanSet == NULL)
    return;
  // The new order's jobs become the selection (at most 30).
  CStringArray codes;
  CQMtoEdit::JobsOfOrder(*m_pPlanSet, strNewOrder, 30, codes);
  m_model.ClearSelection();
  ReselectJobs(codes, static_cast<int>(codes.GetSize()));
}

void CQResGanttV::OnOrderMadeCommand(UINT nId) {
  switch (nId) {
    case QVRG_SWAP_PROCESS: RunSwapProcess(); break;
    case QVRG_INSERT_PROCESS: RunInsertProcess(); break;
    case QVRG_DELETE_PROCESS: RunDeleteProcess(); break;
    case QVRG_DELETE_ORDER: RunDeleteOrder(TRUE); break;
    case QVRG_REMOVE_ORDER: RunDeleteOrder(FALSE); break;
    case QVRG_DUPLICATE_ORDER: RunDuplicateOrder(); break;
    default: break;
  }
}

// ---- master commands through the editors of other parts of the program ----------------------------
namespace {
// The time at a client point over the time columns: the start of its column plus the share of
// the column left of the point; 0 outside the time columns.
__time64_t CmdTimeAtPoint(CQResGanttV& v, CPoint pt) {
  DWORD nRow = 0, nCol = 0;
  if (v.m_hWnd == NULL || v.GetParam() == NULL || pt.x < 0) return 0;
  v.HitTest(pt, &nRow, &nCol);
  const long long nIndex = static_cast<long long>(nCol) - QVGANTT_FIRST_TIME_COL;
  // Text columns give a negative index and columns past the time scale one that is too large; both
  // count as "no time".
  if (nIndex < 0 || nIndex >= v.TimeColumnCount()) return 0;
  const CRect rc = v.CalcRectFromRowCol(nRow, nCol);
  __time64_t t = v.TimeColumn(static_cast<int>(nIndex)).tmStart;
  // With a step of 3600 and a column 40 pixels wide, a point 10 pixels in adds 3600 * 10 / 40 =
  // 900 seconds. Multiplying first matters, as 10 / 40 alone would be 0 in integers.
  if (rc.Width() > 0) t += v.TimeStep() * (pt.x - rc.left) / rc.Width();
  return t;
}

// The resource code and time at the context point: the text of grid column 1 of a data row.
BOOL CmdContextResource(CQResGanttV& v, CString& strRes, DWORD& nRow) {
  if (v.m_hWnd == NULL || v.GetParam() == NULL || v.ContextPoint().x < 0) return FALSE;
  DWORD nCol = 0;
  nRow = 0;
  if (v.HitTest(v.ContextPoint(), &nRow, &nCol) != 3) return FALSE;
  // Over the heading rows the function still returns TRUE but leaves strRes as it was, so a caller
  // that needs a resource must test for an empty code, as OnDuplicateResourceCommand does.
  if (nRow >= QVGANTT_FIRST_DATA_ROW) strRes = v.GetValueRowCol(nRow, 1);
  return TRUE;
}
}  // namespace

void CQResGanttV::OnAddOrderCommand() {
  CString strRes;
  DWORD nRow = 0;
  if (!CmdContextResource(*this, strRes, nRow)) return;
  _order rec = {};
  // The entry dialog belongs to the master-data forms; AddSimpleOrder follows its OK.
  const __time64_t tStart = RoundNewEntryTime(CmdTimeAtPoint(*this, m_ptContext), m_scale.nLowUnit, m_scale.nLowInt, m_scale.nTimeColWidth);
  // The hook gets the resource and the rounded start time and fills rec; on FALSE nothing is
  // added.
  if (!QVBoardHookAddOrder(strRes, tStart, rec)) return;
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL) return;
  CQMtoEdit edit(pDoc->m_master, pDoc->m_plan, pDoc->m_masterKeys, pDoc->m_planKeys, m_strJobSep);
  CString strNew;
  edit.AddSimpleOrder(rec, strNew);
}

void CQResGanttV::OnCapabilityCommand() {
  m_nDragMode = 0;
  if (m_model.SelBars().GetSize() != 1 || m_model.SelBars()[0]->m_pJob == NULL) return;
  const CQResourceLst* pBar = m_model.SelBars()[0];
  QVResGanttSource src;
  void* p = NULL;
  // The assignment is looked up by job code and resource code joined with '$': job J10 on row M1
  // gives "J10$M1". SelRows()[0] is the row of the one selected bar.
  const CString strJob = QVFieldString(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE).c_str();
  if (!GetSource(src) || src.pJobRes == NULL ||
      !src.pJobRes->Lookup(strJob + "$" + m_model.SelRows()[0]->GetCode(), p) || p == NULL)
    return;
  const _assignresource& asr = *static_cast<const _assignresource*>(p);
  const CString strItem = QVFieldString(pBar->m_pJob->ITEMCODE, sizeof pBar->m_pJob->ITEMCODE).c_str();
  if (!QVBoardHookCapability(strItem, CQMtoEdit::CombinationOf(asr),
                             QVFieldString(asr.RESCODE, sizeof asr.RESCODE).c_str()))
    return;
  // Sets the lowest flag bit in the master data's control block and keeps the others, as the
  // duplication of a resource below does too.
  if (m_pMasterSet != NULL && m_pMasterSet->GetControlBlock() != NULL) m_pMasterSet->GetControlBlock()->nFlags |= 1;
  if (m_pDocument != NULL) {
    CQHint hint;
    hint.kind = HINT_DATA_EDITED;
    hint.viewId = 32792;
    m_pDocument->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  }
}

void CQResGanttV::OnDuplicateResourceCommand() {
  CString strRes;
  DWORD nRow = 0;
  if (!CmdContextResource(*this, strRes, nRow) || strRes.IsEmpty() || m_pMasterKeys == NULL) return;
  CString strError;
  char szNew[CQMapKeyM::CODE_BUFFER] = {};
  // Zero means success; only then is szNew used as the code of the new resource.
  if (m_pMasterKeys->DuplicateResource(strError, strRes, szNew) != 0) return;
  if (m_pMasterSet != NULL && m_pMasterSet->GetControlBlock() != NULL) m_pMasterSet->GetControlBlock()->nFlags |= 1;
  CString strAsk;
  strAsk.Format(ResGanttText(IDS_QMTO_ASK_PLAN, "[%s]を複製しました。計画を実行しますか？"), szNew);
  if (ShowBox(strAsk, "Quorvane", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // An in-program run: the views apply their edits first and no outside request is touched.
    if (QVShell* pShell = QVShellOf(this)) pShell->RunPlanning(QVPLAN_PRIORITY, QVPLAN_VIEW);
  } else if (m_pDocument != NULL) {
    // Without a planning run the views are told to reload, so that they pick up the new resource.
    QVSendHint(m_pDocument, HINT_RELOAD);
  }
}

// ---- the other views ---------------------------------------------------------------------------
void CQResGanttV::OnLotGanttCommand() {
  if (m_model.SelBars().GetSize() == 0 || m_model.SelBars()[0]->m_pJob == NULL) return;
  QVShell* pShell = QVShellOf(this);
  if (pShell == NULL) return;
  const std::string strJob = QVFieldString(m_model.SelBars()[0]->m_pJob->JOBCODE, sizeof(_job::JOBCODE));
  pShell->FindJob(32801, strJob.c_str());
}

void CQResGanttV::OnLoadGraphFindCommand() {
  DWORD nRow = 0, nCol = 0;
  if (m_hWnd == NULL || GetParam() == NULL || m_ptContext.x < 0) return;
  HitTest(m_ptContext, &nRow, &nCol);
  // The heading rows have no resource to look for. A point on the text columns is accepted, but
  // CmdTimeAtPoint then gives 0 as its time.
  if (nRow < QVGANTT_FIRST_DATA_ROW) return;
  const CString strRes = GetValueRowCol(nRow, 1);
  if (QVShell* pShell = QVShellOf(this)) pShell->ShowInTimeView(32809, strRes, CmdTimeAtPoint(*this, m_ptContext));
}

void CQResGanttV::OnShowInCommand(UINT nId) {
  QVShell* pShell = QVShellOf(this);
  if (pShell == NULL) return;
  QVShowInWhat what;
  what.nLeftCol = GetParam() != NULL ? GetLeftCol() : 0;
  CStringArray jobs;
  switch (nId) {
    case QVRG_STOCK_LINK: pShell->ShowIn(32810, what); break;
    case QVRG_LOAD_LINK: pShell->ShowIn(32809, what); break;
    case QVRG_STOCK_NARROW:
      if (m_model.SelBars().GetSize() == 0) break;
      for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i)
        if (m_model.SelBars()[i]->m_pJob != NULL) jobs.Add(QVFieldString(m_model.SelBars()[i]->m_pJob->JOBCODE, sizeof(_job::JOBCODE)).c_str());
      // what holds only a pointer to the list, so jobs is declared outside the switch and stays
      // alive through the call.
      what.pJobs = &jobs;
      pShell->ShowIn(33156, what);
      break;
    default: break;
  }
}

void CQResGanttV::OnHelpCommand() { QVShowHelpTopic("Jump_ResGantt"); }

// ---- search -----------------------------------------------------------------------------------------
void CQResGanttV::OnSearchDialogCommand() { OpenSearchDialog(); }
