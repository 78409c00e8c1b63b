// The master forms' row commands on the sample factory as a planner uses them: レコード追加 in
// a form too short to show every row brings the new row into view with its first cell current,
// so the planner types into it at once.
#include <gtest/gtest.h>

#include "CQItemF.h"
#include "FormsOnSampleFixture.h"

namespace formkeystest {

class FormKeysOnSample : public FormsOnSample {};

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

}  // namespace formkeystest
