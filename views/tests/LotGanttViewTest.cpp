// The lot Gantt in a real window over a small factory: the picture of a planned sample (stacked
// jobs, an interrupted job, a result, a constraint line) and of marks (a selected '7' job, two
// lot marks at one time, a late lot, a result over the quantity); clicks and Ctrl+clicks by
// mouse messages; a bar dragged by real pointer input (a drop becomes one engine move, a 1-pixel
// or too quick drop none); UM_FINDJOB on a filtered row and with an unknown code.
#include "CQLotGanttV.h"

#include <gtest/gtest.h>

#include "CQHint.h"
#include "GXGridParam.h"
#include "LotGanttFixture.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "WinModalScript.h"
#include "WinMouseInput.h"

using namespace lgtest;

namespace {

class CLgDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CLgView : public CQLotGanttV {
  DECLARE_DYNCREATE(CLgView)
public:
  struct ViewHost : public Host {
    CLgView* v = NULL;
    void RefreshView() override {
      ++nRefreshes;
      v->DataGetAndGridMake(0, 0);
    }
  };
  Factory f;
  ViewHost h;

  CLgView() {
    h.f = &f;
    h.v = this;
    SetHost(&h);
  }
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CLgDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQLotGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  // Working time all day when asked (the time steps skip columns without work).
  bool m_bWorkAllDay = false;
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override {
    plan.clear();
    if (m_bWorkAllDay) plan = {{'W', 'S', T(0)}, {'W', 'E', T(23)}};
  }
  std::vector<DWORD> m_pauses;
  void DragPause(DWORD nMs) override {
    if (nMs != 16) m_pauses.push_back(nMs);
    CQLotGanttV::DragPause(nMs);
  }
  std::vector<std::pair<std::string, std::string>> m_settings;
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR) override { m_settings.push_back({pszKey, pszValue}); }
  BOOL TrackRowEnd(DWORD nRow, int nHeight) { return OnTrackRowHeightEnd(nRow, nHeight); }
  BOOL TrackRow(DWORD nRow, int nHeight) { return OnTrackRowHeight(nRow, nHeight); }
  BOOL TrackCol(DWORD nCol, int nWidth) { return OnTrackColWidth(nCol, nWidth); }
  BOOL TrackColEnd(DWORD nCol, int nWidth) { return OnTrackColWidthEnd(nCol, nWidth); }
  void GetChangedLots(CStringArray& lots) override { lots.Copy(h.changedLots); }
  // The menu a right click would show: texts, ids and states of the popup's items.
  struct Item {
    CString strText;
    UINT nId, nState;
  };
  std::vector<Item> m_menu;
  void TrackMenu(CMenu* pPopup, CPoint) override {
    m_menu.clear();
    for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i) {
      Item it;
      pPopup->GetMenuString(i, it.strText, MF_BYPOSITION);
      it.nId = pPopup->GetMenuItemID(static_cast<int>(i));
      it.nState = pPopup->GetMenuState(i, MF_BYPOSITION);
      m_menu.push_back(it);
    }
  }
  const Item* MenuItem(LPCSTR pszText) const {
    for (const Item& it : m_menu)
      if (it.strText == pszText) return &it;
    return NULL;
  }
  // 08:00 at the left edge, 60-pixel hour columns, no text columns, rows of 70 pixels.
  void Show() {
    m_scale.period.dspStart.nSel = 0;
    m_scale.period.dspStart.tmAbs = T(0);
    m_scale.period.end.nSel = 0;
    m_scale.period.end.tmAbs = T(23);
    m_scale.bHideNonWork = 0;
    m_scale.nTimeColWidth = 60;
    m_scale.nRowHeight = 70;
    m_nTmscSprtTm = 0;
    m_nTmscBktTm = 0;
    for (int k = 0; k < 5; ++k) m_nClmnSel[k] = 0;
    f.Index();
    DataGetAndGridMake(0, 0);
    SetTopRow(2);
    SetLeftCol(QVGANTT_FIRST_TIME_COL + 8);
  }
  QvImage Paint() {
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    QvImage img;
    EXPECT_TRUE(QvDrawWindow(m_hWnd, img, true));
    return img;
  }
  int X(QVGanttTime t) const { return XOfTime(t); }
};
IMPLEMENT_DYNCREATE(CLgView, CQLotGanttV)

QvImage LgCrop(const QvImage& img, const CRect& rc) {
  QvImage out;
  out.width = rc.Width();
  out.height = rc.Height();
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) out.pixels.push_back(img.At(x, y));
  return out;
}

// The frame is the shell the jumps and job searches reach: every call recorded.
class CLgShellFrame : public CFrameWnd, public QVShell {
public:
  std::vector<std::pair<UINT, std::string>> jumps, finds;
  std::vector<std::string> notAvailable;
  BOOL RunPlanning(int, QVPlanOrigin) override { return FALSE; }
  CFrameWnd* OpenView(UINT) override { return NULL; }
  QVJumpResult JumpToView(UINT nJump, LPCSTR pszKey) override {
    jumps.push_back({nJump, pszKey});
    return QVJUMP_FOUND;
  }
  void FindJob(UINT nKind, LPCSTR pszJob) override { finds.push_back({nKind, pszJob}); }
  void ShowInTimeView(UINT, LPCSTR, __time64_t) override {}
  BOOL ShowIn(UINT, const QVShowInWhat&) override { return FALSE; }
  BOOL NotAvailable(LPCSTR pszText) override {
    notAvailable.push_back(pszText);
    return FALSE;
  }
  CVELKDoc* Document() override { return NULL; }
  BOOL IsExtensionContextOn() override { return FALSE; }
};

class LotGanttViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CLgShellFrame;
    ASSERT_TRUE(m_pFrame->Create(NULL, "lotgantt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 760, 420)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CLgView);
    v = static_cast<CLgView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->OnInitialUpdate();
    v->f.Res("R1");
    v->f.Res("R2");
    v->Model().Settings().nBarMoveMes = 0;
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  // The chart part: the data rows from 08:00, ten hours wide.
  void ExpectGolden(const QvImage& img, const char* pszName, int nRows) {
    const CRect rcCell = v->CalcRectFromRowCol(2, QVGANTT_FIRST_TIME_COL + 8, 2, QVGANTT_FIRST_TIME_COL + 8);
    const QvImage chart = LgCrop(img, CRect(rcCell.left, rcCell.top, rcCell.left + 600, rcCell.top + nRows * 70));
    EXPECT_TRUE(QvMatchesGolden(chart, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/" + pszName + ".bmp"), 8, 60))
        << pszName;
  }
  CPoint ScreenPoint(CPoint pt) {
    v->ClientToScreen(&pt);
    return pt;
  }
  CQResourceBarList* Bar(const char* job) {
    for (INT_PTR i = 0; i < v->Model().RowCount(); ++i)
      if (CQResourceBarList* p = v->Model().Row(i)->FindBar(job)) return p;
    return NULL;
  }
  CPoint Middle(const CQResourceBarList* p) {
    return CPoint((p->m_rc.left + p->m_rc.right) / 2, p->m_rc.top + (p->m_rc.bottom - p->m_rc.top) / 4);
  }

  CLgDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CLgView* v = NULL;
};

}  // namespace

// The planned sample: two overlapping jobs of a lot stacked, an interrupted job in pieces, a
// result of half the quantity, a constraint line from a previous lot's first process.
TEST_F(LotGanttViewTest, PlannedSamplePicture) {
  Factory& f = v->f;
  f.Job("J1", "L1", "R1", 8, 11);
  f.Job("J2", "L1", "R2", 10, 13);
  f.Job("J3", "L2", "R1", 12, 12);
  f.Piece("R1", "J3", 12, 14);
  f.Piece("R1", "J3", 15, 17);
  _result r = {};
  Put(r.JOBCODE, "J2");
  Put(r.STATUS, "C");
  r.RESULTQTY = 5;
  f.results.push_back(r);
  _lotstartconstrain c = {};
  Put(c.LOTCODE, "L2");
  c.LOTNUMBER = 1;
  Put(c.ITEMCODE, "I-L2");
  Put(c.PREVLOTCODE, "L1");
  Put(c.RESERVE1, " ES");
  f.cons.push_back(c);
  v->Show();
  const QvImage img = v->Paint();
  ExpectGolden(img, "lotgantt_plan", 2);
  EXPECT_TRUE(v->Model().CheckInvariants());
  // The stacked job lies in the lower half of the band; the pieces of J3 leave a gap.
  CQResourceBarList* p1 = Bar("J1");
  CQResourceBarList* p2 = Bar("J2");
  EXPECT_EQ(p1->m_rc.bottom, p2->m_rc.top);
  EXPECT_EQ(2, Bar("J3")->PieceCount());
  EXPECT_EQ(v->X(T(14)), Bar("J3")->Piece(0)->m_rc.right);
  EXPECT_EQ(v->X(T(15)), Bar("J3")->Piece(1)->m_rc.left);
  EXPECT_EQ(p1->m_crColor, img.ColorAt(v->X(T(8, 30)), p1->m_rc.top + 5));
}

// A selected '7' job shows "外" then "確"; two marks at one time stand the earliest-start
// mark above the due-date mark; a late lot's bar is outlined with the delay pen; a result
// over the quantity fills past its strip.
TEST_F(LotGanttViewTest, MarksPicture) {
  Factory& f = v->f;
  Put(f.Job("J1", "L1", "R1", 8, 12).FIXEDFLAG, "7");
  f.Job("J2", "L2", "R1", 9, 11);
  _lot& l2 = f.Lot("L2");
  l2.SST = l2.EST = T(13);
  f.Job("J3", "L3", "R2", 10, 14);
  _lot& l3 = f.Lot("L3");
  l3.EST = T(12);
  l3.LOTENDDATETIME = T(14);
  _result r = {};
  Put(r.JOBCODE, "J3");
  Put(r.STATUS, "E");
  r.RESULTQTY = 15;
  f.results.push_back(r);
  v->Show();
  v->Model().SelectOnly(Bar("J1"));
  const QvImage img = v->Paint();
  ExpectGolden(img, "lotgantt_marks", 3);
  CQLotGanttObj* pL2 = v->Model().FindRow("L2$1");
  ASSERT_NE(nullptr, pL2);
  EXPECT_FALSE(IsRectEmpty(&pL2->m_rcEstMark));
  EXPECT_LE(pL2->m_rcEstMark.bottom, pL2->m_rcDueMark.top);
  EXPECT_EQ(pL2->m_rcEstMark.left, pL2->m_rcDueMark.left);
}

// A click on a selected bar of a selection keeps it; Ctrl+click takes that bar out only.
TEST_F(LotGanttViewTest, ClickKeepsCtrlClickDeselects) {
  v->f.Job("J1", "L1", "R1", 8, 10);
  v->f.Job("J2", "L2", "R1", 11, 13);
  v->Show();
  v->Paint();
  Bar("J1")->m_bSelected = Bar("J2")->m_bSelected = 1;
  v->Model().RecountSelection();
  const CPoint pt = Middle(Bar("J1"));
  QvMouseScript click;
  click.Place(ScreenPoint(pt).x, ScreenPoint(pt).y).Press().Hold(40).Release();
  ASSERT_TRUE(click.Play());
  EXPECT_EQ(2, v->Model().SelCount());
  v->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(pt.x, pt.y));
  v->SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(1, v->Model().SelCount());
  EXPECT_EQ(Bar("J2"), v->Model().SelBars()[0]);
  EXPECT_TRUE(v->h.calls.empty());
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// A bar dragged one hour to the right by the pointer becomes one engine move of its job to
// the new start; a drop of one pixel, or one released too soon, changes nothing.
TEST_F(LotGanttViewTest, DragMovesThroughTheEngine) {
  v->f.Job("J1", "L1", "R1", 9, 11);
  v->Show();
  v->Paint();
  const CPoint pt = ScreenPoint(Middle(Bar("J1")));
  QvMouseScript tiny;
  tiny.Place(pt.x, pt.y).Press().Hold(300).Glide(pt.x + 1, pt.y, 1).Hold(50).Release();
  ASSERT_TRUE(tiny.Play());
  EXPECT_TRUE(v->h.calls.empty());
  QvMouseScript quick;
  // Each press comes after the double-click time, so that it is a press of its own.
  quick.Place(pt.x, pt.y).Hold(700).Press().Glide(pt.x + 8, pt.y, 8, 0).Release();
  ASSERT_TRUE(quick.Play());
  if (quick.GetReleaseTick() - quick.GetPressTick() < 160) {
    EXPECT_TRUE(v->h.calls.empty());
  }
  v->h.calls.clear();
  QvMouseScript drag;
  drag.Place(pt.x, pt.y).Hold(700).Press().Hold(200).Glide(pt.x + 60, pt.y, 6).Hold(50).Release();
  ASSERT_TRUE(drag.Play());
  ASSERT_EQ(1u, v->h.calls.size());
  EXPECT_EQ(QV_CALL_MOVE_JOB, v->h.calls[0].nCall);
  EXPECT_EQ(T(10), v->h.calls[0].tm);
  EXPECT_EQ(QVLOT_DRAG_NONE, v->Model().DragMode());
  EXPECT_EQ(1, v->Model().SelCount());  // selected again after the rebuild
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// UM_FINDJOB on the job of a row hidden by a filter selects it without scrolling; an unknown
// code only clears the selection.
TEST_F(LotGanttViewTest, FindJobMessage) {
  for (int i = 0; i < 6; ++i) {
    const std::string lot = "L" + std::to_string(i), job = "J" + std::to_string(i);
    v->f.Job(job.c_str(), lot.c_str(), "R1", 8 + i, 9 + i);
  }
  v->Model().Settings().strClmFind[0] = "L[0-4]%";
  v->Show();
  v->SetColumnSelection(0, 40);
  v->Model().Settings().strClmFmt[0] = "%LCD";
  v->Model().Settings().strClmFind[0] = "L0";
  v->DataGetAndGridMake(0, 0);
  v->SetTopRow(2);
  const DWORD nTop = v->GetTopRow();
  EXPECT_EQ(1, v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>("J5")));
  EXPECT_EQ(1, v->Model().SelCount());
  EXPECT_EQ(nTop, v->GetTopRow());
  v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>("NONE"));
  EXPECT_EQ(0, v->Model().SelCount());
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// Dragging to the right edge scrolls the time axis in steps, waiting 250 ms after each.
TEST_F(LotGanttViewTest, DragAtTheRightEdgeScrollsInSteps) {
  v->f.Job("J1", "L1", "R1", 9, 11);
  v->m_bWorkAllDay = true;
  v->Show();
  v->Paint();
  const DWORD nLeft = v->GetLeftCol();
  const CPoint pt = ScreenPoint(Middle(Bar("J1")));
  CRect rc;
  v->GetClientRect(&rc);
  const CPoint edge = ScreenPoint(CPoint(rc.right - 3, Middle(Bar("J1")).y));
  QvMouseScript drag;
  drag.Place(pt.x, pt.y).Hold(700).Press().Hold(200).Glide(edge.x, edge.y, 20).Hold(900).Release();
  ASSERT_TRUE(drag.Play(20000));
  EXPECT_GT(v->GetLeftCol(), nLeft);
  ASSERT_FALSE(v->m_pauses.empty());
  for (DWORD n : v->m_pauses) EXPECT_EQ(250u, n);
  EXPECT_EQ(QVLOT_DRAG_NONE, v->Model().DragMode());
}

// The jump target: a lot code lands on the lot's earliest bar, a job code on the job's bar.
TEST_F(LotGanttViewTest, JumpTargetLocatesLotOrJob) {
  v->f.Job("J1", "L1", "R1", 12, 13);
  v->f.Job("J2", "L1", "R2", 10, 11);
  v->f.Job("K1", "L2", "R1", 9, 10);
  v->Show();
  QVJumpKey key;
  key.nMode = QVJumpKey::MODE_LOT;
  key.strKey = "L1";
  EXPECT_TRUE(v->Locate(key));
  ASSERT_EQ(1, v->Model().SelCount());
  EXPECT_STREQ("J2", v->Model().SelBars()[0]->JobCode());
  key.nMode = QVJumpKey::MODE_JOB;
  key.strKey = "K1";
  EXPECT_TRUE(v->Locate(key));
  EXPECT_STREQ("K1", v->Model().SelBars()[0]->JobCode());
  key.strKey = "NONE";
  EXPECT_FALSE(v->Locate(key));
  EXPECT_EQ(0, v->Model().SelCount());
}

// A right click on one of two overlapping bars selects it; the menu lists both bars in start
// order with a check on the selected one and enables the reference submenu; choosing the
// other selects it alone and draws it in front.
TEST_F(LotGanttViewTest, ContextMenuListsOverlappingBars) {
  v->f.Job("J2", "L1", "R2", 10, 14);
  v->f.Job("J1", "L1", "R1", 8, 12);
  v->Model().Settings().bNoStack = TRUE;
  v->Show();
  v->Paint();
  const CPoint pt(v->X(T(9)), Middle(Bar("J1")).y);
  v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
  v->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  ASSERT_EQ(1, v->Model().SelCount());
  EXPECT_EQ(Bar("J1"), v->Model().SelBars()[0]);
  const CLgView::Item* p1 = v->MenuItem("J1");
  const CLgView::Item* p2 = v->MenuItem("J2");
  ASSERT_TRUE(p1 != NULL && p2 != NULL);
  EXPECT_EQ(50000u, p1->nId);
  EXPECT_EQ(50001u, p2->nId);
  EXPECT_NE(0u, p1->nState & MF_CHECKED);
  EXPECT_EQ(0u, p2->nState & MF_CHECKED);
  const CLgView::Item* pRef = v->MenuItem("参照");
  ASSERT_TRUE(pRef != NULL);
  EXPECT_EQ(0u, pRef->nState & (MF_GRAYED | MF_DISABLED));
  v->SendMessage(WM_COMMAND, 50001, 0);
  ASSERT_EQ(1, v->Model().SelCount());
  EXPECT_EQ(Bar("J2"), v->Model().SelBars()[0]);
  CQLotGanttObj* pRow = v->Model().FindRow("L1$1");
  EXPECT_EQ(Bar("J2"), pRow->Bar(pRow->BarCount() - 1));
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// A jump with three selected bars jumps three times, rows in array order and bars in list
// order, the last bar's code last; 32872 hands every selected job to the resource Gantt.
TEST_F(LotGanttViewTest, JumpsOncePerSelectedBar) {
  CLgShellFrame& shell = *static_cast<CLgShellFrame*>(m_pFrame);
  v->f.Job("J1", "L1", "R1", 8, 9);
  v->f.Job("J2", "L1", "R1", 10, 11);
  v->f.Job("K1", "L2", "R2", 9, 10);
  v->Show();
  for (const char* j : {"J1", "J2", "K1"}) Bar(j)->m_bSelected = 1;
  v->Model().RecountSelection();
  v->SendMessage(WM_COMMAND, 33072, 0);  // job code: the plan data list
  ASSERT_EQ(3u, shell.jumps.size());
  for (const auto& j : shell.jumps) EXPECT_EQ(32936u, j.first);
  EXPECT_EQ("J1", shell.jumps[0].second);
  EXPECT_EQ("K1", shell.jumps[2].second);
  shell.jumps.clear();
  v->SendMessage(WM_COMMAND, 33121, 0);  // resource: the bar's resource code
  ASSERT_EQ(3u, shell.jumps.size());
  EXPECT_EQ("R2", shell.jumps[2].second);
  v->SendMessage(WM_COMMAND, 32872, 0);
  ASSERT_EQ(3u, shell.finds.size());
  EXPECT_EQ(32800u, shell.finds[0].first);
}

// A descending sort key on a text column orders the grid rows; every row object knows its
// grid row and column 6 leads back to it.
TEST_F(LotGanttViewTest, SortedRowsKeepTheirIndexColumn) {
  for (const char* lot : {"L1", "L3", "L2"}) v->f.Job((std::string("J") + lot).c_str(), lot, "R1", 8, 9);
  v->Show();
  v->SetColumnSelection(0, 40);
  v->Model().Settings().strClmFmt[0] = "%LCD";
  v->SetColumnSortKind(0, 2);
  v->DataGetAndGridMake(0, 0);
  const char* expect[] = {"L3", "L2", "L1"};
  for (DWORD r = 2; r <= 4; ++r) {
    CQLotGanttObj* pRow = v->RowAtGridRow(r);
    ASSERT_NE(nullptr, pRow);
    EXPECT_STREQ(expect[r - 2], pRow->m_strLotCode);
    EXPECT_EQ(static_cast<int>(r), pRow->m_nGridRow);
  }
}

// Keys by message: Right selects the first bar, again the next one, Down the bar of the next
// row, Esc clears the selection.
TEST_F(LotGanttViewTest, KeysMoveAndClearTheSelection) {
  v->f.Job("A1", "LA", "R1", 8, 9);
  v->f.Job("A2", "LA", "R1", 10, 11);
  v->f.Job("B1", "LB", "R1", 8, 9);
  v->Show();
  v->Paint();
  v->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_EQ(1, v->Model().SelCount());
  EXPECT_STREQ("A1", v->Model().SelBars()[0]->JobCode());
  v->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_STREQ("A2", v->Model().SelBars()[0]->JobCode());
  v->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_STREQ("B1", v->Model().SelBars()[0]->JobCode());
  v->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0, v->Model().SelCount());
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// Hovering: of two overlapping bars the one drawn last is hovered, and its tooltip text is
// made from the tooltip format once.
TEST_F(LotGanttViewTest, HoverPicksTheBarDrawnLast) {
  v->f.Job("J1", "L1", "R1", 8, 12);
  v->f.Job("J2", "L1", "R2", 10, 14);
  v->Model().Settings().bNoStack = TRUE;
  v->Show();
  v->Paint();
  const CPoint pt(v->X(T(11)), Middle(Bar("J1")).y);
  v->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(Bar("J2"), v->HoverBar());
  EXPECT_EQ(0, Bar("J2")->m_strTip.Find("J2 "));
  EXPECT_TRUE(Bar("J1")->m_strTip.IsEmpty());
}

// A data row's new height goes to every data row (at least 12) and is stored; a scale row
// stores its own.
TEST_F(LotGanttViewTest, RowHeightDragSetsEveryDataRow) {
  v->f.Job("A1", "LA", "R1", 8, 9);
  v->f.Job("B1", "LB", "R1", 8, 9);
  v->Show();
  v->m_settings.clear();
  v->TrackRowEnd(3, 5);
  EXPECT_EQ(12, v->GetRowHeight(2));
  EXPECT_EQ(12, v->GetRowHeight(3));
  ASSERT_EQ(1u, v->m_settings.size());
  EXPECT_EQ("GT_LOTROWHEIGHT", v->m_settings[0].first);
  EXPECT_EQ("12", v->m_settings[0].second);
  v->TrackRowEnd(0, 20);
  EXPECT_EQ("GT_LOTUSCALEHEIGHT", v->m_settings.back().first);
  EXPECT_EQ("20", v->m_settings.back().second);
}

// A rebuild of the grid (the chart's own refresh after an edit) and a time-scale change by a
// time column's border drag (60 to 15 pixels: four-hour columns) both show first the column
// holding the time that was shown first; the rebuild's passage through the first column is
// never stored, and GT_LOTLEFTCOL ends as the column shown.
TEST_F(LotGanttViewTest, ARebuildAndAScaleChangeKeepTheTimeShownFirst) {
  v->f.Job("J1", "L1", "R1", 8, 10);
  v->Show();
  v->GanttScale().period.end.tmAbs = T(24 * 30);  // thirty days of hour columns: far wider than the window
  v->DataGetAndGridMake(0, 0);
  const struct {
    const char* what;
    bool bColumnDrag;
    int nInterval;  // hours per column afterwards
  } cases[] = {{"rebuild", false, 1}, {"column drag", true, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 36);  // the second day, 12:00
    ASSERT_EQ(T(36), v->LeftColumnTime());
    v->m_settings.clear();
    if (c.bColumnDrag) {
      v->TrackColEnd(QVGANTT_FIRST_TIME_COL + 40, 15);
    } else {
      v->h.RefreshView();
    }
    EXPECT_EQ(c.nInterval, v->GanttScale().nLowInt);
    EXPECT_EQ(T(36), v->LeftColumnTime()) << "left column " << v->GetLeftCol();
    const std::string strShown = std::to_string(v->GetLeftCol());
    for (const auto& setting : v->m_settings) {
      if (setting.first == "GT_LOTLEFTCOL") {
        EXPECT_EQ(strShown, setting.second) << "only the column shown is stored";
      }
    }
    EXPECT_TRUE(v->Model().CheckInvariants());
  }
}

// A press beside the bars starts a rubber band; it clears the status text a bar under the
// pointer put there before, without a move in between (the frame's status bar shows it).
TEST_F(LotGanttViewTest, ARubberBandPressClearsTheHoveredBarsStatusText) {
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(m_pFrame));
  const UINT kPanes[] = {ID_SEPARATOR};
  ASSERT_TRUE(bar.SetIndicators(kPanes, 1));
  m_pFrame->RecalcLayout();
  v->f.Job("J1", "L1", "R1", 9, 11);
  v->Model().Settings().strTipFmt = "%JCD";
  v->Show();
  v->Paint();
  const CPoint ptBar = Middle(Bar("J1"));
  v->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptBar.x, ptBar.y));
  EXPECT_EQ(CString("[J1]"), bar.GetPaneText(0)) << "the hovered bar's text";
  // Beside the bar in its row, a band dragged to the right and down, then released.
  const CPoint ptPress(v->X(T(13)), ptBar.y), ptEnd(v->X(T(14)), ptBar.y + 10);
  v->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptEnd.x, ptEnd.y));
  v->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptEnd.x, ptEnd.y));
  v->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y));
  EXPECT_EQ(-1, bar.GetPaneText(0).Find("J1")) << "the press cleared it: " << (LPCSTR)bar.GetPaneText(0);
  MSG msg;
  while (::PeekMessageA(&msg, v->m_hWnd, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);  // what the band left
  EXPECT_EQ(0, v->Model().SelCount());
  EXPECT_EQ(QVLOT_DRAG_NONE, v->Model().DragMode());
  EXPECT_TRUE(v->Model().CheckInvariants());
  bar.DestroyWindow();
}

// A border drag shows the dragged size in a popup while it lasts and no bars are drawn under
// it; the end of the drag, or the capture taken away, removes the popup and the bars come back.
TEST_F(LotGanttViewTest, BorderDragShowsItsSizeUntilItEnds) {
  v->f.Job("J1", "L1", "R1", 9, 11);
  v->Show();
  v->Paint();
  ASSERT_TRUE(Bar("J1")->m_bDrawn);
  EXPECT_TRUE(v->TrackCol(QVGANTT_FIRST_TIME_COL + 9, 77));
  EXPECT_TRUE(v->SizePopup().IsShown());
  EXPECT_STREQ("77", v->SizePopup().Text());
  Bar("J1")->m_bDrawn = 0;
  v->Paint();
  EXPECT_FALSE(Bar("J1")->m_bDrawn) << "no bars under the popup";
  EXPECT_TRUE(v->TrackRow(2, 50));
  EXPECT_STREQ("50", v->SizePopup().Text()) << "one popup, its text follows the drag";
  v->TrackRowEnd(2, 50);
  EXPECT_FALSE(v->SizePopup().IsShown());
  v->Paint();
  EXPECT_TRUE(Bar("J1")->m_bDrawn);
  // A drag whose end never comes: the capture goes elsewhere.
  v->TrackCol(QVGANTT_FIRST_TIME_COL + 9, 66);
  ASSERT_TRUE(v->SizePopup().IsShown());
  v->SetCapture();
  m_pFrame->SetCapture();
  EXPECT_FALSE(v->SizePopup().IsShown());
  ::ReleaseCapture();
  EXPECT_TRUE(v->Model().CheckInvariants());
}

namespace {

// The program's host over the test's factory: the real plan edit dialog, a writable plan,
// the engine recorded.
struct DialogHost : public CQLotGanttV::QVProgramHost {
  DialogHost(CLgView& v) : QVProgramHost(v), m_v(v) {}
  CLgView& m_v;
  std::vector<QVEngineEdit> calls;
  BOOL GetSource(QVResGanttSource& src) override { return m_v.h.GetSource(src); }
  BOOL IsPlanWritable() override { return TRUE; }
  int CallEngineEdit(const QVEngineEdit& e, char*) override {
    calls.push_back(e);
    return 0;
  }
  void WritePlanLog(LPCSTR) override {}
};

}  // namespace

// The move command asks through the plan edit dialog preset with the selection's times; OK
// hands the dialog's start to the engine and confirms the job by the dialog's boxes.
TEST_F(LotGanttViewTest, MoveCommandAsksThroughThePlanEditDialog) {
  v->f.Job("J1", "L1", "R1", 9, 11);
  v->Show();
  DialogHost host(*v);
  v->SetHost(&host);
  v->Model().SelectOnly(Bar("J1"));
  std::string start;
  const INT_PTR n = RunModalScript(
      "計画データ移動",
      [&] {
        v->SendMessage(WM_COMMAND, 32889, 0);
        return static_cast<INT_PTR>(IDOK);
      },
      [&](HWND hDlg) {
        start = DialogItemText(hDlg, 1029);
        ClickDialogButton(hDlg, IDOK);
      });
  EXPECT_EQ(IDOK, n);
  EXPECT_EQ("2024/05/15 09:00:00", start);
  ASSERT_EQ(1u, host.calls.size());
  EXPECT_EQ(QV_CALL_MOVE_JOB, host.calls[0].nCall);
  EXPECT_EQ(T(9), host.calls[0].tm);
  EXPECT_STREQ("R1", host.calls[0].strResource);
  v->SetHost(&v->h);
  EXPECT_TRUE(v->Model().CheckInvariants());
}
