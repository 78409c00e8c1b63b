// VelkItemParam.cpp - the composition views of CItemParam, the component lists of the job in
// hand, and the collection of a job's components from the product structure.
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <math.h>
#include <stdlib.h>

namespace {

// The two code readers serve as the KeyOf argument below. Each must return the field its view is
// sorted by first, or the searches miss rows.
const char* ParentCode(const _composition* c) { return c->OUTITEMCODE; }
const char* ChildCode(const _composition* c) { return c->INITEMCODE; }

// The parent code comes first, so all rows of one parent lie together; CollectComponents walks
// such a run from its first row.
bool ParentLess(const CCompositionIndex& x, const CCompositionIndex& y) {
  const _composition* a = x.m_pComposition;
  const _composition* b = y.m_pComposition;
  int r = VELK_FIELD_CMP(a->OUTITEMCODE, b->OUTITEMCODE);
  if (r == 0) r = VELK_FIELD_CMP(a->EDITIONCODE, b->EDITIONCODE);
  if (r == 0) r = VELK_FIELD_CMP(a->FINALITEMCODE, b->FINALITEMCODE);
  if (r == 0) r = VELK_FIELD_CMP(a->INITEMCODE, b->INITEMCODE);
  return r < 0;
}

// Mirror order of ParentLess: one child's rows lie together, with the parent as last key.
bool ChildLess(const CCompositionIndex& x, const CCompositionIndex& y) {
  const _composition* a = x.m_pComposition;
  const _composition* b = y.m_pComposition;
  int r = VELK_FIELD_CMP(a->INITEMCODE, b->INITEMCODE);
  if (r == 0) r = VELK_FIELD_CMP(a->EDITIONCODE, b->EDITIONCODE);
  if (r == 0) r = VELK_FIELD_CMP(a->FINALITEMCODE, b->FINALITEMCODE);
  if (r == 0) r = VELK_FIELD_CMP(a->OUTITEMCODE, b->OUTITEMCODE);
  return r < 0;
}

CCompositionIndex* MakeView(_composition* pFirst, int nCount, bool (*less)(const CCompositionIndex&,
                                                                           const CCompositionIndex&)) {
  // Only the first nCount entries are filled and sorted. The spare entries behind them end the
  // walk in CollectComponents when it reaches the last row.
  CCompositionIndex* p = new CCompositionIndex[nCount + 2];
  for (int i = 0; i < nCount; i++) p[i].m_pComposition = &pFirst[i];
  std::sort(p, p + nCount, less);
  return p;
}

// The leading code of view entry i, as the code hash reads it.
template <class KeyOf>
auto ViewCodeAt(const CCompositionIndex* pView, KeyOf key) {
  // The length travels with the pointer because a code may fill its field without a terminator.
  // The view is captured by pointer, so it must outlive the calls.
  return [pView, key](int i) {
    const char* p = key(pView[i].m_pComposition);
    return std::make_pair(p, (size_t)VelkFieldLength(p, (int)sizeof(_composition::INITEMCODE)));
  };
}

// Returns the first entry of the run with this leading code, or NULL. The code hash is asked
// first; only its answer kAsk leads to the binary search.
template <class KeyOf>
CCompositionIndex* FindFirst(CCompositionIndex* pView, int nCount, const CCodeHash& codes, const char* pszItem, KeyOf key) {
  if (pView == NULL || pszItem == NULL) return NULL;
  const size_t nLen = strlen(pszItem);
  const int nPos = codes.FindFirst(pszItem, nLen, ViewCodeAt(pView, key));
  if (nPos != CCodeHash::kAsk) return nPos >= 0 ? &pView[nPos] : NULL;
  const size_t nKey = nLen + 1;  // measured once, not at every step
  CCompositionIndex* p = std::lower_bound(pView, pView + nCount, pszItem, [&](const CCompositionIndex& e, const char* k) {
    return VelkFieldCmp(key(e.m_pComposition), sizeof(_composition::INITEMCODE), k, nKey) < 0;
  });
  if (p == pView + nCount) return NULL;
  return VelkFieldCmp(key(p->m_pComposition), sizeof(_composition::INITEMCODE), pszItem, nKey) == 0 ? p : NULL;
}
}  // namespace

// ---- CItemParam ------------------------------------------------------------------------
CItemParam::CItemParam() : m_pParentView(NULL), m_pChildView(NULL), m_nCount(0), m_tInProcessStock(0) {
  // The zeroed lists have null pointers and count 0, which FreeList and PrepareList need on their
  // first call.
  memset(&m_material, 0, sizeof m_material);
  memset(&m_component, 0, sizeof m_component);
}

CItemParam::~CItemParam() {
  FreeCompositionViews();
  FreeList(m_material);
  FreeList(m_component);
}

int CItemParam::Build(_composition* pFirst, int nCount) {
  FreeCompositionViews();
  // Unusable input gives empty views instead of an error, so later searches find nothing.
  if (nCount < 0 || (pFirst == NULL && nCount > 0)) nCount = 0;
  m_pParentView = MakeView(pFirst, nCount, ParentLess);
  m_pChildView = MakeView(pFirst, nCount, ChildLess);
  m_nCount = nCount;
  // The hashes answer with positions in the views, so they are built after the sorting.
  m_parentCodes.Build(nCount, ViewCodeAt(m_pParentView, ParentCode));
  m_childCodes.Build(nCount, ViewCodeAt(m_pChildView, ChildCode));
  return 0;
}

void CItemParam::FreeCompositionViews() {
  delete[] m_pParentView;
  delete[] m_pChildView;
  // Null pointers make a second call harmless, such as the destructor's after FreeItemParams, and
  // let FindFirst return NULL.
  m_pParentView = m_pChildView = NULL;
  m_nCount = 0;
  m_parentCodes.Clear();
  m_childCodes.Clear();
}

CCompositionIndex* CItemParam::FindFirstByParent(const char* pszItem) const {
  return FindFirst(m_pParentView, m_nCount, m_parentCodes, pszItem, ParentCode);
}

CCompositionIndex* CItemParam::FindFirstByChild(const char* pszItem) const {
  return FindFirst(m_pChildView, m_nCount, m_childCodes, pszItem, ChildCode);
}

// Leaves nCount alone, since PrepareList frees first and then allocates by that count.
void CItemParam::FreeList(CComponentList& list) {
  delete[] list.pTimes;
  delete[] list.pItems;
  list.pTimes = NULL;
  list.pItems = NULL;
}

// The caller sets nCount beforehand; the new arrays start with zero times and null items.
void CItemParam::PrepareList(CComponentList& list) {
  FreeList(list);
  if (list.nCount <= 0) return;
  list.pTimes = new __time64_t[list.nCount]();
  list.pItems = new _item*[list.nCount]();
}

void CItemParam::PrepareMaterialList() { PrepareList(m_material); }
void CItemParam::PrepareComponentList() { PrepareList(m_component); }

// ---- steps of the master-index build ---------------------------------------------------
void CVelkPlan::BuildItemParams() { m_itemParam.Build(Rows<_composition>(), Count<_composition>()); }
// Releases the views only; the two component lists stay until the destructor or the next
// preparation.
void CVelkPlan::FreeItemParams() { m_itemParam.FreeCompositionViews(); }

// ---- components of a job ---------------------------------------------------------------
double CVelkPlan::RoundUpQty(double dQty, const _item* pItem) const {
  if (pItem == NULL || pItem->ROUNDQTY <= 0.0) return dQty;
  // A nonzero m_nAssgRdUpMd switches the rounding off; without parameters it stays on.
  if (m_pParam != NULL && m_pParam->m_nAssgRdUpMd != 0) return dQty;
  // The small deduction keeps rounding noise from adding a whole unit. With ROUNDQTY 10, 20.00001
  // gives ceil(1.999996) = 2 and so 20, while 21 gives 30.
  return ceil(dQty / pItem->ROUNDQTY - 0.000005) * pItem->ROUNDQTY;
}

// An item counts when RESERVE1 holds a code, under which RemoveJobItemPlans looks for the rack
// bookings, and RESERVE3 reads as a number above 0. Null gives 0, so a failed FindItem may be
// passed in.
int CVelkPlan::IsRackItem(const _item* pItem) const {
  if (pItem == NULL || pItem->RESERVE1[0] == '\0') return 0;
  CString cap(pItem->RESERVE3, VelkFieldLength(pItem->RESERVE3, sizeof pItem->RESERVE3));
  return strtod(cap, NULL) > 0.0 ? 1 : 0;
}

// Fills ppRows with pointers into the composition table, not copies, and returns their number.
// Kind "M" takes material children only; any other kind, or NULL, takes the rest, so
// RemoveJobItemPlans calls it twice to cover both.
int CVelkPlan::CollectComponents(_lot* pLot, _job* pJob, _composition** ppRows, int nCapacity, const char* pszKind) {
  if (pJob == NULL) return 0;
  CString lotCode(pJob->LOTCODE, VelkFieldLength(pJob->LOTCODE, sizeof pJob->LOTCODE));
  CString item(pJob->ITEMCODE, VelkFieldLength(pJob->ITEMCODE, sizeof pJob->ITEMCODE));
  if (pLot == NULL) pLot = FindLot(lotCode, pJob->LOTNUMBER);
  if (pLot == NULL) {
    WriteLog(LoadMessage(IDS_VELK_NO_LOT, 0), (LPCSTR)lotCode, pJob->LOTNUMBER);
    return 0;
  }
  CCompositionIndex* e = m_itemParam.FindFirstByParent(item);
  if (e == NULL) {
    WriteLog(LoadMessage(IDS_VELK_NO_STRUCTURE, 0), (LPCSTR)item,
             (LPCSTR)CString(pJob->JOBCODE, VelkFieldLength(pJob->JOBCODE, sizeof pJob->JOBCODE)));
    return 0;
  }
  bool bMaterial = pszKind != NULL && strcmp(pszKind, "M") == 0;
  int n = 0;
  const _composition* pPrev = NULL;
  for (; e->m_pComposition != NULL && VELK_TEXT_CMP(e->m_pComposition->OUTITEMCODE, item) == 0; e++) {
    _composition* c = e->m_pComposition;
    // Once a row is taken, a change of final item ends the walk. The comparison is with the
    // previous row of the view, even a skipped one: if no row of F1 fits and one of F2 does, the
    // walk goes on through F2 and stops at F3.
    if (n > 0 && pPrev != NULL && VELK_FIELD_CMP(c->FINALITEMCODE, pPrev->FINALITEMCODE) != 0) break;
    pPrev = c;
    CString in(c->INITEMCODE, VelkFieldLength(c->INITEMCODE, sizeof c->INITEMCODE));
    _item* pIn = FindItem(in);
    if (pIn == NULL) {
      WriteLog(LoadMessage(IDS_VELK_CHILD_NOT_ITEM, 0), (LPCSTR)in);
      // Rows taken before the unknown child are still returned.
      break;
    }
    bool bInMaterial = VELK_TEXT_CMP(pIn->ITEMTYPE, "M") == 0;
    if (bInMaterial != bMaterial) continue;
    // An edition of "*" or an empty one fits every lot; any other must equal the lot's RESERVE1.
    if (!(VELK_TEXT_CMP(c->EDITIONCODE, "*") == 0 || c->EDITIONCODE[0] == '\0' ||
          VELK_FIELD_CMP(c->EDITIONCODE, pLot->RESERVE1) == 0))
      continue;
    // Further matching rows are dropped without a log entry, so a result equal to nCapacity may be
    // incomplete.
    if (n >= nCapacity) break;
    ppRows[n++] = c;
  }
  return n;
}
