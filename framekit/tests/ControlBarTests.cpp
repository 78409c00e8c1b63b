// ControlBarTests.cpp - the library control bar and dialog bar in a real frame: child
// layout, the docking command, free bar ids, committed sizes, the extended style, the
// context menu, the grip strip and its buttons with their tool tips and presses, and
// dialog bars made from a template.
#include "DockingTestFrame.h"
#include "DockingTestIds.h"
#include "QvTestImage.h"
#include "SECDrawStyle.h"

namespace {
using ControlBars = DockingFixture;

// The focus test needs bars that have a caption, since it checks which caption is the active one.
const DWORD kTitleBar = BARX_GRIP_STRIP | BARX_TITLE_CAPTION | BARX_FLAT_BORDERS;

// Makes a plain Win32 child with no CWnd object behind it; Windows destroys it together with its
// parent. For a WS_CHILD window the menu argument carries the child id, hence the cast of nID. The
// rectangle is in client coordinates of pParent.
HWND MakeChild(CWnd* pParent, int nID, CRect rect) {
  return ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.Width(), rect.Height(),
                           pParent->m_hWnd, (HMENU)(INT_PTR)nID, AfxGetInstanceHandle(), NULL);
}

CRect ChildRect(HWND hWnd, CWnd* pParent) {
  CRect rect;
  ::GetWindowRect(hWnd, rect);
  // GetWindowRect answers in screen coordinates. Converting them to the parent's client area makes
  // the result comparable with GetClientRect and independent of where the frame stands on the
  // screen.
  pParent->ScreenToClient(rect);
  return rect;
}
}  // namespace

// ---- control bar ----------------------------------------------------------------------------------------
TEST_F(ControlBars, TheFirstChildFillsTheBarInsideTheStripOrAllOfAFloatingBar) {
  CCountingBar* pBar = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, BARX_GRIP_STRIP | BARX_FIT_FIRST_CHILD);
  ASSERT_NE(pBar, nullptr);
  HWND hFirst = MakeChild(pBar, 1, CRect(0, 0, 10, 10));
  // The second child keeps the rectangle it is given here, which shows that only the first one is
  // fitted.
  HWND hSecond = MakeChild(pBar, 2, CRect(30, 30, 40, 40));
  Layout();
  CRect rcClient;
  pBar->GetClientRect(rcClient);
  // Docked along the top: the strip (17) at the left and the end margin (3) elsewhere.
  EXPECT_EQ(ChildRect(hFirst, pBar), CRect(17, 3, rcClient.right - 3, rcClient.bottom - 3));
  EXPECT_EQ(ChildRect(hSecond, pBar), CRect(30, 30, 40, 40));
  m_pFrame->FloatControlBar(pBar, CPoint(200, 300));
  PumpAll();
  ASSERT_TRUE(pBar->IsFloating());
  pBar->GetClientRect(rcClient);
  // The client rectangle is read again because floating can change the bar's size. A floating bar
  // has no strip, so the child covers all of it, without the insets of 17 and 3.
  EXPECT_EQ(ChildRect(hFirst, pBar), rcClient);
}

TEST_F(ControlBars, TheInsideLeavesOutTheStripOrTheMarginAndAMarginPlacesTheFirstChild) {
  CCountingBar* pStrip = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f, BARX_GRIP_STRIP);
  CCountingBar* pMargin = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f, BARX_CLIENT_MARGIN | BARX_FIT_FIRST_CHILD);
  // A bar docked at the left has its strip along the top, so the 17 pixels come off the top
  // instead of the left side.
  CCountingBar* pLeft = Docked(103, AFX_IDW_DOCKBAR_LEFT, 0, 0, 1.0f, BARX_GRIP_STRIP);
  ASSERT_TRUE(pStrip && pMargin && pLeft);
  HWND hChild = MakeChild(pMargin, 1, CRect(0, 0, 5, 5));
  Layout();
  struct Case {
    CCountingBar* pBar;
    // The CRect serves as four separate distances here, not as a rectangle.
    CRect inset;  // left, top, right, bottom taken from the client rectangle
  } cases[] = {{pStrip, CRect(17, 3, 3, 3)}, {pLeft, CRect(3, 17, 3, 3)}, {pMargin, CRect(10, 10, 10, 10)}};
  for (const Case& c : cases) {
    CRect rcClient, rcInside;
    c.pBar->GetClientRect(rcClient);
    c.pBar->GetInsideRect(rcInside);
    // Right and bottom insets are subtracted, left and top ones added. For a client area of 200 x
    // 100, the left-docked bar's inset (3, 17, 3, 3) gives an inside of (3, 17)-(197, 97).
    EXPECT_EQ(rcInside, CRect(rcClient.left + c.inset.left, rcClient.top + c.inset.top,
                              rcClient.right - c.inset.right, rcClient.bottom - c.inset.bottom));
  }
  CRect rcInside;
  pMargin->GetInsideRect(rcInside);
  // The fitted child must match the rectangle that GetInsideRect reports, so layout and query have
  // to use the same margin.
  EXPECT_EQ(ChildRect(hChild, pMargin), rcInside);
}

TEST_F(ControlBars, FocusComingIntoABarMakesItsCaptionTheActiveOne) {
  CCountingBar* pOne = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f, kTitleBar);
  CCountingBar* pTwo = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f, kTitleBar);
  ASSERT_TRUE(pOne && pTwo);
  // The edit control gives the second bar a child that can take the keyboard focus.
  HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 20, 20, 60, 20, pTwo->m_hWnd, NULL,
                                 AfxGetInstanceHandle(), NULL);
  Layout();
  // Marking the wrong bar as active first proves that the update clears an old state, and not only
  // that it sets the new one.
  pOne->m_bCaptionActive = TRUE;
  m_pFrame->SetActiveWindow();
  ::SetFocus(hEdit);
  // MFC runs these updates when the application is idle. Calling them directly makes the result
  // independent of the message loop.
  pOne->OnUpdateCmdUI(m_pFrame, FALSE);
  pTwo->OnUpdateCmdUI(m_pFrame, FALSE);
  EXPECT_TRUE(pTwo->m_bCaptionActive);
  EXPECT_FALSE(pOne->m_bCaptionActive);
  EXPECT_TRUE(pTwo->m_bFocusInside);
}

TEST_F(ControlBars, AllowDockingTwiceRestoresTheAlignmentBits) {
  CCountingBar* pBar = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  ASSERT_NE(pBar, nullptr);
  // Two sides rather than all of them: if the second command simply allowed every side, the last
  // check would fail.
  pBar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
  Layout();
  pBar->SendMessage(WM_COMMAND, ID_SEC_ALLOW_DOCKING);
  PumpAll();
  EXPECT_EQ(pBar->m_dwDockStyle & CBRS_ALIGN_ANY, 0u);
  EXPECT_TRUE(pBar->IsFloating());  // a bar that may not dock cannot stay docked
  pBar->SendMessage(WM_COMMAND, ID_SEC_ALLOW_DOCKING);
  // Only the permission comes back here; the test does not expect the bar to dock again by itself.
  EXPECT_EQ(pBar->m_dwDockStyle & CBRS_ALIGN_ANY, (DWORD)(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT));
}

TEST_F(ControlBars, FindUnusedBarIdAnswersTheFirstFreeIdOrZero) {
  for (UINT nID = 100; nID < 105; nID++) ASSERT_NE(MakeBar(m_pFrame, nID, "Bar", 0), nullptr);
  EXPECT_EQ(SECControlBar::FindUnusedBarID(m_pFrame, 100), 105u);
  // The starting id is itself a candidate, so a free one is returned unchanged.
  EXPECT_EQ(SECControlBar::FindUnusedBarID(m_pFrame, 99), 99u);
  EXPECT_EQ(SECControlBar::FindUnusedBarID(m_pFrame, 300), 300u);
  // All thousand candidates taken.
  for (UINT nID = 105; nID < 1100; nID++) ASSERT_NE(MakeBar(m_pFrame, nID, "Bar", 0), nullptr);
  // Ids 100 to 1099 are now in use, which is every candidate of a search from 100, so the answer
  // is 0. A search from 101 reaches one id further and finds 1100.
  EXPECT_EQ(SECControlBar::FindUnusedBarID(m_pFrame, 100), 0u);
  EXPECT_EQ(SECControlBar::FindUnusedBarID(m_pFrame, 101), 1100u);
  // Near the largest id there are fewer candidates, and none past it.
  EXPECT_EQ(SECControlBar::FindUnusedBarID(m_pFrame, 0xFFFFFFFFu), 0xFFFFFFFFu);
  // Without a frame there are no bars to collide with, and the starting id is the answer.
  EXPECT_EQ(SECControlBar::FindUnusedBarID(NULL, 7), 7u);
}

TEST_F(ControlBars, ACommitStoresTheLengthInTheSizeOfItsState) {
  CCountingBar* pBar = MakeBar(m_pFrame, 101, "Bar", 0);
  ASSERT_NE(pBar, nullptr);
  EXPECT_EQ(pBar->m_szHorz, CSize(300, 180));
  // The share matters only in the modes with LM_STRETCH: they store 0.5 x 400 = 200, while the
  // others store the full 400.
  pBar->m_fPctWidth = 0.5f;
  struct Case {
    DWORD dwMode;
    // A pointer to member names which of the three sizes the mode must change; LM_HORZDOCK goes
    // with m_szHorz, LM_VERTDOCK with m_szVert, and neither with m_szFloat.
    CSize SECControlBar::*pSize;
    // True exactly in the cases with LM_LENGTHY, where the length passed in is a height and is
    // stored in cy instead of cx.
    bool bHeight;
    int nStored;
  } cases[] = {
      {LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT, &SECControlBar::m_szHorz, false, 200},
      {LM_HORZ | LM_HORZDOCK | LM_LENGTHY | LM_COMMIT, &SECControlBar::m_szHorz, true, 400},
      {LM_VERTDOCK | LM_LENGTHY | LM_STRETCH | LM_COMMIT, &SECControlBar::m_szVert, true, 200},
      {LM_VERTDOCK | LM_COMMIT, &SECControlBar::m_szVert, false, 400},
      {LM_HORZ | LM_COMMIT, &SECControlBar::m_szFloat, false, 400},
      {LM_HORZ | LM_LENGTHY | LM_COMMIT, &SECControlBar::m_szFloat, true, 400},
  };
  // The cases run on one bar and build on each other. The second changes only the height of
  // m_szHorz, so the width of 200 from the first is still there for the check after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dwMode);
    pBar->CalcDynamicLayout(400, c.dwMode);
    const CSize& size = pBar->*c.pSize;
    EXPECT_EQ(c.bHeight ? size.cy : size.cx, c.nStored);
  }
  EXPECT_EQ(pBar->m_nMRUWidth, 400u);
  // Without a commit nothing is stored.
  pBar->CalcDynamicLayout(77, LM_HORZ | LM_HORZDOCK);
  // This mode has no LM_COMMIT, so the length of 77 must leave no trace in the stored width.
  EXPECT_EQ(pBar->m_szHorz.cx, 200);
}

TEST_F(ControlBars, SetExBarStyleKeepsTheThemedGripBitAndTheSnapshotFollowsScaling) {
  CCountingBar* pBar = MakeBar(m_pFrame, 101, "Bar", BARX_THEMED_GRIP);
  ASSERT_NE(pBar, nullptr);
  struct Case {
    DWORD dwNew;
    DWORD dwExpected;
  } cases[] = {{0, BARX_THEMED_GRIP},
               {BARX_CONTEXT_MENU | BARX_SCALE_CHILDREN, BARX_CONTEXT_MENU | BARX_SCALE_CHILDREN | BARX_THEMED_GRIP},
               {BARX_THEMED_GRIP, BARX_THEMED_GRIP}};
  for (const Case& c : cases) {
    // The themed grip bit is fixed when the bar is made: a request of 0 still leaves it set, and
    // every other bit follows the request.
    pBar->SetExBarStyle(c.dwNew, FALSE);
    EXPECT_EQ(pBar->GetExBarStyle(), c.dwExpected);
    // The snapshot must exist exactly while BARX_SCALE_CHILDREN is set. The cases go from off to
    // on to off, so both its creation and its removal are covered.
    EXPECT_EQ(pBar->GetChildSnapshot() != nullptr, (c.dwNew & BARX_SCALE_CHILDREN) != 0);
  }
  CCountingBar* pPlain = MakeBar(m_pFrame, 102, "Plain", 0);
  // The reverse case: a bar made without the themed grip bit cannot gain it later, and only the
  // strip bit is taken from the request.
  pPlain->SetExBarStyle(BARX_THEMED_GRIP | BARX_GRIP_STRIP, FALSE);
  EXPECT_EQ(pPlain->GetExBarStyle(), (DWORD)BARX_GRIP_STRIP);
  // The first argument lists the bits to remove and the second those to add.
  pPlain->ModifyBarStyleEx(BARX_GRIP_STRIP, BARX_CLOSE_BUTTON, FALSE);
  EXPECT_EQ(pPlain->GetExBarStyle(), (DWORD)BARX_CLOSE_BUTTON);
}

TEST_F(ControlBars, FloatingInTheMainWindowSaysItIsNotAvailableWithoutTheMdiFrame) {
  CCountingBar* pBar = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, BARX_MAIN_WINDOW_FLOAT);
  ASSERT_NE(pBar, nullptr);
  Layout();
  struct Seen {
    int nBoxes = 0;
    CString strText;
  } seen;
  void* pOldContext = NULL;
  AFX_PROMPT_HOOK pOld = AfxSetPromptHook(
      [](const AFX_PROMPT& prompt, void* pContext) {
        // The lambda captures nothing, so that it can be passed as a plain function pointer; it
        // reaches the counters through the context pointer instead.
        Seen* p = static_cast<Seen*>(pContext);
        p->nBoxes++;
        p->strText = prompt.lpszText;
        return IDOK;
      },
      &seen, &pOldContext);
  // SendMessage returns only after the command has been handled, so the prompt has been counted
  // before the hook is taken out.
  pBar->SendMessage(WM_COMMAND, ID_SEC_FLOAT_IN_MAIN);
  // The hook points at a local variable, so the previous one must be back in place before this
  // test returns.
  AfxSetPromptHook(pOld, pOldContext);
  EXPECT_EQ(seen.nBoxes, 1);
  EXPECT_EQ(seen.strText, CString("Floating in the main window is not available."));
  EXPECT_EQ(pBar->m_pDockBar, Top());  // nothing moved
}

TEST_F(ControlBars, TheContextMenuOffersDockingAndHideExceptOnAutoHideBars) {
  CCountingBar* pBar = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, BARX_CONTEXT_MENU);
  ASSERT_NE(pBar, nullptr);
  Layout();
  // The position (-1, -1) is what Windows sends when the menu is asked for from the keyboard.
  pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)pBar->m_hWnd, MAKELPARAM(-1, -1));
  EXPECT_EQ(pBar->m_nContextMenus, 1);
  EXPECT_EQ(pBar->m_strMenuItems, CString("Allow Docking\nHide\n"));
  pBar->m_bAutoHideAllowed = TRUE;
  pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)pBar->m_hWnd, MAKELPARAM(-1, -1));
  // The count is never reset, so staying at 1 means that no further menu was opened.
  EXPECT_EQ(pBar->m_nContextMenus, 1);
  // Undone so that the next message is refused because of the missing style alone.
  pBar->m_bAutoHideAllowed = FALSE;
  pBar->SetExBarStyle(0, FALSE);
  pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)pBar->m_hWnd, MAKELPARAM(-1, -1));
  EXPECT_EQ(pBar->m_nContextMenus, 1);
}

// ---- grip strip and its buttons -------------------------------------------------------------------------
TEST_F(ControlBars, TheStripIs17PixelsAndItsButtonsTipOnlyWhenDockedWithToolTips) {
  SECGripperInfo info;
  EXPECT_EQ(info.GetStripWidth(), 17);
  EXPECT_EQ(info.GetStripHeight(), 17);
  const DWORD dwEx = BARX_GRIP_STRIP | BARX_CLOSE_BUTTON | BARX_EXPAND_BUTTON;
  // CBRS_TOOLTIPS is the only difference in style between the two bars, and therefore what decides
  // whether a button answers with a tip.
  CCountingBar* pTips = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f, dwEx, CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS);
  CCountingBar* pPlain = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f, dwEx);
  ASSERT_TRUE(pTips && pPlain);
  Layout();
  m_pFrame->UpdateWindow();
  // With an empty rectangle the centre points below would not lie on a button, so the test stops
  // here.
  ASSERT_FALSE(pTips->m_rcCloseBtn.IsRectEmpty());
  auto tip = [](CCountingBar* pBar, CPoint pt, CString& strText) {
    TOOLINFOA ti;
    ZeroMemory(&ti, sizeof(ti));
    INT_PTR nHit = pBar->OnToolHitTest(pt, &ti);
    // The text counts only after a hit; -1 is MFC's answer for no tool at the point, and gives an
    // empty string.
    strText = nHit != -1 && ti.lpszText != NULL ? CString(ti.lpszText) : CString();
    return nHit;
  };
  CString str;
  EXPECT_EQ(tip(pTips, pTips->m_rcCloseBtn.CenterPoint(), str), SEC_HIT_CLOSE_BUTTON);
  EXPECT_EQ(str, CString("Hide docked window"));
  EXPECT_EQ(tip(pTips, pTips->m_rcExpandBtn.CenterPoint(), str), SEC_HIT_EXPAND_BUTTON);
  EXPECT_EQ(str, CString("Expand docked window"));
  EXPECT_EQ(tip(pPlain, pPlain->m_rcCloseBtn.CenterPoint(), str), -1);
  EXPECT_EQ(tip(pTips, CPoint(100, 100), str), -1);
  // The expanded bar's button offers to contract.
  Top()->ExpandBar(pTips, 1);
  Layout();
  // Expanding can move the button, so the frame is laid out and painted again before its rectangle
  // is read.
  m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(tip(pTips, pTips->m_rcExpandBtn.CenterPoint(), str), SEC_HIT_EXPAND_BUTTON);
  EXPECT_EQ(str, CString("Contract docked window"));
  // Floating, the strip and its tips are gone.
  CRect rcClose = pTips->m_rcCloseBtn;
  m_pFrame->FloatControlBar(pTips, CPoint(200, 300));
  PumpAll();
  // Uses the rectangle saved before floating, so the point tested is one that did have a tip while
  // docked.
  EXPECT_EQ(tip(pTips, rcClose.CenterPoint(), str), -1);
}

TEST_F(ControlBars, ACloseReleasedOutsideItsButtonOnlyCancelsThePress) {
  CCountingBar* pBar = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f, BARX_GRIP_STRIP | BARX_CLOSE_BUTTON);
  CCountingBar* pOther = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f);
  ASSERT_TRUE(pBar && pOther);
  Layout();
  m_pFrame->UpdateWindow();
  // Kept for both presses; the cancelled one leaves the bar in place, so the point still lies on
  // the button.
  CPoint ptClose = pBar->m_rcCloseBtn.CenterPoint();
  ASSERT_FALSE(pBar->m_rcCloseBtn.IsRectEmpty());
  pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClose.x, ptClose.y));
  EXPECT_TRUE(pBar->m_bClosePressed);
  EXPECT_EQ(::GetCapture(), pBar->m_hWnd);
  // The point (120, 60) lies off the button. The release must end the press and the mouse capture
  // without hiding the bar.
  pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(120, 60));
  PumpAll();
  EXPECT_FALSE(pBar->m_bClosePressed);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  EXPECT_TRUE(pBar->IsWindowVisible());
  EXPECT_EQ(pBar->m_pDockBar, Top());
  // Released on the button: the bar is hidden.
  pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClose.x, ptClose.y));
  pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClose.x, ptClose.y));
  PumpAll();
  EXPECT_FALSE(pBar->IsWindowVisible());
  // The left edge of 1 is where a row's first bar starts, so the hidden bar no longer takes up
  // space.
  EXPECT_EQ(RectIn(pOther, Top()).left, 1);  // the other bar takes the row
}

TEST_F(ControlBars, InTheGradientStyleOnlyALeftDockedBarShowsGripLines) {
  SetDrawStyle(3);
  const DWORD dwEx = BARX_GRIP_STRIP | BARX_FLAT_BORDERS;
  CCountingBar* pTop = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, dwEx);
  CCountingBar* pLeft = Docked(102, AFX_IDW_DOCKBAR_LEFT, 0, 0, 1.0f, dwEx);
  ASSERT_TRUE(pTop && pLeft);
  Layout();
  SEC_AUX_DATA& aux = GetAuxData();
  QvImage image;
  // Top-docked: the strip at the left edge, a gradient across it and no grip lines.
  ASSERT_TRUE(QvDrawWindow(pTop->m_hWnd, image, true));
  int y = image.height / 2;
  COLORREF crStart = image.ColorAt(2, y), crEnd = image.ColorAt(18, y);
  EXPECT_NE(crStart, crEnd);
  // Columns 2 to 18 are 17 pixels, the full width of the strip. A highlight pixel in one of them
  // would mean a grip line.
  for (int x = 2; x < 19; x++) {
    EXPECT_NE(image.ColorAt(x, y), aux.clrBtnHilite) << x;
    EXPECT_EQ(image.ColorAt(x, y), image.ColorAt(x, y + 5)) << x;  // bands run down the strip
  }
  // Left-docked: the strip along the top with two raised grip lines.
  ASSERT_TRUE(QvDrawWindow(pLeft->m_hWnd, image, true));
  // Here the lines run across the strip, so the samples go down one column at mid-width. Each line
  // shows a highlight pixel and, two pixels below, a shadow pixel: 6 and 8, then 10 and 12.
  int x = image.width / 2;
  EXPECT_EQ(image.ColorAt(x, 6), aux.clrBtnHilite);
  EXPECT_EQ(image.ColorAt(x, 8), aux.clrBtnShadow);
  EXPECT_EQ(image.ColorAt(x, 10), aux.clrBtnHilite);
  EXPECT_EQ(image.ColorAt(x, 12), aux.clrBtnShadow);
}

// ---- dialog bar -------------------------------------------------------------------------------------------
TEST_F(ControlBars, ADialogBarMadeWithoutVisibleStaysHiddenAtTheOrigin) {
  SECDialogBar* pBar = new SECDialogBar;
  // The bar deletes itself when its window is destroyed, so it has to come from the heap and needs
  // no delete here.
  pBar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(pBar->Create(m_pFrame, IDD_TEST_DIALOGBAR, CBRS_LEFT | CBRS_SIZE_DYNAMIC, 0, 120));
  EXPECT_FALSE(pBar->IsWindowVisible());
  EXPECT_EQ(RectIn(pBar, m_pFrame).TopLeft(), CPoint(0, 0));
  EXPECT_EQ(pBar->GetDlgCtrlID(), 120);
  EXPECT_EQ(pBar->m_nTemplateID, (UINT)IDD_TEST_DIALOGBAR);
  CRect rect;
  pBar->GetWindowRect(rect);
  // The docked and floating sizes both start as the size of the window made from the template.
  EXPECT_EQ(pBar->m_szHorz, rect.Size());
  EXPECT_EQ(pBar->m_szFloat, rect.Size());
  EXPECT_NE(pBar->GetDlgItem(IDC_TEST_SECOND), nullptr);
  // A template that does not exist, or no parent, makes no bar.
  SECDialogBar missing;
  // This bar is a local object and keeps no window after either failure, so it can be used for
  // both attempts.
  EXPECT_FALSE(missing.Create(m_pFrame, 9999u, CBRS_LEFT, 0, 121));
  EXPECT_FALSE(missing.Create(NULL, IDD_TEST_DIALOGBAR, CBRS_LEFT, 0, 121));
  EXPECT_EQ(missing.m_hWnd, (HWND)NULL);
}

TEST_F(ControlBars, DialogControlsScaleOnlyWithScaleChildrenAndFitStretchesOnlyTheFirst) {
  struct Case {
    DWORD dwEx;
    bool bFirstScaled, bSecondScaled, bFirstFilled;
  } cases[] = {{0, false, false, false},
               {BARX_SCALE_CHILDREN, true, true, false},
               {BARX_FIT_FIRST_CHILD, false, false, true}};
  // Counts up so that each case's bar has its own id.
  UINT nID = 130;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dwEx);
    SECDialogBar* pBar = new SECDialogBar;
    pBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pBar->Create(m_pFrame, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_LEFT, c.dwEx, nID++));
    CWnd* pFirst = pBar->GetDlgItem(IDC_TEST_FIRST);
    CWnd* pSecond = pBar->GetDlgItem(IDC_TEST_SECOND);
    CRect rc1 = RectIn(pFirst, pBar), rc2 = RectIn(pSecond, pBar), rcClient;
    pBar->GetClientRect(rcClient);
    // The window is set to twice the client size, and the expected values take the client area to
    // double with it. That holds only while the bar has no border outside its client area.
    pBar->SetWindowPos(NULL, 0, 0, rcClient.Width() * 2, rcClient.Height() * 2, SWP_NOMOVE | SWP_NOZORDER);
    CRect rcNew1 = RectIn(pFirst, pBar), rcNew2 = RectIn(pSecond, pBar);
    // Scaling doubles position as well as size: a control at (10, 8)-(60, 22) must end at (20,
    // 16)-(120, 44). Fitting ignores the old rectangle and fills the client area from (0, 0).
    CRect rcWant1 = c.bFirstScaled   ? CRect(rc1.left * 2, rc1.top * 2, rc1.right * 2, rc1.bottom * 2)
                    : c.bFirstFilled ? CRect(0, 0, rcClient.Width() * 2, rcClient.Height() * 2)
                                     : rc1;
    CRect rcWant2 = c.bSecondScaled ? CRect(rc2.left * 2, rc2.top * 2, rc2.right * 2, rc2.bottom * 2) : rc2;
    EXPECT_EQ(rcNew1, rcWant1);
    EXPECT_EQ(rcNew2, rcWant2);
    // Destroying the window also frees the bar, so pBar and its controls must not be used after
    // this.
    pBar->DestroyWindow();
  }
}
