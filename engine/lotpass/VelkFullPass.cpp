// VelkFullPass.cpp - the optimiser's complete scheduling: the plan an individual wrote into
// JOB and ASSIGNRESOURCE is reset and placed again row by row in table order, every job on
// the resources its rows give, and then measured. Built on the job loop of the lot pass.
//
// Design note
//   Differences from the lot pass: no lot order (the rows' order is the individual's), no
//   candidate listing or weighting, no forced placement and no skip rule (a job that cannot
//   be placed stays unassigned and the walk goes on with the next row), jobs down to a
//   quantity of 5e-7, a lot that waits for another is planned right after that lot's rows.
//   Invariants
//     F1. In modes 1 and 2 every lot ends the run with the LOTTYPE and row order it had:
//         a lot switched to forward is switched back before the next lot and at a sweep's
//         end. Modes 0 and 3 keep a switch, as the planning passes do.
//     F2. The quiet flag: set by mode 1, left by mode 2, cleared by modes 0, 3 and 4.
//     F3. An abandoned run (the engine's abandon flag up, see CVelkPlan::Abandoned) stops at
//         the next row, still ends its sweep as F1 says and answers -1: its plan is not a
//         result, so nothing is measured and JOB, LOT and ASSIGNRESOURCE get the rows the run
//         found. A flag raised after the sweep is seen after the time lines are saved and
//         inside the measure: RESOURCEPLAN and ITEMPLAN may then hold the run's time lines
//         (every evaluation restores them before it writes). Only engines of the optimiser's
//         workers have the flag.
#include "VelkLotPass.h"
#include "VelkPassSteps.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"

namespace {
const int kStockSweeps = 8;
const double kFullNoQty = 5e-7;
#define FIELD(f) VelkFieldText((f), sizeof(f))
}  // namespace

int CVelkPlan::ScheduleAll(VelkEvaluation* pStats, int nMode) {
  if (Count<_job>() < 1) {
    WriteLog("%s", LoadMessage(IDS_VELK_NOTHING_TO_PLAN, 0));
    return -1;
  }
  if (nMode == 4) {
    m_bQuiet = 0;
    return 0;
  }
  if (nMode == 0 || nMode == 1 || m_pParam == NULL) {
    if (RenewParam() != 0) return -1;
    m_nFlags |= QV_FLAG_DATACHANGED;
    BuildMasterIndexes(0xffff);
  }
  if (nMode == 1) m_bQuiet = 1;
  if (nMode == 0 || nMode == 3) m_bQuiet = 0;
  CLotPass pass(*this, 1, 1, CLotPass::FULL);
  return pass.RunFull(nMode, pStats);
}

int CLotPass::RunFull(int nMode, VelkEvaluation* pStats) {
  nFullMode = nMode;
  bOwnRows = true;
  dNoQty = kFullNoQty;
  if (!PrepareFull()) return Abandon();
  nSweeps = params.IsStockCheck() ? kStockSweeps : 1;
  if (bCollect) engine.SumCollectedQuantities(0);
  for (nSweep = 0; nSweep < nSweeps && !engine.Abandoned(); nSweep++) {
    if (params.IsStockCheck() && nSweep > 0 && !bShortage) break;
    bShortage = false;
    FullSweep();
  }
  return engine.Abandoned() ? Abandon() : FinishFull(pStats);
}

// The indexes, time lines and item plans of the run; on a large plan each step takes a while,
// so an abandoned run (F3) stops between them, and inside the plan-index build.
bool CLotPass::PrepareFull() {
  nTick = GetTickCount();
  TakeRows<_job>(savedJobs);
  TakeRows<_lot>(savedLots);
  TakeRows<_assignresource>(savedAssigns);
  if (engine.Abandoned()) return false;
  engine.ResetWorkData();
  if (engine.Abandoned()) return false;
  engine.BuildPlanIndexes(7);
  if (engine.Abandoned()) return false;
  engine.LoadResourcePlans();
  if (engine.Abandoned()) return false;
  engine.LoadItemPlans();
  if (engine.Abandoned()) return false;
  bCollect = params.m_nBatchKikanSel != 0 && params.m_nBatchMode == 1;
  if (bCollect) engine.CollectJobs();
  const int nJobs = engine.Count<_job>();
  delete[] engine.m_pJobByLot;
  engine.m_pJobByLot = new CJobIndex[nJobs + 2];
  engine.m_nJobByLotCount = nJobs;
  engine.SortJobsByLot();
  if (engine.Abandoned()) return false;
  // The lot entries serve the wait relations only; the rows' order is the plan's.
  lots = new CLotIndex[engine.m_nPlannedLots + 2];
  engine.m_pLotIndex = lots;
  engine.BuildLotIndex(lots, 0);
  nLots = engine.m_nPlannedLots;
  nLotLimit = nLots + 1;
  retry.assign((size_t)nLots + 1, 0);
  for (int i = 0; i < nLots; i++)
    if (lots[i].m_pLot != NULL) lotPos[lots[i].m_pLot] = i;
  if (engine.Abandoned()) return false;
  VelkResetAllJobs(engine);
  MakeWorkState();
  return true;
}

// The last row of the lot of row c.
int CLotPass::LotEndRow(int c) const {
  const int nJobs = engine.Count<_job>();
  while (c + 1 < nJobs && SameLot(c + 1)) c++;
  return c;
}

// A lot switched to forward in this sweep gets its letter and its row order back (modes 1
// and 2; the evaluations leave the individual's plan as it was written).
void CLotPass::UndoSwitch() {
  _lot* l = pSwitchedLot;
  pSwitchedLot = NULL;
  if (l == NULL || (nFullMode != 1 && nFullMode != 2)) return;
  l->LOTTYPE[0] = 'B';
  _job* first = engine.FindLotJob(FIELD(l->LOTCODE).c_str(), l->LOTNUMBER, 0);
  if (first == NULL) return;
  _lot* saved = pLot;
  pLot = l;
  int nLast = LotEndRow((int)(first - engine.Rows<_job>()));
  pLot = saved;
  engine.ReverseLotJobs(&engine.Rows<_job>()[nLast]);
}

void CLotPass::FullSweep() {
  const int nJobs = engine.Count<_job>();
  pLot = NULL;
  nReturnRow = -1;
  for (int c = 0; c < nJobs && !engine.Abandoned();) c = FullRow(c);
  UndoSwitch();
  engine.ReportWaitingLots(*lsc, 0);
  lsc->RemoveAll();
}

// Handles row c and answers the row the walk goes on with.
int CLotPass::FullRow(int c) {
  _job* rows = engine.Rows<_job>();
  _job* j = &rows[c];
  if (pLot == NULL || !SameLot(c)) {
    _lot* l = engine.FindLot(FIELD(j->LOTCODE).c_str(), j->LOTNUMBER);
    if (pSwitchedLot != NULL && pSwitchedLot != l) UndoSwitch();
    if (l == NULL) {
      engine.WriteLog(engine.LoadMessage(IDS_VELK_FULL_LOT_MISSING, 0), FIELD(j->LOTCODE).c_str(), j->LOTNUMBER);
      pLot = NULL;
      return c + 1;
    }
    pLot = l;
    auto it = lotPos.find(l);
    nLotPos = it != lotPos.end() ? it->second : 0;
    bMinStart = 0;
    pMinStartJob = NULL;
    bLotHandled = false;
  }
  Next n = HandleJob(c);
  ClearSetupMaps((int)works.size());
  const int nJobs = engine.Count<_job>();
  if (n.step == END_SWEEP) {
    bLotHandled = false;
    pLot = NULL;
    return nJobs;
  }
  int nNext = n.nRow + 1;
  if (n.step == END_LOT) nNext = LotEndRow(c) + 1;
  // Rows moved by a switch or a re-placement: the cursor is already where the walk goes on.
  if (nNext < 0) nNext = 0;
  if (nNext < nJobs && pLot != NULL && SameLot(nNext)) return nNext;
  // The end of the lot: a remembered return first, then a lot that waited for this one.
  if (nReturnRow >= 0) {
    nNext = nReturnRow;
    nReturnRow = -1;
  }
  if (bLotHandled && pLot != NULL) {
    int nPos = 0;
    CLotIndex* pEntry = NULL;
    if (lsc->Peek(pLot, pLot->LOTNUMBER, nPos, pEntry) == 0 && pEntry != NULL && pEntry->m_pLot != NULL) {
      lsc->Remove(pLot, pLot->LOTNUMBER);
      _job* first = engine.FindLotJob(FIELD(pEntry->m_pLot->LOTCODE).c_str(), pEntry->m_pLot->LOTNUMBER, 0);
      if (first != NULL) {
        nReturnRow = nNext;
        nNext = (int)(first - rows);
      }
    }
  }
  bLotHandled = false;
  pLot = NULL;
  return nNext;
}

// An abandoned run (F3, L5): its work areas freed, nothing written back or measured.
int CLotPass::Abandon() {
  if (bCollect && !bPegPre) engine.FreeCollection();
  works.clear();
  weights.clear();
  nextRes.RemoveAll();
  serial.RemoveAllTimes();
  DropRunIndexes();
  PutRowsBack(savedJobs);
  PutRowsBack(savedLots);
  PutRowsBack(savedAssigns);
  return -1;
}

// The job-by-lot and lot indexes of the run go (the complete and the levelling runs).
void CLotPass::DropRunIndexes() {
  engine.DropJobByLotIndex();
  delete[] lots;
  lots = NULL;
}

int CLotPass::FinishFull(VelkEvaluation* pStats) {
  const bool bQuietRun = nFullMode == 1 || nFullMode == 2;
  if (bCollect) {
    if (bQuietRun || params.m_nBatchModifiedJobQty == 0) engine.DistributeCollectedJobs();
    engine.FreeCollection();
  }
  works.clear();
  weights.clear();
  serial.RemoveAllTimes();
  bool bWritten = VelkReserveWriteBack(engine) && engine.SaveResourcePlans() == 0 && engine.SaveItemPlans() == 0;
  // The measure takes a good share of a large plan's run: a stop raised by now still ends
  // it without one (F3).
  if (engine.Abandoned()) return Abandon();
  const int bSavedLog = engine.m_bLog;
  if (bQuietRun) engine.m_bLog = 0;
  engine.UpdateLotTimes(0);
  engine.m_bLog = bSavedLog;
  if (pStats != NULL) engine.EvaluatePlan(pStats);
  if (engine.Abandoned()) return Abandon();
  if (!bQuietRun) {
    if (params.m_nCnfrmEnb == 1) engine.FixJobsBeforeConfirmation(params.m_tConfirm);
    if (bWritten) bWritten = engine.SaveResourcePlans() == 0;
    engine.LevelResourcePlanTable();
    engine.ComputeItemStock();
  }
  DropRunIndexes();
  if (bWritten) bWritten = engine.SaveAssignResources(0) == 0;
  if (!bWritten) {
    engine.WriteLog("The plan was not written back; JOB and LOT are as before the run.");
    PutRowsBack(savedJobs);
    PutRowsBack(savedLots);
    PutRowsBack(savedAssigns);
    return -1;
  }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
