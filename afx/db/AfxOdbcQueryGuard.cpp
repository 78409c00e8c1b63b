// AfxOdbcQueryGuard.cpp - cancels a statement that outlives its query time-out.
#include "AfxOdbcQueryGuard.h"

CAfxOdbcQueryGuard::CAfxOdbcQueryGuard(SQLHSTMT hstmt, DWORD dwTimeoutSeconds) : m_hstmt(hstmt) {
  InitializeCriticalSection(&m_cs);
  if (dwTimeoutSeconds == 0 || hstmt == SQL_NULL_HSTMT) return;  // invariant 1
  DWORD ms = dwTimeoutSeconds > (0x7FFFFFFF - kGraceMilliseconds) / 1000
                 ? 0x7FFFFFFF
                 : dwTimeoutSeconds * 1000 + kGraceMilliseconds;
  m_bArmed = true;
  if (!CreateTimerQueueTimer(&m_hTimer, NULL, OnTimer, this, ms, 0, WT_EXECUTEONLYONCE)) {
    m_hTimer = NULL;  // without a timer the driver's own handling is all there is
    m_bArmed = false;
  }
}

bool CAfxOdbcQueryGuard::Disarm() {
  if (m_bDone) return m_bFired;
  EnterCriticalSection(&m_cs);
  m_bArmed = false;
  LeaveCriticalSection(&m_cs);
  if (m_hTimer != NULL) {
    // INVALID_HANDLE_VALUE: returns only when a callback already running has ended
    // (invariant 2).
    DeleteTimerQueueTimer(NULL, m_hTimer, INVALID_HANDLE_VALUE);
    m_hTimer = NULL;
  }
  DeleteCriticalSection(&m_cs);
  m_bDone = true;
  return m_bFired;
}

VOID CALLBACK CAfxOdbcQueryGuard::OnTimer(PVOID pParam, BOOLEAN) {
  CAfxOdbcQueryGuard* self = static_cast<CAfxOdbcQueryGuard*>(pParam);
  EnterCriticalSection(&self->m_cs);
  if (self->m_bArmed) {
    self->m_bFired = true;
    SQLCancel(self->m_hstmt);
  }
  LeaveCriticalSection(&self->m_cs);
}
