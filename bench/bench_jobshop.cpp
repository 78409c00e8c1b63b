// Job-shop benchmark: a classic instance (argument: its text file) expressed as master data,
// planned by the engine library's data creation and one or every assignment pass (Velk7.dll
// from the program's folder, as the main program calls it), each plan checked independently
// of the engine (JobShop.h: every operation placed once on its machine with its duration, job
// order kept, no overlap on a machine), and each pass's makespan printed with the gap to the
// best-known value (second argument, else the "makespan" named in the file's comment).
//   bench_jobshop [-pass lot|process|dbr|level|all] <instance file> [best-known makespan]
//   bench_jobshop -opt <seconds> [-threads <n>] [-generations <n>] <instance file> [best-known makespan]
// The optimiser mode gives every order a due date of its release plus 1.3 times the sum of
// its processing times, plans it with the lot pass, then runs the optimiser (in this
// process, on the same tables) with the due-date term only for the given seconds, and prints
// the total tardiness (instance time units, summed over orders), the late orders and the
// makespan of both plans, each checked independently, and the optimiser's evaluations (of
// them, those the generations made ahead) with the processor time it used (-threads: the
// threads it evaluates on, 1 its own engine alone; default one per processor).
// The passes: the lot pass, the process-lot pass, the drum-buffer-rope pass (KP_PRISCDLKND 1,
// 2, 3 behind VelkAssign; its drum the operation position with the most work, marked as the
// bottleneck process) and levelling (VelkMakeLevel after a run without capacity limits); the
// default is the lot pass. A pass run after the lot pass says whether its plan is the lot
// pass's. Exit code 0 when every plan is valid, 1 for bad input or an
// invalid plan, 2 when the engine made no plan. Nothing is checked against a time.
#include "AfxDateText.h"
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <windows.h>

#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "JobShopModel.h"
#include "VelkOpt.h"

namespace {

typedef int(__stdcall* Export)(_velkmheader*, _velkdheader*);

bool ReadText(const char* path, std::string& text) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  fclose(f);
  return true;
}

__time64_t Local(int y, int mo, int d) { return AfxLocalTime64(y, mo, d); }

template <class T>
const T* Rows(const _velkslot& s) {
  return static_cast<const T*>(s.pRecords);
}

const _velkslot& Slot(CBenchHost& h, const char* key) {
  const QVTableDef* t = QVFindTable(key);
  return t->dataSet == QV_SET_VELKD ? h.m_plan.slot[t->slot] : h.m_master.slot[t->slot];
}

struct Pass {
  const char* name;
  const char* label;
  const char* kind;  // KP_PRISCDLKND
  bool bLevel;       // levelling after a run without capacity limits
};
const Pass kPasses[] = {{"lot", "lot pass", "1", false},
                        {"process", "process-lot pass", "2", false},
                        {"dbr", "drum-buffer-rope pass", "3", false},
                        {"level", "levelling", "1", true}};

Export Find(HMODULE lib, const char* name) {
  return lib ? reinterpret_cast<Export>(GetProcAddress(lib, name)) : nullptr;
}

// The drum of the drum-buffer-rope pass: the model has one process per operation position,
// none of them a bottleneck, and a pass without a drum is the lot pass. The position with the
// most work over all jobs becomes the bottleneck process. Its index from 0.
int NeckPosition(const JsInstance& inst, long long& work) {
  int nBest = 0;
  work = -1;
  for (int o = 0; o < inst.nMachines; ++o) {
    long long sum = 0;
    for (const auto& job : inst.jobs) sum += job[static_cast<size_t>(o)].duration;
    if (sum > work) work = sum, nBest = o;
  }
  return nBest;
}

void MarkNeck(CBenchHost& host, const JsInstance& inst, const char* label) {
  long long work = 0;
  const int o = NeckPosition(inst, work);
  const std::string code = "P" + std::to_string(o + 1);
  const _velkslot& slot = Slot(host, "PROCESS");
  _process* rows = static_cast<_process*>(slot.pRecords);
  for (int i = 0; i < slot.nCount; ++i)
    if (code == rows[i].PROCESSCODE) BENCH_SET(rows[i].PROCESSNECK, "Y");
  printf("%s: bottleneck process %s (operation %d of every job, %lld units of work)\n", label, code.c_str(), o + 1,
         work);
}

// The lot pass's plan of this run, for the passes after it to be compared with.
std::vector<JsPlaced> g_lotPlan;

void CompareWithLotPass(const char* label, const std::vector<JsPlaced>& placed) {
  if (g_lotPlan.empty()) return;
  auto key = [](const JsPlaced& a, const JsPlaced& b) { return a.job != b.job ? a.job < b.job : a.op < b.op; };
  std::vector<JsPlaced> a = g_lotPlan, b = placed;
  std::sort(a.begin(), a.end(), key);
  std::sort(b.begin(), b.end(), key);
  int nOther = a.size() == b.size() ? 0 : -1;
  for (size_t i = 0; nOther >= 0 && i < a.size(); ++i)
    if (a[i].job != b[i].job || a[i].op != b[i].op || a[i].start != b[i].start) ++nOther;
  if (nOther == 0) printf("%s: the same plan as the lot pass (every operation at the same start)\n", label);
  else if (nOther > 0) printf("%s: %d operations start otherwise than in the lot pass\n", label, nOther);
  else printf("%s: other operations placed than in the lot pass\n", label);
}

// One pass on a fresh model: 0 valid plan, 1 invalid, 2 no plan.
int RunPass(HMODULE lib, const Pass& pass, const JsInstance& inst, long long best) {
  CBenchHost host;
  BENCH_SET(host.m_master.session.szDataSource, "BENCH");
  BENCH_SET(host.m_master.session.szOwner, "JOBSHOP");
  BENCH_SET(host.m_master.session.szDataLang, "Jpn");
  const __time64_t tStart = Local(2027, 1, 4), tEnd = Local(2027, 2, 3);
  // The first row of a key counts: the pass kind goes in before the model's own rows.
  host.SetParam("KP_PRISCDLKND", pass.kind);
  JsBuildModel(host, inst, "2027/01/04 00:00:00", "2027/02/03 00:00:00", tStart, tEnd);
  if (strcmp(pass.kind, "3") == 0) MarkNeck(host, inst, pass.label);
  host.m_master.control.nFlags |= QV_FLAG_DATACHANGED;
  Find(lib, "VelkSetupResume")(&host.m_master, &host.m_plan);
  double t0 = Now();
  int r = Find(lib, "VelkJobDataCreate")(&host.m_master, &host.m_plan);
  printf("%s: data creation answer %d, %d jobs (expected %d) in %.3f s\n", pass.label, r, host.Count("JOB"),
         inst.nJobs * inst.nMachines, Now() - t0);
  t0 = Now();
  if (pass.bLevel) {
    r = Find(lib, "VelkUnlimitedAssign")(&host.m_master, &host.m_plan);
    if (r == 0) r = Find(lib, "VelkMakeLevel")(&host.m_master, &host.m_plan);
  } else {
    r = Find(lib, "VelkAssign")(&host.m_master, &host.m_plan);
  }
  const double seconds = Now() - t0;
  if (r != 0) {
    printf("%s: not available (the engine answered %d after %.3f s); no plan to check\n", pass.label, r, seconds);
    return 2;
  }
  std::string err;
  const _velkslot& jobs = Slot(host, "JOB");
  const _velkslot& asr = Slot(host, "ASSIGNRESOURCE");
  std::vector<JsPlaced> placed =
      JsCollect(inst, Rows<_job>(jobs), jobs.nCount, Rows<_assignresource>(asr), asr.nCount, err);
  std::string problems = err + JsCheck(inst, placed, JS_UNIT_SECONDS);
  const long long makespan = JsMakespan(placed, tStart, JS_UNIT_SECONDS);
  printf("%s: %.3f s, %d operations placed\n", pass.label, seconds, static_cast<int>(placed.size()));
  if (!problems.empty()) {
    printf("%s: INVALID plan: %s\n", pass.label, problems.c_str());
    return 1;
  }
  if (best > 0)
    printf("%s: valid plan, makespan %lld, best known %lld, gap %.1f %%\n", pass.label, makespan, best,
           100.0 * (makespan - best) / best);
  else printf("%s: valid plan, makespan %lld (no best-known value)\n", pass.label, makespan);
  if (strcmp(pass.name, "lot") == 0) g_lotPlan = placed;
  else CompareWithLotPass(pass.label, placed);
  return 0;
}

// ---- the optimiser mode ------------------------------------------------------------------------
struct Tardiness {
  long long total = 0, makespan = 0;
  int late = 0;
};

// The plan in the host tables checked and measured against the due dates; false when invalid.
bool Measure(CBenchHost& host, const JsInstance& inst, const std::vector<long long>& due, __time64_t tStart,
             const char* label, Tardiness& out) {
  std::string err;
  const _velkslot& jobs = Slot(host, "JOB");
  const _velkslot& asr = Slot(host, "ASSIGNRESOURCE");
  std::vector<JsPlaced> placed = JsCollect(inst, Rows<_job>(jobs), jobs.nCount, Rows<_assignresource>(asr), asr.nCount, err);
  std::string problems = err + JsCheck(inst, placed, JS_UNIT_SECONDS);
  if (!problems.empty()) {
    printf("%s: INVALID plan: %s\n", label, problems.c_str());
    return false;
  }
  std::vector<long long> done(inst.nJobs, tStart);
  for (const JsPlaced& p : placed) done[(size_t)p.job] = std::max(done[(size_t)p.job], p.end);
  for (int j = 0; j < inst.nJobs; j++) {
    long long t = (done[(size_t)j] - due[(size_t)j] + JS_UNIT_SECONDS - 1) / JS_UNIT_SECONDS;
    if (t > 0) {
      out.total += t;
      out.late++;
    }
  }
  out.makespan = JsMakespan(placed, tStart, JS_UNIT_SECONDS);
  return true;
}

// Processor seconds the process has used so far, all threads together.
double ProcessorSeconds() {
  FILETIME c, e, k, u;
  if (!GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u)) return 0;
  auto s = [](const FILETIME& f) { return (double)(((unsigned long long)f.dwHighDateTime << 32) | f.dwLowDateTime) / 1e7; };
  return s(k) + s(u);
}

int RunOptimiser(HMODULE lib, double seconds, int nThreads, int nGenerations, const JsInstance& inst) {
  CBenchHost host;
  BENCH_SET(host.m_master.session.szDataSource, "BENCH");
  BENCH_SET(host.m_master.session.szOwner, "JOBSHOP");
  BENCH_SET(host.m_master.session.szDataLang, "Jpn");
  const __time64_t tStart = Local(2027, 1, 4), tEnd = Local(2027, 2, 3);
  host.SetParam("KP_PRISCDLKND", "1");
  // The due-date term alone, and within it the mean lateness alone: with most orders late
  // it moves with the total tardiness, where the late count would trade a few long delays
  // for many short ones.
  host.SetParam("KP_OPTSCDWGTLST", "1");
  host.SetParam("KP_OPTSCDWGTLSTCNT", "0");
  host.SetParam("KP_OPTSCDWGTLSTAVE", "1");

  host.SetParam("KP_OPTSCDWGTLSTSGM", "0");
  // -generations: a run of a fixed length (seconds 0: no time limit) gives the same plan on
  // any machine and under any load.
  host.SetParam("KP_OPTSCDGNRCNT", std::to_string(nGenerations > 0 ? nGenerations : 100000000).c_str());
  host.SetParam("KP_OPTSCDDNACNT", "30");
  host.SetParam("KP_OPTSCDSDNRATIO", "0.6");
  host.SetParam("KP_OPTSCDSAENB", "1");
  host.SetParam("KP_OPTSCDSACNT", "20");
  host.SetParam("KP_OPTSCDSAINT", "25");
  host.SetParam("KP_OPTSCDSATEMP", "0.05");
  JsBuildModel(host, inst, "2027/01/04 00:00:00", "2027/02/03 00:00:00", tStart, tEnd);
  std::vector<long long> due;
  _order* orders = static_cast<_order*>(const_cast<void*>(Slot(host, "ORDER").pRecords));
  for (int j = 0; j < inst.nJobs; j++) {
    long long sum = 0;
    for (const JsOperation& o : inst.jobs[(size_t)j]) sum += o.duration;
    due.push_back(tStart + (long long)(1.3 * (double)sum * JS_UNIT_SECONDS));
    orders[j].EST = due.back();
  }
  host.m_master.control.nFlags |= QV_FLAG_DATACHANGED;
  Find(lib, "VelkSetupResume")(&host.m_master, &host.m_plan);
  if (Find(lib, "VelkJobDataCreate")(&host.m_master, &host.m_plan) != 0 ||
      Find(lib, "VelkAssign")(&host.m_master, &host.m_plan) != 0) {
    printf("lot pass: not available (the engine made no plan)\n");
    return 2;
  }
  Tardiness lot, opt;
  if (!Measure(host, inst, due, tStart, "lot pass", lot)) return 1;
  printf("lot pass: tardiness %lld late %d makespan %lld\n", lot.total, lot.late, lot.makespan);
  fflush(stdout);
  double t0 = Now(), cpu0 = ProcessorSeconds();
  int r, nEval, nGen, nAhead;
  {
    host.m_master.control.nFlags |= QV_FLAG_DATACHANGED;
    CVelkOpt o(&host.m_master, &host.m_plan);
    o.m_nRunMode = VELK_MODE_OPTIMISE;
    o.m_dStopAfterSeconds = seconds;
    o.m_nThreads = nThreads;
    r = o.Run();
    nEval = o.m_nEvaluations;
    nGen = o.m_nGeneration;
    nAhead = o.m_nTakenAhead;
  }
  if (r != 0) {
    printf("optimised: the optimiser answered %d\n", r);
    return 2;
  }
  if (!Measure(host, inst, due, tStart, "optimised", opt)) return 1;
  printf("optimised: tardiness %lld late %d makespan %lld\n", opt.total, opt.late, opt.makespan);
  const double wall = Now() - t0, cpu = ProcessorSeconds() - cpu0;
  printf("optimiser: %d evaluations (%d made ahead), %d generations in %.1f s, processor time %.1f s (%s threads)\n",
         nEval, nAhead, nGen, wall, cpu, nThreads > 0 ? std::to_string(nThreads).c_str() : "all");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* which = "lot";
  double optSeconds = -1;
  int nThreads = 0, nGenerations = 0;
  if (argc >= 3 && strcmp(argv[1], "-opt") == 0) {
    optSeconds = atof(argv[2]);
    argc -= 2;
    argv += 2;
    if (argc >= 3 && strcmp(argv[1], "-threads") == 0) {
      nThreads = atoi(argv[2]);
      argc -= 2;
      argv += 2;
    }
    if (argc >= 3 && strcmp(argv[1], "-generations") == 0) {
      nGenerations = atoi(argv[2]);
      argc -= 2;
      argv += 2;
    }
  }
  if (argc >= 3 && strcmp(argv[1], "-pass") == 0) {
    which = argv[2];
    argc -= 2;
    argv += 2;
  }
  bool bKnown = strcmp(which, "all") == 0 || optSeconds >= 0;
  for (const Pass& p : kPasses) bKnown = bKnown || strcmp(which, p.name) == 0;
  if (argc < 2 || argc > 3 || !bKnown) {
    fprintf(stderr,
            "usage: bench_jobshop [-pass lot|process|dbr|level|all] <instance file> [best-known makespan]\n"
            "       bench_jobshop -opt <seconds> [-threads <n>] [-generations <n>] <instance file> [best-known "
            "makespan]\n");
    return 1;
  }
  std::string text, err;
  JsInstance inst;
  if (!ReadText(argv[1], text)) {
    fprintf(stderr, "bench_jobshop: cannot read %s\n", argv[1]);
    return 1;
  }
  if (!JsParse(text, inst, err)) {
    fprintf(stderr, "bench_jobshop: %s: %s\n", argv[1], err.c_str());
    return 1;
  }
  for (const auto& job : inst.jobs)
    for (const JsOperation& o : job)
      if (o.duration < 1) {
        fprintf(stderr, "bench_jobshop: a duration of 0 cannot be expressed (a job lasts at least one second)\n");
        return 1;
      }
  const long long best = argc == 3 ? atoll(argv[2]) : JsBestKnown(text);
  HMODULE lib = LoadLibraryA("Velk7.dll");
  for (const char* name :
       {"VelkSetupResume", "VelkJobDataCreate", "VelkAssign", "VelkUnlimitedAssign", "VelkMakeLevel"})
    if (Find(lib, name) == nullptr) {
      fprintf(stderr, "bench_jobshop: the engine library Velk7.dll or its exports are missing\n");
      return 2;
    }
  printf("instance %s: %d jobs x %d machines, best known %lld\n", argv[1], inst.nJobs, inst.nMachines, best);
  if (optSeconds >= 0) return RunOptimiser(lib, optSeconds, nThreads, nGenerations, inst);
  int worst = 0;
  for (const Pass& p : kPasses)
    if (strcmp(which, "all") == 0 || strcmp(which, p.name) == 0) worst = std::max(worst, RunPass(lib, p, inst, best));
  return worst;
}
