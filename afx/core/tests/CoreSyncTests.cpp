// Tests of the synchronisation objects: locks are released by their holders' destructors,
// time-outs report FALSE, named events open the same object, CMultiLock waits for any or
// all of its objects.
#include <afx.h>
#include <afxmt.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CoreSync, CriticalSectionSerialisesThreads) {
  CCriticalSection cs;
  long counter = 0;
  std::thread threads[4];
  for (auto& t : threads)
    t = std::thread([&] {
      for (int i = 0; i < 50000; i++) {
        CSingleLock lock(&cs, TRUE);
        counter++;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(200000, counter);
}

TEST(CoreSync, NamedEventsAndTimeouts) {
  CEvent first(FALSE, TRUE, "QvCoreTestEvent");
  CEvent second(FALSE, TRUE, "QvCoreTestEvent");  // the same kernel object
  EXPECT_FALSE(second.Lock(0));
  first.SetEvent();
  EXPECT_TRUE(second.Lock(0));
  second.ResetEvent();
  EXPECT_FALSE(first.Lock(0));

  CEvent autoReset;  // auto-reset, not signalled
  std::thread setter([&] { autoReset.SetEvent(); });
  EXPECT_TRUE(autoReset.Lock(10000));
  setter.join();
  EXPECT_FALSE(autoReset.Lock(0));  // consumed by the wait
}

TEST(CoreSync, MutexAndSemaphoreThroughSingleLock) {
  CMutex mutex(FALSE, "QvCoreTestMutex");
  {
    CSingleLock lock(&mutex, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    bool bOther = true;
    std::thread other([&] {
      CSingleLock lock2(&mutex);
      bOther = lock2.Lock(0);
    });
    other.join();
    EXPECT_FALSE(bOther);
  }
  bool bAfter = false;
  std::thread after([&] {
    CSingleLock lock3(&mutex);
    bAfter = lock3.Lock(0);
  });
  after.join();
  EXPECT_TRUE(bAfter);  // released by the first lock's destructor

  CSemaphore sem(2, 2);
  CSingleLock a(&sem, TRUE), b(&sem, TRUE), c(&sem);
  EXPECT_TRUE(a.IsLocked() && b.IsLocked());
  EXPECT_FALSE(c.Lock(0));
  a.Unlock();
  EXPECT_TRUE(c.Lock(0));
}

TEST(CoreSync, MultiLockWaitsForAnyOrAll) {
  CEvent e1(FALSE, TRUE), e2(FALSE, TRUE);
  CSyncObject* objects[] = {&e1, &e2};
  CMultiLock multi(objects, 2);
  EXPECT_EQ((DWORD)WAIT_TIMEOUT, multi.Lock(0, FALSE));
  e2.SetEvent();
  EXPECT_EQ((DWORD)WAIT_OBJECT_0 + 1, multi.Lock(0, FALSE));
  EXPECT_TRUE(multi.IsLocked(1));
  EXPECT_FALSE(multi.IsLocked(0));
  EXPECT_EQ((DWORD)WAIT_TIMEOUT, multi.Lock(0, TRUE));
  e1.SetEvent();
  EXPECT_LT(multi.Lock(0, TRUE), (DWORD)WAIT_OBJECT_0 + 2);

  CCriticalSection cs;
  CSyncObject* mixed[] = {&e1, &cs};
  try {
    CMultiLock bad(mixed, 2);
    ADD_FAILURE();
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

}  // namespace
