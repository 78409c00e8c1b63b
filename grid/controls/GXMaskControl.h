// GXMaskControl.h - the masked-edit cell control (52535): an in-place edit window that
// always shows the whole input mask of the cell (user attribute 51023, prompt 51024).
//
// Design note
//   The window plumbing (creation, placing over the cell, focus, re-creation when the style
//   changes, the inactive cell drawn as static text) is the text control's; this control
//   takes over every key and character itself and keeps the entry in a CGXMaskData
//   (m_pMask) whose rules CGXMaskEditor applies. After each change the window text is set
//   from the mask's display text and EN_CHANGE is sent to the grid. A second mask object
//   (m_pConvertMask) converts the values of other cells, so conversions never touch the
//   entry being edited. The control class record still names CGXStatic as its base: the
//   control is not an edit control to the grid's queries.
//   The stored value holds only the input characters (empty positions as spaces, trailing
//   spaces dropped); the clipboard gets them under "GX_MASKDATA" besides the display text.
//   The program's forms: their stored layouts carry input masks (51023) on column base
//   styles whose controls are edits, combo boxes, spin edits and date-time cells; no form
//   cell uses this control, so those masks have no reader there and no form expects one.
//   Invariants:
//   1. The window text always equals m_pMask's display text while the control is active.
//   2. Both mask objects exist from construction to destruction.
#pragma once

#include "GXEdit.h"
#include "GXMaskData.h"

class CGXStylesMap;

class CGXMaskControl : public CGXEditControl {
  DECLARE_DYNAMIC(CGXMaskControl)
public:
  static const CGXControlClass ctlCGXMaskControl;
  CGXMaskControl(CGXGridCore* pGrid, UINT nID = GX_IDS_CTRL_MASKEDIT, CRuntimeClass* pMaskClass = NULL);
  ~CGXMaskControl() override;

  void SetMaskDataClass(CRuntimeClass* pClass);
  virtual void ApplyStyleToMask(CGXMaskData* pMask, const CGXStyle& style);
  static void AFXAPI AddUserAttributes(CGXStylesMap* pStylesMap);
  // The registered clipboard format "GX_MASKDATA".
  static UINT AFXAPI MaskClipboardFormat();

  const CGXControlClass* GetControlClass() const override { return &ctlCGXMaskControl; }
  CRuntimeClass* GetWindowClass() override { return GetRuntimeClass(); }
  DWORD CalcEditStyle(CRect& rect, int nLineHeight) override;
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  BOOL OnValidate() override;
  void GetCurrentText(CString& s) override;
  void ReplaceText(LPCSTR pszText) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  BOOL CanFloatCell(DWORD, DWORD, const CGXStyle&, BOOL) override { return FALSE; }
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridDoubleByteChar(const CString& sChar, UINT nRepCnt, UINT nFlags) override;
  BOOL Copy() override;
  BOOL Paste() override;
  BOOL Cut() override { return CGXControl::Cut(); }
  BOOL CanPaste() override;
  void ReplaceSel(LPCSTR pszText) override;

  CGXMaskData* m_pMask = NULL;
  CGXMaskData* m_pConvertMask = NULL;
  BOOL m_bInsertMode = TRUE;
  BOOL m_bPastingMaskData = FALSE;

  // The selection as mask positions, and setting it so.
  void GetSel(int& nStart, int& nEnd) const;
  void SetSel(int nStart, int nEnd);
  void NotifyChange(UINT nCode);
  void UpdateWindowText(LPCSTR pszDisplay);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnMaskKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnMaskChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnMaskLButtonUp();
  // Runs an edit of the entry; a change updates the window, then the caret, then EN_CHANGE
  // (bCaretFirst) or the other way round.
  void ApplyEdit(CGXMaskEditor::Result r, const CGXMaskEditor& ed, BOOL bCaretFirst, const CString& sChar);
  CGXMaskEditor Editor();
  void BindDefaultMask();
};

void AFXAPI GXRegisterMaskControl();
