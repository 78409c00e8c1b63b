// TabWndTests.cpp - the tabbed window as the message bar uses it: page activation and its
// notifications, the layout of pages and strip with the bottom flat strip, removing the
// current page, and keyboard handling with and without WS_TABSTOP; golden pictures of the
// bar in the gradient and the classic draw style.
#include <gtest/gtest.h>

#include <QvTestImage.h>
#include <WinPump.h>

#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "MessageBarStandIn.h"
#include "SECDrawStyle.h"
#include "TabTestHost.h"

namespace {
class TabWndTest : public ::testing::Test {
protected:
  void SetUp() override { SetDrawStyle(3); }
  void TearDown() override {
    if (m_bar.m_hWnd != NULL) m_bar.DestroyWindow();
  }
  void MakeBar(DWORD dwStyle = 0, int cx = 420, int cy = 160) {
    ASSERT_TRUE(m_bar.CreateBar(30, 30, cx, cy, {"Build", "Planning run", "Shortages"}, dwStyle));
    PumpWaiting();
  }
  SEC3DTabControl* Ctrl() { return m_bar.m_tabWnd.Get3DTabControl(); }
  int Current() {
    int n = -1;
    return Ctrl()->GetActiveTab(n) ? n : -1;
  }
  void ClickTab(int i) {
    const CPoint pt = Ctrl()->Get3DTab(i).m_rect.CenterPoint();
    Ctrl()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Ctrl()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  int VisiblePages() {
    int n = 0;
    for (CWnd* p : m_bar.m_pages) n += p->IsWindowVisible() ? 1 : 0;
    return n;
  }
  CMessageBarStandIn m_bar;
};

TEST_F(TabWndTest, ActivationShowsOnePageAndTheCurrentTabAgainSendsNoSecondChange) {
  MakeBar();
  CWnd** pages = m_bar.m_pages.data();
  EXPECT_EQ(m_bar.m_tabWnd.GetCurrentPage(), pages[0]);
  EXPECT_EQ(Current(), 0);
  ClickTab(1);
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(pages[1]->IsWindowVisible());
  EXPECT_FALSE(pages[0]->IsWindowVisible());
  EXPECT_EQ(::GetFocus(), pages[1]->m_hWnd);
  // The change reaches the bar with the tabbed window's id.
  const int nChanges = m_bar.m_nChanges;
  EXPECT_GE(nChanges, 1);
  EXPECT_EQ(m_bar.m_lastChange.nCtrlID, (int)CMessageBarStandIn::kTabWndID);
  EXPECT_EQ(m_bar.m_lastChange.nIndex, 1);
  EXPECT_EQ(m_bar.m_lastChange.pPrevClient, pages[0]);

  // The current tab again: shown and focused, no further change.
  pages[1]->ShowWindow(SW_HIDE);
  m_bar.SetFocus();
  ASSERT_TRUE(m_bar.m_tabWnd.ActivateTab(1));
  EXPECT_TRUE(pages[1]->IsWindowVisible());
  EXPECT_EQ(::GetFocus(), pages[1]->m_hWnd);
  EXPECT_EQ(m_bar.m_nChanges, nChanges);
  // Clicking the current tab reselects: focus back on the page, no change.
  m_bar.SetFocus();
  ClickTab(1);
  EXPECT_EQ(::GetFocus(), pages[1]->m_hWnd);
  EXPECT_EQ(m_bar.m_nChanges, nChanges);
  // By window; a window without a tab is refused.
  EXPECT_TRUE(m_bar.m_tabWnd.ActivateTab(pages[2]));
  EXPECT_EQ(Current(), 2);
  EXPECT_FALSE(m_bar.m_tabWnd.ActivateTab(&m_bar));
  EXPECT_FALSE(m_bar.m_tabWnd.ActivateTab(7));
}

TEST_F(TabWndTest, TheBottomFlatStripLiesUnderPagesSetTwoInAndFourDown) {
  MakeBar();
  CRect rcClient;
  m_bar.m_tabWnd.GetClientRect(&rcClient);
  const int W = rcClient.Width(), H = rcClient.Height();
  const CRect rcPage = RectIn(m_bar.m_pages[0], &m_bar.m_tabWnd);
  EXPECT_EQ(rcPage, CRect(2, 4, W - 2 - 1, H - 31));
  const CRect rcStrip = RectIn(Ctrl(), &m_bar.m_tabWnd);
  EXPECT_EQ(rcStrip, CRect(1, H - 30, W - 2, H - 1));
  // One shadow rectangle round the page, button face outside it.
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(m_bar.m_tabWnd.m_hWnd, image, true));
  const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW), crFace = ::GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(image.ColorAt(1, 3), crShadow);
  EXPECT_EQ(image.ColorAt(W / 2, 3), crShadow);
  EXPECT_EQ(image.ColorAt(1, H / 2), crShadow);
  EXPECT_EQ(image.ColorAt(W - 3, H / 2), crShadow);
  EXPECT_EQ(image.ColorAt(W - 2, H / 2), crFace);
  EXPECT_EQ(image.ColorAt(0, H / 2), crFace);
  EXPECT_EQ(image.ColorAt(W / 2, 2), crFace);
}

TEST_F(TabWndTest, RemovingTheCurrentPagesTabHidesItUntilAnotherTabIsActivated) {
  MakeBar();
  CWnd** pages = m_bar.m_pages.data();
  // Every page has been current once (a page never current has no size yet).
  ClickTab(2);
  ClickTab(1);
  ClickTab(0);
  // The strip activates the next tab when the current one goes: exactly that page shows.
  m_bar.m_tabWnd.RemoveTab(0);
  EXPECT_FALSE(pages[0]->IsWindowVisible());
  EXPECT_EQ(VisiblePages(), 1);
  EXPECT_TRUE(pages[1]->IsWindowVisible());
  EXPECT_FALSE(m_bar.m_tabWnd.RemoveTab(pages[0]));
  // Down to the last tab: removing it leaves no page at all.
  ASSERT_TRUE(m_bar.m_tabWnd.RemoveTab(pages[2]));
  ASSERT_TRUE(m_bar.m_tabWnd.RemoveTab(pages[1]));
  EXPECT_EQ(m_bar.m_tabWnd.GetCurrentPage(), nullptr);
  EXPECT_EQ(VisiblePages(), 0);
  EXPECT_EQ(Current(), -1);
  // A new tab's activation brings a page back.
  m_bar.m_tabWnd.AddTab(pages[2], "Shortages");
  ASSERT_TRUE(m_bar.m_tabWnd.ActivateTab(0));
  EXPECT_TRUE(pages[2]->IsWindowVisible());
}

TEST_F(TabWndTest, TabAndArrowsAreTheBasesWithoutTabStop) {
  struct Case {
    DWORD dwStyle;
    BOOL bTranslated;
    int nAfterRight;
  } cases[] = {{0, FALSE, 0}, {WS_TABSTOP, TRUE, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dwStyle ? "with WS_TABSTOP" : "without WS_TABSTOP");
    MakeBar(k.dwStyle);
    Ctrl()->SetFocus();
    MSG msg = {Ctrl()->m_hWnd, WM_KEYDOWN, VK_RIGHT, 0, 0, {0, 0}};
    EXPECT_EQ(m_bar.m_tabWnd.PreTranslateMessage(&msg), k.bTranslated);
    EXPECT_EQ(Current(), k.nAfterRight);
    MSG tab = {Ctrl()->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_EQ(m_bar.m_tabWnd.PreTranslateMessage(&tab), k.bTranslated);
    if (k.bTranslated) {
      // From the strip, Tab goes into the current page.
      EXPECT_EQ(::GetFocus(), m_bar.m_tabWnd.GetCurrentPage()->m_hWnd);
    }
    m_bar.DestroyWindow();
    m_bar.m_pages.clear();
  }
}

// A real click on the strip: the input reaches the strip through the display.
TEST_F(TabWndTest, ARealClickOnATabSwitchesThePage) {
  MakeBar();
  CPoint pt = Ctrl()->Get3DTab(2).m_rect.CenterPoint();
  Ctrl()->ClientToScreen(&pt);
  ASSERT_TRUE(MoveCursorSettled(pt.x, pt.y));
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(::SendInput(2, in, sizeof(INPUT)), 2u);
  EXPECT_TRUE(PumpUntil([&] { return Current() == 2; }));
  EXPECT_TRUE(m_bar.m_pages[2]->IsWindowVisible());
  EXPECT_FALSE(m_bar.m_pages[0]->IsWindowVisible());
}

struct BarPicture {
  const char* name;
  int nDrawStyle;
  const char* golden;
};

class TabWndPicture : public TabWndTest, public ::testing::WithParamInterface<BarPicture> {};

TEST_P(TabWndPicture, TheMessageBarLooksAsItsDrawStyle) {
  SetDrawStyle(GetParam().nDrawStyle);
  MakeBar(0, 420, 120);
  ClickTab(1);
  PumpWaiting();
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(m_bar.m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath(GetParam().golden), 2));
}

INSTANTIATE_TEST_SUITE_P(Styles, TabWndPicture,
                         ::testing::Values(BarPicture{"Gradient", 3, "golden/tabwnd_messagebar_gradient.bmp"},
                                           BarPicture{"Classic", 1, "golden/tabwnd_messagebar_classic.bmp"}),
                         [](const ::testing::TestParamInfo<BarPicture>& info) { return info.param.name; });
}  // namespace
