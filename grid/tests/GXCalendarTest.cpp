// The grid's month calendar on the private display: pages with Sunday first, keys moving the
// selection, year steps on 29 February, the range of pages, Escape and Enter posted to the
// owner, the popup placed above its owner near the bottom of the work area, and a picture.
#include <afxdisp.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GXBCalendar.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace {

// Records the calendar messages it receives.
class CCalendarOwner : public CWnd {
public:
  // Kept in order of arrival, so back() is the latest message. Nothing clears the list within a
  // test, so a check of back() tells which message came last, not how many came.
  std::vector<UINT> m_messages;

protected:
  // Every message still goes on to CWnd after it is recorded, so the owner behaves like an
  // ordinary window.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= 2005 && message <= 2008) m_messages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CalendarTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs without an owner
    // window.
    ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "calendar owner", WS_POPUP | WS_VISIBLE,
                                 CRect(0, 0, 200, 30), NULL, 0));
  }
  void TearDown() override {
    // The calendar goes first, because destroying an owner window also destroys the windows it
    // owns. The handle is tested since some tests never open the popup.
    if (m_cal.m_hWnd != NULL) m_cal.DestroyWindow();
    m_owner.DestroyWindow();
  }
  void Open(const COleDateTime& date, const CRect& rcOwner = CRect(10, 10, 210, 40)) {
    // Page and selection are set before the window exists, so the popup comes up with the date
    // already in place.
    m_cal.SetPage(date, FALSE);
    m_cal.SelectDate(date, TRUE);
    ASSERT_TRUE(m_cal.CreatePopup(0x90040001, rcOwner, &m_owner));
    Pump();
  }
  void Pump() {
    // Messages posted to the owner wait in the queue until it is pumped; reading m_messages before
    // this could miss them.
    PumpUntilOnlyTimersWait();
  }
  void Key(UINT vk, BOOL bCtrl = FALSE) {
    // SendMessage leaves the thread's key state alone, so Ctrl is written into the key table by
    // hand; 0x80 is the bit of a key held down. It is removed again before Pump, so that messages
    // handled later do not see Ctrl.
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = bCtrl ? 0x80 : 0;
    ::SetKeyboardState(state);
    m_cal.SendMessage(WM_KEYDOWN, vk, 1);
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
    Pump();
  }
  CString Selected() { return m_cal.GetSelectedDate().Format("%Y/%m/%d"); }

  CCalendarOwner m_owner;
  CGXBPopupCalendar m_cal;
};

TEST_F(CalendarTest, PagesStartOnTheSundayOnOrBeforeTheFirst) {
  m_cal.SetPage(COleDateTime(2015, 2, 10, 0, 0, 0), FALSE);
  EXPECT_EQ(m_cal.GetDayBox(0).m_date.Format("%Y/%m/%d"), "2015/02/01");
  EXPECT_FALSE(m_cal.GetDayBox(0).m_bOutside);
  // 1 March 2015 is a Sunday as well, so its page starts on the 1st too; April 2015 starts on
  // Wednesday, so its page begins with 29 March.
  m_cal.SetPage(COleDateTime(2015, 3, 10, 0, 0, 0), FALSE);
  EXPECT_EQ(m_cal.GetDayBox(0).m_date.Format("%Y/%m/%d"), "2015/03/01");
  m_cal.SetPage(COleDateTime(2015, 4, 10, 0, 0, 0), FALSE);
  EXPECT_EQ(m_cal.GetDayBox(0).m_date.Format("%Y/%m/%d"), "2015/03/29");
  EXPECT_TRUE(m_cal.GetDayBox(0).m_bOutside);
  // The 42 boxes make six weeks: 29 March plus 41 days is 9 May.
  EXPECT_EQ(m_cal.GetDayBox(41).m_date.Format("%Y/%m/%d"), "2015/05/09");
  EXPECT_EQ(m_cal.GetDayBox(7).m_date.GetHour(), 12);  // dates are kept at noon
  // Pages run from 0100-02 to 9999-11.
  EXPECT_FALSE(m_cal.SetPage(COleDateTime(100, 1, 15, 0, 0, 0), FALSE));
  // A December page of 42 boxes would run into the year 10000, past the last date COleDateTime can
  // hold.
  EXPECT_FALSE(m_cal.SetPage(COleDateTime(9999, 12, 1, 0, 0, 0), FALSE));
  EXPECT_TRUE(m_cal.SetPage(COleDateTime(9999, 11, 1, 0, 0, 0), FALSE));
  EXPECT_EQ(m_cal.GetPage().GetMonth(), 11);
}

TEST_F(CalendarTest, KeysMoveTheSelectionAndTurnThePage) {
  Open(COleDateTime(2015, 3, 15, 0, 0, 0));
  struct Step {
    UINT key;
    BOOL ctrl;
    const char* selected;
    int pageMonth;
  } steps[] = {
      {VK_RIGHT, TRUE, "2015/04/01", 4},  {VK_LEFT, TRUE, "2015/03/01", 3}, {VK_LEFT, TRUE, "2015/02/01", 2},
      {VK_RIGHT, FALSE, "2015/02/02", 2}, {VK_UP, FALSE, "2015/01/26", 1},  {VK_END, FALSE, "2015/01/31", 1},
      {VK_HOME, FALSE, "2015/01/01", 1},  {VK_NEXT, FALSE, "2015/02/01", 2},
  };
  // Each step starts from the selection the one before it left, so the order of the table matters.
  // For example, Up takes 2 February back seven days to 26 January, which also turns the page to
  // January.
  for (const auto& s : steps) {
    Key(s.key, s.ctrl);
    EXPECT_EQ(Selected(), s.selected) << s.key << (s.ctrl ? " with Ctrl" : "");
    EXPECT_EQ(m_cal.GetPage().GetMonth(), s.pageMonth) << s.key;
  }
}

TEST_F(CalendarTest, NextYearFrom29FebruaryGivesThe28th) {
  Open(COleDateTime(2016, 2, 29, 0, 0, 0));
  Key(VK_DOWN, TRUE);
  EXPECT_EQ(Selected(), "2017/02/28");
  EXPECT_EQ(m_cal.GetPage().GetYear(), 2017);
}

TEST_F(CalendarTest, YearButtonKeepsTheSelectedBoxPlace) {
  Open(COleDateTime(2015, 3, 15, 0, 0, 0));
  CGXBDayBox* pBox = m_cal.GetSelectedBox();
  ASSERT_NE(pBox, (CGXBDayBox*)NULL);
  m_cal.SendMessage(WM_COMMAND, 20031);  // ">>"
  EXPECT_EQ(m_cal.GetPage().GetYear(), 2016);
  // The box stays and its date changes: 15 March 2015 is box 14 of a page starting on 1 March,
  // while the March 2016 page starts on 28 February, so box 14 then holds 13 March.
  EXPECT_EQ(m_cal.GetSelectedBox(), pBox);
  EXPECT_EQ(Selected(), pBox->m_date.Format("%Y/%m/%d"));
}

TEST_F(CalendarTest, EscapePosts2008AndEnterPosts2007ToTheOwner) {
  Open(COleDateTime(2015, 3, 15, 0, 0, 0));
  Key(VK_ESCAPE);
  ASSERT_FALSE(m_owner.m_messages.empty());
  EXPECT_EQ(m_owner.m_messages.back(), 2008u);
  EXPECT_FALSE(m_cal.IsWindowVisible());
  // Escape hides the popup without destroying it, so the same window can be shown again for Enter.
  m_cal.ShowWindow(SW_SHOW);
  Key(VK_RETURN);
  EXPECT_EQ(m_owner.m_messages.back(), 2007u);
}

TEST_F(CalendarTest, NearTheBottomOfTheWorkAreaItOpensAbove) {
  MONITORINFO mi = {sizeof mi};
  ::GetMonitorInfoA(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &mi);
  const CRect work = mi.rcWork;
  // The owner ends 8 pixels above the end of the work area, which leaves no room below it.
  const CRect owner(20, work.bottom - 30, 220, work.bottom - 8);
  Open(COleDateTime(2015, 3, 15, 0, 0, 0), owner);
  CRect rc;
  m_cal.GetWindowRect(&rc);
  EXPECT_EQ(rc.bottom, owner.top);
  EXPECT_EQ(rc.left, owner.left);
  m_cal.DestroyWindow();
  CGXBPopupCalendar below;
  below.SetPage(COleDateTime(2015, 3, 15, 0, 0, 0), FALSE);
  ASSERT_TRUE(below.CreatePopup(0x90040001, CRect(20, 40, 220, 62), &m_owner));
  below.GetWindowRect(&rc);
  EXPECT_EQ(rc.top, 62);
}

TEST_F(CalendarTest, DraggingOutsideRestoresReleasingOnADayPicksIt) {
  m_cal.SetCalendarStyle(m_cal.GetCalendarStyle() | 0x1000000);
  Open(COleDateTime(2015, 3, 15, 0, 0, 0));
  const CPoint ptDay = m_cal.GetDayBox(10).m_rect.CenterPoint();  // 11 March
  const CPoint ptOther = m_cal.GetDayBox(12).m_rect.CenterPoint();  // 13 March
  m_cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDay.x, ptDay.y));
  EXPECT_EQ(Selected(), "2015/03/11");
  // The point lies outside the client area. MAKELPARAM keeps 16 bits of each coordinate, so -50
  // survives only when it is read back as a signed value.
  m_cal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-50, -50));
  m_cal.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
  Pump();
  EXPECT_EQ(Selected(), "2015/03/15");  // restored; the popup stays open
  EXPECT_TRUE(m_cal.IsWindowVisible());
  m_cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDay.x, ptDay.y));
  m_cal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptOther.x, ptOther.y));
  m_cal.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptOther.x, ptOther.y));
  Pump();
  EXPECT_EQ(Selected(), "2015/03/13");
  ASSERT_FALSE(m_owner.m_messages.empty());
  EXPECT_EQ(m_owner.m_messages.back(), 2007u);
}

TEST_F(CalendarTest, LosingTheActivationClosesByTheDeactivateMode) {
  Open(COleDateTime(2015, 3, 15, 0, 0, 0));
  // Sent directly, so the test does not depend on which window really has the activation.
  m_cal.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  Pump();
  EXPECT_EQ(m_owner.m_messages.back(), 2007u);  // mode 1 with a selection
  m_cal.ShowWindow(SW_SHOW);
  // The setter returns the mode it replaces, which shows that 1 was in force before.
  EXPECT_EQ(m_cal.SetDeactivateMode(2), 1);
  m_cal.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  Pump();
  EXPECT_EQ(m_owner.m_messages.back(), 2008u);
}

TEST_F(CalendarTest, LooksAsSeen) {
  Open(COleDateTime(2015, 3, 15, 0, 0, 0));
  // RDW_UPDATENOW paints before the call returns, so the picture is not taken of an outdated
  // window.
  m_cal.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
  Pump();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(m_cal.m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/datetime_calendar.bmp"), 8, 12));
}

}  // namespace
