// The four set-ups of a job between a previous and a next job on a machine, in the largest
// model (the largest row or the capabilities' own set-ups decide each change) and the summed
// model (everything that matches adds up), against hand-computed tables; units; capability
// rows that are missing.
#include <memory>
#include "Sched3SetupWorld.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_setup_model_test {

namespace {

struct ModelCase {
  const char* name;
  const char* params;     // on top of KP_DANTIMEUNIT=2 (seconds) and KP_STFINDAN=0
  const char* abilities;  // "ITEM PRE POST [RESERVE5 RESERVE1 RESERVE2]" separated by ";"
  const char* rows;       // DANDORI rows (SetupWorld::Rows)
  const char* prev;       // items of the previous job, the job, the next job ("" none)
  const char* item;
  const char* next;
  const char* subs;       // sub-resources "JOB:CODE" separated by ";"
  int expect[4];          // previous post, pre, post, next pre (seconds)
  const char* codes;
};

struct SetupModelFixture : SchedFixture {
  std::unique_ptr<SetupWorld> w;

  void Make(const ModelCase& c) {
    w.reset(new SetupWorld);
    w->Params("KP_DANTIMEUNIT=2;KP_STFINDAN=0");
    w->Params(c.params);
    w->Resource("M1", "G1");
    w->Resource("SR1", "SG");
    w->Resource("SR2", "SG");
    w->Item("A", "GA");
    w->Item("B", "GA", "X");
    w->Item("C", "GC", "Y");
    std::stringstream abil(c.abilities);
    std::string one;
    while (std::getline(abil, one, ';')) {
      std::stringstream f(one);
      std::string item, r5, r1, r2;
      int pre = 0, post = 0;
      if (!(f >> item)) continue;
      f >> pre >> post >> r5 >> r1 >> r2;
      w->Ability(item.c_str(), "M1", pre, post, r5.c_str(), r1.c_str(), r2.c_str());
    }
    w->Rows(c.rows);
    const char* jobs[3][2] = {{"P", c.prev}, {"J", c.item}, {"N", c.next}};
    for (auto& j : jobs) {
      if (j[1][0] == '\0') continue;
      w->Job(j[0], j[1]);
      w->Assign(j[0], "M1");
    }
    std::stringstream subs(c.subs);
    int n = 1;
    while (std::getline(subs, one, ';')) {
      size_t colon = one.find(':');
      if (colon == std::string::npos) continue;
      std::string combi = "+" + std::to_string(100 + n++);
      w->Assign(one.substr(0, colon).c_str(), one.substr(colon + 1).c_str(), "S", "A", combi.c_str());
    }
    w->Build();
  }
  void Check(const ModelCase& c) {
    Make(c);
    SetupWorld::Result r = w->Compute("M1", "J", c.prev[0] ? "P" : NULL, c.next[0] ? "N" : NULL);
    EXPECT_EQ(r.rc, 0) << c.name;
    for (int i = 0; i < 4; i++) EXPECT_EQ(r.t[i], c.expect[i]) << c.name << " time " << i;
    EXPECT_EQ(r.Codes(), c.codes) << c.name;
  }
};

TEST_F(SetupModelFixture, LargestModelTakesTheLargestChange) {
  const ModelCase cases[] = {
      {"capability pair 40+20 stays over a row of 50", "", "A 0 40;B 20 0", "M1 I A B 25 25 r", "A", "B", "", "",
       {40, 20, 0, 0}, ",,,"},
      {"row of 50 replaces capability pair 40+5", "", "A 0 40;B 5 0", "M1 I A B 25 25 r", "A", "B", "", "",
       {25, 25, 0, 0}, "br,r,,"},
      {"row \"*\" to \"*\" on a change of item", "", "A;B", "M1 I * * 10 20 s", "A", "B", "", "", {10, 20, 0, 0},
       "bs,s,,"},
      {"same item: no capability set-up, no wildcard row", "", "A 20 30", "M1 I * * 5 5 s", "A", "A", "", "",
       {0, 0, 0, 0}, ",,,"},
      {"same item: the exact pair row", "", "A 20 30", "M1 I * * 5 5 s;M1 I A A 2 3 aa", "A", "A", "", "",
       {2, 3, 0, 0}, "baa,aa,,"},
      {"same item with same-code set-ups on", "KP_DANSAMECODEENB=1", "A 20 30", "M1 I * * 5 5 s", "A", "A", "", "",
       {30, 20, 0, 0}, ",,,"},
      {"change to the next job", "", "B 0 7;C 9 0", "M1 I B C 10 10 bc", "", "B", "C", "", {0, 0, 10, 10},
       ",,bbc,bc"},
      {"spec row with a larger total beats the item row", "", "B;C", "M1 I B C 5 5 i;M1 S1 X Y 6 6 s", "", "B", "C", "",
       {0, 0, 6, 6}, ",,bs,s"},
      {"equal totals keep the item row", "", "B;C", "M1 I B C 6 6 i;M1 S1 X Y 6 6 s", "", "B", "C", "",
       {0, 0, 6, 6}, ",,bi,i"},
      {"sub-resource change at the same position", "", "A;B", "M1 I A B 1 1 i;M1 R SR2 SR1 8 9 r", "A", "B", "",
       "P:SR2;J:SR1", {8, 9, 0, 0}, "br,r,,"},
      {"first job with end set-ups off: nothing", "", "B 20 30", "M1 I * B 0 50 f;M1 I B * 40 0 g", "", "B", "", "",
       {0, 0, 0, 0}, ",,,"},
      {"first and last job with end set-ups", "KP_STFINDAN=1", "B 20 30", "M1 I X B 0 50 f;M1 I B X 10 0 g", "", "B",
       "", "", {0, 50, 30, 0}, ",f,,"},
      {"capability set-ups from RESERVE1/2 when RESERVE5 is set", "KP_STFINDAN=1", "B 20 30 1 15 16", "", "", "B", "",
       "", {0, 15, 16, 0}, ",,,"},
      {"unit minutes", "KP_DANTIMEUNIT=1", "A;B", "M1 I A B 2 3 r", "A", "B", "", "", {120, 180, 0, 0}, "br,r,,"},
      {"unit hours", "KP_DANTIMEUNIT=0", "A;B", "M1 I A B 2 3 r", "A", "B", "", "", {7200, 10800, 0, 0}, "br,r,,"},
      {"unit of any other value is minutes", "KP_DANTIMEUNIT=7", "A;B", "M1 I A B 2 3 r", "A", "B", "", "",
       {120, 180, 0, 0}, "br,r,,"},
      {"negative times become 0", "", "A;B", "M1 I A B -5 9 r", "A", "B", "", "", {0, 9, 0, 0}, "br,r,,"},
  };
  for (const ModelCase& c : cases) Check(c);
}

TEST_F(SetupModelFixture, SummedModelAddsEveryMatch) {
  const ModelCase cases[] = {
      // A -> B share group GA: "*" to GA and GA to "*" never pair; A->B and "*"->"*" add up.
      {"capability plus every matching row", "KP_SETUPCALCKIND=1", "A 0 40;B 20 0",
       "M1 I A B 1 2 ab;M1 I * * 10 20 ss;M1 I GA * 100 200 gs", "A", "B", "", "", {51, 42, 0, 0}, ",,,"},
      {"same item: only the exact pair, no capability", "KP_SETUPCALCKIND=1", "A 20 30",
       "M1 I A A 2 3 aa;M1 I * * 10 20 ss", "A", "A", "", "", {2, 3, 0, 0}, ",,,"},
      {"first and last job: every row of the code", "KP_SETUPCALCKIND=1;KP_STFINDAN=1", "B 20 30",
       "M1 I X B 0 5 f1;M1 I Y B 0 6 f2;M1 I B X 4 0 g", "", "B", "", "", {0, 31, 34, 0}, ",,,"},
      {"item and spec rows to the next job", "KP_SETUPCALCKIND=1", "B 0 1;C 2 0", "M1 I B C 5 5 i;M1 S1 X Y 6 7 s",
       "", "B", "C", "", {0, 0, 12, 14}, ",,,"},
      {"sub-resource sums on both sides", "KP_SETUPCALCKIND=1", "A;B",
       "M1 I A B 1 1 i;M1 R SR2 SR1 8 9 r;M1 R * * 1 1 rr", "A", "B", "", "P:SR2;J:SR1", {1 + 8 + 1, 1 + 9 + 1, 0, 0},
       ",,,"},
  };
  for (const ModelCase& c : cases) Check(c);
}

TEST_F(SetupModelFixture, MissingCapabilityRowsAreLogged) {
  ModelCase c = {"", "KP_STFINDAN=1", "B 20 30", "M1 I * * 5 5 s", "A", "B", "", "", {0, 0, 0, 0}, ""};
  Make(c);  // A has no capability on M1
  // The previous job is dropped: B is laid as a first job.
  SetupWorld::Result r = w->Compute("M1", "J", "P", NULL);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.t[0], 0);
  EXPECT_EQ(r.t[1], 20);
  EXPECT_EQ(r.t[2], 30);
  // The job itself without a capability: four zeros and -1.
  r = w->Compute("M1", "P", NULL, "J");
  EXPECT_EQ(r.rc, -1);
  EXPECT_EQ(r.t[0] + r.t[1] + r.t[2] + r.t[3], 0);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(2002) [J][P][00000000"));
  EXPECT_TRUE(LogHas("SYSTEM ERROR(2001) [P]"));
}

TEST_F(SetupModelFixture, WithoutAnySetupDataEverythingIsZero) {
  ModelCase c = {"", "KP_STFINDAN=1", "A;B", "", "A", "B", "B", "", {0, 0, 0, 0}, ""};
  Make(c);
  SetupWorld::Result r = w->Compute("M1", "J", "P", "N");
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.t[0] + r.t[1] + r.t[2] + r.t[3], 0);
}

}  // namespace

}  // namespace sched3_setup_model_test
