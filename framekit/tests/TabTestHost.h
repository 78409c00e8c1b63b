// TabTestHost.h - the tab tests' parent window: a visible pop-up that records the tab
// notifications it receives, and a page window for tabbed windows.
#pragma once

#include <afxwin.h>

#include <vector>

#include "SECTabControl.h"

struct TabNote {
  UINT message;
  WPARAM wParam;
  TabChangeInfo info;  // copied for TabChangedMessage
};

class CTabTestHost : public CWnd {
public:
  // A visible pop-up with a client area of cx x cy at (x, y); dwStyle adds e.g. WS_TABSTOP.
  BOOL CreateHost(int x, int y, int cx, int cy, DWORD dwStyle = 0);
  int Count(UINT message) const;
  const TabNote* Last(UINT message) const;
  std::vector<TabNote> m_notes;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A plain white child window that stands for a page.
CWnd* MakePage(CWnd* pParent, UINT nID);

// Runs what is waiting in the queue (posted closes, paints).
void PumpWaiting();
