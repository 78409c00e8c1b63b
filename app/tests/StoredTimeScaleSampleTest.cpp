// Stored time-scale settings the scale cannot take (unit codes outside their lists, intervals
// beyond what the editor allows, numbers beyond an int) open the resource Gantt chart on the
// defaults, and the day log names each setting once. The subcontract graph, the stock flow
// view and the due-date histogram, which read scale settings under their own prefixes, do the
// same with theirs.
#include <utility>
#include <vector>

#include "CQDelivEvalV.h"
#include "CQStockFlowV.h"
#include "CQSubconEvalV.h"
#include "QVEvalViews.h"
#include "QVStockViews.h"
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
                  {"TMSCUPALGNSEL", "0"},
                  {"TIMECOLWIDTH", "0"}};
  // The sample keeps no column width of the chart's: a row for it, as a database may hold.
  CQVelkm& m = QVGetAppDoc()->m_master;
  CString strError;
  ASSERT_EQ(0, m.GrowTable("SCHEDULEPARAM", m.m_scheduleparam.GetCount() + 1, strError)) << (LPCSTR)strError;
  _scheduleparam width = {};
  memcpy(width.USERNAME, m.m_scheduleparam.GetAt(0)->USERNAME, sizeof width.USERNAME);
  strcpy(width.NAME, "GT_RSCTIMECOLWIDTH");
  m.m_scheduleparam.Add(width);
  QVGetAppDoc()->m_masterKeys.Rebuild(-1);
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
  EXPECT_EQ(60, v->GanttScale().nTimeColWidth);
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

namespace {

typedef std::vector<std::pair<std::string, std::string>> StoredSettings;

class ScaleViewsOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    QVRegisterEvalViews([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
    QVRegisterStockViews([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
    ResGanttOnSample::TearDown();
  }
  bool Start(bool bPlan) {
    std::string dsn;
    if (!StartSample(dsn)) return false;
    CPromptScript prompts(IDCANCEL);
    if (bPlan && !Plan()) return false;
    if (!ShowFirstPlanWeek()) return false;
    QVRegisterEvalViews(&CMainFrame::SetViewClass);
    QVRegisterStockViews(&CMainFrame::SetViewClass);
    return true;
  }
  // Stores the settings (full keys); each must be a record of the store.
  static void Store(const StoredSettings& settings) {
    for (const auto& s : settings) {
      WriteKpValue(QVGetAppDoc(), s.first.c_str(), s.second.c_str(), NULL);
      CString str;
      ASSERT_TRUE(QVParamText(QVGetAppDoc(), s.first.c_str(), str)) << s.first << " is a stored setting";
      ASSERT_EQ(s.second, std::string(str));
    }
  }
  // The view of a new frame of the kind; NULL when it did not open or is not a V.
  template <class V>
  V* OpenKind(UINT nKind) {
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    m_pOpen = Frame()->OpenNewView(nKind, FALSE);
    return m_pOpen != NULL ? dynamic_cast<V*>(m_pOpen->GetActiveView()) : NULL;
  }
  void CloseOpened() {
    if (m_pOpen != NULL) m_pOpen->DestroyWindow();
    m_pOpen = NULL;
  }
  // Each setting is named once in the day log.
  void ExpectLoggedOnce(const StoredSettings& settings) {
    const std::string log = Log();
    for (const auto& s : settings) {
      const std::string key = "[" + s.first + "] の値 [" + s.second + "]";
      const size_t nAt = log.find(key);
      EXPECT_NE(std::string::npos, nAt) << key << " is named in the day log\n" << log;
      if (nAt != std::string::npos) {
        EXPECT_EQ(std::string::npos, log.find(key, nAt + 1)) << key << " once";
      }
    }
  }

  CFrameWnd* m_pOpen = NULL;
};

// The texts of a grid row from the first time or bucket column on.
std::vector<std::string> RowTexts(CGXGridCore* pGrid, DWORD nRow) {
  std::vector<std::string> texts;
  for (DWORD c = QVGANTT_FIRST_TIME_COL; c <= pGrid->GetColCount(); ++c) texts.push_back((LPCSTR)pGrid->GetValueRowCol(nRow, c));
  return texts;
}

}  // namespace

// An upper interval of 2,147,483,647 days stretched the subcontract graph's shown period over
// millions of years of hour columns (the column table stops at four million); a lower unit
// code the stock flow view cannot take gave it hour columns in place of its days.
TEST_F(ScaleViewsOnSample, TheSubcontractGraphAndTheStockFlowOpenOutOfRangeScaleSettingsOnTheirDefaults) {
  ASSERT_TRUE(Start(false)) << (LPCSTR)app_->requestMessage;
  const struct {
    UINT nKind;
    StoredSettings settings;
    int nLowUnit;
    int nMinCols, nMaxCols;  // over the first plan week (five days)
  } cases[] = {
      {CQSubconEvalV::VIEW_KIND,
       {{"GR_GAITMSCUPINT", "2147483647"},
        {"GR_GAITMSCUPUNITSEL", "99"},
        {"GR_GAITMSCUPALGNSEL", "0"},
        {"GR_GAITMSCDOWNINT", "-5"},
        {"GR_GAITMSCDOWNUNITSEL", "2147483647"},
        {"GR_GAITMSCDOWNALGNSEL", "4"}},
       QVGANTT_LOW_HOUR, 5 * 24, 7 * 24},
      {CQStockFlowV::VIEW_KIND, {{"GR_STOCKFTMSCDOWNUNITSEL", "2147483647"}}, QVGANTT_LOW_DAY, 5, 7},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nKind);
    ASSERT_NO_FATAL_FAILURE(Store(k.settings));
    CQBucketGanttView* v = OpenKind<CQBucketGanttView>(k.nKind);
    ASSERT_NE(nullptr, v);
    EXPECT_TRUE(v->CheckInvariants());
    const QVGanttScaleSettings& s = v->GanttScale();
    EXPECT_EQ(QVGANTT_UP_DAY, s.nUpUnit);
    EXPECT_EQ(1, s.nUpInt);
    EXPECT_EQ(1, s.nUpAlign);
    EXPECT_EQ(k.nLowUnit, s.nLowUnit);
    EXPECT_EQ(1, s.nLowInt);
    EXPECT_EQ(1, s.nLowAlign);
    EXPECT_LE(k.nMinCols, v->TimeColumnCount());
    EXPECT_GE(k.nMaxCols, v->TimeColumnCount());
    CloseOpened();
  }
  ExpectLoggedOnce({{"GR_GAITMSCUPINT", "2147483647"}, {"GR_GAITMSCDOWNINT", "-5"}, {"GR_GAITMSCDOWNALGNSEL", "4"}});
  EXPECT_NE(std::string::npos, Log().find("[GR_STOCKFTMSCDOWNUNITSEL] の値 [2147483647] は範囲 1～5 の外にあるため既定値 [2]"))
      << "the stock flow's own default is named\n"
      << Log();
}

// The histogram's buckets take an interval below 1 as one unit: its scale labels count the
// same units, the labels of the default interval.
TEST_F(ScaleViewsOnSample, AHistogramIntervalBelowOneIsReadAsTheDefaultInterval) {
  ASSERT_TRUE(Start(true)) << (LPCSTR)app_->requestMessage;
  ASSERT_NO_FATAL_FAILURE(Store({{"GR_LSTTMSCUPUNITSEL", "1"}, {"GR_LSTTMSCDOWNUNITSEL", "2"}, {"GR_LSTTMSCDOWNINT", "1"}}));
  CQDelivEvalV* v = OpenKind<CQDelivEvalV>(CQDelivEvalV::VIEW_KIND);
  ASSERT_NE(nullptr, v);
  ASSERT_LT(0, v->Model().BucketColumns());
  const std::vector<std::string> upper = RowTexts(v, 0), lower = RowTexts(v, 1);
  CloseOpened();
  for (const char* pszInterval : {"0", "-3"}) {
    SCOPED_TRACE(pszInterval);
    ASSERT_NO_FATAL_FAILURE(Store({{"GR_LSTTMSCDOWNINT", pszInterval}}));
    v = OpenKind<CQDelivEvalV>(CQDelivEvalV::VIEW_KIND);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(1, v->Settings().nLowInt);
    EXPECT_TRUE(v->Model().CheckInvariants());
    EXPECT_EQ(lower, RowTexts(v, 1));
    EXPECT_EQ(upper, RowTexts(v, 0));
    CloseOpened();
    ExpectLoggedOnce({{"GR_LSTTMSCDOWNINT", pszInterval}});
  }
}
