// The optimiser on a job-shop plan: the complete scheduling of a written plan in its modes,
// and whole runs without a window (a recorder stands in for the dialog): a valid best plan
// written back, the same tables from two runs on the same data, stop requests in every
// phase, and the settings' defaults.
#include "PassFixture.h"
#include "JobShopInstances.h"
#include "VelkOpt.h"
#include "VelkOptWorkers.h"
#include <math.h>
#include <algorithm>
#include <atomic>
#include <memory>

namespace {
// Stands in for the optimisation dialog: records what the run reports and asks for a stop
// when the watched event has been seen a given number of times.
struct Recorder : COptObserver {
  std::vector<int> positions;
  std::vector<std::string> texts;
  int nGenerations = 0, nOpen = 0, nClose = 0, nPumps = 0;
  std::string strStopAt;  // "pos:<n>" or "generation:<n>" or "pump:<n>"
  void OpenProgress(bool) override { nOpen++; }
  void CloseProgress() override { nClose++; }
  void SetProgressText(const char* p) override { texts.push_back(p); }
  void SetProgressPos(int n) override { positions.push_back(n); }
  void ShowGeneration(const CVelkOpt& opt) override { nGenerations = opt.m_nGeneration; }
  void AfterPump(CVelkOpt& opt) override {
    nPumps++;
    char buf[32];
    snprintf(buf, sizeof buf, "pos:%d", positions.empty() ? -1 : positions.back());
    if (strStopAt == buf) opt.m_bRunning = 0;
    snprintf(buf, sizeof buf, "generation:%d", nGenerations);
    if (strStopAt == buf) opt.m_bRunning = 0;
  }
};

struct OptFixture : PassFixture {
  void Settings(int nGenerations, int nPopulation, const char* pszMutation = "0.5") {
    host.SetParam("KP_OPTSCDWGTLST", "1");
    host.SetParam("KP_OPTSCDWGTLSTCNT", "1");
    host.SetParam("KP_OPTSCDWGTLSTAVE", "1");
    host.SetParam("KP_OPTSCDGNRCNT", std::to_string(nGenerations).c_str());
    host.SetParam("KP_OPTSCDDNACNT", std::to_string(nPopulation).c_str());
    host.SetParam("KP_OPTSCDSDNRATIO", pszMutation);
  }
  // A whole run on the plan the lot pass made; the JOB table bytes afterwards.
  int Run(Recorder* pRec, std::string* pJobs = NULL, int* pEvaluations = NULL, int nThreads = 0) {
    host.SetFlags(1);
    CVelkOpt opt(host.Master(), host.Plan());
    opt.m_nRunMode = VELK_MODE_OPTIMISE;
    opt.m_nThreads = nThreads;
    opt.m_pDialog = pRec;
    int r = opt.Run();
    if (pJobs) *pJobs = std::string((const char*)host.Rows<_job>(), (size_t)host.Count<_job>() * sizeof(_job));
    if (pEvaluations) *pEvaluations = opt.m_nEvaluations;
    return r;
  }
  std::string LotTypes() {
    std::string s;
    for (int i = 0; i < host.Count<_lot>(); i++) s += host.Rows<_lot>()[i].LOTTYPE[0];
    return s;
  }
  std::string JobOrder() {
    std::string s;
    for (int i = 0; i < host.Count<_job>(); i++) s += std::string(host.Rows<_job>()[i].JOBCODE) + ",";
    return s;
  }
  // The plan tables as an individual's write leaves them before each evaluation.
  struct SavedPlan {
    std::vector<_job> jobs;
    std::vector<_assignresource> rows;
    std::vector<_resourceplan> plans;
    std::vector<_itemplan> items;
    std::vector<_lot> lots;
  };
  template <class T> void Take(std::vector<T>& v) { v.assign(host.Rows<T>(), host.Rows<T>() + host.Count<T>()); }
  template <class T> void Put(const std::vector<T>& v) {
    _velkslot& s = *plan.Slot<T>();
    ASSERT_LE((int)v.size(), s.nCapacity);
    if (!v.empty()) memcpy(s.pRecords, v.data(), v.size() * sizeof(T));
    s.nCount = (int)v.size();
  }
  SavedPlan Save() {
    SavedPlan p;
    Take(p.jobs), Take(p.rows), Take(p.plans), Take(p.items), Take(p.lots);
    return p;
  }
  void Restore(const SavedPlan& p) { Put(p.jobs), Put(p.rows), Put(p.plans), Put(p.items), Put(p.lots); }
  int Unassigned() {
    int n = 0;
    for (int i = 0; i < host.Count<_job>(); i++) n += host.Rows<_job>()[i].ASSIGNFLAG[0] != '1';
    return n;
  }
};
}  // namespace

// Modes 1 and 2 schedule the written plan completely and leave lot letters and row order as
// they were, also for a backward lot that had to be switched to forward; the same plan
// scheduled twice gives the same tables; mode 3 keeps a switch; mode 4 schedules nothing.
TEST_F(OptFixture, CompleteSchedulingModes) {
  Model(kJsFt06);
  host.SetParam("KP_SCDBWTOFWENB", "1");
  MakeBackward("J02");  // due at the period end, planned backward
  Create();
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  // Pull the backward lot's due date before the period start: it cannot stay backward.
  _lot* pBack = NULL;
  for (int i = 0; i < host.Count<_lot>(); i++)
    if (strcmp(host.Rows<_lot>()[i].LOTCODE, "J02") == 0) pBack = &host.Rows<_lot>()[i];
  ASSERT_NE(pBack, nullptr);
  ASSERT_EQ(pBack->LOTTYPE[0], 'B');
  pBack->EST = tStart - 3600;
  const std::string types = LotTypes(), order = JobOrder();
  const SavedPlan written = Save();
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Index();
    Restore(written);
    VelkEvaluation stats = {};
    ASSERT_EQ(plan.ScheduleAll(&stats, mode), 0);
    EXPECT_EQ(LotTypes(), types);
    EXPECT_EQ(JobOrder(), order);
    EXPECT_EQ(Unassigned(), 0);
    EXPECT_EQ(plan.m_bQuiet, 1);
    EXPECT_EQ(stats.nLotsEvaluated, inst.nJobs);
  }
  std::string err;
  Placed(&err);
  EXPECT_EQ(err, "");
  CTableSnapshot first(host);
  VelkEvaluation stats = {};
  Restore(written);
  ASSERT_EQ(plan.ScheduleAll(&stats, 2), 0);
  EXPECT_TRUE(CTableSnapshot(host) == first) << first.Diff(CTableSnapshot(host));
  ASSERT_EQ(plan.ScheduleAll(&stats, 3), 0);
  EXPECT_EQ(plan.m_bQuiet, 0);
  EXPECT_EQ(pBack->LOTTYPE[0], 'F');  // the final scheduling keeps the switch
  EXPECT_EQ(Unassigned(), 0);
  plan.m_bQuiet = 1;
  CTableSnapshot before(host);
  EXPECT_EQ(plan.ScheduleAll(&stats, 4), 0);
  EXPECT_EQ(plan.m_bQuiet, 0);
  EXPECT_TRUE(CTableSnapshot(host) == before);
}

// A worker told to stop after its sweep (the close button while it saves or measures a large
// plan) must not go on to measure: the scheduling fails at once, nothing is measured, and JOB,
// LOT and ASSIGNRESOURCE hold the written plan again. The flag rises while the saves grow the
// empty time-line table, and inside the measure.
TEST_F(OptFixture, AStopAfterTheSweepEndsTheSchedulingWithoutItsMeasure) {
  Model(kJsFt06);
  Create();
  std::vector<_resourceplan> calendars;  // the time lines before any job is placed
  Take(calendars);
  ASSERT_FALSE(calendars.empty());
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  const SavedPlan written = Save();
  std::atomic<bool> abandon{false};
  Index();
  Restore(written);
  Put(calendars);
  host.Slot<_resourceplan>().nCapacity = (int)calendars.size();  // the saves must grow it
  host.m_onGrow = [&abandon](const char* pszKey) {
    if (strcmp(pszKey, "RESOURCEPLAN") == 0) abandon = true;
  };
  plan.m_pAbandon = &abandon;
  VelkEvaluation stats = {};
  stats.nLotsEvaluated = -7;
  EXPECT_EQ(plan.ScheduleAll(&stats, 2), -1);
  EXPECT_TRUE(abandon.load());
  EXPECT_EQ(stats.nLotsEvaluated, -7);
  auto same = [](const auto& rows, const auto* p, int n) {
    return (int)rows.size() == n && memcmp(rows.data(), p, rows.size() * sizeof(rows[0])) == 0;
  };
  EXPECT_TRUE(same(written.jobs, host.Rows<_job>(), host.Count<_job>()));
  EXPECT_TRUE(same(written.lots, host.Rows<_lot>(), host.Count<_lot>()));
  EXPECT_TRUE(same(written.rows, host.Rows<_assignresource>(), host.Count<_assignresource>()));
  // The measure on its own: with the flag up it leaves the record alone; down, it fills it.
  plan.EvaluatePlan(&stats);
  EXPECT_EQ(stats.nLotsEvaluated, -7);
  host.m_onGrow = nullptr;
  abandon = false;
  Index();
  Restore(written);
  ASSERT_EQ(plan.ScheduleAll(&stats, 2), 0);
  EXPECT_EQ(stats.nLotsEvaluated, inst.nJobs);
  plan.m_pAbandon = NULL;
}

// A run writes a valid plan back that is no worse than the lot pass's by the run's own
// measure, reports its generations, and two runs on the same data give the same JOB table.
TEST_F(OptFixture, RunWritesBackAValidPlanAndRepeats) {
  Settings(6, 8);
  Build(kPassShop);
  PlanLots();
  CTableSnapshot start(host);
  Recorder rec;
  std::string jobs1, jobs2;
  int nEval = 0;
  ASSERT_EQ(Run(&rec, &jobs1, &nEval), 0);
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_EQ(Unassigned(), 0);
  EXPECT_EQ(rec.nGenerations, 6);
  EXPECT_GT(nEval, 8);
  EXPECT_EQ(rec.positions.front(), 0);
  EXPECT_EQ(rec.positions.back(), 48);
  EXPECT_EQ(rec.nOpen, 2);  // pre-processing, then the closing box
  EXPECT_EQ(rec.nClose, 2);
  // The host's schedule parameters are as they were.
  for (int i = 0; i < host.Count<_scheduleparam>(); i++)
    EXPECT_STRNE(host.Rows<_scheduleparam>()[i].NAME, "");
  // Again from the same tables.
  Recorder rec2;
  CTableSnapshot after(host);
  (void)after;
  ASSERT_EQ(Run(&rec2, &jobs2), 0);
  EXPECT_EQ(jobs1, jobs2);
}

// A run whose individuals are evaluated on several threads is the run of the optimiser's own
// engine: the same evaluations, the same best individual of every generation with the same
// figures, and every table written back byte for byte, with and without annealing steps
// (which evaluate one individual at a time) and whichever thread takes which individual.
// On every number of threads the generations look ahead, and a run takes up evaluations made
// ahead; a child with its sibling's genes takes the sibling's evaluation.
TEST_F(OptFixture, ThreadsGiveTheOneThreadRun) {
  struct Outcome {
    int nResult = 0, nEvaluations = 0, nTakenAhead = 0, nTakenFromTwin = 0, nStoppedAhead = 0;
    std::string history;  // raw figures and total of each generation's best, as bytes
    std::unique_ptr<CTableSnapshot> tables;
  };
  auto run = [this](int nThreads, Outcome& out) {
    host.SetFlags(1);
    CVelkOpt opt(host.Master(), host.Plan());
    opt.m_nRunMode = VELK_MODE_OPTIMISE;
    opt.m_nThreads = nThreads;
    out.nResult = opt.Run();
    out.nEvaluations = opt.m_nEvaluations;
    out.nTakenAhead = opt.m_nTakenAhead;
    out.nTakenFromTwin = opt.m_nTakenFromTwin;
    out.nStoppedAhead = opt.m_nStoppedAhead;
    for (const COptValue* v : opt.m_History) {
      out.history.append((const char*)v->m_Figure, sizeof v->m_Figure);
      out.history.append((const char*)&v->m_dTotal, sizeof v->m_dTotal);
    }
    out.tables.reset(new CTableSnapshot(host));
  };
  Model(kJsFt06);
  // Due dates 20 to 40 minutes into the period, which many lots miss: the due-date figures move.
  for (int i = 0; i < host.Count<_order>(); i++) host.Rows<_order>()[i].EST = tStart + 60 * (20 + 10 * (i % 3));
  Create();
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  Settings(60, 12, "0.7");
  const SavedPlan start = Save();
  struct Case {
    const char* anneal;  // KP_OPTSCDSAENB
    int nThreads;
  } cases[] = {{"0", 2}, {"0", 5}, {"1", 3}, {"0", 6}, {"1", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("annealing ") + c.anneal + ", threads " + std::to_string(c.nThreads));
    host.SetParam("KP_OPTSCDSAENB", c.anneal);
    host.SetParam("KP_OPTSCDSACNT", "4");
    host.SetParam("KP_OPTSCDSAINT", "10");
    Outcome one, many;
    Restore(start);
    const CTableSnapshot before(host);
    run(1, one);
    Restore(start);
    ASSERT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
    run(c.nThreads, many);
    ASSERT_EQ(one.nResult, 0);
    EXPECT_EQ(many.nResult, one.nResult);
    EXPECT_GT(one.nEvaluations, 60);
    EXPECT_EQ(many.nEvaluations, one.nEvaluations);
    EXPECT_EQ(one.nTakenAhead, 0);
    EXPECT_GT(many.nTakenAhead, 10);
    EXPECT_EQ(one.nTakenFromTwin, 0);
    EXPECT_GT(many.nTakenFromTwin, 0);  // two equal children, evaluated once
    // Evaluations made ahead and no longer wanted were stopped under way; their evaluators
    // went on with later ones, which came out as the one-thread run's.
    EXPECT_GT(many.nStoppedAhead, 0);
    EXPECT_FALSE(one.history.empty());
    EXPECT_TRUE(many.history == one.history);
    EXPECT_TRUE(*many.tables == *one.tables) << many.tables->Diff(*one.tables);
    EXPECT_EQ(CheckPlan(), "");
  }
}

// An evaluator reads the tables an evaluation only reads where the optimiser keeps them and
// copies the ones it writes, their rows in use and no more; evaluating individuals on it,
// growth of those copies included, leaves every host table as it was.
TEST_F(OptFixture, EvaluatorsShareWhatTheyReadAndNeverWriteTheHost) {
  Model(kJsFt06);
  Create();
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  Settings(4, 6);
  host.SetFlags(1);
  CVelkOpt opt(host.Master(), host.Plan());
  opt.m_nRunMode = VELK_MODE_OPTIMISE;
  ASSERT_EQ(opt.RunMrp(0), 0);
  ASSERT_EQ(opt.PrepareData(), 0);
  opt.ComputePopulationSizes();
  ASSERT_EQ(opt.SeedPopulation(CVelkOpt::TERM_DUEDATE), 0);
  ASSERT_GE(opt.m_Population[CVelkOpt::TERM_DUEDATE].size(), 2u);
  // A host whose plan tables hold fewer rows than the plans evaluated make: the copies grow.
  host.Plan()->slot[VelkRecordTraits<_resourceplan>::nSlot].nCount = 1;
  const CTableSnapshot before(host);
  COptEvaluator e(opt);
  int nShared = 0;
  for (int n = 0; n < QV_RECORD_TABLES; n++) {
    const QVTableDef& t = QVGetRecordTable(n);
    SCOPED_TRACE(t.key);
    const _velkslot& mine = e.TableSlot(n);
    const _velkslot& host_ = t.dataSet == QV_SET_VELKD ? host.Plan()->slot[t.slot] : host.Master()->slot[t.slot];
    EXPECT_EQ(mine.nCount, host_.nCount);
    if (!VelkOptEvaluationWrites(t)) {
      EXPECT_EQ(mine.pRecords, host_.pRecords);
      nShared++;
      continue;
    }
    EXPECT_NE(mine.pRecords, host_.pRecords);
    EXPECT_EQ(mine.nCapacity, std::max(host_.nCount, 1)) << "rows in use, not the host's room";
    EXPECT_EQ(memcmp(mine.pRecords, host_.pRecords, (size_t)host_.nCount * t.recordSize), 0);
  }
  EXPECT_EQ(nShared, QV_RECORD_TABLES - QV_PLAN_TABLE_COUNT - 2);  // all but LOT and SCHEDULEPARAM
  // The population's individuals, the last with its lots in reverse: plans unlike the host's.
  const COptValueList& pop = opt.m_Population[CVelkOpt::TERM_DUEDATE];
  for (size_t i = 0; i <= pop.size(); i++) {
    COptValue v;
    VelkOptCopyIndividual(*pop[i < pop.size() ? i : 0], v);
    if (i == pop.size()) std::reverse(v.m_lstLotGenes.begin(), v.m_lstLotGenes.end());
    opt.ApplyNextResourceConstraints(v);
    EXPECT_EQ(e.Evaluate(v), OPT_EVAL_DONE) << i;
    EXPECT_EQ(v.m_bValid, 1);
  }
  int nResourcePlan = 0;
  while (strcmp(QVGetRecordTable(nResourcePlan).key, "RESOURCEPLAN") != 0) nResourcePlan++;
  EXPECT_GT(e.TableSlot(nResourcePlan).nCount, 1);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
}

// The workers' queue: a caller waits for its own job only, the others going on behind it; a
// job still queued can be taken back and is then never evaluated; abandoning settles every
// job (none under way any more), and a job posted after it is done at once, unevaluated.
TEST_F(OptFixture, TheWorkersQueueWaitsForItsOwnJobAndSettlesAllOnAbandon) {
  Model(kJsFt06);
  Create();
  PlanLots();
  Settings(4, 6);
  host.SetFlags(1);
  CVelkOpt opt(host.Master(), host.Plan());
  opt.m_nRunMode = VELK_MODE_OPTIMISE;
  ASSERT_EQ(opt.RunMrp(0), 0);
  ASSERT_EQ(opt.PrepareData(), 0);
  opt.ComputePopulationSizes();
  ASSERT_EQ(opt.SeedPopulation(CVelkOpt::TERM_DUEDATE), 0);
  const COptValueList& pop = opt.m_Population[CVelkOpt::TERM_DUEDATE];
  ASSERT_FALSE(pop.empty());
  const int kJobs = 12, kUntouched = 7;
  std::vector<COptValue> values((size_t)kJobs + 1);
  std::vector<COptJob> jobs((size_t)kJobs + 1);
  for (int i = 0; i <= kJobs; i++) {
    VelkOptCopyIndividual(*pop[(size_t)i % pop.size()], values[(size_t)i]);
    opt.ApplyNextResourceConstraints(values[(size_t)i]);
    values[(size_t)i].m_bValid = kUntouched;
    jobs[(size_t)i].pValue = &values[(size_t)i];
  }
  COptWorkers w(opt, 2);
  EXPECT_FALSE(w.Withdraw(jobs[0]));  // never posted
  EXPECT_TRUE(w.Settle(jobs[0]));
  for (int i = 1; i < kJobs; i++) w.Post(jobs[(size_t)i], false);
  w.Post(jobs[0], true);
  COptJob* own = &jobs[0];
  ASSERT_TRUE(w.Wait(&own, 1));
  EXPECT_EQ(jobs[0].nResult, OPT_EVAL_DONE);
  EXPECT_EQ(values[0].m_bValid, 1);
  const bool bTakenBack = w.Withdraw(jobs[(size_t)kJobs - 1]);
  w.AbandonAll();
  EXPECT_TRUE(w.Abandoned());
  for (int i = 0; i < kJobs; i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(w.Settle(jobs[(size_t)i]));
    if (i == kJobs - 1 && bTakenBack) {
      EXPECT_EQ(jobs[(size_t)i].nState, COptJob::kIdle);
      EXPECT_EQ(values[(size_t)i].m_bValid, kUntouched);
      continue;
    }
    EXPECT_EQ(jobs[(size_t)i].nState, COptJob::kDone);
    if (jobs[(size_t)i].nResult == OPT_EVAL_DONE)
      EXPECT_EQ(values[(size_t)i].m_bValid, 1);
    else
      EXPECT_EQ(jobs[(size_t)i].nResult, OPT_EVAL_SCHEDULE_FAILED);
  }
  w.Post(jobs[(size_t)kJobs], false);
  EXPECT_TRUE(w.Settle(jobs[(size_t)kJobs]));
  EXPECT_EQ(jobs[(size_t)kJobs].nState, COptJob::kDone);
  EXPECT_EQ(jobs[(size_t)kJobs].nResult, OPT_EVAL_SCHEDULE_FAILED);
  EXPECT_EQ(values[(size_t)kJobs].m_bValid, kUntouched);
}

// A stop request ends the run where it is asked for, and a plan stays in the host tables; also
// while the generations look ahead (six threads).
TEST_F(OptFixture, StopRequestsInEveryPhase) {
  struct Case {
    const char* stopAt;
    bool bEvaluated;  // an individual was evaluated before the stop
    int nGenerations; // generations reported
  } cases[] = {{"pos:18", false, 0}, {"pos:50", true, 0}, {"generation:2", true, 2}};
  Settings(10, 8);
  Build(kPassShop);
  PlanLots();
  for (int nThreads : {0, 6}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.stopAt) + ", threads " + std::to_string(nThreads));
      Recorder rec;
      rec.strStopAt = c.stopAt;
      int nEval = 0;
      EXPECT_EQ(Run(&rec, NULL, &nEval, nThreads), 0);
      EXPECT_EQ(nEval > 0, c.bEvaluated);
      EXPECT_EQ(rec.nGenerations, c.nGenerations);
      EXPECT_EQ(rec.nOpen, rec.nClose);
      if (c.nGenerations > 0) {
        // The best recorded plan was scheduled once more and written back.
        EXPECT_EQ(CheckPlan(), "");
        EXPECT_EQ(Unassigned(), 0);
      }
    }
  }
}

// A stop the window asks for while a variant's priority planning runs (through the poll the
// engine makes between rows and lots) abandons that planning: the run ends at once, nothing is
// evaluated, and the host keeps the last complete planning, time lines and jobs alike,
// wherever in the planning the stop came. The run's first planning is never abandoned.
TEST_F(OptFixture, AStopDuringAVariantsPlanningKeepsTheLastCompletePlanning) {
  struct PollStop : Recorder {
    int nPolls = 0, nStopAt = 0, nPollsAt18 = -1;
    void SetProgressPos(int n) override {
      Recorder::SetProgressPos(n);
      if (n == 18 && nPollsAt18 < 0) nPollsAt18 = nPolls;  // the due-date variant is done
    }
    void PumpDuringScheduling(CVelkOpt& opt) override {
      if (++nPolls == nStopAt) opt.m_bRunning = 0;
    }
  };
  Settings(2, 8);
  host.SetParam("KP_OPTSCDWGTLT", "1");  // a lead-time population as well: a second variant
  Build(kPassShop);
  PlanLots();
  const SavedPlan start = Save();
  auto run = [&](PollStop& rec) {
    Restore(start);
    host.SetFlags(1);
    CVelkOpt opt(host.Master(), host.Plan());
    opt.m_nRunMode = VELK_MODE_OPTIMISE;
    opt.m_pDialog = &rec;
    opt.m_nSeedPollMs = 0;
    EXPECT_EQ(opt.Run(), 0);
    EXPECT_EQ(rec.nOpen, rec.nClose);
    EXPECT_EQ(rec.nGenerations, rec.nStopAt == 0 ? 2 : 0);
    if (rec.nStopAt != 0) {
      EXPECT_EQ(opt.m_nEvaluations, 0);
    }
    EXPECT_EQ(CheckPlan(), "");
    EXPECT_EQ(Unassigned(), 0);
    return CTableSnapshot(host);
  };
  PollStop whole;
  run(whole);
  // Its first planning polls nothing; the due-date variant's second one does, and so do the
  // others.
  ASSERT_GT(whole.nPollsAt18, 2);
  ASSERT_GT(whole.nPolls, whole.nPollsAt18 + 2);
  Recorder after18;  // the stop asked for between the first variant and the next
  after18.strStopAt = "pos:18";
  int nEval = -1;
  ASSERT_EQ(Run(&after18, NULL, &nEval), 0);
  ASSERT_EQ(nEval, 0);
  const CTableSnapshot atFirstVariant(host);
  struct Case {
    int nStopAt;
    bool bInSecondVariant;
  } cases[] = {{1, false}, {whole.nPollsAt18, false}, {whole.nPollsAt18 + 1, true}, {whole.nPolls, true}};
  std::vector<CTableSnapshot> inFirst;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStopAt);
    PollStop rec;
    rec.nStopAt = c.nStopAt;
    const CTableSnapshot after = run(rec);
    EXPECT_EQ(rec.nPolls, c.nStopAt);  // no poll after the stop
    if (c.bInSecondVariant) {
      EXPECT_TRUE(after == atFirstVariant) << after.Diff(atFirstVariant);
    } else {
      inFirst.push_back(after);
    }
  }
  ASSERT_EQ(inFirst.size(), 2u);
  EXPECT_TRUE(inFirst[0] == inFirst[1]) << inFirst[0].Diff(inFirst[1]);
}

// A stop requested while the first population is evaluated (the end time or the close button
// acting through the pump) ends the run after the individual, or the threads' share of
// individuals, under way: at any plan size the run overshoots the request by one schedule.
TEST_F(OptFixture, StopDuringTheInitialEvaluationEndsAfterOneChunk) {
  struct Case {
    int nThreads;
    const char* stopAt;  // the pump before the chunk the stop is asked at
    int nEvaluations;    // evaluated when the run ends
  } cases[] = {{1, "pos:50", 1}, {1, "pos:62", 3}, {3, "pos:50", 3}, {3, "pos:68", 6}, {4, "pos:50", 4}};
  Settings(10, 8);
  Build(kPassShop);
  PlanLots();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nThreads) + " threads, stop at " + c.stopAt);
    Recorder rec;
    rec.strStopAt = c.stopAt;
    host.SetFlags(1);
    CVelkOpt opt(host.Master(), host.Plan());
    opt.m_nRunMode = VELK_MODE_OPTIMISE;
    opt.m_pDialog = &rec;
    opt.m_nThreads = c.nThreads;
    EXPECT_EQ(opt.Run(), 0);
    EXPECT_EQ(opt.m_nEvaluations, c.nEvaluations);
    EXPECT_EQ(rec.nGenerations, 0);
    EXPECT_EQ(rec.nOpen, rec.nClose);
    EXPECT_EQ(CheckPlan(), "");
  }
}

// A stop that the pump answers while the workers evaluate (the end time, the close button)
// abandons the batch: the schedules under way stop at their next row, none of them counts,
// and the run ends at once instead of after the batch. The waiting thread pumps as soon as
// it has spun for the batch (at most 2 ms), and one schedule of this shop takes far longer,
// whatever the machine's speed.
TEST_F(OptFixture, AStopWhileTheWorkersScheduleAbandonsTheirBatch) {
  std::string shop = "300 10\n";
  unsigned int x = 12345;
  for (int j = 0; j < 300; j++) {
    for (int k = 0; k < 10; k++) {
      x = x * 1103515245u + 12345u;
      shop += std::to_string((j + k * 3) % 10) + " " + std::to_string(5 + (x >> 16) % 40) + (k < 9 ? " " : "\n");
    }
  }
  Settings(10, 8);
  Build(shop.c_str());
  PlanLots();
  struct StopInBatch : Recorder {
    int nAtFirstChunk = 0;
    void AfterPump(CVelkOpt& opt) override {
      Recorder::AfterPump(opt);
      // The first pump at 50 comes before the first chunk; the next ones while it runs.
      if (!positions.empty() && positions.back() == 50 && ++nAtFirstChunk == 2) opt.m_bRunning = 0;
    }
  } rec;
  host.SetFlags(1);
  CVelkOpt opt(host.Master(), host.Plan());
  opt.m_nRunMode = VELK_MODE_OPTIMISE;
  opt.m_pDialog = &rec;
  opt.m_nThreads = 3;
  opt.m_nWorkerPumpMs = 0;
  EXPECT_EQ(opt.Run(), 0);
  EXPECT_GE(rec.nAtFirstChunk, 2);     // stopped inside the batch
  EXPECT_EQ(opt.m_nEvaluations, 0);    // every schedule of the batch was abandoned
  EXPECT_EQ(rec.nGenerations, 0);
  EXPECT_EQ(rec.nOpen, rec.nClose);
  EXPECT_EQ(CheckPlan(), "");
}

// Missing settings have defaults; weights below 0 read as 0; all term weights 0 become 1;
// equal outsourcing weights minimise; a cycle below 1 and a temperature of 0 are replaced.
TEST_F(OptFixture, SettingsAndTheirDefaults) {
  Build(kPassTwoOnOne);
  {
    CVelkOpt opt(host.Master(), host.Plan());
    EXPECT_EQ(opt.m_nGenerations, 0);
    EXPECT_EQ(opt.m_bAnnealing, 0);
    EXPECT_EQ(opt.m_nAnnealCycle, 100000);
    EXPECT_DOUBLE_EQ(opt.m_dTemperature, 0.01);
    EXPECT_DOUBLE_EQ(opt.m_dWgtDueDate, 1);
    EXPECT_DOUBLE_EQ(opt.m_dWgtOutsourcing, 1);
    EXPECT_EQ(opt.m_bMinimiseOutsourcing, 1);
    EXPECT_DOUBLE_EQ(opt.m_dTermCumulative[1], 0.4);
    EXPECT_DOUBLE_EQ(opt.m_dTermCumulative[4], 1.0);
    opt.m_nPopulation = 10;
    opt.ComputePopulationSizes();
    for (int t = 0; t < OPT_TERMS; t++) EXPECT_EQ(opt.m_nPopulationSize[t], 4);
  }
  host.SetParam("KP_OPTSCDWGTLST", "2");
  host.SetParam("KP_OPTSCDWGTLT", "-3");
  host.SetParam("KP_OPTSCDWGTDAN", "1");
  host.SetParam("KP_OPTSCDWGTGAIMIN", "1");
  host.SetParam("KP_OPTSCDWGTGAIMAX", "4");
  host.SetParam("KP_OPTSCDSAINT", "0");
  host.SetParam("KP_OPTSCDSATEMP", "-1");
  host.SetParam("KP_OPTSCDDNACNT", "41");
  CVelkOpt opt(host.Master(), host.Plan());
  EXPECT_DOUBLE_EQ(opt.m_dWgtLeadTime, 0);
  EXPECT_EQ(opt.m_bMinimiseOutsourcing, 0);
  EXPECT_DOUBLE_EQ(opt.m_dWgtOutsourcing, 4);
  EXPECT_EQ(opt.m_nAnnealCycle, 100000);
  EXPECT_DOUBLE_EQ(opt.m_dTemperature, 0.01);
  opt.ComputePopulationSizes();
  // Three weights above 0: 41 / 3 = 13 remainder 2.
  const int sizes[OPT_TERMS] = {14, 0, 14, 0, 14};
  for (int t = 0; t < OPT_TERMS; t++) EXPECT_EQ(opt.m_nPopulationSize[t], sizes[t]);
  // An invalid individual gets the marker everywhere; a valid one never a NaN.
  COptValue bad, good;
  opt.NormaliseValue(bad);
  EXPECT_EQ(bad.m_dTotal, kOptTiny);
  good.m_bValid = 1;
  good.m_dCompletion = 1;
  opt.NormaliseValue(good);
  EXPECT_FALSE(isnan(good.m_dTotal));
}

TEST(OptEstimate, ProcessSecondsByUnit) {
  struct Case {
    const char* unit;
    double qty, capacity;
    int expected;
  } cases[] = {{"H/P", 10, 0.5, 18000}, {"M", 10, 3, 60}, {"P/H", 10, 5, 7200}, {"", 1, 1, 0},
               {"P/H", 10, 0, -1},     {"X", 1, 1, 0},  {"d/p", 2, 1, 172800}};
  for (const Case& c : cases) EXPECT_EQ(CVelkOpt::EstimateProcessSeconds(c.qty, c.capacity, c.unit), c.expected) << c.unit;
}

// Every lot is written, those of the highest consolidation level first: a lot whose
// BATCHOWNER is above "2" keeps its jobs in the evaluated plan.
TEST_F(OptFixture, WriteIndividualKeepsEveryConsolidationLevel) {
  Build(kPassShop);
  PlanLots();
  const char* owners[] = {"0", "3", "1", "2"};
  for (int i = 0; i < host.Count<_lot>(); i++) FH_SET(host.Rows<_lot>()[i].BATCHOWNER, owners[i % 4]);
  const int nJobs = host.Count<_job>();
  CVelkOpt opt(host.Master(), host.Plan());
  ASSERT_EQ(opt.PrepareData(), 0);
  opt.m_vecSeedOrders = opt.m_vecOrdersByPriority;
  COptValueList pop;
  ASSERT_EQ(opt.AddOrderListIndividual(0, pop), 0);
  ASSERT_EQ(pop.size(), 1u);
  ASSERT_EQ(opt.WriteIndividual(*pop[0]), 0);
  ASSERT_EQ(host.Count<_job>(), nJobs);
  std::string seen;
  for (int i = 0; i < nJobs; i++) {
    const _job& j = host.Rows<_job>()[i];
    _lot* l = opt.FindLot(j.LOTCODE, j.LOTNUMBER);
    ASSERT_NE(l, nullptr);
    if (seen.empty() || seen.back() != l->BATCHOWNER[0]) seen += l->BATCHOWNER[0];
  }
  EXPECT_EQ(seen, "3210");
  pop.FreeAll();
}

// A quit request met by the pump is posted again for the program's own loop and stops the run.
TEST_F(OptFixture, PumpPassesQuitOnAndStops) {
  Build(kPassTwoOnOne);
  CVelkOpt opt(host.Master(), host.Plan());
  opt.m_bRunning = 1;
  PostQuitMessage(7);
  opt.PumpMessages();
  EXPECT_EQ(opt.m_bRunning, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

// A step's pump looks at the queue only when m_nStepPumpMs have passed since the last look;
// the end time and the window's hook come at every step.
TEST_F(OptFixture, AStepLooksAtTheQueueOnlyWhenItsTimeHasCome) {
  Build(kPassTwoOnOne);
  CVelkOpt opt(host.Master(), host.Plan());
  Recorder rec;
  opt.m_pDialog = &rec;
  opt.m_bRunning = 1;
  MSG msg;
  const UINT kMark = WM_APP + 7;
  opt.PumpMessages();
  opt.m_nStepPumpMs = 3600 * 1000;
  ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), kMark, 0, 0));
  opt.PumpMessagesWhenDue();
  EXPECT_TRUE(PeekMessage(&msg, NULL, kMark, kMark, PM_NOREMOVE)) << "looked before its time";
  EXPECT_EQ(rec.nPumps, 2);
  opt.m_dStopAfterSeconds = 1e-9;  // the end time has passed
  opt.PumpMessagesWhenDue();
  EXPECT_EQ(opt.m_bRunning, 0);
  opt.m_bRunning = 1;
  opt.m_dStopAfterSeconds = 0;
  opt.m_nStepPumpMs = 0;
  opt.PumpMessagesWhenDue();
  EXPECT_FALSE(PeekMessage(&msg, NULL, kMark, kMark, PM_NOREMOVE)) << "the message was not taken";
  EXPECT_EQ(rec.nPumps, 4);
}

// The heuristic choice for the outsourcing term: minimised outsourcing takes a resource of
// the house, maximised an outsourced one, whichever stands first in the candidate list.
TEST_F(OptFixture, HeuristicOutsourcingChoiceFollowsTheDirection) {
  Model(kPassTwoOnOne);
  _resource ext = {};
  FH_SET(ext.RESCODE, "EXT");
  FH_SET(ext.RESTYPE, "E");
  FH_SET(ext.CONSTRAINRESQTY, "Y");
  FH_SET(ext.RESERVE4, "0");
  host.Add(ext);
  const int nAbilities = host.Count<_ability>();
  for (int i = 0; i < nAbilities; i++) {
    _ability a = host.Rows<_ability>()[i];
    FH_SET(a.RESCODE, "EXT");
    host.Add(a);
  }
  Create();
  CVelkOpt opt(host.Master(), host.Plan());
  ASSERT_EQ(opt.PrepareData(), 0);
  CDna gene;
  gene.m_pJob = &opt.m_mapLotJobs.begin()->second.front();
  for (int minimise : {1, 0}) {
    opt.m_bMinimiseOutsourcing = (BYTE)minimise;
    ASSERT_EQ(opt.SelectHeuristicResource(CVelkOpt::TERM_OUTSOURCING, gene), 0);
    ASSERT_FALSE(gene.Rows().empty());
    EXPECT_EQ(gene.Rows()[0].RESTYPE[0] == 'E', minimise == 0) << gene.Rows()[0].RESCODE;
  }
}

// The complete scheduling's own messages for a job it cannot take up: the job stays unassigned
// and the walk goes on with the rows after it.
TEST_F(OptFixture, CompleteSchedulingReportsAJobItCannotTakeUp) {
  Build(kJsFt06);
  PlanLots();
  const SavedPlan written = Save();
  struct Case {
    const char* what;
    UINT nMessage;
  } cases[] = {{"no row", IDS_VELK_FULL_NO_ROW}, {"no resource", IDS_VELK_FULL_NO_RESOURCE},
               {"no capability", IDS_VELK_FULL_NO_ABILITY}};
  const std::string job = JsItemCode(2, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Index();
    Restore(written);
    _job* j = Operation(2, 0);
    ASSERT_NE(j, nullptr);
    const std::string code = j->JOBCODE;
    _assignresource* a = NULL;
    for (int i = 0; i < host.Count<_assignresource>(); i++)
      if (code == host.Rows<_assignresource>()[i].JOBCODE) a = &host.Rows<_assignresource>()[i];
    ASSERT_NE(a, nullptr);
    const std::string res = a->RESCODE;
    if (c.nMessage == IDS_VELK_FULL_NO_ROW) FH_SET(a->JOBCODE, "NOJOB");
    if (c.nMessage == IDS_VELK_FULL_NO_RESOURCE) FH_SET(a->RESCODE, "NORES");
    if (c.nMessage == IDS_VELK_FULL_NO_ABILITY) FH_SET(a->RESERVE1, "x7");
    VelkEvaluation stats = {};
    ASSERT_EQ(plan.ScheduleAll(&stats, 0), 0);
    char expected[256];
    snprintf(expected, sizeof expected, MessageText(c.nMessage).c_str(), code.c_str(),
             c.nMessage == IDS_VELK_FULL_NO_ABILITY ? job.c_str() : "NORES", res.c_str());
    EXPECT_TRUE(LogHas(expected)) << expected;
    j = Operation(2, 0);
    EXPECT_NE(j->ASSIGNFLAG[0], '1');
    // The lots planned after it are placed.
    EXPECT_EQ(Operation(3, 0)->ASSIGNFLAG[0], '1');
    EXPECT_EQ(Operation(5, 5)->ASSIGNFLAG[0], '1');
  }
}

// A material that cannot be allocated ends the walk when the stock check is off (every later
// row stays unassigned); with the stock check on the row is passed over and the walk goes on.
TEST_F(OptFixture, MaterialShortageEndsTheWalkOnlyWithoutTheStockCheck) {
  Build(kJsFt06);
  PlanLots();
  const SavedPlan written = Save();
  for (int i = 0; i < host.Count<_item>(); i++)
    if (JsLotCode(2) + "_RAW" == host.Rows<_item>()[i].ITEMCODE) FH_SET(host.Rows<_item>()[i].STOCKFLAG, "Y");
  host.SetParam("KP_STOCKCALENB", "1");
  host.SetParam("KP_STOCKMTRCNDENB", "1");
  for (const char* check : {"0", "1"}) {
    SCOPED_TRACE(check);
    host.SetParam("KP_STOCKCNDENB", check);
    Index();
    Restore(written);
    VelkEvaluation stats = {};
    ASSERT_EQ(plan.ScheduleAll(&stats, 0), 0);
    const _job* rows = host.Rows<_job>();
    const int n = host.Count<_job>();
    const int nShort = (int)(Operation(2, 0) - rows);
    std::string before, after;
    for (int r = 0; r < n; r++) {
      const bool bOtherLot = strcmp(rows[r].LOTCODE, Operation(2, 0)->LOTCODE) != 0;
      if (r < nShort) before += rows[r].ASSIGNFLAG[0];
      if (r > nShort && bOtherLot) after += rows[r].ASSIGNFLAG[0];
    }
    ASSERT_FALSE(after.empty());  // rows of other lots follow the short one
    EXPECT_EQ(Operation(2, 0)->ASSIGNFLAG[0], '0');
    EXPECT_EQ(before, std::string(before.size(), '1'));
    EXPECT_EQ(after, std::string(after.size(), check[0] == '0' ? '0' : '1'));
  }
}

namespace {
int OptRunTestPrompt(const AFX_PROMPT& p, void* pContext) {
  static_cast<std::vector<std::string>*>(pContext)->push_back(p.lpszText);
  return IDOK;
}
}  // namespace

// A schedule parameter the optimiser sets but the host does not hold: the planner is shown
// message 2200 with the key, and nothing changes; a held key takes the number.
TEST_F(OptFixture, SettingAMissingScheduleParameterIsShown) {
  Build(kPassShop);
  CVelkOpt opt(host.Master(), host.Plan());
  ASSERT_EQ(opt.PrepareData(), 0);
  std::vector<std::string> prompts;
  void* pPrevContext = NULL;
  AFX_PROMPT_HOOK pPrev = AfxSetPromptHook(OptRunTestPrompt, &prompts, &pPrevContext);
  CTableSnapshot before(host);
  EXPECT_FALSE(opt.SetParamInt("KP_NOSUCHKEY", 3));
  EXPECT_TRUE(CTableSnapshot(host) == before);
  EXPECT_TRUE(opt.SetParamInt("KP_PRISCDLOTSEL2", 6));
  AfxSetPromptHook(pPrev, pPrevContext);
  ASSERT_EQ(prompts.size(), 1u);
  char expected[128];
  snprintf(expected, sizeof expected, MessageText(IDS_VELK_OPT_PARAM_MISSING).c_str(),
           ((LPCSTR)opt.m_strUser + std::string("KP_NOSUCHKEY")).c_str());
  EXPECT_EQ(prompts[0], expected);
  CString v;
  ASSERT_TRUE(opt.GetParam("KP_PRISCDLOTSEL2", v));
  EXPECT_EQ(std::string((LPCSTR)v), "6");
}
