// CoreTestDll.cpp - a DLL linked with its own copy of the layer, exporting functions that
// switch to the DLL's module state the way engine exports do.
#include <afx.h>

namespace {
int CopyOut(const CString& s, char* pBuffer, int nBuffer) {
  if (pBuffer == NULL || nBuffer <= 0) return -1;
  lstrcpynA(pBuffer, s, nBuffer);
  return s.GetLength();
}
}  // namespace

extern "C" {

// Loads a string the way an export does: under the DLL's own module state.
__declspec(dllexport) int CoreTestDllLoadString(UINT nID, char* pBuffer, int nBuffer) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CString s;
  if (!s.LoadString(nID)) return -1;
  return CopyOut(s, pBuffer, nBuffer);
}

__declspec(dllexport) HINSTANCE CoreTestDllInstance() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxGetInstanceHandle();
}

__declspec(dllexport) HINSTANCE CoreTestDllResourceHandle() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxGetResourceHandle();
}

// Replaces the DLL's resource handle (a language library does this).
__declspec(dllexport) void CoreTestDllSetResourceHandle(HINSTANCE hRes) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  AfxSetResourceHandle(hRes);
}

__declspec(dllexport) BOOL CoreTestDllIsDll() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxGetModuleState()->m_bDLL;
}

}  // extern "C"
