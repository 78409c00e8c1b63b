// QVDataLink.cpp - the data-link thread, its named events and the request poll.
#include "QVDataLink.h"

#include <afxdb.h>

#include "CMainFrame.h"
#include "CQHint.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "QVAppRes.h"

namespace {

// Link state: owned by the thread while it runs.
HANDLE g_hLinkRead = NULL;
HANDLE g_hLinkEnd = NULL;
HANDLE g_hLinkCheck = NULL;
CVELKApp* g_pLinkApp = NULL;
volatile LONG g_nLinkStopping = 0;
// The connection of the polls, opened by the first and kept until the thread ends.
CDatabase* g_pPollDb = NULL;

void QVDataLinkLog(UINT nID) {
  CString str;
  str.LoadString(nID);
  QVAppLog(str);
}

// The read event has no work in this program: it is reset and the wait goes on.
void QVDataLinkReadHook() {}

}  // namespace

CString QVLinkEventName(LPCSTR pszBase) {
  CString str;
  str.Format("%d:%s", (int)GetCurrentProcessId(), pszBase);
  return str;
}

HANDLE QVOpenLinkEvent(LPCSTR pszBase) { return CreateEventA(NULL, FALSE, FALSE, QVLinkEventName(pszBase)); }

void QVSetLinkEvent(LPCSTR pszBase) {
  HANDLE h = QVOpenLinkEvent(pszBase);
  if (!h) return;
  SetEvent(h);
  CloseHandle(h);
}

void QVSetDataLinkStopping(BOOL bStopping) { InterlockedExchange(&g_nLinkStopping, bStopping ? 1 : 0); }
BOOL QVDataLinkStopping() { return InterlockedCompareExchange(&g_nLinkStopping, 0, 0) != 0; }

void CreateLinkEvents() {
  g_pLinkApp = QVGetApp();
  g_hLinkRead = QVOpenLinkEvent(QV_EVENT_DBREAD);
  g_hLinkEnd = QVOpenLinkEvent(QV_EVENT_LINKEND);
  g_hLinkCheck = QVOpenLinkEvent(QV_EVENT_DBCHECK);
}

void DeleteLinkEvents() {
  for (HANDLE* p : {&g_hLinkCheck, &g_hLinkEnd, &g_hLinkRead}) {
    if (!*p) continue;
    ResetEvent(*p);
    CloseHandle(*p);
    *p = NULL;
  }
  g_pLinkApp = NULL;
}

void SignalLinkEndDone() { QVSetLinkEvent(QV_EVENT_LINKENDDONE); }

UINT DataLinkThread(LPVOID /*pParam*/) {
  CreateLinkEvents();
  QVDataLinkLog(IDS_QV_LINK_STARTED);
  CDatabase pollDb;
  g_pPollDb = &pollDb;
  HANDLE handles[3] = {g_hLinkRead, g_hLinkEnd, g_hLinkCheck};
  for (;;) {
    const DWORD dw = WaitForMultipleObjects(3, handles, FALSE, INFINITE);
    if (dw == WAIT_OBJECT_0 + 2) {
      ResetEvent(g_hLinkCheck);
      if (g_pLinkApp && !QVDataLinkStopping()) g_pLinkApp->PollRequests(pollDb);
    } else if (dw == WAIT_OBJECT_0) {
      QVDataLinkReadHook();
      ResetEvent(g_hLinkRead);
    } else {
      break;  // the end event, or a wait that cannot go on
    }
  }
  if (pollDb.IsOpen()) pollDb.Close();
  g_pPollDb = NULL;
  QVDataLinkLog(IDS_QV_LINK_ENDED);
  DeleteLinkEvents();
  SignalLinkEndDone();
  return 0;
}

CWinThread* QVStartDataLink() {
  QVSetDataLinkStopping(FALSE);
  return AfxBeginThread(&DataLinkThread, NULL, THREAD_PRIORITY_NORMAL, 0, 0, NULL);
}

void QVStopDataLink() {
  QVSetDataLinkStopping(TRUE);
  HANDLE hEnd = QVOpenLinkEvent(QV_EVENT_LINKEND);
  HANDLE hDone = QVOpenLinkEvent(QV_EVENT_LINKENDDONE);
  if (hEnd) SetEvent(hEnd);
  while (hDone) {
    const DWORD dw = MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, QS_SENDMESSAGE);
    if (dw != WAIT_OBJECT_0 + 1) break;
    MSG msg;
    PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  if (hDone) {
    ResetEvent(hDone);
    CloseHandle(hDone);
  }
  if (hEnd) CloseHandle(hEnd);
}

// ---- the poll (on the data-link thread) ----------------------------------------------------

int CVELKApp::GetRequestCode() {
  CSingleLock lock(&mappingLock, TRUE);
  _velkcontrol* pControl = masterSet ? masterSet->GetControlBlock() : nullptr;
  if (!pControl) return 0;
  const int n = pControl->cRequest;
  return n >= 1 && n <= 8 ? n : 0;
}

void CVELKApp::SetRequestCode(int nValue) {
  CSingleLock lock(&mappingLock, TRUE);
  _velkcontrol* pControl = masterSet ? masterSet->GetControlBlock() : nullptr;
  if (pControl) pControl->cRequest = static_cast<signed char>(nValue);
}

void CVELKApp::PollRequests(CDatabase& connection) {
  CWnd* pFrame = m_pMainWnd;
  const HWND hFrame = pFrame ? pFrame->GetSafeHwnd() : NULL;
  CQRequestRead read;
  int nCode = QVReadRequestStatus(connection, GetLogonValues(), read);
  const BOOL bFromTable = nCode > 0;
  if (nCode <= 0) nCode = GetRequestCode();
  auto close = [&](int nStop) {
    batchCloseSave = nStop == 1 ? 1 : 0;
    batchClose = 1;
    if (hFrame) ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
  };
  if (nCode == 11 || nCode == 12) {
    close(nCode - 10);
    return;  // the close ends the polling
  }
  // The run answers the row by the text this poll read (lParam), whatever its spelling.
  const LPARAM lRead = bFromTable ? reinterpret_cast<LPARAM>(&read.strPlan) : 0;
  if (nCode >= 1 && nCode <= 9) {
    if (hFrame && !QVDataLinkStopping()) ::SendMessageA(hFrame, UM_EXECUTEREQUEST, nCode, lRead);
  } else if (bFromTable && (nCode == 10 || nCode >= 13)) {
    // A request nobody runs (unreadable ones, whatever their kind, too) would mask every
    // later one: it is answered as failed, and a stop request beside it is obeyed at once.
    QVAnswerPlanRequestRead(connection, GetLogonValues(), read.strPlan, 1, CString(), TRUE);
    if (read.nStop == 1 || read.nStop == 2) {
      close(read.nStop);
      return;
    }
  }
  if (requestPollSeconds >= 1 && hFrame && !QVDataLinkStopping())
    ::PostMessageA(hFrame, UM_REARMREQUESTPOLL, static_cast<WPARAM>(requestPollSeconds) * 1000, 0);
}
