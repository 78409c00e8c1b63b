// VelkAbilityList.cpp - the candidate resources of a job: its capability rows (by item code,
// then by item group code) resolved to resources or resource-group members and filtered by
// type, quantity range, selection rule, the next-resource constraint and an optional single
// resource; and the customer variant that also matches two order attribute codes.
#include "VelkPlan.h"
#include "VelkText.h"

namespace {
#define VELK_STR(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// One listing: the job, the output arrays and the filters; the customer variant adds its
// two codes.
struct CAbilityListing {
  const _job* pJob;
  const _order* pOrder;
  _resource** ppRes;
  _ability** ppAbility;
  int nLimit;
  const CMapStringToPtr* pNextRes;
  int nNextRes;
  const char* pszOnly;
  bool bCustom;
  std::string code1, code2;
  int nCount;
};

bool AcceptCandidate(CVelkPlan& plan, const CAbilityListing& l, const _resource& r, const std::string& code) {
  if (l.pszOnly != NULL && strncmp(r.RESCODE, l.pszOnly, sizeof r.RESCODE) != 0) return false;
  if (r.RESTYPE[0] == 'S') return false;
  bool bRange = r.QTYMIN != r.QTYMAX && !(l.bCustom && code == "OFFLINE");
  if (bRange && (l.pJob->QTY < r.QTYMIN || l.pJob->QTY > r.QTYMAX)) return false;
  if (plan.MatchSelectionSpec(l.pOrder, VelkFieldZ(l.pJob->ITEMCODE).c_str(), VelkFieldZ(r.RESSPECGROUPCODE).c_str()) != 0)
    return false;
  if (l.nNextRes > 0 && l.pNextRes != NULL) {
    void* p = NULL;
    if (!l.pNextRes->Lookup(VelkFieldZ(r.RESCODE).c_str(), p) && !l.pNextRes->Lookup(VelkFieldZ(r.RESGROUPCODE).c_str(), p))
      return false;
  }
  return true;
}

void ListAbilitiesOfCode(CVelkPlan& plan, CAbilityListing& l, const std::string& code) {
  CAbilityIndex* pEntry = plan.FindFirstAbility(code.c_str());
  if (pEntry == NULL) return;
  CAbilityIndex* pEnd = plan.m_pAbilityIndex + plan.m_nAbilityCount;
  for (; pEntry < pEnd && l.nCount < l.nLimit; ++pEntry) {
    _ability* a = pEntry->m_pAbility;
    if (!VelkFieldIs(a->ITEMCODE, code)) break;
    if (l.bCustom && (!VelkFieldIs(a->RESERVE1, l.code1) || !VelkFieldIs(a->RESERVE2, l.code2))) continue;
    const VelkFieldZ res(a->RESCODE);
    if (_resource* r = plan.FindResource(res.c_str())) {
      if (AcceptCandidate(plan, l, *r, code)) {
        l.ppRes[l.nCount] = r;
        l.ppAbility[l.nCount++] = a;
      }
      continue;
    }
    for (int n = 0; l.nCount < l.nLimit; n++) {  // a resource group: its members in table order
      _resource* m = plan.FindGroupResource(res.c_str(), n);
      if (m == NULL) break;
      if (!AcceptCandidate(plan, l, *m, code)) continue;
      l.ppRes[l.nCount] = m;
      l.ppAbility[l.nCount++] = a;
    }
  }
}

void RunAbilityListing(CVelkPlan& plan, CAbilityListing& l) {
  if (l.pJob == NULL || l.ppRes == NULL || l.ppAbility == NULL || l.nLimit <= 0) return;
  if (plan.m_pParam != NULL && plan.m_pParam->m_nEnableNextRes == 0) l.nNextRes = 0;
  std::string item = VELK_STR(*l.pJob, ITEMCODE);
  ListAbilitiesOfCode(plan, l, item);  // a resource found by item and again by group is listed twice
  _item* pItem = plan.FindItem(item.c_str());
  if (pItem == NULL) return;
  std::string group = VELK_STR(*pItem, ITEMGROUPCODE);
  if (!group.empty()) ListAbilitiesOfCode(plan, l, group);
}
}  // namespace

int CVelkPlan::ListAbilities(_job* pJob, _resource** ppRes, _ability** ppAbility, int nLimit,
                             CMapStringToPtr* pNextRes, int nNextRes, const char* pszOnly) {
  if (pJob == NULL) return 0;
  _order* pOrder = FindOrder(VelkFieldZ(pJob->LOTCODE).c_str());
  if (m_pParam != NULL && m_pParam->m_nCustom == 1) {
    std::string code3 = pOrder ? VELK_STR(*pOrder, SPECCODE3) : std::string();
    std::string code4 = pOrder ? VELK_STR(*pOrder, SPECCODE4) : std::string();
    int n = ListAbilitiesCustom(pJob, ppRes, ppAbility, nLimit, code3.c_str(), code4.c_str(), pNextRes, nNextRes, pszOnly);
    if (n == 0) n = ListAbilitiesCustom(pJob, ppRes, ppAbility, nLimit, "", "", pNextRes, nNextRes, pszOnly);
    return n;
  }
  CAbilityListing l = {pJob, pOrder, ppRes, ppAbility, nLimit, pNextRes, nNextRes, pszOnly, false, "", "", 0};
  RunAbilityListing(*this, l);
  return l.nCount;
}

int CVelkPlan::ListAbilitiesCustom(_job* pJob, _resource** ppRes, _ability** ppAbility, int nLimit,
                                   const char* pszCode1, const char* pszCode2, CMapStringToPtr* pNextRes,
                                   int nNextRes, const char* pszOnly) {
  if (pJob == NULL) return 0;
  _order* pOrder = FindOrder(VELK_STR(*pJob, LOTCODE).c_str());
  CAbilityListing l = {pJob, pOrder, ppRes, ppAbility, nLimit, pNextRes, nNextRes, pszOnly, true,
                       pszCode1 ? pszCode1 : "", pszCode2 ? pszCode2 : "", 0};
  RunAbilityListing(*this, l);
  return l.nCount;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_STR
