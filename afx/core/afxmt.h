// afxmt.h - synchronisation objects: CCriticalSection, CMutex, CEvent, CSemaphore and the
// lock helpers CSingleLock and CMultiLock.
//
// Design note
//   Each object owns one Windows synchronisation object (a critical section for
//   CCriticalSection, a kernel handle for the others), created in the constructor.
//   Invariants:
//   1. A constructor that cannot create its object raises CResourceException; a named
//      object that already exists is opened (GetLastError() == ERROR_ALREADY_EXISTS).
//   2. CSingleLock and CMultiLock release what they hold when destroyed.
//   3. Lock(timeout) returns FALSE on time-out; Unlock of an object not held returns FALSE.
//   4. CMultiLock waits on kernel objects only; a CCriticalSection in its list raises
//      CInvalidArgException.
#pragma once

#include "AfxObject.h"

class CSyncObject : public CObject {
  DECLARE_DYNAMIC(CSyncObject)
public:
  explicit CSyncObject(LPCSTR pstrName);
  ~CSyncObject() override;

  operator HANDLE() const { return m_hObject; }
  virtual BOOL Lock(DWORD dwTimeout = INFINITE);
  virtual BOOL Unlock() = 0;
  virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL) { return TRUE; }

  HANDLE m_hObject;

protected:
  void CheckCreated();  // invariant 1
};

class CSemaphore : public CSyncObject {
  DECLARE_DYNAMIC(CSemaphore)
public:
  CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCSTR pstrName = NULL,
             LPSECURITY_ATTRIBUTES lpsaAttributes = NULL);
  BOOL Unlock() override;
  BOOL Unlock(LONG lCount, LPLONG lprevCount = NULL) override;
};

class CMutex : public CSyncObject {
  DECLARE_DYNAMIC(CMutex)
public:
  CMutex(BOOL bInitiallyOwn = FALSE, LPCSTR lpszName = NULL, LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);
  BOOL Unlock() override;
};

class CEvent : public CSyncObject {
  DECLARE_DYNAMIC(CEvent)
public:
  CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCSTR lpszName = NULL,
         LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);
  BOOL SetEvent();
  BOOL PulseEvent();
  BOOL ResetEvent();
  BOOL Unlock() override { return TRUE; }
};

class CCriticalSection : public CSyncObject {
  DECLARE_DYNAMIC(CCriticalSection)
public:
  CCriticalSection();
  ~CCriticalSection() override;
  operator CRITICAL_SECTION*() { return &m_sect; }
  BOOL Unlock() override;
  BOOL Lock();
  BOOL Lock(DWORD dwTimeout) override;  // waits without limit whatever the time-out

  CRITICAL_SECTION m_sect;
};

class CSingleLock {
public:
  explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD dwTimeOut = INFINITE);
  BOOL Unlock();
  BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL);
  BOOL IsLocked() { return m_bAcquired; }

protected:
  CSyncObject* m_pObject;
  HANDLE m_hObject;
  BOOL m_bAcquired;
};

class CMultiLock {
public:
  CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock = FALSE);
  ~CMultiLock();
  CMultiLock(const CMultiLock&) = delete;
  CMultiLock& operator=(const CMultiLock&) = delete;

  // As WaitForMultipleObjects / MsgWaitForMultipleObjects (dwWakeMask != 0): returns
  // WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i, WAIT_OBJECT_0 + count for a message,
  // WAIT_TIMEOUT or WAIT_FAILED.
  DWORD Lock(DWORD dwTimeOut = INFINITE, BOOL bWaitForAll = TRUE, DWORD dwWakeMask = 0);
  BOOL Unlock();
  BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL);
  BOOL IsLocked(DWORD dwItem);

protected:
  HANDLE m_hPreallocated[8];
  BOOL m_bPreallocated[8];
  CSyncObject* const* m_ppObjectArray;
  HANDLE* m_pHandleArray;
  BOOL* m_bLockedArray;
  DWORD m_dwCount;
};
