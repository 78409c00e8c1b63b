// CMainFrameClose.cpp - the close of the main window: the user's confirmation (or none for
// a close an outside program asked for), the views, the save of unsaved data, the timers,
// the data-link handshake, the service tables, and the framework's close.
#include "CMainFrame.h"

#include "CQDBAccess.h"
#include "CQResResultUpdateDlg.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "QVDbTransfer.h"
#include "QVShellHooks.h"

namespace {

int CMainFrameCloseAsk(UINT nText, UINT nCaption, UINT nType) {
  return AfxPromptMessageBox(AfxGetPromptOwner(), QVLoadText(nText), QVLoadText(nCaption), nType | MB_ICONQUESTION);
}

// "いいえ" to the save question throws the planner's unsaved changes away. The tables live on
// in the map files, and the next start reads only tables the database holds newer: every
// table the planner changed is therefore marked as not loaded, so that the next start reads it
// from the database again and no save writes the discarded rows in the meantime.
void CMainFrameCloseDiscard(CVELKApp* pApp) {
  if (!pApp->masterSet || !pApp->planSet) return;
  CQDBAccess access(pApp->dataSource, pApp->userName, pApp->password, pApp->owner, pApp->dataLanguage);
  CString strError;
  if (!access.BuildTableCatalog(nullptr, *pApp->masterSet, *pApp->planSet, strError, access.m_nMode)) {
    pApp->log.Write(strError);
    return;
  }
  for (int i = 0; i < access.GetTableCount(); ++i) {
    const CQDBTableDesc* t = access.GetTable(i);
    if (t == NULL || t->pTable == NULL || t->pTable->m_pModified == NULL || *t->pTable->m_pModified != 1) continue;
    QVMarkLoadIncomplete(access, t->name[access.m_nMode]);
  }
}

}  // namespace

BOOL CMainFrame::ConfirmClose() {
  CVELKApp* pApp = QVGetApp();
  CVELKDoc* pDoc = QVGetAppDoc();
  if (pApp->batchClose) {
    // Nobody is there to answer: the save runs unattended and its outcome is reported.
    pApp->closing = 1;
    CloseAllViews();
    pApp->requestResult = 0;
    pApp->requestMessage.Empty();
    if (pApp->batchCloseSave && pDoc) {
      externalRun = 1;
      externalRequest = 0;
      pDoc->SaveToDatabase(pApp->mainDb);
      externalRun = 0;
    }
    return TRUE;
  }
  if (CMainFrameCloseAsk(IDS_QV_CLOSE_ASK, IDS_QV_CLOSE_CAPTION, MB_YESNO) != IDYES) return FALSE;
  pApp->closing = 1;
  CloseAllViews();
  BOOL bSaved = FALSE;
  if (CheckMemUpdate()) {
    const int nAnswer = CMainFrameCloseAsk(IDS_QV_CLOSE_SAVE_ASK, IDS_QV_CLOSE_SAVE_CAPTION, MB_YESNOCANCEL);
    if (nAnswer == IDCANCEL) {
      pApp->closing = 0;
      return FALSE;
    }
    if (nAnswer == IDYES && pDoc) {
      pDoc->SaveToDatabase(pApp->mainDb);
      bSaved = TRUE;
    } else if (nAnswer == IDNO) {
      CMainFrameCloseDiscard(pApp);
    }
  }
  // The views' settings the program stored (a time scale, a scroll position) come back at the
  // next start even when the planner saves nothing else.
  if (!bSaved && pDoc) pDoc->SaveProgramSettings();
  pApp->requestResult = 0;
  pApp->requestMessage.Empty();
  return TRUE;
}

void CMainFrame::StopDataLink() {
  CVELKApp* pApp = QVGetApp();
  if (!pApp->dataLinkThread) return;
  {
    CQWaitWindow wait(QVLoadText(IDS_QV_PRODUCT), QVLoadText(IDS_QV_CLOSE_LINK_WAIT));
    QVStopDataLink();
    wait.Close();
  }
  pApp->dataLinkThread = NULL;  // the thread object deletes itself
  const CQLogonValues logon = pApp->GetLogonValues();
  // A batch save that failed says so; otherwise the program reports its end.
  const BOOL bFailed = pApp->batchClose && pApp->requestResult != 0;
  QVAnswerStopRequest(pApp->mainDb, logon, bFailed ? 1 : 0,
                      bFailed ? pApp->requestMessage : QVLoadText(IDS_QV_STOPPED));
  pApp->ResetRunState();
}

void CMainFrame::OnClose() {
  CVELKApp* pApp = QVGetApp();
  if (pApp) pApp->SetTracePoint("CMainFrame::OnClose()");
  if (previewMode && m_lpfnCloseProc) {
    (*m_lpfnCloseProc)(this);
    return;
  }
  if (!pApp) {
    SECMDIFrameWnd::OnClose();
    return;
  }
  try {
    pApp->SaveLayout(this);
    SaveBarState("QvBar7");
    if (m_pToolBarManager) m_pToolBarManager->SaveState("QvBar7");
  } catch (...) {
  }
  if (!ConfirmClose()) return;
  if (autoReadTimer) KillTimer(IDT_SETTINGPOLL);
  if (autoUpdateTimer) KillTimer(IDT_AUTOUPDATE);
  autoReadTimer = autoUpdateTimer = 0;
  KillTimer(IDT_REQUESTPOLL);
  StopDataLink();
  SECMDIFrameWnd::OnClose();
}
