/*
 * Maps DWORD keys to strings with a chained hash table. Entries are carved from blocks and linked
 * into bucket chains; a removed entry goes to a free list, from which the next insertion takes it.
 * The bucket array is created at the first insertion, so lookups and removals first test for an
 * empty one. Iteration uses an entry's address as the position, and an archive holds a count
 * followed by key and value pairs.
 */
#include "GXCollMapDWordToString.h"

IMPLEMENT_SERIAL(CGXCollMapDWordToString, CObject, 0)

CGXCollMapDWordToString::CGXCollMapDWordToString(INT_PTR nBlockSize)
    : m_nHashTableSize(17), m_nCount(0), m_pFreeList(NULL), m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}

CGXCollMapDWordToString::~CGXCollMapDWordToString() { RemoveAll(); }

void CGXCollMapDWordToString::InitHashTable(UINT nHashSize) {
  if (nHashSize == 0) AfxThrowInvalidArgException();
  if (m_nCount != 0) {
    // Re-bucket the entries so that lookups keep finding them.
    std::vector<CAssoc*> all;
    for (CAssoc* head : m_buckets)
      for (CAssoc* p = head; p != NULL; p = p->pNext) all.push_back(p);
    m_buckets.assign(nHashSize, NULL);
    m_nHashTableSize = nHashSize;
    // Each entry is put at the head of its chain, so walking backwards keeps the relative order of
    // entries that share a bucket.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      UINT b = GetBucket((*it)->key);
      (*it)->pNext = m_buckets[b];
      m_buckets[b] = *it;
    }
    return;
  }
  // An empty map only notes the size; the bucket array is made with it at the next insertion.
  m_buckets.clear();
  m_nHashTableSize = nHashSize;
}

CGXCollMapDWordToString::CAssoc* CGXCollMapDWordToString::Find(DWORD key) const {
  if (m_buckets.empty()) return NULL;
  for (CAssoc* p = m_buckets[GetBucket(key)]; p != NULL; p = p->pNext)
    if (p->key == key) return p;
  return NULL;
}

CGXCollMapDWordToString::CAssoc* CGXCollMapDWordToString::NewAssoc() {
  if (m_pFreeList == NULL) {
    // Entries never move within their block, so a reference from operator[] stays good while other
    // keys are added.
    m_blocks.emplace_back(new CAssoc[m_nBlockSize]);
    CAssoc* block = m_blocks.back().get();
    // Linking backwards makes the free list hand out block[0] first.
    for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
      block[i].pNext = m_pFreeList;
      m_pFreeList = &block[i];
    }
  }
  CAssoc* p = m_pFreeList;
  m_pFreeList = p->pNext;
  ++m_nCount;
  return p;
}

CString& CGXCollMapDWordToString::operator[](DWORD key) {
  CAssoc* p = Find(key);
  if (p != NULL) return p->value;
  if (m_buckets.empty()) m_buckets.assign(m_nHashTableSize, NULL);
  p = NewAssoc();
  p->key = key;
  p->value.Empty();
  UINT b = GetBucket(key);
  p->pNext = m_buckets[b];
  m_buckets[b] = p;
  return p->value;
}

void CGXCollMapDWordToString::SetAt(DWORD key, LPCSTR pszValue) { (*this)[key] = pszValue ? pszValue : ""; }

BOOL CGXCollMapDWordToString::Lookup(DWORD key, CString& rValue) const {
  CAssoc* p = Find(key);
  if (p == NULL) return FALSE;
  rValue = p->value;
  return TRUE;
}

BOOL CGXCollMapDWordToString::RemoveKey(DWORD key) {
  if (m_buckets.empty()) return FALSE;
  // pp points at the link leading to the entry, so the head of a chain and a later entry are
  // unlinked the same way.
  for (CAssoc** pp = &m_buckets[GetBucket(key)]; *pp != NULL; pp = &(*pp)->pNext) {
    if ((*pp)->key != key) continue;
    CAssoc* p = *pp;
    *pp = p->pNext;
    p->value.Empty();
    p->pNext = m_pFreeList;
    m_pFreeList = p;
    --m_nCount;
    return TRUE;
  }
  return FALSE;
}

void CGXCollMapDWordToString::RemoveAll() {
  m_buckets.clear();
  m_blocks.clear();
  // The free list pointed into the blocks just released, so it must be reset with them. The table
  // size is kept.
  m_pFreeList = NULL;
  m_nCount = 0;
}

CGXCollMapDWordToString::CAssoc* CGXCollMapDWordToString::FirstFrom(UINT nBucket) const {
  for (UINT b = nBucket; b < m_buckets.size(); ++b)
    if (m_buckets[b] != NULL) return m_buckets[b];
  return NULL;
}

POSITION CGXCollMapDWordToString::GetStartPosition() const {
  return m_nCount == 0 ? NULL : reinterpret_cast<POSITION>(FirstFrom(0));
}

void CGXCollMapDWordToString::GetNextAssoc(POSITION& pos, DWORD& key, CString& rValue) const {
  CAssoc* p = reinterpret_cast<CAssoc*>(pos);
  if (p == NULL) AfxThrowInvalidArgException();
  key = p->key;
  rValue = p->value;
  // At the end of a chain the walk goes on with the next filled bucket; after the last entry pos
  // becomes NULL.
  CAssoc* next = p->pNext ? p->pNext : FirstFrom(GetBucket(p->key) + 1);
  pos = reinterpret_cast<POSITION>(next);
}

void CGXCollMapDWordToString::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The count is a WORD: a wrapped count would make the reader lose or misread entries.
    if (m_nCount > 0xFFFF) AfxThrowArchiveException(CArchiveException::genericException);
    ar << (WORD)m_nCount;
    for (CAssoc* head : m_buckets)
      for (CAssoc* p = head; p != NULL; p = p->pNext) ar << p->key << p->value;
    return;
  }
  // Reading replaces the old contents, and if a key comes twice the later value stays.
  RemoveAll();
  WORD n = 0;
  ar >> n;
  for (WORD i = 0; i < n; ++i) {
    DWORD key = 0;
    CString value;
    ar >> key >> value;
    SetAt(key, value);
  }
}
