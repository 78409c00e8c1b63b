// SRGraphCircular.cpp - the circular charts of the data display: pie (flat and tilted) with
// its slice labels, radar with its web and labels, polar with its web and labels.
#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "ChartGdi.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphException.h"
#include "SRGIndexScale.h"
#include "SRGraphLabelBlock.h"
#include "ChartUtil.h"

using chartutil::kPi;
using chartutil::kHalfPi;
using chartutil::kTwoPi;
using chartutil::kTiny;

namespace {

const double kArcStep = 0.08726646;
// The smallest share of its full size a radar shrinks to for its spoke labels.
const double kRadarMinFit = 0.25;

// Degrees of an angle brought into 0..360, measured clockwise from 3 o'clock.
double Degrees(double a) {
  // fmod keeps the sign of its first argument, so -90 degrees stays -90 here and becomes 270
  // below. A tiny negative angle can round up to 360 itself, which is why callers reduce the
  // octant with % 8.
  double d = std::fmod(a * 180.0 / kPi, 360.0);
  return d < 0 ? d + 360.0 : d;
}

SRGraphStyle* StyleOf(SRGraphData* pData, SRGraphDataList* pGroup) {
  if (pData != NULL && pData->GetStyle()->m_nStyleWord != 0) return pData->GetStyle();
  return pGroup != NULL ? pGroup->GetStyle() : NULL;
}

}  // namespace

// ---- shared -----------------------------------------------------------------------------------

void SRGraphDisplay::Centre(int& cx, int& cy) {
  cx = m_rcData.left + (m_rcData.right - m_rcData.left) / 2;
  cy = m_rcData.top + (m_rcData.bottom - m_rcData.top) / 2;
}

int SRGraphDisplay::HalfSide() { return std::min(m_rcData.right - m_rcData.left, m_rcData.bottom - m_rcData.top) / 2; }

// On a logarithmic axis the result is an exponent, so the values it is subtracted from must be
// logs too. A minimum of 0 or less has no log and is taken as 0.001, that is -3.
double SRGraphDisplay::AxisMinimum() {
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  if (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) return dMin > 0 ? std::log10(dMin) : -3.0;
  return dMin;
}

SRGraphLabelBlock* SRGraphDisplay::LabelBlock() {
  if (m_pLabelBlock == NULL) {
    m_pLabelBlock = new SRGraphLabelBlock;
    m_pLabelBlock->SetGraph(m_pGraph);
    m_pLabelBlock->GetStyle()->m_nFrameWord = 0;
  }
  return m_pLabelBlock;
}

SRGDecimalScale* SRGraphDisplay::ValueScale(bool bDate) {
  const bool bLog = (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  bDate = bDate && !bLog;  // a logarithmic axis wins over a date axis
  SRGDecimalScale* p = dynamic_cast<SRGDecimalScale*>(m_pScaleA);
  // The kept scale is reused only when its class fits the axis exactly: the log and date scales
  // are also decimal scales, so the first cast alone would accept them for a plain axis.
  if (p != NULL && ((dynamic_cast<SRGLogScale*>(p) != NULL) != bLog || (dynamic_cast<SRGDateScale*>(p) != NULL) != bDate))
    p = NULL;
  if (p == NULL) {
    p = bLog ? new SRGLogScale : bDate ? static_cast<SRGDecimalScale*>(new SRGDateScale) : new SRGDecimalScale;
    p->SetGraph(m_pGraph);
    p->SetPositionsWanted(1);
    p->GetStyle()->m_nFrameWord = 0;
    SetScaleObjectA(p);
  }
  return p;
}

// Draws the value scale on a line from the centre straight up to the rim of the web, then keeps
// its tick positions. DrawRadarWeb() and DrawPolarWeb() take their circles from m_valueTicks, so
// this must run before them; without a position list the web gets no circles.
void SRGraphDisplay::LayoutValueScale(int cx, int cy, double dLow, double dHigh, double dStep, double dFit) {
  SRGDecimalScale* p = ValueScale();
  const int nTop = cy - ChartTruncToInt(0.8 * HalfSide() * dFit + 0.5);
  p->SetStartPoint(cx, cy);
  p->SetEndPoint(cx, nTop);
  ApplyLabelKind(p, 4);
  p->SetLow(dLow);
  p->SetHigh(dHigh);
  p->SetStep(dStep);
  p->SetFormat(m_strExtra[1].IsEmpty() ? "%g" : (LPCSTR)m_strExtra[1]);
  p->SetFont(-std::max<int>((m_rcData.bottom - m_rcData.top) / 25, 1), 0, m_strFace);
  p->SetMargins(m_dMarginX * 5 * 0.25, m_dMarginY * 5 * 0.25);
  p->BeginDrawing(m_pDC, m_pWnd);
  p->BuildLabels();
  p->SetDrawingPass(1);
  p->Draw(m_pDC, m_pWnd);
  m_valueTicks.clear();
  if (p->GetPositionList() != NULL) m_valueTicks = *p->GetPositionList();
}

// Markers and lines of one series by each value's style (radar and polar): kind 0 draws
// nothing, 0x200 markers only, 0x400 lines only, any other both; centre points get no marker.
void SRGraphDisplay::DrawPoints(POINT* pts, int nCount, int nGroup, int nFirstIndex, bool bClose,
                                const std::vector<bool>* pCentre) {
  SRGraphDataList* pGroup = Group(nGroup);
  // A closed series runs one step further: with 3 points, k = 3 wraps to point 0 and draws just
  // the line back from point 2. The test k < nCount keeps its marker from being drawn twice.
  const int nPoints = bClose ? nCount + 1 : nCount;
  for (int k = 0; k < nPoints; k++) {
    const int i = k % nCount;
    SRGraphData* pData = Item(pGroup, nFirstIndex + i);
    SRGraphStyle* s = StyleOf(pData, pGroup);
    const int nKind = s != NULL ? s->m_nStyleWord & 0xFF00 : 0x100;
    if (nKind == 0) continue;
    const bool bAtCentre = pCentre != NULL && (*pCentre)[i];
    if (nKind != 0x400 && k < nCount && !bAtCentre) DrawMarker(pts[i].x, pts[i].y, s, pData);
    // Each line takes the style of the point it leads to, so a point of kind 0 drops the line
    // before it but not the one after.
    if (nKind != 0x200 && k >= 1) {
      const POINT a = pts[(k - 1) % nCount], b = pts[i];
      DrawLine(a.x, a.y, b.x, b.y, s, nGroup, s != NULL && SRGLineKind(*s) == 2 ? 1 : 0);
    }
  }
}

// ---- radar ------------------------------------------------------------------------------------

void SRGraphDisplay::DrawRadar() {
  // RadarFit() has to give the factor that LayoutRadarLabels() used for this rectangle, or the
  // points would not meet the scale and the labels.
  const double R = std::min(m_rcData.right - m_rcData.left, m_rcData.bottom - m_rcData.top) * 0.8 * 0.5 * RadarFit();
  if (R < 1) return;
  const int n = m_nResIndexCount;
  if (n < 3) RaiseChartException(21);
  if (!(m_dRangeA > kTiny)) {
    DrawImage();
    return;
  }
  int cx, cy;
  Centre(cx, cy);
  const double scale = R / m_dRangeA, dMin = AxisMinimum();
  const bool bLog = (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  std::vector<POINT> pts((size_t)n + 1);
  for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
    m_nColourIndex = g;
    SRGraphDataList* pGroup = Group(g);
    for (int k = 0; k <= n; k++) {
      SRGraphData* pData = Item(pGroup, m_nResFirstIndex + k % n);
      const double v = pData != NULL ? pData->GetValue(bLog ? 1 : 0) : (bLog ? -99.0 : 0.0);
      const double rho = (v - dMin) * scale, th = SpokeAngle(k, n);
      pts[k].x = ChartTruncToInt(cx + 0.5 + std::cos(th) * rho);
      pts[k].y = ChartTruncToInt(cy + 0.5 + std::sin(th) * rho);
      if (k < n && m_pGraph != NULL) m_pGraph->AddPointFeedback(pts[k].x, pts[k].y, g, m_nResFirstIndex + k);
    }
    SRGraphStyle* s = pGroup != NULL ? pGroup->GetStyle() : NULL;
    // Type 0x17 fills the area in the group's style. The others go through DrawPoints(), which
    // looks at each value's style and closes the line itself, hence n and not n + 1.
    if (GetGraphType() == 0x17) {
      FillPolygon(pts.data(), n + 1, s, 0);
      DrawPolyline(pts.data(), n + 1, s, 0);
    } else {
      DrawPoints(pts.data(), n, g, m_nResFirstIndex, true, NULL);
    }
  }
}

void SRGraphDisplay::DrawRadarWeb() {
  const int n = m_nResIndexCount;
  const double R = std::min(m_rcData.right - m_rcData.left, m_rcData.bottom - m_rcData.top) * 0.8 * 0.5 * RadarFit();
  if (n < 3 || R < 1 || m_pDC == NULL) return;
  int cx, cy;
  Centre(cx, cy);
  HDC hDC = m_pDC->m_hDC;
  CPen* pPen = GetPen(PS_SOLID, std::max(m_style.m_nLineWidth, 1), m_style.m_crSecondLine);
  Selected brush(hDC, ::GetStockObject(NULL_BRUSH)), pen(hDC, pPen != NULL ? pPen->GetSafeHandle() : NULL);
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CIRCLES))
    for (const POINT& t : m_valueTicks) {
      // The ticks lie straight above the centre, so their vertical distance is the radius.
      const int r = std::abs(t.y - cy);
      ::Ellipse(hDC, cx - r, cy - r, cx + r, cy + r);
    }
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_SPOKES))
    for (int k = 0; k < n; k++) {
      const double th = SpokeAngle(k, n);
      ::MoveToEx(hDC, cx, cy, NULL);
      ::LineTo(hDC, ChartTruncToInt(cx + std::cos(th) * R), ChartTruncToInt(cy + std::sin(th) * R));
    }
}

void SRGraphDisplay::LayoutRadarLabels() {
  // Set before the early return, so that RadarFit() finds a factor of 1 for this rectangle when no
  // labels are laid out, not one from an earlier layout.
  m_dRadarFit = 1.0;
  m_rcRadarFit = m_rcData;
  const int half = HalfSide();
  if (!(m_dRangeA > kTiny) || ((m_style.m_nObjectWord >> 4) & 0xF) == 0 || 0.85 * half < 1 || m_pDC == NULL) return;
  int cx, cy;
  Centre(cx, cy);
  const int n = m_nResIndexCount;
  const bool bSpokeLabels = !(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CATEGORY_LABELS) && n >= 1;
  SRGraphLabelBlock* b = bSpokeLabels ? LabelBlock() : NULL;
  // Labels sit at 0.85 of the half side, just outside the web at 0.8, and both shrink by dFit. The
  // anchor number is the eighth of the circle that the spoke falls in: 100 degrees gives 2.
  auto place = [&](double dFit) {
    const int nKey = m_pGraph->GetAnnotationKey();
    for (int k = 0; k < n; k++) {
      const double th = SpokeAngle(k, n);
      b->SetLabelText(m_pGraph->GetDataLabel(0, m_nResFirstIndex + k, nKey), k, nKey);
      SRGraphLabel* p = b->GetLabel(k);
      p->SetPixelPosition(ChartTruncToInt(cx + std::cos(th) * 0.85 * half * dFit),
                          ChartTruncToInt(cy + std::sin(th) * 0.85 * half * dFit));
      p->SetAnchor((int)(Degrees(th) / 45.0) % 8);
    }
    b->TrimLabels(n);
  };
  if (b != NULL) {
    place(1.0);
    // Labels lie outside the web: when one would leave the data rectangle, the web, the
    // values and the labels move in towards the centre together until every label fits.
    m_dRadarFit = RadarLabelFit(b, cx, cy, 0.85 * half, n);
    if (m_dRadarFit < 1.0) place(m_dRadarFit);
  }
  // Painted before labels and scale, which would otherwise be covered. The radius is that of the
  // web; the added 1 makes up for the right and bottom edges that Ellipse leaves out.
  if (m_style.m_nFlagsWord & SRG_DISPLAY_BACKGROUND) {
    const int r = ChartTruncToInt(half * 2 * 0.8 * 0.5 * m_dRadarFit + 0.5);
    HBRUSH hBrush = ::CreateSolidBrush(m_style.m_crColour1);
    {
      // The block ends the lifetime of sb before the brush is deleted; a GDI object must not be
      // deleted while it is selected into a device context.
      Selected sb(m_pDC->m_hDC, hBrush), sp(m_pDC->m_hDC, ::GetStockObject(NULL_PEN));
      ::Ellipse(m_pDC->m_hDC, cx - r, cy - r, cx + r + 1, cy + r + 1);
    }
    ::DeleteObject(hBrush);
  }
  if (b != NULL) {
    b->SetDrawingPass(1);
    b->Draw(m_pDC, m_pWnd);
  }
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_VALUE_LABELS)) {
    double dMin, dMax;
    GetValueAxis(dMin, dMax);
    LayoutValueScale(cx, cy, dMin, dMax, 0.0, m_dRadarFit);
  }
}

// Looks for the largest factor up to 1 at which the label boxes stay inside the allowed box. Each
// edge of each label gives one limit and the smallest wins. The labels must stand at full radius
// when this is called, because their offsets are measured from there.
double SRGraphDisplay::RadarLabelFit(SRGraphLabelBlock* b, int cx, int cy, double dRadius, int n) {
  double f = 1.0;
  // Measured in the font the block draws with (its drawing makes it first when it has none).
  b->BeginDrawing(m_pDC, m_pWnd);
  b->RebuildFont();
  // The labels may use the display's margins around the data rectangle, not more.
  RECT box = m_rcData;
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_INTERIOR)) {
    const RECT outer = m_rect.GetDeviceRect(m_pDC->m_hAttribDC);
    if (!::IsRectEmpty(&outer)) ::UnionRect(&box, &box, &outer);
  }
  // Each label keeps its box around its anchor; the anchor lies at dRadius x f along its
  // spoke. For every edge of the box: room a + c x f must stay at least 0.
  auto keep = [&f](double a, double c) {
    // a is the room with the anchor at the centre, c the change on the way out to full radius.
    // With a = 60 and c = -80 the label is 20 pixels over, and f = 60 / 80 = 0.75 brings it back
    // to the edge. A negative a gives a negative f, which the final minimum catches.
    if (a + c >= 0 || c >= 0) return;  // fits, or would not fit better closer in
    f = std::min(f, a / -c);
  };
  for (int k = 0; k < n && k < b->GetLabelCount(); k++) {
    SRGraphLabel* p = b->GetLabel(k);
    p->BeginDrawing(m_pDC, m_pWnd);
    if (p->GetOwnStyle()) p->RebuildFont();
    p->ComputeShape(NULL, 5);
    RECT rc;
    p->GetBoundingRect(rc);
    if (::IsRectEmpty(&rc)) continue;
    const double th = SpokeAngle(k, n);
    const double ax = std::cos(th) * dRadius, ay = std::sin(th) * dRadius;
    const int x0 = ChartTruncToInt(cx + ax), y0 = ChartTruncToInt(cy + ay);
    // One pixel to spare for the rounding of the moved anchor.
    keep(cx - box.left + (rc.left - x0) - 1.0, ax);
    // Right and bottom turn the sign of c, as moving that way uses up room there.
    keep(box.right - cx - (rc.right - x0) - 1.0, -ax);
    keep(cy - box.top + (rc.top - y0) - 1.0, ay);
    keep(box.bottom - cy - (rc.bottom - y0) - 1.0, -ay);
  }
  // Labels too large for any radius still leave a web to read.
  return std::max(f, kRadarMinFit);
}

// The stored factor holds only for the rectangle it was computed for; after a resize without a new
// layout the radar is drawn at full size.
double SRGraphDisplay::RadarFit() {
  return ::EqualRect(&m_rcRadarFit, &m_rcData) ? m_dRadarFit : 1.0;
}

// ---- polar ------------------------------------------------------------------------------------

void SRGraphDisplay::DrawPolar() {
  if (m_nResGroupCount % 2 != 0) RaiseChartException(21);
  const double R = std::min(m_rcData.right - m_rcData.left, m_rcData.bottom - m_rcData.top) * 0.8 * 0.5;
  if (R < 1 || !(m_dRangeA > kTiny)) return;
  int cx, cy;
  Centre(cx, cy);
  const double scale = R / m_dRangeA, dMin = AxisMinimum();
  const bool bLog = (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  const int nDpi = SRGraphDeviceCaps(m_pDC, LOGPIXELSX);
  // Bounds for the points: the range of a signed 16-bit coordinate less half an inch on each side,
  // at 96 dpi -32720 to 32719. Values far above the axis would otherwise leave it.
  const double lo = nDpi / 2 - 32768.0, hi = 32767.0 - nDpi / 2;
  for (int g = m_nResFirstGroup; g + 1 < m_nResFirstGroup + m_nResGroupCount; g += 2) {
    m_nColourIndex = g;
    SRGraphDataList *pAngles = Group(g), *pRadii = Group(g + 1);
    std::vector<POINT> pts;
    std::vector<bool> centre;
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      SRGraphData *a = Item(pAngles, i), *r = Item(pRadii, i);
      if (a == NULL) continue;
      // Without an angle there is no point at all; without a radius the value is put below the
      // minimum and so goes to the centre, with no marker and no feedback.
      const double v = r != NULL ? r->GetValue(bLog ? 1 : 0) : dMin - 1;
      if (v < dMin) {
        pts.push_back({cx, cy});
        centre.push_back(true);
        continue;
      }
      // Angles are degrees clockwise from 12 o'clock, since y grows downwards: 90 less the quarter
      // turn is 0 and points right.
      const double th = a->GetValue(0) / 180.0 * kPi - kHalfPi, rho = (v - dMin) * scale;
      const POINT pt = {ChartTruncToInt(std::min(hi, std::max(lo, cx + std::cos(th) * rho))),
                        ChartTruncToInt(std::min(hi, std::max(lo, cy + std::sin(th) * rho)))};
      pts.push_back(pt);
      centre.push_back(false);
      if (m_pGraph != NULL) m_pGraph->AddPointFeedback(pt.x, pt.y, g, i);
    }
    if (pts.empty()) continue;
    if (GetGraphType() == 0x1B) {
      // The closing point goes into a copy, because pts and centre must stay the same length for
      // DrawPoints(), which leaves the curve open.
      std::vector<POINT> closed = pts;
      closed.push_back(pts[0]);
      FillPolygon(closed.data(), (int)closed.size(), pAngles != NULL ? pAngles->GetStyle() : NULL, 0);
      DrawPolyline(closed.data(), (int)closed.size(), pAngles != NULL ? pAngles->GetStyle() : NULL, 0);
    }
    DrawPoints(pts.data(), (int)pts.size(), g, m_nResFirstIndex, false, &centre);
  }
}

void SRGraphDisplay::DrawPolarWeb() {
  const double R = std::min(m_rcData.right - m_rcData.left, m_rcData.bottom - m_rcData.top) * 0.8 * 0.5;
  if (R < 1 || m_pDC == NULL) return;
  int cx, cy;
  Centre(cx, cy);
  HDC hDC = m_pDC->m_hDC;
  CPen* pPen = GetPen(PS_SOLID, std::max(m_style.m_nLineWidth, 1), m_style.m_crSecondLine);
  Selected brush(hDC, ::GetStockObject(NULL_BRUSH)), pen(hDC, pPen != NULL ? pPen->GetSafeHandle() : NULL);
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CIRCLES))
    for (const POINT& t : m_valueTicks) {
      const int r = std::abs(t.y - cy);
      ::Ellipse(hDC, cx - r, cy - r, cx + r, cy + r);
    }
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_SPOKES))
    for (int k = 0; k < 16; k++) {
      // Sixteen spokes, 22.5 degrees apart, starting at the top; LayoutPolarLabels() has to use
      // the same angles for its texts.
      const double th = k * 0.392699075 - kHalfPi;
      ::MoveToEx(hDC, cx, cy, NULL);
      ::LineTo(hDC, ChartTruncToInt(cx + std::cos(th) * R), ChartTruncToInt(cy + std::sin(th) * R));
    }
}

void SRGraphDisplay::LayoutPolarLabels() {
  const int half = HalfSide();
  if (!(m_dRangeA > kTiny) || ((m_style.m_nObjectWord >> 4) & 0xF) == 0 || 0.85 * half < 1 || m_pDC == NULL) return;
  int cx, cy;
  Centre(cx, cy);
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CATEGORY_LABELS)) {
    SRGraphLabelBlock* b = LabelBlock();
    CString s;
    for (int k = 0; k < 16; k++) {
      const double th = k * 0.392699075 - kHalfPi;
      s.Format("%3.1f", k * 22.5);
      b->SetLabelText(s, k, m_pGraph->GetAnnotationKey());
      SRGraphLabel* p = b->GetLabel(k);
      p->SetPixelPosition(ChartTruncToInt(cx + std::cos(th) * 0.85 * half), ChartTruncToInt(cy + std::sin(th) * 0.85 * half));
      p->SetAnchor((int)(Degrees(th) / 45.0) % 8);
    }
    b->TrimLabels(16);
    b->SetDrawingPass(1);
    b->Draw(m_pDC, m_pWnd);
  }
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_VALUE_LABELS)) {
    double dMin, dMax;
    GetValueAxis(dMin, dMax);
    LayoutValueScale(cx, cy, dMin, dMax, m_dExtra[0]);
  }
}

// ---- pie --------------------------------------------------------------------------------------

int SRGraphDisplay::ExplodePercent(int nKind) {
  // Must agree with ExplodeFactor(): this moves faces and walls by a percentage of the radius, the
  // factor moves their labels. 20 percent here is 1.2 there.
  switch (nKind) {
    case 0x100: return 10;
    case 0x200: return 5;
    case 0x300: return 10;
    case 0x400: return 20;
    default: return 0;
  }
}

double SRGraphDisplay::ExplodeFactor(int nKind) {
  switch (nKind) {
    case 0x100: return 1.1;
    case 0x200: return 1.05;
    case 0x300: return 1.1;
    case 0x400: return 1.2;
    default: return 1.0;
  }
}

// The value format f is joined into a longer format, so the arguments have to follow the order of
// its pieces. With f "%g", s "East", 25 of 200 and kind 0x70 the text is "East=25 (12.50%)". Kind
// 0 gives an empty text, kinds without a case of their own value and percentage.
CString SRGraphDisplay::PieLabelText(int nKind, LPCSTR f, LPCSTR s, double v, double dTotal) {
  const double pc = dTotal != 0 ? v * 100 / dTotal : 0.0;
  CString out;
  switch (nKind) {
    case 0x00: break;
    case 0x20: out.Format(f, v); break;
    case 0x30: out.Format("%.2f%%", pc); break;
    case 0x50: out.Format("%s", s); break;
    case 0x60: out.Format(CString("%s (") + f + ")", s, v); break;
    case 0x70: out.Format(CString("%s=") + f + " (%.2f%%)", s, v, pc); break;
    case 0x80: out.Format("%s (%.2f%%)", s, pc); break;
    default: out.Format(CString(f) + " (%.2f%%)", v, pc); break;
  }
  return out;
}

// Turns the values into angles that follow each other clockwise from 3 o'clock; values 1, 1 and 2
// start at 0, 90 and 180 degrees. Missing values make no slice, so a slice's position in the
// vector need not be its index. A total that isn't positive leaves the vector empty, which callers
// must test.
void SRGraphDisplay::GetSlices(std::vector<Slice>& out, double& dTotal) {
  out.clear();
  dTotal = m_pGraph != NULL ? m_pGraph->GetRangeSum(m_nResFirstGroup, m_nResFirstIndex, m_nResFirstGroup + m_nResGroupCount - 1,
                                                    m_nResFirstIndex + m_nResIndexCount - 1)
                            : 0.0;
  if (!(dTotal > kTiny)) return;
  double dStart = 0.0;
  for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
    SRGraphDataList* pGroup = Group(g);
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      SRGraphData* p = Item(pGroup, i);
      if (p == NULL) continue;
      const double dSize = ValueOf(p) * kTwoPi / dTotal;
      out.push_back({g, i, ValueOf(p), dStart, dSize});
      dStart += dSize;
    }
  }
}

namespace {

int ExplodeKindOf(SRGraphStyle* s) { return s != NULL ? s->m_nObjectWord & 0xF00 : 0; }

// Rim points of an arc from the end angle back to the start in 5-degree steps.
void Arc(std::vector<POINT>& out, double cx, double cy, double a, double b, double dStart, double dEnd, bool bFrontOnly) {
  // sin >= 0 is the lower half on the screen, the side turned to the viewer. The loop stops short
  // of the start angle, which is added exactly below, so neighbouring slices share a rim point.
  for (double th = dEnd; th > dStart; th -= kArcStep)
    if (!bFrontOnly || std::sin(th) >= 0) out.push_back({ChartTruncToInt(cx + std::cos(th) * a), ChartTruncToInt(cy + std::sin(th) * b)});
  if (!bFrontOnly || std::sin(dStart) >= 0)
    out.push_back({ChartTruncToInt(cx + std::cos(dStart) * a), ChartTruncToInt(cy + std::sin(dStart) * b)});
}

}  // namespace

// The outline starts and ends at the centre to give the two straight edges. A pie of one value
// leaves the centre out, or a line from centre to rim would show.
void SRGraphDisplay::PieFace(const Slice& s, int cx, double cy, double a, double b, std::vector<POINT>& out, bool bFull) {
  out.clear();
  if (!bFull) out.push_back({cx, ChartTruncToInt(cy)});
  Arc(out, cx, cy, a, b, s.dStart, s.dStart + s.dSize, false);
  if (!bFull) out.push_back({cx, ChartTruncToInt(cy)});
}

// Draws the sides of a tilted pie before the faces, which DrawPie() then lays over them. Sorting
// works on positions, so slices keep their numbers for colours and for finding the neighbour.
void SRGraphDisplay::DrawPieWalls(const std::vector<Slice>& slices, int cx, double cy, double a, double b, double e) {
  std::vector<size_t> order(slices.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = i;
  // The shift must match the one DrawPie() gives the face. It is a percentage of both half axes,
  // to follow the tilt: 10 percent of a = 200 moves a slice pointing right by 20 pixels.
  auto offset = [&](const Slice& s, double& dx, double& dy) {
    SRGraphStyle* st = StyleOf(Item(Group(s.nGroup), s.nIndex), Group(s.nGroup));
    const int p = ExplodePercent(ExplodeKindOf(st));
    dx = std::cos(s.Mid()) * p * a / 100;
    dy = std::sin(s.Mid()) * p * b / 100;
  };
  auto styleOf = [&](const Slice& s) { return StyleOf(Item(Group(s.nGroup), s.nIndex), Group(s.nGroup)); };
  // Radial walls, farther first: each in the style of the slice whose edge faces the viewer.
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return std::sin(slices[x].dStart) < std::sin(slices[y].dStart); });
  for (size_t k : order) {
    const Slice& s = slices[k];
    const double dRimX = std::cos(s.dStart) * a;
    // On the left half an edge shows the slice that starts there, on the right the one that ends
    // there. Slice 0 starts at angle 0, on the right, so its wall belongs to the last slice.
    const size_t nOwner = dRimX < 0 ? k : (k == 0 ? slices.size() - 1 : k - 1);
    double dx, dy;
    offset(slices[nOwner], dx, dy);
    const int x0 = ChartTruncToInt(cx + dx), y0 = ChartTruncToInt(cy + dy);
    const int x1 = ChartTruncToInt(cx + dx + dRimX), y1 = ChartTruncToInt(cy + dy + std::sin(s.dStart) * b);
    const int de = ChartTruncToInt(e);
    POINT wall[5] = {{x0, y0}, {x1, y1}, {x1, y1 + de}, {x0, y0 + de}, {x0, y0}};
    SRGraphStyle* st = styleOf(slices[nOwner]);
    m_nColourIndex = (int)nOwner;
    FillPolygon(wall, 5, st, 0);
    DrawPolyline(wall, 5, st, 0);
  }
  // Front walls go in after all radial walls, from back to front by the middle of the slice, so
  // nearer ones cover farther ones.
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return std::sin(slices[x].Mid()) < std::sin(slices[y].Mid()); });
  for (size_t k : order) {
    const Slice& s = slices[k];
    double dx, dy;
    offset(s, dx, dy);
    std::vector<POINT> rim;
    Arc(rim, cx + dx, cy + dy, a, b, s.dStart, s.dStart + s.dSize, true);
    if (rim.empty()) continue;
    std::vector<POINT> wall = rim;
    for (auto it = rim.rbegin(); it != rim.rend(); ++it) wall.push_back({it->x, it->y + ChartTruncToInt(e)});
    wall.push_back(wall[0]);
    SRGraphDataList* pGroup = Group(s.nGroup);
    SRGraphStyle* st = StyleOf(Item(pGroup, s.nIndex), pGroup);
    m_nColourIndex = (int)k;
    if (m_pGraph != NULL) m_pGraph->AddPolygonFeedback(wall.data(), (int)wall.size(), s.nGroup, s.nIndex);
    FillPolygon(wall.data(), (int)wall.size(), st, 0);
    DrawPolyline(wall.data(), (int)wall.size(), st, 0);
  }
}

void SRGraphDisplay::DrawPie() {
  if (m_firstRange.m_dMin < 0) {
    FallBackToBars(true);
    return;
  }
  std::vector<Slice> slices;
  double dTotal;
  GetSlices(slices, dTotal);
  if (slices.empty()) {
    DrawImage();
    return;
  }
  const int f = GetGraphFamily();
  const int w = m_rcData.right - m_rcData.left, h = m_rcData.bottom - m_rcData.top;
  // LayoutPieLabels() leaves its radius in m_dPieRadius, so it has to run first for the pie to fit
  // its labels. Other families, or no radius, get 0.4 of the smaller side.
  const double a = (f == 0x01 || f == 0x09) && m_dPieRadius > 0 ? m_dPieRadius : std::min(w * 0.8 * 0.5, h * 0.8 * 0.5);
  const double t = (GetGraphType() == 0x04 ? 90.0 : m_style.m_dDisplayAngle) / 180.0 * kPi;
  // The tilt flattens the circle to half axes a and b, and e is the height of the wall. At 30
  // degrees with a = 200 and no fixed sizes, b is 100, d is 50 and e about 43; at 90 degrees b
  // equals a and the wall vanishes.
  const double b = std::sin(t) * a;
  const double d = (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) ? m_style.m_dMarkerHeight : b * 0.5;
  const double e = std::cos(t) * d;
  const int cx = m_rcData.left + w / 2;
  const double cy = m_rcData.top + h / 2 - e * 0.5;
  if (a - b >= 0.0001) DrawPieWalls(slices, cx, cy, a, b, e);
  const bool bFull = m_nResIndexCount == 1 && m_nResGroupCount == 1;
  std::vector<POINT> face;
  for (size_t k = 0; k < slices.size(); k++) {
    const Slice& s = slices[k];
    SRGraphDataList* pGroup = Group(s.nGroup);
    SRGraphStyle* st = StyleOf(Item(pGroup, s.nIndex), pGroup);
    const int p = ExplodePercent(ExplodeKindOf(st));
    PieFace(s, cx, cy, a, b, face, bFull);
    OffsetPoints(face.data(), (int)face.size(), ChartTruncToInt(std::cos(s.Mid()) * p * a / 100),
                 ChartTruncToInt(std::sin(s.Mid()) * p * b / 100));
    m_nColourIndex = (int)k;
    if (m_pGraph != NULL) m_pGraph->AddPolygonFeedback(face.data(), (int)face.size(), s.nGroup, s.nIndex);
    FillPolygon(face.data(), (int)face.size(), st, 0);
    DrawPolyline(face.data(), (int)face.size(), st, 0);
  }
  // Only inside labels are drawn here, over the finished slices; LayoutPieLabels() draws the
  // others itself.
  if ((m_style.m_nStateWord & (1 << 25)) && m_pLabelBlock != NULL) {
    m_pLabelBlock->SetDrawingPass(1);
    m_pLabelBlock->Draw(m_pDC, m_pWnd);
  }
}

void SRGraphDisplay::LayoutPieLabels() {
  if (((m_style.m_nObjectWord >> 4) & 0xF) == 0 || m_pDC == NULL) return;
  std::vector<Slice> slices;
  double dTotal;
  GetSlices(slices, dTotal);
  if (slices.empty()) return;
  double dThreshold = 0.0;
  if (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_RANGE) {
    const double L = m_dMinimum2;
    // 0 or more is a smallest value, -100 up to 0 a share of the total: -5 with a total of 200
    // gives 10. Anything lower sets no limit.
    dThreshold = L >= 0 ? L : (L < -100 ? 0.0 : -L * dTotal / 100);
  }
  const bool bInside = (m_style.m_nStateWord & (1 << 25)) != 0;
  const int w = m_rcData.right - m_rcData.left, h = m_rcData.bottom - m_rcData.top;
  const double v = bInside ? 0.9 : 0.6;
  double r = std::min(v * w * 0.5, v * h * 0.5);
  const double t = (GetGraphType() == 0x04 ? 90.0 : m_style.m_dDisplayAngle) / 180.0 * kPi;
  int cx, cy;
  Centre(cx, cy);
  SRGraphLabelBlock* block = LabelBlock();
  const CString strFormat = m_strExtra[0].IsEmpty() ? CString("%g") : m_strExtra[0];
  for (int nPass = 0; nPass < 2; nPass++) {
    // Inside labels lie 0.55 r back from the rim, at 0.45 r; outside ones stand clear of it by the
    // margin and 3 pixels.
    const double o = bInside ? -0.55 * r : m_dMarginX * 5 * 0.25 + 3;
    const double b = std::sin(t) * r, e = std::cos(t) * (b * 0.5);
    if (!bInside) {
      // Made anew in each pass because r changes; it reaches past the lower rim by the wall height
      // e.
      CRgn* pPie = new CRgn;
      pPie->CreateEllipticRgn(ChartTruncToInt(cx - r), ChartTruncToInt(cy - b), ChartTruncToInt(cx + r), ChartTruncToInt(cy + b + e));
      block->SetExclusionRegion(pPie);
    }
    double kMax = 1.0;
    int n = 0;
    for (const Slice& s : slices) {
      // The comparison is strict, so slices of value 0 get no label, and n counts just the labels
      // placed.
      if (!(s.dValue > dThreshold)) continue;
      SRGraphDataList* pGroup = Group(s.nGroup);
      SRGraphData* pData = Item(pGroup, s.nIndex);
      SRGraphStyle* st = StyleOf(pData, pGroup);
      const double k = ExplodeFactor(ExplodeKindOf(st));
      kMax = std::max(kMax, k);
      const int nKind = st != NULL ? st->m_nObjectWord & 0xF0 : 0x10;
      const CString strLabel = m_pGraph->GetDataLabel(s.nGroup, s.nIndex, 1);
      block->SetLabelText(PieLabelText(nKind, strFormat, strLabel, s.dValue, dTotal), n, m_pGraph->GetAnnotationKey());
      const double m = s.Mid();
      double y = cy + std::sin(m) * (k * b + o);
      if (std::sin(m) > 0) y += e;
      SRGraphLabel* p = block->GetLabel(n++);
      p->SetPixelPosition(ChartTruncToInt(cx + std::cos(m) * (k * r + o)), ChartTruncToInt(y));
      // Half an eighth is added to centre each anchor on its direction: 350 degrees gives 372.5 /
      // 45 = 8, and % 8 makes it 0, the same as for 10 degrees.
      p->SetAnchor((int)((Degrees(m) + 22.5) / 45.0) % 8);
    }
    block->TrimLabels(n);
    if (bInside) break;
    // Grow or shrink the pie to the room the labels leave, once.
    block->BeginDrawing(m_pDC, m_pWnd);
    RECT u = {ChartTruncToInt(cx - r), ChartTruncToInt(cy - b), ChartTruncToInt(cx + r), ChartTruncToInt(cy + b)};
    for (int i = 0; i < block->GetLabelCount(); i++) {
      SRGraphLabel* p = block->GetLabel(i);
      p->BeginDrawing(m_pDC, m_pWnd);
      p->ComputeShape(NULL, 5);
      RECT rc;
      p->GetBoundingRect(rc);
      if (!::IsRectEmpty(&rc)) ::UnionRect(&u, &u, &rc);
    }
    // M is the room left at the tightest side after the pie and all label boxes, less one pixel;
    // it is negative when something sticks out.
    const double M = std::min({u.left - m_rcData.left, u.top - m_rcData.top, m_rcData.right - u.right, m_rcData.bottom - u.bottom}) - 1;
    // Stops when the free room is no more than the margin. Otherwise the radius changes by M /
    // kMax, as the most exploded label moves kMax pixels for each pixel of radius: M = 22 and kMax
    // = 1.1 add 20. The second pass then places the labels at the new radius.
    if (nPass == 1 || (M >= 0 && m_dMarginX >= M / kMax)) break;
    r = std::max(r + M / kMax, 1.0);
  }
  if (!bInside) {
    block->SetDrawingPass(1);
    block->Draw(m_pDC, m_pWnd);
  }
  m_dPieRadius = r;
}
