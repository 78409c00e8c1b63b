// The core's window glue: device-context preparation, activation and focus, the cursor,
// the plug-ins' share of every message, the private navigation and tab messages.
#include <afxext.h>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXFindReplaceState.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXMouseWheel.h"
#include "GXPlugin.h"
#include "GXPrintDevice.h"
#include "GXTabWndInterface.h"

// Connects the grid to its window: it scales device contexts, follows focus and activation, and
// passes messages to the current cell's control and to plug-ins. Focus changes go through
// ActivateGrid, which on leaving stores the edited cell and may refuse, and on entering refreshes
// fonts and scroll bars. Plug-ins are asked in list order until one handles a message. Most
// handlers work through the current cell and do nothing when there is none, and several stay idle
// until m_bInitDone is set.
static HWND GridHwnd(CGXGridCore* g) { return g->GridWnd() != NULL ? g->GridWnd()->GetSafeHwnd() : NULL; }
// The grid window itself counts as inside, as do its descendants at any depth; a null handle on
// either side gives FALSE.
static BOOL IsInside(HWND hWnd, HWND hGrid) { return hWnd != NULL && hGrid != NULL && (hWnd == hGrid || ::IsChild(hGrid, hWnd)); }

void CGXGridCore::OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == NULL) return;
  auto screenPixelsPerInch = [] {
    HDC hScreen = ::GetDC(NULL);
    const CSize size(::GetDeviceCaps(hScreen, LOGPIXELSX), ::GetDeviceCaps(hScreen, LOGPIXELSY));
    ::ReleaseDC(NULL, hScreen);
    return size;
  };
  if (pInfo != NULL) {
    // One screen pixel of the layout maps to one device pixel of the same physical size.
    const CSize ppi = screenPixelsPerInch();
    // The mapping mode has to come first, because Windows ignores extents set while a fixed mode
    // such as MM_TEXT is selected.
    pDC->SetMapMode(MM_ANISOTROPIC);
    // With a 96 ppi screen and a 600 ppi printer, a column 48 units wide becomes 300 device
    // pixels, half an inch on both.
    pDC->SetWindowExt(ppi.cx, ppi.cy);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
  } else if (m_pParam != NULL && m_pParam->m_bPrinterLayout && m_pParam->GetPrintDevice() != NULL) {
    // Printer-true layout on the screen: text is measured on the printer, drawn one to one.
    HDC hPrinter = m_pParam->GetPrintDevice()->GetPrintDC();
    if (hPrinter != NULL && pDC->GetSafeHdc() != NULL) {
      const CSize ppi = screenPixelsPerInch();
      pDC->SetAttribDC(hPrinter);
      pDC->SetMapMode(MM_ANISOTROPIC);
      pDC->SetWindowExt(ppi.cx, ppi.cy);
      // The output handle is queried directly: after SetAttribDC, the CDC's own GetDeviceCaps
      // would answer for the printer and enlarge the drawing.
      pDC->SetViewportExt(::GetDeviceCaps(pDC->GetSafeHdc(), LOGPIXELSX), ::GetDeviceCaps(pDC->GetSafeHdc(), LOGPIXELSY));
    }
  }
  // The hook runs after the mapping is set, for screen and print alike, so what it changes in the
  // device context stays in force.
  OnGridPrepareDCHook(pDC);
}

BOOL CGXGridCore::ActivateGrid(BOOL bActivate) {
  HWND hGrid = GridHwnd(this);
  if (hGrid != NULL) ::SendMessageA(hGrid, WM_CANCELMODE, 0, 0);
  // Recorded before the early returns, so searches find this grid even if the rest of the
  // activation is skipped.
  if (bActivate) GXGetFindReplaceState()->m_pActiveGrid = this;
  if (!bActivate && m_bInDeactivation) return FALSE;
  m_bActiveFrame = bActivate;
  // An activation during a deactivation still updates the frame flag above, but touches no cell.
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
      // A veto leaves at once, with the control still active and its modify flag untouched.
      if (!CanChangeCurrentCell(FALSE, r, c, r, c)) return FALSE;
      const BOOL bModified = p->GetModify();
      // The order matters: the value is stored, then the control may refuse to end editing, and
      // both must succeed before the active and modify flags are cleared. After a failure the
      // edited text therefore still counts as modified.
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
      // Reached without a control, or on leaving when the control is bound to another cell; the
      // current cell is just redrawn.
      RedrawRowCol(CGXRange(r, c, r, c), GX_INVALIDATE, FALSE);
    }
  }
  if (bActivate) {
    UpdateFontMetrics();
    UpdateScrollbars(TRUE, FALSE);
  }
  m_nLastClientWidth = m_nLastClientHeight = 0;  // the next resize repaints fully
  // Hooks run for a successful activation, after fonts and scroll bars are up to date.
  if (bResult && bActivate) CallGridHooks();
  return bResult;
}

void CGXGridCore::OnGridSetFocus(CWnd* pOldWnd) {
  if (m_bLockFocus) return;
  HWND hOld = pOldWnd != NULL ? pOldWnd->GetSafeHwnd() : NULL;
  // Focus coming back from a child, such as a cell's edit window, is a move within the grid and
  // does not activate it again.
  if (!IsInside(hOld, GridHwnd(this))) ActivateGrid(TRUE);
  m_hWndLastFocus = hOld;
  DWORD r, c;
  // After a refused deactivation the control is redrawn when focus returns, and the flag is then
  // cleared in every case.
  if (m_bRefusedDeactivation && GetCurrentCell(r, c))
    if (CGXControl* p = GetCurrentCellControl()) p->Refresh();
  m_bRefusedDeactivation = FALSE;
}

void CGXGridCore::OnGridKillFocus(CWnd* pNewWnd) {
  // Set before the lock test, so the loss of focus is noted even while activation handling is
  // locked.
  m_bFocusLost = TRUE;
  if (m_bLockFocus) return;
  if (!IsInside(pNewWnd != NULL ? pNewWnd->GetSafeHwnd() : NULL, GridHwnd(this))) ActivateGrid(FALSE);
}

BOOL CGXGridCore::OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT) {
  // No cursor is set here; TRUE reports that the pointer is over the client area of the grid
  // itself, not of a child window.
  return m_bInitDone && pWnd != NULL && pWnd->GetSafeHwnd() == GridHwnd(this) && nHitTest == HTCLIENT;
}

BOOL CGXGridCore::OnGridShowWindow(BOOL bShow, UINT) {
  if (!bShow) {
    ClearLastVisible();
    // A hidden window keeps no picture, so the sizes are zeroed and the next resize does not take
    // the strip path in OnGridSize.
    m_nLastClientWidth = m_nLastClientHeight = 0;
  }
  return TRUE;
}

HBRUSH CGXGridCore::OnGridCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  DWORD r, c;
  if (pDC == NULL || !GetCurrentCell(r, c)) return NULL;
  const CGXStyle& style = LookupStyleRowCol(r, c);
  CGXControl* p = GetRegisteredControl(style.GetControl());
  if (p != NULL && p->OnGridCtlColor(pDC, pWnd, nCtlColor) != NULL) return NULL;
  const CGXBrush& brush = style.GetInterior();
  // The colour behind the text has to match the brush: style 0 uses the brush colour, other styles
  // the background colour.
  pDC->SetBkColor(brush.GetStyle() == 0 ? brush.GetColor() : brush.GetBkColor());
  pDC->SetTextColor(style.GetTextColor());
  CBrush* pBrush = LookupOrCreateBrush(brush);
  return pBrush != NULL ? (HBRUSH)pBrush->GetSafeHandle() : NULL;
}

// Every control registered in this grid hears of a setting or colour change.
static void ForEachControl(CGXGridCore* g, void (*pfn)(CGXControl*, LPCSTR), LPCSTR psz) {
  // GetNextAssoc moves the position on before the callback runs, and entries without a control are
  // skipped.
  for (POSITION pos = g->m_ControlMap.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    g->m_ControlMap.GetNextAssoc(pos, id, pv);
    if (pv != NULL) pfn(static_cast<CGXControl*>(pv), psz);
  }
}

void CGXGridCore::OnGridSettingChange(LPCSTR pszSection) {
  // The shared locale settings are renewed first, so controls that read them in their own handler
  // get the new values.
  GXRefreshLocaleSettings();
  ForEachControl(this, [](CGXControl* p, LPCSTR psz) { p->OnGridSettingChange(psz); }, pszSection);
  if (HWND hGrid = GridHwnd(this)) ::InvalidateRect(hGrid, NULL, FALSE);
}

void CGXGridCore::OnGridSysColorChange() {
  GXGetSysData()->UpdateSysColors();
  ForEachControl(this, [](CGXControl* p, LPCSTR) { p->OnGridSysColorChange(); }, NULL);
}

BOOL CGXGridCore::OnGridCommand(WPARAM wParam, LPARAM lParam) {
  DWORD r, c;
  if (!GetCurrentCell(r, c)) return FALSE;
  CGXControl* p = GetCurrentCellControl();
  return p != NULL && p->OnCommand(wParam, lParam);
}

BOOL CGXGridCore::OnGridPreTranslateMessage(MSG* pMsg) {
  HWND hGrid = GridHwnd(this);
  // Keys are not offered to the control of a hidden or unfinished grid.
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
    // This flag ends the round even though the plug-in did not handle the message, so the result
    // is FALSE and lResult is left as it was.
    if (p->m_bSkipOthers) break;
  }
  return FALSE;
}


void CGXGridCore::AddPlugin(CGXPluginComponent* pPlugin) {
  if (pPlugin == NULL) return;
  m_PluginList.AddTail(pPlugin);
  pPlugin->PlugIn(m_pGridWnd);
}

void CGXGridCore::EnableMouseWheel() {
  // A second call does nothing, which keeps one wheel plug-in from being added twice and handling
  // each turn twice.
  if (m_pMouseWheelPlugin != NULL) return;
  m_pMouseWheelPlugin = new CGXGridMouseWheelPlugin(this);
  AddPlugin(m_pMouseWheelPlugin);
}

CWnd* CGXGridCore::SetGridCapture() {
  HWND hGrid = GridHwnd(this);
  // The result wraps the window that held the capture before, or is NULL. It may be a temporary
  // MFC object, so it should not be kept beyond the current message.
  return hGrid != NULL ? CWnd::FromHandle(::SetCapture(hGrid)) : NULL;
}

// ---------------------------------------------------------------------------------------
// Private messages

void CGXGridCore::OnNavigateMessage(WPARAM nCode, LPARAM nValue) {
  // Codes 0 to 4 end with the focus on the grid; an unknown code returns before that and leaves
  // the focus alone.
  switch (nCode) {
    case 0: MoveCurrentCellEx(GX_TOP, 1); break;
    case 1: MoveCurrentCellEx(GX_UP, 1); break;
    case 2: MoveCurrentCellEx(GX_DOWN, 1); break;
    case 3: MoveCurrentCellEx(GX_BOTTOM, 1); break;
    case 4: {
      const DWORD nValueRows = (DWORD)nValue;
      DWORD nRow = GetHeaderRows() + nValueRows;
      OnTestRowColAvailable(nRow, GetRowCount());
      // The second test catches wrap-around: with one header row, a value of -1 becomes
      // 4294967295, the sum wraps to 0, and the last row is chosen. The count is read again
      // because the call above may have changed it.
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

// Without a parameter object, renaming is allowed.
BOOL CGXGridCore::OnQueryTabNameEdit(int) { return m_pParam == NULL || m_pParam->m_bTabNameEditable; }

// The sheet name follows the tab's new label, read through the tab-window interface that the
// first tab window installed; without a tab window there is no name to take. The other views
// of the document hear of it through the sheet-name hint.
void CGXGridCore::OnTabNameChanged(int nTab) {
  CGXAbstractTabWndInterface* pInterface = GXGetTabWndInterface();
  if (pInterface == NULL || m_pParam == NULL || m_pGridWnd == NULL) return;
  CString sName;
  m_pParam->m_sSheetName = pInterface->GetTabName(sName, m_pGridWnd, nTab);
  // Other views of the document rename their tabs to the same name.
  if (m_bIsViewContext && m_bHintsEnabled)
    if (auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(GetFeature(gxFeatureUpdateHint)))
      pHint->HintUpdateSheetName(this, 0);
}

BOOL CGXGridCore::OnGridDestroy() {
  // ActivateGrid put this grid's pointer into the shared find state, so that state must be told
  // before the grid goes away.
  GXGetFindReplaceState()->ForgetGrid(this, GridHwnd(this));
  return FALSE;
}

// The search text is not used; the user gets a beep and no message box.
void CGXGridCore::OnTextNotFound(LPCSTR) { ::MessageBeep(0); }
