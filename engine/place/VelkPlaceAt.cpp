// VelkPlaceAt.cpp - placing a job at pieces decided beforehand (a fixed job's recorded
// times, a job an edit drops on a resource): the capacity of the main resource and the
// sub-resources is tested at those pieces, the set-ups of the job and the changed set-ups of
// its neighbours are fitted, falling back to a pile-up where they do not fit, and the job is
// committed.
#include "VelkPlaceFrame.h"
#include "VelkRes.h"
#include <vector>

namespace {
const double kAnyCapacity = -999999999.9;
typedef std::vector<std::vector<CTimelineEntry*> > CEntryLists;

struct CPlaceAt {
  CPlaceAt(CVelkPlan& p, CJobWork& work, int mode, int testOnly)
      : plan(p), w(work), nMode(mode), bTestOnly(testOnly != 0) {}
  CVelkPlan& plan;
  CJobWork& w;
  int nMode;
  bool bTestOnly;
  bool bPileUp = false;
  CEntryLists lists, slots;
  const CTimeline* pLine = NULL;

  bool TestRow(int nRow, bool bWorkingOnly, int* pConflict);
  int TestCapacity();
  int OwnSetupsOnly();
  int WithNeighbours(int nPass);
  bool FitSetup(char cLetter, _job* pJob, CJobWork* pWork, CBoundList& list, int nSeconds, char cDir, __time64_t lo,
                __time64_t hi);
  void Restore();
  void LogNotFitted(char cLetter, const _job* pNeighbour);
  int Commit(int nOutcome);
};

// The pieces tested on row nRow: the manufacturing (a rate-loaded main resource piece by
// piece at the rate of each piece's start); false when the row has no time line.
bool CPlaceAt::TestRow(int nRow, bool bWorkingOnly, int* pConflict) {
  const _assignresource& row = w.m_assign[(size_t)nRow];
  const CTimeline* line = plan.FindTimeline(PLACE_TEXT(row.RESCODE).c_str());
  *pConflict = 0;
  if (line == NULL) return false;
  int pos = 0;
  bool bRated = nRow == 0 && w.m_pResource != NULL && w.m_pResource->RESTYPE[0] == 'F';
  if (bWorkingOnly) {
    // The capacity check sees no conflict at a piece that starts in a break: look at the
    // entry in force at each piece's start as well.
    for (int k = 0; k + 1 < w.m_mfg.n && !*pConflict; k += 2) {
      int at = 0;
      int code = plan.LocateOnTimeline(*line, w.m_mfg.t[k], &at);
      *pConflict = code != 0 || ((*line)[(size_t)at]->rec.TYPE[0] == 'W' && (*line)[(size_t)at]->rec.STATUS[0] == 'E');
    }
    if (!*pConflict) *pConflict = plan.CheckCapacityForward(*line, kAnyCapacity, w.m_mfg.t, w.m_mfg.n, 'F', &pos, 0) != 0;
    return true;
  }
  if (!bRated) {
    *pConflict = plan.CheckCapacityForward(*line, row.RESQTY, w.m_mfg.t, w.m_mfg.n, 'F', &pos, 0) != 0;
    return true;
  }
  for (int k = 0; k + 1 < w.m_mfg.n && !*pConflict; k += 2)
    *pConflict = plan.CheckCapacityForward(*line, w.m_dRates[k], &w.m_mfg.t[k], 2, 'F', &pos, 0) != 0;
  return true;
}

// Capacity of every row at the pieces; 0, or -1 when a row has no time line or the pieces
// leave working time.
int CPlaceAt::TestCapacity() {
  const CAssignParam& p = *plan.m_pParam;
  std::vector<int> free(w.m_assign.size(), 0);  // rows without a constraint: working time only
  for (int i = 0; i <= w.m_nSubRes && i < (int)w.m_assign.size(); i++) {
    const _assignresource& row = w.m_assign[(size_t)i];
    if (i > 0 && row.SUBRESKIND[0] == 'S') continue;
    char c = row.CONSTRAINRESQTY[0];
    if (p.m_nResCndEnb == 1 && c == 'N') free[(size_t)i] = 1;
    if (nMode == 1 || (p.m_nResCndEnb != 0 && c != 'Y')) {
      if (nMode == 1) bPileUp = true;
      continue;
    }
    int conflict = 0;
    if (!TestRow(i, false, &conflict)) return -1;
    if (conflict) bPileUp = true;
  }
  for (int i = 0; i <= w.m_nSubRes && i < (int)w.m_assign.size(); i++) {
    if (i > 0 && w.m_assign[(size_t)i].SUBRESKIND[0] == 'S') continue;
    if (!bPileUp && !free[(size_t)i]) continue;
    int conflict = 0;
    if (!TestRow(i, true, &conflict) || conflict) return -1;
  }
  return 0;
}

void CPlaceAt::Restore() {
  plan.RemoveNeighbourSetups(&w);
  plan.ReattachNeighbourSetups(&w, lists, -1);
  plan.PutBackNeighbourSetups(&w, slots, -1);
}

void CPlaceAt::LogNotFitted(char cLetter, const _job* pNeighbour) {
  if (bTestOnly) return;
  std::string codes;
  for (int i = 0; i <= w.m_nSubRes && i < (int)w.m_assign.size(); i++)
    codes += PLACE_TEXT(w.m_assign[(size_t)i].RESCODE) + ", ";
  plan.WriteLog(plan.LoadMessage(IDS_VELK_SETUP_NO_ROOM_ON, 0), cLetter,
                pNeighbour ? PLACE_TEXT(pNeighbour->JOBCODE).c_str() : "", PLACE_TEXT(w.m_pJob->JOBCODE).c_str(),
                codes.c_str(), " ");
}

// Pile-up, or a shared resource: the neighbours keep their set-ups; a machine keeps its own.
int CPlaceAt::OwnSetupsOnly() {
  w.m_pPrevJob = w.m_pNextJob = NULL;
  w.m_nPrevPostTime = w.m_nNextPreTime = 0;
  w.m_prevPost.n = w.m_nextPre.n = 0;
  char type = w.m_pResource->RESTYPE[0];
  if (type != 'M' && type != 'F') {
    w.m_nPreTime = w.m_nPostTime = 0;
    w.m_pre.n = w.m_post.n = 0;
    return Commit(bPileUp ? 1 : 0);
  }
  __time64_t saved = w.m_pJob->JOBSTART;
  w.m_pJob->JOBSTART = 0;
  plan.ComputeWorkSetups(&w);
  w.m_pJob->JOBSTART = saved;
  w.m_pPrevJob = w.m_pNextJob = NULL;
  w.m_nPrevPostTime = w.m_nNextPreTime = 0;
  w.m_pre.n = w.m_post.n = 0;
  const __time64_t start = w.m_mfg.t[0], end = w.m_mfg.t[w.m_mfg.n - 1];
  if (w.m_nPreTime > 0) {
    int n = plan.SpanBackward(*pLine, start, w.m_pre.t, w.m_nPreTime);
    w.m_pre.n = n < 2 ? 0 : n;
  }
  if (w.m_nPostTime > 0) {
    int n = plan.SpanForward(*pLine, end, w.m_post.t, w.m_nPostTime);
    w.m_post.n = n < 2 ? 0 : n;
  }
  // A set-up whose pieces leave working time on a sub-resource is dropped.
  for (int i = 1; i <= w.m_nSubRes && i < (int)w.m_assign.size(); i++) {
    const _assignresource& row = w.m_assign[(size_t)i];
    if (row.SUBRESKIND[0] == '\0') continue;
    const CTimeline* line = plan.FindTimeline(PLACE_TEXT(row.RESCODE).c_str());
    if (line == NULL) continue;
    int pos = 0;
    if (w.m_pre.n >= 2 && plan.CheckCapacityForward(*line, kAnyCapacity, w.m_pre.t, w.m_pre.n, 'F', &pos, 0) != 0)
      w.m_pre.n = 0;
    if (w.m_post.n >= 2 && plan.CheckCapacityForward(*line, kAnyCapacity, w.m_post.t, w.m_post.n, 'F', &pos, 0) != 0)
      w.m_post.n = 0;
  }
  if (w.m_pre.n == 0) w.m_nPreTime = 0;
  if (w.m_post.n == 0) w.m_nPostTime = 0;
  return Commit(1);
}

// Moves one set-up's pieces until all its resources have room inside [lo, hi].
bool CPlaceAt::FitSetup(char cLetter, _job* pJob, CJobWork* pWork, CBoundList& list, int nSeconds, char cDir,
                        __time64_t lo, __time64_t hi) {
  if (nSeconds <= 0 || list.n < 2) return true;
  __time64_t lo1 = plan.m_pParam->m_tPeriodStart, hi1 = plan.m_pParam->m_tPeriodEnd;
  int count = list.n;
  int r = plan.FitJobOnResources(pJob, &lo1, &hi1, &lo, &hi, list.t, &count, nSeconds, cDir, 2, pWork);
  if (r == 0) {
    list.n = count;
    return true;
  }
  return false;
}

int CPlaceAt::WithNeighbours(int nPass) {
  const CAssignParam& p = *plan.m_pParam;
  const CTimeline& line = *pLine;
  const __time64_t start = w.m_mfg.t[0], end = w.m_mfg.t[w.m_mfg.n - 1];
  int pos = 0;
  plan.LocateOnTimeline(line, start, &pos);
  __time64_t gap = 0;
  long long secs = 0;
  int prevPos = plan.FreeSecondsBackward(line, pos, start, p.m_tPeriodStart, &gap, &secs);
  int nextPos = plan.FreeSecondsForward(line, pos, start, p.m_tPeriodEnd, &gap, &secs);
  const int n = (int)line.size();
  w.m_pPrevJob = prevPos >= 0 && prevPos < n ? plan.TimelineJob(line[(size_t)prevPos]) : NULL;
  w.m_pNextJob = nextPos >= 0 && nextPos < n ? plan.TimelineJob(line[(size_t)nextPos]) : NULL;
  __time64_t saved = w.m_pJob->JOBSTART;
  w.m_pJob->JOBSTART = start;
  int r = plan.ComputeWorkSetups(&w);
  w.m_pJob->JOBSTART = saved;
  CPlaceFrame f(plan, w, w.m_pLot);
  f.pLine = pLine;
  __time64_t S = start;
  int pre = w.m_nPreTime, post = w.m_nPostTime, pp = w.m_nPrevPostTime, np = w.m_nNextPreTime;
  bool bLaid = r == 0 && LaySetupPieces(f, &S, pre, post, pp, np) == 0 && (pre <= 0 || w.m_pre.n >= 2) &&
               (post <= 0 || w.m_post.n >= 2) && (pp <= 0 || w.m_prevPost.n >= 2 || w.m_pPrevJob == NULL) &&
               (np <= 0 || w.m_nextPre.n >= 2 || w.m_pNextJob == NULL);
  for (auto* map : {&w.m_mapPostSubDan, &w.m_mapPreSubDan})
    for (auto& kv : *map)
      if (kv.second != NULL && kv.second->m_pJob != NULL && kv.second->m_nBounds < 2 && kv.second->m_nTime == 0 &&
          kv.second->GetTotalSeconds() > 0)
        bLaid = false;
  __time64_t t = 0;
  if (!bLaid || plan.CheckNeighbourSetups(&w, &t) != 0) {
    bPileUp = true;
    return 1;  // another pass, now as a pile-up
  }
  slots.clear();
  lists.clear();
  plan.TakeOutNeighbourSetups(&w, slots);
  plan.DetachNeighbourSetups(&w, lists);
  plan.RecreateNeighbourSetups(&w);
  // Each set-up on all its resources: the letter names it in the log.
  _job* prev = w.m_pPrevJob;
  _job* next = w.m_pNextJob;
  __time64_t prevEnd = prev != NULL ? prev->JOBEND : p.m_tPeriodStart;
  __time64_t bound = w.m_tSetupBoundBefore != 0 && w.m_tSetupBoundBefore < start ? w.m_tSetupBoundBefore : start;
  if (prev != NULL && p.m_nD2pSuspendDisable == 1 && w.m_prevPost.n >= 2) bound = w.m_prevPost.t[w.m_prevPost.n - 1];
  struct {
    char c;
    bool ok;
    const _job* who;
  } fits[4];
  fits[0] = {'P', prev == NULL || FitSetup('P', prev, NULL, w.m_prevPost, w.m_nPrevPostTime, 'F', prevEnd, bound), prev};
  __time64_t preLo = w.m_prevPost.n >= 2 ? w.m_prevPost.t[w.m_prevPost.n - 1] : prevEnd;
  fits[1] = {'F', FitSetup('F', w.m_pJob, &w, w.m_pre, w.m_nPreTime, 'B', preLo, start), prev};
  __time64_t nextStart = next != NULL ? next->JOBSTART : p.m_tPeriodEnd;
  fits[2] = {'B', FitSetup('B', w.m_pJob, &w, w.m_post, w.m_nPostTime, 'F', end, nextStart), next};
  __time64_t lo = w.m_tSetupBoundAfter != 0 && w.m_tSetupBoundAfter > end ? w.m_tSetupBoundAfter : end;
  fits[3] = {'N', next == NULL || FitSetup('N', next, NULL, w.m_nextPre, w.m_nNextPreTime, 'B', lo, nextStart), next};
  Restore();
  for (auto& fit : fits) {
    if (fit.ok) continue;
    LogNotFitted(fit.c, fit.who);
    bPileUp = true;
    return 1;
  }
  (void)nPass;
  return Commit(0);
}

int CPlaceAt::Commit(int nOutcome) {
  if (bTestOnly) return nOutcome;
  _job* job = w.m_pJob;
  _lot* lot = w.m_pLot != NULL ? w.m_pLot : plan.FindLot(PLACE_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  w.m_pLot = lot;
  std::vector<_composition*> rows(256);
  for (const char* kind : {"M", ""}) {
    int n = plan.CollectComponents(lot, job, &rows[0], 256, kind);
    for (int i = 0; i < n && i < 256; i++) {
      std::string code = PLACE_TEXT(rows[(size_t)i]->INITEMCODE);
      if (plan.FindItem(code.c_str()) == NULL) plan.WriteLog(plan.LoadMessage(IDS_VELK_ITEM_MISSING, 0), code.c_str());
    }
  }
  if (plan.CommitJobAssignment(&w, plan.m_pParam->m_nStockCalEnb) != 0) return -1;
  return nOutcome;
}
}  // namespace

int CVelkPlan::PlaceJobAt(int nMode, CJobWork* pWork, int bTestOnly) {
  if (pWork == NULL || pWork->m_pJob == NULL || pWork->m_assign.empty() || pWork->m_mfg.n < 2 || m_pParam == NULL)
    return -1;
  CJobWork& w = *pWork;
  if (w.m_pResource == NULL) w.m_pResource = FindResource(PLACE_TEXT(w.m_assign[0].RESCODE).c_str());
  CPlaceAt at(*this, w, nMode, bTestOnly);
  std::string res = PLACE_TEXT(w.m_assign[0].RESCODE);
  at.pLine = FindTimeline(res.c_str());
  if (at.pLine == NULL || w.m_pResource == NULL) return -1;
  w.m_pPrevJob = FindPrevJob(res.c_str(), w.m_mfg.t[0], w.m_pJob);
  w.m_pNextJob = FindNextJob(res.c_str(), w.m_mfg.t[w.m_mfg.n - 1], w.m_pJob);
  // The neighbours' current set-ups stay off the lines while the capacity is tested.
  DetachNeighbourSetups(&w, at.lists);
  int r = at.TestCapacity();
  ReattachNeighbourSetups(&w, at.lists, -1);
  if (r != 0) return -1;
  char type = w.m_pResource->RESTYPE[0];
  for (int pass = 0;; pass++) {
    if (at.bPileUp || (type != 'M' && type != 'F')) return at.OwnSetupsOnly();
    if (pass == 2) {
      WriteLog("SYSTEM ERROR(4001)");
      return at.Commit(at.bPileUp ? 1 : 0);
    }
    r = at.WithNeighbours(pass);
    if (r != 1) return r;
  }
}
