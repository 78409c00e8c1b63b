// QVKeyIndex.cpp - the refill of a key index in place.
#include "QVKeyIndex.h"

#include <stdint.h>
#include <string.h>

// A map destroyed in the middle of a refill still owns the entries held aside. The base class
// knows nothing of m_pAside, so EndRefill has to release their key texts and the bucket array
// first.
CQKeyIndex::~CQKeyIndex() {
  if (IsRefilling()) EndRefill();
}

void CQKeyIndex::BeginRefill(UINT nHashSize) {
  // A second begin closes the first: entries not taken back by then are released, and the keys
  // given so far become the ones held aside.
  if (IsRefilling()) EndRefill();
  // The old buckets stay as they are; an index never filled has none.
  m_pAside = m_pHashTable != nullptr ? m_pHashTable : new CAssoc*[1]();
  // The single empty bucket keeps m_pAside non-null, which is what IsRefilling tests, and a size
  // of 1 keeps the modulo in TakeAside from dividing by zero.
  m_nAsideSize = m_pHashTable != nullptr ? m_nHashTableSize : 1;
  m_nAside = m_nCount;
  m_pHashTable = nullptr;
  m_nCount = 0;
  AllocTable(nHashSize > 0 ? nHashSize : 1);
}

bool CQKeyIndex::SameKey(const CAssoc* p, UINT nHash, const char* pszKey, size_t nLength) {
  return p->nHashValue == nHash && static_cast<size_t>(p->key.GetLength()) == nLength &&
         memcmp(static_cast<LPCSTR>(p->key), pszKey, nLength) == 0;
}

// Unlinks through the pointer that led to the entry, so the head of a chain needs no case of its
// own. The entry keeps its hash and key text.
CQKeyIndex::CAssoc* CQKeyIndex::TakeAside(UINT nHash, const char* pszKey, size_t nLength) {
  for (CAssoc** pp = &m_pAside[nHash % m_nAsideSize]; *pp != nullptr; pp = &(*pp)->pNext) {
    CAssoc* p = *pp;
    if (SameKey(p, nHash, pszKey, nLength)) {
      *pp = p->pNext;
      --m_nAside;
      return p;
    }
  }
  return nullptr;
}

// The fetches are only hints. RefillHashed finds the bucket again from the hash, so a table grown
// in between costs time but not correctness.
UINT CQKeyIndex::PrefetchBuckets(const char* pszKey) const {
  const UINT nHash = AfxHashString(pszKey);
  __builtin_prefetch(&m_pHashTable[nHash % m_nHashTableSize], 1);
  __builtin_prefetch(&m_pAside[nHash % m_nAsideSize]);
  return nHash;
}

void CQKeyIndex::PrefetchEntry(UINT nHash) const {
  if (const CAssoc* p = m_pAside[nHash % m_nAsideSize]) __builtin_prefetch(p);
}

void CQKeyIndex::PrefetchKeyText(UINT nHash) const {
  if (const CAssoc* p = m_pAside[nHash % m_nAsideSize]) {
    const char* psz = p->key;
    __builtin_prefetch(psz - sizeof(CStringData));  // the length read first
    __builtin_prefetch(psz);
  }
}

void CQKeyIndex::RefillAt(const char* pszKey, size_t nLength, void* pValue) {
  if (!IsRefilling()) {
    SetAt(pszKey, pValue);
    return;
  }
  RefillHashed(pszKey, nLength, AfxHashString(pszKey), pValue);
}

void CQKeyIndex::RefillHashed(const char* pszKey, size_t nLength, UINT nHash, void* pValue) {
  for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p != nullptr; p = p->pNext)
    if (SameKey(p, nHash, pszKey, nLength)) {
      p->value = pValue;  // a later record under a key given before wins, as with SetAt
      return;
    }
  // The same growth SetAt makes, at the same count (R1).
  if (static_cast<UINT_PTR>(m_nCount) >= static_cast<UINT_PTR>(m_nHashTableSize) * 4)
    Relayout(AfxMapGrownTableSize(m_nCount));
  CAssoc* p = TakeAside(nHash, pszKey, nLength);
  if (p != nullptr) ++m_nCount;
  else p = NewAssoc(pszKey, nHash);
  p->value = pValue;
  // Bound only after the growth above, which changes the bucket count. With 13 buckets that growth
  // comes when the 53rd key is added, at a count of 52.
  CAssoc*& head = m_pHashTable[nHash % m_nHashTableSize];
  p->pNext = head;
  head = p;
}

void CQKeyIndex::Rebase(const void* pOld, size_t nBytes, const void* pNew) {
  QV_CHECK(!IsRefilling());
  // As addresses: a value outside the old view is no pointer into it, so only integers
  // compare it soundly with the view's bounds.
  const uintptr_t nFrom = reinterpret_cast<uintptr_t>(pOld);
  char* pTo = static_cast<char*>(const_cast<void*>(pNew));
  for (UINT b = 0; m_pHashTable != nullptr && b < m_nHashTableSize; ++b)
    for (CAssoc* p = m_pHashTable[b]; p != nullptr; p = p->pNext) {
      const uintptr_t v = reinterpret_cast<uintptr_t>(p->value);
      // Comparing the distance avoids an overflow of nFrom + nBytes. With 0x200 bytes at 0x1000,
      // the value 0x1080 becomes pNew + 0x80, while 0x1200, just past the end, stays.
      if (v >= nFrom && v - nFrom < nBytes) p->value = pTo + (v - nFrom);
    }
}

void CQKeyIndex::EndRefill() {
  if (!IsRefilling()) return;
  for (UINT b = 0; b < m_nAsideSize; ++b)
    for (CAssoc* p = m_pAside[b]; p != nullptr;) {
      CAssoc* pNext = p->pNext;
      // The entry's memory stays in its block, so the key is destroyed by hand. The next entry was
      // saved above because pNext now links the free list.
      p->key.~CString();
      p->pNext = m_pFreeList;
      m_pFreeList = p;
      p = pNext;
    }
  delete[] m_pAside;
  m_pAside = nullptr;
  m_nAsideSize = 0;
  m_nAside = 0;
  if (m_nCount == 0) {  // R4
    // With no key left no chain points into the blocks, so they can go. RemoveAll drops the
    // buckets too, and InitHashTable sets them up again.
    const UINT nSize = m_nHashTableSize;
    RemoveAll();
    InitHashTable(nSize);
  }
}

bool CQKeyIndex::CheckChains(CAssoc* const* pTable, UINT nSize, INT_PTR nCount) {
  bool bOk = true;
  INT_PTR nChained = 0;
  for (UINT b = 0; pTable != nullptr && b < nSize; ++b)
    for (const CAssoc* p = pTable[b]; p != nullptr; p = p->pNext) {
      ++nChained;
      bOk = QV_CHECK(p->nHashValue == AfxHashString(p->key)) && bOk;
      bOk = QV_CHECK(p->nHashValue % nSize == b) && bOk;
      // Equal keys have equal hashes and so share a bucket, which is why comparing within one
      // chain finds every duplicate.
      for (const CAssoc* q = p->pNext; q != nullptr; q = q->pNext)
        bOk = QV_CHECK(!SameKey(q, p->nHashValue, p->key, static_cast<size_t>(p->key.GetLength()))) && bOk;
    }
  return QV_CHECK(nChained == nCount) && bOk;
}

bool CQKeyIndex::CheckInvariants() const {
  bool bOk = CheckChains(m_pHashTable, m_nHashTableSize, m_nCount);
  if (IsRefilling()) bOk = CheckChains(m_pAside, m_nAsideSize, m_nAside) && bOk;
  return bOk;
}
