// The plan lists as real windows under a frame: each table list shows its table with its
// columns (hidden ones hidden), the table hooks append and clear, the computed lists reload on
// the hints of the lists they depend on, a jump's key selects its row, and the CSV files of
// the four computed lists match their golden files byte for byte (code page 932, CR LF).
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "AfxPrompt.h"
#include "CQBrowseCtl.h"
#include "CQCBase.h"
#include "CQHint.h"
#include "GXCommand.h"
#include "ListsFixture.h"
#include "ListsWindowFixture.h"
#include "QVGridStart.h"
#include "QvTestImage.h"

using namespace liststest;

namespace listsview {

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string TempFolder() {
  char sz[MAX_PATH];
  GetTempPathA(MAX_PATH, sz);
  std::string s = sz;
  if (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

// The small plan of the CSV golden files: every computed list has rows, and the texts hold a
// double quote and Japanese text.
void GoldenPlan(ListsPlan& plan) {
  plan.Process("P10", "切断");
  plan.Process("P20", "組立\"A\"");
  plan.Lot("L1", 1, ListsAt(2026, 6, 1, 15), ListsAt(2026, 6, 1, 12)).QTY = 10;
  plan.Lot("L2", 1, ListsAt(2026, 6, 2, 9), ListsAt(2026, 6, 2, 10)).QTY = 5;
  plan.Lot("L3", 1, ListsAt(2026, 6, 3, 18, 30), ListsAt(2026, 6, 3, 8)).QTY = 2.5;
  _order& o = plan.Order("L1", "製品\"X\"");
  o.QTY = 10;
  o.ORDERDATETIME = ListsAt(2026, 5, 20, 9);
  ListsPut(o.CUSTOMERCODE, "CU1");
  ListsPut(o.COMMENTS, "急ぎ, 至急");
  auto job = [&](const char* code, const char* lot, char chAssign, double dQty, int h0, int h1, const char* process,
                 int nNumber) -> _job& {
    _job& j = plan.Job(code, lot, chAssign, dQty, h0 ? ListsAt(2026, 6, 1, h0) : 0, h1 ? ListsAt(2026, 6, 1, h1) : 0);
    ListsPut(j.PROCESSCODE, process);
    ListsPut(j.ITEMCODE, "部品A");
    j.JOBNUMBER = nNumber;
    j.PRODUCTTIME = (h1 - h0) * 3600;
    return j;
  };
  job("L1:P20:0001", "L1", '1', 10, 8, 10, "P20", 1);
  ListsPut(job("L1:P10:0001", "L1", '1', 10, 7, 11, "P10", 1).PARENTJOBCODE, "L1:P20:0001");
  ListsPut(plan.jobs.rows[0].CHILDJOBCODE, "L1:P10:0001");
  _job& u = job("L2:P10:0001", "L2", '0', 5, 0, 0, "P10", 1);
  ListsPut(u.ITEMCODE, "部品\"B\"");
  job("L3:P10:0001", "L3", '0', 0, 0, 0, "P10", 1);
  job("L3:P20:0001", "L3", '1', 2.5, 12, 18, "P20", 1);
  plan.Assign("L1:P20:0001", "R1");
  plan.Assign("L3:P20:0001", "R1");
  plan.Assign("L1:P10:0001", "R2");
}

}  // namespace listsview

using namespace listsview;

TEST_F(ListsWindowTest, TableListsShowTheirTablesAndColumns) {
  ListsPlan plan;
  ListsHost host(plan);
  GoldenPlan(plan);
  plan.itemplan.Add();
  plan.resplan.Add();
  struct Case {
    const char* what;
    std::function<CQTableListV*()> open;
    int nColumns;
    std::vector<int> hidden;  // 1-based
    int nRows;
    const char* firstTitle;
  };
  const Case cases[] = {
      {"lots", [&] { return Open<CQLotDataV>(); }, 13, {12, 13}, 3, "ﾛｯﾄｺｰﾄﾞ"},
      {"jobs", [&] { return Open<CQPlanDataV>(); }, 30, {30}, 5, "ｼﾞｮﾌﾞｺｰﾄﾞ"},
      {"assigned resources", [&] { return Open<CQResCrackV>(); }, 7, {7}, 3, "ｼﾞｮﾌﾞｺｰﾄﾞ"},
      {"item plans", [&] { return Open<CQItemPlanV>(); }, 8, {8}, 1, "種別"},
      {"stock allocations", [&] { return Open<CQStockSubInfV>(); }, 9, {8, 9}, 0, "品目ｺｰﾄﾞ"},
      {"resource plans", [&] { return Open<CQResPlanV>(); }, 9, {9}, 1, "種別"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQTableListV* v = c.open();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->CheckInvariants());
    EXPECT_EQ(c.nColumns, v->ColumnCount());
    EXPECT_EQ(static_cast<DWORD>(c.nColumns), v->Grid().GetColCount());
    EXPECT_EQ(static_cast<DWORD>(c.nRows), v->Grid().GetRowCount());
    EXPECT_EQ(c.firstTitle, std::string(v->Grid().GetValueRowCol(0, 1)));
    for (int col = 1; col <= c.nColumns; ++col) {
      const bool bHidden = std::find(c.hidden.begin(), c.hidden.end(), col) != c.hidden.end();
      EXPECT_EQ(bHidden, v->Grid().IsColHidden(static_cast<DWORD>(col)) != FALSE) << col;
    }
    EXPECT_TRUE(v->Grid().IsReadOnly()) << "the lists accept no edits";
  }
  // The job list shows the table's records in place, in table order.
  CQPlanDataV* jobs = Open<CQPlanDataV>();
  const std::vector<std::string> row2 = Row(jobs, 2);
  EXPECT_EQ("L1:P10:0001", row2[0]);
  EXPECT_EQ("L1:P20:0001", row2[8]);
  EXPECT_EQ("10", row2[10]);
  EXPECT_EQ("2026/06/01 07:00:00", row2[11]);
  EXPECT_EQ("14400", row2[13]);
  EXPECT_EQ("1", row2[20]);
}

// The job list and the lot list edit a working copy of their table and Apply writes it back;
// the copy is made by the first edit: looking at the list (scrolling, sorting, searching,
// the CSV file) reads the table in place, and the other table lists never copy.
TEST_F(ListsWindowTest, JobAndLotListsApplyTheirWorkingCopy) {
  ListsPlan plan;
  ListsHost host(plan);
  GoldenPlan(plan);
  CQPlanDataV* jobs = Open<CQPlanDataV>();
  EXPECT_FALSE(jobs->Model().IsPrivateCopy()) << "opening reads the table in place";
  jobs->Grid().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  jobs->Grid().UpdateWindow();
  const int nKeys[3] = {1, 0, 0}, nOrders[3] = {1, 0, 0};  // job code, descending
  jobs->TakeSort(nKeys, nOrders);
  EXPECT_EQ("L3:P20:0001", Row(jobs, 1)[0]);
  EXPECT_TRUE(jobs->SearchFromTop(1, "L1:P10%"));
  char szCsv[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szCsv);
  strcat(szCsv, "qv-lazy-jobs.csv");
  CString strError;
  EXPECT_TRUE(jobs->WriteCsv(szCsv, strError)) << static_cast<LPCSTR>(strError);
  ::DeleteFileA(szCsv);
  EXPECT_FALSE(jobs->Model().IsPrivateCopy()) << "sort, search and the CSV file only read";
  EXPECT_TRUE(jobs->CheckInvariants());
  // Until the first edit the list shows the table as it is now; its rows are the rows shown,
  // so record 1 (the last job code) is row 5.
  plan.jobs.rows[1].QTY = 11;
  EXPECT_STREQ("11", jobs->Model().CellText(5, 11));
  ASSERT_TRUE(jobs->Model().StoreCell(5, 11, "12.5"));
  EXPECT_TRUE(jobs->Model().IsPrivateCopy());
  EXPECT_DOUBLE_EQ(11, plan.jobs.rows[1].QTY) << "only Apply writes the table";
  plan.jobs.rows[2].QTY = 99;  // after the copy the list keeps its own rows
  EXPECT_STREQ("5", jobs->Model().CellText(3, 11));
  plan.jobs.rows[2].QTY = 5;
  jobs->Grid().Redraw();
  EXPECT_EQ("12.5", Row(jobs, 5)[10]) << "the sorted grid shows the copy's record";
  EXPECT_TRUE(jobs->CheckInvariants());
  jobs->Grid().SetModified(TRUE);
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(jobs->Apply());
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(5, plan.jobs.count);
  EXPECT_DOUBLE_EQ(12.5, plan.jobs.rows[1].QTY);
  EXPECT_STREQ("L1:P10:0001", plan.jobs.rows[1].JOBCODE);
  EXPECT_STREQ("L3:P20:0001", plan.jobs.rows[4].JOBCODE);
  EXPECT_TRUE(jobs->CheckInvariants());
  CQLotDataV* lots = Open<CQLotDataV>();
  ASSERT_TRUE(lots->Model().StoreCell(1, 4, "7"));
  lots->Grid().SetModified(TRUE);
  ASSERT_TRUE(lots->Apply());
  EXPECT_DOUBLE_EQ(7, plan.lots.rows[0].QTY);
  EXPECT_EQ(3, plan.lots.count);
  EXPECT_FALSE(Open<CQResCrackV>()->Model().IsPrivateCopy());
  EXPECT_FALSE(Open<CQPlanUncrackV>()->Model().IsPrivateCopy());
}

// A table re-sized or replaced under an open, unedited list (its records moved to a new array,
// the old one left behind) is read where it is now, never through the old array; the reload
// hints then show its new rows.
TEST_F(ListsWindowTest, AListReadsItsTableWhereItIsNow) {
  struct Case {
    const char* what;
    int nKind;
    UINT nViewId;
    int nRows;  // the table's count after the change
  };
  const Case cases[] = {
      {"grown, reloaded by 1003", HINT_RELOAD, 0, 8},
      {"grown, reloaded by the job list's 1001", HINT_DATA_EDITED, QVKIND_PLANDATA, 8},
      {"shrunk, reloaded by 1003", HINT_RELOAD, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListsPlan plan(5);
    ListsHost host(plan);
    GoldenPlan(plan);
    CQPlanDataV* jobs = Open<CQPlanDataV>();
    ASSERT_EQ(5u, jobs->Grid().GetRecordCount());
    // The table moves to a larger array holding its first rows and new ones.
    std::vector<_job> moved(16);
    for (int i = 0; i < c.nRows; ++i) {
      moved[static_cast<size_t>(i)] = plan.jobs.rows[static_cast<size_t>(i % 5)];
      if (i >= 5) snprintf(moved[static_cast<size_t>(i)].JOBCODE, sizeof moved[0].JOBCODE, "NEW%d", i);
    }
    moved[1].QTY = 42;
    plan.jobs.rows.swap(moved);
    memset(moved.data(), 0x5A, moved.size() * sizeof(_job));  // what the old array holds now
    plan.jobs.capacity = 16;
    plan.jobs.count = c.nRows;
    plan.jobs.table.Bind(plan.jobs.rows.data(), &plan.jobs.capacity, &plan.jobs.count, &plan.jobs.modified);
    EXPECT_STREQ("42", jobs->Model().CellText(2, 11)) << "the new array is read";
    for (DWORD r = static_cast<DWORD>(c.nRows) + 1; r <= 5; ++r)
      EXPECT_STREQ("", jobs->Model().CellText(r, 1)) << "a row the table no longer holds shows nothing";
    EXPECT_TRUE(jobs->CheckInvariants());
    Hint(c.nKind, c.nViewId);
    EXPECT_EQ(static_cast<DWORD>(c.nRows), jobs->Grid().GetRecordCount());
    EXPECT_EQ(c.nRows >= 8 ? "NEW7" : "L1:P10:0001", Row(jobs, static_cast<DWORD>(c.nRows))[0]);
    EXPECT_EQ("42", Row(jobs, 2)[10]);
    EXPECT_FALSE(jobs->Model().IsPrivateCopy());
    EXPECT_TRUE(jobs->CheckInvariants());
    Close();
  }
}

// The other four table lists follow the program's list edit state as they are created: off,
// they show their table in place; on, they edit a working copy whose rows Apply writes back,
// and a row the planner appended with its required keys empty fails the check first.
TEST_F(ListsWindowTest, PlanTableListsEditTheirRowsOnlyInEditMode) {
  ListsPlan plan;
  ListsHost host(plan);
  for (const char* code : {"J1", "J2", "J3"}) {
    plan.Assign(code, "R1");
    _itemplan& ip = plan.itemplan.Add();
    ListsPut(ip.TYPE, "1");
    ListsPut(ip.STATUS, "0");
    ListsPut(ip.ITEMCODE, "I1");
    ListsPut(ip.JOBCODE, code);
    ip.ITEMDATETIME = ListsAt(2026, 6, 1, 8);
    _stocksubinf& ss = plan.stocksub.Add();
    ListsPut(ss.ITEMCODE, "I1");
    ListsPut(ss.LOTCODE, code);
    ss.LOTNUMBER = 1;
    ss.PROCESSORDER = 1;
    ListsPut(ss.SUBKIND, "1");
    _resourceplan& rp = plan.resplan.Add();
    ListsPut(rp.TYPE, "1");
    ListsPut(rp.STATUS, "0");
    ListsPut(rp.RESCODE, "R1");
    ListsPut(rp.JOBCODE, code);
    rp.RESDATETIME = ListsAt(2026, 6, 1, 8);
  }
  struct Case {
    const char* what;
    std::function<CQTableListV*()> open;
    int* pCount;
    std::function<std::string(int)> key;  // the job code (lot code) of table record i
    int nIndexKind;                       // the plan index Apply rebuilds
  };
  const Case cases[] = {
      {"assigned resources", [&] { return Open<CQResCrackV>(); }, &plan.assign.count,
       [&](int i) { return std::string(plan.assign.rows[i].JOBCODE); }, 1},
      {"item plans", [&] { return Open<CQItemPlanV>(); }, &plan.itemplan.count,
       [&](int i) { return std::string(plan.itemplan.rows[i].JOBCODE); }, 3},
      {"stock allocations", [&] { return Open<CQStockSubInfV>(); }, &plan.stocksub.count,
       [&](int i) { return std::string(plan.stocksub.rows[i].LOTCODE); }, 5},
      {"resource plans", [&] { return Open<CQResPlanV>(); }, &plan.resplan.count,
       [&](int i) { return std::string(plan.resplan.rows[i].JOBCODE); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.editMode = FALSE;
    CQTableListV* v = c.open();
    EXPECT_FALSE(v->Model().IsPrivateCopy());
    EXPECT_FALSE(v->Model().IsEditable());
    EXPECT_FALSE(v->WriteBack()) << "a list in place writes nothing back";
    EXPECT_EQ(3, *c.pCount);

    host.editMode = TRUE;
    v = c.open();
    host.editMode = FALSE;  // read once, when the view is created
    EXPECT_FALSE(v->Model().IsPrivateCopy()) << "no copy before the first edit";
    EXPECT_TRUE(v->Model().IsEditable());
    EXPECT_EQ(c.nIndexKind, v->TableIndex());
    EXPECT_EQ(c.nIndexKind, v->MenuListKind());
    EXPECT_EQ(0, v->MasterSetIndex());
    // An appended row has its required keys empty: the check fails and nothing is written.
    ASSERT_TRUE(v->Model().InsertRows(4, 1));
    v->Grid().SetModified(TRUE);
    {
      CPromptScript prompts(IDOK);
      EXPECT_FALSE(v->Apply());
      ASSERT_EQ(1, prompts.GetCount());
      EXPECT_STREQ("必須項目です！", prompts.GetText(0));
    }
    EXPECT_EQ(3, *c.pCount);
    // Without it, the removal of row 2 is written back.
    ASSERT_TRUE(v->Model().RemoveRows(4, 4));
    ASSERT_TRUE(v->Model().RemoveRows(2, 2));
    EXPECT_EQ(3, *c.pCount) << "only Apply writes the table";
    CPromptScript prompts(IDOK);
    ASSERT_TRUE(v->Apply());
    EXPECT_EQ(0, prompts.GetCount());
    ASSERT_EQ(2, *c.pCount);
    EXPECT_EQ("J1", c.key(0));
    EXPECT_EQ("J3", c.key(1));
    EXPECT_TRUE(v->CheckInvariants());
  }
}

TEST_F(ListsWindowTest, TableHooksAppendAndClear) {
  ListsPlan plan(2);
  ListsHost host(plan);
  plan.Job("J1", "L1", '1', 1);
  CQPlanDataV* v = Open<CQPlanDataV>();
  _job& buffer = *static_cast<_job*>(v->RecordBuffer());
  ASSERT_TRUE(v->GetTableRecord(0));
  EXPECT_STREQ("J1", buffer.JOBCODE);
  EXPECT_FALSE(v->GetTableRecord(1));
  EXPECT_FALSE(v->GetTableRecord(-1));
  ListsPut(buffer.JOBCODE, "J2");
  plan.jobs.modified = 0;
  EXPECT_TRUE(v->AppendRecord());
  EXPECT_EQ(2, plan.jobs.count);
  EXPECT_STREQ("J2", plan.jobs.rows[1].JOBCODE);
  EXPECT_EQ(1, plan.jobs.modified);
  // A full table stays as it is.
  ListsPut(buffer.JOBCODE, "J3");
  EXPECT_FALSE(v->AppendRecord());
  EXPECT_EQ(2, plan.jobs.count);
  EXPECT_TRUE(v->CheckInvariants());
  EXPECT_TRUE(v->ClearTable());
  EXPECT_EQ(0, plan.jobs.count);
  EXPECT_EQ(2, plan.jobs.capacity);
  EXPECT_EQ(0, v->GetTableCount());
  v->LoadData(-1, -1);
  EXPECT_TRUE(v->CheckInvariants());
  EXPECT_EQ(0u, v->Grid().GetRowCount());
}

TEST_F(ListsWindowTest, ComputedListsReloadOnTheHintsTheyDependOn) {
  ListsPlan plan;
  ListsHost host(plan);
  plan.Job("J1", "L1", '0', 1);
  CQPlanUncrackV* u = Open<CQPlanUncrackV>();
  EXPECT_EQ(1u, u->Grid().GetRowCount());
  plan.Job("J2", "L1", '0', 2);
  Hint(HINT_DATA_EDITED, QVKIND_LOTDATA);  // another list's edit: nothing to do here
  EXPECT_EQ(1u, u->Grid().GetRowCount());
  Hint(HINT_DATA_EDITED, QVKIND_PLANDATA);  // the job list's edit reloads
  EXPECT_EQ(2u, u->Grid().GetRowCount());
  EXPECT_EQ("J2", std::string(u->Grid().GetValueRowCol(2, 1)));
  EXPECT_TRUE(u->CheckInvariants());

  plan.Lot("L1", 1, ListsAt(2026, 6, 1, 12), ListsAt(2026, 6, 1, 10));
  CQDelayLotV* d = Open<CQDelayLotV>();
  EXPECT_EQ(1u, d->Grid().GetRowCount());
  EXPECT_EQ("2", std::string(d->Grid().GetValueRowCol(1, 18)));
  plan.Lot("L2", 1, ListsAt(2026, 6, 1, 13), ListsAt(2026, 6, 1, 10));
  Hint(HINT_DATA_EDITED, QVKIND_PROCESSFORM);
  EXPECT_EQ(1u, d->Grid().GetRowCount());
  Hint(HINT_DATA_EDITED, QVKIND_LOTDATA);  // the lot list's edit rebuilds the late lots
  EXPECT_EQ(2u, d->Grid().GetRowCount());
  EXPECT_TRUE(d->CheckInvariants());

  // The process totals: a new unit re-reads the parameters; the time columns change only.
  plan.jobs.rows[0].ASSIGNFLAG[0] = '1';
  plan.jobs.rows[0].PRODUCTTIME = 7200;
  ListsPut(plan.jobs.rows[0].PROCESSCODE, "P1");
  CQProcessAmountV* p = Open<CQProcessAmountV>();
  ASSERT_EQ(1u, p->Grid().GetRowCount());
  EXPECT_EQ("120", std::string(p->Grid().GetValueRowCol(1, 6)));
  host.params["GR_PADATEUNIT"] = "1";
  Hint(HINT_PARAMS_CHANGED, 0);
  EXPECT_EQ("2", std::string(p->Grid().GetValueRowCol(1, 6)));
  EXPECT_EQ("1", std::string(p->Grid().GetValueRowCol(1, 5)));
  EXPECT_TRUE(p->CheckInvariants());
}

TEST_F(ListsWindowTest, UpdateHandlingTracesItsEntryAndWhichWayItLeft) {
  ListsPlan plan;
  ListsHost host(plan);
  plan.Job("J1", "L1", '0', 1);
  CQDelayLotV other;  // a view that is not the one told
  struct Case {
    CRuntimeClass* pClass;
    int nKind;  // 0: an update without a hint from another view
    UINT nViewId;
    const char* pszName;
    const char* pszEnd;
  };
  const Case cases[] = {
      {RUNTIME_CLASS(CQPlanUncrackV), HINT_DATA_EDITED, QVKIND_PLANDATA, "CQPlanUncrackV", "End0"},
      {RUNTIME_CLASS(CQPlanUncrackV), HINT_DATA_EDITED, QVKIND_LOTDATA, "CQPlanUncrackV", "End1"},
      {RUNTIME_CLASS(CQDelayLotV), HINT_DATA_EDITED, QVKIND_ORDERFORM, "CQDelayLotV", "End0"},
      {RUNTIME_CLASS(CQDelayLotV), 0, 0, "CQDelayLotV", "End0"},
      {RUNTIME_CLASS(CQDelayLotV), HINT_DATA_EDITED, QVKIND_PROCESSFORM, "CQDelayLotV", "End"},
      {RUNTIME_CLASS(CQInConsistencyV), HINT_DATA_EDITED, QVKIND_PLANDATA, "CQInConsistencyV", "End0"},
      {RUNTIME_CLASS(CQInConsistencyV), 0, 0, "CQInConsistencyV", "End1"},
      {RUNTIME_CLASS(CQInConsistencyV), HINT_RELOAD, 0, "CQInConsistencyV", "End2"},
      {RUNTIME_CLASS(CQProcessAmountV), HINT_PARAMS_CHANGED, 0, "CQProcessAmountV", "End"},
      {RUNTIME_CLASS(CQProcessAmountV), HINT_DATA_EDITED, QVKIND_PROCESSFORM, "CQProcessAmountV", "End"},
  };
  for (const Case& c : cases) {
    OpenClass(c.pClass, 1000, 400);
    host.trace.clear();
    if (c.nKind == 0) m_doc->UpdateAllViews(&other, 0, NULL);
    else Hint(c.nKind, c.nViewId);
    const std::vector<std::string> expected = {std::string(c.pszName) + "::OnUpdate 1",
                                               std::string(c.pszName) + "::OnUpdate " + c.pszEnd};
    EXPECT_EQ(host.trace, expected) << c.pszName << " " << c.nKind << " " << c.nViewId;
  }
}

TEST_F(ListsWindowTest, EveryReversedPairIsListedWhateverTheJobCapacity) {
  ListsPlan plan(3);
  ListsHost host(plan);
  plan.Lot("L1", 1, 0, 0);
  _job& a = plan.Job("A", "L1", '1', 1, ListsAt(2026, 6, 1, 0), ListsAt(2026, 6, 1, 30 % 24));
  a.JOBEND = ListsAt(2026, 6, 2, 6);
  _job& b = plan.Job("B", "L1", '1', 1, ListsAt(2026, 6, 1, 10), ListsAt(2026, 6, 1, 20));
  _job& c = plan.Job("C", "L1", '1', 1, ListsAt(2026, 6, 1, 5), ListsAt(2026, 6, 2, 1));
  ListsPut(a.CHILDJOBCODE, "B");
  ListsPut(a.PARENTJOBCODE, "C");
  ListsPut(b.CHILDJOBCODE, "C");
  ListsPut(b.PARENTJOBCODE, "C");
  ListsPut(c.CHILDJOBCODE, "A");
  ListsPut(c.PARENTJOBCODE, "A");
  CQInConsistencyV* v = Open<CQInConsistencyV>();
  EXPECT_EQ(5, v->GetTableCount());
  EXPECT_EQ(5u, v->Grid().GetRowCount());
  EXPECT_EQ(18, v->ColumnCount());
  EXPECT_TRUE(v->CheckInvariants());
}

// Another view's refresh brings the new pairs back under the filter the planner set: the rows
// shown are exactly the new rows that match it (not the old rows' hidden places), in table
// order, as one grid step "Sort".
TEST_F(ListsWindowTest, ReversedPairsRefreshKeepsTheFilter) {
  ListsPlan plan;
  ListsHost host(plan);
  plan.Lot("L1", 1, 0, 0);
  // A parent starting before its child: one pair (earlier = the child) per parent.
  auto pair = [&](const char* parent, const char* child, int nChildStart) {
    _job& c = plan.Job(child, "L1", '1', 1, ListsAt(2026, 6, 1, nChildStart), ListsAt(2026, 6, 1, 20));
    _job& p = plan.Job(parent, "L1", '1', 1, ListsAt(2026, 6, 1, 8), ListsAt(2026, 6, 1, 21));
    ListsPut(p.CHILDJOBCODE, child);
    return &c;
  };
  _job* a1 = pair("PA1", "A1", 10);
  pair("PB1", "B1", 10);
  CQInConsistencyV* v = Open<CQInConsistencyV>();
  CQBrowseCtl& g = v->Grid();
  ASSERT_EQ(2u, g.GetRowCount());
  auto shown = [&] {
    std::vector<std::string> codes;
    for (DWORD r = 1; r <= g.GetRowCount(); ++r)
      if (!g.IsRowHidden(r)) codes.push_back(std::string(g.GetValueRowCol(r, 5)));
    return codes;
  };
  v->TakeFilter(5, "A%", FALSE);
  EXPECT_EQ(std::vector<std::string>{"A1"}, shown());
  // A1 no longer starts after its parent; A2 comes after B1: the matching row moves down.
  a1->JOBSTART = ListsAt(2026, 6, 1, 7);
  pair("PA2", "A2", 9);
  CQDelayLotV other;
  m_doc->UpdateAllViews(&other, 0, NULL);
  ASSERT_EQ(2u, g.GetRowCount());
  EXPECT_EQ("B1", std::string(g.GetValueRowCol(1, 5)));
  EXPECT_EQ(std::vector<std::string>{"A2"}, shown());
  CObList& undo = g.GetParam()->GetUndoList();
  ASSERT_FALSE(undo.IsEmpty());
  EXPECT_EQ("Sort", std::string(static_cast<CGXCommand*>(undo.GetHead())->GetName()));
  EXPECT_TRUE(v->CheckInvariants());
  // Without a filter every new pair shows.
  v->TakeFilter(0, "", FALSE);
  pair("PC1", "C1", 11);
  m_doc->UpdateAllViews(&other, 0, NULL);
  EXPECT_EQ((std::vector<std::string>{"B1", "A2", "C1"}), shown());
  EXPECT_TRUE(v->CheckInvariants());
}

TEST_F(ListsWindowTest, AJumpKeySelectsTheRowHoldingIt) {
  ListsPlan plan;
  ListsHost host(plan);
  GoldenPlan(plan);
  // The job list jump (32936) searches "ｼﾞｮﾌﾞｺｰﾄﾞ", the reversed-pair jump (33040) the earlier
  // job's code; a key the list does not hold selects nothing.
  const struct {
    UINT nJump;
    UINT nTitle;
    const char* key;
    DWORD nRow;  // 0: not found
  } jumps[] = {
      {32936, 8121, "L3:P20:0001", 5}, {32936, 8121, "L2:P10:0001", 3}, {32936, 8121, "NO-SUCH-JOB", 0},
      {33040, 2914, "L1:P10:0001", 1}, {33040, 2914, "L1:P20:0001", 0},
  };
  for (const auto& j : jumps) {
    SCOPED_TRACE(j.key);
    CQBrowserForm* v = j.nJump == 32936 ? static_cast<CQBrowserForm*>(Open<CQPlanDataV>())
                                        : static_cast<CQBrowserForm*>(Open<CQInConsistencyV>());
    QVJumpKey key;
    key.nJump = j.nJump;
    key.strKey = j.key;
    key.strColumn = QVLoadText(j.nTitle);
    IQVJumpTarget* pTarget = dynamic_cast<IQVJumpTarget*>(static_cast<CView*>(v));
    ASSERT_TRUE(pTarget);
    EXPECT_EQ(j.nRow != 0, pTarget->Locate(key) != FALSE);
    DWORD r = 0, c = 0;
    if (j.nRow) {
      ASSERT_TRUE(v->Grid().GetCurrentCell(r, c));
      EXPECT_EQ(j.nRow, r);
      EXPECT_EQ(static_cast<DWORD>(v->FindColumn(key.strColumn)), c);
      EXPECT_TRUE(v->Grid().GetParam()->m_SelRects.IsRowInList(j.nRow));
      EXPECT_EQ(j.key, std::string(v->Grid().GetValueRowCol(r, c)));
    } else {
      EXPECT_FALSE(v->Grid().GetParam()->m_SelRects.IsRowInList(1));
    }
    EXPECT_TRUE(v->CheckInvariants());
  }
}

TEST_F(ListsWindowTest, CsvFilesOfTheComputedLists) {
  ListsPlan plan;
  ListsHost host(plan);
  GoldenPlan(plan);
  CPromptScript prompts(IDOK);
  const std::string folder = TempFolder();
  host.params["GT_LDCSVDNAME"] = folder;
  host.params["GR_PADATEUNIT"] = "1";
  const struct {
    const char* golden;
    const char* key;
    std::function<CQBrowserForm*()> open;
  } lists[] = {
      {"lists_unassigned.csv", "GR_ULCSVFNAME", [&] { return Open<CQPlanUncrackV>(); }},
      {"lists_latelots.csv", "GR_DLCSVFNAME", [&] { return Open<CQDelayLotV>(); }},
      {"lists_reversed.csv", "GR_ICCSVFNAME", [&] { return Open<CQInConsistencyV>(); }},
      {"lists_processes.csv", "GR_PACSVFNAME", [&] { return Open<CQProcessAmountV>(); }},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.golden);
    host.params[l.key] = l.golden;
    const std::string path = folder + "\\" + l.golden;
    DeleteFileA(path.c_str());
    CQBrowserForm* v = l.open();
    v->SendMessage(WM_COMMAND, QVCMD_LIST_CSV, 0);
    const std::string actual = ReadAll(path);
    const std::string golden = QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/" + l.golden);
    const std::string want = ReadAll(golden);
    if (actual != want) {
      std::ofstream(golden + ".actual", std::ios::binary) << actual;
      ADD_FAILURE() << "differs from " << golden << " (written beside it as .actual)";
    }
    // The title and folder chosen are stored, and proposed at the next export.
    EXPECT_EQ(l.golden, host.params[l.key]);
    EXPECT_EQ(folder, host.params["GT_LDCSVDNAME"]);
    DeleteFileA(path.c_str());
    v->SendMessage(WM_COMMAND, QVCMD_LIST_CSV, 0);
    EXPECT_EQ(want, ReadAll(path)) << "the next export proposes the same file";
    DeleteFileA(path.c_str());
  }
  // Cancel writes nothing and keeps the parameters.
  CPromptScript cancel(IDCANCEL);
  CQBrowserForm* v = Open<CQPlanUncrackV>();
  v->SendMessage(WM_COMMAND, QVCMD_LIST_CSV, 0);
  EXPECT_EQ("", ReadAll(folder + "\\lists_unassigned.csv"));
  EXPECT_EQ("lists_unassigned.csv", host.params["GR_ULCSVFNAME"]);
}

TEST_F(ListsWindowTest, CsvFailuresAreReportedNeverSaved) {
  ListsPlan plan;
  ListsHost host(plan);
  GoldenPlan(plan);
  CQPlanUncrackV* v = Open<CQPlanUncrackV>();
  CString strError;
  // A file that cannot be made, and a device that takes no byte after it opened.
  EXPECT_FALSE(v->WriteCsv("Z:\\no\\such\\folder\\x.csv", strError));
  EXPECT_EQ(0, strError.Find("このファイル( Z:\\no\\such\\folder\\x.csv )は保存することが出来ません。 - "))
      << (LPCSTR)strError;
  strError.Empty();
  EXPECT_FALSE(v->WriteCsv("Z:\\dev\\full", strError));
  EXPECT_EQ(0, strError.Find("このファイル( Z:\\dev\\full )は保存することが出来ません。 - ")) << (LPCSTR)strError;
  // Through the command: the message is shown, and nothing says it was saved.
  CPromptScript prompts(IDOK);
  host.params["GT_LDCSVDNAME"] = "Z:\\dev";
  host.params["GR_ULCSVFNAME"] = "full";
  v->SendMessage(WM_COMMAND, QVCMD_LIST_CSV, 0);
  bool bShown = false;
  for (int i = 0; i < prompts.GetCount(); ++i) bShown |= prompts.GetText(i).Find("Z:\\dev\\full") >= 0;
  EXPECT_TRUE(bShown);
}

TEST_F(ListsWindowTest, JobListPicture) {
  ListsPlan plan;
  ListsHost host(plan);
  GoldenPlan(plan);
  CQPlanDataV* v = Open<CQPlanDataV>(900, 260);
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->GetSafeHwnd(), img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/lists_joblist.bmp"), 8, 40));
}
