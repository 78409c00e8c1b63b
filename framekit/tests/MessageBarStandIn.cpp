// MessageBarStandIn.cpp - the message bar's use of the tabbed window.
#include "MessageBarStandIn.h"

#include "TabTestHost.h"

// A pop-up window whose client area is filled by a tabbed window that it builds while it is itself
// being created. CreateBar has to store the titles and the extra style before CreateEx, because
// WM_CREATE arrives inside that call and OnCreate reads both. From then on a resize is passed to
// the tabbed window, and its change messages come back to be counted.
BEGIN_MESSAGE_MAP(CMessageBarStandIn, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(TabChangedMessage, OnTabChanged)
END_MESSAGE_MAP()

BOOL CMessageBarStandIn::CreateBar(int x, int y, int cx, int cy, const std::vector<CString>& titles,
                                   DWORD dwTabWndStyle) {
  m_titles = titles;
  m_dwExtraStyle = dwTabWndStyle;
  LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
  return CreateEx(0, lpszClass, "Messages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, NULL, NULL);
}

int CMessageBarStandIn::OnCreate(LPCREATESTRUCT) {
  if (Default() == -1) return -1;
  if (!m_tabWnd.Create(this, WS_CHILD | WS_VISIBLE | TabStyleBottom | TabStyleFlat | m_dwExtraStyle, kTabWndID))
    return -1;
  for (const CString& title : m_titles) {
    CWnd* pPage = MakePage(&m_tabWnd, 0);
    if (pPage == NULL) return -1;
    m_pages.push_back(pPage);
    m_tabWnd.AddTab(pPage, title);
    // The tab just added is the last one: after the first AddTab the count is 1 and the index 0.
    m_tabWnd.SetTabIconById(m_tabWnd.GetTabCount() - 1, kPageIcon, 16, 16);
  }
  m_tabWnd.ActivateTab(0);
  m_tabWnd.TabHook(0);
  LOGFONTA lf = {};
  lf.lfHeight = -11;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = ANSI_CHARSET;
  lstrcpyA(lf.lfFaceName, "Tahoma");
  // CreateFontIndirect reads the structure at once, so it can be reused with only the weight
  // changed.
  m_fontActive.CreateFontIndirect(&lf);
  lf.lfWeight = FW_NORMAL;
  m_fontNormal.CreateFontIndirect(&lf);
  m_tabWnd.SetActiveTabFont(&m_fontActive, TRUE);
  m_tabWnd.SetNormalTabFont(&m_fontNormal, TRUE);
  return 0;
}

void CMessageBarStandIn::OnSize(UINT, int cx, int cy) {
  Default();
  if (m_tabWnd.m_hWnd != NULL) m_tabWnd.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CMessageBarStandIn::OnDestroy() {
  if (m_tabWnd.m_hWnd != NULL) m_tabWnd.DestroyWindow();
  Default();
}

LRESULT CMessageBarStandIn::OnTabChanged(WPARAM, LPARAM lParam) {
  m_nChanges++;
  // Copied by value, so the record outlives the sender's structure. A message with no structure
  // still counts but leaves the last record alone.
  if (lParam != 0) m_lastChange = *reinterpret_cast<TabChangeInfo*>(lParam);
  return 0;
}
