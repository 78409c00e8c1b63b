// GXExcelLikeFrame.cpp - the inverted selection frame and its fill-handle mark.
#include "GXExcelLikeFrame.h"

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

namespace {
BOOL GXFrame_On(CGXGridCore* pGrid) { return pGrid->GetParam() != NULL && pGrid->GetParam()->m_bExcelLikeSelectionFrame; }

void GXFrame_Invert(CDC* pDC, const CRect& clip, int l, int t, int r, int b) {
  // Clipping is done by intersection, and an empty result draws nothing. Right and bottom are
  // exclusive, so l to l + 1 is one pixel wide.
  CRect rc(l, t, r, b), x;
  if (x.IntersectRect(&rc, &clip)) pDC->InvertRect(&x);
}

// Runs fn with a prepared client DC of the grid when none is given.
template <class Fn>
void GXFrame_WithDC(CGXGridCore* pGrid, CDC* pDC, Fn fn) {
  if (pDC != NULL) {
    fn(pDC);
    return;
  }
  CWnd* pWnd = pGrid->GridWnd();
  // When no DC is given and the window can't be drawn on, fn does not run at all. State changed
  // inside fn, such as m_bSelectionFrame, then stays as it was.
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !pWnd->IsWindowVisible() || pGrid->IsUpdateLocked()) return;
  CClientDC dc(pWnd);
  pGrid->OnGridPrepareDC(&dc);
  fn(&dc);
}
}  // namespace

// Draws by inversion, so a second call with the same arguments takes the frame away. T and L tell
// whether the range's real top and left edges lie in this pane.
void CGXGridExcelLikeFrameImp::DrawInvertFrame(CGXGridCore*, CDC* pDC, const CRect& clip, CRect rc, BOOL T, BOOL L,
                                               int nType, BOOL bHandleOnly) {
  const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  auto inv = [&](int a, int bb, int c, int d) { GXFrame_Invert(pDC, clip, a, bb, c, d); };
  if (!bHandleOnly) {
    if (T) {
      inv(l - 1, t - 1, r + 2, t);
      inv(l + 2, t + 2, r - 2, t + 3);
    } else if (L && t < b) {
      inv(l + 2, t, l + 3, t + 3);
      inv(r - 2, t, r - 1, t + 1);
    }
    if (L) {
      inv(l - 1, t, l, b + 2);
      inv(l + 2, t + 3, l + 3, b - 2);
    } else if (T && l < r) {
      inv(l, b - 2, l + 2, b - 1);
      inv(l, t + 2, l + 2, t + 3);
    }
    // The outer strips meet without overlapping, since a pixel inverted twice would show its old
    // colour. For a rectangle 10, 10, 50, 30 the bottom strip stops at x 50, where the right strip
    // begins.
    inv(l, b, r, b + 2);
    inv(r, t, r + 2, b + 2);
    inv(l + 2, b - 2, r - 2, b - 1);
    inv(r - 2, T ? t + 2 : t + 1, r - 1, b - 1);
  }
  // The handle sits at the bottom left for type 2 (rows), the top right for type 7 (columns) and
  // the bottom right otherwise. Its strips cross each other and the frame lines, so its look
  // depends on which pixels are inverted twice.
  if (nType == 2) {
    inv(l + 2, b - 1, l + 7, b + 2);
    inv(l + 3, b - 3, l + 7, b - 2);
    inv(l + 1, b - 2, l + 6, b + 3);
    inv(l + 1, b + 2, l + 2, b + 3);
  } else if (nType == 7) {
    inv(r - 1, t + 2, r + 2, t + 7);
    inv(r - 3, t + 3, r - 2, t + 7);
    inv(r - 2, t + 1, r + 3, t + 6);
    inv(r + 2, t + 1, r + 3, t + 2);
  } else {
    inv(r - 1, b - 2, r + 2, b + 3);
    inv(r - 2, b - 1, r + 3, b + 2);
    inv(r + 2, b + 2, r + 3, b + 3);
  }
}

void CGXGridExcelLikeFrameImp::DrawSelectionFrame(CGXGridCore* pGrid, CDC* pDC, const CGXRange& range, int nType,
                                                  BOOL bHandleOnly) {
  if (pGrid->IsUpdateLocked() || !range.IsValid()) return;
  const DWORD fr = pGrid->GetFrozenRows(), fc = pGrid->GetFrozenCols();
  const DWORD lastRow = pGrid->GetLastVisibleRow(), lastCol = pGrid->GetLastVisibleCol();
  // Frozen and scrolling parts are drawn as separate panes. With 2 frozen rows, top row 10 and
  // last row 30, a range of rows 2 to 12 gives row 2 in the first pane and 10 to 12 in the second.
  // Without frozen rows the first pane is 1 to 0 and is skipped.
  const DWORD rowPane[2][2] = {{1, fr}, {pGrid->GetTopRow(), lastRow}};
  const DWORD colPane[2][2] = {{1, fc}, {pGrid->GetLeftCol(), lastCol}};
  const CRect grid = pGrid->GetGridRect();
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const DWORD pt = rowPane[i][0], pb = rowPane[i][1], pl = colPane[j][0], pr = colPane[j][1];
      if (pt > pb || pl > pr) continue;
      const DWORD t = std::max(range.top, pt), b = std::min(range.bottom, pb);
      const DWORD l = std::max(range.left, pl), r = std::min(range.right, pr);
      if (t > b || l > r) continue;
      const CRect paneRect = pGrid->CalcRectFromRowCol(pt, pl, pb, pr);
      CRect rect = pGrid->CalcRectFromRowCol(t, l, b, r);
      // Parts scrolled out of view move the edges beyond the pane.
      if (range.top < t) rect.top -= 8;
      if (range.left < l) rect.left -= 8;
      // The clip reaches at most 3 pixels past the pane, and the bottom strips start no more than
      // 3 pixels inside the edge. A shift of 8 therefore keeps the bottom line out of a pane where
      // the range goes on.
      if (range.bottom > b) rect.bottom += 8;
      if (range.right > r) rect.right += 8;
      CRect clip;
      clip.IntersectRect(&paneRect, &grid);
      clip.InflateRect(0, 0, 3, 3);
      clip.IntersectRect(&clip, &grid);
      DrawInvertFrame(pGrid, pDC, clip, rect, range.top == t, range.left == l, nType, bHandleOnly);
    }
}

void CGXGridExcelLikeFrameImp::UpdateSelectionFrame(CGXGridCore* pGrid, CDC* pDC, BOOL bErase,
                                                    const CGXRange* pRange) {
  if (!GXFrame_On(pGrid) || pGrid->m_bFrameLocked) return;
  GXFrame_WithDC(pGrid, pDC, [&](CDC* dc) {
    if (bErase && pGrid->m_bSelectionFrame) {
      // Erasing repeats the inversion with the stored range and type, so it has to come before
      // either is overwritten below. A NULL pRange ends after this step.
      DrawSelectionFrame(pGrid, dc, pGrid->m_FrameRange, pGrid->m_nFrameType, FALSE);
      pGrid->m_bSelectionFrame = FALSE;
    }
    if (pRange == NULL) return;
    CGXRange range(*pRange);
    // The type is read before ExpandRange replaces the row or column range by cell bounds.
    pGrid->m_nFrameType = range.IsCols() ? 7 : range.IsRows() ? 2 : 0;
    range.ExpandRange(pGrid->GetHeaderRows() + 1, pGrid->GetHeaderCols() + 1, pGrid->GetRowCount(),
                      pGrid->GetColCount());
    pGrid->m_FrameRange = range;
    DrawSelectionFrame(pGrid, dc, range, pGrid->m_nFrameType, FALSE);
    pGrid->m_bSelectionFrame = TRUE;
  });
}

BOOL CGXGridExcelLikeFrameImp::LockSelectionFrame(CGXGridCore* pGrid, BOOL bLock, BOOL bCreateHint) {
  if (!GXFrame_On(pGrid)) return FALSE;
  const BOOL bOld = pGrid->m_bFrameLocked;
  if (bOld == bLock) return bOld;
  if (bLock) {
    // UpdateSelectionFrame does nothing while the lock flag is set. The frame is therefore erased
    // before the flag goes up here, and in the other branch the flag goes down before the frame is
    // drawn.
    UpdateSelectionFrame(pGrid, NULL, TRUE, NULL);
  } else {
    pGrid->m_bFrameLocked = FALSE;
    CGXRangeList& list = pGrid->GetParam()->m_SelRects;
    // Nothing needs erasing, as locking has already removed the frame. The last range in the list
    // gets the new one; an empty list gets none.
    UpdateSelectionFrame(pGrid, NULL, FALSE, list.IsEmpty() ? NULL : list.GetTail());
  }
  pGrid->m_bFrameLocked = bLock;
  if (bCreateHint && pGrid->m_bIsViewContext)
    if (auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(pGrid->GetFeature(gxFeatureUpdateHint)))
      pHint->HintUpdateSelectionFrame(pGrid, bLock);
  // The former state is returned so that a caller can hand it back later, as the fill drag's
  // release does.
  return bOld;
}

// Another view changed the frame: this one draws its own frame again from the selection.
void CGXGridExcelLikeFrameImp::RedrawSelectionFrame(CGXGridCore* pGrid) {
  if (!GXFrame_On(pGrid)) return;
  CGXRangeList& list = pGrid->GetParam()->m_SelRects;
  // Unlike the unlock, this erases first, because a frame may still be on the screen. While the
  // frame is locked the call has no effect.
  UpdateSelectionFrame(pGrid, NULL, TRUE, list.IsEmpty() ? NULL : list.GetTail());
}

CGXGridFeature* GXFrame_Create() { return new CGXGridExcelLikeFrameImp; }

void AFXAPI GXRegisterExcelLikeFrame() { GXRegisterGridFeature(gxFeatureExcelLikeFrame, GXFrame_Create); }
