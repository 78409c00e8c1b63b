// The detailed-calendar page in a property sheet on a master set: the month's week rows and
// the picker's range, the days marked for the trees' choice with their colours, the
// undefined-resource item, choosing days with the mouse (click, drag, double click), the
// Delete key and its refusal while read-only, the page opened on a resource and a day, the
// calendar date written back, and the page's picture.
#include <gtest/gtest.h>

#include <afxdisp.h>
#include <commctrl.h>

#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CDetailCalPPage.h"
#include "CQCEditorBases.h"
#include "CQDlgMultiDetail.h"
#include "CalendarTestSupport.h"
#include "GXStyle.h"
#include "QVCalendarRes.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "WinModalScript.h"
#include "WinPump.h"

namespace detailpage {

using caltest::BoxRecord;
using caltest::BoxTexts;

const char kListCaption[] = "詳細カレンダー設定";

_optioncalendar Detail(const char* res, const char* shift, __time64_t start, __time64_t end, const char* comment = "") {
  _optioncalendar r = {};
  storetest::SetText(r.RESCODE, res);
  storetest::SetText(r.SHIFTCODE, shift);
  storetest::SetText(r.COMMENTS, comment);
  r.STARTDATETIME = start;
  r.ENDDATETIME = end;
  r.QTY = 1;
  return r;
}

_resource Res(const char* code, const char* group, const char* name = "") {
  _resource r = mastertest::Resource(code);
  storetest::SetText(r.RESGROUPCODE, group);
  storetest::SetText(r.RESNAME, name);
  return r;
}

int DialogCount(const CPromptScript& prompts) {
  int n = 0;
  for (int i = 0; i < prompts.GetCount(); ++i)
    if (prompts.GetRecord(i).nKind == AFX_PROMPT_DIALOG) ++n;
  return n;
}

struct Options {
  BOOL bWritable = TRUE;
  const char* pszInitial = nullptr;
  __time64_t tInitialDay = 0;
  std::vector<_resource> resources{Res("R1", "G1", "旋盤"), Res("R2", "G1"), Res("R3", "G2"), Res("R4", "")};
};

class DetailCalPage : public caltest::CalendarTest {
protected:
  static void SetUpTestSuite() {
    QVStartGridComponent();
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    if (AfxGetResourceHandle() == NULL) AfxSetResourceHandle(GetModuleHandleA(NULL));
  }

  // The page alone in a sheet, on the month of tDate.
  void Open(const std::vector<_optioncalendar>& details, __time64_t tDate, const Options& o = Options()) {
    mastertest::MasterRecords r;
    r.resources = o.resources;
    r.optionCalendars = details;
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r, o.bWritable));
    MoveCursorSettled(1200, 1000);
    CDetailCalPPage::SetCalendarDate(tDate);
    m_sheet.reset(new CQCPropertySheet);
    m_page.reset(new CDetailCalPPage);
    m_page->m_pMaster = &master_;
    m_page->m_pKeys = &keys_;
    if (o.pszInitial != nullptr) m_page->SetInitialResource(o.pszInitial, o.tInitialDay);
    m_sheet->AddPage(m_page.get());
    ASSERT_TRUE(m_sheet->Create(NULL, (DWORD)-1, 0));
    m_sheet->ShowWindow(SW_SHOW);
    m_sheet->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_NE(nullptr, Grid().m_hWnd);
    ASSERT_TRUE(PumpUntilReadyForInput(Grid().m_hWnd));
    EXPECT_TRUE(Model().CheckInvariants());
  }
  void Close() {
    if (m_sheet && m_sheet->m_hWnd != NULL) m_sheet->DestroyWindow();
    m_page.reset();
    m_sheet.reset();
  }
  void TearDown() override {
    Close();
    caltest::CalendarTest::TearDown();
  }

  CQDetailGridWnd& Grid() { return m_page->m_grid; }
  CQDetailCalModel& Model() { return m_page->m_grid.m_model; }

  // The grid cell showing day d of the month.
  int CellOfDay(int d) {
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i)
      if (std::string(Grid().GetValueRowCol(CQDetailGridWnd::RowOfCell(i), CQDetailGridWnd::ColOfCell(i))) ==
          std::to_string(d))
        return i;
    return -1;
  }
  CPoint DayPoint(int d) {
    const int i = CellOfDay(d);
    return Grid().CalcRectFromRowCol(CQDetailGridWnd::RowOfCell(i), CQDetailGridWnd::ColOfCell(i)).CenterPoint();
  }
  static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }

  // The days drawn as marked: bold italic, the marking's colours.
  std::vector<int> MarkedDays() {
    std::vector<int> days;
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i) {
      CGXStyle style;
      Grid().ComposeStyleRowCol(CQDetailGridWnd::RowOfCell(i), CQDetailGridWnd::ColOfCell(i), &style);
      const bool bMarked = style.GetInterior().GetColor() == CQDetailGridWnd::kMarkedInterior;
      if (!bMarked) continue;
      EXPECT_EQ(CQDetailGridWnd::kMarkedText, style.GetTextColor());
      EXPECT_EQ(FW_BOLD, style.GetFont().GetWeight());
      EXPECT_TRUE(style.GetFont().GetItalic());
      days.push_back(atoi(style.GetValue()));
    }
    return days;
  }

  // The items under the root of a tree, as texts.
  static std::vector<std::string> Items(SECTreeCtrl& tree) {
    std::vector<std::string> items;
    HTREEITEM hRoot = tree.GetRootItem();
    for (HTREEITEM h = tree.GetChildItem(hRoot); h != NULL; h = tree.GetNextSiblingItem(h))
      items.push_back(std::string(tree.GetItemText(h)));
    return items;
  }
  static HTREEITEM Item(SECTreeCtrl& tree, int n) {
    HTREEITEM h = tree.GetChildItem(tree.GetRootItem());
    while (h != NULL && n-- > 0) h = tree.GetNextSiblingItem(h);
    return h;
  }
  // A click on an item's label, as the planner's mouse gives it.
  void ClickItem(SECTreeCtrl& tree, HTREEITEM h) {
    CRect rc;
    const int nRow = tree.RowFromItem(h);
    ASSERT_GE(nRow, 0);
    ASSERT_TRUE(tree.GetItemRect(nRow, rc, LVIR_LABEL));
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rc.CenterPoint()));
    tree.SendMessage(WM_LBUTTONUP, 0, At(rc.CenterPoint()));
  }

  // Runs an action that opens the entry list; the list's first and last day and its rows'
  // codes, closed at once.
  struct ListSeen {
    bool bOpened = false;
    __time64_t tFirst = 0, tLast = 0;
    std::vector<std::string> rows;
  };
  ListSeen WithList(const std::function<void()>& action) {
    ListSeen seen;
    RunModalScript(kListCaption, [&]() -> INT_PTR {
      action();
      return 0;
    }, [&](HWND h) {
      seen.bOpened = true;
      CQDlgMultiDetail* pDlg = static_cast<CQDlgMultiDetail*>(CWnd::FromHandle(h));
      seen.tFirst = pDlg->m_tFirstDay;
      seen.tLast = pDlg->m_tLastDay;
      for (const _optioncalendar* p : pDlg->m_list.m_entries) seen.rows.push_back(QVFieldString(p->RESCODE) + "/" + QVFieldString(p->COMMENTS));
      ClickDialogButton(h, IDCANCEL);
    }, 5000);
    return seen;
  }

  std::unique_ptr<CQCPropertySheet> m_sheet;
  std::unique_ptr<CDetailCalPPage> m_page;
};

// Week rows: August 2009 starts on a Saturday (one day in the first row, six rows); January
// 2010 (Friday, 31 days) six rows; February 2009 four. The header is the weekday names,
// Sunday in red. The picker holds the years 1971 to 3000: 3001 shows the same month of 3000,
// 1970 that of 1971, always day 1. Closing the page writes day 1 of its month back.
TEST_F(DetailCalPage, MonthsAndThePicker) {
  ASSERT_NO_FATAL_FAILURE(Open({}, AfxLocalTime64(2009, 8, 17, 13, 0, 0)));
  EXPECT_STREQ("日", Grid().GetValueRowCol(0, 1));
  EXPECT_STREQ("土", Grid().GetValueRowCol(0, 7));
  CGXStyle sunday;
  Grid().ComposeStyleRowCol(0, 1, &sunday);
  EXPECT_EQ(RGB(255, 0, 0), sunday.GetTextColor());
  const struct {
    int y, m;
    int firstRowDays, rows;
  } cases[] = {{2009, 8, 1, 6}, {2010, 1, 2, 6}, {2009, 2, 7, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m));
    m_page->m_month.SetDateTime(COleDateTime(c.y, c.m, 9, 0, 0, 0));
    m_page->OnMonthChanged();
    int nFirst = 0, nLastRow = 0;
    for (DWORD col = 1; col <= 7; ++col) nFirst += *Grid().GetValueRowCol(1, col) ? 1 : 0;
    for (DWORD row = 1; row <= 6; ++row)
      for (DWORD col = 1; col <= 7; ++col)
        if (*Grid().GetValueRowCol(row, col)) nLastRow = static_cast<int>(row);
    EXPECT_EQ(c.firstRowDays, nFirst);
    EXPECT_EQ(c.rows, nLastRow);
    EXPECT_EQ(COleDateTime(c.y, c.m, 1, 0, 0, 0), m_page->m_month.GetDateTime());
    EXPECT_TRUE(Model().CheckInvariants());
  }
  const struct {
    int y, m, shownYear;
  } years[] = {{3001, 1, 3000}, {1970, 3, 1971}, {1999, 12, 1999}};
  for (const auto& c : years) {
    SCOPED_TRACE(c.y);
    m_page->m_month.SetDateTime(COleDateTime(c.y, c.m, 1, 0, 0, 0));
    m_page->OnMonthChanged();
    EXPECT_EQ(COleDateTime(c.shownYear, c.m, 1, 0, 0, 0), m_page->m_month.GetDateTime());
    EXPECT_EQ(AfxLocalTime64(c.shownYear, c.m, 1), Model().m_tMonthStart);
  }
  CDetailCalPPage::SetCalendarDate(0);
  Close();
  EXPECT_EQ(AfxLocalTime64(1999, 12, 1), CDetailCalPPage::GetCalendarDate());
}

// The planner's keys on the picker: up on the year, right to the month, down on it; every
// change shows its month on the grid, always from day 1.
TEST_F(DetailCalPage, ThePickersKeysChangeTheMonth) {
  ASSERT_NO_FATAL_FAILURE(Open({}, AfxLocalTime64(2009, 8, 17)));
  m_page->m_month.SetFocus();
  m_page->m_month.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(AfxLocalTime64(2010, 8, 1), Model().m_tMonthStart);
  m_page->m_month.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  m_page->m_month.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(AfxLocalTime64(2010, 7, 1), Model().m_tMonthStart);
  EXPECT_EQ(COleDateTime(2010, 7, 1, 0, 0, 0), m_page->m_month.GetDateTime());
  EXPECT_STREQ("1", Grid().GetValueRowCol(1, 5)) << "July 2010 starts on a Thursday";
  EXPECT_TRUE(Model().CheckInvariants());
}

// An entry from 2009-03-30 08:00 to 2009-04-02 00:00 without a shift marks March 30 and 31
// and April 1; with a shift also April 2. Nothing chosen marks nothing; the root "資源選択"
// shows every resource's entries; a group chosen in the other pane shows its own.
TEST_F(DetailCalPage, MarkedDaysFollowTheTrees) {
  const __time64_t s = AfxLocalTime64(2009, 3, 30, 8, 0, 0), e = AfxLocalTime64(2009, 4, 2, 0, 0, 0);
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", "", s, e), Detail("R2", "D1", s, e), Detail("G2", "", s - 86400 * 20, s - 86400 * 20 + 60)},
                               AfxLocalTime64(2009, 3, 1)));
  SECTreeCtrl& res = m_page->m_resTree;
  EXPECT_EQ((std::vector<std::string>{"R1(旋盤)", "R2()", "R3()", "R4()"}), Items(res)) << "code(name) of each resource";
  EXPECT_EQ((std::vector<std::string>{"G1", "G2"}), Items(m_page->m_groupTree));
  EXPECT_STREQ("資源選択", res.GetItemText(res.GetRootItem()));
  EXPECT_TRUE(MarkedDays().empty()) << "nothing chosen";

  auto month = [&](int m) {
    m_page->m_month.SetDateTime(COleDateTime(2009, m, 1, 0, 0, 0));
    m_page->OnMonthChanged();
    return MarkedDays();
  };
  ASSERT_NO_FATAL_FAILURE(ClickItem(res, Item(res, 0)));
  EXPECT_EQ(1, Model().m_resources[0]->m_bSelected);
  EXPECT_EQ((std::vector<int>{30, 31}), month(3));
  EXPECT_EQ(std::vector<int>{1}, month(4));
  ASSERT_NO_FATAL_FAILURE(ClickItem(res, Item(res, 1)));
  EXPECT_EQ(0, Model().m_resources[0]->m_bSelected) << "a plain click chooses one";
  EXPECT_EQ((std::vector<int>{1, 2}), month(4));
  ASSERT_NO_FATAL_FAILURE(ClickItem(res, res.GetRootItem()));
  EXPECT_EQ(1, Model().m_bAll);
  EXPECT_EQ((std::vector<int>{1, 2}), month(4));
  EXPECT_EQ((std::vector<int>{30, 31}), month(3)) << "G2 is a group's code, not shown with the resources";
  // The group pane: its caption asks the bar, which makes the group pane's choice apply.
  m_page->m_bar.SetActiveIndex(1);
  m_page->m_bar.IsBarEnabled(1);
  ASSERT_NO_FATAL_FAILURE(ClickItem(m_page->m_groupTree, Item(m_page->m_groupTree, 1)));
  EXPECT_EQ(0, Model().m_bResourcePane);
  EXPECT_EQ(std::vector<int>{10}, month(3));
  EXPECT_TRUE(Model().CheckInvariants());
}

// The undefined-resource item is last under the resource root while a record's code is
// neither a resource nor a group; choosing it shows those records; once they are deleted
// it goes at the next refresh.
TEST_F(DetailCalPage, TheUndefinedResourceItem) {
  ASSERT_NO_FATAL_FAILURE(Open({Detail("GONE", "", AfxLocalTime64(2009, 5, 12), AfxLocalTime64(2009, 5, 13))},
                               AfxLocalTime64(2009, 5, 1)));
  SECTreeCtrl& res = m_page->m_resTree;
  ASSERT_EQ(5u, Items(res).size());
  EXPECT_EQ("*未定義資源", Items(res).back());
  ASSERT_NO_FATAL_FAILURE(ClickItem(res, Item(res, 4)));
  EXPECT_EQ(std::vector<int>{12}, MarkedDays());
  CPromptScript prompts(IDOK);
  Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(DayPoint(12)));
  Grid().SendMessage(WM_LBUTTONUP, 0, At(DayPoint(12)));
  Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(std::vector<std::string>{"該当データが1個あります\n削除しますか？"}, BoxTexts(prompts));
  EXPECT_EQ(0, master_.m_optioncalendar.GetCount());
  EXPECT_EQ(4u, Items(res).size()) << "gone at the refresh after the deletion";
  EXPECT_EQ(0, Model().m_bUndefined);
  EXPECT_TRUE(Model().CheckInvariants());
}

// A click chooses its day alone and paints it orange; a drag from the 20th back to the 10th
// chooses only the 20th, forward from the 10th to the 12th the three days, and opens the
// entry list on them; a double click opens it on its day.
TEST_F(DetailCalPage, ChoosingDaysWithTheMouse) {
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", "", AfxLocalTime64(2009, 5, 9), AfxLocalTime64(2009, 5, 13), "span"),
                                Detail("R1", "", AfxLocalTime64(2009, 5, 20), AfxLocalTime64(2009, 5, 21), "one")},
                               AfxLocalTime64(2009, 5, 1), Options{TRUE, "R1", AfxLocalTime64(2009, 5, 1)}));
  CPromptScript prompts(IDOK);
  for (int i = 0; i < 4; ++i) prompts.Answer(AFX_PROMPT_DEFAULT);
  Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(DayPoint(5)));
  Grid().SendMessage(WM_LBUTTONUP, 0, At(DayPoint(5)));
  Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(DayPoint(11)));
  Grid().SendMessage(WM_LBUTTONUP, 0, At(DayPoint(11)));
  EXPECT_EQ(0, DialogCount(prompts)) << "a click without a move opens nothing";
  int nChosen = 0;
  for (const QVDetailDay& cell : Model().m_cells) nChosen += cell.bSelected ? 1 : 0;
  EXPECT_EQ(1, nChosen);
  EXPECT_EQ(CellOfDay(11), Model().FirstSelectedCell());
  CGXStyle style;
  Grid().ComposeStyleRowCol(CQDetailGridWnd::RowOfCell(CellOfDay(11)), CQDetailGridWnd::ColOfCell(CellOfDay(11)), &style);
  EXPECT_EQ(CQDetailGridWnd::kChosenInterior, style.GetInterior().GetColor());

  auto drag = [&](int from, int to) {
    return WithList([&] {
      Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(DayPoint(from)));
      Grid().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(DayPoint(to)));
      Grid().SendMessage(WM_LBUTTONUP, 0, At(DayPoint(to)));
    });
  };
  ListSeen back = drag(20, 10);
  ASSERT_TRUE(back.bOpened);
  EXPECT_EQ(AfxLocalTime64(2009, 5, 20), back.tFirst);
  EXPECT_EQ(AfxLocalTime64(2009, 5, 20), back.tLast);
  EXPECT_EQ(std::vector<std::string>{"R1/one"}, back.rows);
  ListSeen run = drag(10, 12);
  EXPECT_EQ(AfxLocalTime64(2009, 5, 10), run.tFirst);
  EXPECT_EQ(AfxLocalTime64(2009, 5, 12), run.tLast);
  EXPECT_EQ(std::vector<std::string>{"R1/span"}, run.rows) << "once although it spans the three days";
  ListSeen dbl = WithList([&] { Grid().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(DayPoint(21))); });
  EXPECT_TRUE(dbl.bOpened);
  EXPECT_EQ(AfxLocalTime64(2009, 5, 21), dbl.tFirst);
  EXPECT_TRUE(dbl.rows.empty());
  for (const QVDetailDay& cell : Model().m_cells) EXPECT_FALSE(cell.bSelected) << "the list's closing refreshes";
}

// Delete on a day whose entry spans several days removes it from all of them (after the
// question, with the count); Cancel keeps it. Read-only: no drag chooses days, the menu's
// Delete is greyed, and neither the key nor the menu asks or removes; a double click still
// opens the list.
TEST_F(DetailCalPage, DeletingADaysEntries) {
  const std::vector<_optioncalendar> details = {
      Detail("R1", "", AfxLocalTime64(2009, 5, 9), AfxLocalTime64(2009, 5, 13), "span"),
      Detail("R1", "", AfxLocalTime64(2009, 5, 11, 8, 0, 0), AfxLocalTime64(2009, 5, 11, 9, 0, 0), "hour"),
      Detail("R1", "", AfxLocalTime64(2009, 5, 20), AfxLocalTime64(2009, 5, 21), "other")};
  {
    SCOPED_TRACE("read-only");
    ASSERT_NO_FATAL_FAILURE(Open(details, AfxLocalTime64(2009, 5, 1), Options{FALSE, "R1", AfxLocalTime64(2009, 5, 1)}));
    EXPECT_EQ((std::vector<int>{9, 10, 11, 12, 20}), MarkedDays());
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(DayPoint(11)));
    Grid().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(DayPoint(12)));
    Grid().SendMessage(WM_LBUTTONUP, 0, At(DayPoint(12)));
    EXPECT_EQ(0, DialogCount(prompts)) << "no drag while read-only";
    EXPECT_EQ(-1, Model().FirstSelectedCell());
    ListSeen dbl = WithList([&] { Grid().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(DayPoint(11))); });
    EXPECT_TRUE(dbl.bOpened);
    EXPECT_EQ((std::vector<std::string>{"R1/span", "R1/hour"}), dbl.rows);
    Model().SelectDay(AfxLocalTime64(2009, 5, 11));
    CMenu menu;
    ASSERT_TRUE(Grid().LoadDayMenu(menu));
    EXPECT_TRUE(menu.GetMenuState(ID_QV_PTN_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(menu.GetMenuState(ID_QV_PTN_EDIT, MF_BYCOMMAND) & MF_GRAYED);
    Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    Grid().SendMessage(WM_COMMAND, ID_QV_PTN_DELETE, 0);
    EXPECT_TRUE(BoxTexts(prompts).empty());
    EXPECT_EQ(3, master_.m_optioncalendar.GetCount());
    Close();
    TearDown();
    SetUp();
  }
  ASSERT_NO_FATAL_FAILURE(Open(details, AfxLocalTime64(2009, 5, 1), Options{TRUE, "R1", AfxLocalTime64(2009, 5, 1)}));
  Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(DayPoint(11)));
  Grid().SendMessage(WM_LBUTTONUP, 0, At(DayPoint(11)));
  {
    CPromptScript prompts(IDCANCEL);
    Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_EQ(std::vector<std::string>{"該当データが2個あります\n削除しますか？"}, BoxTexts(prompts));
    EXPECT_STREQ("削除確認", BoxRecord(prompts, 0).strCaption);
    EXPECT_EQ(UINT(MB_OKCANCEL | MB_ICONQUESTION), BoxRecord(prompts, 0).nType & (MB_TYPEMASK | MB_ICONMASK));
    EXPECT_EQ(3, master_.m_optioncalendar.GetCount());
  }
  {
    CPromptScript prompts(IDOK);
    Grid().SendMessage(WM_COMMAND, ID_QV_PTN_DELETE, 0);  // the menu's Delete
    EXPECT_EQ(1u, BoxTexts(prompts).size());
  }
  ASSERT_EQ(1, master_.m_optioncalendar.GetCount());
  EXPECT_EQ("other", QVFieldString(master_.m_optioncalendar.GetAt(0)->COMMENTS));
  EXPECT_EQ(std::vector<int>{20}, MarkedDays()) << "the span is gone from the 9th to the 12th";
  EXPECT_TRUE(Model().CheckInvariants());
}

// Opened for a resource and a day: exactly that resource is chosen (not R10, listed before
// it), the month is the day's, and the initial day's list shows that day's entries.
TEST_F(DetailCalPage, OpenedOnAResourceAndADay) {
  Options o;
  o.resources = {Res("R10", "G1"), Res("R1", "G1"), Res("R2", "")};
  o.pszInitial = "R1";
  o.tInitialDay = AfxLocalTime64(2009, 6, 15, 10, 30, 0);
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R10", "", AfxLocalTime64(2009, 6, 15), AfxLocalTime64(2009, 6, 16), "ten"),
                                Detail("R1", "", AfxLocalTime64(2009, 6, 15, 8, 0, 0), AfxLocalTime64(2009, 6, 15, 12, 0, 0), "one"),
                                Detail("R1", "", AfxLocalTime64(2009, 6, 16), AfxLocalTime64(2009, 6, 17), "next")},
                               AfxLocalTime64(2009, 6, 15), o));
  EXPECT_EQ(0, Model().m_resources[0]->m_bSelected);
  EXPECT_EQ(1, Model().m_resources[1]->m_bSelected);
  EXPECT_EQ(0, Model().m_bAll);
  EXPECT_TRUE(m_page->m_resTree.IsSelected(Item(m_page->m_resTree, 1)));
  EXPECT_FALSE(m_page->m_resTree.IsSelected(Item(m_page->m_resTree, 0)));
  EXPECT_EQ((std::vector<int>{15, 16}), MarkedDays());
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  ListSeen seen = WithList([&] { m_page->OpenInitialDay(); });
  ASSERT_TRUE(seen.bOpened);
  EXPECT_EQ(AfxLocalTime64(2009, 6, 15), seen.tFirst);
  EXPECT_EQ(AfxLocalTime64(2009, 6, 15), seen.tLast);
  EXPECT_EQ(std::vector<std::string>{"R1/one"}, seen.rows);
}

// The page with a resource chosen and three marked days, one of them chosen.
TEST_F(DetailCalPage, Picture) {
  Options o;
  o.pszInitial = "R1";
  o.tInitialDay = AfxLocalTime64(2009, 3, 1);
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", "", AfxLocalTime64(2009, 3, 30, 8, 0, 0), AfxLocalTime64(2009, 4, 2)),
                                Detail("R1", "D1", AfxLocalTime64(2009, 3, 10, 8, 0, 0), AfxLocalTime64(2009, 3, 10, 8, 0, 1))},
                               AfxLocalTime64(2009, 3, 1), o));
  Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(DayPoint(17)));
  Grid().SendMessage(WM_LBUTTONUP, 0, At(DayPoint(17)));
  EXPECT_EQ((std::vector<int>{10, 30, 31}), MarkedDays());
  m_page->UpdateWindow();
  m_page->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(m_page->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_EDITORS_GOLDEN) + "/detail_page.bmp"), 8, 60));
}

}  // namespace detailpage
