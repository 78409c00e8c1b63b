// GXEdit.h - the text cell control: an in-place "EDIT" window over the current cell.
//
// Design note
//   CGXEditControl is both the edit window (CEdit, first base) and a static text control
//   (CGXStatic, second base): an inactive cell is drawn as static text; only the active
//   current cell shows the real window, placed over the cell's text rectangle. The window is
//   created hidden at the first Init, shown by Draw while active, hidden by Hide and
//   re-created by UpdateEditStyle when its window style must change (single-line versus
//   wrapping, alignment, want-return, scroll bar, reading order).
//   Keys: the window keeps a key unless it leaves the cell (Tab, Esc, page keys, function
//   keys, Enter without allow-enter, Left at the start, Right at the end, Up on the first
//   line, Down on the last line, every key with Ctrl); those go to the grid's key
//   processing. Characters are checked (text limit, IsTextAcceptable) before they are
//   inserted by the control itself, never by the window's default procedure.
//   Numbers: a cell with a numeric format stores its value with '.' and "%.14g" whatever
//   the user's decimal separator; the window shows the user's separator.
//   Selection positions: the window is an ANSI edit window, but EM_GETSEL and EM_SETSEL
//   positions are taken as UTF-16 units of the window's text (what the edit window counts
//   in, on every system this runs on); byte offsets into the multibyte text are computed
//   from the wide text (SelBytes, UnitsFromBytes).
//   Invariants:
//   1. m_bActive is TRUE only while a window exists.
//   2. A failed SetControlText reports through the grid's warning text and a beep; it never
//      writes a text into the current cell.
#pragma once

#include <afxwin.h>
#include <string>

#include "GXStatic.h"

class CGXEditControl : public CEdit, public CGXStatic {
  DECLARE_DYNAMIC(CGXEditControl)
public:
  static const CGXControlClass ctlCGXEditControl;

  CGXEditControl(CGXGridCore* pGrid, UINT nID);
  ~CGXEditControl() override;

  // ---- numbers
  virtual BOOL NormalizeNumber(CString& sText, const CGXStyle& style, double* pd = NULL);
  virtual BOOL LocalizeNumber(CString& sText, const CGXStyle& style);
  virtual BOOL IsNumericFormat(const CGXStyle& style);
  // ---- window
  virtual BOOL ProcessChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual BOOL CreateEditWindow(DWORD dwStyle, const RECT* pRect);
  virtual DWORD CalcEditStyle(CRect& rect, int nLineHeight);
  BOOL UpdateEditStyle();
  int CharFromPoint(CPoint pt);

  // ---- the control's overrides
  const CGXControlClass* GetControlClass() const override { return &ctlCGXEditControl; }
  CRuntimeClass* GetWindowClass() override { return GetRuntimeClass(); }
  CWnd* GetWindow() override { return m_hWnd != NULL ? this : NULL; }
  void SetActive(BOOL bActive) override;
  BOOL IsActive() override { return m_bActive; }
  void SetModify(BOOL bModified) override;
  BOOL GetModify() override;
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  BOOL OnEndEditing() override;
  BOOL CanFloatCell(DWORD nRow, DWORD nCol, const CGXStyle& style, BOOL bFloat) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void GetCurrentText(CString& s) override;
  void ReplaceText(LPCSTR pszText) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  BOOL SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags = 1,
                      const CGXStyle* pOldStyle = NULL) override;
  void Hide() override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDblClk(UINT nFlags, CPoint pt) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridDoubleByteChar(const CString& sChar, UINT nRepCnt, UINT nFlags) override;
  BOOL GetSelectedText(CString& s) override;
  void ReplaceSel(LPCSTR pszText) override;
  // As the current cell, the edit searches its own text from its selection on (from the
  // selection's start with bCurrentPos, after it otherwise) and selects the hit.
  BOOL FindText(const void* pFindInfo, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL IsPasteAcceptable(const CString& s) override;
  BOOL Copy() override { return CGXControl::Copy(); }
  BOOL Paste() override { return CGXControl::Paste(); }
  BOOL Cut() override { return CGXControl::Cut(); }


  BOOL m_bAutoSize;
  BOOL m_bVertScrollBar;
  UINT m_nID;
  BOOL m_bActive;
  CFont m_font;
  DWORD m_dwEditStyle;
  int m_nAlign;
  BOOL m_bUpdatingStyle;
  int m_nLineHeight;
  int m_nMaxCharWidth;
  BOOL m_bAllowEnter;
  BOOL m_bWrapText;
  BOOL m_bRTLReading;
  CString m_strPending;
  BOOL m_bInsertingPending;
  int m_nLimitText;
  BOOL m_bSpanChanged;

  // Set while an input method composes: the active control is not redrawn then.
  static BOOL s_bImeComposing;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A cell of the scrolling part that lies partly under the frozen rows or columns: the
  // window is clipped (window region) to the scrolling part, so it never paints over them;
  // a span with rows or columns scrolled out between its panes is clipped to its visible cells.
  void ClipToScrollingPart(DWORD nRow, DWORD nCol);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDown(UINT nFlags, LPARAM lParam);
  void OnStyleChanged(int nType, const STYLESTRUCT* pss);

  // The window text (multibyte) and its wide form.
  CString WindowText() const;
  std::wstring WindowTextW() const;
  // The selection as byte offsets into the window text.
  void SelBytes(int& nStart, int& nEnd) const;
  // A byte offset of the window text as a selection position.
  int UnitsFromBytes(int nBytes) const;
  void SetSelBytes(int nStart, int nEnd);
  // The window text with the selection replaced by sInsert.
  CString TextWithSelReplaced(const CString& sInsert) const;
  BOOL MarkFloatSpan();
  void KeepCaretLineVisible(BOOL bRebuilt);
  BOOL HasWindowStyle(DWORD dw) const { return m_hWnd != NULL && (::GetWindowLongA(m_hWnd, GWL_STYLE) & dw) != 0; }
  LRESULT EditSend(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, msg, w, l); }
};

// Registers the edit control (id 52512, and every id the factory does not know).
void AFXAPI GXRegisterEditControl();

// Clips an in-place editor window over (nRow, nCol) to the grid's scrolling part, or to the
// visible cells of its span when rows or columns of the span are scrolled out between panes.
void AFXAPI GXClipEditorToScrollingPart(CGXGridCore* pGrid, HWND hEditor, DWORD nRow, DWORD nCol);
