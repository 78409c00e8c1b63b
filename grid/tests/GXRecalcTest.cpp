// Recalculation through the grid: when Recalc does anything at all, how it resets and reports
// the data object's error, the immediate repaint of only the rows holding cells that wait for
// recalculation, and the pending marks cleared once those cells were drawn.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "GXFixedMetricsGridWnd.h"
#include "AfxPrompt.h"
#include "GXGridWnd.h"
#include "GXRenderSupport.h"

namespace {

// A data object standing for a formula engine: pending marks per cell, an error text, and a
// log of what the grid asked for.
class CPendingData : public CGXData {
public:
  std::set<std::pair<DWORD, DWORD>> pending;
  CString sError;
  CString sErrorOnRecalc;  // the error a recalculation runs into
  std::vector<BOOL> recalcCalls;
  int nResets = 0;
  BOOL IsRecalcPending(DWORD nRow, DWORD nCol) override { return pending.count({nRow, nCol}) != 0; }
  void SetRecalcPending(DWORD nRow, DWORD nCol, BOOL bSet) override {
    if (bSet)
      pending.insert({nRow, nCol});
    else
      pending.erase({nRow, nCol});
  }
  void RecalcCells(BOOL bAll) override {
    recalcCalls.push_back(bAll);
    if (!sErrorOnRecalc.IsEmpty()) sError = sErrorOnRecalc;
  }
  void ResetRecalcError() override {
    ++nResets;
    sError.Empty();
  }
  BOOL GetRecalcErrorText(CString& s) override {
    if (sError.IsEmpty()) return FALSE;
    s = sError;
    return TRUE;
  }
};

// A grid window that notes the flags each drawing pass ran with.
class CRecalcWndGrid : public CFixedMetricsGridWnd {
public:
  void OnDrawTopLeftBottomRight(DWORD r0, DWORD c0, DWORD r1, DWORD c1, CDC* pDC) override {
    passes.push_back({m_bRecalcRedraw, m_bKeepGDIObjects});
    CGXGridWnd::OnDrawTopLeftBottomRight(r0, c0, r1, c1, pDC);
  }
  std::vector<std::pair<BOOL, BOOL>> passes;  // (recalc-redraw, keep GDI objects)
};

class RecalcTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterStaticControl();
  }
  void TearDown() override {
    if (m_pGrid != NULL) {
      m_pGrid->DestroyWindow();
      delete m_pGrid;
    }
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  // A shown grid of 8 x 4 cells over a data object with pending marks (or the plain one).
  CRecalcWndGrid& MakeGrid(BOOL bPlainData = FALSE, DWORD nRows = 8) {
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "grid host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, NULL, NULL);
    m_pGrid = new CRecalcWndGrid;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 400, 300), &m_frame, 1);
    m_pGrid->Initialize();
    if (!bPlainData) {
      m_pData = new CPendingData;
      m_pGrid->GetParam()->SetData(m_pData, TRUE);
    }
    m_pGrid->GetParam()->GetData()->StoreRowCount(nRows);
    m_pGrid->GetParam()->GetData()->StoreColCount(4);
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
    ::UpdateWindow(m_pGrid->m_hWnd);
    m_pGrid->passes.clear();
    return *m_pGrid;
  }

  CWnd m_frame;
  CRecalcWndGrid* m_pGrid = NULL;
  CPendingData* m_pData = NULL;
};

// Without a formula engine (the plain data object answers the pending test by writing a
// value into its scratch style) or without cells nothing is recalculated or repainted.
TEST_F(RecalcTest, PlainDataObjectIsNotRecalculated) {
  MakeGrid(TRUE);
  EXPECT_FALSE(m_pGrid->Recalc(TRUE, NULL, FALSE));
  EXPECT_TRUE(m_pGrid->passes.empty());
}

TEST_F(RecalcTest, GridWithoutRowsIsNotRecalculated) {
  MakeGrid(FALSE, 0);
  EXPECT_FALSE(m_pGrid->Recalc(TRUE, NULL, FALSE));
  EXPECT_TRUE(m_pData->recalcCalls.empty());
  EXPECT_EQ(m_pData->nResets, 0);
}

TEST_F(RecalcTest, ForceResetsTheErrorAndRecalculatesPendingCells) {
  MakeGrid();
  EXPECT_TRUE(m_pGrid->Recalc(FALSE, NULL, FALSE));
  EXPECT_TRUE(m_pData->recalcCalls.empty());
  EXPECT_EQ(m_pData->nResets, 0);
  EXPECT_TRUE(m_pGrid->Recalc(TRUE, NULL, FALSE));
  ASSERT_EQ(m_pData->recalcCalls.size(), 1u);
  EXPECT_FALSE(m_pData->recalcCalls[0]);
  EXPECT_EQ(m_pData->nResets, 1);
}

// The error of a forced recalculation goes to the caller's text, else to a message box; it is
// reset either way. An unforced run leaves an error alone.
TEST_F(RecalcTest, ErrorGoesToTheTextOrAMessageBox) {
  MakeGrid();
  struct ErrorCase {
    BOOL bForce;
    BOOL bTextOut;
    BOOL bResult;
    const char* pszText;
    int nPrompts;
    const char* pszLeft;  // the data object's error afterwards
  } cases[] = {
      {TRUE, TRUE, FALSE, "Circular reference", 0, ""},
      {TRUE, FALSE, FALSE, "", 1, ""},
      {FALSE, TRUE, TRUE, "", 0, "Circular reference"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "force " << c.bForce << " text out " << c.bTextOut);
    CPromptScript prompts(IDOK);
    m_pData->sErrorOnRecalc = "Circular reference";
    if (!c.bForce) m_pData->sError = "Circular reference";
    CString sText;
    EXPECT_EQ(m_pGrid->Recalc(c.bForce, c.bTextOut ? &sText : NULL, FALSE), c.bResult);
    EXPECT_EQ(sText, c.pszText);
    ASSERT_EQ(prompts.GetCount(), c.nPrompts);
    if (c.nPrompts) {
      EXPECT_EQ(prompts.GetText(0), "Circular reference");
    }
    EXPECT_EQ(m_pData->sError, c.pszLeft);
    m_pData->sError.Empty();
  }
}

// Recalc repaints at once in a pass that keeps the GDI objects and draws only the rows with
// pending cells; the flags come back and the drawn cells lose their marks.
TEST_F(RecalcTest, RepaintsAtOnceAndClearsTheMarksOfTheDrawnCells) {
  MakeGrid();
  for (BOOL bKeepBefore : {FALSE, TRUE}) {
    SCOPED_TRACE(bKeepBefore);
    m_pGrid->m_bKeepGDIObjects = bKeepBefore;
    m_pGrid->passes.clear();
    m_pData->pending = {{3, 2}, {5, 4}};
    EXPECT_TRUE(m_pGrid->Recalc(FALSE, NULL, FALSE));
    ASSERT_FALSE(m_pGrid->passes.empty());
    EXPECT_EQ(m_pGrid->passes[0], std::make_pair(TRUE, TRUE));
    EXPECT_EQ(m_pGrid->m_bKeepGDIObjects, bKeepBefore);
    EXPECT_FALSE(m_pGrid->m_bRecalcRedraw);
    EXPECT_TRUE(m_pData->pending.empty());
    EXPECT_TRUE(m_pGrid->GetParam()->m_RecalcRanges.IsEmpty());
  }
  m_pGrid->m_bKeepGDIObjects = FALSE;
}

// The pass itself, drawn over a canvas filled with a colour no cell has: rows without a
// pending cell and the cells of a row before its first pending cell keep what was there (and
// go to the redraw list, so a double-buffered copy leaves them too); the drawn rows are noted
// with all their drawn cells.
TEST_F(RecalcTest, PassDrawsOnlyFromTheFirstPendingCellOfEachRow) {
  const COLORREF magenta = RGB(255, 0, 255);
  CRenderGrid grid(300, 160, 6, 4);
  CPendingData* pData = new CPendingData;
  grid.GetParam()->SetData(pData, TRUE);
  pData->StoreRowCount(6);
  pData->StoreColCount(4);
  pData->pending = {{2, 3}, {4, 1}};
  CRenderCanvas canvas(300, 160, magenta);
  grid.m_bRecalcRedraw = TRUE;
  CFont* pOld = grid.LookupOrCreateFont(canvas.DC(), grid.GetStandardStyle(), NULL);
  grid.OnDrawTopLeftBottomRight(0, 0, 6, 4, canvas.DC());
  if (pOld) canvas.DC()->SelectObject(pOld);
  grid.m_bRecalcRedraw = FALSE;
  struct CellCase {
    DWORD nRow, nCol;
    BOOL bDrawn;
  } cells[] = {{0, 1, FALSE}, {1, 2, FALSE}, {2, 0, FALSE}, {2, 2, FALSE}, {2, 3, TRUE}, {2, 4, TRUE},
               {3, 3, FALSE}, {4, 0, FALSE}, {4, 1, TRUE},  {4, 4, TRUE},  {5, 1, FALSE}};
  for (const CellCase& c : cells) {
    SCOPED_TRACE(testing::Message() << "cell " << c.nRow << "," << c.nCol);
    const CPoint pt = grid.Cell(c.nRow, c.nCol).CenterPoint();
    EXPECT_EQ(canvas.At(pt.x, pt.y) != magenta, c.bDrawn);
    BOOL bListed = FALSE;
    for (POSITION pos = grid.m_RedrawList.GetHeadPosition(); pos != NULL;)
      bListed |= static_cast<CRect*>(grid.m_RedrawList.GetNext(pos))->PtInRect(pt);
    EXPECT_EQ(bListed, !c.bDrawn);
  }
  CGXRangeList& noted = grid.GetParam()->m_RecalcRanges;
  ASSERT_EQ(noted.GetCount(), 2);
  EXPECT_EQ(*noted.GetHead(), CGXRange(2, 1, 2, 4));
  EXPECT_EQ(*noted.GetTail(), CGXRange(4, 1, 4, 4));
  // A plain pass clears the marks of every cell it draws.
  grid.OnDrawTopLeftBottomRight(0, 0, 6, 4, canvas.DC());
  EXPECT_TRUE(pData->pending.empty());
  while (!grid.m_RedrawList.IsEmpty()) delete static_cast<CRect*>(grid.m_RedrawList.RemoveHead());
  noted.DeleteAll();
}

}  // namespace
