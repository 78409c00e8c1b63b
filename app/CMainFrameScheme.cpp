// CMainFrameScheme.cpp - the planning command dispatcher: the six planning commands from
// the menu and the external requests the data-link thread hands over.
#include "CMainFrame.h"

#include <stdlib.h>
#include <string.h>

#include "CCallVelkEx3.h"
#include "CQHint.h"
#include "CQLockDeadline.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVFieldText.h"
#include "QVHooks.h"
#include "QVParamAccess.h"
#include "QVShellHooks.h"
#include "Velk7.h"

namespace {

typedef int(__stdcall* CMainFrameSchemeExport)(_velkmheader*, _velkdheader*);

struct CMainFrameSchemeRow {
  UINT nCommand;
  UINT nTitle;
  CMainFrameSchemeExport pfnExport;
  int nPlanState;
  int nEventBefore, nEventAfter;
  int nRequest;  // the external request code that runs it
};

const CMainFrameSchemeRow kCMainFrameSchemeRows[] = {
    {ID_QV_SCHEME_MRP, IDS_QV_TITLE_SCHEME_MRP, &VelkJobDataCreate, 1, 31, 21, 1},
    {ID_QV_SCHEME_INFINITE, IDS_QV_TITLE_SCHEME_INFINITE, &VelkUnlimitedAssign, 2, 32, 22, 2},
    {ID_QV_SCHEME_LEVEL, IDS_QV_TITLE_SCHEME_LEVEL, &VelkMakeLevel, 3, 33, 23, 3},
    {ID_QV_SCHEME_PRIORITY, IDS_QV_TITLE_SCHEME_PRIORITY, &VelkAssign, 4, 34, 24, 4},
    {ID_QV_SCHEME_OPTIMISE, IDS_QV_TITLE_SCHEME_OPTIMISE, &VelkOptimization, 5, 35, 25, 5},
    {ID_QV_SCHEME_STOCK, IDS_QV_TITLE_SCHEME_STOCK, &VelkCreateStockDemand, 9, 36, 26, 9},
};

const CMainFrameSchemeRow* CMainFrameSchemeFind(UINT nCommand) {
  for (const CMainFrameSchemeRow& r : kCMainFrameSchemeRows)
    if (r.nCommand == nCommand) return &r;
  return NULL;
}

const CMainFrameSchemeRow* CMainFrameSchemeForRequest(int nCode) {
  for (const CMainFrameSchemeRow& r : kCMainFrameSchemeRows)
    if (r.nRequest == nCode) return &r;
  return NULL;
}

// The integer of a parameter's value text; FALSE when the parameter is missing.
BOOL CMainFrameSchemeParamInt(LPCSTR pszName, int& nValue) {
  CString str;
  if (!QVParamText(QVGetAppDoc(), pszName, str)) return FALSE;
  nValue = atoi(str);
  return TRUE;
}

// The first character of a parameter's value text, 0 when the parameter is missing.
char CMainFrameSchemeParamLead(LPCSTR pszName) {
  CString str;
  if (!QVParamText(QVGetAppDoc(), pszName, str) || str.IsEmpty()) return 0;
  return str[0];
}

BOOL CMainFrameSchemeAsk(UINT nText, LPCSTR pszArg) {
  CString strText;
  if (pszArg) strText.Format(QVLoadText(nText), pszArg);
  else strText = QVLoadText(nText);
  return AfxPromptMessageBox(AfxGetPromptOwner(), strText, QVLoadText(IDS_QV_SCHEME_CAPTION),
                             MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The made-to-order walk: an order whose item is unknown gets a copy of its template item's
// masters. A template named by the order's source item needs no question; every other
// order asks the duplication dialog for its source item (skip, stop the planning run, or
// ask no more). Without the dialog it is named "not available" (once) and the order
// skipped. During an external run no dialog is shown: such orders are logged and skipped.
// FALSE abandons the command.
BOOL CMainFrameSchemeDuplicateOrders(CVELKApp* pApp, BOOL bExternal) {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return TRUE;
  CQVelkm& m = pDoc->m_master;
  BOOL bAskedDialog = FALSE;
  BOOL bNoMoreAsk = FALSE;
  for (int i = 0; i < m.m_order.GetCount(); ++i) {
    const _order rOrder = m.m_order.CopyOut(i);
    void* p = NULL;
    const CString strItem = QVFieldString<CString>(rOrder.ITEMCODE);
    if (!strItem.IsEmpty() && pDoc->m_masterKeys.Lookup(QVM_ITEM, strItem, p)) continue;
    CString strSource = QVFieldString<CString>(rOrder.EXTEND);
    const CString strLot = QVFieldString<CString>(rOrder.LOTCODE);
    if (strSource.IsEmpty() || !pDoc->m_masterKeys.Lookup(QVM_ITEM, strSource, p)) {
      if (bExternal) {
        pApp->log.Write("個別受注　 : [受注複製] " + strLot + " : no template item, skipped");
        continue;
      }
      if (!QVHasDialog(QVDLG_DUP_ORDER)) {
        if (!bAskedDialog) {
          bAskedDialog = TRUE;
          QVNotAvailable("受注複製");
        }
        continue;
      }
      QVDupOrderArgs args = {&rOrder, IDCANCEL, FALSE, CString()};
      QVOpenDialog(QVDLG_DUP_ORDER, &args, "受注複製");
      if (args.nResult == QVDUP_STOP) return FALSE;  // "計画中止": the planning run is abandoned
      bNoMoreAsk = args.bNoMoreAsk;  // the walk ends after this order
      if (args.nResult != IDOK || args.strSource.IsEmpty()) {
        if (bNoMoreAsk) break;
        continue;
      }
      strSource = args.strSource;
    }
    char szNew[CQMapKeyM::CODE_BUFFER] = {};
    CString strError;
    if (pDoc->m_masterKeys.DuplicateItemMasters(strError, strSource, szNew) != 0) {
      pApp->log.Write(strError + " " + strSource);
      break;
    }
    if (!strItem.IsEmpty() && strItem != szNew) {
      pDoc->m_masterKeys.ReplaceItemCode(strItem, szNew);
    } else {
      _order rNow = m.m_order.CopyOut(i);  // the duplication may have grown the tables
      memset(rNow.ITEMCODE, 0, sizeof(rNow.ITEMCODE));
      memcpy(rNow.ITEMCODE, szNew, strnlen(szNew, sizeof(rNow.ITEMCODE) - 1));
      m.m_order.SetAt(i, rNow);
    }
    CString strLine;
    strLine.Format("個別受注　 : [受注複製] [%s]から[%s]を複製しました。[%s]", (LPCSTR)strSource, szNew,
                   (LPCSTR)strLot);
    pApp->log.Write(strLine);
    if (bNoMoreAsk) break;
  }
  return TRUE;
}

}  // namespace

int CMainFrame::DebugCount(UINT nCommand) {
  if (nCommand != ID_QV_SCHEME_INFINITE && nCommand != ID_QV_SCHEME_LEVEL && nCommand != ID_QV_SCHEME_PRIORITY)
    return 0;
  const char cKind = CMainFrameSchemeParamLead("KP_PRISCDLKND");
  int n = 0;
  if (cKind == '1') {
    if (CMainFrameSchemeParamInt("KP_DEBUGLOTCOUNT", n) && n > 0) return n;
    n = 0;
    CMainFrameSchemeParamInt("KP_DEBUGJOBCOUNT", n);
    return n;
  }
  if (cKind == '2' && CMainFrameSchemeParamInt("KP_DEBUGPROCLOTCOUNT", n)) return n;
  return 0;
}

void CMainFrame::OnScheme(UINT nID) {
  CVELKApp* pApp = QVGetApp();
  if (pApp) SchemeProc(pApp->mainDb, nID);
  QVShowNotAvailable();
}

void CMainFrame::OnUpdateScheme(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDatabaseWritable()); }

void CMainFrame::SchemeProc(CDatabase& connection, UINT nCommand) {
  SchemeRun(connection, nCommand, externalRun == 0);
}

BOOL CMainFrame::RunPlanning(int nCode, QVPlanOrigin origin) {
  CVELKApp* pApp = QVGetApp();
  if (!pApp || pApp->closing) return FALSE;
  if (origin == QVPLAN_OUTSIDE) {
    OnExeCommond(static_cast<WPARAM>(nCode), 0);
    return TRUE;
  }
  const CMainFrameSchemeRow* pRow = CMainFrameSchemeForRequest(nCode);
  if (!pRow || externalRun) return FALSE;
  const BOOL bRan = SchemeRun(pApp->mainDb, pRow->nCommand, origin == QVPLAN_MENU);
  QVShowNotAvailable();
  return bRan;
}

BOOL CMainFrame::SchemeRun(CDatabase& connection, UINT nCommand, BOOL bConfirm) {
  CVELKApp* pApp = QVGetApp();
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pApp || !pDoc) return FALSE;
  pApp->SetTracePoint("CMainFrame::SchemeProc()");
  const BOOL bExternal = externalRun != 0;
  // The views give up their pending edits before an in-program run (S1).
  if (!bExternal) QVSendHint(pDoc, HINT_APPLY_EDITS);
  const CMainFrameSchemeRow* pRow = CMainFrameSchemeFind(nCommand);
  if (!pRow) return FALSE;
  const int nDebug = DebugCount(nCommand);
  if (!bExternal && bConfirm && nDebug <= 0 && !CMainFrameSchemeAsk(IDS_QV_SCHEME_ASK, QVLoadText(pRow->nTitle)))
    return FALSE;
  if (!bExternal) {
    if (QVHookParamViewModified() && !CMainFrameSchemeAsk(IDS_QV_PARAMS_UNSAVED, NULL)) return FALSE;
    if (QVHookProcessParamViewModified() && !CMainFrameSchemeAsk(IDS_QV_PROCPARAMS_UNSAVED, NULL)) return FALSE;
  }
  if (CMainFrameSchemeParamLead("KP_ORDERMADEMODE") == '1' && !CMainFrameSchemeDuplicateOrders(pApp, bExternal))
    return FALSE;
  _velkmheader* pMaster = pDoc->m_master.GetHeader();
  _velkdheader* pPlan = pDoc->m_plan.GetHeader();
  CCallVelkEx3 ext;
  ext.VelkEx3Func(pRow->nEventBefore, reinterpret_cast<INT_PTR>(pMaster), reinterpret_cast<INT_PTR>(pPlan));
  if (nCommand != ID_QV_SCHEME_OPTIMISE) pApp->SetRunStatus(1, static_cast<int>(nCommand));
  pApp->log.Write(CString('-', 138));
  const CQLogonValues logon = pApp->GetLogonValues();
  QVSetRunStatus(connection, logon, QV_RUN_PLAN, pRow->nPlanState);
  // An outside request has nobody at the screen: the engine opens no dialog of its own then
  // (the optimiser runs without its dialog), so neither this thread nor the data-link thread
  // waiting for the answer is held by a window that no one will close.
  // The optimiser keeps the thread's messages going while it runs: the main window takes no
  // input meanwhile, so nobody starts another command or closes it under the run.
  if (pMaster) pMaster->control.cUnattended = bExternal ? 1 : 0;
  const BOOL bLockInput = bExternal && GetSafeHwnd() != NULL && IsWindowEnabled();
  if (bLockInput) EnableWindow(FALSE);
  const int nResult = pRow->pfnExport(pMaster, pPlan);
  if (bLockInput) EnableWindow(TRUE);
  if (pMaster) pMaster->control.cUnattended = 0;
  // The request byte of the control block is an outside program's: only a run for an outside
  // request clears it (S1), early or at the end as the parameter says.
  int nClearTiming = 0;
  const BOOL bClearNow = CMainFrameSchemeParamInt("_KP_REQCLRTIMING_", nClearTiming) && nClearTiming == 1;
  if (bExternal && bClearNow) pApp->SetRequestCode(0);
  if (nResult == -1) {
    pApp->requestResult = 1;
  } else {
    pApp->requestResult = 0;
    ext.VelkEx3Func(pRow->nEventAfter, reinterpret_cast<INT_PTR>(pMaster), reinterpret_cast<INT_PTR>(pPlan));
  }
  pDoc->m_planKeys.Rebuild(-1);
  pDoc->m_masterKeys.Rebuild(-1);
  for (CQShmTableBase* pTable :
       {static_cast<CQShmTableBase*>(&pDoc->m_plan.m_job), static_cast<CQShmTableBase*>(&pDoc->m_plan.m_assignresource),
        static_cast<CQShmTableBase*>(&pDoc->m_plan.m_resourceplan),
        static_cast<CQShmTableBase*>(&pDoc->m_plan.m_itemplan), static_cast<CQShmTableBase*>(&pDoc->m_master.m_lot)})
    if (pTable->m_pModified) *pTable->m_pModified = 1;
  QVSendHint(pDoc, HINT_RELOAD);
  if (nResult != -1) ReportNothingPlaced(nCommand, bExternal);
  const char cKind = CMainFrameSchemeParamLead("KP_PRISCDLKND");
  if (nDebug > 0 && (cKind == '1' || cKind == '2')) QVHookReloadParamView();
  QVSetRunStatus(connection, logon, QV_RUN_PLAN, 0);
  // Only a run for an outside program answers in the request table (F4).
  if (bExternal && externalRequest > 0) AnswerExternalRequest(connection, externalRequest);
  if (bExternal && !bClearNow) pApp->SetRequestCode(0);
  pApp->SetRunStatus(0, 0);
  return TRUE;
}

// An assignment run that ended with no job on any resource leaves an empty chart: the
// engine's reasons (orders whose structure is broken, nothing to plan) are in the day log
// only, so the planner is told before the empty plan is saved over the last one. Nobody sees
// a box during an outside request: its answer carries the text instead.
void CMainFrame::ReportNothingPlaced(UINT nCommand, BOOL bExternal) {
  if (nCommand != ID_QV_SCHEME_INFINITE && nCommand != ID_QV_SCHEME_LEVEL && nCommand != ID_QV_SCHEME_PRIORITY &&
      nCommand != ID_QV_SCHEME_OPTIMISE)
    return;
  CVELKApp* pApp = QVGetApp();
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pApp || !pDoc || pDoc->m_plan.m_assignresource.GetCount() > 0) return;
  const CString strText = QVLoadText(IDS_QV_SCHEME_NOTHING_PLACED);
  pApp->log.Write(strText);
  if (bExternal) {
    if (pApp->requestMessage.IsEmpty()) pApp->requestMessage = strText;
    return;
  }
  AfxPromptMessageBox(AfxGetPromptOwner(), strText, QVLoadText(IDS_QV_SCHEME_CAPTION), MB_OK | MB_ICONEXCLAMATION);
}

// The answer goes to the row read by the poll (its text in externalRequestText), or, for a
// request that came another way, to a row holding the code.
void CMainFrame::AnswerExternalRequest(CDatabase& connection, int nCode) {
  CVELKApp* pApp = QVGetApp();
  const CQLogonValues logon = pApp->GetLogonValues();
  if (externalRequestText.IsEmpty())
    QVAnswerPlanRequest(connection, logon, nCode, pApp->requestResult, pApp->requestMessage);
  else
    QVAnswerPlanRequestRead(connection, logon, externalRequestText, pApp->requestResult, pApp->requestMessage);
}

LRESULT CMainFrame::OnExeCommond(WPARAM wParam, LPARAM lParam) {
  CVELKApp* pApp = QVGetApp();
  // Once the close has begun no request runs: it stays in the table (F6). Inside a long grid
  // operation (its message pump delivers this) it stays there too, for the next poll.
  if (!pApp || pApp->closing || LongOperationRunning()) return 0;
  // Nobody at the screen gave this command: what is not available goes to the day log only.
  QVUnattendedScope unattended;
  externalRun = 1;
  externalRequest = static_cast<int>(wParam);
  externalRequestText = lParam ? *reinterpret_cast<const CString*>(lParam) : CString();
  RunExternalRequest(static_cast<int>(wParam));
  externalRun = 0;
  externalRequest = 0;
  externalRequestText.Empty();
  ++requestsRun;
  return 0;
}

void CMainFrame::RunExternalRequest(int nCode) {
  CVELKApp* pApp = QVGetApp();
  pApp->requestResult = 0;
  pApp->requestMessage.Empty();
  const CMainFrameSchemeRow* pRow = CMainFrameSchemeForRequest(nCode);
  if (pRow) {
    SchemeProc(pApp->requestDb, pRow->nCommand);
    return;
  }
  if (nCode < 6 || nCode > 8) return;
  // The run state, the load or save and the answer share one lock wait: a program holding the
  // database keeps the requester waiting for about that long, not for a wait per connection.
  CQLockDeadline deadline;
  const CQLogonValues logon = pApp->GetLogonValues();
  QVSetRunStatus(pApp->requestDb, logon, QV_RUN_PLAN, nCode);
  if (nCode == 8) {
    CVELKDoc* pDoc = QVGetAppDoc();
    if (pDoc) pDoc->SaveToDatabase(pApp->requestDb);
  } else {
    pApp->LoadFromDatabase(pApp->requestDb, 1);
  }
  QVSetRunStatus(pApp->requestDb, logon, QV_RUN_PLAN, 0);
  AnswerExternalRequest(pApp->requestDb, nCode);
  pApp->requestMessage.Empty();
  pApp->SetRequestCode(0);
}
