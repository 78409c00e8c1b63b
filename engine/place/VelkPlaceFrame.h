// VelkPlaceFrame.h - the steps that the placements on every resource type share: preparing
// the job's time (and amount), finding where the search starts, the bounded step loop's
// trace, the cut-down window, and completing a placement. Each type's routine
// (VelkPlaceM.cpp, VelkPlaceF.cpp, VelkPlaceShared.cpp, VelkPlaceFree.cpp) runs its own step
// between them.
//
// Design note
//   Invariants
//     F1. A search never runs more than its step limit (JOB count x 3 + 1024 constrained,
//         JOB count + 1024 unconstrained) and always ends with an answer and, at the limit,
//         its log line.
//     F2. The job's JOBSTART is changed only for the set-up computation and is restored
//         before the step goes on; PRODUCTTIME holds the time being placed.
//     F3. The use-once hand-ins of the work area (m_bMinStart, m_bResume) are cleared by the
//         first search that reads them.
//     F4. A completed placement leaves the work area's lists with at most VELK_MAX_BOUNDS
//         values each and the time lines as they were (nothing is inserted before commit).
#pragma once

#include <string>
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkResWeight.h"
#include "VelkText.h"

inline std::string PlaceText(const char* p, size_t n) { return std::string(p, (size_t)VelkFieldLength(p, (int)n)); }
#define PLACE_TEXT(f) PlaceText((f), sizeof(f))

// What one step of a type's search answers: the placement is taken, or search again.
enum { STEP_TAKEN = 0, STEP_AGAIN = 1 };

// One placement of a work area on its main resource's time line.
struct CPlaceFrame {
  CPlaceFrame(CVelkPlan& p, CJobWork& work, _lot* lot);
  CVelkPlan& plan;
  CJobWork& w;
  _lot* pLot;
  const CTimeline* pLine;
  bool bForward;           // LOTTYPE "F"; anything else places backward
  char cDir;               // 'F' or 'B'
  bool bRated;             // type F: the job is an amount at the periods' rates
  int t;                   // manufacturing seconds (cut down while shortened)
  double a;                // amount (type F)
  __time64_t tPeriodStart;
  __time64_t tPeriodEnd;
  long long nLimit;        // step limit
};

// Preparation: the time line, t (and a), the cut-down, PRODUCTTIME. 0, or -1 for a job
// that cannot be placed on this candidate. bCutDown 0 for the unconstrained routines.
int PreparePlacement(CPlaceFrame& f, bool bRated, bool bCutDown);
// The start limit and the search position S up to the checks before the step loop; 0 or
// the answer that ends the placement. bSerialAndBound: the serial times, the bound by the
// existing jobs and the relation windows of a backward lot (constrained routines).
int StartSearch(CPlaceFrame& f, __time64_t* pS, bool bSerialAndBound);
// Completion: wait-window marks, the rack limit, the weighting figures. 0, -1 or -2.
int CompletePlacement(CPlaceFrame& f, CResWeight* pWeight, bool bRackFirst);
// Whether resource set-up or resource-lot set-up rows exist.
bool HasResourceSetupRows(const CVelkPlan& plan);
// "%m/%d %H:%M:%S" of a time, local.
std::string PlaceTimeText(__time64_t t);
// Moves S to a target in the search direction; one second further when S is there already.
__time64_t PlaceMoveTo(const CPlaceFrame& f, __time64_t S, __time64_t target);
// Start of the span of nSeconds (or the amount) ending at tEnd; false when none fits.
bool PlaceSpanBackStart(CPlaceFrame& f, __time64_t tEnd, long long nSeconds, double dAmount, __time64_t* pStart);
// The job's own due bound for a forward window: the lot's EST plus the due-date offset.
__time64_t PlaceDueBound(const CPlaceFrame& f);
// Lays the neighbours' set-up records of both maps on their jobs' main resources; a record
// without pieces is switched off.
void LayNeighbourRecords(CVelkPlan& plan, CJobWork& w);
// Own pre and post set-ups and the neighbours' new set-ups laid around the manufacturing
// pieces; 0, 1 (S moved by a relation bound) or -2.
int LaySetupPieces(CPlaceFrame& f, __time64_t* pS, int pre, int post, int pp, int np);
// After a cut-down placement: lengthens the job by what the window beside it gives back
// (at most the cut) and answers 1 for a new search, 0 when the placement stands.
int ExtendCutDown(CPlaceFrame& f, __time64_t tGapStart, __time64_t tGapEnd);

// One round of a constrained search: from the start StartSearch gives, the search's steps
// (a step answers 0 once it took a placement) until one takes it; past the step limit the
// line "SYSTEM ERROR(<id>) [job][resource]【step】" and -1. Otherwise the taken step's answer
// (0 when placed) or StartSearch's.
template <class Search>
int RunSearchRound(CPlaceFrame& f, Search& search, int nErrorId) {
  __time64_t S = 0;
  int r = StartSearch(f, &S, true);
  if (r != 0) return r;
  int answer = -1;
  for (long long step = 1; step <= f.nLimit; step++)
    if (search.Step(&S, &answer) == 0) return answer;
  f.plan.WriteLog("SYSTEM ERROR(%d) [%s][%s]【%d】", nErrorId, PLACE_TEXT(f.w.m_pJob->JOBCODE).c_str(),
                  PLACE_TEXT(f.w.m_pResource->RESCODE).c_str(), (int)(f.nLimit + 1));
  return -1;
}

// ---- type M: what one gap gives the job (VelkPlaceM.cpp)
// The set-ups around the job: the previous job's new post set-up, the own pre and post
// set-ups, the next job's new pre set-up.
struct CGapSetups {
  int pp, pre, post, np;
};
enum VelkGapMove {
  VELK_GAP_TAKE = 0,        // the job goes at S
  VELK_GAP_NEXT = 1,        // S to the gap's far side (forward its end, backward its start)
  VELK_GAP_SHIFT = 2,       // S moves by the shift (later forward, earlier backward)
  VELK_GAP_BEFORE = 3       // backward: S to the gap start minus the job's time
};
// Free seconds before and after S in the gap, the seconds in front of the previous job when
// the gap was cut at the period start (0 otherwise), the set-ups and the job's seconds.
// bTakeUnshifted: resource set-up rows and sub-resource rows exist, so a missing pre set-up
// room does not shift S (the neighbour set-up check settles it).
int TypeMGapMove(bool bForward, long long freeBefore, long long freeAfter, long long frontFree, const CGapSetups& s,
                 long long t, bool bTakeUnshifted, long long* pShift);
