// QVShellHooks.cpp - the "not available" answer: the day log and the bounded queue.
#include "QVShellHooks.h"

#include <afxmt.h>

#include "QVServiceTables.h"

namespace {
CCriticalSection g_lock;
CString g_strQueued;
int g_nQueued = 0;      // lines in g_strQueued, the closing line not counted
BOOL g_bCut = FALSE;    // lines were left out (N2)
LONG g_nUnattended = 0;  // living QVUnattendedScope objects
}  // namespace

QVUnattendedScope::QVUnattendedScope() { InterlockedIncrement(&g_nUnattended); }
QVUnattendedScope::~QVUnattendedScope() { InterlockedDecrement(&g_nUnattended); }
BOOL QVUnattendedScope::IsActive() { return InterlockedCompareExchange(&g_nUnattended, 0, 0) > 0; }

BOOL QVNotAvailable(LPCSTR pszWhat) {
  CString strLine;
  strLine.Format("%s : not available", pszWhat);
  QVAppLog(strLine);
  if (QVUnattendedScope::IsActive()) return FALSE;
  CSingleLock lock(&g_lock, TRUE);
  if (("\n" + g_strQueued).Find("\n" + strLine + "\n") >= 0) return FALSE;
  if (g_nQueued >= NOT_AVAILABLE_QUEUE_MAX) {
    g_bCut = TRUE;
    return FALSE;
  }
  g_strQueued += strLine + "\n";
  ++g_nQueued;
  return FALSE;
}

CString QVNotAvailableText(BOOL bClear) {
  CSingleLock lock(&g_lock, TRUE);
  CString str = g_strQueued;
  if (g_bCut) str += "... : not available (see the day log)\n";
  if (bClear) {
    g_strQueued.Empty();
    g_nQueued = 0;
    g_bCut = FALSE;
  }
  return str;
}

void QVShowNotAvailable() {
  const CString str = QVNotAvailableText(TRUE);
  if (!str.IsEmpty() && !QVUnattendedScope::IsActive()) AfxMessageBox(str, MB_OK | MB_ICONINFORMATION);
}
