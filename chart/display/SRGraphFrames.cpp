// SRGraphFrames.cpp - the frame and axis-label routines of the data display for charts with a
// category axis and a value axis: labels first (they shrink the data rectangle and fill the
// tick lists), then the flat or deep frame with ticks and grid lines at those positions.
#include <algorithm>
#include <cmath>

#include "ChartGdi.h"
#include "ChartArchive.h"
#include "SRGGridLines.h"
#include "SRGIndexScale.h"
#include "SRGraph.h"
#include "SRGraphDisplay.h"
#include "ChartUtil.h"

using chartutil::In;
using chartutil::kTiny;

namespace {


}  // namespace

bool SRGraphDisplay::FrameHasDepth(bool bLying) {
  const int f = GetGraphFamily(), t = GetGraphType();
  if (In(t, {0x0F, 0x10})) return true;
  return bLying ? In(f, {0x10, 0x16}) : In(f, {0x0B, 0x0D, 0x14, 0x15});
}

void SRGraphDisplay::FrameDepth(int& dx, int& dy, bool bLying) {
  dx = dy = 0;
  if (!FrameHasDepth(bLying)) return;
  const double d = (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) ? m_style.m_dDepth : 10.0;
  dx = ChartTruncToInt(GetPrintScaleX(m_pDC) * d + 0.5);
  dy = ChartTruncToInt(GetPrintScaleY(m_pDC) * d + 0.5);
}

// The label kind of an axis scale (object word bits 4-7): 0xa0 pushes overlapping labels
// away when the display's options bit asks for it, 0x90 hides them.
void SRGraphDisplay::ApplyLabelKind(SRGraphLabelBlock* p, int nOptionBit) {
  const int nKind = (m_style.m_nFlagsWord & (1 << nOptionBit)) ? 0xA0 : 0x90;
  p->GetStyle()->m_nObjectWord = (p->GetStyle()->m_nObjectWord & ~0xF0) | nKind;
}

bool SRGraphDisplay::DateValueAxis(bool bLying) {
  const int f = GetGraphFamily();
  if (f == 0x1B) return true;
  if (GetGraphType() == 0x1E) return f == 0x19;
  return bLying ? In(f, {0x16, 0x17}) : In(f, {0x12, 0x13, 0x14, 0x15});
}

bool SRGraphDisplay::ValueLabelsRight() { return In(GetGraphFamily(), {0x0C, 0x0D, 0x13, 0x15}); }

// Index labels, or group labels for the group stacks and floating bars.
SRGIndexScale* SRGraphDisplay::CategoryScale() {
  SRGIndexScale* p = dynamic_cast<SRGIndexScale*>(m_pScaleB);
  if (p != NULL && (dynamic_cast<SRGGroupScale*>(p) != NULL) != m_bGroupCategories) p = NULL;
  if (p == NULL) {
    p = m_bGroupCategories ? new SRGGroupScale : new SRGIndexScale;
    p->SetGraph(m_pGraph);
    p->GetStyle()->m_nFrameWord = 0;
    SetScaleObjectB(p);
  }
  return p;
}

// Category labels along one edge: their room is taken off the data rectangle in pass 0.
void SRGraphDisplay::PlaceCategoryLabels(int nPass, bool bLying, int dx, int dy) {
  SRGIndexScale* c = CategoryScale();
  const RECT r = m_rcData;
  const int t = GetGraphType();
  c->SetOnEdges(In(t, {0x01, 0x06, 0x0E, 0x18, 0x1F, 0x23, 0x24}) ? 1 : 0);
  if (bLying) {
    c->SetStartPoint(r.left, r.bottom);
    c->SetEndPoint(r.left, r.top + dy);
  } else {
    c->SetStartPoint(r.left, r.bottom);
    c->SetEndPoint(r.right - dx, r.bottom);
  }
  c->SetPositionList(bLying ? &m_vTicks : &m_hTicks);
  c->SetPositionsWanted(1);
  ApplyLabelKind(c, 5);
  c->SetFont(-std::max<int>((r.bottom - r.top) / 25, 1), 0, m_strFace);
  c->SetDataRange(m_nFirstIndex, m_nLastIndex, m_nFirstGroup, m_nLastGroup);
  c->SetIndexStep(m_nIndexStep);
  c->SetMargins(m_dMarginX * 5 * 0.25, m_dMarginY * 5 * 0.25);
  c->SetPass(nPass);
  c->BeginDrawing(m_pDC, m_pWnd);
  c->BuildLabels();
  // Pass 0 measures (the labels fill the bounds without painting), pass 1 draws.
  c->SetDrawingPass(nPass);
  c->Draw(m_pDC, m_pWnd);
  if (nPass == 1) return;
  if (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_INTERIOR) return;
  const RECT b = c->GetBounds();
  const int nText = std::max<int>((r.bottom - r.top) / 25, 1);
  if (bLying) {
    const int w = b.right - b.left + nText;
    if (w < m_rcData.right - m_rcData.left) m_rcData.left += w;
  } else {
    const int h = b.bottom - b.top + nText;
    if (h < m_rcData.bottom - m_rcData.top) m_rcData.bottom -= h;
    const int nRight = b.right - m_rcData.right, nLeft = m_rcData.left - b.left;
    if (nRight > 0 && nRight < m_rcData.right - m_rcData.left) m_rcData.right -= nRight;
    if (nLeft > 0 && nLeft < m_rcData.right - m_rcData.left) m_rcData.left += nLeft;
  }
}

// Value labels along the other edge (the right one for the right-side frame types).
void SRGraphDisplay::PlaceValueLabels(int nPass, bool bLying, int dx, int dy, int nCategoryRoom) {
  const bool bDate = DateValueAxis(bLying);
  SRGDecimalScale* v = ValueScale(bDate);
  const RECT r = m_rcData;
  const bool bRight = !bLying && ValueLabelsRight();
  if (bLying) {
    v->SetStartPoint(r.left, r.bottom);
    v->SetEndPoint(r.right - dx, r.bottom);
  } else if (bRight) {
    v->SetStartPoint(r.right, r.bottom - dy);
    v->SetEndPoint(r.right, r.top);
  } else {
    v->SetStartPoint(r.left, r.bottom);
    v->SetEndPoint(r.left, r.top + dy);
  }
  v->SetOtherSide(bRight ? 1 : 0);
  v->SetPositionList(bLying ? &m_hTicks : &m_vTicks);
  v->SetPositionsWanted(1);
  ApplyLabelKind(v, 4);
  double dMin, dMax;
  GetValueAxis(dMin, dMax);
  double dStep = m_dExtra[0];  // the value-axis step; 0 lets the scale choose
  const int t = GetGraphType();
  if (In(t, {0x2F, 0x30, 0x31, 0x32})) {
    dMin = 0.0, dMax = 100.0;
    if (!(dStep > 0)) dStep = 5.0;
  }
  v->SetLow(dMin);
  v->SetHigh(dMax);
  v->SetStep(dStep);
  // Without a format of its own a date axis picks one by its range.
  v->SetFormat(m_strExtra[1].IsEmpty() ? (bDate ? "" : "%g") : (LPCSTR)m_strExtra[1]);
  v->SetFont(-std::max<int>((r.bottom - r.top) / 25, 1), 0, m_strFace);
  v->SetMargins(m_dMarginX * 5 * 0.25, m_dMarginY * 5 * 0.25);
  v->BeginDrawing(m_pDC, m_pWnd);
  v->BuildLabels();
  // Pass 0 measures (the labels fill the bounds without painting), pass 1 draws.
  v->SetDrawingPass(nPass);
  v->Draw(m_pDC, m_pWnd);
  if (nPass == 1) return;
  if (m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_INTERIOR) return;
  const RECT b = v->GetBounds();
  const int nText = std::max<int>((r.bottom - r.top) / 25, 1);
  if (bLying) {
    const int h = b.bottom - b.top + nText;
    if (h >= 1 && h < m_rcData.bottom - m_rcData.top) m_rcData.bottom -= h;
    return;
  }
  // The room is what the labels reach beyond the axis line, less what is already taken.
  const int nReach = bRight ? (int)(b.right - r.right) : (int)(r.left - b.left);
  const int w = std::max(nReach, (int)(b.right - b.left)) + nText - nCategoryRoom;
  if (w >= 1 && w < m_rcData.right - m_rcData.left) {
    if (bRight)
      m_rcData.right -= w;
    else
      m_rcData.left += w;
  }
  if (b.top < m_rcData.top && b.bottom > b.top) m_rcData.top += std::min<int>(m_rcData.top - b.top, (m_rcData.bottom - m_rcData.top) / 2);
}

void SRGraphDisplay::LayoutCategoryAxes(bool bLying, bool bGroups) {
  m_bGroupCategories = bGroups;
  if (!(m_dRangeA > kTiny) || ((m_style.m_nObjectWord >> 4) & 0xF) == 0 || m_pDC == NULL) return;
  int dx, dy;
  FrameDepth(dx, dy, bLying);
  for (int nPass = 0; nPass < 2; nPass++) {
    const RECT before = m_rcData;
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CATEGORY_LABELS)) PlaceCategoryLabels(nPass, bLying, dx, dy);
    // What the category labels took on the value axis's side counts for the value labels too.
    const int nTaken = ValueLabelsRight() ? (int)(before.right - m_rcData.right) : (int)(m_rcData.left - before.left);
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_VALUE_LABELS)) PlaceValueLabels(nPass, bLying, dx, dy, std::max(nTaken, 0));
  }
}

void SRGraphDisplay::LayoutAxisLabels() { LayoutCategoryAxes(false); }

void SRGraphDisplay::LayoutHorizontalAxisLabels() { LayoutCategoryAxes(true); }

void SRGraphDisplay::LayoutGroupStackLabels() { LayoutCategoryAxes(false, true); }

void SRGraphDisplay::LayoutHorizontalGroupStackLabels() { LayoutCategoryAxes(true, true); }

// One group label per start and end pair up the left edge, the values along the bottom.
void SRGraphDisplay::LayoutFloatingBarLabels() { LayoutCategoryAxes(true, true); }

void SRGraphDisplay::DrawTickList(const SRGPositionList& ticks, int nSide) {
  if (ticks.empty()) return;
  SRGTickMarks t;
  t.SetGraph(m_pGraph);
  SRGPositionList list = ticks;
  t.SetPositions(&list);
  t.SetLength(ChartTruncToInt(GetMarginX()));
  t.SetMajorColour(m_style.m_crLine);
  t.SetSide(nSide);
  t.SetDrawingPass(1);
  t.Draw(m_pDC, m_pWnd);
}

void SRGraphDisplay::DrawFrame2D() {
  if (m_pDC == NULL) return;
  HDC hDC = m_pDC->m_hDC;
  const RECT r = m_rcData;
  if (m_style.m_nFlagsWord & SRG_DISPLAY_BACKGROUND) {
    RECT rc = {r.left, r.top, r.right + 1, r.bottom + 1};
    HBRUSH hBrush = ::CreateSolidBrush(m_style.m_crColour1);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
  }
  Selected brush(hDC, ::GetStockObject(NULL_BRUSH));
  if (!(m_style.m_nFlagsWord & (1 << 11))) DrawTickList(m_vTicks, ValueLabelsRight() ? 0 : 1);
  if (!(m_style.m_nFlagsWord & (1 << 12))) DrawTickList(m_hTicks, 0);
  CPen* pGrid = GetPen(PS_SOLID, 1, m_style.m_crSecondLine);
  {
    Selected pen(hDC, pGrid != NULL ? pGrid->GetSafeHandle() : NULL);
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CIRCLES))
      for (const POINT& p : m_vTicks) ::MoveToEx(hDC, r.left, p.y, NULL), ::LineTo(hDC, r.right, p.y);
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_SPOKES))
      for (const POINT& p : m_hTicks) ::MoveToEx(hDC, p.x, r.bottom, NULL), ::LineTo(hDC, p.x, r.top);
  }
  CPen* pFrame = GetPen(PS_SOLID, std::max(m_style.m_nLineWidth, 1), m_style.m_crLine);
  Selected pen(hDC, pFrame != NULL ? pFrame->GetSafeHandle() : NULL);
  ::Rectangle(hDC, r.left, r.top, r.right + 1, r.bottom + 1);
}

void SRGraphDisplay::DrawFrameHorizontal() { DrawFrame2D(); }

void SRGraphDisplay::DrawFrame3D() {
  if (m_pDC == NULL) return;
  HDC hDC = m_pDC->m_hDC;
  int dx, dy;
  FrameDepth(dx, dy, false);
  const RECT f = {m_rcData.left, m_rcData.top + dy, m_rcData.right - dx, m_rcData.bottom};  // front
  const RECT b = {f.left + dx, f.top - dy, f.right + dx, f.bottom - dy};                   // back wall
  const bool bRight = In(GetGraphFamily(), {0x0D, 0x15});
  CPen* pFrame = GetPen(PS_SOLID, std::max(m_style.m_nLineWidth, 1), m_style.m_crLine);
  CPen* pGrid = GetPen(PS_SOLID, 1, m_style.m_crSecondLine);
  if (m_style.m_nFlagsWord & SRG_DISPLAY_BACKGROUND) {
    const POINT silhouette[7] = {{f.left, f.bottom}, {f.left, f.top}, {b.left, b.top}, {b.right, b.top},
                                 {b.right, b.bottom}, {f.right, f.bottom}, {f.left, f.bottom}};
    HBRUSH hBrush = ::CreateSolidBrush(m_style.m_crColour1);
    {
      Selected br(hDC, hBrush), pn(hDC, ::GetStockObject(NULL_PEN));
      ::Polygon(hDC, silhouette, 7);
    }
    ::DeleteObject(hBrush);
  }
  Selected brush(hDC, ::GetStockObject(NULL_BRUSH));
  const int nTick = ChartTruncToInt(GetMarginX());
  {
    Selected pen(hDC, pFrame != NULL ? pFrame->GetSafeHandle() : NULL);
    if (!(m_style.m_nFlagsWord & (1 << 11)))
      for (const POINT& p : m_vTicks) {
        if (bRight)  // the right value axis runs up the back wall's right edge
          ::MoveToEx(hDC, b.right, p.y, NULL), ::LineTo(hDC, b.right + nTick, p.y);
        else
          ::MoveToEx(hDC, f.left, p.y, NULL), ::LineTo(hDC, f.left - nTick, p.y);
      }
    if (!(m_style.m_nFlagsWord & (1 << 12)))
      for (const POINT& p : m_hTicks) ::MoveToEx(hDC, p.x, f.bottom, NULL), ::LineTo(hDC, p.x, f.bottom + nTick);
  }
  {
    Selected pen(hDC, pGrid != NULL ? pGrid->GetSafeHandle() : NULL);
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_CIRCLES))
      for (const POINT& p : m_vTicks) {
        const int y = p.y;
        const POINT line[3] = {{f.left, y}, {b.left, y - dy}, {b.right, y - dy}};
        const POINT lineRight[3] = {{b.right, y}, {b.left, y}, {f.left, y + dy}};
        ::Polyline(hDC, bRight ? lineRight : line, 3);
      }
    if (!(m_style.m_nFlagsWord & SRG_DISPLAY_NO_SPOKES))
      for (const POINT& p : m_hTicks) {
        const POINT line[3] = {{p.x, f.bottom}, {p.x + dx, b.bottom}, {p.x + dx, b.top}};
        ::Polyline(hDC, line, 3);
      }
  }
  Selected pen(hDC, pFrame != NULL ? pFrame->GetSafeHandle() : NULL);
  ::Rectangle(hDC, b.left, b.top, b.right + 1, b.bottom + 1);
  const POINT floor[4] = {{f.left, f.bottom}, {f.right, f.bottom}, {b.right, b.bottom}, {b.left, b.bottom}};
  ::Polygon(hDC, floor, 4);
  const POINT side[4] = {{f.left, f.bottom}, {f.left, f.top}, {b.left, b.top}, {b.left, b.bottom}};
  const POINT sideRight[4] = {{f.right, f.bottom}, {f.right, f.top}, {b.right, b.top}, {b.right, b.bottom}};
  ::Polygon(hDC, bRight ? sideRight : side, 4);
}
