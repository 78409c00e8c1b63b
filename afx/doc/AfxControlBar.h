// AfxControlBar.h - the docking architecture: CControlBar (the base of every bar),
// CDockBar (the bars along a frame edge, or inside a floating frame, in rows),
// CMiniDockFrameWnd (the floating frame) and CDockContext (the drag and resize loops).
//
// Design note
//   A bar belongs to a dock site (a CFrameWnd, which lists it in m_listControlBars). When
//   docking is enabled it has a dock context and may live in a dock bar: one of the four
//   edge dock bars (AFX_IDW_DOCKBAR_TOP ...) or the dock bar of a floating mini frame
//   (AFX_IDW_DOCKBAR_FLOAT). The frame's layout sends WM_SIZEPARENT to its bars and dock
//   bars; each takes a strip of the free rectangle from CalcFixedLayout/CalcDynamicLayout.
//
//   Dock-bar array (m_arrBars): entry 0 is NULL; every row ends with a NULL entry. Other
//   entries are either a CControlBar* or a placeholder: the control id of a bar that is
//   not in this dock bar now (floated away, or not created yet) but should come back to
//   this place, stored as a small integer (values below 0x10000 are never pointers).
//
//   Bar states (m_nStateFlags): delayShow / delayHide record a ShowControlBar that waits
//   for the next layout (the frame's idle flags carry it out); tempHide marks bars hidden
//   by print preview; statusSet marks a fly-by prompt on the status line.
//
//   Invariants:
//   1. m_dwStyle keeps only CBRS_ALL bits; CBRS_FLOATING is set exactly while the bar is
//      in a floating dock bar, and its CBRS_ALIGN_ bits are those of its dock bar.
//   2. Two NULL entries never follow each other in m_arrBars except at the start of an
//      empty dock bar ([NULL]); a row never holds the same bar twice.
//   3. A bar is in at most one dock bar; DockControlBar moves it (keeping a placeholder in
//      a docked dock bar it leaves for a floating one).
//   4. A floating dock bar whose last visible bar goes hides its mini frame; one whose last
//      bar goes destroys it.
//   5. CalcDynamicLayout with LM_COMMIT remembers the size it returns (m_nMRUWidth for a
//      floating bar); without it nothing is stored.
//   6. The drag and resize loops of CDockContext end on button release (carried out), Esc
//      or lost capture (cancelled); they take positions from the messages they receive,
//      so posted mouse messages drive them exactly like the mouse.
#pragma once

#include "AfxFrameWnd.h"

class CDockBar;
class CDockContext;
class CControlBarInfo;
class CToolTipCtrl;

// The window class of control bars (CS_DBLCLKS, button-face background); the older name
// is registered too, for bars that ask for it.
#define AFX_WNDCONTROLBAR "AfxControlBar100s"
#define AFX_WNDCONTROLBAR_OLD "AfxControlBar42s"
void AFXAPI AfxRegisterControlBarClasses();

// Border gaps of bars (pixels), the defaults of CControlBar.
#define AFX_CX_BORDER 1
#define AFX_CY_BORDER 1
#define AFX_CX_GRIPPER 3
#define AFX_CX_BORDER_GRIPPER 2

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
protected:
  CControlBar();

public:
  ~CControlBar() override;

  enum StateFlags { delayHide = 1, delayShow = 2, tempHide = 4, statusSet = 8 };

  // ---- style and borders (invariant 1)
  void SetBarStyle(DWORD dwStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
  int GetCount() const { return m_nCount; }
  BOOL m_bAutoDelete;  // delete the object after WM_NCDESTROY

  // ---- docking
  void EnableDocking(DWORD dwDockStyle);
  CFrameWnd* GetDockingFrame() const;
  BOOL IsFloating() const;
  virtual BOOL IsDockBar() const { return FALSE; }
  // Visible now or after the pending delayed show (and not after a pending delayed hide).
  virtual BOOL IsVisible() const;
  virtual CDockContext* CreateDockContext();

  // ---- layout (invariant 5)
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
  virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
  // Records a show or hide for the next layout (ShowControlBar with delay).
  virtual void DelayShow(BOOL bShow);
  // Applies a delayed show or hide within a layout; returns the style the bar then has.
  DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);

  // ---- painting
  virtual void DoPaint(CDC* pDC);
  virtual void DrawBorders(CDC* pDC, CRect& rect);
  virtual void DrawGripper(CDC* pDC, const CRect& rect);
  void EraseNonClient();

  // ---- command user interface, tool tips and fly-by prompts
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
  virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) {}
  // The item under point (client coordinates): its id, and pTI filled with the tool's
  // rectangle and callback text; -1 when none.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;
  BOOL SetStatusText(INT_PTR nHit);
  void ResetStatusText();

  // ---- dock state records (AfxDockState.h)
  virtual void GetBarInfo(CControlBarInfo* pInfo);
  virtual void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

  // Members the library's bars reach into.
  int m_cxLeftBorder, m_cxRightBorder;
  int m_cyTopBorder, m_cyBottomBorder;
  int m_cxDefaultGap;
  UINT m_nMRUWidth;
  int m_nCount;
  void* m_pData;        // element array of derived bars (AllocElements)
  UINT m_nStateFlags;
  DWORD m_dwStyle;      // invariant 1
  DWORD m_dwDockStyle;  // CBRS_ALIGN_ sides the bar may dock to, CBRS_FLOAT_MULTI
  CFrameWnd* m_pDockSite;
  CDockBar* m_pDockBar;
  CDockContext* m_pDockContext;
  INT_PTR m_nHitLast;   // last tool-tip / fly-by hit
  CToolTipCtrl* m_pToolTip;

protected:
  BOOL AllocElements(int nElements, int cbElement);
  void PostNcDestroy() override;
  void UpdateToolTip(CPoint point);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInitialUpdateMsg(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
  friend class CFrameWnd;
  friend class CDockBar;
};

// ---------------------------------------------------------------------------------------
class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)
public:
  explicit CDockBar(BOOL bFloating = FALSE);
  ~CDockBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

  BOOL m_bFloating;
  BOOL m_bLayoutQuery;  // the layout in progress only measures (WM_SIZEPARENT query)
  CRect m_rectLayout;
  CPtrArray m_arrBars;  // see the design note

  static BOOL IsPlaceHolder(const void* p) { return p != NULL && (UINT_PTR)p < 0x10000; }

  int GetDockedCount() const;
  virtual int GetDockedVisibleCount() const;
  // Docks pBar here: at the row and place of lpRect (screen), else at the bar's place-
  // holder, else in a new last row (invariant 3).
  // The three steps are virtual so that a library dock bar with rows of its own kind is
  // reached through the frame's docking calls and the bars' own clean-up.
  virtual void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL);
  virtual void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL);
  // Takes pBar out: nAddPlaceHolder 1 leaves its id, -1 also drops its placeholders,
  // 0 neither; nPosExclude: an index not to take out. TRUE when it was here.
  virtual BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
  void RemovePlaceHolder(CControlBar* pBar);
  int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
  int GetRowCount() const;
  // The control bar of entry nPos; NULL for row ends and placeholders.
  CControlBar* GetDockedControlBar(int nPos) const;
  // The layout invariants 1-3 of the design note for this dock bar and its bars, each
  // through QV_CHECK; TRUE when all hold.
  virtual BOOL CheckInvariants() const;

  void GetBarInfo(CControlBarInfo* pInfo) override;
  void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) override;
  BOOL IsDockBar() const override { return TRUE; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {}

protected:
  int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);

  DECLARE_MESSAGE_MAP()
  friend class CMiniDockFrameWnd;
};

// ---------------------------------------------------------------------------------------
class CMiniDockFrameWnd : public CMiniFrameWnd {
  DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
  CMiniDockFrameWnd();

  virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The first bar of the floating dock bar (the one whose dock context the caption uses).
  CControlBar* GetFirstBar() const;

  CDockBar& m_wndDockBar;  // the frame's own dock bar, or the one a derived frame embeds

protected:
  // Derived frames that embed a dock bar of their own kind pass it here; it must be a
  // member of the derived frame (it is not used before the derived constructor ends).
  explicit CMiniDockFrameWnd(CDockBar& dockBar);
  // A floating frame's system menu: no size, minimise, maximise or restore, and Close reads
  // as the framework's "hide" text when there is one.
  void TrimFloatingSystemMenu();
  // The dock style of the floating dock bar for a bar of the given style.
  static DWORD FloatingDockStyle(DWORD dwBarStyle);

private:
  CDockBar m_wndOwnDockBar;

protected:
  afx_msg void OnClose();
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMMI);

  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------
// The state of one drag or resize of a bar (invariant 6).
class CDockContext {
public:
  explicit CDockContext(CControlBar* pBar);
  virtual ~CDockContext();

  virtual void StartDrag(CPoint pt);    // pt: screen
  void Move(CPoint pt);
  void EndDrag();
  void OnKey(int nChar, BOOL bDown);
  virtual void StartResize(int nHitTest, CPoint pt);
  void Stretch(CPoint pt);
  void EndResize();
  virtual void ToggleDocking();

  // The side style of the dock bar the drag rectangle is over (0: floating).
  DWORD CanDock();
  CDockBar* GetDockBar(DWORD dwOverDockStyle);
  void DrawFocusRect(BOOL bRemoveRect = FALSE);
  void UpdateState(BOOL* pFlag, BOOL bNewValue);
  DWORD GetDockStyle(DWORD dwOverDockStyle);

  CPoint m_ptLast;
  CRect m_rectLast;
  CSize m_sizeLast;
  BOOL m_bDitherLast;
  CRect m_rectDragHorz;
  CRect m_rectDragVert;
  CRect m_rectFrameDragHorz;
  CRect m_rectFrameDragVert;
  CControlBar* m_pBar;
  CFrameWnd* m_pDockSite;
  DWORD m_dwDockStyle;      // allowed sides (copy of the bar's)
  DWORD m_dwOverDockStyle;  // the side under the drag rectangle
  DWORD m_dwStyle;          // the bar's style at the start
  BOOL m_bFlip;             // Shift: the other orientation
  BOOL m_bForceFrame;       // Ctrl: float, never dock
  CDC* m_pDC;
  BOOL m_bDragging;
  int m_nHitTest;
  UINT m_uMRUDockID;        // where the bar was last docked
  CRect m_rectMRUDockPos;
  DWORD m_dwMRUFloatStyle;  // and how it last floated
  CPoint m_ptMRUFloatPos;
  CSize m_sizeMinTrack;
  CSize m_sizeMaxTrack;
  CRect m_rectRequestedSize;
  CRect m_rectActualSize;
  CRect m_rectActualFrameSize;
  CRect m_rectFrameBorders;

protected:
  void InitLoop();
  void CancelLoop();
  BOOL Track();
};
