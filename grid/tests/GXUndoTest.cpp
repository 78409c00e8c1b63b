// Undo and redo: commands, menu texts, the list limit and transactions.
#include "GXGridTestSupport.h"

namespace {

// The fixture gives each test a fresh grid, changes it and reads the outcome from stored cell
// values and from the undo and redo lists of the grid's param object. An undone command turns up
// in the redo list, and a new change empties that list. Commands made between BeginTrans and
// CommitTrans gather in one block. Several tests call EmptyUndoList after preparing the cells, so
// that only the changes under test are left to undo.
class GridUndoTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    grid.reset(new CTestGrid);
    grid->Init(10, 5);
  }
  void TearDown() override {
    // The grid has to go first, while what the base class set up still exists.
    grid.reset();
    GridCoreTest::TearDown();
  }
  BOOL SetValue(DWORD r, DWORD c, LPCSTR psz) { return grid->SetValueRange(CGXRange(r, c, r, c), psz); }
  CObList& UndoList() { return grid->GetParam()->GetUndoList(); }
  CObList& RedoList() { return grid->GetParam()->GetRedoList(); }
  std::unique_ptr<CTestGrid> grid;
};

// Keeps the text and enabled state in members, so the menu update handlers can run without a menu.
class CTextCmdUI : public CCmdUI {
public:
  void SetText(LPCSTR psz) override { m_sText = psz; }
  void Enable(BOOL b) override { m_bEnabled = b; }
  CString m_sText;
  BOOL m_bEnabled = -1;
};

TEST_F(GridUndoTest, UndoRestoresAndNamesTheChange) {
  SetValue(2, 2, "old");
  // Drops the command that stored "old". Only the change to "x" can then be undone, so the second
  // Undo below returns FALSE.
  grid->GetParam()->EmptyUndoList();
  SetValue(2, 2, "x");
  CTextCmdUI ui;
  ui.m_nID = 57643;  // no command string: the built-in template
  EXPECT_TRUE(grid->OnUpdateEditUndo(&ui));
  EXPECT_STREQ("Undo Cells", ui.m_sText);
  EXPECT_TRUE(ui.m_bEnabled);
  ASSERT_TRUE(grid->Undo());
  EXPECT_STREQ("old", grid->GetStoredValueRowCol(2, 2));
  EXPECT_FALSE(grid->Undo());
  CTextCmdUI redo;
  redo.m_nID = 57644;
  EXPECT_TRUE(grid->OnUpdateEditRedo(&redo));
  EXPECT_STREQ("Redo Cells", redo.m_sText);
  ASSERT_TRUE(grid->Redo());
  EXPECT_STREQ("x", grid->GetStoredValueRowCol(2, 2));
}

TEST_F(GridUndoTest, NewChangeEmptiesRedoAndRedoMovesTheCurrentCell) {
  SetValue(3, 3, "a");
  grid->StoreCurrentCell(TRUE, 4, 4);  // where the undo runs: recorded in the redo command
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(1, RedoList().GetCount());
  // Moves the current cell away from 4, 4, so that finding it there after Redo shows that the
  // command put it back.
  grid->StoreCurrentCell(TRUE, 1, 1);
  ASSERT_TRUE(grid->Redo());
  DWORD r, c;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(4u, r);
  EXPECT_EQ(4u, c);
  ASSERT_TRUE(grid->Undo());
  SetValue(5, 5, "b");
  EXPECT_TRUE(RedoList().IsEmpty());
}

TEST_F(GridUndoTest, UndoWithAnUnsavedEditDropsOnlyTheEdit) {
  auto* pEdit = new CTestEditControl(grid.get(), 52512);
  grid->RegisterControl(52512, pEdit, TRUE, FALSE);
  SetValue(2, 2, "stored");
  grid->StoreCurrentCell(TRUE, 2, 2);
  pEdit->SetActive(TRUE);
  // An active control with its modify flag set counts as an unsaved edit. The menu then names the
  // current cell, and Undo clears the flag without using up a command.
  pEdit->SetModify(TRUE);
  CTextCmdUI ui;
  ui.m_nID = 57643;
  grid->OnUpdateEditUndo(&ui);
  EXPECT_STREQ("Undo Current Cell", ui.m_sText);
  const INT_PTR nBefore = UndoList().GetCount();
  ASSERT_TRUE(grid->Undo());
  EXPECT_FALSE(pEdit->GetModify());
  EXPECT_EQ(nBefore, UndoList().GetCount());
  EXPECT_STREQ("stored", grid->GetStoredValueRowCol(2, 2));
  // With no edit open, Undo turns to the list and takes back "stored"; the cell was empty before
  // that.
  pEdit->SetActive(FALSE);
  ASSERT_TRUE(grid->Undo());  // now the newest command
  EXPECT_STREQ("", grid->GetStoredValueRowCol(2, 2));
}

TEST_F(GridUndoTest, ListKeepsAtMostTheLimitPlusOne) {
  grid->GetParam()->EmptyUndoList();
  // Storing the same text again still records a command, so 512 equal calls give 512 entries.
  for (int i = 0; i < 512; ++i) SetValue(1, 1, "v");
  EXPECT_EQ(512, UndoList().GetCount());
  CObject* pOldest = UndoList().GetTail();
  // The 513th command still fits and the oldest, at the tail, stays. The 514th pushes it out and
  // the count holds at 513.
  SetValue(1, 1, "w");
  EXPECT_EQ(513, UndoList().GetCount());
  EXPECT_EQ(pOldest, UndoList().GetTail());
  SetValue(1, 1, "z");
  EXPECT_EQ(513, UndoList().GetCount());
  EXPECT_NE(pOldest, UndoList().GetTail());
}

TEST_F(GridUndoTest, NestedTransactionsMakeOneBlock) {
  grid->GetParam()->EmptyUndoList();
  grid->BeginTrans("outer");
  SetValue(1, 1, "a");
  grid->BeginTrans("inner");
  SetValue(1, 2, "b");
  // Closes only the inner level. The outer transaction stays open, so "c" still joins its block.
  grid->CommitTrans();
  SetValue(1, 3, "c");
  grid->CommitTrans();
  ASSERT_EQ(1, UndoList().GetCount());
  auto* pBlock = dynamic_cast<CGXBlockCmd*>(UndoList().GetHead());
  ASSERT_NE(nullptr, pBlock);
  // The three changes lie directly in the outer block; the inner transaction adds neither an entry
  // of its own nor its name.
  EXPECT_EQ(3, pBlock->m_CmdList.GetCount());
  EXPECT_STREQ("outer", pBlock->GetName());
  ASSERT_TRUE(grid->Undo());
  for (DWORD c = 1; c <= 3; ++c) EXPECT_STREQ("", grid->GetStoredValueRowCol(1, c));
  ASSERT_EQ(1, RedoList().GetCount());
  ASSERT_TRUE(grid->Redo());
  EXPECT_STREQ("c", grid->GetStoredValueRowCol(1, 3));
  grid->BeginTrans("empty");
  grid->CommitTrans();
  EXPECT_EQ(1, UndoList().GetCount());  // an empty block disappears
}

TEST_F(GridUndoTest, RollbackTakesEverythingBackAndLeavesNoRedo) {
  SetValue(1, 1, "before");
  grid->GetParam()->EmptyUndoList();
  grid->BeginTrans("t");
  SetValue(1, 1, "during");
  // A second kind of change, so the rollback has to take back a row height as well as a cell
  // value. Row 2 was never sized before, so 19 is its initial height.
  grid->SetRowHeight(2, 2, 50);
  grid->Rollback();
  EXPECT_STREQ("before", grid->GetStoredValueRowCol(1, 1));
  EXPECT_EQ(19, grid->GetRowHeight(2));
  EXPECT_TRUE(UndoList().IsEmpty());
  EXPECT_TRUE(RedoList().IsEmpty());
}

TEST_F(GridUndoTest, RecordingOffMakesNoCommands) {
  grid->GetParam()->EmptyUndoList();
  grid->GetParam()->SetUndoEnabled(FALSE);
  grid->BeginTrans("t");
  SetValue(1, 1, "a");
  // With recording off, neither the change nor the transaction around it leaves an entry.
  grid->CommitTrans();
  EXPECT_TRUE(UndoList().IsEmpty());
}

TEST_F(GridUndoTest, RemovingMoreThan32767RowsAsksFirst) {
  grid->SetRowCount(40000);
  // IDCANCEL is the scripted answer. Removing 35000 rows asks once, and after the cancel
  // RemoveRows returns FALSE with all 40000 rows still there.
  CPromptScript prompts(IDCANCEL);
  EXPECT_FALSE(grid->RemoveRows(1, 35000));
  EXPECT_EQ(1, prompts.GetCount());
  EXPECT_EQ(40000u, grid->GetRowCount());
}

}  // namespace
