// VelkRemoveJob.cpp - taking a job's entries off a resource's time line (for good, or into a
// holding list to be put back), and the neighbours' set-up entries around a placement trial:
// the set-ups of the jobs before and after the candidate are detached and reattached, and
// the set-ups recorded for other neighbours are inserted as trial entries and removed again.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include <algorithm>
#include <unordered_set>

namespace {
#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))


// Whether an entry belongs to the job and has the type.
bool IsJobEntry(const CTimelineEntry* e, const _job* pJob, char cType) {
  return e->rec.TYPE[0] == cType && VELK_FIELD_CMP(e->rec.JOBCODE, pJob->JOBCODE) == 0;
}

// Which entries a row carries: post set-up ('N' main, 'T' sub-resource) or pre set-up
// ('L', 'R'). Set-ups occupy the main resource and the sub-resources with a kind.
char SetupType(int nRow, bool bPost) { return nRow == 0 ? (bPost ? 'N' : 'L') : (bPost ? 'T' : 'R'); }
}  // namespace

int CVelkPlan::RemoveJobEntries(const char* pszRes, const _job* pJob, __time64_t tStart, char cType, int bFree) {
  const char type[2] = {cType, '\0'};
  return RemoveJobTimelineEntries(pszRes, pJob, tStart, type, bFree);
}

// The entries that the removal takes, in line order: from the job's start entry of the type
// at tStart to its end entry of that type.
int CVelkPlan::DetachJobEntries(const char* pszRes, const _job* pJob, __time64_t tStart, char cType,
                                CHoldingList& list) {
  CTimeline* line = FindTimeline(pszRes);
  if (line == NULL || pJob == NULL) return -1;
  size_t i = 0;
  if (line->m_bTimeOrdered)
    i = std::lower_bound(line->begin(), line->end(), tStart,
                         [](const CTimelineEntry* e, __time64_t v) { return e->rec.RESDATETIME < v; }) -
        line->begin();
  while (i < line->size()) {
    const CTimelineEntry* e = (*line)[i];
    if (line->m_bTimeOrdered && e->rec.RESDATETIME > tStart) return -1;
    if (e->rec.RESDATETIME == tStart && e->rec.STATUS[0] == 'S' && IsJobEntry(e, pJob, cType)) break;
    i++;
  }
  if (i >= line->size()) return -1;
  CHoldingList taken;
  for (; i < line->size(); i++) {
    CTimelineEntry* e = (*line)[i];
    if (!IsJobEntry(e, pJob, cType)) continue;
    taken.push_back(e);
    if (e->rec.STATUS[0] == 'E') break;
  }
  RemoveJobEntries(pszRes, pJob, tStart, cType, 0);
  if (taken.empty() || taken.size() % 2 != 0)
    WriteLog("SYSTEM ERROR(1019)[%d][%s]", (int)taken.size(), FIELD_TEXT(pJob->JOBCODE).c_str());
  list.insert(list.end(), taken.begin(), taken.end());
  return 0;
}

// The entries go back by the same merge that inserts new entries, so a line that lost them
// gets them back where they stood; the totals are repaired from the entry before the first
// one put back to the last one.
void CVelkPlan::ReinsertEntries(const char* pszRes, CHoldingList& list) {
  if (list.empty()) return;
  CTimeline* line = GetOrCreateTimeline(pszRes ? pszRes : "");
  std::stable_sort(list.begin(), list.end(), TimelineEntryPtrLess);
  std::unordered_set<const CTimelineEntry*> back(list.begin(), list.end());
  size_t nOld = line->size();
  line->insert(line->end(), list.begin(), list.end());
  bool bOrdered = true;
  for (size_t k = 1; k < list.size(); k++)
    if (list[k]->rec.RESDATETIME < list[k - 1]->rec.RESDATETIME) bOrdered = false;
  if (line->m_bTimeOrdered && bOrdered) {
    VelkMergeTimelineOrdered(*line, nOld);
  } else {
    VelkMergeTimelineLiteral(*line, nOld);
    bool bTimeOrdered = true;
    for (size_t k = 1; k < line->size() && bTimeOrdered; k++)
      bTimeOrdered = (*line)[k]->rec.RESDATETIME >= (*line)[k - 1]->rec.RESDATETIME;
    line->m_bTimeOrdered = bTimeOrdered;
  }
  size_t p = 0;
  if (line->m_bTimeOrdered)
    p = std::lower_bound(line->begin(), line->end(), list.front()->rec.RESDATETIME,
                         [](const CTimelineEntry* e, __time64_t v) { return e->rec.RESDATETIME < v; }) -
        line->begin();
  while (p < line->size() && back.count((*line)[p]) == 0) p++;
  double total = p > 0 ? (*line)[p - 1]->rec.TOTALQTY : 0.0;
  for (size_t seen = 0; p < line->size() && seen < list.size(); p++) {
    total += (*line)[p]->rec.RESQTY;
    (*line)[p]->rec.TOTALQTY = total;
    if (back.count((*line)[p])) seen++;
  }
  list.clear();
}

// ---- the previous and next jobs' set-ups around a trial --------------------------------------
// One holding list per assigned row of the previous job, then per row of the next job; a row
// consumes its list whether or not it carries a set-up.
int CVelkPlan::DetachNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& lists) {
  if (pWork == NULL) return 0;
  int nRows = 0;
  for (int side = 0; side < 2; side++) {
    bool bPost = side == 0;
    _job* pJob = bPost ? pWork->m_pPrevJob : pWork->m_pNextJob;
    if (pJob == NULL) continue;
    bool bHas = bPost ? pJob->INTBTIME > 0 : pJob->INTTIME > 0;
    __time64_t tStart = bPost ? pJob->INTBSTART : pJob->INTSTART;
    for (int r = 0;; r++) {
      _assignresource* a = GetAssignResource(pJob, r);
      if (a == NULL) break;
      if ((int)lists.size() <= nRows) lists.resize((size_t)nRows + 1);
      if (bHas && (r == 0 || a->SUBRESKIND[0] != '\0'))
        DetachJobEntries(FIELD_TEXT(a->RESCODE).c_str(), pJob, tStart, SetupType(r, bPost), lists[(size_t)nRows]);
      nRows++;
    }
  }
  return nRows;
}

int CVelkPlan::ReattachNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& lists,
                                       int nExpected) {
  if (pWork == NULL) return 0;
  int nRows = 0;
  for (int side = 0; side < 2; side++) {
    _job* pJob = side == 0 ? pWork->m_pPrevJob : pWork->m_pNextJob;
    if (pJob == NULL) continue;
    for (int r = 0;; r++) {
      _assignresource* a = GetAssignResource(pJob, r);
      if (a == NULL) break;
      if (nRows < (int)lists.size()) ReinsertEntries(FIELD_TEXT(a->RESCODE).c_str(), lists[(size_t)nRows]);
      nRows++;
    }
  }
  if (nExpected != -1 && nExpected != nRows) WriteLog("SYSTEM ERROR(1012) [%d][%d]", nExpected, nRows);
  return 0;
}

// ---- other neighbours' recorded set-ups as trial entries --------------------------------------
// The records of the two maps that get trial entries: laid, and not the work area's own
// previous job (post set-ups) or next job (pre set-ups), whose set-ups the trial handles.
namespace {
template <class F> void ForEachRecordedSetup(CJobWork* w, F f) {
  for (int side = 0; side < 2; side++) {
    bool bPost = side == 0;
    CMapJobCodeToSubDan& map = bPost ? w->m_mapPostSubDan : w->m_mapPreSubDan;
    const _job* pOwn = bPost ? w->m_pPrevJob : w->m_pNextJob;
    for (auto& kv : map) {
      CSubResDandori* d = kv.second;
      if (d == NULL || d->m_pJob == NULL || d->m_pJob == pOwn || d->m_nBounds <= 0) continue;
      f(d, bPost);
    }
  }
}
}  // namespace

int CVelkPlan::RecreateNeighbourSetups(CJobWork* pWork) {
  if (pWork == NULL) return 0;
  std::vector<CTimelineEntry> buf;
  ForEachRecordedSetup(pWork, [&](CSubResDandori* d, bool bPost) {
    buf.assign((size_t)d->m_nBounds, CTimelineEntry());
    for (int r = 0;; r++) {
      _assignresource* a = GetAssignResource(d->m_pJob, r);
      if (a == NULL) break;
      if (r != 0 && a->SUBRESKIND[0] == '\0') continue;
      std::string res = FIELD_TEXT(a->RESCODE);
      const char type[2] = {SetupType(r, bPost), '\0'};
      std::fill(buf.begin(), buf.end(), CTimelineEntry());
      std::string kind = FIELD_TEXT(a->SUBRESKIND);
      MakeTimelineEntries(buf.data(), d->m_nBounds, d->m_tBounds, type, res.c_str(), d->m_pJob, a->RESQTY,
                          r == 0 ? NULL : kind.c_str());
      AddTimelineEntries(buf.data(), d->m_nBounds, res.c_str(), 1);
    }
  });
  return 0;
}

int CVelkPlan::RemoveNeighbourSetups(CJobWork* pWork) {
  if (pWork == NULL) return 0;
  ForEachRecordedSetup(pWork, [&](CSubResDandori* d, bool bPost) {
    for (int r = 0;; r++) {
      _assignresource* a = GetAssignResource(d->m_pJob, r);
      if (a == NULL) break;
      if (r != 0 && a->SUBRESKIND[0] == '\0') continue;
      RemoveJobEntries(FIELD_TEXT(a->RESCODE).c_str(), d->m_pJob, d->m_tBounds[0], SetupType(r, bPost), 1);
    }
  });
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
