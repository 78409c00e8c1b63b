// The lock wait one operation shares among its connections: what each connection it opens may
// still wait, inside nested steps, past the deadline and on another thread.
#include <gtest/gtest.h>

#include "CQLockDeadline.h"

namespace {

DWORD WINAPI WaitOnAnotherThread(LPVOID p) {
  *static_cast<int*>(p) = CQLockDeadline::WaitMs(30);
  return 0;
}

}  // namespace

TEST(LockDeadline, TheConnectionsOfAnOperationShareItsWaitAndKeepTheFloor) {
  // No operation under way: a connection is an operation of its own.
  EXPECT_EQ(nullptr, CQLockDeadline::Current());
  EXPECT_EQ(30000, CQLockDeadline::WaitMs(30));
  EXPECT_EQ(0, CQLockDeadline::WaitMs(0)) << "no limit asked, none given";
  {
    CQLockDeadline operation(60);
    EXPECT_TRUE(operation.CheckInvariants());
    EXPECT_EQ(&operation, CQLockDeadline::Current());
    EXPECT_EQ(30000, CQLockDeadline::WaitMs(30)) << "never more than the access object's own wait";
    const int nLeft = CQLockDeadline::WaitMs(120);
    EXPECT_GT(nLeft, 50000);
    EXPECT_LE(nLeft, 60000);
    {
      // A step that would wait longer is held to the operation's deadline.
      CQLockDeadline step(600);
      EXPECT_TRUE(step.CheckInvariants());
      EXPECT_LE(step.EndTick(), operation.EndTick());
      EXPECT_LE(CQLockDeadline::WaitMs(120), 60000);
      step.Restart();
      EXPECT_LE(step.EndTick(), operation.EndTick()) << "a restart does not outlast the operation either";
      EXPECT_TRUE(step.CheckInvariants());
    }
    {
      // The wait spent: a connection still gets the floor, so that a free database serves it.
      CQLockDeadline spent(0);
      EXPECT_TRUE(spent.CheckInvariants());
      EXPECT_EQ(CQLockDeadline::FLOOR_MS, CQLockDeadline::WaitMs(30));
      EXPECT_EQ(CQLockDeadline::FLOOR_MS, CQLockDeadline::WaitMs(1));
    }
    EXPECT_EQ(&operation, CQLockDeadline::Current()) << "the operation's deadline is current again";
    // Another thread's connections are not the operation's.
    int nOther = -1;
    HANDLE hThread = CreateThread(nullptr, 0, &WaitOnAnotherThread, &nOther, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    WaitForSingleObject(hThread, INFINITE);
    CloseHandle(hThread);
    EXPECT_EQ(30000, nOther);
    const ULONGLONG nEnd = operation.EndTick();
    operation.Restart();
    EXPECT_GE(operation.EndTick(), nEnd);
    EXPECT_TRUE(operation.CheckInvariants());
  }
  EXPECT_EQ(nullptr, CQLockDeadline::Current());
  EXPECT_EQ(30000, CQLockDeadline::WaitMs(30));
}
