// GXCollMapDWordToString.h - a serialisable hash map from DWORD keys to texts.
//
// Design note
//   Old style records keep user attributes as (id, text) pairs in this map; the reader of
//   those records walks it. Keys land in bucket (key / 16) mod the bucket count; entries come
//   from blocks of the block size and return to a free list when removed.
//   Invariants:
//   1. At most one entry per key; SetAt replaces the text of an existing key.
//   2. The stored form is a 16-bit count followed by the pairs in bucket order; a map with
//      more than 65,535 entries is refused with an archive exception rather than stored with
//      a wrapped count. Loading replaces the map's contents.
//   3. The bucket count is at least 1.
#pragma once

#include <afx.h>

#include <memory>
#include <vector>

class CGXCollMapDWordToString : public CObject {
  DECLARE_SERIAL(CGXCollMapDWordToString)
public:
  explicit CGXCollMapDWordToString(INT_PTR nBlockSize = 10);
  CGXCollMapDWordToString(const CGXCollMapDWordToString&) = delete;
  ~CGXCollMapDWordToString() override;
  void Serialize(CArchive& ar) override;

  void InitHashTable(UINT nHashSize);
  UINT GetHashTableSize() const { return m_nHashTableSize; }
  UINT GetBucket(DWORD key) const { return (key / 16) % m_nHashTableSize; }
  INT_PTR GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  void SetAt(DWORD key, LPCSTR pszValue);
  CString& operator[](DWORD key);
  BOOL Lookup(DWORD key, CString& rValue) const;
  BOOL RemoveKey(DWORD key);
  void RemoveAll();

  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& pos, DWORD& key, CString& rValue) const;

private:
  struct CAssoc {
    CAssoc* pNext;
    DWORD key;
    CString value;
  };
  CAssoc* Find(DWORD key) const;
  CAssoc* NewAssoc();
  CAssoc* FirstFrom(UINT nBucket) const;

  std::vector<CAssoc*> m_buckets;  // made on first insertion
  UINT m_nHashTableSize;
  INT_PTR m_nCount;
  CAssoc* m_pFreeList;
  std::vector<std::unique_ptr<CAssoc[]>> m_blocks;
  INT_PTR m_nBlockSize;
};
