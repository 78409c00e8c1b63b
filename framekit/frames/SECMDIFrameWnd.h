// SECMDIFrameWnd.h - the library's MDI main frame: everything SECFrameWnd offers, plus the
// four dock bars with their auto-hide bars, showing bars with an optional delay, floating a
// bar as an MDI child ("Float In Main Window"), a docked SECDockableFrame that stands in for
// the active MDI child, the root of the frame's filter tree with the caption extensions of
// a maximised child, and the menu handling of an optional menu bar.
//
// Design note
//   The menu bar, bitmap menus and plug-ins stay off in this system (pointers NULL).
//   Invariants:
//   1. ShowControlBar does nothing when the bar's visibility already equals the request; a
//      floating frame is hidden with its last visible bar and shown with its first.
//   2. Bars floated in the main window without a position cascade from (30, 30) by (20, 23),
//      back to 30 past the MDI client's edge less 30.
//   3. At most one docked active frame; it is dropped whenever an MDI child activates.
//   4. The system-command handler (filter 257) is on only when some document template of
//      the application is an SECMultiDocTemplate; 256, 260 and 261 always exist and are on,
//      the standard buttons of 256 are off.
//   States of the docked active frame: none <-> a dockable frame (ActivateDockedFrame,
//   DeactivateDockedFrame, MDI child activation, destruction of the frame).
#pragma once

#include "SECFrameCommon.h"
#include "SECSysCommandEx.h"

class SECDockState;
class SECDockableFrame;
class SECFrameWnd;
class SECControlBarMDIChildWnd;

class SECMDIFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNCREATE(SECMDIFrameWnd)
public:
  SECMDIFrameWnd();
  ~SECMDIFrameWnd() override;

  // ---- the library's operations, in their order
  virtual CDockBar* CreateDockBar();
  virtual void DockControlBarEx(CControlBar* pBar, const SECDockPos& pos, UINT nDockBarID, const SECDockSize& size);
  virtual void DockControlBarEx(CControlBar* pBar, UINT nDockBarID = 0, int nCol = 0, int nRow = 0,
                                float fPctWidth = 1.0f, int nHeight = 150);
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP) override;
  // Docking at a rectangle (the drag tracker's): a dockable frame in the bar gets its docked
  // styles back first.
  using CMDIFrameWnd::DockControlBar;
  void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL) override;
  void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL) override;
  virtual void FloatControlBarInMDIChild(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
  // An object of the MDI-float frame class (an MDI child that makes a floating dock bar in
  // OnCreateClient), loaded as a child of this frame; NULL when that fails.
  virtual CFrameWnd* CreateMDIFloatFrame();
  virtual void ActivateDockedFrame(SECDockableFrame* pFrame, BOOL bForce);
  virtual void DeactivateDockedFrame(BOOL bActivateMDIChild);
  virtual void LoadBarState(LPCSTR lpszProfileName);
  virtual void SaveBarState(LPCSTR lpszProfileName);
  virtual void SetDockState(SECDockState& state);
  virtual void GetDockState(SECDockState& state);
  virtual CObject* GetControlBarManager() const { return m_pControlBarManager; }
  virtual void SetControlBarManager(CObject* pManager) { m_pControlBarManager = pManager; }
  virtual void CreateCaptionEmphasisFont(CFont* pFont) { SECAttachCaptionFont(pFont, TRUE); }
  virtual void CreateCaptionFont(CFont* pFont) { SECAttachCaptionFont(pFont, FALSE); }
  virtual void DrawCaption();
  virtual void EnableSysCommandEx(int nFlags);
  virtual HMENU GetDefaultMenu();
  // Creates and attaches the command plug-in (see SECCommandPlugIn); NULL when it fails.
  virtual SECCommandPlugIn* CreateCommandPlugIn(int x, int y, CRuntimeClass* pClass, int nParam);
  virtual void SwitchMenuBarMenu(UINT nID);
  virtual void RefreshMenuBarButtons();
  virtual void RefreshWindowMenu();
  virtual void SetMenuBackground(COLORREF cr, int nFlag) {
    m_crMenuBack = cr;
    m_nMenuBackFlag = nFlag;
  }
  virtual COLORREF GetMenuBackground() const { return m_crMenuBack; }
  virtual CWnd* IsMenuBarOn() const { return m_pMenuBar; }
  virtual SECFrameWnd* GetDockableFrame(CControlBar* pBar);
  virtual void SetDockableFrameStyle(CFrameWnd* pFrame, BOOL bFloating);
  virtual void FitDockableFrame(CFrameWnd* pFrame);
  virtual void ForwardFrameActivation(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  virtual HMENU GetTemplateMenu(UINT nID);
  virtual BOOL GetNextDockPosition(UINT& nDockBarID, SECDockPos& pos, SECDockSize& size);
  virtual void OnEnterIdle(UINT nWhy, CWnd* pWho);

  // Creates the dock bars of the sides in dwDockStyle (top, bottom, left, right) with their
  // auto-hide bars; a dock bar that cannot be made raises the resource exception.
  void EnableDocking(DWORD dwDockStyle, DWORD dwExtraStyle = 0);
  // Invariant 1.
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  BOOL EnableCustomCaption(BOOL bEnable, BOOL bRedraw = TRUE);
  BOOL IsCustomCaption() const { return m_caption.bCustom; }
  SECDockableFrame* GetDockedActiveFrame() const { return m_pDockedActiveFrame; }
  SECMsgFilter* GetFilterRoot() const { return m_pFilterRoot; }
  // Whether the bar floats in one of this frame's MDI child windows.
  BOOL IsFloatingAsMDIChild(CControlBar* pBar) const;

  // ---- overrides of the layer
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CFrameWnd* GetActiveFrame() override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnUpdateFrameMenu(HMENU hMenuAlt) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The window procedure past the frame plug-in.
  LRESULT FramedWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  CRect m_rectLayout;
  CRuntimeClass* m_pDockBarClass;
  CRuntimeClass* m_pMDIFloatFrameClass;
  CPoint m_ptNextMDIFloat;
  SECDockableFrame* m_pDockedActiveFrame;
  CObject* m_pControlBarManager;
  SECCaptionState m_caption;
  SECMsgFilter* m_pFilterRoot;
  SECMsgFilter::DescriptorTable* m_pDescriptors;
  const SECMsgFilter::Descriptor* m_pMaxChildButtons;  // the descriptor of 256
  BOOL m_bActivationGuard;
  CWnd* m_pMenuBar;  // set by the application before creation (not owned)
  CObject* m_pFramePlugIn;
  BOOL m_bBitmapMenus;
  HMENU m_hMenuBarMenu;
  CMapWordToPtr m_mapTemplateMenus;  // resource id -> HMENU, owned
  UINT m_nMenuBarDefaultID;
  UINT m_nIDFrameResource;
  CPtrList m_listCreatedBars;
  COLORREF m_crMenuBack;
  int m_nMenuBackFlag;
  SECCommandPlugIn* m_pCommandPlugIn;  // none is made in this system
  CUIntArray m_arrDockRotation;
  int m_nRotationCursor;

protected:
  class FloatHooks;
  friend class FloatHooks;
  // Context help with the menu bar's step (SECRunContextHelp).
  afx_msg void OnContextHelp();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSysColorChange();
  afx_msg LRESULT OnSECGetMenu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExtendContextMenu(WPARAM wParam, LPARAM lParam);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnWorkspaceCommand() {}
  afx_msg void OnWorkspaceRange(UINT) {}
  afx_msg void OnUpdateWorkspace(CCmdUI*) {}
  DECLARE_MESSAGE_MAP()
};

// The floating dock bar (id AFX_IDW_DOCKBAR_FLOAT) of an MDI child that holds bars floated
// in the main window, or NULL.
SECDockBar* SECMDIFloatDockBar(CWnd* pChild);

// The next-frame questions of MDI child and dockable frames.
BOOL IsOtherMDIChildVisible(CWnd* pExclude);
BOOL IsWindowChainVisible(CWnd* pWnd);
BOOL ActivateOtherDockableFrame(SECDockableFrame* pExclude);
