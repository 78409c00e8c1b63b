// The detailed calendar's month without a window: the week rows of a month, which days a
// record marks for the chosen resources or groups, the undefined-resource entry, the day
// selection by drag, removals by record address and the additions for the chosen resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CQDetailCalModel.h"
#include "CalendarTestSupport.h"

namespace detailmodel {


_optioncalendar Detail(const char* res, const char* shift, __time64_t start, __time64_t end) {
  _optioncalendar r = {};
  storetest::SetText(r.RESCODE, res);
  storetest::SetText(r.SHIFTCODE, shift);
  r.STARTDATETIME = start;
  r.ENDDATETIME = end;
  r.QTY = 1;
  return r;
}

_resource Res(const char* code, const char* group) {
  _resource r = mastertest::Resource(code);
  storetest::SetText(r.RESGROUPCODE, group);
  return r;
}

class DetailCalModel : public caltest::CalendarTest {
protected:
  void Open(const std::vector<_optioncalendar>& details) {
    mastertest::MasterRecords r;
    r.resources = {Res("R1", "G1"), Res("R2", "G1"), Res("R3", "G2"), Res("R4", "")};
    r.optionCalendars = details;
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r));
    model_.m_pMaster = &master_;
    model_.m_pKeys = &keys_;
    model_.FillEntries("");
  }

  void ShowMonth(int y, int m) {
    model_.LayoutMonth(AfxLocalTime64(y, m, 1));
    model_.AttachEntries();
    EXPECT_TRUE(model_.CheckInvariants());
  }

  // The days of month shown that have entries.
  std::vector<int> MarkedDays() const {
    std::vector<int> days;
    for (const QVDetailDay& cell : model_.m_cells) {
      if (!cell.bHasDay || cell.entries.empty()) continue;
      struct tm t = {};
      _localtime64_s(&t, &cell.tDate);
      days.push_back(t.tm_mday);
    }
    return days;
  }

  int CellOfDay(int d) const {
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i) {
      struct tm t = {};
      if (model_.m_cells[i].bHasDay && _localtime64_s(&t, &model_.m_cells[i].tDate) == 0 && t.tm_mday == d) return i;
    }
    return -1;
  }

  void SelectResources(const std::vector<BOOL>& selected, BOOL bRoot = FALSE) {
    model_.ApplyPaneSelection(TRUE, selected, bRoot);
    model_.AttachEntries();
  }

  CQDetailCalModel model_;
};

// Week rows: a month starting on a Saturday has one day in its first row; a 31-day month
// starting on a Friday or a Saturday needs all six rows; February 2009 (Sunday, 28 days) four.
TEST_F(DetailCalModel, WeekRowsOfAMonth) {
  ASSERT_NO_FATAL_FAILURE(Open({}));
  const struct {
    int y, m;
    int firstRowDays, rows;
  } cases[] = {{2009, 8, 1, 6}, {2010, 1, 2, 6}, {2009, 2, 7, 4}, {2009, 3, 7, 5}, {2010, 5, 1, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m));
    ShowMonth(c.y, c.m);
    int nFirstRow = 0, nLastRow = -1;
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i) {
      if (!model_.m_cells[i].bHasDay) continue;
      if (i < CQDetailCalModel::COLS) ++nFirstRow;
      nLastRow = i / CQDetailCalModel::COLS;
    }
    EXPECT_EQ(c.firstRowDays, nFirstRow);
    EXPECT_EQ(c.rows, nLastRow + 1);
    EXPECT_EQ(AfxLocalTime64(c.y, c.m, 1), CQDetailCalModel::MonthStartOf(AfxLocalTime64(c.y, c.m, 17, 13, 5, 0)));
  }
}

// A record from 2009-03-30 08:00 to 2009-04-02 00:00 without a shift marks March 30 and 31
// and April 1; with a shift it also marks April 2. Nothing chosen marks nothing; the root of
// the resource pane shows every resource's records; a group shows its own code's records.
TEST_F(DetailCalModel, MarkedDaysForTheChoice) {
  const __time64_t s = AfxLocalTime64(2009, 3, 30, 8, 0, 0), e = AfxLocalTime64(2009, 4, 2, 0, 0, 0);
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", "", s, e), Detail("R2", "D1", s, e), Detail("G2", "", s, s + 3600)}));
  const struct {
    const char* name;
    std::vector<BOOL> resources;
    BOOL root;
    std::vector<int> march, april;
  } cases[] = {
      {"nothing chosen", {}, FALSE, {}, {}},
      {"R1, no shift", {TRUE}, FALSE, {30, 31}, {1}},
      {"R2, a shift", {FALSE, TRUE}, FALSE, {30, 31}, {1, 2}},
      {"root", {}, TRUE, {30, 31}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.resources.empty() && !c.root) {
      model_.FillEntries("");  // as the page opens without an initial resource
    } else {
      SelectResources(c.resources, c.root);
    }
    ShowMonth(2009, 3);
    EXPECT_EQ(c.march, MarkedDays());
    ShowMonth(2009, 4);
    EXPECT_EQ(c.april, MarkedDays());
  }
  // The group pane: group G2's own record only; its "all" shows the group codes' records.
  model_.ApplyPaneSelection(FALSE, {FALSE, TRUE}, FALSE);
  ShowMonth(2009, 3);
  EXPECT_EQ(std::vector<int>{30}, MarkedDays());
  ASSERT_EQ(1u, model_.m_cells[CellOfDay(30)].entries.size());
  EXPECT_EQ("G2", QVFieldString(model_.m_cells[CellOfDay(30)].entries[0]->RESCODE));
  EXPECT_EQ(0, model_.m_resources[0]->m_bSelected) << "the other pane's choice is dropped";
}

// The undefined-resource entry: appended while a record's code is neither a resource nor a
// group; choosing it shows those records; it goes at the next update after them.
TEST_F(DetailCalModel, TheUndefinedResourceEntry) {
  const __time64_t s = AfxLocalTime64(2009, 5, 10), e = AfxLocalTime64(2009, 5, 11);
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", "", s, e), Detail("GONE", "", s + 86400, e + 86400)}));
  ASSERT_EQ(1, model_.UpdateUndefinedEntry(FALSE));
  ASSERT_EQ(5u, model_.m_resources.size());
  EXPECT_EQ(CString("*未定義資源"), model_.m_resources.back()->m_strCode);
  SelectResources({FALSE, FALSE, FALSE, FALSE, TRUE});
  ShowMonth(2009, 5);
  EXPECT_EQ(std::vector<int>{11}, MarkedDays());
  EXPECT_EQ(0, model_.UpdateUndefinedEntry(TRUE)) << "still there while the record is";

  EXPECT_EQ(1, model_.RemoveRecords({master_.m_optioncalendar.GetAt(1)}));
  EXPECT_EQ(-1, model_.UpdateUndefinedEntry(TRUE));
  EXPECT_EQ(4u, model_.m_resources.size());
  EXPECT_EQ(0, model_.m_bUndefined);
  EXPECT_TRUE(model_.CheckInvariants());
}

// A drag from the 20th back to the 10th selects only the 20th; forward it selects the run;
// removing the entries of a day whose record spans several days removes it from all of them.
TEST_F(DetailCalModel, DragSelectionAndRemovalOfADaysEntries) {
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", "", AfxLocalTime64(2009, 5, 9), AfxLocalTime64(2009, 5, 13)),
                                Detail("R1", "", AfxLocalTime64(2009, 5, 20), AfxLocalTime64(2009, 5, 21))}));
  SelectResources({TRUE});
  ShowMonth(2009, 5);
  model_.SelectRange(CellOfDay(20), CellOfDay(10));
  EXPECT_EQ(CellOfDay(20), model_.FirstSelectedCell());
  int nSelected = 0;
  for (const QVDetailDay& cell : model_.m_cells) nSelected += cell.bSelected ? 1 : 0;
  EXPECT_EQ(1, nSelected);
  model_.SelectRange(CellOfDay(10), CellOfDay(20));
  nSelected = 0;
  for (const QVDetailDay& cell : model_.m_cells) nSelected += cell.bSelected ? 1 : 0;
  EXPECT_EQ(11, nSelected);

  EXPECT_EQ((std::vector<int>{9, 10, 11, 12, 20}), MarkedDays());
  const std::vector<_optioncalendar*> day11 = model_.m_cells[CellOfDay(11)].entries;
  EXPECT_EQ(1, model_.RemoveRecords({day11.begin(), day11.end()}));
  EXPECT_EQ(std::vector<int>{20}, MarkedDays());
  EXPECT_EQ(1, master_.m_optioncalendar.GetCount());
  EXPECT_TRUE(model_.CheckInvariants());
}

// Records at table indexes 5 and 3 removed together: exactly those two go, the others keep
// their order; an address outside the table is ignored; nothing goes while read-only.
TEST_F(DetailCalModel, RemovingRecordsByAddress) {
  std::vector<_optioncalendar> details;
  for (int i = 0; i < 7; ++i)
    details.push_back(Detail(("C" + std::to_string(i)).c_str(), "", AfxLocalTime64(2009, 5, 1 + i),
                             AfxLocalTime64(2009, 5, 2 + i)));
  ASSERT_NO_FATAL_FAILURE(Open(details));
  SetWritable(FALSE);
  EXPECT_EQ(0, model_.RemoveRecords({master_.m_optioncalendar.GetAt(5)}));
  EXPECT_EQ(7, master_.m_optioncalendar.GetCount());
  SetWritable(TRUE);
  _optioncalendar stray = details[0];
  EXPECT_EQ(2, model_.RemoveRecords({master_.m_optioncalendar.GetAt(5), master_.m_optioncalendar.GetAt(3), &stray}));
  std::vector<std::string> codes;
  for (int i = 0; i < master_.m_optioncalendar.GetCount(); ++i) codes.push_back(QVFieldString(master_.m_optioncalendar.GetAt(i)->RESCODE));
  EXPECT_EQ((std::vector<std::string>{"C0", "C1", "C2", "C4", "C6"}), codes);
  // The last record: the table is emptied.
  EXPECT_EQ(5, model_.RemoveRecords({master_.m_optioncalendar.GetAt(0), master_.m_optioncalendar.GetAt(1),
                                     master_.m_optioncalendar.GetAt(2), master_.m_optioncalendar.GetAt(3),
                                     master_.m_optioncalendar.GetAt(4)}));
  EXPECT_EQ(0, master_.m_optioncalendar.GetCount());
}

// Additions for the choice: three selected resources get three records; a target that
// already has the key is skipped; every resource of the root leaves the undefined entry out;
// one selection appends the record as it is, the undefined code nothing.
TEST_F(DetailCalModel, AdditionsForTheChoice) {
  const __time64_t s = AfxLocalTime64(2009, 5, 1), e = AfxLocalTime64(2009, 5, 2);
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R3", "", s, e), Detail("GONE", "", s, e)}));
  model_.UpdateUndefinedEntry(FALSE);
  CString strError;
  SelectResources({TRUE, TRUE, TRUE});
  CString strFirst;
  EXPECT_TRUE(model_.GetFirstSelectedCode(strFirst));
  EXPECT_EQ(CString("R1"), strFirst);
  ASSERT_TRUE(model_.AddForSelection(Detail("R1", "", s, e), strError));
  std::vector<std::string> codes;
  for (int i = 0; i < master_.m_optioncalendar.GetCount(); ++i) codes.push_back(QVFieldString(master_.m_optioncalendar.GetAt(i)->RESCODE));
  EXPECT_EQ((std::vector<std::string>{"R3", "GONE", "R1", "R2"}), codes) << "R3 had the key already";

  SelectResources({}, TRUE);
  ASSERT_TRUE(model_.AddForSelection(Detail("R1", "", e, e + 86400), strError));
  EXPECT_EQ(8, master_.m_optioncalendar.GetCount()) << "R1 to R4, none for the undefined entry";
  for (int i = 4; i < 8; ++i) EXPECT_NE("*未定義資源", QVFieldString(master_.m_optioncalendar.GetAt(i)->RESCODE));

  SelectResources({FALSE, FALSE, FALSE, FALSE, TRUE});
  ASSERT_TRUE(model_.AddForSelection(Detail("*未定義資源", "", s, e), strError));
  EXPECT_EQ(8, master_.m_optioncalendar.GetCount());
  SelectResources({FALSE, TRUE});
  ASSERT_TRUE(model_.AddForSelection(Detail("R2", "D1", s, s + 1), strError));
  EXPECT_EQ(9, master_.m_optioncalendar.GetCount());
}

// A failed growth adds nothing and hands back the store's error text.
TEST_F(DetailCalModel, AFailedGrowthAddsNothing) {
  const __time64_t s = AfxLocalTime64(2009, 5, 1), e = AfxLocalTime64(2009, 5, 2);
  ASSERT_NO_FATAL_FAILURE(Open({}));
  FillToCapacity(master_.m_optioncalendar, Detail("R4", "", s - 86400, s));
  const int nBefore = master_.m_optioncalendar.GetCount();
  for (const std::vector<BOOL>& choice : {std::vector<BOOL>{TRUE}, std::vector<BOOL>{TRUE, TRUE}}) {
    SCOPED_TRACE(choice.size());
    SelectResources(choice);
    FailNextGrowth();
    CString strError;
    EXPECT_FALSE(model_.AddForSelection(Detail("R1", "", s, e), strError));
    EXPECT_EQ(0, strError.Find("Creation of temporary file[")) << (LPCSTR)strError;
    EXPECT_EQ(nBefore, master_.m_optioncalendar.GetCount());
  }
}

// An addition attaches only the appended records: after a growth that moved the table, the
// days keep their records at the new addresses and gain the new ones of the choice, the same
// as attaching everything again.
TEST_F(DetailCalModel, AttachingOnlyTheAddedRecords) {
  const __time64_t s = AfxLocalTime64(2009, 5, 4), e = AfxLocalTime64(2009, 5, 6);
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", "", s, e), Detail("R2", "", s, e)}));
  SelectResources({TRUE, FALSE, TRUE});
  ShowMonth(2009, 5);
  FillToCapacity(master_.m_optioncalendar, Detail("R4", "", s, e));
  const std::vector<int> before = MarkedDays();
  const int nBefore = master_.m_optioncalendar.GetCount();
  const void* pOld = master_.m_optioncalendar.GetAt(0);
  CString strError;
  ASSERT_TRUE(model_.AddForSelection(Detail("R1", "", AfxLocalTime64(2009, 5, 20), AfxLocalTime64(2009, 5, 22)), strError));
  ASSERT_EQ(nBefore + 2, master_.m_optioncalendar.GetCount()) << "R1 and R3";
  ASSERT_NE(pOld, static_cast<const void*>(master_.m_optioncalendar.GetAt(0))) << "the growth moved the table";
  model_.AttachAdded(nBefore, pOld);
  EXPECT_TRUE(model_.CheckInvariants());
  std::vector<std::vector<_optioncalendar*>> incremental;
  for (const QVDetailDay& cell : model_.m_cells) incremental.push_back(cell.entries);
  model_.AttachEntries();
  for (int i = 0; i < CQDetailCalModel::CELLS; ++i) EXPECT_EQ(model_.m_cells[i].entries, incremental[i]) << i;
  std::vector<int> expected = before;
  expected.push_back(20);
  expected.push_back(21);
  EXPECT_EQ(expected, MarkedDays());
}

}  // namespace detailmodel
