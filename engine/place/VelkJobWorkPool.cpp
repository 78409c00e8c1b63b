// VelkJobWorkPool.cpp - the allocator of work areas (VelkJobWork.h): freed blocks are kept
// for the next work area instead of going back to the heap.
//
// The pool holds at most kKeep blocks, each of sizeof(CJobWork) bytes; a block of another
// size (a derived class; none exists today) and any block beyond kKeep go to the ordinary
// heap. Threads share the pool under one lock: a scheduling run takes and gives back only a
// handful. The pool lives until the process ends (work areas may go during static
// destruction), so the blocks it keeps then are left to the system.
#include "VelkJobWork.h"
#include <stdlib.h>
#include <mutex>
#include <new>
#include <vector>

namespace {
enum { kKeep = 256 };

struct WorkAreaPool {
  std::mutex lock;
  std::vector<void*> blocks;
};

WorkAreaPool& Pool() {
  static WorkAreaPool* pool = new WorkAreaPool;
  return *pool;
}
}  // namespace

void* CJobWork::operator new(size_t nSize) {
  if (nSize == sizeof(CJobWork)) {
    WorkAreaPool& pool = Pool();
    std::lock_guard<std::mutex> g(pool.lock);
    if (!pool.blocks.empty()) {
      void* p = pool.blocks.back();
      pool.blocks.pop_back();
      return p;
    }
  }
  void* p = malloc(nSize);
  if (p == NULL) throw std::bad_alloc();
  return p;
}

void CJobWork::operator delete(void* p, size_t nSize) noexcept {
  if (p == NULL) return;
  if (nSize != sizeof(CJobWork)) {
    free(p);
    return;
  }
  WorkAreaPool& pool = Pool();
  {
    std::lock_guard<std::mutex> g(pool.lock);
    if (pool.blocks.size() < kKeep) {
      try {
        pool.blocks.push_back(p);
        return;
      } catch (...) {
      }
    }
  }
  free(p);
}
