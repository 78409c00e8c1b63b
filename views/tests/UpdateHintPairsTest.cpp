// Views of one document never rebuild each other on the grids' own update hints. Each view
// keeps a grid of its own; a scroll or layout change of one grid reaches every view of the
// document as a grid hint. A view that took such a hint for a change of the plan rebuilt, and
// its rebuild sent grid hints that rebuilt the other view again, without end. Every pair of the
// lot Gantt chart, the due-date and subcontract graphs, the radar chart and the computed lists
// is opened on one document, and each is sent a grid hint of the other; the program's reload
// hint still rebuilds every one of them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BucketHostFixture.h"
#include "CQDelivEvalV.h"
#include "CQHint.h"
#include "CQLotGanttV.h"
#include "CQRadarChartV.h"
#include "CQSubconEvalV.h"
#include "GXGridHint.h"
#include "ListsFixture.h"
#include "LotGanttFixture.h"
#include "QVGridStart.h"

namespace hintpairs {

// What each view read of the plan or its settings: a rebuild reads them again.
std::map<const CView*, int> g_reads;

class CHpSubcon : public CQSubconEvalV {
  DECLARE_DYNCREATE(CHpSubcon)
public:
  CHpSubcon() {
    m_host.subconSource = [this](QVSubconSource&) { return ++g_reads[this], FALSE; };
    SetHost(&m_host);
  }
  int BindParams(BOOL) override { return CQSubconEvalV::BindParams(TRUE), 1; }

private:
  buckettest::Host m_host;
};
IMPLEMENT_DYNCREATE(CHpSubcon, CQSubconEvalV)

// The due-date graph's host counts each read of the plan for its view and answers nothing.
class CHpEvalHost : public IQVEvalViewHost {
public:
  explicit CHpEvalHost(const CView* pView) : m_pView(pView) {}
  BOOL GetEvalSource(QVEvalSource&) override { return ++g_reads[m_pView], FALSE; }
  IQVEvalEngine* Engine() override { return nullptr; }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  INT_PTR RunScaleDialog(CWnd*, QVShortScaleValues&) override { return IDCANCEL; }
  void TrackContextMenu(CWnd*, CMenu*, CPoint) override {}
  void TraceLine(LPCSTR) override {}

private:
  const CView* m_pView;
};

class CHpDueDate : public CQDelivEvalV {
  DECLARE_DYNCREATE(CHpDueDate)
public:
  CHpDueDate() { SetHost(&m_host); }
  int LoadParams(BOOL) override { return CQDelivEvalV::LoadParams(TRUE), 1; }

private:
  CHpEvalHost m_host{this};
};
IMPLEMENT_DYNCREATE(CHpDueDate, CQDelivEvalV)

// The radar's host reads no settings (each read counted for its view) and its engine answers
// nothing.
class CHpRadarHost : public IQVRadarHost, public IQVEvalEngine {
public:
  explicit CHpRadarHost(const CView* pView) : m_pView(pView) {}
  BOOL ReadParamText(LPCSTR, CString&) override { return ++g_reads[m_pView], FALSE; }
  IQVEvalEngine& Engine() override { return *this; }
  BOOL GetTables(const _lot*&, int&, const _assignresource*&, int&) override { return FALSE; }
  void GetPageSettings(double&, CString[6], double[4]) override {}
  void GetPageWords(CWnd*, CString&, CString&, CString&) override {}
  int NewIndex() override { return -1; }
  int LotLateTime(LPCSTR, int, long long*) override { return 1; }
  int LeadTime(LPCSTR, int, long long*, long long*) override { return 1; }
  int StayTime(LPCSTR, int, long long*) override { return 1; }
  int Dandori(int*, int*, int*) override { return 1; }

private:
  const CView* m_pView;
};

class CHpRadar : public CQRadarChartV {
  DECLARE_DYNCREATE(CHpRadar)
public:
  CHpRadar() { SetHost(&m_host); }

private:
  CHpRadarHost m_host{this};
};
IMPLEMENT_DYNCREATE(CHpRadar, CQRadarChartV)

class CHpLotGantt : public CQLotGanttV {
  DECLARE_DYNCREATE(CHpLotGantt)
public:
  struct ReadHost : public lgtest::Host {
    const CView* pView = NULL;
    BOOL GetSource(QVResGanttSource& src) override { return ++g_reads[pView], lgtest::Host::GetSource(src); }
  };
  lgtest::Factory f;
  ReadHost h;
  CHpLotGantt() {
    h.f = &f;
    h.pView = this;
    SetHost(&h);
  }
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override { plan.clear(); }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
};
IMPLEMENT_DYNCREATE(CHpLotGantt, CQLotGanttV)

// The computed lists read through the list host; each pair opens one list at most, so the
// host's reads are that list's.
class ReadListsHost : public liststest::ListsHost {
public:
  explicit ReadListsHost(liststest::ListsPlan& plan) : liststest::ListsHost(plan) {}
  const CView* pList = NULL;
  BOOL GetSource(QVListSource& src, CDocument* pDoc) override {
    ++g_reads[pList];
    return liststest::ListsHost::GetSource(src, pDoc);
  }
  CQShmTableBase* Table(QVListKind kind, CDocument* pDoc) override {
    ++g_reads[pList];
    return liststest::ListsHost::Table(kind, pDoc);
  }
};

struct Kind {
  const char* name;
  CRuntimeClass* pClass;
  bool bList;
};

class UpdateHintPairs : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    m_doc.m_bAutoDelete = FALSE;
    m_plan.Job("J1", "L1", '0', 1);
    m_plan.Lot("L1", 1, liststest::ListsAt(2026, 6, 1, 12), liststest::ListsAt(2026, 6, 1, 10));
  }
  void TearDown() override {
    for (CFrameWnd* p : m_frames) p->DestroyWindow();
  }
  // The kind's view in a frame of its own over the test's document.
  CView* Open(const Kind& k) {
    CFrameWnd* pFrame = new CFrameWnd;
    EXPECT_TRUE(pFrame->Create(NULL, k.name, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 300)));
    m_frames.push_back(pFrame);
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = k.pClass;
    CView* pView = static_cast<CView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(pView != NULL) << k.name;
    if (pView == NULL) return NULL;
    if (k.bList) m_host.pList = pView;
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    pView->SendMessage(WM_INITIALUPDATE);
    pView->UpdateWindow();
    return pView;
  }
  void Close() {
    for (CFrameWnd* p : m_frames) p->DestroyWindow();
    m_frames.clear();
  }

  CDocument m_doc;
  liststest::ListsPlan m_plan;
  ReadListsHost m_host{m_plan};
  std::vector<CFrameWnd*> m_frames;
};

}  // namespace hintpairs

using namespace hintpairs;

TEST_F(UpdateHintPairs, AGridHintOfOneViewRebuildsNoOtherView) {
  const Kind kinds[] = {
      {"lot Gantt", RUNTIME_CLASS(CHpLotGantt), false},
      {"due-date graph", RUNTIME_CLASS(CHpDueDate), false},
      {"subcontract graph", RUNTIME_CLASS(CHpSubcon), false},
      {"radar chart", RUNTIME_CLASS(CHpRadar), false},
      {"late lots", RUNTIME_CLASS(CQDelayLotV), true},
      {"reversed pairs", RUNTIME_CLASS(CQInConsistencyV), true},
      {"unassigned jobs", RUNTIME_CLASS(CQPlanUncrackV), true},
      {"process totals", RUNTIME_CLASS(CQProcessAmountV), true},
  };
  const size_t n = sizeof kinds / sizeof kinds[0];
  for (size_t a = 0; a < n; ++a)
    for (size_t b = a + 1; b < n; ++b) {
      if (kinds[a].bList && kinds[b].bList) continue;  // one list per pair: the host's reads are its
      SCOPED_TRACE(std::string(kinds[a].name) + " beside " + kinds[b].name);
      CView* pViews[2] = {Open(kinds[a]), Open(kinds[b])};
      ASSERT_TRUE(pViews[0] != NULL && pViews[1] != NULL);
      for (int from = 0; from < 2; ++from) {
        // A left-column hint of one grid, as the grid sends it to every other view of the document.
        g_reads.clear();
        CGXGridHint hint(gxHintSetLeftCol, 0);
        m_doc.UpdateAllViews(pViews[from], 0, &hint);
        for (CView* v : pViews) EXPECT_EQ(0, g_reads[v]) << (v == pViews[from] ? "sender" : "receiver");
      }
      // The program's reload still rebuilds both.
      g_reads.clear();
      CQHint reload;
      reload.kind = HINT_RELOAD;
      m_doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &reload);
      for (CView* v : pViews) EXPECT_LT(0, g_reads[v]) << "reload";
      Close();
    }
}
