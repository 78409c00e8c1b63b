// GXComboBoxWnd.h - a Windows combo box in the current cell (ids 52528, an editable
// drop-down, and 52529, a drop-down list); every other cell is static text with a
// drop-down button.
//
// Design note
//   The combo box window lies over the current cell while it is active; Windows draws it
//   and drops its list. The cell stores the selected item's text, or list index plus
//   m_nIndexBase when that is 0 or more. The edit field of the editable kind is subclassed
//   so that the keys that leave the cell reach the grid.
//   A choice closed with the mouse or the keyboard (CBN_CLOSEUP) keeps the control bound
//   and modified: it is stored when the cell is left.
#pragma once

#include <afxwin.h>

#include "GXStatic.h"

class CGXComboBoxWnd;
class CGXComboBoxWndButton;

// The subclassed edit field of an editable combo box.
class CGXComboEditPart : public CEdit {
public:
  CGXComboBoxWnd* m_pOwner = NULL;
  // The edit field's own handling of a message, past the owner's hook.
  LRESULT EditDefault(UINT message, WPARAM wParam, LPARAM lParam) { return CEdit::WindowProc(message, wParam, lParam); }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CGXComboBoxWnd : public CComboBox, public CGXStatic {
  DECLARE_DYNAMIC(CGXComboBoxWnd)
public:
  static const CGXControlClass ctlCGXComboBoxWnd;

  CGXComboBoxWnd(CGXGridCore* pGrid);
  ~CGXComboBoxWnd() override;
  // Creates the combo box window (CBS_* style bits), its button child and the edit part.
  BOOL CreateComboWindow(DWORD dwStyle, UINT nID);

  virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // A message to the edit field before its own handling; TRUE when handled (result in lr).
  virtual BOOL OnEditMessage(UINT, WPARAM, LPARAM, LRESULT&) { return FALSE; }

  const CGXControlClass* GetControlClass() const override { return &ctlCGXComboBoxWnd; }
  CRuntimeClass* GetWindowClass() override { return GetRuntimeClass(); }
  CWnd* GetWindow() override { return m_hWnd != NULL ? this : NULL; }
  void SetActive(BOOL bActive) override;
  BOOL IsActive() override { return m_bActive; }
  void SetModify(BOOL b) override { m_bModified = b; }
  BOOL GetModify() override { return m_bModified; }
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  BOOL OnLeftCell(DWORD nNewRow, DWORD nNewCol) override;
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void GetCurrentText(CString& s) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  void Hide() override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridDoubleByteChar(const CString& sChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnClickedButton(CGXChild* pChild) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDblClk(UINT nFlags, CPoint pt) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bHeight) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Drops the list when a drop waits for the combo box to get the focus.
  virtual void DropIfPending();
  void OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) override;

  BOOL IsDropDownList() const { return m_hWnd != NULL && (::GetWindowLongA(m_hWnd, GWL_STYLE) & 3) == CBS_DROPDOWNLIST; }
  BOOL IsDropped() const { return m_hWnd != NULL && ::SendMessageA(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0; }

  int m_nButtonMargin = 2;
  BOOL m_bUseChoices = TRUE;
  BOOL m_bWantArrowKeys = FALSE;
  int m_nIndexBase = -1;
  BOOL m_bDropOnClick = TRUE;
  BOOL m_bButtonAreaCurrentOnly = TRUE;
  CGXComboEditPart m_edit;
  CGXComboBoxWndButton* m_pButton = NULL;
  BOOL m_bActive = FALSE;
  BOOL m_bModified = FALSE;
  CFont m_font;
  int m_nTextHeight = 0;
  CString m_strSaved;
  int m_nSavedSel = -1;
  BOOL m_bDropPending = FALSE;  // drop the list when the combo box next gets the focus

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CString SelectionText();
  void Drop();
  // A click in the cell: an inactive control starts editing, a drop-down list drops.
  void ActivateAndDrop();
};

void AFXAPI GXRegisterComboBoxWnd();
