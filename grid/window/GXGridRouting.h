// GXGridRouting.h - the message table both grid hosts share (the child window and the
// document view): each message goes to its core operation; FALSE lets the host's framework
// processing run. Host supplies IsGridView (the view's differences), CallDefault (the
// window's default processing) and PaintGrid (the host's own prepare-and-draw path).
#pragma once

#include "GXGridCore.h"
#include "GXGridWnd.h"

#include <afxdlgs.h>

// As a resize of the grid's window begins, notes the part of its client area still waiting
// for a paint; the resize's repaint, which spares what was drawn, keeps that part invalid
// (GXGridCoreScroll.cpp). The note goes with the window.
void GXGridNoteUnpaintedAtResize(CGXGridCore* g, HWND hWnd, const WINDOWPOS* pPos);
void GXGridForgetUnpainted(const CGXGridCore* g);

inline CPoint GXRouting_PointOf(LPARAM lParam) { return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)); }

// A click gives a grid window the focus unless the focus already is in it (its cell editor);
// a view is focused by its frame's mouse activation.
template <class Host>
void GXRouting_FocusOnClick(Host* pHost) {
  if (Host::IsGridView()) return;
  HWND hFocus = ::GetFocus();
  if (hFocus != pHost->m_hWnd && !::IsChild(pHost->m_hWnd, hFocus)) ::SetFocus(pHost->m_hWnd);
}

template <class Host>
BOOL GXRouteGridMessage(Host* pHost, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  CGXGridCore* g = pHost;
  const BOOL bView = Host::IsGridView();
  switch (message) {
    case WM_PAINT:
      if (!g->IsInitialized()) GXPaintUninitializedGrid(pHost->m_hWnd);
      else pHost->PaintGrid();
      return TRUE;
    case WM_ERASEBKGND: lResult = TRUE; return TRUE;
    case WM_NCPAINT:
      if (bView) return FALSE;
      lResult = pHost->CallDefault();
      GXDrawGridFrame(pHost);
      return TRUE;
    case WM_WINDOWPOSCHANGING:
      GXGridNoteUnpaintedAtResize(g, pHost->m_hWnd, reinterpret_cast<const WINDOWPOS*>(lParam));
      return FALSE;
    case WM_SIZE: return g->OnGridSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_SHOWWINDOW:
      lResult = pHost->CallDefault();
      g->OnGridShowWindow((BOOL)wParam, (UINT)lParam);
      return TRUE;
    case WM_LBUTTONDOWN:
      GXRouting_FocusOnClick(pHost);
      return g->OnGridLButtonDown((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_RBUTTONDOWN:
      GXRouting_FocusOnClick(pHost);
      return g->OnGridRButtonDown((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_MBUTTONDOWN:
      GXRouting_FocusOnClick(pHost);
      return g->OnGridMButtonDown((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_LBUTTONUP: return g->OnGridLButtonUp((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_MBUTTONUP: return g->OnGridMButtonUp((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_RBUTTONUP: return g->OnGridRButtonUp((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_LBUTTONDBLCLK: return g->OnGridLButtonDblClk((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_MBUTTONDBLCLK: return g->OnGridMButtonDblClk((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_RBUTTONDBLCLK: return g->OnGridRButtonDblClk((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_MOUSEMOVE: return g->OnGridMouseMove((UINT)wParam, GXRouting_PointOf(lParam));
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
      return g->ProcessKeys(pHost, message, (UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_SETFOCUS:
      lResult = pHost->CallDefault();
      g->OnGridSetFocus(CWnd::FromHandle((HWND)wParam));
      return TRUE;
    case WM_KILLFOCUS: {
      lResult = pHost->CallDefault();
      // A view losing the focus is never deactivated by it: its frame deactivates it.
      const BOOL bLock = g->m_bLockFocus;
      if (bView) g->m_bLockFocus = TRUE;
      g->OnGridKillFocus(CWnd::FromHandle((HWND)wParam));
      g->m_bLockFocus = bLock;
      return TRUE;
    }
    case WM_SETCURSOR:
      if (!g->OnGridSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam))) return FALSE;
      lResult = TRUE;
      return TRUE;
    case WM_GETDLGCODE:
      if (bView) return FALSE;
      lResult = g->OnGridGetDlgCode((UINT)pHost->CallDefault());
      return TRUE;
    case WM_CANCELMODE:
      g->OnGridCancelMode();
      return !bView;
    case WM_VSCROLL: return g->OnGridVScroll(LOWORD(wParam), HIWORD(wParam), (HWND)lParam);
    case WM_HSCROLL: return g->OnGridHScroll(LOWORD(wParam), HIWORD(wParam), (HWND)lParam);
    case WM_TIMER: g->OnGridTimer((UINT_PTR)wParam); return FALSE;
    case WM_DESTROY:
      GXGridForgetUnpainted(g);
      return g->OnGridDestroy();
    case WM_CTLCOLOREDIT: case WM_CTLCOLORSTATIC: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN: {
      CDC* pDC = CDC::FromHandle((HDC)wParam);
      HBRUSH hbr = g->OnGridCtlColor(pDC, CWnd::FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX);
      if (hbr == NULL) return FALSE;
      lResult = (LRESULT)hbr;
      return TRUE;
    }
    case WM_WININICHANGE: g->OnGridSettingChange((LPCSTR)lParam); return FALSE;
    case WM_SYSCOLORCHANGE: g->OnGridSysColorChange(); return FALSE;
    case WM_GX_CANEDITTABNAME: lResult = g->OnQueryTabNameEdit((int)wParam); return TRUE;
    case WM_GX_TABNAMECHANGED: g->OnTabNameChanged((int)wParam); return TRUE;
    case WM_GX_CANACTIVATE: lResult = g->CanDeactivateCurrentCell((BOOL)wParam) ? 0 : 1; return TRUE;
    case WM_GX_NAVIGATE:
      if (!bView) ::SetFocus(pHost->m_hWnd);
      g->OnNavigateMessage(wParam, lParam);
      return TRUE;
    case WM_GX_LOCKRESIZE:
      g->m_bSizeLock = (BOOL)wParam;
      if (wParam == 0) ::InvalidateRect(pHost->m_hWnd, NULL, TRUE);
      return TRUE;
  }
  static const UINT s_nFindReplaceMsg = ::RegisterWindowMessageA("commdlg_FindReplace");
  if (message == s_nFindReplaceMsg && message != 0) {
    g->OnFindReplaceMessage(CFindReplaceDialog::GetNotifier(lParam));
    lResult = 0;
    return TRUE;
  }
  return FALSE;
}
