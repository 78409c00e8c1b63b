// Merged cells: runs of equal cells become one span horizontally and vertically, the mode
// bits that switch a direction off, compare-by-value against subset comparison, and a span
// that splits when a value in it changes; merged cells never float.
#include "GXRenderSupport.h"

#include "GXCalcSize.h"
#include "GXFloatCells.h"
#include "GXMergeCells.h"
#include "GXMoveRowsCols.h"
#include "GXSpannedCells.h"

namespace {

class MergeCellsTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterMergeCells();
    GXRegisterFloatCells();
    GXRegisterCalcSize();
    GXRegisterDrawSpannedCells();
    grid.reset(new CRenderGrid(400, 200, 20, 6));
    grid->EnableMergeCells();
    grid->EnableFloatCells();
  }
  void TearDown() override {
    grid.reset();
    GridRenderTest::TearDown();
  }
  CGXGridMergeCellsImp* Merge() { return dynamic_cast<CGXGridMergeCellsImp*>(grid->GetFeature(gxFeatureMergeCells)); }
  void Mode(WORD w) { Merge()->SetMergeCellsMode(grid.get(), w, FALSE); }
  BOOL Eval() { return Merge()->EvalMergeCells(grid.get(), CGXRange().SetTable(), FALSE, NULL, FALSE); }
  void Cell(DWORD r, DWORD c, LPCSTR psz, int nMerge) {
    grid->SetStyleRange(CGXRange(r, c, r, c), CGXStyle().SetValue(psz).SetMergeCell(nMerge));
  }
  std::string Span(DWORD r, DWORD c, int dir = -1) {
    CGXRange s;
    if (grid->GetMergeCellsRange(r, c, s, dir) == NULL) return "-";
    char buf[64];
    sprintf(buf, "%lu,%lu,%lu,%lu", (unsigned long)s.top, (unsigned long)s.left, (unsigned long)s.bottom,
            (unsigned long)s.right);
    return buf;
  }
  std::unique_ptr<CRenderGrid> grid;
};

TEST_F(MergeCellsTest, RunsOfEqualCellsBecomeOneSpanAndSplitWhenAValueChanges) {
  ASSERT_TRUE(Merge() != NULL);
  Mode(2);
  for (DWORD r = 2; r <= 5; ++r) Cell(r, 2, "A", 2 | 4);
  for (DWORD c = 3; c <= 5; ++c) Cell(8, c, "B", 1 | 4);
  EXPECT_TRUE(Eval());
  EXPECT_EQ("2,2,5,2", Span(4, 2, 1));
  EXPECT_EQ("8,3,8,5", Span(8, 4, 0));
  EXPECT_FALSE(Eval());  // nothing changes a second time
  Cell(3, 2, "X", 2 | 4);
  Eval();
  EXPECT_EQ("-", Span(2, 2, 1));
  EXPECT_EQ("4,2,5,2", Span(5, 2, 1));
  // A merged cell neither floats nor is flooded.
  auto* pFloat = dynamic_cast<CGXGridFloatCellsImp*>(grid->GetFeature(gxFeatureFloatCells));
  pFloat->SetFloatCellsMode(grid.get(), 2, FALSE);
  const CGXStyle& s = grid->LookupStyleRowCol(8, 4);
  EXPECT_FALSE(pFloat->CanFloatCell(grid.get(), grid->GetRegisteredControl(s.GetControl()), 8, 4, s, TRUE));
  EXPECT_FALSE(pFloat->CanFloatCell(grid.get(), grid->GetRegisteredControl(s.GetControl()), 8, 4, s, FALSE));
}

TEST_F(MergeCellsTest, ModeBitsSwitchDirectionsOff) {
  for (DWORD r = 2; r <= 3; ++r)
    for (DWORD c = 2; c <= 3; ++c) Cell(r, c, "S", 1 | 2 | 4);
  Mode(2 | 8);  // no horizontal merging
  Eval();
  EXPECT_EQ("-", Span(2, 2, 0));
  EXPECT_EQ("2,2,3,2", Span(2, 2, 1));
  Mode(2 | 4);  // no vertical merging
  Eval();
  EXPECT_EQ("2,2,2,3", Span(2, 2, 0));
  EXPECT_EQ("-", Span(2, 2, 1));
  Mode(2 | 4 | 8);
  EXPECT_FALSE(Eval());
  EXPECT_EQ("-", Span(2, 2));
  EXPECT_TRUE(grid->GetParam()->m_pHorzMergeCellsPool != NULL);
  EXPECT_TRUE(grid->GetParam()->m_pDelayedMergeCellsPool == NULL);
}

TEST_F(MergeCellsTest, CompareByValueOnOneStyleOnlyComparesAsSubsets) {
  Mode(2);
  // Equal values, but only the upper cell compares by value: the styles differ (merge bits),
  // so they are no subsets of each other and do not merge.
  Cell(2, 1, "V", 2 | 4);
  Cell(3, 1, "V", 2);
  // Equal styles without compare-by-value merge as subsets of each other.
  Cell(2, 3, "W", 2);
  Cell(3, 3, "W", 2);
  // Different values with compare-by-value on both never merge.
  Cell(2, 5, "p", 2 | 4);
  Cell(3, 5, "q", 2 | 4);
  Eval();
  EXPECT_EQ("-", Span(2, 1));
  EXPECT_EQ("2,3,3,3", Span(2, 3));
  EXPECT_EQ("-", Span(2, 5));
  // Delayed mode finds the same spans once.
  Mode(1);
  EXPECT_TRUE(Eval());
  EXPECT_EQ("2,3,3,3", Span(3, 3));
  EXPECT_FALSE(Eval());
}

// Moving rows evaluates the vertical spans again from the first row the move touches: the run
// of "A" splits into the rows that stayed and the rows moved; undo joins it again.
TEST_F(MergeCellsTest, MovingRowsEvaluatesVerticalSpansAgain) {
  grid->EnableFeature(gxFeatureMoveRowsCols, new CGXGridMoveRowsColsImp);
  Mode(2);
  for (DWORD r = 2; r <= 5; ++r) Cell(r, 2, "A", 2 | 4);
  Cell(1, 3, "B", 1 | 4);
  Cell(1, 4, "B", 1 | 4);
  ASSERT_TRUE(Eval());
  ASSERT_EQ("2,2,5,2", Span(4, 2, 1));
  ASSERT_TRUE(grid->MoveRows(3, 4, 10, GX_INVALIDATE, gxDo));
  EXPECT_EQ("1,3,1,4", Span(1, 3, 0)) << "rows above the move keep their horizontal spans";
  Eval();
  EXPECT_EQ("2,2,3,2", Span(2, 2, 1));
  EXPECT_EQ("10,2,11,2", Span(11, 2, 1));
  ASSERT_TRUE(grid->Undo());
  Eval();
  EXPECT_EQ("2,2,5,2", Span(3, 2, 1));
}

}  // namespace
