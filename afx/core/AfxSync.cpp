// AfxSync.cpp - the synchronisation objects of afxmt.h.
#include "afx.h"
#include <afxmt.h>

// Puts Win32 semaphores, mutexes, events and critical sections behind a common Lock and Unlock,
// with helpers that hold one or several of them. The constructors of the kernel objects store a
// handle in m_hObject and call CheckCreated, and the base destructor closes it. CSingleLock and
// CMultiLock keep pointers to objects they do not own and record what was acquired, so that Unlock
// releases just that. The objects must therefore outlive the locks that use them.
IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CSyncObject::CSyncObject(LPCSTR) : m_hObject(NULL) {}

CSyncObject::~CSyncObject() {
  // The handle is NULL for a critical section, and also when a derived constructor throws from
  // CheckCreated, as the base part is still destroyed then.
  if (m_hObject != NULL) {
    ::CloseHandle(m_hObject);
    m_hObject = NULL;
  }
}

void CSyncObject::CheckCreated() {
  if (m_hObject == NULL) AfxThrowResourceException();
}

BOOL CSyncObject::Lock(DWORD dwTimeout) {
  DWORD dwRet = ::WaitForSingleObject(m_hObject, dwTimeout);
  // An abandoned mutex counts as acquired: its former owner ended without releasing it, so the
  // data it guards may be half changed. A timeout and a failed wait both give FALSE.
  return dwRet == WAIT_OBJECT_0 || dwRet == WAIT_ABANDONED;
}

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName) {
  // Checked before any handle exists. An initial count of 0 is valid and makes the first Lock wait
  // for an Unlock.
  if (lMaxCount <= 0 || lInitialCount < 0 || lInitialCount > lMaxCount) AfxThrowInvalidArgException();
  m_hObject = ::CreateSemaphoreA(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
  CheckCreated();
}

BOOL CSemaphore::Unlock() { return Unlock(1, NULL); }

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lpPrevCount) {
  // The release fails as a whole if it would pass the maximum: at count 2 of 3, releasing 2
  // returns FALSE and leaves 2.
  return ::ReleaseSemaphore(m_hObject, lCount, lpPrevCount);
}

CMutex::CMutex(BOOL bInitiallyOwn, LPCSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttribute) : CSyncObject(pstrName) {
  m_hObject = ::CreateMutexA(lpsaAttribute, bInitiallyOwn, pstrName);
  CheckCreated();
}

// Only the owning thread can release a mutex, once for each successful wait.
BOOL CMutex::Unlock() { return ::ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(pstrName) {
  // The Win32 call takes the reset mode before the initial state, the reverse of this
  // constructor's order; bInitiallyOwn here means that the event starts signalled.
  m_hObject = ::CreateEventA(lpsaAttribute, bManualReset, bInitiallyOwn, pstrName);
  CheckCreated();
}

// The :: is needed in these three methods, since the plain name would find the member instead of
// the Win32 function.
BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

// m_hObject stays NULL, so a critical section works only through its own Lock and Unlock and
// cannot join a handle wait.
CCriticalSection::CCriticalSection() : CSyncObject(NULL) { ::InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

// The owning thread may enter again without blocking, but each entry needs its own Unlock.
BOOL CCriticalSection::Lock() {
  ::EnterCriticalSection(&m_sect);
  return TRUE;
}

// The timeout is not used; the call waits until the section is free, even for 0.
BOOL CCriticalSection::Lock(DWORD) { return Lock(); }

BOOL CCriticalSection::Unlock() {
  ::LeaveCriticalSection(&m_sect);
  return TRUE;
}

// ---- CSingleLock ----------------------------------------------------------------------
CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : NULL), m_bAcquired(FALSE) {
  // The initialisers run before this check, which is why m_hObject tests pObject for NULL itself.
  if (pObject == NULL) AfxThrowInvalidArgException();
  if (bInitialLock) Lock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // A repeated Lock does not acquire again, so a single Unlock is enough afterwards.
  if (m_bAcquired) return TRUE;
  m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  // The flag stays set if the release fails, so a later Unlock tries again. With nothing held the
  // result is TRUE.
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lpPrevCount) {
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock(lCount, lpPrevCount);
  return !m_bAcquired;
}

// ---- CMultiLock -----------------------------------------------------------------------
CMultiLock::CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock)
    : m_ppObjectArray(ppObjects), m_pHandleArray(m_hPreallocated), m_bLockedArray(m_bPreallocated),
      m_dwCount(dwCount) {
  if (ppObjects == NULL || dwCount == 0 || dwCount > MAXIMUM_WAIT_OBJECTS) AfxThrowInvalidArgException();
  for (DWORD i = 0; i < dwCount; i++)
    if (ppObjects[i] == NULL || ppObjects[i]->IsKindOf(RUNTIME_CLASS(CCriticalSection)))
      AfxThrowInvalidArgException();  // invariant 4: only kernel objects can be waited on together
  // Small counts use the arrays inside the object; larger ones move both arrays to the heap
  // together.
  if (dwCount > _countof(m_hPreallocated)) {
    m_pHandleArray = new HANDLE[dwCount];
    m_bLockedArray = new BOOL[dwCount];
  }
  for (DWORD i = 0; i < dwCount; i++) {
    m_pHandleArray[i] = ppObjects[i]->m_hObject;
    m_bLockedArray[i] = FALSE;
  }
  if (bInitialLock) Lock();
}

CMultiLock::~CMultiLock() {
  // Must precede the deletes, because it reads m_bLockedArray.
  Unlock();
  // Both arrays are switched together, so one comparison decides for both.
  if (m_pHandleArray != m_hPreallocated) {
    delete[] m_pHandleArray;
    delete[] m_bLockedArray;
  }
}

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll, DWORD dwWakeMask) {
  DWORD dwResult = dwWakeMask == 0
                       ? ::WaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut)
                       : ::MsgWaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut, dwWakeMask);
  DWORD dwUpperBound = WAIT_OBJECT_0 + m_dwCount;
  // WAIT_OBJECT_0 is 0, so no lower bound is needed. With 3 objects, results 0 to 2 name the
  // acquired one; 3 reports a message in the queue and, like a timeout, marks nothing as locked.
  if (dwResult < dwUpperBound) {
    if (bWaitForAll) {
      for (DWORD i = 0; i < m_dwCount; i++) m_bLockedArray[i] = TRUE;
    } else {
      m_bLockedArray[dwResult - WAIT_OBJECT_0] = TRUE;
    }
  } else if (dwResult >= WAIT_ABANDONED_0 && dwResult < WAIT_ABANDONED_0 + m_dwCount) {
    // An abandoned mutex is still acquired.
    if (bWaitForAll) {
      for (DWORD i = 0; i < m_dwCount; i++) m_bLockedArray[i] = TRUE;
    } else {
      m_bLockedArray[dwResult - WAIT_ABANDONED_0] = TRUE;
    }
  }
  return dwResult;
}

BOOL CMultiLock::Unlock() {
  for (DWORD i = 0; i < m_dwCount; i++)
    if (m_bLockedArray[i]) m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock();
  return TRUE;
}

BOOL CMultiLock::Unlock(LONG lCount, LPLONG lpPrevCount) {
  BOOL bGotOne = FALSE;
  for (DWORD i = 0; i < m_dwCount; i++) {
    if (m_bLockedArray[i] && m_ppObjectArray[i]->IsKindOf(RUNTIME_CLASS(CSemaphore))) {
      // Objects that are not semaphores stay locked, as a count has no meaning for them.
      // lpPrevCount is passed to each semaphore in turn.
      m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock(lCount, lpPrevCount);
      bGotOne = TRUE;
    }
  }
  return bGotOne;
}

BOOL CMultiLock::IsLocked(DWORD dwObject) {
  if (dwObject >= m_dwCount) AfxThrowInvalidArgException();
  return m_bLockedArray[dwObject];
}
