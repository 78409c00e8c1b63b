// The shift-pattern page in a property sheet on a master set: the bars of the records, the
// day-change lines, where a new pattern may be started, deletion with its question, a
// read-only set, the round trip of a drag through the dialog, and the page's picture.
#include <gtest/gtest.h>

#include <afxdisp.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "CPtnCalPPage.h"
#include "CQCEditorBases.h"
#include "CQMapKeyM.h"
#include "CalendarTestSupport.h"
#include "QVCalendarRes.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "WinModalScript.h"
#include "WinPump.h"

namespace {

using caltest::BoxRecord;
using caltest::BoxTexts;
using caltest::Shift;

const char kDialogCaption[] = "勤務形態設定";

int DialogCount(const CPromptScript& prompts) {
  int n = 0;
  for (int i = 0; i < prompts.GetCount(); ++i)
    if (prompts.GetRecord(i).nKind == AFX_PROMPT_DIALOG) ++n;
  return n;
}

class CalendarShiftPage : public caltest::CalendarTest {
protected:
  static void SetUpTestSuite() {
    QVStartGridComponent();
    // The sheet's tab control.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // The sheet finds its pages' templates in the resource module (this program).
    if (AfxGetResourceHandle() == NULL) AfxSetResourceHandle(GetModuleHandleA(NULL));
  }

  void Open(const std::vector<_shifts>& shifts, BOOL bWritable = TRUE,
            const std::vector<_scheduleparam>& params = std::vector<_scheduleparam>()) {
    mastertest::MasterRecords r;
    r.shifts = shifts;
    r.scheduleParams = params;
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r, bWritable));
    // The pointer away from every bar, so that nothing is hovered by accident.
    MoveCursorSettled(1200, 1000);
    m_page.m_pMaster = &master_;
    m_page.m_pKeys = &keys_;
    m_sheet.AddPage(&m_page);
    ASSERT_TRUE(m_sheet.Create(NULL, (DWORD)-1, 0));
    m_sheet.ShowWindow(SW_SHOW);
    m_sheet.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_NE(nullptr, m_page.m_grid.m_hWnd);
    ASSERT_TRUE(PumpUntilReadyForInput(m_page.m_grid.m_hWnd));
  }
  void TearDown() override {
    if (m_sheet.m_hWnd != NULL) m_sheet.DestroyWindow();
    caltest::CalendarTest::TearDown();
  }

  CQPtnGridWnd& Grid() { return m_page.m_grid; }
  CPoint CellPoint(DWORD nRow, DWORD nCol, int dx = 3) {
    const CRect rc = Grid().CalcRectFromRowCol(nRow, nCol);
    return CPoint(rc.left + dx, rc.CenterPoint().y);
  }
  static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
  // A press at from, a move to to and the release there, as the tracker's loop reads them.
  void Drag(CPoint from, CPoint to) {
    Grid().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(to));
    Grid().PostMessage(WM_LBUTTONUP, 0, At(to));
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(from));
  }
  // Hovers bar i (the pointer on it, as the planner's hand would put it).
  void Hover(int i) {
    const CPoint pt = Grid().GetBar(i)->m_rect.CenterPoint();
    CPoint screen = pt;
    Grid().ClientToScreen(&screen);
    MoveCursorSettled(screen.x, screen.y);
    Grid().SendMessage(WM_MOUSEMOVE, 0, At(pt));
    ASSERT_TRUE(Grid().GetBar(i)->m_bHover);
  }
  // The left edge of a data column at the current scroll position (also outside the window).
  int ColLeft(DWORD nCol) {
    const DWORD nLeft = Grid().GetLeftCol();
    return Grid().CalcRectFromRowCol(2, nLeft).left +
           (static_cast<int>(nCol) - static_cast<int>(nLeft)) * Grid().GetColWidth(nLeft);
  }
  // Scrolls so that the column is the first one shown, and lays the bars out again.
  void ScrollTo(DWORD nCol) {
    Grid().SetLeftCol(nCol);
    Grid().SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
    Grid().UpdateWindow();
  }

  CQCPropertySheet m_sheet;
  CPtnCalPPage m_page;
};

// One bar per record in table order; an overnight pattern runs from 22:00 of day 1 to 06:00
// of day 2, a pattern with equal times over one whole day.
TEST_F(CalendarShiftPage, BarsFollowTheRecords) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("D1", "G1", "08:00", "17:00"), Shift("N1", "", "22:00", "06:00"),
                                Shift("F1", "", "08:00", "08:00")}));
  ASSERT_EQ(3, Grid().GetBarCount());
  EXPECT_EQ(5u, Grid().GetRowCount());
  EXPECT_STREQ("１日目", Grid().GetValueRowCol(0, 1));
  EXPECT_STREQ("２日目", Grid().GetValueRowCol(0, 25));
  EXPECT_STREQ("0", Grid().GetValueRowCol(1, 1));
  EXPECT_STREQ("23", Grid().GetValueRowCol(1, 24));
  EXPECT_STREQ("0", Grid().GetValueRowCol(1, 25));
  EXPECT_STREQ("23", Grid().GetValueRowCol(1, 48));
  EXPECT_STREQ("3", Grid().GetValueRowCol(4, 0));
  const struct {
    DWORD row, fromCol, toCol;
  } bars[] = {{2, 9, 18}, {3, 23, 31}, {4, 9, 33}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CQDateTimeTrack* pBar = Grid().GetBar(i);
    ASSERT_TRUE(pBar->UpdatePosition());
    EXPECT_EQ(bars[i].row, pBar->m_nRow);
    EXPECT_EQ(ColLeft(bars[i].fromCol), pBar->m_rect.left);
    EXPECT_EQ(ColLeft(bars[i].toCol), pBar->m_rect.right);
  }
}

// The day-change time draws a red line through both days' hour columns at its minute; no
// parameter, no line.
TEST_F(CalendarShiftPage, TheDayChangeTimeDrawsRedLines) {
  for (const char* sep : {"06:30", ""}) {
    SCOPED_TRACE(sep);
    std::vector<_scheduleparam> params;
    if (*sep) params.push_back(mastertest::ScheduleParam("KP_TIMEBKTDATESEP", sep, "S"));
    ASSERT_NO_FATAL_FAILURE(Open({Shift("D1", "", "08:00", "17:00")}, TRUE, params));
    // Hour 06 of each day in view in turn: the red pixels of the picture are those of the
    // line at half past, from the first pattern row down.
    for (DWORD col : {7u, 31u}) {
      SCOPED_TRACE(col);
      ScrollTo(col - 1);
      QvImage img;
      ASSERT_TRUE(QvDrawWindow(Grid().m_hWnd, img, true));
      const int x = ColLeft(col) + Grid().GetColWidth(col) * 30 / 60;
      const int yTop = Grid().CalcRectFromRowCol(2, col).top;
      std::vector<int> redColumns;
      int nTop = img.height;
      for (int px = 0; px < img.width; ++px)
        for (int py = 0; py < img.height; ++py)
          if (img.ColorAt(px, py) == RGB(255, 0, 0)) {
            if (redColumns.empty() || redColumns.back() != px) redColumns.push_back(px);
            if (py < nTop) nTop = py;
          }
      if (*sep) {
        EXPECT_EQ(std::vector<int>{x}, redColumns);
        EXPECT_EQ(yTop, nTop);
        const int yEmpty = Grid().CalcRectFromRowCol(Grid().GetNewRow(), col).CenterPoint().y;
        EXPECT_EQ(RGB(255, 0, 0), img.ColorAt(x, yEmpty));
        EXPECT_EQ(RGB(255, 0, 0), img.ColorAt(x, img.height - 1)) << "down to the bottom of the grid";
      } else {
        EXPECT_TRUE(redColumns.empty());
      }
    }
    m_sheet.DestroyWindow();
    m_sheet.RemovePage(&m_page);
    TearDown();
    SetUp();
  }
}

// A band starts a new pattern only in the row after the last bar, within the first day; the
// dialog it opens is cancelled here, which leaves the table and the bars as they were.
TEST_F(CalendarShiftPage, WhereANewPatternMayStart) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("D1", "", "08:00", "17:00")}));
  const DWORD nNew = Grid().GetNewRow();
  ASSERT_EQ(3u, nNew);
  const struct {
    const char* name;
    DWORD row, col;
    bool starts;
  } cases[] = {{"the next row, day 1", nNew, 3, true},
               {"the next row, column 24", nNew, 24, true},
               {"past column 24", nNew, 25, false},
               {"a row with a bar", 2, 3, false},
               {"header row", 1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPromptScript prompts(IDCANCEL);
    const CPoint from = CellPoint(c.row, c.col);
    Drag(from, CPoint(from.x + 3 * Grid().GetColWidth(c.col), from.y));
    EXPECT_EQ(c.starts ? 1 : 0, DialogCount(prompts));
    EXPECT_EQ(1, master_.m_shifts.GetCount());
    EXPECT_EQ(1, Grid().GetBarCount());
  }
}

// A new pattern dragged in the next row and entered as 22:00 to 06:00: stored as entered,
// found through the key index, and drawn from 22:00 of day 1 to 06:00 of day 2.
TEST_F(CalendarShiftPage, ANewOvernightPatternThroughTheDialog) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("D1", "", "08:00", "17:00")}));
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  std::string start, end;
  const CPoint from = CellPoint(Grid().GetNewRow(), 21, 0);
  RunModalScript(kDialogCaption, [&] {
    Drag(from, CPoint(ColLeft(23), from.y));
    return IDOK;
  }, [&](HWND h) {
    start = DialogItemText(h, IDC_QV_PTN_START);
    end = DialogItemText(h, IDC_QV_PTN_END);
    SetDlgItemTextA(h, IDC_QV_PTN_CODE, "NX");
    CQDlgPtnSet* pDlg = static_cast<CQDlgPtnSet*>(CWnd::FromHandle(h));
    pDlg->m_dtStart.SetDateTime(COleDateTime(1899, 12, 30, 22, 0, 0));
    pDlg->m_dtEnd.SetDateTime(COleDateTime(1899, 12, 30, 6, 0, 0));
    ClickDialogButton(h, IDOK);
  });
  EXPECT_EQ("20:00", start) << "the band's start";
  EXPECT_EQ("22:10", end) << "the band's end, snapped to the next 10 minutes";
  EXPECT_TRUE(BoxTexts(prompts).empty());
  ASSERT_EQ(2, master_.m_shifts.GetCount());
  EXPECT_EQ("NX", QVFieldString(master_.m_shifts.GetAt(1)->SHIFTCODE));
  EXPECT_EQ("22:00", QVFieldString(master_.m_shifts.GetAt(1)->SHIFTSTARTTIME));
  EXPECT_EQ("06:00", QVFieldString(master_.m_shifts.GetAt(1)->SHIFTENDTIME));
  void* p = nullptr;
  EXPECT_TRUE(keys_.Lookup(QVM_SHIFTS, "NX", p));
  ASSERT_EQ(2, Grid().GetBarCount());
  CQDateTimeTrack* pBar = Grid().GetBar(1);
  ASSERT_TRUE(pBar->UpdatePosition());
  EXPECT_EQ(ColLeft(23), pBar->m_rect.left);
  EXPECT_EQ(ColLeft(31), pBar->m_rect.right);
  EXPECT_EQ(4u, Grid().GetRowCount());
}

// A bar dragged so that it starts on day 2 is refused by the dialog (3703); after Cancel the
// record is unchanged and the bar back in its place.
TEST_F(CalendarShiftPage, ABarDraggedOntoDayTwoIsRefusedAndGoesBack) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("D1", "", "20:00", "22:00")}));
  ScrollTo(15);  // 14:00 of day 1 to past 08:00 of day 2 in view
  CQDateTimeTrack* pBar = Grid().GetBar(0);
  ASSERT_TRUE(pBar->UpdatePosition());
  const CRect before = pBar->m_rect;
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  std::string start;
  const CPoint from = before.CenterPoint();
  const int dx = ColLeft(27) - ColLeft(21);  // 6 hours later: 02:00 of day 2
  RunModalScript(kDialogCaption, [&] {
    Drag(from, CPoint(from.x + dx, from.y));
    return IDOK;
  }, [&](HWND h) {
    start = DialogItemText(h, IDC_QV_PTN_START);
    ClickDialogButton(h, IDOK);
    if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_EQ("02:00", start);
  EXPECT_EQ(std::vector<std::string>{"開始終了時刻に誤りがあります"}, BoxTexts(prompts));
  EXPECT_EQ("20:00", QVFieldString(master_.m_shifts.GetAt(0)->SHIFTSTARTTIME));
  EXPECT_EQ("22:00", QVFieldString(master_.m_shifts.GetAt(0)->SHIFTENDTIME));
  ASSERT_EQ(1, Grid().GetBarCount());
  pBar = Grid().GetBar(0);
  ASSERT_TRUE(pBar->UpdatePosition());
  EXPECT_EQ(before.left, pBar->m_rect.left);
  EXPECT_EQ(before.right, pBar->m_rect.right);
  EXPECT_STREQ("19990101200000", pBar->m_strStart);
}

// A double-click, or the menu's Edit at the right-click point, opens the dialog on the bar's
// record; Cancel leaves record and bar as they were, OK writes the record and rebuilds.
TEST_F(CalendarShiftPage, EditingABarThroughTheDialog) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("D1", "G1", "08:00", "17:00", "day"), Shift("N1", "G2", "22:00", "06:00")}));
  CQDateTimeTrack* pBar = Grid().GetBar(1);
  ASSERT_TRUE(pBar->UpdatePosition());
  const CPoint pt = pBar->m_rect.CenterPoint();
  {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    std::string code, group, start, end;
    RunModalScript(kDialogCaption, [&] {
      Grid().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(pt));
      return IDCANCEL;
    }, [&](HWND h) {
      code = DialogItemText(h, IDC_QV_PTN_CODE);
      group = DialogItemText(h, IDC_QV_PTN_GROUP);
      start = DialogItemText(h, IDC_QV_PTN_START);
      end = DialogItemText(h, IDC_QV_PTN_END);
      ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_EQ("N1", code);
    EXPECT_EQ("G2", group);
    EXPECT_EQ("22:00", start);
    EXPECT_EQ("06:00", end);
    ASSERT_EQ(2, Grid().GetBarCount());
    EXPECT_STREQ("19990102060000", Grid().GetBar(1)->m_strEnd);
  }
  {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    Grid().m_ptRight = pt;
    RunModalScript(kDialogCaption, [&] {
      Grid().SendMessage(WM_COMMAND, ID_QV_PTN_EDIT, 0);
      return IDOK;
    }, [&](HWND h) {
      SetDlgItemTextA(h, IDC_QV_PTN_COMMENT, "夜勤");
      ClickDialogButton(h, IDOK);
    });
    EXPECT_EQ("夜勤", QVFieldString(master_.m_shifts.GetAt(1)->COMMENTS));
    EXPECT_EQ("N1", QVFieldString(master_.m_shifts.GetAt(1)->SHIFTCODE));
    void* p = nullptr;
    EXPECT_TRUE(keys_.Lookup(QVM_SHIFTS, "N1", p));
    EXPECT_EQ(static_cast<void*>(master_.m_shifts.GetAt(1)), p);
  }
}

// Delete asks with the row number; OK removes the record, renumbers the rows below and
// rebuilds the key index; deleting the only pattern empties the table.
TEST_F(CalendarShiftPage, DeletingPatterns) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("A", "", "01:00", "02:00"), Shift("B", "", "03:00", "04:00"),
                                Shift("C", "", "05:00", "06:00")}));
  {
    CPromptScript prompts(IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(Hover(1));
    Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_EQ(std::vector<std::string>{"2 行目のデータを削除しますか？"}, BoxTexts(prompts));
    EXPECT_STREQ("削除確認", BoxRecord(prompts, 0).strCaption);
    EXPECT_EQ(UINT(MB_OKCANCEL | MB_ICONQUESTION), BoxRecord(prompts, 0).nType & (MB_TYPEMASK | MB_ICONMASK));
    EXPECT_EQ(3, master_.m_shifts.GetCount()) << "Cancel keeps the record";
  }
  {
    CPromptScript prompts(IDOK);
    Grid().SendMessage(WM_COMMAND, ID_QV_PTN_DELETE, 0);  // the menu's Delete
    ASSERT_EQ(1u, BoxTexts(prompts).size());
    ASSERT_EQ(2, master_.m_shifts.GetCount());
    EXPECT_EQ("A", QVFieldString(master_.m_shifts.GetAt(0)->SHIFTCODE));
    EXPECT_EQ("C", QVFieldString(master_.m_shifts.GetAt(1)->SHIFTCODE));
    ASSERT_EQ(2, Grid().GetBarCount());
    EXPECT_EQ(3u, Grid().GetBar(1)->m_nRow);
    void* p = nullptr;
    EXPECT_FALSE(keys_.Lookup(QVM_SHIFTS, "B", p));
    EXPECT_TRUE(keys_.Lookup(QVM_SHIFTS, "C", p));
    EXPECT_EQ(static_cast<void*>(master_.m_shifts.GetAt(1)), p);
  }
  for (int i = 0; i < 2; ++i) {
    CPromptScript prompts(IDOK);
    ASSERT_NO_FATAL_FAILURE(Hover(0));
    Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  }
  EXPECT_EQ(0, master_.m_shifts.GetCount());
  EXPECT_EQ(0, Grid().GetBarCount());
  EXPECT_EQ(2u, Grid().GetRowCount());
  void* p = nullptr;
  EXPECT_FALSE(keys_.Lookup(QVM_SHIFTS, "C", p));
}

// A read-only master set: no band starts a pattern, the menu's Delete is greyed, and neither
// the Delete key nor the menu command removes anything (nor asks).
TEST_F(CalendarShiftPage, AReadOnlySetChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("D1", "", "08:00", "17:00")}, FALSE));
  CPromptScript prompts(IDCANCEL);
  const CPoint from = CellPoint(Grid().GetNewRow(), 3);
  Drag(from, CPoint(from.x + 40, from.y));
  EXPECT_EQ(0, DialogCount(prompts));
  CMenu menu;
  ASSERT_TRUE(Grid().LoadBarMenu(menu));
  EXPECT_TRUE(menu.GetMenuState(ID_QV_PTN_DELETE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(menu.GetMenuState(ID_QV_PTN_EDIT, MF_BYCOMMAND) & MF_GRAYED);
  ASSERT_NO_FATAL_FAILURE(Hover(0));
  Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  Grid().SendMessage(WM_COMMAND, ID_QV_PTN_DELETE, 0);
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(1, master_.m_shifts.GetCount());
  EXPECT_EQ(1, Grid().GetBarCount());
  // Writable again: the entry is enabled.
  SetWritable(TRUE);
  CMenu menu2;
  ASSERT_TRUE(Grid().LoadBarMenu(menu2));
  EXPECT_FALSE(menu2.GetMenuState(ID_QV_PTN_DELETE, MF_BYCOMMAND) & MF_GRAYED);
}

// Three patterns, one of them overnight, with a group and comments.
TEST_F(CalendarShiftPage, Picture) {
  ASSERT_NO_FATAL_FAILURE(Open({Shift("DAY", "G1", "08:00", "17:00", "日勤"),
                                Shift("NIGHT", "G2", "22:00", "06:00", "夜勤"), Shift("EVE", "", "13:30", "21:30")}, TRUE,
                               {mastertest::ScheduleParam("KP_TIMEBKTDATESEP", "06:30", "S")}));
  ScrollTo(8);  // from 07:00 of day 1: the night shift in full
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(Grid().m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_EDITORS_GOLDEN) + "/shift_page.bmp"), 8, 60));
}

}  // namespace
