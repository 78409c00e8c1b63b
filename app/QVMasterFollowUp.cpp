// QVMasterFollowUp.cpp - the follow-up of a master change (see QVMasterFollowUp.h).
#include "QVMasterFollowUp.h"

#include "CQCBase.h"
#include "CQHint.h"
#include "CQVelkm.h"
#include "QVAppRes.h"
#include "QVShell.h"
#include "QVShellHooks.h"

namespace {
CString QVFollowUpText(UINT nId, LPCSTR pszDefault) {
  const CString s = QVLoadText(nId);
  return s.IsEmpty() ? CString(pszDefault) : s;
}
}  // namespace

// TRUE only for Yes; without an owner window the framework's prompt owner is used.
BOOL QVAskReplan(HWND hOwner) {
  return AfxPromptMessageBox(hOwner != NULL ? hOwner : AfxGetPromptOwner(),
                             QVFollowUpText(IDS_QV_REPLAN_ASK, "再計画が必要です。計画を実行します。よろしいですか？"),
                             QVFollowUpText(IDS_QV_PRODUCT, "Quorvane"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL QVFollowUpMasterChange(CDocument* pDoc, CQVelkm* pMaster, QVShell* pShell, BOOL bReplan, QVFollowUpMode mode) {
  if (pMaster != NULL)
    if (_velkcontrol* pControl = pMaster->GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
  BOOL bReloaded = FALSE;
  // In the other mode no reload is sent yet, because a planning run would reload the views itself.
  if (mode == QVFOLLOW_RELOAD_THEN_ASK) {
    QVSendHint(pDoc, HINT_RELOAD);
    bReloaded = TRUE;
  }
  BOOL bPlanned = FALSE;
  // bReplan is tested first, so the question appears only when it is set. Without a shell bPlanned
  // stays FALSE.
  if (bReplan && QVAskReplan(NULL)) {
    // The run reloads every view when it ran.
    if (pShell != NULL) bPlanned = pShell->RunPlanning(QVPLAN_PRIORITY, QVPLAN_VIEW);
    else QVNotAvailable("優先順位計画");
  }
  // Covers ask-then-reload when the answer was No or the run failed; after reload-then-ask the
  // hint has already gone out.
  if (!bPlanned && !bReloaded) QVSendHint(pDoc, HINT_RELOAD);
  return bPlanned;
}
