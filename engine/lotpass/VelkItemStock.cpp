// VelkItemStock.cpp - stock questions over the item plans: from when a quantity stays
// available, whether a rack has room in a window, and the in-process stock of an item
// against the jobs still to be placed.
#include "VelkPlan.h"
#include "VelkText.h"
#include <algorithm>
#include <set>
#include <unordered_map>

namespace {
// Both the outer scan of FindRackRoom and FindRackRoomAfter count against this one budget.
const long kMaxRackSteps = 1000000;
enum { ROOM_FOUND = 0, ROOM_NONE = -1, ROOM_STEPS = -3 };

#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))

// Entries of one time are adjacent, and only the last of them carries the total after all
// movements of that time: with times 10, 10, 20, indexes 1 and 2 qualify.
bool LastOfItsTime(const CItemPlan& plan, size_t i) {
  return i + 1 == plan.size() || plan[i + 1]->ITEMDATETIME != plan[i]->ITEMDATETIME;
}

bool IsUnassigned(const _job* j) { return j->ASSIGNFLAG[0] == '0' && j->QTY > 0.0; }
}  // namespace

// Scans back from the end for the latest entry whose total is short; the entry after it gives the
// time. Totals 5, 12, 8, 15 and a quantity of 10 give the time of the 15, because the 12 does not
// last. Answers -1 when the final total is short, -2 without item plans.
int CVelkPlan::FindStockReadyTime(const char* pszItem, double dQty, __time64_t* pTime) {
  __time64_t tDummy;
  if (pTime == NULL) pTime = &tDummy;
  *pTime = 10;
  double t = m_pParam != NULL ? m_pParam->m_dTolerance : kStockTolerance;
  if (t >= dQty) return 0;
  CItemPlan* plan = NULL;
  if (FindItemPlans(pszItem, &plan) != 0) return -2;
  // With this check passed the last entry is never short, so taken below stays a valid index.
  if (t + plan->back()->TOTALQTY < dQty) return -1;
  size_t taken = 0;
  for (size_t i = plan->size(); i-- > 0;)
    if (t + (*plan)[i]->TOTALQTY < dQty) {
      taken = i + 1;
      break;
    }
  *pTime = (*plan)[taken]->ITEMDATETIME;
  return 0;
}

// Among the entries after nPos, the first one that is the last of its time and below the
// limit; ROOM_STEPS when the step budget runs out first.
int CVelkPlan::FindRackRoomAfter(const CItemPlan& plan, size_t nPos, double dLimit, long* pSteps, __time64_t* pTime) {
  for (size_t i = nPos + 1; i < plan.size(); i++) {
    if (++*pSteps > kMaxRackSteps) return ROOM_STEPS;
    if (LastOfItsTime(plan, i) && plan[i]->TOTALQTY < dLimit + kStockTolerance) {
      *pTime = plan[i]->ITEMDATETIME;
      return ROOM_FOUND;
    }
  }
  return ROOM_NONE;
}

// Answers 0 when nothing blocks, -1 with a time in *pTime, and -2 when no room is found or the
// steps run out. Direction 'F' gives the time room returns, which may lie beyond tTo; otherwise it
// is the time of the first total over the limit.
int CVelkPlan::FindRackRoom(const char* pszRackItem, __time64_t tFrom, __time64_t tTo, double dLimit, char cDirection,
                            __time64_t* pTime) {
  __time64_t tDummy;
  if (pTime == NULL) pTime = &tDummy;
  *pTime = 10;
  CItemPlan* plan = NULL;
  if (FindItemPlans(pszRackItem, &plan) != 0) return 0;
  long steps = 0;
  // A search that runs out of steps has not found room: it says so instead of granting it.
  auto outOfSteps = [&]() {
    WriteLog(cDirection == 'F' ? "SYSTEM ERROR(7000)[%s]" : "SYSTEM ERROR(7001)[%s]", pszRackItem);
    return -2;
  };
  size_t n = plan->size();
  if (cDirection == 'F') {
    for (size_t i = n; i-- > 0;) {
      if (++steps > kMaxRackSteps) return outOfSteps();
      const CItemPlanEntry* e = (*plan)[i];
      if (e->ITEMDATETIME >= tTo || !LastOfItsTime(*plan, i)) continue;
      if (dLimit + kStockTolerance < e->TOTALQTY) {
        int r = FindRackRoomAfter(*plan, i, dLimit, &steps, pTime);
        if (r == ROOM_STEPS) return outOfSteps();
        return r == ROOM_FOUND ? -1 : -2;
      }
      // This entry sets the level in force at tFrom, so earlier ones cannot matter.
      if (e->ITEMDATETIME <= tFrom) return 0;
    }
    return 0;
  }
  // Steps back from the first later entry to the one in force at tFrom: times 10, 20, 20, 30 and
  // tFrom 20 give index 2.
  size_t start = std::upper_bound(plan->begin(), plan->end(), tFrom,
                                  [](__time64_t t, const CItemPlanEntry* e) { return t < e->ITEMDATETIME; }) -
                 plan->begin();
  start = start > 0 ? start - 1 : 0;
  // Before the first entry the stock counts as zero, which already exceeds a negative limit.
  if ((*plan)[start]->ITEMDATETIME > tFrom && dLimit < 0) {
    *pTime = tFrom;
    return -1;
  }
  for (size_t i = start; i < n; i++) {
    if (++steps > kMaxRackSteps) return outOfSteps();
    const CItemPlanEntry* e = (*plan)[i];
    if (!LastOfItsTime(*plan, i)) continue;
    if (e->ITEMDATETIME > tTo) return 0;
    if (dLimit + kStockTolerance < e->TOTALQTY) {
      *pTime = e->ITEMDATETIME;
      return -1;
    }
  }
  return 0;
}

// Codes from -2 to -5 leave *pTime untouched, and so does 0 when the quantity is negligible or no
// candidate turns up; the caller must preset it.
int CVelkPlan::FindInProcessStockTime(const char* pszItem, _lot* /*pLot*/, double dQty, __time64_t* pTime) {
  if (dQty <= kStockTolerance) return 0;
  CItemPlan* plan = NULL;
  if (pszItem == NULL || FindItemPlans(pszItem, &plan) != 0) return -2;
  const CItemPlanEntry* last = plan->back();
  double need = -dQty;
  auto unassignedQty = [&]() {
    double q = 0.0;
    auto it = m_mapItemJobs.find(pszItem);
    if (it != m_mapItemJobs.end())
      for (const _job* j : it->second)
        if (IsUnassigned(j)) q += j->QTY;
    return q;
  };
  if (last->TOTALQTY - kStockTolerance > need) {
    CCompositionIndex* e = m_itemParam.FindFirstByChild(pszItem);
    if (e == NULL) return -3;
    _item* pItem = FindItem(pszItem);
    if (pItem == NULL) return -4;
    double pending = 0.0;
    std::set<std::string> parents;
    for (; e->m_pComposition != NULL && VELK_TEXT_CMP(e->m_pComposition->INITEMCODE, pszItem) == 0; e++) {
      std::string parent = FIELD_TEXT(e->m_pComposition->OUTITEMCODE);
      // A parent listed in several composition rows counts once, with the required value of its
      // first row.
      if (!parents.insert(parent).second) continue;
      auto it = m_mapItemJobs.find(parent);
      if (it == m_mapItemJobs.end()) continue;
      for (const _job* j : it->second)
        if (IsUnassigned(j)) pending += RoundUpQty(e->m_pComposition->REQUIREDVALUE * j->QTY, pItem);
    }
    if (pending > 0.0) {
      // With dQty 10 and 25 of the item itself unassigned, need becomes 15: pending 20 answers -5,
      // pending 12 goes on.
      need += unassignedQty();
      if (pending > need) return -5;
    }
  } else if (last->TOTALQTY + kStockTolerance < need) {
    // This branch only decides about the log line; the search below runs either way.
    need += unassignedQty();
    if (need <= 0.0) WriteLog("Item[%s] 不足[%f]", pszItem, last->TOTALQTY + dQty);
  }
  double threshold = std::max(-dQty, last->TOTALQTY);
  double acc = 0.0;
  int nCandidate = -1;
  bool bBest = false, bClosed = false;
  __time64_t tBest = 0;
  std::unordered_map<std::string, size_t> nextOfJob;  // nearest later entry of each job
  // Runs from the latest entry to the earliest, so nextOfJob already holds the partner that closes
  // each start entry.
  for (size_t i = plan->size(); i-- > 0;) {
    const CItemPlanEntry* e = (*plan)[i];
    std::string job = FIELD_TEXT(e->JOBCODE);
    char type = e->TYPE[0], status = e->STATUS[0];
    if ((type == 'C' || type == 'P') && status == 'S') {
      auto it = nextOfJob.find(job);
      if (it == nextOfJob.end()) {
        LogMissingPartner(*e);
      } else {
        const CItemPlanEntry* partner = (*plan)[it->second];
        // A zero RESQTY takes the partner's amount; otherwise it is a rate per minute, so 3 over
        // 600 seconds adds 30.
        acc += e->RESQTY == 0.0 ? partner->RESQTY
                                : (double)(partner->ITEMDATETIME - e->ITEMDATETIME) * e->RESQTY / 60.0;
      }
      if (type == 'C')
        nCandidate = (int)i;
      else if (acc - kStockTolerance >= threshold)
        bClosed = false;
    }
    bool bEarliest = i == 0 || (*plan)[i - 1]->ITEMDATETIME != e->ITEMDATETIME;
    // Judged once all entries of a time are added. With threshold -10 and two 'C' starts adding -6
    // each, the second one (-12) supplies the time. The search then stays closed until a 'P' start
    // lifts acc to the threshold again.
    if (bEarliest && !bClosed && acc - kStockTolerance < threshold) {
      if (nCandidate >= 0 && (!bBest || (*plan)[nCandidate]->ITEMDATETIME < tBest)) {
        tBest = (*plan)[nCandidate]->ITEMDATETIME;
        bBest = true;
      }
      bClosed = true;
    }
    nextOfJob[job] = i;
  }
  if (bBest && pTime != NULL) *pTime = tBest;
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
