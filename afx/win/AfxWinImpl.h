// AfxWinImpl.h - internals shared by the sources of the window layer (not for programs).
#pragma once

#include "afxwin.h"

#include <exception>

// Reports an exception that reached a boundary of the layer (window procedure, hook,
// thread entry, loop) and frees it; returns the answer for the message being handled.
// pMsg may be NULL when no message is being handled.
LRESULT AFXAPI _AfxHandleCException(CException* e, const MSG* pMsg);
// The same for a C++ exception that is not a framework exception (what() or NULL).
LRESULT AFXAPI _AfxHandleStdException(const char* lpszWhat, const MSG* pMsg);

// Runs f() and turns any exception into a report (for callbacks that return nothing).
template <class F>
inline void _AfxGuard(F f, const MSG* pMsg = NULL) {
  try {
    f();
  } catch (CException* e) {
    _AfxHandleCException(e, pMsg);
  } catch (const std::exception& e) {
    _AfxHandleStdException(e.what(), pMsg);
  } catch (...) {
    _AfxHandleStdException(NULL, pMsg);
  }
}

// The calling thread's window-layer state if it has one yet (NULL otherwise); for code
// that runs at thread or process end and must not create state.
AFX_WIN_THREAD_STATE* AFXAPI _AfxGetWinThreadStateNA();

// The message AfxPumpMessage took last on the calling thread (the thread object's current
// message, or the thread state's when no thread object runs the loop); after a FALSE answer
// it is the WM_QUIT, whose wParam is the exit code.
const MSG* AFXAPI _AfxGetPumpedMessage();

// Name of the window property that keeps the window procedure replaced by AfxWndProc, so
// that messages arriving after the object left still reach the original procedure.
#define AFX_SUPERPROC_PROP "AfxSuperProc"
