// The core's window glue: device-context preparation, activation and focus, the cursor,
// the plug-ins' share of every message, the private navigation and tab messages, and the
// plain mouse clicks that make a cell current.
#include <afxext.h>

#include <algorithm>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXMouseWheel.h"
#include "GXPlugin.h"

static HWND GridHwnd(CGXGridCore* g) { return g->GridWnd() != NULL ? g->GridWnd()->GetSafeHwnd() : NULL; }
static BOOL IsInside(HWND hWnd, HWND hGrid) { return hWnd != NULL && hGrid != NULL && (hWnd == hGrid || ::IsChild(hGrid, hWnd)); }

void CGXGridCore::OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC != NULL && pInfo != NULL) {
    // One screen pixel of the layout maps to one device pixel of the same physical size.
    HDC hScreen = ::GetDC(NULL);
    const int nScreenX = ::GetDeviceCaps(hScreen, LOGPIXELSX), nScreenY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(NULL, hScreen);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(nScreenX, nScreenY);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
  }
  OnGridPrepareDCHook(pDC);
}

BOOL CGXGridCore::ActivateGrid(BOOL bActivate) {
  HWND hGrid = GridHwnd(this);
  if (hGrid != NULL) ::SendMessageA(hGrid, WM_CANCELMODE, 0, 0);
  if (!bActivate && m_bInDeactivation) return FALSE;
  m_bActiveFrame = bActivate;
  if (m_bInDeactivation || !m_bInitDone || m_pParam == NULL) return FALSE;
  if (!bActivate && hGrid != NULL) ::SendMessageA(hGrid, WM_CANCELMODE, 0, 0);
  BOOL bResult = TRUE;
  DWORD r, c;
  if (GetCurrentCell(r, c, FALSE) && !GXGetDropDownTransition()) {
    CGXControl* p = GetCurrentCellControl();
    if (p != NULL && bActivate) {
      if (m_pParam->m_wActivateCell & 4) p->SetActive(TRUE);
      p->Refresh();
    } else if (p != NULL && p->IsBoundTo(r, c)) {
      if (!CanChangeCurrentCell(FALSE, r, c, r, c)) return FALSE;
      const BOOL bModified = p->GetModify();
      if (bModified) bResult = p->Store();
      if (bResult) {
        bResult = p->OnEndEditing();
        if (bResult) {
          p->SetActive(FALSE);
          p->SetModify(FALSE);
          p->Refresh();
        }
      }
      if (bModified) RecalcCells(FALSE);
    } else {
      RedrawRowCol(CGXRange(r, c, r, c), GX_INVALIDATE, FALSE);
    }
  }
  if (bActivate) {
    UpdateFontMetrics();
    UpdateScrollbars(TRUE, FALSE);
  }
  if (bResult && bActivate) CallGridHooks();
  return bResult;
}

void CGXGridCore::OnGridSetFocus(CWnd* pOldWnd) {
  if (m_bLockFocus) return;
  HWND hOld = pOldWnd != NULL ? pOldWnd->GetSafeHwnd() : NULL;
  if (!IsInside(hOld, GridHwnd(this))) ActivateGrid(TRUE);
  m_hWndLastFocus = hOld;
  DWORD r, c;
  if (m_bRefusedDeactivation && GetCurrentCell(r, c))
    if (CGXControl* p = GetCurrentCellControl()) p->Refresh();
  m_bRefusedDeactivation = FALSE;
}

void CGXGridCore::OnGridKillFocus(CWnd* pNewWnd) {
  m_bFocusLost = TRUE;
  if (m_bLockFocus) return;
  if (!IsInside(pNewWnd != NULL ? pNewWnd->GetSafeHwnd() : NULL, GridHwnd(this))) ActivateGrid(FALSE);
}

BOOL CGXGridCore::OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT) {
  return m_bInitDone && pWnd != NULL && pWnd->GetSafeHwnd() == GridHwnd(this) && nHitTest == HTCLIENT;
}

BOOL CGXGridCore::OnGridShowWindow(BOOL bShow, UINT) {
  if (!bShow) ClearLastVisible();
  return TRUE;
}

HBRUSH CGXGridCore::OnGridCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  DWORD r, c;
  if (pDC == NULL || !GetCurrentCell(r, c)) return NULL;
  const CGXStyle& style = LookupStyleRowCol(r, c);
  CGXControl* p = GetRegisteredControl(style.GetControl());
  if (p != NULL && p->OnGridCtlColor(pDC, pWnd, nCtlColor) != NULL) return NULL;
  const CGXBrush& brush = style.GetInterior();
  pDC->SetBkColor(brush.GetStyle() == 0 ? brush.GetColor() : brush.GetBkColor());
  pDC->SetTextColor(style.GetTextColor());
  CBrush* pBrush = LookupOrCreateBrush(brush);
  return pBrush != NULL ? (HBRUSH)pBrush->GetSafeHandle() : NULL;
}

// Every control registered in this grid hears of a setting or colour change.
static void ForEachControl(CGXGridCore* g, void (*pfn)(CGXControl*, LPCSTR), LPCSTR psz) {
  for (POSITION pos = g->m_ControlMap.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    g->m_ControlMap.GetNextAssoc(pos, id, pv);
    if (pv != NULL) pfn(static_cast<CGXControl*>(pv), psz);
  }
}

void CGXGridCore::OnGridSettingChange(LPCSTR pszSection) {
  GXRefreshLocaleSettings();
  ForEachControl(this, [](CGXControl* p, LPCSTR psz) { p->OnGridSettingChange(psz); }, pszSection);
  if (HWND hGrid = GridHwnd(this)) ::InvalidateRect(hGrid, NULL, FALSE);
}

void CGXGridCore::OnGridSysColorChange() {
  GXGetSysData()->UpdateSysColors();
  ForEachControl(this, [](CGXControl* p, LPCSTR) { p->OnGridSysColorChange(); }, NULL);
}

BOOL CGXGridCore::OnGridCancelMode() {
  HWND hGrid = GridHwnd(this);
  if (m_nMouseState != 0) {
    m_nMouseState = 0;
    if (hGrid != NULL && ::GetCapture() == hGrid) ::ReleaseCapture();
  }
  DWORD r, c;
  if (GetCurrentCell(r, c))
    if (CGXControl* p = GetCurrentCellControl()) p->OnGridCancelMode();
  return TRUE;
}

BOOL CGXGridCore::OnGridCommand(WPARAM wParam, LPARAM lParam) {
  DWORD r, c;
  if (!GetCurrentCell(r, c)) return FALSE;
  CGXControl* p = GetCurrentCellControl();
  return p != NULL && p->OnCommand(wParam, lParam);
}

BOOL CGXGridCore::OnGridPreTranslateMessage(MSG* pMsg) {
  HWND hGrid = GridHwnd(this);
  if (!m_bInitDone || hGrid == NULL || !::IsWindowVisible(hGrid)) return FALSE;
  DWORD r, c;
  if (!GetCurrentCell(r, c)) return FALSE;
  CGXControl* p = GetCurrentCellControl();
  return p != NULL && p->OnGridPreTranslateMessage(pMsg);
}

BOOL CGXGridCore::OnGridWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  if (!m_bInitDone) return FALSE;
  for (POSITION pos = m_PluginList.GetHeadPosition(); pos != NULL;) {
    auto* p = static_cast<CGXPluginComponent*>(m_PluginList.GetNext(pos));
    LRESULT r = 0;
    if (p->HandleMessage(message, wParam, lParam, r)) {
      lResult = r;
      return TRUE;
    }
    if (p->m_bSkipOthers) break;
  }
  return FALSE;
}

BOOL CGXGridCore::OnGridSize(UINT, int, int) {
  ClearLastVisible();
  if (m_bSizeLock) return TRUE;
  UpdateScrollbars(TRUE, FALSE);
  return FALSE;
}

void CGXGridCore::AddPlugin(CGXPluginComponent* pPlugin) {
  if (pPlugin == NULL) return;
  m_PluginList.AddTail(pPlugin);
  pPlugin->PlugIn(m_pGridWnd);
}

void CGXGridCore::EnableMouseWheel() {
  if (m_pMouseWheelPlugin != NULL) return;
  m_pMouseWheelPlugin = new CGXGridMouseWheelPlugin(this);
  AddPlugin(m_pMouseWheelPlugin);
}

CWnd* CGXGridCore::SetGridCapture() {
  HWND hGrid = GridHwnd(this);
  return hGrid != NULL ? CWnd::FromHandle(::SetCapture(hGrid)) : NULL;
}

// ---------------------------------------------------------------------------------------
// Private messages

void CGXGridCore::OnNavigateMessage(WPARAM nCode, LPARAM nValue) {
  switch (nCode) {
    case 0: MoveCurrentCellEx(GX_TOP, 1); break;
    case 1: MoveCurrentCellEx(GX_UP, 1); break;
    case 2: MoveCurrentCellEx(GX_DOWN, 1); break;
    case 3: MoveCurrentCellEx(GX_BOTTOM, 1); break;
    case 4: {
      const DWORD nValueRows = (DWORD)nValue;
      DWORD nRow = GetHeaderRows() + nValueRows;
      OnTestRowColAvailable(nRow, GetRowCount());
      if (nRow > GetRowCount() || nRow < nValueRows) nRow = GetRowCount();
      DWORD nCol = GetHeaderCols() + 1;
      if (nCol > GetColCount()) nCol = GetColCount();
      SetCurrentCell(nRow, nCol, GX_SCROLLINVIEW | GX_UPDATENOW);
      break;
    }
    default: return;
  }
  if (HWND hGrid = GridHwnd(this)) ::SetFocus(hGrid);
}

BOOL CGXGridCore::OnQueryTabNameEdit(int) { return m_pParam == NULL || m_pParam->m_bTabNameEditable; }

void CGXGridCore::OnTabNameChanged(int) {
  // The sheet name comes from the tab window through its interface object, which the tab
  // window feature creates; without it there is no name to take.
  GXFeatureNotAvailable("tab-window interface");
}

// ---------------------------------------------------------------------------------------
// Mouse. The features take their share in a fixed order (GXFeatures.h, invariant 6); what
// they leave, the button-hit step does: a click makes the cell under it current and hands
// the click to its control.

#define GX_MOUSE_FEATURE(T, slot) static_cast<T*>(GetFeature(slot))
#define GX_MOUSE_SELECT GX_MOUSE_FEATURE(CGXAbstractGridUserSelectRangeImp, gxFeatureUserSelectRange)
#define GX_MOUSE_DRAG GX_MOUSE_FEATURE(CGXAbstractGridUserDragSelectRangeImp, gxFeatureDragSelect)
#define GX_MOUSE_FILL GX_MOUSE_FEATURE(CGXAbstractGridExcelLikeFillImp, gxFeatureDragFill)
#define GX_MOUSE_RESIZE GX_MOUSE_FEATURE(CGXAbstractGridUserResizeCellsImp, gxFeatureUserResize)

static BOOL GridFillModeOn(CGXGridCore* g) { return g->GetParam() != NULL && g->GetParam()->m_dwFillHandle != 0; }

BOOL CGXGridCore::OnGridLButtonDown(UINT nFlags, CPoint point) {
  if (!m_bInitDone) return FALSE;
  DWORD nRow = 0, nCol = 0;
  int nHit = HitTest(point, &nRow, &nCol);
  if (nHit == GX_SELEDGEHIT) nHit = GX_CELLHIT;
  if (nHit == GX_FILLHANDLEHIT) {
    m_nMouseState = GX_MOUSE_DOWN;
    m_nHitRow = nRow, m_nHitCol = nCol;
    if (GridFillModeOn(this) && GX_MOUSE_FILL != NULL) GX_MOUSE_FILL->OnLButtonDown(this, point, nFlags, nRow, nCol);
    SetGridCapture();
    return TRUE;
  }
  if (nHit != GX_CELLHIT && nHit != GX_HEADERHIT)
    return GX_MOUSE_RESIZE != NULL && GX_MOUSE_RESIZE->OnLButtonDown(this, point, nFlags, nHit, nRow, nCol);
  const BOOL bCorner = nRow == 0 && nCol == 0;
  if (!bCorner && GX_MOUSE_DRAG != NULL && GX_MOUSE_DRAG->OnLButtonDown(this, point, nFlags, nHit, nRow, nCol))
    return TRUE;
  m_nMouseState = GX_MOUSE_DOWN;
  if (IsCurrentCell(nRow, nCol) && GetCurrentCellControl() != NULL) m_nMouseState |= GX_MOUSE_ONCURRENT;
  if (!bCorner && (nFlags & MK_CONTROL)) m_nMouseState |= GX_MOUSE_CTRL;
  m_nHitRow = nRow, m_nHitCol = nCol;
  if (GX_MOUSE_SELECT != NULL) GX_MOUSE_SELECT->OnLButtonDown(this, point, nFlags, nHit, nRow, nCol);
  m_nSelMouseRow = m_nHitRow, m_nSelMouseCol = m_nHitCol;
  // The button-hit step: a data cell becomes current (Ctrl keeps the selection) and its
  // control sees the press.
  if (m_nHitRow > GetHeaderRows() && m_nHitCol > GetHeaderCols()) {
    const UINT flags = GX_SMART | ((nFlags & MK_CONTROL) ? GX_NOSELECTION : 0);
    if (!IsCurrentCell(m_nHitRow, m_nHitCol) && !SetCurrentCell(m_nHitRow, m_nHitCol, flags)) {
      OnGridCancelMode();
      return TRUE;
    }
    SetGridCapture();
    if (CGXControl* p = GetCurrentCellControl()) p->LButtonDown(nFlags, point, nHit);
    return TRUE;
  }
  SetGridCapture();
  return TRUE;
}

BOOL CGXGridCore::OnGridRButtonDown(UINT, CPoint) {
  // A right press during a left drag ends the drag; the press itself is left to the window.
  if (m_nMouseState != 0) OnGridCancelMode();
  return FALSE;
}

BOOL CGXGridCore::OnGridMouseMove(UINT nFlags, CPoint point) {
  if (!m_bInitDone) return FALSE;
  if (GX_MOUSE_DRAG != NULL && GX_MOUSE_DRAG->OnMouseMove(this, point, nFlags)) return TRUE;
  HWND hGrid = GridHwnd(this);
  if (!(m_nMouseState & GX_MOUSE_DOWN)) {
    if (GX_MOUSE_RESIZE != NULL) GX_MOUSE_RESIZE->OnMouseMove(this, point, nFlags);
    return TRUE;
  }
  if (hGrid == NULL || ::GetCapture() != hGrid) return FALSE;
  // Points dragged outside stay on the last row or column inside the grid.
  const CRect rect = GetGridRect();
  point.x = std::max<LONG>(rect.left, std::min<LONG>(point.x, rect.right - 1));
  point.y = std::max<LONG>(rect.top, std::min<LONG>(point.y, rect.bottom - 1));
  DWORD nRow = 0, nCol = 0;
  HitTest(point, &nRow, &nCol);
  nRow = std::min(nRow, GetRowCount());
  nCol = std::min(nCol, GetColCount());
  if (IsCurrentCell(m_nHitRow, m_nHitCol))
    if (CGXControl* p = GetCurrentCellControl()) p->MouseMove(nFlags, point, GX_CELLHIT);
  if (GridFillModeOn(this) && GX_MOUSE_FILL != NULL && GX_MOUSE_FILL->OnMouseMove(this, point, nFlags, nRow, nCol))
    return TRUE;
  if (nRow != m_nSelMouseRow || nCol != m_nSelMouseCol) {
    if (GX_MOUSE_SELECT != NULL) GX_MOUSE_SELECT->OnMouseMove(this, point, nFlags, nRow, nCol);
    m_nSelMouseRow = nRow, m_nSelMouseCol = nCol;
  }
  return TRUE;
}

BOOL CGXGridCore::OnGridLButtonUp(UINT nFlags, CPoint point) {
  if (GX_MOUSE_DRAG != NULL && GX_MOUSE_DRAG->OnLButtonUp(this, point, nFlags)) return TRUE;
  if (!(m_nMouseState & GX_MOUSE_DOWN)) {
    return GX_MOUSE_RESIZE != NULL && GX_MOUSE_RESIZE->OnLButtonUp(this, point, nFlags);
  }
  HWND hGrid = GridHwnd(this);
  if (hGrid != NULL && ::GetCapture() == hGrid) ::ReleaseCapture();
  if (GridFillModeOn(this) && GX_MOUSE_FILL != NULL) GX_MOUSE_FILL->OnLButtonUp(this, point, nFlags);
  if (GX_MOUSE_SELECT != NULL) GX_MOUSE_SELECT->OnLButtonUp(this, point, nFlags);
  // The button-hit step: the bound current cell's control gets the release, any other cell
  // the click hook.
  DWORD r, c;
  CGXControl* p = GetCurrentCell(r, c) && r == m_nHitRow && c == m_nHitCol ? GetCurrentCellControl() : NULL;
  m_nMouseState = 0;
  if (p != NULL)
    p->LButtonUp(nFlags, point, GX_CELLHIT);
  else
    OnLButtonClickedRowCol(m_nHitRow, m_nHitCol, nFlags, point);
  return TRUE;
}

BOOL CGXGridCore::OnGridLButtonDblClk(UINT nFlags, CPoint point) {
  if (!m_bInitDone) return FALSE;
  DWORD nRow = 0, nCol = 0;
  const int nHit = HitTest(point, &nRow, &nCol);
  if (nHit != GX_CELLHIT && nHit != GX_HEADERHIT && nHit != GX_SELEDGEHIT)
    return GX_MOUSE_RESIZE != NULL && GX_MOUSE_RESIZE->OnLButtonDblClk(this, point, nFlags, nHit, nRow, nCol);
  if (nRow <= GetHeaderRows() || nCol <= GetHeaderCols()) return OnLButtonDblClkRowCol(nRow, nCol, nFlags, point);
  if (!IsCurrentCell(nRow, nCol) && !SetCurrentCell(nRow, nCol, GX_SCROLLINVIEW | GX_UPDATENOW)) return TRUE;
  if (OnLButtonDblClkRowCol(nRow, nCol, nFlags, point)) return TRUE;
  if (CGXControl* p = GetCurrentCellControl()) p->LButtonDblClk(nFlags, point);
  return TRUE;
}

#undef GX_MOUSE_FEATURE
#undef GX_MOUSE_SELECT
#undef GX_MOUSE_DRAG
#undef GX_MOUSE_FILL
#undef GX_MOUSE_RESIZE
