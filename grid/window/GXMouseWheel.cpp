// The mouse-wheel plug-in and the lines-per-notch setting.
#include "GXMouseWheel.h"

#include <afxext.h>

#include "GXGridCore.h"

// Turns wheel messages into scroll or zoom requests for the plug-in's window. OnMouseWheel picks
// the axis, the scroll code and the repeat count, and SendScroll sends that many messages followed
// by an end message. The count comes from a lines-per-notch value shared by the whole process,
// read on first use and read again when a settings change arrives. Zoom goes through virtual
// methods, so the derived class can call a grid object where the base class sends messages to its
// window.
IMPLEMENT_DYNAMIC(CGXMouseWheelPlugin, CGXPluginComponent)
IMPLEMENT_DYNAMIC(CGXGridMouseWheelPlugin, CGXMouseWheelPlugin)

namespace {
struct WheelState {
  int nLines = 3;
  BOOL bRead = FALSE;
  int nRegState = 0;  // 0 not registered, 1 registration failed, 2 registered
  UINT nMsg = 0;
};
WheelState& Wheel() {
  static WheelState s;
  return s;
}
}  // namespace

int AFXAPI GXGetMouseScrollLines(BOOL bForce) {
  WheelState& w = Wheel();
  if (!bForce && w.bRead) return w.nLines;
  w.bRead = TRUE;
  if (w.nRegState == 0) {
    w.nMsg = ::RegisterWindowMessageA("MSH_SCROLL_LINES_MSG");
    w.nRegState = w.nMsg != 0 ? 2 : 1;
  }
  // A wheel window found here supplies the setting and takes precedence over the system parameter
  // below.
  HWND hOld = w.nRegState == 2 ? ::FindWindowA("MouseZ", "Magellan MSWHEEL") : NULL;
  if (hOld != NULL) {
    w.nLines = (int)::SendMessageA(hOld, w.nMsg, 0, 0);
    return w.nLines;
  }
  UINT nLines = 3;
  // A page-per-notch setting arrives as the largest UINT and becomes -1 through the cast, the
  // value OnMouseWheel tests for.
  w.nLines = ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0) ? (int)nLines : 3;
  return w.nLines;
}

BEGIN_MESSAGE_MAP(CGXMouseWheelPlugin, CGXPluginComponent)
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_WININICHANGE, OnWinIniChange)
END_MESSAGE_MAP()

static BOOL CanScroll(CWnd* pWnd, int nBar) {
  CScrollBar* pBar = pWnd->GetScrollBarCtrl(nBar);
  if (pBar != NULL && pBar->IsWindowEnabled()) return TRUE;
  return (pWnd->GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

BOOL CGXMouseWheelPlugin::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
  m_bHandled = TRUE;
  CWnd* pGridWnd = CWnd::FromHandle(m_hWnd);
  if ((nFlags == 0 || nFlags == MK_SHIFT) && zDelta != 0) {
    const BOOL bVert = CanScroll(pGridWnd, SB_VERT), bHorz = CanScroll(pGridWnd, SB_HORZ);
    const int nLines = GXGetMouseScrollLines(FALSE);
    // MulDiv rounds to the nearest line: at 3 lines per notch a delta of 120 gives 3, 30 gives 1
    // (from 0.75) and 15 gives 0, which scrolls nothing.
    const int n = abs(::MulDiv(-zDelta, nLines, 120));
    const BOOL bForward = zDelta > 0;
    UINT nCode, nCount;
    if (nLines == -1) {
      nCode = bForward ? SB_PAGEUP : SB_PAGEDOWN;
      nCount = 1;
    } else {
      if (n == 0) return TRUE;
      nCode = bForward ? SB_LINEUP : SB_LINEDOWN;
      nCount = (UINT)n;
    }
    // A window that can scroll only sideways does so without Shift too; Shift has no effect when
    // there is no horizontal bar.
    if (bHorz && (nFlags == MK_SHIFT || !bVert))
      SendHScroll(nCode, nCount);
    else
      SendVScroll(nCode, nCount);
  } else if (nFlags == MK_CONTROL) {
    const int z = GetZoom();
    // A zoom of 0 means there is nothing to zoom, as when the derived class has no grid.
    if (z == 0) return TRUE;
    if (zDelta > 0 && z > 50) SetZoom(z - 10);
    else if (zDelta < 0 && z < 200) SetZoom(z + 10);
  }
  return TRUE;
}

LRESULT CGXMouseWheelPlugin::OnWinIniChange(WPARAM, LPARAM) {
  GXGetMouseScrollLines(TRUE);
  return 0;  // the grid handles the message too
}

void CGXMouseWheelPlugin::SendScroll(UINT nMsg, int nBar, UINT nCode, UINT nCount) {
  CWnd* pWnd = CWnd::FromHandle(m_hWnd);
  CScrollBar* pBar = pWnd->GetScrollBarCtrl(nBar);
  HWND hTarget = m_hWnd;
  if (pBar != NULL) {
    CWnd* pParent = pWnd->GetParent();
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) hTarget = pParent->m_hWnd;
  }
  const LPARAM lBar = (LPARAM)(pBar != NULL ? pBar->m_hWnd : NULL);
  for (UINT i = 0; i < nCount; ++i) ::SendMessageA(hTarget, nMsg, MAKEWPARAM(nCode, 0), lBar);
  ::SendMessageA(hTarget, nMsg, MAKEWPARAM(SB_ENDSCROLL, 0), lBar);
}

void CGXMouseWheelPlugin::SendVScroll(UINT nCode, UINT nCount) { SendScroll(WM_VSCROLL, SB_VERT, nCode, nCount); }
void CGXMouseWheelPlugin::SendHScroll(UINT nCode, UINT nCount) { SendScroll(WM_HSCROLL, SB_HORZ, nCode, nCount); }

int CGXMouseWheelPlugin::GetZoom() { return (int)::SendMessageA(m_hWnd, 2015, 0, 0); }
void CGXMouseWheelPlugin::SetZoom(int nPercent) { ::SendMessageA(m_hWnd, 2016, (WPARAM)nPercent, 0); }

int CGXGridMouseWheelPlugin::GetZoom() { return m_pGrid != NULL ? m_pGrid->GetZoom() : 0; }
void CGXGridMouseWheelPlugin::SetZoom(int nPercent) {
  if (m_pGrid != NULL) m_pGrid->SetZoom(nPercent, GX_UPDATENOW);
}
