// Resize to fit: row heights from the measured lines of wrapped texts, flag 8 never
// shrinking, a covered block adding only what its upper rows lack, the visible-area limit
// below the frozen rows, and a cancel rolling every change back.
#include "GXRenderSupport.h"

#include "GXCalcSize.h"
#include "GXCoveredCells.h"
#include "GXResizeToFit.h"

namespace {

// A long-operation display that is always due and cancels at its nth pumping.
class CFitCancellingLongOp : public CGXAbstractLongOperationImp {
public:
  explicit CFitCancellingLongOp(int nCancelAt) : m_nCancelAt(nCancelAt) {}
  void Start(CGXLongOperation* pOp) override {
    GXGetWaitState()->m_nRefCount++;
    pOp->m_dwTickStart = pOp->m_dwTickLastDisplay = ::GetTickCount() - 100000;
  }
  void End(CGXLongOperation*) override { GXGetWaitState()->m_nRefCount--; }
  void FreeStatusText(CGXLongOperation*) override {}
  int SetStatusText(CGXLongOperation*, LPCSTR, BOOL) override { return 0; }
  BOOL DoMessages(CGXLongOperation*, BOOL& bCanceled) override {
    bCanceled = ++m_nCalls == m_nCancelAt;
    if (bCanceled) GXGetWaitState()->m_bRollbackConfirmed = TRUE;
    return TRUE;
  }
  BOOL NeedMessages(CGXLongOperation*) override { return TRUE; }
  void ProcessMessages(CGXLongOperation*) override {}
  int m_nCancelAt, m_nCalls = 0;
};

class ResizeToFitTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterResizeToFit();
    GXRegisterCalcSize();
    GXRegisterCoveredCells();
    grid.reset(new CRenderGrid(400, 300, 20, 4));
    grid->EnableResizeToFit();
    grid->EnableCoveredCells();
  }
  void TearDown() override {
    grid.reset();
    GridRenderTest::TearDown();
  }
  // The height of n lines of the standard font as the static cell frames them.
  int LinesHeight(int n) {
    CClientDC dc(grid->GridWnd());
    grid->OnGridPrepareDC(&dc);
    CFont* pOld = grid->LookupOrCreateFont(&dc, grid->GetStandardStyle(), NULL);
    TEXTMETRICA tm;
    ::GetTextMetricsA(dc.m_hDC, &tm);
    if (pOld != NULL) dc.SelectObject(pOld);
    const CGXStyle& s = grid->LookupStyleRowCol(1, 1);
    CGXControl* pControl = grid->GetRegisteredControl(s.GetControl());
    return pControl->AddBorders(CSize(0, (tm.tmHeight + tm.tmExternalLeading) * n + 1), s).cy;
  }
  void Wrapped(DWORD r, DWORD c, LPCSTR psz) {
    grid->SetStyleRange(CGXRange(r, c, r, c), CGXStyle().SetValue(psz).SetWrapText(TRUE));
  }
  std::unique_ptr<CRenderGrid> grid;
};

TEST_F(ResizeToFitTest, RowsGetTheHeightOfTheirMeasuredLines) {
  ASSERT_TRUE(grid->GetFeature(gxFeatureCalcSize) != NULL);
  Wrapped(2, 1, "one\ntwo\nthree");
  Wrapped(2, 3, "a\nb");
  Wrapped(3, 2, "single");
  grid->SetRowHeight(4, 4, 90, NULL, 0);
  Wrapped(4, 2, "low");
  ASSERT_TRUE(grid->ResizeRowHeightsToFit(CGXRange().SetRows(2, 4), TRUE, 0));
  EXPECT_EQ(LinesHeight(3), grid->GetRowHeight(2));
  EXPECT_EQ(LinesHeight(1), grid->GetRowHeight(3));
  EXPECT_EQ(LinesHeight(1), grid->GetRowHeight(4));
  // Flag 8 never makes a row lower.
  grid->SetRowHeight(4, 4, 90, NULL, 0);
  Wrapped(5, 1, "x\ny");
  ASSERT_TRUE(grid->ResizeRowHeightsToFit(CGXRange().SetRows(4, 5), TRUE, 8));
  EXPECT_EQ(90, grid->GetRowHeight(4));
  EXPECT_EQ(LinesHeight(2), grid->GetRowHeight(5));
  // One undo step takes the whole resize back.
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(20, grid->GetRowHeight(5));
}

TEST_F(ResizeToFitTest, CoveredBlockAddsToItsLastRowOnlyWhatTheUpperRowsLack) {
  Wrapped(6, 1, "1\n2\n3\n4\n5\n6");
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(6, 1, 8, 1));
  ASSERT_TRUE(grid->ResizeRowHeightsToFit(CGXRange().SetRows(6, 8), TRUE, 0));
  // The upper rows get what their other (empty) cells need; the last row the rest.
  const int nOne = LinesHeight(1);
  EXPECT_EQ(nOne, grid->GetRowHeight(6));
  EXPECT_EQ(nOne, grid->GetRowHeight(7));
  EXPECT_EQ(LinesHeight(6) - 2 * nOne, grid->GetRowHeight(8));
  // Without the spans switch the block does not count.
  ASSERT_TRUE(grid->ResizeRowHeightsToFit(CGXRange().SetRows(8, 8), FALSE, 0));
  EXPECT_EQ(nOne, grid->GetRowHeight(8));
}

TEST_F(ResizeToFitTest, NoRowOutgrowsTheVisibleAreaBelowTheFrozenRows) {
  grid->SetFrozenRows(2, 0, 0);
  CString many;
  for (int i = 0; i < 60; ++i) many += "line\n";
  Wrapped(5, 1, many);
  ASSERT_TRUE(grid->ResizeRowHeightsToFit(CGXRange().SetRows(5, 5), TRUE, 0));
  const int nAbove = grid->GetRowHeight(0) + grid->GetRowHeight(1) + grid->GetRowHeight(2);
  EXPECT_EQ(grid->GetGridRect().Height() - nAbove - 1, grid->GetRowHeight(5));
}

TEST_F(ResizeToFitTest, CancelRollsEveryChangeBack) {
  for (DWORD r = 1; r <= 6; ++r) Wrapped(r, 1, "a\nb\nc");
  delete GXGetAppData()->m_pLongOperationImp;
  GXGetAppData()->m_pLongOperationImp = new CFitCancellingLongOp(15);
  EXPECT_FALSE(grid->ResizeRowHeightsToFit(CGXRange().SetRows(1, 6), TRUE, 0));
  for (DWORD r = 1; r <= 6; ++r) EXPECT_EQ(20, grid->GetRowHeight(r)) << r;
}

}  // namespace
