// VelkTimeline.cpp - the resource time lines: entry order, load, insertion with running
// totals, job links, removal of a job's entries and the save to RESOURCEPLAN.
#include "VelkPlan.h"
#include "VelkCodeHash.h"
#include "VelkText.h"
#include <algorithm>
#include <new>

namespace {


// Times never decrease along [first, last).
bool TimeOrdered(const CTimeline& line) {
  // Equal times pass, and a line of none or one entry counts as ordered because the loop starts at
  // 1.
  for (size_t i = 1; i < line.size(); i++)
    if (line[i]->rec.RESDATETIME < line[i - 1]->rec.RESDATETIME) return false;
  return true;
}

// The size comes from sizeof, so f must be the array member itself; a pointer would give the
// pointer's size.
#define SET_FIELD(f, t) VelkSetField((f), (int)sizeof(f), (t))

}  // namespace

bool TimelineEntryLess(const _resourceplan& a, const _resourceplan& b) {
  // A record with an empty TYPE compares by time alone, so it is equivalent to every entry of its
  // own time.
  if (a.TYPE[0] == '\0' || b.TYPE[0] == '\0') return a.RESDATETIME < b.RESDATETIME;
  if (a.RESDATETIME != b.RESDATETIME) return a.RESDATETIME < b.RESDATETIME;
  bool aw = IsWorkRow(a), bw = IsWorkRow(b);
  double qa = a.RESQTY, qb = b.RESQTY;
  if (aw && bw) return qa < 0 && qb > 0;  // a period end before a period start
  // At one time a gain sorts before a loss. Two work rows were settled above in the opposite
  // sense, so this covers pairs with a job row: a job's return before a period end, a period start
  // before a job's take.
  if (qa > 0 && qb < 0) return true;
  if (qa < 0 && qb > 0) return false;
  if (qa < 0 && qb < 0) {
    // Both lose capacity: the period end goes before the job's take, and two job rows fall back to
    // job code.
    if (aw != bw) return aw;
    return VELK_FIELD_CMP(a.JOBCODE, b.JOBCODE) < 0;
  }
  if (qa > 0 && qb > 0) {
    // Both gain capacity: here the job row goes first and the period start second.
    if (aw != bw) return bw;
    return VELK_FIELD_CMP(a.JOBCODE, b.JOBCODE) < 0;
  }
  // With a zero quantity neither goes first, so the merges leave the old entry ahead of the new
  // one.
  return false;
}

void VelkMergeTimelineLiteral(CTimeline& line, size_t nOld) {
  // Both parts are copied first because the merge writes its result over the same array.
  std::vector<CTimelineEntry*> oldPart(line.begin(), line.begin() + nOld);
  std::vector<CTimelineEntry*> newPart(line.begin() + nOld, line.end());
  size_t i = 0, j = 0, k = 0;
  while (i < oldPart.size() && j < newPart.size()) {
    if (TimelineEntryPtrLess(newPart[j], oldPart[i]))
      line[k++] = newPart[j++];
    else
      line[k++] = oldPart[i++];
  }
  while (i < oldPart.size()) line[k++] = oldPart[i++];
  while (j < newPart.size()) line[k++] = newPart[j++];
}

// Both parts must already be in time order. With old times 10, 20, 30 and new ones 20 and 25,
// where the new 20 is not strictly before the old one, both positions are 2 and the result is 10,
// old 20, new 20, 25, 30.
void VelkMergeTimelineOrdered(CTimeline& line, size_t nOld) {
  size_t nNew = line.size() - nOld;
  // The back-to-front fill overwrites the appended slots, so the new pointers are kept here.
  std::vector<CTimelineEntry*> newPart(line.begin() + nOld, line.end());
  std::vector<size_t> pos(nNew);
  // Where the plain merge would put new entry j: before the first old entry (from where
  // entry j-1 went) that it is strictly before. Old entries of an earlier time never are,
  // those of a later time always are, so only the entries of its own time need the rule.
  size_t i = 0;
  for (size_t j = 0; j < nNew; j++) {
    __time64_t t = newPart[j]->rec.RESDATETIME;
    // The search resumes at i instead of the start, which keeps the positions non-decreasing, as
    // the fill below requires.
    i = std::lower_bound(line.begin() + i, line.begin() + nOld, t,
                         [](const CTimelineEntry* e, __time64_t v) { return e->rec.RESDATETIME < v; }) -
        line.begin();
    while (i < nOld && line[i]->rec.RESDATETIME == t && !TimelineEntryPtrLess(newPart[j], line[i])) i++;
    pos[j] = i;
  }
  // Fill from the back so that only the old entries behind the first new one move.
  size_t src = nOld, dst = line.size();
  // The gap between dst and src equals the number of new entries still to place, so no old entry
  // is overwritten before it has moved. Once the first new entry is placed, the rest of the line
  // already stands right.
  for (size_t j = nNew; j-- > 0;) {
    while (src > pos[j]) line[--dst] = line[--src];
    line[--dst] = newPart[j];
  }
}

// ---- links -------------------------------------------------------------------------------
int CVelkPlan::JobLinkOf(const _job* pJob) const {
  _job* pRows = Rows<_job>();
  int n = Count<_job>();
  // Only an address inside the current JOB rows gets a link: the first row gives 1, and NULL or a
  // job held elsewhere gives 0.
  if (pJob == NULL || pRows == NULL || pJob < pRows || pJob >= pRows + n) return 0;
  return (int)(pJob - pRows) + 1;
}

_job* CVelkPlan::TimelineJob(const CTimelineEntry* pEntry) const {
  // The link is checked against the present row count, so one beyond the end of a shortened table
  // yields NULL.
  if (pEntry == NULL || pEntry->nJobLink <= 0 || pEntry->nJobLink > Count<_job>()) return NULL;
  return Rows<_job>() + (pEntry->nJobLink - 1);
}

int CVelkPlan::RelinkTimelines() {
  if (m_mapTimeline.empty()) return 0;
  const CJobCodeHash jobs(*this);
  for (auto& kv : m_mapTimeline)
    for (CTimelineEntry* e : *kv.second)
      e->nJobLink = e->rec.JOBCODE[0] == '\0' ? 0 : JobLinkOf(jobs.Find(e->rec.JOBCODE, (size_t)VelkFieldLength(e->rec.JOBCODE, sizeof e->rec.JOBCODE)));
  return 0;
}

// ---- load, find, clear --------------------------------------------------------------------
CTimeline* CVelkPlan::FindTimeline(const char* pszRes) const { return pszRes != NULL ? FindTimeline(std::string_view(pszRes)) : NULL; }

CTimeline* CVelkPlan::FindTimeline(std::string_view res) const {
  // A plain lookup: unlike GetOrCreateTimeline it adds no line for an unknown code.
  auto it = m_mapTimeline.find(res);
  return it == m_mapTimeline.end() ? NULL : it->second;
}

CTimeline* CVelkPlan::GetOrCreateTimeline(const std::string& res) {
  // The reference is to the map's own slot, which operator[] creates as NULL for a new code, so
  // assigning p stores the new line in the map.
  CTimeline*& p = m_mapTimeline[res];
  if (p == NULL) p = new CTimeline;
  return p;
}

int CVelkPlan::LoadResourcePlans() {
  if (m_bTimelinesLoaded) return 0;
  // Set before the row count is known, so an empty table also counts as loaded.
  m_bTimelinesLoaded = 1;
  // Entries owned from before the load (none after ClearResourcePlans) would be lost.
  m_timelineEntries.Clear();
  for (auto& kv : m_mapTimeline) delete kv.second;
  m_mapTimeline.clear();
  _resourceplan* pRows = Rows<_resourceplan>();
  const int n = Count<_resourceplan>();
  if (n <= 0) return 0;
  // One hash probe per job code, and none for a row of the same resource or job as the row
  // before it (a resource's rows, and a job's, are stored together).
  const CJobCodeHash jobs(*this);
  CTimeline* line = NULL;
  int nJobLink = 0;
  for (int i = 0; i < n; i++) {
    const _resourceplan& row = pRows[i];
    const _resourceplan* prev = i > 0 ? &pRows[i - 1] : NULL;
    // On the first row line is still NULL, and the short circuit keeps prev from being
    // dereferenced.
    if (line == NULL || !VelkBytesEqual(row.RESCODE, prev->RESCODE, sizeof row.RESCODE))
      line = GetOrCreateTimeline(VelkFieldText(row.RESCODE, sizeof row.RESCODE));
    if (prev == NULL || !VelkBytesEqual(row.JOBCODE, prev->JOBCODE, sizeof row.JOBCODE))
      nJobLink = row.JOBCODE[0] == '\0' ? 0 : JobLinkOf(jobs.Find(row.JOBCODE, (size_t)VelkFieldLength(row.JOBCODE, sizeof row.JOBCODE)));
    // Zeroing clears the marks, while the memcpy keeps the row's bytes exactly, including those
    // after a text's terminator.
    CTimelineEntry image = {};
    memcpy(&image.rec, &row, sizeof row);
    image.nJobLink = nJobLink;
    CTimelineEntry* e = m_timelineEntries.Make(image);
    // Rows are appended in stored order without sorting. A single step back in time clears the
    // flag, and later insertions into this line then take the plain merge.
    if (!line->empty() && row.RESDATETIME < line->back()->rec.RESDATETIME) line->m_bTimeOrdered = false;
    line->push_back(e);
  }
  return 0;
}

void CVelkPlan::ClearResourcePlans() {
  for (auto& kv : m_mapTimeline) delete kv.second;
  m_mapTimeline.clear();
  m_timelineEntries.Clear();
  // Resetting the flag lets the next LoadResourcePlans read the table again.
  m_bTimelinesLoaded = 0;
}

// ---- the entry pool -----------------------------------------------------------------------
CTimelineEntry* CTimelineEntryPool::Make(const CTimelineEntry& from) {
  CTimelineEntry* e;
  if (!m_free.empty()) {
    e = m_free.back();
    m_free.pop_back();
  } else {
    // The counter starts at kBlock, also after Clear, so the first Make allocates a block without
    // a special case; entry 257 opens the second one.
    if (m_nUsedInLast == kBlock) {
      m_blocks.push_back(static_cast<CTimelineEntry*>(::operator new(kBlock * sizeof(CTimelineEntry))));
      m_nUsedInLast = 0;
    }
    e = m_blocks.back() + m_nUsedInLast++;
  }
  e = new (e) CTimelineEntry(from);
  // Set after the copy, since the copy also takes over the source's flag, and Release decides by
  // it.
  e->bPooled = 1;
  m_nLive++;
  return e;
}

void CTimelineEntryPool::Release(CTimelineEntry* e) {
  if (!e->bPooled) {
    delete e;
    return;
  }
  // The memory stays allocated, but the next Make may overwrite it, so no line may still refer to
  // this entry.
  m_free.push_back(e);
  m_nLive--;
}

void CTimelineEntryPool::Clear() {
  // This ends every pooled entry at once, released or not. Trial entries are not in the blocks and
  // are unaffected.
  for (CTimelineEntry* b : m_blocks) ::operator delete(b);
  m_blocks.clear();
  m_free.clear();
  m_nUsedInLast = kBlock;
  m_nLive = 0;
}

// ---- making and inserting entries ---------------------------------------------------------
int CVelkPlan::MakeTimelineEntries(CTimelineEntry* pRecs, int nCount, const __time64_t* pTimes, const char* pszType,
                                   const char* pszRes, _job* pJob, double dQty, const char* pszKind) {
  for (int i = 0; i < nCount; i++) {
    _resourceplan& r = pRecs[i].rec;
    SET_FIELD(r.TYPE, pszType);
    // Four times give S, U, R, E with quantities -q, +q, -q, +q: capacity is taken at even
    // positions and returned at odd ones. An even nCount therefore sums to zero.
    char status = i == 0 ? 'S' : i == nCount - 1 ? 'E' : (i % 2 ? 'U' : 'R');
    r.STATUS[0] = status;
    r.STATUS[1] = '\0';
    SET_FIELD(r.RESCODE, pszRes);
    SET_FIELD(r.JOBCODE, pJob ? VelkFieldText(pJob->JOBCODE, sizeof pJob->JOBCODE).c_str() : "");
    r.RESDATETIME = pTimes[i];
    r.RESQTY = i % 2 == 0 ? -dQty : dQty;
    r.RESPOS = -1;
    // Without a kind the field keeps what the caller's record held, as do the fields not set here;
    // TOTALQTY is filled in on insertion.
    if (pszKind != NULL) SET_FIELD(r.RESERVE1, pszKind);
    pRecs[i].nJobLink = JobLinkOf(pJob);
    pRecs[i].bNew = 0;
  }
  return 0;
}

double CVelkPlan::PeriodCapacityBefore(const CTimeline& line, int nPos) {
  if (nPos >= (int)line.size()) nPos = (int)line.size() - 1;
  for (int i = nPos; i >= 0; i--) {
    const _resourceplan& r = line[i]->rec;
    // The result is the running total at the nearest period start, not that start's own RESQTY, so
    // it relies on the totals up to there being current.
    if (r.TYPE[0] == 'W' && r.STATUS[0] == 'S') return r.TOTALQTY;
  }
  WriteLog("SYSTEM ERROR(1020)");
  return 0.1;
}

int CVelkPlan::AddTimelineEntries(const CTimelineEntry* pRecs, int nCount, const char* pszRes, int nTrial) {
  if (nCount <= 0 || pRecs == NULL) return 0;
  // A NULL resource goes to the line with the empty code.
  CTimeline* line = GetOrCreateTimeline(pszRes ? pszRes : "");
  size_t nOld = line->size();
  bool bNewOrdered = true;
  std::vector<CTimelineEntry*> added;
  added.reserve((size_t)nCount);
  for (int i = 0; i < nCount; i++) {
    CTimelineEntry* e = nTrial == 0 ? m_timelineEntries.Make(pRecs[i]) : new CTimelineEntry(pRecs[i]);
    // The copied record may carry a set flag; clearing it makes Release delete this single
    // allocation instead of putting it on the free list.
    if (nTrial != 0) e->bPooled = 0;
    e->bNew = 1;
    if (i > 0 && pRecs[i].rec.RESDATETIME < pRecs[i - 1].rec.RESDATETIME) bNewOrdered = false;
    line->push_back(e);
    added.push_back(e);
  }
  if (line->m_bTimeOrdered && bNewOrdered) {
    VelkMergeTimelineOrdered(*line, nOld);
  } else {
    VelkMergeTimelineLiteral(*line, nOld);
    // The plain merge may leave the line in time order after all, so the flag is worked out
    // afresh.
    line->m_bTimeOrdered = TimeOrdered(*line);
  }
  RecomputeAfterInsert(*line, pRecs[0].rec, nCount);
  for (CTimelineEntry* e : added) e->bNew = 0;  // marks the walk did not reach
  return 0;
}

// Running totals from the entry before the first place not before `first` up to the last
// new entry; the entries behind it keep their totals.
void CVelkPlan::RecomputeAfterInsert(CTimeline& line, const _resourceplan& first, int nCount) {
  // The search may stop at an old entry equivalent to the first new one; adding it up again from
  // the total before it is harmless.
  size_t p = std::lower_bound(line.begin(), line.end(), first,
                              [](const CTimelineEntry* e, const _resourceplan& k) { return TimelineEntryLess(e->rec, k); }) -
             line.begin();
  double total = p > 0 ? line[p - 1]->rec.TOTALQTY : 0.0;
  int nSeen = 0;
  for (; p < line.size() && nSeen < nCount; p++) {
    _resourceplan& r = line[p]->rec;
    // Markers must be replaced before they enter the sum. With a total of 8 at the period start,
    // -999999.9 becomes -8 and +999999.9 becomes 8. The value is stored in the entry, so later
    // walks see a normal quantity.
    if (r.RESQTY <= -VELK_WHOLE_CAPACITY)
      r.RESQTY = -PeriodCapacityBefore(line, (int)p);
    else if (r.RESQTY >= VELK_WHOLE_CAPACITY)
      r.RESQTY = PeriodCapacityBefore(line, (int)p);
    total += r.RESQTY;
    r.TOTALQTY = total;
    if (line[p]->bNew) {
      line[p]->bNew = 0;
      nSeen++;
    }
  }
}

// ---- removal -------------------------------------------------------------------------------
int CVelkPlan::RemoveJobTimelineEntries(const char* pszRes, const _job* pJob, __time64_t tStart, const char* pszType,
                                        int bDelete) {
  CTimeline* line = FindTimeline(pszRes);
  if (line == NULL || pJob == NULL || pszType == NULL) return -1;
  // Only the first character counts, so a longer string such as "LMN" selects type L.
  char type = pszType[0];
  auto isJobType = [&](const CTimelineEntry* e) {
    return e->rec.TYPE[0] == type && VELK_FIELD_CMP(e->rec.JOBCODE, pJob->JOBCODE) == 0;
  };
  size_t i = 0;
  if (line->m_bTimeOrdered)
    i = std::lower_bound(line->begin(), line->end(), tStart,
                         [](const CTimelineEntry* e, __time64_t v) { return e->rec.RESDATETIME < v; }) -
        line->begin();
  for (; i < line->size(); i++) {
    const _resourceplan& r = (*line)[i]->rec;
    // In a time-ordered line the search began at tStart, so the first later entry proves there is
    // no match. An unordered line is scanned to its end.
    if (line->m_bTimeOrdered && r.RESDATETIME > tStart) return -1;
    if (r.RESDATETIME == tStart && r.STATUS[0] == 'S' && isJobType((*line)[i])) break;
  }
  if (i >= line->size()) return -1;
  // From here keep is the write position: entries of other jobs or types slide down over the
  // removed ones. For S, X, E, Y, X moves to the first slot, the walk ends at E, and Y is closed
  // up by the copy below.
  size_t first = i, keep = i;
  bool bEnd = false;
  for (; i < line->size() && !bEnd; i++) {
    CTimelineEntry* e = (*line)[i];
    if (!isJobType(e)) {
      (*line)[keep++] = e;
      continue;
    }
    // The status is read before Release, which may delete the entry. If no E follows, the walk
    // runs to the end of the line.
    bEnd = e->rec.STATUS[0] == 'E';
    if (bDelete) m_timelineEntries.Release(e);
  }
  size_t stop = keep;  // the removal point: entries before it were walked
  line->erase(std::copy(line->begin() + i, line->end(), line->begin() + keep), line->end());
  // Totals are redone only for the kept entries between the removed ones. Those behind keep
  // theirs, which holds when the removed quantities cancel out.
  double total = first > 0 ? (*line)[first - 1]->rec.TOTALQTY : 0.0;
  for (size_t p = first; p < stop; p++) {
    total += (*line)[p]->rec.RESQTY;
    (*line)[p]->rec.TOTALQTY = total;
  }
  return 0;
}

int CVelkPlan::RemoveJobFromTimelines(const _job* pJob) {
  if (pJob == NULL) return -1;
  for (int n = 0;; n++) {
    _assignresource* a = GetAssignResource(pJob, n);
    if (a == NULL) break;
    std::string res = VelkFieldText(a->RESCODE, sizeof a->RESCODE);
    // The first assigned resource uses types L, M, N and the further ones R, S, T, for the
    // INTSTART, JOBSTART and INTBSTART intervals in turn.
    const char* types = n == 0 ? "LMN" : "RST";
    if (pJob->INTTIME > 0 || pJob->INTSTART != 0) RemoveJobTimelineEntries(res.c_str(), pJob, pJob->INTSTART, types + 0, 0);
    char m[2] = {types[1], 0};
    // The results are ignored, so a resource lacking these entries does not stop the loop. With
    // bDelete 0 the entries only leave the line and are not released.
    RemoveJobTimelineEntries(res.c_str(), pJob, pJob->JOBSTART, m, 0);
    char post[2] = {types[2], 0};
    if (pJob->INTBTIME > 0 || pJob->INTBSTART != 0) RemoveJobTimelineEntries(res.c_str(), pJob, pJob->INTBSTART, post, 0);
  }
  return 0;
}

// ---- save --------------------------------------------------------------------------------
int CVelkPlan::SaveResourcePlans() {
  size_t nTotal = 0;
  for (auto& kv : m_mapTimeline) nTotal += kv.second->size();
  // The sum is kept in size_t and checked before the cast, because the table's count is an int.
  if (nTotal > 0x7FFFFFFF) return -1;
  int n = (int)nTotal;
  _velkslot* s = Slot<_resourceplan>();
  if (s == NULL) return -1;
  if (n > s->nCapacity) {
    // A refused growth leaves the table as it was: the rows on file stay usable.
    if (RequestTableGrowth("RESOURCEPLAN", n) != 0) return -1;
    // The slot is fetched again after growth, and its capacity is checked before any row is
    // written.
    s = Slot<_resourceplan>();
    if (s == NULL || s->pRecords == NULL || s->nCapacity < n) return -1;
  }
  _resourceplan* pRows = static_cast<_resourceplan*>(s->pRecords);
  int k = 0;
  for (auto& kv : m_mapTimeline)
    for (CTimelineEntry* e : *kv.second) memcpy(&pRows[k++], &e->rec, sizeof(_resourceplan));
  // The count is set once all rows are copied. With no lines in the map it becomes 0, so the lines
  // must be loaded before a save.
  s->nCount = n;
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef SET_FIELD
