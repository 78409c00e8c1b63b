// 品目資源能力 > 最小製造時間 on the sample factory takes only the texts the engine reads: "10"
// is refused at entry with a message and the cell keeps what it had; "M10" is taken, applied
// and planned without the engine's complaint in the day log.
#include <gtest/gtest.h>

#include <string>

#include "CQResourceForms.h"
#include "FormsOnSampleFixture.h"

namespace abilityminimumtest {

const DWORD kMinimum = 5;  // 最小製造時間

class AbilityMinimumOnSample : public FormsOnSample {};

TEST_F(AbilityMinimumOnSample, OnlyTheEnginesFormatIsTaken) {
  ASSERT_TRUE(StartWithForms());
  CQGridForm* form = OpenFromMenu(CQAbilityF::VIEW_KIND);
  ASSERT_NE(nullptr, form) << "品目資源能力 opened from its menu command";
  ASSERT_LT(0, form->Model().RowCount());
  CQGridCtl* grid = form->GetGrid();
  const CString strBefore = form->Model().CellText(1, kMinimum);
  {
    CPromptScript prompts(IDOK);
    Type(grid, 1, kMinimum, "10");
    ASSERT_EQ(1, prompts.GetCount()) << "the refusal is told";
    EXPECT_NE(-1, prompts.GetText(0).Find("最小製造時間")) << (LPCSTR)prompts.GetText(0);
    // The planner leaves the cell with Esc: it keeps what it had.
    ::SendMessage(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
  }
  grid->SetCurrentCell(2, 1);
  Pump();
  EXPECT_EQ(strBefore, form->Model().CellText(1, kMinimum));
  {
    CPromptScript prompts(IDOK);
    Type(grid, 1, kMinimum, "M10");
    EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
  }
  grid->SetCurrentCell(2, 1);
  Pump();
  EXPECT_EQ(CString("M10"), form->Model().CellText(1, kMinimum));
  ClickApply(form);
  PlanFromTheMenu();
  EXPECT_EQ(std::string::npos, Log().find("不正な最小製造時間")) << "the engine read the time";
}

}  // namespace abilityminimumtest
