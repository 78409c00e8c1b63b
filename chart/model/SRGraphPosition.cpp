// SRGraphPosition.cpp - data positions under a point, and the object stack.
#include "SRGraphPosition.h"

#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "SRGDisplayBase.h"
#include "SRGraph.h"
#include "ChartUtil.h"

using chartutil::In;
using chartutil::kTwoPi;

namespace {


}  // namespace

// Turns a pixel in a chart into data terms: a value, an X, an index or a group. The constructor
// collects the displays near the point and evaluates the first; EvaluateAt does the same later for
// another of them. Evaluate picks the arithmetic by graph type, with EvaluateRadar and
// EvaluateTwoAxes as helpers. Kind, has-flags and orientation share one word, and the results
// belong to the display evaluated last. Objects left on a CObStack are deleted from the top down.
CObStack::~CObStack() {
  while (CObject* p = Pop()) delete p;
}

// The first display hit is kept in m_pDisplay; a second one moves both into a list, and later hits
// join it unevaluated. Virtual calls made here reach this class's own versions, so a derived
// EvaluateOther takes part only in later calls.
SRGraphPosition::SRGraphPosition(SRGraph* pGraph, int x, int y, CWnd* pView) : m_pGraph(pGraph), m_pView(pView), m_x(x), m_y(y) {
  if (pGraph == NULL) return;
  for (int n = 0;; n++) {
    SRGraphComponent* p = pGraph->FindComponent(n, SRG_TYPE_DISPLAY);
    if (p == NULL) break;
    SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(p);
    if (d == NULL) continue;
    RECT rc = d->GetDataRect();
    ::InflateRect(&rc, 20, 20);
    if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) continue;
    if (GetKind() == 0) {
      SetKind(1);
      m_pDisplay = p;
      Evaluate(p);
    } else if (GetKind() == 1) {
      SetKind(2);
      m_pList = new CPtrList(10);
      m_pList->AddTail(m_pDisplay);
      m_pList->AddTail(p);
    } else {
      m_pList->AddTail(p);
    }
  }
}

SRGraphPosition::~SRGraphPosition() { delete m_pList; }

SRGraphComponent* SRGraphPosition::GetDisplay() {
  if (GetKind() == 1) return m_pDisplay;
  if (GetKind() == 2 && m_pList != NULL && !m_pList->IsEmpty()) return static_cast<SRGraphComponent*>(m_pList->GetHead());
  return NULL;
}

// n counts from 0 in the order of the hits and matters for kind 2 only; out of range, it leaves
// the earlier results standing.
void SRGraphPosition::EvaluateAt(int n) {
  if (GetKind() == 1) {
    if (m_pDisplay != NULL && m_pDisplay->GetTypeCode() == SRG_TYPE_DISPLAY) Evaluate(m_pDisplay);
  } else if (GetKind() == 2 && m_pList != NULL && n >= 0 && n < m_pList->GetCount()) {
    Evaluate(static_cast<SRGraphComponent*>(m_pList->GetAt(m_pList->FindIndex(n))));
  }
}

void SRGraphPosition::EvaluateRadar(SRGDisplayBase* d, const RECT& rc, bool bPolar) {
  const int cx = rc.left + (rc.right - rc.left) / 2, cy = rc.top + (rc.bottom - rc.top) / 2;
  // A 200 by 100 rectangle gives a radius of 40. With a linear range of 0 to 50, a point 20 pixels
  // from the centre then reads as 25.
  const double r = 0.8 * 0.5 * std::min(rc.right - rc.left, rc.bottom - rc.top);
  const double dist = std::hypot((double)m_x - cx, (double)m_y - cy);
  const CScale fixed = d->GetFixedScaleA();
  const CScale& s = bPolar && !fixed.IsEmpty() ? fixed : d->ValueRange();
  const double range = s.m_dMax - s.m_dMin;
  if (r > 0) {
    if (d->GetStyle()->m_nFlagsWord & SRG_DISPLAY_LOG)
      SetValue((s.m_dMin > 0 ? std::log10(s.m_dMin) : -3.0) + dist * range / r);
    else
      SetValue(dist * range / r + s.m_dMin);
  }
  if (bPolar) {
    SetX(std::atan2((double)m_y - cy, (double)m_x - cx) * 180 / 3.1415926 + 90);
    return;
  }
  const int ni = d->GetResolvedIndexCount();
  if (ni <= 0) return;
  const double step = kTwoPi / ni;
  // The quarter turn puts the first index at the top, and the half step centres each sector on its
  // direction. With 4 indices, straight up gives 45 degrees, sector 0, and right gives 135, sector
  // 1.
  double a = std::atan2((double)m_y - cy, (double)m_x - cx) + 1.5707963 + step / 2;
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  SetIndex(ChartTruncToInt(a / step) + d->GetResolvedFirstIndex());
}

void SRGraphPosition::EvaluateTwoAxes(SRGDisplayBase* d, const RECT& rc) {
  const int t = d->GetGraphType();
  const bool bLog = (d->GetStyle()->m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  CScale a = d->GetDrawnScaleA(), b = d->GetDrawnScaleB();
  bool bLogX = bLog;
  if (In(t, {0x20, 0x21, 0x22})) {
    a = d->GetFixedScaleA().IsEmpty() ? d->ValueRange() : d->GetFixedScaleA();
    b = d->GetFixedScaleB().IsEmpty() ? d->XRange() : d->GetFixedScaleB();
    bLogX = (d->GetStyle()->m_nStateWord & (int)0x80000000) != 0;
  }
  // Maps a pixel offset onto a scale, by logarithms if asked and both ends are above 0: halfway
  // along 1 to 100 gives 10, where the linear form gives 50.5.
  auto along = [](const CScale& s, double off, double extent, bool bLogAxis) {
    if (extent == 0) return s.m_dMin;
    if (bLogAxis && s.m_dMin > 0 && s.m_dMax > 0)
      return s.m_dMin * std::pow(10.0, off * (std::log10(s.m_dMax) - std::log10(s.m_dMin)) / extent);
    return off * (s.m_dMax - s.m_dMin) / extent + s.m_dMin;
  };
  SetValue(along(a, rc.bottom - m_y, rc.bottom - rc.top, bLog));
  SetX(along(b, m_x - rc.left, rc.right - rc.left, bLogX));
  m_nFlags |= SRG_POS_TWO_AXES;
}

void SRGraphPosition::Evaluate(SRGraphComponent* pDisplay) {
  // Clears the has-flags and orientation of an earlier evaluation but not its numbers, so test a
  // has-flag before using a result. Orientations are whole codes: horizontal left over and ORed
  // with two axes would read as angular.
  m_nFlags &= SRG_POS_KIND_MASK;
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(pDisplay);
  if (d == NULL) return;
  RECT rc = d->GetDataRect();
  const int f = d->GetGraphFamily(), t = d->GetGraphType();
  if (In(f, {0x0B, 0x0D, 0x10, 0x14, 0x15, 0x16})) {
    const SRGraphStyle* s = d->GetStyle();
    const int depth = ChartTruncToInt((s->m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES) ? s->m_dDepth : 10.0);
    rc.top += depth;
    rc.right -= depth;
  }
  const double L = rc.left, T = rc.top, R = rc.right, B = rc.bottom, px = m_x, py = m_y;
  const int fi = d->GetResolvedFirstIndex(), ni = std::max(d->GetResolvedIndexCount(), 1);
  const int fg = d->GetResolvedFirstGroup(), ng = std::max(d->GetResolvedGroupCount(), 1);
  const CScale& s = d->ValueRange();
  const double range = s.m_dMax - s.m_dMin;
  const bool bLog = (d->GetStyle()->m_nFlagsWord & SRG_DISPLAY_LOG) != 0;
  auto value = [&](double off, double extent) {
    if (extent == 0) return s.m_dMin;
    return bLog ? s.m_dMin * std::pow(10.0, off * d->GetRangeA() / extent) : off * range / extent + s.m_dMin;
  };
  auto trunc = [](double v) { return ChartTruncToInt(v); };
  if (In(t, {0x00, 0x04, 0x05, 0x08, 0x09, 0x0A, 0x0D, 0x11, 0x16})) return;
  if (In(t, {0x01, 0x06, 0x0E, 0x18, 0x1F, 0x23, 0x24})) {
    // Points sit on both edges, so 5 points over 400 pixels are 100 apart. Adding 0.5 picks the
    // nearest: offset 160 gives 2.1, the third point. A single point has no gap to divide by.
    SetIndex(ni > 1 ? trunc((px - L) / ((R - L) / (ni - 1)) + 0.5) + fi : fi);
    if (t != 0x0E) SetValue(value(B - py, B - T));
  } else if (In(t, {0x07, 0x0B, 0x19, 0x1C, 0x1D, 0x2E})) {
    SetIndex(trunc((px - L) / ((R - L) / ni)) + fi);
    SetValue(value(B - py, B - T));
  } else if (In(t, {0x03, 0x0F, 0x02, 0x10})) {
    const bool bLying = t == 0x02 || t == 0x10;
    const double extent = bLying ? B - T : R - L, off = bLying ? B - py : px - L, w = extent / ni;
    const int k = trunc(off / w);
    SetIndex(k + fi);
    // With 4 indices and 2 groups over 400 pixels, offset 260 falls in slot 2; the 60 left over,
    // in steps of 50, gives the second group.
    SetGroup(trunc((off - trunc(k * w)) / (w / ng)) + fg);
    SetValue(bLying ? value(px - L, R - L) : value(B - py, B - T));
    if (bLying) m_nFlags |= SRG_POS_HORIZONTAL;
  } else if (t == 0x0C) {
    SetIndex(trunc((B - py) / ((B - T) / ni)) + fi);
    SetValue(value(px - L, R - L));
    m_nFlags |= SRG_POS_HORIZONTAL;
  } else if (t == 0x1E) {
    const int half = std::max(ng / 2, 1);
    // Groups count in pairs from the bottom, and the result is the pair's first: with 6 groups,
    // mid-height gives pair 1, so 2 past the first group.
    SetGroup(trunc((B - py) / ((B - T) / half)) * 2 + fg);
    // This sets the has-index flag too, so callers must expect -1 as an index.
    SetIndex(-1);
    SetValue(value(px - L, R - L));
    m_nFlags |= SRG_POS_HORIZONTAL;
  } else if (In(t, {0x25, 0x2F})) {
    SetIndex(trunc((px - L) / ((R - L) / ni)) + fi);
  } else if (In(t, {0x26, 0x30})) {
    SetIndex(trunc((B - py) / ((B - T) / ni)) + fi);
    m_nFlags |= SRG_POS_HORIZONTAL;
  } else if (In(t, {0x27, 0x31})) {
    SetGroup(trunc((px - L) / ((R - L) / ng)) + fg);
  } else if (In(t, {0x28, 0x32})) {
    SetGroup(trunc((B - py) / ((B - T) / ng)) + fg);
    m_nFlags |= SRG_POS_HORIZONTAL;
  } else if (In(t, {0x12, 0x17})) {
    EvaluateRadar(d, rc, false);
    m_nFlags |= SRG_POS_ANGULAR;
  } else if (In(t, {0x1A, 0x1B})) {
    EvaluateRadar(d, rc, true);
    m_nFlags |= SRG_POS_RADIAL;
  } else if (In(t, {0x13, 0x14, 0x15, 0x20, 0x21, 0x22}) || (t >= 0x29 && t <= 0x2D)) {
    EvaluateTwoAxes(d, rc);
  } else {
    EvaluateOther(pDisplay);
  }
}
