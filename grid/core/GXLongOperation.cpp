/*
 * Runs nested long operations on a thread: counts them, shows progress after a delay, pumps
 * messages and asks about a cancel. Each scope object registers on construction and withdraws on
 * destruction, forwarding to the installed implementation or, without one, just keeping the count.
 * All levels share one per-thread state, so operations must end in the reverse order of their
 * start. Work loops poll NeedMessages or DoMessages; both go through ShowStatus, which does
 * nothing until the display is due, then writes the line unless locked and pumps messages.
 */
#include "GXLongOperation.h"

#include <afxwin.h>

#include "GXAppData.h"

GX_WAIT_STATE::GX_WAIT_STATE()
    : m_nTicksFirstTime(750), m_nTicksContinued(1500), m_bWaitForCancel(TRUE), m_nPercentDone(-1), m_nRefCount(0),
      m_nLockedLevel(-1), m_bCursorShown(FALSE), m_bCancelKeyPressed(FALSE), m_bAbortState(FALSE),
      m_bRollbackConfirmed(FALSE), m_bCanAbort(TRUE), m_bCanRollback(TRUE), m_pfnTicks(NULL), m_nSpinnerStep(0),
      m_hWndStatus(NULL) {}

GX_WAIT_STATE::~GX_WAIT_STATE() {
  for (size_t i = 0; i < m_pszLevelText.size(); ++i)
    if (m_bOwnLevelText[i]) delete[] m_pszLevelText[i];
}

namespace {
// The level tables reach at least nLevel.
void GXLongOp_Reserve(GX_WAIT_STATE* s, int nLevel) {
  // Both tables grow together and never shrink, so one size check covers them: size 1 and level 2
  // give size 3, the new slots null and not owned.
  if (nLevel < 0 || (size_t)nLevel < s->m_pszLevelText.size()) return;
  s->m_pszLevelText.resize((size_t)nLevel + 1, NULL);
  s->m_bOwnLevelText.resize((size_t)nLevel + 1, 0);
}
}  // namespace

static CThreadLocal<GX_WAIT_STATE> _gxWaitState;

GX_WAIT_STATE* AFXAPI GXGetWaitState() { return _gxWaitState.GetData(); }

static CGXAbstractLongOperationImp* LongOpImp() { return GXGetAppData()->m_pLongOperationImp; }

CGXLongOperation::CGXLongOperation()
    : m_dwTickStart(0), m_dwTickLastDisplay(0), m_pszStatusText(NULL), m_bStarted(FALSE), m_bUpdateStatusBar(FALSE) {
  if (CGXAbstractLongOperationImp* p = LongOpImp()) {
    p->Start(this);
  } else {
    GXGetWaitState()->m_nRefCount++;
    m_dwTickStart = m_dwTickLastDisplay = CGXLongOperation::GetTicks();
    m_bStarted = m_bUpdateStatusBar = TRUE;
  }
}

CGXLongOperation::~CGXLongOperation() {
  if (CGXAbstractLongOperationImp* p = LongOpImp())
    p->End(this);
  else if (GXGetWaitState()->m_nRefCount > 0)
    GXGetWaitState()->m_nRefCount--;
}

void CGXLongOperation::SetStatusText(LPCSTR pszText, BOOL bCopyBuffer) {
  if (CGXAbstractLongOperationImp* p = LongOpImp()) p->SetStatusText(this, pszText, bCopyBuffer);
}

void CGXLongOperation::FreeStatusText() {
  if (CGXAbstractLongOperationImp* p = LongOpImp()) p->FreeStatusText(this);
}

BOOL CGXLongOperation::IsDisplayDue() const {
  GX_WAIT_STATE* pState = GXGetWaitState();
  // A last display at 0xFFFFFF00 and a tick count of 0x300 now give 0x400, or 1024 ticks, which is
  // past the default first delay of 750.
  const DWORD dwElapsed = CGXLongOperation::GetTicks() - m_dwTickLastDisplay;  // unsigned: survives wrap
  // Once the cursor is on, even a newly nested operation waits the continued delay, counted from
  // its own start.
  const int nDelay = pState->m_bCursorShown ? pState->m_nTicksContinued : pState->m_nTicksFirstTime;
  return dwElapsed > (DWORD)nDelay;
}

BOOL CGXLongOperation::NeedMessages() {
  CGXAbstractLongOperationImp* p = LongOpImp();
  return p != NULL && p->NeedMessages(this);
}

BOOL CGXLongOperation::DoMessages(BOOL& bCanceled) {
  bCanceled = FALSE;
  CGXAbstractLongOperationImp* p = LongOpImp();
  return p != NULL && p->DoMessages(this, bCanceled);
}

void CGXLongOperation::ProcessMessages() {
  if (CGXAbstractLongOperationImp* p = LongOpImp()) p->ProcessMessages(this);
}

void AFXAPI CGXLongOperation::SetTicksFirstTime(int nTicks) { GXGetWaitState()->m_nTicksFirstTime = nTicks; }
void AFXAPI CGXLongOperation::SetTicksContinued(int nTicks) { GXGetWaitState()->m_nTicksContinued = nTicks; }
int AFXAPI CGXLongOperation::GetCurrentLevel() { return GXGetWaitState()->m_nRefCount - 1; }

BOOL AFXAPI CGXLongOperation::IsLocked() {
  GX_WAIT_STATE* pState = GXGetWaitState();
  // A lock set at level 0 binds levels 1 and deeper, while level 0 itself can still change the
  // text or unlock.
  return pState->m_nLockedLevel != -1 && GetCurrentLevel() > pState->m_nLockedLevel;
}

void AFXAPI CGXLongOperation::SetLockedState(BOOL bLocked) {
  if (IsLocked()) return;
  // When idle the current level is -1, which equals the unlocked value, so locking then has no
  // effect.
  GXGetWaitState()->m_nLockedLevel = bLocked ? GetCurrentLevel() : -1;
}

void AFXAPI CGXLongOperation::SetPercentDone(int nPercent) {
  if (IsLocked()) return;
  // 150 is stored as 100; a negative value passes through and makes ShowStatus draw the spinner
  // instead of a percentage.
  GXGetWaitState()->m_nPercentDone = nPercent > 100 ? 100 : nPercent;
}

void AFXAPI CGXLongOperation::SetCanAbort(BOOL bAbort) { GXGetWaitState()->m_bCanAbort = bAbort; }
void AFXAPI CGXLongOperation::SetCanRollback(BOOL bRollback) { GXGetWaitState()->m_bCanRollback = bRollback; }
BOOL AFXAPI CGXLongOperation::GetAbortState() { return GXGetWaitState()->m_bAbortState; }
BOOL AFXAPI CGXLongOperation::GetRollbackConfirmedState() { return GXGetWaitState()->m_bRollbackConfirmed; }
void AFXAPI CGXLongOperation::SetCancelText(LPCSTR pszText) { GXGetWaitState()->m_sCancelText = pszText; }
void AFXAPI CGXLongOperation::SetDoneText(LPCSTR pszText) { GXGetWaitState()->m_sDoneText = pszText; }
GXTICKSOURCE AFXAPI CGXLongOperation::SetTickSource(GXTICKSOURCE pfn) {
  GXTICKSOURCE pOld = GXGetWaitState()->m_pfnTicks;
  GXGetWaitState()->m_pfnTicks = pfn;
  return pOld;
}
DWORD AFXAPI CGXLongOperation::GetTicks() {
  GXTICKSOURCE pfn = GXGetWaitState()->m_pfnTicks;
  return pfn != NULL ? pfn() : ::GetTickCount();
}

// ---------------------------------------------------------------------------------------
// The application's long-operation feature.

// The progress text goes to the main window when it is a frame window (its message line).
static HWND FindStatusBar() {
  CWnd* pMain = AfxGetMainWnd();
  if (pMain == NULL || pMain->m_hWnd == NULL || !pMain->IsFrameWnd()) return NULL;
  return pMain->m_hWnd;
}

void CGXLongOperationImp::Start(CGXLongOperation* pOp) {
  GX_WAIT_STATE* s = GXGetWaitState();
  const int nLevel = s->m_nRefCount++;
  if (nLevel == 0) {
    s->m_nLockedLevel = -1;
    s->m_nPercentDone = -1;
    s->m_bCancelKeyPressed = FALSE;
    s->m_bCursorShown = FALSE;
    s->m_bCanAbort = TRUE;
    // Rollback is off for each outermost operation, so SetCanRollback must be called after the
    // operation is constructed.
    s->m_bCanRollback = FALSE;
    pOp->m_pszStatusText = s->m_sDefaultStatusText;
    s->m_hWndStatus = FindStatusBar();
  } else {
    GXLongOp_Reserve(s, nLevel);
    // A nested operation shows its parent's text until it sets its own.
    pOp->m_pszStatusText = s->m_pszLevelText[(size_t)nLevel - 1];
  }
  GXLongOp_Reserve(s, nLevel);
  if (s->m_pszLevelText[(size_t)nLevel] == NULL) s->m_pszLevelText[(size_t)nLevel] = pOp->m_pszStatusText;
  // Nested starts clear these answers too, so a caller must read them before it starts another
  // operation.
  s->m_bAbortState = FALSE;
  s->m_bRollbackConfirmed = FALSE;
  pOp->m_dwTickStart = pOp->m_dwTickLastDisplay = CGXLongOperation::GetTicks();
  pOp->m_bStarted = pOp->m_bUpdateStatusBar = TRUE;
}

void CGXLongOperationImp::End(CGXLongOperation* pOp) {
  GX_WAIT_STATE* s = GXGetWaitState();
  // The text goes before the count drops, because FreeStatusText finds the slot from the current
  // count.
  FreeStatusText(pOp);
  const int nLevel = s->m_nRefCount - 1;
  // An inherited or borrowed pointer must not stay behind, or the next operation at this level
  // would leave it in place, since Start fills only null slots.
  if (nLevel >= 0 && (size_t)nLevel < s->m_pszLevelText.size()) s->m_pszLevelText[(size_t)nLevel] = NULL;
  if (s->m_nRefCount > 0) s->m_nRefCount--;
  if (s->m_nRefCount == 0 && s->m_bCursorShown) {
    s->m_bCursorShown = FALSE;
    ::SetCursor(::LoadCursorA(NULL, MAKEINTRESOURCEA(32512)));
    if (s->m_hWndStatus != NULL && ::IsWindow(s->m_hWndStatus))
      ::SendMessageA(s->m_hWndStatus, 0x0362, 0, (LPARAM)(LPCSTR)s->m_sDoneText);
  }
}

void CGXLongOperationImp::FreeStatusText(CGXLongOperation*) {
  GX_WAIT_STATE* s = GXGetWaitState();
  const int nLevel = s->m_nRefCount - 1;
  if (nLevel < 0 || (size_t)nLevel >= s->m_pszLevelText.size() || !s->m_bOwnLevelText[(size_t)nLevel]) return;
  delete[] s->m_pszLevelText[(size_t)nLevel];
  s->m_pszLevelText[(size_t)nLevel] = NULL;
  s->m_bOwnLevelText[(size_t)nLevel] = FALSE;
}

int CGXLongOperationImp::SetStatusText(CGXLongOperation* pOp, LPCSTR pszText, BOOL bCopyBuffer) {
  const int nLevel = CGXLongOperation::GetCurrentLevel();
  if (CGXLongOperation::IsLocked() || nLevel < 0) return nLevel;
  GX_WAIT_STATE* s = GXGetWaitState();
  GXLongOp_Reserve(s, nLevel);
  // Clears the ownership flag as well, so a borrowed pointer stored below is never deleted.
  FreeStatusText(pOp);
  if (bCopyBuffer && pszText != NULL) {
    const size_t n = strlen(pszText) + 1;
    char* p = new char[n];
    memcpy(p, pszText, n);
    s->m_pszLevelText[(size_t)nLevel] = p;
    s->m_bOwnLevelText[(size_t)nLevel] = TRUE;
  } else {
    // An uncopied text must stay valid while this level shows it; null makes ShowStatus use the
    // default text.
    s->m_pszLevelText[(size_t)nLevel] = pszText;
  }
  pOp->m_pszStatusText = s->m_pszLevelText[(size_t)nLevel];
  return nLevel;
}

// Writes the status line; FALSE when the display is not due yet. NeedMessages shows the
// level text with the percent or the spinner; DoMessages adds the cancel hint before the
// spinner.
BOOL CGXLongOperationImp::ShowStatus(CGXLongOperation* pOp, BOOL bCancelHint) {
  if (!pOp->IsDisplayDue()) return FALSE;
  GX_WAIT_STATE* s = GXGetWaitState();
  // A lock withholds the text only; messages are still pumped below.
  if (pOp->m_bUpdateStatusBar && !CGXLongOperation::IsLocked()) {
    CString line(pOp->m_pszStatusText != NULL ? pOp->m_pszStatusText : (LPCSTR)s->m_sDefaultStatusText);
    if (s->m_nPercentDone >= 0) {
      CString sPercent;
      sPercent.Format(" %3d%%. ", s->m_nPercentDone);
      line += sPercent;
    }
    if (bCancelHint && s->m_bCanAbort) line += "   " + s->m_sCancelText;
    if (s->m_nPercentDone < 0) {
      static const char* const kSpinner[] = {"  -", "  \\", "  |", "  /"};
      line += kSpinner[s->m_nSpinnerStep];
      s->m_nSpinnerStep = (s->m_nSpinnerStep + 1) % 4;
    }
    s->m_sStatusLine.assign((LPCSTR)line, (size_t)line.GetLength());
    if (s->m_hWndStatus != NULL && ::IsWindow(s->m_hWndStatus))
      ::SendMessageA(s->m_hWndStatus, 0x0362, 0, (LPARAM)s->m_sStatusLine.c_str());
  }
  // Pumping turns on the cursor flag, which switches IsDisplayDue from the first delay to the
  // continued one.
  ProcessMessages(pOp);
  // Taken after the pump, so time spent in handlers does not count toward the next delay.
  pOp->m_dwTickLastDisplay = CGXLongOperation::GetTicks();
  return TRUE;
}

void CGXLongOperationImp::AskCancel(BOOL& bCanceled) {
  GX_WAIT_STATE* s = GXGetWaitState();
  // Cleared before the question, so one key press asks once.
  s->m_bCancelKeyPressed = FALSE;
  if (!s->m_bWaitForCancel) {
    bCanceled = TRUE;
    s->m_bRollbackConfirmed = s->m_bCanRollback;
  } else if (s->m_bCanRollback) {
    const int n = AfxMessageBox(s->m_sAbortQuestion, MB_ABORTRETRYIGNORE | MB_ICONQUESTION);
    // Abort cancels without rollback, Retry cancels and confirms rollback, and Ignore lets the
    // work go on.
    bCanceled = n == IDABORT || n == IDRETRY;
    s->m_bRollbackConfirmed = n == IDRETRY;
  } else {
    bCanceled = AfxMessageBox(s->m_sAbortQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  s->m_bAbortState = bCanceled;
}

BOOL CGXLongOperationImp::DoMessages(CGXLongOperation* pOp, BOOL& bCanceled) {
  bCanceled = FALSE;
  if (!ShowStatus(pOp, TRUE)) return FALSE;
  GX_WAIT_STATE* s = GXGetWaitState();
  // ShowStatus has just pumped the queue, so Esc pressed since the last display is answered in
  // this same call.
  if (s->m_bCanAbort && s->m_bCancelKeyPressed) AskCancel(bCanceled);
  return TRUE;
}

BOOL CGXLongOperationImp::NeedMessages(CGXLongOperation* pOp) { return ShowStatus(pOp, FALSE); }

void CGXLongOperationImp::ProcessMessages(CGXLongOperation*) {
  GX_WAIT_STATE* s = GXGetWaitState();
  if (!s->m_bCursorShown) {
    s->m_bCursorShown = TRUE;
    ::SetCursor(::LoadCursorA(NULL, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
  }
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    // The quit message is posted again for the outer message loop, and pumping stops at once so
    // that it isn't taken a second time.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      return;
    }
    if (msg.message == WM_KEYDOWN) {
      if (msg.wParam == VK_ESCAPE || msg.wParam == VK_CANCEL) s->m_bCancelKeyPressed = TRUE;
      // Key presses are dropped; Esc and Cancel leave just the flag for DoMessages.
      continue;
    }
    // Keyboard, mouse and command input would change the grid under the operation.
    if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
        (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) || msg.message == WM_COMMAND)
      continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  // Idle work runs until OnIdle returns zero, since the application's own loop gets no turn during
  // the operation.
  if (CWinApp* pApp = AfxGetApp())
    for (LONG n = 0; pApp->OnIdle(n); ++n) {
    }
}

void AFXAPI GXEnableLongOperation() {
  CGXAppData* p = GXGetAppData();
  // Repeated calls keep the first implementation; operations look the slot up on each call, so
  // forwarding starts with their next one.
  if (p->m_pLongOperationImp == NULL) p->m_pLongOperationImp = new CGXLongOperationImp;
}
