// The data-creation run end to end through the library's export on the plant: calendars with
// a night shift and an override, stock entries, lots, jobs with their codes, links, batch
// splits, defect rate and bands, the main resources, and the run's closing log line.
#include "MrpPlantFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_end_to_end_test {

using namespace plant;

namespace {
struct EndToEnd : ::testing::Test {
  CFakeHost host;
  std::string log;
  void SetUp() override {
    host.SetSession(("PLANT" + std::to_string(GetCurrentProcessId())).c_str(), "OWNER", "JPN", "");
    BuildPlant(host);
  }
  const _lot* Lot(const char* code, int no) {
    for (int i = 0; i < host.Count<_lot>(); i++)
      if (strcmp(host.Rows<_lot>()[i].LOTCODE, code) == 0 && host.Rows<_lot>()[i].LOTNUMBER == no)
        return &host.Rows<_lot>()[i];
    return NULL;
  }
};
}  // namespace

TEST_F(EndToEnd, JobDataCreateOnThePlant) {
  ASSERT_EQ(RunJobDataCreate(host.Master(), host.Plan(), log), 0) << log;

  // Jobs and their links.
  EXPECT_EQ(JobLines(host), PlantJobs());
  const _job* jobs = host.Rows<_job>();
  ASSERT_EQ(host.Count<_job>(), 15);
  struct Detail {
    int row, level, order, number;
    double offset, height;
    const char* item;
  };
  const Detail details[] = {
      {0, 3, 3, 0, 0, 1, "PART"}, {1, 2, 2, 0, 0, 1, "SUB"},     {2, 1, 1, 0, 0, 1, "FIN"},
      {9, 1, 1, 1, 0, 1 / 3.0, "BA0"}, {10, 1, 1, 2, 1 / 3.0, 1 / 3.0, "BA0"}, {11, 1, 1, 3, 2 / 3.0, 1 / 3.0, "BA0"},
  };
  for (const Detail& d : details) {
    const _job& j = jobs[d.row];
    SCOPED_TRACE(j.JOBCODE);
    EXPECT_EQ(j.PROCESSLEVEL, d.level);
    EXPECT_EQ(j.PROCESSORDER, d.order);
    EXPECT_EQ(j.JOBNUMBER, d.number);
    EXPECT_NEAR(j.LOTGANTTOFFSET, d.offset, 1e-12);
    EXPECT_NEAR(j.LOTGANTTHEIGHT, d.height, 1e-12);
    EXPECT_STREQ(j.ITEMCODE, d.item);
    EXPECT_STREQ(j.FIXEDFLAG, "U");
    EXPECT_EQ(j.JOBSTART, 0);
    EXPECT_EQ(j.RESERVE1[0], '*');
  }

  // One main resource per job: S1 is a sub-resource, G1 a group led by R1.
  ASSERT_EQ(host.Count<_assignresource>(), 15);
  const char* res[] = {"R2", "R1", "R1", "R2", "R1", "R1", "R2", "R1", "R1", "R1", "R1", "R1", "R1", "R1", "R1"};
  for (int i = 0; i < 15; i++) {
    EXPECT_STREQ(host.Rows<_assignresource>()[i].JOBCODE, jobs[i].JOBCODE);
    EXPECT_STREQ(host.Rows<_assignresource>()[i].RESCODE, res[i]) << jobs[i].JOBCODE;
  }

  // Lots: the defect rate raises the first lot of 100 to 110 and the last of 50 to 55.
  struct LotQty {
    const char* code;
    int no;
    double qty;
  };
  const LotQty lots[] = {{"ORD1", 1, 110}, {"ORD1", 2, 110}, {"ORD1", 3, 55}, {"ORD2", 0, 100}, {"ORD3", 0, 100}};
  EXPECT_EQ(host.Count<_lot>(), 5);
  for (const LotQty& l : lots) {
    const _lot* p = Lot(l.code, l.no);
    ASSERT_NE(p, nullptr) << l.code << l.no;
    EXPECT_NEAR(p->QTY, l.qty, 1e-9) << l.code << l.no;
  }

  // Working time: the night shift runs over midnight; R1 stands still on Wednesday afternoon.
  bool overMidnight = false;
  for (const Period& p : WorkingPeriods(PlanEntries(host, "R2")))
    overMidnight |= p.s == LocalTime(2024, 1, 8, 22) && p.e == LocalTime(2024, 1, 9, 6);
  EXPECT_TRUE(overMidnight);
  std::vector<std::pair<int, int>> wednesday;
  for (const Period& p : WorkingPeriods(PlanEntries(host, "R1")))
    if (p.s >= LocalTime(2024, 1, 10) && p.s < LocalTime(2024, 1, 11)) {
      struct tm a = {}, b = {};
      _localtime64_s(&a, &p.s);
      _localtime64_s(&b, &p.e);
      wednesday.push_back({a.tm_hour, b.tm_hour});
    }
  EXPECT_EQ(wednesday, (std::vector<std::pair<int, int>>{{8, 13}}));

  // Stock of the material: the receipt, then the issue, with the running total.
  std::vector<std::pair<__time64_t, double>> stock;
  for (int i = 0; i < host.Count<_itemplan>(); i++) {
    const _itemplan& r = host.Rows<_itemplan>()[i];
    if (strcmp(r.ITEMCODE, "MAT") == 0) stock.push_back({r.ITEMDATETIME, r.TOTALQTY});
  }
  const std::vector<std::pair<__time64_t, double>> expectedStock = {{LocalTime(2024, 1, 9, 10), 500},
                                                                    {LocalTime(2024, 1, 11, 10), 300}};
  EXPECT_EQ(stock, expectedStock);

  // The run closes its log with its elapsed time.
  EXPECT_TRUE(IsTimedLogLine(LastLogLine(log), "データ作成 : [ ＭＲＰ ] 終了【", "】秒")) << log;
}

namespace {
_job* FindJob(CFakeHost& h, const char* code) {
  for (int i = 0; i < h.Count<_job>(); i++)
    if (strcmp(h.Rows<_job>()[i].JOBCODE, code) == 0) return &h.Rows<_job>()[i];
  return NULL;
}
}  // namespace

// A second run over the plan the first one left makes the same plan again: the previous
// jobs give way to the new ones instead of standing beside them.
TEST_F(EndToEnd, SecondRunMakesTheSamePlan) {
  ASSERT_EQ(RunJobDataCreate(host.Master(), host.Plan(), log), 0) << log;
  ASSERT_EQ(RunJobDataCreate(host.Master(), host.Plan(), log), 0) << log;
  EXPECT_EQ(JobLines(host), PlantJobs());
  EXPECT_EQ(host.Count<_assignresource>(), 15);
  EXPECT_EQ(host.Count<_lot>(), 5);
}

// The second run after the shop floor reported: a result on the final process of ORD1's
// first lot keeps ORD1's jobs (fixed from the result, the earlier processes recovered from
// it, bands laid out again where they were lost); a job of ORD2 fixed in time and resource
// survives the regeneration of its lot.
TEST_F(EndToEnd, SecondRunKeepsResultsAndConfirmedJobs) {
  ASSERT_EQ(RunJobDataCreate(host.Master(), host.Plan(), log), 0) << log;
  host.SetParam("KP_JSKRECOVERENB", "1");
  _result r = {};
  FH_SET(r.JOBCODE, "ORD1:001:P10:1:0000");
  FH_SET(r.RESOURCECODE, "R1");
  FH_SET(r.STATUS, "E");
  r.RESULTQTY = 110;
  r.RESULTSTART = LocalTime(2024, 1, 10, 8);
  r.RESULTEND = LocalTime(2024, 1, 10, 12);
  host.Add(r);
  FindJob(host, "ORD1:001:P20:2:0000")->PRODUCTTIME = 3600;
  for (const char* code : {"ORD1:002:P10:1:0000", "ORD1:002:P20:2:0000", "ORD1:002:P30:3:0000"})
    FindJob(host, code)->LOTGANTTHEIGHT = 0;  // lot 2 lost its bands
  _job* fixed = FindJob(host, "ORD2:000:P40:1:0002");
  FH_SET(fixed->FIXEDFLAG, "6");
  fixed->JOBSTART = LocalTime(2024, 1, 11, 8);
  fixed->JOBEND = LocalTime(2024, 1, 11, 10);
  for (int i = 0; i < host.Count<_assignresource>(); i++)
    if (strcmp(host.Rows<_assignresource>()[i].JOBCODE, "ORD2:000:P40:1:0002") == 0)
      FH_SET(host.Rows<_assignresource>()[i].RESCODE, "R2");
  int nResults = host.Count<_result>();

  ASSERT_EQ(RunJobDataCreate(host.Master(), host.Plan(), log), 0) << log;
  EXPECT_EQ(host.Count<_job>(), 15);
  // The reported job: fixed at its actual times, set-ups of no length.
  const _job* fin = FindJob(host, "ORD1:001:P10:1:0000");
  ASSERT_NE(fin, nullptr);
  EXPECT_STREQ(fin->FIXEDFLAG, "F");
  EXPECT_EQ(fin->JOBSTART, LocalTime(2024, 1, 10, 8));
  EXPECT_EQ(fin->JOBEND, LocalTime(2024, 1, 10, 12));
  // The processes before it ran just before it: recovery results and fixed jobs.
  struct Recovered {
    const char* job;
    __time64_t start, end;
  };
  const Recovered recovered[] = {
      {"ORD1:001:P20:2:0000", LocalTime(2024, 1, 10, 7), LocalTime(2024, 1, 10, 8)},
      {"ORD1:001:P30:3:0000", LocalTime(2024, 1, 10, 7), LocalTime(2024, 1, 10, 7) + 1},  // no span: one second
  };
  ASSERT_EQ(host.Count<_result>(), nResults + 2);
  for (const Recovered& e : recovered) {
    SCOPED_TRACE(e.job);
    const _result* row = NULL;
    for (int i = nResults; i < host.Count<_result>(); i++)
      if (strcmp(host.Rows<_result>()[i].JOBCODE, e.job) == 0) row = &host.Rows<_result>()[i];
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->COMMENTS, "実績リカバリ");
    EXPECT_STREQ(row->STATUS, "E");
    EXPECT_EQ(row->RESULTSTART, e.start);
    EXPECT_EQ(row->RESULTEND, e.end);
    const _job* j = FindJob(host, e.job);
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->FIXEDFLAG, "F");
    EXPECT_EQ(j->JOBSTART, e.start);
  }
  // Lot 2 is kept without results: its jobs stay, their bands laid out again.
  for (const char* code : {"ORD1:002:P10:1:0000", "ORD1:002:P20:2:0000", "ORD1:002:P30:3:0000"}) {
    const _job* j = FindJob(host, code);
    ASSERT_NE(j, nullptr) << code;
    EXPECT_STREQ(j->FIXEDFLAG, "U") << code;
    EXPECT_EQ(j->LOTGANTTOFFSET, 0.0) << code;
    EXPECT_EQ(j->LOTGANTTHEIGHT, 1.0) << code;
  }
  // ORD2 made again; its confirmed job keeps its flag, times and resource.
  const _job* kept = FindJob(host, "ORD2:000:P40:1:0002");
  ASSERT_NE(kept, nullptr);
  EXPECT_STREQ(kept->FIXEDFLAG, "6");
  EXPECT_EQ(kept->JOBSTART, LocalTime(2024, 1, 11, 8));
  EXPECT_EQ(kept->JOBEND, LocalTime(2024, 1, 11, 10));
  for (int i = 0; i < host.Count<_assignresource>(); i++) {
    const _assignresource& a = host.Rows<_assignresource>()[i];
    if (strcmp(a.JOBCODE, "ORD2:000:P40:1:0002") == 0) {
      EXPECT_STREQ(a.RESCODE, "R2");
    }
    if (strcmp(a.JOBCODE, "ORD1:001:P10:1:0000") == 0) {
      EXPECT_STREQ(a.RESCODE, "R1");
    }
  }
  EXPECT_STREQ(FindJob(host, "ORD2:000:P40:1:0001")->FIXEDFLAG, "U");
}

}  // namespace mrp_end_to_end_test
