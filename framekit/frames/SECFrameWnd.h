// SECFrameWnd.h - the library's frame window: docks the library's control bars in its dock
// bars, keeps auto-hide bars, saves and restores the docking layout, floats bars kept on a
// monitor, and can paint its own caption (gradient, italic title head).
//
// Design note
//   Built on the layer's CFrameWnd, whose close, help mode, print-preview hook and layout
//   it keeps. The menu bar, the bitmap menus and the two plug-ins stay off in this system:
//   their pointers stay NULL and the steps that would use them do nothing.
//   Invariants:
//   1. The custom caption is on only after EnableCustomCaption(TRUE) succeeded: never on
//      Windows 3.x nor while the application is themed and themes are active.
//   2. Bars made while a saved layout is applied are in m_listCreatedBars and deleted with
//      the frame object.
//   3. The workspace commands 43007-43039 are handled and do nothing.
//   4. At WM_DESTROY the dock bars go first (a floating one with its frame), then the other
//      bars.
#pragma once

#include "SECFrameCommon.h"

class SECDockState;

// Workspace commands that menus may carry; they stay enabled and do nothing.
#define ID_SEC_WORKSPACE_NEW 43007
#define ID_SEC_WORKSPACE_OPEN 43008
#define ID_SEC_WORKSPACE_SAVE 43009
#define ID_SEC_WORKSPACE_CLOSE 43012
#define ID_SEC_WORKSPACE_SAVEWINDOWS 43013
#define ID_SEC_WORKSPACE_DELETE 43014
#define ID_SEC_WORKSPACE_FIRST 43031
#define ID_SEC_WORKSPACE_LAST 43039

// The registered message that asks a frame for a submenu of a template menu.
UINT SECGetMenuMsg();

class SECFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(SECFrameWnd)
public:
  SECFrameWnd();
  ~SECFrameWnd() override;

  // ---- the library's operations, in their order
  virtual CDockBar* CreateDockBar();
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP) override;
  virtual void DockControlBarEx(CControlBar* pBar, UINT nDockBarID = 0, int nCol = 0, int nRow = 0,
                                float fPctWidth = 1.0f, int nHeight = 150);
  virtual void LoadBarState(LPCSTR lpszProfileName);
  virtual void SaveBarState(LPCSTR lpszProfileName);
  virtual void SetDockState(SECDockState& state);
  virtual void GetDockState(SECDockState& state);
  virtual CObject* GetControlBarManager() const { return m_pControlBarManager; }
  virtual void SetControlBarManager(CObject* pManager) { m_pControlBarManager = pManager; }
  virtual void CreateCaptionEmphasisFont(CFont* pFont) { SECAttachCaptionFont(pFont, TRUE); }
  virtual void CreateCaptionFont(CFont* pFont) { SECAttachCaptionFont(pFont, FALSE); }
  virtual void DrawCaption();
  virtual void SetMenuBackground(COLORREF cr, int nFlag) {
    m_crMenuBack = cr;
    m_nMenuBackFlag = nFlag;
  }
  virtual COLORREF GetMenuBackground() const { return m_crMenuBack; }
  virtual HMENU GetTemplateMenu(UINT nID);
  virtual void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {}
  virtual void OnEnterIdle(UINT nWhy, CWnd* pWho);
  virtual HMENU GetDefaultMenu();
  // Creates and attaches the command plug-in (see SECCommandPlugIn); NULL when it fails.
  virtual SECCommandPlugIn* CreateCommandPlugIn(int x, int y, CRuntimeClass* pClass, int nParam);

  // Docks at a rectangle: into the dock bar nDockBarID (0: of the bar's alignment).
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
  void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL) override;
  // Previous flag, or FALSE when the caption cannot be custom (invariant 1).
  BOOL EnableCustomCaption(BOOL bEnable, BOOL bRedraw = TRUE);
  BOOL IsCustomCaption() const { return m_caption.bCustom; }
  void SetCaptionAlignment(int nAlign) { m_caption.nAlign = nAlign; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  SECCaptionState m_caption;
  SECCommandPlugIn* m_pCommandPlugIn;  // none is made in this system
  CRect m_rectLayout;
  CObject* m_pControlBarManager;
  CObject* m_pFramePlugIn;  // made by the create handler, owned
  BOOL m_bBitmapMenus;
  CWnd* m_pMenuBar;  // set by the application before creation (not owned)
  HMENU m_hMenuBarMenu;
  UINT m_nIDFrameResource;
  CPtrList m_listCreatedBars;  // invariant 2
  COLORREF m_crMenuBack;
  int m_nMenuBackFlag;

protected:
  // Context help with the menu bar's step (SECRunContextHelp).
  afx_msg void OnContextHelp();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg void OnSysColorChange();
  afx_msg LRESULT OnSECGetMenu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnClose();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnWorkspaceCommand() {}
  afx_msg void OnWorkspaceRange(UINT) {}
  afx_msg void OnUpdateWorkspace(CCmdUI*) {}
  DECLARE_MESSAGE_MAP()
};
