// VelkNeighbourSetupCheck.cpp - whether the set-ups a placement gives its neighbours on
// shared sub-resources fit every resource that takes part in them: a neighbour's set-up that
// does not fit is moved when it may be, otherwise the placement is told where to try next or
// that it cannot be made here. The neighbours' current set-up entries are off their lines
// during the check and always back on them afterwards.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkSetup.h"
#include "VelkRes.h"

namespace {
enum { CHECK_STEP_LIMIT = 1024 };
const double NO_LIMIT = -9999999999.9;
}  // namespace

// Quantity a row of a neighbour must find free during its set-up.
static double NeighbourRequiredQty(CVelkPlan& plan, const _assignresource* row, int nRow) {
  if (plan.m_nRunMode == VELK_MODE_INFINITE) return NO_LIMIT;
  int sw = plan.m_pParam == NULL ? 0 : nRow == 0 ? plan.m_pParam->m_nResCndEnb : plan.m_pParam->m_nSResCndEnb;
  if (row->CONSTRAINRESQTY[0] == 'N' && sw == 1) return NO_LIMIT;
  if (nRow == 0) {
    const _resource* r = plan.FindResource(VELK_SETUP_TEXT(row->RESCODE).c_str());
    if (r != NULL && r->RESTYPE[0] == 'F') return 0.01;
  }
  return row->RESQTY;
}

// "RES1, RES2, " over the work area's rows 0 to its sub-resource count.
static std::string WorkResourceList(const CJobWork* w) {
  std::string s;
  for (int i = 0; i <= w->m_nSubRes && i < (int)w->m_assign.size(); i++)
    s += VELK_SETUP_TEXT(w->m_assign[(size_t)i].RESCODE) + ", ";
  return s;
}

namespace {
// One record's check; bPost the post set-up map ("P", direction "F"), else the pre set-up map.
struct CRecordCheck {
  CVelkPlan& plan;
  CJobWork* w;
  CSubResDandori* rec;
  bool bPost;
  char cLot;
  __time64_t* pOut;

  // A conflict the neighbour's set-up may not be moved over: -1 with the next candidate time,
  // or -2 with the refusal.
  int Refuse(const CTimelineEntry* e) {
    std::string u = VELK_SETUP_TEXT(rec->m_pJob->JOBCODE), j = VELK_SETUP_TEXT(w->m_pJob->JOBCODE);
    char side = bPost ? 'P' : 'N';
    *pOut = e->rec.RESDATETIME;
    if (plan.FindNearestJobBoundary(w, e->rec.RESDATETIME, plan.TimelineJob(e), cLot, pOut) == 0) {
      if (plan.m_nEditFlag != 0)
        plan.WriteLog(plan.LoadMessage(IDS_VELK_SETUP_NO_ROOM, 0), side, u.c_str(), j.c_str(), ".. .");
      return -1;
    }
    plan.WriteLog(plan.LoadMessage(IDS_VELK_SETUP_NO_ROOM_ON, 0), side, u.c_str(), j.c_str(), WorkResourceList(w).c_str(),
                  "..");
    return -2;
  }
  // Lays the set-up again from the free time found on the row's line; 1 to test the rows
  // again, or the result that ends the check.
  int Move(const CTimeline& line, int nConflict, double dQty, int nRow) {
    _job* u = rec->m_pJob;
    int secs = rec->GetSeconds();
    const __time64_t te = line[(size_t)nConflict]->rec.RESDATETIME;
    __time64_t t = te;
    _job* pBlocking = NULL;
    if (plan.FindFreeTime(line, dQty, secs, nConflict, bPost ? 'F' : 'B', &t, &pBlocking, nRow) != 0) {
      if (bPost || cLot != 'F') return -2;
      *pOut = u->JOBEND;
      return -1;
    }
    const _assignresource* main = plan.GetAssignResource(u, 0);
    std::string mainRes = main != NULL ? VELK_SETUP_TEXT(main->RESCODE) : std::string();
    const CTimeline* mainLine = plan.FindTimeline(mainRes.c_str());
    if (mainLine == NULL) return -2;
    rec->m_nBounds = plan.SpanForward(*mainLine, t, rec->m_tBounds, secs);
    if (rec->m_nBounds == 0) return -2;
    if (bPost) {
      if (plan.FindPrevJob(mainRes.c_str(), rec->GetFirstBound(), NULL) == u) return 1;
      *pOut = cLot == 'B' ? u->JOBSTART : rec->GetLastBound();
      return -1;
    }
    if (rec->GetLastBound() > te) {
      rec->m_nBounds = plan.SpanBackward(line, te, rec->m_tBounds, secs);
      if (rec->m_nBounds == 0) return -2;
    }
    if (plan.FindNextJobAtOrAfter(mainRes.c_str(), rec->GetLastBound(), NULL) == u) return 1;
    *pOut = cLot == 'F' ? u->JOBEND : t + secs;
    return -1;
  }
  int Run() {
    _job* u = rec->m_pJob;
    int result = 0;
    for (int k = 0, steps = 0;;) {
      if (++steps >= CHECK_STEP_LIMIT) {
        plan.WriteLog(bPost ? "SYSTEM ERROR(5001)" : "SYSTEM ERROR(5002)");
        return -2;
      }
      const _assignresource* row = plan.GetAssignResource(u, k);
      if (row == NULL) return result;
      int nRow = k++;
      if (nRow > 0 && row->SUBRESKIND[0] == '\0') continue;
      const CTimeline* line = plan.FindTimeline(VELK_SETUP_TEXT(row->RESCODE).c_str());
      if (line == NULL) return -2;
      double q = NeighbourRequiredQty(plan, row, nRow);
      int conflict = -1;
      result = plan.CheckCapacityForward(*line, q, rec->m_tBounds, rec->m_nBounds, bPost ? 'F' : 'B', &conflict, nRow);
      if (result == 0) continue;
      if (result != -1 || conflict < 0 || conflict >= (int)line->size()) return -2;
      const CTimelineEntry* e = (*line)[(size_t)conflict];
      __time64_t te = e->rec.RESDATETIME;
      bool bBound = rec->m_tBound != 0 && (bPost ? te >= rec->m_tBound : te <= rec->m_tBound);
      if ((plan.m_pParam != NULL && plan.m_pParam->m_nD2pSuspendDisable == 1) || bBound) return Refuse(e);
      int moved = Move(*line, conflict, q, nRow);
      if (moved != 1) return moved;
      k = 0;
      result = 0;
    }
  }
};
}  // namespace

int CVelkPlan::CheckNeighbourSetups(CJobWork* pWork, __time64_t* pTime) {
  if (pWork == NULL || (pWork->m_mapPostSubDan.empty() && pWork->m_mapPreSubDan.empty())) return 0;
  __time64_t dummy = 0;
  __time64_t* pOut = pTime != NULL ? pTime : &dummy;
  std::vector<std::vector<CTimelineEntry*> > slots;
  int count = TakeOutNeighbourSetups(pWork, slots);
  char cLot = pWork->m_pLot != NULL && pWork->m_pLot->LOTTYPE[0] != '\0' ? pWork->m_pLot->LOTTYPE[0] : 'F';
  int result = 0;
  for (int side = 0; side < 2 && result == 0; side++) {
    bool bPost = side == 0;
    CMapJobCodeToSubDan& map = bPost ? pWork->m_mapPostSubDan : pWork->m_mapPreSubDan;
    _job* pSkip = bPost ? pWork->m_pPrevJob : pWork->m_pNextJob;
    for (auto& kv : map) {
      CSubResDandori* rec = kv.second;
      if (rec == NULL || rec->m_pJob == NULL || rec->m_nBounds <= 0 || rec->m_pJob == pSkip) continue;
      result = CRecordCheck{*this, pWork, rec, bPost, cLot, pOut}.Run();
      if (result != 0) break;
    }
  }
  PutBackNeighbourSetups(pWork, slots, count);
  return result;
}
