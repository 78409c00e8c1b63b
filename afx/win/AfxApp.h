// AfxApp.h - threads and the application: CWinThread (message loop, idle processing,
// worker and user-interface threads) and CWinApp (the one application object of a
// module, its start-up, profile settings and wait cursor).
//
// Design note
//   A program defines exactly one static object of a class derived from CWinApp; its
//   constructor makes it the module's application (AfxGetApp). A program that wants the
//   framework's start-up links the object library `afx_winmain`, whose WinMain calls
//   AfxWinMain: AfxWinInit, InitApplication, InitInstance, then Run (the message loop)
//   or, when InitInstance fails, ExitInstance. ExitInstance's result is the exit code.
//   A DLL defines its application object the same way and does not link afx_winmain; its
//   application has no message loop of its own (modal dialogs pump their own).
//
//   States of a message loop (Run):
//     idle  -- no message waiting: OnIdle(0), OnIdle(1), ... until it returns FALSE
//     pump  -- messages waiting: PumpMessage one by one; any non-idle message returns
//              to idle with the count reset
//     ended -- WM_QUIT: ExitInstance, whose result Run returns
//   Invariants:
//   1. PumpMessage offers each message to PreTranslateMessage, which walks from the
//      target window up through its parents (and then the main window); a message taken
//      there is not dispatched.
//   2. OnIdle(0) updates the command user interface of the main window and its
//      descendants (WM_IDLEUPDATECMDUI); OnIdle(1) frees the thread's temporary handle
//      wrappers; OnIdle returns FALSE once it needs no more idle time.
//   3. No exception escapes the loop: one raised by idle processing or by a message
//      handler is reported through ProcessWndProcException and the loop goes on.
//   4. A worker thread (AfxBeginThread with a function) runs the function, then ends;
//      with m_bAutoDelete (the default) its CWinThread deletes itself when the thread
//      ends, so the caller keeps the pointer only if it cleared m_bAutoDelete while the
//      thread was suspended (CREATE_SUSPENDED).
//   5. Profile functions use HKCU\Software\<registry key>\<profile name>\<section> once
//      SetRegistryKey was called, else the INI file named m_pszProfileName. Sections may
//      be nested ("7.1\VIEWSVISIBLE\X"). A missing value gives the default. A store
//      installed with AfxSetProfileStore (AfxProfileStore.h) takes them all instead.
//   6. BeginWaitCursor/EndWaitCursor nest; the cursor before the outermost Begin comes
//      back with the matching End.
#pragma once

#include "AfxWnd.h"

typedef UINT (AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
public:
  CWinThread();
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  ~CWinThread() override;

  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

  CWnd* m_pMainWnd;    // the thread's main window (its end ends the loop)
  CWnd* m_pActiveWnd;  // the active window when it is not the main window
  BOOL m_bAutoDelete;  // invariant 4
  HANDLE m_hThread;
  DWORD m_nThreadID;
  MSG m_msgCur;        // the message being pumped
  LPVOID m_pThreadParams;
  AFX_THREADPROC m_pfnThreadProc;

  operator HANDLE() const { return _AfxIsNull(this) ? NULL : m_hThread; }
  int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
  BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
  DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
  DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam);
  }

  virtual CWnd* GetMainWnd();
  virtual BOOL InitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  // Reports an exception that a message handler let escape and returns the message's
  // answer (invariant 3). The caller deletes the exception afterwards; pMsg is NULL when
  // no message was being handled (thread function, idle processing).
  virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
  // Frees the object at thread end when m_bAutoDelete is set.
  virtual void Delete();

  // Dispatches a message sent to the thread itself (no window) through the map.
  BOOL DispatchThreadMessageEx(MSG* pMsg);

protected:
  CPoint m_ptCursorLast;
  UINT m_nMsgLast;

private:
  void CommonConstruct();
  friend unsigned __stdcall _AfxThreadEntry(void* pParam);
};

// ---------------------------------------------------------------------------------------
class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
public:
  explicit CWinApp(LPCSTR lpszAppName = NULL);
  ~CWinApp() override;

  LPCSTR m_pszAppName;        // title of the application (message box caption)
  HINSTANCE m_hInstance;
  LPSTR m_lpCmdLine;          // command tail (after the program name)
  int m_nCmdShow;
  LPCSTR m_pszRegistryKey;    // NULL: profile in an INI file (invariant 5)
  LPCSTR m_pszProfileName;
  LPCSTR m_pszExeName;        // program file name without extension
  LPCSTR m_pszHelpFilePath;
  BOOL m_bHelpMode;
  HGLOBAL m_hDevMode;         // printer settings of the printing framework
  HGLOBAL m_hDevNames;
  DWORD m_dwPromptContext;
  int m_nWaitCursorCount;     // invariant 6
  HCURSOR m_hcurWaitCursorRestore;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  BOOL OnIdle(LONG lCount) override;
  LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;
  // Every AfxMessageBox of the module passes here; the default shows the box through
  // the prompt seam with the application's title.
  virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  // 1 begin, 0 restore, -1 end (invariant 6).
  virtual void DoWaitCursor(int nCode);

  // ---- profile (invariant 5)
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  HKEY GetAppRegistryKey();                // caller closes
  HKEY GetSectionKey(LPCSTR lpszSection);  // caller closes; created when missing
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = NULL);
  // lpszEntry NULL deletes the section, lpszValue NULL deletes the entry.
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  // *ppData is allocated with new[]; the caller deletes it.
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // ---- resources
  HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCEA(nIDResource)); }
  HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(NULL, lpszCursorName); }
  HCURSOR LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursorA(NULL, MAKEINTRESOURCEA(nIDCursor)); }
  HICON LoadIcon(LPCSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }
  HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(NULL, lpszIconName); }
  HICON LoadOEMIcon(UINT nIDIcon) const { return ::LoadIconA(NULL, MAKEINTRESOURCEA(nIDIcon)); }

private:
  void SetAppName(LPCSTR lpszAppName);
  friend BOOL AFXAPI AfxWinInit(HINSTANCE, HINSTANCE, LPSTR, int);
};

// The module's application object and the current thread's objects.
CWinApp* AFXAPI AfxGetApp();
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();

// Start-up of a program (afx_winmain's WinMain calls AfxWinMain).
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxWinTerm();

// Threads (invariant 4). nPriority is applied before the thread starts.
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// A user-interface thread: the class (derived from CWinThread, DYNCREATE) is created,
// then InitInstance and Run run on the new thread.
CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// Ends the calling thread from inside its function (its CWinThread is deleted when auto).
[[noreturn]] void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
void AFXAPI AfxPostQuitMessage(int nExitCode);

// One message of the current thread's loop (modal loops use it); FALSE on WM_QUIT.
BOOL AFXAPI AfxPumpMessage();
BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg);
BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);

// The wait cursor for the life of a scope.
class CWaitCursor {
public:
  CWaitCursor() { AfxGetApp() ? AfxGetApp()->DoWaitCursor(1) : (void)0; }
  ~CWaitCursor() { AfxGetApp() ? AfxGetApp()->DoWaitCursor(-1) : (void)0; }
  void Restore() { AfxGetApp() ? AfxGetApp()->DoWaitCursor(0) : (void)0; }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};
