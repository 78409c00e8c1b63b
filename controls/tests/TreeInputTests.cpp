// The tree's input: hit-test codes, clicks on buttons and with single expansion, the expand
// keys and characters, double clicks, hover expansion of a drop target (timer ticks given
// by the test) and the selection notifications.
#include "TreeTestFixture.h"

using namespace treetest;
using listtest::Click;
using listtest::Key;
using listtest::Post;

namespace {

// Gives the centre of the item's label, which part code 2 of GetItemRect selects. The item needs a
// row: RowFromItem gives -1 for one inside a collapsed branch, so expand its parents first.
CPoint LabelAt(SECTreeBaseC& tree, HTREEITEM h) {
  CRect rc;
  tree.GetItemRect(tree.RowFromItem(h), rc, 2);
  return rc.CenterPoint();
}

// GetButtonRect works from the cell's rectangle, so the whole cell (part 0) is fetched first. The
// point goes stale once rows above the item come or go.
CPoint ButtonAt(SECTreeBaseC& tree, HTREEITEM h) {
  const int nRow = tree.RowFromItem(h);
  CRect rcCell, rc;
  tree.GetItemRect(nRow, rcCell, 0);
  tree.GetButtonRect(rc, nRow, rcCell);
  return rc.CenterPoint();
}

TEST_F(TreeTest, HitTestTranslatesTheCoreCodesAndAButtonClickToggles) {
  FillParamTree(T());
  HTREEITEM h1 = T().GetRootItem();
  UINT nFlags = 0;
  // Below the window, and below the last row inside the window.
  EXPECT_EQ(T().HitTest(CPoint(50, 400), &nFlags), (HTREEITEM)NULL);
  EXPECT_EQ(nFlags, (UINT)TVHT_BELOW);
  // This point counts as below the last row only while the tree is short; expanding branches
  // before this check could put a row at y = 200.
  EXPECT_EQ(T().HitTest(CPoint(50, 200), &nFlags), (HTREEITEM)NULL);
  EXPECT_EQ(nFlags, (UINT)TVHT_NOWHERE);
  EXPECT_EQ(T().HitTest(ButtonAt(T(), h1), &nFlags), h1);
  // 0x4010 is TVHT_ONITEMBUTTON (0x10) with 0x4000 added; the label and indent codes below carry
  // the same extra bit.
  EXPECT_EQ(nFlags, 0x4010u);
  EXPECT_EQ(T().HitTest(LabelAt(T(), h1), &nFlags), h1);
  EXPECT_EQ(nFlags, (UINT)(0x4000 | TVHT_ONITEMLABEL));
  // x = 2 lies left of the button, and y comes from the label so that the point stays in the same
  // row.
  EXPECT_EQ(T().HitTest(CPoint(2, LabelAt(T(), h1).y), &nFlags), h1);
  EXPECT_EQ(nFlags, (UINT)(0x4000 | TVHT_ONITEMINDENT));
  // A click on the button toggles without selecting.
  HTREEITEM h3 = T().GetNextSiblingItem(T().GetNextSiblingItem(h1));
  // The caret starts on another item, so the checks after the click can tell toggling from
  // selecting.
  T().Select(h1, TVGN_CARET);
  // One point serves both clicks: the rows that expanding h3 adds go in below it, so its button
  // stays where it is.
  const CPoint pt = ButtonAt(T(), h3);
  Click(hParam, pt.x, pt.y);
  EXPECT_TRUE(T().IsItemExpanded(h3));
  EXPECT_FALSE(T().IsSelected(h3));
  EXPECT_TRUE(T().IsSelected(h1));
  Click(hParam, pt.x, pt.y);
  EXPECT_FALSE(T().IsItemExpanded(h3));
}

// The rows are A, a1, B at the first click and A, B, b1 after it, because A closes while B opens.
// Label points are therefore measured again after each click that closes a branch higher up.
TEST_F(TreeTest, SingleExpandClickCollapsesThePreviousCaretUnlessItHoldsTheNewOne) {
  T().ModifyTreeStyle(0, TVS_SINGLEEXPAND);
  HTREEITEM hA = Add("A");
  Add("a1", hA);
  HTREEITEM hB = Add("B");
  HTREEITEM b1 = Add("b1", hB);
  Add("x", b1);
  T().Select(hA, TVGN_CARET);
  T().Expand(hA, TVE_EXPAND);
  CPoint pt = LabelAt(T(), hB);
  Click(hParam, pt.x, pt.y);
  EXPECT_FALSE(T().IsItemExpanded(hA));
  EXPECT_TRUE(T().IsItemExpanded(hB));
  EXPECT_EQ(T().GetCaretItem(), hB);
  // The new caret item lies inside the previous one: the previous one stays open.
  pt = LabelAt(T(), b1);
  // Opening b1 puts x below it, so the same point still hits b1 for the click that follows.
  Click(hParam, pt.x, pt.y);
  EXPECT_TRUE(T().IsItemExpanded(hB));
  EXPECT_TRUE(T().IsItemExpanded(b1));
  EXPECT_EQ(T().GetCaretItem(), b1);
  // A click on the caret item toggles it.
  Click(hParam, pt.x, pt.y);
  EXPECT_FALSE(T().IsItemExpanded(b1));
}

TEST_F(TreeTest, ExpandKeysAndTheirCharactersNeverStartTypeAhead) {
  HTREEITEM hA = Add("A");
  HTREEITEM a1 = Add("a1", hA);
  HTREEITEM x = Add("x", a1);
  Add("a2", hA);
  Add("b");
  T().Select(hA, TVGN_CARET);
  T().SetFocus();
  // These characters arrive without their key presses, so only the character handling is tested
  // here: the prefix must stay empty and the caret must not move.
  for (char ch : {'+', '-', '*', '=', '_'}) {
    listtest::Char(hParam, ch);
    EXPECT_TRUE(T().GetTypeAheadPrefix().IsEmpty()) << ch;
    EXPECT_EQ(T().GetCaretItem(), hA) << ch;
  }
  // An ordinary letter does fill the prefix, which shows that type-ahead was working while the
  // characters above were ignored.
  listtest::Char(hParam, 'b');
  EXPECT_STREQ((LPCSTR)T().GetTypeAheadPrefix(), "b");
  // The caret goes back to A in case the typed letter moved it, and the notices are cleared so
  // that the count at the end covers only the keys sent from here on.
  T().Select(hA, TVGN_CARET);
  dlg.m_notices.clear();
  Key(hParam, VK_RIGHT);  // expands
  EXPECT_TRUE(T().IsItemExpanded(hA));
  EXPECT_EQ(T().GetCaretItem(), hA);
  Key(hParam, VK_RIGHT);  // then the first shown child
  EXPECT_EQ(T().GetCaretItem(), a1);
  Key(hParam, VK_RIGHT);
  EXPECT_TRUE(T().IsItemExpanded(a1));
  EXPECT_EQ(T().RowFromItem(x), T().RowFromItem(a1) + 1);
  Key(hParam, VK_LEFT);  // collapses
  EXPECT_FALSE(T().IsItemExpanded(a1));
  EXPECT_EQ(T().GetCaretItem(), a1);
  Key(hParam, VK_LEFT);  // then the parent
  EXPECT_EQ(T().GetCaretItem(), hA);
  EXPECT_TRUE(T().IsSelected(hA));
  EXPECT_FALSE(T().IsSelected(a1));
  // A is still open and a1 closed at this point, so a1 opening shows that the key expands the
  // branch below the caret item, not just the item itself.
  Key(hParam, VK_MULTIPLY);
  EXPECT_TRUE(T().IsItemExpanded(a1));
  const auto keys = dlg.Of(TVN_KEYDOWN);
  // Three Right, two Left and one Multiply make six. For this notification nAction holds the
  // virtual key code.
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].nAction, (UINT)VK_RIGHT);
}

// Item A starts collapsed and the state is read anew in each pass, so the order of the cases does
// not matter; only the last one, with no modifier, changes it.
TEST_F(TreeTest, DoubleClickTogglesUnlessShiftOrCtrlIsHeld) {
  HTREEITEM hA = Add("A");
  Add("a1", hA);
  const CPoint pt = LabelAt(T(), hA);
  struct Case {
    bool bShift, bCtrl, bToggles;
  };
  for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    const BOOL bBefore = T().IsItemExpanded(hA);
    // The modifiers are given both through SetModifiers and in the message's flags, so the two
    // sources agree. They are reset right after the message so that no later step inherits them.
    listtest::SetModifiers(c.bShift, c.bCtrl);
    const UINT nMods = (c.bShift ? MK_SHIFT : 0) | (c.bCtrl ? MK_CONTROL : 0);
    Post(hParam, WM_LBUTTONDBLCLK, MK_LBUTTON | nMods, MAKELPARAM(pt.x, pt.y));
    listtest::SetModifiers(false, false);
    EXPECT_EQ(T().IsItemExpanded(hA) != bBefore, c.bToggles) << c.bShift << c.bCtrl;
  }
}

TEST_F(TreeTest, HoverExpansionExpandsTheDropTargetAndRestartsOnAnotherRow) {
  T().ModifyTreeStyleEx(0, SEC_TVS_EX_HOVEREXPAND);
  HTREEITEM hA = Add("A");
  Add("a1", hA);
  HTREEITEM hB = Add("B");
  Add("b1", hB);
  EXPECT_EQ(T().GetHoverExpandDelay(), 1000u);
  ASSERT_TRUE(T().SelectDropTarget(hA));
  EXPECT_TRUE(T().IsHoverTimerRunning());
  EXPECT_EQ(T().GetDropHilightItem(), hA);
  ASSERT_TRUE(T().SelectDropTarget(hB));  // another row: the wait starts again for it
  EXPECT_TRUE(T().IsHoverTimerRunning());
  // The posted tick stands for the end of the 1000 ms wait. It acts on the current target alone,
  // so B opens and A, the earlier target, stays closed; the timer then stops.
  Post(hParam, WM_TIMER, SEC_TREE_TIMER_HOVER);
  EXPECT_TRUE(T().IsItemExpanded(hB));
  EXPECT_FALSE(T().IsItemExpanded(hA));
  EXPECT_FALSE(T().IsHoverTimerRunning());
  ASSERT_TRUE(T().SelectDropTarget(NULL));
  EXPECT_EQ(T().GetDropHilightItem(), (HTREEITEM)NULL);
  // Without the style the tick does nothing.
  T().ModifyTreeStyleEx(SEC_TVS_EX_HOVEREXPAND, 0);
  // No timer starts without the style, and a tick that arrives all the same must leave the target
  // collapsed.
  T().SelectDropTarget(hA);
  EXPECT_FALSE(T().IsHoverTimerRunning());
  Post(hParam, WM_TIMER, SEC_TREE_TIMER_HOVER);
  EXPECT_FALSE(T().IsItemExpanded(hA));
}

// The number of notifications for one SelectItem call depends on the selection mode: two pairs of
// changing and changed with single selection, one pair with multiple selection.
TEST_F(TreeTest, SelectItemNotifiesTwiceWithSingleSelectionAndOnceWithSeveral) {
  HTREEITEM hA = Add("A");
  HTREEITEM hB = Add("B");
  dlg.m_notices.clear();
  ASSERT_TRUE(T().SelectItem(hB));
  EXPECT_EQ(dlg.Count(TVN_SELCHANGINGA), 2);
  EXPECT_EQ(dlg.Count(TVN_SELCHANGEDA), 2);
  EXPECT_EQ(dlg.Of(TVN_SELCHANGEDA)[0].nAction, (UINT)TVC_UNKNOWN);
  EXPECT_EQ(T().GetCaretItem(), hB);
  EXPECT_FALSE(T().IsSelected(hA));
  T().EnableMultiSelect(TRUE);
  dlg.m_notices.clear();
  // With multiple selection the call adds A and leaves B selected.
  ASSERT_TRUE(T().SelectItem(hA));
  EXPECT_EQ(dlg.Count(TVN_SELCHANGINGA), 1);
  EXPECT_EQ(dlg.Count(TVN_SELCHANGEDA), 1);
  EXPECT_TRUE(T().IsSelected(hA));
  EXPECT_TRUE(T().IsSelected(hB));
  // A click selects by mouse.
  T().EnableMultiSelect(FALSE);
  // A is also the item that SelectItem chose last, yet the click still reports one change, now
  // with TVC_BYMOUSE instead of TVC_UNKNOWN.
  dlg.m_notices.clear();
  const CPoint pt = LabelAt(T(), hA);
  Click(hParam, pt.x, pt.y);
  ASSERT_EQ(dlg.Count(TVN_SELCHANGEDA), 1);
  EXPECT_EQ(dlg.Of(TVN_SELCHANGEDA)[0].nAction, (UINT)TVC_BYMOUSE);
  EXPECT_EQ(dlg.Of(TVN_SELCHANGEDA)[0].hNew, hA);
}

// Editing works by row and column, while the owner's notifications name the tree item; the checks
// on hNew hold the two together.
TEST_F(TreeTest, EditedLabelsGoToTheItemAndDragsAreLeftToTheOwner) {
  T().ModifyTreeStyle(0, TVS_EDITLABELS);
  HTREEITEM hA = Add("A");
  HTREEITEM hB = Add("B");
  T().Select(hB, TVGN_CARET);
  T().SetFocus();
  Pump();
  CEdit* pEdit = T().EditLabel(T().RowFromItem(hB), 0);
  ASSERT_NE(pEdit, (CEdit*)NULL);
  ASSERT_EQ(dlg.Count(TVN_BEGINLABELEDITA), 1);
  EXPECT_EQ(dlg.Of(TVN_BEGINLABELEDITA)[0].hNew, hB);
  EXPECT_TRUE(dlg.Of(TVN_BEGINLABELEDITA)[0].nMask & TVIF_TEXT);
  pEdit->SetWindowText("新しい名前");
  // TRUE accepts the typed text. The owner is asked through TVN_ENDLABELEDIT, and the separate
  // label-changed message comes only for an accepted label, so its count stays at 1 after the
  // refusal below.
  ASSERT_TRUE(T().EndLabelEdit(TRUE));
  EXPECT_EQ(Label(T(), hB), "新しい名前");
  ASSERT_EQ(dlg.Count(TVN_ENDLABELEDITA), 1);
  EXPECT_EQ(dlg.Of(TVN_ENDLABELEDITA)[0].text, "新しい名前");
  EXPECT_EQ(dlg.m_nLabelChangedMsgs, 1);
  EXPECT_EQ(dlg.m_lLabelChangedItem, (LPARAM)hB);
  // Refused by the owner: the label stays.
  dlg.m_lEndEdit = 0;
  pEdit = T().EditLabel(T().RowFromItem(hA), 0);
  ASSERT_NE(pEdit, (CEdit*)NULL);
  pEdit->SetWindowText("X");
  T().EndLabelEdit(TRUE);
  EXPECT_EQ(Label(T(), hA), "A");
  EXPECT_EQ(dlg.m_nLabelChangedMsgs, 1);

  // A press on a label and a move of 4 pixels start a drag: the owner hears of it.
  const CPoint pt = LabelAt(T(), hA);
  // The pointer moves 6 pixels, along x only. The drag is only reported to the owner, and the
  // button is released so that the next press starts from an idle state.
  dlg.m_notices.clear();
  Post(hParam, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  Post(hParam, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 6, pt.y));
  Post(hParam, WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 6, pt.y));
  ASSERT_EQ(dlg.Count(TVN_BEGINDRAGA), 1);
  EXPECT_EQ(dlg.Of(TVN_BEGINDRAGA)[0].hNew, hA);
  // The same three messages are repeated with TVS_DISABLEDRAGDROP set, so the style alone accounts
  // for the missing notification.
  T().ModifyTreeStyle(0, TVS_DISABLEDRAGDROP);
  dlg.m_notices.clear();
  Post(hParam, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  Post(hParam, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 6, pt.y));
  Post(hParam, WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 6, pt.y));
  EXPECT_EQ(dlg.Count(TVN_BEGINDRAGA), 0);
}

}  // namespace
