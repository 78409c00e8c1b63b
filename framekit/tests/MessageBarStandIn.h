// MessageBarStandIn.h - a stand-in of the program's message bar as far as it uses the
// tabbed window: it creates the window from its WM_CREATE with the bottom flat strip, adds
// its pages with their icon, activates the first, sets both tab fonts, sizes the tabbed
// window on WM_SIZE and destroys it on WM_DESTROY. It counts the changes forwarded to it.
#pragma once

#include <afxwin.h>

#include "SECTabWnd.h"

class CMessageBarStandIn : public CWnd {
public:
  static const UINT kTabWndID = 0xE900;
  static const UINT kPageIcon = 104;

  // A visible pop-up bar at (x, y) with client cx x cy and the given page titles.
  BOOL CreateBar(int x, int y, int cx, int cy, const std::vector<CString>& titles, DWORD dwTabWndStyle = 0);

  SEC3DTabWnd m_tabWnd;
  std::vector<CWnd*> m_pages;
  int m_nChanges = 0;
  TabChangeInfo m_lastChange = {};

protected:
  std::vector<CString> m_titles;
  DWORD m_dwExtraStyle = 0;
  CFont m_fontActive, m_fontNormal;

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
