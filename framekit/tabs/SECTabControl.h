// SECTabControl.h - the tab strip: SECTabControlBase keeps the tabs, the current tab and the
// selection and tells its parent about changes; SEC3DTabControl lays the tabs out along one
// side, shortens labels that do not fit, shows full labels as tool tips, moves between tabs
// by keyboard and by dragging, and paints the classic or the flat look.
//
// Design note
//   The control is a child window. Its own window style (low word) selects the side and the
//   look (TabStyle* bits); the parent's WS_TABSTOP switches focus handling on. Every change
//   of the current tab reaches the parent as TabChangedMessage with a TabChangeInfo record,
//   a click on the current tab as TabReselectMessage.
//   Invariants:
//   1. While has-current is set, the current index names an existing tab whose selected
//      flag is set; a tab is made current only by ActivateTab.
//   2. Each tab's shown label is derived from its full label by FitLabels; a shown label
//      differs from the full label only while the tab is marked truncated (or labels are
//      hidden altogether).
//   3. FitLabels always ends: every round of shortening makes some shown label strictly
//      shorter or the shortening stops; a full label of fewer than 3 characters never
//      gets "...".
//   4. Deleting a tab before the current one keeps that tab current one index lower
//      without a change notification (nothing changed for the parent); deleting the current
//      tab, or leaving the current index past the end, activates a neighbour.
//   5. An index outside the tab array given to GetTab, DeleteTab and the operations built on
//      them raises CInvalidArgException; GetTabInfo and IsValidTab answer FALSE.
//   States: no tabs (construction) -> Create (empty array) -> tabs without current tab ->
//   ActivateTab -> a current tab -> ClearSelection or deletions -> no current tab.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <uxtheme.h>

// Window style bits of the tab control (shared with the tabbed window).
const DWORD TabStyleFlat = 0x0008;
const DWORD TabStyleBottom = 0x0010;
const DWORD TabStyleTop = 0x0020;
const DWORD TabStyleLeft = 0x0040;
const DWORD TabStyleRight = 0x0080;
const DWORD TabStyleNoRaise = 0x0100;
const DWORD TabStyleNarrowEdge = 0x0200;
const DWORD TabStyleNoPageEdge = 0x0400;
const DWORD TabStyleDragTabs = 0x0800;
const DWORD TabStyleSides = TabStyleBottom | TabStyleTop | TabStyleLeft | TabStyleRight;

// Notifications sent to the parent window.
const UINT TabChangedMessage = WM_USER + 1000;
const UINT TabDoubleClickMessage = WM_USER + 1001;
const UINT TabSelectionClearedMessage = WM_USER + 1002;
const UINT TabReselectMessage = WM_USER + 1003;

// The record of TabChangedMessage (lParam).
struct TabChangeInfo {
  int nCtrlID;
  int nIndex;          // the tab activated or selected
  int nPrevIndex;      // the tab current before, -1 for none
  CObject* pClient;    // client of the activated or selected tab
  CObject* pPrevClient;  // client of the previous current tab, or NULL
};

class SECTab : public CObject {
  DECLARE_DYNCREATE(SECTab)
public:
  SECTab();
  CString m_csLabel;  // the label shown
  int m_nWidth;
  int m_nHeight;
  BOOL m_bSelected;
  CObject* m_pClient;
  int m_nUser1;
  int m_nUser2;
};

class SEC3DTab : public SECTab {
  DECLARE_DYNCREATE(SEC3DTab)
public:
  SEC3DTab();
  ~SEC3DTab() override;
  void SetIcon(HICON hIcon);  // takes ownership; the old icon is destroyed

  CRect m_rect;  // in client coordinates of the control
  HICON m_hIcon;
  BOOL m_bEnabled;
  CString m_csFullLabel;
  BOOL m_bTruncated;
};

class SECTabControlBase : public CWnd {
  DECLARE_DYNAMIC(SECTabControlBase)
public:
  SECTabControlBase();
  ~SECTabControlBase() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual void InitDrawingObjects(DWORD dwStyle) {}
  virtual SECTab* CreateNewTab();
  virtual void RecalcLayout() {}
  virtual void OnActivateTab(int nIndex) {}
  virtual void DestroyDrawingObjects() {}
  virtual SECTab* InsertTab(int nIndex, LPCSTR lpszLabel, CObject* pClient = NULL, int nUser1 = 0, int nUser2 = 0);
  virtual SECTab* AddTab(LPCSTR lpszLabel, CObject* pClient = NULL, int nUser1 = 0, int nUser2 = 0);
  virtual void SetTabIconByName(int nIndex, LPCSTR lpszResource, int cx, int cy) {}
  virtual void SetTabIconById(int nIndex, UINT nResourceID, int cx, int cy) {}
  virtual void SetTabIcon(int nIndex, HICON hIcon) {}
  virtual void DeleteTab(int nIndex);
  virtual void RenameTab(int nIndex, LPCSTR lpszLabel);
  virtual void ActivateTab(int nIndex);
  virtual LRESULT OnReselectTab();
  virtual void SelectTab(int nIndex);
  virtual void ClearSelection();
  virtual void TabHook(int nIndex) {}
  virtual void InvalidateTab(int nIndex) {}

  int GetTabCount() const { return m_pTabArray == NULL ? 0 : (int)m_pTabArray->GetSize(); }
  BOOL GetActiveTab(int& nIndex) const;
  BOOL FindTab(const CObject* pClient, int& nIndex) const;
  BOOL TabExists(const CObject* pClient) const;
  BOOL IsValidTab(int nIndex) const { return nIndex >= 0 && nIndex < GetTabCount(); }
  SECTab& GetTab(int nIndex) const;
  BOOL GetTabInfo(int nIndex, LPCSTR& lpszLabel, BOOL& bSelected, CObject*& pClient, int& nUser1,
                  int& nUser2) const;

protected:
  void FillChangeInfo(TabChangeInfo& info, int nIndex) const;
  void SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL ParentHasTabStop() const;

  CObArray* m_pTabArray;
  int m_nCurrentTab;
  BOOL m_bHasCurrent;
  HCURSOR m_hCursor;

  afx_msg void OnDestroy();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};

class SEC3DTabControl : public SECTabControlBase {
  DECLARE_DYNAMIC(SEC3DTabControl)
public:
  SEC3DTabControl();
  ~SEC3DTabControl() override;

  void InitDrawingObjects(DWORD dwStyle) override;
  SECTab* CreateNewTab() override;
  void RecalcLayout() override;
  void OnActivateTab(int nIndex) override;
  void DestroyDrawingObjects() override;
  SECTab* InsertTab(int nIndex, LPCSTR lpszLabel, CObject* pClient = NULL, int nUser1 = 0, int nUser2 = 0) override;
  SECTab* AddTab(LPCSTR lpszLabel, CObject* pClient = NULL, int nUser1 = 0, int nUser2 = 0) override;
  void SetTabIconByName(int nIndex, LPCSTR lpszResource, int cx, int cy) override;
  void SetTabIconById(int nIndex, UINT nResourceID, int cx, int cy) override;
  void SetTabIcon(int nIndex, HICON hIcon) override;
  void RenameTab(int nIndex, LPCSTR lpszLabel) override;
  void InvalidateTab(int nIndex) override;

  virtual void CreateFonts(DWORD dwStyle);
  virtual void EnableTab(int nIndex, BOOL bEnable = TRUE);
  virtual BOOL IsTabEnabled(int nIndex) const;
  virtual BOOL ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  virtual void FitLabels(int nTotal, int nTotalWithoutLabels, int nAvailable);
  virtual BOOL SetTabFont(CFont* pFont, int nWhich, BOOL bRedraw = TRUE);
  virtual void GetTabRect(int nIndex, CRect& rect) const;
  virtual void LayoutTab(int nIndex, int x, int y, DWORD dwStyle);
  virtual void DrawTab(CDC* pDC, int nIndex);
  virtual void FillSolid(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr);
  virtual void DrawBottomTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat);
  virtual void DrawTopTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat);
  virtual void DrawLeftTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat);
  virtual void DrawRightTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat);
  virtual void DrawTabContent(CDC* pDC, SEC3DTab* pTab, BOOL bFlat);
  // Embosses the picture of pImageDC (icon and label on button face, cx x cy) onto pDC.
  virtual void DrawDisabledImage(CDC* pDC, CDC* pImageDC, int cx, int cy);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Fills pTI (size, window, id, rectangle, a malloc'd copy of the full label) for the tab
  // under the point and answers index + 1, or -1.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;

  BOOL HitTestTab(int nIndex, CPoint point) const;
  int GetLabelExtent(int nIndex, BOOL bFull) const;
  void GetTotalTabSize(int& nTotal, int& nTotalWithoutLabels, BOOL bFull) const;
  int GetWidestTab() const;
  SEC3DTab& Get3DTab(int nIndex) const { return static_cast<SEC3DTab&>(GetTab(nIndex)); }
  BOOL AreLabelsShown() const { return m_bLabelsShown; }
  CFont* GetTabFont(int nWhich) { return &m_fonts[nWhich ? 1 : 0]; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
  // The light colour of unselected flat tabs: button highlight with more saturation.
  static COLORREF LightTabColor();

  BOOL m_bFitLabels;
  int m_nTabHeight;  // across horizontal strips
  int m_nTabWidth;   // across vertical strips
  int m_nMarginHorz;
  int m_nMarginVert;

protected:
  BOOL IsVertical() const { return (GetStyle() & (TabStyleLeft | TabStyleRight)) != 0; }
  BOOL IsHorizontal() const { return (GetStyle() & (TabStyleBottom | TabStyleTop)) != 0; }
  DWORD SideBit() const;
  int TabLength(int nIndex, BOOL bShowLabels, BOOL bFull) const;
  int SumShownLengths() const;
  static CString ShortenedLabel(const CString& strShown, const CString& strFull);
  void RaiseCurrentTab();
  BOOL TryDragTo(CPoint point);
  void UpdateToolTip(CPoint point);
  void RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam);
  HTHEME Theme();
  void CloseTheme();
  void MakeSysPens();
  void DrawPageEdge(CDC* pDC, const CRect& rc);
  void DrawBackground(CDC* pDC, const CRect& rc);
  void DrawFlatOutline(CDC* pDC, SEC3DTab* pTab, DWORD dwSide, const CRect& rc);
  BOOL DrawDisabledContent(CDC* pDC, SEC3DTab* pTab, int xIcon, int yIcon, int xText, int yText);
  void DrawLabel(CDC* pDC, SEC3DTab* pTab, int xIcon, int yIcon, int xText, int yText, const CRect& rcClip);

  HTHEME m_hTheme;
  CFont m_fonts[2];
  CPen m_pens[2];
  CPen m_penShadow;
  CPen m_penHilight;
  COLORREF m_crText[2];
  BOOL m_bLabelsShown;
  BOOL m_bToolTips;
  CToolTipCtrl* m_pToolTip;
  INT_PTR m_nToolLast;

  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnSysColorChange();
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg LRESULT OnThemeChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};
