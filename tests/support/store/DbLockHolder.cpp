// DbLockHolder.cpp - another program's transaction holding locks of a test database.
#include "DbLockHolder.h"

// Takes a database lock on a second thread and connection, so that the test's own thread can run
// into it. Two events join the threads: one reports that the attempt is over, the other ends the
// hold.
const char CDbLockHolder::kSQLiteExclusive[] = "BEGIN EXCLUSIVE TRANSACTION";

CDbLockHolder::CDbLockHolder(const std::string& strConnect, const std::string& strStatement, bool bBegin,
                             DWORD dwHoldMs)
    : m_strConnect(strConnect), m_strStatement(strStatement), m_bBegin(bBegin), m_dwHoldMs(dwHoldMs),
      m_hLocked(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_hRelease(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  // Started last, because Run uses the members and both events at once.
  m_hThread = CreateThread(nullptr, 0, &CDbLockHolder::Run, this, 0, nullptr);
}

CDbLockHolder::~CDbLockHolder() {
  Release();
  if (m_hThread) {
    // The thread still uses this object and its events, so they must outlive it.
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
  }
  CloseHandle(m_hLocked);
  CloseHandle(m_hRelease);
}

bool CDbLockHolder::WaitLocked() { return WaitForSingleObject(m_hLocked, 30000) == WAIT_OBJECT_0 && m_bLocked; }

void CDbLockHolder::Release() { SetEvent(m_hRelease); }

DWORD WINAPI CDbLockHolder::Run(LPVOID p) {
  CDbLockHolder& h = *static_cast<CDbLockHolder*>(p);
  CDatabase db;
  try {
    db.OpenEx(h.m_strConnect.c_str(), CDatabase::noOdbcDialog);
    if (h.m_bBegin) db.BeginTrans();
    db.ExecuteSQL(h.m_strStatement.c_str());
    h.m_bLocked = true;
  } catch (CDBException* e) {
    e->Delete();
  }
  // Signalled after a failure too, so WaitLocked returns at once and m_bLocked tells the outcome.
  SetEvent(h.m_hLocked);
  if (h.m_bLocked) WaitForSingleObject(h.m_hRelease, h.m_dwHoldMs);
  try {
    if (h.m_bLocked && h.m_bBegin)
      db.Rollback();
    else if (h.m_bLocked)
      db.ExecuteSQL("ROLLBACK");
  } catch (CDBException* e) {
    e->Delete();
  }
  db.Close();
  return 0;
}
