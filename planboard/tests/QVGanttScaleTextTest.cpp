// Texts of the time scale: labels from stored formats, format lists of the time-scale dialog,
// time-of-day lists, the dialogs' unit pairings, the contrast colour; and the statistics helper.
#include "CQSiguma.h"
#include "QVGanttScaleText.h"
#include <gtest/gtest.h>

TEST(GanttScaleTextTest, LabelsAndUnsafeFormats) {
  QVGanttTime t = QVGanttMakeLocal(2024, 5, 15, 9, 5, 0);
  struct Case {
    const char* fmt;
    const char* want;
  } cases[] = {
      {"%Y/%m/%d", "2024/05/15"}, {"%H", "09"}, {"%d;%H", "15;09"}, {"100%%", "100%"},
      {"%n%s", "%n%s"},          // unknown conversions are shown as text
      {"%Y%", "%Y%"},            // dangling '%'
      {"%E", "%E"},              {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QVGanttFormatLabel(c.fmt, t), c.want) << c.fmt;
  EXPECT_EQ(QVGanttFormatLabel("%Y", -(1LL << 60)), "");
}

TEST(GanttScaleTextTest, FormatListAppendAndRemove) {
  std::string list = "%Y/%m/%d(%a);%y/%m/%d";
  EXPECT_TRUE(QVGanttAppendFormat(list, "%m/%d"));
  EXPECT_EQ(list, "%Y/%m/%d(%a);%y/%m/%d;%m/%d;");
  EXPECT_FALSE(QVGanttAppendFormat(list, "%m/%d"));  // already there

  std::string full(120, 'a');  // 120 + 8 + 1 = 129: stays
  EXPECT_FALSE(QVGanttAppendFormat(full, "%Y%m%d.."));
  EXPECT_EQ(full.size(), 120u);
  std::string almost(119, 'a');  // 119 + 8 + 1 = 128: appended
  EXPECT_TRUE(QVGanttAppendFormat(almost, "%Y%m%d.."));

  std::string l2 = "%d;;%H;%M";
  EXPECT_TRUE(QVGanttRemoveFormat(l2, "%H"));
  EXPECT_EQ(l2, "%d;%M;");
  EXPECT_FALSE(QVGanttRemoveFormat(l2, "%h"));
  EXPECT_EQ(l2, "%d;%M;");
}

TEST(GanttScaleTextTest, TimeOfDayLists) {
  struct Case {
    const char* list;
    size_t count;
  } cases[] = {{"08:00:00;17:00:00", 2}, {" 08:00:00 ", 1}, {"24:00:00", 0}, {"12:60:00", 0},
               {"12:00:60", 0},          {"", 0},          {"8:00", 0},      {"ab:cd:ef;10:00:00", 1},
               {nullptr, 0}};
  for (const Case& c : cases) EXPECT_EQ(QVGanttParseTimeList(c.list).size(), c.count) << (c.list ? c.list : "null");
  std::vector<QVGanttTimeOfDay> tods = QVGanttParseTimeList("08:30:15");
  ASSERT_EQ(tods.size(), 1u);
  QVGanttTime s = QVGanttMakeLocal(2024, 5, 15, 12, 0, 0);
  std::vector<QVGanttTime> lines = QVGanttTimeLineTimes(tods[0], s, s + 3 * 86400);
  ASSERT_EQ(lines.size(), 4u);  // 15th 08:30:15 (before the start, still drawn) to the 18th
  EXPECT_EQ(lines[0], QVGanttMakeLocal(2024, 5, 15, 8, 30, 15));
}

TEST(GanttScaleTextTest, ContrastColour) {
  EXPECT_EQ(GetContrastTextColor(RGB(255, 255, 0), 0), RGB(0, 0, 0));
  EXPECT_EQ(GetContrastTextColor(RGB(0, 0, 128), 0), RGB(255, 255, 255));
  EXPECT_EQ(GetContrastTextColor(RGB(0, 0, 128), 1), RGB(0, 0, 0));
  EXPECT_EQ(GetContrastTextColor(RGB(255, 255, 0), 2), RGB(255, 255, 255));
}

TEST(GanttScaleTextTest, DialogUnitPairings) {
  // Long form: upper 2 month .. 6 minute; lower 2 day, 3 week, 4 hour, 5 minute.
  EXPECT_EQ(QVGanttCheckScaleUnits(3, 1, 3, 1), 4013u);  // day over week
  EXPECT_EQ(QVGanttCheckScaleUnits(4, 1, 2, 1), 0u);     // week over day
  EXPECT_EQ(QVGanttCheckScaleUnits(5, 2, 4, 3), 4014u);  // hour 2 over hour 3
  EXPECT_EQ(QVGanttCheckScaleUnits(5, 2, 4, 2), 0u);
  EXPECT_EQ(QVGanttCheckScaleUnits(6, 1, 4, 1), 4013u);  // minute over hour
  EXPECT_EQ(QVGanttCheckScaleUnits(2, 1, 5, 1), 0u);     // month over anything
  EXPECT_EQ(QVGanttCheckScaleUnits(1, 1, 3, 1), 0u);     // nothing selected
  // Short form: 1 week, 2 day, 3 hour on both rows.
  EXPECT_EQ(QVGanttCheckShortScaleUnits(2, 1, 1, 1), 4107u);
  EXPECT_EQ(QVGanttCheckShortScaleUnits(0, 1, 1, 1), 4107u);
  EXPECT_EQ(QVGanttCheckShortScaleUnits(1, 1, 3, 1), 0u);
  EXPECT_EQ(QVGanttCheckShortScaleUnits(3, 1, 3, 2), 4108u);
  EXPECT_EQ(QVGanttCheckShortScaleUnits(3, 2, 3, 2), 0u);
}

TEST(SigumaTest, MeanAndDeviation) {
  CQSiguma s;
  EXPECT_EQ(s.GetAverage(), 0.0);
  s.Add(7.5);
  EXPECT_EQ(s.GetAverage(), 7.5);
  EXPECT_EQ(s.GetSigma(), 0.0);
  s.Clear();
  for (double x : {2, 4, 4, 4, 5, 5, 7, 9}) s.Add(x);
  EXPECT_EQ(s.GetCount(), 8);
  EXPECT_DOUBLE_EQ(s.GetAverage(), 5.0);
  EXPECT_DOUBLE_EQ(s.GetSigma(), 2.0);
  s.Clear();
  for (int i = 0; i < 3; ++i) s.Add(0.1);
  EXPECT_EQ(s.GetSigma(), 0.0);
}

// A format made only of fields that stay put from one whole cell to the next (the hour of a
// day column, the weekday of a week column, the day of a month column) would print one text in
// every cell: the row takes a format of its list that tells the cells apart, else the unit's
// short format. Every other format is left as the user set it.
TEST(GanttScaleTextTest, RowFormatTellsTheCellsApart) {
  struct Case {
    const char* what;
    const char *fmt, *list;
    int grain;
    const char* want;
  } cases[] = {
      {"hours of day columns, list offers days", "%H", "%d;%H", QVGANTT_GRAIN_DAY, "%d"},
      {"hours of day columns, list of hours only", "%H", "%H", QVGANTT_GRAIN_DAY, "%d"},
      {"hour and minute of day columns", "%H:%M", "", QVGANTT_GRAIN_DAY, "%d"},
      {"the list's first telling entry", "%H", "%H:%M;%m/%d;%d", QVGANTT_GRAIN_DAY, "%m/%d"},
      {"weekday of week columns", "%a", "%a;%A", QVGANTT_GRAIN_WEEK, "%m/%d"},
      {"day of month columns", "%d", "", QVGANTT_GRAIN_MONTH, "%m"},
      {"minutes of hour columns", "%M", "", QVGANTT_GRAIN_HOUR, "%H"},
      {"seconds of minute columns", "%S", "", QVGANTT_GRAIN_MINUTE, "%M"},
      {"hours of hour columns stay", "%H", "%d;%H", QVGANTT_GRAIN_HOUR, "%H"},
      {"a date over hour groups stays", "%Y/%m/%d(%a)", "", QVGANTT_GRAIN_HOUR, "%Y/%m/%d(%a)"},
      {"day of week columns stays", "%d", "", QVGANTT_GRAIN_WEEK, "%d"},
      {"weekday of day columns stays", "%a", "", QVGANTT_GRAIN_DAY, "%a"},
      {"plain text stays", "W", "%d", QVGANTT_GRAIN_DAY, "W"},
      {"the empty format stays", "", "%d", QVGANTT_GRAIN_DAY, ""},
      {"a literal percent is no field", "%%", "%d", QVGANTT_GRAIN_DAY, "%%"},
      {"an unknown conversion is text", "%H%n", "%d", QVGANTT_GRAIN_DAY, "%H%n"},
  };
  for (const Case& c : cases) EXPECT_EQ(QVGanttRowFormat(c.fmt, c.list, c.grain), c.want) << c.what;
  // The row codes of both scale rows.
  EXPECT_EQ(QVGanttLowerGrain(QVGANTT_LOW_DAY), QVGANTT_GRAIN_DAY);
  EXPECT_EQ(QVGanttLowerGrain(QVGANTT_LOW_MONTH), QVGANTT_GRAIN_MONTH);
  EXPECT_EQ(QVGanttUpperGrain(QVGANTT_UP_YEAR), QVGANTT_GRAIN_MONTH);
  EXPECT_EQ(QVGanttUpperGrain(QVGANTT_UP_WEEK), QVGANTT_GRAIN_WEEK);
  EXPECT_EQ(QVGanttUpperGrain(QVGANTT_UP_HOUR), QVGANTT_GRAIN_HOUR);
}
