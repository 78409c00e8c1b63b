// SECListSelect.cpp - focus, anchor and selection of the list control, and the one routine
// (ProcessSelect) through which every click and navigation key changes them.
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

// Keeps the focused row, the anchor row and the array of selected rows in step and redraws the
// rows whose look changes. ProcessSelect first asks OnSelectionChanging, where a TRUE answer
// refuses the change, then works through DeselectAllExcept, SetFocusItem and MoveFocus, and
// reports to OnSelectionChanged. SetFocusItem and MoveFocus both move the anchor to the new row,
// so code that must keep a range's start saves the anchor and puts it back. QueryDragOrEdit
// classifies a press and sets m_bPressed, which makes ProcessSelect put off a Ctrl toggle.
BOOL SECListBaseC::SetFocusItem(int nItem, BOOL bSelect) {
  if (nItem >= GetItemCount()) return FALSE;
  if (!IsMultiSelect() && nItem >= 0) DeselectAllExcept(nItem);
  const int nOld = m_nFocusItem;
  if (nOld >= 0 && nOld != nItem) {
    // The focus is cleared before the redraw, so a paint during the call does not still find the
    // old row focused.
    m_nFocusItem = -1;
    RedrawItem(nOld, TRUE);
  }
  // A negative index only drops the focus; the anchor stays as it was.
  if (nItem < 0) {
    m_nFocusItem = -1;
    return TRUE;
  }
  m_nFocusItem = nItem;
  if (bSelect) AddSelection(nItem);
  else RemoveSelection(nItem);
  m_nAnchorItem = nItem;
  RedrawItem(nItem, TRUE);
  return TRUE;
}

BOOL SECListBaseC::MoveFocus(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const int nOld = m_nFocusItem;
  m_nFocusItem = nItem;
  if (nOld >= 0 && nOld != nItem) RedrawItem(nOld, TRUE);
  RedrawItem(nItem, TRUE);
  m_nAnchorItem = nItem;
  return TRUE;
}

BOOL SECListBaseC::Select(int nItem, BOOL bSelect) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  if (!IsMultiSelect() && bSelect) DeselectAllExcept(nItem);
  const BOOL bChanged = bSelect ? AddSelection(nItem) : RemoveSelection(nItem);
  if (bChanged) RedrawItem(nItem, TRUE);
  return TRUE;
}

// Takes the ends in either order and clamps them: with 10 rows, (12, 7) selects 7 to 9. An empty
// list gives b = -1 and so FALSE. In single selection each Select drops the row before it, so only
// the last one stays selected.
BOOL SECListBaseC::SelectRange(int a, int b, BOOL bSelect) {
  if (a > b) std::swap(a, b);
  if (a < 0) a = 0;
  if (b >= GetItemCount()) b = GetItemCount() - 1;
  for (int i = a; i <= b; ++i) Select(i, bSelect);
  return a <= b;
}

void SECListBaseC::DeselectAllExcept(int nItem) {
  // Must be read before RemoveAll, which would lose the answer. Passing -1 keeps nothing.
  const BOOL bKeep = nItem >= 0 && IsItemSelected(nItem);
  // Only the rows that change are redrawn; the array is emptied in one step.
  for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
    const int n = (int)m_selection[i];
    if (n != nItem) RedrawItem(n, TRUE);
  }
  m_selection.RemoveAll();
  if (bKeep) m_selection.Add((DWORD)nItem);
}

void SECListBaseC::SetDropHilite(int nItem) {
  if (nItem == m_nDropHilite) return;
  const int nOld = m_nDropHilite;
  m_nDropHilite = nItem >= 0 && nItem < GetItemCount() ? nItem : -1;
  if (nOld >= 0) RedrawItem(nOld, FALSE, FALSE, FALSE, TRUE);
  if (m_nDropHilite >= 0) RedrawItem(m_nDropHilite, FALSE, FALSE, FALSE, TRUE);
}

BOOL SECListBaseC::ProcessSelect(int nItem, UINT nHitFlags, UINT nKeys, BOOL bByMouse) {
  m_nKeyColumn = -1;
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const int nOldFocus = m_nFocusItem;
  const BOOL bShift = (nKeys & MK_SHIFT) != 0, bCtrl = (nKeys & MK_CONTROL) != 0;
  if (!IsMultiSelect() || (!bShift && !bCtrl)) {
    const BOOL bSelected = IsItemSelected(nItem);
    if (bSelected && (nKeys & MK_RBUTTON) && nItem != m_nFocusItem) {
      // A right click keeps the selection (for its context menu) and moves the focus.
      m_pTip->Hide();
      // MoveFocus overwrites the anchor; restoring it lets a later Shift range still start from
      // the old row.
      const int nAnchor = m_nAnchorItem;
      MoveFocus(nItem);
      m_nAnchorItem = nAnchor;
      return TRUE;
    }
    if (bSelected && (nItem == m_nFocusItem || GetSelectedCount() > 1)) {
      // A press on a multiple selection keeps it for a drag; the button-up collapses it.
    } else {
      if (OnSelectionChanging(nItem, nOldFocus, bByMouse)) {
        // A refused plain selection also blocks the Shift and Ctrl branch below, until a plain one
        // is accepted.
        m_bVetoed = TRUE;
        return FALSE;
      }
      m_bVetoed = FALSE;
      m_pTip->Hide();
      DeselectAllExcept(nItem);
      SetFocusItem(nItem, TRUE);
    }
  } else {
    if (m_bVetoed) return FALSE;
    if (bShift) {
      if ((nItem == m_nFocusItem && bByMouse) || m_nAnchorItem < 0) return FALSE;
      if (OnSelectionChanging(nItem, nOldFocus, bByMouse)) return FALSE;
      m_pTip->Hide();
      // With the anchor at 5, Shift on row 2 selects 2 to 5 and puts the anchor back to 5, so
      // Shift on row 8 then gives 5 to 8.
      const int nAnchor = m_nAnchorItem;
      DeselectAllExcept(-1);
      for (int i = (nAnchor < nItem ? nAnchor : nItem); i <= (nAnchor < nItem ? nItem : nAnchor); ++i) AddSelection(i);
      SetFocusItem(nItem, TRUE);
      m_nAnchorItem = nAnchor;
      RedrawItems(nAnchor, nItem);
    } else {
      // Ctrl with a key only moves the focus when the row is new; on the row already focused it
      // goes on to toggle it.
      if (!bByMouse) {
        const BOOL bWasFocus = nItem == m_nFocusItem;
        const int nAnchor = m_nAnchorItem;
        MoveFocus(nItem);
        m_nAnchorItem = nAnchor;
        if (!bWasFocus) return TRUE;
      }
      m_pTip->Hide();
      if (m_bPressed) return TRUE;  // a Ctrl-press that may start a drag toggles on button-up
      if (OnSelectionChanging(nItem, nOldFocus, bByMouse)) return FALSE;
      SetFocusItem(nItem, !IsItemSelected(nItem));
    }
  }
  OnSelectionChanged(nItem, nOldFocus, bByMouse);
  return TRUE;
}

BOOL SECListBaseC::QueryDragOrEdit(CPoint pt, int nItem, UINT nHitFlags, BOOL& bSelect) {
  bSelect = FALSE;
  m_bPressed = FALSE;
  if (nHitFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) {
    bSelect = TRUE;
    m_bPressed = TRUE;
  } else if (nHitFlags & SEC_LVHT_HEADER) {
    int nCol = -1;
    HitTest(pt.x, pt.y, NULL, &nCol);
    // Column 0 cannot start a header drag, and a miss leaves nCol at -1.
    if (HasListStyleEx(SEC_LVS_EX_HEADERDRAGDROP) && nCol > 0) m_bPressed = TRUE;
  } else if ((nHitFlags & SEC_LVHT_ONROW) && !(nHitFlags & LVHT_ONITEMSTATEICON)) {
    bSelect = HasListStyleEx(SEC_LVS_EX_FULLROWSELECT);
    if (!bSelect && (nHitFlags & SEC_LVHT_LEFTOFLABEL)) {
      SECListItem* pItem = GetItemRecord(nItem);
      CRect rcCell;
      // The icon rectangle is relative to the cell: a cell at 100 with an icon ending at 18
      // accepts x from 118 on.
      if (pItem != NULL && GetItemRect(nItem, rcCell, 0) && pt.x >= rcCell.left + pItem->m_rcIcon.right) bSelect = TRUE;
    }
    m_bPressed = bSelect;
  }
  return bSelect;
}
