// VelkFindFreeTime.cpp - searches on the time lines around a placement: the free-time search
// in the direction of the lot, the nearest boundary of another job on any of a work area's
// resources (where a suspended job may be moved to), and the occupation time of the serial
// partner of a job on a sub-resource.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"

namespace {
#define FIELD(r, f) VelkFieldText((r).f, sizeof((r).f))

}  // namespace

int CVelkPlan::FindFreeTime(const CTimeline& line, double dRequired, long long nSeconds, int nPos, char cDirection,
                            __time64_t* pTime, _job** ppJob, int bWithInterruptions) {
  if (line.empty()) return -1;
  if (cDirection == 'B') return FindFreeTimeBackward(line, dRequired, nSeconds, nPos, pTime, ppJob, bWithInterruptions);
  return FindFreeTimeForward(line, dRequired, nSeconds, nPos, pTime, ppJob, bWithInterruptions);
}

// Forward: the earliest end after the reference time among the jobs met from the start of the
// walk; backward: the latest start at or before it. Each row's walk ends at its first hit,
// and once the walk time has passed the best value no later job can improve on it.
int CVelkPlan::FindNearestJobBoundary(CJobWork* pWork, __time64_t tFrom, _job* pStartJob, char cDirection,
                                      __time64_t* pTime) {
  if (pWork == NULL || pTime == NULL) return -1;
  const bool bForward = cDirection != 'B';
  const __time64_t tRef = *pTime;
  bool bFound = false;
  __time64_t best = 0;
  const int nRows = pWork->m_nSubRes + 1 < (int)pWork->m_assign.size() ? pWork->m_nSubRes + 1 : (int)pWork->m_assign.size();
  for (int r = 0; r < nRows; r++) {
    std::string res = FIELD(pWork->m_assign[(size_t)r], RESCODE);
    if (FindTimeline(res.c_str()) == NULL) continue;
    __time64_t walk = tFrom;
    _job* job = pStartJob;
    if (job == NULL)
      job = bForward ? FindNextJobAtOrAfter(res.c_str(), tFrom, pWork->m_pJob)
                     : FindPrevJob(res.c_str(), tFrom, pWork->m_pJob);
    while (job != NULL) {
      if (bForward && job->JOBEND > tRef && (!bFound || job->JOBEND < best)) {
        best = job->JOBEND;
        bFound = true;
        break;
      }
      if (!bForward && job->JOBSTART <= tRef && (!bFound || job->JOBSTART > best)) {
        best = job->JOBSTART;
        bFound = true;
        break;
      }
      // The walk time always moves, so the walk ends with the line.
      if (bForward) {
        walk = job->JOBEND > walk + 1 ? job->JOBEND : walk + 1;
        job = FindNextJob(res.c_str(), walk, job);
      } else {
        walk = job->JOBSTART < walk - 1 ? job->JOBSTART : walk - 1;
        job = FindPrevJob(res.c_str(), walk, job);
      }
      if (bFound && (bForward ? walk >= best : walk <= best)) break;
    }
  }
  if (!bFound) return -1;
  *pTime = best;
  return 0;
}

// The sub-resource occupation on a resource of the job with the given lot and job number whose
// row for that resource carries one of the markers: forward its end (JOBEND of the first end
// entry from the time on), backward its start (JOBSTART of the first start entry back).
__time64_t CVelkPlan::FindSerialPartnerTime(const char* pszRes, const char* pszLot, int nLotNo, int nJobNo,
                                            char cMarker1, char cMarker2, __time64_t t, char cDirection) {
  if (pszRes == NULL || pszLot == NULL) return -1;
  const CTimeline* line = FindTimeline(pszRes);
  if (line == NULL) return -1;
  int pos = 0;
  if (LocateOnTimeline(*line, t, &pos) < 0) return -1;
  const bool bForward = cDirection != 'B';
  const char cStatus = bForward ? 'E' : 'S';
  auto matches = [&](int i) -> _job* {
    const _resourceplan& e = TimelineRec(*line, i);
    if (e.TYPE[0] != 'S' || e.STATUS[0] != cStatus) return NULL;
    _job* job = TimelineJob((*line)[(size_t)i]);
    if (job == NULL || job->LOTNUMBER != nLotNo || job->JOBNUMBER != nJobNo ||
        VELK_TEXT_CMP(job->LOTCODE, pszLot) != 0)
      return NULL;
    const _assignresource* row = GetAssignResourceByCode(job, pszRes);
    if (row == NULL) return NULL;
    char c = row->RESERVE1[0];
    return (c == cMarker1 || (cMarker2 != '\0' && c == cMarker2)) ? job : NULL;
  };
  if (bForward) {
    for (int i = pos; i < (int)line->size(); i++)
      if (_job* job = matches(i)) return job->JOBEND;
  } else {
    for (int i = pos; i >= 0; i--)
      if (_job* job = matches(i)) return job->JOBSTART;
  }
  return -1;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
