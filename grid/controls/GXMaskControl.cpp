/*
 * Lets a grid cell be edited through an input mask, with m_pMask as the master copy of the entry
 * and the edit window as its picture. A key or character builds a short-lived CGXMaskEditor from
 * the mask and the window's selection, the editor changes the mask, and ApplyEdit carries the
 * outcome back to the window, the caret and the parent. Init loads the cell's value into the mask,
 * Store writes the input characters back, and OnValidate refuses a changed entry the mask finds
 * invalid. Converting between text and values uses m_pConvertMask, which is set up anew from a
 * style on each call. The clipboard methods add a private format, so that mask data can be told
 * from plain text when pasted.
 */
#include "GXMaskControl.h"

#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

#include <climits>
#include <cstring>

// The runtime class chain leads straight to CEdit, so IsKindOf does not report CGXEditControl as a
// base.
IMPLEMENT_DYNAMIC(CGXMaskControl, CEdit)

const CGXControlClass CGXMaskControl::ctlCGXMaskControl = {"CGXMaskControl", &CGXStatic::ctlCGXStatic};

CGXMaskControl::CGXMaskControl(CGXGridCore* pGrid, UINT nID, CRuntimeClass* pMaskClass) : CGXEditControl(pGrid, nID) {
  // A class that does not yield mask objects leaves both pointers NULL here; BindDefaultMask fills
  // them in when Init runs.
  SetMaskDataClass(pMaskClass != NULL ? pMaskClass : RUNTIME_CLASS(CGXMaskData));
}

CGXMaskControl::~CGXMaskControl() {
  delete m_pMask;
  delete m_pConvertMask;
}

// Replaces both mask objects together or not at all. The new pair is created and checked before
// the old one is deleted, so a wrong class cannot leave the control with a single mask. The new
// objects carry no mask text until ApplyStyleToMask runs on them.
void CGXMaskControl::SetMaskDataClass(CRuntimeClass* pClass) {
  if (pClass == NULL) return;
  CObject* p1 = pClass->CreateObject();
  CObject* p2 = pClass->CreateObject();
  CGXMaskData* pNew1 = dynamic_cast<CGXMaskData*>(p1);
  CGXMaskData* pNew2 = dynamic_cast<CGXMaskData*>(p2);
  if (pNew1 == NULL || pNew2 == NULL) {
    // Not a mask class: keep the objects there are.
    delete p1;
    delete p2;
    return;
  }
  delete m_pMask;
  delete m_pConvertMask;
  m_pMask = pNew1;
  m_pConvertMask = pNew2;
}

void CGXMaskControl::BindDefaultMask() {
  if (m_pMask == NULL || m_pConvertMask == NULL) SetMaskDataClass(RUNTIME_CLASS(CGXMaskData));
}

// The format is registered on the first call and kept in a static. Windows returns the same number
// for the same name in each process of the session, so the data can pass between programs.
UINT AFXAPI CGXMaskControl::MaskClipboardFormat() {
  static const UINT s_cf = ::RegisterClipboardFormatA("GX_MASKDATA");
  return s_cf;
}

void AFXAPI CGXMaskControl::AddUserAttributes(CGXStylesMap* pStylesMap) {
  if (pStylesMap == NULL) return;
  CGXStyle mask;
  mask.SetWrapText(TRUE).SetAutoSize(TRUE);
  pStylesMap->AddUserAttribute(GX_IDS_UA_INPUTMASK, &mask);
  CGXStyle prompt;
  prompt.SetMaxLength(1);
  pStylesMap->AddUserAttribute(GX_IDS_UA_INPUTPROMPT, &prompt);
}

// Sets up a mask completely from a style. The same object serves one cell after another, so each
// setting is written even when the style lacks it: a missing attribute becomes an empty string,
// and the length limit goes back to INT_MAX before the style's own limit is applied. A maximum
// length of 0 in the style counts as no limit.
void CGXMaskControl::ApplyStyleToMask(CGXMaskData* pMask, const CGXStyle& style) {
  if (pMask == NULL) return;
  const CString sMask =
      style.HasUserAttribute(GX_IDS_UA_INPUTMASK) ? style.GetUserAttribute(GX_IDS_UA_INPUTMASK).GetValueText() : "";
  const CString sPrompt =
      style.HasUserAttribute(GX_IDS_UA_INPUTPROMPT) ? style.GetUserAttribute(GX_IDS_UA_INPUTPROMPT).GetValueText() : "";
  pMask->ClearMask();
  pMask->SetPromptChar(sPrompt, FALSE);
  pMask->SetMask(sMask);
  pMask->SetMaxLength(INT_MAX);
  if (style.GetIncludeMaxLength() && style.GetMaxLength() != 0) pMask->SetMaxLength(style.GetMaxLength());
}

// Measures the text in the control's font to choose the edit style, and updates m_nLineHeight and
// m_nMaxCharWidth on the way. The passed nLineHeight is used only while no positive height has
// been measured.
DWORD CGXMaskControl::CalcEditStyle(CRect& rect, int nLineHeight) {
  ::GetClientRect(m_hWnd, &rect);
  const CString sText = WindowText();
  SIZE ext = {0, 0};
  if (HDC hdc = ::GetDC(m_hWnd)) {
    HGDIOBJ hOld = m_font.m_hObject != NULL ? ::SelectObject(hdc, m_font.m_hObject) : NULL;
    TEXTMETRICA tm;
    ::GetTextMetricsA(hdc, &tm);
    m_nLineHeight = tm.tmHeight + tm.tmExternalLeading + 1;
    m_nMaxCharWidth = tm.tmMaxCharWidth;
    ::GetTextExtentPoint32A(hdc, sText, sText.GetLength(), &ext);
    if (hOld != NULL) ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
  }
  DWORD dwAlign = m_nAlign == 1 ? ES_CENTER : m_nAlign == 2 ? ES_RIGHT : ES_LEFT;
  // Text that nearly fills the window is left-aligned whatever the style asks. With a width of 100
  // and a widest character of 12, text of 90 exceeds 88 and goes left, while text of 80 keeps its
  // alignment.
  if (ext.cx > rect.Width() - m_nMaxCharWidth) dwAlign = ES_LEFT;
  const int nLine = m_nLineHeight > 0 ? m_nLineHeight : nLineHeight;
  if (rect.bottom < nLine + 1) rect.bottom = nLine + 1;
  return dwAlign | 0x50010184;
}

// ---- positions and the window

void CGXMaskControl::GetSel(int& nStart, int& nEnd) const {
  // The window reports byte offsets but the mask counts positions, and a double-byte character
  // makes the two differ, so both ends are translated.
  int a = 0, b = 0;
  SelBytes(a, b);
  nStart = m_pMask->OffsetToPos(a);
  nEnd = m_pMask->OffsetToPos(b);
}

void CGXMaskControl::SetSel(int nStart, int nEnd) {
  if (m_hWnd == NULL) return;
  // A negative nEnd is handed on as -1 and not translated, since it is no mask position.
  SetSelBytes(m_pMask->PosToOffset(nStart), nEnd < 0 ? -1 : m_pMask->PosToOffset(nEnd));
}

void CGXMaskControl::NotifyChange(UINT nCode) {
  if (m_hWnd == NULL) return;
  ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(0, nCode), (LPARAM)m_hWnd);
}

// Shows the mask's entry in the window and marks it modified. NULL means the mask has already been
// changed; otherwise the text is first read into the mask. The window gets what the mask then
// holds, not pszDisplay itself.
void CGXMaskControl::UpdateWindowText(LPCSTR pszDisplay) {
  if (pszDisplay != NULL) m_pMask->SetDisplayText(pszDisplay, -1, FALSE);
  CString s;
  m_pMask->GetDisplayText(s);
  if (m_hWnd != NULL) ::SetWindowTextA(m_hWnd, s);
  SetModify(TRUE);
}

// The editor works directly on m_pMask but keeps its own copy of the selection and insert mode, so
// a new one is made for each key and its selection must be carried back by ApplyEdit.
CGXMaskEditor CGXMaskControl::Editor() {
  CGXMaskEditor ed(m_pMask);
  int s = 0, e = 0;
  GetSel(s, e);
  ed.SetSel(s, e);
  ed.m_bInsertMode = m_bInsertMode;
  return ed;
}

// The editor is passed by reference, so in a call such as ApplyEdit(ed.Backspace(), ed, ...) the
// selection seen here is the one the edit left behind. Setting the window text resets the caret,
// which is why a change always sets the selection again afterwards. bCaretFirst decides whether
// the parent finds the new caret already in place when it handles EN_CHANGE.
void CGXMaskControl::ApplyEdit(CGXMaskEditor::Result r, const CGXMaskEditor& ed, BOOL bCaretFirst, const CString& sChar) {
  switch (r) {
  case CGXMaskEditor::maskChanged:
    UpdateWindowText(NULL);
    if (bCaretFirst) SetSel(ed.m_nSelStart, ed.m_nSelEnd);
    NotifyChange(EN_CHANGE);
    if (!bCaretFirst) SetSel(ed.m_nSelStart, ed.m_nSelEnd);
    break;
  case CGXMaskEditor::maskMoved: SetSel(ed.m_nSelStart, ed.m_nSelEnd); break;
  case CGXMaskEditor::maskInvalid: OnInvalidKeyPressed(sChar); break;
  case CGXMaskEditor::maskBeep: ::MessageBeep(MB_ICONEXCLAMATION); break;
  default: break;
  }
}

// ---- binding and values

void CGXMaskControl::Init(DWORD nRow, DWORD nCol) {
  // The order matters: SetValue does nothing without a window and m_bInit, and it needs a mask to
  // load, so these steps come first.
  BindDefaultMask();
  CGXControl::Init(nRow, nCol);
  if (m_hWnd == NULL) CreateEditWindow(0, NULL);
  CGXStyle* pStyle = CGXControl::GetStyle();
  SetValue(pStyle != NULL && pStyle->GetIncludeValue() ? (LPCSTR)pStyle->GetValue() : "");
  if (m_hWnd != NULL) {
    EditSend(EM_SETSEL, 0, -1);
    EditSend(EM_SCROLLCARET);
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && !m_bActive && OnStartEditing()) SetActive(TRUE);
  }
  // Cleared last, so that loading and activating the cell do not count as an edit.
  SetModify(FALSE);
}

// Loads a value without setting the modified flag or sending EN_CHANGE; a caller that means it as
// a user's edit must do that itself, as the Delete branch of OnGridKeyDown does. The style is
// applied again first because the data is laid out by the cell's mask.
void CGXMaskControl::SetValue(LPCSTR pszValue) {
  if (m_hWnd == NULL || !m_bInit) return;
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL) return;
  ApplyStyleToMask(m_pMask, *pStyle);
  m_pMask->SetData(pszValue != NULL ? pszValue : "", -1, FALSE);
  CString s;
  m_pMask->GetDisplayText(s);
  ::SetWindowTextA(m_hWnd, s);
}

BOOL CGXMaskControl::GetValue(CString& s) {
  if (!m_bInit) return FALSE;
  // Yields the input data from the first position to the end, where GetCurrentText yields the text
  // as displayed.
  m_pMask->GetData(s, 0, -1, TRUE);
  return TRUE;
}

void CGXMaskControl::GetCurrentText(CString& s) {
  s.Empty();
  if (m_bInit) m_pMask->GetDisplayText(s);
}

void CGXMaskControl::ReplaceText(LPCSTR pszText) {
  if (!m_bInit || m_hWnd == NULL) return;
  // Activation comes before the check, so a refused text leaves the entry as it was but the cell
  // active.
  if (!m_bActive) SetActive(TRUE);
  const CString s = pszText != NULL ? pszText : "";
  if (!IsTextAcceptable(s)) return;
  UpdateWindowText(s);
  OnModifyCell();
}

// Formats a value for display without touching the entry being edited. A NULL pszValue stands for
// the style's own value. An empty value gives empty text, not a bare mask, and a value the mask
// cannot take gives FALSE with s empty.
BOOL CGXMaskControl::GetControlText(CString& s, DWORD, DWORD, LPCSTR pszValue, const CGXStyle& style) {
  ApplyStyleToMask(m_pConvertMask, style);
  const CString sValue = pszValue != NULL ? CString(pszValue) : style.GetValue();
  s.Empty();
  if (sValue.IsEmpty()) return TRUE;
  if (m_pConvertMask->SetData(sValue, -1, FALSE) == -1) return FALSE;
  m_pConvertMask->GetDisplayText(s);
  return TRUE;
}

// Turns text into a value in place. With no style given, the cell's composed style is borrowed
// from the grid and must reach RecycleStyle on every path, so do not return early in between.
BOOL CGXMaskControl::ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  CGXStyle* pOwn = NULL;
  if (pStyle == NULL) {
    pOwn = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pOwn, TRUE);
    pStyle = pOwn;
  }
  ApplyStyleToMask(m_pConvertMask, *pStyle);
  BOOL bOk = TRUE;
  // The text is tried first as display text, literals included; if that fails or leaves the mask
  // invalid, it is tried as bare input data. When both fail, s keeps the caller's text.
  if (m_pConvertMask->SetDisplayText(s, -1, FALSE) == -1 || !m_pConvertMask->IsValid())
    bOk = m_pConvertMask->SetData(s, -1, FALSE) != -1;
  if (bOk) m_pConvertMask->GetData(s, 0, -1, TRUE);
  if (pOwn != NULL) m_pGrid->RecycleStyle(pOwn);
  return bOk;
}

BOOL CGXMaskControl::Store() {
  CString s;
  // Having nothing to write counts as success. The value is read here, before SetActive(FALSE)
  // ends the editing.
  if (m_pStyle == NULL || !GetModify() || !GetValue(s)) return TRUE;
  SetActive(FALSE);
  return m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), s, gxOverride, 0, GX_INVALIDATE);
}

BOOL CGXMaskControl::OnValidate() {
  // An entry that was not modified skips the mask check, so a cell holding an incomplete value can
  // still be left.
  if (m_bActive && GetModify() && !m_pMask->IsValid()) return FALSE;
  return CGXControl::OnValidate();
}

// ---- keys and characters

void CGXMaskControl::OnMaskKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_bInit) return;
  m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  if (::GetKeyState(VK_CONTROL) < 0) {
    m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
    return;
  }
  const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
  CGXMaskEditor ed = Editor();
  const BOOL bSel = ed.m_nSelStart != ed.m_nSelEnd;
  auto toGrid = [&] { m_pGrid->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags); };
  // Calls CEdit directly, passing over CGXEditControl's own handling of the key.
  auto byDefault = [&] { CEdit::WindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags)); };
  switch (nChar) {
  case VK_BACK:
    if (IsReadOnly()) byDefault();
    else ApplyEdit(ed.Backspace(), ed, TRUE, "");
    break;
  case VK_DELETE:
    if (IsReadOnly()) byDefault();
    else if (bSel && bShift) {
      if (::OpenClipboard(m_pGrid->GridWnd()->m_hWnd)) {
        ::EmptyClipboard();
        ::CloseClipboard();
      }
      Cut();
    } else if (bSel) ReplaceSel("");
    else ApplyEdit(ed.Delete(), ed, TRUE, "");
    break;
  case VK_HOME:
    // The selection runs from the start of the text to the old selection's start: with 3 to 5
    // selected, Shift+Home selects 0 to 3. Shift+End keeps 3 as the start and extends to the
    // mask's count.
    if (bShift) SetSel(0, ed.m_nSelStart);
    else ApplyEdit(ed.Home(FALSE), ed, TRUE, "");
    break;
  case VK_END:
    if (bShift) SetSel(ed.m_nSelStart, m_pMask->GetCount());
    else ApplyEdit(ed.End(FALSE), ed, TRUE, "");
    break;
  case VK_LEFT:
  case VK_RIGHT: {
    if (bShift) {
      byDefault();
      break;
    }
    const CGXMaskEditor::Result r = nChar == VK_LEFT ? ed.Left() : ed.Right();
    if (r == CGXMaskEditor::maskToGrid) toGrid();
    else ApplyEdit(r, ed, TRUE, "");
    break;
  }
  case VK_UP:
  case VK_DOWN: {
    int a, b;
    SelBytes(a, b);
    const int nLine = (int)EditSend(EM_LINEFROMCHAR, (WPARAM)UnitsFromBytes(a));
    const int nLines = (int)EditSend(EM_GETLINECOUNT);
    // The arrows leave the cell only from the outer lines. In three lines, Down on line index 2
    // gives 2 + 1 >= 3 and goes to the grid, while Up stays in the text; with a single line both
    // go to the grid.
    if ((nChar == VK_UP && nLine == 0) || (nChar == VK_DOWN && nLine + 1 >= nLines)) toGrid();
    else byDefault();
    break;
  }
  case VK_INSERT:
    if (IsReadOnly()) byDefault();
    else if (bShift) Paste();
    else {
      // Takes effect with the next key, when Editor copies the mode.
      m_bInsertMode = !m_bInsertMode;
      byDefault();
    }
    break;
  case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: toGrid(); break;
  default:
    if (nChar >= VK_F1 && nChar <= VK_F24) toGrid();
    else byDefault();
    break;
  }
}

void CGXMaskControl::OnMaskChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Backspace (8) was already carried out on WM_KEYDOWN; handling its character too would delete
  // twice.
  if (!m_bInit || !m_bActive || IsReadOnly() || HasWindowStyle(ES_READONLY) || nChar == 8) return;
  m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
  // Ctrl together with Alt is how Windows reports AltGr, which types ordinary characters on many
  // keyboards, so only Ctrl without Alt is taken as a command.
  if (::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0) {
    auto emptyClipboard = [this] {
      if (::OpenClipboard(m_pGrid->GridWnd()->m_hWnd)) {
        ::EmptyClipboard();
        ::CloseClipboard();
      }
    };
    // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control characters 3, 22 and 24.
    if (nChar == 3) {
      emptyClipboard();
      Copy();
    } else if (nChar == 22) {
      Paste();
    } else if (nChar == 24) {
      emptyClipboard();
      Cut();
    } else {
      CEdit::WindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
      m_pGrid->ProcessKeys(this, WM_CHAR, nChar, nRepCnt, nFlags);
    }
    return;
  }
  CString sChar;
  // An empty sChar means that only the first byte of a double-byte character has come;
  // m_bLeadBytePending and m_nLeadByte carry it over to the next WM_CHAR.
  if (GXGetDoubleByteChar(nChar, sChar, m_bLeadBytePending, m_nLeadByte) && sChar.IsEmpty()) return;
  if (sChar.GetLength() == 1 && (BYTE)sChar[0] < 32) {
    // Carriage return and line feed are dropped, so Enter cannot put a line break into the masked
    // text.
    if (nChar != 13 && nChar != 10) {
      CEdit::WindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
      m_pGrid->ProcessKeys(this, WM_CHAR, nChar, nRepCnt, nFlags);
    }
    return;
  }
  CGXMaskEditor ed = Editor();
  // EN_CHANGE goes out before the caret is set, the reverse of the editing keys. sChar is passed
  // along for OnInvalidKeyPressed.
  ApplyEdit(ed.Char(sChar), ed, FALSE, sChar);
}

// After a click without a selection, moves the caret to a place where typing can go on: the next
// input position found from the text end, or else just behind the last input position before it.
// If that previous position is 7, the caret goes to 8. A selection made by dragging is left alone.
void CGXMaskControl::OnMaskLButtonUp() {
  int s = 0, e = 0;
  GetSel(s, e);
  if (s != e) return;
  int p = m_pMask->GetTextEnd(s);
  int q = m_pMask->IsEmptyMask() ? p : m_pMask->NextInputPos(p - 1);
  if (q < 0) q = m_pMask->PrevInputPos(p) >= 0 ? m_pMask->PrevInputPos(p) + 1 : p;
  if (q != s) SetSel(q, q);
}

// Handles keys that reach the grid while the cell is current, and starts editing with them. FALSE
// leaves the key to the grid.
BOOL CGXMaskControl::OnGridKeyDown(UINT nChar, UINT, UINT) {
  if (m_hWnd == NULL || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
  switch (nChar) {
  case VK_END:
  case VK_HOME: {
    if (!OnStartEditing()) return FALSE;
    if (!m_bInit) CGXMaskControl::Init(m_nRow, m_nCol);
    SetActive(TRUE);
    int p = 0;
    if (nChar == VK_END) p = m_pMask->GetTextEnd(m_pMask->GetCount());
    else p = m_pMask->IsEmptyMask() ? 0 : m_pMask->NextInputPos(-1);
    if (p < 0) p = 0;
    SetSel(p, p);
    break;
  }
  case VK_DELETE: {
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Selected ranges make Delete the grid's affair. The tests run left to right, so OnDeleteCell
    // and OnStartEditing are not asked for a read-only cell.
    if ((pParam != NULL && !pParam->m_SelRects.IsEmpty()) || ::GetKeyState(VK_SHIFT) < 0 || IsReadOnly() ||
        !OnDeleteCell() || !OnStartEditing())
      return FALSE;
    SetActive(TRUE);
    SetValue("");
    // SetValue leaves the flag alone, and without it Store would skip writing the emptied cell.
    SetModify(TRUE);
    OnModifyCell();
    break;
  }
  default: return FALSE;
  }
  UpdateEditStyle();
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
  return TRUE;
}

// Takes a whole double-byte character. TRUE means that the character is used up, even when the
// mask rejects it.
BOOL CGXMaskControl::OnGridDoubleByteChar(const CString& sChar, UINT, UINT) {
  if (m_hWnd == NULL || IsReadOnly()) return FALSE;
  CString c = sChar;
  int nNext = -1;
  if (m_bActive) {
    int s = 0, e = 0;
    GetSel(s, e);
    if (m_pMask->IsValidChar(s, c) && m_pMask->InsertChar(s, c, nNext)) {
      UpdateWindowText(NULL);
      SetSel(nNext, nNext);
    }
    return TRUE;
  }
  if (!OnStartEditing()) return FALSE;
  const int nFirst = m_pMask->IsEmptyMask() ? 0 : m_pMask->NextInputPos(-1);
  // The character is tested before ResetValues, so one the mask refuses neither wipes the entry
  // nor activates the cell.
  if (nFirst < 0 || !m_pMask->IsValidChar(nFirst, c)) return TRUE;
  m_pMask->ResetValues();
  if (!m_pMask->InsertChar(nFirst, c, nNext)) return TRUE;
  SetActive(TRUE);
  UpdateWindowText(NULL);
  OnModifyCell();
  SetSel(nNext, nNext);
  Refresh();
  return TRUE;
}

// ---- placing text and the clipboard

void CGXMaskControl::ReplaceSel(LPCSTR pszText) {
  if (!m_bInit || IsReadOnly()) return;
  if (!m_bActive) {
    CGXControl::ReplaceSel(pszText);
    return;
  }
  CGXMaskEditor ed = Editor();
  // m_bPastingMaskData tells the editor whether the text is mask data from the private format or
  // ordinary text.
  ApplyEdit(ed.ReplaceSel(pszText != NULL ? pszText : "", m_bPastingMaskData), ed, FALSE, "");
}

BOOL CGXMaskControl::Copy() {
  if (!m_bInit || !m_pGrid->IsCurrentCell(m_nRow, m_nCol)) return FALSE;
  int s = 0, e = -1;
  if (m_bActive) {
    GetSel(s, e);
    if (s == e) return CGXControl::Copy();
    // The selection's end is exclusive but GetData takes the last position itself: a selection
    // from 2 to 5 copies positions 2 to 4. An inactive cell keeps 0 and -1, the whole entry.
    e = e - 1 < -1 ? -1 : e - 1;
  }
  CString sData;
  m_pMask->GetData(sData, s, e, TRUE);
  BOOL bMask = FALSE;
  if (!sData.IsEmpty()) {
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
    // The extra byte stores the terminating zero with the text.
    file.Write((LPCSTR)sData, (UINT)sData.GetLength() + 1);
    HGLOBAL h = file.Detach();
    if (h != NULL && ::OpenClipboard(m_pGrid->GridWnd()->m_hWnd)) {
      bMask = ::SetClipboardData(MaskClipboardFormat(), h) != NULL;
      ::CloseClipboard();
    }
    // Once SetClipboardData succeeds, Windows owns the memory; only when the clipboard could not
    // be opened or refused the data must it be freed here.
    if (!bMask && h != NULL) ::GlobalFree(h);
  }
  // The base call stands first so that it runs even when the mask data was already placed.
  return CGXControl::Copy() || bMask;
}

BOOL CGXMaskControl::CanPaste() {
  const UINT cf = GXGetAppData()->m_uiClipboardFormat;
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Cells copied in the grid's own format, with ranges selected, are left for the grid to paste;
  // Paste makes the same test.
  if (cf != 0 && ::IsClipboardFormatAvailable(cf) && pParam != NULL && !pParam->m_SelRects.IsEmpty()) return FALSE;
  if (!m_bInit || !m_bActive || IsStyleReadOnly()) return FALSE;
  return ::IsClipboardFormatAvailable(MaskClipboardFormat());
}

BOOL CGXMaskControl::Paste() {
  const UINT cf = GXGetAppData()->m_uiClipboardFormat;
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (cf != 0 && ::IsClipboardFormatAvailable(cf) && pParam != NULL && !pParam->m_SelRects.IsEmpty()) return FALSE;
  if (!m_bInit || !m_bActive || IsStyleReadOnly()) return FALSE;
  // The clipboard is opened only if no window has it open, and bOpened makes sure that only a
  // clipboard opened here is closed here.
  const BOOL bOpened = ::GetOpenClipboardWindow() == NULL && ::OpenClipboard(m_pGrid->GridWnd()->m_hWnd);
  HANDLE h = ::GetClipboardData(MaskClipboardFormat());
  if (h != NULL) m_bPastingMaskData = TRUE;
  if (h == NULL) h = ::GetClipboardData(CF_TEXT);
  if (h == NULL) h = ::GetClipboardData(CF_OEMTEXT);
  if (h != NULL) {
    if (const char* p = static_cast<const char*>(::GlobalLock(h))) {
      // The length is bounded by the memory block's size, in case the data has no terminating
      // zero. The text is copied, so the block can be unlocked before ReplaceSel runs.
      const CString s(p, (int)strnlen(p, ::GlobalSize(h)));
      ::GlobalUnlock(h);
      ReplaceSel(s);
    }
  }
  // Must be cleared before returning, or the next ReplaceSel would take ordinary text for mask
  // data.
  m_bPastingMaskData = FALSE;
  if (bOpened) ::CloseClipboard();
  return h != NULL;
}

// ---- the window

LRESULT CGXMaskControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  // Keys and characters do not reach the edit window by themselves, since its default handling
  // would change the text behind the mask's back; the handlers pass on the ones it may have.
  case WM_KEYDOWN: OnMaskKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;
  case WM_CHAR: OnMaskChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;
  case WM_LBUTTONUP: {
    // The edit window finishes the click first, so that the caret correction works on the final
    // selection.
    const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
    if (m_bInit) OnMaskLButtonUp();
    return r;
  }
  default: return CGXEditControl::WindowProc(message, wParam, lParam);
  }
}

// ---- registration

namespace {
CGXControl* MaskControlCreate(CGXGridCore* pGrid, WORD nId) { return new CGXMaskControl(pGrid, nId); }
}  // namespace

void AFXAPI GXRegisterMaskControl() {
  GXRegisterControlCreator(GX_IDS_CTRL_MASKEDIT, MaskControlCreate);
  GXRegisterUserAttributeRegistrar(CGXMaskControl::AddUserAttributes);
}
