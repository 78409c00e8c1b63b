// CQTreeCtlComposition.cpp - the product-structure tree: node texts and images, node lookups,
// removals and moves, refreshes of copies, composition codes around a node, keys and mouse.
// The builds are in CQTreeCtlCompositionBuild.cpp.
#include "CQTreeCtlComposition.h"

#include <vector>

#include "CQTreeCtlCompositionLazy.h"
#include "QVCompositionRes.h"

IMPLEMENT_DYNAMIC(CQCTreeCtrl, CTreeCtrl)
IMPLEMENT_DYNAMIC(CQTreeCtlComposition, CQCTreeCtrl)

void CQCTreeCtrl::SetTreeStyle(DWORD dwStyle, BOOL bSet) {
  if (bSet) ModifyStyle(0, dwStyle);
  else ModifyStyle(dwStyle, 0);
  ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BEGIN_MESSAGE_MAP(CQTreeCtlComposition, CQCTreeCtrl)
  ON_WM_DESTROY()
  ON_WM_RBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDINGA, OnItemExpanding)
  ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDINGW, OnItemExpanding)
END_MESSAGE_MAP()

CQTreeCtlComposition::CQTreeCtlComposition()
    : m_model(NULL), m_entries(NULL), m_building(0), m_root(NULL), m_pendingRemoval(0), m_pendingRow(-1),
      m_currentCode(NULL), m_lazy(new LazyTree) {}

CQTreeCtlComposition::~CQTreeCtlComposition() { delete m_lazy; }

// ---- texts, images, nodes --------------------------------------------------------------------

CString CQTreeCtlComposition::TopText(LPCSTR pszCode) const { return pszCode + m_model->GetItemName(pszCode, TRUE); }

CString CQTreeCtlComposition::ComponentText(const _composition& rec) const {
  const CString C = QVCOMP_TEXT(rec, INITEMCODE), E = QVCOMP_TEXT(rec, EDITIONCODE);
  return C + m_model->GetItemName(C, TRUE) + (E == m_model->Wildcard() ? CString() : E);
}

int CQTreeCtlComposition::GetImageIndex(LPCSTR pszType) const {
  int n = 0;
  if (m_images.Lookup(pszType, n) || m_images.Lookup("B", n)) return n;
  return 0;
}

int CQTreeCtlComposition::GetCopyImageIndex(LPCSTR pszType) const {
  int n = 0;
  if (m_copyImages.Lookup(pszType, n) || m_copyImages.Lookup("B", n)) return n;
  return 0;
}

HTREEITEM CQTreeCtlComposition::AddNode(LPCSTR pszText, int nImage, LPARAM lData, HTREEITEM hParent, HTREEITEM hAfter,
                                        BOOL bWaiting) {
  TVINSERTSTRUCTA ins = {};
  ins.hParent = hParent;
  ins.hInsertAfter = hAfter;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | (bWaiting ? TVIF_CHILDREN : 0);
  ins.item.pszText = const_cast<LPSTR>(pszText);
  ins.item.iImage = nImage;
  ins.item.iSelectedImage = nImage;
  ins.item.lParam = lData;
  ins.item.cChildren = bWaiting ? 1 : 0;
  return InsertItem(&ins);
}

// ---- nodes kept aside ----------------------------------------------------------------------------

void CQTreeCtlComposition::EnsureChildNodes(HTREEITEM hNode) {
  if (hNode == NULL) return;
  const auto it = m_lazy->waiting.find(hNode);
  if (it == m_lazy->waiting.end()) return;
  const int nNode = it->second;
  m_lazy->waiting.erase(it);
  for (int c = m_lazy->nodes[(size_t)nNode].first; c >= 0; c = m_lazy->nodes[(size_t)c].next) {
    LazyTree::Node& n = m_lazy->nodes[(size_t)c];
    const BOOL bWaiting = n.first >= 0;
    HTREEITEM h = AddNode(n.text.c_str(), n.image, n.data, hNode, TVI_LAST, bWaiting);
    if (h == NULL) continue;
    m_nodeKeys.SetAt(h, n.key.c_str());
    m_model->m_nodeRows.SetAt(h, n.row);
    m_nodeCodes.SetAt(h, n.code.c_str());
    n.shown = true;
    if (bWaiting) m_lazy->waiting[h] = c;
  }
}

void CQTreeCtlComposition::ShowAllNodes() {
  while (!m_lazy->waiting.empty()) EnsureChildNodes(m_lazy->waiting.begin()->first);
}

BOOL CQTreeCtlComposition::HasWaitingChildren(HTREEITEM hItem) const {
  return m_lazy->waiting.find(hItem) != m_lazy->waiting.end();
}

HTREEITEM CQTreeCtlComposition::GetChildItem(HTREEITEM hItem) const {
  if (hItem != NULL && HasWaitingChildren(hItem)) const_cast<CQTreeCtlComposition*>(this)->EnsureChildNodes(hItem);
  return CQCTreeCtrl::GetChildItem(hItem);
}

BOOL CQTreeCtlComposition::Expand(HTREEITEM hItem, UINT nCode) {
  if (nCode & TVE_EXPAND) EnsureChildNodes(hItem);
  return CQCTreeCtrl::Expand(hItem, nCode);
}

// A node opened by the mouse or the keyboard gets its children first.
BOOL CQTreeCtlComposition::OnItemExpanding(NMHDR* pNotify, LRESULT* pResult) {
  const NMTREEVIEWA* pTree = reinterpret_cast<const NMTREEVIEWA*>(pNotify);
  if (pTree->action & TVE_EXPAND) EnsureChildNodes(pTree->itemNew.hItem);
  *pResult = 0;
  return FALSE;
}

void CQTreeCtlComposition::ShowTreeMessage(UINT nID) {
  m_strWork[0].LoadString(nID);
  AfxMessageBox(m_strWork[0], MB_OK);
}

// ---- lookups -------------------------------------------------------------------------------------

int CQTreeCtlComposition::GetNodeRow(HTREEITEM hNode) const {
  if (hNode == NULL || GetParentItem(hNode) == NULL) return -1;
  int nRow = -1;
  if (!m_model->m_nodeRows.Lookup(hNode, nRow)) return -1;
  return nRow;
}

int CQTreeCtlComposition::IsSelectionOwn() const {
  HTREEITEM hSel = GetSelectedItem();
  if (hSel == NULL || GetParentItem(hSel) == NULL) return 1;
  return (int)GetItemData(hSel);
}

BOOL CQTreeCtlComposition::IsSelectionPlainRow() const { return !m_model->IsChildWithStructure(GetSelectionRow()); }

HTREEITEM CQTreeCtlComposition::TopAncestor(HTREEITEM hNode) const {
  while (hNode != NULL) {
    HTREEITEM hParent = GetParentItem(hNode);
    if (hParent == NULL || hParent == m_root) return hNode;
    hNode = hParent;
  }
  return NULL;
}

CString CQTreeCtlComposition::GetFinalItemOfNode(HTREEITEM hNode) const {
  CString strCode;
  HTREEITEM hTop = TopAncestor(hNode);
  if (hTop != NULL) m_topCodes.Lookup(hTop, strCode);
  return strCode;
}

CString CQTreeCtlComposition::GetTopNodeText(HTREEITEM hNode) const {
  HTREEITEM hTop = TopAncestor(hNode);
  return hTop != NULL ? GetItemText(hTop) : CString();
}

void CQTreeCtlComposition::ReselectCaret() {
  HTREEITEM hSel = GetSelectedItem();
  if (hSel == NULL) return;
  SelectItem(NULL);
  SelectItem(hSel);
}

void CQTreeCtlComposition::ExpandSelection() {
  HTREEITEM hSel = GetSelectedItem();
  if (hSel != NULL) Expand(hSel, TVE_EXPAND);
}

// ---- entries and removal ------------------------------------------------------------------------

void CQTreeCtlComposition::ForgetNode(HTREEITEM hNode) {
  m_lazy->waiting.erase(hNode);
  m_model->m_nodeRows.RemoveKey(hNode);
  m_nodeKeys.RemoveKey(hNode);
  m_nodeCodes.RemoveKey(hNode);
  CString strCode;
  if (m_topCodes.Lookup(hNode, strCode)) {
    m_topCodes.RemoveKey(hNode);
    HTREEITEM hTop = NULL;
    if (m_topNodes.Lookup(strCode, hTop) && hTop == hNode) m_topNodes.RemoveKey(strCode);
  }
}

// Deletes the node and its subtree after removing the entries of every node in it.
void CQTreeCtlComposition::DeleteWithEntries(HTREEITEM hNode) {
  std::vector<HTREEITEM> stack(1, hNode);
  while (!stack.empty()) {
    HTREEITEM h = stack.back();
    stack.pop_back();
    ForgetNode(h);  // children still waiting go with the entry
    for (HTREEITEM c = CQCTreeCtrl::GetChildItem(h); c != NULL; c = GetNextSiblingItem(c)) stack.push_back(c);
  }
  DeleteItem(hNode);
}

void CQTreeCtlComposition::DeleteChildren(HTREEITEM hNode) {
  if (hNode == NULL) return;
  if (m_lazy->waiting.erase(hNode) != 0) {
    // Children that never came into the window go unseen; the button goes with them (the
    // control clears it itself only when it deletes a last child it holds).
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = hNode;
    item.cChildren = 0;
    SetItem(&item);
  }
  std::vector<HTREEITEM> children;
  for (HTREEITEM c = CQCTreeCtrl::GetChildItem(hNode); c != NULL; c = GetNextSiblingItem(c)) children.push_back(c);
  for (HTREEITEM c : children) DeleteWithEntries(c);
}

void CQTreeCtlComposition::RemoveNodesOfRows(const std::function<bool(int)>& isTaken, HTREEITEM hKeep) {
  const int nRows = (int)m_model->GetRowCount();
  std::vector<HTREEITEM> inWindow;
  POSITION pos = m_model->m_nodeRows.GetStartPosition();
  while (pos != NULL) {
    HTREEITEM h;
    int r;
    m_model->m_nodeRows.GetNextAssoc(pos, h, r);
    if (h != hKeep && r >= 0 && r < nRows && isTaken(r)) inWindow.push_back(h);
  }
  bool bUnlinked = false;
  for (size_t i = 0; i < m_lazy->nodes.size(); ++i) {
    const LazyTree::Node& n = m_lazy->nodes[i];
    if (n.shown || n.parent < 0 || n.row < 0 || n.row >= nRows || !isTaken(n.row)) continue;
    const int nRow = n.row;
    m_lazy->Unlink((int)i);
    const auto itOwn = m_lazy->ownOfRow.find(nRow);
    if (itOwn != m_lazy->ownOfRow.end() && itOwn->second == (int)i) m_lazy->ownOfRow.erase(itOwn);
    bUnlinked = true;
  }
  if (bUnlinked) {
    // A node whose waiting children all went loses its button, as one whose last child the
    // control deleted does.
    std::vector<HTREEITEM> emptied;
    for (const auto& w : m_lazy->waiting)
      if (m_lazy->nodes[(size_t)w.second].first < 0) emptied.push_back(w.first);
    for (HTREEITEM h : emptied) {
      m_lazy->waiting.erase(h);
      TVITEMA item = {};
      item.mask = TVIF_CHILDREN;
      item.hItem = h;
      item.cChildren = 0;
      SetItem(&item);
    }
  }
  for (HTREEITEM h : inWindow) {
    int r;
    if (m_model->m_nodeRows.Lookup(h, r)) RemoveNode(h, TRUE);  // not already gone with another
  }
}

void CQTreeCtlComposition::ForgetSubtree(HTREEITEM hNode) {
  if (hNode == NULL) return;
  m_model->m_nodeRows.RemoveKey(hNode);
  m_nodeKeys.RemoveKey(hNode);
  m_nodeCodes.RemoveKey(hNode);
  DeleteChildren(hNode);
}

void CQTreeCtlComposition::RemoveNode(HTREEITEM hNode, BOOL bWithChildren) {
  if (hNode == NULL) return;
  HTREEITEM hParent = GetParentItem(hNode);
  if (hParent == NULL) return;
  m_building = 1;
  if (hParent == m_root) {
    CString strCode;
    if (m_topCodes.Lookup(hNode, strCode)) {
      m_topNodes.RemoveKey(strCode);
      m_model->m_finalItems.RemoveKey(strCode);
    }
    m_topCodes.RemoveKey(hNode);
  }
  m_model->m_nodeRows.RemoveKey(hNode);
  m_nodeKeys.RemoveKey(hNode);
  m_nodeCodes.RemoveKey(hNode);
  // Children that move up must be in the window; children that go with the node need not.
  if (!bWithChildren) EnsureChildNodes(hNode);
  m_lazy->waiting.erase(hNode);
  std::vector<HTREEITEM> children;
  for (HTREEITEM c = CQCTreeCtrl::GetChildItem(hNode); c != NULL; c = GetNextSiblingItem(c)) children.push_back(c);
  for (HTREEITEM c : children) {
    if (!bWithChildren) MoveNode(c, hParent);
    DeleteWithEntries(c);
  }
  DeleteItem(hNode);
  m_building = 0;
}

void CQTreeCtlComposition::DeleteNodeOfRow(HTREEITEM hNode, int nRow) {
  if (hNode == NULL) return;
  if (nRow < 0) {
    // A final item's node: the components that use the final item go with it, wherever they
    // are in the tree. A node of the three-pass build has no key of its own; its final item
    // code stands for it, so that the nodes of other final items' root rows (child and code
    // both empty) are never taken.
    CString strKey;
    if (!m_nodeKeys.Lookup(hNode, strKey)) m_topCodes.Lookup(hNode, strKey);
    if (!strKey.IsEmpty()) {
      RemoveNodesOfRows(
          [&](int r) {
            const _composition& rec = m_model->Row(r);
            return QVCOMP_TEXT(rec, INITEMCODE) + QVCOMP_TEXT(rec, EDITIONCODE) == strKey;
          },
          hNode);
    }
    RemoveNode(hNode, TRUE);
    return;
  }
  HTREEITEM hParent = GetParentItem(hNode);
  if (hParent != NULL) SelectItem(hParent);
  RemoveNode(hNode, m_model->IsChildWithStructure(nRow));
}

HTREEITEM CQTreeCtlComposition::NodeOfRowNearSelection(int nRow) const {
  HTREEITEM hSel = GetSelectedItem();
  if (hSel == NULL) return NULL;
  if (GetNodeRow(hSel) == nRow) return hSel;
  for (HTREEITEM c = GetChildItem(hSel); c != NULL; c = GetNextSiblingItem(c))
    if (GetNodeRow(c) == nRow) return c;
  return hSel;
}

void CQTreeCtlComposition::RemoveRowNode(int nRow) { RemoveNode(NodeOfRowNearSelection(nRow), TRUE); }

int CQTreeCtlComposition::MoveNode(HTREEITEM hNode, HTREEITEM hNewParent) {
  char szText[128] = {0};
  TVITEMA item = {};
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  item.hItem = hNode;
  item.pszText = szText;
  item.cchTextMax = (int)sizeof(szText);
  GetItem(&item);
  HTREEITEM hNew = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, szText, item.iImage,
                              item.iSelectedImage, 0, 0, item.lParam, hNewParent, TVI_SORT);
  CString strKey;
  if (m_nodeKeys.Lookup(hNode, strKey)) m_nodeKeys.SetAt(hNew, strKey);
  int nRow = -1;
  if (m_model->m_nodeRows.Lookup(hNode, nRow)) m_model->m_nodeRows.SetAt(hNew, nRow);
  m_nodeCodes.SetAt(hNew, nRow >= 0 && nRow < m_model->GetRowCount() ? QVCOMP_TEXT(m_model->Row(nRow), EDITIONCODE)
                                                                     : CString());
  Expand(hNewParent, TVE_EXPAND);
  // Moved children sort in at every level, so waiting ones come into the window first.
  std::vector<HTREEITEM> children;
  for (HTREEITEM c = GetChildItem(hNode); c != NULL; c = GetNextSiblingItem(c)) children.push_back(c);
  for (HTREEITEM c : children) {
    MoveNode(c, hNew);
    DeleteWithEntries(c);
  }
  return 1;
}

// ---- refreshes ---------------------------------------------------------------------------------------

void CQTreeCtlComposition::UpdateNodeOfRow(int nRow, LPCSTR pszOldChild, LPCSTR pszOldCode) {
  HTREEITEM hNode = NodeOfRowNearSelection(nRow);
  if (hNode == NULL || nRow < 0 || nRow >= m_model->GetRowCount()) return;
  const _composition& rec = m_model->Row(nRow);
  const CString C = QVCOMP_TEXT(rec, INITEMCODE), E = QVCOMP_TEXT(rec, EDITIONCODE);
  const CString strNewType = m_model->GetItemType(C), strOldType = m_model->GetItemType(pszOldChild);
  SetItemText(hNode, ComponentText(rec));
  m_nodeCodes.SetAt(hNode, E);
  const int nImage = GetImageIndex(strNewType);
  SetItemImage(hNode, nImage, nImage);
  if ((strOldType != strNewType || strNewType == "P") && (C != pszOldChild || E != pszOldCode)) DeleteChildren(hNode);
  HTREEITEM hTop = NULL;
  // The copy goes in only where no copy is left, so that an edit that keeps the same final
  // item as child does not show its structure twice.
  if (strNewType == "P" && m_topNodes.Lookup(C, hTop) && GetChildItem(hNode) == NULL) {
    CopySubtree(hTop);
    InsertCopiedSubtree(hNode);
  }
}

void CQTreeCtlComposition::RefreshFinalItemCopies(LPCSTR pszCode) {
  HTREEITEM hTop = NULL;
  if (!m_topNodes.Lookup(pszCode, hTop)) return;
  CopySubtree(hTop);
  if (m_model->GetItemType(pszCode) == "P") {
    for (int r = 0, n = m_model->GetRowCount(); r < n; ++r) {
      if (!QVCOMP_IS(m_model->Row(r), INITEMCODE, pszCode)) continue;
      POSITION pos = m_model->m_nodeRows.GetStartPosition();
      bool bFound = false;
      while (pos != NULL && !bFound) {
        HTREEITEM h;
        int nRow;
        m_model->m_nodeRows.GetNextAssoc(pos, h, nRow);
        if (nRow != r) continue;
        DeleteChildren(h);
        InsertCopies(h);
        bFound = true;
      }
      // A use not yet in the window gets its new copy where it waits.
      const auto itOwn = m_lazy->ownOfRow.find(r);
      if (!bFound && itOwn != m_lazy->ownOfRow.end() && !m_lazy->nodes[(size_t)itOwn->second].shown) {
        LazyTree::Node& n = m_lazy->nodes[(size_t)itOwn->second];
        n.first = n.last = -1;
        InsertCopiesLazy(itOwn->second);
      }
    }
  }
  m_subtree.RemoveAll();
}

void CQTreeCtlComposition::RefreshFinalItem(LPCSTR pszCode) {
  HTREEITEM hTop = NULL;
  if (!m_topNodes.Lookup(pszCode, hTop)) return;
  RefreshFinalItemCopies(pszCode);
  SetItemText(hTop, TopText(pszCode));
}

// ---- composition codes around a node ----------------------------------------------------------------

void CQTreeCtlComposition::CollectCodesUp(HTREEITEM hNode, CString& strCode, int& nCount) const {
  for (; hNode != NULL; hNode = GetParentItem(hNode)) {
    const int nRow = GetNodeRow(hNode);
    if (nRow == -1) break;
    const CString E = QVCOMP_TEXT(m_model->Row(nRow), EDITIONCODE);
    if (E.IsEmpty() || E == m_model->Wildcard()) continue;
    if (nCount == 0) {
      strCode = E;
      nCount = 1;
    } else if (E != strCode) {
      ++nCount;
      return;
    }
  }
}

// The node, then its children, then its following siblings; a node with a second distinct code
// counts it and ends its own walk (its children and later siblings), while the walks above it
// go on with their siblings.
void CQTreeCtlComposition::CollectCodesDown(HTREEITEM hNode, CString& strCode, int& nCount) const {
  for (; hNode != NULL; hNode = GetNextSiblingItem(hNode)) {
    const int nRow = GetNodeRow(hNode);
    if (nRow >= 0) {
      const CString E = QVCOMP_TEXT(m_model->Row(nRow), EDITIONCODE);
      if (!E.IsEmpty() && E != m_model->Wildcard()) {
        if (nCount == 0) {
          strCode = E;
          nCount = 1;
        } else if (E != strCode) {
          ++nCount;
          return;
        }
      }
    }
    CollectCodesDown(GetChildItem(hNode), strCode, nCount);
  }
}

// ---- keys and mouse ------------------------------------------------------------------------------------

void CQTreeCtlComposition::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_BACK || nChar == VK_PRIOR) {
    HTREEITEM hNode = GetSelectedItem();
    // The nearest node, from the selection upwards, that is expanded gets collapsed.
    while (hNode != NULL && !((GetItemState(hNode, TVIS_EXPANDED) & TVIS_EXPANDED) && ItemHasChildren(hNode)))
      hNode = GetParentItem(hNode);
    if (hNode != NULL) Expand(hNode, TVE_COLLAPSE);
    else hNode = GetRootItem();
    SelectItem(NULL);
    SelectItem(hNode);
    return;
  }
  if (nChar == VK_NEXT) {
    HTREEITEM hNode = GetSelectedItem();
    if (hNode != NULL) Expand(hNode, TVE_EXPAND);
    SelectItem(NULL);
    SelectItem(hNode);
    return;
  }
  CQCTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQTreeCtlComposition::OnRButtonDown(UINT nFlags, CPoint point) {
  HTREEITEM hNode = HitTest(point);
  if (hNode != NULL) SelectItem(hNode);
  CQCTreeCtrl::OnRButtonDown(nFlags, point);
}

// The image list belongs to the form that made it; the tree lets go of it when its window goes,
// and the owner destroys it once.
void CQTreeCtlComposition::OnDestroy() {
  m_lazy->Clear();
  CQCTreeCtrl::OnDestroy();
  if (m_hWnd != NULL && ::IsWindow(m_hWnd)) TreeView_SetImageList(m_hWnd, NULL, TVSIL_NORMAL);
}

// ---- invariants -----------------------------------------------------------------------------------------

bool CQTreeCtlComposition::CheckInvariants() const {
  bool ok = QV_CHECK(m_building == 0);  // T4
  if (m_hWnd == NULL) return ok;
  // Walk every node: T1 (one entry per node but the root), T3 (copies below copies).
  int nNodes = 0, nWaiting = 0;
  struct Item {
    HTREEITEM h;
    bool inCopy;
  };
  std::vector<Item> stack;
  for (HTREEITEM h = GetRootItem(); h != NULL; h = GetNextSiblingItem(h)) stack.push_back({h, false});
  while (!stack.empty()) {
    const Item it = stack.back();
    stack.pop_back();
    const bool bTop = GetParentItem(it.h) == NULL;
    const DWORD_PTR data = GetItemData(it.h);
    if (!bTop) {
      ++nNodes;
      int r;
      ok &= QV_CHECK(m_model->m_nodeRows.Lookup(it.h, r));
      if (it.inCopy) ok &= QV_CHECK(data == 0);
    } else {
      ok &= QV_CHECK(data == 1);
    }
    const bool bCopy = it.inCopy || (!bTop && data == 0);
    HTREEITEM hChild = CQCTreeCtrl::GetChildItem(it.h);
    if (HasWaitingChildren(it.h)) {
      ++nWaiting;
      ok &= QV_CHECK(hChild == NULL);  // T5
    }
    for (HTREEITEM c = hChild; c != NULL; c = GetNextSiblingItem(c)) stack.push_back({c, bCopy});
  }
  ok &= QV_CHECK(m_model->m_nodeRows.GetCount() == nNodes);
  ok &= QV_CHECK(nWaiting == (int)m_lazy->waiting.size());  // T5: every waiting node is in the tree
  // T2
  ok &= QV_CHECK(m_topNodes.GetCount() == m_topCodes.GetCount());
  POSITION pos = m_topNodes.GetStartPosition();
  while (pos != NULL) {
    CString strCode, strBack;
    HTREEITEM h;
    m_topNodes.GetNextAssoc(pos, strCode, h);
    int r = 0;
    ok &= QV_CHECK(m_topCodes.Lookup(h, strBack) && strBack == strCode);
    ok &= QV_CHECK(GetParentItem(h) == m_root);
    ok &= QV_CHECK(m_model->m_nodeRows.Lookup(h, r) && r == -1);
  }
  return ok;
}
