/*
 * Runs a grid cell on a Windows combo box whose entries are tab-separated choice lines: the cell
 * stores the key column, the field shows the text column. Init reads the settings from the style,
 * FillList builds the entries and column positions from them, and SetValue then selects the entry
 * of the stored key, so the three must run in that order. Conversions take their settings from the
 * style passed in, because they may serve a cell the control is not bound to. The column titles
 * are a window apart from the combo box, placed when the dropped list is painted and hidden again
 * on several closing paths.
 */
#include "GXTabbedComboBoxWnd.h"

#include <mbstring.h>

#include <algorithm>
#include <cstdlib>

#include "GXButtons.h"
#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXGridCombo.h"
#include "GXGridCore.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXTabbedComboBox.h"
#include "GXUserAttribute.h"

IMPLEMENT_DYNAMIC(CGXTabbedComboBoxWnd, CGXComboBoxWnd)

const CGXControlClass CGXTabbedComboBoxWnd::ctlCGXTabbedComboBoxWnd = {"CGXTabbedComboBoxWnd",
                                                                       &CGXComboBoxWnd::ctlCGXComboBoxWnd};

namespace {
// Size of the width array in FillList, and the limit handed to the measuring and width functions.
const int kTabbedWndMaxColumns = 10;

// An empty attribute gives the default, while text that is not a number gives 0 through atoi,
// whatever the default is.
int TabbedWndAttr(const CGXStyle& style, WORD nId, int nDefault) {
  const CString s = style.GetUserAttribute(nId).GetValueText();
  return s.IsEmpty() ? nDefault : atoi(s);
}

// The text up to the first tab.
CString TabbedWndFirstField(const CString& s) {
  const int n = s.Find('\t');
  return n < 0 ? s : s.Left(n);
}
}  // namespace

// The control starts as the editable kind; GXCreateTabbedComboWnd turns drop-on-click on for the
// list kind.
CGXTabbedComboBoxWnd::CGXTabbedComboBoxWnd(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid) { m_bDropOnClick = FALSE; }

// The header is owned here and exists only if PlaceHeader made it; its window is destroyed before
// the object is deleted.
CGXTabbedComboBoxWnd::~CGXTabbedComboBoxWnd() {
  if (m_pHeader != NULL) {
    if (m_pHeader->m_hWnd != NULL) m_pHeader->DestroyWindow();
    delete m_pHeader;
  }
}

// CBS_HASSTRINGS makes the owner-drawn combo box keep the entry texts, which EntryText and
// CB_FINDSTRING need. The constant contains 2 (CBS_DROPDOWN), so a passed 3 (CBS_DROPDOWNLIST)
// stays 3. It does not contain CBS_SORT: SetValue relies on entries staying in the order they were
// added.
BOOL CGXTabbedComboBoxWnd::CreateComboWindow(DWORD dwStyle, UINT nID) {
  // WS_VSCROLL, CBS_NOINTEGRALHEIGHT, CBS_HASSTRINGS, CBS_OWNERDRAWVARIABLE and the drop-down kind.
  return CGXComboBoxWnd::CreateComboWindow(dwStyle | 0x200622, nID);
}

// ---- filling

void CGXTabbedComboBoxWnd::FillList() {
  int anWidths[kTabbedWndMaxColumns];
  // A width of -1 marks the end of the columns, so a column that no line has stays uncounted.
  std::fill(anWidths, anWidths + kTabbedWndMaxColumns, -1);
  m_anPositions.assign(kTabbedWndMaxColumns, 0);
  ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
  m_nTotalWidth = 0;
  m_nColumnCount = 0;
  m_sTitles.Empty();
  CGXStyle* pStyle = CGXControl::GetStyle();
  // Without choices the function leaves an empty list, with zero columns and no titles, because
  // these were reset above.
  if (pStyle == NULL || pStyle->GetChoiceList().IsEmpty() || !m_bUseChoices) return;
  CString sList = pStyle->GetChoiceList();
  // Sorting works on a local copy, so the style keeps its own order. SetValue must sort in the
  // same way or its indexes would point at other entries.
  if (m_nSortColumn >= 0) GXSortChoiceList(sList, m_nSortColumn, m_bColumnTitles);
  std::vector<CString> lines;
  CGXTabbedComboBox::SplitChoiceList(sList, FALSE, lines);
  CClientDC dc(GridWnd());
  CFont* pOld = LookupOrCreateFont(&dc, *pStyle, NULL);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The title line is measured too, so a column is also wide enough for its title, although the
    // line does not become an entry.
    GXMeasureTabbedColumns(&dc, lines[i], kTabbedWndMaxColumns, anWidths);
    if (i == 0 && m_bColumnTitles) {
      m_sTitles = lines[i];
      continue;
    }
    // The combo box searches and edits by the start of an entry, so a later text column is copied
    // to the front. With text column 1 the line "7, Red" (a tab for the comma) is added as "Red,
    // 7, Red", which moves the line's own columns one place to the right.
    m_sLineAdding = m_nTextCol <= 0 ? lines[i] : CGXTabbedComboBox::Column(lines[i], m_nTextCol) + "\t" + lines[i];
    ::SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)m_sLineAdding);
  }
  // MeasureItem prefers this text over the stored entry while it is set, so it must be empty once
  // adding is over.
  m_sLineAdding.Empty();
  if (pOld != NULL) dc.SelectObject(pOld);
  const int nFound = CGXTabbedComboBox::ApplyColumnWidths(m_sColumnWidths, anWidths, kTabbedWndMaxColumns,
                                                          m_bShowAllColumns, m_nTextCol);
  // The count is that of the dividers between columns, one less than the columns. Widths 40, 0 and
  // 80 give a count of 2, positions 40 and 40, and a sum of 120; the hidden column has both its
  // edges at the same place.
  m_nColumnCount = std::max(0, nFound - 1);
  m_anPositions.assign((size_t)m_nColumnCount, 0);
  int nSum = 0;
  for (int i = 0; i < nFound; ++i) {
    nSum += anWidths[i];
    if (i < m_nColumnCount) m_anPositions[i] = nSum;
  }
  // Room for a vertical scroll bar is added, so that the bar does not cover the last column.
  m_nTotalWidth = nSum + ::GetSystemMetrics(SM_CXVSCROLL);
}

// Returns the whole entry with its tabs. A negative index, or one for which the combo box reports
// CB_ERR as length, gives an empty text.
CString CGXTabbedComboBoxWnd::EntryText(int nItem) {
  CString s;
  const int nLen = nItem >= 0 ? (int)::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, (WPARAM)nItem, 0) : 0;
  if (nLen > 0) {
    ::SendMessageA(m_hWnd, CB_GETLBTEXT, (WPARAM)nItem, (LPARAM)s.GetBuffer(nLen + 1));
    s.ReleaseBuffer();
  }
  return s;
}

void CGXTabbedComboBoxWnd::Init(DWORD nRow, DWORD nCol) {
  // While the height is 0, Draw does not resize the combo box and PlaceHeader shows no titles.
  m_nTextHeight = 0;
  CGXControl::Init(nRow, nCol);
  SetActive(FALSE);
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle != NULL) {
    m_nKeyCol = TabbedWndAttr(*pStyle, GX_IDS_UA_TABLIST_KEYCOL, 0);
    m_nTextCol = TabbedWndAttr(*pStyle, GX_IDS_UA_TABLIST_TEXTCOL, 0);
    m_bShowAllColumns = TabbedWndAttr(*pStyle, GX_IDS_UA_TABLIST_SHOWALLCOLS, 1) != 0;
    m_bColumnTitles = TabbedWndAttr(*pStyle, GX_IDS_UA_TABLIST_TITLES, 0) != 0;
    m_sColumnWidths = pStyle->GetUserAttribute(GX_IDS_UA_TABLIST_COLWIDTHS).GetValueText();
    m_nSortColumn = TabbedWndAttr(*pStyle, GX_IDS_UA_TABLIST_SORTCOL, -1);
  }
  // The settings above must be read first, because filling uses the text, title, width and sort
  // values.
  if (m_hWnd != NULL) FillList();
  SetValue(pStyle != NULL ? (LPCSTR)pStyle->GetValue() : "");
  // Loading the stored value is not an edit, so the modify flag is cleared after SetValue has
  // changed the field.
  SetModify(FALSE);
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && OnStartEditing()) SetActive(TRUE);
  if (m_hWnd != NULL) {
    // For a read-only cell the combo window is disabled, while its edit field stays enabled and is
    // made read-only instead.
    const BOOL bReadOnly = IsReadOnly();
    ::EnableWindow(m_hWnd, !bReadOnly);
    if (m_edit.m_hWnd != NULL) {
      ::EnableWindow(m_edit.m_hWnd, TRUE);
      ::SendMessageA(m_edit.m_hWnd, EM_SETREADONLY, bReadOnly, 0);
    }
  }
}

// ---- conversions (every search walks the choice list)

BOOL CGXTabbedComboBoxWnd::FindLine(const CGXStyle& style, int nColumn, LPCSTR pszText, BOOL bExact, CString& sLine) {
  std::vector<CString> lines;
  CGXTabbedComboBox::SplitChoiceList(style.GetChoiceList(), TabbedWndAttr(style, GX_IDS_UA_TABLIST_TITLES, 0) != 0,
                                     lines);
  const int nLen = (int)strlen(pszText);
  for (const CString& s : lines) {
    const CString sCol = CGXTabbedComboBox::Column(s, nColumn);
    if (bExact ? sCol == pszText : _mbsnicmp((const unsigned char*)(LPCSTR)sCol, (const unsigned char*)pszText, nLen) == 0 &&
                                       sCol.GetLength() >= nLen) {
      sLine = s;
      return TRUE;
    }
  }
  return FALSE;
}

// Selects the first entry whose key column equals the value. An empty, NULL or unknown value
// clears both the selection and the edit field.
void CGXTabbedComboBoxWnd::SetValue(LPCSTR pszValue) {
  if (m_hWnd == NULL) return;
  const CString sValue = pszValue != NULL ? pszValue : "";
  CGXStyle* pStyle = CGXControl::GetStyle();
  int nIndex = -1;
  if (pStyle != NULL && !sValue.IsEmpty()) {
    CString sList = pStyle->GetChoiceList();
    if (m_nSortColumn >= 0) GXSortChoiceList(sList, m_nSortColumn, m_bColumnTitles);
    std::vector<CString> lines;
    // The title line is skipped here just as FillList leaves it out, which makes a line's index
    // equal to its entry's index.
    CGXTabbedComboBox::SplitChoiceList(sList, m_bColumnTitles, lines);
    for (size_t i = 0; i < lines.size() && nIndex < 0; ++i)
      if (CGXTabbedComboBox::Column(lines[i], m_nKeyCol) == sValue) nIndex = (int)i;
  }
  ::SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)nIndex, 0);
  // The entry is passed with its tabs; OnEditMessage cuts it at the first tab on its way into the
  // edit field.
  if (m_edit.m_hWnd != NULL) ::SetWindowTextA(m_edit.m_hWnd, nIndex < 0 ? CString() : EntryText(nIndex));
}

// Turns the shown text back into a key through the entries of the window. Empty text is a valid
// empty value; FALSE means the control is not ready or no entry fits, and OnValidate uses that to
// refuse a changed text.
BOOL CGXTabbedComboBoxWnd::GetValue(CString& s) {
  if (!m_bInit || m_hWnd == NULL) return FALSE;
  CString sText;
  CGXComboBoxWnd::GetCurrentText(sText);
  sText = TabbedWndFirstField(sText);
  if (sText.IsEmpty()) {
    s.Empty();
    return TRUE;
  }
  // CB_FINDSTRING compares the start of the entries without regard to case, and -1 starts the
  // search at the first one.
  const LRESULT n = ::SendMessageA(m_hWnd, CB_FINDSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
  if (n == CB_ERR) return FALSE;
  // The text column copied to the front shifts the key by one: in "Red, 7, Red" (tabs for commas)
  // key column 0 of the line is column 1 of the entry, "7".
  s = CGXTabbedComboBox::Column(EntryText((int)n), m_nTextCol > 0 ? m_nKeyCol + 1 : m_nKeyCol);
  return TRUE;
}

void CGXTabbedComboBoxWnd::GetCurrentText(CString& s) {
  // The list kind has no edit field to read, so the text comes from the selected entry; with no
  // selection the index is -1 and the text is empty.
  if (IsDropDownList()) s = TabbedWndFirstField(EntryText((int)::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)));
  else CGXComboBoxWnd::GetCurrentText(s);
}

// Looks up the text for a key. A NULL value means the style's own value; with no matching line the
// text stays empty and the result is FALSE.
BOOL CGXTabbedComboBoxWnd::GetControlText(CString& s, DWORD, DWORD, LPCSTR pszValue, const CGXStyle& style) {
  s.Empty();
  if (style.GetChoiceList().IsEmpty()) return FALSE;
  const CString sValue = pszValue != NULL ? CString(pszValue) : style.GetValue();
  CString sLine;
  if (!FindLine(style, TabbedWndAttr(style, GX_IDS_UA_TABLIST_KEYCOL, 0), sValue, TRUE, sLine)) return FALSE;
  s = CGXTabbedComboBox::Column(sLine, TabbedWndAttr(style, GX_IDS_UA_TABLIST_TEXTCOL, 0));
  return TRUE;
}

// The reverse of GetControlText: the text must equal a text column exactly. On failure the
// caller's text is left unchanged, and empty text is accepted as it is.
BOOL CGXTabbedComboBoxWnd::ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  if (s.IsEmpty()) return TRUE;
  CGXStyle composed;
  // Without a style from the caller, the cell's composed style supplies the choice list and
  // columns.
  if (pStyle == NULL) {
    m_pGrid->ComposeStyleRowCol(nRow, nCol, &composed);
    pStyle = &composed;
  }
  if (pStyle->GetChoiceList().IsEmpty()) return FALSE;
  CString sLine;
  if (!FindLine(*pStyle, TabbedWndAttr(*pStyle, GX_IDS_UA_TABLIST_TEXTCOL, 0), s, TRUE, sLine)) return FALSE;
  s = CGXTabbedComboBox::Column(sLine, TabbedWndAttr(*pStyle, GX_IDS_UA_TABLIST_KEYCOL, 0));
  return TRUE;
}

BOOL CGXTabbedComboBoxWnd::IsTextAcceptable(const CString& s) {
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (s.IsEmpty() || !m_bUseChoices || pStyle == NULL) return TRUE;
  CString sLine;
  // A prefix is enough here, since the text may still be in the middle of typing: "Re" passes when
  // a line has "Red".
  return FindLine(*pStyle, m_nTextCol, s, FALSE, sLine);
}

BOOL CGXTabbedComboBoxWnd::OnValidate() {
  CString s;
  if (m_bActive && GetModify() && !GetValue(s)) return FALSE;
  return CGXComboBoxWnd::OnValidate();
}

BOOL CGXTabbedComboBoxWnd::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                                      const CGXStyle* pOldStyle) {
  if (!CGXComboBoxWnd::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle)) return FALSE;
  if ((mt != 0 && mt != 1) || pStyle == NULL || !IsBoundTo(nRow, nCol)) return TRUE;
  // The window is reloaded when the stored style touches what it was built from. A new value alone
  // does not cause this while an edit is pending, so the typed text is not overwritten.
  BOOL bReset = pStyle->GetIncludeChoiceList() || (pStyle->GetIncludeValue() && !GetModify()) ||
                pStyle->GetIncludeControl();
  // The loop needs the ids from the key column to the sort column to be consecutive numbers.
  for (WORD id = GX_IDS_UA_TABLIST_KEYCOL; id <= GX_IDS_UA_TABLIST_SORTCOL && !bReset; ++id)
    bReset = pStyle->HasUserAttribute(id);
  if (bReset) Reset();
  return TRUE;
}

// ---- drawing

void CGXTabbedComboBoxWnd::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  // Item -1 stands for the combo box's own field, whose height is left as it is.
  if (lpMIS->itemID == (UINT)-1) return;
  // While an entry is being added the window does not hold its text yet.
  const CString s = !m_sLineAdding.IsEmpty() ? m_sLineAdding : EntryText((int)lpMIS->itemID);
  int nHeight = (int)lpMIS->itemHeight;
  GXMeasureTabbedLineHeight(s, nHeight, !m_bShowAllColumns, m_nTextCol, m_nColumnCount);
  lpMIS->itemHeight = (UINT)std::max(1, nHeight);
}

void CGXTabbedComboBoxWnd::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (lpDIS->itemID == (UINT)-1) return;
  const BOOL bSel = (lpDIS->itemState & ODS_SELECTED) != 0;
  const COLORREF crBack = bSel ? ::GetSysColor(COLOR_HIGHLIGHT) : m_crListBack;
  const COLORREF crText = bSel ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_crListText;
  if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    // The closed field shows just the text, even when the dropped list shows all columns.
    const BOOL bFirstOnly = !m_bShowAllColumns || (lpDIS->itemState & ODS_COMBOBOXEDIT) != 0;
    GXDrawTabbedLine(CDC::FromHandle(lpDIS->hDC), CRect(lpDIS->rcItem), EntryText((int)lpDIS->itemID), bFirstOnly,
                     m_nTextCol, m_nColumnCount, m_anPositions.empty() ? NULL : m_anPositions.data(), m_crLine,
                     crBack, crText, m_nXOffset);
  }
  // DrawFocusRect inverts pixels, so a second call at the same place removes the frame; it is
  // therefore called only when the focus state changes.
  if (lpDIS->itemAction & ODA_FOCUS) ::DrawFocusRect(lpDIS->hDC, &lpDIS->rcItem);
}

void CGXTabbedComboBoxWnd::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                                const CGXStyle* pStandardStyle) {
  const BOOL bActiveCell = IsBoundTo(nRow, nCol) && m_bActive && !m_pGrid->IsPrinting() && m_hWnd != NULL;
  if (bActiveCell) {
    // DrawItem has no style at hand, so the active cell's colors are kept here for it.
    m_crListBack = style.GetInterior().GetColor();
    m_crListText = style.GetTextColor();
  }
  CGXComboBoxWnd::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (!bActiveCell || m_nTextHeight <= 0) return;
  // Every entry one text line tall; the dropped list holds at most 8 of them.
  ::SendMessageA(m_hWnd, CB_SETITEMHEIGHT, 0, m_nTextHeight);
  const int nItems = (int)::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0);
  CRect r;
  ::GetWindowRect(m_hWnd, &r);
  ::MapWindowPoints(NULL, ::GetParent(m_hWnd), (LPPOINT)&r, 2);
  // The height of a drop-down combo box window includes its dropped list. With a text height of 13
  // and 20 entries, the list part is 8 * 15 + 3 = 123 pixels on top of the field.
  const int nField = (int)::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, (WPARAM)-1, 0);
  ::MoveWindow(m_hWnd, r.left, r.top, r.Width(), nField + 6 + std::min(nItems, 8) * (m_nTextHeight + 2) + 3, FALSE);
}

// ---- the dropped list

HBRUSH CGXTabbedComboBoxWnd::OnGridCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor) {
  static BOOL s_bInCtlColor = FALSE;
  if (nCtlColor == CTLCOLOR_EDIT && m_bActive && !IsDropped()) HideHeader();
  if (nCtlColor != CTLCOLOR_LISTBOX || !m_bInit || s_bInCtlColor || pWnd == NULL || pWnd->m_hWnd == NULL) return NULL;
  char szClass[16] = "";
  ::GetClassNameA(pWnd->m_hWnd, szClass, sizeof(szClass));
  if (lstrcmpiA(szClass, "ComboLBox") != 0) return NULL;
  // Moving and updating windows below can bring further color requests; the flag makes those
  // return early. It must be cleared on every way out after this point, since it is shared by all
  // controls of this class.
  s_bInCtlColor = TRUE;
  // As wide as all columns, moved left when it would pass the work area's right edge.
  CRect r, rEdit;
  ::GetWindowRect(pWnd->m_hWnd, &r);
  ::GetClientRect(m_hWnd, &rEdit);
  r.right = r.left + std::max<LONG>(rEdit.Width(), m_nTotalWidth);
  MONITORINFO mi = {sizeof(mi)};
  ::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  // In a work area from 0 to 1920, a list at 1800 to 2100 moves by -180 to 1620 to 1920. One at
  // 500 to 2500 is too wide and moves by only -500, so its left edge stays visible.
  if (r.right > mi.rcWork.right) r.OffsetRect(std::max<LONG>(mi.rcWork.left - r.left, mi.rcWork.right - r.right), 0);
  const BOOL bHeaderShown = m_pHeader != NULL && m_pHeader->m_hWnd != NULL && ::IsWindowVisible(m_pHeader->m_hWnd);
  // Placing the titles may shift the list down by their height; doing it only while they are
  // hidden keeps the list from sliding further with each paint.
  if (m_bColumnTitles && !m_sTitles.IsEmpty() && !bHeaderShown) PlaceHeader(pWnd->m_hWnd, r);
  // The last rectangle is remembered so that an unchanged list is not moved, and thus repainted,
  // again.
  if (r != m_rectList) {
    m_rectList = r;
    ::MoveWindow(pWnd->m_hWnd, r.left, r.top, r.Width(), r.Height(), TRUE);
    if (m_pHeader != NULL && m_pHeader->m_hWnd != NULL) ::UpdateWindow(m_pHeader->m_hWnd);
  }
  s_bInCtlColor = FALSE;
  return NULL;
}

// Creates the header on first use and, if that fails, drops it so that a later call can try again.
// The rectangle is the caller's: a shift made here reaches the list through the caller's
// MoveWindow.
void CGXTabbedComboBoxWnd::PlaceHeader(HWND, CRect& r) {
  if (m_nTextHeight <= 0) return;
  if (m_pHeader == NULL) {
    m_pHeader = new CGXTabbedLBoxHeader;
    if (!m_pHeader->CreateHeader()) {
      delete m_pHeader;
      m_pHeader = NULL;
      return;
    }
  }
  m_pHeader->m_bShowAllColumns = m_bShowAllColumns;
  m_pHeader->m_nTextColumn = m_nTextCol;
  m_pHeader->m_nColumnCount = m_nColumnCount;
  // The header borrows the array and does not own it. FillList can reallocate the vector, so the
  // pointer is set anew at each placing.
  m_pHeader->m_pPositions = m_anPositions.empty() ? NULL : m_anPositions.data();
  m_pHeader->m_pFont = m_font.m_hObject != NULL ? &m_font : NULL;
  m_pHeader->m_strTitles = m_sTitles;
  int nHeight = m_nTextHeight;
  GXMeasureTabbedLineHeight(m_sTitles, nHeight, !m_bShowAllColumns, m_nTextCol, m_nColumnCount);
  nHeight += 4;
  // Opening below the field: the list moves down and the titles take its place.
  CRect rCombo;
  ::GetWindowRect(m_hWnd, &rCombo);
  // A list that opens above the field keeps its place, and the titles go on top of it.
  if (r.top > rCombo.top) r.OffsetRect(0, nHeight);
  ::SetWindowPos(m_pHeader->m_hWnd, HWND_TOPMOST, r.left, r.top - nHeight, r.Width(), nHeight,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CGXTabbedComboBoxWnd::HideHeader() {
  if (m_pHeader != NULL && m_pHeader->m_hWnd != NULL && ::IsWindowVisible(m_pHeader->m_hWnd))
    ::ShowWindow(m_pHeader->m_hWnd, SW_HIDE);
}

void CGXTabbedComboBoxWnd::Hide() {
  HideHeader();
  CGXComboBoxWnd::Hide();
}

LRESULT CGXTabbedComboBoxWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT lr = CGXComboBoxWnd::WindowProc(message, wParam, lParam);
  // A wParam of 0 means the combo box is being hidden; the separate header window would otherwise
  // stay on the screen.
  if (message == WM_SHOWWINDOW && !wParam) HideHeader();
  return lr;
}

BOOL CGXTabbedComboBoxWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_hWnd != NULL && (HWND)lParam == m_hWnd && m_bInit) {
    if (HIWORD(wParam) == CBN_CLOSEUP) HideHeader();
    // Forgetting the last rectangle makes the next paint of the list size and place it afresh.
    if (HIWORD(wParam) == CBN_DROPDOWN || HIWORD(wParam) == CBN_CLOSEUP) m_rectList.SetRectEmpty();
  }
  return CGXComboBoxWnd::OnCommand(wParam, lParam);
}

// The drop-down list kind (drop-on-click): a click in the cell activates it and drops the
// list once the combo box has the focus.
BOOL CGXTabbedComboBoxWnd::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  const BOOL b = CGXControl::LButtonUp(nFlags, pt, nHitState);
  if (nHitState & 2) return CGXControl::LButtonUp(nFlags, pt, nHitState);
  if (!m_bDropOnClick) return b;
  if (!m_bActive) {
    if (!OnStartEditing()) return TRUE;
    SetActive(TRUE);
    Refresh();
  }
  // The request is recorded first and carried out at once only if the combo box already has the
  // focus; otherwise it stays pending.
  if (!IsDropped()) m_bDropPending = TRUE;
  if (m_hWnd != NULL && ::GetFocus() == m_hWnd) DropIfPending();
  return TRUE;
}

// One text line tall; across, the widest text column of the lines (or the bitmap one names).
CSize CGXTabbedComboBoxWnd::CalcSize(CDC* pDC, DWORD, DWORD, const CGXStyle& style, const CGXStyle*, BOOL) {
  CFont* pOld = LookupOrCreateFont(pDC, style, NULL);
  TEXTMETRICA tm = {};
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  CSize size(0, tm.tmHeight + tm.tmExternalLeading + 1);
  const BOOL bTitles = TabbedWndAttr(style, GX_IDS_UA_TABLIST_TITLES, 0) != 0;
  const int nTextCol = TabbedWndAttr(style, GX_IDS_UA_TABLIST_TEXTCOL, 0);
  if (m_bUseChoices && !style.GetChoiceList().IsEmpty()) {
    std::vector<CString> lines;
    CGXTabbedComboBox::SplitChoiceList(style.GetChoiceList(), bTitles, lines);
    for (const CString& line : lines) {
      const CString s = CGXTabbedComboBox::Column(line, nTextCol);
      CSize ext(0, 0);
      if (HGLOBAL h = GXGetDIBPool()->LookupBitmap(s)) {
        if (const auto* pbi = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(h))) {
          // A bitmap stored top-down has a negative height, hence the absolute value.
          ext = CSize(pbi->biWidth, std::abs(pbi->biHeight));
          ::GlobalUnlock(h);
        }
      } else {
        SIZE e = {0, 0};
        ::GetTextExtentPoint32A(pDC->m_hDC, s, s.GetLength(), &e);
        ext = CSize(e.cx, 0);
      }
      size.cx = std::max(size.cx, ext.cx);
      size.cy = std::max(size.cy, ext.cy);
    }
  }
  if (pOld != NULL) pDC->SelectObject(pOld);
  return m_pGrid->AddBorders(size, style);
}

void CGXTabbedComboBoxWnd::OnClickedButton(CGXChild* pChild) {
  if (m_bDropOnClick) {
    CGXComboBoxWnd::OnClickedButton(pChild);
    return;
  }
  // The editable kind: the button activates the cell and drops the combo box's own list.
  if (!m_bActive) {
    if (!OnStartEditing()) return;
    SetActive(TRUE);
    Refresh();
  }
  if (!IsDropped()) {
    // Pending painting is done before the list opens, because Draw sets the list colors and the
    // size of the combo box.
    GridWnd()->UpdateWindow();
    Drop();
  }
  CGXControl::OnClickedButton(pChild);
}

// ---- keys and the edit field

BOOL CGXTabbedComboBoxWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Only Escape without Ctrl is handled here: it closes the list and, if cancelling is allowed,
  // reloads the stored value through Init and gives the focus back to the grid.
  if (nChar != VK_ESCAPE || ::GetKeyState(VK_CONTROL) < 0) return CGXComboBoxWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  if (m_bInit) m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  if (IsDropped()) ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
  if (OnCancelEditing()) {
    Init(m_nRow, m_nCol);
    Refresh();
    OnCanceledEditing();
    const BOOL bOld = m_pGrid->m_bLockFocus;
    // The lock is held just for the focus change, and its former state is restored instead of
    // being cleared.
    m_pGrid->m_bLockFocus = TRUE;
    ::SetFocus(GridWnd()->GetSafeHwnd());
    m_pGrid->m_bLockFocus = bOld;
  }
  return TRUE;
}

// Returns TRUE when the message has been dealt with and lr holds its result. It trims entry texts
// on WM_SETTEXT and completes typed characters on WM_CHAR.
BOOL CGXTabbedComboBoxWnd::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lr) {
  HWND hEdit = m_edit.m_hWnd;
  if (message == WM_SETTEXT && lParam != 0) {
    // The edit shows an entry only up to its first tab.
    const CString sText = (LPCSTR)lParam;
    const int nTab = sText.Left(255).Find('\t');
    if (nTab < 0) return FALSE;
    lr = m_edit.EditDefault(WM_SETTEXT, wParam, (LPARAM)(LPCSTR)sText.Left(nTab));
    return TRUE;
  }
  if (message != WM_CHAR) return FALSE;
  if (IsReadOnly()) {
    lr = 0;
    return TRUE;
  }
  const int nOldLen = ::GetWindowTextLengthA(hEdit);
  // The old text and selection are saved before the edit field handles the key, so that a
  // character leading to no entry can be undone.
  CString sOld;
  ::GetWindowTextA(hEdit, sOld.GetBuffer(nOldLen + 1), nOldLen + 1);
  sOld.ReleaseBuffer();
  const DWORD dwOldSel = (DWORD)::SendMessageA(hEdit, EM_GETSEL, 0, 0);
  lr = m_edit.EditDefault(message, wParam, lParam);
  // Backspace and other control characters end here; completing after them would put the deleted
  // text straight back.
  if (!_ismbcprint((unsigned int)wParam)) return TRUE;
  // With an entry "Red", typing "e" after "R" gives "Re", the field becomes "Red" and the
  // selection covers the "d". The next character then replaces that added tail, and the typed
  // letters take the case of the entry.
  const int nLen = ::GetWindowTextLengthA(hEdit);
  CString sNew;
  ::GetWindowTextA(hEdit, sNew.GetBuffer(nLen + 1), nLen + 1);
  sNew.ReleaseBuffer();
  const LRESULT n = ::SendMessageA(m_hWnd, CB_FINDSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)sNew);
  if (n == CB_ERR) {
    ::SetWindowTextA(hEdit, sOld);
    ::SendMessageA(hEdit, EM_SETSEL, LOWORD(dwOldSel), HIWORD(dwOldSel));
  } else {
    ::SetWindowTextA(hEdit, TabbedWndFirstField(EntryText((int)n)));
    ::SendMessageA(hEdit, EM_SETSEL, (WPARAM)sNew.GetLength(), -1);
  }
  return TRUE;
}

// ---- registration

void AFXAPI CGXTabbedComboBoxWnd::AddUserAttributes(CGXStylesMap* pStylesMap) {
  CGXStyle check;
  // The two on/off settings, show all columns and titles, are edited with a centered check box.
  check.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_KEYCOL);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS, &check);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_TITLES, &check);
  pStylesMap->AddUserAttribute(GX_IDS_UA_TABLIST_SORTCOL);
}

static CGXControl* GXCreateTabbedComboWnd(CGXGridCore* g, WORD id) {
  auto* p = new CGXTabbedComboBoxWnd(g);
  const BOOL bList = id == GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST;
  // The kinds differ in the style passed here: 3 is a list without an edit field, 2 has one.
  p->CreateComboWindow(bList ? 3 : 2, id);
  if (bList) p->m_bDropOnClick = TRUE;
  return p;
}

// One creator serves both control ids and tells the kinds apart by the id it is given.
void AFXAPI GXRegisterTabbedComboBoxWnd() {
  GXRegisterUserAttributeRegistrar(CGXTabbedComboBoxWnd::AddUserAttributes);
  GXRegisterControlCreator(GX_IDS_CTRL_TABBED_CBS_DROPDOWN, GXCreateTabbedComboWnd);
  GXRegisterControlCreator(GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST, GXCreateTabbedComboWnd);
}
