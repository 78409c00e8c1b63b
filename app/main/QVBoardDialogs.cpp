// QVBoardDialogs.cpp - the board's dialogs of the master-data forms (see QVBoardDialogs.h).
// The program is the one place that sees both the board's hooks and the forms' dialogs.
#include "QVBoardDialogs.h"

#include "CDlgAddOrder.h"
#include "CDlgCompIns.h"
#include "CDlgIRCEdit.h"
#include "CDlgLotStartConstraint.h"
#include "CQMapKeyM.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVBoardHooks.h"
#include "QVFieldText.h"
#include "QVShell.h"

namespace {

// Connects the planning board to the dialogs of the master-data forms. QVRegisterBoardDialogs
// enters the four functions under their hook ids, and each receives a pointer to the argument
// structure belonging to its id. A function checks the pointers it needs and the open document,
// fills its dialog from both, runs it and returns TRUE only if there is a result for the board to
// use.
BOOL OpenAddOrder(void* pArgs) {
  QVBoardAddOrderArgs* pA = static_cast<QVBoardAddOrderArgs*>(pArgs);
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pA == NULL || pA->pRec == NULL || pDoc == NULL) return FALSE;
  CDlgAddOrder dlg(AfxGetMainWnd());
  dlg.m_pMaster = &pDoc->m_master;
  dlg.m_pKeys = &pDoc->m_masterKeys;
  dlg.m_strResource = pA->pszResource != NULL ? pA->pszResource : "";
  dlg.m_tStart = pA->tStart;
  dlg.m_pOrder = pA->pRec;
  return dlg.DoModal() == IDOK;
}

// The caller's code and name are written only after OK, so they keep their values on every FALSE.
BOOL OpenInsertItem(void* pArgs) {
  QVBoardInsertItemArgs* pA = static_cast<QVBoardInsertItemArgs*>(pArgs);
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pA == NULL || pA->pstrCode == NULL || pA->pstrName == NULL || pDoc == NULL) return FALSE;
  CDlgCompIns dlg(&pDoc->m_master, &pDoc->m_masterKeys, pA->pszItem, AfxGetMainWnd());
  if (dlg.DoModal() != IDOK) return FALSE;
  *pA->pstrCode = dlg.m_strNewCode;
  *pA->pstrName = dlg.m_strName;
  return TRUE;
}

BOOL OpenCapability(void* pArgs) {
  QVBoardCapabilityArgs* pA = static_cast<QVBoardCapabilityArgs*>(pArgs);
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pA == NULL || pDoc == NULL) return FALSE;
  CDlgIRCEdit dlg(&pDoc->m_master, AfxGetMainWnd());
  dlg.m_strItem = pA->pszItem != NULL ? pA->pszItem : "";
  dlg.m_nCombi = pA->nCombination;
  // The application is looked up at each call, and the text is dropped if there is none.
  dlg.m_log = [](const CString& s) {
    if (CVELKApp* pApp = QVGetApp()) pApp->log.Write(s);
  };
  dlg.DoModal();
  // The answer comes from the dialog's m_bApplied, not from the button that closed it.
  return dlg.m_bApplied != 0;
}

BOOL OpenLotStartConstraint(void* pArgs) {
  QVBoardLotConstraintArgs* pA = static_cast<QVBoardLotConstraintArgs*>(pArgs);
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pA == NULL || pA->pRec == NULL || pA->pbDelete == NULL || pDoc == NULL) return FALSE;
  CDlgLotStartConstraint dlg(pA->pFirst, pA->pSecond, AfxGetMainWnd());
  dlg.m_pKeys = &pDoc->m_masterKeys;
  dlg.m_pJobs = &pDoc->m_plan.m_job;
  if (dlg.DoModal() != IDOK) return FALSE;
  _lotstartconstrain& r = *pA->pRec;
  // Cleared first, so that fields not set below are zero.
  memset(&r, 0, sizeof(r));
  // A text that cannot be assigned ends the call with the record partly filled and the delete flag
  // untouched, so the caller may use both only after TRUE.
  if (!QVFieldAssign(r.LOTCODE, dlg.m_strLot) || !QVFieldAssign(r.PREVLOTCODE, dlg.m_strPrevLot) ||
      !QVFieldAssign(r.ITEMCODE, dlg.m_strItem) || !QVFieldAssign(r.RESERVE1, dlg.m_strSettings))
    return FALSE;
  r.LOTNUMBER = dlg.m_nSerial;
  r.PREVLOTNUMBER = dlg.m_nPrevSerial;
  *pA->pbDelete = dlg.m_bDelete ? TRUE : FALSE;
  return TRUE;
}

}  // namespace

// The arguments travel as void pointers, so the compiler cannot check the pairing: each id must
// stay with the function that casts to its structure.
void QVRegisterBoardDialogs() {
  QVRegisterDialog(QVDLG_ADD_ORDER, &OpenAddOrder);
  QVRegisterDialog(QVDLG_INSERT_ITEM, &OpenInsertItem);
  QVRegisterDialog(QVDLG_CAPABILITY, &OpenCapability);
  QVRegisterDialog(QVDLG_LOT_START_CONSTRAINT, &OpenLotStartConstraint);
}
