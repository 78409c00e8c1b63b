// SECTabControlBase.cpp - the tab list, the current tab, the selection and the notifications.
#include "SECTabControl.h"

// Keeps an ordered list of tabs for a strip window, with at most one current tab and a selected
// mark on each, and reports changes to the parent window by message. m_pTabArray owns the tabs and
// is made on first need, so tabs can be added before the window exists. A new current tab is set
// through ActivateTab, which records the old one, moves the marks, repaints and then sends
// TabChangedMessage. m_nCurrentTab names a current tab only while m_bHasCurrent is set.
IMPLEMENT_DYNCREATE(SECTab, CObject)
IMPLEMENT_DYNCREATE(SEC3DTab, SECTab)
IMPLEMENT_DYNAMIC(SECTabControlBase, CWnd)

SECTab::SECTab() : m_nWidth(0), m_nHeight(0), m_bSelected(FALSE), m_pClient(NULL), m_nUser1(0), m_nUser2(0) {}

SEC3DTab::SEC3DTab() : m_rect(0, 0, 0, 0), m_hIcon(NULL), m_bEnabled(TRUE), m_bTruncated(FALSE) {
  m_nWidth = 90;
  m_nHeight = 0;
}

SEC3DTab::~SEC3DTab() { SetIcon(NULL); }

void SEC3DTab::SetIcon(HICON hIcon) {
  // The tab owns its icon: a replaced handle is destroyed here, and the destructor passes NULL to
  // release the last one. Setting the same handle again must not destroy it.
  if (m_hIcon != NULL && m_hIcon != hIcon) ::DestroyIcon(m_hIcon);
  m_hIcon = hIcon;
}

BEGIN_MESSAGE_MAP(SECTabControlBase, CWnd)
  ON_WM_DESTROY()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

SECTabControlBase::SECTabControlBase()
    : m_pTabArray(NULL), m_nCurrentTab(0), m_bHasCurrent(FALSE), m_hCursor(NULL) {}

SECTabControlBase::~SECTabControlBase() {
  if (m_pTabArray != NULL) {
    for (INT_PTR i = 0; i < m_pTabArray->GetSize(); i++) delete m_pTabArray->GetAt(i);
    delete m_pTabArray;
  }
}

BOOL SECTabControlBase::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
  if (!CWnd::Create(lpszClass, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  if (m_pTabArray == NULL) m_pTabArray = new CObArray;
  m_hCursor = ::LoadCursor(NULL, IDC_ARROW);
  InitDrawingObjects(dwStyle);
  return TRUE;
}

SECTab* SECTabControlBase::CreateNewTab() { return new SECTab; }

SECTab* SECTabControlBase::InsertTab(int nIndex, LPCSTR lpszLabel, CObject* pClient, int nUser1, int nUser2) {
  if (m_pTabArray == NULL) m_pTabArray = new CObArray;
  // nIndex may equal the count, which appends: with 3 tabs, 0 to 3 are accepted and 4 throws
  // before a tab is allocated.
  if (nIndex < 0 || nIndex > GetTabCount()) AfxThrowInvalidArgException();
  SECTab* pTab = CreateNewTab();
  m_pTabArray->InsertAt(nIndex, pTab);
  pTab->m_csLabel = lpszLabel != NULL ? lpszLabel : "";
  pTab->m_bSelected = FALSE;
  pTab->m_pClient = pClient;
  pTab->m_nUser1 = nUser1;
  pTab->m_nUser2 = nUser2;
  return pTab;
}

SECTab* SECTabControlBase::AddTab(LPCSTR lpszLabel, CObject* pClient, int nUser1, int nUser2) {
  // The qualified call runs this class's InsertTab even where a derived class overrides it; that
  // one neither lays out nor repaints, so both follow here.
  SECTab* pTab = SECTabControlBase::InsertTab(GetTabCount(), lpszLabel, pClient, nUser1, nUser2);
  RecalcLayout();
  InvalidateTab(GetTabCount() - 1);
  return pTab;
}

void SECTabControlBase::DeleteTab(int nIndex) {
  SECTab* pTab = &GetTab(nIndex);
  delete pTab;
  m_pTabArray->RemoveAt(nIndex);
  const int nCount = GetTabCount();
  // The later tabs have moved down one place by now. m_bHasCurrent is cleared before ActivateTab
  // because the old index may equal the new one, and ActivateTab would then return without
  // selecting or notifying. With tabs 0 to 2 and current 1, deleting 1 activates the tab that was
  // 2, now at 1.
  if (m_bHasCurrent) {
    const int nCurrent = m_nCurrentTab;
    if (nCount == 0) {
      m_bHasCurrent = FALSE;
    } else if (nCurrent >= nCount) {
      m_bHasCurrent = FALSE;
      ActivateTab(nCount - 1);
    } else if (nIndex == nCurrent) {
      m_bHasCurrent = FALSE;
      ActivateTab(nCurrent);
    } else if (nIndex < nCurrent) {
      // The same tab stays current one place lower; nothing changed for the parent.
      m_nCurrentTab = nCurrent - 1;
    }
  }
  for (int i = nIndex; i < nCount; i++) InvalidateTab(i);
  RecalcLayout();
}

void SECTabControlBase::RenameTab(int nIndex, LPCSTR lpszLabel) {
  // Repainting is requested for the old places and again for the new ones, since a new label can
  // shift the tabs after it.
  for (int i = nIndex; i < GetTabCount(); i++) InvalidateTab(i);
  GetTab(nIndex).m_csLabel = lpszLabel != NULL ? lpszLabel : "";
  RecalcLayout();
  for (int i = nIndex; i < GetTabCount(); i++) InvalidateTab(i);
}

void SECTabControlBase::FillChangeInfo(TabChangeInfo& info, int nIndex) const {
  info.nCtrlID = m_hWnd != NULL ? GetDlgCtrlID() : 0;
  info.nIndex = nIndex;
  info.pClient = GetTab(nIndex).m_pClient;
  info.nPrevIndex = m_bHasCurrent ? m_nCurrentTab : -1;
  info.pPrevClient = m_bHasCurrent && IsValidTab(m_nCurrentTab) ? GetTab(m_nCurrentTab).m_pClient : NULL;
}

void SECTabControlBase::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
  if (hParent != NULL) ::SendMessageA(hParent, message, wParam, lParam);
}

BOOL SECTabControlBase::ParentHasTabStop() const {
  HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
  return hParent != NULL && (::GetWindowLongA(hParent, GWL_STYLE) & WS_TABSTOP) != 0;
}

void SECTabControlBase::ActivateTab(int nIndex) {
  TabChangeInfo info;
  // Filled before m_nCurrentTab moves, since the previous index and client are read from it. A bad
  // nIndex throws here, before a tab has changed.
  FillChangeInfo(info, nIndex);
  if (m_bHasCurrent && m_nCurrentTab == nIndex) return;
  if (m_bHasCurrent && IsValidTab(m_nCurrentTab)) {
    GetTab(m_nCurrentTab).m_bSelected = FALSE;
    InvalidateTab(m_nCurrentTab);
  }
  m_nCurrentTab = nIndex;
  m_bHasCurrent = TRUE;
  GetTab(nIndex).m_bSelected = TRUE;
  OnActivateTab(nIndex);
  InvalidateTab(nIndex);
  TabHook(nIndex);
  // Sent last, with the new state in place: the parent handles it before SendMessageA returns and
  // may call back into this control. The record lives on this stack, so its pointer is good only
  // during the call.
  SendToParent(TabChangedMessage, (WPARAM)nIndex, (LPARAM)&info);
}

LRESULT SECTabControlBase::OnReselectTab() {
  HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
  if (hParent == NULL) return 0;
  return ::SendMessageA(hParent, TabReselectMessage, (WPARAM)m_nCurrentTab, 0);
}

void SECTabControlBase::SelectTab(int nIndex) {
  TabChangeInfo info;
  FillChangeInfo(info, nIndex);
  GetTab(nIndex).m_bSelected = TRUE;
  InvalidateTab(nIndex);
  SendToParent(TabChangedMessage, (WPARAM)m_nCurrentTab, (LPARAM)&info);
}

void SECTabControlBase::ClearSelection() {
  for (int i = 0; i < GetTabCount(); i++) {
    SECTab& tab = GetTab(i);
    if (tab.m_bSelected) {
      tab.m_bSelected = FALSE;
      InvalidateTab(i);
    }
  }
  m_bHasCurrent = FALSE;
  SendToParent(TabSelectionClearedMessage, 0, 0);
}

BOOL SECTabControlBase::GetActiveTab(int& nIndex) const {
  nIndex = m_nCurrentTab;
  return m_bHasCurrent;
}

// The loop runs on after a match, so a client held by several tabs gives the last of them; nIndex
// stays untouched when none matches.
BOOL SECTabControlBase::FindTab(const CObject* pClient, int& nIndex) const {
  BOOL bFound = FALSE;
  for (int i = 0; i < GetTabCount(); i++) {
    if (GetTab(i).m_pClient == pClient) {
      nIndex = i;
      bFound = TRUE;
    }
  }
  return bFound;
}

BOOL SECTabControlBase::TabExists(const CObject* pClient) const {
  int nIndex;
  return FindTab(pClient, nIndex);
}

SECTab& SECTabControlBase::GetTab(int nIndex) const {
  if (!IsValidTab(nIndex)) AfxThrowInvalidArgException();
  return *static_cast<SECTab*>(m_pTabArray->GetAt(nIndex));
}

BOOL SECTabControlBase::GetTabInfo(int nIndex, LPCSTR& lpszLabel, BOOL& bSelected, CObject*& pClient, int& nUser1,
                                   int& nUser2) const {
  if (!IsValidTab(nIndex)) return FALSE;
  SECTab& tab = GetTab(nIndex);
  SEC3DTab* p3D = tab.IsKindOf(RUNTIME_CLASS(SEC3DTab)) ? static_cast<SEC3DTab*>(&tab) : NULL;
  // The caller gets a pointer into the tab's own string, good until the label changes or the tab
  // is deleted.
  lpszLabel = p3D != NULL ? (LPCSTR)p3D->m_csFullLabel : (LPCSTR)tab.m_csLabel;
  bSelected = tab.m_bSelected;
  pClient = tab.m_pClient;
  nUser1 = tab.m_nUser1;
  nUser2 = tab.m_nUser2;
  return TRUE;
}

void SECTabControlBase::OnDestroy() {
  if (m_pTabArray != NULL) {
    for (INT_PTR i = 0; i < m_pTabArray->GetSize(); i++) delete m_pTabArray->GetAt(i);
    delete m_pTabArray;
    // The NULL keeps the destructor from deleting the tabs a second time.
    m_pTabArray = NULL;
  }
  m_bHasCurrent = FALSE;
  CWnd::OnDestroy();
}

BOOL SECTabControlBase::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(m_hCursor != NULL ? m_hCursor : ::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}
