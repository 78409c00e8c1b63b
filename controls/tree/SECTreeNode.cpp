// SECTreeNode.cpp - node links, pre-order walks, leaf-first freeing, and the sub-item text
// storage of the tree control.
#include "SECTreeNode.h"

#include "SECListCtrl.h"

// ---- SECTreeNode -----------------------------------------------------------------------
SECTreeNode* SECTreeNode::NextLeafAfter(SECTreeNode* pParent, const SECTreeNode* pTop) {
  // The freed node was unlinked and had no parent, so nothing remains to walk.
  if (pParent == NULL) return NULL;
  if (pParent->m_pFirstChild != NULL) return pParent->GetFirstLeaf();
  // pTop is never handed back: its own destructor is running, and deleting it here would free it
  // twice. Any other parent left childless is the next leaf.
  return pParent == pTop ? NULL : pParent;
}

SECTreeNode::~SECTreeNode() {
  // Leaves first, continuing from the freed leaf's parent: a deep chain costs one step per
  // node and no stack (invariant 2).
  SECTreeNode* p = GetFirstLeaf();
  // For a top with children A (a1, a2) and B the loop frees a1, a2, A, B, then NextLeafAfter meets
  // the top and returns NULL.
  while (p != NULL) {
    // Read before Unlink, which clears the link.
    SECTreeNode* pParent = p->m_pParent;
    // Unlinking moves the parent's first child on to the next sibling; without it the next round
    // would find the freed node again.
    p->Unlink();
    // This runs the same destructor, but a leaf has no first leaf, so its loop ends at once and
    // the calls do not nest.
    delete p;
    p = NextLeafAfter(pParent, this);
  }
}

// The child is not detached from an earlier place, so it must be unlinked before the call. Its own
// children come along with it.
BOOL SECTreeNode::AddChild(SECTreeNode* pChild, SECTreeNode* pAfter) {
  if (pChild == NULL) return FALSE;
  SECTreeNode* pFirst = GetFirstChild();
  // In an empty parent pAfter is not looked at: each position means the same there.
  if (pFirst == NULL) {
    SetFirstChild(pChild);
    pChild->SetPrevSibling(NULL);
    pChild->SetNextSibling(NULL);
  } else if (pAfter == SEC_TREENODE_FIRST) {
    pChild->SetPrevSibling(NULL);
    pChild->SetNextSibling(pFirst);
    pFirst->SetPrevSibling(pChild);
    SetFirstChild(pChild);
  } else {
    SECTreeNode* pPrev = NULL;
    if (pAfter == SEC_TREENODE_LAST || pAfter == (SECTreeNode*)2) {
      pPrev = pFirst->GetLastSibling();
    } else {
      // Checked before the first link is written, so a refusal leaves both nodes as they were.
      if (pAfter->GetParent() != this) return FALSE;
      pPrev = pAfter;
    }
    // With children A and C, adding B after A takes C as pNext and gives A, B, C. After the last
    // sibling pNext is NULL and only one neighbour changes.
    SECTreeNode* pNext = pPrev->GetNextSibling();
    pChild->SetPrevSibling(pPrev);
    pChild->SetNextSibling(pNext);
    pPrev->SetNextSibling(pChild);
    if (pNext != NULL) pNext->SetPrevSibling(pChild);
  }
  pChild->SetParent(this);
  return TRUE;
}

// Takes the node out together with its subtree, as its own children stay linked. A node without a
// parent or siblings is left unchanged.
void SECTreeNode::Unlink() {
  // Both neighbours are taken first, because they are joined to each other before this node's
  // links are cleared.
  SECTreeNode* pPrev = GetPrevSibling();
  SECTreeNode* pNext = GetNextSibling();
  if (pPrev != NULL) pPrev->SetNextSibling(pNext);
  if (pNext != NULL) pNext->SetPrevSibling(pPrev);
  SECTreeNode* pParent = GetParent();
  if (pParent != NULL && pParent->GetFirstChild() == this) pParent->SetFirstChild(pNext);
  SetPrevSibling(NULL);
  SetNextSibling(NULL);
  SetParent(NULL);
}

// Counts parents: the top node has level 0 and its children level 1.
int SECTreeNode::GetLevel() const {
  int n = 0;
  for (const SECTreeNode* p = GetParent(); p != NULL; p = p->GetParent()) ++n;
  return n;
}

SECTreeNode* SECTreeNode::GetLastSibling() const {
  const SECTreeNode* p = this;
  while (p->GetNextSibling() != NULL) p = p->GetNextSibling();
  return (SECTreeNode*)p;
}

SECTreeNode* SECTreeNode::GetLastChild() const {
  SECTreeNode* p = GetFirstChild();
  return p != NULL ? p->GetLastSibling() : NULL;
}

// Returns NULL for a childless node, never the node itself, whereas GetLastDescendant answers the
// node. The destructor's loop depends on that NULL to stop.
SECTreeNode* SECTreeNode::GetFirstLeaf() const {
  SECTreeNode* p = m_pFirstChild;
  if (p == NULL) return NULL;
  while (p->GetFirstChild() != NULL) p = p->GetFirstChild();
  return p;
}

SECTreeNode* SECTreeNode::GetLastDescendant() const {
  const SECTreeNode* p = this;
  while (p->GetLastChild() != NULL) p = p->GetLastChild();
  return (SECTreeNode*)p;
}

// The walk climbs until some ancestor has a next sibling. It is not bounded by a subtree and gives
// NULL after the last node of the whole tree.
SECTreeNode* SECTreeNode::GetNextInOrder() const {
  if (GetFirstChild() != NULL) return GetFirstChild();
  for (const SECTreeNode* p = this; p != NULL; p = p->GetParent())
    if (p->GetNextSibling() != NULL) return p->GetNextSibling();
  return NULL;
}

// Mirror of GetNextInOrder: for A (a1, a2) followed by B, the node before B is a2, and the node
// before a1 is A.
SECTreeNode* SECTreeNode::GetPrevInOrder() const {
  SECTreeNode* pPrev = GetPrevSibling();
  if (pPrev != NULL) return pPrev->GetLastDescendant();
  return GetParent();
}

BOOL SECTreeNode::IsAncestorOf(const SECTreeNode* pOther) const {
  if (pOther == NULL) return FALSE;
  // Starting at the parent means that a node is not its own ancestor.
  for (const SECTreeNode* p = pOther->GetParent(); p != NULL; p = p->GetParent())
    if (p == this) return TRUE;
  return FALSE;
}

// ---- SECTreeNodeX ----------------------------------------------------------------------
int SECTreeNodeX::s_nSkipping = 0;

void SECTreeNodeX::SetSkipLevel(WORD n) {
  // The counter moves only when the value changes between zero and non-zero: 0 to 3 adds one, 3 to
  // 5 changes nothing, 5 to 0 takes one off.
  if ((m_nSkipLevel != 0) != (n != 0)) s_nSkipping += n != 0 ? 1 : -1;
  m_nSkipLevel = n;
}

int SECTreeNodeX::SkipLevel(int* pDepth) const {
  int nDepth = 0;
  const SECTreeNode* p = this;
  // Follows the raw links, since the virtual GetParent calls this method and would recurse. The
  // cast requires every node above to be a SECTreeNodeX.
  for (const SECTreeNode* q = m_pParent; q != NULL; q = ((const SECTreeNodeX*)q)->m_pParent) {
    p = q;
    ++nDepth;
  }
  if (pDepth != NULL) *pDepth = nDepth;
  return ((const SECTreeNodeX*)p)->m_nSkipLevel;
}

SECTreeNode* SECTreeNodeX::GetParent() const {
  if (s_nSkipping == 0) return m_pParent;
  int nDepth = 0;
  const int n = SkipLevel(&nDepth);
  // With level 2 skipped, a node at depth 3 answers its grandparent at depth 1. The qualified call
  // reads the raw link.
  if (n != 0 && nDepth == n + 1 && m_pParent != NULL) return m_pParent->SECTreeNode::GetParent();
  return m_pParent;
}

SECTreeNode* SECTreeNodeX::GetFirstChild() const {
  if (s_nSkipping == 0) return m_pFirstChild;
  int nDepth = 0;
  const int n = SkipLevel(&nDepth);
  // The counterpart for the node just above the skipped level: it answers its first child's first
  // child.
  if (n != 0 && nDepth == n - 1) return m_pFirstChild != NULL ? m_pFirstChild->SECTreeNode::GetFirstChild() : NULL;
  return m_pFirstChild;
}

SECTreeNode* SECTreeNodeX::GetNextSibling() const {
  if (s_nSkipping == 0) return m_pNext;
  int nDepth = 0;
  const int n = SkipLevel(&nDepth);
  // The last node of a sibling group below the skipped level goes on with the first child of its
  // parent's next sibling, so cousins read as siblings.
  if (n != 0 && nDepth == n + 1 && m_pNext == NULL) {
    SECTreeNode* pUncle = m_pParent != NULL ? m_pParent->SECTreeNode::GetNextSibling() : NULL;
    return pUncle != NULL ? pUncle->SECTreeNode::GetFirstChild() : NULL;
  }
  return m_pNext;
}

SECTreeNode* SECTreeNodeX::GetPrevSibling() const {
  if (s_nSkipping == 0) return m_pPrev;
  int nDepth = 0;
  const int n = SkipLevel(&nDepth);
  // Going backwards, the neighbour is the last child of the parent's previous sibling, found by
  // walking that group to its end.
  if (n != 0 && nDepth == n + 1 && m_pPrev == NULL) {
    SECTreeNode* pUncle = m_pParent != NULL ? m_pParent->SECTreeNode::GetPrevSibling() : NULL;
    SECTreeNode* pCousin = pUncle != NULL ? pUncle->SECTreeNode::GetFirstChild() : NULL;
    if (pCousin == NULL) return NULL;
    while (pCousin->SECTreeNode::GetNextSibling() != NULL) pCousin = pCousin->SECTreeNode::GetNextSibling();
    return pCousin;
  }
  return m_pPrev;
}

// ---- _Node -----------------------------------------------------------------------------
_Node::_Node() : m_bSplit(FALSE), m_cxHead(0), m_dwStateEx(0), m_cyHint(0), m_pRow(NULL) {
  // Leaves the text pointer NULL, which the destructor tests, and the state 0, so a new node is
  // collapsed.
  memset(&m_item, 0, sizeof(m_item));
  // Zero would name the first picture of the list; a negative index fails the range check in
  // painting.
  m_item.iImage = -12;
  m_item.iSelectedImage = -12;
}

_Node::~_Node() {
  // The node owns its text as a new[] array. The callback marker is no memory and must not be
  // deleted.
  if (m_item.pszText != NULL && m_item.pszText != LPSTR_TEXTCALLBACKA) delete[] m_item.pszText;
  m_item.pszText = NULL;
  SetSkipLevel(0);
}

// ---- SECSubItemTextStorage -------------------------------------------------------------
SECSubItemTextStorage::SECSubItemTextStorage() : m_map(10) {}

SECSubItemTextStorage::~SECSubItemTextStorage() {
  ForEachArray([](CStringArray* pArr) { delete pArr; });
  // The map holds bare pointers, so the arrays had to be deleted first; this frees only the
  // entries.
  m_map.RemoveAll();
}

BOOL SECSubItemTextStorage::SetText(HTREEITEM hItem, int nCol, LPCSTR lpszText) {
  if (nCol < 1) return FALSE;
  CStringArray* pArr = NULL;
  try {
    if (!m_map.Lookup(hItem, pArr)) {
      // The table grows with the items so that a large tree keeps short bucket chains.
      if ((UINT)m_map.GetCount() >= 4 * m_map.GetHashTableSize()) m_map.InitHashTable(m_map.GetHashTableSize() * 8 + 1);
      pArr = new CStringArray;
      m_map.SetAt(hItem, pArr);
    }
    // Column n lives in slot n - 1. Storing column 3 of a new item makes three slots, the first
    // two empty; a longer array is never shortened.
    if (pArr->GetSize() < nCol) pArr->SetSize(nCol);
    pArr->SetAt(nCol - 1, lpszText != NULL ? lpszText : "");
  } catch (CException* e) {
    e->ReportError(MB_OK);
    e->Delete();
    if (pArr != NULL) RemoveItem(hItem);
    return FALSE;
  }
  return TRUE;
}

// The buffer is filled in both cases. FALSE means that there is no slot for the column; an empty
// slot answers TRUE with an empty text.
BOOL SECSubItemTextStorage::GetText(HTREEITEM hItem, int nCol, LPSTR lpszBuf, int cbBuf) const {
  CStringArray* pArr = NULL;
  if (m_map.Lookup(hItem, pArr) && nCol >= 1 && nCol - 1 < pArr->GetSize()) {
    SECListCopyText(lpszBuf, cbBuf, pArr->GetAt(nCol - 1));
    return TRUE;
  }
  SECListCopyText(lpszBuf, cbBuf, "");
  return FALSE;
}

BOOL SECSubItemTextStorage::RemoveItem(HTREEITEM hItem) {
  CStringArray* pArr = NULL;
  if (!m_map.Lookup(hItem, pArr)) return FALSE;
  delete pArr;
  m_map.RemoveKey(hItem);
  return TRUE;
}

BOOL SECSubItemTextStorage::MoveColumn(HTREEITEM hItem, int nFrom, int nTo) {
  CStringArray* pArr = NULL;
  if (!m_map.Lookup(hItem, pArr)) return FALSE;
  if (nFrom >= 1 && nTo >= 1 && nFrom - 1 < pArr->GetSize()) {
    // Copied because RemoveAt destroys the element. Moving column 1 to 3 in a, b, c leaves b, c
    // and then gives b, c, a.
    const CString s = pArr->GetAt(nFrom - 1);
    pArr->RemoveAt(nFrom - 1);
    pArr->InsertAt(nTo - 1 <= pArr->GetSize() ? nTo - 1 : pArr->GetSize(), s);
  } else if (nTo >= 1 && nTo - 1 < pArr->GetSize()) {
    // The moved column has no stored text here, so an empty slot is put in to push the later texts
    // one to the right.
    pArr->InsertAt(nTo - 1, CString());
  }
  return TRUE;
}

BOOL SECSubItemTextStorage::InsertColumn(int nCol) {
  if (nCol < 1) return TRUE;
  ForEachArray([nCol](CStringArray* pArr) {
    // Short arrays are padded up to the new column: one text and nCol 4 give three slots, and the
    // insertion makes it four.
    if (pArr->GetSize() < nCol - 1) pArr->SetSize(nCol - 1);
    pArr->InsertAt(nCol - 1, CString());
  });
  return TRUE;
}

BOOL SECSubItemTextStorage::RemoveColumn(int nCol) {
  if (nCol < 1) return TRUE;
  ForEachArray([nCol](CStringArray* pArr) {
    // An array too short for the column has nothing to remove and nothing to shift.
    if (nCol - 1 < pArr->GetSize()) pArr->RemoveAt(nCol - 1);
  });
  return TRUE;
}
