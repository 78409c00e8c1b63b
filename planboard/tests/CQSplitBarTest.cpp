// The split bar dragged by mouse messages: the parent learns the distance on release, and the
// ghost drawn while dragging leaves nothing behind.
#include "CQSplitBar.h"
#include "QvTestImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class CSplitBarHost : public CWnd {
public:
  std::vector<std::pair<WPARAM, LPARAM>> m_moves;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == QV_WM_SPLITBAR_MOVED) {
      m_moves.emplace_back(wParam, lParam);
      return 0;
    }
    if (message == WM_ERASEBKGND) {
      CRect rc;
      GetClientRect(rc);
      ::FillRect(reinterpret_cast<HDC>(wParam), rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
}  // namespace

TEST(SplitBarTest, ADragTellsTheParentItsDistanceAndLeavesNoGhost) {
  CSplitBarHost host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400,
                            200, NULL, NULL));
  CQSplitBar bar;
  ASSERT_TRUE(bar.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(150, 0, 156, 200), &host, 4711));
  host.UpdateWindow();
  QvImage before, during, after;
  ASSERT_TRUE(QvDrawWindow(host.m_hWnd, before));
  // Press, three moves, release: the distance is the last point's.
  const struct {
    UINT nMsg;
    int x;
  } steps[] = {{WM_LBUTTONDOWN, 3}, {WM_MOUSEMOVE, 23}, {WM_MOUSEMOVE, 63}, {WM_MOUSEMOVE, 43}};
  for (const auto& s : steps) bar.SendMessage(s.nMsg, s.nMsg == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(s.x, 50));
  EXPECT_EQ(::GetCapture(), bar.m_hWnd);
  EXPECT_TRUE(host.m_moves.empty());
  // The ghost shows at the last place only (the earlier ones were drawn twice).
  {
    CClientDC dc(&host);
    EXPECT_NE(dc.GetPixel(150 + 40, 100), dc.GetPixel(150 + 40 - 1, 100));
    EXPECT_EQ(dc.GetPixel(150 + 20, 100), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(150 + 60, 100), RGB(255, 255, 255));
  }
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(43, 50));
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  ASSERT_EQ(host.m_moves.size(), 1u);
  EXPECT_EQ(host.m_moves[0].first, static_cast<WPARAM>(4711));
  EXPECT_EQ(host.m_moves[0].second, static_cast<LPARAM>(40));
  // The parent looks as before the drag.
  {
    CClientDC dc(&host);
    for (int x : {170, 190, 195, 210}) EXPECT_EQ(dc.GetPixel(x, 100), RGB(255, 255, 255)) << x;
  }
  // A release without a drag tells nothing.
  bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 50));
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 50));
  EXPECT_EQ(host.m_moves.size(), 1u);
  bar.DestroyWindow();
  host.DestroyWindow();
}
