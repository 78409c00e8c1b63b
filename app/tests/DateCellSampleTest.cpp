// Date cells on the sample factory that never change a date by themselves: in データ >
// 入出庫, a click near the right edge of a 予定日時 cell that is not being edited only selects
// it (the spin it then shows is not pressed), and an impossible date typed into it is refused
// with a message while the cell keeps what it held.
#include <gtest/gtest.h>

#include <string>

#include "CQCustomerForms.h"
#include "FormsOnSampleFixture.h"

namespace datecelltest {

const DWORD kPlanned = 3;  // 予定日時

class DateCellOnSample : public FormsOnSample {
protected:
  // A click of the left button at the point of the grid window, as the mouse gives it.
  static void Click(CQGridCtl* grid, CPoint pt) {
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Pump();
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    Pump();
  }
};

TEST_F(DateCellOnSample, AClickNearTheRightEdgeOnlySelectsTheCell) {
  ASSERT_TRUE(StartWithForms());
  CQGridForm* form = OpenFromMenu(CQStoreHouseF::VIEW_KIND);
  ASSERT_NE(nullptr, form) << "入出庫 opened from its menu command";
  CQGridCtl* grid = form->GetGrid();
  ASSERT_LT(0, form->Model().RowCount());
  const CString strBefore = form->Model().CellText(1, kPlanned);
  ASSERT_FALSE(strBefore.IsEmpty());
  // Each half of the spin's place, upper and lower, on a cell that is not current.
  for (int nHalf = 0; nHalf < 2; ++nHalf) {
    SCOPED_TRACE(nHalf == 0 ? "upper half" : "lower half");
    grid->SetCurrentCell(1, 1);
    Pump();
    const CRect rc = grid->CalcRectFromRowCol(1, kPlanned);
    Click(grid, CPoint(rc.right - 4, nHalf == 0 ? rc.top + 3 : rc.bottom - 3));
    DWORD r = 0, c = 0;
    ASSERT_TRUE(grid->GetCurrentCell(r, c));
    EXPECT_EQ(1u, r);
    EXPECT_EQ(kPlanned, c) << "the click selected the cell";
    grid->SetCurrentCell(2, 1);
    Pump();
    EXPECT_EQ(strBefore, form->Model().CellText(1, kPlanned)) << "the date did not move";
  }
  EXPECT_FALSE(form->Model().IsModified());
}

TEST_F(DateCellOnSample, AnImpossibleTypedDateIsRefusedAndTheCellKeepsItsDate) {
  ASSERT_TRUE(StartWithForms());
  CQGridForm* form = OpenFromMenu(CQStoreHouseF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  CQGridCtl* grid = form->GetGrid();
  const CString strBefore = form->Model().CellText(1, kPlanned);
  {
    CPromptScript prompts(IDOK);
    Type(grid, 1, kPlanned, "2027/02/30 09:00:00");
    ASSERT_LE(1, prompts.GetCount()) << "the refusal is told";
    EXPECT_NE(-1, prompts.GetText(0).Find("存在しない日付")) << (LPCSTR)prompts.GetText(0);
  }
  grid->SetCurrentCell(2, 1);
  Pump();
  EXPECT_EQ(strBefore, form->Model().CellText(1, kPlanned)) << "no other date was stored";
  // A date that exists is taken.
  Type(grid, 1, kPlanned, "2027/02/28 09:00:00");
  grid->SetCurrentCell(2, 1);
  Pump();
  EXPECT_EQ(CString("2027/02/28 09:00:00"), form->Model().CellText(1, kPlanned));
}

}  // namespace datecelltest
