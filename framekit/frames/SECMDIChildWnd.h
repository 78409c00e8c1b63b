// SECMDIChildWnd.h - the library's MDI child frames: SECMDIChildWnd, a document frame that
// carries the caption extensions and gives the activity back to a docked frame or the MDI
// client as the MDI frame asks, and SECControlBarMDIChildWnd, the MDI child that holds a
// control bar floated in the main window.
//
// Design note
//   Invariants:
//   1. The caption filters exist only after EnableSysCommandEx; bit 1 switches the
//      extensions on, bits 2, 4 and 8 switch off the caption button, the caption right
//      double-click and the caption menu. The caption-button list keeps its state once it
//      exists; its five standard buttons are off.
//   2. Activating a child by the mouse, or its WM_CHILDACTIVATE, drops the MDI frame's
//      docked active frame.
//   3. Closing an SECControlBarMDIChildWnd that holds a bar hides the bar and keeps the
//      child (it lives until the bar is docked again).
#pragma once

#include "SECMDIFrameWnd.h"

class SECMDIChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(SECMDIChildWnd)
public:
  SECMDIChildWnd();
  ~SECMDIChildWnd() override;

  virtual void RefreshFrameMenu(CWnd* pActivateWnd);
  virtual void EnableSysCommandEx(int nFlags);

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
  void OnUpdateFrameMenu(HMENU hMenuAlt) override { OnUpdateFrameMenu(TRUE, this, hMenuAlt); }

  SECMsgFilter* GetFilterRoot() const { return m_pFilterRoot; }
  // The library MDI frame this child lives in, or NULL.
  SECMDIFrameWnd* GetSECMDIFrame() const;

  SECMsgFilter* m_pFilterRoot;
  SECMsgFilter::DescriptorTable* m_pDescriptors;
  UINT m_nMenuID;
  BOOL m_bHasMenuID;
  HMENU m_hMenuAltLast;

protected:
  // The activation steps after a mouse activation or a click into the child.
  void ActivateByMouse(BOOL bSwitchMenuBar);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg void OnChildActivate();
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class SECControlBarMDIChildWnd : public SECMDIChildWnd {
  DECLARE_DYNCREATE(SECControlBarMDIChildWnd)
public:
  SECControlBarMDIChildWnd();

  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  // The bar it holds (the first one), or NULL.
  CControlBar* GetHeldBar() const;

  SECDockBar m_wndDockBar;
  BOOL m_bLayoutSuspended;

protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  BOOL IsMultiFloat() const { return (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) != 0; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpWndPos);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()
};
