// SECDockableFrame.h - a document frame that lives inside a control bar, docked at an edge
// of the MDI frame or floating in a mini frame, and acts like an MDI child: it can be the
// MDI frame's docked active frame, routes commands and menus like a child and carries the
// caption extensions that turn it back into an MDI child. Dragging its caption drags the
// bar; double-clicking it docks or floats the bar.
//
// Design note
//   Invariants:
//   1. Activating the frame by the mouse or WM_ACTIVATE makes it the MDI frame's docked
//      active frame; destroying the active one hands the activity to a visible MDI child or
//      to another visible dockable frame, else clears it.
//   2. The title is the document's title plus ":n" for a window number n > 0, however long
//      the document title is.
#pragma once

#include "SECFrameWnd.h"
#include "SECMDIFrameWnd.h"

class SECDockableFrame : public SECFrameWnd {
  DECLARE_DYNCREATE(SECDockableFrame)
public:
  SECDockableFrame();
  ~SECDockableFrame() override;

  virtual BOOL IsFloating() const;
  virtual void EnableSysCommandEx(int nFlags);

  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) override;

  // The MDI frame: the parent frame when it is one, else the main window when it is one.
  SECMDIFrameWnd* GetMDIFrame() const;
  // The control bar that holds the frame, or NULL.
  CControlBar* GetParentBar() const;
  // The title the frame shows for a document title and a window number.
  static CString MakeTitle(LPCSTR lpszDocTitle, int nWindow);
  SECMsgFilter* GetFilterRoot() const { return m_pFilterRoot; }

  HMENU m_hMenuShared;
  SECMsgFilter* m_pFilterRoot;
  SECMsgFilter::DescriptorTable* m_pDescriptors;

protected:
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
