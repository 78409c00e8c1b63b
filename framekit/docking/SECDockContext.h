// SECDockContext.h - the drag-and-dock tracker of the library control bars: the modal
// loops that drag a bar to another edge or out into a floating frame and resize a floating
// bar, the feedback that shows the share of a row the bar would take, a four-pixel dead
// zone before a floating bar docks, and the row percentage kept across float and dock.
//
// Design note
//   The loops read every position from the messages they receive, so posted mouse and key
//   messages drive them exactly like the mouse.
//   Invariants:
//   1. A floating bar moved by 4 pixels or less in total (|dx| + |dy|) never docks.
//   2. Ctrl (force-frame) always floats; Shift flips the orientation.
//   3. Esc, the right button or a lost capture cancel: the bar stays where it was, and a
//      cancelled resize leaves the floating size it began with.
//   4. Whatever happens inside a loop (an exception included), the capture, the locked
//      window update and the desktop DC are given back and the feedback erased.
//   5. A floating library bar is never resized narrower (lower) than the minimum float
//      size nor wider (higher) than the screen.
//   States: idle -> dragging (StartDrag) or resizing (StartResize) -> idle (EndDrag,
//   EndResize or a cancel).
#pragma once

#include <afxext.h>

class SECControlBar;
class SECDockBar;

class SECDockContext : public CDockContext {
public:
  explicit SECDockContext(CControlBar* pBar);
  ~SECDockContext() override;

  void StartDrag(CPoint pt) override;
  void StartResize(int nHitTest, CPoint pt) override;
  void ToggleDocking() override;
  virtual void ToggleFloatInMainWindow();
  virtual void DrawDragFeedback(BOOL bRemove = FALSE);

  // Loop steps (public so that derived trackers and tests can drive them).
  void MoveTo(CPoint pt);
  void StretchTo(CPoint pt);
  void FinishDrag();
  void FinishResize();
  DWORD CanDockHere();
  BOOL OutsideDeadZone() const;

  CRect m_rectLastDrag;
  CPoint m_ptDragStart;
  CPoint m_ptLastDrag;
  int m_nLastRow;
  BOOL m_bFloatedBefore;
  CSize m_sizeMinFloat;
  CSize m_sizeMaxFloat;

  // The MDI frame that floats bars as its children registers this; without it the command
  // says "not available".
  typedef BOOL(CALLBACK* PFNFLOATINMAINWINDOW)(CFrameWnd* pFrame, CControlBar* pBar, BOOL bFloat, CPoint pt,
                                               DWORD dwStyle);
  static PFNFLOATINMAINWINDOW s_pfnFloatInMainWindow;

protected:
  BOOL RunLoop();
  void BuildDragRects(CPoint pt);
  void BeginResize(int nHitTest, CPoint pt);
  void CancelDragLoop();
  void BeginLoop();
  SECControlBar* GetLibraryBar() const;
  void SetStatusPrompt(UINT nID);
  BOOL IsMiniFrameWithoutCaption() const;
  BOOL m_bLoopActive;
  BOOL m_bResizeEnded;       // the resize was carried out (not cancelled)
  CSize m_sizeResizeStart;  // the floating size when the resize began
};

// The dock context of auto-hide bars: they are never dragged.
class SECAutoHideBarDockContext : public SECDockContext {
public:
  explicit SECAutoHideBarDockContext(CControlBar* pBar) : SECDockContext(pBar) {}
  void StartDrag(CPoint) override {}
};
