// The window layout on the test data source: the views open at the close reopen at the next
// start with their placements and the active one on top; hidden views and the parameter
// panes are not reopened; a kind that cannot open stops the restore; option R skips it.
#include <gtest/gtest.h>

#include "AppDbFixture.h"
#include "CQHint.h"
#include "StoreDbSources.h"

class CLayoutTestView : public CView {
  DECLARE_DYNCREATE(CLayoutTestView)
public:
  void OnDraw(CDC*) override {}
  static int s_nRestoreLeftCol;  // how many views were asked for their remembered left column

protected:
  afx_msg LRESULT OnRestoreLeftCol(WPARAM, LPARAM) {
    s_nRestoreLeftCol++;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CLayoutTestView, CView)
int CLayoutTestView::s_nRestoreLeftCol = 0;
BEGIN_MESSAGE_MAP(CLayoutTestView, CView)
  ON_MESSAGE(UM_RESTORELEFTCOL, OnRestoreLeftCol)
END_MESSAGE_MAP()

namespace {

const char kLayoutTestSection[] = "7.1\\VIEWSVISIBLE";
const UINT kLayoutTestKinds[] = {32800, 32801, 32802, 32803};

class ShellLayout : public ShellAppOnDb {
protected:
  void SetUp() override {
    ShellAppOnDb::SetUp();
    for (UINT n : kLayoutTestKinds) CMainFrame::SetViewClass(n, RUNTIME_CLASS(CLayoutTestView));
  }
  void TearDown() override {
    ShellAppOnDb::TearDown();
    for (UINT n : kLayoutTestKinds) CMainFrame::SetViewClass(n, NULL);
  }
  static CFrameWnd* FrameOf(UINT n) { return CMainFrame::GetViewInf(n)->frame; }
  int Profile(const char* pszKey, int nDefault = -99) {
    return static_cast<int>(app_->GetProfileInt(kLayoutTestSection, pszKey, nDefault));
  }
  HWND TopChild() { return ::GetWindow(Frame()->m_hWndMDIClient, GW_CHILD); }
};

}  // namespace

TEST_F(ShellLayout, ViewsReopenWithTheActiveOneOnTop) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  for (UINT n : kLayoutTestKinds) ASSERT_NE(nullptr, Frame()->OpenNewView(n, TRUE)) << n;
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  FrameOf(32801)->GetWindowPlacement(&wp);
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = {13, 17, 413, 317};
  FrameOf(32801)->SetWindowPlacement(&wp);
  // The hidden view has an older placement in the profile, which stays and is not used.
  app_->WriteProfileInt(kLayoutTestSection, "DATA_SCHMFLG", 0);
  app_->WriteProfileInt(kLayoutTestSection, "DATA_SCHMLEF", 777);
  FrameOf(32803)->ShowWindow(SW_HIDE);
  static_cast<CMDIChildWnd*>(FrameOf(32801))->MDIActivate();
  app_->SaveLayout(Frame());
  EXPECT_EQ(32801, Profile("TOPLEVELID"));
  EXPECT_EQ(1, Profile("GANT_RES"));
  EXPECT_EQ(0, Profile("DATA_SCHM"));
  EXPECT_EQ(777, Profile("DATA_SCHMLEF"));
  EXPECT_EQ(13, Profile("GANT_LOTLEF"));
  EXPECT_EQ(317, Profile("GANT_LOTBOT"));
  EXPECT_EQ(0, Profile("PARAM_VIEW"));
  // The parameter panes are recorded, but never reopened.
  app_->WriteProfileInt(kLayoutTestSection, "PARAM_VIEW", 1);
  app_->WriteProfileInt(kLayoutTestSection, "PROCESSPARAM_VIEW", 1);

  TearDownApp();
  CLayoutTestView::s_nRestoreLeftCol = 0;
  ASSERT_NE(nullptr, Start(lite.strDsn));
  for (UINT n : {32800u, 32801u, 32802u}) EXPECT_NE(nullptr, FrameOf(n)) << n;
  // Each reopened view was asked to scroll to its remembered left column.
  EXPECT_EQ(3, CLayoutTestView::s_nRestoreLeftCol);
  EXPECT_EQ(nullptr, FrameOf(32803));
  EXPECT_EQ(nullptr, FrameOf(32784));
  EXPECT_EQ(nullptr, FrameOf(32770));
  ASSERT_NE(nullptr, FrameOf(32801));
  EXPECT_EQ(FrameOf(32801)->GetSafeHwnd(), TopChild());
  WINDOWPLACEMENT got = {};
  got.length = sizeof(got);
  FrameOf(32801)->GetWindowPlacement(&got);
  EXPECT_EQ(13, got.rcNormalPosition.left);
  EXPECT_EQ(317, got.rcNormalPosition.bottom);

  // Option R: no child window.
  TearDownApp();
  ASSERT_NE(nullptr, StartLine("/D" + lite.strDsn + "/Uplanner/R"));
  for (UINT n : kLayoutTestKinds) EXPECT_EQ(nullptr, FrameOf(n)) << n;
  EXPECT_EQ(nullptr, TopChild());
}

TEST_F(ShellLayout, AKindThatCannotOpenStopsTheRestore) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  app_->WriteProfileInt(kLayoutTestSection, "GANT_RES", 1);
  app_->WriteProfileInt(kLayoutTestSection, "DATA_LOT", 1);
  app_->WriteProfileInt(kLayoutTestSection, "DATA_SCHM", 1);
  TearDownApp();
  CMainFrame::SetViewClass(32802, NULL);  // DATA_LOT has no view in the program
  ASSERT_NE(nullptr, Start(lite.strDsn));
  EXPECT_NE(nullptr, FrameOf(32800)) << "the views before it stay open";
  EXPECT_EQ(nullptr, FrameOf(32802));
  EXPECT_EQ(nullptr, FrameOf(32803)) << "the rest is not opened";
  EXPECT_NE(std::string::npos, Log().find("ロットデータ : not available"));
  EXPECT_TRUE(Frame()->IsWindowVisible());
}
