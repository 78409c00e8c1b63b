// Dragging the fill handle in a visible grid window by posted mouse messages: the dotted
// outline of the target while the button is held, then the filled cells with the frame
// around the new selection, each compared with a golden picture.
#include <memory>
#include <string>

#include "GXFixedMetricsGridWnd.h"
#include "GXEdit.h"
#include "GXExcelLikeFill.h"
#include "GXExcelLikeFrame.h"
#include "GXGridParam.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "GXUserSelectRange.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace gxfilldrag {

using CFillGrid = CFixedMetricsGridWnd;

// Cells of 40 x 16 pixels (headers alike): column c spans x 40c .. 40c + 39, row r y 16r ..
// 16r + 15. B2:C3 holds "r<row>c<col>" and is selected.
class FillDragGoldenTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterExcelLikeFrame();
    GXRegisterExcelLikeFill();
    GXRegisterUserSelectRange();
    GXRegisterDrawnControls();
    GXRegisterEditControl();
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "fill host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_pGrid.reset(new CFillGrid);
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 480, 360), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(30);
    m_pGrid->GetParam()->GetData()->StoreColCount(10);
    m_pGrid->GetParam()->m_bExcelLikeSelectionFrame = TRUE;
    m_pGrid->GetParam()->m_dwFillHandle = 1;
    m_pGrid->SetColWidth(0, 10, 40, NULL, 0);
    m_pGrid->SetRowHeight(0, 30, 16, NULL, 0);
    for (DWORD r = 2; r <= 3; ++r)
      for (DWORD c = 2; c <= 3; ++c)
        m_pGrid->SetValueRange(CGXRange(r, c, r, c), ("r" + std::to_string(r) + "c" + std::to_string(c)).c_str());
    m_pGrid->SetCurrentCell(2, 2, GX_UPDATENOW);
    m_pGrid->SelectRange(CGXRange(2, 2, 3, 3), TRUE, TRUE);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::SetFocus(m_pGrid->m_hWnd);
    ::UpdateWindow(m_pGrid->m_hWnd);
    MoveCursorSettled(1200, 1000);  // the real pointer stays out of the way
  }
  void TearDown() override {
    m_pGrid->DestroyWindow();
    m_pGrid.reset();
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  // The real pointer goes where the message says: the drag's auto-scroll timer reads it, and
  // a pointer left below the grid scrolled it on a loaded machine before the move arrived.
  void Post(UINT msg, WPARAM w, int x, int y) {
    PostMouseAtPointer(m_pGrid->m_hWnd, msg, w, x, y);
    PumpUntilOnlyTimersWait(m_pGrid->m_hWnd);
  }
  ::testing::AssertionResult Matches(const char* pszName) {
    QvImage image;
    CClientDC dc(m_pGrid.get());
    if (!QvCaptureDC(dc.GetSafeHdc(), 0, 0, 240, 160, image)) return ::testing::AssertionFailure() << "no picture";
    return QvMatchesGolden(image, QvWindowsPath(std::string(QV_GRID_FEATURE_FIXTURES) + "/" + pszName), 8, 0);
  }
  std::unique_ptr<CFillGrid> m_pGrid;
  CWnd m_frame;
};

TEST_F(FillDragGoldenTest, OutlineWhileDraggingThenTheFilledBlock) {
  ASSERT_NE(m_pGrid->GetFeature(gxFeatureDragFill), nullptr);
  const CPoint handle(40 * 4 - 1, 16 * 4 - 1);  // C3's bottom-right corner
  DWORD r = 0, c = 0;
  ASSERT_EQ(m_pGrid->HitTest(handle, &r, &c, NULL), GX_FILLHANDLEHIT);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, handle.x, handle.y);
  ASSERT_TRUE(m_pGrid->m_nMouseState & CGXGridCore::GX_MOUSE_FILLDRAG);
  Post(WM_MOUSEMOVE, MK_LBUTTON, 40 * 3 + 20, 16 * 7 + 14);  // low in row 7
  EXPECT_TRUE(Matches("fill_drag_outline.bmp"));
  Post(WM_LBUTTONUP, 0, 40 * 3 + 20, 16 * 7 + 14);
  EXPECT_FALSE(m_pGrid->m_nMouseState & CGXGridCore::GX_MOUSE_FILLDRAG);
  EXPECT_STREQ(m_pGrid->GetValueRowCol(7, 3), "r3c3");
  ::UpdateWindow(m_pGrid->m_hWnd);
  EXPECT_TRUE(Matches("fill_drag_done.bmp"));
}

}  // namespace gxfilldrag
