// Scrolling moves the pixels that survive and paints only what was uncovered (and, going
// forward, the row or column cut at the far edge); merged blocks across the scrolled edge
// are painted again whole. Each case compares what the window shows after the scroll with a
// full repaint of the same position.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "GXFixedMetricsGridWnd.h"
#include "GXFloatCells.h"
#include "GXGridWnd.h"
#include "GXMergeCells.h"
#include "GXRenderSupport.h"
#include "GXSpannedCells.h"

namespace {

class CScrollWndGrid : public CFixedMetricsGridWnd {
public:
  void OnDrawTopLeftBottomRight(DWORD r0, DWORD c0, DWORD r1, DWORD c1, CDC* pDC) override {
    CRect clip;
    pDC->GetClipBox(&clip);
    painted.UnionRect(&painted, &clip);
    CGXGridWnd::OnDrawTopLeftBottomRight(r0, c0, r1, c1, pDC);
  }
  CRect painted;
};

class ScrollPixelsTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterStaticControl();
    GXRegisterMergeCells();
    GXRegisterFloatCells();
    GXRegisterDrawSpannedCells();
  }
  void TearDown() override {
    if (m_pGrid != NULL) {
      m_pGrid->DestroyWindow();
      delete m_pGrid;
    }
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  // 60 rows x 20 columns of distinct texts, one frozen row and column, rows of 20 and
  // columns of 50 pixels (the last visible ones cut by the edges).
  void MakeGrid() {
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "grid host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, NULL, NULL);
    m_pGrid = new CScrollWndGrid;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 397, 291), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(60);
    m_pGrid->GetParam()->GetData()->StoreColCount(20);
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
    m_pGrid->SetDefaultRowHeight(20, 0);
    m_pGrid->SetDefaultColWidth(50, 0);
    m_pGrid->SetFrozenRows(1, 0, 0);
    m_pGrid->SetFrozenCols(1, 0, 0);
    for (DWORD r = 1; r <= 60; ++r)
      for (DWORD c = 1; c <= 20; ++c) {
        CString s;
        s.Format("%lu.%lu", (unsigned long)r, (unsigned long)c);
        m_pGrid->SetValueRange(CGXRange(r, c, r, c), s);
      }
  }
  void Show() {
    ::RedrawWindow(m_pGrid->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    m_pGrid->painted.SetRectEmpty();
  }
  // What the window shows now, then after a full repaint.
  void Pictures(QvImage& shown, QvImage& full) {
    CRect rc;
    m_pGrid->GetClientRect(&rc);
    HDC hDC = ::GetDC(m_pGrid->m_hWnd);
    QvCaptureDC(hDC, 0, 0, rc.Width(), rc.Height(), shown);
    ::ReleaseDC(m_pGrid->m_hWnd, hDC);
    QvDrawWindow(m_pGrid->m_hWnd, full, true);
  }
  static int Differences(const QvImage& a, const QvImage& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
  }

  CWnd m_frame;
  CScrollWndGrid* m_pGrid = NULL;
};

TEST_F(ScrollPixelsTest, OnlyTheUncoveredPartIsPaintedAndThePictureIsWhole) {
  MakeGrid();
  struct Case {
    const char* pszName;
    int nDirection;
    DWORD nCount;
    int nMaxPainted;  // rows (columns) painted at most, along the direction
  } cases[] = {
      {"down 1", 3, 1, 2 * 20 + 1},  {"down 3", 3, 3, 4 * 20 + 1},  {"up 2", 1, 2, 2 * 20 + 1},
      {"right 1", 4, 1, 2 * 50 + 1}, {"left 2", 2, 2, 2 * 50 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_pGrid->SetTopRow(10, GX_INVALIDATE, FALSE);
    m_pGrid->SetLeftCol(5, GX_INVALIDATE, FALSE);
    Show();
    ASSERT_TRUE(m_pGrid->DoScroll(c.nDirection, c.nCount));
    const BOOL bRows = c.nDirection == 1 || c.nDirection == 3;
    const CRect& p = m_pGrid->painted;
    EXPECT_LE(bRows ? p.Height() : p.Width(), c.nMaxPainted);
    QvImage shown, full;
    Pictures(shown, full);
    EXPECT_EQ(Differences(shown, full), 0);
  }
}

// A jump of at least the visible extent paints the scrolling area instead.
TEST_F(ScrollPixelsTest, AJumpBeyondTheVisibleAreaRepaintsIt) {
  MakeGrid();
  m_pGrid->SetTopRow(2, GX_INVALIDATE, FALSE);
  Show();
  ASSERT_TRUE(m_pGrid->DoScroll(3, 30));
  EXPECT_GE(m_pGrid->painted.Height(), 10 * 20);  // a blit would paint 2 rows at most
  QvImage shown, full;
  Pictures(shown, full);
  EXPECT_EQ(Differences(shown, full), 0);
}

// Merged blocks that reach across the edge the content moves away from are noted to be
// painted again whole after the scroll (backwards: those holding the old top row and
// starting above it; forwards: those holding the last whole row and ending below it); the
// picture stays whole either way.
TEST_F(ScrollPixelsTest, MergedBlocksAcrossTheEdgeArePaintedAgain) {
  MakeGrid();
  m_pGrid->EnableMergeCells();
  auto* pMerge = dynamic_cast<CGXGridMergeCellsImp*>(m_pGrid->GetFeature(gxFeatureMergeCells));
  ASSERT_NE(pMerge, nullptr);
  pMerge->SetMergeCellsMode(m_pGrid, 2, FALSE);
  for (DWORD r = 4; r <= 30; ++r)
    m_pGrid->SetStyleRange(CGXRange(r, 3, r, 3), CGXStyle().SetValue("merged").SetMergeCell(2 | 4).SetVerticalAlignment(DT_VCENTER));
  for (DWORD r = 12; r <= 40; ++r)
    m_pGrid->SetStyleRange(CGXRange(r, 5, r, 5), CGXStyle().SetValue("lower").SetMergeCell(2 | 4).SetVerticalAlignment(DT_VCENTER));
  struct Case {
    int nDirection;
    int nStrips;
    DWORD nFirstStripCol;
  } cases[] = {{3, 2, 3}, {1, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nDirection);
    m_pGrid->SetTopRow(8, GX_INVALIDATE, FALSE);
    m_pGrid->SetLeftCol(2, GX_INVALIDATE, FALSE);
    Show();
    const BOOL bBack = c.nDirection == 1;
    const CGXGridCore::GXScrollPlan plan = m_pGrid->PlanScroll(TRUE, bBack, 8, bBack ? 6 : 10);
    ASSERT_EQ((int)plan.strips.size(), c.nStrips);
    const CRect col = m_pGrid->CalcRectFromRowCol(8, c.nFirstStripCol);
    EXPECT_EQ(plan.strips[0].left, col.left);
    EXPECT_EQ(plan.strips[0].right, col.right);
    ASSERT_TRUE(m_pGrid->DoScroll(c.nDirection, 2));
    QvImage shown, full;
    Pictures(shown, full);
    EXPECT_EQ(Differences(shown, full), 0);
  }
}

}  // namespace
