// The list's header interactions: column clicks, header drags that reorder columns, and
// the modal divider drag with its limits.
#include "ListTestFixture.h"

using namespace listtest;

namespace {

class ListHeaderTest : public ListTest {
protected:
  void SetUp() override {
    ListTest::SetUp();
    FillReport(R(), 5, 3);
    R().ModifyListStyleEx(0, SEC_LVS_EX_HEADERDRAGDROP);
  }
  std::vector<std::string> Titles() {
    std::vector<std::string> v;
    for (int i = 0; i < R().GetColumnCount(); ++i) v.push_back((LPCSTR)R().GetColumnText(i));
    return v;
  }
  // A header drag from x0 to x1, all posted before the first is handled.
  void HeaderDrag(int x0, int x1) {
    ::PostMessageA(hReport, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, 5));
    ::PostMessageA(hReport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, 6));
    ::PostMessageA(hReport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, 6));
    ::PostMessageA(hReport, WM_LBUTTONUP, 0, MAKELPARAM(x1, 6));
    Pump();
  }
  // A divider drag of column nCol's right edge to x; extra is posted before the button-up.
  void DividerDrag(int nCol, int x, UINT nExtraMsg = 0, WPARAM wExtra = 0) {
    const int x0 = R().GetColumnRight(nCol);
    ::PostMessageA(hReport, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, 5));
    ::PostMessageA(hReport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 40));
    if (nExtraMsg != 0) ::PostMessageA(hReport, nExtraMsg, wExtra, MAKELPARAM(x, 40));
    ::PostMessageA(hReport, WM_LBUTTONUP, 0, MAKELPARAM(x, 40));
    Pump();
  }
  const std::vector<std::string> kOrder = {"品目", "数量", "備考"};
};

TEST_F(ListHeaderTest, ClickingAHeaderItemReportsItsColumn) {
  Click(hReport, 130, 5);
  const std::vector<Notice> v = dlg.Of(LVN_COLUMNCLICK);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].nItem, -1);
  EXPECT_EQ(v[0].nSubItem, 1);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  // Headers that are not buttons report nothing.
  R().ShowHeader(TRUE, FALSE);
  Click(hReport, 130, 5);
  EXPECT_EQ(dlg.Count(LVN_COLUMNCLICK), 1);
}

TEST_F(ListHeaderTest, HeaderDragReordersColumnsButNeverTheFirst) {
  struct Case { int x0, x1; std::vector<std::string> order; };
  const Case cases[] = {
      {200, 100, {"品目", "備考", "数量"}},  // column 2 dropped before column 1
      {40, 250, {"品目", "備考", "数量"}},   // column 0 never moves
      {200, 10, {"品目", "数量", "備考"}},   // the mark stops at column 1, never before column 0
      {110, 120, {"品目", "数量", "備考"}},  // onto its own place
      {110, 170, {"品目", "数量", "備考"}},  // just after itself
      {110, 260, {"品目", "備考", "数量"}},
  };
  for (const Case& c : cases) {
    HeaderDrag(c.x0, c.x1);
    EXPECT_EQ(Titles(), c.order) << c.x0 << "->" << c.x1;
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
  }
  // The texts moved with their headers.
  char buf[32];
  R().GetItemText(2, R().GetColumnSubItem(2), buf, sizeof(buf));
  EXPECT_STREQ(buf, "2-1");
}

TEST_F(ListHeaderTest, DividerDragStopsTenPixelsAfterTheLeftEdgeAndCancelsUnchanged) {
  DividerDrag(1, 230);
  EXPECT_EQ(R().GetColumnWidth(1), 140);
  DividerDrag(1, 20);
  EXPECT_EQ(R().GetColumnWidth(1), 10);
  DividerDrag(1, 250, WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(R().GetColumnWidth(1), 10);
  DividerDrag(1, 250, WM_RBUTTONDOWN, MK_RBUTTON);
  EXPECT_EQ(R().GetColumnWidth(1), 10);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(ListHeaderTest, NoDividerDragWhileAnotherWindowHoldsTheCapture) {
  CWnd other;
  ASSERT_TRUE(other.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "capture", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  other.SetCapture();
  ASSERT_EQ(::GetCapture(), other.GetSafeHwnd());
  DividerDrag(0, 150);
  EXPECT_EQ(R().GetColumnWidth(0), 90);
  ::ReleaseCapture();
  other.DestroyWindow();
}

TEST_F(ListHeaderTest, FitToWidthNarrowsTheNeighbourButNoColumnBelowFivePixels) {
  R().ModifyListStyleEx(0, SEC_LVS_EX_FITCOLUMNS);
  CRect rc;
  R().GetInsideRect(rc);
  const int cxArea = rc.Width();
  ASSERT_EQ(R().GetColumnWidth(0) + 180, cxArea);
  // The last divider cannot be dragged: there the hit is the header item.
  UINT nFlags = 0;
  R().HitTest(R().GetColumnRight(2) - 1, 5, &nFlags, NULL);
  EXPECT_EQ(nFlags, (UINT)SEC_LVHT_HEADER);
  DividerDrag(1, R().GetColumnRight(1) + 30);
  EXPECT_EQ(R().GetColumnWidth(1), 120);
  EXPECT_EQ(R().GetColumnWidth(2), 60);
  for (int x : {R().GetColumnRight(1) + 200, 2000}) {
    DividerDrag(1, x);
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(R().GetColumnWidth(i), 5) << x << " column " << i;
      sum += R().GetColumnWidth(i);
    }
    EXPECT_EQ(sum, cxArea) << x;
  }
}

}  // namespace
