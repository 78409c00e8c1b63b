// The evaluation histograms in real windows: the due-date graph's grid (headings, scale labels,
// texts, total row, colours and sorting), its bars against the row's fullest bucket, the drags
// of bucket and text columns, the context menu and the short time-scale dialog, the update
// protocol, printing with the page texts; the lead-time and stay-time graphs over the same plan
// with a fake engine that refuses a lot; a picture of each compared with its golden image.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CQEvalTimeViews.h"
#include "CQSubconEvalV.h"
#include "CQHint.h"
#include "EvalFixture.h"
#include "GXGridParam.h"
#include "QVEvalViews.h"
#include "QVGridStart.h"
#include "QvTestImage.h"

namespace evalviewtest {

using evalfix::FakeEngine;
using evalfix::Plan;

const long long kHour = 3600;

class CEvDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// What a test view's host answers in place of the program, shared by the three test views.
struct EvHooks {
  Plan* pPlan = nullptr;
  FakeEngine* pEngine = nullptr;
  std::function<void(CQDelivEvalV&)> settings;
  std::map<std::string, std::string> saved;  // stored settings: prefix and key -> value
  std::vector<std::string> menu, log;
  std::vector<QVShortScaleValues> dialogs;
  std::function<INT_PTR(QVShortScaleValues&)> answer;  // the dialog's answer (cancel without)
  UINT nPick = 0;
  QVViewPageSetup setup;
};

// The host a test view is given: the plan and engine of the hooks, and records of the stored
// settings, the dialogs, the context menus (whose picked command goes to the view) and the
// trace lines.
class EvHost : public IQVEvalViewHost {
public:
  explicit EvHost(EvHooks& hooks) : h(hooks) {}
  BOOL GetEvalSource(QVEvalSource& src) override {
    if (h.pPlan == nullptr) return FALSE;
    src = h.pPlan->Src();
    return TRUE;
  }
  IQVEvalEngine* Engine() override { return h.pEngine; }
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override {
    h.saved[std::string(pszPrefix != NULL ? pszPrefix : "") + pszKey] = pszValue;
  }
  INT_PTR RunScaleDialog(CWnd*, QVShortScaleValues& v) override {
    h.dialogs.push_back(v);
    return h.answer ? h.answer(v) : IDCANCEL;
  }
  void TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint) override {
    h.menu.clear();
    for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i) {
      CString t;
      pPopup->GetMenuString(i, t, MF_BYPOSITION);
      h.menu.push_back(std::to_string(static_cast<int>(pPopup->GetMenuItemID(static_cast<int>(i)))) + " " +
                       std::string(t));
    }
    const UINT nPick = h.nPick;
    h.nPick = 0;
    if (nPick != 0) pView->SendMessage(WM_COMMAND, nPick, 0);
  }
  void TraceLine(LPCSTR psz) override { h.log.push_back(psz); }

private:
  EvHooks& h;
};

#define QV_EVAL_TEST_VIEW(cls, base)                                                          \
  class cls : public base {                                                                   \
    DECLARE_DYNCREATE(cls)                                                                    \
  public:                                                                                     \
    EvHooks h;                                                                                \
    EvHost host{h};                                                                           \
    cls() { SetHost(&host); }                                                                 \
    void OnInitialUpdate() override {                                                         \
      if (auto* pDoc = dynamic_cast<CEvDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE); \
      base::OnInitialUpdate();                                                                \
    }                                                                                         \
    void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {                           \
      nWidth = 8;                                                                             \
      nHeight = 16;                                                                           \
    }                                                                                         \
    int LoadParams(BOOL) override {                                                           \
      base::LoadParams(TRUE);                                                                 \
      if (h.settings) h.settings(*this);                                                      \
      return 1;                                                                               \
    }                                                                                         \
    BOOL GetPageSetup(QVViewPageSetup& s) override {                                          \
      s = h.setup;                                                                            \
      return TRUE;                                                                            \
    }                                                                                         \
  };                                                                                          \
  IMPLEMENT_DYNCREATE(cls, base)

QV_EVAL_TEST_VIEW(CEvDueView, CQDelivEvalV)
QV_EVAL_TEST_VIEW(CEvLeadView, CQLeadTimeV)
QV_EVAL_TEST_VIEW(CEvStayView, CQStayTimeV)

// Hour buckets of interval 1 under day labels, narrow text columns, rows of 80 pixels.
void EvSettings(CQDelivEvalV& v) {
  QVDelivEvalSettings& set = v.Settings();
  for (int c = 0; c < 5; ++c) set.cols[c].nWidth = 80;
  set.nRowHeight = 80;
  set.nUpUnit = CQDelivEvalModel::UNIT_DAY;
  set.nLowUnit = CQDelivEvalModel::UNIT_HOUR;
  set.nLowInt = 1;
}

// Item A: one lot 30 minutes late (bucket 0), three 1.5 hours late (bucket 1); item B: one on
// time (bucket -1) and one 2.5 hours early (bucket -3); item C (with a chart colour): one lot
// two hours late (bucket 2). Buckets -3 .. 2.
void EvPlan(Plan& p, FakeEngine& e) {
  p.Item("C", RGB(200, 220, 255));
  const struct {
    const char* lot;
    const char* item;
    long long late;
  } lots[] = {{"A1", "A", kHour / 2},          {"B1", "B", 0},         {"A2", "A", 3 * kHour / 2},
              {"A3", "A", 3 * kHour / 2},      {"C1", "C", 2 * kHour}, {"A4", "A", 3 * kHour / 2},
              {"B2", "B", -5 * kHour / 2}};
  for (const auto& l : lots) {
    p.Lot(l.lot, l.item);
    e.Set(l.lot, l.late);
  }
}

class EvalViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    EvPlan(m_plan, m_engine);
    m_doc.m_bAutoDelete = FALSE;
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  template <class V>
  V* Open(CRuntimeClass* pClass, const std::function<void(CQDelivEvalV&)>& settings = EvSettings,
          Plan* pPlan = nullptr, FakeEngine* pEngine = nullptr) {
    m_pFrame = new CFrameWnd;
    if (!m_pFrame->Create(NULL, "evaluation", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 760, 420))) return NULL;
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = pClass;
    V* v = static_cast<V*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    if (v == NULL) return NULL;
    v->h.pPlan = pPlan != nullptr ? pPlan : &m_plan;
    v->h.pEngine = pEngine != nullptr ? pEngine : &m_engine;
    v->h.settings = settings;
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->OnInitialUpdate();
    return v;
  }
  static std::string Cell(CQDelivEvalV* v, DWORD r, DWORD c) { return std::string(v->GetValueRowCol(r, c)); }
  static CPoint Middle(CQDelivEvalV* v, DWORD r, DWORD c) { return v->CalcRectFromRowCol(r, c).CenterPoint(); }
  static void RightClick(CWnd* w, CPoint pt) {
    w->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    w->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  // Green pixels of a cell a little right of its left edge (clear of the centred count text).
  static int GreenHeight(const QvImage& img, const CRect& rc) {
    int n = 0;
    for (int y = rc.bottom - 1; y > rc.top; --y)
      if (img.ColorAt(rc.left + 4, y) == RGB(0, 255, 0)) ++n;
    return n;
  }

  Plan m_plan;
  FakeEngine m_engine;
  CEvDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
};


TEST_F(EvalViewTest, DueDateGridHeadingsScaleTotalAndBars) {
  CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView));
  ASSERT_NE(nullptr, v);
  ASSERT_TRUE(v->Model().CheckInvariants());
  EXPECT_EQ(1, m_engine.nNewIndex);
  // Rows: A, B, C in the order of their first lots, the total last; buckets -3 .. 2.
  ASSERT_EQ(5u, v->GetRowCount());
  ASSERT_EQ(6u + 6u, v->GetColCount());
  const struct {
    DWORD r, c;
    const char* text;
  } cells[] = {
      {0, 1, "完成品目コード"}, {0, 2, "完成品目名"}, {0, 3, "平均値(時間)"}, {0, 4, "σ(時間)"},
      {0, 7, "-0日"},          {0, 10, "0日"},       {1, 7, "-2時間"},       {1, 9, "-0時間"},
      {1, 10, "0時間"},        {1, 12, "2時間"},     {2, 1, "A"},            {2, 3, "1.25"},
      {3, 1, "B"},             {3, 3, "-1.25"},      {4, 1, "C"},            {5, 1, "全体"},
      {5, 3, "0.64"},          {2, 0, "1"},          {5, 0, "4"},            {2, 6, "0"},
  };
  for (const auto& c : cells) EXPECT_EQ(std::string(c.text), Cell(v, c.r, c.c)) << c.r << "," << c.c;
  EXPECT_TRUE(v->IsColHidden(5));
  EXPECT_TRUE(v->IsColHidden(6));
  EXPECT_TRUE(v->IsReadOnly());
  EXPECT_FALSE(v->GetParam()->m_bLockUpdate);
  // Row colours: the item's chart colour, else white and pale yellow by turns.
  EXPECT_EQ(RGB(255, 255, 128), v->LookupStyleRowCol(2, 8).GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 255, 255), v->LookupStyleRowCol(3, 8).GetInterior().GetColor());
  EXPECT_EQ(RGB(200, 220, 255), v->LookupStyleRowCol(4, 8).GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 255, 255), v->LookupStyleRowCol(5, 8).GetInterior().GetColor());
  // Bars: in A's row counts 1 (bucket 0, column 10) and 3 (bucket 1, column 11): a third of
  // the 75 usable pixels and all of them.
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_EQ(25, GreenHeight(img, v->CalcRectFromRowCol(2, 10)) + 1);
  EXPECT_EQ(75, GreenHeight(img, v->CalcRectFromRowCol(2, 11)) + 1);
  EXPECT_EQ(0, GreenHeight(img, v->CalcRectFromRowCol(2, 9)));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/eval_duedate.bmp"), 8, 80));
}

TEST_F(EvalViewTest, BucketColumnsFollowTheLateness) {
  const struct {
    const char* name;
    std::vector<long long> late;
    DWORD columns;
    const char* up;
    const char* low;
  } cases[] = {
      {"all on time", {0, 0}, 1, "-0日", "-0時間"},
      {"late by 3.5 buckets", {7 * kHour / 2}, 4, "0日", "0時間"},
      {"nothing counted", {}, 0, "", ""},
  };
  for (const auto& c : cases) {
    Plan p;
    FakeEngine e;
    for (size_t i = 0; i < c.late.size(); ++i) {
      const std::string lot = "L" + std::to_string(i);
      p.Lot(lot.c_str(), "A");
      e.Set(lot.c_str(), c.late[i]);
    }
    CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView), EvSettings, &p, &e);
    ASSERT_NE(nullptr, v) << c.name;
    ASSERT_TRUE(v->Model().CheckInvariants()) << c.name;
    EXPECT_EQ(6u + c.columns, v->GetColCount()) << c.name;
    if (c.columns > 0) {
      EXPECT_EQ(std::string(c.up), Cell(v, 0, 7)) << c.name;
      EXPECT_EQ(std::string(c.low), Cell(v, 1, 7)) << c.name;
    } else {
      EXPECT_EQ(2u, v->GetRowCount()) << "the total row alone";
      EXPECT_EQ(std::string("全体"), Cell(v, 2, 1));
    }
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
  }
}

TEST_F(EvalViewTest, SortingAndFilteringLeaveTheTotalRowLast) {
  CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView), [](CQDelivEvalV& w) {
    EvSettings(w);
    w.Settings().nClmSort[0] = 2;  // descending by item code
  });
  ASSERT_NE(nullptr, v);
  const char* order[] = {"C", "B", "A", "全体"};
  for (DWORD r = 2; r <= 5; ++r) EXPECT_EQ(std::string(order[r - 2]), Cell(v, r, 1)) << r;
  // Colours follow the rows to their places; the total row keeps the colour of its place.
  EXPECT_EQ(RGB(200, 220, 255), v->LookupStyleRowCol(2, 8).GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 255, 128), v->LookupStyleRowCol(4, 8).GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 255, 255), v->LookupStyleRowCol(5, 8).GetInterior().GetColor());
  EXPECT_EQ(std::string("4"), Cell(v, 5, 0));
  // Filtered to B: B and the total of B alone.
  v->h.settings = [](CQDelivEvalV& w) {
    EvSettings(w);
    w.Settings().strClmFind[0] = "B";
  };
  v->Rebuild(TRUE, FALSE);
  ASSERT_EQ(3u, v->GetRowCount());
  EXPECT_EQ(std::string("B"), Cell(v, 2, 1));
  EXPECT_EQ(std::string("全体"), Cell(v, 3, 1));
  EXPECT_EQ(std::string("-1.25"), Cell(v, 3, 3));
}

TEST_F(EvalViewTest, ColumnDragsStepTheIntervalOrOnlyTheWidth) {
  const struct {
    const char* name;
    int unit, interval, width;
    int newInterval, newWidth;
    bool bSavedInterval;
  } cases[] = {
      {"hour column to 20 px", CQDelivEvalModel::UNIT_HOUR, 1, 20, 4, 60, true},
      {"day column to 100 px", CQDelivEvalModel::UNIT_DAY, 1, 100, 1, 60, true},
      {"day column to 50 px", CQDelivEvalModel::UNIT_DAY, 1, 50, 1, 50, false},
      {"hour column to 5 px", CQDelivEvalModel::UNIT_HOUR, 24, 5, 24, 10, false},
  };
  for (const auto& c : cases) {
    // Wide text columns: the grid is wider than the window and scrolls.
    CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView), [&c](CQDelivEvalV& w) {
      EvSettings(w);
      for (int k = 0; k < 5; ++k) w.Settings().cols[k].nWidth = 150;
      w.Settings().nLowUnit = c.unit;
      w.Settings().nLowInt = c.interval;
    });
    ASSERT_NE(nullptr, v) << c.name;
    v->SetLeftCol(8);
    ASSERT_EQ(8u, v->GetLeftCol()) << c.name;
    EXPECT_FALSE(v->OnTrackColWidthEnd(8, c.width)) << c.name;
    EXPECT_EQ(c.newInterval, v->Settings().nLowInt) << c.name;
    EXPECT_EQ(c.newWidth, v->Settings().nTimeColWidth) << c.name;
    for (DWORD col = 7; col <= v->GetColCount(); ++col) EXPECT_EQ(c.newWidth, v->GetColWidth(col)) << c.name << col;
    EXPECT_EQ(std::to_string(c.newWidth), v->h.saved["GR_LSTTIMECOLWIDTH"]) << c.name;
    EXPECT_EQ(c.bSavedInterval, v->h.saved.count("GR_LSTTMSCDOWNINT") == 1) << c.name;
    if (c.bSavedInterval) {
      EXPECT_EQ(std::to_string(c.newInterval), v->h.saved["GR_LSTTMSCDOWNINT"]) << c.name;
    }
    if (c.newWidth >= 50) {
      EXPECT_EQ(8u, v->GetLeftCol()) << c.name << ": the left column stays";
    }
    EXPECT_TRUE(v->Model().CheckInvariants()) << c.name;
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
  }
}

// The view asks the host it is given; without one, the program's over its document: a
// document without a plan gives the total row alone and stores no setting where the test's
// host would see it. The test's host given again answers again.
TEST_F(EvalViewTest, AViewAsksTheHostItIsGivenAndElseTheProgramsOwn) {
  CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView));
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(static_cast<IQVEvalViewHost*>(&v->host), &v->Host());
  const DWORD nRows = v->GetRowCount();
  ASSERT_EQ(5u, nRows) << "three items and the total";
  v->SetHost(NULL);
  ASSERT_NE(nullptr, dynamic_cast<CQEvalDocHost*>(&v->Host()));
  QVEvalSource src;
  EXPECT_FALSE(v->Host().GetEvalSource(src)) << "the test's document holds no plan";
  v->Rebuild(TRUE, FALSE);
  ASSERT_TRUE(v->Model().CheckInvariants());
  EXPECT_EQ(2u, v->GetRowCount()) << "the total row alone";
  EXPECT_FALSE(v->OnTrackRowHeightEnd(2, 60));
  EXPECT_TRUE(v->h.saved.empty());
  v->SetHost(&v->host);
  v->Rebuild(TRUE, FALSE);
  ASSERT_TRUE(v->Model().CheckInvariants());
  EXPECT_EQ(nRows, v->GetRowCount());
  EXPECT_FALSE(v->OnTrackRowHeightEnd(2, 70));
  EXPECT_EQ("70", v->h.saved["GR_LSTROWHEIGHT"]);
}

TEST_F(EvalViewTest, HiddenColumnsCannotBeDraggedAndRowDragsSave) {
  CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView));
  ASSERT_NE(nullptr, v);
  EXPECT_FALSE(v->CanTrackColWidth(5));  // selection 0
  EXPECT_FALSE(v->CanTrackColWidth(6));  // the index column
  EXPECT_TRUE(v->CanTrackColWidth(2));
  EXPECT_TRUE(v->CanTrackColWidth(8));
  // A text column's width is its own and saved under its index.
  EXPECT_FALSE(v->OnTrackColWidthEnd(2, 120));
  EXPECT_EQ(120, v->GetColWidth(2));
  EXPECT_EQ("120", v->h.saved["GR_LSTCOLWIDTH2"]);
  // Rows: the scale rows may go down to 0 while dragged; a data row sets every data row.
  EXPECT_TRUE(v->OnStartTrackRowHeight(0));
  EXPECT_EQ(0, v->GetParam()->m_nMinTrackRowHeight);
  EXPECT_FALSE(v->OnTrackRowHeightEnd(0, 20));
  EXPECT_EQ(11, v->GetParam()->m_nMinTrackRowHeight);
  EXPECT_EQ("20", v->h.saved["GR_LSTUSCALEHEIGHT"]);
  EXPECT_FALSE(v->OnTrackRowHeightEnd(3, 60));
  for (DWORD r = 2; r <= 5; ++r) EXPECT_EQ(60, v->GetRowHeight(r)) << r;
  EXPECT_EQ("60", v->h.saved["GR_LSTROWHEIGHT"]);
}

// A due-date view that counts the grid's cursor updates: a mouse move the view passes on to
// the grid updates the cursor, a swallowed one does not.
class CEvHoverView : public CEvDueView {
  DECLARE_DYNCREATE(CEvHoverView)
public:
  int nCursorUpdates = 0;
  void UpdateGridCursor(const CPoint* pPt = NULL) override {
    ++nCursorUpdates;
    CEvDueView::UpdateGridCursor(pPt);
  }
};
IMPLEMENT_DYNCREATE(CEvHoverView, CEvDueView)

TEST_F(EvalViewTest, MouseMovesOverHiddenColumnsAreSwallowed) {
  // Text column 3 hidden (selection 0) beside the hidden fifth and index columns.
  CEvHoverView* v = Open<CEvHoverView>(RUNTIME_CLASS(CEvHoverView), [](CQDelivEvalV& w) {
    EvSettings(w);
    w.Settings().nSel[2] = 0;
  });
  ASSERT_NE(nullptr, v);
  ASSERT_TRUE(v->IsColHidden(3));
  const CRect c4 = v->CalcRectFromRowCol(0, 4), c7 = v->CalcRectFromRowCol(0, CQDelivEvalV::FIRST_BUCKET_COL);
  const int y = c4.CenterPoint().y;
  // A little right of a column's left edge the grid hits the hidden column before it; at the
  // edge itself the visible column before the hidden ones.
  const struct {
    int x;
    DWORD nHitCol;
    bool bSwallowed;
  } moves[] = {{c4.left + 3, 3, true},
               {c7.left + 3, CQDelivEvalV::INDEX_COL, true},
               {c4.left + 1, 2, false},
               {c4.CenterPoint().x, 4, false},
               {c7.CenterPoint().x, CQDelivEvalV::FIRST_BUCKET_COL, false}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.x);
    DWORD nRow = 0, nCol = 0;
    v->HitTest(CPoint(m.x, y), &nRow, &nCol);
    ASSERT_EQ(m.nHitCol, nCol);
    v->nCursorUpdates = 0;
    v->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(m.x, y));
    EXPECT_EQ(m.bSwallowed ? 0 : 1, v->nCursorUpdates);
  }
}

TEST_F(EvalViewTest, ContextMenuOnlyOverTheScaleAndTheShortScaleDialog) {
  CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView));
  ASSERT_NE(nullptr, v);
  const struct {
    DWORD r, c;
    bool bMenu;
  } places[] = {{0, 8, true}, {1, 10, true}, {2, 8, false}, {0, 2, false}, {5, 10, false}};
  for (const auto& p : places) {
    v->h.menu.clear();
    RightClick(v, Middle(v, p.r, p.c));
    if (p.bMenu) {
      ASSERT_EQ(1u, v->h.menu.size()) << p.r << "," << p.c;
      EXPECT_EQ(std::string("32839 タイムスケール変更"), v->h.menu[0]);
    } else {
      EXPECT_TRUE(v->h.menu.empty()) << p.r << "," << p.c;
    }
  }
  // The menu's command opens the dialog with the settings and the title; a cancel changes
  // nothing.
  v->h.nPick = 32839;
  RightClick(v, Middle(v, 0, 8));
  ASSERT_EQ(1u, v->h.dialogs.size());
  EXPECT_EQ(std::string("納期評価 ｸﾞﾗﾌ"), std::string(v->h.dialogs[0].strTitle));
  EXPECT_EQ(3, v->h.dialogs[0].nLowUnit);
  EXPECT_TRUE(v->h.saved.empty());
  // The main window's time-scale message: OK with two-hour buckets saves the lower interval
  // (index 11) alone and rebuilds: buckets -2 .. 1 of two hours.
  v->h.answer = [](QVShortScaleValues& s) {
    s.nLowInt = 2;
    return IDOK;
  };
  v->SendMessage(UM_TIMESCALE, 0, 0);
  ASSERT_EQ(2u, v->h.dialogs.size());
  ASSERT_EQ(1u, v->h.saved.size());
  EXPECT_EQ("2", v->h.saved["GR_LSTTMSCDOWNINT"]);
  EXPECT_EQ(-2, v->Model().Lowest());
  EXPECT_EQ(6u + 4u, v->GetColCount());
  EXPECT_EQ(std::string("-2時間"), Cell(v, 1, 7));
  EXPECT_EQ(std::string("-0時間"), Cell(v, 1, 8));
  EXPECT_EQ(std::string("2時間"), Cell(v, 1, 10));
  // The upper cells are joined anew: -0日 over buckets -2, -1 and 0日 over 0, 1.
  CGXRange rg;
  ASSERT_NE(nullptr, v->GetCoveredCellsRowCol(0, 7, rg));
  EXPECT_EQ(8u, rg.right);
  ASSERT_NE(nullptr, v->GetCoveredCellsRowCol(0, 9, rg));
  EXPECT_EQ(9u, rg.left);
  EXPECT_EQ(10u, rg.right);
  EXPECT_EQ(std::string("0日"), Cell(v, 0, 9));
}

TEST_F(EvalViewTest, UpdatesTraceRebuildAndAnswerTheCloseQuery) {
  CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView));
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(2u, v->h.log.size());
  EXPECT_EQ("CQDelivEvalV::OnUpdate 1", v->h.log[0]);
  EXPECT_EQ("CQDelivEvalV::OnUpdate End", v->h.log[1]);
  CQHint hint;
  hint.kind = HINT_QUERY_CLOSE;
  hint.target = v;
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
  EXPECT_EQ(1, hint.answer);
  EXPECT_EQ(1, m_engine.nNewIndex) << "the close question rebuilds nothing";
  hint.kind = HINT_DATA_EDITED;
  m_engine.Set("A1", -10 * kHour);
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
  EXPECT_EQ(2, m_engine.nNewIndex);
  EXPECT_EQ(-11, v->Model().Lowest());
}

TEST_F(EvalViewTest, PrintingDrawsBarsAndThePageTexts) {
  CEvDueView* v = Open<CEvDueView>(RUNTIME_CLASS(CEvDueView));
  ASSERT_NE(nullptr, v);
  evalfix::ExpectBarsAndPageTexts(v, v->h.setup);
}

TEST_F(EvalViewTest, LeadTimeAndStayTimeLeaveOutRefusedLots) {
  // Lead times: standard 1 h, actual per lot; B2 is refused. Stay times: the same figures.
  FakeEngine lead;
  const struct {
    const char* lot;
    long long actual;
  } figures[] = {{"A1", 2 * kHour}, {"B1", 3 * kHour}, {"A2", 2 * kHour}, {"A3", 4 * kHour},
                 {"C1", kHour},     {"A4", 6 * kHour}};
  for (const auto& f : figures) lead.Set(f.lot, kHour, f.actual);
  lead.Set("B2", kHour, 9 * kHour, 7);
  CEvLeadView* v = Open<CEvLeadView>(RUNTIME_CLASS(CEvLeadView), EvSettings, nullptr, &lead);
  ASSERT_NE(nullptr, v);
  ASSERT_TRUE(v->Model().CheckInvariants());
  EXPECT_EQ(std::string("ﾘｰﾄﾞﾀｲﾑ評価 ｸﾞﾗﾌ"), std::string(v->Settings().strTitle));
  EXPECT_EQ(6, v->Model().Total()->nLots) << "B2 is left out";
  // Graph kind 0: the average of the lead time (A: 2, 2, 4, 6 h -> 3.50), the deviation of its
  // excess over the standard (the same spread: 1.66).
  EXPECT_EQ(std::string("A"), Cell(v, 2, 1));
  EXPECT_EQ(std::string("3.50"), Cell(v, 2, 3));
  EXPECT_EQ(std::string("1.66"), Cell(v, 2, 4));
  EXPECT_EQ(std::string("3.00"), Cell(v, 3, 3));  // B: B1 alone
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/eval_leadtime.bmp"), 8, 80));
  // Graph kind 2: both show the excess (A: 1, 1, 3, 5 h -> 2.50).
  v->h.settings = [](CQDelivEvalV& w) {
    EvSettings(w);
    static_cast<CQLeadTimeV&>(w).LeadSettings().nGraphKind = 2;
  };
  v->Rebuild(TRUE, FALSE);
  EXPECT_EQ(std::string("2.50"), Cell(v, 2, 3));
  EXPECT_EQ(std::string("1.66"), Cell(v, 2, 4));
  m_pFrame->DestroyWindow();
  m_pFrame = NULL;

  FakeEngine stay;
  for (const auto& f : figures) stay.Set(f.lot, f.actual);
  stay.Set("B2", 9 * kHour, 0, -1);
  CEvStayView* s = Open<CEvStayView>(RUNTIME_CLASS(CEvStayView), EvSettings, nullptr, &stay);
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(std::string("滞留時間評価 ｸﾞﾗﾌ"), std::string(s->Settings().strTitle));
  EXPECT_EQ(6, s->Model().Total()->nLots);
  EXPECT_EQ(std::string("3.50"), Cell(s, 2, 3));
  EXPECT_EQ(std::string("CQStayTimeV::OnUpdate 1"), s->h.log[0]);
  ASSERT_TRUE(QvDrawWindow(s->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/eval_staytime.bmp"), 8, 80));
}

std::map<UINT, CRuntimeClass*> g_registered;

TEST(EvalViews, RegisterTheirClassesForTheirKinds) {
  g_registered.clear();
  QVRegisterEvalViews([](UINT nKind, CRuntimeClass* pClass) { g_registered[nKind] = pClass; });
  ASSERT_EQ(4u, g_registered.size());
  EXPECT_EQ(RUNTIME_CLASS(CQDelivEvalV), g_registered[32811]);
  EXPECT_EQ(RUNTIME_CLASS(CQLeadTimeV), g_registered[32812]);
  EXPECT_EQ(RUNTIME_CLASS(CQStayTimeV), g_registered[32813]);
  EXPECT_EQ(RUNTIME_CLASS(CQSubconEvalV), g_registered[32814]);
  // The view-kind table makes each by its class: a grid view.
  for (const auto& k : g_registered) {
    std::unique_ptr<CObject> p(k.second->CreateObject());
    ASSERT_NE(nullptr, p.get()) << k.first;
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CQGridView))) << k.first;
  }
}

}  // namespace evalviewtest
