// SECListTip.h - the list's item tip: a borderless popup that shows the whole text of a
// one-line label that its cell cuts off, and hands every mouse message over it to the list.
//
// Design note
//   Invariants:
//   1. The tip shows at most one cell (shown item and sub-item); hidden means both -1.
//   2. While shown, the list holds the mouse capture and timer 61441 runs; hiding releases
//      both and repaints the cell the tip covered.
//   3. The tip never handles mouse messages itself: they reach the list in its client
//      coordinates (non-client ones as their client counterparts).
//   States: hidden -> shown (Show on a cut-off label) -> hidden (Hide, cursor left the
//   list at a tick, window destroyed).
#pragma once

#include "SECListCtrl.h"

#define SEC_LISTTIP_TIMER 61441

class SECListTip : public CWnd {
  DECLARE_DYNAMIC(SECListTip)
public:
  explicit SECListTip(SECListClient* pClient);
  ~SECListTip() override;

  BOOL Show(UINT nHitFlags, int nItem, int nCol, int x, int y);
  void Hide();
  void Refresh();
  BOOL IsShown() const { return m_hWnd != NULL && ::IsWindowVisible(m_hWnd) && m_nItem >= 0; }
  int GetShownItem() const { return m_nItem; }
  int GetShownSubItem() const { return m_nSubItem; }
  const CString& GetText() const { return m_strText; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Forwards one mouse message of the tip to the list (PreTranslateMessage's work).
  BOOL ForwardMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);

  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }

protected:
  BOOL CreateTip();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nItem;
  int m_nSubItem;
  SECListClient* m_pClient;
  CString m_strText;
  CRect m_rcCell;

  DECLARE_MESSAGE_MAP()
};
