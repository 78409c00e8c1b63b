// Long operations: nesting, percentages, the display lock and the first delay.
#include "GXGridTestSupport.h"

namespace {

// Both with and without the application's long-operation feature.
class LongOperationTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    if (GetParam()) GXEnableLongOperation();
  }
  void TearDown() override {
    // Without the feature the pointer is expected to be NULL and delete does nothing. Clearing it
    // keeps the next test from using a deleted object.
    delete GXGetAppData()->m_pLongOperationImp;
    GXGetAppData()->m_pLongOperationImp = NULL;
  }
};

TEST_P(LongOperationTest, NestingLevels) {
  EXPECT_EQ(-1, CGXLongOperation::GetCurrentLevel());
  {
    CGXLongOperation outer;
    EXPECT_EQ(0, CGXLongOperation::GetCurrentLevel());
    {
      CGXLongOperation inner;
      EXPECT_EQ(1, CGXLongOperation::GetCurrentLevel());
      BOOL bCanceled = TRUE;
      EXPECT_FALSE(inner.DoMessages(bCanceled));  // nothing is due before the first delay
      EXPECT_FALSE(bCanceled);
    }
    EXPECT_EQ(0, CGXLongOperation::GetCurrentLevel());
  }
  EXPECT_EQ(-1, CGXLongOperation::GetCurrentLevel());
}

TEST_P(LongOperationTest, PercentIsCappedAndTheLockHoldsDeeperLevels) {
  CGXLongOperation outer;
  CGXLongOperation::SetPercentDone(250);
  EXPECT_EQ(100, GXGetWaitState()->m_nPercentDone);
  CGXLongOperation::SetLockedState(TRUE);
  // The level that sets the lock is not locked itself; the operation created next, at level 1, is.
  EXPECT_FALSE(CGXLongOperation::IsLocked());
  {
    CGXLongOperation inner;
    EXPECT_TRUE(CGXLongOperation::IsLocked());
    // Ignored from a locked level: the percentage stays at the capped 100.
    CGXLongOperation::SetPercentDone(10);
    EXPECT_EQ(100, GXGetWaitState()->m_nPercentDone);
    CGXLongOperation::SetLockedState(FALSE);  // changes nothing from a locked level
    EXPECT_TRUE(CGXLongOperation::IsLocked());
  }
  // Back at level 0, which set the lock, the release works and the locked level returns to -1.
  CGXLongOperation::SetLockedState(FALSE);
  EXPECT_EQ(-1, GXGetWaitState()->m_nLockedLevel);
}

TEST_P(LongOperationTest, NothingIsDueBeforeTheFirstDelay) {
  CGXLongOperation op;
  EXPECT_EQ(750, GXGetWaitState()->m_nTicksFirstTime);
  EXPECT_FALSE(op.IsDisplayDue());
  // This test runs on the real clock, so the last display is moved into the past instead of
  // waiting: 751 ticks exceed the delay of 750, 749 do not.
  op.m_dwTickLastDisplay = ::GetTickCount() - 751;
  EXPECT_TRUE(op.IsDisplayDue());
  op.m_dwTickLastDisplay = ::GetTickCount() - 749;
  EXPECT_FALSE(op.IsDisplayDue());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFeature, LongOperationTest, ::testing::Values(false, true));

// Outside the parameterized fixture because the prompt is tested with the feature installed, so it
// installs and deletes the feature itself.
TEST(LongOperationFeature, EscapeAsksAndRollbackIsConfirmedByRetry) {
  GXEnableLongOperation();
  {
    CGXLongOperation op;
    // With rollback possible the question offers Abort, Retry and Ignore, and Retry both cancels
    // and confirms the rollback.
    CGXLongOperation::SetCanRollback(TRUE);
    // Sets the key state directly, so no window or posted key is needed.
    GXGetWaitState()->m_bCancelKeyPressed = TRUE;
    op.m_dwTickLastDisplay = ::GetTickCount() - 1000;
    CPromptScript prompts;
    prompts.Answer(IDRETRY);
    BOOL bCanceled = FALSE;
    EXPECT_TRUE(op.DoMessages(bCanceled));
    EXPECT_TRUE(bCanceled);
    EXPECT_TRUE(CGXLongOperation::GetRollbackConfirmedState());
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ((UINT)MB_ABORTRETRYIGNORE, prompts.GetRecord(0).nType & 0xF);
  }
  // Deleted only after the block has ended the operation, which may still use the feature until
  // then.
  delete GXGetAppData()->m_pLongOperationImp;
  GXGetAppData()->m_pLongOperationImp = NULL;
}

}  // namespace
