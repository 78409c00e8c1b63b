// SECTreeItems.cpp - construction, creation, items and their descriptions, the rows of
// shown items, navigation and the redirection of the list core's item operations.
#include "SECTreeCtrl.h"

#include "SECListTip.h"
#include "SECTheme.h"

#include <mbstring.h>

namespace {
// State bits of an item that its node keeps (the core keeps focus).
const UINT kNodeStateBits = TVIS_CUT | TVIS_DROPHILITED | TVIS_OVERLAYMASK | TVIS_SELECTED | TVIS_STATEIMAGEMASK;
}  // namespace

SECTreeBaseC::SECTreeBaseC()
    : m_pStorage(NULL),
      m_pRoot(NULL),
      m_cxIndent(20),
      m_dwTreeStyle(0),
      m_dwTreeStyleEx(0),
      m_nHoverTimer(0),
      m_nHoverDelay(1000),
      m_nAnimDivisor(5),
      m_nAnimCount(0),
      m_bScrollAfterExpand(TRUE),
      m_hButtonTheme(NULL),
      m_nRowCache(0) {
  // Report mode is set in the object itself, before any window exists. The root is created here
  // too, so items can be inserted before Create; their notifications are simply not sent.
  m_dwListStyle |= SEC_LVS_REPORT | SEC_LVS_SHAREIMAGELISTS;
  CreateRoot();
}

SECTreeBaseC::~SECTreeBaseC() {
  // The window goes first, while this object is still a tree: the owner hears of every item.
  if (m_hWnd != NULL) DestroyWindow();
  // DestroyWindow has run OnDestroy by now, which deleted the items and left a fresh, empty root;
  // that root is what is freed below. The storage must outlive the window, because DeleteLeafNode
  // removes each item's texts from it.
  delete m_pStorage;
  m_pStorage = NULL;
  delete m_pRoot;
  m_pRoot = NULL;
  if (m_hButtonTheme != NULL) SafeCloseThemeData(m_hButtonTheme);
}

void SECTreeBaseC::CreateRoot() {
  m_pRoot = NewNode();
  // The root has no button and no row, yet it must count as expanded: IsNodeShown asks every
  // parent up to the root, and a collapsed root would keep all top-level items from getting rows.
  m_pRoot->SetExpanded(TRUE);
}

_Node* SECTreeBaseC::GetNode(HTREEITEM hItem) const {
  // An item's handle is the address of its node, and null and TVI_ROOT both stand for the root.
  // The handle isn't checked further, so it must belong to a live item, and callers for whom null
  // means "no item" have to test for it first.
  if (hItem == NULL || hItem == TVI_ROOT) return m_pRoot;
  return (_Node*)hItem;
}

_Node* SECTreeBaseC::NodeOfRow(int nRow) const {
  SECListItem* pRec = GetItemRecord(nRow);
  // The row record's m_lParam points at the node. The value the owner attached to the item is a
  // different one, kept in the node's m_item.lParam.
  return pRec != NULL ? (_Node*)pRec->m_lParam : NULL;
}

// ---- creation --------------------------------------------------------------------------
BOOL SECTreeBaseC::Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext) {
  // A tree needs column 0 for its labels, so one is added unless the caller has already set up
  // columns.
  if (GetColumnCount() == 0) SECListBaseC::InsertColumn(0, "", LVCFMT_LEFT, 0, -1, -1, FALSE);
  if (LOBYTE(LOWORD(::GetVersion())) <= 3) dwExStyle &= 0x0FFFFFFF;
  return SECListCtrl::Create(dwStyle, dwExStyle, rect, pParentWnd, nID, pContext);
}

BOOL SECTreeBaseC::ReplaceDlgItem(UINT nID, CWnd* pDialog) {
  HWND hItem = pDialog != NULL ? ::GetDlgItem(pDialog->GetSafeHwnd(), (int)nID) : NULL;
  if (hItem == NULL) return FALSE;
  const DWORD dwStyle = (DWORD)::GetWindowLongA(hItem, GWL_STYLE);
  DWORD dwExStyle = (DWORD)::GetWindowLongA(hItem, GWL_EXSTYLE);
  // The old control's tooltip setting is carried over in reverse: the absence of TVS_NOTOOLTIPS
  // turns into the extended style that enables item tips.
  if (!(dwStyle & TVS_NOTOOLTIPS)) dwExStyle |= SEC_TVS_EX_ITEMTIPS;
  CRect rect;
  ::GetWindowRect(hItem, &rect);
  // Create expects the parent's client coordinates. With the dialog's client area starting at
  // (100, 80) on the screen, a control at (130, 120) is created at (30, 40).
  pDialog->ScreenToClient(&rect);
  // Everything needed from the old control is read before it is destroyed, including the window
  // before it in the z-order. That order is also the dialog's tab order, so the new window is put
  // back behind the same neighbour, or on top if there was none.
  HWND hPrev = ::GetWindow(hItem, GW_HWNDPREV);
  ::DestroyWindow(hItem);
  if (!Create(dwStyle, dwExStyle, rect, pDialog, nID)) return FALSE;
  ::SetWindowPos(m_hWnd, hPrev != NULL ? hPrev : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

void SECTreeBaseC::PreCreateListStyles(CREATESTRUCTA& cs) {
  const DWORD dwTree = (DWORD)cs.style & SEC_TVS_CREATEMASK;
  const DWORD dwTreeEx = cs.dwExStyle & SEC_TVS_EX_CREATEMASK;
  // The tree's bits are taken out before the list core sees the styles, because there the same bit
  // positions would be read as list styles. They are saved above and applied through
  // ModifyTreeStyle once the list's own styles are settled.
  cs.style &= ~(LONG)SEC_TVS_CREATEMASK;
  cs.dwExStyle &= ~(DWORD)SEC_TVS_EX_CREATEMASK;
  SECListCtrl::PreCreateListStyles(cs);
  // The tree is always a report with shared image lists; its own bits decide the rest.
  m_dwListStyle |= SEC_LVS_REPORT | SEC_LVS_SHAREIMAGELISTS;
  ModifyTreeStyle(0, dwTree, FALSE);
  ModifyTreeStyleEx(0, dwTreeEx, FALSE);
}

LRESULT SECTreeBaseC::OnThemeChanged() {
  if (m_hButtonTheme != NULL) SafeCloseThemeData(m_hButtonTheme);
  // The cleared handle keeps the destructor from closing the same theme data twice.
  m_hButtonTheme = NULL;
  return 0;
}

// ---- notifications ---------------------------------------------------------------------
LRESULT SECTreeBaseC::SendTreeNotify(NMHDR* pHdr, UINT nCode) {
  // The header is filled in before the checks, so it is complete even when nothing is sent. The
  // result is then 0, which callers read as "no objection" for a selection change and as "not
  // accepted" for an edited label.
  pHdr->hwndFrom = m_hWnd;
  pHdr->idFrom = (UINT_PTR)(m_hWnd != NULL ? ::GetDlgCtrlID(m_hWnd) : 0);
  pHdr->code = nCode;
  CWnd* pTarget = GetNotifyTarget();
  if (m_hWnd == NULL || pTarget == NULL || pTarget->GetSafeHwnd() == NULL) return 0;
  return ::SendMessageA(pTarget->GetSafeHwnd(), WM_NOTIFY, pHdr->idFrom, (LPARAM)pHdr);
}

void SECTreeBaseC::FillNotifyItem(TVITEMA& item, const _Node* pNode) {
  memset(&item, 0, sizeof(item));
  if (pNode == NULL) return;
  // The copy is shallow: pszText still points at the node's own text, or is the callback marker.
  // The receiver may read it during the notification but doesn't own it.
  item = pNode->m_item;
  item.hItem = (HTREEITEM)pNode;
  const int nRow = RowFromNode(pNode);
  if (nRow >= 0) {
    // While the item has a row, the list is the authority on selection and drop highlight, so the
    // stored bits are replaced by the live ones. An item without a row reports the bits saved in
    // its node.
    item.state &= ~(UINT)(TVIS_SELECTED | TVIS_DROPHILITED);
    if (IsItemSelected(nRow)) item.state |= TVIS_SELECTED;
    if (nRow == m_nDropHilite) item.state |= TVIS_DROPHILITED;
  }
}

LRESULT SECTreeBaseC::NotifyTreeGetDispInfo(TVITEMA* pItem) {
  NMTVDISPINFOA nm;
  memset(&nm, 0, sizeof(nm));
  nm.item = *pItem;
  // The owner works on a copy that is written back afterwards, so it may either fill the buffer it
  // was given or put its own pointer into pszText. GetTreeItem handles both.
  const LRESULT lr = SendTreeNotify(&nm.hdr, TVN_GETDISPINFOA);
  *pItem = nm.item;
  return lr;
}

LRESULT SECTreeBaseC::NotifyTreeSetDispInfo(TVITEMA* pItem) {
  NMTVDISPINFOA nm;
  memset(&nm, 0, sizeof(nm));
  nm.item = *pItem;
  return SendTreeNotify(&nm.hdr, TVN_SETDISPINFOA);
}

LRESULT SECTreeBaseC::NotifyItemExpanding(HTREEITEM hItem, UINT nCode) {
  NMTREEVIEWA nm;
  memset(&nm, 0, sizeof(nm));
  nm.action = nCode;
  FillNotifyItem(nm.itemNew, GetNode(hItem));
  return SendTreeNotify(&nm.hdr, TVN_ITEMEXPANDINGA);
}

LRESULT SECTreeBaseC::NotifyItemExpanded(HTREEITEM hItem, UINT nCode) {
  NMTREEVIEWA nm;
  memset(&nm, 0, sizeof(nm));
  nm.action = nCode;
  _Node* pNode = GetNode(hItem);
  FillNotifyItem(nm.itemNew, pNode);
  // The state sent here is only the expansion as it stands after the change, taken from the node's
  // flag; selection and the other bits are dropped.
  nm.itemNew.state = pNode != NULL && pNode->IsExpanded() ? TVIS_EXPANDED : 0;
  return SendTreeNotify(&nm.hdr, TVN_ITEMEXPANDEDA);
}

void SECTreeBaseC::OnDeleteItem(HTREEITEM hItem) {
  _Node* pNode = GetNode(hItem);
  NMTREEVIEWA nm;
  memset(&nm, 0, sizeof(nm));
  // Only the handle and the owner's value are passed on. The node must still exist at this point,
  // because lParam is read from it, so this runs before the node is deleted.
  nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
  nm.itemOld.hItem = hItem;
  nm.itemOld.lParam = pNode->m_item.lParam;
  SendTreeNotify(&nm.hdr, TVN_DELETEITEMA);
}

// ---- descriptions ----------------------------------------------------------------------
BOOL SECTreeBaseC::ApplyItem(const TVITEMA* pItem, _Node* pNode, UINT* pCallbackParts) {
  TVITEMA& n = pNode->m_item;
  const UINT nMask = pItem->mask;
  // Collects the parts the owner supplies through callbacks. Such a part keeps its callback marker
  // in the node, and the new value is passed to the owner instead. Setting image 3 on an item with
  // I_IMAGECALLBACK leaves the marker in place and sends TVN_SETDISPINFO with image 3.
  UINT nHanded = 0;
  if (nMask & TVIF_CHILDREN) {
    if (n.cChildren == I_CHILDRENCALLBACK) nHanded |= TVIF_CHILDREN;
    else n.cChildren = pItem->cChildren;
  }
  if (nMask & TVIF_IMAGE) {
    if (n.iImage == I_IMAGECALLBACK) nHanded |= TVIF_IMAGE;
    else n.iImage = pItem->iImage;
  }
  if (nMask & TVIF_PARAM) n.lParam = pItem->lParam;
  if (nMask & TVIF_SELECTEDIMAGE) {
    if (n.iSelectedImage == I_IMAGECALLBACK) nHanded |= TVIF_SELECTEDIMAGE;
    else n.iSelectedImage = pItem->iSelectedImage;
  }
  // Bits outside the mask survive. With a stored state of 0x06, a mask of 0x04 and a new state of
  // 0, the result is 0x02.
  if (nMask & TVIF_STATE) n.state = (n.state & ~pItem->stateMask) | (pItem->state & pItem->stateMask);
  if (nMask & TVIF_TEXT) {
    if (pItem->pszText == LPSTR_TEXTCALLBACKA) {
      // The callback marker is not an allocated string, so it must be told apart from a real text
      // before each delete[].
      if (n.pszText != NULL && n.pszText != LPSTR_TEXTCALLBACKA) delete[] n.pszText;
      n.pszText = LPSTR_TEXTCALLBACKA;
    }
    if (n.pszText == LPSTR_TEXTCALLBACKA) {
      nHanded |= TVIF_TEXT;
    } else {
      if (n.pszText != NULL) delete[] n.pszText;
      const char* psz = pItem->pszText != NULL ? pItem->pszText : "";
      const size_t cb = strlen(psz);
      n.pszText = new char[cb + 1];
      memcpy(n.pszText, psz, cb + 1);
    }
  }
  // Without a window the owner can't be told, so values for callback parts are dropped. The caller
  // still learns of them through pCallbackParts.
  if (nHanded != 0 && m_hWnd != NULL) {
    TVITEMA tvi = *pItem;
    tvi.mask = nHanded;
    tvi.hItem = (HTREEITEM)pNode;
    NotifyTreeSetDispInfo(&tvi);
  }
  if (pCallbackParts != NULL) *pCallbackParts = nHanded;
  return (nMask & TVIF_TEXT) != 0;
}

BOOL SECTreeBaseC::GetTreeItem(TVITEMA* pItem, BOOL bCopyText, BOOL bAskOwner) {
  // A null handle in the description selects the root, as everywhere in GetNode; only a null
  // description fails.
  _Node* pNode = pItem != NULL ? GetNode(pItem->hItem) : NULL;
  if (pNode == NULL) return FALSE;
  const TVITEMA& n = pNode->m_item;
  const UINT nMask = pItem->mask;
  UINT nCallback = 0;
  if (nMask & TVIF_CHILDREN) {
    pItem->cChildren = n.cChildren;
    if (n.cChildren == I_CHILDRENCALLBACK) nCallback |= TVIF_CHILDREN;
  }
  if (nMask & TVIF_IMAGE) {
    pItem->iImage = n.iImage;
    if (n.iImage == I_IMAGECALLBACK) nCallback |= TVIF_IMAGE;
  }
  if (nMask & TVIF_SELECTEDIMAGE) {
    pItem->iSelectedImage = n.iSelectedImage;
    if (n.iSelectedImage == I_IMAGECALLBACK) nCallback |= TVIF_SELECTEDIMAGE;
  }
  if (nMask & TVIF_PARAM) pItem->lParam = n.lParam;
  if (nMask & TVIF_STATE) {
    TVITEMA cur;
    FillNotifyItem(cur, pNode);
    // Built by way of FillNotifyItem, so that selection and drop highlight come from the row when
    // there is one. Bits outside stateMask are returned as 0.
    pItem->state = cur.state & pItem->stateMask;
  }
  const BOOL bBuffer = pItem->pszText != NULL && pItem->pszText != LPSTR_TEXTCALLBACKA && pItem->cchTextMax > 0;
  if (nMask & TVIF_TEXT) {
    if (n.pszText == LPSTR_TEXTCALLBACKA) {
      nCallback |= TVIF_TEXT;
      if (!bAskOwner) {
        // A caller that doesn't want the owner asked gets the marker itself and must not read it
        // as a string.
        pItem->pszText = LPSTR_TEXTCALLBACKA;
        return TRUE;
      }
      if (bBuffer) pItem->pszText[0] = '\0';
    } else if (bCopyText) {
      if (bBuffer) SECListCopyText(pItem->pszText, pItem->cchTextMax, n.pszText != NULL ? n.pszText : "");
    } else {
      // Without copying, the caller receives a pointer to the node's own text, which is valid only
      // until the label changes or the item is deleted.
      pItem->pszText = n.pszText != NULL ? n.pszText : (LPSTR) "";
    }
  }
  if (!bAskOwner || nCallback == 0) return TRUE;
  // The owner is asked only for the callback parts, in a separate description, so the values
  // already filled in from the node can't be overwritten. lParam goes along so that the owner can
  // find its data.
  TVITEMA ask = *pItem;
  ask.mask = nCallback;
  ask.hItem = (HTREEITEM)pNode;
  ask.lParam = n.lParam;
  NotifyTreeGetDispInfo(&ask);
  if (nCallback & TVIF_CHILDREN) pItem->cChildren = ask.cChildren;
  if (nCallback & TVIF_IMAGE) pItem->iImage = ask.iImage;
  if (nCallback & TVIF_SELECTEDIMAGE) pItem->iSelectedImage = ask.iSelectedImage;
  if (nCallback & TVIF_TEXT) {
    // The owner may fill our buffer or answer with its own text: either way the caller
    // gets a bounded, terminated text (invariant 5).
    if (bBuffer && ask.pszText != pItem->pszText) {
      SECListCopyText(pItem->pszText, pItem->cchTextMax, ask.pszText);
    } else if (bBuffer) {
      // With cchTextMax at 10 the terminator goes to index 9. The recut below reads from a
      // temporary CString, because its source and its target are the same buffer.
      pItem->pszText[pItem->cchTextMax - 1] = '\0';
      if (bCopyText) SECListCopyText(pItem->pszText, pItem->cchTextMax, CString(pItem->pszText));
    } else if (!bCopyText) {
      // With no buffer to fill, the caller gets the owner's pointer as it is; an owner that left a
      // null pointer or the marker yields an empty string.
      pItem->pszText = ask.pszText != NULL && ask.pszText != LPSTR_TEXTCALLBACKA ? ask.pszText : (LPSTR) "";
    }
  }
  return TRUE;
}

void SECTreeBaseC::UpdateTreeItem(_Node* pNode) {
  const int nRow = RowFromNode(pNode);
  SECListItem* pRec = GetItemRecord(nRow);
  // The row's measurements depend on its text and image. The row is only marked here and measured
  // later; an item without a row has nothing to mark.
  if (pRec != NULL) pRec->m_bNeedsMeasure = TRUE;
}

BOOL SECTreeBaseC::SetTreeItem(const TVITEMA* pItem) {
  _Node* pNode = pItem != NULL ? GetNode(pItem->hItem) : NULL;
  if (pNode == NULL) return FALSE;
  ApplyItem(pItem, pNode, NULL);
  const int nRow = RowFromNode(pNode);
  // The node is now up to date. An item without a row is finished here, since its row will be
  // built from the node when it is shown.
  if (nRow < 0) return TRUE;
  BOOL bOk = TRUE;
  UINT nStateMask = (pItem->mask & TVIF_STATE) ? (pItem->stateMask & kNodeStateBits) : 0;
  // The overlay index is a field of several bits, so a mask touching part of it is widened to all
  // of it. A mask of 0x0100 becomes 0x0F00, and the full index is then taken from the node, which
  // ApplyItem has already updated.
  if (nStateMask & TVIS_OVERLAYMASK) nStateMask |= TVIS_OVERLAYMASK;
  if (nStateMask != 0) {
    LVITEMA lvi;
    memset(&lvi, 0, sizeof(lvi));
    lvi.mask = LVIF_STATE;
    lvi.iItem = nRow;
    lvi.state = pNode->m_item.state & nStateMask;
    lvi.stateMask = nStateMask;
    // Calls the base class by name: the tree's own SetItem would lead back into SetTreeItem and
    // never end. The state bits need no translation, as these TVIS_ and LVIS_ values are the same.
    bOk = SECListBaseC::SetItem(&lvi, TRUE);
  }
  const BOOL bDrop = (nStateMask & TVIS_DROPHILITED) != 0;
  const BOOL bLook = (pItem->mask & (TVIF_TEXT | TVIF_IMAGE)) ||
                     (nStateMask & (TVIS_DROPHILITED | TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK));
  // The row whose label is being edited is neither marked nor redrawn.
  if (bLook && nRow != m_nEditItem) {
    UpdateTreeItem(pNode);
    RedrawTreeItem((HTREEITEM)pNode, FALSE, FALSE, FALSE, bDrop);
  }
  return bOk;
}

BOOL SECTreeBaseC::SetItemLabel(HTREEITEM hItem, LPCSTR lpszText) {
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_TEXT | TVIF_HANDLE;
  tvi.hItem = hItem;
  tvi.pszText = (LPSTR)lpszText;
  return SetTreeItem(&tvi);
}

BOOL SECTreeBaseC::SetTreeItemState(HTREEITEM hItem, UINT nState, UINT nMask) {
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_STATE | TVIF_HANDLE;
  tvi.hItem = hItem;
  tvi.state = nState;
  tvi.stateMask = nMask;
  return SetTreeItem(&tvi);
}

UINT SECTreeBaseC::GetTreeItemState(HTREEITEM hItem, UINT nMask) {
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_STATE | TVIF_HANDLE;
  tvi.hItem = hItem;
  tvi.stateMask = nMask;
  // The owner isn't asked, and the result holds only bits within nMask; 0 can therefore mean
  // either that none is set or that the call failed.
  return GetTreeItem(&tvi, FALSE, FALSE) ? tvi.state : 0;
}

BOOL SECTreeBaseC::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_PARAM | TVIF_HANDLE;
  tvi.hItem = hItem;
  tvi.lParam = (LPARAM)dwData;
  return SetTreeItem(&tvi);
}

DWORD_PTR SECTreeBaseC::GetItemData(HTREEITEM hItem) {
  _Node* pNode = GetNode(hItem);
  return pNode != NULL ? (DWORD_PTR)pNode->m_item.lParam : 0;
}

CString SECTreeBaseC::GetItemText(HTREEITEM hItem, int nCol) {
  // The buffer is a member shared by all calls, so each path returns a CString copy. The text
  // comes from one of three places: the node or its owner for column 0, the text storage if
  // enabled, or else the row's cells.
  m_pszTextBuf[0] = '\0';
  if (nCol == 0) {
    TVITEMA tvi;
    memset(&tvi, 0, sizeof(tvi));
    tvi.mask = TVIF_TEXT | TVIF_HANDLE;
    tvi.hItem = hItem;
    tvi.pszText = m_pszTextBuf;
    tvi.cchTextMax = SEC_LIST_TEXTBUF;
    if (!GetTreeItem(&tvi, TRUE, TRUE)) return CString();
    return CString(m_pszTextBuf);
  }
  if (m_pStorage != NULL) {
    m_pStorage->GetText(hItem, nCol, m_pszTextBuf, SEC_LIST_TEXTBUF);
    return CString(m_pszTextBuf);
  }
  const int nRow = RowFromItem(hItem);
  // Without the storage, texts of further columns exist only in rows, so an item that isn't shown
  // answers with an empty string.
  if (nRow < 0) return CString();
  SECListBaseC::GetItemText(nRow, nCol, m_pszTextBuf, SEC_LIST_TEXTBUF);
  return CString(m_pszTextBuf);
}

BOOL SECTreeBaseC::SetTreeItemText(HTREEITEM hItem, int nCol, LPCSTR lpszText) {
  if (nCol == 0) return SetItemLabel(hItem, lpszText);
  if (m_pStorage == NULL) {
    const int nRow = RowFromItem(hItem);
    // Without the storage the text is kept in the row, so the call fails for an item that has
    // none.
    return nRow >= 0 && SECListBaseC::SetItemText(nRow, nCol, lpszText);
  }
  if (nCol < 1 || nCol > GetColumnCount()) return FALSE;
  m_pStorage->SetText(hItem, nCol, lpszText);
  UpdateTreeItem(GetNode(hItem));
  RedrawTreeItem(hItem);
  return TRUE;
}

int SECTreeBaseC::InheritedStateEx(const _Node* pNode) const {
  DWORD dw = 0;
  // The bits of all ancestors are combined, the root's included. If a grandparent is disabled and
  // the parent hidden, the item reports both, though its own m_dwStateEx may be 0.
  for (const _Node* p = pNode; p != NULL; p = p->Parent()) dw |= p->m_dwStateEx;
  return (int)(dw & (SEC_TVIS_EX_DISABLED | SEC_TVIS_EX_HIDDEN));
}

BOOL SECTreeBaseC::SetTreeItemStateEx(HTREEITEM hItem, const SECListStateEx* pStateEx) {
  _Node* pNode = GetNode(hItem);
  if (pNode == NULL || pStateEx == NULL) return FALSE;
  pNode->m_dwStateEx = (pNode->m_dwStateEx & ~pStateEx->dwMask) | (pStateEx->dwState & pStateEx->dwMask);
  const int nRow = RowFromNode(pNode);
  if (nRow >= 0) {
    LVITEMA lvi;
    memset(&lvi, 0, sizeof(lvi));
    lvi.iItem = nRow;
    SECListStateEx ex = *pStateEx;
    // The node keeps every bit it was given, but the row is told only of the disabled and hidden
    // bits. The base class is called by name, because the tree's SetItemStateEx comes back here.
    ex.dwMask &= SEC_TVIS_EX_DISABLED | SEC_TVIS_EX_HIDDEN;
    SECListBaseC::SetItemStateEx(&lvi, &ex);
  }
  return TRUE;
}

BOOL SECTreeBaseC::GetTreeItemStateEx(HTREEITEM hItem, SECListStateEx* pStateEx, BOOL bAskOwner) {
  _Node* pNode = GetNode(hItem);
  if (pNode == NULL || pStateEx == NULL) return FALSE;
  if (!m_bStateExCallback) {
    pStateEx->dwState = (DWORD)InheritedStateEx(pNode) & pStateEx->dwMask;
    return TRUE;
  }
  pStateEx->dwState = 0;
  if (bAskOwner) {
    TVITEMA tvi;
    FillNotifyItem(tvi, pNode);
    OnGetTreeStateEx(&tvi);
  }
  return TRUE;
}

BOOL SECTreeBaseC::IsSelected(HTREEITEM hItem) {
  const int nRow = RowFromItem(hItem);
  return nRow >= 0 && IsItemSelected(nRow);
}

BOOL SECTreeBaseC::EnableSubItemTextStorage(BOOL bEnable) {
  // Enabling twice keeps the texts already stored. Disabling deletes them all, and enabling again
  // starts with an empty storage.
  if (bEnable && m_pStorage == NULL) m_pStorage = new SECSubItemTextStorage;
  if (!bEnable && m_pStorage != NULL) {
    delete m_pStorage;
    m_pStorage = NULL;
  }
  return TRUE;
}

BOOL SECTreeBaseC::NeedsDispInfo(int nItem) {
  const _Node* pNode = NodeOfRow(nItem);
  if (pNode != NULL) {
    const TVITEMA& n = pNode->m_item;
    // One callback part is enough to need the owner; if there is none, the list core decides.
    if (n.pszText == LPSTR_TEXTCALLBACKA || n.cChildren == I_CHILDRENCALLBACK || n.iImage == I_IMAGECALLBACK ||
        n.iSelectedImage == I_IMAGECALLBACK)
      return TRUE;
  }
  return SECListCtrl::NeedsDispInfo(nItem);
}

int SECTreeBaseC::CompareItems(HTREEITEM hA, HTREEITEM hB) {
  // Labels are fetched through GetItemText, so callback labels are asked of the owner and take
  // part in sorting. The comparison ignores case and handles multibyte characters.
  const CString a = GetItemText(hA, 0);
  const CString b = GetItemText(hB, 0);
  return _mbsicmp((const unsigned char*)(LPCSTR)a, (const unsigned char*)(LPCSTR)b);
}

// ---- inserting -------------------------------------------------------------------------
HTREEITEM SECTreeBaseC::InsertItem(const TVINSERTSTRUCTA* pInsert) {
  if (pInsert == NULL) return NULL;
  if (m_pRoot == NULL) CreateRoot();
  _Node* pParent = GetNode(pInsert->hParent);
  _Node* pNode = NewNode();
  pNode->m_item.hItem = (HTREEITEM)pNode;
  TVITEMEXA ex;
  memcpy(&ex, &pInsert->itemex, sizeof(ex));
  TVITEMA tvi;
  // TVITEMEXA begins with the same members as TVITEMA, so copying its front part gives the plain
  // description. The extra members aren't used.
  memcpy(&tvi, &ex, sizeof(tvi));
  tvi.mask |= TVIF_HANDLE;
  tvi.hItem = (HTREEITEM)pNode;
  // The node is filled before it is linked, because the sorted insertion below already compares
  // its label.
  ApplyItem(&tvi, pNode, NULL);
  // Expansion is tracked by the node's own flag, not by the state bits, so a requested
  // TVIS_EXPANDED has to be carried over.
  if ((tvi.mask & TVIF_STATE) && (tvi.state & tvi.stateMask & TVIS_EXPANDED)) pNode->SetExpanded(TRUE);
  const HTREEITEM hAfter = pInsert->hInsertAfter;
  SECTreeNode* pAfter = SEC_TREENODE_LAST;
  if (hAfter == TVI_FIRST) {
    pAfter = SEC_TREENODE_FIRST;
  } else if (hAfter == TVI_SORT || hAfter == SEC_TVI_SORTDESC) {
    // After the last child that sorts before or equal to the new one: equal labels keep
    // the order of insertion.
    const BOOL bDesc = hAfter == SEC_TVI_SORTDESC;
    // With children "a", "b", "b", "d" and a new "b", pAfter ends at the second "b". If no child
    // qualifies, the new item becomes the first. The loop doesn't sort the children; the place is
    // right only if they are already in that order.
    pAfter = SEC_TREENODE_FIRST;
    for (_Node* c = pParent->FirstChild(); c != NULL; c = c->Next()) {
      const int n = CompareItems((HTREEITEM)c, (HTREEITEM)pNode);
      if (bDesc ? n >= 0 : n <= 0) pAfter = c;
    }
  } else if (hAfter != NULL && hAfter != TVI_ROOT && hAfter != TVI_LAST) {
    // A named sibling is used only if the parent has children; under an empty parent the new item
    // is simply the last.
    pAfter = pParent->GetFirstChild() != NULL ? (SECTreeNode*)hAfter : SEC_TREENODE_LAST;
  }
  if (!pParent->AddChild(pNode, pAfter)) {
    // A refused node was never linked and has no row, so deleting it is all the cleanup needed.
    delete pNode;
    return NULL;
  }
  // Only shown items get rows. An item added under a collapsed or hidden parent exists just as a
  // node.
  if (IsNodeShown(pNode)) InsertRowOfItem(pNode);
  if (m_bAutoLayout && m_hWnd != NULL) {
    RecalcLayout();
    Invalidate(FALSE);
  }
  return (HTREEITEM)pNode;
}

HTREEITEM SECTreeBaseC::InsertTextItem(LPCSTR lpszText, HTREEITEM hParent, HTREEITEM hAfter) {
  TVINSERTSTRUCTA ins;
  memset(&ins, 0, sizeof(ins));
  ins.hParent = hParent;
  ins.hInsertAfter = hAfter;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = (LPSTR)lpszText;
  return InsertItem(&ins);
}

HTREEITEM SECTreeBaseC::InsertImageItem(LPCSTR lpszText, int nImage, int nSelImage, HTREEITEM hParent,
                                        HTREEITEM hAfter) {
  TVINSERTSTRUCTA ins;
  memset(&ins, 0, sizeof(ins));
  ins.hParent = hParent;
  ins.hInsertAfter = hAfter;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = (LPSTR)lpszText;
  ins.item.iImage = nImage;
  ins.item.iSelectedImage = nSelImage;
  return InsertItem(&ins);
}

// ---- rows ------------------------------------------------------------------------------
SECListItem* SECTreeBaseC::NewRowRecord(_Node* pNode) {
  SECListItem* pRec = NewItemRecord();
  pRec->m_lParam = (LPARAM)pNode;
  // A height remembered in the node is passed on to the new row; -1 means that none is known.
  pRec->m_cy = pNode->m_cyHint > 0 ? pNode->m_cyHint : -1;
  return pRec;
}

BOOL SECTreeBaseC::IsNodeShown(const _Node* pNode) const {
  if (pNode == NULL || pNode == m_pRoot) return FALSE;
  // Collapsed ancestors are checked on the way up, so an item under a collapsed parent
  // answers at once.
  for (const _Node* p = pNode; p != m_pRoot; p = p->Parent()) {
    if (p->m_dwStateEx & SEC_TVIS_EX_HIDDEN) return FALSE;
    const _Node* pParent = p->Parent();
    // A missing parent before the root is reached means that the node isn't part of the tree, and
    // it counts as not shown.
    if (pParent == NULL || !pParent->IsExpanded()) return FALSE;
  }
  return TRUE;
}

// The last shown item of a shown item's branch (the item itself when it shows no child).
static _Node* LastShownInBranch(_Node* p) {
  for (;;) {
    // Descends along the last child that isn't hidden. For an expanded A with children B and C, C
    // hidden, it moves to B, and returns B if that is collapsed or shows no child.
    if (!p->IsExpanded()) return p;
    _Node* c = (_Node*)p->GetLastChild();
    while (c != NULL && (c->m_dwStateEx & SEC_TVIS_EX_HIDDEN)) c = c->Prev();
    if (c == NULL) return p;
    p = c;
  }
}

BOOL SECTreeBaseC::InsertRowOfItem(_Node* pNode) {
  // A row that already exists is kept, so a repeated call can't give an item two rows. The caller
  // must make sure that the item is shown, as the place is worked out from the rows of its
  // neighbours.
  if (pNode->m_pRow != NULL) return TRUE;
  _Node* pPrev = pNode->Prev();
  while (pPrev != NULL && (pPrev->m_dwStateEx & SEC_TVIS_EX_HIDDEN)) pPrev = pPrev->Prev();
  int nRow = 0;
  if (pPrev != NULL) {
    // The new row goes below the whole shown branch of the previous sibling. If that sibling is at
    // row 5 and its last shown descendant at row 6, the new row is 7. With no shown sibling before
    // it, the item goes right below its parent, or to row 0 at the top level.
    nRow = RowFromNode(LastShownInBranch(pPrev)) + 1;
  } else if (pNode->Parent() != m_pRoot) {
    nRow = RowFromNode(pNode->Parent()) + 1;
  }
  SECListItem* pRec = NewRowRecord(pNode);
  pNode->m_pRow = pRec;
  InsertItemRecord(nRow, pRec);
  return TRUE;
}

BOOL SECTreeBaseC::DeleteRowOfItem(_Node* pNode) {
  // The row number has to be found before m_pRow is cleared, because RowFromNode searches by that
  // pointer.
  const int nRow = RowFromNode(pNode);
  if (nRow < 0) return FALSE;
  pNode->m_pRow = NULL;
  return DeleteItems(nRow, 1);
}

int SECTreeBaseC::RowFromNode(const _Node* pNode, int nStart) {
  if (pNode == NULL || pNode->m_pRow == NULL) return -1;
  const int nCount = GetItemCount();
  int nRow = -1;
  // The cached index is only a guess, confirmed by comparing record pointers, so a stale value
  // costs time but never gives a wrong row. With the cache at 7, the node of row 8 fails the first
  // test and matches after the increment; only when both fail is the record searched for.
  if (m_nRowCache >= 0 && m_nRowCache < nCount && m_items[m_nRowCache] == pNode->m_pRow) {
    nRow = m_nRowCache;
  } else {
    ++m_nRowCache;  // the common in-order walk: the next row
    if (m_nRowCache >= 0 && m_nRowCache < nCount && m_items[m_nRowCache] == pNode->m_pRow) nRow = m_nRowCache;
  }
  if (nRow < 0) {
    nRow = IndexOfRecord(pNode->m_pRow);
    if (nRow >= 0) m_nRowCache = nRow;
  }
  // Rows above nStart are reported as not found.
  return nRow >= nStart ? nRow : -1;
}

int SECTreeBaseC::RowFromItem(HTREEITEM hItem, int nStart) {
  // Needed because GetNode would turn either value into the root, which has no row.
  if (hItem == NULL || hItem == TVI_ROOT) return -1;
  return RowFromNode(GetNode(hItem), nStart);
}

HTREEITEM SECTreeBaseC::ItemFromRow(int nRow) const { return (HTREEITEM)NodeOfRow(nRow); }

// ---- the core's item operations --------------------------------------------------------
// The tree description of a row's column-0 request: the node, its text part and the state
// bits the node keeps.
static _Node* NodePart(_Node* pNode, const LVITEMA* pItem, TVITEMA& tvi) {
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_HANDLE;
  tvi.hItem = (HTREEITEM)pNode;
  if (pItem->mask & LVIF_TEXT) {
    tvi.mask |= TVIF_TEXT;
    tvi.pszText = pItem->pszText;
    tvi.cchTextMax = pItem->cchTextMax;
  }
  // The image index is copied in any case, but ApplyItem and GetTreeItem use it only when the mask
  // bit below is set.
  tvi.iImage = pItem->iImage;
  if (pItem->mask & LVIF_IMAGE) tvi.mask |= TVIF_IMAGE;
  if ((pItem->mask & LVIF_STATE) && (pItem->stateMask & kNodeStateBits)) {
    tvi.mask |= TVIF_STATE;
    tvi.state = pItem->state;
    tvi.stateMask = pItem->stateMask & kNodeStateBits;
  }
  return pNode;
}

BOOL SECTreeBaseC::GetItem(LVITEMA* pItem, BOOL bCopyText, BOOL bAskOwner) {
  if (pItem == NULL) return FALSE;
  if (pItem->iSubItem != 0) return SECListCtrl::GetItem(pItem, bCopyText, bAskOwner);
  _Node* pNode = NodeOfRow(pItem->iItem);
  if (pNode == NULL) return FALSE;
  TVITEMA tvi;
  NodePart(pNode, pItem, tvi);
  if (pItem->mask & LVIF_STATE) {
    tvi.mask |= TVIF_STATE;
    // Set even if it comes out as 0. A request for the focus bit alone then gets a node state of
    // 0, and the focus is added below from m_nFocusItem.
    tvi.stateMask = pItem->stateMask & kNodeStateBits;
  }
  GetTreeItem(&tvi, bCopyText, bAskOwner);
  if (pItem->mask & LVIF_TEXT) pItem->pszText = tvi.pszText;
  if (pItem->mask & LVIF_IMAGE) pItem->iImage = tvi.iImage;
  if (pItem->mask & LVIF_STATE) {
    UINT n = tvi.state;
    if ((pItem->stateMask & LVIS_FOCUSED) && pItem->iItem == m_nFocusItem) n |= LVIS_FOCUSED;
    pItem->state = n & pItem->stateMask;
  }
  // Callers of the list interface get the owner's value from the node, not the row's m_lParam,
  // which is the node pointer.
  if (pItem->mask & LVIF_PARAM) pItem->lParam = pNode->m_item.lParam;
  return TRUE;
}

BOOL SECTreeBaseC::SetItem(const LVITEMA* pItem, BOOL bRedraw) {
  if (pItem == NULL) return FALSE;
  if (pItem->iSubItem != 0) return SECListCtrl::SetItem(pItem, bRedraw);
  _Node* pNode = NodeOfRow(pItem->iItem);
  if (pNode == NULL) return FALSE;
  TVITEMA tvi;
  NodePart(pNode, pItem, tvi);
  if (pItem->mask & LVIF_PARAM) {
    tvi.mask |= TVIF_PARAM;
    tvi.lParam = pItem->lParam;
  }
  BOOL bOk = TRUE;
  // A mask with only the handle left means that the request held nothing for the node, as when
  // only the focus changes.
  if (tvi.mask != TVIF_HANDLE) bOk = SetTreeItem(&tvi);
  if ((pItem->mask & LVIF_STATE) && (pItem->stateMask & LVIS_FOCUSED)) {
    LVITEMA rest = *pItem;
    rest.mask = LVIF_STATE;
    rest.stateMask = LVIS_FOCUSED;
    // The focus belongs to the list core, so that bit is passed on alone. The call stands before
    // bOk so that it is made even if the node part failed.
    bOk = SECListCtrl::SetItem(&rest, bRedraw) && bOk;
  }
  return bOk;
}

BOOL SECTreeBaseC::SetItemStateEx(const LVITEMA* pItem, const SECListStateEx* pStateEx) {
  if (pItem == NULL || pItem->iSubItem != 0) return SECListCtrl::SetItemStateEx(pItem, pStateEx);
  _Node* pNode = NodeOfRow(pItem->iItem);
  return pNode != NULL && SetTreeItemStateEx((HTREEITEM)pNode, pStateEx);
}

BOOL SECTreeBaseC::GetItemStateEx(const LVITEMA* pItem, SECListStateEx* pStateEx, BOOL bAskOwner) {
  if (pItem == NULL || pItem->iSubItem != 0) return SECListCtrl::GetItemStateEx(pItem, pStateEx, bAskOwner);
  _Node* pNode = NodeOfRow(pItem->iItem);
  return pNode != NULL && GetTreeItemStateEx((HTREEITEM)pNode, pStateEx, bAskOwner);
}

LPARAM SECTreeBaseC::GetItemParam(const SECListItem* pItem) const {
  const _Node* pNode = pItem != NULL ? (const _Node*)pItem->m_lParam : NULL;
  // Stands between the row records and the owner's values: returning m_lParam directly would hand
  // out a node pointer.
  return pNode != NULL ? pNode->m_item.lParam : 0;
}

LRESULT SECTreeBaseC::NotifyGetDispInfo(LVITEMA* pItem) {
  // With the storage enabled, texts of further columns come from it and the owner isn't asked.
  // Everything else goes to the list core's notification.
  if (m_pStorage != NULL && pItem->iSubItem > 0 && (pItem->mask & LVIF_TEXT)) {
    _Node* pNode = NodeOfRow(pItem->iItem);
    if (pItem->pszText != NULL && pItem->pszText != LPSTR_TEXTCALLBACKA)
      m_pStorage->GetText((HTREEITEM)pNode, pItem->iSubItem, pItem->pszText, pItem->cchTextMax);
    return 0;
  }
  return SECListCtrl::NotifyGetDispInfo(pItem);
}

void SECTreeBaseC::OnSetDispInfo(const LVITEMA* pItem) {
  // The counterpart of NotifyGetDispInfo: a cell text being set goes into the storage, where the
  // next request will find it.
  if (m_pStorage != NULL && pItem->iSubItem > 0 && (pItem->mask & LVIF_TEXT)) {
    _Node* pNode = NodeOfRow(pItem->iItem);
    if (pNode != NULL) m_pStorage->SetText((HTREEITEM)pNode, pItem->iSubItem, pItem->pszText);
    return;
  }
  SECListCtrl::OnSetDispInfo(pItem);
}

UINT SECTreeBaseC::GetTipItemState(int nItem, UINT nMask) const {
  const _Node* pNode = NodeOfRow(nItem);
  // Reads the bits stored in the node, not the live selection that FillNotifyItem would add.
  return pNode != NULL ? pNode->m_item.state & nMask : 0;
}

// ---- deleting --------------------------------------------------------------------------
BOOL SECTreeBaseC::DeleteItem(HTREEITEM hItem) {
  // The layout is recalculated once after the whole branch is gone, not for each item. A null
  // handle deletes everything, just as TVI_ROOT does.
  const BOOL bOk = DeleteTreeItem(hItem);
  if (bOk && m_bAutoLayout && m_hWnd != NULL) {
    RecalcAll();
    Invalidate(FALSE);
  }
  return bOk;
}

BOOL SECTreeBaseC::DeleteAllItems() { return DeleteItem(TVI_ROOT); }

BOOL SECTreeBaseC::DeleteLeafNode(_Node* pNode, BOOL bRemoveRow) {
  if (pNode == NULL || pNode->GetFirstChild() != NULL) return FALSE;
  // The node is unlinked first, so the owner can no longer reach it by navigating while it is
  // being told. It is freed last, because the notification still reads its lParam and the storage
  // is keyed by its address.
  pNode->Unlink();
  if (bRemoveRow && pNode->m_pRow != NULL) DeleteRowOfItem(pNode);
  pNode->m_pRow = NULL;
  if (m_hWnd != NULL) OnDeleteItem((HTREEITEM)pNode);
  // The texts go whether or not anyone was told: a later node at the same address must
  // not find them.
  if (m_pStorage != NULL) m_pStorage->RemoveItem((HTREEITEM)pNode);
  delete pNode;
  return TRUE;
}

BOOL SECTreeBaseC::DeleteTreeItem(HTREEITEM hItem) {
  if (m_pRoot == NULL) return TRUE;
  const BOOL bAll = hItem == TVI_ROOT || hItem == NULL;
  _Node* pTop = GetNode(hItem);
  if (bAll) {
    // The rows go first, so that no row points at a freed node while the owner hears of
    // the deletions.
    SECListBaseC::DeleteAllItems();
    // The list has already deleted the records, so each node's pointer to its row would be stale.
    // Clearing them all also stops DeleteLeafNode from looking for rows.
    for (_Node* p = m_pRoot->FirstChild(); p != NULL; p = (_Node*)p->GetNextInOrder()) p->m_pRow = NULL;
  } else if (pTop->m_pRow != NULL) {
    // The rows of the branch leave as one block.
    const int nRow = RowFromNode(pTop);
    // A branch's shown items are always consecutive rows. For an item at row 3 with descendants at
    // 4 and 5 and its sibling at 6, the count stops at n = 3.
    int n = 1;
    while (nRow + n < GetItemCount() && pTop->IsAncestorOf(NodeOfRow(nRow + n))) ++n;
    // The pointers are cleared while the rows still lead to their nodes; after DeleteItems there
    // would be no way back from row to node.
    for (int i = 0; i < n; ++i) NodeOfRow(nRow + i)->m_pRow = NULL;
    if (m_nRowCache >= nRow) m_nRowCache = nRow;
    DeleteItems(nRow, n);
  }
  SECTreeNode* p = pTop->GetFirstLeaf();
  while (p != NULL) {
    // The parent is read before the leaf is freed, since the search for the next leaf starts from
    // it. Working from the leaves upward means that each node is childless when its turn comes, as
    // DeleteLeafNode demands.
    SECTreeNode* pParent = p->GetParent();
    if (!DeleteLeafNode((_Node*)p, !bAll)) return FALSE;
    p = SECTreeNode::NextLeafAfter(pParent, pTop);
  }
  if (!bAll) return DeleteLeafNode(pTop, TRUE);
  // The root is replaced rather than kept, which also resets any state set on it. Code must not
  // hold on to the old root pointer across this call.
  delete m_pRoot;
  m_pRoot = NULL;
  CreateRoot();
  return TRUE;
}

// ---- navigation ------------------------------------------------------------------------
HTREEITEM SECTreeBaseC::GetNextItem(HTREEITEM hItem, UINT nCode) {
  switch (nCode) {
    case TVGN_ROOT: return GetRootItem(hItem);
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(hItem);
    case TVGN_DROPHILITE: return GetDropHilightItem();
    case TVGN_CARET: return GetCaretItem();
    case SEC_TVGN_FIRSTSELECTED: return GetFirstSelectedItem();
    case SEC_TVGN_NEXTSELECTED: return GetNextSelectedItem(hItem);
    case SEC_TVGN_PREVSELECTED: return GetPrevSelectedItem(hItem);
    default: return NULL;
  }
}

HTREEITEM SECTreeBaseC::GetRootItem(HTREEITEM hItem) {
  if (m_pRoot == NULL) return NULL;
  // Without an item this gives the first top-level item; with one, it gives the top-level ancestor
  // of that item, or the item itself.
  if (hItem == NULL || hItem == TVI_ROOT) return (HTREEITEM)m_pRoot->FirstChild();
  _Node* p = GetNode(hItem);
  while (p->Parent() != NULL && p->Parent() != m_pRoot) p = p->Parent();
  return (HTREEITEM)p;
}

HTREEITEM SECTreeBaseC::GetChildItem(HTREEITEM hItem) {
  _Node* p = GetNode(hItem);
  return p != NULL ? (HTREEITEM)p->FirstChild() : NULL;
}

HTREEITEM SECTreeBaseC::GetNextSiblingItem(HTREEITEM hItem) {
  _Node* p = GetNode(hItem);
  return p != NULL ? (HTREEITEM)p->Next() : NULL;
}

HTREEITEM SECTreeBaseC::GetPrevSiblingItem(HTREEITEM hItem) {
  _Node* p = GetNode(hItem);
  return p != NULL ? (HTREEITEM)p->Prev() : NULL;
}

HTREEITEM SECTreeBaseC::GetParentItem(HTREEITEM hItem) {
  _Node* p = GetNode(hItem);
  _Node* pParent = p != NULL ? p->Parent() : NULL;
  // The internal root is never handed out, so a top-level item has a null parent.
  return pParent == m_pRoot ? NULL : (HTREEITEM)pParent;
}

HTREEITEM SECTreeBaseC::GetFirstVisibleItem() { return ItemFromRow(m_nTopIndex); }

HTREEITEM SECTreeBaseC::GetNextVisibleItem(HTREEITEM hItem) {
  _Node* pNode = GetNode(hItem);
  const int nRow = RowFromItem(hItem);
  // A shown item's successor is just the next row. An item without a row is followed through the
  // tree in order until a shown one is met, so the search also works from inside a collapsed
  // branch.
  if (nRow >= 0) return ItemFromRow(nRow + 1);
  for (_Node* p = (_Node*)pNode->GetNextInOrder(); p != NULL; p = (_Node*)p->GetNextInOrder())
    if (IsNodeShown(p)) return (HTREEITEM)p;
  return NULL;
}

HTREEITEM SECTreeBaseC::GetPrevVisibleItem(HTREEITEM hItem) {
  _Node* pNode = GetNode(hItem);
  if (pNode == m_pRoot) return NULL;
  const int nRow = RowFromItem(hItem);
  // Same approach as GetNextVisibleItem in the other direction; the walk also stops at the root,
  // which is no item.
  if (nRow >= 0) return nRow > 0 ? ItemFromRow(nRow - 1) : NULL;
  for (_Node* p = (_Node*)pNode->GetPrevInOrder(); p != NULL && p != m_pRoot; p = (_Node*)p->GetPrevInOrder())
    if (IsNodeShown(p)) return (HTREEITEM)p;
  return NULL;
}

HTREEITEM SECTreeBaseC::GetDropHilightItem() { return ItemFromRow(m_nDropHilite); }
HTREEITEM SECTreeBaseC::GetCaretItem() { return ItemFromRow(m_nFocusItem); }

HTREEITEM SECTreeBaseC::GetFirstSelectedItem() {
  return ItemFromRow(SECListBaseC::GetNextItem(-1, LVNI_SELECTED | LVNI_BELOW));
}

HTREEITEM SECTreeBaseC::GetNextSelectedItem(HTREEITEM hItem) {
  _Node* pNode = GetNode(hItem);
  int nRow = RowFromItem(hItem);
  // For an item without a row, the search starts from the nearest earlier item that has one. If
  // there is none, nRow stays -1 and the search covers the list from its top.
  for (_Node* p = pNode; nRow < 0 && p != NULL && p != m_pRoot; p = (_Node*)p->GetPrevInOrder()) nRow = RowFromNode(p);
  return ItemFromRow(SECListBaseC::GetNextItem(nRow, LVNI_SELECTED | LVNI_BELOW));
}

HTREEITEM SECTreeBaseC::GetPrevSelectedItem(HTREEITEM hItem) {
  _Node* pNode = GetNode(hItem);
  int nRow = RowFromItem(hItem);
  for (_Node* p = pNode; nRow < 0 && p != NULL; p = (_Node*)p->GetNextInOrder()) nRow = RowFromNode(p);
  // The walk goes forward here, to the nearest later item with a row. If none follows, the start
  // is one past the last row, for instance 10 with ten rows, so that the last row is examined too.
  if (nRow < 0) nRow = GetItemCount();
  return ItemFromRow(SECListBaseC::GetNextItem(nRow, LVNI_SELECTED | LVNI_ABOVE));
}

BOOL SECTreeBaseC::ItemHasChildren(HTREEITEM hItem) {
  _Node* p = GetNode(hItem);
  return p != NULL && p->GetFirstChild() != NULL;
}

BOOL SECTreeBaseC::HasVirtualChildren(HTREEITEM hItem) {
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_CHILDREN | TVIF_HANDLE;
  tvi.hItem = hItem;
  // The owner is asked when the count is a callback. If it leaves I_CHILDRENCALLBACK unanswered,
  // that value is negative and counts as no children.
  return GetTreeItem(&tvi, FALSE, TRUE) && tvi.cChildren > 0;
}

BOOL SECTreeBaseC::IsItemExpanded(HTREEITEM hItem) {
  _Node* p = GetNode(hItem);
  return p != NULL && p->IsExpanded();
}

BOOL SECTreeBaseC::IsItemHidden(HTREEITEM hItem) {
  if (hItem == TVI_ROOT) return FALSE;
  _Node* p = GetNode(hItem);
  // An item is also hidden when any ancestor is. A collapsed ancestor doesn't count here;
  // IsNodeShown covers both.
  return p != NULL && (InheritedStateEx(p) & SEC_TVIS_EX_HIDDEN) != 0;
}

BOOL SECTreeBaseC::IsItemShown(HTREEITEM hItem) { return IsNodeShown(GetNode(hItem)); }

int SECTreeBaseC::CountItems(HTREEITEM hItem, BOOL bRecursive, BOOL bExpandedOnly) {
  _Node* pTop = GetNode(hItem);
  if (pTop == NULL) return 0;
  int n = 0;
  _Node* p = pTop->FirstChild();
  while (p != NULL) {
    ++n;
    // Walks the branch without recursion: down to the first child if allowed, otherwise to the
    // next sibling, climbing when there is none, and ending on return to pTop. For children A and
    // B, with A1 and A2 under A, the count is 4 when recursive, and 2 when not recursive or when A
    // is collapsed and bExpandedOnly is set. Hidden items are counted.
    if (bRecursive && p->FirstChild() != NULL && (!bExpandedOnly || p->IsExpanded())) {
      p = p->FirstChild();
      continue;
    }
    while (p != pTop && p->Next() == NULL) p = p->Parent();
    p = p != pTop ? p->Next() : NULL;
  }
  return n;
}
