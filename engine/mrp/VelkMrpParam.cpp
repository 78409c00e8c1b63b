// VelkMrpParam.cpp - the MRP's own parameter chain, its planning base point and periods, the
// date-time texts of its absolute periods, and the calendar preparation that starts every
// run. The engine's scheduling period (CParam) is computed by its own rule; the two are
// kept apart on purpose.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdlib.h>
#include <time.h>

namespace {
BOOL IsOn(const CString& s) { return s != "0"; }

// atol without its undefined overflow.
int TextToLong(const char* p) {
  long v = strtol(p, NULL, 10);
  return (int)v;
}

// The keys of one period row: selector, absolute date-time, month, week, day, hour offsets.
struct PeriodKeys {
  const char* keys[6];
};
const PeriodKeys kPeriodKeys[5] = {
    {{"KP_STARTSEL", "KP_STARTABSDTM", "KP_STARTOFSTMM", "KP_STARTOFSTWW", "KP_STARTOFSTDD", "KP_STARTOFSTHH"}},
    {{"KP_DSPSTARTSEL", "KP_DSPSTARTABSDTM", "KP_DSPSTARTOFSTMM", "KP_DSPSTARTOFSTWW", "KP_DSPSTARTOFSTDD",
      "KP_DSPSTARTOFSTHH"}},
    {{"KP_ENDSEL", "KP_ENDABSDTM", "KP_ENDOFSTMM", "KP_ENDOFSTWW", "KP_ENDOFSTDD", "KP_ENDOFSTHH"}},
    {{"KP_OBJSELLSTSEL_S", "KP_OBJSELLSTABSDTM_S", "KP_OBJSELLSTOFSTMM_S", "KP_OBJSELLSTOFSTWW_S",
      "KP_OBJSELLSTOFSTDD_S", "KP_OBJSELLSTOFSTHH_S"}},
    {{"KP_OBJSELLSTSEL_E", "KP_OBJSELLSTABSDTM_E", "KP_OBJSELLSTOFSTMM_E", "KP_OBJSELLSTOFSTWW_E",
      "KP_OBJSELLSTOFSTDD_E", "KP_OBJSELLSTOFSTHH_E"}},
};

bool OffsetGiven(const CString& s) { return !s.IsEmpty() && s[0] != ' '; }

// The local date-time record of a time; FALSE when the runtime cannot represent it.
bool ToLocal(__time64_t t, struct tm& tm) { return _localtime64_s(&tm, &t) == 0; }

// Converts a record (daylight saving decided by the system); -1 when it is no time.
__time64_t FromSystemTime(const SYSTEMTIME& st) {
  if (st.wYear < 1900) return 0;
  struct tm tm = {};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  tm.tm_isdst = -1;
  return _mktime64(&tm);
}

// The period offset rule of the MRP: months, weeks, days and hours applied in turn, each
// to the result of the one before; -1 when a step leaves the times the runtime can hold.
__time64_t ApplyMrpOffsets(__time64_t t, const CString& months, const CString& weeks, const CString& days,
                           const CString& hours) {
  struct tm tm = {};
  if (OffsetGiven(months)) {
    if (!ToLocal(t, tm)) return -1;
    int m = tm.tm_mon + TextToLong(months);  // 0-based month; mktime carries the years
    struct tm first = {};
    first.tm_year = tm.tm_year + (m >= 0 ? m / 12 : -((11 - m) / 12));
    first.tm_mon = ((m % 12) + 12) % 12;
    first.tm_mday = 1;
    first.tm_isdst = -1;
    if ((t = _mktime64(&first)) == -1) return -1;
  }
  if (OffsetGiven(weeks)) {
    if (!ToLocal(t, tm)) return -1;
    // To the Sunday of the n-th week from the week of the time, by calendar days.
    tm.tm_mday += 7 * TextToLong(weeks) - tm.tm_wday;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    if ((t = _mktime64(&tm)) == -1) return -1;
  }
  if (!days.IsEmpty() && days != " ") {
    if (!ToLocal(t, tm)) return -1;
    tm.tm_mday += TextToLong(days);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    if ((t = _mktime64(&tm)) == -1) return -1;
  }
  if (OffsetGiven(hours)) {
    t += (__time64_t)TextToLong(hours) * 3600;
    if (!ToLocal(t, tm)) return -1;
    tm.tm_min = tm.tm_sec = 0;  // the hour keeps its daylight-saving state
    if ((t = _mktime64(&tm)) == -1) return -1;
  }
  return t;
}
}  // namespace

BOOL CVelkMrp::GetParam(const char* pszName, CString& strValue) const {
  return m_mapSchedParam.GetValue(m_strUser + pszName, strValue);
}

BOOL CVelkMrp::ReadPeggingParameters(CString& strPlanKind) {
  strPlanKind = "0";
  CString v;
  if (GetParam("KP_JOBBFPLANEKIND", v)) strPlanKind = v;
  return GetParam("KP_PEGGING", v) && IsOn(v);
}

int CVelkMrp::ReadMrpParameters() {
  CString v;
  m_bBatchExtract = GetParam("KP_BATCHEXTRACTENB", v) ? IsOn(v) : FALSE;
  // The surplus trimming rounds consumption up to ROUNDQTY only when this is 0; a missing key
  // counts as 1 there (the scheduling's own reading of the key keeps its default of 0).
  m_nAssgRdUpMd = GetParam("KP_ASSGRDUPMD", v) ? atoi(v) : 1;
  m_bPegging = ReadPeggingParameters(m_strJobBfPlanKind);
  if (!GetParam("KP_OBJSELLSTENB", v)) return -1;
  m_bObjSelLst = IsOn(v);
  if (ReadPeriodParameter(3) != 0 || ReadPeriodParameter(4) != 0) return -1;
  if (!GetParam("KP_OBJSELPRIENB", v)) return -1;
  m_bObjSelPri = IsOn(v);
  if (!GetParam("KP_OBJSELPRISEL", m_strObjSelPriSel)) return -1;
  if (!GetParam("KP_OBJSELPRILOTS", v)) return -1;
  m_nObjSelPriLotS = TextToLong(v);
  if (!GetParam("KP_OBJSELPRILOTE", v)) return -1;
  m_nObjSelPriLotE = TextToLong(v);
  if (!GetParam("KP_OBJSELPRIMTH", m_strObjSelPriMth)) return -1;
  if (!GetParam("KP_OBJSELPRIKND", m_strObjSelPriKnd)) return -1;
  if (!GetParam("KP_OBJSELCSTENB", v)) return -1;
  m_bObjSelCst = IsOn(v);
  if (!GetParam("KP_OBJSELCSTCODE", v)) return -1;
  for (int i = 0; i < MAX_CUSTOMERS; i++) m_strObjSelCstCode[i].Empty();
  m_nObjSelCstCount = 0;
  if (!v.IsEmpty()) {
    // ":" separates; a double-byte character is copied whole, so its trail byte never does.
    m_nObjSelCstCount = 1;
    for (const char* p = v; *p;) {
      int len = (IsDBCSLeadByteEx(932, (BYTE)*p) && p[1] != '\0') ? 2 : 1;
      if (len == 1 && *p == ':') {
        if (m_nObjSelCstCount == MAX_CUSTOMERS) break;
        m_nObjSelCstCount++;
      } else {
        m_strObjSelCstCode[m_nObjSelCstCount - 1].Append(p, len);
      }
      p += len;
    }
  }
  if (!GetParam("KP_JOBBFCREATEENB", v)) return -1;
  m_bJobBfCreate = IsOn(v);
  if (!GetParam("KP_BATCHLOTQTYMOD", v)) return -1;
  m_bBatchLotQtyMod = IsOn(v);
  if (!GetParam("KP_BATCHKIKANSEL", m_strBatchKikanSel)) return -1;
  if (!GetParam("KP_BATCHMODE", v)) return -1;
  if (v == "1") m_strBatchKikanSel = "0";
  if (!GetParam("KP_JSKRECOVERENB", v)) return -1;
  m_bJskRecover = IsOn(v);
  if (!GetParam("KP_JSKVALUETOJOBENB", v)) return -1;
  m_bJskValueToJob = IsOn(v);
  if (!GetParam("KP_WAITTIMEUNIT", m_strWaitTimeUnit)) return -1;
  if (!GetParam("KP_STOCKUPDATEDIRECTION", m_strStockUpdateDir)) return -1;
  if (!GetParam("KP_STOCKSUBINFCREATE", m_strStockSubInfCreate)) return -1;
  if (!GetParam("KP_JSKVALUETOJOBENBMODE", v)) return -1;
  m_nJskValueToJobMode = TextToLong(v);
  return 0;
}

int CVelkMrp::ParseDateTimeText(int nRow, const char* pszText, SYSTEMTIME& st) {
  // Fixed positions of "YYYY/MM/DD hh:mm:ss"; a position past the end of a short text
  // reads as 0, so a short text fails on its month or day instead of reading beyond it.
  const char* p = pszText ? pszText : "";
  int nLen = (int)strlen(p);
  auto at = [&](int pos, int len) -> int {
    char buf[8] = {};
    for (int i = 0; i < len && pos + i < nLen; i++) buf[i] = p[pos + i];
    return atoi(buf);
  };
  int year = at(0, 4), month = at(5, 2), day = at(8, 2), hour = at(11, 2), minute = at(14, 2), second = at(17, 2);
  memset(&st, 0, sizeof st);
  st.wYear = (WORD)(year < 1970 ? 1970 : year);
  st.wMonth = (WORD)month;
  st.wDay = (WORD)day;
  st.wHour = (WORD)hour;
  st.wMinute = (WORD)minute;
  st.wSecond = (WORD)second;
  // Values out of range are refused like a zero month rather than carried into the next
  // unit by the conversion.
  bool bBad = month <= 0 || day <= 0 || month > 12 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
              minute > 59 || second < 0 || second > 59 || year > 3000;
  if (!bBad && FromSystemTime(st) == -1) bBad = true;
  if (!bBad) return 0;
  UINT nName = (nRow >= 0 && nRow <= 4) ? IDS_VELK_TIME_PLAN_START + nRow : IDS_VELK_TIME_PLAN_ORIGIN;
  CString name = LoadMessage(nName, 1);
  LogMessage(IDS_VELK_BAD_DATE_TIME, (LPCSTR)name, p);
  return -1;
}

int CVelkMrp::ReadBasePoint() {
  CString sel, text;
  if (!GetParam("KP_KITENSEL", sel)) return -1;
  if (!GetParam(sel.Left(1) == "1" ? "KP_KITENREADDTM" : "KP_KITENABSDTM", text)) return -1;
  SYSTEMTIME st;
  if (ParseDateTimeText(-1, text, st) != 0) return -1;
  m_tmBasePoint = FromSystemTime(st);
  return 0;
}

int CVelkMrp::ReadPeriodParameter(int nRow) {
  if (nRow < 0 || nRow > 4) return -1;
  const char* const* keys = kPeriodKeys[nRow].keys;
  CString sel;
  if (!GetParam(keys[0], sel)) return -1;
  __time64_t t;
  if (sel.Left(1) == "2") {
    CString text;
    if (!GetParam(keys[1], text)) return -1;
    SYSTEMTIME st;
    if (ParseDateTimeText(nRow, text, st) != 0) return -1;
    t = FromSystemTime(st);
  } else {
    CString months, weeks, days, hours;
    if (!GetParam(keys[2], months) || !GetParam(keys[3], weeks) || !GetParam(keys[4], days) ||
        !GetParam(keys[5], hours))
      return -1;
    __time64_t ref = nRow == 2 ? m_tmPlanStart : nRow == 4 ? m_tmObjSelStart : m_tmBasePoint;
    t = ApplyMrpOffsets(ref, months, weeks, days, hours);
    if (t == -1) return -1;
  }
  __time64_t* targets[5] = {&m_tmPlanStart, &m_tmDispStart, &m_tmPlanEnd, &m_tmObjSelStart, &m_tmObjSelEnd};
  *targets[nRow] = t;
  return 0;
}

int CVelkMrp::PrepareCalendars() {
  if (ReadBasePoint() != 0) return -1;
  for (int row = 0; row <= 2; row++)
    if (ReadPeriodParameter(row) != 0) return -1;
  m_mapResPlan.clear();
  if (BuildCalendars() != 0) {
    m_mapResPlan.clear();
    return -1;
  }
  int r = SaveResourcePlanMap();
  if (r != 0) LogMessage(IDS_VELK_RESPLAN_COPY_FAILED);
  m_mapResPlan.clear();
  return r != 0 ? -1 : 0;
}

int CVelkMrp::BuildWorkingTime() {
  if (PrepareCalendars() != 0) return -1;
  return BuildStockItemPlans() != 0 ? -1 : 0;
}

int CVelkMrp::MakeWorkingTime() { return BuildWorkingTime() != 0 ? -1 : 0; }

void CVelkMrp::MarkTimeBeforeStart() {
  const double q = VELK_MARKER_RATE;
  _resourceplan row;
  for (auto& it : m_mapResPlan) {
    CWorkPeriodList& list = it.second;
    if (list.empty()) continue;
    const char* res = it.first.c_str();
    char marker = '\0';
    auto pos = list.begin();
    if (pos->RESDATETIME > 0) {
      InitWorkPeriodRow(&row, "S", res, 0, q, q, NULL);
      list.insert(pos, row);
      marker = 'S';
    }
    while (pos != list.end() &&
           (pos->RESDATETIME < m_tmPlanStart || (pos->RESDATETIME == m_tmPlanStart && marker != 'E'))) {
      auto next = std::next(pos);
      if (pos->STATUS[0] == 'S' && pos->TOTALQTY - pos->RESQTY <= 0) {
        InitWorkPeriodRow(&row, "E", res, pos->RESDATETIME, -q, 0, NULL);
        list.insert(pos, row);
        marker = 'E';
      } else if (pos->STATUS[0] == 'E' && pos->TOTALQTY <= 0 &&
                 (next == list.end() || next->RESDATETIME != pos->RESDATETIME)) {
        InitWorkPeriodRow(&row, "S", res, pos->RESDATETIME, q, q, NULL);
        list.insert(next, row);  // after the end; the walk goes on past it
        marker = 'S';
      }
      pos = next;
    }
    if (marker == 'S') {
      InitWorkPeriodRow(&row, "E", res, m_tmPlanStart, -q, 0, NULL);
      list.insert(pos, row);
    }
  }
}
