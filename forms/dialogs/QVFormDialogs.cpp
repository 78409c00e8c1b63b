// QVFormDialogs.cpp - the main frame's dialogs of this folder (see QVFormDialogs.h).
#include "QVFormDialogs.h"

#include "CDlgDupOrder.h"
#include "CDlgExportZv.h"
#include "CQHint.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVHooks.h"
#include "QVShell.h"

namespace {

// The view id of the plan list that exported jobs change.
const int kJobListViewId = 32803;

// Opens two modal dialogs on the application's document and hands their outcome back to the
// caller. QVRegisterFormDialogs enters both open functions in the shell's dialog table; without a
// document each returns FALSE before a dialog is built. The export function also tells the
// document's views when jobs were marked.
BOOL OpenExportZv(void*) {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pDoc == NULL) return FALSE;
  CDlgExportZv dlg(AfxGetMainWnd());
  CQZvExport::DefaultMasks(dlg.m_masks);
  dlg.m_strUser = "2";
  dlg.m_strWorkflow = "N";
  dlg.m_pPlan = &pDoc->m_plan;
  dlg.m_pPlanKeys = &pDoc->m_planKeys;
  dlg.m_pMaster = &pDoc->m_master;
  dlg.m_pMasterKeys = &pDoc->m_masterKeys;
  dlg.m_strFolder = QVDataFolder();
  dlg.m_strImportPrefix = QVZvImportPrefix();
  // IDOK alone is not enough: m_bRan must be set too before m_result is read.
  if (dlg.DoModal() != IDOK || !dlg.m_bRan) return FALSE;
  // A run that marked no job leaves the changed flag and the views alone.
  if (dlg.m_result.nMarked > 0) {
    if (_velkcontrol* pControl = pDoc->m_master.GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
    CQHint hint;
    hint.kind = HINT_DATA_EDITED;
    hint.viewId = kJobListViewId;
    pDoc->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  }
  return TRUE;
}

BOOL OpenDupOrder(void* pArgs) {
  QVDupOrderArgs* pA = static_cast<QVDupOrderArgs*>(pArgs);
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pA == NULL || pDoc == NULL) return FALSE;
  CDlgDupOrder dlg(&pDoc->m_master, AfxGetMainWnd());
  dlg.m_pOrder = pA->pOrder;
  const INT_PTR n = dlg.DoModal();
  // Any result other than IDOK and ID_STOP is reported as IDCANCEL.
  pA->nResult = n == IDOK ? IDOK : n == CDlgDupOrder::ID_STOP ? QVDUP_STOP : IDCANCEL;
  // A stop discards the tick; OK and cancel keep it.
  pA->bNoMoreAsk = dlg.m_bNoMoreAsk && n != CDlgDupOrder::ID_STOP;
  pA->strSource = n == IDOK ? dlg.m_strSource : CString();
  return n == IDOK;
}

}  // namespace

CString QVZvImportPrefix() {
  CWinApp* pApp = AfxGetApp();
  return pApp != NULL ? pApp->GetProfileString("ZvExport", "ImportCommand", "REM ") : CString("REM ");
}

void QVRegisterFormDialogs() {
  QVRegisterDialog(QVDLG_EXPORT_LINK, &OpenExportZv);
  QVRegisterDialog(QVDLG_DUP_ORDER, &OpenDupOrder);
}
