// GXCollMap.h - the grid's containers: DWORD-keyed size maps with row and column renumbering,
// owning arrays of styles and of DWORD arrays, and the byte array of hidden-row flags.
//
// Design note
//   Row heights and column widths differ from the default for few rows and columns, so they
//   live in hash maps keyed by row or column (bucket = (key >> 4) mod table size). Cell styles
//   live in owning pointer arrays that the data object indexes by row and column.
//   Invariants:
//   1. A map holds at most one entry per key; a new entry starts with the value 0 and joins
//      the end of its bucket, so iteration is bucket by bucket in insertion order and a map
//      read back from its stored form iterates (and is stored) in the same order.
//   2. InsertKeys, RemoveKeys and MoveKeys renumber in time linear in the entry count.
//   3. The stored form of a map counts its entries in 16 bits; a map of more than 65,535
//      entries is refused with an archive exception instead of being stored with a wrapped
//      count. Reading adds to or overwrites the entries present.
//   4. The owning arrays delete what they hold when entries are removed, replaced by
//      assignment or destroyed; a null slot is an empty slot.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <memory>
#include <vector>

class CGXStyle;

class CGXCollMapDWordToLong : public CObject {
  DECLARE_SERIAL(CGXCollMapDWordToLong)
public:
  explicit CGXCollMapDWordToLong(INT_PTR nBlockSize = 10);
  CGXCollMapDWordToLong(const CGXCollMapDWordToLong&) = delete;
  CGXCollMapDWordToLong& operator=(const CGXCollMapDWordToLong&) = delete;
  ~CGXCollMapDWordToLong() override;
  void Serialize(CArchive& ar) override;

  // Sets the bucket count; takes effect for an empty map only (the table is made on first use).
  void InitHashTable(UINT nHashSize);
  UINT GetHashTableSize() const { return m_nHashTableSize; }
  INT_PTR GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(DWORD key, LONG& rValue) const;
  LONG& operator[](DWORD key);
  void SetAt(DWORD key, LONG value) { (*this)[key] = value; }
  BOOL RemoveKey(DWORD key);
  void RemoveAll();
  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& pos, DWORD& key, LONG& rValue) const;

  void InsertKeys(DWORD nFirst, DWORD nCount);
  void RemoveKeys(DWORD nFirst, DWORD nLast);
  void MoveKeys(DWORD nFirst, DWORD nLast, DWORD nDest);

protected:
  void CopyFrom(const CGXCollMapDWordToLong& other);

private:
  struct CAssoc {
    CAssoc* pNext;
    DWORD key;
    LONG value;
  };
  UINT Bucket(DWORD key) const { return (key >> 4) % m_nHashTableSize; }
  CAssoc* Find(DWORD key) const;
  CAssoc* NewAssoc();
  CAssoc* FirstFrom(UINT nBucket) const;
  // Rebuilds the map with every key passed through fn; fn answers FALSE to drop the entry.
  template <class F>
  void Renumber(F fn);

  std::vector<CAssoc*> m_buckets;
  UINT m_nHashTableSize;
  INT_PTR m_nCount;
  CAssoc* m_pFreeList;
  std::vector<std::unique_ptr<CAssoc[]>> m_blocks;
  INT_PTR m_nBlockSize;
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
