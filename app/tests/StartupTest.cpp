// The start-up on the test data sources: logon by command line and by the dialog's values,
// the single-instance mutex, the start-state check, the run state, the data folder with its
// map files, the document's page setup, and the map-file type.
#include <gtest/gtest.h>

#include <locale.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "CQDBAccess.h"
#include "CQRegistry.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "DbLockHolder.h"
#include "QVShellHooks.h"
#include "QVVelkHeader.h"
#include "SECSplashWnd.h"
#include "SECStartup.h"
#include "StoreDbSources.h"
#include "Velk7.h"

namespace {

// The installation folder of these runs is named under a key of this process: the program's
// own App Paths entry is shared by every program of the prefix while the tests run.
std::string TestAppPathsKey() { return "Software\\Quorvane\\Tests\\AppPaths" + std::to_string(GetCurrentProcessId()); }

CString RunStateOf(const CQLogonValues& l, const char* pszColumn) {
  CDatabase db;
  db.OpenEx(CQDBAccess::BuildConnect(l.strDataSource, l.strUser, l.strPassword), CDatabase::noOdbcDialog);
  CQDBAccess access(l.strDataSource, l.strUser, l.strPassword, l.strOwner, 1);
  CRecordset rs(&db);
  rs.Open(CRecordset::forwardOnly, CString("Select ") + pszColumn + " From " + access.QualifiedName("QV_CONDITION"),
          CRecordset::readOnly | CRecordset::executeDirect);
  CString str = "none";
  if (!rs.IsEOF()) rs.GetFieldValue(static_cast<short>(0), str);
  rs.Close();
  db.Close();
  return str;
}

void SetRunStateRow(const CQLogonValues& l, const char* pszStart) {
  CDatabase db;
  CQLogonValues m = l;
  m.nMode = 1;
  QVSetRunStatus(db, m, QV_RUN_START, atoi(pszStart));
}

// Ends what a start-up made, the way the shutdown does.
void Shutdown(std::unique_ptr<CVELKApp>& app) {
  if (!app) return;
  if (app->m_pMainWnd) {
    app->m_pMainWnd->DestroyWindow();
    app->m_pMainWnd = NULL;
  }
  if (app->docTemplate) app->docTemplate->CloseAllDocuments(FALSE);
  app->ExitInstance();
  app.reset();
  MSG msg;
  while (PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  QVNotAvailableText(TRUE);
}

class ShellStartup : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SECFrameKitInit(); }

  void SetUp() override {
    ForgetAppLayout();
    install_ = MakeTempFolder("qvinst");
    appPathsKey_ = TestAppPathsKey();
    CQRegistry reg;
    ASSERT_TRUE(reg.Open(HKEY_LOCAL_MACHINE, appPathsKey_.c_str(), 1));
    reg.WriteString("Path", install_.c_str());
    savedKey_ = CVELKApp::s_pszAppPathsKey;
    CVELKApp::s_pszAppPathsKey = appPathsKey_.c_str();
    ASSERT_TRUE(RestoreSharedFiles());  // no run state or parameter row of an earlier test
  }
  void TearDown() override {
    for (auto& a : apps_) Shutdown(a);
    CVELKApp::s_pszAppPathsKey = savedKey_;
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, appPathsKey_.c_str());
    RemoveTree(install_);
    ForgetAppLayout();
  }

  // A fresh application object with the command line applied (steps 2 to 4).
  CVELKApp* NewApp(const char* pszCmdLine) {
    apps_.emplace_back(new CVELKApp);
    CVELKApp* p = apps_.back().get();
    cmdLines_.push_back(pszCmdLine);
    p->m_lpCmdLine = const_cast<char*>(cmdLines_.back().c_str());
    return p;
  }
  // Steps 2 to 5 of a command-line start.
  BOOL Logon(CVELKApp* p) {
    p->ApplyCommandLine(p->m_lpCmdLine);
    p->ReadInstallFolder();
    return p->TakeLogonValues() && p->LogonToDatabase();
  }
  BOOL Start(CVELKApp* p) { return p->InitInstance(); }
  void End(CVELKApp* p) {
    for (auto& a : apps_)
      if (a.get() == p) Shutdown(a);
  }

  std::string install_;
  std::string appPathsKey_;
  const char* savedKey_ = nullptr;
  std::vector<std::unique_ptr<CVELKApp>> apps_;
  std::list<std::string> cmdLines_;
};

CQLogonValues LiteLogon() {
  CQLogonValues l;
  l.strDataSource = StoreDbGetSource("SQLite").strDsn.c_str();
  l.nMode = 1;
  return l;
}

}  // namespace

TEST_F(ShellStartup, CommandLineStartOpensTheDataFolderAndMarksTheRunState) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const CQLogonValues l = LiteLogon();
  SetRunStateRow(l, "0");
  CPromptScript prompts(IDOK);
  const std::string events = install_ + "\\events.txt";
  EnvVar logVar("QV_STUB_LOG", events.c_str());
  DllFolder dlls(StubFolder("ex4").c_str());
  const std::string line = "/D" + lite.strDsn + "/Uplanner /LE";
  CVELKApp* app = NewApp(line.c_str());
  ASSERT_TRUE(Start(app));
  EXPECT_EQ(0u, ReadAll(events).find("QV_VelkEx4 10 0 0\nQV_VelkEx4 11 0 0\nQV_VelkEx4 12 "))
      << "the document tells the extension it opened, then the first read runs: " << ReadAll(events);
  CString strUpper = lite.strDsn.c_str();
  strUpper.MakeUpper();
  EXPECT_EQ(strUpper, app->dataSource);
  EXPECT_EQ(CString("PLANNER"), app->userName);
  EXPECT_EQ(1, app->online);
  EXPECT_EQ(1, app->documentOpen);
  EXPECT_EQ(CString("ENG710OLD"), app->languageFolder);
  const std::string folder = install_ + "\\" + (LPCSTR)app->dataSource + "\\" + (LPCSTR)app->owner + "\\ENG710OLD";
  EXPECT_EQ(std::string((LPCSTR)app->GetDataFolder()), folder);
  EXPECT_EQ(35, CountFiles(folder, "*.dat"));
  EXPECT_EQ(CString("2"), RunStateOf(l, "STARTCONDITION"));
  EXPECT_EQ(CString("0"), RunStateOf(l, "PLANCONDITION"));
  // The day log: the logon line, then the document's start line.
  const std::string log = ReadAll((LPCSTR)app->log.GetFileName());
  const size_t nLogon = log.find("Quorvane : ユーザ[PLANNER]がログオンしました。");
  const size_t nStart = log.find("Quorvane : 起動");
  EXPECT_NE(std::string::npos, nLogon) << log;
  EXPECT_NE(std::string::npos, nStart) << log;
  EXPECT_LT(nLogon, nStart);
  EXPECT_NE(std::string::npos, log.find("QVProgress : 起動に失敗しました。")) << "no progress program installed";
  EXPECT_EQ(std::string::npos, log.find("database load : not available")) << "the first read runs";
  // The one prompt: the missing process-parameter definitions. Every step of a command-line
  // start is built, so no list of parts that are not available follows.
  ASSERT_EQ(1, prompts.GetCount()) << (LPCSTR)prompts.GetText(prompts.GetCount() - 1);
  EXPECT_EQ(0, prompts.GetText(0).Find("工程パラメータ定義[")) << (LPCSTR)prompts.GetText(0);
  EXPECT_EQ(CString(app->m_pszAppName), prompts.GetRecord(0).strCaption) << "the box names the program";
  EXPECT_FALSE(CString(app->m_pszAppName).IsEmpty());
  // The main window is up, maximised, without "new".
  CMainFrame* pFrame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
  ASSERT_NE(nullptr, pFrame);
  EXPECT_TRUE(IsZoomed(pFrame->m_hWnd));
  EXPECT_EQ(app->dataSource, pFrame->m_strDataSourceTitle);
  CCmdUI state;
  state.m_nID = ID_FILE_NEW;
  struct Probe : CCmdUI {
    BOOL bEnabled = TRUE;
    void Enable(BOOL b) override {
      bEnabled = b;
      m_bEnableChanged = TRUE;
    }
  } probe;
  probe.m_nID = ID_FILE_NEW;
  probe.DoUpdate(pFrame, FALSE);
  EXPECT_FALSE(probe.bEnabled) << "a second document is never offered";
  End(app);
  EXPECT_EQ(CString("0"), RunStateOf(l, "STARTCONDITION")) << "every exit after the logon resets the start state";
}

namespace {
// What a timer of the thread saw of the splash window while the start-up waited for it.
struct StartupSplashSeen {
  HWND hWnd = NULL;
  RECT rc = {};
  COLORREF crBar = CLR_INVALID, crFrame = CLR_INVALID, crField = CLR_INVALID;
};
StartupSplashSeen g_startupSplash;
void CALLBACK StartupSplashLook(HWND, UINT, UINT_PTR, DWORD) {
  HWND h = FindWindowA(NULL, SECSplashWndTitle);
  if (h == NULL || !IsWindowVisible(h) || g_startupSplash.hWnd != NULL) return;
  g_startupSplash.hWnd = h;
  GetWindowRect(h, &g_startupSplash.rc);
  HDC hDC = GetDC(h);
  g_startupSplash.crBar = GetPixel(hDC, 60, 128);    // the first bar of the plan board
  g_startupSplash.crFrame = GetPixel(hDC, 0, 120);   // the frame
  g_startupSplash.crField = GetPixel(hDC, 10, 230);  // the field near its bottom
  ReleaseDC(h, hDC);
}
}  // namespace

// After a dialog logon the start-up shows bitmap 143 centred on the screen for its time and
// waits meanwhile; then the window is gone and nothing was reported as missing.
TEST_F(ShellStartup, TheSplashWindowShowsThePictureWhileTheStartUpWaits) {
  CVELKApp* app = NewApp("");
  QVNotAvailableText(TRUE);
  g_startupSplash = StartupSplashSeen();
  const UINT_PTR nTimer = SetTimer(NULL, 0, 250, &StartupSplashLook);
  const DWORD t0 = GetTickCount();
  EXPECT_TRUE(app->ShowSplash(1500));
  const DWORD nTook = GetTickCount() - t0;
  KillTimer(NULL, nTimer);
  EXPECT_GE(nTook, 1400u) << "the start-up waited for the picture's time";
  EXPECT_LT(nTook, 15000u);
  ASSERT_NE(nullptr, g_startupSplash.hWnd) << "the splash window was shown";
  const RECT& rc = g_startupSplash.rc;
  EXPECT_EQ(400, rc.right - rc.left);
  EXPECT_EQ(240, rc.bottom - rc.top);
  EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 400) / 2, rc.left);
  EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 240) / 2, rc.top);
  EXPECT_EQ(RGB(230, 120, 40), g_startupSplash.crBar);
  EXPECT_EQ(RGB(200, 210, 230), g_startupSplash.crFrame);
  EXPECT_EQ(RGB(4, 13, 42), g_startupSplash.crField);
  EXPECT_FALSE(IsWindow(g_startupSplash.hWnd)) << "the window is gone when the start-up goes on";
  EXPECT_EQ(CString(), QVNotAvailableText(FALSE));
  End(app);
}

TEST_F(ShellStartup, FailedLogonsEndWithTheirMessagesAndLeaveTheRunState) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const CQLogonValues l = LiteLogon();
  SetRunStateRow(l, "0");
  const std::string good = "/D" + lite.strDsn + "/Uplanner /LE";
  CVELKApp* first = NewApp(good.c_str());
  {
    CPromptScript prompts(IDOK);
    ASSERT_TRUE(Logon(first));
    EXPECT_EQ(0, prompts.GetCount());
  }
  EXPECT_EQ(CString("2"), RunStateOf(l, "STARTCONDITION"));
  SetRunStateRow(l, "0");
  struct Case {
    const char* what;
    std::string cmdLine;
    bool dialog;  // run as a dialog logon (values as the dialog hands them over)
    int answer;
    const char* text;  // prompt text start, "" none
  } cases[] = {
      {"same source, owner and language, command line", good, false, IDOK, ""},
      {"same configuration, dialog", good, true, IDOK, "この構成はすでに使用中のため起動できません"},
      {"empty user", "/D" + lite.strDsn + "/U   ", false, IDOK, "ユーザ名が指定されていないか"},
      {"no such source, command line", "/DQvNoSuchDsn/Ux", false, IDOK, "0:データベースに接続できません。\n"},
      {"no such source, dialog", "/DQvNoSuchDsn/Ux", true, IDOK, "3:データベースに接続できません。\nERROR:GetRunStatus"},
  };
  for (const Case& c : cases) {
    CPromptScript prompts(c.answer);
    CVELKApp* app = NewApp(c.cmdLine.c_str());
    app->ApplyCommandLine(app->m_lpCmdLine);
    app->ReadInstallFolder();
    BOOL bOk = app->TakeLogonValues();
    if (bOk && c.dialog) {
      app->commandLineLogon = 0;
      app->owner.Empty();
      app->dataLanguage = 0;
    }
    if (bOk) bOk = app->LogonToDatabase();
    EXPECT_FALSE(bOk) << c.what;
    if (*c.text) {
      ASSERT_EQ(1, prompts.GetCount()) << c.what;
      EXPECT_EQ(0, prompts.GetText(0).Find(c.text)) << c.what << ": " << (LPCSTR)prompts.GetText(0);
    } else {
      EXPECT_EQ(0, prompts.GetCount()) << c.what;
    }
    EXPECT_EQ(0, app->runStateWritten) << c.what;
    EXPECT_EQ(0, app->online) << c.what;
    EXPECT_EQ(CString("0"), RunStateOf(l, "STARTCONDITION")) << c.what;
    End(app);
  }
}

// A start refused on the command line ends with a code of its own and says why in the day
// log, for a starter that sees no box.
TEST_F(ShellStartup, ARefusedStartEndsWithItsCodeAndItsReasonInTheDayLog) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const CQLogonValues l = LiteLogon();
  SetRunStateRow(l, "0");
  const std::string good = "/D" + lite.strDsn + "/Uplanner /LE";
  CVELKApp* first = NewApp(good.c_str());
  {
    CPromptScript prompts(IDOK);
    ASSERT_TRUE(Logon(first));
  }
  SetRunStateRow(l, "0");
  struct Case {
    const char* what;
    std::string cmdLine;
    const char* text;  // in the log line
  } cases[] = {
      {"source in use", good, "この構成はすでに使用中のため起動できません"},
      {"no such source", "/DQvNoSuchDsn/Ux /LE", "0:データベースに接続できません。"},
      {"separator in the password", "/D" + lite.strDsn + "/Ux/P;{} /LE", "0:データベースに接続できません。"},
  };
  for (const Case& c : cases) {
    if (&c == &cases[1]) End(first);  // the other refusals come before the in-use check
    CPromptScript prompts(IDOK);
    CVELKApp* app = NewApp(c.cmdLine.c_str());
    EXPECT_FALSE(Start(app)) << c.what;
    const std::string log = ReadAll((LPCSTR)app->log.GetFileName());
    EXPECT_NE(std::string::npos, log.find(std::string("start refused : ") + c.text))
        << c.what << " " << (LPCSTR)app->log.GetFileName() << ":\n" << log;
    EXPECT_EQ(static_cast<int>(QV_EXIT_START_REFUSED), app->ExitInstance()) << c.what;
    End(app);
  }
}

namespace {
// Refuses, while it lives, the creation of every window of one class on this thread, as a
// system short of window resources (or without a display) does.
class RefuseWindowClass {
public:
  explicit RefuseWindowClass(const char* pszClass) {
    s_pszClass = pszClass;
    m_hHook = SetWindowsHookExA(WH_CBT, &Filter, NULL, GetCurrentThreadId());
  }
  ~RefuseWindowClass() {
    if (m_hHook) UnhookWindowsHookEx(m_hHook);
    s_pszClass = nullptr;
  }
  bool Installed() const { return m_hHook != NULL; }
  static int s_nRefused;

private:
  static LRESULT CALLBACK Filter(int nCode, WPARAM wParam, LPARAM lParam) {
    char szClass[64] = {};
    if (nCode == HCBT_CREATEWND && s_pszClass && GetClassNameA((HWND)wParam, szClass, sizeof(szClass)) &&
        lstrcmpiA(szClass, s_pszClass) == 0) {
      ++s_nRefused;
      return 1;
    }
    return CallNextHookEx(NULL, nCode, wParam, lParam);
  }
  static const char* s_pszClass;
  HHOOK m_hHook = NULL;
};
const char* RefuseWindowClass::s_pszClass = nullptr;
int RefuseWindowClass::s_nRefused = 0;
}  // namespace

// A main window that cannot be made (its client area refused) ends the start-up with the
// program's message in the day log and its exit code; the frame, which went with its window,
// is deleted once, and the next start in the same process opens its window as usual.
TEST_F(ShellStartup, AMainWindowThatCannotBeMadeRefusesTheStart) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const CQLogonValues l = LiteLogon();
  SetRunStateRow(l, "0");
  const std::string line = "/D" + lite.strDsn + "/Uplanner /LE";
  CPromptScript prompts(IDOK);
  CVELKApp* app = NewApp(line.c_str());
  {
    RefuseWindowClass refuse("MDICLIENT");
    ASSERT_TRUE(refuse.Installed());
    RefuseWindowClass::s_nRefused = 0;
    EXPECT_FALSE(Start(app));
    EXPECT_EQ(1, RefuseWindowClass::s_nRefused) << "the main frame asked for its client area once";
  }
  EXPECT_EQ(nullptr, app->m_pMainWnd);
  const std::string log = ReadAll((LPCSTR)app->log.GetFileName());
  EXPECT_NE(std::string::npos, log.find("start refused : 起動に失敗しました。メインウインドウが作成できません。")) << log;
  EXPECT_EQ(CString("0"), RunStateOf(l, "STARTCONDITION")) << "the refused start leaves no started mark";
  EXPECT_EQ(static_cast<int>(QV_EXIT_START_REFUSED), app->ExitInstance());
  End(app);
  CVELKApp* again = NewApp(line.c_str());
  ASSERT_TRUE(Start(again));
  EXPECT_NE(nullptr, dynamic_cast<CMainFrame*>(again->m_pMainWnd));
  End(again);
}

// A data source whose run-state table can be read but that holds no plan tables: the dialog
// logon reads the start state, then the logon itself fails ("1:"), and the run state is not
// marked as started.
// Another program holds the whole database while the program logs on, with the lock wait
// shortened: the logon's search for the scheme, and for the dialog's logon the run state's read
// after it, give up together soon after that one wait, and the box says the database is locked.
TEST_F(ShellStartup, ALogonToALockedDatabaseGivesUpAfterOneLockWait) {
  REQUIRE_STORE_DB(lite, "SQLite");
  EnvVar wait("QV_LOCK_WAIT_SECONDS", "2");
  const std::string line = "/D" + lite.strDsn + "/Uplanner /LE";
  CDbLockHolder holder((LPCSTR)CQDBAccess::BuildConnect(lite.strDsn.c_str(), "planner", ""),
                       CDbLockHolder::kSQLiteExclusive, false, 60000);
  ASSERT_TRUE(holder.WaitLocked());
  for (bool bDialog : {false, true}) {
    SCOPED_TRACE(bDialog ? "dialog logon" : "command-line logon");
    CPromptScript prompts(IDOK);
    CVELKApp* app = NewApp(line.c_str());
    app->ApplyCommandLine(app->m_lpCmdLine);
    app->ReadInstallFolder();
    ASSERT_TRUE(app->TakeLogonValues());
    if (bDialog) app->commandLineLogon = 0;
    const DWORD dwStart = GetTickCount();
    EXPECT_FALSE(app->LogonToDatabase());
    const DWORD dwTook = GetTickCount() - dwStart;
    EXPECT_LT(dwTook, 6000u) << "the logon took " << dwTook << " ms";
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_NE(-1, prompts.GetText(0).Find("database is locked")) << (LPCSTR)prompts.GetText(0);
    EXPECT_EQ(0, app->runStateWritten);
    End(app);
  }
}

TEST_F(ShellStartup, ADialogLogonThatFindsNoTablesEndsWithoutMarkingTheRunState) {
  const char* pszIni = getenv("ODBCINI");
  ASSERT_TRUE(pszIni && *pszIni) << "ODBCINI names the test area's odbc.ini (run the tests through ctest)";
  std::string ini = std::string("Z:") + pszIni;
  for (char& c : ini)
    if (c == '/') c = '\\';
  const std::string unixDb = std::string(pszIni).substr(0, std::string(pszIni).rfind('/')) + "/qvshell-bare.sqlite";
  std::string winDb = "Z:" + unixDb;
  for (char& c : winDb)
    if (c == '/') c = '\\';
  DeleteFileA(winDb.c_str());
  const std::string section = "\n[QvShellBare]\nDriver=SQLite3\nDatabase=" + unixDb + "\n\n";
  const std::string before = ReadAll(ini);
  struct Restore {  // the area's odbc.ini as it was, whatever the test's outcome
    std::string path, text;
    ~Restore() {
      FILE* g = fopen(path.c_str(), "wb");
      if (g) {
        fwrite(text.data(), 1, text.size(), g);
        fclose(g);
      }
    }
  } restore{ini, before};
  FILE* f = fopen(ini.c_str(), "ab");
  ASSERT_NE(nullptr, f);
  fputs(section.c_str(), f);
  fclose(f);
  CQLogonValues l;
  l.strDataSource = "QvShellBare";
  l.nMode = 0;
  {
    CDatabase db;
    ASSERT_TRUE(db.OpenEx("DSN=QvShellBare", CDatabase::noOdbcDialog));
    db.ExecuteSQL("CREATE TABLE QV_起動状態管理 (起動状態 varchar(10), 計画状態 varchar(10))");
    db.ExecuteSQL("INSERT INTO QV_起動状態管理 VALUES ('0', '0')");
    db.Close();
  }
  CPromptScript prompts(IDOK);
  CVELKApp* app = NewApp("");
  app->ApplyCommandLine("");
  app->dataSource = "QvShellBare";
  app->userName = "PLANNER";
  EXPECT_FALSE(app->LogonToDatabase());
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_EQ(CString("1:データベースに接続できません。\n"), prompts.GetText(0));
  EXPECT_EQ(0, app->runStateWritten);
  int nState = -1;
  CString strError;
  CDatabase db;
  ASSERT_EQ(1, QVGetRunStatus(db, l, nState, strError)) << (LPCSTR)strError;
  EXPECT_EQ(0, nState) << "a failed logon leaves no started mark behind";
  DeleteFileA(winDb.c_str());
}

TEST_F(ShellStartup, TheStartStateIsCheckedForTheDialogAndWithOptionA) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const CQLogonValues l = LiteLogon();
  struct Case {
    const char* what;
    const char* options;
    bool dialog;
    int answer;
    BOOL started;
    int prompts;
  } cases[] = {{"command line without A", "", false, IDCANCEL, TRUE, 0},
               {"command line with A, cancelled", "/A", false, IDCANCEL, FALSE, 1},
               {"command line with A, confirmed", "/A", false, IDOK, TRUE, 1},
               {"dialog, cancelled", "", true, IDCANCEL, FALSE, 1}};
  for (const Case& c : cases) {
    SetRunStateRow(l, "1");  // another program is marked as started
    CPromptScript prompts(c.answer);
    const std::string line = "/D" + lite.strDsn + "/Uplanner /LE" + c.options;
    CVELKApp* app = NewApp(line.c_str());
    app->ApplyCommandLine(app->m_lpCmdLine);
    app->ReadInstallFolder();
    ASSERT_TRUE(app->TakeLogonValues());
    if (c.dialog) app->commandLineLogon = 0;
    EXPECT_EQ(c.started, app->LogonToDatabase()) << c.what;
    ASSERT_EQ(c.prompts, prompts.GetCount()) << c.what;
    if (c.prompts) {
      EXPECT_EQ(0, prompts.GetText(0).Find("このデータソースは編集中の可能性があります。")) << c.what;
      EXPECT_EQ(UINT(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2), prompts.GetRecord(0).nType & 0xFFF);
    }
    EXPECT_EQ(CString(c.started ? "2" : "1"), RunStateOf(l, "STARTCONDITION")) << c.what;
    End(app);
  }
  SetRunStateRow(l, "0");
}

// The server's roles are lower-case names while the start-up upper-cases the user, and a
// "-" in a password separates command-line tokens: the logon values are put in after the
// command line, as they would reach the start-up on a server with upper-case roles.
TEST_F(ShellStartup, OwnersAndLanguagesRunSideBySideAndAnUnknownOwnerEnds) {
  REQUIRE_STORE_DB(pg, "PostgreSQL");
  struct Case {
    const char* user;
    const char* password;
    const char* options;
    BOOL started;
    const char* text;
  } cases[] = {
      {QV_PG_OWNER_A, QV_PG_OWNER_A_PW, "/Oqvown_a/LE", TRUE, ""},
      {QV_PG_OWNER_A, QV_PG_OWNER_A_PW, "/OQVOWN_A/LE", FALSE, ""},  // owners compare without case
      {QV_PG_OWNER_A, QV_PG_OWNER_A_PW, "/Oqvown_a", TRUE, ""},      // another scheme and folder
      {QV_PG_OWNER_B, QV_PG_OWNER_B_PW, "/Oqvown_b/LE", TRUE, ""},
      {QV_PG_OWNER_A, QV_PG_OWNER_A_PW, "/Onobody/LE", FALSE,
       "0:データベースに接続できません。\n指定されたオーナ名は存在しません"},
  };
  for (const Case& c : cases) {
    CPromptScript prompts(IDOK);
    const std::string line = "/D" + pg.strDsn + "/Ux" + c.options;
    CVELKApp* app = NewApp(line.c_str());
    app->ApplyCommandLine(app->m_lpCmdLine);
    app->ReadInstallFolder();
    ASSERT_TRUE(app->TakeLogonValues());
    app->userName = c.user;
    app->password = c.password;
    EXPECT_EQ(c.started, app->LogonToDatabase()) << c.options;
    if (*c.text) {
      ASSERT_EQ(1, prompts.GetCount()) << c.options;
      EXPECT_EQ(CString(c.text), prompts.GetText(0));
      EXPECT_EQ(0, app->runStateWritten);
    } else {
      EXPECT_EQ(0, prompts.GetCount()) << c.options << " " << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
    }
  }
}

TEST_F(ShellStartup, TheDocumentKeepsItsPageSetupAndChangeLists) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const char kKey[] = "Software\\BRENMOOR\\Quorvane\\7.1\\PageSetup";
  RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  CPromptScript prompts(IDOK);
  const std::string line = "/D" + lite.strDsn + "/Uplanner /LE";
  CVELKApp* app = NewApp(line.c_str());
  ASSERT_TRUE(Start(app));
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  EXPECT_FALSE(pDoc->OnNewDocument()) << "a document is current already";
  EXPECT_EQ(pDoc, QVGetAppDoc());
  // Page setup: defaults, and the numeric ones written at open.
  EXPECT_DOUBLE_EQ(1.0, *app->pagePercentage);
  EXPECT_DOUBLE_EQ(20.0, *app->pageMargins[0]);
  EXPECT_DOUBLE_EQ(10.0, *app->pageMargins[3]);
  {
    CQRegistry reg;
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kKey, 0));
    struct Value {
      const char* name;
      const char* text;
    } values[] = {{"Percentage", "1.00"}, {"Margin_T", "20.00"}, {"Margin_L", "20.00"},
                  {"Margin_R", "10.00"},  {"Margin_D", "10.00"}};
    for (const Value& v : values) {
      CString str = "missing";
      reg.ReadString(v.name, str, 0, "missing");
      EXPECT_EQ(CString(v.text), str) << v.name;
    }
    CString str = "missing";
    reg.ReadString("Header_L", str, 0, "missing");
    EXPECT_EQ(CString("missing"), str) << "texts are not created at open";
  }
  // Change lists keep one entry per byte-wise text.
  pDoc->AddChangedLot("L1", 1);
  pDoc->AddChangedLotKey("L1$1");
  pDoc->AddChangedLot("l1", 1);
  _lot lot = {};
  strcpy(lot.LOTCODE, "L1");
  lot.LOTNUMBER = 2;
  pDoc->AddChangedLotRecord(lot);
  EXPECT_EQ(3, pDoc->changedLots.GetCount());
  const char codes[17 * 4] = "R1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0R2\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0R1";
  pDoc->AddEngineResultCodes(codes, 4);
  pDoc->AddEngineResultCodes("\0R9", 1);
  EXPECT_EQ(2, pDoc->engineResultCodes.GetCount());
  // The engine's buffer at its edge: 1,023 codes end with an empty slot and are all listed; a
  // full buffer (1,024 codes, or a 1,025th the engine left out) may not name every changed
  // resource and empties the list, which the Gantts read as every resource changed. Nothing
  // past the buffer is read: the bytes after it hold a further code and no empty slot.
  for (int nCodes : {1023, 1024, 1025}) {
    SCOPED_TRACE(nCodes);
    const size_t nBytes = (size_t)VELK_CHANGED_RES_ENTRIES * VELK_CHANGED_RES_CODE_BYTES;
    std::vector<char> buf(nBytes + 4 * VELK_CHANGED_RES_CODE_BYTES, (char)0xCC);
    std::fill(buf.begin(), buf.begin() + (std::ptrdiff_t)nBytes, '\0');
    for (int i = 0; i < nCodes; i++) {
      char* p = buf.data() + (size_t)i * VELK_CHANGED_RES_CODE_BYTES;
      snprintf(p, VELK_CHANGED_RES_CODE_BYTES, "R%d", i);
    }
    pDoc->engineResultCodes.RemoveAll();
    pDoc->AddEngineResultCodes("P1", 1);  // one slot, used: a full buffer
    EXPECT_EQ(0, pDoc->engineResultCodes.GetCount());
    pDoc->AddEngineResultCodes(codes, 4);  // R1 and R2 listed already
    const unsigned nStamp = pDoc->engineResultStamp;
    pDoc->AddEngineResultCodes(buf.data(), VELK_CHANGED_RES_ENTRIES);
    EXPECT_EQ(nStamp + 1, pDoc->engineResultStamp);
    EXPECT_EQ(nCodes < VELK_CHANGED_RES_ENTRIES ? nCodes : 0, (int)pDoc->engineResultCodes.GetCount());
    EXPECT_EQ(nCodes < VELK_CHANGED_RES_ENTRIES, pDoc->engineResultCodes.Find("R1022") != NULL);
    EXPECT_EQ(NULL, pDoc->engineResultCodes.Find("R1024"));
    EXPECT_TRUE(pDoc->CheckInvariants());
  }
  pDoc->engineResultCodes.RemoveAll();
  *app->pageTexts[2] = "right";
  *app->pagePercentage = 1.5;
  End(app);
  CQRegistry reg;
  ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kKey, 0));
  const char* const names[11] = {"Header_L", "Header_C", "Header_R",  "Footer_L", "Footer_C", "Footer_R",
                                 "Percentage", "COLORPRINT", "Margin_T", "Margin_L", "Margin_R"};
  for (const char* n : names) {
    CString str = "missing";
    reg.ReadString(n, str, 0, "missing");
    EXPECT_NE(CString("missing"), str) << n;
  }
  CString str;
  reg.ReadString("Header_R", str, 0, "");
  EXPECT_EQ(CString("right"), str);
  reg.ReadString("Percentage", str, 0, "");
  EXPECT_EQ(CString("1.50"), str);
}

TEST_F(ShellStartup, MapFilesOfAnotherTypeStopTheStartUntilTheyAreRemoved) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const CQLogonValues l = LiteLogon();
  SetRunStateRow(l, "0");
  const std::string line = "/D" + lite.strDsn + "/Uplanner /LE";
  std::string header;
  {
    CPromptScript prompts(IDOK);
    CVELKApp* app = NewApp(line.c_str());
    ASSERT_TRUE(Start(app));
    header = std::string((LPCSTR)app->GetDataFolder()) + "\\VELKMHed.dat";
    End(app);
  }
  const long nTypeAt = QV_VELKM_SESSION_OFFSET + offsetof(_velksession, szMapType);
  EXPECT_EQ(837, nTypeAt);
  auto writeType = [&](const char* pszType) {
    FILE* f = fopen(header.c_str(), "r+b");
    ASSERT_NE(nullptr, f);
    char buf[6] = {};
    strncpy(buf, pszType, 5);
    fseek(f, nTypeAt, SEEK_SET);
    fwrite(buf, 1, 6, f);
    fclose(f);
  };
  auto readType = [&]() { return ReadAll(header).substr(nTypeAt, 5); };
  writeType("LTC32");
  // The planner's page setup, which a start that stops before reading it must not overwrite.
  const char kPageSetup[] = "Software\\BRENMOOR\\Quorvane\\7.1\\PageSetup";
  {
    CQRegistry reg;
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kPageSetup, 1));
    reg.WriteString("Margin_T", "12.50");
    reg.WriteString("Header_L", "$D");
  }
  {
    CPromptScript prompts(IDOK);
    CVELKApp* app = NewApp(line.c_str());
    EXPECT_FALSE(Start(app));
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ(CString("The mapfile type is different.\nRemove all mapfiles and restart the Quorvane."),
              prompts.GetText(0));
    EXPECT_EQ(UINT(MB_ICONERROR), prompts.GetRecord(0).nType & MB_ICONMASK);
    EXPECT_EQ(0, app->documentOpen);
    EXPECT_EQ(CString("0"), RunStateOf(l, "STARTCONDITION"));
    End(app);
  }
  EXPECT_EQ("LTC32", readType()) << "the files stay as they are";
  {
    CQRegistry reg;
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kPageSetup, 0));
    CString strMargin, strHeader;
    reg.ReadString("Margin_T", strMargin, 0, "missing");
    reg.ReadString("Header_L", strHeader, 0, "missing");
    EXPECT_EQ(CString("12.50"), strMargin) << "the stopped start left the page setup as it was";
    EXPECT_EQ(CString("$D"), strHeader);
  }
  RegDeleteKeyA(HKEY_CURRENT_USER, kPageSetup);
  // With Sr2 the files are removed first and made again.
  {
    CPromptScript prompts(IDOK);
    const std::string reset = line + "/Sr2";
    CVELKApp* app = NewApp(reset.c_str());
    EXPECT_TRUE(Start(app));
    End(app);
  }
  EXPECT_EQ("NML53", readType());
  writeType("");
  {
    CPromptScript prompts(IDOK);
    CVELKApp* app = NewApp(line.c_str());
    EXPECT_TRUE(Start(app)) << "an empty type is taken over";
    End(app);
  }
  EXPECT_EQ("NML53", readType());
}

TEST_F(ShellStartup, TheProgressProgramShowsTheTracePointCut) {
  REQUIRE_STORE_DB(lite, "SQLite");
  CPromptScript prompts(IDOK);
  char szSelf[MAX_PATH] = {};
  GetModuleFileNameA(NULL, szSelf, MAX_PATH);
  std::string bin = szSelf;
  bin = bin.substr(0, bin.rfind('\\'));
  ASSERT_TRUE(CopyFileA((bin + "\\QVProgress.exe").c_str(), (install_ + "\\QVProgress.exe").c_str(), FALSE));
  const std::string line = "/D" + lite.strDsn + "/Uplanner /LE/K2";
  CVELKApp* app = NewApp(line.c_str());
  ASSERT_TRUE(Start(app));
  ASSERT_NE(nullptr, app->progressProcess) << "started from the installation folder";
  EXPECT_NE(-1, app->progressCommandLine.Find(" -SHM VELKM -PTH ")) << (LPCSTR)app->progressCommandLine;
  EXPECT_EQ(app->progressCommandLine.GetLength() - 4, app->progressCommandLine.Find("-OPT"));
  TerminateProcess(app->progressProcess, 0);
  WaitForSingleObject(app->progressProcess, 5000);

  const std::string trace(70, 't');
  app->SetTracePoint(trace.c_str());
  SetProgressText(("読込中" + std::string(200, 'p')).c_str(), 10, 3);
  const std::string dump = install_ + "\\progress.txt";
  char szCmd[1024];
  snprintf(szCmd, sizeof(szCmd), "\"%s\\QVProgress.exe\" -PID %lu -SHM VELKM -PTH %s -DUMP %s", install_.c_str(),
           GetCurrentProcessId(), (LPCSTR)app->GetDataFolder(), dump.c_str());
  STARTUPINFOA si = {sizeof(si)};
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(CreateProcessA(NULL, szCmd, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
  // The program writes the first block before its message loop: once it waits for input,
  // the dump holds it.
  EXPECT_EQ(0u, WaitForInputIdle(pi.hProcess, 20000)) << "the progress program reached its message loop";
  const std::string text = ReadAll(dump);
  // The window shows the user the progress text and the counters, not the trace point.
  struct Found {
    DWORD dwPid;
    HWND hWnd;
  } found = {pi.dwProcessId, NULL};
  EnumWindows(
      [](HWND h, LPARAM l) -> BOOL {
        Found* f = reinterpret_cast<Found*>(l);
        DWORD dw = 0;
        GetWindowThreadProcessId(h, &dw);
        char szClass[64] = {};
        GetClassNameA(h, szClass, sizeof szClass);
        if (dw != f->dwPid || strcmp(szClass, "QVProgressWnd") != 0) return TRUE;
        f->hWnd = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  char szShown[512] = {};
  if (found.hWnd != NULL) GetWindowTextA(GetWindow(found.hWnd, GW_CHILD), szShown, sizeof szShown);
  TerminateProcess(pi.hProcess, 0);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  EXPECT_EQ("progress=読込中" + std::string(127 - 6, 'p') + "|trace=" + std::string(63, 't') + "|run=0|command=0|count=10|percent=3\n", text);
  ASSERT_NE(nullptr, found.hWnd) << "the progress window";
  EXPECT_EQ("読込中" + std::string(127 - 6, 'p') + "\r\n10  3%", std::string(szShown));
}

TEST(ProgressProgram, BadArgumentsOrNoMappingEndWithCodeTwo) {
  const std::string folder = MakeTempFolder("qvprog");
  const std::string dump = folder + "\\dump.txt";
  struct Case {
    std::string args;
    const char* reason;
  } cases[] = {{"-PID 1 -SHM VELKM -DUMP " + dump, "usage"},
               {"-PID x -SHM VELKM -PTH f -DUMP " + dump, "bad process id"},
               {"-PID 4294967296 -SHM VELKM -PTH f -DUMP " + dump, "bad process id"},
               {"-PID 1 -PID 2 -SHM VELKM -PTH f -DUMP " + dump, "repeated -PID"},
               {"-X -PID 1 -SHM VELKM -PTH f -DUMP " + dump, "unknown argument: -X"},
               {"-PID 1 -SHM VELKM -PTH f -DUMP " + dump + " -DUMP " + dump, "repeated -DUMP"},
               {"-PID 1 -SHM VELKM -PTH f -DUMP " + dump + " -SHM", "missing value of -SHM"},
               {"-DUMP " + dump + " -PID 1 -SHM VELKM -PTH", "missing value"},
               {"-PID 1 -SHM NOSUCHKEY -PTH a b c -DUMP " + dump, "the mapping 1:NOSUCHKEY cannot be opened"}};
  for (const Case& c : cases) {
    DeleteFileA(dump.c_str());
    std::string cmd = "QVProgress.exe " + c.args;
    STARTUPINFOA si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 10000)) << c.args;
    DWORD dwCode = 0;
    GetExitCodeProcess(pi.hProcess, &dwCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(2u, dwCode) << c.args;
    EXPECT_NE(std::string::npos, ReadAll(dump).find(c.reason)) << c.args << ": " << ReadAll(dump);
  }
  RemoveTree(folder);
}

TEST(Languages, AnEnglishLibraryReplacesTheTextsAndAMissingOneKeepsJapanese) {
  HINSTANCE hOwn = AfxGetResourceHandle();
  {
    DllFolder dlls(StubFolder("lang").c_str());
    CVELKApp app;
    char szLine[] = "/CUXYZ";
    app.ApplyCommandLine(szLine);
    EXPECT_EQ(3, app.uiLanguage);
    EXPECT_NE(nullptr, strstr(setlocale(LC_ALL, NULL), "English")) << setlocale(LC_ALL, NULL);
    ASSERT_NE(nullptr, app.languageLibrary);
    EXPECT_EQ(CString("Quorvane [english stub]"), app.LoadMessage(104));
    app.ExitInstance();
  }
  EXPECT_EQ(hOwn, AfxGetResourceHandle());
  setlocale(LC_ALL, "");
  {
    DllFolder dlls(StubFolder("ex3").c_str());  // no language library there
    CVELKApp app;
    char szLine[] = "/CUCHS";
    app.ApplyCommandLine(szLine);
    EXPECT_EQ(2, app.uiLanguage);
    EXPECT_EQ(nullptr, app.languageLibrary);
    EXPECT_EQ(CString("Quorvane"), app.LoadMessage(104));
    app.ExitInstance();
  }
  setlocale(LC_ALL, "");
}
