// VelkLevelPass.h - the levelling pass: the whole plan placed again, lot by lot in lot
// priority order, every job on the main resource and sub-resources its ASSIGNRESOURCE rows
// record, under finite capacity. Jobs stacked beyond a resource's capacity (after a run
// without capacity limits, or after edits) so move to free time on the same resources.
//
// Design note
//   What it offers
//     CVelkPlan::MakeLevel relocates the plan rows by lot, makes the resource and item plans
//     afresh from the calendars and the storehouse, resets every job and runs one CLevelPass:
//     one work area, no resource choice, the placement routine of the recorded main
//     resource's type, the re-placement requests, the direction switch and the forced
//     placement of the lot pass. At its end the plan is written back to the host.
//   Invariants
//     V1. A job keeps the resources of its ASSIGNRESOURCE rows; only its times change.
//     V2. Every job that stays unassigned is logged; a failure ends the rest of its lot
//         (there is no skip rule in this pass).
//     V3. The forced-placement flag is cleared, with the lot's direction letter given back,
//         before the next lot.
//     V4. The pass answers 0 when the plan was written back. Any -1 (nothing to plan, the
//         relocation, the plan initialisation or the parameters failed, or the host refused
//         to grow RESOURCEPLAN, ITEMPLAN or ASSIGNRESOURCE) leaves JOB, LOT, ASSIGNRESOURCE,
//         RESOURCEPLAN and ITEMPLAN as the pass found them.
#pragma once

#include <memory>
#include <string>
#include <vector>
#include "VelkPlan.h"
#include "VelkLotIndex.h"
#include "VelkLsc.h"
#include "VelkSubResMap.h"
#include "VelkJobWork.h"

class CLevelPass {
public:
  explicit CLevelPass(CVelkPlan& plan);
  ~CLevelPass();
  int Run();

private:
  enum Step { NEXT, END_LOT, GO_ON };
  // What handling one job asks of the job loop, and the JOB row the loop goes on after.
  struct Next {
    Step step;
    int nRow;
  };

  void Prepare();
  void RunSweeps();
  void PlanLot(int i);
  void JobLoop(int c);
  bool SameLot(int c) const;
  Next HandleJob(int c);
  Next LotWindow(int c, _job* pJob);
  Next Switched(int c);
  Next Force(int c, char cTo);
  Step WaitForRelations(_job* pJob);
  bool FillWork(_job* pJob);
  bool Unconstrained() const;
  int Place(_job* pJob);
  Next Commit(int c, _job* pJob);
  Next Failure(int c, _job* pJob);
  Next Handled(int c);
  void AfterLot(int* pPos);
  bool Finish();
  void Log(UINT nId, ...);
  bool LastSweep() const { return nSweep + 1 >= nSweeps; }

  CVelkPlan& engine;
  CAssignParam& params;
  unsigned long nTick = 0;
  std::unique_ptr<CJobWork> work;
  std::unique_ptr<CLscControl> lsc;
  CMapSerialSubResToTime serial;
  CVelkPlan::CResumeMap resume;
  int bResume = 0;
  __time64_t tResume = 0;
  int bMinStart = 0;
  __time64_t tMinStart = 0;
  _job* pMinStartJob = NULL;
  int bSerialWait = 0;
  char szPassText[17] = {};
  __time64_t tLastPlaced = 0;  // start of the job placed last in this run (0 before the first)
  bool bBackwardFailure = false;
  bool bCollect = false;
  bool bLotHandled = false;
  bool bReturnRemembered = false;
  char cSavedDir = 'F';
  int nSweep = 0, nSweeps = 1;
  CLotIndex* lots = NULL;
  int nLots = 0;
  std::vector<int> retry;  // retry mark per lot index position
  _lot* pLot = NULL;       // lot of the visit in progress
  int nLotPos = 0;
};
