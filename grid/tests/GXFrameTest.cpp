// The selection frame on a visible grid window: drawn once it changes the screen around the
// range, drawn again it leaves the screen as before (cells, whole rows, whole columns, and a
// range across the frozen rows); locked it is taken away and unlocking brings it back.
#include <memory>
#include <vector>

#include "GXExcelLikeFrame.h"
#include "GXGridParam.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace gxframe {

class FrameTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterExcelLikeFrame();
    GXRegisterDrawnControls();
    m_pGrid.reset(new CGXGridWnd);
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "frame host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 480, 360), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(30);
    m_pGrid->GetParam()->GetData()->StoreColCount(10);
    m_pGrid->GetParam()->m_bExcelLikeSelectionFrame = TRUE;
    m_pGrid->SetColWidth(0, 10, 40, NULL, 0);
    m_pGrid->SetRowHeight(0, 30, 16, NULL, 0);
    ::UpdateWindow(m_pGrid->m_hWnd);
  }
  void TearDown() override {
    m_pGrid->DestroyWindow();
    m_pGrid.reset();
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  // The grid's client pixels.
  std::vector<COLORREF> Shot() {
    CClientDC dc(m_pGrid.get());
    std::vector<COLORREF> v;
    for (int y = 0; y < 360; y += 1)
      for (int x = 0; x < 480; x += 1) v.push_back(dc.GetPixel(x, y));
    return v;
  }
  // Made after the frame feature is registered: a grid takes its features when it is made.
  std::unique_ptr<CGXGridWnd> m_pGrid;
  CWnd m_frame;
};

TEST_F(FrameTest, DrawingTheFrameTwiceLeavesTheScreenAsBefore) {
  ASSERT_NE(m_pGrid->GetFeature(gxFeatureExcelLikeFrame), nullptr);
  const std::vector<COLORREF> before = Shot();
  const CGXRange ranges[] = {CGXRange(2, 2, 4, 3), CGXRange().SetRows(3, 5), CGXRange().SetCols(2, 2)};
  for (const CGXRange& range : ranges) {
    m_pGrid->UpdateSelectionFrame(NULL, FALSE, &range);
    EXPECT_TRUE(m_pGrid->m_bSelectionFrame);
    EXPECT_NE(Shot(), before);
    m_pGrid->UpdateSelectionFrame(NULL, TRUE, NULL);  // erase: the same rectangles inverted again
    EXPECT_FALSE(m_pGrid->m_bSelectionFrame);
    EXPECT_EQ(Shot(), before);
  }
  EXPECT_EQ(m_pGrid->m_nFrameType, 7);
}

TEST_F(FrameTest, ARangeAcrossTheFrozenRowsIsFramedInBothPanesAndLockingHidesIt) {
  m_pGrid->SetFrozenRows(2, 0);
  m_pGrid->SetTopRow(10, GX_INVALIDATE);
  ::UpdateWindow(m_pGrid->m_hWnd);
  const std::vector<COLORREF> before = Shot();
  CGXRange range(1, 2, 12, 3);
  m_pGrid->GetParam()->m_SelRects.AddTail(range);
  m_pGrid->UpdateSelectionFrame(NULL, FALSE, &range);
  const std::vector<COLORREF> framed = Shot();
  EXPECT_NE(framed, before);
  EXPECT_FALSE(m_pGrid->LockSelectionFrame(TRUE, FALSE));  // the previous state
  EXPECT_EQ(Shot(), before);
  EXPECT_TRUE(m_pGrid->LockSelectionFrame(FALSE, FALSE));
  EXPECT_EQ(Shot(), framed);
  m_pGrid->UpdateSelectionFrame(NULL, TRUE, NULL);
  EXPECT_EQ(Shot(), before);
}

TEST_F(FrameTest, GoldenFramesAndHandles) {
  const struct {
    CGXRange range;
    const char* pszName;
  } cases[] = {{CGXRange(2, 2, 4, 3), "frame_cells.bmp"},
               {CGXRange().SetRows(3, 4), "frame_rows.bmp"},
               {CGXRange().SetCols(2, 3), "frame_cols.bmp"}};
  for (const auto& c : cases) {
    m_pGrid->UpdateSelectionFrame(NULL, FALSE, &c.range);
    QvImage image;
    CClientDC dc(m_pGrid.get());
    ASSERT_TRUE(QvCaptureDC(dc.GetSafeHdc(), 0, 0, 240, 120, image));
    EXPECT_TRUE(QvMatchesGolden(image, QvWindowsPath(std::string(QV_GRID_FEATURE_FIXTURES) + "/" + c.pszName), 8, 0))
        << c.pszName;
    m_pGrid->UpdateSelectionFrame(NULL, TRUE, NULL);
  }
}

}  // namespace gxframe
