// Reschedule, unassign and renumber: the selected jobs are placed again by the reschedule
// pass, left unassigned, or only their lot's levels are renumbered.
#include "EditFixture.h"

namespace {
struct EditReschedule : EditFixture {
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
  }
  std::vector<_job*> LotJobs(const char* lot) {
    std::vector<_job*> out;
    for (int i = 0; i < host.Count<_job>(); i++)
      if (strcmp(host.Rows<_job>()[i].LOTCODE, lot) == 0) out.push_back(&host.Rows<_job>()[i]);
    return out;
  }
  void AddProcessParam(const char* code) {
    _processparamname r = {};
    FH_SET(r.PROCESSPARAMCODE, code);
    FH_SET(r.PROCESSPARAMNAME, code);
    host.Add(r);
  }
};
}  // namespace

// Mode 3 rewrites only PROCESSLEVEL: the job of process order 1 gets 1, the jobs feeding it
// 2, and so on; the log is on again afterwards.
TEST_F(EditReschedule, RenumberLevels) {
  _job* any = Operation(1, 1);
  const std::string lot = any->LOTCODE;
  for (_job* j : LotJobs(lot.c_str())) j->PROCESSLEVEL = 9;
  std::vector<char> codes = Codes({any});
  std::vector<char> jobsBefore((const char*)host.Rows<_job>(), (const char*)(host.Rows<_job>() + host.Count<_job>()));
  Op(VELK_OP_RESCHEDULE);
  ASSERT_EQ(plan.ReSchedule(codes.data(), 1, 3, changed.data()), 0);
  EXPECT_EQ(plan.m_bLog, 1);
  std::multiset<int> levels;
  for (_job* j : LotJobs(lot.c_str())) {
    levels.insert(j->PROCESSLEVEL);
    if (j->PROCESSORDER == 1) {
      EXPECT_EQ(j->PROCESSLEVEL, 1);
    }
    _job* parent = j->PARENTJOBCODE[0] ? plan.FindJob(j->PARENTJOBCODE) : NULL;
    if (parent != NULL && j->PROCESSORDER != 1) {
      EXPECT_EQ(j->PROCESSLEVEL, parent->PROCESSLEVEL + 1) << j->JOBCODE;
    }
  }
  EXPECT_EQ(levels, (std::multiset<int>{1, 2, 3}));
  // Nothing else of JOB changed.
  for (_job* j : LotJobs(lot.c_str())) j->PROCESSLEVEL = 9;
  for (int i = 0; i < host.Count<_job>(); i++) {
    _job a = host.Rows<_job>()[i], b;
    memcpy(&b, &jobsBefore[(size_t)i * sizeof(_job)], sizeof b);
    a.PROCESSLEVEL = b.PROCESSLEVEL = 0;
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0) << i;
  }
}

// Mode 2 leaves the jobs unassigned and the plan consistent; a job fixed in time and
// resource keeps its times. The lots keep their letters.
TEST_F(EditReschedule, Unassign) {
  _job* a = Operation(0, 2);
  _job* b = Operation(3, 1);
  FH_SET(b->FIXEDFLAG, "6");
  // A backward lot keeps its letter through the unassign.
  _lot* back = plan.FindLot(a->LOTCODE, a->LOTNUMBER);
  FH_SET(back->LOTTYPE, "B");
  const __time64_t bStart = b->JOBSTART;
  std::vector<char> codes = Codes({a, b});
  const std::string ca = Code(a), cb = Code(b);
  Op(VELK_OP_RESCHEDULE);
  ASSERT_EQ(plan.ReSchedule(codes.data(), 2, 2, changed.data()), 0);
  a = plan.FindJob(ca.c_str());
  b = plan.FindJob(cb.c_str());
  EXPECT_EQ(a->ASSIGNFLAG[0], '0');
  EXPECT_EQ(a->JOBSTART, 0);
  EXPECT_EQ(b->ASSIGNFLAG[0], '0');
  EXPECT_EQ(b->JOBSTART, bStart);
  for (int i = 0; i < host.Count<_lot>(); i++)
    EXPECT_EQ(host.Rows<_lot>()[i].LOTTYPE[0], &host.Rows<_lot>()[i] == back ? 'B' : 'F') << i;
  EXPECT_EQ(CheckEdited(), "");
  EXPECT_EQ(plan.m_bLog, 1);
  // An unknown job refuses the whole call before anything is taken off.
  std::vector<char> bad = Codes({Operation(1, 1)});
  memcpy(&bad[0], "NOSUCHJOB", 10);
  CTableSnapshot before(host);
  EXPECT_EQ(plan.ReSchedule(bad.data(), 1, 2, changed.data()), -1);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
}

// Mode 0: Cancel in the dialog changes nothing; OK places the jobs again, leaving a job
// fixed in time and resource where it is.
TEST_F(EditReschedule, RescheduleWithTheDialog) {
  AddProcessParam("P1");
  _job* a = Operation(2, 2);
  _job* fixed = Operation(1, 2);
  FH_SET(fixed->FIXEDFLAG, "6");
  const __time64_t fixedStart = fixed->JOBSTART;
  std::vector<char> codes = Codes({a, fixed});
  const std::string ca = Code(a), cf = Code(fixed);
  {
    CPromptScript prompts(IDCANCEL);
    Op(VELK_OP_RESCHEDULE);
    CTableSnapshot before(host);
    EXPECT_EQ(plan.ReSchedule(codes.data(), 2, 0, changed.data()), -1);
    EXPECT_EQ(prompts.GetCount(), 1);
    EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
  }
  CPromptScript prompts(IDOK);
  Op(VELK_OP_RESCHEDULE);
  ASSERT_EQ(plan.ReSchedule(codes.data(), 2, 0, changed.data()), 0);
  EXPECT_EQ(plan.FindJob(ca.c_str())->ASSIGNFLAG[0], '1');
  EXPECT_EQ(plan.FindJob(cf.c_str())->JOBSTART, fixedStart);
  EXPECT_EQ(plan.FindJob(cf.c_str())->ASSIGNFLAG[0], '1');
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_PASS_END).substr(0, 6)));
}

// Mode 1 without an "ORDERMADE" process parameter reschedules with the first one and leaves
// the hint; the jobs are placed again.
TEST_F(EditReschedule, OrderRescheduleWithoutOrderMade) {
  AddProcessParam("P1");
  _job* a = Operation(3, 2);
  std::vector<char> codes = Codes({a});
  const std::string ca = Code(a);
  Op(VELK_OP_RESCHEDULE);
  ASSERT_EQ(plan.ReSchedule(codes.data(), 1, 1, changed.data()), 0);
  EXPECT_EQ(plan.FindJob(ca.c_str())->ASSIGNFLAG[0], '1');
  EXPECT_TRUE(LogHas("Set the \"ORDERMADE\" parameter in the process parameter."));
  EXPECT_EQ(plan.m_bLog, 1);
  EXPECT_EQ(CheckPlan(), "");
}
