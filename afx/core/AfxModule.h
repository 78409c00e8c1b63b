// AfxModule.h - the module state: which module this copy of the layer serves, where its
// resources (strings, dialogs, menus) come from, and the scoped switch that exported
// functions of a DLL use.
//
// Design note
//   The layer is linked statically into each module, so each module (the exe, the engine
//   DLL, a test DLL) has its own module state and its own copy of every global below.
//   Invariants:
//   1. AfxGetInstanceHandle() is the handle of the module this copy of the layer is
//      linked into (never the exe's when running inside a DLL), unless a program sets it.
//   2. AfxGetResourceHandle() starts equal to the instance handle; AfxSetResourceHandle
//      replaces it (for a language library) for this module only.
//   3. CString::LoadString, dialog templates and menus load from AfxGetResourceHandle().
//   4. AFX_MANAGE_STATE(p) makes p the calling thread's current module state until the
//      end of the enclosing scope, and restores the previous one even when an exception
//      leaves the scope. Every engine export starts with
//      AFX_MANAGE_STATE(AfxGetStaticModuleState()).
#pragma once

#include "AfxDefs.h"

class CWinApp;

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle;  // invariant 1
  HINSTANCE m_hCurrentResourceHandle;  // invariant 2
  LPCSTR m_lpszCurrentAppName;         // caption of message boxes, set by the application
  CWinApp* m_pCurrentWinApp;           // the application object of this module, if any
  BOOL m_bDLL;                         // this module is a DLL
};

// The calling thread's current module state (this module's own unless switched).
AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
// The state of the module this copy of the layer is linked into.
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();
// Makes pNewState current for the calling thread; returns the previous current state.
AFX_MODULE_STATE* AFXAPI AfxSetModuleState(AFX_MODULE_STATE* pNewState);

HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// Lets a program (its start-up code) name its own instance handle.
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);
LPCSTR AFXAPI AfxGetAppName();

// Finds a resource in the current resource module, then in the instance module.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);

// The scoped switch of invariant 4.
class AFX_MAINTAIN_STATE {
public:
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pModuleState) : m_pPrevModuleState(AfxSetModuleState(pModuleState)) {}
  ~AFX_MAINTAIN_STATE() { AfxSetModuleState(m_pPrevModuleState); }
  AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
  AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

private:
  AFX_MODULE_STATE* m_pPrevModuleState;
};
typedef AFX_MAINTAIN_STATE AFX_MAINTAIN_STATE2;

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE _afxModuleStateSwitch(p)

// A scoped replacement of the resource handle (for code that must read one resource
// from a given module).
class CAfxResourceScope {
public:
  explicit CAfxResourceScope(HINSTANCE hInst) : m_hPrev(AfxGetResourceHandle()) { AfxSetResourceHandle(hInst); }
  ~CAfxResourceScope() { AfxSetResourceHandle(m_hPrev); }
  CAfxResourceScope(const CAfxResourceScope&) = delete;
  CAfxResourceScope& operator=(const CAfxResourceScope&) = delete;

private:
  HINSTANCE m_hPrev;
};
