// CQDateTimeTrack.h - the bar of the calendar grids: a time range over a grid's time columns,
// given as two position texts (YYYYMMDDhhmmss), shown as a rectangle in the bar's grid row
// for the current scroll position, moved and resized with the mouse through the grid bar
// tracker, and turned back into position texts.
//
// Design note
//   Time columns: the columns from the first data column to the column count are equal
//   slices of m minutes each; the origin text is the time at the left edge of the first data
//   column. A rectangle is derived from the texts for the visible part of the grid (top row
//   and left column of the scroll position), and a tracked rectangle gives new texts, whole
//   minutes only, optionally snapped to 10 minutes (start down, end to the next multiple of
//   10 strictly above).
//   Invariants:
//   D1. A bar whose row is scrolled out of view is not visible: UpdatePosition answers FALSE,
//       so it is neither hit-tested nor drawn.
//   D2. A visible bar is at least 5 pixels wide, also when its end lies before its start.
//   D3. While the whole bar is moved it never leaves the visible cells: a move past their
//       left or right edge puts it back 2 pixels inside its last accepted place.
//   D4. The texts change only through RectToTime (after a committed drag or for a rubber
//       band) or through Setup; the seconds of a text written here are always "00".
//   D5. Without a row, a first data column or any of the three texts, TimeToRect leaves the
//       rectangle as it was and RectToTime changes nothing.
#pragma once

#include <vector>

#include "CQRectTracker.h"

class CQDateTimeTrack : public CQRectTracker {
public:
  CQDateTimeTrack(DWORD nRow, int nMinutesPerCol, DWORD nFirstDataCol, DWORD nColCount, LPCSTR pszOrigin,
                  LPCSTR pszStart, LPCSTR pszEnd, CWnd* pGridWnd, CGXGridCore* pCore);
  // Copies keep every part (the grids remember a bar before an edit and restore it).
  CQDateTimeTrack(const CQDateTimeTrack& other) = default;
  CQDateTimeTrack& operator=(const CQDateTimeTrack& other) = default;
  ~CQDateTimeTrack() override;

  void AdjustRect(int nHandle, LPRECT lpRect) override;
  BOOL TrackInGrid(CWnd* pWnd, CPoint point) override;
  void AttachToGrid(const CRect& rcBar, CWnd* pView, CGXGridCore* pCore) override;
  // Only the cell range is derived from the rectangle: the bar stays where the drag left it,
  // since its times follow from the rectangle (never moved back by whole columns).
  BOOL SnapToCells(BOOL bRedraw) override;

  void Reset();
  virtual void Setup(DWORD nRow, int nMinutesPerCol, DWORD nFirstDataCol, DWORD nColCount, LPCSTR pszOrigin,
                     LPCSTR pszStart, LPCSTR pszEnd, CWnd* pGridWnd, CGXGridCore* pCore);
  // The rectangle of the current texts (left unchanged when the bar is not set up, D5).
  virtual void TimeToRect(CRect& rect);
  // New texts from a rectangle; stored in the bar and returned. FALSE when nothing changed
  // (not set up, or the rectangle meets no visible cell).
  virtual BOOL RectToTime(const CRect& rect, CString& strStart, CString& strEnd);
  // As UpdatePosition with the caller's rows and clipping rectangle.
  virtual BOOL ClipToRows(DWORD nFirstRow, DWORD nLastRow, const CRect& rcClip);
  // Recomputes the rectangle for the current scroll position; TRUE when the bar is visible.
  virtual BOOL UpdatePosition();

  int m_nColWidth = 0;
  int m_nMinutesPerCol = 0;
  DWORD m_nRow = 0;
  DWORD m_nFirstDataCol = 0;
  DWORD m_nColCount = 0;
  CString m_strOrigin, m_strStart, m_strEnd;
  CRect m_rcLastAccepted;
  BOOL m_bSnap = FALSE;
  DWORD m_nVisTopRow = 0, m_nVisLastRow = 0, m_nVisLeftCol = 0, m_nVisLastCol = 0;
  DWORD m_nRowUsed = 0, m_nEndCol = 0;

private:
  void ReadVisibleRange();
  // The visible cells: top row and left column to the last visible row and column.
  CRect VisibleCells(BOOL bBeforeLastCol);
  BOOL IsSetUp() const;
  // O': the time at the left edge of the leftmost visible column.
  __time64_t VisibleOrigin() const;
};

// The pointer over a calendar grid's bars: each visible bar updates its hover look; TRUE when
// the point is over one of them.
BOOL QVHoverTracks(const std::vector<CQDateTimeTrack*>& bars, CWnd* pGrid, CPoint point);
// The cursor of the visible bar under the pointer; TRUE when one of them set it.
BOOL QVSetTrackCursor(const std::vector<CQDateTimeTrack*>& bars, CWnd* pGrid, UINT nHitTest);
