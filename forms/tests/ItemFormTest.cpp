// The item form in a real window: what it shows of the item table, editing through typed keys
// and the commands, the pending-change count behind Apply, the close question, the commit
// request and the reload hints, the write-access rule, and a picture of the form.
#include <gtest/gtest.h>

#include <string>

#include "CQHint.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "ItemFormTestSupport.h"
#include "QvGridTyping.h"
#include "QvTestImage.h"
#include "QVFormHooks.h"
#include "QVShellHooks.h"
#include "WinPump.h"

// Drives a live item form through typed keys, commands, window messages and document hints, then
// checks three places against each other: the text in the grid, the model's working copy and the
// test's own items table. Edits land in the working copy and raise a signed change count, and the
// table takes them when they are applied, through a Yes to the close question or a commit request.
// Row 1 of the grid is items[0], so Working(n) pairs with items[n - 1] until rows are inserted or
// removed. Hints go out through the document and carry the form's answer back in the same CQHint.
std::vector<_item>* CTestItemF::s_pItems = NULL;
BOOL CTestItemF::s_bWritable = TRUE;
IMPLEMENT_DYNCREATE(CTestItemF, CQItemF)

namespace {

// All prompt texts the script saw, one after the other.
std::string PromptTexts(const CPromptScript& prompts) {
  // Each text ends with a newline, so one string can be searched for several messages whatever
  // their order.
  std::string s;
  for (int i = 0; i < prompts.GetCount(); ++i) s += std::string(prompts.GetText(i)) + "\n";
  return s;
}

// Every field is written, so a CQHint used again does not carry the previous round's answer into
// the next check.
void SetHint(CQHint& h, int kind, int viewId = 0, CView* target = NULL, int answer = 0) {
  h.kind = kind;
  h.viewId = viewId;
  h.target = target;
  h.answer = answer;
}

TEST_F(ItemFormWindow, ShowsTheItemsInFortyOneColumns) {
  EXPECT_EQ(41, Model().ColumnCount());
  EXPECT_EQ(41u, grid->GetColCount());
  EXPECT_EQ(7u, grid->GetRowCount());
  EXPECT_STREQ("品目ｺｰﾄﾞ", grid->GetValueRowCol(0, 1));
  EXPECT_STREQ("予約5", grid->GetValueRowCol(0, 41));
  EXPECT_TRUE(grid->IsColHidden(40));
  EXPECT_TRUE(grid->IsColHidden(41));
  EXPECT_FALSE(grid->IsColHidden(39));
  EXPECT_STREQ("M001", grid->GetValueRowCol(1, 1));
  EXPECT_STREQ("部品A", grid->GetValueRowCol(3, 3));
  EXPECT_STREQ("-1", grid->GetValueRowCol(4, 5));
  // One third is shown with 15 significant digits.
  EXPECT_STREQ("0.333333333333333", grid->GetValueRowCol(1, 7));
  EXPECT_STREQ("0x00ff00", grid->GetValueRowCol(1, 30));
  const CGXStyle& green = grid->LookupStyleRowCol(1, 30);
  EXPECT_EQ(RGB(0, 255, 0), green.GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 255, 255), green.GetTextColor());
  // The text colour flips between grey 127 and grey 128. Pure green above gets white text: its
  // plain channel average is 85, while a luma weighting would put it near 150, so a change of
  // formula can break that check even if the step stays at 128.
  EXPECT_EQ(RGB(0, 0, 0), grid->LookupStyleRowCol(3, 30).GetTextColor()) << "grey 128";
  EXPECT_EQ(RGB(255, 255, 255), grid->LookupStyleRowCol(4, 30).GetTextColor()) << "grey 127";
  EXPECT_TRUE(form->ApplyButton().IsWindowVisible());
  EXPECT_TRUE(form->CloseButton().IsWindowVisible());
  EXPECT_FALSE(form->ApplyButton().IsWindowEnabled());
  EXPECT_FALSE(grid->IsReadOnly());
}

TEST_F(ItemFormWindow, TypedEditsReachTheWorkingCopyOnly) {
  QvTypeIntoCell(grid, 2, 3, "ABC");
  EXPECT_TRUE(form->CheckInvariants());
  EXPECT_STREQ("ABC", Working(2)->ITEMNAME);
  EXPECT_STREQ("樹脂", items[1].ITEMNAME) << "only Apply writes the table";
  EXPECT_EQ(1, Model().ChangeCount());
  EXPECT_TRUE(form->ApplyButton().IsWindowEnabled());
  // Integer cells read decimals: "010" is ten; "0x10" is refused and the cell keeps its value.
  QvTypeIntoCell(grid, 1, 5, "010");
  EXPECT_EQ(10, Working(1)->ITEMPRIORITY);
  // The script starts after the accepted "010", so it sees just the prompts that "0x10" raises.
  CPromptScript prompts(IDOK);
  QvTypeIntoCell(grid, 2, 5, "0x10");
  EXPECT_NE(std::string::npos, PromptTexts(prompts).find("整数を入力してください。"));
  EXPECT_EQ(90, Working(2)->ITEMPRIORITY);
  // The planner corrects the text in the cell that kept the focus.
  grid->GetCurrentCellControl()->SetValue("7");
  // SetModify marks the replaced text as a change, so that TransferCurrentCell has something to
  // store.
  grid->GetCurrentCellControl()->SetModify(TRUE);
  ASSERT_TRUE(grid->TransferCurrentCell(TRUE));
  EXPECT_EQ(7, Working(2)->ITEMPRIORITY);
  EXPECT_TRUE(form->CheckInvariants());
}

// A long text pasted into the 32-character item code: 32 bytes kept, the group code after it
// intact, a straddling double-byte character dropped.
TEST_F(ItemFormWindow, PastedTextIsCutToTheField) {
  const std::string forty(40, 'Q');
  grid->SetValueRange(CGXRange(1, 1, 1, 1), forty.c_str());
  EXPECT_EQ(std::string(32, 'Q'), Working(1)->ITEMCODE);
  EXPECT_STREQ("G1", Working(1)->ITEMGROUPCODE);
  // 31 single bytes and two double-byte characters make 35 bytes. The cut at 32 falls between the
  // lead and trail byte of the first one, so 31 bytes remain. The earlier 32 Q's also show that
  // the shorter value leaves no old byte behind it.
  const std::string straddle = std::string(31, 'R') + "品目";
  grid->SetValueRange(CGXRange(1, 1, 1, 1), straddle.c_str());
  EXPECT_EQ(std::string(31, 'R'), Working(1)->ITEMCODE);
  EXPECT_STREQ("G1", Working(1)->ITEMGROUPCODE);
  EXPECT_TRUE(form->CheckInvariants());
}

// The count is the signed distance from the last applied state: typing gives 1, the reset 0, undo
// -1, redo 0. The button follows "not zero", so undoing past the applied state enables it as well.
TEST_F(ItemFormWindow, UndoRedoAndNewEditsCountAsTheButtonShows) {
  QvTypeIntoCell(grid, 1, 3, "N1");
  ASSERT_EQ(1, Model().ChangeCount());
  grid->SetModified(FALSE);  // as Apply leaves it
  EXPECT_FALSE(form->ApplyButton().IsWindowEnabled());
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(-1, Model().ChangeCount());
  EXPECT_TRUE(form->ApplyButton().IsWindowEnabled());
  ASSERT_TRUE(grid->Redo());
  EXPECT_EQ(0, Model().ChangeCount());
  EXPECT_FALSE(form->ApplyButton().IsWindowEnabled());
  ASSERT_TRUE(grid->Undo());
  QvTypeIntoCell(grid, 2, 3, "N2");
  // Plain addition would give -1 + 1 = 0 and show the form as unchanged, although both rows differ
  // from the applied state. A new edit made below zero therefore counts as 1, and undoing it leads
  // back to -1, not to 0.
  EXPECT_EQ(1, Model().ChangeCount());
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(-1, Model().ChangeCount());
  EXPECT_TRUE(form->ApplyButton().IsWindowEnabled());
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(ItemFormWindow, RecordCommandsInsertAppendAndRemoveWithDefaults) {
  // The insert goes in at the current cell's row, which pushes M002 from row 2 to row 3.
  grid->SetCurrentCell(2, 1);
  form->RunCommand(QVCMD_INSERT_RECORD);
  EXPECT_EQ(8u, grid->GetRowCount());
  EXPECT_STREQ("", Working(2)->ITEMCODE);
  EXPECT_EQ(100, Working(2)->ITEMPRIORITY);
  EXPECT_STREQ("Y", Working(2)->STOCKFLAG);
  EXPECT_STREQ("A", Working(2)->STOCKINCTYPE);
  EXPECT_STREQ("M002", Working(3)->ITEMCODE);
  form->RunCommand(QVCMD_APPEND_RECORD);
  EXPECT_EQ(9u, grid->GetRowCount());
  EXPECT_EQ(100, Working(9)->ITEMPRIORITY);
  EXPECT_EQ(2, Model().ChangeCount());
  EXPECT_TRUE(form->CheckInvariants());
  // The remove command takes the row of the current cell, here M002 in its shifted place; I001
  // then moves up into row 3.
  grid->SetCurrentCell(3, 1);
  form->RunCommand(QVCMD_REMOVE_RECORDS);
  EXPECT_EQ(8u, grid->GetRowCount());
  EXPECT_STREQ("I001", Working(3)->ITEMCODE);
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(9u, grid->GetRowCount());
  EXPECT_STREQ("M002", Working(3)->ITEMCODE);
  EXPECT_TRUE(form->CheckInvariants());
  // The grid holds nine rows by now, but nothing was applied, so the table keeps its seven.
  EXPECT_EQ(7u, items.size());
}

// The button is disabled while nothing has changed, so the click notification is sent straight to
// the form to reach the handler.
TEST_F(ItemFormWindow, ApplyWithoutChangesSaysSo) {
  CPromptScript prompts(IDOK);
  ::SendMessage(form->m_hWnd, WM_COMMAND, MAKEWPARAM(QVCMD_APPLY, BN_CLICKED), (LPARAM)form->ApplyButton().m_hWnd);
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("変更は、ありません。", prompts.GetText(0));
}

// The close question of a modified form: its text and caption, the buttons, and the reply.
TEST_F(ItemFormWindow, CloseQuestionOfAModifiedForm) {
  CQHint h;
  // The target names the form being asked; an answer of 1 lets it close and 0 keeps it open.
  SetHint(h, HINT_QUERY_CLOSE, 0, form);
  {
    CPromptScript prompts(IDCANCEL);
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
    EXPECT_EQ(0, prompts.GetCount()) << "an unchanged form asks nothing";
    EXPECT_EQ(1, h.answer);
  }
  QvTypeIntoCell(grid, 1, 3, "Z");
  struct {
    int reply;
    int answer;
  } const cases[] = {{IDCANCEL, 0}, {IDNO, 1}, {IDYES, 1}};
  // The order matters: Cancel and No leave the edit pending, so the next round still has a
  // question to ask, while Yes applies it and brings the count to 0.
  for (const auto& c : cases) {
    CPromptScript prompts(IDOK);
    prompts.Answer(c.reply);
    SetHint(h, HINT_QUERY_CLOSE, 0, form);
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
    ASSERT_GE(prompts.GetCount(), 1);
    EXPECT_STREQ("「品目」は、変更されています。\n適用しますか？", prompts.GetText(0));
    EXPECT_STREQ("閉じる", prompts.GetRecord(0).strCaption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION), prompts.GetRecord(0).nType);
    EXPECT_EQ(c.answer, h.answer) << c.reply;
    // Yes applies: the table gets the edit and the form may close.
    EXPECT_EQ(c.reply == IDYES, std::string(items[0].ITEMNAME) == "Z") << c.reply;
    if (c.reply == IDYES) {
      EXPECT_EQ(0, Model().ChangeCount());
    }
  }
  CQHint other;
  // The form is unmodified by now and would answer 1 if it took the question, so the 0 left in the
  // hint shows that it stayed out.
  SetHint(other, HINT_QUERY_CLOSE, 0, NULL);
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &other);
  EXPECT_EQ(0, other.answer) << "a question about another view is not answered here";
}

TEST_F(ItemFormWindow, DataEditedHintsReloadOnlyTheirOwnKind) {
  QvTypeIntoCell(grid, 1, 3, "LOCAL");
  // The table and the working copy now hold different names, so the text in row 1 tells whether a
  // reload took place.
  IfSet(items[0].ITEMNAME, "SHARED");
  CQHint other;
  SetHint(other, HINT_DATA_EDITED, 32786);
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &other);
  EXPECT_STREQ("LOCAL", Working(1)->ITEMNAME);
  EXPECT_EQ(1, Model().ChangeCount());
  CQHint own;
  SetHint(own, HINT_DATA_EDITED, CQItemF::VIEW_KIND);
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &own);
  EXPECT_STREQ("SHARED", Working(1)->ITEMNAME);
  // The reload replaces the typed name and drops its pending change with it.
  EXPECT_EQ(0, Model().ChangeCount());
  EXPECT_TRUE(form->CheckInvariants());
}

// The commit request: the answer word in, the save question's result, the answer out.
TEST_F(ItemFormWindow, CommitRequestAsksWithTheSaveQuestion) {
  struct {
    int answerIn;
    int dialog;  // -1: no question expected
    int answerOut;
    bool applies;
  } const cases[] = {{2, -1, 2, false}, {0, 2, 0, false}, {0, 3, 2, false}, {0, 1, 0, true}, {0, 0, 1, true}, {1, -1, 1, true}};
  for (const auto& c : cases) {
    QvTypeIntoCell(grid, 1, 3, "EDIT");
    ASSERT_TRUE(Model().IsModified());
    CPromptScript prompts(IDOK);
    if (c.dialog >= 0) prompts.Answer(c.dialog);
    CQHint h;
  SetHint(h, HINT_APPLY_EDITS, 0, NULL, c.answerIn);
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
    // Only a dialog as the first prompt counts as the save question; a message box does not.
    const bool asked = prompts.GetCount() > 0 && prompts.GetRecord(0).nKind == AFX_PROMPT_DIALOG;
    EXPECT_EQ(c.dialog >= 0, asked) << c.answerIn << "/" << c.dialog;
    if (asked) {
      EXPECT_EQ(164u, prompts.GetRecord(0).nIDTemplate);
    }
    EXPECT_EQ(c.answerOut, h.answer) << c.answerIn << "/" << c.dialog;
    EXPECT_EQ(c.applies, std::string(items[0].ITEMNAME) == "EDIT") << c.answerIn << "/" << c.dialog;
    // The old name goes back into the table so that the next round's check cannot pass on this
    // round's result.
    IfSet(items[0].ITEMNAME, "鋼材");
    // Typing EDIT over a cell that already holds it may record nothing, so the form is marked
    // modified by hand. After the last round this also leaves it modified for the title check
    // below, where silence must come from the title alone.
    grid->SetModified(TRUE);
  }
  // A form whose title is not a master form's takes no part.
  frame->SetWindowText("品目一覧");
  CPromptScript prompts(IDOK);
  CQHint h;
  SetHint(h, HINT_APPLY_EDITS, 0, NULL, 0);
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
  EXPECT_EQ(0, prompts.GetCount());
}

TEST_F(ItemFormWindow, CornerCellTogglesSelectAll) {
  CRect rc = grid->CalcRectFromRowCol(0, 0);
  const CPoint pt = rc.CenterPoint();
  ::SendMessage(grid->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  ::SendMessage(grid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(Model().IsAllSelected());
  EXPECT_EQ(QVSEL_ROWS, grid->GetSelectionKind());
  ::SendMessage(grid->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  ::SendMessage(grid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_FALSE(Model().IsAllSelected());
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(ItemFormWindow, LayoutDragsOfColumnsAndTheHeaderRowOnly) {
  grid->OnTrackRowHeightEnd(2, 30);
  EXPECT_FALSE(Model().IsLayoutChanged());
  grid->OnTrackRowHeightEnd(0, 30);
  EXPECT_TRUE(Model().IsLayoutChanged());
  // Cleared so that the column checks do not pass on the mark left by the header row.
  Model().SetLayoutChanged(FALSE);
  grid->SetColWidth(3, 3, 120);
  EXPECT_EQ(0, Model().ChangeCount()) << "a width is no data change";
  // The end-of-drag handler sets the layout mark, so it is called directly, as for the rows above.
  grid->OnTrackColWidthEnd(3, 120);
  EXPECT_TRUE(Model().IsLayoutChanged());
}

TEST_F(ItemFormWindow, ColourChooserIsOneStep) {
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(grid->OnLButtonDblClkRowCol(5, 30, 0, CPoint(0, 0)));
  EXPECT_EQ(1, Model().ChangeCount());
  ASSERT_FALSE(grid->GetParam()->GetUndoList().IsEmpty());
  EXPECT_STREQ("Cells Color", static_cast<CGXCommand*>(grid->GetParam()->GetUndoList().GetHead())->GetName());
  EXPECT_EQ(0xFF, Working(5)->COLOR);
  // This script answers while the first one is still in scope, so the second chooser is cancelled.
  CPromptScript cancel(IDCANCEL);
  ASSERT_TRUE(grid->OnLButtonDblClkRowCol(5, 30, 0, CPoint(0, 0)));
  EXPECT_EQ(1, Model().ChangeCount()) << "a cancelled chooser records nothing";
}

TEST_F(ItemFormWindow, CommandsOfPartsNotInTheProgramSayNotAvailable) {
  CPromptScript prompts(IDOK);
  for (UINT id : {QVCMD_CHANGE_ITEM_CODE, QVCMD_DELETE_ORDER}) {
    form->RunCommand(id);
  }
  const std::string said = PromptTexts(prompts);
  for (const char* t : {"コードの変更 : not available", "レコード削除(関連含む) : not available"})
    EXPECT_NE(std::string::npos, said.find(t)) << t;
  EXPECT_EQ(7u, grid->GetRowCount());
}

TEST_F(ItemFormWindow, PictureOfTheItemForm) {
  // A fixed frame size keeps the picture's dimensions equal to those of the stored one.
  frame->SetWindowPos(NULL, 0, 0, 900, 420, SWP_NOZORDER);
  ASSERT_TRUE(PumpUntil([&] { return true; }, 200));
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(form->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, std::string(QV_FORMS_GOLDEN) + "/item-form.bmp", 8, 200));
}

class ItemFormReadOnly : public ItemFormWindow {
protected:
  void SetUp() override {
    // Must come before the base SetUp, which opens the form with the access set at that moment.
    writable = FALSE;
    ItemFormWindow::SetUp();
  }
};

TEST_F(ItemFormReadOnly, WithoutWriteAccessTheGridFillsTheFormAndEditsAreOff) {
  EXPECT_FALSE(form->ApplyButton().IsWindowVisible());
  EXPECT_FALSE(form->CloseButton().IsWindowVisible());
  CRect rcForm, rcGrid;
  form->GetClientRect(rcForm);
  grid->GetWindowRect(rcGrid);
  // One rectangle is in client and the other in screen coordinates, so only their sizes can be
  // compared.
  EXPECT_EQ(rcForm.Size(), rcGrid.Size());
  EXPECT_TRUE(grid->IsReadOnly());
  // With a current cell in place, the commands cannot be off merely for want of one.
  grid->SetCurrentCell(1, 1);
  for (UINT id : {QVCMD_INSERT_RECORD, QVCMD_APPEND_RECORD, QVCMD_REMOVE_RECORDS, QVCMD_CUT, QVCMD_COPY,
                  QVCMD_PASTE, QVCMD_DELETE, QVCMD_SELECT_ALL})
    EXPECT_FALSE(form->IsCommandEnabledNow(id)) << id;
  EXPECT_TRUE(form->IsCommandEnabledNow(QVCMD_SEARCH));
  // Runs the command directly, although it is reported as disabled, to show that it adds no row
  // even then.
  form->RunCommand(QVCMD_APPEND_RECORD);
  EXPECT_EQ(7u, grid->GetRowCount());
  EXPECT_TRUE(form->CheckInvariants());
}

}  // namespace
