// AppDbFixture.h - a started application on a test data source, ended the way the program
// ends, with its installation folder under a key of this process.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "CQRegistry.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVShellHooks.h"
#include "SECStartup.h"
#include "StoreDbSources.h"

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
    if (!RestoreSample(s)) return nullptr;
    dsn = s.strDsn;
    char szExe[MAX_PATH] = {};
    GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string strDefaults = szExe;
    strDefaults = strDefaults.substr(0, strDefaults.rfind('\\')) + "\\Jpn\\InitParam7.qvd";
    CreateDirectoryA((install_ + "\\Jpn").c_str(), NULL);
    CopyFileA(strDefaults.c_str(), (install_ + "\\Jpn\\InitParam7.qvd").c_str(), FALSE);
    return Start(dsn);
  }
  // The sample database as the fixture made it (its copy beside it); a failure names the file.
  static bool RestoreSample(const StoreDbSource& s) {
    if (s.strDatabase.empty()) {
      ADD_FAILURE() << "the fixture did not name the sample's database file";
      return false;
    }
    for (const char* pszSide : {"-journal", "-wal", "-shm"}) DeleteFileA((s.strDatabase + pszSide).c_str());
    if (!CopyFileA((s.strDatabase + ".pristine").c_str(), s.strDatabase.c_str(), FALSE)) {
      ADD_FAILURE() << "the sample could not be put back from " << s.strDatabase << ".pristine (error "
                    << GetLastError() << ")";
      return false;
    }
    return true;
  }
  CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }
  std::string Log() { return ReadAll((LPCSTR)app_->log.GetFileName()); }

  std::string install_, key_, line_;
  const char* saved_ = nullptr;
  std::unique_ptr<CVELKApp> app_;
};

