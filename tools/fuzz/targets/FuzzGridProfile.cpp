// Target "gridprofile": grid settings read from the application's INI profile (styles map
// with its base styles, grid properties). The input is the INI file's text; seeds are the
// profile fixtures of the grid tests.
#include <afxwin.h>

#include <string>

#include "GXAppData.h"
#include "GXProfile.h"
#include "GXProperties.h"
#include "GXStylesMap.h"
#include "QvFuzz.h"

namespace {

CString ProfilePath() {
  char szDir[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szDir);
  return CString(szDir) + "qvfuzz_gridprofile.ini";
}

// Every base style a read style names must be a style of the map: a name the map does not
// know leaves the base style unset.
bool BaseStylesKnown(const CGXStylesMap& map, std::string& why) {
  for (POSITION pos = map.m_mwpIdInfo.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    map.m_mwpIdInfo.GetNextAssoc(pos, id, pv);
    const CGXStyle* pStyle = static_cast<CGXStylesMapBaseStyleEntry*>(pv)->pStyle;
    CGXStyle* pBase = NULL;
    if (pStyle != NULL && pStyle->GetIncludeBaseStyle() && !map.LookupStyle(pStyle->GetBaseStyle(), pBase)) {
      why = "a style read from the profile names a base style the map does not hold";
      return false;
    }
  }
  return true;
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  if (AfxGetApp() == NULL) new CWinApp("qvfuzz");
  GXEnableGridProfile();
  CWinApp* pApp = AfxGetApp();
  const CString path = ProfilePath();
  HANDLE h = ::CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return QVFUZZ_OK;
  DWORD nWritten = 0;
  ::WriteFile(h, d, (DWORD)n, &nWritten, NULL);
  ::CloseHandle(h);
  ::WritePrivateProfileStringA(NULL, NULL, NULL, path);  // forget what the last input cached
  LPCSTR pszOldKey = pApp->m_pszRegistryKey;
  LPCSTR pszOldName = pApp->m_pszProfileName;
  pApp->m_pszRegistryKey = NULL;
  pApp->m_pszProfileName = path;
  QvFuzzVerdict verdict = QVFUZZ_OK;
  try {
    CGXStylesMap map;
    map.ReadProfile();
    if (!BaseStylesKnown(map, why)) verdict = QVFUZZ_FAILED;
    CGXProperties prop;
    prop.ReadProfile();
  } catch (CNotSupportedException* e) {
    e->Delete();  // more base styles than ids
  }
  pApp->m_pszRegistryKey = pszOldKey;
  pApp->m_pszProfileName = pszOldName;
  return verdict;
}

}  // namespace

QVFUZZ_TARGET(gridprofile, "gridprofile", "grid/tests/data", nullptr, Run);
