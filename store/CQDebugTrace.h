// CQDebugTrace.h - timing trace of the longer view operations: each call stamps a line with
// the local time, the milliseconds since the previous call of the same trace and a "W" for
// a slow step, then appends the caller's text unchanged. The line goes to a file only when
// one is attached; the views attach none, so a trace normally just keeps its interval.
#pragma once

#include <afx.h>
#include <stdio.h>

class CQDebugTrace {
public:
  enum { SLOW_MSEC = 100 };

  CQDebugTrace() : m_pFile(NULL), m_dwPrevTick(0), m_nSlowMsec(SLOW_MSEC) {}
  virtual ~CQDebugTrace();

  // Takes ownership of an open stream (closed by the destructor); NULL detaches.
  void AttachFile(FILE* pFile);
  void Trace(LPCSTR pszText);

  // "%04d/%02d/%02d-T%02d:%02d:%02d.%04d %c %-8.8s " of the time and interval, then the text.
  static CString FormatLine(const SYSTEMTIME& st, DWORD dwInterval, int nSlowMsec, LPCSTR pszText);

  DWORD GetPreviousTick() const { return m_dwPrevTick; }

private:
  CQDebugTrace(const CQDebugTrace&) = delete;
  CQDebugTrace& operator=(const CQDebugTrace&) = delete;

  FILE* m_pFile;
  DWORD m_dwPrevTick;  // tick count of the previous call; 0 before the first
  int m_nSlowMsec;
};
