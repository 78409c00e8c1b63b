// AfxWnd.h - CWnd, the C++ object of a window, and the window-message map entries.
//
// Design note
//   A CWnd is bound to at most one window handle (m_hWnd). The binding is one of:
//   - owned: Create/CreateEx made the window; the object is in the thread's permanent
//     handle map and its window procedure is AfxWndProc, which dispatches every message
//     to WindowProc -> OnWndMsg (message map) -> DefWindowProc (the previous procedure);
//   - subclassed: SubclassWindow/SubclassDlgItem took over an existing window (a dialog
//     control) the same way; UnsubclassWindow gives it back;
//   - attached: Attach put the handle in the permanent map without a window procedure;
//   - borrowed: m_hWnd was set directly (a helper that works on another object's window,
//     or a temporary object from FromHandle). A borrowed window is never destroyed by
//     the object.
//   The C++ object exists before the first message of a window it creates (WM_GETMINMAXINFO,
//   WM_NCCREATE, WM_CREATE): a CBT hook binds the handle as soon as it exists.
//
//   Invariants:
//   1. No exception leaves a window procedure, hook or callback of the layer: AfxWndProc
//      catches CException* (reported through the thread's ProcessWndProcException, then
//      Delete) and any C++ exception (reported), and answers the message with a safe
//      default (WM_CREATE fails with -1, WM_PAINT validates the window).
//   2. A window's binding ends at WM_NCDESTROY: the previous window procedure is put back,
//      the handle leaves the map, then PostNcDestroy runs (it may delete the object).
//   3. When the thread's main window ends, the thread's message loop gets WM_QUIT.
//   4. Default() passes the message being handled (GetCurrentMessage) to DefWindowProc;
//      it is kept per thread and restored after nested messages.
//   5. Notifications from child controls (WM_COMMAND, WM_NOTIFY, owner-draw, colour and
//      scroll messages) are first offered to the control's own object (reflection,
//      OnChildNotify); the parent handles them only when the control did not.
//   6. The destructor destroys only a window the object owns (invariant 2's binding);
//      it never destroys a borrowed window.
#pragma once

#include <shellapi.h>
#include "AfxCmdTarget.h"
#include "AfxGdi.h"

// Win32 defines these names as macros; here they are members of CWnd.
#ifdef GetNextWindow
#undef GetNextWindow
#endif

class CMenu;
class CFrameWnd;
class CScrollBar;
class CDataExchange;
struct CCreateContext;
class CWinThread;

// m_nFlags of a CWnd.
#define WF_TOOLTIPS 0x0001
#define WF_TEMPHIDE 0x0002
#define WF_STAYDISABLED 0x0004
#define WF_MODALLOOP 0x0008
#define WF_CONTINUEMODAL 0x0010
#define WF_STAYACTIVE 0x0020
#define WF_NOPOPMSG 0x0040
#define WF_MODALDISABLE 0x0080
#define WF_KEEPMINIACTIVE 0x0100
#define WF_TRACKINGTOOLTIPS 0x0400

// Flags of RunModalLoop.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

// Messages of the framework itself (0x0360 - 0x037F).
#define WM_QUERYAFXWNDPROC 0x0360
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_QUERY3DCONTROLS 0x036F
#define WM_SOCKET_NOTIFY 0x0373
#define WM_SOCKET_DEAD 0x0374
#define WM_POPMESSAGESTRING 0x0375
#define WM_HELPPROMPTADDR 0x0376
#define WM_OCC_LOADFROMSTREAM 0x0377

// The thread's window-layer state.
struct AFX_WIN_THREAD_STATE {
  CWnd* m_pWndInit;             // window being created (bound by the CBT hook)
  HHOOK m_hHookOldCbtFilter;    // installed only while a creation is under way
  int m_nCreateDepth;           // nested creations (a window made inside WM_CREATE)
  MSG m_lastSentMsg;            // message being handled (invariant 4)
  int m_nTempMapLock;           // AfxLockTempMaps nesting
  CWinThread* m_pCurrentWinThread;
  CFrameWnd* m_pRoutingFrame;   // frame a command is being routed through
  class CView* m_pRoutingView;  // view a command is being routed through
  HWND m_hWndLastFocus;
  HWND m_hLockoutNotifyWindow;  // window whose control notifications UpdateData mutes
  BOOL m_bInMsgFilter;
  MSG m_msgPumped;              // last message AfxPumpMessage took on a thread without a thread object
};
AFX_WIN_THREAD_STATE* AFXAPI AfxGetWinThreadState();

// The window procedure of every window the layer owns or subclasses.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Calls pWnd->WindowProc with the current-message bookkeeping and exception barrier of
// invariant 1 (for messages the layer delivers directly, without SendMessage).
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
WNDPROC AFXAPI AfxGetAfxWndProc();

// Window classes. The returned name stays valid for the life of the module.
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0, HICON hIcon = 0);
// Registers a class unless this module already did; TRUE when it is registered.
BOOL AFXAPI AfxRegisterClass(WNDCLASSA* lpWndClass);
// The framework's own window classes: DefWindowProc, the arrow cursor, the given style and
// background. When cs names no class, registers lpszClassName (once) and puts it in cs.
BOOL AFXAPI AfxDefaultWndClass(CREATESTRUCTA& cs, LPCSTR lpszClassName, UINT nClassStyle, HBRUSH hbrBackground);
// The class of a plain CWnd created with no class name.
#define AFX_WND_CLASS "AfxWnd"

// Hooks the next window created on this thread to pWnd (CreateEx and dialogs use it).
void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
// Ends the hook; TRUE when the hook found its window.
BOOL AFXAPI AfxUnhookWindowCreate();

// ---------------------------------------------------------------------------------------
class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
public:
  HWND m_hWnd;
  HWND m_hWndOwner;  // owner kept when the owner is not the parent
  UINT m_nFlags;     // WF_
  WNDPROC m_pfnSuper;  // window procedure before AfxWndProc (NULL: DefWindowProc)
  int m_nModalResult;

  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  CWnd();
  explicit CWnd(HWND hWnd);  // borrows hWnd (invariant 6)
  ~CWnd() override;

  operator HWND() const { return _AfxIsNull(this) ? NULL : m_hWnd; }
  HWND GetSafeHwnd() const { return _AfxIsNull(this) ? NULL : m_hWnd; }
  BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
  BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

  // ---- handle maps
  static CWnd* PASCAL FromHandle(HWND hWnd);
  static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  // ---- creation
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                        int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
  enum AdjustType { adjustBorder = 0, adjustOutside = 1 };
  virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);
  // Creates a modeless dialog window from a template bound to this object.
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);

  // ---- style and relations
  DWORD GetStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }
  DWORD GetExStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }
  static BOOL PASCAL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  static BOOL PASCAL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd->GetSafeHwnd(); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }
  CWnd* GetParentOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetTopLevelOwner() const;
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  virtual BOOL IsFrameWnd() const { return FALSE; }
  BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
  CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
  CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
  CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
  CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
  static CWnd* PASCAL GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm);
  // Sends a message to every child (and their children when bDeep). With bOnlyPerm only
  // windows with a permanent object get it, delivered directly to their WindowProc.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);
  static void PASCAL SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                              BOOL bOnlyPerm);
  static CWnd* PASCAL GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
  static CWnd* PASCAL FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    return FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
  }

  // ---- dialog items
  CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
  void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID); }
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
  }
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
  int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const { return ::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount); }
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
  void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
  }
  UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
  }
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
  }
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
  }
  // Dialog data exchange (AfxDialog.h): TRUE when every field was accepted.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX) {}
  // Enables and checks the dialog's controls through pTarget's update handlers.
  void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  // ---- text and font
  void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE) {
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw);
  }
  CFont* GetFont() const { return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)); }
  HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return (HICON)::SendMessageA(m_hWnd, WM_SETICON, bBigIcon, (LPARAM)hIcon); }
  HICON GetIcon(BOOL bBigIcon) const { return (HICON)::SendMessageA(m_hWnd, WM_GETICON, bBigIcon, 0); }

  // ---- size and position
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
  }
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
  }
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
  }
  void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
  void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
  void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
  }
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
  void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
  void ScreenToClient(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
  }
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2); }
  void CenterWindow(CWnd* pAlternateOwner = NULL);
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
  int SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
  int GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

  // ---- painting and visibility
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
  void EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
  CDC* GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
  CDC* GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
  CDC* GetDCEx(CRgn* prgnClip, DWORD flags) { return CDC::FromHandle(::GetDCEx(m_hWnd, (HRGN)prgnClip->GetSafeHandle(), flags)); }
  int ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  void SetRedraw(BOOL bRedraw = TRUE) { ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
  int GetUpdateRgn(CRgn* pRgn, BOOL bErase = FALSE) { return ::GetUpdateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle(), bErase); }
  void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, NULL, bErase); }
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
  void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE) { ::InvalidateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle(), bErase); }
  void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
  void ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle()); }
  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  void ShowOwnedPopups(BOOL bShow = TRUE) { ::ShowOwnedPopups(m_hWnd, bShow); }
  BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, (HRGN)prgnUpdate->GetSafeHandle(), flags);
  }
  BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
  void UnlockWindowUpdate() { ::LockWindowUpdate(NULL); }
  BOOL FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }

  // ---- timers
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = NULL) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
  }
  BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

  // ---- state, focus and capture
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
  static CWnd* PASCAL GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
  static CWnd* PASCAL GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
  static CWnd* PASCAL GetCapture() { return FromHandle(::GetCapture()); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* PASCAL GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
  void DragAcceptFiles(BOOL bAccept = TRUE);

  // ---- scrolling
  // Like the setters, these read the scroll bar control that serves the window in place of
  // its own (GetScrollBarCtrl) when there is one.
  int GetScrollPos(int nBar) const;
  void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
  BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH) {
    return ::EnableScrollBar(m_hWnd, nSBFlags, nArrowFlags);
  }
  BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
  BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  int GetScrollLimit(int nBar);
  // A sibling scroll bar control that stands in for the window's own bar (splitters);
  // none by default.
  virtual CScrollBar* GetScrollBarCtrl(int nBar) const { return NULL; }
  void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = NULL, LPCRECT lpClipRect = NULL) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
  }
  int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate, LPRECT lpRectUpdate,
                     UINT flags) {
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, (HRGN)prgnUpdate->GetSafeHandle(), lpRectUpdate, flags);
  }

  // ---- caret
  void CreateCaret(CBitmap* pBitmap) { ::CreateCaret(m_hWnd, (HBITMAP)pBitmap->GetSafeHandle(), 0, 0); }
  void CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, NULL, nWidth, nHeight); }
  void CreateGrayCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, (HBITMAP)1, nWidth, nHeight); }
  static CPoint PASCAL GetCaretPos() { POINT pt = {0, 0}; ::GetCaretPos(&pt); return pt; }
  static void PASCAL SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }
  void HideCaret() { ::HideCaret(m_hWnd); }
  void ShowCaret() { ::ShowCaret(m_hWnd); }

  // ---- menus
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
  CMenu* GetSystemMenu(BOOL bRevert) const;
  BOOL HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite);

  // ---- messages
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendNotifyMessageA(m_hWnd, message, wParam, lParam);
  }
  // The message being handled on this thread (invariant 4).
  static const MSG* PASCAL GetCurrentMessage();
  // A message box through the layer's prompt seam, owned by this window.
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = NULL, UINT nType = MB_OK);

  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Offers pMsg to PreTranslateMessage of each window from pMsg->hwnd up to hWndStop.
  static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Dispatches through the message map; TRUE when a handler took the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Reflection (invariant 5): the parent offers a child's notification to the child.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
  static BOOL PASCAL ReflectMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

  // ---- modal loops
  int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);

  // ---- default message handlers (each passes the message to Default()); derived
  // classes declare the same name and list it in their message map.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) { return (int)Default(); }
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct) { return (BOOL)Default(); }
  afx_msg void OnDestroy() { Default(); }
  afx_msg void OnNcDestroy();
  afx_msg void OnPaint() { Default(); }
  afx_msg void OnNcPaint() { Default(); }
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return (BOOL)Default(); }
  afx_msg void OnIconEraseBkgnd(CDC* pDC) { Default(); }
  afx_msg void OnSize(UINT nType, int cx, int cy) { Default(); }
  afx_msg void OnSizing(UINT nSide, LPRECT lpRect) { Default(); }
  afx_msg void OnMove(int x, int y) { Default(); }
  afx_msg void OnMoving(UINT nSide, LPRECT lpRect) { Default(); }
  afx_msg void OnTimer(UINT_PTR nIDEvent) { Default(); }
  afx_msg void OnClose() { Default(); }
  afx_msg void OnSetFocus(CWnd* pOldWnd) { Default(); }
  afx_msg void OnKillFocus(CWnd* pNewWnd) { Default(); }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point) { Default(); }
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return (BOOL)Default(); }
  afx_msg void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) { Default(); }
  afx_msg void OnMouseHover(UINT nFlags, CPoint point) { Default(); }
  afx_msg void OnMouseLeave() { Default(); }
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point) { Default(); }
  afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point) { Default(); }
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point) { Default(); }
  afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point) { Default(); }
  afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point) { Default(); }
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point) { Default(); }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
  afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
  afx_msg void OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Default(); }
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Default(); }
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return (BOOL)Default(); }
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos) { Default(); }
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) { return (int)Default(); }
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam) { Default(); }
  afx_msg UINT OnGetDlgCode() { return (UINT)Default(); }
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo) { return (BOOL)Default(); }
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) { Default(); }
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID) { Default(); }
  afx_msg BOOL OnQueryNewPalette() { return (BOOL)Default(); }
  afx_msg void OnPaletteChanged(CWnd* pFocusWnd) { Default(); }
  afx_msg void OnPaletteIsChanging(CWnd* pRealizeWnd) { Default(); }
  afx_msg void OnInitMenu(CMenu* pMenu) { Default(); }
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) { Default(); }
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) { Default(); }
  afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu) { return Default(); }
  afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu) { Default(); }
  afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu) { Default(); }
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) { Default(); }
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos) { Default(); }
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos) { Default(); }
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI) { Default(); }
  afx_msg LRESULT OnNcHitTest(CPoint point) { return Default(); }
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) { Default(); }
  afx_msg BOOL OnNcActivate(BOOL bActive) { return (BOOL)Default(); }
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) { Default(); }
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) { Default(); }
  afx_msg int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct) { return (int)Default(); }
  afx_msg void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct) { Default(); }
  afx_msg int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex) { return (int)Default(); }
  afx_msg int OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex) { return (int)Default(); }
  afx_msg void OnCaptureChanged(CWnd* pWnd) { Default(); }
  afx_msg void OnCancelMode() { Default(); }
  afx_msg void OnEnable(BOOL bEnable) { Default(); }
  afx_msg void OnSysColorChange() { Default(); }
  afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection) { Default(); }
  afx_msg void OnDropFiles(HDROP hDropInfo) { Default(); }
  afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho) { Default(); }
  afx_msg void OnParentNotify(UINT message, LPARAM lParam) { Default(); }
  afx_msg void OnChildActivate() { Default(); }
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) { Default(); }
  afx_msg void OnEnterSizeMove() { Default(); }
  afx_msg void OnExitSizeMove() { Default(); }
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) { Default(); }
  afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct) { Default(); }
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) { return (BOOL)Default(); }
  afx_msg HCURSOR OnQueryDragIcon() { return (HCURSOR)Default(); }
  afx_msg BOOL OnQueryEndSession() { return (BOOL)Default(); }
  afx_msg void OnEndSession(BOOL bEnding) { Default(); }
  afx_msg void OnTimeChange() { Default(); }
  afx_msg void OnFontChange() { Default(); }

protected:
  // Called when the window is bound by SubclassWindow or creation, before any message.
  virtual void PreSubclassWindow() {}
  // Called after WM_NCDESTROY when the object no longer has a window (invariant 2).
  virtual void PostNcDestroy() {}
  // Binds the window procedure (used by SubclassWindow and the creation hook).
  void HookWindowProc(HWND hWnd);

  DECLARE_MESSAGE_MAP()

private:
  friend LRESULT AFXAPI AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK _AfxCbtFilterHook(int, WPARAM, LPARAM);
  BOOL DispatchWndMsg(const AFX_MSGMAP_ENTRY* lpEntry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL OnCtlColorMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  const AFX_MSGMAP_ENTRY* FindWndMsgEntry(UINT message) const;
  void CleanupAfterNcDestroy();
};

// ---------------------------------------------------------------------------------------
// Window message map entries. Handler names and signatures are the documented ones.
#define _AFX_WM(msg, sig, type, fn) _AFX_ENTRY(msg, 0, 0, 0, sig, type, fn)
#define _AFX_T(ret, ...) ret (AFX_MSG_CALL CCmdTarget::*)(__VA_ARGS__)

#define ON_WM_CREATE() _AFX_WM(WM_CREATE, AfxSig_is, _AFX_T(int, LPCREATESTRUCT), &ThisClass::OnCreate)
#define ON_WM_NCCREATE() _AFX_WM(WM_NCCREATE, AfxSig_is, _AFX_T(BOOL, LPCREATESTRUCT), &ThisClass::OnNcCreate)
#define ON_WM_DESTROY() _AFX_WM(WM_DESTROY, AfxSig_vv, _AFX_T(void), &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() _AFX_WM(WM_NCDESTROY, AfxSig_vv, _AFX_T(void), &ThisClass::OnNcDestroy)
#define ON_WM_PAINT() _AFX_WM(WM_PAINT, AfxSig_vv, _AFX_T(void), &ThisClass::OnPaint)
#define ON_WM_NCPAINT() _AFX_WM(WM_NCPAINT, AfxSig_vv, _AFX_T(void), &ThisClass::OnNcPaint)
#define ON_WM_ERASEBKGND() _AFX_WM(WM_ERASEBKGND, AfxSig_bD, _AFX_T(BOOL, CDC*), &ThisClass::OnEraseBkgnd)
#define ON_WM_ICONERASEBKGND() _AFX_WM(WM_ICONERASEBKGND, AfxSig_vD, _AFX_T(void, CDC*), &ThisClass::OnIconEraseBkgnd)
#define ON_WM_SIZE() _AFX_WM(WM_SIZE, AfxSig_vwii, _AFX_T(void, UINT, int, int), &ThisClass::OnSize)
#define ON_WM_SIZING() _AFX_WM(WM_SIZING, AfxSig_vwp, _AFX_T(void, UINT, LPRECT), &ThisClass::OnSizing)
#define ON_WM_MOVE() _AFX_WM(WM_MOVE, AfxSig_vii, _AFX_T(void, int, int), &ThisClass::OnMove)
#define ON_WM_MOVING() _AFX_WM(WM_MOVING, AfxSig_vwp, _AFX_T(void, UINT, LPRECT), &ThisClass::OnMoving)
#define ON_WM_TIMER() _AFX_WM(WM_TIMER, AfxSig_vT, _AFX_T(void, UINT_PTR), &ThisClass::OnTimer)
#define ON_WM_CLOSE() _AFX_WM(WM_CLOSE, AfxSig_vv, _AFX_T(void), &ThisClass::OnClose)
#define ON_WM_SETFOCUS() _AFX_WM(WM_SETFOCUS, AfxSig_vW, _AFX_T(void, CWnd*), &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() _AFX_WM(WM_KILLFOCUS, AfxSig_vW, _AFX_T(void, CWnd*), &ThisClass::OnKillFocus)
#define ON_WM_LBUTTONDOWN() _AFX_WM(WM_LBUTTONDOWN, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() _AFX_WM(WM_LBUTTONUP, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() _AFX_WM(WM_LBUTTONDBLCLK, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() _AFX_WM(WM_RBUTTONDOWN, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() _AFX_WM(WM_RBUTTONUP, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() _AFX_WM(WM_RBUTTONDBLCLK, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() _AFX_WM(WM_MBUTTONDOWN, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnMButtonDown)
#define ON_WM_MBUTTONUP() _AFX_WM(WM_MBUTTONUP, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() _AFX_WM(WM_MBUTTONDBLCLK, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() _AFX_WM(WM_MOUSEMOVE, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnMouseMove)
#define ON_WM_MOUSEWHEEL() _AFX_WM(WM_MOUSEWHEEL, AfxSig_bwsP, _AFX_T(BOOL, UINT, short, CPoint), &ThisClass::OnMouseWheel)
#define ON_WM_MOUSEHWHEEL() _AFX_WM(WM_MOUSEHWHEEL, AfxSig_vwsP, _AFX_T(void, UINT, short, CPoint), &ThisClass::OnMouseHWheel)
#define ON_WM_MOUSEHOVER() _AFX_WM(WM_MOUSEHOVER, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnMouseHover)
#define ON_WM_MOUSELEAVE() _AFX_WM(WM_MOUSELEAVE, AfxSig_vv, _AFX_T(void), &ThisClass::OnMouseLeave)
#define ON_WM_NCLBUTTONDOWN() _AFX_WM(WM_NCLBUTTONDOWN, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() _AFX_WM(WM_NCLBUTTONUP, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() _AFX_WM(WM_NCLBUTTONDBLCLK, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() _AFX_WM(WM_NCRBUTTONDOWN, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() _AFX_WM(WM_NCRBUTTONUP, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE() _AFX_WM(WM_NCMOUSEMOVE, AfxSig_vwP, _AFX_T(void, UINT, CPoint), &ThisClass::OnNcMouseMove)
#define ON_WM_KEYDOWN() _AFX_WM(WM_KEYDOWN, AfxSig_vwww, _AFX_T(void, UINT, UINT, UINT), &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() _AFX_WM(WM_KEYUP, AfxSig_vwww, _AFX_T(void, UINT, UINT, UINT), &ThisClass::OnKeyUp)
#define ON_WM_CHAR() _AFX_WM(WM_CHAR, AfxSig_vwww, _AFX_T(void, UINT, UINT, UINT), &ThisClass::OnChar)
#define ON_WM_SYSKEYDOWN() _AFX_WM(WM_SYSKEYDOWN, AfxSig_vwww, _AFX_T(void, UINT, UINT, UINT), &ThisClass::OnSysKeyDown)
#define ON_WM_SYSKEYUP() _AFX_WM(WM_SYSKEYUP, AfxSig_vwww, _AFX_T(void, UINT, UINT, UINT), &ThisClass::OnSysKeyUp)
#define ON_WM_SYSCHAR() _AFX_WM(WM_SYSCHAR, AfxSig_vwww, _AFX_T(void, UINT, UINT, UINT), &ThisClass::OnSysChar)
#define ON_WM_DEADCHAR() _AFX_WM(WM_DEADCHAR, AfxSig_vwww, _AFX_T(void, UINT, UINT, UINT), &ThisClass::OnDeadChar)
#define ON_WM_HSCROLL() _AFX_WM(WM_HSCROLL, AfxSig_vwwS, _AFX_T(void, UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() _AFX_WM(WM_VSCROLL, AfxSig_vwwS, _AFX_T(void, UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)
#define ON_WM_CTLCOLOR() _AFX_WM(WM_CTLCOLOR, AfxSig_hDWw, _AFX_T(HBRUSH, CDC*, CWnd*, UINT), &ThisClass::OnCtlColor)
#define ON_WM_SETCURSOR() _AFX_WM(WM_SETCURSOR, AfxSig_bWww, _AFX_T(BOOL, CWnd*, UINT, UINT), &ThisClass::OnSetCursor)
#define ON_WM_CONTEXTMENU() _AFX_WM(WM_CONTEXTMENU, AfxSig_vWP, _AFX_T(void, CWnd*, CPoint), &ThisClass::OnContextMenu)
#define ON_WM_MOUSEACTIVATE() _AFX_WM(WM_MOUSEACTIVATE, AfxSig_iWww, _AFX_T(int, CWnd*, UINT, UINT), &ThisClass::OnMouseActivate)
#define ON_WM_SYSCOMMAND() _AFX_WM(WM_SYSCOMMAND, AfxSig_vwl, _AFX_T(void, UINT, LPARAM), &ThisClass::OnSysCommand)
#define ON_WM_GETDLGCODE() _AFX_WM(WM_GETDLGCODE, AfxSig_wv, _AFX_T(UINT), &ThisClass::OnGetDlgCode)
#define ON_WM_HELPINFO() _AFX_WM(WM_HELP, AfxSig_bHELPINFO, _AFX_T(BOOL, HELPINFO*), &ThisClass::OnHelpInfo)
#define ON_WM_ACTIVATE() _AFX_WM(WM_ACTIVATE, AfxSig_vwWb, _AFX_T(void, UINT, CWnd*, BOOL), &ThisClass::OnActivate)
#define ON_WM_ACTIVATEAPP() _AFX_WM(WM_ACTIVATEAPP, AfxSig_vbh, _AFX_T(void, BOOL, DWORD), &ThisClass::OnActivateApp)
#define ON_WM_QUERYNEWPALETTE() _AFX_WM(WM_QUERYNEWPALETTE, AfxSig_bv, _AFX_T(BOOL), &ThisClass::OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() _AFX_WM(WM_PALETTECHANGED, AfxSig_vW, _AFX_T(void, CWnd*), &ThisClass::OnPaletteChanged)
#define ON_WM_PALETTEISCHANGING() _AFX_WM(WM_PALETTEISCHANGING, AfxSig_vW, _AFX_T(void, CWnd*), &ThisClass::OnPaletteIsChanging)
#define ON_WM_INITMENU() _AFX_WM(WM_INITMENU, AfxSig_vM, _AFX_T(void, CMenu*), &ThisClass::OnInitMenu)
#define ON_WM_INITMENUPOPUP() _AFX_WM(WM_INITMENUPOPUP, AfxSig_vMwb, _AFX_T(void, CMenu*, UINT, BOOL), &ThisClass::OnInitMenuPopup)
#define ON_WM_MENUSELECT() _AFX_WM(WM_MENUSELECT, AfxSig_vwwh, _AFX_T(void, UINT, UINT, HMENU), &ThisClass::OnMenuSelect)
#define ON_WM_MENUCHAR() _AFX_WM(WM_MENUCHAR, AfxSig_lwwM, _AFX_T(LRESULT, UINT, UINT, CMenu*), &ThisClass::OnMenuChar)
#define ON_WM_ENTERMENULOOP() _AFX_WM(WM_ENTERMENULOOP, AfxSig_vb, _AFX_T(void, BOOL), &ThisClass::OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() _AFX_WM(WM_EXITMENULOOP, AfxSig_vb, _AFX_T(void, BOOL), &ThisClass::OnExitMenuLoop)
#define ON_WM_SHOWWINDOW() _AFX_WM(WM_SHOWWINDOW, AfxSig_vbw, _AFX_T(void, BOOL, UINT), &ThisClass::OnShowWindow)
#define ON_WM_WINDOWPOSCHANGING() _AFX_WM(WM_WINDOWPOSCHANGING, AfxSig_vPOS, _AFX_T(void, WINDOWPOS*), &ThisClass::OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() _AFX_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, _AFX_T(void, WINDOWPOS*), &ThisClass::OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO() _AFX_WM(WM_GETMINMAXINFO, AfxSig_vMMI, _AFX_T(void, MINMAXINFO*), &ThisClass::OnGetMinMaxInfo)
#define ON_WM_NCHITTEST() _AFX_WM(WM_NCHITTEST, AfxSig_lP, _AFX_T(LRESULT, CPoint), &ThisClass::OnNcHitTest)
#define ON_WM_NCCALCSIZE() _AFX_WM(WM_NCCALCSIZE, AfxSig_vbNCC, _AFX_T(void, BOOL, NCCALCSIZE_PARAMS*), &ThisClass::OnNcCalcSize)
#define ON_WM_NCACTIVATE() _AFX_WM(WM_NCACTIVATE, AfxSig_bb, _AFX_T(BOOL, BOOL), &ThisClass::OnNcActivate)
#define ON_WM_DRAWITEM() _AFX_WM(WM_DRAWITEM, AfxSig_vDIS, _AFX_T(void, int, LPDRAWITEMSTRUCT), &ThisClass::OnDrawItem)
#define ON_WM_MEASUREITEM() _AFX_WM(WM_MEASUREITEM, AfxSig_vMIS, _AFX_T(void, int, LPMEASUREITEMSTRUCT), &ThisClass::OnMeasureItem)
#define ON_WM_COMPAREITEM() _AFX_WM(WM_COMPAREITEM, AfxSig_iCIS, _AFX_T(int, int, LPCOMPAREITEMSTRUCT), &ThisClass::OnCompareItem)
#define ON_WM_DELETEITEM() _AFX_WM(WM_DELETEITEM, AfxSig_vDELIS, _AFX_T(void, int, LPDELETEITEMSTRUCT), &ThisClass::OnDeleteItem)
#define ON_WM_CHARTOITEM() _AFX_WM(WM_CHARTOITEM, AfxSig_iwLw, _AFX_T(int, UINT, CListBox*, UINT), &ThisClass::OnCharToItem)
#define ON_WM_VKEYTOITEM() _AFX_WM(WM_VKEYTOITEM, AfxSig_iwLw, _AFX_T(int, UINT, CListBox*, UINT), &ThisClass::OnVKeyToItem)
#define ON_WM_CAPTURECHANGED() _AFX_WM(WM_CAPTURECHANGED, AfxSig_vW, _AFX_T(void, CWnd*), &ThisClass::OnCaptureChanged)
#define ON_WM_CANCELMODE() _AFX_WM(WM_CANCELMODE, AfxSig_vv, _AFX_T(void), &ThisClass::OnCancelMode)
#define ON_WM_ENABLE() _AFX_WM(WM_ENABLE, AfxSig_vb, _AFX_T(void, BOOL), &ThisClass::OnEnable)
#define ON_WM_SYSCOLORCHANGE() _AFX_WM(WM_SYSCOLORCHANGE, AfxSig_vv, _AFX_T(void), &ThisClass::OnSysColorChange)
#define ON_WM_SETTINGCHANGE() _AFX_WM(WM_SETTINGCHANGE, AfxSig_vws, _AFX_T(void, UINT, LPCSTR), &ThisClass::OnSettingChange)
#define ON_WM_DROPFILES() _AFX_WM(WM_DROPFILES, AfxSig_vHDROP, _AFX_T(void, HDROP), &ThisClass::OnDropFiles)
#define ON_WM_ENTERIDLE() _AFX_WM(WM_ENTERIDLE, AfxSig_vwW, _AFX_T(void, UINT, CWnd*), &ThisClass::OnEnterIdle)
#define ON_WM_PARENTNOTIFY() _AFX_WM(WM_PARENTNOTIFY, AfxSig_vwl, _AFX_T(void, UINT, LPARAM), &ThisClass::OnParentNotify)
#define ON_WM_CHILDACTIVATE() _AFX_WM(WM_CHILDACTIVATE, AfxSig_vv, _AFX_T(void), &ThisClass::OnChildActivate)
#define ON_WM_MDIACTIVATE() _AFX_WM(WM_MDIACTIVATE, AfxSig_vbWW, _AFX_T(void, BOOL, CWnd*, CWnd*), &ThisClass::OnMDIActivate)
#define ON_WM_ENTERSIZEMOVE() _AFX_WM(WM_ENTERSIZEMOVE, AfxSig_vv, _AFX_T(void), &ThisClass::OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() _AFX_WM(WM_EXITSIZEMOVE, AfxSig_vv, _AFX_T(void), &ThisClass::OnExitSizeMove)
#define ON_WM_STYLECHANGED() _AFX_WM(WM_STYLECHANGED, AfxSig_viSS, _AFX_T(void, int, LPSTYLESTRUCT), &ThisClass::OnStyleChanged)
#define ON_WM_STYLECHANGING() _AFX_WM(WM_STYLECHANGING, AfxSig_viSS, _AFX_T(void, int, LPSTYLESTRUCT), &ThisClass::OnStyleChanging)
#define ON_WM_COPYDATA() _AFX_WM(WM_COPYDATA, AfxSig_bWCDS, _AFX_T(BOOL, CWnd*, COPYDATASTRUCT*), &ThisClass::OnCopyData)
#define ON_WM_QUERYDRAGICON() _AFX_WM(WM_QUERYDRAGICON, AfxSig_hv, _AFX_T(HCURSOR), &ThisClass::OnQueryDragIcon)
#define ON_WM_QUERYENDSESSION() _AFX_WM(WM_QUERYENDSESSION, AfxSig_bv, _AFX_T(BOOL), &ThisClass::OnQueryEndSession)
#define ON_WM_ENDSESSION() _AFX_WM(WM_ENDSESSION, AfxSig_vb, _AFX_T(void, BOOL), &ThisClass::OnEndSession)
#define ON_WM_TIMECHANGE() _AFX_WM(WM_TIMECHANGE, AfxSig_vv, _AFX_T(void), &ThisClass::OnTimeChange)
#define ON_WM_FONTCHANGE() _AFX_WM(WM_FONTCHANGE, AfxSig_vv, _AFX_T(void), &ThisClass::OnFontChange)

// Messages reflected to the control that sent them (invariant 5). The handler names are
// those of the control classes.
#define ON_WM_CTLCOLOR_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_hDw, _AFX_T(HBRUSH, CDC*, UINT), &ThisClass::CtlColor)
#define ON_WM_DRAWITEM_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_DRAWITEM, AfxSig_vDRAW, _AFX_T(void, LPDRAWITEMSTRUCT), &ThisClass::DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_MEASUREITEM, AfxSig_vMEAS, _AFX_T(void, LPMEASUREITEMSTRUCT), &ThisClass::MeasureItem)
#define ON_WM_DELETEITEM_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_DELETEITEM, AfxSig_vDEL, _AFX_T(void, LPDELETEITEMSTRUCT), &ThisClass::DeleteItem)
#define ON_WM_COMPAREITEM_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_COMPAREITEM, AfxSig_iCOMP, _AFX_T(int, LPCOMPAREITEMSTRUCT), &ThisClass::CompareItem)
#define ON_WM_CHARTOITEM_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_CHARTOITEM, AfxSig_iww, _AFX_T(int, UINT, UINT), &ThisClass::CharToItem)
#define ON_WM_VKEYTOITEM_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_VKEYTOITEM, AfxSig_iww, _AFX_T(int, UINT, UINT), &ThisClass::VKeyToItem)
#define ON_WM_HSCROLL_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_HSCROLL, AfxSig_vww, _AFX_T(void, UINT, UINT), &ThisClass::HScroll)
#define ON_WM_VSCROLL_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_VSCROLL, AfxSig_vww, _AFX_T(void, UINT, UINT), &ThisClass::VScroll)
#define ON_WM_PARENTNOTIFY_REFLECT() \
  _AFX_WM(WM_REFLECT_BASE + WM_PARENTNOTIFY, AfxSig_vwl, _AFX_T(void, UINT, LPARAM), &ThisClass::ParentNotify)
