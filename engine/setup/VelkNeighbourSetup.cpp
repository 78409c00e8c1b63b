// VelkNeighbourSetup.cpp - the set-up entries of the neighbour jobs a placement records on
// shared sub-resources: taken off their time lines into save slots while the neighbours' new
// set-ups are tried, and put back exactly where they stood afterwards.
//
// The slots are walked in one fixed order, the same for taking out and putting back: the
// records of the post set-up map, then those of the pre set-up map (each map in its own
// order), only records with seconds above 0, and within a record one slot per assigned-resource
// row of the neighbour job, whether or not the row carries set-ups. The slot list grows to
// whatever that walk needs.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkSetup.h"

namespace {
// One slot of the walk: the neighbour, the row's resource and the entry type it carries
// ('\0' when the row takes no part in set-ups).
struct CSlotStep {
  _job* pJob;
  std::string res;
  char cType;
  __time64_t tStart;
};
}  // namespace

// Calls fn(step) for every slot in the fixed order; answers the number of slots.
template <class F>
static int WalkSlots(CVelkPlan& plan, CJobWork* pWork, F fn) {
  int n = 0;
  for (int side = 0; side < 2; side++) {
    bool bPost = side == 0;
    CMapJobCodeToSubDan& map = bPost ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan;
    for (auto& kv : map) {
      CSubResDandori* rec = kv.second;
      if (rec == NULL || rec->m_pJob == NULL || rec->GetSeconds() <= 0) continue;
      _job* u = rec->m_pJob;
      for (int k = 0;; k++) {
        const _assignresource* row = plan.GetAssignResource(u, k);
        if (row == NULL) break;
        bool bTakesPart = k == 0 || row->SUBRESKIND[0] != '\0';
        char type = !bTakesPart ? '\0' : k == 0 ? (bPost ? 'N' : 'L') : (bPost ? 'T' : 'R');
        fn(n, CSlotStep{u, VELK_SETUP_TEXT(row->RESCODE), type, bPost ? u->INTBSTART : u->INTSTART});
        n++;
      }
    }
  }
  return n;
}

int CVelkPlan::TakeOutNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& slots) {
  if (pWork == NULL) return 0;
  return WalkSlots(*this, pWork, [&](int n, const CSlotStep& s) {
    if ((int)slots.size() <= n) slots.resize((size_t)n + 1);
    if (s.cType != '\0') DetachJobEntries(s.res.c_str(), s.pJob, s.tStart, s.cType, slots[(size_t)n]);
  });
}

// Every saved entry goes back to the line of its own resource code, so nothing is lost even
// when the maps changed in between (which is only reported).
int CVelkPlan::PutBackNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& slots,
                                      int nExpected) {
  int walked = pWork != NULL ? WalkSlots(*this, pWork, [](int, const CSlotStep&) {}) : 0;
  for (std::vector<CTimelineEntry*>& slot : slots) {
    if (slot.empty()) continue;
    std::string res = VELK_SETUP_TEXT(slot.front()->rec.RESCODE);
    ReinsertEntries(res.c_str(), slot);
    slot.clear();
  }
  if (nExpected != -1 && nExpected != walked) WriteLog("SYSTEM ERROR(5003) [%d][%d]", nExpected, walked);
  return 0;
}
