// SECTreeInput.cpp - selection of items, hit testing in tree terms, keys, clicks, the
// hover-expand timer, label editing and drag notifications, and SECTreeCtrl's message map.
#include "SECTreeCtrl.h"

#include "SECListTip.h"
#include "SECStartup.h"

// The tree is compiled a second time for the tree view (SEC_TREE_VIEW_BUILD, the class then
// named SECTreeBaseV, on the list view); SECTreeCtrl's own parts are defined here once.
#ifndef SEC_TREE_VIEW_BUILD
IMPLEMENT_DYNAMIC(SECTreeCtrl, SECListCtrl)
#endif

// ---- selection -------------------------------------------------------------------------
// The selection notifications' description: the cause as a TVC_ action, the rows' items.
static void FillSelectionNotify(SECTreeBaseC* pTree, NMTREEVIEWA& nm, int nItem, int nOldFocus, BOOL nCause) {
  // The zero fill is what a missing row leaves behind: with nItem or nOldFocus at -1 the matching
  // description keeps a null handle, which tells the owner that there is no new or no old item.
  memset(&nm, 0, sizeof(nm));
  nm.action = nCause == SEC_TREE_BYKEY ? TVC_BYKEYBOARD : (nCause == SEC_TREE_BYMOUSE ? TVC_BYMOUSE : TVC_UNKNOWN);
  if (nOldFocus != -1) pTree->FillNotifyItem(nm.itemOld, pTree->GetNode(pTree->ItemFromRow(nOldFocus)));
  if (nItem != -1) pTree->FillNotifyItem(nm.itemNew, pTree->GetNode(pTree->ItemFromRow(nItem)));
}

BOOL SECTreeBaseC::OnSelectionChanging(int nItem, int nOldFocus, BOOL nCause) {
  NMTREEVIEWA nm;
  FillSelectionNotify(this, nm, nItem, nOldFocus, nCause);
  // Only an answer of exactly 1 stops the change. SendTreeNotify gives 0 when there is no window
  // or no target, so a tree without an owner lets its selection move.
  return SendTreeNotify(&nm.hdr, TVN_SELCHANGINGA) == 1;
}

void SECTreeBaseC::OnSelectionChanged(int nItem, int nOldFocus, BOOL nCause) {
  NMTREEVIEWA nm;
  FillSelectionNotify(this, nm, nItem, nOldFocus, nCause);
  SendTreeNotify(&nm.hdr, TVN_SELCHANGEDA);
}

BOOL SECTreeBaseC::Select(HTREEITEM hItem, UINT nCode) {
  if (!EnsureItemVisible(hItem, FALSE)) return FALSE;
  // The row is looked up only after EnsureItemVisible has succeeded, because an item under a
  // collapsed parent has no row to find.
  const int nRow = RowFromItem(hItem);
  switch (nCode) {
    case TVGN_FIRSTVISIBLE: SetTopIndex(nRow); return TRUE;
    case TVGN_DROPHILITE: return SelectDropTarget(hItem, TRUE);
    case TVGN_CARET: {
      // The old focus row is read before SelectRowOfItem moves the focus, since both notifications
      // must name the same old item. A veto or a failed selection returns before the "changed"
      // notification is sent.
      const int nOld = m_nFocusItem;
      if (OnSelectionChanging(nRow, nOld, SEC_TREE_BYCODE)) return FALSE;
      if (!SelectRowOfItem(GetNode(hItem))) return FALSE;
      OnSelectionChanged(nRow, nOld, SEC_TREE_BYCODE);
      return TRUE;
    }
    default: return FALSE;
  }
}

BOOL SECTreeBaseC::SelectItem(HTREEITEM hItem) {
  if (!EnsureItemVisible(hItem, FALSE)) return FALSE;
  const int nRow = RowFromItem(hItem);
  const int nOld = m_nFocusItem;
  if (OnSelectionChanging(nRow, nOld, SEC_TREE_BYCODE)) return FALSE;
  if (SECListCtrl::Select(nRow, TRUE)) OnSelectionChanged(nRow, nOld, SEC_TREE_BYCODE);
  if (!(m_dwTreeStyleEx & SEC_TVS_EX_MULTISELECT)) return Select(hItem, TVGN_CARET);
  return TRUE;
}

void SECTreeBaseC::StopHoverTimer() {
  // May be called when no timer runs: the stored id of 0 skips KillTimer. The id is cleared even
  // when the window is gone, so a later start finds a clean state.
  if (m_nHoverTimer != 0 && m_hWnd != NULL) KillTimer(SEC_TREE_TIMER_HOVER);
  m_nHoverTimer = 0;
}

BOOL SECTreeBaseC::SelectDropTarget(HTREEITEM hItem, BOOL bEnsureVisible) {
  // A null item takes the highlight away and ends the pending expansion. It has to be caught here,
  // because GetNode would turn a null handle into the root.
  if (hItem == NULL) {
    SetDropHilite(-1);
    StopHoverTimer();
    return TRUE;
  }
  if (bEnsureVisible) EnsureItemVisible(hItem, FALSE);
  const int nRow = RowFromItem(hItem);
  if (nRow < 0) return FALSE;
  // The delay restarts only when the target row changes. With the default of 1000 ms, calls that
  // repeat the same row at 300 and 900 ms leave the timer alone and it fires at 1000; a move to
  // another row begins a new count.
  if (nRow != m_nDropHilite) {
    if (IsItemTipsEnabled()) m_pTip->Hide();
    if ((m_dwTreeStyleEx & SEC_TVS_EX_HOVEREXPAND) && m_hWnd != NULL) {
      StopHoverTimer();
      m_nHoverTimer = SetTimer(SEC_TREE_TIMER_HOVER, m_nHoverDelay, NULL);
    }
  }
  SetDropHilite(nRow);
  return TRUE;
}

// ---- hit testing -----------------------------------------------------------------------
HTREEITEM SECTreeBaseC::HitTest(CPoint pt, UINT* pFlags) {
  UINT nList = 0;
  // The list core finds the row and the part hit in its own flags; the rest of the method turns
  // these into TVHT_ flags. On a row one part is chosen by the first match, while outside the rows
  // several directions can be set together.
  const int nRow = SECListCtrl::HitTest(pt.x, pt.y, &nList, NULL);
  UINT nFlags = 0;
  HTREEITEM hItem = NULL;
  if (nRow >= 0 && (nList & SEC_LVHT_ONROW)) {
    nFlags = 0x4000;
    if (nList & LVHT_ONITEMLABEL) nFlags |= TVHT_ONITEMLABEL;
    else if (nList & LVHT_ONITEMICON) nFlags |= TVHT_ONITEMICON;
    else if (nList & SEC_LVHT_RIGHTOFLABEL) nFlags |= TVHT_ONITEMRIGHT;
    else if (nList & LVHT_ONITEMSTATEICON) nFlags |= TVHT_ONITEMSTATEICON;
    else if (nList & SEC_LVHT_LEFTOFLABEL) {
      CRect rcRow, rcButton;
      BOOL bOnButton = FALSE;
      // The list only knows that the point lies left of the label. The button's rectangle is
      // worked out from the row's rectangle to tell the button from the indent, and without
      // TVS_HASBUTTONS the whole area counts as indent.
      if ((m_dwTreeStyle & TVS_HASBUTTONS) && GetItemRect(nRow, rcRow, 0)) {
        GetButtonRect(rcButton, nRow, rcRow);
        bOnButton = rcButton.PtInRect(pt);
      }
      nFlags |= bOnButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    }
    // When no part of the row was recognised, nFlags still holds just its starting bit. The item
    // is then returned only with full row selection; otherwise the caller gets flags but a null
    // item.
    if (nFlags != 0x4000 || HasListStyleEx(SEC_LVS_EX_FULLROWSELECT)) hItem = ItemFromRow(nRow);
  } else {
    if (nList & LVHT_ABOVE) nFlags |= TVHT_ABOVE;
    if (nList & LVHT_BELOW) nFlags |= TVHT_BELOW;
    if (nList & LVHT_TOLEFT) nFlags |= TVHT_TOLEFT;
    if (nList & LVHT_TORIGHT) nFlags |= TVHT_TORIGHT;
    if (nList & SEC_LVHT_DIVIDER) nFlags |= 0x1000;
    if (nList & SEC_LVHT_HEADER) nFlags |= 0x2000;
    // Compared for equality, not tested as a bit: "nowhere" is reported only when the list gave no
    // other flag with it.
    if (nList == LVHT_NOWHERE) nFlags = TVHT_NOWHERE;
  }
  if (pFlags != NULL) *pFlags = nFlags;
  return hItem;
}

// ---- keys ------------------------------------------------------------------------------
void SECTreeBaseC::OnLeftKey(int nItem, int, BOOL, BOOL, UINT, UINT) {
  _Node* pNode = NodeOfRow(nItem);
  if (pNode == NULL) return;
  const HTREEITEM h = (HTREEITEM)pNode;
  // The first press on an expanded item collapses it and leaves the selection alone. An item that
  // is collapsed or childless falls through, and the selection moves to its parent.
  if ((pNode->GetFirstChild() != NULL || HasVirtualChildren(h)) && pNode->IsExpanded()) {
    Expand(h, TVE_COLLAPSE, TRUE);
    m_pTip->Hide();
    return;
  }
  _Node* pParent = pNode->Parent();
  // A top-level item's parent is the internal root, which has no row and can't be selected, so the
  // key ends here.
  if (pParent == NULL || pParent == m_pRoot) return;
  DeselectAllExcept(-1);
  Select((HTREEITEM)pParent, TVGN_CARET);
  m_pTip->Hide();
}

void SECTreeBaseC::OnBackKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) {
  OnLeftKey(nItem, nSubItem, bShift, bCtrl, nRep, nFlags);
}

void SECTreeBaseC::OnRightKey(int nItem, int, BOOL, BOOL, UINT, UINT) {
  _Node* pNode = NodeOfRow(nItem);
  if (pNode == NULL) return;
  const HTREEITEM h = (HTREEITEM)pNode;
  // The mirror of the left key: a collapsed item is only expanded, and the next press, finding it
  // expanded, moves to its first child that isn't hidden. If all children are hidden, the
  // selection stays.
  if (pNode->GetFirstChild() != NULL && pNode->IsExpanded()) {
    _Node* c = pNode->FirstChild();
    while (c != NULL && (c->m_dwStateEx & SEC_TVIS_EX_HIDDEN)) c = c->Next();
    if (c != NULL) {
      DeselectAllExcept(-1);
      Select((HTREEITEM)c, TVGN_CARET);
    }
  } else if ((pNode->GetFirstChild() != NULL || HasVirtualChildren(h)) && !pNode->IsExpanded()) {
    Expand(h, TVE_EXPAND, TRUE);
  }
  m_pTip->Hide();
}

void SECTreeBaseC::OnMultiplyKey(int nItem, int, BOOL, BOOL, UINT, UINT) {
  const HTREEITEM h = ItemFromRow(nItem);
  if (h != NULL) ExpandAll(h, TRUE);
}

LRESULT SECTreeBaseC::NotifyKeyDown(UINT nVKey) {
  NMTVKEYDOWN nm;
  memset(&nm, 0, sizeof(nm));
  nm.wVKey = (WORD)nVKey;
  nm.flags = 0;
  return SendTreeNotify(&nm.hdr, TVN_KEYDOWN);
}

void SECTreeBaseC::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The expand keys' characters never start a type-ahead search.
  if (nChar == '*' || nChar == '+' || nChar == '-' || nChar == '=' || nChar == '_') return;
  SECListCtrl::OnChar(nChar, nRepCnt, nFlags);
}

// ---- mouse and timer -------------------------------------------------------------------
void SECTreeBaseC::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  // The caret is read before the list core handles the click, because single-expand mode decides
  // by comparing the caret before and after it.
  const HTREEITEM hOld = GetCaretItem();
  UINT nHit = 0;
  const HTREEITEM hHit = HitTest(point, &nHit);
  if (m_dwTreeStyle & TVS_SINGLEEXPAND) {
    if (hOld == NULL || hHit == NULL) {
      SECListCtrl::OnLButtonDown(nFlags, point);
      return;
    }
    SECListCtrl::OnLButtonDown(nFlags, point);
    const HTREEITEM hNew = GetCaretItem();
    // A click on the item that already had the caret toggles it. If the caret moved to the clicked
    // item, that item expands and the old one collapses, unless the old one is an ancestor:
    // collapsing it would hide the item just chosen. If the caret did not reach the clicked item,
    // nothing expands.
    if (hNew == hOld && hHit == hOld) {
      Expand(hHit, TVE_TOGGLE, TRUE);
    } else if (hNew == hHit) {
      if (IsItemExpanded(hOld) && !GetNode(hOld)->IsAncestorOf(GetNode(hNew))) Expand(hOld, TVE_COLLAPSE, TRUE);
      Expand(hNew, TVE_EXPAND, TRUE);
    }
    return;
  }
  // A click on the button goes no further than the toggle, so it doesn't change the selection.
  if (hHit != NULL && (nHit & TVHT_ONITEMBUTTON)) {
    Expand(hHit, TVE_TOGGLE, TRUE);
    return;
  }
  SECListCtrl::OnLButtonDown(nFlags, point);
}

void SECTreeBaseC::OnLButtonDblClk(UINT nFlags, CPoint point) {
  SECListCtrl::OnLButtonDblClk(nFlags, point);
  const BOOL bMods = (nFlags & (MK_SHIFT | MK_CONTROL)) || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0;
  // A nonzero result of the last notification, or Shift or Ctrl held down, suppresses the default
  // toggle.
  if (m_lLastNotifyResult == 0 && !bMods) {
    UINT nHit = 0;
    const HTREEITEM hHit = HitTest(point, &nHit);
    if (hHit != NULL && (nHit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMBUTTON)))
      Expand(hHit, TVE_TOGGLE, TRUE);
  }
  if (m_pTip->IsShown()) m_pTip->Hide();
}

void SECTreeBaseC::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == SEC_TREE_TIMER_HOVER) {
    // Stopped first, so that the timer fires once for each start. The target is then read afresh,
    // since the highlight may have gone or its item may have been expanded during the delay.
    StopHoverTimer();
    const HTREEITEM hDrop = GetDropHilightItem();
    if ((m_dwTreeStyleEx & SEC_TVS_EX_HOVEREXPAND) && hDrop != NULL && !IsItemExpanded(hDrop)) {
      Expand(hDrop, TVE_EXPAND, TRUE);
      UpdateWindow();
    }
  }
  SECListCtrl::OnTimer(nIDEvent);
}

void SECTreeBaseC::OnDestroy() {
  StopHoverTimer();
  // The items are deleted while m_hWnd is still set, because DeleteLeafNode tells the owner of a
  // deletion only when there is a window.
  DeleteItem(TVI_ROOT);
  SECListCtrl::OnDestroy();
}

// ---- label editing and drags -----------------------------------------------------------
LRESULT SECTreeBaseC::NotifyBeginLabelEdit(int nItem, int nSubItem) {
  if (nSubItem != 0) return SECListCtrl::NotifyBeginLabelEdit(nItem, nSubItem);
  NMTVDISPINFOA nm;
  memset(&nm, 0, sizeof(nm));
  FillNotifyItem(nm.item, NodeOfRow(nItem));
  nm.item.mask |= TVIF_TEXT;
  return SendTreeNotify(&nm.hdr, TVN_BEGINLABELEDITA);
}

BOOL SECTreeBaseC::NotifyEndLabelEdit(int nItem, int nSubItem, CString& strText, BOOL bSave) {
  if (nSubItem != 0) return SECListCtrl::NotifyEndLabelEdit(nItem, nSubItem, strText, bSave);
  NMTVDISPINFOA nm;
  memset(&nm, 0, sizeof(nm));
  FillNotifyItem(nm.item, NodeOfRow(nItem));
  nm.item.mask |= TVIF_TEXT;
  char* pBuf = NULL;
  // FillNotifyItem copied the node's own text pointer. It is cleared so that a cancelled edit
  // reaches the owner with a null text, which marks it as cancelled.
  nm.item.pszText = NULL;
  if (bSave) {
    // A longer text is cut on a character boundary and terminated (invariant 5).
    pBuf = new char[SEC_LIST_TEXTBUF];
    SECListCopyText(pBuf, SEC_LIST_TEXTBUF, strText);
    nm.item.pszText = pBuf;
    nm.item.cchTextMax = SEC_LIST_TEXTBUF;
  }
  const LRESULT lr = SendTreeNotify(&nm.hdr, TVN_ENDLABELEDITA);
  BOOL bAccepted = FALSE;
  // The new label is accepted only on a nonzero answer. The text is then read back from pBuf, so
  // changes the owner made in that buffer become part of the label.
  if (bSave && lr != 0) {
    pBuf[SEC_LIST_TEXTBUF - 1] = '\0';  // the owner may have filled the buffer to its end
    char* pCut = new char[SEC_LIST_TEXTBUF];
    SECListCopyText(pCut, SEC_LIST_TEXTBUF, pBuf);
    strText = pCut;
    delete[] pCut;
    bAccepted = TRUE;
  }
  delete[] pBuf;
  return bAccepted;
}

void SECTreeBaseC::OnLabelChanged(int nItem, int nSubItem) {
  // Only a change of the label in column 0 is announced with this message; it carries the
  // control's id and the item's handle.
  if (nSubItem != 0) return;
  CWnd* pTarget = GetNotifyTarget();
  if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL) return;
  pTarget->SendMessage(SEC_WM_TREEENDLABELEDIT, (WPARAM)GetDlgCtrlID(), (LPARAM)ItemFromRow(nItem));
}

// The owner is told of a drag that starts on a row; the drag itself is the owner's.
void SECTreeBaseC::NotifyBeginDrag(int nItem, int x, int y, UINT nCode) {
  if (!(m_dwTreeStyle & TVS_DISABLEDRAGDROP)) {
    NMTREEVIEWA nm;
    memset(&nm, 0, sizeof(nm));
    FillNotifyItem(nm.itemNew, NodeOfRow(nItem));
    nm.ptDrag.x = x;
    nm.ptDrag.y = y;
    SendTreeNotify(&nm.hdr, nCode);
  }
  // The drag flag is reset even when TVS_DISABLEDRAGDROP kept the notification from being sent.
  m_bItemDrag = FALSE;
}

void SECTreeBaseC::OnBeginDrag(int nItem, int x, int y) { NotifyBeginDrag(nItem, x, y, TVN_BEGINDRAGA); }
void SECTreeBaseC::OnBeginRDrag(int nItem, int x, int y) { NotifyBeginDrag(nItem, x, y, TVN_BEGINRDRAGA); }

#ifndef SEC_TREE_VIEW_BUILD
// Messages not listed here go to SECListCtrl's map, so a new handler in this class takes effect
// only once it has an entry.
BEGIN_MESSAGE_MAP(SECTreeCtrl, SECListCtrl)
  ON_WM_DESTROY()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_TIMER()
  ON_WM_CHAR()
END_MESSAGE_MAP()
#endif
