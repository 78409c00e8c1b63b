// GXUserSelectRange.h - range selection by mouse and keyboard: cells, whole rows, whole
// columns and the table, in one or several ranges.
//
// Design note
//   CGXGridUserSelectRangeImp is the per-grid feature behind the core's selection entry
//   points (SelectRange, SetSelection, MoveCurrentCellEx, the mouse handlers' range step).
//   It is the only code that changes the parameter object's selection list interactively;
//   like every feature object it keeps no state of its own: the edited position, the anchor
//   and the last mouse cell are the core's.
//   Permissions: the parameter object's selection word (1 rows, 2 columns, 4 table, 8 cell
//   ranges, 16 Ctrl adds a range, 32 Shift+click extends, 64 Shift+arrow extends) and its
//   list-box mode (1 one row per click or key, Shift and Ctrl ignored; 2 whole rows, Shift
//   and Ctrl whatever the bits say).
//   States of a mouse selection: idle -> pressed (a range appended as the edited range, the
//   anchor set; a plain cell click selects nothing yet) -> dragged (each new mouse cell
//   makes the edited range anchor..cell) -> released (a click without a drag clears the
//   selection, or with Ctrl selects the anchor cell as a further range).
//   Invariants:
//   1. Every veto (OnStartSelection, CanChangeSelection) ends the step and leaves the list as
//      it was; a placeholder range of a refused or unfinished drag is removed at the release.
//   2. The screen follows the list by inversion: each redraw inverts exactly the visible
//      cells whose membership changed, so select then deselect leaves the pixels as before.
//      While the parameter object's update lock is set nothing is drawn.
//   3. Deselecting splits every intersecting range into the parts outside the removed area
//      (above and below at full width, left and right at full height); parts keep whole
//      rows or columns where both ranges were of that kind (or the old one the table).
#pragma once

#include "GXFeatures.h"

class CGXGridUserSelectRangeImp : public CGXAbstractGridUserSelectRangeImp {
public:
  BOOL MoveCurrentCellEx(CGXGridCore* pGrid, int direction, UINT nCell) override;
  BOOL OnLButtonDown(CGXGridCore* pGrid, CPoint point, UINT nFlags, int nHit, DWORD& nRow, DWORD& nCol) override;
  BOOL OnMouseMove(CGXGridCore* pGrid, CPoint point, UINT nFlags, DWORD& nRow, DWORD& nCol) override;
  BOOL OnLButtonUp(CGXGridCore* pGrid, CPoint point, UINT nFlags) override;
  void SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect, BOOL bUpdate) override;
  BOOL StoreSelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect) override;
  void UpdateSelectRange(CGXGridCore* pGrid, const CGXRange& range, const CGXRangeList* pOldList,
                         BOOL bCreateHint) override;
  BOOL SetSelection(CGXGridCore* pGrid, POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) override;
  void UpdateChangedSelection(CGXGridCore* pGrid, POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                              BOOL bCreateHint) override;
  void UpdateWholeSelection(CGXGridCore* pGrid, BOOL bCreateHint) override;
  BOOL OnLButtonClickedRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) override;
};

// Registers the feature with the control factory: grids made afterwards get it from
// CGXGridCore::EnableUserSelectRange.
void AFXAPI GXRegisterUserSelectRange();
