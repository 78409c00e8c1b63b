// CVELKDocSave.cpp - the database save of the document (the save command, the save on close
// and the external request 8): the extension's veto, the question which tables to save, the
// busy flag and the failure messages. The weekday names the load put into the base calendar
// go back to the database's codes for the transfer and return afterwards, so the database
// always holds the codes. A save never overwrites tables another program saved after the
// load without the user's consent.
#include "CVELKDoc.h"

#include "CCallVelkEx3.h"
#include "CQDBAccess.h"
#include "CQHint.h"
#include "CQLockDeadline.h"
#include "CQTableSizeCheck.h"
#include "CSaveSelTableDlg.h"
#include "CVELKApp.h"
#include "QVAppRes.h"
#include "QVDbTransfer.h"
#include "QVShellHooks.h"
#include "QVShell.h"
#include "QVTableCatalog.h"
#include "QVVelkHeader.h"

namespace {

// Puts the interface's weekday names back while the object lives.
class CVELKDocSaveWeekdays {
public:
  explicit CVELKDocSaveWeekdays(CVELKApp* pApp) : m_pApp(pApp) { m_pApp->ApplyWeekdayNames(FALSE); }
  ~CVELKDocSaveWeekdays() { m_pApp->ApplyWeekdayNames(TRUE); }

private:
  CVELKApp* m_pApp;
};

}  // namespace

BOOL CVELKDoc::AskSaveChoice(CVELKApp* pApp, BOOL& bChosen) {
  bChosen = FALSE;
  CString strText = pApp->LoadMessage(IDS_QV_SAVE_QUESTION);
  const int nAnswer = AfxPromptMessageBox(AfxGetPromptOwner(), strText, pApp->m_pszAppName,
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
  if (nAnswer == IDCANCEL) return FALSE;
  if (nAnswer == IDYES) return TRUE;
  CSaveSelTableDlg dlg(&m_master, &m_plan, pApp->m_pMainWnd);
  if (dlg.DoModal() != IDOK) return FALSE;
  bChosen = TRUE;
  return TRUE;
}

// The tables in memory were read before another program saved its own: writing them would
// undo that save. A user is asked (bConsented: he said to overwrite); an unattended save (a
// request, a close from outside) is refused and says why.
BOOL CVELKDoc::MayOverwrite(CVELKApp* pApp, BOOL& bConsented) {
  bConsented = FALSE;
  CDatabase db;
  CQTableSizeCheck check;
  const int nUpdated = check.IsUpdatedByOthers(db, m_master, m_plan);
  if (nUpdated == -1 && check.m_strError.Find("locked by another program") >= 0) {
    // The write would wait for the same lock all over again: the save gives up at once, and
    // says which table is held.
    pApp->log.Write(check.m_strError);
    pApp->ReportDbFailure(IDS_QV_SAVE_REQ_FAILED, IDS_QV_SAVE_FAILED, 0, check.m_strError);
    if (pApp->ExternalRequestCode()) pApp->requestMessage += " " + check.m_strError;
    return FALSE;
  }
  if (nUpdated != 1) return TRUE;
  const CString strText = QV_SAVED_BY_OTHERS_TEXT;
  pApp->log.Write(strText);
  if (!pApp->ExternalRequestCode() && !pApp->batchClose) {
    const int nAnswer = AfxPromptMessageBox(AfxGetPromptOwner(), strText + "\n上書きして保存しますか？",
                                            pApp->m_pszAppName, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    bConsented = nAnswer == IDYES;
    return bConsented;
  }
  pApp->ReportDbFailure(IDS_QV_SAVE_REQ_FAILED, IDS_QV_SAVE_FAILED, 0, strText);
  // The requester is told why: a retry after its own load, not a repair, is what helps.
  if (pApp->ExternalRequestCode()) pApp->requestMessage += strText;
  return FALSE;
}

void CVELKDoc::SaveToDatabase(CDatabase& /*connection*/) {
  CVELKApp* pApp = QVGetApp();
  if (!pApp) return;
  CCallVelkEx3 ext;
  const INT_PTR pMaster = reinterpret_cast<INT_PTR>(m_master.GetHeader());
  const INT_PTR pPlan = reinterpret_cast<INT_PTR>(m_plan.GetHeader());
  const int nRequest = pApp->ExternalRequestCode();
  if (ext.VelkEx3Func(14, pMaster, pPlan) != 0) {
    // The extension keeps the database as it is: silent for the user, but a request must
    // not hear that its save was done.
    pApp->requestResult = nRequest ? 1 : 0;
    pApp->requestMessage = nRequest ? pApp->LoadMessage(IDS_QV_SAVE_REQ_FAILED) : CString();
    return;
  }
  pApp->requestResult = 0;
  pApp->requestMessage.Empty();
  BOOL bChosen = FALSE;
  if (!pApp->closing && !nRequest && !AskSaveChoice(pApp, bChosen)) return;
  // Only the choice just made in 190 limits the tables; any other save writes every modified
  // table, whatever a cancelled or earlier choice left in the registry.
  if (!bChosen) CSaveSelTableDlg::WriteSaveTables(-1);
  if (QVBusyScope::IsBusy()) {
    pApp->ReportDbFailure(IDS_QV_SAVE_REQ_BUSY, IDS_QV_SAVE_BUSY, 0, CString());
    return;
  }
  QVBusyScope busy;
  pApp->RecordSystemInfo();
  pApp->SetRunStatus(1, IDS_QV_SAVE_RUNNING);
  // The logon check, the check for another program's save and the write share one lock wait.
  CQLockDeadline deadline;
  CDatabase db;
  CQDBAccess access(pApp->dataSource, pApp->userName, pApp->password, pApp->owner, pApp->dataLanguage);
  CString strError;
  if (access.InitCheck(db, pApp->dataSource, pApp->userName, pApp->password, strError, pApp->owner) != 1) {
    pApp->ReportDbFailure(IDS_QV_SAVE_REQ_CONNECT, IDS_QV_SAVE_CONNECT, 0, strError);
    pApp->SetRunStatus(0, 0);
    return;
  }
  BOOL bConsented = FALSE;
  if (!MayOverwrite(pApp, bConsented)) {
    pApp->SetRunStatus(0, 0);
    return;
  }
  // Another program may save between the check above and the write: the save repeats the
  // check inside its own transaction, unless the user has just said to overwrite. The time
  // the user took to answer was no wait for a lock.
  access.m_bGuardStamps = !bConsented;
  if (bConsented) deadline.Restart();
  int nOk = 0;
  {
    CVELKDocSaveWeekdays codes(pApp);
    if (access.BuildTableCatalog(nullptr, m_master, m_plan, strError, access.m_nMode)) {
      CQOdbcSettings settings;
      settings.Read();
      nOk = settings.nWriteArrayMode
                ? access.WriteDBFromMemArray(db, settings.nTruncateExec, settings.nWriteArraySize, strError, 0)
                : access.WriteDBFromMem(db, strError, 0);
    }
  }
  pApp->SetRunStatus(0, 0);
  if (nOk) {
    ext.VelkEx3Func(13, pMaster, pPlan);
  } else {
    pApp->ReportDbFailure(IDS_QV_SAVE_REQ_FAILED, IDS_QV_SAVE_FAILED, 0, strError);
  }
}

void CVELKDoc::SaveProgramSettings() {
  CVELKApp* pApp = QVGetApp();
  const int* pModified = m_master.m_scheduleparam.m_pModified;
  const QVTableDef* pDef = QVFindTable("SCHEDULEPARAM");
  if (!pApp || !pModified || *pModified != QV_MODIFIED_PROGRAM || !pDef || QVBusyScope::IsBusy()) return;
  CCallVelkEx3 ext;
  const INT_PTR pMaster = reinterpret_cast<INT_PTR>(m_master.GetHeader());
  const INT_PTR pPlan = reinterpret_cast<INT_PTR>(m_plan.GetHeader());
  if (ext.VelkEx3Func(14, pMaster, pPlan) != 0) return;
  QVBusyScope busy;
  CQLockDeadline deadline;  // one lock wait for the whole save
  CDatabase db;
  CQDBAccess access(pApp->dataSource, pApp->userName, pApp->password, pApp->owner, pApp->dataLanguage);
  CString strError;
  CQTableSizeCheck check;
  int nOk = 0;
  const BOOL bConnected =
      access.InitCheck(db, pApp->dataSource, pApp->userName, pApp->password, strError, pApp->owner) == 1;
  if (bConnected && check.IsUpdatedByOthers(db, m_master, m_plan) == 1) {
    strError = QV_SAVED_BY_OTHERS_TEXT;
  } else if (bConnected) {
    CVELKDocSaveWeekdays codes(pApp);
    if (access.BuildTableCatalog(nullptr, m_master, m_plan, strError, access.m_nMode)) {
      access.m_bGuardStamps = TRUE;
      access.SetSaveChoice(static_cast<int>(pDef->GetSaveMask()));
      nOk = access.WriteDBFromMem(db, strError, 0);
    }
  }
  if (nOk) {
    ext.VelkEx3Func(13, pMaster, pPlan);
  } else {
    CString strLine = pApp->LoadMessage(IDS_QV_SAVE_FAILED);
    strLine.TrimRight();
    pApp->log.Write(strLine + " " + strError);
  }
}

BEGIN_MESSAGE_MAP(CVELKDoc, CQCDocument)
ON_COMMAND(ID_FILE_SAVE, OnFileSaveDb)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSaveDb)
END_MESSAGE_MAP()

void CVELKDoc::OnFileSaveDb() {
  if (CVELKApp* pApp = QVGetApp()) pApp->OnFileSaveDb();
}

void CVELKDoc::OnUpdateFileSaveDb(CCmdUI* pCmdUI) {
  CVELKApp* pApp = QVGetApp();
  pCmdUI->Enable(pApp != NULL && pApp->online == 1);
}

void CVELKApp::OnFileSaveDb() {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return;
  if (!ExternalRequestCode()) QVSendHint(pDoc, HINT_APPLY_EDITS);
  pDoc->SaveToDatabase(mainDb);
  QVShowNotAvailable();
}
