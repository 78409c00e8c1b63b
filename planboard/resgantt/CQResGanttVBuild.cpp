// CQResGanttVBuild.cpp - the resource Gantt window's side of the data build: the source over
// the document's data sets, the build of the model with the view's settings, and the refresh
// entry points (OnUpdate, DataGetAndGridMake, the lot selection toggle, the time-scale change).
#include "CQResGanttV.h"

#include <string.h>

#include "CData2Str.h"
#include "CQHint.h"
#include "CVELKDoc.h"

// ---- source ---------------------------------------------------------------------------------
BOOL CQResGanttV::QVProgramHost::GetSource(QVResGanttSource& src) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL) return FALSE;
  FillSourceFromSets(src, pDoc->m_master, pDoc->m_plan, pDoc->m_masterKeys, pDoc->m_planKeys);
  return TRUE;
}

// ---- build ------------------------------------------------------------------------------------
void CQResGanttV::SyncModelSettings() {
  QVResGanttBuildSettings& set = m_model.Settings();
  set.tmDispStart = m_tmDispStart;
  set.nBarColorSel = m_nBarColorSel;
  set.nBarColorAutoWrite = m_nBarColorAutoWrite;
  set.strAllFindLot = m_strAllFindLot;
  set.strAllFindItem = m_strAllFindItem;
  set.nNoAsrDsp = m_nNoAsrDsp;
  for (int n = 0; n < 5; ++n) {
    set.nClmnSel[n] = m_set.nClmnSel[n];
    set.strClmFmt[n] = m_strClmFmt[n];
    set.strClmFind[n] = m_strClmFind[n];
  }
  set.pMasterKeys = m_pMasterKeys;
}

void CQResGanttV::CreateGanttObject() {
  m_trace.Trace("CQResGanttV::CreateGanttObject 1");
  CalcAlignedDisplayRange();
  SyncModelSettings();
  m_model.Build();
  if (m_model.Settings().pMasterKeys != NULL) m_pMasterKeys = m_model.Settings().pMasterKeys;
  m_trace.Trace("CQResGanttV::CreateGanttObject End");
}

// ---- refresh -------------------------------------------------------------------------------
void CQResGanttV::DataGetAndGridMake(BOOL bReadParams) {
  m_trace.Trace("CQResGanttV::DataGetAndGridMake 1");
  CWaitCursor wait;
  m_barTip.Hide();  // the bars are made again: the next hover sets the tip's text afresh
  m_model.SetAnchor(NULL, NULL);
  // The lot records may move with the build: the next mouse move sets the current lot again.
  SetCurrentLot(NULL, "", -1);
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  CString strMsg;
  if (pFrame != NULL && strMsg.LoadString(6558)) pFrame->SetMessageText(strMsg);
  if (bReadParams) BindParams(0);
  BOOL bFull = m_model.GetChangedResourceCount() == 0 || m_model.ChangedResourcesOverflowed() || m_model.RecordsMoved();
  // The build leaves the selection lists and counters on the bars' marks.
  CreateGanttObject();
  if (m_model.GetChangedResourceCount() == 0) bFull = TRUE;
  // A partial build that appended a row needs the grid set up again as well.
  if (GetParam() != NULL && static_cast<DWORD>(m_model.RowCount()) + 1 != GetRowCount()) bFull = TRUE;
  if (GetParam() != NULL) {
    BOOL bLocked = LockUpdate(TRUE);
    if (bFull) SetupGridRows();
    FillCells();
    LockUpdate(bLocked);
    if (m_hWnd != NULL) Redraw(GX_INVALIDATE);
  }
  if (pFrame != NULL) pFrame->SetMessageText("");
  if (m_hWnd != NULL) Invalidate(FALSE);
  m_model.ClearChangedResources();
  m_trace.Trace("CQResGanttV::DataGetAndGridMake End");
}

void CQResGanttV::Refresh() {
  // The resources of the last engine run, when this view has not read them yet; every open
  // Gantt reads them and none empties the document's list.
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc != NULL) m_model.TakeEngineResultCodes(pDoc->engineResultCodes, pDoc->engineResultStamp);
  else m_model.ClearChangedResources();
  DataGetAndGridMake(TRUE);
  if (!m_strPendingJob.IsEmpty()) {
    CString strJob = m_strPendingJob;
    m_strPendingJob.Empty();
    OnFindJob(0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strJob)));
    WriteSetting("KP_DEBUGJOBCODE2E", "", NULL);
  }
}

void CQResGanttV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (TakeGridHint(pSender, lHint, pHint)) return;
  m_trace.Trace("CQResGanttV::OnUpdate 1");
  InvalidateCommandSummary();  // the document's data may have changed under the selection
  CQHint* pQHint = QVHintOf(lHint, pHint);
  if (pQHint != NULL) {
    switch (pQHint->kind) {
      case HINT_DATA_EDITED:
      case HINT_RELOAD: Refresh(); break;
      case HINT_PARAMS_CHANGED:
        Refresh();
        {
          CString strName;
          strName.LoadString(7736);
          CheckColumnLimit(strName);
        }
        break;
      case HINT_QUERY_CLOSE:
        if (pQHint->target == this) pQHint->answer = 1;
        break;
      default: break;
    }
  } else {
    Refresh();
  }
  m_trace.Trace("CQResGanttV::OnUpdate End");
}

void CQResGanttV::ToggleLotSelection() {
  if (!m_model.ToggleLotSelection()) return;
  DataGetAndGridMake(FALSE);
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQResGanttV::OnToggleLotSelection() { ToggleLotSelection(); }

BOOL CQResGanttV::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  RemoveSizePopup();
  if (m_set.nTmScaleChgMethod == 1 && nCol >= QVGANTT_FIRST_TIME_COL && !AdjustTimeScaleInterval(nCol, nWidth)) {
    int k = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
    QVGanttTime tLeft = k >= 0 && k < m_nColCount ? m_cols[static_cast<size_t>(k)].tmStart : m_tmDispStart;
    BOOL bResult = SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
    DataGetAndGridMake(FALSE);
    // The column that holds the remembered time, scanning from the old index.
    int c = k < 0 ? 0 : k >= m_nColCount ? m_nColCount - 1 : k;
    while (c > 0 && m_cols[static_cast<size_t>(c)].tmStart > tLeft) --c;
    while (c + 1 < m_nColCount && m_cols[static_cast<size_t>(c + 1)].tmStart <= tLeft) ++c;
    if (m_nColCount > 0) SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL);
    return bResult;
  }
  return SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
}

void CQResGanttV::OnTimeScale() {
  CString strCaption;
  strCaption.LoadString(6559);
  if (!EditTimeScale(strCaption)) return;
  DataGetAndGridMake(FALSE);
  if (m_bSharedScale && m_pDocument != NULL) m_pDocument->UpdateAllViews(NULL, 0, NULL);
  CString strName;
  strName.LoadString(7736);
  CheckColumnLimit(strName);
}

LRESULT CQResGanttV::OnTimeScaleMessage(WPARAM, LPARAM) {
  OnTimeScale();
  return 0;
}

// ---- record addresses that moved ----------------------------------------------------------
void CQResGanttV::ObserveSets(BOOL bOn) {
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL || bOn == m_bObserving) return;
  if (bOn) {
    pDoc->m_plan.AddObserver(this);
    pDoc->m_master.AddObserver(this);
  } else {
    pDoc->m_plan.RemoveObserver(this);
    pDoc->m_master.RemoveObserver(this);
  }
  m_bObserving = bOn;
}

void CQResGanttV::OnTableMoved(int) { m_model.NoteRecordsMoved(); }
void CQResGanttV::OnSetClosed() { m_model.NoteRecordsMoved(); }
void CQResGanttV::OnSetDestroyed() {
  m_model.NoteRecordsMoved();
  m_bObserving = FALSE;
}

// ---- the program's host: the view's sets, the other views -----------------------------------
QVResGanttSets CQResGanttV::QVProgramHost::Sets() const {
  QVResGanttSets s;
  s.pMaster = m_view.m_pMasterSet;
  s.pPlan = m_view.m_pPlanSet;
  s.pMasterKeys = m_view.m_pMasterKeys;
  s.pPlanKeys = m_view.m_pPlanKeys;
  s.pDoc = m_view.GetVelkDoc();
  return s;
}

void CQResGanttV::QVProgramHost::PublishEdit(const CStringArray* pLots, BOOL bReloadHint) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc != NULL && pLots != NULL)
    for (INT_PTR i = 0; i < pLots->GetSize(); ++i) pDoc->AddChangedLotKey(pLots->GetAt(i));
  if (CDocument* pAny = m_view.GetDocument()) {
    if (bReloadHint) {
      CQHint hint;
      hint.kind = HINT_RELOAD;
      pAny->UpdateAllViews(&m_view, QV_HINT_NUMBER, &hint);
    } else {
      pAny->UpdateAllViews(&m_view, 0, NULL);
    }
  }
  if (pDoc != NULL) pDoc->changedLots.RemoveAll();
}
