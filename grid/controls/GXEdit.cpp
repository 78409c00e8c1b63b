/*
 * Edits the current grid cell in place through a native EDIT window. Init binds the control to a
 * cell and loads its text, Draw places and shows the window, and Store writes a changed text back
 * to the grid. Input reaches it from the grid while the cell is inactive and from its own
 * WindowProc afterwards; both ways lead through SetActive and the replace methods. The window
 * counts UTF-16 units while the strings here count ANSI bytes, so selections are converted between
 * them. UpdateEditStyle may destroy and recreate the window, so m_hWnd has to be read again after
 * calls that can reach it.
 */
#include "GXEdit.h"
#include "GXFindReplace.h"
#include "GXFindReplaceState.h"

#include <algorithm>
#include <mbstring.h>

#include <cstdio>
#include <cstdlib>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXUserAttribute.h"

IMPLEMENT_DYNAMIC(CGXEditControl, CEdit)

const CGXControlClass CGXEditControl::ctlCGXEditControl = {"CGXEditControl", &CGXStatic::ctlCGXStatic};
// Shared by all edit controls: WM_IME_STARTCOMPOSITION sets it, and while it is TRUE Draw leaves
// the active editor alone. Init clears it, so a composition left open in one cell does not stop
// the drawing of the next.
BOOL CGXEditControl::s_bImeComposing = FALSE;

CGXEditControl::CGXEditControl(CGXGridCore* pGrid, UINT nID)
    : CGXStatic(pGrid, (WORD)nID), m_bAutoSize(FALSE), m_bVertScrollBar(FALSE), m_nID(nID), m_bActive(FALSE),
      m_dwEditStyle(0), m_nAlign(0), m_bUpdatingStyle(FALSE), m_nLineHeight(0), m_nMaxCharWidth(0),
      m_bAllowEnter(FALSE), m_bWrapText(FALSE), m_bRTLReading(FALSE), m_bInsertingPending(FALSE), m_nLimitText(0),
      m_bSpanChanged(FALSE) {}

// The window goes while the object is still a CGXEditControl, so its own WindowProc handles the
// last messages. The raised m_bLockFocus keeps a WM_KILLFOCUS sent during the destruction from
// being reported to the grid. The font goes last because the window may still use it.
CGXEditControl::~CGXEditControl() {
  if (m_hWnd != NULL) {
    const BOOL bOld = m_pGrid->m_bLockFocus;
    m_pGrid->m_bLockFocus = TRUE;
    DestroyWindow();
    m_pGrid->m_bLockFocus = bOld;
  }
  m_font.DeleteObject();
}

// ---- text of the window

CString CGXEditControl::WindowText() const {
  CString s;
  const int n = m_hWnd != NULL ? ::GetWindowTextLengthA(m_hWnd) : 0;
  if (n > 0) {
    ::GetWindowTextA(m_hWnd, s.GetBuffer(n + 1), n + 1);
    // ReleaseBuffer takes the length from the terminating zero, so a reported length larger than
    // the real text does no harm.
    s.ReleaseBuffer();
  }
  return s;
}

std::wstring CGXEditControl::WindowTextW() const {
  const int n = m_hWnd != NULL ? ::GetWindowTextLengthW(m_hWnd) : 0;
  if (n <= 0) return std::wstring();
  std::wstring w((size_t)n + 1, L'\0');
  const int nGot = ::GetWindowTextW(m_hWnd, &w[0], n + 1);
  // Drops the place kept for the terminator, and anything beyond what was really copied.
  w.resize((size_t)(nGot > 0 ? nGot : 0));
  return w;
}

// Converts the window's selection to byte offsets by measuring the ANSI form of the text before
// each end. With one double-byte character between two single-byte ones, a caret behind the second
// character is unit 2 but byte 3. Offsets past the text are clamped, and without a window both
// results are 0.
void CGXEditControl::SelBytes(int& nStart, int& nEnd) const {
  DWORD s = 0, e = 0;
  if (m_hWnd != NULL) EditSend(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
  const std::wstring w = WindowTextW();
  auto bytes = [&w](DWORD n) {
    const int nUnits = (int)(n < w.size() ? n : w.size());
    return nUnits > 0 ? ::WideCharToMultiByte(CP_ACP, 0, w.data(), nUnits, NULL, 0, NULL, NULL) : 0;
  };
  nStart = bytes(s);
  nEnd = bytes(e);
}

// The reverse of SelBytes: counts the UTF-16 units in the first nBytes bytes of the text, clamped
// to its length. Zero and negative values pass through unchanged, so -1 keeps its meaning for
// EM_SETSEL.
int CGXEditControl::UnitsFromBytes(int nBytes) const {
  if (nBytes <= 0) return nBytes;
  const CString s = WindowText();
  const int n = nBytes < s.GetLength() ? nBytes : s.GetLength();
  return n > 0 ? ::MultiByteToWideChar(CP_ACP, 0, s, n, NULL, 0) : 0;
}

// Takes byte offsets. A negative nEnd selects up to the end of the text, so 0 and -1 select
// everything.
void CGXEditControl::SetSelBytes(int nStart, int nEnd) {
  EditSend(EM_SETSEL, (WPARAM)UnitsFromBytes(nStart), (LPARAM)(nEnd < 0 ? -1 : UnitsFromBytes(nEnd)));
}

// Builds the text an insertion would give without touching the window, so that callers can test it
// first. Inserting "x" into "1234" with bytes 1 to 3 selected gives "1x4".
CString CGXEditControl::TextWithSelReplaced(const CString& sInsert) const {
  int s, e;
  SelBytes(s, e);
  const CString t = WindowText();
  return t.Left(s) + sInsert + t.Mid(e);
}

// The cell's floating span is marked and evaluated at once with the window's text; TRUE when
// the span changed.
BOOL CGXEditControl::MarkFloatSpan() {
  if (!m_bInit) return FALSE;
  const CGXRange cell(m_nRow, m_nCol, m_nRow, m_nCol);
  CGXRange before, after;
  const BOOL bBefore = m_pGrid->GetFloatCellsRange(m_nRow, m_nCol, before) != NULL;
  m_pGrid->DelayFloatCells(cell, (DWORD)-1);
  m_pGrid->RecalcSpannedCellsInView(&cell, m_pGrid->GetFrozenRows(), m_pGrid->GetFrozenCols(), m_pGrid->GetTopRow(),
                                    m_pGrid->GetLeftCol(), m_pGrid->GetLastVisibleRow(), m_pGrid->GetLastVisibleCol(),
                                    FALSE, FALSE, FALSE);
  const BOOL bAfter = m_pGrid->GetFloatCellsRange(m_nRow, m_nCol, after) != NULL;
  // A span that appears or vanishes counts as a change. The two ranges are compared only when the
  // cell had a span both before and after.
  return bBefore != bAfter || (bAfter && !(before == after));
}

// ---- numbers

BOOL CGXEditControl::IsNumericFormat(const CGXStyle& style) {
  // A style without a format of its own is not numeric, so its text is handled as plain text.
  if (!style.GetIncludeFormat()) return FALSE;
  const unsigned f = style.GetFormat();
  return (f >= 1 && f <= 5) || f == 23 || f == 28;
}

// Rewrites a number typed in the user's notation into the stored form, which has a point as
// separator. On FALSE neither the text nor *pd has been assigned, and the callers go on to store
// the text as an expression.
BOOL CGXEditControl::NormalizeNumber(CString& sText, const CGXStyle& style, double* pd) {
  double d = 0;
  if (!IsNumericFormat(style) || !GXGetDrawingAndFormatting()->ParseCellNumber(sText, d)) return FALSE;
  char buf[64];
  // At most 14 significant digits are kept, which hides binary rounding noise: 0.1 + 0.2 becomes
  // "0.3". The output of snprintf follows the C locale, so a separator such as a comma is turned
  // into a point below: "1234,5" becomes "1234.5".
  snprintf(buf, sizeof(buf), "%.14g", d);
  const char cSep = GXGetAppData()->m_cDecimalSeparator[0];
  if (cSep != 0 && cSep != '.')
    for (char* p = buf; *p; ++p)
      if (*p == cSep) *p = '.';
  sText = buf;
  if (pd != NULL) *pd = d;
  return TRUE;
}

// The counterpart of NormalizeNumber for showing a stored number: with a comma as separator
// "1234.5" becomes "1234,5". TRUE tells that the format is numeric, even when nothing had to be
// replaced.
BOOL CGXEditControl::LocalizeNumber(CString& sText, const CGXStyle& style) {
  if (!IsNumericFormat(style)) return FALSE;
  const char cSep = GXGetAppData()->m_cDecimalSeparator[0];
  const int i = sText.Find('.');
  if (cSep != 0 && cSep != '.' && i >= 0) sText.SetAt(i, cSep);
  return TRUE;
}

// ---- window

BOOL CGXEditControl::CreateEditWindow(DWORD dwStyle, const RECT* pRect) {
  const CRect r = pRect != NULL ? CRect(*pRect) : CRect(0, 0, 0, 0);
  // WS_CHILD is added here, so Init can pass 0 and get an invisible window without size that Draw
  // places later.
  return CreateEx(m_bRTLReading ? WS_EX_RTLREADING : 0, "EDIT", NULL, dwStyle | WS_CHILD, r, GridWnd(), m_nID);
}

// Derives the window style from the current text, font and cell settings, and returns in rect the
// formatting rectangle that goes with it. It measures the existing window, so m_hWnd must be valid
// and already have its final size.
DWORD CGXEditControl::CalcEditStyle(CRect& rect, int nLineHeight) {
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  const CString sText = WindowText();
  SIZE ext = {0, 0};
  if (HDC hdc = ::GetDC(m_hWnd)) {
    HGDIOBJ hOld = m_font.m_hObject != NULL ? ::SelectObject(hdc, m_font.m_hObject) : NULL;
    ::GetTextExtentPoint32A(hdc, sText, sText.GetLength(), &ext);
    if (hOld != NULL) ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
  }
  DWORD dw = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | (DWORD)m_nAlign;
  if (m_bAllowEnter) dw |= ES_WANTRETURN;
  // Three cases: wrapping with a scroll bar, wrapping in a cell that is high enough, and one line
  // that scrolls sideways. With a line height of 15 the second case needs a client height above
  // 20, since a third of a line is taken off first.
  if (m_bWrapText && m_bVertScrollBar) {
    dw |= WS_VSCROLL;
  } else if (m_bWrapText && rc.Height() - nLineHeight / 3 > nLineHeight) {
    // a cell high enough for more than one line wraps its text
  } else {
    // In a multiline edit window ES_AUTOHSCROLL turns word wrap off, so it is set only when the
    // text is to stay on one line.
    dw |= ES_AUTOHSCROLL;
    // Centered and right-aligned multiline windows cannot scroll sideways, so a text that nearly
    // fills the width is shown left-aligned. With a width of 100 and a widest character of 12 this
    // starts at 89 pixels.
    if (ext.cx > rc.Width() - m_nMaxCharWidth) dw &= ~(DWORD)(ES_CENTER | ES_RIGHT);
  }
  rect = rc;
  // Keeps room for one full line plus a pixel even when the cell is lower than its font.
  if (rect.Height() < nLineHeight + 1) rect.bottom = rect.top + nLineHeight + 1;
  return dw;
}

void CGXEditControl::KeepCaretLineVisible(BOOL bRebuilt) {
  const int nLine = (int)EditSend(EM_LINEFROMCHAR, (WPARAM)-1);
  const int nFirst = (int)EditSend(EM_GETFIRSTVISIBLELINE);
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  // The line height is 0 until Draw has measured the font, hence the test before the division.
  const int nPerPage = m_nLineHeight > 0 ? rc.Height() / m_nLineHeight : 0;
  const int nLast = nPerPage < 0 ? nFirst : nFirst + nPerPage;
  (void)bRebuilt;
  int nScroll = 0;
  if (nLine < nFirst) nScroll = nLine - nFirst;
  else if (nLine > nLast) nScroll = nLine - nLast;
  if (nScroll != 0) {
    ::HideCaret(m_hWnd);
    EditSend(EM_LINESCROLL, 0, nScroll);
    ::ShowCaret(m_hWnd);
  }
  EditSend(EM_SCROLLCARET);
}

// An edit window does not take up changes to styles such as ES_AUTOHSCROLL or the alignment after
// its creation, so a changed style means a new window with the state of the old one. TRUE tells
// that the window was replaced, or lost if the creation failed, and that the old handle is gone.
BOOL CGXEditControl::UpdateEditStyle() {
  // Creating the visible replacement sends WM_SHOWWINDOW, whose handler calls this method again;
  // the flag stops that inner call.
  if (m_bUpdatingStyle || m_hWnd == NULL) return FALSE;
  CRect rect;
  const DWORD dwNew = CalcEditStyle(rect, m_nLineHeight);
  const BOOL bRTL = (::GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
  // With an unchanged style the window stays and only its formatting rectangle and scroll position
  // are brought up to date.
  if (dwNew == m_dwEditStyle && bRTL == m_bRTLReading) {
    EditSend(EM_SETRECTNP, 0, (LPARAM)&rect);
    KeepCaretLineVisible(FALSE);
    return FALSE;
  }
  m_bUpdatingStyle = TRUE;
  // Everything the new window has to take over is read before the old one is shrunk and destroyed.
  // The window rectangle is mapped to the grid's client coordinates because a child window is
  // created in those.
  const BOOL bModified = GetModify();
  const BOOL bReadOnly = HasWindowStyle(ES_READONLY);
  CRect rWnd;
  ::GetWindowRect(m_hWnd, &rWnd);
  ::MapWindowPoints(NULL, GridWnd()->GetSafeHwnd(), (LPPOINT)&rWnd, 2);
  const CString sText = WindowText();
  DWORD s = 0, e = 0;
  EditSend(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
  // Destroying the focused window and focusing its successor would otherwise look to the grid like
  // a loss of focus. The lock therefore lasts until after SetFocus.
  const BOOL bOldLock = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  ::HideCaret(m_hWnd);
  ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  DestroyWindow();
  m_dwEditStyle = dwNew;
  CreateEditWindow(dwNew, &rWnd);
  if (m_hWnd != NULL) {
    EditSend(EM_SETRECT, 0, (LPARAM)&rect);
    if (m_font.m_hObject != NULL) EditSend(WM_SETFONT, (WPARAM)m_font.m_hObject, FALSE);
    ::SetWindowTextA(m_hWnd, sText);
    EditSend(EM_SETSEL, s, e);
    // A new window starts unmodified. Without this the user's earlier changes would no longer
    // count in Store.
    SetModify(bModified);
    EditSend(EM_SETREADONLY, bReadOnly);
    EditSend(EM_LIMITTEXT, (WPARAM)m_nLimitText);
  }
  // Cleared before SetFocus, so the WM_SETFOCUS handler can run UpdateEditStyle on the new window;
  // if the style matches, that call only adjusts the rectangle and the scroll position.
  m_bUpdatingStyle = FALSE;
  if (m_hWnd != NULL) {
    ::HideCaret(m_hWnd);
    ::UpdateWindow(m_hWnd);
    ::ShowCaret(m_hWnd);
    EditSend(EM_SCROLLCARET);
    ::SetFocus(m_hWnd);
    KeepCaretLineVisible(TRUE);
  }
  m_pGrid->m_bLockFocus = bOldLock;
  // An active control needs a window, so a failed creation ends the active state.
  if (m_hWnd == NULL) m_bActive = FALSE;
  return TRUE;
}

// Finds the character by laying out the text in the cell as DrawText formats describe it, not by
// asking the window, which may be hidden or without size while the cell is inactive. Callers pass
// the result to SetSelBytes as a byte offset and take a negative value as a miss.
int CGXEditControl::CharFromPoint(CPoint pt) {
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL || m_hWnd == NULL) return -1;
  const CRect r = GetCellRect(m_nRow, m_nCol, NULL, NULL);
  CWnd* pGridWnd = GridWnd();
  CClientDC dc(pGridWnd);
  CFont* pOld = m_pGrid->LookupOrCreateFont(&dc, *pStyle, NULL);
  UINT nFormat = (pStyle->GetIncludeWrapText() && pStyle->GetWrapText()) ? (DT_WORDBREAK | DT_NOPREFIX)
                                                                           : (DT_SINGLELINE | DT_NOPREFIX);
  if (pStyle->GetIncludeHorizontalAlignment()) nFormat |= pStyle->GetHorizontalAlignment();
  if (pStyle->GetIncludeVerticalAlignment()) nFormat |= pStyle->GetVerticalAlignment();
  const CString s = WindowText();
  const int n = GXGetDrawingAndFormatting()->CalcCharIndexFromPoint(&dc, s, s.GetLength(), r.left, r.top, r.right,
                                                                    r.bottom, nFormat, pt.x, pt.y);
  // The lookup left the cell's font selected in dc, so the former font goes back before dc is
  // released.
  if (pOld != NULL) dc.SelectObject(pOld);
  return n;
}

// ---- state

void CGXEditControl::SetActive(BOOL bActive) {
  // The step from inactive to active drops the held style and fetches it again; activating an
  // active control does not. Without a window the control stays inactive whatever is asked.
  if (bActive && m_hWnd != NULL && !m_bActive) {
    m_bActive = TRUE;
    FreeStyle(TRUE);
    CGXControl::GetStyle();
  } else {
    m_bActive = bActive && m_hWnd != NULL;
  }
  if (m_hWnd != NULL) MarkFloatSpan();
}

void CGXEditControl::SetModify(BOOL bModified) {
  if (m_hWnd != NULL) EditSend(EM_SETMODIFY, bModified);
}

BOOL CGXEditControl::GetModify() { return m_hWnd != NULL && EditSend(EM_GETMODIFY) != 0; }

void CGXEditControl::Init(DWORD nRow, DWORD nCol) {
  s_bImeComposing = FALSE;
  const BOOL bHadWindow = m_hWnd != NULL;
  CGXControl::Init(nRow, nCol);
  // Neither style nor size matters yet: Draw gives the window its place, and UpdateEditStyle
  // replaces it by one with the proper style.
  if (m_hWnd == NULL) CreateEditWindow(0, NULL);
  // The base could not activate a control without a window: the first binding asks again.
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (!bHadWindow && m_hWnd != NULL && pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && OnStartEditing())
    SetActive(TRUE);
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return;
  // The stored number has a point as separator, so it is localized before it is shown.
  CString s = m_pGrid->GetStoredValueRowCol(nRow, nCol);
  LocalizeNumber(s, *pStyle);
  m_bAutoSize = pStyle->GetIncludeAutoSize() ? pStyle->GetAutoSize() : FALSE;
  SetValue(s);
  if (m_hWnd != NULL) {
    EditSend(EM_SETSEL, 0, -1);
    EditSend(EM_SCROLLCARET);
    if (m_bActive) EditSend(EM_LINESCROLL, 0, 255);
  }
  // Loading the cell's value is no change by the user. The flag is cleared last so that Store does
  // not write back an untouched cell.
  SetModify(FALSE);
}

void CGXEditControl::SetValue(LPCSTR pszValue) {
  if (m_hWnd == NULL || !m_bInit) return;
  CGXGridParam* pParam = m_pGrid->GetParam();
  CString s;
  // With option bit 1 the window gets the given or stored text as it is; otherwise GetControlText
  // prepares it. A NULL pszValue stands for the cell's stored value in the first case.
  if (pParam != NULL && (pParam->m_wDisplayValueOptions & 1) != 0)
    s = pszValue != NULL ? CString(pszValue) : m_pGrid->GetStoredValueRowCol(m_nRow, m_nCol);
  else
    GetControlText(s, m_nRow, m_nCol, pszValue, *CGXControl::GetStyle());
  ::SetWindowTextA(m_hWnd, s);
  if (m_bActive) MarkFloatSpan();
}

// Returns TRUE when there is nothing to save, so an unmodified cell does not block its caller.
// Otherwise the result is that of the grid's own write.
BOOL CGXEditControl::Store() {
  CString s;
  if (m_pStyle == NULL || !GetModify() || !GetValue(s)) return TRUE;
  // The text and the style are secured before the next two calls: GetCurrentText reads the window
  // only while the control is active, and FreeStyle gives up the held style that NormalizeNumber
  // still needs.
  const CGXStyle styleCopy = *m_pStyle;
  SetActive(FALSE);
  FreeStyle(TRUE);
  const CGXRange cell(m_nRow, m_nCol, m_nRow, m_nCol);
  // A number is written as normalized text together with its value type; anything else goes
  // through SetExpressionRowCol.
  if (NormalizeNumber(s, styleCopy)) {
    CGXStyle style;
    style.SetValue(s);
    style.SetValueType(1);
    return m_pGrid->SetStyleRange(cell, style, gxOverride, 0, 2);
  }
  return m_pGrid->SetExpressionRowCol(m_nRow, m_nCol, s, 1);
}

BOOL CGXEditControl::OnEndEditing() {
  if (!CGXControl::OnEndEditing()) return FALSE;
  MarkFloatSpan();
  return TRUE;
}

BOOL CGXEditControl::CanFloatCell(DWORD, DWORD, const CGXStyle& style, BOOL bFloat) {
  // With bFloat set the cell must hold a value, without it the cell must be empty. For one style
  // exactly one of the two questions is answered with TRUE.
  return bFloat ? !style.GetValue().IsEmpty() : style.GetValue().IsEmpty();
}

// ---- drawing

void CGXEditControl::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle) {
  // Other cells, the inactive cell and printing use the static drawing; past this point the window
  // itself shows the text.
  if (!IsBoundTo(nRow, nCol) || !m_bActive || m_pGrid->IsPrinting() || m_hWnd == NULL) {
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    return;
  }
  // Hiding, moving or replacing the window now would disturb the input method's composition.
  if (s_bImeComposing) return;
  CGXStyle* pStyle = CGXControl::GetStyle();
  CRect rText = GetCellRect(nRow, nCol, &rect, NULL);
  if (m_bSpanChanged && ::IsWindowVisible(m_hWnd)) {
    ::MoveWindow(m_hWnd, rText.left, rText.top, rText.Width(), rText.Height(), TRUE);
    ClipToScrollingPart(nRow, nCol);  // the window may have grown under the frozen cells
    DrawBackground(pDC, rect, *pStyle, TRUE);
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    m_bSpanChanged = FALSE;
    return;
  }
  // The window still refers to the font of the previous drawing. It is hidden before that font is
  // deleted and gets the new one further down.
  Hide();
  m_font.DeleteObject();
  CGXFont font = pStyle->GetFont();
  const int nZoom = m_pGrid->GetZoom();
  // The font follows the zoom of the grid: 10 at 150 percent becomes 15.
  if (nZoom != 100 && nZoom > 0) font.SetSize(font.GetSize() * nZoom / 100.0);
  LOGFONTA lf = font.GetLogFont();
  // Rotated text is edited horizontally.
  lf.lfOrientation = lf.lfEscapement = 0;
  m_font.CreateFontIndirect(&lf);
  TEXTMETRICA tm = {};
  if (HDC hdc = ::GetDC(m_hWnd)) {
    HGDIOBJ hOld = ::SelectObject(hdc, m_font.m_hObject);
    ::GetTextMetricsA(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
  }
  m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
  m_nMaxCharWidth = tm.tmMaxCharWidth;

  const BOOL bWrap = pStyle->GetIncludeWrapText() && pStyle->GetWrapText();
  // An edit window has no vertical alignment, so the window itself is moved inside the cell. With
  // a cell height of 40 and a line of 16, centering moves the top down by 12, and the bottom is
  // then cut to 16 below it. Text higher than the cell starts at the top.
  if (!bWrap && pStyle->GetIncludeVerticalAlignment()) {
    const DWORD va = pStyle->GetVerticalAlignment();
    if (va == DT_VCENTER) {
      const int d = (rText.Height() - m_nLineHeight) / 2;
      if (d >= 0) rText.top += d;
    } else if (va == DT_BOTTOM && rText.bottom - m_nLineHeight > rText.top) {
      rText.top = rText.bottom - m_nLineHeight;
    }
  }
  if (!bWrap && rText.bottom > rText.top + m_nLineHeight) rText.bottom = rText.top + m_nLineHeight;
  const DWORD ha = pStyle->GetIncludeHorizontalAlignment() ? pStyle->GetHorizontalAlignment() : DT_LEFT;
  if (ha == DT_RIGHT) rText.right += 1;

  // A one-line window may cover just a part of the cell, so the whole cell gets its background
  // first.
  DrawBackground(pDC, rect, *pStyle, TRUE);
  EditSend(WM_SETFONT, (WPARAM)m_font.m_hObject, FALSE);
  ::SetWindowPos(m_hWnd, NULL, rText.left, rText.top, rText.Width(), rText.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  m_nAlign = ha == DT_CENTER ? ES_CENTER : ha == DT_RIGHT ? ES_RIGHT : ES_LEFT;
  // The scroll bar and auto size settings keep their former value when the style does not include
  // them, whereas the settings after them are determined anew at each drawing.
  if (pStyle->GetIncludeVerticalScrollbar()) m_bVertScrollBar = pStyle->GetVerticalScrollbar();
  if (pStyle->GetIncludeAutoSize()) m_bAutoSize = pStyle->GetAutoSize();
  m_bAllowEnter = pStyle->GetIncludeAllowEnter() && pStyle->GetAllowEnter();
  m_bWrapText = bWrap;
  m_bRTLReading = atoi(pStyle->GetUserAttribute(GX_IDS_UA_RTLREADING).GetValueText()) != 0;

  SetActive(TRUE);
  HWND hGrid = GridWnd()->GetSafeHwnd();
  const BOOL bOldLock = m_pGrid->m_bLockFocus;
  // The window takes the focus only from the grid itself, so a redraw does not pull it away from
  // another window. The lock hides this inner move from the grid.
  if (::GetFocus() == hGrid) {
    m_pGrid->m_bLockFocus = TRUE;
    ::SetFocus(m_hWnd);
    m_pGrid->m_bLockFocus = bOldLock;
  }
  // Zero makes EM_LIMITTEXT fall back to the largest limit the edit window allows.
  m_nLimitText = pStyle->GetIncludeMaxLength() ? pStyle->GetMaxLength() : 0;
  EditSend(EM_LIMITTEXT, (WPARAM)m_nLimitText);
  // Has to follow the size, font, alignment and flags set above, since CalcEditStyle works from
  // them. The window may be a new one afterwards, or gone.
  UpdateEditStyle();
  if (m_hWnd == NULL) return;
  ::ShowWindow(m_hWnd, SW_SHOW);
  // Showing the window can replace it through WM_SHOWWINDOW, so the read-only state and the
  // clipping are applied to the window that remains. UpdateEditStyle does not carry a region over.
  EditSend(EM_SETREADONLY, IsReadOnly());
  ClipToScrollingPart(nRow, nCol);
  ::UpdateWindow(m_hWnd);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

void CGXEditControl::ClipToScrollingPart(DWORD nRow, DWORD nCol) { GXClipEditorToScrollingPart(m_pGrid, m_hWnd, nRow, nCol); }

// An editor window over a cell that reaches under the frozen rows or columns is clipped by a
// window region to the scrolling part, so that its own painting (typing, caret) never covers
// the frozen cells; a window wholly in view loses its region. The editor of a span with rows
// or columns scrolled out between its visible panes (a block that begins in the frozen part)
// is clipped to the span's visible cells, which keeps it off the headers and its neighbours.
void AFXAPI GXClipEditorToScrollingPart(CGXGridCore* pGrid, HWND hEditor, DWORD nRow, DWORD nCol) {
  CWnd* pGridWnd = pGrid->GridWnd();
  HWND hGrid = pGridWnd != NULL ? pGridWnd->GetSafeHwnd() : NULL;
  if (hGrid == NULL || hEditor == NULL) return;
  CRect rWnd;
  ::GetWindowRect(hEditor, &rWnd);
  ::MapWindowPoints(NULL, hGrid, (LPPOINT)&rWnd, 2);
  const DWORD nFrozenRows = pGrid->GetFrozenRows();
  const DWORD nFrozenCols = pGrid->GetFrozenCols();
  const CRect rFrozen = pGrid->CalcRectFromRowCol(0, 0, nFrozenRows, nFrozenCols);
  CRect rVisible;
  ::GetClientRect(hGrid, &rVisible);
  CGXRange span;
  if (pGrid->GetCellRangeRowCol(nRow, nCol, span) == NULL) span = CGXRange(nRow, nCol, nRow, nCol);
  const DWORD nTop = pGrid->GetTopRow(), nLeft = pGrid->GetLeftCol();
  // The span begins in the frozen rows, ends below them, and rows between its two visible parts
  // are scrolled out. With 2 frozen rows, a span over rows 2 to 6 and top row 5, rows 3 and 4 are
  // missing; with top row 3 none are.
  const BOOL bRowsCut = span.top <= nFrozenRows && span.bottom > nFrozenRows && nTop > nFrozenRows + 1;
  const BOOL bColsCut = span.left <= nFrozenCols && span.right > nFrozenCols && nLeft > nFrozenCols + 1;
  if (bRowsCut || bColsCut) {
    const CRect rSpan = pGrid->CalcRectFromRowCol(span.top, span.left, span.bottom, span.right);
    rVisible.IntersectRect(&rVisible, &rSpan);
  }
  // Only a span that begins outside the frozen part is kept off it. One that begins inside has to
  // cover its own frozen cells.
  if (span.top > nFrozenRows) rVisible.top = std::max<LONG>(rVisible.top, rFrozen.bottom);
  if (span.left > nFrozenCols) rVisible.left = std::max<LONG>(rVisible.left, rFrozen.right);
  CRect rShown;
  rShown.IntersectRect(&rWnd, &rVisible);
  if (rShown == rWnd) {
    HRGN hOld = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR for a window without a region. Asking first avoids a needless
    // repaint of a window that was not clipped.
    const BOOL bClipped = ::GetWindowRgn(hEditor, hOld) != ERROR;
    ::DeleteObject(hOld);
    if (bClipped) ::SetWindowRgn(hEditor, NULL, TRUE);
    return;
  }
  // A window region counts from the window's own upper left corner: a window at 50 with the frozen
  // edge at 80 shows from 30 on. The system owns the region after SetWindowRgn, so it is not
  // deleted here.
  rShown.OffsetRect(-rWnd.left, -rWnd.top);
  ::SetWindowRgn(hEditor, ::CreateRectRgnIndirect(&rShown), TRUE);
}

void CGXEditControl::Hide() {
  // A window that is already hidden keeps its size and position.
  if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd)) return;
  const BOOL bOld = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  ::HideCaret(m_hWnd);
  ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  ::ShowWindow(m_hWnd, SW_HIDE);
  m_pGrid->m_bLockFocus = bOld;
}

// ---- text and value

void CGXEditControl::GetCurrentText(CString& s) {
  // The window's text counts while the control is active; otherwise the cell's text comes from the
  // grid, and an unbound control gives an empty string.
  if (m_bActive) s = WindowText();
  else if (m_bInit) GetControlText(s, m_nRow, m_nCol, NULL, *CGXControl::GetStyle());
  else s.Empty();
}

void CGXEditControl::ReplaceText(LPCSTR pszText) {
  if (!m_bInit || m_hWnd == NULL) return;
  if (!m_bActive) SetActive(TRUE);
  const CString s = pszText != NULL ? pszText : "";
  // A text that is not acceptable leaves the window, the modify flag and the cell as they were.
  // For an accepted one the flag is set after the text, so that Store will write it.
  if (IsTextAcceptable(s)) {
    ::SetWindowTextA(m_hWnd, s);
    SetModify(TRUE);
    OnModifyCell();
  }
  MarkFloatSpan();
}

BOOL CGXEditControl::GetValue(CString& s) {
  if (!m_bInit) return FALSE;
  GetCurrentText(s);
  return TRUE;
}

// Writes a text straight to the grid for whatever cell is named, without the edit window. FALSE
// covers a failed conversion, a read-only cell while the lock is on, and a write the grid refused.
BOOL CGXEditControl::SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags,
                                    const CGXStyle* pOldStyle) {
  CGXStyle* pOwn = NULL;
  const CGXStyle* pStyle = pOldStyle;
  if (pStyle == NULL) {
    pOwn = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pOwn, TRUE);
    pStyle = pOwn;
  }
  BOOL bResult = FALSE;
  CString s = str;
  if (ConvertTextToValue(s, nRow, nCol, pStyle)) {
    CGXGridParam* pParam = m_pGrid->GetParam();
    const BOOL bLocked = pParam != NULL && pParam->m_bLockReadOnly &&
                         (m_pGrid->IsReadOnly() || (pStyle->GetIncludeReadOnly() && pStyle->GetReadOnly()));
    if (!bLocked) {
      // A text over the maximum length is cut and stored as an expression without being normalized
      // as a number: with a maximum of 3, "1234" is stored as "123".
      if (pStyle->GetIncludeMaxLength() && pStyle->GetMaxLength() > 0 && s.GetLength() > (int)pStyle->GetMaxLength()) {
        bResult = m_pGrid->SetExpressionRowCol(nRow, nCol, s.Left(pStyle->GetMaxLength()), nFlags);
      } else if (NormalizeNumber(s, *pStyle)) {
        CGXStyle style;
        style.SetValue(s);
        style.SetValueType(1);
        bResult = m_pGrid->SetStyleRange(CGXRange(nRow, nCol, nRow, nCol), style, gxOverride, 0, 2);
      } else {
        bResult = m_pGrid->SetExpressionRowCol(nRow, nCol, s, nFlags);
      }
    }
  }
  // A refused text is reported with a beep; the current cell keeps what it has.
  if (!bResult && !(pStyle->GetIncludeReadOnly() && pStyle->GetReadOnly())) ::MessageBeep(MB_ICONEXCLAMATION);
  // pStyle may point to pOwn, so the style is given back only after its last use above.
  if (pOwn != NULL) m_pGrid->RecycleStyle(pOwn);
  return bResult;
}

// ---- mouse

BOOL CGXEditControl::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  if (m_hWnd != NULL) {
    const int p = CharFromPoint(pt);
    CGXGridParam* pParam = m_pGrid->GetParam();
    const WORD w = pParam != NULL ? pParam->m_wActivateCell : 0;
    // Bit 1 asks for a click on the text itself, while bits 2 and 4 accept a click anywhere in the
    // cell.
    if (((w & 1) != 0 && p >= 0) || (w & (2 | 4)) != 0) {
      const int c = p >= 0 ? p : 0;
      if (m_bActive) {
        // A hit places the caret at p. A miss has c at 0 and p at -1, which selects the whole
        // text.
        SetSelBytes(c, p);
        EditSend(EM_SCROLLCARET);
      } else if (OnStartEditing()) {
        SetActive(TRUE);
        SetSelBytes(c, p);
        EditSend(EM_SCROLLCARET);
      }
    }
    // Drawing the active cell places the window and passes it the focus if the grid holds it.
    if (m_bActive && ::GetFocus() != m_hWnd) Refresh();
  }
  CGXControl::LButtonUp(nFlags, pt, nHitState);
  return TRUE;
}

BOOL CGXEditControl::LButtonDblClk(UINT nFlags, CPoint pt) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (m_hWnd == NULL || m_bActive || pParam == NULL || (pParam->m_wActivateCell & 8) == 0)
    return CGXControl::LButtonDblClk(nFlags, pt);
  const int p = CharFromPoint(pt);
  if (OnStartEditing()) {
    SetActive(TRUE);
    // The caret goes to the clicked character, or to the start when the click missed the text.
    SetSelBytes(p < 0 ? 0 : p, p < 0 ? 0 : p);
    Refresh();
  }
  CGXControl::LButtonDblClk(nFlags, pt);
  return TRUE;
}

void CGXEditControl::OnLButtonDown(UINT nFlags, LPARAM lParam) {
  DWORD s0 = 0, e0 = 0, s1 = 0, e1 = 0;
  EditSend(EM_GETSEL, (WPARAM)&s0, (LPARAM)&e0);
  const BOOL bWasHidden = !::IsWindowVisible(m_hWnd);
  CEdit::WindowProc(WM_LBUTTONDOWN, nFlags, lParam);
  // Handling the click moves the focus and can run much other code, so the window may be gone by
  // now.
  if (m_hWnd == NULL) return;
  if (bWasHidden) {
    SetActive(TRUE);
    Refresh();
  }
  EditSend(EM_GETSEL, (WPARAM)&s1, (LPARAM)&e1);
  // Handles a click inside an existing selection: with 2 to 6 selected and a click at 4, the old
  // selection is restored first. The caret then goes to 4 only if the control is still bound,
  // active and on the current cell; otherwise the selection stays.
  if (s0 != e0 && s1 == e1 && s1 >= s0 && s1 <= e0) {
    EditSend(EM_SETSEL, s0, e0);
    if (m_bInit && m_bActive && m_pGrid->IsCurrentCell(m_nRow, m_nCol)) EditSend(EM_SETSEL, s1, e1);
  }
}

// ---- keys that reach the inactive current cell

BOOL CGXEditControl::OnGridKeyDown(UINT nChar, UINT, UINT) {
  // FALSE leaves the key to the caller. Keys pressed with Ctrl are not taken here.
  if (m_hWnd == NULL || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
  switch (nChar) {
  case VK_END:
    if (!OnStartEditing()) return FALSE;
    SetActive(TRUE);
    SetSelBytes(WindowText().GetLength(), WindowText().GetLength());
    EditSend(EM_SCROLLCARET);
    break;
  case VK_HOME:
    if (!OnStartEditing()) return FALSE;
    SetActive(TRUE);
    EditSend(EM_SETSEL, 0, 0);
    EditSend(EM_SCROLLCARET);
    break;
  case VK_DELETE: {
    CGXGridParam* pParam = m_pGrid->GetParam();
    // The tests run from left to right, so OnStartEditing is asked last and editing does not begin
    // for a deletion that is refused. Selected ranges in the grid also leave the key to the
    // caller.
    if ((pParam != NULL && !pParam->m_SelRects.IsEmpty()) || IsReadOnly() || ::GetKeyState(VK_SHIFT) < 0 ||
        !OnDeleteCell() || !OnStartEditing())
      return FALSE;
    SetActive(TRUE);
    SetModify(TRUE);
    ReplaceText("");
    break;
  }
  default: return FALSE;
  }
  UpdateEditStyle();
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
  return TRUE;
}

BOOL CGXEditControl::OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_hWnd == NULL) return FALSE;
  // Control characters and code 127 are no text and go to the base class.
  if (nChar < 32 || nChar == 127) return CGXControl::OnGridChar(nChar, nRepCnt, nFlags);
  return OnGridDoubleByteChar(CString((char)nChar, 1), nRepCnt, nFlags);
}

BOOL CGXEditControl::OnGridDoubleByteChar(const CString& sChar, UINT, UINT) {
  if (m_hWnd == NULL || IsReadOnly()) return FALSE;
  if (!m_bActive) {
    // The first character replaces the cell's whole text, so it is tested alone. Once active, the
    // character is tested within the text that results from inserting it.
    if (!IsTextAcceptable(sChar) || !OnStartEditing()) return FALSE;
    SetActive(TRUE);
    ReplaceText(sChar);
    const int n = WindowText().GetLength();
    SetSelBytes(n, n);
    Refresh();
    return TRUE;
  }
  // TRUE although nothing is inserted: the refused character counts as handled.
  if (!IsTextAcceptable(TextWithSelReplaced(sChar))) return TRUE;
  // While this is set, ProcessChar does not empty m_strPending.
  m_bInsertingPending = TRUE;
  ReplaceSel(sChar);
  m_bInsertingPending = FALSE;
  return TRUE;
}

// ---- clipboard

BOOL CGXEditControl::FindText(const void* pFindInfo, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell) {
  // Only the current cell shown by this very control can use the window's text and selection; the
  // base class searches the others.
  if (pFindInfo == NULL || !m_pGrid->IsCurrentCell(nRow, nCol) || m_pGrid->GetCurrentCellControl() != this)
    return CGXControl::FindText(pFindInfo, nRow, nCol, bCurrentPos, bSetCell);
  const auto* pState = static_cast<const GX_FR_STATE*>(pFindInfo);
  CString sText;
  int nStart = 0, nEnd = 0;
  if (m_bActive && m_hWnd != NULL) {
    sText = WindowText();
    SelBytes(nStart, nEnd);
  } else {
    GetCurrentText(sText);
  }
  // A search from the current position passes the start of the selection, so a match already
  // selected is found again. Otherwise it passes the end, so that a repeated search moves on: in
  // "abcabc" with 0 to 3 selected it continues at 3.
  const int nAt = GXFindInCellText(sText, pState->m_strSearch, pState->m_bCase, bCurrentPos ? nStart : nEnd);
  if (nAt < 0) return FALSE;
  if (bSetCell) {
    if (!m_bActive) {
      // The window is placed and shown when the cell is drawn active.
      SetActive(TRUE);
      Refresh();
      // The drawing is forced now because Draw may replace the window, and the match has to be
      // selected in the one that remains.
      if (CWnd* pGridWnd = m_pGrid->GridWnd()) ::UpdateWindow(pGridWnd->GetSafeHwnd());
    }
    if (m_hWnd != NULL) SetSelBytes(nAt, nAt + pState->m_strSearch.GetLength());
  }
  return TRUE;
}

// FALSE means that no part is selected; s then holds the whole text.
BOOL CGXEditControl::GetSelectedText(CString& s) {
  if (!m_bActive) {
    GetCurrentText(s);
    return FALSE;
  }
  s = WindowText();
  int a, b;
  SelBytes(a, b);
  if (a == b) return FALSE;
  s = s.Mid(a, b - a);
  return TRUE;
}

void CGXEditControl::ReplaceSel(LPCSTR pszText) {
  if (!m_bActive) {
    CGXControl::ReplaceSel(pszText);
    return;
  }
  // The read-only style stops the user's typing but not EM_REPLACESEL, so it is tested here along
  // with the state of the cell.
  if (IsReadOnly() || HasWindowStyle(ES_READONLY)) return;
  // EN_CHANGE arrives while the next message is being handled, so the flag has to be set before
  // it.
  SetModify(TRUE);
  EditSend(EM_REPLACESEL, FALSE, (LPARAM)(pszText != NULL ? pszText : ""));
}

BOOL CGXEditControl::IsPasteAcceptable(const CString& s) { return IsTextAcceptable(TextWithSelReplaced(s)); }

// ---- commands of the window

BOOL CGXEditControl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bOwn = m_hWnd != NULL && (HWND)lParam == m_hWnd && m_bActive;
  if (bOwn && HIWORD(wParam) == EN_CHANGE) {
    OnModifyCell();
    // A changed span makes the next drawing only move the window over the new span.
    if (MarkFloatSpan()) m_bSpanChanged = TRUE;
    else if (m_bAutoSize && m_bInit) {
      CGXRange range;
      if (m_pGrid->GetCellRangeRowCol(m_nRow, m_nCol, range) == NULL) range = CGXRange(m_nRow, m_nCol, m_nRow, m_nCol);
      // The style decides: the first typed character changes the text before the window is drawn.
      CGXStyle* pStyle = CGXControl::GetStyle();
      const BOOL bWrap = pStyle != NULL ? (pStyle->GetIncludeWrapText() && pStyle->GetWrapText()) : m_bWrapText;
      if (bWrap) m_pGrid->ResizeRowHeightsToFit(range, TRUE, 10);
      else m_pGrid->ResizeColWidthsToFit(range, TRUE, 10);
      // Resizing may have drawn the cell and replaced the window, hence the renewed test.
      if (m_hWnd != NULL) EditSend(EM_LINESCROLL, 0, 255);
    }
    return TRUE;
  }
  if (bOwn) CEdit::OnCommand(wParam, lParam);
  return CGXControl::OnCommand(wParam, lParam);
}

// ---- messages of the edit window

void CGXEditControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_bActive) {
    m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
    return;
  }
  // Puts the two halves taken apart by WindowProc together again, so the edit window sees the
  // original lParam.
  const LPARAM lKey = MAKELPARAM(nRepCnt, nFlags);
  if (nChar == VK_SHIFT || nChar == VK_CONTROL) {
    CEdit::WindowProc(WM_KEYDOWN, nChar, lKey);
    return;
  }
  m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  BOOL bKeep = FALSE;
  // bKeep decides whether the edit window or the grid gets the key. With Ctrl held it stays FALSE
  // and the grid gets it.
  if (::GetKeyState(VK_CONTROL) >= 0) {
    DWORD s = 0, e = 0;
    EditSend(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    // The length is counted in UTF-16 units like the selection from EM_GETSEL; a byte count would
    // not match in double-byte text.
    const DWORD nLen = (DWORD)WindowTextW().size();
    const BOOL bRTL = (::GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    const int nLines = (int)EditSend(EM_GETLINECOUNT);
    switch (nChar) {
    case VK_TAB: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: bKeep = FALSE; break;
    case VK_RETURN: bKeep = HasWindowStyle(ES_WANTRETURN); break;
    // An arrow key belongs to the window while the caret can still move that way and to the grid
    // at the edge of the text. In "abc" with the caret at 3, VK_RIGHT goes to the grid. With
    // right-to-left reading the two tests change places.
    case VK_LEFT: bKeep = bRTL ? s < nLen : e > 0; break;
    case VK_RIGHT: bKeep = bRTL ? e > 0 : s < nLen; break;
    case VK_UP: bKeep = EditSend(EM_LINEFROMCHAR, s) > 0; break;
    // Line numbers start at 0, so the last line is nLines - 1 and the key leaves the window from
    // there.
    case VK_DOWN: bKeep = EditSend(EM_LINEFROMCHAR, e) < nLines - 1; break;
    case VK_INSERT:
      if (::GetKeyState(VK_SHIFT) < 0) {
        Paste();
        return;
      }
      bKeep = TRUE;
      break;
    case VK_DELETE:
      if (::GetKeyState(VK_SHIFT) < 0 && s != e) {
        if (::OpenClipboard(m_hWnd)) {
          ::EmptyClipboard();
          ::CloseClipboard();
        }
        Cut();
        return;
      }
      bKeep = TRUE;
      break;
    default: bKeep = !(nChar >= VK_F1 && nChar <= VK_F24); break;
    }
  }
  if (bKeep) CEdit::WindowProc(WM_KEYDOWN, nChar, lKey);
  else m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
}

// TRUE hands the character to the edit window. FALSE means it does not get it: OnChar then inserts
// m_strPending if that is filled and otherwise drops the character.
BOOL CGXEditControl::ProcessChar(UINT nChar, UINT nRepCnt, UINT) {
  if (!m_bInit || !m_bActive || IsReadOnly() || HasWindowStyle(ES_READONLY)) {
    m_strPending.Empty();
    // Code 3 is Ctrl+C, which also works where the text cannot be changed.
    if (nChar == 3) Copy();
    return FALSE;
  }
  if (nRepCnt == 0 && nChar != 8 && !::GetSystemMetrics(SM_PENWINDOWS)) {
    m_strPending.Empty();
    return FALSE;
  }
  m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  if (!m_bInsertingPending) m_strPending.Empty();
  if (::GetKeyState(VK_CONTROL) < 0) {
    auto emptyClipboard = [this] {
      if (::OpenClipboard(m_hWnd)) {
        ::EmptyClipboard();
        ::CloseClipboard();
      }
    };
    // With Ctrl held, codes 3, 22 and 24 stand for copy, paste and cut. Codes 10 and 13 become a
    // line break if the window accepts Enter and wraps its text.
    switch (nChar) {
    case 3: emptyClipboard(); Copy(); return FALSE;
    case 22: Paste(); return FALSE;
    case 24: emptyClipboard(); Cut(); return FALSE;
    case 10: case 13:
      if (HasWindowStyle(ES_WANTRETURN) && m_bWrapText) m_strPending = "\r\n";
      return FALSE;
    default: return TRUE;
    }
  }
  CString sChar;
  if (GXGetDoubleByteChar(nChar, sChar, m_bLeadBytePending, m_nLeadByte)) {
    // A double-byte character arrives as two messages. An empty sChar stands for the lead byte
    // alone, so nothing is pending until the second byte comes. For the primary language 0x12,
    // Korean, the byte goes straight to the window instead.
    if (sChar.IsEmpty()) {
      if (PRIMARYLANGID(LANGIDFROMLCID(::GetThreadLocale())) == 0x12) {
        m_bLeadBytePending = FALSE;
        return TRUE;
      }
      return FALSE;
    }
  } else if ((nChar & 0xFF) < 32) {
    return TRUE;
  }
  m_strPending = sChar;
  const CString sResult = TextWithSelReplaced(sChar);
  const UINT nLimit = (UINT)EditSend(EM_GETLIMITTEXT);
  // The length is tested on the resulting text, so typing over a selection still works at the
  // limit. With a limit of 5, a character added to "hello" makes 6 and is dropped, but one that
  // replaces a selected letter is accepted.
  if ((UINT)sResult.GetLength() > nLimit) {
    m_strPending.Empty();
  } else if (!IsTextAcceptable(sResult)) {
    OnInvalidKeyPressed(sChar);
    m_strPending.Empty();
  }
  return FALSE;
}

void CGXEditControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  m_bSpanChanged = FALSE;
  if (ProcessChar(nChar, nRepCnt, nFlags)) {
    CEdit::WindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
    // The edit window has handled the character by now, and that may have cost the control its
    // window.
    if (m_hWnd != NULL) m_pGrid->ProcessKeys(this, WM_CHAR, nChar, nRepCnt, nFlags);
  } else if (!m_strPending.IsEmpty()) {
    const CString sPending = m_strPending;
    int s, e;
    // The start of the selection is noted before the insertion, because the caret is later set to
    // it plus the inserted bytes: start 2 and one byte give 3.
    SelBytes(s, e);
    m_bInsertingPending = TRUE;
    ReplaceSel(sPending);
    m_bInsertingPending = FALSE;
    m_strPending.Empty();
    if (m_hWnd == NULL) return;
    // OnCommand sets this during ReplaceSel when the floating span changed. The text is scrolled
    // to its start and the grid painted at once, which moves the window over the new span before
    // the caret is placed.
    if (m_bSpanChanged) {
      EditSend(EM_SETSEL, 0, 0);
      EditSend(EM_SCROLLCARET);
      if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
    }
    SetSelBytes(s + sPending.GetLength(), s + sPending.GetLength());
  }
  m_bSpanChanged = FALSE;
}

// The user switched the window's alignment or reading order (the edit window's own keys):
// the cell keeps the new setting.
void CGXEditControl::OnStyleChanged(int nType, const STYLESTRUCT* pss) {
  if (pss == NULL) return;
  CGXStyle style;
  if (nType == GWL_STYLE) {
    // ES_LEFT is 0, so a window with neither bit set is left-aligned. A change to centered is not
    // stored.
    const DWORD dwOld = pss->styleOld & (ES_CENTER | ES_RIGHT), dwNew = pss->styleNew & (ES_CENTER | ES_RIGHT);
    if (dwNew == ES_RIGHT && dwOld != ES_RIGHT) style.SetHorizontalAlignment(DT_RIGHT);
    else if (dwNew == ES_LEFT && dwOld != ES_LEFT) style.SetHorizontalAlignment(DT_LEFT);
    else return;
  } else if (nType == GWL_EXSTYLE) {
    const BOOL bOld = (pss->styleOld & WS_EX_RTLREADING) != 0, bNew = (pss->styleNew & WS_EX_RTLREADING) != 0;
    if (bOld == bNew) return;
    style.SetUserAttribute(GX_IDS_UA_RTLREADING, bNew ? "1" : "0");
  } else {
    return;
  }
  StoreStyle(m_nRow, m_nCol, &style, gxOverride, 0, NULL);
}

LRESULT CGXEditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT nRep = LOWORD(lParam), nFlags = HIWORD(lParam);
  switch (message) {
  // Asks a surrounding dialog to leave arrows, Tab and characters to this window, so that
  // OnKeyDown and OnChar can deal with them.
  case WM_GETDLGCODE: return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
  case WM_KEYDOWN: OnKeyDown((UINT)wParam, nRep, nFlags); return 0;
  case WM_CHAR: OnChar((UINT)wParam, nRep, nFlags); return 0;
  case WM_KEYUP:
    // The grid is asked first, and the edit window sees only what the grid did not handle.
    if (m_pGrid->ProcessKeys(this, WM_KEYUP, (UINT)wParam, nRep, nFlags)) return 0;
    CEdit::WindowProc(message, wParam, lParam);
    if (wParam != VK_SHIFT && wParam != VK_END && wParam != VK_HOME && wParam != VK_UP && wParam != VK_DOWN)
      UpdateEditStyle();
    return 0;
  case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
    if (m_pGrid->ProcessKeys(this, message, (UINT)wParam, nRep, nFlags)) return 0;
    break;
  case WM_ERASEBKGND: {
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    HDC hdc = (HDC)wParam;
    ::FillRect(hdc, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    // The white fill stays for an unbound control and for an interior without a brush.
    if (CGXStyle* pStyle = m_bInit ? CGXControl::GetStyle() : NULL)
      if (CBrush* pBrush = m_pGrid->LookupOrCreateBrush(pStyle->GetInterior()))
        ::FillRect(hdc, &rc, (HBRUSH)pBrush->GetSafeHandle());
    return TRUE;
  }
  case WM_SHOWWINDOW:
    if (wParam && UpdateEditStyle()) return 0;  // the window was replaced by a visible one
    break;
  case WM_SETFOCUS:
    CEdit::WindowProc(message, wParam, lParam);
    UpdateEditStyle();
    return 0;
  case WM_KILLFOCUS:
    CEdit::WindowProc(message, wParam, lParam);
    // The focus moving into the control's own drop-down is no loss of focus for the grid.
    if (!m_pGrid->m_bLockFocus && !GXGetDropDownTransition())
      m_pGrid->OnGridKillFocus(CWnd::FromHandle((HWND)wParam));
    return 0;
  case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, lParam); return 0;
  case WM_STYLECHANGED:
    // Style changes are stored only for an active, bound control, because OnStyleChanged writes to
    // the cell at m_nRow and m_nCol.
    if (m_bActive && m_bInit) OnStyleChanged((int)wParam, reinterpret_cast<const STYLESTRUCT*>(lParam));
    break;
  // Keeps the edit window's own context menu from opening.
  case WM_CONTEXTMENU: return 0;
  case WM_IME_STARTCOMPOSITION: s_bImeComposing = TRUE; break;
  case WM_IME_ENDCOMPOSITION: s_bImeComposing = FALSE; break;
  default: break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

static CGXControl* GXEditCreate(CGXGridCore* pGrid, WORD nId) { return new CGXEditControl(pGrid, nId); }

// Ties the control id to the creator above. Each control it makes is a new object that uses the id
// it receives as the id of its window as well.
void AFXAPI GXRegisterEditControl() { GXRegisterControlCreator(GX_IDS_CTRL_EDIT, GXEditCreate); }
