// The Windows combo box in the current cell: Alt+Down drops its list, a choice closed in
// the list keeps the control bound and is stored when the cell is left.
#include "GXComboBoxWnd.h"
#include "GXInPlaceTestSupport.h"
#include "GXTextControls.h"

namespace {

class ComboWndTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterTextControls();
  }
};

TEST_F(ComboWndTest, AChoiceClosedInTheListIsStoredWhenTheCellIsLeft) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle()
                                                   .SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST)
                                                   .SetChoiceList("red\ngreen\nblue")
                                                   .SetValue("red"));
  auto* p = static_cast<CGXComboBoxWnd*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_CBS_DROPDOWNLIST));
  ASSERT_NE(p->m_hWnd, (HWND)NULL);
  Click(2, 2);
  Key(VK_LEFT);
  AltPress(VK_DOWN);
  ASSERT_TRUE(p->IsActive());
  ASSERT_TRUE(p->IsDropped());
  Press(VK_DOWN);
  Press(VK_RETURN);  // closes the list with the choice
  EXPECT_FALSE(p->IsDropped());
  EXPECT_TRUE(p->IsInit());
  EXPECT_TRUE(p->GetModify());
  CString s;
  EXPECT_TRUE(p->GetValue(s));
  EXPECT_EQ(s, "green");
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 1), "red");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 1), "green");
}

}  // namespace
