// GXUserResizeCells.h - resizing rows and columns by dragging their borders with the mouse.
//
// Design note
//   CGXGridUserResizeCellsImp is the per-grid feature behind the core's tracking entry
//   points (BeginResizeTracking, MoveResizeTracking, EndResizeTracking, CancelResizeTracking)
//   and the double click on a border. The core's mouse handlers find the border (hit kinds
//   1 and 7 for columns, 2 and 8 for rows) and hand over the pointer position.
//   The parameter object's tracking words (m_wAllowTrackColWidth, m_wAllowTrackRowHeight,
//   default 178): 1 a new size becomes the default size (double click does nothing); 2
//   resizing allowed; 8 headers cannot be resized; 16 without it the cell is repainted at
//   the start and the row or column on cancel; 32 without it (and with grid lines in that
//   direction) a drop line window marks the border where the drag started; 64 without it an
//   inverted one-pixel line
//   follows the pointer; 128 the header strip is drawn with the new size while dragging;
//   256 the size is stored and the grid redrawn at every move.
//   States: idle -> tracking (start and far border known, moved cleared) -> moved -> idle at
//   the release (the size is set through the undoable size commands) or at a cancel (the old
//   size is back).
//   Invariants:
//   1. A size below the minimum (m_nMinTrackColWidth / m_nMinTrackRowHeight) is raised to it;
//      a final size below 1 hides the row or column.
//   2. A release within 1 pixel of the far border changes nothing.
//   3. Only the release changes sizes for good (with undo); live drawing during the drag
//      puts the old size back before the command runs.
//   4. Selected whole columns (rows) containing the dragged one all get the new size.
#pragma once

#include <memory>

#include "GXDragLineWnd.h"
#include "GXFeatures.h"

class CGXGridUserResizeCellsImp : public CGXAbstractGridUserResizeCellsImp {
public:
  BOOL BeginResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind) override;
  void MoveResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, int nDistance) override;
  void EndResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, int nDistance) override;
  void CancelResizeTracking(CGXGridCore* pGrid) override;
  BOOL GetTrackingState(CGXGridCore* pGrid, int& nKind, DWORD& nRow, DWORD& nCol) override;
  BOOL OnLButtonDblClk(CGXGridCore* pGrid, CPoint point, UINT nFlags, int nHit, DWORD nRow, DWORD nCol) override;

private:
  // One drag: type 1 row height, 2 column width.
  BOOL m_bTracking = FALSE, m_bMoved = FALSE;
  int m_nType = 0;
  DWORD m_nRow = 0, m_nCol = 0;
  BOOL m_bLiveGrid = FALSE, m_bLiveHeader = FALSE, m_bInvertLine = FALSE, m_bRepaint = FALSE, m_bDropLine = FALSE;
  std::unique_ptr<CGXDragLineWnd> m_pDropLine;
  int m_nOldSize = 0;
  BOOL m_bOwnSize = FALSE;
  int m_nStartPos = 0, m_nFarPos = 0, m_nLinePos = 0;
  DWORD m_nLastTracked = 0;  // the row or column the last drag was about (for a double click)

  BOOL Rows() const { return m_nType == 1; }
  DWORD Index() const { return Rows() ? m_nRow : m_nCol; }
  int NewSize(CGXGridCore* pGrid, int nPos) const;
  void StoreSize(CGXGridCore* pGrid, int nSize);
  void RestoreSize(CGXGridCore* pGrid);
  void InvertLine(CGXGridCore* pGrid, int nPos);
  void ShowDropLine(CGXGridCore* pGrid);
  void DestroyDropLine();
  void DrawLiveHeader(CGXGridCore* pGrid, int nSize);
  BOOL ApplySize(CGXGridCore* pGrid, int nSize);
  static BOOL IsWholeSelected(CGXGridCore* pGrid, BOOL bRows, DWORD n, CDWordArray& awFirst, CDWordArray& awLast);
  static BOOL IsHidden(CGXGridCore* pGrid, BOOL bRows, DWORD n);
  static BOOL CanTrack(CGXGridCore* pGrid, BOOL bRows, DWORD n);
  static BOOL Hide(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, BOOL bHide);
  static BOOL SetSize(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, int nSize);
};

void AFXAPI GXRegisterUserResizeCells();
