// The item Gantt chart in a real window under the program's own grid: the rows and texts the
// grid shows, the quantities drawn per bucket (with the carried rounding, "#" in narrow cells,
// hidden zeros), the context menu, the time-scale message, the CSV file byte for byte and
// printing that leaves the screen as it was.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CQHint.h"
#include "BucketHostFixture.h"
#include "CQItemGanttV.h"
#include "CQResLoadV.h"
#include "CQStockFlowV.h"
#include "CQStockV.h"
#include "GXGridParam.h"
#include "ItemLoadFixture.h"
#include "QVParamAccess.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "WinPump.h"

using itemload::At;
using itemload::Plan;

namespace {

// The grid parameters live in the document, so they outlast the view that is created and destroyed
// over it.
class CIgDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// The item Gantt view with its surroundings replaced: data come from a Plan, parameters from a
// function, and the scale dialog, stored settings and host calls are recorded instead of reaching
// a user. The frame creates it through its runtime class with no arguments, so a test sets the
// plan and the settings as fields afterwards.
class CIgView : public CQItemGanttV {
  DECLARE_DYNCREATE(CIgView)
public:
  Plan* m_pPlan = nullptr;
  std::function<void(CIgView&)> m_settings;
  // Holds the last value written per key; a later write replaces the earlier one.
  std::map<std::string, std::string> m_written;
  int m_nScaleDialogs = 0;
  buckettest::Host m_host;

  CIgView() {
    // Runs once for each read of the data and logs it, so a test can check where in a refresh the
    // read falls. Without a plan it returns FALSE and leaves src untouched.
    m_host.source = [this](QVResGanttSource& src) {
      m_host.log.push_back("source");
      if (m_pPlan == nullptr) return FALSE;
      src = m_pPlan->Src();
      return TRUE;
    };
    SetHost(&m_host);
  }
  void OnInitialUpdate() override {
    // The parameter object has to be set before the base class initialises the grid. FALSE keeps
    // the grid from deleting it, since it is a member of the document.
    if (auto* pDoc = dynamic_cast<CIgDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQItemGanttV::OnInitialUpdate();
  }
  // Fixed character sizes keep the layout independent of the fonts on the machine; otherwise the
  // choice between digits and "#" could differ from one to the next.
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  // False both when no print state exists and when one exists but has changed nothing yet.
  BOOL PrintStateChanged() const { return m_pPrintState != NULL && m_pPrintState->bChanged; }
  // The base binds first and m_settings then overwrites its values, so a test's settings win. The
  // result is 1 whatever changed, which makes each parameter hint lead to a refresh.
  int BindParams(BOOL) override {
    CQItemGanttV::BindParams(TRUE);
    if (m_settings) m_settings(*this);
    return 1;
  }
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override {
    // A NULL prefix counts as an empty one, so the key is then stored as it stands.
    m_written[std::string(pszPrefix ? pszPrefix : "") + pszKey] = pszValue;
  }
  // Answers as if the user had cancelled, so no modal loop stops the test; the count and the title
  // show that the dialog was asked for.
  INT_PTR RunScaleDialog(QVGanttScaleDialogValues& values) override {
    ++m_nScaleDialogs;
    m_strScaleTitle = values.strTitle;
    return IDCANCEL;
  }
  CString m_strScaleTitle;
};
IMPLEMENT_DYNCREATE(CIgView, CQItemGanttV)

// Hour buckets from 08:00 to 14:00 of 2024-05-15, rows by resource and item, totals in column 3.
void IgSettings(CIgView& v) {
  v.GanttScale().period.dspStart.nSel = 0;
  v.GanttScale().period.dspStart.tmAbs = At(2024, 5, 15, 8);
  v.GanttScale().period.end.nSel = 0;
  v.GanttScale().period.end.tmAbs = At(2024, 5, 15, 14);
  v.GanttScale().nUpUnit = QVGANTT_UP_DAY;
  v.GanttScale().nLowUnit = QVGANTT_LOW_HOUR;
  v.GanttScale().nLowInt = 1;
  v.BucketSettings().nClmnSel[0] = 1;
  v.BucketSettings().nClmnSel[1] = 3;
  v.BucketSettings().nClmnSel[2] = 71;
  v.ViewSettings().nFact = 0;
  v.GanttScale().nRowHeight = 40;
  // With characters fixed at 8 wide, the 13 digits of 1234567890123 need 104 and cannot fit in 60,
  // while a single digit does.
  v.GanttScale().nTimeColWidth = 60;
  v.GanttScale().textCols[0].nWidth = v.GanttScale().textCols[1].nWidth = v.GanttScale().textCols[2].nWidth = 60;
  v.ViewSettings().nTmscBktTm = 0;
}

// R1 makes I1: 0.34, 0.33, 0.33 in three hours (shown 0, 1, 0); R2 makes I2: 1234567890123 in one hour
// (too wide for its cell) and 0 elsewhere.
void IgPlan(Plan& p) {
  p.Res("R1", "M", "", "", RGB(200, 220, 255));
  p.Res("R2");
  // The running sums 0.34, 0.67 and 1.00 round to 0, 1 and 1, so the hours show the differences 0,
  // 1 and 0, and together they still make the rounded total of 1.
  p.Job("J1", "L1", "I1", 0.34, 3600);
  p.Job("J2", "L1", "I1", 0.33, 3600);
  p.Job("J3", "L1", "I1", 0.33, 3600);
  p.Job("J4", "L2", "I2", 1234567890123, 3600);
  // Each job fills exactly one clock hour, so its whole quantity falls into a single bucket. The
  // hours from 11:00 on stay empty for both rows and serve as true zeros.
  p.Span("M", "R1", "J1", At(2024, 5, 15, 8), At(2024, 5, 15, 9));
  p.Span("M", "R1", "J2", At(2024, 5, 15, 9), At(2024, 5, 15, 10));
  p.Span("M", "R1", "J3", At(2024, 5, 15, 10), At(2024, 5, 15, 11));
  p.Span("M", "R2", "J4", At(2024, 5, 15, 9), At(2024, 5, 15, 10));
}

// Binary mode keeps the CR LF pairs as they are on disk, which a comparison byte for byte needs. A
// file that cannot be opened gives an empty string, not an error.
std::string IgReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Builds a fresh plan, document, frame and view for each test, with the chart already loaded and
// scrolled to 08:00.
class ItemGanttViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    IgPlan(m_plan);
    // The document is a member of the fixture; left at its default, MFC would delete it once its
    // last view is gone.
    m_doc.m_bAutoDelete = FALSE;
    // On the heap because a CFrameWnd deletes itself when its window is destroyed; TearDown
    // therefore calls DestroyWindow and never delete.
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "item gantt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 760, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CIgView);
    v = static_cast<CIgView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    // Plan and settings must be in place before OnInitialUpdate, since the tests expect the grid
    // to be filled without a further Refresh.
    v->m_pPlan = &m_plan;
    v->m_settings = IgSettings;
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->OnInitialUpdate();
    // The columns start at midnight, so without this scroll the hours with production could lie
    // outside the window and have no cell to draw or click.
    v->SetLeftCol(TimeCol(8));
  }
  void TearDown() override {
    // Takes the view down with the frame. The plan and the document are still alive here, as
    // members are destroyed only after TearDown.
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  // The rectangle is in client coordinates and holds only for the current scroll position; take it
  // again after SetLeftCol.
  CRect Cell(DWORD r, DWORD c) { return v->CalcRectFromRowCol(r, c, r, c); }
  // The grid column of the hour h of the 15th (the period starts at midnight).
  static DWORD TimeCol(int h) { return QVGANTT_FIRST_TIME_COL + h; }

  Plan m_plan;
  CIgDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CIgView* v = NULL;
};

}  // namespace

TEST_F(ItemGanttViewTest, GridShowsOneRowPerKeyPairWithTextsAndIndex) {
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_TRUE(v->CheckInvariants());
  // Row 0 is not counted: 3 is the second scale row plus two data rows, so the data start at grid
  // row 2.
  EXPECT_EQ(v->GetRowCount(), 3u);
  EXPECT_EQ(std::string(v->GetValueRowCol(2, 1)), "R1");
  EXPECT_EQ(std::string(v->GetValueRowCol(2, 2)), "I1");
  EXPECT_EQ(std::string(v->GetValueRowCol(2, 3)), "1");  // the total with no decimals
  EXPECT_EQ(std::string(v->GetValueRowCol(3, 1)), "R2");
  // The last frozen column holds the row's index counted from 0: grid row 3 is the second data
  // row, hence "1".
  EXPECT_EQ(std::string(v->GetValueRowCol(3, QVGANTT_FROZEN_COLS)), "1");
  EXPECT_EQ(std::string(v->GetValueRowCol(0, 1)), "資源ｺｰﾄﾞ");
  EXPECT_EQ(std::string(v->GetValueRowCol(0, 3)), "総合計");
  // Three text columns are selected, in grid columns 1 to 3; column 4 has no selection and is
  // hidden, and the user cannot drag it open.
  EXPECT_TRUE(v->IsColHidden(4));
  EXPECT_FALSE(v->CanTrackColWidth(QVGANTT_FROZEN_COLS));
  EXPECT_FALSE(v->CanTrackColWidth(4));
  // The shown period the main window scrolls by.
  __time64_t t0 = 0, t1 = 0;
  int nUnit = 0, nStep = 0;
  ASSERT_TRUE(v->GetShownPeriod(t0, t1, nUnit, nStep));
  EXPECT_EQ(t0, At(2024, 5, 15));  // the day of the display start
  EXPECT_EQ(nUnit, QVGANTT_LOW_HOUR);
  // A filter on column 1 leaves the other row out of the grid.
  v->m_settings = [](CIgView& w) {
    // The usual settings are applied again first, because each Refresh binds the parameters anew
    // before this function runs.
    IgSettings(w);
    w.BucketSettings().strClmFind[0] = "R2";
  };
  v->Refresh(TRUE, TRUE);
  // The second scale row and the one data row left; R2 moves up to grid row 2.
  EXPECT_EQ(v->GetRowCount(), 2u);
  EXPECT_EQ(std::string(v->GetValueRowCol(2, 1)), "R2");
}

// The item Gantt, the load graph and the two stock views read their time-scale colour (a
// system colour by default), and the cells of both scale rows take it.
TEST_F(ItemGanttViewTest, TimeScaleCellsTakeTheirColourKey) {
  // Static so that the lambda can reach the list without capturing anything. It outlives the test,
  // so it is cleared for a repeated run.
  static std::vector<std::pair<std::string, int>> s_reads;
  s_reads.clear();
  const QVKpReadTrace prev = QVSetKpReadTrace([](LPCSTR k, int t, LPCSTR) { s_reads.emplace_back(k, t); });
  {
    // Constructing the views is enough to make them read their colours; they are gone again before
    // the earlier trace is put back.
    CQItemGanttV item;
    CQResLoadV load;
    CQStockV stock;
    CQStockFlowV flow;
  }
  // Without this, parameter reads in later tests would still be added to the list.
  QVSetKpReadTrace(prev);
  for (const char* key : {"GT_ITEMTMSCFONTCOLOR", "GT_LDTMSCFONTCOLOR", "GT_STKTMSCFONTCOLOR", "GR_STOCKFTMSCFONTCOLOR"})
    EXPECT_NE(std::find(s_reads.begin(), s_reads.end(), std::make_pair(std::string(key), static_cast<int>(QV_KP_SYSCOLOR))),
              s_reads.end())
        << key;
  v->m_settings = [](CIgView& w) {
    IgSettings(w);
    w.GanttScale().crScaleCell = RGB(200, 230, 210);
  };
  v->Refresh(TRUE, TRUE);
  // One cell from each scale row: row 1 holds the hours, row 0 the day above them.
  EXPECT_EQ(v->LookupStyleRowCol(1, TimeCol(9)).GetInterior().GetColor(), RGB(200, 230, 210));
  EXPECT_EQ(v->LookupStyleRowCol(0, TimeCol(0)).GetInterior().GetColor(), RGB(200, 230, 210));
}

TEST_F(ItemGanttViewTest, BucketsShowCarriedRoundingHashesAndHiddenZeros) {
  // Counts the dark pixels of a cell, leaving out 3 pixels on each side so that grid lines do not
  // count. Dark means a channel sum below 384, an average under 128: black text gives 0, while
  // R1's background of 200, 220, 255 gives 675.
  auto ink = [&](const QvImage& img, const CRect& rc) {
    int n = 0;
    for (int y = rc.top + 3; y < rc.bottom - 3; ++y)
      for (int x = rc.left + 3; x < rc.right - 3; ++x) {
        const COLORREF c = img.ColorAt(x, y);
        n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 384 ? 1 : 0;
      }
    return n;
  };
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/itemgantt_buckets.bmp"), 8, 80));
  // Nothing scrolls between the two drawings, so these rectangles serve for both images.
  const CRect r1at8 = Cell(2, TimeCol(8)), r1at9 = Cell(2, TimeCol(9));
  const CRect r1at12 = Cell(2, TimeCol(12)), r2at9 = Cell(3, TimeCol(9));
  EXPECT_GT(ink(img, r1at8), 0);   // "0"
  EXPECT_GT(ink(img, r1at9), 0);   // "1"
  EXPECT_GT(ink(img, r1at12), 0);  // a zero quantity shows "0"
  EXPECT_GT(ink(img, r2at9), 0);   // "#" marks: 1234567890123 does not fit
  // With GT_ITEMZERO '0' zero quantities and texts that read 0 are not drawn; "1" and "#" stay.
  v->m_host.params["GT_ITEMZERO"] = "0";
  // Repainting alone is enough, with no Refresh: the parameter takes effect when the cells are
  // drawn.
  v->Invalidate();
  QvImage img0;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img0, true));
  // 08:00 holds 0.34, so what hides it is its text "0", not an empty quantity; 12:00 below is a
  // true zero.
  EXPECT_EQ(ink(img0, r1at8), 0);
  EXPECT_GT(ink(img0, r1at9), 0);
  EXPECT_EQ(ink(img0, r1at12), 0);
  EXPECT_GT(ink(img0, r2at9), 0);
}

TEST_F(ItemGanttViewTest, ContextMenuOffersTheTimeScaleAndUmTimeScaleEditsIt) {
  const CRect rc = Cell(2, TimeCol(9));
  // The point is the middle of a bucket cell, in client coordinates as the mouse messages expect.
  v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
  v->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
  ASSERT_EQ(v->m_host.menu.size(), 1u);
  // The recorded entry starts with its command number, the same one that is sent as WM_COMMAND
  // below.
  EXPECT_EQ(v->m_host.menu[0].substr(0, 6), "32839 ");
  // The message and the menu command lead to the same dialog, so the count goes to 1 and then to
  // 2.
  v->SendMessage(UM_TIMESCALE, 0, 0);
  EXPECT_EQ(v->m_nScaleDialogs, 1);
  EXPECT_EQ(std::string(v->m_strScaleTitle), "製造数量集計データ");
  v->SendMessage(WM_COMMAND, 32839, 0);
  EXPECT_EQ(v->m_nScaleDialogs, 2);
  // A horizontal scroll stores the first shown column.
  v->SetLeftCol(TimeCol(10));
  // The stored value is the grid column, frozen columns included, not the hour. SetUp scrolled to
  // another column, so an older entry could not match.
  EXPECT_EQ(v->m_written["GT_ITEMLEFTCOL"], std::to_string(TimeCol(10)));
}

TEST_F(ItemGanttViewTest, CsvFileByteForByteAndAFailedCreate) {
  char szDir[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, szDir), 0u);
  const std::string strPath = std::string(szDir) + "itemgantt_test.csv";
  // A file left by an earlier run must not pass for this one's output.
  DeleteFileA(strPath.c_str());
  v->m_host.strSavePath = strPath.c_str();
  v->SendMessage(WM_COMMAND, 33148, 0);
  EXPECT_TRUE(v->m_host.boxes.empty());
  const std::string strGolden = IgReadFile(std::string(QV_VIEWS_GOLDEN) + "/itemgantt.csv");
  // IgReadFile returns an empty string for a missing file, so two missing files would otherwise
  // compare as equal.
  EXPECT_FALSE(strGolden.empty());
  EXPECT_EQ(IgReadFile(strPath), strGolden);
  EXPECT_EQ(v->m_written["GT_ITEMCSVFNAME"], "itemgantt_test.csv");
  // Zeros written with GT_ITEMZERO '1'.
  v->m_host.params["GT_ITEMZERO"] = "1";
  const std::string strZero = std::string(v->MakeCsvText());
  // After the keys comes the total 1, then nine zeros for 00:00 to 08:00, then the 1 at 09:00: the
  // file carries the same rounded quantities as the cells, from midnight on.
  EXPECT_NE(strZero.find("\r\nR1,I1,1,0,0,0,0,0,0,0,0,0,1,0,0,0,"), std::string::npos) << strZero;
  EXPECT_NE(strZero.find("\r\nR2,I2,1234567890123,0,0,0,0,0,0,0,0,0,1234567890123,0,0,"), std::string::npos) << strZero;
  // A file that cannot be created: message 7449 with the file title.
  v->m_host.strSavePath = (std::string(szDir) + "no such folder\\x.csv").c_str();
  v->SendMessage(WM_COMMAND, 33148, 0);
  // The list was empty after the successful save, so this single box belongs to the failed one.
  ASSERT_EQ(v->m_host.boxes.size(), 1u);
  EXPECT_EQ(v->m_host.boxes[0].find("このファイル( x.csv )は保存することが出来ません。 - "), 0u) << v->m_host.boxes[0];
  // Cancel writes nothing.
  v->m_host.bSave = FALSE;
  // Removes the file of the first save, so that its absence afterwards shows that cancelling wrote
  // nothing.
  DeleteFileA(strPath.c_str());
  v->SendMessage(WM_COMMAND, 33148, 0);
  EXPECT_EQ(GetFileAttributesA(strPath.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ItemGanttViewTest, PrintingLeavesTheScreenAsItWas) {
  v->m_settings = [](CIgView& w) {
    IgSettings(w);
    w.GanttScale().nTimeColWidth = 400;  // far wider than a page: printing narrows the columns
  };
  v->Refresh(TRUE, TRUE);
  // Taken after the Refresh, so the comparison is with the wide columns and not with those of
  // SetUp.
  const int nWidth = v->GetColWidth(QVGANTT_FIRST_TIME_COL), nHeight = v->GetRowHeight(2);
  const QVGanttTime t0 = v->DisplayStart(), t1 = v->DisplayEnd();
  const DWORD nCols = v->GetColCount();
  char szDir[MAX_PATH];
  GetTempPathA(MAX_PATH, szDir);
  ASSERT_TRUE(v->PrintToMetaFile((std::string(szDir) + "itemgantt.emf").c_str()));
  EXPECT_EQ(v->GetColWidth(QVGANTT_FIRST_TIME_COL), nWidth);
  EXPECT_EQ(v->GetRowHeight(2), nHeight);
  EXPECT_EQ(v->DisplayStart(), t0);
  EXPECT_EQ(v->DisplayEnd(), t1);
  EXPECT_EQ(v->GetColCount(), nCols);
  // Sizes and period could match while model and grid disagree inside, so both check themselves as
  // well.
  EXPECT_TRUE(v->Model().CheckInvariants());
  EXPECT_TRUE(v->CheckInvariants());
}

TEST_F(ItemGanttViewTest, UpdateHintsRefreshAndAnswerTheCloseQuery) {
  // The plan is extended behind the view's back; the new pair R2 and I3 can appear only once the
  // source is read again.
  m_plan.Job("J5", "L3", "I3", 5, 3600);
  m_plan.Span("M", "R2", "J5", At(2024, 5, 15, 12), At(2024, 5, 15, 13));
  CQHint hint;
  hint.kind = HINT_PARAMS_CHANGED;
  // Drops the entries of the first load, so the expected list covers this update alone.
  v->m_host.log.clear();
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);  // the test's parameters always read as changed
  // The second scale row plus R1/I1, R2/I2 and R2/I3.
  EXPECT_EQ(v->GetRowCount(), 4u);
  // The trace lines around the handling, the message line while the data are read.
  const std::vector<std::string> expected = {"CQItemGanttV::OnUpdate 1", "message: データ読込中...", "source",
                                             "message: ", "CQItemGanttV::OnUpdate End"};
  EXPECT_EQ(v->m_host.log, expected);
  CQHint query;
  query.kind = HINT_QUERY_CLOSE;
  // The view answers by writing into the hint itself, so the hint has to live until OnUpdate
  // returns.
  query.target = v;
  v->OnUpdate(NULL, QV_HINT_NUMBER, &query);
  EXPECT_EQ(query.answer, 1);
}

namespace {
// Global because a window procedure receives no pointer to the test; the test resets it before
// use.
int g_nRelayed = 0;
// Stands in for a tooltip window and counts the relayed mouse moves. Any other relayed message is
// taken without being counted.
LRESULT CALLBACK IgRelayProbe(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == TTM_RELAYEVENT) {
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (pMsg != NULL && pMsg->message == WM_MOUSEMOVE) ++g_nRelayed;
    return 0;
  }
  return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}
}  // namespace

TEST_F(ItemGanttViewTest, MouseMessagesReachTheTooltipWindowFirstWhenThereIsOne) {
  MSG msg = {};
  msg.hwnd = v->m_hWnd;
  msg.message = WM_MOUSEMOVE;
  msg.lParam = MAKELPARAM(20, 20);
  g_nRelayed = 0;
  v->PreTranslateMessage(&msg);  // no tooltip window: nothing to hand on
  EXPECT_EQ(g_nRelayed, 0);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = IgRelayProbe;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "IgRelayProbe";
  RegisterClassA(&wc);
  HWND hProbe = CreateWindowA("IgRelayProbe", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
  ASSERT_TRUE(hProbe != NULL);
  v->ToolTip().Attach(hProbe);
  v->PreTranslateMessage(&msg);
  MSG key = msg;
  key.message = WM_KEYDOWN;
  key.wParam = VK_RIGHT;
  v->PreTranslateMessage(&key);  // not a mouse message
  // Detached before the window is destroyed, so the view keeps no handle to a dead window and does
  // not destroy it a second time.
  v->ToolTip().Detach();
  DestroyWindow(hProbe);
  EXPECT_EQ(g_nRelayed, 1);
}

TEST_F(ItemGanttViewTest, OnlyAPreviewAppliesThePrintPeriodWhenItIsPrepared) {
  v->m_settings = [](CIgView& w) {
    IgSettings(w);
    // The print period 09:00 to 11:00 is shorter than the display from 08:00 to 14:00, so applying
    // it really changes the chart and there is something to restore.
    w.BucketSettings().nPrintRange = 1;
    w.BucketSettings().nPrintRangeStartSel = 2;
    w.BucketSettings().tmPrintRangeStart = At(2024, 5, 15, 9);
    w.BucketSettings().nPrintRangeEndSel = 2;
    w.BucketSettings().tmPrintRangeEnd = At(2024, 5, 15, 11);
  };
  v->Refresh(TRUE, TRUE);
  const DWORD nCols = v->GetColCount(), nRows = v->GetRowCount();
  const int nHeight = v->GetRowHeight(2);
  for (BOOL bPreview : {TRUE, FALSE}) {
    CMetaFileDC dc;
    // An enhanced metafile takes the screen as its reference device, so the test needs no printer.
    ASSERT_TRUE(dc.CreateEnhanced(NULL, NULL, NULL, NULL));
    {
      CPrintInfo info;
      info.m_bPreview = bPreview;
      info.m_pPD->m_pd.hDC = dc.m_hDC;
      EXPECT_TRUE(v->OnPreparePrinting(&info)) << bPreview;
      // The print state hangs on the print info from preparation until OnEndPrinting clears it.
      EXPECT_TRUE(info.m_lpUserData != NULL) << bPreview;
      // A print applies its period when it begins, a preview already when it is prepared.
      EXPECT_EQ(v->PrintStateChanged(), bPreview) << bPreview;
      // Called without OnBeginPrinting, as when a job ends early; the screen must come back from
      // here too, whether or not the period was applied.
      v->OnEndPrinting(&dc, &info);
      EXPECT_TRUE(info.m_lpUserData == NULL) << bPreview;
      // CPrintInfo deletes the device context it still holds when it is destroyed; clearing the
      // handle leaves the context to dc, which closes it after this block.
      info.m_pPD->m_pd.hDC = NULL;
    }
    ::DeleteEnhMetaFile(dc.CloseEnhanced());
    EXPECT_EQ(v->GetColCount(), nCols) << bPreview;
    EXPECT_EQ(v->GetRowCount(), nRows) << bPreview;
    EXPECT_EQ(v->GetRowHeight(2), nHeight) << bPreview;
    EXPECT_TRUE(v->Model().CheckInvariants());
    EXPECT_TRUE(v->CheckInvariants());
  }
}
