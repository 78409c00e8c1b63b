// VelkMrpConsolidate.cpp - lot consolidation: the jobs that make one batch-produced item for
// several lots are merged into one target job per period (no period, periods counted from the
// planning start, or periods opened by a due date), the merged jobs keep their place with
// quantity 0, and every lot that absorbed others gets a consolidation level above theirs.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <math.h>
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

const __time64_t kSecondsPerDay = 86400;
// The level passes end here; a longer run means lots that absorb each other.
const int kMaxLevelPasses = 1024;
// The highest level character: the levels stay printable single-byte characters.
const unsigned char kMaxLevel = '~';

// "%s:%04d" of LOTCODE and LOTNUMBER.
std::string MergeKey(const _lot* pLot) {
  char num[16];
  snprintf(num, sizeof num, ":%04d", pLot->LOTNUMBER);
  return VELK_FIELD(*pLot, LOTCODE) + num;
}

std::string QtyKey(const char* pszItem, const char* pszLot, int nLotNo, int nOrder) {
  char num[40];
  snprintf(num, sizeof num, "\x01%d\x01%d", nLotNo, nOrder);
  return std::string(pszItem ? pszItem : "") + "\x01" + (pszLot ? pszLot : "") + num;
}

// The start of the planning-start period that holds t: S + k x P, k rounded toward minus
// infinity.
__time64_t PeriodBegin(__time64_t tStart, __time64_t tPeriod, __time64_t t) {
  __time64_t d = t - tStart;
  __time64_t k = d / tPeriod;
  if (d % tPeriod != 0 && d < 0) k--;
  return tStart + k * tPeriod;
}

struct CMergeMaps {
  // target lot key -> (merged lot key -> merged LOT row); target lot key -> target LOT row
  std::map<std::string, std::map<std::string, _lot*> > merged;
  std::map<std::string, _lot*> targets;
};
}  // namespace

bool CVelkMrp::FindConsolidatedQty(const char* pszItem, const _lot* pLot, int nProcessOrder, double* pQty) const {
  if (pLot == NULL || pQty == NULL) return false;
  std::string lot = VELK_FIELD(*pLot, LOTCODE);
  if (!m_mapConsolidQty.empty()) {
    auto it = m_mapConsolidQty.find(QtyKey(pszItem, lot.c_str(), pLot->LOTNUMBER, nProcessOrder));
    if (it == m_mapConsolidQty.end()) return false;
    *pQty = it->second;
    return true;
  }
  auto list = m_mapQtyLot.find(pszItem ? pszItem : "");
  if (list == m_mapQtyLot.end()) return false;
  for (const CQtyLotPtr& c : list->second)
    if (VELK_FIELD(*c.m_pLot, LOTCODE) == lot && c.m_pLot->LOTNUMBER == pLot->LOTNUMBER &&
        c.m_job.PROCESSORDER == nProcessOrder) {
      *pQty = c.m_dQty;
      return true;
    }
  return false;
}

int CVelkMrp::ConsolidateItemLots() {
  CMergeMaps maps;
  m_mapConsolidQty.clear();
  for (auto& item : m_mapQtyLot) {
    auto pItem = m_mapItem.find(item.first);
    if (pItem == m_mapItem.end()) continue;
    std::vector<CQtyLotPtr>& list = item.second;
    // A candidate of a lot the selection left out keeps its quantity.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const CQtyLotPtr& c) {
                                auto lot = m_mapNewLot.find(LotKey(c.m_pLot->LOTCODE, c.m_pLot->LOTNUMBER));
                                return lot != m_mapNewLot.end() && strcmp(lot->second->ENABLEDLOT, "N") == 0;
                              }),
               list.end());
    if (list.empty()) continue;
    std::stable_sort(list.begin(), list.end());

    __time64_t period = (__time64_t)pItem->second->BATCHSPAN * kSecondsPerDay;
    UINT nMessage = 0;
    if (period == 0) {
      if (m_strBatchKikanSel == "0") continue;
      nMessage = IDS_VELK_LOTS_MERGED_NO_PERIOD;
    } else if (period > 0 && m_strBatchKikanSel == "1") {
      nMessage = IDS_VELK_LOTS_MERGED_PLAN_START;
    } else if (period > 0 && m_strBatchKikanSel == "2") {
      nMessage = IDS_VELK_LOTS_MERGED_DUE_DATE;
    } else {
      continue;
    }

    size_t target = 0;
    double total = list[0].m_dQty;
    __time64_t begin = 0;
    if (nMessage == IDS_VELK_LOTS_MERGED_PLAN_START) begin = PeriodBegin(m_tmPlanStart, period, list[0].m_pLot->EST);
    if (nMessage == IDS_VELK_LOTS_MERGED_DUE_DATE) begin = list[0].m_pLot->EST;
    for (size_t i = 1; i < list.size(); i++) {
      CQtyLotPtr& a = list[i];
      if (period > 0 && a.m_pLot->EST >= begin + period) {
        target = i;
        total = a.m_dQty;
        begin = nMessage == IDS_VELK_LOTS_MERGED_PLAN_START ? PeriodBegin(m_tmPlanStart, period, a.m_pLot->EST)
                                                             : a.m_pLot->EST;
        continue;
      }
      CQtyLotPtr& t = list[target];
      double before = a.m_dQty;
      total += a.m_dQty;
      t.m_dQty = total;
      a.m_dQty = 0.0;
      if (t.m_job.PROCESSORDER == 1) t.m_pLot->QTY = total;
      if (a.m_job.PROCESSORDER == 1) a.m_pLot->QTY = 0.0;
      VelkCopyText(a.m_job.CHILDJOBCODE, sizeof a.m_job.CHILDJOBCODE, t.m_job.JOBCODE);
      a.m_job.EXTEND[0] = '0';
      t.m_job.EXTEND[0] = '2';
      LogMessage(nMessage, item.first.c_str(), VELK_FIELD(*a.m_pLot, LOTCODE).c_str(), a.m_pLot->LOTNUMBER,
                 a.m_job.PROCESSORDER, before, VELK_FIELD(*t.m_pLot, LOTCODE).c_str(), t.m_pLot->LOTNUMBER,
                 t.m_job.PROCESSORDER, total);
      std::string tKey = MergeKey(t.m_pLot), aKey = MergeKey(a.m_pLot);
      if (tKey != aKey) {
        maps.merged[tKey][aKey] = a.m_pLot;
        maps.targets[tKey] = t.m_pLot;
      }
    }
  }

  // The explosion of the consolidated pass finds each candidate's quantity by key.
  for (const auto& item : m_mapQtyLot)
    for (const CQtyLotPtr& c : item.second)
      m_mapConsolidQty[QtyKey(item.first.c_str(), VELK_FIELD(*c.m_pLot, LOTCODE).c_str(), c.m_pLot->LOTNUMBER,
                              c.m_job.PROCESSORDER)] = c.m_dQty;

  // Levels: a target stands one above every lot it absorbed, passes repeated until none
  // changes. A chain of n lots settles within n passes, so more passes than lots (or the
  // fixed limit) can only mean lots that absorb each other.
  std::set<_lot*> lots;
  for (const auto& t : maps.merged) {
    lots.insert(maps.targets[t.first]);
    for (const auto& m : t.second) lots.insert(m.second);
  }
  int nLimit = (int)std::min<size_t>((size_t)kMaxLevelPasses, lots.size() + 1);
  for (int pass = 1;; pass++) {
    if (pass > nLimit) {
      WriteLog("SYSTEM ERROR(6001)");
      break;
    }
    bool bChanged = false, bCapped = false;
    for (const auto& t : maps.merged) {
      _lot* pTarget = maps.targets[t.first];
      for (const auto& m : t.second) {
        unsigned char own = (unsigned char)pTarget->BATCHOWNER[0], sub = (unsigned char)m.second->BATCHOWNER[0];
        if (sub < own) continue;
        if (sub >= kMaxLevel) {
          bCapped = true;
          continue;
        }
        pTarget->BATCHOWNER[0] = (char)(sub + 1);
        pTarget->BATCHOWNER[1] = '\0';
        bChanged = true;
      }
    }
    if (bCapped) {
      WriteLog("SYSTEM ERROR(6001)");
      break;
    }
    if (!bChanged) break;
  }
  return 0;
}

#undef VELK_FIELD
