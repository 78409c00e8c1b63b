// CVELKApp.cpp - the application object and the start-up.
#include "CVELKApp.h"
#include "QVFolderFile.h"

#include <locale.h>
#include <stdio.h>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "COwnerSelect.h"
#include "CQDBAccess.h"
#include "CQLockDeadline.h"
#include "CQDlgLogon.h"
#include "CQResResultUpdateDlg.h"
#include "CQStoreSettings.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "QVGridStart.h"
#include "QVShellHooks.h"
#include "SECDrawStyle.h"
#include "QVShell.h"


namespace {

// Takes the process from its command line to a maximised main window, and gives back what it holds
// at the end. InitInstance runs StartUp, whose steps pass their results on through the members:
// options, logon values, database logon, data folder, document, progress program, first load, main
// frame. LogonToDatabase calls ConfigureStore, which fills the shared store settings that
// GetDataFolder builds its path from, so the folder steps must follow it. A refused start is
// logged by LogRefusedStart with the reason found in startMessage. ExitInstance then runs for
// refused and normal starts alike.
const char kAppPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quorvane7.exe";

// A free function, because the store settings take a plain function pointer; the application
// object is looked up on each call, and without one the line is dropped.
void WriteStoreLog(LPCSTR pszText) {
  CVELKApp* pApp = QVGetApp();
  if (pApp) pApp->log.Write(pszText);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVELKApp, CQCWinApp)
ON_COMMAND(ID_FILE_OPEN, OnFileOpenDb)
ON_COMMAND(ID_FILE_SAVE, OnFileSaveDb)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateOnline)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateOnline)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CVELKApp* QVGetApp() { return dynamic_cast<CVELKApp*>(AfxGetApp()); }

CVELKApp::CVELKApp()
    : CQCWinApp("Quorvane"),
      dataLanguage(0),
      uiLanguage(QV_UI_ENGLISH),
      languageLibrary(NULL),
      online(0),
      commandLineLogon(0),
      checkStartState(0),
      restoreLayout(1),
      listEditToggle(0),
      listEditMode(0),
      mapFileReset(0),
      progressOption(0),
      logonExtraField(0),
      firstLoadDone(0),
      requestPollSeconds(0),
      batchClose(0),
      batchCloseSave(0),
      requestResult(0),
      closing(0),
      documentOpen(0),
      extCommand(0),
      extContext(0),
      docTemplate(NULL),
      planSet(NULL),
      masterSet(NULL),
      planKeys(NULL),
      masterKeys(NULL),
      openTime(NULL),
      pagePercentage(NULL),
      pageColour(NULL),
      debugLog(new CQPlanLog(1)),
      progressProcess(NULL),
      manualViewer(NULL),
      dataLinkThread(NULL),
      uiLanguageGiven(0),
      instanceMutex(NULL),
      runStateWritten(0),
      noProcessParameters(0),
      askBeforeUpdate(1),
      updateAccepted(0) {
  for (CString*& p : pageTexts) p = NULL;
  for (double*& p : pageMargins) p = NULL;
  // The empty name selects the user's default locale; ChooseUiLanguage replaces it when the
  // command line names a language.
  if (!setlocale(LC_ALL, "")) AfxMessageBox("Error setlocale");
  char szCountry[128] = {};
  // The system's country only gives a first guess at the interface language, which an option on
  // the command line overrides.
  GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGCOUNTRY, szCountry, sizeof(szCountry));
  uiLanguage = QVUiLanguageFromCountry(szCountry);
}

CVELKApp::~CVELKApp() {
  // ExitInstance has normally freed this log and set the pointer to NULL, which makes the delete
  // do nothing; it matters for an object that goes without ExitInstance.
  delete debugLog;
  if (instanceMutex) CloseHandle(instanceMutex);
  if (progressProcess) CloseHandle(progressProcess);
  if (manualViewer) CloseHandle(manualViewer);
  // The hook is taken out only while it is still this one, so a function installed by other code
  // since then stays in place.
  if (QVStoreSettings().pfnWriteLog == &WriteStoreLog) QVStoreSettings().pfnWriteLog = nullptr;
}

void SetProgressText(LPCSTR pszText, int nValue1, int nValue2) {
  CVELKApp* pApp = QVGetApp();
  if (pApp && pApp->masterSet) pApp->masterSet->SetProgressText(pszText, nValue1, nValue2);
}

// The text is returned by value, so an earlier result stays intact when the next call overwrites
// m_strMess[0].
CString CVELKApp::LoadMessage(UINT nID) {
  m_strMess[0].LoadString(nID);
  return m_strMess[0];
}

void CVELKApp::SetTracePoint(LPCSTR pszName) {
  _velkstatus* pStatus = masterSet ? masterSet->GetStatusBlock() : nullptr;
  if (!pStatus) return;
  // At most 63 characters, and the last byte always ends the text.
  const size_t cbMax = sizeof(pStatus->szTracePoint) - 1;
  const size_t n = pszName ? strnlen(pszName, cbMax) : 0;
  memcpy(pStatus->szTracePoint, pszName ? pszName : "", n);
  // The whole rest of the field is cleared, so nothing of a longer earlier name remains: "XY"
  // leaves 2 characters and 62 zero bytes. A null name clears all 64.
  memset(pStatus->szTracePoint + n, 0, cbMax + 1 - n);
}

void CVELKApp::WriteLogLine(LPCSTR pszText) { log.Write(pszText); }


void CVELKApp::OnUpdateOnline(CCmdUI* pCmdUI) { pCmdUI->Enable(online == 1); }

// The exit command closes the main window as its close box does, with the same questions.
void CVELKApp::OnAppExit() {
  // SendMessage returns only when WM_CLOSE has been handled, so the questions are over by then;
  // before the main window exists the command does nothing.
  if (m_pMainWnd != NULL && m_pMainWnd->GetSafeHwnd() != NULL) m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---- step 2 ---------------------------------------------------------------------------

void CVELKApp::ApplyCommandLine(LPCSTR pszCmdLine) {
  CQAppOptions o;
  QVParseCommandLine(pszCmdLine, o);
  listEditToggle = o.bListEditToggle;
  restoreLayout = o.bRestoreLayout;
  mapFileReset = o.nMapFileReset;
  extCommand = o.bExtCommand;
  extContext = o.bExtContext;
  checkStartState = o.bCheckStartState;
  logonExtraField = o.bLogonExtraField;
  progressOption = o.bProgressOption;
  commandLineLogon = o.bCommandLineLogon;
  uiLanguageGiven = o.bUiLangGiven;
  uiLanguageCode = o.strUiLangCode;
  // Without a logon on the command line these members stay untouched, and TakeLogonValues fills
  // them from the dialog.
  if (commandLineLogon) {
    dataSource = o.strDataSource;
    userName = o.strUser;
    password = o.strPassword;
    owner = o.strOwner;
    dataLanguageCode = o.strDataLangCode;
  }
  ChooseUiLanguage();
}

void CVELKApp::ChooseUiLanguage() {
  // Without the option, uiLanguage keeps the value the constructor took from the country, and the
  // locale stays as it was set there.
  if (uiLanguageGiven) {
    const CQUiLanguage lang = QVUiLanguageFromCode(uiLanguageCode);
    uiLanguage = lang.nLanguage;
    if (!setlocale(LC_ALL, lang.pszLocale)) AfxMessageBox("Error selocale.");
  }
  const LPCSTR pszLibrary = QVUiLanguageLibrary(uiLanguage);
  // An empty library name means that the program's own resources serve this language, so there is
  // nothing to load.
  if (!*pszLibrary) return;
  languageLibrary = LoadLibraryA(pszLibrary);
  // Without the library the program's own Japanese resources stay, without a message.
  if (languageLibrary) AfxSetResourceHandle(languageLibrary);
}

const char* CVELKApp::s_pszAppPathsKey = kAppPathsKey;

void CVELKApp::ReadInstallFolder() {
  // Emptied first, so a key that cannot be opened leaves no folder from an earlier read;
  // StartProgress allows for an empty one.
  installFolder.Empty();
  if (registryKey.Open(HKEY_LOCAL_MACHINE, s_pszAppPathsKey, 0)) {
    registryKey.ReadString("Path", installFolder, 0, "");
    registryKey.Close();
  }
}

// ---- steps 3 and 4 ----------------------------------------------------------------------

BOOL CVELKApp::TakeLogonValues() {
  if (commandLineLogon) {
    dataLanguage = QVDataLanguageFromCode(uiLanguage, dataLanguageCode);
  } else {
    CQDlgLogon dlg(NULL);
    dlg.m_strDataSource = dataSource;
    dlg.m_bShowDescription = logonExtraField;
    // Cancelling shows no box; the reason only goes into startMessage, from where it reaches the
    // log.
    if (dlg.DoModal() != IDOK) {
      startMessage = "logon cancelled";
      return FALSE;
    }
    dataSource = dlg.m_strDataSource;
    userName = dlg.m_strUserName;
    password = dlg.m_strPassword;
    // The dialog supplies neither owner nor mode, so both are reset here, and LogonToDatabase
    // takes them from InitStart.
    owner.Empty();
    dataLanguage = 0;
  }
  // The trimmed copy serves the test alone: a name of blanks is refused, while userName keeps the
  // spaces it was given.
  CString strTrimmed = userName;
  strTrimmed.Trim();
  if (strTrimmed.IsEmpty()) {
    startMessage = LoadMessage(IDS_QV_BAD_USER);
    AfxMessageBox(startMessage, MB_OK);
    return FALSE;
  }
  // Upper case makes "plan1" and "PLAN1" one data source for the mutex name and the data folder.
  // The password keeps its case.
  dataSource.MakeUpper();
  userName.MakeUpper();
  return TRUE;
}

// ---- step 5 --------------------------------------------------------------------------

CQLogonValues CVELKApp::GetLogonValues() const {
  CQLogonValues l;
  l.strDataSource = dataSource;
  l.strUser = userName;
  l.strPassword = password;
  l.strOwner = owner;
  l.nMode = dataLanguage;
  return l;
}

// The prefix tells the failures apart: "3:" reading the run state, "0:" a command-line logon that
// returned 0, "1:" any other logon that did not return 1.
void CVELKApp::WarnConnect(LPCSTR pszPrefix, const CString& strError) {
  startMessage = CString(pszPrefix) + LoadMessage(IDS_QV_CANNOT_CONNECT) + strError;
  AfxMessageBox(startMessage, MB_OK | MB_ICONWARNING);
}

BOOL CVELKApp::CheckStartState() {
  int nState = 0;
  CString strError;
  if (!QVGetRunStatus(mainDb, GetLogonValues(), nState, strError)) {
    WarnConnect("3:", strError);
    return FALSE;
  }
  if (nState == 0) return TRUE;
  // Stored before the question, so that Cancel leaves a reason for the log. Cancel is also the
  // default button, so pressing Enter alone does not go on.
  startMessage = LoadMessage(IDS_QV_SOURCE_IN_EDIT);
  return AfxMessageBox(LoadMessage(IDS_QV_SOURCE_IN_EDIT), MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDOK;
}

BOOL CVELKApp::LogonToDatabase() {
  QVSetOwnerChooser(&QVAppChooseOwner);
  CQWaitWindow wait(LoadMessage(IDS_QV_DBCONNECT_CAPTION), LoadMessage(IDS_QV_DBCONNECT_WAIT));
  // The search for the scheme, the run state's read and its writes share one lock wait.
  CQLockDeadline deadline;
  CQDBAccess access;
  // InitStart works on copies of owner and mode; the members take them over only when it returns
  // 1, so a failed logon leaves them as they were.
  CString strError, strOwner = owner;
  int nMode = dataLanguage;
  const int nStart =
      access.InitStart(mainDb, dataSource, userName, password, strError, strOwner, nMode, commandLineLogon);
  if (nStart == 1) {
    owner = strOwner;
    dataLanguage = nMode;
  }
  // The order counts: the folder follows from the mode just settled, and the mutex name is built
  // from data source, owner and this folder.
  languageFolder = QVLanguageFolder(dataLanguage);

  HANDLE hMutex = CreateMutexA(NULL, TRUE, QVMutexName(dataSource, owner, languageFolder));
  // CreateMutexA also returns a handle when the mutex already exists, so only GetLastError tells
  // the two cases apart, and it has to be read before any other call can change it.
  if (hMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(hMutex);  // the other program's mutex: this one may not hold it
    // The wait window goes first, so that it does not stay up beside the message box.
    wait.Close();
    startMessage = LoadMessage(IDS_QV_CONFIG_IN_USE);
    if (!commandLineLogon) AfxMessageBox(startMessage, MB_OK);
    return FALSE;
  }
  if (instanceMutex) CloseHandle(instanceMutex);
  instanceMutex = hMutex;

  // A dialog logon is checked each time, a command-line logon only when its option asks for it.
  if (!commandLineLogon || checkStartState) {
    if (!CheckStartState()) {
      wait.Close();
      return FALSE;
    }
  }
  if (commandLineLogon && nStart == 0) {
    wait.Close();
    WarnConnect("0:", strError);
    return FALSE;
  }
  // The run state marks a started program only when the logon succeeded (V2).
  if (nStart == 1) {
    // The values are collected only now, because owner and dataLanguage may have been replaced by
    // what InitStart found.
    const CQLogonValues logon = GetLogonValues();
    // Raised before the writes, so ResetRunState puts the state back even when one of them fails
    // halfway.
    runStateWritten = 1;
    QVSetRunStatus(mainDb, logon, QV_RUN_START, commandLineLogon ? 2 : 1);
    QVSetRunStatus(mainDb, logon, QV_RUN_PLAN, 0);
  }
  wait.Close();
  if (nStart != 1) {
    WarnConnect("1:", strError);
    return FALSE;
  }
  online = 1;
  // Owner, mode and language folder are final only at this point, so the store settings cannot be
  // filled any earlier in a successful logon.
  ConfigureStore();
  log.Open(FALSE);
  CString strLine;
  strLine.Format(LoadMessage(IDS_QV_LOGGED_ON), (LPCSTR)QVLoadText(IDS_QV_PRODUCT), (LPCSTR)userName, "");
  WriteLogLine(strLine);
  return TRUE;
}

void CVELKApp::ConfigureStore() {
  CQStoreSettings& s = QVStoreSettings();
  s.strRoot = installFolder;
  s.strDataSource = dataSource;
  s.strUser = userName;
  s.strPassword = password;
  s.strOwner = owner;
  s.strDataLang = languageFolder;
  s.strSubFolder = subFolder;
  s.nNamingMode = dataLanguage;
  s.pfnWriteLog = &WriteStoreLog;
  // The data sets take their table sizes from the database's table-size rows; without them a
  // fresh data folder starts every table at its smallest default.
  s.pfnReadTableSize = &QVReadTableSizeRows;
}

// The path comes from the shared store settings and not from the members, so it is right only
// after ConfigureStore has run.
CString CVELKApp::GetDataFolder() const { return QVBuildDataFolder(QVStoreSettings()); }

void CVELKApp::ResetRunState() {
  if (!runStateWritten) return;
  // Lowered before the write, so the further call in ExitInstance does nothing after a failing
  // step has already reset the state.
  runStateWritten = 0;
  QVSetRunStatus(mainDb, GetLogonValues(), QV_RUN_START, 0);
}

// ---- step 6 --------------------------------------------------------------------------

BOOL CVELKApp::PrepareDataFolder() {
  const CString strFolder = GetDataFolder();
  QVCreateDataFolder(installFolder, dataSource, subFolder, owner, strFolder);
  // Another program (QvPlan) mapping this folder would rewrite the files under this one.
  if (!folderLock && !QVLockDataFolder(strFolder, folderLock)) {
    startMessage.Format("the data folder [%s] is in use by another program", (LPCSTR)strFolder);
    if (!commandLineLogon) AfxMessageBox(startMessage, MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  // The two local sets serve only to delete their files. This has to happen after the lock is
  // taken, so that no other program holding to it has them mapped, and before OpenDocument opens
  // the map files.
  if (online == 1 && mapFileReset == 2) {
    CQVelkm master;
    CQVelkd plan;
    master.DeleteFiles(strFolder);
    plan.DeleteFiles(strFolder);
  }
  return TRUE;
}

// ---- steps 10 to 12 --------------------------------------------------------------------

BOOL CVELKApp::OpenDocument() {
  CDocument* pDoc = docTemplate ? docTemplate->CreateNewDocument() : NULL;
  if (!pDoc) {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    return FALSE;
  }
  // With automatic deletion off, MFC does not destroy the document when its last window closes, so
  // the data stays open without any view.
  pDoc->m_bAutoDelete = FALSE;
  if (!pDoc->OnNewDocument()) {
    // Unlinked before the delete, so the template's list keeps no pointer to a freed document.
    docTemplate->RemoveDocument(pDoc);
    delete pDoc;
    return FALSE;
  }
  return TRUE;
}

void CVELKApp::AbandonDocument() {
  CString strNone;
  QVSetRequestStatus(mainDb, GetLogonValues(), QV_REQ_STOP, 0, strNone);
  // Raised by hand so that ResetRunState is certain to write the 0, whatever the flag held before.
  runStateWritten = 1;
  ResetRunState();
  if (docTemplate) docTemplate->CloseAllDocuments(FALSE);
}

// StartUp goes on whatever this returns; a failure is only logged, together with the command line.
int CVELKApp::StartProgress() {
  char szPath[QV_PROGRESS_CMD_MAX];
  char szCmd[QV_PROGRESS_CMD_MAX];
  const int nPath = snprintf(szPath, sizeof(szPath), "%s\\QVProgress.exe", (LPCSTR)installFolder);
  const int nCmd = snprintf(szCmd, sizeof(szCmd), "%s\\QVProgress.exe -PID %d -SHM %s -PTH %s %s",
                            (LPCSTR)installFolder, (int)GetCurrentProcessId(), "VELKM", (LPCSTR)GetDataFolder(),
                            progressOption == 1 ? "-OPT" : "");
  progressCommandLine = szCmd;
  BOOL bStarted = FALSE;
  PROCESS_INFORMATION pi = {};
  // snprintf returns the length the whole text needs without its final zero, so a result equal to
  // the buffer size already means a cut text: 511 characters fit into 512 bytes, 512 do not.
  if (nPath < (int)sizeof(szPath) && nCmd < (int)sizeof(szCmd)) {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = 0x20;
    si.wShowWindow = 0;
    // With no installation folder known, the NULL directory lets the new process inherit this
    // program's current one.
    bStarted = CreateProcessA(szPath, szCmd, NULL, NULL, FALSE, NORMAL_PRIORITY_CLASS, NULL,
                              installFolder.IsEmpty() ? NULL : (LPCSTR)installFolder, &si, &pi);
  }
  if (!bStarted) {
    WriteLogLine("QVProgress : " + LoadMessage(IDS_QV_PROGRESS_FAILED) + " " + progressCommandLine);
    return 0;
  }
  // The thread handle is not needed and is closed at once; the process handle is kept in
  // progressProcess, which the destructor closes.
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, 0);
  if (progressProcess) CloseHandle(progressProcess);
  progressProcess = pi.hProcess;
  return 1;
}

// ---- steps 14 to 21 --------------------------------------------------------------------

BOOL CVELKApp::CreateMainWindow() {
  CMainFrame* pFrame = new CMainFrame;
  pFrame->noProcessParameters = static_cast<BYTE>(noProcessParameters ? 1 : 0);
  if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    // A frame that fails to be made has deleted itself already (PostNcDestroy).
    startMessage = LoadMessage(IDS_QV_MAINWND_FAILED);
    if (!commandLineLogon) AfxMessageBox(startMessage, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  SetDrawStyle(3);
  // Set only after LoadFrame has succeeded, so m_pMainWnd never points to a frame that has deleted
  // itself.
  m_pMainWnd = pFrame;
  pFrame->m_strDataSourceTitle = dataSource;
  pFrame->autoReadTimer = pFrame->ArmTimer(IDT_SETTINGPOLL, 2000);
  if (online == 1) {
    // The request connection serves the external requests alone.
    requestDb.SetQueryTimeout(300);
    // The query timeout of 300 seconds is in place before the thread that polls for requests
    // begins.
    dataLinkThread = QVStartDataLink();
  }
  pFrame->ArmTimer(IDT_REQUESTPOLL, 5000);
  pFrame->m_strDataSourceTitle = dataSource;
  pFrame->m_bExtCommand = extCommand;
  pFrame->m_bExtContext = extContext;
  // The window opens maximised whatever show state the starter asked for, since m_nCmdShow is not
  // used.
  pFrame->ShowWindow(SW_SHOWMAXIMIZED);
  pFrame->UpdateWindow();
  pFrame->OnUpdateFrameTitle(TRUE);
  return TRUE;
}

BOOL CVELKApp::InitInstance() {
  // A failed invariant check is reported in the day log and a box, never passed over.
  QVInstallCheckReport();
  startMessage.Empty();
  // Kept in a member because MFC calls ExitInstance even after InitInstance returns FALSE, and the
  // exit code is chosen there.
  startRefused = StartUp() ? 0 : 1;
  if (startRefused) LogRefusedStart();
  return !startRefused;
}

// The day log of the data source named (created as a logon would create it), or of none.
void CVELKApp::LogRefusedStart() {
  // A start refused before the logon finished has not filled the store settings yet, so they get
  // what is known so far.
  ConfigureStore();
  CString strLine;
  strLine.Format("start refused : %s", startMessage.IsEmpty() ? "the program could not start" : (LPCSTR)startMessage);
  // The pairs are replaced first, so "a\r\nb" becomes "a / b"; the other order would leave the
  // carriage return in the line.
  strLine.Replace("\r\n", " / ");
  strLine.Replace("\n", " / ");
  WriteLogLine(strLine);
}

BOOL CVELKApp::StartUp() {
  // 1. Control containers and the grid component.
  QVStartGridComponent();
  // 2. Options, language, installation folder.
  ApplyCommandLine(m_lpCmdLine);
  // Read before the logon, because ConfigureStore copies installFolder into the settings there.
  ReadInstallFolder();
  // 3, 4. Logon values.
  if (!TakeLogonValues()) return FALSE;
  // 5. Database logon.
  if (!LogonToDatabase()) return FALSE;
  // 6. Data folder.
  if (!PrepareDataFolder()) {
    // The logon has marked the run state by now, so a step that fails from here on must reset it;
    // otherwise the next start would find a state other than 0 and ask.
    ResetRunState();
    return FALSE;
  }
  // 7. Splash window for a dialog logon.
  if (!commandLineLogon) ShowSplash();
  // 8. Profile.
  SetRegistryKey("BRENMOOR");
  // 9. Document template.
  docTemplate = new CMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVELKDoc), RUNTIME_CLASS(CChildFrame), NULL);
  // The application's document manager owns the template from here on and deletes it; docTemplate
  // only refers to it.
  AfxAddDocTemplate(docTemplate);
  // 10, 11. The document and its map files.
  if (!OpenDocument() || !documentOpen) {
    // documentOpen is tested as well, because a document can be made without its map files being
    // open.
    AbandonDocument();
    return FALSE;
  }
  // 12. Progress program.
  StartProgress();
  // 13. First database load.
  if (online == 1) LoadFromDatabase(mainDb, 0);
  // 14 to 21. Main frame.
  if (!CreateMainWindow()) {
    ResetRunState();
    return FALSE;
  }
  // 22. Window layout.
  if (restoreLayout == 1) RestoreLayout(dynamic_cast<CMainFrame*>(m_pMainWnd));
  QVShowNotAvailable();
  return TRUE;
}

int CVELKApp::ExitInstance() {
  // A main window that went without its close still leaves no thread behind.
  if (dataLinkThread) {
    // The thread is stopped before anything else is taken down, so no poll runs during the steps
    // that follow.
    QVStopDataLink();
    dataLinkThread = NULL;
  }
  delete debugLog;
  debugLog = NULL;
  if (languageLibrary) {
    // Resource lookups go back to the program's own module before the library is unloaded, or
    // later ones would search a module that is gone.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(languageLibrary);
    languageLibrary = NULL;
  }
  // mainDb is a member and still exists here, so the write can be made; it is skipped when a
  // failed start has already made it.
  ResetRunState();
  if (folderLock) CloseHandle(folderLock);
  folderLock = NULL;
  const int nCode = CWinApp::ExitInstance();
  return startRefused ? QV_EXIT_START_REFUSED : nCode;
}
