// The list's selection by mouse and keys: the deferred collapse and toggle on button-up,
// focus moves, Shift ranges, the delayed label edit, type-ahead and right clicks.
#include "ListTestFixture.h"

#include <WinPump.h>

using namespace listtest;

namespace {

// Plays mouse and key input to a report list of twenty items and checks the focus item, the
// selection and the notices the dialog counted. Down and Up are separate so that tests can look at
// the state between press and release, where part of the selection logic is still pending;
// ClickItem joins them. Timer messages are posted by hand in place of waiting for the edit delay,
// the type-ahead pause and the auto-scroll.
class ListSelectTest : public ListTest {
protected:
  void SetUp() override {
    ListTest::SetUp();
    FillReport(R(), 20);
  }
  // Walks with GetNextItem from -1 until it returns a negative index, so the result is in
  // ascending order and can be compared with a literal list.
  std::vector<int> Selected() {
    std::vector<int> v;
    for (int i = R().GetNextItem(-1, LVNI_SELECTED); i >= 0; i = R().GetNextItem(i, LVNI_SELECTED)) v.push_back(i);
    return v;
  }
  void Down(int nItem, UINT nMods = 0) {
    const CPoint pt = LabelPoint(R(), nItem);
    Post(hReport, WM_LBUTTONDOWN, MK_LBUTTON | nMods, MAKELPARAM(pt.x, pt.y));
  }
  void Up(int nItem, UINT nMods = 0) {
    const CPoint pt = LabelPoint(R(), nItem);
    Post(hReport, WM_LBUTTONUP, nMods, MAKELPARAM(pt.x, pt.y));
  }
  void ClickItem(int nItem, UINT nMods = 0) {
    Down(nItem, nMods);
    Up(nItem, nMods);
  }
};

TEST_F(ListSelectTest, PressKeepsAMultipleSelectionAndButtonUpReducesIt) {
  ClickItem(1);
  ClickItem(3, MK_SHIFT);
  ASSERT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
  // The anchor stays at the first click while the Shift click extends from it to item 3.
  EXPECT_EQ(R().GetAnchorItem(), 1);
  Down(2);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
  Up(2);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(R().GetFocusItem(), 2);
  // Three pairs of press and release, three notices: the split Down and Up on item 2 count as one
  // click.
  EXPECT_EQ(dlg.Count(NM_CLICK), 3);
}

TEST_F(ListSelectTest, CtrlClickTogglesOnButtonUp) {
  ClickItem(0);
  Down(4, MK_CONTROL);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  Up(4, MK_CONTROL);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 4}));
  ClickItem(4, MK_CONTROL);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  // Toggling item 4 off leaves the focus on it; focus and selection are independent.
  EXPECT_EQ(R().GetFocusItem(), 4);
  // With single selection Ctrl acts as a plain click.
  R().EnableMultiSelect(FALSE);
  ClickItem(6, MK_CONTROL);
  EXPECT_EQ(Selected(), (std::vector<int>{6}));
}

TEST_F(ListSelectTest, CtrlDownMovesOnlyTheFocusAndCtrlSpaceToggles) {
  ClickItem(2);
  // The last two arguments of Key are Shift and Ctrl, in that order.
  Key(hReport, VK_DOWN, false, true);
  Key(hReport, VK_DOWN, false, true);
  EXPECT_EQ(R().GetFocusItem(), 4);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  Key(hReport, VK_SPACE, false, true);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 4}));
  Key(hReport, VK_SPACE, false, true);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  // A plain Down starts from the focus at 4, not from the selected item 2, and replaces the
  // selection with item 5. The two Shift steps then extend it from there to 7.
  Key(hReport, VK_DOWN);
  EXPECT_EQ(Selected(), (std::vector<int>{5}));
  Key(hReport, VK_DOWN, true, false);
  Key(hReport, VK_DOWN, true, false);
  EXPECT_EQ(Selected(), (std::vector<int>{5, 6, 7}));
  EXPECT_GE(dlg.Count(LVN_KEYDOWN), 7);
}

TEST_F(ListSelectTest, ShiftClickWithoutAnchorOrOnTheFocusItemDoesNothing) {
  ClickItem(1);
  ClickItem(1, MK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  R().DeleteItems(0, 2);  // the focus and anchor item go with the run: no anchor is left
  ASSERT_EQ(R().GetAnchorItem(), -1);
  ASSERT_EQ(R().GetFocusItem(), -1);
  // With no anchor there is no start for a range, and the only selected item went with the deleted
  // run, so the selection stays empty.
  ClickItem(5, MK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{}));
}

TEST_F(ListSelectTest, SecondClickOnTheSelectedLabelEditsAfterTheDelayAndADoubleClickCancels) {
  ClickItem(3);
  EXPECT_FALSE(R().IsEditTimerRunning());
  // The first click only selected the item; this one finds it already selected and starts the
  // delay.
  ClickItem(3);
  EXPECT_TRUE(R().IsEditTimerRunning());
  EXPECT_EQ(R().GetPendingEditItem(), 3);
  EXPECT_EQ(R().GetEditControl()->GetSafeHwnd(), (HWND)NULL);
  // Stands in for the end of the delay, and only now is the editor created.
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_EDIT);
  ASSERT_NE(R().GetEditControl()->GetSafeHwnd(), (HWND)NULL);
  EXPECT_EQ(R().GetEditItem(), 3);
  R().EndLabelEdit(FALSE);

  ClickItem(5);
  ClickItem(5);
  const CPoint pt = LabelPoint(R(), 5);
  ASSERT_TRUE(R().IsEditTimerRunning());
  Post(hReport, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  // The release that ends the double click must not start the delay again.
  Up(5);
  EXPECT_FALSE(R().IsEditTimerRunning());
  EXPECT_EQ(R().GetEditControl()->GetSafeHwnd(), (HWND)NULL);
  EXPECT_EQ(dlg.Count(NM_DBLCLK), 1);
}

TEST_F(ListSelectTest, TypeAheadFindsThePrefixAndAFailedSearchWaitsForAPause) {
  R().DeleteAllItems();
  const char* names[] = {"apple", "avocado", "Abacus", "banana", "ABC"};
  for (int i = 0; i < 5; ++i) R().InsertItem(i, names[i]);
  ASSERT_EQ(R().GetFocusItem(), 0);
  Char(hReport, 'a');
  EXPECT_EQ(R().GetFocusItem(), 1);  // the search starts after the focus item
  Char(hReport, 'b');
  EXPECT_EQ(R().GetFocusItem(), 2);  // "ab" from the focus item on, any case
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  // A pause of one tick without keys ends the typing.
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_TYPEAHEAD);
  // The tick before this one followed a key and only took note of it; this one finds no key since
  // and empties the prefix.
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_TYPEAHEAD);
  EXPECT_TRUE(R().GetTypeAheadPrefix().IsEmpty());
  Char(hReport, 'z');
  EXPECT_EQ(dlg.m_report.m_nBeeps, 1);
  // Item 3, "banana", would match, but after the failed 'z' keys are swallowed until a pause: the
  // focus stays and there is no second beep.
  Char(hReport, 'b');
  EXPECT_EQ(R().GetFocusItem(), 2);
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_TYPEAHEAD);  // a key came since the last tick
  // One tick was not enough, because the 'b' before it counted as typing. This key is swallowed
  // too and again delays the end of the pause.
  Char(hReport, 'b');
  EXPECT_EQ(R().GetFocusItem(), 2);
  EXPECT_EQ(dlg.m_report.m_nBeeps, 1);
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_TYPEAHEAD);
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_TYPEAHEAD);
  // Two ticks in a row without a key between them ended the pause, so 'b' starts a new prefix and
  // finds item 3.
  Char(hReport, 'b');
  EXPECT_EQ(R().GetFocusItem(), 3);
  EXPECT_EQ(dlg.m_report.m_nBeeps, 1);
}

TEST_F(ListSelectTest, RightClickOnASelectedItemMovesOnlyTheFocus) {
  ClickItem(2);
  ClickItem(5, MK_SHIFT);
  ASSERT_EQ(R().GetFocusItem(), 5);
  const CPoint pt = LabelPoint(R(), 3);
  RClick(hReport, pt.x, pt.y);
  EXPECT_EQ(R().GetFocusItem(), 3);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(dlg.Count(NM_RCLICK), 1);
  // On an unselected item a right click selects it alone.
  const CPoint pt9 = LabelPoint(R(), 9);
  RClick(hReport, pt9.x, pt9.y);
  EXPECT_EQ(Selected(), (std::vector<int>{9}));
}

TEST_F(ListSelectTest, AnItemDragStartsOnceAfterFourPixelsWithTheButtonHeld) {
  const CPoint pt = LabelPoint(R(), 2);
  Post(hReport, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  Post(hReport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 3, pt.y));
  EXPECT_EQ(dlg.m_report.m_nBeginDrag, 0);
  Post(hReport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 4, pt.y));
  Post(hReport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 30, pt.y + 30));
  // Checked only after the longer move, so that a second start of the same drag would be counted.
  EXPECT_EQ(dlg.m_report.m_nBeginDrag, 1);
  Post(hReport, WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 30, pt.y + 30));
  EXPECT_EQ(dlg.Count(NM_CLICK), 0);  // the button-up only ended the drag
  // The press itself selected item 2, since the release did nothing but end the drag.
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
}

TEST_F(ListSelectTest, ARefusedChangeBlocksShiftAndCtrlUntilAPlainClickPasses) {
  ClickItem(2);
  dlg.m_report.m_bRefuse = true;
  ClickItem(6);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(R().GetFocusItem(), 2);
  dlg.m_report.m_bRefuse = false;
  // The refusal is already lifted, yet Shift and Ctrl clicks stay without effect because the last
  // plain click was refused.
  ClickItem(4, MK_SHIFT);
  ClickItem(5, MK_CONTROL);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  // The accepted click also sets a new anchor, so the Shift click that follows gives 3 to 5 and
  // not 2 to 5.
  ClickItem(3);
  ClickItem(5, MK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 5}));
}

TEST_F(ListSelectTest, AutoScrollDuringAnItemDragMovesOneItemAtTheEdges) {
  const CPoint pt = LabelPoint(R(), 1);
  Post(hReport, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  // Ten pixels are past the four that start a drag; auto-scroll works only during one.
  Post(hReport, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 10, pt.y + 10));
  ASSERT_EQ(dlg.m_report.m_nBeginDrag, 1);
  const int nLast = R().GetLastFullyVisibleIndex();
  CPoint ptLast = LabelPoint(R(), nLast);
  R().ClientToScreen(&ptLast);
  // The timer message carries no position, so the real cursor is moved onto the last fully visible
  // row before the tick.
  ASSERT_TRUE(MoveCursorSettled(ptLast.x, ptLast.y));
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_AUTOSCROLL);
  EXPECT_EQ(R().GetTopIndex(), 1);
  // Worked out anew after the scroll, because the top row is now item 1 and the label points have
  // shifted.
  CPoint ptTop = LabelPoint(R(), R().GetTopIndex());
  R().ClientToScreen(&ptTop);
  ASSERT_TRUE(MoveCursorSettled(ptTop.x, ptTop.y));
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_AUTOSCROLL);
  EXPECT_EQ(R().GetTopIndex(), 0);
  ASSERT_TRUE(MoveCursorSettled(1200, 1000));
  Post(hReport, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  Post(hReport, WM_TIMER, SEC_LIST_TIMER_AUTOSCROLL);  // no drag: nothing moves
  EXPECT_EQ(R().GetTopIndex(), 0);
}

TEST_F(ListSelectTest, NavigationKeysPageThroughTheList) {
  Key(hReport, VK_END);
  EXPECT_EQ(R().GetFocusItem(), 19);
  EXPECT_EQ(R().GetLastFullyVisibleIndex(), 19);
  Key(hReport, VK_HOME);
  EXPECT_EQ(R().GetFocusItem(), 0);
  EXPECT_EQ(R().GetTopIndex(), 0);
  const int nLast = R().GetLastFullyVisibleIndex();
  // The first Page Down goes to the last fully visible row of the present page; the second starts
  // from there and has to scroll.
  Key(hReport, VK_NEXT);
  EXPECT_EQ(R().GetFocusItem(), nLast);
  Key(hReport, VK_NEXT);
  EXPECT_GT(R().GetTopIndex(), 0);
  EXPECT_EQ(R().GetFocusItem(), R().GetLastFullyVisibleIndex());
  Key(hReport, VK_PRIOR);
  // Page Up mirrors this: from the bottom row it goes to the top row of the page.
  EXPECT_EQ(R().GetFocusItem(), R().GetTopIndex());
  EXPECT_EQ(Selected(), (std::vector<int>{R().GetFocusItem()}));
  Key(hReport, VK_RETURN);
  EXPECT_EQ(dlg.Count(NM_RETURN), 1);
}

}  // namespace
