// GXUserSelectRange.cpp - range selection by mouse and keyboard (see the header's note).
#include "GXUserSelectRange.h"

#include <afxwin.h>

#include <functional>

#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

namespace {

CGXRangeList& GXSel_SelList(CGXGridCore* g) { return g->GetParam()->m_SelRects; }
// The bits as the code below tests them: 1 whole rows, 2 whole columns, 4 the table, 8 cells, 16
// Ctrl with the mouse, 32 Shift with the mouse, 64 Shift with the keyboard. 0 means that the mouse
// handlers select nothing.
WORD GXSel_Permissions(CGXGridCore* g) { return (WORD)(g->GetParam()->m_wAllowSelection & CGXGridParam::GX_SELPERMISSIONS); }
// A POSITION whose entry was deleted points to freed memory. It is therefore compared with the
// positions still in the list and never followed.
BOOL GXSel_IsPosInList(const CGXRangeList& list, POSITION pos) {
  for (POSITION p = list.GetHeadPosition(); p != NULL; list.GetNext(p))
    if (p == pos) return TRUE;
  return FALSE;
}
// The edited position, when it still names a range of the list.
POSITION GXSel_EditedPos(CGXGridCore* g) {
  // A stale position is also cleared in the core, so later callers find NULL and not a dead entry.
  if (g->m_posEditSel != NULL && !GXSel_IsPosInList(GXSel_SelList(g), g->m_posEditSel)) g->m_posEditSel = NULL;
  return g->m_posEditSel;
}
// The range SetSelection makes of bounds: 0 in a bound leaves that direction whole.
CGXRange GXSel_RangeOfBounds(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) {
  CGXRange r;
  // For example (3, 0, 5, 0) gives rows 3-5, (0, 2, 0, 4) gives columns 2-4, and four zeros give
  // the table.
  if (nTop != 0 && nLeft != 0)
    r.SetCells(nTop, nLeft, nBottom, nRight);
  else if (nTop != 0)
    r.SetRows(nTop, nBottom);
  else if (nLeft != 0)
    r.SetCols(nLeft, nRight);
  else
    r.SetTable();
  return r;
}
// The bounds SetSelection takes for a range.
void GXSel_BoundsOf(const CGXRange& r, DWORD& t, DWORD& l, DWORD& b, DWORD& rt) {
  // This is the inverse of GXSel_RangeOfBounds, so the kind of a range survives the way through
  // SetSelection: rows 3-5 become (3, 0, 5, 0) and come back as rows 3-5.
  t = r.IsCols() || r.IsTable() ? 0 : r.top;
  b = r.IsCols() || r.IsTable() ? 0 : r.bottom;
  l = r.IsRows() || r.IsTable() ? 0 : r.left;
  rt = r.IsRows() || r.IsTable() ? 0 : r.right;
}
// Clears the whole selection after the veto; FALSE when refused.
BOOL GXSel_ClearSelection(CGXGridCore* g) {
  // The order is veto, change, announcement. SetSelection itself asks no one, so code that calls
  // it directly has to ask first.
  if (!g->CanChangeSelection(NULL, TRUE, FALSE)) return FALSE;
  g->SetSelection(NULL, 0, 0, 0, 0);
  g->OnChangedSelection(NULL, TRUE, FALSE);
  return TRUE;
}
// Sets the range at pos after the veto and announces it; FALSE when refused.
BOOL GXSel_ApplyRange(CGXGridCore* g, POSITION pos, const CGXRange& range, BOOL bDrag) {
  CGXRange r(range);
  if (!g->CanChangeSelection(&r, FALSE, bDrag)) return FALSE;
  DWORD t, l, b, rt;
  GXSel_BoundsOf(r, t, l, b, rt);
  g->SetSelection(pos, t, l, b, rt);
  g->OnChangedSelection(&r, FALSE, bDrag);
  return TRUE;
}
// Drops the edited range when it was never set (a click without a drag, a refused drag).
void GXSel_DropUnsetEditedRange(CGXGridCore* g) {
  POSITION pos = GXSel_EditedPos(g);
  // A new range starts as an empty CGXRange appended to the list, which is not valid until
  // SetSelection fills it. Without this step such a placeholder would stay in the list after a
  // refused change.
  if (pos != NULL && !GXSel_SelList(g).GetAt(pos)->IsValid()) {
    GXSel_SelList(g).DeleteAt(pos);
    g->m_posEditSel = NULL;
  }
}

// Inverts every visible cell whose selected state differs between before and after; the
// selection-frame feature hides its frame meanwhile and draws it again for the last range.
void GXSel_RedrawChangedCells(CGXGridCore* g, const std::function<BOOL(DWORD, DWORD)>& before,
                        const std::function<BOOL(DWORD, DWORD)>& after) {
  CWnd* pWnd = g->GridWnd();
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || g->IsUpdateLocked() || g->IsPrinting()) return;
  const BOOL bOldDrawing = g->m_bDrawingSelection, bOldFloat = g->m_bNoFloatEvaluation,
             bOldMerge = g->m_bNoMergeEvaluation;
  // The three flags hold while cells are inverted and get their saved values back at the end, so a
  // call from inside another drawing step leaves that step's flags alone.
  g->m_bDrawingSelection = g->m_bNoFloatEvaluation = g->m_bNoMergeEvaluation = TRUE;
  {
    CClientDC dc(pWnd);
    g->OnGridPrepareDC(&dc);
    const CRect rectGrid = g->GetGridRect();
    dc.IntersectClipRect(&rectGrid);
    // The frame is hidden before any cell is inverted and drawn again afterwards; otherwise its
    // pixels would be inverted along with the cells.
    g->UpdateSelectionFrame(&dc, TRUE, NULL);
    const DWORD nRows = g->GetRowCount(), nCols = g->GetColCount();
    int y = 0;
    // i counts rows on the screen and GetRow turns it into a row number. A row of height 0 adds
    // nothing to y, so the loop runs on until the window is full or the last row is passed.
    for (DWORD i = 0; y < rectGrid.Height(); ++i) {
      const DWORD r = g->GetRow(i);
      if (r > nRows) break;
      y += g->GetRowHeight(r);
      int x = 0;
      for (DWORD j = 0; x < rectGrid.Width(); ++j) {
        const DWORD c = g->GetCol(j);
        if (c > nCols) break;
        x += g->GetColWidth(c);
        // Inverting twice restores a cell, so a cell selected both before and after must not be
        // touched. The two results are compared as integers, so both predicates have to answer
        // exactly TRUE or FALSE.
        if (before(r, c) != after(r, c)) g->InvertCell(&dc, r, c);
      }
    }
    const CGXRangeList& list = GXSel_SelList(g);
    g->UpdateSelectionFrame(&dc, FALSE, list.IsEmpty() ? NULL : list.GetTail());
  }
  g->m_bDrawingSelection = bOldDrawing;
  g->m_bNoFloatEvaluation = bOldFloat;
  g->m_bNoMergeEvaluation = bOldMerge;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Mouse

BOOL CGXGridUserSelectRangeImp::OnLButtonDown(CGXGridCore* g, CPoint point, UINT nFlags, int, DWORD& nRow,
                                              DWORD& nCol) {
  CGXGridParam* pParam = g->GetParam();
  if (pParam == NULL) return FALSE;
  const WORD w = GXSel_Permissions(g);
  const int nListBox = g->GetListBoxMode();
  CGXRangeList& list = GXSel_SelList(g);
  if (nRow == 0 && nCol == 0) {
    // The corner toggles the whole table.
    if (!(w & 4) || !g->OnStartSelection(0, 0, nFlags, point)) return FALSE;
    BOOL bTableSelected = FALSE;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
      if (list.GetNext(pos)->IsTable()) bTableSelected = TRUE;
    // A refused clearing refuses the toggle too: the list stays as it was.
    if (!bTableSelected && !GXSel_ClearSelection(g)) return FALSE;
    CGXRange table;
    table.SetTable();
    // Deselecting the table removes every valid range and not just the table entry, because
    // StoreSelectRange expands the range to all rows and columns.
    g->SelectRange(table, !bTableSelected, TRUE);
    return TRUE;
  }
  const DWORD H = g->GetHeaderRows(), HC = g->GetHeaderCols();
  const BOOL bColHeader = nRow <= H && nCol > HC, bRowHeader = nCol <= HC && nRow > H;
  const BOOL bCell = nRow > H && nCol > HC;
  // Shift and Ctrl count only with their permission bits. List box mode 2 takes them without the
  // bits, and mode 1 ignores them, so a click there starts a new selection.
  BOOL bShift = (nFlags & MK_SHIFT) && (w & 32), bCtrl = (nFlags & MK_CONTROL) && (w & 16);
  if (nListBox == 2) bShift = (nFlags & MK_SHIFT) != 0, bCtrl = (nFlags & MK_CONTROL) != 0;
  if (nListBox == 1) bShift = bCtrl = FALSE;
  if (w == 0 || !g->OnStartSelection(nRow, nCol, nFlags, point)) return FALSE;

  BOOL bResult = FALSE;
  DWORD nCurRow, nCurCol;
  if (!bShift && !bCtrl) {
    bResult = GXSel_ClearSelection(g);
  } else if (bCtrl && list.IsEmpty() && g->GetCurrentCell(nCurRow, nCurCol) && nListBox == 0 &&
             (nCurRow != nRow || nCurCol != nCol)) {
    // The current cell stays selected beside the new range.
    CGXRange cur(nCurRow, nCurCol, nCurRow, nCurCol);
    // The placeholder is appended after the veto, so a refusal leaves nothing behind in the list.
    if (g->CanChangeSelection(&cur, FALSE, FALSE)) {
      POSITION pos = list.AddTail(CGXRange());
      g->SetSelection(pos, nCurRow, nCurCol, nCurRow, nCurCol);
      g->OnChangedSelection(&cur, FALSE, FALSE);
    }
  }
  // Where row and column headers cross, wNeed is 0 and the test below fails for any permissions.
  // With one header row, cell (1, 0) is such a place.
  const WORD wNeed = bRowHeader ? 1 : bColHeader ? 2 : bCell ? 8 : 0;
  if (!(w & wNeed)) return bCell ? FALSE : bResult;
  // OnMouseMove and OnLButtonUp do nothing without this flag, so it is set once the permission for
  // the part that was hit is known.
  g->m_nMouseState |= CGXGridCore::GX_MOUSE_SELECTING;

  if (bShift) {
    POSITION pos = list.GetTailPosition();
    if (pos == NULL) {
      pos = list.AddTail(CGXRange());
      // With an empty list the new range reaches from the current cell to the clicked one, or from
      // (1, 1) when there is no current cell.
      if (!g->GetCurrentCell(g->m_nSelAnchorRow, g->m_nSelAnchorCol)) g->m_nSelAnchorRow = g->m_nSelAnchorCol = 1;
    }
    g->m_posEditSel = pos;
    const CGXRange& last = *list.GetAt(pos);
    CGXRange r;
    // The last range keeps its kind while it is extended. With the anchor at (2, 2), a Shift click
    // on (5, 4) gives rows 2-5 when it held rows, columns 2-4 when it held columns, and otherwise
    // the cells from (2, 2) to (5, 4).
    if (last.IsValid() && last.IsRows())
      r.SetRows(g->m_nSelAnchorRow, nRow);
    else if (last.IsValid() && last.IsCols())
      r.SetCols(g->m_nSelAnchorCol, nCol);
    else if (last.IsValid() && last.IsTable())
      r = last;
    else
      r.SetCells(g->m_nSelAnchorRow, g->m_nSelAnchorCol, nRow, nCol);
    GXSel_ApplyRange(g, pos, r, FALSE);
    return TRUE;
  }

  POSITION pos = list.AddTail(CGXRange());
  g->m_posEditSel = pos;
  g->m_nSelAnchorRow = nRow, g->m_nSelAnchorCol = nCol;
  g->m_nSelMouseRow = nRow, g->m_nSelMouseCol = nCol;
  // The range stays unset for now. The first move of the mouse fills it, and OnLButtonUp deals
  // with a click that never became a drag.
  if (bCell && nListBox == 0) return TRUE;  // the drag selects
  CGXRange r;
  // Mode 1 takes the row whatever was hit. In mode 2 a hit on a cell makes a cell range here, and
  // SetSelection widens it to the whole row.
  if (nListBox == 1)
    r.SetRows(nRow, nRow);
  else if (bRowHeader)
    r.SetRows(nRow, nRow);
  else if (bColHeader)
    r.SetCols(nCol, nCol);
  else
    r.SetCells(nRow, nCol, nRow, nCol);
  if (!GXSel_ApplyRange(g, pos, r, FALSE)) {
    GXSel_DropUnsetEditedRange(g);
    g->m_nMouseState &= ~CGXGridCore::GX_MOUSE_SELECTING;
    return FALSE;
  }
  return TRUE;
}

BOOL CGXGridUserSelectRangeImp::OnMouseMove(CGXGridCore* g, CPoint, UINT, DWORD& nRow, DWORD& nCol) {
  if (g->GetParam() == NULL || GXSel_Permissions(g) == 0 || !(g->m_nMouseState & CGXGridCore::GX_MOUSE_SELECTING))
    return FALSE;
  POSITION pos = GXSel_EditedPos(g);
  if (pos == NULL) return FALSE;
  const DWORD H = g->GetHeaderRows(), HC = g->GetHeaderCols();
  const DWORD aR = g->m_nSelAnchorRow, aC = g->m_nSelAnchorCol;
  CGXRange r;
  // Mode 1 ignores the anchor: the single selected row follows the pointer.
  if (g->GetListBoxMode() == 1) {
    r.SetRows(std::max(nRow, H + 1));
  } else if (aR <= H && aC > HC) {
    nCol = std::max(nCol, HC + 1);
    r.SetCols(aC, nCol);
  } else if (aC <= HC && aR > H) {
    nRow = std::max(nRow, H + 1);
    r.SetRows(aR, nRow);
  } else {
    nRow = std::max(nRow, H + 1);
    nCol = std::max(nCol, HC + 1);
    r.SetCells(aR, aC, nRow, nCol);
  }
  return GXSel_ApplyRange(g, pos, r, TRUE);
}

BOOL CGXGridUserSelectRangeImp::OnLButtonUp(CGXGridCore* g, CPoint point, UINT) {
  if (g->GetParam() == NULL || GXSel_Permissions(g) == 0 || !(g->m_nMouseState & CGXGridCore::GX_MOUSE_SELECTING))
    return FALSE;
  g->m_nMouseState &= ~CGXGridCore::GX_MOUSE_SELECTING;
  const DWORD aR = g->m_nSelAnchorRow, aC = g->m_nSelAnchorCol;
  POSITION pos = GXSel_EditedPos(g);
  // An anchor of (0, 0) belongs to a selected table, which has no drag to finish.
  if (aR == 0 && aC == 0) return FALSE;
  DWORD nRow = 0, nCol = 0;
  g->HitTest(point, &nRow, &nCol);
  // A range that is still unset means that no move has filled it. Released on the anchor cell,
  // that is a plain click, handled below.
  const BOOL bUnset = pos != NULL && !GXSel_SelList(g).GetAt(pos)->IsValid();
  if (g->GetListBoxMode() == 0 && bUnset && nRow == aR && nCol == aC) {
    // A click without a drag.
    if (g->m_nMouseState & CGXGridCore::GX_MOUSE_CTRL) {
      GXSel_ApplyRange(g, pos, CGXRange(aR, aC, aR, aC), FALSE);
    } else if (!g->GetParam()->m_bExcelLikeCurrentCell) {
      GXSel_ClearSelection(g);
    }
  }
  GXSel_DropUnsetEditedRange(g);
  // The position is fetched again because the clearing or the drop above may have deleted its
  // entry.
  pos = GXSel_EditedPos(g);
  CGXRange edited;
  // The handler gets a copy, so the range stays readable even if the handler changes the list.
  if (pos != NULL) edited = *GXSel_SelList(g).GetAt(pos);
  g->OnChangedSelection(pos != NULL ? &edited : NULL, FALSE, FALSE);
  return TRUE;
}

BOOL CGXGridUserSelectRangeImp::OnLButtonClickedRowCol(CGXGridCore* g, DWORD nRow, DWORD nCol, UINT nFlags, CPoint) {
  if (!(nFlags & MK_CONTROL) || g->GetParam() == NULL) return FALSE;
  const CGXRangeList& list = GXSel_SelList(g);
  // The press has already added a range for this header, and the search has to pass over it.
  // Otherwise every Ctrl click would find its own range and take it away again.
  POSITION posSkip = GXSel_EditedPos(g);
  const DWORD H = g->GetHeaderRows(), HC = g->GetHeaderCols();
  auto heldElsewhere = [&](BOOL bRows, DWORD n) {
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
      POSITION cur = pos;
      const CGXRange* p = list.GetNext(pos);
      if (cur == posSkip || !p->IsValid()) continue;
      if (p->IsTable() || (bRows ? !p->IsCols() && n >= p->top && n <= p->bottom
                                 : !p->IsRows() && n >= p->left && n <= p->right))
        return TRUE;
    }
    return FALSE;
  };
  CGXRange r;
  if (nCol <= HC && nRow > H && heldElsewhere(TRUE, nRow))
    r.SetRows(nRow);
  else if (nRow <= H && nCol > HC && heldElsewhere(FALSE, nCol))
    r.SetCols(nCol);
  else
    return FALSE;
  // Removing the range also takes out the one just added by the press. With rows 3-5 selected, a
  // Ctrl click on row 4 leaves rows 3 and 5.
  g->SelectRange(r, FALSE, TRUE);
  g->m_posEditSel = NULL;
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Keyboard

BOOL CGXGridUserSelectRangeImp::MoveCurrentCellEx(CGXGridCore* g, int direction, UINT nCell) {
  if (g->GetParam() == NULL) return g->MoveCurrentCell(direction, nCell, TRUE);
  const int nListBox = g->GetListBoxMode();
  const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0 && (GXSel_Permissions(g) & 64 || nListBox == 2);
  CGXRangeList& list = GXSel_SelList(g);
  if (nListBox == 0 && !bShift) {
    // A move without Shift ends the extended range, so the next Shift move starts again from the
    // current cell.
    g->m_posEditSel = NULL;
    return g->MoveCurrentCell(direction, nCell, TRUE);
  }
  DWORD nRow, nCol;
  const BOOL bHasCurrent = g->GetCurrentCell(nRow, nCol);
  POSITION pos = GXSel_EditedPos(g);
  CGXRange r;
  if (nListBox == 0) {
    if (!bHasCurrent) return FALSE;
    // The first Shift move anchors at the current cell before it moves. From (3, 2), Shift with
    // Down gives (3, 2) to (4, 2), and a second one gives (3, 2) to (5, 2).
    if (pos == NULL) {
      if (!g->OnStartSelection(nRow, nCol, 0, CPoint(0, 0)) || !GXSel_ClearSelection(g)) return FALSE;
      pos = g->m_posEditSel = list.AddTail(CGXRange());
      g->m_nSelAnchorRow = nRow, g->m_nSelAnchorCol = nCol;
    }
    CGXRange edited(*list.GetAt(pos));
    // The veto is asked before the move, so a refusal leaves the current cell where it is.
    if (!g->CanChangeSelection(&edited, FALSE, TRUE)) return FALSE;
    if (!g->MoveCurrentCell(direction, nCell, FALSE) || !g->GetCurrentCell(nRow, nCol)) return FALSE;
    r.SetCells(g->m_nSelAnchorRow, g->m_nSelAnchorCol, nRow, nCol);
  } else if (nListBox == 2) {
    // In mode 2 the cell moves first and the selection follows. Without Shift, the new row
    // replaces the old selection and becomes the anchor; with Shift, the rows from the anchor to
    // the new row are taken.
    if (!g->MoveCurrentCell(direction, nCell, FALSE) || !g->GetCurrentCell(nRow, nCol)) return FALSE;
    if (pos == NULL || !bShift) {
      if (!GXSel_ClearSelection(g)) return FALSE;
      pos = g->m_posEditSel = list.AddTail(CGXRange());
    }
    if (!bShift) g->m_nSelAnchorRow = nRow, g->m_nSelAnchorCol = nCol;
    r.SetRows(bShift ? g->m_nSelAnchorRow : nRow, nRow);
  } else {
    if (!bHasCurrent || !g->CanChangeSelection(NULL, TRUE, FALSE)) return FALSE;
    if (!g->MoveCurrentCell(direction, nCell, FALSE) || !g->GetCurrentCell(nRow, nCol)) return FALSE;
    // The clearing was already allowed above, before the move, so SetSelection is called directly
    // instead of asking a second time. Handlers hear only of the new row.
    g->SetSelection(NULL, 0, 0, 0, 0);
    pos = g->m_posEditSel = list.AddTail(CGXRange());
    g->m_nSelAnchorRow = nRow, g->m_nSelAnchorCol = nCol;
    r.SetRows(nRow);
  }
  const BOOL bApplied = GXSel_ApplyRange(g, pos, r, TRUE);
  // This takes the new placeholder out again when the range was refused.
  GXSel_DropUnsetEditedRange(g);
  if (!bApplied) return FALSE;
  g->m_nSelMouseRow = nRow, g->m_nSelMouseCol = nCol;
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// The list and the screen

void CGXGridUserSelectRangeImp::SelectRange(CGXGridCore* g, const CGXRange& range, BOOL bSelect, BOOL bUpdate) {
  if (g->GetParam() == NULL) return;
  CGXRangeList old;
  // The old list has to be copied before the change, since the redraw compares both states and the
  // list itself holds only the new one.
  g->CopyRangeList(old, FALSE);
  if (!g->StoreSelectRange(range, bSelect)) return;
  g->OnChangedSelection(&range, FALSE, FALSE);
  if (bUpdate) g->UpdateSelectRange(range, &old, TRUE);
}

BOOL CGXGridUserSelectRangeImp::StoreSelectRange(CGXGridCore* g, const CGXRange& range, BOOL bSelect) {
  if (g->GetParam() == NULL) return FALSE;
  CGXRangeList& list = GXSel_SelList(g);
  if (bSelect) {
    // The range is appended as it is; overlaps with ranges already in the list are not merged.
    list.AddTail(range);
    return TRUE;
  }
  const DWORD nRows = g->GetRowCount(), nCols = g->GetColCount();
  CGXRange removed(range);
  removed.ExpandRange(1, 1, nRows, nCols);
  // The count is fixed before the loop because the remaining parts are appended to the same list.
  // They lie outside the removed range and need no visit.
  INT_PTR nOld = list.GetCount();
  POSITION pos = list.GetHeadPosition();
  for (INT_PTR n = 0; n < nOld && pos != NULL; ++n) {
    POSITION cur = pos;
    // This is a copy, as the entry is deleted at the end of the step. GetNext has moved pos on by
    // then, so the walk survives the deletion.
    const CGXRange old(*list.GetNext(pos));
    if (!old.IsValid()) continue;
    CGXRange a(old);
    a.ExpandRange(1, 1, nRows, nCols);
    CGXRange x;
    if (!x.IntersectRange(a, removed)) continue;
    // What remains stays whole rows or columns only if both sides are of that kind. In a table of
    // 10 rows, removing row 4 leaves rows 1-3 and 5-10; removing it from columns 2-3 leaves the
    // cells (1, 2) to (3, 3) and (5, 2) to (10, 3).
    const BOOL bRows = range.IsRows() && (old.IsRows() || old.IsTable());
    const BOOL bCols = range.IsCols() && (old.IsCols() || old.IsTable());
    CGXRange part;
    // Up to four parts around the removed area replace the old range. Taking (3, 3)-(4, 4) out of
    // (2, 2)-(6, 6) leaves (2, 2)-(2, 6), (5, 2)-(6, 6), (2, 2)-(6, 2) and (2, 5)-(6, 6). The side
    // parts run the full height and share corner cells with the other two.
    if (x.top > a.top) list.AddTail(bRows ? part.SetRows(a.top, x.top - 1) : part.SetCells(a.top, a.left, x.top - 1, a.right));
    if (x.bottom < a.bottom)
      list.AddTail(bRows ? part.SetRows(x.bottom + 1, a.bottom) : part.SetCells(x.bottom + 1, a.left, a.bottom, a.right));
    if (x.left > a.left) list.AddTail(bCols ? part.SetCols(a.left, x.left - 1) : part.SetCells(a.top, a.left, a.bottom, x.left - 1));
    if (x.right < a.right)
      list.AddTail(bCols ? part.SetCols(x.right + 1, a.right) : part.SetCells(a.top, x.right + 1, a.bottom, a.right));
    // The edited position is cleared before its entry is deleted, so it never names a freed one.
    if (g->m_posEditSel == cur) g->m_posEditSel = NULL;
    list.DeleteAt(cur);
  }
  return TRUE;
}

// The update-hint feature when the grid sends hints for this update.
static CGXAbstractGridUpdateHintImp* GXSel_HintSender(CGXGridCore* g, BOOL bCreateHint) {
  if (!bCreateHint || !g->m_bIsViewContext) return NULL;
  // The callers test the result, so a grid without the feature updates its own window and sends
  // nothing.
  return static_cast<CGXAbstractGridUpdateHintImp*>(g->GetFeature(gxFeatureUpdateHint));
}

void CGXGridUserSelectRangeImp::UpdateSelectRange(CGXGridCore* g, const CGXRange& range, const CGXRangeList* pOldList,
                                                  BOOL bCreateHint) {
  if (g->GetParam() == NULL) return;
  if (auto* pHint = GXSel_HintSender(g, bCreateHint)) pHint->HintUpdateSelectRange(g, range, TRUE);
  const CGXRangeList& list = GXSel_SelList(g);
  CGXRangeList empty;
  // Without an old list, nothing counts as selected before, and every visible selected cell is
  // inverted.
  const CGXRangeList& old = pOldList != NULL ? *pOldList : empty;
  GXSel_RedrawChangedCells(g, [&](DWORD r, DWORD c) { return old.IsCellInList(r, c); },
                     [&](DWORD r, DWORD c) { return list.IsCellInList(r, c); });
  // The last range is the one extended next.
  POSITION pos = list.GetTailPosition();
  g->m_posEditSel = pos;
  if (pos != NULL) {
    const CGXRange* p = list.GetAt(pos);
    // A direction that the range covers wholly gets anchor 0: rows 3-5 give (3, 0). OnMouseMove
    // reads 0 as a header position, so a later drag goes on in whole rows or columns.
    g->m_nSelAnchorRow = p->IsCols() || p->IsTable() ? 0 : p->top;
    g->m_nSelAnchorCol = p->IsRows() || p->IsTable() ? 0 : p->left;
    g->m_nSelMouseRow = g->m_nSelAnchorRow, g->m_nSelMouseCol = g->m_nSelAnchorCol;
  }
}

BOOL CGXGridUserSelectRangeImp::SetSelection(CGXGridCore* g, POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                             DWORD nRight) {
  if (g->GetParam() == NULL) return FALSE;
  CGXRangeList& list = GXSel_SelList(g);
  if (pos == NULL) {
    if (!list.IsEmpty()) {
      // The redraw reads the list to find the selected cells, so it has to come before the
      // deletion.
      g->UpdateWholeSelection(TRUE);
      list.DeleteAll();
    }
    g->m_posEditSel = NULL;
    return TRUE;
  }
  if (!GXSel_IsPosInList(list, pos)) return FALSE;
  if (g->GetListBoxMode() != 0) nLeft = nRight = 0;  // whole rows
  // Pending paints are carried out while the list still holds the old selection. The inverting
  // that follows assumes that the screen shows that state.
  if (CWnd* pWnd = g->GridWnd())
    if (pWnd->GetSafeHwnd() != NULL) ::UpdateWindow(pWnd->GetSafeHwnd());
  if (nTop > nBottom) std::swap(nTop, nBottom);
  if (nLeft > nRight) std::swap(nLeft, nRight);
  // The redraw runs before the entry is overwritten, because it takes the old state from the list
  // and the new one from the bounds.
  g->UpdateChangedSelection(pos, nTop, nLeft, nBottom, nRight, TRUE);
  *list.GetAt(pos) = GXSel_RangeOfBounds(nTop, nLeft, nBottom, nRight);
  return TRUE;
}

void CGXGridUserSelectRangeImp::UpdateChangedSelection(CGXGridCore* g, POSITION pos, DWORD nTop, DWORD nLeft,
                                                       DWORD nBottom, DWORD nRight, BOOL bCreateHint) {
  if (g->GetParam() == NULL) return;
  // The other views share the list: they see it as it is before the change, as this one does.
  if (auto* pHint = GXSel_HintSender(g, bCreateHint)) pHint->HintUpdateChangedSelection(g, pos, nTop, nLeft, nBottom, nRight);
  const CGXRangeList& list = GXSel_SelList(g);
  const CGXRange next = GXSel_RangeOfBounds(nTop, nLeft, nBottom, nRight);
  // Only the difference is inverted: when rows 2-4 grow to rows 2-5, just the cells of row 5
  // change, except those that another range already holds.
  GXSel_RedrawChangedCells(g, [&](DWORD r, DWORD c) { return list.IsCellInList(r, c); },
                     [&](DWORD r, DWORD c) { return next.IsCellInRange(r, c) || list.IsCellInList(r, c, pos); });
}

void CGXGridUserSelectRangeImp::UpdateWholeSelection(CGXGridCore* g, BOOL bCreateHint) {
  if (g->GetParam() == NULL) return;
  if (auto* pHint = GXSel_HintSender(g, bCreateHint)) pHint->HintUpdateWholeSelection(g);
  const CGXRangeList& list = GXSel_SelList(g);
  // Nothing is selected afterwards, so each visible selected cell is inverted back. The list is
  // only read here; SetSelection empties it later.
  GXSel_RedrawChangedCells(g, [&](DWORD r, DWORD c) { return list.IsCellInList(r, c); },
                     [](DWORD, DWORD) { return FALSE; });
}

namespace {
// The anchor, the edited position and the mouse state used above live in the core, so they do not
// depend on this object.
CGXGridFeature* GXSel_GXCreateUserSelectRangeImp() { return new CGXGridUserSelectRangeImp; }
}  // namespace

void AFXAPI GXRegisterUserSelectRange() { GXRegisterGridFeature(gxFeatureUserSelectRange, GXSel_GXCreateUserSelectRangeImp); }
