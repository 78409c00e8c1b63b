// What the resource Gantt prepares before an engine edit: the refusal of a far drag, the new
// times with snapping and the set-up times that move along, the dialog kind, the work record
// with and without the dialog, the result dialog's presets and record, and the capability rows
// copied onto a new resource.
#include "QVJobEditPrep.h"

#include <string.h>

#include <vector>

#include <gtest/gtest.h>

namespace {
template <size_t N>
void PrepSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

_job PrepJob(char chFixed = 'U') {
  _job j;
  memset(&j, 0, sizeof j);
  PrepSet(j.JOBCODE, "L1:001:P1:10:0000");
  j.FIXEDFLAG[0] = chFixed;
  j.QTY = 12;
  j.JOBSTART = 10000;
  j.JOBEND = 20000;
  return j;
}
}  // namespace

TEST(JobEditPrepTest, FarDragsAreRefused) {
  struct Case {
    long long shift;
    BOOL refused;
  } cases[] = {{94608000, FALSE}, {94608001, TRUE}, {-94608000, FALSE}, {-94608001, TRUE}, {0, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(IsJobEditShiftTooFar(c.shift), c.refused) << c.shift;
}

TEST(JobEditPrepTest, NewTimesSnappingAndSetUps) {
  auto quarter = [](__time64_t t) { return t / 900 * 900; };
  struct Case {
    int mode;
    long long startShift, endShift;
    BOOL snap;
    __time64_t intStart;  // the job's front set-up start (0: none)
    __time64_t wantStart, wantEnd, wantIntStart;
  } cases[] = {
      {1, 3650, 3650, FALSE, 9000, 13650, 23650, 12650},
      {1, 3650, 3650, TRUE, 9000, 13500, 23500, 12500},  // snapped: the set-up and the end move by the snapped shift
      {1, 3650, 3640, TRUE, 0, 13500, 23500, 0},         // a move keeps the bar's length; no set-up stays none
      {2, 0, 3650, TRUE, 0, 10000, 23400, 0},            // a stretch snaps its end alone
      {2, 0, -10000, FALSE, 0, 10000, 10001, 0},         // a stretch onto the start ends 1 s after it
      {2, 0, -15000, FALSE, 0, 10000, 10001, 0},
      {3, 0, 0, TRUE, 9000, 10000, 20000, 9000},
  };
  for (const Case& c : cases) {
    _job j = PrepJob();
    j.INTSTART = c.intStart;
    j.INTEND = c.intStart != 0 ? c.intStart + 1000 : 0;
    QVJobEditDrag d;
    d.tmStart = j.JOBSTART;
    d.tmEnd = j.JOBEND;
    d.nStartShift = c.startShift;
    d.nEndShift = c.endShift;
    d.nMode = c.mode;
    d.bSnap = c.snap;
    d.snap = quarter;
    QVJobEditTimes t = ComputeJobEditTimes(j, d);
    EXPECT_EQ(t.tmNewStart, c.wantStart) << c.mode << " " << c.startShift;
    EXPECT_EQ(t.tmNewEnd, c.wantEnd) << c.mode << " " << c.endShift;
    EXPECT_EQ(t.tmIntStart, c.wantIntStart) << c.mode;
    EXPECT_EQ(t.tmIntEnd, c.intStart != 0 ? c.wantIntStart + 1000 : 0) << c.mode;
    EXPECT_EQ(t.tmIntBStart, 0) << "no back set-up stays none";
  }
  struct Kind {
    int mode, select, kind;
  } kinds[] = {{1, 1, 1}, {3, 1, 1}, {4, 2, 4}, {1, 3, 4}, {1, 4, 4}, {1, 5, 1}, {2, 1, 3}, {0, 1, 0}};
  for (const Kind& k : kinds) EXPECT_EQ(JobEditDialogKind(k.mode, k.select), k.kind) << k.mode << k.select;
}

// A snap never takes the start before the end of the jobs feeding it unless the planner dragged
// it there, and the end the dialog shows is the new start plus the bar's length.
TEST(JobEditPrepTest, SnappingKeepsTheBoundAndTheBarLength) {
  auto tenMinutes = [](__time64_t t) { return t / 600 * 600; };
  struct Case {
    long long startShift;
    __time64_t bound;
    __time64_t wantStart;
  } cases[] = {
      {0, 10000, 10000},    // not moved: not snapped
      {40, 10000, 10000},   // 10040 snaps to 9600, before the bound: the bound
      {-30, 10000, 9600},   // dragged before the bound by the planner: snapped as dragged
      {230, 10000, 10200},  // snapped later: kept
      {40, 0, 9600},        // no feeding job: the grid alone
  };
  for (const Case& c : cases) {
    _job j = PrepJob();
    QVJobEditDrag d;
    d.tmStart = j.JOBSTART;
    d.tmEnd = j.JOBEND;
    d.nStartShift = d.nEndShift = c.startShift;
    d.nMode = 1;
    d.bSnap = TRUE;
    d.snap = tenMinutes;
    d.tmBound = c.bound;
    const QVJobEditTimes t = ComputeJobEditTimes(j, d);
    EXPECT_EQ(t.tmNewStart, c.wantStart) << c.startShift << " " << c.bound;
    EXPECT_EQ(t.tmNewEnd - t.tmNewStart, j.JOBEND - j.JOBSTART) << c.startShift;
  }
  // The bound: the latest end of the placed jobs whose parent is the job.
  _job job = PrepJob(), a = PrepJob(), b = PrepJob(), c = PrepJob(), other = PrepJob();
  PrepSet(a.JOBCODE, "A");
  PrepSet(b.JOBCODE, "B");
  PrepSet(c.JOBCODE, "C");
  PrepSet(other.JOBCODE, "O");
  for (_job* p : {&a, &b, &c}) PrepSet(p->PARENTJOBCODE, job.JOBCODE);
  PrepSet(other.PARENTJOBCODE, "ELSEWHERE");
  a.JOBEND = 9000;
  b.JOBEND = 9500;
  c.JOBEND = 9900;  // not placed
  other.JOBEND = 9990;
  a.ASSIGNFLAG[0] = b.ASSIGNFLAG[0] = other.ASSIGNFLAG[0] = '1';
  CMapStringToPtr jobs;
  for (_job* p : {&job, &a, &b, &c, &other}) jobs.SetAt(p->JOBCODE, p);
  EXPECT_EQ(FeedingJobsEnd(&jobs, job), 9500);
  EXPECT_EQ(FeedingJobsEnd(&jobs, a), 0);
  EXPECT_EQ(FeedingJobsEnd(nullptr, job), 0);
  // The same jobs as table rows: the walk over the rows answers as the walk over the map.
  const std::vector<_job> rows = {job, a, b, c, other};
  for (const _job& j : rows)
    EXPECT_EQ(FeedingJobsEnd(rows.data(), static_cast<int>(rows.size()), j), FeedingJobsEnd(&jobs, j)) << j.JOBCODE;
  EXPECT_EQ(FeedingJobsEnd(static_cast<const _job*>(nullptr), 0, job), 0);
}

TEST(JobEditPrepTest, WorkRecordWithAndWithoutTheDialog) {
  QVJobEditTimes t;
  t.tmNewStart = 11000;
  t.tmNewEnd = 21000;
  struct Case {
    char letter;
    BOOL confirms;
    char byte;
  } cases[] = {{'0', TRUE, 'w'}, {'U', TRUE, 'w'}, {'5', TRUE, '5'}, {'F', FALSE, 0}};
  for (const Case& c : cases) {
    _job j = PrepJob(c.letter), out;
    MakeJobEditRecord(j, t, c.confirms, out);
    EXPECT_EQ(out.FIXEDFLAG[0], c.byte) << c.letter;
    EXPECT_EQ(out.JOBSTART, 11000);
    EXPECT_EQ(out.JOBEND, 21000);
    EXPECT_EQ(out.QTY, 12);
    EXPECT_EQ(j.FIXEDFLAG[0], c.letter) << "the job keeps its letter until the engine accepted";
  }
  _job j = PrepJob('U'), out;
  ASSERT_TRUE(MakeJobEditRecordFromDialog(j, 0x44, "20261201100000", "20261201120000", 7.5, "memo", out));
  EXPECT_EQ(out.FIXEDFLAG[0], 0x44);
  EXPECT_EQ(out.JOBEND - out.JOBSTART, 7200);
  EXPECT_EQ(out.QTY, 7.5);
  EXPECT_EQ(j.QTY, 12) << "the job keeps its quantity";
  EXPECT_STREQ(out.EXTEND, "memo");
  EXPECT_STREQ(j.EXTEND, "memo");
  EXPECT_FALSE(MakeJobEditRecordFromDialog(j, 0x44, "2026120110", "20261201120000", 7.5, "", out));
}

TEST(JobEditPrepTest, ResultPresetsAndRecord) {
  const __time64_t now = 50000;
  struct Case {
    int productTime;
    __time64_t start, end;
    int defStatus, defQty, defStart, defEnd;
    char status;
    double qty;
    __time64_t wantStart, wantEnd;
  } cases[] = {
      {0, 20000, 20000, 0, 0, 0, 0, 'N', 0, 19940, 20000},  // no production time: a minute before the end
      {300, 20000, 20000, 1, 1, 0, 0, 'C', 12, 19700, 20000},
      {300, 10000, 20000, 2, 0, 1, 0, 'E', 0, 19700, 20000},  // now after the end: start falls back
      {300, 10000, 20000, 0, 0, 0, 1, 'N', 0, 10000, 50000},
  };
  for (const Case& c : cases) {
    _job j = PrepJob();
    j.PRODUCTTIME = c.productTime;
    j.JOBSTART = c.start;
    j.JOBEND = c.end;
    QVResultPreset p = MakeResultPreset(j, NULL, c.defStatus, c.defQty, c.defStart, c.defEnd, now);
    EXPECT_EQ(p.chStatus, c.status);
    EXPECT_EQ(p.dQty, c.qty);
    EXPECT_EQ(p.tmUpdate, now);
    EXPECT_EQ(p.tmStart, c.wantStart) << c.productTime << " " << c.defStart;
    EXPECT_EQ(p.tmEnd, c.wantEnd);
  }
  _result r;
  memset(&r, 0, sizeof r);
  r.STATUS[0] = 'C';
  r.RESULTQTY = 3;
  r.RESULTSTART = 30000;
  r.RESULTEND = 25000;  // taken as it stands
  PrepSet(r.COMMENTS, "half");
  QVResultPreset p = MakeResultPreset(PrepJob(), &r, 2, 1, 1, 1, now);
  EXPECT_EQ(p.chStatus, 'C');
  EXPECT_EQ(p.dQty, 3);
  EXPECT_EQ(p.tmStart, 30000);
  EXPECT_EQ(p.strComment, "half");

  _result out;
  ASSERT_TRUE(
      MakeResultRecord("J1", "R01", 'E', 1.25, "20261201090000", "20261201100000", "20261201110000", "ok", out));
  EXPECT_STREQ(out.JOBCODE, "J1");
  EXPECT_STREQ(out.RESOURCECODE, "R01");
  EXPECT_EQ(out.STATUS[0], 'E');
  EXPECT_EQ(out.RESULTEND - out.RESULTSTART, 3600);
  EXPECT_STREQ(out.COMMENTS, "ok");
  EXPECT_FALSE(MakeResultRecord("J1", "R01", 'E', 1, "", "20261201100000", "20261201110000", "", out));
}

TEST(JobEditPrepTest, CapabilityRowsCopiedOntoANewResource) {
  _ability rows[5];
  memset(rows, 0, sizeof rows);
  const char* pairs[5][2] = {{"I1", "R1"}, {"I1", "R10"}, {"I2", "R1"}, {"I1", "R1"}, {"I1", "R2"}};
  for (int i = 0; i < 5; ++i) {
    PrepSet(rows[i].ITEMCODE, pairs[i][0]);
    PrepSet(rows[i].RESCODE, pairs[i][1]);
    rows[i].RESCOMBI = i;
  }
  std::vector<_ability> copies = CollectAbilityCopies(rows, 5, "I1", "R1", "R9");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].RESCOMBI, 0);
  EXPECT_EQ(copies[1].RESCOMBI, 3);
  for (const _ability& a : copies) EXPECT_STREQ(a.RESCODE, "R9");
  EXPECT_STREQ(rows[0].RESCODE, "R1") << "the table rows stay";
  EXPECT_TRUE(CollectAbilityCopies(rows, 5, "I3", "R1", "R9").empty());
  EXPECT_TRUE(CollectAbilityCopies(NULL, 5, "I1", "R1", "R9").empty());
}
