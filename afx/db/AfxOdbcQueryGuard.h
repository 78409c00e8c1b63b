// AfxOdbcQueryGuard.h - keeps a statement within its query time-out.
//
// Design note
//   SQL_ATTR_QUERY_TIMEOUT is only a request: the PostgreSQL driver ends a statement
//   that runs too long, the embedded SQLite driver accepts the attribute and runs on.
//   A guard armed around each executing call cancels the statement from a timer thread
//   with SQLCancel (the one ODBC call made for another thread's running statement) a
//   little after the time-out, so that a driver that honours the attribute answers first.
//   Invariants:
//   1. A time-out of 0 arms nothing (no limit, as ODBC defines 0).
//   2. After Disarm (or the destructor) returns, the timer will not touch the statement
//      again: it may be freed.
//   3. Disarm reports a cancel even when it raced with the statement's own end; the
//      caller then treats the call as timed out, whatever the call returned.
#pragma once

#include <windows.h>
#include <sql.h>
#include <sqlext.h>

class CAfxOdbcQueryGuard {
public:
  // Delay after the time-out before the guard cancels, in milliseconds.
  enum { kGraceMilliseconds = 500 };

  CAfxOdbcQueryGuard(SQLHSTMT hstmt, DWORD dwTimeoutSeconds);
  ~CAfxOdbcQueryGuard() { Disarm(); }
  CAfxOdbcQueryGuard(const CAfxOdbcQueryGuard&) = delete;
  CAfxOdbcQueryGuard& operator=(const CAfxOdbcQueryGuard&) = delete;

  // Stops the timer (invariant 2); true when the statement was cancelled (invariant 3).
  bool Disarm();

private:
  static VOID CALLBACK OnTimer(PVOID pParam, BOOLEAN bTimerOrWaitFired);

  SQLHSTMT m_hstmt;
  HANDLE m_hTimer = NULL;
  CRITICAL_SECTION m_cs;
  bool m_bArmed = false;
  bool m_bFired = false;
  bool m_bDone = false;   // disarmed; the critical section is gone
};
