// VelkWorkingPeriods.cpp - the edits of a time line's working periods ("W" "S" at a period's
// start carrying its rate, "W" "E" at its end carrying the negated rate) that rebuilding a
// resource's working time over a window uses: cutting the window out, joining periods that
// touch with equal rates, and adding the period of a shift or a given period.
#include "VelkPlan.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <algorithm>
#include <stdlib.h>

namespace {
bool IsWorking(const CTimelineEntry* e, char cStatus) { return e->rec.TYPE[0] == 'W' && e->rec.STATUS[0] == cStatus; }

// The running totals after the working time changed anywhere on the line.
void Retotal(CTimeline& line) {
  // Each entry's RESQTY counts, not only working time, so the total at an entry is the sum of the
  // line up to and including it. A period of rate 2 gives 2 at its start and 0 at its end.
  double total = 0;
  for (CTimelineEntry* e : line) {
    total += e->rec.RESQTY;
    e->rec.TOTALQTY = total;
  }
}

// Pointers to the entry are dead afterwards, and later entries move down one index.
void Erase(CVelkPlan& plan, CTimeline& line, size_t i) {
  CTimelineEntry* e = line[i];
  line.erase(line.begin() + (long)i);
  plan.m_timelineEntries.Release(e);
}

// The entry is filed by resource code, so pszRes must name the line being edited. The total is
// provisional; Retotal replaces it.
int Insert(CVelkPlan& plan, const char* pszRes, char cStatus, __time64_t t, double dQty, double dTotal) {
  CTimelineEntry e = {};
  e.rec.TYPE[0] = 'W';
  e.rec.STATUS[0] = cStatus;
  VelkCopyText(e.rec.RESCODE, sizeof e.rec.RESCODE, pszRes);
  e.rec.RESDATETIME = t;
  e.rec.RESQTY = dQty;
  e.rec.TOTALQTY = dTotal;
  return plan.AddTimelineEntries(&e, 1, pszRes, 0);
}

// Seconds after local midnight of "HH:MM" (characters 1-2 and 4-5).
long long TimeOfDay(const char* pszText, size_t n) {
  std::string s(pszText, (size_t)VelkFieldLength(pszText, (int)n));
  // Text shorter than five characters gives -1, on which AddShiftPeriod adds nothing. "07:30"
  // gives 25200 + 1800 = 27000.
  if (s.size() < 5) return -1;
  return atoi(s.substr(0, 2).c_str()) * 3600LL + atoi(s.substr(3, 2).c_str()) * 60LL;
}

__time64_t LocalMidnight(__time64_t t) {
  struct tm v;
  if (_localtime64_s(&v, &t) != 0) return t;
  v.tm_hour = v.tm_min = v.tm_sec = 0;
  // With -1 the runtime decides whether daylight saving holds at midnight, which may differ from
  // the hour of t.
  v.tm_isdst = -1;
  return _mktime64(&v);
}
}  // namespace

// Works backwards from t2. Cutting 10:00-12:00 out of 08:00-17:00 leaves 08:00-10:00 and
// 12:00-17:00; out of 08:00-11:00 it leaves 08:00-10:00.
int CVelkPlan::CutWorkingPeriods(CTimeline* pLine, __time64_t t1, __time64_t t2, const char* pszRes) {
  if (pLine == NULL || pszRes == NULL || t2 < t1) return 0;
  CTimeline& line = *pLine;
  // Every round removes one working entry before t2 (or ends), so the rounds are bounded.
  for (size_t round = 0, limit = line.size() + 2; round < limit; round++) {
    // Finds the last working entry up to t2. At t2 itself only an end counts: a start there lies
    // outside the window, and this also skips the start inserted below, which would otherwise be
    // handled again.
    long i = (long)(std::upper_bound(line.begin(), line.end(), t2,
                                     [](__time64_t v, const CTimelineEntry* e) { return v < e->rec.RESDATETIME; }) -
                    line.begin()) - 1;
    while (i >= 0 && line[(size_t)i]->rec.RESDATETIME == t2 && !IsWorking(line[(size_t)i], 'E')) i--;
    while (i >= 0 && line[(size_t)i]->rec.TYPE[0] != 'W') i--;
    if (i < 0) break;
    CTimelineEntry* P = line[(size_t)i];
    if (IsWorking(P, 'E')) {
      if (P->rec.RESDATETIME < t1) break;
      long s = i - 1;
      while (s >= 0 && !IsWorking(line[(size_t)s], 'S')) s--;
      // The start's index s is smaller than i, so it stays valid after this removal.
      Erase(*this, line, (size_t)i);
      if (s < 0) continue;
      CTimelineEntry* S = line[(size_t)s];
      // The period began before the window, so its start stays and it now ends at t1. Everything
      // earlier is outside the window.
      if (S->rec.RESDATETIME < t1) {
        Insert(*this, pszRes, 'E', t1, -S->rec.RESQTY, 0);
        break;
      }
      Erase(*this, line, (size_t)s);
      continue;
    }
    if (!IsWorking(P, 'S')) break;
    // Copied first, because Erase releases the entry P points to.
    const double rate = P->rec.RESQTY, total = P->rec.TOTALQTY;
    // The period runs across the whole window and is split in two.
    if (P->rec.RESDATETIME < t1) {
      Insert(*this, pszRes, 'E', t1, -rate, 0);
      Insert(*this, pszRes, 'S', t2, rate, total);
      break;
    }
    Erase(*this, line, (size_t)i);
    Insert(*this, pszRes, 'S', t2, rate, total);
  }
  Retotal(line);
  return 0;
}

int CVelkPlan::MergeWorkingPeriods(CTimeline* pLine, __time64_t tLimit) {
  if (pLine == NULL) return 0;
  CTimeline& line = *pLine;
  // There is no step in the loop header: after a join the same index is tested again with its new
  // neighbour.
  for (size_t i = 0; i + 1 < line.size() && line[i + 1]->rec.RESDATETIME <= tLimit;) {
    CTimelineEntry* a = line[i];
    CTimelineEntry* b = line[i + 1];
    // An end carries the negated rate, so -2 followed by 2 at the same time means equal rates.
    // Another entry between the two prevents the join.
    if (IsWorking(a, 'E') && IsWorking(b, 'S') && a->rec.RESDATETIME == b->rec.RESDATETIME &&
        b->rec.RESQTY == -a->rec.RESQTY) {
      // The higher index goes first so that i still points to the end entry.
      Erase(*this, line, i + 1);
      Erase(*this, line, i);
      continue;
    }
    i++;
  }
  Retotal(line);
  return 0;
}

int CVelkPlan::AddWorkingPeriod(__time64_t tStart, __time64_t tEnd, const char* pszRes, double dRate) {
  CTimelineEntry e[2] = {};
  for (int k = 0; k < 2; k++) {
    e[k].rec.TYPE[0] = 'W';
    e[k].rec.STATUS[0] = k == 0 ? 'S' : 'E';
    VelkCopyText(e[k].rec.RESCODE, sizeof e[k].rec.RESCODE, pszRes != NULL ? pszRes : "");
  }
  e[0].rec.RESDATETIME = tStart;
  e[0].rec.RESQTY = e[0].rec.TOTALQTY = dRate;
  e[1].rec.RESDATETIME = tEnd;
  e[1].rec.RESQTY = -dRate;
  return AddTimelineEntries(e, 2, pszRes, 0);
}

int CVelkPlan::AddShiftPeriod(const _shifts* pShift, __time64_t tDay, const char* pszRes, __time64_t tWindowStart,
                              __time64_t tWindowEnd, long long nDayChange, double dRate) {
  if (pShift == NULL) return 0;
  const long long startOfDay = TimeOfDay(pShift->SHIFTSTARTTIME, sizeof pShift->SHIFTSTARTTIME);
  const long long endOfDay = TimeOfDay(pShift->SHIFTENDTIME, sizeof pShift->SHIFTENDTIME);
  if (startOfDay < 0 || endOfDay < 0) return 0;
  __time64_t start = tDay + startOfDay;
  // A shift starting before the day change belongs to the next calendar day. With a day change of
  // 21600 (06:00), a 02:00 start moves on by 86400 seconds.
  if (startOfDay < nDayChange) start += 86400;
  if (start < tWindowStart) return 0;
  // Counted from the midnight of the actual start, which may already be the next day. A
  // 22:00-06:00 shift ends before it starts and gets another day; equal times give 24 hours.
  __time64_t end = LocalMidnight(start) + endOfDay;
  if (end <= start) end += 86400;
  // A shift that is not wholly inside the window is left out, not clipped.
  if (end > tWindowEnd) return 0;
  AddWorkingPeriod(start, end, pszRes, dRate);
  return 1;
}

// Gives 1 to 7 in the order of the message numbers, which must be consecutive, and 0 for an
// unknown name.
int CVelkPlan::WeekdayNumber(const char* pszName) {
  if (pszName == NULL) return 0;
  for (int n = 0; n < 7; n++)
    if (strcmp(pszName, LoadMessage(IDS_VELK_WEEKDAY_SUN + n, 0)) == 0) return n + 1;
  return 0;
}
