// CQMapKeyMaint.cpp - master maintenance: removing, renaming, copying and duplicating items
// and resources in every master table that carries their codes, with the key indexes kept
// in step (K6 .. K9 of CQMapKeyM.h), and making codes that are not in use yet.
#include "CQMapKeyM.h"

#include <stdio.h>

#include <unordered_set>

#include "QVFieldText.h"
#include "QVKeyText.h"

namespace {

// Both texts belong together: the stem plus seven digits gives the same sixteen characters as
// kGeneratedCode, so a change to one must be made in the other and in the width 7 used by
// MakeUniqueCode.
const char kGenerated[] = "Generated";
const char kGeneratedCode[] = "Generated0000000";

typedef std::unordered_set<std::string> CodeSet;

// The width comes as an argument because a field passed as a plain pointer no longer carries its
// array size.
std::string FieldString(const char* pszField, size_t nWidth) {
  return std::string(pszField, QVFieldLength(pszField, nWidth));
}

template <size_t N>
bool InSet(const CodeSet& codes, const char (&field)[N]) {
  return codes.count(FieldString(field, N)) > 0;
}

// PREVCODE and NEXTCODE are treated as item codes only in rows whose KIND starts with I, so the
// item removals and renames ask this before comparing them.
bool IsItemSetup(const _dandori& r) { return r.KIND[0] == 'I'; }
// Materials are the leaves of the product structure: CollectSubItemCodes does not descend into
// them, and DuplicateItemMasters lets the copies go on using the same material codes.
bool IsMaterial(const _item& r) { return r.ITEMTYPE[0] == 'M'; }

// Sets the field to the new code when it holds the old one; true when it changed.
template <size_t N>
bool Retarget(char (&field)[N], LPCSTR pszOld, LPCSTR pszNew) {
  // The assignment is tried only on a match, and a match counts as a change only when
  // QVFieldAssign reports success.
  return QVFieldEquals(field, pszOld) && QVFieldAssign(field, pszNew);
}

// Renames the code in one field of every row; marks the table and rebuilds its index (when
// it has one) when a row changed.
template <class T, size_t N>
bool RenameField(CQShmTable<T>& table, char (T::*field)[N], LPCSTR pszOld, LPCSTR pszNew) {
  bool bChanged = false;
  for (int i = 0, n = table.GetCount(); i < n; ++i)
    if (Retarget(table.GetAt(i)->*field, pszOld, pszNew)) bChanged = true;
  if (bChanged) *table.m_pModified = 1;
  // The flag goes back to the caller, which does the index rebuild. ReplaceResourceCode relies on
  // this to rename two fields of one table and rebuild once.
  return bChanged;
}

// Row index of a record the index handed out, -1 when it is not one of the table's rows.
template <class T>
int RowOf(const CQShmTable<T>& table, const void* pRecord) {
  const T* p = static_cast<const T*>(pRecord);
  const T* pBase = table.GetData();
  // The range is tested before the subtraction because a pointer difference has a meaning only
  // inside one array. A null record or a table without data also ends here with -1.
  if (!p || !pBase || p < pBase || p >= pBase + table.GetCount()) return -1;
  return static_cast<int>(p - pBase);
}

// Both length tests call strlen, so callers must rule out a null code first, as the Replace
// methods do in the same condition.
bool FitsItemCode(LPCSTR psz) { return strlen(psz) <= CQMapKeyM::ITEM_CODE_LIMIT; }
bool FitsCode(LPCSTR psz) { return strlen(psz) <= CQMapKeyM::CODE_LIMIT; }

// These small functions share one signature so that CopyRows can take any of them as its row test:
// true means the row named the source and now names the target. CopyRows hands them a copy of the
// row, while ReplaceItemCode calls DandoriOfItem on the stored row itself.
bool AbilityOfItem(_ability& r, LPCSTR s, LPCSTR t) { return Retarget(r.ITEMCODE, s, t); }
bool AbilityOfResource(_ability& r, LPCSTR s, LPCSTR t) { return Retarget(r.RESCODE, s, t); }
bool CalendarOfResource(_basecalendar& r, LPCSTR s, LPCSTR t) { return Retarget(r.RESCODE, s, t); }
bool NextResOfItem(_nextresconstrain& r, LPCSTR s, LPCSTR t) { return Retarget(r.ITEMCODE, s, t); }
bool DandoriOfItem(_dandori& r, LPCSTR s, LPCSTR t) {
  if (!IsItemSetup(r)) return false;
  // Both results are taken before they are combined; writing the calls directly into the || would
  // skip NEXTCODE once PREVCODE had matched. A setup from A to A must become B to B, not B to A.
  const bool bPrev = Retarget(r.PREVCODE, s, t);
  const bool bNext = Retarget(r.NEXTCODE, s, t);
  return bPrev || bNext;
}
bool DandoriOfResource(_dandori& r, LPCSTR s, LPCSTR t) {
  const bool bRes = Retarget(r.RESCODE, s, t);
  const bool bPrev = Retarget(r.PREVCODE, s, t);
  const bool bNext = Retarget(r.NEXTCODE, s, t);
  return bRes || bPrev || bNext;
}

}  // namespace

void CQMapKeyM::SetDataChanged() {
  _velkcontrol* pControl = m_pMaster ? m_pMaster->GetControlBlock() : nullptr;
  // The bit is or-ed in so that the other flags of the control block survive; without a master or
  // control block nothing happens.
  if (pControl) pControl->nFlags |= QV_FLAG_DATACHANGED;
}

CString CQMapKeyM::JobSeparator() const {
  void* p = nullptr;
  if (Lookup(QVM_SCHEDULEPARAM, "KP_JOBSEPSTR", p)) {
    const _scheduleparam* pParam = static_cast<const _scheduleparam*>(p);
    CString strSep(pParam->DATA, static_cast<int>(QVFieldLength(pParam->DATA)));
    // An empty parameter counts as not set, so the caller always gets a separator with at least
    // one character.
    if (!strSep.IsEmpty()) return strSep;
  }
  return ":";
}

// ---- code making --------------------------------------------------------------------------

int CQMapKeyM::MakeUniqueCode(char* pszCode, int nType) const {
  // Counts on from the number at the end of the code: A099 is split into stem A, number 99 and
  // width 3, so the first candidate is A100. AB has no digits, so it counts as 0 with width 1 and
  // yields AB1. Returns 1 with the new code in pszCode, or 0 when no free one was found.
  if (!pszCode) return 0;
  const int nLimit = nType == QVM_ITEM ? ITEM_CODE_LIMIT : CODE_LIMIT;
  // The scan for the terminator stops at CODE_BUFFER, and everything below works with this length
  // instead of searching for the end again.
  const size_t nCode = strnlen(pszCode, CODE_BUFFER);
  size_t nDigits = 0;
  // Digits are taken from the end, at most nine. In A1234567890 the last nine form the number
  // 234567890, and the leading 1 stays in the stem A1.
  while (nDigits < 9 && nDigits < nCode && pszCode[nCode - 1 - nDigits] >= '0' && pszCode[nCode - 1 - nDigits] <= '9')
    ++nDigits;
  int nNumber = 0;  // nine digits at most: numbering on stays below 2^31
  for (size_t i = nCode - nDigits; i < nCode; ++i) nNumber = nNumber * 10 + (pszCode[i] - '0');
  std::string strStem(pszCode, nCode - nDigits);
  int nWidth = nDigits ? static_cast<int>(nDigits) : 1;
  // A code without digits will gain one, so the length test has to count that extra character.
  const size_t nLength = nDigits ? nCode : nCode + 1;
  if (nLength > static_cast<size_t>(nLimit)) {
    // An over-long code gives way to the Generated series. The buffer is overwritten here, before
    // a free code is known, so it must hold seventeen bytes and may be changed even when 0 is
    // returned. The number already read is kept: an over-long code ending in X0041 goes on with
    // Generated0000042.
    memcpy(pszCode, kGeneratedCode, sizeof(kGeneratedCode));
    strStem = kGenerated;
    nWidth = 7;
  }
  const CMapStringToPtr* pIndex = nType == QVM_ITEM       ? &m_mapItem
                                  : nType == QVM_RESOURCE ? &m_mapResource
                                  : nType == QVM_ORDER    ? &m_mapOrder
                                                          : nullptr;
  if (!pIndex) return 0;  // no index to be unique in: no candidate is ever accepted
  bool bGenerated = false;
  // Counting starts one above the given number, so the code passed in is not its own first
  // candidate.
  ++nNumber;
  for (int nTry = 0; nTry < UNIQUE_CODE_TRIES; ++nTry, ++nNumber) {
    char szCandidate[64];
    if (!bGenerated) {
      snprintf(szCandidate, sizeof(szCandidate), "%s%0*d", strStem.c_str(), nWidth, nNumber);
      // The width is only a minimum, so 999 grows to 1000 and can push the code past the limit.
      // The search then moves to the Generated series from 1, within the same try, since the next
      // statement builds the replacement candidate at once.
      if (strlen(szCandidate) > static_cast<size_t>(nLimit)) {
        bGenerated = true;
        nNumber = 1;
      }
    }
    if (bGenerated) snprintf(szCandidate, sizeof(szCandidate), "%s%07d", kGenerated, nNumber);
    void* p = nullptr;
    // The length is tested again because a candidate of the Generated series has not yet been
    // measured against the limit. A failed index lookup is what marks a code as free.
    if (strlen(szCandidate) <= static_cast<size_t>(nLimit) && !pIndex->Lookup(szCandidate, p)) {
      memcpy(pszCode, szCandidate, strlen(szCandidate) + 1);
      return 1;
    }
  }
  return 0;
}

int CQMapKeyM::MakeUniqueCodeString(CString& strCode, int nType) const {
  char szCode[CODE_BUFFER] = {};
  // The copy is cut to ITEM_CODE_LIMIT characters whatever nType is; MakeUniqueCode then applies
  // the limit of the type. On failure strCode keeps its old value.
  lstrcpynA(szCode, strCode, ITEM_CODE_LIMIT + 1);
  if (!MakeUniqueCode(szCode, nType)) return 0;
  strCode = szCode;
  return 1;
}

// Gives each old code exactly one new code for the length of a duplication. mapOldToNew makes
// every later occurrence of a code receive the same replacement, and mapGiven holds the codes
// handed out but not yet in the item index. The caller owns both maps and must pass the same pair
// throughout.
int CQMapKeyM::MapNewCode(char* pszCode, CMapStringToString& mapOldToNew, CMapStringToString& mapGiven) const {
  if (!pszCode) return 0;
  CString strNew;
  if (mapOldToNew.Lookup(pszCode, strNew)) {
    lstrcpynA(pszCode, strNew, CODE_BUFFER);
    return 1;
  }
  // The old code is kept aside because it becomes the map key after pszCode has served as input,
  // and pszCode is overwritten at the end.
  const CString strOld = pszCode;
  char szCode[CODE_BUFFER] = {};
  lstrcpynA(szCode, strOld, CODE_BUFFER);
  // Each run numbers on from the previous candidate; the given-out codes are finite.
  CString strGiven;
  // With n codes given out, at most n distinct candidates can collide, so n + 1 runs are enough;
  // the counter also ends the loop should candidates repeat.
  INT_PTR nRuns = mapGiven.GetCount() + 1;
  do {
    // The item index alone is not enough. With A1 and A2 stored, A1 is mapped to A3; for A2 the
    // index still reports A3 as free, mapGiven rejects it, and the next run starts from A3 and
    // gives A4.
    if (!MakeUniqueCode(szCode, QVM_ITEM) || nRuns-- <= 0) return 0;  // K8: never the old code again
  } while (mapGiven.Lookup(szCode, strGiven));
  mapGiven.SetAt(szCode, strOld);
  mapOldToNew.SetAt(strOld, szCode);
  memcpy(pszCode, szCode, strlen(szCode) + 1);
  return 1;
}

// ---- product structure --------------------------------------------------------------------

int CQMapKeyM::CollectSubItemCodes(LPCSTR pszItem, std::vector<std::string>& codes) {
  // An empty map means not built yet or cleared by a composition change, so the lists are made on
  // demand here.
  if (m_mapCompositionByItem.IsEmpty()) BuildCompositionByItem();
  // Each item is expanded once, in the order found: the visit is linear in the structure,
  // and the count is the number of items that have compositions.
  CodeSet seen;
  // The vector is both the result and the work queue. The given item comes first, and codes found
  // on the way are appended and expanded in turn.
  codes.assign(1, pszItem);
  seen.insert(pszItem);
  int nExpansions = 0;
  // Indexing is required here: push_back may reallocate the vector, which would invalidate
  // iterators, and the size must be read anew on each round.
  for (size_t i = 0; i < codes.size() && i < static_cast<size_t>(MAX_VISITS); ++i) {
    void* pList = nullptr;
    // An item without compositions stays in the result but adds nothing to the count. A return of
    // 0 therefore means that the given item itself has none.
    if (!m_mapCompositionByItem.Lookup(codes[i].c_str(), pList)) continue;
    const CPtrArray& list = *static_cast<CPtrArray*>(pList);
    for (INT_PTR c = 0; c < list.GetSize(); ++c) {
      const _composition* pComp = static_cast<const _composition*>(list[c]);
      void* pIn = nullptr;
      CQKeyText key;
      key.Field(pComp->INITEMCODE);
      // Components that are missing from the item index are left out in the same way as materials.
      if (!m_mapItem.Lookup(key, pIn) || IsMaterial(*static_cast<_item*>(pIn))) continue;
      // Only a first sighting is queued, so a structure that loops, such as A containing B and B
      // containing A, ends after two expansions.
      if (seen.insert(key.c_str()).second) codes.push_back(key.c_str());
    }
    // Callers read a count that reaches MAX_EXPANSIONS as a structure they must refuse, so the
    // collected list may be incomplete in that case.
    if (++nExpansions >= MAX_EXPANSIONS) break;
  }
  return nExpansions;
}

int CQMapKeyM::CollectSubItems(CMapStringToPtr& mapItems) {
  int nExpansions = 0;
  // The starting codes are copied out first because the map is extended below, and adding entries
  // while walking it would disturb the position.
  std::vector<std::string> start;
  POSITION pos = mapItems.GetStartPosition();
  while (pos) {
    CString strKey;
    void* p = nullptr;
    mapItems.GetNextAssoc(pos, strKey, p);
    start.push_back(static_cast<LPCSTR>(strKey));
  }
  for (const std::string& item : start) {
    std::vector<std::string> codes;
    nExpansions += CollectSubItemCodes(item.c_str(), codes);
    for (const std::string& code : codes) {
      void* p = nullptr;
      // An entry already present keeps its value; a new one gets the record address held by the
      // item index, which is good only until item rows move.
      if (!mapItems.Lookup(code.c_str(), p) && m_mapItem.Lookup(code.c_str(), p)) mapItems.SetAt(code.c_str(), p);
    }
    // The sum can pass the maximum, since an item reached from two starting items is counted
    // twice. It is capped so that callers can compare with one value; the map then holds just what
    // was gathered so far.
    if (nExpansions >= MAX_EXPANSIONS) return MAX_EXPANSIONS;
  }
  return nExpansions;
}

// ---- single removals ----------------------------------------------------------------------

namespace {

// Removes the first row whose field holds the code.
template <class T, size_t N>
bool RemoveFirst(CQShmTable<T>& table, char (T::*field)[N], LPCSTR pszCode) {
  for (int i = 0, n = table.GetCount(); i < n; ++i) {
    if (QVFieldEquals(table.GetAt(i)->*field, pszCode)) {
      // The loop must be left right after the removal, because the row count in n no longer fits
      // the table.
      table.RemoveAt(i);
      return true;
    }
  }
  return false;
}

template <class T, size_t N>
bool RemoveAllOf(CQShmTable<T>& table, char (T::*field)[N], LPCSTR pszCode) {
  return table.RemoveIf([&](const T& r) { return QVFieldEquals(r.*field, pszCode); }) > 0;
}

}  // namespace

// Returns from the method that uses it, so it must stand as a statement of its own; the open if
// would otherwise capture a following else.
#define QV_MAINT_GUARD(arg) \
  if (!m_pMaster || !(arg)) return FALSE

// Removes only the first row with the code, and only from the item table. Following rows move, so
// with bRebuild other than 1 the caller must rebuild the index before using it again.
BOOL CQMapKeyM::DeleteItem(LPCSTR pszItem, int bRebuild) {
  QV_MAINT_GUARD(pszItem);
  if (!RemoveFirst(m_pMaster->m_item, &_item::ITEMCODE, pszItem)) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_ITEM);
  return TRUE;
}

BOOL CQMapKeyM::DeleteResource(LPCSTR pszRes, int bRebuild) {
  QV_MAINT_GUARD(pszRes);
  if (!RemoveFirst(m_pMaster->m_resource, &_resource::RESCODE, pszRes)) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_RESOURCE);
  return TRUE;
}

BOOL CQMapKeyM::DeleteCompositionsByItem(LPCSTR pszItem, int bRebuild) {
  QV_MAINT_GUARD(pszItem);
  // Only rows that produce the item are removed; rows of other products that consume it as
  // INITEMCODE stay.
  if (!RemoveAllOf(m_pMaster->m_composition, &_composition::OUTITEMCODE, pszItem)) return FALSE;
  // The composition lists point at rows that moved: they go now, whatever the flag (K6).
  ClearCompositionByItem();
  ClearCompositionByChild();
  if (bRebuild == 1) RebuildOne(QVM_COMPOSITION);
  return TRUE;
}

// The ability table has no key index, so unlike its neighbours this needs neither a rebuild nor a
// flag for one.
BOOL CQMapKeyM::DeleteAbilityByItem(LPCSTR pszItem) {
  QV_MAINT_GUARD(pszItem);
  return RemoveAllOf(m_pMaster->m_ability, &_ability::ITEMCODE, pszItem);
}

BOOL CQMapKeyM::DeleteAbilityByResource(LPCSTR pszRes) {
  QV_MAINT_GUARD(pszRes);
  return RemoveAllOf(m_pMaster->m_ability, &_ability::RESCODE, pszRes);
}

BOOL CQMapKeyM::DeleteOptionCalendarByResource(LPCSTR pszRes) {
  QV_MAINT_GUARD(pszRes);
  return RemoveAllOf(m_pMaster->m_optioncalendar, &_optioncalendar::RESCODE, pszRes);
}

BOOL CQMapKeyM::DeleteBaseCalendarByResource(LPCSTR pszRes) {
  QV_MAINT_GUARD(pszRes);
  if (!RemoveAllOf(m_pMaster->m_basecalendar, &_basecalendar::RESCODE, pszRes)) return FALSE;
  RebuildOne(QVM_BASECALENDAR);
  return TRUE;
}

BOOL CQMapKeyM::DeleteLotStartConstraintsByItem(LPCSTR pszItem, int bRebuild) {
  QV_MAINT_GUARD(pszItem);
  if (!RemoveAllOf(m_pMaster->m_lotstartconstrain, &_lotstartconstrain::ITEMCODE, pszItem)) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_LOTSTARTCONSTRAIN);
  return TRUE;
}

BOOL CQMapKeyM::DeleteLotStartConstraintsByLot(LPCSTR pszLot, int bRebuild) {
  QV_MAINT_GUARD(pszLot);
  const int nRemoved = m_pMaster->m_lotstartconstrain.RemoveIf([pszLot](const _lotstartconstrain& r) {
    // A constraint ties two lots together, so it loses its meaning when either of them goes.
    return QVFieldEquals(r.LOTCODE, pszLot) || QVFieldEquals(r.PREVLOTCODE, pszLot);
  });
  if (nRemoved == 0) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_LOTSTARTCONSTRAIN);
  return TRUE;
}

BOOL CQMapKeyM::DeleteNextResConstraintsByItem(LPCSTR pszItem, int bRebuild) {
  QV_MAINT_GUARD(pszItem);
  if (!RemoveAllOf(m_pMaster->m_nextresconstrain, &_nextresconstrain::ITEMCODE, pszItem)) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_NEXTRESCONSTRAIN);
  return TRUE;
}

BOOL CQMapKeyM::DeleteDandoriByItem(LPCSTR pszItem, int bRebuild) {
  QV_MAINT_GUARD(pszItem);
  const int nRemoved = m_pMaster->m_dandori.RemoveIf([pszItem](const _dandori& r) {
    // Without the kind test, a setup row of another kind whose code happens to equal the item code
    // would be removed as well.
    return IsItemSetup(r) && (QVFieldEquals(r.NEXTCODE, pszItem) || QVFieldEquals(r.PREVCODE, pszItem));
  });
  if (nRemoved == 0) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_DANDORI);
  return TRUE;
}

BOOL CQMapKeyM::DeleteStorehouseByItem(LPCSTR pszItem, int bRebuild) {
  QV_MAINT_GUARD(pszItem);
  if (!RemoveAllOf(m_pMaster->m_storehouse, &_storehouse::ITEMCODE, pszItem)) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_STOREHOUSE);
  return TRUE;
}

BOOL CQMapKeyM::DeleteOrdersByItem(LPCSTR pszItem, CStringArray& arrLots) {
  QV_MAINT_GUARD(pszItem);
  const int nRemoved = m_pMaster->m_order.RemoveIf([&](const _order& r) {
    if (!QVFieldEquals(r.ITEMCODE, pszItem)) return false;
    // The lot code is saved just before its row disappears, because DeleteItemMasters needs it to
    // find lots, constraints and results. The array is appended to, not emptied first.
    arrLots.Add(CString(r.LOTCODE, static_cast<int>(QVFieldLength(r.LOTCODE))));
    return true;
  });
  if (nRemoved == 0) return FALSE;
  RebuildOne(QVM_ORDER);
  return TRUE;
}

BOOL CQMapKeyM::DeleteOrder(LPCSTR pszLot) {
  QV_MAINT_GUARD(pszLot);
  void* p = nullptr;
  if (!m_mapOrder.Lookup(pszLot, p)) return FALSE;
  // The index yields a record address while RemoveAt needs a row number. A record outside the
  // table is refused rather than turned into a wrong row.
  const int nRow = RowOf(m_pMaster->m_order, p);
  if (nRow < 0) return FALSE;
  m_pMaster->m_order.RemoveAt(nRow);
  RebuildOne(QVM_ORDER);
  return TRUE;
}

BOOL CQMapKeyM::DeleteLotsByCode(LPCSTR pszLot) {
  QV_MAINT_GUARD(pszLot);
  if (!RemoveAllOf(m_pMaster->m_lot, &_lot::LOTCODE, pszLot)) return FALSE;
  RebuildOne(QVM_LOT);
  return TRUE;
}

BOOL CQMapKeyM::DeleteResultsByLot(LPCSTR pszLot, int bRebuild) {
  QV_MAINT_GUARD(pszLot);
  // Results carry a job code rather than a lot code, so membership is decided by lot, separator
  // and job. The separator and the lot length are fetched once, before the walk over all rows.
  const CString strSep = JobSeparator();
  const size_t nLot = strlen(pszLot);
  const int nRemoved = m_pMaster->m_result.RemoveIf([&](const _result& r) {
    return QVIsJobOfLot(r.JOBCODE, sizeof(r.JOBCODE), pszLot, nLot, strSep);  // K7
  });
  if (nRemoved == 0) return FALSE;
  if (bRebuild == 1) RebuildOne(QVM_RESULT);
  return TRUE;
}

// ---- composite removals -------------------------------------------------------------------

int CQMapKeyM::DeleteResourceMasters(LPCSTR pszRes) {
  if (!m_pMaster || !pszRes) return 0;
  // The dependent rows are removed even when the resource row is not found, which clears
  // leftovers; the return value tells only about the resource row.
  const BOOL bFound = DeleteResource(pszRes, 1);
  DeleteAbilityByResource(pszRes);
  DeleteBaseCalendarByResource(pszRes);
  DeleteOptionCalendarByResource(pszRes);
  return bFound ? 1 : 0;
}

// Returns -3 for a missing argument or unknown item, -1 when the item has no compositions, -2 when
// the expansion limit is reached. In these cases nothing has been removed. Otherwise it returns 1
// if lot rows were removed and 0 if not, so 0 still means that the masters are gone.
int CQMapKeyM::DeleteItemMasters(LPCSTR pszItem) {
  if (!m_pMaster || !pszItem) return -3;
  void* p = nullptr;
  if (!m_mapItem.Lookup(pszItem, p)) return -3;
  // Codes, not record addresses: every removal below moves rows.
  std::vector<std::string> codes;
  const int nExpansions = CollectSubItemCodes(pszItem, codes);
  if (nExpansions == 0) return -1;
  if (nExpansions >= MAX_EXPANSIONS) return -2;
  // The set makes the test per row cheap, so each table is walked once however many items were
  // collected.
  const CodeSet items(codes.begin(), codes.end());

  // Each pass removes the rows of every collected item in one walk of its table, then
  // rebuilds that table's index once.
  CodeSet firstGone;
  if (m_pMaster->m_item.RemoveIf([&](const _item& r) {
        const std::string code = FieldString(r.ITEMCODE, sizeof(r.ITEMCODE));
        // The insert succeeds only the first time a code is met, so a second row with the same
        // item code stays, as it does with DeleteItem. The predicate depends on rows being visited
        // in order and once each.
        return items.count(code) && firstGone.insert(code).second;  // the first row of each code
      }) > 0)
    RebuildOne(QVM_ITEM);
  m_pMaster->m_ability.RemoveIf([&](const _ability& r) { return InSet(items, r.ITEMCODE); });
  if (m_pMaster->m_composition.RemoveIf([&](const _composition& r) { return InSet(items, r.OUTITEMCODE); }) > 0)
    RebuildOne(QVM_COMPOSITION);
  if (m_pMaster->m_lotstartconstrain.RemoveIf([&](const _lotstartconstrain& r) { return InSet(items, r.ITEMCODE); }) >
      0)
    RebuildOne(QVM_LOTSTARTCONSTRAIN);
  if (m_pMaster->m_nextresconstrain.RemoveIf([&](const _nextresconstrain& r) { return InSet(items, r.ITEMCODE); }) > 0)
    RebuildOne(QVM_NEXTRESCONSTRAIN);
  if (m_pMaster->m_dandori.RemoveIf([&](const _dandori& r) {
        return IsItemSetup(r) && (InSet(items, r.NEXTCODE) || InSet(items, r.PREVCODE));
      }) > 0)
    RebuildOne(QVM_DANDORI);
  if (m_pMaster->m_storehouse.RemoveIf([&](const _storehouse& r) { return InSet(items, r.ITEMCODE); }) > 0)
    RebuildOne(QVM_STOREHOUSE);

  // The orders of the item given (not of its sub-items), their lots, the lot start
  // constraints naming them and the results of their jobs.
  CStringArray lots;
  // This has to run before the loops below, since it fills the list of lots they work through.
  DeleteOrdersByItem(pszItem, lots);
  int nResult = 0;
  bool bConstraints = false, bResults = false;
  for (INT_PTR i = 0; i < lots.GetSize(); ++i)
    if (DeleteLotsByCode(lots[i])) nResult = 1;
  // The flag 0 postpones the rebuild: ten lots cost ten walks of the table but only one rebuild
  // after the loops.
  for (INT_PTR i = 0; i < lots.GetSize(); ++i)
    if (DeleteLotStartConstraintsByLot(lots[i], 0)) bConstraints = true;
  for (INT_PTR i = 0; i < lots.GetSize(); ++i)
    if (DeleteResultsByLot(lots[i], 0)) bResults = true;
  if (bConstraints) RebuildOne(QVM_LOTSTARTCONSTRAIN);
  if (bResults) RebuildOne(QVM_RESULT);
  return nResult;
}

// ---- renames ------------------------------------------------------------------------------

namespace {

// One rename over several tables: whether anything changed, and each changed table's index
// rebuilt (K6).
class RenameRun {
public:
  RenameRun(CQMapKeyM& keys, LPCSTR pszOld, LPCSTR pszNew) : keys_(keys), old_(pszOld), new_(pszNew), any_(false) {}

  // Passing -1 as type records the change without a rebuild, for tables without an index or ones
  // already rebuilt by the callee.
  void Changed(bool bChanged, int nType) {
    if (bChanged && nType >= 0) keys_.RebuildOne(nType);
    any_ = any_ || bChanged;
  }
  // The row the index holds for the old code takes the new one.
  template <class T, size_t N>
  void Keyed(CQShmTable<T>& table, char (T::*field)[N], int nType) {
    void* p = nullptr;
    // The lookup uses the old code, so it must come before the rebuild, after which the index
    // knows the row by its new code. Only this one row is renamed, unlike in All.
    const int nRow = keys_.Lookup(nType, old_, p) ? RowOf(table, p) : -1;
    const bool bChanged = nRow >= 0 && QVFieldAssign(table.GetAt(nRow)->*field, new_);
    if (bChanged) *table.m_pModified = 1;
    Changed(bChanged, nType);
  }
  // Every row; nType -1 for a table without index.
  template <class T, size_t N>
  void All(CQShmTable<T>& table, char (T::*field)[N], int nType) {
    Changed(RenameField(table, field, old_, new_), nType);
  }
  int Result() const { return any_ ? 1 : 0; }

private:
  CQMapKeyM& keys_;
  // Only the pointers are stored, so both texts must stay unchanged during the whole run. A
  // pointer into a row being renamed would read as the new code after the first step, and later
  // tables would find no match.
  LPCSTR old_;
  LPCSTR new_;
  bool any_;
};

}  // namespace

int CQMapKeyM::ReplaceResourceCode(LPCSTR pszOld, LPCSTR pszNew) {
  // The length is tested before any table is touched, so that a code that is too long cannot leave
  // the rename half done.
  if (!m_pMaster || !pszOld || !pszNew || !FitsCode(pszNew)) return 0;  // K9
  CQVelkm& m = *m_pMaster;
  RenameRun run(*this, pszOld, pszNew);
  run.Keyed(m.m_resource, &_resource::RESCODE, QVM_RESOURCE);
  run.All(m.m_ability, &_ability::RESCODE, -1);
  // Two separate results make sure that the second field is renamed even when the first one
  // changed, and the shared index is rebuilt once for both.
  const bool bNext = RenameField(m.m_nextresconstrain, &_nextresconstrain::RESCODE, pszOld, pszNew);
  const bool bNextTo = RenameField(m.m_nextresconstrain, &_nextresconstrain::NEXTRESCODE, pszOld, pszNew);
  run.Changed(bNext || bNextTo, QVM_NEXTRESCONSTRAIN);
  run.All(m.m_dandori, &_dandori::RESCODE, QVM_DANDORI);
  run.All(m.m_gaicyu, &_gaicyu::RESCODE, QVM_GAICYU);
  run.All(m.m_basecalendar, &_basecalendar::RESCODE, QVM_BASECALENDAR);
  run.All(m.m_optioncalendar, &_optioncalendar::RESCODE, -1);
  run.All(m.m_result, &_result::RESOURCECODE, QVM_RESULT);
  return run.Result();
}

// Counts changed fields, not rows: a row holding the old code in all three fields adds 3. A
// process code, if given, is written only to rows whose OUTITEMCODE was changed.
int CQMapKeyM::ReplaceCompositionItem(LPCSTR pszOld, LPCSTR pszNew, LPCSTR pszProcess, int bRebuild) {
  if (!m_pMaster || !pszOld || !pszNew || !FitsItemCode(pszNew)) return 0;
  // A process code must leave room for its terminator; a longer one is refused before any row is
  // altered.
  if (pszProcess && strlen(pszProcess) >= sizeof(_composition::PROCESSCODE)) return 0;
  CQShmTable<_composition>& t = m_pMaster->m_composition;
  int nChanged = 0;
  for (int i = 0, n = t.GetCount(); i < n; ++i) {
    _composition* p = t.GetAt(i);
    if (Retarget(p->OUTITEMCODE, pszOld, pszNew)) {
      ++nChanged;
      if (pszProcess) QVFieldAssign(p->PROCESSCODE, pszProcess);
    }
    if (Retarget(p->INITEMCODE, pszOld, pszNew)) ++nChanged;
    if (Retarget(p->FINALITEMCODE, pszOld, pszNew)) ++nChanged;
  }
  if (nChanged > 0) {
    *t.m_pModified = 1;
    // The composition lists key rows by the codes just changed.
    ClearCompositionByItem();
    // The lists are dropped even when bRebuild is 0; in that case the caller still owes the
    // rebuild of the composition index.
    ClearCompositionByChild();
    if (bRebuild) RebuildOne(QVM_COMPOSITION);
  }
  return nChanged;
}

int CQMapKeyM::ReplaceItemCode(LPCSTR pszOld, LPCSTR pszNew) {
  if (!m_pMaster || !pszOld || !pszNew || !FitsItemCode(pszNew)) return 0;  // K9
  CQVelkm& m = *m_pMaster;
  RenameRun run(*this, pszOld, pszNew);
  run.Keyed(m.m_item, &_item::ITEMCODE, QVM_ITEM);
  run.All(m.m_ability, &_ability::ITEMCODE, -1);
  // The call rebuilds the composition index itself, hence -1 here, and the null pointer leaves the
  // process codes as they are.
  run.Changed(ReplaceCompositionItem(pszOld, pszNew, nullptr, 1) > 0, -1);
  run.All(m.m_nextresconstrain, &_nextresconstrain::ITEMCODE, QVM_NEXTRESCONSTRAIN);
  run.All(m.m_lotstartconstrain, &_lotstartconstrain::ITEMCODE, QVM_LOTSTARTCONSTRAIN);
  run.All(m.m_batchqty, &_batchqty::ITEMCODE, QVM_BATCHQTY);
  run.All(m.m_order, &_order::ITEMCODE, -1);  // orders are keyed by lot code
  bool bSetup = false;
  // RenameField cannot be used here because two fields are involved and only item setups may
  // change.
  for (int i = 0, n = m.m_dandori.GetCount(); i < n; ++i)
    if (DandoriOfItem(*m.m_dandori.GetAt(i), pszOld, pszNew)) bSetup = true;
  if (bSetup) *m.m_dandori.m_pModified = 1;
  run.Changed(bSetup, QVM_DANDORI);
  run.All(m.m_storehouse, &_storehouse::ITEMCODE, QVM_STOREHOUSE);
  return run.Result();
}

// ---- copies -------------------------------------------------------------------------------

template <class T>
int CQMapKeyM::CopyRows(CQShmTable<T>& table, int nMargin, int nIndexType, bool (*pfnRetarget)(T&, LPCSTR, LPCSTR),
                        LPCSTR pszSource, LPCSTR pszTarget, CString& strError) {
  if (!m_pMaster || !pszSource || !pszTarget) return 0;
  // Copies by value first: a growth moves the rows they come from.
  std::vector<T> copies;
  for (int i = 0, n = table.GetCount(); i < n; ++i) {
    // The retargeting works on this copy, so the source row stays as it is and only the changed
    // copy is added.
    T rec = table.CopyOut(i);
    if (pfnRetarget(rec, pszSource, pszTarget)) copies.push_back(rec);
  }
  const int nCopies = static_cast<int>(copies.size());
  const long long nWanted = static_cast<long long>(table.GetCount()) + nCopies;
  // An exact fit also grows the table: with 95 rows, 5 copies and capacity 100, nWanted is 100,
  // and a margin of 100 asks for 200. The sum is kept in a long long so that it cannot overflow
  // before the INT_MAX test.
  if (nCopies > 0 && nWanted >= table.GetCapacity()) {
    if (nWanted + nMargin > INT_MAX) {
      strError.Format("Search of memory map[%s] failed.", table.m_szKey);
      return -1;
    }
    // A failed growth returns before the first Add, so the table keeps its rows and gets no
    // partial set of copies.
    if (m_pMaster->GrowTable(table.m_szKey, static_cast<int>(nWanted + nMargin), strError) != 0) return -1;
  }
  for (const T& rec : copies) table.Add(rec);
  // One rebuild after all the adds is enough; the type -1 marks a table without an index.
  if (nIndexType >= 0 && nCopies > 0) RebuildOne(nIndexType);
  SetDataChanged();
  return nCopies;
}

int CQMapKeyM::CopyAbilityForItem(LPCSTR pszSource, LPCSTR pszTarget, CString& strError) {
  return CopyRows(m_pMaster->m_ability, 100, -1, &AbilityOfItem, pszSource, pszTarget, strError);
}

int CQMapKeyM::CopyAbilityForResource(LPCSTR pszSource, LPCSTR pszTarget, CString& strError) {
  return CopyRows(m_pMaster->m_ability, 100, -1, &AbilityOfResource, pszSource, pszTarget, strError);
}

int CQMapKeyM::CopyBaseCalendarForResource(LPCSTR pszSource, LPCSTR pszTarget, CString& strError) {
  // The copies enter the base-calendar index too (K6).
  return CopyRows(m_pMaster->m_basecalendar, 100, QVM_BASECALENDAR, &CalendarOfResource, pszSource, pszTarget,
                  strError);
}

int CQMapKeyM::CopyDandoriForItem(LPCSTR pszSource, LPCSTR pszTarget, CString& strError) {
  // For a copy of A to B, a setup from A to C gives a new one from B to C, and a setup from A to A
  // gives one from B to B. Setups between A and B are not added separately.
  return CopyRows(m_pMaster->m_dandori, 0, QVM_DANDORI, &DandoriOfItem, pszSource, pszTarget, strError);
}

int CQMapKeyM::CopyDandoriForResource(LPCSTR pszSource, LPCSTR pszTarget, CString& strError) {
  return CopyRows(m_pMaster->m_dandori, 0, QVM_DANDORI, &DandoriOfResource, pszSource, pszTarget, strError);
}

int CQMapKeyM::CopyNextResConstraintsForItem(LPCSTR pszSource, LPCSTR pszTarget, CString& strError) {
  return CopyRows(m_pMaster->m_nextresconstrain, 0, QVM_NEXTRESCONSTRAIN, &NextResOfItem, pszSource, pszTarget,
                  strError);
}

// ---- duplication --------------------------------------------------------------------------

int CQMapKeyM::DuplicateItemMasters(CString& strError, LPCSTR pszItem, char* pszNewCode) {
  // Returns 0 on success, -1 at the expansion limit, -2 when the item has no compositions and -3
  // for the other failures. The meanings of -1 and -2 are swapped compared with DeleteItemMasters.
  if (!m_pMaster || !pszItem) return -3;
  void* p = nullptr;
  if (m_mapCompositionByItem.IsEmpty()) BuildCompositionByItem();
  if (!m_mapItem.Lookup(pszItem, p)) {
    strError.Format("品目なし %s", pszItem);
    return -3;
  }
  std::vector<std::string> codes;
  const int nExpansions = CollectSubItemCodes(pszItem, codes);
  if (nExpansions == 0) {
    strError = "品目構成なし";
    return -2;
  }
  if (nExpansions >= MAX_EXPANSIONS) {
    strError = "品目構成不正";
    return -1;
  }
  CMapStringToString mapOldToNew, mapGiven;
  // Replaces the code in a record field by its mapped new code. False means that no free code was
  // left, with the message already in strError.
  auto newCode = [&](char* pszField, size_t nWidth) {
    if (QVFieldLength(pszField, nWidth) == 0) return true;  // no code, nothing to renumber
    char sz[CODE_BUFFER] = {};
    const size_t nCode = QVFieldLength(pszField, nWidth);
    memcpy(sz, pszField, nCode < sizeof(sz) - 1 ? nCode : sizeof(sz) - 1);
    if (!MapNewCode(sz, mapOldToNew, mapGiven)) {
      strError.Format("空きコードなし %s", sz);
      return false;
    }
    // The field is cleared first so that a shorter new code leaves no tail of the old one behind.
    memset(pszField, 0, nWidth);
    memcpy(pszField, sz, strlen(sz));
    return true;
  };

  // Records by value before any add: an add may grow a table and move every row.
  std::vector<_composition> comps;
  std::vector<_item> items;
  for (const std::string& code : codes) {
    void* pItem = nullptr;
    // Materials are not duplicated; copied compositions refer to the existing material records.
    if (m_mapItem.Lookup(code.c_str(), pItem) && !IsMaterial(*static_cast<_item*>(pItem)))
      items.push_back(*static_cast<_item*>(pItem));
    void* pList = nullptr;
    if (!m_mapCompositionByItem.Lookup(code.c_str(), pList)) continue;
    const CPtrArray& list = *static_cast<CPtrArray*>(pList);
    for (INT_PTR c = 0; c < list.GetSize(); ++c) {
      _composition rec = *static_cast<const _composition*>(list[c]);
      void* pIn = nullptr;
      CQKeyText key;
      key.Field(rec.INITEMCODE);
      if (!m_mapItem.Lookup(key, pIn)) continue;
      const bool bMaterial = IsMaterial(*static_cast<_item*>(pIn));
      // An input item gets the same new code here that its own composition rows get as
      // OUTITEMCODE, because both go through the maps. That keeps the copied levels linked to each
      // other.
      if (!bMaterial && !newCode(rec.INITEMCODE, sizeof(rec.INITEMCODE))) return -3;
      if (!newCode(rec.FINALITEMCODE, sizeof(rec.FINALITEMCODE))) return -3;
      if (!newCode(rec.OUTITEMCODE, sizeof(rec.OUTITEMCODE))) return -3;
      comps.push_back(rec);
    }
  }
  for (const _composition& rec : comps)
    if (m_pMaster->AddComposition(rec, strError) != 0) return -3;
  RebuildOne(QVM_COMPOSITION);

  for (const _item& old : items) {
    _item rec = old;
    // Codes met in the compositions are already mapped, so this returns the code written there and
    // the new item matches its copied compositions.
    if (!newCode(rec.ITEMCODE, sizeof(rec.ITEMCODE))) return -3;
    if (AddItemRecord(rec, strError) != 0) return -3;
    // The old code is read from the untouched record and the new one from the changed copy;
    // together they are the source and target for the dependent tables.
    const std::string strOld = FieldString(old.ITEMCODE, sizeof(old.ITEMCODE));
    const std::string strNew = FieldString(rec.ITEMCODE, sizeof(rec.ITEMCODE));
    if (CopyAbilityForItem(strOld.c_str(), strNew.c_str(), strError) < 0 ||
        CopyDandoriForItem(strOld.c_str(), strNew.c_str(), strError) < 0 ||
        CopyNextResConstraintsForItem(strOld.c_str(), strNew.c_str(), strError) < 0)
      return -3;
  }
  SetDataChanged();
  CString strNew;
  // Hands back the new code of the top item only. The receiving buffer is taken to hold
  // CODE_BUFFER bytes, and a null pointer means that the caller does not want the code.
  if (pszNewCode && mapOldToNew.Lookup(pszItem, strNew)) lstrcpynA(pszNewCode, strNew, CODE_BUFFER);
  return 0;
}

int CQMapKeyM::DuplicateResource(CString& strError, LPCSTR pszRes, char* pszNewCode) {
  if (!m_pMaster || !pszRes) return -3;
  void* p = nullptr;
  if (!m_mapResource.Lookup(pszRes, p)) {
    strError.Format("資源なし %s", pszRes);
    return -3;
  }
  _resource rec = *static_cast<_resource*>(p);  // by value: the add may grow the table
  char szCode[CODE_BUFFER] = {};
  // The starting code is cut to CODE_LIMIT characters before numbering on: R01 becomes R02 if that
  // is free in the resource index.
  lstrcpynA(szCode, pszRes, CODE_LIMIT + 1);
  if (!MakeUniqueCode(szCode, QVM_RESOURCE)) {  // K8
    strError.Format("空きコードなし %s", pszRes);
    return -3;
  }
  QVFieldAssign(rec.RESCODE, szCode);
  if (AddResourceRecord(rec, strError) != 0) return -3;
  // The copies run in this order and stop at the first negative result, whose message is left in
  // strError; a count of 0 is not a failure.
  if (CopyAbilityForResource(pszRes, szCode, strError) < 0 ||
      CopyBaseCalendarForResource(pszRes, szCode, strError) < 0 || CopyDandoriForResource(pszRes, szCode, strError) < 0)
    return -3;
  SetDataChanged();
  if (pszNewCode) memcpy(pszNewCode, szCode, strlen(szCode) + 1);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef QV_MAINT_GUARD
