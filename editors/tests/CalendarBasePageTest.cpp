// The base-calendar page in a property sheet on a master set: where each entry's bar lies,
// which records the panes' choice shows, where a new entry may start, additions for several
// resources with the duplicate refusal, drag limits, a cancelled dialog, keys, deletion, a
// failed growth, the panes' entries and the undefined-resource entry, and the page's picture.
#include <gtest/gtest.h>

#include <afxdisp.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "CBaseCalPPage.h"
#include "CQCEditorBases.h"
#include "CQDlgBaseSet.h"
#include "CQMapKeyM.h"
#include "CalendarTestSupport.h"
#include "QVCalendarBaseRes.h"
#include "QVCalendarRes.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "WinModalScript.h"
#include "WinPump.h"

namespace {

using caltest::BaseCal;
using caltest::BoxRecord;
using caltest::BoxTexts;
using caltest::Shift;

_resource Res(const char* code, const char* group, const char* name) {
  _resource r = mastertest::Resource(code);
  storetest::SetText(r.RESGROUPCODE, group);
  storetest::SetText(r.RESNAME, name);
  return r;
}

int BaseDialogCount(const CPromptScript& prompts) {
  int n = 0;
  for (int i = 0; i < prompts.GetCount(); ++i)
    if (prompts.GetRecord(i).nKind == AFX_PROMPT_DIALOG) ++n;
  return n;
}

std::vector<std::string> BarCodes(CQBaseGridWnd& g) {
  std::vector<std::string> v;
  for (int i = 0; i < g.GetBarCount(); ++i) v.push_back(QVFieldString(g.GetBarRecord(i)->RESCODE));
  return v;
}

class CalendarBasePage : public caltest::CalendarTest {
protected:
  static void SetUpTestSuite() {
    QVStartGridComponent();
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    if (AfxGetResourceHandle() == NULL) AfxSetResourceHandle(GetModuleHandleA(NULL));
  }

  // The resources R1 (group G1), R2 (G1), R3 (G2) and R4 (no group); the shift D1.
  static mastertest::MasterRecords Records(const std::vector<_basecalendar>& cals) {
    mastertest::MasterRecords r;
    r.resources = {Res("R1", "G1", "一号"), Res("R2", "G1", "二号"), Res("R3", "G2", "三号"), Res("R4", "", "四号")};
    r.shifts = {Shift("D1", "", "08:00", "17:00")};
    r.baseCalendars = cals;
    return r;
  }

  void Open(const mastertest::MasterRecords& r, BOOL bWritable = TRUE, const std::vector<_resource>& unindexed = {}) {
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r, bWritable));
    if (!unindexed.empty()) {
      CString strError;
      ASSERT_EQ(0, master_.GrowTable("RESOURCE", master_.m_resource.GetCount() + static_cast<int>(unindexed.size()), strError));
      for (const _resource& x : unindexed) master_.m_resource.Add(x);  // not in the key index
    }
    MoveCursorSettled(1200, 1000);
    m_page.m_pMaster = &master_;
    m_page.m_pKeys = &keys_;
    m_sheet.AddPage(&m_page);
    ASSERT_TRUE(m_sheet.Create(NULL, (DWORD)-1, 0));
    m_sheet.ShowWindow(SW_SHOW);
    m_sheet.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_NE(nullptr, Grid().m_hWnd);
    ASSERT_TRUE(PumpUntilReadyForInput(Grid().m_hWnd));
    ASSERT_TRUE(Model().CheckInvariants());
  }
  void TearDown() override {
    if (m_sheet.m_hWnd != NULL) m_sheet.DestroyWindow();
    caltest::CalendarTest::TearDown();
  }

  CQBaseGridWnd& Grid() { return m_page.m_grid; }
  CQBaseCalModel& Model() { return m_page.m_grid.m_model; }
  // Selects the items of a pane (by entry position) as the tree reports a selection change.
  void Choose(BOOL bResources, const std::vector<int>& items, BOOL bRoot = FALSE) {
    SECTreeCtrl* pTree = bResources ? m_page.m_pResTree : m_page.m_pGroupTree;
    HTREEITEM hRoot = pTree->GetRootItem();
    // The caret where the planner's last click put it: the root, or the first item chosen.
    HTREEITEM hCaret = hRoot;
    if (!bRoot) {
      hCaret = pTree->GetChildItem(hRoot);
      for (int j = 0; hCaret != NULL && !items.empty() && j < items[0]; ++j) hCaret = pTree->GetNextSiblingItem(hCaret);
    }
    if (hCaret != NULL) pTree->Select(hCaret, TVGN_CARET);
    pTree->SECListCtrl::Select(pTree->RowFromItem(hRoot), bRoot);
    int k = 0;
    for (HTREEITEM h = pTree->GetChildItem(hRoot); h != NULL; h = pTree->GetNextSiblingItem(h), ++k) {
      BOOL bOn = FALSE;
      for (int i : items) bOn = bOn || i == k;
      pTree->SECListCtrl::Select(pTree->RowFromItem(h), bOn);
      ASSERT_EQ(bOn, pTree->IsSelected(h)) << k;
    }
    NMTREEVIEWA nm = {};
    LRESULT r = 0;
    if (bResources) {
      m_page.OnResourceSelChanged(&nm.hdr, &r);
    } else {
      m_page.OnGroupSelChanged(&nm.hdr, &r);
    }
    ASSERT_TRUE(Model().CheckInvariants());
  }
  std::vector<std::string> TreeTexts(SECTreeCtrl* pTree) {
    std::vector<std::string> v;
    for (HTREEITEM h = pTree->GetChildItem(pTree->GetRootItem()); h != NULL; h = pTree->GetNextSiblingItem(h))
      v.push_back(static_cast<LPCSTR>(pTree->GetItemText(h)));
    return v;
  }
  CPoint CellPoint(DWORD nRow, DWORD nCol, int dx = 3) {
    const CRect rc = Grid().CalcRectFromRowCol(nRow, nCol);
    return CPoint(rc.left + dx, rc.CenterPoint().y);
  }
  static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
  void Drag(CPoint from, CPoint to) {
    Grid().PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(to));
    Grid().PostMessage(WM_LBUTTONUP, 0, At(to));
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(from));
  }
  void Hover(int i) {
    const CPoint pt = Grid().GetBar(i)->m_rect.CenterPoint();
    CPoint screen = pt;
    Grid().ClientToScreen(&screen);
    MoveCursorSettled(screen.x, screen.y);
    Grid().SendMessage(WM_MOUSEMOVE, 0, At(pt));
    ASSERT_TRUE(Grid().GetBar(i)->m_bHover);
  }
  int ColLeft(DWORD nCol) {
    const DWORD nLeft = Grid().GetLeftCol();
    return Grid().CalcRectFromRowCol(2, nLeft).left +
           (static_cast<int>(nCol) - static_cast<int>(nLeft)) * Grid().GetColWidth(nLeft);
  }
  // The dialog's entry on the grid's band or bar: picks shift item 0 and confirms.
  static void ConfirmDialog(HWND h) {
    SendDlgItemMessageA(h, IDC_QV_BASE_SHIFT, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(h, IDC_QV_BASE_QTY, "2");
    ClickDialogButton(h, IDOK);
    if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
  }

  CQCPropertySheet m_sheet;
  CBaseCalPPage m_page;
};

// Friday to Tuesday covers columns 6-10 (into week 2), Monday to Monday one column; weekday
// texts that are no names (the database's "SU") give a row without a bar. With nothing chosen
// every resource's entries show, in RESOURCE order; a group's record is not among them.
TEST_F(CalendarBasePage, BarsFollowTheWeekdaysInResourceOrder) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({BaseCal("R2", "D1", "金", "火", 1), BaseCal("R1", "D1", "月", "月", 1.5),
                                        BaseCal("R1", "D1", "SU", "SA", 1), BaseCal("G1", "D1", "日", "土", 1)})));
  EXPECT_EQ(6u, Grid().GetRowCount()) << "record count + 2";
  EXPECT_STREQ("１週目", Grid().GetValueRowCol(0, 1));
  EXPECT_STREQ("２週目", Grid().GetValueRowCol(0, 8));
  EXPECT_STREQ("日", Grid().GetValueRowCol(1, 1));
  EXPECT_STREQ("土", Grid().GetValueRowCol(1, 14));
  EXPECT_EQ(1, Model().m_bAll);
  ASSERT_EQ((std::vector<std::string>{"R1", "R1", "R2"}), BarCodes(Grid()));
  const struct {
    const char* what;
    int bar;
    bool shown;
    DWORD from, to;  // columns covered
  } cases[] = {{"Monday to Monday", 0, true, 2, 2}, {"SU to SA", 1, false, 0, 0}, {"Friday to Tuesday", 2, true, 6, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CQDateTimeTrack* pBar = Grid().GetBar(c.bar);
    EXPECT_EQ(static_cast<DWORD>(c.bar) + 2, pBar->m_nRow);
    EXPECT_EQ(c.shown, pBar->UpdatePosition() != FALSE);
    if (!c.shown) continue;
    EXPECT_EQ(ColLeft(c.from), pBar->m_rect.left);
    EXPECT_EQ(ColLeft(c.to + 1), pBar->m_rect.right);
  }
  // The group's record shows under the group pane only.
  ASSERT_NO_FATAL_FAILURE(Choose(FALSE, {}));
  EXPECT_EQ(0, Model().m_bResourcePane);
  EXPECT_EQ((std::vector<std::string>{"G1"}), BarCodes(Grid()));
}

// A band starts a new entry only in the row after the last bar, within the first week, with
// a choice made and a writable set; the dialog it opens is cancelled, which leaves the table
// and the bars as they were.
TEST_F(CalendarBasePage, WhereANewEntryMayStart) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({BaseCal("R1", "D1", "月", "火", 1)})));
  ASSERT_NO_FATAL_FAILURE(Choose(TRUE, {0}));
  const DWORD nNew = Grid().GetNewRow();
  ASSERT_EQ(3u, nNew);
  const struct {
    const char* name;
    DWORD row, col;
    bool starts;
  } cases[] = {{"the next row, Tuesday", nNew, 3, true},
               {"the next row, Saturday", nNew, 7, true},
               {"the next row, column 8", nNew, 8, false},
               {"the row of the bar", 2, 5, false},
               {"two rows below", nNew + 1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPromptScript prompts(IDCANCEL);
    const CPoint from = CellPoint(c.row, c.col);
    Drag(from, CPoint(from.x + 2 * Grid().GetColWidth(c.col), from.y));
    EXPECT_EQ(c.starts ? 1 : 0, BaseDialogCount(prompts));
    EXPECT_EQ(1, master_.m_basecalendar.GetCount());
    EXPECT_EQ(1, Grid().GetBarCount());
  }
  // The root alone shows everything and starts nothing; so does a read-only set.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "root" : "read-only");
    if (k == 0) {
      ASSERT_NO_FATAL_FAILURE(Choose(TRUE, {}, TRUE));
      EXPECT_EQ(1, Model().m_bAll);
    } else {
      ASSERT_NO_FATAL_FAILURE(Choose(TRUE, {0}));
      SetWritable(FALSE);
    }
    CPromptScript prompts(IDCANCEL);
    const CPoint from = CellPoint(Grid().GetNewRow(), 3);
    Drag(from, CPoint(from.x + 2 * Grid().GetColWidth(3), from.y));
    EXPECT_EQ(0, BaseDialogCount(prompts));
  }
}

// Three resources chosen: a band confirmed in the dialog writes one record per resource, with
// the band's weekdays; the same band again is refused whole with 2416 under caption 2415,
// because R2 already has that key, and the refusal is no confirmation.
TEST_F(CalendarBasePage, ThreeResourcesGetThreeRecordsOrNone) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({})));
  ASSERT_NO_FATAL_FAILURE(Choose(TRUE, {0, 1, 2}));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      // Only R2 holds the key now.
      master_.m_basecalendar.RemoveAll();
      master_.m_basecalendar.Add(BaseCal("R2", "D1", "月", "水", 1));
      keys_.Rebuild(QVM_BASECALENDAR);
      Grid().FillGrid(FALSE);
    }
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    std::string caption;
    const CPoint from = CellPoint(Grid().GetNewRow(), 2, 2);
    RunModalScript("基本カレンダー設定 : [複数選択(R1)]", [&] {
      Drag(from, CPoint(ColLeft(5) + 2, from.y));
      return IDOK;
    }, [&](HWND h) { ConfirmDialog(h); });
    if (round == 0) {
      EXPECT_TRUE(BoxTexts(prompts).empty());
      ASSERT_EQ(3, master_.m_basecalendar.GetCount());
      for (int i = 0; i < 3; ++i) {
        const _basecalendar* r = master_.m_basecalendar.GetAt(i);
        EXPECT_EQ("R" + std::to_string(i + 1), QVFieldString(r->RESCODE));
        EXPECT_EQ("月", QVFieldString(r->STARTDAYOFWEEK));
        EXPECT_EQ("水", QVFieldString(r->ENDDAYOFWEEK));
        EXPECT_DOUBLE_EQ(2, r->QTY);
      }
      void* p = nullptr;
      EXPECT_TRUE(keys_.Lookup(QVM_BASECALENDAR, "R3$D1$月$水", p)) << "the key index is rebuilt";
      EXPECT_EQ(3, Grid().GetBarCount());
    } else {
      const std::vector<std::string> boxes = BoxTexts(prompts);
      ASSERT_EQ(1u, boxes.size());
      EXPECT_EQ(" キー重複するレコードが既に存在しているため登録できません\n", boxes[0]);
      EXPECT_STREQ("基本カレンダー設定", BoxRecord(prompts, 0).strCaption);
      EXPECT_EQ(1, master_.m_basecalendar.GetCount());
      EXPECT_EQ(1, Grid().GetBarCount()) << "the new bar is gone";
      _basecalendar rec = BaseCal("R1", "D1", "月", "水", 1);
      CString strError;
      EXPECT_EQ(CQBaseCalModel::ADD_REFUSED, Model().AddEntries(rec, strError)) << "a refusal is no success";
    }
  }
}

// A dragged bar stops at Saturday of week 1 and at seven columns; the dialog is cancelled
// and the bar goes back.
TEST_F(CalendarBasePage, DragsStopAtTheLimitsAndACancelPutsTheBarBack) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({BaseCal("R1", "D1", "月", "火", 1)})));
  CQDateTimeTrack* pBar = Grid().GetBar(0);
  ASSERT_TRUE(pBar->UpdatePosition());
  const CRect before = pBar->m_rect;
  const int w = Grid().GetColWidth(1);
  const struct {
    const char* what;
    CPoint from;
    int dx;
    int start, end;  // day positions the dialog gets
  } cases[] = {{"moved seven days right", before.CenterPoint(), 7 * w, 6, 8},
               {"right edge seven days out", CPoint(before.right - 2, before.CenterPoint().y), 7 * w, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Hover(0));  // the handles show on a hovered bar
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    std::string start, end;
    RunModalScript("基本カレンダー設定 : [全資源] (R1)", [&] {
      Drag(c.from, CPoint(c.from.x + c.dx, c.from.y));
      return IDOK;
    }, [&](HWND h) {
      CQDlgBaseSet* pDlg = static_cast<CQDlgBaseSet*>(CWnd::FromHandle(h));
      start = static_cast<LPCSTR>(pDlg->m_strStartPos);
      end = static_cast<LPCSTR>(pDlg->m_strEndPos);
      ClickDialogButton(h, IDCANCEL);
    });
    char szStart[16], szEnd[16];
    sprintf(szStart, "1999010100%02d00", c.start);
    sprintf(szEnd, "1999010100%02d00", c.end);
    EXPECT_EQ(szStart, start);
    EXPECT_EQ(szEnd, end);
    EXPECT_EQ("月", QVFieldString(master_.m_basecalendar.GetAt(0)->STARTDAYOFWEEK));
    pBar = Grid().GetBar(0);
    ASSERT_TRUE(pBar->UpdatePosition());
    EXPECT_EQ(before, pBar->m_rect) << "back in its place";
  }
}

// Keys other than Delete do nothing. Delete asks 2411 and removes the hovered bar's record;
// while the set is read-only it removes nothing and asks nothing. Deleting the only record
// empties the table.
TEST_F(CalendarBasePage, KeysAndDeletion) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({BaseCal("R1", "D1", "月", "火", 1)})));
  ASSERT_NO_FATAL_FAILURE(Hover(0));
  CPromptScript prompts(IDOK);
  for (UINT vk : {static_cast<UINT>(VK_RIGHT), static_cast<UINT>(VK_TAB), static_cast<UINT>(VK_DOWN), static_cast<UINT>('A')}) {
    Grid().SendMessage(WM_KEYDOWN, vk, 0);
    Grid().SendMessage(WM_KEYUP, vk, 0);
  }
  SetWritable(FALSE);
  Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(1, master_.m_basecalendar.GetCount());
  CMenu menu;
  ASSERT_TRUE(Grid().LoadBarMenu(menu));
  EXPECT_TRUE(menu.GetMenuState(ID_QV_PTN_DELETE, MF_BYCOMMAND) & MF_GRAYED);
  SetWritable(TRUE);
  ASSERT_NO_FATAL_FAILURE(Hover(0));
  Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  ASSERT_EQ((std::vector<std::string>{"1 行目のデータを削除しますか？"}), BoxTexts(prompts));
  EXPECT_STREQ("削除確認", BoxRecord(prompts, 0).strCaption);
  EXPECT_EQ(0, master_.m_basecalendar.GetCount());
  EXPECT_EQ(0, Grid().GetBarCount());
  EXPECT_EQ(2u, Grid().GetRowCount());
}

// A full table whose growth fails: the store's error text is shown under caption 2415 and
// nothing is written.
TEST_F(CalendarBasePage, AFailedGrowthShowsTheStoresText) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({})));
  FillToCapacity(master_.m_basecalendar, BaseCal("R4", "D1", "日", "日", 1));
  const int nBefore = master_.m_basecalendar.GetCount();
  Grid().FillGrid(FALSE);
  ASSERT_NO_FATAL_FAILURE(Choose(TRUE, {0, 1}));
  FailNextGrowth();
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  const CPoint from = CellPoint(Grid().GetNewRow(), 2, 2);
  RunModalScript("基本カレンダー設定 : [複数選択(R1)]", [&] {
    Drag(from, CPoint(ColLeft(3) + 4, from.y));
    return IDOK;
  }, [&](HWND h) { ConfirmDialog(h); });
  const std::vector<std::string> boxes = BoxTexts(prompts);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find("Creation of temporary file[")) << boxes[0];
  EXPECT_STREQ("基本カレンダー設定", BoxRecord(prompts, 0).strCaption);
  EXPECT_EQ(nBefore, master_.m_basecalendar.GetCount());
}

// Two resources chosen, then the group pane's caption clicked: the group pane's (empty)
// choice applies, the resources are deselected and every group record shows.
TEST_F(CalendarBasePage, TheGroupCaptionAppliesTheGroupPane) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({BaseCal("R1", "D1", "月", "火", 1), BaseCal("G2", "D1", "月", "火", 1),
                                        BaseCal("G1", "D1", "水", "木", 1)})));
  ASSERT_NO_FATAL_FAILURE(Choose(TRUE, {0, 1}));
  EXPECT_EQ((std::vector<std::string>{"R1"}), BarCodes(Grid()));
  const CPoint pt = m_page.m_pBar->GetBar(1)->m_rcBar.CenterPoint();
  m_page.m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
  m_page.m_pBar->SendMessage(WM_LBUTTONUP, 0, At(pt));
  EXPECT_EQ(0, Model().m_bResourcePane);
  EXPECT_EQ(1, Model().m_bAll);
  for (const auto& r : Model().m_resources) EXPECT_EQ(0, r->m_bSelected);
  EXPECT_EQ((std::vector<std::string>{"G1", "G2"}), BarCodes(Grid())) << "group entries in first-seen order";
  ASSERT_TRUE(Model().CheckInvariants());
}

// The panes: resources with their names (a code the index lacks without), one group entry per
// distinct group code and none for a blank one; the undefined-resource item comes with a
// record of an unknown code, shows its records, and goes when that record is deleted.
TEST_F(CalendarBasePage, PanesAndTheUndefinedResource) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({BaseCal("R1", "D1", "月", "火", 1), BaseCal("ZZ", "D1", "水", "木", 1)}), TRUE,
                               {Res("RX", "G1", "外")}));
  EXPECT_EQ((std::vector<std::string>{"R1(一号)", "R2(二号)", "R3(三号)", "R4(四号)", "RX", "*未定義資源"}),
            TreeTexts(m_page.m_pResTree));
  EXPECT_EQ((std::vector<std::string>{"G1", "G2"}), TreeTexts(m_page.m_pGroupTree));
  EXPECT_EQ(1, Model().m_bUndefined);
  EXPECT_EQ((std::vector<std::string>{"R1", "ZZ"}), BarCodes(Grid()));
  ASSERT_NO_FATAL_FAILURE(Choose(TRUE, {5}));
  ASSERT_EQ((std::vector<std::string>{"ZZ"}), BarCodes(Grid()));
  {
    // The undefined entry alone opens no dialog on its bar.
    CPromptScript prompts(IDOK);
    const CPoint pt = Grid().GetBar(0)->m_rect.CenterPoint();
    ASSERT_TRUE(Grid().GetBar(0)->UpdatePosition());
    Grid().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(pt));
    EXPECT_EQ(0, BaseDialogCount(prompts));
  }
  ASSERT_NO_FATAL_FAILURE(Hover(0));
  CPromptScript prompts(IDOK);
  Grid().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(1, master_.m_basecalendar.GetCount());
  EXPECT_EQ(0, Model().m_bUndefined);
  EXPECT_EQ((std::vector<std::string>{"R1(一号)", "R2(二号)", "R3(三号)", "R4(四号)", "RX"}), TreeTexts(m_page.m_pResTree));
  ASSERT_TRUE(Model().CheckInvariants());
}

// The page as the planner sees it: bars with their texts and quantity boxes.
TEST_F(CalendarBasePage, Picture) {
  ASSERT_NO_FATAL_FAILURE(Open(Records({BaseCal("R1", "D1", "月", "金", 1.5), BaseCal("R2", "D1", "金", "火", 12),
                                        BaseCal("R3", "D1", "日", "日", 0.5)})));
  m_sheet.UpdateWindow();
  Grid().UpdateWindow();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(m_page.m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_EDITORS_GOLDEN) + "/base_page.bmp"), 8, 60));
}

}  // namespace
