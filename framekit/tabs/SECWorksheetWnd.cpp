// SECWorksheetWnd.cpp - a workbook's MDI child: it joins and leaves the sheet list with its
// window and activates itself when its tab or its client area is clicked.
#include "SECWorkbookWnd.h"

IMPLEMENT_DYNCREATE(SECWorksheetWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(SECWorksheetWnd, CMDIChildWnd)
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
  if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  if (SECWorkbookWnd* pBook = GetWorkbook()) pBook->AddWorksheet(this);
  m_hIcon = (HICON)::LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_GROUP_ICON),
                                MAKEINTRESOURCEA(nIDResource), IMAGE_ICON, 16, 16, 0);
  return TRUE;
}

void SECWorksheetWnd::OnDestroy() {
  if (SECWorkbookWnd* pBook = GetWorkbook()) pBook->RemoveWorksheet(this);
  CMDIChildWnd::OnDestroy();
  if (m_hIcon != NULL) ::DestroyIcon(m_hIcon);
  m_hIcon = NULL;
}

void SECWorksheetWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
  SECWorkbookWnd* pBook = GetWorkbook();
  if (pBook == NULL) return;
  if (pBook->m_bShowTabs) pBook->InvalidateSheetTab(this);
  if (SECWorkbookHooks::pfnTitleHook != NULL)
    SECWorkbookHooks::pfnTitleHook(pBook);
  else
    SECWorkbookHooks::SayNotAvailable("the title hook");
}

void SECWorksheetWnd::OnShowWindow(BOOL, UINT) {
  Default();
  SECWorkbookWnd* pBook = GetWorkbook();
  if (pBook != NULL && pBook->m_bShowTabs) pBook->InvalidateSheetTab(this, TRUE);  // the row shifts
}

void SECWorksheetWnd::ActivateByMouse() {
  SECWorkbookWnd* pBook = GetWorkbook();
  if (pBook == NULL) return;
  if (SECWorkbookHooks::pfnSheetActivating != NULL)
    SECWorkbookHooks::pfnSheetActivating(pBook, this);
  else
    SECWorkbookHooks::SayNotAvailable("sheet activation by mouse");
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
  if (pBook != NULL && pBook->MDIGetActive() != this) ActivateByMouse();
  return (int)Default();
}

void SECWorksheetWnd::OnParentNotify(UINT message, LPARAM) {
  SECWorkbookWnd* pBook = GetWorkbook();
  if ((LOWORD(message) == WM_LBUTTONDOWN || LOWORD(message) == WM_RBUTTONDOWN) && pBook != NULL &&
      pBook->MDIGetActive() != this)
    ActivateByMouse();
  Default();
}
