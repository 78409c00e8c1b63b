// CQTreeCtlCompositionBuild.cpp - the two builds of the product-structure tree (the three-pass
// build by composition code and the recursive rebuild) and the copies of final items used as
// components.
#include "CQTreeCtlComposition.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "CQTreeCtlCompositionLazy.h"
#include "QVCompositionRes.h"

namespace qvtree_build {

enum { LEVEL_UNKNOWN = -9999 };

#define QVTREE_STD(rec, F) QVFieldString((rec).F)

// The private keys of a build join their codes with a separator, so that two different code
// pairs can never make the same key.
std::string TreeKey(const std::string& a, const std::string& b, const std::string& c) {
  std::string k(a);
  k += '\x01';
  k += b;
  k += '\x01';
  k += c;
  return k;
}

struct Entry {
  bool done = false;
  bool createdTop = false;
  int ordinal = 0;
  int level = LEVEL_UNKNOWN;
  int row = -1;
  bool copied = true;
  int node = -1;  // its entry in the tree's nodes kept aside
  std::string F, I, C, E;
};

}  // namespace qvtree_build

struct CQTreeCtlComposition::BuildState {
  std::vector<qvtree_build::Entry> entries;
  std::unordered_map<std::string, int> childRows;  // F, C, E -> entry
  std::vector<std::string> codes;                  // the distinct codes of the indexed entries, first seen first
  std::unordered_map<std::string, int> tops;       // F -> the entry of its top node among the nodes kept aside
};

namespace qvtree_build {

// The value stored under (F, I, E), with the fall-backs on the code: an empty code tries every
// code of the rows, the wildcard too, any other code the empty code and then the wildcard.
template <class Map>
const typename Map::mapped_type* FindUnder(const Map& map, const std::vector<std::string>& codes, const std::string& F,
                                           const std::string& I, const std::string& E, const std::string& wildcard) {
  auto it = map.find(TreeKey(F, I, E));
  if (it != map.end()) return &it->second;
  if (E.empty() || E == wildcard) {
    for (const std::string& code : codes) {
      it = map.find(TreeKey(F, I, code));
      if (it != map.end()) return &it->second;
    }
    return NULL;
  }
  it = map.find(TreeKey(F, I, ""));
  if (it != map.end()) return &it->second;
  it = map.find(TreeKey(F, I, wildcard));
  return it != map.end() ? &it->second : NULL;
}

}  // namespace qvtree_build

void CQTreeCtlComposition::InsertRoot() {
  CString strRoot;
  strRoot.LoadString(IDS_QCMP_TREE_ROOT);
  m_root = AddNode(strRoot, GetImageIndex("T"), 1, TVI_ROOT);
}

void CQTreeCtlComposition::ClearBuildMaps() {
  m_lazy->Clear();
  m_model->m_finalItems.RemoveAll();
  m_model->m_nodeRows.RemoveAll();
  m_model->m_clipboard.RemoveAll();
  m_model->m_subtreeClipValid = 0;
  m_topNodes.RemoveAll();
  m_topCodes.RemoveAll();
  m_nodeKeys.RemoveAll();
  m_nodeCodes.RemoveAll();
}

void CQTreeCtlComposition::BuildTree(LPCSTR pszCode) {
  CQCompositionData& model = *m_model;
  const std::string code(pszCode ? pszCode : ""), wildcard(model.Wildcard());
  SetRedraw(FALSE);
  m_building = 1;
  if (GetCount() > 0 && m_root != NULL) SelectItem(m_root);
  DeleteAllItems();
  InsertRoot();
  ClearBuildMaps();
  const int nRows = model.GetRowCount();
  for (int i = 0; i < nRows; ++i)
    if (model.IsValidRow(i)) model.m_finalItems.SetAt(QVCOMP_TEXT(model.Row(i), FINALITEMCODE), i);

  BuildState st;
  m_entries = &st;
  st.entries.resize((size_t)nRows);
  st.childRows.reserve((size_t)nRows * 2);
  std::unordered_map<std::string, bool> seenCodes;
  std::unordered_map<std::string, int> openOfFinal;  // F -> entries not done
  // First pass: leave out rows of other codes and invalid rows; index the others by their
  // child, except materials and final items, whose rows no component hangs below.
  for (int i = 0; i < nRows; ++i) {
    qvtree_build::Entry& e = st.entries[(size_t)i];
    const _composition& r = model.Row(i);
    e.row = i;
    e.F = QVTREE_STD(r, FINALITEMCODE);
    e.I = QVTREE_STD(r, OUTITEMCODE);
    e.C = QVTREE_STD(r, INITEMCODE);
    e.E = QVTREE_STD(r, EDITIONCODE);
    if ((e.E != code && !e.E.empty() && e.E != wildcard) || !model.IsValidRow(i)) {
      e.done = true;
      continue;
    }
    ++openOfFinal[e.F];
    const CString strType = model.GetItemType(e.C.c_str());
    const std::string key = qvtree_build::TreeKey(e.F, e.C, e.E);
    if (strType != "M" && strType != "P" && st.childRows.find(key) == st.childRows.end()) {
      st.childRows[key] = i;
      if (seenCodes.emplace(e.E, true).second) st.codes.push_back(e.E);
    }
  }

  // Second pass: a top node per final item, and the level of every row found by walking up
  // to the top; rows whose parent is missing (or whose walk never ends) are left out.
  std::unordered_map<std::string, int> ordinals;
  int nNextOrdinal = 0;
  for (qvtree_build::Entry& e : st.entries) {
    if (e.done) continue;
    const auto itOrd = ordinals.find(e.F);
    if (itOrd != ordinals.end()) {
      e.ordinal = itOrd->second;
    } else {
      e.ordinal = nNextOrdinal++;
      ordinals[e.F] = e.ordinal;
      HTREEITEM hTop = AddNode(TopText(e.F.c_str()), GetImageIndex(model.GetItemType(e.F.c_str())), 1, m_root);
      m_topNodes.SetAt(e.F.c_str(), hTop);
      m_topCodes.SetAt(hTop, e.F.c_str());
      model.m_nodeRows.SetAt(hTop, -1);
      model.m_finalItems.SetAt(e.F.c_str(), e.row);
      m_nodeCodes.SetAt(hTop, "");
      e.createdTop = true;
    }
    if (e.I == e.F) {
      e.level = -1;
      continue;
    }
    std::string curI = e.I, curE = e.E;
    int nSteps = 0;
    bool bFound = false;
    while (true) {
      const int* pParent = qvtree_build::FindUnder(st.childRows, st.codes, e.F, curI, curE, wildcard);
      if (pParent == NULL) break;
      const qvtree_build::Entry& p = st.entries[(size_t)*pParent];
      if (p.I == e.F) {
        e.level = nSteps;
        bFound = true;
        break;
      }
      if (p.level != qvtree_build::LEVEL_UNKNOWN) {
        e.level = p.level + nSteps + 1;
        bFound = true;
        break;
      }
      if (++nSteps >= (int)st.entries.size()) break;  // a cycle
      curI = p.I;
      curE = p.E;
    }
    if (bFound) continue;
    e.done = true;
    const bool bOthers = --openOfFinal[e.F] > 0;
    if (e.createdTop) {
      HTREEITEM hTop = NULL;
      m_topNodes.Lookup(e.F.c_str(), hTop);
      m_topNodes.RemoveKey(e.F.c_str());
      m_topCodes.RemoveKey(hTop);
      model.m_nodeRows.RemoveKey(hTop);
      m_nodeCodes.RemoveKey(hTop);
      DeleteItem(hTop);
      ordinals.erase(e.F);
      if (!bOthers) model.m_finalItems.RemoveKey(e.F.c_str());
    }
  }

  // Third pass: parents before their children, since the entries are sorted by level. The
  // levels go one after the other over all final items (rather than final item by final item):
  // a tree control may look a parent's handle up among the nodes inserted before it, so the
  // parents are kept among the nodes inserted first. Siblings keep their row order either way.
  std::vector<qvtree_build::Entry*> order;
  for (qvtree_build::Entry& e : st.entries)
    if (!e.done) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const qvtree_build::Entry* a, const qvtree_build::Entry* b) {
    return a->level != b->level ? a->level < b->level : a->ordinal < b->ordinal;
  });
  // The nodes below the top nodes are kept aside; a node's children go into the window when
  // it is first expanded or walked (EnsureChildNodes).
  LazyTree& lazy = *m_lazy;
  lazy.nodes.reserve(order.size() + st.entries.size() / 8 + 16);
  std::unordered_map<std::string, int> parents;
  parents.reserve(order.size() * 2);
  for (qvtree_build::Entry* pe : order) {
    qvtree_build::Entry& e = *pe;
    int nParent = -1;
    if (e.I == e.F) {
      HTREEITEM hTop = NULL;
      if (m_topNodes.Lookup(e.F.c_str(), hTop)) {
        const auto it = st.tops.find(e.F);
        if (it != st.tops.end()) {
          nParent = it->second;
        } else {
          nParent = lazy.Add(-1, std::string(), 0, 1, -1, std::string(), std::string());
          lazy.nodes[(size_t)nParent].shown = true;
          st.tops[e.F] = nParent;
        }
      }
    } else {
      const int* pNode = qvtree_build::FindUnder(parents, st.codes, e.F, e.I, e.E, wildcard);
      if (pNode != NULL) nParent = *pNode;
    }
    if (nParent < 0) {  // its parent row was left out: not shown either
      e.done = true;
      continue;
    }
    const _composition& r = model.Row(e.row);
    const CString strType = model.GetItemType(e.C.c_str());
    const int nNode = lazy.Add(nParent, std::string((LPCSTR)ComponentText(r)), GetImageIndex(strType), 1, e.row,
                               e.C + e.E, e.E);
    lazy.ownOfRow[e.row] = nNode;
    e.node = nNode;
    if (strType == "M") continue;
    if (strType == "P") {
      parents[qvtree_build::TreeKey(e.C, e.C, e.E)] = nNode;
      e.copied = false;
      int nPending = 0;
      m_pendingFinal.Lookup(e.F.c_str(), nPending);
      m_pendingFinal.SetAt(e.F.c_str(), nPending + 1);
    } else {
      parents[qvtree_build::TreeKey(e.F, e.C, e.E)] = nNode;
    }
  }

  // Copies of the final items used as components, innermost structures first.
  for (int nRuns = 1;; ++nRuns) {
    const int nResult = ExpandFinalItemChildren(st);
    if (nRuns > (int)st.entries.size()) {
      ShowTreeMessage(IDS_QCMP_TREE_LOOP);
      break;
    }
    if (nResult == 0) break;
  }
  m_pendingFinal.RemoveAll();
  // The top nodes with components show their buttons; their children wait.
  for (const auto& top : st.tops) {
    HTREEITEM hTop = NULL;
    if (lazy.nodes[(size_t)top.second].first < 0 || !m_topNodes.Lookup(top.first.c_str(), hTop)) continue;
    lazy.waiting[hTop] = top.second;
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = hTop;
    item.cChildren = 1;
    SetItem(&item);
  }
  m_entries = NULL;
  SortChildren(m_root);
  m_building = 0;
  SetRedraw(TRUE);
  Invalidate();
}

// One run over the components that are final items still without their copy: a component gets
// the copy once its final item's own structure has every copy it needs. 1 when the run copied
// something and components are still waiting; 0 when all are done or when nothing could be
// copied (final items that use each other keep no copy).
int CQTreeCtlComposition::ExpandFinalItemChildren(BuildState& st) {
  bool bChanged = false, bPending = false;
  for (qvtree_build::Entry& e : st.entries) {
    if (e.done || e.copied) continue;
    int nWaiting = 0;
    m_pendingFinal.Lookup(e.C.c_str(), nWaiting);
    if (nWaiting >= 1) {
      bPending = true;
      continue;
    }
    const auto itTop = st.tops.find(e.C);
    if (e.node >= 0 && itTop != st.tops.end()) {
      CollectLazy(itTop->second);
      InsertCopiesLazy(e.node);
      m_subtree.RemoveAll();
    }
    int nOwn = 0;
    m_pendingFinal.Lookup(e.F.c_str(), nOwn);
    if (--nOwn <= 0) m_pendingFinal.RemoveKey(e.F.c_str());
    else m_pendingFinal.SetAt(e.F.c_str(), nOwn);
    e.copied = true;
    bChanged = true;
  }
  return bChanged && bPending ? 1 : 0;
}

// ---- collected subtrees --------------------------------------------------------------------------

// Every subtree is listed after its descendants; the walk keeps its path on a heap stack.
void CQTreeCtlComposition::CopySubtree(HTREEITEM hNode) {
  m_subtree.RemoveAll();
  if (hNode == NULL) return;
  struct Frame {
    HTREEITEM node;
    int depth;
    bool opened;
  };
  std::vector<Frame> stack;
  HTREEITEM hFirst = GetChildItem(hNode);
  if (hFirst != NULL) stack.push_back({hFirst, 0, false});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (!f.opened) {
      f.opened = true;
      HTREEITEM hChild = GetChildItem(f.node);
      if (hChild != NULL) {
        const int nDepth = f.depth + 1;
        stack.push_back({hChild, nDepth, false});
        continue;
      }
    }
    _qvchild entry;
    entry.node = f.node;
    entry.row = GetNodeRow(f.node);
    entry.depth = f.depth;
    memset(&entry.composition, 0, sizeof(entry.composition));
    if (entry.row >= 0 && entry.row < m_model->GetRowCount()) entry.composition = m_model->Row(entry.row);
    m_subtree.Add(entry);
    HTREEITEM hNext = GetNextSiblingItem(f.node);
    if (hNext != NULL) {
      f.node = hNext;
      f.opened = false;
    } else {
      stack.pop_back();
    }
  }
}

void CQTreeCtlComposition::InsertCopiedSubtree(HTREEITEM hTarget) {
  InsertCopies(hTarget);
  m_subtree.RemoveAll();
}

namespace qvtree_build {

// The parent of every copied entry, for a list taken from its end: parents come before their
// descendants, and siblings so come out in the reverse of their order in the source. -1 hangs
// an entry below the target, -2 leaves it out (its parent was not copied).
std::vector<int> CopyParents(const CArray<_qvchild, const _qvchild&>& subtree, const CQCompositionData& model) {
  std::vector<int> parentOf((size_t)subtree.GetSize(), -2);
  std::unordered_map<std::string, int> parents;
  for (INT_PTR i = subtree.GetSize() - 1; i >= 0; --i) {
    const _composition& r = subtree[i].composition;
    const std::string F = QVTREE_STD(r, FINALITEMCODE), I = QVTREE_STD(r, OUTITEMCODE);
    const std::string C = QVTREE_STD(r, INITEMCODE);
    int nParent = -1;
    if (subtree[i].depth != 0) {
      const auto it = parents.find(TreeKey(F, I, ""));
      if (it == parents.end()) continue;
      nParent = it->second;
    }
    parentOf[(size_t)i] = nParent;
    const CString strType = model.GetItemType(C.c_str());
    if (strType == "P") parents[TreeKey(C, C, "")] = (int)i;
    else if (strType != "M") parents[TreeKey(F, C, "")] = (int)i;
  }
  return parentOf;
}

}  // namespace qvtree_build

void CQTreeCtlComposition::InsertCopies(HTREEITEM hTarget) {
  if (hTarget == NULL) return;
  const std::vector<int> parentOf = qvtree_build::CopyParents(m_subtree, *m_model);
  for (INT_PTR i = m_subtree.GetSize() - 1; i >= 0; --i) {
    const int nParent = parentOf[(size_t)i];
    if (nParent == -2) continue;
    _qvchild& entry = m_subtree[i];
    const _composition& r = entry.composition;
    const CString C = QVCOMP_TEXT(r, INITEMCODE), E = QVCOMP_TEXT(r, EDITIONCODE);
    HTREEITEM hNode = AddNode(ComponentText(r), GetCopyImageIndex(m_model->GetItemType(C)), 0,
                              nParent < 0 ? hTarget : m_subtree[nParent].node);
    m_nodeKeys.SetAt(hNode, C + E);
    m_model->m_nodeRows.SetAt(hNode, entry.row);
    m_nodeCodes.SetAt(hNode, E);
    entry.node = hNode;
  }
}

// The same copies among the nodes kept aside, below the entry nTarget.
void CQTreeCtlComposition::InsertCopiesLazy(int nTarget) {
  const std::vector<int> parentOf = qvtree_build::CopyParents(m_subtree, *m_model);
  std::vector<int> placed((size_t)m_subtree.GetSize(), -1);
  for (INT_PTR i = m_subtree.GetSize() - 1; i >= 0; --i) {
    const int nParent = parentOf[(size_t)i];
    if (nParent == -2) continue;
    const _composition& r = m_subtree[i].composition;
    const std::string C = QVTREE_STD(r, INITEMCODE), E = QVTREE_STD(r, EDITIONCODE);
    placed[(size_t)i] = m_lazy->Add(nParent < 0 ? nTarget : placed[(size_t)nParent], std::string((LPCSTR)ComponentText(r)),
                                    GetCopyImageIndex(m_model->GetItemType(C.c_str())), 0, m_subtree[i].row, C + E, E);
  }
}

// The subtree below the kept-aside entry nNode into m_subtree, in the order of CopySubtree.
void CQTreeCtlComposition::CollectLazy(int nNode) {
  m_subtree.RemoveAll();
  const LazyTree& lazy = *m_lazy;
  struct Frame {
    int node;
    int depth;
    bool opened;
  };
  std::vector<Frame> stack;
  const int nFirst = lazy.nodes[(size_t)nNode].first;
  if (nFirst >= 0) stack.push_back({nFirst, 0, false});
  while (!stack.empty()) {
    Frame& f = stack.back();
    const LazyTree::Node& n = lazy.nodes[(size_t)f.node];
    if (!f.opened) {
      f.opened = true;
      if (n.first >= 0) {
        const int nDepth = f.depth + 1;
        stack.push_back({n.first, nDepth, false});
        continue;
      }
    }
    _qvchild entry;
    entry.node = NULL;
    entry.row = n.row;
    entry.depth = f.depth;
    memset(&entry.composition, 0, sizeof(entry.composition));
    if (entry.row >= 0 && entry.row < m_model->GetRowCount()) entry.composition = m_model->Row(entry.row);
    m_subtree.Add(entry);
    if (n.next >= 0) {
      f.node = n.next;
      f.opened = false;
    } else {
      stack.pop_back();
    }
  }
}

// ---- the recursive rebuild ------------------------------------------------------------------------

void CQTreeCtlComposition::RebuildTree() {
  CQCompositionData& model = *m_model;
  m_building = 1;
  DeleteAllItems();
  InsertRoot();
  ClearBuildMaps();
  const int nRows = model.GetRowCount();
  for (int i = 0; i < nRows; ++i)
    if (model.IsValidRow(i)) model.m_finalItems.SetAt(QVCOMP_TEXT(model.Row(i), FINALITEMCODE), i);
  for (int i = 0; i < nRows; ++i) {
    if (!model.IsValidRow(i)) continue;
    const _composition& r = model.Row(i);
    const CString F = QVCOMP_TEXT(r, FINALITEMCODE);
    HTREEITEM hTop = NULL;
    if (m_topNodes.Lookup(F, hTop) || !QVCOMP_IS(r, OUTITEMCODE, F)) continue;
    hTop = AddNode(TopText(F), GetImageIndex(model.GetItemType(F)), 1, m_root);
    m_topNodes.SetAt(F, hTop);
    m_topCodes.SetAt(hTop, F);
    m_nodeKeys.SetAt(hTop, F);
    model.m_nodeRows.SetAt(hTop, -1);
    model.m_finalItems.SetAt(F, i);
    if (QVCOMP_EMPTY(r, INITEMCODE)) continue;
    int nCounter = 0;
    if (!AddChildNodes(F, F, hTop, 1, nCounter, model.Wildcard())) ShowTreeMessage(IDS_QCMP_TREE_LIMIT);
  }
  SortChildren(m_root);
  m_building = 0;
}

// The components of item I in structure F (and in I's own structure when I is a final item),
// each followed at once by its own components. Frames live on a heap stack; the counter ends
// the walk after QVTREE_ADD_LIMIT calls, the bound that a cycle in the rows reaches.
BOOL CQTreeCtlComposition::AddChildNodes(LPCSTR pszFinal, LPCSTR pszItem, HTREEITEM hParent, int nOwn, int& nCounter,
                                         LPCSTR pszCode) {
  CQCompositionData& model = *m_model;
  // The rows of every item, gathered once per call from the outside.
  std::unordered_map<std::string, std::vector<int>> rowsOfItem;
  for (int i = 0, n = model.GetRowCount(); i < n; ++i)
    if (model.IsValidRow(i) && !QVCOMP_EMPTY(model.Row(i), INITEMCODE))
      rowsOfItem[QVTREE_STD(model.Row(i), OUTITEMCODE)].push_back(i);
  static const std::vector<int> kNone;
  struct Frame {
    std::string F, I, code;
    HTREEITEM parent;
    int own;
    const std::vector<int>* rows;
    size_t next;
  };
  auto open = [&](const std::string& F, const std::string& I, HTREEITEM h, int own, const std::string& code) {
    const auto it = rowsOfItem.find(I);
    return Frame{F, I, code, h, own, it == rowsOfItem.end() ? &kNone : &it->second, 0};
  };
  const std::string wildcard(model.Wildcard());
  if (++nCounter > QVTREE_ADD_LIMIT) return FALSE;
  std::vector<Frame> stack;
  stack.push_back(open(pszFinal, pszItem, hParent, nOwn, pszCode));
  while (!stack.empty()) {
    Frame& fr = stack.back();
    int nFound = -1;
    while (fr.next < fr.rows->size()) {
      const int r = (*fr.rows)[fr.next++];
      const _composition& rec = model.Row(r);
      const std::string F = QVTREE_STD(rec, FINALITEMCODE), E = QVTREE_STD(rec, EDITIONCODE);
      if ((F == fr.F || F == fr.I) && (E == fr.code || E.empty() || E == wildcard)) {
        nFound = r;
        break;
      }
    }
    if (nFound < 0) {
      stack.pop_back();
      continue;
    }
    const _composition& rec = model.Row(nFound);
    const CString C = QVCOMP_TEXT(rec, INITEMCODE);
    const CString strType = model.GetItemType(C);
    HTREEITEM hNode = AddNode(ComponentText(rec), fr.own == 1 ? GetImageIndex(strType) : GetCopyImageIndex(strType),
                              fr.own, fr.parent);
    m_nodeKeys.SetAt(hNode, C + fr.code.c_str());
    m_nodeCodes.SetAt(hNode, fr.code.c_str());
    model.m_nodeRows.SetAt(hNode, nFound);
    int nIgnored;
    const int nChildOwn = (fr.own == 0 || model.m_finalItems.Lookup(C, nIgnored)) ? 0 : 1;
    if (++nCounter > QVTREE_ADD_LIMIT) return FALSE;
    const std::string code = m_currentCode != NULL ? std::string((LPCSTR)*m_currentCode) : std::string();
    stack.push_back(open(QVTREE_STD(rec, FINALITEMCODE), std::string((LPCSTR)C), hNode, nChildOwn, code));
  }
  return TRUE;
}

#undef QVTREE_STD
