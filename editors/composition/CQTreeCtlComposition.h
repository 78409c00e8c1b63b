// CQTreeCtlComposition.h - the product-structure tree of the structure editor: one top node per
// final item under a single root node and, below each, the components that make it, level by
// level down to the materials; where a final item is used as a component, a copy of its own
// structure (copied nodes carry item data 0 and the copy images and are not edited). The tree
// builds itself from the working rows of the product-structure model (CQCompositionData),
// records for every node the working row it stands for (the model's m_nodeRows), and offers
// the node operations of the editing commands and the component grid.
//
// Design note
//   Builds: BuildTree(code) makes the whole tree for a composition code in three passes over
//   the rows (index by key, level by walking up, insertion sorted by level) and then copies the
//   structures of final items used as components; RebuildTree() is the alternative recursive
//   build. Both run without recursion on the call stack, so a cycle in the rows ends at its
//   bound (the level walk at the number of rows; the recursive build at QVTREE_ADD_LIMIT calls
//   per top node, with message 7300; endless copies with message 7304).
//   The window holds the root, the top nodes and the children of every node that has been
//   expanded or walked: a build keeps the other nodes aside (LazyTree) and a node whose children
//   wait shows its button (cChildren 1). EnsureChildNodes puts a node's children into the
//   window; GetChildItem and Expand of this class call it, so every walk, lookup, selection and
//   edit below a node sees the same nodes as if the whole tree had been inserted at once.
//   The removal of a final item finds the nodes of its uses by their rows, in the window
//   (m_nodeRows) and among the waiting nodes, and takes a waiting one out of its parent's
//   children without showing it (RemoveNodesOfRows): the control finds every handle it is given
//   by a search through its nodes, so showing every node first would cost the square of the
//   tree; the refresh of copies renews a waiting copy in place.
//   Invariants (CheckInvariants):
//   T1. Every node except the root has exactly one entry in the model's m_nodeRows and every
//       entry names a node of the tree: removal paths remove the entries before the nodes.
//   T2. m_topNodes and m_topCodes are inverse maps and every top node is a child of the root;
//       the row of a top node is -1.
//   T3. Item data is 1 for the root, the top nodes and nodes of a structure itself, 0 for
//       copied nodes; a copied node's descendants are copies too.
//   T4. m_building is 1 only while a build, a rebuild or a node removal runs.
//   T5. A node whose children wait is in the window and has no child there yet.
//   Only valid rows of the model become nodes; rows of another composition code than the one
//   asked for (other than the empty code and the wildcard) are not shown.
#pragma once

#include <afxcmn.h>
#include <afxtempl.h>

#include <functional>

#include "CQCompositionData.h"

enum { QVTREE_ADD_LIMIT = 10240 };

// One entry of a collected subtree.
struct _qvchild {
  HTREEITEM node;
  int row;
  int depth;  // 0 for the children of the collected node, 1 for theirs, ...
  _composition composition;
};

class CQCTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CQCTreeCtrl)
public:
  enum { WORK_STRINGS = 6 };
  CQCTreeCtrl() {}
  ~CQCTreeCtrl() override {}
  // Adds the style bits to the window (bSet) or removes them, and refreshes the frame without
  // moving, sizing or changing the z-order.
  void SetTreeStyle(DWORD dwStyle, BOOL bSet);
  CString m_strWork[WORK_STRINGS];
};

class CQTreeCtlComposition : public CQCTreeCtrl {
  DECLARE_DYNAMIC(CQTreeCtlComposition)
public:
  CQTreeCtlComposition();
  ~CQTreeCtlComposition() override;

  // ---- builds ------------------------------------------------------------------------------
  void BuildTree(LPCSTR pszCode);
  void RebuildTree();

  // ---- nodes not yet in the window ---------------------------------------------------------
  // Puts the waiting children of hNode into the window (nothing when none wait).
  void EnsureChildNodes(HTREEITEM hNode);
  void ShowAllNodes();
  // The first child after its waiting children went into the window; hides CTreeCtrl's.
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  BOOL HasWaitingChildren(HTREEITEM hItem) const;

  // ---- nodes and rows ----------------------------------------------------------------------
  int GetNodeRow(HTREEITEM hNode) const;
  int GetSelectionRow() const { return GetNodeRow(GetSelectedItem()); }
  int IsSelectionOwn() const;
  BOOL IsSelectionPlainRow() const;
  CString GetFinalItemOfNode(HTREEITEM hNode) const;
  CString GetFinalItemOfSelection() const { return GetFinalItemOfNode(GetSelectedItem()); }
  CString GetTopNodeText(HTREEITEM hNode) const;
  void ReselectCaret();
  void ExpandSelection();
  int GetImageIndex(LPCSTR pszType) const;
  int GetCopyImageIndex(LPCSTR pszType) const;

  // ---- copies of final items ----------------------------------------------------------------
  void CopySubtree(HTREEITEM hNode);
  void InsertCopiedSubtree(HTREEITEM hTarget);
  void UpdateNodeOfRow(int nRow, LPCSTR pszOldChild, LPCSTR pszOldCode);
  void RefreshFinalItem(LPCSTR pszCode);
  void RefreshFinalItemCopies(LPCSTR pszCode);
  void RefreshFinalItemByCode(LPCSTR pszCode) { RefreshFinalItem(pszCode); }

  // ---- removal and moves ---------------------------------------------------------------------
  void RemoveNode(HTREEITEM hNode, BOOL bWithChildren);
  void DeleteNodeOfRow(HTREEITEM hNode, int nRow);
  void RemoveRowNode(int nRow);
  void DeleteChildren(HTREEITEM hNode);
  // Removes every node but hKeep whose row the test takes, with its subtree, whether it is in
  // the window or waits; a waiting node stays out of the window.
  void RemoveNodesOfRows(const std::function<bool(int)>& isTaken, HTREEITEM hKeep);
  void ForgetSubtree(HTREEITEM hNode);
  int MoveNode(HTREEITEM hNode, HTREEITEM hNewParent);

  // ---- composition codes around a node -------------------------------------------------------
  void CollectCodesUp(HTREEITEM hNode, CString& strCode, int& nCount) const;
  void CollectCodesDown(HTREEITEM hNode, CString& strCode, int& nCount) const;
  void CollectCodesBelow(HTREEITEM hNode, CString& strCode, int& nCount) const {
    CollectCodesDown(hNode ? GetChildItem(hNode) : NULL, strCode, nCount);
  }

  // Checks T1-T4; false when one fails.
  bool CheckInvariants() const;

  // ---- members ---------------------------------------------------------------------------------
  CQCompositionData* m_model;
  void* m_entries;
  int m_building;
  HTREEITEM m_root;
  CMap<CString, LPCSTR, int, int> m_images;
  CMap<CString, LPCSTR, int, int> m_copyImages;
  CMap<CString, LPCSTR, HTREEITEM, HTREEITEM> m_topNodes;
  CMap<HTREEITEM, HTREEITEM, CString, LPCSTR> m_topCodes;
  CMap<HTREEITEM, HTREEITEM, CString, LPCSTR> m_nodeKeys;
  CMap<HTREEITEM, HTREEITEM, CString, LPCSTR> m_nodeCodes;
  CArray<_qvchild, const _qvchild&> m_subtree;
  CMap<CString, LPCSTR, int, int> m_pendingFinal;
  // The form's state of a pending removal (set by the editing commands, consumed when the tree
  // gets the focus).
  BYTE m_pendingRemoval;
  int m_pendingRow;
  CString m_pendingFinalItem;
  const CString* m_currentCode;

protected:
  afx_msg void OnDestroy();
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnItemExpanding(NMHDR* pNotify, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  friend class CQCompositionF;  // the editing commands add the child nodes of a new row
  struct BuildState;
  struct LazyTree;
  LazyTree* m_lazy;
  void CollectLazy(int nNode);
  void InsertCopiesLazy(int nTarget);
  CString TopText(LPCSTR pszCode) const;
  CString ComponentText(const _composition& rec) const;
  HTREEITEM AddNode(LPCSTR pszText, int nImage, LPARAM lData, HTREEITEM hParent, HTREEITEM hAfter = TVI_LAST,
                    BOOL bWaiting = FALSE);
  void InsertRoot();
  void ClearBuildMaps();
  int ExpandFinalItemChildren(BuildState& st);
  void InsertCopies(HTREEITEM hTarget);
  BOOL AddChildNodes(LPCSTR pszFinal, LPCSTR pszItem, HTREEITEM hParent, int nOwn, int& nCounter, LPCSTR pszCode);
  void ForgetNode(HTREEITEM hNode);
  void DeleteWithEntries(HTREEITEM hNode);
  HTREEITEM NodeOfRowNearSelection(int nRow) const;
  HTREEITEM TopAncestor(HTREEITEM hNode) const;
  void ShowTreeMessage(UINT nID);
};
