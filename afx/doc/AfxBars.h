// AfxBars.h - the standard bars: CStatusBar (panes drawn by the bar, pane 0 is the
// message line), CToolBar (over the common toolbar control) and CDialogBar (a dialog
// template as a bar).
//
// Design note
//   The library's own bars derive from CControlBar directly; these classes keep the
//   conventions programs and the library rely on: the TBBS_ and SBPS_ bits, the element
//   array of panes, SetWindowText of a status bar going to pane 0 (so WM_SETMESSAGESTRING
//   of the frame reaches it), command-user-interface updates of buttons, panes and
//   dialog controls at idle time.
//   Invariants:
//   1. CommandToIndex(id) is the index of the first item with that id, -1 when none.
//   2. A status pane's text is shown exactly as set; SBPS_NOBORDERS / SBPS_POPOUT /
//      SBPS_DISABLED / SBPS_STRETCH change its drawing and width only.
//   3. A dialog bar's default size is its template's size; it is the size of the bar
//      except along a stretched edge.
#pragma once

#include "AfxControlBar.h"

// Button styles of CToolBar (low byte: TBSTYLE_, high byte: the TBSTATE_ bits moved up).
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP MAKELONG(TBSTYLE_CHECKGROUP, 0)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE MAKELONG(TBSTYLE_AUTOSIZE, 0)
#define TBBS_NOPREFIX MAKELONG(TBSTYLE_NOPREFIX, 0)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)   // stored inverted: set = disabled
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)
#define TBBS_ELLIPSES MAKELONG(0, TBSTATE_ELLIPSES)
#define TBBS_MARKED MAKELONG(0, TBSTATE_MARKED)

// Pane styles of CStatusBar.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

// ---------------------------------------------------------------------------------------
struct AFX_STATUSPANE {
  UINT nID;
  UINT nStyle;  // SBPS_
  int cxText;   // width of the text area
  CString strText;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
public:
  CStatusBar();
  ~CStatusBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);
  // ID_SEPARATOR makes a pane for free text (pane 0 is the message pane, stretched).
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  CString GetPaneText(int nIndex) const;
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const override;

  int m_cxSizeBox;
  HFONT m_hFont;

protected:
  AFX_STATUSPANE* GetPanePtr(int nIndex) const { return ((AFX_STATUSPANE*)m_pData) + nIndex; }
  void CalcPaneRects(CRect* pRects) const;
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------
class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
public:
  CToolBar();
  ~CToolBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                      UINT nID = AFX_IDW_TOOLBAR);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                        CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  BOOL LoadBitmap(UINT nIDResource);
  // Buttons with these command ids (ID_SEPARATOR: a separator); lpIDArray NULL makes
  // nIDCount empty buttons.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
  void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
  HWND GetToolBarCtrlHwnd() const { return m_hWnd; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const override;
  void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

  CSize m_sizeButton;
  CSize m_sizeImage;
  HBITMAP m_hbmImageWell;

protected:
  CSize CalcSize(int nCount, int nWrapWidth, BOOL bVert) const;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------
class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
public:
  CDialogBar();
  ~CDialogBar() override;

  virtual BOOL Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID);
  virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return Create(pParentWnd, MAKEINTRESOURCEA(nIDTemplate), nStyle, nID);
  }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  CSize m_sizeDefault;  // invariant 3
  LPCSTR m_lpszTemplateName;

protected:
  DECLARE_MESSAGE_MAP()
};

// Copies a dialog template with its style replaced (child, not visible) so that it can be
// created inside another window; the caller frees the block with delete[]. NULL when the
// template is missing or malformed.
BYTE* AFXAPI AfxCopyChildTemplate(LPCSTR lpszTemplateName, DWORD dwStyle, CSize* pSizeDialogUnits);
