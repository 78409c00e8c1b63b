/*
 * Puts a real Windows COMBOBOX window over a grid cell while that cell is being edited, and paints
 * static text otherwise. Init binds the control to a cell, fills the list and selects the stored
 * value; keys and clicks make the control active, and the next Draw moves the window over the cell
 * and shows it. The window's notifications come back through OnCommand, which marks the cell
 * modified, and Store or OnLeftCell writes the value to the grid. CreateComboWindow has to run
 * before any of this, because a control without a window never becomes active. m_bLockFocus is
 * held around the control's own focus changes so they are not reported as the grid losing the
 * focus.
 */
#include "GXComboBoxWnd.h"

#include <algorithm>
#include <cstdlib>

#include "GXButtons.h"
#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"

IMPLEMENT_DYNAMIC(CGXComboBoxWnd, CComboBox)

const CGXControlClass CGXComboBoxWnd::ctlCGXComboBoxWnd = {"CGXComboBoxWnd", &CGXStatic::ctlCGXStatic};

CGXComboBoxWnd::CGXComboBoxWnd(CGXGridCore* pGrid) : CGXStatic(pGrid, GX_IDS_CTRL_CBS_DROPDOWN) {}

CGXComboBoxWnd::~CGXComboBoxWnd() {
  // The edit is detached while its window still exists, since DestroyWindow below destroys that
  // child too.
  if (m_edit.m_hWnd != NULL) m_edit.UnsubclassWindow();
  if (m_hWnd != NULL) {
    // Destroying a window that has the focus sends WM_KILLFOCUS, and the lock stops WindowProc
    // from passing it to the grid. The old value is put back rather than FALSE, so an outer lock
    // survives.
    const BOOL bOld = m_pGrid->m_bLockFocus;
    m_pGrid->m_bLockFocus = TRUE;
    DestroyWindow();
    m_pGrid->m_bLockFocus = bOld;
  }
  // Deleted after the window, which uses this font without owning it.
  m_font.DeleteObject();
}

// The window is made empty and hidden, as Draw gives it its place and shows it. Returns FALSE when
// Windows cannot create it.
BOOL CGXComboBoxWnd::CreateComboWindow(DWORD dwStyle, UINT nID) {
  m_nId = (WORD)nID;
  m_pButton = new CGXComboBoxWndButton(this);
  AddChild(m_pButton);
  if (!CreateEx(0, "COMBOBOX", NULL, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), GridWnd(), nID)) return FALSE;
  // A CBS_DROPDOWN combo box has an edit as its child; a CBS_DROPDOWNLIST one has none, so m_edit
  // then stays without a window and other methods test for that.
  if (HWND hEdit = ::GetWindow(m_hWnd, GW_CHILD)) {
    m_edit.m_pOwner = this;
    m_edit.SubclassWindow(hEdit);
  }
  return TRUE;
}

// ---- state and values

void CGXComboBoxWnd::SetActive(BOOL bActive) {
  // The style is fetched afresh only on the change from inactive to active, so the repeated
  // SetActive(TRUE) in Draw costs nothing.
  if (bActive && m_hWnd != NULL && !m_bActive) {
    FreeStyle(TRUE);
    CGXControl::GetStyle();
  }
  // Without a window the request is dropped, so m_bActive implies that m_hWnd is set.
  m_bActive = bActive && m_hWnd != NULL;
}

// Binds the control to a cell. The list is filled before SetValue, which looks the value up among
// the entries, and the control is inactive meanwhile, so OnCommand does not take notifications
// caused by the filling for user changes.
void CGXComboBoxWnd::Init(DWORD nRow, DWORD nCol) {
  m_nTextHeight = 0;
  CGXControl::Init(nRow, nCol);
  m_bDropPending = FALSE;
  SetActive(FALSE);
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (m_hWnd != NULL && pStyle != NULL && m_bUseChoices) {
    ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    CString sItem;
    for (GXChoiceLines lines(pStyle->GetChoiceList()); lines.Next(sItem);) {
      ::SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)sItem);
    }
  }
  SetValue(pStyle != NULL ? (LPCSTR)pStyle->GetValue() : "");
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Bit 4 starts editing as soon as the cell is bound, provided OnStartEditing agrees.
  if (pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && OnStartEditing()) SetActive(TRUE);
  SetModify(FALSE);
}

// Text in the edit wins over the list selection; a drop-down list, or an empty edit, gives the
// selected entry, or an empty string when nothing is selected.
CString CGXComboBoxWnd::SelectionText() {
  CString s;
  if (m_hWnd == NULL) return s;
  const int nEdit = m_edit.m_hWnd != NULL ? ::GetWindowTextLengthA(m_edit.m_hWnd) : 0;
  if (!IsDropDownList() && nEdit > 0) {
    ::GetWindowTextA(m_edit.m_hWnd, s.GetBuffer(nEdit + 1), nEdit + 1);
    s.ReleaseBuffer();
    return s;
  }
  const int n = (int)::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0);
  const int nLen = n != CB_ERR ? (int)::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, (WPARAM)n, 0) : 0;
  if (nLen > 0) {
    ::SendMessageA(m_hWnd, CB_GETLBTEXT, (WPARAM)n, (LPARAM)s.GetBuffer(nLen + 1));
    s.ReleaseBuffer();
  }
  return s;
}

void CGXComboBoxWnd::GetCurrentText(CString& s) { s = m_bInit ? SelectionText() : CString(); }

// With a negative m_nIndexBase the text itself is the value, otherwise the entry's position plus
// the base: with base 1 the third entry has n = 2 and is stored as "3". No selection gives an
// empty value and still returns TRUE.
BOOL CGXComboBoxWnd::GetValue(CString& s) {
  if (!m_bInit) return FALSE;
  if (m_nIndexBase < 0) {
    s = SelectionText();
  } else {
    const int n = (int)::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0);
    if (n == CB_ERR) s.Empty();
    else s.Format("%d", n + m_nIndexBase);
  }
  return TRUE;
}

void CGXComboBoxWnd::SetValue(LPCSTR pszValue) {
  if (m_hWnd == NULL) return;
  const CString s = pszValue != NULL ? pszValue : "";
  LRESULT n = CB_ERR;
  if (m_nIndexBase >= 0) {
    // Reverses GetValue: with base 1, "3" selects index 2. An index outside the list gives CB_ERR,
    // and the edit, if there is one, then shows the raw value.
    n = ::SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)(atoi(s) - m_nIndexBase), 0);
  } else if (!s.IsEmpty()) {
    // The exact search comes before the prefix search, so with the entries Redwood and Red the
    // value "Red" selects the second one.
    n = ::SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)s);
    if (n != CB_ERR) ::SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)n, 0);
    else n = ::SendMessageA(m_hWnd, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)s);
  } else {
    ::SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)-1, 0);
  }
  // Reached with CB_ERR for text that is not in the list and also for an empty value, which clears
  // the edit this way. The whole text is left selected.
  if (n == CB_ERR && !IsDropDownList() && m_edit.m_hWnd != NULL) {
    ::SetWindowTextA(m_edit.m_hWnd, s);
    ::SendMessageA(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  }
}

BOOL CGXComboBoxWnd::Store() {
  // A read-only cell is bound again, which throws away what the window shows and reloads the
  // stored value.
  if (IsReadOnly()) {
    Init(m_nRow, m_nCol);
    SetModify(FALSE);
    Refresh();
    return TRUE;
  }
  CString s;
  // Having nothing to write counts as success; FALSE can come only from SetValueRange.
  if (m_pStyle == NULL || !m_bModified || !GetValue(s)) return TRUE;
  SetActive(FALSE);
  return m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), s, gxOverride, 0, 1);
}

BOOL CGXComboBoxWnd::OnLeftCell(DWORD nNewRow, DWORD nNewCol) {
  CString s;
  // Writes to m_nRow and m_nCol, the cell being left; the arguments name the new cell.
  if (m_bModified && !IsReadOnly() && GetValue(s))
    m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), s, gxOverride, 0, 1);
  return CGXControl::OnLeftCell(nNewRow, nNewCol);
}

// ---- geometry and drawing

CRect CGXComboBoxWnd::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect r = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
  const BOOL bCurrent = m_pGrid->IsCurrentCell(nRow, nCol);
  // The active window covers the whole cell and draws its own button, so no room is set aside.
  if (bCurrent && m_bActive) return r;
  r.left += 2;
  // A cell from 0 to 100 keeps its text between 2 and 85. Cells that are not current use the full
  // right side when only the current cell shows a button.
  if (bCurrent || !m_bButtonAreaCurrentOnly) r.right -= 15;
  return r;
}

CSize CGXComboBoxWnd::AddBorders(CSize size, const CGXStyle& style) {
  // The 19 pixels cover the 2 and 15 that GetCellRect takes off, with 2 to spare.
  return CGXStatic::AddBorders(CSize(size.cx + 19, size.cy), style);
}

// Owner-drawn combo boxes have no size of their own; others fit a text line and, across,
// the widest choice.
CSize CGXComboBoxWnd::CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style,
                               const CGXStyle* pStandardStyle, BOOL bHeight) {
  const DWORD dwStyle = m_hWnd != NULL ? (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE) : 0;
  if (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) return CSize(0, 0);
  const CSize base = CGXStatic::CalcSize(pDC, nRow, nCol, style, pStandardStyle, bHeight);
  // Selected into the DC so both measurements below use the cell's font; the previous font goes
  // back before returning.
  CFont* pOld = LookupOrCreateFont(pDC, style, NULL);
  CSize size(0, 0);
  if (bHeight) {
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(pDC->m_hDC, &tm);
    size.cy = tm.tmHeight + tm.tmExternalLeading + 2;
  } else if (m_bUseChoices) {
    size.cx = GXWidestChoiceLine(pDC->m_hDC, style.GetChoiceList());
  }
  if (pOld != NULL) pDC->SelectObject(pOld);
  size = AddBorders(size, style);
  return CSize(std::max(base.cx, size.cx), std::max(base.cy, size.cy));
}

void CGXComboBoxWnd::OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) {
  if (m_pButton == NULL) return;
  const BOOL bShow = m_pGrid->IsCurrentCell(nRow, nCol) || !m_bButtonAreaCurrentOnly;
  // A cell ending at 100 gets a button from 84 to 99. In a cell narrower than that the button
  // starts one pixel inside the left edge instead of outside the cell.
  m_pButton->SetRect(bShow ? CRect(std::max<LONG>(rect.left + 1, rect.right - 16), rect.top, rect.right - 1,
                                   rect.bottom - 1)
                           : CRect(0, 0, 0, 0));
}

void CGXComboBoxWnd::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle) {
  // The single window can stand over one cell only and cannot be printed, so other cells and
  // printouts are painted as static text.
  if (!IsBoundTo(nRow, nCol) || !m_bActive || m_pGrid->IsPrinting() || m_hWnd == NULL) {
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    return;
  }
  CGXStyle* pStyle = CGXControl::GetStyle();
  m_font.DeleteObject();
  LOGFONTA lf;
  CGXFont font = pStyle->GetFont();
  font.GetLogFontScaled(lf, m_pGrid->GetZoom());
  m_font.CreateFontIndirect(&lf);
  ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)m_font.m_hObject, FALSE);
  TEXTMETRICA tm = {};
  if (HDC hdc = ::GetDC(m_hWnd)) {
    HGDIOBJ hOld = ::SelectObject(hdc, m_font.m_hObject);
    ::GetTextMetricsA(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
  }
  m_nTextHeight = tm.tmHeight;
  DrawBackground(pDC, rect, style, TRUE);
  CRect r = GetCellRect(nRow, nCol, &rect, NULL);
  const int nField = r.Height();
  r.InflateRect(0, m_nButtonMargin);
  const int nItems = (int)::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0);
  // A combo box's window height includes its dropped list, so room for up to 8 entries is added:
  // with text height 16 and margin 1, each takes 20 pixels and three entries add 60.
  r.bottom += (m_nTextHeight + 2 * m_nButtonMargin + 2) * std::min(nItems, 8);
  ::MoveWindow(m_hWnd, r.left, r.top, r.Width(), r.Height(), FALSE);
  SetActive(TRUE);
  ::SendMessageA(m_hWnd, CB_SETITEMHEIGHT, (WPARAM)-1, nField + m_nButtonMargin);
  // The focus moves on only if the grid window itself has it, so painting never takes it from
  // another window. Its arrival raises CBN_SETFOCUS, which lets a pending drop go ahead.
  if (::GetFocus() == GridWnd()->GetSafeHwnd()) {
    const BOOL bOld = m_pGrid->m_bLockFocus;
    m_pGrid->m_bLockFocus = TRUE;
    ::SetFocus(m_hWnd);
    m_pGrid->m_bLockFocus = bOld;
  }
  if (pStyle->GetIncludeMaxLength() && pStyle->GetMaxLength() > 0)
    ::SendMessageA(m_hWnd, CB_LIMITTEXT, pStyle->GetMaxLength(), 0);
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::UpdateWindow(m_hWnd);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

void CGXComboBoxWnd::Hide() {
  if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd)) return;
  const BOOL bOld = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  // Read before the list closes and the window hides, as either can move the focus.
  const HWND hFocus = ::GetFocus();
  if (IsDropped()) ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
  // Cleared here as well, because OnCommand handles CBN_CLOSEUP only while the control is active.
  m_pGrid->m_bDropDownOpen = FALSE;
  ::ShowWindow(m_hWnd, SW_HIDE);
  if (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus)) ::SetFocus(GridWnd()->GetSafeHwnd());
  m_pGrid->m_bLockFocus = bOld;
}

// ---- keys, clicks and notifications

void CGXComboBoxWnd::Drop() {
  if (m_hWnd != NULL && !IsDropped()) ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, TRUE, 0);
}

BOOL CGXComboBoxWnd::OnGridKeyDown(UINT nChar, UINT, UINT) {
  // Home and End start editing with the caret at the start or end of the text; with Ctrl held they
  // are not handled here.
  if (m_hWnd == NULL || ::GetKeyState(VK_CONTROL) < 0 || (nChar != VK_END && nChar != VK_HOME)) return FALSE;
  if (!OnStartEditing()) return FALSE;
  SetActive(TRUE);
  if (!IsDropDownList()) {
    const int n = nChar == VK_END ? ::GetWindowTextLengthA(m_edit.m_hWnd) : 0;
    ::SendMessageA(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(n, n));
  }
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
  return TRUE;
}

BOOL CGXComboBoxWnd::OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Control characters and DEL do not start editing.
  if (nChar < 32 || nChar == 127) return FALSE;
  return OnGridDoubleByteChar(CString((char)nChar, 1), nRepCnt, nFlags);
}

BOOL CGXComboBoxWnd::OnGridDoubleByteChar(const CString& sChar, UINT, UINT) {
  if (m_hWnd == NULL || IsReadOnly()) return FALSE;
  if (!m_bActive) {
    if (!OnStartEditing()) return FALSE;
    SetActive(TRUE);
  }
  if (IsDropDownList()) {
    const LRESULT nCur = ::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0);
    // CB_FINDSTRING starts after the given entry and wraps round, so repeating a letter steps
    // through the matches: with Apple, Avocado and Banana, "a" moves from Apple to Avocado and
    // then back to Apple.
    LRESULT n = ::SendMessageA(m_hWnd, CB_FINDSTRING, (WPARAM)nCur, (LPARAM)(LPCSTR)sChar);
    if (n == CB_ERR || n == nCur) n = ::SendMessageA(m_hWnd, CB_FINDSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)sChar);
    if (n != CB_ERR) ::SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)n, 0);
  } else if (m_edit.m_hWnd != NULL) {
    ::SetWindowTextA(m_edit.m_hWnd, sChar);
    ::SendMessageA(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(sChar.GetLength(), sChar.GetLength()));
  }
  SetModify(TRUE);
  OnModifyCell();
  Refresh();
  return TRUE;
}

BOOL CGXComboBoxWnd::OnGridSysKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_DOWN || m_hWnd == NULL || !OnStartEditing()) return FALSE;
  SetActive(TRUE);
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
  // Forces the pending paint now, because Draw is what places and shows the window the list drops
  // from.
  GridWnd()->UpdateWindow();
  Drop();
  return TRUE;
}

void CGXComboBoxWnd::OnClickedButton(CGXChild* pChild) {
  if (!m_bActive) {
    if (!OnStartEditing()) return;
    SetActive(TRUE);
    Refresh();
  }
  if (m_bDropOnClick) {
    GridWnd()->UpdateWindow();
    Drop();
  }
  CGXControl::OnClickedButton(pChild);
}

void CGXComboBoxWnd::ActivateAndDrop() {
  if (!m_bActive) {
    if (!OnStartEditing()) return;
    SetActive(TRUE);
    Refresh();
  }
  // The list drops once the combo box window, shown by the refresh, has the focus.
  if (IsDropDownList() && !IsDropped() && m_bDropOnClick) m_bDropPending = TRUE;
  // If the window already has the focus, no CBN_SETFOCUS will follow to trigger the drop.
  if (m_hWnd != NULL && ::GetFocus() == m_hWnd) DropIfPending();
}

// The focus arrives while the window is being placed over the cell: the list drops once
// that is done.
void CGXComboBoxWnd::DropIfPending() {
  if (!m_bDropPending) return;
  // Cleared before posting, so one click drops the list once however often the focus comes back.
  m_bDropPending = FALSE;
  if (m_hWnd != NULL && !IsDropped()) ::PostMessageA(m_hWnd, CB_SHOWDROPDOWN, TRUE, 0);
}

// Hit state 2 (the click finished a drag) and grids that activate no cell by a click leave
// the click to the base.
BOOL CGXComboBoxWnd::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  if ((nHitState & 2) || pParam == NULL || (pParam->m_wActivateCell & 7) == 0)
    return CGXStatic::LButtonUp(nFlags, pt, nHitState);
  ActivateAndDrop();
  CGXStatic::LButtonUp(nFlags, pt, nHitState);
  return TRUE;
}

BOOL CGXComboBoxWnd::LButtonDblClk(UINT nFlags, CPoint pt) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Bit 8 is the double-click counterpart of the three low bits tested in LButtonUp: with a value
  // of 8 a single click goes to the base and a double click activates.
  if (m_bActive || pParam == NULL || (pParam->m_wActivateCell & 8) == 0) return CGXStatic::LButtonDblClk(nFlags, pt);
  ActivateAndDrop();
  CGXStatic::LButtonDblClk(nFlags, pt);
  return TRUE;
}

// Shared by the combo window and its edit part. FALSE leaves the key to the window that received
// it; otherwise the grid's answer says whether the key was used up.
BOOL CGXComboBoxWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_bInit) m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  BOOL bToGrid = ::GetKeyState(VK_CONTROL) < 0 || nChar == VK_TAB || nChar == VK_ESCAPE ||
                 (nChar >= VK_F1 && nChar <= VK_F24);
  const BOOL bDropped = IsDropped();
  switch (nChar) {
  case VK_RETURN:
    // The first Return only closes an open list; with the list closed, the key goes to the grid.
    if (bDropped) {
      ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
      return TRUE;
    }
    bToGrid = TRUE;
    break;
  case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: bToGrid = !(m_bWantArrowKeys || bDropped); break;
  case VK_LEFT: case VK_RIGHT: {
    bToGrid = !(m_bWantArrowKeys || bDropped);
    if (bToGrid && !IsDropDownList()) {
      const DWORD sel = (DWORD)::SendMessageA(m_hWnd, CB_GETEDITSEL, 0, 0);
      const int nLen = ::GetWindowTextLengthA(m_edit.m_hWnd);
      // The key leaves the cell only from the edge of the text: in "abc", Right goes to the grid
      // with the caret at 3 but moves the caret when it is at 1.
      bToGrid = nChar == VK_LEFT ? LOWORD(sel) == 0 : (int)HIWORD(sel) >= nLen;
    }
    break;
  }
  default: break;
  }
  if (!bToGrid) return FALSE;
  return m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
}

BOOL CGXComboBoxWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Notifications that arrive while inactive, such as those caused by Init, go to the base without
  // marking the cell modified.
  if (m_hWnd == NULL || (HWND)lParam != m_hWnd || !m_bActive) return CGXControl::OnCommand(wParam, lParam);
  switch (HIWORD(wParam)) {
  case CBN_SELCHANGE: case CBN_EDITCHANGE:
    if (IsReadOnly()) {
      if (IsDropDownList()) ::SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)m_nSavedSel, 0);
      else if (m_edit.m_hWnd != NULL) ::SetWindowTextA(m_edit.m_hWnd, m_strSaved);
    } else {
      SetModify(TRUE);
      OnModifyCell();
    }
    break;
  case CBN_SETFOCUS: DropIfPending(); break;
  case CBN_DROPDOWN:
    m_pGrid->m_bDropDownOpen = TRUE;
    // Kept so that a change in a read-only cell can be undone above.
    m_nSavedSel = (int)::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0);
    m_strSaved = SelectionText();
    break;
  case CBN_CLOSEUP:
    // The control stays bound: the choice is stored when the cell is left.
    m_pGrid->m_bDropDownOpen = FALSE;
    if (m_bModified && !IsReadOnly()) OnModifyCell();
    break;
  default: break;
  }
  return CGXControl::OnCommand(wParam, lParam);
}

LRESULT CGXComboBoxWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_KEYDOWN:
    if (OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam))) return 0;
    break;
  case WM_KILLFOCUS: {
    const LRESULT lr = CComboBox::WindowProc(message, wParam, lParam);
    const HWND hNew = (HWND)wParam;
    // Focus moving between the combo box and its own edit stays inside the cell and is not
    // reported.
    if (!m_pGrid->m_bLockFocus && hNew != m_hWnd && !::IsChild(m_hWnd, hNew))
      m_pGrid->OnGridKillFocus(CWnd::FromHandle(hNew));
    return lr;
  }
  default: break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

LRESULT CGXComboEditPart::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lrOwner = 0;
  // The owner sees each message first and can answer it with its own result.
  if (m_pOwner != NULL && m_pOwner->OnEditMessage(message, wParam, lParam, lrOwner)) return lrOwner;
  if (message == WM_KEYDOWN && m_pOwner != NULL && m_pOwner->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
    return 0;
  if (message == WM_KILLFOCUS && m_pOwner != NULL) {
    const LRESULT lr = CEdit::WindowProc(message, wParam, lParam);
    const HWND hNew = (HWND)wParam;
    // Focus leaving the control from the edit is passed to the combo window, whose WM_KILLFOCUS
    // handling checks the lock and tells the grid.
    if (hNew != m_pOwner->m_hWnd && !::IsChild(m_pOwner->m_hWnd, hNew))
      ::SendMessageA(m_pOwner->m_hWnd, WM_KILLFOCUS, wParam, 0);
    return lr;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

static CGXControl* GXCreateComboWnd(CGXGridCore* g, WORD id) {
  auto* p = new CGXComboBoxWnd(g);
  const DWORD dw = id == GX_IDS_CTRL_CBS_DROPDOWNLIST ? (CBS_DROPDOWNLIST | WS_VSCROLL)
                                                      : (CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL);
  // If the window cannot be created the control is still returned; it then stays inactive and its
  // cells are painted as static text.
  p->CreateComboWindow(dw, id);
  return p;
}

void AFXAPI GXRegisterComboBoxWnd() {
  // Both ids share one creator, which picks the window style from the id it is given.
  GXRegisterControlCreator(GX_IDS_CTRL_CBS_DROPDOWN, GXCreateComboWnd);
  GXRegisterControlCreator(GX_IDS_CTRL_CBS_DROPDOWNLIST, GXCreateComboWnd);
}
