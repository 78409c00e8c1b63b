// VelkSetupLargest.cpp - the four set-ups of a job placed between a previous and a next job
// on a resource, where the single largest row (or the capability's own set-ups) decides each
// change, and the work-area form of the computation.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkSetup.h"

namespace {
// The rows a change met: item, best attribute and best sub-resource row.
struct CChangeRows {
  _dandori* r[3] = {NULL, NULL, NULL};
};

void CopyCode(char* pDest, const char* pSrc, size_t nSrc) {
  std::string s = VelkSetupText(pSrc, nSrc);
  size_t n = s.size() < 8 ? s.size() : 8;
  memcpy(pDest, s.data(), n);
  pDest[n] = '\0';
}
#define COPY_CODE(d, f) CopyCode((d), (f), sizeof(f))
}  // namespace

int VelkSetupUnit(const CVelkPlan& plan) {
  return plan.m_pParam != NULL && plan.m_pParam->m_nDanTimeUnit > 0 ? plan.m_pParam->m_nDanTimeUnit : 60;
}

// The job's rows 0 (main) to nSubRes: the given ones, else its own.
std::vector<_assignresource> VelkSetupJobRows(const CVelkPlan& plan, const _job* pJob, const _assignresource* pAssign,
                                            int* pSubRes) {
  std::vector<_assignresource> rows;
  if (pAssign != NULL) {
    rows.assign(pAssign, pAssign + (*pSubRes < 0 ? 0 : *pSubRes) + 1);
    return rows;
  }
  int n = plan.GetAssignResourceCount(pJob);
  for (int k = 0; k < n && (*pSubRes < 0 || k <= *pSubRes); k++) rows.push_back(*plan.GetAssignResource(pJob, k));
  *pSubRes = rows.empty() ? 0 : (int)rows.size() - 1;
  return rows;
}

static int CombinationOf(const CVelkPlan& plan, const _job* pJob) {
  const _assignresource* r = plan.GetAssignResource(pJob, 0);
  return r != NULL ? CAssignResIndex::CombinationNumber(*r) : 0;
}

// A neighbour's capability on the same resource and its item; logs and drops it when one is
// missing (nError 2002 for the previous job, 2003 for the next).
CSetupParty VelkSetupParty(CVelkPlan& plan, _job* pJob, _job* pOther, const char* pszRes, int nError) {
  CSetupParty p;
  if (pOther == NULL) return p;
  std::string item = VELK_SETUP_TEXT(pOther->ITEMCODE);
  p.pAbility = plan.FindAbility(item.c_str(), pszRes, CombinationOf(plan, pOther));
  p.pItem = plan.FindItem(item.c_str());
  if (p.pAbility == NULL || p.pItem == NULL) {
    const _assignresource* r0 = plan.GetAssignResource(pOther, 0);
    std::string combi = r0 != NULL && r0->RESERVE1[0] != '\0' ? VelkSetupText(r0->RESERVE1 + 1, sizeof r0->RESERVE1 - 1)
                                                              : std::string();
    plan.WriteLog("SYSTEM ERROR(%d) [%s][%s][%p][%p][%s][%s][%s]", nError, VELK_SETUP_TEXT(pJob->JOBCODE).c_str(),
                  VELK_SETUP_TEXT(pOther->JOBCODE).c_str(), (void*)p.pAbility, (void*)p.pItem, item.c_str(), pszRes,
                  combi.c_str());
    return CSetupParty();
  }
  p.pJob = pOther;
  p.pOrder = plan.FindOrder(VELK_SETUP_TEXT(pOther->LOTCODE).c_str());
  return p;
}

int CVelkPlan::ComputeSetups(const char* pszRes, _job* pJob, _job* pPrev, _job* pNext, int* pTimes,
                             char (*pCodes)[9], __time64_t* pBounds, const _assignresource* pAssign, int nSubRes,
                             CJobWork* pWork) {
  if (m_pParam != NULL && m_pParam->m_nSetupCalcKind == 1)
    return ComputeSetupsSummed(pszRes, pJob, pPrev, pNext, pTimes, pCodes, pBounds, pAssign, nSubRes, pWork);
  return ComputeSetupsLargest(pszRes, pJob, pPrev, pNext, pTimes, pCodes, pBounds, pAssign, nSubRes, pWork);
}

int CVelkPlan::ComputeWorkSetups(CJobWork* w) {
  if (w == NULL || w->m_pJob == NULL) return -1;
  int t[4] = {0, 0, 0, 0};
  char c[4][9] = {};
  __time64_t b[2] = {0, 0};
  const _assignresource* rows = w->m_assign.empty() ? NULL : w->m_assign.data();
  int nSub = rows != NULL && w->m_nSubRes >= (int)w->m_assign.size() ? (int)w->m_assign.size() - 1 : w->m_nSubRes;
  std::string res = w->m_pResource != NULL ? VELK_SETUP_TEXT(w->m_pResource->RESCODE)
                    : rows != NULL         ? VELK_SETUP_TEXT(rows[0].RESCODE)
                                           : std::string();
  int rc = ComputeSetups(res.c_str(), w->m_pJob, w->m_pPrevJob, w->m_pNextJob, t, c, b, rows, nSub, w);
  w->m_nPrevPostTime = t[0];
  w->m_nPreTime = t[1];
  w->m_nPostTime = t[2];
  w->m_nNextPreTime = t[3];
  memcpy(w->m_szPrevPostCode, c[0], 9);
  memcpy(w->m_szPreCode, c[1], 9);
  memcpy(w->m_szPostCode, c[2], 9);
  memcpy(w->m_szNextPreCode, c[3], 9);
  w->m_tSetupBoundBefore = b[0];
  w->m_tSetupBoundAfter = b[1];
  return rc;
}

// Clears the results and the work area's neighbour records (step 1 of both models).
void VelkSetupClear(int* pTimes, char (*pCodes)[9], __time64_t* pBounds, CJobWork* pWork) {
  for (int i = 0; i < 4; i++) {
    pTimes[i] = 0;
    pCodes[i][0] = '\0';
  }
  pBounds[0] = pBounds[1] = 0;
  if (pWork != NULL) {
    pWork->m_mapPostSubDan.RemoveAll();
    pWork->m_mapPreSubDan.RemoveAll();
  }
}

// Step 10: negatives raised to 0, units turned into seconds (held within 32 bits).
void VelkSetupFinish(int* pTimes, const long long* pUnits, int nUnit) {
  for (int i = 0; i < 4; i++) pTimes[i] = VelkSetupClamp(pUnits[i] < 0 ? 0 : pUnits[i] * nUnit);
}

// The neighbour's own set-ups on its main resource against one job beside it (step 7b/7d):
// its start is cleared for the call so that its own sub-resource walk is not repeated.
void VelkSetupNeighbourOwn(CVelkPlan& plan, _job* u, _job* pPrev, _job* pNext, int* t, char (*c)[9]) {
  int n = plan.GetAssignResourceCount(u) - 1;
  std::vector<_assignresource> rows = VelkSetupJobRows(plan, u, NULL, &n);
  __time64_t b[2];
  std::string main = rows.empty() ? std::string() : VELK_SETUP_TEXT(rows[0].RESCODE);
  __time64_t saved = u->JOBSTART;
  u->JOBSTART = 0;
  plan.ComputeSetups(main.c_str(), u, pPrev, pNext, t, c, b, rows.empty() ? NULL : rows.data(), n, NULL);
  u->JOBSTART = saved;
}

// Steps 7b and 7d: the neighbours recorded on shared sub-resources, their own set-ups toward
// their other neighbours, and the set-up each needs on its main resource.
static void UpdateNeighbourRecords(CVelkPlan& plan, CJobWork* pWork, bool bPost, _job* pSkip) {
  CMapJobCodeToSubDan& map = bPost ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan;
  std::vector<CSubResDandori*> recs;
  for (auto& kv : map)
    if (kv.second != NULL && kv.second->m_pJob != NULL) recs.push_back(kv.second);
  for (CSubResDandori* rec : recs) {
    _job* u = rec->m_pJob;
    int n = plan.GetAssignResourceCount(u) - 1;
    std::vector<_assignresource> rows = VelkSetupJobRows(plan, u, NULL, &n);
    if (rows.empty()) continue;
    int dir = bPost ? 1 : 0;
    plan.CollectNeighbourResSetups(dir, u, rows.data(), n, u->JOBSTART, pWork, rec);
    plan.CollectNeighbourResLotSetups(dir, u, rows.data(), n, u->JOBSTART, pWork, rec);
    if (u == pSkip) continue;
    std::string main = VELK_SETUP_TEXT(rows[0].RESCODE);
    int t[4];
    char c[4][9];
    if (bPost) {
      _job* g = plan.FindNextJobAtOrAfter(main.c_str(), u->JOBEND, u);
      if (g != NULL) {
        __time64_t at = g->INTTIME < 1 ? g->JOBSTART : g->INTSTART;
        if (rec->m_tBound == 0 || at < rec->m_tBound) rec->m_tBound = at;
      }
      VelkSetupNeighbourOwn(plan, u, NULL, g, t, c);
      if (t[2] > rec->m_nTime) rec->SetJob(u, t[2], c[2]);
    } else {
      _job* f = plan.FindPrevJob(main.c_str(), u->JOBSTART, u);
      if (f != NULL) {
        __time64_t at = f->INTBTIME < 1 ? f->JOBEND : f->INTBEND;
        if (rec->m_tBound == 0 || at > rec->m_tBound) rec->m_tBound = at;
      }
      VelkSetupNeighbourOwn(plan, u, f, NULL, t, c);
      if (t[1] > rec->m_nTime) rec->SetJob(u, t[1], c[1]);
    }
  }
}

// Steps 8 and 9: the previous (next) job's set-up toward this job raised by what its records
// or its own sub-resources ask for.
static void RaiseByNeighbour(CVelkPlan& plan, CJobWork* pWork, _job* pOther, bool bPost, long long* pTime,
                             char* pszCode, __time64_t* pBound, int nUnit) {
  CMapJobCodeToSubDan& map = bPost ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan;
  auto it = map.find(VELK_SETUP_TEXT(pOther->JOBCODE));
  if (it != map.end() && it->second != NULL) {
    CSubResDandori* rec = it->second;
    if (rec->m_nTime / nUnit > *pTime) {
      *pTime = rec->m_nTime / nUnit;
      COPY_CODE(pszCode, rec->m_szCode);
    } else {
      rec->SetJob(pOther, VelkSetupClamp(*pTime * nUnit), pszCode);
    }
    return;
  }
  int n = plan.GetAssignResourceCount(pOther) - 1;
  if (n < 1) return;
  std::vector<_assignresource> rows = VelkSetupJobRows(plan, pOther, NULL, &n);
  int dir = bPost ? 1 : 0;
  __time64_t bound = 0;
  _dandori* rows2[2] = {plan.CollectResSetups(dir, pOther, rows.data(), n, pOther->JOBSTART, NULL, &bound),
                        plan.CollectResLotSetups(dir, pOther, rows.data(), n, pOther->JOBSTART, NULL)};
  for (_dandori* r : rows2) {
    if (r == NULL) continue;
    int t = bPost ? r->BTIME : r->FTIME;
    if (t > *pTime) {
      *pTime = t;
      if (bPost) COPY_CODE(pszCode, r->BDANDORICODE);
      else COPY_CODE(pszCode, r->DANDORICODE);
    }
  }
  *pBound = bound;
}

int CVelkPlan::ComputeSetupsLargest(const char* pszRes, _job* pJob, _job* pPrev, _job* pNext, int* pTimes,
                                    char (*pCodes)[9], __time64_t* pBounds, const _assignresource* pAssign,
                                    int nSubRes, CJobWork* pWork) {
  if (pTimes == NULL || pCodes == NULL || pBounds == NULL) return -1;
  VelkSetupClear(pTimes, pCodes, pBounds, pWork);
  if (!m_bSetupDataExists || pJob == NULL) return pJob == NULL ? -1 : 0;
  const char* res = pszRes != NULL ? pszRes : "";
  int unit = VelkSetupUnit(*this);
  bool bSameEnabled = m_pParam != NULL && m_pParam->m_nDanSameCodeEnb == 1;
  bool bEnds = m_pParam == NULL || m_pParam->m_nStFinDan != 0;
  std::vector<_assignresource> rows = VelkSetupJobRows(*this, pJob, pAssign, &nSubRes);
  const _assignresource* subs = rows.size() > 1 ? &rows[1] : NULL;
  int nSubs = subs != NULL ? nSubRes : 0;
  // Step 2: the job's own capability and item.
  std::string item = VELK_SETUP_TEXT(pJob->ITEMCODE);
  _ability* ab = pWork != NULL && pWork->m_pAbility != NULL
                     ? pWork->m_pAbility
                     : FindAbility(item.c_str(), res, rows.empty() ? 0 : CAssignResIndex::CombinationNumber(rows[0]));
  _item* it = FindItem(item.c_str());
  if (ab == NULL || it == NULL) {
    WriteLog("SYSTEM ERROR(2001) [%s]", VELK_SETUP_TEXT(pJob->JOBCODE).c_str());
    return -1;
  }
  _order* ord = FindOrder(VELK_SETUP_TEXT(pJob->LOTCODE).c_str());
  _resource* pRes = pWork != NULL && pWork->m_pResource != NULL ? pWork->m_pResource : FindResource(res);
  // Steps 3 and 4: the rows of both changes (one-sided for a first or last job).
  CSetupParty prev = VelkSetupParty(*this, pJob, pPrev, res, 2002), next = VelkSetupParty(*this, pJob, pNext, res, 2003);
  CChangeRows before, after;
  if (prev.pJob != NULL) {
    before.r[0] = FindDandori(pRes, "I", VELK_SETUP_TEXT(prev.pItem->ITEMCODE).c_str(), item.c_str());
    before.r[1] = FindSpecDandori(pRes, prev.pItem, prev.pOrder, it, ord);
    before.r[2] = FindSubResDandori(pRes, 0, prev.pJob, subs, nSubs);
  } else {
    before.r[0] = FindDandoriOneSided(pRes, "I", item.c_str(), 0);
    before.r[1] = FindSpecDandoriOneSided(pRes, it, ord, 0);
    before.r[2] = FindSubResDandoriOneSided(pRes, 0, subs, nSubs);
  }
  if (next.pJob != NULL) {
    after.r[0] = FindDandori(pRes, "I", item.c_str(), VELK_SETUP_TEXT(next.pItem->ITEMCODE).c_str());
    after.r[1] = FindSpecDandori(pRes, it, ord, next.pItem, next.pOrder);
    after.r[2] = FindSubResDandori(pRes, 1, next.pJob, subs, nSubs);
  } else {
    after.r[0] = FindDandoriOneSided(pRes, "I", item.c_str(), 1);
    after.r[1] = FindSpecDandoriOneSided(pRes, it, ord, 1);
    after.r[2] = FindSubResDandoriOneSided(pRes, 1, subs, nSubs);
  }
  long long t[4] = {0, 0, 0, 0};  // units: previous post, pre, post, next pre
  // Step 5: the change from the previous job.
  if (prev.pJob != NULL) {
    bool same = !bSameEnabled && item == VELK_SETUP_TEXT(prev.pItem->ITEMCODE);
    t[0] = same ? 0 : GetBackChangeTime(prev.pAbility);
    t[1] = same ? 0 : GetFrontChangeTime(ab);
    for (_dandori* r : before.r)
      if (r != NULL && (long long)r->BTIME + r->FTIME > t[0] + t[1]) {
        t[0] = r->BTIME;
        t[1] = r->FTIME;
        COPY_CODE(pCodes[0], r->BDANDORICODE);
        COPY_CODE(pCodes[1], r->DANDORICODE);
      }
  } else if (bEnds) {
    t[1] = GetFrontChangeTime(ab);
    for (_dandori* r : before.r)
      if (r != NULL && r->FTIME > t[1]) {
        t[1] = r->FTIME;
        COPY_CODE(pCodes[1], r->DANDORICODE);
      }
  }
  // Step 6: the change to the next job.
  if (next.pJob != NULL) {
    bool same = !bSameEnabled && item == VELK_SETUP_TEXT(next.pItem->ITEMCODE);
    t[2] = same ? 0 : GetBackChangeTime(ab);
    t[3] = same ? 0 : GetFrontChangeTime(next.pAbility);
    for (_dandori* r : after.r)
      if (r != NULL && (long long)r->BTIME + r->FTIME > t[2] + t[3]) {
        t[2] = r->BTIME;
        t[3] = r->FTIME;
        COPY_CODE(pCodes[2], r->BDANDORICODE);
        COPY_CODE(pCodes[3], r->DANDORICODE);
      }
  } else if (bEnds) {
    t[2] = GetBackChangeTime(ab);
    for (_dandori* r : after.r)
      if (r != NULL && r->BTIME > t[2]) {
        t[2] = r->BTIME;
        COPY_CODE(pCodes[2], r->BDANDORICODE);
      }
  }
  bool bResRows = m_pDandoriIndex != NULL && m_pDandoriIndex->m_bResAny;
  // Step 7: set-ups on the job's shared sub-resources.
  if (bResRows && pJob->JOBSTART > 0 && nSubs >= 1) {
    __time64_t unused = 0;
    for (_dandori* r : {CollectResSetups(0, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork, &unused),
                        CollectResLotSetups(0, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork)})
      if (r != NULL && r->FTIME > t[1]) {
        t[1] = r->FTIME;
        COPY_CODE(pCodes[1], r->DANDORICODE);
      }
    if (pWork != NULL) UpdateNeighbourRecords(*this, pWork, true, prev.pJob);
    for (_dandori* r : {CollectResSetups(1, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork, &unused),
                        CollectResLotSetups(1, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork)})
      if (r != NULL && r->BTIME > t[2]) {
        t[2] = r->BTIME;
        COPY_CODE(pCodes[2], r->BDANDORICODE);
      }
    if (pWork != NULL) UpdateNeighbourRecords(*this, pWork, false, next.pJob);
  }
  // Steps 8 and 9: the neighbours on the resource against their records.
  if (bResRows && pWork != NULL) {
    if (prev.pJob != NULL) RaiseByNeighbour(*this, pWork, prev.pJob, true, &t[0], pCodes[0], &pBounds[0], unit);
    if (next.pJob != NULL) RaiseByNeighbour(*this, pWork, next.pJob, false, &t[3], pCodes[3], &pBounds[1], unit);
  }
  VelkSetupFinish(pTimes, t, unit);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef COPY_CODE
