// The resource Gantt in a real window, for what the selection needs of the grid: the grid
// row of each row object, scrolling a row, a time range and the time columns with working
// time into view, and finding the bar of a job on its main resource.
#include "CQResGanttV.h"

#include <gtest/gtest.h>
#include <string.h>

#include <deque>
#include <string>
#include <vector>

#include "GXGridParam.h"
#include "QVGridStart.h"
#include "ResGanttChecks.h"

namespace {

// Hours of one fixed local day. The fixture starts the display at 00:00 of that day, so hour h
// falls in column QVGANTT_FIRST_TIME_COL + h, and the tests rely on this.
QVGanttTime NavT(int h, int m = 0) { return QVGanttMakeLocal(2024, 5, 15, h, m, 0); }

// Zeroes the whole field, then copies at most N - 1 characters, so a longer text is cut and the
// field stays terminated: a 17-byte field keeps 16 characters.
template <size_t N>
void NavSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

class CNavDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// Twelve resources R01 .. R12 working 08:00 - 17:00; R12 is a sub-resource. Jobs: J3 on R03
// (10:00 - 12:00), J9 on R09 (14:00 - 16:00), J12 on the sub-resource R12.
class CNavTestView : public CQResGanttV {
  DECLARE_DYNCREATE(CNavTestView)
public:
  std::deque<_resource> m_res;
  std::deque<_job> m_jobs;
  std::deque<_assignresource> m_asr;
  std::vector<_resourceplan> m_plan;
  CMapStringToPtr m_mapRes, m_mapJobs, m_mapJobRes, m_mapEmpty;

  // The grid parameters belong to the document, so FALSE tells the grid not to delete them. They
  // are set before the base call, which works on them.
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CNavDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override {
    return rgtest::CheckedWindowProc(*this, nMessage,
                                     [&] { return CQResGanttV::WindowProc(nMessage, wParam, lParam); });
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  // Passes on the entries in plan order but only with type letter, status letter and time: the
  // resource is dropped, and the job entries ("M") go along with the working-time ones ("W").
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override {
    plan.clear();
    for (const _resourceplan& e : m_plan) plan.push_back(QVGanttPlanRow{e.TYPE[0], e.STATUS[0], e.RESDATETIME});
  }
  // Hands out pointers into this view's own containers, not copies. m_plan is a vector, so adding
  // an entry later can move its rows and leave pRows dangling; call this again after any change.
  // The kinds of data that the tests do not use share one empty map.
  BOOL GetSource(QVResGanttSource& src) {
    src.plan.pRows = m_plan.data();
    src.plan.nCount = static_cast<int>(m_plan.size());
    src.pProcesses = src.pOrders = src.pLots = src.pResults = &m_mapEmpty;
    src.pItems = src.pSpecs = src.pCustomers = &m_mapEmpty;
    src.pJobs = &m_mapJobs;
    src.pJobRes = &m_mapJobRes;
    src.pResources = &m_mapRes;
    return TRUE;
  }
  void Entry(const char* type, const char* status, const char* rc, const char* job, QVGanttTime t, double q) {
    _resourceplan e = {};
    NavSet(e.TYPE, type);
    NavSet(e.STATUS, status);
    NavSet(e.RESCODE, rc);
    NavSet(e.JOBCODE, job);
    e.RESDATETIME = t;
    e.RESQTY = q;
    e.TOTALQTY = 1;
    m_plan.push_back(e);
  }
  // Adds the job and its start and end entries, with quantity -1 at the start and +1 at the end.
  // Without bAssigned the plan still names job and resource together, but no assignment record
  // does.
  void Job(const char* code, const char* rc, int h0, int h1, bool bAssigned = true) {
    _job j = {};
    NavSet(j.JOBCODE, code);
    NavSet(j.LOTCODE, "L1");
    j.JOBSTART = NavT(h0);
    j.JOBEND = NavT(h1);
    j.FIXEDFLAG[0] = 'U';
    m_jobs.push_back(j);
    if (bAssigned) {
      _assignresource a = {};
      NavSet(a.JOBCODE, code);
      NavSet(a.RESCODE, rc);
      m_asr.push_back(a);
    }
    Entry("M", "S", rc, code, NavT(h0), -1);
    Entry("M", "E", rc, code, NavT(h1), 1);
  }
  // Entries are appended in time order within each resource, jobs between start and end of work:
  // R03 gets 08:00, 10:00, 12:00, 17:00. Keep that order when adding jobs.
  void Fixture(bool bUnassignedJ9 = false) {
    for (int i = 1; i <= 12; ++i) {
      char code[17];
      snprintf(code, sizeof code, "R%02d", i);
      _resource r = {};
      NavSet(r.RESCODE, code);
      NavSet(r.RESTYPE, i == 12 ? "S" : "M");
      m_res.push_back(r);
      Entry("W", "S", code, "", NavT(8), 0);
      if (i == 3) Job("J3", code, 10, 12);
      if (i == 9) Job("J9", code, 14, 16, !bUnassignedJ9);
      if (i == 12) Job("J12", code, 9, 10);
      Entry("W", "E", code, "", NavT(17), 0);
    }
    // The maps store addresses of the deque elements, so the records must stay in place for as
    // long as the view reads them.
    for (_resource& r : m_res) m_mapRes.SetAt(r.RESCODE, &r);
    for (_job& j : m_jobs) m_mapJobs.SetAt(j.JOBCODE, &j);
    // The key joins job and resource, as in "J3$R03". With bUnassignedJ9 there is no "J9$R09",
    // which is what makes FindJobBar miss J9.
    for (_assignresource& a : m_asr) m_mapJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
    m_scale.period.dspStart.nSel = 0;
    m_scale.period.dspStart.tmAbs = NavT(0);
    m_scale.period.end.nSel = 0;
    m_scale.period.end.tmAbs = NavT(23);
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CNavTestView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CNavTestView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
  };
  // Declared last, so it is built after the containers it serves and destroyed before them. Its
  // destructor unregisters it, so the view keeps no pointer to a dead host.
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CNavTestView, CQResGanttV)

class ResGanttNavTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void Open(bool bUnassignedJ9 = false) {
    // The document is a member of the test fixture; with auto-delete on, MFC would delete it when
    // its last view goes.
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "resgantt-nav", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 500)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CNavTestView);
    m_pView = static_cast<CNavTestView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(m_pView != NULL);
    m_pFrame->SetActiveView(m_pView);
    m_pFrame->RecalcLayout();
    // CreateView does not send the initial update, so it is called by hand. The data and the
    // display period must then be in place before DataGetAndGridMake builds the rows from them.
    m_pView->OnInitialUpdate();
    m_pView->Fixture(bUnassignedJ9);
    m_pView->DataGetAndGridMake(FALSE);
    rgtest::ExpectBoardInvariants(*m_pView, "the build");
  }
  void TearDown() override {
    // Frame and view come from the heap and delete themselves once their windows are destroyed, so
    // there is no delete here.
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  CNavDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CNavTestView* m_pView = NULL;
};

}  // namespace

TEST_F(ResGanttNavTest, GridRowsOfRowObjectsAndOfTheSelection) {
  Open();
  CNavTestView& v = *m_pView;
  ASSERT_EQ(v.Model().Rows().GetSize(), 12);
  for (INT_PTR i = 0; i < v.Model().Rows().GetSize(); ++i) {
    long r = v.GridRowOf(v.Model().Rows()[i]);
    // Rows 0 and 1 are above the resources. Stopping here also keeps a -1 from being cast to a
    // huge DWORD row below.
    ASSERT_GE(r, 2) << i;
    EXPECT_EQ(v.RowAtGridRow((DWORD)r), v.Model().Rows()[i]);
  }
  EXPECT_EQ(v.GridRowOf(NULL), -1);
  EXPECT_EQ(v.RowAtGridRow(1), nullptr) << "a scale row shows no resource";
  DWORD a = 0, b = 0;
  EXPECT_FALSE(v.GetSelectionGridRows(a, b));
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pBar = NULL;
  ASSERT_EQ(v.FindJobBar("J9", &pRow, &pBar), 0);
  // Setting m_nSelect on a bar does not update the model's selection; RecountSelection does. J9 is
  // marked before J3, yet the range must run from the upper row to the lower one.
  pBar->m_nSelect = 1;
  ASSERT_EQ(v.FindJobBar("J3", &pRow, &pBar), 0);
  pBar->m_nSelect = 1;
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "the recount");
  ASSERT_TRUE(v.GetSelectionGridRows(a, b));
  EXPECT_EQ(v.RowAtGridRow(a)->GetCode(), std::string("R03"));
  EXPECT_EQ(v.RowAtGridRow(b)->GetCode(), std::string("R09"));
}

TEST_F(ResGanttNavTest, FindingTheBarOfAJob) {
  Open(true);
  CNavTestView& v = *m_pView;
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pBar = NULL;
  // FindJobBar returns 0 for found and -1 for not found, so the result cannot be used as a truth
  // value.
  ASSERT_EQ(v.FindJobBar("J3", &pRow, &pBar), 0);
  EXPECT_STREQ(pRow->GetCode(), "R03");
  EXPECT_STREQ(pBar->m_pJob->JOBCODE, "J3");
  EXPECT_EQ(v.FindJobBar("J9", &pRow, &pBar), -1) << "no assignment names the pair";
  EXPECT_EQ(v.FindJobBar("J12", &pRow, &pBar), -1) << "sub-resource rows are skipped";
  EXPECT_EQ(v.FindJobBar("", &pRow, &pBar), -1);
}

TEST_F(ResGanttNavTest, ScrollingRowsAndTimeIntoView) {
  Open();
  CNavTestView& v = *m_pView;
  ASSERT_EQ(v.GetTopRow(), 2u);
  DWORD nLastRow = v.GetRowCount();
  v.MakeGridRowVisible(nLastRow);
  rgtest::ExpectBoardInvariants(v, "MakeGridRowVisible");
  EXPECT_GT(v.GetTopRow(), 2u);
  EXPECT_LE(nLastRow, v.GetLastVisibleRow());
  v.MakeGridRowVisible(3);
  rgtest::ExpectBoardInvariants(v, "MakeGridRowVisible");
  // Scrolling up stops as soon as the row is at the top: row 3, not the first resource row 2.
  EXPECT_EQ(v.GetTopRow(), 3u);
  // Time: from the first column, the working columns lie from 08:00 on.
  ASSERT_TRUE(v.SetLeftCol(QVGANTT_FIRST_TIME_COL));
  rgtest::ExpectBoardInvariants(v, "SetLeftCol");
  EXPECT_TRUE(v.ScrollToWorkingColumn(1));
  rgtest::ExpectBoardInvariants(v, "ScrollToWorkingColumn");
  EXPECT_EQ(v.GetLeftCol(), (DWORD)(QVGANTT_FIRST_TIME_COL + 8)) << "08:00, the first column with work";
  EXPECT_TRUE(v.ScrollToWorkingColumn(1));
  rgtest::ExpectBoardInvariants(v, "ScrollToWorkingColumn");
  EXPECT_EQ(v.GetLeftCol(), (DWORD)(QVGANTT_FIRST_TIME_COL + 9));
  // From 09:00 the first step back reaches 08:00. No earlier column has work, so the remaining two
  // steps run out at column 0, and the call still returns TRUE because the view moved.
  EXPECT_TRUE(v.ScrollToWorkingColumn(-3));
  rgtest::ExpectBoardInvariants(v, "ScrollToWorkingColumn");
  EXPECT_EQ(v.GetLeftCol(), (DWORD)(QVGANTT_FIRST_TIME_COL)) << "column 0 ends the walk back";
  EXPECT_FALSE(v.ScrollToWorkingColumn(-1)) << "nothing before the first column";
  rgtest::ExpectBoardInvariants(v, "ScrollToWorkingColumn");
  // A range right of the shown columns scrolls it into view; a range starting before the
  // first column scrolls to the first column (never to a frozen or wrapped column).
  v.MakeTimeRangeVisible(NavT(16), NavT(17));
  rgtest::ExpectBoardInvariants(v, "MakeTimeRangeVisible");
  // 16:00 - 17:00 fills just column 16, since the end time is exclusive.
  EXPECT_GE(v.GetLastVisibleCol(), (DWORD)(QVGANTT_FIRST_TIME_COL + 16));
  EXPECT_GT(v.GetLeftCol(), (DWORD)QVGANTT_FIRST_TIME_COL);
  // The start is 86400 seconds, or 24 hourly columns, before the first one.
  v.MakeTimeRangeVisible(NavT(0) - 86400, NavT(1));
  rgtest::ExpectBoardInvariants(v, "MakeTimeRangeVisible");
  EXPECT_EQ(v.GetLeftCol(), (DWORD)QVGANTT_FIRST_TIME_COL);
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pBar = NULL;
  ASSERT_EQ(v.FindJobBar("J9", &pRow, &pBar), 0);
  v.MakeBarVisible(pBar);
  rgtest::ExpectBoardInvariants(v, "MakeBarVisible");
  // J9 runs 14:00 - 16:00 and so covers columns 14 and 15; both must be in view, wherever the left
  // edge ends up.
  EXPECT_LE(v.GetLeftCol(), (DWORD)(QVGANTT_FIRST_TIME_COL + 14));
  EXPECT_GE(v.GetLastVisibleCol(), (DWORD)(QVGANTT_FIRST_TIME_COL + 15));
}
