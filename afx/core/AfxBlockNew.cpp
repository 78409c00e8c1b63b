// AfxBlockNew.cpp - the global operator new and delete over the per-thread block caches
// (AfxBlockCache.h). An object of their own: a program that brings its own operators (the fuzz
// program) links the caches' other functions without getting these.
#include "AfxBlockCache.h"
#include <stddef.h>
#include <new>

void* operator new(size_t nSize) { return afxblock::AllocateOrThrow(nSize); }
void* operator new[](size_t nSize) { return afxblock::AllocateOrThrow(nSize); }
void operator delete(void* p) noexcept { afxblock::Release(p); }
void operator delete[](void* p) noexcept { afxblock::Release(p); }
void operator delete(void* p, size_t) noexcept { afxblock::Release(p); }
void operator delete[](void* p, size_t) noexcept { afxblock::Release(p); }
