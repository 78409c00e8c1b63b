// GXPools.h - the stored pools of floating and merged cells: ranges still to be evaluated and
// the spans found, as the floating-cells and merged-cells features keep them.
//
// Design note
//   The parameter object owns these pools and stores them with its layout; what the numbers
//   mean belongs to the two features. Invariants:
//   1. A pool owns every range and array it holds.
//   2. Reading replaces a pool's content; a size that no real pool reaches is refused
//      before anything is allocated.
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

  CGXRange m_range;
  CDWordArray m_awFirst;
  CDWordArray m_awSecond;
};

class CGXDelayedRangePool : public CObject {
  DECLARE_SERIAL(CGXDelayedRangePool)
public:
  CGXDelayedRangePool() {}
  ~CGXDelayedRangePool() override { RemoveAll(); }
  void Serialize(CArchive& ar) override;

  void RemoveAll();
  // Adds a range still to be evaluated (the pool takes a copy).
  void AddRange(const CGXRange& range);
  INT_PTR GetCount() const { return m_ranges.GetSize(); }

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

  CGXDWordArrayPtrArray m_apRows;
  CGXDWordArrayPtrArray m_apCols;
};
