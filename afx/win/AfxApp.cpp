// AfxApp.cpp - CWinThread (message loop, idle, threads) and CWinApp (start-up, wait
// cursor, message boxes).
#include "AfxWinImpl.h"

#include <process.h>
#include <string.h>

// Runs threads and the application on top of Win32: it creates and ends threads, pumps messages,
// does idle work and carries a program from AfxWinInit to its exit code. AfxWinMain drives the
// CWinApp object, while _AfxThreadEntry drives a CWinThread on a new thread; both end in
// CWinThread::Run unless a plain function was given or InitInstance fails. Run alternates OnIdle
// with PumpMessage, which offers a message to PreTranslateMessage before dispatching it. The free
// functions find the current object through per-thread state first and the module's application
// second, so that state must be set before a thread's code runs and cleared before its object
// goes.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// ---- current objects ----------------------------------------------------------------------
CWinApp* AFXAPI AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

// A thread started through _AfxThreadEntry finds its object in the thread state. The application's
// constructor does not set that state, so its thread is recognised by id instead. The id test
// keeps other threads without a CWinThread from getting the application object and pumping into
// its m_msgCur; they get NULL.
CWinThread* AFXAPI AfxGetThread() {
  CWinThread* pThread = AfxGetWinThreadState()->m_pCurrentWinThread;
  if (pThread != NULL) return pThread;
  // The application object is the thread object of the thread that built it.
  CWinApp* pApp = AfxGetApp();
  if (pApp != NULL && pApp->m_nThreadID == ::GetCurrentThreadId()) return pApp;
  return NULL;
}

// Answers for the calling thread only, so a worker thread whose CWinThread has no window set gets
// NULL even while the application has a main window.
CWnd* AFXAPI AfxGetMainWnd() {
  CWinThread* pThread = AfxGetThread();
  return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

// ---- CWinThread ---------------------------------------------------------------------------
void CWinThread::CommonConstruct() {
  m_pMainWnd = NULL;
  m_pActiveWnd = NULL;
  m_bAutoDelete = TRUE;
  m_hThread = NULL;
  m_nThreadID = 0;
  ZeroMemory(&m_msgCur, sizeof(m_msgCur));
  m_pThreadParams = NULL;
  m_pfnThreadProc = NULL;
  // No mouse message has been seen yet. With m_nMsgLast at 0, the first mouse move cannot match in
  // IsIdleMessage and counts as activity.
  m_ptCursorLast = CPoint(-1, -1);
  m_nMsgLast = 0;
}

CWinThread::CWinThread() { CommonConstruct(); }

// A non-NULL m_pfnThreadProc is what makes _AfxThreadEntry call the function instead of
// InitInstance and Run.
CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) {
  CommonConstruct();
  m_pfnThreadProc = pfnThreadProc;
  m_pThreadParams = pParam;
}

CWinThread::~CWinThread() {
  // Returning from a _beginthreadex thread function does not close its handle, so the object owns
  // it. For CWinApp this is the handle its constructor duplicated.
  if (m_hThread != NULL) ::CloseHandle(m_hThread);
  AFX_WIN_THREAD_STATE* pState = _AfxGetWinThreadStateNA();
  // The object may be destroyed on a thread other than its own; the comparison leaves that
  // thread's current object alone.
  if (pState != NULL && pState->m_pCurrentWinThread == this) pState->m_pCurrentWinThread = NULL;
}

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd != NULL ? m_pActiveWnd : m_pMainWnd; }

// A class that does not override this skips the message loop: _AfxThreadEntry goes straight to
// ExitInstance and the thread ends.
BOOL CWinThread::InitInstance() { return FALSE; }

// After Run, m_msgCur holds WM_QUIT, whose wParam is the code given to PostQuitMessage. If no
// message was ever pumped, the zeroed structure gives 0.
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

// Objects with static or caller-controlled lifetime must clear m_bAutoDelete before this is
// reached. The caller may not touch the object afterwards.
void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

unsigned __stdcall _AfxThreadEntry(void* pParam) {
  CWinThread* pThread = static_cast<CWinThread*>(pParam);
  // Stays as the thread's exit code when an exception ends the function, InitInstance or Run
  // before a result is stored.
  UINT nResult = (UINT)-1;
  // Nothing may unwind out of the thread function (invariant 3 of the window layer).
  try {
    // Must come before any user code, since AfxGetThread and the message pump on this thread
    // depend on it.
    AfxGetWinThreadState()->m_pCurrentWinThread = pThread;
    if (pThread->m_pfnThreadProc != NULL) nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else if (!pThread->InitInstance()) nResult = (UINT)pThread->ExitInstance();
    else nResult = (UINT)pThread->Run();
  } catch (CException* e) {
    _AfxHandleCException(e, NULL);
  } catch (const std::exception& e) {
    _AfxHandleStdException(e.what(), NULL);
  } catch (...) {
    _AfxHandleStdException(NULL, NULL);
  }
  _AfxGuard([] { AfxDeleteTempMaps(); });
  // Cleared before Delete so that nothing on this thread can reach the object while it is being
  // destroyed.
  AfxGetWinThreadState()->m_pCurrentWinThread = NULL;
  // With auto-delete the destructor also closes the thread handle, so a creator that wants to wait
  // on m_hThread must have cleared m_bAutoDelete. The result is held in a local because pThread
  // may be gone here.
  _AfxGuard([pThread] { pThread->Delete(); });
  return nResult;
}

// Only the CREATE_SUSPENDED bit of dwCreateFlags is looked at. With it set, the thread stays
// suspended until the caller resumes it. No member is read after the resume, because the object
// may already have been deleted by its own thread.
BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  unsigned nThreadID = 0;
  // Always suspended first, so that the handle and id are stored before the thread runs.
  HANDLE hThread = (HANDLE)_beginthreadex(lpSecurityAttrs, nStackSize, &_AfxThreadEntry, this,
                                          CREATE_SUSPENDED, &nThreadID);
  if (hThread == NULL) return FALSE;
  m_hThread = hThread;
  m_nThreadID = nThreadID;
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(hThread);  // may delete this (auto)
  return TRUE;
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (pfnThreadProc == NULL) AfxThrowInvalidArgException();
  CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
  // Suspension is forced so that CreateThread does not resume the thread itself. The priority can
  // then be set while pThread is certain to exist.
  if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    // No thread will run to call Delete, so the object is deleted directly, whatever m_bAutoDelete
    // says.
    delete pThread;
    return NULL;
  }
  pThread->SetThreadPriority(nPriority);
  // This must be the last use of pThread: once resumed, an auto-deleting thread can finish and
  // free the object before this function returns.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) pThread->ResumeThread();
  return pThread;
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // The class check is what makes the static_cast below valid. A class without dynamic creation
  // passes it but yields NULL from CreateObject, which is rejected next.
  if (pThreadClass == NULL || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) AfxThrowInvalidArgException();
  CObject* pObject = pThreadClass->CreateObject();
  if (pObject == NULL) AfxThrowInvalidArgException();
  CWinThread* pThread = static_cast<CWinThread*>(pObject);
  if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    delete pThread;
    return NULL;
  }
  pThread->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) pThread->ResumeThread();
  return pThread;
}

// _endthreadex does not unwind the stack, so destructors of locals in the calling functions do not
// run. Whatever they own must be released before the call. With bDelete FALSE the CWinThread stays
// for someone else to delete.
void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete) {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  CWinThread* pThread = pState->m_pCurrentWinThread;
  pState->m_pCurrentWinThread = NULL;
  _AfxGuard([] { AfxDeleteTempMaps(); });
  if (pThread != NULL && bDelete) _AfxGuard([pThread] { pThread->Delete(); });
  _endthreadex(nExitCode);
  for (;;) ::ExitThread(nExitCode);  // _endthreadex does not return
}

// ---- the message loop ---------------------------------------------------------------------
int CWinThread::Run() {
  // From an empty queue, OnIdle(0) returns TRUE, OnIdle(1) returns FALSE and bIdle drops, so
  // PumpMessage blocks in GetMessage until something arrives. A message accepted by IsIdleMessage
  // restarts the count at 0; a WM_PAINT does not, so painting alone causes no new round of command
  // updates.
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    while (bIdle && !::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE)) {
      // Set before the guarded call: if OnIdle throws, idle work stops until the next idle message
      // instead of repeating the failure at once.
      BOOL bMore = FALSE;
      _AfxGuard([&] { bMore = OnIdle(lIdleCount++); });
      if (!bMore) bIdle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  // GetMessage returns 0 for WM_QUIT and leaves it in m_msgCur, where ExitInstance reads the exit
  // code.
  if (!::GetMessageA(&m_msgCur, NULL, 0, 0)) return FALSE;
  BOOL bTaken = FALSE;
  // A copy for error reporting. PreTranslateMessage gets a pointer to m_msgCur and may change it,
  // and a modal loop run inside it overwrites it through AfxPumpMessage.
  MSG msg = m_msgCur;
  try {
    bTaken = m_msgCur.message != WM_KICKIDLE && PreTranslateMessage(&m_msgCur);
  } catch (CException* e) {
    _AfxHandleCException(e, &msg);
    // A message whose translation failed counts as taken, so it is not dispatched after its error
    // was reported.
    bTaken = TRUE;
  } catch (const std::exception& e) {
    _AfxHandleStdException(e.what(), &msg);
    bTaken = TRUE;
  } catch (...) {
    _AfxHandleStdException(NULL, &msg);
    bTaken = TRUE;
  }
  if (!bTaken) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  // Messages posted to the thread carry no window, so DispatchMessage would have no window
  // procedure to call; the thread's own map is their only handler.
  if (pMsg->hwnd == NULL && DispatchThreadMessageEx(pMsg)) return TRUE;
  CWnd* pMainWnd = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg)) return TRUE;
  // A message for a window outside the main window (a modeless dialog) still passes
  // through the main window (its accelerators).
  if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMsg->hwnd != NULL) {
    HWND hWndTop = pMsg->hwnd;
    // Climbs until GetParent returns NULL, which gives the top of the target's chain. Only when
    // that is not the main window is the message offered to the main window here.
    for (HWND hWndT; (hWndT = ::GetParent(hWndTop)) != NULL;) hWndTop = hWndT;
    if (hWndTop != pMainWnd->m_hWnd) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
  // RegisterWindowMessage hands out ids from 0xC000 to 0xFFFF at run time, so they cannot be
  // constants in a static map. Such entries hold 0xC000 in nMessage and a pointer to the variable
  // with the real id.
  bool bRegistered = pMsg->message >= 0xC000 && pMsg->message <= 0xFFFF;
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
       pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
    for (const AFX_MSGMAP_ENTRY* lpEntry = pMap->lpEntries; lpEntry->nSig != AfxSig_end; ++lpEntry) {
      // Only thread-message entries are considered; a window or command entry with the same number
      // has another handler signature and must not be called with wParam and lParam.
      if (lpEntry->nSig != AfxSig_vwl_thread) continue;
      bool bMatch = bRegistered ? (lpEntry->nMessage == 0xC000 && lpEntry->pnRegisteredMessage != NULL &&
                                   *lpEntry->pnRegisteredMessage == pMsg->message)
                                : lpEntry->nMessage == pMsg->message;
      if (!bMatch) continue;
      (this->*_AfxPmsgTo<_AFX_PFN_vwl_thread>(lpEntry->pfn))(pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    // Command user interface of the main window and everything in it (invariant 2).
    CWnd* pMainWnd = m_pMainWnd;
    // A hidden main window gets no updates, but TRUE is still returned so that the OnIdle(1)
    // clean-up follows. m_pMainWnd is used here rather than GetMainWnd, so an active window set in
    // m_pActiveWnd does not replace it.
    if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible()) {
      AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
      pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
    }
    return TRUE;
  }
  if (lCount == 1) AfxDeleteTempMaps();
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // The same mouse position again is not new activity.
    if (m_ptCursorLast == pMsg->pt && pMsg->message == m_nMsgLast) return FALSE;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return TRUE;
  }
  // Paint and the caret's blink timer do not restart idle processing.
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

// The answer must suit the message that failed: -1 for WM_CREATE makes window creation fail, and
// validating after WM_PAINT stops Windows from sending the same paint again, and with it the same
// error, without end.
LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg) {
  LRESULT lResult = 0;
  if (pMsg != NULL) {
    if (pMsg->message == WM_CREATE) lResult = -1;
    else if (pMsg->message == WM_PAINT && pMsg->hwnd != NULL) ::ValidateRect(pMsg->hwnd, NULL);
  }
  // A cancelled operation is not an error to show.
  if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONEXCLAMATION | MB_OK);
  return lResult;
}

BOOL AFXAPI AfxPumpMessage() {
  if (CWinThread* pThread = AfxGetThread()) return pThread->PumpMessage();
  // Kept in the thread's state so that a modal loop can pass a quit's exit code on.
  MSG& msg = AfxGetWinThreadState()->m_msgPumped;
  if (!::GetMessageA(&msg, NULL, 0, 0)) return FALSE;
  BOOL bTaken = FALSE;
  _AfxGuard([&] { bTaken = AfxPreTranslateMessage(&msg); }, &msg);
  if (!bTaken) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return TRUE;
}

// Must choose the same structure as AfxPumpMessage, so a modal loop has to ask on the thread that
// pumped and before it pumps again.
const MSG* AFXAPI _AfxGetPumpedMessage() {
  if (CWinThread* pThread = AfxGetThread()) return &pThread->m_msgCur;
  return &AfxGetWinThreadState()->m_msgPumped;
}

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg) {
  if (CWinThread* pThread = AfxGetThread()) return pThread->IsIdleMessage(pMsg);
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinThread* pThread = AfxGetThread()) return pThread->PreTranslateMessage(pMsg);
  return CWnd::WalkPreTranslateTree(NULL, pMsg);
}

// ---- CWinApp ------------------------------------------------------------------------------
namespace {
// Looks the application up at each call, so an override of DoMessageBox takes effect, and boxes
// still appear when there is no application object.
int AppMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  CWinApp* pApp = AfxGetApp();
  if (pApp != NULL) return pApp->DoMessageBox(lpszText, nType, nIDHelp);
  return AfxDefaultMessageBox(lpszText, nType, nIDHelp);
}

HWND PromptOwner() { return AfxGetMainWnd()->GetSafeHwnd(); }

LPSTR DupString(LPCSTR lpsz) { return lpsz != NULL ? _strdup(lpsz) : NULL; }
}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_pszAppName(NULL), m_hInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL), m_pszRegistryKey(NULL),
      m_pszProfileName(NULL), m_pszExeName(NULL), m_pszHelpFilePath(NULL), m_bHelpMode(FALSE), m_hDevMode(NULL),
      m_hDevNames(NULL), m_dwPromptContext(0), m_nWaitCursorCount(0), m_hcurWaitCursorRestore(NULL) {
  // Touches no window and no thread state: the object is built during static
  // construction (of a program or of a library being loaded).
  m_bAutoDelete = FALSE;
  // AfxGetThread compares this id, so the object must be built on the thread that will run its
  // message loop. GetCurrentThread gives only a pseudo handle meaning the caller; duplicating it
  // makes a real one that other threads can use and the base destructor can close.
  m_nThreadID = ::GetCurrentThreadId();
  ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &m_hThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
  pModuleState->m_pCurrentWinApp = this;
  m_hInstance = pModuleState->m_hCurrentInstanceHandle;
  SetAppName(lpszAppName);
  AfxSetAppMessageBoxProc(&AppMessageBox);
  AfxSetMainWndProc(&PromptOwner);
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
  if (pModuleState->m_pCurrentWinApp == this) pModuleState->m_pCurrentWinApp = NULL;
  // Compared by address, and before the string is freed, so the module state is not left pointing
  // at freed memory.
  if (pModuleState->m_lpszCurrentAppName == m_pszAppName) pModuleState->m_lpszCurrentAppName = NULL;
  // These strings come from _strdup, so a derived class that replaces one must also allocate it
  // with malloc or _strdup.
  free((void*)m_pszAppName);
  free((void*)m_pszRegistryKey);
  free((void*)m_pszProfileName);
  free((void*)m_pszExeName);
  free((void*)m_pszHelpFilePath);
  if (m_hDevMode != NULL) ::GlobalFree(m_hDevMode);
  if (m_hDevNames != NULL) ::GlobalFree(m_hDevNames);
}

// The new copy is made and published before the old string is freed, so passing the current name
// itself works and the module state stays valid throughout.
void CWinApp::SetAppName(LPCSTR lpszAppName) {
  if (lpszAppName == NULL) return;
  LPCSTR pOld = m_pszAppName;
  m_pszAppName = DupString(lpszAppName);
  AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
  free((void*)pOld);
}

BOOL CWinApp::InitApplication() { return TRUE; }

// Unlike the CWinThread default, this lets an application without an override go on to Run.
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

int CWinApp::Run() {
  // Without a main window nothing would ever end the loop.
  if (m_pMainWnd == NULL) AfxPostQuitMessage(0);
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg) {
  return CWinThread::ProcessWndProcException(e, pMsg);
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
  return AfxDefaultMessageBox(lpszPrompt, nType, nIDPrompt);
}

void CWinApp::DoWaitCursor(int nCode) {
  HCURSOR hcurWait = ::LoadCursorA(NULL, (LPCSTR)IDC_WAIT);
  // Shows the wait cursor again, for instance after a message box changed it, without touching the
  // count.
  if (nCode == 0) {
    if (m_nWaitCursorCount > 0) ::SetCursor(hcurWait);
    return;
  }
  // Begin, Begin, End, End takes the count through 1, 2, 1, 0. Only the first Begin saves the
  // previous cursor; the second would save the wait cursor itself. The last End puts the saved
  // cursor back.
  m_nWaitCursorCount += nCode > 0 ? 1 : -1;
  if (m_nWaitCursorCount > 0) {
    HCURSOR hcurPrev = ::SetCursor(hcurWait);
    if (nCode > 0 && m_nWaitCursorCount == 1) m_hcurWaitCursorRestore = hcurPrev;
  } else {
    // An unmatched End leaves the count at zero rather than below.
    m_nWaitCursorCount = 0;
    ::SetCursor(m_hcurWaitCursorRestore);
  }
}

HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const {
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_GROUP_CURSOR);
  return ::LoadCursorA(hInst, lpszResourceName);
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const {
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_GROUP_ICON);
  return ::LoadIconA(hInst, lpszResourceName);
}

// ---- start-up -----------------------------------------------------------------------------
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  // Done before GetModuleFileNameA, which needs the final handle to name the right module.
  if (hInstance != NULL) AfxSetInstanceHandle(hInstance);
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES};
  ::InitCommonControlsEx(&icc);
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return TRUE;
  pApp->m_hInstance = AfxGetInstanceHandle();
  pApp->m_lpCmdLine = lpCmdLine;
  pApp->m_nCmdShow = nCmdShow;
  char szPath[MAX_PATH];
  DWORD nLen = ::GetModuleFileNameA(pApp->m_hInstance, szPath, MAX_PATH);
  // A result equal to MAX_PATH means the path was cut off, so no names can be derived from it.
  if (nLen == 0 || nLen >= MAX_PATH) return FALSE;
  // Program name without folder and extension.
  LPSTR lpszTitle = szPath;
  // For C:\Apps\Demo.exe this leaves Demo.exe, which becomes Demo for the program name,
  // C:\Apps\Demo.HLP for help and Demo.INI for the profile. CharNextA steps over double-byte
  // characters whole, as their second byte can equal a backslash.
  for (LPSTR p = szPath; *p; p = ::CharNextA(p))
    if (*p == '\\' || *p == '/' || *p == ':') lpszTitle = p + 1;
  char szExeName[MAX_PATH];
  lstrcpynA(szExeName, lpszTitle, MAX_PATH);
  if (LPSTR pDot = strrchr(szExeName, '.')) *pDot = '\0';
  // Here and below, a value already set, such as by a derived constructor, is kept.
  if (pApp->m_pszExeName == NULL) pApp->m_pszExeName = DupString(szExeName);
  if (pApp->m_pszHelpFilePath == NULL) {
    char szHelp[MAX_PATH + 8];
    lstrcpynA(szHelp, szPath, MAX_PATH);
    if (LPSTR pDot = strrchr(szHelp, '.')) lstrcpyA(pDot, ".HLP");
    pApp->m_pszHelpFilePath = DupString(szHelp);
  }
  // The name given to the constructor comes first, then the title resource, then the program name.
  if (pApp->m_pszAppName == NULL) {
    CString strTitle;
    if (strTitle.LoadString(AFX_IDS_APP_TITLE) && !strTitle.IsEmpty()) pApp->SetAppName(strTitle);
    else pApp->SetAppName(szExeName);
  }
  if (pApp->m_pszProfileName == NULL) {
    CString strIni(szExeName);
    strIni += ".INI";
    pApp->m_pszProfileName = DupString(strIni);
  }
  return TRUE;
}

void AFXAPI AfxWinTerm() { _AfxGuard([] { AfxDeleteTempMaps(); }); }

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  // Remains the exit code when there is no application, when AfxWinInit or InitApplication fails,
  // or when an exception other than CException ends the run.
  int nReturnCode = -1;
  CWinApp* pApp = AfxGetApp();
  try {
    if (pApp != NULL && AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) && pApp->InitApplication()) {
      if (!pApp->InitInstance()) {
        // ExitInstance runs even when start-up failed.
        if (pApp->m_pMainWnd != NULL && pApp->m_pMainWnd->m_hWnd != NULL) pApp->m_pMainWnd->DestroyWindow();
        nReturnCode = pApp->ExitInstance();
      } else {
        nReturnCode = pApp->Run();
      }
    }
  } catch (CException* e) {
    _AfxHandleCException(e, NULL);
    _AfxGuard([&] { nReturnCode = pApp->ExitInstance(); });
  } catch (const std::exception& e) {
    _AfxHandleStdException(e.what(), NULL);
  } catch (...) {
    _AfxHandleStdException(NULL, NULL);
  }
  AfxWinTerm();
  return nReturnCode;
}
