// The popup calendar: the days of the month shown, keyboard and year steps, clicks on days
// of the next month with and without neighbour selection, the year 100 limit, placement
// near the screen bottom, accept and cancel, the title buttons; the locale day names.
#include "DtTestDlg.h"

#include "SECLocaleNames.h"

#include <algorithm>

using namespace dttest;
using listtest::Key;
using listtest::Pump;

namespace {

// Checks the popup calendar both on its own and as opened by the date-time control. MakePopup
// builds a separate calendar that reports to the dialog, whose m_calendar list records the
// messages; tests that go through C() use the control's own popup and look at the control's value
// instead. The fixture owns m_pCal and deletes it before the base class takes down the dialog.
// Dates on the grid are found by box number, counted from the Sunday on or before the first of the
// month.
class CalendarTest : public DateTimeTest {
protected:
  CTestCalendar* m_pCal = NULL;
  void TearDown() override {
    delete m_pCal;
    DateTimeTest::TearDown();
  }
  // A drop-down calendar that posts to the dialog, showing and selecting a date.
  void MakePopup(const COleDateTime& date, DWORD dwAddFlags = 0, CRect rcAnchor = CRect(300, 200, 420, 220)) {
    // The old pointer is overwritten, so a test that needs a second popup must delete the first
    // one itself.
    m_pCal = new CTestCalendar;
    m_pCal->SetCalendarFlags(m_pCal->GetCalendarFlags() | dwAddFlags);
    m_pCal->SetDisplayDate(date, FALSE);
    m_pCal->SelectDate(date, TRUE);
    ASSERT_TRUE(m_pCal->CreatePopup(WS_POPUP | WS_VISIBLE | WS_THICKFRAME | 0x0001, rcAnchor, &dlg, NULL));
    Pump();
  }
  CPoint BoxCentre(int i) { return m_pCal->GetDayBox(i).GetRect().CenterPoint(); }
  // Returns -1 when no box shows the date, which must not be passed on to BoxCentre.
  int BoxOf(const COleDateTime& date) {
    for (int i = 0; i < SECCalendar::BoxCount; ++i)
      if (m_pCal->GetDayBox(i).HasDate() && m_pCal->GetDayBox(i).GetDate() == date) return i;
    return -1;
  }
};

TEST_F(CalendarTest, ControlsPopupShowsTheMonthFromSundayWithTheValuePressed) {
  ASSERT_TRUE(C().OnGadgetAction(SECDateTimeCtrl::Button, 0x4000, 0));
  SECPopupCalendar* pCal = C().GetPopupCalendar();
  ASSERT_NE(pCal, (SECPopupCalendar*)NULL);
  EXPECT_TRUE(pCal->IsWindowVisible());
  // 1 February 2024 is a Thursday, so the grid begins on Sunday 28 January and box i is i days
  // later: box 4 is 1 February, box 13 the 10th and box 33 is 1 March.
  EXPECT_EQ(pCal->GetDayBox(0).GetDate(), Dt(2024, 1, 28));
  EXPECT_EQ(pCal->GetDayBox(0).GetDate().GetDayOfWeek(), 1);
  for (int i = 0; i < SECCalendar::BoxCount; ++i) {
    SECDayBox& box = pCal->GetDayBox(i);
    const BOOL bOther = box.GetDate().GetMonth() != 2;
    EXPECT_EQ(box.IsDisabled(), bOther) << i;
    // Other-month days are drawn in the other-month colour.
    if (bOther) {
      EXPECT_TRUE(box.GetStyle() & SEC_PBS_OTHER_COLOR) << i;
    }
    EXPECT_EQ(box.IsPressed(), box.GetDate() == Dt(2024, 2, 10)) << i;
  }
  EXPECT_EQ(pCal->GetDayBox(33).GetDate(), Dt(2024, 3, 1));
}

TEST_F(CalendarTest, KeyboardAndYearStepsCrossMonthEnds) {
  MakePopup(Dt(2024, 2, 29));
  Key(m_pCal->GetSafeHwnd(), VK_RIGHT);
  EXPECT_EQ(m_pCal->GetSelectedDate(), Dt(2024, 3, 1));
  EXPECT_EQ(m_pCal->GetDisplayDate().GetMonth(), 3);
  // The key press has turned the page to March, so month and selection are put back before the
  // year step.
  m_pCal->SetDisplayDate(Dt(2024, 2, 29), TRUE);
  m_pCal->SelectDate(Dt(2024, 2, 29), TRUE);
  EXPECT_TRUE(m_pCal->NextYear(TRUE));
  // 2025 has no 29 February, so the step lands on the last day of that month instead of running
  // over into March.
  EXPECT_EQ(m_pCal->GetSelectedDate(), Dt(2025, 2, 28));
  EXPECT_EQ(m_pCal->GetDisplayDate(), Dt(2025, 2, 28));
}

TEST_F(CalendarTest, ClickOnTheNextMonthSwitchesUnlessNeighboursAreSelectable) {
  // Flag 0x0200 makes neighbouring days selectable in place: the click still selects 2 March, but
  // February stays on show. Without it the calendar turns to March.
  for (DWORD dwFlag : {0x0u, 0x0200u}) {
    MakePopup(Dt(2024, 2, 10), dwFlag);
    const int nBox = BoxOf(Dt(2024, 3, 2));
    ASSERT_GE(nBox, 0);
    listtest::Click(m_pCal->GetSafeHwnd(), BoxCentre(nBox).x, BoxCentre(nBox).y);
    EXPECT_EQ(m_pCal->GetSelectedDate(), Dt(2024, 3, 2)) << dwFlag;
    EXPECT_EQ(m_pCal->GetDisplayDate().GetMonth(), dwFlag ? 2 : 3) << dwFlag;
    delete m_pCal;
    m_pCal = NULL;
  }
}

// COleDateTime cannot hold a year below 100, so the step must fail, be counted once in m_nInvalid
// and leave the month shown as it was.
TEST_F(CalendarTest, PrevYearInTheYear100IsRefused) {
  MakePopup(Dt(100, 6, 15));
  EXPECT_FALSE(m_pCal->PrevYear(FALSE));
  EXPECT_EQ(m_pCal->m_nInvalid, 1);
  EXPECT_EQ(m_pCal->GetDisplayDate(), Dt(100, 6, 15));
}

TEST_F(CalendarTest, PopupNearTheScreenBottomOpensAboveTheAnchor) {
  // Relies on a screen too low to hold the calendar below y = 1010. The popup's bottom then meets
  // the anchor's top at 990; with room below, its top meets the anchor's bottom at 220.
  MakePopup(Dt(2024, 2, 10), 0, CRect(300, 990, 420, 1010));
  CRect rc;
  m_pCal->GetWindowRect(&rc);
  EXPECT_EQ(rc.bottom, 990);
  EXPECT_EQ(rc.left, 300);
  delete m_pCal;
  m_pCal = NULL;
  MakePopup(Dt(2024, 2, 10), 0, CRect(300, 200, 420, 220));
  m_pCal->GetWindowRect(&rc);
  EXPECT_EQ(rc.top, 220);
}

TEST_F(CalendarTest, ClickInTheControlsPopupAcceptsTheDay) {
  ASSERT_TRUE(C().ShowPopupCalendar());
  SECPopupCalendar* pCal = C().GetPopupCalendar();
  ASSERT_NE(pCal, (SECPopupCalendar*)NULL);
  const CPoint pt = pCal->GetDayBox(14).GetRect().CenterPoint();  // 11 February
  listtest::Click(pCal->GetSafeHwnd(), pt.x, pt.y);
  EXPECT_EQ(C().GetPopupCalendar(), (SECPopupCalendar*)NULL);
  // The pick replaces only the date; 08:05 stays from the value before.
  EXPECT_EQ(C().GetDateTime(), Dt(2024, 2, 11, 8, 5, 0));
  EXPECT_GE(dlg.Count(EN_CHANGE), 1);
}

TEST_F(CalendarTest, EscapeAndDeactivationCancel) {
  MakePopup(Dt(2024, 2, 10));
  Key(m_pCal->GetSafeHwnd(), VK_ESCAPE);
  // Escape only hides this popup, and m_pCal still owns the object. The control's popup further
  // down is let go altogether, so its pointer becomes NULL.
  EXPECT_FALSE(m_pCal->IsWindowVisible());
  ASSERT_EQ(dlg.m_calendar.back(), (UINT)SEC_CAL_CANCELLED);

  ASSERT_TRUE(C().ShowPopupCalendar());
  ASSERT_NE(C().GetPopupCalendar(), (SECPopupCalendar*)NULL);
  ::SetActiveWindow(dlg.GetSafeHwnd());
  Pump();
  EXPECT_EQ(C().GetPopupCalendar(), (SECPopupCalendar*)NULL);
  EXPECT_EQ(C().GetDateTime(), Dt(2024, 2, 10, 8, 5, 0));
}

TEST_F(CalendarTest, TitleButtonsSitAtFixedShares) {
  MakePopup(Dt(2024, 2, 10));
  SECCalTitle& title = m_pCal->GetTitle();
  title.SetTitleRect(CRect(0, 0, 200, 50));
  // Across a title 200 wide the buttons span 5-15, 15-25, 75-85 and 85-95 percent; down its height
  // of 50 they run from 20 to 80 percent.
  const int spans[4][2] = {{10, 30}, {30, 50}, {150, 170}, {170, 190}};
  for (int i = 0; i < 4; ++i) {
    CRect rc;
    title.GetButton(i).GetWindowRect(&rc);
    m_pCal->ScreenToClient(&rc);
    EXPECT_EQ(rc.left, spans[i][0]) << i;
    EXPECT_EQ(rc.right, spans[i][1]) << i;
    EXPECT_EQ(rc.top, 10) << i;
    EXPECT_EQ(rc.bottom, 40) << i;
  }
}

TEST_F(CalendarTest, CtrlRightShowsTheNextMonthAndSelectsTheSameBox) {
  MakePopup(Dt(2024, 2, 10));
  Key(m_pCal->GetSafeHwnd(), VK_RIGHT, false, true);
  EXPECT_EQ(m_pCal->GetDisplayDate(), Dt(2024, 3, 1));
  // The box is kept, not the day number: 10 February sits in box 13, and March's grid begins on 25
  // February, so box 13 is now 9 March.
  EXPECT_EQ(m_pCal->GetSelectedDate(), Dt(2024, 3, 9));
  EXPECT_TRUE(m_pCal->GetDayBox(13).IsPressed());
}

TEST_F(CalendarTest, DragSelectsTheDayUnderThePointerAndReleaseOutsideRestores) {
  MakePopup(Dt(2024, 2, 10), SEC_CAL_PRESS_SELECTS);
  const HWND hCal = m_pCal->GetSafeHwnd();
  const CPoint a = BoxCentre(BoxOf(Dt(2024, 2, 12))), b = BoxCentre(BoxOf(Dt(2024, 2, 13)));
  listtest::Post(hCal, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  EXPECT_EQ(m_pCal->GetSelectedDate(), Dt(2024, 2, 12));
  EXPECT_EQ(::GetCapture(), hCal);
  listtest::Post(hCal, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
  EXPECT_EQ(m_pCal->GetSelectedDate(), Dt(2024, 2, 13));
  // The point lies outside the client area and reaches the calendar only through the capture. Such
  // a release brings back the day selected before the press and sends no accept message.
  listtest::Post(hCal, WM_LBUTTONUP, 0, MAKELPARAM(-5, -5));
  EXPECT_EQ(m_pCal->GetSelectedDate(), Dt(2024, 2, 10));
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  EXPECT_TRUE(std::find(dlg.m_calendar.begin(), dlg.m_calendar.end(), (UINT)SEC_CAL_ACCEPTED) == dlg.m_calendar.end());
}

TEST_F(CalendarTest, PickDuringNullEntryCompletesTheDate) {
  C().SetFormat("yyyy/MM/dd");
  C().SetNullDate('_', FALSE);
  ASSERT_TRUE(C().ShowPopupCalendar());
  ASSERT_NE(C().GetPopupCalendar(), (SECPopupCalendar*)NULL);
  C().GetPopupCalendar()->SelectDate(Dt(2023, 5, 6), TRUE);
  // Stands in for the click: the control reads the popup's selection when this message arrives.
  // Year, month and day are then set together, which ends the null entry.
  listtest::Post(hDt, SEC_CAL_ACCEPTED);
  EXPECT_FALSE(C().GetNullEntry().bActive);
  EXPECT_EQ(C().GetDateTime(), Dt(2023, 5, 6));
  EXPECT_STREQ(Text(hDt), "2023/05/06");
  EXPECT_GE(dlg.Count(EN_CHANGE), 1);
}

TEST(CalendarPanels, FrameInsetsAndStatesOfOtherMonthDays) {
  SECDayBox box;
  box.Create(CRect(0, 0, 40, 40), NULL, TRUE, TRUE, 0x17F, 0xC000, 2);
  // The frames nest inwards, ending at 1, 3 and 5 pixels, so a box of 40 keeps 5 to 35 for its
  // content.
  EXPECT_EQ(box.GetOuterEnd(), 1);
  EXPECT_EQ(box.GetBevelEnd(), 3);
  EXPECT_EQ(box.GetMarkEnd(), 5);
  EXPECT_EQ(box.GetInnerRect(), CRect(5, 5, 35, 35));
  struct Case {
    DWORD dwState;
    BOOL bPressable;
  } cases[] = {{0xC000, FALSE}, {0xC200, TRUE}};
  for (const Case& c : cases) {
    box.SetStateFlags(c.dwState);
    box.SetPressed(FALSE, FALSE);
    box.SetDisabled(TRUE);
    EXPECT_EQ(box.SetPressed(TRUE, FALSE), c.bPressable) << c.dwState;
    EXPECT_FALSE(box.SetSelected(TRUE, FALSE)) << c.dwState;
    EXPECT_FALSE(box.IsSelected());
  }
}

TEST(LocaleNames, JapaneseSundayAndRefusedNumbers) {
  CString s = "x";
  ASSERT_TRUE(GetLocaleDayName(s, 1, TRUE));
  EXPECT_STREQ(s, "日曜日");
  ASSERT_TRUE(GetLocaleMonthName(s, 12, TRUE));
  EXPECT_STREQ(s, "12月");
  s = "kept";
  // Days count from 1 for Sunday to 7 and months from 1 to 12. A refused number must leave the
  // caller's string untouched.
  EXPECT_FALSE(GetLocaleDayName(s, 8, TRUE));
  EXPECT_FALSE(GetLocaleMonthName(s, 0, FALSE));
  EXPECT_STREQ(s, "kept");
}

}  // namespace
