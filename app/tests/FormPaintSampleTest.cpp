// What the master and order forms show on the screen, in the program started on the sample
// factory: a form the start-up reopens maximised from the last session's layout shows its
// cells without a scroll; the order form keeps its cells on the screen when a Gantt chart
// opens over it and when the planner brings it back to the front. Each picture is read from
// the screen as the last paints left it and compared with the grid painted anew. The forms
// open with the program's stored layouts, and their code columns as wide as their codes need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQItemF.h"
#include "CQLotGanttV.h"
#include "CQOrderForms.h"
#include "AppTestSupport.h"
#include "FormsOnSampleFixture.h"
#include "GXFont.h"
#include "GXStyle.h"

namespace formpainttest {

class FormPaintOnSample : public FormsOnSample {
protected:
  void TearDown() override {
    FormsOnSample::TearDown();
    CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, NULL);
  }
  // The window's client area as the screen shows it after every waiting message and paint,
  // without asking for a paint of its own.
  static QvImage Shown(HWND hWnd) { return ShownClientArea(hWnd); }
  // The window's client area painted anew from the start.
  static QvImage Painted(HWND hWnd) {
    QvImage img;
    EXPECT_TRUE(QvDrawWindow(hWnd, img, true));
    return img;
  }
  // The pixels in which the two pictures differ, over the points of the window the mask
  // leaves (client coordinates; every point without one), and the first of them.
  struct Difference {
    long nPixels = 0;
    POINT ptFirst = {-1, -1};
  };
  static Difference Compare(const QvImage& a, const QvImage& b, const RECT* pCovered = NULL) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
      d.nPixels = -1;
      return d;
    }
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const POINT pt = {x, y};
        if (pCovered != NULL && ::PtInRect(pCovered, pt)) continue;
        if (a.pixels[(size_t)y * a.width + x] == b.pixels[(size_t)y * b.width + x]) continue;
        if (d.nPixels++ == 0) d.ptFirst = pt;
      }
    return d;
  }
  // How many pixels inside the rectangle are not the paper colour (taken near its bottom-right
  // corner): the drawn texts and lines of the cells.
  static long Inked(const QvImage& img, const RECT& rcCells) {
    long n = 0;
    const uint32_t paper = img.pixels[(size_t)(rcCells.bottom - 2) * img.width + rcCells.right - 2];
    for (int y = rcCells.top; y < rcCells.bottom; ++y)
      for (int x = rcCells.left; x < rcCells.right; ++x) n += img.pixels[(size_t)y * img.width + x] != paper;
    return n;
  }
  static ::testing::AssertionResult SameAsPainted(HWND hWnd, const char* what) {
    const QvImage shown = Shown(hWnd);
    const QvImage painted = Painted(hWnd);
    const Difference d = Compare(shown, painted);
    if (d.nPixels == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << d.nPixels << " pixels of " << shown.width << "x"
                                         << shown.height << " differ from a new paint, the first at (" << d.ptFirst.x
                                         << ", " << d.ptFirst.y << ")";
  }
};

// The average width of the Latin letters in the grid's standard font, as the screen draws them.
static int LetterWidth(CGXGridCore* grid, HWND hGrid) {
  CGXFont font(*grid->GetStandardStyle().GetFontPtr());
  LOGFONTA lf;
  font.GetLogFontScaled(lf, grid->GetZoom());
  HDC hDC = ::GetDC(hGrid);
  HFONT hFont = ::CreateFontIndirectA(&lf);
  HGDIOBJ hOld = ::SelectObject(hDC, hFont);
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, kLetters, 52, &size);
  ::SelectObject(hDC, hOld);
  ::DeleteObject(hFont);
  ::ReleaseDC(hGrid, hDC);
  return static_cast<int>((size.cx + 26) / 52);
}

static std::vector<UINT> s_formKinds;

// Every master form and data form opens from its menu command with its code columns as wide
// as their codes need: a wide code field (16 characters and more) opens at most twice as wide
// as its characters in the letters the cells show. The stored layouts give widths in
// characters of the grid's font; a font that reports its full-width characters as its average
// opened the 32-character item code 548 pixels wide.
TEST_F(FormPaintOnSample, CodeColumnsOpenAsWideAsTheirCodes) {
  ASSERT_TRUE(StartWithForms());
  s_formKinds.clear();
  QVRegisterMasterForms([](UINT nKind, CRuntimeClass*) { s_formKinds.push_back(nKind); });
  ASSERT_LE(20u, s_formKinds.size());
  int nChecked = 0;
  for (UINT nKind : s_formKinds) {
    CQGridForm* form = OpenFromMenu(nKind);
    if (form == NULL) continue;  // a calendar editor, no grid form
    SCOPED_TRACE(testing::Message() << "form " << nKind);
    CQGridCtl* grid = form->GetGrid();
    const int nLetter = LetterWidth(grid, grid->m_hWnd);
    ASSERT_LT(2, nLetter);
    for (int c = 1; c <= form->Model().ColumnCount(); ++c) {
      const _formcolumn* pCol = form->Model().Column(c);
      if (pCol->type != QVCOL_TEXT || pCol->width < 16 || strstr(pCol->title, "ｺｰﾄﾞ") == NULL) continue;
      if (grid->IsColHidden(static_cast<DWORD>(c))) continue;
      SCOPED_TRACE(pCol->title);
      const int w = grid->GetColWidth(static_cast<DWORD>(c));
      EXPECT_LE(w, 2 * pCol->width * nLetter) << "a code of " << pCol->width << " characters of " << nLetter << " pixels";
      EXPECT_LE(pCol->width * nLetter / 2, w) << "and shows half its characters at least";
      ++nChecked;
    }
    form->GetParentFrame()->SendMessage(WM_CLOSE);
    Pump();
  }
  EXPECT_LE(10, nChecked) << "code columns checked";
}

// The item form, maximised when the program was closed, comes back maximised at the next
// start and shows its rows at once: what the screen shows is what a new paint draws.
TEST_F(FormPaintOnSample, AFormRestoredMaximisedShowsItsCells) {
  ASSERT_TRUE(StartWithForms());
  CQGridForm* form = OpenFromMenu(CQItemF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  auto* pChild = dynamic_cast<CMDIChildWnd*>(form->GetParentFrame());
  ASSERT_NE(nullptr, pChild);
  pChild->MDIMaximize();
  Pump();
  ASSERT_TRUE(pChild->IsZoomed());
  const std::string dsn = static_cast<LPCSTR>(app_->dataSource);
  // The program ended by its close box (the layout recorded): the end confirmed, nothing saved.
  const HWND hMain = Frame()->m_hWnd;
  {
    CPromptScript prompts(IDNO);
    prompts.Answer(IDYES);
    prompts.Answer(IDNO);
    Frame()->SendMessage(WM_CLOSE);
  }
  ASSERT_FALSE(::IsWindow(hMain));
  app_->m_pMainWnd = NULL;
  TearDownApp();

  // The next start, the planner's way: its last step reopens the form from the layout.
  ASSERT_NE(nullptr, StartLine("/D" + dsn + "/Uplanner"));
  _viewkind* pKind = Frame()->GetViewInf(static_cast<UINT>(CQItemF::VIEW_KIND));
  ASSERT_NE(nullptr, pKind->frame) << "the start-up reopened the item form";
  form = dynamic_cast<CQGridForm*>(pKind->frame->GetActiveView());
  ASSERT_NE(nullptr, form);
  EXPECT_TRUE(pKind->frame->IsZoomed());
  CQGridCtl* grid = form->GetGrid();
  ASSERT_LT(10u, grid->GetRowCount());
  EXPECT_TRUE(grid->CheckInvariants());
  const HWND hGrid = grid->m_hWnd;
  // The picture the planner sees before touching anything.
  const QvImage shown = Shown(hGrid);
  Picture(hGrid, "restored_item_form.bmp");
  const QvImage painted = Painted(hGrid);
  const Difference d = Compare(shown, painted);
  EXPECT_EQ(0, d.nPixels) << "the first stale pixel at (" << d.ptFirst.x << ", " << d.ptFirst.y << ") of "
                          << shown.width << "x" << shown.height;
  // And that picture holds the cells: the rows' texts are drawn.
  const RECT rcCells = {0, 0, shown.width, shown.height};
  EXPECT_LT(2000, Inked(shown, rcCells)) << "the cells show their texts";
}

// The order form keeps its cells on the screen when a Gantt chart opens over it: as a window
// among others, its uncovered part stays as it was while the chart opens and all of it when
// the planner brings it back to the front; maximised, it comes back whole. Both charts, the
// resource Gantt and the lot Gantt.
TEST_F(FormPaintOnSample, TheOrderFormKeepsItsCellsWhenAGanttOpensOverIt) {
  ASSERT_TRUE(StartWithForms());
  ASSERT_TRUE(Plan());
  CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, RUNTIME_CLASS(CQResGanttV));
  CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CQLotGanttV));
  const struct {
    UINT nKind;
    bool bMaximised;
    const char* what;
  } cases[] = {{CQResGanttV::VIEW_KIND, false, "resource Gantt over a form window"},
               {CQLotGanttV::VIEW_KIND, false, "lot Gantt over a form window"},
               {CQResGanttV::VIEW_KIND, true, "resource Gantt over the maximised form"},
               {CQLotGanttV::VIEW_KIND, true, "lot Gantt over the maximised form"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    CQGridForm* form = OpenFromMenu(CQOrderF::VIEW_KIND);
    ASSERT_NE(nullptr, form);
    auto* pFormFrame = dynamic_cast<CMDIChildWnd*>(form->GetParentFrame());
    ASSERT_NE(nullptr, pFormFrame);
    if (k.bMaximised)
      pFormFrame->MDIMaximize();
    else
      pFormFrame->MoveWindow(0, 0, 900, 500);
    const HWND hGrid = form->GetGrid()->m_hWnd;
    ASSERT_TRUE(SameAsPainted(hGrid, "the order form at its opening"));
    const QvImage before = Shown(hGrid);
    const RECT rcAll = {0, 0, before.width, before.height};
    ASSERT_LT(2000, Inked(before, rcAll)) << "the order form shows its cells";

    // The chart from its menu command, in a window of its own.
    Frame()->SendMessage(WM_COMMAND, k.nKind, 0);
    _viewkind* pChart = Frame()->GetViewInf(k.nKind);
    ASSERT_NE(nullptr, pChart->frame);
    Difference d;
    if (!k.bMaximised) {
      // Over a part of the form: the rest of the form stays as it was.
      pChart->frame->MoveWindow(300, 200, 700, 500);
      const QvImage behind = Shown(hGrid);
      CRect rcCovered;
      pChart->frame->GetWindowRect(rcCovered);
      ::MapWindowPoints(NULL, hGrid, reinterpret_cast<POINT*>(&rcCovered), 2);
      Picture(hGrid, "order_form_behind_gantt.bmp");
      d = Compare(behind, before, &rcCovered);
      EXPECT_EQ(0, d.nPixels) << "the uncovered part of the form changed, the first pixel at (" << d.ptFirst.x
                              << ", " << d.ptFirst.y << ")";
    }

    // Back to the front: the whole form as it was.
    pFormFrame->MDIActivate();
    const QvImage back = Shown(hGrid);
    Picture(hGrid, "order_form_back.bmp");
    d = Compare(back, before);
    EXPECT_EQ(0, d.nPixels) << "the form brought back differs, the first pixel at (" << d.ptFirst.x << ", "
                            << d.ptFirst.y << ")";
    EXPECT_TRUE(SameAsPainted(hGrid, "the form brought back"));
    EXPECT_TRUE(form->GetGrid()->CheckInvariants());
    pChart->frame->SendMessage(WM_CLOSE);
    pFormFrame->SendMessage(WM_CLOSE);
    Pump();
  }
}

}  // namespace formpainttest
