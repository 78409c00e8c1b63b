// DbLockHolder.h - another program holding locks of a test database: a thread of its own
// connects, runs the statements that take the locks inside one transaction, keeps them until
// Release (or for at most the hold time, so that a program that outwaits them shows as having
// done its work rather than as slow), then rolls the transaction back.
#pragma once

#include <afxdb.h>

#include <string>

class CDbLockHolder {
public:
  // SQLite's lock of the whole file, against readers as well as writers.
  static const char kSQLiteExclusive[];

  // With bBegin the holder opens the transaction (the connection's own) and runs the statement
  // in it; without, the statement opens it itself (kSQLiteExclusive) and "ROLLBACK" ends it.
  CDbLockHolder(const std::string& strConnect, const std::string& strStatement, bool bBegin, DWORD dwHoldMs);
  ~CDbLockHolder();
  CDbLockHolder(const CDbLockHolder&) = delete;
  CDbLockHolder& operator=(const CDbLockHolder&) = delete;

  // Whether the locks were taken (waits for the attempt, at most 30 s).
  bool WaitLocked();
  void Release();

private:
  static DWORD WINAPI Run(LPVOID p);

  std::string m_strConnect, m_strStatement;
  bool m_bBegin;
  DWORD m_dwHoldMs;
  HANDLE m_hLocked, m_hRelease, m_hThread;
  bool m_bLocked = false;
};
