// VelkCollectDistribute.cpp - a planned representative of a collection group handed out to
// its members: each member gets its share of the representative's time (or amount, or
// quantity on a stacking resource) laid one after another from the representative's start,
// the last member ending exactly where the representative ended.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkCollect.h"
#include "VelkText.h"
#include <stdlib.h>
#include <string.h>

namespace {

#define FIELD(f) VelkFieldText((f), sizeof(f))

// The last member ends at the representative's end: its last piece is stretched or cut, or
// dropped when it starts too late (keeping at least its first piece, one second long).
void FitToEnd(CBoundList& b, __time64_t tEnd) {
  if (b.n < 2) return;
  if (b.t[b.n - 2] < tEnd) {
    b.t[b.n - 1] = tEnd;
    return;
  }
  if (b.n <= 2) return;
  b.n -= 2;
  if (b.t[b.n - 2] < tEnd) {
    b.t[b.n - 1] = tEnd;
    return;
  }
  b.n = 2;
  b.t[1] = b.t[0] + 1;
}
}  // namespace

int CVelkPlan::DistributeCollectedJob(std::vector<CCollectJob*>& members, size_t nPos) {
  if (nPos >= members.size()) return -1;
  _job* r = members[nPos]->pJob;
  size_t nEnd = nPos;
  while (nEnd < members.size() && (nEnd == nPos || members[nEnd]->nGroupPos != VELK_GROUP_FIRST)) {
    bool bLast = members[nEnd]->nGroupPos == VELK_GROUP_LAST;
    nEnd++;
    if (bLast) break;
  }
  const int n = (int)(nEnd - nPos);
  CJobWork w;
  for (int i = 0, c = GetAssignResourceCount(r); i < c; i++) w.m_assign.push_back(*GetAssignResource(r, i));
  if (w.m_assign.empty()) return -1;
  std::string res = FIELD(w.m_assign[0].RESCODE);
  _resource* pRes = FindResource(res.c_str());
  if (pRes == NULL) return -1;
  const char cType = pRes->RESTYPE[0];
  if (r->PRODUCTTIME < n && cType != '\0') {
    WriteLog("Error  TimeSpan is too short.[%s][%s]", res.c_str(), FIELD(r->ITEMCODE).c_str());
    return -1;
  }
  CTimeline* line = FindTimeline(res.c_str());
  if (line == NULL) {
    WriteLog("Error");
    return -1;
  }
  int nLoc = 0;
  if (cType == 'F' && LocateOnTimeline(*line, r->JOBSTART, &nLoc) != 0) {
    // Found before anything is taken off: the representative stays planned as it is.
    WriteLog("Error");
    return -1;
  }
  const __time64_t tStart = r->JOBSTART, tEnd = r->JOBEND;
  const int nTime = r->PRODUCTTIME;
  const double dBase = w.m_assign[0].RESQTY;
  RemoveJobFromTimelines(r);
  RemoveJobItemPlans(r, FindLot(FIELD(r->LOTCODE).c_str(), r->LOTNUMBER));
  double dAmount = 0;
  if (cType == 'F') {
    if (LocateOnTimeline(*line, tStart, &nLoc) != 0) {
      // Off the lines already: the representative must not read as planned.
      ClearJobResult(r);
      WriteLog("Error");
      return -1;
    }
    SumWorkingCapacity(*line, nLoc, &tStart, &tEnd, &dAmount);
  }
  double dTotal = members[nPos]->dCumQty > 0 ? members[nPos]->dCumQty : 0;
  if (!(dTotal > 0)) {
    for (size_t i = nPos; i < nEnd; i++) dTotal += members[i]->dQty;
  }
  if (!(dTotal > 0)) dTotal = 1;
  __time64_t t = tStart;
  for (size_t i = nPos; i < nEnd; i++) {
    CCollectJob* m = members[i];
    const bool bLast = i + 1 == nEnd;
    w.m_mfg.n = 0;
    if (cType == 'F') {
      w.m_mfg.n = SpanForwardByQuantity(*line, t, w.m_mfg.t, w.m_dRates, m->dQty * dAmount / dTotal);
      w.m_assign[0].RESQTY = kRateLoadedQty;
    } else if (cType == 'R') {
      w.m_mfg.n = SpanForward(*line, tStart, w.m_mfg.t, nTime);
      w.m_assign[0].RESQTY = m->dQty * dBase / dTotal;
    } else {
      long long secs = (long long)(m->dQty * nTime / dTotal);
      w.m_mfg.n = SpanForward(*line, t, w.m_mfg.t, (int)(secs < 1 ? 1 : secs));
    }
    if (w.m_mfg.n < 2) {
      WriteLog("Error");
      continue;
    }
    if (bLast && cType != 'R') FitToEnd(w.m_mfg, tEnd);
    t = w.m_mfg.t[w.m_mfg.n - 1];
    for (_assignresource& a : w.m_assign) VelkCopyText(a.JOBCODE, sizeof a.JOBCODE, m->szJobCode);
    w.m_pJob = m->pJob;
    w.m_pLot = NULL;
    w.m_pResource = pRes;
    w.m_nSubRes = (int)w.m_assign.size() - 1;
    w.m_pAbility = FindAbility(FIELD(m->pJob->ITEMCODE).c_str(), res.c_str(), atoi(w.m_assign[0].RESERVE1 + 1));
    w.m_nProductTime = cType == 'R' ? nTime : (int)SumIntervalSeconds(w.m_mfg.t, w.m_mfg.n);
    PlaceJobAt(m_nRunMode == VELK_MODE_INFINITE ? 1 : 0, &w, 0);
  }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
