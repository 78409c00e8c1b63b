// The job-shop benchmark's instance reader, its read-back of plan rows and its validity
// check, trusted here on hand-made schedules before the benchmark relies on them.
#include <gtest/gtest.h>

#include <string.h>

#include "JobShop.h"
#include "JobShopModel.h"

namespace {

// Three jobs on three machines; a valid schedule of makespan 11 (unit 1 s):
//   job 0: m0 3, m1 2, m2 2     job 1: m1 4, m0 1, m2 3     job 2: m2 2, m0 3, m1 1
const char* const kSmall =
    "# three by three, hand made; optimum makespan 11\n"
    "3 3\n"
    "0 3 1 2 2 2\n"
    "\n"
    "1 4 0 1 2 3\n"
    "  # a comment between jobs\n"
    "2 2 0 3 1 1\n";

std::vector<JsPlaced> ValidSmall() {
  return {
      {0, 0, 0, 0, 3}, {0, 1, 1, 4, 6},  {0, 2, 2, 6, 8},
      {1, 0, 1, 0, 4}, {1, 1, 0, 6, 7},  {1, 2, 2, 8, 11},
      {2, 0, 2, 0, 2}, {2, 1, 0, 3, 6},  {2, 2, 1, 6, 7},
  };
}

JsInstance Small() {
  JsInstance inst;
  std::string err;
  EXPECT_TRUE(JsParse(kSmall, inst, err)) << err;
  return inst;
}

}  // namespace

TEST(JobShopInstance, ReadsTheTextFormAndRefusesMalformedText) {
  JsInstance inst = Small();
  ASSERT_EQ(inst.nJobs, 3);
  ASSERT_EQ(inst.nMachines, 3);
  EXPECT_EQ(inst.jobs[1][0].machine, 1);
  EXPECT_EQ(inst.jobs[1][0].duration, 4);
  EXPECT_EQ(inst.jobs[2][2].machine, 1);
  EXPECT_EQ(inst.jobs[2][2].duration, 1);
  EXPECT_EQ(JsBestKnown(kSmall), 11);
  EXPECT_EQ(JsBestKnown("2 1\n0 1\n0 1\n"), 0);

  struct Bad {
    const char* text;
    const char* why;
  };
  const Bad bad[] = {
      {"", "no \"n m\""},
      {"# only a comment\n", "no \"n m\""},
      {"2 2\n0 1 1 1\n", "expected 8 numbers"},            // a job missing
      {"1 2\n0 1 1 1 0 1\n", "expected 4 numbers"},        // one pair too many
      {"1 2\n0 1 2 1\n", "out of range"},                  // machine 2 of 0..1
      {"1 2\n0 1 1 -4\n", "out of range"},                 // negative duration
      {"1 2\n0 1 0 1\n", "twice"},                         // a machine visited twice
      {"1 2\n0 1 1 x\n", "line 2: [x] is not a whole number"},
      {"0 3\n", "jobs must be"},
      {"99999999 3\n", "jobs must be"},
  };
  for (const Bad& b : bad) {
    std::string err;
    EXPECT_FALSE(JsParse(b.text, inst, err)) << b.text;
    EXPECT_NE(err.find(b.why), std::string::npos) << b.text << " -> " << err;
  }
}

TEST(JobShopCheck, ValidScheduleAndMakespan) {
  const JsInstance inst = Small();
  const std::vector<JsPlaced> ok = ValidSmall();
  EXPECT_EQ(JsCheck(inst, ok, 1), "");
  EXPECT_EQ(JsMakespan(ok, 0, 1), 11);
  // The same schedule in minutes from a later start.
  std::vector<JsPlaced> minutes = ok;
  for (JsPlaced& p : minutes) {
    p.start = 1000 + p.start * 60;
    p.end = 1000 + p.end * 60;
  }
  EXPECT_EQ(JsCheck(inst, minutes, 60), "");
  EXPECT_EQ(JsMakespan(minutes, 1000, 60), 11);
}

// Each kind of fault in a schedule is found and named.
TEST(JobShopCheck, FaultsAreFound) {
  const JsInstance inst = Small();
  struct Case {
    const char* name;
    void (*spoil)(std::vector<JsPlaced>&);
    const char* expected;
  };
  const Case cases[] = {
      {"missing", [](std::vector<JsPlaced>& s) { s.erase(s.begin() + 4); }, "operation 1/1 not placed"},
      {"twice", [](std::vector<JsPlaced>& s) { s.push_back(s[0]); }, "operation 0/0 placed twice"},
      {"machine", [](std::vector<JsPlaced>& s) { s[8].machine = 0; }, "operation 2/2 on machine 0, not 1"},
      {"duration", [](std::vector<JsPlaced>& s) { s[5].end = 12; }, "operation 1/2 lasts 4 s, not 3"},
      {"precedence", [](std::vector<JsPlaced>& s) { s[1].start = 2, s[1].end = 4; }, "operation 0/1 starts before"},
      {"overlap", [](std::vector<JsPlaced>& s) { s[7].start = 2, s[7].end = 5; }, "overlap on machine 0"},
      {"unknown", [](std::vector<JsPlaced>& s) { s.push_back({7, 0, 0, 0, 1}); }, "unknown operation 7/0"},
  };
  for (const Case& c : cases) {
    std::vector<JsPlaced> s = ValidSmall();
    c.spoil(s);
    const std::string problems = JsCheck(inst, s, 1);
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.name << ": " << problems;
  }
}

namespace {

_job PlanJob(const char* code, const std::string& lot, const std::string& item, const char* flag, __time64_t s,
             __time64_t e) {
  _job j = {};
  JS_SET(j.JOBCODE, code);
  JS_SET(j.LOTCODE, lot);
  JS_SET(j.ITEMCODE, item);
  JS_SET(j.ASSIGNFLAG, flag);
  j.JOBSTART = s;
  j.JOBEND = e;
  return j;
}

_assignresource PlanAsr(const char* code, const std::string& res) {
  _assignresource a = {};
  JS_SET(a.JOBCODE, code);
  JS_SET(a.RESCODE, res);
  return a;
}

}  // namespace

// Plan rows are read back by item and first resource row; what cannot be read back is
// reported and then missing for the check.
TEST(JobShopCheck, PlanRowsReadBack) {
  JsInstance inst;
  std::string err;
  ASSERT_TRUE(JsParse("1 2\n1 5 0 2\n", inst, err));
  const std::vector<_job> jobs = {
      PlanJob("J01:001:P2:1:0000", JsLotCode(0), JsItemCode(0, 1), "1", 300, 420),
      PlanJob("J01:001:P1:2:0000", JsLotCode(0), JsItemCode(0, 0), "1", 0, 300),
  };
  const std::vector<_assignresource> asr = {
      PlanAsr("J01:001:P1:2:0000", JsMachineCode(1)),
      PlanAsr("J01:001:P2:1:0000", JsMachineCode(0)),
      PlanAsr("J01:001:P2:1:0000", "JIG"),  // a later row is a sub-resource
  };
  std::vector<JsPlaced> placed = JsCollect(inst, jobs.data(), 2, asr.data(), 3, err);
  EXPECT_EQ(err, "");
  EXPECT_EQ(JsCheck(inst, placed, 60), "");
  EXPECT_EQ(JsMakespan(placed, 0, 60), 7);

  const std::vector<_job> spoilt = {
      PlanJob("J01:001:P2:1:0000", JsLotCode(0), JsItemCode(0, 1), "0", 300, 420),  // not assigned
      PlanJob("J01:001:P1:2:0000", JsLotCode(0), JsItemCode(0, 0), "1", 0, 300),
      PlanJob("X:001:P1:1:0000", "X", "OTHER", "1", 0, 10),
  };
  const std::vector<_assignresource> noMachine = {PlanAsr("J01:001:P1:2:0000", "M99")};
  placed = JsCollect(inst, spoilt.data(), 3, noMachine.data(), 1, err);
  EXPECT_NE(err.find("J01:001:P2:1:0000 is not assigned"), std::string::npos) << err;
  EXPECT_NE(err.find("J01:001:P1:2:0000 has no machine"), std::string::npos) << err;
  EXPECT_NE(err.find("X:001:P1:1:0000 makes no operation"), std::string::npos) << err;
  EXPECT_TRUE(placed.empty());
  EXPECT_NE(JsCheck(inst, placed, 60).find("operation 0/0 not placed"), std::string::npos);
}

namespace {
// Rows kept in memory for the model's shape test.
struct RowHost {
  std::vector<_resource> res;
  std::vector<_item> items;
  std::vector<_composition> comp;
  std::vector<_ability> ab;
  std::vector<_order> orders;
  std::vector<_process> procs;
  std::vector<std::pair<std::string, std::string>> params;
  void Add(const _resource& r) { res.push_back(r); }
  void Add(const _item& r) { items.push_back(r); }
  void Add(const _composition& r) { comp.push_back(r); }
  void Add(const _ability& r) { ab.push_back(r); }
  void Add(const _order& r) { orders.push_back(r); }
  void Add(const _process& r) { procs.push_back(r); }
  void Add(const _shifts&) {}
  void Add(const _basecalendar&) {}
  void SetParam(const char* n, const char* d) { params.emplace_back(n, d); }
};
}  // namespace

// The model chains each job's operations from its bought input to its final item, on the
// operation's machine with its duration in fixed minutes.
TEST(JobShopModel, ChainsOperationsOfEachJob) {
  const JsInstance inst = Small();
  RowHost h;
  JsBuildModel(h, inst, "2027/01/04 00:00:00", "2027/02/03 00:00:00", 100, 200);
  EXPECT_EQ(h.res.size(), 3u);
  EXPECT_EQ(h.items.size(), 12u);  // three operations and one bought input per job
  ASSERT_EQ(h.comp.size(), 9u);
  ASSERT_EQ(h.orders.size(), 3u);
  // job 1 (J02): m1 4, m0 1, m2 3
  const _composition& c = h.comp[4];
  EXPECT_STREQ(c.FINALITEMCODE, "J02_O03");
  EXPECT_STREQ(c.OUTITEMCODE, "J02_O02");
  EXPECT_STREQ(c.INITEMCODE, "J02_O01");
  EXPECT_STREQ(h.comp[3].INITEMCODE, "J02_RAW");
  EXPECT_STREQ(c.OVERLAPMETHOD, "ES");
  const _ability& a = h.ab[4];
  EXPECT_STREQ(a.ITEMCODE, "J02_O02");
  EXPECT_STREQ(a.RESCODE, "M01");
  EXPECT_EQ(a.CAPACITY, 1);
  EXPECT_STREQ(a.UNIT, "M");
  EXPECT_STREQ(h.orders[1].ITEMCODE, "J02_O03");
  EXPECT_EQ(h.orders[1].LOTPRIORITY, 2);
  EXPECT_EQ(h.orders[1].SST, 100);
  EXPECT_EQ(h.orders[1].EST, 200);
  bool bLotPass = false;
  for (auto& p : h.params) bLotPass = bLotPass || (p.first == "KP_PRISCDLKND" && p.second == "1");
  EXPECT_TRUE(bLotPass);
}
