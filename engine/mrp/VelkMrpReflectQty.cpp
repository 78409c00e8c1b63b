// VelkMrpReflectQty.cpp - result quantities of a lot carried along its product structure: a
// step linked quantity-forward passes its actual quantity on to the jobs it feeds, a step
// linked quantity-backward takes what the following step actually used as its own need.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <unordered_set>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))
#define VELK_IS(rec, f, text) (VELK_FIELD(rec, f) == (text))

const double kZero = 1e-6;

bool Ended(const CJobResultEntry& e) { return e.m_pResult != NULL && VELK_IS(*e.m_pResult, STATUS, "E"); }
bool WholeBatches(const _item& i) { return i.BATCH[0] == '1' || i.BATCH[0] == '3'; }

bool EntryLess(const CFixedJobEntry& a, const CFixedJobEntry& b) {
  if (a.pJob->PROCESSORDER != b.pJob->PROCESSORDER) return a.pJob->PROCESSORDER < b.pJob->PROCESSORDER;
  return a.pJob->JOBNUMBER < b.pJob->JOBNUMBER;
}

typedef std::unordered_set<const _job*> CDoneSet;

// The consumer jobs paired by position with the own jobs take the own actual quantity
// divided by the structure's requirement; the consumer item's batch rule applies.
void CarryForward(std::vector<CJobResultEntry>& own, std::vector<CJobResultEntry>& cons, const _composition& line,
                  const _item& item, int nInputs, CDoneSet& done) {
  // A requirement of zero says nothing about how much the consumer made.
  if (line.REQUIREDVALUE > -kZero && line.REQUIREDVALUE < kZero) return;
  for (size_t k = 0; k < own.size() && k < cons.size(); k++) {
    _job& o = *own[k].m_pJob;
    _job& c = *cons[k].m_pJob;
    if (o.JOBNUMBER != c.JOBNUMBER || Ended(cons[k])) continue;
    double q;
    if (Ended(own[k]))
      q = own[k].m_pResult->RESULTQTY;
    else if (done.count(&o) != 0)
      q = o.QTY;
    else
      continue;
    q /= line.REQUIREDVALUE;
    if (item.BATCHQTY > 0.0) {
      if (WholeBatches(item) && q < item.BATCHQTY) q = 0.0;
      if ((item.BATCH[0] == '0' || item.BATCH[0] == '2') && q > item.BATCHQTY) continue;
    }
    if (q < 0.0) q = 0.0;
    if (nInputs > 1 && done.count(&c) != 0 && c.QTY < q) continue;
    c.QTY = q;
    done.insert(&c);
  }
}

// The own jobs take the need of what the consumers actually used (or were already given),
// rounded and cut into batches by the own item's rules.
void CarryBackward(std::vector<CJobResultEntry>& own, std::vector<CJobResultEntry>& cons, const _composition& line,
                   const _item* pOwnItem, int nInputs, int nMode, CDoneSet& done) {
  for (const CJobResultEntry& e : own)
    if (Ended(e)) return;
  double total = 0.0;
  bool bUsed = false;
  for (const CJobResultEntry& e : cons) {
    total += Ended(e) ? e.m_pResult->RESULTQTY : e.m_pJob->QTY;
    if (Ended(e) || done.count(e.m_pJob) != 0) bUsed = true;
  }
  if (!bUsed) return;
  double need = total * line.REQUIREDVALUE;
  if (pOwnItem != NULL && pOwnItem->ROUNDQTY > 0.0)
    need = CVelkPlan::RoundToMultiple(need, pOwnItem->ROUNDQTY, (nMode & 1) ? 0 : 1);
  if (need < 0.0) need = 0.0;
  if ((nMode & 2) != 0 || nInputs > 1) {
    double have = 0.0;
    for (const CJobResultEntry& e : own) have += e.m_pJob->QTY;
    if (have < need - kZero) return;
  }
  bool bBatch = pOwnItem != NULL && pOwnItem->BATCH[0] != '\0' && pOwnItem->BATCHQTY > 0.0;
  double p = bBatch ? pOwnItem->BATCHQTY : need;
  for (CJobResultEntry& e : own) {
    _job& j = *e.m_pJob;
    if (need >= p - kZero) {
      if (nInputs > 1 && done.count(&j) != 0 && j.QTY < p) continue;
      j.QTY = p;
      need -= p;
    } else {
      j.QTY = (pOwnItem != NULL && pOwnItem->BATCHQTY > 0.0 && WholeBatches(*pOwnItem)) ? 0.0 : need;
      need = 0.0;
    }
    done.insert(&j);
  }
}
}  // namespace

int CVelkMrp::ReflectResultQuantities(std::vector<CFixedJobEntry> entries, CStepJobMap& steps) {
  if (entries.empty()) return -1;
  std::stable_sort(entries.begin(), entries.end(), EntryLess);
  std::reverse(entries.begin(), entries.end());
  const _job& first = *entries.front().pJob;
  std::string lotCode = VELK_FIELD(first, LOTCODE);
  auto lot = m_mapNewLot.find(LotKey(lotCode.c_str(), first.LOTNUMBER));
  if (lot == m_mapNewLot.end()) {
    LogMessage(IDS_VELK_REFLECT_QTY_NO_LOT, lotCode.c_str(), first.LOTNUMBER);
    return -1;
  }
  CDoneSet done;
  for (const CFixedJobEntry& e : entries) {
    const _job& J = *e.pJob;
    if (J.JOBNUMBER != 0 && J.JOBNUMBER != 1) continue;
    auto own = steps.find(LinkKey(lotCode.c_str(), J.LOTNUMBER, VELK_FIELD(J, PROCESSCODE).c_str(), J.PROCESSORDER));
    auto cons = steps.find(LinkKeyOfCode(VELK_FIELD(J, PARENTJOBCODE).c_str()));
    if (own == steps.end() || own->second.empty() || cons == steps.end() || cons->second.empty()) continue;
    auto pairs = m_mapCompByOut.find(VELK_FIELD(*cons->second.front().m_pJob, ITEMCODE));
    if (pairs == m_mapCompByOut.end()) continue;
    std::string inCode = VELK_FIELD(J, ITEMCODE);
    const _composition* pLine = NULL;
    int nInputs = 0;
    for (const CCompItemPair& p : pairs->second) {
      std::string in = VELK_FIELD(*p.pComp, INITEMCODE);
      if (p.pOutItem == NULL) {
        LogMessage(IDS_VELK_STRUCTURE_ITEM_MISSING, VELK_FIELD(J, LOTCODE).c_str(), in.c_str());
        return -1;
      }
      auto it = m_mapItem.find(in);
      if (it != m_mapItem.end() && !VELK_IS(*it->second, ITEMTYPE, "M")) nInputs++;
      if (pLine == NULL && in == inCode) pLine = p.pComp;
    }
    if (pLine == NULL) continue;
    char kind = J.RESERVE1[kTagKind];
    if (kind == '2' || kind == '3') {
      CarryForward(own->second, cons->second, *pLine, *pairs->second.front().pOutItem, nInputs, done);
    } else {
      auto ownItem = m_mapItem.find(inCode);
      CarryBackward(own->second, cons->second, *pLine, ownItem != m_mapItem.end() ? ownItem->second : NULL, nInputs,
                    m_nJskValueToJobMode, done);
    }
  }
  const _job& last = *entries.back().pJob;
  auto firstStep = steps.find(LinkKey(VELK_FIELD(last, LOTCODE).c_str(), last.LOTNUMBER,
                                      VELK_FIELD(last, PROCESSCODE).c_str(), last.PROCESSORDER));
  if (firstStep == steps.end() || firstStep->second.empty()) return -1;
  double qty = 0.0;
  for (const CJobResultEntry& r : firstStep->second) qty += r.m_pJob->QTY;
  lot->second->QTY = qty;
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
#undef VELK_IS
