// GXRange.h - ranges of cells and ordered lists of ranges.
//
// Design note
//   CGXRange is a value: a block of cells, whole rows, whole columns or the whole table, with
//   inclusive unsigned bounds and a valid flag. CGXRangeList is an ordered list of owned
//   ranges: the selection of a grid (the last range is the one being extended), pending
//   ranges, undo information. Both are used on every path of the grid.
//   Invariants:
//   1. After every setter top <= bottom and left <= right; a rows range keeps left = right = 0,
//      a columns range top = bottom = 0; a table range keeps the bounds it had.
//   2. CGXRange is six packed 32-bit fields (24 bytes) copied by value.
//   3. A range list owns its ranges; copying a list copies its valid ranges in the same order.
//   4. Loading a list replaces its contents; storing first drops the invalid ranges, so the
//      stored count equals the ranges written.
//   5. Interval arrays (GetRowArray, GetColArray) are sorted, disjoint and not adjacent.
#pragma once

#include <afx.h>
#include <afxcoll.h>

enum GXRangeKind { GX_RANGE_CELLS = 0, GX_RANGE_ROWS = 1, GX_RANGE_COLS = 2, GX_RANGE_TABLE = 3 };

class CGXRange {
public:
  int kind;
  DWORD top;
  DWORD left;
  DWORD bottom;
  DWORD right;
  BOOL valid;

  CGXRange() : kind(GX_RANGE_CELLS), top(0), left(0), bottom(0), right(0), valid(FALSE) {}
  CGXRange(const CGXRange& r) = default;
  explicit CGXRange(const CGXRange* p);
  CGXRange(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) { SetCells(nTop, nLeft, nBottom, nRight); }
  CGXRange& operator=(const CGXRange& r) = default;

  CGXRange& SetCells(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight);
  CGXRange& SetCells(DWORD nRow, DWORD nCol) { return SetCells(nRow, nCol, nRow, nCol); }
  CGXRange& SetRows(DWORD nFirst, DWORD nLast);
  CGXRange& SetRows(DWORD nRow) { return SetRows(nRow, nRow); }
  CGXRange& SetCols(DWORD nFirst, DWORD nLast);
  CGXRange& SetCols(DWORD nCol) { return SetCols(nCol, nCol); }
  CGXRange& SetTable();
  CGXRange& ExpandRange(DWORD nFirstRow, DWORD nFirstCol, DWORD nLastRow, DWORD nLastCol);

  BOOL IsCells() const { return kind == GX_RANGE_CELLS; }
  BOOL IsRows() const { return kind == GX_RANGE_ROWS; }
  BOOL IsCols() const { return kind == GX_RANGE_COLS; }
  BOOL IsTable() const { return kind == GX_RANGE_TABLE; }
  BOOL IsValid() const { return valid; }

  BOOL IsCellInRange(DWORD nRow, DWORD nCol) const;
  BOOL IntersectRange(const CGXRange& a, const CGXRange& b);
  BOOL UnionRange(const CGXRange& a, const CGXRange& b);
  BOOL GetFirstCell(DWORD& nRow, DWORD& nCol) const;

  bool operator==(const CGXRange& r) const {
    return kind == r.kind && top == r.top && left == r.left && bottom == r.bottom &&
           right == r.right && valid == r.valid;
  }
};
static_assert(sizeof(CGXRange) == 24, "range record: six 32-bit fields");

CArchive& AFXAPI operator<<(CArchive& ar, const CGXRange& range);
CArchive& AFXAPI operator>>(CArchive& ar, CGXRange& range);

class CGXRangeList : public CPtrList {
  DECLARE_SERIAL(CGXRangeList)
public:
  CGXRangeList() : CPtrList(10) {}
  CGXRangeList(const CGXRangeList&) = delete;
  ~CGXRangeList() override;
  void Serialize(CArchive& ar) override;
  virtual CGXRangeList& operator=(const CGXRangeList& other);

  CGXRange* GetAt(POSITION pos) const { return static_cast<CGXRange*>(CPtrList::GetAt(pos)); }
  CGXRange* GetNext(POSITION& pos) const { return static_cast<CGXRange*>(CPtrList::GetNext(pos)); }
  CGXRange* GetHead() const { return static_cast<CGXRange*>(CPtrList::GetHead()); }
  CGXRange* GetTail() const { return static_cast<CGXRange*>(CPtrList::GetTail()); }
  // Adds a copy of the range (the list owns the copy).
  POSITION AddTail(const CGXRange& range) { return CPtrList::AddTail(new CGXRange(range)); }
  POSITION AddHead(const CGXRange& range) { return CPtrList::AddHead(new CGXRange(range)); }

  void DeleteAll();
  void DeleteAt(POSITION pos);
  void DeleteInvalidRanges();

  POSITION FindRange(DWORD nRow, DWORD nCol) const;
  BOOL IsCellInList(DWORD nRow, DWORD nCol, POSITION posSkip = NULL) const;
  BOOL IsRowInList(DWORD nRow) const;
  BOOL IsColInList(DWORD nCol) const;

  BOOL GetRowArray(DWORD nRowCount, CDWordArray& awFirst, CDWordArray& awLast, BOOL bWholeRows) const;
  BOOL GetColArray(DWORD nColCount, CDWordArray& awFirst, CDWordArray& awLast, BOOL bWholeCols) const;

  void InsertRows(DWORD nFirst, DWORD nCount);
  void InsertCols(DWORD nFirst, DWORD nCount);
  void RemoveRows(DWORD nFirst, DWORD nLast, DWORD nNewCount);
  void RemoveCols(DWORD nFirst, DWORD nLast, DWORD nNewCount);
  void MoveRows(DWORD nFirst, DWORD nLast, DWORD nDest, DWORD nCount);
  void MoveCols(DWORD nFirst, DWORD nLast, DWORD nDest, DWORD nCount);

private:
  BOOL GetIntervals(bool bRows, DWORD nCount, CDWordArray& awFirst, CDWordArray& awLast, BOOL bWhole) const;
  void Remove(bool bRows, DWORD nFirst, DWORD nLast, DWORD nNewCount);
  void Move(bool bRows, DWORD nFirst, DWORD nLast, DWORD nDest, DWORD nCount);
};
