// The date-time control: gadgets built from the format, the text of the fields, the
// setters' refusals, separator and Tab navigation; the value rules (steps, wraps, spin
// repeat, limits, month ends, range clamping, two-digit years, null entry, calendar picks
// with read-only fields); numeric typing.
#include "DtTestDlg.h"

using namespace dttest;
using listtest::Char;
using listtest::Key;
using listtest::Pump;

namespace {

// Drives the date-time control through window messages and direct actions, then checks its value,
// its text and the notifications counted by the dialog. The tests start from 10 February 2024,
// 08:05:00. Focus picks the field that the following keys act on, by id: 0x0400 is the year,
// 0x0080 the month, 0x0020 the day, 0x0002 the hour, 0x0004 the minute and 0x0008 the second.
// Typed digits collect in the field's gadget and reach the value once the field is complete or
// left, while steps and calendar picks change the value directly.
TEST_F(DateTimeTest, FormatBuildsFieldsAndLiteralsAndTheTextJoinsThem) {
  const int ids[] = {0x8000, 0x0400, -1, 0x0080, -1, 0x0020, -1, 0x0002, -1, 0x0004, -1, 0x0008};
  const char* texts[] = {"", "2024", "/", "02", "/", "10", " ", "08", ":", "05", ":", "00"};
  // One fixed gadget, the spin buttons, comes first, so the fields begin at index 1. Six fields
  // and the five literals between them, which have id -1, make up the twelve.
  ASSERT_EQ(C().GetGadgetCount(), 12);
  EXPECT_EQ(C().GetFixedCount(), 1);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(G(i)->GetId(), ids[i]) << i;
    EXPECT_STREQ(GadgetText(G(i)), texts[i]) << i;
  }
  EXPECT_STREQ(Text(hDt), "2024/02/10 08:05:00");
  EXPECT_EQ(::SendMessageA(hDt, WM_GETTEXTLENGTH, 0, 0), 19);
  C().SetNullDate('_', FALSE);
  char sz[64] = "unchanged";
  // While the date is null the control reports no text and does not touch the buffer, not even to
  // write a terminator.
  EXPECT_EQ(::SendMessageA(hDt, WM_GETTEXT, sizeof(sz), (LPARAM)sz), 0);
  EXPECT_STREQ(sz, "unchanged");
}

TEST_F(DateTimeTest, ReplacesTheDialogItemAndCutsItsTextToTheBuffer) {
  EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDC_DT_FIELD), hDt);
  EXPECT_TRUE(C().GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(C().GetStyle() & WS_TABSTOP);
  CRect rc;
  C().GetWindowRect(&rc);
  EXPECT_GT(rc.Width(), 100);
  char sz[8] = "";
  // The buffer size counts the terminator, so 8 bytes hold 7 characters.
  EXPECT_EQ(::SendMessageA(hDt, WM_GETTEXT, sizeof(sz), (LPARAM)sz), 7);
  EXPECT_STREQ(sz, "2024/02");
}

TEST_F(DateTimeTest, NewBoundsClampTheValueShown) {
  ASSERT_TRUE(C().SetMinMax(Dt(2024, 3, 1, 9, 0, 0), Dt(2025, 1, 1), 3));
  // The value shown, 10 February 08:05, lies before the new minimum and takes over both its date
  // and its time.
  EXPECT_EQ(C().GetDateTime(), Dt(2024, 3, 1, 9, 0, 0));
  EXPECT_STREQ(Text(hDt), "2024/03/01 09:00:00");
  // A date-only range keeps the time of day when it clamps.
  C().SetDateTime(Dt(2026, 5, 5, 7, 30, 0));
  ASSERT_TRUE(C().SetMinMax(Dt(2024, 3, 1), Dt(2025, 1, 1, 18, 0, 0), 2));
  // 5 May 2026 is past the maximum, so the date becomes 1 January 2025 while 07:30 stays. The
  // bound's own 18:00 plays no part in this mode, and GetMinMax gives it back without a time.
  EXPECT_EQ(C().GetDateTime(), Dt(2025, 1, 1, 7, 30, 0));
  COleDateTime lo, hi;
  EXPECT_EQ(C().GetMinMax(lo, hi), 2);
  EXPECT_EQ(hi, Dt(2025, 1, 1));
}

TEST_F(DateTimeTest, TheProgramsOtherFormats) {
  struct Case {
    const char* format;
    // 10 February 2024 is a Saturday, which gives the weekday text; a single M writes the month
    // without a leading zero.
    const char* text;
  } cases[] = {{"yyyy/M", "2024/2"}, {"ddd", "土"}, {"HH:mm", "08:05"}};
  for (const Case& c : cases) {
    C().SetFormat(c.format);
    EXPECT_STREQ(Text(hDt), c.text) << c.format;
  }
  C().SetFormat("ddd");
  ASSERT_EQ(C().GetGadgetCount(), 2);
  EXPECT_EQ(G(1)->GetId(), 0x0040);
}

TEST_F(DateTimeTest, SettersRefuseImpossibleValuesAndReversedBounds) {
  EXPECT_FALSE(C().SetMinMax(Dt(2025, 1, 1), Dt(2024, 1, 1), 3));
  // Year 99 is below the 100 that COleDateTime starts at, and month 13 and day 32 do not exist.
  // The text at the end shows that no refused call left a partial change.
  COleDateTime badYear(99, 1, 1, 0, 0, 0), badMonth(2024, 13, 1, 0, 0, 0), badDay(2024, 1, 32, 0, 0, 0);
  for (const COleDateTime* p : {&badYear, &badMonth, &badDay}) EXPECT_FALSE(C().SetDateTime(*p));
  EXPECT_STREQ(Text(hDt), "2024/02/10 08:05:00");
}

TEST_F(DateTimeTest, SeparatorTypedInTheYearMovesToTheMonth) {
  Focus(0x0400);
  // The character matches the literal right after the current field, and that is what moves the
  // focus on. The blank between day and hour works in the same way.
  Char(hDt, '/');
  EXPECT_EQ(C().GetCurrentGadget(), IndexOf(0x0080));
  Focus(0x0020);
  Char(hDt, ' ');  // the blank literal before the hour
  EXPECT_EQ(C().GetCurrentGadget(), IndexOf(0x0002));
}

TEST_F(DateTimeTest, TabOnTheLastFieldGoesToTheNextDialogControl) {
  C().m_bWantTab = TRUE;
  Focus(0x0004);
  Key(hDt, VK_TAB);
  // Tab walks through the fields first, and only from the last one does it leave for the next
  // control. The single EN_KILLFOCUS shows that moving between fields is not reported as losing
  // focus.
  EXPECT_EQ(C().GetCurrentGadget(), IndexOf(0x0008));
  EXPECT_EQ(::GetFocus(), hDt);
  Key(hDt, VK_TAB);
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDC_DT_NEXT));
  EXPECT_EQ(dlg.Count(EN_KILLFOCUS), 1);
}

TEST_F(DateTimeTest, TabIsLeftToTheDialogWithoutWantTab) {
  // Without DLGC_WANTTAB in the answer, the dialog manager keeps Tab for itself and the control
  // never sees the key.
  EXPECT_EQ(::SendMessageA(hDt, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  C().m_bWantTab = TRUE;
  EXPECT_EQ(::SendMessageA(hDt, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB);
}

TEST_F(DateTimeTest, DropDownButtonF4AndAltDownOpenTheCalendar) {
  CTestDateTime dd;
  ASSERT_TRUE(dd.Create(WS_EX_CLIENTEDGE, WS_VISIBLE | WS_TABSTOP | SEC_DTS_CALENDAR, CRect(10, 80, 250, 104), &dlg, 130));
  dd.SetFormat("yyyy/MM/dd");
  ASSERT_EQ(dd.GetFixedCount(), 1);
  SECDTGadget* pButton = dd.GetGadget(0);
  ASSERT_EQ(pButton->GetId(), 0x4000);
  EXPECT_EQ(pButton->GetRect().Width(), 16);
  dd.SetFocus();
  Pump();
  Key(dd.m_hWnd, VK_F4);
  ASSERT_NE(dd.GetPopupCalendar(), (SECPopupCalendar*)NULL);
  // Closes the popup as a cancelled calendar would, so that each way of opening it starts with
  // none open.
  listtest::Post(dd.m_hWnd, SEC_CAL_CANCELLED);
  EXPECT_EQ(dd.GetPopupCalendar(), (SECPopupCalendar*)NULL);
  // Bit 29 of lParam says that Alt is held, and the low word is a repeat count of 1.
  listtest::Post(dd.m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
  ASSERT_NE(dd.GetPopupCalendar(), (SECPopupCalendar*)NULL);
  listtest::Post(dd.m_hWnd, SEC_CAL_CANCELLED);
  const CPoint pt = pButton->GetRect().CenterPoint();
  listtest::Click(dd.m_hWnd, pt.x, pt.y);
  EXPECT_NE(dd.GetPopupCalendar(), (SECPopupCalendar*)NULL);
  // The button must not keep the mouse captured after the click, or the popup would not get its
  // own clicks.
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  listtest::Post(dd.m_hWnd, SEC_CAL_CANCELLED);
  // Without the style F4 does nothing.
  C().SetFocus();
  Pump();
  Key(hDt, VK_F4);
  EXPECT_EQ(C().GetPopupCalendar(), (SECPopupCalendar*)NULL);
}

// ---- value rules -------------------------------------------------------------------------
TEST_F(DateTimeTest, StepsWrapWithoutCarryingIntoTheNextField) {
  C().SetDateTime(Dt(2024, 2, 10, 8, 59, 0));
  Focus(0x0004);
  Key(hDt, VK_UP);
  // Minute 59 goes to 00 and the hour stays 8. In the same way, hour 0 steps down to 23 below
  // without moving back a day.
  EXPECT_STREQ(Text(hDt), "2024/02/10 08:00:00");
  C().SetDateTime(Dt(2024, 2, 10, 0, 0, 0));
  Focus(0x0002);
  Key(hDt, VK_DOWN);
  EXPECT_STREQ(Text(hDt), "2024/02/10 23:00:00");
  EXPECT_EQ(C().m_nUserChanges & SECDateTimeCtrl::TimeChanged, SECDateTimeCtrl::TimeChanged);
  EXPECT_GE(dlg.Count(EN_CHANGE), 2);
}

TEST_F(DateTimeTest, HeldSpinRepeatsAfterTheFirstDelayWithGrowingYearSteps) {
  C().SetDateTime(Dt(2000, 2, 10, 8, 5, 0));
  Focus(0x0400);
  SECDTSpinGadget* pSpin = (SECDTSpinGadget*)G(0);
  const CRect rc = pSpin->GetRect();
  // Four pixels in and two down is inside the upper button, the one that counts up.
  listtest::Post(hDt, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 4, rc.top + 2));
  // The real timer is stopped so that only the Tick calls below count as repeats; otherwise the
  // year would depend on how fast the test runs.
  StopSystemTimer(pSpin);
  EXPECT_EQ(C().GetDateTime().GetYear(), 2001);  // one step at once
  EXPECT_TRUE(pSpin->GetState() & SECDTSpinGadget::FirstDelay);
  int nYear = 2001;
  for (int n = 1; n <= 55; ++n) {
    Tick(pSpin);
    // Repeats 1 to 20 add one year, 21 to 50 add two, and later ones five: 2001 + 20 + 60 + 25
    // ends at 2106.
    nYear += n <= 20 ? 1 : (n <= 50 ? 2 : 5);
    ASSERT_EQ(C().GetDateTime().GetYear(), nYear) << "repeat " << n;
  }
  EXPECT_FALSE(pSpin->GetState() & SECDTSpinGadget::FirstDelay);
  listtest::Post(hDt, WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 4, rc.top + 2));
  // Timer id 0 means that the gadget has no timer, so the release has ended the repeat.
  EXPECT_EQ(SECDTGadget::GetTimerId(pSpin), 0u);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(DateTimeTest, MovingOffTheSpinStopsTheRepeatAndMovingBackRestartsAtStepOne) {
  C().SetDateTime(Dt(2000, 2, 10, 8, 5, 0));
  Focus(0x0400);
  SECDTSpinGadget* pSpin = (SECDTSpinGadget*)G(0);
  const CRect rc = pSpin->GetRect();
  const LPARAM upper = MAKELPARAM(rc.left + 4, rc.top + 2);
  listtest::Post(hDt, WM_LBUTTONDOWN, MK_LBUTTON, upper);
  StopSystemTimer(pSpin);
  for (int n = 0; n < 25; ++n) Tick(pSpin);
  // The press gives 2001, twenty repeats add one year each and the last five add two each, which
  // makes 2031.
  EXPECT_EQ(C().GetDateTime().GetYear(), 2001 + 20 + 2 * 5);
  listtest::Post(hDt, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_EQ(SECDTGadget::GetTimerId(pSpin), 0u);
  EXPECT_FALSE(pSpin->GetState() & SECDTSpinGadget::UpPressed);
  // Coming back with the button still held presses the arrow again and starts a new timer, which
  // has to be stopped once more before ticking by hand.
  listtest::Post(hDt, WM_MOUSEMOVE, MK_LBUTTON, upper);
  StopSystemTimer(pSpin);
  EXPECT_TRUE(pSpin->GetState() & SECDTSpinGadget::UpPressed);
  Tick(pSpin);
  // The count starts over, so this tick adds one year, to 2032, and not the two that the earlier
  // pace would give.
  EXPECT_EQ(pSpin->GetRepeatCount(), 1);
  EXPECT_EQ(C().GetDateTime().GetYear(), 2001 + 20 + 2 * 5 + 1);
  listtest::Post(hDt, WM_LBUTTONUP, 0, upper);
}

TEST_F(DateTimeTest, SpinStepsAreLimitedPerField) {
  struct Case {
    int nId;
    int nAction;
    const char* text;
  } cases[] = {
      {0x0002, SECDateTimeCtrl::SpinUp, "2024/02/10 10:05:00"},   // hour: at most 2
      {0x0020, SECDateTimeCtrl::SpinDown, "2024/02/08 08:05:00"}, // day: at most 2
      {0x0080, SECDateTimeCtrl::SpinUp, "2024/03/10 08:05:00"},   // month: always 1
      {0x0400, SECDateTimeCtrl::SpinDown, "2019/02/10 08:05:00"}, // year: the whole step
  };
  for (const Case& c : cases) {
    C().SetDateTime(Dt(2024, 2, 10, 8, 5, 0));
    Focus(c.nId);
    // Each case asks for a step of 5 and gets what its field allows: hour 8 to 10, day 10 to 8,
    // month 2 to 3, year 2024 to 2019. The date is reset first so that the cases do not build on
    // each other.
    EXPECT_TRUE(C().OnGadgetAction(c.nAction, 0x8000, 5));
    EXPECT_STREQ(Text(hDt), c.text) << c.nId;
  }
}

TEST_F(DateTimeTest, YearsStopAtTheirLimitsAndMonthEndsArePulledBack) {
  Focus(0x0400);
  C().SetDateTime(Dt(9998, 6, 1));
  EXPECT_TRUE(C().OnGadgetAction(SECDateTimeCtrl::SpinUp, 0x8000, 5));
  // 9998 plus 5 would be 10003 and 102 minus 5 would be 97. Both stop at the limit, and since the
  // value did change, the action still reports success.
  EXPECT_EQ(C().GetDateTime().GetYear(), 9999);
  C().SetDateTime(Dt(102, 6, 1));
  EXPECT_TRUE(C().OnGadgetAction(SECDateTimeCtrl::SpinDown, 0x8000, 5));
  EXPECT_EQ(C().GetDateTime().GetYear(), 100);
  Focus(0x0080);
  for (int nYear : {2023, 2024}) {
    C().SetDateTime(Dt(nYear, 1, 31, 8, 5, 0));
    Key(hDt, VK_UP);
    // 31 January plus a month has no matching day, so the day drops to the last of February: 29 in
    // 2024, 28 in 2023. The time is kept.
    EXPECT_EQ(C().GetDateTime(), Dt(nYear, 2, nYear == 2024 ? 29 : 28, 8, 5, 0)) << nYear;
  }
}

TEST_F(DateTimeTest, RangeClampsToTheMaximumThenRefuses) {
  ASSERT_TRUE(C().SetMinMax(Dt(2000, 1, 1), Dt(2030, 6, 15, 12, 0, 0), 3));
  C().SetDateTime(Dt(2030, 6, 15, 11, 0, 0));
  Focus(0x0002);
  Key(hDt, VK_UP);
  EXPECT_EQ(C().GetDateTime(), Dt(2030, 6, 15, 12, 0, 0));
  // At the maximum there is nothing left to clamp to, so the step returns FALSE and the value
  // stays.
  EXPECT_FALSE(C().OnGadgetAction(SECDateTimeCtrl::StepUp, 0x0002, 0));
  EXPECT_EQ(C().GetDateTime(), Dt(2030, 6, 15, 12, 0, 0));
  // A minute step past the bound in the same hour is clamped to the bound's minute.
  C().SetDateTime(Dt(2030, 6, 15, 11, 59, 30));
  // The hour goes from 11 to 12, and 12:59:30 is past the bound although its hour is allowed, so
  // minutes and seconds are pulled back as well.
  EXPECT_TRUE(C().OnGadgetAction(SECDateTimeCtrl::StepUp, 0x0002, 0));
  EXPECT_EQ(C().GetDateTime(), Dt(2030, 6, 15, 12, 0, 0));
}

TEST_F(DateTimeTest, TwoDigitYearTakesTheCenturyShownWithTheCenturyStyle) {
  C().ModifyStyle(0, SEC_DTS_Y2K_CENTURY);
  C().SetFormat("yy/MM/dd");
  C().SetDateTime(Dt(1985, 3, 4));
  Focus(0x0200);
  Char(hDt, '3');
  Char(hDt, '0');
  // The century comes from the year shown: 1985 gives 19, and the typed 30 makes 1930, not 2030.
  EXPECT_EQ(C().GetDateTime().GetYear(), 1930);
  EXPECT_STREQ(Text(hDt), "30/03/04");
}

TEST_F(DateTimeTest, TwoDigitYearWithoutTheStyleFollowsTheSystemsReading) {
  C().SetFormat("yy/MM/dd");
  C().SetDateTime(Dt(1985, 3, 4));
  Focus(0x0200);
  Char(hDt, '3');
  Char(hDt, '0');
  // Which century 30 falls in depends on the machine's settings, so only the last two digits can
  // be checked.
  EXPECT_EQ(C().GetDateTime().GetYear() % 100, 30);
}

TEST_F(DateTimeTest, NullEntryOfADayThatDoesNotExistWarnsOnFocusLoss) {
  // Answers the control's message box with OK and records its text, so that the test does not stop
  // at a prompt.
  CPromptScript prompts(IDOK);
  C().SetFormat("yyyy/MM/dd");
  C().SetNullDate('_', FALSE);
  Focus(0x0400);
  for (char ch : {'2', '0', '2', '3', '/', '0', '2', '/', '3', '0'}) Char(hDt, ch);
  // With every field typed the value is still null: 30 February is judged only when the focus
  // leaves, which brings one prompt and turns the status to invalid.
  EXPECT_EQ(C().GetDateTime().GetStatus(), COleDateTime::null);
  ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_DT_NEXT));
  Pump();
  ASSERT_EQ(prompts.GetCount(), 1);
  EXPECT_STREQ(prompts.GetText(0), "You left an invalid date/time value!");
  EXPECT_EQ(C().GetDateTime().GetStatus(), COleDateTime::invalid);
}

TEST_F(DateTimeTest, NullEntryStaysWhileAShownFieldIsUnset) {
  CPromptScript prompts(IDOK);
  C().SetFormat("yyyy/MM/dd");
  C().SetNullDate('_', FALSE);
  Focus(0x0400);
  for (char ch : {'2', '0', '2', '3', '/', '0', '2'}) Char(hDt, ch);
  ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_DT_NEXT));
  Pump();
  // The day is still unset, so leaving is no error: there is no prompt, and the year and month
  // typed so far wait for the rest.
  EXPECT_EQ(prompts.GetCount(), 0);
  EXPECT_TRUE(C().GetNullEntry().bActive);
  EXPECT_EQ(C().GetDateTime().GetStatus(), COleDateTime::null);
  // The day completes it.
  C().SetFocus();
  Focus(0x0020);
  Char(hDt, '1');
  Char(hDt, '4');
  ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_DT_NEXT));
  Pump();
  EXPECT_FALSE(C().GetNullEntry().bActive);
  // The year and month typed before the focus was lost are joined with the 14 typed now.
  EXPECT_EQ(C().GetDateTime(), Dt(2023, 2, 14));
}

TEST_F(DateTimeTest, CalendarPickWithReadOnlyMonthAndYearChangesOnlyTheDay) {
  C().m_nReadOnlyFields = SECDateTimeCtrl::ReadOnlyYear | SECDateTimeCtrl::ReadOnlyMonth;
  C().SetFormat("yyyy/MM/dd HH:mm:ss");
  ASSERT_TRUE(C().OnGadgetAction(SECDateTimeCtrl::Button, 0x4000, 0));
  SECPopupCalendar* pCal = C().GetPopupCalendar();
  ASSERT_NE(pCal, (SECPopupCalendar*)NULL);
  pCal->SelectDate(Dt(2024, 3, 20), TRUE);
  ::PostMessageA(hDt, SEC_CAL_ACCEPTED, 0, 0);
  Pump();
  // Of the picked 20 March only the 20 is taken over. February and 2024 are read-only, and the
  // time is not the calendar's to change.
  EXPECT_EQ(C().GetDateTime(), Dt(2024, 2, 20, 8, 5, 0));
  EXPECT_EQ(C().GetPopupCalendar(), (SECPopupCalendar*)NULL);
  EXPECT_TRUE(C().m_nUserChanges & SECDateTimeCtrl::DateChanged);
}

// ---- numeric typing ----------------------------------------------------------------------
TEST_F(DateTimeTest, MinuteCommitsAtFullWidthOrWhenLeft) {
  Focus(0x0004);
  SECDTNumericGadget* pMinute = (SECDTNumericGadget*)G(IndexOf(0x0004));
  Char(hDt, '5');
  // One digit could still be the start of a two-digit minute, so it is shown but not yet put into
  // the value.
  EXPECT_TRUE(pMinute->IsTyping());
  EXPECT_STREQ(GadgetText(pMinute), "5");
  Char(hDt, '9');
  EXPECT_FALSE(pMinute->IsTyping());
  EXPECT_EQ(C().GetDateTime().GetMinute(), 59);
  Char(hDt, '7');
  // Leaving the field commits the lone 7, which is then shown again at full width as 07.
  Key(hDt, VK_RIGHT);
  EXPECT_EQ(C().GetDateTime().GetMinute(), 7);
  EXPECT_STREQ(GadgetText(pMinute), "07");
  EXPECT_EQ(C().m_nUserChanges & SECDateTimeCtrl::Editing, 0);
}

TEST_F(DateTimeTest, CompleteFieldAdvancesOnlyWhenAsked) {
  Focus(0x0004);
  int nBefore = C().m_nChanged;
  Char(hDt, '4');
  Char(hDt, '2');
  EXPECT_EQ(C().m_nChanged - nBefore, 2);  // the typed value, then the complete field once more
  EXPECT_EQ(C().GetCurrentGadget(), IndexOf(0x0004));
  C().m_bAdvanceWhenComplete = TRUE;
  nBefore = C().m_nChanged;
  Char(hDt, '4');
  Char(hDt, '3');
  // When the field hands over to the next one, the extra notification for a complete field is not
  // sent, so the count rises by one instead of two.
  EXPECT_EQ(C().m_nChanged - nBefore, 1);
  EXPECT_EQ(C().GetCurrentGadget(), IndexOf(0x0008));
  EXPECT_STREQ(Text(hDt), "2024/02/10 08:43:00");
}

TEST_F(DateTimeTest, YearCommitsAfterTheFourthDigitAndBackspaceDropsOne) {
  C().SetDateTime(Dt(1999, 2, 10));
  Focus(0x0400);
  SECDTNumericGadget* pYear = (SECDTNumericGadget*)G(IndexOf(0x0400));
  for (char ch : {'2', '0', '2'}) Char(hDt, ch);
  // Three digits are not yet a year, so the value keeps 1999 until the fourth arrives.
  EXPECT_EQ(C().GetDateTime().GetYear(), 1999);
  Char(hDt, '4');
  EXPECT_EQ(C().GetDateTime().GetYear(), 2024);
  EXPECT_FALSE(pYear->IsTyping());
  // After a commit, typing starts a new number and does not add to the 2024 on show. Backspace
  // then shortens the pending text and leaves the value alone.
  for (char ch : {'2', '0', '2'}) Char(hDt, ch);
  Key(hDt, VK_BACK);
  EXPECT_TRUE(pYear->IsTyping());
  EXPECT_STREQ(GadgetText(pYear), "20");
  EXPECT_EQ(C().GetDateTime().GetYear(), 2024);
}

TEST_F(DateTimeTest, RefusedMinuteShowsTheOldValueAgain) {
  Focus(0x0004);
  SECDTNumericGadget* pMinute = (SECDTNumericGadget*)G(IndexOf(0x0004));
  const int nChanges = C().m_nChanged;
  Char(hDt, '7');
  Char(hDt, '5');
  // 75 is over 59 and is refused as soon as the second digit fills the field. Typing ends, the old
  // 05 comes back, and no change is reported.
  EXPECT_FALSE(pMinute->IsTyping());
  EXPECT_EQ(C().GetDateTime().GetMinute(), 5);
  EXPECT_STREQ(GadgetText(pMinute), "05");
  EXPECT_EQ(C().m_nChanged, nChanges);
}

}  // namespace
