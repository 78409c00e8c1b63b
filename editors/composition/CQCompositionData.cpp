// CQCompositionData.cpp - loading, lookups and rule checks of the product-structure model.
// The row operations are in CQCompositionDataEdit.cpp.
#include "CQCompositionData.h"

#include <string.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CQDBAccess.h"
#include "QVCompositionRes.h"

// Holds the product structure in memory and answers questions about it. Load copies the item and
// process masters into maps and the structure rows into m_rows, and from then on a row is known by
// its index there. Row lookups scan from the top, so the first match wins, and they take an empty
// argument as "any" where they use QVCOMP_FITS. The rule checks combine these lookups, change no
// row and leave the reason for a refusal in m_message. Row indexes must not be kept across a new
// Load.
const QVCodeDefault g_qvCompositionCodeDefaults[] = {{"*", "*"}, {NULL, NULL}};

// The length test comes first and keeps both reads inside the field, even when the field has no
// terminator. The last test rejects mere prefixes: "AB" does not match a field holding "ABC",
// because the byte after "AB" is 'C'.
bool QVCompFieldIs(const char* pField, size_t cbField, LPCSTR pszText) {
  const size_t n = strlen(pszText);
  return n < cbField && memcmp(pField, pszText, n) == 0 && pField[n] == '\0';
}

void QVCompSet(char* pField, size_t cbField, LPCSTR pszText) { QVCopyField(pField, (int)cbField, pszText ? pszText : ""); }

namespace qvcomp_data {

// An empty argument matches every row.
inline bool QVCompFits(const char* pField, size_t cbField, LPCSTR pszArg) {
  return pszArg[0] == '\0' || QVCompFieldIs(pField, cbField, pszArg);
}
// Takes the size from the field itself, so FIELD must be a char array; with a pointer, sizeof
// would give the wrong length.
#define QVCOMP_FITS(rec, FIELD, arg) qvcomp_data::QVCompFits((rec).FIELD, sizeof((rec).FIELD), (arg))

}  // namespace qvcomp_data

CQCompositionData::CQCompositionData()
    : m_modified(0), m_rowClipValid(0), m_rowClip(), m_subtreeClipValid(0),
      m_codeDefaults(g_qvCompositionCodeDefaults), m_nShiftCalls(0), m_nLoadedRows(0) {
  // The table sizes have to be set while the maps are still empty.
  m_items.InitHashTable(1021);
  m_processes.InitHashTable(257);
}

CQCompositionData::~CQCompositionData() {}

// Replaces the whole model. When an item or process code occurs twice, the later record wins in
// the map, but m_processList keeps a line for both.
void CQCompositionData::Load(const _item* pItems, int nItems, const _process* pProcesses, int nProcesses,
                             const _composition* pRows, int nRows) {
  m_items.RemoveAll();
  for (int i = 0; i < nItems; ++i) m_items.SetAt(QVCOMP_TEXT(pItems[i], ITEMCODE), pItems[i]);
  m_processes.RemoveAll();
  m_processList.Empty();
  for (int i = 0; i < nProcesses; ++i) {
    const CString strCode = QVCOMP_TEXT(pProcesses[i], PROCESSCODE);
    m_processes.SetAt(strCode, pProcesses[i]);
    m_processList += strCode + "\t" + QVCOMP_TEXT(pProcesses[i], PROCESSNAME) + "\n";
  }
  m_rows.RemoveAll();
  // The growth step is the expected row count, so the Add calls below do not reallocate row by
  // row.
  m_rows.SetSize(0, nRows > 0 ? nRows : 16);
  for (int i = 0; i < nRows; ++i) {
    // Works on a copy, so the caller's array keeps its bytes when the terminators are written. The
    // six fields ended here are those CheckInvariants tests.
    _composition rec = pRows[i];
    // A stored row whose code fields lack their terminator is ended inside the field (C4).
    rec.FINALITEMCODE[sizeof(rec.FINALITEMCODE) - 1] = '\0';
    rec.INITEMCODE[sizeof(rec.INITEMCODE) - 1] = '\0';
    rec.OUTITEMCODE[sizeof(rec.OUTITEMCODE) - 1] = '\0';
    rec.EDITIONCODE[sizeof(rec.EDITIONCODE) - 1] = '\0';
    rec.PROCESSCODE[sizeof(rec.PROCESSCODE) - 1] = '\0';
    rec.OVERLAPTIME2[sizeof(rec.OVERLAPTIME2) - 1] = '\0';
    m_rows.Add(rec);
  }
  // The lower limit for the size of m_rows: CheckInvariants accepts appended rows but not an array
  // shorter than what was loaded.
  m_nLoadedRows = nRows;
  // These lists and maps belong to the old rows; an index left in them would point at a different
  // row, or past the end, of the new array.
  m_finalItems.RemoveAll();
  m_nodeRows.RemoveAll();
  m_visited.RemoveAll();
  m_clipboard.RemoveAll();
  m_deleteList.RemoveAll();
  m_renumber.RemoveAll();
  m_subtreeClipValid = 0;
  m_rowClipValid = 0;
  m_modified = 0;
}

// When the string cannot be loaded, m_message keeps its earlier text.
void CQCompositionData::Refuse(UINT nID) {
  CString str;
  if (str.LoadString(nID)) m_message = str;
}

// ---- lookups ----------------------------------------------------------------------------------

void CQCompositionData::InitComposition(_composition& rec) const {
  // Only the first byte of each text is cleared. That is enough for comparisons, which stop at the
  // terminator, but older bytes remain behind it.
  rec.FINALITEMCODE[0] = rec.PROCESSCODE[0] = rec.INITEMCODE[0] = rec.OUTITEMCODE[0] = '\0';
  rec.EDITIONCODE[0] = rec.OVERLAPMODE[0] = rec.OVERLAPTIME2[0] = rec.COMMENTS[0] = '\0';
  rec.EXTEND[0] = rec.RESERVE2[0] = '\0';
  rec.PROCESSORDER = 1;
  rec.REQUIREDVALUE = 1.0;
  QVCOMP_SET(rec, OVERLAPMETHOD, "ES");
  rec.OVERLAPTIME = 0;
}

// The answer is 1 in every case and tells nothing about nRow, which must be a valid index.
int CQCompositionData::GetComposition(int nRow, _composition& rec) const {
  rec = m_rows.GetAt(nRow);
  return 1;
}

// Two kinds of row are invalid: a blank one with all three codes empty, and one whose final item
// is its own child. A root row passes, as its empty child differs from its final item.
BOOL CQCompositionData::IsValidRow(int nRow) const {
  const _composition& r = m_rows.GetAt(nRow);
  if (QVCOMP_EMPTY(r, FINALITEMCODE) && QVCOMP_EMPTY(r, INITEMCODE) && QVCOMP_EMPTY(r, OUTITEMCODE)) return FALSE;
  return strncmp(r.FINALITEMCODE, r.INITEMCODE, sizeof(r.INITEMCODE)) != 0;
}

// A root row counts too, so an item has a structure as soon as its root exists, even with no
// children yet.
BOOL CQCompositionData::HasStructure(LPCSTR pszCode) const {
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i)
    if (QVCOMP_IS(p[i], FINALITEMCODE, pszCode)) return TRUE;
  return FALSE;
}

BOOL CQCompositionData::IsChildWithStructure(int nRow) const {
  // Tree nodes without a row carry -1 (see CheckInvariants), which must not reach GetAt.
  if (nRow < 0) return FALSE;
  const _composition& r = m_rows.GetAt(nRow);
  // A row without a child (a root row) has no child with a structure; blank rows have an
  // empty final item and must not count as one.
  if (QVCOMP_EMPTY(r, INITEMCODE)) return FALSE;
  return HasStructure(QVCOMP_TEXT(r, INITEMCODE));
}

// A root row names the code as final item and as item, and has no child.
int CQCompositionData::FindRootRow(LPCSTR pszCode) const {
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i)
    if (QVCOMP_IS(p[i], FINALITEMCODE, pszCode) && QVCOMP_EMPTY(p[i], INITEMCODE) && QVCOMP_IS(p[i], OUTITEMCODE, pszCode))
      return (int)i;
  return -1;
}

// Empty codes and an nOrder of 0 or less match anything, but the edition code is compared exactly:
// "" finds only rows with an empty edition, and "*" only rows that hold "*". FindConflictingRow is
// the one that treats these two as overlapping.
int CQCompositionData::FindComposition(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, int nOrder,
                                       LPCSTR pszCode) const {
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    const _composition& r = p[i];
    if (QVCOMP_FITS(r, FINALITEMCODE, pszFinal) && QVCOMP_FITS(r, INITEMCODE, pszChild) && QVCOMP_FITS(r, OUTITEMCODE, pszItem) &&
        (nOrder <= 0 || r.PROCESSORDER == nOrder) && QVCOMP_IS(r, EDITIONCODE, pszCode))
      return (int)i;
  }
  return -1;
}

// Finds a row whose edition would overlap the given one. For "A" that is a row with "A", "*" or an
// empty edition, while "B" can stand beside it; for "*" or an empty code any row of the relation
// conflicts. nExclude is the row under change, which must not conflict with itself; -1 excludes
// none.
int CQCompositionData::FindConflictingRow(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, int nOrder,
                                          LPCSTR pszCode, int nExclude) const {
  const bool bCodeAny = pszCode[0] == '\0' || strcmp(pszCode, Wildcard()) == 0;
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    if (i == nExclude) continue;
    const _composition& r = p[i];
    if (!(QVCOMP_FITS(r, FINALITEMCODE, pszFinal) && QVCOMP_FITS(r, INITEMCODE, pszChild) && QVCOMP_FITS(r, OUTITEMCODE, pszItem) &&
          (nOrder <= 0 || r.PROCESSORDER == nOrder)))
      continue;
    if (bCodeAny || QVCOMP_EMPTY(r, EDITIONCODE) || QVCOMP_IS(r, EDITIONCODE, pszCode) ||
        QVCOMP_IS(r, EDITIONCODE, Wildcard()))
      return (int)i;
  }
  return -1;
}

int CQCompositionData::CountRelations(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszCode, int nExclude) const {
  // A specific edition gives 0 without counting. For an empty or wildcard code the relations are
  // counted whatever their own edition is.
  if (pszCode[0] != '\0' && strcmp(pszCode, Wildcard()) != 0) return 0;
  int nCount = 0;
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i)
    if (i != nExclude && QVCOMP_FITS(p[i], FINALITEMCODE, pszFinal) && QVCOMP_FITS(p[i], INITEMCODE, pszChild)) ++nCount;
  return nCount;
}

// Looks one step before n: for n = 3 it counts the children at process order 2. Root rows and
// invalid rows are left out.
int CQCompositionData::CountChildrenAtOrder(LPCSTR pszFinal, LPCSTR pszItem, int n) const {
  int nCount = 0;
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, nRows = m_rows.GetSize(); i < nRows; ++i) {
    const _composition& r = p[i];
    if (QVCOMP_IS(r, FINALITEMCODE, pszFinal) && QVCOMP_IS(r, OUTITEMCODE, pszItem) && r.PROCESSORDER == n - 1 &&
        !QVCOMP_EMPTY(r, INITEMCODE) && IsValidRow((int)i))
      ++nCount;
  }
  return nCount;
}

// Considers only the children directly below the final item itself. Gaps are not filled: orders 1,
// 2 and 5 give 6, and a final item without children starts at 1.
int CQCompositionData::NextProcessOrder(LPCSTR pszFinal) const {
  int nMax = 0;
  bool bAny = false;
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    const _composition& r = p[i];
    if (QVCOMP_IS(r, FINALITEMCODE, pszFinal) && QVCOMP_IS(r, OUTITEMCODE, pszFinal) && !QVCOMP_EMPTY(r, INITEMCODE)) {
      // bAny lets the first row set the maximum even when its order is 0 or negative.
      if (!bAny || r.PROCESSORDER > nMax) nMax = r.PROCESSORDER;
      bAny = true;
    }
  }
  return bAny ? nMax + 1 : 1;
}

// Rows with an empty or "*" edition agree with anything, but not the other way round: when pszCode
// is empty, a row with edition "A" still makes the answer FALSE.
BOOL CQCompositionData::IsEditionCodeConsistent(LPCSTR pszFinal, LPCSTR pszItem, LPCSTR pszCode, int nExclude) const {
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    if (i == nExclude) continue;
    const _composition& r = p[i];
    if (QVCOMP_FITS(r, FINALITEMCODE, pszFinal) && QVCOMP_FITS(r, OUTITEMCODE, pszItem) && !QVCOMP_EMPTY(r, EDITIONCODE) &&
        !QVCOMP_IS(r, EDITIONCODE, Wildcard()) && !QVCOMP_IS(r, EDITIONCODE, pszCode))
      return FALSE;
  }
  return TRUE;
}

// An item used as a child anywhere cannot be a finished item. Rows of its own structure rule it
// out as well, unless their item is pszItem; an empty pszItem grants no such exception.
BOOL CQCompositionData::CanBeFinishedItem(LPCSTR pszCode, LPCSTR pszItem) const {
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    const _composition& r = p[i];
    if (QVCOMP_IS(r, INITEMCODE, pszCode)) return FALSE;
    if (QVCOMP_IS(r, FINALITEMCODE, pszCode) && (pszItem[0] == '\0' || !QVCOMP_IS(r, OUTITEMCODE, pszItem))) return FALSE;
  }
  return TRUE;
}

// Membership in m_finalItems comes before the type in the item master, so an item stored as "I"
// shows as "P" once it is listed there. An unknown code gives an empty text, and upper case lets a
// stored "m" count as "M".
CString CQCompositionData::GetItemType(LPCSTR pszCode) const {
  int nRow;
  if (m_finalItems.Lookup(pszCode, nRow)) return "P";
  _item item;
  if (!m_items.Lookup(pszCode, item)) return CString();
  CString str = QVCOMP_TEXT(item, ITEMTYPE);
  str.MakeUpper();
  return str;
}

CString CQCompositionData::GetItemTypeText(LPCSTR pszCode) {
  const CString strType = GetItemType(pszCode);
  UINT nID = 0;
  if (strType == "P") nID = IDS_QCMP_TYPE_FINAL;
  else if (strType == "M") nID = IDS_QCMP_TYPE_MATERIAL;
  else if (strType == "I") nID = IDS_QCMP_TYPE_INTERMEDIATE;
  if (nID == 0) return "------";
  return LoadMessageText(nID);
}

COLORREF CQCompositionData::GetItemTypeColor(LPCSTR pszCode) const {
  const CString strType = GetItemType(pszCode);
  if (strType == "P") return RGB(0, 255, 0);
  if (strType == "I") return RGB(255, 255, 0);
  if (strType == "M") return RGB(0, 255, 255);
  // An unknown code or another type gives 0, the same value as black.
  return 0;
}

CString CQCompositionData::GetItemName(LPCSTR pszCode, BOOL bParenthesised) const {
  _item item;
  if (!m_items.Lookup(pszCode, item)) return CString();
  const CString strName = QVCOMP_TEXT(item, ITEMNAME);
  return bParenthesised ? "(" + strName + ")" : strName;
}

CString CQCompositionData::GetProcessName(LPCSTR pszCode, BOOL bParenthesised) const {
  _process process;
  // The placeholder comes back without parentheses even when they are asked for, unlike
  // GetItemName, which gives an empty text for an unknown code.
  if (!m_processes.Lookup(pszCode, process)) return "-----";
  const CString strName = QVCOMP_TEXT(process, PROCESSNAME);
  return bParenthesised ? "(" + strName + ")" : strName;
}

// A row (final, child) closes a cycle when the child's structure, through the structures of
// the final items it uses in turn, reaches final (C6). The uses of every structure are
// gathered once into an adjacency list, then walked depth-first with a visited set.
BOOL CQCompositionData::IsCircular(int nExclude, LPCSTR pszFinal, LPCSTR pszChild) const {
  if (pszChild[0] == '\0') return FALSE;
  if (strcmp(pszFinal, pszChild) == 0) return TRUE;
  // A child without a structure leads nowhere, so the adjacency list need not be built.
  if (!HasStructure(pszChild)) return FALSE;
  std::unordered_map<std::string, std::vector<std::string>> uses;
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0, n = m_rows.GetSize(); i < n; ++i) {
    const _composition& r = p[i];
    if (i == nExclude || QVCOMP_EMPTY(r, INITEMCODE) || QVCOMP_EMPTY(r, FINALITEMCODE)) continue;
    uses[QVFieldString(r.FINALITEMCODE)].emplace_back(QVFieldString(r.INITEMCODE));
  }
  std::unordered_set<std::string> visited;
  // Points at strChild and at the strings inside uses, so neither may change while the walk runs.
  std::vector<const std::string*> stack;
  const std::string strFinal(pszFinal);
  const std::string strChild(pszChild);
  visited.insert(strChild);
  stack.push_back(&strChild);
  while (!stack.empty()) {
    const std::string* pCode = stack.back();
    stack.pop_back();
    const auto it = uses.find(*pCode);
    if (it == uses.end()) continue;
    // With rows (A, B) and (B, C), testing final C with child A goes from A to B and then meets C,
    // so the new row would close a cycle.
    for (const std::string& used : it->second) {
      if (used == strFinal) return TRUE;
      // Queuing a code only on its first visit ends the walk even if the stored rows already hold
      // a cycle that does not pass through strFinal, and spares shared parts a second walk.
      if (visited.insert(used).second) stack.push_back(&used);
    }
  }
  return FALSE;
}

// ---- rule checks --------------------------------------------------------------------------------

BOOL CQCompositionData::CheckEditionCode(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, LPCSTR pszCode,
                                         LPCSTR pszUpperCode, LPCSTR pszLowerCode, int nExclude) {
  // An empty or "*" code skips both neighbour tests, and an empty neighbour code skips its own.
  // The overlap test below applies in all cases.
  const bool bSpecific = pszCode[0] != '\0' && strcmp(pszCode, Wildcard()) != 0;
  if (bSpecific && pszUpperCode[0] != '\0' && strcmp(pszCode, pszUpperCode) != 0) {
    Refuse(IDS_QCMP_UPPER_CODE);
    return FALSE;
  }
  if (bSpecific && pszLowerCode[0] != '\0' && strcmp(pszCode, pszLowerCode) != 0) {
    Refuse(IDS_QCMP_LOWER_CODE);
    return FALSE;
  }
  if (FindConflictingRow(pszFinal, pszChild, pszItem, -1, pszCode, nExclude) >= 0) {
    Refuse(IDS_QCMP_CODE_EXISTS);
    return FALSE;
  }
  return TRUE;
}

// The order of the tests decides which message the user sees when several rules are broken. n is
// the process order the insertion aims at, and bInsert adds the tests for putting a row into an
// existing chain.
BOOL CQCompositionData::CheckInsert(const _composition& rec, int n, BOOL bInsert) {
  m_message.Empty();
  const CString F = QVCOMP_TEXT(rec, FINALITEMCODE), C = QVCOMP_TEXT(rec, INITEMCODE);
  const CString I = QVCOMP_TEXT(rec, OUTITEMCODE), E = QVCOMP_TEXT(rec, EDITIONCODE);
  if (FindConflictingRow(F, C, I, -1, E, -1) >= 0) {
    Refuse(IDS_QCMP_SAME_RELATION);
    return FALSE;
  }
  if (I == C) {
    Refuse(IDS_QCMP_ITEM_IS_CHILD);
    return FALSE;
  }
  if (bInsert) {
    // With children already at order n - 1, the new child would stand in a chain, which is refused
    // for a material and, below, for an item with a structure of its own.
    if (IsMaterial(C) && CountChildrenAtOrder(F, I, n) > 0) {
      Refuse(IDS_QCMP_MATERIAL_IN_CHAIN);
      return FALSE;
    }
    if (HasStructure(C) && CountChildrenAtOrder(F, I, n) > 0) {
      Refuse(IDS_QCMP_FINAL_IN_CHAIN);
      return FALSE;
    }
  }
  if (IsMaterial(I)) {
    Refuse(IDS_QCMP_BELOW_MATERIAL);
    return FALSE;
  }
  if (F == C) {
    Refuse(IDS_QCMP_FINAL_IS_CHILD);
    return FALSE;
  }
  // A root row is refused when F already has a row with exactly this edition. It returns here,
  // since without a child there is no cycle to look for.
  if (C.IsEmpty()) {
    if (FindComposition(F, "", "", 0, E) >= 0) {
      Refuse(IDS_QCMP_FINAL_EXISTS);
      return FALSE;
    }
    return TRUE;
  }
  if (FindConflictingRow(F, C, I, n - 1, E, -1) >= 0) {
    Refuse(IDS_QCMP_ITEM_EXISTS);
    return FALSE;
  }
  // The new row is not in m_rows yet, so there is none to exclude.
  if (IsCircular(-1, F, C)) {
    Refuse(IDS_QCMP_CIRCULAR);
    return FALSE;
  }
  return TRUE;
}

BOOL CQCompositionData::CheckChildChange(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, LPCSTR pszCode,
                                         int nExclude) {
  if (strcmp(pszFinal, pszChild) == 0) {
    Refuse(IDS_QCMP_CHILD_IS_FINAL);
    return FALSE;
  }
  // The second lookup passes the new child as the item: the change is also refused when that code
  // already stands as an item within this final item under exactly this edition.
  if (FindConflictingRow(pszFinal, pszChild, pszItem, -1, pszCode, nExclude) >= 0 ||
      FindComposition(pszFinal, "", pszChild, -1, pszCode) >= 0) {
    Refuse(IDS_QCMP_SAME_RELATION);
    return FALSE;
  }
  if (strcmp(pszItem, pszChild) == 0) {
    Refuse(IDS_QCMP_ITEM_IS_CHILD);
    return FALSE;
  }
  // The row under change may stay in the search: its use starts at pszFinal, and the walk stops as
  // soon as it gets there.
  if (IsCircular(-1, pszFinal, pszChild)) {
    Refuse(IDS_QCMP_CIRCULAR);
    return FALSE;
  }
  return TRUE;
}

// ---- invariants -----------------------------------------------------------------------------------

bool CQCompositionData::CheckInvariants() const {
  // Results are gathered with &=, so a failed check does not keep the later ones from running;
  // only the terminator loop stops at its first bad row.
  bool ok = true;
  const INT_PTR nRows = m_rows.GetSize();
  ok &= QV_CHECK(nRows >= m_nLoadedRows);                   // C1
  ok &= QV_CHECK(m_modified == 0 || m_modified == 1);       // C3
  const _composition* p = m_rows.GetData();
  for (INT_PTR i = 0; i < nRows; ++i) {                    // C4
    const _composition& r = p[i];
    const bool bEnded = memchr(r.FINALITEMCODE, 0, sizeof(r.FINALITEMCODE)) && memchr(r.INITEMCODE, 0, sizeof(r.INITEMCODE)) &&
                        memchr(r.OUTITEMCODE, 0, sizeof(r.OUTITEMCODE)) && memchr(r.EDITIONCODE, 0, sizeof(r.EDITIONCODE)) &&
                        memchr(r.PROCESSCODE, 0, sizeof(r.PROCESSCODE)) && memchr(r.OVERLAPTIME2, 0, sizeof(r.OVERLAPTIME2));
    if (!QV_CHECK(bEnded)) {
      ok = false;
      break;
    }
  }
  POSITION pos = m_finalItems.GetStartPosition();  // C5
  while (pos != NULL) {
    CString strKey;
    int nRow;
    m_finalItems.GetNextAssoc(pos, strKey, nRow);
    // A final item must have a row, whereas tree nodes, clipboard entries and delete entries may
    // hold -1 for "no row".
    ok &= QV_CHECK(nRow >= 0 && nRow < nRows);
  }
  pos = m_nodeRows.GetStartPosition();
  while (pos != NULL) {
    HTREEITEM hNode;
    int nRow;
    m_nodeRows.GetNextAssoc(pos, hNode, nRow);
    ok &= QV_CHECK(nRow >= -1 && nRow < nRows);
  }
  for (INT_PTR i = 0; i < m_clipboard.GetSize(); ++i)
    ok &= QV_CHECK(m_clipboard[i].row >= -1 && m_clipboard[i].row < nRows);
  for (INT_PTR i = 0; i < m_deleteList.GetSize(); ++i)
    ok &= QV_CHECK(m_deleteList[i].row >= -1 && m_deleteList[i].row < nRows);
  // Renumbering writes to a row, so -1 is not allowed here.
  for (INT_PTR i = 0; i < m_renumber.GetSize(); ++i)
    ok &= QV_CHECK(m_renumber[i].row >= 0 && m_renumber[i].row < nRows);
  return ok;
}

#undef QVCOMP_FITS
