// CQDateTimeTrack.cpp - the time-range bar of the calendar grids (see CQDateTimeTrack.h).
#include "CQDateTimeTrack.h"

#include <stdlib.h>

#include "GXGridCore.h"
#include "QVCalendarPositions.h"

// Converts between a bar's position texts and its rectangle, in both directions. Setup stores the
// texts and the column geometry; TimeToRect then derives the rectangle, and UpdatePosition repeats
// this whenever the bar is drawn or hit-tested, because scrolling moves it. A drag runs the other
// way: AdjustRect limits it while it lasts, and TrackInGrid then has RectToTime write new texts.
// Both conversions measure from the leftmost visible column, so the visible range must be read
// before either calculates.
CQDateTimeTrack::CQDateTimeTrack(DWORD nRow, int nMinutesPerCol, DWORD nFirstDataCol, DWORD nColCount,
                                 LPCSTR pszOrigin, LPCSTR pszStart, LPCSTR pszEnd, CWnd* pGridWnd,
                                 CGXGridCore* pCore) {
  m_rcLastAccepted.SetRectEmpty();
  Reset();
  Setup(nRow, nMinutesPerCol, nFirstDataCol, nColCount, pszOrigin, pszStart, pszEnd, pGridWnd, pCore);
}

CQDateTimeTrack::~CQDateTimeTrack() {}

// Afterwards IsSetUp answers FALSE, so both conversions do nothing until Setup is called again.
void CQDateTimeTrack::Reset() {
  m_nRow = 0;
  m_nFirstDataCol = 0;
  m_nColWidth = 0;
  m_nMinutesPerCol = 0;
  m_strOrigin.Empty();
  m_strStart.Empty();
  m_strEnd.Empty();
}

void CQDateTimeTrack::Setup(DWORD nRow, int nMinutesPerCol, DWORD nFirstDataCol, DWORD nColCount, LPCSTR pszOrigin,
                            LPCSTR pszStart, LPCSTR pszEnd, CWnd* pGridWnd, CGXGridCore* pCore) {
  m_nRow = nRow;
  m_nMinutesPerCol = nMinutesPerCol;
  m_nFirstDataCol = nFirstDataCol;
  m_nColCount = nColCount;
  m_nColWidth = 0;
  // Without a core or its parameters the width stays 0, IsSetUp fails and the track rectangle is
  // empty.
  if (pCore != NULL && pCore->GetParam() != NULL) {
    // The full width of the column, not the part the visible area leaves of it.
    const BOOL bLimit = pCore->m_bLimitColWidths;
    pCore->m_bLimitColWidths = FALSE;
    m_nColWidth = pCore->GetColWidth(nFirstDataCol);
    pCore->m_bLimitColWidths = bLimit;
  }
  m_strOrigin = pszOrigin != NULL ? pszOrigin : "";
  m_strStart = pszStart != NULL ? pszStart : "";
  m_strEnd = pszEnd != NULL ? pszEnd : "";
  m_pGridWnd = pGridWnd;
  m_pCore = pCore;
  CRect rc(0, 0, 0, 0);
  if (pCore != NULL && pCore->GetParam() != NULL) {
    ReadVisibleRange();
    TimeToRect(rc);
  }
  SetTrackRect(rc, pGridWnd, pCore, m_nColWidth, m_nRowUsed, m_nEndCol);
}

BOOL CQDateTimeTrack::IsSetUp() const {
  // Row 0 and column 0 count as "not given". The tests for positive width and minutes also keep
  // the divisions in TimeToRect and RectToTime from dividing by zero.
  return m_nRow != 0 && m_nFirstDataCol != 0 && m_nMinutesPerCol > 0 && m_nColWidth > 0 && m_pCore != NULL &&
         !m_strOrigin.IsEmpty() && !m_strStart.IsEmpty() && !m_strEnd.IsEmpty();
}

void CQDateTimeTrack::ReadVisibleRange() {
  if (m_pCore == NULL) return;
  m_nVisTopRow = m_pCore->GetTopRow();
  m_nVisLeftCol = m_pCore->GetLeftCol();
  m_nVisLastRow = m_pCore->GetLastVisibleRow();
  m_nVisLastCol = m_pCore->GetLastVisibleCol();
}

CRect CQDateTimeTrack::VisibleCells(BOOL bBeforeLastCol) {
  ReadVisibleRange();
  DWORD nLastCol = m_nVisLastCol;
  // The last column is dropped only if another one remains: columns 1 to 14 become 1 to 13, while
  // a single visible column is kept.
  if (bBeforeLastCol && nLastCol > m_nVisLeftCol) --nLastCol;
  return m_pCore->CalcRectFromRowCol(m_nVisTopRow, m_nVisLeftCol, m_nVisLastRow, nLastCol);
}

__time64_t CQDateTimeTrack::VisibleOrigin() const {
  const __time64_t tOrigin = QVPositionTime(m_strOrigin);
  // Signed arithmetic, since a DWORD difference would wrap below zero. With first data column 1,
  // leftmost column 4 and 1 minute per column, the result is the origin plus 3 minutes.
  const long long nCols = static_cast<long long>(m_nVisLeftCol) - static_cast<long long>(m_nFirstDataCol);
  return tOrigin + nCols * m_nMinutesPerCol * 60;
}

void CQDateTimeTrack::TimeToRect(CRect& rect) {
  if (!IsSetUp()) return;
  const __time64_t tStart = QVPositionTime(m_strStart), tEnd = QVPositionTime(m_strEnd);
  if (tStart < 0 || tEnd < 0 || QVPositionTime(m_strOrigin) < 0) return;
  ReadVisibleRange();
  const __time64_t tLeft = VisibleOrigin();
  const BOOL bVisible = m_nRow >= m_nVisTopRow && m_nRow <= m_nVisLastRow;
  // A row out of view has no usable rectangle of its own, so row 1 stands in to supply the x
  // positions.
  m_nRowUsed = bVisible ? m_nRow : 1;
  const CRect r = m_pCore->CalcRectFromRowCol(m_nRowUsed, m_nVisLeftCol);
  const int w = m_nColWidth, m = m_nMinutesPerCol;
  // The x of an edge at a time; for the end also the column of the right edge.
  auto edge = [&](__time64_t t, bool bEnd) {
    const long long nMinutes = (t - tLeft) / 60;
    const long long nAbs = llabs(nMinutes);
    const long long n = nAbs / m, f = nAbs % m;
    // Multiplying before dividing keeps the part-column: with 100 pixels and 60 minutes per
    // column, 90 minutes give 100 + 30 * 100 / 60 = 150 pixels.
    const long long nOffset = n * w + f * w / m;
    if (bEnd) {
      const long long nLeft = static_cast<long long>(m_nVisLeftCol);
      const long long nCol = nMinutes > 0 ? nLeft + n : (f == 0 ? nLeft - n + 1 : nLeft - n - 1);
      // The column is stored in a DWORD, where a negative number would become huge, so it is cut
      // off at 0.
      m_nEndCol = nCol > 0 ? static_cast<DWORD>(nCol) : 0;
    }
    return static_cast<int>(nMinutes > 0 ? r.left + nOffset : r.left - nOffset);
  };
  const int xEnd = edge(tEnd, true);
  const int xStart = edge(tStart, false);
  if (bVisible) {
    rect.SetRect(xStart, r.top + m_nTopInset, xEnd > 0 ? xEnd : 1, r.bottom - m_nBottomInset);
  } else {
    // No height: nothing of it is shown.
    rect.SetRect(xStart > 0 ? xStart : 0, 2 * m_nTopInset, xEnd > 0 ? xEnd : 0, 0);
  }
}

BOOL CQDateTimeTrack::RectToTime(const CRect& rect, CString& strStart, CString& strEnd) {
  if (!IsSetUp()) return FALSE;
  CRect rcBar = rect, rcMeet;
  // Only the overlap test uses the normalized copy; the times below come from the rectangle as
  // passed.
  rcBar.NormalizeRect();
  // VisibleCells also refreshes the visible range that VisibleOrigin and x0 read next, so this
  // call has to stay ahead of them.
  if (!rcMeet.IntersectRect(VisibleCells(FALSE), rcBar)) return FALSE;
  const __time64_t tLeft = VisibleOrigin();
  if (QVPositionTime(m_strOrigin) < 0) return FALSE;
  const int x0 = m_pCore->CalcRectFromRowCol(m_nVisTopRow, m_nVisLeftCol).left;
  const int w = m_nColWidth, m = m_nMinutesPerCol;
  auto timeAt = [&](int x, bool bEnd) {
    const long long d = static_cast<long long>(x) - x0;
    const long long n = llabs(d) / w, f = llabs(d) % w;
    long long c = n * m + f * m / w;  // whole minutes of a part-column only
    // To the right of x0, a start at 47 minutes becomes 40 and an end at 47 becomes 50; an end at
    // 40 also becomes 50, so a start and end on the same spot still give 10 minutes. The count
    // runs from the leftmost visible edge.
    if (m_bSnap) c = bEnd ? (c + 10) / 10 * 10 : c / 10 * 10;
    return d > 0 ? tLeft + c * 60 : tLeft - c * 60;
  };
  const __time64_t tEnd = timeAt(rect.right, true);
  const __time64_t tStart = timeAt(rect.left, false);
  m_strEnd = QVPositionText(tEnd);
  m_strStart = QVPositionText(tStart);
  strStart = m_strStart;
  strEnd = m_strEnd;
  return TRUE;
}

BOOL CQDateTimeTrack::ClipToRows(DWORD nFirstRow, DWORD nLastRow, const CRect& rcClip) {
  if (m_pCore == NULL || m_pCore->GetParam() == NULL) return FALSE;
  if (m_nRow < nFirstRow || m_nRow > nLastRow) return FALSE;
  CRect rc(0, 0, 0, 0);
  TimeToRect(rc);
  if (rc.Width() < 5) rc.right = rc.left + 5;
  // Stored before the clip test, so the rectangle is renewed even when the answer is FALSE for
  // lying outside rcClip.
  m_rect = rc;
  CRect rcMeet;
  return rcMeet.IntersectRect(rc, rcClip);
}

BOOL CQDateTimeTrack::UpdatePosition() {
  if (m_pCore == NULL || m_pCore->GetParam() == NULL) return FALSE;
  ReadVisibleRange();
  if (m_nRow < m_nVisTopRow || m_nRow > m_nVisLastRow) return FALSE;
  CRect rc(0, 0, 0, 0);
  TimeToRect(rc);
  // A negative width is also below 5: left 100 and right 60 become 100 and 105.
  if (rc.Width() < 5) rc.right = rc.left + 5;
  CRect rcMeet;
  // A bar that is not set up still has zero height here, so it meets nothing and the answer is
  // FALSE.
  if (!rcMeet.IntersectRect(rc, VisibleCells(FALSE))) return FALSE;
  m_rect = rc;
  if ((rc.left < 0 && rc.right < 0) || rc.top < 0 || rc.bottom < 0) return FALSE;
  // The base version is named on purpose: this class's own AttachToGrid calls Reset, which would
  // wipe the bar's row and texts.
  CQRectTracker::AttachToGrid(rc, m_pGridWnd, m_pCore);
  return TRUE;
}

BOOL CQDateTimeTrack::TrackInGrid(CWnd* pWnd, CPoint point) {
  // Gives AdjustRect a valid place to return to if the first move already leaves the visible
  // cells.
  m_rcLastAccepted = m_rect;
  const BOOL bChanged = CQRectTracker::TrackInGrid(pWnd, point);
  if (bChanged) {
    CString strStart, strEnd;
    // The bar's texts are set inside RectToTime; the two local strings only receive copies.
    RectToTime(m_rect, strStart, strEnd);
  }
  return bChanged;
}

BOOL CQDateTimeTrack::SnapToCells(BOOL bRedraw) {
  if (m_pCore == NULL || m_pCore->GetParam() == NULL) return FALSE;
  m_nLeftCol = m_pCore->GetCol(m_pCore->CalcClientColFromPt(m_rect.TopLeft()));
  // The right edge of a rectangle is exclusive, so a bar ending exactly on a column border would
  // otherwise count the next column as well.
  m_nRightCol = m_pCore->GetCol(m_pCore->CalcClientColFromPt(CPoint(m_rect.right - 1, m_rect.top)));
  if (bRedraw && m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL) {
    CRect rc = m_rect;
    rc.InflateRect(1, 1);
    m_pGridWnd->InvalidateRect(rc, FALSE);
  }
  m_rcLastOk = m_rect;
  return TRUE;
}

void CQDateTimeTrack::AttachToGrid(const CRect& rcBar, CWnd* pView, CGXGridCore* pCore) {
  Reset();
  CQRectTracker::AttachToGrid(rcBar, pView, pCore);
}

void CQDateTimeTrack::AdjustRect(int nHandle, LPRECT lpRect) {
  CQRectTracker::AdjustRect(nHandle, lpRect);
  // Resizing is left to the base class; the limit below is for moving the whole bar.
  if (nHandle != hitMiddle || m_pCore == NULL || m_pCore->GetParam() == NULL) return;
  const CRect v = VisibleCells(TRUE);
  CRect r(lpRect);
  // Only a bar entirely outside is put back; one that partly overlaps is accepted. With cells from
  // 50 to 750 and a last place of 52 to 152, a move to -60 to 40 gives 54 to 154. The last place
  // is not updated here, so further moves outside do not make the bar drift.
  if (r.right <= v.left) {
    r = m_rcLastAccepted;
    r.OffsetRect(2, 0);
  } else if (r.left >= v.right) {
    r = m_rcLastAccepted;
    r.OffsetRect(-2, 0);
  } else {
    m_rcLastAccepted = r;
  }
  *lpRect = r;
}

BOOL QVHoverTracks(const std::vector<CQDateTimeTrack*>& bars, CWnd* pGrid, CPoint point) {
  BOOL bOver = FALSE;
  // No early exit: the bar the pointer has just left must be updated too, or it would keep its
  // hover look.
  for (CQDateTimeTrack* pBar : bars) {
    if (!pBar->UpdatePosition()) continue;
    if (pBar->UpdateHover(pGrid, point)) bOver = TRUE;
  }
  return bOver;
}

BOOL QVSetTrackCursor(const std::vector<CQDateTimeTrack*>& bars, CWnd* pGrid, UINT nHitTest) {
  for (CQDateTimeTrack* pBar : bars) {
    if (!pBar->UpdatePosition()) continue;
    // Unlike hovering, the first bar that sets the cursor ends the search, so a later one cannot
    // replace it.
    if (pBar->SetCursorInGrid(pGrid, nHitTest)) return TRUE;
  }
  return FALSE;
}
