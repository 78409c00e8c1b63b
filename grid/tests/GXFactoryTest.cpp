// Library start-up, the control factory and the grid's feature slots.
#include "GXGridTestSupport.h"

namespace {

// Counts constructor runs of CCountedFeature. It is global to the process, so a test that compares
// it has to set it back to 0 before it builds a grid.
int g_nCreated = 0;
class CCountedFeature : public CGXAbstractGridResizeToFitImp {
public:
  CCountedFeature() { ++g_nCreated; }
  // Both fits answer TRUE without touching the grid, so a TRUE from the grid's own fit call shows
  // that the call reached this object through its slot.
  BOOL ResizeRowHeightsToFit(CGXGridCore*, CGXRange, BOOL, UINT) override { return TRUE; }
  BOOL ResizeColWidthsToFit(CGXGridCore*, CGXRange, BOOL, UINT) override { return TRUE; }
};
CGXGridFeature* CreateCounted() { return new CCountedFeature; }

// Plain TEST, without the fixture, so the test does its own start-up. DeleteAll has to run before
// the grid is constructed, because the constructor is what fills the feature slots.
TEST(GridNoFactory, EveryFeatureOperationAnswersNothing) {
  GXInitGrid();  // window classes stay registered
  GXGetAppData()->DeleteAll();
  CTestGrid grid;
  for (int i = 0; i < gxGridFeatureCount; ++i) EXPECT_EQ(nullptr, grid.GetFeature(i)) << "slot " << i;
  EXPECT_FALSE(grid.Undo());
  EXPECT_FALSE(grid.Redo());
  EXPECT_FALSE(grid.IsRowHidden(3));
  EXPECT_FALSE(grid.CanCopy());
  EXPECT_FALSE(grid.CanTrackColWidth(2));
  EXPECT_FALSE(grid.CanTrackRowHeight(2));
  EXPECT_FALSE(grid.ResizeRowHeightsToFit(CGXRange(1, 1, 2, 2)));
  // Starts non-empty so that the IsEmpty check proves the failing call cleared the string rather
  // than left it as it was.
  CString s = "stale";
  EXPECT_FALSE(grid.GetCopyTextRange(s, CGXRange(1, 1, 2, 2)));
  EXPECT_TRUE(s.IsEmpty());
  CCmdUI ui;
  ui.m_nID = 57643;
  EXPECT_FALSE(grid.OnUpdateEditUndo(&ui));
}

TEST(GridNoFactory, InitialUpdateWithoutTheLibraryThrows) {
  // Besides the application data, the window class is taken away too, so the initial update finds
  // neither. The flag is tested after the try block so that a quiet return also fails the test.
  GXGetAppData()->DeleteAll();
  ::UnregisterClassA("GXWND", AfxGetInstanceHandle());
  CGXGridCore grid;
  bool bThrown = false;
  try {
    grid.OnGridInitialUpdate();
  } catch (CNotSupportedException* e) {
    // MFC throws its exceptions by pointer; the handler that ends one frees it with Delete(), not
    // with the delete operator.
    e->Delete();
    bThrown = true;
  }
  EXPECT_TRUE(bThrown);
}

TEST_F(GridCoreTest, EnablingTwiceLeavesOneObjectPerSlot) {
  g_nCreated = 0;
  // The creator must be registered before the grid exists; registered later, it would miss the
  // constructor's pass over the slots and the count would not be 1.
  GXRegisterGridFeature(gxFeatureResizeToFit, &CreateCounted);
  CTestGrid grid;  // the constructor enables the features once
  CGXGridFeature* pUndo = grid.GetFeature(gxFeatureUndo);
  CGXGridFeature* pFit = grid.GetFeature(gxFeatureResizeToFit);
  ASSERT_NE(nullptr, pUndo);
  ASSERT_NE(nullptr, pFit);
  // A second pass over slots that are already filled. Equal pointers show that nothing was
  // replaced, and the count of 1 shows that no spare object was made and thrown away.
  GXGetAppData()->m_pControlFactory->EnableGridFeatures(&grid);
  EXPECT_EQ(pUndo, grid.GetFeature(gxFeatureUndo));
  EXPECT_EQ(pFit, grid.GetFeature(gxFeatureResizeToFit));
  EXPECT_EQ(1, g_nCreated);
  EXPECT_TRUE(grid.ResizeRowHeightsToFit(CGXRange(1, 1, 2, 2)));
}

TEST_F(GridCoreTest, UnknownAndBrowserIdsMakeEditControls) {
  CTestGrid grid;
  CGXControlFactory* f = GXGetAppData()->m_pControlFactory;
  const UINT ids[] = {52530, 52533, 52538, 1, 60000};
  for (UINT id : ids) {
    // CreateControl hands the new control to its caller, so the unique_ptr frees it at the end of
    // each round.
    std::unique_ptr<CGXControl> p(f->CreateControl(id, &grid));
    ASSERT_NE(nullptr, p.get());
    // The control carries the edit control's id, not the one asked for: asking for 60000 gives
    // 52512.
    EXPECT_EQ(52512, p->GetID()) << id;
  }
  std::unique_ptr<CGXControl> p(f->CreateControl(52541, &grid));
  EXPECT_EQ(52541, p->GetID());
  // No folder has registered the tabbed combo yet: the factory says so.
  EXPECT_NE(nullptr, strstr(GXGetLastMissingFeature(), "52541"));
}

TEST_F(GridCoreTest, RegisteredCreatorMakesTheControl) {
  GXRegisterControlCreator(52519, [](CGXGridCore* g, WORD id) -> CGXControl* { return new CTestEditControl(g, id); });
  CTestGrid grid;
  std::unique_ptr<CGXControl> p(GXGetAppData()->m_pControlFactory->CreateControl(52519, &grid));
  // The cast tells the registered creator's class from a control the factory would have made by
  // itself.
  EXPECT_NE(nullptr, dynamic_cast<CTestEditControl*>(p.get()));
}

TEST_F(GridCoreTest, RegisterAllControlsNamesThirtyFiveControls) {
  CGXStylesMap map;
  GXGetAppData()->m_pControlFactory->RegisterAllControls(&map);
  // An exact count, so adding or dropping a control name in RegisterAllControls means changing
  // this number as well.
  EXPECT_EQ(35, map.m_mwpControlName.GetCount());
  // These ids get no name in the styles map, although CreateControl still answers them with an
  // edit control.
  for (WORD id : {52530, 52533, 52538}) EXPECT_EQ(nullptr, map.GetControlName(id)) << id;
  EXPECT_STREQ("Edit Control", map.GetControlName(52512));
  EXPECT_STREQ("Radio Buttons, with active state", map.GetControlName(20137));
  EXPECT_STREQ("Currency control", map.GetControlName(52545));
  GXGetAppData()->m_pControlFactory->RegisterAllUserAttributes(&map);
  EXPECT_NE(nullptr, map.GetUserAttributeInfo(51022));
  EXPECT_NE(nullptr, map.GetUserAttributeInfo(52792));
}

// The fixture has already started the library, as m_bInitDone shows, so the GXInitGrid call below
// is the second start. Addresses are kept from before it to detect a replaced object.
TEST_F(GridCoreTest, SecondStartKeepsApplicationFeatures) {
  CGXAppData* p = GXGetAppData();
  EXPECT_TRUE(p->m_bInitDone);
  auto* pProfile = p->m_pGridProfileImp;
  auto* pLongOp = p->m_pLongOperationImp;
  auto* pDoc = p->m_pDocSerializeImp;
  auto* pFactory = p->m_pControlFactory;
  ASSERT_NE(nullptr, pProfile);
  ASSERT_NE(nullptr, pLongOp);
  ASSERT_NE(nullptr, pDoc);
  GXInitGrid();
  EXPECT_EQ(pProfile, p->m_pGridProfileImp);
  EXPECT_EQ(pLongOp, p->m_pLongOperationImp);
  EXPECT_EQ(pDoc, p->m_pDocSerializeImp);
  // The factory only has to exist after the second start; unlike the three features above, its
  // address is not compared.
  EXPECT_NE(nullptr, p->m_pControlFactory);
  (void)pFactory;
  EXPECT_STREQ("Do you want to abort the operation?", GXGetWaitState()->m_sAbortQuestion);
  EXPECT_STREQ("Insert Rows", p->m_sCommandTexts[gxTextInsertRows]);
  EXPECT_STREQ("Move", p->m_sCommandTexts[gxTextMove]);
}

TEST_F(GridCoreTest, ClipboardFormatIsNamedByTheLowHalfOfTheInstance) {
  char sz[64] = {0};
  ASSERT_GT(::GetClipboardFormatNameA(GXGetAppData()->m_uiClipboardFormat, sz, sizeof(sz)), 0);
  CString expected;
  // The casts keep the low 32 bits of the handle, printed as eight hex digits: an instance at
  // 0x7FF612340000 gives "Grid Styles 12340000".
  expected.Format("Grid Styles %08x", (unsigned)(DWORD)(UINT_PTR)AfxGetInstanceHandle());
  EXPECT_STREQ(expected, sz);
}

// Grid a owns the parameter object and b only borrows it. The inner braces destroy both grids
// before the registry is checked; b, declared last, goes first, so the owner outlives the
// borrower.
TEST_F(GridCoreTest, SharedObjectRegistryFollowsTheGrids) {
  CGXAppData* app = GXGetAppData();
  CGXGridParam* pParam = new CGXGridParam;
  {
    CTestGrid a, b;
    a.SetParam(pParam, TRUE);
    b.SetParam(pParam, FALSE);
    a.OnGridInitialUpdate();
    b.OnGridInitialUpdate();
    EXPECT_EQ(&a, app->GetFirstGridUser(pParam));
    EXPECT_EQ(&a, app->GetFirstGridUser(pParam->GetStylesMap()));
    // Set through b and read through a: the flag lives in the shared parameter object, not in the
    // grid.
    b.SetReadOnly(TRUE);
    EXPECT_TRUE(a.IsReadOnly());
    b.SetParam(NULL, TRUE);  // b now owns a fresh parameter object of its own
    EXPECT_FALSE(b.IsReadOnly());
  }
  // The owner is gone by now, so pParam serves here only as a key to look up.
  EXPECT_EQ(nullptr, app->GetFirstGridUser(pParam));
  EXPECT_EQ(0, app->m_mapGridUsers.GetCount());
}

TEST_F(GridCoreTest, InitialUpdateKeepsTopRowBelowFrozenAndDropsAStoredCellBeyondTheCount) {
  CGXGridParam* pParam = new CGXGridParam;
  // The values must be in place before the initial update reads them: 3 frozen rows put the top
  // row at 4, and 2 frozen columns put the left column at 3.
  pParam->m_nFrozenRows = 3;
  pParam->m_nFrozenCols = 2;
  pParam->m_nCurrentRow = 50;
  pParam->m_nCurrentCol = 1;
  CTestGrid grid;
  grid.SetParam(pParam, TRUE);
  grid.OnGridInitialUpdate();
  EXPECT_EQ(4u, grid.GetTopRow());
  EXPECT_EQ(3u, grid.GetLeftCol());
  DWORD r, c;
  EXPECT_FALSE(grid.GetCurrentCell(r, c));
  EXPECT_NE(nullptr, grid.GetDefaultControl());
}

TEST_F(GridCoreTest, GridRectFollowsPrintingAndExplicitRectangles) {
  CTestGrid grid(200, 100);
  grid.OnGridInitialUpdate();
  EXPECT_EQ(CRect(0, 0, 200, 100), grid.GetGridRect());
  // Left 50 lies beyond right 10, so the rectangle is inverted; the grid answers with an empty one
  // at the origin.
  CRect bad(50, 0, 10, 40);
  grid.SetGridRect(TRUE, &bad);
  EXPECT_EQ(CRect(0, 0, 0, 0), grid.GetGridRect());
  CRect good(5, 5, 60, 40);
  grid.SetGridRect(TRUE, &good);
  EXPECT_EQ(good, grid.GetGridRect());
  grid.SetPrinting(TRUE, TRUE);
  EXPECT_EQ(CRect(0, 0, 200, 100), grid.GetGridRect());  // the explicit rectangle is ignored
  grid.SetPrinting(FALSE);
}

TEST_F(GridCoreTest, LockUpdateSkipsOneScrollIntoView) {
  CTestGrid grid;
  grid.Init(100, 5);
  grid.SetTopRow(50);
  EXPECT_FALSE(grid.LockUpdate(TRUE));
  // The refused call uses up the lock: the top row stays at 50 and IsLockUpdate is FALSE
  // afterwards, so the same call made again scrolls to row 10.
  EXPECT_FALSE(grid.ScrollCellInView(10, 1));
  EXPECT_EQ(50u, grid.GetTopRow());
  EXPECT_FALSE(grid.IsLockUpdate());
  EXPECT_TRUE(grid.ScrollCellInView(10, 1));
  EXPECT_EQ(10u, grid.GetTopRow());
}

// Covered cells win over merged ones in the block that holds a cell.
class CBlockFeature : public CGXAbstractGridCoveredCellsImp, public CGXAbstractGridMergeCellsImp {
public:
  explicit CBlockFeature(CGXRange r) : m_r(r) {}
  CGXRange m_r;
  // Copies the fixed block into the caller's range and returns that range's address. For a cell
  // outside the block it returns NULL and leaves the range unchanged.
  CGXRange* Block(DWORD nRow, DWORD nCol, CGXRange& range) {
    if (!m_r.IsCellInRange(nRow, nCol)) return NULL;
    range = m_r;
    return &range;
  }
  BOOL SetCoveredCellsRowCol(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, UINT, int) override { return FALSE; }
  CGXRange* GetCoveredCellsRowCol(CGXGridCore*, DWORD r, DWORD c, CGXRange& range) override { return Block(r, c, range); }
  BOOL SetCoveredCellsRange(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, BOOL) override { return FALSE; }
  void UpdateCoveredCellsRange(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, UINT, BOOL) override {}
  void WidenRangeByCoveredCells(CGXGridCore*, CGXRange&) override {}
  BOOL RemoveRowsAdjust(CGXGridCore*, DWORD, DWORD, UINT&, int) override { return FALSE; }
  BOOL RemoveColsAdjust(CGXGridCore*, DWORD, DWORD, UINT&, int) override { return FALSE; }
  void DelayMergeCells(CGXGridCore*, const CGXRange&, DWORD, DWORD) override {}
  CGXRange* GetMergeCellsRange(CGXGridCore*, DWORD r, DWORD c, CGXRange& range, int) override { return Block(r, c, range); }
  void WidenRangeByMergedCells(CGXGridCore*, CGXRange&) override {}
};

TEST_F(GridCoreTest, CellRangeOfACellPrefersTheCoveredBlock) {
  CTestGrid grid;
  grid.Init();
  CGXRange merged(1, 1, 4, 4), covered(2, 2, 3, 3), out;
  // The class has two feature bases, so the cast names the one this slot is to hold.
  grid.EnableFeature(gxFeatureMergeCells, static_cast<CGXAbstractGridMergeCellsImp*>(new CBlockFeature(merged)));
  EXPECT_EQ(merged, *grid.GetCellRangeRowCol(2, 2, out));
  grid.EnableFeature(gxFeatureCoveredCells, static_cast<CGXAbstractGridCoveredCellsImp*>(new CBlockFeature(covered)));
  // Cell (2,2) lies in both blocks and now gets the covered one. Cell (1,4) is outside 2,2-3,3 and
  // falls back to the merged block, while (7,7) is in neither.
  EXPECT_EQ(covered, *grid.GetCellRangeRowCol(2, 2, out));
  EXPECT_EQ(merged, *grid.GetCellRangeRowCol(1, 4, out));
  EXPECT_EQ(nullptr, grid.GetCellRangeRowCol(7, 7, out));
}

}  // namespace
