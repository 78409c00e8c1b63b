// VelkMrpTrim.cpp - the surplus trimming of batch extraction: each stock-managed item's
// transactions weighed from its last stock-taking entry into a running balance of what the
// jobs make above what the lots and their consumers need, and one producing or feeding job
// per weighed entry reduced by an amount rounded to the item's batch or step, unless a later
// balance would fall below the item's safety stock (VelkMrp.h, P5 - P8).
#include "VelkMrp.h"
#include "VelkText.h"
#include <float.h>
#include <math.h>
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// The quantity markers of the weighed job entries: an entry whose jobs may be reduced, and
// one that only carries its part of the balance.
const double kAdjustable = DBL_MAX;
const double kNotAdjustable = DBL_MIN;

bool IsKind(const _itemplan& p, const char* pszType, const char* pszStatus) {
  return strcmp(p.TYPE, pszType) == 0 && strcmp(p.STATUS, pszStatus) == 0;
}
bool IsProductionEnd(const _itemplan& p) { return IsKind(p, "P", "E"); }
bool IsConsumptionEnd(const _itemplan& p) { return IsKind(p, "C", "E"); }
bool IsAdjustable(const CItemPlanPtr& e) { return e.m_plan.RESQTY == kAdjustable; }
// An entry the weighing gave a balance: a stock movement (a dummy issue has none) or a
// weighed job entry. Every other entry holds NaN.
bool HasBalance(const CItemPlanPtr& e) { return !isnan(e.m_dBalance); }

// A quantity that is not a finite number (a hostile row) counts as nothing.
double FiniteQty(double v) { return isfinite(v) ? v : 0.0; }
double Snap(double v, double eps) { return -eps < v && v < eps ? 0.0 : v; }

bool SameLotProcess(const _job& a, const _job& b) {
  return strcmp(a.LOTCODE, b.LOTCODE) == 0 && a.LOTNUMBER == b.LOTNUMBER && a.PROCESSORDER == b.PROCESSORDER;
}

// Items whose stock is not kept, or that are passed through, take no part.
bool IsTrimmedItem(const _item* pItem) {
  return pItem != NULL && strcmp(pItem->STOCKFLAG, "N") != 0 && pItem->RESERVE4[0] != 'Y';
}

// The last stock-taking entry; entries.size() when there is none (the walk then starts at the
// first entry).
size_t LastStockTaking(const CVelkMrp::CStockList& entries) {
  for (size_t i = entries.size(); i-- > 0;)
    if (IsKind(entries[i].m_plan, "T", "T")) return i;
  return entries.size();
}
}  // namespace

int CVelkMrp::TrimSurplusForward() { return TrimSurplus(false); }

int CVelkMrp::TrimSurplusBackward() { return TrimSurplus(true); }

int CVelkMrp::TrimSurplus(bool bBackward) {
  int nReduced = 0;
  for (auto& it : m_mapStock) {
    CStockList& entries = it.second;
    if (entries.empty() || !IsTrimmedItem(entries.back().m_pItem)) continue;
    const size_t t = LastStockTaking(entries);
    const size_t first = t < entries.size() ? t : 0;
    ComputeStockBalance(entries, first);
    if (!bBackward) {
      for (size_t i = first; i < entries.size(); i++) nReduced += TrimEntry(entries, i, false);
    } else {
      const size_t stop = t < entries.size() ? t + 1 : 0;  // the entry that follows t
      for (size_t i = entries.size(); i-- > stop;) nReduced += TrimEntry(entries, i, true);
    }
  }
  return nReduced;
}

void CVelkMrp::ComputeStockBalance(CStockList& entries, size_t nFirst) {
  double B = 0.0;
  for (size_t i = nFirst; i < entries.size(); i++) entries[i].m_dBalance = NAN;
  for (size_t i = nFirst; i < entries.size(); i++) {
    CItemPlanPtr& e = entries[i];
    _itemplan& p = e.m_plan;
    if (IsKind(p, "I", "T") || IsKind(p, "T", "T") || IsKind(p, "O", "T")) {
      if (IsKind(p, "O", "T") && VELK_FIELD(p, JOBCODE) == kDummyOut) continue;
      B += FiniteQty(p.RESQTY);
      e.m_dBalance = B;
      continue;
    }
    if (e.m_pJob == NULL) continue;
    const _job& job = *e.m_pJob;
    const std::string key = LinkKeyOf(job);
    if (IsProductionEnd(p)) {
      if (job.PROCESSORDER != 1) continue;
      if (!IsLastProductionEntry(entries, i)) {
        p.RESQTY = kNotAdjustable;
        e.m_dBalance = B;
        continue;
      }
      auto jobs = m_mapJobByLink.find(key);
      if (jobs == m_mapJobByLink.end() || jobs->second.empty() || e.m_pLot == NULL) continue;
      double S = 0.0;
      for (const _job* j : jobs->second)
        if (j->ASSIGNFLAG[0] == '1') S += FiniteQty(j->QTY);
      p.RESQTY = kAdjustable;
      B = S + B - FiniteQty(e.m_pLot->QTY);
      e.m_dBalance = B;
    } else if (IsConsumptionEnd(p)) {
      auto feeders = m_mapChildJobs.find(key);
      if (feeders == m_mapChildJobs.end() || feeders->second.empty()) continue;
      bool bMixed = false;
      for (const _job* f : feeders->second)
        if (strcmp(f->LOTCODE, job.LOTCODE) != 0 || f->LOTNUMBER != job.LOTNUMBER) bMixed = true;
      const double r = GetRequiredValue(key, p.ITEMCODE);
      if (r == -1) continue;
      double c = FiniteQty(job.QTY * r);
      const _item* pItem = e.m_pItem;
      if (m_nAssgRdUpMd == 0 && pItem != NULL && pItem->ROUNDQTY > 0.0)
        c = ceil(c / pItem->ROUNDQTY - 5e-6) * pItem->ROUNDQTY;
      if (!bMixed && (job.JOBNUMBER == 0 || IsFirstConsumptionEntry(entries, i))) {
        double S = 0.0;
        for (const _job* f : feeders->second)
          if (f->ASSIGNFLAG[0] == '1' && strcmp(f->ITEMCODE, p.ITEMCODE) == 0) S += FiniteQty(f->QTY);
        p.RESQTY = kAdjustable;
        B = Snap(B + Snap(S - c, 5e-6), 5e-6);
      } else {
        p.RESQTY = kNotAdjustable;
        B = bMixed ? B - c : Snap(B - c, 5e-6);
      }
      e.m_dBalance = B;
    }
  }
}

// The entry's jobs (those making its lot's process for a production end, those feeding the
// consuming job for a consumption end) are tried in order until one is reduced or the entry
// closes. Only an adjustable entry is trimmed: the other weighed entries carry a part of the
// balance that its adjustable entry trims. The surplus is what no later balance needs above
// the safety stock, stock movements included (a reduction never leaves a later planned issue
// short); a reduction that still takes a later balance below it is undone completely.
int CVelkMrp::TrimEntry(CStockList& entries, size_t nEntry, bool bBackward) {
  CItemPlanPtr& e = entries[nEntry];
  if (e.m_pJob == NULL || e.m_pLot == NULL || !IsAdjustable(e) || !IsEligibleEntry(e)) return 0;
  const bool bProduction = IsProductionEnd(e.m_plan) && e.m_pJob->PROCESSORDER == 1;
  if (!bProduction && !IsConsumptionEnd(e.m_plan)) return 0;
  const std::map<std::string, std::vector<_job*>, CMbTextLess>& map = bProduction ? m_mapJobByLink : m_mapChildJobs;
  auto jobs = map.find(LinkKeyOf(*e.m_pJob));
  const _item* pItem = e.m_pItem;
  if (jobs == map.end() || pItem == NULL) return 0;
  const double safety = pItem->SAFTYSTOCK;
  for (_job* j : jobs->second) {
    if (strcmp(j->ITEMCODE, e.m_plan.ITEMCODE) != 0) continue;
    if (j->FIXEDFLAG[0] != 'U' && IsQuantityFixed(j->FIXEDFLAG[0])) continue;
    const double q = pItem->BATCH[0] != '\0' ? GetBatchQty(e.m_pLot->LOTCODE, pItem) : 0.0;
    double b = e.m_dBalance;
    if (b >= -1e-6 && b <= 1e-6) b = 0.0;
    double Q = b + safety;
    if (Q == 0.0) return 0;
    if (Q > 0.0 && !bBackward)
      for (size_t x = nEntry; x < entries.size(); x++)
        if (HasBalance(entries[x]) && entries[x].m_dBalance - Q < safety) Q = entries[x].m_dBalance - safety;
    double d = 0.0;
    if (!ComputeTrimAmount(Q, q, j, pItem, &d) || !(d < 0.0)) continue;
    size_t x = nEntry;
    for (; x < entries.size(); x++) {
      if (!HasBalance(entries[x])) continue;
      entries[x].m_dBalance += d;
      if (entries[x].m_dBalance < safety) break;
    }
    if (x < entries.size()) {  // a breach: every balance back as it was, no reduction (P7)
      for (size_t k = x + 1; k-- > nEntry;)
        if (HasBalance(entries[k])) entries[k].m_dBalance -= d;
      return 0;
    }
    j->QTY += d;
    AddPeggingLink(j, "I", bBackward ? "B-" : "F-", d);
    return 1;
  }
  return 0;
}

bool CVelkMrp::ComputeTrimAmount(double c, double dBatch, const _job* pJob, const _item* pItem, double* pAmount) const {
  const double qty = pJob->QTY;
  double d = -c;
  if (dBatch > 0.0 && pItem != NULL && (strcmp(pItem->BATCH, "1") == 0 || strcmp(pItem->BATCH, "3") == 0)) {
    if (c <= 0.0) {
      double n = trunc(-c / dBatch);
      if (fmod(-c, dBatch) != 0.0) n += 1.0;
      d = dBatch * n;
    } else if (qty > 0.0 && c / dBatch >= 1.0) {
      d = -dBatch;
    } else {
      return false;
    }
  } else if (pItem != NULL && pItem->ROUNDQTY > 0.0) {
    const double r = pItem->ROUNDQTY;
    if (c > 0.0) {
      const double g = trunc(c / r);
      if (!(qty > 0.0) || g < 1.0) return false;
      d = -(r * std::min(trunc(qty / r), g));
    } else {
      double n = trunc(-c / r);
      if (fmod(-c, r) != 0.0) n += 1.0;
      d = r * n;
    }
  } else if (c > 0.0) {
    if (!(qty > 0.0)) return false;
    d = c > qty ? -qty : -c;
  }
  *pAmount = d;
  return true;
}

bool CVelkMrp::IsLastProductionEntry(const CStockList& entries, size_t nEntry) const {
  const _job* pJob = entries[nEntry].m_pJob;
  for (size_t i = nEntry + 1; i < entries.size(); i++)
    if (entries[i].m_pJob != NULL && IsProductionEnd(entries[i].m_plan) && SameLotProcess(*entries[i].m_pJob, *pJob))
      return false;
  return true;
}

bool CVelkMrp::IsFirstConsumptionEntry(const CStockList& entries, size_t nEntry) const {
  const _job* pJob = entries[nEntry].m_pJob;
  for (size_t i = 0; i < nEntry; i++)
    if (entries[i].m_pJob != NULL && IsConsumptionEnd(entries[i].m_plan) && SameLotProcess(*entries[i].m_pJob, *pJob))
      return false;
  return true;
}

double CVelkMrp::GetBatchQty(const char* pszLot, const _item* pItem) const {
  if (pItem == NULL) return 0.0;
  auto it = m_mapBatchQty.find(VelkFieldText(pszLot, (int)sizeof(((_lot*)0)->LOTCODE)) + VELK_FIELD(*pItem, ITEMCODE));
  return it != m_mapBatchQty.end() ? it->second->BATCHQTY : pItem->BATCHQTY;
}

double CVelkMrp::GetRequiredValue(const std::string& key, const char* pszItem) const {
  auto inputs = m_mapJobInputs.find(key);
  if (inputs == m_mapJobInputs.end()) return -1;
  for (const CCompItemPair& in : inputs->second)
    if (strcmp(in.pComp->INITEMCODE, pszItem) == 0) return in.pComp->REQUIREDVALUE;
  return -1;
}

#undef VELK_FIELD
