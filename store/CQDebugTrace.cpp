// CQDebugTrace.cpp - timing trace.
#include "CQDebugTrace.h"

CQDebugTrace::~CQDebugTrace() { AttachFile(NULL); }

void CQDebugTrace::AttachFile(FILE* pFile) {
  if (m_pFile && m_pFile != pFile) fclose(m_pFile);
  m_pFile = pFile;
}

CString CQDebugTrace::FormatLine(const SYSTEMTIME& st, DWORD dwInterval, int nSlowMsec, LPCSTR pszText) {
  CString strInterval;
  if (dwInterval == 0)
    strInterval = " 0msec";
  else
    strInterval.Format("%lumsec", static_cast<unsigned long>(dwInterval));
  CString strLine;
  strLine.Format("%04d/%02d/%02d-T%02d:%02d:%02d.%04d %c %-8.8s ", st.wYear, st.wMonth, st.wDay, st.wHour,
                 st.wMinute, st.wSecond, st.wMilliseconds, dwInterval >= static_cast<DWORD>(nSlowMsec) ? 'W' : ' ',
                 (LPCSTR)strInterval);
  strLine += pszText ? pszText : "";  // appended, never used as a format
  return strLine;
}

void CQDebugTrace::Trace(LPCSTR pszText) {
  DWORD dwNow = ::GetTickCount();
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  // The first call has no previous step: its interval is 0 (a second tick read here could
  // be later than dwNow and wrap the unsigned difference).
  if (m_dwPrevTick == 0) m_dwPrevTick = dwNow;
  DWORD dwInterval = dwNow - m_dwPrevTick;
  m_dwPrevTick = dwNow;
  if (!m_pFile) return;
  CString strLine = FormatLine(st, dwInterval, m_nSlowMsec, pszText);
  fwrite(static_cast<LPCSTR>(strLine), 1, static_cast<size_t>(strLine.GetLength()), m_pFile);
}
