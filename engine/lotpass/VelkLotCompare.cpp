// VelkLotCompare.cpp - the lot index entry, the lot comparison, the in-place sorts of the
// lot index and the comparable key values the alternate and final-code sorts work on.
#include "VelkLotIndex.h"
#include "VelkText.h"
#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// Byte comparison of two fixed fields that may lack their terminating zero.
int CompareFieldSign(const char* a, int na, const char* b, int nb) { return VelkFieldCompare(a, (size_t)na, b, (size_t)nb); }
// Both arguments must be the array fields themselves, as sizeof supplies the length limit; a char
// pointer would pass the size of the pointer instead.
#define CMP_FIELD(x, y) CompareFieldSign((x), (int)sizeof(x), (y), (int)sizeof(y))

// strcmp promises only the sign of its result, so it is brought to -1, 0 or 1.
int Sign(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }
// A null text compares like an empty one, so with plain texts the empty ones come first in
// ascending order, unlike in CompareSpec.
int CompareText(const CString* a, const CString* b) {
  return Sign(strcmp(a ? (LPCSTR)*a : "", b ? (LPCSTR)*b : ""));
}
bool IsEmpty(const CString* p) { return p == NULL || p->IsEmpty(); }

// Attribute-code texts: an empty text goes after a non-empty one, two empty ones are equal.
int CompareSpec(const CString* a, const CString* b) {
  bool ea = IsEmpty(a), eb = IsEmpty(b);
  // The order holds for an ascending level only. CompareLots negates the result on a descending
  // level, which brings the empty texts to the front there.
  if (ea || eb) return ea == eb ? 0 : (ea ? 1 : -1);
  return CompareText(a, b);
}

const _job* TargetOrNull(const CLotIndex& e) { return e.m_pTargetJob; }
}  // namespace

// ---- entry -------------------------------------------------------------------------------
CLotIndex::CLotIndex()
    : m_pLot(NULL), m_pOrder(NULL), m_pText9(NULL), m_pText10(NULL), m_pText13(NULL), m_pText35(NULL),
      m_pFirstJob(NULL), m_pTargetJob(NULL), m_nNeckProcessOrder(0), m_bDone(0), m_bBatchKeyUsed(0),
      m_nGroupNumber(0) {
  // The text pointers must be NULL before ClearKeys runs, because it ends in FreeTexts, which
  // deletes whatever they hold.
  for (int i = 0; i < LEVELS; i++) {
    m_pOrderSpecText[i] = NULL;
    m_pJobSpecText[i] = NULL;
  }
  // Stands for the code of a missing target job. In a byte comparison '~' (0x7E) is greater than
  // letters and digits, so such entries go last when ascending.
  strcpy(m_szNoJob, "~~~");
  ClearKeys();
}

CLotIndex::~CLotIndex() { FreeTexts(); }

// Takes over the lot and order pointers only. Key values, level bindings, job pointers and flags
// of this entry stay as they are.
CLotIndex& CLotIndex::CopyFrom(const CLotIndex& other) {
  // Without this test a self-copy would go on to drop the entry's own texts.
  if (&other == this) return *this;
  m_pLot = other.m_pLot;
  m_pOrder = other.m_pOrder;
  // The texts stay with the other entry: forget ours without freeing them.
  m_pText9 = m_pText10 = m_pText13 = m_pText35 = NULL;
  for (int i = 0; i < LEVELS; i++) m_pOrderSpecText[i] = m_pJobSpecText[i] = NULL;
  return *this;
}

void CLotIndex::FreeTexts() {
  Replace(m_pText9, NULL);
  Replace(m_pText10, NULL);
  Replace(m_pText13, NULL);
  Replace(m_pText35, NULL);
  for (int i = 0; i < LEVELS; i++) {
    Replace(m_pOrderSpecText[i], NULL);
    Replace(m_pJobSpecText[i], NULL);
  }
}

// The slot owns its text: the old one is deleted and the new one taken over. Passing the text
// already held is harmless, as it is then neither deleted nor lost.
void CLotIndex::Replace(CString*& pSlot, CString* pText) {
  if (pSlot != pText) delete pSlot;
  pSlot = pText;
}

// Brings the keys back to the unbound state. Levels count from 0, so a binding of -1 matches no
// level, and an order of 0 at level 0 makes CompareLots stop at once. The lot, order and job
// pointers are kept.
void CLotIndex::ClearKeys() {
  for (int i = 0; i < LEVELS; i++) {
    m_dValue[i] = 0.0;
    m_nOrder[i] = 0;
  }
  m_nLotCodeLevel = m_nKind9Level = m_nKind10Level = m_nKind13Level = -1;
  for (int i = 0; i < SPECS; i++) m_nOrderSpecLevel[i] = m_nJobSpecLevel[i] = -1;
  m_nTargetCodeLevel = m_nItemCodeLevel = m_nTargetItemLevel = m_nKind35Level = -1;
  strcpy(m_szNoJob, "~~~");
  FreeTexts();
}

// Kinds whose value lies in the lot or order record are stored as a number here; kinds 34, 44 and
// 71 only note their level, and the comparison reads the code from the record. A kind without a
// case leaves the value alone but still sets the order, so the level takes part as a number.
void CLotIndex::SetKeyValue(int nLevel, int nKind, int nOrder) {
  if (nLevel < 0 || nLevel >= LEVELS) return;
  switch (nKind) {
    case 1: m_dValue[nLevel] = m_pOrder ? m_pOrder->LOTPRIORITY : 0; break;
    case 2: m_dValue[nLevel] = m_pLot ? (double)m_pLot->EST : 0.0; break;
    case 3: m_dValue[nLevel] = m_pLot ? (double)m_pLot->SST : 0.0; break;
    case 4:
      m_dValue[nLevel] = m_pLot ? m_pLot->LOTNUMBER : 0;
      // The binding makes CompareLevel use the lot's code and number directly, so the value stored
      // above does not decide the order at this level.
      m_nLotCodeLevel = nLevel;
      break;
    case 5: m_dValue[nLevel] = m_pLot ? m_pLot->QTY : 0.0; break;
    case 34: m_nItemCodeLevel = nLevel; break;
    case 36:
      // The digit character becomes its number, for example '3' gives 3.0.
      m_dValue[nLevel] = m_pLot ? (double)(m_pLot->BATCHOWNER[0] - '0') : 0.0;
      // Switches off the BATCHOWNER comparison that CompareLots otherwise makes ahead of all
      // levels, so that this key counts at its own level and direction.
      m_bBatchKeyUsed = 1;
      break;
    case 44: m_nTargetCodeLevel = nLevel; break;
    case 71: m_nTargetItemLevel = nLevel; break;
    default: break;
  }
  // 0 ends the key list, 2 sorts descending, and other values sort ascending.
  m_nOrder[nLevel] = nOrder;
}

void CLotIndex::SetNumber(int nLevel, double dValue, int nOrder) {
  if (nLevel < 0 || nLevel >= LEVELS) return;
  m_dValue[nLevel] = dValue;
  m_nOrder[nLevel] = nOrder;
}

// The caller hands over pText for good: it is stored, or deleted when the level is out of range.
// Kinds 9, 10, 13 and 35 have one slot and one binding each, so setting such a kind again at
// another level moves it there. The macro returns by itself and relies on the parameter names
// nLevel, pText and nOrder.
#define VELK_SET_TEXT(member, binding)                                   \
  if (nLevel < 0 || nLevel >= LEVELS) {                                  \
    delete pText;                                                        \
    return;                                                              \
  }                                                                      \
  Replace(member, pText);                                                \
  binding = nLevel;                                                      \
  m_nOrder[nLevel] = nOrder;

void CLotIndex::SetKeyText9(int nLevel, CString* pText, int nOrder) { VELK_SET_TEXT(m_pText9, m_nKind9Level) }
void CLotIndex::SetKeyText10(int nLevel, CString* pText, int nOrder) { VELK_SET_TEXT(m_pText10, m_nKind10Level) }
void CLotIndex::SetKeyText13(int nLevel, CString* pText, int nOrder) { VELK_SET_TEXT(m_pText13, m_nKind13Level) }
void CLotIndex::SetKeyText35(int nLevel, CString* pText, int nOrder) { VELK_SET_TEXT(m_pText35, m_nKind35Level) }

void CLotIndex::SetOrderSpecText(int nLevel, int nSpec, CString* pText, int nOrder) {
  // A bad spec number is turned into a bad level, so the range check in the macro deletes the text
  // and returns before either array is indexed.
  if (nSpec < 0 || nSpec >= SPECS) nLevel = -1;
  // The text is filed by level while the binding is filed by spec; readers find the spec bound to
  // a level and then take the text at that level.
  VELK_SET_TEXT(m_pOrderSpecText[nLevel], m_nOrderSpecLevel[nSpec])
}

void CLotIndex::SetJobSpecText(int nLevel, int nSpec, CString* pText, int nOrder) {
  if (nSpec < 0 || nSpec >= SPECS) nLevel = -1;
  VELK_SET_TEXT(m_pJobSpecText[nLevel], m_nJobSpecLevel[nSpec])
}
#undef VELK_SET_TEXT

const char* CLotIndex::GetTargetJobCode() const { return m_pTargetJob ? m_pTargetJob->JOBCODE : m_szNoJob; }
const char* CLotIndex::GetTargetJobItem() const { return m_pTargetJob ? m_pTargetJob->ITEMCODE : m_szNoJob; }

// Relies on the lot's rows standing together from m_pFirstJob on. The walk includes pLast and ends
// at the first row of another lot, so a process order found further down is not taken.
_job* CLotIndex::FindNeckJob(const _job* pLast) const {
  if (m_pFirstJob == NULL || m_pLot == NULL) return NULL;
  for (_job* p = m_pFirstJob; p <= pLast; p++) {
    if (p->LOTNUMBER != m_pLot->LOTNUMBER || CMP_FIELD(p->LOTCODE, m_pLot->LOTCODE) != 0) break;
    if (p->PROCESSORDER == m_nNeckProcessOrder) return p;
  }
  return NULL;
}

// Exchanges the owned text pointers along with the rest, so each text keeps one owner and nothing
// is copied or freed. A new member has to be added here as well, or it would stay at its old
// position while the sorts move the entry.
void CLotIndex::SwapWith(CLotIndex& o) {
  if (&o == this) return;
  std::swap(m_pLot, o.m_pLot);
  std::swap(m_pOrder, o.m_pOrder);
  std::swap(m_dValue, o.m_dValue);
  std::swap(m_nOrder, o.m_nOrder);
  std::swap(m_nLotCodeLevel, o.m_nLotCodeLevel);
  std::swap(m_nKind9Level, o.m_nKind9Level);
  std::swap(m_nKind10Level, o.m_nKind10Level);
  std::swap(m_nKind13Level, o.m_nKind13Level);
  std::swap(m_nOrderSpecLevel, o.m_nOrderSpecLevel);
  std::swap(m_nJobSpecLevel, o.m_nJobSpecLevel);
  std::swap(m_nTargetCodeLevel, o.m_nTargetCodeLevel);
  std::swap(m_nItemCodeLevel, o.m_nItemCodeLevel);
  std::swap(m_nTargetItemLevel, o.m_nTargetItemLevel);
  std::swap(m_nKind35Level, o.m_nKind35Level);
  std::swap(m_pText9, o.m_pText9);
  std::swap(m_pText10, o.m_pText10);
  std::swap(m_pText13, o.m_pText13);
  std::swap(m_pOrderSpecText, o.m_pOrderSpecText);
  std::swap(m_pJobSpecText, o.m_pJobSpecText);
  std::swap(m_pText35, o.m_pText35);
  std::swap(m_pFirstJob, o.m_pFirstJob);
  std::swap(m_pTargetJob, o.m_pTargetJob);
  std::swap(m_nNeckProcessOrder, o.m_nNeckProcessOrder);
  std::swap(m_szNoJob, o.m_szNoJob);
  std::swap(m_bDone, o.m_bDone);
  std::swap(m_bBatchKeyUsed, o.m_bBatchKeyUsed);
  std::swap(m_nGroupNumber, o.m_nGroupNumber);
}

// Gives an empty string for a level bound to no text, such as a number or a code level. The
// pointer refers into the entry's own text, so it must not be used after that text is replaced.
const char* CLotIndex::LevelText(int j) const {
  if (j == m_nKind9Level) return m_pText9 ? (LPCSTR)*m_pText9 : "";
  if (j == m_nKind10Level) return m_pText10 ? (LPCSTR)*m_pText10 : "";
  if (j == m_nKind13Level) return m_pText13 ? (LPCSTR)*m_pText13 : "";
  if (j == m_nKind35Level) return m_pText35 ? (LPCSTR)*m_pText35 : "";
  for (int s = 0; s < SPECS; s++) {
    if (j == m_nOrderSpecLevel[s]) return m_pOrderSpecText[j] ? (LPCSTR)*m_pOrderSpecText[j] : "";
    if (j == m_nJobSpecLevel[s]) return m_pJobSpecText[j] ? (LPCSTR)*m_pJobSpecText[j] : "";
  }
  return "";
}

// ---- comparison --------------------------------------------------------------------------
VelkLotLevelClass GetLotLevelClass(const CLotIndex& e, int j) {
  // The first binding that matches wins, so the order of these tests decides when two kinds are
  // bound to the same level.
  if (j == e.m_nLotCodeLevel) return VELK_LEVEL_LOTCODE;
  if (j == e.m_nKind9Level || j == e.m_nKind10Level || j == e.m_nKind13Level || j == e.m_nKind35Level)
    return VELK_LEVEL_TEXT;
  if (j == e.m_nItemCodeLevel) return VELK_LEVEL_ITEMCODE;
  if (j == e.m_nTargetCodeLevel) return VELK_LEVEL_TARGETCODE;
  if (j == e.m_nTargetItemLevel) return VELK_LEVEL_TARGETITEM;
  for (int s = 0; s < CLotIndex::SPECS; s++) {
    if (j == e.m_nOrderSpecLevel[s]) return VELK_LEVEL_ORDERSPEC;
    if (j == e.m_nJobSpecLevel[s]) return VELK_LEVEL_JOBSPEC;
  }
  // A level without a binding counts as a number, which covers the kinds stored by SetKeyValue
  // without one and the values from SetNumber.
  return VELK_LEVEL_NUMBER;
}

namespace {
// The text of the text kind that a binds to level j, taken from entry x.
const CString* KindText(const CLotIndex& a, const CLotIndex& x, int j) {
  // The kind is chosen by the bindings of a, also when x is the other entry, so both sides of a
  // comparison supply a text of the same kind.
  if (j == a.m_nKind9Level) return x.m_pText9;
  if (j == a.m_nKind10Level) return x.m_pText10;
  if (j == a.m_nKind13Level) return x.m_pText13;
  // Only kind 35 is left, because CompareLevel comes here for text levels alone.
  return x.m_pText35;
}

int CompareTargetField(const _job* a, const _job* b, bool bItem) {
  static const char kNone[] = "~~~";
  if (a == NULL || b == NULL) {
    const char* ta = a ? (bItem ? a->ITEMCODE : a->JOBCODE) : kNone;
    const char* tb = b ? (bItem ? b->ITEMCODE : b->JOBCODE) : kNone;
    // The 4 covers the three tildes and the terminating zero of kNone.
    int na = a ? (bItem ? (int)sizeof a->ITEMCODE : (int)sizeof a->JOBCODE) : 4;
    int nb = b ? (bItem ? (int)sizeof b->ITEMCODE : (int)sizeof b->JOBCODE) : 4;
    return CompareFieldSign(ta, na, tb, nb);
  }
  return bItem ? CMP_FIELD(a->ITEMCODE, b->ITEMCODE) : CMP_FIELD(a->JOBCODE, b->JOBCODE);
}

int CompareLevel(const CLotIndex& a, const CLotIndex& b, int j) {
  switch (GetLotLevelClass(a, j)) {
    case VELK_LEVEL_LOTCODE: {
      // An entry without a lot goes before one that has a lot; two without are equal.
      if (a.m_pLot == NULL || b.m_pLot == NULL) return a.m_pLot == b.m_pLot ? 0 : (a.m_pLot ? 1 : -1);
      int r = CMP_FIELD(a.m_pLot->LOTCODE, b.m_pLot->LOTCODE);
      // The number decides only between equal codes, and it is compared as a number: 2 goes before
      // 10.
      if (r != 0) return r;
      return a.m_pLot->LOTNUMBER < b.m_pLot->LOTNUMBER ? -1 : a.m_pLot->LOTNUMBER > b.m_pLot->LOTNUMBER ? 1 : 0;
    }
    case VELK_LEVEL_TEXT: return CompareText(KindText(a, a, j), KindText(a, b, j));
    case VELK_LEVEL_ITEMCODE:
      if (a.m_pOrder == NULL || b.m_pOrder == NULL) return a.m_pOrder == b.m_pOrder ? 0 : (a.m_pOrder ? 1 : -1);
      return CMP_FIELD(a.m_pOrder->ITEMCODE, b.m_pOrder->ITEMCODE);
    case VELK_LEVEL_TARGETCODE: return CompareTargetField(TargetOrNull(a), TargetOrNull(b), false);
    case VELK_LEVEL_TARGETITEM: return CompareTargetField(TargetOrNull(a), TargetOrNull(b), true);
    case VELK_LEVEL_ORDERSPEC: return CompareSpec(a.m_pOrderSpecText[j], b.m_pOrderSpecText[j]);
    case VELK_LEVEL_JOBSPEC: return CompareSpec(a.m_pJobSpecText[j], b.m_pJobSpecText[j]);
    default: break;
  }
  // Compared rather than subtracted, since a difference cut to int would make 1.2 and 1.7 equal.
  double x = a.m_dValue[j], y = b.m_dValue[j];
  return x < y ? -1 : x > y ? 1 : 0;
}
}  // namespace

// Flags, bindings and orders are read from a alone. Entries sorted together therefore need the
// same key set-up, or the result would depend on which of the two comes first.
int CompareLots(const CLotIndex* a, const CLotIndex* b) {
  if (!a->m_bBatchKeyUsed) {
    signed char ca = a->m_pLot ? (signed char)a->m_pLot->BATCHOWNER[0] : 0;
    signed char cb = b->m_pLot ? (signed char)b->m_pLot->BATCHOWNER[0] : 0;
    // The higher character goes first: '2' before '1'. A missing lot counts as 0, and bytes above
    // 0x7F are negative here, so they follow both.
    if (ca != cb) return ca > cb ? -1 : 1;
  }
  for (int j = 0; j < CLotIndex::LEVELS; j++) {
    // The first level without an order closes the key list; entries equal up to here are ties, and
    // later levels are not looked at.
    if (a->m_nOrder[j] == 0) return 0;
    int r = CompareLevel(*a, *b, j);
    if (r != 0) return a->m_nOrder[j] == 2 ? -r : r;
  }
  return 0;
}

// Returns 1 when the key is a text, 0 when it is a number in dValue, and -1 for a kind or level
// that is refused. Both outputs are cleared first, so a missing record or text yields an empty
// string with 1.
int GetLotKeyRef(int nKind, int nLevel, const CLotIndex& e, CString& strText, double& dValue) {
  strText.Empty();
  dValue = 0.0;
  if (nKind < 1 || nKind > 73 || nKind == 31 || (nKind >= 37 && nKind <= 39)) return -1;
  if (nLevel < 0 || nLevel >= CLotIndex::LEVELS) return -1;
  // Bounds the copy by the field size, as a full field may have no terminating zero.
  auto field = [](const char* p, int n) { return CString(p, VelkFieldLength(p, n)); };
  switch (nKind) {
    case 4:
      if (e.m_pLot) strText = field(e.m_pLot->LOTCODE, sizeof e.m_pLot->LOTCODE);
      return 1;
    case 9: if (e.m_pText9) strText = *e.m_pText9; return 1;
    case 10: if (e.m_pText10) strText = *e.m_pText10; return 1;
    case 13: if (e.m_pText13) strText = *e.m_pText13; return 1;
    case 35: if (e.m_pText35) strText = *e.m_pText35; return 1;
    case 34:
      if (e.m_pOrder) strText = field(e.m_pOrder->ITEMCODE, sizeof e.m_pOrder->ITEMCODE);
      return 1;
    case 44:
      strText = e.m_pTargetJob ? field(e.m_pTargetJob->JOBCODE, sizeof e.m_pTargetJob->JOBCODE) : CString("~~~");
      return 1;
    case 71:
      strText = e.m_pTargetJob ? field(e.m_pTargetJob->ITEMCODE, sizeof e.m_pTargetJob->ITEMCODE) : CString("~~~");
      return 1;
    default: break;
  }
  // These two ranges are kept per level, so nLevel picks the text, while the text kinds above
  // ignore it.
  if (nKind >= 14 && nKind <= 21) {
    if (e.m_pOrderSpecText[nLevel]) strText = *e.m_pOrderSpecText[nLevel];
    return 1;
  }
  if (nKind >= 55 && nKind <= 62) {
    if (e.m_pJobSpecText[nLevel]) strText = *e.m_pJobSpecText[nLevel];
    return 1;
  }
  dValue = e.m_dValue[nLevel];
  return 0;
}

// ---- sorts -------------------------------------------------------------------------------
namespace {
// Moves the entries so that position i receives the entry that stood at order[i]; each
// entry is swapped at most once into its final place (linear).
void ApplyOrder(CLotIndex* p, int n, const std::vector<int>& order) {
  // where[e] is the present position of original entry e, and at[i] is the original entry now at
  // position i. Both are needed because earlier swaps move entries that are still to be placed.
  std::vector<int> where(n), at(n);
  std::iota(where.begin(), where.end(), 0);
  std::iota(at.begin(), at.end(), 0);
  for (int i = 0; i < n; i++) {
    // With order {2, 0, 1} and entries A B C, i = 0 swaps positions 0 and 2, giving C B A. At i =
    // 1 entry 0 is found at position 2 and swapped in, giving C A B, and i = 2 is already right.
    int k = order[i], from = where[k];
    if (from == i) continue;
    p[i].SwapWith(p[from]);
    int displaced = at[i];
    at[from] = displaced;
    where[displaced] = from;
    at[i] = k;
    where[k] = i;
  }
}
}  // namespace

void SortLotEntries(CLotIndex* p, int n) {
  if (p == NULL || n < 2) return;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  // Sorts row numbers, not entries, so the entries with their owned texts move only in ApplyOrder.
  // Ties keep their present order.
  std::stable_sort(order.begin(), order.end(), [p](int x, int y) { return CompareLots(&p[x], &p[y]) < 0; });
  ApplyOrder(p, n, order);
}

void SortLotsByGroup(CLotIndex* p, int n, bool bAscending) {
  if (p == NULL || n < 2) return;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [p, bAscending](int x, int y) {
    // Both directions use a strict comparison, as stable_sort requires. Entries of one group thus
    // keep their earlier order even when descending, which reversing an ascending result would not
    // give.
    return bAscending ? p[x].m_nGroupNumber < p[y].m_nGroupNumber : p[x].m_nGroupNumber > p[y].m_nGroupNumber;
  });
  ApplyOrder(p, n, order);
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef CMP_FIELD
