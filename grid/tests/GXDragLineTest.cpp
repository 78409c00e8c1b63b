// The drop line window and the drag cursors in a grid window on the private display, driven
// by posted mouse messages: dragging selected rows by their headers shows the line between
// the rows where they would land and the drag cursor, a drop position the grid refuses shows
// the refused cursor and no line, the release moves the rows and takes the line away; and
// resizing a column with tracking bit 32 off marks the border it started from.
#include <afxext.h>

#include "GXFixedMetricsGridWnd.h"
#include "GXDragSelect.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "GXMoveRowsCols.h"
#include "GXRes.h"
#include "GXUserResizeCells.h"
#include "GXUserSelectRange.h"
#include "WinPump.h"

namespace gxdragline {

// Rows from 16 on refuse a drop.
class CDragGrid : public CFixedMetricsGridWnd {
public:
  BOOL OnDraggingRows(DWORD, DWORD, DWORD nDrop) override { return nDrop < 16; }
};

// A visible grid of 20 x 5 cells of 40 x 16 pixels (headers alike): row r spans y 16r ..
// 16r + 15, the row headers x 0 .. 39, column c's right border lies at x = 40 (c + 1).
class DragLineTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterUserSelectRange();
    GXRegisterDrawnControls();
    GXRegisterUserResizeCells();
    GXRegisterMoveRowsCols();
    GXRegisterUserDragSelectRange();
    GXRegisterGridFeature(gxFeatureHideCells, []() -> CGXGridFeature* { return new CTestHideCells; });
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "drag host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, NULL, NULL);
    m_pGrid = new CDragGrid;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 240, 380), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(20);
    m_pGrid->GetParam()->GetData()->StoreColCount(5);
    m_pGrid->GetParam()->SetUndoEnabled(TRUE);
    m_pGrid->SetColWidth(0, 5, 40, NULL, 0);
    m_pGrid->SetRowHeight(0, 20, 16, NULL, 0);
    for (DWORD r = 1; r <= 20; ++r) m_pGrid->SetValueRange(CGXRange(r, 1, r, 1), ("row " + std::to_string(r)).c_str());
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::UpdateWindow(m_pGrid->m_hWnd);
  }
  void TearDown() override {
    m_pGrid->DestroyWindow();
    delete m_pGrid;
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  void Post(UINT msg, WPARAM w, int x, int y) {
    PostMouseAtPointer(m_pGrid->m_hWnd, msg, w, x, y);
    PumpUntilOnlyTimersWait(m_pGrid->m_hWnd);
  }
  // The drop line window (a child of the grid of the grid's class), or null.
  HWND DropLine() { return ::FindWindowExA(m_pGrid->m_hWnd, NULL, "GXWND", NULL); }
  CRect DropLineRect() {
    CRect rc;
    ::GetWindowRect(DropLine(), &rc);
    ::MapWindowPoints(NULL, m_pGrid->m_hWnd, (LPPOINT)&rc, 2);
    return rc;
  }
  static HCURSOR Cursor(UINT nId) { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nId)); }
  CString Row(DWORD r) { return m_pGrid->GetValueRowCol(r, 1); }

  CWnd m_frame;
  CDragGrid* m_pGrid = NULL;
};

TEST_F(DragLineTest, DraggedRowsShowWhereTheyLandAndMoveOnRelease) {
  m_pGrid->GetParam()->m_SelRects.AddTail(CGXRange().SetRows(5, 7));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 20, 16 * 6 + 8);
  EXPECT_EQ(::GetCursor(), Cursor(GX_IDC_SELDRAG));
  EXPECT_EQ(DropLine(), nullptr) << "no line before the pointer moved";

  Post(WM_MOUSEMOVE, MK_LBUTTON, 20, 16 * 12 + 8);
  ASSERT_NE(DropLine(), nullptr);
  EXPECT_TRUE(::IsWindowVisible(DropLine()));
  const CRect rc = DropLineRect();
  EXPECT_EQ(rc.top, 16 * 12 - 1) << "on the border above row 12";
  EXPECT_EQ(rc.Height(), 2);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.right, 240);
  HDC hdc = ::GetDC(DropLine());
  EXPECT_EQ(::GetPixel(hdc, 50, 0), m_pGrid->GetParam()->GetProperties()->GetColor(gxDraggingLineColor));
  ::ReleaseDC(DropLine(), hdc);
  EXPECT_EQ(::GetCursor(), Cursor(GX_IDC_SELDRAG));

  Post(WM_MOUSEMOVE, MK_LBUTTON, 20, 16 * 17 + 8);  // the grid refuses rows from 16 on
  EXPECT_EQ(::GetCursor(), Cursor(GX_IDC_NODROP));
  EXPECT_FALSE(DropLine() != nullptr && ::IsWindowVisible(DropLine()));

  Post(WM_MOUSEMOVE, MK_LBUTTON, 20, 16 * 12 + 8);
  ASSERT_NE(DropLine(), nullptr);
  EXPECT_TRUE(::IsWindowVisible(DropLine()));
  Post(WM_LBUTTONUP, 0, 20, 16 * 12 + 8);
  EXPECT_EQ(DropLine(), nullptr);
  EXPECT_EQ(m_pGrid->m_nForceCursor, 0u);
  EXPECT_STREQ(Row(9), "row 5");  // rows 5..7 land before row 12: at 9..11
  EXPECT_STREQ(Row(11), "row 7");
  EXPECT_STREQ(Row(5), "row 8");
}

TEST_F(DragLineTest, ARefusedDropOrACtrlPressMovesNothing) {
  m_pGrid->GetParam()->m_SelRects.AddTail(CGXRange().SetRows(5, 7));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 20, 16 * 6 + 8);
  Post(WM_MOUSEMOVE, MK_LBUTTON, 20, 16 * 18 + 8);
  Post(WM_LBUTTONUP, 0, 20, 16 * 18 + 8);
  EXPECT_EQ(DropLine(), nullptr);
  EXPECT_EQ(m_pGrid->m_nForceCursor, 0u);
  EXPECT_STREQ(Row(5), "row 5");
  EXPECT_STREQ(Row(15), "row 15");

  m_pGrid->GetParam()->m_SelRects.DeleteAll();
  m_pGrid->GetParam()->m_SelRects.AddTail(CGXRange().SetRows(5, 7));
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 20, 16 * 6 + 8);
  Post(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 20, 16 * 12 + 8);
  EXPECT_EQ(DropLine(), nullptr);
  Post(WM_LBUTTONUP, MK_CONTROL, 20, 16 * 12 + 8);
  EXPECT_STREQ(Row(9), "row 9");
}

TEST_F(DragLineTest, ResizingWithoutBit32MarksTheStartingBorder) {
  const struct {
    WORD wTrack;
    BOOL bLine;
  } cases[] = {{178, FALSE}, {178 & ~32, TRUE}};
  for (const auto& c : cases) {
    m_pGrid->GetParam()->m_wAllowTrackColWidth = c.wTrack;
    Post(WM_LBUTTONDOWN, MK_LBUTTON, 80, 8);  // column 1's right border
    ASSERT_TRUE(m_pGrid->GetTrackingState(NULL, NULL)) << c.wTrack;
    Post(WM_MOUSEMOVE, MK_LBUTTON, 100, 8);
    EXPECT_EQ(DropLine() != nullptr, c.bLine) << c.wTrack;
    if (c.bLine) {
      const CRect rc = DropLineRect();
      EXPECT_EQ(rc.left, 79) << "on the border where the drag started";
      EXPECT_EQ(rc.Width(), 2);
      EXPECT_EQ(rc.top, 0);
      EXPECT_EQ(rc.bottom, 16 * 21);
    }
    Post(WM_LBUTTONUP, 0, 100, 8);
    EXPECT_EQ(DropLine(), nullptr) << c.wTrack;
    EXPECT_EQ(m_pGrid->GetColWidth(1), 60) << c.wTrack;
    ASSERT_TRUE(m_pGrid->Undo());
  }
}

}  // namespace gxdragline
