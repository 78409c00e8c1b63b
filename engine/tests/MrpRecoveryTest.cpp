// Results recovered for the steps that must have run before a reported step, and the lot
// Gantt bands of kept jobs.
#include "MrpReflectFixture.h"
#include "VelkRes.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_recovery_test {

using namespace reflect;

namespace {
// The times stand one hour apart on a single day, so a product time of 3600 moves a step by
// exactly one name: a step that must end at T10 starts at T9. TU lies after all the others and
// serves mainly as the update time of reported results.
const __time64_t T8 = LocalTime(2024, 1, 9, 8);
const __time64_t T9 = LocalTime(2024, 1, 9, 9);
const __time64_t T10 = LocalTime(2024, 1, 9, 10);
const __time64_t T11 = LocalTime(2024, 1, 9, 11);
const __time64_t T12 = LocalTime(2024, 1, 9, 12);
const __time64_t TU = LocalTime(2024, 1, 9, 13);

// A job of lot "L" at its own step (process code and order), for the maps built by hand.
_job StepJob(const char* process, int order, int jobNo = 0, double qty = 10, int productTime = 3600,
             const char* overlap = "ES", char kind = '0') {
  // Lot number 1 is used in both the job code and LOTNUMBER; the two must agree, as the step key
  // is built from the fields and not from the code.
  _job j = {};
  FH_SET(j.JOBCODE, JobCode("L", 1, process, order, jobNo).c_str());
  FH_SET(j.LOTCODE, "L");
  j.LOTNUMBER = 1;
  FH_SET(j.PROCESSCODE, process);
  j.PROCESSORDER = order;
  j.JOBNUMBER = jobNo;
  j.QTY = qty;
  j.PRODUCTTIME = productTime;
  FH_SET(j.OVERLAPMETHOD, overlap);
  FH_SET(j.FIXEDFLAG, "U");
  // The tag is 16 characters, blank but for the star at index 0 and the kind at index 13, the same
  // place where AddJobRow's formatted tag puts it. The terminator at index 16 needs a field of at
  // least 17 characters.
  memset(j.RESERVE1, ' ', 16);
  j.RESERVE1[0] = '*';
  j.RESERVE1[13] = kind;
  j.RESERVE1[16] = '\0';
  return j;
}

// Every result built here is on R1 and updated at TU. A recovered row that shows R2 therefore took
// its resource from the job's own assignment, and one that shows TU took its update time from the
// source result.
_result Result(const _job& j, const char* status, __time64_t start, __time64_t end, double qty = 0,
               const char* reserve = "") {
  _result r = {};
  FH_SET(r.JOBCODE, j.JOBCODE);
  FH_SET(r.RESOURCECODE, "R1");
  FH_SET(r.STATUS, status);
  r.RESULTSTART = start;
  r.RESULTEND = end;
  r.RESULTQTY = qty;
  r.RESULTUPDATE = TU;
  FH_SET(r.RESERVE1, reserve);
  return r;
}

// The job number is not part of the key, so all split jobs of a step share one entry in the feeder
// and step maps.
std::string KeyOf(const _job& j) { return CVelkMrp::LinkKey(j.LOTCODE, j.LOTNUMBER, j.PROCESSCODE, j.PROCESSORDER); }

// The entry points at the caller's job and result, so both must outlive the maps, and what the run
// writes is read back through those same variables. The sub-resource S1 is put before the machine
// R2 on purpose: a recovery that simply took the first assigned resource would report S1.
CJobResultEntry Entry(_job& j, _result* r = NULL) {
  CJobResultEntry e(&j);
  e.m_pResult = r;
  _assignresource sub = {}, main = {};
  FH_SET(sub.RESCODE, "S1");
  FH_SET(sub.RESTYPE, "S");
  FH_SET(main.RESCODE, "R2");
  FH_SET(main.RESTYPE, "M");
  e.m_lstAsr = {sub, main};
  return e;
}
}  // namespace

// A chain of three steps whose last step has an ended result: the two before it get results
// one product time apart, end to start, are fixed at them and the rows reach RESULT.
TEST_F(ReflectFixture, RecoveredChainReachesTheTables) {
  host.SetParam("KP_JSKRECOVERENB", "1");
  AddLotRow(host, "L1");
  std::string p10 = JobCode("L1", 1, "P10", 1, 0), p20 = JobCode("L1", 1, "P20", 2, 0),
              p30 = JobCode("L1", 1, "P30", 3, 0);
  // Parent codes point at the consumer: P30 feeds P20, which feeds P10. Only P10, the last step to
  // run, gets a result below. P30 also starts with planned times of T12, so the checks show that
  // recovery replaces existing times and does not merely fill empty ones.
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 10, "", '\0', "FIN"}, 0, 0, 3600);
  AddJobRow(host, {"L1", "P20", 2, 0, "U", 12, p10.c_str(), '\0', "FIN"}, 0, 0, 3600);
  AddJobRow(host, {"L1", "P30", 3, 0, "U", 14, p20.c_str(), '\0', "FIN"}, T12, T12, 3600);
  AddAsrRow(host, p10, "R1");
  AddAsrRow(host, p20, "S1", "S");
  AddAsrRow(host, p20, "R2");
  AddAsrRow(host, p30, "R1");
  AddResultRow(host, p10, "R1", "E", T10, T11, 10, TU);
  ASSERT_EQ(Reflect(), 0);

  // One reported row and two recovered ones.
  ASSERT_EQ(host.Count<_result>(), 3);
  EXPECT_EQ(host.Slot<_result>().nModified, 1);
  struct Expect {
    std::string job;
    const char* res;
    __time64_t start, end;
    double qty;
  };
  // Recovery walks back from P10, which started at T10: P20 must end then and starts 3600 seconds
  // earlier, at T9; P30 ends at T9 and starts at T8. The quantities 12 and 14 are the jobs' own,
  // not the 10 reported for P10.
  const Expect rows[] = {{p20, "R2", T9, T10, 12}, {p30, "R1", T8, T9, 14}};
  for (int i = 0; i < 2; i++) {
    // Row 0 is the reported result of P10; the recovered rows follow it, the step nearest to the
    // source first.
    const _result& r = host.Rows<_result>()[1 + i];
    const Expect& e = rows[i];
    EXPECT_EQ(e.job, r.JOBCODE);
    EXPECT_STREQ(r.RESOURCECODE, e.res);
    EXPECT_STREQ(r.STATUS, "E");
    EXPECT_EQ(r.RESULTSTART, e.start) << TimeText(r.RESULTSTART);
    EXPECT_EQ(r.RESULTEND, e.end) << TimeText(r.RESULTEND);
    EXPECT_EQ(r.RESULTQTY, e.qty);
    EXPECT_EQ(r.RESULTUPDATE, TU);
    EXPECT_EQ(Msg(IDS_VELK_RESULT_RECOVERY), r.COMMENTS);
    EXPECT_STREQ(r.RESERVE1, "Recover");
    const _job* j = JobRow(e.job);
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->FIXEDFLAG, "F");
    EXPECT_EQ(j->JOBSTART, e.start);
    EXPECT_EQ(j->JOBEND, e.end);
    // For P30 these were T12 before the run, so the zeros prove that the old interval times are
    // cleared.
    EXPECT_EQ(j->INTSTART, 0);
    EXPECT_EQ(j->INTBEND, 0);
  }
  // The text is pinned as well, because the comparison in the loop would also hold if the message
  // could not be loaded and both sides were empty.
  EXPECT_EQ(Msg(IDS_VELK_RESULT_RECOVERY), "実績リカバリ");
  // The kept jobs refer to their results where they now stand.
  for (const CKeptJob& k : mrp->m_lstKeptJob) {
    ASSERT_NE(k.pResult, nullptr) << k.job.JOBCODE;
    EXPECT_STREQ(k.pResult->JOBCODE, k.job.JOBCODE);
    EXPECT_TRUE(k.pResult >= host.Rows<_result>() && k.pResult < host.Rows<_result>() + 3);
  }
}

// Several lots recovered in one stage: every kept job refers to its own result in RESULT.
TEST_F(ReflectFixture, RecoveryOverSeveralLots) {
  host.SetParam("KP_JSKRECOVERENB", "1");
  const char* lots[] = {"L1", "L2", "L3", "L4"};
  // Each lot has a reported P10 and a P20 that feeds it, so each adds one recovered row: four
  // reported and four recovered make eight. Rows keep being appended for later lots, which is
  // where a pointer taken for an earlier lot could go stale.
  for (const char* lot : lots) {
    AddLotRow(host, lot);
    std::string top = JobCode(lot, 1, "P10", 1, 0), sub = JobCode(lot, 1, "P20", 2, 0);
    AddJobRow(host, {lot, "P10", 1, 0, "U", 10, "", '\0', "FIN"}, 0, 0, 3600);
    AddJobRow(host, {lot, "P20", 2, 0, "U", 10, top.c_str(), '\0', "FIN"}, 0, 0, 3600);
    AddAsrRow(host, top, "R1");
    AddAsrRow(host, sub, "R1");
    AddResultRow(host, top, "R1", "E", T10, T11);
  }
  ASSERT_EQ(Reflect(), 0);
  ASSERT_EQ(host.Count<_result>(), 8);
  ASSERT_EQ(mrp->m_lstKeptJob.size(), 8u);
  for (const CKeptJob& k : mrp->m_lstKeptJob) {
    ASSERT_NE(k.pResult, nullptr) << k.job.JOBCODE;
    // The range is asserted before the job code is read, so a stale pointer ends the test instead
    // of being followed.
    ASSERT_TRUE(k.pResult >= host.Rows<_result>() && k.pResult < host.Rows<_result>() + 8) << k.job.JOBCODE;
    EXPECT_STREQ(k.pResult->JOBCODE, k.job.JOBCODE);
  }
}

// When the host refuses to enlarge RESULT, the stage returns -1, logs the copy failure and leaves
// the row count as it was, with no half-written set of recovered rows.
TEST_F(ReflectFixture, RecoveryRowsThatCannotBeWrittenFailTheStage) {
  host.SetParam("KP_JSKRECOVERENB", "1");
  AddLotRow(host, "L1");
  std::string p10 = JobCode("L1", 1, "P10", 1, 0), p20 = JobCode("L1", 1, "P20", 2, 0),
              p30 = JobCode("L1", 1, "P30", 3, 0);
  AddJobRow(host, {"L1", "P10", 1, 0, "U", 10, "", '\0', "FIN"});
  AddJobRow(host, {"L1", "P20", 2, 0, "U", 10, p10.c_str(), '\0', "FIN"});
  AddJobRow(host, {"L1", "P30", 3, 0, "U", 10, p20.c_str(), '\0', "FIN"});
  for (const std::string& c : {p10, p20, p30}) AddAsrRow(host, c, "R1");
  AddResultRow(host, p10, "R1", "E", T10, T11);
  // A full RESULT table: the two recovered rows need room the host refuses.
  while (host.Count<_result>() < host.Slot<_result>().nCapacity)
    AddResultRow(host, "X:001:P10:1:0000", "R1", "N", 0, 0);
  // Counted after the filler rows, so that it is the full table that must stay unchanged. Growth
  // is refused only from here on, as the rows of the setup still had to be added.
  int nBefore = host.Count<_result>();
  host.m_bRefuseGrowth = true;
  EXPECT_EQ(Reflect(), -1);
  EXPECT_TRUE(Logged(Msg(IDS_VELK_REFLECT_COPY_FAILED)));
  EXPECT_EQ(host.Count<_result>(), nBefore);
}

// One feeding step recovered from its following step, by mode, overlap and what it has.
TEST_F(ReflectFixture, RecoveryRulesByModeAndOverlap) {
  // The fields up to ownReserve set up the source and the feeding job; those from changed on are
  // the outcome. Where changed is false, the times and quantities are not compared with the row's
  // values.
  struct Case {
    const char* name;
    const char* mode;
    const char* overlap;  // of the source job
    const char* srcStatus;
    double srcQty;      // source RESULTQTY
    double srcPlanned;  // source job's QTY
    int productTime;
    const char* ownStatus;  // the feeding job's result before, "" for none
    const char* ownReserve;
    bool changed;
    const char* status;
    __time64_t start, end;
    double qty;
    // Differs from end for a started result: RESULTEND gets a time, but JOBEND stays 0 because the
    // job has not ended.
    __time64_t jobEnd;
  };
  // The source runs from T10 to T11. End to start gives T9 to T10; start to start and end to end
  // both give T10 to T11, as both jobs last one hour. Without a product time the end is set one
  // second after the start. A started source passes on its progress: 5 of 20 is a quarter, so 2.5
  // of the feeding job's 10; with a planned quantity of 0 there is no ratio and the full 10 is
  // taken. In mode 1 a started result is rewritten if its source has ended or if it was itself
  // recovered.
  const Case cases[] = {
      {"end to start", "0", "ES", "E", 20, 20, 3600, "", "", true, "E", T9, T10, 10, T10},
      {"start to start", "0", "SS", "E", 20, 20, 3600, "", "", true, "E", T10, T11, 10, T11},
      {"end to end", "0", "EE", "E", 20, 20, 3600, "", "", true, "E", T10, T11, 10, T11},
      {"zero span", "0", "ES", "E", 20, 20, 0, "", "", true, "E", T10, T10 + 1, 10, T10 + 1},
      {"mode 0 keeps a started result", "0", "ES", "E", 20, 20, 3600, "C", "", false, "C", 0, 0, 0, 0},
      {"mode 1 keeps an ended result", "1", "ES", "E", 20, 20, 3600, "E", "", false, "E", 0, 0, 0, 0},
      {"mode 1, started source", "1", "ES", "C", 5, 20, 3600, "", "", true, "C", T9, T10, 2.5, 0},
      {"mode 1, reported start kept", "1", "SS", "C", 5, 20, 3600, "C", "", false, "C", 0, 0, 0, 0},
      {"mode 1, recovered start updated", "1", "SS", "C", 5, 20, 3600, "C", "Recover", true, "C", T10, T11, 2.5, 0},
      {"mode 1, started result ended", "1", "ES", "E", 20, 20, 3600, "C", "", true, "E", T9, T10, 10, T10},
      {"no usable source", "1", "ES", "N", 20, 20, 3600, "", "", false, "", 0, 0, 0, 0},
      {"mode 1, started source without a plan", "1", "ES", "C", 5, 0, 3600, "", "", true, "C", T9, T10, 10, 0},
  };
  for (const Case& c : cases) {
    host.SetParam("KP_JSKRECOVERMODE", c.mode);
    // A new object for each case, so m_lstNewResults starts empty and its size counts this case
    // alone.
    CVelkMrp& m = Build();
    // The overlap under test belongs to the consuming job; the feeding job keeps the default "ES"
    // throughout, so the expected times follow the source's method.
    _job src = StepJob("P10", 1, 0, c.srcPlanned, 3600, c.overlap);
    _job own = StepJob("P20", 2, 0, 10, c.productTime);
    _result srcResult = Result(src, c.srcStatus, T10, T11, c.srcQty);
    _result ownResult = Result(own, c.ownStatus, 0, 0, 0, c.ownReserve);
    // "@" stands for the root of the structure, where the walk begins; it leads to the source
    // step, and that to the feeding step.
    CStepFeederMap feeders = {{"@", {KeyOf(src)}}, {KeyOf(src), {KeyOf(own)}}};
    CStepJobMap steps;
    steps[KeyOf(src)].push_back(Entry(src, &srcResult));
    // Without a status of its own the feeding job enters with no result at all, and recovery has
    // to create one.
    steps[KeyOf(own)].push_back(Entry(own, c.ownStatus[0] ? &ownResult : NULL));
    ASSERT_EQ(m.RecoverResults(feeders, steps, "@"), 0);

    const _result* r = steps[KeyOf(own)][0].m_pResult;
    size_t nNew = m.m_lstNewResults.size();
    // A new row is made only for a job that had none; an existing result is updated in place.
    EXPECT_EQ(nNew, c.changed && !c.ownStatus[0] ? 1u : 0u) << c.name;
    EXPECT_STREQ(own.FIXEDFLAG, c.changed ? "F" : "U") << c.name;
    if (!c.changed) {
      if (c.ownStatus[0]) {
        EXPECT_EQ(r, &ownResult) << c.name;
        // Still the 0 it was built with, so the row was kept in content and not only in place.
        EXPECT_EQ(ownResult.RESULTSTART, 0) << c.name;
      } else {
        EXPECT_EQ(r, nullptr) << c.name;
      }
      continue;
    }
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_STREQ(r->STATUS, c.status) << c.name;
    EXPECT_EQ(r->RESULTSTART, c.start) << c.name << " " << TimeText(r->RESULTSTART);
    EXPECT_EQ(r->RESULTEND, c.end) << c.name << " " << TimeText(r->RESULTEND);
    EXPECT_DOUBLE_EQ(r->RESULTQTY, c.qty) << c.name;
    // A started result that was reported without this mark gets it too once recovery has rewritten
    // it.
    EXPECT_STREQ(r->RESERVE1, "Recover") << c.name;
    EXPECT_EQ(r->RESULTUPDATE, TU) << c.name;
    // Checked for new rows only, because an existing result was built with R1.
    if (!c.ownStatus[0]) {
      EXPECT_STREQ(r->RESOURCECODE, "R2") << c.name;  // the first resource that is not a sub-resource
    }
    EXPECT_EQ(own.JOBSTART, c.start) << c.name;
    EXPECT_EQ(own.JOBEND, c.jobEnd) << c.name;
  }
}

// Split jobs linked one to one take the result of their own partner; other jobs the
// earliest result of the step; a structure that leads back into itself ends the walk.
TEST_F(ReflectFixture, RecoverySourcesOfSplitJobs) {
  for (char kind : {'2', '0'}) {
    CVelkMrp& m = Build();
    // The kind is varied on the feeding jobs alone; the two consuming jobs keep '0' in both
    // rounds.
    _job top1 = StepJob("P10", 1, 1), top2 = StepJob("P10", 1, 2);
    _job sub1 = StepJob("P20", 2, 1, 10, 3600, "ES", kind), sub2 = StepJob("P20", 2, 2, 10, 3600, "ES", kind);
    // The first partner has the later result, so taking the first result of the step instead of
    // the earliest would give T12 where T10 is expected.
    _result r1 = Result(top1, "E", T12, TU), r2 = Result(top2, "E", T10, T11);
    std::string k1 = KeyOf(top1), k2 = KeyOf(sub1);
    // The last pair leads from the feeding step back to its consumer and closes the loop; the walk
    // must still return 0.
    CStepFeederMap feeders = {{"@", {k1}}, {k1, {k2}}, {k2, {k1}}};
    CStepJobMap steps;
    steps[k1] = {Entry(top1, &r1), Entry(top2, &r2)};
    steps[k2] = {Entry(sub1), Entry(sub2)};
    ASSERT_EQ(m.RecoverResults(feeders, steps, "@"), 0);
    ASSERT_NE(steps[k2][0].m_pResult, nullptr);
    ASSERT_NE(steps[k2][1].m_pResult, nullptr);
    // End to start, each recovered end is the start of its source. With kind '2' job 1 follows its
    // partner to T12 and job 2 to T10; with '0' both take T10.
    EXPECT_EQ(steps[k2][0].m_pResult->RESULTEND, kind == '2' ? T12 : T10) << kind;
    EXPECT_EQ(steps[k2][1].m_pResult->RESULTEND, T10) << kind;
    // The feeding step's own results, reached again through the loop, are left as they were.
    EXPECT_EQ(r1.RESULTSTART, T12);
    // One for each feeding job; going round the loop again must not add more.
    EXPECT_EQ(m.m_lstNewResults.size(), 2u);
  }
}

// The lot row shared among the branches of the tree and the parallel jobs of each step.
TEST_F(ReflectFixture, LotGanttBands) {
  struct Band {
    const char* step;
    int job;
    double offset, height;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::vector<const char*> > > feeders;  // "@" or a step
    std::vector<std::pair<const char*, int> > jobs;                           // jobs per step
    std::vector<Band> bands;
  };
  // Steps under one parent share its band equally, and the jobs of a step divide that step's band.
  // With two roots each gets 0.5: A's two jobs take 0.25 each, while B, C and D share A's whole
  // half at 0.5 / 3 each, so D starts at 2 * 0.5 / 3 = 1 / 3. In the case of parallel jobs, D
  // likewise gets all of B's half and not the quarter of one B job. Bands left out of a list are
  // not checked.
  const Case cases[] = {
      {"chain",
       {{"@", {"A"}}, {"A", {"B"}}, {"B", {"C"}}},
       {{"A", 1}, {"B", 1}, {"C", 1}},
       {{"A", 0, 0, 1}, {"B", 0, 0, 1}, {"C", 0, 0, 1}}},
      {"two feeding steps",
       {{"@", {"A"}}, {"A", {"B", "C"}}},
       {{"A", 1}, {"B", 1}, {"C", 1}},
       {{"A", 0, 0, 1}, {"B", 0, 0, 0.5}, {"C", 0, 0.5, 0.5}}},
      {"parallel jobs",
       {{"@", {"A"}}, {"A", {"B", "C"}}, {"B", {"D"}}},
       {{"A", 1}, {"B", 2}, {"C", 1}, {"D", 1}},
       {{"B", 0, 0, 0.25}, {"B", 1, 0.25, 0.25}, {"C", 0, 0.5, 0.5}, {"D", 0, 0, 0.5}}},
      {"two roots, one of two jobs",
       {{"@", {"A", "X"}}, {"A", {"B", "C", "D"}}},
       {{"A", 2}, {"X", 1}, {"B", 1}, {"C", 1}, {"D", 1}},
       {{"A", 0, 0, 0.25}, {"A", 1, 0.25, 0.25}, {"X", 0, 0.5, 0.5}, {"B", 0, 0, 0.5 / 3}, {"D", 0, 1.0 / 3, 0.5 / 3}}},
      {"loop", {{"@", {"A"}}, {"A", {"B"}}, {"B", {"A"}}}, {{"A", 1}, {"B", 1}}, {{"A", 0, 0, 1}, {"B", 0, 0, 1}}},
  };
  for (const Case& c : cases) {
    CVelkMrp& m = Build();
    std::map<std::string, std::vector<_job> > jobs;
    int order = 1;
    for (const auto& s : c.jobs) {
      std::vector<_job>& v = jobs[s.first];
      // A single job has number 0, parallel jobs count from 1.
      for (int i = 0; i < s.second; i++) v.push_back(StepJob(s.first, order, s.second > 1 ? i + 1 : 0));
      order++;
    }
    // Takes the step's first job, so every step named in feeders must also be listed in jobs;
    // otherwise the lookup would create an empty vector and read past it.
    auto key = [&](const char* step) { return std::string(step) == "@" ? std::string("@") : KeyOf(jobs[step][0]); };
    CStepFeederMap feeders;
    for (const auto& f : c.feeders)
      for (const char* s : f.second) feeders[key(f.first)].push_back(key(s));
    CStepJobMap steps;
    // Iterates by reference because the entries keep pointers to these jobs, through which the
    // bands are read back below. All vectors are filled by now; growing one later would leave its
    // pointers dangling.
    for (auto& s : jobs)
      for (_job& j : s.second) steps[KeyOf(j)].push_back(Entry(j));
    // The root is given the whole lot row, offset 0 and height 1, and the bands are fractions of
    // it.
    ASSERT_EQ(m.LayoutLotGanttRows(feeders, steps, NULL, 0.0, 1.0), 0) << c.name;
    for (const Band& b : c.bands) {
      const _job& j = jobs[b.step][b.job];
      EXPECT_DOUBLE_EQ(j.LOTGANTTOFFSET, b.offset) << c.name << " " << b.step << b.job;
      EXPECT_DOUBLE_EQ(j.LOTGANTTHEIGHT, b.height) << c.name << " " << b.step << b.job;
    }
  }
}

// Kept jobs are laid out when the lot's first job has no band yet, and only then.
TEST_F(ReflectFixture, KeptLotsLaidOutWithoutBands) {
  for (const char* lot : {"L1", "L2"}) {
    AddLotRow(host, lot);
    std::string top = JobCode(lot, 1, "P10", 1, 0);
    // P20 and P30 both name P10 as their consumer, so a fresh layout has to split the row between
    // them.
    AddJobRow(host, {lot, "P10", 1, 0, "1", 10, "", '\0', "FIN"});
    AddJobRow(host, {lot, "P20", 2, 0, "U", 10, top.c_str(), '\0', "FIN"});
    AddJobRow(host, {lot, "P30", 3, 0, "U", 10, top.c_str(), '\0', "FIN"});
    for (int o = 1; o <= 3; o++) AddAsrRow(host, JobCode(lot, 1, o == 1 ? "P10" : o == 2 ? "P20" : "P30", o, 0), "R1");
  }
  // AddJobRow gives every job a height of 1, which counts as laid out. Clearing it on row 0 alone
  // makes L1 the lot to be laid out and leaves L2 as it is.
  host.Rows<_job>()[0].LOTGANTTHEIGHT = 0;  // L1's first job
  ASSERT_EQ(Reflect(), 0);
  struct Case {
    std::string job;
    double offset, height;
  };
  // L1's feeding steps are split into halves. Those of L2 keep offset 0 and height 1 from
  // AddJobRow, although they overlap, which proves that the lot was not laid out again.
  const Case cases[] = {{JobCode("L1", 1, "P10", 1, 0), 0, 1},
                        {JobCode("L1", 1, "P20", 2, 0), 0, 0.5},
                        {JobCode("L1", 1, "P30", 3, 0), 0.5, 0.5},
                        {JobCode("L2", 1, "P20", 2, 0), 0, 1},
                        {JobCode("L2", 1, "P30", 3, 0), 0, 1}};
  for (const Case& c : cases) {
    const _job* j = JobRow(c.job);
    ASSERT_NE(j, nullptr) << c.job;
    EXPECT_DOUBLE_EQ(j->LOTGANTTOFFSET, c.offset) << c.job;
    EXPECT_DOUBLE_EQ(j->LOTGANTTHEIGHT, c.height) << c.job;
  }
}

}  // namespace mrp_recovery_test
