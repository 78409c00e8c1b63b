// Filling by the fill handle: a block repeated down, up and left, whole styles or values, and
// one undo step for the whole fill.
#include "GXEdit.h"
#include "GXExcelLikeFill.h"
#include "GXGridParam.h"
#include "GXGridTestSupport.h"
#include "GXUserSelectRange.h"

namespace gxfill {

class FillTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterExcelLikeFill();
    GXRegisterUserSelectRange();
    GXRegisterEditControl();
    grid.reset(new CTestGrid);
    grid->Init(10, 5);
    grid->GetParam()->m_dwFillHandle = 1;
    // B2:C3 (columns 2 and 3, rows 2 and 3) holds "r<row>c<col>".
    for (DWORD r = 2; r <= 3; ++r)
      for (DWORD c = 2; c <= 3; ++c) Set(r, c, Name(r, c));
    grid->GetParam()->EmptyUndoList();
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  static CString Name(DWORD r, DWORD c) {
    CString s;
    s.Format("r%luc%lu", r, c);
    return s;
  }
  void Set(DWORD r, DWORD c, LPCSTR psz) { grid->SetValueRange(CGXRange(r, c, r, c), psz); }
  CString Get(DWORD r, DWORD c) { return grid->GetValueRowCol(r, c); }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(FillTest, ABlockFilledDownRepeatsItsRowsInTurn) {
  const CGXRange block(2, 2, 3, 3);
  ASSERT_TRUE(grid->FillRange(CGXRange(2, 2, 7, 3), block));
  const DWORD src[] = {0, 0, 2, 3, 2, 3, 2, 3};  // row 4 takes row 2, 5 row 3, ...
  for (DWORD r = 4; r <= 7; ++r)
    for (DWORD c = 2; c <= 3; ++c) EXPECT_STREQ(Get(r, c), Name(src[r], c)) << r << "," << c;
  EXPECT_STREQ(Get(8, 2), "");
  EXPECT_STREQ(Get(5, 4), "");  // the columns beside stay
  // One undo step takes the whole fill back.
  ASSERT_TRUE(grid->Undo());
  for (DWORD r = 4; r <= 7; ++r) EXPECT_STREQ(Get(r, 2), "") << r;
}

TEST_F(FillTest, UpAndLeftTakeTheBlocksFirstRowAndColumn) {
  ASSERT_TRUE(grid->FillRange(CGXRange(1, 2, 3, 3), CGXRange(2, 2, 3, 3)));
  EXPECT_STREQ(Get(1, 2), "r2c2");
  EXPECT_STREQ(Get(1, 3), "r2c3");
  ASSERT_TRUE(grid->FillRange(CGXRange(2, 1, 3, 3), CGXRange(2, 2, 3, 3)));
  EXPECT_STREQ(Get(2, 1), "r2c2");
  EXPECT_STREQ(Get(3, 1), "r3c2");
}

TEST_F(FillTest, StylesModeCopiesTheWholeStyleAndModeZeroFillsNothing) {
  grid->SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetValue("x").SetWrapText(FALSE));
  grid->GetParam()->m_dwFillHandle = 2;
  ASSERT_TRUE(grid->FillRange(CGXRange(2, 2, 4, 2), CGXRange(2, 2, 3, 2)));
  CGXStyle style;
  grid->ComposeStyleRowCol(4, 2, &style, TRUE);
  EXPECT_TRUE(style.GetIncludeWrapText() && !style.GetWrapText());
  EXPECT_STREQ(style.GetValue(), "x");
  grid->GetParam()->m_dwFillHandle = 0;
  EXPECT_FALSE(grid->FillRange(CGXRange(2, 2, 6, 2), CGXRange(2, 2, 3, 2)));
  EXPECT_STREQ(Get(6, 2), "");
}

}  // namespace gxfill

namespace gxfill {

// The drag as the core hands it over: press on the handle cell, moves, release.
TEST_F(FillTest, DraggingTheHandleFillsTheTargetAndSelectsIt) {
  auto* pFill = static_cast<CGXGridExcelLikeFillImp*>(grid->GetFeature(gxFeatureDragFill));
  ASSERT_NE(pFill, nullptr);
  grid->GetParam()->m_SelRects.AddTail(CGXRange(2, 2, 3, 3));
  const CRect rc3 = grid->CalcRectFromRowCol(3, 3);
  ASSERT_TRUE(pFill->OnLButtonDown(grid.get(), rc3.BottomRight(), 0, 3, 3));
  EXPECT_TRUE(grid->m_nMouseState & CGXGridCore::GX_MOUSE_FILLDRAG);
  // Into row 7 before its middle: the target stops at row 6; past the middle it takes row 7.
  CRect rc7 = grid->CalcRectFromRowCol(7, 3);
  EXPECT_FALSE(pFill->OnMouseMove(grid.get(), CPoint(rc7.CenterPoint().x, rc7.top + 2), 0, 7, 3));
  EXPECT_TRUE(pFill->m_target == CGXRange(2, 2, 6, 3));
  pFill->OnMouseMove(grid.get(), CPoint(rc7.CenterPoint().x, rc7.bottom - 2), 0, 7, 3);
  EXPECT_TRUE(pFill->m_target == CGXRange(2, 2, 7, 3));
  EXPECT_TRUE(pFill->OnLButtonUp(grid.get(), rc7.BottomRight(), 0));
  EXPECT_FALSE(grid->m_nMouseState & CGXGridCore::GX_MOUSE_FILLDRAG);
  EXPECT_STREQ(Get(7, 3), "r3c3");
  ASSERT_EQ(grid->GetParam()->m_SelRects.GetCount(), 1);
  EXPECT_TRUE(*grid->GetParam()->m_SelRects.GetHead() == CGXRange(2, 2, 7, 3));
}

TEST_F(FillTest, DraggingBackInsideShrinksAndAWholeRowSelectionStartsNoFill) {
  auto* pFill = static_cast<CGXGridExcelLikeFillImp*>(grid->GetFeature(gxFeatureDragFill));
  grid->GetParam()->m_SelRects.AddTail(CGXRange(2, 2, 3, 3));
  ASSERT_TRUE(pFill->OnLButtonDown(grid.get(), CPoint(), 0, 3, 3));
  const CRect rc = grid->CalcRectFromRowCol(2, 3);
  pFill->OnMouseMove(grid.get(), rc.CenterPoint(), 0, 2, 3);  // from C3 back to C2
  EXPECT_TRUE(pFill->m_target == CGXRange(2, 2, 2, 3));
  pFill->OnLButtonUp(grid.get(), rc.CenterPoint(), 0);
  grid->GetParam()->m_SelRects.DeleteAll();
  grid->GetParam()->m_SelRects.AddTail(CGXRange().SetRows(2, 3));
  EXPECT_FALSE(pFill->OnLButtonDown(grid.get(), CPoint(), 0, 3, 3));
  EXPECT_FALSE(grid->m_nMouseState & CGXGridCore::GX_MOUSE_FILLDRAG);
}

}  // namespace gxfill
