// VelkLotPass.cpp - the frame of the lot-by-lot pass: indexes and plan data, the reset of
// the plan, the sweeps over the lot index, the steps after each lot (forced direction given
// back, stock entries, lots waiting for this one) and the write-back at the end of the run.
#include "VelkLotPass.h"
#include "VelkPassSteps.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {
enum { INITIAL_WORK_AREAS = 10, RESCHEDULE_SWEEPS = 8 };

#define FIELD(f) VelkFieldText((f), sizeof(f))
}  // namespace

int CVelkPlan::AssignLots(int nMaterialCheck, int nFinalRun) {
  if (m_pParam == NULL && RenewParam() != 0) return 0;
  CLotPass pass(*this, nMaterialCheck, nFinalRun);
  return pass.Run();
}

int CVelkPlan::AssignReschedule(const char* pszSortCode, char cDirection, int nResourceChoice) {
  if (m_pParam == NULL && RenewParam() != 0) return -1;
  CLotPass pass(*this, pszSortCode, cDirection, nResourceChoice);
  return pass.Run();
}

CLotPass::CLotPass(CVelkPlan& plan, int nMaterialCheck_, int nFinalRun_, Kind k)
    : kind(k), dNoQty(k == DBR ? 0 : 5e-6), engine(plan), params(*plan.m_pParam), nMaterialCheck(nMaterialCheck_),
      nFinalRun(nFinalRun_) {
  TakeCandidateLists();
  SwapSavedRoom(true);
}

CLotPass::CLotPass(CVelkPlan& plan, const char* pszSortCode, char cDir, int nChoice)
    : kind(RESCHEDULE), strSortCode(pszSortCode ? pszSortCode : ""), cSortDir(cDir == 'B' ? 'B' : 'F'),
      bOwnRows(nChoice != 1), dNoQty(0), engine(plan), params(*plan.m_pParam), nMaterialCheck(1), nFinalRun(1) {
  TakeCandidateLists();
  SwapSavedRoom(true);
}

CLotPass::~CLotPass() {
  // An early way out still leaves no index array of the pass behind.
  if (engine.m_pLotIndex == lots) engine.m_pLotIndex = NULL;
  delete[] lots;
  params.m_nRetry = 0;
  SwapSavedRoom(false);
}

// Borrows the engine's room for the saved rows (emptied: a pass puts back only what it took
// itself), and gives it back (the engine's comment). A pass inside another would borrow
// empty room and give back its own: no pass ever shares its copies.
void CLotPass::SwapSavedRoom(bool bBorrow) {
  savedJobs.swap(engine.m_passJobRoom);
  savedLots.swap(engine.m_passLotRoom);
  savedAssigns.swap(engine.m_passAssignRoom);
  if (!bBorrow) return;
  savedJobs.clear();
  savedLots.clear();
  savedAssigns.clear();
}

// The candidate lists hold VELK_MAX_WORK_AREAS entries each (64 KB together). The program's
// allocator keeps blocks of that size per thread (AfxBlockCache.h), so the next pass on the
// thread takes them back without the heap's lock: the optimiser runs a pass per evaluation.
void CLotPass::TakeCandidateLists() {
  resources.assign(VELK_MAX_WORK_AREAS, NULL);
  abilities.assign(VELK_MAX_WORK_AREAS, NULL);
}

void CLotPass::Log(UINT nId, ...) {
  va_list args;
  va_start(args, nId);
  engine.WriteLogV(engine.LoadMessage(nId, 0), args);
  va_end(args);
}

int CLotPass::Run() {
  if (kind == RESCHEDULE)
    PrepareReschedule();
  else if (!Prepare())
    return Abandon();
  if (kind == PROCESS_LOT)
    RunPhases();
  else if (kind == DBR)
    RunDbr();
  else
    RunSweeps();
  return engine.Abandoned() ? Abandon() : Finish();
}

// On a large plan each step takes a while: an abandoned run (L5) stops between them.
bool CLotPass::Prepare() {
  nTick = GetTickCount();
  // The pass changes JOB and LOT rows in place; a write-back the host cannot take puts
  // them back, so the host's tables never disagree with one another.
  TakeRows<_job>(savedJobs);
  TakeRows<_lot>(savedLots);
  TakeRows<_assignresource>(savedAssigns);
  engine.BuildMasterIndexes(0xffff);
  engine.BuildPlanIndexes(7);
  if (engine.PollAbandoned()) return false;
  engine.LoadResourcePlans();
  if (engine.PollAbandoned()) return false;
  engine.LoadItemPlans();
  if (engine.PollAbandoned()) return false;
  bPegPre = kind != DBR && params.m_nPegging == 1 && nFinalRun != 1;
  bCollect = params.m_nBatchKikanSel != 0 && params.m_nBatchMode == 1;
  if (!bPegPre && bCollect) engine.CollectJobs();
  if (nMaterialCheck == 0) params.m_nStockMtrCndEnb = 0;
  if (nFinalRun == 0) params.m_nStockCndEnb = 0;
  VelkLogPassStart(engine);
  const int nJobs = engine.Count<_job>();
  delete[] engine.m_pJobByLot;
  engine.m_pJobByLot = new CJobIndex[nJobs + 2];
  engine.m_nJobByLotCount = nJobs;
  engine.SortJobsByLot();
  if (engine.PollAbandoned()) return false;
  lots = new CLotIndex[engine.m_nPlannedLots + 2];
  engine.m_pLotIndex = lots;
  engine.BuildLotIndex(lots, kind == DBR ? 2 : 0);
  nLots = engine.m_nPlannedLots;
  retry.assign((size_t)nLots + 1, 0);
  // The plan is reset lot by lot (the process-lot pass: every row in table order); fixed jobs
  // go back where they were recorded.
  if (kind == PROCESS_LOT || kind == DBR) VelkResetAllJobs(engine);
  for (int i = 0; i < nLots && kind == LOTS; i++) {
    _lot* l = lots[i].m_pLot;
    if (l == NULL) continue;
    _job* j = engine.FindLotJob(FIELD(l->LOTCODE).c_str(), l->LOTNUMBER, 0);
    _job* end = engine.Rows<_job>() + nJobs;
    for (; j != NULL && j < end && j->LOTNUMBER == l->LOTNUMBER && VELK_FIELD_CMP(j->LOTCODE, l->LOTCODE) == 0; j++)
      VelkResetJob(engine, j);
  }
  if (!bPegPre && bCollect) engine.SumCollectedQuantities(1);
  MakeWorkState();
  return true;
}

// The caller has built the indexes, loaded the plan and taken the jobs to place off it: only
// unassigned jobs fixed in time and resource go back to their place; no other job is reset.
void CLotPass::PrepareReschedule() {
  nTick = GetTickCount();
  TakeRows<_job>(savedJobs);
  TakeRows<_lot>(savedLots);
  TakeRows<_assignresource>(savedAssigns);
  const int nJobs = engine.Count<_job>();
  delete[] engine.m_pJobByLot;
  engine.m_pJobByLot = new CJobIndex[nJobs + 2];
  engine.m_nJobByLotCount = nJobs;
  engine.SortJobsByLot();
  lots = new CLotIndex[engine.m_nPlannedLots + 2];
  engine.m_pLotIndex = lots;
  engine.BuildLotIndex(lots, 1);
  nLots = engine.m_nPlannedLots;
  retry.assign((size_t)nLots + 1, 0);
  _job* rows = engine.Rows<_job>();
  for (int i = 0; i < nJobs; i++)
    if (CVelkPlan::IsTimeAndResourceFixed(rows[i].FIXEDFLAG[0]) && rows[i].ASSIGNFLAG[0] == '0')
      engine.PlaceFixedJobs(&rows[i], params.m_nStockCalEnb);
  MakeWorkState();
}

void CLotPass::MakeWorkState() {
  params.m_nRetry = 0;
  for (int k = 0; k < INITIAL_WORK_AREAS; k++) {
    works.emplace_back(new CJobWork);
    weights.emplace_back(new CResWeight);
  }
  lsc.reset(new CLscControl(engine.Count<_lot>()));
}

void CLotPass::RunSweeps() {
  const bool bResched = kind == RESCHEDULE;
  nSweeps = params.IsStockCheck() ? (bResched ? RESCHEDULE_SWEEPS : params.m_nRetryCount) : 1;
  engine.SetProgress("", nLots, 0);
  const bool bNoLimits = bPegPre || bResched;
  nLotLimit = engine.GetDebugLotCount();
  if (nLotLimit < 1 || bNoLimits) nLotLimit = nLots + 1;
  nJobLimit = bNoLimits || engine.GetDebugJobCount() < 1 ? 0 : engine.GetDebugJobCount();
  strStopJob = bNoLimits ? "" : engine.GetDebugJobCode();
  bool bLotLimit = false;
  for (nSweep = 0; nSweep < nSweeps; nSweep++) {
    bRestartSweep = false;
    if (bResched) {
      if (params.IsStockCheck() && nSweep > 0 && std::find(retry.begin(), retry.end(), 1) == retry.end()) break;
      engine.SortLots(lots, NULL, (char)(cSortDir + 1), strSortCode.c_str());
    }
    for (int i = 0; i < nLots && !engine.PollAbandoned();) {
      if (i >= nLotLimit) {
        engine.WriteLog("***** Developer Tool * Lot Count %d/%d *****", i, nLots);
        bLotLimit = true;
        break;
      }
      bool bEndSweep = false;
      int nLast = PlanLot(i, &bEndSweep);
      if (bEndSweep || bRestartSweep || bJobLimitReached) break;
      i = nLast + 1;
    }
    if (engine.Abandoned()) break;
    engine.ReportWaitingLots(*lsc, 0);
    lsc->RemoveAll();
    bReturnRemembered = false;
    pending.clear();
    if (bRestartSweep) {
      nSweep--;
      continue;
    }
    if (bLotLimit || bJobLimitReached) break;
  }
}

int CLotPass::PlanLot(int i, bool* pEndSweep) {
  CLotIndex* e = &lots[i];
  if (e->m_pLot == NULL) return i;
  if (params.IsStockCheck() && nSweep > 0 && retry[(size_t)i] == 0) return i;
  // A reschedule keeps the mark: a lot once short is taken in every later sweep.
  if (kind == LOTS) retry[(size_t)i] = 0;
  pLot = e->m_pLot;
  nLotPos = i;
  std::string code = FIELD(pLot->LOTCODE);
  _job* first = kind == RESCHEDULE ? e->m_pFirstJob : engine.FindLotJob(code.c_str(), pLot->LOTNUMBER, 0);
  if (first == NULL) {
    Log(IDS_VELK_LOT_MISSING, code.c_str(), pLot->LOTNUMBER);
    return i;
  }
  CString label = code.c_str();
  if (nSweep > 0) label.Format("%s RETRY(%d/%d)", code.c_str(), nSweep + 1, nSweeps);
  engine.SetProgressText(label, (int)((long long)(nSweep + 1) * (i + 1) / (nSweeps > 0 ? nSweeps : 1)));
  bMinStart = 0;
  pMinStartJob = NULL;
  bStop = false;
  JobLoop((int)(first - engine.Rows<_job>()));
  return AfterLot(i, pEndSweep);
}

void CLotPass::JobLoop(int c) {
  const int nJobs = engine.Count<_job>();
  while (c >= -1 && c < nJobs && !bStop) {
    if (c >= 0 && !SameLot(c)) break;
    Next n = c < 0 ? Next{NEXT, c} : HandleJob(c);
    if (n.step == END_LOT || n.step == RESTART_SWEEP || n.step == STOP_ALL) break;
    c = n.nRow + 1;
  }
}

bool CLotPass::SameLot(int c) const {
  const _job& j = engine.Rows<_job>()[c];
  return j.LOTNUMBER == pLot->LOTNUMBER && VELK_FIELD_CMP(j.LOTCODE, pLot->LOTCODE) == 0;
}

int CLotPass::AfterLot(int i, bool* pEndSweep) {
  // The direction letter of a forced lot always goes back, however the visit ended.
  if (params.m_nRetry) {
    pLot->LOTTYPE[0] = cSavedDir;
    params.m_nRetry = 0;
  }
  if (bJobLimitReached || bRestartSweep) return i;
  if (bStop) {
    engine.WriteLog("* **** Developer Tool * Job Code %s *****[%d]", strStopJob.c_str(), i + 1);
    engine.WriteDebugJobCode(strStopJob.c_str());
    *pEndSweep = true;
    return i;
  }
  if (!bPegPre && params.m_nBatchKikanSel != 0 && bLotHandled) {
    int nTaken = TakeSatisfiedPending();
    if (nTaken >= 0) {
      bLotHandled = false;
      return nTaken - 1;
    }
  }
  int nLast = i;
  nLast = lsc->NextSweepPosition(nLast, pLot, lots, bReturnRemembered, bLotHandled);
  bLotHandled = false;
  return nLast;
}

// A lot that stopped on a stock shortage is planned again as soon as another lot made the
// stock it lacked: the first such entry is taken and the sweep goes on at its lot. An entry
// whose item has no plan yet stays pending without hiding the entries behind it.
int CLotPass::TakeSatisfiedPending() {
  for (size_t k = 0; k < pending.size(); k++) {
    const Pending& p = pending[k];
    CItemPlan* plan = NULL;
    if (p.pItem == NULL || engine.FindItemPlans(FIELD(p.pItem->ITEMCODE).c_str(), &plan) != 0 || plan == NULL ||
        plan->empty())
      continue;
    double dStock = plan->back()->TOTALQTY;
    const _lot* l = lots[p.nPosition].m_pLot;
    bool bForward = l != NULL && l->LOTTYPE[0] == 'F';
    bool bMet = bForward ? dStock + kStockTolerance > p.dQty : dStock - kStockTolerance < -p.dQty;
    if (!bMet) continue;
    int nPosition = p.nPosition;
    pending.erase(pending.begin() + (long)k);
    return nPosition;
  }
  return -1;
}

template <class T> void CLotPass::TakeRows(std::vector<T>& copy) const {
  const T* p = engine.Rows<T>();
  copy.assign(p, p + engine.Count<T>());
}

template <class T> void CLotPass::PutRowsBack(const std::vector<T>& copy) const {
  // Only the rows the pass changed in place: it never adds or removes any.
  if (engine.Count<T>() == (int)copy.size() && !copy.empty()) memcpy(engine.Rows<T>(), copy.data(), copy.size() * sizeof(T));
}

int CLotPass::Finish() {
  if (nJobLimit > 0) engine.WriteLog("Job Loop Count %d", nJobsHandled);
  if (!bPegPre && bCollect) {
    if (params.m_nBatchModifiedJobQty == 0) engine.DistributeCollectedJobs();
    engine.FreeCollection();
  }
  engine.SetProgress("", nLots, nLots);
  works.clear();
  weights.clear();
  nextRes.RemoveAll();
  serial.RemoveAllTimes();
  if (params.m_nCnfrmEnb == 1) engine.FixJobsBeforeConfirmation(params.m_tConfirm);
  engine.UpdateLotTimes(kind == RESCHEDULE ? 1 : 0);
  engine.RenumberAllLevels();
  bool bWritten = VelkReserveWriteBack(engine) && engine.SaveResourcePlans() == 0 && engine.SaveItemPlans() == 0;
  if (bWritten) {
    if (kind == LOTS) Log(IDS_VELK_PLAN_ROWS, engine.Count<_resourceplan>(), engine.Count<_itemplan>());
    engine.ComputeItemStock();
  }
  delete[] engine.m_pJobByLot;
  engine.m_pJobByLot = NULL;
  engine.m_nJobByLotCount = 0;
  engine.m_nJobByLotFilled = 0;
  // The lot order of this run stays for the optimiser; the working index goes.
  engine.KeepLotIndex(lots, nLots);
  engine.m_pLotIndex = NULL;
  delete[] lots;
  lots = NULL;
  if (bWritten) bWritten = engine.SaveAssignResources(0) == 0;
  if (!bWritten) {
    engine.WriteLog("The plan was not written back; JOB and LOT are as before the run.");
    PutRowsBack(savedJobs);
    PutRowsBack(savedLots);
    PutRowsBack(savedAssigns);
  }
  // The caller of a reschedule writes the closing line itself.
  if (kind == RESCHEDULE) return bWritten ? 0 : -1;
  if (kind == DBR) params.m_nAssgPrdctEnd = nSavedAssgPrdctEnd;
  unsigned long nElapsed = (unsigned long)(GetTickCount() - (DWORD)nTick);
  Log(IDS_VELK_PASS_END, nElapsed / 1000.0, nCandidates);
  engine.Beep(0);
  return bWritten ? 0 : -1;
}

// ---- the lot order kept for the optimiser ----------------------------------------------------
void CVelkPlan::KeepLotIndex(const CLotIndex* pEntries, int nCount) {
  CLotIndex* kept = new CLotIndex[(size_t)nCount + 2];
  m_keptLotKeys.clear();
  m_keptLotKeys.reserve((size_t)nCount);
  const _order* pOrders = Rows<_order>();
  for (int i = 0; i < nCount; i++) {
    kept[i].CopyFrom(pEntries[i]);
    const _lot* l = pEntries[i].m_pLot;
    const _order* o = pEntries[i].m_pOrder;
    int nOrderRow = o != NULL && pOrders != NULL ? (int)(o - pOrders) : -1;
    m_keptLotKeys.push_back(CKeptLotKey{l != NULL ? FIELD(l->LOTCODE) : std::string(), l != NULL ? l->LOTNUMBER : 0,
                                        nOrderRow});
  }
  m_pKeptLotIndex.reset(kept, std::default_delete<CLotIndex[]>());
  m_nKeptLotCount = nCount;
}

// Row addresses are good only until the host moves a table: the kept entries are pointed at
// the rows that hold their keys now (null when the lot is gone).
void CVelkPlan::RefreshKeptLots() {
  CLotIndex* kept = m_pKeptLotIndex.get();
  if (kept == NULL) return;
  _order* pOrders = Rows<_order>();
  const int nOrders = Count<_order>();
  for (int i = 0; i < m_nKeptLotCount && i < (int)m_keptLotKeys.size(); i++) {
    const CKeptLotKey& k = m_keptLotKeys[(size_t)i];
    kept[i].m_pLot = k.strLot.empty() ? NULL : FindLot(k.strLot.c_str(), k.nLotNo);
    kept[i].m_pOrder = NULL;
    if (kept[i].m_pLot == NULL) continue;
    if (k.nOrderRow >= 0 && k.nOrderRow < nOrders && FIELD(pOrders[k.nOrderRow].LOTCODE) == k.strLot) {
      kept[i].m_pOrder = &pOrders[k.nOrderRow];
      continue;
    }
    for (int r = 0; r < nOrders && kept[i].m_pOrder == NULL; r++)
      if (FIELD(pOrders[r].LOTCODE) == k.strLot) kept[i].m_pOrder = &pOrders[r];
  }
}

// The complete scheduling (VelkFullPass.cpp) keeps and restores the same tables.
template void CLotPass::TakeRows<_job>(std::vector<_job>&) const;
template void CLotPass::TakeRows<_lot>(std::vector<_lot>&) const;
template void CLotPass::TakeRows<_assignresource>(std::vector<_assignresource>&) const;
template void CLotPass::PutRowsBack<_job>(const std::vector<_job>&) const;
template void CLotPass::PutRowsBack<_lot>(const std::vector<_lot>&) const;
template void CLotPass::PutRowsBack<_assignresource>(const std::vector<_assignresource>&) const;

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
