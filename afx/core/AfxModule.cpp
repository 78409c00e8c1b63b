// AfxModule.cpp - the module state of the module this copy of the layer is linked into.
#include "afx.h"
#include <stdlib.h>
#include <time.h>

// The linker's symbol for the start of this module's image: its instance handle,
// whether the module is the exe or a DLL.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
AFX_MODULE_STATE g_moduleState = {(HINSTANCE)&__ImageBase, (HINSTANCE)&__ImageBase, NULL, NULL, FALSE};
// The calling thread's switched state (NULL: this module's own).
thread_local AFX_MODULE_STATE* t_pCurrentState = NULL;

bool IsDllImage() {
  const IMAGE_DOS_HEADER* pDos = &__ImageBase;
  const IMAGE_NT_HEADERS* pNt = (const IMAGE_NT_HEADERS*)((const BYTE*)pDos + pDos->e_lfanew);
  return (pNt->FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;
}
}  // namespace

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState() {
  g_moduleState.m_bDLL = IsDllImage();
  return &g_moduleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() {
  AFX_MODULE_STATE* p = t_pCurrentState;
  return p != NULL ? p : AfxGetStaticModuleState();
}

AFX_MODULE_STATE* AFXAPI AfxSetModuleState(AFX_MODULE_STATE* pNewState) {
  AFX_MODULE_STATE* pPrev = AfxGetModuleState();
  t_pCurrentState = pNewState;
  return pPrev;
}

HINSTANCE AFXAPI AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AFXAPI AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) {
  if (hInstResource == NULL) AfxThrowInvalidArgException();
  AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance) {
  if (hInstance == NULL) AfxThrowInvalidArgException();
  AFX_MODULE_STATE* pState = AfxGetModuleState();
  if (pState->m_hCurrentResourceHandle == pState->m_hCurrentInstanceHandle) pState->m_hCurrentResourceHandle = hInstance;
  pState->m_hCurrentInstanceHandle = hInstance;
}

LPCSTR AFXAPI AfxGetAppName() { return AfxGetModuleState()->m_lpszCurrentAppName; }

HINSTANCE AFXAPI AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
  HINSTANCE hRes = AfxGetResourceHandle();
  if (FindResourceA(hRes, lpszName, lpszType) != NULL) return hRes;
  HINSTANCE hInst = AfxGetInstanceHandle();
  if (hInst != hRes && FindResourceA(hInst, lpszName, lpszType) != NULL) return hInst;
  return hRes;
}

// ---- process start-up -------------------------------------------------------------------
namespace {
// The C runtime reads a TZ variable in the Windows form ("JST-9") and otherwise answers
// UTC. A host that passes its own form ("Asia/Tokyo") would make every local time of the
// runtime wrong; without the variable the runtime asks the system's time zone instead.
bool IsRuntimeTimeZoneSpec(const char* tz) {
  int nLetters = 0;
  while ((tz[nLetters] >= 'A' && tz[nLetters] <= 'Z') || (tz[nLetters] >= 'a' && tz[nLetters] <= 'z')) nLetters++;
  const char* p = tz + nLetters;
  if (*p == '+' || *p == '-') p++;
  return nLetters >= 3 && *p >= '0' && *p <= '9';
}

struct CAfxProcessStart {
  CAfxProcessStart() {
    char tz[64];
    DWORD n = GetEnvironmentVariableA("TZ", tz, sizeof(tz));
    if (n > 0 && (n >= sizeof(tz) || !IsRuntimeTimeZoneSpec(tz))) {
      SetEnvironmentVariableA("TZ", NULL);
      _putenv("TZ=");
      _tzset();
    }
  }
};
CAfxProcessStart g_processStart;
}  // namespace
