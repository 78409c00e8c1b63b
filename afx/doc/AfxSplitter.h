// AfxSplitter.h - CSplitterWnd: a window divided into rows and columns of panes, static
// (a fixed grid created at once) or dynamic (the user splits and joins with the split
// boxes and bars), with scroll bars shared by every pane of a row or column.
//
// Design note
//   Pane (row, col) is the child with id AFX_IDW_PANE_FIRST + row * 16 + col. With
//   WS_HSCROLL / WS_VSCROLL the splitter owns scroll-bar controls AFX_IDW_HSCROLL_FIRST +
//   col and AFX_IDW_VSCROLL_FIRST + row; views find them through GetScrollBarCtrl, and a
//   scroll of one pane is passed to every pane sharing that bar (DoScroll).
//   Layout: columns take their ideal widths (m_pColInfo[i].nIdealSize) from the left, the
//   last column takes the rest; a pane narrower than its minimum (nMinSize) is dropped
//   from view (size 0) until there is room; likewise rows. Split bars are m_cxSplitter
//   wide between panes.
//   States of the mouse: idle -> tracking a split bar or box (capture, inverted tracker
//   drawn) -> released (the split is applied: SplitRow/SplitColumn, a changed size, or a
//   join when dragged to an edge) or cancelled (Esc, lost capture).
//   Invariants:
//   1. 1 <= m_nRows <= m_nMaxRows, 1 <= m_nCols <= m_nMaxCols (at most 16 each).
//   2. A dynamic splitter's new panes are views of the class of pane (0, 0) on the same
//      document; deleting a row or column destroys its panes and renumbers the rest.
//   3. The active pane is the frame's active view when that view is a pane here.
//   4. Commands and notifications of the panes go to the parent frame (OnCommand,
//      OnNotify), so a splitter is transparent to command routing.
#pragma once

#include "AfxFrameWnd.h"

// Styles of a splitter (low bits of its window style).
#ifndef SPLS_DYNAMIC_SPLIT
#define SPLS_DYNAMIC_SPLIT 0x0001L
#define SPLS_INVERT_TRACKER 0x0002L
#endif

class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
public:
  CSplitterWnd();
  ~CSplitterWnd() override;

  // Dynamic: nMaxRows / nMaxCols 1 or 2; the first pane is created from pContext.
  virtual BOOL Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                      UINT nID = AFX_IDW_PANE_FIRST);
  // Static: the panes are created afterwards with CreateView.
  virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                            UINT nID = AFX_IDW_PANE_FIRST);
  virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  int GetMaxRows() const { return m_nMaxRows; }
  int GetMaxColumnCount() const { return m_nMaxCols; }
  void GetRowInfo(int row, int& cyCur, int& cyMin) const;
  void SetRowInfo(int row, int cyIdeal, int cyMin);
  void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
  void SetColumnInfo(int col, int cxIdeal, int cxMin);
  DWORD GetScrollStyle() const;
  void SetScrollStyle(DWORD dwStyle);
  CWnd* GetPane(int row, int col) const;
  BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
  BOOL IsChildPane(CWnd* pWnd, int& nRow, int& nCol) { return IsChildPane(pWnd, &nRow, &nCol); }
  int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }

  virtual void RecalcLayout();
  virtual BOOL SplitRow(int cyBefore);
  virtual BOOL SplitColumn(int cxBefore);
  virtual void DeleteRow(int rowDelete);
  virtual void DeleteColumn(int colDelete);
  virtual void DeleteView(int row, int col);
  virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
  virtual void ActivateNext(BOOL bPrev = FALSE);
  virtual CWnd* GetActivePane(int* pRow = NULL, int* pCol = NULL);
  virtual void SetActivePane(int row, int col, CWnd* pWnd = NULL);
  virtual BOOL DoKeyboardSplit();
  // Scrolls every pane that shares the bar of pViewFrom (invariant 4 of AfxView.h).
  virtual BOOL DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll);
  virtual BOOL DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll);

  enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };
  virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
  virtual void OnInvertTracker(const CRect& rect);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

  struct CRowColInfo {
    int nMinSize;    // below this the pane is not shown
    int nIdealSize;  // the size the user asked for
    int nCurSize;    // the size now (0: not shown)
  };

  // Geometry (pixels).
  int m_cxSplitter, m_cySplitter;          // split bars
  int m_cxBorderShare, m_cyBorderShare;
  int m_cxSplitterGap, m_cySplitterGap;
  int m_cxBorder, m_cyBorder;
  int m_nMaxRows, m_nMaxCols;
  int m_nRows, m_nCols;                     // invariant 1
  CRowColInfo* m_pColInfo;
  CRowColInfo* m_pRowInfo;
  BOOL m_bHasHScroll, m_bHasVScroll;
  CRuntimeClass* m_pDynamicViewClass;
  // Tracking state.
  BOOL m_bTracking, m_bTracking2;
  CPoint m_ptTrackOffset;
  CRect m_rectLimit;
  CRect m_rectTracker, m_rectTracker2;
  int m_htTrack;

protected:
  virtual BOOL CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID);
  virtual BOOL CreateScrollBarCtrl(DWORD dwStyle, UINT nID);
  void GetInsideRect(CRect& rect) const;
  int HitTest(CPoint pt) const;
  void GetHitRect(int ht, CRect& rect);
  void StartTracking(int ht);
  void StopTracking(BOOL bAccept);
  void TrackRowSize(int y, int row);
  void TrackColumnSize(int x, int col);
  void LayoutPanes(HDWP& hdwp, const CRect& rectInside);
  void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside);
  CWnd* GetSizingParent();

  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
  afx_msg void OnCancelMode();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnDisplayChange();
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs);

  DECLARE_MESSAGE_MAP()
};
