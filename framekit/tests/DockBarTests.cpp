// DockBarTests.cpp - library dock bars in a real frame: the geometry of a shared row,
// expanding and contracting, the bar and row splitters with their limits and cancels,
// floating frames that follow their last visible bar, placeholders, and the paints of a
// frame resize.
#include "DockingTestFrame.h"

namespace {
class DockBars : public DockingFixture {
protected:
  SECDockBarSplitter* FindSplitter(SECDockBar* pDock, int nKind) {
    for (INT_PTR i = 0; i < pDock->GetSplitters().GetSize(); i++) {
      SECDockBarSplitter* p = static_cast<SECDockBarSplitter*>(pDock->GetSplitters()[i]);
      if (p->m_nKind == nKind) return p;
    }
    return NULL;
  }
  // Drags a splitter by posted messages: a move to ptTo (client coordinates of the dock
  // bar), then nEndMessage (button up, Esc or the right button).
  int DragSplitter(SECDockBar* pDock, SECDockBarSplitter* p, CPoint ptTo, UINT nEndMessage = WM_LBUTTONUP) {
    CPoint ptFrom = p->m_rect.CenterPoint();
    pDock->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    if (nEndMessage == WM_KEYDOWN) pDock->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    else pDock->PostMessage(nEndMessage, 0, MAKELPARAM(ptTo.x, ptTo.y));
    int nMoved = pDock->OnSplitterDragged(p, ptFrom.x, ptFrom.y);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    Layout();
    return nMoved;
  }
};
}  // namespace

TEST_F(DockBars, TwoShareBarsSplitA406PixelRowWithASixPixelSplitter) {
  CCountingBar* pOne = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f);
  CCountingBar* pTwo = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f);
  ASSERT_TRUE(pOne && pTwo);
  Layout();
  ASSERT_EQ(RectIn(Top(), m_pFrame).Width(), 406);
  // Each share is committed as 0.5 x (406 - 6); the last bar is stretched to the end.
  EXPECT_EQ(pOne->m_szHorz.cx, 200);
  CRect rcOne = RectIn(pOne, Top()), rcTwo = RectIn(pTwo, Top());
  EXPECT_EQ(rcOne.left, 1);
  EXPECT_EQ(rcOne.right, 201);
  EXPECT_EQ(rcTwo.left, 207);
  EXPECT_EQ(rcTwo.right, 406);
  SECDockBarSplitter* pSplitter = FindSplitter(Top(), 1);
  ASSERT_NE(pSplitter, nullptr);
  EXPECT_EQ(pSplitter->m_rect.left, 201);
  EXPECT_EQ(pSplitter->m_rect.right, 207);
  // Both bars lie in one row: [empty, one, two, empty].
  ASSERT_EQ(Top()->m_arrBars.GetSize(), 4);
  EXPECT_EQ(Top()->m_arrBars[1], pOne);
  EXPECT_EQ(Top()->m_arrBars[2], pTwo);
  // The frame's client area starts below the row and its row splitter.
  CRect rcTop = RectIn(Top(), m_pFrame);
  EXPECT_GE(rcTop.bottom, rcOne.bottom + 6);
}

TEST_F(DockBars, ExpandingGivesTheWholeRowAndContractingSharesItEvenly) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  CCountingBar* pB = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 1.0f);
  CCountingBar* pC = Docked(103, AFX_IDW_DOCKBAR_TOP, 0, 2, 1.0f);
  ASSERT_TRUE(pA && pB && pC);
  Layout();
  const float fMin = 18.0f / 406.0f;
  Top()->ExpandBar(pB, 1);
  EXPECT_FLOAT_EQ(pB->m_fPctWidth, 1.0f);
  EXPECT_FLOAT_EQ(pA->m_fPctWidth, fMin);
  EXPECT_FLOAT_EQ(pC->m_fPctWidth, fMin);
  EXPECT_TRUE(Top()->IsBarExpanded(pB));
  EXPECT_FALSE(Top()->IsBarExpanded(pA));
  Layout();
  EXPECT_TRUE(Top()->IsBarExpanded(pB));
  Top()->ExpandBar(pB, 2);
  for (CCountingBar* pBar : {pA, pB, pC}) EXPECT_FLOAT_EQ(pBar->m_fPctWidth, 1.0f / 3.0f);
  Top()->ExpandBar(pB, 7);  // no such mode: nothing changes
  for (CCountingBar* pBar : {pA, pB, pC}) EXPECT_FLOAT_EQ(pBar->m_fPctWidth, 1.0f / 3.0f);
  EXPECT_FALSE(Top()->IsBarExpanded(pB));
  EXPECT_FALSE(Top()->IsOnlyBarInRow(pB));
}

TEST_F(DockBars, BarSplitterKeeps24PixelsPerBarAndEscOrRightButtonChangeNothing) {
  CCountingBar* pOne = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f);
  CCountingBar* pTwo = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f);
  ASSERT_TRUE(pOne && pTwo);
  Layout();
  struct Case {
    int x;
    UINT nEnd;
    int nMoved;  // the splitter's start moves from 201 to its bound
  } cases[] = {
      {-500, WM_KEYDOWN, 0},     // Esc
      {-500, WM_RBUTTONDOWN, 0}, // right button
      {-500, WM_LBUTTONUP, 24 - 201},
      {5000, WM_LBUTTONUP, 406 - 24 - 6 - 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SCOPED_TRACE(c.nEnd);
    SECDockBarSplitter* pSplitter = FindSplitter(Top(), 1);
    ASSERT_NE(pSplitter, nullptr);
    CRect rcOne = RectIn(pOne, Top()), rcTwo = RectIn(pTwo, Top());
    float fOne = pOne->m_fPctWidth, fTwo = pTwo->m_fPctWidth;
    int nMoved = DragSplitter(Top(), pSplitter, CPoint(c.x, pSplitter->m_rect.CenterPoint().y), c.nEnd);
    EXPECT_EQ(nMoved, c.nMoved);
    if (c.nMoved == 0) {
      EXPECT_EQ(RectIn(pOne, Top()), rcOne);
      EXPECT_EQ(RectIn(pTwo, Top()), rcTwo);
      EXPECT_FLOAT_EQ(pOne->m_fPctWidth, fOne);
      EXPECT_FLOAT_EQ(pTwo->m_fPctWidth, fTwo);
    }
    // No bar is ever shorter than 18 pixels, nor within 24 of the row's ends.
    EXPECT_GE(RectIn(pOne, Top()).Width(), 18);
    EXPECT_GE(RectIn(pTwo, Top()).Width(), 18);
    EXPECT_NEAR(pOne->m_fPctWidth + pTwo->m_fPctWidth, 1.0f, 0.001f);
  }
  // After the last drag the first bar ends 24 + 6 before the row's end, give or take the
  // truncation of its share.
  EXPECT_NEAR(RectIn(pOne, Top()).right, 406 - 30, 1);
}

TEST_F(DockBars, RowSplitterKeepsTheRowAndTheClientAreaAtLeast19Pixels) {
  CCountingBar* pOne = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  ASSERT_NE(pOne, nullptr);
  Layout();
  SECDockBarSplitter* pSplitter = FindSplitter(Top(), 0);
  ASSERT_NE(pSplitter, nullptr);
  EXPECT_EQ(pSplitter->m_rect.top, RectIn(pOne, Top()).bottom);
  // Up as far as it goes: the row keeps 19 pixels.
  DragSplitter(Top(), pSplitter, CPoint(100, -2000));
  EXPECT_EQ(RectIn(pOne, Top()).Height(), 19);
  // Down as far as it goes: the client area keeps 19 pixels.
  pSplitter = FindSplitter(Top(), 0);
  ASSERT_NE(pSplitter, nullptr);
  DragSplitter(Top(), pSplitter, CPoint(100, 5000));
  CRect rectLeft;
  m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, &rectLeft);
  EXPECT_GE(rectLeft.Height(), 19);
  EXPECT_GT(RectIn(pOne, Top()).Height(), 300);
  // Esc leaves the row as it is.
  int nHeight = RectIn(pOne, Top()).Height();
  pSplitter = FindSplitter(Top(), 0);
  EXPECT_EQ(DragSplitter(Top(), pSplitter, CPoint(100, 40), WM_KEYDOWN), 0);
  EXPECT_EQ(RectIn(pOne, Top()).Height(), nHeight);
}

TEST_F(DockBars, TakingTheLastVisibleBarOutOfAFloatingDockBarHidesItsFrame) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  CCountingBar* pB = MakeBar(m_pFrame, 102, "B", 0);
  ASSERT_TRUE(pA && pB);
  m_pFrame->FloatControlBar(pA, CPoint(200, 300));
  PumpAll();
  ASSERT_TRUE(pA->IsFloating());
  CFrameWnd* pMini = pA->GetParentFrame();
  ASSERT_TRUE(pMini->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd)));
  EXPECT_TRUE(pMini->IsWindowVisible());
  // A hidden bar shares the floating dock bar; the visible one goes back to the top.
  SECDockBar* pFloating = &static_cast<SECMiniDockFrameWnd*>(pMini)->m_wndSECDockBar;
  pFloating->DockControlBar(pB);
  pB->ShowWindow(SW_HIDE);
  m_pFrame->DockControlBar(pA, Top());
  PumpAll();
  EXPECT_EQ(pA->m_pDockBar, Top());
  ASSERT_TRUE(::IsWindow(pMini->m_hWnd));
  EXPECT_FALSE(pMini->IsWindowVisible());
  // Its last bar going too destroys the frame.
  HWND hWndMini = pMini->m_hWnd;
  m_pFrame->DockControlBar(pB, Top());
  PumpAll();
  EXPECT_FALSE(::IsWindow(hWndMini));
}

TEST_F(DockBars, TogglingDockingTwiceReturnsTheBarToItsPlaceAndShare) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.25f);
  CCountingBar* pB = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.25f);
  CCountingBar* pC = Docked(103, AFX_IDW_DOCKBAR_TOP, 0, 2, 0.5f);
  ASSERT_TRUE(pA && pB && pC);
  for (CCountingBar* pBar : {pA, pB, pC}) pBar->m_bShareSettled = TRUE;
  pA->m_fPctWidth = pB->m_fPctWidth = 0.25f;
  pC->m_fPctWidth = 0.5f;
  Layout();
  int nIndex = Top()->FindBar(pB);
  float fPct = pB->m_fPctWidth;
  EXPECT_FLOAT_EQ(fPct, 0.25f);
  pB->m_pDockContext->ToggleDocking();
  PumpAll();
  ASSERT_TRUE(pB->IsFloating());
  // Its place in the row is held by its id.
  EXPECT_EQ(Top()->m_arrBars[nIndex], reinterpret_cast<void*>((UINT_PTR)102));
  pB->m_pDockContext->ToggleDocking();
  PumpAll();
  EXPECT_EQ(pB->m_pDockBar, Top());
  EXPECT_EQ(Top()->FindBar(pB), nIndex);
  EXPECT_EQ(Top()->FindBar(reinterpret_cast<CControlBar*>((UINT_PTR)102)), -1);
  EXPECT_NEAR(pB->m_fPctWidth, fPct, 0.0001f);
  EXPECT_TRUE(pB->IsWindowVisible());
  EXPECT_LT(RectIn(pA, Top()).right, RectIn(pB, Top()).left);
  EXPECT_LT(RectIn(pB, Top()).right, RectIn(pC, Top()).left);
}

TEST_F(DockBars, AFrameResizeRepaintsEachBarAtMostOnce) {
  CCountingBar* pOne = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f);
  CCountingBar* pTwo = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f);
  CCountingBar* pLeft = Docked(103, AFX_IDW_DOCKBAR_LEFT, 0, 0, 1.0f);
  ASSERT_TRUE(pOne && pTwo && pLeft);
  Layout();
  m_pFrame->UpdateWindow();
  PumpAll();
  for (CCountingBar* pBar : {pOne, pTwo, pLeft}) pBar->m_nPaints = 0;
  m_pFrame->SetWindowPos(NULL, 0, 0, 506, 560, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpAll();
  m_pFrame->UpdateWindow();
  PumpAll();
  EXPECT_EQ(RectIn(pTwo, Top()).right, 506);
  for (CCountingBar* pBar : {pOne, pTwo, pLeft}) {
    EXPECT_LE(pBar->m_nPaints, 1);
  }
  // The bars whose size changed were painted at all.
  EXPECT_EQ(pTwo->m_nPaints, 1);
}

TEST_F(DockBars, ShareBarsOnTheLeftSplitItsHeight) {
  CCountingBar* pOne = Docked(101, AFX_IDW_DOCKBAR_LEFT, 0, 0, 0.5f);
  CCountingBar* pTwo = Docked(102, AFX_IDW_DOCKBAR_LEFT, 0, 1, 0.5f);
  ASSERT_TRUE(pOne && pTwo);
  Layout();
  CRect rcLeft = RectIn(Left(), m_pFrame);
  CRect rcOne = RectIn(pOne, Left()), rcTwo = RectIn(pTwo, Left());
  EXPECT_EQ(rcOne.left, rcTwo.left);
  EXPECT_EQ(rcOne.Width(), rcTwo.Width());
  EXPECT_EQ(rcOne.bottom + 6, rcTwo.top);
  EXPECT_EQ(rcTwo.bottom, rcLeft.Height());
  EXPECT_EQ(rcOne.Height(), (int)(0.5f * (float)(rcLeft.Height() - 6)));
  // The left dock bar's row splitter lies right of its last row, 2 pixels further out,
  // and the dock bar ends where the row's 6 pixels end.
  SECDockBarSplitter* pRow = FindSplitter(Left(), 0);
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->m_nOrient, 1);
  EXPECT_EQ(pRow->m_rect.left, rcOne.right + 2);
  EXPECT_EQ(rcLeft.Width(), rcOne.right + 6);
}

TEST_F(DockBars, RowsAndPositionsFollowTheRequestAndImpossibleRowsAppend) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_LEFT, 0, 0, 1.0f);
  CCountingBar* pB = Docked(102, AFX_IDW_DOCKBAR_LEFT, 1, 1, 0.5f);  // row 1 does not exist yet
  CCountingBar* pC = Docked(103, AFX_IDW_DOCKBAR_LEFT, 1, 1, 0.5f);
  CCountingBar* pD = Docked(104, AFX_IDW_DOCKBAR_LEFT, 0, 0, 1.0f);
  ASSERT_TRUE(pA && pB && pC && pD);
  // [empty, D, A, empty, B, C, empty]
  const void* want[] = {NULL, pD, pA, NULL, pB, pC, NULL};
  ASSERT_EQ(Left()->m_arrBars.GetSize(), 7);
  for (int i = 0; i < 7; i++) EXPECT_EQ(Left()->m_arrBars[i], want[i]) << i;
  EXPECT_EQ(Left()->DockBarAtRowPos(pB, 5, 99), 6);  // past the last row: a new last row
  EXPECT_EQ(Left()->m_arrBars[Left()->m_arrBars.GetSize() - 1], (void*)NULL);
  EXPECT_TRUE(Left()->IsOnlyBarInRow(pB));
  EXPECT_FALSE(Left()->IsOnlyBarInRow(pA));
}

TEST_F(DockBars, ADroppedRectangleJoinsTheRowItCoversBeforeOrAfterTheBarUnderIt) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  CCountingBar* pB = MakeBar(m_pFrame, 102, "B", 0);
  CCountingBar* pC = MakeBar(m_pFrame, 103, "C", 0);
  ASSERT_TRUE(pA && pB && pC);
  Layout();
  CRect rcA;
  pA->GetWindowRect(rcA);
  // Over the left part of A: in front of it, in its row.
  m_pFrame->DockControlBar(pB, Top(), CRect(rcA.left + 10, rcA.top + 20, rcA.left + 110, rcA.top + 60));
  Layout();
  EXPECT_EQ(Top()->FindBar(pB), 1);
  EXPECT_EQ(Top()->FindBar(pA), 2);
  EXPECT_EQ(Top()->GetRowCount(), 1);
  // Over the right end of the row: after the last bar.
  pA->GetWindowRect(rcA);
  m_pFrame->DockControlBar(pC, Top(), CRect(rcA.right - 20, rcA.top + 20, rcA.right + 80, rcA.top + 60));
  Layout();
  EXPECT_EQ(Top()->FindBar(pC), 3);
  EXPECT_EQ(Top()->GetRowCount(), 1);
  EXPECT_NEAR(pA->m_fPctWidth + pB->m_fPctWidth + pC->m_fPctWidth, 1.0f, 0.001f);
}

TEST_F(DockBars, NormalizingARowMakesItsSharesAddUpToOne) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  CCountingBar* pB = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 1.0f);
  CCountingBar* pC = Docked(103, AFX_IDW_DOCKBAR_TOP, 0, 2, 1.0f);
  ASSERT_TRUE(pA && pB && pC);
  Layout();
  struct Case {
    float a, b, c;
    BOOL bSettledA, bSettledB, bSettledC;
    int nAnchor;  // 0 none, else the bar
    float wantA, wantB, wantC;
  } cases[] = {
      {0.2f, 0.2f, 0.6f, TRUE, TRUE, TRUE, 0, 0.2f, 0.2f, 0.6f},
      {1.0f, 1.0f, 2.0f, TRUE, TRUE, TRUE, 0, 0.25f, 0.25f, 0.5f},
      // A newcomer at 0.5 next to two settled halves takes half the row.
      {0.5f, 0.5f, 0.5f, TRUE, TRUE, FALSE, 0, 0.25f, 0.25f, 0.5f},
      // An anchor above 0.95 counts as none.
      {0.3f, 0.3f, 0.99f, TRUE, TRUE, TRUE, 3, 0.3f / 1.59f, 0.3f / 1.59f, 0.99f / 1.59f},
  };
  CCountingBar* bars[] = {pA, pB, pC};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    pA->m_fPctWidth = c.a, pB->m_fPctWidth = c.b, pC->m_fPctWidth = c.c;
    pA->m_bShareSettled = c.bSettledA, pB->m_bShareSettled = c.bSettledB, pC->m_bShareSettled = c.bSettledC;
    Top()->NormalizeRow(1, c.nAnchor ? bars[c.nAnchor - 1] : NULL);
    EXPECT_NEAR(pA->m_fPctWidth, c.wantA, 0.0001f);
    EXPECT_NEAR(pB->m_fPctWidth, c.wantB, 0.0001f);
    EXPECT_NEAR(pC->m_fPctWidth, c.wantC, 0.0001f);
  }
  // A hidden bar loses its settled share and takes none.
  pC->ShowWindow(SW_HIDE);
  Top()->NormalizeRow(1, NULL);
  EXPECT_FALSE(pC->m_bShareSettled);
  EXPECT_NEAR(pA->m_fPctWidth + pB->m_fPctWidth, 1.0f, 0.0001f);
}

TEST_F(DockBars, AnAltKeyInADockedBarOpensTheFramesMenu) {
  MSG msg = {};
  msg.hwnd = Top()->m_hWnd;
  msg.message = WM_SYSKEYDOWN;
  msg.wParam = 'F';
  EXPECT_TRUE(Top()->PreTranslateMessage(&msg));
  MSG posted;
  ASSERT_TRUE(::PeekMessageA(&posted, m_pFrame->m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
  EXPECT_EQ(posted.wParam, (WPARAM)SC_KEYMENU);
  EXPECT_EQ(posted.lParam, (LPARAM)'F');
}
