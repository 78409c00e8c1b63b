// VelkSetupSubRes.cpp - set-ups that arise on shared sub-resources: a resource set-up ("RS")
// when the jobs that follow each other on a sub-resource run on different main resources, a
// resource-lot set-up ("RL") when they belong to different lots. The job's own side is
// answered; the neighbour's side is recorded in the work area's neighbour maps.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkSetup.h"

namespace {
// What the walk over one sub-resource found.
struct CSubMeet {
  std::string sub;       // the sub-resource code
  _job* pOther;          // the neighbour job on it
  __time64_t tEntry;     // the time of the neighbour's entry that was met
  std::string otherMain; // the neighbour's main resource
};
}  // namespace


// The lot part of a job code: the text before the second separator ("" with fewer).
static std::string LotPart(const CVelkPlan& plan, const _job* pJob) {
  // Splits on the configured separator, or ':' when no parameters are loaded. With ':' the code
  // "A:1:2" has separators at 1 and 3, so the lot part is "A:1".
  char sep = plan.m_pParam != NULL ? plan.m_pParam->m_cJobSep : ':';
  std::string code = VELK_SETUP_TEXT(pJob->JOBCODE);
  // With no separator every job gets the same empty lot part, so the lot comparisons below find
  // all jobs equal and no "RL" set-up arises. Two codes with fewer than two separators also count
  // as one lot.
  if (sep == '\0') return std::string();
  size_t first = code.find(sep);
  if (first == std::string::npos) return std::string();
  size_t second = code.find(sep, first + 1);
  return second == std::string::npos ? std::string() : code.substr(0, second);
}

// Row 0 is the main resource and rows 1 and up are the sub-resources. The caller's rows win over
// the plan's stored assignment, which lets a placement be tried before it is committed. Caller
// rows are indexed without a bound check, so pRows must hold nSubRes + 1 entries.
static const _assignresource* RowOf(const CVelkPlan& plan, const _job* pJob, const _assignresource* pRows, int k) {
  return pRows != NULL ? &pRows[k] : plan.GetAssignResource(pJob, k);
}

// For each sub-resource of the job that takes part in set-ups and has a neighbour job in the
// direction (0 backward: the nearest earlier "S" entry of another job, for "RS" its end; 1
// forward: the nearest later one, for "RS" its start), calls fn(meet). pSkip(sub) leaves a
// sub-resource out.
template <class Skip, class F>
static void WalkSubNeighbours(CVelkPlan& plan, int nDirection, bool bResSetup, _job* pJob,
                              const _assignresource* pRows, int nSubRes, __time64_t tStart, Skip skip, F fn) {
  // Timeline entries carry this link number, so the job's own entries are told apart by number and
  // not by job code.
  int own = plan.JobLinkOf(pJob);
  for (int k = 1; k <= nSubRes; k++) {
    const _assignresource* row = RowOf(plan, pJob, pRows, k);
    // The plan's stored list may be shorter than nSubRes; the first absent row ends the walk.
    if (row == NULL) break;
    // Sub-resources of kind "S" are passed over before any timeline is looked up, so they neither
    // meet a neighbour nor cause a record.
    if (strcmp(row->SUBRESKIND, "S") == 0) continue;
    std::string sub = VELK_SETUP_TEXT(row->RESCODE);
    if (skip(sub)) continue;
    CTimeline* line = plan.FindTimeline(sub.c_str());
    int pos = 0;
    // The backward scan below makes no time check of its own: it relies on pos marking the place
    // of tStart on the line. The forward scan does compare times.
    if (line == NULL || plan.LocateOnTimeline(*line, tStart, &pos) < 0) continue;
    const CTimelineEntry* met = NULL;
    if (nDirection == 0) {
      for (int i = pos; i >= 0 && met == NULL; i--) {
        const CTimelineEntry* e = (*line)[(size_t)i];
        // "RS" accepts only an end entry, "RL" a start or an end. If job X runs from 9:00 to 11:00
        // and tStart is 10:00, "RL" meets X by its 9:00 start, while "RS" passes over it to a job
        // that has already ended. Entries with link 0 belong to no job and are skipped.
        if (e->rec.TYPE[0] == 'S' && (!bResSetup || e->rec.STATUS[0] == 'E') && e->nJobLink != 0 && e->nJobLink != own)
          met = e;
      }
    } else {
      for (size_t i = (size_t)pos; i < line->size() && met == NULL; i++) {
        const CTimelineEntry* e = (*line)[i];
        // The time must be strictly later, so an entry exactly at tStart is not met in this
        // direction. "RS" waits for a start entry; "RL" may also meet the end of a job that is
        // still running at tStart.
        if (e->rec.TYPE[0] == 'S' && (!bResSetup || e->rec.STATUS[0] == 'S') && e->nJobLink != 0 &&
            e->nJobLink != own && e->rec.RESDATETIME > tStart)
          met = e;
      }
    }
    _job* other = met != NULL ? plan.TimelineJob(met) : NULL;
    const _assignresource* otherMain = other != NULL ? plan.GetAssignResource(other, 0) : NULL;
    // Covers three cases at once: no entry met, no job behind the entry, or a neighbour without
    // assigned rows. The walk then goes on to the next sub-resource and does not search further
    // along this line. Past this point met and other are known to be set.
    if (otherMain == NULL) continue;
    fn(CSubMeet{sub, other, met->rec.RESDATETIME, VELK_SETUP_TEXT(otherMain->RESCODE)});
  }
}

// Row 0 is the main resource; without one the answer is an empty text, not a failure.
static std::string MainOf(const CVelkPlan& plan, const _job* pJob, const _assignresource* pRows) {
  const _assignresource* r = RowOf(plan, pJob, pRows, 0);
  return r != NULL ? VELK_SETUP_TEXT(r->RESCODE) : std::string();
}

// Cheap gate checked before any walk: without an index, or without resource set-up rows in it, the
// "RS" methods have nothing to find.
static bool HasResSetupRows(const CVelkPlan& plan) {
  return plan.m_pDandoriIndex != NULL && plan.m_pDandoriIndex->m_bResSetup;
}
// A wider gate than the one for "RS": it only says that some row exists. The "RL" methods
// therefore also test each sub-resource for an "RL" row in their skip function.
static bool HasAnyRows(const CVelkPlan& plan) { return plan.m_pDandoriIndex != NULL && plan.m_pDandoriIndex->m_bAny; }

// Set-up units in seconds, held within the 32-bit range: a row of more hours than 32-bit
// seconds can count must not wrap round to a negative time (which drops the set-up).
static int UnitSeconds(long long nUnits, int nUnit) { return VelkSetupClamp(nUnits * nUnit); }

// Side 0 compares FTIME, side 1 BTIME, which is the job's own side when the walk direction is
// passed in. Only a strictly larger time replaces the best, so of the times 10, 25, 25 the first
// 25 stays. The kept pointer is the looked-up row itself, not a copy.
static void KeepLargest(_dandori*& best, _dandori* r, int nSide) {
  int t = nSide == 0 ? r->FTIME : r->BTIME;
  if (best == NULL || t > (nSide == 0 ? best->FTIME : best->BTIME)) best = r;
}

// Records the neighbour's side of a row: backward its post set-up, forward its pre set-up.
static void RecordOther(CJobWork* pWork, int nDirection, _job* pOther, const _dandori* r, int nUnit,
                        const std::string& sub, const char* pszKind) {
  if (pWork == NULL) return;
  // In a row, BTIME belongs to the earlier job and FTIME to the later one. Walking backward the
  // neighbour is the earlier job, so it gets BTIME; walking forward it gets FTIME. The last
  // argument is 0 because no bound is recorded here, unlike in RecordOwn.
  if (nDirection == 0)
    pWork->m_mapPostSubDan.AddSetup(pOther, UnitSeconds(r->BTIME, nUnit), VELK_SETUP_TEXT(r->BDANDORICODE).c_str(),
                                    sub.c_str(), pszKind, 'R', 0);
  else
    pWork->m_mapPreSubDan.AddSetup(pOther, UnitSeconds(r->FTIME, nUnit), VELK_SETUP_TEXT(r->DANDORICODE).c_str(),
                                   sub.c_str(), pszKind, 'F', 0);
}

// Answers the one row whose time on the job's own side is largest, or NULL when there is none. The
// neighbours' sides do not compete: each row found is recorded in the work area, if one is given.
_dandori* CVelkPlan::CollectResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                      __time64_t tStart, CJobWork* pWork, __time64_t* pBound) {
  if (!HasResSetupRows(*this) || pJob == NULL) return NULL;
  int unit = VelkSetupUnit(*this);
  std::string main = MainOf(*this, pJob, pRows);
  _dandori* best = NULL;
  WalkSubNeighbours(*this, nDirection, true, pJob, pRows, nSubRes, tStart, [](const std::string&) { return false; },
                    [&](const CSubMeet& m) {
                      // The look-up takes the earlier job's main resource first and the later
                      // one's second, so the two arguments swap with the direction. Equal main
                      // resources are not filtered out here; the look-up alone decides.
                      _dandori* r = nDirection == 0 ? FindDandoriAt(m.sub.c_str(), "RS", m.otherMain.c_str(), main.c_str())
                                                    : FindDandoriAt(m.sub.c_str(), "RS", main.c_str(), m.otherMain.c_str());
                      if (r == NULL) return;
                      RecordOther(pWork, nDirection, m.pOther, r, unit, m.sub, "RS");
                      KeepLargest(best, r, nDirection);
                      // The bound is the met entry's time moved by the neighbour's set-up: an end
                      // at 10:00 with a BTIME of 15 and a unit of 60 gives 10:15. The cast makes
                      // the product 64-bit. With no row found the bound keeps the caller's value,
                      // so it must be set beforehand.
                      if (pBound != NULL)
                        *pBound = nDirection == 0 ? m.tEntry + (__time64_t)r->BTIME * unit
                                                  : m.tEntry - (__time64_t)r->FTIME * unit;
                    });
  return best;
}

// Works like CollectResSetups, but the row depends on the sub-resource alone ("*" to "*"), and a
// change of lot triggers it, whatever the main resources are.
_dandori* CVelkPlan::CollectResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                         __time64_t tStart, CJobWork* pWork) {
  if (!HasAnyRows(*this) || pJob == NULL) return NULL;
  int unit = VelkSetupUnit(*this);
  std::string lot = LotPart(*this, pJob);
  _dandori* best = NULL;
  WalkSubNeighbours(*this, nDirection, false, pJob, pRows, nSubRes, tStart,
                    [&](const std::string& sub) { return FindDandoriAt(sub.c_str(), "RL", "*", "*") == NULL; },
                    [&](const CSubMeet& m) {
                      // A neighbour of the same lot ends the matter for this sub-resource; a job
                      // of another lot further away is not looked for.
                      if (LotPart(*this, m.pOther) == lot) return;
                      // No NULL check is needed, because the skip function has already left out
                      // sub-resources without an "RL" row. Keep the two look-ups the same.
                      _dandori* r = FindDandoriAt(m.sub.c_str(), "RL", "*", "*");
                      RecordOther(pWork, nDirection, m.pOther, r, unit, m.sub, "RL");
                      KeepLargest(best, r, nDirection);
                    });
  return best;
}

// A sub-resource of the job being placed: the neighbours' own walks leave it out, since that
// job is about to sit between them and their neighbours there (it is not on the line yet).
static bool WorkUses(const CJobWork* pWork, const std::string& sub) {
  if (pWork == NULL) return false;
  // Both limits are needed, since m_nSubRes can be smaller than the rows held: CommitTest sets it
  // to 1 with four rows in m_assign, and then only row 1 counts.
  for (int k = 1; k <= pWork->m_nSubRes && k < (int)pWork->m_assign.size(); k++)
    if (VELK_SETUP_TEXT(pWork->m_assign[(size_t)k].RESCODE) == sub) return true;
  return false;
}

// The neighbour's own side, recorded under its own code with the met entry's time as bound:
// forward its post set-up, backward its pre set-up.
static void RecordOwn(CJobWork* pWork, int nDirection, _job* pJob, const _dandori* r, int nUnit,
                      const CSubMeet& m, const char* pszKind) {
  if (pWork == NULL) return;
  // The sides are the reverse of RecordOther, because pJob is now the job whose own set-up is
  // recorded. Walking forward it is the earlier job of the pair, so its part is BTIME, its post
  // set-up.
  if (nDirection == 1)
    pWork->m_mapPostSubDan.AddSetup(pJob, UnitSeconds(r->BTIME, nUnit), VELK_SETUP_TEXT(r->BDANDORICODE).c_str(),
                                    m.sub.c_str(), pszKind, 'R', m.tEntry);
  else
    pWork->m_mapPreSubDan.AddSetup(pJob, UnitSeconds(r->FTIME, nUnit), VELK_SETUP_TEXT(r->DANDORICODE).c_str(),
                                   m.sub.c_str(), pszKind, 'F', m.tEntry);
}

// The only result is what RecordOwn writes, so without a work area the walk has no effect. pJob is
// a neighbour of the job being placed, and the walk looks from it toward its other neighbours.
void CVelkPlan::CollectNeighbourResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                          __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord) {
  if (!HasResSetupRows(*this) || pJob == NULL) return;
  int unit = VelkSetupUnit(*this);
  std::string main = MainOf(*this, pJob, pRows);
  WalkSubNeighbours(*this, nDirection, true, pJob, pRows, nSubRes, tStart,
                    [&](const std::string& sub) {
                      // A sub-resource already recorded under this kind is left out, so the same
                      // set-up is not entered a second time.
                      return WorkUses(pWork, sub) || (pRecord != NULL && pRecord->HasKind(sub.c_str(), "RS"));
                    },
                    [&](const CSubMeet& m) {
                      _dandori* r = nDirection == 0 ? FindDandoriAt(m.sub.c_str(), "RS", m.otherMain.c_str(), main.c_str())
                                                    : FindDandoriAt(m.sub.c_str(), "RS", main.c_str(), m.otherMain.c_str());
                      if (r != NULL) RecordOwn(pWork, nDirection, pJob, r, unit, m, "RS");
                    });
}

void CVelkPlan::CollectNeighbourResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                             __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord) {
  if (!HasAnyRows(*this) || pJob == NULL) return;
  int unit = VelkSetupUnit(*this);
  std::string lot = LotPart(*this, pJob);
  WalkSubNeighbours(*this, nDirection, false, pJob, pRows, nSubRes, tStart,
                    [&](const std::string& sub) {
                      // The row test here is what allows the look-up result to go straight to
                      // RecordOwn below, which reads the row without checking it for NULL.
                      return WorkUses(pWork, sub) || (pRecord != NULL && pRecord->HasKind(sub.c_str(), "RL")) ||
                             FindDandoriAt(sub.c_str(), "RL", "*", "*") == NULL;
                    },
                    [&](const CSubMeet& m) {
                      if (LotPart(*this, m.pOther) == lot) return;
                      RecordOwn(pWork, nDirection, pJob, FindDandoriAt(m.sub.c_str(), "RL", "*", "*"), unit, m, "RL");
                    });
}

// ---- the summed model: the same walks, every look-up summed, neighbours recorded per kind
static void AddPair(long long* pAcc, const int* s) {
  // Index 0 is the BTIME sum and index 1 the FTIME sum. Adding in 64 bits keeps many large rows
  // from overflowing before SetPair clamps them.
  pAcc[0] += s[0];
  pAcc[1] += s[1];
}
static void SetPair(int* pSum, const long long* pAcc) {
  if (pSum == NULL) return;
  pSum[0] = VelkSetupClamp(pAcc[0]);
  pSum[1] = VelkSetupClamp(pAcc[1]);
}

// Answers 0 when at least one look-up succeeded, otherwise -1. Backward over two sub-resources
// with (BTIME, FTIME) sums of (5, 10) and (3, 20), pSum becomes {8, 30}, while the neighbours are
// recorded with 5 and 3 units. CollectResSetups would instead choose by the largest single FTIME.
int CVelkPlan::SumResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes, __time64_t tStart,
                            CJobWork* pWork, int* pSum, __time64_t* pBound) {
  long long acc[2] = {0, 0};
  bool bFound = false;
  if (HasResSetupRows(*this) && pJob != NULL) {
    int unit = VelkSetupUnit(*this);
    std::string main = MainOf(*this, pJob, pRows);
    WalkSubNeighbours(*this, nDirection, true, pJob, pRows, nSubRes, tStart, [](const std::string&) { return false; },
                      [&](const CSubMeet& m) {
                        int s[2];
                        int rc = nDirection == 0 ? SumDandoriAt(m.sub.c_str(), "RS", m.otherMain.c_str(), main.c_str(), s)
                                                 : SumDandoriAt(m.sub.c_str(), "RS", main.c_str(), m.otherMain.c_str(), s);
                        if (rc != 0) return;
                        bFound = true;
                        AddPair(acc, s);
                        // pSum is in units, but records are in seconds. The neighbour gets the
                        // side facing the job: s[0] backward, s[1] forward.
                        if (pWork != NULL)
                          (nDirection == 0 ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan)
                              .AddKindSetup(m.pOther, UnitSeconds(nDirection == 0 ? s[0] : s[1], unit), m.sub.c_str(),
                                            "RS");
                        if (pBound != NULL)
                          *pBound = nDirection == 0 ? m.tEntry + (__time64_t)s[0] * unit : m.tEntry - (__time64_t)s[1] * unit;
                      });
  }
  // Runs even when the gate is closed or nothing was found, so pSum then holds zeros. SummedCore
  // relies on this, as it ignores the return value and reads the sums.
  SetPair(pSum, acc);
  return bFound ? 0 : -1;
}

int CVelkPlan::SumResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                               __time64_t tStart, CJobWork* pWork, int* pSum) {
  long long acc[2] = {0, 0};
  bool bFound = false;
  if (HasAnyRows(*this) && pJob != NULL) {
    int unit = VelkSetupUnit(*this);
    std::string lot = LotPart(*this, pJob);
    // The skip function passes NULL for the sums because it only asks whether a row exists.
    WalkSubNeighbours(*this, nDirection, false, pJob, pRows, nSubRes, tStart,
                      [&](const std::string& sub) { return SumDandoriAt(sub.c_str(), "RL", "*", "*", NULL) != 0; },
                      [&](const CSubMeet& m) {
                        int s[2];
                        // The order matters: s is filled only by the second test, and is read only
                        // when that look-up answered 0.
                        if (LotPart(*this, m.pOther) == lot || SumDandoriAt(m.sub.c_str(), "RL", "*", "*", s) != 0) return;
                        bFound = true;
                        AddPair(acc, s);
                        if (pWork != NULL)
                          (nDirection == 0 ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan)
                              .AddKindSetup(m.pOther, UnitSeconds(nDirection == 0 ? s[0] : s[1], unit), m.sub.c_str(),
                                            "RL");
                      });
  }
  SetPair(pSum, acc);
  return bFound ? 0 : -1;
}

// A neighbour's own summed "RS" / "RL" set-ups toward its other neighbours, recorded per kind
// under its code: forward in the post set-up map, backward in the pre set-up map.
static void RecordOwnKind(CJobWork* pWork, int nDirection, _job* pJob, int nSeconds, const std::string& sub,
                          const char* pszKind) {
  if (pWork == NULL) return;
  (nDirection == 1 ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan).AddKindSetup(pJob, nSeconds, sub.c_str(), pszKind);
}

// Summed counterpart of CollectNeighbourResSetups. UpdateSummedRecords uses it for the records it
// leaves behind and does not use the sums.
int CVelkPlan::SumNeighbourResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                     __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord, int* pSum) {
  long long acc[2] = {0, 0};
  bool bFound = false;
  if (HasResSetupRows(*this) && pJob != NULL) {
    int unit = VelkSetupUnit(*this);
    std::string main = MainOf(*this, pJob, pRows);
    WalkSubNeighbours(*this, nDirection, true, pJob, pRows, nSubRes, tStart,
                      [&](const std::string& sub) {
                      return WorkUses(pWork, sub) || (pRecord != NULL && pRecord->HasKind(sub.c_str(), "RS"));
                    },
                      [&](const CSubMeet& m) {
                        int s[2];
                        int rc = nDirection == 0 ? SumDandoriAt(m.sub.c_str(), "RS", m.otherMain.c_str(), main.c_str(), s)
                                                 : SumDandoriAt(m.sub.c_str(), "RS", main.c_str(), m.otherMain.c_str(), s);
                        if (rc != 0) return;
                        bFound = true;
                        AddPair(acc, s);
                        // Takes the opposite side to SumResSetups, since pJob's own part is
                        // wanted: s[0] forward, s[1] backward. This writes to the work area's
                        // maps, so a caller must not be iterating them; UpdateSummedRecords
                        // gathers its record pointers first.
                        RecordOwnKind(pWork, nDirection, pJob, UnitSeconds(nDirection == 1 ? s[0] : s[1], unit), m.sub,
                                      "RS");
                      });
  }
  SetPair(pSum, acc);
  return bFound ? 0 : -1;
}

int CVelkPlan::SumNeighbourResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                        __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord, int* pSum) {
  long long acc[2] = {0, 0};
  bool bFound = false;
  if (HasAnyRows(*this) && pJob != NULL) {
    int unit = VelkSetupUnit(*this);
    std::string lot = LotPart(*this, pJob);
    // Three reasons leave a sub-resource out: the job being placed uses it, the record already has
    // its "RL" part, or no "RL" row exists for it.
    WalkSubNeighbours(*this, nDirection, false, pJob, pRows, nSubRes, tStart,
                      [&](const std::string& sub) {
                        return WorkUses(pWork, sub) || (pRecord != NULL && pRecord->HasKind(sub.c_str(), "RL")) ||
                               SumDandoriAt(sub.c_str(), "RL", "*", "*", NULL) != 0;
                      },
                      [&](const CSubMeet& m) {
                        int s[2];
                        if (LotPart(*this, m.pOther) == lot || SumDandoriAt(m.sub.c_str(), "RL", "*", "*", s) != 0) return;
                        bFound = true;
                        AddPair(acc, s);
                        RecordOwnKind(pWork, nDirection, pJob, UnitSeconds(nDirection == 1 ? s[0] : s[1], unit), m.sub,
                                      "RL");
                      });
  }
  // As in the other summing methods, the pair is written on every path, with zeros when nothing
  // was found.
  SetPair(pSum, acc);
  return bFound ? 0 : -1;
}
