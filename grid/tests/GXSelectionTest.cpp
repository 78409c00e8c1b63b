// Feature objects and range selection in grid windows on the private display: a factory
// that enables nothing, idempotent enabling with its chains, the order in which the mouse
// handlers ask the features (recording fakes), the selection cases by posted mouse messages
// and keys, and redraw by inversion compared pixel by pixel.
#include <afxext.h>

#include <functional>
#include <string>
#include <vector>

#include "AfxCheck.h"
#include "GXFixedMetricsGridWnd.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "GXRes.h"
#include "GXUserSelectRange.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace gxsel {

// A factory that switches no per-grid feature on.
class CEmptyFactory : public CGXControlFactory {
public:
  void EnableGridFeatures(CGXGridCore*) override {}
};

class CSelGrid : public CFixedMetricsGridWnd {
public:
  BOOL CanChangeSelection(CGXRange* pRange, BOOL bClear, BOOL bDrag) override {
    return m_bVeto ? FALSE : CGXGridWnd::CanChangeSelection(pRange, bClear, bDrag);
  }
  BOOL OnLButtonHitRowCol(DWORD hr, DWORD hc, DWORD r, DWORD c, CPoint pt, UINT flags, WORD w) override {
    if (m_pLog != NULL) m_pLog->push_back((w & 0x04) ? "hit.down" : (w & 0x10) ? "hit.up" : "hit.move");
    return CGXGridWnd::OnLButtonHitRowCol(hr, hc, r, c, pt, flags, w);
  }
  int HitTest(CPoint pt, DWORD* pnRow, DWORD* pnCol, CRect* pRect) override {
    int n = CGXGridWnd::HitTest(pt, pnRow, pnCol, pRect);
    return m_nForceHit >= 0 ? m_nForceHit : n;
  }
  BOOL m_bVeto = FALSE;
  int m_nForceHit = -1;
  std::vector<std::string>* m_pLog = NULL;
};

// A visible grid window of 20 x 10 cells, 64 x 20 pixel cells.
class SelectionTest : public GridCoreTest {
public:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterUserSelectRange();
    GXRegisterDrawnControls();
  }
  void TearDown() override {
    if (m_pGrid != NULL) {
      m_pGrid->DestroyWindow();
      delete m_pGrid;
      m_pGrid = NULL;
    }
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  CSelGrid& MakeGrid(DWORD nRows = 20, DWORD nCols = 10) {
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "selection host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_pGrid = new CSelGrid;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 480, 360), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(nRows);
    m_pGrid->GetParam()->GetData()->StoreColCount(nCols);
    m_pGrid->SetColWidth(0, nCols, 40, NULL, 0);
    m_pGrid->SetRowHeight(0, nRows, 16, NULL, 0);
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::SetFocus(m_pGrid->m_hWnd);
    ::UpdateWindow(m_pGrid->m_hWnd);
    // The real pointer stays away: its moves would reach the captured grid beside the posted ones.
    // For the same reason no drag starts the auto-scroll timer: its ticks follow the real
    // pointer, and one that came between a posted press and release (a loaded machine) would
    // stretch the drag to the parked pointer's corner of the grid.
    m_pGrid->m_bAutoScrollOnDrag = FALSE;
    MoveCursorSettled(1200, 1000);
    return *m_pGrid;
  }
  void Post(UINT msg, WPARAM w, LPARAM l = 0) {
    ::PostMessageA(m_pGrid->m_hWnd, msg, w, l);
    PumpUntilOnlyTimersWait(m_pGrid->m_hWnd);
  }
  LPARAM At(DWORD r, DWORD c) {
    CPoint p = m_pGrid->CalcRectFromRowCol(r, c).CenterPoint();
    return MAKELPARAM(p.x, p.y);
  }
  void Down(DWORD r, DWORD c, UINT k = 0) { Post(WM_LBUTTONDOWN, MK_LBUTTON | k, At(r, c)); }
  void Move(DWORD r, DWORD c, UINT k = 0) { Post(WM_MOUSEMOVE, MK_LBUTTON | k, At(r, c)); }
  void Up(DWORD r, DWORD c, UINT k = 0) { Post(WM_LBUTTONUP, k, At(r, c)); }
  void Click(DWORD r, DWORD c, UINT k = 0) {
    Down(r, c, k);
    Up(r, c, k);
  }
  void Drag(DWORD r1, DWORD c1, DWORD r2, DWORD c2) {
    Down(r1, c1);
    Move(r2, c2);
    Up(r2, c2);
  }
  void Key(UINT vk, bool bShift = false) {
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_SHIFT] = bShift ? 0x80 : 0;
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
    Post(WM_KEYDOWN, vk, 1);
    state[VK_SHIFT] = 0;
    ::SetKeyboardState(state);
  }
  // The selection as text: "2,2-3,3" cells, "R2-4" rows, "C1-2" columns, "T" table. Each look
  // at the selection also checks the grid's invariants of selection and current cell.
  std::string Sel() {
    EXPECT_TRUE(m_pGrid->CheckInvariants());
    std::string s;
    const CGXRangeList& list = m_pGrid->GetParam()->m_SelRects;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
      const CGXRange* r = list.GetNext(pos);
      char buf[64];
      if (!r->IsValid())
        snprintf(buf, sizeof buf, "?");
      else if (r->IsTable())
        snprintf(buf, sizeof buf, "T");
      else if (r->IsRows())
        snprintf(buf, sizeof buf, "R%lu-%lu", (unsigned long)r->top, (unsigned long)r->bottom);
      else if (r->IsCols())
        snprintf(buf, sizeof buf, "C%lu-%lu", (unsigned long)r->left, (unsigned long)r->right);
      else
        snprintf(buf, sizeof buf, "%lu,%lu-%lu,%lu", (unsigned long)r->top, (unsigned long)r->left,
                 (unsigned long)r->bottom, (unsigned long)r->right);
      s += (s.empty() ? "" : " ") + std::string(buf);
    }
    return s;
  }
  std::string Cur() {
    DWORD r = 0, c = 0;
    if (!m_pGrid->GetCurrentCell(r, c)) return "none";
    return std::to_string(r) + "," + std::to_string(c);
  }
  // The screen once pending paints are done (the inversion itself is drawn at once).
  QvImage Shot() {
    ::UpdateWindow(m_pGrid->m_hWnd);
    QvImage img;
    HDC hDC = ::GetDC(m_pGrid->m_hWnd);
    QvCaptureDC(hDC, 0, 0, 480, 360, img);
    ::ReleaseDC(m_pGrid->m_hWnd, hDC);
    return img;
  }
  static int Differ(const QvImage& a, const QvImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
    return n;
  }

  CWnd m_frame;
  CSelGrid* m_pGrid = NULL;
};

// ---------------------------------------------------------------------------------------
// A grid without features

TEST_F(SelectionTest, AGridWhoseFactoryEnablesNothingMovesItsCurrentCellAndSelectsNothing) {
  CGXAppData* pApp = GXGetAppData();
  delete pApp->m_pControlFactory;
  pApp->m_pControlFactory = new CEmptyFactory;
  CSelGrid& g = MakeGrid();
  for (int i = 0; i < gxGridFeatureCount; ++i) EXPECT_EQ(nullptr, g.GetFeature(i)) << "slot " << i;
  Drag(2, 2, 4, 4);
  EXPECT_EQ("2,2", Cur());
  EXPECT_EQ("", Sel());
  Click(0, 0);
  Click(0, 3);
  EXPECT_EQ("", Sel());
  EXPECT_FALSE(g.Copy());
  EXPECT_FALSE(g.Cut());
  EXPECT_FALSE(g.Paste());
  EXPECT_FALSE(g.Clear(TRUE));
  Click(2, 2);
  EXPECT_TRUE(g.MoveCurrentCellEx(GX_DOWN, 2));
  EXPECT_EQ("4,2", Cur());
  Key(VK_RIGHT, true);  // Shift+arrow moves only
  EXPECT_EQ("4,3", Cur());
  EXPECT_EQ("", Sel());
  // The current cell is still drawn and takes a value.
  EXPECT_TRUE(g.SetValueRange(CGXRange(4, 3, 4, 3), "12"));
  ::InvalidateRect(g.m_hWnd, NULL, FALSE);
  ::UpdateWindow(g.m_hWnd);
  EXPECT_STREQ("12", g.GetValueRowCol(4, 3));
}

// ---------------------------------------------------------------------------------------
// Enabling

int g_nFill = 0, g_nFrame = 0, g_nSelect = 0, g_nMove = 0;
class CCountedFrame : public CGXAbstractGridExcelLikeFrameImp {
public:
  CCountedFrame() { ++g_nFrame; }
  BOOL LockSelectionFrame(CGXGridCore*, BOOL, BOOL) override { return FALSE; }
  void UpdateSelectionFrame(CGXGridCore*, CDC*, BOOL, const CGXRange*) override {}
  void RedrawSelectionFrame(CGXGridCore*) override {}
};
class CCountedFill : public CGXAbstractGridExcelLikeFillImp {
public:
  CCountedFill() { ++g_nFill; }
  BOOL FillRange(CGXGridCore*, const CGXRange&, const CGXRange&) override { return FALSE; }
  void SelectFilledRange(CGXGridCore*, const CGXRange&) override {}
};
class CCountedMove : public CGXAbstractGridMoveRowsColsImp {
public:
  CCountedMove() { ++g_nMove; }
  BOOL MoveRows(CGXGridCore*, DWORD, DWORD, DWORD, UINT, int) override { return FALSE; }
  BOOL MoveCols(CGXGridCore*, DWORD, DWORD, DWORD, UINT, int) override { return FALSE; }
  BOOL StoreMoveRows(CGXGridCore*, DWORD, DWORD, DWORD, BOOL) override { return FALSE; }
  BOOL StoreMoveCols(CGXGridCore*, DWORD, DWORD, DWORD, BOOL) override { return FALSE; }
  void UpdateMoveRows(CGXGridCore*, DWORD, DWORD, DWORD, UINT, BOOL) override {}
  void UpdateMoveCols(CGXGridCore*, DWORD, DWORD, DWORD, UINT, BOOL) override {}
};
class CDragSelectStub : public CGXAbstractGridUserDragSelectRangeImp {
public:
  BOOL StartDragSelection(CGXGridCore*, DWORD, DWORD) override { return FALSE; }
  BOOL MoveDragSelection(CGXGridCore*, UINT, UINT, DWORD, DWORD) override { return FALSE; }
  BOOL DropDragSelection(CGXGridCore*, UINT, UINT, DWORD, DWORD) override { return FALSE; }
  void CancelDragSelection(CGXGridCore*) override {}
};

TEST_F(SelectionTest, EnablingTwiceAllocatesNothingAndStillMakesTheChainedCalls) {
  g_nFill = g_nFrame = g_nSelect = g_nMove = 0;
  GXRegisterGridFeature(gxFeatureDragFill, [] { return (CGXGridFeature*)new CCountedFill; });
  GXRegisterGridFeature(gxFeatureExcelLikeFrame, [] { return (CGXGridFeature*)new CCountedFrame; });
  GXRegisterGridFeature(gxFeatureMoveRowsCols, [] { return (CGXGridFeature*)new CCountedMove; });
  GXRegisterGridFeature(gxFeatureDragSelect, [] { return (CGXGridFeature*)new CDragSelectStub; });
  CGXAppData* pApp = GXGetAppData();
  delete pApp->m_pControlFactory;
  pApp->m_pControlFactory = new CEmptyFactory;
  CTestGrid grid;
  grid.EnableExcelLikeFill();
  EXPECT_EQ(1, g_nFill);
  EXPECT_EQ(1, g_nFrame);
  ASSERT_NE(nullptr, grid.GetFeature(gxFeatureUserSelectRange));
  // Range selection switched off again: a second enabling of the fill allocates no fill and
  // no frame, but switches range selection on once more.
  delete grid.m_apFeatures[gxFeatureUserSelectRange];
  grid.m_apFeatures[gxFeatureUserSelectRange] = NULL;
  CGXGridFeature* pFill = grid.GetFeature(gxFeatureDragFill);
  grid.EnableExcelLikeFill();
  EXPECT_EQ(1, g_nFill);
  EXPECT_EQ(1, g_nFrame);
  EXPECT_EQ(pFill, grid.GetFeature(gxFeatureDragFill));
  EXPECT_NE(nullptr, grid.GetFeature(gxFeatureUserSelectRange));

  // Drag-select on a grid without range selection switches it and row/column moving on.
  CTestGrid bare;
  EXPECT_EQ(nullptr, bare.GetFeature(gxFeatureUserSelectRange));
  bare.EnableUserDragSelectRange();
  EXPECT_NE(nullptr, bare.GetFeature(gxFeatureDragSelect));
  EXPECT_NE(nullptr, bare.GetFeature(gxFeatureUserSelectRange));
  EXPECT_NE(nullptr, bare.GetFeature(gxFeatureMoveRowsCols));
  EXPECT_EQ(1, g_nMove);
  // A feature whose class is not registered stays off, and so does one that cannot be made.
  bare.EnableSort();
  EXPECT_EQ(nullptr, bare.GetFeature(gxFeatureSort));
  GXRegisterGridFeature(gxFeaturePrint, []() -> CGXGridFeature* { AfxThrowMemoryException(); });
  bare.EnablePrinting();
  EXPECT_EQ(nullptr, bare.GetFeature(gxFeaturePrint));
}

// The block is the only owner: the grid's destructor deletes each feature once, in slot order.
std::vector<int> g_deleted;
template <int N>
class CDyingFeature : public CGXAbstractGridExcelLikeFrameImp {
public:
  ~CDyingFeature() override { g_deleted.push_back(N); }
  BOOL LockSelectionFrame(CGXGridCore*, BOOL, BOOL) override { return FALSE; }
  void UpdateSelectionFrame(CGXGridCore*, CDC*, BOOL, const CGXRange*) override {}
  void RedrawSelectionFrame(CGXGridCore*) override {}
};

TEST_F(SelectionTest, TheGridDeletesEachFeatureOnceInSlotOrder) {
  g_deleted.clear();
  GXRegisterGridFeature(gxFeatureClearCells, [] { return (CGXGridFeature*)new CDyingFeature<gxFeatureClearCells>; });
  GXRegisterGridFeature(gxFeatureFindReplace, [] { return (CGXGridFeature*)new CDyingFeature<gxFeatureFindReplace>; });
  GXRegisterGridFeature(gxFeaturePrint, [] { return (CGXGridFeature*)new CDyingFeature<gxFeaturePrint>; });
  GXRegisterGridFeature(gxFeatureExcelLikeFrame, [] { return (CGXGridFeature*)new CDyingFeature<gxFeatureExcelLikeFrame>; });
  {
    CTestGrid grid;
    grid.EnableExcelLikeFrame();  // already enabled by the factory: nothing new
  }
  const std::vector<int> expected = {gxFeaturePrint, gxFeatureFindReplace, gxFeatureExcelLikeFrame, gxFeatureClearCells};
  EXPECT_EQ(expected, g_deleted);
}

// Records the order in which the factory calls the enabling operations.
class COrderGrid : public CTestGrid {
public:
  std::vector<std::string> calls;
#define GXSEL_REC(name) \
  void name() override { calls.push_back(#name); CTestGrid::name(); }
  GXSEL_REC(EnableFindReplace) GXSEL_REC(EnableHideCells) GXSEL_REC(EnableAutoScroll) GXSEL_REC(EnableResizeToFit)
  GXSEL_REC(EnableUpdateHints) GXSEL_REC(EnableUndo) GXSEL_REC(EnableSort) GXSEL_REC(EnableOldDrawing)
  GXSEL_REC(EnableCoveredCells) GXSEL_REC(EnableMergeCells) GXSEL_REC(EnableFloatCells) GXSEL_REC(EnablePrinting)
  GXSEL_REC(EnableUserSelectRange) GXSEL_REC(EnableExcelLikeFrame) GXSEL_REC(EnableUserDragSelectRange)
  GXSEL_REC(EnableUserResizeCells) GXSEL_REC(EnableOptimizedUpdate) GXSEL_REC(EnableMarkEditHeader)
  GXSEL_REC(EnableFreezeMenuHelper) GXSEL_REC(EnableDirectCopyMoveCells) GXSEL_REC(EnableTextDataExchange)
  GXSEL_REC(EnableStyleDataExchange) GXSEL_REC(EnableCutPaste) GXSEL_REC(EnableClearCells)
  GXSEL_REC(EnableExcelLikeFill) GXSEL_REC(EnableDrawSpannedCells) GXSEL_REC(EnableCalcSize)
  GXSEL_REC(EnableMoveRowsCols)
#undef GXSEL_REC
};

TEST_F(SelectionTest, TheFactoryEnablesInItsOrderWithTheChainsAndTheOleDateTimeWins) {
  COrderGrid grid;
  GXGetAppData()->m_pControlFactory->EnableGridFeatures(&grid);
  const char* const expected[] = {
      "EnableFindReplace", "EnableHideCells", "EnableAutoScroll", "EnableResizeToFit", "EnableCalcSize",
      "EnableUpdateHints", "EnableUndo", "EnableSort", "EnableOldDrawing", "EnableCoveredCells",
      "EnableDrawSpannedCells", "EnableMergeCells", "EnableDrawSpannedCells", "EnableFloatCells",
      "EnableDrawSpannedCells", "EnableCalcSize", "EnablePrinting", "EnableUserSelectRange",
      "EnableExcelLikeFrame", "EnableUserSelectRange", "EnableUserDragSelectRange", "EnableUserSelectRange",
      "EnableMoveRowsCols", "EnableUserResizeCells", "EnableOptimizedUpdate", "EnableMarkEditHeader",
      "EnableFreezeMenuHelper", "EnableDirectCopyMoveCells", "EnableTextDataExchange", "EnableStyleDataExchange",
      "EnableCutPaste", "EnableClearCells", "EnableExcelLikeFill", "EnableExcelLikeFrame", "EnableUserSelectRange"};
  ASSERT_EQ(std::size(expected), grid.calls.size());
  for (size_t i = 0; i < grid.calls.size(); ++i) EXPECT_EQ(expected[i], grid.calls[i]) << i;

  struct COle : CGXAbstractDateTimeImp {
    void RefreshLocaleSettings() override {}
    int GetShortDateOrder(int, int&, int&) override { return 1; }
    char GetTimeSeparator(int) override { return ':'; }
  };
  struct CNoOle : COle {};
  GXRegisterAppFeature(gxAppNoOleDateTime, [] { GXGetAppData()->m_pDateTimeImp = new CNoOle; });
  GXRegisterAppFeature(gxAppOleDateTime, [] { GXGetAppData()->m_pDateTimeImp = new COle; });
  GXGetAppData()->DeleteAll();
  GXInitGrid();
  CGXAppData* pApp = GXGetAppData();
  EXPECT_NE(nullptr, dynamic_cast<COle*>(pApp->m_pDateTimeImp));
  EXPECT_EQ(nullptr, dynamic_cast<CNoOle*>(pApp->m_pDateTimeImp));
  CGXAppFeature* pFirst = pApp->m_pDateTimeImp;
  pApp->m_pControlFactory->EnableApplicationFeatures();  // a filled slot keeps its object
  EXPECT_EQ(pFirst, pApp->m_pDateTimeImp);
}

// ---------------------------------------------------------------------------------------
// The mouse handlers' order

std::vector<std::string> g_log;
BOOL g_bDragTakes = FALSE;
class CRecSelect : public CGXAbstractGridUserSelectRangeImp {
public:
  BOOL MoveCurrentCellEx(CGXGridCore*, int, UINT) override { return FALSE; }
  BOOL OnLButtonDown(CGXGridCore*, CPoint, UINT, int, DWORD&, DWORD&) override { return g_log.push_back("select.down"), TRUE; }
  BOOL OnMouseMove(CGXGridCore*, CPoint, UINT, DWORD&, DWORD&) override { return g_log.push_back("select.move"), TRUE; }
  BOOL OnLButtonUp(CGXGridCore*, CPoint, UINT) override { return g_log.push_back("select.up"), TRUE; }
  void SelectRange(CGXGridCore*, const CGXRange&, BOOL, BOOL) override {}
  BOOL StoreSelectRange(CGXGridCore*, const CGXRange&, BOOL) override { return FALSE; }
  void UpdateSelectRange(CGXGridCore*, const CGXRange&, const CGXRangeList*, BOOL) override {}
  BOOL SetSelection(CGXGridCore*, POSITION, DWORD, DWORD, DWORD, DWORD) override { return FALSE; }
  void UpdateChangedSelection(CGXGridCore*, POSITION, DWORD, DWORD, DWORD, DWORD, BOOL) override {}
  void UpdateWholeSelection(CGXGridCore*, BOOL) override {}
  BOOL OnLButtonClickedRowCol(CGXGridCore*, DWORD, DWORD, UINT, CPoint) override { return g_log.push_back("clicked"), TRUE; }
};
class CRecDrag : public CDragSelectStub {
public:
  BOOL OnLButtonDown(CGXGridCore*, CPoint, UINT, int, DWORD&, DWORD&) override { return g_log.push_back("drag.down"), g_bDragTakes; }
  BOOL OnMouseMove(CGXGridCore*, CPoint, UINT) override { return g_log.push_back("drag.move"), FALSE; }
  BOOL OnLButtonUp(CGXGridCore*, CPoint, UINT) override { return g_log.push_back("drag.up"), FALSE; }
};
class CRecFill : public CCountedFill {
public:
  BOOL OnLButtonDown(CGXGridCore*, CPoint, UINT, DWORD, DWORD) override { return g_log.push_back("fill.down"), TRUE; }
  BOOL OnMouseMove(CGXGridCore*, CPoint, UINT, DWORD, DWORD) override { return g_log.push_back("fill.move"), FALSE; }
  BOOL OnLButtonUp(CGXGridCore*, CPoint, UINT) override { return g_log.push_back("fill.up"), TRUE; }
};
class CRecResize : public CGXAbstractGridUserResizeCellsImp {
public:
  BOOL m_bTracking = FALSE;
  BOOL BeginResizeTracking(CGXGridCore*, DWORD, DWORD, int) override { return g_log.push_back("resize.down"), m_bTracking = TRUE; }
  void MoveResizeTracking(CGXGridCore*, DWORD, DWORD, int, int) override { g_log.push_back("resize.move"); }
  void EndResizeTracking(CGXGridCore*, DWORD, DWORD, int, int) override { g_log.push_back("resize.up"), m_bTracking = FALSE; }
  void CancelResizeTracking(CGXGridCore*) override { m_bTracking = FALSE; }
  BOOL GetTrackingState(CGXGridCore*, int& nKind, DWORD&, DWORD&) override { return nKind = 0, m_bTracking; }
  BOOL OnLButtonDblClk(CGXGridCore*, CPoint, UINT, int, DWORD, DWORD) override { return g_log.push_back("resize.dblclk"), TRUE; }
};

std::string Joined() {
  std::string s;
  for (const std::string& e : g_log) s += (s.empty() ? "" : " ") + e;
  g_log.clear();
  return s;
}

TEST_F(SelectionTest, TheMouseHandlersAskTheFeaturesInTheirOrder) {
  GXRegisterGridFeature(gxFeatureUserSelectRange, [] { return (CGXGridFeature*)new CRecSelect; });
  GXRegisterGridFeature(gxFeatureDragSelect, [] { return (CGXGridFeature*)new CRecDrag; });
  GXRegisterGridFeature(gxFeatureDragFill, [] { return (CGXGridFeature*)new CRecFill; });
  GXRegisterGridFeature(gxFeatureUserResize, [] { return (CGXGridFeature*)new CRecResize; });
  CSelGrid& g = MakeGrid();
  g.m_pLog = &g_log;
  g_log.clear();
  g_bDragTakes = FALSE;
  struct Case {
    int nHit;
    DWORD r, c;
    DWORD dwFill;
    const char* expected;
  };
  const Case downs[] = {
      {GX_FILLHANDLEHIT, 3, 3, 0, ""},
      {GX_FILLHANDLEHIT, 3, 3, 1, "fill.down"},
      {GX_CELLHIT, 3, 3, 0, "drag.down select.down hit.down"},
      {GX_HEADERHIT, 0, 3, 0, "drag.down select.down hit.down"},
      {GX_HEADERHIT, 0, 0, 0, "select.down hit.down"},
      {GX_VERTLINE, 3, 3, 0, "resize.down"},
      {GX_HORZLINE, 3, 3, 0, "resize.down"},
  };
  for (const Case& k : downs) {
    g.GetParam()->m_dwFillHandle = k.dwFill;
    g.m_nForceHit = k.nHit;
    Down(k.r, k.c);
    EXPECT_EQ(k.expected, Joined()) << "hit " << k.nHit << " at " << k.r << "," << k.c;
    g.m_nForceHit = -1;
    Post(WM_CANCELMODE, 0);
    g_log.clear();
  }
  g.GetParam()->m_dwFillHandle = 0;
  // The drag-select feature that takes the press leaves nothing to the others.
  g_bDragTakes = TRUE;
  Down(5, 5);
  EXPECT_EQ("drag.down", Joined());
  g_bDragTakes = FALSE;

  // Moves and releases with a tracked press.
  g.GetParam()->m_dwFillHandle = 1;
  Down(5, 5);
  g_log.clear();
  Move(5, 5);  // the same cell: range selection is not asked
  EXPECT_EQ("drag.move hit.move fill.move", Joined());
  Move(6, 6);
  EXPECT_EQ("drag.move hit.move fill.move select.move", Joined());
  Up(6, 6);
  EXPECT_EQ("drag.up fill.up select.up hit.up", Joined());
  g.GetParam()->m_dwFillHandle = 0;
  // A resize drag: moves and the release go to drag-select, then resizing.
  g.m_nForceHit = GX_VERTLINE;
  Down(4, 4);
  g.m_nForceHit = -1;
  EXPECT_EQ("resize.down", Joined());
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(4, 5));
  EXPECT_EQ("drag.move resize.move", Joined());
  Post(WM_LBUTTONUP, 0, At(4, 5));
  EXPECT_EQ("drag.up resize.up", Joined());
  // Double clicks: size lines to resizing, cells to the cell.
  g.m_nForceHit = GX_VERTLINE;
  Post(WM_LBUTTONDBLCLK, MK_LBUTTON, At(4, 4));
  EXPECT_EQ("resize.dblclk", Joined());
  g.m_nForceHit = -1;
  g.m_pLog = NULL;
}

// ---------------------------------------------------------------------------------------
// Selecting

TEST_F(SelectionTest, CornerToggleClicksShiftAndCtrl) {
  MakeGrid();
  // The corner clicked twice selects, then deselects the table.
  Click(0, 0);
  EXPECT_EQ("T", Sel());
  Click(0, 0);
  EXPECT_EQ("", Sel());
  // A click on a cell clears and selects nothing.
  Drag(2, 2, 3, 3);
  EXPECT_EQ("2,2-3,3", Sel());
  Click(6, 6);
  EXPECT_EQ("", Sel());
  EXPECT_EQ("6,6", Cur());
  // With Ctrl the released cell becomes a further range.
  Drag(2, 2, 3, 3);
  Click(5, 5, MK_CONTROL);
  EXPECT_EQ("2,2-3,3 5,5-5,5", Sel());
  // Shift+click after the drag B2..C3 gives B2..the clicked cell.
  Drag(2, 2, 3, 3);
  Click(5, 4, MK_SHIFT);
  EXPECT_EQ("2,2-5,4", Sel());
  // With an empty selection it starts at the current cell.
  Click(7, 3);
  EXPECT_EQ("", Sel());
  Click(9, 5, MK_SHIFT);
  EXPECT_EQ("7,3-9,5", Sel());
  // Row and column headers select whole rows and columns; a drag extends them.
  Click(0, 2);
  EXPECT_EQ("C2-2", Sel());
  Down(4, 0);
  Move(6, 0);
  Up(6, 0);
  EXPECT_EQ("R4-6", Sel());
  // Shift+arrow extends from the current cell.
  Click(3, 3);
  Key(VK_RIGHT, true);
  Key(VK_DOWN, true);
  EXPECT_EQ("3,3-4,4", Sel());
  EXPECT_EQ("4,4", Cur());
}

TEST_F(SelectionTest, DeselectingAColumnFromTheTableLeavesWholeColumnsOnBothSides) {
  CSelGrid& g = MakeGrid();
  Click(0, 0);
  ASSERT_EQ("T", Sel());
  Click(0, 3, MK_CONTROL);  // Ctrl+click on a selected column's header deselects it
  EXPECT_EQ("C1-2 C4-10", Sel());
  // The same split by the entry point, and the table's corner parts from a cell block.
  g.SetSelection(NULL);
  CGXRange t;
  g.SelectRange(t.SetTable(), TRUE, TRUE);
  CGXRange cols;
  g.SelectRange(cols.SetCols(3), FALSE, TRUE);
  EXPECT_EQ("C1-2 C4-10", Sel());
  g.SetSelection(NULL);
  g.SelectRange(CGXRange(2, 2, 6, 6), TRUE, TRUE);
  g.SelectRange(CGXRange(3, 3, 4, 4), FALSE, TRUE);
  EXPECT_EQ("2,2-2,6 5,2-6,6 2,2-6,2 2,5-6,6", Sel());
  CGXRange rows;
  g.SetSelection(NULL);
  g.SelectRange(t.SetTable(), TRUE, TRUE);
  g.SelectRange(rows.SetRows(5, 6), FALSE, TRUE);
  EXPECT_EQ("R1-4 R7-20", Sel());
}

TEST_F(SelectionTest, ListBoxModesPermissionsAndVetoes) {
  CSelGrid& g = MakeGrid();
  struct Step {
    int nListBox;
    WORD wPermissions;
    BOOL bVeto;
    const char* what;
    std::function<void(SelectionTest*)> act;
    const char* sel;
    const char* cur;
  };
  auto click = [](DWORD r, DWORD c, UINT k) { return [=](SelectionTest* t) { t->Click(r, c, k); }; };
  auto drag = [](DWORD r1, DWORD c1, DWORD r2, DWORD c2) { return [=](SelectionTest* t) { t->Drag(r1, c1, r2, c2); }; };
  auto key = [](UINT vk, bool bShift) { return [=](SelectionTest* t) { t->Key(vk, bShift); }; };
  const Step steps[] = {
      // Mode 1: one row per click or arrow, Shift and Ctrl ignored.
      {1, 255, FALSE, "mode 1 click", click(3, 2, 0), "R3-3", "3,2"},
      {1, 255, FALSE, "mode 1 ctrl+click", click(5, 2, MK_CONTROL), "R5-5", "5,2"},
      {1, 255, FALSE, "mode 1 shift+click", click(8, 2, MK_SHIFT), "R8-8", "8,2"},
      {1, 255, FALSE, "mode 1 down", key(VK_DOWN, false), "R9-9", "9,2"},
      {1, 255, FALSE, "mode 1 shift+down", key(VK_DOWN, true), "R10-10", "10,2"},
      // Mode 2: Ctrl and Shift work whatever the bits say.
      {2, 8, FALSE, "mode 2 click", click(3, 2, 0), "R3-3", "3,2"},
      {2, 8, FALSE, "mode 2 ctrl+click", click(5, 2, MK_CONTROL), "R3-3 R5-5", "5,2"},
      {2, 8, FALSE, "mode 2 shift+click", click(8, 2, MK_SHIFT), "R3-3 R5-8", "8,2"},
      {2, 8, FALSE, "mode 2 shift+down", key(VK_DOWN, true), "R3-3 R5-9", "9,2"},
      {2, 8, FALSE, "mode 2 down", key(VK_DOWN, false), "R10-10", "10,2"},
      // Permission 0: nothing is selected, the current cell still moves.
      {0, 255, FALSE, "clear", [](SelectionTest* t) { t->m_pGrid->SetSelection(NULL); }, "", "10,2"},
      {0, 0, FALSE, "no permission drag", drag(2, 2, 4, 4), "", "2,2"},
      {0, 0, FALSE, "no permission corner", click(0, 0, 0), "", nullptr},
      {0, 0, FALSE, "no permission click", click(2, 2, 0), "", "2,2"},
      {0, 0, FALSE, "no permission shift+down", key(VK_DOWN, true), "", "3,2"},
      {0, 0, FALSE, "no permission shift+click", click(6, 6, MK_SHIFT), "", "6,6"},
      // Only rows may be selected: a column header and a cell drag select nothing.
      {0, 1, FALSE, "rows only: column header", click(0, 4, 0), "", nullptr},
      {0, 1, FALSE, "rows only: row header", click(4, 0, 0), "R4-4", nullptr},
      {0, 1, FALSE, "rows only: cell drag", drag(2, 2, 3, 3), "", "2,2"},
      // Vetoes leave the list as it was.
      {0, 255, FALSE, "before the vetoes", drag(2, 2, 3, 3), "2,2-3,3", "2,2"},
      {0, 255, TRUE, "veto drag", drag(5, 5, 6, 6), "2,2-3,3", "5,5"},
      {0, 255, TRUE, "veto corner", click(0, 0, 0), "2,2-3,3", nullptr},
      {0, 255, TRUE, "veto shift+click", click(7, 7, MK_SHIFT), "2,2-3,3", "7,7"},
      {0, 255, TRUE, "veto ctrl+click", click(8, 8, MK_CONTROL), "2,2-3,3", "8,8"},
      {0, 255, TRUE, "veto shift+down", key(VK_DOWN, true), "2,2-3,3", "8,8"},
      {0, 255, TRUE, "veto row header", click(4, 0, 0), "2,2-3,3", nullptr},
  };
  for (const Step& s : steps) {
    g.GetParam()->m_wAllowSelection = s.wPermissions;
    g.GetParam()->SetListBoxMode(s.nListBox);
    g.m_bVeto = s.bVeto;
    s.act(this);
    EXPECT_EQ(s.sel, Sel()) << s.what;
    if (s.cur != nullptr) {
      EXPECT_EQ(s.cur, Cur()) << s.what;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Redraw by inversion

TEST_F(SelectionTest, SelectThenDeselectLeavesThePixelsAndMatchesARepaint) {
  CSelGrid& g = MakeGrid();
  g.SetFrozenRows(2, 0, 0);
  Click(3, 2);  // the current cell's frame is where the drag leaves it
  ::InvalidateRect(g.m_hWnd, NULL, FALSE);
  ::UpdateWindow(g.m_hWnd);
  const QvImage before = Shot();
  Drag(3, 2, 6, 4);
  g.SelectRange(CGXRange(8, 6, 10, 7), TRUE, TRUE);
  EXPECT_EQ("3,2-6,4 8,6-10,7", Sel());
  const QvImage selected = Shot();
  EXPECT_GT(Differ(before, selected), 1000);
  // What inversion drew is what a full repaint draws.
  ::InvalidateRect(g.m_hWnd, NULL, FALSE);
  ::UpdateWindow(g.m_hWnd);
  EXPECT_EQ(0, Differ(selected, Shot()));
  g.SetSelection(NULL);
  EXPECT_EQ(0, Differ(before, Shot()));
  // Deselecting part of a range draws back exactly that part.
  Drag(3, 2, 6, 4);
  g.SelectRange(CGXRange(4, 3, 5, 3), FALSE, TRUE);
  const QvImage partial = Shot();
  ::InvalidateRect(g.m_hWnd, NULL, FALSE);
  ::UpdateWindow(g.m_hWnd);
  EXPECT_EQ(0, Differ(partial, Shot()));
}

TEST_F(SelectionTest, TwoRangesOverFrozenRowsGolden) {
  CSelGrid& g = MakeGrid();
  g.SetFrozenRows(2, 0, 0);
  g.SetTopRow(5);
  g.SetValueRange(CGXRange(1, 1, 1, 1), "frozen");
  g.SetValueRange(CGXRange(6, 2, 6, 2), "cell");
  ::InvalidateRect(g.m_hWnd, NULL, FALSE);
  ::UpdateWindow(g.m_hWnd);
  Drag(1, 2, 6, 3);
  g.SelectRange(CGXRange(7, 5, 9, 6), TRUE, TRUE);
  EXPECT_EQ("1,2-6,3 7,5-9,6", Sel());
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(g.m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/selection_two_ranges_frozen.bmp"), 8, 6));
}

}  // namespace gxsel
namespace gxsel {

// The current cell's frame is drawn by the paint pass; leaving a selected cell or entering
// one leaves the screen as a repaint draws it.
TEST_F(SelectionTest, TheCurrentCellMovingThroughASelectionDrawsWhatARepaintDraws) {
  CSelGrid& g = MakeGrid();
  Click(3, 2);
  g.SelectRange(CGXRange(3, 2, 6, 4), TRUE, TRUE);
  for (const CPoint& cell : {CPoint(6, 8), CPoint(3, 4), CPoint(2, 9)}) {
    g.SetCurrentCell(cell.y, cell.x, GX_SMART);
    const QvImage shown = Shot();
    ::InvalidateRect(g.m_hWnd, NULL, FALSE);
    EXPECT_EQ(0, Differ(shown, Shot())) << cell.y << "," << cell.x;
  }
  Down(8, 6, MK_CONTROL);
  Move(10, 7, MK_CONTROL);
  Up(10, 7, MK_CONTROL);
  EXPECT_EQ("3,2-6,4 8,6-10,7", Sel());
  const QvImage shown = Shot();
  ::InvalidateRect(g.m_hWnd, NULL, FALSE);
  EXPECT_EQ(0, Differ(shown, Shot()));
}

// A selection range out of order and a current cell the parameter object does not record are
// caught by the check; the same grid with both put right passes it.
TEST_F(SelectionTest, TheInvariantCheckCatchesABrokenSelectionAndCurrentCell) {
  CSelGrid& g = MakeGrid();
  Click(3, 3);
  ASSERT_EQ("3,3", Cur());
  ASSERT_TRUE(g.CheckInvariants());
  CGXRange* pBad = new CGXRange(2, 2, 4, 4);
  pBad->top = 6;  // below its bottom
  g.GetParam()->m_SelRects.CPtrList::AddTail(pBad);
  g.GetParam()->m_nCurrentRow = 9;
  {
    CCheckRecorder checks;
    EXPECT_FALSE(g.CheckInvariants());
    ASSERT_EQ(2, checks.GetCount()) << (LPCSTR)checks.GetText();
    EXPECT_STREQ("pRange->top <= pRange->bottom", checks.GetFailure(0).strCondition);
    EXPECT_STREQ("m_pParam->m_nCurrentRow == m_nCurrentRow", checks.GetFailure(1).strCondition);
  }
  pBad->top = 2;
  g.GetParam()->m_nCurrentRow = 3;
  EXPECT_TRUE(g.CheckInvariants());
}

}  // namespace gxsel
