// GXMapNdxToOb.h - maps from a pair of 32-bit indexes (row, column) to an object: the base
// map and the cell map the grid core keeps its composed cell styles in.
//
// Design note
//   A hash map in the framework's manner (association blocks, a free list, iteration by
//   position). The bucket of a key is ((low 16 bits of the column) << 12 | (low 16 bits of
//   the row) >> 4) mod the table size, 17 unless InitHashTable chose another; neighbouring
//   cells of a row share a bucket run, so a screen of cells spreads over the table.
//   Invariants:
//   1. A map holds at most one entry per (row, column); both indexes are compared in full.
//   2. The map never owns its values: removing an entry or the map deletes no object.
//   3. The stored form is a 16-bit entry count, then per entry the row, the column and the
//      object (CArchive::WriteObject), bucket by bucket and by row and column within a
//      bucket. A map of more than 65,535 entries, or one holding the same object under two
//      keys (it would read back as one object with two owners), is refused with an archive
//      exception when stored. Reading adds entries (replacing the values of keys present)
//      with objects the reader then owns; a stream that repeats a key deletes the object it
//      read for the earlier entry.
#pragma once

#include <afx.h>
#include <afxcoll.h>

struct GXNdxKey {
  DWORD nRow;
  DWORD nCol;
  bool operator==(const GXNdxKey& other) const { return nRow == other.nRow && nCol == other.nCol; }
};

template <>
inline UINT AFXAPI HashKey<const GXNdxKey&>(const GXNdxKey& key) {
  return ((key.nCol & 0xFFFF) << 12) | ((key.nRow & 0xFFFF) >> 4);
}

class CMapNdxToOb : public CObject {
  DECLARE_SERIAL(CMapNdxToOb)
public:
  explicit CMapNdxToOb(INT_PTR nBlockSize = 10) : m_map(nBlockSize) {}
  CMapNdxToOb(const CMapNdxToOb&) = delete;
  CMapNdxToOb& operator=(const CMapNdxToOb&) = delete;
  void Serialize(CArchive& ar) override;

  void InitHashTable(UINT nHashSize) { m_map.InitHashTable(nHashSize); }
  UINT GetHashTableSize() const { return m_map.GetHashTableSize(); }
  INT_PTR GetCount() const { return m_map.GetCount(); }
  BOOL IsEmpty() const { return m_map.IsEmpty(); }

  BOOL Lookup(DWORD nRow, DWORD nCol, CObject*& rValue) const { return m_map.Lookup(GXNdxKey{nRow, nCol}, rValue); }
  // The value of the key, made NULL when missing; the reference holds until the next change.
  CObject*& operator()(DWORD nRow, DWORD nCol) { return m_map[GXNdxKey{nRow, nCol}]; }
  void SetAt(DWORD nRow, DWORD nCol, CObject* pValue) { m_map[GXNdxKey{nRow, nCol}] = pValue; }
  BOOL RemoveKey(DWORD nRow, DWORD nCol) { return m_map.RemoveKey(GXNdxKey{nRow, nCol}); }
  void RemoveAll() { m_map.RemoveAll(); }
  POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
  void GetNextAssoc(POSITION& pos, DWORD& nRow, DWORD& nCol, CObject*& rValue) const;

private:
  CAfxMap<GXNdxKey, const GXNdxKey&, CObject*, CObject*> m_map;
};

// The composed styles of a grid's cells by (row, column).
class CGXMapCellToOb : public CMapNdxToOb {
  DECLARE_DYNAMIC(CGXMapCellToOb)
public:
  explicit CGXMapCellToOb(INT_PTR nBlockSize = 10) : CMapNdxToOb(nBlockSize) {}
};
