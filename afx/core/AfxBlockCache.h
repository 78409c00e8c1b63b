// AfxBlockCache.h - the program's operator new and delete: small blocks kept per thread.
//
// Design note
//   Every module that links the layer gets these replacements of the global operator new and
//   delete (AfxBlockNew.cpp). Each block is a block of the C runtime's heap with a 16-byte
//   head in front that names its size class: steps of 16 bytes up to kAfxBlockFineLimit,
//   powers of two above it up to kAfxBlockCacheLimit. A freed block of a class goes into the
//   freeing thread's cache of its class instead of back to the heap, and the next allocation
//   of that class on that thread takes it from there without a lock. A block beyond
//   kAfxBlockCacheLimit keeps its exact size (in its head); a thread keeps up to 32 of them,
//   and such an allocation takes the smallest kept one that holds it and is at most twice its
//   size, so a thread that frees and rebuilds large arrays maps no fresh memory. The system
//   heap serialises every allocation of every thread behind one lock; threads that allocate
//   much at once (the optimiser's workers) would otherwise spend their time waiting for it.
//   Invariants:
//   C1. Every block, cached or handed out, starts 16 bytes after a heap block whose head holds
//       kBlockMagic and its class (kLargeClass beyond kAfxBlockCacheLimit); blocks stay 16-byte
//       aligned.
//   C2. A thread's cache holds at most its budget (kAfxBlockThreadBudget bytes unless the
//       thread set its own); a block beyond it goes to the heap.
//   C3. A block may be freed on any thread: it joins that thread's cache or the heap, never
//       another thread's cache. Caches are touched only by their own thread, so they need no
//       lock; the one exception is a library's unloading, when no thread runs its code.
//   C4. A thread's cache is emptied into the heap when the thread ends; blocks freed on that
//       thread later (by other exit work) go to the heap directly.
//   C5. Modules share the format: a block allocated by one module may be freed by another,
//       since both heads are the same and both end in the same C runtime heap.
//   C6. A block handed to delete without the head (memory this allocator did not make) goes
//       to the heap as it is, never 16 bytes before it.
#pragma once

#include <stddef.h>

enum {
  kAfxBlockFineLimit = 1024,           // classes of 16 bytes up to here
  kAfxBlockCacheLimit = 64 * 1024,     // classes of powers of two up to here
  kAfxBlockThreadBudget = 4 << 20,     // the bytes one thread's cache may hold
};

// The bytes the calling thread's cache holds now (for tests and diagnostics).
size_t AfxBlockCacheThreadBytes();
// The thread caches of this module that exist now (created on a thread's first free).
long AfxBlockCacheLiveCaches();
// Sets the bytes the calling thread's cache may hold from now on; a cache above the new budget
// is emptied into the heap. A thread that frees a large structure and builds the next one again
// and again (an optimiser worker over a large plan) keeps what it freed for the next build
// instead of taking every block from the heap behind its lock. False when the thread has no
// cache and none can be made (the thread then allocates from the heap as before).
bool AfxBlockCacheSetThreadBudget(size_t nBytes);
// Raises the calling thread's budget to nBytes when it is lower; never lowers it (a thread that
// set no bound keeps none). False as AfxBlockCacheSetThreadBudget.
bool AfxBlockCacheRaiseThreadBudget(size_t nBytes);
// Checks the calling thread's cache: every cached block's head and the byte count (C1, C2).
bool AfxBlockCacheCheckThread();

// What the global operators (AfxBlockNew.cpp) call: a block of at least nSize bytes (throws
// std::bad_alloc when none can be had), and its release (NULL is ignored; C3, C6).
namespace afxblock {
void* AllocateOrThrow(size_t nSize);
void Release(void* p);
}  // namespace afxblock
