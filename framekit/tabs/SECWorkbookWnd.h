// SECWorkbookWnd.h - workbooks: an MDI frame whose MDI children (worksheets) can show as a
// row of sheet tabs under the MDI client. Clicking a tab activates its sheet; the active
// sheet's tab is raised; a label too long for its tab is shortened with "..." and shown in
// full as a tool tip.
//
// Design note
//   The workbook keeps its worksheets in tab order; each knows its position. The tab row is
//   drawn, hit-tested and given room only while show tabs is set (nothing in the program
//   sets it). The room is reserved by the client wrapper's margins: while tabs show, the
//   MDI client is moved in by them after the frame's bar layout.
//   The workbook is the library's MDI frame and its sheets the library's MDI children:
//   mouse moves and button-ups go through the frame's filter tree after the tab row's own
//   handling; a sheet activated by the mouse drops the frame's docked active frame and hands
//   the frame its menu. A bar floated in the main window lives in an SECControlBarWorksheet,
//   so it gets a sheet tab of its own with the bar's icon.
//   Invariants:
//   1. Worksheet positions equal their indexes in the array after every add and removal.
//   2. The tab width is (MDI client width + 5) / sheets, at most 90; hidden sheets take no
//      place in the row.
//   3. A label is drawn whole when it fits its label rectangle, else cut by 4 characters at
//      a time and ended with "..." (never below 4 characters).
#pragma once

#include <afxext.h>
#include <afxcmn.h>
#include <uxtheme.h>

#include "SECMDIChildWnd.h"
#include "SECMDIFrameWnd.h"

const UINT SheetTabsRefreshMessage = WM_USER + 1101;
const UINT ClientRefreshMessage = WM_USER + 1102;

class SECWorksheetWnd;

class SECWorkbookClientWnd : public CWnd {
  DECLARE_DYNAMIC(SECWorkbookClientWnd)
public:
  SECWorkbookClientWnd();
  void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
  int m_nLeftMargin, m_nTopMargin, m_nRightMargin, m_nBottomMargin;

protected:
  afx_msg LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnClientRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class SECWorkbookWnd : public SECMDIFrameWnd {
  DECLARE_DYNCREATE(SECWorkbookWnd)
public:
  SECWorkbookWnd();
  ~SECWorkbookWnd() override;

  virtual void GetClientAreaRect(CRect& rect);
  virtual BOOL CanActivateWorksheet(SECWorksheetWnd* pSheet) { return TRUE; }
  virtual void AddWorksheet(SECWorksheetWnd* pSheet);
  virtual void RemoveWorksheet(SECWorksheetWnd* pSheet);
  virtual BOOL IsTabLabelVisible(SECWorksheetWnd* pSheet);
  virtual void GetTabPolygon(SECWorksheetWnd* pSheet, POINT* pPoints, int& nCount);
  virtual CString GetTabLabel(SECWorksheetWnd* pSheet);
  virtual void GetTabTextRect(const POINT* pPoints, int nIconSize, CRect& rect);
  virtual void DrawSheetTab(CDC* pDC, SECWorksheetWnd* pSheet);
  virtual void DrawClientBorder(CDC* pDC);
  virtual void DrawSheetLabel(CDC* pDC, SECWorksheetWnd* pSheet, UINT nFormat);
  virtual HICON GetWorksheetIcon(SECWorksheetWnd* pSheet);
  virtual void SetWorksheetIcon(SECWorksheetWnd* pSheet, HICON hIcon, BOOL bRedraw = TRUE);
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;

  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;
  // A bar floated in the main window gets a sheet of its own (SECControlBarWorksheet).
  CFrameWnd* CreateMDIFloatFrame() override;
  // Mouse moves and button-ups reach the filter tree from their handlers, after the row.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  SECWorksheetWnd* GetWorksheet(int nIndex) const;
  int GetWorksheetCount() const { return (int)m_worksheets.GetSize(); }
  void GetTabRegion(SECWorksheetWnd* pSheet, CRgn& rgn);
  BOOL FindWorksheet(SECWorksheetWnd* pSheet, int& nIndex) const;
  void ComputeTabWidth();
  void InvalidateSheetTab(SECWorksheetWnd* pSheet, BOOL bToRightEdge = FALSE);
  void InvalidateTabRow();
  // Switches the tab row on or off (and the room the layout keeps for it).
  void ShowTabs(BOOL bShow);
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
  // The text a tab shows: the label, shortened to its label rectangle.
  CString GetShownLabel(CDC* pDC, SECWorksheetWnd* pSheet);

  CPtrArray m_worksheets;
  int m_bShowTabs;
  int m_bShowIcons;
  int m_nIconSize;
  int m_bFlatLook;
  SECWorkbookClientWnd* m_pClientWnd;
  HFONT m_hLabelFont;
  CPen m_penHilite, m_penBlack, m_penShadow, m_penFace;
  int m_nTabWidth;
  int m_nTabHeight;
  int m_nChamfer;
  int m_nActiveWidening;
  int m_nActiveRaise;
  int m_nMaxTabWidth;
  CRect m_rectLastLayout;
  int m_nLastActive;

protected:
  CRect MDIClientRect() const;
  BOOL IsSheetActive(SECWorksheetWnd* pSheet) const;
  void UpdateToolTip(CPoint point);
  void DrawRowBackground(CDC* pDC, const CRect& rcArea, const CRect& M);
  HTHEME Theme();
  // The frame's filter tree on a mouse message; TRUE when a filter consumed it.
  BOOL FilterMouse(UINT message, UINT nFlags, CPoint point);

  HTHEME m_hTheme;
  CToolTipCtrl* m_pToolTip;
  INT_PTR m_nToolLast;

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSheetTabsRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class SECWorksheetWnd : public SECMDIChildWnd {
  DECLARE_DYNCREATE(SECWorksheetWnd)
public:
  SECWorksheetWnd();
  ~SECWorksheetWnd() override;

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The base; a sheet loaded for a menu bar that holds no shared menu then asks the client
  // wrapper to refresh the tab row.
  void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) override;
  using SECMDIChildWnd::OnUpdateFrameMenu;
  SECWorkbookWnd* GetWorkbook() const;
  // Activation by a click on the sheet or its tab (WM_MOUSEACTIVATE, WM_PARENTNOTIFY).
  void ActivateSheetByMouse();

  HICON m_hIcon;
  int m_nPosition;
  int m_bPressed;

protected:
  afx_msg void OnDestroy();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// A worksheet that holds one control bar floated in the main window: its dock bar, made in
// the workbook and moved in here, carries the bar; the sheet takes the bar's title and icon.
class SECControlBarWorksheet : public SECWorksheetWnd {
  DECLARE_DYNCREATE(SECControlBarWorksheet)
public:
  SECControlBarWorksheet();

  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The bar it holds (the first one), or NULL.
  CControlBar* GetHeldBar() const;

  SECDockBar m_wndDockBar;
  BOOL m_bCreating;
  BOOL m_bTabIconFromBar;  // set by the workbook that made it for a bar

protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  BOOL IsMultiFloat() const { return (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) != 0; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpWndPos);
  afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
