// The record browser window: the grid window's message table plus the record commands.
#include "GXBrowserWnd.h"

#include <set>

#include "GXGridParam.h"
#include "GXGridRouting.h"

IMPLEMENT_DYNCREATE(CGXBrowserWnd, CWnd)

// Browser windows made by the class procedure; each is deleted with its window.
static std::set<CGXBrowserWnd*>& AutoBrowserWindows() {
  // A static inside the function is made on first use, so the set is ready whatever order the
  // program's other statics are set up in.
  static std::set<CGXBrowserWnd*> s;
  return s;
}

// The object is window and grid in one, so the grid half is given this same object as its window.
CGXBrowserWnd::CGXBrowserWnd() { SetGridWnd(this, NULL, FALSE); }

void AFXAPI CGXBrowserWnd::EnableClass() {
  WNDCLASSA wc;
  const HINSTANCE hInstance = AfxGetInstanceHandle();
  // A class that is already known ends the call, so EnableClass may be called repeatedly.
  if (::GetClassInfoA(hInstance, "CGXBrowserWnd", &wc)) return;
  memset(&wc, 0, sizeof(wc));
  // Without CS_DBLCLKS the window would get no double-click messages; CS_GLOBALCLASS lets other
  // modules of the process create the class too.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = &CGXBrowserWnd::ClassWndProc;
  wc.hInstance = hInstance;
  wc.lpszClassName = "CGXBrowserWnd";
  if (!::RegisterClassA(&wc)) AfxThrowResourceException();
}

LRESULT CALLBACK CGXBrowserWnd::ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Only the first message of a new window arrives here: the object is made, takes the
  // handle and hands the window to the framework's procedure for good.
  CGXBrowserWnd* pWnd = new CGXBrowserWnd;
  // Attaching enters the handle in the framework's map, where its procedure finds the object for
  // later messages.
  pWnd->Attach(hWnd);
  AutoBrowserWindows().insert(pWnd);
  ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxGetAfxWndProc());
  // The new procedure applies from the next message on, so this first one is passed on by hand.
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

BOOL CGXBrowserWnd::IsAutoDelete() const {
  return AutoBrowserWindows().count(const_cast<CGXBrowserWnd*>(this)) != 0;
}

size_t AFXAPI CGXBrowserWnd::GetAutoWindowCount() { return AutoBrowserWindows().size(); }

void CGXBrowserWnd::PostNcDestroy() {
  // This is the framework's last call for a window, so the object may go now. It is taken out of
  // the set before the delete, and no member may be touched afterwards.
  auto it = AutoBrowserWindows().find(this);
  if (it == AutoBrowserWindows().end()) return;
  AutoBrowserWindows().erase(it);
  delete this;
}

CGXBrowserWnd::~CGXBrowserWnd() {}

BOOL CGXBrowserWnd::CreateBrowserWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The class GXWND must be registered beforehand; WS_CHILD is added whatever style the caller
  // gives.
  return CWnd::Create("GXWND", NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CGXBrowserWnd::Initialize() {
  const DWORD dwStyle = GetStyle();
  SetScrollBarMode(SB_VERT, (dwStyle & WS_VSCROLL) ? 10 : 0, FALSE);
  SetScrollBarMode(SB_HORZ, (dwStyle & WS_HSCROLL) ? 10 : 0, FALSE);
  OnGridInitialUpdate();
}

void CGXBrowserWnd::PaintGrid() {
  // The paint DC also validates the update region; without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  OnGridPrepareDC(&dc, NULL);
  OnGridDraw(&dc);
}

BOOL CGXBrowserWnd::PreTranslateMessage(MSG* pMsg) {
  return OnGridPreTranslateMessage(pMsg) || CWnd::PreTranslateMessage(pMsg);
}

LRESULT CGXBrowserWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // The grid's own handler comes first, then the message routing, then the framework; the first to
  // take a message ends the search.
  if (OnGridWindowProc(message, wParam, lParam, lResult)) return lResult;
  if (GXRouteGridMessage(this, message, wParam, lParam, lResult)) return lResult;
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CGXBrowserWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero lParam means a menu or accelerator, so a child control with the same id is not taken
  // for a record command.
  if (lParam == 0 && OnRecordCommand(LOWORD(wParam))) return TRUE;
  return OnGridCommand(wParam, lParam) || CWnd::OnCommand(wParam, lParam);
}

BOOL CGXBrowserWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The range test relies on the four ids being consecutive, 59648 to 59651.
  const BOOL bRecord = nID >= ID_RECORD_FIRST && nID <= ID_RECORD_PREV;
  // With pHandlerInfo set the framework only asks who would handle the command, so nothing may run
  // then.
  if (bRecord && pHandlerInfo == NULL) {
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
      if (pExtra != NULL) static_cast<CCmdUI*>(pExtra)->Enable(IsRecordCommandEnabled(nID));
      return TRUE;
    }
    if (nCode == CN_COMMAND) return OnRecordCommand(nID);
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CGXBrowserWnd::IsRecordCommandEnabled(UINT nID) {
  if (GetParam() == NULL) return FALSE;
  switch (nID) {
    case ID_RECORD_FIRST: case ID_RECORD_PREV: return !IsOnFirstRecord();
    case ID_RECORD_NEXT: case ID_RECORD_LAST: return !IsOnLastRow();
  }
  return FALSE;
}

BOOL CGXBrowserWnd::OnRecordCommand(UINT nID) {
  int nDirection = 0;
  switch (nID) {
    case ID_RECORD_FIRST: nDirection = GX_TOP; break;
    case ID_RECORD_PREV: nDirection = GX_UP; break;
    case ID_RECORD_NEXT: nDirection = GX_DOWN; break;
    case ID_RECORD_LAST: nDirection = GX_BOTTOM; break;
    default: return FALSE;
  }
  // Without a parameter object nothing moves, but the command still counts as handled.
  if (GetParam() != NULL) MoveCurrentCell(nDirection, 1, TRUE);
  return TRUE;
}
