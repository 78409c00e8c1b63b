// Hidden rows and columns: the bit sets in the parameter object, their shifts with inserted,
// removed and moved rows, the printing rule for the header row and column, and hiding with
// undo through the grid core.
#include "GXGridTestSupport.h"

#include <functional>

#include "GXHideCells.h"

namespace {

std::vector<BYTE> HideBytes(const CByteArray& a) { return std::vector<BYTE>(a.GetData(), a.GetData() + a.GetSize()); }

TEST(HiddenBits, StoringShiftingAndMoving) {
  CByteArray a;
  GXStoreHiddenBit(a, 5, TRUE);
  EXPECT_EQ((std::vector<BYTE>{0x20}), HideBytes(a));
  EXPECT_FALSE(GXGetHiddenBit(a, 100));
  EXPECT_EQ(1, a.GetSize());  // asking grows nothing
  GXStoreHiddenBit(a, 200, FALSE);
  EXPECT_EQ(1, a.GetSize());

  struct Case {
    const char* what;
    std::vector<DWORD> hidden;
    std::function<void(CByteArray&)> step;
    std::vector<DWORD> expected;
  } cases[] = {
      {"removing rows 3..4 makes row 6 row 4", {6}, [](CByteArray& b) { GXRemoveHiddenBits(b, 3, 4); }, {4}},
      {"inserting 2 rows at 3 makes row 4 row 6", {4}, [](CByteArray& b) { GXInsertHiddenBits(b, 3, 2); }, {6}},
      {"inserting past the set's end changes nothing", {4}, [](CByteArray& b) { GXInsertHiddenBits(b, 40, 2); }, {4}},
      {"removing a hidden row drops its bit", {2, 9}, [](CByteArray& b) { GXRemoveHiddenBits(b, 2, 2); }, {8}},
      {"inserting 9 rows moves bits across bytes", {1, 7}, [](CByteArray& b) { GXInsertHiddenBits(b, 3, 9); }, {1, 16}},
      {"moving rows 2..3 down to 5 carries their bits", {2, 6}, [](CByteArray& b) { GXMoveHiddenBits(b, 2, 3, 5); },
       {4, 5}},
      {"moving rows 6..7 up to 1 carries their bits", {3, 7}, [](CByteArray& b) { GXMoveHiddenBits(b, 6, 7, 1); },
       {2, 5}},
  };
  for (const Case& k : cases) {
    CByteArray b;
    for (DWORD n : k.hidden) GXStoreHiddenBit(b, n, TRUE);
    k.step(b);
    std::vector<DWORD> got;
    for (DWORD n = 0; n < 64; ++n)
      if (GXGetHiddenBit(b, n)) got.push_back(n);
    EXPECT_EQ(k.expected, got) << k.what;
  }
}

class HideCellsTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterHideCells();
    grid.reset(new CTestGrid);
    grid->EnableHideCells();
    grid->Init(20, 8);
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(HideCellsTest, HidingThroughTheCoreKeepsTheBitsAndRecordsUndoOnlyForAChange) {
  ASSERT_TRUE(grid->GetFeature(gxFeatureHideCells) != NULL);
  CGXGridParam* p = grid->GetParam();
  p->EmptyUndoList();
  EXPECT_TRUE(grid->HideRows(5, 5));
  EXPECT_EQ((std::vector<BYTE>{0x20}), HideBytes(p->m_abHideRows));
  EXPECT_EQ(0, grid->GetRowHeight(5));
  EXPECT_EQ(1, p->GetUndoList().GetCount());
  // The same state again: nothing changes, nothing recorded.
  EXPECT_FALSE(grid->HideRows(5, 5));
  EXPECT_EQ(1, p->GetUndoList().GetCount());
  // Undo shows the row again.
  EXPECT_TRUE(grid->Undo());
  EXPECT_FALSE(grid->IsRowHidden(5));
  EXPECT_GT(grid->GetRowHeight(5), 0);
  // Per-row flags, and flags that do not cover the rows are refused.
  CByteArray flags;
  flags.Add(1);
  flags.Add(0);
  flags.Add(1);
  EXPECT_TRUE(grid->HideCols(2, 4, TRUE, &flags));
  EXPECT_TRUE(grid->IsColHidden(2));
  EXPECT_FALSE(grid->IsColHidden(3));
  EXPECT_TRUE(grid->IsColHidden(4));
  EXPECT_FALSE(grid->HideCols(2, 6, TRUE, &flags));
  // The core's structural changes shift the bits.
  grid->HideRows(6, 6);
  grid->RemoveRows(3, 4);
  EXPECT_TRUE(grid->IsRowHidden(4));
  EXPECT_FALSE(grid->IsRowHidden(6));
  grid->InsertRows(3, 2);
  EXPECT_TRUE(grid->IsRowHidden(6));
}

TEST_F(HideCellsTest, HeaderRowAndColumnAreHiddenOnlyWhilePrintingWithoutThem) {
  CGXProperties* pProp = grid->GetParam()->GetProperties();
  ASSERT_TRUE(pProp != NULL);
  pProp->m_bPrintColHeaders = FALSE;
  EXPECT_FALSE(grid->IsRowHidden(0));
  grid->SetPrinting(TRUE);
  EXPECT_TRUE(grid->IsRowHidden(0));
  EXPECT_FALSE(grid->IsColHidden(0));
  pProp->m_bPrintRowHeaders = FALSE;
  EXPECT_TRUE(grid->IsColHidden(0));
  EXPECT_FALSE(grid->IsRowHidden(1));
  pProp->m_bPrintColHeaders = TRUE;
  EXPECT_FALSE(grid->IsRowHidden(0));
  grid->SetPrinting(FALSE);
  EXPECT_FALSE(grid->IsColHidden(0));
}

// A splitter pane that does not show its headers hides the header rows (columns) on screen;
// outside a splitter, or while printing, the flags change nothing.
TEST_F(HideCellsTest, SplitterPaneWithoutHeadersHidesThemOnScreen) {
  CWnd splitter;
  CGXProperties* pProp = grid->GetParam()->GetProperties();
  ASSERT_TRUE(pProp != NULL);
  pProp->m_bPrintColHeaders = pProp->m_bPrintRowHeaders = TRUE;
  struct Case {
    BOOL bPane, bShowRows, bShowCols, bPrinting;
    BOOL bRow0, bCol0;
  } cases[] = {
      {TRUE, FALSE, TRUE, FALSE, TRUE, FALSE},  {TRUE, TRUE, FALSE, FALSE, FALSE, TRUE},
      {TRUE, FALSE, FALSE, TRUE, FALSE, FALSE}, {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bPane << c.bShowRows << c.bShowCols << c.bPrinting);
    grid->m_pSplitterParent = c.bPane ? &splitter : NULL;
    grid->m_bShowHeaderRows = c.bShowRows;
    grid->m_bShowHeaderCols = c.bShowCols;
    grid->SetPrinting(c.bPrinting);
    EXPECT_EQ(grid->IsRowHidden(0), c.bRow0);
    EXPECT_EQ(grid->IsColHidden(0), c.bCol0);
    EXPECT_FALSE(grid->IsRowHidden(1));
    EXPECT_FALSE(grid->IsColHidden(1));
    grid->SetPrinting(FALSE);
  }
  grid->m_pSplitterParent = NULL;
  grid->m_bShowHeaderRows = grid->m_bShowHeaderCols = TRUE;
}

}  // namespace
