// Stored time-scale settings the scale cannot take (unit codes outside their lists, intervals
// beyond what the editor allows, numbers beyond an int) open the resource Gantt chart on the
// defaults, and the day log names each setting once.
#include "ResGanttSampleFixture.h"

TEST_F(ResGanttOnSample, OutOfRangeTimeScaleSettingsOpenTheChartOnTheDefaults) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  ASSERT_TRUE(ShowFirstPlanWeek());
  struct Setting {
    const char* key;
    const char* value;
  } settings[] = {{"TMSCDOWNINT", "2147483647"},
                  {"TMSCDOWNUNITSEL", "2147483647"},
                  {"TMSCUPINT", "99999999999999999999"},
                  {"TMSCUPUNITSEL", "2147483647"},
                  {"TMSCUPALGNSEL", "0"}};
  for (const Setting& st : settings) {
    WriteKpValue(QVGetAppDoc(), st.key, st.value, "GT_RSC");
    CString str;
    ASSERT_TRUE(QVParamText(QVGetAppDoc(), CString("GT_RSC") + st.key, str)) << st.key << " is a stored setting";
  }
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(QVGANTT_UP_DAY, v->GanttScale().nUpUnit);
  EXPECT_EQ(1, v->GanttScale().nUpInt);
  EXPECT_EQ(1, v->GanttScale().nUpAlign);
  EXPECT_EQ(QVGANTT_LOW_HOUR, v->GanttScale().nLowUnit);
  EXPECT_EQ(1, v->GanttScale().nLowInt);
  EXPECT_EQ(3600, v->TimeStep());
  // Hour columns over the shown period, pinned on the first plan week (five days).
  EXPECT_LE(5 * 24, v->TimeColumnCount());
  EXPECT_GE(7 * 24, v->TimeColumnCount());
  const std::string log = Log();
  for (const Setting& st : settings) {
    const std::string key = std::string("[GT_RSC") + st.key + "]";
    const size_t nAt = log.find(key);
    EXPECT_NE(std::string::npos, nAt) << key << " is named in the day log\n" << log;
    if (nAt != std::string::npos) {
      EXPECT_EQ(std::string::npos, log.find(key, nAt + 1)) << key << " once";
    }
  }
  // The stored texts stay as they are: the planner's next choice replaces them.
  CString str;
  EXPECT_TRUE(QVParamText(QVGetAppDoc(), "GT_RSCTMSCDOWNINT", str));
  EXPECT_EQ(CString("2147483647"), str);
}
