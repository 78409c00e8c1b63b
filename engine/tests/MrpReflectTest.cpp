// What a data-creation run carries over from the previous plan: the jobs of lots with
// results re-fixed from their results, the jobs of lots with quantity-fixed jobs written back,
// confirmed jobs set aside, EXTEND texts saved, the messages for missing rows, and the
// result quantities carried along the structure.
#include "MrpReflectFixture.h"
#include "VelkRes.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_reflect_test {

using namespace reflect;

namespace {
const __time64_t T8 = LocalTime(2024, 1, 9, 8);
const __time64_t T10 = LocalTime(2024, 1, 9, 10);
const __time64_t T11 = LocalTime(2024, 1, 9, 11);
const __time64_t T12 = LocalTime(2024, 1, 9, 12);
}  // namespace

// A forward lot of three processes in a chain: an ended result at the earliest process, a
// started one in the middle, none at the final process.
TEST_F(ReflectFixture, ResultLotJobsTakeTheirResults) {
  AddLotRow(host, "L1");
  std::string p10 = JobCode("L1", 1, "P10", 1, 0), p20 = JobCode("L1", 1, "P20", 2, 0),
              p30 = JobCode("L1", 1, "P30", 3, 0);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 10, "", '\0', "FIN"}, T11, T12);
  AddJobRow(host, {"L1", "P20", 2, 0, "8", 10, p10.c_str(), '\0', "FIN"});
  AddJobRow(host, {"L1", "P30", 3, 0, "U", 10, p20.c_str(), '\0', "FIN"});
  AddAsrRow(host, p10, "R1");
  AddAsrRow(host, p20, "R1");
  AddAsrRow(host, p20, "S1", "S", "+002");  // a sub-resource of another combination stays
  AddAsrRow(host, p30, "R1");
  AddAsrRow(host, p30, "S1", "S", "+100");  // one of a hundred's combination follows the result
  AddAbilityRow(host, "FIN", "R2", 2.5, 7, "-");
  AddResultRow(host, p30, "R2", "E", T10, T8);  // reported with its times the wrong way round
  AddResultRow(host, p20, "R2", "S", T11, 0);
  ASSERT_EQ(Reflect(), 0);

  // Written back as the first rows, the forward lot from its earliest process.
  EXPECT_EQ(JobCodes(), (std::vector<std::string>{p30, p20, p10}));
  const _job* j30 = JobRow(p30);
  ASSERT_NE(j30, nullptr);
  EXPECT_STREQ(j30->FIXEDFLAG, "F");
  EXPECT_EQ(j30->JOBSTART, T8);
  EXPECT_EQ(j30->JOBEND, T10);
  EXPECT_EQ(j30->INTSTART, T8);
  EXPECT_EQ(j30->INTEND, T8);
  EXPECT_EQ(j30->INTBSTART, T10);
  EXPECT_EQ(j30->INTBEND, T10);
  EXPECT_EQ(j30->INTTIME, 0);
  EXPECT_EQ(j30->INTBTIME, 0);
  EXPECT_STREQ(j30->RESERVE1, "*        M0030  ");  // kept jobs without a tag receive one

  const _job* j20 = JobRow(p20);
  ASSERT_NE(j20, nullptr);
  EXPECT_STREQ(j20->FIXEDFLAG, "F");  // bit 8 set before
  EXPECT_EQ(j20->JOBSTART, T11);
  EXPECT_EQ(j20->INTSTART, T11);
  EXPECT_EQ(j20->JOBEND, 0);
  EXPECT_EQ(j20->INTBEND, 0);

  // No result and not time-fixed: its old times go.
  const _job* j10 = JobRow(p10);
  ASSERT_NE(j10, nullptr);
  EXPECT_STREQ(j10->FIXEDFLAG, "U");
  EXPECT_EQ(j10->JOBSTART, 0);
  EXPECT_EQ(j10->JOBEND, 0);
  EXPECT_EQ(j10->INTTIME, 0);

  struct AsrCase {
    std::string job;
    size_t index;
    const char* res;
    const char* type;
    double qty;
    const char* reserve;
  };
  const AsrCase asr[] = {
      {p30, 0, "R2", "M", 2.5, "-007"}, {p30, 1, "R2", "M", 2.5, "-007"}, {p20, 0, "R2", "M", 2.5, "-007"},
      {p20, 1, "S1", "S", 1, "+002"},   {p10, 0, "R1", "M", 1, "+001"},
  };
  for (const AsrCase& c : asr) {
    auto rows = RowsOf<_assignresource>(c.job);
    ASSERT_GT(rows.size(), c.index) << c.job;
    EXPECT_STREQ(rows[c.index]->RESCODE, c.res) << c.job << " " << c.index;
    EXPECT_STREQ(rows[c.index]->RESTYPE, c.type) << c.job << " " << c.index;
    EXPECT_EQ(rows[c.index]->RESQTY, c.qty) << c.job << " " << c.index;
    EXPECT_STREQ(rows[c.index]->RESERVE1, c.reserve) << c.job << " " << c.index;
  }
  EXPECT_EQ(host.Count<_assignresource>(), 5);
  EXPECT_EQ(host.Slot<_job>().nModified, 1);
  EXPECT_EQ(host.Slot<_assignresource>().nModified, 1);
  ASSERT_EQ(mrp->m_lstKeptJob.size(), 3u);
  EXPECT_STREQ(mrp->m_lstKeptJob[0].pResult->JOBCODE, p30.c_str());
  EXPECT_EQ(mrp->m_lstKeptJob[2].pResult, nullptr);
}

// The flag a job with a result gets from the flag it had.
TEST_F(ReflectFixture, FixedFlagFromResult) {
  struct Case {
    const char* lot;
    const char* before;
    const char* after;
  };
  const Case cases[] = {{"A", "U", "F"}, {"B", "0", "7"}, {"C", "4", "7"}, {"D", "1", "7"},
                        {"E", "8", "F"}, {"G", "C", "F"}, {"H", "7", "7"}};
  for (const Case& c : cases) {
    AddLotRow(host, c.lot);
    AddJobRow(host, {c.lot, "P10", 1, 0, c.before, 5, "", '\0', "FIN"});
    std::string code = JobCode(c.lot, 1, "P10", 1, 0);
    AddAsrRow(host, code, "R1");
    AddResultRow(host, code, "R1", "E", T8, T10);
  }
  ASSERT_EQ(Reflect(), 0);
  for (const Case& c : cases) {
    const _job* j = JobRow(JobCode(c.lot, 1, "P10", 1, 0));
    ASSERT_NE(j, nullptr) << c.lot;
    EXPECT_STREQ(j->FIXEDFLAG, c.after) << c.before;
    EXPECT_EQ(j->JOBSTART, T8) << c.before;
  }
}

// Results that do not mark their lot, and a lot marked only by a quantity-fixed job.
TEST_F(ReflectFixture, MarksDecideWhatIsKept) {
  // L1: a result on a sub-resource does not mark the lot; its job is made again.
  AddLotRow(host, "L1");
  std::string a = JobCode("L1", 1, "P10", 1, 0);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 5, "", '\0', "FIN"});
  AddAsrRow(host, a, "R1");
  AddResultRow(host, a, "S1", "E", T8, T10);
  // L2: marked by another job's result; the job with a sub-resource result takes the result's
  // times but keeps its planned resource.
  AddLotRow(host, "L2");
  std::string b1 = JobCode("L2", 1, "P10", 1, 0), b2 = JobCode("L2", 1, "P20", 2, 0);
  AddJobRow(host, {"L2", "P10", 1, 0, "U", 5, "", '\0', "FIN"});
  AddJobRow(host, {"L2", "P20", 2, 0, "U", 5, b1.c_str(), '\0', "FIN"});
  AddAsrRow(host, b1, "R1");
  AddAsrRow(host, b2, "R1");
  AddResultRow(host, b1, "S1", "E", T10, T11);
  AddResultRow(host, b2, "R2", "N", T8, T10);                   // "N": nothing reported
  AddResultRow(host, "L2:001:P30:3:0000", "R1", "E", T8, T10);  // marks L2 (its job is gone)
  // L3: a quantity-fixed job; written back with the times of the jobs that are not
  // time-fixed cleared.
  AddLotRow(host, "L3");
  std::string c1 = JobCode("L3", 1, "P10", 1, 0), c2 = JobCode("L3", 1, "P20", 2, 0),
              c3 = JobCode("L3", 1, "P30", 3, 0);
  AddJobRow(host, {"L3", "P10", 1, 0, "5", 7, "", '\0', "FIN"}, T10, T12);
  AddJobRow(host, {"L3", "P20", 2, 0, "1", 7, c1.c_str(), '\0', "FIN"}, T8, T10);
  AddJobRow(host, {"L3", "P30", 3, 0, "U", 7, c2.c_str(), '\0', "FIN"}, T8, T10);
  for (const std::string& c : {c1, c2, c3}) AddAsrRow(host, c, "R1", "M", "+003", 4);
  AddAbilityRow(host, "FIN", "R2", 9, 9);
  AddLotRow(host, "L3");  // the same lot twice: its jobs are written once
  // L4: marked, but disabled in this run.
  AddLotRow(host, "L4", "F", "N");
  AddJobRow(host, {"L4", "P10", 1, 0, "1", 5, "", '\0', "FIN"});
  AddAsrRow(host, JobCode("L4", 1, "P10", 1, 0), "R1");
  ASSERT_EQ(Reflect(), 0);

  EXPECT_EQ(JobRow(a), nullptr);
  EXPECT_EQ(JobRow(JobCode("L4", 1, "P10", 1, 0)), nullptr);
  const _job* j = JobRow(b1);
  ASSERT_NE(j, nullptr);
  EXPECT_STREQ(j->FIXEDFLAG, "F");
  EXPECT_EQ(j->JOBSTART, T10);
  EXPECT_STREQ(RowsOf<_assignresource>(b1).at(0)->RESCODE, "R1");
  j = JobRow(b2);
  ASSERT_NE(j, nullptr);
  EXPECT_STREQ(j->FIXEDFLAG, "U");
  EXPECT_STREQ(RowsOf<_assignresource>(b2).at(0)->RESCODE, "R1");

  struct Kept {
    std::string code;
    const char* flag;
    __time64_t start, end;
  };
  const Kept kept[] = {{c1, "5", T10, T12}, {c2, "1", 0, 0}, {c3, "U", 0, 0}};
  for (const Kept& k : kept) {
    const _job* r = JobRow(k.code);
    ASSERT_NE(r, nullptr) << k.code;
    EXPECT_STREQ(r->FIXEDFLAG, k.flag) << k.code;
    EXPECT_EQ(r->JOBSTART, k.start) << k.code;
    EXPECT_EQ(r->JOBEND, k.end) << k.code;
    EXPECT_EQ(r->INTBEND, k.end) << k.code;
    auto asr = RowsOf<_assignresource>(k.code);
    ASSERT_EQ(asr.size(), 1u);
    EXPECT_STREQ(asr[0]->RESCODE, "R1");
    EXPECT_EQ(asr[0]->RESQTY, 4);
    EXPECT_STREQ(asr[0]->RESERVE1, "+003");
  }
  EXPECT_EQ(host.Count<_job>(), 5);
}

// A job fixed at process 2 of a lot without marks: every job of that process is set aside
// with its assigned resources for the explosion to restore; the rest is made again.
TEST_F(ReflectFixture, ConfirmedJobsOfAFixedProcess) {
  AddLotRow(host, "L1");
  std::string top = JobCode("L1", 1, "P10", 1, 0);
  std::string s1 = JobCode("L1", 1, "P20", 2, 1), s2 = JobCode("L1", 1, "P20", 2, 2);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 10, "", '\0', "FIN"});
  AddJobRow(host, {"L1", "P20", 2, 1, "6", 5, top.c_str(), '\0', "SUB"}, T8, T10);
  AddJobRow(host, {"L1", "P20", 2, 2, "U", 5, top.c_str(), '\0', "SUB"});
  AddAsrRow(host, top, "R1");
  AddAsrRow(host, s1, "S1", "S", "+001");
  AddAsrRow(host, s1, "R2");
  AddAsrRow(host, s1, "R1");
  _job* rows = host.Rows<_job>();
  FH_SET(rows[0].EXTEND, "note of P10");
  FH_SET(rows[2].EXTEND, "note of P20/2");
  ASSERT_EQ(Reflect(), 0);

  EXPECT_EQ(host.Count<_job>(), 0);
  EXPECT_EQ(host.Count<_assignresource>(), 0);
  ASSERT_EQ(mrp->m_mapConfirmedJob.size(), 2u);
  EXPECT_EQ(mrp->m_mapConfirmedJob.count(top), 0u);
  EXPECT_EQ(mrp->m_mapConfirmedJob[s1].JOBSTART, T8);
  EXPECT_STREQ(mrp->m_mapConfirmedJob[s1].FIXEDFLAG, "6");
  const std::vector<_assignresource>& asr = mrp->m_mapConfirmedAsr[s1];
  ASSERT_EQ(asr.size(), 3u);
  EXPECT_STREQ(asr[0].RESCODE, "R1");
  EXPECT_STREQ(asr[1].RESCODE, "R2");
  EXPECT_STREQ(asr[2].RESCODE, "S1");
  EXPECT_EQ(mrp->m_mapConfirmedAsr.count(s2), 0u);
  EXPECT_TRUE(Logged(Formatted(IDS_VELK_ASR_DATA_MISSING, s2.c_str())));
  EXPECT_EQ(mrp->m_mapJobExtend[top], "note of P10");
  EXPECT_EQ(mrp->m_mapJobExtend[s2], "note of P20/2");
  EXPECT_EQ(mrp->m_mapJobExtend.count(s1), 0u);
}

// The jobs of a fixed process come back when their lot is exploded again: the explosion finds
// them among the confirmed jobs, with their flag, times and resources.
TEST_F(ReflectFixture, ConfirmedJobsComeBackInTheExplosion) {
  AddItemRow(host, "BUY");
  AddCompRow(host, "FIN", "SUB", "P10", 1);
  AddCompRow(host, "SUB", "BUY", "P20", 2);
  AddAbilityRow(host, "FIN", "R1");
  AddAbilityRow(host, "SUB", "R1");
  AddOrder(host, "L1", "FIN", 10);
  AddLotRow(host, "L1", "F", "Y", 10);
  std::string top = JobCode("L1", 1, "P10", 1, 0), sub = JobCode("L1", 1, "P20", 2, 0);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 10, "", '\0', "FIN"}, T11, T12);
  AddJobRow(host, {"L1", "P20", 2, 0, "6", 10, top.c_str(), '\0', "SUB"}, T8, T10);
  AddAsrRow(host, top, "R1");
  AddAsrRow(host, sub, "R2", "M", "+004", 3);
  ASSERT_EQ(Reflect(), 0);
  EXPECT_EQ(host.Count<_job>(), 0);

  std::vector<CMrpJob> jobs;
  std::vector<size_t> none;
  int counter = 0;
  ASSERT_EQ(
      mrp->ExplodeStructure(jobs, none, mrp->m_mapOrder["L1"], host.Rows<_lot>(), &counter, 0, NULL, NULL, 0.0, 1.0), 0)
      << (LPCSTR)mrp->m_strMsg;
  ASSERT_EQ(jobs.size(), 2u);
  const CMrpJob& t = jobs[0];
  const CMrpJob& s = jobs[1];
  EXPECT_EQ(top, t.m_job.JOBCODE);
  EXPECT_STREQ(t.m_job.FIXEDFLAG, "U");
  EXPECT_EQ(t.m_job.JOBSTART, 0);
  ASSERT_EQ(t.m_lstAsr.size(), 1u);
  EXPECT_STREQ(t.m_lstAsr[0].RESCODE, "R1");
  EXPECT_EQ(sub, s.m_job.JOBCODE);
  EXPECT_STREQ(s.m_job.FIXEDFLAG, "6");
  EXPECT_EQ(s.m_job.JOBSTART, T8);
  EXPECT_EQ(s.m_job.JOBEND, T10);
  ASSERT_EQ(s.m_lstAsr.size(), 1u);
  EXPECT_STREQ(s.m_lstAsr[0].RESCODE, "R2");
  EXPECT_EQ(s.m_lstAsr[0].RESQTY, 3);
  EXPECT_STREQ(s.m_lstAsr[0].RESERVE1, "+004");
}

// Missing rows are logged and never fail the stage.
TEST_F(ReflectFixture, MissingRowsAreLogged) {
  AddLotRow(host, "L1");  // with results
  std::string a1 = JobCode("L1", 1, "P10", 1, 0), a2 = JobCode("L1", 1, "P20", 2, 0),
              a3 = JobCode("L1", 1, "P30", 3, 0);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 5, "", '\0', "FIN"});
  AddJobRow(host, {"L1", "P20", 2, 0, "U", 5, a1.c_str(), '\0', "FIN"});
  AddJobRow(host, {"L1", "P30", 3, 0, "U", 5, a2.c_str(), '\0', "FIN"});
  AddAsrRow(host, a2, "R1");
  AddAsrRow(host, a3, "R1");
  AddResultRow(host, a2, "R2", "E", T8, T10);    // no capability of FIN on R2
  AddResultRow(host, a3, "GONE", "E", T8, T10);  // no such resource
  AddResultRow(host, a1, "R1", "E", T10, T11);   // marks the lot; a1 has no assigned resource
  AddLotRow(host, "L2");                         // quantity-fixed only
  std::string b1 = JobCode("L2", 1, "P10", 1, 0);
  AddJobRow(host, {"L2", "P10", 1, 0, "1", 5, "", '\0', "FIN"});
  ASSERT_EQ(Reflect(), 0);

  EXPECT_TRUE(Logged(Formatted(IDS_VELK_RESULT_NO_ASR, a1.c_str())));
  EXPECT_TRUE(Logged(Formatted(IDS_VELK_FIXED_NO_ASR, b1.c_str())));
  EXPECT_TRUE(Logged(Formatted(IDS_VELK_RESULT_NO_ABILITY, a2.c_str(), "FIN", "R2")));
  EXPECT_TRUE(Logged(Formatted(IDS_VELK_RESULT_NO_RESOURCE, a3.c_str(), "GONE")));
  EXPECT_EQ(JobRow(a1), nullptr);
  EXPECT_EQ(JobRow(b1), nullptr);
  // The resource of the result stands even without a capability; an unknown one is not used.
  EXPECT_STREQ(RowsOf<_assignresource>(a2).at(0)->RESCODE, "R2");
  EXPECT_STREQ(RowsOf<_assignresource>(a3).at(0)->RESCODE, "R1");
  EXPECT_EQ(host.Count<_job>(), 2);
}

// With intermediate stock allocation and batch extraction both on, the kept jobs of lots with
// results become confirmed jobs, and a lot with only a quantity-fixed job is not kept.
TEST_F(ReflectFixture, BatchExtractionConfirmsKeptJobs) {
  host.SetParam("KP_PEGGING", "1");
  host.SetParam("KP_BATCHEXTRACTENB", "1");
  AddLotRow(host, "L1");
  std::string a = JobCode("L1", 1, "P10", 1, 0);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 5, "", '\0', "FIN"});
  AddAsrRow(host, a, "R1");
  AddResultRow(host, a, "R1", "E", T8, T10);
  AddLotRow(host, "L2");
  std::string b1 = JobCode("L2", 1, "P10", 1, 0), b2 = JobCode("L2", 1, "P20", 2, 0);
  AddJobRow(host, {"L2", "P10", 1, 0, "1", 5, "", '\0', "FIN"});
  AddJobRow(host, {"L2", "P20", 2, 0, "U", 5, b1.c_str(), '\0', "FIN"});
  AddAsrRow(host, b1, "R1");
  AddAsrRow(host, b2, "R1");
  ASSERT_EQ(Reflect(), 0);

  EXPECT_EQ(host.Count<_job>(), 0);
  EXPECT_EQ(host.Count<_assignresource>(), 0);
  EXPECT_TRUE(mrp->m_lstKeptJob.empty());
  ASSERT_EQ(mrp->m_mapConfirmedJob.count(a), 1u);
  EXPECT_STREQ(mrp->m_mapConfirmedJob[a].FIXEDFLAG, "F");
  EXPECT_EQ(mrp->m_mapConfirmedJob[a].JOBSTART, T8);
  EXPECT_EQ(mrp->m_mapConfirmedAsr[a].size(), 1u);
  EXPECT_EQ(mrp->m_mapConfirmedJob.count(b1), 1u);
  EXPECT_EQ(mrp->m_mapConfirmedJob.count(b2), 0u);
}

// Result quantities carried along the structure: forward, the consumer takes the actual
// quantity divided by the requirement; backward, the feeding job takes what the consumers used
// times the requirement, rounded by its item.
TEST_F(ReflectFixture, ResultQuantitiesCarriedAlongTheStructure) {
  struct Case {
    const char* name;
    char kind;
    double required;
    const char* mode;
    double subQty;         // QTY of the feeding job before
    const char* finBatch;  // batch rule of the consumer's item
    double finBatchQty;
    double expectTop;  // QTY of the consumer job afterwards (forward)
    double expectSub;  // QTY of the feeding job afterwards
    double expectLot;
  };
  const Case cases[] = {
      {"forward", '2', 1.5, "0", 40, "", 0, 20, 40, 20},
      {"forward with a zero requirement", '2', 0, "0", 40, "", 0, 50, 40, 50},
      {"forward, below a whole batch", '2', 1.5, "0", 40, "1", 25, 0, 40, 0},
      {"forward, above a split batch", '2', 1.5, "0", 40, "0", 15, 50, 40, 50},
      {"forward, within a split batch", '2', 1.5, "0", 40, "2", 25, 20, 40, 20},
      {"backward, rounded up", '0', 1.5, "0", 40, "", 0, 50, 16, 100},
      {"backward, rounded toward zero", '0', 1.5, "1", 40, "", 0, 50, 12, 100},
      {"backward, enough planned", '0', 1.5, "2", 40, "", 0, 50, 16, 100},
      {"backward, not enough planned", '0', 1.5, "2", 10, "", 0, 50, 10, 100},
  };
  for (const Case& c : cases) {
    CFakeHost& h = host;
    h.Slot<_job>().nCount = 0;
    h.Slot<_assignresource>().nCount = 0;
    h.Slot<_result>().nCount = 0;
    h.Slot<_lot>().nCount = 0;
    h.Slot<_item>().nCount = 0;
    h.Slot<_composition>().nCount = 0;
    h.SetParam("KP_JSKVALUETOJOBENB", "1");
    h.SetParam("KP_JSKVALUETOJOBENBMODE", c.mode);
    AddItemRow(h, "FIN", "P", c.finBatch, c.finBatchQty);
    AddItemRow(h, "SUB", "P", "", 0, 4);
    AddCompRow(h, "FIN", "SUB", "P10", 1, c.required);
    AddLotRow(h, "L1", "F", "Y", 100);
    bool forward = c.kind == '2';
    std::string t1 = JobCode("L1", 1, "P10", 1, forward ? 0 : 1), t2 = JobCode("L1", 1, "P10", 1, 2);
    std::string sub = JobCode("L1", 1, "P20", 2, 0);
    AddJobRow(h, {"L1", "P10", 1, forward ? 0 : 1, "U", 50, "", '0', "FIN"});
    if (!forward) AddJobRow(h, {"L1", "P10", 1, 2, "U", 50, "", '0', "FIN"});
    AddJobRow(h, {"L1", "P20", 2, 0, "U", c.subQty, t1.c_str(), c.kind, "SUB"});
    AddAsrRow(h, t1, "R1");
    if (!forward) AddAsrRow(h, t2, "R1");
    AddAsrRow(h, sub, "R1");
    if (forward) {
      AddResultRow(h, sub, "R1", "E", T8, T10, 30);
    } else {
      AddResultRow(h, t1, "R1", "E", T8, T10, 5);
      AddResultRow(h, t2, "R1", "E", T8, T10, 5);
    }
    ASSERT_EQ(Reflect(), 0) << c.name;
    const _job* s = JobRow(sub);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(s->QTY, c.expectSub) << c.name;
    if (forward) {
      EXPECT_DOUBLE_EQ(JobRow(t1)->QTY, c.expectTop) << c.name;
    }
    EXPECT_DOUBLE_EQ(host.Rows<_lot>()[0].QTY, c.expectLot) << c.name;
  }
}

// A lot or a structure item that cannot be found ends the carrying of quantities with its
// message; the stage goes on and the quantities stay as they were.
TEST_F(ReflectFixture, ResultQuantitiesWithoutLotOrItem) {
  host.SetParam("KP_JSKVALUETOJOBENB", "1");
  AddCompRow(host, "GONE", "SUB", "P10", 1, 1.5);  // the consumer's item is no ITEM row
  AddLotRow(host, "L1", "F", "Y", 100);
  std::string top = JobCode("L1", 1, "P10", 1, 0), sub = JobCode("L1", 1, "P20", 2, 0);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 50, "", '0', "GONE"});
  AddJobRow(host, {"L1", "P20", 2, 0, "U", 40, top.c_str(), '2', "SUB"});
  AddAsrRow(host, top, "R1");
  AddAsrRow(host, sub, "R1");
  AddResultRow(host, sub, "R1", "E", T8, T10, 30);
  ASSERT_EQ(Reflect(), 0);
  EXPECT_TRUE(Logged(Formatted(IDS_VELK_STRUCTURE_ITEM_MISSING, "L1", "SUB")));
  EXPECT_DOUBLE_EQ(JobRow(top)->QTY, 50);
  EXPECT_DOUBLE_EQ(host.Rows<_lot>()[0].QTY, 100);

  Build().m_mapNewLot.clear();
  _job j = *host.Rows<_job>();
  CStepJobMap steps;
  EXPECT_EQ(mrp->ReflectResultQuantities({{&j, NULL, NULL, NULL}}, steps), -1);
  EXPECT_TRUE(Logged(Formatted(IDS_VELK_REFLECT_QTY_NO_LOT, "L1", 1)));
}

}  // namespace mrp_reflect_test
