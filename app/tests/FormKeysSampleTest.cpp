// The master forms' keys and row commands on the sample factory as a planner uses them:
// レコード追加 in a form too short to show every row brings the new row into view with its
// first cell current, so the planner types into it at once; Enter on a cell not being edited
// moves on, as Enter does out of an edited cell, also out of a date cell; Home on a current
// cell scrolled out of view brings it back as it starts the edit; Ctrl+Home, Ctrl+End and the
// Ctrl+arrows bring the current cell back into view also when it is already where they go.
#include <gtest/gtest.h>

#include "CQCustomerForms.h"
#include "CQItemF.h"
#include "CQOrderForms.h"
#include "FormsOnSampleFixture.h"
#include "RealKeyInput.h"

namespace formkeystest {

class FormKeysOnSample : public FormsOnSample {
protected:
  // The program on the sample with its forms registered and its window taking real input.
  bool StartShown() {
    if (!StartWithForms()) return false;
    Frame()->KillTimer(IDT_REQUESTPOLL);
    Frame()->KillTimer(IDT_SETTINGPOLL);
    Frame()->SetForegroundWindow();
    return PumpUntilReadyForInput(Frame()->m_hWnd);
  }
  // The form opened from its menu command, its grid holding the focus, ready for keys.
  CQGridForm* OpenForKeys(UINT nKind) {
    CQGridForm* form = OpenFromMenu(nKind);
    if (form == NULL) return NULL;
    form->GetGrid()->SetFocus();
    PumpUntilReadyForInput(Frame()->m_hWnd);
    return form;
  }
  static DWORD CurrentCol(CQGridCtl* grid) {
    DWORD r = 0, c = 0;
    return grid->GetCurrentCell(r, c) ? c : 0;
  }
  static DWORD CurrentRow(CQGridCtl* grid) {
    DWORD r = 0, c = 0;
    return grid->GetCurrentCell(r, c) ? r : 0;
  }
};

TEST_F(FormKeysOnSample, AppendRecordScrollsToTheNewRow) {
  ASSERT_TRUE(StartWithForms());
  CQGridForm* form = OpenFromMenu(CQItemF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  // A frame that shows a few rows only.
  CFrameWnd* pFrame = form->GetParentFrame();
  pFrame->MoveWindow(0, 0, 900, 260);
  Pump();
  CQGridCtl* grid = form->GetGrid();
  grid->SetCurrentCell(1, 1);
  Pump();
  const int n = form->Model().RowCount();
  ASSERT_GT(static_cast<DWORD>(n), grid->GetLastVisibleRow()) << "the last rows are out of view";
  form->SendMessage(WM_COMMAND, QVCMD_APPEND_RECORD, 0);
  Pump();
  ASSERT_EQ(n + 1, form->Model().RowCount());
  DWORD r = 0, c = 0;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(static_cast<DWORD>(n + 1), r) << "the new row is current";
  EXPECT_EQ(1u, c);
  EXPECT_LE(static_cast<DWORD>(n + 1), grid->GetLastVisibleRow()) << "and in view";
  EXPECT_GE(static_cast<DWORD>(n + 1), grid->GetTopRow());
}

// Enter on a cell the planner has not edited goes on to the next cell without starting an
// edit, whatever the cell's kind: a text cell of 品目, a date cell of 入出庫.
TEST_F(FormKeysOnSample, EnterOnAnUneditedCellMovesOn) {
  ASSERT_TRUE(StartShown());
  const struct {
    UINT nKind;
    DWORD nCol;
    const char* what;
  } cases[] = {{CQItemF::VIEW_KIND, 1, "品目ｺｰﾄﾞ"}, {CQStoreHouseF::VIEW_KIND, 3, "予定日時"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    CQGridForm* form = OpenForKeys(k.nKind);
    ASSERT_NE(nullptr, form);
    CQGridCtl* grid = form->GetGrid();
    grid->SetCurrentCell(1, k.nCol);
    grid->SetFocus();
    Pump();
    PressRealKey(VK_RETURN);
    ASSERT_TRUE(SettleRealInput());
    EXPECT_EQ(1u, CurrentRow(grid));
    EXPECT_LT(k.nCol, CurrentCol(grid)) << "Enter moved on";
    EXPECT_FALSE(grid->IsActiveCurrentCell()) << "and started no edit";
    PressRealKey(VK_RETURN);
    ASSERT_TRUE(SettleRealInput());
    EXPECT_LT(k.nCol + 1, CurrentCol(grid)) << "a second Enter moves on again";
    EXPECT_FALSE(form->Model().IsModified());
  }
}

// Enter out of an edited date cell stores the date and goes on to the next cell.
TEST_F(FormKeysOnSample, EnterLeavesAnEditedDateCell) {
  ASSERT_TRUE(StartShown());
  CQGridForm* form = OpenForKeys(CQStoreHouseF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  CQGridCtl* grid = form->GetGrid();
  const DWORD kPlanned = 3;
  CPromptScript prompts(IDOK);
  grid->SetCurrentCell(1, kPlanned);
  grid->SetFocus();
  Pump();
  // The year field first: 2 0 2 8 typed.
  for (WORD k : {WORD('2'), WORD('0'), WORD('2'), WORD('8')}) PressRealKey(k);
  ASSERT_TRUE(SettleRealInput());
  EXPECT_TRUE(grid->IsActiveCurrentCell()) << "typing started the edit";
  PressRealKey(VK_RETURN);
  EXPECT_TRUE(PumpRealInputUntil([&] { return !grid->IsActiveCurrentCell() || prompts.GetCount() > 0; }));
  EXPECT_EQ(1u, CurrentRow(grid));
  EXPECT_EQ(kPlanned + 1, CurrentCol(grid)) << "Enter left the date cell";
  EXPECT_FALSE(grid->IsActiveCurrentCell());
  EXPECT_EQ(0, form->Model().CellText(1, kPlanned).Find("2028/")) << (LPCSTR)form->Model().CellText(1, kPlanned);
  EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
}

// Home on a current cell the planner scrolled out of view brings it back into view, whatever
// the cell's kind: every column of 品目 in turn (text, code lists, numbers, colours, choices).
TEST_F(FormKeysOnSample, HomeBringsTheCurrentCellIntoView) {
  ASSERT_TRUE(StartShown());
  CQGridForm* form = OpenForKeys(CQItemF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  form->GetParentFrame()->MoveWindow(0, 0, 900, 260);
  Pump();
  CQGridCtl* grid = form->GetGrid();
  ASSERT_LT(10u, grid->GetRowCount());
  for (DWORD c = 1; c <= grid->GetColCount(); ++c) {
    if (grid->IsColHidden(c)) continue;
    SCOPED_TRACE(testing::Message() << "column " << c);
    grid->SetCurrentCell(2, c);
    grid->SetFocus();
    // Scrolled away: down to the last rows, and across to the other end.
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    grid->SendMessage(WM_HSCROLL, MAKEWPARAM(c < 20 ? SB_RIGHT : SB_LEFT, 0), 0);
    Pump();
    ASSERT_LT(2u, grid->GetTopRow()) << "the current row is scrolled out of view";
    PressRealKey(VK_HOME);
    ASSERT_TRUE(SettleRealInput());
    EXPECT_EQ(2u, CurrentRow(grid));
    EXPECT_EQ(c, CurrentCol(grid));
    EXPECT_GE(2u, grid->GetTopRow()) << "the row is in view";
    EXPECT_LE(2u, grid->GetLastVisibleRow());
    EXPECT_GE(c, grid->GetLeftCol()) << "the column is in view";
    EXPECT_LE(c, grid->GetLastVisibleCol());
  }
  EXPECT_FALSE(form->Model().IsModified());
}

// The planner on the first order cell scrolls right and down and presses Ctrl+Home: the cell is
// already the top-left one, and the key brings it back into view. Likewise Ctrl+End on the
// last cell scrolled away to the top-left, and Ctrl+Left and Ctrl+Up on the first column and row.
TEST_F(FormKeysOnSample, CtrlKeysBringBackTheCellTheyStayOn) {
  ASSERT_TRUE(StartShown());
  CQGridForm* form = OpenForKeys(CQOrderF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  form->GetParentFrame()->MoveWindow(0, 0, 900, 260);
  Pump();
  CQGridCtl* grid = form->GetGrid();
  const DWORD nRows = grid->GetRowCount(), nCols = grid->GetColCount();
  ASSERT_LT(10u, nRows);
  DWORD nLastCol = nCols;
  while (nLastCol > 1 && grid->IsColHidden(nLastCol)) --nLastCol;
  const struct {
    WORD vk;
    DWORD nRow, nCol;
    bool bScrollToEnd;
    const char* what;
  } cases[] = {{VK_HOME, 1, 1, true, "Ctrl+Home on the first cell"},
               {VK_END, nRows, nLastCol, false, "Ctrl+End on the last cell"},
               {VK_LEFT, 3, 1, true, "Ctrl+Left on the first column"},
               {VK_UP, 1, 3, true, "Ctrl+Up on the first row"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    grid->SetCurrentCell(k.nRow, k.nCol);
    grid->SetFocus();
    const int nScroll = k.bScrollToEnd ? SB_BOTTOM : SB_TOP;
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(nScroll, 0), 0);
    grid->SendMessage(WM_HSCROLL, MAKEWPARAM(k.bScrollToEnd ? SB_RIGHT : SB_LEFT, 0), 0);
    Pump();
    ASSERT_TRUE(k.nRow < grid->GetTopRow() || k.nRow > grid->GetLastVisibleRow() || k.nCol < grid->GetLeftCol() ||
                k.nCol > grid->GetLastVisibleCol())
        << "the current cell is scrolled out of view";
    PressRealKey(k.vk, {VK_CONTROL});
    ASSERT_TRUE(SettleRealInput());
    EXPECT_EQ(k.nRow, CurrentRow(grid));
    EXPECT_EQ(k.nCol, CurrentCol(grid));
    EXPECT_GE(k.nRow, grid->GetTopRow()) << "the row is in view";
    EXPECT_LE(k.nRow, grid->GetLastVisibleRow());
    EXPECT_GE(k.nCol, grid->GetLeftCol()) << "the column is in view";
    EXPECT_LE(k.nCol, grid->GetLastVisibleCol());
    EXPECT_TRUE(grid->CheckInvariants());
  }
  EXPECT_FALSE(form->Model().IsModified());
}

}  // namespace formkeystest
