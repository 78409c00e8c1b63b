// CVELKAppSplash.cpp - the start-up picture after a dialog logon.
#include "CVELKApp.h"

#include "QVAppRes.h"
#include "SECSplashWnd.h"

BOOL CVELKApp::ShowSplash(UINT nMilliseconds) {
  SECSplashWnd* pSplash = new SECSplashWnd(IDB_QV_SPLASH, nMilliseconds);
  if (!pSplash->Create()) {
    delete pSplash;
    return FALSE;
  }
  // Without its picture the window has no size: nothing to show, nothing to wait for.
  if (pSplash->GetBitmapSize().cx <= 0 || pSplash->GetBitmapSize().cy <= 0) {
    pSplash->DestroyWindow();
    delete pSplash;
    return FALSE;
  }
  pSplash->UpdateWindow();
  // The start-up waits until the splash's timer (or a click or key) has closed it; the
  // messages of the thread go on meanwhile. A quit met here is left for the main loop.
  const HWND hSplash = pSplash->GetSafeHwnd();
  MSG msg;
  while (::IsWindow(hSplash)) {
    if (!::GetMessageA(&msg, NULL, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!pSplash->PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  if (::IsWindow(hSplash)) pSplash->DestroyWindow();
  delete pSplash;
  return TRUE;
}
