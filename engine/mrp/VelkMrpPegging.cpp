// VelkMrpPegging.cpp - the intermediate stock allocation stage: the stock entries with a dummy
// issue per lot, a provisional assignment of every job, the pegging work maps over its item
// plans, the stock passes repeated until nothing changes, the rebuilt jobs and their writes
// (room for all of them asked first), and the storehouse and item plans with the pegging's
// dummy movements.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))


// Process order decides first, then the item code. PropagateQuantityChange takes the first input
// line whose item matches, so when an item is listed twice for a process, the line with the lower
// process order supplies the required quantity.
bool InputLess(const CCompItemPair& a, const CCompItemPair& b) {
  if (a.pComp->PROCESSORDER != b.pComp->PROCESSORDER) return a.pComp->PROCESSORDER < b.pComp->PROCESSORDER;
  return strcmp(a.pComp->INITEMCODE, b.pComp->INITEMCODE) < 0;
}

// This order matters to the carry-down: an increase goes whole to the first job of a group that
// may change, so job 1 of a process is tried before job 2.
bool JobPtrLess(const _job* a, const _job* b) {
  if (a->PROCESSORDER != b->PROCESSORDER) return a->PROCESSORDER < b->PROCESSORDER;
  return a->JOBNUMBER < b->JOBNUMBER;
}

// Dummy rows are known only by their COMMENTS text. WritePeggedPlan leaves them out of its row
// count because the new dummy rows are counted from m_lstDummyStock.
bool IsDummyRow(const _storehouse& r) {
  std::string c = VELK_FIELD(r, COMMENTS);
  return c == kDummyIn || c == kDummyOut;
}
}  // namespace

// Returns 0 when pegging is off or there is nothing to peg, and -1 once a stage fails. The order
// is fixed: the dummy issues must be in place before the provisional assignment, whose item plans
// the passes then walk.
int CVelkMrp::AllocateIntermediateStock() {
  if (!m_bPegging) return 0;
  if (CollectStoreRows(0) != 0 || AddDummyIssues() < 0) {
    ClearStoreRows();
    return -1;
  }
  ClearStoreRows();
  if (RunProvisionalAssignment() != 0) return -1;
  if (Count<_itemplan>() <= 0) return 0;

  LoadPreviousLinks();
  if (PegIntermediateStock() != 0) {
    ClearPeggingData();
    return -1;
  }
  // Must follow the passes: it empties and refills m_mapNewJobs, so job pointers taken by
  // BuildPeggingMaps do not survive it.
  RebuildPeggedJobs();
  // WritePeggedPlan has already cleared the pegging data when it fails, so nothing is cleared
  // here.
  if (WritePeggedPlan() != 0) return -1;

  if (PrepareCalendars() != 0 || CollectStoreRows(0) != 0 || MergeDummyStockRows() != 0) {
    ClearPeggingData();
    ClearStoreRows();
    return -1;
  }
  ClearPeggingData();
  ClearStoreRows();
  return 0;
}

// The operation and run mode are switched only for the Assign call and put back before its result
// is looked at, so success and failure both leave them as they were.
int CVelkMrp::RunProvisionalAssignment() {
  int nSavedOperation = m_nOperation, nSavedMode = m_nRunMode;
  m_nOperation = VELK_OP_PEGGING;
  m_bLog = 1;
  int nMode = m_strJobBfPlanKind == "0" ? VELK_MODE_INFINITE : VELK_MODE_FINITE;
  m_nRunMode = nMode;
  ResetWorkData();
  int r = Assign(0, 0);
  m_nRunMode = nSavedMode;
  m_nOperation = nSavedOperation;
  if (r == 0) return 0;
  LogMessage(nMode == VELK_MODE_INFINITE ? IDS_VELK_MRP_STACKING_FAILED : IDS_VELK_MRP_PRIORITY_FAILED);
  return -1;
}

// Kept jobs first, then the work jobs, the links, the storehouse rows with the dummy rows and
// their item plans. Every table asks for its room before the first of them is written, so a
// refusal leaves all of them as they were.
int CVelkMrp::WritePeggedPlan() {
  size_t nJobs = m_lstKeptJob.size(), nAsr = m_lstKeptAsr.size(), nLinks = 0;
  for (const auto& it : m_mapNewJobs)
    for (const CMrpJob& j : it.second) {
      nJobs++;
      nAsr += j.m_lstAsr.size();
    }
  for (const auto& it : m_mapNewLinks) nLinks += it.second.size();
  size_t nStore = m_lstDummyStock.size();
  _storehouse* pStore = Rows<_storehouse>();
  // Old dummy rows are replaced, not kept. With 10 storehouse rows, 3 of them dummies, and 4 new
  // dummy rows, nStore is 4 + 7 = 11, and the item plan asks for the same number.
  for (int i = 0, n = Count<_storehouse>(); i < n; i++)
    if (!IsDummyRow(pStore[i])) nStore++;
  struct Room {
    int (CVelkMrp::*grow)(int);
    size_t nRows;
    UINT nMessage;
  };
  const Room rooms[] = {
      {&CVelkMrp::GrowForRows<_job>, nJobs, IDS_VELK_STOCK_PLAN_COPY_FAILED},
      {&CVelkMrp::GrowForRows<_assignresource>, nAsr, IDS_VELK_STOCK_PLAN_COPY_FAILED},
      {&CVelkMrp::GrowForRows<_stocksubinf>, nLinks, IDS_VELK_STOCK_INFO_COPY_FAILED},
      {&CVelkMrp::GrowForRows<_storehouse>, nStore, IDS_VELK_STOCK_ITEMPLAN_COPY_FAILED},
      {&CVelkMrp::GrowForRows<_itemplan>, nStore, IDS_VELK_STOCK_ITEMPLAN_COPY_FAILED},
  };
  // The count is compared with INT_MAX before the cast, because the grow functions take an int; a
  // larger count is refused without calling them.
  for (const Room& r : rooms)
    if (r.nRows > (size_t)INT_MAX || (this->*r.grow)((int)r.nRows) != 0) {
      LogMessage(r.nMessage);
      ClearPeggingData();
      return -1;
    }

  UINT nFailed = 0;
  if (SaveJobMembers() != 0)
    nFailed = IDS_VELK_STOCK_FIXED_COPY_FAILED;
  else if (SavePlanMap() != 0)
    nFailed = IDS_VELK_STOCK_PLAN_COPY_FAILED;
  else if (SaveStockSubInfMap(m_mapNewLinks) != 0)
    nFailed = IDS_VELK_STOCK_INFO_COPY_FAILED;
  if (nFailed == 0) return 0;
  LogMessage(nFailed);
  ClearPeggingData();
  return -1;
}

int CVelkMrp::PegIntermediateStock() {
  BuildPeggingMaps();
  const int nBound = std::max(Count<_job>(), 1);
  m_nPegPasses = 0;
  int nResult = 0;
  // Repeats a pass until it changes nothing; the JOB row count bounds the repetition.
  auto repeat = [&](int (CVelkMrp::*pass)()) {
    for (;;) {
      int n = (this->*pass)();
      if (n < 0) {
        nResult = -1;
        return;
      }
      m_nPegPasses++;
      if (n == 0) return;
      // Reaching the bound ends the repetition but leaves nResult at 0, so the quantities reached
      // so far go on to be written. With 3 job rows, a third pass that still changes something is
      // the last.
      if (m_nPegPasses >= nBound) {
        WriteLog("Pegging failed due to unallocated jobs.");
        return;
      }
    }
  };
  bool bBackward = m_strStockUpdateDir == "1";
  if (m_bBatchExtract) {
    repeat(bBackward ? &CVelkMrp::TrimSurplusBackward : &CVelkMrp::TrimSurplusForward);
  } else {
    // The stock walk runs once and its count of changes is not used. Only the reduction to the
    // safety stock repeats, starting from the TOTALQTY the walk left in each item's last entry.
    if (bBackward)
      PegStockBackward();
    else
      PegStockForward();
    repeat(&CVelkMrp::ReduceSafetySurplus);
  }
  ClearStockWorkMaps();
  return nResult;
}

// Fills maps that share one link key per process: its jobs, the jobs feeding it and its input
// lines. They hold pointers into m_mapNewJobs and m_lstKeptJob, so a quantity changed through one
// map is seen through the others, and neither container may be rebuilt while the maps are in use.
void CVelkMrp::BuildPeggingMaps() {
  m_mapJobByLink.clear();
  m_mapChildJobs.clear();
  m_mapJobInputs.clear();
  for (auto& lot : m_mapNewJobs)
    for (CMrpJob& w : lot.second) {
      std::string key = LinkKeyOf(w.m_job);
      m_mapJobByLink[key].push_back(&w.m_job);
      if (m_mapJobInputs.find(key) == m_mapJobInputs.end()) {
        std::vector<CCompItemPair>& inputs = m_mapJobInputs[key];
        inputs = w.m_lstInputs;
        std::stable_sort(inputs.begin(), inputs.end(), InputLess);
      }
      // A work job without quantity is still found under its own process but is not listed as a
      // feeder, so the carry-down never raises it from zero.
      if (w.m_job.PARENTJOBCODE[0] != '\0' && w.m_job.QTY > 0.0)
        m_mapChildJobs[LinkKeyOfCode(VELK_FIELD(w.m_job, PARENTJOBCODE).c_str())].push_back(&w.m_job);
    }
  // The consolidated groups are copies: their jobs are found again among the work jobs, so
  // that a change reaches the job that is written.
  for (auto& group : m_mapConsolidChild) {
    std::vector<_job*> found;
    for (const CMrpJob& c : group.second) {
      if (!(c.m_job.QTY > 0.0)) continue;
      auto at = m_mapJobByLink.find(LinkKeyOf(c.m_job));
      if (at == m_mapJobByLink.end()) continue;
      for (_job* j : at->second)
        if (strcmp(j->JOBCODE, c.m_job.JOBCODE) == 0 && j->QTY > 0.0) found.push_back(j);
    }
    std::stable_sort(found.begin(), found.end(), JobPtrLess);
    std::vector<_job*>& list = m_mapChildJobs[group.first];
    // A feeder may already be listed through its PARENTJOBCODE. Listed twice, a job of 40 would
    // count as 80 when PropagateQuantityChange adds up what the feeders supply.
    for (_job* j : found)
      if (std::find(list.begin(), list.end(), j) == list.end()) list.push_back(j);
  }
  for (CKeptJob& kept : m_lstKeptJob) {
    std::string key = LinkKeyOf(kept.job);
    m_mapJobByLink[key].push_back(&kept.job);
    if (m_mapJobInputs.find(key) == m_mapJobInputs.end()) {
      std::vector<CCompItemPair>& inputs = m_mapJobInputs[key];
      auto comp = m_mapCompByOut.find(VELK_FIELD(kept.job, ITEMCODE));
      // Kept jobs take their input lines from the composition of their output item. Without one
      // the list stays empty, and the carry-down stops at that process.
      if (comp != m_mapCompByOut.end()) inputs = comp->second;
      std::stable_sort(inputs.begin(), inputs.end(), InputLess);
    }
    if (kept.job.PARENTJOBCODE[0] != '\0')
      m_mapChildJobs[LinkKeyOfCode(VELK_FIELD(kept.job, PARENTJOBCODE).c_str())].push_back(&kept.job);
  }

  std::unordered_map<std::string, _job*> tableJobs;
  _job* pJobs = Rows<_job>();
  int nJobs = Count<_job>();
  tableJobs.reserve((size_t)((nJobs + 1) * 1.2));
  for (int i = 0; i < nJobs; i++) tableJobs[VELK_FIELD(pJobs[i], JOBCODE)] = &pJobs[i];

  m_mapStock.clear();
  _itemplan* pPlan = Rows<_itemplan>();
  for (int i = 0, n = Count<_itemplan>(); i < n; i++) {
    const _itemplan& row = pPlan[i];
    std::string itemCode = VELK_FIELD(row, ITEMCODE);
    auto item = m_mapItem.find(itemCode);
    // Items left out here have no stock entries, so PropagateQuantityChange also skips feeders
    // that make them.
    if (item == m_mapItem.end() || strcmp(item->second->ITEMTYPE, "M") == 0) continue;
    char type = row.TYPE[0], status = row.STATUS[0];
    bool bJobEntry = type == 'P' && status == 'E';
    if (m_bBatchExtract)
      bJobEntry = bJobEntry || (type == 'C' && (status == 'S' || status == 'E')) || (type == 'P' && status == 'S');
    CItemPlanPtr entry(row, item->second, NULL);
    if (bJobEntry) {
      std::string code = VELK_FIELD(row, JOBCODE);
      CString lot, process;
      int nLotNo = 0, nOrder = 0;
      long nJobNo = 0;
      ParseLinkKey(code.c_str(), lot, &nLotNo, process, &nOrder, &nJobNo);
      auto order = m_mapOrder.find(LotPartOf(code.c_str()));
      auto newLot = m_mapNewLot.find(LotKey(lot, nLotNo));
      auto jobs = m_mapJobByLink.find(LinkKey(lot, nLotNo, process, nOrder));
      _job* pJob = NULL;
      if (jobs != m_mapJobByLink.end())
        for (_job* j : jobs->second)
          if (VELK_FIELD(*j, JOBCODE) == code) pJob = j;
      // A job entry lacking its order, lot or work job is dropped whole. Entries that are not job
      // entries are kept with no job pointer, so the passes can count them as stock movements but
      // never change them.
      if (order == m_mapOrder.end() || newLot == m_mapNewLot.end() || pJob == NULL) continue;
      auto assigned = tableJobs.find(code);
      // The work job takes its times and assign flag from the row of the same code that the
      // provisional assignment left in the JOB table.
      if (assigned != tableJobs.end()) {
        pJob->JOBSTART = assigned->second->JOBSTART;
        pJob->JOBEND = assigned->second->JOBEND;
        pJob->ASSIGNFLAG[0] = assigned->second->ASSIGNFLAG[0];
      }
      entry.m_pJob = pJob;
      entry.m_pOrder = order->second;
      entry.m_pLot = newLot->second;
    }
    m_mapStock[itemCode].push_back(entry);
  }
}

#undef VELK_FIELD
