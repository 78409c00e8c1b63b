// SECShortcutBar.h - the shortcut bar: a child window that stacks panes, each a caption
// button over one client window, with at most one pane open.
//
// Design note
//   SECBar is one pane: caption and client rectangles, label, colours, font, icon, state
//   flags; it measures and draws its caption. SECListBar marks a pane whose client is a
//   shortcut list the pane owns. SECShortcutBar owns its panes, lays them out along the
//   bar (vertical: captions are strips across the width, top to bottom; horizontal: strips
//   over the height, left to right, labels rotated), opens one pane at a time (optionally
//   with a sliding animation), tracks caption presses and enables or disables panes.
//   Invariants:
//   1. The active index is -1 exactly when no pane is open (the open flag is clear); else it
//      names the open pane, whose open extent is non-zero while every other pane has 0.
//   2. The total caption thickness is the sum of the panes' caption thicknesses as last
//      measured by SetBarFont.
//   3. Removing a pane keeps the same pane open when the open pane was not removed: removing
//      a pane before it lowers the active index by one.
//   4. The add and insert operations never use a null pane or client: when a pane or a
//      client cannot be made they fail with null and leave the bar as it was.
//   5. A pane with state 0x08 never takes activation or the focus when it opens.
//   States: no pane open (active -1) <-> pane n open (SetActiveIndex, RemoveBar, DisableBar);
//   press tracking: idle -> pressed (button down, style 0x04) -> idle (release, Esc).
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>
#include <uxtheme.h>

#include "SECIcon.h"

// Alignment bits of the creation style.
#define SEC_SCB_VERTICAL 0x01
#define SEC_SCB_HORIZONTAL 0x02
#define SEC_SCB_ALIGNMASK 0x03
// Bar style bits.
#define SEC_SCB_TRACKPRESS 0x04
#define SEC_SCB_CONTEXTMENUS 0x08
#define SEC_SCB_ANIMATE 0x10
#define SEC_SCB_ACTIVEMARKER 0x20
#define SEC_SCB_STYLEMASK 0x3C
// Pane state flags.
#define SEC_BAR_PRESSED 0x01
#define SEC_BAR_ACTIVEMARK 0x04
#define SEC_BAR_NOACTIVATE 0x08

#define SEC_SCB_FIRST_CLIENT_ID 0xEB00
#define SEC_IDS_SCB_FONTFACE 20695

class SECBar : public CObject {
  DECLARE_DYNCREATE(SECBar)
public:
  SECBar();
  ~SECBar() override;
  void Serialize(CArchive&) override {}

  virtual void SetWnd(CWnd* pWnd) { m_hWndClient = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL; }
  virtual void AdoptClient(CObject* pObject) { m_pOwnedClient = pObject; }
  virtual void Draw(CDC* pDC, BOOL bRotated);
  virtual void CreateBrushes();
  virtual void DeleteBrushes();
  virtual void CalcSize(CDC* pDC, BOOL bUnrotated);
  virtual void DestroyClient();
  virtual void DeleteClient();
  virtual void DrawBackground(CDC* pDC, BOOL bPressed);
  virtual void DrawIcon(CDC* pDC, BOOL bPressed, BOOL bRotated);
  virtual void DrawLabel(CDC* pDC, BOOL bPressed, BOOL bRotated);

  void SetFont(CFont* pFont) { m_pFont = pFont; }
  CFont* GetFont() const { return m_pFont; }
  void SetTextColor(COLORREF rgb) { m_rgbText = rgb; }
  COLORREF GetTextColor() const { return m_rgbText; }
  void SetBackColor(COLORREF rgb) { m_rgbBack = rgb; CreateBrushes(); }
  COLORREF GetBackColor() const { return m_rgbBack; }
  void SetFrameColor(COLORREF rgb) { m_rgbFrame = rgb; CreateBrushes(); }
  COLORREF GetFrameColor() const { return m_rgbFrame; }
  void SetLabel(LPCSTR lpszLabel) { m_strLabel = lpszLabel != NULL ? lpszLabel : ""; }
  const CString& GetLabel() const { return m_strLabel; }
  void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
  BOOL IsEnabled() const { return m_bEnabled; }
  void SetStateFlags(DWORD dw) { m_dwState = dw; }
  DWORD GetStateFlags() const { return m_dwState; }
  void SetMenu(HMENU hMenu) { m_hMenu = hMenu; }
  HMENU GetMenu() const { return m_hMenu; }
  CWnd* GetWnd() const { return m_hWndClient != NULL ? CWnd::FromHandle(m_hWndClient) : NULL; }
  HWND GetClientHwnd() const { return m_hWndClient; }
  void SetLabelAlignment(int n) { m_nAlign = n; }
  int GetLabelAlignment() const { return m_nAlign; }
  SECIcon& GetIcon() { return m_icon; }
  BOOL HasBackBrush() const { return m_brBack.GetSafeHandle() != NULL; }
  void DeleteIfAuto() {
    if (m_bAutoDelete) delete this;
  }

  BOOL m_bAutoDelete;
  CRect m_rcBar;     // caption, bar client coordinates
  CRect m_rcClient;  // where the client window goes
  int m_nThickness;
  int m_nExtent;  // 0 closed

protected:
  CFont* m_pFont;
  CString m_strLabel;
  HWND m_hWndClient;
  HMENU m_hMenu;
  COLORREF m_rgbText;
  COLORREF m_rgbFrame;
  COLORREF m_rgbBack;
  CBrush m_brBack;
  CBrush m_brFrame;
  SECIcon m_icon;
  DWORD m_dwState;
  BOOL m_bEnabled;
  int m_nAlign;  // 0 start, 1 centre, 2 end
  CObject* m_pOwnedClient;
  HTHEME m_hTheme;
};

class SECListBar : public SECBar {
  DECLARE_DYNCREATE(SECListBar)
};

// Walks an array of pane pointers; done when the position leaves the array.
class SECCArrayIterator {
public:
  explicit SECCArrayIterator(const CArray<SECBar*, SECBar*>& arr) : m_arr(arr), m_nPos(0) {}
  virtual ~SECCArrayIterator() {}
  void First() { m_nPos = 0; }
  void Last() { m_nPos = (int)m_arr.GetSize() - 1; }
  void Next() { ++m_nPos; }
  void Prev() { --m_nPos; }
  BOOL IsDone() const { return m_nPos < 0 || m_nPos >= (int)m_arr.GetSize(); }
  // Throws an invalid-argument exception for a position outside the array.
  SECBar* Current() const;
  int Pos() const { return m_nPos; }

private:
  const CArray<SECBar*, SECBar*>& m_arr;
  int m_nPos;
};

class SECShortcutBar : public CWnd {
  DECLARE_DYNCREATE(SECShortcutBar)
public:
  SECShortcutBar();
  ~SECShortcutBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = NULL) override;
  virtual SECBar* AddListBar(LPCSTR lpszLabel, BOOL bRecalc = TRUE);
  virtual SECBar* AddBar(CRuntimeClass* pClass, LPCSTR lpszLabel, CCreateContext* pContext = NULL,
                         BOOL bRecalc = TRUE, UINT nID = (UINT)-1);
  virtual SECBar* AddBar(CWnd* pClient, LPCSTR lpszLabel, BOOL bRecalc = TRUE);
  virtual SECBar* InsertListBar(int nIndex, LPCSTR lpszLabel, BOOL bRecalc = TRUE);
  virtual SECBar* InsertBar(int nIndex, CRuntimeClass* pClass, LPCSTR lpszLabel, CCreateContext* pContext = NULL,
                            BOOL bRecalc = TRUE, UINT nID = (UINT)-1);
  virtual SECBar* InsertBar(int nIndex, CWnd* pClient, LPCSTR lpszLabel, BOOL bRecalc = TRUE);
  virtual BOOL RemoveBar(int nIndex);
  virtual BOOL SetBarLabel(int nIndex, LPCSTR lpszLabel);
  virtual void SetActiveIndex(int nIndex);
  virtual BOOL RecalcLayout();
  virtual BOOL DisableBar(int nIndex);
  virtual BOOL EnableBar(int nIndex);
  virtual void OnBarStyleChanged(DWORD dwRemoved, DWORD dwAdded);
  virtual BOOL IsBarEnabled(int nIndex);
  virtual BOOL CanRemoveBar(int) { return TRUE; }
  virtual BOOL CanDisableBar(int) { return TRUE; }
  virtual BOOL CanEnableBar(int) { return TRUE; }
  virtual BOOL CanAttachClient(CWnd*) { return TRUE; }
  virtual BOOL CanAddBar(SECBar*) { return TRUE; }
  virtual void CreateGdiObjects();
  virtual void DeleteGdiObjects();
  virtual void SizeOpenBar(int nExtent, int nLastSize);
  virtual void LayoutBars(BOOL bVertical, const CRect& rcClient);
  virtual void PositionClients();
  virtual void RefreshBar(SECBar* pBar) { InvalidateBar(pBar); }
  virtual void InvalidateBar(SECBar* pBar);
  virtual void InvalidateBarAt(int nIndex);
  virtual SECBar* NewBar();
  virtual SECBar* NewListBar();
  virtual void DrawBars(CDC* pDC);
  virtual void SwitchBar(int nIndex);
  virtual void AnimateBarSwitch(int nFrom, int nTo);
  virtual BOOL PrevEnabledBar(int& nIndex);
  virtual BOOL NextEnabledBar(int& nIndex);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  SECBar* GetBar(int nIndex) const;
  SECBar* GetBarOrNull(int nIndex) const { return IsValidIndex(nIndex) ? m_bars[nIndex] : NULL; }
  BOOL IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < (int)m_bars.GetSize(); }
  int GetBarCount() const { return (int)m_bars.GetSize(); }
  int GetActiveIndex() const { return m_nActive; }
  BOOL IsBarOpen() const { return m_bOpen; }
  int HitTestBar(CPoint point) const;
  void SetBarFont(CFont* pFont, int nIndex = -1);
  void SetBarTextColor(COLORREF rgb, int nIndex = -1);
  void SetBarBackColor(COLORREF rgb, int nIndex = -1);
  void SetBarFrameColor(COLORREF rgb, int nIndex = -1);
  void ModifyBarStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
  DWORD GetBarStyle() const { return m_dwBarStyle; }
  DWORD GetAlignStyle() const { return m_dwAlign; }
  void SetAnimationDelay(int nMs) { m_nAnimDelay = nMs; }
  int GetAnimationDelay() const { return m_nAnimDelay; }
  void SetAnimationSteps(int n) { m_nAnimSteps = n; }
  int GetTotalThickness() const { return m_nTotalThickness; }
  int GetPressedIndex() const { return m_nPressed; }
  BOOL IsTracking() const { return m_bTracking; }
  void SetThemedColors(BOOL b) { m_bThemedColors = b; }
  CWnd* CreateClient(CRuntimeClass* pClass, CCreateContext* pContext, UINT nID);

  CRuntimeClass* m_pBarClass;
  CRuntimeClass* m_pListBarClass;
  CRuntimeClass* m_pListCtrlClass;

protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // Shared steps of the add and insert operations.
  SECBar* MakeBar(BOOL bList);
  void AttachBar(SECBar* pBar, int nIndex, CWnd* pClient, LPCSTR lpszLabel);
  CWnd* MakeListClient();
  void FinishAdd(int nIndex, BOOL bDefaultColors, BOOL bRecalc);
  void ActivateClient(SECBar* pBar);
  static LPCSTR RegisterClass();

  int m_nPressed;
  int m_nActive;
  int m_nTotalThickness;
  int m_nOpenSeed;
  int m_nFontHeight;
  int m_nAnimDelay;
  int m_nAnimSteps;
  BOOL m_bOpen;
  BOOL m_bTracking;
  DWORD m_dwAlign;
  DWORD m_dwBarStyle;
  int m_cxLast, m_cyLast;
  CString m_strFace;
  CBrush* m_pBkBrush;
  CArray<SECBar*, SECBar*> m_bars;
  CFont m_font;
  CFont m_fontRotated;
  COLORREF m_rgbDefText;
  COLORREF m_rgbDefBack;
  BOOL m_bThemedColors;
  static CString s_strClassName;
};
