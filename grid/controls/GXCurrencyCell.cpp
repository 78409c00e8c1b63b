/*
 * Shows, edits, stores, sorts and searches currency cells. Two editor windows do the work: the
 * control itself edits the bound cell, and a hidden formatter turns other cells' values into text
 * and back. Both take their format from the cell's style through ApplyStyleToEditor, which must
 * run before any text is parsed or formatted. Cells hold a plain number with a point and fixed
 * fractional digits, made by StoredText, while the screen shows the formatted text. Draw places
 * the editor window over the active cell and hands it the focus; keys the editor does not use go
 * back to the grid.
 */
#include "GXCurrencyCell.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXFindReplaceState.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXUserAttribute.h"

namespace {

CString GXCurrencyCellAttr(const CGXStyle& style, WORD nId) { return style.GetUserAttribute(nId).GetValueText(); }

// A stored value "1234.5" in the display's decimal separator.
CString GXCurrencyCellLocalize(CString s, char cDecimal) {
  // Only the first point is exchanged, as a stored number has at most one: with a decimal comma
  // "1234.5" becomes "1234,5". A zero cDecimal leaves the text as it is.
  const int n = s.Find('.');
  if (n >= 0 && cDecimal) s.SetAt(n, cDecimal);
  return s;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGXCaptiveCurEdit, CGXBCurrencyEdit)
IMPLEMENT_DYNAMIC(CGXCurrencyEdit, CGXBCurrencyEdit)

const CGXControlClass CGXCurrencyEdit::ctlCGXCurrencyEdit = {"CGXCurrencyEdit", &CGXStatic::ctlCGXStatic};

CGXCurrencyEdit::CGXCurrencyEdit(CGXGridCore* pGrid, UINT nID)
    : CGXStatic(pGrid, (WORD)nID),
      m_nID(nID),
      m_bActive(FALSE),
      m_nLineHeight(0),
      m_nMaxCharWidth(0),
      m_bSettingText(FALSE),
      m_bModified(FALSE) {}

CGXCurrencyEdit::~CGXCurrencyEdit() {
  // Destroying a window that has the focus moves the focus, and the WM_KILLFOCUS handler would
  // then call OnGridKillFocus. The lock holds that call back; its old value is restored because a
  // caller may already hold it.
  const BOOL bOld = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  if (m_wndFormatter.GetSafeHwnd()) m_wndFormatter.DestroyWindow();
  if (m_hWnd != NULL) CGXBCurrencyEdit::DestroyWindow();
  m_pGrid->m_bLockFocus = bOld;
}

void AFXAPI CGXCurrencyEdit::AddUserAttributes(CGXStylesMap* pStylesMap) {
  CGXStyle masked;
  masked.SetControl(GX_IDS_CTRL_MASKEDIT).SetUserAttribute(GX_IDS_UA_INPUTMASK, "##AAAA#");
  CGXStyle positive, negative;
  // ApplyStyleToEditor reads the positive and negative attributes with atoi as format numbers, so
  // what gets stored must be a number and not the pattern shown in the list.
  positive.SetControl(GX_IDS_CTRL_ZEROBASED_EX).SetChoiceList("$1\n1$\n$ 1\n1 $");
  negative.SetControl(GX_IDS_CTRL_ZEROBASED_EX)
      .SetChoiceList("($1)\n-$1\n$-1\n$1-\n(1$)\n-1$\n1-$\n1$-\n-1 $\n-$ 1\n$ 1-");
  pStylesMap->AddUserAttribute(GX_IDS_UA_CURRENCY_ATTRIBUTES, &masked);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CURRENCY_POSITIVE, &positive);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CURRENCY_NEGATIVE, &negative);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CURRENCY_INTDIGITS);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CURRENCY_FRACDIGITS);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CURRENCY_SYMBOL);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CURRENCY_SEPARATORS);
}

// May be called again at any time: each of the two windows is created only when it is missing, so
// a call after a partial failure makes just the other one. Returns TRUE only when both exist.
BOOL CGXCurrencyEdit::CreateEditWindow(DWORD dwStyle) {
  static const char szClass[] = "CGXBCurrencyEdit";
  HINSTANCE hInst = AfxGetResourceHandle();
  WNDCLASSA wc = {};
  // The class is registered once per module with DefWindowProc as its procedure; MFC subclasses
  // each window on creation and routes its messages to WindowProc.
  if (!::GetClassInfoA(hInst, szClass, &wc)) {
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursor(NULL, IDC_IBEAM);
    wc.lpszClassName = szClass;
    if (!::RegisterClassA(&wc)) AfxThrowResourceException();
  }
  dwStyle &= ~0x107CUL;
  HWND hGrid = GridWnd() ? GridWnd()->GetSafeHwnd() : NULL;
  BOOL bOk = m_hWnd != NULL || CGXBCurrencyEdit::CreateEx(0, szClass, "", dwStyle | WS_CHILD, 0, 0, 0, 0, hGrid,
                                                          (HMENU)(UINT_PTR)m_nID, NULL);
  // The formatter is never visible and takes the next child id after the editor's. CreateEx stands
  // before bOk in the condition so that the formatter is still tried when the editor window
  // failed.
  if (m_wndFormatter.GetSafeHwnd() == NULL)
    bOk = m_wndFormatter.CreateEx(0, szClass, "", (dwStyle | WS_CHILD) & ~WS_VISIBLE, 0, 0, 0, 0, hGrid,
                                  (HMENU)(UINT_PTR)(m_nID + 1), NULL) &&
          bOk;
  return bOk;
}

// Builds a complete format from defaults plus the attributes that are set, then replaces the
// editor's format with it. An attribute missing from the style therefore goes back to its default
// and does not keep the value of the cell shown before. A NULL editor means this control.
void CGXCurrencyEdit::ApplyStyleToEditor(CGXBCurrencyEdit* pEditor, const CGXStyle& style) {
  if (pEditor == NULL) pEditor = this;
  CString strAttr = GXCurrencyCellAttr(style, GX_IDS_UA_CURRENCY_ATTRIBUTES);
  // The attribute text is read by position: leading zero, decimal line, fill character, and the
  // calculator button, which Draw reads. Text of any other length than four is replaced as a
  // whole, so the indexing below stays in range.
  if (!strAttr.IsEmpty() && strAttr.GetLength() != 4) strAttr = "11 1";
  CGXBCurrencyEdit::Format f(TRUE);
  f.m_bKeepTrailingDigits = FALSE;
  f.m_bPadBeforeGrouping = FALSE;
  if (!strAttr.IsEmpty()) {
    f.m_bLeadingZero = strAttr[0] != '0';
    f.m_bDecimalLine = strAttr[1] != '0';
    f.SetFillChar(strAttr[2]);
  }
  CString s = GXCurrencyCellAttr(style, GX_IDS_UA_CURRENCY_POSITIVE);
  if (!s.IsEmpty()) f.SetPositiveFormat(atoi(s));
  if (!(s = GXCurrencyCellAttr(style, GX_IDS_UA_CURRENCY_NEGATIVE)).IsEmpty()) f.SetNegativeFormat(atoi(s));
  // The digit count is held between -1 and 30, and -1 means no limit: "50" gives 30 and "-7" gives
  // -1.
  if (!(s = GXCurrencyCellAttr(style, GX_IDS_UA_CURRENCY_INTDIGITS)).IsEmpty())
    f.m_nMaxIntDigits = std::max(-1, std::min(atoi(s), 30));
  if (!(s = GXCurrencyCellAttr(style, GX_IDS_UA_CURRENCY_FRACDIGITS)).IsEmpty())
    f.m_nFracDigits = std::max(0, std::min(atoi(s), 15));
  // A text starting with '0' means no symbol at all, which an empty attribute cannot express
  // because empty leaves the default in place.
  if (!(s = GXCurrencyCellAttr(style, GX_IDS_UA_CURRENCY_SYMBOL)).IsEmpty())
    f.m_strSymbol = s[0] == '0' ? CString() : s;
  // Exactly two characters are expected, first the thousands and then the decimal separator. For
  // example ".," groups with points and uses a decimal comma, while "0," turns grouping off. Other
  // lengths fall back to ",.".
  if (!(s = GXCurrencyCellAttr(style, GX_IDS_UA_CURRENCY_SEPARATORS)).IsEmpty()) {
    if (s.GetLength() != 2) s = ",.";
    f.m_cThousandSep = s[0] == '0' ? 0 : s[0];
    f.m_cDecimalSep = s[1];
  }
  pEditor->SetFormat(f);
}

// Writes the signed value in fixed notation with the format's number of fractional digits: with
// two digits, -1234.5 becomes "-1234.50". The buffer holds even the largest double, which needs
// 309 digits before the point, plus sign, point and 30 decimals.
CString CGXCurrencyEdit::StoredText(const CGXBCurrencyEdit& editor, double dSigned) {
  char buf[400];
  snprintf(buf, sizeof(buf), "%.*f", std::max(0, std::min(editor.m_pFormat->m_nFracDigits, 30)), dSigned);
  return CString(buf);
}

// ---- binding and values

void CGXCurrencyEdit::Init(DWORD nRow, DWORD nCol) {
  // While this flag is set, text that reaches OnSetText's unparsed branch is taken as loading and
  // not as a user's change.
  m_bSettingText = TRUE;
  CGXControl::Init(nRow, nCol);
  if (m_hWnd == NULL) CreateEditWindow(0);
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle != NULL) {
    // The format has to come before the value, because SetValue exchanges the decimal separator
    // and parses with the format the editor holds at that moment.
    ApplyStyleToEditor(this, *pStyle);
    SetValue(pStyle->GetIncludeValue() ? (LPCSTR)pStyle->GetValue() : "");
    if (pStyle->GetIncludeHorizontalAlignment()) {
      const DWORD ha = pStyle->GetHorizontalAlignment();
      SetAlignment(ha == DT_CENTER ? 1 : (ha == DT_RIGHT ? 2 : 0));
    }
  }
  if (m_hWnd != NULL) {
    SetSel(0, -1);
    CGXGridParam* pParam = m_pGrid->GetParam();
    // With bit 4 of the activation flags a cell starts editing as soon as it is bound, unless
    // OnStartEditing refuses.
    if (pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && OnStartEditing()) SetActive(TRUE);
  }
  m_bSettingText = FALSE;
  // Cleared last, so that nothing done while loading makes Store write the cell back.
  SetModify(FALSE);
}

// Gives the plain number for storing, not the formatted text on screen; GetCurrentText gives the
// latter. Fails while no cell is bound.
BOOL CGXCurrencyEdit::GetValue(CString& s) {
  if (!m_bInit) return FALSE;
  s = StoredText(*this, CGXBCurrencyEdit::GetValue());
  return TRUE;
}

BOOL CGXCurrencyEdit::Store() {
  CString s;
  // Nothing to store counts as success, so leaving an unchanged cell is not blocked. The value is
  // read here, before SetActive(FALSE) ends the editing.
  if (m_pStyle == NULL || !GetModify() || !GetValue(s)) return TRUE;
  SetActive(FALSE);
  return m_pGrid->SetExpressionRowCol(m_nRow, m_nCol, s, 1);
}

void CGXCurrencyEdit::SetValue(LPCSTR pszValue) {
  CString t;
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL || m_hWnd == NULL) return;
  // An empty value shows a formatted zero in the editor. A value that is not empty needs nothing
  // more on failure, since GetControlText has then already put a zero in place of the unreadable
  // text.
  if (!GetControlText(t, m_nRow, m_nCol, pszValue ? pszValue : "", *pStyle) && (pszValue == NULL || !*pszValue)) {
    CGXBCurrencyEdit::SetValue(0.0, TRUE);
    CString s;
    m_pFormat->FormatValue(0, s, FALSE);
    SetTextNoParse(s);
  }
}

// Works in two ways. With pszValue it loads that value into the editor itself and returns the
// localized input in s. With NULL it formats the style's own value through the hidden formatter
// and returns the display text, leaving the editor and its unsaved input alone.
BOOL CGXCurrencyEdit::GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) {
  if (pszValue != NULL) {
    if (m_hWnd == NULL) return FALSE;
    const CString t = GXCurrencyCellLocalize(pszValue, m_pFormat->m_cDecimalSep);
    if (OnSetText(t) != 0) {
      s = t;
      return TRUE;
    }
    // A stored value longer than the digit limit is shown whole; an unreadable one leaves no
    // text of another cell behind.
    Format f = *m_pFormat;
    // The limit is lifted in a copy only; the editor's own format keeps it for later typing.
    f.m_nMaxIntDigits = -1;
    double d = 0;
    BOOL bNeg = FALSE;
    const BOOL bOk = f.ParseValue(t, &d, &bNeg);
    m_dValue = bOk ? d : 0;
    m_bNegative = bOk && bNeg;
    CString strShown;
    m_pFormat->FormatValue(m_dValue, strShown, m_bNegative);
    SetTextNoParse(strShown);
    if (bOk) s = t;
    return bOk;
  }
  s.Empty();
  // A cell without a value gives no text and FALSE, so it is drawn empty, although the editor
  // shows a formatted zero once the same cell is bound.
  if (!style.GetIncludeValue() || style.GetValue().IsEmpty()) return FALSE;
  if (m_wndFormatter.GetSafeHwnd() == NULL && !CreateEditWindow(0)) return FALSE;
  ApplyStyleToEditor(&m_wndFormatter, style);
  // A stored value is shown whole even when it is longer than the digit limit allows typing.
  Format f = *m_wndFormatter.m_pFormat;
  f.m_nMaxIntDigits = -1;
  double d = 0;
  BOOL bNeg = FALSE;
  if (!f.ParseValue(GXCurrencyCellLocalize(style.GetValue(), f.m_cDecimalSep), &d, &bNeg)) return FALSE;
  m_wndFormatter.m_pFormat->FormatValue(d, s, bNeg);
  m_wndFormatter.SetTextNoParse(s);
  return !s.IsEmpty();
}

// Turns typed or pasted text into the form the cell stores, in place: with two fractional digits
// "1234.5" becomes "1234.50". Empty text is accepted unchanged, and text the format cannot read
// returns FALSE with s untouched. Here the digit limit stays in force, unlike when a stored value
// is shown.
BOOL CGXCurrencyEdit::ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  CGXStyle* pComposed = NULL;
  if (pStyle == NULL) {
    pComposed = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
    pStyle = pComposed;
  }
  if (m_wndFormatter.GetSafeHwnd() == NULL) CreateEditWindow(0);
  ApplyStyleToEditor(&m_wndFormatter, *pStyle);
  // The formatter has its format by now, so the composed style can go back to the grid; in that
  // case pStyle must not be used below this point.
  if (pComposed != NULL) m_pGrid->RecycleStyle(pComposed);
  if (s.IsEmpty()) return TRUE;
  double d = 0;
  BOOL bNeg = FALSE;
  if (!m_wndFormatter.m_pFormat->ParseValue(s, &d, &bNeg)) return FALSE;
  // ParseValue delivers the size and the sign separately: minus five arrives as d = 5 with bNeg
  // TRUE, so the sign has to be put back before storing.
  s = StoredText(m_wndFormatter, bNeg ? -d : d);
  return TRUE;
}

void CGXCurrencyEdit::GetCurrentText(CString& s) {
  // While editing, the live text counts, including input not yet stored; a bound but inactive cell
  // gives its stored value formatted.
  if (m_bActive) s = GetText();
  else if (m_bInit) GetControlText(s, m_nRow, m_nCol, NULL, *CGXControl::GetStyle());
  else s.Empty();
}

void CGXCurrencyEdit::ReplaceText(LPCSTR pszText) {
  if (!m_bInit || m_hWnd == NULL) return;
  if (!m_bActive) SetActive(TRUE);
  if (!IsTextAcceptable(pszText)) return;
  OnSetText(pszText);
  SetModify(TRUE);
  OnModifyCell();
}

void CGXCurrencyEdit::Hide() {
  if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd)) return;
  // Hiding the focused window moves the focus; without the lock the grid would be told that it
  // lost the focus.
  const BOOL bOld = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  ::HideCaret(m_hWnd);
  ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  ::ShowWindow(m_hWnd, SW_HIDE);
  m_pGrid->m_bLockFocus = bOld;
}

// ---- drawing

void CGXCurrencyEdit::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle) {
  const BOOL bOldSetting = m_bSettingText;
  m_bSettingText = TRUE;
  // Only the bound cell in active editing gets the editor window. Every other cell, and all
  // printing, is drawn as static text.
  if (!IsBoundTo(nRow, nCol) || !m_bActive || m_pGrid->IsPrinting() || m_hWnd == NULL) {
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    m_bSettingText = bOldSetting;
    return;
  }
  FreeStyle(TRUE);
  CGXStyle* pStyle = CGXControl::GetStyle();
  // The font is a member because the window goes on using the handle after WM_SETFONT and does not
  // own it; a local font would be gone at the next repaint.
  m_font.DeleteObject();
  CGXFont font = pStyle->GetFont();
  const int nZoom = m_pGrid->GetZoom();
  // Scales the font with the grid: size 10 at zoom 150 gives 15.
  if (nZoom != 100 && nZoom > 0) font.SetSize(font.GetSize() * nZoom / 100.0);
  LOGFONTA lf = font.GetLogFont();
  m_font.CreateFontIndirect(&lf);
  const COLORREF crText = pStyle->GetTextColor();
  const COLORREF crBack = pStyle->GetInterior().GetColor();
  CGXControl::DrawBackground(pDC, rect, *pStyle, TRUE);
  CRect rText = GetCellRect(nRow, nCol, &rect, NULL);
  TEXTMETRICA tm = {};
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, m_font.m_hObject);
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  ::SelectObject(pDC->m_hDC, hOld);
  m_nLineHeight = tm.tmHeight + tm.tmExternalLeading + 1;
  m_nMaxCharWidth = tm.tmMaxCharWidth;
  const BOOL bWrap = pStyle->GetIncludeWrapText() && pStyle->GetWrapText();
  // Without word wrap the window is cut to one line and moved to the vertical alignment. With a
  // cell from 0 to 30 and a line height of 16, centring puts the top at 7 and the bottom at 22. A
  // cell lower than one line keeps its top edge, so the start of the text stays in view.
  if (!bWrap) {
    if (pStyle->GetIncludeVerticalAlignment()) {
      const DWORD va = pStyle->GetVerticalAlignment();
      if (va == DT_VCENTER && rText.Height() - m_nLineHeight >= 0) rText.top += (rText.Height() - m_nLineHeight) / 2;
      else if (va == DT_BOTTOM && rText.bottom - m_nLineHeight > rText.top) rText.top = rText.bottom - m_nLineHeight;
    }
    if (rText.bottom > rText.top + m_nLineHeight - 1) rText.bottom = rText.top + m_nLineHeight - 1;
  }
  CGXBCurrencyEdit::SendMessage(WM_SETFONT, (WPARAM)m_font.m_hObject, TRUE);
  const CString strAttr = GXCurrencyCellAttr(*pStyle, GX_IDS_UA_CURRENCY_ATTRIBUTES);
  // The button is removed first because the same window serves cell after cell; it comes back only
  // when the fourth attribute character is there and is not '0'. OnGridSysKeyDown opens the
  // calculator only when this bitmap is set.
  SetBitmap(0);
  if (strAttr.GetLength() > 3 && strAttr[3] != '0') SetBitmap(GX_IDB_CALC_BUTTON);
  ::SetWindowPos(m_hWnd, NULL, rText.left, rText.top, rText.Width(), rText.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  // Colours are changed in a copy of the current format so that its symbol, separators and digit
  // counts survive. Positive and negative get the same colour, the cell's text colour.
  Format f = *m_pFormat;
  f.SetBackgroundColor(crBack);
  f.SetNegativeColor(crText);
  f.SetPositiveColor(crText);
  SetFormat(f);
  SetActive(TRUE);
  HWND hGrid = GridWnd()->GetSafeHwnd();
  // The focus is taken only from the grid window itself, so a repaint never pulls it away from
  // another window. The lock keeps this move within the grid from being handled as a loss of
  // focus.
  if (::GetFocus() == hGrid) {
    const BOOL bOldLock = m_pGrid->m_bLockFocus;
    m_pGrid->m_bLockFocus = TRUE;
    ::SetFocus(m_hWnd);
    m_pGrid->m_bLockFocus = bOldLock;
    ::InvalidateRect(m_hWnd, NULL, FALSE);
  }
  ::ShowWindow(m_hWnd, SW_SHOW);
  CGXBCurrencyEdit::SendMessage(EM_SETREADONLY, CGXControl::IsReadOnly());
  ::UpdateWindow(m_hWnd);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  m_bSettingText = bOldSetting;
}

// ---- keys reaching the inactive cell

BOOL CGXCurrencyEdit::OnGridKeyDown(UINT nChar, UINT, UINT) {
  if (m_hWnd == NULL || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
  if (nChar == VK_SPACE) {
    double d = 0;
    BOOL bNeg = FALSE;
    if (m_pFormat->ParseValue(m_pGrid->GetValueRowCol(m_nRow, m_nCol), &d, &bNeg) && !CGXControl::IsReadOnly()) {
      m_dValue = d;
      m_bNegative = !bNeg;
      CString s;
      m_pFormat->FormatValue(m_dValue, s, m_bNegative);
      SetTextNoParse(s);
    }
    return TRUE;
  }
  if (nChar == VK_END || nChar == VK_HOME) {
    // Home and End open the editor. Draw is what places the window and gives it the focus, so a
    // repaint is requested when ScrollCellInView returns FALSE.
    if (OnStartEditing()) {
      if (!m_bInit) Init(m_nRow, m_nCol);
      SetActive(TRUE);
      if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
    }
    return TRUE;
  }
  return FALSE;
}

// The first printable character typed on an inactive cell starts editing and is passed on to the
// editor. It is posted, not sent, so it waits in the queue while the repaint below shows and
// focuses the window; it then replaces the selected text.
BOOL CGXCurrencyEdit::OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_hWnd == NULL) return FALSE;
  if (nChar >= 32 && nChar != 127 && !m_bActive) {
    if (CGXControl::IsReadOnly() || !OnStartEditing()) return FALSE;
    SetActive(TRUE);
    ::PostMessageA(m_hWnd, WM_CHAR, nChar, (LPARAM)nFlags * 65536 + (nRepCnt & 0xFFFF));
    // The editor takes the focus (selecting its text) before the character arrives.
    Refresh();
    if (GridWnd() != NULL) GridWnd()->UpdateWindow();
  }
  return FALSE;
}

BOOL CGXCurrencyEdit::OnGridSysKeyDown(UINT nChar, UINT, UINT) {
  if (m_hWnd == NULL) return FALSE;
  if (nChar == VK_UP) {
    ::SetFocus(m_hWnd);
  } else if (nChar == VK_DOWN && OnStartEditing()) {
    SetActive(TRUE);
    if (!m_bInit) Init(m_nRow, m_nCol);
    Refresh();
    // The cell is redrawn before the calculator opens, as the editor window gets its position and
    // size in Draw.
    m_pGrid->RedrawRowCol(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), 2, TRUE);
    if (GetBitmap()) ShowCalculator();
  }
  return FALSE;
}

BOOL CGXCurrencyEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Change notices count only from this control's own window and only during editing; those raised
  // while an inactive cell is loaded are ignored.
  if (m_hWnd != NULL && (HWND)lParam == m_hWnd && m_bActive && HIWORD(wParam) == EN_CHANGE) OnModifyCell();
  return CGXControl::OnCommand(wParam, lParam);
}

// ---- the editor window

LRESULT CGXCurrencyEdit::OnSetText(LPCSTR pszText) {
  // In parsing mode the text must be readable: otherwise 0 is returned and the old value stays.
  // This branch does not set the modified flag, so callers acting for the user, such as the
  // calculator result, set it themselves. The other branch takes the text unparsed and sets the
  // flag unless m_bSettingText is on.
  if (m_bParseOnSetText) {
    double d = 0;
    BOOL bNeg = FALSE;
    if (!m_pFormat->ParseValue(pszText, &d, &bNeg)) return 0;
    m_dValue = d;
    m_bNegative = bNeg;
    CString s;
    m_pFormat->FormatValue(m_dValue, s, m_bNegative);
    SetTextNoParse(s);
    return 1;
  }
  const LRESULT lr = ::DefWindowProcA(m_hWnd, WM_SETTEXT, 0, (LPARAM)pszText);
  if (!m_bSettingText) {
    SetModify(TRUE);
    OnModifyCell();
  }
  if (m_bPaintEnabled) ::InvalidateRect(m_hWnd, NULL, TRUE);
  return lr;
}

// Sorts the editor's keys into three groups: those handled here, those passed to the grid because
// they leave the cell, and those left to the base editor. TRUE covers the first two, and
// WindowProc then stops; FALSE lets the base class have the key.
BOOL CGXCurrencyEdit::OnEditorKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_bInit) m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  if (::GetKeyState(VK_CONTROL) < 0) return FALSE;  // the editor's own handling
  const int nLen = GetText().GetLength();
  BOOL bToGrid = FALSE;
  switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: bToGrid = TRUE; break;
    // Space flips the sign instead of typing a blank: 5 is read as size 5, not negative, and
    // becomes minus 5. Unreadable or read-only text stays as it is, but the key is still consumed.
    case VK_SPACE: {
      double d = 0;
      BOOL bNeg = FALSE;
      if (m_pFormat->ParseValue(GetText(), &d, &bNeg) && !CGXControl::IsReadOnly()) {
        m_dValue = d;
        m_bNegative = !bNeg;
        CString s;
        m_pFormat->FormatValue(m_dValue, s, m_bNegative);
        SetTextNoParse(s);
        SetModify(TRUE);
        OnModifyCell();
      }
      return TRUE;
    }
    // The arrow keys move within the text and leave the cell only at its ends: in a text of 6
    // characters, Left at caret 0 and Right at caret 6 go to the grid.
    case VK_LEFT: bToGrid = m_nCaret <= 0; break;
    case VK_RIGHT: bToGrid = m_nCaret >= nLen; break;
    case VK_INSERT:
      if (::GetKeyState(VK_SHIFT) < 0) {
        CGXControl::Paste();
        return TRUE;
      }
      return FALSE;
    case VK_DELETE:
      SetModify(TRUE);
      if (::GetKeyState(VK_SHIFT) < 0) ::SendMessageA(m_hWnd, WM_COMMAND, ID_EDIT_CUT, 0);
      else DoDelete();
      return TRUE;
    default:
      // Function keys belong to the grid except F2 and F4, which stay with the editor.
      if (nChar >= VK_F1 && nChar <= VK_F24 && nChar != VK_F2 && nChar != VK_F4) bToGrid = TRUE;
      break;
  }
  if (bToGrid) {
    m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
    return TRUE;
  }
  return FALSE;
}

// ---- mouse

int CGXCurrencyEdit::CharFromPoint(CPoint pt) {
  // Returns the character index under the point, or -1 when no cell is bound. The text, font,
  // alignment and wrapping must match what is on screen, or the caret would land on a different
  // character from the one clicked.
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL || !m_bInit) return -1;
  CString s;
  if (m_bActive && m_hWnd != NULL)
    s = GetText();
  else
    GetControlText(s, m_nRow, m_nCol, NULL, *pStyle);
  const CRect r = CGXStatic::GetCellRect(m_nRow, m_nCol, NULL, NULL);
  CClientDC dc(GridWnd());
  CFont* pOld = m_pGrid->LookupOrCreateFont(&dc, *pStyle, NULL);
  UINT nFormat = (pStyle->GetIncludeWrapText() && pStyle->GetWrapText()) ? (DT_WORDBREAK | DT_NOPREFIX)
                                                                           : (DT_SINGLELINE | DT_NOPREFIX);
  if (pStyle->GetIncludeHorizontalAlignment()) nFormat |= pStyle->GetHorizontalAlignment();
  if (pStyle->GetIncludeVerticalAlignment()) nFormat |= pStyle->GetVerticalAlignment();
  const int n = GXGetDrawingAndFormatting()->CalcCharIndexFromPoint(&dc, s, s.GetLength(), r.left, r.top, r.right,
                                                                    r.bottom, nFormat, pt.x, pt.y);
  // The old font goes back into the device context before dc is destroyed, so that the grid's font
  // is not left selected in it.
  if (pOld != NULL) dc.SelectObject(pOld);
  return n;
}

// A click on the bound cell puts the editor's caret under the mouse (selects everything
// when the click is beside the text), activating the cell first when the grid's activation
// flags say a click does.
BOOL CGXCurrencyEdit::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (m_hWnd != NULL && pParam != NULL) {
    const int p = CharFromPoint(pt);
    const WORD w = pParam->m_wActivateCell;
    // Flag 1 needs a hit on the text itself; flags 2 and 4 accept a click anywhere in the cell.
    // For a hit at index 3, SetSel(3, 3) places a bare caret; for -1, SetSel(0, -1) selects
    // everything.
    const BOOL bPlace = (p != -1 && (w & 1)) || (w & (2 | 4));
    if (bPlace) {
      if (!m_bActive && OnStartEditing()) SetActive(TRUE);
      if (m_bActive) SetSel(p == -1 ? 0 : p, p);
    }
    if (m_bActive && ::GetFocus() != m_hWnd) {
      Refresh();
      // The editor takes the focus when it is drawn, and taking the focus selects the whole
      // text: draw it now and put the caret back under the mouse.
      if (bPlace && GridWnd() != NULL) {
        GridWnd()->UpdateWindow();
        SetSel(p == -1 ? 0 : p, p);
      }
    }
  }
  CGXControl::LButtonUp(nFlags, pt, nHitState);
  return TRUE;
}

BOOL CGXCurrencyEdit::LButtonDblClk(UINT nFlags, CPoint pt) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  // A double-click starts editing only with flag 8 and only when the cell is not active yet;
  // otherwise the base class handles it alone.
  if (m_hWnd == NULL || m_bActive || pParam == NULL || (pParam->m_wActivateCell & 8) == 0)
    return CGXControl::LButtonDblClk(nFlags, pt);
  if (OnStartEditing()) {
    SetActive(TRUE);
    Refresh();
  }
  CGXControl::LButtonDblClk(nFlags, pt);
  return TRUE;
}

LRESULT CGXCurrencyEdit::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  int nOldStart = 0, nOldEnd = 0;
  // The selection is saved first because the base handling of the click clears it. With 2 to 5
  // selected and a click at 3, the selection is rebuilt for the hook and the caret then set to 3;
  // a click at 8 skips all this.
  OrderedSelection(nOldStart, nOldEnd);
  const BOOL bHadSel = HasSelection();
  const LRESULT lr = CGXBCurrencyEdit::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
  const int nClick = m_nCaret;
  if (bHadSel && !HasSelection() && nClick >= nOldStart && nClick <= nOldEnd) {
    // The selection is back for the hook, then the caret goes where the click was.
    SetSel(nOldStart, nOldEnd);
    m_pGrid->SpareFeatureC1(m_nRow, m_nCol);
    // The hook may have changed the current cell or ended the editing, so the caret is set only if
    // this cell is still bound, active and current.
    if (m_bInit && m_bActive && m_pGrid->IsCurrentCell(m_nRow, m_nCol)) SetSel(nClick, nClick);
  }
  return lr;
}

LRESULT CGXCurrencyEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: return OnLButtonDown(wParam, lParam);
    case WM_GETDLGCODE: return CGXBCurrencyEdit::WindowProc(message, wParam, lParam) | 0x83;
    // Reports the background as erased, so the system does not paint over it before the editor
    // draws.
    case WM_ERASEBKGND: return TRUE;
    case WM_SETTEXT: return OnSetText((LPCSTR)lParam);
    case GX_WM_CALCRESULT:
      if (CGXControl::IsReadOnly()) return 1;
      if (OnSetText((LPCSTR)lParam)) {
        SetModify(TRUE);
        OnModifyCell();
      }
      return 1;
    case WM_KEYDOWN:
      if (OnEditorKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam))) return 0;
      break;
    case WM_CHAR: {
      if (!m_bInit || !m_bActive || CGXControl::IsReadOnly() || wParam == 8) return 0;
      m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
      if (::GetKeyState(VK_CONTROL) < 0 || wParam == 13 || wParam == 10) return 0;
      // The text is compared before and after, since the editor may refuse a character; only a
      // real change marks the cell as modified.
      const CString strOld = GetText();
      CGXBCurrencyEdit::WindowProc(message, wParam, lParam);
      if (GetText() != strOld) SetModify(TRUE);
      m_pGrid->ProcessKeys(this, WM_CHAR, (UINT)wParam, LOWORD(lParam), HIWORD(lParam));
      return 0;
    }
    case WM_KILLFOCUS: {
      const LRESULT lr = CGXBCurrencyEdit::WindowProc(message, wParam, lParam);
      // The focus moving into the calculator popup is no loss of focus for the grid.
      if (!m_pGrid->m_bLockFocus && !GXGetDropDownTransition())
        m_pGrid->OnGridKillFocus(CWnd::FromHandle((HWND)wParam));
      return lr;
    }
    case WM_KEYUP:
    case WM_SYSCHAR:
    case WM_SYSKEYUP:
      // The grid gets these keys first; what it does not use goes to the default procedure,
      // bypassing the base editor.
      if (m_pGrid->ProcessKeys(this, message, (UINT)wParam, LOWORD(lParam), HIWORD(lParam))) return 0;
      return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    case WM_SYSKEYDOWN:
      if (m_pGrid->ProcessKeys(this, message, (UINT)wParam, LOWORD(lParam), HIWORD(lParam))) return 0;
      break;
    case WM_CONTEXTMENU: return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    default: break;
  }
  // Only messages that can change the text pay for a copy of it. A key arrives here only after
  // OnEditorKeyDown has declined it.
  const CString strBefore =
      (message == WM_KEYDOWN || message == WM_PASTE || message == WM_CUT || message == WM_UNDO) ? GetText() : CString();
  const LRESULT lr = CGXBCurrencyEdit::WindowProc(message, wParam, lParam);
  if ((message == WM_KEYDOWN || message == WM_PASTE || message == WM_CUT || message == WM_UNDO) &&
      GetText() != strBefore)
    SetModify(TRUE);
  return lr;
}

// ---- restyling and sorting

BOOL CGXCurrencyEdit::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                                 const CGXStyle* pOldStyle) {
  if (!CGXControl::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle)) return FALSE;
  // The editor needs refreshing only when the style was written to the current cell by overriding
  // or as a new one; other cells read their style when drawn.
  if ((mt != gxOverride && mt != gxApplyNew) || pStyle == NULL || !m_pGrid->IsCurrentCell(nRow, nCol)) return TRUE;
  // A new value reloads the cell only when the user has changed nothing, so unsaved input
  // survives. A new control type resets it in any case.
  if ((pStyle->GetIncludeValue() && !GetModify()) || pStyle->GetIncludeControl()) {
    Reset();
    return TRUE;
  }
  const CGXUserAttributeMap* pMap = pStyle->GetUserAttributeMap();
  if (!m_bInit || m_hWnd == NULL || pMap == NULL) return TRUE;
  // The editor takes the cell's whole style as it is now stored: the new attributes alone
  // would put every other currency attribute back to the user's defaults.
  CGXStyle* pCellStyle = CGXControl::GetStyle();
  // The loop relies on the currency attribute ids being consecutive. One attribute found is
  // enough, as ApplyStyleToEditor rebuilds the whole format.
  for (WORD nId = GX_IDS_UA_CURRENCY_ATTRIBUTES; nId <= GX_IDS_UA_CURRENCY_FRACDIGITS; ++nId)
    if (pMap->GetAttribute(nId) != NULL) {
      ApplyStyleToEditor(this, pCellStyle != NULL ? *pCellStyle : *pStyle);
      break;
    }
  return TRUE;
}

// Sorting compares the stored numbers in the cell's own decimal notation, so that a value
// the format reads sorts by its number printed with the cell's fractional digits.
BOOL CGXCurrencyEdit::GetSortKey(DWORD, DWORD, const void*, const CGXStyle& style, CString& sKey) {
  sKey = style.GetIncludeValue() ? style.GetValue() : CString();
  if (sKey.IsEmpty()) return TRUE;
  if (m_wndFormatter.GetSafeHwnd() == NULL && !CreateEditWindow(0)) return TRUE;
  ApplyStyleToEditor(&m_wndFormatter, style);
  // With a decimal comma and two fractional digits, the stored "1234.5" is read as "1234,5" and
  // gives the key "1234.50". Text that cannot be read stays as its own key.
  sKey = GXCurrencyCellLocalize(sKey, m_wndFormatter.m_pFormat->m_cDecimalSep);
  double d = 0;
  BOOL bNeg = FALSE;
  Format f = *m_wndFormatter.m_pFormat;
  f.m_nMaxIntDigits = -1;  // a stored value beyond the digit limit still sorts by its number
  if (f.ParseValue(sKey, &d, &bNeg)) sKey = StoredText(m_wndFormatter, bNeg ? -d : d);
  return TRUE;
}

// ---- find and replace

CString AFXAPI CGXCurrencyEdit::ReplaceInText(const CString& strText, const CString& strFind, CString strReplace,
                                              char cDecimalSep, BOOL bMatchCase, int* pnReplaced) {
  int nReplaced = 0;
  if (pnReplaced) *pnReplaced = 0;
  // An empty search text would match at the same position forever in the loop below.
  if (strFind.IsEmpty()) return strText;
  if (cDecimalSep && strFind.Find(cDecimalSep) >= 0 && strReplace.Find(cDecimalSep) < 0) strReplace += ".";
  // Upper-case copies serve only for searching; the result is cut from the original text at the
  // same positions, so its case is kept.
  CString strHay = strText, strNeedle = strFind;
  if (!bMatchCase) {
    strHay.MakeUpper();
    strNeedle.MakeUpper();
  }
  CString strResult;
  int nPos = 0;
  // The search goes on behind each match in the original text, so inserted text is never searched
  // again: replacing "1" by "11" in "1121" gives "1111211" with three replacements.
  for (int nAt; (nAt = strHay.Find(strNeedle, nPos)) >= 0; nPos = nAt + strNeedle.GetLength()) {
    strResult += strText.Mid(nPos, nAt - nPos);
    strResult += strReplace;
    ++nReplaced;
  }
  strResult += strText.Mid(nPos);
  if (pnReplaced) *pnReplaced = nReplaced;
  return strResult;
}

BOOL CGXCurrencyEdit::FindText(const void* pFindInfo, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell) {
  const GX_FR_STATE* pState = static_cast<const GX_FR_STATE*>(pFindInfo);
  if (pState == NULL || pState->m_strFind.IsEmpty() || m_hWnd == NULL) return FALSE;
  CString strFind = pState->m_strFind;
  if (IsBoundTo(nRow, nCol) && m_bActive && m_pGrid->IsCurrentCell(nRow, nCol)) {
    const CString& strSymbol = m_pFormat->m_strSymbol;
    // A leading currency symbol is dropped from the search text, so "$12" looks for "12" in the
    // active editor. A search for the symbol alone finds nothing here.
    if (!strSymbol.IsEmpty() && strFind.Left(strSymbol.GetLength()) == strSymbol)
      strFind = strFind.Mid(strSymbol.GetLength());
    if (strFind.IsEmpty()) return FALSE;
    CString strText = GetText();
    strText.MakeUpper();
    strFind.MakeUpper();
    // The search starts at the lower end of the selection, or at the caret. Find next moves on by
    // one character first, or it would return the match already selected; a double-byte character
    // counts as two.
    int nStart = m_nSelStart >= 0 ? std::min(m_nSelStart, m_nSelEnd) : m_nCaret;
    if (!bCurrentPos && nStart < strText.GetLength())
      nStart += ::IsDBCSLeadByte((BYTE)strText[nStart]) ? 2 : 1;
    const int nAt = strText.Find(strFind, std::max(0, nStart));
    if (nAt < 0) return FALSE;
    if (bSetCell) SetSel(nAt, nAt + strFind.GetLength());
    return TRUE;
  }
  CGXStyle* pComposed = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
  CString strText;
  GetControlText(strText, nRow, nCol, NULL, *pComposed);
  m_pGrid->RecycleStyle(pComposed);
  if (!pState->m_bCase) {
    strText.MakeUpper();
    strFind.MakeUpper();
  }
  const int nAt = strText.Find(strFind);
  if (nAt < 0) return FALSE;
  if (bSetCell) {
    m_pGrid->ScrollCellInView(nRow, nCol, 2, FALSE);
    // The cell must be current before SetActive and SetSel, because both act on the cell the
    // control is bound to.
    m_pGrid->SetCurrentCell(nRow, nCol, 36);
    SetActive(TRUE);
    SetSel(nAt, nAt + strFind.GetLength());
    Refresh();
  }
  return TRUE;
}

// Replaces in the cell's text and stores the number the result reads as. The active cell's
// text before its selection start stays as it is; other cells use their display text.
BOOL CGXCurrencyEdit::ReplaceAll(const void* pFindInfo, DWORD nRow, DWORD nCol) {
  const GX_FR_STATE* pState = static_cast<const GX_FR_STATE*>(pFindInfo);
  if (pState == NULL || pState->m_strFind.IsEmpty()) return FALSE;
  if (m_wndFormatter.GetSafeHwnd() == NULL && !CreateEditWindow(0)) return FALSE;
  const BOOL bActive = IsBoundTo(nRow, nCol) && m_bActive && m_hWnd != NULL && m_pGrid->IsCurrentCell(nRow, nCol);
  CString strKeep, strText;
  if (bActive) {
    const CString strAll = GetText();
    const int nStart = m_nSelStart >= 0 ? std::min(m_nSelStart, m_nSelEnd) : m_nCaret;
    strKeep = strAll.Left(std::max(0, nStart));
    strText = strAll.Mid(std::max(0, nStart));
    // The formatter takes the editor's format, so the result is parsed and stored by the same
    // rules the user sees while typing.
    m_wndFormatter.SetFormat(*m_pFormat);
  } else {
    CGXStyle* pComposed = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
    GetControlText(strText, nRow, nCol, NULL, *pComposed);
    ApplyStyleToEditor(&m_wndFormatter, *pComposed);
    m_pGrid->RecycleStyle(pComposed);
    // An empty cell is searched as "0", so replacing "0" by "5" gives it the value 5. If nothing
    // matches, it stays empty.
    if (strText.IsEmpty()) strText = "0";
  }
  int nReplaced = 0;
  const CString strResult = strKeep + ReplaceInText(strText, pState->m_strFind, pState->m_strReplace,
                                                    m_wndFormatter.m_pFormat->m_cDecimalSep, pState->m_bCase, &nReplaced);
  if (nReplaced == 0) return FALSE;
  Format f = *m_wndFormatter.m_pFormat;
  double d = 0;
  BOOL bNeg = FALSE;
  // A result that is no longer a readable number is refused as a whole, and the cell keeps its
  // value.
  if (!f.ParseValue(strResult, &d, &bNeg)) return FALSE;
  if (bActive) SetActive(FALSE);
  return m_pGrid->SetValueRange(CGXRange(nRow, nCol, nRow, nCol), StoredText(m_wndFormatter, bNeg ? -d : d),
                                gxOverride, 0, 2);
}

// ---- registration

static CGXControl* GXCreateCurrencyEdit(CGXGridCore* pGrid, WORD nId) {
  CGXCurrencyEdit* p = new CGXCurrencyEdit(pGrid, nId);
  // The editor windows need the grid window as parent. If that does not exist yet, the control
  // starts without them, and Init or the first use of the formatter creates them.
  if (pGrid->GridWnd() != NULL && pGrid->GridWnd()->GetSafeHwnd() != NULL) p->CreateEditWindow(WS_CHILD);
  return p;
}

void AFXAPI GXRegisterCurrencyControl() {
  GXRegisterUserAttributeRegistrar(CGXCurrencyEdit::AddUserAttributes);
  GXRegisterControlCreator(GX_IDS_CTRL_CURRENCY, GXCreateCurrencyEdit);
}
