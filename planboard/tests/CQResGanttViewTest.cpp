// The resource Gantt view in a real window: its text columns and their sizing rules, the
// row and header heights the user drags (the row factor written into RESERVE5), and the time
// rounding of a new entry.
#include "CQResGanttV.h"

#include <gtest/gtest.h>
#include <string.h>

#include <deque>
#include <map>
#include <string>

#include "CQHint.h"
#include "GXGridParam.h"
#include "QVGanttScaleText.h"
#include "QVGridStart.h"

namespace {

// Runs the resource Gantt view in a real frame window on records held in memory. The fixture
// creates frame and view, runs the initial update, fills in the data and then has the chart built;
// the view fetches that data through its nested host, which passes the questions back to the test
// view. The tests call the drag and update handlers directly and read the results from the grid,
// the model, the resource records and the settings caught in m_written. The last two tests call
// static functions and need no window.
QVGanttTime RvT(int h, int m = 0, int s = 0) { return QVGanttMakeLocal(2024, 5, 15, h, m, s); }

// Zeroes the whole field and copies at most N - 1 bytes, so the text always ends in a null byte
// and a text that is too long is cut.
template <size_t N>
void RvSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

class CRvDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// Three resources with a working day each, no jobs.
class CRvTestView : public CQResGanttV {
  DECLARE_DYNCREATE(CRvTestView)
public:
  std::deque<_resource> m_res;
  std::vector<_resourceplan> m_plan;
  CMapStringToPtr m_mapRes, m_mapEmpty;
  std::map<std::string, std::string> m_written;
  int m_nResModified = 0;
  BOOL m_bCtrl = FALSE;

  void OnInitialUpdate() override {
    // FALSE leaves the ownership with the document, where the object is a plain member the grid
    // must not delete. It is set before the base class call so that the initialisation already
    // finds it.
    if (auto* pDoc = dynamic_cast<CRvDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  // Hands out addresses of this view's own members: they hold only while the view lives, and the
  // plan pointer only until m_plan grows.
  BOOL GetSource(QVResGanttSource& src) {
    src.plan.pRows = m_plan.data();
    src.plan.nCount = static_cast<int>(m_plan.size());
    src.pJobs = src.pJobRes = src.pProcesses = src.pOrders = src.pLots = src.pResults = &m_mapEmpty;
    src.pItems = src.pSpecs = src.pCustomers = &m_mapEmpty;
    src.pResources = &m_mapRes;
    src.pResourceModified = &m_nResModified;
    return TRUE;
  }
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override {
    m_written[std::string(pszPrefix ? pszPrefix : "") + pszKey] = pszValue;
  }
  BOOL IsCtrlHeld() { return m_bCtrl; }
  // To be called once, before the chart is built; a second call would append the same rows again.
  // Each resource gets an S row at 08:00 and an E row at 17:00, six plan rows in all.
  void Fixture() {
    for (const char* code : {"R1", "R2", "R3"}) {
      _resource r = {};
      RvSet(r.RESCODE, code);
      RvSet(r.RESNAME, (std::string("name ") + code).c_str());
      m_res.push_back(r);
      for (const char* st : {"S", "E"}) {
        _resourceplan e = {};
        RvSet(e.TYPE, "W");
        RvSet(e.STATUS, st);
        RvSet(e.RESCODE, code);
        e.RESDATETIME = RvT(*st == 'S' ? 8 : 17);
        e.TOTALQTY = 1;
        m_plan.push_back(e);
      }
    }
    for (_resource& r : m_res) m_mapRes.SetAt(r.RESCODE, &r);
    m_scale.period.dspStart.nSel = 0;
    m_scale.period.dspStart.tmAbs = RvT(0);
    m_scale.period.end.nSel = 0;
    m_scale.period.end.tmAbs = RvT(23);
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CRvTestView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    // Takes the host out of the view again, so that the base class destructor, which runs after
    // the members are gone, finds no pointer to a destroyed host.
    ~Host() { m_v.SetHost(NULL); }
    CRvTestView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
    BOOL IsCtrlHeld() override { return m_v.IsCtrlHeld(); }
  };
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CRvTestView, CQResGanttV)

class ResGanttViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    // MFC deletes an auto-delete document when its last view goes, but this one is a member of the
    // fixture.
    m_doc.m_bAutoDelete = FALSE;
    // On the heap because a CFrameWnd deletes itself once its window is destroyed.
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "resgantt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 500)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CRvTestView);
    m_pView = static_cast<CRvTestView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(m_pView != NULL);
    m_pFrame->SetActiveView(m_pView);
    m_pFrame->RecalcLayout();
    // CreateView does not run the initial update, so it is called here. The build comes last
    // because it reads what Fixture filled in.
    m_pView->OnInitialUpdate();
    m_pView->Fixture();
    m_pView->DataGetAndGridMake(FALSE);
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  CRvDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CRvTestView* m_pView = NULL;
};

}  // namespace

TEST_F(ResGanttViewTest, NewViewShowsFourTextColumnsAndGuardsTheHiddenOnes) {
  CRvTestView& v = *m_pView;
  ASSERT_EQ(v.Model().Rows().GetSize(), 3);
  // The grid does not count row 0, so the second scale row and three resources make 4. Resource i
  // therefore stands on grid row i + 2, R1 on row 2.
  EXPECT_EQ(v.GetRowCount(), 4u);
  const char* titles[4] = {"資源ｺｰﾄﾞ", "資源名", "工程ｺｰﾄﾞ", "工程名"};
  for (DWORD c = 1; c <= 4; ++c) {
    EXPECT_EQ(std::string(v.GetValueRowCol(0, c)), titles[c - 1]) << c;
    EXPECT_FALSE(v.IsColHidden(c)) << c;
  }
  EXPECT_TRUE(v.IsColHidden(5));
  EXPECT_TRUE(v.IsColHidden(6));
  // Both scale rows (the day's cell, an hour's cell): the time-scale colour behind black texts.
  for (DWORD r = 0; r <= 1; ++r) {
    CGXStyle style;
    v.GetStyleRowCol(r, QVGANTT_FIRST_TIME_COL + 8 * r, style);
    EXPECT_EQ(style.GetInterior().GetColor(), RGB(240, 240, 240)) << r;
    EXPECT_EQ(style.GetTextColor(), RGB(0, 0, 0)) << r;
  }
  EXPECT_EQ(std::string(v.GetValueRowCol(2, 1)), "R1");
  EXPECT_EQ(std::string(v.GetValueRowCol(3, 2)), "name R2");
  // Width tracking: text columns while shown, never the index column, always time columns.
  if (v.CanTrackColWidth(1)) {
    EXPECT_FALSE(v.CanTrackColWidth(5));
    EXPECT_FALSE(v.CanTrackColWidth(6));
    EXPECT_TRUE(v.CanTrackColWidth(7));
    // Entry 4 belongs to column 5. No rebuild comes before the next check, so the answer follows
    // the setting at once.
    v.ViewSettings().nClmnSel[4] = 38;
    EXPECT_TRUE(v.CanTrackColWidth(5));
  }
}

TEST_F(ResGanttViewTest, RowHeightDragsSetTheFactorOrTheDefaultHeight) {
  CRvTestView& v = *m_pView;
  ASSERT_EQ(v.GanttScale().nRowHeight, 110);
  // Ctrl and 220 pixels on 110: the factor 2 as its first four characters.
  v.m_bCtrl = TRUE;
  // Row 2 is R1. The factor goes into the source record itself and the modified counter rises,
  // while the default height and the stored settings stay as they were.
  EXPECT_TRUE(v.OnTrackRowHeightEnd(2, 220));
  EXPECT_STREQ(v.m_res[0].RESERVE5, "2.00");
  EXPECT_EQ(v.m_nResModified, 1);
  EXPECT_EQ(v.GanttScale().nRowHeight, 110);
  EXPECT_TRUE(v.m_written.empty());
  // R3 keeps half the height; a drag of R1 to 5 pixels without Ctrl clears R1's factor and
  // sets the default to 10.
  RvSet(v.m_res[2].RESERVE5, "0.5");
  v.m_bCtrl = FALSE;
  EXPECT_FALSE(v.OnTrackRowHeightEnd(2, 5));
  EXPECT_EQ(v.GanttScale().nRowHeight, 10);
  EXPECT_STREQ(v.m_res[0].RESERVE5, "");
  EXPECT_EQ(v.m_written["GT_RSCROWHEIGHT"], "10");
  // A row's height is the default times its factor: R2 has none and gets 10, R3 gets 10 * 0.5 = 5.
  // The lower bound of 10 thus applies to the default, not to a single row.
  EXPECT_EQ(v.GetRowHeight(2), 10);
  EXPECT_EQ(v.GetRowHeight(3), 10);
  EXPECT_EQ(v.GetRowHeight(4), 5);
  // The scale rows store their heights under their own keys.
  EXPECT_TRUE(v.OnTrackRowHeightEnd(0, 24));
  EXPECT_TRUE(v.OnTrackRowHeightEnd(1, 18));
  EXPECT_EQ(v.m_written["GT_RSCUSCALEHEIGHT"], "24");
  EXPECT_EQ(v.m_written["GT_RSCLSCALEHEIGHT"], "18");
}

TEST_F(ResGanttViewTest, UpdateHintsRefreshOrAnswerAsTheirKindSays) {
  CRvTestView& v = *m_pView;
  struct {
    const char* what;
    LPARAM lHint;
    int nKind;
    BOOL bTarget;
    bool bBuilt;
    int nAnswer;
  } cases[] = {{"data edited", 777, 1001, FALSE, true, 0},  {"reload", 777, 1003, FALSE, true, 0},
               {"settings", 777, 1004, FALSE, true, 0},     {"may close, this view", 777, 1002, TRUE, false, 1},
               {"may close, another", 777, 1002, FALSE, false, 0}, {"other kind", 777, 1005, FALSE, false, 0},
               {"another view's edit", 0, 0, FALSE, true, 0}};
  for (const auto& c : cases) {
    CQHint hint;
    hint.kind = c.nKind;
    // The two 1002 cases differ only in this target: the view answers 1 when it is meant itself
    // and leaves 0 otherwise.
    hint.target = c.bTarget ? static_cast<CView*>(&v) : NULL;
    const unsigned nBuilds = v.Model().BuildCount();
    v.OnUpdate(NULL, c.lHint, &hint);
    EXPECT_EQ(v.Model().BuildCount() > nBuilds, c.bBuilt) << c.what;
    EXPECT_EQ(hint.answer, c.nAnswer) << c.what;
    EXPECT_EQ(v.Model().GetChangedResourceCount(), 0) << c.what;
  }
  // Dark header colours keep their titles readable.
  v.DataGetAndGridMake(FALSE);
  for (DWORD c = 1; c <= 4; ++c)
    EXPECT_EQ(v.LookupStyleRowCol(0, c).GetTextColor(), GetContrastTextColor(v.GanttScale().textCols[c - 1].crHeader, 0)) << c;
}

TEST_F(ResGanttViewTest, TimeColumnDragRebuildsAndKeepsTheLeftTime) {
  CRvTestView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  // This is 24 May 23:00; the display fills up the last day, so one-hour columns give 10 * 24 =
  // 240.
  v.GanttScale().period.end.tmAbs = RvT(0) + 10 * 86400 - 3600;  // ten days
  v.DataGetAndGridMake(FALSE);
  ASSERT_EQ(v.TimeColumnCount(), 240);
  v.SetLeftCol(7 + 5);  // 05:00
  ASSERT_EQ(v.GetLeftCol(), 12u);
  // One-hour columns dragged to 15 pixels become four-hour columns; the chart is built again
  // and scrolled to the column that holds 05:00 (04:00-08:00).
  v.ViewSettings().nTmScaleChgMethod = 1;
  // 240 hours in steps of 4 make 60 columns, and 05:00 lies in the second of them, grid column 7 +
  // 1 = 8.
  v.OnTrackColWidthEnd(7 + 3, 15);
  EXPECT_EQ(v.GanttScale().nLowInt, 4);
  EXPECT_EQ(v.TimeColumnCount(), 60);
  EXPECT_EQ(v.m_written["GT_RSCTMSCDOWNINT"], "4");
  EXPECT_EQ(v.GetLeftCol(), 8u);
  // Without the rebuild setting only the width is stored.
  v.ViewSettings().nTmScaleChgMethod = 0;
  // With the rebuild on, 100 pixels would turn four-hour columns into three-hour ones, 80 in all;
  // the unchanged 60 shows that the interval stayed.
  v.OnTrackColWidthEnd(7 + 1, 100);
  EXPECT_EQ(v.TimeColumnCount(), 60);
  EXPECT_EQ(v.m_written["GT_RSCTIMECOLWIDTH"], "100");
}

TEST(ResGanttRowFactor, WrittenBoundedIntoTheFiveByteField) {
  struct {
    int nNew, nDefault;
    // Four characters and the terminator fit. 12345 / 10 = 1234.5 is cut to 1234; 123456 / 10 =
    // 12345.6 cut the same way would read 1234 too, so it becomes 9999.
    const char* text;
  } cases[] = {{220, 110, "2.00"}, {55, 110, "0.50"}, {1, 3, "0.33"}, {110, 110, "1.00"},
               {2000000000, 1, "9999"}, {123456, 10, "9999"}, {12345, 10, "1234"}};
  for (const auto& c : cases) {
    _resource r = {};
    memset(r.RESERVE5, 'x', sizeof(r.RESERVE5));
    memset(r.RESERVE4, 'y', sizeof(r.RESERVE4));
    ASSERT_TRUE(CQResGanttV::WriteRowFactor(r, c.nNew, c.nDefault));
    EXPECT_STREQ(r.RESERVE5, c.text) << c.nNew << "/" << c.nDefault;
    EXPECT_EQ(r.RESERVE4[0], 'y');
  }
  _resource r = {};
  EXPECT_FALSE(CQResGanttV::WriteRowFactor(r, 50, 0));
}

TEST(ResGanttRounding, NewEntryTimeFollowsTheColumnStep) {
  // Day and week columns take the hour up to the next step, 13:20 to 15:00 although 12:00 is
  // nearer; an hour already on a step only loses its minutes. Minute steps go to the nearest:
  // 10:07 to 10:10, 09:14 to 09:10.
  struct {
    const char* what;
    int nUnit, nInterval, nWidth;
    QVGanttTime t, expected;
  } cases[] = {
      {"day column, 3-hour step, up", QVGANTT_LOW_DAY, 1, 60, RvT(13, 20), RvT(15)},
      {"day column, on a step", QVGANTT_LOW_DAY, 1, 60, RvT(12, 40), RvT(12)},
      {"60 minutes in 60 px: 10-minute step", QVGANTT_LOW_MINUTE, 60, 60, RvT(10, 7, 40), RvT(10, 10)},
      {"interval below 5 minutes: unchanged", QVGANTT_LOW_MINUTE, 4, 60, RvT(10, 7, 40), RvT(10, 7, 40)},
      {"1-minute step rounds the seconds", QVGANTT_LOW_MINUTE, 5, 60, RvT(10, 7, 40), RvT(10, 8)},
      {"seconds carry into the hour", QVGANTT_LOW_MINUTE, 5, 60, RvT(10, 59, 30), RvT(11)},
      {"hour column 60 px: 10-minute step", QVGANTT_LOW_HOUR, 1, 60, RvT(9, 14, 59), RvT(9, 10)},
      {"week column 60 px: 21-hour step", QVGANTT_LOW_WEEK, 1, 60, RvT(1), RvT(21)},
      {"month unit: unchanged", QVGANTT_LOW_MONTH, 1, 60, RvT(1, 2, 3), RvT(1, 2, 3)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CQResGanttV::RoundNewEntryTime(c.t, c.nUnit, c.nInterval, c.nWidth), c.expected) << c.what;
}
