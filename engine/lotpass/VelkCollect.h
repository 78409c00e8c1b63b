// VelkCollect.h - job collection: jobs of batch-made items from several lots planned as one.
//
// Design note
//   What it offers
//     CVelkPlan::CollectJobs groups the unfixed jobs of items marked BATCH (and the unfixed
//     jobs that feed them) by period or by order attribute code, at most ITEM BATCHQTY per group.
//     SumCollectedQuantities moves each group's total onto its first member (the
//     representative), so the pass plans one job; DistributeCollectedJobs gives the members
//     their quantities back and lays them one after another within the representative's
//     placement; FreeCollection drops it all.
//   Invariants
//     B1. Each item's member list is ordered by the collection order (CompareMembers) with
//         members that compare equal in their order of arrival; lists are sorted after each
//         batch of arrivals (stable), never by repeated insertion, so collecting is
//         O(M log M) per item.
//     B2. After the collection no group of one member is left; the member map names every
//         member's item and position.
//     B3. Between the sum and the distribution the members other than a representative have
//         QTY 0 and the representative the group total.
//     B4. A job is a member at most once.
//   States: empty -> collected (CollectJobs) -> summed -> distributed -> empty (FreeCollection).
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>
#include "QVStore.h"

// One member of a collection group.
struct CCollectJob {
  char szJobCode[47] = {};
  double dQty = 0;
  char cFixed = '\0';
  __time64_t tStart = 0;   // SST of the lot that decides the group
  __time64_t tDue = 0;     // EST of that lot
  int bExpanded = 0;       // 1 once the feeding jobs were added
  int nGroup = 0;          // 0 while not grouped; unique over the run
  _job* pJob = NULL;
  _lot* pLot = NULL;
  double dCumQty = 0;      // this member's quantity plus those after it in its group
  int nGroupPos = 0;       // 1 first, 2 last, 3 only, 0 inside
  char szAttr[9] = {};
  long long nArrival = 0;  // order of arrival, for members that compare equal
};

enum { VELK_GROUP_INSIDE = 0, VELK_GROUP_FIRST = 1, VELK_GROUP_LAST = 2, VELK_GROUP_ONLY = 3 };

class CCollection {
public:
  CCollection() {}
  ~CCollection() { Clear(); }
  void Clear();
  // Item code -> members in collection order (ordered map: every walk repeats run to run).
  std::map<std::string, std::vector<CCollectJob*> > m_items;
  // Job code -> (item code, position in its list).
  std::unordered_map<std::string, std::pair<std::string, size_t> > m_members;
  long long m_nArrivals = 0;
  int m_nGroups = 0;

private:
  CCollection(const CCollection&) = delete;
  CCollection& operator=(const CCollection&) = delete;
};
