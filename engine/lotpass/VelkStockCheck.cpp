// VelkStockCheck.cpp - the stock checks a pass or an edit makes before it places a job:
// material and product stock reserved over the item plans, the in-process stock of a
// backward lot, the rack room of the job's item or of the products it consumes, and taking
// related jobs off the plan when a rack limit forces them out.
//
// The stock work area is m_itemParam's two component lists (materials, other components):
// AllocateMaterialStock fills them for the job in hand, the other checks read them.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdlib.h>
#include <string>
#include <vector>

namespace {
enum { SHORTAGE = -99 };
const double kNeedFloor = 0.0000005;
const double kFullRack = 100.0;               // rack levels are percentages
const __time64_t kFarBound = 2147353200;      // latest time a rack search looks at

#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))

bool IsStocked(const _item* p) { return VELK_TEXT_CMP(p->STOCKFLAG, "N") != 0; }
bool IsAssignedOne(const _job* j) { return VELK_TEXT_CMP(j->ASSIGNFLAG, "1") == 0; }
bool IsPlacedOrFixed(const _job* j) { return IsAssignedOne(j) || CVelkPlan::IsTimeAndResourceFixed(j->FIXEDFLAG[0]) != 0; }
bool IsBackward(const _lot* pLot) { return pLot != NULL && VELK_TEXT_CMP(pLot->LOTTYPE, "B") == 0; }
bool IsForward(const _lot* pLot) { return pLot != NULL && VELK_TEXT_CMP(pLot->LOTTYPE, "F") == 0; }

// Rack level left for a job of dQty of the item: the rack is full at 100 percent.
double RackLimitFor(const _item* pItem, double dQty) { return kFullRack - dQty * kFullRack / VelkRackCapacity(pItem); }

// The item code into the caller's buffer, which holds an ITEMCODE field.
void PutShortage(const std::string& item, double dQty, char* pszItemOut, double* pQtyOut) {
  if (pszItemOut != NULL) VelkCopyText(pszItemOut, (int)sizeof(((_item*)0)->ITEMCODE), item.c_str());
  if (pQtyOut != NULL) *pQtyOut = dQty;
}

// The in-process stock of a backward lot's own item against the lot due date; the due
// bound may move to when that stock is there. 0, or SHORTAGE with the outputs set.
int CheckInProcessStock(CVelkPlan& plan, _lot* pLot, _job* pJob, bool bLog, char* pszItemOut, double* pQtyOut) {
  plan.m_tLotDueBound = pLot->EST;
  if (!plan.m_pParam->IsStockCheck()) return 0;
  std::string own = FIELD_TEXT(pJob->ITEMCODE);
  const _item* pOwn = plan.FindItem(own.c_str());
  bool bStockedOwn = pOwn != NULL && pOwn->RESERVE4[0] == 'Y' && VELK_TEXT_CMP(pOwn->STOCKFLAG, "Y") == 0;
  if (pJob->PARENTJOBCODE[0] == '\0' && !bStockedOwn) return 0;
  int r = plan.FindInProcessStockTime(own.c_str(), pLot, pJob->QTY, &plan.m_tLotDueBound);
  if (r == 0) return 0;
  if (bLog) plan.WriteLog("[%s]is unallocated.( (In-process)Item stock mismatch.[%d])", FIELD_TEXT(pJob->JOBCODE).c_str(), r);
  PutShortage(own, pJob->QTY, pszItemOut, pQtyOut);
  return SHORTAGE;
}

// Takes a job off the plan: its time-line entries, its bookings and its result.
void TakeJobOffPlan(CVelkPlan& plan, _job* pJob) {
  plan.RemoveJobFromTimelines(pJob);
  plan.RemoveJobItemPlans(pJob, NULL);
  plan.ClearJobResult(pJob);
}
}  // namespace

// ---- reservation -----------------------------------------------------------------------------
int CVelkPlan::AllocateMaterialStock(_lot* pLot, _job* pJob, bool bLog, char* pszItemOut, double* pQtyOut) {
  CComponentList& mat = m_itemParam.m_material;
  CComponentList& prd = m_itemParam.m_component;
  // Both groups start empty, so a check that stops early never leaves the previous job's
  // items behind for the rack checks.
  mat.nCount = prd.nCount = 0;
  m_itemParam.PrepareMaterialList();
  m_itemParam.PrepareComponentList();
  if (m_pParam == NULL || m_pParam->m_nStockCalEnb != 1 || pJob == NULL) return 0;
  if (pLot == NULL) pLot = FindLot(FIELD_TEXT(pJob->LOTCODE).c_str(), pJob->LOTNUMBER);
  std::string job = FIELD_TEXT(pJob->JOBCODE);

  mat.nCount = CollectComponents(pLot, pJob, mat.pRows, VELK_MAX_COMPONENTS, "M");
  m_itemParam.PrepareMaterialList();
  for (int i = 0; i < mat.nCount; i++) {
    const _composition* c = mat.pRows[i];
    std::string in = FIELD_TEXT(c->INITEMCODE);
    _item* pIn = mat.pItems[i] = FindItem(in.c_str());
    if (pIn == NULL) {
      WriteLog(LoadMessage(IDS_VELK_ITEM_NOT_FOUND, 0), in.c_str());
      continue;
    }
    if (!m_pParam->IsMaterialStockCheck() || !IsStocked(pIn)) continue;
    int r = FindStockReadyTime(in.c_str(), RoundUpQty(c->REQUIREDVALUE * pJob->QTY, pIn), &mat.pTimes[i]);
    if (r != 0) {
      WriteLog(LoadMessage(IDS_VELK_MATERIAL_SHORT, 0), job.c_str(), in.c_str());
      return r;
    }
  }

  prd.nCount = CollectComponents(pLot, pJob, prd.pRows, VELK_MAX_COMPONENTS, NULL);
  m_itemParam.PrepareComponentList();
  bool bBackward = IsBackward(pLot);
  bool bInProcess = bBackward && m_pParam->m_nBckwrdIvTryCStrtMd == 1;
  if (bInProcess && CheckInProcessStock(*this, pLot, pJob, bLog, pszItemOut, pQtyOut) != 0) return SHORTAGE;

  std::vector<_job*> feeders;
  bool bGroup = false;
  if (bBackward && !bInProcess) CollectRelated(pJob, true, feeders, bGroup);
  for (int i = 0; i < prd.nCount; i++) {
    const _composition* c = prd.pRows[i];
    std::string in = FIELD_TEXT(c->INITEMCODE);
    _item* pIn = prd.pItems[i] = FindItem(in.c_str());
    if (pIn == NULL) {
      WriteLog(LoadMessage(IDS_VELK_ITEM_NOT_FOUND, 0), in.c_str());
      continue;
    }
    if (!m_pParam->IsStockCheck() || !IsStocked(pIn)) continue;
    if (bInProcess) {
      prd.pTimes[i] = 0;  // the in-process check above stands for the products
      continue;
    }
    double need = RoundUpQty(c->REQUIREDVALUE * pJob->QTY, pIn);
    if (bBackward) {
      // What the feeding jobs make need not come from stock.
      if (pIn->RESERVE4[0] == 'Y') need = 0.0;
      else
        for (const _job* f : feeders)
          if (VELK_FIELD_CMP(f->ITEMCODE, c->INITEMCODE) == 0) need -= f->QTY;
    }
    if (need < kNeedFloor) need = 0.0;
    if (FindStockReadyTime(in.c_str(), need, &prd.pTimes[i]) != 0) {
      if (bLog) WriteLog(LoadMessage(IDS_VELK_PRODUCT_SHORT, 0), job.c_str(), in.c_str());
      PutShortage(in, need, pszItemOut, pQtyOut);
      return SHORTAGE;
    }
  }
  return 0;
}

int CVelkPlan::GetLatestMaterialTime() {
  m_tMaterialReady = 0;
  if (m_pParam == NULL || !m_pParam->IsMaterialStockCheck()) return 0;
  const CComponentList& mat = m_itemParam.m_material;
  for (int i = 0; i < mat.nCount; i++)
    if (mat.pItems[i] != NULL && IsStocked(mat.pItems[i]) && mat.pTimes[i] > m_tMaterialReady)
      m_tMaterialReady = mat.pTimes[i];
  return 0;
}

int CVelkPlan::ApplyInProcessStockTimes(char cLotType) {
  if (m_pParam == NULL) return 0;
  if (m_pParam->IsStockCheck()) {
    const CComponentList& prd = m_itemParam.m_component;
    for (int i = 0; i < prd.nCount; i++) {
      const _item* pIn = prd.pItems[i];
      if (pIn == NULL || !IsStocked(pIn)) continue;
      for (std::vector<WaitLink>* links : {&m_waitTime.m_forward, &m_waitTime.m_forwardLot})
        for (WaitLink& l : *links)
          if (l.pItem != NULL && VELK_FIELD_CMP(l.pItem->ITEMCODE, pIn->ITEMCODE) == 0) l.tStock = prd.pTimes[i];
    }
  }
  if (cLotType == 'B' && m_pParam->m_nBckwrdIvTryCStrtMd == 1) m_itemParam.m_tInProcessStock = m_tLotDueBound;
  return 0;
}

// ---- racks ----------------------------------------------------------------------------------
int CVelkPlan::CheckRackLimit(CJobWork* w) {
  if (w == NULL || w->m_pJob == NULL) return 0;
  w->m_tRackFree = 0;
  _job* job = w->m_pJob;
  _lot* pLot = w->m_pLot != NULL ? w->m_pLot : FindLot(FIELD_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  if (pLot == NULL) return 0;  // no lot, no direction: nothing to hold against
  std::vector<_job*> related;
  bool bGroup = false;
  if (IsForward(pLot)) {
    if (job->CHILDJOBCODE[0] == '\0') return 0;
    CollectRelated(job, true, related, bGroup);
    const CComponentList& prd = m_itemParam.m_component;
    for (int i = 0; i < prd.nCount; i++) {
      _item* pIn = prd.pItems[i];
      if (!IsRackItem(pIn)) continue;
      __time64_t tFirst = 0;
      bool bAny = false;
      for (const _job* f : related)
        if (VELK_FIELD_CMP(f->ITEMCODE, pIn->ITEMCODE) == 0 && IsPlacedOrFixed(f) && (!bAny || f->JOBSTART < tFirst)) {
          tFirst = f->JOBSTART;
          bAny = true;
        }
      if (!bAny) continue;
      __time64_t t = 0;
      int r = FindRackRoom(FIELD_TEXT(pIn->RESERVE1).c_str(), tFirst, w->m_tStart, kFullRack, 'F', &t);
      if (r == -2) return -2;
      if (r == -1) {
        w->m_tRackFree = t;
        w->m_bRackLimit = 1;
        w->m_pRackItem = pIn;
        break;
      }
    }
    return 0;
  }
  _item* pOwn = FindItem(FIELD_TEXT(job->ITEMCODE).c_str());
  if (pOwn == NULL) return -2;
  if (!IsRackItem(pOwn)) return 0;
  CollectRelated(job, false, related, bGroup);
  __time64_t tLast = 0;
  for (const _job* p : related)
    if (IsPlacedOrFixed(p) && p->JOBSTART > tLast) tLast = p->JOBSTART;
  __time64_t t = 0;
  int r = FindRackRoom(FIELD_TEXT(pOwn->RESERVE1).c_str(), w->m_tStart, tLast, RackLimitFor(pOwn, job->QTY),
                       pLot->LOTTYPE[0], &t);
  if (r == -2) return -2;
  if (r == -1) {
    w->m_tRackFree = t;
    w->m_bRackLimit = 1;
  }
  return 0;
}

int CVelkPlan::GetRackFreeTime(_job* pJob, __time64_t tFrom, char cLotType, __time64_t* pTime) {
  if (pJob == NULL) return -2;
  _item* pOwn = FindItem(FIELD_TEXT(pJob->ITEMCODE).c_str());
  if (pOwn == NULL) return -2;
  if (!IsRackItem(pOwn)) return 0;
  __time64_t t = 0;
  int r = FindRackRoom(FIELD_TEXT(pOwn->RESERVE1).c_str(), tFrom, kFarBound, RackLimitFor(pOwn, pJob->QTY), cLotType,
                       &t);
  if (r == 0) return 0;
  if (r == -1 && cLotType == 'F' && t > tFrom) {
    if (pTime != NULL) *pTime = t;
    return -1;
  }
  return -2;
}

// ---- taking related jobs off the plan --------------------------------------------------
int CVelkPlan::UnassignRelatedJobs(CJobWork* w) {
  if (w == NULL || w->m_pJob == NULL) return 0;
  _job* job = w->m_pJob;
  _lot* pLot = w->m_pLot != NULL ? w->m_pLot : FindLot(FIELD_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  if (pLot == NULL) return 0;
  std::vector<_job*> related;
  bool bGroup = false;
  if (IsForward(pLot)) {
    if (job->CHILDJOBCODE[0] == '\0') return 0;
    CollectRelated(job, true, related, bGroup);
    const CComponentList& prd = m_itemParam.m_component;
    for (int i = 0; i < prd.nCount; i++) {
      const _item* pIn = prd.pItems[i];
      if (!IsRackItem(pIn)) continue;
      for (_job* f : related)
        if (VELK_FIELD_CMP(f->ITEMCODE, pIn->ITEMCODE) == 0 && IsAssignedOne(f) && !IsTimeAndResourceFixed(f->FIXEDFLAG[0]))
          TakeJobOffPlan(*this, f);
    }
    return 0;
  }
  _item* pOwn = FindItem(FIELD_TEXT(job->ITEMCODE).c_str());
  if (pOwn == NULL) return -2;
  if (!IsRackItem(pOwn)) return 0;
  CollectRelated(job, false, related, bGroup);
  for (_job* p : related)
    if (IsAssignedOne(p) && !IsTimeAndResourceFixed(p->FIXEDFLAG[0])) TakeJobOffPlan(*this, p);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
