// VelkLotPass.cpp - the frame of the lot-by-lot pass: indexes and plan data, the reset of
// the plan, the sweeps over the lot index, the steps after each lot (forced direction given
// back, stock entries, lots waiting for this one) and the write-back at the end of the run.
#include "VelkLotPass.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {
enum { INITIAL_WORK_AREAS = 10 };
const double kStockTolerance = 5e-6;

std::string FieldText(const char* p, size_t n) { return std::string(p, (size_t)VelkFieldLength(p, (int)n)); }
#define FIELD(f) FieldText((f), sizeof(f))
CString TimeText(__time64_t t) { return CTime(t).Format("%Y/%m/%d %H:%M:%S"); }
}  // namespace

int CVelkPlan::AssignLots(int nMaterialCheck, int nFinalRun) {
  if (m_pParam == NULL && RenewParam() != 0) return 0;
  CLotPass pass(*this, nMaterialCheck, nFinalRun);
  return pass.Run();
}

CLotPass::CLotPass(CVelkPlan& plan, int nMaterialCheck_, int nFinalRun_)
    : m(plan), P(*plan.m_pParam), nMaterialCheck(nMaterialCheck_), nFinalRun(nFinalRun_),
      resources(VELK_MAX_WORK_AREAS, NULL), abilities(VELK_MAX_WORK_AREAS, NULL) {}

CLotPass::~CLotPass() {
  // An early way out still leaves no index array of the pass behind.
  if (m.m_pLotIndex == lots) m.m_pLotIndex = NULL;
  delete[] lots;
  P.m_nRetry = 0;
}

void CLotPass::Log(UINT nId, ...) {
  va_list args;
  va_start(args, nId);
  m.WriteLogV(m.LoadMessage(nId, 0), args);
  va_end(args);
}

int CLotPass::Run() {
  Prepare();
  RunSweeps();
  return Finish();
}

void CLotPass::Prepare() {
  nTick = GetTickCount();
  // The pass changes JOB and LOT rows in place; a write-back the host cannot take puts
  // them back, so the host's tables never disagree with one another.
  TakeRows<_job>(savedJobs);
  TakeRows<_lot>(savedLots);
  m.BuildMasterIndexes(0xffff);
  m.BuildPlanIndexes(7);
  m.LoadResourcePlans();
  m.LoadItemPlans();
  bPegPre = P.m_nPegging == 1 && nFinalRun != 1;
  bCollect = P.m_nBatchKikanSel != 0 && P.m_nBatchMode == 1;
  if (!bPegPre && bCollect) m.CollectJobs();
  if (nMaterialCheck == 0) P.m_nStockMtrCndEnb = 0;
  if (nFinalRun == 0) P.m_nStockCndEnb = 0;
  CString yes = m.LoadMessage(IDS_VELK_YES, 1), no = m.LoadMessage(IDS_VELK_NO, 2);
  Log(IDS_VELK_PASS_START, (LPCSTR)TimeText(P.m_tPeriodStart), (LPCSTR)TimeText(P.m_tPeriodEnd), m.Count<_job>(),
      (LPCSTR)(P.m_nStockCalEnb == 1 ? yes : no), (LPCSTR)(P.m_nStockMtrCndEnb == 1 ? yes : no),
      (LPCSTR)(P.m_nStockCndEnb == 1 ? yes : no));
  const int nJobs = m.Count<_job>();
  delete[] m.m_pJobByLot;
  m.m_pJobByLot = new CJobIndex[nJobs + 2];
  m.m_nJobByLotCount = nJobs;
  m.SortJobsByLot();
  lots = new CLotIndex[m.m_nPlannedLots + 2];
  m.m_pLotIndex = lots;
  m.BuildLotIndex(lots, 0);
  nLots = m.m_nPlannedLots;
  retry.assign((size_t)nLots + 1, 0);
  // The plan is reset lot by lot; fixed jobs go back where they were recorded.
  for (int i = 0; i < nLots; i++) {
    _lot* l = lots[i].m_pLot;
    if (l == NULL) continue;
    _job* j = m.FindLotJob(FIELD(l->LOTCODE).c_str(), l->LOTNUMBER, 0);
    _job* end = m.Rows<_job>() + nJobs;
    for (; j != NULL && j < end && j->LOTNUMBER == l->LOTNUMBER && VELK_FIELD_CMP(j->LOTCODE, l->LOTCODE) == 0; j++) {
      VelkCopyText(j->ASSIGNFLAG, sizeof j->ASSIGNFLAG, "0");
      char f = j->FIXEDFLAG[0];
      if (CVelkPlan::IsTimeAndResourceFixed(f)) {
        m.PlaceFixedJobs(j, P.m_nStockCalEnb);
      } else if (!CVelkPlan::IsTimeFixed(f)) {
        j->JOBSTART = j->JOBEND = j->INTSTART = j->INTEND = j->INTBSTART = j->INTBEND = 0;
        j->PRODUCTTIME = 0;
      }
    }
  }
  if (!bPegPre && bCollect) m.SumCollectedQuantities(1);
  P.m_nRetry = 0;
  for (int k = 0; k < INITIAL_WORK_AREAS; k++) {
    works.emplace_back(new CJobWork);
    weights.emplace_back(new CResWeight);
  }
  lsc.reset(new CLscControl(m.Count<_lot>()));
}

void CLotPass::RunSweeps() {
  nSweeps = P.IsStockCheck() ? P.m_nRetryCount : 1;
  m.SetProgress("", nLots, 0);
  nLotLimit = m.GetDebugLotCount();
  if (nLotLimit < 1 || bPegPre) nLotLimit = nLots + 1;
  nJobLimit = bPegPre || m.GetDebugJobCount() < 1 ? 0 : m.GetDebugJobCount();
  strStopJob = bPegPre ? "" : m.GetDebugJobCode();
  bool bLotLimit = false;
  for (nSweep = 0; nSweep < nSweeps; nSweep++) {
    bRestartSweep = false;
    for (int i = 0; i < nLots; i++) {
      if (i >= nLotLimit) {
        m.WriteLog("***** Developer Tool * Lot Count %d/%d *****", i, nLots);
        bLotLimit = true;
        break;
      }
      bool bEndSweep = false;
      PlanLot(i, bEndSweep);
      if (bEndSweep || bRestartSweep || bJobLimitReached) break;
    }
    m.ReportWaitingLots(*lsc, 0);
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

void CLotPass::PlanLot(int& i, bool& bEndSweep) {
  CLotIndex* e = &lots[i];
  if (e->m_pLot == NULL) return;
  if (P.IsStockCheck() && nSweep > 0 && retry[(size_t)i] == 0) return;
  retry[(size_t)i] = 0;
  pLot = e->m_pLot;
  nLotPos = i;
  std::string code = FIELD(pLot->LOTCODE);
  _job* first = m.FindLotJob(code.c_str(), pLot->LOTNUMBER, 0);
  if (first == NULL) {
    Log(IDS_VELK_LOT_MISSING, code.c_str(), pLot->LOTNUMBER);
    return;
  }
  CString label = code.c_str();
  if (nSweep > 0) label.Format("%s RETRY(%d/%d)", code.c_str(), nSweep + 1, nSweeps);
  m.SetProgressText(label, (int)((long long)(nSweep + 1) * (i + 1) / (nSweeps > 0 ? nSweeps : 1)));
  bMinStart = 0;
  pMinStartJob = NULL;
  bStop = false;
  JobLoop((int)(first - m.Rows<_job>()));
  AfterLot(i, bEndSweep);
}

void CLotPass::JobLoop(int c) {
  const int nJobs = m.Count<_job>();
  while (c >= -1 && c < nJobs && !bStop) {
    if (c >= 0 && !SameLot(c)) break;
    Step s = c < 0 ? NEXT : HandleJob(c);
    if (s == END_LOT || s == RESTART_SWEEP || s == STOP_ALL) break;
    c++;
  }
}

bool CLotPass::SameLot(int c) const {
  const _job& j = m.Rows<_job>()[c];
  return j.LOTNUMBER == pLot->LOTNUMBER && VELK_FIELD_CMP(j.LOTCODE, pLot->LOTCODE) == 0;
}

void CLotPass::AfterLot(int& i, bool& bEndSweep) {
  // The direction letter of a forced lot always goes back, however the visit ended.
  if (P.m_nRetry) {
    pLot->LOTTYPE[0] = cSavedDir;
    P.m_nRetry = 0;
  }
  if (bJobLimitReached || bRestartSweep) return;
  if (bStop) {
    m.WriteLog("* **** Developer Tool * Job Code %s *****[%d]", strStopJob.c_str(), i + 1);
    m.WriteDebugJobCode(strStopJob.c_str());
    bEndSweep = true;
    return;
  }
  if (!bPegPre && P.m_nBatchKikanSel != 0 && bLotHandled && TakeSatisfiedPending(i)) {
    bLotHandled = false;
    return;
  }
  if (bReturnRemembered) {
    CLotIndex* pEntry = NULL;
    lsc->GetRemembered(i, pEntry);
    bReturnRemembered = false;
  }
  if (bLotHandled) {
    int nPos = i;
    CLotIndex* pEntry = &lots[i];
    if (lsc->Lookup(pLot, pLot->LOTNUMBER, nPos, pEntry) == 0) {
      lsc->Remove(pLot, pLot->LOTNUMBER);
      i = nPos;
      bReturnRemembered = true;
    }
  }
  bLotHandled = false;
}

// A lot that stopped on a stock shortage is planned again as soon as another lot made the
// stock it lacked: the first such entry is taken and the loop goes on at its lot. An entry
// whose item has no plan yet stays pending without hiding the entries behind it.
bool CLotPass::TakeSatisfiedPending(int& i) {
  for (size_t k = 0; k < pending.size(); k++) {
    const Pending& p = pending[k];
    CItemPlan* plan = NULL;
    if (p.pItem == NULL || m.FindItemPlans(FIELD(p.pItem->ITEMCODE).c_str(), &plan) != 0 || plan == NULL ||
        plan->empty())
      continue;
    double dStock = plan->back()->TOTALQTY;
    const _lot* l = lots[p.nPosition].m_pLot;
    bool bForward = l != NULL && l->LOTTYPE[0] == 'F';
    bool bMet = bForward ? dStock + kStockTolerance > p.dQty : dStock - kStockTolerance < -p.dQty;
    if (!bMet) continue;
    i = p.nPosition - 1;
    pending.erase(pending.begin() + (long)k);
    return true;
  }
  return false;
}

template <class T> void CLotPass::TakeRows(std::vector<T>& copy) const {
  const T* p = m.Rows<T>();
  copy.assign(p, p + m.Count<T>());
}

template <class T> void CLotPass::PutRowsBack(const std::vector<T>& copy) const {
  // Only the rows the pass changed in place: it never adds or removes any.
  if (m.Count<T>() == (int)copy.size() && !copy.empty()) memcpy(m.Rows<T>(), copy.data(), copy.size() * sizeof(T));
}

// Room for n rows in a plan table before anything is written: a growth the host refuses
// leaves the table as it was and is logged.
bool CLotPass::Reserve(const char* pszTable, _velkslot* s, size_t n) {
  if (s == NULL || n > 0x7FFFFFFF) return false;
  if ((int)n <= s->nCapacity) return true;
  if (m.RequestTableGrowth(pszTable, (int)n) == 0 && s->pRecords != NULL && s->nCapacity >= (int)n) return true;
  m.WriteLog("%s could not be enlarged.[%d][%d]", pszTable, (int)n, s->nCapacity);
  return false;
}

// The resource plans, item plans and assigned resources are written together or not at all.
bool CLotPass::ReserveWriteBack() {
  size_t nResPlans = 0, nItemPlans = 0;
  for (auto& kv : m.m_mapTimeline) nResPlans += kv.second->size();
  for (auto& kv : m.m_mapItemPlan) nItemPlans += kv.second->size();
  return Reserve("RESOURCEPLAN", m.Slot<_resourceplan>(), nResPlans) &&
         Reserve("ITEMPLAN", m.Slot<_itemplan>(), nItemPlans) &&
         Reserve("ASSIGNRESOURCE", m.Slot<_assignresource>(), (size_t)m.m_assignRes.GetTotal());
}

int CLotPass::Finish() {
  if (nJobLimit > 0) m.WriteLog("Job Loop Count %d", nJobsHandled);
  if (!bPegPre && bCollect) {
    if (P.m_nBatchModifiedJobQty == 0) m.DistributeCollectedJobs();
    m.FreeCollection();
  }
  m.SetProgress("", nLots, nLots);
  works.clear();
  weights.clear();
  nextRes.RemoveAll();
  serial.RemoveAllTimes();
  if (P.m_nCnfrmEnb == 1) m.FixJobsBeforeConfirmation(P.m_tConfirm);
  m.UpdateLotTimes(0);
  m.RenumberAllLevels();
  bool bWritten = ReserveWriteBack() && m.SaveResourcePlans() == 0 && m.SaveItemPlans() == 0;
  if (bWritten) {
    Log(IDS_VELK_PLAN_ROWS, m.Count<_resourceplan>(), m.Count<_itemplan>());
    m.ComputeItemStock();
  }
  delete[] m.m_pJobByLot;
  m.m_pJobByLot = NULL;
  m.m_nJobByLotCount = 0;
  m.m_nJobByLotFilled = 0;
  // The lot order of this run stays for the optimiser; the working index goes.
  m.KeepLotIndex(lots, nLots);
  m.m_pLotIndex = NULL;
  delete[] lots;
  lots = NULL;
  if (bWritten) bWritten = m.SaveAssignResources(0) == 0;
  if (!bWritten) {
    m.WriteLog("The plan was not written back; JOB and LOT are as before the run.");
    PutRowsBack(savedJobs);
    PutRowsBack(savedLots);
  }
  unsigned long nElapsed = (unsigned long)(GetTickCount() - (DWORD)nTick);
  Log(IDS_VELK_PASS_END, nElapsed / 1000.0, nCandidates);
  m.Beep(0);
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
