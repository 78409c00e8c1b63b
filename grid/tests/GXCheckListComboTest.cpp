// The check-list combo cell in a real grid window: the list opened with Alt+Down, entries
// toggled with the space bar, the checks stored as a number when the list closes by Esc,
// Tab, Enter, Alt+Down or a lost focus, but not on GXM_POPUPCHANGED; the caption stays the
// first choice line and typing does nothing.
#include "GXCheckListComboBox.h"
#include "GXGridCombo.h"
#include "GXInPlaceTestSupport.h"
#include "GXInputControls.h"

namespace {

class CheckListComboTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterInputControls();
  }
  CGXCheckListComboBox* Ctl() {
    return static_cast<CGXCheckListComboBox*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_CHECKLIST_COMBOBOX));
  }
  CCheckListBox* List() {
    CGXGridCombo* p = Ctl()->GetPopup();
    return p != NULL ? static_cast<CCheckListBox*>(p->m_pListBox) : NULL;
  }
  void Prepare(LPCSTR pszValue) {
    CEditGrid& g = MakeGrid();
    g.SetColWidth(2, 2, 120);
    g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKLIST_COMBOBOX)
                                               .SetChoiceList("Days\nMon\nTue\nWed\nThu\nFri\nSat").SetValue(pszValue));
    g.SetCurrentCell(2, 2);
    Pump();
  }
  void Open() {
    AltPress(VK_DOWN);

    ASSERT_TRUE(List() != NULL);
  }
  // Toggles entry n with the space bar, as the keyboard does in the list.
  void Toggle(int n) {
    ::SendMessageA(List()->m_hWnd, LB_SETCURSEL, n, 0);
    Post(WM_KEYDOWN, VK_SPACE);
    Post(WM_CHAR, ' ');
    Post(WM_KEYUP, VK_SPACE, 0xC0000001);
  }
  std::vector<int> Checks() {
    std::vector<int> v;
    if (List() == NULL) return v;
    for (int i = 0; i < List()->GetCount(); ++i) v.push_back(List()->GetCheck(i));
    return v;
  }
  CString Value() { return m_pGrid->GetValueRowCol(2, 2); }
};

TEST_F(CheckListComboTest, ChecksAreStoredAsANumberWhenTheListCloses) {
  Prepare("");
  Open();
  EXPECT_EQ(6, List()->GetCount());
  Toggle(1);
  Toggle(3);
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0, 0}), Checks());
  ::SendMessageA(Ctl()->m_hWnd, GXM_POPUPCHANGED, 0, 0);  // never stores
  EXPECT_STREQ("", Value());
  Press(VK_ESCAPE);
  EXPECT_TRUE(List() == NULL);
  EXPECT_STREQ("10", Value());
  CString s;
  Ctl()->GetControlText(s, 2, 2, NULL, m_pGrid->LookupStyleRowCol(2, 2));
  EXPECT_STREQ("Days", s);
  Open();
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0, 0}), Checks());
  Toggle(1);
  Toggle(3);
  Press(VK_RETURN);
  EXPECT_STREQ("", Value());  // nothing checked: an empty value
}

TEST_F(CheckListComboTest, ValueChecksItsBitsAndEveryClosingKeyStores) {
  Prepare("5");
  Open();
  EXPECT_EQ((std::vector<int>{1, 0, 1, 0, 0, 0}), Checks());
  Toggle(5);
  AltPress(VK_DOWN);
  EXPECT_TRUE(List() == NULL);
  EXPECT_STREQ("37", Value());
  Open();
  Toggle(0);
  Press(VK_TAB);
  EXPECT_STREQ("36", Value());
  EXPECT_EQ(3u, Col());  // Tab also moves on
  m_pGrid->SetCurrentCell(2, 2);
  Pump();
  Open();
  Toggle(2);
  ::SetFocus(m_pGrid->m_hWnd);  // the list loses the focus
  Pump();
  EXPECT_TRUE(List() == NULL);
  EXPECT_STREQ("32", Value());
}

TEST_F(CheckListComboTest, TypingDoesNothing) {
  Prepare("1");
  Type("x3");
  EXPECT_STREQ("1", Value());
  EXPECT_FALSE(Ctl()->IsActive());
  EXPECT_EQ(1ul | 8ul, CGXCheckListComboBox::ChecksToValue(std::vector<int>{1, 2, 0, 1}.data(), 4));
}

}  // namespace
