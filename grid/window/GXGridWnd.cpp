// The grid window: message routing to the core, the three ways a grid window comes into
// existence, and the class procedure behind dialog templates that name "CGXGridWnd".
#include "GXGridWnd.h"

#include <set>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridParam.h"
#include "GXGridRouting.h"

IMPLEMENT_DYNCREATE(CGXGridWnd, CWnd)

// Grid windows made by the class procedure; each is deleted with its window.
static std::set<CGXGridWnd*>& AutoWindows() {
  static std::set<CGXGridWnd*> s;
  return s;
}

CGXGridWnd::CGXGridWnd() { SetGridWnd(this, NULL, FALSE); }

CGXGridWnd::~CGXGridWnd() {
  // The core's destructor deletes the plug-ins; the window part is destroyed after it.
}

BOOL CGXGridWnd::CreateGridWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("GXWND", NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CGXGridWnd::Initialize() {
  if (IsChildOfRegisteredParent() != NULL) {
    SetScrollBarMode(SB_BOTH, 12, FALSE);
  } else {
    const DWORD dwStyle = GetStyle();
    SetScrollBarMode(SB_VERT, (dwStyle & WS_VSCROLL) ? 10 : 0, FALSE);
    SetScrollBarMode(SB_HORZ, (dwStyle & WS_HSCROLL) ? 10 : 0, FALSE);
  }
  InitialUpdate();
}

void AFXAPI CGXGridWnd::EnableClass() { GXRegisterWndClass("CGXGridWnd", &CGXGridWnd::ClassWndProc); }

LRESULT CALLBACK CGXGridWnd::ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Only the first message of a new window arrives here: the object is made, takes the
  // handle and hands the window to the framework's procedure for good.
  CGXGridWnd* pWnd = new CGXGridWnd;
  pWnd->Attach(hWnd);
  AutoWindows().insert(pWnd);
  ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxGetAfxWndProc());
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

BOOL CGXGridWnd::IsAutoDelete() const { return AutoWindows().count(const_cast<CGXGridWnd*>(this)) != 0; }

size_t AFXAPI CGXGridWnd::GetAutoWindowCount() { return AutoWindows().size(); }

void CGXGridWnd::PostNcDestroy() {
  auto it = AutoWindows().find(this);
  if (it == AutoWindows().end()) return;
  AutoWindows().erase(it);
  delete this;
}

CScrollBar* CGXGridWnd::GetScrollBarCtrl(int nBar) const {
  if (GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) return NULL;
  CGXAppData* pData = GXGetAppData();
  CWnd* pParent = pData != NULL ? pData->FindRegisteredParent(const_cast<CGXGridWnd*>(this)) : NULL;
  if (pParent == NULL) return NULL;
  return static_cast<CScrollBar*>(pParent->GetDlgItem(nBar == SB_VERT ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST));
}

BOOL CGXGridWnd::PreTranslateMessage(MSG* pMsg) {
  return OnGridPreTranslateMessage(pMsg) || CWnd::PreTranslateMessage(pMsg);
}

BOOL CGXGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  return OnGridCommand(wParam, lParam) || CWnd::OnCommand(wParam, lParam);
}

LRESULT CGXGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (OnGridWindowProc(message, wParam, lParam, lResult)) return lResult;
  if (HandleGridMessage(message, wParam, lParam, lResult)) return lResult;
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CGXGridWnd::HandleGridMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  return GXRouteGridMessage(this, message, wParam, lParam, lResult);
}

void CGXGridWnd::PaintGrid() {
  CPaintDC dc(this);
  OnGridPrepareDC(&dc, NULL);
  OnGridDraw(&dc);
}

// A grid shown before its initial update has nothing to draw: the region is painted with
// the window colour and validated, so the window does not receive WM_PAINT again and again.
void AFXAPI GXPaintUninitializedGrid(HWND hWnd) {
  PAINTSTRUCT ps;
  HDC hDC = ::BeginPaint(hWnd, &ps);
  if (hDC != NULL) ::FillRect(hDC, &ps.rcPaint, ::GetSysColorBrush(COLOR_WINDOW));
  ::EndPaint(hWnd, &ps);
  TRACE("grid painted before its initial update: it stays empty until the update runs\n");
}

// The sunken 3D frame of a grid window whose style asks for it (bit 0x0200), drawn around
// the window into its parent's client area.
void AFXAPI GXDrawGridFrame(CWnd* pWnd) {
  CWnd* pParent = pWnd->GetParent();
  if (pParent == NULL || (pWnd->GetStyle() & GX_WS_3DFRAME) == 0) return;
  CRect rc;
  pWnd->GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  rc.InflateRect(2, 2, 3, 3);
  HDC hDC = ::GetDC(pParent->m_hWnd);
  ::DrawEdge(hDC, &rc, BDR_RAISEDINNER | BDR_SUNKENINNER, BF_RECT | BF_ADJUST | BF_FLAT);
  ::DrawEdge(hDC, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  ::ReleaseDC(pParent->m_hWnd, hDC);
}
