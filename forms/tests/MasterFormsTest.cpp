// The name group .. set-up name forms in real windows over a master set of their own: what
// each form opens with, the input rules of its cells, the rack checks of the item form, the
// choice lists under the code-list limit, the hints that rebuild them, the row keys and the
// jump entries.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FormWindowFixture.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "QVMasterForms.h"
#include "QVShellHooks.h"

namespace {

using namespace formwindowtest;
using mastertest::MasterRecords;
using storetest::SetText;

// Starts from the shared resource record and overwrites only type and group, so a test that names
// just a code gets a resource of type "M" in no group. Pass "S" for a sub-resource and a third
// argument where the list under test must also show groups.
_resource Res(const char* code, const char* type = "M", const char* group = "") {
  _resource r = mastertest::Resource(code);
  SetText(r.RESTYPE, type);
  SetText(r.RESGROUPCODE, group);
  return r;
}

// The zeroed record leaves every text field but the code empty, so a test that needs more of a
// spec has to set it itself.
_spec Spec(const char* code) {
  _spec r = {};
  SetText(r.SPECCODE, code);
  return r;
}

class MasterForms : public FormWindowTest {};

// ---- opening: columns, titles, hidden columns, new rows -----------------------------------

class MasterFormsOpen : public MasterForms {};

TEST_F(MasterFormsOpen, EachFormShowsItsColumnsTitlesHiddenColumnsAndNewRowDefaults) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  // Each row gives a form's name for messages, the function that opens it, its column count, a
  // number tied to its titles, the hidden columns, and the new-row defaults as column and text
  // pairs. The item form, for example, has 41 columns, hides 40 and 41 and starts a new row with
  // "100" in column 5.
  const OpeningCase cases[] = {
      {"item", &OpenAs<CQItemF>, 41, 4200, {40, 41}, {{5, "100"}, {6, "Y"}, {11, "A"}, {12, "A"}}},
      {"name group", &OpenAs<CQNameGroupF>, 18, 4243, {}, {}},
      {"spec", &OpenAs<CQSpecF>, 6, 4261, {4, 5, 6}, {}},
      {"resource", &OpenAs<CQResourceF>, 24, 4267, {21, 22, 23, 24}, {{4, "Y"}, {5, "M"}, {6, "100"}}},
      {"selectable spec", &OpenAs<CQSelectSpecF>, 25, 4291, {}, {}},
      {"capability", &OpenAs<CQAbilityF>, 23, 4360, {18, 19, 20, 21, 22, 23}, {{4, "100"}, {8, "1"}, {11, "100"}}},
      {"subcontract", &OpenAs<CQSubcontractF>, 12, 4348, {10, 11, 12}, {}},
      {"process", &OpenAs<CQProcessF>, 8, 4383, {8}, {{3, "N"}}},
      {"set-up", &OpenAs<CQArrangementF>, 12, 4316, {10, 11, 12}, {}},
      {"set-up name", &OpenAs<CQArrangeName>, 6, 4342, {4, 5, 6}, {}},
      {"next resource", &OpenAs<CQNextResource>, 7, 4328, {5, 6, 7}, {}},
      {"batch", &OpenAs<CQBatchQty>, 7, 4335, {5, 6, 7}, {}},
  };
  for (const OpeningCase& c : cases) CheckOpening(c);
}

// The registration hands every form of the family to the view-kind table once.
TEST(MasterFormKinds, EveryFormIsRegisteredOnceUnderItsKind) {
  // The callback captures nothing, so the list it fills has to have static storage to be reachable
  // from inside it.
  static std::vector<std::pair<UINT, CRuntimeClass*>> seen;
  // A static list outlives the test body. Without this, running the test again in the same process
  // would append a second set of entries and the comparison would fail.
  seen.clear();
  QVRegisterMasterForms([](UINT nKind, CRuntimeClass* pClass) { seen.emplace_back(nKind, pClass); });
  const std::vector<std::pair<UINT, CRuntimeClass*>> expected = {
      {32785, RUNTIME_CLASS(CQItemF)},        {32786, RUNTIME_CLASS(CQNameGroupF)},  {32787, RUNTIME_CLASS(CQSpecF)},
      {32788, RUNTIME_CLASS(CQResourceF)},    {32789, RUNTIME_CLASS(CQSelectSpecF)}, {32790, RUNTIME_CLASS(CQArrangementF)},
      {32791, RUNTIME_CLASS(CQSubcontractF)}, {32792, RUNTIME_CLASS(CQAbilityF)},    {32793, RUNTIME_CLASS(CQProcessF)},
      {32863, RUNTIME_CLASS(CQNextResource)}, {32864, RUNTIME_CLASS(CQBatchQty)},    {32865, RUNTIME_CLASS(CQArrangeName)},
      // The customer .. stock movement and lot start constraint forms.
      {32794, RUNTIME_CLASS(CQCustomerF)},    {32795, RUNTIME_CLASS(CQSupplyF)},     {32796, RUNTIME_CLASS(CQOrderF)},
      {32797, RUNTIME_CLASS(CQResultF)},      {32798, RUNTIME_CLASS(CQStoreHouseF)}, {33079, RUNTIME_CLASS(CQLotStartConstrainF)},
      // The product structure table, shift and calendar forms.
      {32891, RUNTIME_CLASS(CQCompositionArpF)}, {32892, RUNTIME_CLASS(CQShiftF)},
      {32895, RUNTIME_CLASS(CQBaseCalendarF)},   {32896, RUNTIME_CLASS(CQOptionCalendarF)},
  };
  // Comparing whole vectors checks order as well as content, so a form registered twice, left out,
  // added or moved fails here. A new form has to be entered in the list above at the place where
  // it is registered.
  EXPECT_EQ(expected, seen);
}

// ---- input rules ----------------------------------------------------------------------------

struct RuleCase {
  // The name is the key that OpenByName turns into a form, and it also appears in the failure
  // trace.
  const char* form;
  DWORD nCol;
  const char* text;
  const char* refusal;  // NULL: accepted
};

// Lets the case tables name a form by text. Only the forms those tables use are known; another
// name yields NULL, so a table row for a further form needs a branch here first.
CQGridForm* OpenByName(FormWindowTest* p, const std::string& name) {
  if (name == "item") return p->Open<CQItemF>();
  if (name == "resource") return p->Open<CQResourceF>();
  if (name == "selectable spec") return p->Open<CQSelectSpecF>();
  if (name == "capability") return p->Open<CQAbilityF>();
  if (name == "process") return p->Open<CQProcessF>();
  if (name == "set-up") return p->Open<CQArrangementF>();
  if (name == "batch") return p->Open<CQBatchQty>();
  return NULL;
}

// The cases mostly come in pairs around a bound: column 5 of the item form takes 99999 and refuses
// 100000, takes -99999 and refuses -100000. Each refusal is checked together with its text.
TEST_F(MasterFormsOpen, InputRulesAcceptEachBoundAndRefuseOneStepBeyondWithTheirText) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  // The two texts differ only in the final full stop, and which one appears depends on the column.
  // Column 3 of the batch form ends with a half-width stop, so that text is written out in its
  // row.
  const char* kStop = "値が範囲外です。";
  const char* kNoStop = "値が範囲外です";
  const RuleCase cases[] = {
      {"item", 5, "-99999", NULL},        {"item", 5, "99999", NULL},           {"item", 5, "100000", kStop},
      {"item", 5, "-100000", kStop},      {"item", 7, "99999999.99", NULL},     {"item", 7, "-0.01", kStop},
      {"item", 9, "0", NULL},             {"item", 9, "100000000", kNoStop},    {"item", 32, "366", NULL},
      {"item", 32, "367", kNoStop},       {"item", 36, "99999999", NULL},       {"item", 36, "-1", kNoStop},
      {"resource", 6, "-99999", NULL},    {"resource", 6, "100000", kStop},     {"resource", 8, "-0.01", kStop},
      {"selectable spec", 25, "99999999.99", NULL}, {"selectable spec", 10, "100000000", kStop},
      {"capability", 3, "99999", NULL},   {"capability", 3, "100000", kNoStop}, {"capability", 4, "-100000", kStop},
      {"capability", 8, "9999999999999.99", NULL},  {"capability", 8, "10000000000000", kStop},
      {"capability", 9, "-999999999", NULL},        {"capability", 10, "1000000000", kStop},
      {"capability", 11, "99999", NULL},  {"capability", 11, "100000", "0～99999の範囲で入力して下さい。"},
      {"capability", 14, "-1", kNoStop},
      {"set-up", 5, "999999999", NULL},   {"set-up", 6, "-1000000000", kStop},
      {"batch", 3, "99999999.99", NULL},  {"batch", 3, "100000000", "値が範囲外です｡"},
      // The text checks of the resource and process forms' columns.
      {"resource", 11, "25:00:00", "不正な時刻が含まれています。"},
      {"process", 5, "+1", "不正な文字('+'､ '-'､ ',')が含まれています。"},
  };
  std::string current;
  CQGridForm* form = NULL;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " column " + std::to_string(c.nCol) + " " + c.text);
    // A form is opened once for a run of neighbouring cases. Keep the cases of one form together:
    // a form that returns later in the table is simply opened again, at the cost of time.
    if (current != c.form) {
      form = OpenByName(this, c.form);
      ASSERT_TRUE(form != NULL);
      // The appended record gives the cases a row to type into.
      form->RunCommand(QVCMD_APPEND_RECORD);
      current = c.form;
    }
    CheckTypedValue(form, c.nCol, c.text, c.refusal);
  }
}

// A start-time text is stored in its short form.
TEST_F(MasterFormsOpen, ResourceStartTimesAreNormalised) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  CQResourceF* form = Open<CQResourceF>();
  form->RunCommand(QVCMD_APPEND_RECORD);
  // The script has to exist before the typing starts so that a prompt raised on the way is
  // counted. The zero below shows that the text is rewritten without asking: leading zeros go, H08
  // becoming H8 and M030 becoming M30.
  CPromptScript prompts(IDOK);
  QvTypeIntoCell(form->GetGrid(), 1, 12, "H08+M030");
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(CString("H8+M30"), form->Model().CellText(1, 12));
}

// The time bucket and the start-time columns hold 128 characters. Fourteen times of day
// (125 characters) pass; fifteen need 134, so the keyboard stops inside the fifteenth time
// and the planner is told of a bad time: the warning about too many times cannot come up
// from this form.
TEST_F(MasterFormsOpen, ResourceTimeListsEndAtTheColumnWidth) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  CQResourceF* form = Open<CQResourceF>();
  form->RunCommand(QVCMD_APPEND_RECORD);
  CQGridCtl* grid = form->GetGrid();
  // Builds n full hours as "00:00:00;01:00:00;...", each eight characters long with a semicolon
  // between neighbours. Length is therefore 8n + (n - 1): 112 + 13 = 125 for fourteen and 120 + 14
  // = 134 for fifteen.
  auto times = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ";" : "") + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00:00";
    return s;
  };
  // Typed with every key delivered before the next, as at the keyboard.
  auto type = [grid](DWORD nCol, const std::string& text) {
    QvTypeIntoCell(grid, 1, nCol, text.c_str(), true, QvKeyPace::Pumped);
  };
  const std::string fourteen = times(14), fifteen = times(15);
  // These lengths carry the whole test: one text must fit in 128 characters and the other must
  // not. If the generator changes, the test stops here rather than proving nothing.
  ASSERT_EQ(125u, fourteen.size());
  ASSERT_EQ(134u, fifteen.size());
  for (DWORD nCol : {11u, 12u}) {
    SCOPED_TRACE("column " + std::to_string(nCol));
    // The expected cut at 128 characters below is only valid while the column has this width.
    ASSERT_EQ(128, form->Model().Column(static_cast<int>(nCol))->width);
    // The planner types fifteen times into the empty cell.
    auto empty = [grid, nCol]() {
      // Takes whatever prompt arises while the cell is being emptied, so that it is not counted by
      // the scripts that check the typing.
      CPromptScript quiet(IDOK);
      grid->SetCurrentCell(1, nCol);
      grid->GetCurrentCellControl()->SetValue("");
      // A value set by code does not count as an edit by itself. The modify flag makes the
      // transfer treat the empty text as a change and write it to the model.
      grid->GetCurrentCellControl()->SetModify(TRUE);
      grid->TransferCurrentCell(TRUE);
    };
    empty();
    // The cell must be known to be empty first; otherwise the later check that the refused text
    // was not stored could not tell a refusal from an old value.
    ASSERT_EQ(CString(""), form->Model().CellText(1, nCol));
    {
      CPromptScript prompts(IDOK);
      type(nCol, fifteen);
      // Exactly one prompt is expected, and the count is asserted before its text is read.
      ASSERT_EQ(1, prompts.GetCount());
      EXPECT_EQ(CString("不正な時刻が含まれています。"), prompts.GetText(0));
    }
    CString strKept;
    grid->GetCurrentCellControl()->GetValue(strKept);
    // The first 128 characters are the fourteen times (125), a semicolon and "14". That unfinished
    // fifteenth time is what makes the text a bad time. The refused text stays in the control for
    // the planner to correct, while the model keeps its old value.
    EXPECT_EQ(CString(fifteen.substr(0, 128).c_str()), strKept) << "the cell stopped at its width";
    EXPECT_EQ(CString(""), form->Model().CellText(1, nCol)) << "the refused text was not stored";
    // The control still holds the refused text, so it is emptied again before the fourteen times
    // are typed.
    empty();
    // Fourteen times fit and pass.
    {
      CPromptScript prompts(IDOK);
      type(nCol, fourteen);
      EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
      EXPECT_EQ(CString(fourteen.c_str()), form->Model().CellText(1, nCol));
    }
    EXPECT_TRUE(form->CheckInvariants());
  }
}

// Fixed choices: the cell stores the value and shows its text; picking a text stores its value.
TEST_F(MasterFormsOpen, FixedChoicesShowTheTextAndStoreTheValue) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  struct Case {
    const char* form;
    DWORD nCol;
    const char* value;
    const char* text;
  } const cases[] = {
      {"resource", 4, "N", "制約無"},     {"resource", 5, "S", "副資源"},   {"resource", 17, "0", "無効"},
      {"capability", 12, "F", "段取+製造"}, {"capability", 13, "O", "以上（カレンダー考慮）"},
      {"capability", 18, "R", "必要資源量×数量"}, {"item", 31, "3", "連続工程ﾊﾞｯﾁ分割"},
      {"set-up", 2, "RS", "副資源"},      {"process", 3, "Y", "Y"},
  };
  std::string current;
  CQGridForm* form = NULL;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.value);
    // As in the input rule test, neighbouring cases share one opened form and one appended row.
    if (current != c.form) {
      form = OpenByName(this, c.form);
      form->RunCommand(QVCMD_APPEND_RECORD);
      current = c.form;
    }
    CheckFixedChoice(form, c.nCol, c.value, c.text);
  }
}

// ---- the item form's rack checks ----------------------------------------------------------

class ItemRackCheck : public MasterForms {
protected:
  void SetUp() override {
    // The base set-up comes first because opening a set and a form relies on the fixture it
    // prepares.
    MasterForms::SetUp();
    MasterRecords r;
    // Five items with distinct codes fill rows 1 to 5 and pass every check as they stand, so a
    // failure in a test comes from the cells that test changes.
    for (const char* code : {"I1", "I2", "I3", "I4", "I5"}) r.items.push_back(Itm(code, "P"));
    ASSERT_NO_FATAL_FAILURE(OpenSet(r));
    form = Open<CQItemF>();
  }
  // Writes to the model directly instead of typing, so texts that the input rules would stop at
  // the keyboard, such as "abc" in the rack limit, still reach DataCheck.
  void Cell(DWORD r, DWORD c, const char* text) { form->Model().StoreCell(r, c, text); }
  // On failure DataCheck hands back the row and column of the offending cell along with the
  // message.
  BOOL Check(DWORD& r, DWORD& c, CString& msg) { return form->DataCheck(r, c, msg); }
  CQItemF* form = NULL;
};

// The text has to look exactly as the integer would be written: "10" and "-3" pass, while "010",
// "+10", " 10" and "10.0" fail although they could be read as ten. An empty cell passes too. The
// range is not judged here; a negative value is turned away when it is typed.
TEST_F(ItemRackCheck, TheRackLimitIsAnIntegerWrittenPlainly) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {{"10", true}, {"", true}, {"-3", true}, {"10.0", false}, {"010", false},
               {" 10", false}, {"1e1", false}, {"abc", false}, {"+10", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Cell(3, 36, c.text);
    // Position and message are fresh for each case, so a cell reported by an earlier case cannot
    // satisfy the checks below.
    DWORD r = 0, col = 0;
    CString msg;
    EXPECT_EQ(c.ok, Check(r, col, msg) != FALSE) << (LPCSTR)msg;
    if (!c.ok) {
      EXPECT_EQ(3u, r);
      EXPECT_EQ(36u, col);
      EXPECT_EQ(CString("「ラック上限量」フィールドには整数を登録してください"), msg);
    }
  }
}

TEST_F(ItemRackCheck, AnItemCodeUsedAsRackFailsAtTheRackRowAndBeforeTheBaseChecks) {
  // Row 5 now carries the item code "A", which rows 2 and 4 name as their rack. The failure is
  // reported at the first row that uses the rack, row 2 column 35, not at the item's own row.
  Cell(5, 1, "A");
  Cell(2, 35, "A");
  Cell(4, 35, "A");  // a later row with the same rack
  DWORD r = 0, c = 0;
  CString msg;
  EXPECT_FALSE(Check(r, c, msg));
  EXPECT_EQ(2u, r);
  EXPECT_EQ(35u, c);
  EXPECT_EQ(CString("「ラック指定」フィールドには「品目コード」と異なる文字列を入力してください"), msg);
  // Two rows with a rack no item carries pass the rack checks.
  Cell(5, 1, "I5");
  EXPECT_TRUE(Check(r, c, msg)) << (LPCSTR)msg;
  // A missing item code and a duplicate come after a rack failure.
  Cell(1, 1, "");
  Cell(3, 1, "I4");
  Cell(4, 36, "x");
  EXPECT_FALSE(Check(r, c, msg));
  EXPECT_EQ(4u, r);
  EXPECT_EQ(36u, c);
  // With the rack fault gone the base checks get their turn, and the missing code in row 1 is
  // reported ahead of the duplicate.
  Cell(4, 36, "");
  EXPECT_FALSE(Check(r, c, msg));
  EXPECT_EQ(CString("必須項目です！"), msg);
  EXPECT_TRUE(form->CheckInvariants());
}

// ---- choice lists ---------------------------------------------------------------------------

class MasterFormLists : public MasterForms {
public:
  // Public so that the free function below can call it through a fixture pointer. The single blank
  // capability gives the form a row 1 whose resource column can be asked for its list.
  CString ResourceListOfCapability(const std::vector<_resource>& resources) {
    MasterRecords r;
    r.resources = resources;
    r.abilities.push_back(_ability{});
    OpenSet(r);
    return ListOf(Open<CQAbilityF>(), 1, 2);
  }

protected:
  // Codes run R0000, R0001 and so on, types alternate between "M" and "S", and groups cycle
  // through G0, G1 and G2. At least three resources are needed for all three groups to occur.
  std::vector<_resource> Resources(int n, bool bGroups) {
    std::vector<_resource> v;
    for (int i = 0; i < n; ++i) {
      char code[16], group[16];
      snprintf(code, sizeof(code), "R%04d", i);
      snprintf(group, sizeof(group), "G%d", i % 3);
      v.push_back(Res(code, i % 2 ? "S" : "M", bGroups ? group : ""));
    }
    return v;
  }
};

// With n resources (groups G0-G2 when bGroups) the capability form's resource column offers
// nLines lines: the codes first, then the groups, no trailing line feed.
void CheckCapabilityResources(MasterFormLists* t, const std::vector<_resource>& resources, bool bGroups, size_t nLines) {
  const CString list = t->ResourceListOfCapability(resources);
  const std::vector<std::string> lines = Lines(list);
  ASSERT_EQ(nLines, lines.size());
  // An empty list has no last character, so the checks below must not be reached for it.
  if (nLines == 0) return;
  EXPECT_NE('\n', list[list.GetLength() - 1]);
  std::set<std::string> codes;
  for (const _resource& res : resources) codes.insert(res.RESCODE);
  // The order inside each part is left open, so each part is compared as a set; only the boundary
  // between codes and groups is fixed.
  EXPECT_EQ(codes, AsSet(lines, 0, resources.size())) << "the codes first";
  if (bGroups) {
    EXPECT_EQ((std::set<std::string>{"G0", "G1", "G2"}), AsSet(lines, resources.size())) << "then the groups";
  }
}

// With no parameter given the limit is 1000, and reaching it is enough: 1000 resources leave the
// list empty rather than cut short.
TEST_F(MasterFormLists, CapabilityResourcesOfferNothingAtTheLimit) {
  CheckCapabilityResources(this, Resources(1000, true), true, 0);
}

// Only the resources count towards the limit. 999 codes stay below it, and the three groups bring
// the list to 1002 lines.
TEST_F(MasterFormLists, CapabilityResourcesBelowTheLimitEndWithTheGroups) {
  CheckCapabilityResources(this, Resources(999, true), true, 1002);
}

TEST_F(MasterFormLists, CapabilityResourcesWithoutGroupsEndWithoutALineFeed) {
  CheckCapabilityResources(this, Resources(999, false), false, 999);
}

// COMBOLISTUPPERLMT replaces the limit of 1000. Five resources are listed at a limit of 6 and no
// longer at 5, the same at-or-above rule as in the tests before.
TEST_F(MasterFormLists, TheLimitComesFromTheParameters) {
  MasterRecords r;
  r.resources = Resources(5, false);
  r.scheduleParams.push_back(mastertest::ScheduleParam("COMBOLISTUPPERLMT", "6"));
  r.abilities.push_back(_ability{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQAbilityF* form = Open<CQAbilityF>();
  EXPECT_EQ(5u, Lines(ListOf(form, 1, 2)).size());
  // The parameter is changed in the master itself, which the open form does not notice until the
  // hint tells it to read the limit again.
  SetText(master_.m_scheduleparam.GetAt(0)->DATA, "5");
  Hint(HINT_PARAMS_CHANGED, 0);
  EXPECT_EQ(CString(), ListOf(form, 1, 2)) << "5 resources at a limit of 5";
}

TEST_F(MasterFormLists, CapabilityItemsLeaveOutMaterialsAndKeepUntypedItems) {
  MasterRecords r;
  r.items = {Itm("M1", "M", "GM"), Itm("I1", "I", "GI"), Itm("P1", "P", "GP"), Itm("X1", "", "")};
  r.abilities.push_back(_ability{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQAbilityF* form = Open<CQAbilityF>();
  const std::vector<std::string> lines = Lines(ListOf(form, 1, 1));
  // Three codes and two groups. The material M1 is left out together with its group GM, and X1,
  // which has no group, adds no blank line.
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ((std::set<std::string>{"I1", "P1", "X1"}), AsSet(lines, 0, 3));
  EXPECT_EQ((std::set<std::string>{"GI", "GP"}), AsSet(lines, 3));
}

TEST_F(MasterFormLists, SetUpRowsOfferWhatTheirKindNames) {
  MasterRecords r;
  r.resources = {Res("RM", "M", "GM"), Res("RS", "S", "GS")};
  r.items = {Itm("I1", "I"), Itm("M1", "M")};
  r.specs = {Spec("S1"), Spec("S2")};
  _dandoriName n = {};
  SetText(n.DANDORICODE, "D1");
  r.setupNames.push_back(n);
  // Row n of the form holds kinds[n - 1], so the order here has to match the row numbers in the
  // expected lists below.
  const char* kinds[] = {"RL", "S1", "", "R", "RS", "I", "X"};
  for (const char* k : kinds) {
    _dandori d = {};
    SetText(d.RESCODE, "RM");
    SetText(d.KIND, k);
    r.setups.push_back(d);
  }
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQArrangementF* form = Open<CQArrangementF>();
  typedef std::vector<std::string> V;
  const struct {
    DWORD nRow;
    V expected;  // "*" first, the rest as a set per part in order
  } cases[] = {
      {1, {"*"}},
      {2, {"*", "S1", "S2"}},
      {3, {"*", "I1", "RS", "GS", "S1", "S2"}},
      {4, {"*", "RM", "GM"}},  // the resource kind: main resources
      {5, {"*", "RS", "GS"}},  // the sub-resource kind: sub-resources
      {6, {"*", "I1"}},
      {7, {"*", "I1", "RS", "GS", "S1", "S2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kinds[c.nRow - 1]);
    for (DWORD col : {3u, 4u}) {
      const V lines = Lines(ListOf(form, c.nRow, col));
      // The size is checked before the sets, because a set would hide a line offered twice.
      ASSERT_EQ(c.expected.size(), lines.size());
      EXPECT_EQ("*", lines[0]);
      EXPECT_EQ(AsSet(c.expected), AsSet(lines));
    }
  }
  EXPECT_EQ(V({"*", "RM", "RS", "GM", "GS"}).size(), Lines(ListOf(form, 1, 1)).size());
  EXPECT_EQ("*", Lines(ListOf(form, 1, 1))[0]);
  EXPECT_EQ(CString("D1"), ListOf(form, 1, 7));
  EXPECT_EQ(CString("D1"), ListOf(form, 1, 8));
  // Changing a row's kind changes its list at once.
  form->GetGrid()->SetValueRange(CGXRange(1, 2, 1, 2), "S3");
  EXPECT_EQ((std::set<std::string>{"*", "S1", "S2"}), AsSet(Lines(ListOf(form, 1, 3))));
}

// Three resources at a limit of 3. The resource column loses even its star, and columns 3 and 4
// keep only the star although the blank kind would otherwise offer I1 and S1 as well. The set-up
// names do not depend on this limit.
TEST_F(MasterFormLists, SetUpFormAtTheResourceLimitOffersOnlySetUpCodesAndTheStar) {
  MasterRecords r;
  r.resources = Resources(3, true);
  r.items = {Itm("I1", "I")};
  r.specs = {Spec("S1")};
  r.scheduleParams.push_back(mastertest::ScheduleParam("COMBOLISTUPPERLMT", "3"));
  _dandoriName n = {};
  SetText(n.DANDORICODE, "D1");
  r.setupNames.push_back(n);
  _dandori d = {};
  r.setups.push_back(d);
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQArrangementF* form = Open<CQArrangementF>();
  EXPECT_EQ(CString(), ListOf(form, 1, 1));
  EXPECT_EQ(CString("*"), ListOf(form, 1, 3));
  EXPECT_EQ(CString("*"), ListOf(form, 1, 4));
  EXPECT_EQ(CString("D1"), ListOf(form, 1, 7));
}

TEST_F(MasterFormLists, NextResourceItemsStartWithTheStarAndBatchListsNameLotsAndItems) {
  MasterRecords r;
  r.items = {Itm("I1", "I", "G1"), Itm("M1", "M", "G2")};
  r.resources = {Res("R1")};
  r.orders = {storetest::Order("L1", "I1"), storetest::Order("L2", "M1")};
  r.nextResources.push_back(_nextresconstrain{});
  r.batchQtys.push_back(_batchqty{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQNextResource* next = Open<CQNextResource>();
  const std::vector<std::string> lines = Lines(ListOf(next, 1, 1));
  // The star, two codes and two groups. Unlike the capability form, this one offers the material
  // M1 and its group.
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ("*", lines[0]);
  EXPECT_EQ((std::set<std::string>{"I1", "M1"}), AsSet(lines, 1, 3));
  EXPECT_EQ((std::set<std::string>{"G1", "G2"}), AsSet(lines, 3));
  EXPECT_EQ(CString("R1"), ListOf(next, 1, 2));
  EXPECT_EQ(CString("R1"), ListOf(next, 1, 3));
  CQBatchQty* batch = Open<CQBatchQty>();
  EXPECT_EQ((std::set<std::string>{"L1", "L2"}), AsSet(Lines(ListOf(batch, 1, 1))));
  // Codes only: the groups G1 and G2 do not appear in the batch form's item list.
  EXPECT_EQ((std::set<std::string>{"I1", "M1"}), AsSet(Lines(ListOf(batch, 1, 2))));
}

// Every cell of a list column shares the form's one list string.
TEST_F(MasterFormLists, CellsShareTheListString) {
  MasterRecords r;
  r.specs = {Spec("S1"), Spec("S2")};
  r.items = {Itm("I1", "P"), Itm("I2", "P")};
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQItemF* form = Open<CQItemF>();
  CGXStyle a, b;
  form->LoadCellStyle(1, 14, a, gxCopy, 0);
  form->LoadCellStyle(2, 21, b, gxCopy, 0);
  // Comparing LPCSTR values compares addresses, not characters. A style holding its own copy of
  // the same text would fail, which is the point: all cells are to refer to one buffer.
  EXPECT_EQ(static_cast<LPCSTR>(form->SpecList()), static_cast<LPCSTR>(a.GetChoiceList()));
  EXPECT_EQ(static_cast<LPCSTR>(a.GetChoiceList()), static_cast<LPCSTR>(b.GetChoiceList()));
}

// ---- hints ----------------------------------------------------------------------------------

TEST_F(MasterFormLists, AppliedSpecsReachTheItemFormAndOtherHintsLeaveItAlone) {
  MasterRecords r;
  r.items = {Itm("I1", "P")};
  r.specs = {Spec("S1")};
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQItemF* item = Open<CQItemF>();
  CQSpecF* spec = Open<CQSpecF>();
  EXPECT_EQ(CString("S1"), ListOf(item, 1, 14));
  spec->RunCommand(QVCMD_APPEND_RECORD);
  // The append made row 2. The new code lives only in the spec form's working copy until Apply
  // writes it to the master and the item form's eight spec columns pick it up.
  spec->Model().StoreCell(2, 1, "S9");
  ASSERT_TRUE(spec->Apply());
  EXPECT_EQ(2, master_.m_spec.GetCount());
  for (DWORD c = 14; c <= 21; ++c) EXPECT_EQ((std::set<std::string>{"S1", "S9"}), AsSet(Lines(ListOf(item, 1, c)))) << c;
  // The resource form's hint changes neither the item form's lists nor its working copy.
  item->Model().StoreCell(1, 3, "pending");
  // The master is changed behind the forms' backs so that a rebuild would show: a list made anew
  // would hold S0 in place of S1. The unapplied "pending" text likewise would be lost if the form
  // reloaded its records.
  SetText(master_.m_spec.GetAt(0)->SPECCODE, "S0");
  Hint(HINT_DATA_EDITED, 32788);
  EXPECT_EQ((std::set<std::string>{"S1", "S9"}), AsSet(Lines(ListOf(item, 1, 14))));
  EXPECT_EQ(CString("pending"), item->Model().CellText(1, 3));
  EXPECT_TRUE(item->CheckInvariants());
}

TEST_F(MasterFormLists, ResourceFormFollowsSelectableSpecsAndProcessFormFollowsParameterNames) {
  MasterRecords r;
  _selectspec s = {};
  SetText(s.RESSPECGROUPCODE, "SS1");
  r.selectSpecs.push_back(s);
  r.resources = {Res("R1")};
  r.specs = {Spec("S1")};
  r.processes.push_back(_process{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQResourceF* res = Open<CQResourceF>();
  CQSelectSpecF* sel = Open<CQSelectSpecF>();
  CQProcessF* proc = Open<CQProcessF>();
  EXPECT_EQ(CString("SS1"), ListOf(res, 1, 9));
  EXPECT_EQ(CString("S1"), ListOf(sel, 1, 2));
  // The selectable-spec form's Apply reaches the resource form.
  sel->Model().StoreCell(1, 1, "SS2");
  ASSERT_TRUE(sel->Apply());
  EXPECT_EQ(CString("SS2"), ListOf(res, 1, 9));
  // A hint of the resource form leaves the selectable-spec form's list as it was.
  SetText(master_.m_spec.GetAt(0)->SPECCODE, "S7");
  // 32788 is the kind under which the resource form is registered and 32787 that of the spec form.
  // The same changed master is therefore ignored with the first hint and read with the second.
  Hint(HINT_DATA_EDITED, 32788);
  EXPECT_EQ(CString("S1"), ListOf(sel, 1, 2));
  Hint(HINT_DATA_EDITED, 32787);
  EXPECT_EQ(CString("S7"), ListOf(sel, 1, 2));
  // New process parameter names reach the process form with the hint of kind 1006.
  EXPECT_EQ(CString(), ListOf(proc, 1, 6));
  _processparamname name = {};
  SetText(name.PROCESSPARAMCODE, "PP1");
  // Added straight to the master, with no form involved, so the process form's list stays empty
  // until the right hint arrives.
  master_.m_processparamname.Add(name);
  ASSERT_EQ(1, master_.m_processparamname.GetCount());
  // Even the process form's own kind as the source does not rebuild this list; only the hint for
  // parameter codes below does.
  Hint(HINT_DATA_EDITED, 32793);
  EXPECT_EQ(CString(), ListOf(proc, 1, 6)) << "a 1001 hint does not rebuild it";
  Hint(HINT_PROCESS_PARAM_CODES, 0);
  EXPECT_EQ(CString("PP1"), ListOf(proc, 1, 6));
}

// ---- row keys -------------------------------------------------------------------------------

TEST_F(MasterFormLists, CapabilityAndSetUpKeysJoinTheirKeyColumns) {
  MasterRecords r;
  // The two capabilities agree in item, resource and combination number and so clash. The two
  // set-ups differ only in the next code, N1 against N2, which is enough to keep their keys apart.
  for (int i = 0; i < 2; ++i) {
    _ability a = {};
    SetText(a.ITEMCODE, "I1");
    SetText(a.RESCODE, "R1");
    a.RESCOMBI = 1;
    r.abilities.push_back(a);
    _dandori d = {};
    SetText(d.RESCODE, "R1");
    SetText(d.KIND, "I");
    SetText(d.PREVCODE, "P");
    SetText(d.NEXTCODE, i == 0 ? "N1" : "N2");
    r.setups.push_back(d);
  }
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQAbilityF* ability = Open<CQAbilityF>();
  DWORD row = 0, col = 0;
  CString msg;
  EXPECT_FALSE(ability->DataCheck(row, col, msg));
  // Position 0 means the message begins with this text; more may follow it.
  EXPECT_EQ(0, msg.Find("キーが重複しています！")) << (LPCSTR)msg;
  // Column 3 holds the combination number, so the keys become I1, R1, 1 and I1, R1, 2 and the
  // clash is gone.
  ability->Model().StoreCell(2, 3, "2");
  EXPECT_TRUE(ability->DataCheck(row, col, msg)) << (LPCSTR)msg;
  CQArrangementF* setup = Open<CQArrangementF>();
  EXPECT_TRUE(setup->DataCheck(row, col, msg)) << (LPCSTR)msg;
  // Now the last differing key column is equal as well, and the set-ups clash.
  setup->Model().StoreCell(2, 4, "N1");
  EXPECT_FALSE(setup->DataCheck(row, col, msg));
}

// ---- jump entries ---------------------------------------------------------------------------

TEST_F(MasterFormLists, JumpKindsFollowTheColumnTitleAndTheSetUpKind) {
  MasterRecords r;
  const char* kinds[] = {"RS", "X", "", "I", "S2"};
  for (const char* k : kinds) {
    _dandori d = {};
    SetText(d.KIND, k);
    r.setups.push_back(d);
  }
  r.items = {Itm("I1", "P")};
  r.resources = {Res("R1")};
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  struct Case {
    CQGridForm* form;
    DWORD nRow, nCol;
    int nKind;
    const char* text;
  };
  CQGridForm* item = Open<CQItemF>();
  CQGridForm* res = Open<CQResourceF>();
  CQGridForm* setup = Open<CQArrangementF>();
  const std::vector<Case> cases = {
      {item, 1, 1, 32929, ""},   {item, 1, 2, 32945, ""},  {item, 1, 13, 33026, ""}, {item, 1, 14, 32992, ""},
      {item, 1, 21, 32992, ""},  {item, 1, 3, 0, ""},      {res, 1, 1, 32930, ""},   {res, 1, 2, 32930, "GROUP"},
      {res, 1, 9, 32919, ""},    {res, 1, 3, 0, ""},
      {setup, 1, 1, 32930, ""},  {setup, 1, 3, 32930, ""}, {setup, 1, 4, 32930, ""}, {setup, 2, 3, 0, ""},
      {setup, 3, 4, 0, ""},      {setup, 4, 3, 32929, ""}, {setup, 5, 4, 32992, ""},
      {setup, 1, 7, 33022, "後段取ｺｰﾄﾞ"}, {setup, 1, 8, 33022, "前段取ｺｰﾄﾞ"}, {setup, 1, 9, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.form->m_nViewId) + " row " + std::to_string(c.nRow) + " column " + std::to_string(c.nCol));
    // Plants values no case expects. A column without a jump must overwrite them with 0 and an
    // empty text, so a call that merely left the old entry in place would fail.
    c.form->GetGrid()->SetJumpCommand(-1, "stale");
    c.form->GetJumpCommand(c.nRow, c.nCol);
    EXPECT_EQ(c.nKind, c.form->GetGrid()->m_nJumpCommand);
    EXPECT_EQ(CString(c.text), c.form->GetGrid()->m_strJumpText);
  }
  // The other forms' tables, by title.
  const struct {
    CQGridForm* (*open)(FormWindowTest*);
    DWORD nCol;
    int nKind;
    const char* text;
  } more[] = {
      {&MasterForms::OpenAs<CQNameGroupF>, 1, 33026, ""}, {&MasterForms::OpenAs<CQSpecF>, 1, 32992, ""},
      {&MasterForms::OpenAs<CQSelectSpecF>, 1, 32984, ""}, {&MasterForms::OpenAs<CQSelectSpecF>, 9, 32992, ""},
      {&MasterForms::OpenAs<CQAbilityF>, 1, 32929, ""},    {&MasterForms::OpenAs<CQAbilityF>, 2, 32930, ""},
      {&MasterForms::OpenAs<CQSubcontractF>, 1, 32930, ""}, {&MasterForms::OpenAs<CQProcessF>, 1, 32988, ""},
      {&MasterForms::OpenAs<CQArrangeName>, 1, 33022, ""},
      {&MasterForms::OpenAs<CQNextResource>, 1, 32929, ""},
      {&MasterForms::OpenAs<CQNextResource>, 2, 32930, "資源ｺｰﾄﾞ"},
      {&MasterForms::OpenAs<CQNextResource>, 3, 32930, "次資源ｺｰﾄﾞ"},
      {&MasterForms::OpenAs<CQBatchQty>, 1, 32940, ""},    {&MasterForms::OpenAs<CQBatchQty>, 2, 32929, ""},
      {&MasterForms::OpenAs<CQBatchQty>, 3, 0, ""},
  };
  for (const auto& c : more) {
    CQGridForm* form = c.open(this);
    SCOPED_TRACE(std::to_string(form->m_nViewId) + " column " + std::to_string(c.nCol));
    // Row 0 is enough here because these forms choose the entry by column title; only the set-up
    // form above also looks at the row's kind.
    form->GetJumpCommand(0, c.nCol);
    EXPECT_EQ(c.nKind, form->GetGrid()->m_nJumpCommand);
    EXPECT_EQ(CString(c.text), form->GetGrid()->m_strJumpText);
  }
}

}  // namespace
