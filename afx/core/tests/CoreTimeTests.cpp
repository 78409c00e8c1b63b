// Tests of CTime/CTimeSpan (64-bit, local time of the pinned Asia/Tokyo zone) and of
// COleDateTime/COleDateTimeSpan (serial, fields, parsing and formatting in ja-JP).
#include <afx.h>
#include <afxdisp.h>
#include <gtest/gtest.h>

#include <time.h>

#include "AfxDateText.h"

#include <math.h>

namespace {

TEST(CoreTime, SixtyFourBitSecondsBeyond2038) {
  // Midnight in Tokyo is nine hours ahead of GMT, so the count is 2208988800 - 32400 = 2208956400,
  // which no longer fits a signed 32-bit value (at most 2147483647). FormatGmt shows the same nine
  // hours as 15:00 on the day before.
  CTime t(2040, 1, 1, 0, 0, 0);
  EXPECT_EQ(2208956400LL, t.GetTime());
  EXPECT_EQ(2040, t.GetYear());
  EXPECT_EQ(1, t.GetDayOfWeek());  // a Sunday
  EXPECT_STREQ("2040/01/01 00:00:00", t.Format("%Y/%m/%d %H:%M:%S"));
  EXPECT_STREQ("2039/12/31 15:00", t.FormatGmt("%Y/%m/%d %H:%M"));
  CTime later = t + CTimeSpan(400, 1, 2, 3);
  EXPECT_EQ(CTimeSpan(400, 1, 2, 3), later - t);
  CTimeSpan span = later - t;
  // The getters return the parts left after the larger units are taken out, while GetTotalSeconds
  // returns the whole: 1 h 2 min 3 s is 3600 + 120 + 3 = 3723 seconds on top of the 400 days.
  EXPECT_EQ(400, span.GetDays());
  EXPECT_EQ(1, span.GetHours());
  EXPECT_EQ(2, span.GetMinutes());
  EXPECT_EQ(3, span.GetSeconds());
  EXPECT_EQ(400LL * 86400 + 3723, span.GetTotalSeconds());
  EXPECT_STREQ("400 days 01:02:03 %", span.Format("%D days %H:%M:%S %%"));

  CTime sample(2023, 2, 27, 9, 58, 14);
  // 09:58:14 in Tokyo is 00:58:14 GMT, so the value is 19415 full days (1677456000) plus 3494
  // seconds.
  EXPECT_EQ(1677459494LL, sample.GetTime());
  SYSTEMTIME st;
  ASSERT_TRUE(sample.GetAsSystemTime(st));
  EXPECT_EQ(58, st.wMinute);
  EXPECT_EQ(sample, CTime(st));
}

// CTime reports impossible fields by raising an exception, unlike COleDateTime, which only marks
// its value invalid. ADD_FAILURE is reached if the constructor accepts them.
TEST(CoreTime, ImpossibleFieldsRaise) {
  try {
    CTime bad(2023, 13, 1, 0, 0, 0);
    ADD_FAILURE();
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
  try {
    CTime bad(1899, 1, 1, 0, 0, 0);
    ADD_FAILURE();
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

TEST(CoreOleDate, SerialDayZeroAndNegativeDates) {
  COleDateTime zero(0.0);
  EXPECT_EQ(1899, zero.GetYear());
  EXPECT_EQ(12, zero.GetMonth());
  EXPECT_EQ(30, zero.GetDay());
  EXPECT_EQ(7, zero.GetDayOfWeek());  // a Saturday
  // The whole part of a serial counts days from 1899/12/30 and the fraction is the time of day,
  // even below zero. So -1.25 is one day back, on the 29th, and then a quarter of a day forward to
  // 06:00.
  COleDateTime neg(-1.25);
  EXPECT_EQ(29, neg.GetDay());
  EXPECT_EQ(6, neg.GetHour());
  COleDateTime d(2023, 2, 27, 9, 58, 14);
  EXPECT_EQ(COleDateTime::valid, d.GetStatus());
  EXPECT_DOUBLE_EQ(44984 + (9 * 3600 + 58 * 60 + 14) / 86400.0, d.m_dt);
  // January's 31 days plus 27.
  EXPECT_EQ(58, d.GetDayOfYear());
  EXPECT_DOUBLE_EQ(-657434.0, COleDateTime(100, 1, 1, 0, 0, 0).m_dt);
  EXPECT_DOUBLE_EQ(2958465.0, COleDateTime(9999, 12, 31, 0, 0, 0).m_dt);
  // Half a second rounds up to the next second, and midnight carries into the next day.
  COleDateTime rounding(44984 + 0.5001 / 86400.0);
  EXPECT_EQ(1, rounding.GetSecond());
  EXPECT_EQ(0, COleDateTime(44984 + 0.4999 / 86400.0).GetSecond());
  // 86399.6 seconds round to 86400, a full day, so the 27th becomes midnight of the 28th rather
  // than an hour of 24.
  COleDateTime carry(44984 + 86399.6 / 86400.0);
  EXPECT_EQ(28, carry.GetDay());
  EXPECT_EQ(0, carry.GetHour());
  // Out of range and impossible fields make the value invalid.
  EXPECT_EQ(COleDateTime::invalid, COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus());
  // The constructor takes the year literally, and 99 lies below the first valid year, 100. The
  // parser, in contrast, reads a two-digit 99 as 1999.
  EXPECT_EQ(COleDateTime::invalid, COleDateTime(99, 1, 1, 0, 0, 0).GetStatus());
  // The serial lies past 2958465, the last valid day, and the field getters answer -1 for an
  // invalid value.
  EXPECT_EQ(-1, COleDateTime(3000000.0).GetYear());
  EXPECT_EQ(COleDateTime::valid, COleDateTime(2024, 2, 29, 23, 59, 59).GetStatus());
}

TEST(CoreOleDate, ArithmeticAcrossDayZero) {
  COleDateTime d(1899, 12, 29, 18, 0, 0);  // serial -1.75
  EXPECT_DOUBLE_EQ(-1.75, d.m_dt);
  // Adding 0.5 to the raw serial would give -1.25, which is 06:00 of the same day. The sum has to
  // run on a continuous scale, where -1.75 is -0.25, and the result is 0.25: the 30th at 06:00.
  COleDateTime e = d + COleDateTimeSpan(0, 12, 0, 0);
  EXPECT_EQ(30, e.GetDay());
  EXPECT_EQ(6, e.GetHour());
  COleDateTimeSpan diff = e - d;
  // Subtracting the raw serials would give 0.25 + 1.75 = 2 days instead of the real half day.
  EXPECT_DOUBLE_EQ(0.5, diff.GetTotalDays());
  EXPECT_TRUE(d < e);
  // The order is the reverse of the raw numbers, since the larger fraction is the later time even
  // when the serial is negative.
  EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(-1.75));  // 06:00 and 18:00 of one day
  COleDateTimeSpan span(2, 3, 4, 5);
  EXPECT_EQ(2, span.GetDays());
  EXPECT_EQ(3, span.GetHours());
  EXPECT_EQ(4, span.GetMinutes());
  EXPECT_EQ(5, span.GetSeconds());
  EXPECT_STREQ("2 03:04:05", span.Format("%D %H:%M:%S"));
}

TEST(CoreOleDate, ParseTableJapaneseLocale) {
  struct Case {
    const char* text;
    DWORD flags;
    bool ok;
    // A text without a time gives midnight, and one without a date gives day zero, 1899/12/30.
    // Refused rows leave these fields at zero, and the loop does not read them.
    int y, mo, d, h, mi, s;
  } cases[] = {
      {"2023/02/27 09:58:14", 0, true, 2023, 2, 27, 9, 58, 14},
      {"2023/2/7 9:05:00", 0, true, 2023, 2, 7, 9, 5, 0},
      {"  2023/2/7   9:05  ", 0, true, 2023, 2, 7, 9, 5, 0},
      {"2023-02-27", 0, true, 2023, 2, 27, 0, 0, 0},
      {"2023.2.27 23:59:59", 0, true, 2023, 2, 27, 23, 59, 59},
      {"2023年2月27日 9:05", 0, true, 2023, 2, 27, 9, 5, 0},
      {"2009/04/01 08:30:00", 0, true, 2009, 4, 1, 8, 30, 0},
      {"23/2/27", 0, true, 2023, 2, 27, 0, 0, 0},
      {"99/12/31", 0, true, 1999, 12, 31, 0, 0, 0},
      {"9:05", 0, true, 1899, 12, 30, 9, 5, 0},
      {"8:05:30", 0, true, 1899, 12, 30, 8, 5, 30},
      {"午後 3:04", 0, true, 1899, 12, 30, 15, 4, 0},
      {"午前12:00", 0, true, 1899, 12, 30, 0, 0, 0},
      {"3:04 PM", 0, true, 1899, 12, 30, 15, 4, 0},
      {"2023/02/27 09:58:14", VAR_DATEVALUEONLY, true, 2023, 2, 27, 0, 0, 0},
      {"2023/02/27 09:58:14", VAR_TIMEVALUEONLY, true, 1899, 12, 30, 9, 58, 14},
      {"25:00:00", 0, false},
      {"2023/02/30", 0, false},
      {"2023/13/01", 0, false},
      {"2023/02/27 9:60", 0, false},
      {"2023/02/27 9:05 x", 0, false},
      {"0.5", 0, false},
      {"abc", 0, false},
      {"", 0, false},
      {"13:00 PM", 0, false},
      {"99999/1/1", 0, false},
  };
  for (const Case& c : cases) {
    // Starting from 1.5 makes a failed parse visible: the status turns invalid but the old serial
    // must survive.
    COleDateTime dt(1.5);
    bool ok = dt.ParseDateTime(c.text, c.flags);
    ASSERT_EQ(c.ok, ok) << c.text;
    if (!ok) {
      EXPECT_EQ(COleDateTime::invalid, dt.GetStatus()) << c.text;
      EXPECT_DOUBLE_EQ(1.5, dt.m_dt) << c.text;  // the value is kept
      continue;
    }
    EXPECT_EQ(COleDateTime::valid, dt.GetStatus());
    EXPECT_EQ(c.y, dt.GetYear()) << c.text;
    EXPECT_EQ(c.mo, dt.GetMonth()) << c.text;
    EXPECT_EQ(c.d, dt.GetDay()) << c.text;
    EXPECT_EQ(c.h, dt.GetHour()) << c.text;
    EXPECT_EQ(c.mi, dt.GetMinute()) << c.text;
    EXPECT_EQ(c.s, dt.GetSecond()) << c.text;
  }
  // A month and day without a year take the current year.
  COleDateTime monthDay;
  ASSERT_TRUE(monthDay.ParseDateTime("2/27"));
  EXPECT_EQ(COleDateTime::GetCurrentTime().GetYear(), monthDay.GetYear());
}

TEST(CoreOleDate, FormatTableJapaneseLocale) {
  struct Case {
    COleDateTime value;
    const char* expected;
  } cases[] = {
      {COleDateTime(2023, 2, 27, 9, 58, 14), "2023/02/27 9:58:14"},
      {COleDateTime(2023, 2, 7, 0, 0, 0), "2023/02/07"},
      {COleDateTime(1899, 12, 30, 9, 5, 0), "9:05:00"},
      {COleDateTime(0.0), "1899/12/30"},
  };
  // The default format leaves out a time of midnight and a date of day zero. When both apply, as
  // for serial 0.0, the date is printed so that the text is not empty.
  for (const Case& c : cases) EXPECT_STREQ(c.expected, c.value.Format()) << c.expected;
  COleDateTime d(2023, 2, 7, 9, 5, 3);
  EXPECT_STREQ("2023/02/07 09:05:03", d.Format("%Y/%m/%d %H:%M:%S"));
  // The # flag drops the leading zero. %Y adds none of its own, so year 100 prints as three
  // digits.
  EXPECT_STREQ("2023/2/7 9:05", d.Format("%Y/%#m/%#d %#H:%M"));
  EXPECT_STREQ("100/01/01", COleDateTime(100, 1, 1, 0, 0, 0).Format("%Y/%m/%d"));
  COleDateTime roundTrip;
  // The default text, 2023/02/07 9:05:03, must parse back to an equal value.
  ASSERT_TRUE(roundTrip.ParseDateTime(d.Format()));
  EXPECT_EQ(d, roundTrip);
  COleDateTime nullDate;
  nullDate.SetStatus(COleDateTime::null);
  EXPECT_STREQ("", nullDate.Format());
  COleDateTime bad;
  bad.ParseDateTime("x");
  EXPECT_STREQ("Invalid DateTime", bad.Format());
}

}  // namespace

// The one reading of "YYYY/MM/DD hh:mm:ss" and the two rule sets its users choose.
TEST(DateText, FixedFormByTheRules) {
  // The first two numbers are the first and last year accepted, both inclusive. Together the flags
  // make the load insist on seconds but carry 2027/02/30 over to March 2, while the typed rules
  // accept a text without seconds and refuse that day.
  const AFX_DATE_TEXT_RULES kLoad = {1970, 3000, FALSE, TRUE};     // rows already in a database
  const AFX_DATE_TEXT_RULES kTyped = {1971, 2999, TRUE, FALSE};    // a text someone typed
  auto Local = [](int y, int mo, int d, int h, int mi, int s) { return AfxLocalTime64(y, mo, d, h, mi, s); };
  struct Case {
    const char* text;
    AfxDateTextResult load, typed;
    __time64_t expected;  // for AFX_DATE_OK under the load's rules (or the typed ones where only those take it)
  };
  const Case cases[] = {
      {"2027/01/04 06:00:00", AFX_DATE_OK, AFX_DATE_OK, Local(2027, 1, 4, 6, 0, 0)},
      {"  2027/01/04 06:00:59 ", AFX_DATE_OK, AFX_DATE_OK, Local(2027, 1, 4, 6, 0, 59)},
      {"", AFX_DATE_EMPTY, AFX_DATE_EMPTY, 0},
      {"   ", AFX_DATE_EMPTY, AFX_DATE_EMPTY, 0},
      {"2027/01/04 06:30", AFX_DATE_BAD, AFX_DATE_OK, Local(2027, 1, 4, 6, 30, 0)},
      {"2027/02/30 10:00:00", AFX_DATE_OK, AFX_DATE_BAD, Local(2027, 3, 2, 10, 0, 0)},  // carried, or refused
      {"2027/13/01 00:00:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027/01/32 00:00:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027/01/04 24:00:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027/01/04 23:60:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027/01/04 23:59:60", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027/1/4 6:00:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027-01-04 06:00:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027/01/04 06:00:00x", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"+027/01/04 06:00:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"2027/01/04", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"1969/12/31 23:59:59", AFX_DATE_BAD, AFX_DATE_BAD, 0},
      {"1970/01/01 00:00:00", AFX_DATE_OK, AFX_DATE_BAD, 0},  // before the count's start in Tokyo: 0
      {"3000/12/31 23:59:59", AFX_DATE_OK, AFX_DATE_BAD, Local(3000, 12, 31, 23, 59, 59)},
      {"3001/01/01 00:00:00", AFX_DATE_BAD, AFX_DATE_BAD, 0},
  };
  for (const Case& c : cases) {
    // A value that no row expects shows that the function writes its output itself, including the
    // 0 it must leave for empty or bad text.
    __time64_t t = 12345;
    EXPECT_EQ(AfxParseDateText(c.text, kLoad, t), c.load) << c.text;
    if (c.load == AFX_DATE_OK) {
      EXPECT_EQ(t, c.expected) << c.text;
    } else {
      EXPECT_EQ(t, 0) << c.text;
    }
    t = 12345;
    EXPECT_EQ(AfxParseDateText(c.text, kTyped, t), c.typed) << c.text;
    // The time is compared here for a text that the typed rules alone accept, which is the row
    // without seconds, 06:30.
    if (c.typed == AFX_DATE_OK && c.load != AFX_DATE_OK) {
      EXPECT_EQ(t, c.expected) << c.text;
    }
  }
  __time64_t t = 1;
  // A null pointer counts as empty text, not as a bad date.
  EXPECT_EQ(AfxParseDateText(nullptr, kLoad, t), AFX_DATE_EMPTY);
}
