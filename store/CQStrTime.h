// CQStrTime.h - the date-time text of the array transfer: a database text
// "%Y/%m/%d %H:%M:%S" (or any other form the locale's parser takes) turned into the local
// 64-bit second count the records hold.
//
// ParseText: 0 for an empty text; -1 for a text that names no time from 1970 to 3000;
// otherwise the local time (the system decides daylight saving). A day beyond the end of its
// month carries into the next month (2010/02/30 10:00:00 is 2 March 10:00); a local time
// before the start of 1970 in universal time gives 0. The fields keep what was read last.
#pragma once

#include <afx.h>

class CQStrTime {
public:
  CQStrTime();
  virtual ~CQStrTime() {}

  __time64_t ParseText(LPCSTR pszText);

  CString m_strText;  // the text, trimmed (and in the fixed form once the locale parsed it)
  int m_nYear;
  int m_nMonth;
  int m_nDay;
  int m_nHour;
  int m_nMinute;
  int m_nSecond;
  __time64_t m_time;

  enum { TEXT_LENGTH = 19 };  // "YYYY/MM/DD hh:mm:ss"
};

// The fixed form of a time value in local time; a negative value is taken as 0.
// pszOut has room for 20 bytes.
void QVFormatDbTime(__time64_t t, char* pszOut);
