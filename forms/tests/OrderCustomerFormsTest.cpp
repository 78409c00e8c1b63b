// The order, result, lot start constraint, customer, delivery destination and stock movement
// forms in real windows over a master and plan set of their own: what each opens with, the
// input rules, date-time cells and tips of their cells, their choice lists and the hints that
// rebuild them, their row keys and their jump entries.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FormWindowFixture.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVShellHooks.h"

namespace ordercustomertest {

using namespace formwindowtest;
using mastertest::MasterRecords;
using storetest::SetText;

// Turns a choice list into a set of its lines, so a comparison depends neither on the order of the
// lines nor on a line that comes twice. Where a list must hold exactly one line, the tests compare
// the whole CString instead.
std::set<std::string> LineSet(const CString& s) {
  const std::vector<std::string> v = Lines(s);
  return std::set<std::string>(v.begin(), v.end());
}
// Writing S({"L1", "L2"}) keeps the commas inside parentheses. A bare brace list would be split at
// its commas by the EXPECT_EQ macro.
typedef std::set<std::string> S;

// Fixture of this suite. Its OpenSet hides the base one and must be called before a form is
// opened, since it both fills the records and completes the store that the document hands out.
class TransForms : public FormWindowTest {
public:
  // The document hands these forms the plan set as well.
  void OpenSet(const MasterRecords& r) {
    // A fatal assertion in the base function leaves only that function. The macro makes this one
    // return too, and the tests wrap their own call for the same reason.
    ASSERT_NO_FATAL_FAILURE(FormWindowTest::OpenSet(r));
    // Only the address is stored, so later changes to plan_ reach the forms without another call.
    // The result job test relies on this when it renames a job in place.
    doc_.store.pPlan = &plan_;
  }

protected:
  // Reads a user attribute of a cell in row 1. A missing attribute gives "-", which keeps it apart
  // from one that is present but empty.
  static CString Attr(CQGridForm* form, DWORD c, WORD nId) {
    const CGXStyle& s = form->GetGrid()->LookupStyleRowCol(1, c);
    return s.HasUserAttribute(nId) ? CString(s.GetUserAttribute(nId).GetValue()) : CString("-");
  }
};

// Lets the case tables name a form by plain text, because a class used as a template argument
// cannot be picked at run time. Any other name gives NULL, so a new form in a case table needs its
// line here first.
CQGridForm* OpenByName(FormWindowTest* p, const std::string& name) {
  if (name == "order") return FormWindowTest::OpenAs<CQOrderF>(p);
  if (name == "result") return FormWindowTest::OpenAs<CQResultF>(p);
  if (name == "lot start") return FormWindowTest::OpenAs<CQLotStartConstrainF>(p);
  if (name == "customer") return FormWindowTest::OpenAs<CQCustomerF>(p);
  if (name == "destination") return FormWindowTest::OpenAs<CQSupplyF>(p);
  if (name == "stock") return FormWindowTest::OpenAs<CQStoreHouseF>(p);
  if (name == "resource") return FormWindowTest::OpenAs<CQResourceF>(p);
  return NULL;
}

// ---- opening ---------------------------------------------------------------------------------

TEST_F(TransForms, EachFormShowsItsColumnsTitlesHiddenColumnsAndNewRowDefaults) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  // The order form's last column is titled by string 4460, not 4450.
  const OpeningCase cases[] = {
      {"order", &OpenAs<CQOrderF>, 33, 4418, {33}, {{3, "*"}, {9, "400"}, {11, "Y"}}, {{33, 4460}}},
      {"result", &OpenAs<CQResultF>, 11, 4461, {9, 10, 11}, {{3, "N"}}},
      {"lot start", &OpenAs<CQLotStartConstrainF>, 9, 4526, {8, 9}, {}},
      {"customer", &OpenAs<CQCustomerF>, 15, 4391, {13, 14, 15}, {}},
      {"destination", &OpenAs<CQSupplyF>, 12, 4406, {10, 11, 12}, {}},
      {"stock", &OpenAs<CQStoreHouseF>, 9, 4472, {7, 8, 9}, {}},
      {"order", &OpenAs<CQOrderF>, 33, 4418, {33}, {{3, "*"}, {9, "400"}, {11, "Y"}}, {{33, 4460}}},  // again
  };
  // The title strings of a form run on from the first number given: column n has string first + n
  // - 1. For the order form column 33 would be 4418 + 32 = 4450, hence its exception to 4460. The
  // order form stands in the table twice, so it is also opened again after the other forms.
  for (const OpeningCase& c : cases) CheckOpening(c);
  // Row 0 is the header. This compares the title of the exception with its literal text rather
  // than with a string number.
  EXPECT_EQ(CString("予約2"), Open<CQOrderF>()->GetGrid()->GetValueRowCol(0, 33));
}

// ---- input rules -----------------------------------------------------------------------------

TEST_F(TransForms, RangesAcceptEachBoundAndRefuseOneStepBeyondWithTheirText) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  const char* kStop = "値が範囲外です。";
  // The two refusal texts differ only in the closing "。". Order columns 22 and 29 use the one
  // without it, so a new case has to pick the constant that matches its column exactly.
  const char* kNoStop = "値が範囲外です";
  // A NULL refusal means the value must be accepted. The cases come in pairs around a bound: order
  // column 9 takes 999999 and -999999 and refuses 1000000 and -1000000.
  const struct {
    const char* form;
    DWORD nCol;
    const char* text;
    const char* refusal;
  } cases[] = {
      {"order", 4, "99999999.99", NULL},  {"order", 4, "0", NULL},          {"order", 4, "-0.01", kStop},
      {"order", 4, "100000000", kStop},   {"order", 9, "-999999", NULL},    {"order", 9, "999999", NULL},
      {"order", 9, "1000000", kStop},     {"order", 9, "-1000000", kStop},  {"order", 22, "99999999.99", NULL},
      {"order", 22, "-1", kNoStop},       {"order", 29, "100000000", kNoStop},
      {"result", 4, "99999999.99", NULL}, {"result", 4, "-0.01", kStop},
      {"lot start", 2, "99999999", NULL}, {"lot start", 2, "-1", kStop},
      {"customer", 3, "-99999", NULL},    {"customer", 3, "99999", NULL},   {"customer", 3, "100000", kStop},
      {"customer", 3, "-100000", kStop},
      {"stock", 5, "99999999.99", NULL},  {"stock", 5, "100000000", kStop}, {"stock", 5, "-1", kStop},
  };
  std::string current;
  CQGridForm* form = NULL;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " column " + std::to_string(c.nCol) + " " + c.text);
    // A form is opened only when the name changes, so cases of one form must stand together. The
    // eleven order cases share one form and one appended record, and a later case starts from what
    // the earlier ones left there.
    if (current != c.form) {
      form = OpenByName(this, c.form);
      // The set was opened without records, so a record is appended to give the cases a row to
      // type into.
      form->RunCommand(QVCMD_APPEND_RECORD);
      current = c.form;
    }
    CheckTypedValue(form, c.nCol, c.text, c.refusal);
  }
}

TEST_F(TransForms, FixedChoicesShowTheTextAndStoreTheValue) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  // value is the code kept in the record and text is what the cell shows for it. The text of stock
  // value "C" opens with a half-width parenthesis and closes with a full-width one, and both must
  // stay so because the texts are compared exactly.
  const struct {
    const char* form;
    DWORD nCol;
    const char* value;
    const char* text;
  } cases[] = {
      {"order", 8, "F", "フォーワード"},        {"order", 8, "B", "バックワード"},
      {"order", 11, "N", "割付対象外"},         {"order", 11, "Y", "割付対象"},
      {"order", 12, "Y", "まとめ製造しない"},   {"result", 3, "C", "処理中"},
      {"result", 3, "E", "終了"},               {"stock", 2, "I", "入庫"},
      {"stock", 2, "C", "絶対値(棚卸し）"},
  };
  std::string current;
  CQGridForm* form = NULL;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.value);
    if (current != c.form) {
      form = OpenByName(this, c.form);
      form->RunCommand(QVCMD_APPEND_RECORD);
      current = c.form;
    }
    CheckFixedChoice(form, c.nCol, c.value, c.text);
  }
  // The order form's "no batch" column also offers the single blank.
  CQGridForm* order = OpenByName(this, "order");
  // A line of the list is the stored value, a tab and the shown text. The second line is thus a
  // single blank stored and a single blank shown, which is not the same as an empty entry.
  EXPECT_EQ(S({"Y\tまとめ製造しない", " \t "}), LineSet(order->GetGrid()->LookupStyleRowCol(1, 12).GetChoiceList()));
}

// Date-time cells carry the format and the earliest date; the two order tips and the stock tip
// sit on their columns; a date typed into a date-time cell is stored as the time it names.
TEST_F(TransForms, DateTimeCellsAndTipsSitOnTheirColumns) {
  // One record in each of these three tables makes row 1 of the order, stock and result forms a
  // data row, which is the row the style look-ups below read. The stock and result records are all
  // zero, as their contents do not matter here.
  MasterRecords r;
  r.orders = {storetest::Order("L1", "I1")};
  r.stockMoves.push_back(_storehouse{});
  r.results.push_back(_result{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  const char* kFmt = "yyyy/MM/dd HH:mm:ss";
  // Rows with NULL in both places, such as order column 1 and result column 4, check that neither
  // the date-time control nor a tip has spread to a neighbouring column.
  const struct {
    const char* form;
    DWORD nCol;
    const char* earliest;  // NULL: no date-time cell
    const char* tip;       // NULL: none
  } cases[] = {
      {"order", 4, NULL, "受注数量入力"},
      {"order", 5, "1970/01/01 00:00:00", NULL},
      {"order", 6, "1970/01/01 00:00:00", NULL},
      {"order", 7, "1970/01/01 00:00:00", NULL},
      {"order", 9, NULL, "超特急品：0～100未満  特急品：100～400未満  標準品：400以上"},
      {"order", 1, NULL, NULL},
      {"result", 5, "1970/01/01 00:00:00", NULL},
      {"result", 6, "1970/01/01 00:00:00", NULL},
      {"result", 7, "1970/01/01 00:00:00", NULL},
      {"result", 4, NULL, NULL},
      {"stock", 3, "1990/01/01 00:00:00", NULL},
      {"stock", 4, "1990/01/01 00:00:00", NULL},
      {"stock", 5, NULL, "入出庫は増減量、棚卸しは絶対値"},
      // The resource form's working start and end.
      {"resource", 21, "1970/01/01 00:00:00", NULL},
      {"resource", 22, "1970/01/01 00:00:00", NULL},
      {"resource", 20, NULL, NULL},
  };
  std::string current;
  CQGridForm* form = NULL;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " column " + std::to_string(c.nCol));
    if (current != c.form) {
      form = OpenByName(this, c.form);
      current = c.form;
      EXPECT_FALSE(form->Model().IsModified()) << "the column settings change no data";
    }
    const CGXStyle& s = form->GetGrid()->LookupStyleRowCol(1, c.nCol);
    if (c.earliest != NULL) {
      EXPECT_EQ(GX_IDS_CTRL_DATETIMENOCAL, s.GetControl());
      EXPECT_EQ(CString(kFmt), Attr(form, c.nCol, GX_IDS_UA_CUSTOMFORMAT));
      EXPECT_EQ(CString(c.earliest), Attr(form, c.nCol, GX_IDS_UA_DATEMIN));
    } else {
      EXPECT_NE(GX_IDS_CTRL_DATETIMENOCAL, s.GetControl());
    }
    // Attr gives "-" for a missing attribute, so a case without a tip passes only when the cell
    // has no tip attribute at all. An empty tip would fail.
    EXPECT_EQ(CString(c.tip != NULL ? c.tip : "-"), Attr(form, c.nCol, GX_IDS_UA_TOOLTIPTEXT));
  }
  // A due date put through the cell's control is the stored time, shown in the form's format.
  CQGridForm* order = OpenByName(this, "order");
  CQGridCtl* grid = order->GetGrid();
  CGXControl* pControl = grid->GetControl(1, 7);
  ASSERT_TRUE(pControl != NULL);
  grid->SetCurrentCell(1, 7);
  // The text goes in through the cell's control, as typing would, and is read back from the model.
  // The check therefore covers the way from control to record and not just the style of the cell.
  ASSERT_TRUE(pControl->SetControlText(1, 7, "2009/04/01 09:30:00"));
  EXPECT_EQ(CString("2009/04/01 09:30:00"), order->Model().CellText(1, 7));
  EXPECT_TRUE(order->CheckInvariants());
}

// ---- choice lists and hints --------------------------------------------------------------------

TEST_F(TransForms, OrderListsLeaveOutMaterialsAndGroupsAndFollowTheirForms) {
  MasterRecords r;
  // One item of each type, each in a group of its own. The order list below must offer I1 and P1,
  // leave out the material M1 and show none of the group codes.
  r.items = {Itm("M1", "M", "GM"), Itm("I1", "I", "GI"), Itm("P1", "P", "GP")};
  _customer cu = {};
  SetText(cu.CUSTOMERCODE, "C1");
  // The second customer has an empty code. The customer list is expected to be exactly "C1", so a
  // record without a code must add no line, not even a blank one.
  r.customers = {cu, _customer{}};
  _namegroup ng = {};
  SetText(ng.NAMEGROUPCODE, "N1");
  r.nameGroups = {ng};
  _spec sp = {};
  SetText(sp.SPECCODE, "S1");
  r.specs = {sp};
  r.orders = {storetest::Order("L1", "P1")};
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQOrderF* order = Open<CQOrderF>();
  EXPECT_EQ(S({"I1", "P1"}), LineSet(ListOf(order, 1, 2)));
  // Asked for the header cell's style, the form gives the item column no list and the
  // customer column its list.
  CGXStyle header2, header10;
  order->LoadCellStyle(0, 2, header2, gxCopy, 0);
  order->LoadCellStyle(0, 10, header10, gxCopy, 0);
  EXPECT_EQ(CString(), header2.GetChoiceList()) << "the header cell has no item list";
  EXPECT_EQ(CString("C1"), header10.GetChoiceList());
  EXPECT_EQ(CString("C1"), ListOf(order, 1, 10));
  EXPECT_EQ(CString("N1"), ListOf(order, 1, 13));
  for (DWORD c = 14; c <= 21; ++c) EXPECT_EQ(CString("S1"), ListOf(order, 1, c)) << c;
  // Each list's own form rebuilds it; the resource form does not.
  SetText(master_.m_customer.GetAt(0)->CUSTOMERCODE, "C2");
  SetText(master_.m_spec.GetAt(0)->SPECCODE, "S2");
  Hint(HINT_DATA_EDITED, 32788);
  EXPECT_EQ(CString("C1"), ListOf(order, 1, 10));
  Hint(HINT_DATA_EDITED, 32794);
  EXPECT_EQ(CString("C2"), ListOf(order, 1, 10));
  EXPECT_EQ(CString("S2"), ListOf(order, 1, 14));
  // M1 stops being a material, so after the item hint it must join the list although its code is
  // unchanged.
  SetText(master_.m_item.GetAt(0)->ITEMTYPE, "P");
  Hint(HINT_DATA_EDITED, 32785);
  EXPECT_EQ(S({"M1", "I1", "P1"}), LineSet(ListOf(order, 1, 2)));
  EXPECT_TRUE(order->CheckInvariants());
}

TEST_F(TransForms, ResultJobListFollowsThePlanDataListOnly) {
  MasterRecords r;
  r.jobs = {storetest::Job("J1", "L1"), storetest::Job("J2", "L1")};
  r.resources = {mastertest::Resource("R1")};
  r.results.push_back(_result{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQResultF* form = Open<CQResultF>();
  EXPECT_EQ(S({"J1", "J2"}), LineSet(ListOf(form, 1, 1)));
  EXPECT_EQ(CString("R1"), ListOf(form, 1, 2));
  // A planning run changes the jobs and reloads the forms: the list stays as it was.
  SetText(plan_.m_job.GetAt(1)->JOBCODE, "J3");
  Hint(HINT_RELOAD, 0);
  EXPECT_EQ(S({"J1", "J2"}), LineSet(ListOf(form, 1, 1)));
  Hint(HINT_DATA_EDITED, 32800);
  EXPECT_EQ(S({"J1", "J2"}), LineSet(ListOf(form, 1, 1))) << "the resource chart's edits";
  Hint(HINT_DATA_EDITED, 32803);
  EXPECT_EQ(S({"J1", "J3"}), LineSet(ListOf(form, 1, 1))) << "the plan data list's edits";
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(TransForms, LotStartCustomerAndStockListsNameTheirTables) {
  MasterRecords r;
  r.items = {Itm("M1", "M", "GM"), Itm("P1", "P", "GP")};
  r.orders = {storetest::Order("L1", "P1"), storetest::Order("L2", "P1")};
  _supply su = {};
  SetText(su.DELIVERCODE, "D1");
  r.supplies = {su};
  r.customers.push_back(_customer{});
  r.lotStarts.push_back(_lotstartconstrain{});
  r.stockMoves.push_back(_storehouse{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQLotStartConstrainF* lot = Open<CQLotStartConstrainF>();
  CQCustomerF* cust = Open<CQCustomerF>();
  CQStoreHouseF* stock = Open<CQStoreHouseF>();
  // Lot start columns 1 and 4 both offer the lot codes of the orders. The item lists differ by
  // form: M1 is missing from the lot start list but present in the stock list.
  EXPECT_EQ(S({"L1", "L2"}), LineSet(ListOf(lot, 1, 1)));
  EXPECT_EQ(S({"L1", "L2"}), LineSet(ListOf(lot, 1, 4)));
  EXPECT_EQ(CString("P1"), ListOf(lot, 1, 3)) << "no materials, no groups";
  EXPECT_EQ(CString("D1"), ListOf(cust, 1, 4));
  EXPECT_EQ(S({"M1", "P1"}), LineSet(ListOf(stock, 1, 1))) << "materials, no groups";
  // The order form's Apply reaches the lot start form; the destination hint the customer form.
  SetText(master_.m_order.GetAt(1)->LOTCODE, "L9");
  SetText(master_.m_supply.GetAt(0)->DELIVERCODE, "D9");
  Hint(HINT_DATA_EDITED, 32796);
  Hint(HINT_DATA_EDITED, 32795);
  EXPECT_EQ(S({"L1", "L9"}), LineSet(ListOf(lot, 1, 4)));
  EXPECT_EQ(CString("D9"), ListOf(cust, 1, 4));
}

TEST_F(TransForms, ListsWithALimitAreEmptyAtTheLimit) {
  MasterRecords r;
  r.items = {Itm("P1", "P"), Itm("P2", "P"), Itm("P3", "P")};
  r.orders = {storetest::Order("L1", "P1")};
  r.jobs = {storetest::Job("J1", "L1"), storetest::Job("J2", "L1"), storetest::Job("J3", "L1")};
  _customer cu = {};
  SetText(cu.CUSTOMERCODE, "C1");
  r.customers = {cu, cu, cu, cu};
  r.results.push_back(_result{});
  // The limit is a text value in the schedule parameters. A list whose count reaches it is left
  // empty rather than cut short, so 3 items at a limit of "3" already give nothing.
  r.scheduleParams.push_back(mastertest::ScheduleParam("COMBOLISTUPPERLMT", "3"));
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQOrderF* order = Open<CQOrderF>();
  EXPECT_EQ(CString(), ListOf(order, 1, 2)) << "3 items at a limit of 3";
  // Four customers are above the limit and still listed. They share one code, which gives a single
  // line.
  EXPECT_EQ(CString("C1"), ListOf(order, 1, 10)) << "the customer list has no limit";
  CQResultF* result = Open<CQResultF>();
  EXPECT_EQ(CString(), ListOf(result, 1, 1)) << "3 jobs at a limit of 3";
}

// ---- keys ----------------------------------------------------------------------------------

TEST_F(TransForms, StockRowsNeverCollideButNeedItemAndTypeLotStartRowsKeyOnAllFive) {
  MasterRecords r;
  // The two stock rows are equal in what is set, while the two lot start rows differ only in the
  // previous lot number, 1 and then 2.
  for (int i = 0; i < 2; ++i) {
    _storehouse s = {};
    SetText(s.ITEMCODE, "P1");
    SetText(s.TYPE, "I");
    r.stockMoves.push_back(s);
    _lotstartconstrain l = {};
    SetText(l.LOTCODE, "L1");
    l.LOTNUMBER = 1;
    SetText(l.ITEMCODE, "P1");
    SetText(l.PREVLOTCODE, "L0");
    l.PREVLOTNUMBER = 1 + i;
    r.lotStarts.push_back(l);
  }
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  DWORD row = 0, col = 0;
  CString msg;
  CQStoreHouseF* stock = Open<CQStoreHouseF>();
  EXPECT_TRUE(stock->DataCheck(row, col, msg)) << (LPCSTR)msg;
  // The empty key goes with the check above: two equal stock rows pass because they have no key
  // that could collide.
  EXPECT_EQ(CString(), stock->Model().RowKey(1));
  for (DWORD c : {1u, 2u}) {
    SCOPED_TRACE(c);
    stock->Model().StoreCell(2, c, "");
    EXPECT_FALSE(stock->DataCheck(row, col, msg));
    EXPECT_EQ(CString("必須項目です！"), msg);
    EXPECT_EQ(2u, row);
    EXPECT_EQ(c, col);
    // Puts the value back, so the next pass finds just its own column empty and the reported
    // column can be told apart.
    stock->Model().StoreCell(2, c, c == 1 ? "P1" : "I");
  }
  EXPECT_TRUE(stock->Apply());
  EXPECT_EQ(2, master_.m_storehouse.GetCount());
  CQLotStartConstrainF* lot = Open<CQLotStartConstrainF>();
  EXPECT_TRUE(lot->DataCheck(row, col, msg)) << "rows differing only in the previous lot number: " << (LPCSTR)msg;
  // Column 5 is the previous lot number. Setting it from 2 to 1 makes row 2 equal to row 1 in the
  // five key columns, and the check must now fail.
  lot->Model().StoreCell(2, 5, "1");
  EXPECT_FALSE(lot->DataCheck(row, col, msg));
  // Position 0 means the message starts with this text. More may follow it, so the whole message
  // is not compared.
  EXPECT_EQ(0, msg.Find("キーが重複しています！")) << (LPCSTR)msg;
  EXPECT_TRUE(stock->CheckInvariants());
  EXPECT_TRUE(lot->CheckInvariants());
}

// ---- jump entries ----------------------------------------------------------------------------

TEST_F(TransForms, JumpKindsFollowTheColumnTitle) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  const struct {
    const char* form;
    DWORD nCol;
    int nKind;
  } cases[] = {
      {"order", 1, 32940},    {"order", 2, 32929},    {"order", 3, 0},        {"order", 10, 33032},
      {"order", 13, 33026},   {"order", 14, 32992},   {"order", 21, 32992},   {"order", 31, 0},
      {"result", 1, 32939},   {"result", 2, 32930},   {"result", 3, 0},
      {"lot start", 1, 32940}, {"lot start", 3, 32929}, {"lot start", 4, 32940}, {"lot start", 5, 0},
      {"customer", 1, 33032}, {"customer", 4, 33018}, {"customer", 2, 0},
      {"destination", 1, 33017}, {"destination", 2, 0},
      {"stock", 1, 32929},    {"stock", 2, 0},
  };
  std::string current;
  CQGridForm* form = NULL;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " column " + std::to_string(c.nCol));
    if (current != c.form) {
      form = OpenByName(this, c.form);
      current = c.form;
    }
    // Stale values are planted first, so a column without a jump must clear them. For order column
    // 3 the kind has to go from -1 to 0 and the text from "stale" to empty. The set has no
    // records, which is why the text is expected empty for the columns with a jump too.
    form->GetGrid()->SetJumpCommand(-1, "stale");
    form->GetJumpCommand(1, c.nCol);
    EXPECT_EQ(c.nKind, form->GetGrid()->m_nJumpCommand);
    EXPECT_EQ(CString(), form->GetGrid()->m_strJumpText);
  }
}

}  // namespace ordercustomertest
