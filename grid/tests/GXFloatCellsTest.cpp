// Floating cells: a text wider than its column flows into the empty cells to its right,
// measured by the size calculation; the frozen edge, covered and merged cells stop it; a
// changed value computes the span again; delayed evaluation hands each row out once.
#include "GXRenderSupport.h"

#include "GXCalcSize.h"
#include "GXCoveredCells.h"
#include "GXFloatCells.h"
#include "GXPools.h"
#include "GXSpannedCells.h"

namespace {

class FloatCellsTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterFloatCells();
    GXRegisterCalcSize();
    GXRegisterDrawSpannedCells();
    GXRegisterCoveredCells();
    grid.reset(new CRenderGrid(400, 200, 20, 6));
    grid->EnableFloatCells();
    grid->EnableCoveredCells();
    Float()->SetFloatCellsMode(grid.get(), 2, FALSE);
  }
  void TearDown() override {
    grid.reset();
    GridRenderTest::TearDown();
  }
  CGXGridFloatCellsImp* Float() { return dynamic_cast<CGXGridFloatCellsImp*>(grid->GetFeature(gxFeatureFloatCells)); }
  BOOL Eval() { return Float()->EvalFloatCells(grid.get(), CGXRange().SetTable(), FALSE, NULL, FALSE); }
  std::string Span(DWORD r, DWORD c) {
    CGXRange s;
    if (grid->GetFloatCellsRange(r, c, s) == NULL) return "-";
    char buf[32];
    sprintf(buf, "%lu..%lu", (unsigned long)s.left, (unsigned long)s.right);
    return buf;
  }
  // The width the static control needs for a text in cell (r, c).
  int Needed(DWORD r, DWORD c) {
    const CGXStyle& s = grid->LookupStyleRowCol(r, c);
    CGXControl* pControl = grid->GetRegisteredControl(s.GetControl());
    CClientDC dc(grid->GridWnd());
    grid->OnGridPrepareDC(&dc);
    return pControl->CalcSize(&dc, r, c, s, &grid->GetStandardStyle(), FALSE).cx;
  }
  std::unique_ptr<CRenderGrid> grid;
};

TEST_F(FloatCellsTest, TextFloatsWhileItsColumnIsNarrowerThanTheText) {
  ASSERT_TRUE(Float() != NULL);
  grid->SetValueRange(CGXRange(2, 2, 2, 2), "a rather long text that floats");
  const int w = Needed(2, 2);
  ASSERT_GT(w, 60);
  // Exactly as wide as its column: it stays.
  grid->SetColWidth(2, 2, w, NULL, 0);
  Eval();
  EXPECT_EQ("-", Span(2, 2));
  // One pixel narrower: it flows into column 3 only.
  grid->SetColWidth(2, 2, w - 1, NULL, 0);
  EXPECT_TRUE(Eval());
  EXPECT_EQ("2..3", Span(2, 3));
  // A value in the next cell stops it; the span goes.
  grid->SetValueRange(CGXRange(2, 3, 2, 3), "x");
  Eval();
  EXPECT_EQ("-", Span(2, 2));
  // A shorter text computes the span again.
  grid->SetValueRange(CGXRange(2, 3, 2, 3), "");
  grid->SetColWidth(2, 2, 30, NULL, 0);
  Eval();
  const std::string wide = Span(2, 2);
  EXPECT_NE("-", wide);
  grid->SetValueRange(CGXRange(2, 2, 2, 2), "ab");
  Eval();
  EXPECT_EQ("-", Span(2, 2));
}

TEST_F(FloatCellsTest, FrozenEdgeCoveredAndMergedCellsStopTheText) {
  grid->SetValueRange(CGXRange(3, 1, 3, 1), "frozen text that is long");
  grid->SetFrozenCols(1, 0, 0);
  Eval();
  EXPECT_EQ("-", Span(3, 1));  // column 2 is the first after the frozen columns
  grid->SetFrozenCols(0, 0, 0);
  Eval();
  EXPECT_NE("-", Span(3, 1));
  // A covered cell is never flooded, and a covered cell never floats.
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(3, 3, 4, 4));
  Eval();
  EXPECT_EQ("1..2", Span(3, 1));
  grid->SetValueRange(CGXRange(3, 3, 3, 3), "covered origin with a long text");
  Eval();
  EXPECT_EQ("-", Span(3, 3));
}

TEST_F(FloatCellsTest, DelayedModeEvaluatesEachAreaOnceUntilItChanges) {
  Float()->SetFloatCellsMode(grid.get(), 1, FALSE);
  CGXGridParam* p = grid->GetParam();
  ASSERT_TRUE(p->m_pDelayedFloatCellsPool != NULL);
  grid->SetValueRange(CGXRange(5, 2, 5, 2), "delayed long text flowing");
  EXPECT_TRUE(Eval());
  EXPECT_NE("-", Span(5, 2));
  EXPECT_FALSE(Eval());  // nothing due any more
  grid->SetValueRange(CGXRange(5, 2, 5, 2), "");
  EXPECT_TRUE(Eval());  // the changed cell was delayed again
  EXPECT_EQ("-", Span(5, 2));
  Float()->SetFloatCellsMode(grid.get(), 0, FALSE);
  EXPECT_TRUE(p->m_pFloatCellsPool == NULL);
  EXPECT_TRUE(p->m_pDelayedFloatCellsPool == NULL);
}

}  // namespace
