// AppDbFixture.h - a started application on a test data source, ended the way the program
// ends, with its installation folder under a key of this process.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <memory>
#include <string>

#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "CQDBAccess.h"
#include "CQRegistry.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "QVShellHooks.h"
#include "QVTableCatalog.h"
#include "SECStartup.h"
#include "StoreDbSources.h"
#include "WinPump.h"

class ShellAppOnDb : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SECFrameKitInit(); }

  void SetUp() override {
    ForgetLayout();
    install_ = MakeTempFolder("qvload");
    key_ = "Software\\Quorvane\\Tests\\LoadPaths" + std::to_string(GetCurrentProcessId());
    CQRegistry reg;
    ASSERT_TRUE(reg.Open(HKEY_LOCAL_MACHINE, key_.c_str(), 1));
    reg.WriteString("Path", install_.c_str());
    saved_ = CVELKApp::s_pszAppPathsKey;
    CVELKApp::s_pszAppPathsKey = key_.c_str();
    // The store's SQLite sources as the fixture made them: what an earlier test saved or
    // closed there (the planner's parameter rows among it) never reaches this one.
    ASSERT_TRUE(RestoreSharedFiles());
  }
  void TearDown() override {
    TearDownApp();
    CVELKApp::s_pszAppPathsKey = saved_;
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key_.c_str());
    RemoveTree(install_);
    ForgetLayout();
  }
  // Every test starts without a recorded window layout.
  static void ForgetLayout() { ForgetAppLayout(); }
  // Ends the application the way the program ends (the installation folder stays).
  void TearDownApp() {
    AppTestStepScope step("ending the program (" + line_ + ")");
    if (app_) {
      if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
      app_->m_pMainWnd = NULL;
      if (app_->docTemplate) app_->docTemplate->CloseAllDocuments(FALSE);
      app_->ExitInstance();
      app_.reset();
    }
    MSG msg;
    while (PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    QVNotAvailableText(TRUE);
  }

  // A started application on the SQLite source; every prompt of the start answered.
  CVELKApp* Start(const std::string& dsn) { return StartLine("/D" + dsn + "/Uplanner"); }
  CVELKApp* StartLine(const std::string& line) {
    CPromptScript prompts(IDOK);
    AppTestStepScope step("starting the program (" + line + ")");
    app_.reset(new CVELKApp);
    line_ = line;
    app_->m_lpCmdLine = const_cast<char*>(line_.c_str());
    return app_->InitInstance() ? app_.get() : nullptr;
  }
  // A started application on the sample factory's source (its name in dsn); the parameter
  // defaults are put beside the program so that the first read adds them. The database is
  // first put back as the fixture made it, so that every test sees the sample alone and not
  // what an earlier test planned, edited or saved (a close writes the view settings too). NULL
  // when the program did not start, or (with a failure naming the fixture's reason) when the
  // fixture did not make the sample database: it is a file database, never skipped.
  CVELKApp* StartSample(std::string& dsn) {
    StoreDbSource s = StoreDbGetSource("Sample");
    if (!s.bOk) {
      ADD_FAILURE() << "Sample not available: " << s.strReason;
      return nullptr;
    }
    if (!RestorePristineFile(s.strDatabase)) return nullptr;
    dsn = s.strDsn;
    char szExe[MAX_PATH] = {};
    GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string strDefaults = szExe;
    strDefaults = strDefaults.substr(0, strDefaults.rfind('\\')) + "\\Jpn\\InitParam7.qvd";
    CreateDirectoryA((install_ + "\\Jpn").c_str(), NULL);
    CopyFileA(strDefaults.c_str(), (install_ + "\\Jpn\\InitParam7.qvd").c_str(), FALSE);
    return Start(dsn);
  }
  CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }

  // Statements on the application's own logon, and a table and one of its columns (named by
  // its naming-mode-1 name) as the application names them.
  CString Connect() const { return CQDBAccess::BuildConnect(app_->dataSource, app_->userName, app_->password); }
  void Exec(const CString& strSQL) { DbExec(Connect(), strSQL); }
  CString Scalar(const CString& strSQL) { return DbText(Connect(), strSQL); }
  CString TableName(const char* pszKey) const {
    CQDBAccess a(app_->dataSource, app_->userName, app_->password, app_->owner, app_->dataLanguage);
    return a.QualifiedName(QVFindTable(pszKey)->GetName(app_->dataLanguage));
  }
  CString ColumnName(const char* pszKey, const char* pszField) const {
    const QVTableDef* t = QVFindTable(pszKey);
    for (int i = 0; i < t->columnCount; ++i)
      if (strcmp(t->columns[i].name[1], pszField) == 0) return t->columns[i].GetName(app_->dataLanguage);
    return CString();
  }

  // Dispatches the window messages until the condition holds; false after two minutes.
  static bool PumpUntil(const std::function<bool()>& cond) { return ::PumpUntil(cond, 120000); }
  // One poll of the data-link thread: sets the poll event and waits until the thread has
  // ended the poll (it asks the window to re-arm the poll timer at its end).
  bool Poll() {
    app_->requestPollSeconds = 1;
    Frame()->requestPollTimer = 0;
    QVSetLinkEvent(QV_EVENT_DBCHECK);
    const bool bDone = PumpUntil([&]() { return Frame()->requestPollTimer == 1000; });
    Frame()->KillTimer(IDT_REQUESTPOLL);
    return bDone;
  }
  std::string Log() { return ReadAll((LPCSTR)app_->log.GetFileName()); }

  std::string install_, key_, line_;
  const char* saved_ = nullptr;
  std::unique_ptr<CVELKApp> app_;
};

