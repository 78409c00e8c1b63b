// SRGViewMouse.cpp - the chart views' mouse: read-out, value drag, rubber-band zoom and undo.
#include "SRGViewMouse.h"

#include <afxext.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CSelectQuery.h"
#include "SECComDoc.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphTip.h"

namespace {

// Turns mouse and timer messages into a delayed read-out tip, a drag of chart values, or a
// rubber-band zoom with undo. A button press hit-tests the chart and starts a drag or a band,
// moves feed whichever is running, and the release ends it. Points become logical on entry and go
// back to client or screen coordinates for drawing, tips and cursor clipping. ZoomBand pushes each
// display's old range and scales on a stack, and Unzoom pops them. A band is drawn by inverting
// pixels, so a second call with the same points erases it; m_bBandShown records whether that is
// due.
const UINT_PTR kViewMouseReadoutTimer = 3860;
// A total below about 1.1e-14, negative ones included, is treated as no total, so the read-out
// leaves the percentage out instead of dividing by it.
const double kViewMouseTipTiny = 50 * 2.220446e-16;

}  // namespace

// The stack owns its records, so zooms that were never undone are deleted here. The loop relies on
// Pop answering NULL once the stack is empty.
SRGViewMouse::~SRGViewMouse() {
  while (CObject* p = m_zoomStack.Pop()) delete p;
}

// Adds the scroll origin: client x 40 in a view scrolled right by 200 is logical x 240.
POINT SRGViewMouse::Logical(CPoint point) {
  const POINT o = m_pOwner->MouseOrigin();
  return {point.x + o.x, point.y + o.y};
}

// Goes the other way and on to the screen, because the tip window is placed in screen coordinates.
POINT SRGViewMouse::ToScreen(POINT logical) {
  const POINT o = m_pOwner->MouseOrigin();
  POINT pt = {logical.x - o.x, logical.y - o.y};
  m_pView->ClientToScreen(&pt);
  return pt;
}

// Starts the waiting time again and hides the current tip, so a read-out appears only after the
// mouse has rested for m_nTipDelay milliseconds.
void SRGViewMouse::RestartReadout(POINT logical) {
  if (m_bTimerRunning) m_pView->KillTimer(kViewMouseReadoutTimer);
  SRGraphTip& tip = m_pOwner->MouseTip();
  if (tip.GetSafeHwnd() != NULL && tip.IsShown()) tip.HideTip();
  // SetTimer answers 0 on failure; the flag then stays off and no timer is killed later that was
  // never started.
  m_bTimerRunning = m_pView->SetTimer(kViewMouseReadoutTimer, m_nTipDelay, NULL) != 0;
  m_ptLastMouse = logical;
}

BOOL SRGViewMouse::OnMouseMove(UINT nFlags, CPoint point) {
  const POINT pt = Logical(point);
  // Windows also sends move messages when the mouse has not moved, for instance when a window
  // appears beneath it. Without this test the tip could hide itself by being shown. The points
  // compared are logical, so scrolling under a still mouse counts as a move.
  if (pt.x == m_ptLastMouse.x && pt.y == m_ptLastMouse.y) return FALSE;
  // Comes before the tracking calls: TrackDrag may show its own tip, which this call would
  // otherwise hide at once.
  RestartReadout(pt);
  if (m_bDragging) TrackDrag(nFlags, pt.x, pt.y);
  if (m_bZooming) TrackZoomBand(pt.x, pt.y);
  return TRUE;
}

BOOL SRGViewMouse::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kViewMouseReadoutTimer) return FALSE;
  // Windows timers repeat, so the first tick stops this one and each rest of the mouse gives one
  // read-out.
  m_pView->KillTimer(kViewMouseReadoutTimer);
  m_bTimerRunning = FALSE;
  SRGraph* pGraph = m_pOwner->MouseGraph();
  SRGraphFeedback* pHit = pGraph != NULL ? pGraph->HitTest(m_ptLastMouse.x, m_ptLastMouse.y) : NULL;
  if (pHit != NULL) ShowDataTip(pHit);
  return TRUE;
}

// Looks for the first display whose data range holds the item and words the text by that display's
// graph type. The text is empty without a chart, a hit or such a display, and ShowDataTip then
// shows nothing.
CString SRGViewMouse::DataTipText(SRGraphFeedback* pFeedback) {
  SRGraph* pGraph = m_pOwner->MouseGraph();
  CString s;
  if (pGraph == NULL || pFeedback == NULL) return s;
  const int i = pFeedback->GetIndex(), g = pFeedback->GetGroup();
  SRGraphDisplay* pDisplay = NULL;
  for (int n = 0; pDisplay == NULL; n++) {
    SRGraphComponent* p = pGraph->FindComponent(n, SRG_TYPE_DISPLAY);
    if (p == NULL) return s;
    if (p->InDataRange(i, g)) pDisplay = dynamic_cast<SRGraphDisplay*>(p);
  }
  if (pDisplay == NULL) return s;
  // A negative index or group reads as 0.0 instead of reaching into the chart.
  auto v = [&](int nIndex, int nGroup) {
    if (nIndex < 0 || nGroup < 0) return 0.0;
    return pGraph->GetGroup(nGroup, 1)->GetAt(nIndex, 1)->GetValue(0);
  };
  int r[4];
  pDisplay->GetDataRange(r);  // first and last index, first and last group
  const int t = pDisplay->GetGraphType();
  // The item's place, 0 to 3, in its run of four groups, counted from the display's first group; a
  // negative first group counts as 0. With first group 2, group 5 gives 3. The added 4 keeps the
  // result positive, since % keeps the sign: group 1 gives -1, then 3.
  const int nMember = ((g - (r[2] < 0 ? 0 : r[2])) % 4 + 4) % 4;
  switch (t) {
    // These types keep a pair in neighbouring indexes of one group; the types below keep it in
    // neighbouring groups at one index. TrackDrag writes its pairs by the same rule.
    case 0x13: case 0x14: case 0x20: case 0x21: s.Format(" (%.2f, %.2f) ", v(i, g), v(i + 1, g)); break;
    case 0x15: case 0x22:
      s.Format(m_settings.nPairDecimals == 4 ? " (%.2f, %.4f) " : " (%.2f, %.2f) ", v(i, g), v(i, g + 1));
      break;
    case 0x29: s.Format(" (%.2f, %.2f), Radius = %.2f ", v(i, g), v(i, g + 1), v(i, g + 2)); break;
    case 0x2A: s.Format(" (%.2f, %.2f), Area = %.2f ", v(i, g), v(i, g + 1), v(i, g + 2)); break;
    case 0x2B: case 0x2C:
      if (nMember == 2) s = "Drag to change direction";
      else s.Format(" (%.2f, %.2f), Angle = %.2f, Magnitude = %.2f ", v(i, g), v(i, g + 1), v(i, g + 2), v(i, g + 3));
      break;
    case 0x2D:
      if (nMember == 2) s = "Drag to change direction";
      else s.Format(" (%.2f, %.2f), (%.2f, %.2f) ", v(i, g), v(i, g + 1), v(i, g + 2), v(i, g + 3));
      break;
    case 0x2F: case 0x30: case 0x31: case 0x32: {
      // Types 0x2F and 0x30 total one index over the groups, 0x31 and 0x32 one group over the
      // indexes. A negative bound in the data range is open and stands for the first or last
      // existing entry.
      const bool bOverGroups = t == 0x2F || t == 0x30;
      const int nLast = bOverGroups ? (r[3] < 0 ? pGraph->GetGroupCount() - 1 : r[3]) : (r[1] < 0 ? pGraph->GetIndexCount() - 1 : r[1]);
      double dSum = 0;
      for (int k = bOverGroups ? (r[2] < 0 ? 0 : r[2]) : (r[0] < 0 ? 0 : r[0]); k <= nLast; k++) {
        SRGraphDataList* pGroup = bOverGroups ? (k < pGraph->GetGroupCount() ? pGraph->GetGroup(k, 0) : NULL) : pGraph->GetGroup(g, 0);
        const int nIndex = bOverGroups ? i : k;
        // Groups that do not exist, groups too short for the index and null items are left out of
        // the total.
        if (pGroup == NULL || nIndex >= pGroup->GetCount()) continue;
        SRGraphData* p = pGroup->GetAt(nIndex, 0);
        if (p != NULL && !p->IsNull()) dSum += p->GetValue(0);
      }
      if (dSum < kViewMouseTipTiny) s.Format("Index=%d Group=%d ", i, g);
      else s.Format("Index=%d Group=%d, %.2f %%", i, g, 100 * v(i, g) / dSum);
      break;
    }
    default:
      if (i >= 0 && g >= 0) s.Format("Index=%d Group=%d Value=%.2f", i, g, v(i, g));
      else s.Format("Index=%d Group=%d ", i, g);
      break;
  }
  return s;
}

void SRGViewMouse::ShowDataTip(SRGraphFeedback* pFeedback) {
  const CString s = DataTipText(pFeedback);
  if (s.IsEmpty()) return;
  const POINT pt = ToScreen(m_ptLastMouse);
  m_pOwner->MouseTip().ShowTip(s, pt.x, pt.y, m_pView);
}

// ---- zooming -----------------------------------------------------------------------------------

namespace {

// The tolerance grows with the larger number: near 1000 the two may differ by about 1.1e-11. Two
// zeros count as the same.
bool SRGViewMouseSame(double a, double b) {
  const double m = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= 50 * 2.220446049250313e-16 * m;
}

// Counts displays only, in the order FindComponent gives them, so that Unzoom can find the display
// again by this number without keeping a pointer.
int SRGViewMouseOrdinal(SRGraph* pGraph, SRGraphComponent* pDisplay) {
  for (int n = 0;; n++) {
    SRGraphComponent* p = pGraph->FindComponent(n, SRG_TYPE_DISPLAY);
    if (p == NULL) return 0;
    if (p == pDisplay) return n;
  }
}

const double kViewMouseBandPi2 = 6.2831852;

// The angle of a point around a centre, a quarter turn on (so 0 is straight up, clockwise)
// and brought into 0 to 2 pi.
double SRGViewMouseBandAngle(POINT c, POINT p) {
  // Screen y grows downwards, so the angle runs clockwise: a point straight to the right gives
  // 1.5708, one straight below 3.1416.
  double a = std::atan2((double)(p.y - c.y), (double)(p.x - c.x)) + kViewMouseBandPi2 / 4;
  while (a < 0) a += kViewMouseBandPi2;
  while (a >= kViewMouseBandPi2) a -= kViewMouseBandPi2;
  return a;
}

// Undoes the quarter turn added above: radius 100 at angle 1.5708 lies 100 pixels to the right of
// the centre.
POINT SRGViewMouseBandPoint(POINT c, double r, double a) {
  return {c.x + (LONG)std::lround(r * std::cos(a - kViewMouseBandPi2 / 4)), c.y + (LONG)std::lround(r * std::sin(a - kViewMouseBandPi2 / 4))};
}

}  // namespace

// Builds the centre followed by points along an arc between the angles of a and b. The radius is
// 0.8 of half the shorter side, so a rectangle of 400 by 300 gives 120; only the angles of a and b
// matter, not their distances.
void SRGViewMouse::SectorBand(const RECT& rc, POINT a, POINT b, std::vector<POINT>& out) {
  out.clear();
  const POINT c = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  const double r = 0.8 * std::min(rc.right - rc.left, rc.bottom - rc.top) / 2;
  // Leaves the list empty for a tiny rectangle, and InvertBand draws nothing with fewer than three
  // points.
  if (r < 1) return;
  double a0 = SRGViewMouseBandAngle(c, a), a1 = SRGViewMouseBandAngle(c, b);
  // In rising order the sector does not cross straight up: angles 0.2 and 6.0 give the long arc of
  // 5.8, not the short one over the top.
  if (a1 < a0) std::swap(a0, a1);
  const double kStep = 0.01227184609375;
  // At least one step, so equal angles do not divide by zero below; a quarter turn takes about
  // 128.
  const int nSteps = std::max(1, (int)std::ceil((a1 - a0) / kStep));
  out.reserve((size_t)nSteps + 2);
  out.push_back(c);
  for (int k = 0; k <= nSteps; k++) out.push_back(SRGViewMouseBandPoint(c, r, a0 + (a1 - a0) * k / nSteps));
}

// Builds two circles around the centre, one through a and one through b. Both get the same number
// of points, because InvertBand splits the list in half.
void SRGViewMouse::RingBand(const RECT& rc, POINT a, POINT b, std::vector<POINT>& out) {
  out.clear();
  const POINT c = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  const double r0 = std::hypot(a.x - c.x, a.y - c.y), r1 = std::hypot(b.x - c.x, b.y - c.y);
  const double kStep = 0.017453292222222222;
  const int n = (int)std::ceil(kViewMouseBandPi2 / kStep);
  out.reserve(2 * (size_t)n);
  for (double r : {r0, r1})
    for (int k = 0; k < n; k++) out.push_back(SRGViewMouseBandPoint(c, r, k * kViewMouseBandPi2 / n));
}

// For a position of kind 2 with bTargetInRange set, the last listed display that holds the dragged
// item wins, or NULL if none does; otherwise the position's own display is taken. The drag index
// and group must be stored before a drag calls this.
SRGraphComponent* SRGViewMouse::TargetAt(SRGraphPosition* pPos) {
  if (pPos->GetKind() != 2 || !m_settings.bTargetInRange) return pPos->GetDisplay();
  CPtrList* pList = pPos->GetDisplayList();
  SRGraphComponent* pFound = NULL;
  for (POSITION pos = pList != NULL ? pList->GetHeadPosition() : NULL; pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(pList->GetNext(pos));
    if (p->InDataRange(m_nDragIndex, m_nDragGroup)) pFound = p;
  }
  return pFound;
}

// The band's shape follows the orientation of the position at b. Erasing needs the same a and b,
// and the same scroll origin, as the drawing did.
void SRGViewMouse::InvertBand(SRGraphComponent* pDisplay, POINT a, POINT b) {
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(pDisplay);
  if (d == NULL || m_pView->m_hWnd == NULL) return;
  std::unique_ptr<SRGraphPosition> pos(m_pOwner->MousePosition(m_pOwner->MouseGraph(), b.x, b.y));
  // Drawn on the window in client coordinates: logical points less the origin.
  const POINT o = m_pOwner->MouseOrigin();
  RECT rc = d->GetDataRect();
  ::OffsetRect(&rc, -o.x, -o.y);
  a.x -= o.x, a.y -= o.y, b.x -= o.x, b.y -= o.y;
  RECT band;
  switch (pos->GetOrientation()) {
    // A band along one axis spans the whole data rectangle on the other. The minimum and maximum
    // let the user drag either way: x from 120 back to 80 gives a strip from 80 to 120.
    case 0: band = {std::min(a.x, b.x), rc.top, std::max(a.x, b.x), rc.bottom}; break;
    case SRG_POS_HORIZONTAL: band = {rc.left, std::min(a.y, b.y), rc.right, std::max(a.y, b.y)}; break;
    case SRG_POS_TWO_AXES: band = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}; break;
    case SRG_POS_ANGULAR:
    case SRG_POS_RADIAL: {
      // Filled with an inverting mix and no outline, so that the second drawing erases it.
      std::vector<POINT> pts;
      const bool bRing = pos->GetOrientation() == SRG_POS_RADIAL;
      if (bRing) RingBand(rc, a, b, pts);
      else SectorBand(rc, a, b, pts);
      if (pts.size() < 3) return;
      CDC* pDC = m_pView->GetDC();
      HDC hDC = pDC->m_hDC;
      const HGDIOBJ hOldPen = ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
      const HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(BLACK_BRUSH));
      // R2_NOT flips the pixels whatever the brush colour. With the alternate fill mode, the area
      // inside both circles counts twice and stays untouched, which leaves a ring.
      const int nOldRop = ::SetROP2(hDC, R2_NOT), nOldFill = ::SetPolyFillMode(hDC, ALTERNATE);
      if (bRing) {
        const INT counts[2] = {(INT)pts.size() / 2, (INT)pts.size() / 2};
        ::PolyPolygon(hDC, pts.data(), counts, 2);
      } else {
        ::Polygon(hDC, pts.data(), (int)pts.size());
      }
      ::SetPolyFillMode(hDC, nOldFill);
      ::SetROP2(hDC, nOldRop);
      ::SelectObject(hDC, hOldBrush);
      ::SelectObject(hDC, hOldPen);
      m_pView->ReleaseDC(pDC);
      return;
    }
    // The points were moved to client coordinates above, so the origin is added back before the
    // owner is asked.
    default: m_pOwner->MouseOtherBand(b.x + o.x, b.y + o.y); return;
  }
  CDC* pDC = m_pView->GetDC();
  ::PatBlt(pDC->m_hDC, band.left, band.top, band.right - band.left, band.bottom - band.top, DSTINVERT);
  m_pView->ReleaseDC(pDC);
}

// The band moves only while the start, its end and the new point all lie in the display's data
// rectangle.
void SRGViewMouse::TrackZoomBand(int x, int y) {
  std::unique_ptr<SRGraphPosition> pos(m_pOwner->MousePosition(m_pOwner->MouseGraph(), x, y));
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(pos->GetDisplay());
  if (d == NULL) return;
  const RECT rc = d->GetDataRect();
  const POINT pt = {x, y};
  if (!::PtInRect(&rc, m_ptBandStart) || !::PtInRect(&rc, m_ptBandEnd) || !::PtInRect(&rc, pt)) return;
  // The old band is erased before m_ptBandEnd changes; with the new end point the inversion would
  // hit other pixels and leave marks behind.
  if (m_bBandShown) InvertBand(d, m_ptBandStart, m_ptBandEnd);
  m_bBandShown = FALSE;
  // Kept for the button release, which erases the last band on this display.
  m_pZoomTarget = d;
  if (pt.x == m_ptBandEnd.x && pt.y == m_ptBandEnd.y) return;
  m_ptBandEnd = pt;
  InvertBand(d, m_ptBandStart, m_ptBandEnd);
  m_bBandShown = TRUE;
}

void SRGViewMouse::OnLButtonDown(UINT, CPoint point) {
  const POINT pt = Logical(point);
  // With the capture, moves and the release reach this view even when the mouse leaves its window.
  m_pView->SetCapture();
  RestartReadout(pt);
  SRGraph* pGraph = m_pOwner->MouseGraph();
  SRGraphFeedback* pHit = pGraph != NULL ? pGraph->HitTest(pt.x, pt.y) : NULL;
  // An empty spot, or any spot while dragging is off, starts a band if zooming is enabled. A hit
  // whose index or group is negative starts neither a drag nor a band.
  if (pHit == NULL || !m_bDragEnabled) {
    m_ptBandStart = m_ptBandEnd = pt;
    m_bBandShown = FALSE;
    m_bZooming = m_bZoomEnabled;
    m_bDragPending = FALSE;
  } else if (pHit->GetIndex() >= 0 && pHit->GetGroup() >= 0) {
    m_bDragging = m_bDragPending = TRUE;
    // Stored before TargetAt runs below, which compares each display's range with them.
    m_nDragIndex = pHit->GetIndex();
    m_nDragGroup = pHit->GetGroup();
  }
  if (pGraph == NULL || (!m_bDragging && !m_bZooming)) return;
  std::unique_ptr<SRGraphPosition> pos(m_pOwner->MousePosition(pGraph, pt.x, pt.y));
  SRGraphComponent* pTarget = pos->HasValue() || pos->HasX() || m_bZooming ? TargetAt(pos.get()) : NULL;
  if (m_bDragging) m_pDragDisplay = pTarget;
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(pTarget);
  if (m_bZooming && m_settings.bClipCursor && d != NULL) {
    const POINT o = m_pOwner->MouseOrigin();
    RECT rc = d->GetDataRect();
    ::OffsetRect(&rc, -o.x, -o.y);
    // ClipCursor takes screen coordinates, so the logical rectangle goes through client
    // coordinates first.
    m_pView->ClientToScreen(&rc);
    m_bCursorClipped = ::ClipCursor(&rc);
  }
}

void SRGViewMouse::OnLButtonUp(UINT, CPoint point) {
  const POINT pt = Logical(point);
  m_bDragging = m_bDragPending = FALSE;
  // The capture is given back only if this view still holds it, so that another window's capture
  // is left alone.
  if (::GetCapture() == m_pView->m_hWnd) ::ReleaseCapture();
  // The cursor limit applies to the whole desktop and would outlast the drag if it were not lifted
  // here.
  if (m_bCursorClipped) ::ClipCursor(NULL);
  m_bCursorClipped = FALSE;
  if (m_bZooming) {
    // Erases with the last drawn end point, which can differ from the point of release.
    if (m_bBandShown) InvertBand(m_pZoomTarget, m_ptBandStart, m_ptBandEnd);
    m_bBandShown = FALSE;
    // A click without movement leaves the ranges and scales as they are and adds nothing to the
    // undo stack.
    if (pt.x != m_ptBandStart.x || pt.y != m_ptBandStart.y) ZoomBand(m_ptBandStart, pt);
    m_bZooming = FALSE;
    m_pView->Invalidate();
  }
  // The target holds for one drag only; with NULL here TrackDrag returns early.
  m_pDragDisplay = NULL;
}


// Zooms every display listed at the band's end, or the single one there. For each it saves the old
// state, reads both corners in that display's own terms and then sets its scales and data range.
void SRGViewMouse::ZoomBand(POINT a, POINT b) {
  SRGraph* pGraph = m_pOwner->MouseGraph();
  if (pGraph == NULL) return;
  std::unique_ptr<SRGraphPosition> start(m_pOwner->MousePosition(pGraph, a.x, a.y)), end(m_pOwner->MousePosition(pGraph, b.x, b.y));
  // With numbers on both axes, a band that has no extent along one of them is dropped, since it
  // would fix a scale with equal ends.
  if (end->HasX() && end->HasValue() &&
      (SRGViewMouseSame(start->GetX(), end->GetX()) || SRGViewMouseSame(start->GetValue(), end->GetValue())))
    return;
  std::vector<SRGraphComponent*> displays;
  if (CPtrList* pList = end->GetDisplayList()) {
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) displays.push_back(static_cast<SRGraphComponent*>(pList->GetNext(pos)));
  } else if (end->GetDisplay() != NULL) {
    displays.push_back(end->GetDisplay());
  }
  for (size_t k = 0; k < displays.size(); k++) {
    SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(displays[k]);
    if (d == NULL) continue;
    SRGZoom* z = new SRGZoom;
    int r[4];
    d->GetDataRange(r);
    z->m_nFirstIndex = r[0], z->m_nLastIndex = r[1], z->m_nFirstGroup = r[2], z->m_nLastGroup = r[3];
    z->m_dMinimum = d->GetMinimum(), z->m_dMaximum = d->GetMaximum();
    z->m_dMinimum2 = d->GetMinimum2(), z->m_dMaximum2 = d->GetMaximum2();
    // The letters cross over: the record's A is horizontal and comes from the display's B scale.
    // Unzoom crosses them back, so the two places must change together.
    z->m_scaleA = d->GetFixedScaleB();  // horizontal
    z->m_scaleB = d->GetFixedScaleA();  // vertical
    z->m_pGraph = pGraph;
    const int n = SRGViewMouseOrdinal(pGraph, d);
    // The first display keeps its number and the others get the complement, which is negative even
    // for 0: display 0 becomes -1 and display 2 becomes -3. Unzoom uses the sign to tell which
    // records belong to one band.
    z->m_nDisplay = k == 0 ? n : ~n;
    m_zoomStack.Push(z);
    std::unique_ptr<SRGraphPosition> pos(m_pOwner->MousePosition(pGraph, a.x, a.y));
    pos->Evaluate(d);
    // The start values are copied because the same position object is moved to the other corner
    // below.
    const double sx = pos->GetX(), sv = pos->GetValue();
    const int si = pos->GetIndex(), sg = pos->GetGroup();
    bool bIndexFrom = pos->HasIndex() != FALSE, bGroupFrom = pos->HasGroup() != FALSE;
    if (bIndexFrom && bGroupFrom && k == 0) {  // both axes: ask which the zoom changes
      CSelectQuery query(m_pView);
      query.m_nChoice = 0;
      if (query.DoModal() != IDOK) {
        // Cancelling takes back the record just pushed. The question comes only for the first
        // display, before any change is made, so there is nothing else to restore.
        delete static_cast<SRGZoom*>(m_zoomStack.Pop());
        return;
      }
      // Choice 0 zooms the indexes only, choice 1 the groups only, and another value both.
      bIndexFrom = query.m_nChoice != 1;
      bGroupFrom = query.m_nChoice != 0;
    }
    pos->SetPoint(b.x, b.y);
    pos->Evaluate(d);
    // Larger value first, then the smaller, so the direction of the drag does not matter: from 8
    // to 3 and from 3 to 8 both give 8 and 3.
    if (pos->HasX()) d->SetFixedScaleB(std::max(sx, pos->GetX()), std::min(sx, pos->GetX()), 0);
    if (pos->HasValue()) d->SetFixedScaleA(std::max(sv, pos->GetValue()), std::min(sv, pos->GetValue()), 0);
    // Starts from the old range, so an axis the band does not change keeps its limits.
    int nFirstIndex = r[0], nLastIndex = r[1], nFirstGroup = r[2], nLastGroup = r[3];
    if (bIndexFrom && pos->HasIndex()) nFirstIndex = std::min(si, pos->GetIndex()), nLastIndex = std::max(si, pos->GetIndex());
    if (bGroupFrom && pos->HasGroup()) {
      nFirstGroup = std::min(sg, pos->GetGroup()), nLastGroup = std::max(sg, pos->GetGroup());
      // This type's groups are kept in pairs that start at an even number: a band over groups 3 to
      // 4 widens to 2 to 5.
      if (d->GetGraphType() == 0x1E) nFirstGroup &= ~1, nLastGroup |= 1;
    }
    d->SetDataRange(nFirstIndex, nLastIndex, nFirstGroup, nLastGroup);
    d->GetStyle()->m_nChanged = 1;
  }
}

// Undoes the last band, or every band when bAll is set. A band over displays 0 and 1 pushed the
// numbers 0 and -2; the pops give -2, which carries on, then 0, which ends the step.
void SRGViewMouse::Unzoom(BOOL bAll) {
  SRGraph* pGraph = m_pOwner->MouseGraph();
  while (SRGZoom* z = static_cast<SRGZoom*>(m_zoomStack.Pop())) {
    const bool bPart = z->m_nDisplay < 0;
    SRGDisplayBase* d = pGraph != NULL ? dynamic_cast<SRGDisplayBase*>(pGraph->FindComponent(bPart ? ~z->m_nDisplay : z->m_nDisplay, SRG_TYPE_DISPLAY)) : NULL;
    if (d != NULL) {
      d->SetDataRange(z->m_nFirstIndex, z->m_nLastIndex, z->m_nFirstGroup, z->m_nLastGroup);
      d->SetMinimum(z->m_dMinimum), d->SetMaximum(z->m_dMaximum);
      d->SetMinimum2(z->m_dMinimum2), d->SetMaximum2(z->m_dMaximum2);
      const CScale h = z->GetScaleA(), v = z->GetScaleB();
      // An empty saved scale means none was fixed before the zoom, so it is cleared rather than
      // fixed at an empty range.
      if (h.IsEmpty()) d->ClearFixedScaleB();
      else d->SetFixedScaleB(h.m_dMax, h.m_dMin, 0);
      if (v.IsEmpty()) d->ClearFixedScaleA();
      else d->SetFixedScaleA(v.m_dMax, v.m_dMin, 0);
      d->GetStyle()->m_nChanged = 1;
    }
    // The record is deleted even when its display can no longer be found.
    delete z;
    if (!bAll && !bPart) break;
  }
  if (pGraph != NULL) pGraph->InvalidateLayout();
  if (m_pView->m_hWnd != NULL) m_pView->Invalidate();
}

// ---- dragging values ---------------------------------------------------------------------------

// The dragged item and its partners take the values under the mouse; each write is told to an
// SECComDoc document (code 256: group + 1, index + 1 and the value).
void SRGViewMouse::TrackDrag(UINT, int x, int y) {
  SRGraph* pGraph = m_pOwner->MouseGraph();
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(m_pDragDisplay);
  if (!m_bDragPending || d == NULL || pGraph == NULL) return;
  std::unique_ptr<SRGraphPosition> pos(m_pOwner->MousePosition(pGraph, x, y));
  pos->Evaluate(d);
  if (!pos->HasValue() && !pos->HasX()) return;
  const int i = m_nDragIndex, g = m_nDragGroup, t = d->GetGraphType();
  const double X = pos->GetX(), V = pos->GetValue();
  struct Write {
    int i, g;
    double v;
  };
  // The writes are gathered first and applied together below, so a vector's new values are worked
  // out from the data as it was before this step.
  std::vector<Write> writes;
  writes.reserve(2);
  auto put = [&](int a, int b, double v, int c, int e, double w, bool bTwo) {
    writes.push_back(Write{a, b, v});
    if (bTwo) writes.push_back(Write{c, e, w});
  };
  int r[4];
  d->GetDataRange(r);
  const int nMember = ((g - (r[2] < 0 ? 0 : r[2])) % 4 + 4) % 4;
  auto value = [&](int nIndex, int nGroup) { return pGraph->GetGroup(nGroup, 1)->GetAt(nIndex, 1)->GetValue(0); };
  if (t == 0x14 || t == 0x21 || t == 0x13 || t == 0x20) {
    // The horizontal value goes to index i and the vertical one to i + 1, in the same group.
    put(i, g, X, i + 1, g, V, true);
  } else if (t == 0x15 || t == 0x1A || t == 0x1B || t == 0x22 || t == 0x29 || t == 0x2A) {
    put(i, g, X, i, g + 1, V, true);
  } else if (t >= 0x2B && t <= 0x2D) {
    // The third group of a vector's four holds its direction. The drag is measured from the base
    // point in the two groups before it, and g >= 2 keeps those numbers from going negative.
    if (nMember == 2 && g >= 2) {
      double dx = X - value(i, g - 2), dy = V - value(i, g - 1);
      SRGraphDisplay* pDisplay = dynamic_cast<SRGraphDisplay*>(d);
      if (t != 0x2D && d->GetScaledVectors() && pDisplay != NULL) {
        const SRGraphDisplay::XYMap map = pDisplay->MakeXYMap();
        // The factors are applied only when both are finite; otherwise the plain distances are
        // used.
        if (std::isfinite(map.dScaleX) && std::isfinite(map.dScaleY)) dx *= map.dScaleX, dy *= map.dScaleY;
      }
      double a, b;
      VectorFromDrag(t, dx, dy, a, b);
      put(i, g, a, i, g + 1, b, true);
    } else {
      put(i, g, X, i, g + 1, V, true);
    }
  } else {
    put(i, g, V, 0, 0, 0.0, false);
  }
  SECComDoc* pDoc = m_bNotifyDocument ? dynamic_cast<SECComDoc*>(m_pView->GetDocument()) : NULL;
  for (const Write& w : writes) {
    if (w.i < 0 || w.g < 0) continue;
    pGraph->SetValue(w.i, w.g, w.v, FALSE);
    if (pDoc != NULL) {
      SECDragNotice notice = {w.g + 1, w.i + 1, w.v};
      pDoc->NotifyPartner(SEC_NOTIFY_VALUE_DRAGGED, &notice);
    }
  }
  m_pView->Invalidate();
  if (m_bDragTips) {
    // The tip shows every value of the type: the bubble's third value unchanged, the four
    // values of a vector's group of four.
    double shown[4];
    int nShown = 0;
    auto safe = [&](int nIndex, int nGroup) {
      // A group the chart does not have, or a negative index, shows as 0.00 in the tip.
      return nGroup >= 0 && nGroup < pGraph->GetGroupCount() && nIndex >= 0 ? value(nIndex, nGroup) : 0.0;
    };
    if (t == 0x29 || t == 0x2A) {
      shown[0] = writes[0].v, shown[1] = writes[1].v, shown[2] = safe(i, g + 2), nShown = 3;
    } else if (t >= 0x2B && t <= 0x2D) {
      // Steps back from the dragged member to the first of the four. The values are read after the
      // writes above, so the tip shows the new ones.
      for (int k = 0; k < 4; k++) shown[k] = safe(i, g - nMember + k);
      nShown = 4;
    } else {
      for (const Write& w : writes) shown[nShown++] = w.v;
    }
    const CString s = DragTipText(shown, nShown);
    const POINT pt = ToScreen(POINT{x, y});
    m_pOwner->MouseTip().ShowTip(s, pt.x, pt.y, m_pView);
  }
}

// Type 0x2D stores the two distances themselves. The others store an angle in degrees, clockwise
// from straight up, and a length, which type 0x2C doubles: dx 3 and dy 4 give about 36.87 and 5,
// or 10 for 0x2C. Angles run from -90 to 270, so straight left is -90.
void SRGViewMouse::VectorFromDrag(int nType, double dx, double dy, double& dFirst, double& dSecond) {
  if (nType == 0x2D) {
    dFirst = dx, dSecond = dy;
    return;
  }
  dFirst = 90.0 - std::atan2(dy, dx) * 180.0 / 3.1415926;
  dSecond = std::hypot(dx, dy) * (nType == 0x2C ? 2 : 1);
}

// The array must hold nCount values; a count outside 1 to 4 gives an empty text.
CString SRGViewMouse::DragTipText(const double* v, int nCount) {
  CString s;
  switch (nCount) {
    case 1: s.Format(" %.2f ", v[0]); break;
    case 2: s.Format("(%.2f, %.2f)", v[0], v[1]); break;
    case 3: s.Format("(%.2f, %.2f, %.2f)", v[0], v[1], v[2]); break;
    case 4: s.Format("(%.2f, %.2f, %.2f, %.2f)", v[0], v[1], v[2], v[3]); break;
    default: break;
  }
  return s;
}
