// QVViewString.h - a view's resource string, with the text it is built with when the program's
// resources have none (a test program, a missing entry).
#pragma once

#include <afxwin.h>

inline CString QVViewString(UINT nId, LPCSTR pszDefault) {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}
