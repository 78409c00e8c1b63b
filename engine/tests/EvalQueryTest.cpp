// The plan evaluation queries on a small plan worked out by hand: lateness (forward and the
// backward rule), lead time against the theoretical lead time, stay times, set-up buckets,
// the whole-plan evaluation of the optimiser, and the four exports of the engine library.
#include <limits.h>
#include <math.h>
#include <windows.h>

#include <vector>

#include "AfxDateText.h"
#include "JobShopModel.h"
#include "SchedFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace eval_query_test {

namespace {
const __time64_t T0 = AfxLocalTime64(2027, 1, 4);  // the planning period starts here
const long long H = 3600, M = 60;

// Mean and population deviation computed the plain two-pass way.
double MeanOf(const std::vector<double>& v) {
  double s = 0;
  for (double d : v) s += d;
  return s / (double)v.size();
}
double DeviationOf(const std::vector<double>& v) {
  double m = MeanOf(v), s = 0;
  for (double d : v) s += (d - m) * (d - m);
  return sqrt(s / (double)v.size());
}

// Lots of the plan (code, type, start, end, due date, earliest start, enabled):
//   L1 forward, one hour late; jobs A <- B <- C and A <- D (two chains), set-ups, stays.
//   L2 backward, an hour early but started an hour before its earliest start; X <- Y with
//      X starting relative to Y's start; Y lies after X (stay 0).
//   L3 on its due date exactly, no jobs.   L4 enabled without times.   L5 not enabled.
//   L6 divided job: pieces Q1, Q2 feed P.  L7 no job starts a chain.
//   A lot whose code fills its field (never found).
struct EvalFixture : SchedFixture {
  void SetUp() override {
    SchedFixture::SetUp();
    JsSetPlanParams(host, "2027/01/04 00:00:00", "2027/01/05 00:00:00");
    host.SetParam("KP_WAITTIMEUNIT", "1");  // minutes
    for (const char* item : {"A", "B", "C", "D", "Z"}) AddItem(item);
    AddResource("R1");
    AddResource("R2");
    AddAbility("A", "R1", 100, "M/", 5);   // 3 pieces: 900 s
    AddAbility("B", "R1", 100, "M/", 20);  // 3600 s
    AddAbility("C", "R1", 100, "M/", 10);  // 1800 s
    AddAbility("C", "R2", 100, "M/", 5);   // 900 s, the faster one
    AddAbility("D", "R2", 100, "M/", 30);  // 5400 s
    for (const char* lot : {"L1", "L2", "L3", "L4", "L7"}) AddOrder(lot, "A");

    AddLot("L1", "F", T0 + 6 * H, T0 + 9 * H, T0 + 8 * H, T0);
    AddLot("L2", "B", T0 + 1 * H, T0 + 5 * H, T0 + 6 * H, T0 + 2 * H);
    AddLot("L3", "F", T0 + 1 * H, T0 + 2 * H, T0 + 2 * H, T0);
    AddLot("L4", "F", 0, 0, T0 + 2 * H, T0);
    AddLot("L5", "F", T0, T0 + H, T0, T0, "N");
    AddLot("L6", "F", T0 + 1 * H, T0 + 5 * H, T0 + 5 * H, T0);
    AddLot("L7", "F", T0 + 1 * H, T0 + 2 * H, T0 + 4 * H, T0);
    _lot full = {};
    memset(full.LOTCODE, 'X', sizeof full.LOTCODE);
    full.LOTNUMBER = 1;
    FH_SET(full.ENABLEDLOT, "Y");
    host.Add(full);

    // Each row is finished before the next is added: an addition may move the table.
    // Set-ups: A 00:10-00:50, B 00:20-00:40, C after it 00:00-01:00, D from before the period.
    _job* p = Job("L1:001:A:1:0000", "L1", 1, 0, "", "L1:001:B:2:0000", T0 + 8 * H, T0 + 9 * H, "A");
    p->OVERLAPTIME = 1;  // one minute after its children
    SetSetup(p, false, T0 + 10 * M, T0 + 50 * M);
    p = Job("L1:001:B:2:0000", "L1", 2, 0, "L1:001:A:1:0000", "L1:001:C:3:0000", T0 + 7 * H, T0 + 8 * H, "B");
    p->OVERLAPTIME = 2;
    SetSetup(p, false, T0 + 20 * M, T0 + 40 * M);
    p = Job("L1:001:C:3:0000", "L1", 3, 0, "L1:001:B:2:0000", "", T0 + 6 * H, T0 + 6 * H + 30 * M, "C");
    SetSetup(p, true, T0, T0 + H);
    p = Job("L1:001:D:2:0000", "L1", 2, 0, "L1:001:A:1:0000", "", T0 + 6 * H, T0 + 7 * H + 30 * M, "D");
    SetSetup(p, false, T0 - 30 * M, T0 + 10 * M);

    p = Job("L2:001:B:1:0000", "L2", 1, 0, "", "L2:001:C:2:0000", T0 + 1 * H, T0 + 2 * H, "B");
    FH_SET(p->OVERLAPMETHOD, "SS");
    p->OVERLAPTIME = 2;
    Job("L2:001:C:2:0000", "L2", 2, 0, "L2:001:B:1:0000", "", T0 + 3 * H, T0 + 4 * H, "C");

    Job("L6:001:P:1:0000", "L6", 1, 0, "", "", T0 + 4 * H, T0 + 5 * H);
    Job("L6:001:Q:2:0001", "L6", 2, 1, "L6:001:P:1:0000", "", T0 + 1 * H, T0 + 2 * H);
    Job("L6:001:Q:2:0002", "L6", 2, 2, "L6:001:P:1:0000", "", T0 + 2 * H, T0 + 3 * H);
    Job("L7:001:Z:1:0000", "L7", 1, 0, "", "L7:001:Y:2:0000", T0 + 1 * H, T0 + 2 * H);

    AddAssign("L1:001:A:1:0000", "EXT", "E", "");
    AddAssign("L1:001:B:2:0000", "R1", "M", "");
    AddAssign("L6:001:P:1:0000", "EXT", "E", "");  // not assigned below: not counted
    Index();
  }
  void AddLot(const char* code, const char* type, __time64_t start, __time64_t end, __time64_t due, __time64_t earliest,
              const char* enabled = "Y") {
    _lot r = {};
    FH_SET(r.LOTCODE, code);
    r.LOTNUMBER = 1;
    FH_SET(r.ENABLEDLOT, enabled);
    FH_SET(r.LOTTYPE, type);
    r.LOTSTARTDATETIME = start;
    r.LOTENDDATETIME = end;
    r.EST = due;
    r.SST = earliest;
    host.Add(r);
  }
  _job* Job(const char* code, const char* lot, int order, int number, const char* parent, const char* child,
            __time64_t start, __time64_t end, const char* item = "A") {
    _job* p = AddJob(code, item, 3, lot);
    p->PROCESSORDER = order;
    p->JOBNUMBER = number;
    FH_SET(p->PARENTJOBCODE, parent);
    FH_SET(p->CHILDJOBCODE, child);
    FH_SET(p->OVERLAPMETHOD, "ES");
    FH_SET(p->ASSIGNFLAG, strcmp(code, "L6:001:P:1:0000") == 0 ? "0" : "1");
    p->JOBSTART = start;
    p->JOBEND = end;
    return p;
  }
  static void SetSetup(_job* p, bool bBack, __time64_t from, __time64_t to) {
    (bBack ? p->INTBSTART : p->INTSTART) = from;
    (bBack ? p->INTBEND : p->INTEND) = to;
    (bBack ? p->INTBTIME : p->INTTIME) = (int)(to - from);
  }
};
}  // namespace

TEST_F(EvalFixture, LatenessLeadTimeAndStayOfEachLot) {
  struct Case {
    const char* lot;
    int late;
    long long lateness;  // result and value of GetLotLateTime
    int rule;            // result of GetLotLateness (the backward rule)
    long long ruled;
    int lead;
    long long theoretical, actual;
    int stay;
    long long stayed;
  };
  const long long kUntouched = -777;
  // Chains of L1 (fastest capability, wait units of a minute):
  //   C 900 -> B 900+120+3600 = 4620 -> A 4620+60+900 = 5580;  D 5400 -> A 5400+60+900 = 6360.
  // L2: Y 900; X starts relative to Y's start: 0+120+3600 = 3720.
  // Stays of L1: B (8:30-7:30) 3600, C (7:30-6:15) 4500, D (8:30-6:45) 6300. L6: both pieces
  // (middle 2:00) against P (4:30), twice: 18000. L2: Y lies after X: 0.
  const Case cases[] = {
      {"L1", 0, H, 0, H, 0, 6360, 3 * H, 0, 14400},
      {"L2", 0, -H, 0, H, 0, 3720, 4 * H, 0, 0},
      {"L3", 0, 0, 0, 0, 0, 0, H, -1, kUntouched},
      {"L4", -1, kUntouched, -3, kUntouched, -1, 0, 0, -1, kUntouched},
      {"L5", -1, kUntouched, -1, kUntouched, -1, 0, 0, -1, kUntouched},
      {"L6", 0, 0, 0, 0, -2, 0, 0, 0, 18000},
      {"L7", 0, -2 * H, 0, -2 * H, 0, LLONG_MIN, H, 0, 0},
      {"NOSUCH", -2, kUntouched, -2, kUntouched, -2, 0, 0, -2, kUntouched},
  };
  for (const Case& c : cases) {
    long long v = kUntouched, theoretical = kUntouched, actual = kUntouched;
    EXPECT_EQ(plan.GetLotLateTime(c.lot, 1, &v), c.late) << c.lot;
    EXPECT_EQ(v, c.lateness) << c.lot;
    v = kUntouched;
    EXPECT_EQ(plan.GetLotLateness(c.lot, 1, &v), c.rule) << c.lot;
    EXPECT_EQ(v, c.ruled) << c.lot;
    EXPECT_EQ(plan.GetLeadTime(c.lot, 1, &theoretical, &actual), c.lead) << c.lot;
    EXPECT_EQ(theoretical, c.theoretical) << c.lot;
    EXPECT_EQ(actual, c.actual) << c.lot;
    v = kUntouched;
    EXPECT_EQ(plan.GetStayTime(c.lot, 1, &v), c.stay) << c.lot;
    EXPECT_EQ(v, c.stayed) << c.lot;
  }
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3006)[L3][1]"));
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3008)[L3:0001]"));
  // The second piece of a divided job answers nothing; piece 1 answers for both.
  EXPECT_EQ(plan.GetJobStayTime(plan.FindJob("L6:001:Q:2:0002")), 0);
  EXPECT_EQ(plan.GetJobStayTime(plan.FindJob("L6:001:Q:2:0001")), 18000);
}

TEST_F(EvalFixture, SetupsAndCrowdedBuckets) {
  // Buckets of 20 minutes: A covers 0-2, B 1, C 0-2 (ends on the hour: not 3), D only 0.
  int n = -1, avg = -1, crowded = -1;
  EXPECT_EQ(plan.GetDandori(&n, &avg, &crowded), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(avg, (2400 + 1200 + 3600 + 2400) / 5 / 60);  // lots L1 L2 L3 L6 L7
  EXPECT_EQ(crowded, 3);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3007)[L3:0001]"));

  struct Bucket {
    int fromMin, toMin;
    std::vector<int> expected;  // buckets 0..3 after counting
  };
  const Bucket buckets[] = {
      {10, 50, {1, 1, 1, 0}},   {20, 40, {0, 1, 0, 0}}, {0, 60, {1, 1, 1, 0}},   {-30, 10, {1, 0, 0, 0}},
      {-60, -20, {0, 0, 0, 0}}, {70, 90, {0, 0, 0, 1}}, {50, 200, {0, 0, 1, 1}},  // runs past the period end (80
                                                                                  // minutes here)
  };
  for (const Bucket& b : buckets) {
    _job j = {};
    SetSetup(&j, false, T0 + b.fromMin * M, T0 + b.toMin * M);
    std::vector<int> counts(4, 0);
    plan.CountSetupBuckets(T0, T0 + 80 * M, &j, counts.data(), 4);
    EXPECT_EQ(counts, b.expected) << b.fromMin << "-" << b.toMin;
  }
}

// A period that ends at or before its start has no buckets; set-ups still count.
TEST_F(EvalFixture, PeriodEndingBeforeItsStartHasNoBuckets) {
  host.SetParam("KP_ENDABSDTM", "2027/01/03 00:00:00");
  Index();
  int n = -1, avg = -1, crowded = -1;
  EXPECT_EQ(plan.GetDandori(&n, &avg, &crowded), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(crowded, 0);
}

TEST_F(EvalFixture, EvaluationOfTheWholePlan) {
  VelkEvaluation r;
  memset(&r, 0x7F, sizeof r);
  plan.EvaluatePlan(&r);
  // Lateness in minutes: L1 60, L2 60 (backward rule), L3 0, L4 a year, L6 0, L7 -120; the
  // lot that cannot be found is rejected; L5 is not enabled.
  const std::vector<double> late = {60, 60, 0, 525600, 0, -120};
  EXPECT_EQ(r.nLotsEvaluated, 6);
  EXPECT_EQ(r.nRejectedLots, 1);
  EXPECT_DOUBLE_EQ(r.dLateLots, 3);
  EXPECT_DOUBLE_EQ(r.dMeanLateness, MeanOf(late));
  EXPECT_NEAR(r.dLatenessDeviation, DeviationOf(late), 1e-6);
  // Lead times of L1, L2 and L3 (L7 has no chain start and is left out): actual minutes
  // 180, 240, 60; theoretical 106, 62, 0.
  EXPECT_DOUBLE_EQ(r.dMeanLeadTime, 160);
  EXPECT_NEAR(r.dLeadTimeDeviation, DeviationOf({74, 178, 60}), 1e-9);
  EXPECT_DOUBLE_EQ(r.dSetups, 4);
  EXPECT_DOUBLE_EQ(r.dSetupMinutes, 32);
  EXPECT_DOUBLE_EQ(r.dCrowdedBuckets, 3);
  // Stays of L1 240, L2 0, L6 300, L7 0 minutes.
  EXPECT_DOUBLE_EQ(r.dMeanStay, 135);
  EXPECT_NEAR(r.dStayDeviation, DeviationOf({240, 0, 300, 0}), 1e-9);
  EXPECT_DOUBLE_EQ(r.dExternalJobs, 1);
}

// A plan without lots gives zero figures, never a division by zero.
TEST_F(SchedFixture, EvaluationOfAnEmptyPlanIsAllZero) {
  Index();
  VelkEvaluation r;
  memset(&r, 0x7F, sizeof r);
  plan.EvaluatePlan(&r);
  for (double d : {r.dLateLots, r.dMeanLateness, r.dLatenessDeviation, r.dMeanLeadTime, r.dLeadTimeDeviation, r.dSetups,
                   r.dSetupMinutes, r.dCrowdedBuckets, r.dMeanStay, r.dStayDeviation, r.dExternalJobs})
    EXPECT_EQ(d, 0.0);
  EXPECT_EQ(r.nLotsEvaluated, 0);
  EXPECT_EQ(r.nRejectedLots, 0);
  int n = -1, avg = -1, crowded = -1;
  EXPECT_EQ(plan.GetDandori(&n, &avg, &crowded), 0);
  EXPECT_EQ(n + avg + crowded, 0);
}

// The four exports answer from the same plan through the engine library.
TEST_F(EvalFixture, ExportsAnswerFromThePlan) {
  typedef int(__stdcall * Plain)(_velkmheader*, _velkdheader*);
  typedef int(__stdcall * LotQuery)(_velkmheader*, _velkdheader*, const char*, int, long long*);
  typedef int(__stdcall * LeadQuery)(_velkmheader*, _velkdheader*, const char*, int, long long*, long long*);
  typedef int(__stdcall * Dandori)(_velkmheader*, _velkdheader*, int*, int*, int*);
  HMODULE h = LoadLibraryA("Velk7.dll");
  ASSERT_NE(h, nullptr);
  auto get = [h](const char* name) { return (void*)GetProcAddress(h, name); };
  _velkmheader* m = host.Master();
  _velkdheader* d = host.Plan();
  ASSERT_EQ(((Plain)get("VelkNewIndex"))(m, d), 0);
  long long late = 0, theoretical = 0, actual = 0, stay = 0;
  EXPECT_EQ(((LotQuery)get("VelkGetLotLateTime"))(m, d, "L2", 1, &late), 0);
  EXPECT_EQ(late, -H);
  EXPECT_EQ(((LeadQuery)get("VelkGetLeadTime"))(m, d, "L1", 1, &theoretical, &actual), 0);
  EXPECT_EQ(theoretical, 6360);
  EXPECT_EQ(actual, 3 * H);
  EXPECT_EQ(((LotQuery)get("VelkGetStayTime"))(m, d, "L6", 1, &stay), 0);
  EXPECT_EQ(stay, 18000);
  EXPECT_EQ(((LotQuery)get("VelkGetStayTime"))(m, d, "L5", 1, &stay), -1);
  int n = 0, avg = 0, crowded = 0;
  EXPECT_EQ(((Dandori)get("VelkGetDandori"))(m, d, &n, &avg, &crowded), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(avg, 32);
  EXPECT_EQ(crowded, 3);
  FreeLibrary(h);
}

}  // namespace eval_query_test
