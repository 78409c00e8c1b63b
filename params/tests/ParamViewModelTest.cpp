// The Parameter View's model over small definition files and a fixture master set: the
// checks of edited cells, the cells by kind, the groups of the view kinds, the layout and
// Apply's writing, and the reload that forgets vanished keys.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "CQParamViewModel.h"
#include "GXRes.h"
#include "ParamTestSupport.h"
#include "ParamViewFixture.h"
#include "QVParamGridRules.h"
#include "QvMasterFixture.h"

namespace {

using paramviewtest::kGantt;
using paramviewtest::kGraph;
using paramviewtest::kSched;

class ParamViewModelTest : public mastertest::MasterSetTest {
protected:
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    r.scheduleParams = paramviewtest::Records();
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
    WriteDefs(kSched, kGantt, kGraph);
  }

  void WriteDefs(const char* sched, const char* gantt, const char* graph) {
    ASSERT_TRUE(paramviewtest::WriteDefs(folder_, sched, gantt, graph));
  }

  void Load() {
    CQScheduleParamBinder binder(keys_);
    model_.Load(folder_.c_str(), binder);
    ASSERT_TRUE(model_.CheckInvariants());
  }

  int RowOf(const char* key) { return model_.RowOfKey(key); }
  const CQParameter& Param(const char* key) { return *model_.Row(RowOf(key)).pParam; }
  std::string Data(const char* key) {
    void* p = nullptr;
    if (!keys_.Lookup(QVM_SCHEDULEPARAM, key, p) || !p) return "<none>";
    return static_cast<_scheduleparam*>(p)->DATA;
  }

  CQParamViewModel model_;
};

TEST_F(ParamViewModelTest, EditedTextsAreCheckedByTypeRangeAndKey) {
  ASSERT_NO_FATAL_FAILURE(Load());
  const std::string kBad = "パラメータに誤りがあります。";
  const std::string kJobSep = "ｼﾞｮﾌﾞｺｰﾄﾞｾﾊﾟﾚｰﾀｰには、NULLを設定できません。";
  struct Case {
    const char* key;
    const char* text;
    bool ok;
    std::string message;  // "" for a pass
  } cases[] = {
      {"KP_COUNT", "0", false, kBad},     {"KP_COUNT", "100", false, kBad}, {"KP_COUNT", "1.5", false, kBad},
      {"KP_COUNT", "a", false, kBad},     {"KP_COUNT", "", false, kBad},    {"KP_COUNT", "+5", true, ""},
      {"KP_COUNT", "99", true, ""},       {"KP_ANY", "-123456", true, ""},  {"KP_ANY", "+7", true, ""},
      {"KP_ANY", "", true, ""},           {"KP_ANY", "1.5", false, kBad},   {"KP_ANY", "1-", false, kBad},
      {"KP_RATIO", "2.25", true, ""},     {"KP_RATIO", "1.2.3", false, kBad}, {"KP_RATIO", "11", false, kBad},
      {"KP_JOBSEPSTR", "　", false, kJobSep}, {"KP_JOBSEPSTR", "   ", false, kJobSep},
      {"KP_JOBSEPSTR", "", false, kJobSep}, {"KP_JOBSEPSTR", "-", true, ""}, {"KP_JOBSEPSTR", "ア　", true, ""},
      {"KP_TIMES", "08:00:00;09:00:00", true, ""}, {"KP_TIMES", "08:00:00;09:00:00;10:00:00", false, "時刻の指定が2個以上あります。"},
      {"KP_TIMES", "25:00:00", false, "不正な時刻が含まれています。"},
      // The editors of these kinds only produce what they can hold.
      {"KP_PRISCDLOTSEL1", "abc", true, ""}, {"KP_KITENABSDTM", "abc", true, ""}, {"KP_TIME1", "x", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " '" + c.text + "'");
    CString strMessage;
    EXPECT_EQ(c.ok, model_.ValidateText(Param(c.key), c.text, strMessage) != FALSE);
    EXPECT_EQ(c.message, std::string(strMessage));
  }
}

TEST_F(ParamViewModelTest, CellsByKindShowStoreAndUndo) {
  ASSERT_NO_FATAL_FAILURE(Load());
  // A list from position 13: stored 30 is position 14; position 15 stores its value 13.
  const int nLot = RowOf("KP_PRISCDLOTSEL1");
  EXPECT_EQ(QVPE_COMBO_ONE, model_.Row(nLot).editor);
  EXPECT_EQ("14", std::string(model_.Row(nLot).strShown));
  CString strBack;
  EXPECT_TRUE(model_.StoreCell(nLot, "15", strBack));
  EXPECT_EQ("13", std::string(Param("KP_PRISCDLOTSEL1").GetValue()));
  EXPECT_EQ(1, Param("KP_PRISCDLOTSEL1").GetChangeCount());
  model_.UndoRedoCell(nLot, "14", FALSE);
  EXPECT_EQ("30", std::string(Param("KP_PRISCDLOTSEL1").GetValue())) << "undo gives the value, not the position";
  EXPECT_EQ(0, Param("KP_PRISCDLOTSEL1").GetChangeCount());
  model_.UndoRedoCell(nLot, "15", TRUE);
  EXPECT_EQ("13", std::string(Param("KP_PRISCDLOTSEL1").GetValue()));
  EXPECT_FALSE(model_.StoreCell(nLot, "99", strBack)) << "a position outside the list stores nothing";
  EXPECT_EQ("13", std::string(Param("KP_PRISCDLOTSEL1").GetValue()));

  // A list from 0 whose stored value is in no position shows an empty cell.
  EXPECT_EQ(QVPE_COMBO_ZERO, model_.Row(RowOf("KP_PRISCDLOTSEL2")).editor);
  EXPECT_EQ("", std::string(model_.Row(RowOf("KP_PRISCDLOTSEL2")).strShown));

  // A list of texts without values keeps a row of its own with a text editor.
  const int nFont = RowOf("GR_RADFONTSTYLE");
  ASSERT_GT(nFont, 0);
  EXPECT_EQ(QVPE_TEXT, model_.Row(nFont).editor);
  EXPECT_EQ("1", std::string(model_.Row(nFont).strShown));
  EXPECT_EQ(nFont + 1, RowOf("KP_TIME1")) << "the next row is not written over it";

  // Date-times: a number of days is read as a date; a text that is no date puts the old
  // value back and counts nothing.
  const int nAbs = RowOf("KP_KITENABSDTM");
  EXPECT_EQ(QVPE_DATETIME, model_.Row(nAbs).editor);
  EXPECT_TRUE(model_.StoreCell(nAbs, "45000.5", strBack));
  EXPECT_EQ("2023/03/15 12:00:00", std::string(Param("KP_KITENABSDTM").GetValue()));
  EXPECT_FALSE(model_.StoreCell(nAbs, "2023/02/30 10:00:00", strBack));
  EXPECT_EQ("2023/03/15 12:00:00", std::string(strBack));
  EXPECT_FALSE(model_.StoreCell(nAbs, "tomorrow", strBack));
  EXPECT_EQ("2023/03/15 12:00:00", std::string(strBack));
  EXPECT_EQ(1, Param("KP_KITENABSDTM").GetChangeCount());
  EXPECT_TRUE(model_.StoreCell(RowOf("KP_TIME1"), "9:05:07", strBack));
  EXPECT_EQ("09:05:07", std::string(Param("KP_TIME1").GetValue()));

  // The same value again is no edit.
  EXPECT_FALSE(model_.StoreCell(RowOf("KP_COUNT"), " 5 ", strBack));
  EXPECT_EQ(0, Param("KP_COUNT").GetChangeCount());
  EXPECT_TRUE(model_.CheckInvariants());
}

TEST_F(ParamViewModelTest, ViewKindsChooseThePaneAndGroup) {
  ASSERT_NO_FATAL_FAILURE(Load());
  struct Case {
    int kind;
    int pane;
    const char* group;
  } cases[] = {
      {0, 0, "計画基点設定"},  {13, 0, "計画基点設定"}, {-1, 0, "計画基点設定"},
      {1, 1, "資源ガントチャート"}, {2, 1, "ロットガントチャート"},
      {3, 1, "資源ガントチャート"},  // no group of that label: the pane's first
      {5, 2, "納期評価ｸﾞﾗﾌ"}, {10, 2, "工程集計データ"}, {12, 2, "納期評価ｸﾞﾗﾌ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int nPane = -1;
    CString strLabel;
    model_.ViewKindTarget(c.kind, nPane, strLabel);
    EXPECT_EQ(c.pane, nPane);
    const CQParamNode* p = model_.FindTopGroup(nPane, strLabel);
    ASSERT_TRUE(p != nullptr);
    EXPECT_EQ(c.group, std::string(p->Label()));
  }
  // Only the rows of the shown group itself are shown; its child groups' rows wait.
  CQParamNode* pBase = model_.FindTopGroup(0, "計画基点設定");
  ASSERT_TRUE(model_.ShowGroup(0, pBase->GetId()) == pBase);
  EXPECT_FALSE(model_.IsRowShown(RowOf("KP_KITENSEL"), 0));
  CQParamNode* pJob = model_.FindTopGroup(0, "ジョブ");
  ASSERT_TRUE(model_.ShowGroup(0, pJob->GetId()) == pJob);
  EXPECT_TRUE(model_.IsRowShown(RowOf("KP_COUNT"), 0));
  EXPECT_FALSE(model_.IsRowShown(RowOf("KP_COUNT"), 1));
  EXPECT_FALSE(pBase->IsShown());
  EXPECT_TRUE(model_.ShowGroup(0, 999) == nullptr);
  EXPECT_TRUE(pJob->IsShown()) << "an unknown group changes nothing";
  EXPECT_TRUE(model_.CheckInvariants());
}

TEST(ParamViewLayout, SizesAndSplitter) {
  // A client width of 100 lays out as 250, a height of 50 as 200.
  const QVParamLayout a = CQParamViewModel::Layout(100, 50, -12, 0.5);
  const QVParamLayout b = CQParamViewModel::Layout(250, 200, -12, 0.5);
  EXPECT_EQ(b.rcApply, a.rcApply);
  EXPECT_EQ(b.rcFrame, a.rcFrame);
  EXPECT_EQ(b.rcPanes, a.rcPanes);
  // Font height 12: buttons 14 high and 50 wide, 5 pixels from the edges.
  EXPECT_EQ(CRect(195, 181, 245, 195), b.rcApply);
  EXPECT_EQ(CRect(140, 181, 190, 195), b.rcClose);
  EXPECT_EQ(CRect(18, 20, 125, 176), b.rcPanes);
  EXPECT_EQ(CRect(130, 20, 245, 176), b.rcFrame);
  // A font height of 0 counts as 16.
  EXPECT_EQ(19, CQParamViewModel::Layout(400, 300, 0, 0.5).rcApply.Height());
  // The splitter stays within 10 % .. 90 % of the width.
  struct Case {
    double ratio;
    int splitter;
    double kept;
  } cases[] = {{0.05, 40, 0.1}, {0.95, 360, 0.9}, {0.3, 120, 0.3}};
  for (const Case& c : cases) {
    const QVParamLayout l = CQParamViewModel::Layout(400, 300, -12, c.ratio);
    EXPECT_EQ(c.splitter, l.nSplitter);
    EXPECT_DOUBLE_EQ(c.kept, l.dRatio);
  }
  EXPECT_EQ(40, CQParamViewModel::ClampDragX(3, 400));
  EXPECT_EQ(360, CQParamViewModel::ClampDragX(399, 400));
  EXPECT_EQ(200, CQParamViewModel::ClampDragX(200, 400));
}

TEST_F(ParamViewModelTest, ApplyChecksEveryPaneThenWritesTheChangedRecords) {
  ASSERT_NO_FATAL_FAILURE(Load());
  CString strBack;
  // One wrong graph value: an upper unit finer than the lower one. Nothing is written.
  ASSERT_TRUE(model_.StoreCell(RowOf("KP_ANY"), "42", strBack));
  ASSERT_TRUE(model_.StoreCell(RowOf("GR_LSTTMSCUPUNITSEL"), "3", strBack));
  ASSERT_TRUE(model_.StoreCell(RowOf("GR_LSTTMSCDOWNUNITSEL"), "1", strBack));
  {
    paramtest::Prompts prompts;
    EXPECT_EQ(0, model_.CheckAll());
    ASSERT_EQ(1u, prompts.texts.size());
    EXPECT_NE(std::string::npos, prompts.texts[0].find("納期評価ｸﾞﾗﾌ"));
  }
  EXPECT_EQ("7", Data("KP_ANY"));
  EXPECT_TRUE(model_.HasChangedParams());
  // Corrected, it passes and writes each changed record once; a value longer than the
  // field is cut to 128 bytes on a character boundary with byte 128 zero.
  ASSERT_TRUE(model_.StoreCell(RowOf("GR_LSTTMSCUPUNITSEL"), "1", strBack));
  ASSERT_TRUE(model_.StoreCell(RowOf("GR_LSTTMSCDOWNUNITSEL"), "3", strBack));
  std::string sLong = "a";
  for (int i = 0; i < 70; ++i) sLong += "ア";
  ASSERT_TRUE(model_.StoreCell(RowOf("GR_PAX"), sLong.c_str(), strBack));
  *master_.m_scheduleparam.m_pModified = 0;
  {
    paramtest::Prompts prompts;
    EXPECT_EQ(1, model_.CheckAll());
    EXPECT_TRUE(prompts.texts.empty());
  }
  EXPECT_EQ(4, model_.WriteChanged(master_, keys_));
  EXPECT_EQ("42", Data("KP_ANY"));
  EXPECT_EQ("1", Data("GR_LSTTMSCUPUNITSEL"));
  const std::string sStored = Data("GR_PAX");
  EXPECT_EQ(127u, sStored.size()) << "one byte and 63 two-byte characters";
  EXPECT_EQ(sLong.substr(0, 127), sStored);
  EXPECT_EQ(1, *master_.m_scheduleparam.m_pModified);
  // Each write counts one change down: a value edited twice stays counted once more.
  EXPECT_TRUE(Param("GR_LSTTMSCUPUNITSEL").IsChanged());
  EXPECT_FALSE(Param("KP_ANY").IsChanged());
  EXPECT_TRUE(model_.CheckInvariants());
}

TEST_F(ParamViewModelTest, ReloadForgetsKeysThatVanished) {
  ASSERT_NO_FATAL_FAILURE(Load());
  ASSERT_TRUE(model_.Map().Lookup("GT_LOTWIDTH") != nullptr);
  CString strBack;
  ASSERT_TRUE(model_.StoreCell(RowOf("KP_ANY"), "42", strBack));
  WriteDefs(kSched, "N,資源ガントチャート\n{\nR,色,GT_RSCCOLOR,COLOR\n}\n", kGraph);
  ASSERT_NO_FATAL_FAILURE(Load());
  EXPECT_TRUE(model_.Map().Lookup("GT_LOTWIDTH") == nullptr);
  EXPECT_EQ(-1, RowOf("GT_LOTWIDTH"));
  EXPECT_EQ("7", std::string(Param("KP_ANY").GetValue())) << "a reload reads the stored values again";
  EXPECT_FALSE(model_.HasChangedParams());
  // A missing file leaves its pane empty and says so.
  DeleteFileA(Path("ParamGraph7.qvd").c_str());
  paramtest::Prompts prompts;
  ASSERT_NO_FATAL_FAILURE(Load());
  ASSERT_EQ(1u, prompts.texts.size());
  EXPECT_NE(std::string::npos, prompts.texts[0].find("ParamGraph7.qvd"));
  EXPECT_EQ(0, model_.Root(2)->GetChildCount());
  EXPECT_GT(model_.Root(0)->GetChildCount(), 0);
}

TEST(ParamGridRules, PastedTextsFitTheirEditors) {
  struct Case {
    BOOL hasControl;
    UINT control;
    const char* text;
    bool fits;
  } cases[] = {
      {TRUE, GX_IDS_CTRL_SPINEDIT, "abc", false}, {TRUE, GX_IDS_CTRL_SPINEDIT, "0", true},
      {TRUE, GX_IDS_CTRL_SPINEDIT, "12", true},   {TRUE, GX_IDS_CTRL_SPINEDIT, "-0.5", true},
      {TRUE, GX_IDS_CTRL_SPINEDIT, "", false},    {TRUE, GX_IDS_CTRL_EDIT, "abc", true},
      {TRUE, GX_IDS_CTRL_STATIC, "", true},       {TRUE, GX_IDS_CTRL_ZEROBASED_EX, "x", true},
      {TRUE, GX_IDS_CTRL_ONEBASED_EX, "x", true}, {TRUE, GX_IDS_CTRL_DATETIMENOCAL, "2023/03/15 12:00:00", true},
      {TRUE, GX_IDS_CTRL_DATETIMENOCAL, "abc", false}, {TRUE, GX_IDS_CTRL_CHECKBOX, "1", false},
      {FALSE, 0, "anything", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + " '" + c.text + "'");
    EXPECT_EQ(c.fits, QVParamPasteFits(c.hasControl, c.control, c.text) != FALSE);
  }
}

TEST(ParamGridRules, LayoutCommandsAreNoEdits) {
  CQParamEditCounter n;
  n.OnCommand("Change Column Widths", 0);
  n.OnCommand("Hide Rows", 0);
  n.OnCommand("Freeze Columns", 0);
  EXPECT_EQ(0, n.Count());
  n.OnCommand("Change Cells", 0);
  n.OnCommand("Change Cells", 0);
  EXPECT_EQ(2, n.Count());
  n.OnCommand("Change Cells", 2);
  EXPECT_EQ(1, n.Count());
  EXPECT_EQ(0, n.LastState());
  n.OnCommand("Change Cells", 3);
  EXPECT_EQ(2, n.Count());
  EXPECT_EQ(1, n.LastState());
  n.OnCommand("Change Cells", 2);
  n.OnCommand("Change Cells", 2);
  n.OnCommand("Change Cells", 2);
  EXPECT_EQ(0, n.Count()) << "never below 0";
}

}  // namespace
