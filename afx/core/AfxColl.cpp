// AfxColl.cpp - node blocks, the instantiations behind the collection classes, and
// their run-time classes. The Serialize bodies are with the archive.
#include "afx.h"
#include <stdlib.h>

// The division in the size test keeps the sum of header and elements from overflowing before it is
// computed. The chain is changed only after the allocation has succeeded, so a failure leaves
// pHead as it was. The newest block becomes the head, which lets an owner release all its blocks
// through that one pointer.
CPlex* AFXAPI CPlex::Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement) {
  if (nMax == 0 || cbElement == 0 || nMax > ((UINT_PTR)PTRDIFF_MAX - sizeof(CPlex)) / cbElement)
    AfxThrowInvalidArgException();
  // operator new aligns to 16 bytes on this platform, as the block header requires.
  void* pMem = ::operator new(sizeof(CPlex) + nMax * cbElement, std::nothrow);
  if (pMem == NULL) AfxThrowMemoryException();
  CPlex* p = static_cast<CPlex*>(pMem);
  p->pNext = pHead;
  pHead = p;
  return p;
}

// Releases raw memory and runs no element destructors, so the collections destroy their live
// elements first. This block goes too: the caller must drop its pointer afterwards.
void CPlex::FreeDataChain() {
  CPlex* p = this;
  while (p != NULL) {
    // The link lies inside the block about to be freed, so it is read first.
    CPlex* pNext = p->pNext;
    ::operator delete((void*)p);
    p = pNext;
  }
}

// Picks the first listed size not below nCount, or the last one when none is large enough. A
// 17-bucket map that holds 68 entries gets 79 buckets, and with 316 entries it moves on to 331.
UINT AFXAPI AfxMapGrownTableSize(INT_PTR nCount) {
  // Primes roughly doubling; the table is sized for about one entry per bucket.
  static const UINT s_primes[] = {17u,       37u,       79u,       163u,      331u,       673u,      1361u,
                                  2729u,     5471u,     10949u,    21911u,    43853u,     87719u,    175447u,
                                  350899u,   701819u,   1403641u,  2807303u,  5614657u,   11229331u, 22458671u,
                                  44917381u, 89834777u, 179669557u, 359339171u, 718678369u, 1437356741u};
  for (UINT n : s_primes)
    if ((UINT_PTR)n >= (UINT_PTR)nCount) return n;
  return s_primes[_countof(s_primes) - 1];
}

// Explicit instantiation compiles every member for these types here, so an engine change that does
// not suit one of them fails in this file even if nobody calls the member.
template class CAfxArray<void*, void*>;
template class CAfxArray<CObject*, CObject*>;
template class CAfxArray<CString, LPCSTR>;
template class CAfxArray<DWORD, DWORD>;
template class CAfxArray<WORD, WORD>;
template class CAfxArray<BYTE, BYTE>;
template class CAfxArray<UINT, UINT>;
template class CAfxList<void*, void*>;
template class CAfxList<CObject*, CObject*>;
template class CAfxList<CString, LPCSTR>;
template class CAfxMap<CString, LPCSTR, void*, void*>;
template class CAfxMap<CString, LPCSTR, CObject*, CObject*>;
template class CAfxMap<CString, LPCSTR, CString, LPCSTR>;
template class CAfxMap<void*, void*, void*, void*>;
template class CAfxMap<void*, void*, WORD, WORD>;
template class CAfxMap<WORD, WORD, void*, void*>;
template class CAfxMap<WORD, WORD, CObject*, CObject*>;

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

BOOL CMapStringToPtr::LookupKey(LPCSTR key, LPCSTR& rKey) const {
  // On success rKey points at the text of the key stored in the map, not at the caller's string,
  // so it lasts only while that entry exists. On a miss rKey is left alone.
  CAssoc* p = Find(key);
  if (p != NULL) rKey = p->key;
  return p != NULL;
}

BOOL CMapStringToOb::LookupKey(LPCSTR key, LPCSTR& rKey) const {
  CAssoc* p = Find(key);
  if (p != NULL) rKey = p->key;
  return p != NULL;
}

BOOL CMapStringToString::LookupKey(LPCSTR key, LPCSTR& rKey) const {
  CAssoc* p = Find(key);
  if (p != NULL) rKey = p->key;
  return p != NULL;
}
