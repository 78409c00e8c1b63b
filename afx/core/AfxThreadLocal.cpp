// AfxThreadLocal.cpp - fiber-local slots whose values are deleted when a thread ends.
#include "afx.h"

namespace {
// Called by the system for each thread that ends with a value in the slot.
void WINAPI DeleteSlotValue(void* pValue) { delete static_cast<CNoTrackObject*>(pValue); }

CRITICAL_SECTION* GlobalLock() {
  static CRITICAL_SECTION s_cs;
  static INIT_ONCE s_once = INIT_ONCE_STATIC_INIT;
  InitOnceExecuteOnce(
      &s_once,
      [](PINIT_ONCE, PVOID, PVOID*) -> BOOL {
        InitializeCriticalSection(&s_cs);
        return TRUE;
      },
      NULL, NULL);
  return &s_cs;
}
}  // namespace

CThreadSlot::CThreadSlot() : m_dwIndex(FlsAlloc(&DeleteSlotValue)) {
  if (m_dwIndex == FLS_OUT_OF_INDEXES) AfxThrowResourceException();
}

// The slot index is kept until the process ends: freeing it would run the deletion for
// other threads' values at an unpredictable moment of shutdown.
CThreadSlot::~CThreadSlot() {}

CNoTrackObject* CThreadSlot::GetValue() const { return static_cast<CNoTrackObject*>(FlsGetValue(m_dwIndex)); }

void CThreadSlot::SetValue(CNoTrackObject* pValue) {
  CNoTrackObject* pOld = GetValue();
  if (pOld == pValue) return;
  if (!FlsSetValue(m_dwIndex, pValue)) {
    delete pValue;
    AfxThrowMemoryException();
  }
  delete pOld;
}

void AFXAPI AfxLockGlobals() { EnterCriticalSection(GlobalLock()); }
void AFXAPI AfxUnlockGlobals() { LeaveCriticalSection(GlobalLock()); }
