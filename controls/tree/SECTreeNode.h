// SECTreeNode.h - the linked nodes the tree control keeps its items in, and the store of
// per-item texts of the columns after the tree column.
//
// Design note
//   A node knows its parent, next and previous sibling and first child; the tree walks the
//   links only through the virtual getters (SECTreeNodeX may skip one level for navigation).
//   _Node is the tree's item record: its TVITEM description holds text, images, state,
//   child count and the owner's value; an item handle is the address of its _Node.
//   SECSubItemTextStorage maps an item to the texts of its columns 1 and up, so that they
//   survive while the item has no row.
//   Invariants:
//   1. A node is linked under at most one parent; sibling links are symmetric.
//   2. Subtrees are freed leaves first in a loop, never by recursion, in time linear in
//      their size whatever their depth.
//   3. Every text handed out of the storage is cut on a CP932 character boundary and
//      zero-terminated.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>
#include <afxtempl.h>
#include <commctrl.h>

class SECListItem;

// Positions of AddChild besides "after this sibling".
#define SEC_TREENODE_FIRST ((SECTreeNode*)0)
#define SEC_TREENODE_LAST ((SECTreeNode*)1)

class SECTreeNode {
public:
  SECTreeNode() : m_pParent(NULL), m_pNext(NULL), m_pPrev(NULL), m_pFirstChild(NULL) {}
  virtual ~SECTreeNode();
  virtual SECTreeNode* GetParent() const { return m_pParent; }
  virtual SECTreeNode* GetNextSibling() const { return m_pNext; }
  virtual SECTreeNode* GetPrevSibling() const { return m_pPrev; }
  virtual SECTreeNode* GetFirstChild() const { return m_pFirstChild; }
  virtual SECTreeNode* SetParent(SECTreeNode* p) { return m_pParent = p; }
  virtual SECTreeNode* SetNextSibling(SECTreeNode* p) { return m_pNext = p; }
  virtual void SetPrevSibling(SECTreeNode* p) { m_pPrev = p; }
  virtual void SetFirstChild(SECTreeNode* p) { m_pFirstChild = p; }
  virtual BOOL IsExpanded() const { return FALSE; }
  virtual void SetExpanded(BOOL) {}

  // Links pChild under this node: first (SEC_TREENODE_FIRST), last (SEC_TREENODE_LAST or
  // the value 2) or after the sibling pAfter; 0 when pAfter is not a child of this node.
  BOOL AddChild(SECTreeNode* pChild, SECTreeNode* pAfter);
  void Unlink();
  int GetLevel() const;
  SECTreeNode* GetLastSibling() const;
  SECTreeNode* GetLastChild() const;
  SECTreeNode* GetFirstLeaf() const;
  SECTreeNode* GetLastDescendant() const;
  SECTreeNode* GetNextInOrder() const;
  SECTreeNode* GetPrevInOrder() const;
  BOOL IsAncestorOf(const SECTreeNode* pOther) const;
  // The next node to free after pFreed's removal when a subtree under pTop is freed leaves
  // first: the first leaf of pFreed's parent, or the parent itself once it is a leaf.
  static SECTreeNode* NextLeafAfter(SECTreeNode* pParent, const SECTreeNode* pTop);

protected:
  SECTreeNode* m_pParent;
  SECTreeNode* m_pNext;
  SECTreeNode* m_pPrev;
  SECTreeNode* m_pFirstChild;
};

class SECTreeNodeX : public SECTreeNode {
public:
  SECTreeNodeX() : m_nSkipLevel(0) {}
  ~SECTreeNodeX() override { SetSkipLevel(0); }
  SECTreeNode* GetParent() const override;
  SECTreeNode* GetNextSibling() const override;
  SECTreeNode* GetPrevSibling() const override;
  SECTreeNode* GetFirstChild() const override;
  // Only the top node's value counts; 0: no level is skipped.
  WORD GetSkipLevel() const { return m_nSkipLevel; }
  void SetSkipLevel(WORD n);

protected:
  int SkipLevel(int* pDepth) const;  // the top node's skipped level and this node's depth
  WORD m_nSkipLevel;
  // Nodes whose skipped level is not 0: while there are none (always, in this program) the
  // link getters answer the raw links without walking to the top.
  static int s_nSkipping;
};

class _Node : public SECTreeNodeX {
public:
  _Node();
  ~_Node() override;
  BOOL IsExpanded() const override { return (m_item.state & TVIS_EXPANDED) != 0; }
  void SetExpanded(BOOL b) override {
    if (b) m_item.state |= TVIS_EXPANDED;
    else m_item.state &= ~(UINT)TVIS_EXPANDED;
  }
  _Node* Parent() const { return (_Node*)GetParent(); }
  _Node* FirstChild() const { return (_Node*)GetFirstChild(); }
  _Node* Next() const { return (_Node*)GetNextSibling(); }
  _Node* Prev() const { return (_Node*)GetPrevSibling(); }

  TVITEMA m_item;
  BOOL m_bSplit;
  CString m_strHead;
  CString m_strTail;
  int m_cxHead;
  DWORD m_dwStateEx;
  int m_cyHint;
  SECListItem* m_pRow;  // the node's row record while it has a row
};

class SECSubItemTextStorage {
public:
  SECSubItemTextStorage();
  virtual ~SECSubItemTextStorage();
  BOOL SetText(HTREEITEM hItem, int nCol, LPCSTR lpszText);
  BOOL GetText(HTREEITEM hItem, int nCol, LPSTR lpszBuf, int cbBuf) const;
  BOOL RemoveItem(HTREEITEM hItem);
  BOOL MoveColumn(HTREEITEM hItem, int nFrom, int nTo);
  BOOL InsertColumn(int nCol);
  // Removes the text of column nCol from every stored array; later texts move one left.
  BOOL RemoveColumn(int nCol);

protected:
  template <class Fn>
  void ForEachArray(Fn fn) const {
    POSITION pos = m_map.GetStartPosition();
    while (pos != NULL) {
      HTREEITEM h = NULL;
      CStringArray* pArr = NULL;
      m_map.GetNextAssoc(pos, h, pArr);
      fn(pArr);
    }
  }
  CMap<HTREEITEM, HTREEITEM, CStringArray*, CStringArray*> m_map;
};
