// CQStrTime.cpp - database date-time texts.
#include "CQStrTime.h"

#include <afxdisp.h>
#include <AfxDateText.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

namespace {

// Reads the digits text[nFirst .. nFirst + nCount - 1]; false when one is not a digit.
bool ReadNumber(LPCSTR psz, int nFirst, int nCount, int& nValue) {
  nValue = 0;
  for (int i = nFirst; i < nFirst + nCount; ++i) {
    if (psz[i] < '0' || psz[i] > '9') return false;
    nValue = nValue * 10 + (psz[i] - '0');
  }
  return true;
}

}  // namespace

CQStrTime::CQStrTime() : m_nYear(0), m_nMonth(0), m_nDay(0), m_nHour(0), m_nMinute(0), m_nSecond(0), m_time(0) {}

__time64_t CQStrTime::ParseText(LPCSTR pszText) {
  m_strText = pszText ? pszText : "";
  m_strText.TrimLeft();
  m_strText.TrimRight();
  if (m_strText.IsEmpty()) return m_time = 0;
  if (m_strText.GetLength() != TEXT_LENGTH) {
    // Short forms ("2023/2/7 9:05:00") go through the locale's parser and come back in the
    // fixed form; a text too short to be a date at all is refused at once.
    if (m_strText.GetLength() < 10) return m_time = -1;
    COleDateTime dt;
    if (!dt.ParseDateTime(m_strText) || dt.GetStatus() != COleDateTime::valid) return m_time = -1;
    char sz[64];
    snprintf(sz, sizeof(sz), "%04d/%02d/%02d %02d:%02d:%02d", dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(),
             dt.GetMinute(), dt.GetSecond());
    m_strText = sz;
    if (m_strText.GetLength() != TEXT_LENGTH) return m_time = -1;
  }
  LPCSTR p = m_strText;
  // Rows already in a database keep the reading they have always had: a day beyond the
  // month's end carries into the next month (the row-by-row load's locale parser refuses it;
  // the two differ there on purpose, see X4).
  static const AFX_DATE_TEXT_RULES kRules = {1970, 3000, FALSE, TRUE};
  __time64_t t = 0;
  if (AfxParseDateText(p, kRules, t) != AFX_DATE_OK) return m_time = -1;
  ReadNumber(p, 0, 4, m_nYear);
  ReadNumber(p, 5, 2, m_nMonth);
  ReadNumber(p, 8, 2, m_nDay);
  ReadNumber(p, 11, 2, m_nHour);
  ReadNumber(p, 14, 2, m_nMinute);
  ReadNumber(p, 17, 2, m_nSecond);
  return m_time = t;
}

void QVFormatDbTime(__time64_t t, char* pszOut) {
  if (t < 0) t = 0;
  struct tm tmValue;
  if (_localtime64_s(&tmValue, &t) != 0 || strftime(pszOut, 20, "%Y/%m/%d %H:%M:%S", &tmValue) == 0) {
    // Beyond what the runtime converts (after the year 3000): the latest time it does.
    strcpy(pszOut, "3000/12/31 23:59:59");
  }
}
