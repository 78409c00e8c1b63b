// The evaluation views over generated plans. The due-date graph in a 1280 x 900 window over
// 1,000, 10,000 and 50,000 lots (one finished item per 20 lots, lateness spread over -48 .. 48
// hours in hour buckets, so the bucket columns stay the same): the rebuild in microseconds per
// lot (with the engine's re-index counted per rebuild), and one screen painted again, in
// microseconds per paint, which should not grow with the plan. The subcontract counting over
// 10,000 and 100,000 subcontracted assignments: microseconds per assignment (the fastest run,
// its steps alone, and the thread's processor time over many runs) with the assignments in the
// JOB table's order as the plan data keeps them; with -more also the fastest batch of a million
// assignments' worth beside a batch that only reads the record fields the counting needs, and
// the same with the assignments in an order of their own.
// Printed, never checked.
#include <afxwin.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchView.h"
#include "BenchWin.h"
#include "CQDelivEvalV.h"
#include "CQSubconEvalModel.h"
#include "GXGridParam.h"
#include "QVGridStart.h"

namespace {

template <size_t N>
void BenchPut(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// The engine's lateness per lot code; the re-index only counted.
class CBenchEvalEngine : public IQVEvalEngine {
public:
  std::unordered_map<std::string, long long> late;
  int nNewIndex = 0;
  int NewIndex() override { return ++nNewIndex, 0; }
  int LotLateTime(LPCSTR pszLot, int, long long* p) override {
    auto it = late.find(pszLot);
    if (it == late.end()) return -1;
    *p = it->second;
    return 0;
  }
  int LeadTime(LPCSTR, int, long long*, long long*) override { return -1; }
  int StayTime(LPCSTR, int, long long*) override { return -1; }
  int Dandori(int*, int*, int*) override { return 1; }
};

struct BenchEvalPlan {
  std::vector<_lot> lots;
  std::vector<_order> orders;
  CMapStringToPtr mOrders;
  CBenchEvalEngine engine;
  void Make(int nLots) {
    lots.assign(static_cast<size_t>(nLots), _lot());
    orders.assign(static_cast<size_t>(nLots), _order());
    mOrders.InitHashTable(static_cast<UINT>(nLots * 6 / 5 + 13));
    unsigned seed = 12345;
    char sz[64];
    for (int i = 0; i < nLots; ++i) {
      _lot& l = lots[static_cast<size_t>(i)];
      memset(&l, 0, sizeof l);
      snprintf(sz, sizeof sz, "L%06d", i);
      BenchPut(l.LOTCODE, sz);
      l.LOTNUMBER = 1;
      BenchPut(l.ENABLEDLOT, "Y");
      l.LOTENDDATETIME = 1715698800 + i;
      _order& o = orders[static_cast<size_t>(i)];
      memset(&o, 0, sizeof o);
      BenchPut(o.LOTCODE, sz);
      mOrders.SetAt(sz, &o);
      seed = seed * 1103515245u + 12345u;
      engine.late[sz] = static_cast<long long>((seed >> 8) % (96 * 3600)) - 48 * 3600;
      snprintf(sz, sizeof sz, "ITEM%05d", i % std::max(1, nLots / 20));
      BenchPut(o.ITEMCODE, sz);
    }
  }
};

class CBenchEvalDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// The bench's host: the generated plan and its engine; nothing stored, no trace.
class CBenchEvalHost : public IQVEvalViewHost {
public:
  BenchEvalPlan* m_pPlan = NULL;
  BOOL GetEvalSource(QVEvalSource& src) override {
    if (m_pPlan == NULL) return FALSE;
    src.pLots = m_pPlan->lots.data();
    src.nLots = static_cast<int>(m_pPlan->lots.size());
    src.pOrders = &m_pPlan->mOrders;
    return TRUE;
  }
  IQVEvalEngine* Engine() override { return m_pPlan != NULL ? &m_pPlan->engine : NULL; }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  INT_PTR RunScaleDialog(CWnd*, QVShortScaleValues&) override { return IDCANCEL; }
  void TrackContextMenu(CWnd*, CMenu*, CPoint) override {}
  void TraceLine(LPCSTR) override {}
};

class CBenchEvalView : public CQDelivEvalV {
  DECLARE_DYNCREATE(CBenchEvalView)
public:
  CBenchEvalHost m_host;
  CBenchEvalView() { SetHost(&m_host); }
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CBenchEvalDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQDelivEvalV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  int LoadParams(BOOL) override {
    CQDelivEvalV::LoadParams(TRUE);
    m_set.nRowHeight = 60;
    return 1;
  }
};
IMPLEMENT_DYNCREATE(CBenchEvalView, CQDelivEvalV)

void BenchDueDate(int nLots) {
  BenchEvalPlan plan;
  plan.Make(nLots);
  CBenchEvalDoc doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = NULL;
  CBenchEvalView* v = BenchOpenView<CBenchEvalView>(doc, RUNTIME_CLASS(CBenchEvalView), pFrame);
  v->m_host.m_pPlan = &plan;
  v->Rebuild(FALSE, FALSE);  // warm-up
  plan.engine.nNewIndex = 0;
  const int kRuns = nLots >= 50000 ? 3 : 10;
  const double tRebuild = benchwin::PerCall(kRuns, [v](int) { v->Rebuild(FALSE, FALSE); });
  const double fReindex = static_cast<double>(plan.engine.nNewIndex) / kRuns;
  // The thread's processor time over half a million lots' worth of rebuilds.
  const int nCpuRuns = 500000 / nLots;
  const double cpu0 = benchwin::ThreadCpuSeconds();
  for (int r = 0; r < nCpuRuns; ++r) v->Rebuild(FALSE, FALSE);
  const double tRebuildCpu = (benchwin::ThreadCpuSeconds() - cpu0) * 1e6 / nCpuRuns;
  v->SetTopRow(static_cast<DWORD>(v->GetRowCount() / 2));
  v->SetLeftCol(CQDelivEvalV::FIRST_BUCKET_COL + 30);
  benchwin::Pump();
  auto paint = [v](int) { v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); };
  benchwin::Median(1, paint);
  const double tScreen = benchwin::Median(15, paint);
  printf("%6d lots, %5d rows, %3d buckets: rebuild %9.0f us (%6.2f us per lot, %.1f re-index per rebuild; "
         "processor %6.2f us per lot), screen %7.0f us\n",
         nLots, static_cast<int>(v->Model().Rows().size()), v->Model().BucketColumns(), tRebuild, tRebuild / nLots,
         fReindex, tRebuildCpu / nLots, tScreen);
  pFrame->DestroyWindow();
}

void BenchSubcon(int nAssign, bool bMixed, bool bBatches) {
  const QVGanttTime t0 = 1715698800;  // 2024-05-15 00:00 JST
  std::vector<_job> jobs(static_cast<size_t>(nAssign));
  std::vector<_assignresource> assign(static_cast<size_t>(nAssign));
  CMapStringToPtr mJobs;
  mJobs.InitHashTable(static_cast<UINT>(nAssign * 6 / 5 + 13));
  char sz[64];
  for (int i = 0; i < nAssign; ++i) {
    _job& j = jobs[static_cast<size_t>(i)];
    memset(&j, 0, sizeof j);
    snprintf(sz, sizeof sz, "L%06d:%d", i / 4, i % 4);
    BenchPut(j.JOBCODE, sz);
    snprintf(sz, sizeof sz, "L%06d", i / 4);
    BenchPut(j.LOTCODE, sz);
    j.LOTNUMBER = 1;
    j.JOBSTART = t0 + (static_cast<long long>(i) * 7919) % (30LL * 86400);
    mJobs.SetAt(j.JOBCODE, &j);
    _assignresource& a = assign[static_cast<size_t>(i)];
    memset(&a, 0, sizeof a);
    BenchPut(a.JOBCODE, j.JOBCODE);
    BenchPut(a.RESCODE, "S1");
    BenchPut(a.RESTYPE, "E");
  }
  // The plan data keeps a job's assignments in job order; an edited plan parts the two orders in
  // places, and the walk beside the JOB table falls back on the job index there. Mixed: the
  // assignments in an order of their own (every lookup through the index).
  std::vector<int> jobOf(static_cast<size_t>(nAssign));  // the job record of each assignment
  for (int i = 0; i < nAssign; ++i) jobOf[static_cast<size_t>(i)] = i;
  if (bMixed) {
    for (int i = nAssign - 1; i > 0; --i) {
      const int k = static_cast<int>((static_cast<unsigned long long>(i) * 2654435761u) % static_cast<unsigned>(i + 1));
      std::swap(assign[static_cast<size_t>(i)], assign[static_cast<size_t>(k)]);
      std::swap(jobOf[static_cast<size_t>(i)], jobOf[static_cast<size_t>(k)]);
    }
  }
  QVSubconSource src;
  src.pAssign = assign.data();
  src.nAssign = nAssign;
  src.pJobRecs = jobs.data();
  src.nJobs = nAssign;
  src.pJobs = &mJobs;
  QVSubconColumns cols;
  cols.nSel[1] = cols.nSel[2] = 0;  // the display code and the count
  QVSubconTexts texts;
  texts.strTotal = "total";
  CQSubconEvalModel m;
  // The fastest of the runs: on a busy machine the mean mostly measures the other processes.
  const int kRuns = nAssign >= 100000 ? 7 : 40;
  auto build = [&](int) {
    m.Build(src, t0, t0 + 30LL * 86400, 3600, ":");
    m.BuildTexts(src, cols, texts);
  };
  build(0);
  // The whole rebuild (the previous rows given back, the counting, the texts), and each of
  // its three steps alone, the fastest run of each.
  double t = 1e300, tClear = 1e300, tCount = 1e300, tTexts = 1e300;
  for (int r = 0; r < kRuns; ++r) {
    t = std::min(t, benchwin::PerCall(1, build));
    tClear = std::min(tClear, benchwin::PerCall(1, [&](int) { m.Clear(); }));
    tCount = std::min(tCount, benchwin::PerCall(1, [&](int) { m.Build(src, t0, t0 + 30LL * 86400, 3600, ":"); }));
    tTexts = std::min(tTexts, benchwin::PerCall(1, [&](int) { m.BuildTexts(src, cols, texts); }));
  }
  // The fastest of five batches of a million assignments' worth of rebuilds: a single build
  // of the large plan outlasts the time a busy machine leaves a process, one of the small plan
  // does not, so single builds of the two sizes are not timed alike.
  const int nBatch = 1000000 / nAssign;
  double tBatch = 0, tRecords = 0;
  if (bBatches) {
    tBatch = tRecords = 1e300;
    // The floor under any counting: each assignment's type and its job's code, lot and start
    // read in the assignments' order, in batches of the same size.
    volatile long long nSink = 0;
    auto records = [&](int) {
      long long n = 0;
      for (int i = 0; i < nAssign; ++i) {
        const _job& j = jobs[static_cast<size_t>(jobOf[static_cast<size_t>(i)])];
        n += assign[static_cast<size_t>(i)].RESTYPE[0] + j.JOBCODE[0] + j.LOTCODE[0] + j.LOTNUMBER + j.JOBSTART;
      }
      nSink = nSink + n;
    };
    for (int r = 0; r < 5; ++r) {
      tBatch = std::min(tBatch, benchwin::PerCall(nBatch, build));
      tRecords = std::min(tRecords, benchwin::PerCall(nBatch, records));
    }
  }
  // The thread's processor time over two million assignments' worth of rebuilds.
  const int nCpuRuns = 2000000 / nAssign;
  const double cpu0 = benchwin::ThreadCpuSeconds();
  for (int r = 0; r < nCpuRuns; ++r) build(r);
  const double tCpu = (benchwin::ThreadCpuSeconds() - cpu0) * 1e6 / nCpuRuns;
  char szBatch[96] = "";
  if (bBatches)
    snprintf(szBatch, sizeof szBatch, "; in batches of %d builds %5.3f (records alone %5.3f)", nBatch,
             tBatch / nAssign, tRecords / nAssign);
  printf("%7d assignments%s, %6d lots: build %9.0f us (%5.3f us per assignment, fastest of %d; "
         "per assignment: rows given back %5.3f, counting %5.3f, texts %5.3f%s; processor %5.3f over %d builds)\n",
         nAssign, bMixed ? " (mixed order)" : "", static_cast<int>(m.RowCount()) - 1, t, t / nAssign, kRuns,
         tClear / nAssign, tCount / nAssign, tTexts / nAssign, szBatch, tCpu / nAssign, nCpuRuns);
}

}  // namespace

// -more adds the batches and the assignments in an order of their own to the subcontract
// figures (without it the bench does the work it always did).
int main(int argc, char** argv) {
  const bool bMore = argc > 1 && strcmp(argv[1], "-more") == 0;
  QVStartGridComponent();
  for (int n : {1000, 10000, 50000}) BenchDueDate(n);
  for (bool bMixed : {false, true}) {
    if (bMixed && !bMore) continue;
    for (int n : {10000, 100000}) BenchSubcon(n, bMixed, bMore);
  }
  return 0;
}
