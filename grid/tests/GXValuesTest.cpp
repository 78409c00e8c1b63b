// Style composition, cell values, storing styles and ranges, controls.
#include "GXGridTestSupport.h"

#include "GXRes.h"

namespace {

// Drives a grid of 30 rows and 800 columns through its own calls and checks what comes back.
// Styles go in with SetStyleRange and are read in two ways: composed from cell, row, table and
// base styles (GetValueRowCol, LookupStyleRowCol), or as stored on the cell itself
// (GetStoredValueRowCol). SetUp makes a new grid after the base fixture is ready, and TearDown
// destroys it before the base fixture goes. The tests at the end replace the application's
// long-operation display with one that counts its pumpings, so that a cancel falls on a chosen
// cell.
class GridValuesTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    grid.reset(new CTestGrid);
    grid->Init(30, 800);
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  CGXStyle ValueStyle(LPCSTR psz) {
    CGXStyle s;
    s.SetValue(psz);
    return s;
  }
  std::unique_ptr<CTestGrid> grid;
};

// Column letters count in base 26 without a zero digit: 28 = 1 * 26 + 2 gives "AB", 52 = 1 * 26 +
// 26 gives "AZ", 702 = 26 * 26 + 26 gives "ZZ", and 703 is the first with three letters. The
// corner and an ordinary cell have no text of their own.
TEST_F(GridValuesTest, HeaderTexts) {
  struct {
    DWORD row, col;
    const char* text;
  } cases[] = {{0, 28, "AB"}, {0, 0, ""},   {5, 0, "5"},    {0, 1, "A"},   {0, 26, "Z"},   {0, 27, "AA"},
               {0, 52, "AZ"}, {0, 53, "BA"}, {0, 702, "ZZ"}, {0, 703, "AAA"}, {3, 3, ""}};
  for (auto& c : cases) EXPECT_STREQ(c.text, grid->GetValueRowCol(c.row, c.col)) << c.row << "," << c.col;
  // Without the generated letters column 3 reads empty rather than "C", and a value in the column
  // header style then shows through.
  grid->GetParam()->m_bNumberedColHeaders = FALSE;
  EXPECT_STREQ("", grid->GetValueRowCol(0, 3));
  grid->ChangeColHeaderStyle(ValueStyle("head"));
  EXPECT_STREQ("head", grid->GetValueRowCol(0, 3));
}

TEST_F(GridValuesTest, TableAndRowStylesReachDataCellsOnly) {
  CGXRange table;
  table.SetTable();
  ASSERT_TRUE(grid->SetStyleRange(table, ValueStyle("x")));
  CGXRange row3;
  row3.SetRows(3);
  ASSERT_TRUE(grid->SetStyleRange(row3, ValueStyle("r3")));
  EXPECT_STREQ("x", grid->GetValueRowCol(2, 2));
  EXPECT_STREQ("r3", grid->GetValueRowCol(3, 2));   // the row style comes first
  EXPECT_STREQ("x", grid->GetValueRowCol(3, 0));    // header column: no row style, the table through (0, 0)
  EXPECT_STREQ("x", grid->GetValueRowCol(7, 0));    // not its row number
  EXPECT_STREQ("AB", grid->GetValueRowCol(0, 28));  // header row: no table style
  // The cell's own style outranks row and table. The stored read of (2, 3) stays empty although
  // its composed value would be "x", because the table style is not copied into the cells.
  grid->SetStyleRange(CGXRange(2, 2, 2, 2), ValueStyle("own"));
  EXPECT_STREQ("own", grid->GetValueRowCol(2, 2));
  EXPECT_STREQ("own", grid->GetStoredValueRowCol(2, 2));
  EXPECT_STREQ("", grid->GetStoredValueRowCol(2, 3));
}

TEST_F(GridValuesTest, HeaderColumnsBeyondColumnZeroTakeNoTableStyle) {
  // Columns 0 and 1 are now both headers, so column 2 is the first data cell to take the table's
  // value.
  grid->GetParam()->m_nHeaderCols = 1;
  grid->GetParam()->m_nFrozenCols = 1;
  CGXRange table;
  grid->SetStyleRange(table.SetTable(), ValueStyle("x"));
  EXPECT_STREQ("", grid->GetValueRowCol(4, 1));
  EXPECT_STREQ("x", grid->GetValueRowCol(4, 2));
}

TEST_F(GridValuesTest, BaseStyleCycleEndsAndComposes) {
  CGXStylesMap* map = grid->GetParam()->GetStylesMap();
  CGXStyle a, b;
  a.SetInterior(RGB(1, 2, 3));
  b.SetTextColor(RGB(9, 9, 9));
  WORD idA = map->RegisterStyle("A", a), idB = map->RegisterStyle("B", b);
  CGXStyle* pa = NULL;
  CGXStyle* pb = NULL;
  // The base styles can be linked only after both are registered, since each needs the other's id.
  // The links are therefore set through the looked-up pointers and not on a and b.
  map->LookupStyle(idA, pa);
  map->LookupStyle(idB, pb);
  pa->SetBaseStyle(idB);
  pb->SetBaseStyle(idA);  // a cycle: A -> B -> A
  CGXStyle cell;
  cell.SetBaseStyle(idA).SetValue("v");
  grid->SetStyleRange(CGXRange(4, 4, 4, 4), cell);
  // The cell has neither colour itself: the interior comes from A, one step away, and the text
  // colour from B, two steps away. Following B back to A must end the search, or this lookup would
  // not return.
  const CGXStyle& s = grid->LookupStyleRowCol(4, 4);
  EXPECT_EQ(RGB(1, 2, 3), s.GetInterior().GetColor());
  EXPECT_EQ(RGB(9, 9, 9), s.GetTextColor());
}

TEST_F(GridValuesTest, NegativeNumbersTakeTheirColour) {
  CGXStyle s;
  // "255" read as a colour value is 0x0000FF, whose low byte is red, hence RGB(255, 0, 0). The
  // same style object is reused for the second cell, so the two differ in value alone: -1.5 is
  // negative, 0 is not.
  s.SetValue("-1.5").SetUserAttribute(GX_IDS_UA_NUMBERFORMAT_NEGCOLOR, "255");
  grid->SetStyleRange(CGXRange(2, 2, 2, 2), s);
  s.SetValue("0");
  grid->SetStyleRange(CGXRange(2, 3, 2, 3), s);
  EXPECT_EQ(RGB(255, 0, 0), grid->LookupStyleRowCol(2, 2).GetTextColor());
  EXPECT_NE(RGB(255, 0, 0), grid->LookupStyleRowCol(2, 3).GetTextColor());
}

TEST_F(GridValuesTest, RecycleKeepsAtMost501Styles) {
  std::vector<CGXStyle*> styles;
  // 520 is 19 more than the free list keeps. The loop after this one empties the list first, so
  // the count at the end comes from these styles alone.
  for (int i = 0; i < 520; ++i) styles.push_back(new CGXStyle);
  while (grid->GetFreeStyleCount() > 0) delete grid->CreateStyle();
  for (CGXStyle* p : styles) grid->RecycleStyle(p);
  EXPECT_EQ(501, grid->GetFreeStyleCount());
}

TEST_F(GridValuesTest, TooLargeForUndoAsksAndCancelStoresNothing) {
  grid->SetRowCount(40000);
  // Changing the row count may leave an undo step of its own; emptying the list here lets the
  // later IsEmpty checks speak for SetStyleRange alone.
  grid->GetParam()->EmptyUndoList();
  CPromptScript prompts(IDCANCEL);
  EXPECT_FALSE(grid->SetStyleRange(CGXRange(1, 1, 40000, 1), ValueStyle("big")));
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("Operation is too large for the undo buffer. Do you want to continue?", prompts.GetText(0));
  // The first and the last cell of the range are both checked: the question has to come before the
  // first store, not partway through.
  EXPECT_STREQ("", grid->GetStoredValueRowCol(1, 1));
  EXPECT_STREQ("", grid->GetStoredValueRowCol(40000, 1));
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
  prompts.Answer(IDOK);
  EXPECT_TRUE(grid->SetStyleRange(CGXRange(1, 1, 40000, 1), ValueStyle("big")));
  EXPECT_STREQ("big", grid->GetStoredValueRowCol(40000, 1));
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());  // continued without undo information
}

TEST_F(GridValuesTest, ArrayShorterThanTheRangeStopsAndMissingEntriesRemove) {
  grid->SetStyleRange(CGXRange(1, 1, 2, 3), ValueStyle("old"));
  CObArray a;
  a.Add(new CGXStyle(ValueStyle("n1")));
  a.Add(NULL);  // removes the stored style of (1, 2)
  // The array is used up row by row: entry 0 goes to (1, 1) and entry 1 to (1, 2). Four of the six
  // cells have no entry, so they keep "old" instead of being cleared as a NULL entry would do.
  ASSERT_TRUE(grid->SetStyleRange(CGXRange(1, 1, 2, 3), NULL, gxCopy, 0, &a, GX_INVALIDATE, gxDo));
  EXPECT_STREQ("n1", grid->GetStoredValueRowCol(1, 1));
  EXPECT_STREQ("", grid->GetStoredValueRowCol(1, 2));
  EXPECT_STREQ("old", grid->GetStoredValueRowCol(1, 3));
  EXPECT_STREQ("old", grid->GetStoredValueRowCol(2, 1));
  // CObArray does not delete the objects it points to, so the test frees the style it allocated.
  delete a[0];
}

TEST_F(GridValuesTest, ReadOnlyGridStoresNothing) {
  grid->SetReadOnly(TRUE);
  CGXStyle x = ValueStyle("x");
  // A read-only grid refuses a single cell and the standard style alike, and the composed style of
  // an untouched cell reports read-only too.
  EXPECT_FALSE(grid->StoreStyleRowCol(2, 2, &x));
  EXPECT_FALSE(grid->ChangeStandardStyle(ValueStyle("x")));
  EXPECT_TRUE(grid->LookupStyleRowCol(2, 2).GetReadOnly());
}

TEST_F(GridValuesTest, RegisteredControlsAndTheirCache) {
  CGXControl* pDefault = grid->GetDefaultControl();
  ASSERT_NE(nullptr, pDefault);
  auto* pMine = new CTestEditControl(grid.get(), 0);
  grid->RegisterControl(0, pMine, FALSE, FALSE);
  EXPECT_EQ(pDefault, grid->GetRegisteredControl(0));  // id 0 is always the default control
  // Asking twice for one id must give the same object, so callers can compare control pointers.
  CGXControl* p = grid->GetRegisteredControl(52513);
  EXPECT_EQ(p, grid->GetRegisteredControl(52513));
  EXPECT_EQ(52513, p->GetID());
}

TEST_F(GridValuesTest, BaseStyleGettersThrowWithoutAStylesMap) {
  CGXGridCore bare;
  bool bThrown = false;
  try {
    bare.GetStandardStyle();
  } catch (CNotSupportedException* e) {
    // MFC exceptions caught by pointer are released with Delete, not with the delete operator.
    e->Delete();
    bThrown = true;
  }
  EXPECT_TRUE(bThrown);
}

}  // namespace

namespace {

// A long-operation display that is always due and reports a cancel at its nth pumping, with
// or without the rollback confirmed, as the user's answer to the cancel question would.
class CCancellingLongOp : public CGXAbstractLongOperationImp {
public:
  CCancellingLongOp(int nCancelAt, BOOL bRollback) : m_nCancelAt(nCancelAt), m_bRollback(bRollback) {}
  void Start(CGXLongOperation* pOp) override {
    // End takes this count back, so Start and End must be called in pairs or the shared wait state
    // stays raised.
    GXGetWaitState()->m_nRefCount++;
    // Setting both times back by 100 seconds makes the operation look long-running from its first
    // moment, so the test does not have to wait.
    pOp->m_dwTickStart = pOp->m_dwTickLastDisplay = ::GetTickCount() - 100000;
  }
  void End(CGXLongOperation*) override { GXGetWaitState()->m_nRefCount--; }
  void FreeStatusText(CGXLongOperation*) override {}
  int SetStatusText(CGXLongOperation*, LPCSTR, BOOL) override { return 0; }
  BOOL DoMessages(CGXLongOperation*, BOOL& bCanceled) override {
    // The comparison is for equality, so one call reports the cancel and later ones do not;
    // restoring cells afterwards is not cancelled again.
    bCanceled = ++m_nCalls == m_nCancelAt;
    if (bCanceled) GXGetWaitState()->m_bRollbackConfirmed = m_bRollback;
    return TRUE;
  }
  BOOL NeedMessages(CGXLongOperation*) override { return TRUE; }
  void ProcessMessages(CGXLongOperation*) override {}
  int m_nCancelAt, m_nCalls = 0;
  BOOL m_bRollback;
};

class GridCancelTest : public GridValuesTest {
protected:
  void Install(int nCancelAt, BOOL bRollback) {
    // The application data holds the display by a plain pointer, so the former one is deleted
    // before it is replaced; deleting NULL does nothing.
    delete GXGetAppData()->m_pLongOperationImp;
    GXGetAppData()->m_pLongOperationImp = new CCancellingLongOp(nCancelAt, bRollback);
  }
  // Call this before Install: a new display counts from 0, and pumpings made while filling would
  // otherwise bring the cancel forward. The undo list is emptied so that the filling does not show
  // up in the tests' undo counts.
  void FillOld() {
    for (DWORD c = 1; c <= 10; ++c) grid->SetValueRange(CGXRange(1, c, 1, c), "old");
    grid->GetParam()->EmptyUndoList();
  }
};

// The undo copy pumps once per cell (10 calls); the 15th call falls on the fifth stored cell.
TEST_F(GridCancelTest, CancelWithRollbackRestoresTheCellsDone) {
  FillOld();
  Install(15, TRUE);
  EXPECT_FALSE(grid->SetStyleRange(CGXRange(1, 1, 1, 10), ValueStyle("new")));
  for (DWORD c = 1; c <= 10; ++c) EXPECT_STREQ("old", grid->GetStoredValueRowCol(1, c)) << c;
  // After a rollback nothing is left to undo, and the restored cells must not turn up as a redo
  // step either.
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
  EXPECT_TRUE(grid->GetParam()->GetRedoList().IsEmpty());
}

TEST_F(GridCancelTest, CancelWithoutRollbackKeepsTheCellsDoneAsOneStep) {
  FillOld();
  Install(15, FALSE);
  EXPECT_FALSE(grid->SetStyleRange(CGXRange(1, 1, 1, 10), ValueStyle("new")));
  // Call 15 less the 10 of the undo copy is cell 5, which is already stored when the cancel is
  // seen: cells 1 to 5 are new and 6 to 10 old.
  EXPECT_STREQ("new", grid->GetStoredValueRowCol(1, 5));
  EXPECT_STREQ("old", grid->GetStoredValueRowCol(1, 6));
  ASSERT_EQ(1, grid->GetParam()->GetUndoList().GetCount());
  delete GXGetAppData()->m_pLongOperationImp;  // the undo itself runs without cancelling
  // The pointer is cleared because the application data would otherwise still refer to the deleted
  // display during Undo.
  GXGetAppData()->m_pLongOperationImp = NULL;
  ASSERT_TRUE(grid->Undo());
  for (DWORD c = 1; c <= 10; ++c) EXPECT_STREQ("old", grid->GetStoredValueRowCol(1, c)) << c;
}

}  // namespace
