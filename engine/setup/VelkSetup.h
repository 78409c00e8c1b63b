// VelkSetup.h - the set-up (changeover) index of the engine object and the small helpers the
// set-up computations share.
//
// Design note
//   What it offers
//     CDandoriIndex holds the DANDORI rows of the master set under composed text keys so that
//     every set-up look-up is a hash look-up: the full key RESCODE$KIND$PREVCODE$NEXTCODE, the
//     front key RESCODE$KIND$NEXTCODE (the row with the largest pre set-up FTIME and the sums
//     of both times over the rows of that key) and the back key RESCODE$KIND$PREVCODE (largest
//     post set-up BTIME and the sums). CVelkPlan::BuildDandoriIndex fills it with the master
//     indexes; the look-ups and the two set-up models (largest row, summed rows) live in
//     VelkSetupLookup.cpp, VelkSetupLargest.cpp, VelkSetupSummed.cpp and VelkSetupSubRes.cpp.
//   Invariants
//     D1. A full key holds the last row of that key in table order.
//     D2. A front (back) key holds the first row with the largest FTIME (BTIME) of that key.
//     D3. The sums are taken over every row of the key, in 64 bits; a sum handed to a caller
//         is held within the 32-bit range.
//     D4. The presence flags say which kinds have rows; a look-up of a kind without rows
//         builds no key. bAny is false exactly when DANDORI has no rows.
//     D5. Every time in the index is in the set-up unit of KP_DANTIMEUNIT; the computations
//         turn their results into seconds only at their end.
//   States: empty (construction, Clear) -> filled (Build) -> empty (Clear, FreeSetupMaps).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>
#include "QVStore.h"

struct CDandoriSum {
  long long nBack = 0;   // sum of BTIME
  long long nFront = 0;  // sum of FTIME
};

class CDandoriIndex {
public:
  void Clear();
  void Build(_dandori* pRows, int nCount);
  // Presence of rows for a kind: "I..." item, "S..." attribute, "R" sub-resource, any other the
  // flag of resource set-up or resource-lot rows.
  bool HasKind(const char* pszKind) const;

  std::unordered_map<std::string, _dandori*> m_full, m_front, m_back;
  std::unordered_map<std::string, CDandoriSum> m_frontSum, m_backSum;
  bool m_bAny = false;
  bool m_bItem = false, m_bSpec = false, m_bSubRes = false;
  bool m_bResSetup = false, m_bResLot = false, m_bResAny = false;
};

// The text of a fixed field without its padding.
inline std::string VelkSetupText(const char* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len] != '\0') len++;
  return std::string(p, len);
}
#define VELK_SETUP_TEXT(f) VelkSetupText((f), sizeof(f))

// A 64-bit sum held within the 32-bit range.
inline int VelkSetupClamp(long long n) {
  return n > 2147483647LL ? 2147483647 : n < -2147483647LL ? -2147483647 : (int)n;
}

// ---- helpers the two set-up models share (VelkSetupLargest.cpp)
class CVelkPlan;
class CJobWork;

// A neighbour on the resource with its master rows; all null when they are missing.
struct CSetupParty {
  _job* pJob = NULL;
  _ability* pAbility = NULL;
  _item* pItem = NULL;
  _order* pOrder = NULL;
};

// Seconds per set-up unit (60 without parameters).
int VelkSetupUnit(const CVelkPlan& plan);
// The job's rows 0 (main) to *pSubRes: the given ones, else its own (then *pSubRes is set to
// the number of its sub-resources; a negative *pSubRes takes all of them).
std::vector<_assignresource> VelkSetupJobRows(const CVelkPlan& plan, const _job* pJob, const _assignresource* pAssign,
                                              int* pSubRes);
// The capability and item of a neighbour on the resource; "SYSTEM ERROR(nError)" and an empty
// party when one is missing.
CSetupParty VelkSetupParty(CVelkPlan& plan, _job* pJob, _job* pOther, const char* pszRes, int nError);
// Clears the four times and codes, the two bounds and the work area's neighbour records.
void VelkSetupClear(int* pTimes, char (*pCodes)[9], __time64_t* pBounds, CJobWork* pWork);
// Negatives raised to 0 and units turned into seconds.
void VelkSetupFinish(int* pTimes, const long long* pUnits, int nUnit);
// A neighbour's own set-ups on its main resource with its start cleared for the call.
void VelkSetupNeighbourOwn(CVelkPlan& plan, _job* u, _job* pPrev, _job* pNext, int* pTimes, char (*pCodes)[9]);
