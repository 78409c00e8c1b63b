// Left and right alignment: a job pulled to the free time before it (bounded by the lot's
// earliest start and, with Ctrl held, by the day change before it) or pushed to the free time
// after it (bounded by the due date); the lot's letter is the same afterwards.
#include "EditFixture.h"

namespace {
struct EditAlign : EditFixture {
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
    host.SetParam("KP_TIMEBKTDATESEP", "00:00:00");
  }
  // The last operation of job 2 moved to the given minute of the plan.
  _job* MovedLast(long long minute) {
    _job* j = Operation(2, 2);
    Op(VELK_OP_MOVE);
    EXPECT_EQ(plan.UpdateJob(Code(j).c_str(), NULL, 0, Minutes(minute), 0, j->QTY, changed.data()), 0);
    return plan.FindJob(Code(j).c_str());
  }
  void Ctrl(bool bDown) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
  }
  void TearDown() override { Ctrl(false); }
  __time64_t PredecessorEnd() { return Operation(2, 1)->JOBEND; }
};
}  // namespace

TEST_F(EditAlign, LeftToThePredecessorThenNoRoom) {
  _job* j = MovedLast(2 * 24 * 60 + 600);
  _lot* lot = plan.FindLot(j->LOTCODE, j->LOTNUMBER);
  const char letter = lot->LOTTYPE[0];
  const long long duration = j->JOBEND - j->JOBSTART;
  Op(VELK_OP_LEFT);
  ASSERT_EQ(plan.MoveLeftJob(Code(j).c_str(), changed.data()), 0);
  j = plan.FindJob(Code(j).c_str());
  EXPECT_LT(j->JOBSTART, Minutes(2 * 24 * 60 + 600));
  EXPECT_GE(j->JOBSTART, PredecessorEnd()) << "the relation to the predecessor holds";
  EXPECT_EQ(j->JOBEND - j->JOBSTART, duration);
  EXPECT_EQ(lot->LOTTYPE[0], letter);
  EXPECT_EQ(CheckPlan(), "");
  // Again: its predecessor holds it where it is.
  const __time64_t start = j->JOBSTART;
  Op(VELK_OP_LEFT);
  EXPECT_EQ(plan.MoveLeftJob(Code(j).c_str(), changed.data()), 0);
  EXPECT_EQ(plan.FindJob(Code(j).c_str())->JOBSTART, start);
  // A job at the start of the period has no free time before it: 2730, nothing changes.
  _job* head = Operation(0, 0);
  ASSERT_EQ(head->JOBSTART, tStart);
  Op(VELK_OP_LEFT);
  CTableSnapshot before(host);
  EXPECT_EQ(plan.MoveLeftJob(Code(head).c_str(), changed.data()), -1);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_EDIT_NO_LEFT_ROOM).substr(0, 12)));
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
}

TEST_F(EditAlign, LeftBounds) {
  struct Case {
    const char* what;
    bool bCtrl;
    long long sstMinute;  // 0: keep
    __time64_t bound;     // the job starts no earlier
  } cases[] = {
      {"the lot's earliest start", false, 24 * 60 + 120, Minutes(24 * 60 + 120)},
      {"the day change before the job with Ctrl", true, 0, Minutes(2 * 24 * 60)},
  };
  for (const Case& c : cases) {
    _job* j = MovedLast(2 * 24 * 60 + 600);
    _lot* lot = plan.FindLot(j->LOTCODE, j->LOTNUMBER);
    const __time64_t sst = lot->SST;
    if (c.sstMinute) lot->SST = Minutes(c.sstMinute);
    Ctrl(c.bCtrl);
    Op(VELK_OP_LEFT);
    ASSERT_EQ(plan.MoveLeftJob(Code(j).c_str(), changed.data()), 0) << c.what;
    Ctrl(false);
    j = plan.FindJob(Code(j).c_str());
    EXPECT_EQ(j->JOBSTART, c.bound) << c.what;
    lot->SST = sst;
  }
}

TEST_F(EditAlign, RightUpToTheDueDate) {
  _job* j = Operation(2, 2);
  _lot* lot = plan.FindLot(j->LOTCODE, j->LOTNUMBER);
  const char letter = lot->LOTTYPE[0];
  const __time64_t end = j->JOBEND;
  lot->EST = Minutes(5 * 24 * 60);
  Op(VELK_OP_RIGHT);
  ASSERT_EQ(plan.MoveRightJob(Code(j).c_str(), changed.data()), 0);
  j = plan.FindJob(Code(j).c_str());
  EXPECT_EQ(j->JOBEND, Minutes(5 * 24 * 60)) << "pushed as late as the due date allows";
  EXPECT_GT(j->JOBEND, end);
  EXPECT_EQ(lot->LOTTYPE[0], letter);
  EXPECT_EQ(CheckPlan(), "");
  // At the due date already: it stays there.
  Op(VELK_OP_RIGHT);
  EXPECT_EQ(plan.MoveRightJob(Code(j).c_str(), changed.data()), 0);
  EXPECT_EQ(plan.FindJob(Code(j).c_str())->JOBEND, Minutes(5 * 24 * 60));
  // With the due date set aside the period end bounds it.
  host.SetParam("GT_RSCNOUSEDUEDATE_MR", "1");
  Op(VELK_OP_RIGHT);
  ASSERT_EQ(plan.MoveRightJob(Code(j).c_str(), changed.data()), 0);
  EXPECT_EQ(plan.FindJob(Code(j).c_str())->JOBEND, tEnd);
  EXPECT_EQ(lot->EST, Minutes(5 * 24 * 60)) << "the due date is back";
}
