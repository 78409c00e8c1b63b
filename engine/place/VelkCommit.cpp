// VelkCommit.cpp - committing a placed job: its JOB row, the set-ups of the neighbours the
// placement changed, its time-line entries on the main and sub-resources, its resource
// assignment, and its material, product and rack bookings.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <stdlib.h>

namespace {

// Both macros take sizeof of the field, so the argument must be a char array and not a pointer.
// Code that holds a field through a pointer has to pass the size itself, as CommitSubResSetups
// does for the set-up code.
#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))
#define SET_FIELD(f, t) VelkCopyText((f), (int)sizeof(f), (t))


}  // namespace

CJobWork::CJobWork()
    : m_pJob(NULL), m_pLot(NULL), m_pAbility(NULL), m_pResource(NULL), m_nSubRes(0), m_nProductTime(0), m_nPreTime(0),
      m_nPostTime(0), m_pPrevJob(NULL), m_nPrevPostTime(0), m_pNextJob(NULL), m_nNextPreTime(0), m_tStart(0),
      m_tRackFree(0), m_bRackLimit(0), m_pRackItem(NULL) {
  // Zero counts mark all five interval lists as empty. m_assign starts empty too, and
  // CommitJobAssignment refuses a work area in that state.
  m_mfg.n = m_pre.n = m_post.n = m_prevPost.n = m_nextPre.n = 0;
  memset(m_dRates, 0, sizeof m_dRates);
  m_szPrevPostCode[0] = m_szPreCode[0] = m_szPostCode[0] = m_szNextPreCode[0] = '\0';
}

// Gives the quantity per minute of weighted manufacturing time: the rounded need divided by the
// sum of seconds times rate, over 60. With one interval of 3600 seconds, a resource quantity of 1
// and a need of 200, that is 200 / 60, about 3.33. The result is positive for a positive need, and
// callers negate it for consumption.
double CVelkPlan::ConsumptionRate(const _job* pJob, const _resource* pRes, int nBounds, const __time64_t* pBounds,
                                  const double* pRates, double dResQty, const _item* pItem, double dFactor) {
  bool bRated = pRes != NULL && pRes->RESTYPE[0] == 'F';
  double sum = 0.0;
  // Bounds come as start and end pairs, and a pair's rate sits at the index of its start. Bounds
  // 0, 600, 900, 1200 with a weight of 1 give 600 + 300 = 900, so the pause between the pairs does
  // not count.
  for (int i = 0; i + 1 < nBounds; i += 2)
    sum += (double)(pBounds[i + 1] - pBounds[i]) * (bRated && pRates != NULL ? pRates[i] : dResQty);
  if (sum > 0.0 && pJob != NULL) return RoundUpQty(pJob->QTY * dFactor, pItem) / (sum / 60.0);
  WriteLog("SYSTEM ERROR(9003) [%s][%s]", pJob ? FIELD_TEXT(pJob->JOBCODE).c_str() : "",
           pItem ? FIELD_TEXT(pItem->ITEMCODE).c_str() : "");
  // Without a job or any weighted time the division is impossible, so the error is logged and a
  // small positive rate lets the booking go on.
  return 0.001953125;
}

// ---- set-up entries of another job --------------------------------------------------------
void CVelkPlan::InsertSetupEntries(_job* pJob, const __time64_t* pTimes, int nCount, const char* pszMain,
                                   const char* pszSub) {
  if (nCount <= 0) return;
  std::vector<CTimelineEntry> buf((size_t)nCount);
  _assignresource* a0 = GetAssignResource(pJob, 0);
  if (a0 != NULL) {
    std::string res = FIELD_TEXT(a0->RESCODE);
    memset(buf.data(), 0, buf.size() * sizeof(CTimelineEntry));
    MakeTimelineEntries(buf.data(), nCount, pTimes, pszMain, res.c_str(), pJob, a0->RESQTY, NULL);
    AddTimelineEntries(buf.data(), nCount, res.c_str(), 0);
  }
  // Row 0 is the main resource, so sub-resources start at 1 and the first missing row ends the
  // list. They are still served when row 0 is missing.
  for (int i = 1;; i++) {
    _assignresource* a = GetAssignResource(pJob, i);
    if (a == NULL) break;
    if (a->SUBRESKIND[0] == '\0') continue;
    std::string res = FIELD_TEXT(a->RESCODE), kind = FIELD_TEXT(a->SUBRESKIND);
    // The buffer is shared by all the resources, so it is cleared again to keep nothing of the
    // previous resource's entries.
    memset(buf.data(), 0, buf.size() * sizeof(CTimelineEntry));
    MakeTimelineEntries(buf.data(), nCount, pTimes, pszSub, res.c_str(), pJob, a->RESQTY, kind.c_str());
    AddTimelineEntries(buf.data(), nCount, res.c_str(), 0);
  }
}

// Unlinks a job's old set-up entries from its main resource line (pszMainRes) and from its
// sub-resources that carry set-ups; the entries stay owned until the time lines are cleared.
void CVelkPlan::RemoveSetupEntries(_job* pJob, const char* pszMainRes, __time64_t tStart, const char* pszMain,
                                   const char* pszSub) {
  // The entries are looked up by their old start, so callers must run this before they overwrite
  // the job's set-up start.
  RemoveJobTimelineEntries(pszMainRes, pJob, tStart, pszMain, 0);
  for (int i = 1;; i++) {
    _assignresource* a = GetAssignResource(pJob, i);
    if (a == NULL) break;
    if (a->SUBRESKIND[0] != '\0') RemoveJobTimelineEntries(FIELD_TEXT(a->RESCODE).c_str(), pJob, tStart, pszSub, 0);
  }
}

// A neighbour's pre ('L'/'R', bPost false) or post ('N'/'T', bPost true) set-up changed by
// the placement: new times, entries and code.
void CVelkPlan::CommitNeighbourSetup(CJobWork* w, _job* pJob, bool bPost) {
  const CBoundList& list = bPost ? w->m_prevPost : w->m_nextPre;
  int nTime = bPost ? w->m_nPrevPostTime : w->m_nNextPreTime;
  // These are references into the job's row: reading them gives the old set-up, and assigning to
  // them changes the job at once.
  __time64_t& tStart = bPost ? pJob->INTBSTART : pJob->INTSTART;
  __time64_t& tEnd = bPost ? pJob->INTBEND : pJob->INTEND;
  int& nOld = bPost ? pJob->INTBTIME : pJob->INTTIME;
  // The end is compared only when the list holds at least one full pair. An unchanged set-up
  // leaves its time-line entries alone.
  bool bChanged = tStart != FirstBound(list) || (list.n >= 2 && tEnd != LastBound(list)) || nOld != nTime;
  const char* pszMain = bPost ? "N" : "L";
  const char* pszSub = bPost ? "T" : "R";
  if (bChanged) {
    // The neighbours lie on the placed job's main resource, so its code names the line to clear.
    // An old time of 0 means there are no entries to unlink.
    if (nOld != 0) RemoveSetupEntries(pJob, FIELD_TEXT(w->m_assign[0].RESCODE).c_str(), tStart, pszMain, pszSub);
    if (list.n == 0) {
      tStart = tEnd = 0;
      nOld = 0;
    } else {
      tStart = FirstBound(list);
      tEnd = LastBound(list);
      nOld = nTime;
      InsertSetupEntries(pJob, list.t, list.n, pszMain, pszSub);
    }
  }
  // The code is written even when the times are equal, since a different set-up can take the same
  // time.
  if (bPost)
    SET_FIELD(pJob->INTBCODE, w->m_szPrevPostCode);
  else
    SET_FIELD(pJob->INTCODE, w->m_szNextPreCode);
}

// Set-ups of other jobs on sub-resources that the placement changed.
void CVelkPlan::CommitSubResSetups(CJobWork* w, CMapJobCodeToSubDan& map, bool bPost) {
  const char* pszMain = bPost ? "N" : "L";
  const char* pszSub = bPost ? "T" : "R";
  for (auto& kv : map) {
    CSubResDandori* d = kv.second;
    _job* j = d != NULL ? d->m_pJob : NULL;
    if (j == NULL) continue;
    __time64_t& tStart = bPost ? j->INTBSTART : j->INTSTART;
    __time64_t& tEnd = bPost ? j->INTBEND : j->INTEND;
    int& nTime = bPost ? j->INTBTIME : j->INTTIME;
    char* pszCode = bPost ? j->INTBCODE : j->INTCODE;
    // pszCode is a pointer, so the size must come from the field itself.
    const int nCodeSize = bPost ? (int)sizeof j->INTBCODE : (int)sizeof j->INTCODE;
    if (nTime > 0) {
      // CommitNeighbourSetup has already rewritten this job, so both the removal and the rewrite
      // below are skipped. That is why the neighbours must be committed first.
      if (j == (bPost ? w->m_pPrevJob : w->m_pNextJob)) continue;
      _assignresource* a0 = GetAssignResource(j, 0);
      // Unlike a direct neighbour, this job may lie on another main resource, so the line comes
      // from its own row 0. tStart still holds the old start here.
      if (a0 != NULL) RemoveSetupEntries(j, FIELD_TEXT(a0->RESCODE).c_str(), tStart, pszMain, pszSub);
    }
    if (d->GetTime() == 0) {
      tStart = tEnd = 0;
      nTime = 0;
      pszCode[0] = '\0';
    } else {
      tStart = d->GetFirstTime();
      tEnd = d->GetLastTime();
      nTime = d->GetTime();
      VelkCopyText(pszCode, nCodeSize, d->m_szCode);
      InsertSetupEntries(j, d->m_tBounds, d->m_nBounds, pszMain, pszSub);
    }
  }
}

// ---- the placed job's own entries ---------------------------------------------------------
void CVelkPlan::CommitOwnEntries(CJobWork* w) {
  _job* job = w->m_pJob;
  const _assignresource& a0 = w->m_assign[0];
  std::string mainRes = FIELD_TEXT(a0.RESCODE);
  // The extra element keeps &buf[k] valid when the lists before it have filled the buffer and the
  // next one is empty.
  std::vector<CTimelineEntry> buf((size_t)(w->m_pre.n + w->m_mfg.n + w->m_post.n) + 1);
  memset(buf.data(), 0, buf.size() * sizeof(CTimelineEntry));
  int k = 0;
  if (w->m_pre.n != 0) {
    MakeTimelineEntries(&buf[k], w->m_pre.n, w->m_pre.t, "L", mainRes.c_str(), job, a0.RESQTY, NULL);
    k += w->m_pre.n;
  }
  // The three lists lie one behind the other: with 2, 4 and 2 bounds the manufacturing starts at
  // index 2, the post set-up at 6, and 8 entries are added in one call.
  MakeTimelineEntries(&buf[k], w->m_mfg.n, w->m_mfg.t, "M", mainRes.c_str(), job, a0.RESQTY, NULL);
  k += std::max(w->m_mfg.n, 0);
  if (w->m_post.n != 0) {
    MakeTimelineEntries(&buf[k], w->m_post.n, w->m_post.t, "N", mainRes.c_str(), job, a0.RESQTY, NULL);
    k += w->m_post.n;
  }
  AddTimelineEntries(buf.data(), k, mainRes.c_str(), 0);
  // The work area's own rows are read, not the plan's, because the plan receives them only after
  // this method.
  for (int i = 1; i <= w->m_nSubRes && i < (int)w->m_assign.size(); i++) {
    const _assignresource& a = w->m_assign[i];
    std::string res = FIELD_TEXT(a.RESCODE), kind = FIELD_TEXT(a.SUBRESKIND);
    memset(buf.data(), 0, buf.size() * sizeof(CTimelineEntry));
    k = 0;
    // An empty kind carries only the manufacturing, kind "S" only the set-ups.
    if (!kind.empty() && w->m_pre.n > 1) {
      MakeTimelineEntries(&buf[k], w->m_pre.n, w->m_pre.t, "R", res.c_str(), job, a.RESQTY, kind.c_str());
      k += w->m_pre.n;
    }
    // Here "S" as a kind excludes the manufacturing, while "S" passed below is the entry type of
    // manufacturing on a sub-resource. A single bound makes no interval and is left out.
    if (kind != "S" && w->m_mfg.n > 1) {
      MakeTimelineEntries(&buf[k], w->m_mfg.n, w->m_mfg.t, "S", res.c_str(), job, a.RESQTY, kind.c_str());
      k += w->m_mfg.n;
    }
    if (!kind.empty() && w->m_post.n > 1) {
      MakeTimelineEntries(&buf[k], w->m_post.n, w->m_post.t, "T", res.c_str(), job, a.RESQTY, kind.c_str());
      k += w->m_post.n;
    }
    AddTimelineEntries(buf.data(), k, res.c_str(), 0);
  }
}

// ---- bookings -------------------------------------------------------------------------------
// One component's consumption; returns the discrete need (rounded) for a rack booking.
double CVelkPlan::BookComponent(CJobWork* w, const _composition* c, const _item* pItem, std::vector<_itemplan>& buf) {
  _job* job = w->m_pJob;
  double resQty = w->m_assign[0].RESQTY;
  std::string in = FIELD_TEXT(c->INITEMCODE);
  double q = RoundUpQty(c->REQUIREDVALUE * job->QTY, pItem);
  std::fill(buf.begin(), buf.end(), _itemplan());
  // Type "L" is drawn down at a rate with one entry per manufacturing bound. Other types book the
  // whole quantity with two entries: a job quantity of 100 at 0.5 each books -50, if rounding
  // leaves it unchanged.
  if (VELK_TEXT_CMP(pItem->STOCKDECTYPE, "L") == 0) {
    double rate = ConsumptionRate(job, w->m_pResource, w->m_mfg.n, w->m_mfg.t, w->m_dRates, resQty, pItem,
                                  c->REQUIREDVALUE);
    MakeItemPlanEntries(buf.data(), w->m_mfg.t, resQty, w->m_dRates, w->m_mfg.n, "C", "", job, in.c_str(), -rate);
    AddItemPlanEntries(buf.data(), w->m_mfg.n, in.c_str());
  } else {
    MakeItemPlanEntries(buf.data(), w->m_mfg.t, resQty, w->m_dRates, w->m_mfg.n, "C", "T", job, in.c_str(), -q);
    AddItemPlanEntries(buf.data(), 2, in.c_str());
  }
  return q;
}

void CVelkPlan::CommitItemPlans(CJobWork* w) {
  _job* job = w->m_pJob;
  if (w->m_mfg.n <= 0) return;  // no manufacturing boundaries: nothing to book at
  double resQty = w->m_assign[0].RESQTY;
  // The quantity bookings take two entries whatever the number of bounds, so the buffer is never
  // smaller than that.
  std::vector<_itemplan> buf((size_t)std::max(w->m_mfg.n, 2));
  const CComponentList& mat = m_itemParam.m_material;
  for (int i = 0; i < mat.nCount && i < VELK_MAX_COMPONENTS; i++) {
    const _composition* c = mat.pRows[i];
    const _item* pItem = mat.pItems ? mat.pItems[i] : FindItem(FIELD_TEXT(c->INITEMCODE).c_str());
    if (c != NULL && pItem != NULL) BookComponent(w, c, pItem, buf);
  }
  std::string own = FIELD_TEXT(job->ITEMCODE);
  _item* pOwn = FindItem(own.c_str());
  // An unknown product is only logged; the components below are still booked.
  if (pOwn == NULL) {
    WriteLog("%s[%s]", LoadMessage(IDS_VELK_NO_ITEM_CODE, 0), own.c_str());
  } else {
    std::fill(buf.begin(), buf.end(), _itemplan());
    if (VELK_TEXT_CMP(pOwn->STOCKDECTYPE, "L") == 0) {
      // The factor of 1.0 makes the job's own quantity the base of the rate, which stays positive
      // because the product is an addition to stock.
      double rate = ConsumptionRate(job, w->m_pResource, w->m_mfg.n, w->m_mfg.t, w->m_dRates, resQty, NULL, 1.0);
      MakeItemPlanEntries(buf.data(), w->m_mfg.t, resQty, w->m_dRates, w->m_mfg.n, "P", "", job, own.c_str(), rate);
      AddItemPlanEntries(buf.data(), w->m_mfg.n, own.c_str());
    } else {
      MakeItemPlanEntries(buf.data(), w->m_mfg.t, resQty, w->m_dRates, w->m_mfg.n, "P", "T", job, own.c_str(), job->QTY);
      AddItemPlanEntries(buf.data(), 2, own.c_str());
    }
    if (IsRackItem(pOwn)) {
      std::string rack = FIELD_TEXT(pOwn->RESERVE1);
      std::fill(buf.begin(), buf.end(), _itemplan());
      // The rack is booked under its own code as a percentage of capacity: 30 pieces with a
      // capacity of 120 add 25.
      MakeRackEntry(buf.data(), w->m_mfg.t, "I", job, rack.c_str(), job->QTY * 100.0 / VelkRackCapacity(pOwn));
      AddItemPlanEntries(buf.data(), 1, rack.c_str());
    }
  }
  const CComponentList& comp = m_itemParam.m_component;
  for (int i = 0; i < comp.nCount && i < VELK_MAX_COMPONENTS; i++) {
    const _composition* c = comp.pRows[i];
    const _item* pItem = comp.pItems ? comp.pItems[i] : FindItem(FIELD_TEXT(c->INITEMCODE).c_str());
    if (c == NULL || pItem == NULL) continue;
    double q = BookComponent(w, c, pItem, buf);
    if (IsRackItem(pItem)) {
      std::string rack = FIELD_TEXT(pItem->RESERVE1);
      std::fill(buf.begin(), buf.end(), _itemplan());
      // Uses the rounded need that BookComponent returned, negated because the component leaves
      // the rack: 50 out of a capacity of 200 gives -25. The materials in the first loop get no
      // rack booking.
      MakeRackEntry(buf.data(), w->m_mfg.t, "O", job, rack.c_str(), -(q * 100.0 / VelkRackCapacity(pItem)));
      AddItemPlanEntries(buf.data(), 1, rack.c_str());
    }
  }
}

// ---- the commit --------------------------------------------------------------------------
int CVelkPlan::CommitJobAssignment(CJobWork* w, int bWithItemPlans) {
  // Nothing is changed in this case, and the result is 0 just as after a full commit. The methods
  // below rely on this check when they read m_assign[0].
  if (w == NULL || w->m_pJob == NULL || w->m_assign.empty()) return 0;
  _job* job = w->m_pJob;
  job->JOBSTART = FirstBound(w->m_mfg);
  job->JOBEND = LastBound(w->m_mfg);
  job->PRODUCTTIME = w->m_nProductTime;
  job->INTTIME = w->m_nPreTime;
  job->INTSTART = FirstBound(w->m_pre);
  job->INTEND = LastBound(w->m_pre);
  // Without a pre set-up the code is emptied, so none from an earlier placement remains.
  SET_FIELD(job->INTCODE, w->m_pre.n >= 1 ? w->m_szPreCode : "");
  job->INTBTIME = w->m_nPostTime;
  job->INTBSTART = FirstBound(w->m_post);
  job->INTBEND = LastBound(w->m_post);
  SET_FIELD(job->INTBCODE, w->m_post.n >= 1 ? w->m_szPostCode : "");
  SET_FIELD(job->ASSIGNFLAG, "1");

  // With the switch at 0 the other jobs keep their set-ups, and only the placed job's own entries
  // are made.
  if (m_pParam == NULL || m_pParam->m_nResPlanCreate != 0) {
    if (w->m_pPrevJob != NULL) CommitNeighbourSetup(w, w->m_pPrevJob, true);
    if (w->m_pNextJob != NULL) CommitNeighbourSetup(w, w->m_pNextJob, false);
    CommitSubResSetups(w, w->m_mapPostSubDan, true);
    CommitSubResSetups(w, w->m_mapPreSubDan, false);
  }
  CommitOwnEntries(w);
  // The work area may hold more rows than are in use: with 3 rows and one sub-resource, 2 are
  // stored.
  int nRows = std::min((int)w->m_assign.size(), w->m_nSubRes + 1);
  SetAssignResources(w->m_assign.data(), nRows);
  // Needs the switch, an ability and a text in it; otherwise the job keeps the EXTEND text it has.
  if (m_pParam != NULL && m_pParam->m_nCopyAbiCmt2Job != 0 && w->m_pAbility != NULL && w->m_pAbility->EXTEND[0] != '\0')
    SET_FIELD(job->EXTEND, FIELD_TEXT(w->m_pAbility->EXTEND).c_str());
  if (bWithItemPlans != 0) CommitItemPlans(w);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
#undef SET_FIELD
