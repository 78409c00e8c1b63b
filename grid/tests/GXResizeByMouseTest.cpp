// Resizing columns by mouse in a grid window on the private display: drags and double clicks
// on the column borders of the header row, by posted mouse messages.
#include <afxext.h>

#include "GXFixedMetricsGridWnd.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "GXRes.h"
#include "GXUserResizeCells.h"
#include "GXUserSelectRange.h"
#include "WinPump.h"

namespace gxresize {

using CResizeGrid = CFixedMetricsGridWnd;

// A visible grid of 20 x 10 cells, 40 x 16 pixel cells (header column and row alike), so the
// right border of column c lies at x = 40 * (c + 1); the header row spans y 0 .. 15.
class ResizeByMouseTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterUserSelectRange();
    GXRegisterDrawnControls();
    GXRegisterUserResizeCells();
    GXRegisterGridFeature(gxFeatureHideCells, []() -> CGXGridFeature* { return new CTestHideCells; });
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "resize host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_pGrid = new CResizeGrid;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 480, 360), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(20);
    m_pGrid->GetParam()->GetData()->StoreColCount(10);
    m_pGrid->GetParam()->SetUndoEnabled(TRUE);
    m_pGrid->SetColWidth(0, 10, 40, NULL, 0);
    m_pGrid->SetRowHeight(0, 20, 16, NULL, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::UpdateWindow(m_pGrid->m_hWnd);
    MoveCursorSettled(1200, 1000);  // the real pointer stays out of the way
  }
  void TearDown() override {
    m_pGrid->DestroyWindow();
    delete m_pGrid;
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  void Post(UINT msg, WPARAM w, int x, int y) {
    ::PostMessageA(m_pGrid->m_hWnd, msg, w, MAKELPARAM(x, y));
    PumpUntilOnlyTimersWait(m_pGrid->m_hWnd);
  }
  void Drag(int x1, int x2) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x1, 8);
    Post(WM_MOUSEMOVE, MK_LBUTTON, (x1 + x2) / 2, 8);
    Post(WM_MOUSEMOVE, MK_LBUTTON, x2, 8);
    Post(WM_LBUTTONUP, 0, x2, 8);
  }
  void DoubleClick(int x) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x, 8);
    Post(WM_LBUTTONUP, 0, x, 8);
    Post(WM_LBUTTONDBLCLK, MK_LBUTTON, x, 8);
    Post(WM_LBUTTONUP, 0, x, 8);
  }
  CWnd m_frame;
  CResizeGrid* m_pGrid = NULL;
};

TEST_F(ResizeByMouseTest, DraggingABorderSetsTheWidthAndUndoTakesItBack) {
  Drag(80, 110);
  EXPECT_EQ(70, m_pGrid->GetColWidth(1));
  EXPECT_EQ(40, m_pGrid->GetColWidth(2));
  EXPECT_FALSE(m_pGrid->GetTrackingState(NULL, NULL));
  ASSERT_TRUE(m_pGrid->Undo());
  EXPECT_EQ(40, m_pGrid->GetColWidth(1));
}

TEST_F(ResizeByMouseTest, BelowOnePixelHidesAndAOnePixelMoveChangesNothing) {
  Drag(80, 81);
  EXPECT_EQ(40, m_pGrid->GetColWidth(1));
  Drag(80, 35);
  EXPECT_TRUE(m_pGrid->IsColHidden(1));
}

TEST_F(ResizeByMouseTest, AMinimumWidthHoldsSoTheColumnCannotBeHidden) {
  m_pGrid->GetParam()->m_nMinTrackColWidth = 10;
  Drag(80, 35);
  EXPECT_FALSE(m_pGrid->IsColHidden(1));
  EXPECT_EQ(10, m_pGrid->GetColWidth(1));
}

TEST_F(ResizeByMouseTest, Bit1MakesTheNewWidthTheDefault) {
  m_pGrid->GetParam()->m_wAllowTrackColWidth = 178 | 1;
  Drag(120, 150);
  EXPECT_EQ(70, m_pGrid->GetDefaultColWidth());
  EXPECT_EQ(40, m_pGrid->GetColWidth(2));  // its own width stays
}

TEST_F(ResizeByMouseTest, DoubleClickNextToAHiddenColumnShowsItElseResetsTheWidth) {
  m_pGrid->HideCols(3, 3, TRUE, NULL, 0);
  ASSERT_EQ(0, m_pGrid->GetColWidth(3));
  DoubleClick(120);  // the border between column 2 and the hidden column 3
  EXPECT_FALSE(m_pGrid->IsColHidden(3));
  EXPECT_EQ(40, m_pGrid->GetColWidth(2));
  DoubleClick(120);  // nothing hidden now: column 2 goes back to the default width
  EXPECT_EQ(m_pGrid->GetDefaultColWidth(), m_pGrid->GetColWidth(2));
}

TEST_F(ResizeByMouseTest, WhileDraggingTheStoredWidthStaysAndACancelKeepsIt) {
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 80, 8);
  Post(WM_MOUSEMOVE, MK_LBUTTON, 130, 8);
  int nKind = 0;
  DWORD nIndex = 0;
  ASSERT_TRUE(m_pGrid->GetTrackingState(&nKind, &nIndex));
  EXPECT_EQ(2, nKind);
  EXPECT_EQ(1u, nIndex);
  EXPECT_EQ(40, m_pGrid->GetColWidth(1));  // the live header draws the new width only for a moment
  ::SendMessageA(m_pGrid->m_hWnd, WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(m_pGrid->GetTrackingState(NULL, NULL));
  Post(WM_LBUTTONUP, 0, 130, 8);
  EXPECT_EQ(40, m_pGrid->GetColWidth(1));
  // Live grid (bit 256): the width follows the pointer and a cancel puts the old one back.
  m_pGrid->GetParam()->m_wAllowTrackColWidth = 2 | 256;
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 80, 8);
  Post(WM_MOUSEMOVE, MK_LBUTTON, 130, 8);
  EXPECT_EQ(90, m_pGrid->GetColWidth(1));
  ::SendMessageA(m_pGrid->m_hWnd, WM_CANCELMODE, 0, 0);
  Post(WM_LBUTTONUP, 0, 130, 8);
  EXPECT_EQ(40, m_pGrid->GetColWidth(1));
}

}  // namespace gxresize
