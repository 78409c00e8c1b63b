// The checks of time lists and duration lists in parameter and form cells.
#include <gtest/gtest.h>

#include "QVTextChecks.h"

// Runs tables of texts through IsNumberText, CheckTimeList and CheckDurationList and compares the
// answers, the messages and, for durations, the normalised text. Each table is walked by one loop
// that prints the tested text when a comparison fails, so a new case needs only a new row.
TEST(ShellTextChecks, NumbersTimesAndDurations) {
  // Empty text passes; a sign or a point passes only where its flag allows it. Full-width digits,
  // a second point and a sign after the first character are refused.
  const struct {
    const char* text;
    BOOL sign, decimal;
    int ok;
  } numbers[] = {{"123", FALSE, FALSE, 1}, {"", FALSE, FALSE, 1},     {"-12", FALSE, FALSE, 0}, {"-12", TRUE, FALSE, 1},
                 {"1-2", TRUE, FALSE, 0},  {"1.5", FALSE, TRUE, 1},   {"1.5.", FALSE, TRUE, 0}, {"+.5", TRUE, TRUE, 1},
                 {"1.5", TRUE, FALSE, 0},  {"１２", FALSE, FALSE, 0}, {"12a", TRUE, TRUE, 0}};
  for (const auto& n : numbers) EXPECT_EQ(n.ok, IsNumberText(n.text, n.sign, n.decimal)) << n.text;

  // Empty entries between semicolons are skipped, but each time needs two digits per part.
  const struct {
    const char* text;
    int max;
    int ok;
    const char* message;
  } times[] = {
      {"08:00:00;17:30:00", 14, 1, ""},
      {"08:00:00;17:30:00;", 14, 1, ""},
      {";;08:00:00;;", 14, 1, ""},
      {"", 14, 1, ""},
      {"8:00:00", 14, 0, "不正な時刻が含まれています。"},
      {"08:00", 14, 0, "不正な時刻が含まれています。"},
      {"24:00:00", 14, 0, "不正な時刻が含まれています。"},
      {"23:60:00", 14, 0, "不正な時刻が含まれています。"},
      {"23:59:60", 14, 0, "不正な時刻が含まれています。"},
      {"0a:00:00", 14, 0, "不正な時刻が含まれています。"},
      {"08:00:000", 14, 0, "不正な時刻が含まれています。"},
      {"01:00:00;02:00:00;03:00:00", 2, 0, "時刻の指定が2個以上あります。"},
  };
  for (const auto& t : times) {
    // Starting from "x" proves that the check empties the message on success.
    CString strMessage = "x";
    EXPECT_EQ(t.ok, CheckTimeList(t.text, t.max, strMessage)) << t.text;
    EXPECT_EQ(CString(t.message), strMessage) << t.text;
  }

  // Two entries meet the limit of 2 used below and three exceed it. Hours run to 12 and minutes
  // from 1 to 720, whatever the leading zeros.
  const struct {
    const char* text;
    int ok;
    const char* normal;
    const char* message;
  } durations[] = {
      {"H01 + M030", 1, "H1+M30", ""},
      {"H12", 1, "H12", ""},
      {"M720+H1", 1, "M720+H1", ""},
      {"", 1, "", ""},
      {"H", 0, "", "不正な時刻が含まれています。"},
      {"H13", 0, "", "不正な時刻が含まれています。"},
      {"M721", 0, "", "不正な時刻が含まれています。"},
      {"M0", 0, "", "不正な時刻が含まれています。"},
      {"X1", 0, "", "不正な時刻が含まれています。"},
      {"H1+", 0, "", "不正な時刻が含まれています。"},
      {"H-1", 0, "", "不正な時刻が含まれています。"},
      {"H99999999999999999999", 0, "", "不正な時刻が含まれています。"},
      {"H0000000001", 1, "H1", ""},
      {"H1+M2+H3", 0, "", "時刻の指定が2個以上あります。"},
  };
  for (const auto& d : durations) {
    // A refused list must also clear the normalised text.
    CString strNormal = "x", strMessage = "x";
    EXPECT_EQ(d.ok, CheckDurationList(d.text, 2, strNormal, strMessage)) << d.text;
    EXPECT_EQ(CString(d.normal), strNormal) << d.text;
    EXPECT_EQ(CString(d.message), strMessage) << d.text;
  }
}
