// Editing jobs by mouse on the resource Gantt, in a real window with real input (the press,
// the hold, the glide and the release go through the system's input queue): which engine
// edit a drop becomes and with which arguments, the repeat of a move answered -2 or -3 as an
// insert, the click threshold, the limits of confirmed jobs, of narrow bars and of several
// bars, the plan edit dialog, and what the view does after the engine answered (partial
// rebuild, confirm letters, reselection, nothing marked on failure).
#include "CQResGanttV.h"

#include <gtest/gtest.h>
#include <string.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CQPlanEditDlg.h"
#include "CVELKApp.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "QVJobConfirm.h"
#include "QVJobDragRules.h"
#include "QVPlanBoardRes.h"
#include "WinModalScript.h"
#include "WinMouseInput.h"
#include "WinPump.h"
#include "QVShell.h"

namespace {

QVGanttTime DragT(int h, int m = 0, int s = 0) { return QVGanttMakeLocal(2024, 5, 15, h, m, s); }

template <size_t N>
void DragSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  const size_t n = strlen(psz);
  memcpy(field, psz, n < N - 1 ? n : N - 1);
}

class CDragDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// One job of the model the chart is built from: its resource, times, letter and entry type
// (M on a main resource, R with RESERVE1 "F" for a fixed sub-resource occupation).
struct DragJob {
  std::string code, res;
  QVGanttTime start, end;
  char letter;
  bool bSub;
};

// A chart of three main resources R01..R03 and two sub-resources S01, S02, working 08:00 -
// 20:00, whose engine is a script: every call is recorded, answered from a queue (0 when
// empty) and, when it succeeds, carried out on the model (new times and resource), which
// reports the job's old and new resource as changed.
class CDragTestView : public CQResGanttV {
  DECLARE_DYNCREATE(CDragTestView)
public:
  std::vector<DragJob> m_model;
  std::deque<_resource> m_res;
  std::deque<_job> m_jobs;
  std::deque<_assignresource> m_asr;
  std::vector<_resourceplan> m_plan;
  CMapStringToPtr m_mapRes, m_mapJobs, m_mapJobRes, m_mapEmpty;
  std::vector<QVEngineEdit> m_calls;
  std::deque<int> m_answers;
  std::deque<DWORD> m_ticks;  // press and release tick counts handed out in turn
  std::vector<std::string> m_resOrder{"R01", "R02", "R03", "S01", "S02"};

  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CDragDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  BOOL m_bWritable = TRUE;
  BOOL IsPlanWritable() { return m_bWritable; }
  int m_nResultRows = 0;      // result rows
  bool m_bResultAdds = true;  // a result update adds a row
  int GetResultRowCount() { return m_nResultRows; }
  std::vector<std::string> m_log;
  void WritePlanLog(LPCSTR pszText) { m_log.push_back(pszText); }
  DWORD DragTickCount() {
    if (m_ticks.empty()) return ::GetTickCount();
    DWORD n = m_ticks.front();
    m_ticks.pop_front();
    return n;
  }
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override {
    plan.clear();
    for (const _resourceplan& e : m_plan) plan.push_back(QVGanttPlanRow{e.TYPE[0], e.STATUS[0], e.RESDATETIME});
  }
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
  // Every main resource may take a main-resource job; every sub-resource a sub-resource one.
  BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj*, QVResCandidates& out) {
    memset(&out, 0, sizeof out);
    int n = 0;
    for (const std::string& r : m_resOrder)
      if ((r[0] == 'S') == (pBar->m_nSelect >= 2)) {
        DragSet(out.codes[n], r.c_str());
        out.caps[n++] = 1;
      }
    return TRUE;
  }
  int CallEngineEdit(const QVEngineEdit& e, char* pChanged) {
    m_calls.push_back(e);
    int n = 0;
    if (!m_answers.empty()) {
      n = m_answers.front();
      m_answers.pop_front();
    }
    if (n != 0) return n;
    std::vector<std::string> changed;
    auto apply = [&](const std::string& job, const std::string& res, long long shift) {
      for (DragJob& j : m_model)
        if (j.code == job) {
          changed.push_back(j.res);
          if (!res.empty()) j.res = res;
          j.start += shift;
          j.end += shift;
          changed.push_back(j.res);
        }
    };
    auto find = [&](const CString& job) -> DragJob* {
      for (DragJob& j : m_model)
        if (j.code == (LPCSTR)job) return &j;
      return NULL;
    };
    switch (e.nCall) {
      case QV_CALL_MOVE_JOB:
      case QV_CALL_INSERT_JOB:
        if (DragJob* j = find(e.strJob)) apply(j->code, (LPCSTR)e.strResource, e.tm - j->start);
        break;
      case QV_CALL_MOVE_MULTI:
        for (int i = 0; i < e.nCount; ++i) apply(std::string(&e.jobs[i * 47]), (LPCSTR)e.strResource, e.nShift);
        break;
      case QV_CALL_MOVE_SUB: apply((LPCSTR)e.strJob, (LPCSTR)e.strResource, 0); break;
      case QV_CALL_UPDATE_JOB:
        if (DragJob* j = find(e.strJob)) {
          changed.push_back(j->res);
          if (!e.strResource.IsEmpty()) j->res = (LPCSTR)e.strResource;
          j->start = e.tm;
          j->end = e.tmEnd;
          changed.push_back(j->res);
        }
        break;
      case QV_CALL_UPDATE_RESULT:
        changed.push_back("R01");
        if (m_bResultAdds) ++m_nResultRows;
        break;
      case QV_CALL_TIME_SPAN:
        if (DragJob* j = find(e.strJob)) {
          changed.push_back(j->res);
          j->end = e.tm;
        }
        break;
      default: break;
    }
    MakePlan();
    for (size_t i = 0; i < changed.size() && pChanged != NULL; ++i)
      memcpy(pChanged + i * QVRESGANTT_CODE_LEN, changed[i].c_str(), changed[i].size() + 1);
    return 0;
  }

  _job* Job(const char* code) {
    void* p = NULL;
    return m_mapJobs.Lookup(code, p) ? static_cast<_job*>(p) : NULL;
  }
  void Add(const char* code, const char* res, QVGanttTime s, QVGanttTime e, char letter = 'U') {
    m_model.push_back(DragJob{code, res, s, e, letter, res[0] == 'S'});
    _job j = {};
    DragSet(j.JOBCODE, code);
    DragSet(j.LOTCODE, "L1");
    j.LOTNUMBER = 1;
    j.QTY = 10;
    j.FIXEDFLAG[0] = letter;
    m_jobs.push_back(j);
    m_mapJobs.SetAt(code, &m_jobs.back());
  }
  void Entry(const char* type, const char* status, const std::string& rc, const std::string& job, QVGanttTime t,
             double q, const char* reserve = "") {
    _resourceplan e = {};
    DragSet(e.TYPE, type);
    DragSet(e.STATUS, status);
    DragSet(e.RESCODE, rc.c_str());
    DragSet(e.JOBCODE, job.c_str());
    DragSet(e.RESERVE1, reserve);
    e.RESDATETIME = t;
    e.RESQTY = q;
    e.TOTALQTY = 1;
    m_plan.push_back(e);
  }
  // The time lines, job times and assignments from the model, resource by resource.
  void MakePlan() {
    m_plan.clear();
    m_asr.clear();
    m_mapJobRes.RemoveAll();
    for (const std::string& r : m_resOrder) {
      Entry("W", "S", r, "", DragT(8), 0);
      std::vector<const DragJob*> on;
      for (const DragJob& j : m_model)
        if (j.res == r) on.push_back(&j);
      std::sort(on.begin(), on.end(), [](const DragJob* a, const DragJob* b) { return a->start < b->start; });
      for (const DragJob* j : on) {
        Entry(j->bSub ? "R" : "M", "S", r, j->code, j->start, -1, j->bSub ? "F" : "");
        Entry(j->bSub ? "R" : "M", "E", r, j->code, j->end, 1, j->bSub ? "F" : "");
        if (_job* p = Job(j->code.c_str())) {
          p->JOBSTART = j->start;
          p->JOBEND = j->end;
        }
        _assignresource a = {};
        DragSet(a.JOBCODE, j->code.c_str());
        DragSet(a.RESCODE, r.c_str());
        DragSet(a.RESTYPE, j->bSub ? "S" : "M");
        DragSet(a.RESERVE1, "+1");
        m_asr.push_back(a);
      }
      Entry("W", "E", r, "", DragT(20), 0);
    }
    for (_assignresource& a : m_asr) m_mapJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
  }
  void Fixture() {
    for (const std::string& r : m_resOrder) {
      _resource res = {};
      DragSet(res.RESCODE, r.c_str());
      DragSet(res.RESTYPE, r[0] == 'S' ? "S" : "M");
      m_res.push_back(res);
      m_mapRes.SetAt(r.c_str(), &m_res.back());
    }
    m_scale.period.dspStart.nSel = 0;
    m_scale.period.dspStart.tmAbs = DragT(0);
    m_scale.period.end.nSel = 0;
    m_scale.period.end.tmAbs = DragT(23);
    m_scale.nRowHeight = 60;
    for (QVGanttTextColumn& c : m_scale.textCols) c.nWidth = 40;
    ViewSettings().nBarMoveMes = 0;  // most cases run without the dialog
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CDragTestView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CDragTestView& m_v;
    BOOL IsPlanWritable() override { return m_v.IsPlanWritable(); }
    int GetResultRowCount() override { return m_v.GetResultRowCount(); }
    void WritePlanLog(LPCSTR pszText) override { m_v.WritePlanLog(pszText); }
    DWORD DragTickCount() override { return m_v.DragTickCount(); }
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
    BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) override {
      return m_v.QueryCandidates(pBar, pRow, out);
    }
    int CallEngineEdit(const QVEngineEdit& e, char* pChanged) override { return m_v.CallEngineEdit(e, pChanged); }
  };
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CDragTestView, CQResGanttV)

class ResGanttDragTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  // The chart with the jobs `add` puts into the model, scrolled to 08:00 and painted.
  void Open(const std::function<void(CDragTestView&)>& add) {
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "resgantt-drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 520)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CDragTestView);
    v = static_cast<CDragTestView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->OnInitialUpdate();
    v->Fixture();
    add(*v);
    v->MakePlan();
    v->DataGetAndGridMake(FALSE);
    v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 8);
    m_pFrame->SetForegroundWindow();
    v->RedrawWindow();
    ASSERT_TRUE(PumpUntilReadyForInput(v->m_hWnd)) << "the chart is shown, active and painted";
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  CQResourceLst* Bar(const char* job, CQResGanttObj** ppRow = NULL) {
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
      CQResourceLst* p = v->Model().Rows()[i]->FindBar(job);
      if (p != NULL) {
        if (ppRow != NULL) *ppRow = v->Model().Rows()[i];
        return p;
      }
    }
    return NULL;
  }
  // Screen point of a bar, nFromRight pixels inside its right edge (0: its middle), after
  // what is left to paint was painted (the bars' places are those of the last painting).
  CPoint At(const char* job, int nFromRight = 0) {
    v->UpdateWindow();
    CQResourceLst* p = Bar(job);
    EXPECT_TRUE(p != NULL && p->m_bDrawn) << job << " is painted";
    if (p == NULL) return CPoint(0, 0);
    CPoint pt(nFromRight > 0 ? p->m_nRight - nFromRight : (p->m_nLeft + p->m_nRight) / 2, (p->m_nTop + p->m_nBottom) / 2);
    v->ClientToScreen(&pt);
    EXPECT_EQ(::WindowFromPoint(pt), v->m_hWnd) << job << ": the chart is what the screen shows there";
    return pt;
  }
  // Press at a point, hold, glide by (dx, dy), rest and release; returns once the release
  // was dispatched (the drop done, the drag mode ended).
  void Drag(CPoint from, int dx, int dy, DWORD nHold = 200) {
    QvMouseScript s;
    s.Place(from.x, from.y).Press().Hold(nHold).Glide(from.x + dx, from.y + dy).Hold(120).Release();
    ASSERT_TRUE(s.Play(15000));
    EXPECT_EQ(v->DragMode(), 0) << "the release ended the drag";
    EXPECT_TRUE(v->Model().CheckInvariants()) << "after the drop";
  }
  void Click(CPoint at, bool bCtrl = false) {
    if (bCtrl) keybd_event(VK_CONTROL, 0, 0, 0);
    QvMouseScript s;
    s.Place(at.x, at.y).Press().Hold(30).Release();
    EXPECT_TRUE(s.Play(5000));
    if (bCtrl) keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(v->Model().CheckInvariants()) << "after the click";
  }

  CDragDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CDragTestView* v = NULL;
};

void AddJ1(CDragTestView& d) {
  d.Add("J1", "R01", DragT(10), DragT(12));
  d.Add("J2", "R02", DragT(14), DragT(15));
}

// The one engine call of a sub-resource occupation's move.
void ExpectOneSubMove(const std::vector<QVEngineEdit>& calls, const char* job, const char* from, const char* kind,
                      const char* to) {
  ASSERT_EQ(calls.size(), 1u);
  const auto& c = calls[0];
  EXPECT_EQ(c.nCall, QV_CALL_MOVE_SUB);
  EXPECT_EQ(c.strJob, job);
  EXPECT_EQ(c.strFrom, from);
  EXPECT_EQ(c.strKind, kind);
  EXPECT_EQ(c.strResource, to);
}

}  // namespace

// A move of about two hours without the dialog: one VelkMoveJobEx2 with the snapped start on
// the same resource; confirming edits make the job 'F'; only the reported row is rebuilt and
// the job stays selected.
TEST_F(ResGanttDragTest, AMoveInTimeCallsTheEngineOnceAndRebuildsTheReportedRow) {
  Open(AddJ1);
  Drag(At("J1"), 120, 0);
  ASSERT_EQ(v->m_calls.size(), 1u);
  const auto& c = v->m_calls[0];
  EXPECT_EQ(c.nCall, QV_CALL_MOVE_JOB);
  EXPECT_EQ(c.strJob, "J1");
  EXPECT_EQ(c.strResource, "R01");
  EXPECT_EQ(c.tm, DragT(12)) << "two hours, snapped";
  EXPECT_DOUBLE_EQ(c.dQty, 10);
  EXPECT_EQ(v->Job("J1")->JOBSTART, DragT(12));
  EXPECT_EQ(v->Job("J1")->FIXEDFLAG[0], 'F') << "confirming edits without the dialog";
  EXPECT_EQ(v->Model().LastRebuilt(), 1) << "only R01";
  ASSERT_EQ(v->Model().SelBars().GetSize(), 1);
  EXPECT_STREQ(v->Model().SelBars()[0]->m_pJob->JOBCODE, "J1");
  EXPECT_EQ(v->DragMode(), 0);
}

// The click threshold, with the clock handed in: a release 159 ms after the press is a
// click, at 160 ms a drop.
TEST_F(ResGanttDragTest, AReleaseAt159MsIsAClickAt160MsADrop) {
  Open(AddJ1);
  const struct {
    DWORD nAfter;
    size_t nCalls;
  } cases[] = {{159, 0}, {160, 1}};
  for (const auto& k : cases) {
    v->m_calls.clear();
    v->m_ticks = {100000, 100000 + k.nAfter};
    Drag(At("J1"), 60, 0);
    EXPECT_EQ(v->m_calls.size(), k.nCalls) << k.nAfter << " ms";
    v->m_ticks.clear();
  }
}

// Confirm letters decide the drag: 'A' moves in time only (a vertical glide is ignored),
// 'C' only to another resource (the times kept), 'E' and 'F' not at all; the hover cursor
// shows it (191 in time, 192 to a resource).
TEST_F(ResGanttDragTest, ConfirmedJobsMoveOnlyTheWayTheirLetterAllows) {
  const struct {
    char letter;
    const char* res;      // expected target ("" no call)
    long long nShift;     // expected start shift
    int nHoverResource;   // resource id of the hover cursor
  } cases[] = {{'A', "R01", 3600, QV_IDC_MOVE_TIME},
               {'C', "R02", 0, QV_IDC_MOVE_RESOURCE},
               {'E', "", 0, 0},
               {'F', "", 0, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.letter);
    Open([&](CDragTestView& d) {
      d.Add("J1", "R01", DragT(10), DragT(12), k.letter);
      d.Add("J2", "R02", DragT(14), DragT(15));
    });
    // Hover first: the cursor over the bar (middle, left button up).
    CPoint pt = At("J1");
    CPoint ptClient = pt;
    v->ScreenToClient(&ptClient);
    v->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y));
    Bar("J1")->m_nSelect = 1;
    v->Model().RecountSelection();
    v->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x + 1, ptClient.y));
    EXPECT_EQ(HoverCursorResource(v->HoverCursorId()), k.nHoverResource);
    Drag(pt, 60, 60);
    if (*k.res == '\0') {
      EXPECT_TRUE(v->m_calls.empty());
    } else {
      ASSERT_EQ(v->m_calls.size(), 1u);
      EXPECT_EQ(v->m_calls[0].strResource, k.res);
      EXPECT_EQ(v->m_calls[0].tm, DragT(10) + k.nShift);
    }
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
  }
}

// The bar under the pointer names the current lot (the drawing's link, constraint and date
// lines follow it); off the bars there is none, and a rebuild forgets it until the next move.
TEST_F(ResGanttDragTest, TheHoveredBarsLotIsTheCurrentLot) {
  Open(AddJ1);
  DragSet(v->Job("J2")->LOTCODE, "L2");
  v->Job("J2")->LOTNUMBER = 2;
  v->UpdateWindow();
  const CQResourceLst* pJ1 = Bar("J1");
  ASSERT_TRUE(pJ1 != NULL && pJ1->m_bDrawn);
  const CPoint ptBeside(pJ1->m_nLeft - 12, (pJ1->m_nTop + pJ1->m_nBottom) / 2);
  const struct {
    const char* job;  // bar hovered (NULL: the row beside J1)
    const char* lot;
    int no;
  } cases[] = {{"J1", "L1", 1}, {"J2", "L2", 2}, {NULL, "", -1}, {"J1", "L1", 1}};
  for (const auto& k : cases) {
    CPoint pt = ptBeside;
    if (k.job != NULL) {
      pt = At(k.job);
      v->ScreenToClient(&pt);
    }
    v->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(v->CurrentLotCode(), k.lot) << (k.job ? k.job : "beside");
    EXPECT_EQ(v->CurrentLotNumber(), k.no) << (k.job ? k.job : "beside");
  }
  v->DataGetAndGridMake(FALSE);
  EXPECT_EQ(v->CurrentLotNumber(), -1) << "the rebuilt chart has no current lot until the mouse moves";
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// A move to another resource keeps the times; a drop answered -3 or -2 (no free capacity,
// insert right or left) is repeated once as an insert on side 1 or 2.
TEST_F(ResGanttDragTest, AMoveToAnotherResourceAndTheInsertRepeat) {
  const struct {
    int nAnswer;
    int nSide;  // 0: no repeat
  } cases[] = {{0, 0}, {-3, 1}, {-2, 2}, {-1, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nAnswer);
    Open(AddJ1);
    v->m_answers = {k.nAnswer};
    Drag(At("J1"), 0, 60);
    ASSERT_EQ(v->m_calls.size(), k.nSide != 0 ? 2u : 1u);
    EXPECT_EQ(v->m_calls[0].nCall, QV_CALL_MOVE_JOB);
    EXPECT_EQ(v->m_calls[0].strResource, "R02");
    EXPECT_EQ(v->m_calls[0].tm, DragT(10)) << "the times are kept";
    if (k.nSide != 0) {
      EXPECT_EQ(v->m_calls[1].nCall, QV_CALL_INSERT_JOB);
      EXPECT_EQ(v->m_calls[1].nSide, k.nSide);
      EXPECT_EQ(v->m_calls[1].strResource, "R02");
      EXPECT_EQ(v->m_calls[1].tm, DragT(10));
    }
    if (k.nAnswer == -1) {
      EXPECT_EQ(v->Job("J1")->FIXEDFLAG[0], 'U') << "a failed edit changes no letter";
      EXPECT_EQ(v->Model().LastEditResult(), -1);
    } else {
      EXPECT_EQ(v->m_model[0].res, "R02");
      ASSERT_EQ(v->Model().SelBars().GetSize(), 1);
      EXPECT_STREQ(v->Model().SelRows()[0]->GetCode(), "R02") << "the moved job is selected on its new row";
    }
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
  }
}

// The right edge: a bar wider than 10 pixels pressed in its last 5 pixels changes its end
// (VelkUpdateJobTimeSpanEx with the snapped end) when it is the only selected bar; a bar of
// 10 pixels, or a press further in, moves it; with two bars selected it moves them.
TEST_F(ResGanttDragTest, TheRightEdgeChangesTheEndOfAWideEnoughLoneBar) {
  const struct {
    const char* job;
    int nFromRight;
    bool bTwoSelected;
    int nCall;
  } cases[] = {
      {"JW", 2, false, QV_CALL_TIME_SPAN},  // 11 px, last pixels
      {"JW", 7, false, QV_CALL_MOVE_JOB},   // 11 px, not in the last 5
      {"JN", 2, false, QV_CALL_MOVE_JOB},   // 10 px: never resized
      {"JW", 2, true, QV_CALL_MOVE_MULTI},  // not alone
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.job) + " " + std::to_string(k.nFromRight) + (k.bTwoSelected ? " two" : ""));
    Open([](CDragTestView& d) {
      d.Add("JN", "R01", DragT(10), DragT(10, 10));  // 10 minutes: 10 px
      d.Add("JW", "R01", DragT(12), DragT(12, 11));  // 11 minutes: 11 px
    });
    ASSERT_EQ(Bar("JN")->m_nRight - Bar("JN")->m_nLeft, 10);
    ASSERT_EQ(Bar("JW")->m_nRight - Bar("JW")->m_nLeft, 11);
    if (k.bTwoSelected) {
      Bar("JN")->m_nSelect = 1;
      Bar(k.job)->m_nSelect = 1;
      v->Model().RecountSelection();
    }
    Drag(At(k.job, k.nFromRight), 60, 0);
    ASSERT_EQ(v->m_calls.size(), 1u);
    EXPECT_EQ(v->m_calls[0].nCall, k.nCall);
    if (k.nCall == QV_CALL_TIME_SPAN) {
      EXPECT_EQ(v->m_calls[0].tm, DragT(13, 10)) << "the end an hour later, snapped to ten minutes";
      EXPECT_EQ(v->Job("JW")->JOBEND, DragT(13, 10));
    }
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
  }
}

// Bars on two resources move only in time, and the engine receives no target resource.
TEST_F(ResGanttDragTest, BarsOnTwoResourcesMoveOnlyInTime) {
  Open([](CDragTestView& d) {
    d.Add("J1", "R01", DragT(10), DragT(11));
    d.Add("J2", "R02", DragT(12), DragT(13));
  });
  Bar("J1")->m_nSelect = 1;
  Bar("J2")->m_nSelect = 1;
  v->Model().RecountSelection();
  Drag(At("J2"), 60, 60);
  ASSERT_EQ(v->m_calls.size(), 1u);
  const auto& c = v->m_calls[0];
  EXPECT_EQ(c.nCall, QV_CALL_MOVE_MULTI);
  EXPECT_EQ(c.strResource, "") << "no target resource";
  EXPECT_EQ(c.nCount, 2);
  EXPECT_EQ(c.nShift, 3600);
  EXPECT_STREQ(&c.jobs[0], "J1") << "in start order";
  EXPECT_STREQ(&c.jobs[47], "J2");
  EXPECT_EQ(v->Model().SelBars().GetSize(), 2) << "both stay selected";
}

// A fixed sub-resource occupation moves to another sub-resource (VelkMoveSubJob, kind "F");
// both sub-resource rows are rebuilt.
TEST_F(ResGanttDragTest, ASubResourceOccupationMovesToAnotherSubResource) {
  Open([](CDragTestView& d) { d.Add("JS", "S01", DragT(10), DragT(12)); });
  Drag(At("JS"), 0, 60);
  ExpectOneSubMove(v->m_calls, "JS", "S01", "F", "S02");
  EXPECT_EQ(v->m_model[0].res, "S02");
  EXPECT_EQ(v->Model().LastRebuilt(), 2);
}

// The plan edit dialog of a move: "計画データ移動" with the new start; OK with the time box
// ticked confirms the time only ('U' becomes 'C'). Cancel changes nothing.
TEST_F(ResGanttDragTest, TheMoveDialogConfirmsWhatItsBoxesSay) {
  Open(AddJ1);
  v->ViewSettings().nBarMoveMes = 1;
  std::string start;
  RunModalScript(
      "計画データ移動", [&] { Drag(At("J1"), 120, 0); return (INT_PTR)0; },
      [&](HWND h) {
        start = DialogItemText(h, IDC_QPB_PE_START);
        EXPECT_EQ(IsDlgButtonChecked(h, IDC_QPB_PE_TIMEFIX), BST_UNCHECKED) << "'U' opens with the boxes clear";
        ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
        ClickDialogButton(h, IDOK);
      });
  EXPECT_EQ(start, "2024/05/15 12:00:00");
  ASSERT_EQ(v->m_calls.size(), 1u);
  EXPECT_EQ(v->m_calls[0].tm, DragT(12));
  EXPECT_EQ(v->Job("J1")->FIXEDFLAG[0], 'C');
  RunModalScript(
      "計画データ移動", [&] { Drag(At("J1"), 60, 0); return (INT_PTR)0; },
      [&](HWND h) { ClickDialogButton(h, IDCANCEL); });
  EXPECT_EQ(v->m_calls.size(), 1u) << "a cancelled dialog calls no engine";
  EXPECT_EQ(v->Model().LastEditResult(), 2);
}

// The busy flag refuses a preparation (result 2, no engine call); a shift of more than three
// years is refused with the day log line and changes nothing.
TEST_F(ResGanttDragTest, BusyAndFarShiftsAreRefused) {
  Open(AddJ1);
  {
    QVBusyScope other;  // another task holds the flag
    Drag(At("J1"), 120, 0);
    EXPECT_TRUE(v->m_calls.empty());
    EXPECT_EQ(v->Model().LastEditResult(), 2);
    EXPECT_TRUE(QVBusyScope::IsBusy()) << "the flag of another task is left as it was";
  }
  _job out = {};
  const _job before = *v->Job("J1");
  CQResourceLst* pBar = Bar("J1");
  v->SyncEditSettings();
  EXPECT_EQ(v->Model().PrepareJobEdit(pBar, DragT(10), DragT(12), &out, 1, NULL, NULL, 94608001LL, 0, 1, NULL, NULL, 1, 0, 0), 2);
  EXPECT_EQ(memcmp(&before, v->Job("J1"), sizeof before), 0);
  ASSERT_EQ(v->m_log.size(), 1u);
  EXPECT_EQ(v->m_log[0], "The datetime is incorrect.");
  EXPECT_EQ(v->Model().PrepareJobEdit(pBar, DragT(10), DragT(12), &out, 1, NULL, NULL, 94608000LL, 0, 1, NULL, NULL, 0, 0, 0), 1)
      << "three years exactly pass";
  EXPECT_FALSE(QVBusyScope::IsBusy()) << "released on the way out";
}

// A rubber band over more than 512 bars clears the selection; 512 stay selected.
TEST_F(ResGanttDragTest, ARubberBandOverMoreThan512BarsClearsTheSelection) {
  const struct {
    int nFromMinute;  // the band's left edge
    int nSelected;
  } cases[] = {{0, 0}, {1, 512}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nFromMinute);
    Open([](CDragTestView& d) {
      for (int i = 0; i < 513; ++i) {
        char code[16];
        snprintf(code, sizeof code, "B%03d", i);
        d.Add(code, "R01", DragT(8, i), DragT(8, i + 1));
      }
    });
    CQResourceLst* pFirst = Bar("B000");
    ASSERT_TRUE(pFirst != NULL && pFirst->m_bDrawn);
    ASSERT_TRUE(Bar("B512")->m_bDrawn);
    // From the empty row below, right of the bars, up and left over them.
    CPoint from(Bar("B512")->m_nRight + 20, pFirst->m_nBottom + 40);
    CPoint to(pFirst->m_nLeft + k.nFromMinute, pFirst->m_nTop + 2);
    v->ClientToScreen(&from);
    v->ClientToScreen(&to);
    Drag(from, to.x - from.x, to.y - from.y, 50);
    EXPECT_EQ(v->Model().SelCount(), k.nSelected);
    EXPECT_TRUE(v->m_calls.empty());
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
  }
}

// Without the dialog the edit's confirm byte follows GT_RSCBARCNFRMENB: confirming edits make
// the job 'F', others unconfirm it.
TEST_F(ResGanttDragTest, WithoutTheDialogTheConfirmSettingDecidesTheLetter) {
  const struct {
    int nConfirm;
    char want;
  } cases[] = {{1, 'F'}, {0, 'U'}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nConfirm);
    Open([](CDragTestView& d) { d.Add("J1", "R01", DragT(10), DragT(12), '9'); });
    v->ViewSettings().nBarCnfrm = k.nConfirm;
    Drag(At("J1"), 60, 0);
    ASSERT_EQ(v->m_calls.size(), 1u);
    EXPECT_EQ(v->Job("J1")->FIXEDFLAG[0], k.want);
    m_pFrame->DestroyWindow();
    m_pFrame = NULL;
  }
}

// After an end-time change with the quantity dialog on (GT_RSCQTYEDITENB), dialog 183 asks for
// the plan quantity: the entered quantity becomes the job's and is confirmed with the edit.
TEST_F(ResGanttDragTest, AnEndTimeChangeAsksForTheQuantity) {
  Open([](CDragTestView& d) { d.Add("JW", "R01", DragT(12), DragT(13)); });
  v->ViewSettings().nQtyEdit = 1;
  v->ViewSettings().nBarCnfrm = 0;  // the edit itself confirms nothing
  RunModalScript(
      "計画数量変更", [&] { Drag(At("JW", 2), 60, 0); return (INT_PTR)0; },
      [&](HWND h) {
        SetDlgItemTextA(h, IDC_QPB_PQ_QTY, "12");
        ClickDialogButton(h, IDOK);
      });
  ASSERT_EQ(v->m_calls.size(), 1u);
  EXPECT_EQ(v->m_calls[0].nCall, QV_CALL_TIME_SPAN);
  EXPECT_DOUBLE_EQ(v->Job("JW")->QTY, 12);
  EXPECT_EQ(v->Job("JW")->FIXEDFLAG[0], '9') << "the quantity confirmed, nothing else";
}

// 変更... (32843) on the selected job: the plan edit dialog "計画データ変更" opens on the job's
// times and resource; OK becomes one VelkUpdateJobEx2 and the drop's aftermath (letters from
// the dialog's boxes, the reported row rebuilt, the job selected again). A refused edit keeps
// the letter and rebuilds nothing; a cancel calls nothing.
TEST_F(ResGanttDragTest, TheChangeCommandUpdatesTheJobThroughTheDialog) {
  Open(AddJ1);
  Bar("J1")->m_nSelect = 1;
  Bar("J2")->m_nSelect = 1;
  v->Model().RecountSelection();
  Bar("J2")->m_nSelect = 0;
  v->Model().RecountSelection();
  std::string start, end;
  RunModalScript(
      "計画データ変更", [&] { v->SendMessage(WM_COMMAND, 32843); return (INT_PTR)0; },
      [&](HWND h) {
        start = DialogItemText(h, IDC_QPB_PE_START);
        end = DialogItemText(h, IDC_QPB_PE_END);
        ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
        ClickDialogButton(h, IDOK);
      });
  EXPECT_EQ(start, "2024/05/15 10:00:00");
  EXPECT_EQ(end, "2024/05/15 12:00:00");
  ASSERT_EQ(v->m_calls.size(), 1u);
  const auto& c = v->m_calls[0];
  EXPECT_EQ(c.nCall, QV_CALL_UPDATE_JOB);
  EXPECT_EQ(c.strJob, "J1");
  EXPECT_EQ(c.strResource, "R01");
  EXPECT_EQ(c.tm, DragT(10));
  EXPECT_EQ(c.tmEnd, DragT(12));
  EXPECT_DOUBLE_EQ(c.dQty, 10);
  EXPECT_EQ(v->Job("J1")->FIXEDFLAG[0], 'C') << "the time box ticked";
  EXPECT_EQ(v->Model().LastRebuilt(), 1) << "only R01";
  ASSERT_EQ(v->Model().SelBars().GetSize(), 1);
  EXPECT_STREQ(v->Model().SelBars()[0]->m_pJob->JOBCODE, "J1");
  EXPECT_EQ(v->DragMode(), 0);

  // Refused: nothing rebuilt, the letter as it was.
  v->m_answers = {-1};
  const unsigned nBuilds = v->Model().BuildCount();
  RunModalScript(
      "計画データ変更", [&] { v->SendMessage(WM_COMMAND, 32843); return (INT_PTR)0; },
      [&](HWND h) {
        ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
        ClickDialogButton(h, IDOK);
      });
  EXPECT_EQ(v->m_calls.size(), 2u);
  EXPECT_EQ(v->Model().LastEditResult(), -1);
  EXPECT_EQ(v->Model().BuildCount(), nBuilds) << "no build after a refused edit";
  EXPECT_EQ(v->Job("J1")->FIXEDFLAG[0], 'C');
  EXPECT_EQ(v->Model().GetChangedResourceCount(), 0);

  RunModalScript(
      "計画データ変更", [&] { v->SendMessage(WM_COMMAND, 32843); return (INT_PTR)0; },
      [&](HWND h) { ClickDialogButton(h, IDCANCEL); });
  EXPECT_EQ(v->m_calls.size(), 2u) << "a cancelled dialog calls no engine";
}

// Without write access 変更... still opens the dialog, read-only: its boxes are locked and
// whatever button closes it, the engine is not called and the job is unchanged.
TEST_F(ResGanttDragTest, ReadOnlyTheChangeDialogOnlyShowsTheJob) {
  Open(AddJ1);
  v->m_bWritable = FALSE;
  Bar("J1")->m_nSelect = 1;
  v->Model().RecountSelection();
  const _job before = *v->Job("J1");
  bool bShown = false, bBoxEnabled = true;
  RunModalScript(
      "計画データ変更", [&] { v->SendMessage(WM_COMMAND, 32843); return (INT_PTR)0; },
      [&](HWND h) {
        bShown = true;
        bBoxEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_QPB_PE_TIMEFIX)) != FALSE;
        ClickDialogButton(h, IDOK);
        if (::IsWindow(h)) ClickDialogButton(h, IDCANCEL);
      });
  EXPECT_TRUE(bShown);
  EXPECT_FALSE(bBoxEnabled);
  EXPECT_TRUE(v->m_calls.empty());
  EXPECT_EQ(memcmp(&before, v->Job("J1"), sizeof before), 0);
}

// A double click on a bar among several selected leaves only that bar selected and opens the
// change dialog on it; 移動... (33084) runs the drop's edit on the first selected bar's resource
// with the dialog shown even where moves run without it.
TEST_F(ResGanttDragTest, DoubleClickChangesTheBarAndTheMoveCommandShowsTheDialog) {
  Open(AddJ1);
  Bar("J1")->m_nSelect = 1;
  Bar("J2")->m_nSelect = 1;
  v->Model().RecountSelection();
  std::string job;
  int nSelectedInDialog = 0;
  CPoint pt = At("J2");
  RunModalScript(
      "計画データ変更",
      [&] {
        QvMouseScript s;
        s.Place(pt.x, pt.y).Press().Hold(20).Release().Hold(20).Press().Hold(20).Release();
        EXPECT_TRUE(s.Play(5000));
        return (INT_PTR)0;
      },
      [&](HWND h) {
        job = DialogItemText(h, IDC_QPB_PE_JOB);
        nSelectedInDialog = v->Model().SelCount();
        ClickDialogButton(h, IDOK);
      });
  EXPECT_EQ(job, "J2");
  EXPECT_EQ(nSelectedInDialog, 1);
  ASSERT_EQ(v->m_calls.size(), 1u);
  EXPECT_EQ(v->m_calls[0].nCall, QV_CALL_UPDATE_JOB);
  EXPECT_EQ(v->m_calls[0].strJob, "J2");

  v->m_calls.clear();
  ASSERT_EQ(v->ViewSettings().nBarMoveMes, 0);
  std::string start;
  RunModalScript(
      "計画データ移動", [&] { v->SendMessage(WM_COMMAND, 33084); return (INT_PTR)0; },
      [&](HWND h) {
        start = DialogItemText(h, IDC_QPB_PE_START);
        ClickDialogButton(h, IDOK);
      });
  EXPECT_EQ(start, "2024/05/15 14:00:00");
  ASSERT_EQ(v->m_calls.size(), 1u);
  EXPECT_EQ(v->m_calls[0].nCall, QV_CALL_MOVE_JOB);
  EXPECT_EQ(v->m_calls[0].strResource, "R02");
  EXPECT_EQ(v->m_calls[0].tm, DragT(14));
  EXPECT_EQ(v->ViewSettings().nBarMoveMes, 0) << "the setting given back";
  EXPECT_EQ(v->DragMode(), 0);
  ASSERT_EQ(v->Model().SelBars().GetSize(), 1);
  EXPECT_STREQ(v->Model().SelBars()[0]->m_pJob->JOBCODE, "J2");
}

// 実績データ変更... (32845): the result dialog on the selected job, then VelkUpdateResultEx
// with its record. A first result row makes the next build a full one; a cancel calls nothing.
TEST_F(ResGanttDragTest, TheResultCommandUpdatesTheResultThroughItsDialog) {
  Open(AddJ1);
  Bar("J1")->m_nSelect = 1;
  v->Model().RecountSelection();
  RunModalScript(
      "実績ﾃﾞｰﾀ変更", [&] { v->SendMessage(WM_COMMAND, 32845); return (INT_PTR)0; },
      [&](HWND h) {
        SetDlgItemTextA(h, IDC_QPB_RE_QTY, "4");
        ClickDialogButton(h, IDOK);
      });
  ASSERT_EQ(v->m_calls.size(), 1u);
  const auto& c = v->m_calls[0];
  EXPECT_EQ(c.nCall, QV_CALL_UPDATE_RESULT);
  EXPECT_STREQ(c.result.JOBCODE, "J1");
  EXPECT_STREQ(c.result.RESOURCECODE, "R01");
  EXPECT_DOUBLE_EQ(c.result.RESULTQTY, 4);
  EXPECT_EQ(v->Model().LastEditResult(), 0);
  EXPECT_EQ(v->Model().LastRebuilt(), 5) << "a full build after a new result row";
  v->m_bResultAdds = false;
  Bar("J1")->m_nSelect = 1;
  v->Model().RecountSelection();
  RunModalScript(
      "実績ﾃﾞｰﾀ変更", [&] { v->SendMessage(WM_COMMAND, 32845); return (INT_PTR)0; },
      [&](HWND h) { ClickDialogButton(h, IDOK); });
  ASSERT_EQ(v->m_calls.size(), 2u);
  EXPECT_EQ(v->Model().LastRebuilt(), 1) << "only the reported row when the table kept its rows";
  Bar("J1")->m_nSelect = 1;
  v->Model().RecountSelection();
  RunModalScript(
      "実績ﾃﾞｰﾀ変更", [&] { v->SendMessage(WM_COMMAND, 32845); return (INT_PTR)0; },
      [&](HWND h) { ClickDialogButton(h, IDCANCEL); });
  EXPECT_EQ(v->m_calls.size(), 2u);
}

// The confirm counters every reader sees (the drag's permission, the keys) follow the
// selection through a build and through the reselection by code, not only through a click.
TEST_F(ResGanttDragTest, BuildsAndReselectionKeepTheSelectionCountersCurrent) {
  Open([](CDragTestView& d) {
    d.Add("J1", "R01", DragT(10), DragT(12), 'C');
    d.Add("J2", "R02", DragT(14), DragT(15));
  });
  Bar("J1")->m_nSelect = 1;
  v->Model().RecountSelection();
  ASSERT_EQ(v->Model().SelCounts().nSelected, 1);
  ASSERT_EQ(v->Model().SelCounts().nTimeFixed, 1);
  // A full build makes new bars, none selected.
  v->Model().ClearChangedResources();
  v->DataGetAndGridMake(FALSE);
  EXPECT_EQ(v->Model().SelBars().GetSize(), 0);
  EXPECT_EQ(v->Model().SelCounts().nSelected, 0);
  EXPECT_EQ(v->Model().SelCounts().nTimeFixed, 0);
  // Selected again by code: the counters count it.
  CStringArray codes;
  codes.Add("J1");
  v->ReselectJobs(codes, 1);
  ASSERT_EQ(v->Model().SelBars().GetSize(), 1);
  EXPECT_EQ(v->Model().SelCounts().nSelected, 1);
  EXPECT_EQ(v->Model().SelCounts().nTimeFixed, 1);
  EXPECT_EQ(v->Job("J1")->FIXEDFLAG[0], 'C');
}

// 変更... on a fixed sub-resource occupation opens the dialog in its sub-resource form (times
// and quantity locked) and hands the occupation to VelkMoveSubJob with its kind "F".
TEST_F(ResGanttDragTest, TheChangeCommandMovesASubResourceOccupation) {
  Open([](CDragTestView& d) { d.Add("JS", "S01", DragT(10), DragT(12)); });
  Bar("JS")->m_nSelect = 2;
  v->Model().RecountSelection();
  bool bStartEnabled = true, bQtyEnabled = true;
  RunModalScript(
      "計画データ変更", [&] { v->SendMessage(WM_COMMAND, 32843); return (INT_PTR)0; },
      [&](HWND h) {
        bStartEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_QPB_PE_START)) != FALSE;
        bQtyEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_QPB_PE_QTY)) != FALSE;
        ClickDialogButton(h, IDOK);
      });
  EXPECT_FALSE(bStartEnabled);
  EXPECT_FALSE(bQtyEnabled);
  ExpectOneSubMove(v->m_calls, "JS", "S01", "F", "S01");
  EXPECT_EQ(v->Model().LastEditResult(), 0);
}
