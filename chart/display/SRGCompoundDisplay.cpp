// SRGCompoundDisplay.cpp - the layout of the four axes around the data area.
#include "SRGCompoundDisplay.h"

#include <utility>

#include "ChartArchive.h"
#include "SRGDisplayBase.h"
#include "SRGraph.h"
#include "SRGraphLabelBlock.h"
#include "ChartUtil.h"

// Arranges four axis managers around one interior rectangle and gives each its line, value range
// and data range from the displays they hold. In the measuring pass, OnPreMeasure lays everything
// out on the full interior, then OnPostMeasure shrinks it by the room the axes need. OnPreDraw
// repeats the layout on the rectangle that is left. Each display feeds its own axis and a paired
// one at right angles, and Repeat can copy a converted range to the opposite side. The layout
// helpers use Axis without a NULL test, so they may run only after HasAllAxes.
IMPLEMENT_SERIAL(SRGCompoundDisplay, SRGCompoundComponent, VERSIONABLE_SCHEMA | 1)

using chartutil::In;

namespace {

bool IsVerticalSide(int nSide) { return nSide == SRGCompoundDisplay::AXIS_LEFT || nSide == SRGCompoundDisplay::AXIS_RIGHT; }

int Opposite(int nSide) {
  switch (nSide) {
    case SRGCompoundDisplay::AXIS_BOTTOM: return SRGCompoundDisplay::AXIS_TOP;
    case SRGCompoundDisplay::AXIS_TOP: return SRGCompoundDisplay::AXIS_BOTTOM;
    case SRGCompoundDisplay::AXIS_LEFT: return SRGCompoundDisplay::AXIS_RIGHT;
    default: return SRGCompoundDisplay::AXIS_LEFT;
  }
}

}  // namespace

SRGCompoundDisplay::SRGCompoundDisplay() {
  m_nTypeCode = SRG_TYPE_COMPOUND_DISPLAY;
  m_nTwoPass = m_nOwnFrame = m_nDeferredRedraw = 1;
  for (int i = 0; i < 4; i++) {
    SRGAxisManager* p = new SRGAxisManager;
    p->SetTwoPass(0);
    AddChild(p);
  }
}

// Replaces some graph kinds with ones that are drawn in a compound display, and leaves the rest
// alone. Type 0x0D becomes type 0x03 of family 0x02; type 0x09 becomes type 0x0F of family 0x0B,
// which HasDepth counts as having depth.
void SRGCompoundDisplay::AdaptGraphKind(int& nType, int& nFamily) {
  if (In(nType, {0x04, 0x0D, 0x12, 0x17, 0x1A, 0x1B})) {
    nType = 0x03, nFamily = 0x02;
  } else if (In(nType, {0x09, 0x0A, 0x11})) {
    nType = 0x0F, nFamily = 0x0B;
  }
}

bool SRGCompoundDisplay::HasDepth(int nType, int nFamily) {
  return In(nFamily, {0x0B, 0x0D, 0x10, 0x14, 0x15, 0x16}) || (nFamily == 1 && In(nType, {0x0F, 0x10}));
}

// Returns NULL when the list is too short or the child is of another class, which an archive can
// bring about.
SRGAxisManager* SRGCompoundDisplay::Axis(int nSide) {
  POSITION pos = m_children.FindIndex(nSide);
  if (pos == NULL) return NULL;
  CObject* p = m_children.GetAt(pos);
  return p->IsKindOf(RUNTIME_CLASS(SRGAxisManager)) ? static_cast<SRGAxisManager*>(p) : NULL;
}

bool SRGCompoundDisplay::HasAllAxes() {
  for (int i = 0; i < 4; i++)
    if (Axis(i) == NULL) return false;
  return true;
}

void SRGCompoundDisplay::Forward(int nSide, SRGraphComponent* p, void (SRGAxisManager::*pfnSet)(SRGraphComponent*)) {
  SRGAxisManager* a = Axis(nSide);
  if (a != NULL)
    (a->*pfnSet)(p);
  else
    delete p;  // no axis to own it: the component would be lost
}

// A fixed interior is kept as given: OnPostMeasure does not shrink it, and PlaceTitles moves the
// titles outside it.
void SRGCompoundDisplay::SetInterior(int nLeft, int nTop, int nRight, int nBottom, int bFixed) {
  ::SetRect(&m_rcInterior, nLeft, nTop, nRight, nBottom);
  if (bFixed)
    m_style.m_nFlagsWord |= SRG_FLAG_FIXED_INTERIOR;
  else
    m_style.m_nFlagsWord &= ~SRG_FLAG_FIXED_INTERIOR;
}

// Scale and tick marks get the same list, so ticks and labels work from the same positions. The
// lists are members of this object.
void SRGCompoundDisplay::SetAxisPositions(SRGAxisManager* pAxis, SRGPositionList* pList) {
  if (pAxis == NULL) return;
  if (SRGDecimalScale* s = pAxis->GetScale()) s->SetPositionList(pList);
  if (SRGTickMarks* t = pAxis->GetTickMarks()) t->SetPositions(pList);
}

// The depth is 10 units unless the style carries an explicit size. Each direction has its own
// print factor and is rounded: 10 at a factor of 1.26 gives 12.6 + 0.5, so 13.
void SRGCompoundDisplay::DepthOffsets(int& dx, int& dy) {
  const double d = (m_style.m_nFlagsWord & SRG_FLAG_EXPLICIT_SIZE) ? (double)ChartTruncToInt(m_style.m_dDepth) : 10.0;
  CDC* pDC = m_pGraph != NULL && m_pGraph->GetDrawDC() != NULL ? m_pGraph->GetDrawDC() : m_pDC;
  dx = ChartTruncToInt(d * GetPrintScaleX(pDC) + 0.5);
  dy = ChartTruncToInt(d * GetPrintScaleY(pDC) + 0.5);
}

void SRGCompoundDisplay::Draw(CDC* pDC, CWnd* pWnd) {
  for (int i = 0; i < 4; i++) {
    SRGAxisManager* a = Axis(i);
    SRGDisplayBase* d = a != NULL ? a->GetDisplay() : NULL;
    if (d == NULL) continue;
    int t = d->GetGraphType(), f = d->GetGraphFamily();
    AdaptGraphKind(t, f);
    // The adapted kind is written into the display's own style and stays there after drawing.
    // Doing it again is harmless, because types 0x03 and 0x0F are not themselves replaced.
    SRGSetGraphKind(*d->GetStyle(), t, f);
    d->GetStyle()->m_nChanged = 1;
  }
  SRGCompoundComponent::Draw(pDC, pWnd);
}

void SRGCompoundDisplay::PlaceTitles() {
  const RECT& r = m_rcInterior;
  const int mx = r.left + (r.right - r.left) / 2, my = r.top + (r.bottom - r.top) / 2;
  // The arrays here are indexed by side: bottom, top, left, right.
  const int x[4] = {mx, mx, (int)r.left, (int)r.right}, y[4] = {(int)r.bottom, (int)r.top, my, my};
  const int angle[4] = {0, 0, 1, 3};
  for (int i = 0; i < 4; i++) {
    SRGraphLabel* t = Axis(i)->GetTitle();
    if (t == NULL) continue;
    if (IsFixedInterior()) {
      SRGDecimalScale* s = Axis(i)->GetScale();
      const RECT b = s != NULL ? s->GetBounds() : RECT{0, 0, 0, 0};
      const int w = b.right - b.left, h = b.bottom - b.top;
      // The interior will not shrink to make room, so each title is pushed outward by the size of
      // its axis's scale, or by nothing when there is no scale.
      const int dx[4] = {0, 0, -w, w}, dy[4] = {h, -h, 0, 0}, anchor[4] = {2, 6, 6, 6};
      t->SetRightAngle(angle[i]);
      t->SetPixelPosition(x[i] + dx[i], y[i] + dy[i]);
      t->SetAnchor(anchor[i]);
    } else if (m_nDrawingPass == 0) {
      // The measuring pass puts the title on the edge of the interior before it shrinks. Later
      // passes only centre it along its side, so it keeps its outer place while the axis moves
      // inward.
      t->SetRightAngle(angle[i]);
      t->SetPixelPosition(x[i], y[i]);
      t->SetAnchor(i == AXIS_BOTTOM ? 6 : 2);
    } else if (IsVerticalSide(i)) {
      t->SetY(my);
    } else {
      t->SetX(mx);
    }
  }
}

// Depth shortens each line at one end to leave room for the slanted edge. With an interior from x
// 100 to 300 and dx 10, the bottom line runs from 100 to 290 and the top line from 110 to 300.
void SRGCompoundDisplay::SetAxisLine(int nSide, bool bDepth) {
  const RECT& r = m_rcInterior;
  int dx = 0, dy = 0;
  if (bDepth) DepthOffsets(dx, dy);
  SRGAxisManager* a = Axis(nSide);
  switch (nSide) {
    case AXIS_LEFT: a->SetStart(r.left, r.bottom), a->SetEnd(r.left, r.top + dy); break;
    case AXIS_RIGHT: a->SetStart(r.right, r.bottom - dy), a->SetEnd(r.right, r.top); break;
    case AXIS_BOTTOM: a->SetStart(r.left, r.bottom), a->SetEnd(r.right - dx, r.bottom); break;
    default: a->SetStart(r.left + dx, r.top), a->SetEnd(r.right, r.top); break;
  }
}

// Passes a range and the display's data range, steps and graph kind to one axis. With bWatcher
// false the watcher keeps its earlier range, as for a mirrored axis, whose values are converted.
void SRGCompoundDisplay::GiveRange(int nSide, const CScale& range, SRGDisplayBase* d, bool bWatcher) {
  SRGAxisManager* a = Axis(nSide);
  a->SetMaximum(range.m_dMax);
  a->SetMinimum(range.m_dMin);
  int dr[4];
  d->GetDataRange(dr);
  a->SetDataRange2(dr[0], dr[1], dr[2], dr[3]);
  a->SetIndexStep(d->GetIndexStep());
  a->SetGroupStep(d->GetGroupStep());
  const int t = d->GetGraphType(), f = d->GetGraphFamily();
  SetAxisLine(nSide, HasDepth(t, f));
  if (SRGGridLines* g = a->GetGridLines()) {
    SRGSetGraphKind(*g->GetStyle(), t, f);
    g->GetStyle()->m_nChanged = 1;
  }
  if (bWatcher) {
    if (SRGDataWatcher* w = a->GetWatcher()) {
      SRGSetGraphKind(*w->GetStyle(), t, f);
      w->SetValueRange(range.m_dMax, range.m_dMin, range.m_nEmpty);
    }
  }
}

// Only the leading side of a pair is copied, and only when mirroring is on for that direction; a
// call for the other side does nothing. With a vertical factor of 2.5 and the left side leading, a
// range of 0 to 10 becomes 0 to 25 on the right.
void SRGCompoundDisplay::Repeat(int nSide, const CScale& range, SRGDisplayBase* d) {
  const bool bVertical = IsVerticalSide(nSide);
  const int nFollow = bVertical ? m_nVerticalFollowsLeft : m_nHorizontalFollowsBottom;
  const int nLeader = bVertical ? (nFollow ? AXIS_LEFT : AXIS_RIGHT) : (nFollow ? AXIS_BOTTOM : AXIS_TOP);
  if (!(bVertical ? m_nMirrorVertical : m_nMirrorHorizontal) || nSide != nLeader) return;
  const double f = bVertical ? m_dVerticalFactor : m_dHorizontalFactor;
  auto convert = [&](double v) {
    // A factor of 0 means that none is set, and the mirror functions convert the value instead.
    if (f != 0.0) return v * f;
    return bVertical ? MirrorVerticalValue(v) : MirrorHorizontalValue(v);
  };
  CScale mirrored = range;
  mirrored.m_dMax = convert(range.m_dMax);
  mirrored.m_dMin = convert(range.m_dMin);
  GiveRange(Opposite(nSide), mirrored, d, false);
}

void SRGCompoundDisplay::LayoutDisplay(int nSide) {
  SRGDisplayBase* d = Axis(nSide)->GetDisplay();
  if (d == NULL) return;
  const int t = d->GetGraphType(), f = d->GetGraphFamily();
  if (!IsVerticalSide(nSide) && HasDepth(t, f)) {
    const RECT& r = m_rcInterior;
    int dx, dy;
    DepthOffsets(dx, dy);
    SRGAxisManager* pLeft = Axis(AXIS_LEFT);
    if (f == 0x0D || f == 0x15)
      pLeft->SetStart(r.left, r.bottom - dy), pLeft->SetEnd(r.left, r.top);
    else
      pLeft->SetStart(r.left, r.bottom), pLeft->SetEnd(r.left, r.top + dy);
  }
  // Data is prepared in the measuring pass only; later passes read the ranges from that
  // preparation.
  if (m_nDrawingPass == 0) {
    d->SetFilledB(0);
    d->SetFilledA(0);
    d->PrepareData();
  }
  const CScale fixedA = d->GetFixedScaleA(), fixedB = d->GetFixedScaleB();
  // A fixed scale wins over the range found in the data, separately for each direction.
  CScale a = fixedA.m_nEmpty ? d->ValueRange() : fixedA;
  CScale b = fixedB.m_nEmpty ? d->XRange() : fixedB;
  if (m_style.m_nStateWord & (1 << 29)) std::swap(a, b);
  const bool bVertical = IsVerticalSide(nSide);
  // Range a goes to the vertical axis and b to the horizontal one, whichever side holds the
  // display. Bit 29 of the state word exchanges the two beforehand.
  const CScale& own = bVertical ? a : b;
  const CScale& other = bVertical ? b : a;
  GiveRange(nSide, own, d, true);
  Repeat(nSide, own, d);
  int nPaired;
  // Primary pairing joins left with bottom and right with top; otherwise left goes with top and
  // right with bottom.
  if (m_nPrimaryPairing)
    nPaired = nSide == AXIS_LEFT ? AXIS_BOTTOM : nSide == AXIS_BOTTOM ? AXIS_LEFT : nSide == AXIS_RIGHT ? AXIS_TOP : AXIS_RIGHT;
  else
    nPaired = nSide == AXIS_LEFT ? AXIS_TOP : nSide == AXIS_TOP ? AXIS_LEFT : nSide == AXIS_RIGHT ? AXIS_BOTTOM : AXIS_RIGHT;
  GiveRange(nPaired, other, d, true);
  Repeat(nPaired, other, d);
}

void SRGCompoundDisplay::OnPreMeasure() {
  if (!HasAllAxes()) return;
  SetAxisPositions(GetBottomAxis(), &m_positions[AXIS_BOTTOM]);
  SetAxisPositions(GetLeftAxis(), &m_positions[AXIS_LEFT]);
  SetAxisPositions(GetTopAxis(), &m_positions[AXIS_TOP]);
  SetAxisPositions(GetRightAxis(), &m_positions[AXIS_RIGHT]);
  PlaceTitles();
  const int order[4] = {AXIS_LEFT, AXIS_RIGHT, AXIS_BOTTOM, AXIS_TOP};
  // Two displays can feed the same axis, and the later one overwrites the earlier. With primary
  // pairing, a bottom display therefore decides the left axis's range even if a left display
  // exists.
  for (int nSide : order) LayoutDisplay(nSide);
  const RECT& r = m_rcInterior;
  for (int nSide : order) {
    SRGAxisManager* a = Axis(nSide);
    if (SRGDisplayBase* d = a->GetDisplay()) d->SetDataRect(r.left, r.top, r.right, r.bottom, 1);
    if (SRGGridLines* g = a->GetGridLines()) {
      g->SetLimits(r.left, r.top, r.right, r.bottom);
      // Grid lines run across their axis, so those of the left and right axes are horizontal.
      g->SetVertical(IsVerticalSide(nSide) ? 0 : 1);
    }
    if (SRGTickMarks* t = a->GetTickMarks()) t->SetLimits(r.left, r.top, r.right, r.bottom);
  }
}

void SRGCompoundDisplay::OnPostMeasure() {
  // Each run shrinks the current rectangle further, so it is limited to the measuring pass, and
  // the interior must be set anew before another one.
  if (m_nDrawingPass != 0 || IsFixedInterior() || !HasAllAxes()) return;
  RECT& r = m_rcInterior;
  int nLeftOver = 0, nRightOver = 0;
  for (int nSide : {AXIS_BOTTOM, AXIS_TOP}) {
    SRGDecimalScale* s = Axis(nSide)->GetScale();
    if (s == NULL) continue;
    const RECT b = s->GetBounds();
    if (b.right - b.left <= 0) continue;
    // End labels of a horizontal scale may stick out past the interior; the larger overhang of
    // bottom and top counts on each side.
    nLeftOver = std::max(nLeftOver, b.left < r.left ? (int)(r.left - b.left) : 0);
    nRightOver = std::max(nRightOver, b.right > r.right ? (int)(b.right - r.right) : 0);
  }
  // Overhang and axis width share the same strip, so the larger is taken, not the sum: 12 and 40
  // give an inset of 40.
  r.left += std::max(nLeftOver, GetLeftAxis()->GetWidth());
  r.right -= std::max(nRightOver, GetRightAxis()->GetWidth());
  r.bottom -= GetBottomAxis()->GetHeight();
  r.top += GetTopAxis()->GetHeight();
  // When the axes need more room than there is, the rectangle collapses to its middle instead of
  // turning inside out: left 120 and right 100 both become 110.
  if (r.right < r.left) r.left = r.right = (r.left + r.right) / 2;
  if (r.bottom < r.top) r.top = r.bottom = (r.top + r.bottom) / 2;
}

void SRGCompoundDisplay::OnPreDraw() {
  // The layout is done again because OnPostMeasure may have changed the interior since the axes
  // last received it.
  OnPreMeasure();
  const RECT& r = m_rcInterior;
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_children.GetNext(pos));
    if (p->GetTypeCode() != SRG_TYPE_AXIS_MANAGER || !p->IsKindOf(RUNTIME_CLASS(SRGAxisManager))) continue;
    if (SRGDataWatcher* w = static_cast<SRGAxisManager*>(p)->GetWatcher()) w->SetLimits(r.left, r.top, r.right, r.bottom);
  }
}

void SRGCompoundDisplay::Serialize(CArchive& ar) {
  // The four axes made by the constructor are dropped before loading, so that the loaded ones can
  // stand at indexes 0 to 3, where Axis looks for them.
  if (!ar.IsStoring()) ChartDeleteAll(m_children);
  SRGCompoundComponent::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nVerticalFollowsLeft << m_nHorizontalFollowsBottom << m_nPrimaryPairing << m_nMirrorHorizontal << m_nMirrorVertical;
    ar << m_dHorizontalFactor << m_dVerticalFactor;
    return;
  }
  // The fields must be read in exactly the order they are written above, with the switches before
  // the factors.
  ar >> m_nVerticalFollowsLeft >> m_nHorizontalFollowsBottom >> m_nPrimaryPairing >> m_nMirrorHorizontal >> m_nMirrorVertical;
  ar >> m_dHorizontalFactor >> m_dVerticalFactor;
}
