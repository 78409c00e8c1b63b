// GXGridHint.h - the message that keeps several views of one grid document in step: the id of
// a grid operation and its arguments, sent through the document to the other views.
//
// Design note
//   The update-hint feature (GXUpdateHint.h) packs and unpacks the hints; a grid view knows
//   a hint by its runtime class and hands it to its core. The hint carries the arguments only:
//   it owns nothing it points to.
//   Invariants:
//   1. A default hint has id 0 and grid id -1 (every grid); every other member is zero.
#pragma once

#include <afx.h>

#include "GXRange.h"

class CGXStyle;

// Hint ids: the operation whose display update the receivers run.
enum GXHintId {
  gxHintRedraw = 1, gxHintRedrawRowCol = 2, gxHintChangedRowCount = 3, gxHintChangedColCount = 4,
  gxHintChangedRowHeights = 5, gxHintChangedColWidths = 6, gxHintInsertCols = 7, gxHintInsertRows = 8,
  gxHintRemoveCols = 9, gxHintRemoveRows = 10, gxHintMoveCols = 11, gxHintMoveRows = 12,
  gxHintChangedSelection = 13, gxHintWholeSelection = 14, gxHintFrozenRows = 15, gxHintFrozenCols = 16,
  gxHintStyleRange = 17, gxHintCoveredCells = 18, gxHintUpdateZoom = 19, gxHintStoreZoom = 20,
  gxHintReadOnly = 21, gxHintSheetName = 22, gxHintSelectRange = 23, gxHintTransferCurrentCell = 24,
  gxHintSetTopRow = 25, gxHintSetLeftCol = 26, gxHintSetCurrentCell = 27, gxHintFloatedCells = 28,
  gxHintMergedCells = 29, gxHintSelectionFrame = 30, gxHintMoveDataRows = 31, gxHintMoveDataCols = 32,
  gxHintProperties = 33, gxHintStylesMap = 34, gxHintBaseStyle = 35, gxHintRecalc = 36
};

// The message between views.
class CGXGridHint : public CObject {
  DECLARE_DYNCREATE(CGXGridHint)
public:
  CGXGridHint();
  CGXGridHint(int id, int nGridId);

  int m_id;
  CGXRange m_range;
  const CGXStyle* m_pStyle;
  int m_mt;
  DWORD m_nRow1, m_nRow2, m_nRow3;
  DWORD m_nCol1, m_nCol2, m_nCol3;
  DWORD m_dwParam;
  int m_lParam;  // a count, or for hint 24 the combined result
  void* m_vptr;  // old sizes, a window or another object
  UINT m_flags;
  int m_nGridId;
};
