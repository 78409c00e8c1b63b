// The grid's date-time editor window on the private display: pictures split into gadgets,
// the field handlers (wrap, day fitting, 12-hour typing, the two-digit year's century), the
// range rule with its adjust levels, typing into numeric fields, the spin's repeat and a
// picture of the editor. Keys and characters are posted to the real window.
#include <afxdisp.h>

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "GXAppData.h"
#include "GXBCalendar.h"
#include "GXBDateTimeCtrl.h"
#include "GXRenderSupport.h"
#include "WinPump.h"

namespace {

// An editor that counts its change notifications.
class CCountingEditor : public CGXBDateTimeCtrl {
public:
  void OnChanged() override {
    ++m_nChanged;
    CGXBDateTimeCtrl::OnChanged();
  }
  int m_nChanged = 0;
};

class DateTimeEditorTest : public ::testing::Test {
protected:
  void TearDown() override {
    if (m_ed.m_hWnd != NULL) m_ed.DestroyWindow();
    if (m_parent.m_hWnd != NULL) m_parent.DestroyWindow();
  }
  // An editor with a custom picture and a value; style bits 0x1, 0x2, 0x10 as given.
  void Make(LPCSTR pszPicture, const COleDateTime& value, DWORD dwBits = 0, int cx = 240) {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "editor host", WS_POPUP | WS_VISIBLE,
                                  CRect(0, 0, 300, 60), NULL, 0));
    m_ed.m_strCustomPicture = pszPicture;
    m_ed.m_nFormatKind = CGXBDateTimeCtrl::Custom;
    ASSERT_TRUE(m_ed.SetDateTime(value));
    ASSERT_TRUE(m_ed.Create(0, WS_VISIBLE | dwBits, CRect(4, 4, 4 + cx, 26), &m_parent, 10));
    m_ed.SetFocus();
    Pump();
  }
  void Pump() {
    PumpUntilOnlyTimersWait();
  }
  void Key(UINT vk) {
    ::PostMessageA(m_ed.m_hWnd, WM_KEYDOWN, vk, 1);
    Pump();
  }
  void Type(const char* psz) {
    for (; *psz; ++psz) ::PostMessageA(m_ed.m_hWnd, WM_CHAR, (BYTE)*psz, 1);
    Pump();
  }
  // Makes the first gadget with the field id current.
  void Field(int nFieldId) {
    for (int i = 0; i < m_ed.GetGadgetCount(); ++i)
      if (m_ed.GetGadget(i)->m_nFieldId == nFieldId) {
        m_ed.SetCurrentGadget(i);
        return;
      }
    FAIL() << "no field " << nFieldId;
  }
  CString Value() { return m_ed.GetDateTime().Format("%Y/%m/%d %H:%M:%S"); }

  // The gadget row as text: N<id>[z] numeric (z: leading zeros), L<id> list, S'text'.
  static std::string Describe(const CGXBDateTimeCtrl& ed) {
    std::string s;
    for (int i = 0; i < ed.GetGadgetCount(); ++i) {
      CGXBDTGadget* g = ed.GetGadget(i);
      char buf[64];
      if (auto* n = dynamic_cast<CGXBDTNumericGadget*>(g))
        sprintf(buf, "N%x%s", n->m_nFieldId, n->m_bLeadingZeros ? "z" : "");
      else if (dynamic_cast<CGXBDTListGadget*>(g))
        sprintf(buf, "L%x", g->m_nFieldId);
      else if (auto* t = dynamic_cast<CGXBDTStaticGadget*>(g))
        sprintf(buf, "S'%s'", (LPCSTR)t->m_strText);
      else
        sprintf(buf, "B%x", g->m_nFieldId);
      s += (s.empty() ? "" : "|") + std::string(buf);
    }
    return s;
  }

  CWnd m_parent;
  CCountingEditor m_ed;
};

TEST_F(DateTimeEditorTest, PicturesSplitIntoGadgets) {
  struct Case {
    const char* picture;
    const char* gadgets;
    DWORD content;
  } cases[] = {
      {"dddd, MMMM dd, yyyy", "L40|S', '|L100|S' '|N20z|S', '|N400", 1},
      {"hh 'h' mm", "N1z|S' '|S'h'|S' '|N4z", 0},
      {"yyyyy", "N400|N200", 1},
      {"HH 'o", "N2z|S' '|S'o'", 0},
      {"dddddd", "L40|N20z", 1},
      {"H:m:s tt", "N2|S':'|N4|S':'|N8|S' '|L10", 0},
      {"ggyy''MM", "N200z|N80z", 1},
      {"", "", 0},
  };
  Make("", COleDateTime(2024, 5, 6, 7, 8, 9));
  for (const Case& c : cases) {
    m_ed.SetCustomFormat(c.picture);
    EXPECT_EQ(Describe(m_ed), c.gadgets) << c.picture;
    EXPECT_EQ(m_ed.m_dwPictureContent, c.content) << c.picture;
  }
  // The weekday list is Sunday first; the fields show the value.
  m_ed.SetCustomFormat("dddd yyyy");
  auto* pDays = static_cast<CGXBDTListGadget*>(m_ed.GetGadget(0));
  ASSERT_EQ(pDays->m_items.GetSize(), 7);
  char szSunday[64];
  ::GetLocaleInfoA(CGXBDateTimeCtrl::GetNamesLocale(), LOCALE_SDAYNAME7, szSunday, sizeof szSunday);
  EXPECT_EQ(pDays->m_items[0], szSunday);
  EXPECT_EQ(pDays->m_nValue, 1);  // 6 May 2024 is a Monday
  EXPECT_EQ(m_ed.GetGadget(2)->m_nValue, 2024);
}

TEST_F(DateTimeEditorTest, FixedFieldsCannotBecomeCurrent) {
  Make("yyyy/MM/dd", COleDateTime(2024, 5, 6, 0, 0, 0));
  m_ed.SetFixedFields(0x1 | 0x4);
  EXPECT_EQ(m_ed.GetGadget(0)->m_nStyle & GXBDT_EDITABLE, 0);
  EXPECT_NE(m_ed.GetGadget(2)->m_nStyle & GXBDT_EDITABLE, 0);
  EXPECT_EQ(m_ed.GetGadget(4)->m_nStyle & GXBDT_EDITABLE, 0);
  Key(VK_RIGHT);  // only the month can be current
  EXPECT_EQ(m_ed.m_nCurrent, 2);
  Key(VK_RIGHT);
  EXPECT_EQ(m_ed.m_nCurrent, 2);
}

TEST_F(DateTimeEditorTest, TwelveHourTypingFollowsAmPm) {
  Make("hh:mm tt", COleDateTime(2024, 5, 6, 9, 30, 0));
  Field(GXBDT_HOUR12);
  Type("12");
  EXPECT_EQ(Value(), "2024/05/06 00:30:00");
  m_ed.SetDateTime(COleDateTime(2024, 5, 6, 21, 30, 0));
  Field(GXBDT_HOUR12);
  Type("12");
  EXPECT_EQ(Value(), "2024/05/06 12:30:00");
  Field(GXBDT_AMPM);
  Key(VK_UP);  // toggles to AM
  EXPECT_EQ(Value(), "2024/05/06 00:30:00");
}

TEST_F(DateTimeEditorTest, FieldStepsWrapAndFitTheDay) {
  struct Case {
    COleDateTime value;
    int field;
    UINT key;
    const char* expected;
  } cases[] = {
      {COleDateTime(2023, 12, 15, 0, 0, 0), GXBDT_MONTH, VK_UP, "2023/01/15 00:00:00"},
      {COleDateTime(2023, 3, 31, 0, 0, 0), GXBDT_MONTH, VK_UP, "2023/04/30 00:00:00"},
      {COleDateTime(2023, 2, 1, 0, 0, 0), GXBDT_DAY, VK_DOWN, "2023/02/28 00:00:00"},
      {COleDateTime(2024, 2, 1, 0, 0, 0), GXBDT_DAY, VK_DOWN, "2024/02/29 00:00:00"},
      {COleDateTime(2023, 1, 31, 0, 0, 0), GXBDT_DAY, VK_UP, "2023/01/01 00:00:00"},
      {COleDateTime(9999, 6, 1, 0, 0, 0), GXBDT_YEAR4, VK_UP, "9999/06/01 00:00:00"},
      {COleDateTime(100, 6, 1, 0, 0, 0), GXBDT_YEAR4, VK_DOWN, "100/06/01 00:00:00"},
      {COleDateTime(2024, 2, 29, 0, 0, 0), GXBDT_YEAR4, VK_UP, "2025/02/28 00:00:00"},
      {COleDateTime(2024, 5, 6, 23, 0, 0), GXBDT_HOUR24, VK_UP, "2024/05/06 00:00:00"},
      {COleDateTime(2024, 5, 6, 0, 0, 0), GXBDT_MINUTE, VK_DOWN, "2024/05/06 00:59:00"},
      {COleDateTime(2024, 5, 8, 0, 0, 0), GXBDT_WEEKDAY, VK_HOME, "2024/05/05 00:00:00"},
      {COleDateTime(2024, 5, 8, 0, 0, 0), GXBDT_WEEKDAY, VK_END, "2024/05/11 00:00:00"},
      {COleDateTime(2024, 5, 6, 0, 0, 0), GXBDT_DAY, VK_END, "2024/05/31 00:00:00"},
  };
  Make("dddd yyyy/MM/dd HH:mm", COleDateTime(2024, 1, 1, 0, 0, 0));
  for (const auto& c : cases) {
    m_ed.SetDateTime(c.value);
    Field(c.field);
    Key(c.key);
    EXPECT_EQ(Value(), c.expected) << c.value.Format("%Y/%m/%d %H:%M") << " field " << c.field;
  }
}

TEST_F(DateTimeEditorTest, TwoDigitYearTakesTheCurrentCenturyWithStyle0x10) {
  Make("yy/MM/dd", COleDateTime(1987, 5, 6, 0, 0, 0), GXBDT_STYLE_CURCENTURY);
  Field(GXBDT_YEAR2);
  Type("05");
  EXPECT_EQ(Value(), "1905/05/06 00:00:00");
  // Without the style the platform's two-digit year rule decides the century.
  EXPECT_EQ(m_ed.GetCentury(5) % 100, 0);
}

TEST_F(DateTimeEditorTest, SeparatorMovesOnAndAutoAdvanceCanBeOff) {
  Make("HH:mm", COleDateTime(2024, 5, 6, 7, 8, 0));
  Field(GXBDT_HOUR24);
  Type(":");
  EXPECT_EQ(m_ed.CurrentGadget()->m_nFieldId, GXBDT_MINUTE);
  Field(GXBDT_HOUR24);
  Type("13");  // the last digit moves on
  EXPECT_EQ(m_ed.CurrentGadget()->m_nFieldId, GXBDT_MINUTE);
  EXPECT_EQ(Value(), "2024/05/06 13:08:00");
  m_ed.m_bAutoAdvance = FALSE;
  Field(GXBDT_HOUR24);
  const int nBefore = m_ed.m_nChanged;
  Type("14");
  EXPECT_EQ(m_ed.CurrentGadget()->m_nFieldId, GXBDT_HOUR24);
  EXPECT_EQ(m_ed.m_nChanged, nBefore + 1);
  EXPECT_EQ(Value(), "2024/05/06 14:08:00");
}

// A date and time typed whole with its separators: a field completed by its last digit moves
// on, and the separator typed after it does not move on once more.
TEST_F(DateTimeEditorTest, ADateTypedWithItsSeparatorsFillsEachFieldOnce) {
  const struct {
    const char* picture;
    const char* typed;
    const char* value;
  } cases[] = {
      {"yyyy/MM/dd HH:mm:ss", "2027/01/04 06:00:00", "2027/01/04 06:00:00"},
      {"yyyy/MM/dd HH:mm:ss", "2026/12/21 09:30:15", "2026/12/21 09:30:15"},
      {"yyyy/MM/dd HH:mm:ss", "2027/1/4 6:5:0", "2027/01/04 06:05:00"},  // short fields end at their separator
      {"HH:mm", "18:05", "2024/05/06 18:05:09"},  // the seconds are not in the picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TearDown();
    Make(c.picture, COleDateTime(2024, 5, 6, 7, 8, 9));
    Field(strlen(c.picture) > 5 ? GXBDT_YEAR4 : GXBDT_HOUR24);
    Type(c.typed);
    Key(VK_RETURN);
    EXPECT_EQ(Value(), c.value);
  }
}

TEST_F(DateTimeEditorTest, NumericTypingLeadingZerosLettersAndRefusals) {
  Make("HH:mm", COleDateTime(2024, 5, 6, 7, 8, 0));
  auto* pMin = static_cast<CGXBDTNumericGadget*>(m_ed.GetGadget(2));
  Field(GXBDT_MINUTE);
  Type("00");
  EXPECT_EQ(pMin->m_nTypedCount, 1);  // the second zero is ignored
  Type("7");
  EXPECT_EQ(pMin->m_nTypedCount, 0);
  EXPECT_EQ(Value(), "2024/05/06 07:07:00");
  Field(GXBDT_MINUTE);
  Type("x");  // no digits pending: nothing happens
  EXPECT_EQ(Value(), "2024/05/06 07:07:00");
  Type("4x");  // discards the typed digit
  EXPECT_FALSE(pMin->IsTyping());
  EXPECT_EQ(Value(), "2024/05/06 07:07:00");
  EXPECT_EQ(m_ed.m_dwState & 0x4, 0u);
  Field(GXBDT_HOUR24);
  Type("99");  // refused: the hour stays
  EXPECT_EQ(Value(), "2024/05/06 07:07:00");
}

TEST_F(DateTimeEditorTest, RangeAdjustLevels) {
  Make("yyyy/MM/dd HH:mm:ss", COleDateTime(2024, 5, 6, 16, 45, 0));
  ASSERT_TRUE(m_ed.SetMinMax(COleDateTime(2024, 5, 6, 8, 0, 0), COleDateTime(2024, 5, 6, 17, 30, 0), 3));
  Field(GXBDT_HOUR24);
  Key(VK_UP);  // level 2: the minute and second come from the maximum
  EXPECT_EQ(Value(), "2024/05/06 17:30:00");
  m_ed.SetDateTime(COleDateTime(2024, 5, 6, 16, 45, 0));
  ASSERT_TRUE(m_ed.SetMinMax(COleDateTime(2024, 5, 6, 8, 0, 0), COleDateTime(2024, 5, 6, 16, 50, 0), 3));
  Field(GXBDT_HOUR24);
  Key(VK_UP);  // the hours differ: refused
  EXPECT_EQ(Value(), "2024/05/06 16:45:00");
  ASSERT_TRUE(m_ed.SetMinMax(COleDateTime(2024, 5, 6, 8, 0, 0), COleDateTime(2024, 5, 6, 16, 45, 30), 3));
  Field(GXBDT_SECOND);
  Key(VK_DOWN);  // the second wraps to 59: beyond the maximum, and level 0 adjusts nothing
  EXPECT_EQ(Value(), "2024/05/06 16:45:00");
  Key(VK_END);  // End uses level 1: the second comes from the maximum
  EXPECT_EQ(Value(), "2024/05/06 16:45:30");
  EXPECT_FALSE(m_ed.SetMinMax(COleDateTime(2024, 5, 7, 0, 0, 0), COleDateTime(2024, 5, 6, 0, 0, 0), 3));
  // A value outside a new range becomes the violated bound.
  ASSERT_TRUE(m_ed.SetMinMax(COleDateTime(2025, 1, 1, 0, 0, 0), COleDateTime(2026, 1, 1, 0, 0, 0), 3));
  EXPECT_EQ(Value(), "2025/01/01 00:00:00");
  // Time-of-day mode compares the time only.
  ASSERT_TRUE(m_ed.SetMinMax(COleDateTime(2000, 1, 1, 8, 0, 0), COleDateTime(2000, 1, 1, 18, 0, 0), 1));
  EXPECT_TRUE(m_ed.IsInRange(COleDateTime(2030, 7, 1, 12, 0, 0)));
  EXPECT_FALSE(m_ed.IsInRange(COleDateTime(2030, 7, 1, 19, 0, 0)));
}

TEST_F(DateTimeEditorTest, ValuesBeyondTheSplittableRange) {
  Make("yyyy/MM/dd", COleDateTime(2024, 5, 6, 0, 0, 0));
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(m_ed.SetDateTime(bad));
  EXPECT_TRUE(m_ed.SetDateTime(COleDateTime(3000000.0)));  // stored, not split
  Field(GXBDT_YEAR4);
  Key(VK_UP);
  EXPECT_EQ(m_ed.GetDateTime().m_dt, 3000000.0);
  EXPECT_TRUE(m_ed.SetDateTime(COleDateTime(0.0)));  // 30 December 1899 is a date
  EXPECT_EQ(m_ed.GetGadget(0)->m_nValue, 1899);
}

TEST_F(DateTimeEditorTest, SpinStepsGrowWhileHeld) {
  Make("yyyy/MM/dd HH:mm", COleDateTime(2000, 1, 1, 0, 0, 0), GXBDT_STYLE_SPIN);
  ASSERT_EQ(m_ed.m_nButtons, 1);
  auto* pSpin = static_cast<CGXBDTSpinGadget*>(m_ed.GetGadget(0));
  Field(GXBDT_YEAR4);
  const CPoint ptUp(pSpin->m_rect.CenterPoint().x, pSpin->m_rect.top + 2);
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptUp.x, ptUp.y));
  EXPECT_EQ(m_ed.GetDateTime().GetYear(), 2001);  // the first step comes with the press
  EXPECT_TRUE(pSpin->HasTimer());
  // Repeats: step 1 up to the 20th, 2 up to the 50th, 5 beyond (the year is not limited).
  std::vector<int> years;
  for (int i = 0; i < 60; ++i) {
    pSpin->OnTimer();
    years.push_back(m_ed.GetDateTime().GetYear());
  }
  EXPECT_EQ(years[19], 2001 + 20);
  EXPECT_EQ(years[49], 2021 + 60);
  EXPECT_EQ(years[50], 2081 + 5);
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
  EXPECT_FALSE(pSpin->HasTimer());
  // Other fields step by at most 2.
  Field(GXBDT_MINUTE);
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptUp.x, ptUp.y));
  for (int i = 0; i < 60; ++i) pSpin->OnTimer();
  // 1 + 20 x 1 + 30 x 2 + 10 x 2, less the one lost where 59 + 2 wraps to 0.
  EXPECT_EQ(m_ed.GetDateTime().GetMinute(), 40);
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
}

TEST_F(DateTimeEditorTest, SpinRepeatsAfterTheInitialDelayThenEveryInterval) {
  Make("HH:mm", COleDateTime(2000, 1, 1, 0, 0, 0), GXBDT_STYLE_SPIN);
  auto* pSpin = static_cast<CGXBDTSpinGadget*>(m_ed.GetGadget(0));
  Field(GXBDT_MINUTE);
  const CPoint ptDown(pSpin->m_rect.CenterPoint().x, pSpin->m_rect.bottom - 2);
  const DWORD t0 = ::GetTickCount();
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
  EXPECT_EQ(m_ed.GetDateTime().GetMinute(), 59);
  ASSERT_TRUE(PumpUntil([&] { return m_ed.GetDateTime().GetMinute() == 58; }, 5000));
  const DWORD t1 = ::GetTickCount();
  ASSERT_TRUE(PumpUntil([&] { return m_ed.GetDateTime().GetMinute() == 57; }, 5000));
  const DWORD t2 = ::GetTickCount();
  EXPECT_GE(t1 - t0, 450u);  // the initial delay of 500 ms
  EXPECT_GE(t2 - t1, 80u);   // then the repeat interval of 100 ms
  EXPECT_LT(t2 - t1, t1 - t0);
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ptDown.x, ptDown.y));
  EXPECT_FALSE(pSpin->HasTimer());
}

TEST_F(DateTimeEditorTest, DropDownButtonOpensTheCalendarOnlyWhenReleasedOverIt) {
  Make("yyyy/MM/dd", COleDateTime(2024, 5, 6, 0, 0, 0), GXBDT_STYLE_DROPDOWN | GXBDT_STYLE_SPIN);
  auto* pButton = static_cast<CGXBDTButtonGadget*>(m_ed.GetGadget(0));
  auto* pSpin = m_ed.GetGadget(1);
  EXPECT_EQ(pButton->m_nFieldId, GXBDT_BUTTON);
  EXPECT_LT(pSpin->m_rect.right, pButton->m_rect.right);  // the spin stands left of the button
  EXPECT_NE(pButton->m_bitmap.m_hObject, (HGDIOBJ)NULL);
  const CPoint pt = pButton->m_rect.CenterPoint();
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(pButton->m_dwState, 3u);
  ::SendMessageA(m_ed.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, 200));
  EXPECT_EQ(pButton->m_dwState, 1u);
  ::SendMessageA(m_ed.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(pButton->m_dwState, 3u);  // pressed again over the button
  ::SendMessageA(m_ed.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, 200));
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, 200));
  EXPECT_EQ(m_ed.m_pPopup, (CGXBCalendar*)NULL);  // released outside: no click
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  ::SendMessageA(m_ed.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  ASSERT_NE(m_ed.m_pPopup, (CGXBCalendar*)NULL);
  EXPECT_TRUE(m_ed.m_pPopup->IsWindowVisible());
  EXPECT_EQ(m_ed.m_pPopup->GetSelectedDate().Format("%Y/%m/%d"), "2024/05/06");
  // A pick with the keys comes back as the date with the editor's time of day.
  ::PostMessageA(m_ed.m_pPopup->m_hWnd, WM_KEYDOWN, VK_RIGHT, 1);
  ::PostMessageA(m_ed.m_pPopup->m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(m_ed.m_pPopup, (CGXBCalendar*)NULL);
  EXPECT_EQ(Value(), "2024/05/07 00:00:00");
  EXPECT_NE(m_ed.m_dwState & 0x1, 0u);
  // F4 opens it again; Escape closes it without a pick.
  m_ed.SetFocus();
  Key(VK_F4);
  ASSERT_NE(m_ed.m_pPopup, (CGXBCalendar*)NULL);
  ::PostMessageA(m_ed.m_pPopup->m_hWnd, WM_KEYDOWN, VK_RIGHT, 1);
  ::PostMessageA(m_ed.m_pPopup->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  Pump();
  EXPECT_EQ(m_ed.m_pPopup, (CGXBCalendar*)NULL);
  EXPECT_EQ(Value(), "2024/05/07 00:00:00");
}

TEST_F(DateTimeEditorTest, LooksAsSeen) {
  Make("yyyy/MM/dd HH:mm", COleDateTime(2024, 5, 6, 7, 8, 0), GXBDT_STYLE_DROPDOWN | GXBDT_STYLE_SPIN, 200);
  Field(GXBDT_MONTH);
  m_ed.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  Pump();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(m_ed.m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/datetime_editor.bmp"), 8, 6));
}

}  // namespace
