// CQTime.h - turns date and time texts typed by the planner into time values (64-bit
// seconds since 1970-01-01 UTC, local time of the system's zone and daylight rule).
// A text is accepted only when its numbers name a real date or time: 25:00:00, 10:61:00 and
// 2023/2/30 give -1, 8:5:3 is 08:05:03. A time alone lies on the local day of the instant
// 86400; a date alone keeps the local time of day of the instant 0.
#pragma once

#include <afx.h>

class CQTime {
public:
  CQTime() : m_time(static_cast<__time64_t>(0)) {}
  virtual ~CQTime() {}

  __time64_t ParseTimeText(LPCSTR pszText) const;  // "h:m:s"; -1 when malformed
  __time64_t ParseDateText(LPCSTR pszText) const;  // "y/m/d"; -1 when malformed
  __time64_t ParseText(LPCSTR pszText) const;      // "y/m/d h:m:s"; -1 when malformed

  CTime m_time;
};
