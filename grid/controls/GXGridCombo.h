// GXGridCombo.h - the drop-down host window in which a combo-box cell shows its list, and
// the column-title window above a multi-column drop-down list.
//
// Design note
//   The host is a tool-window popup of the desktop, made with the module's popup window
//   class while the drop-down transition flag is set (the grid then leaves its current
//   cell alone through the activation changes). The control that opened it stores its
//   list window in m_pListBox (a child of the host, owned by the host) and sees the list's
//   notifications through the host, which passes them on to the control's window.
//   Invariants:
//   1. The host ignores system commands (close, move, size) and takes activation as the
//      default window procedure does.
//   2. Custom colours apply only after SetColors made the background brush.
#pragma once

#include <afxwin.h>

class CGXControl;

class CGXGridCombo : public CWnd {
  DECLARE_DYNAMIC(CGXGridCombo)
public:
  // rect is in screen coordinates; the parent argument is not used (the desktop is).
  CGXGridCombo(CGXControl* pComboBox, CWnd* pParent, const CRect& rect);
  ~CGXGridCombo() override;

  BOOL SetColors(COLORREF crText, COLORREF crBack);

  CWnd* m_pListBox = NULL;
  CGXControl* m_pComboBox;
  BOOL m_bCustomColors = FALSE;
  CBrush m_brBack;
  COLORREF m_clrText = 0;
  COLORREF m_clrBack = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The column titles above a multi-column drop-down list, filled in by the tabbed combo box.
class CGXTabbedLBoxHeader : public CWnd {
public:
  CGXTabbedLBoxHeader() {}
  BOOL CreateHeader();

  BOOL m_bShowAllColumns = FALSE;
  int m_nTextColumn = 0;
  int m_nColumnCount = 0;
  const int* m_pPositions = NULL;  // the combo box's column right edges; not owned
  CFont* m_pFont = NULL;           // not owned
  CString m_strTitles;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint();
};
