// SRGraphFloor.cpp - charts on a floor in an oblique view: the groups stand in rows across
// the chart, the indexes come forward along a diagonal, each value a box or a ribbon piece.
#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "ChartGdi.h"
#include "ChartUtil.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGIndexScale.h"
#include "SRGraphLabelBlock.h"

using chartutil::In;
using chartutil::kTiny;

// The shading patterns of a floor drawing (options bit 28), loaded once per drawing. A bitmap
// that cannot be loaded leaves its brush empty and those faces unshaded.
class SRGraphFloorShades {
public:
  explicit SRGraphFloorShades(bool bWanted) {
    if (!bWanted) return;
    const UINT ids[4] = {IDB_SRG_RIBBON_LIGHT, IDB_SRG_BOX_TOP, IDB_SRG_BOX_SIDE, IDB_SRG_SHADOW};
    for (int i = 0; i < 4; i++) {
      CBitmap bitmap;
      if (LoadResourceBitmap(bitmap, MAKEINTRESOURCEA(ids[i]))) m_brushes[i] = ::CreatePatternBrush((HBITMAP)bitmap.GetSafeHandle());
    }
  }
  ~SRGraphFloorShades() {
    for (HBRUSH h : m_brushes)
      if (h != NULL) ::DeleteObject(h);
  }
  // Lays the pattern of a bitmap over a face with a raster operation (mask-pen darkens,
  // merge-pen lightens); nothing when shading is off or the pattern is missing.
  void Shade(CDC* pDC, const POINT* p, int n, UINT nBitmap, int nRop) const {
    HBRUSH h = Brush(nBitmap);
    if (h == NULL || pDC == NULL) return;
    HDC hDC = pDC->m_hDC;
    Selected brush(hDC, h), pen(hDC, ::GetStockObject(NULL_PEN));
    const int nOld = ::SetROP2(hDC, nRop);
    ::Polygon(hDC, p, n);
    ::SetROP2(hDC, nOld);
  }

private:
  HBRUSH Brush(UINT nBitmap) const {
    switch (nBitmap) {
      case IDB_SRG_RIBBON_LIGHT: return m_brushes[0];
      case IDB_SRG_BOX_TOP: return m_brushes[1];
      case IDB_SRG_BOX_SIDE: return m_brushes[2];
      case IDB_SRG_SHADOW: return m_brushes[3];
      default: return NULL;
    }
  }
  HBRUSH m_brushes[4] = {NULL, NULL, NULL, NULL};
};

// The pattern over a ribbon piece by its slope s (step across over the rise): steep pieces
// darken, flat ones lighten, the middle stays plain (0 for none).
UINT SRGraphDisplay::RibbonShade(double dSlope, int& nRop) {
  nRop = dSlope < 0.6 ? R2_MASKPEN : R2_MERGEPEN;
  if (dSlope < 0.3) return IDB_SRG_SHADOW;
  if (dSlope < 0.6) return IDB_SRG_BOX_SIDE;
  if (dSlope < 1.5) return 0;
  if (dSlope < 2.0) return IDB_SRG_RIBBON_LIGHT;
  return IDB_SRG_BOX_TOP;
}

SRGraphDisplay::FloorGeometry SRGraphDisplay::MakeFloor(bool bRibbons) {
  FloorGeometry f;
  const RECT& d = m_rcData;
  const double w = d.right - d.left, h = d.bottom - d.top;
  const int n = std::max(m_nResIndexCount, 1), g = std::max(m_nResGroupCount, 1);
  const int nSteps = bRibbons ? std::max(n - 1, 1) : n;
  const double fx = GetPrintScaleX(m_pDC), fy = GetPrintScaleY(m_pDC);
  const bool bFixed = (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) != 0;
  const double dBars = fx * m_style.m_dMarkerWidth * n;
  double fw = w * 0.4, fh = h / 2, dOffset = 0;
  f.dQ = w * 0.6 / nSteps;
  f.dR = w * 0.4 / g;
  if (bFixed && w * 0.6 >= dBars && w > 0) {
    fw = std::min(fy * m_style.m_dDepth * g, w - dBars);
    fh = h - dBars * h / w;
    dOffset = w / 2 - (dBars + fy * m_style.m_dDepth * g * 0.5);
    f.dQ = fx * m_style.m_dMarkerWidth;
    f.dR = fx * m_style.m_dDepth;
  }
  f.dLeft = d.left;
  f.dTop = d.top;
  f.bMirrored = In(GetGraphFamily(), {0x04, 0x06});
  if (In(GetGraphFamily(), {0x00, 0x01, 0x05, 0x07})) {
    f.dLeft += dOffset != 0 ? fx * n * m_style.m_dMarkerWidth + dOffset : w - fw;
  } else if (f.bMirrored) {
    f.dLeft += dOffset;
  }
  f.dRight = f.dLeft + fw;
  f.dBottom = f.dTop + fh;
  f.dV = (d.bottom - f.dBottom) / nSteps;
  return f;
}

int SRGraphDisplay::GetFloorRect(int) {
  const FloorGeometry f = MakeFloor(In(GetGraphType(), {0x0A, 0x11}));
  return ChartTruncToInt(f.dRight - f.dLeft);
}

// A face of a floor chart: registered for its value, filled and outlined.
void SRGraphDisplay::FloorFace(POINT* p, int nCount, int nGroup, int nIndex, SRGraphStyle* pStyle,
                               const SRGraphFloorShades* pShades, UINT nPattern, int nRop) {
  m_pGraph->AddPolygonFeedback(p, nCount, nGroup, nIndex);
  FillPolygon(p, nCount, pStyle, 0);
  if (pShades != NULL && nPattern != 0) pShades->Shade(m_pDC, p, nCount, nPattern, nRop);
  DrawPolyline(p, nCount, pStyle, 0);
}

void SRGraphDisplay::DrawFloorColumns() {
  if (!CanDrawValues()) return;
  if (AxisMinimum() < 0) {
    FallBackToBars(true);
    return;
  }
  const FloorGeometry f = MakeFloor(false);
  const double dMin = AxisMinimum(), scale = (f.dBottom - f.dTop) / m_dRangeA;
  const SRGraphFloorShades shades((m_style.m_nFlagsWord & SRG_DISPLAY_FLOOR_SHADING) != 0);
  const std::vector<int> order = GroupsBySize();
  // Index by index from the back, so that nearer columns cover farther ones.
  for (int k = 0; k < m_nResIndexCount; k++) {
    for (size_t r = 0; r < order.size(); r++) {
      const int g = order[r];
      SRGraphDataList* pGroup = Group(g);
      m_nColourIndex = g;
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + k);
      if (p == NULL) continue;
      SRGraphStyle* st = p->GetStyle()->m_nStyleWord != 0 ? p->GetStyle() : (pGroup != NULL ? pGroup->GetStyle() : NULL);
      const double hx = f.bMirrored ? f.dRight + (k + 1) * f.dQ - (r + 1) * f.dR : f.dLeft + r * f.dR - (k + 1) * f.dQ;
      const int h = ChartTruncToInt(hx), fr = ChartTruncToInt(hx + f.dR);
      const int gy = ChartTruncToInt(f.dBottom + (k + 1) * f.dV);
      const int e = ChartTruncToInt(gy - (ReadValue(p) - dMin) * scale);
      const int q = ChartTruncToInt(f.dQ), v = ChartTruncToInt(f.dV);
      POINT front[5] = {{h, gy}, {fr, gy}, {fr, e}, {h, e}, {h, gy}};
      FloorFace(front, 5, g, m_nResFirstIndex + k, st, &shades, IDB_SRG_BOX_SIDE, R2_MASKPEN);
      if (!f.bMirrored) {
        POINT side[5] = {{fr, gy}, {fr, e}, {fr + q, e - v}, {fr + q, gy - v}, {fr, gy}};
        POINT top[5] = {{fr, e}, {fr + q, e - v}, {h + q, e - v}, {h, e}, {fr, e}};
        FloorFace(side, 5, g, m_nResFirstIndex + k, st);
        FloorFace(top, 5, g, m_nResFirstIndex + k, st, &shades, IDB_SRG_BOX_TOP, R2_MERGEPEN);
      } else {
        POINT side[5] = {{h, gy}, {h, e}, {h - q, e - v}, {h - q, gy - v}, {h, gy}};
        POINT top[5] = {{h, e}, {h - q, e - v}, {fr - q, e - v}, {fr, e}, {h, e}};
        FloorFace(side, 5, g, m_nResFirstIndex + k, st);
        FloorFace(top, 5, g, m_nResFirstIndex + k, st, &shades, IDB_SRG_BOX_TOP, R2_MERGEPEN);
      }
    }
  }
}

void SRGraphDisplay::DrawFloorRibbons() {
  if (!CanDrawValues()) return;
  if (AxisMinimum() < 0 || m_nResIndexCount < 2) {
    FallBackToBars(true);
    return;
  }
  const FloorGeometry f = MakeFloor(true);
  const double dMin = AxisMinimum(), scale = (f.dBottom - f.dTop) / m_dRangeA;
  const int R = ChartTruncToInt(f.dR);
  const bool bWalls = GetGraphType() == 0x0A;
  const std::vector<int> order = GroupsBySize();
  const SRGraphFloorShades shades((m_style.m_nFlagsWord & SRG_DISPLAY_FLOOR_SHADING) != 0);
  std::vector<POINT> edge, floor;
  std::vector<int> indexes;
  std::vector<double> values;
  for (size_t r = 0; r < order.size(); r++) {
    const int g = order[r];
    SRGraphDataList* pGroup = Group(g);
    SRGraphStyle* st = pGroup != NULL ? pGroup->GetStyle() : NULL;
    m_nColourIndex = g;
    edge.clear();
    floor.clear();
    indexes.clear();
    values.clear();
    for (int k = 0; k < m_nResIndexCount; k++) {
      SRGraphData* p = Item(pGroup, m_nResFirstIndex + k);
      if (p == NULL) continue;
      const double x = f.bMirrored ? f.dRight + k * f.dQ - (r + 1) * f.dR : f.dLeft + (r + 1) * f.dR - k * f.dQ;
      const double yFloor = f.dBottom + k * f.dV;
      edge.push_back(POINT{ChartTruncToInt(x), ChartTruncToInt(yFloor - (ReadValue(p) - dMin) * scale)});
      floor.push_back(POINT{ChartTruncToInt(x), ChartTruncToInt(yFloor)});
      indexes.push_back(m_nResFirstIndex + k);
      values.push_back(ReadValue(p));
    }
    const int dx = f.bMirrored ? R : -R;
    for (size_t j = 1; j < edge.size(); j++) {
      const POINT a = edge[j - 1], b = edge[j];
      const POINT m = {(a.x + b.x) / 2, (a.y + b.y) / 2};
      POINT first[4] = {a, m, {m.x + dx, m.y}, {a.x + dx, a.y}}, second[4] = {m, b, {b.x + dx, b.y}, {m.x + dx, m.y}};
      m_pGraph->AddPolygonFeedback(first, 4, g, indexes[j - 1]);
      m_pGraph->AddPolygonFeedback(second, 4, g, indexes[j]);
      POINT band[5] = {a, b, {b.x + dx, b.y}, {a.x + dx, a.y}, a};
      FillPolygon(band, 5, st, 0);
      const double dRise = std::fabs(values[j] - values[j - 1]) * scale;
      int nRop = R2_COPYPEN;
      const UINT nPattern = RibbonShade(dRise > 0 ? f.dQ / dRise : 1e300, nRop);
      if (nPattern != 0) shades.Shade(m_pDC, band, 5, nPattern, nRop);
      DrawPolyline(band, 5, st, 0);
    }
    if (!bWalls || edge.size() < 2) continue;
    const POINT l = edge.back(), lf = floor.back();
    POINT cap[5] = {l, {l.x + dx, l.y}, {lf.x + dx, lf.y}, lf, l};
    FloorFace(cap, 5, g, indexes.back(), st, &shades, IDB_SRG_SHADOW, R2_MASKPEN);
    std::vector<POINT> wall(edge);
    wall.push_back(floor.back());
    wall.push_back(floor.front());
    wall.push_back(edge.front());
    FloorFace(wall.data(), (int)wall.size(), g, -1, st);
  }
}

// The labels of a floor chart: the value scale up the front edge of the side wall (its ticks
// give the value grid of both walls), the index labels down the free diagonal edge of the floor
// and the group names, turned upright, under the front end of each row. The first pass takes
// their room off the data rectangle; the second lays them out on the floor that is left.
void SRGraphDisplay::LayoutFloorLabels() {
  m_vTicks.clear();
  m_hTicks.clear();
  if (m_nResGroupCount < 1 || m_nResIndexCount < 1 || !(m_dRangeA > kTiny) || m_pDC == NULL) return;
  if (((m_style.m_nObjectWord >> 4) & 0xF) == 0) return;
  // A negative minimum leaves the floor for standing bars, which have their own labels.
  if (AxisMinimum() < 0) return;
  for (int nPass = 0; nPass < 2; nPass++) {
    const RECT before = m_rcData;
    RECT bounds = before;
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_VALUE_LABELS)) FloorValueLabels(nPass, bounds);
    if (!(m_style.m_nFlagsWord & (1 << 22))) FloorGroupLabels(nPass, bounds);
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CATEGORY_LABELS)) FloorIndexLabels(nPass, bounds);
    if (nPass == 1 || (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_INTERIOR)) continue;
    RECT rc = before;
    rc.left += std::max<int>(before.left - bounds.left, 0);
    rc.right -= std::max<int>(bounds.right - before.right, 0);
    rc.top += std::max<int>(before.top - bounds.top, 0);
    rc.bottom -= std::max<int>(bounds.bottom - before.bottom, 0);
    // Labels that would leave no room for the chart keep their place instead.
    if (rc.right - rc.left >= (before.right - before.left) / 4 && rc.bottom - rc.top >= (before.bottom - before.top) / 4)
      m_rcData = rc;
  }
}

// The corners the labels hang on: the front edge of the side wall and the free diagonal.
SRGraphDisplay::FloorEdges SRGraphDisplay::MakeFloorEdges() {
  const bool bRibbons = In(GetGraphType(), {0x0A, 0x11});
  const FloorGeometry f = MakeFloor(bRibbons);
  const int nSteps = bRibbons ? std::max(m_nResIndexCount - 1, 1) : m_nResIndexCount;
  FloorEdges e;
  e.f = f;
  e.nSteps = nSteps;
  const double q = f.dQ * nSteps * (f.bMirrored ? -1 : 1);
  e.yFront = m_rcData.bottom;
  e.xWallFront = ChartTruncToInt((f.bMirrored ? f.dRight : f.dLeft) - q);
  e.nWallHeight = ChartTruncToInt(f.dBottom) - ChartTruncToInt(f.dTop);
  e.back = POINT{ChartTruncToInt(f.bMirrored ? f.dLeft : f.dRight), ChartTruncToInt(f.dBottom)};
  e.front = POINT{ChartTruncToInt((f.bMirrored ? f.dLeft : f.dRight) - q), e.yFront};
  return e;
}

static void SRGraphFloorAddBounds(RECT& bounds, const RECT& b) {
  if (b.right <= b.left || b.bottom <= b.top) return;
  ::UnionRect(&bounds, &bounds, &b);
}

void SRGraphDisplay::FloorValueLabels(int nPass, RECT& bounds) {
  const FloorEdges e = MakeFloorEdges();
  SRGDecimalScale* v = ValueScale();
  v->SetStartPoint(e.xWallFront, e.yFront);
  v->SetEndPoint(e.xWallFront, e.yFront - e.nWallHeight);
  v->SetOtherSide(e.f.bMirrored ? 1 : 0);
  v->SetPositionList(&m_vTicks);
  v->SetPositionsWanted(1);
  ApplyLabelKind(v, 4);
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  v->SetLow(dMin);
  v->SetHigh(dMax);
  v->SetStep(m_dExtra[0]);  // the value-axis step; 0 lets the scale choose
  v->SetFormat(m_strExtra[1].IsEmpty() ? "%g" : (LPCSTR)m_strExtra[1]);
  v->SetFont(-std::max<int>((m_rcData.bottom - m_rcData.top) / 25, 1), 0, m_strFace);
  v->SetMargins(m_dMarginX * 5 * 0.25, m_dMarginY * 5 * 0.25);
  v->BeginDrawing(m_pDC, m_pWnd);
  v->BuildLabels();
  v->SetDrawingPass(nPass);
  v->Draw(m_pDC, m_pWnd);
  SRGraphFloorAddBounds(bounds, v->GetBounds());
}

void SRGraphDisplay::FloorIndexLabels(int nPass, RECT& bounds) {
  const FloorEdges e = MakeFloorEdges();
  m_bGroupCategories = false;
  SRGIndexScale* c = CategoryScale();
  // Ribbon points stand on the slot edges, columns in the middle of their slots.
  c->SetOnEdges(In(GetGraphType(), {0x0A, 0x11}) ? 1 : 0);
  c->SetStartPoint(e.back.x, e.back.y);
  c->SetEndPoint(e.front.x, e.front.y);
  // Outside the floor: the labels turn away from the rows, to the right of a diagonal running
  // down to the left and to the left of a mirrored one.
  c->SetOtherSide(e.f.bMirrored ? 0 : 1);
  c->SetPositionList(&m_hTicks);
  c->SetPositionsWanted(1);
  ApplyLabelKind(c, 5);
  c->SetFont(-std::max<int>((m_rcData.bottom - m_rcData.top) / 25, 1), 0, m_strFace);
  c->SetDataRange(m_nFirstIndex, m_nLastIndex, m_nFirstGroup, m_nLastGroup);
  c->SetIndexStep(m_nIndexStep);
  c->SetMargins(m_dMarginX * 5 * 0.25, m_dMarginY * 5 * 0.25);
  c->SetPass(nPass);
  c->BeginDrawing(m_pDC, m_pWnd);
  c->BuildLabels();
  c->SetDrawingPass(nPass);
  c->Draw(m_pDC, m_pWnd);
  SRGraphFloorAddBounds(bounds, c->GetBounds());
}

void SRGraphDisplay::FloorGroupLabels(int nPass, RECT& bounds) {
  const FloorEdges e = MakeFloorEdges();
  SRGraphLabelBlock* b = LabelBlock();
  const std::vector<int> order = GroupsBySize();
  const int nKey = m_pGraph != NULL ? m_pGraph->GetAnnotationKey() : 0;
  const int nGap = ChartTruncToInt(GetMarginY());
  const double xRowFront = e.f.bMirrored ? e.f.dRight + e.f.dQ * e.nSteps : e.f.dLeft - e.f.dQ * e.nSteps;
  for (size_t r = 0; r < order.size(); r++) {
    b->SetLabelText(m_pGraph != NULL ? (LPCSTR)m_pGraph->GetGroupLabel(order[r], nKey) : "", (int)r, nKey);
    SRGraphLabel* p = b->GetLabel((int)r);
    const double x = e.f.bMirrored ? xRowFront - (r + 0.5) * e.f.dR : xRowFront + (r + 0.5) * e.f.dR;
    p->SetPixelPosition(ChartTruncToInt(x), e.yFront + nGap);
    // Upright under the row: reading upwards and ending at the floor, or mirrored downwards.
    p->SetRotation(e.f.bMirrored ? 270.0 : 90.0);
    p->SetAnchor(e.f.bMirrored ? 0 : 4);
  }
  b->TrimLabels((int)order.size());
  b->SetFont(-std::max<int>((m_rcData.bottom - m_rcData.top) / 25, 1), 0, m_strFace);
  b->SetDrawingPass(nPass);
  b->Draw(m_pDC, m_pWnd);
  SRGraphFloorAddBounds(bounds, b->GetBounds());
}

// Back wall, side wall and floor (frame types 0x01, 0x06, 0x07), or the floor alone.
void SRGraphDisplay::DrawFloorFrame() {
  if (m_pDC == NULL || m_nResIndexCount < 1 || m_nResGroupCount < 1) return;
  const bool bRibbons = In(GetGraphType(), {0x0A, 0x11});
  const FloorGeometry f = MakeFloor(bRibbons);
  const int nSteps = bRibbons ? std::max(m_nResIndexCount - 1, 1) : m_nResIndexCount;
  const int L = ChartTruncToInt(f.dLeft), T = ChartTruncToInt(f.dTop), Rt = ChartTruncToInt(f.dRight), B = ChartTruncToInt(f.dBottom);
  const int q = ChartTruncToInt(f.dQ * nSteps) * (f.bMirrored ? -1 : 1), yFront = m_rcData.bottom;
  HDC hDC = m_pDC->m_hDC;
  CPen* pPen = GetPen(PS_SOLID, 1, m_style.m_crLine);
  HBRUSH hBrush = (m_style.m_nFlagsWord & SRG_DISPLAY_BACKGROUND) ? ::CreateSolidBrush(m_style.m_crColour1) : NULL;
  {
    Selected pen(hDC, pPen != NULL ? pPen->GetSafeHandle() : ::GetStockObject(BLACK_PEN));
    Selected brush(hDC, hBrush != NULL ? (HGDIOBJ)hBrush : ::GetStockObject(NULL_BRUSH));
    const int nFamily = GetGraphFamily();
    const int xSide = f.bMirrored ? Rt : L;
    if (In(nFamily, {0x01, 0x06, 0x07})) {
      ::Rectangle(hDC, L, T, Rt + 1, B + 1);
      POINT side[4] = {{xSide, T}, {xSide, B}, {xSide - q, yFront}, {xSide - q, yFront - (B - T)}};
      ::Polygon(hDC, side, 4);
    }
    POINT floor[4] = {{L, B}, {Rt, B}, {Rt - q, yFront}, {L - q, yFront}};
    ::Polygon(hDC, floor, 4);
    if (In(nFamily, {0x01, 0x06, 0x07})) DrawFloorGrid();
  }
  if (hBrush != NULL) ::DeleteObject(hBrush);
}

// Value ticks on the side wall's front edge, value grid lines across the side and back walls,
// index grid lines across the floor and up the side wall; mirrored, all run the other way.
void SRGraphDisplay::DrawFloorGrid() {
  const FloorEdges e = MakeFloorEdges();
  HDC hDC = m_pDC->m_hDC;
  const int s = e.f.bMirrored ? -1 : 1;  // +1: the walls lie to the right of the front edge
  const int xSide = ChartTruncToInt(e.f.bMirrored ? e.f.dRight : e.f.dLeft);
  const int xFar = ChartTruncToInt(e.f.bMirrored ? e.f.dLeft : e.f.dRight);
  const int nDepth = e.yFront - ChartTruncToInt(e.f.dBottom);
  const int nFloor = ChartTruncToInt(e.f.dRight) - ChartTruncToInt(e.f.dLeft);
  if (!(m_style.m_nFlagsWord & (1 << 11))) {
    CPen* pFrame = GetPen(PS_SOLID, 1, m_style.m_crLine);
    Selected pen(hDC, pFrame != NULL ? pFrame->GetSafeHandle() : ::GetStockObject(BLACK_PEN));
    const int nTick = ChartTruncToInt(GetMarginX());
    for (const POINT& t : m_vTicks) ::MoveToEx(hDC, e.xWallFront, t.y, NULL), ::LineTo(hDC, e.xWallFront - s * nTick, t.y);
  }
  CPen* pGrid = GetPen(PS_SOLID, 1, m_style.m_crSecondLine);
  Selected pen(hDC, pGrid != NULL ? pGrid->GetSafeHandle() : ::GetStockObject(BLACK_PEN));
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CIRCLES))
    for (const POINT& t : m_vTicks) {
      const POINT line[3] = {{e.xWallFront, t.y}, {xSide, t.y - nDepth}, {xFar, t.y - nDepth}};
      ::Polyline(hDC, line, 3);
    }
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_SPOKES))
    for (const POINT& t : m_hTicks) {
      const POINT line[3] = {{t.x, t.y}, {t.x - s * nFloor, t.y}, {t.x - s * nFloor, t.y - e.nWallHeight}};
      ::Polyline(hDC, line, 3);
    }
}
