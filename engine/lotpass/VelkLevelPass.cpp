// VelkLevelPass.cpp - the levelling pass (VelkLevelPass.h): the start checks and the fresh
// resource and item plans, the reset of the plan, the sweeps over the lot index, one job on
// its recorded resources, and the write-back at the end.
#include "VelkLevelPass.h"
#include "VelkMrp.h"
#include "VelkPassSteps.h"
#include "VelkPlanTableCopy.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdarg.h>
#include <stdlib.h>

namespace {
// Upper bound of sweeps under the stock check; sweeps after the first visit only lots marked in
// retry.
enum { STOCK_SWEEPS = 8 };
// Jobs with a quantity up to this value count as having nothing to place.
const double kNoQty = 5e-7;

// Takes sizeof of its argument, so it works on array fields only, not on pointers.
#define FIELD(f) VelkFieldText((f), sizeof(f))
}  // namespace

// Each step after the table copy can fail, and each failure path restores the copy before it
// returns -1. Without jobs it returns before any table is touched.
int CVelkPlan::MakeLevel() {
  if (Count<_job>() <= 0) {
    WriteLog("%s", LoadMessage(IDS_VELK_NOTHING_TO_PLAN, 0));
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  // Everything the pass may rewrite, as it was: a pass that does not complete puts it back.
  CPlanTableCopy before;
  // Must come before RelocateJobsByLot, which is the first step that can change rows.
  before.Take<_job>(*this);
  before.Take<_lot>(*this);
  before.Take<_assignresource>(*this);
  before.Take<_resourceplan>(*this);
  before.Take<_itemplan>(*this);
  if (RelocateJobsByLot() != 0) {
    WriteLog("%s", LoadMessage(IDS_VELK_LEVEL_RELOCATE_FAILED, 0));
    before.Restore(*this);
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  int nInit;
  {
    // A separate object on the same headers makes the working times; it gets this plan's log
    // settings so that its messages land in the same log.
    CVelkMrp mrp(m_pMasterHeader, m_pPlanHeader);
    mrp.SetLogFileName(GetLogFileName());
    mrp.m_nLogCategory = m_nLogCategory;
    mrp.m_nOperation = m_nOperation;
    nInit = mrp.MakeWorkingTime();
  }
  if (nInit != 0) {
    WriteLog("%s", LoadMessage(IDS_VELK_LEVEL_INIT_FAILED, 0));
    before.Restore(*this);
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  // Has to precede the pass, whose constructor binds a reference to *m_pParam.
  if (RenewParam() != 0) {
    before.Restore(*this);
    return -1;
  }
  int r;
  {
    // The inner scope destroys the pass, and with it its lot index and forced-placement flag,
    // before the tables may be restored.
    CLevelPass pass(*this);
    r = pass.Run();
  }
  if (r != 0) {
    before.Restore(*this);
    WriteLog("The plan was not written back; the plan tables are as before the run.");
  }
  return r;
}

// Keeps references only: the plan and its parameter object must outlive the pass, and m_pParam
// must not be null.
CLevelPass::CLevelPass(CVelkPlan& plan) : engine(plan), params(*plan.m_pParam) {}

CLevelPass::~CLevelPass() {
  if (engine.m_pLotIndex == lots) engine.m_pLotIndex = NULL;
  delete[] lots;
  // The flag lives in the plan's shared parameters, so it would otherwise outlast this pass.
  params.m_nRetry = 0;
}

// The message text serves as the format string, so the arguments must match its placeholders in
// type and order; text fields go in as C strings.
void CLevelPass::Log(UINT nId, ...) {
  va_list args;
  va_start(args, nId);
  engine.WriteLogV(engine.LoadMessage(nId, 0), args);
  va_end(args);
}

// Only the write-back decides the result: jobs that could not be placed are logged but do not make
// the run fail.
int CLevelPass::Run() {
  Prepare();
  RunSweeps();
  return Finish() ? 0 : -1;
}

// The order matters: the master and plan indexes and the loaded plans come first, the job index is
// sorted before the lot index is built, and the jobs are reset before the first sweep.
void CLevelPass::Prepare() {
  nTick = GetTickCount();
  engine.BuildMasterIndexes(0xffff);
  engine.BuildPlanIndexes(7);
  engine.LoadResourcePlans();
  engine.LoadItemPlans();
  bCollect = params.m_nBatchKikanSel != 0 && params.m_nBatchMode == 1;
  if (bCollect) engine.CollectJobs();
  VelkLogPassStart(engine);
  const int nJobs = engine.Count<_job>();
  // The plan's earlier job index is released and replaced by one sized for the current number of
  // jobs.
  delete[] engine.m_pJobByLot;
  engine.m_pJobByLot = new CJobIndex[nJobs + 2];
  engine.m_nJobByLotCount = nJobs;
  engine.SortJobsByLot();
  lots = new CLotIndex[engine.m_nPlannedLots + 2];
  engine.m_pLotIndex = lots;
  engine.BuildLotIndex(lots, 0);
  nLots = engine.m_nPlannedLots;
  retry.assign((size_t)nLots + 1, 0);
  VelkResetAllJobs(engine);
  params.m_nRetry = 0;
  engine.SetProgress("", nLots, 0);
  // Without the stock check there is a single sweep, so LastSweep is true from the start and
  // nothing is put off.
  nSweeps = params.IsStockCheck() ? STOCK_SWEEPS : 1;
  if (bCollect) engine.SumCollectedQuantities(1);
  lsc.reset(new CLscControl(engine.Count<_lot>()));
}

void CLevelPass::RunSweeps() {
  for (nSweep = 0; nSweep < nSweeps; nSweep++) {
    for (int i = 0; i < nLots; i++) {
      PlanLot(i);
      // Gets the address of the loop counter because it may move the sweep to another position;
      // the loop then adds one to whatever it leaves there.
      AfterLot(&i);
    }
    engine.ReportWaitingLots(*lsc, 0);
    // Waiting lots are reported before the list is emptied; the next sweep starts without any.
    lsc->RemoveAll();
    bReturnRemembered = false;
  }
}

void CLevelPass::PlanLot(int i) {
  CLotIndex* e = &lots[i];
  // Stays NULL when the position is skipped, which tells AfterLot that no lot was visited.
  pLot = NULL;
  if (e->m_pLot == NULL) return;
  if (params.IsStockCheck()) {
    // The mark is used up by the visit; the lot comes back in a later sweep only if this visit
    // sets it again.
    if (nSweep > 0 && retry[(size_t)i] == 0) return;
    retry[(size_t)i] = 0;
  }
  pLot = e->m_pLot;
  nLotPos = i;
  std::string code = FIELD(pLot->LOTCODE);
  // The product is formed in 64 bits to avoid overflow. For position 49 in the fourth of 8 sweeps
  // it gives 50 * 4 / 8 = 25.
  engine.SetProgressText(code.c_str(), (int)((long long)(i + 1) * (nSweep + 1) / nSweeps));
  _job* first = engine.FindLotJob(code.c_str(), pLot->LOTNUMBER, 0);
  if (first == NULL) {
    Log(IDS_VELK_LOT_MISSING, code.c_str(), pLot->LOTNUMBER);
    pLot = NULL;
    return;
  }
  bMinStart = 0;
  pMinStartJob = NULL;
  JobLoop((int)(first - engine.Rows<_job>()));
  // Force saved the direction letter; it is given back here, however the job loop ended, so the
  // next lot starts under normal rules.
  if (params.m_nRetry) {
    pLot->LOTTYPE[0] = cSavedDir;
    params.m_nRetry = 0;
  }
}

// Handlers answer with the row to go on after, so they can also send the loop back: Force answers
// c - 1 and row c is handled again. A cursor of -1 just steps on to row 0.
void CLevelPass::JobLoop(int c) {
  const int nJobs = engine.Count<_job>();
  while (c >= -1 && c < nJobs) {
    if (c >= 0 && !SameLot(c)) break;
    Next n = c < 0 ? Next{NEXT, c} : HandleJob(c);
    if (n.step == END_LOT) break;
    c = n.nRow + 1;
  }
}

bool CLevelPass::SameLot(int c) const {
  const _job& j = engine.Rows<_job>()[c];
  return j.LOTNUMBER == pLot->LOTNUMBER && VELK_FIELD_CMP(j.LOTCODE, pLot->LOTCODE) == 0;
}

// The lots waiting for this one are planned right after it, then the sweep goes back to
// where it left off.
void CLevelPass::AfterLot(int* pPos) {
  if (pLot == NULL) return;
  int nLast = *pPos;
  // Passes on whether any job of this visit was handled; the flag is then cleared so that it
  // cannot count for the next lot.
  nLast = lsc->NextSweepPosition(nLast, pLot, lots, bReturnRemembered, bLotHandled);
  bLotHandled = false;
  *pPos = nLast;
}

CLevelPass::Next CLevelPass::HandleJob(int c) {
  _job* j = &engine.Rows<_job>()[c];
  // Written as a negated comparison, so a quantity that is not a number is skipped as well.
  if (j->ASSIGNFLAG[0] == '1' || !(j->QTY > kNoQty) || CVelkPlan::IsTimeAndResourceFixed(j->FIXEDFLAG[0]))
    return Next{NEXT, c};
  // A stored resume time serves once: it is erased here and handed to the work area by FillWork.
  auto r = resume.find(j);
  if (r != resume.end()) {
    bResume = 1;
    tResume = r->second;
    resume.erase(r);
  }
  engine.SetProgressJob(FIELD(j->JOBCODE).c_str());
  engine.m_waitTime.m_pJob = j;
  engine.m_waitTime.m_pLot = pLot;
  // A forced lot skips the period and relation checks; its links are freed instead, so none of an
  // earlier job stay in force.
  if (!params.m_nRetry) {
    Next w = LotWindow(c, j);
    if (w.step != GO_ON) return w;
    Step s = WaitForRelations(j);
    if (s != GO_ON) return Next{s, c};
  } else {
    engine.m_waitTime.FreeJobLinks();
    engine.m_waitTime.FreeLotLinks();
  }
  // The earliest start set by a rack re-placement holds for the jobs placed before the loop is
  // back at the job that raised it, and ends here.
  if (j == pMinStartJob) {
    bMinStart = 0;
    pMinStartJob = NULL;
  }
  if (!FillWork(j)) return Next{END_LOT, c};
  // A job the serial occupancy of its sub-resources keeps out is reported, and its lot ends
  // like every other failure of this pass: it is never left unplaced without a word.
  if (!Unconstrained() && engine.CheckSerialOccupation(work.get()) != 0) {
    Log(IDS_VELK_NOT_PLACED, FIELD(j->JOBCODE).c_str());
    return Next{END_LOT, c};
  }
  char item[sizeof(((_item*)0)->ITEMCODE) + 1] = {};
  double dShort = 0;
  bool bStock = params.IsStockCheck() != 0;
  int nStock = engine.AllocateMaterialStock(pLot, j, !bStock || LastSweep(), item, &dShort);
  if (nStock != 0) {
    // Only a stock shortage earns the lot another sweep, since later placements may change the
    // stock; other failures end the visit without a mark.
    if (nStock == STOCK_SHORT && bStock) retry[(size_t)nLotPos] = 1;
    return Next{END_LOT, c};
  }
  // Both times are cleared first, because the calls below are conditional and a value of the
  // previous job would otherwise remain.
  engine.m_tMaterialReady = 0;
  engine.m_itemParam.m_tInProcessStock = 0;
  if (params.IsMaterialStockCheck()) engine.GetLatestMaterialTime();
  if (bStock) engine.ApplyInProcessStockTimes(pLot->LOTTYPE[0]);
  engine.m_waitTime.m_pResource = work->m_pResource;
  engine.m_waitTime.m_pAbility = work->m_pAbility;
  // Comes after the resource and ability are set, so the links are refreshed for this job's own
  // pair.
  engine.m_waitTime.RefreshJobLinks();
  engine.m_waitTime.RefreshLotLinks();
  int nPlaced = Place(j);
  // Only -2 on a backward lot opens the way to a switch to forward in Failure; other negative
  // results do not set the flag.
  if (nPlaced == -2 && pLot->LOTTYPE[0] == 'B') bBackwardFailure = true;
  return nPlaced < 0 ? Failure(c, j) : Commit(c, j);
}

// A forward lot that may start only after the period, or a backward lot due before it.
CLevelPass::Next CLevelPass::LotWindow(int c, _job* j) {
  const char cType = pLot->LOTTYPE[0];
  if (cType == 'F' && pLot->SST >= params.m_tPeriodEnd) {
    if (params.m_nScdOverStackEnb == 1) return Force(c, 'B');
    Log(IDS_VELK_OUTSIDE_PERIOD, FIELD(j->JOBCODE).c_str(), (LPCSTR)TimeText(pLot->SST));
    return Next{END_LOT, c};
  }
  if (cType == 'B' && pLot->EST <= params.m_tPeriodStart) {
    // For a backward lot a real switch to forward is tried first; forcing is the second choice and
    // logging the last.
    if (engine.SwitchLotToForward(pLot, &c) == 0) return Switched(c);
    if (params.m_nScdOverStackEnb == 1) return Force(c, 'F');
    Log(IDS_VELK_OUTSIDE_PERIOD, FIELD(j->JOBCODE).c_str(), (LPCSTR)TimeText(pLot->EST));
    return Next{END_LOT, c};
  }
  return Next{GO_ON, c};
}

// The lot was switched to forward: its rows reversed, the cursor before its new first row.
CLevelPass::Next CLevelPass::Switched(int c) {
  Log(IDS_VELK_SWITCHED, FIELD(pLot->LOTCODE).c_str(), pLot->LOTNUMBER);
  pLot->LOTTYPE[0] = 'F';
  bMinStart = 0;
  pMinStartJob = NULL;
  engine.AttachLotFirstJob(&lots[nLotPos]);
  // After the switch c stands just before the lot, so the lot's rows run from c + 1 to the last
  // row that still matches.
  int nLast = c + 1;
  while (nLast + 1 < engine.Count<_job>() && SameLot(nLast + 1)) nLast++;
  // Resume times are keyed by the address of a JOB row, and after the reversal another job sits at
  // that address.
  VelkRemapResume(engine, resume, c + 1, nLast);
  bBackwardFailure = false;
  return Next{NEXT, c};
}

// The lot is placed without capacity limits the other way until the visit ends; the job is
// handled again.
CLevelPass::Next CLevelPass::Force(int c, char cTo) {
  params.m_nRetry = 1;
  // The letter must be saved before it is overwritten, as PlanLot restores it from here.
  cSavedDir = pLot->LOTTYPE[0];
  pLot->LOTTYPE[0] = cTo;
  bBackwardFailure = false;
  return Next{NEXT, c - 1};
}

CLevelPass::Step CLevelPass::WaitForRelations(_job* j) {
  _lotstartconstrain* pRow = NULL;
  int r = engine.PrepareWaitTimes(j, pLot, &pRow);
  if (r == WAIT_OTHER_LOT) {
    if (pRow != NULL) {
      // A forward lot waits for the preceding lot of the relation, a backward lot for the
      // following one; this lot's position is registered under the awaited lot.
      bool bForward = pLot->LOTTYPE[0] == 'F';
      std::string awaited = bForward ? FIELD(pRow->PREVLOTCODE) : FIELD(pRow->LOTCODE);
      int nAwaited = bForward ? pRow->PREVLOTNUMBER : pRow->LOTNUMBER;
      if (lsc->Add(awaited.c_str(), nAwaited, nLotPos, &lots[nLotPos]) != 0)
        engine.WriteLog(engine.LoadMessage(IDS_VELK_WAITING_LOT, 0), FIELD(pLot->LOTCODE).c_str(), pLot->LOTNUMBER);
    }
    return END_LOT;
  }
  if (r == WAIT_NO_PLAN) {
    Log(IDS_VELK_LEVEL_RELATED_UNPLANNED, FIELD(j->JOBCODE).c_str(), (LPCSTR)TimeText(tLastPlaced));
    return END_LOT;
  }
  if (r == WAIT_NO_PLAN2) {
    Log(IDS_VELK_RELATED_UNPLANNED, FIELD(j->JOBCODE).c_str());
    return END_LOT;
  }
  if (r == WAIT_NOT_PLACED) {
    // With 8 sweeps, sweeps 0 to 6 mark the lot for another visit and sweep 7 logs the job.
    if (LastSweep()) Log(IDS_VELK_RELATED_UNPLANNED, FIELD(j->JOBCODE).c_str());
    else retry[(size_t)nLotPos] = 1;
    return END_LOT;
  }
  return GO_ON;
}

// The work area of the job on its recorded resources: row 0 and the sub-resource rows, each
// with the capacity rule of its RESOURCE row; a fresh area, so no search state of an earlier
// job is left, with the requests the pass hands in.
bool CLevelPass::FillWork(_job* j) {
  const std::string code = FIELD(j->JOBCODE);
  _assignresource* a0 = engine.GetAssignResource(j, 0);
  if (a0 == NULL) {
    Log(IDS_VELK_LEVEL_NO_ROW, code.c_str());
    return false;
  }
  std::string res = FIELD(a0->RESCODE);
  _resource* pRes = engine.FindResource(res.c_str());
  if (pRes == NULL) {
    Log(IDS_VELK_LEVEL_NO_RESOURCE, code.c_str(), res.c_str());
    return false;
  }
  // The number handed to the lookup starts at the second character of RESERVE1.
  _ability* pAbility = engine.FindAbility(FIELD(j->ITEMCODE).c_str(), res.c_str(), atoi(a0->RESERVE1 + 1));
  if (pAbility == NULL) {
    Log(IDS_VELK_LEVEL_NO_ABILITY, code.c_str(), FIELD(j->ITEMCODE).c_str(), res.c_str());
    return false;
  }
  work.reset(new CJobWork);
  CJobWork& w = *work;
  w.m_pJob = j;
  w.m_pLot = pLot;
  w.m_pAbility = pAbility;
  w.m_pResource = pRes;
  w.m_nTolerance = engine.GetInterruptTolerance(pRes);
  // The rows are copied, so placement works on the copies and the table rows keep their values
  // until a commit.
  w.m_assign.assign(1, *a0);
  VelkCopyText(w.m_assign[0].CONSTRAINRESQTY, sizeof w.m_assign[0].CONSTRAINRESQTY,
               FIELD(pRes->CONSTRAINRESQTY).c_str());
  // Sub-resource rows are expected without gaps from 1: the first missing row ends the list.
  for (int i = 1; i <= MAX_SUB_ROWS; i++) {
    _assignresource* a = engine.GetAssignResource(j, i);
    if (a == NULL) break;
    _resource* pSub = engine.FindResource(FIELD(a->RESCODE).c_str());
    if (pSub == NULL) {
      Log(IDS_VELK_LEVEL_NO_SUBRES, code.c_str(), FIELD(a->RESCODE).c_str());
      return false;
    }
    w.m_assign.push_back(*a);
    VelkCopyText(w.m_assign.back().CONSTRAINRESQTY, sizeof a->CONSTRAINRESQTY, FIELD(pSub->CONSTRAINRESQTY).c_str());
    w.m_nSubRes++;
  }
  // The resume, serial-wait and pass-text requests hold for one job and are cleared below. The
  // earliest start is not, since it must reach several jobs until pMinStartJob comes up.
  w.m_bResume = bResume;
  w.m_tResume = tResume;
  w.m_bMinStart = bMinStart;
  w.m_tMinStart = tMinStart;
  w.m_bSerialWait = bSerialWait;
  memcpy(w.m_szPassText, szPassText, sizeof w.m_szPassText);
  w.m_pSerialTimes = &serial;
  bResume = 0;
  bSerialWait = 0;
  szPassText[0] = '\0';
  return true;
}

// Without capacity limits: a resource the run may overload, or a forced lot.
bool CLevelPass::Unconstrained() const {
  // Reads the work area, so FillWork must have succeeded first. A resource marked 'Y' keeps its
  // capacity limit unless the lot is forced.
  const _resource* pRes = work->m_pResource;
  return (params.m_nResCndEnb != 0 && pRes->CONSTRAINRESQTY[0] != 'Y') || params.m_nRetry != 0;
}

// Row 0's amount and the routine of the recorded main resource's type.
int CLevelPass::Place(_job* j) {
  CJobWork& w = *work;
  const _resource* pRes = w.m_pResource;
  const double dRequest = w.m_pAbility->REQUESTQTY;
  const bool bFree = Unconstrained();
  // Types E, M and P take the requested amount as it stands, while R scales it by the job: a
  // request of 2 for quantity 50 gives 100. An unknown type answers -1 and ends up in Failure.
  switch (pRes->RESTYPE[0]) {
    case 'E':
    case 'M':
    case 'P': w.m_assign[0].RESQTY = dRequest; break;
    case 'R': w.m_assign[0].RESQTY = dRequest * j->QTY; break;
    case 'F':
      w.m_assign[0].RESQTY = kRateLoadedQty;
      return bFree ? engine.PlaceUnconstrainedTypeF(NULL, &w, pLot) : engine.PlaceOnTypeF(NULL, &w, pLot);
    default: Log(IDS_VELK_BAD_RESTYPE, FIELD(pRes->RESTYPE).c_str(), FIELD(pRes->RESCODE).c_str()); return -1;
  }
  if (bFree) return engine.PlaceUnconstrained(NULL, &w, pLot);
  return pRes->RESTYPE[0] == 'M' ? engine.PlaceOnTypeM(NULL, &w, pLot) : engine.PlaceOnTypeEPR(NULL, &w, pLot);
}

// The placement committed, or the first re-placement request it raised served; a request
// that cannot be served is a failure.
CLevelPass::Next CLevelPass::Commit(int c, _job* j) {
  CJobWork& w = *work;
  // Requests are served in the order wait time, rack, serial occupation. One is served per visit,
  // and the job is committed only when none is raised.
  if (!w.m_bWaitRetry && !w.m_bRackRetry && !w.m_bSerialRetry) {
    if (engine.CommitJobAssignment(&w, params.m_nStockCalEnb) != 0) return Failure(c, j);
    tLastPlaced = j->JOBSTART;
    VelkReportCutDown(engine, w);
    return Handled(c);
  }
  if (w.m_bWaitRetry) {
    // May move c, so the loop goes on from the row this call leaves there.
    if (engine.ReplaceForWaitTime(&w, &c, resume) != 0) return Failure(c, j);
    bResume = 1;
    bMinStart = 0;
    pMinStartJob = NULL;
    bSerialWait = 0;
    return Handled(c);
  }
  if (w.m_bRackRetry) {
    if (engine.ReplaceForRackLimit(&w, &c) != 0) return Failure(c, j);
    // Kept together with the job that raised it, so HandleJob knows when the bound ends.
    bMinStart = 1;
    tMinStart = w.m_tMinStart;
    pMinStartJob = j;
    bResume = 0;
    bSerialWait = 0;
    return Handled(c);
  }
  if (engine.ReplaceForSerialOccupation(&w, &c) != 0) return Failure(c, j);
  bSerialWait = 1;
  // The text is carried over in the pass because the next FillWork replaces the work area; the
  // terminator is set in case the source fills the buffer.
  memcpy(szPassText, w.m_szPassText, sizeof szPassText);
  szPassText[sizeof szPassText - 1] = '\0';
  bResume = 0;
  bMinStart = 0;
  pMinStartJob = NULL;
  return Handled(c);
}

CLevelPass::Next CLevelPass::Failure(int c, _job* j) {
  // Remedies go from mild to strong: switch a failed backward lot to forward, then force the other
  // direction, then log and end the lot.
  if (bBackwardFailure && engine.SwitchLotToForward(pLot, &c) == 0) return Switched(c);
  bBackwardFailure = false;
  // Testing m_nRetry allows one forced attempt per visit; without it a lot that fails both ways
  // would flip forever.
  if (params.m_nScdOverStackEnb == 1 && params.m_nRetry == 0) {
    Log(IDS_VELK_FORCED, FIELD(j->JOBCODE).c_str());
    return Force(c, pLot->LOTTYPE[0] == 'F' ? 'B' : 'F');
  }
  j->PRODUCTTIME = 0;
  // When the rack was full, the related jobs are unassigned together with this one.
  if (work && work->m_bRackFull) engine.UnassignRelatedJobs(work.get());
  Log(IDS_VELK_NOT_PLACED, FIELD(j->JOBCODE).c_str());
  return Next{END_LOT, c};
}

CLevelPass::Next CLevelPass::Handled(int c) {
  bBackwardFailure = false;
  bLotHandled = true;
  return Next{NEXT, c};
}

bool CLevelPass::Finish() {
  if (bCollect) {
    // Quantities are distributed only under this setting, but the collection is freed either way.
    if (params.m_nBatchModifiedJobQty == 0) engine.DistributeCollectedJobs();
    engine.FreeCollection();
  }
  engine.SetProgress("", nLots, nLots);
  work.reset();
  serial.RemoveAllTimes();
  if (params.m_nCnfrmEnb == 1) engine.FixJobsBeforeConfirmation(params.m_tConfirm);
  engine.UpdateLotTimes(0);
  engine.RenumberAllLevels();
  // The chain stops at the first failure: nothing is saved unless the space was reserved, and the
  // item plans only after the resource plans.
  bool bWritten = VelkReserveWriteBack(engine) && engine.SaveResourcePlans() == 0 && engine.SaveItemPlans() == 0;
  if (bWritten) {
    const _velkslot* rp = engine.Slot<_resourceplan>();
    const _velkslot* ip = engine.Slot<_itemplan>();
    Log(IDS_VELK_LEVEL_PLAN_ROWS, engine.Count<_resourceplan>(), rp ? rp->nCapacity : 0, engine.Count<_itemplan>(),
        ip ? ip->nCapacity : 0);
    // Runs only after both plans are saved, so a failed write-back does not trigger it.
    engine.ComputeItemStock();
  }
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 gives
  // 512 ms.
  unsigned long nElapsed = (unsigned long)(GetTickCount() - (DWORD)nTick);
  if (bWritten) Log(IDS_VELK_LEVEL_END, nElapsed / 1000.0);
  engine.DropJobByLotIndex();
  delete[] lots;
  // Keeps the destructor from deleting the array a second time.
  lots = NULL;
  // A failure here still turns the result to false, so MakeLevel restores the tables even though
  // both plans were already saved.
  if (bWritten) bWritten = engine.SaveAssignResources(0) == 0;
  if (bWritten) engine.Beep(0);
  return bWritten;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
