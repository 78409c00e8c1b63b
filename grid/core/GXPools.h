// GXPools.h - the stored pools of floating and merged cells: ranges still to be evaluated and
// the spans found, as the floating-cells and merged-cells features keep them.
//
// Design note
//   The parameter object owns these pools and stores them with its layout; what the numbers
//   mean belongs to the two features. Invariants:
//   1. A pool owns every range and array it holds.
//   2. Reading replaces a pool's content; a size that no real pool reaches is refused
//      before anything is allocated. A damaged record throws the archive exception and
//      leaves the object empty.
//   3. Span tables: an entry holds the first row (column) of the span that contains the
//      cell, or -1; a span is a run of equal entries. A span of one column is never stored
//      in the row table, a span of one row never in the column table. Outer slots stay
//      null until a span is stored there; inner arrays reach only the last stored cell.
//   4. Delayed ranges: a pending range keeps its evaluated rows as ascending, disjoint
//      intervals; a range whose rows are all evaluated is spent and is reused by the next
//      AddRange or dropped by RemoveSpent.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "GXCollMap.h"
#include "GXRange.h"

class CGXDelayedRange : public CObject {
  DECLARE_SERIAL(CGXDelayedRange)
public:
  CGXDelayedRange() {}
  void Serialize(CArchive& ar) override;

  // q (the part of a request inside this range) becomes the rows not evaluated before;
  // FALSE when all of them were. When every row is evaluated the range is spent.
  BOOL MarkRowsEvaluated(CGXRange& q);
  void MarkSpent() {
    m_bSpent = TRUE;
    m_awFirst.RemoveAll();
    m_awSecond.RemoveAll();
  }
  BOOL IsSpent() const { return m_bSpent; }

  CGXRange m_range;
  CDWordArray m_awFirst;   // first rows of the evaluated intervals, ascending
  CDWordArray m_awSecond;  // their last rows
  BOOL m_bSpent = FALSE;   // not stored: a loaded range is pending
};

class CGXDelayedRangePool : public CObject {
  DECLARE_SERIAL(CGXDelayedRangePool)
public:
  CGXDelayedRangePool() {}
  ~CGXDelayedRangePool() override { RemoveAll(); }
  void Serialize(CArchive& ar) override;

  void RemoveAll();
  void Clear() { RemoveAll(); }
  // Adds a range still to be evaluated: a pending range that touches it on the right or
  // below grows instead, ranges inside it are spent, a spent entry is reused.
  void AddRange(const CGXRange& range);
  // Cuts every pending range that meets r at r's column bounds (the outer parts become
  // entries of their own).
  void SplitAtColumns(const CGXRange& r);
  // Per row of r the columns still to evaluate (anFirstCols -1: none), marking them
  // evaluated; FALSE when nothing is due.
  BOOL GetRowsToEvaluate(const CGXRange& r, CDWordArray& anFirstCols, CDWordArray& anLastCols);
  void RemoveSpent();
  void ClampRows(DWORD nLast);
  void ClampCols(DWORD nLast);
  CGXDelayedRangePool& operator=(const CGXDelayedRangePool& other);
  INT_PTR GetCount() const { return m_ranges.GetSize(); }
  CGXDelayedRange* GetAt(INT_PTR i) const { return static_cast<CGXDelayedRange*>(m_ranges[i]); }

  CObArray m_ranges;  // CGXDelayedRange*, owned
};

class CGXSpanCellPool : public CObject {
  DECLARE_SERIAL(CGXSpanCellPool)
public:
  CGXSpanCellPool() {}
  void Serialize(CArchive& ar) override;
  void RemoveAll() {
    m_apRows.DeleteAll();
    m_apCols.DeleteAll();
  }

  // range starts as the cell; the row table sets left/right, the column table top/bottom.
  virtual BOOL GetSpanCellsRowCol(DWORD nRow, DWORD nCol, CGXRange& range) const;
  // Stores (bSet) or clears the span starting at (nTop, nLeft); TRUE when a table changed.
  virtual BOOL SetSpanCellsRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, BOOL bSet);
  virtual void InsertRows(DWORD nRow, DWORD nCount);
  virtual void RemoveRows(DWORD nFrom, DWORD nTo);
  virtual void MoveRows(DWORD nFrom, DWORD nTo, DWORD nDest);
  virtual void InsertCols(DWORD nCol, DWORD nCount);
  virtual void RemoveCols(DWORD nFrom, DWORD nTo);
  virtual void MoveCols(DWORD nFrom, DWORD nTo, DWORD nDest);
  virtual CGXSpanCellPool& operator=(const CGXSpanCellPool& other);

  CGXDWordArrayPtrArray m_apRows;
  CGXDWordArrayPtrArray m_apCols;
};
