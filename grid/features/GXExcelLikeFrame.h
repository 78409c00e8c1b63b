// GXExcelLikeFrame.h - the thick frame around the last selected range, with its fill handle.
//
// Design note
//   CGXGridExcelLikeFrameImp draws the frame by inverting pixels, so drawing it a second time
//   removes it. The core keeps the frame's range (expanded to cells), its type (0 cells, 2
//   whole rows, 7 whole columns), whether it is shown now (m_bSelectionFrame) and whether it
//   is locked away (m_bFrameLocked).
//   Invariants:
//   1. Nothing is drawn without the parameter's frame flag or while the frame is locked.
//   2. Drawing the frame twice leaves the screen as before; the frame is split over the four
//      panes (frozen and scrolling rows by frozen and scrolling columns) and each part is
//      clipped to its pane.
//   3. The handle mark sits at the bottom-right corner for cells, at the bottom-left for whole
//      rows and at the top-right for whole columns.
#pragma once

#include "GXFeatures.h"

class CGXGridExcelLikeFrameImp : public CGXAbstractGridExcelLikeFrameImp {
public:
  BOOL LockSelectionFrame(CGXGridCore* pGrid, BOOL bLock, BOOL bCreateHint) override;
  void UpdateSelectionFrame(CGXGridCore* pGrid, CDC* pDC, BOOL bErase, const CGXRange* pRange) override;
  void RedrawSelectionFrame(CGXGridCore* pGrid) override;

  // Inverts the frame's rectangles around rect (right and bottom exclusive) within clip; bTop
  // and bLeft tell whether the range's top and left edges lie in this pane.
  virtual void DrawInvertFrame(CGXGridCore* pGrid, CDC* pDC, const CRect& clip, CRect rect, BOOL bTop, BOOL bLeft,
                               int nType, BOOL bHandleOnly);
  // Splits the range over the four panes.
  virtual void DrawSelectionFrame(CGXGridCore* pGrid, CDC* pDC, const CGXRange& range, int nType, BOOL bHandleOnly);
};

// Registers the feature's creator for the frame slot.
void AFXAPI GXRegisterExcelLikeFrame();
