// VelkLookup.cpp - the sorted index arrays over capabilities, items, orders, results and
// processes, their binary searches, and the capability look-up with its fall-back through
// resource groups and item groups.
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkRes.h"
#include "VelkLotSort.h"
#include <algorithm>
#include <string_view>
#include <vector>
#include <stdlib.h>

namespace {
// Byte comparison of two fixed fields that may lack their terminating zero.
int CompareField(const char* a, int na, const char* b, int nb) { return VelkFieldCompare(a, (size_t)na, b, (size_t)nb); }
#define CMP_FIELD(x, y) CompareField((x), (int)sizeof(x), (y), (int)sizeof(y))
// A field against a key text whose size (with its zero) a search measured once.
#define CMP_KEY(x, t, n) CompareField((x), (int)sizeof(x), (t), (n))
// The text of a fixed field (up to its zero or its size) for the code hashes.
#define FieldCode(x) std::make_pair((const char*)(x), (size_t)VelkFieldLength((x), (int)sizeof(x)))

// A capability's key against an item code, a combination and a resource code, the texts'
// sizes (with their zeros) measured once per search.
int CompareAbilityKey(const _ability* a, const char* pszItem, int nItemKey, int nCombi, const char* pszRes,
                      int nResKey) {
  int r = CMP_KEY(a->ITEMCODE, pszItem, nItemKey);
  if (r != 0) return r;
  if (a->RESCOMBI != nCombi) return a->RESCOMBI < nCombi ? -1 : 1;
  return CMP_KEY(a->RESCODE, pszRes, nResKey);
}

bool AbilityLess(const CAbilityIndex& x, const CAbilityIndex& y) {
  const _ability* a = x.m_pAbility;
  const _ability* b = y.m_pAbility;
  int r = CMP_FIELD(a->ITEMCODE, b->ITEMCODE);
  if (r != 0) return r < 0;
  if (a->RESCOMBI != b->RESCOMBI) return a->RESCOMBI < b->RESCOMBI;
  return CMP_FIELD(a->RESCODE, b->RESCODE) < 0;
}

// Allocates count + 2 entries, points entry i at row i and sorts the first count entries.
template <class E, class T, class Less>
E* BuildArray(T* pRows, int nCount, T* E::*pMember, Less less) {
  E* pArray = new E[nCount + 2];
  for (int i = 0; i < nCount; i++) pArray[i].*pMember = &pRows[i];
  std::sort(pArray, pArray + nCount, less);
  return pArray;
}

// BuildArray for an index ordered by one code field (codeOf(row) -> FieldCode): the rows' code
// heads are sorted beside their row numbers, so most comparisons read one small array, not
// rows spread over a large table; equal heads go to the field compare. The comparison answers
// as the field's CMP_FIELD order does for every pair, so std::sort leaves the entries in the
// very order BuildArray's std::sort does, codes several rows share included.
template <class E, class T, class CodeOf>
E* BuildArrayByCode(T* pRows, int nCount, T* E::*pMember, CodeOf codeOf) {
  struct CKey {
    velk_lot_sort::CHead head;
    int nRow;
  };
  std::vector<CKey> keys((size_t)(nCount > 0 ? nCount : 0));
  for (int i = 0; i < nCount; i++) {
    const std::pair<const char*, size_t> code = codeOf(pRows[i]);
    keys[(size_t)i] = CKey{velk_lot_sort::HeadOf(code.first, code.second), i};
  }
  std::sort(keys.begin(), keys.end(), [&](const CKey& x, const CKey& y) {
    if (!(x.head == y.head)) return x.head < y.head;
    const std::pair<const char*, size_t> a = codeOf(pRows[x.nRow]), b = codeOf(pRows[y.nRow]);
    return VelkFieldCompare(a.first, a.second, b.first, b.second) < 0;
  });
  E* pArray = new E[nCount + 2];
  for (int i = 0; i < nCount; i++) pArray[i].*pMember = &pRows[keys[(size_t)i].nRow];
  return pArray;
}

// Binary search over a sorted entry array; cmp(entry) < 0 when the entry sorts before the key.
template <class E, class Cmp>
E* Search(E* pArray, int nCount, Cmp cmp) {
  int lo = 0, hi = nCount - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int r = cmp(pArray[mid]);
    if (r == 0) return &pArray[mid];
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return NULL;
}

// The first position from nFrom on whose entry does not sort before the key (cmp(entry) < 0
// for those that do), for a key known not to sort before the entry at nFrom - 1: steps that
// double from nFrom, then a binary search in the last step. A capability look-up starts at
// its item's first entry, a few entries before its answer.
template <class E, class Cmp>
int LowerBoundFrom(E* pArray, int nCount, int nFrom, Cmp cmp) {
  int lo = nFrom, hi = nFrom;  // the answer lies in [lo, hi]: every entry before lo sorts before the key
  for (int step = 1; hi < nCount && cmp(pArray[hi]) < 0; step *= 2) {
    lo = hi + 1;
    hi = nFrom + step < nCount ? nFrom + step : nCount;
  }
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (cmp(pArray[mid]) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}
}  // namespace

int CVelkPlan::BuildAbilityIndex() {
  delete[] m_pAbilityIndex;
  int n = Count<_ability>();
  _ability* pRows = Rows<_ability>();
  m_bSetupDataExists = Count<_dandori>() > 0 ? 1 : 0;
  m_bAbilityReserveExists = 0;
  for (int i = 0; i < n; i++) {
    const _ability& a = pRows[i];
    if (a.BFCHANGETIME > 0 || a.AFCHANGETIME > 0) m_bSetupDataExists = 1;
    if (a.RESERVE4[0] != '\0') m_bAbilityReserveExists = 1;
    if (a.REQUESTQTY <= 0.0)
      WriteLog(LoadMessage(IDS_VELK_REQUESTQTY_BAD, 0), a.REQUESTQTY,
               (LPCSTR)CString(a.ITEMCODE, VelkFieldLength(a.ITEMCODE, sizeof a.ITEMCODE)),
               (LPCSTR)CString(a.RESCODE, VelkFieldLength(a.RESCODE, sizeof a.RESCODE)), a.RESCOMBI);
  }
  m_pAbilityIndex = BuildArray(pRows, n, &CAbilityIndex::m_pAbility, AbilityLess);
  m_nAbilityCount = n;
  m_abilityCodes.Build(n, [this](int i) { return FieldCode(m_pAbilityIndex[i].m_pAbility->ITEMCODE); });
  return 0;
}

int CVelkPlan::SortItems() {
  delete[] m_pItemIndex;
  int n = Count<_item>();
  m_pItemIndex = BuildArrayByCode(
      Rows<_item>(), n, &CItemIndex::m_pItem, [](const _item& r) { return FieldCode(r.ITEMCODE); });
  m_nItemCount = n;
  m_itemCodes.Build(n, [this](int i) { return FieldCode(m_pItemIndex[i].m_pItem->ITEMCODE); });
  return 0;
}

int CVelkPlan::SortOrders() {
  delete[] m_pOrderIndex;
  int n = Count<_order>();
  m_pOrderIndex = BuildArrayByCode(
      Rows<_order>(), n, &COrderIndex::m_pOrder, [](const _order& r) { return FieldCode(r.LOTCODE); });
  m_nOrderCount = n;
  m_orderCodes.Build(n, [this](int i) { return FieldCode(m_pOrderIndex[i].m_pOrder->LOTCODE); });
  return 0;
}

int CVelkPlan::SortResults() {
  delete[] m_pResultIndex;
  int n = Count<_result>();
  m_pResultIndex = BuildArrayByCode(
      Rows<_result>(), n, &CResultIndex::m_pResult, [](const _result& r) { return FieldCode(r.JOBCODE); });
  m_nResultCount = n;
  return 0;
}

CAbilityIndex* CVelkPlan::FindFirstAbility(const char* pszItem) const {
  if (m_pAbilityIndex == NULL || pszItem == NULL) return NULL;
  const size_t nLen = strlen(pszItem);
  const int nPos = m_abilityCodes.FindFirst(
      pszItem, nLen, [this](int i) { return FieldCode(m_pAbilityIndex[i].m_pAbility->ITEMCODE); });
  if (nPos != CCodeHash::kAsk) return nPos >= 0 ? &m_pAbilityIndex[nPos] : NULL;
  const int nKey = (int)nLen + 1;
  int lo = 0, hi = m_nAbilityCount;  // first entry whose ITEMCODE is not below the code
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (CMP_KEY(m_pAbilityIndex[mid].m_pAbility->ITEMCODE, pszItem, nKey) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < m_nAbilityCount && CMP_KEY(m_pAbilityIndex[lo].m_pAbility->ITEMCODE, pszItem, nKey) == 0)
    return &m_pAbilityIndex[lo];
  return NULL;
}

_ability* CVelkPlan::FindAbility(const char* pszItem, const char* pszRes, int nCombi) {
  if (m_pAbilityIndex == NULL || pszItem == NULL || pszRes == NULL) return NULL;
  auto search = [&](const char* pszItemCode, const char* pszCode) -> _ability* {
    const int nItemKey = (int)strlen(pszItemCode) + 1, nResKey = (int)strlen(pszCode) + 1;
    auto cmp = [&](const CAbilityIndex& x) {
      return CompareAbilityKey(x.m_pAbility, pszItemCode, nItemKey, nCombi, pszCode, nResKey);
    };
    CAbilityIndex* pFirst = FindFirstAbility(pszItemCode);
    if (pFirst == NULL) return NULL;
    const int k = LowerBoundFrom(m_pAbilityIndex, m_nAbilityCount, (int)(pFirst - m_pAbilityIndex), cmp);
    if (k >= m_nAbilityCount || cmp(m_pAbilityIndex[k]) != 0) return NULL;
    if (k + 1 < m_nAbilityCount && cmp(m_pAbilityIndex[k + 1]) == 0) {
      // A key several entries hold: which of them the search over every entry meets depends
      // on its path, and that one it stays.
      CAbilityIndex* e = Search(m_pAbilityIndex, m_nAbilityCount, cmp);
      return e ? e->m_pAbility : NULL;
    }
    return m_pAbilityIndex[k].m_pAbility;
  };
  // Most look-ups find the item on the resource itself. The fall-back walks the item's group
  // chain; groups may name each other in a circle, so every item code is tried at most once.
  // The codes tried are views into the caller's text and the item rows (they stay put during
  // the look-up); a chain is short, so a few of them are kept without a heap block.
  if (_ability* a = search(pszItem, pszRes)) return a;
  std::string_view tried[8];
  size_t nTried = 0;
  std::vector<std::string_view> more;
  const auto triedBefore = [&](std::string_view code) {
    if (std::find(tried, tried + nTried, code) != tried + nTried || std::find(more.begin(), more.end(), code) != more.end())
      return true;
    if (nTried < sizeof tried / sizeof tried[0])
      tried[nTried++] = code;
    else
      more.push_back(code);
    return false;
  };
  const _resource* pRes = FindResource(pszRes);
  const std::string resGroup =
      pRes != NULL && pRes->RESGROUPCODE[0] != '\0' ? VelkFieldText(pRes->RESGROUPCODE, sizeof pRes->RESGROUPCODE) : std::string();
  std::string item(pszItem);  // zero-terminated for the search
  std::string_view itemView(pszItem);
  for (bool bFirst = true;; bFirst = false) {
    if (triedBefore(itemView)) return NULL;
    if (!bFirst)
      if (_ability* a = search(item.c_str(), pszRes)) return a;
    if (!resGroup.empty())
      if (_ability* a = search(item.c_str(), resGroup.c_str())) return a;
    _item* pItem = FindItem(item.c_str());
    if (pItem == NULL) return NULL;
    const std::string_view group = VelkFieldView(pItem->ITEMGROUPCODE, sizeof pItem->ITEMGROUPCODE);
    if (group == itemView) return NULL;
    item.assign(group.data(), group.size());
    itemView = group;
  }
}

_item* CVelkPlan::FindItem(const char* pszItem) const { return pszItem != NULL ? FindItem(std::string_view(pszItem)) : NULL; }

_item* CVelkPlan::FindItem(std::string_view item) const {
  if (m_pItemIndex == NULL) return NULL;
  const int nPos = m_itemCodes.Find(item.data(), item.size(), [this](int i) { return FieldCode(m_pItemIndex[i].m_pItem->ITEMCODE); });
  if (nPos != CCodeHash::kAsk) return nPos >= 0 ? m_pItemIndex[nPos].m_pItem : NULL;
  // The search compares zero-terminated texts (an index the hash refused: seldom).
  const std::string key(item);
  CItemIndex* e = Search(m_pItemIndex, m_nItemCount,
                         [&, nKey = (int)key.size() + 1](const CItemIndex& x) { return CMP_KEY(x.m_pItem->ITEMCODE, key.c_str(), nKey); });
  return e ? e->m_pItem : NULL;
}

_order* CVelkPlan::FindOrder(const char* pszOrder, int nCount) const {
  if (m_pOrderIndex == NULL || pszOrder == NULL) return NULL;
  int n = (nCount <= 0 || nCount > m_nOrderCount) ? m_nOrderCount : nCount;
  if (n == m_nOrderCount) {  // the hash knows the whole index only
    const int nPos =
        m_orderCodes.Find(pszOrder, strlen(pszOrder), [this](int i) { return FieldCode(m_pOrderIndex[i].m_pOrder->LOTCODE); });
    if (nPos != CCodeHash::kAsk) return nPos >= 0 ? m_pOrderIndex[nPos].m_pOrder : NULL;
  }
  COrderIndex* e =
      Search(m_pOrderIndex, n, [&, nKey = (int)strlen(pszOrder) + 1](const COrderIndex& x) { return CMP_KEY(x.m_pOrder->LOTCODE, pszOrder, nKey); });
  return e ? e->m_pOrder : NULL;
}

_result* CVelkPlan::FindResult(const char* pszJob) const {
  if (m_pResultIndex == NULL || pszJob == NULL) return NULL;
  CResultIndex* e = Search(m_pResultIndex, m_nResultCount,
                           [&, nKey = (int)strlen(pszJob) + 1](const CResultIndex& x) { return CMP_KEY(x.m_pResult->JOBCODE, pszJob, nKey); });
  return e ? e->m_pResult : NULL;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef CMP_FIELD
#undef CMP_KEY
#undef FieldCode
