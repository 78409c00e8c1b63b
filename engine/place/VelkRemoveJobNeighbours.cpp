// VelkRemoveJobNeighbours.cpp - taking a placed job off the plan's time lines: its own
// entries on its main resource and its sub-resources, then the set-ups of the jobs that became
// neighbours on its main resource (the post set-up of the job before it, the pre set-up of the
// job after it, and the set-ups of other neighbours on shared sub-resources that the new pair
// changes), each laid over working time and fitted on every resource that takes part.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <memory>

namespace {

#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))
#define SET_FIELD(f, t) VelkCopyText((f), (int)sizeof(f), (t))

std::string MainResource(CVelkPlan& plan, const _job* pJob) {
  _assignresource* a = plan.GetAssignResource(pJob, 0);
  return a != NULL ? FIELD_TEXT(a->RESCODE) : std::string();
}
}  // namespace

// A neighbour's new post set-up (bPost: laid forward from its end, up to the next job's
// start) or pre set-up (laid backward to its start, from the previous job's set-up end), of
// nSeconds in seconds; no set-up when it is 0 or does not fit on all its resources.
void CVelkPlan::LayNeighbourSetup(_job* pJob, int nSeconds, const char* pszCode, _job* pOther, bool bPost) {
  std::string res = MainResource(*this, pJob);
  const CTimeline* line = FindTimeline(res.c_str());
  __time64_t b[VELK_MAX_BOUNDS];
  int n = 0;
  if (nSeconds >= 1 && line != NULL) {
    const bool bNoSplit = m_pParam != NULL && m_pParam->m_nD2pSuspendDisable == 1;
    __time64_t lo, hi;
    if (bPost) {
      n = SpanForward(*line, pJob->JOBEND, b, nSeconds);
      lo = pJob->JOBEND;
      hi = pOther != NULL ? pOther->JOBSTART : m_pParam != NULL ? m_pParam->m_tPeriodEnd : LLONG_MAX;
      if (bNoSplit && n > 2 && b[n - 1] < hi) hi = b[n - 1];
    } else {
      n = SpanBackward(*line, pJob->JOBSTART, b, nSeconds);
      lo = pOther == NULL ? (m_pParam != NULL ? m_pParam->m_tPeriodStart : 0)
                          : pOther->INTBTIME > 0 ? pOther->INTBEND : pOther->JOBEND;
      hi = pJob->JOBSTART;
      if (bNoSplit && n > 2 && b[0] > lo) lo = b[0];
    }
    if (n >= 2) {
      __time64_t lo2 = lo, hi2 = hi;
      if (FitJobOnResources(pJob, &lo, &hi, &lo2, &hi2, b, &n, nSeconds, bPost ? 'F' : 'B', 1, NULL) != 0) {
        WriteLog(LoadMessage(bPost ? IDS_VELK_NO_POST_SETUP_ROOM : IDS_VELK_NO_PRE_SETUP_ROOM, 0),
                 FIELD_TEXT(pJob->JOBCODE).c_str());
        n = 0;
      }
    }
  }
  __time64_t& tStart = bPost ? pJob->INTBSTART : pJob->INTSTART;
  __time64_t& tEnd = bPost ? pJob->INTBEND : pJob->INTEND;
  int& nTime = bPost ? pJob->INTBTIME : pJob->INTTIME;
  char* pszField = bPost ? pJob->INTBCODE : pJob->INTCODE;
  const int nFieldSize = bPost ? (int)sizeof pJob->INTBCODE : (int)sizeof pJob->INTCODE;
  if (n < 2) {
    tStart = tEnd = 0;
    nTime = 0;
    pszField[0] = '\0';
    return;
  }
  InsertSetupEntries(pJob, b, n, bPost ? "N" : "L", bPost ? "T" : "R");
  tStart = b[0];
  tEnd = b[n - 1];
  nTime = nSeconds;
  VelkCopyText(pszField, nFieldSize, pszCode != NULL ? pszCode : "");
}

// The set-up of one side of a neighbour computed again against its job on that side, and laid.
void CVelkPlan::RenewNeighbourSetup(_job* pJob, bool bPost, CRemovedNeighbours* pOut) {
  std::string res = MainResource(*this, pJob);
  if (res.empty()) return;
  const bool bHas = bPost ? pJob->INTBTIME != 0 : pJob->INTTIME != 0;
  if (bHas)
    RemoveSetupEntries(pJob, res.c_str(), bPost ? pJob->INTBSTART : pJob->INTSTART, bPost ? "N" : "L",
                       bPost ? "T" : "R");
  _job* pOther = bPost ? FindNextJob(res.c_str(), pJob->JOBEND, pJob) : FindPrevJob(res.c_str(), pJob->JOBSTART, pJob);
  int times[4] = {0, 0, 0, 0};
  char codes[4][9] = {};
  __time64_t bounds[2] = {0, 0};
  ComputeSetups(res.c_str(), pJob, bPost ? NULL : pOther, bPost ? pOther : NULL, times, codes, bounds, NULL,
                GetAssignResourceCount(pJob) - 1, NULL);
  if (pOut != NULL) pOut->others.push_back(std::make_pair(pJob, *pJob));
  LayNeighbourSetup(pJob, bPost ? times[2] : times[1], bPost ? codes[2] : codes[1], pOther, bPost);
}

int CVelkPlan::RemoveJobFromTimelines(_job* pJob, CRemovedNeighbours* pOut) {
  if (pOut != NULL) *pOut = CRemovedNeighbours();
  _assignresource* a0 = pJob != NULL ? GetAssignResource(pJob, 0) : NULL;
  if (a0 == NULL) return 0;
  const std::string res = FIELD_TEXT(a0->RESCODE);
  if (pJob->INTTIME != 0) RemoveJobEntries(res.c_str(), pJob, pJob->INTSTART, 'L', 0);
  RemoveJobEntries(res.c_str(), pJob, pJob->JOBSTART, 'M', 0);
  if (pJob->INTBTIME != 0) RemoveJobEntries(res.c_str(), pJob, pJob->INTBSTART, 'N', 0);
  for (int r = 1;; r++) {
    _assignresource* a = GetAssignResource(pJob, r);
    if (a == NULL) break;
    std::string sub = FIELD_TEXT(a->RESCODE);
    bool bSetups = a->SUBRESKIND[0] != '\0';
    if (bSetups && pJob->INTTIME != 0) RemoveJobEntries(sub.c_str(), pJob, pJob->INTSTART, 'R', 0);
    if (VELK_TEXT_CMP(a->SUBRESKIND, "S") != 0) RemoveJobEntries(sub.c_str(), pJob, pJob->JOBSTART, 'S', 0);
    if (bSetups && pJob->INTBTIME != 0) RemoveJobEntries(sub.c_str(), pJob, pJob->INTBSTART, 'T', 0);
  }
  // Shared-capacity resources carry no set-ups between their jobs.
  char cType = a0->RESTYPE[0];
  if (cType == 'E' || cType == 'P' || cType == 'R') return 0;

  _job* pPrev = FindPrevJob(res.c_str(), pJob->JOBSTART, pJob);
  _job* pNext = FindNextJob(res.c_str(), pJob->JOBEND, pJob);
  if (pPrev == NULL && pNext == NULL) return 0;
  // The new pair: the set-ups of the job after the gap with the job before it as its previous
  // job (or of the job before it as the last one); the work area receives the set-ups of
  // other neighbours on shared sub-resources.
  std::unique_ptr<CJobWork> work(new CJobWork);
  _job* pCentre = pNext != NULL ? pNext : pPrev;
  work->m_pJob = pCentre;
  work->m_pPrevJob = pNext != NULL ? pPrev : NULL;
  work->m_pResource = FindResource(res.c_str());
  for (int r = 0; r < GetAssignResourceCount(pCentre); r++) work->m_assign.push_back(*GetAssignResource(pCentre, r));
  work->m_nSubRes = (int)work->m_assign.size() - 1;
  int times[4] = {0, 0, 0, 0};
  char codes[4][9] = {};
  __time64_t bounds[2] = {0, 0};
  ComputeSetups(res.c_str(), pCentre, work->m_pPrevJob, NULL, times, codes, bounds, NULL, work->m_nSubRes, work.get());
  const int nPrevPost = pNext != NULL ? times[0] : times[2];
  const char* pszPrevPost = pNext != NULL ? codes[0] : codes[2];

  if (pPrev != NULL && pPrev->INTBTIME != 0)
    RemoveSetupEntries(pPrev, MainResource(*this, pPrev).c_str(), pPrev->INTBSTART, "N", "T");
  if (pNext != NULL && pNext->INTTIME != 0)
    RemoveSetupEntries(pNext, MainResource(*this, pNext).c_str(), pNext->INTSTART, "L", "R");
  if (pPrev != NULL) {
    if (pOut != NULL) {
      pOut->pPrev = pPrev;
      pOut->prevBefore = *pPrev;
    }
    LayNeighbourSetup(pPrev, nPrevPost, pszPrevPost, pNext, true);
  }
  if (pNext != NULL) {
    if (pOut != NULL) {
      pOut->pNext = pNext;
      pOut->nextBefore = *pNext;
    }
    LayNeighbourSetup(pNext, times[1], codes[1], pPrev, false);
  }
  // Other neighbours whose set-ups the new pair changed.
  for (int side = 0; side < 2; side++) {
    const bool bPost = side == 0;
    for (auto& kv : bPost ? work->m_mapPostSubDan : work->m_mapPreSubDan) {
      _job* j = kv.second->m_pJob;
      if (j == NULL || j == pJob || j == pPrev || j == pNext) continue;
      if (kv.second->GetSeconds() == (bPost ? j->INTBTIME : j->INTTIME)) continue;
      RenewNeighbourSetup(j, bPost, pOut);
    }
  }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
#undef SET_FIELD
