// The grid form's model without a window: the working copy's rows and row order, the count of
// pending changes behind the Apply button, the enabled commands, the control layout and the
// answers to the close question and the commit request.
#include "CQFormModel.h"

#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

#pragma pack(push, 1)
struct FmRecord {
  char code[9];
  int number;
};
#pragma pack(pop)

const _formcolumn kFmColumns[] = {
    {"code", QVKEY_START, 0, QVCOL_TEXT, 1, offsetof(FmRecord, code), 8, QVDEF_NONE, 0, ""},
    {"number", QVKEY_NONE, 0, QVCOL_INT32, 0, offsetof(FmRecord, number), 4, QVDEF_NUMBER, 100, ""},
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};

class FormModel : public ::testing::Test {
protected:
  CQFormModel model{CQFormModel::GRID_FORM};
  std::vector<FmRecord> shared;

  void SetUp() override {
    model.SetColumns(kFmColumns);
    model.SetRecordSize(sizeof(FmRecord));
    for (int i = 0; i < 4; ++i) {
      FmRecord r = {};
      r.code[0] = static_cast<char>('A' + i);
      r.number = i;
      shared.push_back(r);
    }
  }
  void Load(int nCount) {
    model.Load(shared.data(), nCount, nCount);
    ASSERT_TRUE(model.CheckInvariants());
  }
  // The codes in grid row order.
  std::string Codes() const {
    std::string s;
    for (DWORD r = 1; r <= static_cast<DWORD>(model.RowCount()); ++r) {
      CString t = model.CellText(r, 1);
      s += t.IsEmpty() ? std::string("_") : std::string(t);
    }
    return s;
  }
  std::vector<int> Order() const { return model.RowOrder(); }
};

// An editable copy reads the shared records until its first write, which copies them (in
// their places, so a row order stays valid); the copy then keeps every edit private. A viewer
// never copies.
TEST_F(FormModel, EditableCopyIsMadeByTheFirstWriteAndStaysPrivate) {
  Load(3);
  EXPECT_FALSE(model.IsPrivateCopy());
  shared[1].code[0] = 'Y';
  EXPECT_STREQ("Y", model.CellText(2, 1)) << "read in place before the first write";
  ASSERT_TRUE(model.SetRowOrder({2, 0, 1}));
  EXPECT_EQ(QVCheckResult::PASSED, model.CheckRows().kind);
  EXPECT_FALSE(model.StoreCell(0, 1, "x"));
  EXPECT_FALSE(model.StoreCell(4, 1, "x"));
  EXPECT_FALSE(model.StoreCell(1, 0, "x"));
  EXPECT_FALSE(model.IsPrivateCopy()) << "reads, a row order and refused stores make no copy";
  EXPECT_TRUE(model.CheckInvariants());

  ASSERT_TRUE(model.StoreCell(1, 1, "Z"));  // grid row 1 is record 2
  EXPECT_TRUE(model.IsPrivateCopy());
  EXPECT_TRUE(model.CheckInvariants());
  EXPECT_STREQ("C", shared[2].code) << "the shared table is written only by Apply";
  EXPECT_EQ("ZAY", Codes());
  shared[0].code[0] = 'Q';
  EXPECT_EQ("ZAY", Codes()) << "after the copy the shared records are not read";
  Load(3);
  EXPECT_FALSE(model.IsPrivateCopy()) << "a reload reads in place again";
  EXPECT_EQ("QYC", Codes());

  model.SetEditable(FALSE);
  Load(3);
  EXPECT_FALSE(model.IsPrivateCopy());
  EXPECT_STREQ("Y", model.CellText(2, 1));
  EXPECT_FALSE(model.StoreCell(1, 1, "W"));
  EXPECT_FALSE(model.InsertRows(1, 1));
  EXPECT_FALSE(model.RemoveRows(1, 1));
  EXPECT_FALSE(model.EnsurePrivateCopy());
  EXPECT_FALSE(model.IsPrivateCopy());
  EXPECT_STREQ("Q", shared[0].code);
  EXPECT_TRUE(model.CheckInvariants());
}

// With a record source the records read in place come from wherever the source says they
// are now (a re-sized table moves its array) and only up to its present count; the copy
// takes the rows as they read at that moment.
TEST_F(FormModel, ReadsInPlaceFollowTheRecordSource) {
  std::vector<FmRecord> table(shared);
  QVRecordView now;
  now.pRecords = table.data();
  now.nCount = 4;
  model.SetRecordSource([&now] { return now; });
  model.Load(table.data(), 4, 4);
  EXPECT_EQ("ABCD", Codes());
  std::vector<FmRecord> moved(table);  // the table re-sized: its records elsewhere
  moved[1].code[0] = 'M';
  memset(table.data(), 0x5A, table.size() * sizeof(FmRecord));
  now.pRecords = moved.data();
  EXPECT_EQ("AMCD", Codes());
  now.nCount = 2;  // shrunk: rows past its count show nothing
  EXPECT_EQ("AM__", Codes());
  EXPECT_TRUE(model.RecordOfRow(3) == NULL);
  EXPECT_TRUE(model.CheckInvariants());
  ASSERT_TRUE(model.StoreCell(2, 2, "7"));
  EXPECT_EQ("AM__", Codes()) << "the copy holds what read, zeros past the count";
  EXPECT_EQ(7, reinterpret_cast<const FmRecord*>(model.RecordOfRow(2))->number);
  EXPECT_EQ(1, moved[1].number);
  EXPECT_TRUE(model.CheckInvariants());
}

// The working-copy row cases: insert before row 1, insert into a sorted order, remove from it,
// append to a full copy.
TEST_F(FormModel, RowsFollowInsertionRemovalAndOrder) {
  Load(3);
  ASSERT_TRUE(model.InsertRows(1, 1));
  EXPECT_TRUE(model.CheckInvariants());
  EXPECT_EQ("_ABC", Codes());
  EXPECT_EQ(4, model.Capacity()) << "a full copy grows by exactly the rows needed";

  Load(3);
  ASSERT_TRUE(model.SetRowOrder({2, 0, 1}));
  EXPECT_EQ("CAB", Codes());
  ASSERT_TRUE(model.InsertRows(2, 1));
  EXPECT_TRUE(model.CheckInvariants());
  EXPECT_EQ((std::vector<int>{3, 1, 0, 2}), Order());
  EXPECT_EQ("C_AB", Codes());
  ASSERT_TRUE(model.RemoveRows(2, 3));
  EXPECT_TRUE(model.CheckInvariants());
  EXPECT_EQ((std::vector<int>{1, 0}), Order());
  EXPECT_EQ("CB", Codes());

  EXPECT_FALSE(model.SetRowOrder({0, 0})) << "no permutation";
  EXPECT_FALSE(model.RemoveRows(2, 5));
  EXPECT_FALSE(model.InsertRows(4, 1)) << "past the end + 1";
  ASSERT_TRUE(model.InsertRows(3, 2));
  EXPECT_EQ("CB__", Codes());
  EXPECT_TRUE(model.CheckInvariants());
}

// One step per line: the operation and the count and Apply state after it.
TEST_F(FormModel, ChangeCountDrivesApply) {
  Load(3);
  struct Step {
    const char* what;
    int type;  // -1: reset (apply)
    const char* name;
    int count;
    bool apply;
  };
  const Step undoThenRedo[] = {
      {"edit", QVGRIDCMD_NEW, "Cells", 1, true},
      {"apply", -1, NULL, 0, false},
      {"undo", QVGRIDCMD_UNDO, "Cells", -1, true},
      {"redo", QVGRIDCMD_REDO, "Cells", 0, false},
      {"widths", QVGRIDCMD_NEW, "Change Column Widths", 0, false},
      {"sort", QVGRIDCMD_NEW, "Sort Rows", 0, false},
      {"rollback", QVGRIDCMD_ROLLBACK, "Cells", 0, false},
  };
  const Step undoThenEdit[] = {
      {"edit", QVGRIDCMD_NEW, "Cells", 1, true},
      {"apply", -1, NULL, 0, false},
      {"undo", QVGRIDCMD_UNDO, "Cells", -1, true},
      {"new edit", QVGRIDCMD_NEW, "Cells", 1, true},
      {"undo", QVGRIDCMD_UNDO, "Cells", -1, true},
      {"redo", QVGRIDCMD_REDO, "Cells", 1, true},
      {"apply", -1, NULL, 0, false},
      {"edit", QVGRIDCMD_NEW, "Cells", 1, true},
      {"undo", QVGRIDCMD_UNDO, "Cells", 0, false},
  };
  for (const auto* seq : {undoThenRedo, undoThenEdit}) {
    const size_t n = seq == undoThenRedo ? sizeof(undoThenRedo) / sizeof(Step) : sizeof(undoThenEdit) / sizeof(Step);
    model.SetModified(FALSE);
    for (size_t i = 0; i < n; ++i) {
      const Step& s = seq[i];
      SCOPED_TRACE(std::to_string(i) + " " + s.what);
      if (s.type < 0) model.SetModified(FALSE);
      else model.OnGridCommand(s.type, s.name);
      EXPECT_EQ(s.count, model.ChangeCount());
      EXPECT_EQ(s.apply, model.IsApplyEnabled() != FALSE);
      EXPECT_TRUE(model.CheckInvariants());
    }
  }
  // The browse grid's longer list of layout commands; SetModified(TRUE) after an undo.
  EXPECT_FALSE(CQFormModel::IsLayoutCommand(CQFormModel::GRID_FORM, "Freeze Columns"));
  EXPECT_TRUE(CQFormModel::IsLayoutCommand(CQFormModel::BROWSER_FORM, "Freeze Columns"));
  model.SetModified(FALSE);
  model.OnGridCommand(QVGRIDCMD_UNDO, "Cells");
  model.SetModified(TRUE);
  EXPECT_EQ(1, model.ChangeCount());
  EXPECT_TRUE(model.ChangesLost());
  model.OnGridCommand(QVGRIDCMD_UNDO, "Cells");
  EXPECT_EQ(-1, model.ChangeCount());
  // A viewer form counts nothing.
  model.SetEditable(FALSE);
  model.SetModified(FALSE);
  EXPECT_FALSE(model.OnGridCommand(QVGRIDCMD_NEW, "Cells"));
  EXPECT_FALSE(model.IsApplyEnabled());
}

TEST_F(FormModel, LayoutMarks) {
  model.OnRowHeightDragged(3);
  EXPECT_FALSE(model.IsLayoutChanged()) << "a data row's height is no layout";
  model.OnRowHeightDragged(0);
  EXPECT_TRUE(model.IsLayoutChanged());
  model.SetLayoutChanged(FALSE);
  model.OnColWidthDragged();
  EXPECT_TRUE(model.IsLayoutChanged());
}

TEST_F(FormModel, ButtonsAndGridFollowTheClientSize) {
  Load(3);
  const CSize button(80, 24);
  QVFormLayout lay = model.Layout(600, 400, button);
  EXPECT_TRUE(lay.bButtons);
  EXPECT_EQ(CRect(0, 0, 600, 374), lay.rcGrid);
  EXPECT_EQ(CPoint(600 - 170, 376), lay.ptClose);
  EXPECT_EQ(CPoint(600 - 85, 376), lay.ptApply);
  lay = model.Layout(600, 20, button);  // below h + 5
  EXPECT_EQ(24 + 7, lay.ptClose.y);
  EXPECT_EQ(24 + 7, lay.ptApply.y);
  model.SetWritable(FALSE);
  lay = model.Layout(600, 400, button);
  EXPECT_FALSE(lay.bButtons);
  EXPECT_EQ(CRect(0, 0, 600, 400), lay.rcGrid);
  model.SetWritable(TRUE);
  model.SetEditable(FALSE);
  EXPECT_FALSE(model.Layout(600, 400, button).bButtons);
}

TEST_F(FormModel, CommandsByWriteAccessAndSelection) {
  Load(3);
  QVFormCmdState st;
  st.selKind = QVSEL_CELL;
  st.bSingleRange = st.bCanCut = st.bCanCopy = st.bCanPaste = st.bCanClear = TRUE;
  const UINT writeCmds[] = {QVCMD_CUT,           QVCMD_COPY,           QVCMD_PASTE,      QVCMD_DELETE,
                            QVCMD_INSERT_RECORD, QVCMD_APPEND_RECORD, QVCMD_REMOVE_RECORDS, QVCMD_SELECT_ALL,
                            QVCMD_CHANGE_ITEM_CODE, QVCMD_DELETE_ORDER};
  for (UINT id : writeCmds) EXPECT_TRUE(model.IsCommandEnabled(id, st)) << id;
  model.SetWritable(FALSE);
  for (UINT id : writeCmds) EXPECT_FALSE(model.IsCommandEnabled(id, st)) << id;
  for (UINT id : {QVCMD_SEARCH, QVCMD_FILTER, QVCMD_SORT, QVCMD_HELP, QVCMD_CLOSE, QVCMD_PRINT})
    EXPECT_TRUE(model.IsCommandEnabled(id, st)) << id;
  model.SetWritable(TRUE);
  st.selKind = QVSEL_COL;
  EXPECT_FALSE(model.IsCommandEnabled(QVCMD_INSERT_RECORD, st));
  EXPECT_FALSE(model.IsCommandEnabled(QVCMD_REMOVE_RECORDS, st));
  st.selKind = QVSEL_ROWS;
  EXPECT_TRUE(model.IsCommandEnabled(QVCMD_REMOVE_RECORDS, st));
  EXPECT_FALSE(model.IsCommandEnabled(QVCMD_INSERT_RECORD, st));
  Load(0);
  for (UINT id : {QVCMD_SEARCH, QVCMD_CUT, QVCMD_DELETE, QVCMD_SELECT_ALL}) EXPECT_FALSE(model.IsCommandEnabled(id, st));
}

// The plan-data and lot-data lists keep delete and the record commands off, editable or not.
TEST(FormModelBrowser, ProtectedListsKeepRecordCommandsOff) {
  QVFormCmdState st;
  st.selKind = QVSEL_ROW;
  st.bSingleRange = st.bCanClear = TRUE;
  std::vector<FmRecord> recs(3);
  for (const char* layout : {"LQPLANDATAV", "LQLOTDATAV", "LQJOBLIST"}) {
    CQFormModel m(CQFormModel::BROWSER_FORM);
    m.SetColumns(kFmColumns);
    m.SetRecordSize(sizeof(FmRecord));
    m.SetLayoutName(layout);
    m.Load(recs.data(), 2, 3);
    const bool open = strcmp(layout, "LQJOBLIST") == 0;
    for (UINT id : {QVCMD_DELETE, QVCMD_INSERT_RECORD, QVCMD_APPEND_RECORD, QVCMD_REMOVE_RECORDS})
      EXPECT_EQ(open, m.IsCommandEnabled(id, st) != FALSE) << layout << " " << id;
    EXPECT_FALSE(m.IsCommandEnabled(QVCMD_CHANGE_ITEM_CODE, st)) << "not a browser command";
    EXPECT_TRUE(m.CheckInvariants());
  }
}

TEST(FormDecisions, CloseQuestion) {
  EXPECT_EQ(1, QVDecideClose(FALSE, IDCANCEL).nAnswer);
  EXPECT_EQ(0, QVDecideClose(TRUE, IDCANCEL).nAnswer);
  EXPECT_FALSE(QVDecideClose(TRUE, IDCANCEL).bApply);
  EXPECT_EQ(1, QVDecideClose(TRUE, IDNO).nAnswer);
  EXPECT_FALSE(QVDecideClose(TRUE, IDNO).bApply);
  EXPECT_TRUE(QVDecideClose(TRUE, IDYES).bApply);
}

// The commit request: the answer word 0-2 in, the dialog's results 0-3, the answer out.
TEST(FormDecisions, CommitRequestTable) {
  struct {
    int answerIn;
    int dialog;  // -1: not asked
    bool ask;
    bool apply;
    int answerOut;
  } const cases[] = {
      {1, -1, false, true, 1}, {2, -1, false, false, 2}, {0, -1, true, false, 0},
      {0, 0, false, true, 1},  {0, 1, false, true, 0},   {0, 2, false, false, 0}, {0, 3, false, false, 2},
  };
  for (const auto& c : cases) {
    const QVCommitDecision d = QVDecideCommit(TRUE, c.answerIn, c.dialog);
    EXPECT_EQ(c.ask, d.bAsk != FALSE) << c.answerIn << "/" << c.dialog;
    EXPECT_EQ(c.apply, d.bApply != FALSE) << c.answerIn << "/" << c.dialog;
    EXPECT_EQ(c.answerOut, d.nAnswer) << c.answerIn << "/" << c.dialog;
  }
  for (int a = 0; a <= 2; ++a) {
    const QVCommitDecision d = QVDecideCommit(FALSE, a, -1);
    EXPECT_FALSE(d.bAsk || d.bApply);
    EXPECT_EQ(a, d.nAnswer);
  }
}

}  // namespace
