// CVELKAppLoad.cpp - the database read of the application (start-up, the open command and
// the external requests 6 and 7), with the busy flag, the failure messages and the fix-ups
// that follow every successful read.
#include "CVELKApp.h"

#include "CCallVelkEx3.h"
#include "CMainFrame.h"
#include "CQDBAccess.h"
#include "CQDlgOpenSel.h"
#include "CQHint.h"
#include "CQLockDeadline.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVHooks.h"
#include "QVShellHooks.h"
#include "Velk7.h"
#include "QVShell.h"

// Reads the database into the master and plan sets and brings the program into step with the new
// data. LoadFromDatabase settles the kind of read, takes the busy flag, checks the logon and runs
// the transfer; FinishLoad follows only on success. Failures go through ReportDbFailure, which
// answers an external request through requestResult and requestMessage and anyone else with a
// message box.
void QVSendHint(CDocument* pDoc, int nKind) {
  if (!pDoc) return;
  CQHint hint;
  hint.kind = nKind;
  pDoc->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
}

// Gives 0 outside an external run and -1 for an external run without a request code, so a plain
// non-zero test means that no box or dialog should appear.
int CVELKApp::ExternalRequestCode() const {
  CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
  if (!pFrame || !pFrame->externalRun) return 0;
  return pFrame->externalRequest ? pFrame->externalRequest : -1;
}

void CVELKApp::SetRunStatus(int nRunning, int nCommandId) {
  _velkstatus* pStatus = masterSet ? masterSet->GetStatusBlock() : nullptr;
  if (!pStatus) return;
  pStatus->nRunFlag = nRunning ? '1' : '0';
  pStatus->nCommandId = nCommandId;
}

// A request gets only its own text; strError is added just for the box. A caption of 0 means the
// application name.
void CVELKApp::ReportDbFailure(UINT nRequestText, UINT nBoxText, UINT nCaption, const CString& strError) {
  if (ExternalRequestCode()) {
    requestResult = 1;
    requestMessage = LoadMessage(nRequestText);
    return;
  }
  CString strText = LoadMessage(nBoxText) + strError;
  CString strCaption;
  if (nCaption) strCaption.LoadString(nCaption);
  AfxPromptMessageBox(AfxGetPromptOwner(), strText, nCaption ? (LPCSTR)strCaption : (LPCSTR)m_pszAppName,
                      MB_OK | MB_ICONEXCLAMATION);
}

// Cancel leaves bFullRead untouched and makes the caller give up the load.
BOOL CVELKApp::AskLoadChoice(int& bFullRead) {
  CQDlgOpenSel dlg(m_pMainWnd);
  if (dlg.DoModal() != IDOK) return FALSE;
  bFullRead = dlg.readAll;
  return TRUE;
}

// The transfer opens connections of its own with the logon values (the array transfers on
// a connection each); the caller's connection stays as it is.
void CVELKApp::LoadFromDatabase(CDatabase& /*connection*/, int bInteractive) {
  CDatabase db;
  requestResult = 0;
  requestMessage.Empty();
  CCallVelkEx3 ext;
  const int nRequest = ExternalRequestCode();
  int bFullRead = 0;
  if (bInteractive && !nRequest && !AskLoadChoice(bFullRead)) return;
  // Tested after the dialog, whose message loop lets other work start meanwhile, and before this
  // load takes the flag itself.
  if (QVBusyScope::IsBusy()) {
    ReportDbFailure(IDS_QV_LOAD_REQ_BUSY, IDS_QV_LOAD_BUSY, IDS_QV_LOAD_CAPTION, CString());
    return;
  }
  // Held through the read and its finishing steps, released on every way out.
  QVBusyScope busy;
  SetRunStatus(1, IDS_QV_LOAD_RUNNING);
  // The logon check, the read and the write probe after it share one lock wait.
  CQLockDeadline deadline;
  CQDBAccess access(dataSource, userName, password, owner, dataLanguage);
  CString strError;
  if (access.InitCheck(db, dataSource, userName, password, strError, owner) != 1) {
    ReportDbFailure(IDS_QV_LOAD_REQ_CONNECT, IDS_QV_LOAD_CONNECT, 0, strError);
    SetRunStatus(0, 0);
    return;
  }
  // Applies once, to the first load after a command-line logon: mapFileReset 2 makes it a full
  // read, any other value a partial one.
  if (commandLineLogon == 1 && firstLoadDone == 0) {
    firstLoadDone = 1;
    bFullRead = mapFileReset == 2;
  }
  // Set last, so that requests 6 and 7 override both the dialog's choice and mapFileReset.
  if (nRequest == 6) bFullRead = 0;
  if (nRequest == 7) bFullRead = 1;
  ext.VelkEx3Func(11);
  int nOk = 0;
  if (masterSet && planSet && access.BuildTableCatalog(nullptr, *masterSet, *planSet, strError, access.m_nMode)) {
    CQOdbcSettings settings;
    settings.Read();
    nOk = settings.nReadArrayMode
              ? access.WriteMemFromDBArray(db, settings.nReadArraySize, strError, 1, bFullRead)
              : access.WriteMemFromDB(db, strError, 1, bFullRead);
  }
  // Cleared before the result is examined, so the status does not show a running load while a
  // failure box waits.
  SetRunStatus(0, 0);
  if (!nOk) {
    ReportDbFailure(IDS_QV_LOAD_REQ_FAILED, IDS_QV_LOAD_FAILED, 0, strError);
    return;
  }
  FinishLoad(db, access, bInteractive, ext);
}

// Uses masterSet and planSet without a test, because the read can succeed only when both are set.
void CVELKApp::FinishLoad(CDatabase& db, CQDBAccess& access, int bInteractive, CCallVelkEx3& ext) {
  MigrateAssignCodes();
  if (masterSet->m_scheduleparam.GetCount() == 0) {
    CString strLine;
    strLine.Format(LoadMessage(IDS_QV_NEW_USER), (LPCSTR)userName);
    log.Write(strLine);
  }
  AddMissingParams();
  CString strProbe;
  _velksession* pSession = masterSet->GetHeader() ? &masterSet->GetHeader()->session : nullptr;
  // Any answer other than 1 is stored as no write access; the load itself goes on.
  const int nWritable = access.CheckAccessMode(db, strProbe) == 1 ? 1 : 0;
  if (pSession) pSession->nWriteAccess = nWritable;
  if (planKeys) planKeys->Rebuild(-1);
  if (masterKeys) masterKeys->Rebuild(-1);
  ConvertWeekdayCodes();
  NormaliseParams();
  SetProgressText(LoadMessage(IDS_QV_LOAD_EXPANDING), 0, 0);
  VelkSetupResume(masterSet->GetHeader(), planSet->GetHeader());
  // Sent after the key rebuilds and parameter fix-ups, so the views reload from finished data.
  if (bInteractive) {
    QVSendHint(QVGetAppDoc(), HINT_RELOAD);
    QVHookReloadParamView();
    if (!noProcessParameters) QVHookReloadProcessParamView();
  }
  ext.VelkEx3Func(12, reinterpret_cast<INT_PTR>(masterSet->GetHeader()), reinterpret_cast<INT_PTR>(planSet->GetHeader()));
  // Flips on each successful load while the toggle is 1, so a second load restores the earlier
  // mode.
  if (listEditToggle == 1) listEditMode = !listEditMode;
}

void CVELKApp::OnFileOpenDb() {
  LoadFromDatabase(mainDb, 1);
  QVShowNotAvailable();
}
