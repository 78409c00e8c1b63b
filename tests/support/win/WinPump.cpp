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
    DWORD dwElapsed = ::GetTickCount() - dwStart;
    if (dwElapsed >= nTimeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, NULL, FALSE, nTimeoutMs - dwElapsed, QS_ALLINPUT);
  }
}

bool MoveCursorSettled(int x, int y, DWORD nQuietMs, DWORD nTimeoutMs) {
  const DWORD dwStart = ::GetTickCount();
  const auto there = [x, y] {
    POINT pt;
    return ::GetCursorPos(&pt) && pt.x == x && pt.y == y;
  };
  ::SetCursorPos(x, y);
  while (::GetTickCount() - dwStart < nTimeoutMs) {
    const DWORD dwWait = ::MsgWaitForMultipleObjects(0, NULL, FALSE, nQuietMs, QS_ALLINPUT);
    DispatchWaiting([] { return false; });
    if (!there()) ::SetCursorPos(x, y);  // a late report of an earlier move came in
    else if (dwWait == WAIT_TIMEOUT) return true;
  }
  return false;
}

void PostMouseAtPointer(HWND hWnd, UINT msg, WPARAM wParam, int x, int y) {
  POINT at = {x, y};
  ::ClientToScreen(hWnd, &at);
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
