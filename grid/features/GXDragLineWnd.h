// GXDragLineWnd.h - the thin child window that marks where dragged rows or columns land, or
// where a border being resized started.
//
// Design note
//   CGXDragLineWnd is a child of the grid window, made on demand by the features that drag
//   (CreateDragLine: hidden, 1 x 1 at the origin) and placed over a rectangle between two rows
//   or columns with PlaceAt. It paints a line with its pen (line kind 0: from the client
//   rectangle's top-left corner to its bottom-right pixel) or, with another line kind, asks
//   the grid to draw one of its own grid lines into the client rectangle.
//   Invariants:
//   1. The window draws nothing but its line; it takes no mouse input (the grid keeps the
//      capture while dragging).
//   2. The features that make it destroy it at the end or cancel of their drag.
#pragma once

#include <afxwin.h>

class CGXGridCore;

class CGXDragLineWnd : public CWnd {
public:
  explicit CGXDragLineWnd(CGXGridCore* pGrid);
  BOOL CreateDragLine(CWnd* pParent);
  // Moves the window over the rectangle (client coordinates of the grid) and shows it.
  void PlaceAt(const CRect& rect);

  LOGPEN m_logPen;
  int m_nDirection = 0;  // handed to the grid's line drawing with line kinds other than 0
  int m_nClient = 0;
  int m_nLineKind = 0;

protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  DECLARE_MESSAGE_MAP()
  CGXGridCore* m_pGrid;
};

// The rectangle of the drop line in front of row (bRows) or column n of a grid: two pixels
// across the visible cells, on the border before n (n beyond the last: after the last).
CRect AFXAPI GXDragLineRect(CGXGridCore* pGrid, BOOL bRows, DWORD n);
