// VelkMrpDriver.cpp - the data-creation run of the MRP object: calendars and storehouse item
// plans, lots, reflection of confirmed jobs and results, plan data, consolidation, the job
// writes, pegging, and the restore of the jobs' EXTEND texts, in this order.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))
}  // namespace

int CVelkMrp::RunMrp(int nFlag) {
  ShowProgress(IDS_VELK_MRP_CALENDAR);
  if (BuildWorkingTime() != 0) return -1;

  // Without creation the existing plan is linked again and written back in process order.
  if (!m_bJobBfCreate && (nFlag & 0xFF) != 1) {
    m_lstKeptJob.clear();
    m_lstKeptAsr.clear();
    RelinkPlanData(m_lstKeptJob, m_lstKeptAsr);
    if (SaveJobLists(m_lstKeptJob, m_lstKeptAsr) != 0) {
      LogMessage(IDS_VELK_PLAN_ASR_COPY_FAILED);
      return -1;
    }
    LogMessage(IDS_VELK_MRP_NO_NEW_DATA);
  } else if (CreateRunData() != 0) {
    return -1;
  }

  // EXTEND texts of jobs that were made again under the same code survive the run.
  _job* pJobs = Rows<_job>();
  for (int i = 0, n = Count<_job>(); i < n && !m_mapJobExtend.empty(); i++) {
    auto it = m_mapJobExtend.find(VELK_FIELD(pJobs[i], JOBCODE));
    if (it == m_mapJobExtend.end()) continue;
    memset(pJobs[i].EXTEND, 0, sizeof pJobs[i].EXTEND);
    VelkCopyText(pJobs[i].EXTEND, sizeof pJobs[i].EXTEND, it->second.c_str());
  }
  ShowProgress(0);
  return 0;
}

// Steps 4 to 11 of a run that creates lots and jobs.
int CVelkMrp::CreateRunData() {
  ShowProgress(IDS_VELK_MRP_LOTS);
  if (CreateLots() != 0 || SaveLots() != 0) return -1;

  ShowProgress(IDS_VELK_MRP_REFLECT);
  m_mapConfirmedAsr.clear();
  m_mapConfirmedJob.clear();
  m_lstKeptJob.clear();
  m_lstKeptAsr.clear();
  m_mapJobExtend.clear();
  if (ReflectFixedAndResults() != 0) return -1;

  ShowProgress(IDS_VELK_MRP_PLAN_DATA);
  m_mapNewJobs.clear();
  m_mapQtyLot.clear();
  m_setConsolidOrder.clear();
  m_mapConsolidChild.clear();
  m_mapConsolidParent.clear();
  m_nConsolidPass = 0;
  if (CreatePlanData() != 0) {
    ClearConfirmedJobs();
    LogMessage(IDS_VELK_MRP_NEW_FAILED);
    return -1;
  }
  // Consolidation and pegging change the lots in place; a failure after them puts the lots
  // back as the plan data left them, so that no half-consolidated plan remains.
  std::vector<_lot> lotsBefore(Rows<_lot>(), Rows<_lot>() + Count<_lot>());
  auto restoreLots = [&]() {
    if (Count<_lot>() == (int)lotsBefore.size() && !lotsBefore.empty())
      std::copy(lotsBefore.begin(), lotsBefore.end(), Rows<_lot>());
  };
  if (m_strBatchKikanSel != "0" && !m_setConsolidOrder.empty()) {
    ShowProgress(IDS_VELK_MRP_COLLECT);
    if (ConsolidateItemLots() != 0) {
      ClearConfirmedJobs();
      LogMessage(IDS_VELK_MRP_COLLECT_FAILED);
      restoreLots();
      return -1;
    }
    m_nConsolidPass = 1;
    CreateConsolidatedPlanData();
    LinkConsolidatedJobs();
  }
  ClearConfirmedJobs();

  // Otherwise the work jobs were already written lot by lot while they were created.
  if (m_strBatchKikanSel != "0" || m_bPegging) {
    if (SavePlanMap() != 0) {
      LogMessage(IDS_VELK_PLAN_COPY_FAILED);
      m_mapNewJobs.clear();
      restoreLots();
      return -1;
    }
  }
  if (m_bPegging) {
    ShowProgress(IDS_VELK_MRP_STOCK);
    if (AllocateIntermediateStock() != 0) {
      LogMessage(IDS_VELK_MRP_STOCK_FAILED);
      m_mapNewJobs.clear();
      restoreLots();
      return -1;
    }
    return 0;
  }
  LoadPreviousLinks();
  int r = SaveStockSubInfMap(m_mapNewLinks);
  if (r != 0) LogMessage(IDS_VELK_STOCK_COPY_FAILED);
  ClearPeggingData();
  return r != 0 ? -1 : 0;
}

void CVelkMrp::ClearConfirmedJobs() {
  m_mapConfirmedAsr.clear();
  m_mapConfirmedJob.clear();
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
