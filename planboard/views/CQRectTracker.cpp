// CQRectTracker.cpp - the grid bar tracker (see CQRectTracker.h).
#include "CQRectTracker.h"

#include "GXGridCore.h"

// Keeps a bar in a grid row tied to a range of columns while it is dragged or resized.
// SetTrackRect stores the bar, window and grid core, so it or AttachToGrid comes first; tracking
// and anchoring give up without them. TrackInGrid runs the base class's drag loop with the limits
// of AdjustRect, then SnapToCells passes the result to Anchor, which records columns and edge
// offsets or puts m_rcLastOk back. RecalcFromCells goes the other way, from the recorded cells and
// offsets to pixels.
CQRectTracker::CQRectTracker() {
  m_rect.SetRectEmpty();
  m_rcLastOk.SetRectEmpty();
}

void CQRectTracker::AdjustRect(int nHandle, LPRECT lpRect) {
  CRect r(lpRect);
  const CRect& o = m_rcLastOk;
  if (!m_bHorzChange) r.left = o.left, r.right = o.right;
  if (!m_bVertChange) r.top = o.top, r.bottom = o.bottom;
  // m_nMaxWidth switches on the whole block: at its default 0 the minimum width and the left and
  // right bounds are not applied either.
  if (m_nMaxWidth > 0) {
    bool bRightMoved = r.right != o.right;
    if (r.Width() > m_nMaxWidth) {
      if (bRightMoved) r.right = r.left + m_nMaxWidth; else r.left = r.right - m_nMaxWidth;
      r.NormalizeRect();
    }
    // A rectangle dragged past its own opposite edge has a negative width and ends here too. With
    // a minimum of 10 and the right edge fixed at 100, a left edge dragged to 97 goes back to 90.
    if (r.Width() <= m_nMinWidth) {
      if (bRightMoved) r.right = r.left + m_nMinWidth; else r.left = r.right - m_nMinWidth;
      if (m_nMaxLeft > 0 && r.left > m_nMaxLeft) r.left = m_nMaxLeft;
      r.NormalizeRect();
    }
    if (m_nMaxRight > 0 && bRightMoved && r.right > o.right && r.right > m_nMaxRight) {
      r.OffsetRect(m_nMaxRight - r.right, 0);
      if (m_nMaxLeft > 0 && r.left > m_nMaxLeft) r.OffsetRect(m_nMaxLeft - r.left, 0);
      r.NormalizeRect();
    }
    if (m_nMinLeft > 0 && r.left < o.left && r.left < m_nMinLeft) {
      r.OffsetRect(m_nMinLeft - r.left, 0);
      r.NormalizeRect();
    }
  }
  *lpRect = r;
  CRectTracker::AdjustRect(nHandle, lpRect);
}

void CQRectTracker::InvalidateUnion(const CRect& rcOld) {
  if (m_pGridWnd == NULL || m_pGridWnd->m_hWnd == NULL) return;
  CRect rc;
  rc.UnionRect(rcOld, m_rect);
  rc.InflateRect(1, 1);
  m_pGridWnd->InvalidateRect(rc, FALSE);
}

BOOL CQRectTracker::Anchor(DWORD nCol, BOOL bRedraw) {
  if (m_pCore == NULL) return FALSE;
  int w = m_pCore->GetColWidth(nCol);
  // A hidden column has width 0 and would make the division below fail.
  if (w <= 0) return FALSE;
  CRect b = m_pCore->CalcRectFromRowCol(m_nBottomRow, nCol);
  int n = m_rect.Width() / w;
  // The subtraction is signed and wide because a DWORD would wrap: column 2 less 5 columns gives
  // -3, which the test below refuses like a frozen column.
  long long nFirst = static_cast<long long>(nCol) - n;
  if (nFirst <= static_cast<long long>(m_pCore->GetFrozenCols())) {
    // It would start in a frozen column: the last accepted rectangle comes back (a drag into
    // the frozen columns is undone).
    if (!m_rcLastOk.IsRectEmpty() && m_rect != m_rcLastOk) {
      CRect rcOld = m_rect;
      m_rect = m_rcLastOk;
      if (bRedraw) InvalidateUnion(rcOld);
    }
    return FALSE;
  }
  CRect rcOld = m_rect;
  m_nRightOffset = m_rect.right - b.right;
  m_nLeftCol = static_cast<DWORD>(nFirst);
  m_nRightCol = nCol;
  int nLeftEdge = b.left - n * w;
  m_nLeftOffset = m_rect.left - nLeftEdge;
  // The offsets were just taken from the same edges, so left and right come out unchanged; top and
  // bottom are set anew from the row and its insets.
  m_rect.SetRect(nLeftEdge + m_nLeftOffset, b.top + m_nTopInset, b.right + m_nRightOffset, b.bottom - m_nBottomInset);
  if (bRedraw) InvalidateUnion(rcOld);
  m_rcLastOk = m_rect;
  return TRUE;
}

void CQRectTracker::MoveToColumn(DWORD nRightCol, BOOL bRedraw) { Anchor(nRightCol, bRedraw); }

BOOL CQRectTracker::SnapToCells(BOOL bRedraw) {
  if (m_pCore == NULL) return FALSE;
  DWORD nCol = m_pCore->GetCol(m_pCore->CalcClientColFromPt(m_rect.TopLeft()));
  return Anchor(nCol, bRedraw);
}

void CQRectTracker::RecalcFromCells() {
  if (m_pCore == NULL) return;
  CRect a = m_pCore->CalcRectFromRowCol(m_nTopRow, m_nLeftCol);
  CRect b = m_pCore->CalcRectFromRowCol(m_nBottomRow, m_nRightCol);
  m_rect.SetRect(a.left + m_nLeftOffset, a.top + m_nTopInset, b.right + m_nRightOffset, b.bottom - m_nBottomInset);
  m_rcLastOk = m_rect;
}

BOOL CQRectTracker::TrackInGrid(CWnd* pWnd, CPoint point) {
  if (HitTest(point) == hitNothing || m_pGridWnd == NULL) return FALSE;
  CRect rcOld = m_rect;
  // The start rectangle is the reference for AdjustRect during the drag and the one Anchor
  // restores when it refuses the drop.
  m_rcLastOk = m_rect;
  if (!Track(m_pGridWnd, point)) return FALSE;
  if (m_rect != rcOld) SnapToCells(TRUE);
  return TRUE;
}

BOOL CQRectTracker::SetCursorInGrid(CWnd* pWnd, UINT nHitTest) {
  if (pWnd == NULL || pWnd != m_pGridWnd) return FALSE;
  return CRectTracker::SetCursor(pWnd, nHitTest);
}

BOOL CQRectTracker::UpdateHover(CWnd* pWnd, CPoint point) {
  bool bOver = HitTest(point) != hitNothing;
  CRect rc = m_rect;
  rc.InflateRect(1, 1);
  if (bOver) {
    m_nStyle = solidLine | resizeInside;
    if (!m_bHover) {
      m_bHover = TRUE;
      if (pWnd != NULL && pWnd->m_hWnd != NULL) pWnd->InvalidateRect(rc, FALSE);
    }
  } else {
    m_nStyle = 0;
    if (m_bHover) {
      m_bHover = FALSE;
      if (pWnd != NULL && pWnd->m_hWnd != NULL) pWnd->InvalidateRect(rc, FALSE);
    }
  }
  return m_bHover;
}

void CQRectTracker::SetTrackRect(const CRect& rcBar, CWnd* pView, CGXGridCore* pCore, int nColWidth, DWORD nRow,
                                 DWORD nRightCol) {
  m_rect = rcBar;
  m_rcLastOk = rcBar;
  m_pGridWnd = pView;
  m_pCore = pCore;
  m_sizeMin.cy = rcBar.Height();
  // Rounded up, so a column covered in part counts: a bar of 95 over columns of 30 gives 4.
  int nCols = nColWidth > 0 ? (rcBar.Width() + nColWidth - 1) / nColWidth : 0;
  m_nLeftCol = nRightCol > static_cast<DWORD>(nCols) ? nRightCol - nCols : 0;
  m_nTopRow = m_nBottomRow = nRow;
  m_nRightCol = nRightCol;
}

void CQRectTracker::AttachToGrid(const CRect& rcBar, CWnd* pView, CGXGridCore* pCore) {
  DWORD nRow = 0, nCol = 0;
  if (pCore != NULL && pCore->CalcClientRowColFromPt(rcBar.TopLeft(), &nRow, &nCol)) {
    nRow = pCore->GetRow(nRow);
    nCol = pCore->GetCol(nCol);
  }
  // Must run before SnapToCells, which reads the core and the bottom row stored here.
  SetTrackRect(rcBar, pView, pCore, pCore != NULL ? pCore->GetColWidth(nCol) : 0, nRow, nCol);
  SnapToCells(FALSE);
}
