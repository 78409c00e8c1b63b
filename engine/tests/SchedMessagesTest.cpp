// Message slots, the progress values in the status block where the progress program reads
// them, and the developer limits with their counters.
#include <string.h>
#include "SchedFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched_messages_test {

namespace {
// The status block as the progress program sees it: at its fixed offset in the mapping.
struct StatusView {
  const char* base;
  explicit StatusView(const _velkmheader* h) : base(reinterpret_cast<const char*>(h) + QV_VELKM_STATUS_OFFSET) {}
  std::string Label() const { return std::string(base); }
  std::string Job() const { return std::string(base + 64); }
  int Count() const { int n; memcpy(&n, base + 192, 4); return n; }
  int Position() const { int n; memcpy(&n, base + 204, 4); return n; }
};
}  // namespace

TEST_F(SchedFixture, MessageSlotsKeepTheirTextOnUnknownIds) {
  std::string t1020 = MessageText(IDS_VELK_ABILITY_MISSING), t2002 = MessageText(IDS_VELK_LOT_NO_JOB);
  ASSERT_FALSE(t1020.empty());
  EXPECT_EQ(std::string(plan.LoadMessage(IDS_VELK_ABILITY_MISSING, 1)), t1020);
  EXPECT_EQ(std::string(plan.LoadMessage(IDS_VELK_LOT_NO_JOB, 2)), t2002);
  EXPECT_EQ(std::string(plan.LoadMessage(65000, 1)), t1020);  // unknown: slot 1 unchanged
  EXPECT_EQ(std::string(plan.LoadMessage(65000, 0)), "");
  EXPECT_EQ(std::string(plan.m_strMessage[2]), t2002);       // other slots untouched
  EXPECT_EQ(std::string(plan.LoadMessage(IDS_VELK_CAPACITY_BAD, 9)), MessageText(IDS_VELK_CAPACITY_BAD));  // a bad slot is slot 0
}

TEST_F(SchedFixture, ProgressValuesLandInTheStatusBlock) {
  StatusView view(host.Master());
  plan.SetProgress("", 12, 0);
  plan.SetProgressText("LOT-A RETRY(2/8)", 7);
  plan.SetProgressJob("LOT-A:001:P1:1:0000");
  EXPECT_EQ(view.Label(), "LOT-A RETRY(2/8)");
  EXPECT_EQ(view.Job(), "LOT-A:001:P1:1:0000");
  EXPECT_EQ(view.Count(), 12);
  EXPECT_EQ(view.Position(), 7);
  plan.SetProgressText(NULL, 0);  // neither text nor a position above 0: nothing changes
  EXPECT_EQ(view.Label(), "LOT-A RETRY(2/8)");
  EXPECT_EQ(view.Position(), 7);
  // A label longer than the first half stops short of the job code.
  plan.SetProgressText(std::string(100, 'L').c_str(), -1);
  EXPECT_EQ(view.Label(), std::string(63, 'L'));
  EXPECT_EQ(view.Job(), "LOT-A:001:P1:1:0000");
  plan.SetProgress("", 12, 12);
  EXPECT_EQ(view.Label(), "");
  EXPECT_EQ(view.Position(), 12);
  EXPECT_EQ(view.Count(), 12);
}

TEST_F(SchedFixture, DeveloperLimitsAreOffInOptimiserRuns) {
  const char* keys[][2] = {{"KP_DEBUGLOTCOUNT", "3"},   {"KP_DEBUGJOBCOUNT", "5"},  {"KP_DEBUGJOBCODE", "J9"},
                           {"KP_DEBUGDBRPHASENO", "2"}, {"KP_DEBUGFPROCNO", "4"},   {"KP_DEBUGBPROCNO", "6"},
                           {"KP_DEBUGPROCJOBCODE", "P9"}};
  for (auto& k : keys) host.SetParam(k[0], k[1]);
  ASSERT_EQ(plan.RenewParam(), 0);
  struct Case { int mode; int lot, job, dbr, fproc, bproc; const char *code, *proc; };
  const Case cases[] = {
      {VELK_MODE_FINITE, 3, 5, 2, 4, 6, "J9", "P9"},
      {VELK_MODE_INFINITE, 3, 5, 2, 4, 6, "J9", "P9"},
      {VELK_MODE_LEVELLING, 3, 5, 2, 4, 6, "J9", "P9"},
      {VELK_MODE_OPTIMISE, 0, 0, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    plan.m_nRunMode = c.mode;
    EXPECT_EQ(plan.GetDebugLotCount(), c.lot) << c.mode;
    EXPECT_EQ(plan.GetDebugJobCount(), c.job) << c.mode;
    EXPECT_EQ(plan.GetDebugDbrPhaseNo(), c.dbr) << c.mode;
    EXPECT_EQ(plan.GetDebugForwardProcNo(), c.fproc) << c.mode;
    EXPECT_EQ(plan.GetDebugBackwardProcNo(), c.bproc) << c.mode;
    EXPECT_STREQ(plan.GetDebugJobCode(), c.code) << c.mode;
    EXPECT_STREQ(plan.GetDebugProcJobCode(), c.proc) << c.mode;
  }
}

TEST_F(SchedFixture, DeveloperCountersAdvanceAfterAPass) {
  struct Case {
    int kind, mode;
    const char *lot, *lotInc, *job, *jobInc, *proc, *procInc;  // NULL: no row
    const char *lotAfter, *jobAfter, *procAfter;
  };
  const Case cases[] = {
      // The lot pass: both counters when set; a negative result is 0, so the next run plans all.
      {1, VELK_MODE_FINITE, "1", NULL, "0", NULL, "4", "1", "2", "0", "4"},
      {1, VELK_MODE_FINITE, "3", "-5", "5", "2", "4", "1", "0", "7", "4"},
      {0, VELK_MODE_INFINITE, "0", "3", "2", "3", NULL, NULL, "0", "5", NULL},
      {1, VELK_MODE_FINITE, "2147483647", "1", "0", NULL, NULL, NULL, "2147483647", "0", NULL},
      // Optimiser runs leave the lot pass's counters alone.
      {1, VELK_MODE_OPTIMISE, "3", "1", "5", "1", NULL, NULL, "3", "5", NULL},
      // The process-lot pass advances only its own counter, in every run kind.
      {2, VELK_MODE_FINITE, "3", "1", "5", "1", "4", "2", "3", "5", "6"},
      {2, VELK_MODE_OPTIMISE, "3", "1", "5", "1", "4", NULL, "3", "5", "5"},
      {2, VELK_MODE_FINITE, "3", "1", "5", "1", "0", "2", "3", "5", "0"},
      // The drum-buffer-rope pass changes none.
      {3, VELK_MODE_FINITE, "3", "1", "5", "1", "4", "1", "3", "5", "4"},
  };
  for (const Case& c : cases) {
    CFakeHost h;
    auto set = [&](const char* key, const char* v) { if (v) h.SetParam(key, v); };
    set("KP_DEBUGLOTCOUNT", c.lot);
    set("KP_DEBUGLOTINCREMENT", c.lotInc);
    set("KP_DEBUGJOBCOUNT", c.job);
    set("KP_DEBUGJOBINCREMENT", c.jobInc);
    set("KP_DEBUGPROCLOTCOUNT", c.proc);
    set("KP_DEBUGPROCLOTINCREMENT", c.procInc);
    h.SetParam("KP_DEBUGJOBCODE2E", "");
    CVelkPlan p;
    p.AttachMasterHeader(h.Master());
    p.AttachPlanHeader(h.Plan());
    ASSERT_EQ(p.RenewParam(), 0);
    p.m_nRunMode = c.mode;
    p.AdvanceDebugCounters(c.kind);
    CParam read(h.Rows<_scheduleparam>(), h.Count<_scheduleparam>());
    auto value = [&](const char* key) {
      CString s;
      return read.GetString(key, s) == 0 ? std::string((LPCSTR)s) : std::string("<none>");
    };
    std::string tag = std::string("kind ") + std::to_string(c.kind) + " lot " + c.lot;
    EXPECT_EQ(value("KP_DEBUGLOTCOUNT"), c.lotAfter) << tag;
    EXPECT_EQ(value("KP_DEBUGJOBCOUNT"), c.jobAfter) << tag;
    EXPECT_EQ(value("KP_DEBUGPROCLOTCOUNT"), c.procAfter ? c.procAfter : "<none>") << tag;
    EXPECT_EQ(p.m_pParam->m_nDebugLotCount, atoi(c.lotAfter)) << tag;  // the run parameters too
    EXPECT_EQ(p.WriteDebugJobCode("L:001:P:1:0000"), 0);
    EXPECT_EQ(value("KP_DEBUGJOBCODE2E"), "L:001:P:1:0000");
    EXPECT_EQ(h.Slot<_scheduleparam>().nModified, 1);
  }
}

}  // namespace sched_messages_test
