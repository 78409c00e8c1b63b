// QVKeyIndex.h - CQKeyIndex, the map of one key index: a CMapStringToPtr from a record's key
// text to the record, refilled in place when its table is rebuilt.
//
// A rebuild hands every record's key to the index between BeginRefill and EndRefill. An entry
// whose key comes back keeps its entry and its stored key text and only takes the new record;
// only keys new to the index are allocated, and only keys gone from it are released. Emptying
// the map and adding every key again instead frees and allocates one key text per record, and
// with 100,000 texts spread over the heap that alone grew to ten times the cost per record of
// a 10,000-record index.
//
// Invariants:
//   R1. After EndRefill the index holds exactly the keys given since BeginRefill, each with
//       the value given last; its bucket count is the one given to BeginRefill (grown as SetAt
//       grows it, should more keys come than four a bucket), and every bucket chains its
//       entries in the order SetAt would have chained them in an emptied map of that size:
//       lookups and iteration cannot tell a refilled index from one filled anew.
//   R2. Between BeginRefill and EndRefill the map shows only the keys refilled so far, and
//       only RefillAt may change it.
//   R3. Entries released by EndRefill go to the map's free list, which later adds take first:
//       a refill allocates entries only for keys neither held before nor freed by an earlier
//       refill.
//   R4. An index left without keys is emptied as RemoveAll empties it (its entry blocks are
//       released), keeping the bucket count given.
#pragma once

#include <afx.h>

#include "QVKeyText.h"

class CQKeyIndex : public CMapStringToPtr {
public:
  explicit CQKeyIndex(INT_PTR nBlockSize = kQVIndexBlock) : CMapStringToPtr(nBlockSize) {}
  ~CQKeyIndex() override;

  // Sets the entries held aside and starts an empty table of nHashSize buckets (R2).
  void BeginRefill(UINT nHashSize);
  // SetAt of a refill: the entry held aside under the key is taken back when there is one.
  void RefillAt(const char* pszKey, size_t nLength, void* pValue);
  void RefillAt(const CQKeyText& key, void* pValue) { RefillAt(key.c_str(), key.Length(), pValue); }
  // Releases the entries no key took back (R3, R4).
  void EndRefill();
  // The whole refill over nRows records: keyOfRow(nRow, key, pValue) gives a record's key and
  // value, called in row order. The bucket, entry and key text each key will meet are
  // fetched from memory some keys ahead: with 100,000 keys they are rarely in the cache.
  template <class KeyOfRow>
  void RefillRows(UINT nHashSize, int nRows, KeyOfRow keyOfRow);
  bool IsRefilling() const { return m_pAside != nullptr; }
  // A table mapped anew at another address with its rows where they were: every value inside
  // the nBytes at pOld moves by the same distance to pNew; keys, chains and other values stay.
  void Rebase(const void* pOld, size_t nBytes, const void* pNew);

  // R1 and R2 on the bucket chains: every entry in the bucket of its hash with the hash of
  // its key, no key twice, the counts equal to the entries chained and held aside. Walks the
  // whole index: for tests.
  bool CheckInvariants() const;

private:
  void RefillHashed(const char* pszKey, size_t nLength, UINT nHash, void* pValue);
  // The three fetches ahead of a key: its two buckets (the hash returned), the entry first in
  // its bucket of the entries held aside, that entry's key text.
  UINT PrefetchBuckets(const char* pszKey) const;
  void PrefetchEntry(UINT nHash) const;
  void PrefetchKeyText(UINT nHash) const;
  static bool SameKey(const CAssoc* p, UINT nHash, const char* pszKey, size_t nLength);
  CAssoc* TakeAside(UINT nHash, const char* pszKey, size_t nLength);
  static bool CheckChains(CAssoc* const* pTable, UINT nSize, INT_PTR nCount);

  CAssoc** m_pAside = nullptr;  // the buckets of the entries before the refill
  UINT m_nAsideSize = 0;
  INT_PTR m_nAside = 0;  // entries still held aside
};

template <class KeyOfRow>
void CQKeyIndex::RefillRows(UINT nHashSize, int nRows, KeyOfRow keyOfRow) {
  // Keys wait in a ring: a key's buckets are fetched when it is made, its entry STEP keys
  // later, the entry's text STEP keys after that, and it enters the index DEPTH keys later.
  enum { STEP = 4, DEPTH = 3 * STEP };
  struct Pending {
    CQKeyText key;
    void* pValue;
    UINT nHash;
  };
  Pending ring[DEPTH];
  BeginRefill(nHashSize);
  for (int i = 0; i < nRows + DEPTH; ++i) {
    Pending& slot = ring[i % DEPTH];
    if (i >= DEPTH) RefillHashed(slot.key.c_str(), slot.key.Length(), slot.nHash, slot.pValue);
    if (i < nRows) {
      slot.pValue = nullptr;
      keyOfRow(i, slot.key.Clear(), slot.pValue);
      slot.nHash = PrefetchBuckets(slot.key.c_str());
    }
    if (i >= STEP && i - STEP < nRows) PrefetchEntry(ring[(i - STEP) % DEPTH].nHash);
    if (i >= 2 * STEP && i - 2 * STEP < nRows) PrefetchKeyText(ring[(i - 2 * STEP) % DEPTH].nHash);
  }
  EndRefill();
}
