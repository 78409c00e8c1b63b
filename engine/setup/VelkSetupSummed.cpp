// VelkSetupSummed.cpp - the summed set-up model: every row that matches a change adds its
// times, and the capability's own set-ups add to them instead of competing. No set-up code is
// filled in this model.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkSetup.h"

namespace {
// (sum of BTIME, sum of FTIME) of one look-up.
struct CPair {
  int s[2] = {0, 0};
  int B() const { return s[0]; }
  int F() const { return s[1]; }
};

// The four set-ups in units and the "R" parts included in the job's own pre and post set-up.
struct CSummed {
  long long t[4] = {0, 0, 0, 0};
  long long nRPre = 0, nRPost = 0;
};

long long Larger(long long a, long long b) { return a > b ? a : b; }
}  // namespace

// Steps 2 to 9 of the summed model; answers 0 or -1 (job without capability or item).
static int SummedCore(CVelkPlan& plan, const char* pszRes, _job* pJob, _job* pPrev, _job* pNext,
                      const _assignresource* pAssign, int nSubRes, CJobWork* pWork, __time64_t* pBounds,
                      CSummed& out);

// A neighbour's summed set-ups on its main resource, start cleared for the call.
static void NeighbourSummed(CVelkPlan& plan, _job* u, _job* pPrev, _job* pNext, CSummed& out) {
  int n = plan.GetAssignResourceCount(u) - 1;
  std::vector<_assignresource> rows = VelkSetupJobRows(plan, u, NULL, &n);
  std::string main = rows.empty() ? std::string() : VELK_SETUP_TEXT(rows[0].RESCODE);
  __time64_t b[2] = {0, 0};
  __time64_t saved = u->JOBSTART;
  u->JOBSTART = 0;
  SummedCore(plan, main.c_str(), u, pPrev, pNext, rows.empty() ? NULL : rows.data(), n, NULL, b, out);
  u->JOBSTART = saved;
}

// Steps 7b / 7d of the summed model: each recorded neighbour's own set-ups toward its other
// neighbours (per kind), then its seconds: its main-resource set-up without the "R" part plus
// the larger of its "R" part and the record's total.
static void UpdateSummedRecords(CVelkPlan& plan, CJobWork* pWork, bool bPost, _job* pSkip, int nUnit) {
  CMapJobCodeToSubDan& map = bPost ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan;
  std::vector<CSubResDandori*> recs;
  for (auto& kv : map)
    if (kv.second != NULL && kv.second->m_pJob != NULL) recs.push_back(kv.second);
  for (CSubResDandori* rec : recs) {
    _job* u = rec->m_pJob;
    int n = plan.GetAssignResourceCount(u) - 1;
    std::vector<_assignresource> rows = VelkSetupJobRows(plan, u, NULL, &n);
    if (rows.empty()) continue;
    int dir = bPost ? 1 : 0, s[2];
    plan.SumNeighbourResSetups(dir, u, rows.data(), n, u->JOBSTART, pWork, rec, s);
    plan.SumNeighbourResLotSetups(dir, u, rows.data(), n, u->JOBSTART, pWork, rec, s);
    if (u == pSkip) continue;
    std::string main = VELK_SETUP_TEXT(rows[0].RESCODE);
    CSummed own;
    if (bPost) {
      _job* g = plan.FindNextJobAtOrAfter(main.c_str(), u->JOBEND, u);
      if (g != NULL) {
        __time64_t at = g->INTTIME < 1 ? g->JOBSTART : g->INTSTART;
        if (rec->m_tBound == 0 || at < rec->m_tBound) rec->m_tBound = at;
      }
      NeighbourSummed(plan, u, NULL, g, own);
      long long secs = (own.t[2] - own.nRPost) * nUnit + Larger(own.nRPost * nUnit, rec->GetTotalSeconds());
      rec->SetJob(u, VelkSetupClamp(secs), NULL);
    } else {
      _job* f = plan.FindPrevJob(main.c_str(), u->JOBSTART, u);
      if (f != NULL) {
        __time64_t at = f->INTBTIME < 1 ? f->JOBEND : f->INTBEND;
        if (rec->m_tBound == 0 || at > rec->m_tBound) rec->m_tBound = at;
      }
      NeighbourSummed(plan, u, f, NULL, own);
      long long secs = (own.t[1] - own.nRPre) * nUnit + Larger(own.nRPre * nUnit, rec->GetTotalSeconds());
      rec->SetJob(u, VelkSetupClamp(secs), NULL);
    }
  }
}

// The previous (next) job's set-up toward this job: its "R" part, or the larger of that and
// what its record or its own sub-resource neighbours ask for.
static long long NeighbourPart(CVelkPlan& plan, CJobWork* pWork, _job* pOther, bool bPost, long long nTime, int nR,
                               __time64_t* pBound, int nUnit) {
  CMapJobCodeToSubDan& map = bPost ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan;
  auto it = map.find(VELK_SETUP_TEXT(pOther->JOBCODE));
  if (it != map.end() && it->second != NULL) {
    long long t = nTime + Larger(nR, it->second->GetTotalSeconds() / nUnit);
    it->second->SetJob(pOther, VelkSetupClamp(t * nUnit), NULL);
    return t;
  }
  int n = plan.GetAssignResourceCount(pOther) - 1;
  long long best = nR;
  if (n >= 1) {
    std::vector<_assignresource> rows = VelkSetupJobRows(plan, pOther, NULL, &n);
    int dir = bPost ? 1 : 0, rs[2] = {0, 0}, rl[2] = {0, 0};
    __time64_t bound = 0;
    plan.SumResSetups(dir, pOther, rows.data(), n, pOther->JOBSTART, NULL, rs, &bound);
    plan.SumResLotSetups(dir, pOther, rows.data(), n, pOther->JOBSTART, NULL, rl);
    int i = bPost ? 0 : 1;
    best = Larger(best, Larger(rs[i], rl[i]));
    *pBound = bound;
  }
  return nTime + best;
}

static int SummedCore(CVelkPlan& plan, const char* pszRes, _job* pJob, _job* pPrev, _job* pNext,
                      const _assignresource* pAssign, int nSubRes, CJobWork* pWork, __time64_t* pBounds,
                      CSummed& out) {
  const char* res = pszRes != NULL ? pszRes : "";
  int unit = VelkSetupUnit(plan);
  bool bSameEnabled = plan.m_pParam != NULL && plan.m_pParam->m_nDanSameCodeEnb == 1;
  bool bEnds = plan.m_pParam == NULL || plan.m_pParam->m_nStFinDan != 0;
  std::vector<_assignresource> rows = VelkSetupJobRows(plan, pJob, pAssign, &nSubRes);
  const _assignresource* subs = rows.size() > 1 ? &rows[1] : NULL;
  int nSubs = subs != NULL ? nSubRes : 0;
  std::string item = VELK_SETUP_TEXT(pJob->ITEMCODE);
  _ability* ab = pWork != NULL && pWork->m_pAbility != NULL
                     ? pWork->m_pAbility
                     : plan.FindAbility(item.c_str(), res, rows.empty() ? 0 : CAssignResIndex::CombinationNumber(rows[0]));
  _item* it = plan.FindItem(item.c_str());
  if (ab == NULL || it == NULL) {
    plan.WriteLog("SYSTEM ERROR(2001) [%s]", VELK_SETUP_TEXT(pJob->JOBCODE).c_str());
    return -1;
  }
  _order* ord = plan.FindOrder(VELK_SETUP_TEXT(pJob->LOTCODE).c_str());
  _resource* pRes = pWork != NULL && pWork->m_pResource != NULL ? pWork->m_pResource : plan.FindResource(res);
  CSetupParty prev = VelkSetupParty(plan, pJob, pPrev, res, 2002), next = VelkSetupParty(plan, pJob, pNext, res, 2003);
  CPair bItem, bSpec, bSub, aItem, aSpec, aSub;  // before and after the job
  if (prev.pJob != NULL) {
    plan.SumDandori(pRes, "I", VELK_SETUP_TEXT(prev.pItem->ITEMCODE).c_str(), item.c_str(), bItem.s);
    plan.SumSpecDandori(pRes, prev.pItem, prev.pOrder, it, ord, bSpec.s);
    plan.SumSubResDandori(pRes, 0, prev.pJob, subs, nSubs, bSub.s);
  } else {
    plan.SumDandoriOneSided(pRes, "I", item.c_str(), 0, bItem.s);
    plan.SumSpecDandoriOneSided(pRes, it, ord, 0, bSpec.s);
    plan.SumSubResDandoriOneSided(pRes, 0, subs, nSubs, bSub.s);
  }
  if (next.pJob != NULL) {
    plan.SumDandori(pRes, "I", item.c_str(), VELK_SETUP_TEXT(next.pItem->ITEMCODE).c_str(), aItem.s);
    plan.SumSpecDandori(pRes, it, ord, next.pItem, next.pOrder, aSpec.s);
    plan.SumSubResDandori(pRes, 1, next.pJob, subs, nSubs, aSub.s);
  } else {
    plan.SumDandoriOneSided(pRes, "I", item.c_str(), 1, aItem.s);
    plan.SumSpecDandoriOneSided(pRes, it, ord, 1, aSpec.s);
    plan.SumSubResDandoriOneSided(pRes, 1, subs, nSubs, aSub.s);
  }
  long long* t = out.t;
  if (prev.pJob != NULL) {
    bool same = !bSameEnabled && item == VELK_SETUP_TEXT(prev.pItem->ITEMCODE);
    t[0] = (same ? 0 : CVelkPlan::GetBackChangeTime(prev.pAbility)) + (long long)bItem.B() + bSpec.B();
    t[1] = (same ? 0 : CVelkPlan::GetFrontChangeTime(ab)) + (long long)bItem.F() + bSpec.F();
  } else if (bEnds) {
    t[1] = CVelkPlan::GetFrontChangeTime(ab) + (long long)bSpec.F() + bItem.F();
  }
  if (next.pJob != NULL) {
    bool same = !bSameEnabled && item == VELK_SETUP_TEXT(next.pItem->ITEMCODE);
    t[2] = (same ? 0 : CVelkPlan::GetBackChangeTime(ab)) + (long long)aItem.B() + aSpec.B();
    t[3] = (same ? 0 : CVelkPlan::GetFrontChangeTime(next.pAbility)) + (long long)aItem.F() + aSpec.F();
  } else if (bEnds) {
    t[2] = CVelkPlan::GetBackChangeTime(ab) + (long long)aSpec.B() + aItem.B();
  }
  // The job's own "R" part: only toward a neighbour, or at an end of the line when ends get
  // set-ups (as the job's own one-sided set-ups).
  out.nRPre = prev.pJob != NULL || bEnds ? bSub.F() : 0;
  out.nRPost = next.pJob != NULL || bEnds ? aSub.B() : 0;
  bool bResRows = plan.m_pDandoriIndex != NULL && plan.m_pDandoriIndex->m_bResAny;
  if (!bResRows || pJob->JOBSTART <= 0 || nSubs < 1) {
    t[1] += out.nRPre;
    t[2] += out.nRPost;
  } else {
    int rs[2], rl[2];
    __time64_t unused = 0;
    plan.SumResSetups(0, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork, rs, &unused);
    plan.SumResLotSetups(0, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork, rl);
    out.nRPre = Larger(out.nRPre, Larger(rs[1], rl[1]));
    t[1] += out.nRPre;
    if (pWork != NULL) UpdateSummedRecords(plan, pWork, true, prev.pJob, unit);
    plan.SumResSetups(1, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork, rs, &unused);
    plan.SumResLotSetups(1, pJob, rows.data(), nSubs, pJob->JOBSTART, pWork, rl);
    out.nRPost = Larger(out.nRPost, Larger(rs[0], rl[0]));
    t[2] += out.nRPost;
    if (pWork != NULL) UpdateSummedRecords(plan, pWork, false, next.pJob, unit);
  }
  bool bWithRecords = bResRows && pWork != NULL;
  if (prev.pJob != NULL)
    t[0] = bWithRecords ? NeighbourPart(plan, pWork, prev.pJob, true, t[0], bSub.B(), &pBounds[0], unit)
                        : t[0] + bSub.B();
  if (next.pJob != NULL)
    t[3] = bWithRecords ? NeighbourPart(plan, pWork, next.pJob, false, t[3], aSub.F(), &pBounds[1], unit)
                        : t[3] + aSub.F();
  return 0;
}

int CVelkPlan::ComputeSetupsSummed(const char* pszRes, _job* pJob, _job* pPrev, _job* pNext, int* pTimes,
                                   char (*pCodes)[9], __time64_t* pBounds, const _assignresource* pAssign,
                                   int nSubRes, CJobWork* pWork) {
  if (pTimes == NULL || pCodes == NULL || pBounds == NULL) return -1;
  VelkSetupClear(pTimes, pCodes, pBounds, pWork);
  if (pJob == NULL) return -1;
  if (!m_bSetupDataExists) return 0;
  CSummed out;
  if (SummedCore(*this, pszRes, pJob, pPrev, pNext, pAssign, nSubRes, pWork, pBounds, out) != 0) return -1;
  VelkSetupFinish(pTimes, out.t, VelkSetupUnit(*this));
  return 0;
}
