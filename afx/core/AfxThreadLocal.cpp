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

namespace {
// True when this copy of the layer lives in a library (the engine) rather than the program.
bool InLibrary() {
  HMODULE hSelf = NULL;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&DeleteSlotValue), &hSelf);
  return hSelf != NULL && hSelf != GetModuleHandleA(NULL);
}
}  // namespace

// In a program the slot is kept until the process ends: static destructors run while other
// threads may still use their values. In a library the slot is freed when the library goes
// away (threads ending later must not call back into unmapped code); by then the process
// either has no other threads (exit) or the library's code is no longer used by them.
CThreadSlot::~CThreadSlot() {
  if (m_dwIndex != FLS_OUT_OF_INDEXES && InLibrary()) FlsFree(m_dwIndex);
}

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
