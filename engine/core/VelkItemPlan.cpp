// VelkItemPlan.cpp - the item plans: entry order, running totals, load, bookings of a job
// (make, add, remove), the save to ITEMPLAN and the stock totals over the saved table.
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkMbText.h"
#include <algorithm>
#include <unordered_map>

namespace {
#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))
#define SET_FIELD(f, t) VelkSetField((f), (int)sizeof(f), (t))
void SetLetter(char* pField, char c) {
  pField[0] = c;
  pField[1] = '\0';
}
bool IsLetter(const char* pField, char c) { return pField[0] == c; }
}  // namespace

bool ItemPlanEntryLess(const _itemplan& a, const _itemplan& b) {
  if (a.ITEMDATETIME != b.ITEMDATETIME) return a.ITEMDATETIME < b.ITEMDATETIME;
  char ta = a.TYPE[0], tb = b.TYPE[0], sa = a.STATUS[0], sb = b.STATUS[0];
  if ((ta == 'C' && tb == 'C') || (ta == 'P' && tb == 'P')) {
    if (sa == 'E' && sb == 'S') return true;
    if (sa == 'S' && sb == 'E') return false;
  }
  // What is produced at a moment counts before what starts to be consumed then.
  if (ta == 'P' && sa == 'E' && tb == 'C' && sb == 'S') return true;
  if (ta == 'C' && sa == 'S' && tb == 'P' && sb == 'E') return false;
  if (sa != sb) return false;
  return VELK_FIELD_CMP(a.JOBCODE, b.JOBCODE) < 0;
}

size_t VelkItemPlanInsertPos(const CItemPlan& plan, const _itemplan& rec) {
  size_t i = std::lower_bound(plan.begin(), plan.end(), rec.ITEMDATETIME,
                              [](const CItemPlanEntry* e, __time64_t t) { return e->ITEMDATETIME < t; }) -
             plan.begin();
  while (i < plan.size() && plan[i]->ITEMDATETIME == rec.ITEMDATETIME && !ItemPlanEntryLess(rec, *plan[i])) i++;
  return i;
}

// ---- load, find, clear ----------------------------------------------------------------
namespace {
// The entries at the latest time of a plan being loaded (its tail), summarised so that the
// place of a record at that time is found without walking them: a record that is strictly
// before none of them goes to the end, as the walk of VelkItemPlanInsertPos would take it.
// Whether a record is strictly before an entry of the same time depends only on the entry's
// TYPE and STATUS letters and, growing with it, on its JOBCODE; so per pair of letters the
// entry with the greatest JOBCODE answers for all entries of that pair.
class CItemPlanTail {
public:
  void Reset(__time64_t t) {
    m_tTime = t;
    m_greatest.clear();
  }
  __time64_t Time() const { return m_tTime; }
  void Add(const _itemplan& e) {
    const int nKey = Key(e);
    for (auto& kv : m_greatest)
      if (kv.first == nKey) {
        if (VELK_FIELD_CMP(kv.second->JOBCODE, e.JOBCODE) < 0) kv.second = &e;
        return;
      }
    m_greatest.emplace_back(nKey, &e);
  }
  bool AnyAfter(const _itemplan& rec) const {
    for (const auto& kv : m_greatest)
      if (ItemPlanEntryLess(rec, *kv.second)) return true;
    return false;
  }

private:
  static int Key(const _itemplan& e) { return (unsigned char)e.TYPE[0] << 8 | (unsigned char)e.STATUS[0]; }
  __time64_t m_tTime = 0;
  std::vector<std::pair<int, const _itemplan*> > m_greatest;
};

// Where a loaded record goes: the end when the plan's tail allows it, else the walk.
size_t LoadPosition(const CItemPlan& plan, const CItemPlanTail& tail, const _itemplan& rec) {
  if (plan.empty() || rec.ITEMDATETIME > plan.back()->ITEMDATETIME) return plan.size();
  if (rec.ITEMDATETIME == plan.back()->ITEMDATETIME && !tail.AnyAfter(rec)) return plan.size();
  return VelkItemPlanInsertPos(plan, rec);
}
}  // namespace

int CVelkPlan::LoadItemPlans() {
  if (m_bItemPlansLoaded) return 0;
  m_bItemPlansLoaded = 1;
  ClearItemPlanMap();
  _itemplan* pRows = Rows<_itemplan>();
  CItemPlan* plan = NULL;
  CItemPlanTail* tail = NULL;
  std::unordered_map<const CItemPlan*, CItemPlanTail> tails;
  std::string planItem;
  for (int i = 0, n = Count<_itemplan>(); i < n; i++) {
    std::string item = FIELD_TEXT(pRows[i].ITEMCODE);
    if (plan == NULL || item != planItem) {
      CItemPlan*& p = m_mapItemPlan[item];
      if (p == NULL) p = new CItemPlan;
      plan = p;
      tail = &tails[plan];
      planItem = item;
    }
    CItemPlanEntry* e = new CItemPlanEntry;
    memcpy(static_cast<_itemplan*>(e), &pRows[i], sizeof(_itemplan));
    e->dRate = 0.0;
    const size_t pos = LoadPosition(*plan, *tail, *e);
    if (plan->empty() || e->ITEMDATETIME > plan->back()->ITEMDATETIME) tail->Reset(e->ITEMDATETIME);
    plan->insert(plan->begin() + pos, e);
    if (e->ITEMDATETIME == tail->Time()) tail->Add(*e);
  }
  // Totals stay as stored until a change recomputes the plan (invariant I2).
  for (auto& kv : m_mapItemPlan) kv.second->m_nValid = 0;
  return 0;
}

void CVelkPlan::ClearItemPlanMap() {
  for (auto& kv : m_mapItemPlan) delete kv.second;
  m_mapItemPlan.clear();
}

void CVelkPlan::ClearItemPlans() {
  ClearItemPlanMap();
  m_bItemPlansLoaded = 0;
}

int CVelkPlan::FindItemPlans(const char* pszItem, CItemPlan** ppPlan) const {
  if (ppPlan) *ppPlan = NULL;
  if (pszItem == NULL) return -1;
  auto it = m_mapItemPlan.find(std::string_view(pszItem));
  if (it == m_mapItemPlan.end() || it->second->empty()) return -1;
  if (ppPlan) *ppPlan = it->second;
  return 0;
}

int CVelkPlan::FindItemPlanEntryOfJob(const char* pszItem, const _job* pJob, int* pPos) const {
  CItemPlan* plan = NULL;
  if (pJob == NULL || FindItemPlans(pszItem, &plan) != 0) return -1;
  for (size_t i = 0; i < plan->size(); i++)
    if (VELK_FIELD_CMP((*plan)[i]->JOBCODE, pJob->JOBCODE) == 0) {
      if (pPos) *pPos = (int)i;
      return 0;
    }
  return -1;
}

void CVelkPlan::LogMissingPartner(const _itemplan& e) {
  WriteLog("SYSTEM ERROR(1002) [%s][%s][%s][%s][%d][%f][%f]", FIELD_TEXT(e.TYPE).c_str(), FIELD_TEXT(e.STATUS).c_str(),
           FIELD_TEXT(e.ITEMCODE).c_str(), FIELD_TEXT(e.JOBCODE).c_str(), (int)e.ITEMDATETIME, e.RESQTY, e.TOTALQTY);
}

int CVelkPlan::FindItemPlanPartner(const CItemPlan& plan, int nPos) {
  int n = (int)plan.size();
  if (nPos < 0 || nPos >= n) return n;
  const _itemplan& e = *plan[nPos];
  char s = e.STATUS[0];
  if (s == 'E' || s == 'U') {
    for (int i = nPos - 1; i >= 0; i--)
      if (VELK_FIELD_CMP(plan[i]->JOBCODE, e.JOBCODE) == 0) return i;
  } else if (s == 'R' || s == 'S') {
    for (int i = nPos + 1; i < n; i++)
      if (VELK_FIELD_CMP(plan[i]->JOBCODE, e.JOBCODE) == 0) return i;
  }
  LogMissingPartner(e);
  return n;
}

// ---- running totals ------------------------------------------------------------------------
// Recomputes from nFrom (or from where the totals stop being valid, if earlier) to the end.
// The partner of an ending entry is the nearest earlier entry of its job: a short look back
// finds it for ordinary bookings; when that fails the walk indexes the last place of every
// job once and keeps the index up to date, so no search runs over the whole plan twice.
void CVelkPlan::RecomputeItemPlan(CItemPlan& plan, size_t nFrom) {
  const size_t kLookBack = 64;
  size_t n = plan.size();
  size_t i = std::min(nFrom, plan.m_nValid);
  if (n == 0) {
    plan.m_nValid = 0;
    return;
  }
  std::unordered_map<std::string, size_t> lastOfJob;
  bool bIndexed = false;
  auto partnerOf = [&](size_t k) -> const CItemPlanEntry* {
    const CItemPlanEntry* e = plan[k];
    for (size_t b = k, steps = 0; b-- > 0 && steps < kLookBack; steps++)
      if (VELK_FIELD_CMP(plan[b]->JOBCODE, e->JOBCODE) == 0) return plan[b];
    if (!bIndexed) {
      for (size_t b = 0; b < k; b++) lastOfJob[FIELD_TEXT(plan[b]->JOBCODE)] = b;
      bIndexed = true;
    }
    auto it = lastOfJob.find(FIELD_TEXT(e->JOBCODE));
    return it == lastOfJob.end() ? NULL : plan[it->second];
  };
  double rate;
  if (i == 0) {
    CItemPlanEntry* e = plan[0];
    if (IsLetter(e->STATUS, 'T')) {
      rate = 0.0;
      e->TOTALQTY = e->RESQTY;
    } else {
      rate = e->RESQTY;
      e->TOTALQTY = 0.0;
    }
    e->dRate = rate;
    i = 1;
  } else {
    rate = plan[i - 1]->dRate;
  }
  for (; i < n; i++) {
    CItemPlanEntry* e = plan[i];
    const CItemPlanEntry* p = plan[i - 1];
    double minutes = (double)(e->ITEMDATETIME - p->ITEMDATETIME) / 60.0;
    switch (e->STATUS[0]) {
      case 'E':
      case 'U':
        if (e->RESQTY == 0.0) {
          const CItemPlanEntry* partner = partnerOf(i);
          if (partner == NULL) {
            LogMissingPartner(*e);
          } else {
            e->TOTALQTY = p->TOTALQTY + minutes * rate;
            rate -= partner->RESQTY;
          }
        } else {
          e->TOTALQTY = p->TOTALQTY + e->RESQTY;
        }
        break;
      case 'R':
      case 'S':
        e->TOTALQTY = p->TOTALQTY + minutes * rate;
        rate += e->RESQTY;
        break;
      case 'T':
        if (!IsLetter(e->TYPE, 'T')) e->TOTALQTY = p->TOTALQTY + minutes * rate + e->RESQTY;
        break;
      default:
        break;
    }
    e->dRate = rate;
    if (bIndexed) lastOfJob[FIELD_TEXT(e->JOBCODE)] = i;
  }
  plan.m_nValid = n;
}

// ---- bookings --------------------------------------------------------------------------
int CVelkPlan::MakeItemPlanEntries(_itemplan* pRecs, const __time64_t* pTimes, double dQty, const double* pRates,
                                   int nCount, const char* pszType, const char* pszStatus, const _job* pJob,
                                   const char* pszItem, double dValue) {
  if (pRecs == NULL || pTimes == NULL || nCount <= 0) return 0;
  std::string job = pJob ? FIELD_TEXT(pJob->JOBCODE) : std::string();
  auto fill = [&](_itemplan& r, char status, __time64_t t) {
    SET_FIELD(r.TYPE, pszType);
    SetLetter(r.STATUS, status);
    SET_FIELD(r.ITEMCODE, pszItem);
    SET_FIELD(r.JOBCODE, job.c_str());
    r.ITEMDATETIME = t;
  };
  if (pszStatus != NULL && strcmp(pszStatus, "T") == 0) {
    fill(pRecs[0], 'S', pTimes[0]);
    pRecs[0].RESQTY = pRecs[0].TOTALQTY = 0.0;
    fill(pRecs[1], 'E', pTimes[nCount - 1]);
    pRecs[1].RESQTY = pRecs[1].TOTALQTY = dValue;
    return 0;
  }
  for (int i = 0; i < nCount; i++) {
    _itemplan& r = pRecs[i];
    fill(r, i == 0 ? 'S' : i == nCount - 1 ? 'E' : (i % 2 ? 'U' : 'R'), pTimes[i]);
    if (i % 2 == 0) {
      r.RESQTY = (dQty >= VELK_WHOLE_CAPACITY && pRates != NULL) ? dValue * pRates[i] : dValue * dQty;
      r.TOTALQTY = 0.0;
    } else {
      r.RESQTY = 0.0;
      r.TOTALQTY = (double)(pTimes[i] - pTimes[i - 1]) * pRecs[i - 1].RESQTY / 60.0;
    }
  }
  return 0;
}

int CVelkPlan::MakeRackEntry(_itemplan* pRec, const __time64_t* pTimes, const char* pszType, const _job* pJob,
                             const char* pszRackItem, double dValue) {
  if (pRec == NULL || pTimes == NULL) return 0;
  SET_FIELD(pRec->TYPE, pszType);
  SetLetter(pRec->STATUS, 'T');
  SET_FIELD(pRec->ITEMCODE, pszRackItem);
  SET_FIELD(pRec->JOBCODE, pJob ? FIELD_TEXT(pJob->JOBCODE).c_str() : "");
  pRec->ITEMDATETIME = pTimes[0];
  pRec->RESQTY = pRec->TOTALQTY = dValue;
  return 0;
}

int CVelkPlan::AddItemPlanEntries(const _itemplan* pRecs, int nCount, const char* pszItem) {
  if (pszItem == NULL) return 0;
  CItemPlan*& plan = m_mapItemPlan[pszItem];
  if (plan == NULL) plan = new CItemPlan;
  if (pRecs == NULL || nCount <= 0) return 0;
  size_t nFirst = plan->size();
  for (int i = 0; i < nCount; i++) {
    CItemPlanEntry* e = new CItemPlanEntry;
    memcpy(static_cast<_itemplan*>(e), &pRecs[i], sizeof(_itemplan));
    e->dRate = 0.0;
    size_t pos = VelkItemPlanInsertPos(*plan, *e);
    plan->insert(plan->begin() + pos, e);
    nFirst = std::min(nFirst, pos);
  }
  RecomputeItemPlan(*plan, nFirst);
  return 0;
}

int CVelkPlan::RemoveItemPlanEntries(const char* pszItem, const _job* pJob) {
  int nPos = 0;
  if (FindItemPlanEntryOfJob(pszItem, pJob, &nPos) != 0) return -1;
  CItemPlan& plan = *m_mapItemPlan[pszItem];
  size_t keep = (size_t)nPos, i = (size_t)nPos;
  bool bDone = false;
  for (; i < plan.size() && !bDone; i++) {
    CItemPlanEntry* e = plan[i];
    if (VELK_FIELD_CMP(e->JOBCODE, pJob->JOBCODE) != 0) {
      plan[keep++] = e;
      continue;
    }
    bDone = IsLetter(e->STATUS, 'E') || IsLetter(e->STATUS, 'T');
    delete e;
  }
  plan.erase(std::copy(plan.begin() + i, plan.end(), plan.begin() + keep), plan.end());
  if (!plan.empty()) RecomputeItemPlan(plan, (size_t)nPos);
  return 0;
}

int CVelkPlan::RemoveJobItemPlans(_job* pJob, _lot* pLot) {
  if (pJob == NULL) return 0;
  std::string jobItem = FIELD_TEXT(pJob->ITEMCODE);
  if (pLot == NULL) pLot = FindLot(FIELD_TEXT(pJob->LOTCODE).c_str(), pJob->LOTNUMBER);
  _composition* rows[VELK_MAX_COMPONENTS];
  int n = CollectComponents(pLot, pJob, rows, VELK_MAX_COMPONENTS, "M");
  for (int i = 0; i < n; i++) RemoveItemPlanEntries(FIELD_TEXT(rows[i]->INITEMCODE).c_str(), pJob);
  n = CollectComponents(pLot, pJob, rows, VELK_MAX_COMPONENTS, NULL);
  for (int i = 0; i < n; i++) {
    std::string in = FIELD_TEXT(rows[i]->INITEMCODE);
    RemoveItemPlanEntries(in.c_str(), pJob);
    _item* pIn = FindItem(in.c_str());
    if (IsRackItem(pIn)) RemoveItemPlanEntries(FIELD_TEXT(pIn->RESERVE1).c_str(), pJob);
  }
  RemoveItemPlanEntries(jobItem.c_str(), pJob);
  _item* pItem = FindItem(jobItem.c_str());
  if (IsRackItem(pItem)) RemoveItemPlanEntries(FIELD_TEXT(pItem->RESERVE1).c_str(), pJob);
  return 0;
}

// ---- save and table totals --------------------------------------------------------------
int CVelkPlan::SaveItemPlans() {
  size_t nTotal = 0;
  for (auto& kv : m_mapItemPlan) nTotal += kv.second->size();
  if (nTotal > 0x7FFFFFFF) return -1;
  int n = (int)nTotal;
  _velkslot* s = Slot<_itemplan>();
  if (s == NULL) return -1;
  if (n > s->nCapacity) {
    // A refused growth leaves the table as it was and says so.
    if (RequestTableGrowth("ITEMPLAN", n) != 0) return -1;
    s = Slot<_itemplan>();
    if (s == NULL || s->pRecords == NULL || s->nCapacity < n) return -1;
  }
  _itemplan* pRows = static_cast<_itemplan*>(s->pRecords);
  // The table keeps the character order the data creation writes it in (VelkMbText.h).
  std::vector<const CItemPlanMap::value_type*> plans;
  plans.reserve(m_mapItemPlan.size());
  for (auto& kv : m_mapItemPlan) plans.push_back(&kv);
  std::stable_sort(plans.begin(), plans.end(), [](const CItemPlanMap::value_type* a, const CItemPlanMap::value_type* b) {
    return VelkMbCompare(a->first.c_str(), b->first.c_str()) < 0;
  });
  int k = 0;
  for (const CItemPlanMap::value_type* kv : plans)
    for (CItemPlanEntry* e : *kv->second) memcpy(&pRows[k++], static_cast<_itemplan*>(e), sizeof(_itemplan));
  s->nCount = n;
  return 0;
}

int CVelkPlan::ComputeItemStock() {
  if (m_pParam == NULL || m_pParam->m_nStockCalEnb == 0) return -1;
  _itemplan* pRows = Rows<_itemplan>();
  int n = Count<_itemplan>();
  std::unordered_map<std::string, int> lastOfJob;  // nearest earlier row of each job
  double rate = 0.0;
  for (int i = 0; i < n; i++) {
    _itemplan& e = pRows[i];
    std::string job = FIELD_TEXT(e.JOBCODE);
    if (i == 0 || VELK_FIELD_CMP(e.ITEMCODE, pRows[i - 1].ITEMCODE) != 0) {
      if (IsLetter(e.STATUS, 'T')) {
        e.TOTALQTY = e.RESQTY;
        rate = 0.0;
      } else {
        rate = e.RESQTY;
        e.TOTALQTY = 0.0;
      }
    } else {
      const _itemplan& p = pRows[i - 1];
      double minutes = (double)(e.ITEMDATETIME - p.ITEMDATETIME) / 60.0;
      switch (e.STATUS[0]) {
        case 'E':
        case 'U':
          if (e.RESQTY == 0.0) {
            e.TOTALQTY = p.TOTALQTY + minutes * rate;
            auto it = lastOfJob.find(job);
            rate = it == lastOfJob.end() ? 0.0 : rate - pRows[it->second].RESQTY;
          } else {
            e.TOTALQTY = p.TOTALQTY + e.RESQTY;
          }
          break;
        case 'R':
        case 'S':
          e.TOTALQTY = p.TOTALQTY + minutes * rate;
          rate += e.RESQTY;
          break;
        case 'T':
          if (!IsLetter(e.TYPE, 'T')) e.TOTALQTY = p.TOTALQTY + minutes * rate + e.RESQTY;
          break;
        default:
          break;
      }
    }
    lastOfJob[job] = i;
  }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
#undef SET_FIELD
