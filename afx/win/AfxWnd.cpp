// AfxWnd.cpp - CWnd: binding window handles to objects, the window procedure, creation,
// message dispatch and reflection, modal loops.
#include "AfxWinImpl.h"

#include <mutex>
#include <set>
#include <string>

// Each message for a bound window enters at AfxWndProc, which finds the object in the thread's
// handle map and passes it through AfxCallWndProc to WindowProc, OnWndMsg and a message map
// handler, or else to the procedure the window had before. Binding happens in SubclassWindow for
// an existing window, or in a CBT hook while CreateEx or CreateDlgIndirect runs, so that even
// creation messages reach the object. AfxCallWndProc keeps the current message in the thread
// state, where Default finds it again, and stops exceptions before they reach the system.
// Notifications sent to a parent are first offered to the child control's object. WM_NCDESTROY
// undoes the binding and may delete the object.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These constants wrap marker values (1, -1 and -2) instead of real windows, so the destructor
// must recognise them and leave them alone; HWND_TOP is 0 and already counts as no window.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// The end of the chain of window message maps. The handler here ends the binding, so a derived
// class that handles WM_NCDESTROY should call the base class to get the whole cleanup.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {
// The special insert-after values of SetWindowPos are not windows.
bool IsPseudoHandle(HWND hWnd) { return (ULONG_PTR)hWnd + 2 <= 3; }

const char* const kUnexpectedError = "予期しないエラーが発生しました。";

// Restores a message's "safe" answer when its handler failed (invariant 1).
LRESULT SafeAnswer(const MSG* pMsg) {
  if (pMsg == NULL) return 0;
  // -1 from WM_CREATE makes the system destroy the new window, so a window whose setup failed
  // halfway is not left on screen.
  if (pMsg->message == WM_CREATE) return -1;
  // An area that stays invalid makes the system send WM_PAINT again and again, and each round
  // would fail and report anew.
  if (pMsg->message == WM_PAINT && pMsg->hwnd != NULL) ::ValidateRect(pMsg->hwnd, NULL);
  return 0;
}
}  // namespace

// ---- exception barrier --------------------------------------------------------------------
LRESULT AFXAPI _AfxHandleCException(CException* e, const MSG* pMsg) {
  // Taken before anything is reported: a paint area must be valid before a message box opens,
  // since its loop would dispatch WM_PAINT again, and the answer must be ready in case reporting
  // itself throws.
  LRESULT lResult = SafeAnswer(pMsg);
  try {
    CWinThread* pThread = AfxGetThread();
    // With a thread object, its ProcessWndProcException decides both the report and the answer.
    // Without one the exception reports itself, except for CUserException, which by convention
    // means that the user has been told already.
    if (pThread != NULL) lResult = pThread->ProcessWndProcException(e, pMsg);
    else if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONEXCLAMATION | MB_OK);
  } catch (CException* e2) {
    e2->Delete();  // reporting failed; nothing more can be shown
  } catch (...) {
  }
  // The exception is used up here on every path, so the caller must not touch e afterwards.
  e->Delete();
  return lResult;
}

LRESULT AFXAPI _AfxHandleStdException(const char* lpszWhat, const MSG* pMsg) {
  LRESULT lResult = SafeAnswer(pMsg);
  try {
    CString strText(kUnexpectedError);
    // The what() text goes on a second line under the general message; a NULL or empty one leaves
    // the general message alone.
    if (lpszWhat != NULL && *lpszWhat != '\0') {
      strText += "\n";
      strText += lpszWhat;
    }
    AfxMessageBox(strText, MB_ICONEXCLAMATION | MB_OK);
  } catch (CException* e2) {
    e2->Delete();
  } catch (...) {
  }
  return lResult;
}

// ---- construction and handle maps ---------------------------------------------------------
CWnd::CWnd() : m_hWnd(NULL), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(-1) {}

// Just records the handle. The object is not entered in the handle map, so it receives no messages
// and its destructor does not destroy the window.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(-1) {}

CWnd::~CWnd() {
  if (m_hWnd == NULL || IsPseudoHandle(m_hWnd)) return;
  // Only a window this object owns is destroyed with it (invariant 6).
  if (FromHandlePermanent(m_hWnd) == this) {
    // The guard is needed because an exception must not leave a destructor. By now the derived
    // parts are gone, so messages sent during this call reach CWnd's own handlers only; a class
    // that needs its WM_DESTROY handler or its PostNcDestroy must destroy the window earlier.
    _AfxGuard([this] { DestroyWindow(); });
  }
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return static_cast<CWnd*>(afxMapHWND()->FromHandle(hWnd)); }

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  // Unlike FromHandle, this finds only objects bound to the window and never makes a temporary
  // one. The result may be NULL.
  if (hWnd == NULL) return NULL;
  return static_cast<CWnd*>(afxMapHWND()->LookupPermanent(hWnd));
}

// Pointers that FromHandle gave for windows without an object of their own are not to be kept
// beyond this call.
void PASCAL CWnd::DeleteTempMap() { afxMapHWND()->DeleteTemp(); }

// Makes the handle findable but leaves the window procedure alone; messages arrive only after
// HookWindowProc. A handle the object already holds is not released here, so Detach has to come
// first.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == NULL) return FALSE;
  m_hWnd = hWndNew;
  afxMapHWND()->SetPermanent(hWndNew, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != NULL) {
    CHandleMap* pMap = afxMapHWND();
    // The map entry is removed only if it names this object, so an object that merely wraps the
    // handle cannot unbind the window's real owner.
    if (pMap->LookupPermanent(hWnd) == this) pMap->RemoveHandle(hWnd);
  }
  m_hWnd = NULL;
  return hWnd;
}

WNDPROC AFXAPI AfxGetAfxWndProc() { return &AfxWndProc; }

void CWnd::HookWindowProc(HWND hWnd) {
  WNDPROC pfnOld = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
  // A window that already runs AfxWndProc is left as it is. Recording AfxWndProc as its own
  // predecessor would make the default path call itself without end.
  if (pfnOld == &AfxWndProc) return;
  ::SetPropA(hWnd, AFX_SUPERPROC_PROP, (HANDLE)pfnOld);
  // The predecessor is kept twice, in the window property and here, and both are set before the
  // procedure is switched, because a message may arrive as soon as that happens. The property
  // serves AfxWndProc once no object is bound; the member serves DefWindowProc.
  m_pfnSuper = pfnOld;
  ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // A stale handle is refused before anything is changed.
  if (hWnd == NULL || !::IsWindow(hWnd)) return FALSE;
  if (!Attach(hWnd)) return FALSE;
  // Runs between binding and hooking: m_hWnd can be used already, but the window's messages do not
  // come to this object yet.
  PreSubclassWindow();
  HookWindowProc(hWnd);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
  return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == NULL) return NULL;
  WNDPROC pfnSuper = (WNDPROC)::GetPropA(m_hWnd, AFX_SUPERPROC_PROP);
  // The old procedure is put back only while AfxWndProc is the outermost one. If other code
  // subclassed the window later, writing here would cut that code's procedure out of the chain.
  if (pfnSuper != NULL && (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == &AfxWndProc)
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)pfnSuper);
  ::RemovePropA(m_hWnd, AFX_SUPERPROC_PROP);
  m_pfnSuper = NULL;
  return Detach();
}

// ---- window procedure ---------------------------------------------------------------------
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Lets a sender find out whether a window runs this procedure; it is answered before any lookup,
  // so it works without an object as well.
  if (nMsg == WM_QUERYAFXWNDPROC) return 1;
  CWnd* pWnd = NULL;
  // The lookup runs outside the barrier in AfxCallWndProc, and no exception may pass into the
  // system code that called this procedure. A failed lookup is handled like a window without an
  // object.
  try {
    pWnd = CWnd::FromHandlePermanent(hWnd);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  if (pWnd == NULL || pWnd->m_hWnd != hWnd) {
    // The object is gone (or never was): the original procedure answers.
    WNDPROC pfnSuper = (WNDPROC)::GetPropA(hWnd, AFX_SUPERPROC_PROP);
    // The second test keeps AfxWndProc from calling itself for ever through the property.
    if (pfnSuper != NULL && pfnSuper != &AfxWndProc) return ::CallWindowProcA(pfnSuper, hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
  }
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // Messages nest: a WM_SIZE handler may send WM_COMMAND to another window of the thread. Saving
  // the outer message here and restoring it after the call lets Default in the WM_SIZE handler
  // still see WM_SIZE.
  MSG oldState = pState->m_lastSentMsg;
  pState->m_lastSentMsg.hwnd = hWnd;
  pState->m_lastSentMsg.message = nMsg;
  pState->m_lastSentMsg.wParam = wParam;
  pState->m_lastSentMsg.lParam = lParam;
  // A local copy for the exception reports, so they name this call's message whatever happened to
  // the shared one in the meantime.
  MSG msgCur = pState->m_lastSentMsg;
  LRESULT lResult = 0;
  try {
    lResult = pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) {
    lResult = _AfxHandleCException(e, &msgCur);
  } catch (const std::exception& e) {
    lResult = _AfxHandleStdException(e.what(), &msgCur);
  } catch (...) {
    lResult = _AfxHandleStdException(NULL, &msgCur);
  }
  // From here on pWnd may point to a deleted object, since the handler can have destroyed it; the
  // rest works with the state and hWnd alone.
  pState->m_lastSentMsg = oldState;
  if (nMsg == WM_NCDESTROY) {
    // A handler that took WM_NCDESTROY without the base class still ends the binding.
    CWnd* pStill = CWnd::FromHandlePermanent(hWnd);
    // After the normal path through CleanupAfterNcDestroy the lookup finds nothing and this is
    // skipped. Otherwise the map entry must go, because the system may give the same handle value
    // to a later window. PostNcDestroy is not called on this path.
    if (pStill != NULL && pStill->m_hWnd == hWnd) {
      WNDPROC pfnSuper = (WNDPROC)::GetPropA(hWnd, AFX_SUPERPROC_PROP);
      if (pfnSuper != NULL) ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnSuper);
      ::RemovePropA(hWnd, AFX_SUPERPROC_PROP);
      pStill->Detach();
    }
  }
  return lResult;
}

// Time and cursor position are filled in only when asked for, as few handlers need them. The
// result points into the thread state and changes with the next message, so copy what must last.
const MSG* PASCAL CWnd::GetCurrentMessage() {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  pState->m_lastSentMsg.time = ::GetMessageTime();
  DWORD dwPos = ::GetMessagePos();
  // The cast keeps the sign for screens left of or above the primary one: 0xFFF6 is -10, not
  // 65526.
  pState->m_lastSentMsg.pt.x = (short)LOWORD(dwPos);
  pState->m_lastSentMsg.pt.y = (short)HIWORD(dwPos);
  return &pState->m_lastSentMsg;
}

// Passes on the message as it arrived, not the arguments the handler may have changed. It makes
// sense only while a message of this window is being handled.
LRESULT CWnd::Default() {
  const MSG* pMsg = &AfxGetWinThreadState()->m_lastSentMsg;
  return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The saved procedure is called through CallWindowProcA and not directly, because a WNDPROC
  // value may be a special handle that only this function resolves.
  if (m_pfnSuper != NULL) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // The default procedure runs only when no handler took the message. A handler that wants both
  // calls Default or the base class itself.
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

// ---- creation hook ------------------------------------------------------------------------
LRESULT CALLBACK _AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // The first window the thread creates after AfxHookWindowCreate is taken for the pending object.
  // The system calls this hook before it sends WM_NCCREATE and WM_CREATE, which is how the object
  // gets to see both.
  if (code == HCBT_CREATEWND && pState->m_pWndInit != NULL) {
    HWND hWnd = (HWND)wParam;
    char szClass[8];
    // An input-method window the system makes on the side is not the one being created.
    bool bIme = ::GetClassNameA(hWnd, szClass, _countof(szClass)) > 0 && lstrcmpiA(szClass, "IME") == 0;
    if (!bIme) {
      CWnd* pWndInit = pState->m_pWndInit;
      // Cleared before the binding starts, so a window created inside PreSubclassWindow is not
      // bound to the same object. AfxUnhookWindowCreate reads the cleared pointer as a sign that
      // the window was found.
      pState->m_pWndInit = NULL;
      // The same order as in SubclassWindow. The guard keeps an exception from passing through the
      // system's hook call.
      _AfxGuard([&] {
        pWndInit->Attach(hWnd);
        pWndInit->PreSubclassWindow();
        pWndInit->HookWindowProc(hWnd);
      });
    }
  }
  // The next hook is called in every case, and its answer is returned, so other CBT hooks can
  // still see or refuse the creation.
  return ::CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);
}

// The hook is in place only while a creation runs: a library's copy of the layer may be
// unloaded afterwards, and a hook left behind would point into freed code.
void AFXAPI AfxHookWindowCreate(CWnd* pWnd) {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // Nested creations share one hook for the calling thread.
  if (pState->m_hHookOldCbtFilter == NULL) {
    pState->m_hHookOldCbtFilter = ::SetWindowsHookExA(WH_CBT, &_AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
    // Thrown before the depth is raised, so a failed call needs no AfxUnhookWindowCreate.
    if (pState->m_hHookOldCbtFilter == NULL) AfxThrowMemoryException();
  }
  // A window that creates a child in its WM_CREATE takes the depth from 1 to 2 and back to 1; the
  // hook goes when the outer creation brings it to 0. Each successful call therefore needs exactly
  // one AfxUnhookWindowCreate.
  pState->m_nCreateDepth++;
  pState->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate() {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // Must be read before the pointer is cleared below. TRUE means that the hook took the object;
  // FALSE means that creation failed before a window existed for it.
  BOOL bFound = pState->m_pWndInit == NULL;
  pState->m_pWndInit = NULL;
  if (pState->m_nCreateDepth > 0 && --pState->m_nCreateDepth == 0 && pState->m_hHookOldCbtFilter != NULL) {
    ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
    pState->m_hHookOldCbtFilter = NULL;
  }
  return bFound;
}

// ---- window classes -----------------------------------------------------------------------
BOOL AFXAPI AfxRegisterClass(WNDCLASSA* lpWndClass) {
  WNDCLASSA wndcls;
  // An existing class of that name counts as success, and its style, brush and cursor are not
  // compared with the ones asked for.
  if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls)) return TRUE;
  if (::RegisterClassA(lpWndClass) != 0) return TRUE;
  // Another thread may register the same class between the check above and the call; that is a
  // success too.
  return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::mutex s_lock;
  static std::set<std::string> s_names;  // keeps each returned name alive
  HINSTANCE hInst = AfxGetInstanceHandle();
  char szName[96];
  // The name is built from all the settings, so equal requests share one class and different ones
  // never collide. The longest form, with 16-digit pointers, has 4 + 64 + 8 + 4 = 80 characters
  // and fits the buffer.
  wsprintfA(szName, "Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor, (void*)hbrBackground,
            (void*)hIcon);
  LPCSTR lpszName;
  {
    std::lock_guard<std::mutex> guard(s_lock);
    // Elements of a std::set do not move when others are added, and nothing is erased here, so the
    // pointer stays good after the lock is released.
    lpszName = s_names.insert(szName).first->c_str();
  }
  WNDCLASSA wndcls;
  ZeroMemory(&wndcls, sizeof(wndcls));
  wndcls.style = nClassStyle;
  // The class itself gets the plain default procedure; AfxWndProc is put on each window by the
  // creation hook.
  wndcls.lpfnWndProc = ::DefWindowProcA;
  wndcls.hInstance = hInst;
  wndcls.hIcon = hIcon;
  wndcls.hCursor = hCursor;
  wndcls.hbrBackground = hbrBackground;
  wndcls.lpszClassName = lpszName;
  if (!AfxRegisterClass(&wndcls)) AfxThrowResourceException();
  return lpszName;
}

// ---- creation and destruction -------------------------------------------------------------
BOOL AFXAPI AfxDefaultWndClass(CREATESTRUCTA& cs, LPCSTR lpszClassName, UINT nClassStyle, HBRUSH hbrBackground) {
  // A class name chosen by the caller or by a derived PreCreateWindow wins; the default class is
  // registered only when it is needed.
  if (cs.lpszClass != NULL) return TRUE;
  WNDCLASSA wndcls;
  ZeroMemory(&wndcls, sizeof(wndcls));
  wndcls.style = nClassStyle;
  wndcls.lpfnWndProc = ::DefWindowProcA;
  wndcls.hInstance = AfxGetInstanceHandle();
  wndcls.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  wndcls.hbrBackground = hbrBackground;
  wndcls.lpszClassName = lpszClassName;
  if (!AfxRegisterClass(&wndcls)) return FALSE;
  cs.lpszClass = lpszClassName;
  return TRUE;
}

// The default class has no background brush, so default erasing paints nothing and a derived
// window has to fill its own area.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) { return AfxDefaultWndClass(cs, AFX_WND_CLASS, CS_DBLCLKS, NULL); }

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // The arguments are gathered in a CREATESTRUCTA so that a PreCreateWindow override can change
  // any of them; the creation below reads only this structure.
  CREATESTRUCTA cs;
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = (LONG)dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    // An object that deletes itself in PostNcDestroy is freed on this failure too, so after FALSE
    // the caller must not assume that it still exists.
    PostNcDestroy();
    return FALSE;
  }
  AfxHookWindowCreate(this);
  // WM_NCCREATE and WM_CREATE are handled inside this call, so the object's handlers run before it
  // returns. If WM_CREATE answers -1, the object may already be deleted by then, which is why the
  // code below uses the local hWnd and no member.
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  if (!AfxUnhookWindowCreate()) {
    // The window never existed for this object: it gets its end notice here instead.
    PostNcDestroy();
    return FALSE;
  }
  // When WM_CREATE failed the window went through WM_NCDESTROY already.
  return hWnd != NULL;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // The rectangle gives corners while the creation call wants sizes: left 10 and right 110 give x
  // = 10 and a width of 100. A child window's ID travels in the menu parameter.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  // A CWnd made by Create is a child window.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == NULL) return FALSE;
  HWND hWnd = m_hWnd;
  // Found out beforehand, because this may be deleted during the call below; afterwards the
  // pointer is only compared, not followed, until the map confirms that the object is still bound.
  bool bPermanent = FromHandlePermanent(hWnd) == this;
  BOOL bResult = ::DestroyWindow(hWnd);
  // With AfxWndProc the object left the map at WM_NCDESTROY (and may be deleted now);
  // an object attached without the procedure is still there and lets go here.
  if (bPermanent && FromHandlePermanent(hWnd) == this) Detach();
  return bResult;
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  DWORD dwExStyle = GetExStyle();
  // Type 0 leaves the sunken client edge out of the computed size. The menu argument is FALSE, so
  // the height of a menu bar is not included either.
  if (nAdjustType == 0) dwExStyle &= ~WS_EX_CLIENTEDGE;
  ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

void CWnd::OnNcDestroy() {
  // The end of a thread's main window ends the thread's loop (invariant 3).
  CWinThread* pThread = AfxGetThread();
  if (pThread != NULL) {
    // The thread's pointers are cleared here because the object may be gone once
    // CleanupAfterNcDestroy has run.
    if (pThread->m_pMainWnd == this) {
      AfxPostQuitMessage(0);
      pThread->m_pMainWnd = NULL;
    }
    if (pThread->m_pActiveWnd == this) pThread->m_pActiveWnd = NULL;
  }
  // Has to come before the cleanup: the default processing needs m_hWnd and m_pfnSuper, and both
  // are cleared there.
  Default();
  CleanupAfterNcDestroy();
}

void CWnd::CleanupAfterNcDestroy() {
  HWND hWnd = m_hWnd;
  if (hWnd != NULL) {
    WNDPROC pfnSuper = (WNDPROC)::GetPropA(hWnd, AFX_SUPERPROC_PROP);
    // A procedure that someone else installed over AfxWndProc is left in place.
    if (pfnSuper != NULL && (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == &AfxWndProc)
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnSuper);
    ::RemovePropA(hWnd, AFX_SUPERPROC_PROP);
  }
  m_pfnSuper = NULL;
  // Detached before PostNcDestroy runs, so if that call deletes the object, the destructor finds
  // m_hWnd NULL and returns at once.
  Detach();
  PostNcDestroy();  // may delete this
}

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  if (lpDialogTemplate == NULL) return FALSE;
  if (hInst == NULL) hInst = AfxGetResourceHandle();
  // The dialog procedure answers nothing itself: the window is bound to this object by
  // the creation hook and every message goes through the message map first.
  struct Local {
    static INT_PTR CALLBACK DlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
  };
  // WM_INITDIALOG is sent during the creation call, so the object must be bound by then; the hook
  // takes care of it as in CreateEx.
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), &Local::DlgProc, 0);
  AfxUnhookWindowCreate();
  // Success needs a window that is still bound to this object. When creation fails before the hook
  // ran, PostNcDestroy is not called, unlike in CreateEx.
  return hWnd != NULL && m_hWnd == hWnd;
}

// ---- message dispatch ---------------------------------------------------------------------
const AFX_MSGMAP_ENTRY* CWnd::FindWndMsgEntry(UINT message) const {
  // Numbers from RegisterWindowMessage lie in 0xC000 to 0xFFFF and are known only at run time.
  // Their map entries therefore all carry 0xC000 and a pointer to the variable that holds the real
  // number.
  bool bRegistered = message >= 0xC000 && message <= 0xFFFF;
  // Starts at the most derived class and goes on to the base maps, so a derived handler hides the
  // base one for the same message.
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
       pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
    for (const AFX_MSGMAP_ENTRY* lpEntry = pMap->lpEntries; lpEntry->nSig != AfxSig_end; ++lpEntry) {
      if (bRegistered && lpEntry->nMessage == 0xC000) {
        // For a registered message 0xC123 the entry fits when its variable holds 0xC123. Entries
        // marked AfxSig_vwl_thread are passed over because their handlers are not window members.
        if (lpEntry->pnRegisteredMessage != NULL && *lpEntry->pnRegisteredMessage == message &&
            lpEntry->nSig != AfxSig_vwl_thread)
          return lpEntry;
      } else if (lpEntry->nMessage == message && lpEntry->nCode == 0 && lpEntry->nID == 0 &&
                 lpEntry->nSig != AfxSig_vwl_thread) {
        return lpEntry;
      }
    }
  }
  return NULL;
}

namespace {
// The child control a parent notification is about, for reflection (invariant 5).
HWND ChildOfNotification(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      LPDRAWITEMSTRUCT p = (LPDRAWITEMSTRUCT)lParam;
      // For an owner-drawn menu hwndItem holds a menu handle, not a window, so there is no child
      // to ask.
      return p != NULL && p->CtlType != ODT_MENU ? p->hwndItem : NULL;
    }
    case WM_MEASUREITEM: {
      LPMEASUREITEMSTRUCT p = (LPMEASUREITEMSTRUCT)lParam;
      // This structure carries no window handle, so the control is looked up by its ID.
      return p != NULL && p->CtlType != ODT_MENU ? ::GetDlgItem(hWndParent, (int)p->CtlID) : NULL;
    }
    case WM_COMPAREITEM: {
      LPCOMPAREITEMSTRUCT p = (LPCOMPAREITEMSTRUCT)lParam;
      return p != NULL ? p->hwndItem : NULL;
    }
    case WM_DELETEITEM: {
      LPDELETEITEMSTRUCT p = (LPDELETEITEMSTRUCT)lParam;
      return p != NULL ? p->hwndItem : NULL;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
      // lParam is the control's handle. It is NULL for the window's own scroll bars, and the
      // message then goes to the window's own map.
      return (HWND)lParam;
    case WM_PARENTNOTIFY:
      // For the mouse events reported by WM_PARENTNOTIFY, lParam holds a cursor position and must
      // not be used as a handle.
      return (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) ? (HWND)lParam : NULL;
    default:
      return NULL;
  }
}
}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  BOOL bHandled = FALSE;
  if (message == WM_COMMAND) {
    bHandled = OnCommand(wParam, lParam);
    // A handled command answers 1; OnCommand reports only whether the command was taken, so no
    // other result exists for it.
    lResult = 1;
  } else if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    bHandled = pNMHDR != NULL && OnNotify(wParam, lParam, &lResult);
  } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // All seven WM_CTLCOLOR messages go this way, since a window handles them with one common
    // WM_CTLCOLOR map entry.
    bHandled = OnCtlColorMsg(message, wParam, lParam, &lResult);
  } else {
    HWND hWndChild = ChildOfNotification(m_hWnd, message, wParam, lParam);
    // The control comes first; the parent's map is searched only when the control has no object or
    // did not take the message. The comparison with m_hWnd keeps a window from reflecting a
    // message to itself.
    if (hWndChild != NULL && hWndChild != m_hWnd && ReflectMsg(hWndChild, message, wParam, lParam, &lResult)) {
      bHandled = TRUE;
    } else if (const AFX_MSGMAP_ENTRY* lpEntry = FindWndMsgEntry(message)) {
      bHandled = DispatchWndMsg(lpEntry, message, wParam, lParam, &lResult);
    }
  }
  // The caller's result is written only for a handled message.
  if (bHandled && pResult != NULL) *pResult = lResult;
  return bHandled;
}

BOOL CWnd::OnCtlColorMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  HWND hWndChild = (HWND)lParam;
  if (hWndChild != NULL && hWndChild != m_hWnd && ReflectMsg(hWndChild, message, wParam, lParam, pResult)) return TRUE;
  // WM_CTLCOLOR is not the number that arrived but the common one under which map entries are
  // stored. The kind of control is passed as a difference: WM_CTLCOLOREDIT is 0x133 and
  // WM_CTLCOLORMSGBOX 0x132, which gives 1, the value of CTLCOLOR_EDIT.
  const AFX_MSGMAP_ENTRY* lpEntry = FindWndMsgEntry(WM_CTLCOLOR);
  if (lpEntry == NULL) return FALSE;
  HBRUSH hbr = (this->*_AfxPmsgTo<_AFX_T(HBRUSH, CDC*, CWnd*, UINT)>(lpEntry->pfn))(
      CDC::FromHandle((HDC)wParam), CWnd::FromHandle(hWndChild), message - WM_CTLCOLORMSGBOX);
  *pResult = (LRESULT)hbr;
  return TRUE;
}

// Default sends the original WM_CTLCOLOR message on, so the brush comes from the window's former
// procedure.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { return (HBRUSH)Default(); }

BOOL CWnd::DispatchWndMsg(const AFX_MSGMAP_ENTRY* lpEntry, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult) {
// Casts the stored pointer back to the handler's real type. The nSig of an entry must match the
// handler's parameter list exactly; a wrong pairing calls the function with the wrong arguments,
// and the compiler cannot notice it here.
#define AFX_FN(...) (this->*_AfxPmsgTo<_AFX_T(__VA_ARGS__)>(lpEntry->pfn))
  // A case that does not set r leaves the 0 that OnWndMsg started with. Cases for void handlers
  // set TRUE where the message has to answer that it was processed.
  LRESULT& r = *pResult;
  CPoint pt(lParam);
  switch (lpEntry->nSig) {
    case AfxSig_vv: AFX_FN(void)(); break;
    case AfxSig_bv: r = AFX_FN(BOOL)(); break;
    case AfxSig_lwl: r = AFX_FN(LRESULT, WPARAM, LPARAM)(wParam, lParam); break;
    case AfxSig_is: r = AFX_FN(int, LPCREATESTRUCT)((LPCREATESTRUCT)lParam); break;
    case AfxSig_bD: r = AFX_FN(BOOL, CDC*)(CDC::FromHandle((HDC)wParam)); break;
    case AfxSig_vD: AFX_FN(void, CDC*)(CDC::FromHandle((HDC)wParam)); break;
    // LOWORD and HIWORD are unsigned, so the casts are needed for positions left of or above the
    // origin: 0xFFFB would be 65531 and becomes -5.
    case AfxSig_vwii: AFX_FN(void, UINT, int, int)((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam)); break;
    case AfxSig_vii: AFX_FN(void, int, int)((short)LOWORD(lParam), (short)HIWORD(lParam)); break;
    case AfxSig_vwp: AFX_FN(void, UINT, LPRECT)((UINT)wParam, (LPRECT)lParam); r = TRUE; break;
    case AfxSig_vW: AFX_FN(void, CWnd*)(CWnd::FromHandle((HWND)wParam)); break;
    case AfxSig_vT: AFX_FN(void, UINT_PTR)((UINT_PTR)wParam); break;
    case AfxSig_vwP: AFX_FN(void, UINT, CPoint)((UINT)wParam, pt); break;
    // The high word is signed: a wParam of 0xFF880000 gives -120, one wheel notch towards the
    // user.
    case AfxSig_bwsP: r = AFX_FN(BOOL, UINT, short, CPoint)(LOWORD(wParam), (short)HIWORD(wParam), pt); break;
    case AfxSig_vwsP: AFX_FN(void, UINT, short, CPoint)(LOWORD(wParam), (short)HIWORD(wParam), pt); break;
    case AfxSig_vwww: AFX_FN(void, UINT, UINT, UINT)((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case AfxSig_vwwS:
      AFX_FN(void, UINT, UINT, CScrollBar*)(LOWORD(wParam), HIWORD(wParam),
                                             reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam)));
      break;
    case AfxSig_bWww: r = AFX_FN(BOOL, CWnd*, UINT, UINT)(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case AfxSig_vWP: AFX_FN(void, CWnd*, CPoint)(CWnd::FromHandle((HWND)wParam), pt); break;
    case AfxSig_iWww: r = AFX_FN(int, CWnd*, UINT, UINT)(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case AfxSig_vwl: AFX_FN(void, UINT, LPARAM)((UINT)wParam, lParam); break;
    case AfxSig_wv: r = AFX_FN(UINT)(); break;
    case AfxSig_bHELPINFO: r = AFX_FN(BOOL, HELPINFO*)((HELPINFO*)lParam); break;
    case AfxSig_vwWb: AFX_FN(void, UINT, CWnd*, BOOL)(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), HIWORD(wParam)); break;
    case AfxSig_vbh: AFX_FN(void, BOOL, DWORD)((BOOL)wParam, (DWORD)lParam); break;
    case AfxSig_vMwb: AFX_FN(void, CMenu*, UINT, BOOL)(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case AfxSig_vM: AFX_FN(void, CMenu*)(CMenu::FromHandle((HMENU)wParam)); break;
    case AfxSig_vwwh: AFX_FN(void, UINT, UINT, HMENU)(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam); break;
    case AfxSig_lwwM: r = AFX_FN(LRESULT, UINT, UINT, CMenu*)(LOWORD(wParam), HIWORD(wParam), CMenu::FromHandle((HMENU)lParam)); break;
    case AfxSig_vbw: AFX_FN(void, BOOL, UINT)((BOOL)wParam, (UINT)lParam); break;
    case AfxSig_vPOS: AFX_FN(void, WINDOWPOS*)((WINDOWPOS*)lParam); break;
    case AfxSig_vMMI: AFX_FN(void, MINMAXINFO*)((MINMAXINFO*)lParam); break;
    case AfxSig_lP: r = AFX_FN(LRESULT, CPoint)(pt); break;
    case AfxSig_vbNCC: AFX_FN(void, BOOL, NCCALCSIZE_PARAMS*)((BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam); break;
    case AfxSig_vDIS: AFX_FN(void, int, LPDRAWITEMSTRUCT)((int)wParam, (LPDRAWITEMSTRUCT)lParam); r = TRUE; break;
    case AfxSig_vMIS: AFX_FN(void, int, LPMEASUREITEMSTRUCT)((int)wParam, (LPMEASUREITEMSTRUCT)lParam); r = TRUE; break;
    case AfxSig_iCIS: r = AFX_FN(int, int, LPCOMPAREITEMSTRUCT)((int)wParam, (LPCOMPAREITEMSTRUCT)lParam); break;
    case AfxSig_vDELIS: AFX_FN(void, int, LPDELETEITEMSTRUCT)((int)wParam, (LPDELETEITEMSTRUCT)lParam); r = TRUE; break;
    case AfxSig_iwLw:
      r = AFX_FN(int, UINT, CListBox*, UINT)(LOWORD(wParam), reinterpret_cast<CListBox*>(CWnd::FromHandle((HWND)lParam)),
                                            HIWORD(wParam));
      break;
    case AfxSig_vb: AFX_FN(void, BOOL)((BOOL)wParam); break;
    case AfxSig_bb: r = AFX_FN(BOOL, BOOL)((BOOL)wParam); break;
    case AfxSig_vHDROP: AFX_FN(void, HDROP)((HDROP)wParam); break;
    case AfxSig_vwW: AFX_FN(void, UINT, CWnd*)((UINT)wParam, CWnd::FromHandle((HWND)lParam)); break;
    case AfxSig_vbWW:
      // A child sees itself activated when lParam is its handle.
      AFX_FN(void, BOOL, CWnd*, CWnd*)((HWND)lParam == m_hWnd, CWnd::FromHandle((HWND)lParam), CWnd::FromHandle((HWND)wParam));
      break;
    case AfxSig_viSS: AFX_FN(void, int, LPSTYLESTRUCT)((int)wParam, (LPSTYLESTRUCT)lParam); break;
    case AfxSig_bWCDS: r = AFX_FN(BOOL, CWnd*, COPYDATASTRUCT*)(CWnd::FromHandle((HWND)wParam), (COPYDATASTRUCT*)lParam); break;
    case AfxSig_hv: r = (LRESULT)AFX_FN(HCURSOR)(); break;
    case AfxSig_vws: AFX_FN(void, UINT, LPCSTR)((UINT)wParam, (LPCSTR)lParam); break;
    // reflected to the control (see ReflectChildNotify)
    case AfxSig_hDw: {
      // The structure lives on the stack of ReflectChildNotify, so a handler may use it only
      // during the call.
      AFX_CTLCOLOR* p = (AFX_CTLCOLOR*)lParam;
      r = (LRESULT)AFX_FN(HBRUSH, CDC*, UINT)(CDC::FromHandle(p->hDC), p->nCtlType);
      break;
    }
    case AfxSig_vDRAW: AFX_FN(void, LPDRAWITEMSTRUCT)((LPDRAWITEMSTRUCT)lParam); r = TRUE; break;
    case AfxSig_vMEAS: AFX_FN(void, LPMEASUREITEMSTRUCT)((LPMEASUREITEMSTRUCT)lParam); r = TRUE; break;
    case AfxSig_iCOMP: r = AFX_FN(int, LPCOMPAREITEMSTRUCT)((LPCOMPAREITEMSTRUCT)lParam); break;
    case AfxSig_vDEL: AFX_FN(void, LPDELETEITEMSTRUCT)((LPDELETEITEMSTRUCT)lParam); r = TRUE; break;
    case AfxSig_iww: r = AFX_FN(int, UINT, UINT)(LOWORD(wParam), HIWORD(wParam)); break;
    case AfxSig_vww: AFX_FN(void, UINT, UINT)(LOWORD(wParam), HIWORD(wParam)); break;
    // An unknown signature counts as not handled, and the message goes on to the default
    // procedure.
    default: return FALSE;
  }
  return TRUE;
#undef AFX_FN
}

// ---- commands, notifications and reflection -----------------------------------------------
namespace {
// Asks the update handlers whether a menu or accelerator command is enabled.
class CTestCmdUI : public CCmdUI {
public:
  // Starts as TRUE, so a command without an update handler counts as enabled.
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  // The update handler runs here as a question only; check marks and texts it sets must not show
  // anywhere.
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR) override {}
};
}  // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = (HWND)lParam;
  int nCode = HIWORD(wParam);
  // Control notifications caused by UpdateData itself (setting a field's text) are not
  // the user's; they are muted while the exchange runs.
  if (hWndCtrl != NULL && AfxGetWinThreadState()->m_hLockoutNotifyWindow == m_hWnd) return TRUE;
  if (hWndCtrl == NULL) {
    // Menu or accelerator: a command its update handler disabled is not carried out.
    if (nID == 0) return FALSE;
    CTestCmdUI state;
    state.m_nID = nID;
    // Takes the same route as the command itself, so the update handler belonging to the target
    // that will carry it out is asked.
    OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL);
    // TRUE marks a disabled command as dealt with, so it goes no further.
    if (!state.m_bEnabled) return TRUE;
    // The high word is 0 for a menu and 1 for an accelerator; replacing it lets one handler serve
    // both.
    nCode = CN_COMMAND;
  } else {
    // The control's own reflected handler comes first, and if it takes the notification the
    // parent's handlers are not called.
    if (hWndCtrl != m_hWnd && ReflectMsg(hWndCtrl, WM_COMMAND, wParam, lParam, NULL)) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = (NMHDR*)lParam;
  HWND hWndCtrl = pNMHDR->hwndFrom;
  if (hWndCtrl != NULL && hWndCtrl != m_hWnd && ReflectMsg(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  AFX_NOTIFY notify;
  notify.pResult = pResult;
  notify.pNMHDR = pNMHDR;
  // The code goes in the low word and WM_NOTIFY (0x004E) in the high word: NM_CLICK, which is -2,
  // becomes 0x004EFFFE. This keeps it apart from WM_COMMAND codes, whose high word is 0.
  return OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

BOOL PASCAL CWnd::ReflectMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only an object really bound to the control can have handlers of its own, so no temporary one
  // is made. A control without an object gives FALSE, and the parent goes on.
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  if (pWnd == NULL) return FALSE;
  LRESULT lResult = 0;
  if (!pWnd->OnChildNotify(message, wParam, lParam, &lResult)) return FALSE;
  // The result is copied only on success, so a control that declines leaves the parent's value
  // alone.
  if (pResult != NULL) *pResult = lResult;
  return TRUE;
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  // Uses the thread's current message, so it has to be called while the parent is still handling
  // the notification.
  const MSG* pMsg = &AfxGetWinThreadState()->m_lastSentMsg;
  return ReflectMsg(hWndChild, pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lDummy = 0;
  // OnCommand passes no result pointer, so the cases below get a dummy and need not test for NULL.
  if (pResult == NULL) pResult = &lDummy;
  switch (message) {
    case WM_COMMAND: {
      int nCode = HIWORD(wParam);
      // Calls the CCmdTarget version by name to search the control's own map, past any override
      // that would route the command elsewhere. Reflected entries use ID 0, because the control is
      // the receiver whatever ID it has.
      if (CCmdTarget::OnCmdMsg(0, (int)MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL)) {
        *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      NMHDR* pNMHDR = (NMHDR*)lParam;
      AFX_NOTIFY notify;
      notify.pResult = pResult;
      notify.pNMHDR = pNMHDR;
      return CCmdTarget::OnCmdMsg(0, (int)MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // A control's own colour handler that answers no brush leaves it to the parent.
      AFX_CTLCOLOR ctl = {m_hWnd, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
      LRESULT lBrush = 0;
      // The control's own map is searched under the shifted number, so its reflected handler is
      // not mixed up with the WM_CTLCOLOR handler it may have for its own children.
      if (!OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, &lBrush) || lBrush == 0) return FALSE;
      *pResult = lBrush;
      return TRUE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_PARENTNOTIFY:
      // The shifted number keeps the control's ordinary handler apart: a WM_HSCROLL handler for
      // the control's own scroll bars is not called for the notification its parent received.
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
      return FALSE;
  }
}

// ---- pre-translation and modal loops ------------------------------------------------------
BOOL CWnd::PreTranslateMessage(MSG* pMsg) { return FALSE; }

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Goes from the window the message is for up through its parents, so the innermost object has
  // the first say.
  for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    // Tested after the call above, so hWndStop itself is asked too. With NULL the walk goes on
    // until there is no parent.
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// The window may be destroyed without a call to EndModalLoop; the handle tests end the loop in
// that case as well.
BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0 && m_hWnd != NULL && ::IsWindow(m_hWnd); }

void CWnd::EndModalLoop(int nResult) {
  // Stored before the flag is cleared, so the loop finds the result when it stops. Without a
  // running loop only the result is kept and nothing is posted.
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    // Wakes the loop, which may be waiting in GetMessage.
    ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
  }
}

int CWnd::RunModalLoop(DWORD dwFlags) {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  // A window that is already visible needs no showing. Otherwise it appears once the queue is
  // empty, so it comes up after its initial messages have been handled.
  BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND hWndParent = ::GetParent(m_hWnd);
  m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
  MSG msg;
  for (;;) {
    // The message is only looked at and stays in the queue; AfxPumpMessage takes it out later. The
    // idle phase ends when a message waits or no more idle work is wanted.
    while (bIdle && !::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
      if (bShowIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        bShowIdle = FALSE;
      }
      // The parent is told once per idle phase, on the first round; lIdleCount goes back to 0 only
      // after a message that counts for idle work.
      if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
        ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
      // The window gets the counts 0, 1, 2 and so on, and asks for another round with a nonzero
      // answer. At 0 the idle work stops and the loop waits in AfxPumpMessage.
      if ((dwFlags & MLF_NOKICKIDLE) || !::SendMessageA(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
        bIdle = FALSE;
      // An idle handler may have ended the loop or destroyed the window.
      if (!ContinueModal()) goto ExitModal;
    }
    do {
      if (!AfxPumpMessage()) {
        // WM_QUIT ends the modal loop and is posted again, with its exit code, so the outer
        // loop (the application's) ends the same way.
        AfxPostQuitMessage((int)_AfxGetPumpedMessage()->wParam);
        // Both flags are cleared on this way out too, so the object does not look modal any
        // longer. The -1 is returned without touching m_nModalResult.
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        return -1;
      }
      // The window is shown early for these messages, without waiting for the queue to become
      // empty.
      if (bShowIdle && (msg.message == 0x118 || msg.message == WM_SYSKEYDOWN)) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        bShowIdle = FALSE;
      }
      if (!ContinueModal()) goto ExitModal;
      if (CWinThread* pThread = AfxGetThread()) {
        // Messages that AfxIsIdleMessage rejects do not start a new idle phase, so they cannot
        // keep the idle work running.
        if (AfxIsIdleMessage(&pThread->m_msgCur)) {
          bIdle = TRUE;
          lIdleCount = 0;
        }
      } else {
        // Without a thread object there is no current message to test, so every message starts a
        // new idle phase.
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE));
  }
ExitModal:
  // Clears the modal state after a normal end, which lets the same object run another modal loop
  // later.
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}
