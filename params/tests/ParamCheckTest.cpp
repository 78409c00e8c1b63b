// The checks on Apply: relative dates, and the rules on small trees with the boxes they show.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CQParamCheck.h"
#include "CQParamNode.h"
#include "ParamTestSupport.h"

namespace {

// An offset cuts the date to the start of its unit before moving it. One month from 2010/04/15
// 10:00:00 gives 05/01 00:00:00, not 05/15 10:00:00, so a 31st cannot overflow a short month.
// Weeks count from Sunday: the 15th belongs to the week of the 11th, so one week on is the 18th. A
// day offset drops the clock time before hours are added, which is why day 1 and hour 8 from 08:30
// give 08:00 the next day. An hour offset alone keeps the base's hour.
TEST(ParamRelativeDate, MovesByMonthsWeeksDaysAndHours) {
  struct Case {
    // Only the fixed places of the date-time are read, so trailing text after the seconds is
    // accepted while a missing time or missing seconds is not.
    const char* base;
    // Offsets are passed as text, as the parameters hold them. A sign and leading digits count and
    // the rest is dropped: "+2x" is 2, while "", " " and "abc" are 0.
    const char *mm, *ww, *dd, *hh;
    // Empty for a base that is no date-time and also for a result outside the clock's range; the
    // check at the end of the loop tells the two apart.
    const char* result;
  } cases[] = {
      {"2010/04/15 10:00:00", "1", "0", "0", "0", "2010/05/01 00:00:00"},
      {"2010/04/15 10:00:00", "1", "0", "1", "0", "2010/05/02 00:00:00"},
      {"2010/04/15 10:00:00", "-1", "0", "0", "0", "2010/03/01 00:00:00"},
      {"2010/04/15 10:00:00", "13", "0", "0", "0", "2011/05/01 00:00:00"},
      {"2010/04/15 10:00:00", "0", "1", "0", "0", "2010/04/18 00:00:00"},  // a Thursday: the next Sunday
      {"2010/04/15 10:00:00", "0", "0", "0", "0", "2010/04/15 10:00:00"},
      {"2010/04/01 08:30:00", "0", "0", "1", "8", "2010/04/02 08:00:00"},
      {"2010/04/18 10:00:00", "0", "-1", "0", "0", "2010/04/11 00:00:00"},  // a Sunday starts its own week
      {"2010/01/31 10:00:00", "-13", "0", "0", "0", "2008/12/01 00:00:00"},
      {"2010/04/15 10:00:00", "0", "0", "0", "-11", "2010/04/14 23:00:00"},
      {"2010/04/15 10:00:00", "+2x", "", " ", "abc", "2010/06/01 00:00:00"},  // leading digits only
      {"2010/04/15 10:00:00 trailing", "0", "0", "0", "0", "2010/04/15 10:00:00"},
      // Bases holding no date-time at the fixed places give nothing, whatever the offsets.
      {"", "0", "0", "1", "0", ""},
      {"2010/04/15", "0", "0", "1", "0", ""},
      {"2010/04/15 10:00", "0", "0", "0", "0", ""},
      {"abcd/ef/gh ij:kl:mn", "1", "0", "0", "0", ""},
      {"2010/02/30 10:00:00", "0", "0", "0", "0", ""},
      {"2010/13/01 10:00:00", "0", "0", "0", "0", ""},
      {"2010/04/15 24:00:00", "0", "0", "0", "0", ""},
      // Results beyond the clock's range give nothing rather than a wrapped date.
      {"2010/04/15 10:00:00", "99999999999", "0", "0", "0", ""},
      {"2010/04/15 10:00:00", "0", "0", "-2147483648", "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.mm + "/" + c.ww + "/" + c.dd + "/" + c.hh);
    EXPECT_STREQ(c.result, CQParamCheck::CalcRelativeDate(c.base, c.mm, c.ww, c.dd, c.hh));
    // These two rows have a valid base and still give an empty result. They are recognised by the
    // digit runs in the month or day offset, so a new out-of-range row needs one of those runs
    // there; the week and hour offsets are not looked at.
    const bool bOutOfRange = strstr(c.mm, "9999") || strstr(c.dd, "2147");
    // Ties both functions together: apart from the out-of-range rows, a result is given exactly
    // when the base is accepted as a date-time.
    EXPECT_EQ(*c.result != '\0' || bOutOfRange, CQParamCheck::IsDateTimeText(c.base) != FALSE);
  }
}

// ---- small trees ----

struct GroupDesc {
  // The checks find their groups by this text, so it must match the installed label character for
  // character, half-width kana included. It is empty for a root.
  std::string label;
  // A vector of pairs and not a map, because the order of the rows is kept in the tree and the
  // checks read some switches by their place in the group.
  std::vector<std::pair<std::string, std::string>> params;
  // Kept in the order of the pane, since later groups are checked against results of earlier ones.
  std::vector<GroupDesc> children;
};

// Parameter key to the value that replaces the default. A key that occurs in no group of the tree
// is ignored silently, so a misspelt one leaves the case running on the default.
typedef std::map<std::string, std::string> Overrides;

GroupDesc Root(const std::vector<GroupDesc>& children) { return GroupDesc{"", {}, children}; }

// Builds the node with its rows and then its subgroups by recursion. Nodes and parameters come
// from new and nothing here frees them; the callers hand the top node to an OwnedTree.
CQParamNode* Build(const GroupDesc& g, const Overrides& ov) {
  CQParamNode* n = new CQParamNode;
  n->SetLabel(g.label.c_str(), 0);
  for (const auto& kv : g.params) {
    CQParameter* p = new CQParameter;
    // The key doubles as the label, which lets the expected messages name a parameter by its key.
    // Every row gets type "S", numbers and switches too, as the rules work on the stored text.
    p->SetInfo(kv.first.c_str(), "S", kv.first.c_str());
    auto it = ov.find(kv.first);
    // The override wins over the default of the description, wherever in the tree the key stands.
    p->SetValue((it != ov.end() ? it->second : kv.second).c_str());
    n->AddParameter(p);
  }
  for (const GroupDesc& c : g.children) n->AddChild(Build(c, ov));
  return n;
}

// Owns a tree made by Build and releases it when the test leaves its scope, also when an ASSERT
// returns early.
struct OwnedTree {
  explicit OwnedTree(CQParamNode* r) : root(r) {}
  ~OwnedTree() {
    // The root's contents go first, as they are reached only through the root deleted last.
    root->DeleteChildren();
    root->DeleteParameters();
    delete root;
  }
  CQParamNode* root;
};

// The planning pane: every value consistent (absolute plan 2010/04/01 .. 2010/05/01, all
// optional checks off).
GroupDesc PlanningRoot() {
  // In the selections "2" takes the absolute date and "1" the offsets. Both are filled in, so a
  // case can switch to relative by changing the selection alone: with KP_ENDSEL "1" the start
  // 2010/04/01 plus one month gives 2010/05/01 00:00:00, the same end as the absolute one. The
  // order matters: the start needs the origin, and the end and confirmation end need the start.
  GroupDesc basis{"計画基点設定", {}, {
      {"計画起点設定", {{"KP_KITENSEL", "2"}, {"KP_KITENREADDTM", ""}, {"KP_KITENABSDTM", "2010/04/01 08:30:00"}}, {}},
      {"計画開始設定", {{"KP_STARTSEL", "2"}, {"KP_STARTOFSTMM", "0"}, {"KP_STARTOFSTWW", "0"},
                        {"KP_STARTOFSTDD", "1"}, {"KP_STARTOFSTHH", "8"}, {"KP_STARTABSDTM", "2010/04/01 00:00:00"}}, {}},
      {"計画終了設定", {{"KP_ENDSEL", "2"}, {"KP_ENDOFSTMM", "1"}, {"KP_ENDOFSTWW", "0"}, {"KP_ENDOFSTDD", "0"},
                        {"KP_ENDOFSTHH", "0"}, {"KP_ENDABSDTM", "2010/05/01 00:00:00"}}, {}},
      {"自動確定終了設定", {{"KP_CNFRMENB", "0"}, {"KP_CNFRMSEL", "2"}, {"KP_CNFRMOFSTMM", "0"},
                            {"KP_CNFRMOFSTWW", "0"}, {"KP_CNFRMOFSTDD", "0"}, {"KP_CNFRMOFSTHH", "0"},
                            {"KP_CNFRMABSDTM", "2010/04/10 00:00:00"}}, {}},
      {"計画単位指定", {{"KP_TIMEBKTENB", "0"}, {"KP_TIMEBKTPATSEP", ""}}, {}},
      {"計画対象選択", {{"KP_OBJSELLSTENB", "0"}, {"KP_OBJSELPRIENB", "0"}}, {}},
      {"ﾛｯﾄ納期開始選択", {{"KP_OBJSELLSTSEL_S", "2"}, {"KP_OBJSELLSTOFSTMM_S", "0"}, {"KP_OBJSELLSTOFSTWW_S", "0"},
                            {"KP_OBJSELLSTOFSTDD_S", "0"}, {"KP_OBJSELLSTOFSTHH_S", "0"},
                            {"KP_OBJSELLSTABSDTM_S", "2010/04/01 00:00:00"}}, {}},
      {"ﾛｯﾄ納期終了選択", {{"KP_OBJSELLSTSEL_E", "2"}, {"KP_OBJSELLSTOFSTMM_E", "1"}, {"KP_OBJSELLSTOFSTWW_E", "0"},
                            {"KP_OBJSELLSTOFSTDD_E", "0"}, {"KP_OBJSELLSTOFSTHH_E", "0"},
                            {"KP_OBJSELLSTABSDTM_E", "2010/05/01 00:00:00"}}, {}},
      {"ﾛｯﾄ優先度種類選択", {{"KP_OBJSELPRILOTS", "0"}, {"KP_OBJSELPRILOTE", "99"}}, {}},
  }};
  // Stands beside the allocation group and before it, because the allocation rule needs the stock
  // calculation switch held here.
  GroupDesc stock{"制約条件設定", {{"KP_STOCKCNDENB", "0"}, {"KP_STOCKCALENB", "0"}}, {}};
  GroupDesc pegging{"計画データ生成", {{"KP_PEGGING", "0"}}, {}};
  return Root({basis, stock, pegging});
}

// Takes both units first and then both intervals, unlike the row order. On the Gantt charts the
// upper and lower codes come from different lists: "3" over "3" is day over week, and "5" over "4"
// is hour over hour. On the evaluation graphs both use one list where the smaller code is the
// coarser unit, "1" being week and "3" hour.
GroupDesc TimeScale(const std::string& prefix, const std::string& up, const std::string& down, const std::string& upInt,
            const std::string& downInt) {
  return GroupDesc{"ﾀｲﾑｽｹｰﾙ", {{prefix + "TMSCUPUNITSEL", up}, {prefix + "TMSCUPINT", upInt}, {prefix + "TMSCUPALGNSEL", "1"},
                        {prefix + "TMSCDOWNUNITSEL", down}, {prefix + "TMSCDOWNINT", downInt},
                        {prefix + "TMSCDOWNALGNSEL", "1"}}, {}};
}

// The time scale group has the same label under every chart, so the parent's label decides how the
// unit codes are read and which chart the message names.
GroupDesc Chart(const std::string& label, const GroupDesc& timeScale) { return Root({GroupDesc{label, {}, {timeScale}}}); }

// The box texts are written out in full instead of being loaded by id, so a changed resource
// string fails the cases too. The plan end must be later than the start; an equal end is refused.
const char kPlanEndOrder[] = "計画終了設定：計画終了日が、計画開始日以前に設定されています。";
const char kConfirm[] = "自動確定終了設定：自動確定終了日が計画期間外に設定されています。";
const char kNoSep[] = "計画単位：ﾀｲﾑﾊﾟｹｯﾄ区切り時刻が入力されていません。";
const char kStock[] = "在庫数量制約有無：在庫数量制約有無が TRUE の時は、在庫数量計算有無も TRUE としてください。";
const char kPegging[] = "在庫引当：在庫引当が TRUE の時は、在庫数量計算有無も TRUE としてください。";
const char kLotNoOffset[] = "ﾛｯﾄ納期終了選択：相対値が設定されていません。";
// Unlike the plan end, a lot end equal to its start passes; one second earlier gives this message.
const char kLotOrder[] = "ﾛｯﾄ納期終了選択：ﾛｯﾄ納期終了日時がﾛｯﾄ納期開始終了日時以前に設定されています。";
const char kPriority[] = "ﾛｯﾄ優先度種類選択：終了ﾛｯﾄ優先度は開始ﾛｯﾄ優先度より大きく設定してください。";
// Begins with a blank because the chart's label is put in front of it, here as in the program's
// message.
const char kUnit[] = " ﾀｲﾑｽｹｰﾙ：上段単位は下段単位より大きくなければなりません。";
const char kInterval[] = " ﾀｲﾑｽｹｰﾙ：上段間隔は下段間隔より大きくなければなりません。";
// Also expected when the group has no end selection row at all, not only for a relative end with
// an unset start.
const char kSumStart[] = "終了指定選択：終了指定選択が開始指定相対の時は開始指定選択を指定無し以外としてください。";
// The message that names the parameter holding no date-time (the test rows are labelled
// with their keys).
std::string NotDateTime(const std::string& group, const std::string& key) {
  // The date inside is the fixed example of the message itself and has no link to the values under
  // test.
  return group + "：「" + key + "」 に正しい日時（例 2027/01/04 08:00:00）を設定してください。";
}

struct RuleCase {
  const char* name;
  std::vector<GroupDesc> roots;  // checked in order, as Apply checks its three panes
  // Applied to every root of the case. The charts are varied through the arguments of TimeScale
  // instead.
  Overrides ov;
  std::string message;   // the one box shown, or "" when every root passes
};

// Most rules are tried on both sides of their limit, for instance a confirmation end equal to the
// plan end and one second after it. The cases on the planning pane start from consistent values
// and name just the rows they change, so a box can only come from those changes.
std::vector<RuleCase> RuleCases() {
  const GroupDesc plan = PlanningRoot();
  const std::string lotOn = "1";
  // Start "0" is unset and end "1" is relative to the start, so there is nothing to count from.
  // End "2" below is absolute and passes with the same start.
  const GroupDesc sumStartRel{"集計期間設定", {{"GR_PASTARTSEL", "0"}, {"GR_PAENDSEL", "1"}}, {}};
  const GroupDesc sumEndAbs{"集計期間設定", {{"GR_PASTARTSEL", "0"}, {"GR_PAENDSEL", "2"}}, {}};
  const GroupDesc sumNoEnd{"集計期間設定", {{"GR_PASTARTSEL", "0"}}, {}};
  // Used under a parent with an unrelated label, to show that the group is found by its own label.
  const GroupDesc noSep{"計画単位指定", {{"KP_TIMEBKTENB", "1"}, {"KP_TIMEBKTPATSEP", ""}}, {}};
  // Without a constraint group beside it there is no stock calculation switch to compare with, so
  // the allocation passes although it is on.
  const GroupDesc pegOnly{"計画データ生成", {{"KP_PEGGING", "1"}}, {}};
  return {
      {"consistent planning pane", {plan}, {}, ""},
      {"plan end equal to its start", {plan}, {{"KP_ENDABSDTM", "2010/04/01 00:00:00"}}, kPlanEndOrder},
      {"plan end of letters only", {plan}, {{"KP_ENDABSDTM", "abcdef"}}, NotDateTime("計画終了設定", "KP_ENDABSDTM")},
      {"plan period of 70 years", {plan}, {{"KP_ENDABSDTM", "2080/04/01 00:00:00"}}, "計画終了設定：「KP_ENDABSDTM」 の計画期間が長すぎます。計画開始から68年以内に設定してください。"},
      {"relative plan end one month on", {plan}, {{"KP_ENDSEL", "1"}}, ""},
      {"confirmation end a second before the start", {plan},
       {{"KP_CNFRMENB", "1"}, {"KP_CNFRMABSDTM", "2010/03/31 23:59:59"}}, kConfirm},
      {"confirmation end equal to the plan end", {plan},
       {{"KP_CNFRMENB", "1"}, {"KP_CNFRMABSDTM", "2010/05/01 00:00:00"}}, ""},
      {"confirmation end after the plan end", {plan},
       {{"KP_CNFRMENB", "1"}, {"KP_CNFRMABSDTM", "2010/05/01 00:00:01"}}, kConfirm},
      {"confirmation off whatever its end", {plan}, {{"KP_CNFRMENB", "0"}, {"KP_CNFRMABSDTM", "zzz"}}, ""},
      {"time buckets on with blank separator times", {plan},
       {{"KP_TIMEBKTENB", "1"}, {"KP_TIMEBKTPATSEP", "   "}}, kNoSep},
      {"time buckets on with separator times", {plan},
       {{"KP_TIMEBKTENB", "1"}, {"KP_TIMEBKTPATSEP", "08:00"}}, ""},
      {"stock constraint without stock calculation", {plan}, {{"KP_STOCKCNDENB", "1"}}, kStock},
      {"stock constraint with stock calculation", {plan}, {{"KP_STOCKCNDENB", "1"}, {"KP_STOCKCALENB", "1"}}, ""},
      {"allocation in the later group without stock calculation", {plan}, {{"KP_PEGGING", "1"}}, kPegging},
      {"allocation with stock calculation", {plan}, {{"KP_PEGGING", "1"}, {"KP_STOCKCALENB", "1"}}, ""},
      {"lot switches off skip the lot groups", {plan},
       {{"KP_OBJSELLSTSEL_E", "1"}, {"KP_OBJSELLSTOFSTMM_E", "0"}, {"KP_OBJSELLSTABSDTM_E", "2000/01/01 00:00:00"},
        {"KP_OBJSELPRILOTS", "5"}, {"KP_OBJSELPRILOTE", "5"}}, ""},
      {"relative lot end with every offset 0", {plan},
       {{"KP_OBJSELLSTENB", lotOn}, {"KP_OBJSELLSTSEL_E", "1"}, {"KP_OBJSELLSTOFSTMM_E", "0"}}, kLotNoOffset},
      {"relative lot end one month on", {plan}, {{"KP_OBJSELLSTENB", lotOn}, {"KP_OBJSELLSTSEL_E", "1"}}, ""},
      {"lot end equal to its start", {plan},
       {{"KP_OBJSELLSTENB", lotOn}, {"KP_OBJSELLSTABSDTM_E", "2010/04/01 00:00:00"}}, ""},
      {"lot end before its start", {plan},
       {{"KP_OBJSELLSTENB", lotOn}, {"KP_OBJSELLSTABSDTM_E", "2010/03/31 23:59:59"}}, kLotOrder},
      {"lot priorities 9 and 10", {plan},
       {{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRILOTS", "9"}, {"KP_OBJSELPRILOTE", "10"}}, ""},
      {"lot priorities 5 and 5", {plan},
       {{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRILOTS", "5"}, {"KP_OBJSELPRILOTE", "5"}}, kPriority},
      // Time scales: unit codes of the Gantt charts are mapped onto one scale, the evaluation
      // graphs' are compared as stored.
      {"resource Gantt day over week", {Chart("資源ガントチャート", TimeScale("GT_RSC", "3", "3", "1", "1"))}, {},
       std::string("資源ガントチャート") + kUnit},
      {"resource Gantt week over day", {Chart("資源ガントチャート", TimeScale("GT_RSC", "4", "2", "1", "1"))}, {}, ""},
      {"resource Gantt hour over hour, intervals 1 and 2",
       {Chart("資源ガントチャート", TimeScale("GT_RSC", "5", "4", "1", "2"))}, {},
       std::string("資源ガントチャート") + kInterval},
      {"resource Gantt hour over hour, equal intervals",
       {Chart("資源ガントチャート", TimeScale("GT_RSC", "5", "4", "2", "2"))}, {}, ""},
      {"lead-time graph hour over week", {Chart("ﾘｰﾄﾞﾀｲﾑ評価ｸﾞﾗﾌ", TimeScale("GR_LT", "3", "1", "1", "1"))}, {},
       std::string("ﾘｰﾄﾞﾀｲﾑ評価ｸﾞﾗﾌ") + kUnit},
      {"delivery graph week over hour", {Chart("納期評価ｸﾞﾗﾌ", TimeScale("GR_LST", "1", "3", "1", "1"))}, {}, ""},
      {"load graph minute over month", {Chart("資源負荷ｸﾞﾗﾌ", TimeScale("GT_LD", "6", "1", "1", "1"))}, {},
       std::string("資源負荷ｸﾞﾗﾌ") + kUnit},
      // The item Gantt chart and the stock-flow graph report under their own names.
      {"item Gantt day over week", {Chart("製造数量集計データ", TimeScale("GT_ITEM", "3", "3", "1", "1"))}, {},
       std::string("製造数量集計データ") + kUnit},
      {"stock flow hour over hour", {Chart("在庫データ", TimeScale("GR_STOCKF", "5", "4", "1", "3"))}, {},
       std::string("在庫データ") + kInterval},
      {"aggregation end relative to an unset start", {Root({sumStartRel})}, {}, kSumStart},
      {"aggregation end absolute", {Root({sumEndAbs})}, {}, ""},
      {"aggregation group without an end selection", {Root({sumNoEnd})}, {}, kSumStart},
      {"group under an unlabelled parent", {Root({GroupDesc{"その他", {}, {noSep}}})}, {}, kNoSep},
      {"allocation with no constraint group at its level passes", {Root({pegOnly})}, {}, ""},
      {"the first failing root stops the later roots",
       {plan, Chart("資源ガントチャート", TimeScale("GT_RSC", "3", "3", "1", "1")),
        Chart("ﾘｰﾄﾞﾀｲﾑ評価ｸﾞﾗﾌ", TimeScale("GR_LT", "3", "1", "1", "1"))},
       {{"KP_ENDABSDTM", "2010/04/01 00:00:00"}, {"KP_STOCKCNDENB", "1"}}, kPlanEndOrder},
      {"passing roots reach the failing one",
       {plan, Chart("資源ガントチャート", TimeScale("GT_RSC", "4", "2", "1", "1")),
        Chart("ﾘｰﾄﾞﾀｲﾑ評価ｸﾞﾗﾌ", TimeScale("GR_LT", "3", "1", "1", "1"))},
       {}, std::string("ﾘｰﾄﾞﾀｲﾑ評価ｸﾞﾗﾌ") + kUnit},
      // Bases and plan starts that hold no date-time.
      // An empty read date is not set yet: the start relative to it, and the end and the
      // confirmation end relative to that, pass; what is given must still be a date-time.
      {"relative plan start from an empty read date", {plan},
       {{"KP_KITENSEL", "1"}, {"KP_KITENREADDTM", ""}, {"KP_STARTSEL", "1"}}, ""},
      {"relative plan start, end and confirmation from a blank read date", {plan},
       {{"KP_KITENSEL", "1"}, {"KP_KITENREADDTM", "  "}, {"KP_STARTSEL", "1"}, {"KP_ENDSEL", "1"},
        {"KP_CNFRMENB", "1"}, {"KP_CNFRMSEL", "1"}}, ""},
      {"absolute plan end of letters after an empty read date", {plan},
       {{"KP_KITENSEL", "1"}, {"KP_KITENREADDTM", ""}, {"KP_STARTSEL", "1"}, {"KP_ENDABSDTM", "abcdef"}},
       NotDateTime("計画終了設定", "KP_ENDABSDTM")},
      {"relative plan start from a read date that is no date-time", {plan},
       {{"KP_KITENSEL", "1"}, {"KP_KITENREADDTM", "2010/04/01"}, {"KP_STARTSEL", "1"}},
       NotDateTime("計画起点設定", "KP_KITENREADDTM")},
      {"absolute plan start left empty", {plan}, {{"KP_STARTABSDTM", ""}}, NotDateTime("計画開始設定", "KP_STARTABSDTM")},
      {"absolute plan start of letters", {plan}, {{"KP_STARTABSDTM", "abc"}},
       NotDateTime("計画開始設定", "KP_STARTABSDTM")},
      {"absolute plan start on a day that does not exist", {plan}, {{"KP_STARTABSDTM", "2010/02/30 00:00:00"}},
       NotDateTime("計画開始設定", "KP_STARTABSDTM")},
      {"relative lot start from an empty read date", {plan},
       {{"KP_KITENSEL", "1"}, {"KP_OBJSELLSTENB", "1"}, {"KP_OBJSELLSTSEL_S", "1"}},
       NotDateTime("計画起点設定", "KP_KITENREADDTM")},
  };
}

TEST(ParamCheck, RulesOnSmallTrees) {
  for (const RuleCase& c : RuleCases()) {
    SCOPED_TRACE(c.name);
    // Held by pointer because growing the vector would otherwise copy an OwnedTree, and the
    // destructor of the old element would delete the tree the copy still uses.
    std::vector<std::unique_ptr<OwnedTree>> trees;
    for (const GroupDesc& g : c.roots) trees.emplace_back(new OwnedTree(Build(g, c.ov)));
    paramtest::Prompts prompts;
    // One object serves all roots of a case, so results carry from pane to pane, and a new one is
    // made per case so that none leak into the next.
    CQParamCheck check;
    int result = 1;
    for (const auto& t : trees) {
      result = check.CheckGroups(t->root);
      // The loop itself stops between roots, as Apply does. Stopping within a root is up to
      // CheckGroups: the case with both a bad plan end and a stock constraint without calculation
      // must show the plan end box alone.
      if (result != 1) break;
    }
    EXPECT_TRUE(check.CheckInvariants());
    // A refusal has to be exactly 0, not merely something other than 1.
    EXPECT_EQ(c.message.empty() ? 1 : 0, result);
    if (c.message.empty()) {
      // The streamed text is evaluated only when the expectation fails, that is, when there is a
      // first element to index.
      EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
    } else {
      // Has to be an ASSERT, since the lines below index the first box. Its failure leaves the
      // whole test, so the remaining cases do not run.
      ASSERT_EQ(1u, prompts.texts.size());
      EXPECT_EQ(c.message, prompts.texts[0]);
      // The mask keeps the button bits only; an icon may be added without breaking the case.
      EXPECT_EQ(UINT(MB_OK), prompts.types[0] & MB_TYPEMASK);
    }
  }
}

// What the rules leave set: the relative plan start from the origin, the plan end after a
// pass, and the switches, which stay on for the later roots of the same apply.
TEST(ParamCheck, RulesCarryTheirResultsToLaterGroupsAndRoots) {
  // The origin stays at 2010/04/01 08:30:00. One day and 8 hours on give the start 04/02 08:00:00,
  // and one month from that start gives the end 05/01 00:00:00. The lot end keeps its absolute
  // date, 05/01, which lies after the lot start.
  OwnedTree plan(Build(PlanningRoot(), {{"KP_STARTSEL", "1"}, {"KP_ENDSEL", "1"}, {"KP_OBJSELLSTENB", "1"},
                                   {"KP_OBJSELLSTSEL_S", "1"}, {"KP_OBJSELLSTOFSTDD_S", "2"}}));
  // A later root that holds both target switches as off, to see whether it resets what the first
  // root turned on.
  GroupDesc onlyTarget = Root({GroupDesc{"計画対象選択", {{"KP_OBJSELLSTENB", "0"}, {"KP_OBJSELPRIENB", "0"}}, {}}});
  OwnedTree later(Build(onlyTarget, {}));
  paramtest::Prompts prompts;
  CQParamCheck check;
  EXPECT_EQ("", std::string(check.GetPlanStart()));
  // The values read below are complete only after a pass, hence the ASSERT.
  ASSERT_EQ(1, check.CheckGroups(plan.root));
  EXPECT_STREQ("2010/04/01 08:30:00", check.GetOrigin());
  EXPECT_STREQ("2010/04/02 08:00:00", check.GetPlanStart());
  EXPECT_STREQ("2010/05/01 00:00:00", check.GetPlanEnd());
  // Two days from the origin of 04/01, not from the plan start of 04/02, which would give 04/04.
  EXPECT_STREQ("2010/04/03 00:00:00", check.GetLotPeriodStart());
  EXPECT_EQ(1, check.GetLotPeriodSwitch());
  ASSERT_EQ(1, check.CheckGroups(later.root));
  // Still 1 although this root stores "0": within one check object a switch that was turned on is
  // not turned off again.
  EXPECT_EQ(1, check.GetLotPeriodSwitch());
  EXPECT_STREQ("2010/04/02 08:00:00", check.GetPlanStart());
  EXPECT_TRUE(prompts.texts.empty());
  EXPECT_TRUE(check.CheckInvariants());
}

}  // namespace
