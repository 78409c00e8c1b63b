// VelkWaitRules.cpp - relative wait rules (D days, H hours, P pieces, S slots of n hours from
// the date separator) and the steps over a resource's working periods they may take.
#include "VelkPlan.h"
#include "VelkText.h"
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

namespace {
enum { MSG_BAD_RELATIVE_WAIT = 1800 };
const double kMarkerRate = 1.0 / 64.0;
typedef std::vector<std::pair<__time64_t, __time64_t> > CPeriods;

// Local calendar arithmetic: days move by the calendar, so a daylight-saving change keeps the
// time of day.
__time64_t AddDays(__time64_t t, long long nDays) {
  struct tm tmv;
  // When the conversion fails the step falls back to days of 86400 seconds, so the caller still
  // gets a shifted time.
  if (_localtime64_s(&tmv, &t) != 0) return t + nDays * 86400;
  tmv.tm_mday += (int)nDays;
  // With -1 the library works out for itself whether summer time applies on the new date; a flag
  // kept from the old date could shift the result by an hour.
  tmv.tm_isdst = -1;
  __time64_t r = _mktime64(&tmv);
  return r == -1 ? t + nDays * 86400 : r;
}

__time64_t AtTimeOfDay(__time64_t t, int h, int m, int s) {
  struct tm tmv;
  if (_localtime64_s(&tmv, &t) != 0) return t;
  tmv.tm_hour = h;
  tmv.tm_min = m;
  tmv.tm_sec = s;
  tmv.tm_isdst = -1;
  __time64_t r = _mktime64(&tmv);
  return r == -1 ? t : r;
}

// Minutes and seconds are taken off in local time, so the result is a local full hour even in
// zones whose offset is not a whole hour.
__time64_t HourOf(__time64_t t) {
  struct tm tmv;
  if (_localtime64_s(&tmv, &t) != 0) return t - t % 3600;
  return t - tmv.tm_min * 60 - tmv.tm_sec;
}
}  // namespace

// Working periods of the work area's resource, from its time line's 'W' entries. With
// bSkipMarked an end whose capacity is the marker 1/64 does not close the period.
static CPeriods WorkingPeriods(const CTimeline* line, bool bSkipMarked) {
  CPeriods out;
  if (line == NULL) return out;
  bool bOpen = false;
  __time64_t start = 0;
  for (const CTimelineEntry* e : *line) {
    if (e->rec.TYPE[0] != 'W') continue;
    if (e->rec.STATUS[0] == 'S' && !bOpen) {
      bOpen = true;
      start = e->rec.RESDATETIME;
    } else if (e->rec.STATUS[0] == 'E' && bOpen) {
      // The marker is stored as a negative quantity: -0.015625 + 0.015625 is 0. The period then
      // stays open, the next 'S' is ignored, and the first unmarked 'E' closes both stretches as
      // one.
      if (bSkipMarked && fabs(e->rec.RESQTY + kMarkerRate) < 1e-12) continue;
      if (e->rec.RESDATETIME > start) out.push_back(std::make_pair(start, e->rec.RESDATETIME));
      bOpen = false;
    }
  }
  // A period still open at the end of the line is dropped. The periods keep the order of the
  // entries, and both span functions count on it being ascending.
  return out;
}

// The resource set on the work comes before its first assignment row. With neither the result is
// NULL, which gives no periods and makes the span functions return 0.
const CTimeline* CVelkPlan::WorkTimeline(const CJobWork* pWork) const {
  if (pWork == NULL) return NULL;
  if (pWork->m_pResource != NULL)
    return FindTimeline(std::string(pWork->m_pResource->RESCODE,
                                    (size_t)VelkFieldLength(pWork->m_pResource->RESCODE, sizeof pWork->m_pResource->RESCODE))
                            .c_str());
  if (pWork->m_assign.empty()) return NULL;
  const _assignresource& a = pWork->m_assign[0];
  return FindTimeline(std::string(a.RESCODE, (size_t)VelkFieldLength(a.RESCODE, sizeof a.RESCODE)).c_str());
}

// Uses up nSeconds of working time from *pTime and writes each piece as a from/to pair. With
// periods 100-200 and 300-400, time 150 and 80 seconds, the bounds are 150, 200, 300, 330, the
// result is 4 and *pTime becomes 330. On 0 *pTime is unchanged, though pBounds may be partly
// written.
int CVelkPlan::SpanForwardSkipMarked(CJobWork* pWork, __time64_t* pTime, __time64_t* pBounds, long long nSeconds) {
  CPeriods periods = WorkingPeriods(WorkTimeline(pWork), true);
  long long left = nSeconds < 1 ? 1 : nSeconds;
  int n = 0;
  for (const auto& p : periods) {
    if (p.second <= *pTime) continue;
    __time64_t from = p.first > *pTime ? p.first : *pTime;
    long long take = p.second - from < left ? p.second - from : left;
    if (n + 2 > VELK_MAX_BOUNDS) return 0;
    pBounds[n++] = from;
    pBounds[n++] = from + take;
    left -= take;
    if (left == 0) {
      *pTime = from + take;
      return n;
    }
  }
  return 0;  // the seconds cannot be covered: no working time
}

// Mirror of the forward span, but marked ends do close a period here. With periods 100-200 and
// 300-400, time 320 and 50 seconds, the pieces are found latest first and turned round to 170,
// 200, 300, 320; *pTime becomes 170.
int CVelkPlan::SpanBackward(CJobWork* pWork, __time64_t* pTime, __time64_t* pBounds, long long nSeconds) {
  CPeriods periods = WorkingPeriods(WorkTimeline(pWork), false);
  long long left = nSeconds < 1 ? 1 : nSeconds;
  std::vector<__time64_t> b;
  for (size_t i = periods.size(); i-- > 0;) {
    const auto& p = periods[i];
    if (p.first >= *pTime) continue;
    __time64_t to = p.second < *pTime ? p.second : *pTime;
    long long take = to - p.first < left ? to - p.first : left;
    if ((int)b.size() + 2 > VELK_MAX_BOUNDS) return 0;
    b.push_back(to);
    b.push_back(to - take);
    left -= take;
    if (left == 0) {
      *pTime = to - take;
      for (size_t k = 0; k < b.size(); k++) pBounds[k] = b[b.size() - 1 - k];
      return (int)b.size();
    }
  }
  return 0;
}

// Steps of whole units over the working periods (see StepWorkingUnits).
int CVelkPlan::StepWorkingSeconds(char cDirection, CJobWork* pWork, __time64_t t, int nCount, long long nUnit,
                                  __time64_t* pOut) {
  if (nCount < 0) {
    *pOut = t;
    return 0;
  }
  bool bFwd = cDirection == 'F';
  __time64_t bounds[VELK_MAX_BOUNDS];
  // Each round looks for the nearest working second and skips the whole units before it, which
  // keeps t on its unit grid. From Friday 00:00 with work Monday to Friday 8-17, one day forward
  // goes to Saturday 00:00, then skips two idle days to Monday 00:00.
  for (int i = 0; i <= nCount; i++) {
    __time64_t tt = t;
    int n = bFwd ? SpanForwardSkipMarked(pWork, &tt, bounds, 1) : SpanBackward(pWork, &tt, bounds, 1);
    if (n < 2) return -1;
    if (bFwd)
      t += (bounds[0] - t) / nUnit * nUnit;
    else
      t -= (t - bounds[n - 1]) / nUnit * nUnit;
    // The last round only skips idle units, so even a count of 0 ends at a unit with working time.
    if (i != nCount) t += bFwd ? nUnit : -nUnit;
  }
  *pOut = t;
  return 0;
}

int CVelkPlan::StepWorkingUnits(char cDirection, CJobWork* pWork, __time64_t tTime, int nCount, char cUnit,
                                __time64_t* pOut) {
  return StepWorkingSeconds(cDirection, pWork, tTime, nCount, cUnit == 'D' ? 86400 : 3600, pOut);
}

int CVelkPlan::CalcRelativeWaitTime(char cDirection, __time64_t* pTime, CJobWork* pWork, const _job* pJob,
                                    const char* pszText, const _job* pRelated, int bEndBound, int bWorkingTime,
                                    int bFirstEnd) {
  __time64_t t = *pTime;
  if (t <= 0) return 0;
  char text[9] = {};
  VelkCopyText(text, sizeof text, pszText ? pszText : "");
  char unit = text[0];
  double n = text[0] ? strtod(text + 1, NULL) : 0.0;
  bool bSlot = unit == 'S' || unit == 's';
  // strchr also finds the terminating zero, so an empty text needs the second test.
  bool bKnown = strchr("DdHhPpSs", unit) != NULL && unit != '\0';
  // From 1 up, the whole slot lengths let through are 1, 2, 3, 4, 6, 8 and 12: divisors of 24, so
  // slots fall at the same times every day.
  if (!bKnown || (bSlot && (n > 12 || n == 5 || n == 7 || n == 9 || n == 10 || n == 11))) {
    WriteLog(LoadMessage(MSG_BAD_RELATIVE_WAIT, 0), text);
    return -1;
  }
  // An end bound lies one unit further. Slots are left out because n is their length; they add a
  // whole slot below.
  if (!bSlot && bEndBound == 1) n += 1;
  bool bFwd = cDirection == 'F';
  int sh = 0, sm = 0, ss = 0;
  if (m_pParam != NULL) sscanf(m_pParam->m_szTimeBucketDateSep, "%d:%d:%d", &sh, &sm, &ss);
  __time64_t sep = AtTimeOfDay(t, sh, sm, ss);
  switch (unit) {
    case 'D':
    case 'd': {
      long long days = (long long)n;
      if (days < 0) return -1;
      if (bFwd) {
        // Counting starts at the last separator not after t. With separator 08:00 and "D1", 10:00
        // on the 3rd gives 08:00 on the 4th, while 07:00 gives 08:00 on the 3rd.
        if (t < sep || (t == sep && bFirstEnd == 1)) sep = AddDays(sep, -1);
        if (bWorkingTime) return StepWorkingUnits('F', pWork, sep, (int)days, 'D', pTime);
        *pTime = AddDays(sep, days);
      } else {
        if (sep < t || (sep == t && bFirstEnd == 0)) sep = AddDays(sep, 1);
        if (bWorkingTime) return StepWorkingUnits('B', pWork, sep, (int)days, 'D', pTime);
        *pTime = AddDays(sep, -days);
      }
      return 0;
    }
    case 'H':
    case 'h': {
      long long hours = (long long)n;
      if (hours < 0) return -1;
      __time64_t h = HourOf(t);
      if (bFwd) {
        // A time exactly on the hour counts as the end of the hour before when bFirstEnd is 1:
        // "H2" from 10:00 then gives 11:00, not 12:00.
        if (t == h && bFirstEnd == 1) h -= 3600;
        if (bWorkingTime) return StepWorkingUnits('F', pWork, h, (int)hours, 'H', pTime);
        *pTime = h + hours * 3600;
      } else {
        if (h < t || (h == t && bFirstEnd == 0)) h += 3600;
        if (bWorkingTime) return StepWorkingUnits('B', pWork, h, (int)hours, 'H', pTime);
        *pTime = h - hours * 3600;
      }
      return 0;
    }
    case 'P':
    case 'p': {
      const _job* basis = bFwd ? pRelated : pJob;
      // A job without quantity has no time per piece: the wait adds nothing.
      long long s = (basis != NULL && basis->QTY > 0) ? (long long)(n * basis->PRODUCTTIME / basis->QTY + 0.5) : 0;
      if (!bWorkingTime) {
        *pTime = bFwd ? t + s : t - s;
        return 0;
      }
      // Must return before the span functions, which would raise 0 seconds to 1.
      if (s <= 0) return 0;
      __time64_t bounds[VELK_MAX_BOUNDS];
      __time64_t tt = t;
      int nb = bFwd ? SpanForwardSkipMarked(pWork, &tt, bounds, s) : SpanBackward(pWork, &tt, bounds, s);
      if (nb < 2) return -1;
      *pTime = tt;
      return 0;
    }
    default: {  // slots of n hours from the date separator
      long long hours = (long long)n;
      if (hours < 1) return -1;
      long long slot = hours * 3600;
      if (t < sep) sep = AddDays(sep, -1);
      // Moves to the start of the slot holding t. With separator 08:00, "S4" and 17:30, two full
      // slots have passed, so sep is 16:00; forward gives 20:00, backward 16:00.
      if (t - sep >= slot) sep += (t - sep) / slot * slot;
      if (t == sep && bFirstEnd == 1) sep -= slot;
      if (!bWorkingTime) {
        *pTime = bFwd ? sep + slot * (bEndBound == 1 ? 2 : 1) : sep - (bEndBound == 1 ? slot : 0);
        return 0;
      }
      return StepWorkingSeconds(bFwd ? 'F' : 'B', pWork, bFwd ? sep + slot : sep, bEndBound == 1 ? 1 : 0, slot, pTime);
    }
  }
}
