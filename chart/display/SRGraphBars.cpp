// SRGraphBars.cpp - the bar routines of the data display: grouped, layered and stacked bars,
// standing and lying, floating bars and stock bars, with the value-to-pixel rules they share.
#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "ChartUtil.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphException.h"

using chartutil::In;
using chartutil::kTiny;

namespace {

// A percent stack whose sum is at or below this is skipped, because each of its positions is
// divided by that sum.
const double kBarsPercentFloor = 1.110223e-14;

// A value's own style wins only when its style word is not 0. The result can be NULL, so
// DrawStockBars() and StockBar() test it before reading it.
SRGraphStyle* SRGBarsStyleOf(SRGraphData* pData, SRGraphDataList* pGroup) {
  if (pData != NULL && pData->GetStyle()->m_nStyleWord != 0) return pData->GetStyle();
  return pGroup != NULL ? pGroup->GetStyle() : NULL;
}

// The sixteen colours of automatic stock bodies: 0-7 rising, 8-15 falling.
const COLORREF kStockPalette[16] = {
    RGB(0, 0, 255),   RGB(0, 255, 128), RGB(255, 192, 192), RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255),
    RGB(255, 0, 128), RGB(128, 255, 0), RGB(0, 0, 128),     RGB(0, 128, 0),   RGB(255, 0, 0),   RGB(128, 128, 0),
    RGB(0, 128, 255), RGB(128, 0, 128), RGB(128, 0, 0),     RGB(255, 128, 0)};

// One boundary of a layered bar: a value less the axis minimum and the group it came from. One
// extra entry stands for the baseline, with a group number past the last real group.
struct SRGLayerEntry {
  double dValue;
  int nGroup;
};

}  // namespace

// ---- shared ------------------------------------------------------------------------------------

bool SRGraphDisplay::CanDrawValues() {
  // Counts and range are divisors in the callers. The negated comparison also rejects a range that
  // is not a number.
  if (m_nResGroupCount < 1 || m_nResIndexCount < 1 || !(m_dRangeA > kTiny) || m_pGraph == NULL) {
    DrawImage();
    return false;
  }
  return true;
}

// Takes the depth off the right and the top, so that the front faces leave room for it there;
// nShape stays 0 on frames without depth.
RECT SRGraphDisplay::DepthRect(bool bLying, int& nShape) {
  RECT rc = m_rcData;
  nShape = 0;
  if (!FrameHasDepth(bLying)) return rc;
  int dx, dy;
  FrameDepth(dx, dy, bLying);
  rc.right -= dx;
  rc.top += dy;
  nShape = 6;  // option value 0x600: the shape draws the bar with its depth
  return rc;
}

// dUndivided is the room for one bar. By default 110 pixels give a bar of 100; fixed sizes use the
// scaled marker width, at most the whole room. bVertical means that the thickness runs along y, so
// lying bars pass true.
double SRGraphDisplay::BarWidth(double dUndivided, bool bVertical) {
  if (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) {
    const double w = m_style.m_dMarkerWidth * (bVertical ? GetPrintScaleY(m_pDC) : GetPrintScaleX(m_pDC));
    return w > dUndivided ? dUndivided : w;
  }
  return dUndivided / 1.1;
}

double SRGraphDisplay::ReadValue(SRGraphData* p) { return p->GetValue((m_style.m_nFlagsWord & SRG_DISPLAY_LOG) ? 1 : 0); }

// Pixel from which grouped bars grow. With both signs on the axis it is the zero line: minimum
// -50, maximum 50, scale 2 and bottom 300 give 200. Without positive values the bars hang from the
// far edge; a logarithmic axis keeps the near one.
int SRGraphDisplay::BarBaseline(const RECT& rc, double dScale, bool bLying) {
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_LOG)) {
    if (dMin < 0 && dMax > 0) return bLying ? ChartTruncToInt(rc.left - dMin * dScale) : ChartTruncToInt(rc.bottom + dMin * dScale);
    if (dMax <= 0) return bLying ? rc.right : rc.top;
  }
  return bLying ? rc.left : rc.bottom;
}

// ---- grouped bars ------------------------------------------------------------------------------

void SRGraphDisplay::DrawBars() { GroupedBars(false); }

void SRGraphDisplay::DrawHorizontalBars() { GroupedBars(true); }

void SRGraphDisplay::GroupedBars(bool bLying) {
  if (!CanDrawValues()) return;
  int nShape;
  const RECT rc = DepthRect(bLying, nShape);
  const int n = m_nResIndexCount, g = m_nResGroupCount;
  const double ext = bLying ? rc.bottom - rc.top : rc.right - rc.left;
  // Each index gets a slot s with its g bars centred in it. With 660 pixels, 3 indexes and 2
  // groups, s is 220, w is 110 / 1.1 = 100 and b is 110 - 100 = 10, so the bars of a slot start at
  // 10 and 110.
  const double s = ext / n, w = BarWidth(ext / ((double)g * n), bLying), b = s * 0.5 - g * w * 0.5;
  const double dMin = AxisMinimum(), scale = (bLying ? rc.right - rc.left : rc.bottom - rc.top) / m_dRangeA;
  const int nBase = BarBaseline(rc, scale, bLying);
  for (int j = 0; j < g; j++) {
    const int nGroup = m_nResFirstGroup + j;
    SRGraphDataList* pGroup = Group(nGroup);
    m_nColourIndex = nGroup;
    for (int i = 0; i < n; i++) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + i);
      if (p == NULL) continue;
      const double v = (ReadValue(p) - dMin) * scale;
      SRGraphStyle* st = SRGBarsStyleOf(p, pGroup);
      if (!bLying) {
        const int x = ChartTruncToInt(s * i + b + w * j + rc.left);
        DrawShape(x, ChartTruncToInt(rc.bottom - v + 0.5), ChartTruncToInt(x + w), nBase, nGroup, m_nResFirstIndex + i, st, nShape, p);
      } else {
        // Lying bars count up from the bottom, so the first index is lowest, and y is the lower
        // edge of the bar.
        const int y = ChartTruncToInt(rc.bottom - s * i - b - w * j);
        DrawShape(nBase, ChartTruncToInt(y - w), ChartTruncToInt(rc.left + v + 0.5), y, nGroup, m_nResFirstIndex + i, st, nShape, p);
      }
    }
  }
}

// ---- layered bars ------------------------------------------------------------------------------

void SRGraphDisplay::DrawLayeredBars() { LayeredBars(false); }

void SRGraphDisplay::DrawHorizontalLayeredBars() { LayeredBars(true); }

// All groups share one bar per index. Values and baseline are sorted, and each stretch between two
// neighbours is drawn once, for the group that ends it on the side away from the baseline. Values
// 30 and 50 over baseline 0 give 0 to 30 and 30 to 50, so no bar hides a smaller one.
void SRGraphDisplay::LayeredBars(bool bLying) {
  if (!CanDrawValues()) return;
  int nShape;
  const RECT rc = DepthRect(bLying, nShape);
  const int n = m_nResIndexCount, g = m_nResGroupCount;
  const double ext = bLying ? rc.bottom - rc.top : rc.right - rc.left;
  const double s = ext / n, w = BarWidth(s, bLying);
  const double dMin = AxisMinimum(), scale = (bLying ? rc.right - rc.left : rc.bottom - rc.top) / m_dRangeA;
  double dAxisMin, dAxisMax;
  GetValueAxis(dAxisMin, dAxisMax);
  double dBase = 0;  // the baseline as a value less the minimum
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_LOG)) {
    if (dAxisMin < 0 && dAxisMax > 0) dBase = -dMin;
    else if (dAxisMax <= 0) dBase = m_dRangeA;
  }
  const int nBaseGroup = m_nResFirstGroup + g + 1;
  std::vector<SRGLayerEntry> e((size_t)g + 1);
  for (int i = 0; i < n; i++) {
    const int nIndex = m_nResFirstIndex + i;
    for (int j = 0; j < g; j++) {
      SRGraphData* p = Item(Group(m_nResFirstGroup + j), nIndex);
      // A missing value takes part at the axis minimum, which keeps g + 1 entries for every index.
      e[j] = {p != NULL ? ReadValue(p) - dMin : 0.0, m_nResFirstGroup + j};
    }
    e[g] = {dBase, nBaseGroup};
    // The stable sort keeps equal values in group order. Above the baseline the first of them gets
    // the visible stretch, below it the last; the empty stretch between them is skipped.
    std::stable_sort(e.begin(), e.end(), [](const SRGLayerEntry& a, const SRGLayerEntry& c) { return a.dValue < c.dValue; });
    bool bPassed = e[0].nGroup == nBaseGroup;
    const double c0 = s * i + (s - w) * 0.5;
    for (int k = 0; k < g; k++) {
      if (e[k].nGroup == nBaseGroup) bPassed = true;
      // Below the baseline a stretch belongs to its lower end, from the baseline on to its upper
      // end. With -20, baseline 0 and 30, the part from -20 to 0 goes to the first value and 0 to
      // 30 to the other.
      const SRGLayerEntry& owner = bPassed ? e[k + 1] : e[k];
      if (owner.nGroup == nBaseGroup || e[k].dValue == e[k + 1].dValue) continue;
      SRGraphDataList* pGroup = Group(owner.nGroup);
      SRGraphData* p = Item(pGroup, nIndex);
      m_nColourIndex = owner.nGroup;
      const int a = ChartTruncToInt(e[k].dValue * scale + 0.5), z = ChartTruncToInt(e[k + 1].dValue * scale + 0.5);
      if (!bLying) {
        const int x = ChartTruncToInt(rc.left + c0);
        DrawShape(x, rc.bottom - z, ChartTruncToInt(x + w), rc.bottom - a, owner.nGroup, nIndex, SRGBarsStyleOf(p, pGroup), nShape, p);
      } else {
        const int y = ChartTruncToInt(rc.bottom - c0);
        DrawShape(rc.left + a, ChartTruncToInt(y - w), rc.left + z, y, owner.nGroup, nIndex, SRGBarsStyleOf(p, pGroup), nShape, p);
      }
    }
  }
}

// ---- stacked bars ------------------------------------------------------------------------------

void SRGraphDisplay::DrawStackedBars() { StackedBars(false, true); }

void SRGraphDisplay::DrawHorizontalStackedBars() { StackedBars(true, true); }

void SRGraphDisplay::DrawGroupStacks() { StackedBars(false, false); }

void SRGraphDisplay::DrawHorizontalGroupStacks() { StackedBars(true, false); }

// Stacks over groups stand one per index with the groups stacked; stacks over indexes (group
// stacks) one per group with its indexes stacked.
void SRGraphDisplay::StackedBars(bool bLying, bool bOverGroups) {
  if (!CanDrawValues()) return;
  int nShape;
  const RECT rc = DepthRect(bLying, nShape);
  const bool bPercent = In(GetGraphType(), {0x2F, 0x30, 0x31, 0x32}), bLog = (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  const int nCats = bOverGroups ? m_nResIndexCount : m_nResGroupCount;
  const int nMembers = bOverGroups ? m_nResGroupCount : m_nResIndexCount;
  const double ext = bLying ? rc.bottom - rc.top : rc.right - rc.left;
  const double vext = bLying ? rc.right - rc.left : rc.bottom - rc.top;
  const double s = ext / nCats;
  double w = BarWidth(s, bLying);
  if (bLying && (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES)) w = std::min(s, m_style.m_dMarkerHeight);
  // In percent types the position is scaled twice, here and by 100 / dSum below. With 200 pixels,
  // a sum of 50, minimum 0 and a running total of 25 that is 25 * 2 * 2 = 100, half the axis.
  const double scale = bPercent ? vext / 100.0 : vext / m_dRangeA, dMin = AxisMinimum();
  auto item = [&](int c, int m, SRGraphDataList*& pGroup) {
    const int nGroup = m_nResFirstGroup + (bOverGroups ? m : c), nIndex = m_nResFirstIndex + (bOverGroups ? c : m);
    pGroup = Group(nGroup);
    return Item(pGroup, nIndex);
  };
  for (int c = 0; c < nCats; c++) {
    double dSum = 0;
    SRGraphDataList* pGroup;
    if (bPercent) {
      for (int m = 0; m < nMembers; m++) {
        SRGraphData* p = item(c, m, pGroup);
        if (p != NULL) dSum += p->GetValue(0);
      }
      if (dSum <= kBarsPercentFloor) continue;
    }
    const double c0 = s * c + (s - w) * 0.5;
    // Each piece starts at the pixel where the last one ended, which leaves no gaps from rounding;
    // a missing value leaves nPrev alone.
    int nPrev = bLying ? rc.left : rc.bottom;
    double dTotal = 0;
    for (int m = 0; m < nMembers; m++) {
      SRGraphData* p = item(c, m, pGroup);
      if (p != NULL) dTotal += p->GetValue(0);
      if (p == NULL) continue;
      // On a logarithmic axis the log is taken of the running total, not of each value: totals 10
      // and 100 put the piece ends at 1 and 2. A total of 0 or less has no log and becomes -99.
      double pos = (bLog ? (dTotal > 0 ? std::log10(dTotal) : -99.0) : dTotal) - dMin;
      pos *= scale;
      if (bPercent) pos *= 100.0 / dSum;
      const int nGroup = m_nResFirstGroup + (bOverGroups ? m : c), nIndex = m_nResFirstIndex + (bOverGroups ? c : m);
      SRGraphStyle* st;
      // In group stacks a value without a style of its own falls back to the display's style, not
      // the group's, and the low byte of the style word alone decides.
      if (bOverGroups) st = SRGBarsStyleOf(p, pGroup);
      else st = (p->GetStyle()->m_nStyleWord & 0xFF) != 0 ? p->GetStyle() : &m_style;
      m_nColourIndex = bOverGroups ? nGroup : nIndex;
      if (!bLying) {
        const int x = ChartTruncToInt(rc.left + c0), y = ChartTruncToInt(rc.bottom - pos + 0.5);
        DrawShape(x, y, ChartTruncToInt(x + w), nPrev, nGroup, nIndex, st, nShape, p);
        nPrev = y;
      } else {
        const int y = ChartTruncToInt(rc.bottom - c0), x = ChartTruncToInt(rc.left + pos + 0.5);
        DrawShape(nPrev, ChartTruncToInt(y - w), x, y, nGroup, nIndex, st, nShape, p);
        nPrev = x;
      }
    }
  }
}

// ---- floating bars -----------------------------------------------------------------------------

// Groups pair up as start and end; an odd last start group has no end and is left out.
void SRGraphDisplay::DrawFloatingBars() {
  if (!CanDrawValues()) return;
  const RECT rc = m_rcData;
  const int nPairs = m_nResGroupCount / 2;
  if (nPairs < 1) return;
  const double r = (double)(rc.bottom - rc.top) / nPairs;
  double h = r / 1.1;
  if (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) h = std::min(h, m_style.m_dMarkerWidth * GetPrintScaleY(m_pDC));
  const double dMin = AxisMinimum(), scale = (rc.right - rc.left) / m_dRangeA;
  for (int k = 0; k < nPairs; k++) {
    const int g0 = m_nResFirstGroup + 2 * k, g1 = g0 + 1;
    SRGraphDataList* pStart = Group(g0);
    SRGraphDataList* pEnd = Group(g1);
    m_nColourIndex = g0;
    const int yTop = ChartTruncToInt(rc.bottom - (r * k + r * 0.5) - h * 0.5);
    const int yBottom = ChartTruncToInt(yTop + h);
    for (int i = 0; i < m_nResIndexCount; i++) {
      const int nIndex = m_nResFirstIndex + i;
      SRGraphData* p0 = Item(pStart, nIndex);
      if (p0 == NULL) continue;
      SRGraphData* p1 = Item(pEnd, nIndex);
      // A missing end gives a bar of no length at the start value, while a missing start drops the
      // bar altogether.
      const double v0 = ReadValue(p0), v1 = p1 != NULL ? ReadValue(p1) : v0;
      int x1 = ChartTruncToInt(rc.left + (v0 - dMin) * scale + 0.5), x2 = ChartTruncToInt(rc.left + (v1 - dMin) * scale + 0.5);
      int nLeftGroup = g0, nRightGroup = g1;
      // Puts the smaller value on the left. When both round to the same pixel the values decide,
      // so the groups still swap with them.
      if (x1 > x2 || (x1 == x2 && v1 < v0)) {
        std::swap(x1, x2);
        std::swap(nLeftGroup, nRightGroup);
      }
      x1 = std::max<int>(std::min<int>(x1, rc.right), rc.left);
      x2 = std::max<int>(std::min<int>(x2, rc.right), rc.left);
      const int xm = x1 + (x2 - x1) / 2;
      // Each half reports the group whose value lies at its end. Feedback is then set to 0 while
      // the bar itself is drawn, and put back afterwards.
      m_pGraph->AddRectFeedback(RECT{x1, yTop, xm, yBottom}, nLeftGroup, nIndex);
      m_pGraph->AddRectFeedback(RECT{xm, yTop, x2, yBottom}, nRightGroup, nIndex);
      const int nOld = m_pGraph->GetFeedback();
      m_pGraph->SetFeedback(0);
      DrawShape(x1, yTop, x2, yBottom, g0, nIndex, SRGBarsStyleOf(p0, pStart), 0, p0);
      m_pGraph->SetFeedback(nOld);
    }
  }
}

// ---- stock bars --------------------------------------------------------------------------------

void SRGraphDisplay::StockBar(int x, int w, int yOpen, int yClose, int nTrend, int nBlock, SRGraphStyle* pStyle, int g, int i, SRGraphData* p) {
  // Type 0x1D shows open as a tick over the left half and close as one over the right half; the
  // other types get a body between the two.
  const int t = GetGraphType();
  if (t == 0x1D) {
    const int nKind = pStyle != NULL && SRGLineKind(*pStyle) == 2 ? 1 : 0;
    DrawLine(x, yOpen, x + w / 2, yOpen, pStyle, m_nColourIndex, nKind);
    DrawLine(x + w / 2, yClose, x + w, yClose, pStyle, m_nColourIndex, nKind);
    return;
  }
  // Holds the changed copy, so the caller's style stays as it was; it must live until DrawShape()
  // returns, because pStyle may point at it.
  SRGraphStyle automatic;
  if (pStyle != NULL && (pStyle->m_nStyleWord & 0xF0) == 0x10) {
    automatic = *pStyle;
    // Each block takes one of eight colour pairs, and the falling colour lies 8 entries after the
    // rising one: block 1 with first group 0 uses entries 1 and 9. An unchanged price takes the
    // falling colour.
    const int m = (nBlock + m_nResFirstGroup) % 8;
    int nFill = 0x20, nFirst = nTrend > 0 ? m : 8 + m, nSecond = 8 + m;
    // Type 0x2E adds the opposite colour as the second one and another fill, except when open
    // equals close.
    if (t == 0x2E && nTrend != 0) {
      nFill = 0x30;
      nSecond = nTrend > 0 ? 8 + m : m;
    }
    automatic.m_nStyleWord = (automatic.m_nStyleWord & ~0xF0) | nFill;
    automatic.m_crColour1 = kStockPalette[nFirst];
    automatic.m_crColour2 = kStockPalette[nSecond];
    pStyle = &automatic;
  }
  DrawShape(x, yOpen, x + w, yClose, g, i, pStyle, 0, p);
}

// Groups form blocks of high, low, open and close, each placed like a group of grouped bars.
void SRGraphDisplay::DrawStockBars() {
  // This test runs before CanDrawValues(), so an empty range raises the exception instead of
  // drawing the image.
  if (m_nResGroupCount < 4 || m_nResGroupCount % 4 != 0) RaiseChartException(21);
  if (!CanDrawValues()) return;
  const RECT rc = m_rcData;
  const int n = m_nResIndexCount, nBlocks = m_nResGroupCount / 4;
  const double ext = rc.right - rc.left, s = ext / n, w = BarWidth(ext / ((double)nBlocks * n), false);
  const double b = s * 0.5 - nBlocks * w * 0.5;
  const double dMin = AxisMinimum(), scale = (rc.bottom - rc.top) / m_dRangeA;
  // A missing low, open or close falls on the bottom edge; a missing high skips the whole bar
  // below.
  auto y = [&](SRGraphData* p) { return p != NULL ? ChartTruncToInt(rc.bottom - (ReadValue(p) - dMin) * scale + 0.5) : rc.bottom; };
  for (int k = 0; k < nBlocks; k++) {
    const int g = m_nResFirstGroup + 4 * k;
    SRGraphDataList* pHigh = Group(g);
    for (int i = 0; i < n; i++) {
      const int nIndex = m_nResFirstIndex + i;
      SRGraphData* pH = Item(pHigh, nIndex);
      if (pH == NULL) continue;
      SRGraphData* pL = Item(Group(g + 1), nIndex);
      SRGraphData* pO = Item(Group(g + 2), nIndex);
      SRGraphData* pC = Item(Group(g + 3), nIndex);
      const int x = ChartTruncToInt(s * i + b + w * k + rc.left), wi = ChartTruncToInt(w), xc = ChartTruncToInt(x + w * 0.5);
      const int yH = y(pH), yL = y(pL), yO = y(pO), yC = y(pC);
      m_pGraph->AddPointFeedback(xc, yH, g, nIndex);
      m_pGraph->AddPointFeedback(xc, yO, g + 2, nIndex);
      m_pGraph->AddPointFeedback(xc, yL, g + 1, nIndex);
      m_pGraph->AddPointFeedback(xc, yC, g + 3, nIndex);
      const int nOld = m_pGraph->GetFeedback();
      m_pGraph->SetFeedback(0);
      m_nColourIndex = k + m_nResFirstGroup;
      SRGraphStyle* st = SRGBarsStyleOf(pH, pHigh);
      DrawLine(xc, yH, xc, yL, st, m_nColourIndex, st != NULL && SRGLineKind(*st) == 2 ? 1 : 0);
      // The trend compares the values, not their pixels, so open and close on the same pixel still
      // get a rising or falling colour. A missing one counts as 0.
      const double vO = pO != NULL ? pO->GetValue(0) : 0.0, vC = pC != NULL ? pC->GetValue(0) : 0.0;
      StockBar(x, wi, yO, yC, vC > vO ? 1 : (vC < vO ? -1 : 0), k, st, g, nIndex, pH);
      m_pGraph->SetFeedback(nOld);
    }
  }
}
