// WorkbookFrameTests.cpp - the workbook as a library MDI frame: mouse input reaches the
// frame's filter tree after the tab row, a clicked sheet takes over from a docked active
// frame, a sheet loaded for a menu bar refreshes the row, and bars floated in the main window
// live in sheets of their own with the bar's icon on their tab.
#include <gtest/gtest.h>

#include <WinPump.h>

#include "FrameTestSupport.h"
#include "SECDrawStyle.h"
#include "SECWorkbookWnd.h"

namespace {
const UINT kFrameSheetResource = 104;

// Counts the mouse messages it is offered, notes whether a tab was still pressed when the
// button-up came, and consumes button-ups.
class CMouseSpyFilter : public SECMsgFilter {
public:
  int OnFilter(UINT message, WPARAM, LPARAM, LRESULT*) override {
    if (message == WM_MOUSEMOVE) m_nMoves++;
    if (message != WM_LBUTTONUP) return 0;
    m_nUps++;
    for (int i = 0; i < m_pBook->GetWorksheetCount(); i++)
      if (m_pBook->GetWorksheet(i)->m_bPressed) m_bPressedAtUp = true;
    return SEC_FILTER_CONSUMED;
  }
  SECWorkbookWnd* m_pBook = NULL;
  int m_nMoves = 0;
  int m_nUps = 0;
  bool m_bPressedAtUp = false;
};

class WorkbookFrame : public ::testing::Test {
protected:
  void SetUp() override {
    SetDrawStyle(1);
    m_pBook = new SECWorkbookWnd;
    ASSERT_TRUE(m_pBook->Create(NULL, "Workbook", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(20, 20, 620, 420)));
    m_pBook->EnableDocking(CBRS_ALIGN_ANY);
    m_pBook->ShowTabs(TRUE);
    m_pBook->RecalcLayout();
    PumpAll();
  }
  void TearDown() override {
    if (::GetCapture() != NULL) ::ReleaseCapture();
    if (m_pBook != NULL && ::IsWindow(m_pBook->m_hWnd)) m_pBook->DestroyWindow();
    PumpAll();
  }
  SECWorksheetWnd* AddSheet(const char* title) {
    SECWorksheetWnd* pSheet = new SECWorksheetWnd;
    if (!pSheet->LoadFrame(kFrameSheetResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, m_pBook)) return NULL;
    pSheet->SetWindowText(title);
    pSheet->MDIActivate();
    PumpAll();
    return pSheet;
  }
  CPoint TabMiddle(SECWorksheetWnd* pSheet) {
    POINT p[7];
    int n;
    m_pBook->GetTabPolygon(pSheet, p, n);
    return CPoint((p[0].x + p[5].x) / 2, (p[0].y + p[2].y) / 2);
  }
  CRect MDIRect() {
    CRect rc;
    ::GetWindowRect(m_pBook->m_hWndMDIClient, &rc);
    m_pBook->ScreenToClient(&rc);
    return rc;
  }
  SECWorkbookWnd* m_pBook = NULL;
};
}  // namespace

// A real click on another sheet's tab: the row presses and releases the tab before the
// frame's filters see the button-up, and each message reaches the filters once, even when a
// filter consumes the button-up.
TEST_F(WorkbookFrame, ARealClickOnATabReachesTheFiltersOnceAfterTheRow) {
  SECWorksheetWnd* pA = AddSheet("Orders");
  SECWorksheetWnd* pB = AddSheet("Stock");
  ASSERT_TRUE(pA && pB);
  ASSERT_EQ(m_pBook->MDIGetActive(), pB);
  CMouseSpyFilter* pSpy = new CMouseSpyFilter;
  pSpy->m_pBook = m_pBook;
  m_pBook->GetFilterRoot()->AddChild(pSpy);

  CPoint pt = TabMiddle(pA);
  m_pBook->ClientToScreen(&pt);
  ASSERT_TRUE(MoveCursorSettled(pt.x, pt.y));
  const int nMovesBefore = pSpy->m_nMoves;
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(::SendInput(2, in, sizeof(INPUT)), 2u);
  EXPECT_TRUE(PumpUntil([&] { return pSpy->m_nUps > 0; }));
  PumpAll();
  EXPECT_EQ(m_pBook->MDIGetActive(), pA);
  EXPECT_EQ(pSpy->m_nUps, 1);
  EXPECT_FALSE(pSpy->m_bPressedAtUp);
  EXPECT_FALSE(pA->m_bPressed);
  EXPECT_GE(nMovesBefore, 1);

  // By message: one move, one offer.
  const int nMoves = pSpy->m_nMoves;
  const CPoint ptB = TabMiddle(pB);
  m_pBook->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptB.x, ptB.y));
  EXPECT_EQ(pSpy->m_nMoves, nMoves + 1);
}

// A docked active frame stands in for the active sheet until a sheet's tab is clicked.
TEST_F(WorkbookFrame, ClickingASheetTabDropsTheDockedActiveFrame) {
  SECWorksheetWnd* pA = AddSheet("Orders");
  SECWorksheetWnd* pB = AddSheet("Stock");
  ASSERT_TRUE(pA && pB);
  SECFrameBar* pBar = new SECFrameBar;
  pBar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(pBar->Create(m_pBook, "Dockable", WS_CHILD | WS_VISIBLE | CBRS_TOP, 0, 310));
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  m_pBook->DockControlBarEx(pBar, AFX_IDW_DOCKBAR_LEFT, 0, 0, 1.0f, 120);
  CDocument* pDoc = new CFrameTestDoc;
  pDoc->m_bAutoDelete = FALSE;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CFrameTestView);
  context.m_pCurrentDoc = pDoc;
  SECDockableFrame* pDockable = new SECDockableFrame;
  ASSERT_TRUE(pDockable->Create(NULL, "Dockable", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), pBar, NULL, 0, &context));
  pDockable->InitialUpdateFrame(pDoc, TRUE);
  m_pBook->RecalcLayout();
  PumpAll();
  m_pBook->ActivateDockedFrame(pDockable, TRUE);
  ASSERT_EQ(m_pBook->GetDockedActiveFrame(), pDockable);

  const CPoint pt = TabMiddle(pA);
  m_pBook->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  m_pBook->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  PumpAll();
  EXPECT_EQ(m_pBook->GetDockedActiveFrame(), nullptr);
  EXPECT_EQ(m_pBook->MDIGetActive(), pA);
  EXPECT_EQ(m_pBook->GetActiveFrame(), pA);
  m_pBook->DestroyWindow();
  PumpAll();
  delete pDoc;
}

// A sheet loaded for a menu bar holds no shared menu: its menu update asks the client
// wrapper for a refresh of the row; a sheet without a menu id changes nothing.
TEST_F(WorkbookFrame, AMenuUpdateOfASheetLoadedForAMenuBarRefreshesTheRow) {
  SECWorksheetWnd* pA = AddSheet("Orders");
  SECWorksheetWnd* pB = AddSheet("Stock");
  ASSERT_TRUE(pA && pB);
  ASSERT_EQ(pB->m_hMenuShared, (HMENU)NULL);
  const struct {
    BOOL bHasMenuID;
    int nLastActive;
  } cases[] = {{FALSE, 7}, {TRUE, 1}};
  for (const auto& k : cases) {
    pB->m_bHasMenuID = k.bHasMenuID;
    m_pBook->m_nLastActive = 7;
    pB->RefreshFrameMenu(pB);
    EXPECT_EQ(m_pBook->m_nLastActive, k.nLastActive) << k.bHasMenuID;
  }
  pB->m_bHasMenuID = FALSE;
}

// "Float In Main Window" in a workbook: the bar gets a sheet with the bar's title and big
// icon; closing the sheet hides it with the bar, and its tab takes no place.
TEST_F(WorkbookFrame, ABarFloatedInTheMainWindowLivesInASheetWithTheBarsIcon) {
  SECWorksheetWnd* pA = AddSheet("Orders");
  ASSERT_NE(pA, nullptr);
  CCountingBar* pBar = MakeBar(m_pBook, 301, "Machines", 0x10F31);
  ASSERT_NE(pBar, nullptr);
  HICON hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFrameSheetResource), IMAGE_ICON, 32, 32, 0);
  ASSERT_NE(hIcon, (HICON)NULL);
  pBar->SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hIcon);
  m_pBook->DockControlBarEx(pBar, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, 120);
  m_pBook->RecalcLayout();
  PumpAll();

  m_pBook->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
  PumpAll();
  CFrameWnd* pChild = pBar->m_pDockBar->GetParentFrame();
  ASSERT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(SECControlBarWorksheet)));
  SECControlBarWorksheet* pSheet = static_cast<SECControlBarWorksheet*>(pChild);
  EXPECT_TRUE(m_pBook->IsFloatingAsMDIChild(pBar));
  EXPECT_EQ(m_pBook->GetWorksheetCount(), 2);
  EXPECT_EQ(pSheet->m_nPosition, 1);
  EXPECT_NE(pSheet->m_hIcon, (HICON)NULL);
  EXPECT_NE(pSheet->m_hIcon, hIcon);  // its own copy
  EXPECT_EQ((HICON)pSheet->SendMessage(WM_GETICON, ICON_BIG, 0), hIcon);
  CString strTitle;
  pSheet->GetWindowText(strTitle);
  EXPECT_EQ(strTitle, "Machines");
  EXPECT_EQ(pSheet->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  // Moving the sheet is remembered as the bar's float position; sizing it sizes the bar.
  int nBarWidths[2];
  for (int i = 0; i < 2; i++) {
    pSheet->SetWindowPos(NULL, 50 + 10 * i, 40, 300 + 60 * i, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpAll();
    CRect rcSheet, rcBar;
    pSheet->GetWindowRect(rcSheet);
    EXPECT_EQ(pBar->m_pDockContext->m_ptMRUFloatPos, rcSheet.TopLeft());
    pBar->GetWindowRect(rcBar);
    nBarWidths[i] = rcBar.Width();
  }
  EXPECT_EQ(nBarWidths[1] - nBarWidths[0], 60);

  // Closed while active or while another sheet is: the other sheet ends up active.
  for (bool bActive : {false, true}) {
    if (bActive) {
      m_pBook->ShowControlBar(pBar, TRUE, FALSE);
      pSheet->MDIActivate();
    } else {
      pA->MDIActivate();
    }
    PumpAll();
    ASSERT_TRUE(pSheet->IsWindowVisible()) << bActive;
    HWND hSheet = pSheet->m_hWnd;
    pSheet->SendMessage(WM_CLOSE);
    PumpAll();
    ASSERT_TRUE(::IsWindow(hSheet));
    EXPECT_FALSE(pSheet->IsWindowVisible()) << bActive;
    EXPECT_FALSE(pBar->IsWindowVisible()) << bActive;
    EXPECT_EQ(pBar->m_pDockBar->GetParentFrame(), pSheet);
    EXPECT_EQ(m_pBook->MDIGetActive(), pA) << bActive;
  }
  m_pBook->DestroyWindow();
  PumpAll();
  ::DestroyIcon(hIcon);
}

// A float-frame class that makes no floating dock bar cannot take a bar: no child is left.
TEST_F(WorkbookFrame, AFloatFrameClassWithoutADockBarGivesNoChild) {
  SECWorksheetWnd* pA = AddSheet("Orders");
  ASSERT_NE(pA, nullptr);
  m_pBook->m_pMDIFloatFrameClass = RUNTIME_CLASS(SECWorksheetWnd);
  EXPECT_EQ(m_pBook->CreateMDIFloatFrame(), nullptr);
  PumpAll();
  EXPECT_EQ(m_pBook->GetWorksheetCount(), 1);
  EXPECT_EQ(::GetWindow(m_pBook->m_hWndMDIClient, GW_CHILD), pA->m_hWnd);
  EXPECT_EQ(::GetWindow(pA->m_hWnd, GW_HWNDNEXT), (HWND)NULL);
}
