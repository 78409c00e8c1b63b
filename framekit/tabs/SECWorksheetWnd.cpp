// SECWorksheetWnd.cpp - a workbook's MDI child: it joins and leaves the sheet list with its
// window and activates itself when its tab or its client area is clicked.
#include "SECWorkbookWnd.h"

IMPLEMENT_DYNCREATE(SECWorksheetWnd, SECMDIChildWnd)

BEGIN_MESSAGE_MAP(SECWorksheetWnd, SECMDIChildWnd)
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_WM_MOUSEACTIVATE()
  ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

SECWorksheetWnd::SECWorksheetWnd() : m_hIcon(NULL), m_nPosition(0), m_bPressed(0) {}

SECWorksheetWnd::~SECWorksheetWnd() {
  if (m_hIcon != NULL) ::DestroyIcon(m_hIcon);
}

SECWorkbookWnd* SECWorksheetWnd::GetWorkbook() const {
  CMDIFrameWnd* pFrame = m_hWnd != NULL ? GetMDIFrame() : NULL;
  return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(SECWorkbookWnd)) ? static_cast<SECWorkbookWnd*>(pFrame) : NULL;
}

BOOL SECWorksheetWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!SECMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  if (SECWorkbookWnd* pBook = GetWorkbook()) pBook->AddWorksheet(this);
  m_hIcon = (HICON)::LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_GROUP_ICON),
                                MAKEINTRESOURCEA(nIDResource), IMAGE_ICON, 16, 16, 0);
  return TRUE;
}

void SECWorksheetWnd::OnDestroy() {
  if (SECWorkbookWnd* pBook = GetWorkbook()) pBook->RemoveWorksheet(this);
  SECMDIChildWnd::OnDestroy();
  if (m_hIcon != NULL) ::DestroyIcon(m_hIcon);
  m_hIcon = NULL;
}

void SECWorksheetWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  SECMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
  SECWorkbookWnd* pBook = GetWorkbook();
  if (pBook == NULL) return;
  if (pBook->m_bShowTabs) pBook->InvalidateSheetTab(this);
  // The frame's caption follows the sheet's new title (the base asked it before the sheet's
  // own text changed).
  pBook->OnUpdateFrameTitle(TRUE);
}

void SECWorksheetWnd::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) {
  SECMDIChildWnd::OnUpdateFrameMenu(bActive, pActivateWnd, hMenuAlt);
  // A sheet loaded for a menu bar sets no menu on the client, so the wrapper hears of the
  // change from here.
  SECWorkbookWnd* pBook = GetWorkbook();
  if (m_hMenuShared == NULL && m_bHasMenuID && pBook != NULL && pBook->m_hWndMDIClient != NULL)
    ::SendMessageA(pBook->m_hWndMDIClient, ClientRefreshMessage, (WPARAM)-1, (LPARAM)-1);
}

void SECWorksheetWnd::OnShowWindow(BOOL, UINT) {
  Default();
  SECWorkbookWnd* pBook = GetWorkbook();
  if (pBook != NULL && pBook->m_bShowTabs) pBook->InvalidateSheetTab(this, TRUE);  // the row shifts
}

void SECWorksheetWnd::ActivateSheetByMouse() {
  SECWorkbookWnd* pBook = GetWorkbook();
  if (pBook == NULL) return;
  // A docked active frame gives way to the clicked sheet.
  pBook->DeactivateDockedFrame(FALSE);
  if (pBook->MDIGetActive() != this) MDIActivate();
  CView* pView = GetActiveView();
  HWND hFocus = ::GetFocus();
  if (pView != NULL && hFocus != pView->m_hWnd && !::IsChild(pView->m_hWnd, hFocus)) pView->SetFocus();
  SendMessage(WM_NCACTIVATE, TRUE);
  OnUpdateFrameTitle(TRUE);
  pBook->DrawMenuBar();
}

int SECWorksheetWnd::OnMouseActivate(CWnd*, UINT, UINT) {
  SECWorkbookWnd* pBook = GetWorkbook();
  if (pBook != NULL && pBook->MDIGetActive() != this) {
    ActivateSheetByMouse();
    // The frame takes the sheet's menu: the menu bar's when it has one, else the shared one.
    if (pBook->IsMenuBarOn() != NULL && m_bHasMenuID)
      pBook->SwitchMenuBarMenu(m_nMenuID);
    else
      RefreshFrameMenu(this);
  }
  return (int)Default();
}

void SECWorksheetWnd::OnParentNotify(UINT message, LPARAM) {
  SECWorkbookWnd* pBook = GetWorkbook();
  if ((LOWORD(message) == WM_LBUTTONDOWN || LOWORD(message) == WM_RBUTTONDOWN) && pBook != NULL &&
      pBook->MDIGetActive() != this)
    ActivateSheetByMouse();
  Default();
}
