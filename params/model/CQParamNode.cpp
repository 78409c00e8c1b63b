// CQParamNode.cpp - groups of the parameter tree and the key index of a pane.
#include "CQParamNode.h"

// Builds and walks a tree of groups, whose two pointer lists hold child groups and parameter rows,
// and keeps an index from key to row. SetDescendantsShown, FindById and CheckTree recurse through
// the child lists, and DeleteChildren frees them from the bottom up. CQParamMap points at the same
// rows, so it must be emptied or refilled when the rows of a tree are deleted.
CQParamNode::CQParamNode() : m_nFirstRow(0), m_nLastRow(0), m_nId(0), m_children(10), m_params(10), m_bShown(0) {}

CQParamNode::~CQParamNode() {
  m_children.RemoveAll();
  m_params.RemoveAll();
}

void CQParamNode::SetLabel(LPCSTR pszLabel, int nId) {
  m_strLabel = pszLabel;
  m_nId = nId;
}

void CQParamNode::SetDescendantsShown(BOOL bShown) {
  for (POSITION pos = GetFirstChildPosition(); pos;) {
    CQParamNode* pChild = GetNextChild(pos);
    pChild->SetShown(bShown);
    pChild->SetDescendantsShown(bShown);
  }
}

int CQParamNode::AddChild(CQParamNode* pChild) {
  m_children.AddTail(pChild);
  return 1;
}

int CQParamNode::AddParameter(CQParameter* pParam) {
  m_params.AddTail(pParam);
  return 1;
}

CQParamNode* CQParamNode::FindById(int nId) {
  if (m_nId == nId) return this;
  for (POSITION pos = GetFirstChildPosition(); pos;) {
    CQParamNode* pFound = GetNextChild(pos)->FindById(nId);
    if (pFound) return pFound;
  }
  return NULL;
}

void CQParamNode::DeleteParameters() {
  // GetNextParameter moves pos on before the row is deleted. The list holds dead pointers until
  // RemoveAll, so nothing may walk it in between.
  for (POSITION pos = GetFirstParameterPosition(); pos;) delete GetNextParameter(pos);
  m_params.RemoveAll();
}

void CQParamNode::DeleteChildren() {
  for (POSITION pos = GetFirstChildPosition(); pos;) {
    CQParamNode* pChild = GetNextChild(pos);
    // The child's rows and subtree go first: its destructor only empties its lists, and the
    // pointers in them would be lost.
    pChild->DeleteParameters();
    pChild->DeleteChildren();
    delete pChild;
  }
  m_children.RemoveAll();
}

bool CQParamNode::CheckInvariants() const {
  CMapPtrToPtr seen;
  return CheckTree(0, seen);
}

bool CQParamNode::CheckTree(int nDepth, CMapPtrToPtr& seen) const {
  bool ok = QV_CHECK(nDepth <= MAX_TREE_DEPTH && "N2");
  void* pAny = NULL;
  // The check stands before "&& ok", so it still runs and reports after an earlier one has failed.
  ok = QV_CHECK(!seen.Lookup(const_cast<CQParamNode*>(this), pAny) && "N1") && ok;
  if (!ok) return false;  // a cycle or a shared node: walking on would not end
  seen.SetAt(const_cast<CQParamNode*>(this), NULL);
  for (POSITION pos = GetFirstParameterPosition(); pos;) {
    CQParameter* p = GetNextParameter(pos);
    ok = QV_CHECK(p != NULL && "N1") && ok;
    if (!p) continue;
    ok = QV_CHECK(!seen.Lookup(p, pAny) && "N1") && ok;
    // Rows and nodes share one map for the whole walk, so a row listed under two groups is found
    // at its second visit.
    seen.SetAt(p, NULL);
    ok = p->CheckInvariants() && ok;
  }
  for (POSITION pos = GetFirstChildPosition(); pos;) {
    const CQParamNode* pChild = GetNextChild(pos);
    ok = QV_CHECK(pChild != NULL && "N1") && ok;
    if (pChild && !pChild->CheckTree(nDepth + 1, seen)) ok = false;
  }
  return ok;
}

void CQParamMap::Add(CQParameter* pParam) {
  if (pParam) m_map.SetAt(pParam->GetKey(), pParam);
}

CQParameter* CQParamMap::Lookup(LPCSTR pszKey) const {
  void* p = NULL;
  return m_map.Lookup(pszKey, p) ? static_cast<CQParameter*>(p) : NULL;
}

bool CQParamMap::CheckInvariants() const {
  bool ok = true;
  for (POSITION pos = m_map.GetStartPosition(); pos;) {
    CString strKey;
    void* p = NULL;
    m_map.GetNextAssoc(pos, strKey, p);
    ok = QV_CHECK(p != NULL && static_cast<CQParameter*>(p)->GetKey() == strKey && "M1") && ok;
  }
  return ok;
}
