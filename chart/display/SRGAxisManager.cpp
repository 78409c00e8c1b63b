// SRGAxisManager.cpp - the six places of an axis and its layout along the axis line.
#include "SRGAxisManager.h"

#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "SRGDisplayBase.h"
#include "SRGraph.h"
#include "SRGraphLabelBlock.h"

// Keeps the parts of one axis in a fixed-order child list and lays them out along the line from
// m_start to m_end. Setters and removers swap the component at an index and never shift the list,
// so a place number stays a valid index. The typed getters go through Present, which returns NULL
// for an unused place, and callers skip that part. Layout hands the line, steps and drawing pass
// to the scale, then builds the labels; GetWidth and GetHeight report the room that scale, ticks
// and title take beside the data area.
IMPLEMENT_SERIAL(SRGAxisManager, SRGCompoundComponent, VERSIONABLE_SCHEMA | 1)


SRGAxisManager::SRGAxisManager() {
  m_nTypeCode = SRG_TYPE_AXIS_MANAGER;
  m_nTwoPass = 0;
  // Six placeholders are added while the presence flags are all 0, so each place can be found by
  // index but counts as empty.
  for (int i = 0; i < PLACE_COUNT; i++) AddChild(MakePlaceholder());
}

SRGraphComponent* SRGAxisManager::MakePlaceholder() {
  SRGraphComponent* p = new SRGraphComponent;
  p->SetLogicalRect(0, 0, 0, 0);
  // The same twelve frame bits are cleared for a scale, title or display when it is set.
  p->GetStyle()->m_nFrameWord &= ~0xFFF;
  return p;
}

SRGraphComponent* SRGAxisManager::PlaceAt(int nPlace) {
  POSITION pos = m_children.FindIndex(nPlace);
  return pos != NULL ? static_cast<SRGraphComponent*>(m_children.GetAt(pos)) : NULL;
}

// The static casts in the typed getters rely on this class check, because a flag read from an
// archive does not prove what kind of component sits there.
SRGraphComponent* SRGAxisManager::Present(int nPlace, CRuntimeClass* pClass) {
  if (!m_bPresent[nPlace]) return NULL;
  SRGraphComponent* p = PlaceAt(nPlace);
  return p != NULL && p->IsKindOf(pClass) ? p : NULL;
}

// Takes ownership of p and gives it the manager's chart. A NULL component or a list too short for
// the place changes nothing and returns false.
bool SRGAxisManager::SetPlace(int nPlace, SRGraphComponent* p) {
  POSITION pos = m_children.FindIndex(nPlace);
  if (pos == NULL || p == NULL) return false;
  SRGraphComponent* pOld = static_cast<SRGraphComponent*>(m_children.GetAt(pos));
  p->SetCompoundOwned(1);
  p->SetGraph(m_pGraph);
  m_children.SetAt(pos, p);
  // Setting the component that is already there must not delete it, hence the comparison.
  if (pOld != p) delete pOld;
  m_bPresent[nPlace] = 1;
  return true;
}

// With bDelete 0 the component is returned, no longer marked as owned, and the caller must delete
// it. NULL means that the place was empty or that the component was deleted.
SRGraphComponent* SRGAxisManager::RemovePlace(int nPlace, int bDelete) {
  POSITION pos = m_children.FindIndex(nPlace);
  if (!m_bPresent[nPlace] || pos == NULL) return NULL;
  m_bPresent[nPlace] = 0;
  SRGraphComponent* pOld = static_cast<SRGraphComponent*>(m_children.GetAt(pos));
  SRGraphComponent* pHolder = MakePlaceholder();
  pHolder->SetCompoundOwned(1);
  pHolder->SetGraph(m_pGraph);
  // A fresh placeholder fills the gap; taking the entry out would move every later place down by
  // one.
  m_children.SetAt(pos, pHolder);
  pOld->SetCompoundOwned(0);
  if (bDelete) {
    delete pOld;
    return NULL;
  }
  return pOld;
}

void SRGAxisManager::SetScale(SRGraphComponent* p) {
  if (SetPlace(PLACE_SCALE, p)) p->GetStyle()->m_nFrameWord &= ~0xFFF;
}

void SRGAxisManager::SetTitle(SRGraphComponent* p) {
  if (SetPlace(PLACE_TITLE, p)) p->GetStyle()->m_nFrameWord &= ~0xFFF;
}

void SRGAxisManager::SetDisplay(SRGraphComponent* p) {
  if (!SetPlace(PLACE_DISPLAY, p)) return;
  SRGraphStyle* s = p->GetStyle();
  s->m_nFrameWord &= ~0xFFF;
  s->m_nObjectWord &= ~0xF0;
  s->m_nFlagsWord |= (1 << 11) | (1 << 12) | (1 << 15) | (1 << 16);
}

SRGGridLines* SRGAxisManager::GetGridLines() {
  return static_cast<SRGGridLines*>(Present(PLACE_GRID, RUNTIME_CLASS(SRGGridLines)));
}
SRGDataWatcher* SRGAxisManager::GetWatcher() {
  return static_cast<SRGDataWatcher*>(Present(PLACE_WATCHER, RUNTIME_CLASS(SRGDataWatcher)));
}
SRGTickMarks* SRGAxisManager::GetTickMarks() {
  return static_cast<SRGTickMarks*>(Present(PLACE_TICKS, RUNTIME_CLASS(SRGTickMarks)));
}
SRGDecimalScale* SRGAxisManager::GetScale() {
  return static_cast<SRGDecimalScale*>(Present(PLACE_SCALE, RUNTIME_CLASS(SRGDecimalScale)));
}
SRGDisplayBase* SRGAxisManager::GetDisplay() {
  return static_cast<SRGDisplayBase*>(Present(PLACE_DISPLAY, RUNTIME_CLASS(SRGDisplayBase)));
}
SRGraphLabel* SRGAxisManager::GetTitle() {
  return static_cast<SRGraphLabel*>(Present(PLACE_TITLE, RUNTIME_CLASS(SRGraphLabel)));
}

void SRGAxisManager::SetMinimum(double d) {
  if (SRGDecimalScale* s = GetScale()) s->SetLow(d);
}
void SRGAxisManager::SetMaximum(double d) {
  if (SRGDecimalScale* s = GetScale()) s->SetHigh(d);
}

void SRGAxisManager::SetLabelSide(int nSide) {
  if (SRGDecimalScale* s = GetScale()) s->SetOtherSide(nSide);
  if (SRGTickMarks* t = GetTickMarks()) t->SetSide(nSide);
}

void SRGAxisManager::SetDataRange2(int nFirstIndex, int nLastIndex, int nFirstGroup, int nLastGroup) {
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(m_children.GetNext(pos))->SetDataRange(nFirstIndex, nLastIndex, nFirstGroup, nLastGroup);
}

int SRGAxisManager::TickRoom(bool bVerticalFactor) {
  SRGTickMarks* t = GetTickMarks();
  if (t == NULL) return 0;
  CDC* pDC = m_pGraph != NULL ? m_pGraph->GetDrawDC() : NULL;
  const double f = SRGraphIsPrinting(pDC) ? (bVerticalFactor ? GetPrintScaleY(pDC) : GetPrintScaleX(pDC)) : 1.0;
  // Adding 0.5 before truncating rounds to the nearest pixel: a length of 5 at a print factor of
  // 1.5 gives 7.5 + 0.5, so 8.
  return ChartTruncToInt(t->GetLength() * f + 0.5);
}

void SRGAxisManager::Layout() {
  // The scale drives the whole layout, so without one the ticks and grid lines receive nothing
  // here.
  SRGDecimalScale* s = GetScale();
  if (s == NULL || m_children.GetCount() < PLACE_COUNT) return;
  CDC* pDC = m_pGraph != NULL && m_pGraph->GetDrawDC() != NULL ? m_pGraph->GetDrawDC() : m_pDC;
  s->SetPass(m_nDrawingPass);
  s->SetStartPoint(m_start.x, m_start.y);
  s->SetEndPoint(m_end.x, m_end.y);
  s->SetIndexStep(m_nIndexStep);
  s->SetGroupStep(m_nGroupStep);
  if (SRGTickMarks* t = GetTickMarks()) {
    double dLength = t->GetLength();
    if (SRGraphIsPrinting(pDC)) {
      // Ticks stand across the axis, so a vertical axis scales their length by the horizontal
      // print factor. A line from (0,200) to (300,200) is horizontal and uses the vertical one.
      const bool bVertical = std::abs(m_end.y - m_start.y) > std::abs(m_end.x - m_start.x);
      dLength *= bVertical ? GetPrintScaleX(pDC) : GetPrintScaleY(pDC);
    }
    // The first margin is one and a quarter tick lengths: a length of 8 gives 10.
    s->SetMargins(dLength * 5 * 0.25, 5.0);
    s->SetPositionsWanted(1);
    t->SetPositions(s->GetPositionList());
  }
  s->BeginDrawing(pDC, m_pWnd);
  s->BuildLabels();
  if (SRGGridLines* g = GetGridLines()) {
    s->SetPositionsWanted(1);
    g->SetPositions(s->GetPositionList());
  }
}

// Callers must check that a title is present, since it is used here without a test. BeginDrawing
// comes first to give the label its device context for measuring.
SIZE SRGAxisManager::TitleExtent() {
  SRGraphLabel* t = GetTitle();
  SIZE ext = {0, 0};
  t->BeginDrawing(m_pGraph != NULL && m_pGraph->GetDrawDC() != NULL ? m_pGraph->GetDrawDC() : m_pDC, m_pWnd);
  POINT pts[5];
  // The count is capped at the size of pts, so GetPointsExtent never reads past the array.
  const int n = std::min(t->ComputeShape(pts, 5), 5);
  if (n > 0) GetPointsExtent(ext, pts, n);
  return ext;
}

int SRGAxisManager::GetHeight() {
  if (m_children.GetCount() < PLACE_COUNT) return 0;
  int h = 0;
  if (SRGDecimalScale* s = GetScale()) {
    const RECT b = s->GetBounds();
    h += b.bottom - b.top;
  }
  h += TickRoom(true);
  if (GetTitle() != NULL) h += TitleExtent().cy;
  return h;
}

int SRGAxisManager::GetWidth() {
  if (m_children.GetCount() < PLACE_COUNT) return 0;
  int w = 0;
  if (SRGDecimalScale* s = GetScale()) {
    const RECT b = s->GetBounds();
    w += b.right - b.left;
  }
  w += TickRoom(false);
  // The title's width gets a fifth more as clearance, in whole pixels: 40 becomes 48.
  if (GetTitle() != NULL) w += TitleExtent().cx * 6 / 5;
  return w;
}

void SRGAxisManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ChartSerializeOwnedList(m_children, ar, RUNTIME_CLASS(SRGraphComponent));
    for (int f : m_bPresent) ar << f;
    ar << (int)m_end.x << (int)m_end.y << (int)m_start.x << (int)m_start.y;
    return;
  }
  // The constructor's placeholders go first, so that the loaded children take over indexes 0 to 5.
  ChartDeleteAll(m_children);
  ChartSerializeOwnedList(m_children, ar, RUNTIME_CLASS(SRGraphComponent));
  for (int& f : m_bPresent) ar >> f;
  int ex, ey, sx, sy;
  // The end point is stored before the start point, and reading must keep that order.
  ar >> ex >> ey >> sx >> sy;
  m_end = {ex, ey};
  m_start = {sx, sy};
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_children.GetNext(pos));
    // Ownership and chart are set again on each loaded child, as SetPlace does for a new one.
    p->SetCompoundOwned(1);
    p->SetGraph(m_pGraph);
  }
}
