// CQCompositionDataEdit.cpp - the row operations of the product-structure model: insert into a
// chain, replace, blank, remove from a chain, remove an item, rename, process orders.
#include "CQCompositionData.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace qvcomp_edit {

#define QVCOMP_STD(rec, F) QVFieldString((rec).F)

std::string CompPairKey(const std::string& a, const std::string& b) {
  std::string key(a);
  key += '\x01';
  key += b;
  return key;
}

}  // namespace qvcomp_edit

// The rows of every (final item, item) pair, in row order, and the number of rows of every
// (final item, child) pair. A shifting run gathers it once (a shift changes only process
// orders, so neither moves while the run lasts); a removal run keeps it up to date as it links
// components to a new parent and blanks the removed rows.
struct CQCompositionData::ShiftIndex {
  std::unordered_map<std::string, std::vector<int>> rowsOfItem;  // F, I -> rows
  std::unordered_map<std::string, int> uses;                     // F, C -> count

  static std::string ItemKey(const _composition& r) {
    return qvcomp_edit::CompPairKey(QVCOMP_STD(r, FINALITEMCODE), QVCOMP_STD(r, OUTITEMCODE));
  }
  static std::string UseKey(const _composition& r) {
    return qvcomp_edit::CompPairKey(QVCOMP_STD(r, FINALITEMCODE), QVCOMP_STD(r, INITEMCODE));
  }
  void Build(const _composition* p, INT_PTR nRows) {
    rowsOfItem.reserve((size_t)nRows);
    uses.reserve((size_t)nRows);
    for (INT_PTR i = 0; i < nRows; ++i) {
      rowsOfItem[ItemKey(p[i])].push_back((int)i);
      ++uses[UseKey(p[i])];
    }
  }
  // Takes row nRow out of its lists before its codes change.
  void Forget(const _composition& r, int nRow, bool bUse) {
    const auto it = rowsOfItem.find(ItemKey(r));
    if (it != rowsOfItem.end()) {
      std::vector<int>& v = it->second;
      const auto pos = std::lower_bound(v.begin(), v.end(), nRow);
      if (pos != v.end() && *pos == nRow) v.erase(pos);
    }
    if (bUse) --uses[UseKey(r)];
  }
  // Puts row nRow into the lists of its codes, after they changed.
  void Note(const _composition& r, int nRow, bool bUse) {
    std::vector<int>& v = rowsOfItem[ItemKey(r)];
    v.insert(std::lower_bound(v.begin(), v.end(), nRow), nRow);
    if (bUse) ++uses[UseKey(r)];
  }
};

// ---- insert, replace, blank ------------------------------------------------------------------------

int CQCompositionData::InsertComposition(const _composition& recIn, int n, BOOL bInsert, int nRow) {
  if (!CheckInsert(recIn, n, bInsert)) return -1;
  _composition rec = recIn;
  const CString F = QVCOMP_TEXT(rec, FINALITEMCODE), C = QVCOMP_TEXT(rec, INITEMCODE);
  const CString I = QVCOMP_TEXT(rec, OUTITEMCODE);
  if (nRow >= m_rows.GetSize()) AfxThrowInvalidArgException();
  if (C.IsEmpty()) {
    rec.PROCESSORDER = 1;
    m_modified = 1;
    return (int)m_rows.Add(rec);
  }
  const int nRoot = FindRootRow(F);
  if (nRoot >= 0) {
    // The first component of a final item takes the place of its root row.
    rec.PROCESSORDER = 1;
    if (nRow < 0) {
      ReplaceRow(nRoot, rec);
      return nRoot;
    }
    ClearRow(nRoot);
    RowRef(nRow) = rec;
    m_modified = 1;
    return nRow;
  }
  if (bInsert) {
    const INT_PTR nRows = m_rows.GetSize();
    if (HasStructure(C)) {
      for (INT_PTR i = 0; i < nRows; ++i)
        if (QVCOMP_IS(m_rows[i], FINALITEMCODE, F) && QVCOMP_IS(m_rows[i], OUTITEMCODE, I)) return -1;
    }
    // The rows that made the item at the next order now make the new child, so that the new
    // record sits between the item and them.
    for (INT_PTR i = 0; i < nRows; ++i) {
      _composition& r = RowRef((int)i);
      if (QVCOMP_IS(r, FINALITEMCODE, F) && QVCOMP_IS(r, OUTITEMCODE, I) && IsNextOrder(n, r.PROCESSORDER)) {
        QVCOMP_SET(r, OUTITEMCODE, C);
        m_modified = 1;
      }
    }
    ShiftProcessOrdersFrom(F, C, n, TRUE);
  }
  rec.PROCESSORDER = 1;
  m_modified = 1;
  if (nRow >= 0) {
    RowRef(nRow) = rec;
    return nRow;
  }
  return (int)m_rows.Add(rec);
}

int CQCompositionData::ReplaceRow(int nRow, const _composition& rec) {
  _composition& target = RowRef(nRow);
  if (strncmp(target.INITEMCODE, rec.INITEMCODE, sizeof(rec.INITEMCODE)) != 0) {
    // The components of the old child now make the new one.
    const CString F = QVCOMP_TEXT(target, FINALITEMCODE), strOld = QVCOMP_TEXT(target, INITEMCODE);
    const CString strNew = QVCOMP_TEXT(rec, INITEMCODE);
    for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
      _composition& r = RowRef((int)i);
      if (i != nRow && QVCOMP_IS(r, FINALITEMCODE, F) && QVCOMP_IS(r, OUTITEMCODE, strOld)) QVCOMP_SET(r, OUTITEMCODE, strNew);
    }
  }
  RowRef(nRow) = rec;
  m_modified = 1;
  return 1;
}

void CQCompositionData::ClearRow(int nRow) {
  _composition& r = RowRef(nRow);
  r.FINALITEMCODE[0] = r.INITEMCODE[0] = r.OUTITEMCODE[0] = r.EDITIONCODE[0] = '\0';
  m_modified = 1;
}

// ---- removal ------------------------------------------------------------------------------------------

int CQCompositionData::RemoveComposition(int nRow) { return RemoveCompositions(&nRow, 1); }

// Each row in turn: the process orders after the removed child move up, the child's own
// components then feed its parent directly, and the row is blanked. The row lists of one index,
// built once and kept up to date, stand in for a walk over every row per removed row.
int CQCompositionData::RemoveCompositions(const int* pRows, int nCount) {
  if (nCount <= 0) return 1;
  ShiftIndex index;
  index.Build(m_rows.GetData(), m_rows.GetSize());
  for (int k = 0; k < nCount; ++k) {
    const int nRow = pRows[k];
    if (nRow < 0 || nRow >= m_rows.GetSize()) AfxThrowInvalidArgException();
    const _composition r0 = m_rows.GetAt(nRow);
    const CString F0 = QVCOMP_TEXT(r0, FINALITEMCODE), C0 = QVCOMP_TEXT(r0, INITEMCODE);
    const CString I0 = QVCOMP_TEXT(r0, OUTITEMCODE), E0 = QVCOMP_TEXT(r0, EDITIONCODE);
    const int o0 = r0.PROCESSORDER;
    m_visited.RemoveAll();
    int nCounter = 0;
    ShiftProcessOrders(index, F0, C0, o0, FALSE, nCounter);
    m_nShiftCalls = nCounter;
    const auto it = index.rowsOfItem.find(qvcomp_edit::CompPairKey((LPCSTR)F0, (LPCSTR)C0));
    if (it != index.rowsOfItem.end()) {
      const std::vector<int> made = it->second;  // the rows that make the removed child
      std::vector<std::string> otherParents;     // codes of the other rows using the child, once needed
      bool bOthersKnown = false;
      for (const int i : made) {
        _composition& r = RowRef(i);
        if (i == nRow) continue;
        if (r.PROCESSORDER != o0 || !(E0.IsEmpty() || QVCOMP_EMPTY(r, EDITIONCODE) || QVCOMP_IS(r, EDITIONCODE, E0))) {
          // A component the rule above passes over (a coded row keeps its order, since coded
          // rows are never shifted, or it hangs below the child through the wildcard) moves up
          // too, at its own order, when no other use of the child would still hold it: left in
          // place it would belong to no node of any code.
          if (!bOthersKnown) {
            otherParents = CodesOfOtherUses(F0, C0, nRow);
            bOthersKnown = true;
          }
          if (!IsLeftWithoutParent(QVCOMP_STD(r, EDITIONCODE), (LPCSTR)E0, otherParents)) continue;
        }
        index.Forget(r, i, false);
        QVCOMP_SET(r, OUTITEMCODE, I0);
        index.Note(r, i, false);
      }
    }
    index.Forget(RowRef(nRow), nRow, true);
    ClearRow(nRow);
    index.Note(RowRef(nRow), nRow, true);
  }
  return 1;
}

// The codes of the rows other than nRow that use pszChild as a child in pszFinal.
std::vector<std::string> CQCompositionData::CodesOfOtherUses(LPCSTR pszFinal, LPCSTR pszChild, int nRow) const {
  std::vector<std::string> codes;
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    const _composition& r = m_rows[i];
    if (i != nRow && QVCOMP_IS(r, FINALITEMCODE, pszFinal) && QVCOMP_IS(r, INITEMCODE, pszChild))
      codes.push_back(QVCOMP_STD(r, EDITIONCODE));
  }
  return codes;
}

// True when a component of code strCode hangs below a use of code strParent and no use of the
// codes in others would take it once that use is gone: the tree finds a component's parent
// under its own code, the empty code or the wildcard, and a component of the empty code or the
// wildcard under any code.
BOOL CQCompositionData::IsLeftWithoutParent(const std::string& strCode, const std::string& strParent,
                                         const std::vector<std::string>& others) const {
  const std::string wildcard(Wildcard());
  const auto fits = [&](const std::string& parent) {
    return strCode.empty() || strCode == wildcard || parent.empty() || parent == wildcard || parent == strCode;
  };
  if (!fits(strParent)) return FALSE;
  for (const std::string& other : others)
    if (fits(other)) return FALSE;
  return TRUE;
}

int CQCompositionData::RemoveItemFromStructure(LPCSTR pszCode, int nAll, LPCSTR pszCode2) {
  // A removal changes no other row's child, so the rows to remove are known before the first.
  std::vector<int> uses;
  for (INT_PTR i = 0; pszCode[0] != '\0' && i < m_rows.GetSize(); ++i)
    if (QVCOMP_IS(m_rows[i], INITEMCODE, pszCode)) uses.push_back((int)i);
  if (!uses.empty()) RemoveCompositions(uses.data(), (int)uses.size());
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    const _composition& r = m_rows[i];
    if (!QVCOMP_IS(r, FINALITEMCODE, pszCode)) continue;
    if (nAll == 1 || QVCOMP_IS(r, EDITIONCODE, pszCode2) || QVCOMP_EMPTY(r, EDITIONCODE) ||
        QVCOMP_IS(r, EDITIONCODE, Wildcard()))
      ClearRow((int)i);
  }
  return 1;
}

// ---- rename -----------------------------------------------------------------------------------------

BOOL CQCompositionData::RenameItemCode(LPCSTR pszOld, LPCSTR pszNew) {
  if (strcmp(pszOld, pszNew) == 0) return TRUE;
  // A code that does not fit the item fields, or none at all, would corrupt every row it
  // reached; it is refused like a code already in use.
  if (pszNew[0] == '\0' || strlen(pszNew) >= sizeof(((_composition*)0)->INITEMCODE)) return FALSE;
  const INT_PTR n = m_rows.GetSize();
  for (INT_PTR i = 0; i < n; ++i)
    if (QVCOMP_IS(m_rows[i], FINALITEMCODE, pszNew) || QVCOMP_IS(m_rows[i], INITEMCODE, pszNew)) return FALSE;
  for (INT_PTR i = 0; i < n; ++i) {
    _composition& r = RowRef((int)i);
    bool bChanged = false;
    if (QVCOMP_IS(r, FINALITEMCODE, pszOld)) QVCOMP_SET(r, FINALITEMCODE, pszNew), bChanged = true;
    if (QVCOMP_IS(r, INITEMCODE, pszOld)) QVCOMP_SET(r, INITEMCODE, pszNew), bChanged = true;
    if (QVCOMP_IS(r, OUTITEMCODE, pszOld)) QVCOMP_SET(r, OUTITEMCODE, pszNew), bChanged = true;
    if (bChanged) m_modified = 1;
  }
  return TRUE;
}

// ---- process orders --------------------------------------------------------------------------------

int CQCompositionData::ResetProcessOrder(LPCSTR pszFinal) {
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    _composition& r = RowRef((int)i);
    if (QVCOMP_IS(r, FINALITEMCODE, pszFinal) && r.PROCESSORDER != 1) {
      r.PROCESSORDER = 1;
      m_modified = 1;
    }
  }
  return 1;
}

void CQCompositionData::ResetAllProcessOrders() {
  // One pass over the rows, each row's final item looked up in the listed final items (a pass
  // per final item would cost rows x final items on every save).
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    _composition& r = RowRef((int)i);
    int nRow = 0;
    if (r.PROCESSORDER != 1 && m_finalItems.Lookup(QVCOMP_TEXT(r, FINALITEMCODE), nRow)) {
      r.PROCESSORDER = 1;
      m_modified = 1;
    }
  }
}

int CQCompositionData::ClearRootRows() {
  int nCount = 0;
  POSITION pos = m_finalItems.GetStartPosition();
  while (pos != NULL) {
    CString strCode;
    int nRow;
    m_finalItems.GetNextAssoc(pos, strCode, nRow);
    if (nRow < 0 || nRow >= m_rows.GetSize()) continue;
    const _composition& r = m_rows[nRow];
    if (QVCOMP_EMPTY(r, INITEMCODE) && !strCode.IsEmpty() &&
        strncmp(r.OUTITEMCODE, strCode, (size_t)strCode.GetLength()) == 0) {
      ClearRow(nRow);
      ++nCount;
    }
  }
  return nCount;
}

BOOL CQCompositionData::ShiftProcessOrdersFrom(LPCSTR pszFinal, LPCSTR pszItem, int n, BOOL bDown) {
  m_visited.RemoveAll();
  ShiftIndex index;
  index.Build(m_rows.GetData(), m_rows.GetSize());
  int nCounter = 0;
  const BOOL bResult = ShiftProcessOrders(index, pszFinal, pszItem, n, bDown, nCounter);
  m_nShiftCalls = nCounter;
  return bResult;
}

// Each frame stands for one call on (final item, item, n): it walks the rows of that item in
// row order and, for a row it shifts, runs the call for the row's child before going on with
// its next row. The frames live on a heap stack, so a long chain cannot exhaust the thread's
// stack before the call limit ends the run (C7).
BOOL CQCompositionData::ShiftProcessOrders(const ShiftIndex& index, LPCSTR pszFinal, LPCSTR pszItem, int n,
                                           BOOL bDown, int& nCounter) {
  struct Frame {
    const std::vector<int>* rows;
    size_t next;
    int n;
  };
  static const std::vector<int> kNone;
  auto open = [&](const std::string& F, const std::string& I, int nOrder) -> Frame {
    const auto it = index.rowsOfItem.find(qvcomp_edit::CompPairKey(F, I));
    return Frame{it == index.rowsOfItem.end() ? &kNone : &it->second, 0, nOrder};
  };
  auto relations = [&](const _composition& r) -> int {
    if (QVCOMP_EMPTY(r, FINALITEMCODE) || QVCOMP_EMPTY(r, OUTITEMCODE))  // an empty code matches every row
      return CountRelations(QVCOMP_TEXT(r, FINALITEMCODE), QVCOMP_TEXT(r, OUTITEMCODE), QVCOMP_TEXT(r, EDITIONCODE), -1);
    if (!QVCOMP_EMPTY(r, EDITIONCODE) && !QVCOMP_IS(r, EDITIONCODE, Wildcard())) return 0;
    const auto it = index.uses.find(qvcomp_edit::CompPairKey(QVCOMP_STD(r, FINALITEMCODE), QVCOMP_STD(r, OUTITEMCODE)));
    return it == index.uses.end() ? 0 : it->second;
  };

  if (++nCounter > QVCOMP_SHIFT_LIMIT) return FALSE;
  std::vector<Frame> stack;
  stack.push_back(open(pszFinal, pszItem, n));
  while (!stack.empty()) {
    Frame& fr = stack.back();
    int nFound = -1;
    while (fr.next < fr.rows->size()) {
      const int r = (*fr.rows)[fr.next++];
      int nSeen;
      const _composition& rec = m_rows[r];
      if (!m_visited.Lookup(r, nSeen) && relations(rec) == 1 && IsNextOrder(fr.n, rec.PROCESSORDER)) {
        nFound = r;
        break;
      }
    }
    if (nFound < 0) {
      stack.pop_back();
      continue;
    }
    _composition& rec = RowRef(nFound);
    m_visited.SetAt(nFound, 1);
    const int o = rec.PROCESSORDER;
    rec.PROCESSORDER = bDown ? o - 1 : o + 1;
    m_modified = 1;
    if (++nCounter > QVCOMP_SHIFT_LIMIT) return FALSE;
    stack.push_back(open(QVCOMP_STD(rec, FINALITEMCODE), QVCOMP_STD(rec, INITEMCODE), o));
  }
  return TRUE;
}

#undef QVCOMP_STD
