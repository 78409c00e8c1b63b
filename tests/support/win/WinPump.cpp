/*
 * Waits in a test by alternating rounds of message dispatch with a blocking wait that ends at the
 * next message or when the time is up. The timer and readiness waits are the general loop with
 * conditions of their own; the handle wait and the cursor move keep separate loops because they
 * wake on other things. Messages come from the calling thread's queue, so call these on the
 * window's own thread.
 */
#include "WinPump.h"

#include <afxwin.h>

namespace {

// Dispatches what is waiting; true as soon as pred() holds.
bool DispatchWaiting(const std::function<bool()>& pred) {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    // Once the condition holds, later messages stay queued. An empty queue gives false without
    // asking pred, so PumpUntil tests it again itself.
    if (pred()) return true;
  }
  return false;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& pred, DWORD nTimeoutMs, const std::function<void()>& pumpOnce) {
  DWORD dwStart = ::GetTickCount();
  for (;;) {
    if (pumpOnce) {
      pumpOnce();
    } else if (DispatchWaiting(pred)) {
      return true;
    }
    if (pred()) return true;
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    // The test below keeps the remaining time from going under zero.
    DWORD dwElapsed = ::GetTickCount() - dwStart;
    if (dwElapsed >= nTimeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, NULL, FALSE, nTimeoutMs - dwElapsed, QS_ALLINPUT);
  }
}

bool PumpUntilSignalled(HANDLE h, DWORD nTimeoutMs) {
  const DWORD dwStart = ::GetTickCount();
  for (;;) {
    DispatchWaiting([] { return false; });
    if (::WaitForSingleObject(h, 0) == WAIT_OBJECT_0) return true;
    const DWORD dwElapsed = ::GetTickCount() - dwStart;
    if (dwElapsed >= nTimeoutMs) return false;
    ::MsgWaitForMultipleObjects(1, &h, FALSE, nTimeoutMs - dwElapsed, QS_ALLINPUT);
  }
}

bool PumpUntilOnlyTimersWait(HWND hWnd, DWORD nTimeoutMs) {
  const UINT kSysTimer = 0x0118;  // the caret's blink
  const auto waiting = [hWnd](UINT nFirst, UINT nLast) {
    MSG m;
    return ::PeekMessageA(&m, hWnd, nFirst, nLast, PM_NOREMOVE) != FALSE;
  };
  return PumpUntil(
      [&] {
        // Three ranges leave out just the two timer messages: 0 to 0x112, 0x114 to 0x117 and 0x119
        // to 0xFFFF.
        return !waiting(0, WM_TIMER - 1) && !waiting(WM_TIMER + 1, kSysTimer - 1) && !waiting(kSysTimer + 1, 0xFFFF);
      },
      nTimeoutMs);
}

bool MoveCursorSettled(int x, int y, DWORD nQuietMs, DWORD nTimeoutMs) {
  const DWORD dwStart = ::GetTickCount();
  const auto there = [x, y] {
    POINT pt;
    return ::GetCursorPos(&pt) && pt.x == x && pt.y == y;
  };
  ::SetCursorPos(x, y);
  // Success needs one whole quiet wait with the cursor on the point; input that arrives sooner
  // starts a new wait.
  while (::GetTickCount() - dwStart < nTimeoutMs) {
    // Only input counts against the quiet: a timer that runs while a button is held (a grid's
    // auto-scroll) would wake every wait and hold the move until the time-out.
    const DWORD dwWait = ::MsgWaitForMultipleObjects(0, NULL, FALSE, nQuietMs, QS_INPUT);
    DispatchWaiting([] { return false; });
    if (!there()) ::SetCursorPos(x, y);  // a late report of an earlier move came in
    else if (dwWait == WAIT_TIMEOUT) return true;
  }
  return false;
}

void PostMouseAtPointer(HWND hWnd, UINT msg, WPARAM wParam, int x, int y) {
  POINT at = {x, y};
  ::ClientToScreen(hWnd, &at);
  // The result is not used: the message is posted even when the cursor did not settle in time.
  MoveCursorSettled(at.x, at.y);
  ::PostMessageA(hWnd, msg, wParam, MAKELPARAM(x, y));
}

bool PumpUntilReadyForInput(HWND hWnd, DWORD nTimeoutMs) {
  return PumpUntil(
      [hWnd] {
        MSG msg;
        return ::IsWindowVisible(hWnd) && ::GetForegroundWindow() == ::GetAncestor(hWnd, GA_ROOT) &&
               !::GetUpdateRect(hWnd, NULL, FALSE) && !::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
      },
      nTimeoutMs);
}
