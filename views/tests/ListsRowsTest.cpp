// The computed rows of the plan lists without a window: which jobs are unassigned, which lots
// are late, which parent and child jobs are reversed, and the totals per process over a period
// with both stay-time rules. Every build is followed by the rows' invariant check.
#include <gtest/gtest.h>

#include "AfxCheck.h"
#include "ListsFixture.h"

using namespace liststest;

namespace listsrows {

const __time64_t kDay = ListsAt(2026, 6, 1, 0);
__time64_t H(double h) { return kDay + static_cast<__time64_t>(h * 3600); }

}  // namespace listsrows

using namespace listsrows;

TEST(ListsRows, UnassignedJobsAreTheOnesNotAssignedWithAPositiveQuantity) {
  ListsPlan plan;
  const struct {
    const char* code;
    char chAssign;
    double dQty;
    bool bListed;
  } jobs[] = {
      {"A", '1', 5, false}, {"B", '0', 5, true},   {"C", '0', 0, false}, {"D", '0', -1, false},
      {"E", '\0', 2, true}, {"F", '2', 0.5, true}, {"G", '1', 0, false},
  };
  for (const auto& j : jobs) plan.Job(j.code, "L1", j.chAssign, j.dQty);
  const QVListSource src = plan.Source();
  CQUnassignedRows rows;
  rows.Build(src);
  EXPECT_TRUE(rows.CheckInvariants(src));
  std::string listed;
  for (const _job* p : rows.Rows()) listed += p->JOBCODE;
  EXPECT_EQ("BEF", listed) << "in table order, only ASSIGNFLAG other than '1' with QTY above 0";
}

TEST(ListsRows, ALotIsLateOnlyWhenItEndsAfterADueDate) {
  ListsPlan plan;
  const struct {
    const char* code;
    __time64_t tEnd, tDue;
    bool bLate;
  } lots[] = {
      {"EQUAL", H(10), H(10), false},  // ending at the due date is in time
      {"NODUE", H(10), 0, false},      // no due date: never late (as the Gantt charts mark)
      {"NOEND", 0, H(5), false},      {"LATE", H(13), H(10), true},  // with its order
      {"ALONE", H(10.5), H(9), true},                                // without an order
      {"EARLY", H(8), H(10), false},
  };
  for (const auto& l : lots) plan.Lot(l.code, 1, l.tEnd, l.tDue);
  _order& o = plan.Order("LATE", "ITEM-X");
  o.QTY = 12;
  o.LOTPRIORITY = 3;
  CQLateLotRows rows;
  rows.Build(plan.Source());
  EXPECT_TRUE(rows.CheckInvariants());
  ASSERT_EQ(2u, rows.Rows().size());
  const QVLateLotRow& late = rows.Rows()[0];
  EXPECT_STREQ("LATE", late.lot.LOTCODE);
  EXPECT_STREQ("ITEM-X", late.order.ITEMCODE);
  EXPECT_EQ(12, late.order.QTY);
  EXPECT_EQ(3.0, late.dLateness);
  const QVLateLotRow& alone = rows.Rows()[1];
  EXPECT_STREQ("ALONE", alone.lot.LOTCODE);
  const _order zero = {};
  EXPECT_EQ(0, memcmp(&zero, &alone.order, sizeof zero)) << "no order: the order columns are empty";
  EXPECT_EQ(1.5, alone.dLateness);
  // The order columns of the list show nothing for it.
  const _formcolumn* cols = QVListColumns(QVLIST_LATELOT);
  for (int c : {7, 8, 9, 12, 13, 14, 15, 16})
    EXPECT_EQ(c == 8 || c == 13 ? "0" : "", std::string(QVFormCellText(cols[c], &alone))) << c;
  EXPECT_EQ("1.5", std::string(QVFormCellText(cols[17], &alone)));
}

TEST(ListsRows, ReversedPairs) {
  ListsPlan plan;
  plan.Lot("L1", 1, 0, 0);
  // A child that starts before its parent and ends after it: one pair, start difference
  // negative, end difference positive.
  plan.Job("P1", "L1", '1', 1, H(8), H(10));
  _job& c1 = plan.Job("C1", "L1", '1', 1, H(7), H(11));
  ListsPut(c1.PARENTJOBCODE, "P1");
  // Two jobs naming each other as parent and child: listed once.
  _job& p2 = plan.Job("P2", "L1", '1', 1, H(1), H(2));
  ListsPut(p2.CHILDJOBCODE, "C2");
  _job& c2 = plan.Job("C2", "L1", '1', 1, H(3), H(4));
  ListsPut(c2.PARENTJOBCODE, "P2");
  // In order: no pair.
  _job& p3 = plan.Job("P3", "L1", '1', 1, H(5), H(6));
  ListsPut(p3.CHILDJOBCODE, "C3");
  plan.Job("C3", "L1", '1', 1, H(3), H(4));
  // An unassigned parent takes part in no pair.
  plan.Job("P4", "L1", '0', 1, H(0), H(1));
  _job& c4 = plan.Job("C4", "L1", '1', 1, H(3), H(4));
  ListsPut(c4.PARENTJOBCODE, "P4");
  // A pair of lot L9, number 1, which LOT does not hold, and a child the plan does not hold.
  plan.Job("P9", "L9", '1', 1, H(0), H(1));
  _job& c9 = plan.Job("C9", "L9", '1', 1, H(2), H(3));
  ListsPut(c9.PARENTJOBCODE, "P9");
  ListsPut(c9.CHILDJOBCODE, "GONE");
  CQReversedPairRows rows;
  rows.Build(plan.Source());
  EXPECT_TRUE(rows.CheckInvariants());
  ASSERT_EQ(2u, rows.Rows().size());
  const QVReversedPairRow& r1 = rows.Rows()[0];
  EXPECT_STREQ("C1", r1.earlier.JOBCODE);
  EXPECT_STREQ("P1", r1.later.JOBCODE);
  EXPECT_STREQ("L1", r1.lot.LOTCODE);
  EXPECT_EQ(-1.0, r1.dStartDiff);
  EXPECT_EQ(1.0, r1.dEndDiff);
  EXPECT_STREQ("C2", rows.Rows()[1].earlier.JOBCODE);
  EXPECT_STREQ("P2", rows.Rows()[1].later.JOBCODE);
  EXPECT_EQ(2.0, rows.Rows()[1].dStartDiff);
  const std::vector<std::string> log = {"[GONE] is not found. Parent Job [C9]", "Lot[L9][001] Error"};
  EXPECT_EQ(log, plan.log);
}

TEST(ListsRows, ReversedPairsMayOutnumberTheJobs) {
  // Three jobs whose every link is reversed give five pairs: the rows are sized by their
  // count, not by the job table.
  ListsPlan plan(3);
  plan.Lot("L1", 1, 0, 0);
  _job& a = plan.Job("A", "L1", '1', 1, H(0), H(30));
  _job& b = plan.Job("B", "L1", '1', 1, H(10), H(20));
  _job& c = plan.Job("C", "L1", '1', 1, H(5), H(25));
  ListsPut(a.CHILDJOBCODE, "B");
  ListsPut(a.PARENTJOBCODE, "C");
  ListsPut(b.CHILDJOBCODE, "C");
  ListsPut(b.PARENTJOBCODE, "C");
  ListsPut(c.CHILDJOBCODE, "A");
  ListsPut(c.PARENTJOBCODE, "A");
  CQReversedPairRows rows;
  rows.Build(plan.Source());
  EXPECT_TRUE(rows.CheckInvariants());
  std::vector<std::string> pairs;
  for (const auto& r : rows.Rows()) pairs.push_back(std::string(r.earlier.JOBCODE) + ">" + r.later.JOBCODE);
  const std::vector<std::string> want = {"B>A", "A>C", "C>B", "B>C", "C>A"};
  EXPECT_EQ(want, pairs);
}

TEST(ListsRows, PeriodMeetsAJob) {
  const __time64_t S = H(10), E = H(20);
  const struct {
    double s, e;
    __time64_t S, E;
    bool bMeets;
    const char* what;
  } cases[] = {
      {5, 25, S, E, true, "straddling the period"},
      {15, 20, S, E, true, "ending exactly at the end"},
      {20, 22, S, E, false, "starting exactly at the end"},
      {20, 20, S, E, true, "starting and ending at the end"},
      {5, 10, S, E, true, "ending exactly at the start"},
      {5, 9, S, E, false, "before the period"},
      {21, 22, S, E, false, "after the period"},
      {5, 9, -1, -1, true, "both bounds open"},
      {5, 9, -1, E, true, "start open"},
      {25, 30, -1, E, false, "start open, after the end"},
      {5, 9, S, -1, false, "end open, wholly before the start"},
      {5, 12, S, -1, true, "end open, reaching into it"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.bMeets, CQProcessAmountRows::Meets(H(c.s), H(c.e), c.S, c.E) != FALSE) << c.what;
}

TEST(ListsRows, PeriodFromTheParameters) {
  QVProcessParams p;
  const __time64_t tOpen = ListsAt(2026, 1, 15, 10, 30);
  // -13 months from any day of January: 1 December two years earlier at 00:00.
  p.nStartSel = 1;
  p.strStartOfs[0] = "-13";
  QVProcessPeriod period = QVComputeProcessPeriod(p, tOpen, 0);
  EXPECT_EQ(ListsAt(2024, 12, 1, 0), period.tStart);
  EXPECT_EQ(-1, period.tEnd);
  // +1 month from 31 January: 1 February.
  p.nStartSel = 2;
  p.tStartAbs = ListsAt(2026, 1, 31, 10);
  p.nEndSel = 1;
  p.strEndOfs[0] = "1";
  period = QVComputeProcessPeriod(p, tOpen, 0);
  EXPECT_EQ(ListsAt(2026, 1, 31, 10), period.tStart);
  EXPECT_EQ(ListsAt(2026, 2, 1, 0), period.tEnd);
  // An end before the start: swapped.
  p.nEndSel = 2;
  p.tEndAbs = ListsAt(2026, 1, 20, 0);
  period = QVComputeProcessPeriod(p, tOpen, 0);
  EXPECT_EQ(ListsAt(2026, 1, 20, 0), period.tStart);
  EXPECT_EQ(ListsAt(2026, 1, 31, 10), period.tEnd);
  // An end relative to an open start stays open, with or without offsets.
  p.nStartSel = 0;
  p.nEndSel = 1;
  period = QVComputeProcessPeriod(p, tOpen, 0);
  EXPECT_EQ(-1, period.tStart);
  EXPECT_EQ(-1, period.tEnd);
  // The plan start relative to the base point, days then hours.
  p.nStartSel = 1;
  p.strStartOfs[0] = "";
  p.strPlanStartOfs[2] = "2";
  p.strStartOfs[3] = "5";
  p.nEndSel = 0;
  period = QVComputeProcessPeriod(p, tOpen, 0);
  EXPECT_EQ(ListsAt(2026, 1, 17, 5), period.tStart);
  // Unit values outside 0-2 count as 0 (minutes).
  p.nDateUnit = 7;
  EXPECT_EQ(0, QVComputeProcessPeriod(p, tOpen, 0).nDateUnit);
}

namespace listsrows {

// The totals of a process by code; fails the test when there is none.
const QVProcessAmountRow* RowOf(const CQProcessAmountRows& rows, const char* code) {
  for (const auto& r : rows.Rows())
    if (strcmp(r.PROCESSCODE, code) == 0) return &r;
  ADD_FAILURE() << "no row for " << code;
  return NULL;
}

}  // namespace listsrows

TEST(ListsRows, ProcessTotalsCountJobsResourcesAndUnits) {
  ListsPlan plan;
  plan.Process("P1", "切断");
  plan.Job("L1:P1:0001", "L1", '1', 10, H(1), H(3)).PRODUCTTIME = 7200;
  ListsPut(plan.jobs.rows[0].PROCESSCODE, "P1");
  plan.Job("L2:P1:0001", "L2", '3', 20, H(4), H(5)).PRODUCTTIME = 3600;
  ListsPut(plan.jobs.rows[1].PROCESSCODE, "P1");
  plan.Job("L3:P1:0001", "L3", '0', 99, H(4), H(5)).PRODUCTTIME = 3600;  // not assigned
  ListsPut(plan.jobs.rows[2].PROCESSCODE, "P1");
  plan.Job("L1:P2:0001", "L1", '1', 4, H(3), H(4)).PRODUCTTIME = 1800;  // no main resource
  ListsPut(plan.jobs.rows[3].PROCESSCODE, "P2");
  // One resource on both P1 jobs counts once; a sub-resource is no main resource.
  plan.Assign("L1:P1:0001", "RES1");
  plan.Assign("L2:P1:0001", "RES1");
  plan.Assign("L1:P2:0001", "SUB", "s");
  for (int nUnit : {0, 1, 2, 5}) {
    SCOPED_TRACE(nUnit);
    QVProcessPeriod period;  // both bounds open: every assigned job
    period.nDateUnit = nUnit;
    CQProcessAmountRows rows;
    rows.Build(plan.Source(), period);
    EXPECT_TRUE(rows.CheckInvariants());
    ASSERT_EQ(2u, rows.Rows().size());
    const QVProcessAmountRow* p1 = RowOf(rows, "P1");
    const QVProcessAmountRow* p2 = RowOf(rows, "P2");
    ASSERT_TRUE(p1 && p2);
    EXPECT_STREQ("切断", p1->PROCESSNAME);
    EXPECT_STREQ("", p2->PROCESSNAME) << "a process the master does not hold has no name";
    EXPECT_EQ(1, p1->RESCOUNT);
    EXPECT_EQ(0, p2->RESCOUNT);
    EXPECT_EQ(2, p1->JOBCOUNT);
    // The quantity columns do not depend on the unit, the time columns do.
    EXPECT_EQ(30, p1->QTYSUM);
    EXPECT_EQ(15, p1->QTYAVG);
    const double dDiv = nUnit == 1 ? 3600 : nUnit == 2 ? 86400 : 60;
    EXPECT_DOUBLE_EQ(10800 / dDiv, p1->TIMESUM);
    EXPECT_DOUBLE_EQ(5400 / dDiv, p1->TIMEAVG);
  }
  // A period that holds only the second job (the one of P2 ends before it).
  QVProcessPeriod period;
  period.tStart = H(4.2);
  period.tEnd = H(4.5);
  CQProcessAmountRows rows;
  rows.Build(plan.Source(), period);
  ASSERT_EQ(1u, rows.Rows().size());
  EXPECT_EQ(1, rows.Rows()[0].JOBCOUNT);
  EXPECT_EQ(20, rows.Rows()[0].QTYSUM);
  // No assigned job in the period: no rows.
  period.tStart = H(40);
  period.tEnd = H(50);
  rows.Build(plan.Source(), period);
  EXPECT_TRUE(rows.Rows().empty());
}

TEST(ListsRows, StayTimeByHand) {
  ListsPlan plan;
  auto job = [&](const char* code, const char* lot, const char* process, int nNumber, double s, double e) -> _job& {
    _job& j = plan.Job(code, lot, '1', 1, H(s), H(e));
    ListsPut(j.PROCESSCODE, process);
    j.JOBNUMBER = nNumber;
    return j;
  };
  // Lot L1: process 020 waits for its child step 010 of two pieces.
  //   step L1:020 = [10:00, 12:00]: mid 11:00; child step L1:010 = [06:00, 09:00]: mid 07:30;
  //   3.5 h times the child step's 2 positions = 7 h = 25200 s = 420 minutes.
  job("L1:020:0001", "L1", "020", 1, 10, 12);
  ListsPut(job("L1:010:0001", "L1", "010", 1, 6, 7).PARENTJOBCODE, "L1:020:0001");
  ListsPut(job("L1:010:0002", "L1", "010", 2, 7, 9).PARENTJOBCODE, "L1:020:0001");
  // Lot L2: process 040 divided together with its child (the mark in RESERVE1): each piece
  // waits for its own child piece: (11:00 - 08:30) + (13:00 - 10:00) = 5.5 h = 330 minutes.
  _job& d1 = job("L2:040:0001", "L2", "040", 1, 10, 12);
  d1.RESERVE1[13] = '1';
  ListsPut(d1.CHILDJOBCODE, "L2:030:0001");
  ListsPut(job("L2:040:0002", "L2", "040", 2, 12, 14).CHILDJOBCODE, "L2:030:0002");
  ListsPut(job("L2:030:0001", "L2", "030", 1, 8, 9).PARENTJOBCODE, "L2:040:0001");
  ListsPut(job("L2:030:0002", "L2", "030", 2, 9, 11).PARENTJOBCODE, "L2:040:0002");
  // Lot L3: a child step that ends after its parent's middle adds nothing (never negative).
  job("L3:020:0001", "L3", "050", 1, 10, 12);
  ListsPut(job("L3:010:0001", "L3", "060", 1, 9, 14).PARENTJOBCODE, "L3:020:0001");
  QVProcessPeriod period;
  CQProcessAmountRows rows;
  rows.Build(plan.Source(), period);
  EXPECT_TRUE(rows.CheckInvariants());
  const struct {
    const char* process;
    double dStay;
  } want[] = {{"020", 420}, {"010", 0}, {"040", 330}, {"030", 0}, {"050", 0}, {"060", 0}};
  for (const auto& w : want) {
    const QVProcessAmountRow* r = RowOf(rows, w.process);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(w.dStay, r->STAYSUM) << w.process;
    EXPECT_DOUBLE_EQ(w.dStay / r->JOBCOUNT, r->STAYAVG) << w.process;
  }
}

// A job number no table of this size can hold (a damaged or hostile row) does not make the
// totals lay out a place per number: the step's jobs count by rank, and the child step of two
// jobs weighs the stay by two, as with numbers 1 and 2.
TEST(ListsRows, AJobNumberBeyondTheTableCountsByRank) {
  for (int nBig : {1000000, 2147483647}) {
    SCOPED_TRACE(nBig);
    ListsPlan plan;
    auto job = [&](const char* code, const char* process, int nNumber, double s, double e) -> _job& {
      _job& j = plan.Job(code, "L1", '1', 5, H(s), H(e));
      ListsPut(j.PROCESSCODE, process);
      j.JOBNUMBER = nNumber;
      return j;
    };
    job("L1:020:0001", "020", 1, 10, 12);
    ListsPut(job("L1:010:0002", "010", nBig, 7, 9).PARENTJOBCODE, "L1:020:0001");
    ListsPut(job("L1:010:0001", "010", 1, 6, 7).PARENTJOBCODE, "L1:020:0001");
    CQProcessAmountRows rows;
    rows.Build(plan.Source(), QVProcessPeriod());
    EXPECT_TRUE(rows.CheckInvariants());
    const QVProcessAmountRow* pParent = RowOf(rows, "020");
    const QVProcessAmountRow* pChild = RowOf(rows, "010");
    ASSERT_TRUE(pParent && pChild);
    EXPECT_EQ(2, pChild->JOBCOUNT);
    EXPECT_EQ(10, pChild->QTYSUM);
    // Mid 11:00 against the child step's mid 07:30, times its two jobs: 7 h = 420 minutes.
    EXPECT_DOUBLE_EQ(420, pParent->STAYSUM);
  }
}

TEST(ListsRows, BrokenInvariantsAreCaught) {
  CCheckRecorder checks;
  // A column whose field lies past the record (F2) is reported.
  _formcolumn cols[2] = {{"X", 0, 0, QVCOL_TEXT, 0, 10, 16, 0, 0, ""}, {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""}};
  EXPECT_TRUE(QVFormCheckTable(cols, 40));
  EXPECT_EQ(0, checks.GetCount());
  EXPECT_FALSE(QVFormCheckTable(cols, 20));
  EXPECT_EQ(1, checks.GetCount());
  // Every list's table fits its row.
  for (int k = 0; k < QVLIST_KINDS; ++k)
    EXPECT_TRUE(
        QVFormCheckTable(QVListColumns(static_cast<QVListKind>(k)), QVListRecordSize(static_cast<QVListKind>(k))))
        << k;
  EXPECT_EQ(1, checks.GetCount());
}

TEST(ListsRows, ProcessRowsFollowTheStepsInTheOrderTheyFirstAppear) {
  ListsPlan plan;
  plan.Process("Z", "first");
  plan.Process("Z", "second");  // a later record of the same code is the one read
  auto job = [&](const char* code, const char* lot, const char* process, int nNumber) {
    _job& j = plan.Job(code, lot, '1', 1, H(1), H(2));
    ListsPut(j.PROCESSCODE, process);
    j.JOBNUMBER = nNumber;
  };
  // Step L1:P9 appears first (its second position), then step L2:P1; the first position of
  // L1:P9 comes later in the table, and a later job of the same number takes the second
  // position's place. The steps are walked in order of appearance, each by position.
  job("L1:P9:0002", "L1", "X", 2);
  job("L2:P1:0001", "L2", "Y", 1);
  job("L1:P9:0001", "L1", "Z", 1);
  job("L1:P9:0009", "L1", "W", 2);
  CQProcessAmountRows rows;
  rows.Build(plan.Source(), QVProcessPeriod());
  EXPECT_TRUE(rows.CheckInvariants());
  std::vector<std::string> order;
  for (const QVProcessAmountRow& r : rows.Rows()) order.push_back(r.PROCESSCODE);
  EXPECT_EQ(order, (std::vector<std::string>{"Z", "W", "Y"}));
  ASSERT_FALSE(rows.Rows().empty());
  EXPECT_STREQ("second", rows.Rows()[0].PROCESSNAME);
  for (const QVProcessAmountRow& r : rows.Rows()) EXPECT_EQ(1, r.JOBCOUNT) << r.PROCESSCODE;
}

namespace listsrows {

// Every code of the same length gets the same hash: each lookup meets colliding codes.
CQCodeJoin::Hash64 LengthOnlyHash(const char*, size_t n) { return n * 0x9E3779B97F4A7C15ULL; }

struct CollidingHashes {
  CollidingHashes() { CQCodeJoin::SetHashForTest(LengthOnlyHash); }
  ~CollidingHashes() { CQCodeJoin::SetHashForTest(NULL); }
};

// A plan whose links meet every edge of a lookup: a code held twice (the later record is the
// one the job index gives), a parent and a child the plan does not hold, steps of several
// pieces, a parent step found only through a job that is not the step's first.
void EdgePlan(ListsPlan& plan) {
  plan.Lot("L1", 1, 0, 0);
  auto job = [&](const char* code, const char* process, int nNumber, double s, double e) -> _job& {
    _job& j = plan.Job(code, "L1", '1', 1, H(s), H(e));
    ListsPut(j.PROCESSCODE, process);
    j.JOBNUMBER = nNumber;
    return j;
  };
  job("L1:020:0001", "020", 1, 10, 12);
  job("L1:020:0001", "021", 1, 4, 5);  // the same code again: the index holds this one
  ListsPut(job("L1:010:0001", "010", 1, 6, 7).PARENTJOBCODE, "L1:020:0001");
  ListsPut(job("L1:010:0002", "010", 2, 7, 9).PARENTJOBCODE, "L1:020:0001");
  ListsPut(job("L1:030:0002", "030", 2, 1, 2).CHILDJOBCODE, "L1:020:0001");
  ListsPut(job("L1:030:0001", "030", 1, 2, 3).CHILDJOBCODE, "L1:010:0001");
  ListsPut(job("L1:040:0001", "040", 1, 0, 30).PARENTJOBCODE, "L1:030:0002");
  ListsPut(job("L1:050:0001", "050", 1, 3, 4).PARENTJOBCODE, "GONE:0001");
  ListsPut(job("L1:060:0001", "060", 1, 3, 4).CHILDJOBCODE, "NONE:0001");
}

}  // namespace listsrows

TEST(ListsRows, CodeJoinAnswersTheFirstOrLastRowOfAHash) {
  // Keys (row: hash) and the rows a query of each hash is answered with.
  const CQCodeJoin::Hash64 keys[] = {7, 3, 7, 9, 3, 7};
  const struct {
    CQCodeJoin::Hash64 h;
    int nFirst, nLast;
  } cases[] = {{7, 0, 5}, {3, 1, 4}, {9, 3, 3}, {8, -1, -1}, {0, -1, -1}};
  for (bool bLast : {false, true}) {
    CQCodeJoin join;
    join.Reset(6, 5);
    for (CQCodeJoin::Hash64 h : keys) join.AddKey(h);
    for (const auto& c : cases) join.AddQuery(c.h);
    join.Match(bLast);
    EXPECT_TRUE(join.CheckInvariants(bLast));
    for (size_t q = 0; q < sizeof cases / sizeof cases[0]; ++q)
      EXPECT_EQ(bLast ? cases[q].nLast : cases[q].nFirst, join.Answer(q)) << cases[q].h << " last " << bLast;
  }
  // Many keys spread over partitions, answered as a plain sort of the keys answers them.
  CQCodeJoin join;
  join.Reset(20000, 20000);
  for (int i = 0; i < 20000; ++i) join.AddKey(CQCodeJoin::HashCode(reinterpret_cast<const char*>(&i), 2));
  for (int i = 0; i < 20000; ++i) join.AddQuery(CQCodeJoin::HashCode(reinterpret_cast<const char*>(&i), 3));
  join.Match(true);
  EXPECT_TRUE(join.CheckInvariants(true));
}

TEST(ListsRows, CodeTextsCompareAndMeasureUpToTheirFirstZero) {
  const struct {
    const char* a;
    const char* b;
    size_t nMax;
    bool bSame;
  } cases[] = {
      {"L0000001:P1:0001", "L0000001:P1:0001", 47, true},
      {"L0000001:P1:0001", "L0000001:P1:0002", 47, false},
      {"L0000001", "L0000001:P1", 47, false},   // one ends inside a word
      {"ABCDEFGH", "ABCDEFGHI", 47, false},     // one ends on a word's edge
      {"ABCDEFGHIJ", "ABCDEFGHIK", 9, true},    // only the first nMax bytes count
      {"", "", 47, true},
  };
  for (const auto& c : cases) {
    char a[48] = {}, b[48] = {};
    memcpy(a, c.a, strlen(c.a));
    memcpy(b, c.b, strlen(c.b));
    memset(a + strlen(c.a) + 1, 'x', 47 - strlen(c.a));  // bytes after the zero do not count
    EXPECT_EQ(c.bSame, CQCodeJoin::SameText(a, b, c.nMax)) << c.a << " / " << c.b;
    EXPECT_EQ(std::min(strlen(c.a), c.nMax), CQCodeJoin::TextLength(a, c.nMax)) << c.a;
  }
  char full[8];
  memcpy(full, "ABCDEFGH", 8);  // no zero within the field
  EXPECT_EQ(8u, CQCodeJoin::TextLength(full, sizeof full));
}

TEST(ListsRows, CollidingHashesGiveTheSameRowsAndLog) {
  // The rows and log lines with the real hash and with one that makes every lookup collide
  // (the lookups then fall back to the job index and the exact step numbering).
  struct Result {
    std::vector<std::string> pairs, log;
    std::vector<std::string> totals;
  };
  auto build = [](Result& r) {
    ListsPlan plan;
    EdgePlan(plan);
    CQReversedPairRows pairs;
    pairs.Build(plan.Source());
    EXPECT_TRUE(pairs.CheckInvariants());
    for (const QVReversedPairRow& p : pairs.Rows()) {
      char sz[160];
      snprintf(sz, sizeof sz, "%s>%s %s %g %g", p.earlier.JOBCODE, p.later.JOBCODE, p.later.PROCESSCODE, p.dStartDiff,
               p.dEndDiff);
      r.pairs.push_back(sz);
    }
    CQProcessAmountRows totals;
    totals.Build(plan.Source(), QVProcessPeriod());
    EXPECT_TRUE(totals.CheckInvariants());
    for (const QVProcessAmountRow& t : totals.Rows()) {
      char sz[160];
      snprintf(sz, sizeof sz, "%s %d %g %g", t.PROCESSCODE, t.JOBCOUNT, t.TIMESUM, t.STAYSUM);
      r.totals.push_back(sz);
    }
    r.log = plan.log;
  };
  Result real, colliding;
  build(real);
  {
    CollidingHashes collide;
    build(colliding);
  }
  // With the real hash: the duplicate code names its later record (process 021).
  const std::vector<std::string> wantPairs = {"L1:010:0001>L1:020:0001 021 2 2", "L1:010:0002>L1:020:0001 021 3 4",
                                              "L1:020:0001>L1:030:0002 030 3 3", "L1:010:0001>L1:030:0001 030 4 4",
                                              "L1:040:0001>L1:030:0002 030 -1 28"};
  EXPECT_EQ(wantPairs, real.pairs);
  const std::vector<std::string> wantLog = {"[GONE:0001] is not found. Child Job [L1:050:0001]",
                                            "[NONE:0001] is not found. Parent Job [L1:060:0001]"};
  EXPECT_EQ(wantLog, real.log);
  EXPECT_EQ(real.pairs, colliding.pairs);
  EXPECT_EQ(real.log, colliding.log);
  EXPECT_EQ(real.totals, colliding.totals);
  EXPECT_FALSE(real.totals.empty());
}
