// GXDateTime.h - reading and writing dates and times of cell values.
//
// Design note
//   The date-time feature (module slot 49) comes in two kinds. CGXOleDateTimeImp reads and
//   writes through the automation date (COleDateTime) with the user's locale; the standard
//   factory makes it. CGXNoOleDateTimeImp has its own reader driven by the locale's short
//   date pattern and time separator, read once and kept until RefreshLocaleSettings.
//   Date orders of this feature: 0 day-month-year, 1 month-day-year, 2 year-month-day, 3 the
//   locale's. A record with month 0 has no date part.
//   Invariants:
//   1. The own reader accepts in the date part only "0123456789/-. "; a day beyond its
//      month's length (February 29 only in leap years) is refused.
//   2. A one- or two-digit year 1..99 is 1901..1999, and a year 0..37 is counted from 2000
//      (so "00" is 2000): the reader's historic rule, kept as it is.
//   3. In the time part "PM"/"P" adds 12 hours (12 stays 12); "AM"/"A" makes 12 into 0 and
//      refuses hours above 12; minutes and seconds are two digits each, 0..59.
//   4. Nothing is read past the text's end, whatever the text.
#pragma once

#include <ctime>

#include "GXAppData.h"

// A date and time as six words; month 0 means no date part.
struct GXDateTimeRecord {
  WORD wYear, wMonth, wDay, wHour, wMinute, wSecond;
};

// The date-time operations both kinds offer, on top of the locale queries the core asks.
class CGXDateTimeImp : public CGXAbstractDateTimeImp {
public:
  int GetShortDateOrder(int nKind, int& nFirst, int& nSecond) override;
  // This feature's order (0..2, or 3 when the platform decides), the four-digit-year flag
  // and the date separator.
  virtual int GetDateOrder(BOOL bRefresh, BOOL& bFourDigits, char& cSeparator) = 0;
  virtual BOOL ParseDateTime(GXDateTimeRecord& rec, LPCSTR pszText, int nOrder) = 0;
  virtual BOOL ParseDateTimeTm(struct tm& t, LPCSTR pszText, int nOrder) = 0;
  virtual CString& FormatDateTime(CString& s, const GXDateTimeRecord& rec) = 0;
  // "%x" for a midnight, "%X" for a time of the first day (1970-01-01), else "%c".
  virtual CString& FormatTimeT(CString& s, time_t t);
};

class CGXNoOleDateTimeImp : public CGXDateTimeImp {
public:
  void RefreshLocaleSettings() override;
  char GetTimeSeparator(int nKind) override;
  int GetDateOrder(BOOL bRefresh, BOOL& bFourDigits, char& cSeparator) override;
  BOOL ParseDateTime(GXDateTimeRecord& rec, LPCSTR pszText, int nOrder) override;
  BOOL ParseDateTimeTm(struct tm& t, LPCSTR pszText, int nOrder) override;
  CString& FormatDateTime(CString& s, const GXDateTimeRecord& rec) override;

private:
  void ReadLocale();
  BOOL m_bRead = FALSE;
  int m_nOrder = 0;
  BOOL m_bFourDigits = FALSE;
  char m_cDateSep = '.';
  char m_cTimeSep = ':';
};

class CGXOleDateTimeImp : public CGXDateTimeImp {
public:
  void RefreshLocaleSettings() override {}
  char GetTimeSeparator(int) override { return 0; }
  int GetDateOrder(BOOL bRefresh, BOOL& bFourDigits, char& cSeparator) override;
  BOOL ParseDateTime(GXDateTimeRecord& rec, LPCSTR pszText, int nOrder) override;
  BOOL ParseDateTimeTm(struct tm& t, LPCSTR pszText, int nOrder) override;
  CString& FormatDateTime(CString& s, const GXDateTimeRecord& rec) override;
};

// The module's date-time feature when it offers these operations, else null.
CGXDateTimeImp* AFXAPI GXGetDateTimeImp();

// Registers the creators of both kinds (slots 49 and 149).
void AFXAPI GXRegisterDateTime();
