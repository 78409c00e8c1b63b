// SRGraphViewMouse.cpp - the chart view's read-out: a mouse at rest for the tip delay shows
// the data under it in a tip; moving on hides it.
#include <afxwin.h>

#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphView.h"

namespace {

// Each change of mouse position restarts a timer, and when it fires OnTimer hit-tests the chart at
// the remembered point and hands the hit to ShowDataTip, which gets its text from DataTipText.
// m_ptLastMouse, in client coordinates, links the steps: the move sets it, the timer and the tip
// read it. An empty text means that no tip appears.
const UINT_PTR kViewReadoutTimer = 3860;
const double kViewTipTiny = 1.1102230246251565e-14;

}  // namespace

// At most one read-out is pending. If SetTimer fails, m_nTimerRunning stays 0 and the next move
// simply tries again.
void SRGraphView::RestartReadout(CPoint point) {
  if (m_nTimerRunning) KillTimer(kViewReadoutTimer);
  if (m_tip.IsShown()) m_tip.HideTip();
  m_nTimerId = SetTimer(kViewReadoutTimer, m_nTipDelay, NULL);
  m_nTimerRunning = m_nTimerId != 0;
  m_ptLastMouse = point;
}

void SRGraphView::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows also sends mouse moves when the pointer has not moved, for example after a window
  // appears under it; without this return such a message would hide the tip just shown.
  if (point.x == m_ptLastMouse.x && point.y == m_ptLastMouse.y) return;
  RestartReadout(point);
  if (m_nDragging) TrackDrag(nFlags, point.x, point.y);
  if (m_nZooming) TrackZoomBand(point.x, point.y);
  CView::OnMouseMove(nFlags, point);
}

void SRGraphView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kViewReadoutTimer) {
    CView::OnTimer(nIDEvent);
    return;
  }
  // Windows timers repeat, so it is stopped here to give one read-out per rest.
  KillTimer(kViewReadoutTimer);
  m_nTimerRunning = 0;
  SRGraph* pGraph = GetGraph();
  SRGraphFeedback* pHit = pGraph != NULL ? pGraph->HitTest(m_ptLastMouse.x, m_ptLastMouse.y) : NULL;
  if (pHit != NULL) ShowDataTip(pHit);
}

CString SRGraphView::DataTipText(SRGraphFeedback* pFeedback) {
  SRGraph* pGraph = GetGraph();
  CString s;
  if (pGraph == NULL || pFeedback == NULL) return s;
  const int i = pFeedback->GetIndex(), g = pFeedback->GetGroup();
  SRGraphDisplay* pDisplay = NULL;
  // The first display whose data range holds the hit supplies the text; running out of displays
  // returns the empty string.
  for (int n = 0; pDisplay == NULL; n++) {
    SRGraphComponent* p = pGraph->FindComponent(n, SRG_TYPE_DISPLAY);
    if (p == NULL) return s;
    if (p->InDataRange(i, g)) pDisplay = dynamic_cast<SRGraphDisplay*>(p);
  }
  if (pDisplay == NULL) return s;
  auto v = [&](int nIndex, int nGroup) {
    if (nIndex < 0 || nGroup < 0) return 0.0;
    return pGraph->GetGroup(nGroup, 1)->GetAt(nIndex, 1)->GetValue(0);
  };
  int r[4];
  pDisplay->GetDataRange(r);  // first and last index, first and last group
  const int t = pDisplay->GetGraphType();
  // Place of the hit group in its record of four groups, counted from the display's first group:
  // first group 2 and hit group 8 give 6 % 4 = 2. The second modulo keeps the result in 0 to 3 for
  // a negative difference.
  const int nMember = ((g - (r[2] < 0 ? 0 : r[2])) % 4 + 4) % 4;
  switch (t) {
    case 0x13: case 0x14: case 0x20: case 0x21: s.Format(" (%.2f, %.2f) ", v(i, g), v(i + 1, g)); break;
    case 0x15: case 0x22: s.Format(" (%.2f, %.4f) ", v(i, g), v(i, g + 1)); break;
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
      // The share is taken over the groups at the hit index for 0x2F and 0x30, else over the
      // indexes of the hit group. Values 20, 30 and 50 with the hit on 30 give "30.00 %". Null
      // items do not count.
      const bool bOverGroups = t == 0x2F || t == 0x30;
      const int nLast = bOverGroups ? (r[3] < 0 ? pGraph->GetGroupCount() - 1 : r[3]) : (r[1] < 0 ? pGraph->GetIndexCount() - 1 : r[1]);
      double dSum = 0;
      for (int k = bOverGroups ? (r[2] < 0 ? 0 : r[2]) : (r[0] < 0 ? 0 : r[0]); k <= nLast; k++) {
        SRGraphDataList* pGroup = bOverGroups ? (k < pGraph->GetGroupCount() ? pGraph->GetGroup(k, 0) : NULL) : pGraph->GetGroup(g, 0);
        const int nIndex = bOverGroups ? i : k;
        if (pGroup == NULL || nIndex >= pGroup->GetCount()) continue;
        SRGraphData* p = pGroup->GetAt(nIndex, 0);
        if (p != NULL && !p->IsNull()) dSum += p->GetValue(0);
      }
      if (dSum < kViewTipTiny) s.Format("Index=%d Group=%d ", i, g);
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

void SRGraphView::ShowDataTip(SRGraphFeedback* pFeedback) {
  const CString s = DataTipText(pFeedback);
  if (s.IsEmpty()) return;
  POINT pt = m_ptLastMouse;
  ClientToScreen(&pt);
  m_tip.ShowTip(s, pt.x, pt.y, this);
}
