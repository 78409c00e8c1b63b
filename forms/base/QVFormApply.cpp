// QVFormApply.cpp - the shared steps of Apply.
#include "QVFormApply.h"

#include "CFormView0.h"
#include "CQHint.h"
#include "CQRegistry.h"
#include "CVELKDoc.h"
#include "GXGridCore.h"
#include "GXLongOperation.h"
#include "GXRange.h"
#include "QVFormsRes.h"

// The program's document is tried first, then any document that names its own sets. A NULL
// document fails both casts and gives the empty store. The pointers are borrowed from the document
// and must not be kept beyond it.
QVFormStore QVFormStoreOf(CDocument* pDoc) {
  QVFormStore store;
  if (CVELKDoc* p = dynamic_cast<CVELKDoc*>(pDoc)) {
    store.pMaster = &p->m_master;
    store.pPlan = &p->m_plan;
    store.pMasterKeys = &p->m_masterKeys;
    store.pPlanKeys = &p->m_planKeys;
  } else if (QVFormStoreSource* pSource = dynamic_cast<QVFormStoreSource*>(pDoc)) {
    store = pSource->FormStore();
  }
  return store;
}

// A missing key or value leaves the default 1, hence TRUE; a stored value other than 1, such as 2,
// gives FALSE.
BOOL QVReadTrimLeft() {
  CQRegistry reg;
  int nTrimLeft = 1;
  if (reg.Open(HKEY_CURRENT_USER, "Software\\BRENMOOR\\Quorvane\\7.1\\ODBC", TRUE))
    reg.ReadDword("TrimLeft", nTrimLeft, TRUE, 1);
  return nTrimLeft == 1;
}

namespace {

BOOL QVCheckProgressStep(DWORD nRow, DWORD nRows, void* pContext) {
  CGXLongOperation& op = *static_cast<CGXLongOperation*>(pContext);
  // Messages are handled only when a display is due, so a cancel is noticed then and not at each
  // row.
  if (!op.IsDisplayDue() || !op.NeedMessages()) return TRUE;
  // The product is taken in 64 bits: row 50,000,000 times 100 is 5,000,000,000, too large for a
  // DWORD. Row 50 of 200 shows 25, and an empty table shows 100.
  CGXLongOperation::SetPercentDone(nRows > 0 ? static_cast<int>(static_cast<unsigned long long>(nRow) * 100 / nRows) : 100);
  BOOL bCanceled = FALSE;
  op.DoMessages(bCanceled);
  return !bCanceled;
}

}  // namespace

// The operation object lives on this stack frame and reaches the progress step as its context
// pointer. The tick settings and the done text are static, so they hold for the class and not just
// for this run.
QVCheckResult QVRunDataCheck(const CQFormModel& model) {
  CGXLongOperation op;
  op.SetStatusText(CFormView0::LoadText(IDS_QV_FORM_CHECKING, "データチェック中..."));
  CGXLongOperation::SetTicksFirstTime(500);
  CGXLongOperation::SetTicksContinued(500);
  CGXLongOperation::SetDoneText(CFormView0::LoadText(IDS_QV_FORM_DONE, "完了！"));
  return model.CheckRows(QVCheckProgressStep, &op);
}

CString QVCheckMessage(const QVCheckResult& res) {
  CString s;
  if (res.kind == QVCheckResult::REQUIRED) {
    s = CFormView0::LoadText(IDS_QV_FORM_REQUIRED, "必須項目です！");
  } else if (res.kind == QVCheckResult::DUPLICATE) {
    s.Format(CFormView0::LoadText(IDS_QV_FORM_DUPLICATE, "キーが重複しています！（%d ﾚｺｰﾄﾞ）"),
             static_cast<int>(res.nFirstRow));
  }
  return s;
}

void QVShowSaveWarning(CWnd* pForm, LPCSTR pszMessage) {
  const CString strCaption = CFormView0::LoadText(IDS_QV_FORM_SAVE_CAPTION, "保存");
  if (pForm != NULL && pForm->m_hWnd != NULL) pForm->MessageBox(pszMessage, strCaption, MB_OK | MB_ICONEXCLAMATION);
  else AfxPromptMessageBox(AfxGetPromptOwner(), pszMessage, strCaption, MB_OK | MB_ICONEXCLAMATION);
}

// With row 0 the grid is left untouched. An empty message shows no box, which is how a cancelled
// check, whose QVCheckMessage is "", ends quietly.
void QVShowCheckFailure(CWnd* pForm, CGXGridCore* pGrid, DWORD nRow, DWORD nCol, LPCSTR pszMessage) {
  if (pGrid != NULL && nRow > 0) {
    pGrid->SetSelection(NULL);
    pGrid->SetCurrentCell(nRow, nCol, GX_SCROLLINVIEW | GX_UPDATENOW);
    pGrid->SelectRange(CGXRange().SetRows(nRow), TRUE, TRUE);
  }
  if (pszMessage != NULL && *pszMessage != '\0') QVShowSaveWarning(pForm, pszMessage);
}

BOOL QVFormGrowTable(const QVFormStore& store, int nMasterSet, LPCSTR pszKey, int nWanted, CString& strError) {
  // Any number other than 1 means the plan set.
  CQVelkSet* pSet = nMasterSet == 1 ? static_cast<CQVelkSet*>(store.pMaster) : static_cast<CQVelkSet*>(store.pPlan);
  if (pSet == NULL || pszKey == NULL || *pszKey == '\0') {
    strError.Format("%s: no data set holds the table", pszKey != NULL ? pszKey : "");
    return FALSE;
  }
  // Looked up before the growth, while the capacity is read after it: a growth that reports
  // success but leaves fewer than nWanted records of room still fails here, before the form
  // empties the table.
  CQShmTableBase* pTable = pSet->FindTable(pszKey);
  if (pSet->GrowTable(pszKey, nWanted, strError) != 0) return FALSE;
  if (pTable != NULL && pTable->GetCapacity() < nWanted) {
    strError.Format("%s: the table holds %d records, %d needed", pszKey, pTable->GetCapacity(), nWanted);
    return FALSE;
  }
  return TRUE;
}

// A negative index stands for a table without a key index, and a missing index object is skipped
// as well.
void QVFormRebuildIndex(const QVFormStore& store, int nMasterSet, int nTableIndex) {
  if (nTableIndex < 0) return;
  if (nMasterSet == 1) {
    if (store.pMasterKeys != NULL) store.pMasterKeys->Rebuild(nTableIndex);
  } else if (store.pPlanKeys != NULL) {
    store.pPlanKeys->Rebuild(nTableIndex);
  }
}

void QVFormSetDataChanged(const QVFormStore& store) {
  if (store.pMaster == NULL) return;
  // The bit is OR-ed in, so the other control flags keep their values.
  if (_velkcontrol* pControl = store.pMaster->GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
}

// The hint lives on the stack, which works because UpdateAllViews calls the views before it
// returns; a receiver must not keep the pointer. The sender itself is not called, so it does not
// react to its own edit.
void QVFormSendEdited(CView* pSender, int nViewId) {
  CDocument* pDoc = pSender != NULL ? pSender->GetDocument() : NULL;
  if (pDoc == NULL) return;
  CQHint hint;
  hint.kind = HINT_DATA_EDITED;
  hint.viewId = nViewId;
  pDoc->UpdateAllViews(pSender, QV_HINT_NUMBER, &hint);
}
