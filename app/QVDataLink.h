// QVDataLink.h - the data-link thread: the one worker thread that picks up the requests of
// other programs (the request table of the database, or the request byte of the master
// header) and hands each to the main window, where all real work runs.
//
// Invariants:
//   L1. Every event name is "<process id>:<base name>", so each running program has its own.
//   L2. The thread touches only the request byte, the logon values, the poll interval, its
//       own poll connection, and the main window through messages (a sent request, a posted
//       close, a posted re-arm of the poll timer: a timer belongs to the window's thread).
//   L3. Once the stop has been asked for (QVDataLinkStopping), no request is sent any more:
//       a request that arrives during the close stays in the table for the next start.
//   L4. The thread's last act is setting "<pid>:VelkLinkEndDone"; its log lines open and
//       close its life ("データ連携 : 起動", "データ連携 : 終了").
// States: not running -> waiting -> (polling -> waiting)* -> stopping -> ended.
#pragma once

#include <afxwin.h>

#define QV_EVENT_DBREAD "VelkDatabaseRead"
#define QV_EVENT_LINKEND "VelkLinkEnd"
#define QV_EVENT_LINKENDDONE "VelkLinkEndDone"
#define QV_EVENT_DBCHECK "VelkDatabaseCheck"
#define QV_PARAM_UPDATEINTERVAL "UPDATEINTERVAL"
#define QV_PARAM_EXTEXECINTERVAL "EXTEXECINTERVAL"

// Posted by the thread to the main window after a poll: re-arm the request-poll timer with
// wParam milliseconds.
#define UM_REARMREQUESTPOLL 0x5227

// "<pid>:<base>" of this process.
CString QVLinkEventName(LPCSTR pszBase);
// Creates (or opens) the named auto-reset event of this process, not signalled.
HANDLE QVOpenLinkEvent(LPCSTR pszBase);
// Opens or creates the event, sets it, releases the handle.
void QVSetLinkEvent(LPCSTR pszBase);

// The thread function (started by AfxBeginThread, no parameter); returns 0.
UINT DataLinkThread(LPVOID pParam);
void CreateLinkEvents();
void DeleteLinkEvents();
void SignalLinkEndDone();
// Set by the main window before it signals the end (L3); cleared when a thread starts.
void QVSetDataLinkStopping(BOOL bStopping);
BOOL QVDataLinkStopping();
// Starts the thread; NULL when it could not start.
CWinThread* QVStartDataLink();
// The stop handshake: marks the stop, sets "<pid>:VelkLinkEnd" and waits for
// "<pid>:VelkLinkEndDone", carrying out the messages other threads send to this one
// meanwhile (a request the thread is sending finishes instead of deadlocking).
void QVStopDataLink();
