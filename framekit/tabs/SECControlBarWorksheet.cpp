// SECControlBarWorksheet.cpp - the worksheet that holds a control bar floated in a
// workbook's main window: its dock bar, its title and icon from the bar, sizing the bar with
// the sheet, closing by hiding the bar, and the bar's remembered MDI-float position.
#include "SECDrawStyle.h"
#include "SECWorkbookWnd.h"

IMPLEMENT_DYNCREATE(SECControlBarWorksheet, SECWorksheetWnd)

BEGIN_MESSAGE_MAP(SECControlBarWorksheet, SECWorksheetWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_WINDOWPOSCHANGED()
  ON_MESSAGE(WM_SETICON, OnSetIcon)
END_MESSAGE_MAP()

SECControlBarWorksheet::SECControlBarWorksheet() : m_wndDockBar(TRUE, TRUE), m_bCreating(FALSE), m_bTabIconFromBar(FALSE) {}

BOOL SECControlBarWorksheet::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!SECWorksheetWnd::PreCreateWindow(cs)) return FALSE;
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return TRUE;
}

BOOL SECControlBarWorksheet::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_bCreating = TRUE;
  const BOOL bLoaded = SECWorksheetWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
  // A failed load has deleted this object.
  if (!bLoaded) return FALSE;
  m_bCreating = FALSE;
  // The icon comes from the bar.
  if (m_hIcon != NULL) ::DestroyIcon(m_hIcon);
  m_hIcon = NULL;
  return TRUE;
}

BOOL SECControlBarWorksheet::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
  if (!m_bCreating) return TRUE;
  // Made with the workbook (the bars' dock site) as owner, then moved into this sheet.
  CWnd* pSite = GetMDIFrame();
  if (pSite == NULL) pSite = this;
  if (!m_wndDockBar.Create(pSite, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_FLOAT)) return FALSE;
  m_wndDockBar.SetParent(this);
  return TRUE;
}

CControlBar* SECControlBarWorksheet::GetHeldBar() const {
  for (int i = 0; i < (int)m_wndDockBar.m_arrBars.GetSize(); i++)
    if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i)) return pBar;
  return NULL;
}

void SECControlBarWorksheet::RecalcLayout(BOOL bNotify) {
  if (m_bCreating) return;
  SECWorksheetWnd::RecalcLayout(bNotify);
  if (m_wndDockBar.m_hWnd == NULL) return;
  CString strTitle, strNow;
  m_wndDockBar.GetWindowText(strTitle);
  GetWindowText(strNow);
  if (strNow != strTitle) SetWindowText(strTitle);
}

void SECControlBarWorksheet::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CString strText;
  GetWindowText(strText);
  SECWorksheetWnd::OnUpdateFrameTitle(bAddToTitle);
  SetWindowText(strText);
  if (m_hWnd == NULL || SendMessage(WM_GETICON, ICON_BIG, 0) != 0) return;
  // The first bar with a big icon gives the window its icon; without one the system's.
  HICON hIcon = NULL;
  for (int i = 0; i < (int)m_wndDockBar.m_arrBars.GetSize() && hIcon == NULL; i++)
    if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i)) hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_BIG, 0);
  if (hIcon == NULL) hIcon = ::LoadIconA(NULL, MAKEINTRESOURCEA(32517));  // IDI_WINLOGO
  SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hIcon);
}

LRESULT SECControlBarWorksheet::OnSetIcon(WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = Default();
  HICON hIcon = (HICON)lParam;
  if (m_bTabIconFromBar && wParam == ICON_BIG && hIcon != NULL) {
    // The sheet owns its tab icon; the bar keeps its own.
    HICON hCopy = ::CopyIcon(hIcon);
    if (SECWorkbookWnd* pBook = GetWorkbook())
      pBook->SetWorksheetIcon(this, hCopy);
    else if (hCopy != NULL) {
      if (m_hIcon != NULL) ::DestroyIcon(m_hIcon);
      m_hIcon = hCopy;
    }
  }
  return lResult;
}

void SECControlBarWorksheet::OnSize(UINT nType, int cx, int cy) {
  CControlBar* pBar = IsMultiFloat() ? NULL : GetHeldBar();
  if (pBar != NULL && pBar->IsVisible()) {
    const int nBorder = GetAuxData().bWin4 ? 2 : 1;
    pBar->CalcDynamicLayout(cx + 2 * nBorder, LM_MRUWIDTH | LM_COMMIT);
    pBar->CalcDynamicLayout(cy + 2 * nBorder, LM_LENGTHY | LM_MRUWIDTH | LM_COMMIT);
  }
  SECWorksheetWnd::OnSize(nType, cx, cy);
}

void SECControlBarWorksheet::OnClose() {
  CControlBar* pBar = IsMultiFloat() ? NULL : GetHeldBar();
  if (pBar == NULL) {
    SECWorksheetWnd::OnClose();
    return;
  }
  // The sheet stays for the bar: the next sheet becomes active (when this one is; else the
  // next would be this one) and the bar is hidden, which hides this sheet and its tab.
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame != NULL && pFrame->MDIGetActive() == this) pFrame->MDINext();
  CFrameWnd* pSite = pBar->m_pDockSite != NULL ? pBar->m_pDockSite : pFrame;
  if (pSite != NULL && pSite->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd)))
    static_cast<SECMDIFrameWnd*>(pSite)->ShowControlBar(pBar, FALSE, FALSE);
  else if (pSite != NULL)
    pSite->ShowControlBar(pBar, FALSE, FALSE);
}

void SECControlBarWorksheet::OnWindowPosChanged(WINDOWPOS* lpWndPos) {
  CControlBar* pBar = IsMultiFloat() ? NULL : GetHeldBar();
  if (pBar != NULL && pBar->m_pDockContext != NULL) {
    CRect rect;
    GetWindowRect(rect);
    pBar->m_pDockContext->m_ptMRUFloatPos = rect.TopLeft();
  }
  SECWorksheetWnd::OnWindowPosChanged(lpWndPos);
}
