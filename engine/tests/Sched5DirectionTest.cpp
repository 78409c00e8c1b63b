// The order of a lot's rows: the skip rule after an unassigned job, the relocation of both
// tables into lot order (restored when a lot has no jobs, never losing jobs of disabled
// lots), and the switch of a backward lot to forward with the placed jobs taken off, fixed
// ones kept and every time-line link still naming its own job.
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_direction_test {

namespace {
struct Direction : SchedFixture {
  _lot* AddLot(const char* code, int no, const char* type, const char* enabled = "Y") {
    _lot l = {};
    FH_SET(l.LOTCODE, code);
    l.LOTNUMBER = no;
    FH_SET(l.LOTTYPE, type);
    FH_SET(l.ENABLEDLOT, enabled);
    return host.Add(l);
  }
  // A job of lot "L" (number 1) with its process order and the job it feeds.
  _job* Job(const char* code, int order, const char* parent = "", const char* lot = "L") {
    _job* j = AddJob(code, "I", 1, lot);
    j->PROCESSORDER = order;
    FH_SET(j->PARENTJOBCODE, parent);
    return j;
  }
  int Row(const char* code) {
    for (int i = 0; i < host.Count<_job>(); i++)
      if (strcmp(host.Rows<_job>()[i].JOBCODE, code) == 0) return i;
    return -1;
  }
  std::string Order() {
    std::string s;
    for (int i = 0; i < host.Count<_job>(); i++) s += std::string(i ? " " : "") + host.Rows<_job>()[i].JOBCODE;
    return s;
  }
};
}  // namespace

// Forward: the jobs fed by the unassigned job are passed over, planning resumes at the first
// job of another process order that nothing feeds; backward: once a job without feeders was
// passed, at the next job of another process order.
TEST_F(Direction, SkipRule) {
  Job("L:001:A:1:0000", 1, "L:001:B:2:0000");
  Job("L:001:B:2:0000", 2);
  Job("L:001:A2:1:0000", 1);
  Job("L:001:C:3:0000", 3);
  Job("M:001:D:1:0000", 1, "", "M");
  Index();
  struct Case {
    const char* from;
    char direction;
    int answer;
    const char* resumeAt;
  } cases[] = {
      {"L:001:A:1:0000", 'F', 0, "L:001:C:3:0000"},  // B is fed by A; A2 has A's process order
      {"L:001:B:2:0000", 'F', 0, "L:001:A2:1:0000"}, // A2: another order and no feeder
      {"L:001:C:3:0000", 'F', -1, ""},               // the next row is another lot
      {"M:001:D:1:0000", 'F', -1, ""},               // the last row
      {"L:001:A:1:0000", 'B', 0, "L:001:B:2:0000"},  // A has no feeders: the next other order
      {"L:001:B:2:0000", 'B', 0, "L:001:C:3:0000"},  // B is fed: A2 (no feeders) is passed first
  };
  for (const Case& c : cases) {
    int cursor = Row(c.from);
    int r = plan.SkipDependentJobs(&cursor, host.Count<_job>() - 1, c.direction);
    EXPECT_EQ(r, c.answer) << c.from << c.direction;
    if (r == 0) {
      EXPECT_EQ(cursor, Row(c.resumeAt) - 1) << c.from << c.direction;
    }
  }
}

// A relocation that meets an enabled lot without jobs leaves both tables as they were.
TEST_F(Direction, RelocationFailureRestoresBothTables) {
  AddLot("L", 1, "F");
  AddLot("EMPTY", 1, "F");
  Job("L:001:B:2:0000", 2);
  Job("L:001:A:1:0000", 1, "L:001:B:2:0000");
  AddAssign("L:001:B:2:0000", "R1", "M", "+100");
  AddAssign("L:001:A:1:0000", "R1", "M", "+100");
  Index();
  CTableSnapshot before(host);
  EXPECT_EQ(plan.RelocateJobsByLot(), -1);
  CTableSnapshot after(host);
  EXPECT_TRUE(before == after) << before.Diff(after);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_RELOCATION_RESTORED)));
  EXPECT_TRUE(LogHas("EMPTY"));
}

// Lot order: forward lots with their first process first, backward lots reversed; the jobs
// of a disabled lot (and of no lot) and their resource rows follow unchanged.
TEST_F(Direction, RelocationKeepsJobsOfDisabledLots) {
  AddLot("F", 1, "F");
  AddLot("OFF", 1, "F", "N");
  AddLot("B", 1, "B");
  Job("OFF:001:X:1:0000", 1, "", "OFF");
  Job("F:001:A:1:0000", 1, "", "F");
  Job("F:001:B:2:0000", 2, "", "F");
  Job("B:001:A:1:0000", 1, "", "B");
  Job("B:001:B:2:0000", 2, "", "B");
  Job("NOLOT:001:X:1:0000", 1, "", "NOLOT");
  for (int i = 0; i < host.Count<_job>(); i++) {
    _job& j = host.Rows<_job>()[i];
    AddAssign(j.JOBCODE, "S1", "S", "+101");
    AddAssign(j.JOBCODE, "R1", "M", "+100");
  }
  const int nJobs = host.Count<_job>(), nRows = host.Count<_assignresource>();
  ASSERT_EQ(plan.RelocateJobsByLot(), 0);
  EXPECT_EQ(Order(), "F:001:B:2:0000 F:001:A:1:0000 B:001:A:1:0000 B:001:B:2:0000 OFF:001:X:1:0000 NOLOT:001:X:1:0000");
  ASSERT_EQ(host.Count<_job>(), nJobs);
  ASSERT_EQ(host.Count<_assignresource>(), nRows);
  // Rows in job order, the main resource first; the unmoved jobs keep their table order.
  const _assignresource* a = host.Rows<_assignresource>();
  EXPECT_STREQ(a[0].JOBCODE, "F:001:B:2:0000");
  EXPECT_STREQ(a[0].RESCODE, "R1");
  EXPECT_STREQ(a[1].RESCODE, "S1");
  EXPECT_STREQ(a[8].JOBCODE, "OFF:001:X:1:0000");
  EXPECT_STREQ(a[8].RESCODE, "S1");
  EXPECT_STREQ(a[11].JOBCODE, "NOLOT:001:X:1:0000");
}

// A relocation in the middle of a pass (the drum-buffer-rope pass relocates between its
// phases) keeps the resource rows the placements committed so far, sub-resources included,
// instead of the data creation's rows still in the host table.
TEST_F(Direction, RelocationMidPassKeepsCommittedRows) {
  AddLot("L", 1, "F");
  Job("L:001:B:2:0000", 2);
  Job("L:001:A:1:0000", 1, "L:001:B:2:0000");
  AddAssign("L:001:B:2:0000", "R1", "M", "+100");
  AddAssign("L:001:A:1:0000", "R1", "M", "+100");
  Index();
  // The commit of job A: its main resource R2 with the jig J1.
  _assignresource rows[2] = {};
  FH_SET(rows[0].JOBCODE, "L:001:A:1:0000");
  FH_SET(rows[0].RESCODE, "R2");
  FH_SET(rows[0].RESTYPE, "M");
  FH_SET(rows[0].CONSTRAINRESQTY, "Y");
  FH_SET(rows[0].RESERVE1, "+100");
  rows[1] = rows[0];
  FH_SET(rows[1].RESCODE, "J1");
  FH_SET(rows[1].RESTYPE, "S");
  FH_SET(rows[1].RESERVE1, "+101");
  ASSERT_EQ(plan.SetAssignResources(rows, 2), 0);
  ASSERT_EQ(plan.RelocateJobsByLot(), 0);
  EXPECT_EQ(Order(), "L:001:B:2:0000 L:001:A:1:0000");
  std::string host;
  for (int i = 0; i < this->host.Count<_assignresource>(); i++) {
    const _assignresource& a = this->host.Rows<_assignresource>()[i];
    host += std::string(a.JOBCODE) + "/" + a.RESCODE + "/" + a.CONSTRAINRESQTY + " ";
  }
  EXPECT_EQ(host, "L:001:B:2:0000/R1/ L:001:A:1:0000/R2/Y L:001:A:1:0000/J1/Y ");
  const _job* a = plan.FindJob("L:001:A:1:0000");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(plan.GetAssignResourceCount(a), 2);
  EXPECT_STREQ(plan.GetAssignResource(a, 1)->RESCODE, "J1");
}

// A backward lot switched to forward after two of its jobs were handled: the placed one is
// taken off and its resource is to be chosen again, the fixed one stays where it is, the
// lot's rows are reversed, and every time-line entry still names its own job.
TEST_F(Direction, SwitchToForward) {
  host.SetParam("KP_SCDBWTOFWENB", "1");
  AddResource("R1");
  _lot* lot = AddLot("L", 1, "B");
  Job("L:001:C:3:0000", 3);
  Job("L:001:B:2:0000", 2);
  Job("L:001:A:1:0000", 1);
  Job("X:001:A:1:0000", 1, "", "X");
  host.Rows<_job>()[1].FIXEDFLAG[0] = '6';
  for (const char* j : {"L:001:C:3:0000", "L:001:B:2:0000", "L:001:A:1:0000", "X:001:A:1:0000"})
    AddAssign(j, "R1", "M", "+100");
  TlAddToHost(host, "R1",
              "W 08:00-18:00; M L:001:C:3:0000 09:00-10:00; M L:001:B:2:0000 10:00-11:00; M X:001:A:1:0000 12:00-13:00");
  const char* placed[4][2] = {{"09:00", "10:00"}, {"10:00", "11:00"}, {"", ""}, {"12:00", "13:00"}};
  for (int i = 0; i < 4; i++) {
    _job& j = host.Rows<_job>()[i];
    FH_SET(j.ASSIGNFLAG, i == 2 ? "0" : "1");
    if (i == 2) continue;
    j.JOBSTART = TlTime(placed[i][0]);
    j.JOBEND = TlTime(placed[i][1]);
    j.PRODUCTTIME = 3600;
  }
  Index();
  plan.BuildPlanIndexes();
  plan.LoadResourcePlans();
  int cursor = 2;  // the third job is in hand
  ASSERT_EQ(plan.SwitchLotToForward(lot, &cursor), 0);
  EXPECT_EQ(cursor, -1);
  EXPECT_EQ(Order(), "L:001:A:1:0000 L:001:B:2:0000 L:001:C:3:0000 X:001:A:1:0000");
  const _job* c = &host.Rows<_job>()[Row("L:001:C:3:0000")];
  EXPECT_STREQ(c->ASSIGNFLAG, "0");
  EXPECT_STREQ(plan.GetAssignResource(c, 0)->RESCODE, "~0");
  EXPECT_STREQ(host.Rows<_job>()[Row("L:001:B:2:0000")].ASSIGNFLAG, "1");
  const CTimeline* line = plan.FindTimeline("R1");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(TlCheck(*line, true), "");
  int jobs = 0;
  for (const CTimelineEntry* e : *line) {
    if (e->rec.JOBCODE[0] == '\0') continue;
    const _job* j = plan.TimelineJob(e);
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->JOBCODE, e->rec.JOBCODE);
    EXPECT_STRNE(j->JOBCODE, "L:001:C:3:0000");
    jobs++;
  }
  EXPECT_EQ(jobs, 4);  // B and X, start and end each
  EXPECT_EQ(plan.FindJob("L:001:A:1:0000"), &host.Rows<_job>()[0]);
  EXPECT_EQ(plan.FindJob("L:001:C:3:0000"), &host.Rows<_job>()[2]);
  // Without the switch setting nothing moves.
  host.SetParam("KP_SCDBWTOFWENB", "0");
  ASSERT_EQ(plan.RenewParam(), 0);
  cursor = 2;
  EXPECT_EQ(plan.SwitchLotToForward(lot, &cursor), -1);
  EXPECT_EQ(cursor, 2);
}

}  // namespace sched5_direction_test
