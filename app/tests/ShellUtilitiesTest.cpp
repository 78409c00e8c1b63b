// The shell's small utilities: page texts and margins of printing, and the keyed entries
// of selected jobs.
#include <gtest/gtest.h>

#include <time.h>

#include "CPopupText.h"
#include "CQPrintImp.h"
#include "CQSelectJobInfo.h"
#include "GXFont.h"
#include "GXProperties.h"

TEST(ShellUtilities, PageTextsMarginsAndSelectedJobs) {
  // 2024/05/06 07:08:09 local time.
  struct tm t = {};
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 mean May 2024.
  t.tm_year = 124;
  t.tm_mon = 4;
  t.tm_mday = 6;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  // With -1 the runtime works out daylight saving itself, so the hour stays 07 in whatever time
  // zone the test runs.
  t.tm_isdst = -1;
  const __time64_t tNow = _mktime64(&t);
  const struct {
    const char* in;
    bool info;
    const char* out;
  } texts[] = {
      {"%Y/%m/%d %H:%M:%S", false, "2024/05/06 07:08:09"},
      {"%P / %N", false, "??? / ???"},
      {"%P / %N", true, "3 / 12"},
      {"[%B] [%U] [%V]", false, "[DSN1] [PLANNER] [資源ガントチャート]"},
      {"100%", false, "100%"},
      {"%%P", true, "%3"},
  };
  for (const auto& c : texts) {
    CPrintInfo info;
    info.m_nCurPage = 3;
    info.SetMaxPage(12);
    CString str = c.in;
    CQPrintImp::ExpandPageTextAt(str, c.info ? &info : NULL, tNow, "DSN1", "PLANNER", "資源ガントチャート");
    EXPECT_EQ(CString(c.out), str) << c.in;
  }

  const int nDpiX = GXGetFontState()->m_nLogPixelsX, nDpiY = GXGetFontState()->m_nLogPixelsY;
  CGXProperties props;
  for (double dZoom : {1.0, 0.0, -2.0, 2.0}) {
    CQPrintImp::SetPageMargins(&props, 20, 20, 10, 10, dZoom);
    // A zoom of zero or less must count as 1, which also keeps the divisor below from being zero.
    const double z = dZoom <= 0 ? 1 : dZoom;
    // 25.4 / dpi is the size of a pixel in millimetres. At 96 dpi a 20 mm margin gives 75 pixels,
    // cut down from 75.59, and 37 at zoom 2. Top and bottom use the vertical resolution, left and
    // right the horizontal one.
    EXPECT_EQ(static_cast<int>(20 / (z * 25.4 / nDpiY)), props.m_nTopMargin) << dZoom;
    EXPECT_EQ(static_cast<int>(20 / (z * 25.4 / nDpiX)), props.m_nLeftMargin) << dZoom;
    EXPECT_EQ(static_cast<int>(10 / (z * 25.4 / nDpiX)), props.m_nRightMargin) << dZoom;
    EXPECT_EQ(static_cast<int>(10 / (z * 25.4 / nDpiY)), props.m_nBottomMargin) << dZoom;
  }

  CQSelectJobInfo info;
  auto entry = [](const char* pszFirst) {
    CQSelectJobEntry* p = new CQSelectJobEntry;
    p->Add(new CQSelectJobItem{pszFirst, "x"});
    return p;
  };
  EXPECT_EQ(0, info.Add(entry("a"), "K1"));
  // An entry with an empty key still takes the next index, but Find("") must not return it.
  EXPECT_EQ(1, info.Add(entry("b"), ""));
  // The repeated key gets a new index, 2, instead of reusing index 0.
  EXPECT_EQ(2, info.Add(entry("c"), "K1"));
  ASSERT_NE(nullptr, info.Find("K1"));
  EXPECT_EQ(CString("c"), info.Find("K1")->GetAt(0)->strFirst) << "a key added again keeps the later entry";
  EXPECT_EQ(nullptr, info.Find(""));
  EXPECT_EQ(nullptr, info.Find("K2"));
  info.RemoveAll();
  EXPECT_EQ(0, info.GetCount());
  EXPECT_EQ(nullptr, info.Find("K1"));
}

TEST(ShellUtilities, ThePopupTextGrowsWithItsTextFromTheKeptEdge) {
  CPopupText popup;
  ASSERT_TRUE(popup.ShowAtCursor(NULL, "abc", 77));
  EXPECT_TRUE(popup.IsWindowVisible());
  EXPECT_EQ(77, ::GetDlgCtrlID(popup.m_hWnd));
  CRect rcShort, rcLong, rcClient;
  popup.GetWindowRect(&rcShort);
  popup.GetClientRect(&rcClient);
  // The client area is the text plus the margins on each side.
  EXPECT_GT(rcClient.Width(), 8);
  EXPECT_GT(rcClient.Height(), 8);
  popup.SetWindowText("abcdefghijklmnop");
  popup.GetWindowRect(&rcLong);
  EXPECT_GT(rcLong.Width(), rcShort.Width());
  EXPECT_EQ(rcShort.left, rcLong.left) << "the left edge stays";
  EXPECT_EQ(rcShort.top, rcLong.top);
  // The flag is set before the text changes, because the resize that follows has to keep the right
  // edge.
  popup.flags = 1;
  popup.SetWindowText("a");
  CRect rcRight;
  popup.GetWindowRect(&rcRight);
  EXPECT_EQ(rcLong.right, rcRight.right) << "with bit 0 the right edge stays";
  EXPECT_LT(rcRight.Width(), rcLong.Width());
  popup.UpdateWindow();
  EXPECT_EQ(CString("a"), popup.shownText);
}
