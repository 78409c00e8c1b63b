// VelkCollect.cpp - job collection: building the groups of batch-made jobs, summing each
// group onto its representative and freeing the collection. The distribution of a planned
// representative among its members is in VelkCollectDistribute.cpp.
#include "VelkPlan.h"
#include "VelkCollect.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <afx.h>
#include <algorithm>
#include <string.h>

namespace {
const __time64_t kNoSpan = 315360000;  // 3650 days: a span below one day groups without a period

// Works on array members only, since sizeof on a pointer would give the pointer's size.
#define FIELD(f) VelkFieldText((f), sizeof(f))

bool SpecMode(int nMode) { return nMode >= 3 && nMode <= 10; }

// The ORDER attribute code that decides the group in mode 3 (SPECCODE1) to 10 (SPECCODE8).
std::string SpecCodeOf(const _order* o, int nMode) {
  const char* codes[8] = {o->SPECCODE1, o->SPECCODE2, o->SPECCODE3, o->SPECCODE4,
                          o->SPECCODE5, o->SPECCODE6, o->SPECCODE7, o->SPECCODE8};
  // Valid only for modes 3 to 10, as the index is nMode - 3. The size of the first field is used
  // for all eight.
  return VelkFieldText(codes[nMode - 3], sizeof o->SPECCODE1);
}

// Compares instead of subtracting, so large differences cannot overflow.
int Cmp(long long a, long long b) { return a < b ? -1 : a > b ? 1 : 0; }

// The collection order of a mode; equal members keep their order of arrival (B1).
struct CompareMembers {
  int nMode;
  // The group number takes no part in the first sort, where it is still 0 throughout; it matters
  // when feeding jobs are sorted in later.
  bool operator()(const CCollectJob* a, const CCollectJob* b) const {
    int r;
    if (SpecMode(nMode)) {
      if ((r = strcmp(a->szAttr, b->szAttr)) != 0) return r < 0;
      if ((r = Cmp(a->nGroup, b->nGroup)) != 0) return r < 0;
      if ((r = Cmp(a->tStart, b->tStart)) != 0) return r < 0;
      if ((r = VELK_FIELD_CMP(a->pJob->LOTCODE, b->pJob->LOTCODE)) != 0) return r < 0;
      // The operands are swapped on purpose: the higher PROCESSORDER comes first, 30 before 20.
      if ((r = Cmp(b->pJob->PROCESSORDER, a->pJob->PROCESSORDER)) != 0) return r < 0;
    } else {
      if ((r = Cmp(a->tDue, b->tDue)) != 0) return r < 0;
      if ((r = Cmp(a->nGroup, b->nGroup)) != 0) return r < 0;
      if ((r = Cmp(a->tStart, b->tStart)) != 0) return r < 0;
      if ((r = VELK_FIELD_CMP(a->pJob->LOTCODE, b->pJob->LOTCODE)) != 0) return r < 0;
      if ((r = Cmp(a->pJob->LOTNUMBER, b->pJob->LOTNUMBER)) != 0) return r < 0;
      if ((r = Cmp(b->pJob->PROCESSORDER, a->pJob->PROCESSORDER)) != 0) return r < 0;
      if ((r = Cmp(b->pJob->JOBNUMBER, a->pJob->JOBNUMBER)) != 0) return r < 0;
    }
    return a->nArrival < b->nArrival;
  }
};

// Only the low three bits of the hex digit count: '8' is not fixed, '9' is (9 & 7 = 1).
bool AnyFixed(const _job* j) { return (HexDigitValue(j->FIXEDFLAG[0]) & 7) != 0; }

// The collection owns the member; MarkPositions or Clear deletes it. dQty keeps the job's own
// quantity, because SumCollectedQuantities overwrites QTY and DistributeCollectedJobs restores it
// from here.
CCollectJob* NewMember(CCollection& c, _job* pJob, _lot* pLot, const std::string& attr) {
  CCollectJob* m = new CCollectJob;
  VelkCopyText(m->szJobCode, sizeof m->szJobCode, FIELD(pJob->JOBCODE).c_str());
  m->dQty = pJob->QTY;
  m->cFixed = pJob->FIXEDFLAG[0];
  m->pJob = pJob;
  m->pLot = pLot;
  m->tStart = pLot ? pLot->SST : 0;
  m->tDue = pLot ? pLot->EST : 0;
  VelkCopyText(m->szAttr, sizeof m->szAttr, attr.c_str());
  m->nArrival = c.m_nArrivals++;
  return m;
}

// Mode 1: the end of the period of nSpan seconds from tFrom that holds tDue.
__time64_t PeriodEnd(__time64_t tFrom, __time64_t nSpan, __time64_t tDue) {
  if (tDue <= tFrom) return tFrom;
  // Rounds up to whole periods. With a span of 604800, a due time 700000 seconds after tFrom gives
  // k = 2, and one exactly 604800 after it still gives k = 1, so a period includes its end.
  __time64_t k = (tDue - tFrom + nSpan - 1) / nSpan;
  return tFrom + k * nSpan;
}
}  // namespace

void CCollection::Clear() {
  // The lists hold raw pointers, so the members are deleted before the map is emptied. m_nGroups
  // is left alone, so group numbers go on rising.
  for (auto& kv : m_items)
    for (CCollectJob* m : kv.second) delete m;
  m_items.clear();
  m_members.clear();
  m_nArrivals = 0;
}

// Returns the representative of the job's group, which is the job itself when it comes first. A
// null item accepts the job under whatever item it was collected.
_job* CVelkPlan::FindCollectedJob(const char* pszItem, const _job* pJob) {
  if (!m_pCollection || pJob == NULL) return NULL;
  auto it = m_pCollection->m_members.find(FIELD(pJob->JOBCODE));
  if (it == m_pCollection->m_members.end()) return NULL;
  if (pszItem != NULL && it->second.first != pszItem) return NULL;
  auto list = m_pCollection->m_items.find(it->second.first);
  if (list == m_pCollection->m_items.end()) return NULL;
  std::vector<CCollectJob*>& v = list->second;
  // Walks back from the member's stored index to the head of its group, so it relies on the lists
  // keeping the order in which m_members was built.
  for (size_t i = it->second.second + 1; i-- > 0;)
    if (i < v.size() && (v[i]->nGroupPos == VELK_GROUP_FIRST || v[i]->nGroupPos == VELK_GROUP_ONLY)) return v[i]->pJob;
  return NULL;
}

long long CVelkPlan::SumIntervalSeconds(const __time64_t* pTimes, int nCount) {
  long long n = 0;
  // Takes start and end pairs; a last time without a partner is ignored. {0, 100, 150, 250} gives
  // 200.
  for (int i = 0; i + 1 < nCount; i += 2) n += pTimes[i + 1] - pTimes[i];
  return n;
}

namespace {
// Group numbers of one item list (members without a group, in list order).
void NumberGroups(CVelkPlan& plan, CCollection& c, std::vector<CCollectJob*>& v, const _item* pItem, int nMode) {
  const double dLimit = pItem ? pItem->BATCHQTY : 0;
  __time64_t nSpan = pItem && pItem->BATCHSPAN >= 1 ? (__time64_t)pItem->BATCHSPAN * 86400 : kNoSpan;
  double dRunning = 0;
  __time64_t tWindowEnd = 0;
  const CCollectJob* prev = NULL;
  for (CCollectJob* m : v) {
    if (m->nGroup != 0) continue;
    // A limit of 0 or less means no limit. With a limit of 100 and quantities 60, 30 and 20, the
    // first two share a group (90) and the third would make 110, so it opens a new one. A single
    // job above the limit still gets a group.
    bool bOverLimit = dLimit > 0 && dRunning + m->dQty > dLimit;
    bool bNew;
    if (SpecMode(nMode)) {
      bNew = prev == NULL || strcmp(prev->szAttr, m->szAttr) != 0 || bOverLimit;
    } else if (prev == NULL || m->tDue > tWindowEnd) {
      bNew = true;
      // Mode 1 uses fixed periods counted from the plan start; the other modes open a window at
      // the first member's due time. With a one-day span that window reaches to the due time +
      // 86399. A group opened by the limit keeps the current window.
      tWindowEnd = nMode == 1 ? PeriodEnd(plan.m_pParam->m_tPeriodStart, nSpan, m->tDue) : m->tDue + nSpan - 1;
    } else {
      bNew = bOverLimit;
    }
    if (bNew) {
      // The counter runs across all items, so two lists never receive the same new number.
      ++c.m_nGroups;
      dRunning = 0;
    }
    m->nGroup = c.m_nGroups;
    dRunning += m->dQty;
    prev = m;
  }
}

// Group positions of one list, then the groups of one member dropped.
void MarkPositions(std::vector<CCollectJob*>& v) {
  // Only neighbours are compared, so members of a group must stand next to each other. All
  // positions are set before anything is dropped.
  for (size_t i = v.size(); i-- > 0;) {
    bool bLast = i + 1 == v.size() || v[i + 1]->nGroup != v[i]->nGroup;
    bool bFirst = i == 0 || v[i - 1]->nGroup != v[i]->nGroup;
    v[i]->nGroupPos = bFirst && bLast ? VELK_GROUP_ONLY : bFirst ? VELK_GROUP_FIRST : bLast ? VELK_GROUP_LAST : VELK_GROUP_INSIDE;
  }
  size_t k = 0;
  for (CCollectJob* m : v) {
    // A group of one has nothing to share; its member is deleted and the rest close up in place.
    if (m->nGroupPos == VELK_GROUP_ONLY)
      delete m;
    else
      v[k++] = m;
  }
  v.resize(k);
}
}  // namespace

// Runs in a fixed order: pick the jobs, sort and number them per item, pull in feeding jobs, drop
// groups of one, then build the index. Each phase relies on the one before.
void CVelkPlan::CollectJobs() {
  if (m_pParam == NULL || !m_bBatchItemsExist || m_pParam->m_nBatchMode == 0 || m_pParam->m_nBatchKikanSel == 0) return;
  // A filled collection is kept as it is; FreeCollection must come first to collect afresh.
  if (m_pCollection && !m_pCollection->m_items.empty()) return;
  if (!m_pCollection) m_pCollection = std::make_shared<CCollection>();
  CCollection& c = *m_pCollection;
  const int nMode = m_pParam->m_nBatchKikanSel;
  std::unordered_map<std::string, int> seen;  // job codes already members (B4)
  _job* pRows = Rows<_job>();
  _lot* pLot = NULL;
  for (int i = 0, n = Count<_job>(); i < n; i++) {
    _job* j = &pRows[i];
    void* pItem = NULL;
    if (AnyFixed(j) || !(j->QTY > 0) || !m_mapBatchItem.Lookup(FIELD(j->ITEMCODE).c_str(), pItem)) continue;
    // The lot is looked up again only when it differs from the previous job's.
    if (pLot == NULL || pLot->LOTNUMBER != j->LOTNUMBER || VELK_FIELD_CMP(pLot->LOTCODE, j->LOTCODE) != 0) {
      pLot = FindLot(FIELD(j->LOTCODE).c_str(), j->LOTNUMBER);
      if (pLot == NULL) {
        WriteLog("Error! %s %d", FIELD(j->LOTCODE).c_str(), j->LOTNUMBER);
        break;
      }
    }
    const _order* o = FindOrder(FIELD(j->LOTCODE).c_str());
    if (o == NULL || o->NOBATCH[0] == 'Y' || nMode > 10) continue;
    std::string attr = SpecMode(nMode) ? SpecCodeOf(o, nMode) : std::string();
    if (SpecMode(nMode) && attr.empty()) continue;
    // Marked as seen only after passing the filters, so a job rejected here can still join later
    // as a feeding job.
    if (!seen.emplace(FIELD(j->JOBCODE), 1).second) continue;
    c.m_items[FIELD(j->ITEMCODE)].push_back(NewMember(c, j, pLot, attr));
  }
  CompareMembers less{nMode};
  for (auto& kv : c.m_items) {
    std::stable_sort(kv.second.begin(), kv.second.end(), less);
    void* pItem = NULL;
    m_mapBatchItem.Lookup(kv.first.c_str(), pItem);
    NumberGroups(*this, c, kv.second, static_cast<const _item*>(pItem), nMode);
  }
  // Feeding jobs join their member's group, sweep after sweep until none is added.
  for (bool bAdded = true; bAdded;) {
    bAdded = false;
    // Collected into a separate list first, because adding members below changes the containers
    // being walked.
    std::vector<CCollectJob*> open;
    for (auto& kv : c.m_items)
      for (CCollectJob* m : kv.second)
        if (!m->bExpanded) open.push_back(m);
    std::set<std::string> touched;
    for (CCollectJob* m : open) {
      // Each member is expanded once, and "seen" admits a job code once, so the sweeps end even if
      // jobs feed each other.
      m->bExpanded = 1;
      int nChildren = CountChildJobs(m->pJob);
      if (nChildren <= 0) continue;
      std::vector<_job*> kids((size_t)nChildren, NULL);
      if (GetChildJobs(m->pJob, kids.data(), nChildren) != 0) continue;
      for (_job* k : kids) {
        void* pItem = NULL;
        // The item test is the reverse of the one above: jobs of batch items are skipped here, as
        // they are grouped in their own right.
        if (k == NULL || AnyFixed(k) || !(k->QTY > 0) || m_mapBatchItem.Lookup(FIELD(k->ITEMCODE).c_str(), pItem)) continue;
        if (!seen.emplace(FIELD(k->JOBCODE), 1).second) continue;
        CCollectJob* a = NewMember(c, k, m->pLot, m->szAttr);
        a->tStart = m->tStart;
        a->tDue = m->tDue;
        // The feeding job takes over the group number instead of being numbered, so jobs of
        // different items can share one group number.
        a->nGroup = m->nGroup;
        c.m_items[FIELD(k->ITEMCODE)].push_back(a);
        touched.insert(FIELD(k->ITEMCODE));
        bAdded = true;
      }
    }
    for (const std::string& item : touched) std::stable_sort(c.m_items[item].begin(), c.m_items[item].end(), less);
  }
  for (auto it = c.m_items.begin(); it != c.m_items.end();) {
    MarkPositions(it->second);
    if (it->second.empty())
      it = c.m_items.erase(it);
    else
      ++it;
  }
  for (auto& kv : c.m_items)
    for (size_t i = 0; i < kv.second.size(); i++) {
      CCollectJob* m = kv.second[i];
      // Stores list positions, so it must follow the last sort and removal.
      c.m_members[m->szJobCode] = std::make_pair(kv.first, i);
      if (m->pLot == NULL) continue;
      // One leading job is enough to mark the lot "1"; its other members do not reset that to "0".
      if (m->nGroupPos == VELK_GROUP_FIRST)
        VelkCopyText(m->pLot->BATCHOWNER, sizeof m->pLot->BATCHOWNER, "1");
      else if (m->pLot->BATCHOWNER[0] != '1')
        VelkCopyText(m->pLot->BATCHOWNER, sizeof m->pLot->BATCHOWNER, "0");
    }
  m_bJobsCollected = c.m_members.empty() ? 0 : 1;
}

void CVelkPlan::SumCollectedQuantities(int nLog) {
  if (!m_bBatchItemsExist || !m_pCollection) return;
  for (auto& kv : m_pCollection->m_items) {
    std::vector<CCollectJob*>& v = kv.second;
    double dRunning = 0;
    // Adds up from the last member to the first. Quantities 10, 20 and 30 give running sums of 60,
    // 50 and 30; the first job gets QTY 60 and the others 0.
    for (size_t i = v.size(); i-- > 0;) {
      CCollectJob* m = v[i];
      m->dCumQty = m->dQty + dRunning;
      m->pJob->QTY = 0;
      dRunning = m->dCumQty;
      if (m->nGroupPos == VELK_GROUP_FIRST) {
        m->pJob->QTY = m->dCumQty;
        dRunning = 0;
      }
    }
    if (nLog != 1) continue;
    for (CCollectJob* m : v) {
      if (m->nGroupPos == VELK_GROUP_FIRST)
        WriteLog(LoadMessage(IDS_VELK_COLLECTED, 0), kv.first.c_str(), m->szJobCode, m->dCumQty);
      CString due = CTime(m->tDue).Format("%x %X");
      WriteLog(LoadMessage(IDS_VELK_COLLECTED_MEMBER, 1), m->szJobCode, m->dQty, (LPCSTR)due);
    }
  }
}

void CVelkPlan::DistributeCollectedJobs() {
  if (!m_bBatchItemsExist || !m_pCollection) return;
  // All quantities are restored before any group is distributed, so groups whose representative
  // was not assigned also get their own quantities back.
  for (auto& kv : m_pCollection->m_items)
    for (CCollectJob* m : kv.second) m->pJob->QTY = m->dQty;
  for (auto& kv : m_pCollection->m_items) {
    std::vector<CCollectJob*>& v = kv.second;
    for (size_t i = 0; i < v.size(); i++)
      if (v[i]->nGroupPos == VELK_GROUP_FIRST && v[i]->pJob->ASSIGNFLAG[0] == '1') DistributeCollectedJob(v, i);
  }
}

void CVelkPlan::FreeCollection() {
  if (m_pCollection) m_pCollection->Clear();
  m_bJobsCollected = 0;
}

// The members point into the job rows and must be linked again once those rows have moved; the
// copied job code is the key for that.
void CVelkPlan::RelinkCollectedJobs() {
  if (!m_pCollection) return;
  for (auto& kv : m_pCollection->m_items)
    for (CCollectJob* m : kv.second)
      if (_job* j = FindJob(m->szJobCode)) m->pJob = j;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
