// SRGraphXY.cpp - the charts with two value axes: XY lines and points, bubbles and arrows,
// with their labels (equal scaling of both axes) and frame.
#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "ChartUtil.h"
#include "SRGIndexScale.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphException.h"
#include "SRGraphLabelBlock.h"

using chartutil::In;
using chartutil::kTiny;

namespace {

const double kXYPi = 3.1415926;
const int kXYBreakAtMissing = 1 << 18;
const int kXYEqualScaling = 1 << 21;

// The item's style counts only when its style word is nonzero; otherwise the group's is used, or
// NULL without a group.
SRGraphStyle* SRGXYStyleOf(SRGraphData* pData, SRGraphDataList* pGroup) {
  if (pData != NULL && pData->GetStyle()->m_nStyleWord != 0) return pData->GetStyle();
  return pGroup != NULL ? pGroup->GetStyle() : NULL;
}

// Tests only the four corners of the box around (x, y), edges included. A box that encloses rc
// gives false, so this is meant for small marks.
bool SRGXYCornerInside(const RECT& rc, int x, int y, int dx, int dy) {
  const POINT corners[4] = {{x - dx, y - dy}, {x + dx, y - dy}, {x - dx, y + dy}, {x + dx, y + dy}};
  for (const POINT& p : corners)
    if (p.x >= rc.left && p.x <= rc.right && p.y >= rc.top && p.y <= rc.bottom) return true;
  return false;
}

// Overlap test that counts touching edges and also accepts a shape larger than rc, which a corner
// test would miss.
bool SRGXYMeets(const RECT& rc, int l, int t, int r, int b) { return l <= rc.right && r >= rc.left && t <= rc.bottom && b >= rc.top; }

}  // namespace

// ---- mapping -----------------------------------------------------------------------------------

SRGraphDisplay::XYMap SRGraphDisplay::MakeXYMap() {
  // The map is a snapshot of the data rectangle and ranges. It has to be made after the layout has
  // finished changing them, or points and labels no longer agree.
  XYMap m;
  m.rc = m_rcData;
  const int t = GetGraphType();
  m.bLogY = (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  // For these three types X has its own log switch, the top bit of the state word. For the others
  // X follows Y.
  m.bLogX = In(t, {0x20, 0x21, 0x22}) ? (m_style.m_nStateWord & (int)0x80000000) != 0 : m.bLogY;
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  const CScale& x = XDisplayRange();
  // Gives the origin and the pixels per unit, or per decade on a log axis: 1 to 1000 over 300
  // pixels gives origin 0 and scale 100. A lower limit of 0 has no logarithm, so 0.001 replaces
  // it.
  auto axis = [](bool bLog, double lo, double hi, double ext, double& dOrigin, double& dScale) {
    if (bLog) {
      const double l = std::log10(lo == 0.0 ? 0.001 : lo), h = std::log10(hi);
      dOrigin = l;
      dScale = ext / (h - l);
    } else {
      dOrigin = lo;
      dScale = ext / (hi - lo);
    }
  };
  axis(m.bLogY, dMin, dMax, m.rc.bottom - m.rc.top, m.dMinY, m.dScaleY);
  axis(m.bLogX, x.m_dMin, x.m_dMax, m.rc.right - m.rc.left, m.dMinX, m.dScaleX);
  const int nDpi = m_pDC != NULL ? DeviceCaps(LOGPIXELSX) : 96;
  // The limits stay half an inch inside the 16-bit coordinate range: at 96 dpi they are -32720 and
  // 32719.
  m.nLow = nDpi / 2 - 32768;
  m.nHigh = 32767 - nDpi / 2;
  return m;
}

int SRGraphDisplay::XYMap::Clamp(double d) const {
  if (!(d >= nLow)) return nLow;  // also NaN
  if (d > nHigh) return nHigh;
  return ChartTruncToInt(d);
}

// On a log axis a value of zero or less has no logarithm and is treated as -99 decades, far below
// ordinary axes; Clamp then keeps the result within the limits.
POINT SRGraphDisplay::XYMap::Map(double x, double y) const {
  if (bLogX) x = x > 0 ? std::log10(x) : -99.0;
  if (bLogY) y = y > 0 ? std::log10(y) : -99.0;
  return POINT{Clamp(rc.left + (x - dMinX) * dScaleX + 0.5), Clamp(rc.bottom - (y - dMinY) * dScaleY + 0.5)};
}

// Returns a reference to the member itself, so EqualizeXYScales changes the stored range through
// it. The fixed range has priority unless it is empty.
CScale& SRGraphDisplay::XDisplayRange() { return m_fixedB.IsEmpty() ? m_secondRange : m_fixedB; }

// Both ranges must be wider than kTiny, because the mapping divides by them. The negated
// comparisons also reject NaN. On failure the image is drawn here, so callers just return.
bool SRGraphDisplay::CanDrawPairs() {
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  const CScale& x = XDisplayRange();
  if (m_pGraph == NULL || !(dMax - dMin > kTiny) || !(x.m_dMax - x.m_dMin > kTiny)) {
    DrawImage();
    return false;
  }
  return true;
}

void SRGraphDisplay::DrawCross(const RECT& rc, int x, int y, int nGroup, int nIndex) {
  const int dx = ChartTruncToInt(4 * GetPrintScaleX(m_pDC)), dy = ChartTruncToInt(4 * GetPrintScaleY(m_pDC));
  // Feedback is added only after this test, so a cross wholly outside the rectangle cannot be
  // picked either.
  if (!SRGXYCornerInside(rc, x, y, dx, dy) || m_pDC == NULL) return;
  m_pGraph->AddPointFeedback(x, y, nGroup, nIndex);
  SelectIndexPen(m_nColourIndex, std::max(ChartTruncToInt(2 * GetPrintScaleX(m_pDC)), 1));
  ::MoveToEx(m_pDC->m_hDC, x - dx, y - dy, NULL);
  ::LineTo(m_pDC->m_hDC, x + dx, y + dy);
  ::MoveToEx(m_pDC->m_hDC, x - dx, y + dy, NULL);
  ::LineTo(m_pDC->m_hDC, x + dx, y - dy);
}

// ---- XY lines ----------------------------------------------------------------------------------

void SRGraphDisplay::DrawXY() {
  // CanDrawPairs draws the image itself when it fails. The second test limits the call below to
  // the empty case, so the image is drawn once.
  if (m_nResGroupCount < 1 || m_nResIndexCount < 1 || !CanDrawPairs()) {
    if (m_nResGroupCount < 1 || m_nResIndexCount < 1) DrawImage();
    return;
  }
  const XYMap map = MakeXYMap();
  const int t = GetGraphType(), g0 = m_nResFirstGroup, i0 = m_nResFirstIndex, nG = m_nResGroupCount, nI = m_nResIndexCount;
  const bool bBreak = (m_style.m_nFlagsWord & kXYBreakAtMissing) != 0;
  struct Cell {
    int g, i;
  };
  // One series at a time: the X and Y cells of its point j.
  auto series = [&](int nSeries, int nPoints, auto cellX, auto cellY) {
    m_nColourIndex = nSeries;
    bool bHavePrev = false;
    POINT prev = {0, 0};
    for (int j = 0; j < nPoints; j++) {
      const Cell cx = cellX(j), cy = cellY(j);
      SRGraphDataList* pGroupX = Group(cx.g);
      SRGraphData* px = Item(pGroupX, cx.i);
      SRGraphData* py = Item(Group(cy.g), cy.i);
      // Both cells missing is a gap; just one missing means the X and Y data do not match, and
      // drawing stops with an exception.
      if ((px == NULL) != (py == NULL)) RaiseChartException(7);
      if (px == NULL) {
        if (bBreak) bHavePrev = false;
        continue;
      }
      const POINT pt = map.Map(px->GetValue(0), py->GetValue(0));
      // Point feedback names the X cell of the pair, and the style comes from that cell too.
      m_pGraph->AddPointFeedback(pt.x, pt.y, cx.g, cx.i);
      SRGraphStyle* st = SRGXYStyleOf(px, pGroupX);
      if (bHavePrev) DrawDecoratedLine(prev.x, prev.y, pt.x, pt.y, st, 1, px);
      else DrawDecoratedLine(pt.x, pt.y, pt.x, pt.y, st, 0, px);
      prev = pt;
      bHavePrev = true;
    }
  };
  // X and Y alternate within a group. Five indices give two points, (0,1) and (2,3), and the odd
  // one is left out.
  if (In(t, {0x13, 0x20})) {
    for (int g = g0; g < g0 + nG; g++)
      series(g, nI / 2, [&](int j) { return Cell{g, i0 + 2 * j}; }, [&](int j) { return Cell{g, i0 + 2 * j + 1}; });
  } else if (In(t, {0x14, 0x21})) {
    // Here index pairs form the series and the groups are its points, so the colour number comes
    // from the indices. The condition admits complete pairs only.
    for (int m = 0; 2 * m + 1 < nI; m++)
      series(i0 + m, nG, [&](int j) { return Cell{g0 + j, i0 + 2 * m}; }, [&](int j) { return Cell{g0 + j, i0 + 2 * m + 1}; });
  } else {
    // Neighbouring groups form the pairs: the first holds X, the second Y, and each index is one
    // point.
    for (int m = 0; 2 * m + 1 < nG; m++)
      series(g0 + m, nI, [&](int j) { return Cell{g0 + 2 * m, i0 + j}; }, [&](int j) { return Cell{g0 + 2 * m + 1, i0 + j}; });
  }
}

// ---- bubbles -----------------------------------------------------------------------------------

void SRGraphDisplay::DrawBubbles() {
  if (!CanDrawPairs()) return;
  const XYMap map = MakeXYMap();
  const RECT rc = map.rc;
  struct Bubble {
    int g, i;
    double dSize;
  };
  std::vector<Bubble> bubbles;
  double dLargest = 0;
  // Groups come in threes: X, Y and size. An incomplete triple at the end is skipped, so seven
  // groups give two sets.
  for (int g = m_nResFirstGroup; g + 2 < m_nResFirstGroup + m_nResGroupCount; g += 3)
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      SRGraphData* s = Item(Group(g + 2), i);
      // The sign of a size is ignored, and a missing size counts as 0, which later draws a cross.
      const double d = s != NULL ? std::fabs(s->GetValue(0)) : 0.0;
      bubbles.push_back({g, i, d});
      dLargest = std::max(dLargest, d);
    }
  // Large bubbles are drawn first so that they do not cover the small ones; equal sizes keep the
  // data order.
  std::stable_sort(bubbles.begin(), bubbles.end(), [](const Bubble& a, const Bubble& b) { return a.dSize > b.dSize; });
  const bool bArea = GetGraphType() == 0x2A, bFixed = (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) != 0;
  const double fx = GetPrintScaleX(m_pDC), fy = GetPrintScaleY(m_pDC);
  for (const Bubble& b : bubbles) {
    SRGraphDataList* pGroupX = Group(b.g);
    SRGraphData* px = Item(pGroupX, b.i);
    SRGraphData* py = Item(Group(b.g + 1), b.i);
    if (px == NULL || py == NULL) continue;
    SRGraphDataList* pGroupS = Group(b.g + 2);
    SRGraphData* ps = Item(pGroupS, b.i);
    SRGraphStyle* st = SRGXYStyleOf(ps, pGroupS);
    const bool bSquare = st != NULL && (st->m_nStyleWord & 0xFF00) == 0x500;
    const POINT c = map.Map(px->GetValue(0), py->GetValue(0));
    // Gives each bubble a colour number of its own: with 5 indices, group offset 3 and index 2 it
    // is 17.
    m_nColourIndex = (b.g - m_nResFirstGroup) * m_nResIndexCount + b.i;
    double dSize = b.dSize, dMax = dLargest;
    if (bArea) {
      // Type 0x2A makes the area follow the value, so a size four times as large doubles the
      // radius or half side. The largest size is converted in the same way to keep the ratio
      // right.
      dSize = bSquare ? std::sqrt(dSize) : std::sqrt(dSize / kXYPi);
      dMax = bSquare ? std::sqrt(dMax) : std::sqrt(dMax / kXYPi);
    }
    const int nShape = bSquare ? 0x05 : 0x11;
    if (bFixed) {
      const double dMaxRadius = m_style.m_dMarkerWidth > 0 ? m_style.m_dMarkerWidth : 20.0;
      double r = dMax > 0 ? dSize / dMax * dMaxRadius : 0.0;
      // Tested before print scaling, so the choice between bubble and cross is the same at every
      // resolution.
      if (r < 1 || dSize < 2.220446e-15) {
        DrawCross(rc, c.x, c.y, b.g, b.i);
        continue;
      }
      // One factor serves both directions, which keeps the shape as wide as it is high in device
      // units.
      r *= std::min(fx, fy);
      const int h = ChartTruncToInt(r + 0.5);
      if (SRGXYMeets(rc, c.x - h, c.y - h, c.x + h, c.y + h)) DrawShape(c.x - h, c.y - h, c.x + h, c.y + h, b.g, b.i, st, nShape, ps);
      continue;
    }
    // Sizes are in axis units here, so a circle becomes an ellipse when the axes have different
    // scales. Anything below one scaled unit on either axis becomes a cross.
    const double rx = dSize * map.dScaleX, ry = dSize * map.dScaleY;
    if (!(rx >= fx && ry >= fy)) {
      DrawCross(rc, c.x, c.y, b.g, b.i);
      continue;
    }
    const int hx = map.Clamp(rx + 0.5), hy = map.Clamp(ry + 0.5);
    if (SRGXYMeets(rc, c.x - hx, c.y - hy, c.x + hx, c.y + hy)) DrawShape(c.x - hx, c.y - hy, c.x + hx, c.y + hy, b.g, b.i, st, nShape, ps);
  }
}

// ---- vectors -----------------------------------------------------------------------------------

void SRGraphDisplay::DrawVectors() {
  if (!CanDrawPairs()) return;
  const XYMap map = MakeXYMap();
  const RECT rc = map.rc;
  const int t = GetGraphType();
  const bool bFixed = (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) != 0;
  const double fx = GetPrintScaleX(m_pDC), fy = GetPrintScaleY(m_pDC);
  double L = 0;
  // Groups come in fours: X, Y and two that describe the arrow. The largest absolute value of the
  // fourth is needed before drawing, as fixed sizes are relative to it.
  for (int g = m_nResFirstGroup; g + 3 < m_nResFirstGroup + m_nResGroupCount; g += 4)
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      SRGraphData* p = Item(Group(g + 3), i);
      if (p != NULL) L = std::max(L, std::fabs(p->GetValue(0)));
    }
  const double A = bFixed ? m_style.m_dMarkerWidth : 10.0;
  for (int g = m_nResFirstGroup; g + 3 < m_nResFirstGroup + m_nResGroupCount; g += 4) {
    SRGraphDataList* pGroupX = Group(g);
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      SRGraphData* px = Item(pGroupX, i);
      SRGraphData* py = Item(Group(g + 1), i);
      SRGraphData* p3 = Item(Group(g + 2), i);
      SRGraphData* p4 = Item(Group(g + 3), i);
      if (px == NULL || py == NULL || p3 == NULL || p4 == NULL) continue;
      m_nColourIndex = g;
      const POINT s = map.Map(px->GetValue(0), py->GetValue(0));
      double sx = s.x, sy = s.y, ex, ey;
      // Type 0x2D takes the third and fourth values as X and Y components. The other types read
      // them as an angle and a length.
      if (t == 0x2D) {
        ex = sx + p3->GetValue(0) * map.dScaleX;
        ey = sy - p4->GetValue(0) * map.dScaleY;
      } else {
        double len = p4->GetValue(0);
        if (std::fabs(len) <= 2.220446e-14) {
          DrawCross(rc, s.x, s.y, g, i);
          continue;
        }
        // Angles run clockwise from straight up: 0 becomes 90 degrees and points up, 90 becomes 0
        // and points right.
        const double a = (90.0 - p3->GetValue(0)) * kXYPi / 180.0;
        double dx, dy;
        if (bFixed) {
          // The longest arrow gets length A and one half as long A / 2. The sign survives, so a
          // negative length turns the arrow round.
          len = L > 0 ? len / L * A : 0.0;
          dx = std::cos(a) * len * fx;
          dy = std::sin(a) * len * fy;
        } else {
          dx = std::cos(a) * len * map.dScaleX;
          dy = std::sin(a) * len * map.dScaleY;
        }
        // Type 0x2C centres the arrow on its point: the start moves back by half, and dy is added
        // because screen y grows downwards.
        if (t == 0x2C) {
          sx -= dx / 2;
          sy += dy / 2;
        }
        ex = sx + dx;
        ey = sy - dy;
      }
      const POINT a = {map.Clamp(sx + 0.5), map.Clamp(sy + 0.5)}, b = {map.Clamp(ex + 0.5), map.Clamp(ey + 0.5)};
      // An arrow shorter than three scaled units would not show its direction, so a cross marks
      // the point instead.
      if (std::hypot((double)(b.x - a.x), (double)(b.y - a.y)) < 3 * std::min(fx, fy)) {
        DrawCross(rc, s.x, s.y, g, i);
        continue;
      }
      m_pGraph->AddPointFeedback(a.x, a.y, g, i);
      m_pGraph->AddPointFeedback(b.x, b.y, g + 2, i);
      SRGraphStyle* xs = SRGXYStyleOf(px, pGroupX);
      // Works on a copy, because the style may belong to the item or group and only this arrow
      // needs the 0x1200 kind.
      SRGraphStyle arrow;
      if (xs != NULL) arrow = *xs;
      arrow.m_nStyleWord = (arrow.m_nStyleWord & ~0xFF00) | 0x1200;
      DrawDecoratedLine(a.x, a.y, b.x, b.y, &arrow, 8, px);
    }
  }
}

// ---- frame and labels --------------------------------------------------------------------------

void SRGraphDisplay::DrawXYFrame() {
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  const CScale& x = XDisplayRange();
  if (dMax - dMin > kTiny && x.m_dMax - x.m_dMin > kTiny) DrawFrame2D();
}

// Equal scaling: both axes get the same units per inch, by narrowing the data rectangle along
// the axis that needs fewer (fixed limits) or by widening that axis's range at its top.
void SRGraphDisplay::EqualizeXYScales() {
  // Changes either m_rcData or the ranges, so it has to run before labels are placed and before
  // the drawing routines make their maps.
  const XYMap map = MakeXYMap();
  // A log axis has no constant number of units per inch, so there is nothing to equalize.
  if (map.bLogX || map.bLogY || m_pDC == NULL) return;
  CScale& xr = XDisplayRange();
  double yMin, yMax;
  GetValueAxis(yMin, yMax);
  const double w = m_rcData.right - m_rcData.left, h = m_rcData.bottom - m_rcData.top;
  const double dpiX = DeviceCaps(LOGPIXELSX), dpiY = DeviceCaps(LOGPIXELSY);
  if (!(w > 0 && h > 0 && dpiX > 0 && dpiY > 0)) return;
  const double upiX = (xr.m_dMax - xr.m_dMin) / (w / dpiX), upiY = (yMax - yMin) / (h / dpiY);
  if (!(upiX > 0 && upiY > 0) || upiX == upiY) return;
  const bool bFixedLimits = (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_RANGE) != 0;
  // With X 0 to 100 over 5 inches and Y 0 to 100 over 2, the figures are 20 and 50. Fixed limits
  // narrow the rectangle to 2 inches, centred; otherwise the X maximum rises to 250.
  if (upiX < upiY) {
    if (bFixedLimits) {
      const int nWidth = ChartTruncToInt((xr.m_dMax - xr.m_dMin) / upiY * dpiX + 0.5);
      m_rcData.left += ChartTruncToInt((w - nWidth) / 2);
      m_rcData.right = m_rcData.left + nWidth;
    } else {
      const double dMax = xr.m_dMin + upiY * (w / dpiX);
      // When both ranges hold the same limits they are raised together. The comparison must come
      // before xr.m_dMax is overwritten.
      if (&xr != &m_secondRange && m_secondRange.m_dMax == xr.m_dMax && m_secondRange.m_dMin == xr.m_dMin) m_secondRange.m_dMax = dMax;
      xr.m_dMax = dMax;
      m_dRangeB = xr.m_dMax - xr.m_dMin;
    }
  } else {
    CScale& yr = IsTwoAxisType(GetGraphType()) && !m_fixedA.IsEmpty() ? m_fixedA : m_firstRange;
    if (bFixedLimits) {
      const int nHeight = ChartTruncToInt((yr.m_dMax - yr.m_dMin) / upiX * dpiY + 0.5);
      m_rcData.top += ChartTruncToInt((h - nHeight) / 2);
      m_rcData.bottom = m_rcData.top + nHeight;
    } else {
      const double dMax = yr.m_dMin + upiX * (h / dpiY);
      if (&yr != &m_firstRange && m_firstRange.m_dMax == yr.m_dMax && m_firstRange.m_dMin == yr.m_dMin) m_firstRange.m_dMax = dMax;
      yr.m_dMax = dMax;
      m_dRangeA = yr.m_dMax - yr.m_dMin;
    }
  }
}

SRGDecimalScale* SRGraphDisplay::XValueScale() {
  const bool bLog = MakeXYMap().bLogX, bDate = !bLog && GetGraphFamily() == 0x1A;
  SRGDecimalScale* p = dynamic_cast<SRGDecimalScale*>(m_pScaleB);
  // Log and date scales are decimal scales too, so the cast alone proves too little. The existing
  // object is kept only if its kind matches the present options.
  if (p != NULL && (dynamic_cast<SRGIndexScale*>(p) != NULL || (dynamic_cast<SRGLogScale*>(p) != NULL) != bLog ||
                    (dynamic_cast<SRGDateScale*>(p) != NULL) != bDate))
    p = NULL;
  if (p == NULL) {
    p = bLog ? new SRGLogScale : bDate ? static_cast<SRGDecimalScale*>(new SRGDateScale) : new SRGDecimalScale;
    p->SetGraph(m_pGraph);
    p->SetPositionsWanted(1);
    p->GetStyle()->m_nFrameWord = 0;
    SetScaleObjectB(p);
  }
  return p;
}

// Called once per pass. Pass 0 takes the label height off the bottom of m_rcData, and pass 1
// places the labels along the shortened rectangle.
void SRGraphDisplay::PlaceXLabels(int nPass) {
  SRGDecimalScale* v = XValueScale();
  const RECT r = m_rcData;
  v->SetStartPoint(r.left, r.bottom);
  v->SetEndPoint(r.right, r.bottom);
  v->SetPositionList(&m_hTicks);
  ApplyLabelKind(v, 5);
  const CScale& x = XDisplayRange();
  v->SetLow(x.m_dMin);
  v->SetHigh(x.m_dMax);
  v->SetStep(0);
  v->SetFormat(m_strExtra[0].IsEmpty() ? (dynamic_cast<SRGDateScale*>(v) != NULL ? "" : "%g") : (LPCSTR)m_strExtra[0]);
  // The font height is 1/25 of the data height, 20 for 500 pixels, and never below 1.
  v->SetFont(-std::max<int>((r.bottom - r.top) / 25, 1), 0, m_strFace);
  v->SetMargins(m_dMarginX * 5 * 0.25, m_dMarginY * 5 * 0.25);
  v->BeginDrawing(m_pDC, m_pWnd);
  v->BuildLabels();
  v->SetDrawingPass(nPass);
  v->Draw(m_pDC, m_pWnd);
  if (nPass == 1 || (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_INTERIOR)) return;
  const RECT b = v->GetBounds();
  const int h = b.bottom - b.top + std::max<int>((r.bottom - r.top) / 25, 1);
  // Shrinks only while some height remains, so very tall labels cannot turn the rectangle upside
  // down.
  if (h >= 1 && h < m_rcData.bottom - m_rcData.top) m_rcData.bottom -= h;
}

void SRGraphDisplay::LayoutXYLabels() {
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  const CScale& x = XDisplayRange();
  if ((!(dMax - dMin > kTiny) && !(x.m_dMax - x.m_dMin > kTiny)) || ((m_style.m_nObjectWord >> 4) & 0xF) == 0 || m_pDC == NULL) return;
  // Comes before both passes, because the labels read the limits and the rectangle it changes.
  if (m_style.m_nFlagsWord & kXYEqualScaling) EqualizeXYScales();
  for (int nPass = 0; nPass < 2; nPass++) {
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CATEGORY_LABELS)) PlaceXLabels(nPass);
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_VALUE_LABELS)) PlaceValueLabels(nPass, false, 0, 0, 0);
  }
}
