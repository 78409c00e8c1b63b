// GXCurrencyCell.h - the currency cell control (52545, "Currency control"): the cell stores
// a plain number; the active cell shows a currency editor over the cell, every other cell the
// number formatted by the cell's own currency attributes through a hidden formatter editor.
//
// Design note
//   Attributes: 51046 "Currency: Attributes" (leading zero, decimal line, fill character,
//   calculator button), 51047/51048 the positive and negative patterns, 51049 the maximum
//   number of integer digits, 51050 the fractional digits, 51054 the symbol ("0..." none),
//   51045 the separators (thousands, decimal; "0" no grouping).
//   Invariants:
//     1. A text the cell's format cannot parse is never stored (ConvertTextToValue and the
//        editor refuse it).
//     2. An integer part with more digits than the cell allows is refused while typing or
//        converting; a stored value is never cut to its first digits.
//     3. The stored value is the signed magnitude printed with the cell's fractional digits
//        and "." as the decimal point, whatever the display separators.
//     4. Space flips the sign unless the cell is read-only; Left at the first and Right at the
//        last character leave the editor for the neighbouring cell.
#pragma once

#include "GXCurrencyEdit.h"
#include "GXStatic.h"

class CGXStylesMap;

class CGXCaptiveCurEdit : public CGXBCurrencyEdit {
  DECLARE_DYNAMIC(CGXCaptiveCurEdit)
};

class CGXCurrencyEdit : public CGXBCurrencyEdit, public CGXStatic {
  DECLARE_DYNAMIC(CGXCurrencyEdit)
public:
  static const CGXControlClass ctlCGXCurrencyEdit;
  CGXCurrencyEdit(CGXGridCore* pGrid, UINT nID);
  ~CGXCurrencyEdit() override;

  virtual void ApplyStyleToEditor(CGXBCurrencyEdit* pEditor, const CGXStyle& style);
  virtual BOOL CreateEditWindow(DWORD dwStyle);
  static void AFXAPI AddUserAttributes(CGXStylesMap* pStylesMap);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXCurrencyEdit; }
  CRuntimeClass* GetWindowClass() override { return CGXBCurrencyEdit::GetRuntimeClass(); }
  CWnd* GetWindow() override { return m_hWnd != NULL ? this : NULL; }
  void SetActive(BOOL bActive) override { m_bActive = bActive && m_hWnd != NULL; }
  BOOL IsActive() override { return m_bActive; }
  void SetModify(BOOL bModified) override { m_bModified = bModified; }
  BOOL GetModify() override { return m_bModified; }
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void GetCurrentText(CString& s) override;
  void ReplaceText(LPCSTR pszText) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  void Hide() override;
  BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                  const CGXStyle* pOldStyle) override;
  BOOL FindText(const void* pFindInfo, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell) override;
  BOOL ReplaceAll(const void* pFindInfo, DWORD nRow, DWORD nCol) override;
  BOOL GetSortKey(DWORD nRow, DWORD nCol, const void* pSortInfo, const CGXStyle& style, CString& sKey) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridDoubleByteChar(const CString&, UINT, UINT) override { return TRUE; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDblClk(UINT nFlags, CPoint pt) override;
  // The character of the cell's text under a point of the grid window, laid out as the cell
  // shows it; -1 when none (or the control is unbound and the cell has no value).
  int CharFromPoint(CPoint pt);
  BOOL Copy() override { return CGXControl::Copy(); }
  BOOL Paste() override { return CGXControl::Paste(); }
  BOOL Cut() override { return CGXControl::Cut(); }
  BOOL IsReadOnly() override { return CGXControl::IsReadOnly(); }

  // Replaces every occurrence of a search text in a cell text (upper-cased comparison unless
  // case-sensitive); a decimal separator in the search text and not in the replacement gets
  // "." appended to the replacement. The result grows as needed.
  static CString AFXAPI ReplaceInText(const CString& strText, const CString& strFind, CString strReplace,
                                      char cDecimalSep, BOOL bMatchCase, int* pnReplaced);

  UINT m_nID;
  BOOL m_bActive;
  CFont m_font;
  int m_nLineHeight;
  int m_nMaxCharWidth;
  BOOL m_bSettingText;
  BOOL m_bModified;
  CGXCaptiveCurEdit m_wndFormatter;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSetText(LPCSTR pszText);
  BOOL OnEditorKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // A press in the editor: a click inside the selection keeps it for the grid's hook.
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  // The stored form of the editor's (or formatter's) value.
  static CString StoredText(const CGXBCurrencyEdit& editor, double dSigned);
};

// Registers the currency cell control and its user attributes with the control factory.
void AFXAPI GXRegisterCurrencyControl();
