// AfxFrameWnd.h - frame windows: CFrameWnd (a top-level or child frame with a view,
// control bars, status line and help mode), CMDIFrameWnd and CMDIChildWnd (the multiple-
// document frames) and CMiniFrameWnd (the small-caption popup frame of floating bars).
//
// Design note
//   A frame owns the layout of its client area: control bars take their strips through
//   WM_SIZEPARENT (RepositionBars), the rest goes to the pane AFX_IDW_PANE_FIRST (the view,
//   a splitter, or the MDI client). Work that a burst of changes would repeat is delayed
//   to idle time through m_nIdleFlags (idleLayout 8, idleNotify 4, idleTitle 2, idleMenu 1)
//   and carried out when WM_IDLEUPDATECMDUI arrives.
//
//   Command routing (OnCmdMsg): the active view (and through it its document), the frame
//   itself, the application object, then the module's document manager. An MDI frame
//   offers commands to the active MDI child first.
//
//   Status line: WM_SETMESSAGESTRING (wParam an id whose string is shown up to its first
//   '\n', or lParam a text) sets the text of the message bar (the descendant
//   AFX_IDW_STATUS_BAR); AFX_IDS_IDLEMESSAGE is the idle prompt. A menu item being
//   tracked shows its prompt when the menu loop goes idle (WM_ENTERIDLE).
//
//   Close sequence (OnClose): the print-preview close hook if set; the active document's
//   CanCloseFrame; for the main window: SaveAllModified (when no document was asked),
//   HideApplication, CloseAllDocuments, and WM_QUIT once the main window is gone; the last
//   frame of an auto-delete document closes the document instead; else DestroyWindow.
//
//   Invariants:
//   1. m_listControlBars holds every control bar whose dock site is this frame (dock bars
//      included), each once; a bar leaves it in its destructor.
//   2. RecalcLayout never recurses (m_bInRecalcLayout); a bar that changes its size while
//      a layout runs asks for a delayed one.
//   3. The window number m_nWindow is shown as ":n" after the document title when > 0.
//   4. Only one frame of a thread is in help mode; leaving it restores the idle prompt.
//   5. GetControlBar(nID) finds bars by their control id among m_listControlBars.
#pragma once

#include "AfxView.h"

class CControlBar;
class CDockBar;
class CDockState;
class CMiniDockFrameWnd;
class CPrintPreviewState;

// Styles of a mini frame (low word of its window style).
#ifndef MFS_SYNCACTIVE
#define MFS_SYNCACTIVE 0x00000100L    // active together with its owner
#define MFS_4THICKFRAME 0x00000200L   // the frame cannot be sized
#define MFS_THICKFRAME 0x00000400L    // the frame can be sized
#define MFS_MOVEFRAME 0x00000800L     // the border moves the frame
#define MFS_BLOCKSYSMENU 0x00001000L  // no system menu on the caption
#endif

// WM_FLOATSTATUS flags (floating windows follow their main frame's activation).
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// The style of a view created by a frame.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// lParam of WM_SIZEPARENT: the rectangle still free, the total size of the bars so far
// and the deferred-position batch (NULL in query mode).
struct AFX_SIZEPARENTPARAMS {
  HDWP hDWP;
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};

// Modes of RepositionBars.
#define AFX_REPOS_DEFAULT 0
#define AFX_REPOS_QUERY 1
#define AFX_REPOS_EXTRA 2

// Lays out the children of pParent whose ids are in nIDFirst..nIDLast (control bars answer
// WM_SIZEPARENT), then gives the rest to nIDLeftOver. reposQuery: nothing moves and
// lpRectParam receives the rectangle left over; reposExtra: lpRectParam is a border added
// around the leftover window. lpRectClient: the area to lay out (default: the client).
void AFXAPI AfxRepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver,
                              UINT nFlag = AFX_REPOS_DEFAULT, LPRECT lpRectParam = NULL, LPCRECT lpRectClient = NULL,
                              BOOL bStretch = TRUE);
// Moves hWnd to lpRect within the batch of lpLayout (nothing when it is already there).
void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);

// ---------------------------------------------------------------------------------------
class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
public:
  CFrameWnd();
  ~CFrameWnd() override;

  static const CRect rectDefault;
  // Dock-bar ids and the bar alignment each one takes, in the order top, bottom, left,
  // right.
  static const DWORD dwDockBarMap[4][2];

  enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

  // ---- creation
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL,
                      DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
  // Title from the string nIDResource up to its first '\n', icon, menu and accelerators
  // of the same id; sends WM_INITIALUPDATE to the descendants when pContext is NULL.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  BOOL IsFrameWnd() const override { return TRUE; }

  // ---- views and documents
  virtual CDocument* GetActiveDocument();
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CFrameWnd* GetActiveFrame() { return this; }
  virtual void ActivateFrame(int nCmdShow = -1);
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
  virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
  virtual HACCEL GetDefaultAccelerator();
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  CString GetTitle() const { return m_strTitle; }

  // ---- layout
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  void DelayRecalcLayout(BOOL bNotify = TRUE);
  void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = AFX_REPOS_DEFAULT,
                      LPRECT lpRectParam = NULL, LPCRECT lpRectClient = NULL, BOOL bStretch = TRUE) {
    AfxRepositionBars(this, nIDFirst, nIDLast, nIDLeftOver, nFlag, lpRectParam, lpRectClient, bStretch);
  }
  virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
  enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };

  // ---- control bars and docking
  CControlBar* GetControlBar(UINT nID);
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
  // Virtual, as FloatControlBar: the drag tracker's docking reaches a derived frame's own.
  virtual void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL);
  virtual void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL);
  // Virtual so that the drag tracker's floating reaches a derived frame's own placement.
  virtual void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
  // The side style of the first docked dock bar allowed by dwDockStyle whose window
  // touches rect (screen); 0 when none. *ppDockBar receives that dock bar.
  DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = NULL);
  virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
  void NotifyFloatingWindows(DWORD dwFlags);
  void SaveBarState(LPCSTR lpszProfileName) const;
  void LoadBarState(LPCSTR lpszProfileName);
  void GetDockState(CDockState& state) const;
  void SetDockState(const CDockState& state);
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);
  afx_msg BOOL OnBarCheck(UINT nID);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

  // ---- status line and help
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  void SetMessageText(LPCSTR lpszText);
  void SetMessageText(UINT nID);
  virtual CWnd* GetMessageBar();
  BOOL IsTracking() const { return m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_HELPMODEMESSAGE && m_nIDTracking != AFX_IDS_IDLEMESSAGE; }
  void ExitHelpMode();
  // Modal state of a frame (a dialog of this frame is up): disables its floating windows.
  virtual void BeginModalState();
  virtual void EndModalState();
  BOOL InModalState() const { return m_cModalStack != 0; }

  // ---- print preview (the close hook of the preview in this frame)
  virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

  BOOL m_bAutoMenuEnable;     // disable commands without handler in menus
  int m_nWindow;              // invariant 3
  HMENU m_hMenuDefault;       // the menu LoadFrame loaded
  HACCEL m_hAccelTable;
  DWORD m_dwPromptContext;
  BOOL m_bHelpMode;
  CFrameWnd* m_pNextFrameWnd;
  CRect m_rectBorder;
  CPtrList m_listControlBars;  // invariant 1
  int m_nShowDelay;            // SW_ value of a delayed ShowWindow, -1 none
  UINT m_nIDHelp;              // the resource id given to LoadFrame
  UINT m_nIDTracking;          // menu item or bar item being tracked
  UINT m_nIDLastMessage;       // the last id shown on the status line
  CView* m_pViewActive;
  BOOL (CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd);  // print preview's close hook
  UINT m_cModalStack;
  HMENU m_hMenuAlt;
  CString m_strTitle;
  BOOL m_bInRecalcLayout;
  CRuntimeClass* m_pFloatingFrameClass;
  UINT m_nIdleFlags;
  HWND* m_phWndDisable;        // floating windows disabled by BeginModalState


protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  virtual int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  LPCSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);
  // The activation step shared by frames: the top-level frame stays drawn active while it
  // or one of its synchronised floating windows is active, and the floating windows follow.
  // TRUE when the frame stays active.
  BOOL SyncActivation(UINT nState, CWnd* pWndOther);
  BOOL CanEnterHelpMode();
  DWORD GetHelpHitContext(CPoint point, HWND& hWndHit);
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnInitMenu(CMenu* pMenu);
  afx_msg void OnInitMenuPopup(CMenu* pPopup, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg BOOL OnQueryEndSession();
  afx_msg void OnEndSession(BOOL bEnding);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHelpPromptAddr(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExitHelpModeMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnContextHelp();
  afx_msg void OnUpdateContextHelp(CCmdUI* pCmdUI);
  afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

  DECLARE_MESSAGE_MAP()
  friend class CWinApp;
  friend class CControlBar;
};

// ---------------------------------------------------------------------------------------
class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
public:
  CMDIFrameWnd();

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  // The MDI client; the window menu is the popup that gets the list of children.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
  virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

  void MDIActivate(CWnd* pWndActivate) { ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->GetSafeHwnd(), 0); }
  class CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
  void MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
  void MDIMaximize(CWnd* pWnd) { ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->GetSafeHwnd(), 0); }
  void MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
  void MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
  void MDIRestore(CWnd* pWnd) { ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->GetSafeHwnd(), 0); }
  CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
  void MDITile() { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0); }
  void MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
  void MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, nType, 0); }
  void MDICascade(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, nType, 0); }
  virtual CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu = NULL, HACCEL hAccel = NULL);

  CFrameWnd* GetActiveFrame() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnUpdateFrameMenu(HMENU hMenuAlt) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  HACCEL GetDefaultAccelerator() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;

  HWND m_hWndMDIClient;

protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
  afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
  afx_msg BOOL OnMDIWindowCmd(UINT nID);
  afx_msg void OnWindowNew();
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------
class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
public:
  CMDIChildWnd();

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIDestroy() { ::SendMessageA(GetMDIClient(), WM_MDIDESTROY, (WPARAM)m_hWnd, 0); }
  void MDIActivate() { ::SendMessageA(GetMDIClient(), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0); }
  void MDIMaximize() { ::SendMessageA(GetMDIClient(), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0); }
  void MDIRestore() { ::SendMessageA(GetMDIClient(), WM_MDIRESTORE, (WPARAM)m_hWnd, 0); }
  void SetHandles(HMENU hMenu, HACCEL hAccel) { m_hMenuShared = hMenu; m_hAccelTable = hAccel; }

  void ActivateFrame(int nCmdShow = -1) override;
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
  void OnUpdateFrameMenu(HMENU hMenuAlt) override { OnUpdateFrameMenu(TRUE, this, hMenuAlt); }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CWnd* GetMessageBar() override;

  HMENU m_hMenuShared;  // from the template (CMultiDocTemplate::m_hMenuShared)
  BOOL m_bSharedAccel;  // m_hAccelTable is the template's (not freed here)

protected:
  HWND GetMDIClient() const { return ::GetParent(m_hWnd); }
  BOOL UpdateClientEdge(LPRECT lpRect = NULL);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()
  friend class CMDIFrameWnd;
};

// ---------------------------------------------------------------------------------------
// A popup frame with a small caption (a tool window) that follows its owner's activation
// (MFS_SYNCACTIVE) and may block its system menu or its sizing (MFS_ styles).
class CMiniFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniFrameWnd)
public:
  CMiniFrameWnd();
  ~CMiniFrameWnd() override;

  BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd = NULL,
              UINT nID = 0);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = NULL, UINT nID = 0);
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

  BOOL m_bSysTracking;
  BOOL m_bInSys;
  BOOL m_bActive;

protected:
  afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMMI);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg LRESULT OnQueryCenterWnd(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
