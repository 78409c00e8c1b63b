/*
 * Implements a single-line edit control that holds a number as a magnitude plus a sign flag and
 * draws its own text. WindowProc receives the messages and passes keys, characters, mouse and
 * clipboard commands to the editing methods. An insertion or deletion builds a candidate string;
 * ApplyEdit parses it with the format object and writes back the reformatted text, so the caret
 * must then be worked out again for the new text. Caret and selection are character indices into
 * the window text: a selection start of -1 means none, and an end of -1 means up to the end of the
 * text. The edit can also open a popup calculator that starts from the current value.
 */
#include "GXCurrencyEdit.h"

#include <algorithm>
#include <cstring>

#include "GXAppData.h"
#include "GXRes.h"

namespace {

bool GXCurEditIsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the index of the last digit, or -1 if there is none; "1,234.50 $" gives 7. Callers use
// index + 1 as the rightmost caret position, in front of any trailing symbol.
int GXCurEditLastDigit(const CString& s) {
  for (int i = s.GetLength() - 1; i >= 0; --i)
    if (GXCurEditIsDigit(s[i])) return i;
  return -1;
}

int GXCurEditTextWidth(HFONT hFont, LPCSTR psz, int n) {
  // A caret at position 0 asks for the width of an empty prefix, which is 0 and needs no device
  // context.
  if (n <= 0) return 0;
  HDC hDC = ::GetDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hDC, hFont);
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, psz, n, &size);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(NULL, hDC);
  return size.cx;
}

}  // namespace

BOOL GXBCopyTextToClipboard(LPCTSTR pszText) {
  // CF_TEXT data ends with a null character, so the terminator is counted and copied too.
  const size_t n = strlen(pszText) + 1;
  HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, n);
  if (!hMem) return FALSE;
  void* p = ::GlobalLock(hMem);
  memcpy(p, pszText, n);
  ::GlobalUnlock(hMem);
  if (!::OpenClipboard(NULL)) {
    ::GlobalFree(hMem);
    return FALSE;
  }
  // Once SetClipboardData succeeds the system owns the memory block. It is therefore freed on the
  // failure paths and left alone on success.
  if (!::EmptyClipboard() || !::SetClipboardData(CF_TEXT, hMem)) {
    ::CloseClipboard();
    ::GlobalFree(hMem);
    return FALSE;
  }
  ::CloseClipboard();
  return TRUE;
}

IMPLEMENT_DYNAMIC(CGXBCurrencyEdit, CGXBDropEdit)

CGXBCurrencyEdit::CGXBCurrencyEdit()
    : m_bKeepTrailingDigits(FALSE),
      m_bPadBeforeGrouping(FALSE),
      m_bNegative(FALSE),
      m_bCanUndo(FALSE),
      m_bParseOnSetText(TRUE),
      m_bPaintEnabled(TRUE),
      m_bMouseSelecting(FALSE),
      m_bOverwrite(FALSE),
      m_nUndoCaret(-1),
      m_nUndoSelStart(-1),
      m_nUndoSelEnd(0),
      m_dValue(0),
      m_pFormat(new Format(TRUE)),
      m_hFont(NULL),
      m_nCaret(0),
      m_nSelStart(-1),
      m_nSelEnd(0),
      m_nRightMargin(0),
      m_nLeftMargin(0) {}

// The control owns its format object, which the constructor allocates; SetFormat copies into it
// and does not replace the pointer.
CGXBCurrencyEdit::~CGXBCurrencyEdit() { delete m_pFormat; }

BOOL CGXBCurrencyEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all. The class has no background brush
  // because DrawContent fills the client area itself.
  LPCSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_IBEAM), NULL, NULL);
  if (!CreateEx(0, pszClass, NULL, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, pParentWnd ? pParentWnd->GetSafeHwnd() : NULL, (HMENU)(UINT_PTR)nID, NULL))
    return FALSE;
  // A value set before the window existed was only stored, so its text is produced here.
  CString s;
  m_pFormat->FormatValue(m_dValue, s, m_bNegative);
  SetTextNoParse(s);
  return TRUE;
}

CString CGXBCurrencyEdit::GetText() const {
  CString s;
  if (GetSafeHwnd()) GetWindowText(s);
  return s;
}

// Reports to the parent through WM_COMMAND, as a standard edit control does. SendMessage is
// synchronous: the parent's handler runs before this returns, so text and caret must already be
// consistent when it is called.
void CGXBCurrencyEdit::NotifyParent(UINT nCode) {
  HWND hParent = ::GetParent(m_hWnd);
  if (hParent) ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), nCode), (LPARAM)m_hWnd);
}

// ---------------------------------------------------------------------------------------
// Value, format and text

void CGXBCurrencyEdit::SetValue(double dValue, BOOL bRedraw) {
  // Splits the signed number into magnitude and sign: -12.5 becomes 12.5 with the negative flag
  // set.
  SetValueAndSign(dValue < 0 ? -dValue : dValue, dValue < 0, bRedraw);
}

// Stores a magnitude that is expected to be non-negative, with the sign kept apart. An unchanged
// pair returns early and so leaves the text and the undo record as they were.
void CGXBCurrencyEdit::SetValueAndSign(double dMagnitude, BOOL bNegative, BOOL bRedraw) {
  if (dMagnitude == m_dValue && bNegative == m_bNegative) return;
  m_dValue = dMagnitude;
  m_bNegative = bNegative;
  if (!GetSafeHwnd()) return;
  CString s;
  m_pFormat->FormatValue(m_dValue, s, m_bNegative);
  // Must come before the new text is set, because SaveUndo reads the old text from the window.
  SaveUndo();
  SetTextNoParse(s);
  if (bRedraw) Invalidate(FALSE);
}

// Changes only how the value is shown: magnitude and sign stay, the text is formatted again and no
// undo record is made.
void CGXBCurrencyEdit::SetFormat(const Format& format) {
  if (*m_pFormat == format) return;
  *m_pFormat = format;
  if (!GetSafeHwnd()) return;
  CString s;
  m_pFormat->FormatValue(m_dValue, s, m_bNegative);
  SetTextNoParse(s);
  Invalidate(FALSE);
}

// Writes text that was formatted from the current value. SetWindowText comes back as WM_SETTEXT,
// and the cleared flag sends it straight to the base class. With the flag set, the text would be
// parsed and, if it gave the value already held, SetValueAndSign would return without storing it.
// The old flag is put back, so nested calls work.
void CGXBCurrencyEdit::SetTextNoParse(LPCTSTR pszText) {
  const BOOL bOld = m_bParseOnSetText;
  m_bParseOnSetText = FALSE;
  SetWindowText(pszText);
  m_bParseOnSetText = bOld;
}

int CGXBCurrencyEdit::GetAlignment() const {
  const DWORD dw = GetStyle();
  // 0 is left, 1 centre and 2 right; right wins if both style bits are set.
  return (dw & ES_RIGHT) ? 2 : ((dw & ES_CENTER) ? 1 : 0);
}

void CGXBCurrencyEdit::SetAlignment(int nAlign) {
  ModifyStyle(ES_CENTER | ES_RIGHT, nAlign == 2 ? ES_RIGHT : (nAlign == 1 ? ES_CENTER : 0));
  Invalidate(FALSE);
}

void CGXBCurrencyEdit::SetReadOnly(BOOL bReadOnly) {
  if (IsReadOnly() == !!bReadOnly) return;
  ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
  Invalidate(FALSE);
}

// Turns the stored selection into an ordered range within the text. Extending to the left leaves
// the start behind the end, so a stored 5 and 2 come out as 2 and 5. An end of -1 becomes the text
// length, and clamping covers a text that has become shorter. With no selection (-1 and 0) the
// result is the empty range 0, 0.
void CGXBCurrencyEdit::OrderedSelection(int& nStart, int& nEnd) const {
  const int nLen = GetText().GetLength();
  nStart = m_nSelStart;
  nEnd = m_nSelEnd == -1 ? nLen : m_nSelEnd;
  if (nStart > nEnd) std::swap(nStart, nEnd);
  nStart = std::max(0, std::min(nStart, nLen));
  nEnd = std::max(0, std::min(nEnd, nLen));
}

void CGXBCurrencyEdit::ReplaceSelection(LPCTSTR pszNew, CString& strOut) {
  const CString s = GetText();
  int a = 0, b = 0;
  OrderedSelection(a, b);
  strOut = s.Left(a) + pszNew + s.Mid(b);
}

CString CGXBCurrencyEdit::GetSelectedText() {
  if (!HasSelection()) return CString();
  int a = 0, b = 0;
  OrderedSelection(a, b);
  return GetText().Mid(a, b - a);
}

// ---------------------------------------------------------------------------------------
// Caret and selection

CRect CGXBCurrencyEdit::GetTextRect() {
  // Computes where the text lies in client coordinates. Drawing, hit testing and caret placement
  // all start from its left edge, so they agree only as long as they use this method.
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  rc.left += m_nLeftMargin;
  rc.right -= m_nRightMargin;
  const CString s = GetText();
  HDC hDC = ::GetDC(m_hWnd);
  HGDIOBJ hOld = ::SelectObject(hDC, GetFontHandle());
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, s.IsEmpty() ? " " : (LPCSTR)s, s.IsEmpty() ? 1 : s.GetLength(), &size);
  // An empty text was measured as one blank to obtain a line height; its width must still count as
  // 0.
  if (s.IsEmpty()) size.cx = 0;
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(m_hWnd, hDC);
  const int cxBorder = ::GetSystemMetrics(SM_CXBORDER);
  // Left alignment is the default. With margins of 0, a client width of 100 and a text width of
  // 40, centring gives x = 30, while right alignment gives 60 less one border width.
  int x = rc.left + cxBorder;
  if (GetAlignment() == 1) x = rc.left + (rc.Width() - size.cx) / 2;
  else if (GetAlignment() == 2) x = rc.right - size.cx - cxBorder;
  const int y = ::GetSystemMetrics(SM_CYBORDER);
  return CRect(x, y, x + size.cx, y + size.cy);
}

// Returns the caret position nearest to the point, not the character under it. Each character is
// split at its middle: with the text starting at 10 and characters 8 wide, x = 13 gives position 0
// and x = 14 gives 1. A point past the last character gives the text length.
int CGXBCurrencyEdit::CharFromPoint(CPoint pt) {
  const CString s = GetText();
  const CRect rc = GetTextRect();
  int x = rc.left;
  for (int i = 0; i < s.GetLength(); ++i) {
    const int cx = GXCurEditTextWidth(GetFontHandle(), (LPCSTR)s + i, 1);
    if (x + cx / 2 > pt.x) return i;
    x += cx;
  }
  return s.GetLength();
}

void CGXBCurrencyEdit::SetCaret(int nPosition, BOOL bExtend) {
  // The argument only permits extending. It takes effect while Shift is down or the mouse is
  // dragging, so the key handlers can pass TRUE without checking Shift themselves.
  if (bExtend) bExtend = ::GetKeyState(VK_SHIFT) < 0 || m_bMouseSelecting;
  const CString s = GetText();
  // A position outside the text does not move the caret, but a move without extending still drops
  // the selection. Left at position 0 thus removes the highlight.
  if (nPosition < 0 || nPosition > s.GetLength()) {
    if (!bExtend && m_nSelStart != -1) {
      m_nSelStart = -1;
      m_nSelEnd = 0;
      Invalidate(FALSE);
    }
    return;
  }
  if (bExtend) {
    // An existing selection keeps its start as the anchor and only its end follows the caret, so
    // the end may lie in front of the start.
    if (HasSelection()) {
      if (m_nSelEnd == -1) m_nSelEnd = s.GetLength();
      m_nSelEnd = nPosition;
    } else {
      // A new selection is anchored at the old caret, which is why m_nCaret is updated only
      // further down.
      m_nSelStart = m_nCaret;
      m_nSelEnd = nPosition;
    }
    Invalidate(FALSE);
  } else if (m_nSelStart != -1) {
    m_nSelStart = -1;
    m_nSelEnd = 0;
    Invalidate(FALSE);
  }
  m_nCaret = nPosition;
  // The system caret is moved only while this window has the focus. Otherwise the index alone is
  // kept, and CreateEditCaret uses it when the focus arrives.
  if (::GetFocus() == m_hWnd) {
    const CRect rc = GetTextRect();
    ::SetCaretPos(rc.left + GXCurEditTextWidth(GetFontHandle(), s, nPosition), rc.top);
  }
}

// Accepts (-1, 0) to clear the selection and (0, -1) to select everything. Any other pair must lie
// within 0 to the text length, or the call returns FALSE and changes nothing. The caret goes to
// the end of a new selection and stays put when the selection is cleared.
BOOL CGXBCurrencyEdit::SetSel(int nStart, int nEnd) {
  const int nLen = GetText().GetLength();
  if (nStart == -1 && nEnd == 0) {
    m_nSelStart = -1;
    m_nSelEnd = 0;
  } else if (nStart == 0 && nEnd == -1) {
    m_nSelStart = 0;
    m_nSelEnd = -1;
    m_nCaret = nLen;
  } else {
    if (nStart < 0 || nStart > nLen || nEnd < 0 || nEnd > nLen) return FALSE;
    m_nSelStart = nStart;
    m_nSelEnd = nEnd;
    m_nCaret = nEnd;
  }
  if (::GetFocus() == m_hWnd) {
    const CRect rc = GetTextRect();
    ::SetCaretPos(rc.left + GXCurEditTextWidth(GetFontHandle(), GetText(), m_nCaret), rc.top);
  }
  Invalidate(FALSE);
  return TRUE;
}

// Tells whether the selection includes the whole number, whose span runs from nFirst to nLast
// inclusive. The optional output tells whether it also reaches clearly past the number; one extra
// character behind it is tolerated. For a span of 2 to 6, selecting 2 to 7 covers the number
// without going beyond, while 0 to 7 covers it and goes beyond. Select-all counts as both without
// looking at the text.
BOOL CGXBCurrencyEdit::SelectionCoversNumber(BOOL* pbExtendsBeyond) {
  if (pbExtendsBeyond) *pbExtendsBeyond = FALSE;
  if (m_nSelStart == 0 && m_nSelEnd == -1) {
    if (pbExtendsBeyond) *pbExtendsBeyond = TRUE;
    return TRUE;
  }
  if (!HasSelection()) return FALSE;
  int a = 0, b = 0, nFirst = 0, nLast = 0;
  OrderedSelection(a, b);
  if (!m_pFormat->FindNumberSpan(GetText(), &nFirst, &nLast)) return FALSE;
  if (nFirst < a || nLast >= b) return FALSE;
  if (pbExtendsBeyond) *pbExtendsBeyond = a < nFirst || b > nLast + 2;
  return TRUE;
}

// Gives the natural place to go on typing integer digits: in front of the decimal separator, so
// "123.45" gives 3. If the format allows no integer digits the place is behind the separator.
// Without a separator it follows the last digit, or the whole text if there is no digit.
int CGXBCurrencyEdit::DecimalCaret(const CString& s) const {
  const int nDec = m_pFormat->FindDecimalSeparator(s);
  if (nDec >= 0) return m_pFormat->m_nMaxIntDigits == 0 ? nDec + 1 : nDec;
  const int nLast = GXCurEditLastDigit(s);
  return nLast >= 0 ? nLast + 1 : s.GetLength();
}

void CGXBCurrencyEdit::NormalizeCaret() {
  const CString s = GetText();
  int nFirst = 0, nLast = 0;
  if (!m_pFormat->FindNumberSpan(s, &nFirst, &nLast)) return;
  // A caret from nFirst up to just behind nLast is fine. Anywhere else, for example inside a
  // currency symbol, it moves to the decimal position before text is inserted.
  if (m_nCaret < nFirst || m_nCaret > nLast + 1) m_nCaret = DecimalCaret(s);
}

void CGXBCurrencyEdit::CreateEditCaret(int nPosition) {
  TEXTMETRICA tm = {};
  HDC hDC = ::GetDC(m_hWnd);
  HGDIOBJ hOld = ::SelectObject(hDC, GetFontHandle());
  ::GetTextMetricsA(hDC, &tm);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(m_hWnd, hDC);
  ::CreateCaret(m_hWnd, NULL, ::GetSystemMetrics(SM_CXBORDER), tm.tmHeight);
  // A negative position keeps the stored caret index. SetCaret drops the selection here, so a
  // caller that wants one must set it afterwards, as WM_SETFOCUS does.
  SetCaret(nPosition < 0 ? m_nCaret : nPosition, FALSE);
  ::ShowCaret(m_hWnd);
}

void CGXBCurrencyEdit::DestroyEditCaret() {
  m_nSelStart = -1;
  m_nSelEnd = 0;
  ::DestroyCaret();
}

// ---------------------------------------------------------------------------------------
// Editing

void CGXBCurrencyEdit::SaveUndo(LPCTSTR pszText, int nCaret) {
  // Only one undo step is kept, and it overwrites the previous one. A null text means the text now
  // in the window, and a caret of -1 the current caret; ApplyEdit passes both because the window
  // text has changed by then.
  m_strUndoText = pszText ? CString(pszText) : GetText();
  m_nUndoCaret = nCaret == -1 ? m_nCaret : nCaret;
  m_nUndoSelStart = m_nSelStart;
  m_nUndoSelEnd = m_nSelEnd;
  m_bCanUndo = TRUE;
}

// Insert, backspace and delete all pass through here. A candidate that does not parse beeps and
// leaves value, text and undo record untouched. Otherwise the window gets the formatted value, not
// the candidate: in a format that groups thousands, "1,2345" comes back as "12,345". The callers
// reset the selection only after this returns, so the undo record still holds the one from before
// the edit.
BOOL CGXBCurrencyEdit::ApplyEdit(const CString& strNew, const CString& strOld, int nOldCaret) {
  double dMag = 0;
  BOOL bNeg = FALSE;
  if (!m_pFormat->ParseValue(strNew, &dMag, &bNeg)) {
    ::MessageBeep(0xFFFFFFFF);
    return FALSE;
  }
  m_dValue = dMag;
  m_bNegative = bNeg;
  CString s;
  m_pFormat->FormatValue(m_dValue, s, m_bNegative);
  SetTextNoParse(s);
  // An edit that leaves the text as it was keeps the earlier undo step.
  if (s != strOld) SaveUndo(strOld, nOldCaret);
  return TRUE;
}

// Inserts typed or pasted text at the caret or over the selection. Integer digits are inserted and
// push the others along, while fraction digits replace those already there. The kind of edit
// decides how the caret is found again in the reformatted text.
void CGXBCurrencyEdit::DoInsert(LPCTSTR pszText) {
  if (IsReadOnly() || !pszText || !*pszText) return;
  NormalizeCaret();
  const CString strOld = GetText();
  const int nOldCaret = m_nCaret;
  const int nLen = strOld.GetLength();
  const int nIns = (int)strlen(pszText);
  int nCaret = m_nCaret;
  const int nDec = m_pFormat->FindDecimalSeparator(strOld);
  // In overwrite mode the caret steps over a separator first, so that a digit is replaced and not
  // the separator: in "1,234" a caret at 1 moves to 2.
  if (m_bOverwrite && !HasSelection() && nCaret < nLen &&
      (strOld[nCaret] == m_pFormat->m_cDecimalSep ||
       (m_pFormat->m_cThousandSep && strOld[nCaret] == m_pFormat->m_cThousandSep && (nDec < 0 || nCaret < nDec))))
    ++nCaret;
  CString strNew;
  enum { kSelAll, kSel, kInteger, kFraction } kind;
  int a = 0, b = 0;
  BOOL bBeyond = FALSE;
  const BOOL bCovers = HasSelection() && SelectionCoversNumber(&bBeyond);
  if (HasSelection()) {
    OrderedSelection(a, b);
    strNew = strOld.Left(a) + pszText + strOld.Mid(b);
    kind = bCovers ? kSelAll : kSel;
  } else if (nDec < 0 || nCaret <= nDec) {
    if (m_bOverwrite && nCaret < nLen) {
      strNew = strOld;
      // Overwriting an integer digit uses only the first character of the inserted text.
      strNew.SetAt(nCaret, pszText[0]);
      ++nCaret;
    } else {
      strNew = strOld.Left(nCaret) + pszText + strOld.Mid(nCaret);
    }
    kind = kInteger;
  } else {
    // Behind the last digit of the fraction there is nothing to replace, so the input is dropped
    // without a beep.
    if (nCaret > GXCurEditLastDigit(strOld)) return;
    // The inserted characters take the place of as many old ones. Typing 7 at position 2 of "1.25"
    // gives "1.75". A longer paste is cut to the old length: "789" at the same place gives "1.78".
    strNew = strOld.Left(nCaret) + pszText + strOld.Mid(std::min(nLen, nCaret + nIns));
    strNew.Truncate(std::min(strNew.GetLength(), nLen));
    kind = kFraction;
  }
  if (!ApplyEdit(strNew, strOld, nOldCaret)) return;
  const CString strText = GetText();
  // The length change includes group separators that appear or vanish, so adding it keeps the
  // caret's distance from the end of the text. With "234" and the caret at 3, typing 5 gives
  // "2,345": the change is 2 and the caret lands at 5.
  const int nDelta = strText.GetLength() - nLen;
  int nPos = nCaret;
  // Replacing the whole number starts a new entry, so the caret goes to the decimal position. A
  // fraction edit instead advances by the number of digits inserted, as the digits behind the
  // separator do not shift.
  if (kind == kSelAll) nPos = DecimalCaret(strText);
  else if (kind == kSel) nPos = std::max(a, nCaret) + nDelta;
  else if (nDec < 0) nPos = nCaret + nDelta;
  else if (kind == kFraction) nPos = std::min(strText.GetLength(), nCaret + GXBCountDigits(pszText));
  else nPos = nCaret + nDelta;
  // Keeps the caret from moving past the last digit into a trailing symbol.
  const int nLast = GXCurEditLastDigit(strText);
  if (nLast >= 0) nPos = std::min(nPos, nLast + 1);
  m_nSelStart = -1;
  m_nSelEnd = 0;
  SetCaret(std::max(0, nPos), FALSE);
  if (strText != strOld) {
    NotifyParent(EN_UPDATE);
    Invalidate(FALSE);
    NotifyParent(EN_CHANGE);
  }
}

void CGXBCurrencyEdit::DoBackspace() {
  if (IsReadOnly()) return;
  if (HasSelection()) {
    DoDelete();
    return;
  }
  const CString strOld = GetText();
  int nFirst = 0, nLast = 0;
  // With no number in the text, or the caret at or before its first character, there is nothing to
  // remove.
  if (!m_pFormat->FindNumberSpan(strOld, &nFirst, &nLast) || m_nCaret <= nFirst) return;
  // Working with digit counts lets backspace skip separators. In "1,234" with the caret at 2, just
  // behind the comma, one digit lies before it, so the 1 is removed.
  const int nBefore = GXBCountDigitsBefore(strOld, m_nCaret);
  if (nBefore == 0) return;
  const int nIdx = GXBFindDigit(strOld, nBefore - 1);
  const int nDec = m_pFormat->FindDecimalSeparator(strOld);
  const BOOL bInteger = nDec < 0 || nIdx < nDec;
  CString strNew = strOld;
  // An integer digit is taken out, but a fraction digit becomes 0 so that the number of decimals
  // stays: backspace at the end of "1.75" gives "1.70".
  if (bInteger) strNew.Delete(nIdx, 1);
  else strNew.SetAt(nIdx, '0');
  // Removing the last digit leaves a 0, so the parser still gets a number.
  if (GXBCountDigits(strNew) == 0) strNew += '0';
  const int nOldCaret = m_nCaret;
  if (!ApplyEdit(strNew, strOld, nOldCaret)) return;
  const CString strText = GetText();
  int nPos;
  // In the fraction the caret moves in front of the zeroed digit, so the next backspace takes the
  // one before it. In the integer part without a digit limit, the caret follows the digit that
  // preceded the deleted one, found by its count because grouping may have moved it: "1,234"
  // becomes "123" with the caret at 3.
  if (!bInteger) nPos = nIdx;
  else if (m_pFormat->m_nMaxIntDigits >= 0) nPos = nIdx + 1;
  else if (nBefore - 1 == 0) nPos = std::max(0, GXBFindDigit(strText, 0));
  else nPos = GXBFindDigit(strText, nBefore - 2) + 1;
  if (m_dValue == 0) nPos = DecimalCaret(strText);
  SetCaret(std::max(0, std::min(nPos, strText.GetLength())), FALSE);
  if (strText != strOld) {
    NotifyParent(EN_UPDATE);
    Invalidate(FALSE);
    NotifyParent(EN_CHANGE);
  }
}

void CGXBCurrencyEdit::DoDelete() {
  if (IsReadOnly()) return;
  const CString strOld = GetText();
  const int nOldCaret = m_nCaret;
  if (!HasSelection() && m_nCaret >= strOld.GetLength()) return;
  CString strNew;
  int nOrdinal = 0;
  BOOL bAfter = FALSE;
  if (HasSelection()) {
    int a = 0, b = 0;
    OrderedSelection(a, b);
    strNew = strOld.Left(a) + strOld.Mid(b);
    // The number of digits in front of the cut is remembered, not the index, because reformatting
    // can add or remove separators.
    nOrdinal = GXBCountDigitsBefore(strOld, a);
  } else {
    // Delete acts on the next digit to the right and passes over separators and symbols; if no
    // digit follows, nothing happens.
    int i = m_nCaret;
    while (i < strOld.GetLength() && !GXCurEditIsDigit(strOld[i])) ++i;
    if (i >= strOld.GetLength()) return;
    nOrdinal = GXBCountDigitsBefore(strOld, i);
    const int nDec = m_pFormat->FindDecimalSeparator(strOld);
    strNew = strOld;
    if (nDec < 0 || i < nDec) {
      strNew.Delete(i, 1);
    } else {
      // The zeroed digit stays in place, so the caret must move behind it, or repeated Delete
      // would stop there. In "1.75" with the caret at 2, the result is "1.05" with the caret at 3.
      strNew.SetAt(i, '0');
      bAfter = TRUE;
    }
  }
  if (GXBCountDigits(strNew) == 0) strNew += '0';
  if (!ApplyEdit(strNew, strOld, nOldCaret)) return;
  // Cleared only after the edit was accepted; a refused deletion keeps its selection.
  m_nSelStart = -1;
  m_nSelEnd = 0;
  const CString strText = GetText();
  // Puts the caret in front of the digit that followed the cut, or at the end if none is left.
  // Cutting "34" from "12,345" gives "125", two digits preceded the cut, and the caret lands at 2.
  int nPos = GXBFindDigit(strText, nOrdinal);
  nPos = nPos < 0 ? strText.GetLength() : nPos + (bAfter ? 1 : 0);
  if (m_dValue == 0) nPos = DecimalCaret(strText);
  SetCaret(nPos, FALSE);
  if (strText != strOld) {
    NotifyParent(EN_UPDATE);
    Invalidate(FALSE);
    NotifyParent(EN_CHANGE);
  }
}

void CGXBCurrencyEdit::ToggleSign() {
  if (IsReadOnly()) return;
  BOOL bBeyond = FALSE;
  const BOOL bCovers = SelectionCoversNumber(&bBeyond);
  const BOOL bFull = m_nSelStart == 0 && m_nSelEnd == -1;
  const CString strOld = GetText();
  // The caret is remembered relative to the last digit because the sign may add or remove
  // characters in front. With "123" and the caret at 1 the distance is 1, so in "-123" it lands at
  // 2, before the same digit.
  const int nFromEnd = GXCurEditLastDigit(strOld) - m_nCaret;
  // If the selection reaches beyond the number, a minus sets the negative sign whatever it was
  // before; in other cases it flips the sign.
  m_bNegative = (bCovers && bBeyond) ? TRUE : !m_bNegative;
  SaveUndo();
  CString s;
  m_pFormat->FormatValue(m_dValue, s, m_bNegative);
  SetTextNoParse(s);
  int nFirst = 0, nLast = 0;
  // Select-all is narrowed to the number itself. A second minus then finds a selection that does
  // not reach beyond the number and flips the sign back.
  if (bFull && m_pFormat->FindNumberSpan(s, &nFirst, &nLast)) {
    m_nSelStart = nFirst;
    m_nSelEnd = nLast + 1;
    m_nCaret = nLast + 1;
    SetSel(nFirst, nLast + 1);
  } else {
    m_nSelStart = -1;
    m_nSelEnd = 0;
    SetCaret(std::max(0, std::min(s.GetLength(), GXCurEditLastDigit(s) - nFromEnd)), FALSE);
  }
  Invalidate(FALSE);
}

BOOL CGXBCurrencyEdit::Undo() {
  if (!m_bCanUndo || IsReadOnly()) return FALSE;
  // The saved state is copied first because SaveUndo overwrites it with the current one. That
  // makes a second undo restore what the first one took back.
  const CString strText = m_strUndoText;
  const int nCaret = m_nUndoCaret, nSelStart = m_nUndoSelStart, nSelEnd = m_nUndoSelEnd;
  SaveUndo();
  double dMag = 0;
  BOOL bNeg = FALSE;
  if (m_pFormat->ParseValue(strText, &dMag, &bNeg)) {
    m_dValue = dMag;
    m_bNegative = bNeg;
    CString s;
    m_pFormat->FormatValue(m_dValue, s, m_bNegative);
    SetTextNoParse(s);
  }
  m_nSelStart = nSelStart;
  m_nSelEnd = nSelEnd;
  if (::GetFocus() == m_hWnd) SetCaret(nCaret, FALSE);
  else m_nCaret = nCaret;
  // SetCaret without extending clears the selection, so the saved one has to be stored again.
  m_nSelStart = nSelStart;
  m_nSelEnd = nSelEnd;
  Invalidate(FALSE);
  return TRUE;
}

// Decides what a paste may contain. When the whole number is replaced the text passes unchanged,
// sign and separators included, and ApplyEdit judges it. Otherwise it goes through
// GXBStripNonDigits, and a paste left empty is dropped.
BOOL CGXBCurrencyEdit::PreparePaste(CString& strText) {
  if (SelectionCoversNumber(NULL)) return TRUE;
  strText = GXBStripNonDigits(strText);
  return !strText.IsEmpty();
}

void CGXBCurrencyEdit::OnCopy() {
  if (!HasSelection()) return;
  GXBCopyTextToClipboard(GetSelectedText());
}

void CGXBCurrencyEdit::OnPaste() {
  // OpenClipboard is tested last, so an early return never leaves the clipboard open.
  if (IsReadOnly() || !::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(m_hWnd)) return;
  CString strText;
  HANDLE hData = ::GetClipboardData(CF_TEXT);
  if (hData) {
    const char* p = (const char*)::GlobalLock(hData);
    // The block size limits the scan in case the clipboard data has no terminator.
    if (p) strText = CString(p, (int)strnlen(p, ::GlobalSize(hData)));
    ::GlobalUnlock(hData);
  }
  ::CloseClipboard();
  // The insertion runs after the clipboard is closed, since DoInsert calls the parent's handlers.
  if (!strText.IsEmpty() && PreparePaste(strText)) DoInsert(strText);
}

// ---------------------------------------------------------------------------------------
// Context menu and calculator

CMenu* CGXBCurrencyEdit::CreateContextMenu() {
  // The caller owns the returned menu and hands it back through DestroyContextMenu; NULL means it
  // could not be created.
  CMenu* pMenu = new CMenu;
  if (!pMenu->CreatePopupMenu()) {
    delete pMenu;
    return NULL;
  }
  const CString s = GetText();
  const BOOL bReadOnly = IsReadOnly();
  const BOOL bSel = HasSelection();
  BOOL bPaste = FALSE;
  if (!bReadOnly && ::IsClipboardFormatAvailable(CF_TEXT) && ::OpenClipboard(m_hWnd)) {
    HANDLE h = ::GetClipboardData(CF_TEXT);
    const char* p = h ? (const char*)::GlobalLock(h) : NULL;
    if (p) {
      double d = 0;
      BOOL b = FALSE;
      // Paste is offered only if the clipboard text parses as a value in the current format.
      bPaste = m_pFormat->ParseValue(CString(p, (int)strnlen(p, ::GlobalSize(h))), &d, &b);
      ::GlobalUnlock(h);
    }
    ::CloseClipboard();
  }
  auto add = [&](UINT nID, UINT nText, BOOL bEnabled) {
    CString str;
    str.LoadString(nText);
    pMenu->AppendMenu(MF_STRING | (bEnabled ? 0 : MF_GRAYED), nID, str);
  };
  add(ID_EDIT_UNDO, GX_IDS_CURMENU_UNDO, m_bCanUndo && !bReadOnly);
  pMenu->AppendMenu(MF_SEPARATOR);
  add(ID_EDIT_CUT, GX_IDS_CURMENU_CUT, !s.IsEmpty() && bSel && !bReadOnly);
  add(ID_EDIT_COPY, GX_IDS_CURMENU_COPY, !s.IsEmpty() && bSel);
  add(ID_EDIT_PASTE, GX_IDS_CURMENU_PASTE, bPaste);
  add(ID_EDIT_CLEAR, GX_IDS_CURMENU_DELETE, !s.IsEmpty() && bSel && !bReadOnly);
  pMenu->AppendMenu(MF_SEPARATOR);
  add(ID_EDIT_SELECT_ALL, GX_IDS_CURMENU_SELECTALL, !s.IsEmpty());
  return pMenu;
}

void CGXBCurrencyEdit::DestroyContextMenu(CMenu* pMenu) { delete pMenu; }

void CGXBCurrencyEdit::OnButtonClicked() { ShowCalculator(); }

// Opens the calculator below or beside the edit's screen rectangle with the current value. The
// popup sends its confirmed result to its owner, which SetOwner makes this control. The transition
// flag is raised during creation and has to be lowered on both ways out.
BOOL CGXBCurrencyEdit::ShowCalculator() {
  GXSetDropDownTransition(TRUE);
  CGXBPopupCalculator* pCalc = new CGXBPopupCalculator;
  pCalc->SetValue(m_dValue);
  pCalc->m_bAutoDelete = TRUE;
  RECT rc;
  ::GetWindowRect(m_hWnd, &rc);
  if (!pCalc->CreatePopup(WS_POPUP | WS_VISIBLE | GXCALC_ENTERCLOSES, rc, this)) {
    delete pCalc;
    GXSetDropDownTransition(FALSE);
    return FALSE;
  }
  pCalc->SetOwner(this);
  pCalc->SetValue(GetValue());
  GXSetDropDownTransition(FALSE);
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Drawing

COLORREF CGXBCurrencyEdit::GetBackgroundColor() {
  // The disabled state wins over the format's own colour, and that wins over the system colours.
  if (!IsWindowEnabled()) return ::GetSysColor(COLOR_BTNFACE);
  COLORREF cr = 0;
  if (m_pFormat->GetBackgroundColor(cr)) return cr;
  return GXGetSysData()->GetSysColor(IsReadOnly() ? COLOR_BTNFACE : COLOR_WINDOW);
}

COLORREF CGXBCurrencyEdit::GetTextColor() {
  if (!IsWindowEnabled()) return GXGetSysData()->GetSysColor(GetExStyle() ? COLOR_BTNSHADOW : COLOR_GRAYTEXT);
  COLORREF cr = 0;
  if (m_bNegative ? m_pFormat->GetNegativeColor(cr) : m_pFormat->GetPositiveColor(cr)) return cr;
  return GXGetSysData()->GetSysColor(COLOR_WINDOWTEXT);
}

void CGXBCurrencyEdit::DrawBackground(CDC* pDC) {
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  ::InflateRect(&rc, 1, 1);
  HBRUSH hBrush = ::CreateSolidBrush(GetBackgroundColor());
  HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, hBrush);
  // With a null pen Rectangle draws no border and fills one pixel less at the right and bottom,
  // hence the + 1 on both.
  HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, ::GetStockObject(NULL_PEN));
  ::Rectangle(pDC->m_hDC, rc.left, rc.top, rc.right + 1, rc.bottom + 1);
  ::SelectObject(pDC->m_hDC, hOldPen);
  ::SelectObject(pDC->m_hDC, hOldBrush);
  ::DeleteObject(hBrush);
}

// The line runs one pixel past the client bottom because LineTo leaves out its end point.
void CGXBCurrencyEdit::DrawDecimalLine(CDC* pDC, int x) {
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  HPEN hPen = ::CreatePen(PS_SOLID, 1,
                          IsReadOnly() ? GXGetSysData()->GetSysColor(COLOR_BTNSHADOW) : m_pFormat->m_crDecimalLine);
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hPen);
  ::MoveToEx(pDC->m_hDC, x, rc.top, NULL);
  ::LineTo(pDC->m_hDC, x, rc.bottom + 1);
  ::SelectObject(pDC->m_hDC, hOld);
  ::DeleteObject(hPen);
}

void CGXBCurrencyEdit::DrawContent(CDC* pDC) {
  HDC hDC = pDC->m_hDC;
  DrawBackground(pDC);
  HGDIOBJ hOldFont = ::SelectObject(hDC, GetFontHandle());
  ::SetTextColor(hDC, GetTextColor());
  ::SetBkMode(hDC, TRANSPARENT);
  CString s = GetText();
  CRect rc = GetTextRect();
  int xLine = -1;
  const int nDec = m_pFormat->FindDecimalSeparator(s);
  if (m_pFormat->m_bDecimalLine && nDec >= 0) {
    // The separator is blanked in the local copy only, and the line is drawn through the middle of
    // that blank: a prefix 24 wide and a blank 4 wide put it at 26 from the left edge of the text.
    s.SetAt(nDec, ' ');
    xLine = rc.left + GXCurEditTextWidth(GetFontHandle(), s, nDec) + GXCurEditTextWidth(GetFontHandle(), " ", 1) / 2;
  }
  const UINT nFlags = DT_SINGLELINE | DT_NOPREFIX;
  if (!HasSelection()) {
    ::DrawTextA(hDC, s, s.GetLength(), &rc, nFlags);
  } else {
    // The text is drawn in three parts: before, inside and after the selection. The middle part
    // uses an opaque background to show the highlight, and the last is aligned to the right edge
    // of the text rectangle.
    int a = 0, b = 0;
    OrderedSelection(a, b);
    CRect r = rc;
    ::DrawTextA(hDC, s, a, &r, nFlags | DT_LEFT);
    r.left = rc.left + GXCurEditTextWidth(GetFontHandle(), s, a);
    r.right = rc.left + GXCurEditTextWidth(GetFontHandle(), s, b);
    ::SetBkMode(hDC, OPAQUE);
    ::SetTextColor(hDC, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    ::SetBkColor(hDC, ::GetSysColor(COLOR_HIGHLIGHT));
    ::DrawTextA(hDC, (LPCSTR)s + a, b - a, &r, nFlags);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, GetTextColor());
    r.left = r.right;
    r.right = rc.right;
    ::DrawTextA(hDC, (LPCSTR)s + b, s.GetLength() - b, &r, nFlags | DT_RIGHT);
  }
  // Drawn last, so that the highlight cannot cover it.
  if (xLine >= 0) DrawDecimalLine(pDC, xLine);
  ::SelectObject(hDC, hOldFont);
}

// ---------------------------------------------------------------------------------------
// Messages

BOOL CGXBCurrencyEdit::OnEditKey(UINT nChar) {
  const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
  const int nLen = GetText().GetLength();
  switch (nChar) {
    case VK_BACK: DoBackspace(); return TRUE;
    case VK_END: SetCaret(nLen, TRUE); return TRUE;
    case VK_HOME: SetCaret(0, TRUE); return TRUE;
    case VK_LEFT: SetCaret(m_nCaret - 1, TRUE); return TRUE;
    case VK_RIGHT: SetCaret(m_nCaret + 1, TRUE); return TRUE;
    case VK_INSERT:
      if (bCtrl) PostMessage(WM_COPY);
      else if (bShift) PostMessage(WM_PASTE);
      else ToggleOverwrite();
      return TRUE;
    case VK_DELETE:
      if (bShift) PostMessage(WM_CUT);
      else DoDelete();
      return TRUE;
    case 'C':
      if (bCtrl) {
        PostMessage(WM_COPY);
        return TRUE;
      }
      break;
    case 'V':
      if (bCtrl) {
        PostMessage(WM_PASTE);
        return TRUE;
      }
      break;
    case 'X':
      if (bCtrl) {
        PostMessage(WM_CUT);
        return TRUE;
      }
      break;
    case 'Z':
      if (bCtrl) {
        PostMessage(WM_UNDO);
        return TRUE;
      }
      break;
    case VK_F2:
      if (GetBitmap()) ShowCalculator();
      return TRUE;
    default: break;
  }
  return FALSE;
}

void CGXBCurrencyEdit::OnEditChar(UINT nChar) {
  const char c = (char)nChar;
  // The separator is never inserted. It moves the caret behind the existing one, so in "12.50" it
  // goes to 3, or behind the last digit if the text has none. Characters other than this, a minus
  // or a digit are ignored, including the control characters that Ctrl shortcuts and Backspace
  // produce.
  if (c == m_pFormat->m_cDecimalSep) {
    const CString s = GetText();
    const int nDec = m_pFormat->FindDecimalSeparator(s);
    const int nLast = GXCurEditLastDigit(s);
    if (nDec < 0 && nLast < 0) return;
    m_nSelStart = -1;
    m_nSelEnd = 0;
    Invalidate(FALSE);
    SetCaret(nDec >= 0 ? nDec + 1 : nLast + 1, FALSE);
  } else if (c == '-') {
    ToggleSign();
  } else if (GXCurEditIsDigit(c)) {
    const char sz[2] = {c, 0};
    DoInsert(sz);
  }
}

LRESULT CGXBCurrencyEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hDC = ::BeginPaint(m_hWnd, &ps);
      // BeginPaint and EndPaint run even with painting disabled; without them the region would
      // stay invalid and WM_PAINT would keep coming.
      if (m_bPaintEnabled) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        // Drawing goes to a memory bitmap and is copied in one step, which avoids flicker. If
        // either object cannot be created, the content is drawn directly.
        HDC hMem = ::CreateCompatibleDC(hDC);
        HBITMAP hbm = hMem ? ::CreateCompatibleBitmap(hDC, std::max(1L, rc.right), std::max(1L, rc.bottom)) : NULL;
        CDC dc;
        if (hMem && hbm) {
          HGDIOBJ hOld = ::SelectObject(hMem, hbm);
          dc.Attach(hMem);
          DrawContent(&dc);
          // Without Detach the CDC destructor would delete the device context, which is released
          // separately below.
          dc.Detach();
          ::BitBlt(hDC, 0, 0, rc.right, rc.bottom, hMem, 0, 0, SRCCOPY);
          ::SelectObject(hMem, hOld);
        } else {
          dc.Attach(hDC);
          DrawContent(&dc);
          dc.Detach();
        }
        if (hbm) ::DeleteObject(hbm);
        if (hMem) ::DeleteDC(hMem);
      }
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    // Reports the background as erased, since painting fills the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: {
      const LRESULT lr = CGXBDropEdit::WindowProc(message, wParam, lParam);
      // The order matters: creating the caret clears the selection, so selecting everything has to
      // follow.
      CreateEditCaret(-1);
      SetSel(0, -1);
      NotifyParent(EN_SETFOCUS);
      return lr;
    }
    case WM_KILLFOCUS: {
      const LRESULT lr = CGXBDropEdit::WindowProc(message, wParam, lParam);
      DestroyEditCaret();
      Invalidate(FALSE);
      NotifyParent(EN_KILLFOCUS);
      return lr;
    }
    case WM_LBUTTONDOWN: {
      ::SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
      // Taking the focus selects the whole text. Redrawing is off meanwhile, so that this
      // selection, which the click removes at once, does not flash up.
      if (::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
      ::SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
      m_nSelStart = -1;
      m_nSelEnd = 0;
      // The casts to short keep negative coordinates, which occur once the captured mouse leaves
      // the window to the left or top.
      SetCaret(CharFromPoint(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))), FALSE);
      m_bMouseSelecting = TRUE;
      ::SetCapture(m_hWnd);
      Invalidate(FALSE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (m_bMouseSelecting) SetCaret(CharFromPoint(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))), TRUE);
      break;
    case WM_LBUTTONUP:
      if (m_bMouseSelecting) {
        m_bMouseSelecting = FALSE;
        ::ReleaseCapture();
        if (!HasSelection()) {
          const CString s = GetText();
          int nFirst = 0, nLast = 0;
          // A click without dragging that lands outside the number, or right behind its last
          // digit, selects the whole text.
          if (m_pFormat->FindNumberSpan(s, &nFirst, &nLast) && (m_nCaret < nFirst || m_nCaret > nLast)) SetSel(0, -1);
        }
      }
      break;
    case WM_LBUTTONDBLCLK: SetSel(0, -1); return 0;
    case WM_RBUTTONUP: {
      CMenu* pMenu = CreateContextMenu();
      if (pMenu) {
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ::ClientToScreen(m_hWnd, &pt);
        ::TrackPopupMenu(pMenu->m_hMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, m_hWnd, NULL);
        DestroyContextMenu(pMenu);
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (OnEditKey((UINT)wParam)) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Shift+F10 opens the context menu by posting a right-button release at the middle of the
      // client area.
      if (wParam == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(rc.right / 2, rc.bottom / 2));
        return 0;
      }
      if (wParam == VK_BACK) {
        PostMessage(WM_UNDO);
        return 0;
      }
      break;
    // Keeps a dialog from using arrow keys and characters for its own navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR: OnEditChar((UINT)wParam); return 0;
    case EM_UNDO:
    case WM_UNDO: return Undo();
    case EM_CANUNDO: return m_bCanUndo;
    case EM_EMPTYUNDOBUFFER: m_bCanUndo = FALSE; return 0;
    case EM_GETSEL:
      // The pointers receive the stored values as they are, so they may be unordered or -1. The
      // packed result is given only if both fit in 16 bits; select-all, whose end is -1, returns
      // -1.
      if (wParam) *(DWORD*)wParam = (DWORD)m_nSelStart;
      if (lParam) *(DWORD*)lParam = (DWORD)m_nSelEnd;
      return (m_nSelStart >= 0 && m_nSelStart < 0xFFFF && m_nSelEnd >= 0 && m_nSelEnd < 0xFFFF)
                 ? MAKELRESULT(m_nSelStart, m_nSelEnd)
                 : -1;
    case EM_SETSEL: return SetSel((int)wParam, (int)lParam);
    case EM_SETREADONLY: SetReadOnly((BOOL)wParam); return TRUE;
    case WM_COPY: OnCopy(); return 0;
    case WM_CUT:
      if (!IsReadOnly() && HasSelection()) {
        // Copying has to come first, because DoDelete removes the text and clears the selection.
        OnCopy();
        DoDelete();
      }
      return 0;
    case WM_PASTE: OnPaste(); return 0;
    case WM_GETFONT: return (LRESULT)m_hFont;
    case WM_SETFONT:
      // The font handle is only stored; whoever created it remains its owner.
      m_hFont = (HFONT)wParam;
      if (lParam) Invalidate(FALSE);
      return 0;
    case WM_SETTEXT:
      // Text set from outside counts as a value. If it does not parse, the message returns FALSE
      // and nothing changes. Otherwise SetValueAndSign formats it and returns here through
      // SetTextNoParse, with the flag off, to store the text.
      if (m_bParseOnSetText) {
        double dMag = 0;
        BOOL bNeg = FALSE;
        if (!m_pFormat->ParseValue((LPCSTR)lParam, &dMag, &bNeg)) return FALSE;
        SetValueAndSign(dMag, bNeg, TRUE);
        return TRUE;
      } else {
        const LRESULT lr = CGXBDropEdit::WindowProc(message, wParam, lParam);
        Invalidate(FALSE);
        return lr;
      }
    case EM_SETMARGINS:
      if (wParam & EC_USEFONTINFO) {
        TEXTMETRICA tm = {};
        HDC hDC = ::GetDC(m_hWnd);
        HGDIOBJ hOld = ::SelectObject(hDC, GetFontHandle());
        ::GetTextMetricsA(hDC, &tm);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(m_hWnd, hDC);
        m_nLeftMargin = m_nRightMargin = tm.tmAveCharWidth;
      } else {
        if (wParam & EC_LEFTMARGIN) m_nLeftMargin = LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN) m_nRightMargin = HIWORD(lParam);
      }
      return 0;
    // The context menu's commands arrive here, since the menu is tracked with this window as its
    // owner.
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_EDIT_CLEAR:
          if (IsReadOnly()) return 0;
          if (HasSelection()) {
            DoDelete();
          } else {
            // Clear without a selection sets the whole value to zero.
            SetValue(0, TRUE);
            if (::GetFocus() == m_hWnd) SetCaret(0, FALSE);
          }
          return 0;
        case ID_EDIT_COPY: OnCopy(); return 0;
        case ID_EDIT_CUT: return ::SendMessageA(m_hWnd, WM_CUT, 0, 0);
        case ID_EDIT_PASTE: OnPaste(); return 0;
        case ID_EDIT_SELECT_ALL: SetSel(0, -1); return 0;
        case ID_EDIT_UNDO: Undo(); return 0;
        default: break;
      }
      break;
    default: break;
  }
  // Cases that end in break also reach the base class, among them mouse moves, button releases and
  // keys that were not used.
  return CGXBDropEdit::WindowProc(message, wParam, lParam);
}
