// Keys, locate and the context menu of the resource Gantt in a real window: Tab through the
// bar label formats, the arrow keys moving the selection, the previous/next-job and alignment
// keys (sent to the view as commands, none without write access), locating a lot, and the
// context menu of a right click with the reference items and the work-pattern submenu of the
// day under the point (none without write access; 16 codes at most; the date-change time).
#include <gtest/gtest.h>

#include "ResGanttTestView.h"

using namespace rgtest;

namespace {

class ResGanttKeysTest : public ResGanttWindowTest {
protected:
  // R1, R2, R3 work 08:00 - 17:00 on 4 and 5 May; J1 09:00 - 10:00 and J2 11:00 - 12:00 on R1,
  // J3 09:30 - 10:30 on R2, J4 (lot L2) 13:00 - 14:00 on R3, all on 5 May.
  void Open() {
    Create();
    for (const char* r : {"R1", "R2", "R3"}) {
      v->Resource(r);
      for (int d : {4, 5}) v->Working(r, At(2026, 5, d, 8), At(2026, 5, d, 17));
    }
    v->Job("J1", "R1", At(2026, 5, 5, 9), At(2026, 5, 5, 10));
    v->Job("J2", "R1", At(2026, 5, 5, 11), At(2026, 5, 5, 12));
    v->Job("J3", "R2", At(2026, 5, 5, 9, 30), At(2026, 5, 5, 10, 30));
    v->Job("J4", "R3", At(2026, 5, 5, 13), At(2026, 5, 5, 14), "L2");
    v->GanttScale().bHideNonWork = 0;
    Show(At(2026, 5, 4, 0), At(2026, 5, 5, 23));
    // 5 May from 08:00 in view: the keys reach the bars laid out by the paint.
    v->PointAt("R1", At(2026, 5, 5, 8));
    v->UpdateWindow();
  }
  void RightClick(CPoint pt) { v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y)); }
  // The work-pattern submenu of the last menu (NULL when there is none).
  const MenuItem* PatternMenu() {
    for (const MenuItem& m : v->m_menu)
      if (m.strText.rfind("詳細カレンダー(", 0) == 0) return &m;
    return NULL;
  }
  std::vector<UINT> Sent() {
    std::vector<UINT> ids = v->m_commands;
    v->m_commands.clear();
    return ids;
  }
};

}  // namespace

TEST_F(ResGanttKeysTest, TabStepsThroughTheBarFormatsThatAreSet) {
  Open();
  // Only the first format: Tab keeps it.
  v->ViewSettings().strBarFmt = "%JCD";
  Key(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(0, v->BarFormatIndex());
  // Formats 1 and 3: Tab and Shift+Tab alternate between them, and the bars show each.
  v->ViewSettings().strBarFmtN[1] = "%ICD";
  Key(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(2, v->BarFormatIndex());
  EXPECT_STREQ("%ICD", v->ViewSettings().strCurBarFmt);
  EXPECT_STREQ("I1", v->BarOf("J1")->m_strText);
  Key(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(0, v->BarFormatIndex());
  EXPECT_STREQ("J1", v->BarOf("J1")->m_strText);
  Key(WM_KEYDOWN, VK_TAB, {VK_SHIFT});
  EXPECT_EQ(2, v->BarFormatIndex());
  Key(WM_KEYDOWN, VK_TAB, {VK_SHIFT});
  EXPECT_EQ(0, v->BarFormatIndex());
}

TEST_F(ResGanttKeysTest, ArrowsMoveTheSelectionAndEscClearsIt) {
  Open();
  // Nothing selected: the first bar of the view.
  Key(WM_KEYDOWN, VK_RIGHT);
  ASSERT_EQ(1, v->Model().SelBars().GetSize());
  EXPECT_STREQ("J1", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  Key(WM_KEYDOWN, VK_RIGHT);
  EXPECT_STREQ("J2", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  Key(WM_KEYDOWN, VK_RIGHT);  // no bar after J2 on R1
  EXPECT_STREQ("J2", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  Key(WM_KEYDOWN, VK_LEFT);
  EXPECT_STREQ("J1", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  // Down: the overlapping bar of the next row; from there no bar of R3 overlaps.
  Key(WM_KEYDOWN, VK_DOWN);
  ASSERT_EQ(1, v->Model().SelBars().GetSize());
  EXPECT_STREQ("J3", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  Key(WM_KEYDOWN, VK_DOWN);
  EXPECT_STREQ("J3", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  // Ctrl with an arrow does nothing on key down.
  Key(WM_KEYDOWN, VK_UP, {VK_CONTROL});
  EXPECT_STREQ("J3", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  EXPECT_EQ(v->BarOf("J3"), v->Model().AnchorBar());
  Key(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0, v->Model().SelBars().GetSize());
  EXPECT_EQ(NULL, v->Model().AnchorBar());
  Key(WM_KEYDOWN, VK_ESCAPE);  // nothing selected: nothing changes
  EXPECT_EQ(0, v->Model().SelBars().GetSize());
}

TEST_F(ResGanttKeysTest, ShiftArrowsGrowAndShrinkTheSelection) {
  Open();
  v->SelectJobs({"J1"});
  // Shift+Right takes in J2; the rows below follow only with Shift+Down, in the time range
  // of J1 and J2 (J3 overlaps it, J4 does not).
  Key(WM_KEYDOWN, VK_RIGHT, {VK_SHIFT});
  EXPECT_EQ(2, v->Model().SelBars().GetSize());
  EXPECT_EQ(1, v->BarOf("J2")->m_nSelect);
  Key(WM_KEYDOWN, VK_DOWN, {VK_SHIFT});
  EXPECT_EQ(1, v->BarOf("J3")->m_nSelect);
  Key(WM_KEYDOWN, VK_DOWN, {VK_SHIFT});
  EXPECT_EQ(0, v->BarOf("J4")->m_nSelect);
  EXPECT_EQ(3, v->Model().SelBars().GetSize());
  // Shift+Up gives the last row back, Shift+Left the last bar.
  Key(WM_KEYDOWN, VK_UP, {VK_SHIFT});
  Key(WM_KEYDOWN, VK_UP, {VK_SHIFT});
  EXPECT_EQ(0, v->BarOf("J3")->m_nSelect);
  Key(WM_KEYDOWN, VK_LEFT, {VK_SHIFT});
  EXPECT_EQ(0, v->BarOf("J2")->m_nSelect);
  EXPECT_EQ(1, v->BarOf("J1")->m_nSelect);
}

TEST_F(ResGanttKeysTest, PageKeysScrollRowsAndWithAltColumns) {
  Open();
  const DWORD nLeft = v->GetLeftCol();
  Key(WM_SYSKEYDOWN, VK_NEXT, {VK_MENU});
  EXPECT_EQ(nLeft + 1, v->GetLeftCol());
  Key(WM_SYSKEYDOWN, VK_PRIOR, {VK_MENU});
  Key(WM_SYSKEYDOWN, VK_PRIOR, {VK_MENU});
  EXPECT_EQ(nLeft - 1, v->GetLeftCol());
  // Page Down scrolls one row (a posted scroll message) when the rows do not all fit.
  v->SetRowHeight(2, v->GetRowCount(), 300, NULL, 0);
  ExpectBoardInvariants(*v, "SetRowHeight");
  v->SetTopRow(2);
  ExpectBoardInvariants(*v, "SetTopRow");
  Key(WM_KEYDOWN, VK_NEXT);
  MSG msg;
  while (::PeekMessage(&msg, v->m_hWnd, WM_VSCROLL, WM_VSCROLL, PM_REMOVE)) ::DispatchMessage(&msg);
  EXPECT_EQ(3u, v->GetTopRow());
}

TEST_F(ResGanttKeysTest, PreviousNextJobAndAlignmentKeysSendTheirCommands) {
  Open();
  Sent();
  // One job selected: Ctrl+Left / Ctrl+Right (key up) ask for the previous / next job.
  v->SelectJobs({"J1"});
  Key(WM_KEYUP, VK_LEFT, {VK_CONTROL});
  Key(WM_KEYUP, VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ((std::vector<UINT>{33046, 33047}), Sent());
  // Two different jobs: nothing.
  v->SelectJobs({"J1", "J3"});
  Key(WM_KEYUP, VK_RIGHT, {VK_CONTROL});
  EXPECT_TRUE(Sent().empty());

  // Alignment: Ctrl+Alt+arrow (key up) and Alt+arrow (system key up), with write access only;
  // Alt+arrow not with a time-fixed job selected.
  struct Case {
    BOOL bWritable;
    char chFixed;
    std::vector<UINT> want;
  } cases[] = {
      {TRUE, 'U', {32853, 32854, 32853, 32854}},
      {TRUE, 'F', {32853, 32854}},  // time-fixed: only the Ctrl+Alt keys
      {FALSE, 'U', {}},
  };
  for (const Case& c : cases) {
    v->m_bWritable = c.bWritable;
    v->BarOf("J1")->m_pJob->FIXEDFLAG[0] = c.chFixed;
    v->SelectJobs({"J1"});
    Key(WM_KEYUP, VK_LEFT, {VK_CONTROL, VK_MENU});
    Key(WM_KEYUP, VK_RIGHT, {VK_CONTROL, VK_MENU});
    Key(WM_SYSKEYUP, VK_LEFT, {VK_MENU});
    Key(WM_SYSKEYUP, VK_RIGHT, {VK_MENU});
    EXPECT_EQ(c.want, Sent()) << c.bWritable << c.chFixed;
  }
  // Nothing selected: no alignment.
  v->m_bWritable = TRUE;
  v->SelectJobs({});
  Key(WM_SYSKEYUP, VK_LEFT, {VK_MENU});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ResGanttKeysTest, LocatingALotSelectsItsBarsWithTheEarliestPressed) {
  Open();
  v->Locate(3, "L1");
  ExpectBoardInvariants(*v, "Locate");
  ASSERT_EQ(3, v->Model().SelBars().GetSize());
  EXPECT_EQ(v->BarOf("J1"), v->Model().AnchorBar());  // 09:00, the earliest
  EXPECT_EQ(0, v->BarOf("J4")->m_nSelect);
  v->Locate(3, "L2");
  ExpectBoardInvariants(*v, "Locate");
  ASSERT_EQ(1, v->Model().SelBars().GetSize());
  EXPECT_EQ(v->BarOf("J4"), v->Model().AnchorBar());
  // A resource row: its grid row is selected.
  v->Locate(2, "R3");
  ExpectBoardInvariants(*v, "Locate");
  const long nRow = v->GridRowOf(v->RowOf("R3"));
  EXPECT_TRUE(v->GetParam()->m_SelRects.IsCellInList(static_cast<DWORD>(nRow), 1));
  EXPECT_FALSE(v->GetParam()->m_SelRects.IsCellInList(static_cast<DWORD>(v->GridRowOf(v->RowOf("R1"))), 1));
}

TEST_F(ResGanttKeysTest, ContextMenuOfARightClick) {
  Open();
  // On a bar: it becomes the only selection, the reference items are enabled.
  v->SelectJobs({"J3"});
  RightClick(v->PointAt("R1", At(2026, 5, 5, 9, 30)));
  ASSERT_EQ(1, v->m_nMenus);
  ASSERT_EQ(1, v->Model().SelBars().GetSize());
  EXPECT_STREQ("J1", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  const MenuItem* pRef = FindMenuItem(v->m_menu, "参照");
  ASSERT_TRUE(pRef != NULL);
  EXPECT_TRUE(pRef->Enabled());
  EXPECT_TRUE(PatternMenu() != NULL);
  EXPECT_EQ(PatternMenu(), &v->m_menu[3]);
  EXPECT_EQ(NULL, FindMenuId(v->m_menu, 32884));  // no extension item without EX2
  // Off the bars: nothing selected, the reference items stay greyed; with EX2 the extension
  // item is there, greyed without a pressed bar.
  v->m_bExtension = TRUE;
  RightClick(v->PointAt("R3", At(2026, 5, 5, 9, 30)));
  EXPECT_EQ(0, v->Model().SelBars().GetSize());
  ASSERT_TRUE(FindMenuItem(v->m_menu, "参照") != NULL);
  EXPECT_FALSE(FindMenuItem(v->m_menu, "参照")->Enabled());
  ASSERT_TRUE(FindMenuId(v->m_menu, 32884) != NULL);
  EXPECT_FALSE(FindMenuId(v->m_menu, 32884)->Enabled());
  // The time-scale rows: the menu of the view without work patterns; the selection stays.
  v->SelectJobs({"J1"});
  const CPoint ptJ1 = v->PointAt("R1", At(2026, 5, 5, 9, 30));
  RightClick(CPoint(ptJ1.x, v->CalcRectFromRowCol(1, QVGANTT_FIRST_TIME_COL).CenterPoint().y));
  EXPECT_EQ(3, v->m_nMenus);
  EXPECT_EQ(NULL, PatternMenu());
  EXPECT_EQ(1, v->Model().SelBars().GetSize());
  v->m_nMenus = 2;
  // Read-only: the menu without the work-pattern submenu.
  v->m_bWritable = FALSE;
  RightClick(v->PointAt("R1", At(2026, 5, 5, 3)));
  EXPECT_EQ(3, v->m_nMenus);
  EXPECT_EQ(NULL, PatternMenu());
  // The context-menu key with a selection: the menu at the bar, its job's start kept as the
  // context time and its row's resource as the context resource.
  v->m_bWritable = TRUE;
  v->SelectJobs({"J4"});
  v->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(v->m_hWnd), MAKELPARAM(-1, -1));
  EXPECT_EQ(4, v->m_nMenus);
  EXPECT_EQ(At(2026, 5, 5, 13), v->ContextTime());
  EXPECT_STREQ("R3", v->ContextResource());
}

TEST_F(ResGanttKeysTest, WorkPatternSubmenuOfTheDayUnderThePoint) {
  Open();
  // 20 shift codes, no groups, the third marked 'x': the first 16 others.
  for (int i = 1; i <= 20; ++i) {
    _shifts s = {};
    Put(s.SHIFTCODE, ("S" + std::to_string(100 + i)).c_str());
    if (i == 3) Put(s.EXTEND, "x");
    v->m_shifts.push_back(s);
  }
  const CPoint pt = v->PointAt("R2", At(2026, 5, 5, 3));
  RightClick(pt);
  const MenuItem* pSub = PatternMenu();
  ASSERT_TRUE(pSub != NULL);
  EXPECT_EQ("詳細カレンダー(05/05)", pSub->strText);
  std::vector<std::string> codes;
  for (const MenuItem& m : pSub->sub)
    if (m.nId >= 33170 && m.nId <= 33185) codes.push_back(m.strText);
  ASSERT_EQ(16u, codes.size());
  EXPECT_EQ("S101", codes[0]);
  EXPECT_EQ("S104", codes[2]);
  EXPECT_EQ("S117", codes[15]);
  EXPECT_EQ(33169u, pSub->sub[0].nId);
  EXPECT_EQ("休日", pSub->sub[0].strText);
  ASSERT_TRUE(FindMenuId(pSub->sub, 33186) != NULL);
  EXPECT_EQ("レコード削除", FindMenuId(pSub->sub, 33187)->strText);
  EXPECT_STREQ("S117", v->PatternCode(15));

  // The date-change time moves the day: 08:00:00 takes 03:00 on the 5th to the 4th; a time of
  // 25 hours is no time and counts as midnight.
  const struct {
    const char* pszSep;
    const char* pszTitle;
  } days[] = {{"08:00:00", "詳細カレンダー(05/04)"}, {"25:00:00", "詳細カレンダー(05/05)"},
              {"02:59:00", "詳細カレンダー(05/05)"}, {"03:01:00 07:00:00", "詳細カレンダー(05/04)"}};
  for (const auto& d : days) {
    v->SetDateSeparator(d.pszSep);
    RightClick(pt);
    ASSERT_TRUE(PatternMenu() != NULL) << d.pszSep;
    EXPECT_EQ(d.pszTitle, PatternMenu()->strText) << d.pszSep;
  }
}

TEST(ResGanttPatternCodes, GroupsFirstInTextOrderThenCodes) {
  const struct {
    const char* code;
    const char* group;
    const char* extend;
  } rows[] = {{"A1", "G2", ""}, {"A2", "G1", "x"}, {"A3", "G1", ""}, {"A4", "G0", ""}, {"A5", "", "x"}, {"A6", "", ""}};
  std::vector<_shifts> shifts;
  for (const auto& r : rows) {
    _shifts s = {};
    Put(s.SHIFTCODE, r.code);
    Put(s.SHIFTGROUPCODE, r.group);
    Put(s.EXTEND, r.extend);
    shifts.push_back(s);
  }
  CStringArray codes;
  int nGroups = 0;
  CQResGanttV::ListWorkPatternCodes(shifts.data(), static_cast<int>(shifts.size()), codes, nGroups);
  // G1's first row is marked 'x': the group is left out, its other row's code is not.
  ASSERT_EQ(2, nGroups);
  std::vector<std::string> got;
  for (INT_PTR i = 0; i < codes.GetSize(); ++i) got.push_back(static_cast<LPCSTR>(codes[i]));
  EXPECT_EQ((std::vector<std::string>{"G0", "G2", "A1", "A3", "A4", "A6"}), got);
  CQResGanttV::ListWorkPatternCodes(NULL, 0, codes, nGroups);
  EXPECT_EQ(0, codes.GetSize());
}
