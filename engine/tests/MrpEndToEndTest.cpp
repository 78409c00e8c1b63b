// The data-creation run end to end through the library's export on the plant: calendars with
// a night shift and an override, stock entries, lots, jobs with their codes, links, batch
// splits, defect rate and bands, the main resources, and the run's closing log line.
#include "MrpPlantFixture.h"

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
