// GXListBox.h - the list-box cell control: a Windows list box of the cell's choice list
// placed over the current cell while it is edited.
//
// Design note
//   CGXListBox is both the list window (CListBox, first base) and a cell control (second
//   base). An inactive cell draws the entries one per line, scrolled so that the entry
//   equal to the cell's value is visible, and shows that entry inverted. The active cell
//   shows the real list; an opened list always stores its selection when the cell is left,
//   unless the cell is read-only, which rebinds the control and discards the choice.
//   Keys: Tab, Enter, Esc, Left, Right, Delete, the function keys and every key with Ctrl
//   go to the grid; the others move the list's selection.
#pragma once

#include <afxwin.h>

#include "GXControl.h"

class CGXListBox : public CListBox, public CGXControl {
  DECLARE_DYNAMIC(CGXListBox)
public:
  static const CGXControlClass ctlCGXListBox;

  CGXListBox(CGXGridCore* pGrid, UINT nID);
  ~CGXListBox() override;

  virtual void FillList();
  virtual BOOL CreateListBoxWindow();

  const CGXControlClass* GetControlClass() const override { return &ctlCGXListBox; }
  CRuntimeClass* GetWindowClass() override { return GetRuntimeClass(); }
  CWnd* GetWindow() override { return m_hWnd != NULL ? this : NULL; }
  void SetActive(BOOL bActive) override;
  BOOL IsActive() override { return m_bActive; }
  BOOL GetModify() override { return m_bModified; }
  void SetModify(BOOL bModified) override { m_bModified = bModified; }
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void GetCurrentText(CString& s) override;
  void ReplaceText(LPCSTR pszText) override;
  void Hide() override;
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDblClk(UINT nFlags, CPoint pt) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The first entry drawn in an inactive cell showing nLines lines so that entry nValue is
  // visible (nValue < 0: none).
  static int AFXAPI FirstVisibleEntry(int nValue, int nLines);

  UINT m_nID;
  BOOL m_bActive = FALSE;
  BOOL m_bModified = FALSE;
  CFont m_font;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL ReplayClick(UINT nFlags, CPoint pt, BOOL bDouble);
};

void AFXAPI GXRegisterListBoxControl();
