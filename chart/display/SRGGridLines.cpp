// SRGGridLines.cpp - grid lines and tick marks over an axis scale's positions.
#include "SRGGridLines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "SRGDisplayBase.h"
#include "SRGraph.h"
#include "ChartUtil.h"

// Turns the major positions of an axis scale into grid lines and tick marks, reading a position
// list it does not free. For grid lines, DrawForeground prepares the pens, DrawLines walks the
// list, and LinePoints shapes each line by graph family and by the edge it starts from. For tick
// marks, DrawForeground fixes one angle for the whole axis and limits the work to the visible area
// before calling DrawTick. Both interpolate minor positions with SRGMinorPoints and reuse the
// first gap of the list as spacing beyond its ends, so positions and limits must be set before the
// output pass.
IMPLEMENT_SERIAL(SRGGridLines, SRGraphComponent, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGTickMarks, SRGraphComponent, VERSIONABLE_SCHEMA | 1)

using chartutil::In;

namespace {

// Half of pi to seven decimals; the cosine it leaves is not quite zero, and the rounding in
// TickEnd absorbs that.
const double kQuarterTurn = 1.5707963;

// Spacing of the positions: along x, or along y (upwards) when x does not change.
int PositionStep(const SRGPositionList& list) {
  // The list must not be empty. A single position is compared with itself and gives a step of 0.
  const POINT a = list.front(), b = list.size() > 1 ? list[1] : list.front();
  return b.x != a.x ? b.x - a.x : a.y - b.y;
}

}  // namespace

// Both end points are left out, and n <= 0 gives an empty list. From x = 100 to 140 with n = 3 the
// results are 110, 120 and 130, in order from p to q.
void SRGMinorPoints(POINT p, POINT q, int n, std::vector<POINT>& out) {
  out.clear();
  // Doubles avoid an integer division that would bunch the points: from 0 to 10 with n = 3 they
  // fall at 3, 5 and 8.
  const double dx = q.x - p.x, dy = q.y - p.y;
  for (int i = 1; i <= n; i++)
    out.push_back({ChartTruncToInt(i * dx / (n + 1) + 0.5 + p.x), ChartTruncToInt(i * dy / (n + 1) + 0.5 + p.y)});
}

// ---- grid lines ---------------------------------------------------------------------------

SRGGridLines::SRGGridLines() { m_nTypeCode = SRG_TYPE_GRIDLINES; }

void SRGGridLines::GetVersionRecord(CScale& out) {
  out.m_dMax = 0.0;
  out.m_dMin = 2.0;
  out.m_nEmpty = 1;
}

// Logical pens, dash patterns, positions and limits are not stored, so they have to be set again
// after loading.
void SRGGridLines::Serialize(CArchive& ar) {
  SRGraphComponent::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nMajorStyle << m_nMinorStyle << m_nMajorWidth << m_nMinorWidth << (DWORD)m_crMajor << (DWORD)m_crMinor
       << m_nVertical << m_nMinorCount;
    return;
  }
  DWORD crMajor, crMinor;
  ar >> m_nMajorStyle >> m_nMinorStyle >> m_nMajorWidth >> m_nMinorWidth >> crMajor >> crMinor >> m_nVertical;
  m_crMajor = crMajor;
  m_crMinor = crMinor;
  // Older archives hold no minor count; reading one anyway would consume bytes of whatever
  // follows. The member then keeps the value it had.
  if (GetArchiveVersion(ar) >= 2) ar >> m_nMinorCount;
  // A hostile count would make every draw walk billions of minor lines.
  if (m_nMinorCount < 0 || m_nMinorCount > 1000) ChartThrowBadValue(ar);
}

// The listed types must be tested before the catch-all for t >= 1: 0x0D gives 0x09, 0x33 gives
// 0x0E, and 0x05 falls through to 0x02. In LinePoints, 0x02 and 0x0A yield straight lines, 0x0B
// bent ones, and 0x06, 0x09, 0x0E and 0 none.
int SRGGridLines::FamilyOfType(int t) {
  if (In(t, {0x04, 0x0D})) return 0x09;
  if (In(t, {0x02, 0x0C, 0x16, 0x1E})) return 0x0A;
  if (In(t, {0x09, 0x0A, 0x11})) return 0x06;
  if (In(t, {0x0F, 0x10})) return 0x0B;
  if (In(t, {0x12, 0x17, 0x1A, 0x1B}) || t > 0x32) return 0x0E;
  if (t >= 0x01) return 0x02;
  return 0;  // type 0 names no family: no line
}

// Writes the resolved family back into the style, so merely asking for a line can change it.
// FamilyOfType does not return 1, hence later calls find nothing to replace.
int SRGGridLines::NormalisedFamily() {
  int f = SRGGraphFamily(m_style);
  if (f == 1) {
    f = FamilyOfType(SRGGraphType(m_style));
    SRGSetGraphKind(m_style, SRGGraphType(m_style), f);
    m_style.m_nChanged = 1;
  }
  return f;
}

// Horizontal and vertical print scales may differ, so each offset is scaled and rounded
// separately: a depth of 10 at scale 1.5 gives 15.
void SRGGridLines::DepthOffsets(int& dx, int& dy) {
  const double d = (m_style.m_nFlagsWord & SRG_FLAG_EXPLICIT_SIZE) ? (double)ChartTruncToInt(m_style.m_dDepth) : 10.0;
  CDC* pDC = MeasureDC();
  dx = ChartTruncToInt(d * GetPrintScaleX(pDC) + 0.5);
  dy = ChartTruncToInt(d * GetPrintScaleY(pDC) + 0.5);
}

// The starting edge decides the direction by exact comparison with the limits. With top 50 and
// bottom 250, a vertical line from y = 250 runs up to 50, while any other start runs down by the
// full height of 200.
int SRGGridLines::LinePoints(bool bVertical, int x, int y, POINT out[3]) {
  const int f = NormalisedFamily();
  const RECT& r = m_rcLimits;
  out[0] = {x, y};
  if (f >= 0x1C) return -1;
  if (In(f, {0x02, 0x03, 0x08, 0x0A, 0x0C, 0x0F, 0x12, 0x13}) || (f >= 0x17 && f <= 0x1B)) {
    if (bVertical)
      out[1] = {x, y == r.bottom ? y + r.top - r.bottom : y + r.bottom - r.top};
    else
      out[1] = {x == r.left ? x + r.right - r.left : x + r.left - r.right, y};
    return 2;
  }
  if (!In(f, {0x0B, 0x10, 0x14, 0x16, 0x0D, 0x15})) return 0;
  int dx, dy;
  DepthOffsets(dx, dy);
  if (bVertical) {
    // With the same limits and offsets of 10, a start at (100, 250) goes back to (110, 240) and
    // then up to (110, 50).
    if (y == r.bottom) {
      out[1] = {x + dx, y - dy};
      out[2] = {x + dx, y + r.top - r.bottom};
    } else {
      // The same path from its other end: (110, 50) down to (110, 240), then forward to (100,
      // 250).
      out[1] = {x, y + r.bottom - r.top - dy};
      out[2] = {x - dx, y + r.bottom - r.top};
    }
  } else if (x == r.left) {
    // With left 20, right 320 and offsets of 10, a start at (20, 200) goes to (30, 190) and on to
    // (320, 190).
    out[1] = {x + dx, y - dy};
    out[2] = {x + r.right - r.left, y - dy};
  } else if (In(f, {0x0D, 0x15})) {
    // These two families cross the full width first and then drop straight down by dy, without a
    // sideways shift.
    out[1] = {x + r.left - r.right, y};
    out[2] = {x + r.left - r.right, y + dy};
  } else {
    // Stops dx short of the left edge and then slants to it: (320, 190), (30, 190), (20, 200).
    out[1] = {x + r.left - r.right + dx, y};
    out[2] = {x + r.left - r.right, y + dy};
  }
  return 3;
}

void SRGGridLines::DrawVerticalLine(int x, int y, CPen* pPen) {
  POINT pts[3];
  const int n = LinePoints(true, x, y, pts);
  if (n < 0) {
    DrawOtherVertical(x, y);
    return;
  }
  CDC* pDC = MeasureDC();
  if (n < 2 || pDC == NULL) return;
  // A null pen leaves the device's current pen in use. The old pen must be selected again before
  // returning, because DrawForeground may delete this one.
  CPen* pOld = pPen != NULL ? pDC->SelectObject(pPen) : NULL;
  pDC->Polyline(pts, n);
  if (pOld != NULL) pDC->SelectObject(pOld);
}

void SRGGridLines::DrawHorizontalLine(int x, int y, CPen* pPen) {
  POINT pts[3];
  const int n = LinePoints(false, x, y, pts);
  if (n < 0) {
    DrawOtherHorizontal(x, y);
    return;
  }
  CDC* pDC = MeasureDC();
  if (n < 2 || pDC == NULL) return;
  CPen* pOld = pPen != NULL ? pDC->SelectObject(pPen) : NULL;
  pDC->Polyline(pts, n);
  if (pOld != NULL) pDC->SelectObject(pOld);
}

// The flag describes the lines, not the axis: upright lines belong to positions spread along x,
// and DrawLines extrapolates in that direction.
void SRGGridLines::DrawOneLine(int x, int y, CPen* pPen) {
  if (m_nVertical)
    DrawVerticalLine(x, y, pPen);
  else
    DrawHorizontalLine(x, y, pPen);
}

// A logical pen wins over a dash pattern, and a dash pattern counts only with PS_USERSTYLE. The
// cached pen returned otherwise must not be deleted by the caller.
CPen* SRGGridLines::MakePen(LOGPEN* pLog, int nStyle, int nWidth, COLORREF cr, DWORD* pDashes, int nDashes, bool& bOwned) {
  bOwned = false;
  if (pLog != NULL || (nStyle == PS_USERSTYLE && pDashes != NULL && nDashes > 0)) {
    CPen* p = new CPen;
    if (pLog != NULL) {
      p->CreatePenIndirect(pLog);
    } else {
      LOGBRUSH lb = {BS_SOLID, cr, 0};
      // A geometric pen is needed for dashes wider than one pixel. Attach hands the handle to the
      // CPen, so deleting the object also frees the GDI pen.
      p->Attach(::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, (DWORD)std::max(nWidth, 1), &lb, (DWORD)nDashes, pDashes));
    }
    bOwned = true;
    return p;
  }
  return GetPen(nStyle, nWidth, cr);
}

// Each position draws its own major line and the minor lines back to its predecessor, so no gap is
// drawn twice.
void SRGGridLines::DrawLines(CDC* pDC, CPen* pMajor, CPen* pMinor) {
  const SRGPositionList& list = *m_pPositions;
  const int nStep = PositionStep(list), n = m_nMinorCount;
  const RECT& r = m_rcLimits;
  std::vector<POINT> minor;
  for (size_t k = 0; k < list.size(); k++) {
    const POINT p = list[k];
    DrawOneLine(p.x, p.y, pMajor);
    if (n <= 0) continue;
    const bool bFirst = k == 0;
    // The first position has no predecessor, so one is assumed a step earlier. With positions 100
    // and 140, n = 3 and a left limit of 80, the candidates are 90, 80 and 70, and only 90 is
    // drawn.
    const POINT q = bFirst ? (m_nVertical ? POINT{p.x - nStep, p.y} : POINT{p.x, p.y + nStep}) : list[k - 1];
    SRGMinorPoints(p, q, n, minor);
    for (const POINT& m : minor)
      if (!bFirst || (m_nVertical ? m.x > r.left : m.y < r.bottom)) DrawOneLine(m.x, m.y, pMinor);
  }
  if (n <= 0) return;
  const POINT last = list.back();
  const POINT beyond = m_nVertical ? POINT{last.x + nStep, last.y} : POINT{last.x, last.y - nStep};
  SRGMinorPoints(beyond, last, n, minor);
  for (const POINT& m : minor)
    if (m_nVertical ? m.x < r.right : m.y > r.top) DrawOneLine(m.x, m.y, pMinor);
}

void SRGGridLines::DrawForeground() {
  if (m_nDrawingPass == 0 || m_pPositions == NULL || m_pPositions->empty()) return;
  CDC* pDC = MeasureDC();
  if (pDC == NULL) return;
  bool bOwnMajor, bOwnMinor;
  CPen* pMajor = MakePen(m_pMajorLogPen, m_nMajorStyle, m_nMajorWidth, m_crMajor, m_pMajorDashes, m_nMajorDashCount, bOwnMajor);
  CPen* pMinor = MakePen(m_pMinorLogPen, m_nMinorStyle, m_nMinorWidth, m_crMinor, m_pMinorDashes, m_nMinorDashCount, bOwnMinor);
  // Transparent mode keeps the gaps of dashed lines from being painted in the background colour.
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  DrawLines(pDC, pMajor, pMinor);
  pDC->SetBkMode(nOldMode);
  if (bOwnMajor) delete pMajor;
  if (bOwnMinor) delete pMinor;
}

// ---- tick marks ---------------------------------------------------------------------------

SRGTickMarks::SRGTickMarks() { m_nTypeCode = SRG_TYPE_TICKMARKS; }

// Minor values come before major ones here, the reverse of the grid lines' order; reading must
// follow the same sequence.
void SRGTickMarks::Serialize(CArchive& ar) {
  SRGraphComponent::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nMinorWidth << m_nMajorWidth << (DWORD)m_crMinor << (DWORD)m_crMajor << m_nSide << m_nLength << m_dMinorRatio
       << m_nMinorCount;
    return;
  }
  DWORD crMinor, crMajor;
  ar >> m_nMinorWidth >> m_nMajorWidth >> crMinor >> crMajor >> m_nSide >> m_nLength >> m_dMinorRatio >> m_nMinorCount;
  m_crMinor = crMinor;
  m_crMajor = crMajor;
  if (m_nMinorCount < 0 || m_nMinorCount > 1000) ChartThrowBadValue(ar);
}

void SRGTickMarks::Draw(CDC* pDC, CWnd* pWnd) {
  if (m_nDrawingPass == 0) return;
  SRGraphComponent::Draw(pDC, pWnd);
}

// Device y grows downwards, so the sine is subtracted: length 5 at minus a quarter turn ends 5
// pixels below the foot.
POINT SRGTickMarks::TickEnd(int x, int y, int nLength, double dAngle) {
  POINT v;
  v.x = ChartTruncToInt(nLength * std::cos(dAngle) + 0.5);
  v.y = ChartTruncToInt(0.5 - nLength * std::sin(dAngle));
  return {x + v.x, y + v.y};
}

void SRGTickMarks::DrawTick(int x, int y, int nLength, double dAngle, int nWidth, COLORREF cr) {
  CDC* pDC = MeasureDC();
  CPen* pPen = GetPen(PS_SOLID, nWidth, cr);
  if (pDC == NULL) return;
  const POINT end = TickEnd(x, y, nLength, dAngle);
  CPen* pOld = pPen != NULL ? pDC->SelectObject(pPen) : NULL;
  pDC->MoveTo(x, y);
  pDC->LineTo(end.x, end.y);
  if (pOld != NULL) pDC->SelectObject(pOld);
}

double SRGTickMarks::TickAngle(POINT p1, POINT p2) {
  // The axis direction in device coordinates, turned a quarter towards the side.
  const double a = (p1.x == p2.x && p1.y == p2.y) ? 0.0 : std::atan2((double)(p2.y - p1.y), (double)(p2.x - p1.x));
  // On an axis running left to right, side 0 points the ticks down and any other value up. On one
  // running bottom to top, side 0 points left.
  return m_nSide ? a + kQuarterTurn : a - kQuarterTurn;
}

// Shifts both ends by one common vector, keeping the axis direction. The longer tick decides,
// since a ratio above 1 makes the minor ticks longer than the major ones.
void SRGTickMarks::OffsetByTicks(POINT& p1, POINT& p2) {
  const int c = std::max(m_nLength, MinorLength());
  const POINT v = TickEnd(0, 0, c, TickAngle(p1, p2));
  p1.x += v.x, p1.y += v.y;
  p2.x += v.x, p2.y += v.y;
}

namespace {

// What the device can show of tick marks: the clip box, widened by the longest tick so that a
// tick whose foot lies outside but reaches in is still drawn.
struct SRGTickBounds {
  RECT rcVisible;
  int nMostWidth;  // a pen wider than the whole box draws nothing more

  bool Shows(const POINT& p) const { return ::PtInRect(&rcVisible, p) != FALSE; }
  // Whether some of the segment between two points can lie in the box.
  bool Meets(const POINT& p, const POINT& q) const {
    // Compares bounding boxes only, so a slanted segment may pass without touching the box; that
    // costs some work but loses no mark.
    return std::max(p.x, q.x) >= rcVisible.left && std::min(p.x, q.x) < rcVisible.right &&
           std::max(p.y, q.y) >= rcVisible.top && std::min(p.y, q.y) < rcVisible.bottom;
  }
};

SRGTickBounds TickBoundsOf(CDC* pDC, int nLongest) {
  SRGTickBounds b;
  RECT rc = {0, 0, 0, 0};
  // Without a usable clip box a huge rectangle stands in. Quarter limits plus a margin of at most
  // an eighth still fit in an int.
  if (pDC == NULL || ::GetClipBox(pDC->m_hDC, &rc) == ERROR) ::SetRect(&rc, INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4);
  const int nMargin = std::min(std::max(nLongest, 0), INT_MAX / 8);
  ::SetRect(&b.rcVisible, rc.left - nMargin, rc.top - nMargin, rc.right + nMargin, rc.bottom + nMargin);
  const long long w = (long long)rc.right - rc.left, h = (long long)rc.bottom - rc.top;
  b.nMostWidth = (int)std::min<long long>(std::max<long long>(w + h, 1), INT_MAX / 8);
  return b;
}

// Minor marks between two positions: no more than the pixels between them can show apart.
int MinorCountBetween(POINT p, POINT q, int n) {
  // The larger of the two distances counts: 40 pixels apart leaves room for 39 marks, and
  // neighbouring or equal positions for none.
  const long long d = std::max(std::llabs((long long)q.x - p.x), std::llabs((long long)q.y - p.y));
  return (int)std::min<long long>(n, std::max<long long>(d - 1, 0));
}

}  // namespace

void SRGTickMarks::DrawForeground() {
  if (m_nDrawingPass == 0 || m_pPositions == NULL || m_pPositions->empty()) return;
  const SRGPositionList& list = *m_pPositions;
  const POINT first = list.front(), last = list.back();
  const double th = TickAngle(first, last);
  int nMajor = m_nLength, nMinor = MinorLength();
  CDC* pDC = MeasureDC();
  if (m_bCompoundOwned && SRGraphIsPrinting(pDC)) {
    const bool bWide = std::abs(last.x - first.x) >= std::abs(last.y - first.y);
    // Ticks stand across the axis, so a mostly horizontal axis takes the vertical print scale.
    const double f = bWide ? GetPrintScaleY(pDC) : GetPrintScaleX(pDC);
    nMajor = ChartTruncToInt(f * m_nLength + 0.5);
    nMinor = ChartTruncToInt(f * m_nLength * m_dMinorRatio + 0.5);
  }
  const bool bHorizontal = last.x > first.x, bDescending = last.x < first.x;
  // Limits that are all zero are taken from the end positions and stay in the member for later
  // draws. Extrapolated minor ticks then fall outside them.
  if (m_rcLimits.left == 0 && m_rcLimits.top == 0 && m_rcLimits.right == 0 && m_rcLimits.bottom == 0)
    ::SetRect(&m_rcLimits, first.x, first.y, last.x, last.y);
  const RECT& r = m_rcLimits;
  const int nStep = PositionStep(list), n = m_nMinorCount;
  // A scale may hand out positions far more and far wider than the device shows, and a stored
  // tick may be longer or wider than the whole area: only what can show is drawn, so a draw
  // costs no more than the area's pixels (majors at one pixel once, minors no denser than
  // the pixels between their majors).
  const SRGTickBounds b = TickBoundsOf(pDC, std::max(std::abs(nMajor), std::abs(nMinor)));
  // Clamping on both sides keeps the sign, and with it the direction of a negative length.
  nMajor = std::max(std::min(nMajor, b.nMostWidth), -b.nMostWidth);
  nMinor = std::max(std::min(nMinor, b.nMostWidth), -b.nMostWidth);
  const int nMajorWidth = std::min(m_nMajorWidth, b.nMostWidth), nMinorWidth = std::min(m_nMinorWidth, b.nMostWidth);
  auto minorTick = [&](const POINT& m) {
    if (b.Shows(m)) DrawTick(m.x, m.y, nMinor, th, nMinorWidth, m_crMinor);
  };
  std::vector<POINT> minor;
  for (size_t k = 0; k < list.size(); k++) {
    const POINT p = list[k];
    const bool bFirst = k == 0;
    const bool bSamePixel = !bFirst && p.x == list[k - 1].x && p.y == list[k - 1].y;
    if (!bSamePixel && b.Shows(p)) DrawTick(p.x, p.y, nMajor, th, nMajorWidth, m_crMajor);
    if (n <= 0) continue;
    // A list running right to left gets minor ticks between its positions only, none before the
    // first or after the last.
    if (bFirst && bDescending) continue;
    const POINT q = bFirst ? (bHorizontal ? POINT{p.x - nStep, p.y} : POINT{p.x, p.y + nStep}) : list[k - 1];
    if (!b.Meets(p, q)) continue;  // the whole interval lies outside
    // Reducing the count respaces the marks evenly: 20 requested across 10 pixels become 9, one
    // per pixel.
    SRGMinorPoints(p, q, MinorCountBetween(p, q, n), minor);
    for (const POINT& m : minor)
      if (!bFirst || (bHorizontal ? m.x > r.left : m.y < r.bottom)) minorTick(m);
  }
  if (n <= 0 || bDescending) return;
  const POINT beyond = bHorizontal ? POINT{last.x + nStep, last.y} : POINT{last.x, last.y - nStep};
  SRGMinorPoints(beyond, last, MinorCountBetween(beyond, last, n), minor);
  for (const POINT& m : minor)
    if (bHorizontal ? m.x < r.right : m.y > r.top) minorTick(m);
}
