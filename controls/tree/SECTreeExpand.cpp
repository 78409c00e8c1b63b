// SECTreeExpand.cpp - expanding and collapsing (the rows of newly shown or hidden items),
// visibility, styles, indent, image lists and the columns of the tree control.
#include "SECTreeCtrl.h"

#include "SECListTip.h"

// ---- rows of a branch ------------------------------------------------------------------
int SECTreeBaseC::CollectShownChildren(_Node* pNode, CPtrArray& rows) {
  // Walks the subtree in pre-order without recursion. A hidden item is passed over with its whole
  // subtree. An item that already has a row is not added, but its expanded branch is still
  // entered. pNode's own expanded state is not tested; that is up to the caller. The array must
  // come in empty, since its size is the result.
  _Node* p = pNode->FirstChild();
  while (p != NULL) {
    if (!(p->m_dwStateEx & SEC_TVIS_EX_HIDDEN)) {
      if (p->m_pRow == NULL) rows.Add(p);
      if (p->IsExpanded() && p->FirstChild() != NULL) {
        p = p->FirstChild();
        continue;
      }
    }
    while (p != pNode && p->Next() == NULL) p = p->Parent();
    p = p != pNode ? p->Next() : NULL;
  }
  return (int)rows.GetSize();
}

void SECTreeBaseC::InsertChildRows(_Node* pNode, int& nRow) {
  // nRow is updated to the last row inserted: from row 3 with two new items it becomes 5. A
  // negative row means the item itself is not shown, so its descendants get no rows yet.
  if (nRow < 0) return;
  CPtrArray nodes;
  const int n = CollectShownChildren(pNode, nodes);
  if (n == 0) return;
  CPtrArray recs;
  recs.SetSize(n);
  for (int i = 0; i < n; ++i) {
    _Node* p = (_Node*)nodes[i];
    // The record is tied to its node before the core gets it, so node and row agree from the
    // moment the row exists.
    p->m_pRow = NewRowRecord(p);
    recs[i] = p->m_pRow;
  }
  if (!(m_dwTreeStyleEx & SEC_TVS_EX_ANIMATE)) {
    // One block: the array moves once whatever the number of rows.
    InsertItemRecords(nRow + 1, (SECListItem* const*)recs.GetData(), n);
    nRow += n;
    return;
  }
  for (int i = 0; i < n; ++i) {
    InsertItemRecord(++nRow, (SECListItem*)recs[i]);
    // Only the first m_nAnimDivisor rows are painted one by one, so a large branch does not take
    // ever longer; Expand resets the counter.
    if (++m_nAnimCount <= m_nAnimDivisor && m_hWnd != NULL) RedrawItem(nRow, FALSE, TRUE, TRUE, TRUE);
  }
}

void SECTreeBaseC::DeleteChildRows(_Node* pNode, int nRow) {
  if (nRow < 0) return;
  // Rows are in pre-order, so the shown descendants form one unbroken run after nRow, and the
  // first row outside the branch ends the count. Expanded flags play no part, so the item may
  // already be marked collapsed.
  int n = 0;
  while (nRow + 1 + n < GetItemCount() && pNode->IsAncestorOf(NodeOfRow(nRow + 1 + n))) ++n;
  if (n == 0) return;
  // Selected rows of the branch are deselected through their items, from the end.
  int nPos = 0;
  // The range nPos to nEnd relies on m_selection being in ascending order. With nRow 2, n 3 and
  // rows 1, 3, 5 and 8 selected, it covers the entries for 3 and 5.
  FindSelection(nRow + 1, &nPos);
  int nEnd = nPos;
  while (nEnd < m_selection.GetSize() && (int)m_selection[nEnd] <= nRow + n) ++nEnd;
  for (int k = nEnd - 1; k >= nPos; --k) {
    // Deselecting shrinks m_selection, and if more than one entry went, k may now lie past the
    // end.
    if (k >= m_selection.GetSize()) continue;
    SetTreeItemState(ItemFromRow((int)m_selection[k]), 0, TVIS_SELECTED);
  }
  // This must precede the deletion: NodeOfRow needs the rows, and afterwards m_pRow would point at
  // records that are gone.
  for (int i = 1; i <= n; ++i) NodeOfRow(nRow + i)->m_pRow = NULL;
  if (!(m_dwTreeStyleEx & SEC_TVS_EX_ANIMATE)) {
    DeleteItems(nRow + 1, n);
    return;
  }
  // Repaints every fifth of the branch, at least one row apart: 100 rows give steps of 20, 3 rows
  // steps of 1.
  const int nStep = n / 5 > 1 ? n / 5 : 1;
  for (int k = 1; k <= n; ++k) {
    // The rows below move up after each deletion, so the next one to go is again at nRow + 1.
    DeleteItems(nRow + 1, 1);
    if (k % nStep == 0 && m_hWnd != NULL) UpdateWindow();
  }
  if (m_hWnd != NULL) UpdateWindow();
}

BOOL SECTreeBaseC::SelectRowOfItem(_Node* pNode) {
  const int nRow = RowFromNode(pNode);
  return nRow >= 0 && SetFocusItem(nRow, TRUE);
}

// ---- expanding -------------------------------------------------------------------------
BOOL SECTreeBaseC::Expand(HTREEITEM hItem, UINT nCode, BOOL bRedraw, BOOL bKeep) {
  _Node* pNode = GetNode(hItem);
  if (pNode == NULL) return FALSE;
  // An item without real or virtual children counts as done, and its owner is not asked. bKeep
  // skips this shortcut.
  if (!bKeep && pNode->GetFirstChild() == NULL && !HasVirtualChildren(hItem)) return TRUE;
  CRect rcBefore;
  GetInsideRect(rcBefore);
  // Kept before MoveFocus changes it; the collapse branch needs to know whether the caret was
  // inside the branch.
  const int nCaret = m_nFocusItem;
  int nRow = RowFromNode(pNode);
  if (nRow >= 0) MoveFocus(nRow);
  // Resolved before the owner is asked, so that it sees the actual direction and not a toggle.
  if (nCode == TVE_TOGGLE) nCode = pNode->IsExpanded() ? TVE_COLLAPSE : TVE_EXPAND;
  if (NotifyItemExpanding(hItem, nCode) == 1) return FALSE;
  BOOL bExpanded = FALSE;
  // TVE_COLLAPSERESET normally comes combined with TVE_COLLAPSE, which the plain comparison does
  // not match; hence the separate bit test.
  if (nCode == TVE_COLLAPSE || (nCode & TVE_COLLAPSERESET)) {
    if (pNode->IsExpanded()) {
      // The caret's row is about to go, so the selection moves up to the collapsing item first.
      // The changed notification waits until the rows are gone.
      const BOOL bCaretBelow = nRow >= 0 && nCaret > nRow && pNode->IsAncestorOf(NodeOfRow(nCaret));
      if (bCaretBelow) {
        OnSelectionChanging(nRow, nCaret, SEC_TREE_BYMOUSE);
        SelectRowOfItem(pNode);
      }
      pNode->SetExpanded(FALSE);
      DeleteChildRows(pNode, nRow);
      if (bCaretBelow) OnSelectionChanged(nRow, m_nFocusItem, SEC_TREE_BYMOUSE);
    }
    if (nCode & TVE_COLLAPSERESET) {
      // The first child is fetched anew each time because the previous one was deleted; a failed
      // deletion ends the loop, which would otherwise never finish.
      while (pNode->GetFirstChild() != NULL)
        if (!DeleteTreeItem((HTREEITEM)pNode->GetFirstChild())) break;
    }
  } else if (nCode == TVE_EXPAND) {
    if (pNode->IsExpanded()) return TRUE;
    // Asked again after the notification, as the owner may have announced children and inserted
    // none.
    if (pNode->GetFirstChild() == NULL) return FALSE;
    pNode->SetExpanded(TRUE);
    if (m_dwTreeStyleEx & SEC_TVS_EX_ANIMATE) m_nAnimCount = 0;
    InsertChildRows(pNode, nRow);
    bExpanded = TRUE;
  } else {
    return FALSE;
  }
  NotifyItemExpanded(hItem, nCode);
  // Without bRedraw the layout is left to the caller, so that ExpandAll can do it once for all
  // branches.
  if (!bRedraw || m_hWnd == NULL) return TRUE;
  // Brings the last child into view together with its parent. If the branch is too tall and the
  // item itself slid above the top, it is scrolled back to the first line.
  if (bExpanded && m_bScrollAfterExpand && pNode->GetFirstChild() != NULL) {
    EnsureItemVisible((HTREEITEM)pNode->GetLastChild(), TRUE);
    const int r = RowFromNode(pNode);
    if (r >= 0 && r < m_nTopIndex) ScrollItemToTop(hItem);
  }
  RecalcAll();
  CRect rcAfter;
  GetInsideRect(rcAfter);
  // With an unchanged inside rectangle, painting from this item to the bottom is enough; otherwise
  // everything is repainted.
  if (rcAfter == rcBefore) RedrawTreeItem(hItem, FALSE, TRUE, TRUE, FALSE);
  else Invalidate(FALSE);
  return TRUE;
}

BOOL SECTreeBaseC::ExpandAll(HTREEITEM hItem, BOOL bRedraw) {
  _Node* pTop = GetNode(hItem);
  if (pTop == NULL) return FALSE;
  // Top-down in pre-order without recursion: a branch is entered when it expanded.
  _Node* p = pTop;
  while (p != NULL) {
    // The root is always expanded and is not passed to Expand. A branch that fails to expand, for
    // instance because the owner refused, is skipped with its subtree; the walk goes on and the
    // result is still TRUE.
    const BOOL bOk = p == m_pRoot || Expand((HTREEITEM)p, TVE_EXPAND, FALSE);
    if (bOk && p->FirstChild() != NULL) {
      p = p->FirstChild();
      continue;
    }
    while (p != pTop && p->Next() == NULL) p = p->Parent();
    p = p != pTop ? p->Next() : NULL;
  }
  if (bRedraw && m_hWnd != NULL) {
    RecalcAll();
    Invalidate(FALSE);
  }
  return TRUE;
}

BOOL SECTreeBaseC::SyncRows() {
  if (m_pRoot == NULL) return TRUE;
  // Visits every item, shown or not, because a changed hidden bit may sit anywhere. Pre-order
  // gives a parent its row before its children.
  for (_Node* p = m_pRoot->FirstChild(); p != NULL; p = (_Node*)p->GetNextInOrder()) {
    const BOOL bShown = IsNodeShown(p);
    if (bShown && p->m_pRow == NULL) {
      if (!InsertRowOfItem(p)) return FALSE;
    } else if (!bShown && p->m_pRow != NULL) {
      // Deselected while the row still exists, since the row holds the selected state.
      SetTreeItemState((HTREEITEM)p, 0, TVIS_SELECTED);
      if (!DeleteRowOfItem(p)) return FALSE;
    }
  }
  return TRUE;
}

BOOL SECTreeBaseC::EnsureItemVisible(HTREEITEM hItem, BOOL bWithBranch) {
  _Node* pNode = hItem != NULL ? GetNode(hItem) : NULL;
  if (pNode == NULL || pNode == m_pRoot) return FALSE;
  if (pNode->m_pRow == NULL) {
    // Goes from the parent upwards. An ancestor without a row is only marked expanded; when the
    // topmost collapsed one opens, its block brings in all of them. For x under B under A,
    // expanding A inserts B and x together.
    for (_Node* a = pNode->Parent(); a != NULL && a != m_pRoot; a = a->Parent())
      if (!a->IsExpanded() && !Expand((HTREEITEM)a, TVE_EXPAND, FALSE, FALSE)) return FALSE;
    if (!SyncRows()) return FALSE;
    if (m_hWnd != NULL) {
      RecalcLayout();
      Invalidate(FALSE);
    }
  }
  const int nRow = RowFromNode(pNode);
  // There is still no row when the item or one of its ancestors is hidden.
  if (nRow < 0) return FALSE;
  if (m_hWnd == NULL) return TRUE;
  if (!bWithBranch) {
    EnsureVisible(nRow);
  } else {
    const int nParent = RowFromNode(pNode->Parent());
    EnsureRangeVisible(nParent >= 0 ? nParent : nRow, nRow);
  }
  return TRUE;
}

BOOL SECTreeBaseC::ScrollItemToTop(HTREEITEM hItem) {
  if (!EnsureItemVisible(hItem, FALSE)) return FALSE;
  const int nRow = RowFromItem(hItem);
  if (nRow < 0) return FALSE;
  SetTopIndex(nRow);
  return SetFocusItem(nRow, TRUE);
}

BOOL SECTreeBaseC::RedrawTreeItem(HTREEITEM hItem, BOOL bLabelOnly, BOOL bErase, BOOL bToBottom, BOOL bNow) {
  const int nRow = RowFromItem(hItem);
  if (nRow < 0) return FALSE;
  RedrawItem(nRow, bLabelOnly, bErase, bToBottom, bNow);
  return TRUE;
}

// ---- styles ----------------------------------------------------------------------------
BOOL SECTreeBaseC::GetTreeStyles(DWORD& dwStyle, DWORD& dwStyleEx) const {
  dwStyle = GetTreeStyle();
  dwStyleEx = m_dwTreeStyleEx;
  return TRUE;
}

BOOL SECTreeBaseC::SetTreeStyles(DWORD dwStyle, DWORD dwStyleEx, BOOL bRedraw) {
  return SetTreeStyle(dwStyle, bRedraw) && SetTreeStyleEx(dwStyleEx, bRedraw);
}

DWORD SECTreeBaseC::GetTreeStyle() const {
  DWORD dw = m_dwTreeStyle;
  if (HasListStyle(SEC_LVS_EDITLABELS)) dw |= TVS_EDITLABELS;
  if (HasListStyle(SEC_LVS_SHOWSELALWAYS)) dw |= TVS_SHOWSELALWAYS;
  return dw;
}

BOOL SECTreeBaseC::SetTreeStyle(DWORD dwStyle, BOOL bRedraw) {
  // The mask drops the label-edit and show-selection bits, which live in the list style;
  // GetTreeStyle adds them back. A style of 0x27 is kept as 0x07, while its 0x20 becomes
  // SEC_LVS_SHOWSELALWAYS.
  m_dwTreeStyle = dwStyle & SEC_TVS_STYLEMASK;
  DWORD dwAdd = 0, dwRemove = 0;
  ((dwStyle & TVS_EDITLABELS) ? dwAdd : dwRemove) |= SEC_LVS_EDITLABELS;
  ((dwStyle & TVS_SHOWSELALWAYS) ? dwAdd : dwRemove) |= SEC_LVS_SHOWSELALWAYS;
  ModifyListStyle(dwRemove, dwAdd, bRedraw);
  return TRUE;
}

BOOL SECTreeBaseC::SetTreeStyleEx(DWORD dwStyleEx, BOOL bRedraw) {
  m_dwTreeStyleEx = dwStyleEx;
  // Each tree bit lands in either the add or the remove word, so the list style matches whatever
  // it was before. Several list bits have the opposite sense: multiple selection removes
  // SEC_LVS_SINGLESEL.
  DWORD dwAdd = 0, dwRemove = 0, dwAddEx = 0, dwRemoveEx = 0;
  ((dwStyleEx & SEC_TVS_EX_MULTISELECT) ? dwRemove : dwAdd) |= SEC_LVS_SINGLESEL;
  ((dwStyleEx & SEC_TVS_EX_WRAPLABELS) ? dwRemove : dwAdd) |= SEC_LVS_NOLABELWRAP;
  const BOOL bHeader = (dwStyleEx & SEC_TVS_EX_HEADER) != 0;
  (bHeader ? dwRemove : dwAdd) |= SEC_LVS_NOCOLUMNHEADER;
  ((dwStyleEx & SEC_TVS_EX_ITEMTIPS) ? dwAddEx : dwRemoveEx) |= SEC_LVS_EX_ITEMTIPS;
  // Header buttons count only with a header, and header dragging only with buttons.
  const BOOL bButtons = bHeader && (dwStyleEx & SEC_TVS_EX_HEADERBUTTONS);
  (bButtons ? dwRemove : dwAdd) |= SEC_LVS_NOSORTHEADER;
  ((bButtons && (dwStyleEx & SEC_TVS_EX_HEADERDRAG)) ? dwAddEx : dwRemoveEx) |= SEC_LVS_EX_HEADERDRAGDROP;
  ModifyListStyles(dwRemove, dwAdd, dwRemoveEx, dwAddEx, bRedraw);
  return TRUE;
}

BOOL SECTreeBaseC::ModifyTreeStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw) {
  // Starts from GetTreeStyle, not m_dwTreeStyle; the stored word lacks the two bits held by the
  // list, and they would be switched off.
  return SetTreeStyle((GetTreeStyle() & ~dwRemove) | dwAdd, bRedraw);
}

BOOL SECTreeBaseC::ModifyTreeStyleEx(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw) {
  return SetTreeStyleEx((m_dwTreeStyleEx & ~dwRemove) | dwAdd, bRedraw);
}

BOOL SECTreeBaseC::ModifyTreeStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw) {
  return ModifyTreeStyle(dwRemove, dwAdd, FALSE) && ModifyTreeStyleEx(dwRemoveEx, dwAddEx, bRedraw);
}

static void SetBit(DWORD& dw, DWORD bit, BOOL b) { dw = b ? (dw | bit) : (dw & ~bit); }

void SECTreeBaseC::EnableLabelWrap(BOOL bEnable) {
  // The tree's own word must follow the list's setting, because ModifyTreeStyleEx builds on it and
  // a stale bit would undo the change later. The next three methods do the same.
  SetBit(m_dwTreeStyleEx, SEC_TVS_EX_WRAPLABELS, bEnable);
  SECListCtrl::EnableLabelWrap(bEnable);
}

void SECTreeBaseC::EnableItemTips(BOOL bEnable) {
  SetBit(m_dwTreeStyleEx, SEC_TVS_EX_ITEMTIPS, bEnable);
  SECListCtrl::EnableItemTips(bEnable);
}

void SECTreeBaseC::EnableMultiSelect(BOOL bEnable) {
  SetBit(m_dwTreeStyleEx, SEC_TVS_EX_MULTISELECT, bEnable);
  SECListCtrl::EnableMultiSelect(bEnable);
}

void SECTreeBaseC::ShowHeader(BOOL bShow, BOOL bPush) {
  SetBit(m_dwTreeStyleEx, SEC_TVS_EX_HEADER, bShow);
  SetBit(m_dwTreeStyleEx, SEC_TVS_EX_HEADERBUTTONS, bPush);
  SECListCtrl::ShowHeader(bShow, bPush);
}

CImageList* SECTreeBaseC::SetImageList(CImageList* pList, int nKind) {
  if (nKind == TVSIL_NORMAL && pList != NULL && pList->GetSafeHandle() != NULL) {
    IMAGEINFO ii;
    memset(&ii, 0, sizeof(ii));
    int cx = 0, cy = 0;
    if (pList->GetImageCount() > 0 && pList->GetImageInfo(0, &ii)) cx = ii.rcImage.right - ii.rcImage.left;
    else if (::ImageList_GetIconSize(pList->GetSafeHandle(), &cx, &cy)) cx = cx + 0;
    // The indent only grows: 16-pixel images raise an indent of 10 to 16 but leave 20 alone.
    if (m_cxIndent < cx) m_cxIndent = cx;
  }
  return SECListCtrl::SetImageList(pList, nKind);
}

int SECTreeBaseC::RootShift() const {
  // The extra level at the root is needed only when there are lines or buttons to draw in it.
  return (m_dwTreeStyle & TVS_LINESATROOT) && (m_dwTreeStyle & (TVS_HASLINES | TVS_HASBUTTONS)) ? 1 : 0;
}

// ---- columns ---------------------------------------------------------------------------
// Column 0 is the tree column. Without the storage only rows carry texts of the other
// columns and the core moves them with their column; with it, the storage's texts move.
int SECTreeBaseC::InsertColumn(int nCol, LPCSTR lpszText, int nFormat, int cx, int nSubItem, int nImage, BOOL bRedraw) {
  const int nCount = GetColumnCount();
  if (nCount == 0) return SECListCtrl::InsertColumn(0, lpszText, nFormat, cx, nSubItem, nImage, bRedraw);
  // Keeps column 0 as the tree column: with three columns, 9 becomes 3, and 0 or less becomes 1.
  if (nCol > nCount) nCol = nCount;
  if (nCol <= 0) nCol = 1;
  const int n = SECListCtrl::InsertColumn(nCol, lpszText, nFormat, cx, nSubItem, nImage, FALSE);
  if (n < 0) return n;
  // Uses the index the core returned, and runs before the repaint so that texts and columns
  // already agree.
  if (m_pStorage != NULL) m_pStorage->InsertColumn(n);
  if (bRedraw && m_hWnd != NULL) {
    RecalcAll();
    Invalidate(FALSE);
  }
  return n;
}

BOOL SECTreeBaseC::DeleteColumn(int nCol) {
  const int nCount = GetColumnCount();
  // The tree column can go only when it is the last one left.
  if (nCol < 0 || nCol >= nCount || (nCol == 0 && nCount > 1)) return FALSE;
  if (nCol == 0) return SECListCtrl::DeleteColumn(0);
  if (!SECListCtrl::DeleteColumn(nCol)) return FALSE;
  // Texts are removed only after the core deleted the column; a refusal leaves both unchanged.
  if (m_pStorage != NULL) m_pStorage->RemoveColumn(nCol);
  if (m_hWnd != NULL) Invalidate(FALSE);
  return TRUE;
}

BOOL SECTreeBaseC::DeleteColumnByName(LPCSTR lpszName) {
  const int n = FindColumn(lpszName);
  return n >= 0 && DeleteColumn(n);
}

void SECTreeBaseC::OnColumnMoved(int nFrom, int nTo) {
  if (m_pStorage == NULL || m_pRoot == NULL) return;
  // Covers items without a row too, since their stored texts must fit the new order when they are
  // shown. MoveColumn returns FALSE for an item with no texts, which is fine here.
  for (_Node* p = m_pRoot->FirstChild(); p != NULL; p = (_Node*)p->GetNextInOrder())
    m_pStorage->MoveColumn((HTREEITEM)p, nFrom, nTo);
}
