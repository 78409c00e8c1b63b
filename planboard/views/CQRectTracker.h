// CQRectTracker.h - a rectangle tracker for a bar drawn in a grid row: it is dragged and
// resized horizontally only, and anchored to whole grid columns (its range of cells plus the
// offsets of its edges inside the first and last column). A bar whose first column would lie
// in the frozen columns keeps its previous rectangle.
#pragma once

#include <afxext.h>

#include "AfxTracker.h"

class CGXGridCore;

class CQRectTracker : public CRectTracker {
public:
  CQRectTracker();

  void AdjustRect(int nHandle, LPRECT lpRect) override;
  UINT GetHandleMask() const override { return 160; }  // left and right middle handles only
  virtual void MoveToColumn(DWORD nRightCol, BOOL bRedraw);
  virtual BOOL SnapToCells(BOOL bRedraw);
  virtual void RecalcFromCells();
  virtual BOOL TrackInGrid(CWnd* pWnd, CPoint point);
  virtual BOOL SetCursorInGrid(CWnd* pWnd, UINT nHitTest);
  virtual BOOL UpdateHover(CWnd* pWnd, CPoint point);
  virtual void SetTrackRect(const CRect& rcBar, CWnd* pView, CGXGridCore* pCore, int nColWidth, DWORD nRow,
                            DWORD nRightCol);
  virtual void AttachToGrid(const CRect& rcBar, CWnd* pView, CGXGridCore* pCore);

  BOOL m_bHorzChange = TRUE, m_bVertChange = FALSE;
  BOOL m_bHover = FALSE;
  DWORD m_nLeftCol = 0, m_nTopRow = 0, m_nRightCol = 0, m_nBottomRow = 0;
  int m_nLeftOffset = 0, m_nRightOffset = 0;
  CRect m_rcLastOk;
  int m_nTopInset = 5, m_nBottomInset = 5;
  CWnd* m_pGridWnd = NULL;
  CGXGridCore* m_pCore = NULL;
  int m_nMaxWidth = 0, m_nMinWidth = 10, m_nMinLeft = -1, m_nMaxLeft = -1, m_nSpareLimit = -1, m_nMaxRight = -1;

protected:
  BOOL Anchor(DWORD nCol, BOOL bRedraw);
  void InvalidateUnion(const CRect& rcOld);
};
