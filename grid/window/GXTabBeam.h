// GXTabBeam.h - the strip of sheet tabs at the bottom left of a grid tab window: scroll
// buttons at its left end, then one trapezoid tab per sheet hanging from the strip's top
// edge, each overlapping its right neighbour, the current tab drawn last, on top and bold.
//
// Design note
//   The beam draws everything itself (classic look, or themed header and button parts
//   through the frame library's theme wrappers while visual styles are active). It asks its
//   notify window (the parent unless set) whether a tab may become current, then posts the
//   switch; a double click posts the rename of the current tab.
//   Invariants:
//   1. The current tab is -1 only while there are no tabs; the first visible tab always
//      lies below the tab count (0 when there are none).
//   2. Tab records are owned by the beam; a record that owns its sheet deletes it.
//   3. Indexes outside the tab array are fatal argument errors (GetTabInfo, DeleteTab).
#pragma once

#include <afxwin.h>

// Messages of the tab window family (sent or posted; see the tab window).
enum {
  GX_TAB_SWITCH_MSG = WM_USER + 901,       // posted by the beam, wParam tab index
  GX_TAB_RENAME_MSG = WM_USER + 902,       // posted by the beam, wParam tab index
  GX_TAB_CANSWITCH_MSG = WM_USER + 903,    // sent by the beam; nonzero refuses
  GX_SHEET_ATTACHED_MSG = WM_USER + 911,   // to a sheet, wParam tab index
  GX_SHEET_CANRENAME_MSG = WM_USER + 912,  // to a sheet; nonzero allows
  GX_SHEET_RENAMED_MSG = WM_USER + 913,    // to a sheet, wParam tab index
  GX_SHEET_CANSWITCH_MSG = WM_USER + 914,  // to a sheet, wParam 0 leaving / 1 entering; nonzero refuses
  GX_LABEL_ACCEPT_MSG = WM_USER + 921,     // from the label editor
  GX_LABEL_CANCEL_MSG = WM_USER + 922,     // from the label editor or the beam
  GX_SHEET_RESIZE_MSG = WM_USER + 971      // to a sheet, wParam 1 before, 0 after a resize
};

// One tab of the beam.
class CGXTabInfo : public CObject {
public:
  CGXTabInfo();
  ~CGXTabInfo() override;

  int nWidth;
  CString sLabel;
  BOOL bSel;         // marked: part of the beam's multiple selection
  CWnd* pExtra;      // the sheet window
  BOOL bDeleteExtra;  // the sheet object is deleted with the record
  int nUserValue;
  SCROLLINFO siVert, siHorz;
  int nVertPos, nHorzPos;
  COLORREF clrBack, clrCurBack;
  CBrush brBack, brCurBack;
  BOOL bHot;
  DWORD dwFlags;  // bit 0 own background colour, bit 1 own current background colour
};

class CGXTabBeam : public CWnd {
  DECLARE_DYNCREATE(CGXTabBeam)
public:
  enum { btnFirst = 0, btnPrev = 1, btnNext = 2, btnLast = 3 };

  CGXTabBeam();
  ~CGXTabBeam() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  virtual void DrawTab(CDC* pDC, int nTab, BOOL bHover);
  virtual void DrawScrollButton(CDC* pDC, int nButton, BOOL bPressed);
  virtual int GetTabPos(int nTab);
  virtual int TabFromPoint(int x);
  virtual int GetLastVisibleTab();
  virtual void TrackScrollButton(UINT nEndMsg);
  virtual void OnTabClick(int x, int y);
  virtual int HitTestScrollButton(int x, int y, int nExpected, BOOL bScroll);
  virtual void ScrollTabs(int nButton);
  virtual void InsertTab(BOOL bBeforeCurrent, LPCSTR pszLabel, CWnd* pSheet, BOOL bOwnsSheet, int nWidth,
                         int nUserValue);
  virtual void DeleteTab(int nTab);
  virtual void MeasureTab(int nTab);
  virtual int FindTab(const CWnd* pSheet);

  void EnsureTabVisible(int nTab);
  CGXTabInfo& GetTabInfo(int nTab);
  void ResetColors();
  void CreateFonts();
  void DeleteFonts();
  void DrawButtonFace(CDC* pDC, int x, int y, int w, int h, BOOL bPressed);

  int GetCount() const { return (int)m_arrTabs.GetSize(); }
  int GetCurSel() const { return m_nCurrent; }
  int GetFirstTab() const { return m_nFirstTab; }
  int GetButtonAreaWidth() const { return m_bShowButtons ? m_nButtonWidth * m_nButtons : 0; }
  int GetBeamHeight() const { return m_nHeight; }
  int GetMargin() const { return m_nMargin; }
  CFont* GetNormalFont() { return &m_fontNormal; }
  void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
  void SetRepaintMark(int x) { m_nRepaintMark = x; }
  BOOL IsButtonDisabled(int nButton);
  int GetPressedButton() const { return m_bButtonPressed ? m_nPressedButton : -1; }

  // Window class "CGXTabBeam" (dialog templates): registers the class procedure with the
  // grid's control factory.
  static void AFXAPI EnableClass();
  static LRESULT CALLBACK ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  static size_t AFXAPI GetAutoBeamCount();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PostNcDestroy() override;

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnSettingChange();
  void MarkTabs(UINT nFlags, int nTab);
  void UpdateHotItems(CPoint point);
  void ClearHotItems();
  int ButtonPosition(int nButton) const;
  CWnd* NotifyWnd();

public:
  CPtrArray m_arrTabs;  // CGXTabInfo*
  int m_nCurrent, m_nFirstTab;
  int m_nMargin;
  int m_nHeight, m_nButtonWidth, m_nButtons;
  BOOL m_bShowButtons;
  CFont m_fontNormal, m_fontBold;
  COLORREF m_clrCurText, m_clrText, m_clrTabBack, m_clrCurBack, m_clrBeamBack;
  CBrush m_brWindow, m_brFace, m_brBlack;
  CPen m_penShadow;
  HCURSOR m_hCursor;
  int m_nPressedButton;
  BOOL m_bButtonPressed, m_bTracking;
  int m_nRepaintMark;
  CWnd* m_pNotifyWnd;
  BOOL m_bHotButton[4];
};

// The beam's themed look is in use: visual styles on for the program and active.
BOOL AFXAPI GXTabThemesInUse();
