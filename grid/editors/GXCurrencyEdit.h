// GXCurrencyEdit.h - the currency editor: a self-drawn numeric editor whose text is always
// its value formatted by its currency format, with a drop-down button that opens the popup
// calculator.
//
// Design note
//   Keys and clipboard operations edit the text digit by digit; every change is parsed back
//   into a value and formatted again, so the text cannot leave the number's grammar.
//   Invariants:
//     1. The window text is the formatted value (unless set with SetTextNoParse); a text that
//        the format refuses leaves value, sign and text unchanged.
//     2. A read-only editor changes nothing on keys, paste, cut, delete or undo.
//     3. One level of undo: an undo saves the current state in place of the restored one,
//        so a second undo redoes.
//     4. EN_UPDATE then EN_CHANGE follow every edit that changed the text.
#pragma once

#include "GXCalculator.h"
#include "GXCurrencyFormat.h"
#include "GXDropEdit.h"

class CGXBCurrencyEdit : public CGXBDropEdit {
  DECLARE_DYNAMIC(CGXBCurrencyEdit)
public:
  typedef CGXBCurrencyFormat Format;

  CGXBCurrencyEdit();
  ~CGXBCurrencyEdit() override;

  // Creates the editor window with a class of the default window procedure.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
  void OnButtonClicked() override;

  virtual BOOL ShowCalculator();
  virtual BOOL PreparePaste(CString& strText);
  virtual CMenu* CreateContextMenu();
  virtual void DestroyContextMenu(CMenu* pMenu);
  virtual void DoBackspace();
  virtual void DoDelete();
  virtual void DoInsert(LPCTSTR pszText);
  virtual void DrawBackground(CDC* pDC);
  virtual void SaveUndo(LPCTSTR pszText = NULL, int nCaret = -1);
  virtual void CreateEditCaret(int nPosition);
  virtual void DestroyEditCaret();
  virtual void DrawDecimalLine(CDC* pDC, int x);
  virtual void ToggleSign();
  virtual void ToggleOverwrite() { m_bOverwrite = !m_bOverwrite; }

  double GetValue() const { return m_bNegative ? -m_dValue : m_dValue; }
  void SetValue(double dValue, BOOL bRedraw = TRUE);
  void SetValueAndSign(double dMagnitude, BOOL bNegative, BOOL bRedraw = TRUE);
  void SetFormat(const Format& format);
  void GetFormat(Format& format) const { format = *m_pFormat; }
  void SetTextNoParse(LPCTSTR pszText);
  int GetAlignment() const;
  void SetAlignment(int nAlign);
  void SetReadOnly(BOOL bReadOnly);
  void ReplaceSelection(LPCTSTR pszNew, CString& strOut);
  CString GetText() const;
  int GetCaret() const { return m_nCaret; }
  BOOL HasSelection() const { return m_nSelStart != -1 && m_nSelStart != m_nSelEnd; }
  BOOL SetSel(int nStart, int nEnd);
  BOOL Undo();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnEditKey(UINT nChar);
  void OnEditChar(UINT nChar);
  CRect GetTextRect();
  int CharFromPoint(CPoint pt);
  void SetCaret(int nPosition, BOOL bExtend);
  BOOL SelectionCoversNumber(BOOL* pbExtendsBeyond);
  void NormalizeCaret();
  CString GetSelectedText();
  void DrawContent(CDC* pDC);
  void NotifyParent(UINT nCode);
  COLORREF GetBackgroundColor();
  COLORREF GetTextColor();
  BOOL IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
  void OrderedSelection(int& nStart, int& nEnd) const;
  // Puts a built text through the parser and places the caret in the reformatted text.
  BOOL ApplyEdit(const CString& strNew, const CString& strOld, int nOldCaret);
  int DecimalCaret(const CString& s) const;
  void OnPaste();
  void OnCopy();
  HFONT GetFontHandle() const { return m_hFont ? m_hFont : (HFONT)::GetStockObject(SYSTEM_FONT); }

public:
  BOOL m_bKeepTrailingDigits;
  BOOL m_bPadBeforeGrouping;
  BOOL m_bNegative;
  BOOL m_bCanUndo;
  BOOL m_bParseOnSetText;
  BOOL m_bPaintEnabled;
  BOOL m_bMouseSelecting;
  BOOL m_bOverwrite;
  CString m_strUndoText;
  int m_nUndoCaret;
  int m_nUndoSelStart;
  int m_nUndoSelEnd;
  double m_dValue;
  Format* m_pFormat;
  HFONT m_hFont;
  int m_nCaret;
  int m_nSelStart;
  int m_nSelEnd;
  int m_nRightMargin;
  int m_nLeftMargin;
};

// Puts text on the clipboard as CF_TEXT; FALSE (memory freed) when that fails.
BOOL GXBCopyTextToClipboard(LPCTSTR pszText);
