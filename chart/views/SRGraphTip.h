// SRGraphTip.h - the value read-out of the chart views: a small borderless pop-up that shows
// one or more lines of text near the mouse and hides itself after a time-out or when the
// mouse moves over it.
//
// Invariants:
//   1. The window exists only while shown; HideTip destroys it.
//   2. A formatted tip holds at most 1023 characters (longer texts are cut).
//   3. The tip opens above the point, or below it when that would leave the screen at the
//      top; to the right of the point, or to its left near the right edge of the screen.
#pragma once

#include <afxwin.h>

class SRGraphTip : public CWnd {
public:
  SRGraphTip();
  ~SRGraphTip() override;

  virtual void SetTimeout(int nMs) { m_nTimeout = nMs; }
  virtual int GetTimeout() { return m_nTimeout; }
  virtual BOOL IsShown() { return m_bShown; }
  virtual void ShowTipAt(LPCSTR lpszText, int x, int y, HWND hParent);
  virtual void FormatTipAt(int x, int y, HWND hParent, LPCSTR lpszFormat, ...);
  virtual void FormatTip(int x, int y, CWnd* pParent, LPCSTR lpszFormat, ...);
  virtual void ShowTip(LPCSTR lpszText, int x, int y, CWnd* pParent);
  virtual void HideTip();

  void SetTextColour(COLORREF cr) { m_crText = cr; }
  const CString& GetText() const { return m_strText; }
  // The window size a text needs (lines of DEFAULT_GUI_FONT plus the border).
  static SIZE MeasureTip(LPCSTR lpszText);
  // Formats bounded: at most 1023 characters.
  static CString FormatBounded(LPCSTR lpszFormat, va_list args);

protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

  COLORREF m_crText = RGB(0, 0, 0);
  int m_nTimeout = 5000;
  HBRUSH m_hBackground;
  CString m_strClass;
  CString m_strText;
  int m_x = 0, m_y = 0;
  BOOL m_bShown = FALSE;
};
