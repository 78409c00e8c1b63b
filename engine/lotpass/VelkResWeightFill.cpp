// VelkResWeightFill.cpp - the raw weighting figures of one placed candidate: loads of its
// resources, the set-up seconds the placement adds, stay and lead time, job time, how well it
// matches its neighbour and whether it keeps the due date. A figure whose weight is 0 keeps
// its neutral value, so that weighing costs nothing where it does not count.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkResWeight.h"
#include "VelkText.h"
#include <limits.h>
#include <stddef.h>
#include <string.h>

namespace {
const int kSpecBytes = 9;

#define FIELD(r, f) VelkFieldText((r).f, sizeof((r).f))

int ClampInt(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v; }
}  // namespace

long long CVelkPlan::CandidateLoadedSeconds(const _job* pJob, const char* pszRes) {
  const CTimeline* line = FindTimeline(pszRes);
  if (line == NULL) return 0;
  if (m_loadedMemo.pJob != pJob || m_loadedMemo.nRound != m_nCandidateRound) {
    m_loadedMemo.values.clear();
    m_loadedMemo.pJob = pJob;
    m_loadedMemo.nRound = m_nCandidateRound;
  }
  auto it = m_loadedMemo.values.find(std::string_view(pszRes));
  if (it != m_loadedMemo.values.end() && it->second.first == line && it->second.second.first == line->size())
    return it->second.second.second;
  long long v = LoadedSeconds(pszRes);
  m_loadedMemo.values[pszRes] = std::make_pair(line, std::make_pair(line->size(), v));
  return v;
}

namespace {
// Attribute codes (0-7) of a job: its order's, else its item's. The order is looked up once
// per job and the item only when an order's code is empty, once; codes are views into the
// records, which stay where they are while a candidate is weighed.
class CJobSpecs {
public:
  CJobSpecs(const CVelkPlan& plan, const _job& job)
      : m_plan(plan), m_job(job), m_pOrder(plan.FindOrder(VelkFieldZ(job.LOTCODE).c_str())) {}
  std::string_view Code(int k) {
    if (m_pOrder != NULL) {
      const std::string_view v = Field(m_pOrder, offsetof(_order, SPECCODE1), k);
      if (!v.empty()) return v;
    }
    if (!m_bItemSought) {
      m_pItem = m_plan.FindItem(VelkFieldView(m_job.ITEMCODE, sizeof m_job.ITEMCODE));
      m_bItemSought = true;
    }
    return m_pItem != NULL ? Field(m_pItem, offsetof(_item, SPECCODE1), k) : std::string_view();
  }

private:
  static std::string_view Field(const void* pRecord, size_t nFirst, int k) {
    return VelkFieldView(static_cast<const char*>(pRecord) + nFirst + (size_t)k * kSpecBytes, kSpecBytes);
  }
  const CVelkPlan& m_plan;
  const _job& m_job;
  const _order* m_pOrder;
  const _item* m_pItem = NULL;
  bool m_bItemSought = false;
};
}  // namespace

// Set-up seconds after the placement less those the affected neighbours had before: the
// job's own, the main neighbours' new ones and those of the neighbours on sub-resources.
static long long SetupDifference(const CJobWork& w) {
  long long after = (long long)w.m_nPreTime + w.m_nPostTime, before = 0;
  if (w.m_pPrevJob != NULL) {
    after += w.m_nPrevPostTime;
    before += w.m_pPrevJob->INTBTIME;
  }
  if (w.m_pNextJob != NULL) {
    after += w.m_nNextPreTime;
    before += w.m_pNextJob->INTTIME;
  }
  for (int bPost = 0; bPost < 2; bPost++) {
    const CMapJobCodeToSubDan& map = bPost ? w.m_mapPostSubDan : w.m_mapPreSubDan;
    const _job* main = bPost ? w.m_pPrevJob : w.m_pNextJob;
    for (const auto& kv : map) {
      const CSubResDandori* d = kv.second;
      if (d == NULL || d->m_pJob == NULL || d->m_pJob == main) continue;
      after += d->GetTime();
      before += bPost ? d->m_pJob->INTBTIME : d->m_pJob->INTTIME;
    }
  }
  return after - before;
}

int CVelkPlan::FillResWeight(CResWeight* pWeight, _lot* pLot, CJobWork* pWork) {
  if (pWeight == NULL || pWork == NULL || pWork->m_pJob == NULL || pWork->m_mfg.n < 2) return 0;
  const _resource* pCandidate = pWork->m_pResource;
  if (pLot == NULL) pLot = pWork->m_pLot;
  CResWeight& w = *pWeight;
  const CAssignParam* p = m_pParam;
  const _job& job = *pWork->m_pJob;
  const bool bForward = pLot == NULL || pLot->LOTTYPE[0] != 'B';
  const __time64_t tStart = pWork->m_mfg.t[0], tEnd = pWork->m_mfg.t[pWork->m_mfg.n - 1];
  const int nJob = pWork->m_nProductTime;
  const long long nSetup = (long long)pWork->m_nPreTime + pWork->m_nPostTime;
  auto weighs = [&](double d) { return p != NULL && d != 0.0; };
  const VelkFieldZ<sizeof pWork->m_assign[0].RESCODE> mainRes(pCandidate != NULL ? pCandidate->RESCODE : pWork->m_assign[0].RESCODE);

  w.m_nLoad = weighs(p ? p->GetWgtKado() : 0) ? ClampInt(CandidateLoadedSeconds(&job, mainRes.c_str()) + nJob) : 0;
  long long subLoad = 0;
  if (weighs(p ? p->GetWgtKadoS() : 0)) {
    for (int k = 1; k <= pWork->m_nSubRes && k < (int)pWork->m_assign.size(); k++) {
      const _assignresource& row = pWork->m_assign[(size_t)k];
      char kind = row.SUBRESKIND[0];
      subLoad += CandidateLoadedSeconds(&job, VelkFieldZ(row.RESCODE).c_str()) +
                 (kind == 'S' ? nSetup : kind == 'F' ? nSetup + nJob : nJob);
    }
  }
  w.m_nSubLoad = ClampInt(subLoad);
  w.m_nSetup = ClampInt(SetupDifference(*pWork));
  // The expansion summed the sub-resource priorities; the figure is their mean, taken once.
  if (!w.m_bEvaluated) w.m_nSubPriority = pWork->m_nSubRes > 0 ? w.m_nSubPriority / pWork->m_nSubRes : 0;
  w.m_nNotTypeE = (pCandidate != NULL && pCandidate->RESTYPE[0] == 'E') ? 0 : 1;

  w.m_llStay = 0;
  if (weighs(p ? p->GetWgtTai() : 0)) {
    bool bSecond = p->m_nPriScdWgtTaiNoInclCal == 1;
    if (bForward)
      w.m_llStay = tStart - (bSecond ? pWork->m_tLatest : pWork->m_tBound);
    else
      w.m_llStay = bSecond ? pWork->m_tLatest - tEnd : pWork->m_tBound - tStart;
  }
  w.m_llLeadTime = 0;
  if (weighs(p ? p->GetWgtLt() : 0) && pLot != NULL) {
    bool bWithSetups = p->m_nPriScdWgtLtInclDan == 1;
    if (bForward)
      w.m_llLeadTime = (bWithSetups && pWork->m_post.n > 0 ? pWork->m_post.t[pWork->m_post.n - 1] : tEnd) - pLot->SST;
    else
      w.m_llLeadTime = pLot->EST - (bWithSetups && pWork->m_pre.n > 0 ? pWork->m_pre.t[0] : tStart);
  }
  w.m_nJobTime = nJob;

  const _job* neighbour = bForward ? pWork->m_pPrevJob : pWork->m_pNextJob;
  w.m_nSameLot = weighs(p ? p->GetWgtMLot() : 0)
                     ? (neighbour != NULL && VELK_FIELD_CMP(neighbour->LOTCODE, job.LOTCODE) == 0 ? 1 : 0)
                     : 1;
  w.m_nSameItem = neighbour != NULL && VELK_FIELD_CMP(neighbour->ITEMCODE, job.ITEMCODE) == 0 ? 1 : 0;
  if (neighbour != NULL) {
    CJobSpecs theirs(*this, *neighbour), ours(*this, job);
    for (int k = 0; k < CResWeight::SPEC_FIGURES; k++) w.m_nSameSpec[k] = theirs.Code(k) == ours.Code(k) ? 1 : 0;
  } else {
    for (int k = 0; k < CResWeight::SPEC_FIGURES; k++) w.m_nSameSpec[k] = 0;
  }
  w.m_nOnTime = 1;
  if (weighs(p ? p->GetWgtDueDate() : 0) && bForward && pLot != NULL &&
      tEnd > pLot->EST + (__time64_t)m_waitTime.m_nLeadOffset)
    w.m_nOnTime = 0;

  w.m_bWaitRetry = pWork->m_bWaitRetry ? 1 : 0;
  w.m_bRackRetry = (pWork->m_bRackRetry || pWork->m_bRackLimit) ? 1 : 0;  // the stock check's request counts too
  w.m_bSerialRetry = pWork->m_bSerialRetry ? 1 : 0;
  w.m_bBeforeSst = (pLot != NULL && pLot->SST != 0 && tStart < pLot->SST) ? 1 : 0;
  w.m_nFixedRate = p != NULL ? p->GetWgtFixedRate() : 0;
  w.m_bEvaluated = 1;
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
