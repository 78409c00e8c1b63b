// SECDockBar.h - the library's dock bar: library control bars in rows along a frame edge
// or inside a floating frame, each row shared among its bars by their row percentages,
// with draggable splitters between bars and between rows and the frame's client area,
// thin edges on the outer side, and a bar that can be expanded to take its whole row.
// SECMiniDockFrameWnd is the floating frame that holds one of them.
//
// Design note
//   The bar array is the layer's (AfxControlBar.h): entry 0 empty, each row ended by an
//   empty entry, placeholders (control ids below 0x10000) for bars that went elsewhere.
//   Rows with share bars (bars without BARX_TOOLBAR_SIZING) are split by percentages;
//   rows of toolbar-sized bars are placed like toolbars.
//   Invariants:
//   1. After NormalizeRow the percentages of a row's visible bars add up to 1, except
//      where the minimum share (18 / the dock bar's length, at most 1) lifts a bar.
//   2. On a docked dock bar a share bar takes its percentage of the row length less 6
//      pixels per splitter; the last visible bar of a row is stretched to the row's end.
//   3. Bar splitters leave every bar of the row at least 24 pixels; no committed bar
//      length is below 18. Row splitters leave the row and the frame's client area at
//      least 19 pixels.
//   4. The splitter drag loop always gives the capture back and erases its feedback,
//      whatever happens inside it; a cancelled drag (Esc, right button) changes nothing.
//   5. A floating dock bar whose last visible bar goes hides its frame; one whose last
//      bar goes destroys it.
//   States: structure changed (rows added or removed, a splitter dragged: the next layout
//   moves bars without redraw) -> FlushPendingRepaints -> settled.
#pragma once

#include <afxext.h>

#include "SECControlBar.h"

// Position record of DockBarAt and InsertAtRowPos.
struct SECDockPos {
  int nRow;
  int nPos;
  DWORD dwFlags;
};

// A drag handle between two bars of a row (kind 1) or beside a row (kind 0).
class SECDockBarSplitter : public CObject {
  DECLARE_DYNAMIC(SECDockBarSplitter)
public:
  SECDockBarSplitter();
  ~SECDockBarSplitter() override;
  virtual void Serialize(CArchive&) {}
  virtual void Draw(CDC* pDC);
  int m_nLower, m_nUpper;  // drag bounds of the splitter's start
  int m_nBarIndex;         // the bar before it (kind 1) or the first bar of its row (kind 0)
  int m_nOrient;           // 1: moves along x (a vertical line), 0: along y
  int m_nKind;
  CRect m_rect;
  BOOL m_bInUse;
  CRect m_rectLast;
  CSize m_sizeLast;
  BOOL m_bRedraw;
};

// A thin edge line on the outer side of a row.
class SECDockBarClientEdge : public CObject {
  DECLARE_DYNAMIC(SECDockBarClientEdge)
public:
  SECDockBarClientEdge();
  ~SECDockBarClientEdge() override;
  virtual void Serialize(CArchive&) {}
  virtual void Draw(CDC* pDC);
  int m_nOrient;  // 1 vertical, 0 horizontal
  CRect m_rect;
  BOOL m_bInUse;
};

class SECDockBar : public CDockBar {
  DECLARE_DYNAMIC(SECDockBar)
public:
  explicit SECDockBar(BOOL bFloating = FALSE, BOOL bMDIChild = FALSE);
  ~SECDockBar() override;

  typedef SECDockBarSplitter Splitter;
  typedef SECDockBarClientEdge ClientEdge;

  // ---- platform overrides
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwExStyle = 0);
  int GetDockedVisibleCount() const override;
  // The layer's docking steps, reached through the frame and the bars, go to the
  // library's own (DockControlBar, RestoreDockedBar, RemoveBar).
  void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL) override;
  void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL) override { RestoreDockedBar(pBar, lpRect); }
  BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0) override {
    return RemoveBar(pBar, nPosExclude, nAddPlaceHolder);
  }

  // ---- the library's operations, in their order
  virtual BOOL IsBarExpanded(CControlBar* pBar);
  virtual BOOL IsOnlyBarInRow(CControlBar* pBar);
  virtual void DockBarAt(CControlBar* pBar, const SECDockPos& pos);
  virtual int DockBarAtRowPos(CControlBar* pBar, int nPos, int nRow);
  virtual BOOL GetRowBars(CPtrList& list, CControlBar* pBar);
  virtual void ExpandBar(CControlBar* pBar, int nMode);
  virtual void SetLastDocked(CControlBar* pBar);
  virtual void FlushPendingRepaints();
  virtual int OnSplitterDragged(Splitter* pSplitter, int x, int y);
  virtual void AddSplitter(int nKind, int nOrient, const CRect& rect, int nBarIndex);
  virtual void ComputeSplitterBounds(Splitter* pSplitter);
  virtual void AddEdge(int nOrient, const CRect& rect);
  virtual void QueueRowToolbars(CControlBar* pBar);
  virtual CRect CalcDragRect(CControlBar* pBar, const CRect& rectDrag, int x, int y, int& nRow, CRect& rectLast,
                             CPoint& ptLast);
  virtual void RestoreDockedBar(CControlBar* pBar, LPCRECT lpRect);
  virtual BOOL RemoveBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder);
  virtual void ApplySplitterDrag(Splitter* pSplitter, int nDelta);
  virtual void NormalizeRow(int nFirst, CControlBar* pAnchor, int* pnShare = NULL, int* pnToolbar = NULL);
  virtual void UpdateMinimumShare();
  virtual float AddToShare(float fDelta, CControlBar* pBar);
  virtual int InsertAtPoint(CControlBar* pBar, const CRect& rect, CPoint ptMid);
  virtual int InsertAtRowPos(CControlBar* pBar, const SECDockPos& pos);
  virtual int InsertAtRowPosPair(CControlBar* pBar, int nPos, int nRow);
  virtual int InsertAsFirstRow(CControlBar* pBar);
  virtual int InsertAtIndex(int nIndex, CControlBar* pBar);

  // ---- non-virtual helpers
  int FindInsertPoint(CControlBar* pBar, const CRect& rect, CPoint ptMid);
  void QueueBeyond(int nIndex);
  void QueuePending(CControlBar* pBar);
  void ForgetPendingRepaint(CControlBar* pBar);
  int GetRowStart(int nIndex) const;  // the index of the empty entry that opens the row
  int GetRowEnd(int nIndex) const;    // the index of the empty entry that ends the row
  int GetRowIndex(int nIndex) const;  // the row's number, from 0
  int GetNextVisibleBar(int nIndex) const;  // in the same row, -1 when none
  void AdjustBarLength(CControlBar* pBar, int& nDelta, int nRowLength);
  BOOL IsHorzDock() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
  int GetDockLength() const;  // client width (top/bottom) or height (left/right)
  float GetMinimumShare() const { return m_fMinShare; }
  static BOOL IsResizing() { return s_bResizing; }
  const CObArray& GetSplitters() const { return m_arrSplitters; }
  const CObArray& GetEdges() const { return m_arrEdges; }

  // ---- members (declaration order of the library)
  CPtrArray m_arrPending;
  CObArray m_arrEdges;
  CObArray m_arrSplitters;
  BOOL m_bMDIChild;
  DWORD m_dwExStyle;
  AFX_SIZEPARENTPARAMS* m_pSizeParent;
  CControlBar* m_pLastDocked;
  BOOL m_bFlushing;
  BOOL m_bStructureChanged;
  float m_fMinShare;
  HTHEME m_hTheme;
  CMapWordToPtr m_mapMenuBars;

protected:
  static BOOL s_bResizing;
  void AdoptStyles(CControlBar* pBar);
  void TakeFromOldDockBar(CControlBar* pBar, int nNewIndex, BOOL bPlaceholderOnFloat);
  void RemovePlaceholderOf(UINT nID, int nPosExclude);
  int TrackSplitter(Splitter* pSplitter, CPoint ptStart);
  void DrawSplitterFeedback(CDC* pDC, Splitter* pSplitter, const CRect& rect, BOOL bRemove);
  CRect GetClientAreaLeft();
  // Layout steps (SECDockBarLayout.cpp).
  struct RowLayout;
  void LayoutRow(RowLayout& row, HDWP& hDWP);
  void LayoutToolbarRow(RowLayout& row, const std::vector<CSize>& sizes, int nThick, HDWP& hDWP);
  void LayoutShareRow(RowLayout& row, const std::vector<CSize>& sizes, int nThick, HDWP& hDWP);
  int RowInset(CControlBar* pBar) const;

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// Keeps at least 10 pixels of a window of size `size` placed at pt on the work area of the
// monitor nearest pt (pt moves).
void SECKeepOnMonitor(CPoint& pt, CSize size);
// The work area of the monitor nearest a point; tests put their own monitors here (NULL:
// the system's).
typedef BOOL (*PFNSECWORKAREA)(CPoint pt, CRect& rectWork);
extern PFNSECWORKAREA g_pfnSECWorkArea;

class SECMiniDockFrameWnd : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(SECMiniDockFrameWnd)
public:
  SECMiniDockFrameWnd();
  BOOL Create(CWnd* pParent, DWORD dwBarStyle) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  virtual void RecalcLayoutAt(int x, int y);

  SECDockBar m_wndSECDockBar;
  BOOL m_bInLayout;

protected:
  void RefreshCaption();
  afx_msg void OnClose();
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
