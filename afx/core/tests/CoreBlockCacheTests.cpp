// Tests of the program's operator new and delete: freed small blocks are reused on their thread,
// a thread's cache stays within its budget and is emptied when the thread ends, blocks freed on
// another thread stay intact, and sizes outside the cached classes and the caller's last error
// code come through unchanged.
#include <afx.h>
#include <gtest/gtest.h>

#include <string.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AfxBlockCache.h"

namespace {

// Allocates blocks of assorted sizes, fills each with its own pattern, and frees them.
void Churn(int nBlocks, size_t nMaxSize) {
  std::vector<std::unique_ptr<char[]> > blocks;
  for (int i = 0; i < nBlocks; i++) {
    const size_t n = 1 + (size_t)(i * 37) % nMaxSize;
    blocks.emplace_back(new char[n]);
    memset(blocks.back().get(), i & 0xFF, n);
  }
  for (int i = 0; i < nBlocks; i++) {
    const size_t n = 1 + (size_t)(i * 37) % nMaxSize;
    ASSERT_EQ((char)(i & 0xFF), blocks[(size_t)i][n - 1]);
  }
}

TEST(CoreBlockCache, AFreedSmallBlockIsReusedOnItsThreadAndKeptAligned) {
  std::thread([] {
    void* p = ::operator new(40);
    EXPECT_EQ(0u, (uintptr_t)p % 16);
    ::operator delete(p);
    EXPECT_EQ(48u, AfxBlockCacheThreadBytes());  // the 48-byte class
    void* q = ::operator new(33);                // the same class
    EXPECT_EQ(p, q);
    EXPECT_EQ(0u, AfxBlockCacheThreadBytes());
    ::operator delete(q);
    void* r = ::operator new(20000);  // the 32 KB class
    ::operator delete(r);
    EXPECT_EQ(48u + 32768u, AfxBlockCacheThreadBytes());
    EXPECT_EQ(r, ::operator new(32768));
    ::operator delete(r);
    EXPECT_TRUE(AfxBlockCacheCheckThread());
  }).join();
}

TEST(CoreBlockCache, AThreadsCacheKeepsToItsBudgetAndEndsWithTheThread) {
  const long nBefore = AfxBlockCacheLiveCaches();
  std::thread([nBefore] {
    Churn(60000, kAfxBlockFineLimit);  // some 30 MB freed at once
    Churn(300, kAfxBlockCacheLimit);    // and some 10 MB of the coarse classes
    EXPECT_GT(AfxBlockCacheThreadBytes(), 0u);
    EXPECT_LE(AfxBlockCacheThreadBytes(), (size_t)kAfxBlockThreadBudget);
    EXPECT_TRUE(AfxBlockCacheCheckThread());
    EXPECT_EQ(nBefore + 1, AfxBlockCacheLiveCaches());
  }).join();
  EXPECT_EQ(nBefore, AfxBlockCacheLiveCaches());
  EXPECT_NE(0, HeapValidate(GetProcessHeap(), 0, NULL));
}

TEST(CoreBlockCache, AThreadOfItsOwnBudgetKeepsLargeBlocksForTheNextBuild) {
  std::thread([] {
    ASSERT_TRUE(AfxBlockCacheRaiseThreadBudget((size_t)64 << 20));
    const size_t kLarge = 3 << 20;
    char* p = new char[kLarge];
    memset(p, 0x11, kLarge);
    delete[] p;
    EXPECT_EQ(kLarge, AfxBlockCacheThreadBytes());
    // The smallest kept block that holds the size and is at most twice it is taken.
    char* q = new char[kLarge - 4096];
    EXPECT_EQ(p, q);
    EXPECT_EQ(0u, AfxBlockCacheThreadBytes());
    memset(q, 0x22, kLarge - 4096);
    char* r = new char[kLarge / 2 - 16];  // a smaller array while q is in use
    delete[] q;
    char* s2 = new char[kLarge / 4];  // the kept 3 MB block is more than twice this
    EXPECT_NE(q, s2);
    delete[] s2;
    delete[] r;
    EXPECT_TRUE(AfxBlockCacheCheckThread());
    EXPECT_GE(AfxBlockCacheThreadBytes(), kLarge);
    // Churn beyond the default budget stays in the cache; a lower budget gives it back.
    Churn(60000, kAfxBlockFineLimit);
    EXPECT_GT(AfxBlockCacheThreadBytes(), (size_t)kAfxBlockThreadBudget);
    EXPECT_TRUE(AfxBlockCacheCheckThread());
    ASSERT_TRUE(AfxBlockCacheRaiseThreadBudget((size_t)kAfxBlockThreadBudget));  // a raise never lowers
    EXPECT_GT(AfxBlockCacheThreadBytes(), (size_t)kAfxBlockThreadBudget);
    ASSERT_TRUE(AfxBlockCacheSetThreadBudget((size_t)kAfxBlockThreadBudget));
    EXPECT_EQ(0u, AfxBlockCacheThreadBytes());
    Churn(600, 4 * kAfxBlockCacheLimit);  // large blocks too: within the budget again
    EXPECT_LE(AfxBlockCacheThreadBytes(), (size_t)kAfxBlockThreadBudget);
    EXPECT_TRUE(AfxBlockCacheCheckThread());
  }).join();
  EXPECT_NE(0, HeapValidate(GetProcessHeap(), 0, NULL));
}

TEST(CoreBlockCache, BlocksFreedOnOtherThreadsStayIntact) {
  // Producers allocate strings, consumers free them: every block ends in a cache or the heap
  // of a thread that did not allocate it.
  const int kThreads = 4, kPerThread = 20000;
  std::vector<std::vector<std::string*> > made((size_t)kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&made, t] {
      for (int i = 0; i < kPerThread; i++)
        made[(size_t)t].push_back(new std::string((size_t)(16 + (i % 200)), (char)('a' + t)));
    });
  for (std::thread& th : threads) th.join();
  threads.clear();
  bool bIntact = true;
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&made, &bIntact, t] {
      const std::vector<std::string*>& theirs = made[(size_t)((t + 1) % kThreads)];
      const char c = (char)('a' + (t + 1) % kThreads);
      for (std::string* s : theirs) {
        if (s->find_first_not_of(c) != std::string::npos) bIntact = false;
        delete s;
      }
      Churn(2000, 300);  // and the blocks taken from this thread's cache hold what is written
      if (!AfxBlockCacheCheckThread()) bIntact = false;
    });
  for (std::thread& th : threads) th.join();
  EXPECT_TRUE(bIntact);
  EXPECT_NE(0, HeapValidate(GetProcessHeap(), 0, NULL));
}

TEST(CoreBlockCache, LargeAndEmptyBlocksAndTheLastErrorComeThrough) {
  std::unique_ptr<char[]> none(new char[0]);
  EXPECT_NE(nullptr, none.get());
  const size_t kLarge = 3 * 1024 * 1024;
  std::unique_ptr<char[]> large(new char[kLarge]);
  EXPECT_EQ(0u, (uintptr_t)large.get() % 16);
  memset(large.get(), 0x5A, kLarge);
  large.reset();
  SetLastError(ERROR_FILE_NOT_FOUND);
  delete new std::string(100, 'x');  // the first free of the thread makes its cache
  std::string* s = new std::string(100, 'y');
  EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, GetLastError());
  delete s;
  void* volatile pForeign = malloc(64);  // a block made elsewhere goes back to the heap as it is
  ::operator delete(pForeign);
  EXPECT_NE(0, HeapValidate(GetProcessHeap(), 0, NULL));
  bool bThrew = false;
  try {
    volatile size_t nHuge = (size_t)1 << 60;
    std::unique_ptr<char[]> huge(new char[nHuge]);
  } catch (const std::bad_alloc&) {
    bThrew = true;
  }
  EXPECT_TRUE(bThrew);
}

}  // namespace
