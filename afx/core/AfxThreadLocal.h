// AfxThreadLocal.h - per-thread and per-process state objects created on first use.
//
// Design note
//   CThreadLocal<T> gives each thread its own T, created by GetData() on the thread's
//   first access and deleted when the thread ends (any thread, however created).
//   CProcessLocal<T> gives the module one T, created on first access.
//   Invariants:
//   1. T derives from CNoTrackObject and has a default constructor.
//   2. Creation is race free: two threads asking at once get their own (thread-local) or
//      the same (process-local) object.
//   3. A thread's objects are deleted after the thread function returns, in any order;
//      their destructors must not use other thread-local objects.
#pragma once

#include "AfxObject.h"

// One fiber-local slot whose values are deleted at thread exit.
class CThreadSlot {
public:
  CThreadSlot();
  ~CThreadSlot();
  CThreadSlot(const CThreadSlot&) = delete;
  CThreadSlot& operator=(const CThreadSlot&) = delete;

  CNoTrackObject* GetValue() const;
  // Stores pValue for the calling thread (deleting a previous value).
  void SetValue(CNoTrackObject* pValue);

private:
  DWORD m_dwIndex;
};

template <class TYPE>
class CThreadLocal {
public:
  TYPE* GetData() {
    CNoTrackObject* p = m_slot.GetValue();
    if (p == NULL) {
      p = new TYPE;
      m_slot.SetValue(p);
    }
    return static_cast<TYPE*>(p);
  }
  TYPE* GetDataNA() { return static_cast<TYPE*>(m_slot.GetValue()); }
  operator TYPE*() { return GetData(); }
  TYPE* operator->() { return GetData(); }

private:
  CThreadSlot m_slot;
};

// Module-wide lock for first-use creation.
void AFXAPI AfxLockGlobals();
void AFXAPI AfxUnlockGlobals();

template <class TYPE>
class CProcessLocal {
public:
  ~CProcessLocal() { delete m_pObject; }
  TYPE* GetData() {
    TYPE* p = __atomic_load_n(&m_pObject, __ATOMIC_ACQUIRE);
    if (p == NULL) {
      AfxLockGlobals();
      p = m_pObject;
      if (p == NULL) {
        try {
          p = new TYPE;
        } catch (...) {
          AfxUnlockGlobals();
          throw;
        }
        __atomic_store_n(&m_pObject, p, __ATOMIC_RELEASE);
      }
      AfxUnlockGlobals();
    }
    return p;
  }
  operator TYPE*() { return GetData(); }
  TYPE* operator->() { return GetData(); }

private:
  TYPE* m_pObject = NULL;
};

#define THREAD_LOCAL(class_name, ident_name) CThreadLocal<class_name> ident_name;
#define EXTERN_THREAD_LOCAL(class_name, ident_name) extern CThreadLocal<class_name> ident_name;
#define PROCESS_LOCAL(class_name, ident_name) CProcessLocal<class_name> ident_name;
#define EXTERN_PROCESS_LOCAL(class_name, ident_name) extern CProcessLocal<class_name> ident_name;
