// The job edits of the resource Gantt that the engine carries out, in a real view built over
// hand-made time lines, with the engine's answers scripted: the order of the alignment calls
// and a refused job among them, undoing a division from any split job, one part as a cancel, a job
// selected twice rescheduled once; after a refused edit every table is byte-identical and
// nothing is marked, after an accepted one the tables are marked once, the other views told
// and the reported rows rebuilt.
#include "CQResGanttV.h"

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CQHint.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "WinModalScript.h"

namespace {

QVGanttTime JcT(int h) { return QVGanttMakeLocal(2024, 5, 15, 0, 0, 0) + h * 3600; }

template <size_t N>
void JcSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

class CJcDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// The plan of a small factory: resources, jobs (each with its order and lot), assignments,
// results and the time lines, with the indexes the build reads.
struct JcPlan {
  std::deque<_resource> res;
  std::deque<_job> jobs;
  std::deque<_order> orders;
  std::deque<_lot> lots;
  std::deque<_assignresource> asr;
  std::deque<_result> results;
  std::vector<_resourceplan> plan;
  CMapStringToPtr mJobs, mJobRes, mRes, mOrders, mLots, mResults, mEmpty;

  void Res(const char* code, const char* type = "M") {
    _resource r = {};
    JcSet(r.RESCODE, code);
    JcSet(r.RESTYPE, type);
    res.push_back(r);
    Entry("W", "S", code, "", JcT(0), 0, 1);
    Entry("W", "E", code, "", JcT(24), 0, 1);
  }
  void Entry(const char* type, const char* status, const char* rc, const char* job, QVGanttTime t, double q,
             double total = 0) {
    _resourceplan e = {};
    JcSet(e.TYPE, type);
    JcSet(e.STATUS, status);
    JcSet(e.RESCODE, rc);
    JcSet(e.JOBCODE, job);
    e.RESDATETIME = t;
    e.RESQTY = q;
    e.TOTALQTY = total;
    plan.push_back(e);
  }
  // A job of lot `lot` on resource rc from h0 to h1 (segment kind "M", or "S" for a
  // sub-resource occupation).
  _job& Job(const char* code, const char* lot, const char* rc, int h0, int h1, int nJobNumber = 0) {
    _job j = {};
    JcSet(j.JOBCODE, code);
    JcSet(j.LOTCODE, lot);
    j.LOTNUMBER = 1;
    j.JOBNUMBER = nJobNumber;
    j.QTY = 10;
    j.FIXEDFLAG[0] = 'U';
    j.ASSIGNFLAG[0] = '1';
    j.JOBSTART = JcT(h0);
    j.JOBEND = JcT(h1);
    jobs.push_back(j);
    bool bKnown = false;
    for (const _order& o : orders) bKnown |= strcmp(o.LOTCODE, lot) == 0;
    if (!bKnown) {
      _order o = {};
      JcSet(o.LOTCODE, lot);
      orders.push_back(o);
      _lot l = {};
      JcSet(l.LOTCODE, lot);
      l.LOTNUMBER = 1;
      lots.push_back(l);
    }
    Assign(code, rc, h0, h1, "M");
    return jobs.back();
  }
  void Assign(const char* job, const char* rc, int h0, int h1, const char* type) {
    _assignresource a = {};
    JcSet(a.JOBCODE, job);
    JcSet(a.RESCODE, rc);
    asr.push_back(a);
    Entry(type, "S", rc, job, JcT(h0), -1);
    Entry(type, "E", rc, job, JcT(h1), 1);
  }
  void Index() {
    // The table's own order: by resource, then by time.
    std::stable_sort(plan.begin(), plan.end(), [](const _resourceplan& a, const _resourceplan& b) {
      const int n = strcmp(a.RESCODE, b.RESCODE);
      return n != 0 ? n < 0 : a.RESDATETIME < b.RESDATETIME;
    });
    for (CMapStringToPtr* m : {&mJobs, &mJobRes, &mRes, &mOrders, &mLots, &mResults}) m->RemoveAll();
    for (_job& j : jobs) mJobs.SetAt(j.JOBCODE, &j);
    for (_assignresource& a : asr) mJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
    for (_resource& r : res) mRes.SetAt(r.RESCODE, &r);
    for (_order& o : orders) mOrders.SetAt(o.LOTCODE, &o);
    for (_lot& l : lots) {
      CString k;
      k.Format("%s$%d", l.LOTCODE, l.LOTNUMBER);
      mLots.SetAt(k, &l);
    }
    for (_result& r : results) mResults.SetAt(r.JOBCODE, &r);
  }
  // Every table as bytes (what "unchanged" means for a refused edit).
  std::string Bytes() const {
    std::string s;
    for (const _job& j : jobs) s.append(reinterpret_cast<const char*>(&j), sizeof j);
    for (const _assignresource& a : asr) s.append(reinterpret_cast<const char*>(&a), sizeof a);
    for (const _result& r : results) s.append(reinterpret_cast<const char*>(&r), sizeof r);
    for (const _lot& l : lots) s.append(reinterpret_cast<const char*>(&l), sizeof l);
    s.append(reinterpret_cast<const char*>(plan.data()), plan.size() * sizeof(_resourceplan));
    return s;
  }
};

// One engine call as the view made it.
struct JcCall {
  std::string what;  // "left", "right", "divide", "undivide", "reschedule"
  std::vector<std::string> jobs;
  std::vector<double> qtys;
};

class CJcView : public CQResGanttV {
  DECLARE_DYNCREATE(CJcView)
public:
  JcPlan* m_pPlan = NULL;
  std::vector<JcCall> m_calls;
  std::set<std::string> m_refuse;  // jobs the engine refuses
  // What an accepted call does to the plan (the engine's edit); the resource it reports.
  std::function<void(const JcCall&)> m_effect;
  std::string m_strReport = "R1";
  std::vector<double> m_splitAnswer;  // the split dialog's parts; empty: cancel
  std::vector<std::string> m_boxes, m_log;
  BOOL m_bProcessParams = TRUE;
  int m_nMarks = 0, m_nRebuilds = 0, m_nBuilds = 0;

  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CJcDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  BOOL GetSource(QVResGanttSource& src) {
    if (m_pPlan == NULL) return FALSE;
    JcPlan& p = *m_pPlan;
    src.plan.pRows = p.plan.data();
    src.plan.nCount = static_cast<int>(p.plan.size());
    src.pJobs = &p.mJobs;
    src.pJobRes = &p.mJobRes;
    src.pResources = &p.mRes;
    src.pOrders = &p.mOrders;
    src.pLots = &p.mLots;
    src.pResults = &p.mResults;
    src.pProcesses = src.pItems = src.pSpecs = src.pCustomers = &p.mEmpty;
    src.nJobCount = static_cast<int>(p.jobs.size());
    return TRUE;
  }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  BOOL IsPlanWritable() { return TRUE; }
  int ShowBox(LPCSTR pszText, LPCSTR, UINT) {
    m_boxes.push_back(pszText);
    return IDOK;
  }
  void WritePlanLog(LPCSTR pszText) { m_log.push_back(pszText); }
  BOOL HasProcessParamNames() { return m_bProcessParams; }
  BOOL AskSplitParts(const CQResourceLst*, const CQResGanttObj*, std::vector<double>& parts) {
    parts = m_splitAnswer;
    return !m_splitAnswer.empty();
  }
  void RebuildEditKeyMaps() {
    ++m_nRebuilds;
    m_pPlan->Index();
  }
  void MarkEditTablesModified() { ++m_nMarks; }

  int Answer(JcCall call, char* pChanged) {
    m_calls.push_back(call);
    for (const std::string& j : call.jobs)
      if (m_refuse.count(j) != 0) return -1;
    if (m_effect) m_effect(call);
    // The engine appends the resources it changed to the buffer.
    int n = 0;
    while (pChanged[n * QVRESGANTT_CODE_LEN] != '\0') ++n;
    memset(pChanged + n * QVRESGANTT_CODE_LEN, 0, QVRESGANTT_CODE_LEN);
    memcpy(pChanged + n * QVRESGANTT_CODE_LEN, m_strReport.c_str(), m_strReport.size());
    return 0;
  }
  int EngineMoveSide(LPCSTR pszJob, BOOL bRight, char* pChanged) {
    return Answer({bRight ? "right" : "left", {pszJob}, {}}, pChanged);
  }
  int EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) {
    return Answer({"divide", {pszJob}, std::vector<double>(pQtys, pQtys + nCount)}, pChanged);
  }
  int EngineUnDivide(LPCSTR pszJob, char* pChanged) { return Answer({"undivide", {pszJob}, {}}, pChanged); }
  int EngineReSchedule(const char* pCodes, int nCount, char* pChanged) {
    JcCall call{"reschedule", {}, {}};
    for (int i = 0; i < nCount; ++i) call.jobs.push_back(std::string(pCodes + i * 47, strnlen(pCodes + i * 47, 47)));
    return Answer(call, pChanged);
  }

  std::string Calls() const {
    std::string s;
    for (const JcCall& c : m_calls) {
      s += (s.empty() ? "" : " ") + c.what + ":";
      for (size_t i = 0; i < c.jobs.size(); ++i) s += (i ? "," : "") + c.jobs[i];
    }
    return s;
  }
  CQResourceLst* BarOf(const char* pszJob, const char* pszRes) {
    for (INT_PTR i = 0; i < Model().Rows().GetSize(); ++i)
      if (strcmp(Model().Rows()[i]->GetCode(), pszRes) == 0) return Model().Rows()[i]->FindBar(pszJob);
    return NULL;
  }
  void Select(std::initializer_list<std::pair<const char*, const char*>> bars) {
    Model().ClearSelection();
    for (const auto& b : bars) {
      CQResourceLst* pBar = BarOf(b.first, b.second);
      ASSERT_TRUE(pBar != NULL) << b.first;
      Model().ToggleBar(pBar, pBar->GetSegment(0));
    }
    Model().RecountSelection();
  }
  std::set<std::string> Selected() const {
    std::set<std::string> s;
    for (INT_PTR i = 0; i < Model().SelBars().GetSize(); ++i) s.insert(Model().SelBars()[i]->m_pJob->JOBCODE);
    return s;
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CJcView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CJcView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
    BOOL IsPlanWritable() override { return m_v.IsPlanWritable(); }
    int ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType) override {
      return m_v.ShowBox(pszText, pszCaption, nType);
    }
    void WritePlanLog(LPCSTR pszText) override { m_v.WritePlanLog(pszText); }
    BOOL HasProcessParamNames() override { return m_v.HasProcessParamNames(); }
    BOOL AskSplitParts(const CQResourceLst* pBar, const CQResGanttObj* pRow, std::vector<double>& parts) override {
      return m_v.AskSplitParts(pBar, pRow, parts);
    }
    void RebuildEditKeyMaps() override { m_v.RebuildEditKeyMaps(); }
    void MarkEditTablesModified() override { m_v.MarkEditTablesModified(); }
    int EngineMoveSide(LPCSTR pszJob, BOOL bRight, char* pChanged) override {
      return m_v.EngineMoveSide(pszJob, bRight, pChanged);
    }
    int EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) override {
      return m_v.EngineDivide(pszJob, pQtys, nCount, pChanged);
    }
    int EngineUnDivide(LPCSTR pszJob, char* pChanged) override { return m_v.EngineUnDivide(pszJob, pChanged); }
    int EngineReSchedule(const char* pCodes, int nCount, char* pChanged) override {
      return m_v.EngineReSchedule(pCodes, nCount, pChanged);
    }
  };
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CJcView, CQResGanttV)

class CJcOtherView : public CView {
  DECLARE_DYNCREATE(CJcOtherView)
public:
  std::vector<int> m_kinds;  // 0 for an update without a hint
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    // Only the plain update and the hint 777 (the grid tells its views of cell changes too).
    if (lHint == QV_HINT_NUMBER) {
      m_kinds.push_back(QVHintOf(lHint, pHint)->kind);
    } else if (lHint == 0 && pHint == NULL) {
      m_kinds.push_back(0);
    }
  }
};
IMPLEMENT_DYNCREATE(CJcOtherView, CView)

class ResGanttJobCmdsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "resgantt jobs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 500)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CJcView);
    v = static_cast<CJcView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    context.m_pNewViewClass = RUNTIME_CLASS(CJcOtherView);
    m_pOther = static_cast<CJcOtherView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_TRUE(m_pOther != NULL);
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->m_pPlan = &p;
    v->OnInitialUpdate();
    v->GanttScale().period.dspStart.nSel = 0;
    v->GanttScale().period.dspStart.tmAbs = JcT(0);
    v->GanttScale().period.end.nSel = 0;
    v->GanttScale().period.end.tmAbs = JcT(23);
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  void Build() {
    p.Index();
    v->DataGetAndGridMake(FALSE);
    ASSERT_LT(0, v->Model().Rows().GetSize());
  }
  // Three jobs on R1 starting at 10, 8 and 12 o'clock.
  void ThreeJobs() {
    p.Res("R1");
    p.Job("J1", "LA", "R1", 10, 11);
    p.Job("J2", "LB", "R1", 8, 9);
    p.Job("J3", "LC", "R1", 12, 13);
    Build();
    v->Select({{"J1", "R1"}, {"J2", "R1"}, {"J3", "R1"}});
  }
  JcPlan p;
  CJcDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CJcView* v = NULL;
  CJcOtherView* m_pOther = NULL;
};

}  // namespace

TEST_F(ResGanttJobCmdsTest, AlignmentRunsInStartOrderAndGoesOnAfterARefusal) {
  ThreeJobs();
  v->SendMessage(WM_COMMAND, 32853);
  EXPECT_EQ("left:J2 left:J1 left:J3", v->Calls()) << "ascending start";
  v->m_calls.clear();
  v->SendMessage(WM_COMMAND, 32824);
  EXPECT_EQ("right:J3 right:J1 right:J2", v->Calls()) << "descending start";
  EXPECT_EQ(2, v->m_nMarks);
  // The second job refused: the third is still aligned, the tables marked once.
  v->m_calls.clear();
  v->m_refuse = {"J1"};
  // The engine's edit: the accepted job's time lines move one hour earlier.
  v->m_effect = [&](const JcCall& c) {
    for (_resourceplan& e : p.plan)
      if (c.jobs[0] == e.JOBCODE) e.RESDATETIME -= 3600;
  };
  const int nMarks = v->m_nMarks;
  const size_t nUpdates = m_pOther->m_kinds.size();
  v->SendMessage(WM_COMMAND, 32825);
  EXPECT_EQ("left:J2 left:J1 left:J3", v->Calls());
  EXPECT_EQ(nMarks + 1, v->m_nMarks);
  ASSERT_EQ(nUpdates + 1, m_pOther->m_kinds.size());
  EXPECT_EQ(0, m_pOther->m_kinds.back()) << "the other views hear of it without a hint";
  // The reported row was rebuilt with the moved bars, and the whole selection is back.
  EXPECT_EQ(JcT(7), v->BarOf("J2", "R1")->m_tmStart);
  EXPECT_EQ(JcT(10), v->BarOf("J1", "R1")->m_tmStart);
  EXPECT_EQ((std::set<std::string>{"J1", "J2", "J3"}), v->Selected());
  EXPECT_EQ(0, v->Model().GetChangedResourceCount());
  EXPECT_EQ(0, v->DragMode());
}

TEST_F(ResGanttJobCmdsTest, RefusedEditsLeaveEveryTableAndMarkNothing) {
  ThreeJobs();
  v->m_refuse = {"J1", "J2", "J3"};
  const std::string before = p.Bytes();
  // Fill the buffer as an earlier, unfinished edit would: a refusal empties it.
  v->Model().AddChangedResource("R9");
  struct {
    UINT id;
    const char* calls;
  } cases[] = {{32853, "left:J2 left:J1 left:J3"}, {32854, "right:J3 right:J1 right:J2"}, {33189, "reschedule:J2,J1,J3"}};
  for (const auto& c : cases) {
    v->m_calls.clear();
    v->SendMessage(WM_COMMAND, c.id);
    EXPECT_EQ(c.calls, v->Calls()) << c.id;
    EXPECT_EQ(before, p.Bytes()) << c.id;
    EXPECT_EQ(0, v->m_nMarks) << c.id;
    EXPECT_EQ(0, v->Model().GetChangedResourceCount()) << c.id;
  }
  EXPECT_TRUE(m_pOther->m_kinds.empty()) << "a refusal tells no view";
  EXPECT_EQ(3u, v->Selected().size()) << "the selection stays as it was";
}

TEST_F(ResGanttJobCmdsTest, UndoingADivisionFromAnySplitJob) {
  p.Res("R1");
  p.Job("L1:001:P1:1:0001", "L1", "R1", 8, 9, 1);
  p.Job("L1:001:P1:1:0002", "L1", "R1", 9, 10, 2);
  p.Job("L1:001:P1:1:0003", "L1", "R1", 10, 11, 3);
  p.Job("L2:001:P1:1:0003", "L2", "R1", 12, 13, 3);  // its first split job is gone
  Build();
  struct {
    const char* job;
    UINT id;
    const char* calls;
  } cases[] = {
      {"L1:001:P1:1:0003", 32860, "undivide:L1:001:P1:1:0001"},
      {"L1:001:P1:1:0001", 32860, "undivide:L1:001:P1:1:0001"},
      {"L1:001:P1:1:0002", 32852, "undivide:L1:001:P1:1:0002"},
      {"L2:001:P1:1:0003", 32860, ""},
  };
  for (const auto& c : cases) {
    v->m_calls.clear();
    v->Select({{c.job, "R1"}});
    v->SendMessage(WM_COMMAND, c.id);
    EXPECT_EQ(c.calls, v->Calls()) << c.job;
  }
  ASSERT_EQ(1u, v->m_log.size());
  EXPECT_EQ("JobNo.0001 not found.", v->m_log[0]);
  EXPECT_EQ(3, v->m_nMarks);
  EXPECT_EQ(HINT_RELOAD, m_pOther->m_kinds.back()) << "the views reload after a division change";
}

TEST_F(ResGanttJobCmdsTest, DivisionNeedsTwoPartsAndMovesTheResultToTheFirstSplitJob) {
  p.Res("R1");
  p.Job("L1:001:P1:1:0000", "L1", "R1", 8, 12);
  p.results.push_back(_result{});
  JcSet(p.results.back().JOBCODE, "L1:001:P1:1:0000");
  Build();
  v->Select({{"L1:001:P1:1:0000", "R1"}});
  const std::string before = p.Bytes();
  for (const std::vector<double>& parts : {std::vector<double>{}, std::vector<double>{10}}) {
    v->m_splitAnswer = parts;
    v->SendMessage(WM_COMMAND, 32851);
    EXPECT_EQ("", v->Calls()) << parts.size() << " parts: a cancel";
    EXPECT_EQ(before, p.Bytes());
  }
  v->m_splitAnswer = {4, 6};
  v->SendMessage(WM_COMMAND, 32851);
  ASSERT_EQ(1u, v->m_calls.size());
  EXPECT_EQ((std::vector<double>{4, 6}), v->m_calls[0].qtys);
  EXPECT_STREQ("L1:001:P1:1:0001", p.results.back().JOBCODE) << "the result follows the first split job";
  EXPECT_EQ(1, v->m_nMarks);
  // A refused division leaves the result where it was.
  p.results.back().JOBCODE[15] = '0';
  p.jobs.front().JOBNUMBER = 0;
  v->m_refuse = {"L1:001:P1:1:0000"};
  v->Select({{"L1:001:P1:1:0000", "R1"}});
  v->SendMessage(WM_COMMAND, 32851);
  EXPECT_STREQ("L1:001:P1:1:0000", p.results.back().JOBCODE);
  EXPECT_EQ(1, v->m_nMarks);
}

TEST_F(ResGanttJobCmdsTest, RescheduleSendsEachJobOnce) {
  p.Res("R1");
  p.Res("S1", "S");
  p.Job("J1", "L1", "R1", 8, 9);
  p.Assign("J1", "S1", 8, 9, "S");
  p.Job("J2", "L2", "R1", 10, 11);
  Build();
  v->Select({{"J1", "R1"}, {"J1", "S1"}, {"J2", "R1"}});
  ASSERT_EQ(3, v->Model().SelCount());
  // Without process parameters the planner is told and nothing is called.
  v->m_bProcessParams = FALSE;
  v->SendMessage(WM_COMMAND, 33189);
  EXPECT_EQ("", v->Calls());
  ASSERT_EQ(1u, v->m_boxes.size());
  EXPECT_EQ("工程パラメータがありません。", v->m_boxes[0]);
  v->m_bProcessParams = TRUE;
  v->SendMessage(WM_COMMAND, 33189);
  EXPECT_EQ("reschedule:J1,J2", v->Calls());
  EXPECT_EQ(1, v->m_nMarks);
  // Nothing selected: nothing happens.
  v->Model().ClearSelection();
  v->m_calls.clear();
  v->SendMessage(WM_COMMAND, 33189);
  EXPECT_EQ("", v->Calls());
}

TEST_F(ResGanttJobCmdsTest, TodayBringsTheCurrentDayIntoView) {
  p.Res("R1");
  v->GanttScale().bHideNonWork = 0;
  v->GanttScale().period.end.tmAbs = JcT(0) + 10 * 86400 - 3600;  // ten days of hour columns
  Build();
  ASSERT_EQ(240, v->TimeColumnCount());
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL);
  ASSERT_LT(v->GetLastVisibleCol() - v->GetLeftCol(), 24u) << "less than a day fits";
  // A day wider than the window: the column of the current time becomes the left one.
  v->ScrollToToday(JcT(58));
  EXPECT_EQ(QVGANTT_FIRST_TIME_COL + 58u, v->GetLeftCol());
  // Columns without working time hidden: the day's first column.
  v->GanttScale().bHideNonWork = 1;
  v->ScrollToToday(JcT(58));
  EXPECT_EQ(QVGANTT_FIRST_TIME_COL + 48u, v->GetLeftCol());
  // A time before the chart counts as its first column.
  v->ScrollToToday(JcT(-100));
  EXPECT_EQ(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL), v->GetLeftCol());
}

TEST_F(ResGanttJobCmdsTest, SelectDialogListsTheRowsAndActsOnTheView) {
  p.Res("R1");
  p.Res("S1", "S");
  p.Job("J1", "L1", "R1", 8, 9);
  p.Assign("J1", "S1", 8, 9, "S");
  p.Job("J2", "L2", "R1", 10, 11);
  Build();
  EXPECT_EQ(CString("R1\nS1\n"), v->JobSelectCodes());
  int nLines = -1;
  RunModalScript(
      "計画選択/確定", [&]() -> INT_PTR { v->SendMessage(WM_COMMAND, 33053); return IDOK; },
      [&](HWND hDlg) {
        nLines = static_cast<int>(::SendDlgItemMessageA(hDlg, 1187, LB_GETCOUNT, 0, 0));
        ClickDialogButton(hDlg, 1196);  // every resource
        ClickDialogButton(hDlg, 1195);  // select
        ClickDialogButton(hDlg, 1204);  // confirm the quantity
        ClickDialogButton(hDlg, IDOK);
      });
  EXPECT_EQ(2, nLines);
  EXPECT_EQ(3, v->Model().SelCount()) << "every bar of both rows";
  EXPECT_EQ('9', p.jobs[0].FIXEDFLAG[0]);
  EXPECT_EQ('9', p.jobs[1].FIXEDFLAG[0]);
}
