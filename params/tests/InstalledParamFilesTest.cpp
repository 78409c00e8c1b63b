// The installed definition and defaults files read through the reader: every row binds to
// a default record of its type, the groups that the checks on Apply and the view-kind
// selection look for carry their labels in the order those rely on.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "CQParamAssist.h"
#include "CQParamDefReader.h"
#include "ParamTestSupport.h"
#include "QVInitParam.h"
#include "QvMasterFixture.h"

namespace {

std::string DataPath(const char* name) {
  std::string s = std::string("Z:") + QV_PARAM_DATA + "/" + name;
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

std::vector<std::string> Lines(const char* name) {
  std::vector<std::string> lines;
  FILE* f = fopen(DataPath(name).c_str(), "r");
  if (!f) return lines;
  char buf[1100];
  while (fgets(buf, sizeof(buf), f)) {
    std::string s(buf);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    lines.push_back(s);
  }
  fclose(f);
  return lines;
}

int RowLines(const char* name) {
  int n = 0;
  for (const std::string& l : Lines(name))
    if (l.compare(0, 2, "R,") == 0) ++n;
  return n;
}

std::vector<std::string> ChildLabels(const CQParamNode& node) {
  std::vector<std::string> v;
  for (POSITION pos = node.GetFirstChildPosition(); pos;) v.push_back((LPCSTR)node.GetNextChild(pos)->Label());
  return v;
}

const CQParamNode* Child(const CQParamNode& node, const char* label) {
  for (POSITION pos = node.GetFirstChildPosition(); pos;) {
    const CQParamNode* c = node.GetNextChild(pos);
    if (c->Label() == label) return c;
  }
  return nullptr;
}

// Each row's value is a default of its data type and, for a number, inside its range.
void ExpectTypedValues(const CQParamNode& node) {
  for (POSITION pos = node.GetFirstParameterPosition(); pos;) {
    const CQParameter* p = node.GetNextParameter(pos);
    if (p->GetDataType() != "I" || p->GetKind() == "COMBO") continue;
    char* end = nullptr;
    const long v = strtol(p->GetValue(), &end, 10);
    EXPECT_TRUE(end && *end == 0 && !p->GetValue().IsEmpty()) << (LPCSTR)p->GetKey() << "=" << (LPCSTR)p->GetValue();
    double lo, hi;
    p->GetRange(lo, hi);
    EXPECT_TRUE(v >= lo && v <= hi) << (LPCSTR)p->GetKey();
  }
  for (POSITION pos = node.GetFirstChildPosition(); pos;) ExpectTypedValues(*node.GetNextChild(pos));
}

class InstalledParamFiles : public mastertest::MasterSetTest {
protected:
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    CQInitParamFile file;
    ASSERT_TRUE(file.Open(DataPath("InitParam7.qvd").c_str()));
    _scheduleparam rec;
    while (file.Next("PLANNER", rec))
      if (rec.NAME[0]) r.scheduleParams.push_back(rec);
    ASSERT_FALSE(r.scheduleParams.empty());
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
  }
  void TearDown() override {
    for (CQParamNode& root : roots_) root.DeleteChildren();
    mastertest::MasterSetTest::TearDown();
  }

  // Reads one planning pane file; every row line must become a row.
  CQParamNode& ReadPane(int pane, const char* name) {
    CQScheduleParamBinder binder(keys_);
    CQParamDefReader reader;
    QVParamDefResult r;
    EXPECT_TRUE(reader.ReadFile(DataPath(name).c_str(), roots_[pane], map_, binder, IDS_QVP_PLAN_DEF_MISSING, &r));
    EXPECT_EQ(RowLines(name), r.nRows) << name << ": every row has its default record";
    EXPECT_EQ(0, r.nDroppedRows) << name;
    EXPECT_TRUE(r.bBalanced) << name;
    EXPECT_TRUE(roots_[pane].CheckInvariants());
    ExpectTypedValues(roots_[pane]);
    return roots_[pane];
  }

  CQParamNode roots_[3];
  CQParamMap map_;
};

TEST_F(InstalledParamFiles, PlanningPaneHoldsTheCheckGroupsInOrder) {
  const CQParamNode& root = ReadPane(0, "ParamSched7.qvd");
  // The base-point group first (the pane opens on it); the stock constraint before the
  // stock allocation under the same parent.
  const std::vector<std::string> top = ChildLabels(root);
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ("計画基点設定", top[0]);
  EXPECT_EQ((std::vector<std::string>{"計画基点設定", "制約条件設定", "計画データ生成"}), top);
  // Origin before start and lot period start; start before end; end before confirmation;
  // target switches before the lot groups; lot start before lot end.
  EXPECT_EQ((std::vector<std::string>{"計画起点設定", "計画開始設定", "計画終了設定", "自動確定終了設定", "計画単位指定",
                                      "計画対象選択", "ﾛｯﾄ納期開始選択", "ﾛｯﾄ納期終了選択", "ﾛｯﾄ優先度種類選択"}),
            ChildLabels(*Child(root, "計画基点設定")));
  // The checks read the stock switches and the pegging switch as the first row of their group.
  POSITION pos = Child(root, "制約条件設定")->GetFirstParameterPosition();
  EXPECT_STREQ("KP_STOCKCNDENB", Child(root, "制約条件設定")->GetNextParameter(pos)->GetKey());
  pos = Child(root, "計画データ生成")->GetFirstParameterPosition();
  EXPECT_STREQ("KP_PEGGING", Child(root, "計画データ生成")->GetNextParameter(pos)->GetKey());
}

TEST_F(InstalledParamFiles, ChartPanesHoldTheViewGroupsWithTheirTimeScales) {
  const CQParamNode& gantt = ReadPane(1, "ParamGantt7.qvd");
  const CQParamNode& graph = ReadPane(2, "ParamGraph7.qvd");
  EXPECT_EQ((std::vector<std::string>{"資源ガントチャート", "ロットガントチャート", "資源負荷ｸﾞﾗﾌ", "在庫ｸﾞﾗﾌ"}), ChildLabels(gantt));
  EXPECT_EQ((std::vector<std::string>{"納期評価ｸﾞﾗﾌ", "ﾘｰﾄﾞﾀｲﾑ評価ｸﾞﾗﾌ", "滞留時間評価ｸﾞﾗﾌ", "外注評価ｸﾞﾗﾌ", "レーダーチャート",
                                      "製造数量集計データ", "在庫データ", "工程集計データ"}),
            ChildLabels(graph));
  // Each chart's time scale: its own keys only, the upper unit no finer than the lower.
  struct {
    const CQParamNode* pane;
    const char* chart;
    const char* prefix;
  } scales[] = {{&gantt, "資源ガントチャート", "GT_RSC"}, {&gantt, "ロットガントチャート", "GT_LOT"},
                {&gantt, "資源負荷ｸﾞﾗﾌ", "GT_LD"},       {&gantt, "在庫ｸﾞﾗﾌ", "GT_STK"},
                {&graph, "納期評価ｸﾞﾗﾌ", "GR_LST"},      {&graph, "ﾘｰﾄﾞﾀｲﾑ評価ｸﾞﾗﾌ", "GR_LT"},
                {&graph, "滞留時間評価ｸﾞﾗﾌ", "GR_TAI"},  {&graph, "外注評価ｸﾞﾗﾌ", "GR_GAI"},
                {&graph, "製造数量集計データ", "GT_ITEM"}, {&graph, "在庫データ", "GR_STOCKF"}};
  for (const auto& s : scales) {
    const CQParamNode* chart = Child(*s.pane, s.chart);
    ASSERT_NE(nullptr, chart) << s.chart;
    const CQParamNode* scale = Child(*chart, "ﾀｲﾑｽｹｰﾙ");
    ASSERT_NE(nullptr, scale) << s.chart;
    int rows = 0;
    for (POSITION pos = scale->GetFirstParameterPosition(); pos; ++rows)
      EXPECT_EQ(0, scale->GetNextParameter(pos)->GetKey().Find(s.prefix)) << s.chart;
    EXPECT_EQ(6, rows) << s.chart;
  }
  const CQParamNode* sums = Child(graph, "工程集計データ");
  ASSERT_NE(nullptr, sums);
  EXPECT_NE(nullptr, Child(*sums, "集計期間設定"));
  EXPECT_NE(nullptr, map_.Lookup("GR_PAENDSEL"));
  EXPECT_NE(nullptr, map_.Lookup("GR_PASTARTSEL"));
}

// The radar chart shows only the items a planner switched on, each between its minimum and
// maximum: its group offers, per item, the switch (off by default) and the two bounds with
// the chart's defaults, and the labels' font.
TEST_F(InstalledParamFiles, RadarChartGroupOffersEveryItemsSwitchAndRange) {
  ReadPane(2, "ParamGraph7.qvd");
  const CQParamNode* radar = Child(roots_[2], "レーダーチャート");
  ASSERT_NE(nullptr, radar);
  const struct {
    const char* item;
    const char* key;
    const char* min;
  } items[] = {
      {"納期遅れ回数", "LSTCNT", "0"},  {"納期余裕Ave", "LSTYOYUABE", "-100"},  {"納期余裕σ", "LSTYOYUSGM", "0"},
      {"ﾘｰﾄﾞﾀｲﾑAve", "LTABE", "0"},     {"ﾘｰﾄﾞﾀｲﾑ論理値差σ", "LTDIFSGM", "0"},  {"段取り回数", "DANCNT", "0"},
      {"段取り時間平均", "DANTM", "0"}, {"段取り重なり回数", "DANCNTDBL", "0"}, {"滞留時間平均", "TAITMAVE", "0"},
      {"滞留時間σ", "TAITMSGM", "0"},   {"外注依頼回数", "GAICNT", "0"}};
  std::vector<std::string> labels;
  for (const auto& it : items) labels.push_back(it.item);
  EXPECT_EQ(labels, ChildLabels(*radar));
  for (const auto& it : items) {
    const CQParamNode* group = Child(*radar, it.item);
    ASSERT_NE(nullptr, group) << it.item;
    std::vector<std::string> keys, values, kinds;
    for (POSITION pos = group->GetFirstParameterPosition(); pos;) {
      const CQParameter* p = group->GetNextParameter(pos);
      keys.push_back((LPCSTR)p->GetKey());
      values.push_back((LPCSTR)p->GetValue());
      kinds.push_back((LPCSTR)p->GetKind());
    }
    const std::string k = std::string("GR_RAD") + it.key;
    EXPECT_EQ((std::vector<std::string>{k + "ENB", k + "MIN", k + "MAX"}), keys) << it.item;
    EXPECT_EQ((std::vector<std::string>{"0", it.min, "100"}), values) << it.item;
    EXPECT_EQ("COMBO", kinds[0]) << it.item;
  }
  const CQParameter* font = map_.Lookup("GR_RADFONTNM");
  ASSERT_NE(nullptr, font);
  EXPECT_NE(-1, font->GetKind().Find("FONT"));
  EXPECT_STREQ("Ariel", (LPCSTR)font->GetValue());
}

TEST_F(InstalledParamFiles, ProcessFileBindsEveryRowToItsDefault) {
  CQParamNode& root = roots_[0];
  CQProcessParamBinder binder(keys_, "", DataPath("InitParamProc7.qvd").c_str());
  CQParamDefReader reader;
  QVParamDefResult r;
  ASSERT_TRUE(reader.ReadFile(DataPath("ParamProc7.qvd").c_str(), root, map_, binder, IDS_QVP_PROC_DEF_MISSING, &r));
  EXPECT_EQ(RowLines("ParamProc7.qvd"), r.nRows);
  EXPECT_EQ(r.nRows, r.nLastTopGroupRows) << "one top-level group: a code's records";
  EXPECT_EQ(static_cast<size_t>(r.nRows), Lines("InitParamProc7.qvd").size()) << "one default a row";
  EXPECT_EQ(0, master_.m_processparam.GetCount()) << "an empty code stores nothing";
  EXPECT_TRUE(root.CheckInvariants());
}

// Every COMBO row's bounds lie within the positions of its key's choice list, every offered
// position has a text, and the row's default value shows one of the offered choices (a
// value "A" is derived by the shell at load, not shown as it stands).
void ExpectCombosWithinTheirLists(const CQParamNode& node, const CQParamAssist& assist, std::vector<std::string>& seen) {
  for (POSITION pos = node.GetFirstParameterPosition(); pos;) {
    const CQParameter* p = node.GetNextParameter(pos);
    if (p->GetKind() != "COMBO") continue;
    const char* key = p->GetKey();
    seen.push_back(key);
    const CQValueData* values = assist.GetValueData(key);
    ASSERT_NE(nullptr, values) << key << ": a COMBO row without a choice list";
    double lo, hi;
    p->GetRange(lo, hi);
    EXPECT_GE(lo, 0) << key;
    EXPECT_LE(hi, values->GetUpperBound()) << key;
    for (int i = (int)lo; i <= (int)hi && i <= values->GetUpperBound(); i++)
      EXPECT_FALSE(assist.GetChoiceText(key, i).IsEmpty()) << key << " offers position " << i << " without a text";
    if (p->GetValue() != "A") {
      const int shown = assist.FindChoice(key, p->GetValue(), (int)lo);
      EXPECT_TRUE(shown >= lo && shown <= hi) << key << "=" << (LPCSTR)p->GetValue() << " shows no offered choice";
    }
  }
  for (POSITION pos = node.GetFirstChildPosition(); pos;) ExpectCombosWithinTheirLists(*node.GetNextChild(pos), assist, seen);
}

TEST_F(InstalledParamFiles, ComboRowsStayWithinTheirChoiceLists) {
  ReadPane(0, "ParamSched7.qvd");
  ReadPane(1, "ParamGantt7.qvd");
  ReadPane(2, "ParamGraph7.qvd");
  CQParamAssist assist;
  assist.BuildBatchPeriodChoices(map_);
  std::vector<std::string> seen;
  for (const CQParamNode& root : roots_) ExpectCombosWithinTheirLists(root, assist, seen);
  CQParamNode proc;
  CQParamMap procMap;
  CQProcessParamBinder binder(keys_, "", DataPath("InitParamProc7.qvd").c_str());
  CQParamDefReader reader;
  ASSERT_TRUE(reader.ReadFile(DataPath("ParamProc7.qvd").c_str(), proc, procMap, binder, IDS_QVP_PROC_DEF_MISSING));
  ExpectCombosWithinTheirLists(proc, CQParamAssist(), seen);
  proc.DeleteChildren();
  EXPECT_GE(seen.size(), 50u) << "the files' COMBO rows were all found";
}

TEST(InstalledParamDefaults, EveryDefaultLineIsARecordOfItsType) {
  for (const char* name : {"InitParam7.qvd", "InitParamProc7.qvd"}) {
    const std::vector<std::string> lines = Lines(name);
    ASSERT_FALSE(lines.empty()) << name;
    std::vector<std::string> names;
    for (const std::string& l : lines) {
      _processparam rec;
      CString strName;
      CQInitParamProcFile::ParseLine(l.c_str(), rec, strName);
      EXPECT_FALSE(strName.IsEmpty()) << name << ": " << l;
      EXPECT_LE(strName.GetLength(), 32) << l;
      EXPECT_NE(0, rec.DATATYPE[0]) << l;
      EXPECT_LE(rec.DATAMIN, rec.DATAMAX) << l;
      for (const std::string& n : names) EXPECT_NE(n, (LPCSTR)strName) << name << ": a key twice";
      names.push_back((LPCSTR)strName);
    }
  }
}

// A default record's bounds are the positions its key's choice list offers: a record that
// stopped short of a documented choice (link lines of selected lots, 2) would keep a value the
// resource Gantt draws from outside the bounds it states.
TEST(InstalledParamDefaults, RecordBoundsOfAKeyWithChoicesAreItsPositions) {
  CQInitParamFile file;
  ASSERT_TRUE(file.Open(DataPath("InitParam7.qvd").c_str()));
  CQParamAssist assist;
  int nChecked = 0;
  _scheduleparam rec;
  while (file.Next("PLANNER", rec)) {
    const CQValueName* names = assist.GetValueName(rec.NAME);
    if (rec.DATATYPE[0] != 'I' || names == nullptr || assist.GetValueData(rec.NAME) == nullptr) continue;
    int lo = 0;
    while (lo < names->GetUpperBound() && assist.GetChoiceText(rec.NAME, lo).IsEmpty()) ++lo;
    EXPECT_EQ(lo, rec.DATAMIN) << rec.NAME;
    EXPECT_EQ(names->GetUpperBound(), rec.DATAMAX) << rec.NAME;
    ++nChecked;
  }
  EXPECT_GE(nChecked, 30) << "the switches and selections of the defaults file were checked";
}

// A SPIN or COMBO row of a planning pane offers the bounds its default record states: the
// batch period row offers 0..10 (the eleven periods), so its record may not stop at 9.
TEST(InstalledParamDefaults, RecordBoundsAreThoseOfThePaneRows) {
  std::vector<_scheduleparam> records;
  CQInitParamFile file;
  ASSERT_TRUE(file.Open(DataPath("InitParam7.qvd").c_str()));
  _scheduleparam rec;
  while (file.Next("PLANNER", rec)) records.push_back(rec);
  int nRows = 0;
  for (const char* name : {"ParamSched7.qvd", "ParamGantt7.qvd", "ParamGraph7.qvd"})
    for (const std::string& line : Lines(name)) {
      char key[64] = "", kind[32] = "";
      int lo = 0, hi = 0;
      if (sscanf(line.c_str(), "R,%*[^,],%63[^,],%31[^,],%d,%d", key, kind, &lo, &hi) != 4) continue;
      if (strcmp(kind, "SPIN") != 0 && strcmp(kind, "COMBO") != 0) continue;
      for (const _scheduleparam& r : records)
        if (strcmp(r.NAME, key) == 0) {
          EXPECT_EQ(lo, r.DATAMIN) << name << ": " << key;
          EXPECT_EQ(hi, r.DATAMAX) << name << ": " << key;
          ++nRows;
        }
    }
  EXPECT_GE(nRows, 100) << "the panes' rows found their records";
}

// The README's key table names every key of the choice lists with the first and last position
// the program builds for it.
TEST(InstalledParamReadme, ChoicePositionsAreThoseOfTheTable) {
  std::ifstream in(std::string(QV_PARAM_DATA) + "/../README.md");
  ASSERT_TRUE(in.good());
  CQParamAssist assist;
  std::set<std::string> listed;
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 3, "| `") != 0) continue;
    const std::string key = line.substr(3, line.find('`', 3) - 3);
    const size_t at = line.find("| list ");
    if (at == std::string::npos) continue;
    int list = 0, lo = -1, hi = -1;
    ASSERT_EQ(3, sscanf(line.c_str() + at, "| list %d: %d..%d", &list, &lo, &hi)) << line;
    listed.insert(key);
    const CQValueName* names = assist.GetValueName(key.c_str());
    ASSERT_NE(nullptr, names) << key;
    EXPECT_EQ(hi, names->GetUpperBound()) << key;
    EXPECT_FALSE(assist.GetChoiceText(key.c_str(), lo).IsEmpty()) << key;
    if (lo > 0) {
      EXPECT_TRUE(assist.GetChoiceText(key.c_str(), lo - 1).IsEmpty()) << key;
    }
    EXPECT_EQ(line.find("texts only") == std::string::npos, assist.GetValueData(key.c_str()) != nullptr) << key;
  }
  EXPECT_EQ(size_t(assist.NameMap().GetCount()), listed.size()) << "every key of the choice lists is in the table";
}

}  // namespace
