// SRGraphLines.cpp - the line and area routines of the data display: lines, step lines, areas,
// stacked areas, the mixed bar-and-line chart and value ranges (range bars and bands).
#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "ChartUtil.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"

using chartutil::In;

namespace {

// Extra options bit 28: a line visits about one value per pixel column.
const int kLinesThinOut = 1 << 28;
// Options bit 18: a missing value breaks the line.
const int kLinesBreakAtMissing = 1 << 18;
// Options bit 9: groups keep the data order.
const int kLinesKeepOrder = 1 << 9;

// The item's own style wins when its style word is nonzero; otherwise the group's style applies.
// The result is NULL when neither is there, so callers test it before reading it.
SRGraphStyle* SRGLinesStyleOf(SRGraphData* pData, SRGraphDataList* pGroup) {
  if (pData != NULL && pData->GetStyle()->m_nStyleWord != 0) return pData->GetStyle();
  return pGroup != NULL ? pGroup->GetStyle() : NULL;
}

int SRGLinesKind(SRGraphStyle* s) { return s != NULL && SRGLineKind(*s) == 2 ? 1 : 0; }

// Lines share the x positions: the first index at the left edge, the last at the right edge.
struct SRGLineAxes {
  RECT rc;
  // dStep is pixels per index and dScale pixels per axis unit. With 4 indices over 300 pixels
  // dStep is 100, so the points fall at 0, 100, 200 and 300 from the left edge.
  double dStep, dMin, dScale;
  int X(int o) const { return rc.left + ChartTruncToInt(o * dStep + 0.5); }
  // Screen y grows downwards, hence the subtraction from the bottom. With bottom 200, dMin 10 and
  // dScale 2, a value of 30 gives 160.
  int Y(double v) const { return ChartTruncToInt(rc.bottom - (v - dMin) * dScale + 0.5); }
};

// A default style of border kind 2 filled with one colour or one image.
SRGraphStyle SRGLinesBandStyle(SRGraphStyle* pGroupStyle, bool bSecond, COLORREF crAutomatic) {
  // bSecond picks the second colour of a two-colour group style, so one group can fill two bands
  // differently. The style is returned by value and the group's own style stays unchanged.
  SRGraphStyle st;
  st.m_nFrameWord = (st.m_nFrameWord & ~0xFF) | 2;
  const int nFill = pGroupStyle != NULL ? pGroupStyle->m_nStyleWord & 0xF0 : 0;
  // The automatic colour goes in first and stands for a missing style, for other fill kinds and
  // for an image fill without an image name.
  st.m_nStyleWord = (st.m_nStyleWord & ~0xF0) | 0x20;
  st.m_crColour1 = crAutomatic;
  if (nFill == 0x20) {
    st.m_crColour1 = bSecond ? pGroupStyle->m_crColour2 : pGroupStyle->m_crColour1;
  } else if (nFill == 0x60 && !pGroupStyle->m_strImageName.IsEmpty()) {
    st.m_nStyleWord = (st.m_nStyleWord & ~0xF0) | 0x60;
    st.m_strImageName = pGroupStyle->m_strImageName;
  }
  return st;
}

}  // namespace

// Returns absolute group numbers, the largest average first, so that DrawAreas paints the smaller
// areas later and they are not covered. The keep-order option returns them in data order.
std::vector<int> SRGraphDisplay::GroupsBySize() {
  std::vector<int> order;
  for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) order.push_back(g);
  if (m_style.m_nFlagsWord & kLinesKeepOrder) return order;
  std::vector<double> avg;
  const int nLast = m_nResFirstIndex + m_nResIndexCount - 1;
  for (int g : order) avg.push_back(m_pGraph->GetRangeAverage(m_nResFirstIndex, nLast, g));
  // avg stays in data order while order is being rearranged, so the comparison looks averages up
  // by group number less the first group. The stable sort leaves groups with equal averages in
  // data order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return avg[a - m_nResFirstGroup] > avg[b - m_nResFirstGroup]; });
  return order;
}

int SRGraphDisplay::AreaBaseline(const RECT& rc, double dScale) {
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  // When the range spans zero the base is the zero line: with bottom 200, dMin -10 and a scale of
  // 5 it is 150. A log axis has no zero, so the bottom edge serves there.
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_LOG) && dMin < 0 && dMax > 0) return ChartTruncToInt(rc.bottom + dMin * dScale + 0.5);
  return rc.bottom;
}

// ---- lines -------------------------------------------------------------------------------------

void SRGraphDisplay::DrawLines() {
  if (!CanDrawValues()) return;
  int nShape;
  const RECT rc = DepthRect(false, nShape);
  const int n = m_nResIndexCount, t = GetGraphType();
  // n points have n - 1 gaps between them. A single index uses 1 as divisor, which avoids a
  // division by zero and puts the point at the left edge.
  const SRGLineAxes ax = {rc, (double)(rc.right - rc.left) / (n > 1 ? n - 1 : 1), AxisMinimum(), (rc.bottom - rc.top) / m_dRangeA};
  const bool bBreak = (m_style.m_nFlagsWord & kLinesBreakAtMissing) != 0;
  for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
    m_nColourIndex = g;
    SRGraphDataList* pGroup = Group(g);
    if (pGroup == NULL) continue;
    int nStep = 1;
    // Integer division gives the stride: 5000 items over 800 pixels visit every sixth index, and
    // fewer than two items per pixel leave it at 1. The width test keeps the divisor above zero.
    if ((m_style.m_nStateWord & kLinesThinOut) && rc.right > rc.left) nStep = std::max(pGroup->GetCount() / (int)(rc.right - rc.left), 1);
    bool bHavePrev = false;
    POINT prev = {0, 0};
    for (int o = 0; o < n; o += nStep) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + o);
      if (p == NULL) {
        // Without the break option prev survives the gap, so the next point present is joined
        // straight to the last one before it.
        if (bBreak) bHavePrev = false;
        continue;
      }
      const POINT pt = {ax.X(o), ax.Y(ReadValue(p))};
      m_pGraph->AddPointFeedback(pt.x, pt.y, g, m_nResFirstIndex + o);
      SRGraphStyle* st = SRGLinesStyleOf(p, pGroup);
      if (t == 0x1F) {
        if (bHavePrev) DrawLine(prev.x, prev.y, pt.x, pt.y, st, g, SRGLinesKind(st));
        DrawValueLabel(pt.x, pt.y, p);
      } else if (st != NULL && SRGDecoration(*st) != 0) {
        // The first point of a run has no segment yet. It is passed as both ends with 0 in place
        // of 1, so that its style and item still reach the drawing routine.
        if (bHavePrev) DrawDecoratedLine(prev.x, prev.y, pt.x, pt.y, st, 1, p);
        else DrawDecoratedLine(pt.x, pt.y, pt.x, pt.y, st, 0, p);
      }
      // prev moves on even when the style drew nothing, so the next segment starts at the
      // neighbouring point and not at the last one drawn.
      prev = pt;
      bHavePrev = true;
    }
  }
}

// ---- step lines --------------------------------------------------------------------------------

void SRGraphDisplay::DrawSteps() {
  if (!CanDrawValues()) return;
  const RECT rc = m_rcData;
  const int n = m_nResIndexCount, t = GetGraphType();
  const SRGLineAxes ax = {rc, (double)(rc.right - rc.left) / (n > 1 ? n - 1 : 1), AxisMinimum(), (rc.bottom - rc.top) / m_dRangeA};
  for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
    m_nColourIndex = g;
    SRGraphDataList* pGroup = Group(g);
    bool bHavePrev = false;
    POINT prev = {0, 0};
    for (int o = 0; o < n; o++) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + o);
      // A missing value does not break a step line: the horizontal part runs on from the last
      // value present to the next.
      if (p == NULL) continue;
      const POINT pt = {ax.X(o), ax.Y(ReadValue(p))};
      m_pGraph->AddPointFeedback(pt.x, pt.y, g, m_nResFirstIndex + o);
      SRGraphStyle* st = SRGLinesStyleOf(p, pGroup);
      // Without a style the point counts as kind 0x100 and gets lines. Kind 0 draws nothing, yet
      // the point still becomes the start of the next step.
      const int nKind = st != NULL ? st->m_nStyleWord & 0xFF00 : 0x100;
      if (nKind == 0x200) {
        DrawMarker(pt.x, pt.y, st, p);
      } else if (nKind != 0) {
        if (nKind != 0x400 && t != 0x24) DrawMarker(pt.x, pt.y, st, p);
        if (bHavePrev) {
          // The old value is held up to the new x, then the line jumps. From (0,100) to (50,60)
          // the corner is (50,100). Both parts take the style of the point they lead to.
          DrawLine(prev.x, prev.y, pt.x, prev.y, st, g, SRGLinesKind(st));
          DrawLine(pt.x, prev.y, pt.x, pt.y, st, g, SRGLinesKind(st));
        }
      }
      prev = pt;
      bHavePrev = true;
    }
  }
}

// ---- areas -------------------------------------------------------------------------------------

void SRGraphDisplay::DrawAreas() {
  if (!CanDrawValues()) return;
  const RECT rc = m_rcData;
  const int n = m_nResIndexCount;
  const SRGLineAxes ax = {rc, (double)(rc.right - rc.left) / (n > 1 ? n - 1 : 1), AxisMinimum(), (rc.bottom - rc.top) / m_dRangeA};
  const int nBase = AreaBaseline(rc, ax.dScale);
  std::vector<POINT> pts;
  // Painting order matters here, because each polygon covers what earlier groups drew in the same
  // place.
  for (int g : GroupsBySize()) {
    m_nColourIndex = g;
    SRGraphDataList* pGroup = Group(g);
    pts.clear();
    for (int o = 0; o < n; o++) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + o);
      if (p == NULL) continue;
      pts.push_back(POINT{ax.X(o), ax.Y(ReadValue(p))});
      m_pGraph->AddPointFeedback(pts.back().x, pts.back().y, g, m_nResFirstIndex + o);
    }
    // Must come before front() and back(), which are undefined on an empty vector.
    if (pts.empty()) continue;
    const POINT first = pts.front(), last = pts.back();
    // The outline drops to the base under the last point, runs back under the first and closes
    // there, so three values make six vertices. first and last are copies and stay valid while the
    // vector grows.
    pts.push_back(POINT{last.x, nBase});
    pts.push_back(POINT{first.x, nBase});
    pts.push_back(first);
    // The polygon is filled in one call, so the group's style applies and the styles of single
    // items are not consulted.
    SRGraphStyle* st = pGroup != NULL ? pGroup->GetStyle() : NULL;
    FillPolygon(pts.data(), (int)pts.size(), st, 0);
    if (st != NULL && SRGLineKind(*st) != 0) DrawPolyline(pts.data(), (int)pts.size(), st, 0);
  }
}

void SRGraphDisplay::DrawStackedAreas() {
  if (!CanDrawValues()) return;
  const RECT rc = m_rcData;
  const int n = m_nResIndexCount;
  const bool bLog = (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  const double dMin = AxisMinimum(), scale = (rc.bottom - rc.top) / m_dRangeA;
  // The logarithm is taken of the running total, not of each value, which is why the loop adds raw
  // values. Totals below the axis minimum are held at the bottom edge.
  auto y = [&](double total) {
    if (bLog) total = total > 0 ? std::log10(total) : -99.0;
    if (total < dMin) return (int)rc.bottom;
    return ChartTruncToInt(rc.bottom - (total - dMin) * scale + 0.5);
  };
  std::vector<double> totals((size_t)n, 0.0);
  // The front half holds the upper edge from left to right, the back half the lower edge from
  // right to left, and the last entry closes the outline. For n = 3, index 0 fills entries 0 and
  // 5, index 2 fills 2 and 3.
  std::vector<POINT> band((size_t)2 * n + 1);
  for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
    m_nColourIndex = g;
    SRGraphDataList* pGroup = Group(g);
    for (int j = 0; j < n; j++) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + j);
      const int x = rc.left + ChartTruncToInt((double)(rc.right - rc.left) * j / (n > 1 ? n - 1 : 1) + 0.5);
      // The lower edge has to be read before this group's value is added, since the same total
      // then becomes the upper edge.
      band[2 * n - 1 - j] = POINT{x, y(totals[j])};
      // A missing value adds nothing, so the band shrinks to zero height at that index while the
      // groups above keep their base.
      if (p != NULL) totals[j] += p->GetValue(0);
      band[j] = POINT{x, y(totals[j])};
      if (p != NULL) m_pGraph->AddPointFeedback(band[j].x, band[j].y, g, m_nResFirstIndex + j);
    }
    band[2 * n] = band[0];
    FillPolygon(band.data(), 2 * n + 1, pGroup != NULL ? pGroup->GetStyle() : NULL, 0);
  }
}

// ---- mixed bars and lines ----------------------------------------------------------------------

void SRGraphDisplay::DrawMixedBarsAndLines() {
  if (!CanDrawValues()) return;
  const RECT rc = m_rcData;
  const int n = m_nResIndexCount;
  // Bars need room on both sides, so each index gets a slot instead of a place on the edge. With
  // 400 pixels and 4 indices the slots are 100 wide and the centres lie at 50, 150, 250 and 350.
  const double s = (double)(rc.right - rc.left) / n, c = BarWidth(s, false);
  const double dMin = AxisMinimum(), scale = (rc.bottom - rc.top) / m_dRangeA;
  const int nBase = AreaBaseline(rc, scale);
  for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
    m_nColourIndex = g;
    SRGraphDataList* pGroup = Group(g);
    bool bHavePrev = false;
    POINT prev = {0, 0};
    for (int j = 0; j < n; j++) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + j);
      if (p == NULL) continue;
      const POINT pt = {ChartTruncToInt(rc.left + s * j + s * 0.5), ChartTruncToInt(rc.bottom - (ReadValue(p) - dMin) * scale + 0.5)};
      SRGraphStyle* st = SRGLinesStyleOf(p, pGroup);
      const int nKind = st != NULL ? st->m_nStyleWord & 0xFF00 : 0x100;
      // The kind is chosen per item, so one group can hold lines and bars. Items without a style
      // count as 0x100, which is in neither set, and draw nothing.
      if (In(nKind, {0x200, 0x300, 0x400, 0xB00})) {
        if (bHavePrev) DrawLine(prev.x, prev.y, pt.x, pt.y, st, g, SRGLinesKind(st));
        m_pGraph->AddPointFeedback(pt.x, pt.y, g, m_nResFirstIndex + j);
        DrawMarker(pt.x, pt.y, st, p);
      } else if (In(nKind, {0x500, 0x600, 0xA00})) {
        DrawShape(ChartTruncToInt(pt.x - c * 0.5), pt.y, ChartTruncToInt(pt.x + c * 0.5), nBase, g, m_nResFirstIndex + j, st, 0, p);
      }
      // Bars move prev as well, so a line item after a bar starts at the bar's value point.
      prev = pt;
      bHavePrev = true;
    }
  }
}

// ---- value ranges ------------------------------------------------------------------------------

// Range bars (0x07) split each bar at its value between the lowest and highest value the item
// has held; bands (0x18) draw the value line between two bands of those values.
void SRGraphDisplay::DrawValueRanges() {
  if (!CanDrawValues()) return;
  const RECT rc = m_rcData;
  const int n = m_nResIndexCount, g = m_nResGroupCount;
  const bool bLog = (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  const double dMin = AxisMinimum(), scale = (rc.bottom - rc.top) / m_dRangeA;
  auto val = [&](double v) { return bLog ? (v > 0 ? std::log10(v) : -99.0) : v; };
  auto y = [&](double v) { return ChartTruncToInt(rc.bottom - (val(v) - dMin) * scale + 0.5); };
  // An item with an empty range gets its present value as both limits, which gives its two parts
  // no height.
  auto range = [&](SRGraphData* p, double& lo, double& hi) {
    const CScale* r = p->GetRangePtr();
    lo = hi = p->GetValue(0);
    if (!r->IsEmpty()) {
      lo = r->m_dMin;
      hi = r->m_dMax;
    }
  };
  if (GetGraphType() == 0x07) {
    // b centres the cluster of g bars in its slot. With slots of 300 and two bars of width 100, b
    // is 150 - 100 = 50, which leaves 50 pixels on either side.
    const double ext = rc.right - rc.left, s = ext / n, w = BarWidth(ext / ((double)g * n), false), b = s * 0.5 - g * w * 0.5;
    for (int j = 0; j < g; j++) {
      const int nGroup = m_nResFirstGroup + j;
      SRGraphDataList* pGroup = Group(nGroup);
      SRGraphStyle* gs = pGroup != NULL ? pGroup->GetStyle() : NULL;
      m_nColourIndex = nGroup;
      // Each group takes two palette entries, one for each part: group offset 1 uses 2 and 3.
      SRGraphStyle upper = SRGLinesBandStyle(gs, false, PaletteColour(2 * j));
      SRGraphStyle lower = SRGLinesBandStyle(gs, true, PaletteColour(2 * j + 1));
      for (int i = 0; i < n; i++) {
        SRGraphData* p = Item(pGroup, m_nResFirstIndex + i);
        if (p == NULL) continue;
        double lo, hi;
        range(p, lo, hi);
        const int x = ChartTruncToInt(s * i + b + w * j + rc.left), x2 = ChartTruncToInt(x + w), yv = y(p->GetValue(0));
        // min and max keep the top above the bottom even when the present value lies outside the
        // recorded range.
        DrawShape(x, std::min(y(hi), yv), x2, std::max(y(hi), yv), nGroup, m_nResFirstIndex + i, &upper, 0, p);
        DrawShape(x, std::min(yv, y(lo)), x2, std::max(yv, y(lo)), nGroup, m_nResFirstIndex + i, &lower, 0, p);
        const int xc = ChartTruncToInt(x + w * 0.5);
        m_pGraph->AddPointFeedback(xc, yv, nGroup, m_nResFirstIndex + i);
        DrawMarker(xc, yv, gs, p);
      }
    }
    return;
  }
  const SRGLineAxes ax = {rc, (double)(rc.right - rc.left) / (n > 1 ? n - 1 : 1), dMin, scale};
  std::vector<POINT> line, upper, lower;
  for (int j = 0; j < g; j++) {
    const int nGroup = m_nResFirstGroup + j;
    SRGraphDataList* pGroup = Group(nGroup);
    SRGraphStyle* gs = pGroup != NULL ? pGroup->GetStyle() : NULL;
    m_nColourIndex = nGroup;
    line.clear();
    for (int i = 0; i < n; i++) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + i);
      if (p == NULL) continue;
      line.push_back(POINT{ax.X(i), y(p->GetValue(0))});
      m_pGraph->AddPointFeedback(line.back().x, line.back().y, nGroup, m_nResFirstIndex + i);
    }
    if (line.empty()) continue;
    // Both bands start with the value line from left to right. The loop below returns along the
    // high or low values from right to left, so that the outline encloses the area instead of
    // crossing itself.
    upper = line;
    lower = line;
    for (int i = n - 1; i >= 0; i--) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + i);
      if (p == NULL) continue;
      double lo, hi;
      range(p, lo, hi);
      upper.push_back(POINT{ax.X(i), y(hi)});
      lower.push_back(POINT{ax.X(i), y(lo)});
    }
    upper.push_back(upper.front());
    lower.push_back(lower.front());
    SRGraphStyle su = SRGLinesBandStyle(gs, false, PaletteColour(2 * j)), sl = SRGLinesBandStyle(gs, true, PaletteColour(2 * j + 1));
    FillPolygon(upper.data(), (int)upper.size(), &su, 0);
    DrawPolyline(upper.data(), (int)upper.size(), &su, 0);
    FillPolygon(lower.data(), (int)lower.size(), &sl, 0);
    DrawPolyline(lower.data(), (int)lower.size(), &sl, 0);
    // The value line comes last, because the bands share it as an edge and would otherwise paint
    // over it.
    DrawPolyline(line.data(), (int)line.size(), gs, 0);
  }
}
