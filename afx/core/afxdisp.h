// afxdisp.h - COleDateTime and COleDateTimeSpan, the automation date: a double counting
// days since 1899-12-30 00:00, the fraction being the time of day.
//
// Design note
//   States: valid, invalid (a failed parse or an impossible value), null (no value).
//   Invariants:
//   1. Day 0 is 1899-12-30; a negative date counts days backwards with the fraction still
//      meaning the time of day (-1.25 is 1899-12-29 06:00).
//   2. Field values are rounded to the nearest second (half a second rounds up).
//   3. Valid dates lie from 100-01-01 to 9999-12-31 23:59:59; SetDateTime outside that
//      range, or with fields that do not form a date, makes the object invalid.
//   4. ParseDateTime reads the forms of the Japanese locale the programs show and accept,
//      independently of the platform's own parser (see AfxOleDate.cpp for the table):
//      year/month/day with '/', '-' or '.', optionally with a time "H:MM[:SS]", a time
//      alone, month/day alone (current year), kanji 年月日 and 午前/午後 or AM/PM. A
//      failed parse leaves the value unchanged and the status invalid.
//   5. Format() without a format uses the locale's short date and time forms, leaving out
//      the date when it is day 0 and the time when it is midnight; Format with a format
//      string uses strftime codes.
#pragma once

#include "AfxString.h"
#include "AfxTime.h"
#include <oleauto.h>

class COleDateTimeSpan;

class COleDateTime {
public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  static COleDateTime AFXAPI GetCurrentTime();

  COleDateTime() : m_dt(0), m_status(valid) {}
  COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
  COleDateTime(__time64_t timeSrc) { *this = timeSrc; }
  COleDateTime(const SYSTEMTIME& systimeSrc) { *this = systimeSrc; }
  COleDateTime(const FILETIME& filetimeSrc) { *this = filetimeSrc; }
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
  }
  COleDateTime(WORD wDosDate, WORD wDosTime);

  const COleDateTime& operator=(DATE dtSrc) { m_dt = dtSrc; m_status = valid; return *this; }
  const COleDateTime& operator=(const __time64_t& timeSrc);
  const COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
  const COleDateTime& operator=(const FILETIME& filetimeSrc);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;
  BOOL GetAsUDATE(UDATE& udate) const;
  operator DATE() const { return m_dt; }

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  int GetDayOfYear() const;  // 1 = January 1st

  bool operator==(const COleDateTime& date) const;
  bool operator!=(const COleDateTime& date) const { return !(*this == date); }
  bool operator<(const COleDateTime& date) const;
  bool operator>(const COleDateTime& date) const { return date < *this; }
  bool operator<=(const COleDateTime& date) const { return !(date < *this); }
  bool operator>=(const COleDateTime& date) const { return !(*this < date); }

  COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
  COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
  const COleDateTime& operator+=(const COleDateTimeSpan dateSpan);
  const COleDateTime& operator-=(const COleDateTimeSpan dateSpan);
  COleDateTimeSpan operator-(const COleDateTime& date) const;

  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  // dwFlags: 0, VAR_DATEVALUEONLY or VAR_TIMEVALUEONLY (invariant 4).
  bool ParseDateTime(LPCSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

  // Empty text for a null value; "Invalid DateTime" for an invalid one (invariant 5).
  CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
  CString Format(LPCSTR lpszFormat) const;
  CString Format(UINT nFormatID) const;

  DATE m_dt;
  DateTimeStatus m_status;

  // Conversions between a date and its fields (invariants 1-3); FALSE when out of range.
  static BOOL AFXAPI DateFromFields(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, DATE& dt);
  static BOOL AFXAPI FieldsFromDate(DATE dt, SYSTEMTIME& st);
};

class COleDateTimeSpan {
public:
  enum DateTimeSpanStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() : m_span(0), m_status(valid) {}
  COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

  void SetStatus(DateTimeSpanStatus status) { m_status = status; }
  DateTimeSpanStatus GetStatus() const { return m_status; }

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;
  operator double() const { return m_span; }

  const COleDateTimeSpan& operator=(double dblSpanSrc) { m_span = dblSpanSrc; m_status = valid; return *this; }
  bool operator==(const COleDateTimeSpan& dateSpan) const { return m_span == dateSpan.m_span; }
  bool operator!=(const COleDateTimeSpan& dateSpan) const { return m_span != dateSpan.m_span; }
  bool operator<(const COleDateTimeSpan& dateSpan) const { return m_span < dateSpan.m_span; }
  bool operator>(const COleDateTimeSpan& dateSpan) const { return m_span > dateSpan.m_span; }
  bool operator<=(const COleDateTimeSpan& dateSpan) const { return m_span <= dateSpan.m_span; }
  bool operator>=(const COleDateTimeSpan& dateSpan) const { return m_span >= dateSpan.m_span; }

  COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const;
  const COleDateTimeSpan& operator+=(const COleDateTimeSpan dateSpan) { return *this = *this + dateSpan; }
  const COleDateTimeSpan& operator-=(const COleDateTimeSpan dateSpan) { return *this = *this - dateSpan; }
  COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }

  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

  // %D days, %H hours, %M minutes, %S seconds, %% percent.
  CString Format(LPCSTR pFormat) const;
  CString Format(UINT nID) const;

  double m_span;
  DateTimeSpanStatus m_status;
};
