// SECAutoHideBar.h - auto-hiding: a thin bar along each frame edge holds one tab per
// unpinned control bar; resting the mouse on a tab slides its bar out over the frame,
// leaving slides it back in. SECFrameBar is a plain library bar that hosts a frame-like
// child (the saved layout skips it).
//
// Design note
//   Unpinning (the pin on the bar's strip) takes a bar out of its edge dock bar: it floats,
//   hidden, in a caption-less mini frame at (400, 400) and gets a tab on the auto-hide bar of
//   its side. Hovering the tab shows the frame beside the auto-hide bar (SlideBar), a 500 ms
//   tab timer slides it back once the cursor is neither on the tab (extended to the bar's
//   edge) nor on the bar. Pinning docks the bar back on its side.
//   Sides: CBRS_ALIGN_LEFT <-> dock bar 59420, TOP <-> 59419, RIGHT <-> 59421, BOTTOM <-> 59422.
//   Invariants:
//   1. An auto-hide bar is visible exactly while it holds tabs; a lone tab shows its title.
//   2. At most one bar of a frame is slid out after a tab's hover.
//   3. An auto-hide bar never starts a drag: button presses and double clicks on it are
//      swallowed and its dock context does not drag.
//   4. The tab timer runs only while its bar is slid out by hovering.
#pragma once

#include "SECControlBar.h"

class SECAutoHideBar;

// The edge dock bar id of a side (0 for no side) and the side of an edge dock bar id.
UINT SECSideToDockBarID(DWORD dwSide);
DWORD SECDockBarIDToSide(UINT nDockBarID);

class SECAutoHideBarBtn : public CWnd {
  DECLARE_DYNAMIC(SECAutoHideBarBtn)
public:
  SECAutoHideBarBtn();
  ~SECAutoHideBarBtn() override;

  virtual BOOL Create(LPCSTR lpszTitle, DWORD dwStyle, const RECT& rect, SECAutoHideBar* pParent, UINT nSideID,
                      HWND hWndBar);
  void SetIcon(HICON hIcon);
  // The length along the bar this tab needs when the longest label is nLabel.
  int GetTabLength(int nLabel) const;
  int GetLabelLength(CDC* pDC) const;

  BOOL m_bSlidOut;
  BOOL m_bHot;
  BOOL m_bWide;
  CString m_strTitle;
  UINT m_nSide;  // the edge dock bar id
  HWND m_hWndBar;
  CSize m_sizeIcon;
  HFONT m_hFontHorz, m_hFontVert;
  int m_nTextHeight, m_nTabThick, m_nTextOffset;
  SECAutoHideBar* m_pOwner;
  HICON m_hIcon;
  BOOL m_bHasIcon;
  HTHEME m_hTheme;

protected:
  SECControlBar* GetBar() const;
  void DrawLabel(CDC* pDC, const CRect& rect);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class SECAutoHideBar : public SECControlBar {
  DECLARE_DYNCREATE(SECAutoHideBar)
public:
  SECAutoHideBar();
  ~SECAutoHideBar() override;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  void EnableDocking(DWORD dwDockStyle) override;
  CDockContext* CreateDockContext() override;
  virtual int GetTabCount() const { return m_nTabs; }
  // dwStyle: the side's alignment bit plus 2.
  virtual BOOL Create(CFrameWnd* pFrame, DWORD dwStyle);

  void AddBar(SECControlBar* pBar);
  void RemoveBar(SECControlBar* pBar);
  void SetWideTab(SECAutoHideBarBtn* pTab);
  void LayoutTabs();
  void ShowIfNotEmpty();
  SECControlBar* FindBarByHandle(HWND hWnd) const;
  SECControlBar* FindOtherSlidOutBar(SECControlBar* pBar) const;
  SECAutoHideBarBtn* FindTab(SECControlBar* pBar) const;
  DWORD GetSide() const { return m_dwSide; }
  CFrameWnd* GetFrame() const { return m_pFrame; }
  // The frame's auto-hide bar of a side, or NULL.
  static SECAutoHideBar* ForSide(CFrameWnd* pFrame, DWORD dwSide);
  // Makes the four auto-hide bars of a frame whose edge dock bars exist, each docked on its
  // edge and hidden until it holds a tab (the frames' EnableDocking step).
  static BOOL CreateFrameBars(CFrameWnd* pFrame);

  CPtrArray m_arrTabs;  // SECAutoHideBarBtn*, owned
  HFONT m_hFontHorz, m_hFontVert;
  int m_nTextHeight, m_nTabThick, m_nTextOffset;
  int m_nTabs;
  int m_nBarThick;
  COLORREF m_crBack;
  HTHEME m_hThemeRebar;

protected:
  DWORD m_dwSide;
  CFrameWnd* m_pFrame;
  void DeleteTabs();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class SECFrameBar : public SECControlBar {
  DECLARE_DYNCREATE(SECFrameBar)
public:
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};

// The fonts of the tabs: the menu font and the menu font turned -90 degrees ("verdana");
// text height, tab thickness and text offset from the menu metrics.
void SECMakeTabFonts(HFONT& hFontHorz, HFONT& hFontVert, int& nTextHeight, int& nTabThick, int& nTextOffset);
