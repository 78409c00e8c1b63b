// The list's in-place label editor (begin and end notifications, Escape, Return in
// wrapping labels, the end-of-edit buffer) and its item tip.
#include "ListTestFixture.h"

using namespace listtest;

namespace {

// Drives the list's label editor and its item tip by messages sent straight to their windows, then
// checks the list's texts and what the dialog recorded. The edit tests open an editor with
// EditLabel, type or set text, and end it by key or EndLabelEdit; the dialog's answer fields
// decide whether an edit may begin and which text is kept. The tip tests send mouse moves over
// labels and read the tip's state. An open editor blocks another, so a test must end one edit
// before it begins the next.
class ListEditTest : public ListTest {
protected:
  void SetUp() override {
    ListTest::SetUp();
    FillReport(R(), 6, 2);
  }
  std::string Text(int nItem, int nSub = 0) {
    char buf[4096];
    R().GetItemText(nItem, nSub, buf, sizeof(buf));
    return buf;
  }
  HWND Editor() { return R().GetEditControl()->GetSafeHwnd(); }
};

TEST_F(ListEditTest, EscapeRestoresTheTextShownBeforeEditing) {
  ASSERT_NE(R().EditLabel(1, 0), (CEdit*)NULL);
  ASSERT_NE(Editor(), (HWND)NULL);
  EXPECT_EQ(::GetFocus(), Editor());
  for (char ch : std::string("new")) Post(Editor(), WM_CHAR, (BYTE)ch, 1);
  EXPECT_EQ(Text(1), "new");  // the row follows the editor while editing
  Post(Editor(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_EQ(Editor(), (HWND)NULL);
  EXPECT_EQ(Text(1), "品目001");
  EXPECT_EQ(R().GetEditItem(), -1);
  const std::vector<Notice> v = dlg.Of(LVN_ENDLABELEDITA);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].nItem, 1);
  EXPECT_EQ(v[0].text, "");  // not saving: no text handed over
}

TEST_F(ListEditTest, ReturnEndsOneLineLabelsAndAddsALineToWrappingOnes) {
  R().ModifyListStyle(0, SEC_LVS_NOLABELWRAP);
  ASSERT_NE(R().EditLabel(0, 1), (CEdit*)NULL);
  ::SetWindowTextA(Editor(), "12");
  Post(Editor(), WM_KEYDOWN, VK_RETURN, 1);
  // In real typing the '\r' character follows the key-down. The editor should be gone by then, so
  // the character goes to the list, which must neither reopen it nor change the text.
  Post(hReport, WM_CHAR, '\r', 1);
  EXPECT_EQ(Editor(), (HWND)NULL);
  EXPECT_EQ(Text(0, 1), "12");

  R().ModifyListStyle(SEC_LVS_NOLABELWRAP, 0);
  CRect rcBefore;
  // The row and editor heights are taken before typing, since the test compares them with the
  // heights after the line is added.
  R().GetItemRect(0, rcBefore, 0);
  ASSERT_NE(R().EditLabel(0, 0), (CEdit*)NULL);
  CRect rcEdit0;
  ::GetWindowRect(Editor(), &rcEdit0);
  // End puts the caret behind the existing text, so the line break and the X are appended; the
  // expected string depends on it.
  Post(Editor(), WM_KEYDOWN, VK_END, 1);
  Post(Editor(), WM_KEYDOWN, VK_RETURN, 1);
  Post(Editor(), WM_CHAR, 'X', 1);
  ASSERT_NE(Editor(), (HWND)NULL);
  EXPECT_EQ(Text(0), "品目000\r\nX");
  CRect rcAfter, rcEdit1;
  R().GetItemRect(0, rcAfter, 0);
  ::GetWindowRect(Editor(), &rcEdit1);
  EXPECT_GT(rcAfter.Height(), rcBefore.Height());
  EXPECT_GT(rcEdit1.Height(), rcEdit0.Height());
  R().EndLabelEdit(TRUE);
  EXPECT_EQ(Text(0), "品目000\r\nX");
}

TEST_F(ListEditTest, OnlyAnOwnerAnsweringOneRefusesTheEdit) {
  struct Case { LRESULT lAnswer; bool bEdits; };
  // The answer is compared with one rather than tested for nonzero: 2 and -1 still open the
  // editor.
  const Case cases[] = {{1, false}, {0, true}, {2, true}, {-1, true}};
  for (const Case& c : cases) {
    dlg.m_lBeginEditAnswer = c.lAnswer;
    CEdit* pEdit = R().EditLabel(2, 0);
    EXPECT_EQ(pEdit != NULL, c.bEdits) << c.lAnswer;
    EXPECT_EQ(Editor() != NULL, c.bEdits) << c.lAnswer;
    EXPECT_EQ(R().GetEditItem(), c.bEdits ? 2 : -1) << c.lAnswer;
    // Closes the editor before the next round, which would otherwise be refused; after a refusal
    // there is none to close.
    R().EndLabelEdit(FALSE);
  }
  // Four notices for four cases: the refused edit was announced to the owner too.
  EXPECT_EQ(dlg.Count(LVN_BEGINLABELEDITA), 4);
  // A second editor is refused while one exists.
  dlg.m_lBeginEditAnswer = 0;
  ASSERT_NE(R().EditLabel(2, 0), (CEdit*)NULL);
  EXPECT_EQ(R().EditLabel(3, 0), (CEdit*)NULL);
}

TEST_F(ListEditTest, TheEndOfEditBufferIsCutOnACharacterAndTheOwnerMayRewriteIt) {
  ASSERT_NE(R().EditLabel(1, 0), (CEdit*)NULL);
  std::string longText;
  for (int i = 0; i < 1500; ++i) longText += "あ";  // 3000 bytes
  // A limit of zero gives the edit control its largest capacity, so the cut checked below belongs
  // to the end-of-edit buffer and not to the editor.
  R().GetEditControl()->SendMessage(EM_LIMITTEXT, 0, 0);
  ::SetWindowTextA(Editor(), longText.c_str());
  EXPECT_TRUE(R().EndLabelEdit(TRUE));
  std::vector<Notice> v = dlg.Of(LVN_ENDLABELEDITA);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].text.size(), 2046u);  // 1023 whole characters and the terminating zero
  EXPECT_EQ(v[0].text, longText.substr(0, 2046));
  // The label gets the same cut text the owner was handed, not the editor's 3000 bytes.
  EXPECT_EQ(Text(1), longText.substr(0, 2046));

  dlg.m_strEndEditReply = "確定";
  ASSERT_NE(R().EditLabel(1, 0), (CEdit*)NULL);
  EXPECT_TRUE(R().EndLabelEdit(TRUE));
  EXPECT_EQ(Text(1), "確定");
  dlg.m_lEndEditAnswer = 0;  // refused: the label shown before stays
  ASSERT_NE(R().EditLabel(1, 0), (CEdit*)NULL);
  ::SetWindowTextA(Editor(), "却下");
  // TRUE although the owner refuses the text, so the result does not tell whether a new label was
  // stored.
  EXPECT_TRUE(R().EndLabelEdit(TRUE));
  EXPECT_EQ(Text(1), "確定");
}

// One-line labels in columns 90 pixels wide: the text of item 0 fits, those of items 1 and 2 are
// cut off. Item 0 is inserted into an empty list and so starts as the focus item, which the click
// test relies on.
class ListTipTest : public ListTest {
protected:
  void SetUp() override {
    ListTest::SetUp();
    R().ModifyListStyle(0, SEC_LVS_NOLABELWRAP);
    R().EnableItemTips(TRUE);
    R().AppendColumn("品目", LVCFMT_LEFT, 90);
    R().AppendColumn("数量", LVCFMT_LEFT, 90);
    R().InsertItem(0, "短い");
    R().InsertItem(1, "とても長い品目の名称がここに続きます");
    R().InsertItem(2, "もう一つのとても長い品目の名称です");
    R().RecalcLayout();
    dlg.SetActiveWindow();
    Pump();
  }
  // Only a message is posted; the real cursor stays where it was. The timer test needs this
  // difference between the reported and the actual position.
  void MoveOver(int nItem) {
    CRect rc;
    R().GetSubItemRect(nItem, 0, rc, 2);
    const CPoint pt(rc.left + 10, rc.CenterPoint().y);
    Post(hReport, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  }
  SECListTip* Tip() { return R().GetTip(); }
};

TEST_F(ListTipTest, TheTipShowsOnlyCutOffOneLineLabelsAndFollowsTheCell) {
  ASSERT_NE(::GetActiveWindow(), (HWND)NULL);
  MoveOver(0);
  EXPECT_FALSE(Tip()->IsShown());
  MoveOver(1);
  ASSERT_TRUE(Tip()->IsShown());
  EXPECT_EQ(Tip()->GetShownItem(), 1);
  EXPECT_STREQ((LPCSTR)Tip()->GetText(), "とても長い品目の名称がここに続きます");
  // The list's capture goes with the tip: held while the tip shows, given back when it hides.
  EXPECT_EQ(::GetCapture(), hReport);
  MoveOver(2);
  EXPECT_EQ(Tip()->GetShownItem(), 2);
  MoveOver(0);
  EXPECT_FALSE(Tip()->IsShown());
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  // Wrapping labels get no tip.
  R().ModifyListStyle(SEC_LVS_NOLABELWRAP, 0);
  MoveOver(1);
  EXPECT_FALSE(Tip()->IsShown());
}

TEST_F(ListTipTest, TheTipLeavesAtTheFirstTickAfterTheCursorLeft) {
  // The cursor rests outside the list (the fixture put it there); the tip was shown by a
  // move over the label and stays until its timer looks at the cursor.
  MoveOver(1);
  ASSERT_TRUE(Tip()->IsShown());
  Post(Tip()->GetSafeHwnd(), WM_TIMER, SEC_LISTTIP_TIMER);
  EXPECT_FALSE(Tip()->IsShown());
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(ListTipTest, AClickOnTheTipSelectsTheItemUnderIt) {
  ASSERT_EQ(R().GetFocusItem(), 0);
  MoveOver(2);
  ASSERT_TRUE(Tip()->IsShown());
  // The handle is kept from before the press, so the button-up reaches the same window even if the
  // press hides the tip.
  const HWND hTip = Tip()->GetSafeHwnd();
  Post(hTip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  Post(hTip, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
  EXPECT_EQ(R().GetFocusItem(), 2);
  EXPECT_TRUE(R().IsItemSelected(2));
  EXPECT_FALSE(R().IsItemSelected(0));
}

}  // namespace
