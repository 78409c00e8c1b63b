// VelkCalendar.cpp - the working calendars of the MRP: base (weekly) and detailed (dated)
// calendar masters turned into each resource's working periods, normalised into a step
// profile, with detailed overrides and the marker periods before the planning start.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <math.h>
#include <stdlib.h>
#include <time.h>
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

bool IsStart(const _resourceplan& r) { return r.STATUS[0] == 'S'; }
bool IsEnd(const _resourceplan& r) { return r.STATUS[0] == 'E'; }

_resourceplan StartRow(const char* res, __time64_t t, double q, const char* text) {
  _resourceplan r;
  InitWorkPeriodRow(&r, "S", res, t, q, q, text);
  return r;
}
_resourceplan EndRow(const char* res, __time64_t t, double q, const char* text) {
  _resourceplan r;
  InitWorkPeriodRow(&r, "E", res, t, q, 0.0, text);
  return r;
}
void SetText(_resourceplan& r, const char* text) {
  memset(r.JOBCODE, 0, sizeof r.JOBCODE);
  VelkCopyText(r.JOBCODE, sizeof r.JOBCODE, text);
}
// Ends before starts at the same moment; the list sort is stable.
bool WorkPeriodLess(const _resourceplan& a, const _resourceplan& b) {
  if (a.RESDATETIME != b.RESDATETIME) return a.RESDATETIME < b.RESDATETIME;
  return !IsStart(a) && IsStart(b);
}
bool SameMagnitude(double a, double b) { return fabs(a) == fabs(b); }

// Resources a calendar row names: every RESOURCE row for "*", else the code or group.
void ResourcesOf(CVelkMrp& mrp, const char* pszCode, std::vector<_resource*>& out) {
  out.clear();
  if (strcmp(pszCode, "*") == 0) {
    _resource* p = mrp.Rows<_resource>();
    for (int i = 0, n = mrp.Count<_resource>(); i < n; i++) out.push_back(&p[i]);
    return;
  }
  const CVelkMrp::CResourceRows* rows = mrp.FindResourceRows(pszCode);
  if (rows) out = *rows;
}

void ShiftClock(const char* pszText, int* pSeconds, int* pH, int* pM) {
  ParseHourMinute(pszText, pH, pM);
  *pSeconds = *pH * 3600 + *pM * 60;
}
}  // namespace

// ---- local time --------------------------------------------------------------------------
namespace VelkLocalTime {
__time64_t Midnight(__time64_t t) { return OnDate(t, 0, 0, 0, 0); }

__time64_t OnDate(__time64_t t, int nDays, int h, int m, int s) {
  struct tm tm = {};
  if (_localtime64_s(&tm, &t) != 0) return -1;
  tm.tm_mday += nDays;
  tm.tm_hour = h;
  tm.tm_min = m;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return _mktime64(&tm);
}

int ParseClock(const char* pszText) {
  int part[3] = {0, 0, 0};
  const char* p = pszText ? pszText : "";
  for (int i = 0; i < 3 && *p; i++) {
    part[i] = atoi(p);
    p = strchr(p, ':');
    if (p == NULL) break;
    p++;
  }
  return part[0] * 3600 + part[1] * 60 + part[2];
}
}  // namespace VelkLocalTime

using VelkLocalTime::OnDate;
using VelkLocalTime::Midnight;

// ---- the build ---------------------------------------------------------------------------
__time64_t CVelkMrp::GetCalendarStart() const {
  CString sel = "0";
  GetParam("KP_CALENDARSTARTDATESEL", sel);
  if (sel == "0") return m_tmPlanStart < m_tmDispStart ? m_tmPlanStart : m_tmDispStart;
  return m_tmPlanStart;
}

int CVelkMrp::BuildCalendars() {
  m_mapBaseCal.clear();
  m_setDetailCal.clear();
  BuildBaseCalendar();
  BuildDetailCalendar();
  ExpandCalendars();
  if (!m_setDetailCal.empty()) ApplyCalendarOverrides();
  ResetCalendarEnds();
  MarkTimeBeforeStart();
  m_mapBaseCal.clear();
  m_setDetailCal.clear();
  return 0;
}

int CVelkMrp::BuildBaseCalendar() {
  _basecalendar* pRows = Rows<_basecalendar>();
  std::vector<_shifts*> shifts;
  std::vector<_resource*> resources;
  for (int i = 0, n = Count<_basecalendar>(); i < n; i++) {
    const _basecalendar& row = pRows[i];
    int first = GetWeekdayNumber(VELK_FIELD(row, STARTDAYOFWEEK).c_str());
    int last = GetWeekdayNumber(VELK_FIELD(row, ENDDAYOFWEEK).c_str());
    std::string shiftCode = VELK_FIELD(row, SHIFTCODE), resCode = VELK_FIELD(row, RESCODE);
    shifts.clear();
    if (!FindShiftRows(shiftCode.c_str(), shifts)) {
      LogMessage(IDS_VELK_BASECAL_NO_SHIFT, shiftCode.c_str());
      continue;
    }
    ResourcesOf(*this, resCode.c_str(), resources);
    if (resources.empty()) {
      LogMessage(IDS_VELK_BASECAL_NO_RESOURCE, resCode.c_str());
      continue;
    }
    if (last < first) last += 7;
    for (_resource* pRes : resources) {
      for (_shifts* pShift : shifts) {
        BaseCalendarEntry e;
        memset(&e, 0, sizeof e);
        VelkCopyText(e.szRes, sizeof e.szRes, VELK_FIELD(*pRes, RESCODE).c_str());
        VelkCopyText(e.szShift, sizeof e.szShift, VELK_FIELD(*pShift, SHIFTCODE).c_str());
        VelkCopyText(e.szStart, sizeof e.szStart, VELK_FIELD(*pShift, SHIFTSTARTTIME).c_str());
        VelkCopyText(e.szEnd, sizeof e.szEnd, VELK_FIELD(*pShift, SHIFTENDTIME).c_str());
        e.dQty = row.QTY;
        VelkCopyText(e.szText, sizeof e.szText,
                     row.COMMENTS[0] ? VELK_FIELD(row, COMMENTS).c_str() : VELK_FIELD(*pShift, COMMENTS).c_str());
        for (int d = first; d <= last; d++) {
          e.nWeekday = d % 8 + d / 8;  // 8 - 14 wrap to 1 - 7
          char key[64];
          snprintf(key, sizeof key, "%d$%s", e.nWeekday, e.szRes);
          m_mapBaseCal[key].push_back(e);
        }
      }
    }
  }
  return 0;
}

int CVelkMrp::BuildDetailCalendar() {
  CString sep;
  int nDateSep = GetParam("KP_TIMEBKTDATESEP", sep) ? VelkLocalTime::ParseClock(sep) : 0;
  // Days that cannot reach the calendar period are never read; leaving them out keeps a
  // far-reaching dated row from filling memory.
  __time64_t tFirstDay = OnDate(GetCalendarStart(), -2, 0, 0, 0);
  _optioncalendar* pRows = Rows<_optioncalendar>();
  std::vector<_shifts*> shifts;
  std::vector<_resource*> resources;
  for (int i = 0, n = Count<_optioncalendar>(); i < n; i++) {
    const _optioncalendar& row = pRows[i];
    std::string shiftCode = VELK_FIELD(row, SHIFTCODE), resCode = VELK_FIELD(row, RESCODE);
    shifts.clear();
    if (!shiftCode.empty() && !FindShiftRows(shiftCode.c_str(), shifts)) {
      LogMessage(IDS_VELK_DETAILCAL_NO_SHIFT, shiftCode.c_str());
      continue;
    }
    ResourcesOf(*this, resCode.c_str(), resources);
    if (resources.empty()) {
      LogMessage(IDS_VELK_DETAILCAL_NO_RESOURCE, resCode.c_str());
      continue;
    }
    for (_resource* pRes : resources) {
      TempOptCalRecord rec;
      memset(&rec, 0, sizeof rec);
      VelkCopyText(rec.szRes, sizeof rec.szRes, VELK_FIELD(*pRes, RESCODE).c_str());
      rec.dQty = row.QTY;
      __time64_t tDay = Midnight(row.STARTDATETIME);
      if (shiftCode.empty()) {
        rec.tDay = tDay;
        rec.tStart = row.STARTDATETIME;
        rec.tEnd = row.ENDDATETIME;
        VelkCopyText(rec.szText, sizeof rec.szText, VELK_FIELD(row, COMMENTS).c_str());
        m_setDetailCal.insert(std::make_pair(std::make_pair(std::string(rec.szRes), rec.tDay), rec));
        continue;
      }
      __time64_t tLastDay = Midnight(row.ENDDATETIME);
      if (tLastDay > m_tmPlanEnd) tLastDay = m_tmPlanEnd;
      if (tDay != -1 && tDay < tFirstDay) tDay = Midnight(tFirstDay);
      for (; tDay != -1 && tDay <= tLastDay; tDay = OnDate(tDay, 1, 0, 0, 0)) {
        for (_shifts* pShift : shifts) {
          int nStart, sh, sm, nEnd, eh, em;
          ShiftClock(pShift->SHIFTSTARTTIME, &nStart, &sh, &sm);
          ShiftClock(pShift->SHIFTENDTIME, &nEnd, &eh, &em);
          rec.tDay = tDay;
          rec.tStart = OnDate(tDay, nStart < nDateSep ? 1 : 0, sh, sm, 0);
          rec.tEnd = OnDate(rec.tStart, 0, eh, em, 0);
          if (rec.tStart > rec.tEnd) rec.tEnd = OnDate(rec.tStart, 1, eh, em, 0);
          memset(rec.szShift, 0, sizeof rec.szShift);
          VelkCopyText(rec.szShift, sizeof rec.szShift, VELK_FIELD(*pShift, SHIFTCODE).c_str());
          memset(rec.szText, 0, sizeof rec.szText);
          VelkCopyText(rec.szText, sizeof rec.szText,
                       row.COMMENTS[0] ? VELK_FIELD(row, COMMENTS).c_str() : VELK_FIELD(*pShift, COMMENTS).c_str());
          m_setDetailCal.insert(std::make_pair(std::make_pair(std::string(rec.szRes), rec.tDay), rec));
        }
      }
    }
  }
  return 0;
}

int CVelkMrp::ExpandCalendars() {
  CString sep, mode = "0";
  int nDateSep = GetParam("KP_TIMEBKTDATESEP", sep) ? VelkLocalTime::ParseClock(sep) : 0;
  GetParam("KP_OPTIONCALMODE", mode);
  __time64_t tCalStart = GetCalendarStart();
  struct tm clock = {};
  if (_localtime64_s(&clock, &tCalStart) == 0) {
    _resource* pRes = Rows<_resource>();
    int nRes = Count<_resource>();
    // One pass per calendar date (invariant C2): a day of 23 or 25 hours is still one day.
    for (int k = 0;; k++) {
      __time64_t tDay = OnDate(tCalStart, k, clock.tm_hour, clock.tm_min, clock.tm_sec);
      if (tDay == -1 || tDay > m_tmPlanEnd) break;
      struct tm tm = {};
      if (_localtime64_s(&tm, &tDay) != 0) break;
      __time64_t tMidnight = Midnight(tDay);
      for (int i = 0; i < nRes; i++) ExpandDay(tMidnight, tm.tm_wday + 1, &pRes[i], tCalStart, nDateSep, mode);
    }
  }
  NormalizeWorkingPeriods();
  return 0;
}

void CVelkMrp::ExpandDay(__time64_t tDay, int nWeekday, const _resource* pRes, __time64_t tCalStart, int nDateSep,
                         const CString& strMode) {
  std::string res = VELK_FIELD(*pRes, RESCODE);
  bool bFound = false;
  std::vector<std::string> foundShifts;
  auto range = m_setDetailCal.equal_range(std::make_pair(res, tDay));
  for (auto it = range.first; it != range.second; ++it) {
    TempOptCalRecord& rec = it->second;
    if (rec.szShift[0] == '\0') continue;
    __time64_t s = rec.tStart, e = rec.tEnd;
    if (s >= e) {
      struct tm tm = {};
      if (_localtime64_s(&tm, &e) == 0) e = OnDate(e, 1, tm.tm_hour, tm.tm_min, tm.tm_sec);
    }
    if (ClipPeriodToWindow(tCalStart, m_tmPlanEnd, &s, &e) != 0) continue;
    if (ClipToResourceOperation(pRes, &s, &e) != 0) continue;
    if (rec.dQty > 0) {
      AddWorkingPeriod(s, e, res.c_str(), rec.dQty, rec.szText);
    } else {
      rec.tStart = s;  // the override pass takes the limited period
      rec.tEnd = e;
    }
    bFound = true;
    foundShifts.push_back(rec.szShift);
  }
  if (strMode == "0" && bFound) return;
  char key[64];
  snprintf(key, sizeof key, "%d$%s", nWeekday, res.c_str());
  auto base = m_mapBaseCal.find(key);
  if (base == m_mapBaseCal.end()) return;
  for (const BaseCalendarEntry& entry : base->second) {
    if (strMode == "1" && bFound &&
        std::find(foundShifts.begin(), foundShifts.end(), std::string(entry.szShift)) != foundShifts.end())
      continue;
    int nStart, sh, sm, nEnd, eh, em;
    ShiftClock(entry.szStart, &nStart, &sh, &sm);
    ShiftClock(entry.szEnd, &nEnd, &eh, &em);
    int nShiftDay = nStart < nDateSep ? 1 : 0;  // before the date separator: the next date
    __time64_t s = OnDate(tDay, nShiftDay, sh, sm, 0);
    __time64_t e = OnDate(tDay, nShiftDay, eh, em, 0);
    if (s >= e) e = OnDate(tDay, nShiftDay + 1, eh, em, 0);
    if (s == -1 || e == -1) continue;
    if (ClipToResourceOperation(pRes, &s, &e) != 0) continue;
    if (entry.dQty > 0) AddWorkingPeriod(s, e, res.c_str(), entry.dQty, entry.szText);
  }
}

int CVelkMrp::ApplyCalendarOverrides() {
  __time64_t tCalStart = GetCalendarStart();
  for (auto& it : m_setDetailCal) {
    TempOptCalRecord& rec = it.second;
    if (rec.szShift[0] != '\0' && rec.dQty > 0) continue;
    __time64_t s = rec.tStart, e = rec.tEnd;
    if (ClipPeriodToWindow(tCalStart, m_tmPlanEnd, &s, &e) != 0) continue;
    if (ClipToResourceOperation(FindResource(rec.szRes), &s, &e) != 0) continue;
    OverrideWorkingPeriod(s, e, rec.szRes, rec.dQty, rec.szText);
  }
  return 0;
}

int CVelkMrp::ClipToResourceOperation(const _resource* pRes, __time64_t* pStart, __time64_t* pEnd) const {
  if (pRes == NULL || FindResource(VELK_FIELD(*pRes, RESCODE).c_str()) == NULL) return 0;
  if (pRes->RESENDDATETIME <= 0 || pRes->RESENDDATETIME <= pRes->RESSTARTDATETIME) return 0;
  return ClipPeriodToWindow(pRes->RESSTARTDATETIME, pRes->RESENDDATETIME, pStart, pEnd);
}

void CVelkMrp::ResetCalendarEnds() {
  for (auto& it : m_mapResPlan)
    for (_resourceplan& r : it.second)
      if (r.TYPE[0] == 'W' && IsEnd(r)) SetText(r, "");
}

// ---- working-period lists ----------------------------------------------------------------
void CVelkMrp::AddWorkingPeriod(__time64_t tStart, __time64_t tEnd, const char* pszRes, double dQty,
                                const char* pszText) {
  CWorkPeriodList& list = m_mapResPlan[pszRes];
  list.push_back(StartRow(pszRes, tStart, dQty, pszText));
  list.push_back(EndRow(pszRes, tEnd, -dQty, pszText));
}

void CVelkMrp::NormalizeWorkingPeriods() {
  for (auto& entry : m_mapResPlan) {
    CWorkPeriodList& list = entry.second;
    const char* res = entry.first.c_str();
    list.sort(WorkPeriodLess);
    double c = 0;
    for (auto x = list.begin(); x != list.end();) {
      auto n = std::next(x);
      bool bSameTime = n != list.end() && n->RESDATETIME == x->RESDATETIME;
      if (IsStart(*x)) {
        if (c > 0) {
          const char* text = x != list.begin() ? std::prev(x)->JOBCODE : "";
          list.insert(x, EndRow(res, x->RESDATETIME, -c, text));
          x->RESQTY += c;
          x->TOTALQTY += c;
        }
        c = x->TOTALQTY;
        if (bSameTime && IsStart(*n)) {
          n->RESQTY += x->RESQTY;
          n->TOTALQTY += x->TOTALQTY;
          c = n->TOTALQTY;
          list.erase(x);
          x = std::next(n);
        } else {
          x = n;
        }
      } else if (bSameTime && IsStart(*n)) {
        double a = x->RESQTY;
        x->RESQTY = -c;
        x->TOTALQTY = 0;
        n->RESQTY += c + a;
        n->TOTALQTY += c + a;
        c = n->RESQTY;
        auto after = std::next(n);
        if (SameMagnitude(x->RESQTY, n->RESQTY)) {  // the period goes on unchanged
          list.erase(x);
          list.erase(n);
        }
        x = after;
      } else if (bSameTime) {
        double r = c + x->RESQTY + n->RESQTY;
        n->RESQTY += x->RESQTY;
        n->TOTALQTY = 0;
        list.erase(x);
        c = r;
        auto after = std::next(n);
        if (r > 0) list.insert(after, StartRow(res, n->RESDATETIME, r, n->JOBCODE));
        x = after;
      } else {
        if (c > 0) {
          double a = x->RESQTY;
          x->RESQTY = -c;
          x->TOTALQTY = 0;
          c += a;
          if (c > 0) list.insert(n, StartRow(res, x->RESDATETIME, c, n != list.end() ? n->JOBCODE : ""));
        }
        x = n;
      }
    }
  }
}

void CVelkMrp::OverrideWorkingPeriod(__time64_t s, __time64_t e, const char* pszRes, double q, const char* pszText) {
  CWorkPeriodList& list = m_mapResPlan[pszRes];
  if (list.empty()) {
    if (q > 0) {
      list.push_back(StartRow(pszRes, s, q, pszText));
      list.push_back(EndRow(pszRes, e, -q, pszText));
    }
    return;
  }
  // P: the last entry not after s, else the first entry (which is after s).
  auto p = list.begin();
  for (auto it = list.begin(); it != list.end() && it->RESDATETIME <= s; ++it) p = it;
  if (q <= 0) {
    auto w = p;
    if (IsStart(*p)) {
      if (p->RESDATETIME == s) {
        w = list.erase(p);
      } else if (p->RESDATETIME < s) {
        auto end = list.insert(std::next(p), EndRow(pszRes, s, -p->TOTALQTY, p->JOBCODE));
        w = std::next(end);
      }
    } else if (IsEnd(*p)) {
      w = std::next(p);
    }
    while (w != list.end()) {
      if (w->RESDATETIME < e) {
        w = list.erase(w);
      } else if (w->RESDATETIME == e) {
        if (IsStart(*w)) break;
        if (IsEnd(*w)) {
          list.erase(w);
          break;
        }
        ++w;
      } else {
        if (IsStart(*w)) break;
        if (IsEnd(*w)) {
          list.insert(w, StartRow(pszRes, e, -w->RESQTY, w->JOBCODE));
          break;
        }
        ++w;
      }
    }
    return;
  }
  // The opening: N carries the capacity from s on.
  auto n = p;
  if (p->RESDATETIME > s) {
    n = list.insert(p, StartRow(pszRes, s, q, pszText));
  } else if (IsStart(*p) && p->RESDATETIME == s) {
    p->RESQTY = q;
    p->TOTALQTY = q;
    SetText(*p, pszText);
  } else if (IsStart(*p)) {
    if (!SameMagnitude(p->TOTALQTY, q)) {
      auto end = list.insert(std::next(p), EndRow(pszRes, s, -p->TOTALQTY, p->JOBCODE));
      n = list.insert(std::next(end), StartRow(pszRes, s, q, pszText));
    }
  } else if (IsEnd(*p) && p->RESDATETIME == s && SameMagnitude(p->RESQTY, q) && p != list.begin()) {
    n = std::prev(p);  // the period before goes on
    list.erase(p);
  } else if (IsEnd(*p)) {
    n = list.insert(std::next(p), StartRow(pszRes, s, q, pszText));
  }
  // The closing, from the entry after N.
  for (auto x = std::next(n);;) {
    if (x == list.end()) {
      list.push_back(EndRow(pszRes, e, -list.back().TOTALQTY, pszText));
      return;
    }
    auto b = std::prev(x);
    if (x->RESDATETIME < e) {
      if (IsStart(*x) || IsEnd(*x))
        x = list.erase(x);
      else
        ++x;
      continue;
    }
    if (IsStart(*x)) {
      if (x->RESDATETIME == e && SameMagnitude(x->TOTALQTY, b->TOTALQTY))
        list.erase(x);  // the capacity goes on unchanged
      else
        list.insert(x, EndRow(pszRes, e, -b->TOTALQTY, b->JOBCODE));
      return;
    }
    if (IsEnd(*x)) {
      if (x->RESDATETIME == e) {
        x->RESQTY = -b->TOTALQTY;
        x->TOTALQTY = 0;
        SetText(*x, pszText);
      } else if (!SameMagnitude(b->TOTALQTY, x->RESQTY)) {
        // The period that X closes resumes at e.
        list.insert(x, EndRow(pszRes, e, -b->TOTALQTY, b->JOBCODE));
        list.insert(x, StartRow(pszRes, e, -x->RESQTY, x->JOBCODE));
      }
      return;
    }
    ++x;
  }
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
