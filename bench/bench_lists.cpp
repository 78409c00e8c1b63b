// The plan lists over a JOB table of 10,000 and 1,000,000 rows. Each figure is time per unit;
// printed, never checked.
//   1. The job list: opening (frame, view, first fill and paint, with the three apart) and
//      20 x SB_PAGEDOWN, each per row shown on the screen, three times at each size and the
//      fastest of them: a table list reads only the rows it shows (the job list makes no
//      working copy before an edit), so both sizes should cost the same.
//   2. The unassigned-job, reversed-pair and process-total computations: time per job of the
//      first run and the fastest of repeated runs, beside one plain sequential pass over the
//      job table (what a single read of the table costs at that size). The repeated runs find
//      a small table in the processor caches and a large one never, so each computation also
//      gets a cold figure: the median of runs each preceded by streaming over a buffer larger
//      than the last-level cache, meeting the table as a list opened after other work does;
//      the growth of the cold figures from the first size to the last closes the part.
//   3. Peak private bytes per job row of the run so far (without the cache-eviction buffer).
// "-computed" runs part 2 alone; sizes after it replace the default two.
#include <afxwin.h>
#include <afxext.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BenchWin.h"
#include "CQListViews.h"
#include "CQShmTable.h"
#include "QVGridStart.h"

namespace {

template <size_t N>
void Put(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// A plan of n jobs in lots of three steps (P1 the child of P2, P2 of P3); every seventh lot
// has its middle step reversed against its parent, every tenth job is unassigned.
struct BenchPlan {
  explicit BenchPlan(int n) : jobs(static_cast<size_t>(n)), lots(static_cast<size_t>(n / 3 + 1)) {
    const __time64_t t0 = 1780000000;
    char sz[64];
    for (int i = 0; i < n; ++i) {
      const int nLot = i / 3, nStep = i % 3;
      _job& j = jobs[static_cast<size_t>(i)];
      snprintf(sz, sizeof sz, "L%07d:P%d:0001", nLot, nStep + 1);
      Put(j.JOBCODE, sz);
      snprintf(sz, sizeof sz, "L%07d", nLot);
      Put(j.LOTCODE, sz);
      j.LOTNUMBER = 1;
      snprintf(sz, sizeof sz, "P%d", (nStep + 1) + 10 * (nLot % 50));
      Put(j.PROCESSCODE, sz);
      j.JOBNUMBER = 1;
      j.QTY = 1 + i % 7;
      j.ASSIGNFLAG[0] = i % 10 == 9 ? '0' : '1';
      j.FIXEDFLAG[0] = 'U';
      j.JOBSTART = t0 + static_cast<__time64_t>(nLot) * 600 + nStep * 3600;
      j.JOBEND = j.JOBSTART + 3600;
      j.PRODUCTTIME = 3600;
      if (nStep == 1 && nLot % 7 == 0) j.JOBEND += 7200;  // ends after its parent
      if (nStep < 2) {
        snprintf(sz, sizeof sz, "L%07d:P%d:0001", nLot, nStep + 2);
        Put(j.PARENTJOBCODE, sz);
      }
      if (nStep > 0) {
        snprintf(sz, sizeof sz, "L%07d:P%d:0001", nLot, nStep);
        Put(j.CHILDJOBCODE, sz);
      }
    }
    for (size_t l = 0; l < lots.size(); ++l) {
      snprintf(sz, sizeof sz, "L%07d", static_cast<int>(l));
      Put(lots[l].LOTCODE, sz);
      lots[l].LOTNUMBER = 1;
    }
    count = capacity = n;
    table.Bind(jobs.data(), &capacity, &count, &modified);
    jobIndex.InitHashTable(static_cast<UINT>(n * 1.2 + 13));
    for (_job& j : jobs) jobIndex.SetAt(j.JOBCODE, &j);
    lotIndex.InitHashTable(static_cast<UINT>(lots.size() * 1.2 + 13));
    CString str;
    for (_lot& l : lots) {
      str.Format("%s$%d", l.LOTCODE, l.LOTNUMBER);
      lotIndex.SetAt(str, &l);
    }
  }
  QVListSource Source() {
    QVListSource s;
    s.pJobs = jobs.data();
    s.nJobs = count;
    s.pLots = lots.data();
    s.nLots = static_cast<int>(lots.size());
    s.pJobIndex = &jobIndex;
    s.pLotIndex = &lotIndex;
    return s;
  }
  std::vector<_job> jobs;
  std::vector<_lot> lots;
  int count = 0, capacity = 0, modified = 0;
  CQShmTable<_job> table;
  CMapStringToPtr jobIndex, lotIndex;
};

class BenchHost : public IQVListHost {
public:
  explicit BenchHost(BenchPlan& p) : m_plan(p) { QVSetListHost(this); }
  ~BenchHost() override { QVSetListHost(NULL); }
  CQShmTableBase* Table(QVListKind kind, CDocument*) override { return kind == QVLIST_JOB ? &m_plan.table : NULL; }
  BOOL GetSource(QVListSource& src, CDocument*) override {
    src = m_plan.Source();
    return TRUE;
  }
  CString ReadText(CDocument*, LPCSTR, LPCSTR pszDefault) override { return pszDefault; }
  int ReadInt(CDocument*, LPCSTR, int nDefault) override { return nDefault; }
  __time64_t ReadTime(CDocument*, LPCSTR) override { return 0; }
  void WriteText(CDocument*, LPCSTR, LPCSTR) override {}
  __time64_t OpenTime(CDocument*) override { return 0; }
  BenchPlan& m_plan;
};

SIZE_T PeakPrivateBytes() {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof pmc;
  return ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc) ? pmc.PeakPagefileUsage : 0;
}

struct ListFigures {
  double dOpen = 0, dPage = 0;  // us per shown row
};

ListFigures BenchJobList(BenchPlan& plan) {
  BenchHost host(plan);
  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  const double t0 = benchwin::Now();
  CFrameWnd* pFrame = new CFrameWnd;
  pFrame->Create(NULL, "bench-lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = RUNTIME_CLASS(CQPlanDataV);
  CQPlanDataV* v = static_cast<CQPlanDataV*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
  pFrame->SetActiveView(v);
  pFrame->RecalcLayout();
  const double tCreated = benchwin::Now();
  v->SendMessage(WM_INITIALUPDATE);
  const double tFilled = benchwin::Now();
  v->UpdateWindow();
  const double tPainted = benchwin::Now();
  const double dOpen = (tPainted - t0) * 1e6;
  CRect rc;
  v->Grid().GetClientRect(&rc);
  const double nShown = std::max(1, rc.Height() / 20);
  const double t1 = benchwin::Now();
  for (int i = 0; i < 20; ++i) {
    v->Grid().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    v->Grid().UpdateWindow();
  }
  const double dPage = (benchwin::Now() - t1) * 1e6 / 20;
  printf(
      "job list over %8d rows: open %9.1f us (%7.2f us per shown row), page down %8.1f us (%6.2f us per shown row)\n",
      plan.count, dOpen, dOpen / nShown, dPage, dPage / nShown);
  printf("  opening per shown row: window %7.2f us, first fill %7.2f us, first paint %7.2f us; working copy %s\n",
         (tCreated - t0) * 1e6 / nShown, (tFilled - tCreated) * 1e6 / nShown, (tPainted - tFilled) * 1e6 / nShown,
         v->Model().IsPrivateCopy() ? "made" : "not made");
  pFrame->DestroyWindow();
  ListFigures f;
  f.dOpen = dOpen / nShown;
  f.dPage = dPage / nShown;
  return f;
}

// The job list opened three times; the fastest of each figure (the run a shared machine
// disturbed least).
void BenchJobLists(BenchPlan& plan) {
  ListFigures best;
  for (int i = 0; i < 3; ++i) {
    const ListFigures f = BenchJobList(plan);
    best.dOpen = i == 0 ? f.dOpen : std::min(best.dOpen, f.dOpen);
    best.dPage = i == 0 ? f.dPage : std::min(best.dPage, f.dPage);
  }
  printf("job list over %8d rows, fastest of 3: open %7.2f us per shown row, page down %6.2f us per shown row\n",
         plan.count, best.dOpen, best.dPage);
}

// Time per job of the first run (the tables as a view meets them) and the fastest of repeated
// runs (the one the neighbours of a shared machine disturbed least, with the tables warm),
// on the wall clock; and the thread's processor time (which a busy machine's waiting for a
// processor does not inflate) of the first run and the mean of the repeated ones (the
// processor clock ticks in 10 ms, so the smaller size repeats more).
struct PerJob {
  double dFirst = 0, dFastest = 0, dCpuFirst = 0, dCpuMean = 0;
};
template <class Op>
PerJob TimePerJob(double nJobs, Op op) {
  const int nRuns = nJobs >= 1000000 ? 6 : 300;
  PerJob r;
  double dCpuRest = 0;
  for (int i = 0; i < nRuns; ++i) {
    const double c = benchwin::ThreadCpuSeconds();
    const double t = benchwin::Now();
    op();
    const double d = (benchwin::Now() - t) * 1e9 / nJobs;
    const double dc = (benchwin::ThreadCpuSeconds() - c) * 1e9 / nJobs;
    if (i == 0) r.dFirst = r.dFastest = d, r.dCpuFirst = dc;
    else dCpuRest += dc;
    r.dFastest = std::min(r.dFastest, d);
  }
  r.dCpuMean = dCpuRest / (nRuns - 1);
  return r;
}

// The floor under every computation: one plain sequential pass over the job table, reading
// a word of each of its cache lines (the computations read most lines of a job record).
unsigned long long PlainPass(const BenchPlan& plan) {
  const char* p = reinterpret_cast<const char*>(plan.jobs.data());
  const size_t nBytes = plan.jobs.size() * sizeof(_job);
  unsigned long long sum = 0;
  for (size_t i = 0; i + 8 <= nBytes; i += 64) {
    unsigned long long w;
    memcpy(&w, p + i, 8);
    sum += w;
  }
  return sum;
}

// Evicts the processor caches by writing, then reading, a buffer larger than any last-level
// cache of the machines this runs on; allocated once, on first use.
class CacheEvictor {
public:
  void Evict() {
    const size_t nWords = kBytes / sizeof(unsigned long long);
    if (m_buffer.empty()) m_buffer.resize(nWords);
    unsigned long long* p = m_buffer.data();
    for (size_t i = 0; i < nWords; i += 8) p[i] = i + m_nPass;
    unsigned long long sum = 0;
    for (size_t i = 0; i < nWords; i += 8) sum += p[i];
    m_sink = m_sink + sum;
    ++m_nPass;
  }
  // Bytes the buffer holds (none before the first eviction).
  size_t Bytes() const { return m_buffer.size() * sizeof(unsigned long long); }

private:
  static const size_t kBytes = 256u << 20;
  std::vector<unsigned long long> m_buffer;
  unsigned long long m_nPass = 0;
  volatile unsigned long long m_sink = 0;
};

// Median time per job of runs that each start with the caches evicted (the eviction itself
// is not timed).
template <class Op>
double ColdPerJob(CacheEvictor& evictor, double nJobs, Op op) {
  std::vector<double> v;
  for (int i = 0; i < 7; ++i) {
    evictor.Evict();
    const double t = benchwin::Now();
    op();
    v.push_back((benchwin::Now() - t) * 1e9 / nJobs);
  }
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Cold figures (ns/job) of the plain pass and the three computations at one size.
struct ColdFigures {
  int nJobs = 0;
  double dPass = 0, dUnassigned = 0, dReversed = 0, dTotals = 0;
};

ColdFigures BenchComputations(BenchPlan& plan, CacheEvictor& evictor) {
  const QVListSource src = plan.Source();
  const double n = plan.count;
  volatile unsigned long long sink = 0;
  const PerJob dPass = TimePerJob(n, [&] { sink = sink + PlainPass(plan); });
  printf("one sequential pass over %8d jobs (ns/job, first run / fastest): %7.1f / %7.1f; processor %7.1f\n",
         plan.count, dPass.dFirst, dPass.dFastest, dPass.dCpuMean);
  CQUnassignedRows u;
  const PerJob dU = TimePerJob(n, [&] { u.Build(src); });
  CQReversedPairRows r;
  const PerJob dR = TimePerJob(n, [&] { r.Build(src); });
  CQProcessAmountRows p;
  QVProcessPeriod period;
  const PerJob dP = TimePerJob(n, [&] { p.Build(src, period); });
  ColdFigures cold;
  cold.nJobs = plan.count;
  cold.dPass = ColdPerJob(evictor, n, [&] { sink = sink + PlainPass(plan); });
  cold.dUnassigned = ColdPerJob(evictor, n, [&] { u.Build(src); });
  cold.dReversed = ColdPerJob(evictor, n, [&] { r.Build(src); });
  cold.dTotals = ColdPerJob(evictor, n, [&] { p.Build(src, period); });
  printf(
      "computed over %8d jobs (ns/job, first run / fastest): unassigned %7.1f / %7.1f (%zu rows), reversed pairs "
      "%7.1f / %7.1f (%zu rows), process totals %7.1f / %7.1f (%zu rows)\n",
      plan.count, dU.dFirst, dU.dFastest, u.Rows().size(), dR.dFirst, dR.dFastest, r.Rows().size(), dP.dFirst,
      dP.dFastest, p.Rows().size());
  printf(
      "  processor time (ns/job, first run / mean of the others): unassigned %7.1f / %7.1f, reversed pairs "
      "%7.1f / %7.1f, process totals %7.1f / %7.1f\n",
      dU.dCpuFirst, dU.dCpuMean, dR.dCpuFirst, dR.dCpuMean, dP.dCpuFirst, dP.dCpuMean);
  printf(
      "  cold, caches evicted before each run (ns/job, median of 7): plain pass %7.1f, unassigned %7.1f, reversed "
      "pairs %7.1f, process totals %7.1f\n",
      cold.dPass, cold.dUnassigned, cold.dReversed, cold.dTotals);
  return cold;
}

}  // namespace

// "-computed" measures the computations alone (no job list windows).
int main(int argc, char** argv) {
  const bool bComputedOnly = argc > 1 && strcmp(argv[1], "-computed") == 0;
  QVStartGridComponent();
  if (!bComputedOnly) {
    // The first window, fonts and grid styles of the process are made once: not measured.
    BenchPlan warm(300);
    BenchHost host(warm);
    CDocument doc;
    doc.m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = new CFrameWnd;
    pFrame->Create(NULL, "bench-lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CQPlanDataV);
    CView* v = static_cast<CView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    v->SendMessage(WM_INITIALUPDATE);
    v->UpdateWindow();
    pFrame->DestroyWindow();
  }
  // Sizes after "-computed" replace the default two (e.g. "-computed 100000").
  std::vector<int> sizes;
  for (int i = 2; bComputedOnly && i < argc; ++i) sizes.push_back(atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 1000000};
  CacheEvictor evictor;
  std::vector<ColdFigures> cold;
  for (int n : sizes) {
    std::unique_ptr<BenchPlan> plan(new BenchPlan(n));
    if (!bComputedOnly) BenchJobLists(*plan);
    cold.push_back(BenchComputations(*plan, evictor));
    // The eviction buffer stays allocated from its first use, so it sits under every later peak.
    printf("peak private bytes so far, less the eviction buffer: %.1f per job row\n",
           static_cast<double>(PeakPrivateBytes() - evictor.Bytes()) / n);
  }
  if (cold.size() > 1) {
    const ColdFigures &a = cold.front(), &b = cold.back();
    printf(
        "cold growth from %d to %d jobs (ns/job ratio): plain pass %.2fx, unassigned %.2fx, reversed pairs %.2fx, "
        "process totals %.2fx\n",
        a.nJobs, b.nJobs, b.dPass / a.dPass, b.dUnassigned / a.dUnassigned, b.dReversed / a.dReversed,
        b.dTotals / a.dTotals);
  }
  return 0;
}
