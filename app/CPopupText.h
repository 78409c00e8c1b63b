// CPopupText.h - a small tip window that shows one line of text near the cursor. Setting its
// text sizes it to the text (plus margins), keeps its top and its left edge (or its right
// edge with bit 0 of the flags), and shows it without taking the focus.
#pragma once

#include <afxwin.h>

class CPopupText : public CWnd {
public:
  CPopupText();
  ~CPopupText() override;

  BOOL ShowAtCursor(CWnd* pParent, LPCSTR pszText, UINT nID);

  int marginX;  // 4
  int marginY;  // 4
  DWORD flags;  // bit 0: the right edge stays
  CString shownText;

protected:
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  CFont m_font;
  CSize MeasureText(LPCSTR pszText);
};
