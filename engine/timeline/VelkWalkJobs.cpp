// VelkWalkJobs.cpp - reading the jobs on a resource's time line: free gaps between
// manufacturing intervals (in seconds or as an amount at the periods' rates), the loaded
// seconds, a job's entry, the neighbour jobs of a time, the entry paired with a job entry,
// the job that encloses a position, and the movable jobs before or after a time.
#include "VelkPlan.h"
#include "VelkText.h"
#include <algorithm>
#include <unordered_set>

namespace {

// Two entries of one job: by job link, or by job code for entries without a link.
bool SameJob(const CTimelineEntry& a, const CTimelineEntry& b) {
  // One linked and one unlinked entry never match here, even with equal job codes, because a link
  // on either side decides the comparison alone.
  if (a.nJobLink != 0 || b.nJobLink != 0) return a.nJobLink == b.nJobLink;
  // Two empty codes do not count as the same job, so entries with neither link nor code stay
  // unpaired. The compare stops at the field size, so a code that fills the field needs no
  // terminator.
  return a.rec.JOBCODE[0] != '\0' && strncmp(a.rec.JOBCODE, b.rec.JOBCODE, sizeof a.rec.JOBCODE) == 0;
}

// Takes the rate from the nearest working period start at or before the position, or 0 when there
// is none, which makes a rated walk count nothing until it meets a period start.
double RateAt(const CTimeline& line, int nPos) {
  for (int i = nPos; i >= 0; i--)
    if (RowIs(TimelineRec(line, i), 'W', 'S')) return TimelineRec(line, i).RESQTY;
  return 0.0;
}
}  // namespace

// The forward gap walk; with bRated every stretch counts at the rate in force.
int CVelkPlan::FreeGapForward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, bool bRated,
                              __time64_t* pGapEnd, double* pAmount) const {
  int n = (int)line.size();
  // The line's size means that no manufacturing start was met before the limit or the end of the
  // line; callers must test for it before using the result as an index.
  int result = n;
  double sum = 0.0;
  double rate = bRated ? RateAt(line, nPos) : 1.0;
  // A nonzero tFrom is taken to lie in working time and is counted at once. For example, from 100
  // with a period end at 160, a period start at 200 and a manufacturing start at 250, the unrated
  // sum is 60 + 50 = 110; at rates 2 and then 3 it is 120 + 150 = 270.
  __time64_t mark = tFrom;  // 0: outside working time
  __time64_t gapEnd = 0;
  if (nPos < 0 || nPos >= n) {
    gapEnd = tLimit;
  } else if (nPos == n - 1) {
    gapEnd = TimelineRec(line, nPos).RESDATETIME;
  } else {
    for (int i = nPos + 1; i < n; i++) {
      const _resourceplan& e = TimelineRec(line, i);
      __time64_t t = e.RESDATETIME;
      // The limit is tested before the entry's kind, so a manufacturing start exactly at tLimit
      // ends the walk as the limit and is not returned.
      if (t >= tLimit) {
        if (mark != 0) sum += (double)(tLimit - mark) * rate;
        gapEnd = tLimit;
        break;
      }
      if (RowIs(e, 'M', 'S')) {
        result = i;
        if (mark != 0) sum += (double)(t - mark) * rate;
        gapEnd = t;
        break;
      }
      if (RowIs(e, 'W', 'S')) {
        mark = t;
        if (bRated) rate = e.RESQTY;
      } else if (RowIs(e, 'W', 'E')) {
        if (mark != 0) sum += (double)(t - mark) * rate;
        mark = 0;
      } else if (mark != 0) {
        // Other entries do not close the gap: the stretch up to them is added and counting goes on
        // from their time.
        sum += (double)(t - mark) * rate;
        mark = t;
      }
      if (i == n - 1) gapEnd = t;
    }
  }
  if (pGapEnd) *pGapEnd = gapEnd;
  if (pAmount) *pAmount = sum;
  return result;
}

// Mirror of the forward walk: it goes down from nPos to the nearest manufacturing end, the limit
// or the first entry, adding working stretches between mark and each entry. Here a period end
// opens counting and a period start closes it.
int CVelkPlan::FreeGapBackward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, bool bRated,
                               __time64_t* pGapStart, double* pAmount) const {
  int n = (int)line.size();
  int result = n;
  double sum = 0.0;
  double rate = bRated ? RateAt(line, nPos) : 1.0;
  __time64_t mark = tFrom;
  __time64_t gapStart = tLimit;
  for (int i = (nPos < n ? nPos : n - 1); i >= 0; i--) {
    const _resourceplan& e = TimelineRec(line, i);
    __time64_t t = e.RESDATETIME;
    if (t <= tLimit) {
      if (mark != 0) sum += (double)(mark - tLimit) * rate;
      // Unlike the forward walk, stopping at the limit can still return an entry: a manufacturing
      // end at or before the limit. The gap start stays at tLimit, so the two outputs may name
      // different times.
      gapStart = tLimit;
      for (int j = i; j >= 1; j--)  // the nearest manufacturing end, the first entry excluded
        if (RowIs(TimelineRec(line, j), 'M', 'E')) {
          result = j;
          break;
        }
      break;
    }
    if (RowIs(e, 'M', 'E')) {
      result = i;
      if (mark != 0) sum += (double)(mark - t) * rate;
      gapStart = t;
      break;
    }
    if (RowIs(e, 'W', 'S')) {
      // The stretch just walked belongs to the period that starts here, so its rate must be set
      // before the sum is taken.
      if (bRated) rate = e.RESQTY;
      if (mark != 0) sum += (double)(mark - t) * rate;
      mark = 0;
    } else if (RowIs(e, 'W', 'E')) {
      mark = t;
      // Walking back into a period: its stretches count at its own rate, not at the rate of
      // the later period the walk came from.
      if (bRated) rate = -e.RESQTY;
    } else if (mark != 0) {
      sum += (double)(mark - t) * rate;
      mark = t;
    }
    if (i == 0) gapStart = t;
  }
  if (pGapStart) *pGapStart = gapStart;
  if (pAmount) *pAmount = sum;
  return result;
}

int CVelkPlan::FreeSecondsForward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit,
                                  __time64_t* pGapEnd, long long* pSeconds) const {
  double d = 0.0;
  int r = FreeGapForward(line, nPos, tFrom, tLimit, false, pGapEnd, &d);
  // At rate 1 the sum is made of whole seconds, so the cast drops no fraction.
  if (pSeconds) *pSeconds = (long long)d;
  return r;
}

int CVelkPlan::FreeSecondsBackward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit,
                                   __time64_t* pGapStart, long long* pSeconds) const {
  double d = 0.0;
  int r = FreeGapBackward(line, nPos, tFrom, tLimit, false, pGapStart, &d);
  if (pSeconds) *pSeconds = (long long)d;
  return r;
}

int CVelkPlan::FreeCapacityForward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit,
                                   __time64_t* pGapEnd, double* pAmount) const {
  return FreeGapForward(line, nPos, tFrom, tLimit, true, pGapEnd, pAmount);
}

int CVelkPlan::FreeCapacityBackward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit,
                                    __time64_t* pGapStart, double* pAmount) const {
  return FreeGapBackward(line, nPos, tFrom, tLimit, true, pGapStart, pAmount);
}

// Adds the offsets of ends and subtracts those of starts, so t0 cancels out as long as they
// balance. With S at 100, U at 200, R at 300 and E at 400 the sum is -100 + 200 - 300 + 400 = 200.
// Overlapping jobs each count in full.
long long CVelkPlan::LoadedSeconds(const char* pszRes) const {
  CTimeline* line = FindTimeline(pszRes);
  if (line == NULL || line->empty()) return 0;
  __time64_t t0 = TimelineRec(*line, 0).RESDATETIME;
  long long sum = 0;
  for (int i = 0; i + 1 < (int)line->size(); i++) {
    const _resourceplan& e = TimelineRec(*line, i);
    if (e.TYPE[0] == 'W') continue;
    char s = e.STATUS[0];
    if (s == 'E' || s == 'U') sum += e.RESDATETIME - t0;
    else if (s == 'S' || s == 'R') sum -= e.RESDATETIME - t0;
  }
  return sum;
}

// There are two answers for failure: -1 without a time line, and the line's size when nothing
// matches. The last entry is not compared, so a match there also gives the size.
int CVelkPlan::FindTimelineEntry(const char* pszRes, const _job* pJob, __time64_t t, char cType, char cStatus) const {
  CTimeline* line = FindTimeline(pszRes);
  if (line == NULL) return -1;  // no time line: nothing to find, and no end to point at
  int link = JobLinkOf(pJob);
  for (int i = 0; i + 1 < (int)line->size(); i++) {
    const CTimelineEntry& e = *(*line)[(size_t)i];
    if (e.rec.RESDATETIME == t && e.nJobLink == link && RowIs(e.rec, cType, cStatus) &&
        strncmp(e.rec.RESCODE, pszRes, sizeof e.rec.RESCODE) == 0)
      return i;
  }
  return (int)line->size();
}

// The located position for the neighbour searches, or -1 when the time lies off the line.
int CVelkPlan::LocateForNeighbours(const char* pszRes, __time64_t t, CTimeline** ppLine) const {
  *ppLine = FindTimeline(pszRes);
  int pos;
  if (*ppLine == NULL || LocateOnTimeline(**ppLine, t, &pos) != 0) return -1;
  return pos;
}

_job* CVelkPlan::FindPrevJob(const char* pszRes, __time64_t t, const _job* pJob) const {
  CTimeline* line;
  int pos = LocateForNeighbours(pszRes, t, &line);
  int own = JobLinkOf(pJob);
  // A position of -1 skips the loop, which also keeps a NULL line from being read. The entry at
  // index 0 is not examined.
  for (int i = pos; i > 0; i--) {
    const CTimelineEntry& e = *(*line)[(size_t)i];
    // A job that starts exactly at t does not come before t.
    if (e.rec.RESDATETIME == t && e.rec.STATUS[0] == 'S') continue;
    if (e.nJobLink != 0 && e.nJobLink != own) return TimelineJob(&e);
  }
  return NULL;
}

_job* CVelkPlan::FindNextJobFrom(const CTimeline* line, int pos, __time64_t t, const _job* pJob) const {
  if (line == NULL || pos < 0) return NULL;
  int own = JobLinkOf(pJob);
  for (int i = pos; i < (int)line->size(); i++) {
    const CTimelineEntry& e = *(*line)[(size_t)i];
    // The time is tested as well because the walk may begin on an entry before t. The status is
    // not, so a job already running at t can be found by its end.
    if (e.rec.RESDATETIME >= t && e.nJobLink != 0 && e.nJobLink != own) return TimelineJob(&e);
  }
  return NULL;
}

_job* CVelkPlan::FindNextJob(const char* pszRes, __time64_t t, const _job* pJob) const {
  CTimeline* line;
  int pos = LocateForNeighbours(pszRes, t, &line);
  return FindNextJobFrom(line, pos, t, pJob);
}

_job* CVelkPlan::FindNextJobAtOrAfter(const char* pszRes, __time64_t t, const _job* pJob) const {
  CTimeline* line;
  int pos = LocateForNeighbours(pszRes, t, &line);
  // This must come before the step back, which reads the line. That step moves to the first entry
  // sharing the located time, so jobs listed ahead of the position at the same moment are not
  // missed.
  if (pos < 0) return NULL;
  while (pos > 0 && TimelineRec(*line, pos - 1).RESDATETIME == TimelineRec(*line, pos).RESDATETIME) pos--;
  return FindNextJobFrom(line, pos, t, pJob);
}

// S looks ahead for the job's next E, and E looks back for its S. U and R take the job's nearest
// entry before or after them, whatever its status. The line's size means no partner.
int CVelkPlan::FindPairedEntry(const CTimeline& line, int nPos) const {
  int n = (int)line.size();
  if (nPos < 0 || nPos >= n) return n;
  const CTimelineEntry& e = *line[(size_t)nPos];
  switch (e.rec.STATUS[0]) {
    case 'S':
      for (int i = nPos + 1; i < n; i++)
        if (line[(size_t)i]->rec.STATUS[0] == 'E' && SameJob(*line[(size_t)i], e)) return i;
      return n;
    case 'E':
      for (int i = nPos - 1; i >= 0; i--)
        if (line[(size_t)i]->rec.STATUS[0] == 'S' && SameJob(*line[(size_t)i], e)) return i;
      return n;
    case 'U':
      for (int i = nPos - 1; i >= 0; i--)
        if (SameJob(*line[(size_t)i], e)) return i;
      return n;
    case 'R':
      for (int i = nPos + 1; i < n; i++)
        if (SameJob(*line[(size_t)i], e)) return i;
      return n;
    default:
      return n;
  }
}

int CVelkPlan::FindEnclosingJobEnd(const CTimeline& line, int nPos) const {
  int n = (int)line.size();
  if (nPos < 0 || nPos >= n) return n;
  __time64_t t = TimelineRec(line, nPos).RESDATETIME;
  // Jobs whose manufacturing end lies between a start met and the position ended before it;
  // remembering them keeps the walk linear.
  std::unordered_set<std::string> ended;
  auto key = [](const CTimelineEntry& e) {
    // The # keeps a job code of 12 apart from a job link of 12.
    return e.nJobLink != 0 ? std::to_string(e.nJobLink) : "#" + std::string(e.rec.JOBCODE, (size_t)VelkFieldLength(e.rec.JOBCODE, sizeof e.rec.JOBCODE));
  };
  for (int i = nPos - 1; i >= 0; i--) {
    const CTimelineEntry& e = *line[(size_t)i];
    if (RowIs(e.rec, 'M', 'E')) ended.insert(key(e));
    // A job whose end was already passed on the way back cannot enclose the position by an earlier
    // start. With A start, B start, B end, the position and A end in that order, B is skipped and
    // A's end is returned.
    if (!RowIs(e.rec, 'M', 'S') || ended.count(key(e))) continue;
    int end = FindPairedEntry(line, i);
    // The end must be strictly later than t, so a job ending exactly at the position's time does
    // not enclose it.
    if (end < n && TimelineRec(line, end).RESDATETIME > t) return end;
  }
  return n;
}

// Appends to out without clearing it and returns only the number added. The pointers are the time
// line's own entries, so they must not outlive them. F gives manufacturing starts in rising time
// order; other directions give manufacturing ends, nearest first.
int CVelkPlan::CollectMovableJobs(const char* pszRes, __time64_t t, char cDirection, const std::set<const _job*>* pExcluded,
                                  std::vector<CTimelineEntry*>& out) const {
  CTimeline* line = FindTimeline(pszRes);
  if (line == NULL || line->empty()) return 0;
  int n = (int)line->size();
  auto movable = [&](CTimelineEntry* e) {
    _job* j = TimelineJob(e);
    return j != NULL && !IsTimeFixed(j->FIXEDFLAG[0]) && (pExcluded == NULL || pExcluded->count(j) == 0);
  };
  int added = 0;
  if (cDirection == 'F') {
    // The binary search relies on the line being sorted by time; it finds the first entry at or
    // after t.
    int i = (int)(std::lower_bound(line->begin(), line->end(), t,
                                   [](const CTimelineEntry* e, __time64_t v) { return e->rec.RESDATETIME < v; }) -
                  line->begin());
    for (; i < n - 1; i++) {
      CTimelineEntry* e = (*line)[(size_t)i];
      if (RowIs(e->rec, 'M', 'S') && movable(e)) {
        out.push_back(e);
        added++;
      }
    }
  } else {
    int pos;
    int code = LocateOnTimeline(*line, t, &pos);
    // Only code 1 and negative codes stop here, whereas the neighbour searches reject every
    // nonzero code.
    if (code == 1 || code < 0) return 0;
    for (int i = pos; i >= 1; i--) {
      CTimelineEntry* e = (*line)[(size_t)i];
      if (RowIs(e->rec, 'M', 'E') && movable(e)) {
        out.push_back(e);
        added++;
      }
    }
  }
  return added;
}
