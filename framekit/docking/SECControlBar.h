// SECControlBar.h - the library's dockable, sizable control bar: one remembered size per
// docking state, a share of its row, a second word of style bits (BARX_*), a grip strip
// with title caption and close/expand buttons, child layout helpers and a context menu.
//
// Design note
//   The bar is a CControlBar of the framework layer; it is docked into SECDockBar rows
//   (SECDockBar.h) and dragged by SECDockContext (SECDockContext.h). Its painting and the
//   mouse handling of the strip buttons live in SECControlBarPaint.cpp.
//   Invariants:
//   1. m_dwStyle keeps only CBRS_ALL bits (0x0040FFFF), as the layer's bars do.
//   2. Bit BARX_THEMED_GRIP of the extended style survives every SetExBarStyle call.
//   3. A child snapshot exists exactly while BARX_SCALE_CHILDREN is set (dialog bars take
//      one at creation whatever the style says); record 0 is the client rectangle.
//   4. A committed CalcDynamicLayout stores its length in the size of the state it names;
//      with the stretch bit the stored length is the row percentage of the given one.
//   5. The strip buttons act only while the bar is docked; a press released outside its
//      button only cancels the press.
//   States: constructed (sizes 0) -> created (sizes 300 x 180) -> docking enabled (dock
//   context) -> docked <-> floating (the dock bars and the dock context move it).
#pragma once

#include <afxext.h>
#include <uxtheme.h>

#include <vector>

#include "SECDockingRes.h"

// Extended style bits.
#define BARX_CONTEXT_MENU 0x00001
#define BARX_SCALE_CHILDREN 0x00002
#define BARX_TOOLBAR_SIZING 0x00004
#define BARX_VISIBLE_BORDERS 0x00008
#define BARX_CLIENT_MARGIN 0x00010
#define BARX_MAIN_WINDOW_FLOAT 0x00020
#define BARX_FIT_FIRST_CHILD 0x00040
#define BARX_FULL_ROW 0x00080
#define BARX_FLAT_BORDERS 0x00100
#define BARX_GRIP_STRIP 0x00200
#define BARX_CLOSE_BUTTON 0x00400
#define BARX_EXPAND_BUTTON 0x00800
#define BARX_TITLE_CAPTION 0x10000
#define BARX_THEMED_GRIP 0x20000

// Tool-tip hit codes of the strip buttons.
#define SEC_HIT_CLOSE_BUTTON 1024
#define SEC_HIT_EXPAND_BUTTON 2048

// The message a bar sends its frame while its context menu is built (wParam: the bar,
// lParam: the menu), so that the frame can add its own entries.
#define WM_SEC_EXTENDCONTEXTMENU 0x38FF

class SECDockBar;
class SECDockContext;
class SECControlBarInfo;
class SECAutoHideBar;

// Geometry of the grip strip and the tool-tip texts of its buttons.
class SECGripperInfo : public CObject {
  DECLARE_DYNAMIC(SECGripperInfo)
public:
  SECGripperInfo();
  ~SECGripperInfo() override;
  virtual void Serialize(CArchive& ar);
  virtual int GetStripWidth() const;   // strip on the left (bar docked top or bottom)
  virtual int GetStripHeight() const;  // strip on top (bar docked left or right)

  // Across a vertical strip (left to right) and a horizontal one (top to bottom): gap,
  // grip line, gap, grip line, gap.
  int m_cxGap1, m_cxGrip1, m_cxGap2, m_cxGrip2, m_cxGap3;
  int m_cyGap1, m_cyGrip1, m_cyGap2, m_cyGrip2, m_cyGap3;
  int m_nEndMargin;  // at both ends of the strip
  CString m_strCloseTip, m_strExpandTip, m_strContractTip;
};

// One record of the child snapshot.
struct SECChildRecord {
  HWND hWnd;   // NULL in record 0
  CRect rect;  // record 0: the client rectangle; others: the child in client coordinates
};

class SECControlBar : public CControlBar {
  DECLARE_DYNCREATE(SECControlBar)
public:
  SECControlBar();
  ~SECControlBar() override;

  // ---- platform overrides
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;
  void DrawBorders(CDC* pDC, CRect& rect) override;
  void DrawGripper(CDC*, const CRect&) override {}  // the strip replaces the gripper
  CDockContext* CreateDockContext() override;

  // ---- the library's operations, in their order
  virtual BOOL Create(CWnd* pParentWnd, LPCSTR lpszWindowName, DWORD dwStyle, DWORD dwExStyle, UINT nID,
                      CCreateContext* pContext = NULL);
  virtual BOOL CreateEx(LPCSTR lpszClassName, LPCSTR lpszWindowName, UINT nID, DWORD dwStyle, DWORD dwExStyle,
                        const RECT& rect, CWnd* pParentWnd, CCreateContext* pContext = NULL);
  virtual void GetInsideRect(CRect& rect) const;
  virtual void EnableDocking(DWORD dwDockStyle);
  virtual void SetExBarStyle(DWORD dwExStyle, BOOL bRecalc = TRUE);
  virtual void ModifyBarStyleEx(DWORD dwRemove, DWORD dwAdd, BOOL bRecalc = TRUE);
  virtual void CalcBarInsideRect(CRect& rect, BOOL bHorz, BOOL bReserveVert) const;
  virtual void NotifyDocking() { OnDocking(); }
  virtual void OnDocking() {}
  virtual void OnDocked() {}
  virtual void NotifyFloating() { OnFloating(); }
  virtual void OnFloating() {}
  virtual void OnFloated() {}
  virtual void NotifyFloatingAsMDIChild() { OnFloatingAsMDIChild(); }
  virtual void OnFloatingAsMDIChild() {}
  virtual void OnFloatedAsMDIChild() {}
  virtual BOOL ToggleBarVisible();
  virtual void OnExtendContextMenu(CMenu*) {}
  virtual BOOL CanPressCloseButton() { return TRUE; }
  virtual BOOL CanPressExpandButton() { return TRUE; }
  virtual int ReserveStrip(CRect& rect, BOOL bHorz) const;
  virtual void DrawGripStrip(CDC* pDC, const CRect& rect);
  virtual void DrawCloseButton(CDC* pDC, CRect& rectStrip, BOOL bHorz);
  virtual void DrawCloseButtonPressed(CDC* pDC);
  virtual void DrawCloseButtonRaised(CDC* pDC);
  virtual void DrawCloseButtonFlat(CDC* pDC);
  virtual void DrawExpandButton(CDC* pDC, CRect& rectStrip, BOOL bHorz);
  virtual void DrawExpandButtonPressed(CDC* pDC);
  virtual void DrawExpandButtonRaised(CDC* pDC);
  virtual void DrawExpandButtonFlat(CDC* pDC);
  virtual void UpdateExpandState(BOOL bHorz);
  // The saved layout's record of this bar (SECDockState.h).
  virtual void GetBarInfoEx(SECControlBarInfo* pInfo);
  virtual void OnGetBarInfoEx(SECControlBarInfo*) {}
  virtual void OnSetBarInfoEx(SECControlBarInfo*, CFrameWnd*) {}
  virtual void DrawPinButton(CDC* pDC, CRect& rectStrip, BOOL bHorz);

  // ---- queries
  DWORD GetExBarStyle() const { return m_dwExStyle; }
  BOOL IsDockedLeft() const { return IsDockedOn(AFX_IDW_DOCKBAR_LEFT); }
  BOOL IsDockedRight() const { return IsDockedOn(AFX_IDW_DOCKBAR_RIGHT); }
  BOOL IsDockedTop() const { return IsDockedOn(AFX_IDW_DOCKBAR_TOP); }
  BOOL IsDockedBottom() const { return IsDockedOn(AFX_IDW_DOCKBAR_BOTTOM); }
  // Docked along the top or bottom: the strip runs down the bar's left edge.
  BOOL IsDockedHorizontally() const { return IsDockedTop() || IsDockedBottom(); }
  BOOL IsDockedVertically() const { return IsDockedLeft() || IsDockedRight(); }
  BOOL AllowsAutoHide() const { return m_bAutoHideAllowed; }
  // An auto-hide bar that is out of its dock bar and not pinned (sliding out).
  BOOL IsAutoHiddenUnpinned() const { return m_bAutoHideAllowed && !m_bPinned; }
  SECDockBar* GetSECDockBar() const;

  // The first control id from nStartID on that no bar of the frame uses among nStartID
  // and the next 999; 0 when all are taken.
  static UINT FindUnusedBarID(CFrameWnd* pFrame, UINT nStartID);
  void RepaintBarCaptions();
  // The timer step derived bars call from their timer handlers: timer 2 repaints the
  // frame once the cursor has left the pin button.
  void OnBarTimer(UINT_PTR nIDEvent);
  // Applies a saved record to the bar (SECDockState.h); without bAutoHide the record's
  // auto-hide state waits for RestoreAutoHide.
  void SetBarInfoEx(SECControlBarInfo* pInfo, CFrameWnd* pFrame, BOOL bAutoHide = TRUE);
  void RestoreAutoHide(SECControlBarInfo* pInfo, CFrameWnd* pFrame);
  // Auto-hiding (SECAutoHideBar.h): registers the bar with its frame's auto-hide bars;
  // FALSE when the bar does not allow auto-hiding.
  BOOL AttachAutoHideBars();
  // Unpinned: the bar leaves its dock bar for a tab on dwSide's auto-hide bar, hidden in a
  // caption-less floating frame at (400, 400). Pinned: back in that side's dock bar.
  void MoveToAutoHideBar(DWORD dwSide);
  void DockBackFromAutoHideBar(BOOL bShow);
  void TogglePinned();
  void SlideOut();
  void SlideIn();
  void SlideBar(BOOL bShow);
  // The frame the bar docks in (the dock site, else the creating parent when it is a frame).
  CFrameWnd* GetDockingFrame() const;
  void TakeChildSnapshot();
  void DropChildSnapshot();
  const std::vector<SECChildRecord>* GetChildSnapshot() const { return m_pChildSnapshot; }
  // Keeps the percentage of the row while the bar floats, and brings it back.
  void SavePercentage() { m_fSavedPct = m_fPctWidth; }
  void RestorePercentage() { m_fPctWidth = m_fSavedPct; }

  // ---- members (declaration order of the library)
  BOOL m_bShareSettled;
  CSize m_szHorz, m_szVert, m_szFloat;
  DWORD m_dwSavedAlign;
  float m_fPctWidth;
  float m_fSavedPct;
  DWORD m_dwExStyle;
  CRect m_rcClientMargin;
  void* m_pManager;  // the toolbar manager that owns the bar, if any
  SECGripperInfo m_gripper;
  CRect m_rcCloseBtn;
  BOOL m_bClosePressed;
  CRect m_rcExpandBtn;
  BOOL m_bExpandPressed;
  BOOL m_bExpandEnabled;
  BOOL m_bExpandable;
  BOOL m_bArrowsHorz;
  BOOL m_bWasExpanded;
  std::vector<SECChildRecord>* m_pChildSnapshot;
  HWND m_hWndCompanion;
  HTHEME m_hTheme;
  CWnd* m_pCreatingParent;
  BOOL m_bAutoHideAllowed, m_bAutoHideRegistered, m_bPinned;
  DWORD m_dwLastSide;
  CRect m_rcPinBtn;
  int m_nSlideTime;
  BOOL m_bFocusInside, m_bCaptionActive;

  // Library-wide: the default size of all three states, and the no-redraw switch for the
  // child moves of bars and dock bars.
  static CSize s_sizeDefault;
  static BOOL s_bNoRedrawMoves;

protected:
  BOOL IsDockedOn(UINT nDockBarID) const;
  void DrawButtonGlyph(CDC* pDC, const CRect& rect, char chGlyph, COLORREF crText, int nOffset);
  void CancelButtonPresses();
  void DrawStripButtons(CDC* pDC, CRect& rcRest, BOOL bLeftStrip);
  void DrawCaptionStrip(CDC* pDC, const CRect& rcStrip, CRect& rcRest, BOOL bLeftStrip);
  BOOL IsLibraryFrame(CWnd* pWnd) const;
  CPoint ContextMenuPoint(CPoint pos);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNcPaint();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnHide();
  afx_msg void OnAllowDocking();
  afx_msg void OnFloatInMainWindow();
  afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// The common-controls version of a library as major * 65536 + minor (0 on failure), the
// check for version 6, and the record sizes of the rebar band and menu item records.
DWORD SECGetDllVersion(LPCSTR lpszDllName);
BOOL SECIsCommonControls6();
UINT SECInitRebarBandInfoSize();
UINT SECGetMenuItemInfoSize();
void SECLoadMenuSysColors();
extern COLORREF secMenuSysColors[9];
