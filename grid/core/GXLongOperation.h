// GXLongOperation.h - long grid operations: a scope object that shows progress after a
// delay, keeps the user interface alive and lets the user cancel with Esc.
//
// Design note
//   A long operation is a CGXLongOperation on the stack for the time of the work; operations
//   nest, and what the nested ones share lives once per thread in GX_WAIT_STATE. Display,
//   message pump and cancel question belong to the application's long-operation feature
//   (module data slot 51, CGXLongOperationImp); the scope object forwards to it. Without
//   the feature a long operation only counts its nesting level.
//   States of a thread: idle (level 0) -> running (level >= 1, display not yet due) ->
//   shown (the wait cursor is on, status text written) -> idle when the outermost one ends.
//   Invariants:
//   1. GetCurrentLevel() is the number of running operations minus one (-1 when idle).
//   2. SetPercentDone stores at most 100; nothing changes while IsLocked().
//   3. IsDisplayDue is FALSE for the first delay (750 ms) of an outermost operation and
//      depends on nothing but the thread state and the operation's tick counts.
//   4. A cancel is reported by DoMessages, never raised; raising and rolling back are the
//      caller's decisions.
//   5. Every nesting level keeps a status text of its own: the level tables and the status
//      line grow as needed (no fixed limit of levels or characters).
//   6. Busy signal: GetCurrentLevel() >= 0 while any long operation runs on the thread. A
//      long operation pumps messages (timers and painting go on, input is dropped), so a
//      timer handler of the program that starts database reads, planning runs or grid
//      changes must do nothing while the signal is set (and try again later).
//   7. Time comes from the thread's tick source (GetTickCount unless a test sets another),
//      so the delays can be tested without waiting.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

class CGXLongOperation;

typedef DWORD(AFXAPI* GXTICKSOURCE)();

class GX_WAIT_STATE : public CNoTrackObject {
public:
  GX_WAIT_STATE();
  ~GX_WAIT_STATE();

  int m_nTicksFirstTime;
  int m_nTicksContinued;
  BOOL m_bWaitForCancel;  // ask before cancelling
  CString m_sDefaultStatusText;
  CString m_sDoneText;
  CString m_sCancelText;
  int m_nPercentDone;
  int m_nRefCount;        // nesting level
  int m_nLockedLevel;
  BOOL m_bCursorShown;
  BOOL m_bCancelKeyPressed;
  BOOL m_bAbortState;
  BOOL m_bRollbackConfirmed;
  BOOL m_bCanAbort;
  BOOL m_bCanRollback;
  CString m_sAbortQuestion;
  // Per nesting level: its text and whether the text is an owned copy (grown on demand).
  std::vector<LPCSTR> m_pszLevelText;
  std::vector<BYTE> m_bOwnLevelText;
  std::string m_sStatusLine;  // the line last sent to the status window
  GXTICKSOURCE m_pfnTicks;
  int m_nSpinnerStep;
  HWND m_hWndStatus;
};

GX_WAIT_STATE* AFXAPI GXGetWaitState();

class CGXLongOperation {
public:
  CGXLongOperation();
  ~CGXLongOperation();
  CGXLongOperation(const CGXLongOperation&) = delete;
  CGXLongOperation& operator=(const CGXLongOperation&) = delete;

  void SetStatusText(LPCSTR pszText, BOOL bCopyBuffer = TRUE);
  void FreeStatusText();
  BOOL IsDisplayDue() const;
  BOOL NeedMessages();
  BOOL DoMessages(BOOL& bCanceled);
  void ProcessMessages();

  static void AFXAPI SetTicksFirstTime(int nTicks);
  static void AFXAPI SetTicksContinued(int nTicks);
  static int AFXAPI GetCurrentLevel();
  static BOOL AFXAPI IsLocked();
  static void AFXAPI SetLockedState(BOOL bLocked);
  static void AFXAPI SetPercentDone(int nPercent);
  static void AFXAPI SetCanAbort(BOOL bAbort);
  static void AFXAPI SetCanRollback(BOOL bRollback);
  static BOOL AFXAPI GetAbortState();
  static BOOL AFXAPI GetRollbackConfirmedState();
  static void AFXAPI SetCancelText(LPCSTR pszText);
  static void AFXAPI SetDoneText(LPCSTR pszText);
  // Replaces the thread's tick source (null: GetTickCount); answers the previous one.
  static GXTICKSOURCE AFXAPI SetTickSource(GXTICKSOURCE pfn);
  static DWORD AFXAPI GetTicks();

  DWORD m_dwTickStart;
  DWORD m_dwTickLastDisplay;
  LPCSTR m_pszStatusText;
  BOOL m_bStarted;
  BOOL m_bUpdateStatusBar;
};

// Slot 51 of the module data: display, message pump and cancel handling.
class CGXAbstractLongOperationImp {
public:
  virtual ~CGXAbstractLongOperationImp() {}
  virtual void Start(CGXLongOperation* pOp) = 0;
  virtual void End(CGXLongOperation* pOp) = 0;
  virtual void FreeStatusText(CGXLongOperation* pOp) = 0;
  virtual int SetStatusText(CGXLongOperation* pOp, LPCSTR pszText, BOOL bCopyBuffer) = 0;
  virtual BOOL DoMessages(CGXLongOperation* pOp, BOOL& bCanceled) = 0;
  virtual BOOL NeedMessages(CGXLongOperation* pOp) = 0;
  virtual void ProcessMessages(CGXLongOperation* pOp) = 0;
};

class CGXLongOperationImp : public CGXAbstractLongOperationImp {
public:
  void Start(CGXLongOperation* pOp) override;
  void End(CGXLongOperation* pOp) override;
  void FreeStatusText(CGXLongOperation* pOp) override;
  int SetStatusText(CGXLongOperation* pOp, LPCSTR pszText, BOOL bCopyBuffer) override;
  BOOL DoMessages(CGXLongOperation* pOp, BOOL& bCanceled) override;
  BOOL NeedMessages(CGXLongOperation* pOp) override;
  void ProcessMessages(CGXLongOperation* pOp) override;

private:
  BOOL ShowStatus(CGXLongOperation* pOp, BOOL bCancelHint);
  void AskCancel(BOOL& bCanceled);
};

// Fills slot 51 when it is empty.
void AFXAPI GXEnableLongOperation();
