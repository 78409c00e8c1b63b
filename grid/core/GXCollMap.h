// GXCollMap.h - the grid's containers: DWORD-keyed size maps with row and column renumbering,
// owning arrays of styles and of DWORD arrays, and the byte array of hidden-row flags.
//
// Design note
//   Row heights and column widths differ from the default for few rows and columns, so they
//   live in maps keyed by row or column. Inserting or removing a row renumbers every key
//   behind it, and a grid of a million rows may hold a hundred thousand custom heights, so
//   the map keeps its keys sorted in chunks of at most kChunkMax entries, each chunk holding
//   its keys relative to its first key: shifting the keys behind a row touches the entries of
//   one chunk and the first key of each later chunk, never every entry. Cell styles live in
//   owning pointer arrays that the data object indexes by row and column.
//   Invariants:
//   1. A map holds at most one entry per key; a new entry starts with the value 0. Iteration
//      (and the stored form) goes bucket by bucket, bucket = (key >> 4) mod the hash size,
//      and by ascending key within a bucket, so the order depends on the content alone and a
//      map read back from its stored form iterates (and is stored) in the same order.
//   2. InsertKeys and RemoveKeys cost O(chunk size + chunk count); MoveKeys and a shift that
//      would carry a key past 0xFFFFFFFF renumber every entry (O(n log n)). Lookups find the
//      chunk by binary search, starting from the chunk of the last lookup.
//   3. The stored form of a map counts its entries in 16 bits; a map of more than 65,535
//      entries is refused with an archive exception instead of being stored with a wrapped
//      count. Reading adds to or overwrites the entries present.
//   4. The owning arrays delete what they hold when entries are removed, replaced by
//      assignment or destroyed; a null slot is an empty slot.
//   5. Every chunk is non-empty, its first entry's relative key is 0 (its base is that
//      entry's key), and the chunks' keys ascend across the chunk list.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <memory>
#include <vector>

class CGXStyle;

class CGXCollMapDWordToLong : public CObject {
  DECLARE_SERIAL(CGXCollMapDWordToLong)
public:
  // The block size is kept for the callers' sake; entries live in the chunks.
  explicit CGXCollMapDWordToLong(INT_PTR nBlockSize = 10);
  CGXCollMapDWordToLong(const CGXCollMapDWordToLong&) = delete;
  CGXCollMapDWordToLong& operator=(const CGXCollMapDWordToLong&) = delete;
  ~CGXCollMapDWordToLong() override;
  void Serialize(CArchive& ar) override;

  // Sets the bucket count of the iteration order; takes effect for an empty map only.
  void InitHashTable(UINT nHashSize);
  UINT GetHashTableSize() const { return m_nHashTableSize; }
  INT_PTR GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(DWORD key, LONG& rValue) const;
  // The value of the key, made with 0 when missing; the reference holds until the next
  // change of the map.
  LONG& operator[](DWORD key);
  void SetAt(DWORD key, LONG value) { (*this)[key] = value; }
  BOOL RemoveKey(DWORD key);
  void RemoveAll();
  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& pos, DWORD& key, LONG& rValue) const;

  void InsertKeys(DWORD nFirst, DWORD nCount);
  void RemoveKeys(DWORD nFirst, DWORD nLast);
  void MoveKeys(DWORD nFirst, DWORD nLast, DWORD nDest);

  enum { kChunkMax = 512 };

protected:
  void CopyFrom(const CGXCollMapDWordToLong& other);

private:
  struct CEntry {
    DWORD rel;  // key - chunk base
    LONG value;
  };
  struct CChunk {
    DWORD base;
    std::vector<CEntry> e;
    DWORD First() const { return base; }
    DWORD Last() const { return base + e.back().rel; }
  };
  // The chunk that holds or would hold the key: the last one starting at or before it (0
  // when the key lies before every chunk).
  size_t FindChunk(DWORD key) const;
  // Index of the first entry of the chunk whose key is not below the key.
  static size_t LowerBound(const CChunk& c, DWORD key);
  // Makes the chunk's first entry its base again (invariant 5).
  static void Rebase(CChunk& c);
  void SplitIfFull(size_t nChunk);
  void Changed() {
    m_order.clear();
    m_bOrderValid = false;
  }
  // Rebuilds the map with every key passed through fn; fn answers FALSE to drop the entry.
  template <class F>
  void Renumber(F fn);
  void Rebuild(std::vector<std::pair<DWORD, LONG>>& sorted);

  std::vector<CChunk> m_chunks;
  UINT m_nHashTableSize;
  INT_PTR m_nCount;
  mutable size_t m_nLastChunk;
  // Iteration order (bucket, key), made by GetStartPosition and dropped by every change.
  mutable std::vector<std::pair<DWORD, LONG>> m_order;
  mutable bool m_bOrderValid;
};

class CGXMapDWordToLong : public CGXCollMapDWordToLong {
  DECLARE_SERIAL(CGXMapDWordToLong)
public:
  explicit CGXMapDWordToLong(INT_PTR nBlockSize = 10) : CGXCollMapDWordToLong(nBlockSize) {}
  CGXMapDWordToLong& operator=(const CGXMapDWordToLong& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
};

// One flag byte per row or column; stored as a count and the bytes.
class CByteArray64 : public CByteArray {
public:
  void Serialize(CArchive& ar) override { CByteArray::Serialize(ar); }
};

// Owned CGXStyle pointers by index (row or column).
class CGXStylePtrArray : public CPtrArray {
public:
  CGXStylePtrArray() {}
  CGXStylePtrArray(const CGXStylePtrArray&) = delete;
  ~CGXStylePtrArray() override { DeleteAll(); }
  CGXStylePtrArray& operator=(const CGXStylePtrArray& other);
  void Serialize(CArchive& ar) override;

  CGXStyle* GetStyleAt(INT_PTR i) const { return i < GetSize() ? static_cast<CGXStyle*>(GetAt(i)) : NULL; }
  void DeleteAll();
  // Deletes the entries nFirst .. nFirst + nCount - 1 (as far as they exist) and their slots.
  void DeleteAt(INT_PTR nFirst, INT_PTR nCount);
  // Moves the block of nCount entries at nFirst so that its first entry ends at nDest.
  void MoveEntries(INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest);
};

// Owned CGXStylePtrArray pointers by row: the cell table of a data object.
class CGXStylePtrArrayPtrArray : public CPtrArray {
public:
  CGXStylePtrArrayPtrArray() {}
  CGXStylePtrArrayPtrArray(const CGXStylePtrArrayPtrArray&) = delete;
  ~CGXStylePtrArrayPtrArray() override { DeleteAll(); }
  CGXStylePtrArrayPtrArray& operator=(const CGXStylePtrArrayPtrArray& other);
  void Serialize(CArchive& ar) override;

  CGXStylePtrArray* GetRowAt(INT_PTR i) const {
    return i < GetSize() ? static_cast<CGXStylePtrArray*>(GetAt(i)) : NULL;
  }
  void DeleteAll();
  void DeleteAt(INT_PTR nFirst, INT_PTR nCount);
  void MoveEntries(INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest);
};

// Owned CDWordArray pointers: the span pools of floating and merged cells.
class CGXDWordArrayPtrArray : public CPtrArray {
public:
  CGXDWordArrayPtrArray() {}
  CGXDWordArrayPtrArray(const CGXDWordArrayPtrArray&) = delete;
  ~CGXDWordArrayPtrArray() override { DeleteAll(); }
  void Serialize(CArchive& ar) override;
  void DeleteAll();
  // Empty entries at nFirst (only when the array reaches it: an array that ends before has
  // nothing to shift).
  void InsertEntries(INT_PTR nFirst, INT_PTR nCount);
  // Deletes the entries nFirst .. nFirst + nCount - 1 (as far as they exist) and their slots.
  void DeleteEntries(INT_PTR nFirst, INT_PTR nCount);
  // Deletes every entry from nFirst to the end.
  void DeleteFrom(INT_PTR nFirst) { DeleteEntries(nFirst, GetSize() - nFirst); }
};

// Largest array size a stored record may ask for (entries of a style or span array). Real
// tables stay far below; a larger size is a damaged record and is refused before allocating.
const DWORD GX_MAX_STORED_ARRAY_SIZE = 0x400000;

// Helpers of the stored array records: WORD 1, DWORD size, (DWORD index, element)...,
// DWORD 0xFFFFFFFF.
DWORD AFXAPI GXReadArrayHeader(CArchive& ar);
DWORD AFXAPI GXReadArrayIndex(CArchive& ar, DWORD nSize);
// Grows a pointer array being read to nSize slots, charging the archive's load budget: a
// stream states sizes and indexes without carrying data for every slot.
void AFXAPI GXGrowStoredArray(CArchive& ar, CPtrArray& a, INT_PTR nSize);

// Reads an object that the caller will own: null or a new object of pClass (badClass for
// another class). A reference to an object read earlier (which has an owner already, or was
// deleted by it) is a damaged stream: badIndex.
CObject* AFXAPI GXReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass);
