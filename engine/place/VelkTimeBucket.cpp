// VelkTimeBucket.cpp - time buckets (times of day a job must not run across) and start times
// (times of day a job may start at) of a resource. Patterns are "HH:MM:SS" texts; a time of
// day becomes a time on a date through the local calendar, so a daylight-saving day keeps the
// clock time.
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace {
enum { PATTERN_SLOTS = 16, LIST_CHARS = 128 };

int TwoDigits(const char* p) {
  if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return 0;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// The pattern's time of day on the date of tRef moved by nDayOffset days.
__time64_t PatternOnDate(const CString& pattern, __time64_t tRef, int nDayOffset) {
  struct tm tmv;
  if (_localtime64_s(&tmv, &tRef) != 0) return 0;
  const char* p = pattern;
  tmv.tm_hour = TwoDigits(p);
  tmv.tm_min = TwoDigits(p + 3);
  tmv.tm_sec = TwoDigits(p + 6);
  tmv.tm_mday += nDayOffset;
  tmv.tm_isdst = -1;
  __time64_t r = _mktime64(&tmv);
  return r == -1 ? 0 : r;
}

enum BoundaryTest { AFTER, AT_OR_AFTER, BEFORE, AT_OR_BEFORE };

bool Passes(__time64_t t, __time64_t tRef, BoundaryTest test) {
  switch (test) {
    case AFTER: return t > tRef;
    case AT_OR_AFTER: return t >= tRef;
    case BEFORE: return t < tRef;
    default: return t <= tRef;
  }
}

// The boundary search over one list: forward the date of tRef then the next day, patterns in
// list order; backward the same day then the day before, patterns from the last.
bool SearchBoundary(const CString* pats, int n, __time64_t tRef, BoundaryTest test, __time64_t* pOut) {
  bool bForward = test == AFTER || test == AT_OR_AFTER;
  for (int day = 0; day < 2; day++) {
    int nOffset = bForward ? day : -day;
    for (int k = 0; k < n; k++) {
      const CString& p = pats[bForward ? k : n - 1 - k];
      __time64_t t = PatternOnDate(p, tRef, nOffset);
      if (t != 0 && Passes(t, tRef, test)) {
        *pOut = t;
        return true;
      }
    }
  }
  return false;
}

// Patterns of a 129-byte resource list field (its first 128 characters); -1 when the text is
// no pattern list.
int ReadListField(const char* field, size_t nSize, CString* pats) {
  char buf[LIST_CHARS + 1];
  size_t n = (size_t)VelkFieldLength(field, (int)nSize);
  if (n > LIST_CHARS) n = LIST_CHARS;
  memcpy(buf, field, n);
  buf[n] = '\0';
  return ParseTimeBucketPatterns(buf, pats);
}


// Reads one cycle part ("H2", "m30"): at most 4 characters, a letter and a number. -1 when
// the letter is not an hour or minute letter.
long long CyclePartSeconds(const char* part) {
  char buf[5];
  strncpy(buf, part, 4);
  buf[4] = '\0';
  long long n = atoi(buf + (buf[0] ? 1 : 0));
  if (buf[0] == 'H' || buf[0] == 'h') return n * 3600;
  if (buf[0] == 'M' || buf[0] == 'm') return n * 60;
  return -1;
}
}  // namespace

int CVelkPlan::FindResourceBucketCut(const _resource* pRes, const __time64_t* pBounds, int nBounds,
                                     __time64_t* pOut) {
  if (pRes == NULL || pBounds == NULL || nBounds < 1) return 0;
  CString pats[PATTERN_SLOTS];
  int n = ReadListField(pRes->TIMEBUCKET, sizeof pRes->TIMEBUCKET, pats);
  if (n < 1) {
    WriteLog(LoadMessage(IDS_VELK_BAD_TIME_BUCKET, 0), (LPCSTR)VelkFieldCString(pRes->TIMEBUCKET, sizeof pRes->TIMEBUCKET),
             (LPCSTR)VelkFieldCString(pRes->RESCODE, sizeof pRes->RESCODE));
    return 0;
  }
  __time64_t t = 0;
  if (!SearchBoundary(pats, n, pBounds[0], AFTER, &t) || t >= pBounds[nBounds - 1]) return 0;
  if (pOut) *pOut = t;
  return -1;
}

int CVelkPlan::FindTimeBucketCut(const _resource* pRes, const __time64_t* pBounds, int nBounds, __time64_t* pOut) {
  if (m_pParam == NULL || m_pParam->m_nForcedPlacement == 1) return 0;
  if (pRes == NULL || pBounds == NULL || nBounds < 1) return 0;
  if (VelkFieldLength(pRes->TIMEBUCKET, sizeof pRes->TIMEBUCKET) > 0)
    return FindResourceBucketCut(pRes, pBounds, nBounds, pOut);
  if (m_pParam->m_nTimeBucketEnable != 1 || m_pParam->m_nTimeBucketPatternCount < 1) return 0;
  __time64_t t = 0;
  if (!SearchBoundary(m_pParam->m_strTimeBucketPattern, m_pParam->m_nTimeBucketPatternCount, pBounds[0], AFTER, &t) ||
      t >= pBounds[nBounds - 1])
    return 0;
  if (pOut) *pOut = t;
  return -1;
}

int CVelkPlan::NextTimeBucketBoundary(const _resource* pRes, __time64_t t, char cDirection, __time64_t* pOut) {
  if (pRes == NULL) return 0;
  bool bForward = cDirection == 'F';
  __time64_t found = 0;
  bool bOk = false;
  if (VelkFieldLength(pRes->TIMEBUCKET, sizeof pRes->TIMEBUCKET) > 0) {
    CString pats[PATTERN_SLOTS];
    int n = ReadListField(pRes->TIMEBUCKET, sizeof pRes->TIMEBUCKET, pats);
    if (n < 1) {
      WriteLog(LoadMessage(IDS_VELK_BAD_TIME_BUCKET, 0), (LPCSTR)VelkFieldCString(pRes->TIMEBUCKET, sizeof pRes->TIMEBUCKET),
               (LPCSTR)VelkFieldCString(pRes->RESCODE, sizeof pRes->RESCODE));
      return 0;
    }
    // A boundary of the resource's own list at the time itself counts.
    bOk = SearchBoundary(pats, n, t, bForward ? AT_OR_AFTER : AT_OR_BEFORE, &found);
  } else if (m_pParam != NULL && m_pParam->m_nTimeBucketEnable == 1 && m_pParam->m_nTimeBucketPatternCount > 0) {
    bOk = SearchBoundary(m_pParam->m_strTimeBucketPattern, m_pParam->m_nTimeBucketPatternCount, t,
                         bForward ? AFTER : BEFORE, &found);
  }
  if (!bOk) return 0;
  if (pOut) *pOut = found;
  return 1;
}

int CVelkPlan::ExpandStartTimeCycle(const char* pszText, CStringArray& list) {
  if (pszText == NULL) return 0;
  char buf[LIST_CHARS + 1];
  strncpy(buf, pszText, LIST_CHARS);
  buf[LIST_CHARS] = '\0';
  if (buf[0] == '\0' || buf[0] == '+') return 0;
  char* plus = strchr(buf, '+');
  const char* offsetText = NULL;
  if (plus != NULL) {
    *plus = '\0';
    offsetText = plus + 1;
  }
  long long period = CyclePartSeconds(buf);
  if (period <= 0 || period > 86400) return 0;
  long long offset = offsetText != NULL ? CyclePartSeconds(offsetText) : 0;
  if (offsetText != NULL && offset == -1) offset = 0;  // another letter: no offset
  if (offset < 0 || period < offset) return 0;
  struct tm ref = {};
  ref.tm_year = 103;
  ref.tm_mon = 0;
  ref.tm_mday = 1;
  ref.tm_isdst = -1;
  __time64_t t0 = _mktime64(&ref);
  if (t0 == -1) return 0;
  int n = 0;
  for (__time64_t t = t0 + offset; t < t0 + 86400; t += period) {
    struct tm tmv;
    if (_localtime64_s(&tmv, &t) != 0) break;
    char text[16];
    strftime(text, sizeof text, "%H:%M:%S", &tmv);
    list.Add(text);
    n++;
  }
  return n;
}

int CVelkPlan::SnapToStartTime(const _resource* pRes, __time64_t* pTime, char cDirection) {
  if (pRes == NULL || pTime == NULL) return 0;
  if (m_pParam != NULL && m_pParam->m_nForcedPlacement == 1) return 0;
  if (VelkFieldLength(pRes->RESSTARTTIME, sizeof pRes->RESSTARTTIME) == 0) return 0;
  CString pats[PATTERN_SLOTS];
  int n = ReadListField(pRes->RESSTARTTIME, sizeof pRes->RESSTARTTIME, pats);
  std::vector<CString> cycle;
  const CString* pList = pats;
  if (n < 0) {
    CStringArray times;
    n = ExpandStartTimeCycle(VelkFieldCString(pRes->RESSTARTTIME, sizeof pRes->RESSTARTTIME), times);
    for (INT_PTR i = 0; i < times.GetSize(); i++) cycle.push_back(times[i]);
    pList = cycle.empty() ? NULL : &cycle[0];
  }
  if (n < 1 || pList == NULL) return 0;
  __time64_t found = 0;
  if (!SearchBoundary(pList, n, *pTime, cDirection == 'F' ? AT_OR_AFTER : AT_OR_BEFORE, &found)) return 0;
  *pTime = found;
  return 1;
}
