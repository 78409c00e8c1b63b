// The date-time cell control's interaction: keys typed into the grid or the editor window,
// clicks, the clipboard, and the search of a cell's fields.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "GXDateTimeCtrl.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"

namespace {
// Delete and paste check this first: with a range selected they return FALSE and leave the
// single-cell editor alone. A grid without a parameter object counts as having no selection.
BOOL GXDateTimeInput_HasRangeSelection(CGXGridCore* pGrid) {
  CGXGridParam* pParam = pGrid->GetParam();
  return pParam != NULL && !pParam->m_SelRects.IsEmpty();
}

void GXDateTimeInput_EmptyClipboard(CWnd* pWnd) {
  if (!::OpenClipboard(pWnd != NULL ? pWnd->m_hWnd : NULL)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

// The text of a field for the search: a number or a list entry; FALSE for other gadgets.
BOOL GXDateTimeInput_FieldText(CGXBDTGadget* g, CString& s, BOOL& bNumeric) {
  // Set before any return, so the caller can read bNumeric even when the result is FALSE. Numbers
  // are written without padding: a value of 3 gives "3", never "03", which matters wherever the
  // texts are compared exactly.
  bNumeric = FALSE;
  if (dynamic_cast<CGXBDTNumericGadget*>(g) != NULL) {
    s.Format("%d", g->m_nValue);
    bNumeric = TRUE;
    return TRUE;
  }
  auto* pList = dynamic_cast<CGXBDTListGadget*>(g);
  // The value of a list gadget is an index into its items, so a negative or too large value has no
  // text and yields FALSE instead of reading outside the array.
  if (pList == NULL || g->m_nValue < 0 || g->m_nValue >= pList->m_items.GetSize()) return FALSE;
  s = pList->m_items[g->m_nValue];
  return TRUE;
}
}  // namespace

// ---- fields

void CGXDateTimeCtrl::ClearCell() {
  // Both flags are dropped before the grid call, so the empty text is stored while the control
  // counts as inactive and unmodified, with no half-typed edit still marked as pending.
  SetActive(FALSE);
  SetModify(FALSE);
  m_pGrid->SetControlTextRowCol(m_nRow, m_nCol, CString(), GX_INVALIDATE, NULL);
}

// Puts the record back to the values it has at construction. m_bFindValid is what the searches
// test first; while it is FALSE the next search of an active cell starts at field 0.
void CGXDateTimeCtrl::ClearFindRecord() {
  m_nFindRow = m_nFindCol = 0x7FFFFFFF;
  m_strFindText.Empty();
  m_nFindNextField = 0;
  m_bFindValid = FALSE;
}

// The selection is the first gadget with the focus state; later ones are not looked at. An
// inactive cell has none, and s may only be relied on when the result is TRUE.
BOOL CGXDateTimeCtrl::GetSelectedText(CString& s) {
  s.Empty();
  if (!m_bActive) return FALSE;
  for (int i = 0; i < GetGadgetCount(); ++i) {
    CGXBDTGadget* g = GetGadget(i);
    if (!g->m_bFocus) continue;
    BOOL bNumeric;
    // The 0x7FFFFFFF test has to come before the conversion: a numeric field would otherwise
    // return the text "2147483647".
    if (g->m_nValue == 0x7FFFFFFF || !GXDateTimeInput_FieldText(g, s, bNumeric)) return FALSE;
    return TRUE;
  }
  return FALSE;
}

// ---- keys on an inactive cell

BOOL CGXDateTimeCtrl::OnGridKeyDown(UINT nChar, UINT, UINT) {
  if (m_hWnd == NULL || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
  if (nChar == VK_HOME || nChar == VK_END) {
    m_pGrid->ScrollCellInView(m_nRow, m_nCol);
    // When editing is refused the key still counts as handled, so Home or End does not go on to
    // act in the grid.
    if (!OnStartEditing()) return TRUE;
    SetActive(TRUE);
    Refresh();
    // Both searches start just outside the fields: Home at the index before the first one, after
    // the leading buttons, stepping forward; End at the gadget count, one past the last index,
    // stepping back.
    ChooseCurrentField(nChar == VK_HOME ? NextEditable(m_nButtons - 1, 1) : NextEditable(GetGadgetCount(), -1));
    return TRUE;
  }
  if (nChar == VK_DELETE) {
    // The conditions run left to right, so OnDeleteCell and OnStartEditing are asked only once
    // range selection, read-only and Shift are ruled out. FALSE hands the key back to the grid.
    if (GXDateTimeInput_HasRangeSelection(m_pGrid) || IsReadOnly() || ::GetKeyState(VK_SHIFT) < 0 ||
        !OnDeleteCell() || !OnStartEditing())
      return FALSE;
    ClearCell();
    return TRUE;  // cleared here: the grid must not clear the cell a second time
  }
  return FALSE;
}

BOOL CGXDateTimeCtrl::OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Control codes below 32 and code 127 must not open the editor; they go back to the grid
  // unhandled.
  if (m_hWnd == NULL || nChar < 32 || nChar == 127) return FALSE;
  return OnGridDoubleByteChar(CString((char)nChar, 1), nRepCnt, nFlags);
}

BOOL CGXDateTimeCtrl::OnGridDoubleByteChar(const CString& sChar, UINT, UINT) {
  if (m_bActive) return TRUE;
  if (m_hWnd == NULL || IsReadOnly() || !OnStartEditing()) return FALSE;
  SetActive(TRUE);
  Refresh();
  ChooseCurrentField(NextEditable(m_nButtons - 1, 1));
  // The character that opened the editor is posted, not sent, so it arrives as an ordinary WM_CHAR
  // after activation and passes through OnEditorChar. The BYTE cast keeps codes above 127 from
  // being sign-extended. A two-byte character only activates the cell.
  if (sChar.GetLength() == 1) PostMessage(WM_CHAR, (WPARAM)(BYTE)sChar[0], 1);
  return TRUE;
}

BOOL CGXDateTimeCtrl::OnGridSysKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_DOWN || m_hWnd == NULL || GetGadgetCount() == 0) return FALSE;
  if (!OnStartEditing()) return FALSE;
  SetActive(TRUE);
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol)) Refresh();
  // Paints the grid at once, so the activated cell is up to date on screen before the calendar
  // opens over it.
  GridWnd()->UpdateWindow();
  if (CWnd::GetStyle() & GXBDT_STYLE_DROPDOWN) ShowPopupCalendar();
  return TRUE;
}

// ---- mouse

BOOL CGXDateTimeCtrl::ActivateAtPoint(UINT nFlags, int x, int y, BOOL bForce) {
  const CRect rect = GetCellRect(m_nRow, m_nCol);
  CPoint pt(x, y);
  // Turns a grid position into one relative to the cell: with the cell at left 100, top 40, a
  // click at (130, 50) becomes (30, 10). The hit test and the replayed mouse messages both use
  // this form.
  if (pt.x > rect.left && pt.y > rect.top) pt.Offset(-rect.left, -rect.top);
  // The window must have the cell's size before the gadgets are laid out, and the layout must
  // precede the hit test, which would otherwise work on positions from an earlier cell.
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), FALSE);
  LayoutGadgets();
  const int nHit = HitTestGadget(pt);
  CGXBDTGadget* g = GetGadget(nHit);
  // A single click selects the cell: one landing on the spin (which the cell showed only
  // once it was current, or not at all) must not step the date as well.
  if (!bForce && dynamic_cast<CGXBDTSpinGadget*>(g) != NULL) return FALSE;
  BOOL bFieldHit = FALSE;
  if (g != NULL && (g->m_nStyle & GXBDT_EDITABLE)) {
    CGXStyle* pStyle = CGXControl::GetStyle();
    const BOOL bEmpty = pStyle == NULL || !pStyle->GetIncludeValue() || pStyle->GetValue().IsEmpty();
    // A single click on a field of an empty cell does not start editing; a double click, which
    // passes bForce, does.
    if (!bForce && bEmpty) return FALSE;
    m_nCurrent = nHit;
    bFieldHit = TRUE;
  }
  ChooseCurrentField(m_nCurrent);
  if (!OnStartEditing()) return FALSE;
  SetActive(TRUE);
  Refresh();
  if (bFieldHit) GridWnd()->UpdateWindow();
  // The click is replayed to the editor window, now active, so the gadget under the pointer reacts
  // as if it had been clicked directly. The result is that of the button-up message.
  SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
  return (BOOL)SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
}

BOOL CGXDateTimeCtrl::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  if (m_hWnd == NULL || GetGadgetCount() == 0 || !GetCellRect(m_nRow, m_nCol).PtInRect(pt)) return FALSE;
  // While m_bLockFocus is set, WM_KILLFOCUS does not report a focus loss to the grid. The old
  // value is restored instead of FALSE because these sections nest: ActivateAtPoint sends
  // WM_LBUTTONUP, whose handler sets and restores the flag as well.
  const BOOL bOld = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (pParam != NULL && (pParam->m_wActivateCell & 7) != 0) ActivateAtPoint(nFlags, pt.x, pt.y, FALSE);
  CGXControl::LButtonUp(nFlags, pt, nHitState);
  m_pGrid->m_bLockFocus = bOld;
  return TRUE;
}

BOOL CGXDateTimeCtrl::LButtonDblClk(UINT nFlags, CPoint pt) {
  if (m_hWnd == NULL) return FALSE;
  if (m_bActive) return CGXControl::LButtonDblClk(nFlags, pt);
  ActivateAtPoint(nFlags, pt.x, pt.y, TRUE);
  CGXControl::LButtonDblClk(nFlags, pt);
  return TRUE;
}

// ---- clipboard

BOOL CGXDateTimeCtrl::Copy() {
  if (!m_bInit || !m_pGrid->IsCurrentCell(m_nRow, m_nCol)) return FALSE;
  return m_pGrid->CopyRangeToClipboard(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
}

BOOL CGXDateTimeCtrl::CanCut() { return m_bInit && !IsReadOnly(); }

BOOL CGXDateTimeCtrl::CanPaste() {
  if (GXDateTimeInput_HasRangeSelection(m_pGrid) || !m_bInit || !m_bActive || IsReadOnly()) return FALSE;
  return ::IsClipboardFormatAvailable(CF_TEXT);
}

BOOL CGXDateTimeCtrl::Paste() {
  if (GXDateTimeInput_HasRangeSelection(m_pGrid) || !m_bInit || !m_bActive || IsReadOnly()) return FALSE;
  const BOOL bOpened = ::GetOpenClipboardWindow() == NULL && ::OpenClipboard(GridWnd()->GetSafeHwnd());
  HANDLE h = ::GetClipboardData(CF_TEXT);
  if (h == NULL) h = ::GetClipboardData(CF_OEMTEXT);
  BOOL bFound = FALSE;
  if (h != NULL) {
    if (const char* p = static_cast<const char*>(::GlobalLock(h))) {
      // The length is capped by the size of the memory block, so a text without a terminating zero
      // is not read past its end. The copy is made while the block is still locked.
      const CString s(p, (int)strnlen(p, ::GlobalSize(h)));
      ::GlobalUnlock(h);
      bFound = TRUE;
      // Closed before ReplaceSel, so the clipboard is not held open while the cell changes, and
      // only if this call opened it.
      if (bOpened) ::CloseClipboard();
      ReplaceSel(s);
      return TRUE;
    }
  }
  if (bOpened) ::CloseClipboard();
  return bFound;
}

void CGXDateTimeCtrl::ReplaceSel(LPCSTR pszText) {
  if (m_bInit) CGXControl::ReplaceSel(pszText);
}

// ---- the editor window while active

BOOL CGXDateTimeCtrl::OnEditorKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // TRUE means the key is used up and WindowProc returns 0; FALSE lets the base editor handle it.
  // Ctrl combinations, and every key while the cell is inactive, go to the grid.
  if (!m_bActive) return m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
  m_pGrid->ScrollCellInView(m_nRow, m_nCol);
  if (::GetKeyState(VK_CONTROL) < 0) return m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
  switch (nChar) {
  case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_F1: case VK_F2: case VK_F3:
    return m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
  case VK_TAB: {
    const BOOL bBack = ::GetKeyState(VK_SHIFT) < 0;
    // With m_bTabBetweenFields, Tab stays in the cell until the last field, and Shift+Tab until
    // the first; from there the grid gets the key and can leave the cell.
    if (m_bTabBetweenFields && !(bBack ? IsFirstField() : IsLastField())) return FALSE;  // the editor moves
    return m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
  }
  case VK_DELETE:
    ClearCell();
    return TRUE;
  default:
    if (nChar >= VK_F5 && nChar <= VK_F24) return m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
    return FALSE;
  }
}

void CGXDateTimeCtrl::OnEditorChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_bInit || !m_bActive || IsReadOnly() || nChar == VK_BACK) return;
  m_pGrid->ScrollCellInView(m_nRow, m_nCol);
  switch (nChar) {
  case 3:  // Ctrl+C: the whole cell, never one field
    // Emptied first, so that if Copy declines, the clipboard does not keep older contents that
    // look like the copied cell.
    GXDateTimeInput_EmptyClipboard(GridWnd());
    Copy();
    return;
  case 22: Paste(); return;
  case 24:
    GXDateTimeInput_EmptyClipboard(GridWnd());
    Cut();
    return;
  case '\r': case '\n': return;
  default: break;
  }
  SetModify(TRUE);
  // Calls the base class directly, since sending WM_CHAR to this window would come back here
  // without end. The lParam is rebuilt from the halves WindowProc split. The grid is told of the
  // change and sees the character only after the field has taken it.
  CGXBDateTimeCtrl::WindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
  OnModifyCell();
  m_pGrid->ProcessKeys(this, WM_CHAR, nChar, nRepCnt, nFlags);
}

LRESULT CGXDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT nRep = LOWORD(lParam), nFlags = HIWORD(lParam);
  switch (message) {
  case WM_KEYDOWN:
    if (OnEditorKeyDown((UINT)wParam, nRep, nFlags)) return 0;
    break;
  case WM_CHAR:
    OnEditorChar((UINT)wParam, nRep, nFlags);
    return 0;
  case WM_KEYUP:
    if (m_pGrid->ProcessKeys(this, WM_KEYUP, (UINT)wParam, nRep, nFlags)) return 0;
    {
      const LRESULT lr = CGXBDateTimeCtrl::WindowProc(message, wParam, lParam);
      if (m_bModified) OnModifyCell();
      return lr;
    }
  case WM_SYSCHAR: case WM_SYSKEYUP:
    if (m_pGrid->ProcessKeys(this, message, (UINT)wParam, nRep, nFlags)) return 0;
    break;
  case WM_SYSKEYDOWN:
    if (wParam == VK_DOWN && GetGadgetCount() > 0) {
      if (CWnd::GetStyle() & GXBDT_STYLE_DROPDOWN) ShowPopupCalendar();
      return 0;
    }
    if (m_pGrid->ProcessKeys(this, WM_SYSKEYDOWN, (UINT)wParam, nRep, nFlags)) return 0;
    break;
  case WM_LBUTTONUP: {
    const BOOL bOld = m_pGrid->m_bLockFocus;
    m_pGrid->m_bLockFocus = TRUE;
    const LRESULT lr = CGXBDateTimeCtrl::WindowProc(message, wParam, lParam);
    m_pGrid->m_bLockFocus = bOld;
    if (m_bModified) OnModifyCell();
    return lr;
  }
  case WM_SETFOCUS:
    m_nScrollOffset = 0;
    break;
  case WM_KILLFOCUS: {
    const LRESULT lr = CGXBDateTimeCtrl::WindowProc(message, wParam, lParam);
    const HWND hNew = (HWND)wParam;
    // Moving focus back to this same window, or any move made under the lock, is not a departure
    // from the grid.
    if (!m_pGrid->m_bLockFocus && hNew != m_hWnd) m_pGrid->OnGridKillFocus(CWnd::FromHandle(hNew));
    return lr;
  }
  case WM_ERASEBKGND: {
    CRect rc;
    GetClientRect(&rc);
    ::FillRect((HDC)wParam, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    if (CGXStyle* pStyle = m_bInit ? CGXControl::GetStyle() : NULL) {
      CDC* pDC = CDC::FromHandle((HDC)wParam);
      // Covers the white fill with the cell's interior colour. CGXControl::GetStyle is the cell
      // style here, whereas CWnd::GetStyle elsewhere reads the window style bits, so the
      // qualifiers are needed.
      pDC->FillSolidRect(&rc, pStyle->GetInterior().GetColor());
    }
    return TRUE;
  }
  default: break;
  }
  return CGXBDateTimeCtrl::WindowProc(message, wParam, lParam);
}

// ---- search

int CGXDateTimeCtrl::MatchField(CGXBDateTimeCtrl& editor, int nStart, const CString& sSearch, BOOL bMatchCase,
                                BOOL bExact) {
  CString sKey = sSearch;
  if (!bMatchCase && !bExact) sKey.MakeUpper();
  for (int i = std::max(nStart, 0); i < editor.GetGadgetCount(); ++i) {
    CString sField;
    BOOL bNumeric;
    if (!GXDateTimeInput_FieldText(editor.GetGadget(i), sField, bNumeric)) continue;
    if (bNumeric) {
      // The digit test is needed because atoi gives 0 for a text such as "abc", which would then
      // match any field holding 0.
      const BOOL bHit = bExact ? sField == sSearch
                               : (!sKey.IsEmpty() && isdigit((BYTE)sKey[0]) && atoi(sKey) == editor.GetGadget(i)->m_nValue);
      if (bHit) return i;
    } else if (bExact) {
      if (sField.CompareNoCase(sSearch) == 0) return i;
    } else {
      if (!bMatchCase) sField.MakeUpper();
      if (!sKey.IsEmpty() && sField.Left(sKey.GetLength()) == sKey) return i;
    }
  }
  return -1;
}

BOOL CGXDateTimeCtrl::FindInFields(const CString& sSearch, BOOL bMatchCase, DWORD nRow, DWORD nCol, BOOL bRestart,
                                   BOOL bSelect) {
  // Without an active editor on this cell, the stored value is loaded into the hidden measuring
  // editor and searched from field 0, so bRestart has no effect on this path.
  if (!IsBoundTo(nRow, nCol) || !m_bActive) {
    CGXStyle* pStyle = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    const BOOL bValue = pStyle->GetIncludeValue() && !pStyle->GetValue().IsEmpty();
    const BOOL bDate = bValue && LoadMeasuringEditor(*pStyle, pStyle->GetValue());
    m_pGrid->RecycleStyle(pStyle);
    const int nHit = bDate ? MatchField(m_wndMeasure, 0, sSearch, bMatchCase, FALSE) : -1;
    if (nHit < 0) return FALSE;
    m_nFindRow = nRow, m_nFindCol = nCol, m_strFindText = sSearch, m_nFindNextField = nHit + 1;
    m_bFindValid = TRUE;
    if (bSelect) {
      m_pGrid->ScrollCellInView(nRow, nCol);
      m_pGrid->SetCurrentCell(nRow, nCol, 36);
      SetActive(TRUE);
      Refresh();
      // nHit was found in m_wndMeasure but is used here as an index into this editor, so both must
      // build their gadgets in the same order for a given cell.
      ChooseCurrentField(nHit);
    }
    return TRUE;
  }
  // A search goes on behind the last hit only for the same cell and exactly the same text, case
  // included. After a hit in field 2 the next one starts at field 3.
  const BOOL bContinue = !bRestart && m_bFindValid && m_nFindRow == nRow && m_nFindCol == nCol && m_strFindText == sSearch;
  const int nHit = MatchField(*this, bContinue ? m_nFindNextField : 0, sSearch, bMatchCase, FALSE);
  if (nHit >= 0) {
    m_nFindRow = nRow, m_nFindCol = nCol, m_strFindText = sSearch, m_nFindNextField = nHit + 1;
    m_bFindValid = TRUE;
    ChooseCurrentField(nHit);
    return TRUE;
  }
  // A continued search that runs out forgets its place, so repeating the same call starts again at
  // the first field.
  if (bContinue) ClearFindRecord();
  return FALSE;
}

BOOL CGXDateTimeCtrl::ReplaceInFields(const CString& sSearch, const CString& sReplace, BOOL bContinue, DWORD nRow,
                                      DWORD nCol) {
  if (IsBoundTo(nRow, nCol) && m_bActive) {
    if (IsReadOnly()) return FALSE;
    const BOOL bFromRecord = bContinue && m_bFindValid && m_nFindRow == nRow && m_nFindCol == nCol && m_strFindText == sSearch;
    // The active cell is searched loosely, an inactive one exactly: "Mar" finds "March" here,
    // while the other path needs the full "March" in any case.
    const int nHit = MatchField(*this, bFromRecord ? m_nFindNextField : 0, sSearch, FALSE, FALSE);
    if (nHit < 0) return FALSE;
    ChooseCurrentField(nHit);
    m_nFindRow = nRow, m_nFindCol = nCol, m_strFindText = sSearch, m_nFindNextField = nHit + 1;
    m_bFindValid = TRUE;
    ReplaceSel(sReplace);
    return TRUE;
  }
  CGXStyle* pStyle = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
  const BOOL bReadOnly = pStyle->GetIncludeReadOnly() && pStyle->GetReadOnly();
  const BOOL bValue = pStyle->GetIncludeValue() && !pStyle->GetValue().IsEmpty();
  const BOOL bDate = !bReadOnly && bValue && LoadMeasuringEditor(*pStyle, pStyle->GetValue());
  m_pGrid->RecycleStyle(pStyle);
  const int nHit = bDate ? MatchField(m_wndMeasure, 0, sSearch, FALSE, TRUE) : -1;
  if (nHit < 0) return FALSE;
  m_nFindRow = nRow, m_nFindCol = nCol, m_strFindText = sSearch, m_nFindNextField = nHit + 1;
  m_bFindValid = TRUE;
  m_pGrid->ScrollCellInView(nRow, nCol);
  m_pGrid->SetCurrentCell(nRow, nCol, 36);
  SetActive(TRUE);
  Refresh();
  ChooseCurrentField(nHit);
  // The replacement goes through the live editor, so the cell must be current and active, with the
  // hit field chosen, before this call.
  ReplaceSel(sReplace);
  return TRUE;
}
