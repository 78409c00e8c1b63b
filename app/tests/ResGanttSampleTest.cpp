// The resource Gantt chart over the planned sample factory, as a planner first sees it: the
// program's own load, planning (data creation, then priority planning) and view, with the
// settings every new user starts from, in a window of fixed size over a shown period pinned
// away from today. The picture is compared with a golden image; the text columns, the row
// colours, the scale, the bar colours and labels, the working bands and the link lines are
// checked on the grid and on the pixels.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ResGanttSampleFixture.h"
#include "CChildFrame.h"
#include "CQResGanttV.h"
#include "QVAppRes.h"
#include "QVGanttTime.h"
#include "QVParamAccess.h"
#include "QVResGanttCmdRules.h"
#include "QVResGanttPaint.h"
#include "CQHint.h"
#include "QvTestImage.h"
#include "WinMouseInput.h"
#include "WinPump.h"

namespace {

// A pixel is black, or one of its eight neighbours is (a 1-pixel line may round either way).
bool ResGanttSampleBlackNear(const QvImage& img, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < img.width && py < img.height && img.ColorAt(px, py) == RGB(0, 0, 0)) return true;
    }
  return false;
}

// Problems of the chart's rows against the plan ("" when none), on a fresh paint: every grid
// row names in column 1 the resource of its row object, and every bar drawn on it lies within
// that grid row and stands for a job the plan's time lines put on that resource.
std::string ResGanttRowProblems(CQResGanttV* v, const std::map<std::string, std::set<std::string>>& jobsOfRes,
                                bool bBars) {
  v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::string out;
  int nDrawn = 0;
  for (DWORD r = v->PaintCache().nTopRow; r <= v->PaintCache().nLastRow && r <= v->GetRowCount(); ++r) {
    CQResGanttObj* pRow = v->RowAtGridRow(r);
    if (pRow == NULL) {
      out += "row " + std::to_string(r) + " without a row object; ";
      continue;
    }
    const std::string code = pRow->GetCode(), text(v->GetValueRowCol(r, 1));
    if (text != code) out += "row " + std::to_string(r) + " shows " + text + " over the bars of " + code + "; ";
    const int nTop = v->PaintCache().aRowTop[r], nBottom = nTop + v->PaintCache().aRowHeight[r];
    auto it = jobsOfRes.find(code);
    for (int b = 0; b < pRow->m_nBars; ++b) {
      const CQResourceLst& bar = pRow->m_pBars[b];
      if (!bar.m_bDrawn || bar.m_pJob == NULL) continue;
      ++nDrawn;
      const std::string job = ResGanttSampleField(bar.m_pJob->JOBCODE, sizeof bar.m_pJob->JOBCODE);
      if (bar.m_nTop < nTop || bar.m_nBottom > nBottom)
        out += job + " drawn at y " + std::to_string(bar.m_nTop) + "-" + std::to_string(bar.m_nBottom) + " outside row " +
               std::to_string(r) + " (" + std::to_string(nTop) + "-" + std::to_string(nBottom) + "); ";
      if (it == jobsOfRes.end() || it->second.count(job) == 0) out += job + " is not on " + code + "; ";
    }
  }
  if (bBars && nDrawn == 0) out += "no bar drawn; ";
  if (!bBars && nDrawn != 0) out += "bars of no plan drawn; ";
  return out;
}

// The jobs of every resource by the plan's time lines.
std::map<std::string, std::set<std::string>> ResGanttJobsOfResources(CQShmTable<_resourceplan>& lines) {
  std::map<std::string, std::set<std::string>> m;
  for (int i = 0; i < lines.GetCount(); ++i) {
    const _resourceplan* p = lines.GetAt(i);
    if (p->TYPE[0] == 'W') continue;
    m[ResGanttSampleField(p->RESCODE, sizeof p->RESCODE)].insert(ResGanttSampleField(p->JOBCODE, sizeof p->JOBCODE));
  }
  return m;
}

// The dark pixels (text) of a scale row (0 upper, 1 lower) between two x: their first and last
// column, or -1 and -1 when there are none.
std::pair<int, int> ResGanttScaleInk(const QvImage& img, CQResGanttV* v, DWORD nRow, int xFrom, int xTo) {
  std::pair<int, int> ink(-1, -1);
  const int nTop = nRow == 0 ? 1 : v->GetRowHeight(0) + 1;
  const int nBottom = v->GetRowHeight(0) + (nRow == 0 ? 0 : v->GetRowHeight(1)) - 2;
  for (int x = std::max(0, xFrom); x < std::min(xTo, img.width); ++x)
    for (int y = nTop; y < nBottom; ++y) {
      const COLORREF c = img.ColorAt(x, y);
      if ((299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000 >= 100) continue;
      if (ink.first < 0) ink.first = x;
      ink.second = x;
      break;
    }
  return ink;
}

// A click on the right arrow of the chart's horizontal scroll bar, as the hand makes it, and
// the wait until the chart has scrolled.
bool ResGanttScrollRightOnce(CQResGanttV* v) {
  CRect rc;
  v->GetClientRect(rc);
  v->ClientToScreen(rc);
  const int x = rc.right - ::GetSystemMetrics(SM_CXHSCROLL) / 2, y = rc.bottom + ::GetSystemMetrics(SM_CYHSCROLL) / 2;
  if (::WindowFromPoint(CPoint(x, y)) != v->m_hWnd) return false;
  const DWORD nLeft = v->GetLeftCol();
  QvMouseScript s;
  s.Place(x, y).Hold(40).Press().Hold(40).Release();
  return s.Play() && ::PumpUntil([&] { return v->GetLeftCol() != nLeft; }, 3000);
}

}  // namespace

// A day scrolled partly under the text columns: its label starts at the first shown hour and
// shows whole, as the unscrolled day's does; where the day's shown hours cannot hold the label
// whole, no piece of it shows.
TEST_F(ResGanttOnSample, AScrolledDayShowsItsLabelWholeOrNotAtAll) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn));
  CPromptScript prompts(IDCANCEL);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;  // the working hours wide, the night narrow
  ASSERT_TRUE(ShowFirstPlanWeek());
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL), v->GetLeftCol());
  const DWORD nNextDay = QVGANTT_FIRST_TIME_COL + 24;  // hourly columns: 2027/01/05 00:00
  ASSERT_EQ(std::string("2027/01/05(火)"), std::string(v->GetValueRowCol(0, nNextDay)));
  const int x0 = v->CalcRectFromRowCol(1, QVGANTT_FIRST_TIME_COL).left;
  auto dayEnd = [&] { return x0 + v->CalcSumOfColWidths(v->GetLeftCol(), nNextDay - 1); };
  const std::pair<int, int> whole = ResGanttScaleInk(Paint(v), v, 0, x0 + 1, dayEnd() - 1);
  ASSERT_LT(x0, whole.first) << "the first day's label unscrolled";
  const int nWidth = whole.second - whole.first, nIndent = whole.first - x0;
  ASSERT_LT(60, nWidth);

  // Scrolled to 06:00 (six 2-pixel night hours under the text columns), then to 19:00 (three
  // hours, 184 pixels), then to 21:00 (64 pixels: narrower than the label).
  struct Case {
    DWORD nLeftCol;
    bool bLabel;
  };
  for (const Case& c : {Case{QVGANTT_FIRST_TIME_COL + 6, true}, Case{QVGANTT_FIRST_TIME_COL + 19, true},
                        Case{QVGANTT_FIRST_TIME_COL + 21, false}}) {
    while (v->GetLeftCol() < c.nLeftCol) ASSERT_TRUE(ResGanttScrollRightOnce(v)) << "scrolled by its arrow";
    ASSERT_EQ(c.nLeftCol, v->GetLeftCol());
    const std::pair<int, int> ink = ResGanttScaleInk(Paint(v), v, 0, x0 + 1, dayEnd() - 1);
    if (c.bLabel) {
      EXPECT_EQ(nIndent, ink.first - x0) << "from the first shown hour, column " << c.nLeftCol;
      EXPECT_EQ(nWidth, ink.second - ink.first) << "the whole label, column " << c.nLeftCol;
    } else {
      EXPECT_EQ(-1, ink.first) << "no piece of a label that cannot fit, column " << c.nLeftCol;
    }
  }
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// The sample as made holds no plan, so no hour has working time and every hour is hidden as
// non-working: a day is 48 pixels wide. Its date, wider than that, shows not at all rather than
// cut ("2027/01"), and no hour label shows a sliver; the chart as first shown is the picture a
// fresh paint gives. Once planned, the working hours are wide again and the same day shows its
// date whole.
TEST_F(ResGanttOnSample, TheEmptyPlansScaleShowsNoCutLabel) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn));
  ASSERT_TRUE(ShowFirstPlanWeek());
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  const DWORD nFirst = QVGANTT_FIRST_TIME_COL;
  ASSERT_EQ(nFirst, v->GetLeftCol());
  ASSERT_EQ(std::string("2027/01/04(月)"), std::string(v->GetValueRowCol(0, nFirst)));
  ASSERT_EQ(48, v->CalcSumOfColWidths(nFirst, nFirst + 23)) << "every hour of the first day hidden";
  // Inside each day's cell from Monday to Friday (the weekend's scale cells are coloured; the
  // two-pixel hours below are all grid lines).
  const int x0 = v->CalcRectFromRowCol(1, nFirst).left;
  // As first shown (opened, then sized): the picture a fresh paint gives, its header drawn once.
  const QvImage shown = ShownClientArea(v->m_hWnd);
  QvImage img = Paint(v);
  ASSERT_TRUE(shown.width == img.width && shown.height == img.height);
  long nDiffer = 0;
  for (size_t i = 0; i < img.pixels.size(); ++i) nDiffer += img.pixels[i] != shown.pixels[i] ? 1 : 0;
  EXPECT_EQ(0, nDiffer) << "pixels of the chart as first shown that a fresh paint draws otherwise";
  for (DWORD nDay = 0; nDay < 5; ++nDay) {
    const DWORD nCol = nFirst + 24 * nDay;
    const int xDay = x0 + (nDay == 0 ? 0 : v->CalcSumOfColWidths(nFirst, nCol - 1));
    const std::pair<int, int> ink = ResGanttScaleInk(img, v, 0, xDay + 1, xDay + 47);
    EXPECT_EQ(-1, ink.first) << "no piece of " << v->GetValueRowCol(0, nCol) << " (x " << ink.first << "-" << ink.second
                             << ")";
  }

  CPromptScript prompts(IDCANCEL);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  ASSERT_LT(48, v->CalcSumOfColWidths(nFirst, nFirst + 23)) << "the working hours wide again";
  v->SetLeftCol(nFirst);
  img = Paint(v);
  const int xDayEnd = x0 + v->CalcSumOfColWidths(nFirst, nFirst + 23);
  const std::pair<int, int> ink = ResGanttScaleInk(img, v, 0, x0 + 1, xDayEnd - 1);
  EXPECT_LT(48, ink.second - ink.first) << "the first day's date shows whole, wider than the empty plan's day";
  EXPECT_LT(0, ResGanttScaleInk(img, v, 1, x0 + 1, xDayEnd - 1).first) << "the working hours' labels";
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// The open chart follows every planning command and a read of the database: its rows show
// the resources whose bars they carry, as the plan has them.
TEST_F(ResGanttOnSample, TheRowsFollowThePlanAfterEveryPlanningCommand) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CPromptScript prompts(IDYES);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  QVGanttSetClock(&ResGanttSampleClock);
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  ASSERT_EQ("", ResGanttRowProblems(v, ResGanttJobsOfResources(app_->planSet->m_resourceplan), true))
      << "as opened";
  const struct {
    const char* pszWhat;
    UINT nCommand;  // a planning command, or 0: the full read of request 7
    int nExternal;  // run as an outside request (the optimiser without its dialog)
    bool bBars;     // the plan has assigned jobs afterwards (the database holds no plan)
  } steps[] = {{"levelling", ID_QV_SCHEME_LEVEL, 0, true},       {"priority planning", ID_QV_SCHEME_PRIORITY, 0, true},
               {"optimiser", ID_QV_SCHEME_OPTIMISE, 1, true},    {"data creation", ID_QV_SCHEME_MRP, 0, false},
               {"infinite loading", ID_QV_SCHEME_INFINITE, 0, true}, {"a full read", 0, 1, false},
               {"data creation", ID_QV_SCHEME_MRP, 0, false},    {"priority planning", ID_QV_SCHEME_PRIORITY, 0, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.pszWhat);
    if (s.nCommand == 0) {
      Frame()->SendMessage(UM_EXECUTEREQUEST, 7, 0);
    } else {
      Frame()->externalRun = s.nExternal;
      Frame()->SchemeProc(app_->mainDb, s.nCommand);
      Frame()->externalRun = 0;
    }
    ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
    ASSERT_EQ(v, Frame()->GetViewInf(static_cast<UINT>(CQResGanttV::VIEW_KIND))->frame->GetActiveView());
    EXPECT_EQ(static_cast<DWORD>(v->Model().Rows().GetSize()) + 1, v->GetRowCount());
    EXPECT_EQ("", ResGanttRowProblems(v, ResGanttJobsOfResources(app_->planSet->m_resourceplan), s.bBars));
  }
}

// "Duplicate resource" on a row, answered with a new plan: the duplicate has a row of its own
// with the duplicated resource's texts beside the others.
TEST_F(ResGanttOnSample, ADuplicatedResourceGetsARow) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  QVGanttSetClock(&ResGanttSampleClock);
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  const DWORD nRow = QVGANTT_FIRST_DATA_ROW + 1;
  const std::string code(v->GetValueRowCol(nRow, 1));
  ASSERT_FALSE(code.empty());
  const INT_PTR nRows = v->Model().Rows().GetSize();
  const CRect rc = v->CalcRectFromRowCol(nRow, 1);
  v->SetContextPoint(rc.CenterPoint());
  CPromptScript prompts(IDYES);
  v->SendMessage(WM_COMMAND, QVRG_DUPLICATE_RESOURCE, 0);
  ASSERT_LE(1, prompts.GetCount());
  const CString strAsk = prompts.GetText(0);
  const int nOpen = strAsk.Find('['), nClose = strAsk.Find(']');
  ASSERT_TRUE(nOpen == 0 && nClose > 1) << (LPCSTR)strAsk;
  const std::string dup((LPCSTR)strAsk.Mid(1, nClose - 1));
  EXPECT_NE(code, dup);
  EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  bool bRow = false;
  for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) bRow = bRow || dup == v->Model().Rows()[i]->GetCode();
  EXPECT_TRUE(bRow) << dup << " has a row";
  EXPECT_EQ(nRows + 1, v->Model().Rows().GetSize());
  EXPECT_EQ(static_cast<DWORD>(v->Model().Rows().GetSize()) + 1, v->GetRowCount());
}

TEST_F(ResGanttOnSample, ThePlannedSampleShowsWithTheDefaultLook) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  ASSERT_LT(0, app_->planSet->m_job.GetCount());
  ASSERT_TRUE(ShowFirstPlanWeek());
  for (const auto& p : kFirstPlanWeek) {
    CString str;
    ASSERT_TRUE(QVParamText(QVGetAppDoc(), p.key, str)) << p.key;
    ASSERT_EQ(CString(p.value), str) << p.key;
  }
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  ASSERT_LT(5, v->Model().Rows().GetSize()) << "a row per resource";
  // The first six rows from 06:00 of the first day, where the shifts begin (the hours before
  // are 2-pixel columns).
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  const QvImage img = Paint(v);
  ASSERT_EQ(kResGanttSampleWidth, img.width);
  ASSERT_EQ(kResGanttSampleHeight, img.height);
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/resgantt_sample.bmp"), 8, 200));

  // Four text columns, the fifth hidden.
  const char* titles[4] = {"資源ｺｰﾄﾞ", "資源名", "工程ｺｰﾄﾞ", "工程名"};
  for (DWORD c = 1; c <= 4; ++c) {
    EXPECT_EQ(std::string(titles[c - 1]), std::string(v->GetValueRowCol(0, c))) << c;
    EXPECT_FALSE(v->IsColHidden(c)) << c;
  }
  EXPECT_TRUE(v->IsColHidden(5)) << "no fifth text column";
  // Rows without a colour of their own alternate 0x80FFFF (the first data row) and white,
  // in the text columns and behind the chart.
  CRect rcCell = v->CalcRectFromRowCol(QVGANTT_FIRST_DATA_ROW, 2);
  EXPECT_EQ(static_cast<COLORREF>(0x80FFFF), img.ColorAt(rcCell.right - 4, rcCell.bottom - 4));
  rcCell = v->CalcRectFromRowCol(QVGANTT_FIRST_DATA_ROW + 1, 2);
  EXPECT_EQ(RGB(255, 255, 255), img.ColorAt(rcCell.right - 4, rcCell.bottom - 4));
  const int nRow2Top = v->PaintCache().aRowTop[QVGANTT_FIRST_DATA_ROW];
  EXPECT_EQ(static_cast<COLORREF>(0x80FFFF), img.ColorAt(v->PaintCache().rcDraw.left + 1, nRow2Top + 2))
      << "the row colour above the band";

  // The scale: days over hours, 60-pixel hour columns where any resource works, 2 pixels
  // elsewhere (the sample's shifts run from 06:00 to 22:00).
  EXPECT_EQ(CString("%Y/%m/%d(%a)"), v->GanttScale().strUpFormat);
  EXPECT_EQ(CString("%H"), v->GanttScale().strLowFormat);
  EXPECT_EQ(std::string("2027/01/04(月)"), std::string(v->GetValueRowCol(0, QVGANTT_FIRST_TIME_COL)));
  // The scale cells in the time-scale colour, light grey.
  const CRect rcHour = v->CalcRectFromRowCol(1, QVGANTT_FIRST_TIME_COL + 7);
  EXPECT_EQ(RGB(240, 240, 240), img.ColorAt(rcHour.right - 6, rcHour.top + 3));
  for (int h = 0; h < 24; ++h) {
    const DWORD nCol = QVGANTT_FIRST_TIME_COL + h;
    char szHour[4];
    snprintf(szHour, sizeof(szHour), "%02d", h);
    EXPECT_EQ(std::string(szHour), std::string(v->GetValueRowCol(1, nCol))) << h;
    EXPECT_EQ(h >= 6 && h < 22 ? 60 : 2, v->GetColWidth(nCol)) << h;
  }

  // Bars: the automatic colours follow the lots in their build order, written into the orders;
  // labels "<lot> <item>".
  std::vector<std::string> lotOrder;
  std::map<std::string, std::set<COLORREF>> lotColours;
  int nBars = 0;
  for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
    CQResGanttObj* pRow = v->Model().Rows()[i];
    for (int b = 0; b < pRow->m_nBars; ++b) {
      const CQResourceLst& bar = pRow->m_pBars[b];
      ASSERT_NE(nullptr, bar.m_pJob);
      const std::string lot = ResGanttSampleField(bar.m_pJob->LOTCODE, sizeof(bar.m_pJob->LOTCODE));
      const std::string item = ResGanttSampleField(bar.m_pJob->ITEMCODE, sizeof(bar.m_pJob->ITEMCODE));
      if (lotColours.find(lot) == lotColours.end()) lotOrder.push_back(lot);
      lotColours[lot].insert(bar.m_crColor);
      EXPECT_EQ(lot + " " + item, std::string(bar.m_strText));
      ++nBars;
    }
  }
  ASSERT_LE(2u, lotOrder.size());
  const COLORREF firstColours[2] = {RGB(230, 200, 255), RGB(200, 230, 255)};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(std::set<COLORREF>{firstColours[k]}, lotColours[lotOrder[k]]) << lotOrder[k];
    bool bOrderFound = false;
    for (int o = 0; o < app_->masterSet->m_order.GetCount(); ++o) {
      const _order* pOrder = app_->masterSet->m_order.GetAt(o);
      if (ResGanttSampleField(pOrder->LOTCODE, sizeof(pOrder->LOTCODE)) != lotOrder[k]) continue;
      bOrderFound = true;
      EXPECT_EQ(firstColours[k], static_cast<COLORREF>(pOrder->COLOR)) << lotOrder[k];
    }
    EXPECT_TRUE(bOrderFound) << lotOrder[k];
  }
  // Their bodies on the picture: right of the text, above the result area.
  for (int k = 0; k < 2; ++k) {
    bool bSeen = false;
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize() && !bSeen; ++i) {
      CQResGanttObj* pRow = v->Model().Rows()[i];
      for (int b = 0; b < pRow->m_nBars && !bSeen; ++b) {
        const CQResourceLst& bar = pRow->m_pBars[b];
        if (!bar.m_bDrawn || ResGanttSampleField(bar.m_pJob->LOTCODE, sizeof(bar.m_pJob->LOTCODE)) != lotOrder[k])
          continue;
        const QVResSegment& seg = *bar.GetSegment(0);
        if (seg.nRight - seg.nLeft < 100 || seg.nRight > v->PaintCache().rcDraw.right || seg.nRight >= img.width ||
            seg.nBottom >= img.height)
          continue;
        const int y = seg.nBottom - (seg.nBottom - seg.nTop) / 3 - 4;
        EXPECT_EQ(firstColours[k], img.ColorAt(seg.nRight - 4, y)) << lotOrder[k];
        bSeen = true;
      }
    }
    EXPECT_TRUE(bSeen) << "a wide bar of " << lotOrder[k] << " in view";
  }
  EXPECT_LT(20, nBars);

  // Grey working bands where no bar lies.
  int nGreySeen = 0;
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= v->PaintCache().nLastRow && nGreySeen < 3; ++r) {
    CQResGanttObj* pRow = v->RowAtGridRow(r);
    if (pRow == NULL) continue;
    const int nBandTop = v->PaintCache().aRowTop[r] + 5,
              nBandBottom = v->PaintCache().aRowTop[r] + v->PaintCache().aRowHeight[r] - 5;
    if (nBandBottom >= img.height) continue;
    for (INT_PTR p = 0; p < pRow->m_opes.GetSize(); ++p) {
      const CQResourceOpeLst* pOpe = pRow->m_opes[p];
      if (pOpe->m_dCapacity <= 0 || pOpe->m_tmStart < v->PaintCache().base.tmVisStart) continue;
      const int x = v->PaintCache().base.X(pOpe->m_tmStart) + 3;
      if (x >= v->PaintCache().rcDraw.right - 3 || x >= img.width) continue;
      bool bCovered = false;
      for (int b = 0; b < pRow->m_nBars; ++b)
        for (int s = 0; s < pRow->m_pBars[b].GetSegmentCount(); ++s) {
          const QVResSegment* pSeg = pRow->m_pBars[b].GetSegment(s);
          if (pRow->m_pBars[b].m_bDrawn && x >= pSeg->nLeft - 1 && x <= pSeg->nRight + 1) bCovered = true;
        }
      if (bCovered) continue;
      EXPECT_EQ(RGB(128, 128, 128), img.ColorAt(x, nBandBottom - 3)) << "row " << r;
      EXPECT_EQ(RGB(128, 128, 128), img.ColorAt(x, nBandTop + 3)) << "row " << r;
      ++nGreySeen;
      break;
    }
  }
  EXPECT_LT(0, nGreySeen);

  // Black link lines: a link between two drawn bars whose middle lies in the chart is black
  // there, and is not once the lines are turned off.
  EXPECT_EQ(1, v->ViewSettings().nCnctLine1) << "every link line by default";
  const CRect rcDraw = v->PaintCache().rcDraw;
  std::vector<CPoint> middles;
  for (const QVResLinkRef& l : v->PaintCache().aLinks) {
    if (!l.pBar->m_bDrawn || !l.pOther->m_bDrawn || !l.bPreceding) continue;
    const QVResBarEnds later = {l.pBar->m_nTop, l.pBar->m_nBottom, l.pBar->m_nProdStartX, l.pBar->m_nProdEndX};
    const QVResBarEnds earlier = {l.pOther->m_nTop, l.pOther->m_nBottom, l.pOther->m_nProdStartX,
                                  l.pOther->m_nProdEndX};
    const QVResLinkSegment seg = QVResLinkBetween(later, earlier, "ES");
    const CPoint mid((seg.ptLater.x + seg.ptEarlier.x) / 2, (seg.ptLater.y + seg.ptEarlier.y) / 2);
    CRect rcInner = rcDraw;
    rcInner.DeflateRect(2, 2);
    if (seg.bBackward || !rcInner.PtInRect(seg.ptLater) || !rcInner.PtInRect(seg.ptEarlier) || mid.y >= img.height)
      continue;
    middles.push_back(mid);
  }
  ASSERT_FALSE(middles.empty()) << "links in view";
  for (const CPoint& m : middles) EXPECT_TRUE(ResGanttSampleBlackNear(img, m.x, m.y)) << m.x << "," << m.y;
  v->ViewSettings().nCnctLine1 = 0;
  v->ViewSettings().nCnctLine2 = 0;
  const QvImage none = Paint(v);
  int nGone = 0;
  for (const CPoint& m : middles) nGone += ResGanttSampleBlackNear(none, m.x, m.y) ? 0 : 1;
  EXPECT_LT(0, nGone) << "the black comes from the lines";
  // The chart's cells marked the document modified; a close (a stop request's too) still asks
  // nothing about saving the document as a file.
  EXPECT_TRUE(app_->docTemplate->SaveAllModified());
  EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
}

// The chart scrolled by its scroll bar stores its first shown time column in the planner's
// settings (the installed defaults hold the record), and the chart opened again shows the
// same column.
TEST_F(ResGanttOnSample, TheChartOpensAgainWhereItWasScrolled) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn));
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  ASSERT_TRUE(ShowFirstPlanWeek());
  CVELKDoc* pDoc = QVGetAppDoc();
  CString str;
  ASSERT_TRUE(QVParamText(pDoc, "GT_RSCLEFTCOL", str)) << "the installed defaults hold the record";
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL), v->GetLeftCol());
  for (int i = 0; i < 9; ++i) v->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
  const DWORD nLeft = v->GetLeftCol();
  ASSERT_LT(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL), nLeft) << "the scroll bar moved the chart";
  ASSERT_TRUE(QVParamText(pDoc, "GT_RSCLEFTCOL", str));
  EXPECT_EQ(static_cast<int>(nLeft), atoi(str)) << "stored";
  v->GetParentFrame()->SendMessage(WM_CLOSE);
  ASSERT_EQ(nullptr, CMainFrame::GetViewInf(static_cast<UINT>(CQResGanttV::VIEW_KIND))->frame) << "closed";
  v = OpenChart();
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(nLeft, v->GetLeftCol()) << "opened where it was scrolled";
}
