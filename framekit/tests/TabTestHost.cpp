// TabTestHost.cpp - the tab tests' recording parent window and page windows.
#include "TabTestHost.h"

#include <WinPump.h>

// Builds the pop-up parent that tab tests inspect, and the pages they put in tabs. Tab
// notifications stop in WindowProc, which appends them to m_notes in arrival order and answers 0;
// other messages go on to CWnd. Count and Last read that list, which grows until a test clears it.
BOOL CTabTestHost::CreateHost(int x, int y, int cx, int cy, DWORD dwStyle) {
  LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
  return CreateEx(0, lpszClass, "TabTestHost", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | dwStyle, x, y, cx, cy, NULL,
                  NULL);
}

int CTabTestHost::Count(UINT message) const {
  int n = 0;
  for (const TabNote& note : m_notes) n += note.message == message;
  return n;
}

// Searches from the newest note back. The pointer aims into m_notes, so a further notification may
// invalidate it; null means none arrived.
const TabNote* CTabTestHost::Last(UINT message) const {
  for (auto it = m_notes.rbegin(); it != m_notes.rend(); ++it)
    if (it->message == message) return &*it;
  return nullptr;
}

LRESULT CTabTestHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= TabChangedMessage && message <= TabReselectMessage) {
    TabNote note = {message, wParam, {}};
    // Copied by value, so the note doesn't depend on the sender's structure afterwards; with a
    // zero lParam, info stays zeroed.
    if (message == TabChangedMessage && lParam != 0) note.info = *reinterpret_cast<TabChangeInfo*>(lParam);
    m_notes.push_back(note);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

namespace {
// A page that deletes its object with its window.
class CTestPage : public CWnd {
protected:
  // Requires a page made with new; pointers to it dangle once its window is destroyed.
  void PostNcDestroy() override { delete this; }
};
}  // namespace

CWnd* MakePage(CWnd* pParent, UINT nID) {
  CWnd* pPage = new CTestPage;
  LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
  // The page starts with an empty rectangle, so it has no area until it is sized.
  if (!pPage->CreateEx(0, lpszClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), pParent, nID)) {
    delete pPage;
    return NULL;
  }
  return pPage;
}

void PumpWaiting() {
  // The condition is never true, so it can't end the pumping early.
  PumpUntil([] { return false; }, 0);
}
