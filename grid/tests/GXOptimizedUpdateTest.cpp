// Optimized update in a grid window on the private display: after inserting, removing and
// resizing rows and columns the window shows the same pixels as a full redraw (compared
// pixel by pixel), removals above the top row repaint no cell, merged cells redraw all;
// and the headers of the current cell are marked.
#include <afxext.h>

#include <string>

#include "GXFixedMetricsGridWnd.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "GXOptimizedUpdate.h"
#include "GXRes.h"
#include "GXUserSelectRange.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace gxoptupdate {

class CUpdateGrid : public CFixedMetricsGridWnd {
public:
  void Redraw(UINT flags, BOOL bCreateHint) override {
    ++m_nFullRedraws;
    CGXGridWnd::Redraw(flags, bCreateHint);
  }
  int m_nFullRedraws = 0;
};

class OptimizedUpdateTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterUserSelectRange();
    GXRegisterDrawnControls();
    GXRegisterOptimizedUpdate();
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "update host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_pGrid = new CUpdateGrid;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 480, 360), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->SetUndoEnabled(FALSE);
    m_pGrid->SetRowCount(100, 0);
    m_pGrid->SetColCount(20, 0);
    m_pGrid->SetColWidth(0, 20, 40, NULL, 0);
    m_pGrid->SetRowHeight(0, 100, 16, NULL, 0);
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
    for (DWORD r = 1; r <= 100; ++r)
      for (DWORD c = 1; c <= 12; ++c)
        m_pGrid->SetValueRange(CGXRange(r, c, r, c), (std::to_string(r) + "." + std::to_string(c)).c_str(),
                               gxOverride, 0, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    m_pGrid->Redraw(GX_INVALIDATE, FALSE);
    ::UpdateWindow(m_pGrid->m_hWnd);
  }
  void TearDown() override {
    m_pGrid->DestroyWindow();
    delete m_pGrid;
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  QvImage Shot() {
    ::UpdateWindow(m_pGrid->m_hWnd);
    QvImage img;
    HDC hDC = ::GetDC(m_pGrid->m_hWnd);
    QvCaptureDC(hDC, 0, 0, 480, 360, img);
    ::ReleaseDC(m_pGrid->m_hWnd, hDC);
    return img;
  }
  // Pixels that differ between what the update left and a full redraw.
  int DiffToFullRedraw() {
    const QvImage a = Shot();
    ::InvalidateRect(m_pGrid->m_hWnd, NULL, TRUE);
    const QvImage b = Shot();
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
    return n;
  }
  CWnd m_frame;
  CUpdateGrid* m_pGrid = NULL;
};

TEST_F(OptimizedUpdateTest, AfterInsertsRemovesAndResizesThePixelsEqualAFullRedraw) {
  struct Step {
    const char* pszName;
    std::function<void(CGXGridCore&)> run;
  } steps[] = {
      {"insert row 5", [](CGXGridCore& g) { g.InsertRows(5, 1, NULL, NULL, NULL, 0, GX_UPDATENOW); }},
      {"insert 2 rows at 1", [](CGXGridCore& g) { g.InsertRows(1, 2, NULL, NULL, NULL, 0, GX_UPDATENOW); }},
      {"remove rows 3..4", [](CGXGridCore& g) { g.RemoveRows(3, 4, GX_UPDATENOW); }},
      {"row 6 taller", [](CGXGridCore& g) { g.SetRowHeight(6, 6, 30, NULL, GX_UPDATENOW); }},
      {"rows 2..3 lower", [](CGXGridCore& g) { g.SetRowHeight(2, 3, 8, NULL, GX_UPDATENOW); }},
      {"insert column 2", [](CGXGridCore& g) { g.InsertCols(2, 1, NULL, NULL, NULL, 0, GX_UPDATENOW); }},
      {"remove column 3", [](CGXGridCore& g) { g.RemoveCols(3, 3, GX_UPDATENOW); }},
      {"column 2 wider", [](CGXGridCore& g) { g.SetColWidth(2, 2, 70, NULL, GX_UPDATENOW); }},
      {"remove the visible tail", [](CGXGridCore& g) { g.RemoveRows(15, g.GetRowCount(), GX_UPDATENOW); }},
  };
  for (const Step& s : steps) {
    const int nFull = m_pGrid->m_nFullRedraws;
    const QvImage before = Shot();
    s.run(*m_pGrid);
    EXPECT_NE(before.pixels, Shot().pixels) << s.pszName << ": the window did not change";
    EXPECT_EQ(0, DiffToFullRedraw()) << s.pszName;
    EXPECT_EQ(nFull, m_pGrid->m_nFullRedraws) << s.pszName << ": redrew the whole grid";
  }
}

TEST_F(OptimizedUpdateTest, RowsRemovedAboveTheTopRowRepaintNoCell) {
  m_pGrid->SetTopRow(20, GX_UPDATENOW);
  ::UpdateWindow(m_pGrid->m_hWnd);
  m_pGrid->RemoveRows(3, 4, 0);  // no drawing flags: what is invalid stays visible
  EXPECT_EQ(18u, m_pGrid->GetTopRow());
  CRect rUpdate;
  if (::GetUpdateRect(m_pGrid->m_hWnd, &rUpdate, FALSE)) {
    // Only the numbered row headers may want repainting.
    EXPECT_LE(rUpdate.right, m_pGrid->GetColWidth(0)) << "a cell was invalidated";
  }
  EXPECT_EQ(0, DiffToFullRedraw());
}

TEST_F(OptimizedUpdateTest, MergedCellsMakeAnInsertAWholeRedraw) {
  m_pGrid->GetParam()->m_wMergeCellsMode = 1;
  const int nFull = m_pGrid->m_nFullRedraws;
  m_pGrid->InsertRows(5, 1, NULL, NULL, NULL, 0, GX_UPDATENOW);
  EXPECT_EQ(nFull + 1, m_pGrid->m_nFullRedraws);
}

TEST_F(OptimizedUpdateTest, TheHeadersOfTheCurrentCellAreMarked) {
  CGXProperties* pProp = m_pGrid->GetParam()->GetProperties();
  pProp->m_bMarkRowHeader = pProp->m_bMarkColHeader = TRUE;
  m_pGrid->SetCurrentCell(3, 4, GX_UPDATENOW);
  CGXControl* pHeader = m_pGrid->GetRegisteredControl(GX_IDS_CTRL_HEADER);
  ASSERT_NE(nullptr, pHeader);
  EXPECT_TRUE(pHeader->IsHeaderMarked(3, 0, NULL));
  EXPECT_TRUE(pHeader->IsHeaderMarked(0, 4, NULL));
  EXPECT_FALSE(pHeader->IsHeaderMarked(4, 0, NULL));
  EXPECT_FALSE(pHeader->IsHeaderMarked(0, 3, NULL));
  // Moving the current cell repaints the old and the new headers: the screen is as a full
  // redraw would draw it, and differs from the unmarked screen.
  const QvImage marked = Shot();
  m_pGrid->SetCurrentCell(6, 2, GX_UPDATENOW);
  EXPECT_EQ(0, DiffToFullRedraw());
  EXPECT_NE(marked.pixels, Shot().pixels);
  pProp->m_bMarkRowHeader = FALSE;
  EXPECT_FALSE(pHeader->IsHeaderMarked(6, 0, NULL));
}

}  // namespace gxoptupdate
