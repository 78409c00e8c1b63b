// SECTabWnd.cpp - the page list of a tabbed window on its tab strip: creating, adding,
// removing, renaming and activating pages.
#include "SECTabWnd.h"

#include <afxext.h>

// Runs a window that shows one page at a time, chosen on a tab strip whose tab clients are the
// page windows. Activation can start here or in the strip, and both ways meet in
// ActivateTab(CWnd*, int). When it starts here, the strip's TabChangedMessage comes back through
// OnTabChanged while that call is still running. Create must succeed before pages are added,
// because CreateTabCtrl makes the strip there.
IMPLEMENT_DYNAMIC(SECTabWndBase, CWnd)

BEGIN_MESSAGE_MAP(SECTabWndBase, CWnd)
  ON_WM_DESTROY()
  ON_WM_CHILDACTIVATE()
  ON_MESSAGE(TabReselectMessage, OnTabReselect)
  ON_MESSAGE(TabChangedMessage, OnTabChanged)
END_MESSAGE_MAP()

SECTabWndBase::SECTabWndBase()
    : m_pTabCtrl(NULL), m_pCurrentPage(NULL), m_pPageUnderCreation(NULL), m_pNotifyWnd(NULL) {}

SECTabWndBase::~SECTabWndBase() { delete m_pTabCtrl; }

BOOL SECTabWndBase::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_pNotifyWnd = pParentWnd;
  dwStyle &= ~(WS_HSCROLL | WS_VSCROLL);
  // A window that already exists is kept and only gets its strip.
  if (m_hWnd == NULL &&
      !CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), NULL, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  BOOL bCreated = FALSE;
  try {
    bCreated = CreateTabCtrl(dwStyle, SECTabCtrlID);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  // CreateTabCtrl returns FALSE in this class, so only a derived class that overrides it gets past
  // here. After a failure or an exception the window is destroyed again.
  if (!bCreated) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL SECTabWndBase::CreateScrollBar(DWORD dwStyle, UINT nID) {
  HWND hBar = ::CreateWindowExA(0, "SCROLLBAR", NULL, dwStyle | WS_CHILD, 0, 0, 1, 1, m_hWnd, (HMENU)(UINT_PTR)nID,
                                AfxGetInstanceHandle(), NULL);
  return hBar != NULL;
}

CWnd* SECTabWndBase::CreatePageWindow(CRuntimeClass* pViewClass, CCreateContext* pContext, UINT nID) {
  CWnd* pWnd = NULL;
  try {
    pWnd = pViewClass != NULL ? static_cast<CWnd*>(pViewClass->CreateObject()) : NULL;
  } catch (CException* e) {
    e->Delete();
    pWnd = NULL;
  } catch (...) {
    pWnd = NULL;
  }
  if (pWnd == NULL) return NULL;
  m_pPageUnderCreation = pWnd;
  if (!pWnd->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) return NULL;
  m_pPageUnderCreation = NULL;
  return pWnd;
}

SECTab* SECTabWndBase::InsertTab(CRuntimeClass* pViewClass, int nIndex, LPCSTR lpszLabel, CCreateContext* pContext,
                                 UINT nID) {
  // The default ID follows the number of tabs: with 3 tabs it is 60160 + 3 = 60163.
  if (nID == (UINT)-1) nID = SECTabPageFirstID + GetTabCount();
  return InsertTab(CreatePageWindow(pViewClass, pContext, nID), nIndex, lpszLabel);
}

SECTab* SECTabWndBase::InsertTab(CWnd* pWnd, int nIndex, LPCSTR lpszLabel) {
  SECTab* pTab = m_pTabCtrl->InsertTab(nIndex, lpszLabel, pWnd, 0, 0);
  OnTabInserted(nIndex, 0);
  return pTab;
}

SECTab* SECTabWndBase::AddTab(CRuntimeClass* pViewClass, LPCSTR lpszLabel, CCreateContext* pContext, UINT nID) {
  if (nID == (UINT)-1) nID = SECTabPageFirstID + GetTabCount();
  return AddTab(CreatePageWindow(pViewClass, pContext, nID), lpszLabel);
}

SECTab* SECTabWndBase::AddTab(CWnd* pWnd, LPCSTR lpszLabel) {
  SECTab* pTab = m_pTabCtrl->AddTab(lpszLabel, pWnd, 0, 0);
  OnTabInserted(GetTabCount() - 1, 0);
  return pTab;
}

void SECTabWndBase::SetTabIconByName(int nIndex, LPCSTR lpszResource, int cx, int cy) {
  m_pTabCtrl->SetTabIconByName(nIndex, lpszResource, cx, cy);
}

void SECTabWndBase::SetTabIconById(int nIndex, UINT nResourceID, int cx, int cy) {
  m_pTabCtrl->SetTabIconById(nIndex, nResourceID, cx, cy);
}

void SECTabWndBase::SetTabIcon(int nIndex, HICON hIcon) { m_pTabCtrl->SetTabIcon(nIndex, hIcon); }

BOOL SECTabWndBase::FindPage(CWnd* pWnd, int& nIndex) const {
  // A NULL window is refused here because FindTab would match it to a tab without a client.
  return m_pTabCtrl != NULL && pWnd != NULL && m_pTabCtrl->FindTab(pWnd, nIndex);
}

void SECTabWndBase::RemoveTab(int nIndex) {
  // The client is read first, as DeleteTab frees the tab. m_pCurrentPage is cleared before that
  // call because DeleteTab may activate a neighbour, whose TabChangedMessage makes another page
  // current before it returns; clearing it afterwards would lose that page. The page window is not
  // destroyed here.
  CWnd* pPage = static_cast<CWnd*>(m_pTabCtrl->GetTab(nIndex).m_pClient);
  if (pPage != NULL && pPage == m_pCurrentPage) {
    // The page leaves the window's list: it must not stay on show beside the next page.
    m_pCurrentPage = NULL;
    if (pPage->m_hWnd != NULL) pPage->ShowWindow(SW_HIDE);
  }
  m_pTabCtrl->DeleteTab(nIndex);
}

BOOL SECTabWndBase::RemoveTab(CWnd* pWnd) {
  int nIndex;
  if (!FindPage(pWnd, nIndex)) return FALSE;
  RemoveTab(nIndex);
  return TRUE;
}

void SECTabWndBase::RenameTab(int nIndex, LPCSTR lpszLabel) { m_pTabCtrl->RenameTab(nIndex, lpszLabel); }

BOOL SECTabWndBase::RenameTab(CWnd* pWnd, LPCSTR lpszLabel) {
  int nIndex;
  if (!FindPage(pWnd, nIndex)) return FALSE;
  RenameTab(nIndex, lpszLabel);
  return TRUE;
}

BOOL SECTabWndBase::ActivateTab(int nIndex) {
  if (m_pTabCtrl == NULL || !m_pTabCtrl->IsValidTab(nIndex)) return FALSE;
  return ActivateTab(static_cast<CWnd*>(m_pTabCtrl->GetTab(nIndex).m_pClient), nIndex);
}

BOOL SECTabWndBase::ActivateTab(CWnd* pWnd) {
  int nIndex;
  if (!FindPage(pWnd, nIndex)) return FALSE;
  return ActivateTab(pWnd, nIndex);
}

void SECTabWndBase::FocusPage(CWnd* pPage) {
  // A view is activated through its frame, so that the frame's active view, which MFC uses to
  // route commands, follows the page.
  if (pPage->IsKindOf(RUNTIME_CLASS(CView))) {
    CFrameWnd* pFrame = pPage->GetParentFrame();
    if (pFrame != NULL) pFrame->SetActiveView(static_cast<CView*>(pPage), TRUE);
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop != NULL) pTop->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    SetFocus();
    pPage->SetFocus();
  }
}

BOOL SECTabWndBase::ActivateTab(CWnd* pWnd, int nIndex) {
  int nFound;
  if (!FindPage(pWnd, nFound)) return FALSE;
  CWnd* pOld = m_pCurrentPage;
  // Set before the strip is told: its message re-enters this method, which then finds pOld equal
  // to pWnd and hides nothing, and finds the strip already at nIndex and does not call it again.
  // The outer call hides the old page.
  m_pCurrentPage = pWnd;
  int nCurrent;
  // Skipped when the change began in the strip, which has already moved to nIndex when its message
  // arrives.
  if (!m_pTabCtrl->GetActiveTab(nCurrent) || nCurrent != nIndex) m_pTabCtrl->ActivateTab(nIndex);
  if (pOld != NULL && pOld != pWnd && pOld->m_hWnd != NULL) pOld->ShowWindow(SW_HIDE);
  if (pWnd->m_hWnd != NULL) {
    pWnd->ShowWindow(SW_SHOW);
    FocusPage(pWnd);
  }
  RecalcLayout();
  Invalidate(TRUE);
  return TRUE;
}

void SECTabWndBase::ClearSelection() { m_pTabCtrl->ClearSelection(); }

void SECTabWndBase::TabHook(int nIndex) { m_pTabCtrl->TabHook(nIndex); }

BOOL SECTabWndBase::TabHook(CWnd* pWnd) {
  int nIndex;
  if (!FindPage(pWnd, nIndex)) return FALSE;
  TabHook(nIndex);
  return TRUE;
}

void SECTabWndBase::ActivateCurrentPage() {
  int nCurrent;
  // After ClearSelection the strip has no current tab although m_pCurrentPage is still set, so no
  // page takes the focus.
  if (m_pTabCtrl == NULL || !m_pTabCtrl->GetActiveTab(nCurrent) || m_pCurrentPage == NULL ||
      m_pCurrentPage->m_hWnd == NULL)
    return;
  FocusPage(m_pCurrentPage);
}

void SECTabWndBase::SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd != NULL ? pWnd : GetParent(); }

void SECTabWndBase::GetInsideRect(CRect& rect) const { GetClientRect(&rect); }

void SECTabWndBase::OnDestroy() {
  if (m_pTabCtrl != NULL) {
    // The strip's window goes before its object is deleted. The NULL then makes GetTabCount return
    // 0 and leaves the destructor nothing to delete.
    if (m_pTabCtrl->m_hWnd != NULL) m_pTabCtrl->DestroyWindow();
    delete m_pTabCtrl;
    m_pTabCtrl = NULL;
  }
  m_pCurrentPage = NULL;
  CWnd::OnDestroy();
}

void SECTabWndBase::OnChildActivate() { ActivateCurrentPage(); }

LRESULT SECTabWndBase::OnTabReselect(WPARAM, LPARAM) {
  ActivateCurrentPage();
  return 0;
}

LRESULT SECTabWndBase::OnTabChanged(WPARAM wParam, LPARAM) {
  ActivateTab((int)wParam);
  return 0;
}
