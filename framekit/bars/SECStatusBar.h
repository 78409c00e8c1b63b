// SECStatusBar.h - the main frame's status line: a library control bar over the common
// status-bar control, with an array of panes (id, text width, style, text) laid out with
// SB_SETPARTS and sent with SB_SETTEXT, updated through its own command-update object.
//
// Design note
//   The bar is an SECControlBar whose window is the "msctls_statusbar32" control itself;
//   the control draws the panes, the bar keeps their model and decides their widths.
//   Invariants:
//   1. m_dwStyle keeps only the control-bar bits (0x40FFFF); the control's own style
//      bits (CCS_*, SBARS_SIZEGRIP) live in the window style only.
//   2. Only panes with SBPS_STRETCH grow; the spare width of the bar is split among them
//      and every other pane is its text width + 6.
//   3. A pane's text is either sent (flag clear) or pending (flag set); a text equal to
//      the one already sent is never sent again.
//   4. A disabled pane shows nothing but keeps its stored text.
//   5. The identifier-0 pane is the bar's window text (WM_SETTEXT, WM_GETTEXT), so the
//      frame's fly-by prompts land in it.
//   States of a pane: pending -> sent (SetPaneText with update, painting, SetIndicators)
//   -> pending (SetPaneText without update, SetPaneStyle).
#pragma once

#include <vector>

#include "SECControlBar.h"

// One pane of the bar.
struct SECStatusPane {
  UINT nID;     // command id; 0 is a separator
  int cxText;   // width of the text area
  UINT nStyle;  // SBPS_ bits; the low word is the drawing type of SB_SETTEXT
  UINT nFlags;  // SEC_PANE_PENDING
  CString strText;
};

#define SEC_PANE_PENDING 0x0001

class SECStatusBar : public SECControlBar {
  DECLARE_DYNAMIC(SECStatusBar)
public:
  SECStatusBar();
  ~SECStatusBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
  // Panes for the ids (0: a free-text pane); FALSE when a text cannot be stored. A NULL
  // array gives nIDCount empty panes.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const { return Pane(nIndex).nID; }
  CString GetPaneText(int nIndex) const { return Pane(nIndex).strText; }
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  UINT GetPaneStyle(int nIndex) const { return Pane(nIndex).nStyle; }
  void SetPaneStyle(int nIndex, UINT nStyle);
  int GetPaneWidth(int nIndex) const { return Pane(nIndex).cxText; }
  BOOL IsPanePending(int nIndex) const { return (Pane(nIndex).nFlags & SEC_PANE_PENDING) != 0; }
  void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);
  int GetMinHeight() const { return m_nMinHeight; }

  // Owner-drawn panes: the bar draws nothing of its own.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}

  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void CalcInsideRect(CRect& rect, BOOL bHorz) const override;
  void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  SECStatusPane& Pane(int nIndex) { return m_panes.at((size_t)nIndex); }
  const SECStatusPane& Pane(int nIndex) const { return m_panes.at((size_t)nIndex); }
  void GetBorderWidths(int borders[3]) const;

  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  std::vector<SECStatusPane> m_panes;
  int m_nMinHeight;
  DWORD m_dwCtrlBits;  // control style bits added back after the bar bits are stripped
};

// The command-update object of a pane: enabling, checking and text go to the pane.
class SECStatusCmdUI : public CCmdUI {
public:
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetText(LPCSTR lpszText) override;
};
