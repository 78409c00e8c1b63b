// VelkMrpPegPasses.cpp - the stock passes of the intermediate stock allocation: each item's
// stock walked over time from its stock-taking point, producing jobs lowered where stock would
// pile up and the nearest earlier one raised where it would run short, the surplus above the
// safety stock taken back, and every change carried down to the jobs that feed the changed job.
// Batch extraction trims its surplus with passes of its own (VelkMrpTrim.cpp).
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <math.h>
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

const double kPegZero = 1e-6;

double Tiny(double v) { return fabs(v) < kPegZero ? 0.0 : v; }

bool Is(const _itemplan& p, const char* pszType, const char* pszStatus) {
  return strcmp(p.TYPE, pszType) == 0 && strcmp(p.STATUS, pszStatus) == 0;
}
bool IsStockTaking(const _itemplan& p) { return Is(p, "T", "T"); }
bool IsReceipt(const _itemplan& p) { return Is(p, "I", "T"); }
bool IsIssue(const _itemplan& p) { return Is(p, "O", "T"); }
bool IsStockMovement(const _itemplan& p) { return IsStockTaking(p) || IsReceipt(p) || IsIssue(p); }

// A quantity that is not a finite number (a hostile row) counts as nothing.
double Finite(double v) { return isfinite(v) ? v : 0.0; }

// The running stock after a stock level, receipt or issue. A dummy issue (the lot's own
// demand) counts only where the walk counts the jobs' demand as well.
double StockAfter(const _itemplan& p, double sum, bool bCountDummy) {
  if (IsStockTaking(p)) return Finite(p.RESQTY);
  if (IsIssue(p) && !bCountDummy && VELK_FIELD(p, JOBCODE) == kDummyOut) return sum;
  return sum + Finite(p.RESQTY);
}

// Items whose stock is not kept, or that are passed through, take no part.
bool IsPeggedItem(const _item* pItem) {
  return pItem != NULL && strcmp(pItem->STOCKFLAG, "N") != 0 && pItem->RESERVE4[0] != 'Y';
}

bool HasBatchRule(const _item* pItem, double dBatch) {
  return dBatch > 0.0 && pItem != NULL && (pItem->BATCH[0] == '1' || pItem->BATCH[0] == '3') &&
         pItem->BATCH[1] == '\0';
}

// The decrease d (negative) a job of quantity dQty can take: rounded toward zero to the item's
// step, whole batches under the batch rule, at most the job's quantity without it.
double LimitDecrease(double d, double dQty, const _item* pItem, double dBatch) {
  if (pItem != NULL && pItem->ROUNDQTY > 0.0) d = CVelkPlan::RoundToMultiple(d, pItem->ROUNDQTY, 0);
  if (HasBatchRule(pItem, dBatch)) {
    double k1 = trunc(-d / dBatch), k2 = trunc(dQty / dBatch);
    return k1 <= 0.0 ? 0.0 : -dBatch * std::min(k1, k2);
  }
  return dQty + d <= 0.0 ? -dQty : d;
}
}  // namespace

double CVelkMrp::BatchSizeOf(const _job* pJob, const _item* pItem) const {
  if (pItem == NULL) return 0.0;
  auto it = m_mapBatchQty.find(VELK_FIELD(*pJob, LOTCODE) + VELK_FIELD(*pItem, ITEMCODE));
  return it != m_mapBatchQty.end() ? it->second->BATCHQTY : pItem->BATCHQTY;
}

bool CVelkMrp::IsEligibleEntry(const CItemPlanPtr& e) const {
  if (e.m_pJob == NULL || e.m_pLot == NULL) return false;
  std::string lot = VELK_FIELD(*e.m_pLot, LOTCODE);
  return !HasLotMark(lot.c_str(), "JOB") && !HasLotMark(lot.c_str(), "RESULT");
}

int CVelkMrp::PegStockForward() { return PegStockPass(false); }

int CVelkMrp::PegStockBackward() { return PegStockPass(true); }

bool CVelkMrp::IsProducingEntry(const CItemPlanPtr& e) const {
  return IsEligibleEntry(e) && strcmp(e.m_plan.TYPE, "P") == 0 && strcmp(e.m_plan.STATUS, "E") == 0;
}

void CVelkMrp::PrepareItemStock(CStockList& entries) {
  ReapplyReceiptLinks(entries);
  ReapplyIssueLinks(entries);
  ReserveSafetyStock(entries);
}

void CVelkMrp::ChangePeggedJob(CStockList& entries, CItemPlanPtr& e, double d, const char* pszKind,
                               const char* pszDirection) {
  _job* pJob = e.m_pJob;
  pJob->QTY += d;
  entries.back().m_plan.TOTALQTY += d;
  if (pJob->PROCESSORDER == 1) e.m_pLot->QTY += d;
  AddPeggingLink(pJob, pszKind, pszDirection, d);
  PropagateQuantityChange(LinkKeyOf(*pJob), e.m_pLot, d);
}

int CVelkMrp::TakeSurplus(CStockList& entries, CItemPlanPtr& e, double* pSurplus, const char* pszDirection) {
  _job* pJob = e.m_pJob;
  // A job whose quantity is fixed keeps it.
  if (!(pJob->QTY > 0.0) || IsQuantityFixed(pJob->FIXEDFLAG[0])) return 0;
  double d = LimitDecrease(-*pSurplus, pJob->QTY, e.m_pItem, BatchSizeOf(pJob, e.m_pItem));
  if (d == 0.0) return 0;
  *pSurplus += d;
  ChangePeggedJob(entries, e, d, "I", pszDirection);
  return 1;
}

// Only the free stock counts: the stock level, receipts and issues. Forward, a surplus found at
// a producing job is taken from that job; backward, from the latest producing jobs first, back
// down to that one. A shortage raises the nearest earlier producing job.
int CVelkMrp::PegStockPass(bool bBackward) {
  int nChanges = 0;
  for (auto& it : m_mapStock) {
    CStockList& entries = it.second;
    if (entries.empty() || !IsPeggedItem(entries.back().m_pItem)) continue;
    PrepareItemStock(entries);
    size_t start = StockTakingPoint(entries);
    double sum = 0.0;
    for (size_t i = start; i < entries.size(); i++) {
      CItemPlanPtr& e = entries[i];
      if (IsStockMovement(e.m_plan)) {
        sum = StockAfter(e.m_plan, sum, false);
        continue;
      }
      if (!IsProducingEntry(e)) continue;
      sum = Tiny(sum);
      if (sum == 0.0) continue;
      if (sum < 0.0) {
        if (CoverShortage(entries, start, i, &sum)) nChanges++;
        continue;
      }
      if (!bBackward) {
        nChanges += TakeSurplus(entries, e, &sum, "F-");
        continue;
      }
      for (size_t k = entries.size(); k-- > i && Tiny(sum) > 0.0;) {
        CItemPlanPtr& b = entries[k];
        if (IsStockTaking(b.m_plan)) break;
        if (IsProducingEntry(b)) nChanges += TakeSurplus(entries, b, &sum, "B-");
      }
    }
    if (sum < 0.0) CoverShortage(entries, start, entries.size(), &sum);
    entries.back().m_plan.TOTALQTY -= sum;
  }
  return nChanges;
}

int CVelkMrp::CoverShortage(CStockList& entries, size_t nStop, size_t nFrom, double* pSum) {
  if (entries.empty()) return 0;
  const _item* pItem = entries.back().m_pItem;
  double need = -*pSum;
  if (pItem != NULL && pItem->ROUNDQTY > 0.0) need = RoundToMultiple(need, pItem->ROUNDQTY, 1);
  for (size_t k = std::min(nFrom, entries.size()); k-- > nStop;) {
    CItemPlanPtr& e = entries[k];
    if (!IsProducingEntry(e)) continue;
    double batch = BatchSizeOf(e.m_pJob, e.m_pItem);
    if (HasBatchRule(e.m_pItem, batch)) {
      double n = trunc(need / batch);
      if (QtyRemainder(need, batch) > 0.0) n += 1.0;
      need = n * batch;
    }
    *pSum += need;
    ChangePeggedJob(entries, e, need, "O", "B+");
    return 1;
  }
  *pSum += need;
  entries.back().m_plan.TOTALQTY += need;
  LogMessage(IDS_VELK_NO_ISSUE_JOBS);
  return 0;
}

int CVelkMrp::ReduceSafetySurplus() {
  int nChanges = 0;
  for (auto& it : m_mapStock) {
    CStockList& entries = it.second;
    if (entries.empty()) continue;
    const _item* pItem = entries.back().m_pItem;
    if (!IsPeggedItem(pItem) || !(entries.back().m_plan.TOTALQTY > pItem->SAFTYSTOCK)) continue;
    if (HasBatchRule(pItem, pItem->BATCHQTY))
      ReduceSurplusBackward(entries, &nChanges);
    else if (pItem->DEFECTIVEPRODUCTRATE <= 0.0 && pItem->ROUNDQTY <= 0.0)
      m_strStockUpdateDir == "1" ? ReduceSurplusBackward(entries, &nChanges) : ReduceSurplusForward(entries, &nChanges);
  }
  return nChanges;
}

// Lowers one producing entry by what the stock holds above the safety stock (rounded, in whole
// batches where the item has a batch rule); false once there is no surplus left to take.
bool CVelkMrp::ReduceSurplusAt(CStockList& entries, CItemPlanPtr& e, double& total, const char* pszMark,
                               int* pChanges) {
  const _item* pItem = entries.back().m_pItem;
  _job* pJob = e.m_pJob;
  if (!IsProducingEntry(e) || !(pJob->QTY > 0.0)) return true;
  double d = Tiny(pItem->SAFTYSTOCK - total);
  if (pItem->ROUNDQTY > 0.0) d = RoundToMultiple(d, pItem->ROUNDQTY, 0);
  if (d >= 0.0) return false;
  double batch = BatchSizeOf(pJob, e.m_pItem);
  if (HasBatchRule(e.m_pItem, batch)) {
    double k1 = trunc(-d / batch), k2 = trunc(pJob->QTY / batch);
    d = k1 <= 0.0 ? 0.0 : -batch * std::min(k1, k2);
  } else {
    d = LimitDecrease(d, pJob->QTY, NULL, 0.0);
  }
  if (pJob->PROCESSORDER == 1 && strcmp(e.m_pLot->BATCHOWNER, "0") != 0 && pJob->QTY + d <= 0.0) return true;
  if (d == 0.0) return true;
  total += d;
  ++*pChanges;
  ChangePeggedJob(entries, e, d, "S", pszMark);
  return true;
}

void CVelkMrp::ReduceSurplusForward(CStockList& entries, int* pChanges) {
  if (entries.empty()) return;
  double total = entries.back().m_plan.TOTALQTY;
  for (size_t i = StockTakingPoint(entries); i < entries.size(); i++)
    if (!ReduceSurplusAt(entries, entries[i], total, "F-", pChanges)) break;
}

void CVelkMrp::ReduceSurplusBackward(CStockList& entries, int* pChanges) {
  if (entries.empty()) return;
  double total = entries.back().m_plan.TOTALQTY;
  for (size_t i = entries.size(); i-- > 0;) {
    if (IsStockTaking(entries[i].m_plan)) break;
    if (!ReduceSurplusAt(entries, entries[i], total, "B-", pChanges)) break;
  }
}

void CVelkMrp::PropagateQuantityChange(const std::string& key, _lot* pLot, double dChange) {
  auto feeders = m_mapChildJobs.find(key);
  auto jobs = m_mapJobByLink.find(key);
  auto inputs = m_mapJobInputs.find(key);
  if (feeders == m_mapChildJobs.end() || feeders->second.empty() || jobs == m_mapJobByLink.end() ||
      jobs->second.empty() || inputs == m_mapJobInputs.end() || inputs->second.empty())
    return;
  // A structure that leads back into a process being changed ends the carry-down there.
  if (!m_setPropagating.insert(key).second) return;
  double total = 0.0;
  for (const _job* j : jobs->second) total += j->QTY;

  std::map<std::string, std::vector<_job*> > groups;
  for (_job* f : feeders->second) groups[ProcessKey(*f)].push_back(f);
  for (auto& g : groups) {
    std::vector<_job*>& group = g.second;
    std::string item = VELK_FIELD(*group.front(), ITEMCODE);
    const CCompItemPair* line = NULL;
    for (const CCompItemPair& in : inputs->second)
      if (VELK_FIELD(*in.pComp, INITEMCODE) == item) {
        line = &in;
        break;
      }
    auto stock = m_mapStock.find(item);
    if (line == NULL || stock == m_mapStock.end() || stock->second.empty()) continue;
    CStockList& entries = stock->second;
    const _item* pItem = entries.back().m_pItem;
    double req = line->pComp->REQUIREDVALUE;
    double need = req * total, have = 0.0;
    for (const _job* j : group) have += j->QTY;
    double c = req * dChange;
    if (pItem != NULL && pItem->ROUNDQTY > 0.0) {
      double a = fabs(dChange);
      double r1 = QtyRemainder((c >= 0.0 ? total - a : total + a) * req, pItem->ROUNDQTY);
      double r2 = QtyRemainder(a * req, pItem->ROUNDQTY);
      bool bSmaller = r2 < r1 || r1 == 0.0;
      int nMode = c >= 0.0 ? (bSmaller ? 1 : 0) : (bSmaller ? 0 : 1);
      c = RoundToMultiple(c, pItem->ROUNDQTY, nMode);
    }
    auto adjustTotals = [&](double v) {
      entries.front().m_plan.TOTALQTY += v;
      if (entries.size() > 1) entries.back().m_plan.TOTALQTY += v;
    };
    adjustTotals(-c);
    double batch = BatchSizeOf(group.front(), pItem);
    bool bBatch = HasBatchRule(pItem, batch);
    if (bBatch && c > 0.0) {
      if (need <= have) continue;
      double n = trunc((need - have) / batch);
      if (QtyRemainder(need - have, batch) > 0.0) n += 1.0;
      c = n * batch;
    }
    double applied = 0.0, rest = c;
    for (_job* j : group) {
      if (Tiny(rest) == 0.0) break;
      char f = j->FIXEDFLAG[0];
      if (f != 'U' && IsQuantityFixed(f)) continue;
      double take;
      if (rest < 0.0) {
        if (!(j->QTY > 0.0)) continue;
        take = std::max(rest, -j->QTY);
        if (bBatch) take = -batch * std::min(trunc(-rest / batch), trunc(j->QTY / batch));
      } else {
        take = rest;
        if (bBatch) {
          double n = trunc(rest / batch);
          if (QtyRemainder(rest, batch) > 0.0) n += 1.0;
          take = n * batch;
        }
      }
      take = Tiny(take);
      if (take == 0.0) continue;
      j->QTY += take;
      rest -= take;
      applied += take;
      AddPeggingLink(j, "P", "", take);
      if (take > 0.0) break;  // an increase is taken whole by one job
    }
    adjustTotals(applied);
    if (applied != 0.0) PropagateQuantityChange(LinkKeyOf(*group.front()), pLot, applied);
  }
  m_setPropagating.erase(key);
}

#undef VELK_FIELD
