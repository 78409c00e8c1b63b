// QVShellHooks.cpp - start-up places that answer "not available".
#include "QVShellHooks.h"

#include <afxmt.h>

#include "QVServiceTables.h"

namespace {
CCriticalSection g_lock;
CString g_strQueued;
}  // namespace

BOOL QVNotAvailable(LPCSTR pszWhat) {
  CString strLine;
  strLine.Format("%s : not available", pszWhat);
  QVAppLog(strLine);
  CSingleLock lock(&g_lock, TRUE);
  g_strQueued += strLine + "\n";
  return FALSE;
}

CString QVNotAvailableText(BOOL bClear) {
  CSingleLock lock(&g_lock, TRUE);
  CString str = g_strQueued;
  if (bClear) g_strQueued.Empty();
  return str;
}

void QVShowNotAvailable() {
  const CString str = QVNotAvailableText(TRUE);
  if (!str.IsEmpty()) AfxMessageBox(str, MB_OK | MB_ICONINFORMATION);
}

BOOL QVHookSplash() { return QVNotAvailable("splash window"); }
BOOL QVHookRestoreLayout() { return QVNotAvailable("window layout restore"); }

BOOL QVHookSaveLayout() {
  QVNotAvailable("window layout save");
  QVNotAvailableText(TRUE);
  return FALSE;
}
