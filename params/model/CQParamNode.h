// CQParamNode.h - a group of the parameter tree (or a root) and the key index of a pane.
// The invariants of the model are numbered in CQParameter.h.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "CQParameter.h"

class CQParamNode {
public:
  // Deepest nesting of groups below a root that the reader builds.
  enum { MAX_TREE_DEPTH = 5 };

  CQParamNode();
  // Empties both lists; the children and rows are deleted by DeleteChildren/DeleteParameters.
  virtual ~CQParamNode();

  void SetLabel(LPCSTR pszLabel, int nId);
  CString GetLabel() const { return m_strLabel; }
  const CString& Label() const { return m_strLabel; }
  int GetId() const { return m_nId; }

  BOOL IsShown() const { return m_bShown; }
  void SetShown(BOOL bShown) { m_bShown = bShown; }
  // Sets the flag of every descendant, not of the node itself.
  void SetDescendantsShown(BOOL bShown);

  void SetFirstRow(int nRow) { m_nFirstRow = nRow; }
  void SetLastRow(int nRow) { m_nLastRow = nRow; }
  void GetRowRange(int& nFirst, int& nLast) const {
    nFirst = m_nFirstRow;
    nLast = m_nLastRow;
  }

  int AddChild(CQParamNode* pChild);
  int AddParameter(CQParameter* pParam);
  INT_PTR GetChildCount() const { return m_children.GetCount(); }
  INT_PTR GetParameterCount() const { return m_params.GetCount(); }

  POSITION GetFirstChildPosition() const { return m_children.GetHeadPosition(); }
  CQParamNode* GetNextChild(POSITION& pos) const { return static_cast<CQParamNode*>(m_children.GetNext(pos)); }
  POSITION GetFirstParameterPosition() const { return m_params.GetHeadPosition(); }
  CQParameter* GetNextParameter(POSITION& pos) const { return static_cast<CQParameter*>(m_params.GetNext(pos)); }

  // The first node in pre-order (this node, then each child's subtree in list order) with
  // the id; null when there is none.
  CQParamNode* FindById(int nId);

  void DeleteParameters();
  // Deletes every child with its rows and descendants; this node's own rows stay.
  void DeleteChildren();

  // N1, N2 and P1-P3 over the tree below this node.
  bool CheckInvariants() const;

private:
  CQParamNode(const CQParamNode&) = delete;
  CQParamNode& operator=(const CQParamNode&) = delete;

  bool CheckTree(int nDepth, CMapPtrToPtr& seen) const;

  int m_nFirstRow;
  int m_nLastRow;
  int m_nId;
  CString m_strLabel;
  CPtrList m_children;
  CPtrList m_params;
  BOOL m_bShown;
};

// The key index of one pane: key -> row. Owns nothing; a later row of a key replaces the
// earlier one.
class CQParamMap {
public:
  CQParamMap() : m_map(10) {}
  virtual ~CQParamMap() {}

  void Add(CQParameter* pParam);
  CQParameter* Lookup(LPCSTR pszKey) const;
  void RemoveAll() { m_map.RemoveAll(); }
  INT_PTR GetCount() const { return m_map.GetCount(); }

  // M1.
  bool CheckInvariants() const;

private:
  CQParamMap(const CQParamMap&) = delete;
  CQParamMap& operator=(const CQParamMap&) = delete;

  CMapStringToPtr m_map;
};
