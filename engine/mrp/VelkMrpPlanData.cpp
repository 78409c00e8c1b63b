// VelkMrpPlanData.cpp - the plan-data stage of a data-creation run: every enabled lot of every
// order exploded into work jobs and stored (and written at once when neither consolidation
// nor intermediate stock allocation needs them later), orders that meet batch-produced items
// held back for the consolidated pass, and the consumers of consolidated jobs re-pointed at
// the merged group.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))
}  // namespace

// The lots of the run that belong to an order: from the first lot of its code, in set order.
template <class Fn> static void ForEachLotOf(std::multiset<CLotData>& lots, const _order* pOrder, Fn fn) {
  _lot probe;
  memset(&probe, 0, sizeof probe);
  VelkCopyText(probe.LOTCODE, sizeof probe.LOTCODE, pOrder->LOTCODE);
  probe.LOTNUMBER = -1;
  for (auto it = lots.lower_bound(CLotData(probe)); it != lots.end() && strcmp(it->m_pLot->LOTCODE, probe.LOTCODE) == 0;
       ++it)
    if (!fn(it->m_pLot)) return;
}

namespace {
// The lot's row as the run wrote it gets ENABLEDLOT "N": it stays without jobs.
void DisableLot(std::unordered_map<std::string, _lot*>& newLots, const _lot* pLot) {
  auto it = newLots.find(CVelkMrp::LotKey(VELK_FIELD(*pLot, LOTCODE).c_str(), pLot->LOTNUMBER));
  if (it != newLots.end()) VelkCopyText(it->second->ENABLEDLOT, sizeof it->second->ENABLEDLOT, "N");
}
}  // namespace

// Jobs of lots with results or quantity-fixed jobs were carried over as they stand: they
// are already the first rows of the JOB table and, made again, would stand there twice under
// the same codes.
int CVelkMrp::ExplodeLotForPlan(std::vector<CMrpJob>& jobs, _order* pOrder, _lot* pLot) {
  const bool bKeepMarked = !(m_bPegging && m_bBatchExtract);
  std::string code = VELK_FIELD(*pLot, LOTCODE);
  if (bKeepMarked && (HasLotMark(code.c_str(), "JOB") || HasLotMark(code.c_str(), "RESULT"))) return 0;
  jobs.clear();
  m_vecBatchLcm.clear();
  m_bBatchSplitMet = FALSE;
  m_bBatchLcmMet = FALSE;
  int counter = 0;
  const std::vector<size_t> none;
  if (ExplodeStructure(jobs, none, pOrder, pLot, &counter, 0, NULL, NULL, 0.0, 1.0) < 0) {
    jobs.clear();
    m_vecBatchLcm.clear();
    DisableLot(m_mapNewLot, pLot);
    return -1;
  }
  return 1;
}

int CVelkMrp::CreatePlanData() {
  if (Count<_order>() <= 0) {
    // Nothing to plan: the previous plan's jobs go with the orders.
    _velkslot* pJob = Slot<_job>();
    _velkslot* pAsr = Slot<_assignresource>();
    if (pJob != NULL) {
      pJob->nCount = 0;
      pJob->nModified = 1;
    }
    if (pAsr != NULL) {
      pAsr->nCount = 0;
      pAsr->nModified = 1;
    }
    return 0;
  }
  std::vector<CMrpJob> jobs;
  int nResult = 0;
  for (const COrderPtr& order : m_setOrder) {
    bool bHeld = false;
    ForEachLotOf(m_setRunLot, order.m_pOrder, [&](_lot* pLot) -> bool {
      if (strcmp(pLot->ENABLEDLOT, "N") == 0) return true;
      if (ExplodeLotForPlan(jobs, order.m_pOrder, pLot) <= 0) return true;
      if (m_strBatchKikanSel == "0") {
        if (StoreLotJobs(jobs, order.m_pOrder, pLot) != 0) DisableLot(m_mapNewLot, pLot);
        if (!m_bPegging) {
          if (SavePlanMap() != 0) {
            LogMessage(IDS_VELK_PLANDATA_COPY_FAILED);
            m_mapNewJobs.clear();
            nResult = -1;
            return false;
          }
          m_mapNewJobs.clear();
        }
      } else if (!m_bBatchSplitMet && !m_bBatchLcmMet) {
        if (StoreLotJobs(jobs, order.m_pOrder, pLot) != 0) DisableLot(m_mapNewLot, pLot);
      } else {
        // The order waits for the consolidated pass, which makes its lots' jobs again.
        if (!bHeld) m_setConsolidOrder.insert(order);
        bHeld = true;
        jobs.clear();
        m_vecBatchLcm.clear();
      }
      return true;
    });
    if (nResult != 0) break;
  }
  jobs.clear();
  m_vecBatchLcm.clear();
  return nResult;
}

int CVelkMrp::CreateConsolidatedPlanData() {
  std::vector<CMrpJob> jobs;
  for (const COrderPtr& order : m_setConsolidOrder) {
    ForEachLotOf(m_setRunLot, order.m_pOrder, [&](_lot* pLot) -> bool {
      if (ExplodeLotForPlan(jobs, order.m_pOrder, pLot) <= 0) return true;
      // The lot's jobs of the first pass (stored before its order was held back) give way to
      // the consolidated ones rather than standing beside them under the same codes.
      m_mapNewJobs.erase(LotKey(VELK_FIELD(*pLot, LOTCODE).c_str(), pLot->LOTNUMBER));
      if (StoreLotJobs(jobs, order.m_pOrder, pLot) != 0) DisableLot(m_mapNewLot, pLot);
      return true;
    });
  }
  jobs.clear();
  m_vecBatchLcm.clear();
  return 0;
}

int CVelkMrp::LinkConsolidatedJobs() {
  std::map<std::string, std::vector<CMrpJob*> > byLink;
  for (auto& lot : m_mapNewJobs)
    for (CMrpJob& w : lot.second)
      byLink[LinkKey(VELK_FIELD(w.m_job, LOTCODE).c_str(), w.m_job.LOTNUMBER, VELK_FIELD(w.m_job, PROCESSCODE).c_str(),
                     w.m_job.PROCESSORDER)]
          .push_back(&w);
  auto sorted = [](std::vector<CMrpJob*> v) {
    std::stable_sort(v.begin(), v.end(), [](const CMrpJob* a, const CMrpJob* b) { return *a < *b; });
    return v;
  };
  for (auto& item : m_mapQtyLot)
    for (CQtyLotPtr& cand : item.second) {
      if (cand.m_job.EXTEND[0] != '0' || cand.m_job.PARENTJOBCODE[0] == '\0') continue;
      std::string parentKey = LinkKeyOfCode(VELK_FIELD(cand.m_job, PARENTJOBCODE).c_str());
      std::string childKey = LinkKeyOfCode(VELK_FIELD(cand.m_job, CHILDJOBCODE).c_str());
      // Nothing made under the child key: the consumers keep the link they have.
      auto children = byLink.find(childKey);
      if (children == byLink.end()) continue;
      std::vector<CMrpJob>& group = m_mapConsolidChild[parentKey];
      for (CMrpJob* w : sorted(children->second)) group.push_back(*w);
      const _job& first = group.front().m_job;
      _lot lotOfFirst;
      memset(&lotOfFirst, 0, sizeof lotOfFirst);
      VelkCopyText(lotOfFirst.LOTCODE, sizeof lotOfFirst.LOTCODE, first.LOTCODE);
      lotOfFirst.LOTNUMBER = first.LOTNUMBER;
      std::string code = MakeJobCode(&lotOfFirst, first.PROCESSCODE, first.PROCESSORDER, first.JOBNUMBER);
      auto parents = byLink.find(parentKey);
      if (parents == byLink.end()) continue;
      std::vector<CMrpJob>& consumers = m_mapConsolidParent[childKey];
      for (CMrpJob* w : parents->second) VelkCopyText(w->m_job.CHILDJOBCODE, sizeof w->m_job.CHILDJOBCODE, code.c_str());
      for (CMrpJob* w : sorted(parents->second)) consumers.push_back(*w);
    }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
