// SECTabWnd.h - tabbed windows: one page window per tab of a tab strip, only the current
// page shown. SECTabWndBase keeps the pages (as the clients of the strip's tabs) and the
// notify window; SEC3DTabWnd creates a SEC3DTabControl as its strip, lays strip and page
// out, paints the frame around the page and moves the focus between strip and page.
//
// Design note
//   The tab strip is the only list of pages: each tab's client is its page window. Every
//   change of the current tab reaches this window as TabChangedMessage from the strip; the
//   window shows the new page, hides the old one and passes the message on to the notify
//   window with its own control id in the record.
//   Invariants:
//   1. Only the current page (the client of the strip's current tab) is laid out and shown;
//      a page that stops being current is hidden, as is the current page when its tab is
//      removed (no page is current then until the next activation). Pages are created with
//      an empty rectangle, so a page never made current takes no room.
//   2. Activating the tab that is already current sends no further TabChangedMessage.
//   3. Operations by window answer FALSE when no tab has the window, by index when the index
//      is not a tab's.
#pragma once

#include "SECTabControl.h"

const UINT SECTabCtrlID = 59952;
const UINT SECTabPageFirstID = 60160;
const UINT SECTabWndCtrlKeyMessage = WM_USER + 117;

class SECTabWndBase : public CWnd {
  DECLARE_DYNAMIC(SECTabWndBase)
public:
  SECTabWndBase();
  ~SECTabWndBase() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  virtual BOOL CreateScrollBar(DWORD dwStyle, UINT nID);
  virtual BOOL CreateTabCtrl(DWORD dwStyle, UINT nID) { return FALSE; }
  virtual SECTab* InsertTab(CRuntimeClass* pViewClass, int nIndex, LPCSTR lpszLabel, CCreateContext* pContext = NULL,
                            UINT nID = (UINT)-1);
  virtual SECTab* InsertTab(CWnd* pWnd, int nIndex, LPCSTR lpszLabel);
  virtual SECTab* AddTab(CRuntimeClass* pViewClass, LPCSTR lpszLabel, CCreateContext* pContext = NULL,
                         UINT nID = (UINT)-1);
  virtual SECTab* AddTab(CWnd* pWnd, LPCSTR lpszLabel);
  virtual void SetTabIconByName(int nIndex, LPCSTR lpszResource, int cx, int cy);
  virtual void SetTabIconById(int nIndex, UINT nResourceID, int cx, int cy);
  virtual void SetTabIcon(int nIndex, HICON hIcon);
  virtual void OnTabInserted(int nIndex, int nValue) {}
  virtual void RemoveTab(int nIndex);
  virtual BOOL RemoveTab(CWnd* pWnd);
  virtual void RenameTab(int nIndex, LPCSTR lpszLabel);
  virtual BOOL RenameTab(CWnd* pWnd, LPCSTR lpszLabel);
  virtual BOOL ActivateTab(int nIndex);
  virtual BOOL ActivateTab(CWnd* pWnd);
  virtual BOOL ActivateTab(CWnd* pWnd, int nIndex);
  virtual void ClearSelection();
  virtual void TabHook(int nIndex);
  virtual BOOL TabHook(CWnd* pWnd);
  virtual void ActivateCurrentPage();
  virtual void SetNotifyWnd(CWnd* pWnd);
  virtual CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
  virtual void GetInsideRect(CRect& rect) const;
  virtual void RecalcLayout() {}

  SECTabControlBase* GetTabControl() const { return m_pTabCtrl; }
  CWnd* GetCurrentPage() const { return m_pCurrentPage; }
  int GetTabCount() const { return m_pTabCtrl != NULL ? m_pTabCtrl->GetTabCount() : 0; }

protected:
  CWnd* CreatePageWindow(CRuntimeClass* pViewClass, CCreateContext* pContext, UINT nID);
  BOOL FindPage(CWnd* pWnd, int& nIndex) const;
  void FocusPage(CWnd* pPage);

  SECTabControlBase* m_pTabCtrl;
  CWnd* m_pCurrentPage;
  CWnd* m_pPageUnderCreation;
  CWnd* m_pNotifyWnd;

  afx_msg void OnDestroy();
  afx_msg void OnChildActivate();
  afx_msg LRESULT OnTabReselect(WPARAM, LPARAM);
  afx_msg LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class SEC3DTabWnd : public SECTabWndBase {
  DECLARE_DYNCREATE(SEC3DTabWnd)
public:
  SEC3DTabWnd();

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
  BOOL CreateTabCtrl(DWORD dwStyle, UINT nID) override;
  void GetInsideRect(CRect& rect) const override;
  void RecalcLayout() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL SetActiveTabFont(CFont* pFont, BOOL bRedraw = TRUE);
  BOOL SetNormalTabFont(CFont* pFont, BOOL bRedraw = TRUE);
  SEC3DTabControl* Get3DTabControl() const { return static_cast<SEC3DTabControl*>(m_pTabCtrl); }
  // The strip's rectangle for the current client size (in this window's coordinates).
  CRect GetTabCtrlRect() const;

  int m_nStripHeight;
  int m_nStripWidth;
  DWORD m_dwTabStyle;

protected:
  BOOL TranslateTabKey(MSG* pMsg);
  BOOL TranslateShiftTab(MSG* pMsg);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCtrlKey(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
