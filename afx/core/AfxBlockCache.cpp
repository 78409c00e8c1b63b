// AfxBlockCache.cpp - the per-thread caches of blocks behind the program's operator new and
// delete (AfxBlockCache.h; the operators themselves are AfxBlockNew.cpp).
#include "AfxBlockCache.h"
#include <windows.h>
#include <stdint.h>
#include <stdlib.h>
#include <intrin.h>
#include <new>

// Named, so that a unity build that joins this file to others meets no clash of helpers.
namespace afxblock {
const uint32_t kBlockMagic = 0x51564243u;  // "QVBC"
const uint32_t kLargeClass = 0xFFFFu;
const size_t kHead = 16;                    // keeps the caller's block 16-byte aligned (C1)
const size_t kClassStep = 16;
const int kFineClasses = kAfxBlockFineLimit / kClassStep;  // 16, 32, ... 1024 bytes
const int kFineBits = 10;                                  // 1024 = 1 << kFineBits
const int kClasses = kFineClasses + 6;                     // 2, 4, ... 64 KB
static_assert((kAfxBlockFineLimit << 6) == kAfxBlockCacheLimit, "six coarse classes");
const DWORD kTebSlots = 64;             // the thread-local slots inside the thread's block
const DWORD kTebSlotOffset = 0x1480;    // where they start in the 64-bit thread block

struct BlockHead {
  uint32_t magic;
  uint32_t cls;    // 0..kClasses-1: the block holds ClassBytes(cls) bytes
  uint64_t bytes;  // kLargeClass: the bytes the block holds (0 for the other classes)
};
static_assert(sizeof(BlockHead) == kHead, "the head keeps blocks aligned");

struct FreeBlock {
  FreeBlock* next;
};

const int kLargeSlots = 32;  // large blocks one thread keeps at most

struct ThreadCache {
  FreeBlock* head[kClasses];
  BlockHead* large[kLargeSlots];  // freed blocks of kLargeClass, in no order
  int nLarge;
  size_t bytes;
  size_t budget;  // C2
  DWORD owner;
};

ThreadCache* const kDeadCache = reinterpret_cast<ThreadCache*>(1);

volatile LONG g_liveCaches = 0;
volatile LONG g_closed = 0;  // set when a library's copy goes away: the heap directly from then on

size_t ClassBytes(uint32_t cls) {
  return cls < (uint32_t)kFineClasses ? (size_t)(cls + 1) * kClassStep : (size_t)kAfxBlockFineLimit << (cls - kFineClasses + 1);
}

uint32_t ClassOf(size_t nSize) {
  if (nSize <= (size_t)kAfxBlockFineLimit) return (uint32_t)((nSize == 0 ? 0 : nSize - 1) / kClassStep);
  if (nSize > (size_t)kAfxBlockCacheLimit) return kLargeClass;
  const int nBits = 64 - __builtin_clzll((unsigned long long)(nSize - 1));  // 1 << nBits >= nSize
  return (uint32_t)(kFineClasses + nBits - kFineBits - 1);
}

// A slot index allocated on first use, race free: a thread that loses the race frees its own.
// No constructor runs before the first allocation of the module, so nothing here needs one.
template <class Alloc, class Release>
DWORD LazyIndex(volatile LONG& nSlot, Alloc alloc, Release release) {
  const LONG kNone = (LONG)TLS_OUT_OF_INDEXES;  // FLS_OUT_OF_INDEXES is the same value
  LONG n = nSlot;
  if (n != kNone) return (DWORD)n;
  const DWORD fresh = alloc();
  if (fresh == (DWORD)kNone) return fresh;
  const LONG prev = InterlockedCompareExchange(&nSlot, (LONG)fresh, kNone);
  if (prev == kNone) return fresh;
  release(fresh);
  return (DWORD)prev;
}

// The slot of the calling thread's cache pointer.
DWORD CacheIndex() {
  static volatile LONG s_index = (LONG)TLS_OUT_OF_INDEXES;
  return LazyIndex(s_index, [] { return TlsAlloc(); }, [](DWORD n) { TlsFree(n); });
}

void EmptyCache(ThreadCache* c) {
  for (int k = 0; k < kClasses; k++)
    while (FreeBlock* b = c->head[k]) {
      c->head[k] = b->next;
      free(reinterpret_cast<char*>(b) - kHead);
    }
  while (c->nLarge > 0) free(c->large[--c->nLarge]);
  c->bytes = 0;
}

// A kept large block for nSize bytes: the smallest that holds them and is at most twice
// their size (a larger one would waste what it holds beyond them); NULL when none is kept.
BlockHead* TakeLarge(ThreadCache* c, size_t nSize) {
  int nBest = -1;
  for (int i = 0; i < c->nLarge; i++) {
    const uint64_t n = c->large[i]->bytes;
    if (n >= nSize && n / 2 <= nSize && (nBest < 0 || n < c->large[nBest]->bytes)) nBest = i;
  }
  if (nBest < 0) return NULL;
  BlockHead* h = c->large[nBest];
  c->large[nBest] = c->large[--c->nLarge];
  c->bytes -= (size_t)h->bytes;
  return h;
}

// Called by the system when a thread with a cache ends (C4), or for every thread's cache when a
// library's copy frees its slot.
void WINAPI EndCache(void* p) {
  ThreadCache* c = static_cast<ThreadCache*>(p);
  if (c == NULL) return;
  if (c->owner == GetCurrentThreadId()) TlsSetValue(CacheIndex(), kDeadCache);
  EmptyCache(c);
  free(c);
  InterlockedDecrement(&g_liveCaches);
}

// The slot whose value the system hands to EndCache when a thread ends.
DWORD EndIndex() {
  static volatile LONG s_index = (LONG)FLS_OUT_OF_INDEXES;
  return LazyIndex(s_index, [] { return FlsAlloc(&EndCache); }, [](DWORD n) { FlsFree(n); });
}

// The calling thread's value in slot nIndex. The first 64 slots sit in the thread's own block,
// read here without the system call, which would also reset the thread's last error code.
volatile LONG g_tebReadable = 1;  // cleared if the thread block does not hold the slot as read

void* SlotValue(DWORD nIndex) {
  if (nIndex < kTebSlots && g_tebReadable) return reinterpret_cast<void*>(__readgsqword(kTebSlotOffset + nIndex * sizeof(void*)));
  const DWORD nError = GetLastError();
  void* p = TlsGetValue(nIndex);
  SetLastError(nError);
  return p;
}

ThreadCache* NewCache(DWORD nIndex) {
  const DWORD nEnd = EndIndex();
  if (nEnd == FLS_OUT_OF_INDEXES) return NULL;
  ThreadCache* c = static_cast<ThreadCache*>(calloc(1, sizeof(ThreadCache)));
  if (c == NULL) return NULL;
  c->owner = GetCurrentThreadId();
  c->budget = (size_t)kAfxBlockThreadBudget;
  const DWORD nError = GetLastError();  // allocation must not disturb the caller's error code
  const bool bSet = FlsSetValue(nEnd, c) && TlsSetValue(nIndex, c);
  SetLastError(nError);
  if (!bSet) {
    FlsSetValue(nEnd, NULL);
    free(c);
    return NULL;
  }
  if (nIndex < kTebSlots && reinterpret_cast<void*>(__readgsqword(kTebSlotOffset + nIndex * sizeof(void*))) != c)
    InterlockedExchange(&g_tebReadable, 0);
  InterlockedIncrement(&g_liveCaches);
  return c;
}

// The calling thread's cache, created when bCreate; NULL when there is none (or it ended).
ThreadCache* Cache(bool bCreate) {
  if (g_closed) return NULL;
  const DWORD nIndex = CacheIndex();
  if (nIndex == TLS_OUT_OF_INDEXES) return NULL;
  ThreadCache* c = static_cast<ThreadCache*>(SlotValue(nIndex));
  if (c == NULL && bCreate) c = NewCache(nIndex);
  return c == kDeadCache ? NULL : c;
}

void* Allocate(size_t nSize) {
  const uint32_t cls = ClassOf(nSize);
  if (ThreadCache* c = Cache(false)) {
    if (cls != kLargeClass) {
      if (FreeBlock* b = c->head[cls]) {
        c->head[cls] = b->next;
        c->bytes -= ClassBytes(cls);
        return b;
      }
    } else if (BlockHead* h = c->nLarge > 0 ? TakeLarge(c, nSize) : NULL) {
      return reinterpret_cast<char*>(h) + kHead;
    }
  }
  const size_t nBody = cls == kLargeClass ? nSize : ClassBytes(cls);
  if (nBody > (size_t)-1 - kHead) return NULL;
  BlockHead* h = static_cast<BlockHead*>(malloc(kHead + nBody));
  if (h == NULL) return NULL;
  h->magic = kBlockMagic;
  h->cls = cls;
  h->bytes = cls == kLargeClass ? nBody : 0;
  return reinterpret_cast<char*>(h) + kHead;
}

void Release(void* p) {
  if (p == NULL) return;
  BlockHead* h = reinterpret_cast<BlockHead*>(static_cast<char*>(p) - kHead);
  if (h->magic != kBlockMagic) {
    free(p);  // not made here (C6): back to the heap as it is, which checks it
    return;
  }
  const size_t nBytes = h->cls != kLargeClass ? ClassBytes(h->cls) : (size_t)h->bytes;
  if (ThreadCache* c = Cache(true))
    if (nBytes <= c->budget - c->bytes) {
      if (h->cls != kLargeClass) {
        FreeBlock* b = static_cast<FreeBlock*>(p);
        b->next = c->head[h->cls];
        c->head[h->cls] = b;
        c->bytes += nBytes;
        return;
      }
      if (c->nLarge < kLargeSlots) {
        c->large[c->nLarge++] = h;
        c->bytes += nBytes;
        return;
      }
    }
  free(h);
}

void* AllocateOrThrow(size_t nSize) {
  for (;;) {
    if (void* p = Allocate(nSize)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == NULL) throw std::bad_alloc();
    handler();
  }
}

// True when this copy of the layer lives in a library rather than the program.
bool InLibrary() {
  HMODULE hSelf = NULL;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&EndCache), &hSelf);
  return hSelf != NULL && hSelf != GetModuleHandleA(NULL);
}

// A library's copy gives its caches back when the library goes away, so no thread ending later
// calls into unmapped code; a program's copy keeps them until the process ends, as other
// threads may still allocate while static destructors run.
struct LibraryTeardown {
  ~LibraryTeardown() {
    if (!InLibrary()) return;
    InterlockedExchange(&g_closed, 1);
    ThreadCache* c = Cache(false);
    if (c != NULL) {
      FlsSetValue(EndIndex(), NULL);
      TlsSetValue(CacheIndex(), kDeadCache);
      EmptyCache(c);
      free(c);
      InterlockedDecrement(&g_liveCaches);
    }
    const DWORD nEnd = EndIndex();
    if (nEnd != FLS_OUT_OF_INDEXES) FlsFree(nEnd);  // the other threads' caches, through EndCache
  }
} g_teardown;
}  // namespace afxblock

size_t AfxBlockCacheThreadBytes() {
  using namespace afxblock;
  ThreadCache* c = Cache(false);
  return c != NULL ? c->bytes : 0;
}

long AfxBlockCacheLiveCaches() { return afxblock::g_liveCaches; }

bool AfxBlockCacheSetThreadBudget(size_t nBytes) {
  using namespace afxblock;
  ThreadCache* c = Cache(true);
  if (c == NULL) return false;
  c->budget = nBytes;
  if (c->bytes > nBytes) EmptyCache(c);
  return true;
}

bool AfxBlockCacheRaiseThreadBudget(size_t nBytes) {
  afxblock::ThreadCache* c = afxblock::Cache(true);
  if (c == NULL) return false;
  if (c->budget < nBytes) c->budget = nBytes;
  return true;
}

bool AfxBlockCacheCheckThread() {
  using namespace afxblock;
  ThreadCache* c = Cache(false);
  if (c == NULL) return true;
  size_t nBytes = 0;
  for (int k = 0; k < kClasses; k++)
    for (FreeBlock* b = c->head[k]; b != NULL; b = b->next) {
      const BlockHead* h = reinterpret_cast<const BlockHead*>(reinterpret_cast<char*>(b) - kHead);
      if (h->magic != kBlockMagic || h->cls != (uint32_t)k || ((uintptr_t)b & 15) != 0) return false;
      nBytes += ClassBytes((uint32_t)k);
    }
  if (c->nLarge < 0 || c->nLarge > kLargeSlots) return false;
  for (int i = 0; i < c->nLarge; i++) {
    const BlockHead* h = c->large[i];
    if (h->magic != kBlockMagic || h->cls != kLargeClass || h->bytes <= (uint64_t)kAfxBlockCacheLimit) return false;
    nBytes += (size_t)h->bytes;
  }
  return nBytes == c->bytes && c->bytes <= c->budget;
}
