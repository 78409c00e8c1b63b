// SRGViewMouse.h - the mouse of the chart views: the read-out (a mouse at rest for the tip delay
// shows the data under it in a tip; moving on hides it), dragging data values, the rubber band
// that zooms the displays under it, and the undo of zoom steps. SRGraphView and SRGScrollView
// each hold one and pass their mouse messages on; what differs between them is in the view's
// settings and in what the owner answers.
//
// Invariants:
//   1. Every position is logical: the owner's origin (its scroll position) is added to the
//      client point; tips are placed back in screen coordinates.
//   2. A mouse move to the same logical point changes nothing (no timer restart, no drag step).
//   3. The band is drawn by inverting pixels, so drawing it twice erases it.
//   4. Each zoom step pushes one record per display; the first display's record holds its
//      ordinal, the others its complement, so one undo puts the whole step back.
//   5. A value drag runs only between the button-down that hit a data item and the button-up.
#pragma once

#include <afxwin.h>

#include <vector>

#include "SRGraphPosition.h"

class SRGraph;
class SRGraphComponent;
class SRGraphFeedback;
class SRGraphTip;

// What a view gives its mouse helper.
class SRGViewMouseOwner {
 public:
  virtual SRGraph* MouseGraph() = 0;
  // A new position for a logical point, owned by the caller.
  virtual SRGraphPosition* MousePosition(SRGraph* pGraph, int x, int y) = 0;
  // The band of a display kind without a band shape.
  virtual void MouseOtherBand(int x, int y) = 0;
  // The logical point of the client area's top-left corner.
  virtual POINT MouseOrigin() = 0;
  virtual SRGraphTip& MouseTip() = 0;

 protected:
  ~SRGViewMouseOwner() = default;
};

struct SRGViewMouseSettings {
  int nPairDecimals = 2;      // decimals of the second value in the read-out of 0x15 and 0x22
  BOOL bClipCursor = FALSE;   // the band keeps the cursor in its display's data rectangle
  BOOL bTargetInRange = FALSE;  // over several displays a drag goes to the last one holding the item
};

class SRGViewMouse {
 public:
  SRGViewMouse(CView* pView, SRGViewMouseOwner* pOwner, const SRGViewMouseSettings& settings)
      : m_pView(pView), m_pOwner(pOwner), m_settings(settings) {}
  ~SRGViewMouse();

  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  // FALSE when the point is the last one (nothing done).
  BOOL OnMouseMove(UINT nFlags, CPoint point);
  // FALSE for a timer that is not the read-out's.
  BOOL OnTimer(UINT_PTR nIDEvent);

  // A band step to a logical point; a value drag step to a logical point.
  void TrackZoomBand(int x, int y);
  void TrackDrag(UINT nFlags, int x, int y);
  void Unzoom(BOOL bAll);
  BOOL CanUnzoom() const { return !m_zoomStack.IsEmpty(); }
  CObStack& ZoomStack() { return m_zoomStack; }

  // The read-out text of a hit area; empty when no data display holds its item.
  CString DataTipText(SRGraphFeedback* pFeedback);
  void ShowDataTip(SRGraphFeedback* pFeedback);

  // The direction member of a dragged vector from the drag relative to the vector's start:
  // bearing (degrees clockwise from up) and length for 0x2b and 0x2c (twice for 0x2c), the two
  // differences for 0x2d.
  static void VectorFromDrag(int nType, double dx, double dy, double& dFirst, double& dSecond);
  // The drag tip of a type's values: " %.2f " for one, "(%.2f, ...)" for two to four.
  static CString DragTipText(const double* pValues, int nCount);
  // The outline of a sector band (centre, then the arc from the smaller to the larger angle of
  // the two points) and of a ring band (outer and inner circle, equal counts) in a data area.
  static void SectorBand(const RECT& rc, POINT a, POINT b, std::vector<POINT>& out);
  static void RingBand(const RECT& rc, POINT a, POINT b, std::vector<POINT>& out);

  BOOL m_bZoomEnabled = TRUE;
  BOOL m_bDragEnabled = TRUE;
  BOOL m_bDragTips = FALSE;
  BOOL m_bNotifyDocument = TRUE;
  UINT m_nTipDelay = 1500;

 private:
  POINT Logical(CPoint point);
  POINT ToScreen(POINT logical);
  void RestartReadout(POINT logical);
  // The display a drag or band at a logical point works on: the position's single display, or
  // with several the first (or, by the settings, the last holding the dragged item).
  SRGraphComponent* TargetAt(SRGraphPosition* pPos);
  void InvertBand(SRGraphComponent* pDisplay, POINT a, POINT b);
  void ZoomBand(POINT a, POINT b);

  CView* m_pView;
  SRGViewMouseOwner* m_pOwner;
  SRGViewMouseSettings m_settings;
  BOOL m_bTimerRunning = FALSE;
  POINT m_ptLastMouse = {0, 0};
  POINT m_ptBandStart = {0, 0};
  POINT m_ptBandEnd = {0, 0};
  BOOL m_bBandShown = FALSE;
  BOOL m_bZooming = FALSE;
  BOOL m_bDragging = FALSE;
  BOOL m_bDragPending = FALSE;
  BOOL m_bCursorClipped = FALSE;
  int m_nDragIndex = 0;
  int m_nDragGroup = 0;
  SRGraphComponent* m_pDragDisplay = NULL;
  SRGraphComponent* m_pZoomTarget = NULL;
  CObStack m_zoomStack;
};
