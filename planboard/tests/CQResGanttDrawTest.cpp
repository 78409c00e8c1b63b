// The resource Gantt's planning picture in a real window, over rows and bars made by hand:
// working periods (sunken box of capacity 0, capacity lines, none on 'R'), hide-above-amount
// (red strip, bar not hit), pale colours around a selection, a late lot, confirmation marks,
// the smallest text width, the progress bar; the overlay lines (nothing with every key 0, a
// missing composition as "ES", a backward link red and 3 pixels wide, constraint relation 'X'
// as "ES" in dashes of 15 and gaps of 9); the cells' row heights from the resource factor, the
// selection summary and UM_FINDJOB; the cells alone while the size popup of a drag is shown.
#include "CQResGanttV.h"

#include <gtest/gtest.h>
#include <string.h>

#include <deque>
#include <string>
#include <vector>

#include "CPopupText.h"
#include "CQHint.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "QVResGanttPaint.h"
#include "QvTestImage.h"

namespace {

QVGanttTime RdT(int h, int m = 0) { return QVGanttMakeLocal(2024, 5, 15, h, m, 0); }

template <size_t N>
void RdSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

class CRdDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// A resource Gantt whose rows, bars and records the test makes itself.
class CRdView : public CQResGanttV {
  DECLARE_DYNCREATE(CRdView)
public:
  std::deque<_resource> m_res;
  std::deque<_job> m_jobs;
  std::deque<_lot> m_lots;
  std::deque<_result> m_results;
  std::deque<_assignresource> m_assign;
  std::deque<_composition> m_comps;
  std::vector<_lotstartconstrain> m_cons;
  CMapStringToPtr m_mapJobs, m_mapJobRes, m_mapComp, m_mapEmpty;

  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CRdDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override { plan.clear(); }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  BOOL GetSource(QVResGanttSource& src) {
    src.pJobs = &m_mapJobs;
    src.pJobRes = &m_mapJobRes;
    src.pProcesses = src.pOrders = src.pLots = src.pResults = src.pItems = src.pSpecs = src.pCustomers =
        src.pResources = &m_mapEmpty;
    src.pCompositions = &m_mapComp;
    src.pLotConstraints = m_cons.empty() ? NULL : m_cons.data();
    src.nLotConstraints = static_cast<int>(m_cons.size());
    return TRUE;
  }

  CQResGanttObj* AddRow(const char* pszCode, char chType, double dCapacity, double dStack) {
    _resource r = {};
    RdSet(r.RESCODE, pszCode);
    r.RESTYPE[0] = chType;
    m_res.push_back(r);
    CQResGanttObj* pRow = new CQResGanttObj;
    pRow->Allocate(40);
    pRow->SetResource(&m_res.back());
    pRow->m_dCapacity = dCapacity;
    pRow->m_dStackHeight = dStack;
    Model().AdoptRow(pRow);
    return pRow;
  }
  void AddPeriod(CQResGanttObj* pRow, QVGanttTime t0, QVGanttTime t1, double dCapacity, const char* pszLabel) {
    CQResourceOpeLst* p = new CQResourceOpeLst;
    p->m_tmStart = t0;
    p->m_tmEnd = t1;
    p->m_dCapacity = dCapacity;
    if (pszLabel != NULL) p->SetPattern(pszLabel);
    pRow->m_opes.Add(p);
  }
  // A job and its bar of one segment; the job is assigned to the row's resource.
  CQResourceLst* AddBar(CQResGanttObj* pRow, const char* pszJob, const char* pszLot, const char* pszItem,
                        QVGanttTime t0, QVGanttTime t1, double dLevel, double dHeight, COLORREF cr,
                        char chKind = 'M') {
    _job j = {};
    RdSet(j.JOBCODE, pszJob);
    RdSet(j.LOTCODE, pszLot);
    j.LOTNUMBER = 1;
    RdSet(j.ITEMCODE, pszItem);
    j.PROCESSORDER = 1;
    j.QTY = 10;
    j.JOBSTART = t0;
    j.JOBEND = t1;
    RdSet(j.FIXEDFLAG, "U");
    m_jobs.push_back(j);
    _assignresource a = {};
    RdSet(a.JOBCODE, pszJob);
    RdSet(a.RESCODE, pRow->GetCode());
    a.RESTYPE[0] = pRow->m_pResource->RESTYPE[0];
    m_assign.push_back(a);
    m_mapJobs.SetAt(pszJob, &m_jobs.back());
    m_mapJobRes.SetAt(CString(pszJob) + "$" + pRow->GetCode(), &m_assign.back());
    CQResourceLst* pBar = pRow->NewBar();
    pBar->m_pJob = &m_jobs.back();
    pBar->m_pAssign = &m_assign.back();
    pBar->m_pResource = pRow->m_pResource;
    pBar->m_crColor = cr;
    pBar->m_tmStart = pBar->m_tmProdStart = t0;
    pBar->m_tmEnd = pBar->m_tmProdEnd = t1;
    pBar->m_dLevel = dLevel;
    pBar->m_dHeight = dHeight;
    QVResSegment* pSeg = pRow->NewSegment();
    pSeg->tmStart = t0;
    pSeg->tmEnd = t1;
    pSeg->dLevel = dLevel;
    pSeg->dHeight = dHeight;
    pSeg->chKind = chKind;
    pBar->AddSegment(pSeg);
    pRow->m_mapJob.SetAt(pszJob, pBar);
    return pBar;
  }
  _lot* AddLot(CQResourceLst* pBar, QVGanttTime tmDue, QVGanttTime tmEnd) {
    _lot l = {};
    memcpy(l.LOTCODE, pBar->m_pJob->LOTCODE, sizeof(l.LOTCODE));
    l.LOTNUMBER = pBar->m_pJob->LOTNUMBER;
    l.EST = tmDue;
    l.LOTENDDATETIME = tmEnd;
    m_lots.push_back(l);
    pBar->m_pLot = &m_lots.back();
    return pBar->m_pLot;
  }
  void Select(CQResourceLst* pBar, CQResGanttObj* pRow, int nState = 1) {
    pBar->m_nSelect = nState;
    Model().RefreshSelectionLists();
  }
  // The grid over the rows: 08:00 on the left, 60-pixel hour columns, no text columns.
  void Show() {
    m_scale.period.dspStart.nSel = 0;
    m_scale.period.dspStart.tmAbs = RdT(0);
    m_scale.period.end.nSel = 0;
    m_scale.period.end.tmAbs = RdT(23);
    m_scale.bHideNonWork = 0;
    m_scale.nTimeColWidth = 60;
    for (int k = 0; k < 5; ++k) ViewSettings().nClmnSel[k] = 0;
    CalcAlignedDisplayRange();
    SetupGridRows();
    Refill();
    SetTopRow(2);
    SetLeftCol(QVGANTT_FIRST_TIME_COL + 8);
  }
  // Cells again (a new build for the paint), bar texts "<lot> <item>".
  void Refill() {
    FillCells();
    for (INT_PTR i = 0; i < Model().Rows().GetSize(); ++i)
      for (int b = 0; b < Model().Rows()[i]->m_nBars; ++b) {
        CQResourceLst& bar = Model().Rows()[i]->m_pBars[b];
        bar.m_strText = CString(bar.m_pJob->LOTCODE) + " " + bar.m_pJob->ITEMCODE;
      }
  }
  QvImage Paint() {
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    QvImage img;
    EXPECT_TRUE(QvDrawWindow(m_hWnd, img, true));
    return img;
  }
  // x of a time in the painted chart.
  int X(QVGanttTime t) const { return PaintCache().base.X(t); }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CRdView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CRdView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
  };
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CRdView, CQResGanttV)

// The chart part of a picture: from the first time column, below the scale rows.
QvImage RdChart(const QvImage& img, int nLeft, int nTop, int nWidth, int nHeight) {
  QvImage out;
  out.width = nWidth;
  out.height = nHeight;
  for (int y = nTop; y < nTop + nHeight; ++y)
    for (int x = nLeft; x < nLeft + nWidth; ++x) out.pixels.push_back(img.At(x, y));
  return out;
}

COLORREF RdPixel(const QvImage& img, int x, int y) { return img.ColorAt(x, y); }

class ResGanttDrawTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "resgantt draw", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 760, 520)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CRdView);
    v = static_cast<CRdView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->OnInitialUpdate();
    v->GanttScale().nRowHeight = 70;  // bands of 60 pixels
    v->ViewSettings().nTmscSprtTm = 0;
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  // Compares the chart part (rows 2 and on, ten time columns) with a golden picture.
  void ExpectGolden(const QvImage& img, const char* pszName, int nRows) {
    const CRect rc = v->PaintCache().rcDraw;
    const QvImage chart = RdChart(img, rc.left, rc.top, 600, nRows * v->GanttScale().nRowHeight);
    EXPECT_TRUE(QvMatchesGolden(chart, QvWindowsPath(std::string(QV_PLANBOARD_GOLDEN) + "/" + pszName + ".bmp"), 8, 60))
        << pszName;
  }
  int BandTop(int nGridRow) const { return v->PaintCache().aRowTop[nGridRow] + 5; }
  int BandBottom(int nGridRow) const {
    return v->PaintCache().aRowTop[nGridRow] + v->PaintCache().aRowHeight[nGridRow] - 5;
  }

  CRdDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CRdView* v = NULL;
};

}  // namespace

// Capacity 0 with a label: a sunken box over the whole band with the label; capacity 3: two
// lines, none on an 'R' resource; a capacity of 2.5 also gets two.
TEST_F(ResGanttDrawTest, WorkingPeriodsBoxesAndCapacityLines) {
  v->ViewSettings().crWork = RGB(200, 200, 200);  // lines in the grey pen stand out on a lighter fill
  CQResGanttObj* pHoliday = v->AddRow("R0", 'M', 0, 0);
  v->AddPeriod(pHoliday, RdT(9), RdT(12), 0, "休");
  CQResGanttObj* pThree = v->AddRow("R3", 'M', 3, 3);
  v->AddPeriod(pThree, RdT(8), RdT(17), 3, NULL);
  CQResGanttObj* pShared = v->AddRow("RR", 'R', 3, 3);
  v->AddPeriod(pShared, RdT(8), RdT(17), 3, NULL);
  CQResGanttObj* pHalf = v->AddRow("R25", 'M', 2.5, 2.5);
  v->AddPeriod(pHalf, RdT(8), RdT(17), 2.5, NULL);
  v->Show();
  const QvImage img = v->Paint();
  ExpectGolden(img, "resgantt_periods", 4);
  const int x = v->X(RdT(10));
  const COLORREF grey = RGB(128, 128, 128), fill = RGB(200, 200, 200);
  // Capacity 3 over a 60-pixel band: lines at 20 and 40 pixels above the bottom.
  for (int nRow : {3, 5}) {
    const int b = BandBottom(nRow), h = b - BandTop(nRow);
    const double cap = nRow == 3 ? 3 : 2.5;
    EXPECT_EQ(RdPixel(img, x, b - static_cast<int>(h * 1 / cap)), grey) << nRow;
    EXPECT_EQ(RdPixel(img, x, b - static_cast<int>(h * 2 / cap)), grey) << nRow;
  }
  EXPECT_EQ(RdPixel(img, x, BandBottom(4) - 20), fill);  // 'R': no lines
  EXPECT_EQ(RdPixel(img, x, BandBottom(4) - 40), fill);
  // The holiday box spans the band: its sunken edge at the band top and bottom.
  const int xh = v->X(RdT(10, 30));
  EXPECT_NE(RdPixel(img, xh, BandTop(2)), RdPixel(img, xh, BandTop(2) + 10));
}

// Hide-above-amount: the job stacked above the amount is not drawn, a red strip 3 pixels high
// marks its span at the top of the band, and a click there does not find it.
TEST_F(ResGanttDrawTest, HideAboveAmountMarksTheHiddenJob) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 2);
  v->AddPeriod(pRow, RdT(8), RdT(17), 1, NULL);
  CQResourceLst* pLow = v->AddBar(pRow, "J1", "L1", "ITEM", RdT(9), RdT(11), 0, 1, RGB(230, 200, 255));
  CQResourceLst* pHigh = v->AddBar(pRow, "J2", "L2", "ITEM", RdT(10), RdT(12), 1, 1, RGB(200, 230, 255));
  v->SetHideAbove(TRUE);
  v->Show();
  const QvImage img = v->Paint();
  ExpectGolden(img, "resgantt_hide_above", 1);
  const int top = BandTop(2);
  const int xHigh = v->X(RdT(11, 30));  // only the hidden job lies here
  for (int dy = 1; dy <= 3; ++dy) EXPECT_EQ(RdPixel(img, xHigh, top - dy), RGB(255, 0, 0)) << dy;
  EXPECT_NE(RdPixel(img, xHigh, top + 10), RGB(200, 230, 255));
  EXPECT_TRUE(pLow->m_bDrawn);
  EXPECT_FALSE(pHigh->m_bDrawn);
  QVResSegment* pSeg = NULL;
  EXPECT_EQ(pHigh->HitTest(CPoint(xHigh, top + 10), &pSeg), 0);
  EXPECT_EQ(pLow->HitTest(CPoint(v->X(RdT(9, 30)), top + 30), &pSeg), 1);
}

// One selected bar: bars of the same item almost white, others pale; the selected bar keeps
// its colour inside a red frame.
TEST_F(ResGanttDrawTest, SelectionMakesOtherBarsPale) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  const COLORREF cr = RGB(230, 100, 60);
  CQResourceLst* pSel = v->AddBar(pRow, "J1", "L1", "ITEM", RdT(8, 30), RdT(10), 0, 1, cr);
  v->AddBar(pRow, "J2", "L2", "ITEM", RdT(11), RdT(13), 0, 1, cr);
  v->AddBar(pRow, "J3", "L3", "OTHER", RdT(14), RdT(16), 0, 1, cr);
  v->Select(pSel, pRow);
  v->Show();
  const QvImage img = v->Paint();
  ExpectGolden(img, "resgantt_selection", 1);
  const int y = BandTop(2) + 45;  // below the text
  EXPECT_EQ(RdPixel(img, v->X(RdT(12, 30)), y), QVResApplyPale(cr, QVRP_NEAR_WHITE));
  EXPECT_EQ(RdPixel(img, v->X(RdT(15, 30)), y), QVResApplyPale(cr, QVRP_PALE));
  EXPECT_EQ(RdPixel(img, v->X(RdT(9, 30)), y), cr);
  EXPECT_EQ(RdPixel(img, pSel->m_nLeft, BandTop(2) + 30), RGB(255, 0, 0));  // frame
}

// Marks by FIXEDFLAG ('7': 外 確, 'F': 確, '3': 外 数 資, 'U': none), a late lot drawn with
// highlight 2 and the delay pen, a 4-pixel bar whose text is given 40 pixels, and progress
// 0.5 on a 100-pixel result area.
TEST_F(ResGanttDrawTest, MarksLateLotMinimumWidthAndProgress) {
  CQResGanttObj* pMarks = v->AddRow("R1", 'M', 1, 1);
  const char* flags[] = {"7", "F", "3", "U"};
  std::vector<CQResourceLst*> marked;
  for (int i = 0; i < 4; ++i) {
    const std::string job = std::string("M") + flags[i];
    marked.push_back(v->AddBar(pMarks, job.c_str(), "LM", "ITEM", RdT(8 + 2 * i, 10), RdT(9 + 2 * i, 50), 0, 1,
                               RGB(255, 255, 255)));
    RdSet(v->m_jobs.back().FIXEDFLAG, flags[i]);
  }
  CQResGanttObj* pLate = v->AddRow("R2", 'M', 1, 1);
  CQResourceLst* pLateBar = v->AddBar(pLate, "JL", "LATE", "ITEM", RdT(9), RdT(12), 0, 1, RGB(200, 230, 255));
  v->AddLot(pLateBar, RdT(11), RdT(12));
  CQResourceLst* pNarrow = v->AddBar(pLate, "JN", "NARROW", "ITEM", RdT(14), RdT(14, 4), 0, 0.4, RGB(160, 255, 160));
  CQResGanttObj* pProgress = v->AddRow("R3", 'M', 1, 1);
  CQResourceLst* pDone = v->AddBar(pProgress, "JP", "LP", "ITEM", RdT(9), RdT(10, 40), 0, 1, RGB(255, 255, 160));
  _result res = {};
  RdSet(res.JOBCODE, "JP");
  RdSet(res.STATUS, "C");
  res.RESULTQTY = 5;  // of 10
  v->m_results.push_back(res);
  pDone->m_pResult = &v->m_results.back();
  v->ViewSettings().nDelayFontHighlight = 2;
  v->ViewSettings().nBarMinWidth = 40;
  v->ViewSettings().crBarRslt = RGB(0, 0, 128);
  v->Show();
  const QvImage img = v->Paint();
  ExpectGolden(img, "resgantt_marks", 3);

  // Marks: the first one sits in the bottom right corner of the body.
  // Marks: the first one sits in the bottom right corner of the body; count its colour there.
  auto cornerHas = [&](const CQResourceLst* pBar, COLORREF cr) {
    const int bodyBottom = pBar->m_nBottom - (pBar->m_nBottom - pBar->m_nTop) / 3;
    int n = 0;
    for (int y = bodyBottom - 10; y < bodyBottom - 1; ++y)
      for (int x = pBar->m_nRight - 10; x < pBar->m_nRight - 1; ++x) n += RdPixel(img, x, y) == cr ? 1 : 0;
    return n > 10;
  };
  EXPECT_TRUE(cornerHas(marked[0], v->ViewSettings().crConfirm[0]));   // '7': 外 in the corner, 確 left of it
  EXPECT_TRUE(cornerHas(marked[1], v->ViewSettings().crConfirm[4]));   // 'F': 確
  EXPECT_TRUE(cornerHas(marked[2], v->ViewSettings().crConfirm[0]));   // '3': 外, then 数 and 資 leftwards
  EXPECT_FALSE(cornerHas(marked[3], v->ViewSettings().crConfirm[0]));  // 'U': none
  EXPECT_FALSE(cornerHas(marked[3], v->ViewSettings().crConfirm[4]));

  // The narrow bar's text reaches 40 pixels to the right of its left edge.
  auto inkRightOf = [&](const QvImage& im) {
    int n = 0;
    for (int x = pNarrow->m_nRight + 2; x < pNarrow->m_nLeft + 40; ++x)
      for (int y = pNarrow->m_nTop; y < pNarrow->m_nBottom; ++y)
        if (RdPixel(im, x, y) != RdPixel(im, x, pNarrow->m_nTop - 2)) ++n;
    return n;
  };
  EXPECT_GT(inkRightOf(img), 0);
  v->ViewSettings().nBarMinWidth = 0;
  EXPECT_EQ(inkRightOf(v->Paint()), 0);

  // Progress: 50 of the 100 pixels of the result area in the result colour.
  const QvImage again = v->Paint();
  const int yArea = pDone->m_nBottom - 3;
  EXPECT_EQ(pDone->m_nRight - pDone->m_nLeft, 100);
  EXPECT_EQ(RdPixel(again, pDone->m_nLeft + 45, yArea), RGB(0, 0, 128));
  EXPECT_NE(RdPixel(again, pDone->m_nLeft + 55, yArea), RGB(0, 0, 128));
}

// A grid with only the scale rows, or a paint while the size popup is up, draws cells only.
TEST_F(ResGanttDrawTest, NoRowsDrawsTheCellsOnly) {
  v->Show();
  v->Paint();
  EXPECT_EQ(v->PaintCache().nPaint, 0u);
}

// While a row height is dragged the size popup shows the height and the chart draws its cells
// only; the bars come back once the drag has ended.
TEST_F(ResGanttDrawTest, SizePopupKeepsTheChartToItsCells) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  v->AddPeriod(pRow, RdT(8), RdT(17), 1, NULL);
  CQResourceLst* pBar = v->AddBar(pRow, "J1", "L1", "ITEM", RdT(9), RdT(11), 0, 1, RGB(230, 200, 255));
  v->Show();
  // The popup opens at the pointer: away from the chart.
  SetCursorPos(1200, 1000);
  const QvImage before = v->Paint();
  const int x = v->X(RdT(10, 30)), y = BandTop(2) + 25;  // right of the text, above the result area
  ASSERT_EQ(RdPixel(before, x, y), RGB(230, 200, 255));
  ASSERT_TRUE(pBar->m_bDrawn);
  const DWORD nPaints = v->PaintCache().nPaint;
  EXPECT_TRUE(v->OnTrackRowHeight(2, 80));
  ASSERT_NE(v->SizePopup(), nullptr);
  CString strShown;
  v->SizePopup()->GetWindowText(strShown);
  EXPECT_EQ(std::string(strShown), "80");
  const QvImage during = v->Paint();
  EXPECT_NE(RdPixel(during, x, y), RGB(230, 200, 255)) << "no bar while the popup is shown";
  EXPECT_NE(RdPixel(during, x, BandTop(2) + 2), RGB(128, 128, 128)) << "no working band either";
  EXPECT_EQ(v->PaintCache().nPaint, nPaints);
  v->OnTrackRowHeightEnd(2, 70);
  EXPECT_EQ(v->SizePopup(), nullptr);
  const QvImage after = v->Paint();
  EXPECT_EQ(RdPixel(after, x, y), RGB(230, 200, 255));
  EXPECT_TRUE(pBar->m_bDrawn);
}

// ---- overlay lines ------------------------------------------------------------------------
namespace {

// Two linked jobs on two rows: the earlier on row 2 from 09:00 to 10:00, the later on row 3.
struct RdLinked {
  CQResourceLst* pEarlier;
  CQResourceLst* pLater;
};
RdLinked RdLink(CRdView& view, QVGanttTime tLaterStart, QVGanttTime tLaterEnd) {
  CQResGanttObj* pA = view.AddRow("RA", 'M', 1, 1);
  CQResGanttObj* pB = view.AddRow("RB", 'M', 1, 1);
  RdLinked l;
  l.pEarlier = view.AddBar(pA, "J1", "L1", "PART", RdT(9), RdT(10), 0, 1, RGB(230, 200, 255));
  l.pLater = view.AddBar(pB, "J2", "L1", "GOOD", tLaterStart, tLaterEnd, 0, 1, RGB(230, 200, 255));
  l.pLater->m_pChild = l.pEarlier;
  l.pEarlier->m_pParent = l.pLater;
  return l;
}

}  // namespace

TEST_F(ResGanttDrawTest, AllLineKeysOffDrawNothing) {
  RdLinked l = RdLink(*v, RdT(11), RdT(12));
  v->ViewSettings().nCnctLine1 = v->ViewSettings().nCnctLine2 = v->ViewSettings().nDueDateLine = 0;
  v->ViewSettings().nLotStartConst1 = v->ViewSettings().nLotStartConst2 = 0;
  v->SetCurrentLot(NULL, "L1", 1);
  v->Show();
  const QvImage withLinks = v->Paint();
  l.pLater->m_pChild = NULL;
  l.pEarlier->m_pParent = NULL;
  v->Refill();  // a new build of the link table
  const QvImage without = v->Paint();
  EXPECT_EQ(withLinks.pixels, without.pixels);
  // With the default key the link shows.
  l.pLater->m_pChild = l.pEarlier;
  l.pEarlier->m_pParent = l.pLater;
  v->Refill();
  v->ViewSettings().nCnctLine1 = 1;
  EXPECT_NE(v->Paint().pixels, without.pixels);
}

// No composition row: "ES", from the later bar's production start at its top to the earlier
// bar's production end at its bottom; a composition "SS" moves the earlier end to its start.
TEST_F(ResGanttDrawTest, MissingCompositionLinksEndToStart) {
  RdLinked l = RdLink(*v, RdT(11), RdT(12));
  v->Show();
  QvImage img = v->Paint();
  const CPoint from(v->X(RdT(11)), l.pLater->m_nTop), to(v->X(RdT(10)), l.pEarlier->m_nBottom);
  const CPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2);
  EXPECT_EQ(RdPixel(img, mid.x, mid.y), RGB(0, 0, 0));
  _composition comp = {};
  RdSet(comp.INITEMCODE, "PART");
  RdSet(comp.OUTITEMCODE, "GOOD");
  RdSet(comp.EDITIONCODE, "*");
  RdSet(comp.OVERLAPMETHOD, "SS");
  v->m_comps.push_back(comp);
  v->m_mapComp.SetAt("PART$GOOD$*", &v->m_comps.back());
  img = v->Paint();
  EXPECT_NE(RdPixel(img, mid.x, mid.y), RGB(0, 0, 0));
  const CPoint toStart(v->X(RdT(9)), l.pEarlier->m_nBottom);
  EXPECT_EQ(RdPixel(img, (from.x + toStart.x) / 2, (from.y + toStart.y) / 2), RGB(0, 0, 0));
}

// A later bar that starts before the earlier one ends: red and 3 pixels wide, in every mode
// that draws the link.
TEST_F(ResGanttDrawTest, BackwardLinkIsRedAndThick) {
  RdLinked l = RdLink(*v, RdT(9, 30), RdT(10, 30));
  v->Show();
  for (int mode : {1, 2}) {
    v->ViewSettings().nCnctLine1 = mode;
    if (mode == 2) v->Select(l.pLater, v->Model().Rows()[1]);
    const QvImage img = v->Paint();
    const int xFrom = v->X(RdT(9, 30)), xTo = v->X(RdT(10));
    const int yMid = (l.pLater->m_nTop + l.pEarlier->m_nBottom) / 2;
    // The line runs from (xFrom, later top) to (xTo, earlier bottom): find it on the middle row.
    int nRed = 0;
    for (int x = std::min(xFrom, xTo) - 3; x <= std::max(xFrom, xTo) + 3; ++x)
      if (RdPixel(img, x, yMid) == RGB(255, 0, 0)) ++nRed;
    EXPECT_GE(nRed, 3) << "mode " << mode;
    EXPECT_EQ(l.pLater->m_nProdStartX, xFrom);
  }
}

// A lot start constraint whose relation starts with 'X' reads "ES"; its line is dashed, 15
// steps drawn and 9 left out.
TEST_F(ResGanttDrawTest, ConstraintRelationXReadsEndToStartInDashes) {
  CQResGanttObj* pA = v->AddRow("RA", 'M', 1, 1);
  CQResGanttObj* pB = v->AddRow("RB", 'M', 1, 1);
  CQResourceLst* pLater = v->AddBar(pA, "K2", "L2", "GOOD", RdT(14), RdT(15), 0, 1, RGB(200, 230, 255));
  CQResourceLst* pEarlier = v->AddBar(pB, "K1", "L1", "PART", RdT(8, 10), RdT(9), 0, 1, RGB(230, 200, 255));
  _lotstartconstrain k = {};
  RdSet(k.LOTCODE, "L2");
  k.LOTNUMBER = 1;
  RdSet(k.ITEMCODE, "GOOD");
  RdSet(k.PREVLOTCODE, "L1");
  k.PREVLOTNUMBER = 0;
  k.RESERVE1[1] = 'X';
  k.RESERVE1[2] = 'S';
  v->m_cons.push_back(k);
  v->ViewSettings().nLotStartConst1 = 1;
  v->ViewSettings().nCnctLine1 = 0;
  v->Show();
  const QvImage img = v->Paint();
  // Later bar above: its bottom at its start joins the earlier bar's top at its end.
  const CPoint from(v->X(RdT(14)), pLater->m_nBottom), to(v->X(RdT(9)), pEarlier->m_nTop);
  std::vector<QVResDash> dashes;
  QVResDashes(from.x, from.y, to.x, to.y, dashes);
  ASSERT_GE(dashes.size(), 3u);
  // Inside a dash: black; inside the gap after it: not.
  const QVResDash& d = dashes[1];
  EXPECT_EQ(RdPixel(img, (d.from.x + d.to.x) / 2, (d.from.y + d.to.y) / 2), RGB(0, 0, 0));
  const QVResDash& e = dashes[2];
  EXPECT_NE(RdPixel(img, (d.to.x + e.from.x) / 2, (d.to.y + e.from.y) / 2), RGB(0, 0, 0));
}

// ---- cells, summary, finding ----------------------------------------------------------------
TEST_F(ResGanttDrawTest, RowHeightsFollowTheResourceFactor) {
  struct Case {
    const char* factor;
    int height;
  } cases[] = {{"0.5", 20}, {"0.001", 1}, {"", 40}, {"2", 80}};
  for (const Case& c : cases) {
    v->AddRow("R", 'M', 1, 1);
    // The factor fills the five bytes of the field, without a terminator when it is five long.
    memset(v->m_res.back().RESERVE5, 0, sizeof(v->m_res.back().RESERVE5));
    memcpy(v->m_res.back().RESERVE5, c.factor, strlen(c.factor));
  }
  v->GanttScale().nRowHeight = 40;
  v->Show();
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    EXPECT_EQ(v->GetRowHeight(static_cast<DWORD>(i) + 2), cases[i].height) << cases[i].factor;
}

TEST_F(ResGanttDrawTest, SelectionSummaryOfSelectedBars) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  CQResGanttObj* pSub = v->AddRow("S1", 'S', 1, 1);
  CQResourceLst* a = v->AddBar(pRow, "J1", "L1", "I", RdT(8), RdT(10), 0, 1, 0);
  CQResourceLst* b = v->AddBar(pRow, "J2", "L1", "I", RdT(11, 30), RdT(12), 0, 1, 0);
  CQResourceLst* s = v->AddBar(pSub, "J3", "L1", "I", RdT(8), RdT(10), 0, 1, 0);
  v->Show();
  CString str;
  v->Select(a, pRow);
  v->GetSelectionSummary(str);
  EXPECT_EQ(str, "");
  v->Select(b, pRow);
  v->Select(s, pSub);
  a->m_pJob->QTY = 1.5;
  a->m_pJob->PRODUCTTIME = 3600;
  b->m_pJob->QTY = 2;
  b->m_pJob->PRODUCTTIME = 1860;
  v->GetSelectionSummary(str);
  EXPECT_EQ(str, "2 Jobs were selected. [Total Qty 3.50] [Total ProducionTime 01:31:00] [SubResource Jobs 1] "
                 "[Interval 01:30:00]");
  EXPECT_FALSE(v->IsSelectionOnOneResource());
}

TEST_F(ResGanttDrawTest, FindJobSelectsKnownJobsOnly) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  CQResGanttObj* pSub = v->AddRow("S1", 'S', 1, 1);
  CQResourceLst* a = v->AddBar(pRow, "J1", "L1", "I", RdT(9), RdT(10), 0, 1, 0);
  CQResourceLst* b = v->AddBar(pRow, "J2", "L1", "I", RdT(11), RdT(12), 0, 1, 0);
  CQResourceLst* s = v->AddBar(pSub, "J3", "L1", "I", RdT(11), RdT(12), 0, 1, 0);
  v->Show();
  v->Select(a, pRow);
  EXPECT_EQ(v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>("NOPE")), 0);
  EXPECT_EQ(a->m_nSelect, 1);
  EXPECT_EQ(v->Model().SelCount(), 1);
  // A known job: the old selection goes, the job's bar is the anchor.
  EXPECT_EQ(v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>("J2")), 1);
  EXPECT_EQ(a->m_nSelect, 0);
  EXPECT_EQ(b->m_nSelect, 1);
  EXPECT_EQ(v->Model().AnchorBar(), b);
  EXPECT_EQ(v->Model().SelCount(), 1);
  // A job on a sub-resource only: marked, no anchor, the counters stay.
  EXPECT_EQ(v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>("J3")), 1);
  EXPECT_EQ(s->m_nSelect, 1);
  EXPECT_EQ(v->Model().AnchorBar(), nullptr);
  EXPECT_EQ(v->Model().SelCount(), 0);
}

// Sort keys in column order: column 1 descending, then column 2 ascending; numbers by value.
// Rows without a resource or process colour alternate 0x80FFFF (row 2) and white.
TEST_F(ResGanttDrawTest, CellsSortByColumnsAndAlternateColours) {
  struct Row {
    const char* col1;
    const char* col2;
  } rows[] = {{"L9", "CB"}, {"L10", "CB"}, {"L10", "CA"}, {"L100", "CZ"}};
  for (const Row& r : rows) {
    CQResGanttObj* pRow = v->AddRow("R", 'M', 1, 1);
    pRow->m_strColText[0] = CString("L") + (r.col1 + 1);  // integer column
    pRow->m_strColText[1] = CString("C") + r.col2;
  }
  v->ViewSettings().nClmSortKind[0] = 2;
  v->ViewSettings().nClmSortKind[1] = 1;
  v->Show();
  const int expected[] = {3, 2, 1, 0};  // 100, 10 CA, 10 CB, 9
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(atoi(v->GetValueRowCol(static_cast<DWORD>(k) + 2, QVGANTT_FROZEN_COLS)), expected[k]) << k;
  EXPECT_EQ(v->GetValueRowCol(2, 2), "CZ");
  for (DWORD r = 2; r <= 5; ++r) {
    CGXStyle style;
    v->ComposeStyleRowCol(r, 1, &style);
    EXPECT_EQ(style.GetInterior().GetColor(), r % 2 == 0 ? RGB(255, 255, 128) : RGB(255, 255, 255)) << r;
  }
  // The row header numbers the rows from 1.
  EXPECT_EQ(v->GetValueRowCol(2, 0), "1");
}

// The lot search: forward from the top finds the first matching lot's bar; backward from the
// first bar of row 2 finds nothing and changes nothing; previous job without a preceding job
// only beeps.
TEST_F(ResGanttDrawTest, LotSearchAndJobSteps) {
  CQResGanttObj* pA = v->AddRow("RA", 'M', 1, 1);
  CQResGanttObj* pB = v->AddRow("RB", 'M', 1, 1);
  CQResourceLst* a1 = v->AddBar(pA, "J1", "AX1", "I", RdT(9), RdT(10), 0, 1, 0);
  CQResourceLst* b1 = v->AddBar(pB, "J2", "BX1", "I", RdT(9), RdT(10), 0, 1, 0);
  CQResourceLst* b2 = v->AddBar(pB, "J3", "BX2", "I", RdT(11), RdT(12), 0, 1, 0);
  v->Show();
  v->FindNext(0, "B%");
  EXPECT_EQ(b1->m_nSelect, 1);
  EXPECT_EQ(v->Model().AnchorBar(), b1);
  v->FindNext(0, "B%");  // from the selected bar on
  EXPECT_EQ(b2->m_nSelect, 1);
  EXPECT_EQ(b1->m_nSelect, 0);
  EXPECT_EQ(v->SearchText(), "B%");
  // Forward searches start after the selected bar: row 2 lies behind it.
  v->FindNext(0, "A%");
  EXPECT_EQ(b2->m_nSelect, 1);
  EXPECT_EQ(a1->m_nSelect, 0);
  // Backward from the first bar of row 2.
  EXPECT_EQ(v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>("J1")), 1);
  ASSERT_EQ(a1->m_nSelect, 1);
  v->FindNext(1, "%");
  EXPECT_EQ(a1->m_nSelect, 1);
  EXPECT_EQ(v->Model().SelCount(), 1);
  EXPECT_EQ(v->SearchDirection(), 1);
  // No preceding job: nothing changes.
  v->SendMessage(WM_COMMAND, 33046);
  EXPECT_EQ(a1->m_nSelect, 1);
  EXPECT_EQ(v->Model().AnchorBar(), a1);
  // With a link the previous job is selected.
  a1->m_pChild = b1;
  v->SendMessage(WM_COMMAND, 33046);
  EXPECT_EQ(b1->m_nSelect, 1);
  EXPECT_EQ(a1->m_nSelect, 0);
}

// A link to a bar on a row far below the view: that bar gets its geometry as if every row were
// laid out, and the line reaches the view's bottom edge.
TEST_F(ResGanttDrawTest, LinkToARowOutOfViewIsLaidOutAndDrawn) {
  CQResGanttObj* pTop = v->AddRow("R0", 'M', 1, 1);
  for (int i = 1; i < 30; ++i) v->AddRow("RX", 'M', 1, 1);
  CQResGanttObj* pFar = v->AddRow("RF", 'M', 1, 1);
  CQResourceLst* pEarlier = v->AddBar(pTop, "J1", "L1", "PART", RdT(9), RdT(10), 0, 1, RGB(230, 200, 255));
  CQResourceLst* pLater = v->AddBar(pFar, "J2", "L1", "GOOD", RdT(11), RdT(12), 0, 1, RGB(230, 200, 255));
  pLater->m_pChild = pEarlier;
  pEarlier->m_pParent = pLater;
  v->Show();
  const QvImage img = v->Paint();
  CRect rcClient;
  v->GetClientRect(&rcClient);
  const int nFarRow = 2 + 30;
  EXPECT_EQ(pLater->m_nTop, v->PaintCache().aRowTop[nFarRow] + 5);
  EXPECT_GT(pLater->m_nTop, rcClient.bottom);
  EXPECT_FALSE(pLater->m_bDrawn);
  // Where the line crosses a row near the bottom of the view it is black.
  const CPoint from(v->X(RdT(11)), pLater->m_nTop), to(v->X(RdT(10)), pEarlier->m_nBottom);
  const int y = v->PaintCache().aRowTop[v->PaintCache().nLastRow] - 10;
  const int x = to.x + static_cast<int>(static_cast<long long>(from.x - to.x) * (y - to.y) / (from.y - to.y));
  bool bInk = false;
  for (int dx = -1; dx <= 1; ++dx) bInk |= RdPixel(img, x + dx, y) == RGB(0, 0, 0);
  EXPECT_TRUE(bInk);
}

// The current lot's due (EST) and earliest-start (SST) lines: orange and green, 3 pixels, with
// grey and light grey companions; a due date after the last time column sits at the drawing
// rectangle's right edge.
TEST_F(ResGanttDrawTest, LotDateLinesOfTheCurrentLot) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  CQResourceLst* pBar = v->AddBar(pRow, "J1", "L1", "I", RdT(9), RdT(10), 0, 1, RGB(230, 200, 255));
  _lot* pLot = v->AddLot(pBar, RdT(23, 59) + 86400 * 3, 0);
  pLot->SST = RdT(16);
  v->SetCurrentLot(pLot, "L1", 1);
  // The last ten columns of the day in view: the chart ends inside the window.
  v->Show();
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 14);
  const QvImage img = v->Paint();
  const CRect rc = v->PaintCache().rcDraw;
  const int y = rc.top + 20;
  const int xDue = rc.right - 1, xStart = v->X(RdT(16));
  ASSERT_LT(xDue, img.width);
  EXPECT_EQ(RdPixel(img, xDue, y), RGB(0xFF, 0xA0, 0x40));
  EXPECT_EQ(RdPixel(img, xStart, y), RGB(0, 255, 0));
  EXPECT_EQ(RdPixel(img, xStart + 1, y), RGB(128, 128, 128));
  EXPECT_EQ(RdPixel(img, xStart - 2, y), RGB(224, 224, 224));
  // Without a current lot nothing of it is drawn.
  v->SetCurrentLot(NULL, "L1", -1);
  EXPECT_NE(RdPixel(v->Paint(), xStart, y), RGB(0, 255, 0));
}

// One job in pieces: a set-up before ('B', drawn thinner, in its own colour), two production
// pieces joined across the break by a connector in the bar's colour, a set-up after ('A'); a
// bar filtered out by the build is a plain grey fill.
TEST_F(ResGanttDrawTest, SegmentsOfOneJobAndHiddenBars) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  const COLORREF cr = RGB(230, 200, 255);
  CQResourceLst* pBar = v->AddBar(pRow, "J1", "L1", "I", RdT(9), RdT(10, 30), 0, 1, cr, 'B');
  pBar->GetSegment(0)->tmEnd = RdT(9, 30);
  struct Piece {
    QVGanttTime t0, t1;
    char kind;
  } pieces[] = {{RdT(9, 30), RdT(10, 30), 'M'}, {RdT(11, 30), RdT(12, 30), 'M'}, {RdT(12, 30), RdT(13), 'A'}};
  for (const Piece& p : pieces) {
    QVResSegment* pSeg = pRow->NewSegment();
    pSeg->tmStart = p.t0;
    pSeg->tmEnd = p.t1;
    pSeg->dHeight = 1;
    pSeg->chKind = p.kind;
    pBar->AddSegment(pSeg);
  }
  pBar->m_tmEnd = RdT(13);
  pBar->m_tmProdStart = RdT(9, 30);
  pBar->m_tmProdEnd = RdT(12, 30);
  CQResourceLst* pHidden = v->AddBar(pRow, "J2", "L2", "I", RdT(15), RdT(16), 0, 1, cr);
  pHidden->m_bHidden = 1;
  v->Show();
  const QvImage img = v->Paint();
  const int top = BandTop(2), bottom = BandBottom(2), h = bottom - top;
  // Set-ups: their colours, a band thinner by an eighth at the top and the bottom.
  EXPECT_EQ(RdPixel(img, v->X(RdT(9, 15)), bottom - h / 8 - 4), v->ViewSettings().crBfDan);
  EXPECT_NE(RdPixel(img, v->X(RdT(9, 15)), top + 2), v->ViewSettings().crBfDan);
  EXPECT_EQ(RdPixel(img, v->X(RdT(12, 45)), bottom - h / 8 - 4), v->ViewSettings().crAfDan);
  // The connector across the break, a third of the height above the bottom.
  EXPECT_EQ(RdPixel(img, v->X(RdT(11)), bottom - h / 3), cr);
  EXPECT_NE(RdPixel(img, v->X(RdT(11)), bottom - h / 3 - 6), cr);
  EXPECT_TRUE(pBar->m_bDrawn);
  // The hidden bar: grey, no text, no marks.
  for (int y = top + 1; y < bottom - 1; y += 5) EXPECT_EQ(RdPixel(img, v->X(RdT(15, 30)), y), RGB(0x96, 0x96, 0x96)) << y;
}

// GT_RSCBARDSPMETHOD 1: a bar's text only in its first drawn piece; 0: in every piece.
TEST_F(ResGanttDrawTest, BarTextInTheFirstPieceOnly) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  const COLORREF cr = RGB(255, 255, 200);
  CQResourceLst* pBar = v->AddBar(pRow, "J1", "L1", "I", RdT(9), RdT(10, 30), 0, 1, cr);
  QVResSegment* pSecond = pRow->NewSegment();
  pSecond->tmStart = RdT(11, 30);
  pSecond->tmEnd = RdT(13);
  pSecond->dHeight = 1;
  pSecond->chKind = 'M';
  pBar->AddSegment(pSecond);
  pBar->m_tmEnd = RdT(13);
  v->Show();
  auto inkInSecond = [&](const QvImage& img) {
    int n = 0;
    for (int y = pSecond->nTop + 3; y < pSecond->nTop + 20; ++y)
      for (int x = pSecond->nLeft + 3; x < pSecond->nRight - 3; ++x) n += RdPixel(img, x, y) != cr ? 1 : 0;
    return n;
  };
  v->ViewSettings().nBarDspMethod = 0;
  EXPECT_GT(inkInSecond(v->Paint()), 0);
  v->ViewSettings().nBarDspMethod = 1;
  EXPECT_EQ(inkInSecond(v->Paint()), 0);
}

// Reselection after an edit: the named jobs' bars on main resources are selected once, the
// sub-resource bars are not, and the lists are recounted.
TEST_F(ResGanttDrawTest, ReselectJobsMarksMainResourceBars) {
  CQResGanttObj* pRow = v->AddRow("R1", 'M', 1, 1);
  CQResGanttObj* pSub = v->AddRow("S1", 'S', 1, 1);
  CQResourceLst* a = v->AddBar(pRow, "J1", "L1", "I", RdT(9), RdT(10), 0, 1, 0);
  CQResourceLst* b = v->AddBar(pRow, "J2", "L1", "I", RdT(11), RdT(12), 0, 1, 0);
  CQResourceLst* s = v->AddBar(pSub, "J1", "L1", "I", RdT(9), RdT(10), 0, 1, 0);
  v->Show();
  CStringArray codes;
  codes.Add("J1");
  codes.Add("NOPE");
  v->ReselectJobs(codes, 2);
  EXPECT_EQ(a->m_nSelect, 1);
  EXPECT_EQ(b->m_nSelect, 0);
  EXPECT_EQ(s->m_nSelect, 0);
  EXPECT_EQ(v->Model().SelCount(), 1);
  EXPECT_TRUE(v->IsSelectionOnOneResource());
  // A count beyond the array reads only the array.
  v->ReselectJobs(codes, 50);
  EXPECT_EQ(v->Model().SelCount(), 1);
}
