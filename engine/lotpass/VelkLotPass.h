// VelkLotPass.h - the lot-by-lot assignment pass: every unassigned job of the plan placed lot
// by lot in the order of the lot index, each lot forward from its start or backward from its
// due date, job by job in JOB table order.
//
// Design note
//   What it offers
//     CVelkPlan::AssignLots runs one CLotPass. For each job the pass lists the candidate
//     resources, lets the placement routine of each candidate's resource type compute a
//     placement, chooses one and commits it, or raises a re-placement request, switches a
//     backward lot to forward, or places the lot without capacity limits as a last resort.
//     Lots that must wait for another lot are planned right after it; a stock shortage
//     marks the lot for the next sweep. At its end the plan is written back to the host.
//   Invariants
//     L1. The forced-placement flag (CAssignParam::m_nRetry) is set at most once per lot
//         visit and always cleared, with the lot's direction letter given back, before the
//         next lot.
//     L2. Every job handled advances the cursor or steps it back to a row before a job that
//         a re-placement took off the plan; a re-placement never moves it past the lot.
//     L3. Work areas and weights are created once and only grow (never beyond 4,096).
//     L4. Every problem of a job is logged and leaves the job unassigned. The pass answers
//         0, or -1 when the host refused to grow RESOURCEPLAN, ITEMPLAN or ASSIGNRESOURCE for
//         the write-back: then none of the three is written and JOB and LOT get back the
//         rows they had before the pass, so the host's tables never disagree.
//     L5. The lot pass stops when the engine's abandon flag is up, looked at (after the
//         owner's poll, CVelkPlan::PollAbandoned) between its preparation steps and before
//         each lot, and leaves the tables as it found them: RESOURCEPLAN and ITEMPLAN are only
//         written at its end, JOB, LOT and ASSIGNRESOURCE get their rows back.
//   The reschedule pass runs the same job loop over the jobs an edit took off the plan: the
//   caller has built the indexes and loaded the plan; the pass places only unassigned jobs,
//   orders the lots by a process parameter set in every sweep, applies the skip rule where
//   the lot pass ends a lot (a job without related plans, a missing resource row), has no
//   backward-failure switch, no pending stock and no developer limits, and keeps every job
//   on its recorded resources unless the resource choice is allowed.
//   The process-lot pass runs the job loop process group by process group (RunPhases): in the
//   phase of a group a forward lot places its unplaced jobs up to that group, a backward lot
//   those from that group up; forward and backward phases alternate. Where the lot pass ends
//   a lot for a job without related plans or resource row, it applies the skip rule; it has
//   no direction switch, no pending stock and its own developer limits.
//   The drum-buffer-rope pass runs three phases: the lots with a bottleneck job forward, then
//   again backward those whose feeders reach the bottleneck more than the buffer early or whose
//   branches join after it, then the other lots. Every failure of a job ends its lot for the
//   visit except the stock checks, which apply the skip rule.
//   States of a lot visit: planning -> (forced) -> after-lot steps -> next lot, a waiting
//   lot, the lot of a satisfied stock entry, or the remembered return position.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "VelkPlan.h"
#include "VelkLotIndex.h"
#include "VelkResWeight.h"
#include "VelkSubResMap.h"

class CLotPass {
public:
  // The passes built on this job loop.
  enum Kind { LOTS, RESCHEDULE, PROCESS_LOT, DBR, FULL };
  CLotPass(CVelkPlan& plan, int nMaterialCheck, int nFinalRun, Kind k = LOTS);
  // The reschedule pass: lots ordered by the process parameter set pszSortCode (none when
  // empty) in its variant for direction cDir; with nChoice other than 1 every job is placed
  // on the resources its ASSIGNRESOURCE rows record.
  CLotPass(CVelkPlan& plan, const char* pszSortCode, char cDir, int nChoice);
  ~CLotPass();
  int Run();
  // The complete scheduling of the optimiser (kind FULL, VelkFullPass.cpp): every JOB row in
  // table order on the resources its ASSIGNRESOURCE rows give; the plan is measured into
  // pStats. nMode 0..3 as CVelkPlan::ScheduleAll.
  int RunFull(int nMode, VelkEvaluation* pStats);

private:
  // The candidate lists, VELK_MAX_WORK_AREAS empty entries each (VelkLotPass.cpp).
  void TakeCandidateLists();
  // What handling one job asks of the job loop.
  // END_SWEEP: the complete scheduling's walk ends here; the later rows stay unassigned.
  enum Step { NEXT, END_LOT, SKIP, RESTART_SWEEP, STOP_ALL, GO_ON, END_SWEEP };
  struct Pending {
    _item* pItem;
    double dQty;
    int nPosition;
  };

  bool Prepare();  // false: abandoned on the way
  void PrepareReschedule();
  void MakeWorkState();
  int Finish();
  void SwapSavedRoom(bool bBorrow);
  template <class T> void TakeRows(std::vector<T>& copy) const;
  template <class T> void PutRowsBack(const std::vector<T>& copy) const;
  void RunSweeps();
  // A lot visit at lot index position nPos answers the position the sweep goes on after
  // (nPos itself, or a pending, waiting or remembered lot's position less one).
  int PlanLot(int nPos, bool* pEndSweep);
  void JobLoop(int c);
  int AfterLot(int nPos, bool* pEndSweep);
  // The lot index position of the first pending lot whose stock is there now, -1 none.
  int TakeSatisfiedPending();
  // What handling one job asks of the job loop, and the JOB row the loop goes on after: the
  // job's own row, one before a row to handle again, or a row further on.
  struct Next {
    Step step;
    int nRow;
  };
  Next HandleJob(int c);
  Next LotWindow(int c, _job* pJob);
  Step Switched(int c, int nWorks);
  Next Force(int c, char cTo = '\0');
  Step WaitForRelations(_job* pJob);
  int FillCandidates(_job* pJob, Step* pStep);
  int FillFixedCandidate(_job* pJob, Step* pStep);
  void FillWork(int k, _job* pJob, _resource* pRes, _ability* pAbility);
  void ResetSearchState(CJobWork& w);
  void PlaceCandidates(_job* pJob, int n);
  int PlaceOne(CJobWork& w, CResWeight& weight, _job* pJob, bool bFree);
  Next ChooseAndCommit(int c, _job* pJob, int n);
  Next Failure(int c, _job* pJob, int n);
  Step Handled(int n);
  Next Skip(int c);
  void ClearSetupMaps(int n);
  bool FullReplaced(CJobWork& w, int& c);
  void ReportCutDown(const CJobWork& w);
  void RemapResume(int nFirst, int nLast);
  // ---- the process-lot pass (VelkProcessLotPass.cpp)
  void RunPhases();
  bool ForwardPhase(int nLastGroup);
  bool BackwardPhase();
  void PhaseLots();
  int PhaseLot(int i, bool* pEnd);
  Next ProcessFilter(int c, _job* pJob);
  int JobGroup(const _job* pJob) const;
  void ForcedLog(const char* pszFormat, ...);
  // ---- the drum-buffer-rope pass (VelkDbrPass.cpp)
  void RunDbr();
  void DbrReindex();
  void DbrPhase(int nPhase);
  int DbrLot(int i, int nPhase, bool* pEnd);
  std::vector<_job*> LotJobs(const CLotIndex* pEntry);
  void UnassignLotJobsBetween(const CLotIndex* pEntry, int nUpper, int nLower);
  int EarliestParent(_job* pJob, _job** ppParent);
  bool IsNeckJob(const _job* pJob) const;
  static long long DrumGap(const _job* pDrum, const _job* pFeeder);
  // (chain start order, job C, answer of the walk from C, job E it reaches, walk on) -> flags
  typedef std::function<int(int, _job*, int, _job*, bool*)> ChainVisit;
  int WalkChains(CLotIndex* pEntry, const ChainVisit& visit);
  int CheckDrumBuffer(CLotIndex* pEntry);
  int CheckJoinAfterDrum(CLotIndex* pEntry);
  void MarkDownstream(_job* pDrum);
  // ---- the complete scheduling (VelkFullPass.cpp)
  bool PrepareFull();  // false: abandoned on the way (F3)
  void FullSweep();
  int FullRow(int c);
  int LotEndRow(int c) const;
  void UndoSwitch();
  // An abandoned run (the engine's flag): work areas freed, nothing written back, JOB, LOT
  // and ASSIGNRESOURCE as the pass found them; answers -1.
  int Abandon();
  void DropRunIndexes();
  int FinishFull(VelkEvaluation* pStats);
  void Log(UINT nId, ...);
  bool SameLot(int c) const;
  bool LastSweep() const { return nSweep + 1 >= nSweeps; }

  Kind kind = LOTS;
  std::string strSortCode;   // reschedule: process parameter set ordering the lots
  char cSortDir = 'F';       // reschedule: direction the caller gave the lots
  bool bOwnRows = false;     // every job on its recorded resources
  double dNoQty = 5e-6;      // jobs of this quantity or less are passed over
  CVelkPlan& engine;      // the engine object the pass plans on
  CAssignParam& params;   // its run parameters
  int nMaterialCheck, nFinalRun;
  bool bPegPre = false, bCollect = false;
  unsigned long nTick = 0;
  std::vector<std::unique_ptr<CJobWork> > works;
  std::vector<std::unique_ptr<CResWeight> > weights;
  std::vector<_resource*> resources;
  std::vector<_ability*> abilities;
  std::unique_ptr<CLscControl> lsc;
  CMapSerialSubResToTime serial;
  CMapStringToPtr nextRes;
  int nNextResCount = 0;
  CVelkPlan::CResumeMap resume;
  int bResume = 0;
  __time64_t tResume = 0;
  int bMinStart = 0;
  __time64_t tMinStart = 0;
  _job* pMinStartJob = NULL;
  int bSerialWait = 0;
  char szPassText[17] = {};
  std::vector<Pending> pending;
  bool bBackwardFailure = false;
  int nSweep = 0, nSweeps = 1;
  int nJobsHandled = 0;
  unsigned nCandidates = 0;
  int nLotLimit = 0, nJobLimit = 0;
  std::string strStopJob;
  bool bStop = false, bJobLimitReached = false, bLotLimitReached = false;
  bool bRestartSweep = false;
  char cSavedDir = 'F';
  bool bLotHandled = false;
  bool bReturnRemembered = false;
  CLotIndex* lots = NULL;
  int nLots = 0;
  std::vector<int> retry;   // retry mark per lot index position
  _lot* pLot = NULL;        // lot of the visit in progress
  int nLotPos = 0;
  std::string strJob;       // code of the job in hand
  // Process-lot pass: the walk over the process index and its developer limits.
  int nProcs = 0;
  int nFwdPos = 0, nFwdNum = 0, nBwdPos = 0, nBwdNum = 0;
  int nFwdTrace = 0, nBwdTrace = 0;
  char cPhase = 'F';
  int nPhaseGroup = 0, nTraceGroup = 0;
  std::string strProcStop, strLastFiltered;
  bool bNoMoreSweeps = false;
  int nSavedLog = 1;
  int nSavedAssgPrdctEnd = 0;  // drum-buffer-rope: KP_ASSGPRDCTEND while the pass sets it to 0
  std::vector<_job> savedJobs;  // JOB, LOT and ASSIGNRESOURCE as the pass found them
  std::vector<_lot> savedLots;
  std::vector<_assignresource> savedAssigns;
  // Complete scheduling: its mode, the lot switched to forward in this sweep (given back in
  // modes 1 and 2), each lot's position in the lot index, and the row to return to after a
  // waiting lot was planned.
  int nFullMode = 0;
  _lot* pSwitchedLot = NULL;
  std::map<const _lot*, int> lotPos;
  int nReturnRow = -1;
  bool bShortage = false;
};
