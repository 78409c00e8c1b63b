// QVRefactorCommands.cpp - code changes and deletions with related records (see
// QVRefactorCommands.h).
#include "QVRefactorCommands.h"

#include "CDlgRemoveMaster.h"
#include "CQDlgRefactor.h"
#include "CQFormModel.h"
#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "CQHint.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVDialogText.h"
#include "QVFormApply.h"
#include "QVFormHooks.h"
#include "QVHooks.h"
#include "QVLotCodeChange.h"
#include "QVMasterFollowUp.h"
#include "QVRefactorRes.h"
#include "QVShell.h"
#include "Velk7.h"

namespace {

// Only the pointer is kept, so the environment must outlive its use; NULL brings back the
// program's own log and resume. Each callback may also be left unset by itself.
const QVRefactorEnv* g_pRefactorEnv = NULL;

void RefactorLog(LPCSTR pszText) {
  if (g_pRefactorEnv != NULL && g_pRefactorEnv->log) {
    g_pRefactorEnv->log(pszText);
  } else {
    QVDayLog(pszText);
  }
}

// A replacement callback may receive NULL stores; the default runs only when both exist, because
// it needs both headers.
void RefactorResume(CQVelkm* pMaster, CQVelkd* pPlan) {
  if (g_pRefactorEnv != NULL && g_pRefactorEnv->resume) {
    g_pRefactorEnv->resume(pMaster, pPlan);
    return;
  }
  if (pMaster != NULL && pPlan != NULL) VelkSetupResume(pMaster->GetHeader(), pPlan->GetHeader());
}

// The format must take exactly two strings. Typing the parameters as LPCSTR makes callers'
// CStrings convert before they reach the variable arguments.
void RefactorLogFormat(UINT nId, LPCSTR pszDefault, LPCSTR psz1, LPCSTR psz2) {
  CString s;
  s.Format(QVDlgLoadText(nId, pszDefault), psz1, psz2);
  RefactorLog(s);
}

int RefactorBox(CWnd* pOwner, LPCSTR pszText, UINT nType) {
  return AfxPromptMessageBox(pOwner != NULL ? pOwner->GetSafeHwnd() : AfxGetPromptOwner(), pszText, "Quorvane",
                             nType);
}

void SetDataChanged(CQVelkm* pMaster) {
  if (pMaster != NULL)
    if (_velkcontrol* pControl = pMaster->GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
}

// The codes the commands take, by the title their columns end with ("次資源ｺｰﾄﾞ" holds a
// resource code as well as "資源ｺｰﾄﾞ"; "品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ" holds no item code).
const char kItemCode[] = "品目ｺｰﾄﾞ";
const char kResourceCode[] = "資源ｺｰﾄﾞ";
const char kLotCode[] = "ﾛｯﾄｺｰﾄﾞ";

bool TitleEndsWith(const CString& strTitle, LPCSTR pszEnd) {
  const int n = static_cast<int>(strlen(pszEnd));
  return strTitle.GetLength() >= n && strTitle.Right(n) == pszEnd;
}

// The code of the kind the command works on, from the current row: the current cell when its
// column holds such codes, else the row's cell of the column titled pszCode itself. FALSE
// without a current cell or without such a column: a name, a group code or a quantity must
// never be taken for the code to rename or delete.
BOOL CurrentCode(CQGridForm* pForm, LPCSTR pszCode, CString& strCode) {
  CQGridCtl* pGrid = pForm->GetGrid();
  DWORD nRow = 0, nCol = 0;
  // Row 0 is the header, whose cell holds a title and not a code.
  if (pGrid == NULL || !pGrid->GetCurrentCell(nRow, nCol) || nRow == 0) return FALSE;
  const _formcolumn* pCol = pForm->Model().Column(static_cast<int>(nCol));
  // In the lot start constraint form the title "前ﾛｯﾄｺｰﾄﾞ" also ends with the lot code title, so
  // the previous lot under the cursor is taken. On a quantity cell the test fails, and the row's
  // own code column is used.
  if (pCol == NULL || !TitleEndsWith(QVFormTitleLine(*pCol), pszCode)) {
    nCol = static_cast<DWORD>(pForm->FindColumn(pszCode));
    if (nCol == 0) return FALSE;
  }
  strCode = pGrid->GetValueRowCol(nRow, nCol);
  return TRUE;
}

// Runs dialog 207 for the kind; FALSE when cancelled.
BOOL AskNewCode(CQGridForm* pForm, int nKind, const CString& strOld, CQMapKeyM* pKeys, CString& strNew) {
  CQDlgRefactor dlg(nKind, strOld, pForm);
  // Must be set before DoModal, or a code that already exists would be accepted.
  dlg.m_pKeys = pKeys;
  if (dlg.DoModal() != IDOK) return FALSE;
  strNew = dlg.m_strNewCode;
  return TRUE;
}

// Every form commits or drops its pending edits (dialog 164 where it has some).
void CommitPendingEdits(CDocument* pDoc) {
  if (pDoc == NULL) return;
  CQHint hint;
  hint.kind = HINT_APPLY_EDITS;
  // A NULL sender makes the calling form receive the hint too. UpdateAllViews returns only after
  // every view has handled it, so a hint on the stack is enough.
  pDoc->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
}

// Shared end of every code change: the forms read the tables again, and the control block is
// marked as holding changed data.
void AfterChange(CDocument* pDoc, CQVelkm* pMaster) {
  QVSendHint(pDoc, HINT_RELOAD);
  SetDataChanged(pMaster);
}

void ChangeItemOrResourceCode(CQGridForm* pForm, BOOL bItem) {
  CString strOld, strNew;
  if (!CurrentCode(pForm, bItem ? kItemCode : kResourceCode, strOld) || strOld.IsEmpty()) return;
  CDocument* pDoc = pForm->GetDocument();
  const QVFormStore store = QVFormStoreOf(pDoc);
  // The master keys are required, while the plan keys are optional: without a plan only the
  // masters are renamed.
  if (store.pMasterKeys == NULL) return;
  if (!AskNewCode(pForm, bItem ? CQDlgRefactor::KIND_ITEM : CQDlgRefactor::KIND_RESOURCE, strOld, store.pMasterKeys,
                  strNew))
    return;
  // Comes after the dialog, so a cancel leaves pending edits alone, and before the replacement, so
  // rows still being edited with the old code reach the tables in time to be renamed.
  CommitPendingEdits(pDoc);
  const int nMaster =
      bItem ? store.pMasterKeys->ReplaceItemCode(strOld, strNew) : store.pMasterKeys->ReplaceResourceCode(strOld, strNew);
  int nPlan = 0;
  if (store.pPlanKeys != NULL)
    nPlan = bItem ? store.pPlanKeys->ReplaceItemCode(strOld, strNew) : store.pPlanKeys->ReplaceResourceCode(strOld, strNew);
  // The two results are read differently: the master side reports success as 1, the plan side as
  // any nonzero value. One of them is enough for the reload and the log entry.
  const BOOL bChanged = nMaster == 1 || nPlan != 0;
  if (!bChanged) return;  // the day log says what was changed, never what was not
  AfterChange(pDoc, store.pMaster);
  if (bItem)
    RefactorLogFormat(IDS_QV_RF_LOG_ITEM, "品目コードの変更  [%s]を[%s]に変更しました。", strOld, strNew);
  else
    RefactorLogFormat(IDS_QV_RF_LOG_RESOURCE, "資源コードの変更  [%s]を[%s]に変更しました。", strOld, strNew);
}

void ChangeLotCode(CQGridForm* pForm) {
  CString strOld, strNew;
  if (!CurrentCode(pForm, kLotCode, strOld) || strOld.IsEmpty()) return;
  CDocument* pDoc = pForm->GetDocument();
  const QVFormStore store = QVFormStoreOf(pDoc);
  // Unlike the item and resource change, this needs the plan keys too, because QVChangeLotCode
  // works on both sets by reference.
  if (store.pMasterKeys == NULL || store.pPlanKeys == NULL) return;
  if (!AskNewCode(pForm, CQDlgRefactor::KIND_LOT, strOld, store.pMasterKeys, strNew)) return;
  CommitPendingEdits(pDoc);
  QVLotCodeChange change;
  const int nResult = QVChangeLotCode(*store.pMasterKeys, *store.pPlanKeys, strOld, strNew, &change);
  // A negative result carries its cause in change.strWhy, which goes into the message; no reload,
  // log entry or resume follows.
  if (nResult < 0) {
    CString strText;
    if (nResult == QVLOT_CODE_TOO_LONG)
      strText.Format(QVDlgLoadText(IDS_QV_RF_JOB_TOO_LONG, "ジョブコードが長すぎるため変更できません。[%s]"),
                     static_cast<LPCSTR>(change.strWhy));
    else
      strText.Format(QVDlgLoadText(IDS_QV_RF_IN_USE, "既に使用されているため変更できません。[%s]"),
                     static_cast<LPCSTR>(change.strWhy));
    RefactorBox(pForm, strText, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A result that is neither negative nor QVLOT_CHANGED ends quietly, as there is nothing to log
  // or reload.
  if (nResult != QVLOT_CHANGED) return;
  RefactorLogFormat(IDS_QV_RF_LOG_LOT, "ロットコードの変更  [%s]を[%s]に変更しました。", strOld, strNew);
  AfterChange(pDoc, store.pMaster);
  // Only the lot code change resumes the planning setup, and only after the forms have reloaded;
  // the item and resource changes stop at AfterChange.
  RefactorResume(store.pMaster, store.pPlan);
}

// The box naming what a deletion could not remove.
void ReportNotDeleted(CWnd* pOwner, const CString& strCode, const CString& strReason) {
  CString strText;
  strText.Format(QVDlgLoadText(IDS_QV_RM_NOT_DELETED, "次の品目は削除できませんでした。\n%s"),
                 static_cast<LPCSTR>(strCode + " (" + strReason + ")"));
  RefactorLog(strText);
  RefactorBox(pOwner, strText, MB_OK | MB_ICONEXCLAMATION);
}

// The selected order only leads to its item; the deletion works on the item. If lot L1 belongs to
// item A and A also has orders L2 and L3, all three orders go, which is why the question states
// the counts.
void DeleteOrderWithRelated(CQGridForm* pForm) {
  CString strLot;
  if (!CurrentCode(pForm, kLotCode, strLot)) return;
  CDocument* pDoc = pForm->GetDocument();
  const QVFormStore store = QVFormStoreOf(pDoc);
  if (store.pMasterKeys == NULL || store.pMaster == NULL) return;
  void* p = NULL;
  if (!store.pMasterKeys->Lookup(QVM_ORDER, strLot, p) || p == NULL) {
    ReportNotDeleted(pForm, strLot, QVDlgLoadText(IDS_QV_RM_NO_ITEM, "品目がありません"));
    return;
  }
  // A copy, not a pointer into the order record: the code is still needed after the deletion has
  // removed that order.
  const CString strItem = QVDlgText(static_cast<const _order*>(p)->ITEMCODE);
  // What goes with the item: its orders and their lots.
  CStringArray lots;
  CQVelkm& m = *store.pMaster;
  for (int i = 0, n = m.m_order.GetCount(); i < n; ++i)
    if (QVFieldEquals(m.m_order.GetAt(i)->ITEMCODE, strItem)) lots.Add(QVDlgText(m.m_order.GetAt(i)->LOTCODE));
  int nLots = 0;
  // Counts lots whose code matches one of the collected orders. The break counts a lot once even
  // if two orders carry the same lot code.
  for (int i = 0, n = m.m_lot.GetCount(); i < n; ++i)
    for (INT_PTR k = 0; k < lots.GetSize(); ++k)
      if (QVFieldEquals(m.m_lot.GetAt(i)->LOTCODE, lots[k])) {
        ++nLots;
        break;
      }
  CString strAsk;
  // A translated text must keep the order item, number of orders, number of lots, since the
  // arguments are matched by position.
  strAsk.Format(QVDlgLoadText(IDS_QV_RF_ASK_ORDER, "品目[%s]を子品目と関連マスタとともに削除します。\n受注 %d 件、ロット %d "
                                                   "件も削除されます。よろしいですか？"),
                static_cast<LPCSTR>(strItem), static_cast<int>(lots.GetSize()), nLots);
  if (RefactorBox(pForm, strAsk, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  const int nResult = store.pMasterKeys->DeleteItemMasters(strItem);
  if (nResult < 0) {
    CString strLine;
    strLine.Format("master error [%s].", static_cast<LPCSTR>(strItem));
    RefactorLog(strLine);
    // Uses the removal dialog's reason texts, so a result code reads the same in both places.
    ReportNotDeleted(pForm, strItem, CDlgRemoveMaster::ReasonOf(nResult));
    return;
  }
  // Any result from 0 up is a success; 1 says that lots were removed as well, and the follow-up is
  // told so.
  QVFollowUpMasterChange(pDoc, store.pMaster, QVShellOf(pForm), nResult == 1, QVFOLLOW_RELOAD_THEN_ASK);
}

void DeleteResourceWithRelated(CQGridForm* pForm) {
  CString strRes;
  if (!CurrentCode(pForm, kResourceCode, strRes)) return;
  CDocument* pDoc = pForm->GetDocument();
  const QVFormStore store = QVFormStoreOf(pDoc);
  if (store.pMasterKeys == NULL || store.pMaster == NULL) return;
  void* p = NULL;
  if (!store.pMasterKeys->Lookup(QVM_RESOURCE, strRes, p)) {
    ReportNotDeleted(pForm, strRes, QVDlgLoadText(IDS_QV_RM_NO_RESOURCE, "資源がありません"));
    return;
  }
  if (RefactorBox(pForm, QVDlgLoadText(IDS_QV_RF_ASK_DELETE, "削除します。よろしいですか？"),
                  MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  const int nResult = store.pMasterKeys->DeleteResourceMasters(strRes);
  // Here only 1 is a success, whereas DeleteItemMasters also succeeds with 0.
  if (nResult != 1) {
    ReportNotDeleted(pForm, strRes, QVDlgLoadText(IDS_QV_RM_NO_RESOURCE, "資源がありません"));
    return;
  }
  // Passes TRUE where the order deletion passes its result, so the follow-up always treats a
  // resource deletion as one that affected lots.
  QVFollowUpMasterChange(pDoc, store.pMaster, QVShellOf(pForm), TRUE, QVFOLLOW_RELOAD_THEN_ASK);
}

BOOL OpenRemoveMasters(void* pArgs) {
  QVRemoveMastersArgs* pA = static_cast<QVRemoveMastersArgs*>(pArgs);
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pDoc == NULL) return FALSE;
  CDlgRemoveMaster dlg(&pDoc->m_masterKeys, AfxGetMainWnd());
  // Sends the dialog's log lines through RefactorLog, so an environment set by QVSetRefactorEnv
  // receives them too.
  dlg.m_log = [](LPCSTR psz) { RefactorLog(psz); };
  dlg.DoModal();
  // The flags are read after the dialog has closed, and the caller may pass no arguments. TRUE
  // only means that the dialog was shown; whether anything was removed is in the flags, and the
  // follow-up is left to the caller.
  if (pA != NULL) {
    pA->bDeleted = dlg.m_bDeleted != 0;
    pA->bLotsRemoved = dlg.m_bLotsRemoved != 0;
  }
  return TRUE;
}

// Registering and unregistering both walk this array, so they cover the same ids. A new command
// needs an entry here and a case in QVRunRefactorCommand.
const UINT kRefactorCommands[] = {QVCMD_CHANGE_ITEM_CODE, QVCMD_CHANGE_RESOURCE_CODE, QVCMD_CHANGE_LOT_CODE,
                                  QVCMD_DELETE_ORDER, QVCMD_DELETE_RESOURCE};

}  // namespace

void QVSetRefactorEnv(const QVRefactorEnv* pEnv) { g_pRefactorEnv = pEnv; }

// TRUE means that the command was recognised, not that it changed something: a cancelled dialog
// also returns TRUE. A view that is not a grid form, or a NULL one, gives FALSE.
BOOL QVRunRefactorCommand(CView* pView, UINT nId) {
  CQGridForm* pForm = dynamic_cast<CQGridForm*>(pView);
  if (pForm == NULL) return FALSE;
  switch (nId) {
    case QVCMD_CHANGE_ITEM_CODE: ChangeItemOrResourceCode(pForm, TRUE); break;
    case QVCMD_CHANGE_RESOURCE_CODE: ChangeItemOrResourceCode(pForm, FALSE); break;
    case QVCMD_CHANGE_LOT_CODE: ChangeLotCode(pForm); break;
    case QVCMD_DELETE_ORDER: DeleteOrderWithRelated(pForm); break;
    case QVCMD_DELETE_RESOURCE: DeleteResourceWithRelated(pForm); break;
    default: return FALSE;
  }
  return TRUE;
}

void QVRegisterRefactorCommands() {
  for (UINT nId : kRefactorCommands) QVRegisterFormCommand(nId, &QVRunRefactorCommand);
  QVRegisterDialog(QVDLG_REMOVE_MASTERS, &OpenRemoveMasters);
}

// Registering NULL withdraws a handler.
void QVUnregisterRefactorCommands() {
  for (UINT nId : kRefactorCommands) QVRegisterFormCommand(nId, NULL);
  QVRegisterDialog(QVDLG_REMOVE_MASTERS, NULL);
}
