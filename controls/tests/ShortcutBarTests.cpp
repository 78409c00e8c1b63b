// The shortcut bar: creation, layout, opening panes by click and press tracking, disabling,
// removing, closing, focus rules, pane colours and failing adds; on a bar set up as the
// program sets up its bars.
#include <gtest/gtest.h>

#include <QvTestImage.h>

#include "ListTestDlg.h"
#include "ShortcutTestDlg.h"

using listtest::Post;
using listtest::Pump;
using namespace sctest;

namespace {

class ShortcutBarTest : public ::testing::Test {
protected:
  CShortcutTestDlg dlg;
  HWND hBar = NULL;

  void SetUp() override {
    ::SetCursorPos(1200, 1000);
    ASSERT_TRUE(dlg.Create(IDD_SHORTCUT_TEST, NULL));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    hBar = dlg.m_bar.GetSafeHwnd();
    ASSERT_NE(hBar, (HWND)NULL);
  }
  void TearDown() override {
    if (::GetCapture() != NULL) ::ReleaseCapture();
    dlg.DestroyWindow();
    Pump();
  }
  CPageBar& B() { return dlg.m_bar; }
  CPoint CaptionCentre(int i) { return B().GetBar(i)->m_rcBar.CenterPoint(); }
  void ClickCaption(int i) {
    const CPoint pt = CaptionCentre(i);
    Post(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Post(hBar, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  bool ClientShown(int i) { return ::IsWindowVisible(dlg.m_trees[i].GetSafeHwnd()) != FALSE; }
  // The open pane, checked against the panes' extents and clients (invariant 1).
  int OpenPane() {
    int nOpen = -1;
    for (int i = 0; i < B().GetBarCount(); ++i) {
      if (B().GetBar(i)->m_nExtent != 0) {
        EXPECT_EQ(nOpen, -1) << "two panes open";
        nOpen = i;
      }
    }
    EXPECT_EQ(nOpen, B().GetActiveIndex());
    EXPECT_EQ(nOpen != -1, B().IsBarOpen() != FALSE);
    return nOpen;
  }
};

TEST_F(ShortcutBarTest, SetUpAsTheProgramWithPaneZeroOpenBetweenTheCaptions) {
  EXPECT_EQ(B().GetAlignStyle(), (DWORD)SEC_SCB_VERTICAL);
  EXPECT_EQ(B().GetBarStyle(), (DWORD)(SEC_SCB_ANIMATE | SEC_SCB_TRACKPRESS | SEC_SCB_ACTIVEMARKER));
  EXPECT_TRUE(B().GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_EQ((B().GetStyle() & 0x3F), 0u);
  ASSERT_EQ(B().GetBarCount(), 3);
  EXPECT_EQ(OpenPane(), 0);
  EXPECT_TRUE(ClientShown(0));
  EXPECT_FALSE(ClientShown(1));
  EXPECT_FALSE(ClientShown(2));
  EXPECT_TRUE(B().GetBar(0)->GetStateFlags() & SEC_BAR_ACTIVEMARK);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(B().GetBar(i)->GetFrameColor(), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(B().GetAnimationDelay(), 0);
  // Caption 0 at the top, the client under it, captions 1 and 2 stacked at the bottom.
  CRect rc;
  B().GetClientRect(&rc);
  const SECBar* p0 = B().GetBar(0);
  const SECBar* p1 = B().GetBar(1);
  const SECBar* p2 = B().GetBar(2);
  EXPECT_EQ(p0->m_rcBar.top, 0);
  EXPECT_EQ(p0->m_rcBar.Width(), rc.Width());
  EXPECT_EQ(p0->m_rcClient.top, p0->m_rcBar.bottom);
  EXPECT_EQ(p1->m_rcBar.top, p0->m_rcClient.bottom);
  EXPECT_EQ(p2->m_rcBar.bottom, rc.bottom);
  EXPECT_EQ(B().GetTotalThickness(), p0->m_nThickness + p1->m_nThickness + p2->m_nThickness);
  EXPECT_EQ(p0->m_nExtent, rc.Height() - B().GetTotalThickness());
  CRect rcTree;
  dlg.m_trees[0].GetWindowRect(&rcTree);
  B().ScreenToClient(&rcTree);
  EXPECT_EQ(rcTree, p0->m_rcClient);
}

TEST_F(ShortcutBarTest, CreatedThroughCWndCreateWithoutAlignmentIsVertical) {
  SECShortcutBar bar;
  CWnd& wnd = bar;
  ASSERT_TRUE(wnd.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(200, 4, 360, 200), &dlg, 900));
  bar.MoveWindow(200, 4, 160, 200);
  EXPECT_EQ(bar.GetAlignStyle(), (DWORD)SEC_SCB_VERTICAL);
  CEdit a, b;
  a.Create(WS_CHILD, CRect(0, 0, 0, 0), &bar, 1);
  b.Create(WS_CHILD, CRect(0, 0, 0, 0), &bar, 2);
  bar.AddBar(&a, "A");
  bar.AddBar(&b, "B");
  bar.SetActiveIndex(1);
  // Vertical: strips across the full width, stacked from the top.
  EXPECT_EQ(bar.GetBar(0)->m_rcBar.left, 0);
  EXPECT_EQ(bar.GetBar(0)->m_rcBar.right, 160);
  EXPECT_EQ(bar.GetBar(1)->m_rcBar.top, bar.GetBar(0)->m_rcBar.bottom);
  EXPECT_EQ(bar.GetBar(1)->m_rcClient.bottom, 200);
  bar.DestroyWindow();
}

TEST_F(ShortcutBarTest, AHorizontalBarPutsItsCaptionsSideBySideWithRotatedLabels) {
  SECShortcutBar bar;
  ASSERT_TRUE(bar.Create(&dlg, WS_CHILD | WS_VISIBLE | SEC_SCB_HORIZONTAL, 901));
  bar.MoveWindow(200, 4, 300, 120);
  CEdit a, b, c;
  CEdit* edits[] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    edits[i]->Create(WS_CHILD, CRect(0, 0, 0, 0), &bar, 10 + i);
    bar.AddBar(edits[i], kPaneLabels[i]);
  }
  bar.SetActiveIndex(1);
  const SECBar* p0 = bar.GetBar(0);
  const SECBar* p1 = bar.GetBar(1);
  const SECBar* p2 = bar.GetBar(2);
  // Strips over the full height, left to right; the open pane's client between captions 1 and 2.
  EXPECT_EQ(p0->m_rcBar.left, 0);
  EXPECT_EQ(p0->m_rcBar.top, 0);
  EXPECT_EQ(p0->m_rcBar.bottom, 120);
  EXPECT_EQ(p1->m_rcBar.left, p0->m_rcBar.right);
  EXPECT_EQ(p1->m_rcClient.left, p1->m_rcBar.right);
  EXPECT_EQ(p2->m_rcBar.left, p1->m_rcClient.right);
  EXPECT_EQ(p2->m_rcBar.right, 300);
  EXPECT_EQ(p1->m_nExtent, 300 - bar.GetTotalThickness());
  // The rotated font: captions as thick as the label's height, whatever its length.
  EXPECT_EQ(p0->m_rcBar.Width(), p0->m_nThickness);
  CRect rcEdit;
  b.GetWindowRect(&rcEdit);
  bar.ScreenToClient(&rcEdit);
  EXPECT_EQ(rcEdit, p1->m_rcClient);
  bar.DestroyWindow();
}

TEST_F(ShortcutBarTest, ClientExtentEqualToTheCaptionsGivesTheOpenPaneOne) {
  CRect rcWnd, rcClient;
  B().GetWindowRect(&rcWnd);
  B().GetClientRect(&rcClient);
  const int cyFrame = rcWnd.Height() - rcClient.Height();
  B().SetWindowPos(NULL, 0, 0, rcWnd.Width(), B().GetTotalThickness() + cyFrame, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  B().GetClientRect(&rcClient);
  ASSERT_EQ(rcClient.Height(), B().GetTotalThickness());
  EXPECT_EQ(B().GetBar(0)->m_nExtent, 1);
  EXPECT_EQ(OpenPane(), 0);
}

TEST_F(ShortcutBarTest, ClicksOnTheOpenOrARefusedCaptionChangeNothing) {
  struct Case {
    DWORD dwRemove;  // bar style bits taken away (press tracking or not)
    int nClick;
    bool bRefuse;
    int nOpenAfter;
  } cases[] = {
      {0, 0, false, 0}, {0, 2, true, 0}, {0, 2, false, 2},
      {SEC_SCB_TRACKPRESS, 0, false, 0}, {SEC_SCB_TRACKPRESS, 1, true, 0}, {SEC_SCB_TRACKPRESS, 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "remove " << c.dwRemove << " click " << c.nClick << " refuse " << c.bRefuse);
    B().ModifyBarStyle(SEC_SCB_TRACKPRESS, SEC_SCB_TRACKPRESS & ~c.dwRemove);
    B().SetActiveIndex(0);
    B().m_refuse.clear();
    if (c.bRefuse) B().m_refuse.insert(c.nClick);
    const int nPageBefore = B().m_nPage;
    ClickCaption(c.nClick);
    EXPECT_EQ(OpenPane(), c.nOpenAfter);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(B().GetPressedIndex() == -1 || !B().IsTracking(), true);
    EXPECT_FALSE(B().GetBar(c.nClick)->GetStateFlags() & SEC_BAR_PRESSED);
    if (c.bRefuse) {
      EXPECT_EQ(B().m_nPage, nPageBefore);
    } else if (c.nOpenAfter == c.nClick) {
      EXPECT_EQ(B().m_nPage, c.nClick);
    }
    EXPECT_EQ(ClientShown(c.nOpenAfter), true);
  }
}

TEST_F(ShortcutBarTest, PressTrackingReleaseOutsideOpensNothingAndEscClearsThePress) {
  const CPoint pt = CaptionCentre(1);
  Post(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(::GetCapture(), hBar);
  EXPECT_TRUE(B().IsTracking());
  EXPECT_TRUE(B().GetBar(1)->GetStateFlags() & SEC_BAR_PRESSED);
  EXPECT_EQ(OpenPane(), 0);  // opens only on release
  // Released over another caption: nothing opens, the press ends.
  const CPoint other = CaptionCentre(2);
  Post(hBar, WM_LBUTTONUP, 0, MAKELPARAM(other.x, other.y));
  EXPECT_EQ(OpenPane(), 0);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  EXPECT_FALSE(B().GetBar(1)->GetStateFlags() & SEC_BAR_PRESSED);

  // Esc clears the pressed look; the capture stays until the release, which opens nothing.
  Post(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  MSG msg = {hBar, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
  EXPECT_TRUE(B().PreTranslateMessage(&msg));
  EXPECT_FALSE(B().IsTracking());
  EXPECT_FALSE(B().GetBar(1)->GetStateFlags() & SEC_BAR_PRESSED);
  EXPECT_EQ(::GetCapture(), hBar);
  Post(hBar, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  EXPECT_EQ(OpenPane(), 0);

  // A release over the pressed caption opens its pane.
  Post(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  Post(hBar, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(OpenPane(), 1);
  EXPECT_TRUE(ClientShown(1));
  EXPECT_FALSE(ClientShown(0));
  EXPECT_TRUE(B().GetBar(1)->GetStateFlags() & SEC_BAR_ACTIVEMARK);
  EXPECT_FALSE(B().GetBar(0)->GetStateFlags() & SEC_BAR_ACTIVEMARK);
}

TEST_F(ShortcutBarTest, DisablingOpensTheNextEnabledPaneElseTheNearestBefore) {
  struct Case {
    int nOpen;
    std::vector<int> disabled;  // in this order
    int nOpenAfter;
  } cases[] = {
      {0, {2}, 1},           // a closed pane with none after it: the nearest enabled pane before it
      {2, {0}, 1},           // a closed pane: the first enabled pane after it
      {0, {0}, 1},           // the open pane
      {2, {2}, 1},           // the last: the nearest before
      {1, {2, 1}, 0},        // the two last
      {0, {0, 1, 2}, -1},    // all: none open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "open " << c.nOpen << " disabling " << c.disabled.size());
    for (int i = 0; i < 3; ++i) B().EnableBar(i);
    B().SetActiveIndex(c.nOpen);
    for (int i : c.disabled) EXPECT_TRUE(B().DisableBar(i));
    EXPECT_EQ(OpenPane(), c.nOpenAfter);
    for (int i : c.disabled) EXPECT_EQ(B().GetBar(i)->GetTextColor(), ::GetSysColor(COLOR_GRAYTEXT));
    if (c.nOpenAfter >= 0) {
      EXPECT_TRUE(ClientShown(c.nOpenAfter));
    }
  }
  for (int i = 0; i < 3; ++i) B().EnableBar(i);
  EXPECT_EQ(B().GetBar(0)->GetTextColor(), ::GetSysColor(COLOR_MENUTEXT));
  EXPECT_FALSE(B().DisableBar(3));
  EXPECT_FALSE(B().EnableBar(-1));
}

TEST_F(ShortcutBarTest, RemovingPanesKeepsTheRightPaneOpen) {
  struct Case {
    int nOpen;
    std::vector<int> removed;
    int nOpenAfter;
    int nClientOpen;  // which of the three trees is the open client (-1 none)
  } cases[] = {
      {1, {1}, 1, 2},        // the open pane: the one taking its index
      {2, {2}, 1, 1},        // the open last pane: the new last
      {2, {0}, 1, 2},        // a pane before the open one: the same pane stays open
      {0, {2}, 0, 0},        // a pane after it: nothing moves
      {0, {1, 1, 0}, -1, -1},  // down to none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "open " << c.nOpen << " removing " << c.removed.size());
    dlg.DestroyWindow();
    Pump();
    ASSERT_TRUE(dlg.Create(IDD_SHORTCUT_TEST, NULL));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    HWND hTrees[3];
    for (int i = 0; i < 3; ++i) hTrees[i] = dlg.m_trees[i].GetSafeHwnd();
    B().SetActiveIndex(c.nOpen);
    for (int i : c.removed) EXPECT_TRUE(B().RemoveBar(i));
    EXPECT_EQ(OpenPane(), c.nOpenAfter);
    if (c.nClientOpen >= 0) {
      EXPECT_EQ(B().GetBar(c.nOpenAfter)->GetClientHwnd(), hTrees[c.nClientOpen]);
      EXPECT_TRUE(::IsWindowVisible(hTrees[c.nClientOpen]));
    }
    int nSum = 0;
    for (int i = 0; i < B().GetBarCount(); ++i) nSum += B().GetBar(i)->m_nThickness;
    EXPECT_EQ(B().GetTotalThickness(), nSum);
  }
  EXPECT_FALSE(B().RemoveBar(0));
}

TEST_F(ShortcutBarTest, ClosingHidesTheClientAndClearsItsMarker) {
  B().SetActiveIndex(-1);
  EXPECT_EQ(OpenPane(), -1);
  EXPECT_FALSE(ClientShown(0));
  EXPECT_FALSE(B().GetBar(0)->GetStateFlags() & SEC_BAR_ACTIVEMARK);
  // With no pane open the background is painted again.
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(hBar, img, true));
  // Every caption now stacks at the bottom.
  EXPECT_GT(B().GetBar(0)->m_rcBar.top, 20);
  EXPECT_EQ(img.ColorAt(10, 10), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(ShortcutBarTest, APaneThatTakesNoActivationNeverGetsTheFocus) {
  for (DWORD dwAnimate : {(DWORD)0, (DWORD)SEC_SCB_ANIMATE}) {
    SCOPED_TRACE(dwAnimate);
    B().ModifyBarStyle(SEC_SCB_ANIMATE, dwAnimate);
    B().SetActiveIndex(0);
    B().GetBar(1)->SetStateFlags(SEC_BAR_NOACTIVATE);
    dlg.m_trees[0].SetFocus();
    B().SetActiveIndex(1);
    EXPECT_NE(::GetFocus(), dlg.m_trees[1].GetSafeHwnd());
    EXPECT_TRUE(ClientShown(1));
    // An ordinary pane takes it.
    B().SetActiveIndex(2);
    EXPECT_EQ(::GetFocus(), dlg.m_trees[2].GetSafeHwnd());
  }
}

TEST_F(ShortcutBarTest, AnAddedPaneTakesTheBarsColoursAnInsertedOneThePaneDefaults) {
  B().SetBarTextColor(RGB(1, 2, 3));
  B().SetBarBackColor(RGB(200, 100, 50));
  CEdit a, b;
  a.Create(WS_CHILD, CRect(0, 0, 0, 0), &B(), 11);
  b.Create(WS_CHILD, CRect(0, 0, 0, 0), &B(), 12);
  SECBar* pAdded = B().AddBar(&a, "added");
  SECBar* pInserted = B().InsertBar(1, &b, "inserted");
  ASSERT_NE(pAdded, nullptr);
  ASSERT_NE(pInserted, nullptr);
  EXPECT_EQ(pAdded->GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(pAdded->GetBackColor(), RGB(200, 100, 50));
  EXPECT_TRUE(pAdded->HasBackBrush());
  EXPECT_EQ(pInserted->GetTextColor(), ::GetSysColor(COLOR_MENUTEXT));
  EXPECT_EQ(pInserted->GetBackColor(), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(pInserted->HasBackBrush());
  EXPECT_EQ(B().GetBar(1), pInserted);
  // Inserting before the open pane keeps it open.
  EXPECT_EQ(OpenPane(), 0);
  B().InsertBar(0, (CWnd*)NULL, "front", TRUE);
  EXPECT_EQ(OpenPane(), 1);
  EXPECT_EQ(B().GetBar(1)->GetClientHwnd(), dlg.m_trees[0].GetSafeHwnd());
}

// A pane class whose objects cannot be made.
class CNoBar : public SECBar {
public:
  static CObject* AFXAPI CreateNothing() { return NULL; }
};

TEST_F(ShortcutBarTest, AddsFailWithNullWhenAPaneOrAClientCannotBeMade) {
  auto children = [&] {
    int n = 0;
    for (HWND h = ::GetWindow(hBar, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) ++n;
    return n;
  };
  const int nChildren = children();
  // A client that the bar refuses to attach.
  B().m_bRefuseAttach = true;
  EXPECT_EQ(B().AddBar(RUNTIME_CLASS(CTestShortcutList), "x"), nullptr);
  EXPECT_EQ(B().InsertBar(0, RUNTIME_CLASS(CTestShortcutList), "x"), nullptr);
  EXPECT_EQ(B().AddListBar("x"), nullptr);
  EXPECT_EQ(B().InsertListBar(1, "x"), nullptr);
  B().m_bRefuseAttach = false;
  EXPECT_EQ(B().GetBarCount(), 3);
  EXPECT_EQ(children(), nChildren);
  // A class that makes no client, and pane classes that make no pane.
  EXPECT_EQ(B().AddBar(RUNTIME_CLASS(CObject), "x"), nullptr);
  CRuntimeClass noBar = *RUNTIME_CLASS(SECBar);
  noBar.m_pfnCreateObject = &CNoBar::CreateNothing;
  B().m_pBarClass = &noBar;
  B().m_pListBarClass = &noBar;
  EXPECT_EQ(B().AddBar(RUNTIME_CLASS(CTestShortcutList), "x"), nullptr);
  EXPECT_EQ(B().InsertBar(0, RUNTIME_CLASS(CTestShortcutList), "x"), nullptr);
  EXPECT_EQ(B().AddListBar("x"), nullptr);
  EXPECT_EQ(B().InsertListBar(0, "x"), nullptr);
  B().m_pBarClass = RUNTIME_CLASS(SECBar);
  B().m_pListBarClass = RUNTIME_CLASS(SECListBar);
  EXPECT_EQ(B().GetBarCount(), 3);
  EXPECT_EQ(children(), nChildren);
  EXPECT_EQ(OpenPane(), 0);
  // Made by class: the pane owns its client, whose id follows the pane count.
  SECBar* pBar = B().AddBar(RUNTIME_CLASS(CTestShortcutList), "tree");
  ASSERT_NE(pBar, nullptr);
  EXPECT_EQ(::GetDlgCtrlID(pBar->GetClientHwnd()), 3 + SEC_SCB_FIRST_CLIENT_ID);
  SECBar* pList = B().AddListBar("list");
  ASSERT_NE(pList, nullptr);
  EXPECT_TRUE(pList->IsKindOf(RUNTIME_CLASS(SECListBar)));
  EXPECT_TRUE(pList->GetWnd()->IsKindOf(RUNTIME_CLASS(SECShortcutListCtrl)));
  EXPECT_TRUE(B().RemoveBar(4));
  EXPECT_TRUE(B().RemoveBar(3));
  EXPECT_EQ(children(), nChildren);
}

TEST_F(ShortcutBarTest, AnimatedSwitchWithoutDelayEndsWithTheNewPaneOpen) {
  B().SetAnimationSteps(400);  // more steps than the open extent: one pixel a step
  B().SetActiveIndex(2);  // with delay 0 it never waits between steps (no time is measured:
                          // a loaded machine paints 400 steps slowly too)
  EXPECT_EQ(OpenPane(), 2);
  EXPECT_TRUE(ClientShown(2));
  EXPECT_FALSE(ClientShown(0));
  CRect rc;
  B().GetClientRect(&rc);
  EXPECT_EQ(B().GetBar(2)->m_nExtent, rc.Height() - B().GetTotalThickness());
  // The same pane through the animation is a plain switch.
  B().AnimateBarSwitch(2, 2);
  EXPECT_EQ(OpenPane(), 2);
}

TEST_F(ShortcutBarTest, GoldenThreePanesWithTheSecondOpen) {
  B().SetActiveIndex(1);
  Pump();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(hBar, img, false));
  EXPECT_TRUE(QvMatchesGolden(img, listtest::DataPath("shortcut_bar.bmp"), 8, 0));
}

}  // namespace
