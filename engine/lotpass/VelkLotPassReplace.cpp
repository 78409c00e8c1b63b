// VelkLotPassReplace.cpp - what the lot pass does around a placement besides committing it:
// the serial sub-resource pre-check of a candidate, the three re-placement requests (wait
// time, rack limit, serial occupation) that take related jobs off the plan and move the
// cursor back to them, the fixing of jobs before the confirmation time and the report of
// lots still waiting for a lot start constraint.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkLotIndex.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <set>
#include <string.h>

namespace {

#define FIELD(f) VelkFieldText((f), sizeof(f))

bool Fixed(const _job* j) { return CVelkPlan::IsTimeAndResourceFixed(j->FIXEDFLAG[0]) != 0; }
bool In(char c, const char* set) { return c != '\0' && strchr(set, c) != NULL; }

std::vector<_job*> Related(CVelkPlan& plan, _job* j, bool bChildren) {
  int n = bChildren ? plan.CountChildJobs(j) : plan.CountParentJobs(j);
  std::vector<_job*> v;
  if (n <= 0) return v;
  v.assign((size_t)n, NULL);
  int r = bChildren ? plan.GetChildJobs(j, v.data(), n) : plan.GetParentJobs(j, v.data(), n);
  if (r != 0) v.clear();
  v.erase(std::remove(v.begin(), v.end(), (_job*)NULL), v.end());
  return v;
}

// The earliest of the jobs in JOB table order, as a cursor one row before it.
void Remember(CVelkPlan& plan, _job* j, int& nEarliest) {
  int k = (int)(j - plan.Rows<_job>());
  if (nEarliest < 0 || k < nEarliest) nEarliest = k;
}
}  // namespace

int CVelkPlan::CheckSerialOccupation(CJobWork* pWork) {
  if (!m_bAbilityReserveExists || pWork == NULL || pWork->m_pJob == NULL || pWork->m_pLot == NULL) return 0;
  const bool bF = pWork->m_pLot->LOTTYPE[0] == 'F';
  std::vector<_job*> rel = Related(*this, pWork->m_pJob, bF);
  const int nSub = std::min(pWork->m_nSubRes, (int)pWork->m_assign.size() - 1);
  int r = 0;
  std::string res = " ";
  for (int k = 1; k <= nSub && r == 0; k++) {
    const _assignresource& a = pWork->m_assign[(size_t)k];
    const char m = a.RESERVE1[0];
    res = FIELD(a.RESCODE);
    if (rel.size() == 1) {
      const _assignresource* o = GetAssignResourceByCode(rel[0], res.c_str());
      const char om = o ? o->RESERVE1[0] : '\0';
      if (bF) {
        if (m == '+') r = o == NULL || In(om, "+E") ? 0 : -1;
        else if (In(m, "EM")) r = o == NULL ? -4 : In(om, "SM") ? 0 : -1;
        else if (m == 'S') r = o == NULL || om == '+' ? 0 : -1;
        else r = -3;
      } else {
        if (In(m, "+E")) r = o == NULL || In(om, "+S") ? 0 : -1;
        else if (In(m, "MS")) r = o == NULL ? -4 : In(om, "EM") ? 0 : -1;
        else r = -3;
      }
      continue;
    }
    if (rel.size() > 1) {
      for (_job* j : rel) {
        for (int i = 1; i <= MAX_SUB_ROWS && r == 0; i++) {
          const _assignresource* o = GetAssignResource(j, i);
          if (o == NULL) break;
          if (In(o->RESERVE1[0], bF ? "MS" : "ME")) r = -2;
        }
      }
      if (r != 0) break;
    }
    if (In(m, bF ? "+S" : "+E")) continue;
    r = In(m, bF ? "EM" : "MS") ? -2 : -3;
  }
  if (r == -1 || r == -2 || r == -3)
    WriteLog(LoadMessage(IDS_VELK_SERIAL_SETTING, 0), r, FIELD(pWork->m_pJob->ITEMCODE).c_str(), res.c_str());
  return r;
}

int CVelkPlan::ReplaceForWaitTime(CJobWork* pWork, int* pCursor, CResumeMap& resume) {
  if (pWork == NULL || pCursor == NULL || pWork->m_pJob == NULL || pWork->m_pLot == NULL) return -1;
  _job* rows = Rows<_job>();
  if (*pCursor >= 0 && *pCursor < Count<_job>()) rows[*pCursor].PRODUCTTIME = 0;
  const long long nShift = m_pParam ? (long long)m_pParam->m_nWaitTimeCtlSpan * 60 : 0;
  const bool bF = pWork->m_pLot->LOTTYPE[0] == 'F';
  std::vector<WaitLink>& links = bF ? m_waitTime.m_forward : m_waitTime.m_backward;
  if (links.empty()) return -1;
  const __time64_t tFirst = pWork->m_mfg.n > 0 ? pWork->m_mfg.t[0] : 0;
  const __time64_t tLast = pWork->m_mfg.n > 0 ? pWork->m_mfg.t[pWork->m_mfg.n - 1] : 0;
  int nEarliest = -1;
  for (size_t i = 0; i < links.size(); i++) {
    WaitLink l = links[i];  // the walk below may rebuild nothing, but never hold a reference
    _job* r = l.pJob;
    if (!l.bViolated || r == NULL) continue;
    if (Fixed(r)) {
      WriteLog(LoadMessage(IDS_VELK_WAIT_FIXED, 0), FIELD(r->JOBCODE).c_str());
      continue;
    }
    const __time64_t tOld = r->JOBSTART;
    RemoveJobFromTimelines(r, static_cast<CRemovedNeighbours*>(NULL));
    RemoveJobItemPlans(r, FindLot(FIELD(r->LOTCODE).c_str(), r->LOTNUMBER));
    // Every job that depends on R in the lot's direction goes too.
    std::vector<_job*> walk(1, r);
    std::set<_job*> seen(walk.begin(), walk.end());
    while (!walk.empty()) {
      _job* q = walk.back();
      walk.pop_back();
      for (_job* d : Related(*this, q, !bF)) {
        if (!seen.insert(d).second || d->ASSIGNFLAG[0] != '1' || Fixed(d)) continue;
        RemoveJobFromPlan(d);
        walk.push_back(d);
      }
    }
    __time64_t t = bF ? LimitForEarlierJob(tFirst, tLast, pWork->m_pAbility, r, &l, pWork)
                      : LimitForLaterJob(tFirst, tLast, l.pAbility, r, &l, pWork);
    if (nShift > 0) {
      if (bF && t > tOld + nShift) t = tOld + nShift;
      if (!bF && t < tOld - nShift) t = tOld - nShift;
    }
    auto it = resume.find(r);
    if (it == resume.end())
      resume[r] = t;
    else if (t > it->second)
      it->second = t;
    ClearJobResult(r);
    Remember(*this, r, nEarliest);
  }
  if (nEarliest < 0) return -1;
  *pCursor = nEarliest - 1;
  return 0;
}

int CVelkPlan::ReplaceForRackLimit(CJobWork* pWork, int* pCursor) {
  if (pWork == NULL || pCursor == NULL || pWork->m_pJob == NULL || pWork->m_pLot == NULL) return -1;
  _job* rows = Rows<_job>();
  if (*pCursor >= 0 && *pCursor < Count<_job>()) rows[*pCursor].PRODUCTTIME = 0;
  const bool bF = pWork->m_pLot->LOTTYPE[0] == 'F';
  std::vector<_job*> visit;
  for (_job* j : Related(*this, pWork->m_pJob, bF)) {
    if (bF && (pWork->m_pRackItem == NULL || VELK_FIELD_CMP(j->ITEMCODE, pWork->m_pRackItem->ITEMCODE) != 0)) continue;
    visit.push_back(j);
  }
  int nEarliest = -1;
  for (_job* v : visit) {
    if (Fixed(v)) {
      WriteLog(LoadMessage(IDS_VELK_RACK_FIXED, 0), FIELD(v->JOBCODE).c_str());
      return -1;
    }
    if (FindJob(FIELD(v->JOBCODE).c_str()) == NULL) return -1;
    std::vector<_job*> co = Related(*this, v, !bF);
    if (co.size() > 1) {
      for (_job* o : co)
        if (Fixed(o)) {
          WriteLog(LoadMessage(IDS_VELK_RACK_FIXED, 0), FIELD(o->JOBCODE).c_str());
          return -1;
        }
      for (_job* o : co)
        if (o->ASSIGNFLAG[0] == '1') RemoveJobFromPlan(o);
    }
    RemoveJobFromPlan(v);
    Remember(*this, v, nEarliest);
  }
  if (nEarliest < 0) return -1;
  *pCursor = nEarliest - 1;
  return 0;
}

int CVelkPlan::ReplaceForSerialOccupation(CJobWork* pWork, int* pCursor) {
  if (pWork == NULL || pCursor == NULL || pWork->m_pJob == NULL || pWork->m_pLot == NULL) return -1;
  const int nRows = Count<_job>();
  _job* rows = Rows<_job>();
  if (*pCursor >= 0 && *pCursor < nRows) rows[*pCursor].PRODUCTTIME = 0;
  const bool bF = pWork->m_pLot->LOTTYPE[0] == 'F';
  const char* chain = bF ? "MS" : "ME";
  const char* ends = bF ? "S+" : "E+";
  const std::string s = FIELD(pWork->m_szPassText);
  _job* q = pWork->m_pJob;
  // A chain never runs through more jobs than the plan holds.
  for (int nSteps = 0; nSteps <= nRows; nSteps++) {
    std::vector<_job*> rel = Related(*this, q, bF);
    if (rel.empty()) break;
    const _assignresource* row = NULL;
    for (_job* j : rel) {
      q = j;
      if (Fixed(j)) {
        WriteLog(LoadMessage(IDS_VELK_SERIAL_FIXED, 0), FIELD(j->JOBCODE).c_str());
        return -1;
      }
      row = GetAssignResourceByCode(j, s.c_str());
      if (row != NULL && In(row->RESERVE1[0], chain)) {
        RemoveJobFromPlan(j);
        break;
      }
    }
    if (row == NULL || In(row->RESERVE1[0], ends)) break;
  }
  *pCursor = (int)(q - rows) - 1;
  return 0;
}

int CVelkPlan::FixJobsBeforeConfirmation(__time64_t tConfirm) {
  _job* rows = Rows<_job>();
  for (int i = 0, n = Count<_job>(); i < n; i++)
    if (rows[i].ASSIGNFLAG[0] == '1' && rows[i].JOBSTART < tConfirm)
      VelkCopyText(rows[i].FIXEDFLAG, sizeof rows[i].FIXEDFLAG, "F");
  return 0;
}

int CVelkPlan::ReportWaitingLots(CLscControl& control, int nKind) {
  // The waiting list is asked lot by lot in LOT table order, so the log repeats run to run;
  // a waiter found under a lot's exact number and under number 0 is reported once.
  if (control.GetCount() == 0) return 0;
  std::set<int> reported;
  _lot* lots = Rows<_lot>();
  for (int i = 0, n = Count<_lot>(); i < n && (int)reported.size() < control.GetCount(); i++) {
    int nPos = 0;
    if (nKind == 0) {
      CLotIndex* pEntry = NULL;
      if (control.Peek(&lots[i], lots[i].LOTNUMBER, nPos, pEntry) != 0 || pEntry == NULL || pEntry->m_pLot == NULL) continue;
      if (!reported.insert(nPos).second) continue;
      WriteLog(LoadMessage(IDS_VELK_WAITING_LOT, 0), FIELD(pEntry->m_pLot->LOTCODE).c_str(), pEntry->m_pLot->LOTNUMBER);
    } else {
      _job* pJob = NULL;
      if (control.LookupJob(FIELD(lots[i].LOTCODE).c_str(), lots[i].LOTNUMBER, nPos, pJob) != 0 || pJob == NULL) continue;
      pJob += 1;  // the look-up answers the row before the waiting job
      if (!reported.insert(nPos).second) continue;
      WriteLog(LoadMessage(IDS_VELK_WAITING_LOT, 0), FIELD(pJob->LOTCODE).c_str(), pJob->LOTNUMBER);
    }
  }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
