/*
 * Adds a drop-down button and a pop-up list to the edit control and translates between the shown
 * text and the stored value. The variant flags decide whether a cell stores the text or the
 * position of a list entry. ShowPopupList builds a host window with a list box in it; the list box
 * reports keys, clicks and lost focus to the edit window as GXM_POPUP messages, which WindowProc
 * hands to OnPopupChosen, OnPopupCancel and OnPopupFocusLost. These share m_pPopup, which is
 * non-NULL while a list is open and is cleared before the host is destroyed, and the grid's
 * m_bLockFocus and m_bDropDownOpen flags.
 */
#include "GXComboBox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "GXAppData.h"
#include "GXButtons.h"
#include "GXControlFactory.h"
#include "GXFont.h"
#include "GXGridCombo.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

IMPLEMENT_DYNAMIC(CGXComboBox, CGXEditControl)

const CGXControlClass CGXComboBox::ctlCGXComboBox = {"CGXComboBox", &CGXEditControl::ctlCGXEditControl};

namespace {
const int kComboButtonWidth = 15;

// Focus moves made by the control itself: the grid's focus handlers stay out.
class CGXComboFocusLock {
public:
  // Keeps the earlier value instead of assuming FALSE, so locks can nest: OnPopupFocusLost holds
  // one while the cancel it sends takes another, and the inner destructor leaves the lock on.
  explicit CGXComboFocusLock(CGXGridCore* pGrid) : m_pGrid(pGrid), m_bOld(pGrid->m_bLockFocus) {
    pGrid->m_bLockFocus = TRUE;
  }
  ~CGXComboFocusLock() { m_pGrid->m_bLockFocus = m_bOld; }

private:
  CGXGridCore* m_pGrid;
  BOOL m_bOld;
};
}  // namespace

// The two _EX ids add gxDispChoice: they show the entry's text but store its number. An unknown id
// gives no flags, and the cell then stores its text as typed.
UINT AFXAPI CGXComboBox::VariantOfId(UINT nId) {
  switch (nId) {
  case GX_IDS_CTRL_COMBOBOX: return gxNoTextFit;
  case GX_IDS_CTRL_ZEROBASED: return gxZeroBased;
  case GX_IDS_CTRL_ONEBASED: return gxOneBased;
  case GX_IDS_CTRL_TEXTFIT: return gxTextFit;
  case GX_IDS_CTRL_ONEBASED_EX: return gxOneBased | gxDispChoice;
  case GX_IDS_CTRL_ZEROBASED_EX: return gxZeroBased | gxDispChoice;
  default: return 0;
  }
}

CGXComboBox::CGXComboBox(CGXGridCore* pGrid, UINT nID, UINT nVariant)
    : CGXEditControl(pGrid, nID), m_nVariant(nVariant), m_nListId(nID) {
  m_pButton = new CGXComboBoxButton(this);
  AddChild(m_pButton);
}

// Frees an open list directly instead of sending GXM_POPUPCANCEL, so no selection is taken. The
// transition flag gets its earlier value back, since the destructor may run while another
// transition is under way.
CGXComboBox::~CGXComboBox() {
  if (m_pPopup != NULL) {
    CGXGridCombo* pHost = m_pPopup;
    m_pPopup = NULL;
    const BOOL bOld = GXGetDropDownTransition();
    GXSetDropDownTransition(TRUE);
    FreePopup(pHost);
    GXSetDropDownTransition(bOld);
  }
  m_listFont.DeleteObject();
}

// ---- values

BOOL CGXComboBox::HasChoices(const CGXStyle& style) const { return m_bUseChoices && !style.GetChoiceList().IsEmpty(); }

// Turns typed text into the value to store. For the entries Red, Green, Blue, the text Green gives
// "1" with gxZeroBased | gxDispChoice, "2" with gxOneBased | gxDispChoice, and the matching list
// entry with gxTextFit. Text that matches nothing becomes empty in these variants; in the others,
// or without a choice list, it passes through unchanged.
CString CGXComboBox::ValueFromText(const CString& sText, const CGXStyle& style) {
  if (!HasChoices(style) || (m_nVariant & (gxTextFit | gxDispChoice)) == 0) return sText;
  CString sMatch;
  const int n = FindChoiceListItem(sMatch, sText, style.GetChoiceList(), FALSE);
  if (m_nVariant & gxDispChoice) {
    if (n < 0) return CString();
    CString s;
    s.Format("%d", n + ((m_nVariant & gxOneBased) ? 1 : 0));
    return s;
  }
  return n >= 0 ? sMatch : CString();
}

BOOL CGXComboBox::GetValue(CString& s) {
  if (!CGXEditControl::GetValue(s)) return FALSE;
  if (CGXStyle* pStyle = CGXControl::GetStyle()) s = ValueFromText(s, *pStyle);
  return TRUE;
}

// Without a style from the caller, one is borrowed from the grid, composed for the cell and handed
// back with RecycleStyle before returning.
BOOL CGXComboBox::ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  if (pStyle != NULL) {
    s = ValueFromText(s, *pStyle);
    return TRUE;
  }
  CGXStyle* pOwn = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(nRow, nCol, pOwn, TRUE);
  s = ValueFromText(s, *pOwn);
  m_pGrid->RecycleStyle(pOwn);
  return TRUE;
}

// The reverse of ValueFromText for the gxDispChoice variants: a one-based value "2" becomes index
// 1 and shows the second entry. An empty value shows nothing and answers FALSE.
BOOL CGXComboBox::GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) {
  if ((m_nVariant & gxDispChoice) == 0 || !HasChoices(style))
    return CGXEditControl::GetControlText(s, nRow, nCol, pszValue, style);
  const CString sValue = pszValue != NULL ? CString(pszValue) : style.GetIncludeValue() ? style.GetValue() : CString();
  if (sValue.IsEmpty()) {
    s.Empty();
    return FALSE;
  }
  int n = (short)atoi(sValue);
  // A stored -1 stays -1 and is not shifted to -2.
  if ((m_nVariant & gxOneBased) && n != -1) --n;
  CString sEntry;
  GetChoiceListItem(sEntry, style.GetChoiceList(), n);
  return CGXEditControl::GetControlText(s, nRow, nCol, sEntry, style);
}

// Text must match an entry only in the variants that look it up in the list. Empty text passes so
// that a cell can be cleared; in those variants a missing style or choice list refuses everything
// else.
BOOL CGXComboBox::IsTextAcceptable(const CString& s) {
  if (s.IsEmpty() || !m_bUseChoices || (m_nVariant & (gxTextFit | gxDispChoice)) == 0) return TRUE;
  CGXStyle* pStyle = CGXControl::GetStyle();
  if (pStyle == NULL || pStyle->GetChoiceList().IsEmpty()) return FALSE;
  CString sMatch;
  return FindChoiceListItem(sMatch, s, pStyle->GetChoiceList(), FALSE) >= 0;
}

// ---- binding and geometry

void CGXComboBox::Init(DWORD nRow, DWORD nCol) {
  CGXEditControl::Init(nRow, nCol);
  CWnd* pGridWnd = GridWnd();
  if (pGridWnd != NULL && pGridWnd->m_hWnd != NULL) {
    CRect r = m_pButton->GetRect();
    ::InvalidateRect(pGridWnd->m_hWnd, &r, FALSE);
  }
}

void CGXComboBox::SetActive(BOOL bActive) {
  // Posted, so that the list is not torn down in the middle of the deactivation. OnPopupCancel
  // calls SetActive(FALSE) itself, but only after clearing m_pPopup, so this does not post a
  // second time.
  if (!bActive && m_pPopup != NULL && m_hWnd != NULL) ::PostMessageA(m_hWnd, GXM_POPUPCANCEL, 0, 0);
  CGXEditControl::SetActive(bActive);
}

void CGXComboBox::Reset() {
  // Sent synchronously, so the list is gone before the control lets go of its cell.
  ShowPopupList(FALSE);
  CGXControl::Reset();
}

// Leaves room for the button on the right. The full width is kept only when the button area is
// reserved for the current cell, the button is not shown permanently and this is not the current
// cell.
CRect CGXComboBox::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect r = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
  if (!m_bButtonAreaCurrentOnly || m_bButtonAlways || m_pGrid->IsCurrentCell(nRow, nCol)) r.right -= kComboButtonWidth;
  return r;
}

CSize CGXComboBox::AddBorders(CSize size, const CGXStyle& style) {
  return CGXStatic::AddBorders(CSize(size.cx + kComboButtonWidth, size.cy), style);
}

// Answers the larger of the static text's size and the combo box's own needs: one text line in
// height, or the widest choice line in width, so that a column sized to fit can show each entry.
// AddBorders adds the button width.
CSize CGXComboBox::CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                            BOOL bVert) {
  const CSize base = CGXStatic::CalcSize(pDC, nRow, nCol, style, pStandardStyle, bVert);
  CFont* pOld = LookupOrCreateFont(pDC, style, NULL);
  CSize size(0, 0);
  if (bVert) {
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(pDC->m_hDC, &tm);
    size.cy = tm.tmHeight + tm.tmExternalLeading + 1;
  } else {
    size.cx = GXWidestChoiceLine(pDC->m_hDC, style.GetChoiceList());
  }
  if (pOld != NULL) pDC->SelectObject(pOld);
  size = AddBorders(size, style);
  return CSize(std::max(base.cx, size.cx), std::max(base.cy, size.cy));
}

void CGXComboBox::OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) {
  // In a cell from 0 to 100 the button runs from 84 to 99, which is 15 pixels; in a very narrow
  // cell its left edge stops one pixel inside the cell.
  CRect b(std::max(rect.left + 1, rect.right - 16), rect.top, rect.right - 1, rect.bottom - 1);
  const CGXStyle* pStyle = NULL;
  if (m_bInit && IsBoundTo(nRow, nCol)) pStyle = CGXControl::GetStyle();
  else if (m_bButtonAlways) pStyle = &m_pGrid->LookupStyleRowCol(nRow, nCol);
  CWnd* pGridWnd = GridWnd();
  // The text height is measured once and then kept; 0 means not measured yet, and ShowPopupList
  // relies on that to have it filled in.
  if (pStyle != NULL && m_nTextHeight == 0 && pGridWnd != NULL && pGridWnd->m_hWnd != NULL) {
    CClientDC dc(pGridWnd);
    m_pGrid->OnGridPrepareDC(&dc);
    CFont* pOld = LookupOrCreateFont(&dc, *pStyle, NULL);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc.m_hDC, &tm);
    m_nTextHeight = tm.tmHeight;
    if (pOld != NULL) dc.SelectObject(pOld);
  }
  // Fits the button to one text line and aligns it with the text. With a cell 40 high, text height
  // 16 and margin 1, h is min(18, 38) = 18; centred, the top moves down by 11 - 1 = 10 and the
  // bottom is 10 + 2 + 18 - 1 = 29. Aligned to the bottom, it runs from 20 to 39.
  if (m_bFitButton) {
    int h = (int)(rect.bottom - rect.top);
    if (pStyle != NULL) {
      h = std::min<int>(m_nTextHeight + 2, rect.bottom - 2 * m_nButtonMargin - rect.top);
      const DWORD va = pStyle->GetIncludeVerticalAlignment() ? pStyle->GetVerticalAlignment() : DT_TOP;
      if (va == DT_VCENTER) b.top += (rect.bottom - rect.top - h) / 2 - m_nButtonMargin;
      else if (va == DT_BOTTOM) b.top = rect.bottom - 2 * m_nButtonMargin - h;
    }
    b.bottom = b.top + 2 * m_nButtonMargin + h - 1;
  }
  m_pButton->m_bShowAlways = m_bButtonAlways;
  m_pButton->SetRect(b);
}

void CGXComboBox::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                       const CGXStyle* pStandardStyle) {
  // An active list-only cell is painted as static text with the value being edited, which may not
  // be stored yet. The value goes into a copy because the caller's style is const.
  if (IsBoundTo(nRow, nCol) && m_bActive && !m_pGrid->IsPrinting() && m_bListOnly) {
    CGXStyle copy = style;
    CString s;
    if (GetValue(s)) copy.SetValue(s);
    CGXStatic::Draw(pDC, rect, nRow, nCol, copy, pStandardStyle);
    return;
  }
  CGXEditControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

// ---- keys, clicks and grid messages

BOOL CGXComboBox::OnMouseActivate(CWnd*, UINT, UINT, int& nResult) {
  // A click while the list is open closes it and is then discarded by MA_ACTIVATEANDEAT. The
  // lParam of 1 keeps the control active.
  if (m_pPopup == NULL) return FALSE;
  nResult = MA_ACTIVATEANDEAT;
  ::SendMessageA(m_hWnd, GXM_POPUPCANCEL, 0, 1);
  return TRUE;
}

BOOL CGXComboBox::OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // In a list-only cell the character is used up here even when no entry matches, so the edit
  // control does not get it.
  if (m_bListOnly && nChar == '(') {
    CGXStyle* pStyle = CGXControl::GetStyle();
    CString sMatch;
    if (pStyle != NULL && FindChoiceListItem(sMatch, "(", pStyle->GetChoiceList(), FALSE) >= 0) ReplaceText(sMatch);
    return TRUE;
  }
  return CGXEditControl::OnGridChar(nChar, nRepCnt, nFlags);
}

// Opens the list on Alt+Down. Scrolling and repainting come before ShowPopupList, which places the
// list by the cell's position at that moment.
BOOL CGXComboBox::OnGridSysKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_DOWN || !m_bInit || !m_pGrid->IsCurrentCell(m_nRow, m_nCol)) return FALSE;
  if (!OnStartEditing()) return FALSE;
  SetActive(TRUE);
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
  if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
  ShowPopupList(TRUE);
  return TRUE;
}

void CGXComboBox::ReplaceSel(LPCSTR pszText) {
  if (!m_bActive || m_hWnd == NULL) {
    CGXControl::ReplaceSel(pszText);
    return;
  }
  // NULL is sent as an empty string, which deletes the selected text. FALSE means that the edit
  // window cannot undo the replacement.
  EditSend(EM_REPLACESEL, FALSE, (LPARAM)(pszText != NULL ? pszText : ""));
  SetModify(TRUE);
  OnModifyCell();
}

// Activates an idle cell first, which the grid may refuse through OnStartEditing, and then toggles
// the list.
void CGXComboBox::OnClickedButton(CGXChild* pChild) {
  if (!m_bActive) {
    if (!OnStartEditing()) return;
    SetActive(TRUE);
    Refresh();
  }
  if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
  ShowPopupList(!IsPopupShown());
  CGXControl::OnClickedButton(pChild);
}

void CGXComboBox::OnGridMessage(const MSG* pMsg) {
  // Scrolling would move the cell away from under its list, so the list closes first.
  if (pMsg != NULL && (pMsg->message == WM_VSCROLL || pMsg->message == WM_HSCROLL)) ShowPopupList(FALSE);
  CGXEditControl::OnGridMessage(pMsg);
}

// ---- the pop-up list

CGXGridCombo* CGXComboBox::NewPopup(CWnd* pGridWnd, const CRect& rect) { return new CGXGridCombo(this, pGridWnd, rect); }

CListBox* CGXComboBox::NewPopupList(CWnd* pHost, UINT nId) {
  if (m_dwListStyle == 0) m_dwListStyle = WS_VSCROLL | LBS_NOTIFY;
  CRect r;
  pHost->GetClientRect(&r);
  r.DeflateRect(1, 0);
  auto* pList = new CGXComboListBox(this);
  const DWORD dw = m_dwListStyle | WS_VISIBLE | WS_BORDER | WS_CHILD;
  // The system's own drop-down list class is tried first and the ordinary list box is the
  // fallback. If both fail, NULL makes ShowPopupList undo what it has set up.
  if (!pList->CreateEx(0, "ComboLBox", "", dw, r, pHost, nId) &&
      !pList->CreateEx(0, "LISTBOX", "", dw, r, pHost, nId)) {
    delete pList;
    return NULL;
  }
  return pList;
}

CListBox* CGXComboBox::PopupList() const {
  return m_pPopup != NULL ? static_cast<CListBox*>(m_pPopup->m_pListBox) : NULL;
}

void CGXComboBox::FillPopupList(CListBox* pList) {
  const CGXStyle& style = m_pGrid->LookupStyleRowCol(m_nRow, m_nCol);
  HWND h = pList->m_hWnd;
  if (HasChoices(style)) {
    CString sItem;
    for (GXChoiceLines lines(style.GetChoiceList()); lines.Next(sItem);) {
      ::SendMessageA(h, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)sItem);
    }
  }
  // Picks the row to highlight. An active cell holds the shown text, so gxDispChoice variants
  // search by text; an inactive one supplies the stored value, which for them is a number.
  CString sText;
  BOOL bByText;
  if (m_bActive) {
    sText = WindowText();
    bByText = (m_nVariant & (gxTextFit | gxDispChoice)) != 0;
  } else {
    sText = style.GetValue();
    bByText = (m_nVariant & gxTextFit) != 0;
  }
  if (bByText) {
    // The exact search comes first because LB_SELECTSTRING matches by prefix: with the entries
    // "Red wine" and "Red", it could stop at the first for the text "Red".
    const LRESULT n = ::SendMessageA(h, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
    if (n != LB_ERR) ::SendMessageA(h, LB_SETCURSEL, (WPARAM)n, 0);
    else ::SendMessageA(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
  } else if (m_nVariant & gxZeroBased) {
    ::SendMessageA(h, LB_SETCURSEL, (WPARAM)atoi(sText), 0);
  } else if (m_nVariant & gxOneBased) {
    ::SendMessageA(h, LB_SETCURSEL, (WPARAM)(atoi(sText) - 1), 0);
  } else {
    ::SendMessageA(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
  }
}

// Stores the row's number or its text, depending on the variant: row 2 gives "2" zero-based and
// "3" one-based. Without a selected row nothing changes. The value goes into the active control
// and is marked modified, but is not written to the grid here.
void CGXComboBox::TakePopupSelection(CListBox* pList) {
  const int n = (int)::SendMessageA(pList->m_hWnd, LB_GETCURSEL, 0, 0);
  if (n == LB_ERR) return;
  CString sValue;
  if (m_nVariant & gxZeroBased) {
    sValue.Format("%d", n);
  } else if (m_nVariant & gxOneBased) {
    sValue.Format("%d", n + 1);
  } else {
    const int nLen = (int)::SendMessageA(pList->m_hWnd, LB_GETTEXTLEN, (WPARAM)n, 0);
    if (nLen > 0) {
      ::SendMessageA(pList->m_hWnd, LB_GETTEXT, (WPARAM)n, (LPARAM)sValue.GetBuffer(nLen + 1));
      sValue.ReleaseBuffer();
    }
  }
  SetActive(TRUE);
  SetValue(sValue);
  EditSend(EM_SETSEL, 0, -1);
  EditSend(EM_SCROLLCARET);
  SetModify(TRUE);
  if (m_bListOnly) Refresh();
  else ::InvalidateRect(m_hWnd, NULL, TRUE);
}

CRect CGXComboBox::CalcPopupRect(const CRect& rectCell) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  const int nHeight = pParam != NULL ? pParam->m_nDropDownHeight : 100;
  return CRect(rectCell.left, rectCell.bottom, rectCell.right, rectCell.bottom + nHeight);
}

// The font is deleted after the host and its child list are destroyed, because the list window
// uses it until then.
void CGXComboBox::FreePopup(CGXGridCombo* pHost) {
  if (pHost != NULL) {
    if (pHost->m_hWnd != NULL) pHost->DestroyWindow();
    delete pHost;
  }
  m_listFont.DeleteObject();
}

// Closing is done by message, so that a derived class can handle it in its WindowProc; an active
// control keeps the focus. Opening does nothing when a list is already open or the control has no
// cell or window.
void CGXComboBox::ShowPopupList(BOOL bShow) {
  if (!bShow) {
    if (m_pPopup != NULL && m_hWnd != NULL) ::SendMessageA(m_hWnd, GXM_POPUPCANCEL, 0, IsActive());
    return;
  }
  if (m_pPopup != NULL || !m_bInit || m_hWnd == NULL) return;
  m_pGrid->m_bDropDownOpen = TRUE;
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, &style, TRUE);
  // The whole cell counts here, button included, so the CGXControl version is called instead of
  // the override that takes the button off.
  CRect rectCell = CGXControl::GetCellRect(m_nRow, m_nCol, NULL, NULL);
  MONITORINFO mi = {sizeof(mi)};
  ::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  const CRect work = mi.rcWork;

  CWnd* pGridWnd = GridWnd();
  const BOOL bOldDeact = m_pGrid->m_bInDeactivation;
  // Held while windows are created and the focus moves; each way out below must restore it.
  m_pGrid->m_bInDeactivation = TRUE;
  CListBox* pList = NULL;
  {
    CGXComboFocusLock lock(m_pGrid);
    m_pPopup = NewPopup(pGridWnd, CRect(0, 0, 1, 1));
    pList = m_pPopup->m_hWnd != NULL ? NewPopupList(m_pPopup, m_nListId) : NULL;
  }
  if (pList == NULL) {
    CGXGridCombo* pHost = m_pPopup;
    m_pPopup = NULL;
    FreePopup(pHost);
    m_pGrid->m_bInDeactivation = bOldDeact;
    m_pGrid->m_bDropDownOpen = FALSE;
    return;
  }
  m_pPopup->m_pListBox = pList;

  m_listFont.DeleteObject();
  LOGFONTA lf;
  CGXFont font = style.GetFont();
  font.GetLogFontScaled(lf, m_pGrid->GetZoom());
  m_listFont.CreateFontIndirect(&lf);
  ::SendMessageA(pList->m_hWnd, WM_SETFONT, (WPARAM)m_listFont.m_hObject, TRUE);

  CGXGridParam* pParam = m_pGrid->GetParam();
  CGXProperties* pProp = pParam != NULL ? pParam->GetProperties() : NULL;
  if (pProp != NULL && pProp->IsBlackWhitePrinting()) {
    m_pPopup->SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
  } else {
    const CGXBrush& br = style.GetInterior();
    m_pPopup->SetColors(style.GetTextColor(), br.GetStyle() == GX_BRUSH_SOLID ? br.GetColor() : br.GetBkColor());
  }
  FillPopupList(pList);
  // Filling sends messages and may be overridden, so the list may have been closed meanwhile;
  // pList and the host must not be used then.
  if (m_pPopup == NULL) {
    m_pGrid->m_bInDeactivation = bOldDeact;
    m_pGrid->m_bDropDownOpen = FALSE;
    return;
  }

  if (m_nTextHeight == 0) OnInitChildren(m_nRow, m_nCol, GetCellRect(m_nRow, m_nCol, NULL, NULL));
  CRect rect = CalcPopupRect(rectCell);
  pGridWnd->ClientToScreen(&rect);
  CRect cellScreen = rectCell;
  pGridWnd->ClientToScreen(&cellScreen);
  const int nCount = (int)::SendMessageA(pList->m_hWnd, LB_GETCOUNT, 0, 0);
  const int nItem = (int)::SendMessageA(pList->m_hWnd, LB_GETITEMHEIGHT, 0, 0);
  // Shrinks the list to its rows plus half an item. Three rows with text and item height 16 need
  // 48 + 8 = 56 pixels, so a height of 100 is cut to 56.
  const int nWanted = m_nTextHeight * nCount + nItem / 2;
  if (nWanted < rect.Height()) rect.bottom = rect.top + nWanted;
  // Past the right screen edge, the list is aligned with the cell's right edge: a list 200 wide
  // under a cell from 900 to 980 moves left by 120 to end at 980. Past the bottom edge, it moves
  // up by its own height plus the cell's and ends at the cell's top. What still sticks out is cut
  // off below.
  if (rect.right > work.right) rect.OffsetRect(-(rect.Width() - cellScreen.Width()), 0);
  if (rect.bottom > work.bottom) rect.OffsetRect(0, -(rect.Height() + cellScreen.Height()));
  GXSetDropDownTransition(TRUE);
  rect.IntersectRect(&rect, &work);
  ::SetWindowPos(m_pPopup->m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ::SetWindowPos(pList->m_hWnd, NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
  ::SetFocus(pList->m_hWnd);
  // With no matching entry the first row is selected, so the arrow keys and Enter have a row to
  // work on.
  if (::SendMessageA(pList->m_hWnd, LB_GETCURSEL, 0, 0) == LB_ERR) ::SendMessageA(pList->m_hWnd, LB_SETCURSEL, 0, 0);
  ::UpdateWindow(pList->m_hWnd);
  ::SendMessageA(pList->m_hWnd, LB_SETTOPINDEX, ::SendMessageA(pList->m_hWnd, LB_GETCURSEL, 0, 0), 0);
  GXSetDropDownTransition(FALSE);
  m_pGrid->m_bInDeactivation = bOldDeact;
}

static BOOL GXComboFocusInside(HWND hFocus, HWND hWnd) {
  return hFocus != NULL && hWnd != NULL && (hFocus == hWnd || ::IsChild(hWnd, hFocus));
}

// Takes the selection while the list still exists, then clears m_pPopup before destroying it.
// Otherwise the focus change would run into the WM_SETFOCUS and GXM_POPUPFOCUSLOST handlers, which
// act on an open list. The focus returns to the edit window unless the user has moved to an
// unrelated window.
LRESULT CGXComboBox::OnPopupChosen() {
  if (m_pPopup == NULL) return 0;
  CGXComboFocusLock lock(m_pGrid);
  m_pGrid->m_bDropDownOpen = FALSE;
  GXSetDropDownTransition(TRUE);
  CGXControl::GetStyle();
  if (!IsReadOnly()) TakePopupSelection(PopupList());
  CGXGridCombo* pHost = m_pPopup;
  m_pPopup = NULL;
  const HWND hFocus = ::GetFocus();
  const BOOL bFocusHere = hFocus == m_hWnd || GXComboFocusInside(hFocus, pHost->m_hWnd);
  FreePopup(pHost);
  GXSetDropDownTransition(FALSE);
  OnModifyCell();
  CWnd* pGridWnd = GridWnd();
  if (m_hWnd != NULL && (bFocusHere || ::GetFocus() == pGridWnd->GetSafeHwnd() || ::GetFocus() == NULL))
    ::SetFocus(m_hWnd);
  return 0;
}

// Closes the list without reading it. The control stays active if the caller asks for it or if the
// list had the focus in an active frame, as after Esc; otherwise it is deactivated and its modify
// flag dropped. Values already taken by GXM_POPUPCHANGED are reported with OnModifyCell when it
// stays.
LRESULT CGXComboBox::OnPopupCancel(BOOL bKeepFocus) {
  m_pGrid->m_bDropDownOpen = FALSE;
  if (m_pPopup == NULL) return 0;
  CGXComboFocusLock lock(m_pGrid);
  GXSetDropDownTransition(TRUE);
  CGXGridCombo* pHost = m_pPopup;
  const BOOL bListHasFocus = GXComboFocusInside(::GetFocus(), pHost->m_hWnd);
  const BOOL bStay = bKeepFocus || (bListHasFocus && m_pGrid->IsActiveFrame());
  m_pPopup = NULL;
  FreePopup(pHost);
  GXSetDropDownTransition(FALSE);
  if (bStay) {
    if (m_hWnd != NULL) ::SetFocus(m_hWnd);
    if (GetModify()) OnModifyCell();
  } else {
    SetActive(FALSE);
    SetModify(FALSE);
    Refresh();
  }
  return 0;
}

void CGXComboBox::OnPopupFocusLost() {
  const HWND hFocus = ::GetFocus();
  CWnd* pFocus = hFocus != NULL ? CWnd::FromHandlePermanent(hFocus) : NULL;
  if (hFocus == NULL || (pFocus != NULL && pFocus->IsKindOf(RUNTIME_CLASS(CGXGridCombo)))) {
    ::SendMessageA(m_hWnd, GXM_POPUPCANCEL, 0, 0);
    return;
  }
  const HWND hGrid = GridWnd()->GetSafeHwnd();
  // Focus inside the grid leaves the list open here; if it went to the edit window, the
  // WM_SETFOCUS handler closes the list.
  if (GXComboFocusInside(hFocus, hGrid)) return;
  // For a window outside the grid, the focus is borrowed for the grid while the list closes and
  // then given back to where the user went.
  CGXComboFocusLock lock(m_pGrid);
  ::SetFocus(hGrid);
  ::SendMessageA(m_hWnd, GXM_POPUPCANCEL, 0, 0);
  ::SetFocus(hFocus);
}

LRESULT CGXComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case GXM_POPUPCHOSEN: return OnPopupChosen();
  case GXM_POPUPCANCEL: return OnPopupCancel(lParam != 0);
  case GXM_POPUPCHANGED:
    if (m_pPopup != NULL && !IsReadOnly()) {
      TakePopupSelection(PopupList());
      OnModifyCell();
    }
    return 0;
  case GXM_POPUPFOCUSLOST:
    if (m_pPopup != NULL) OnPopupFocusLost();
    return 0;
  case WM_SYSKEYDOWN:
    if (wParam == VK_DOWN) {
      if (OnStartEditing()) {
        m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
        if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
        ShowPopupList(TRUE);
      }
      return 0;
    }
    break;
  case WM_SETFOCUS:
    // Returning to the edit window closes the list but keeps the control active. OnPopupCancel
    // clears m_pPopup before it sets the focus, so this does not repeat.
    if (m_pPopup != NULL) ::SendMessageA(m_hWnd, GXM_POPUPCANCEL, 0, 1);
    break;
  default: break;
  }
  return CGXEditControl::WindowProc(message, wParam, lParam);
}

// ---- CGXComboListBox

void CGXComboListBox::SendOwner(UINT msg, WPARAM w, LPARAM l) {
  if (m_pOwner != NULL && m_pOwner->m_hWnd != NULL) ::SendMessageA(m_pOwner->m_hWnd, msg, w, l);
}

// Reports a key on its release, and only if a key went down here, so releasing the key that opened
// the list does nothing. Keys and clicks go through CListBox first, so that the selection is up to
// date when it is compared.
LRESULT CGXComboListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_KEYDOWN:
    m_bKeyDown = TRUE;
    // Only the first press of a held key records the row: holding Down from row 2 to row 7 gives a
    // single GXM_POPUPCHANGED on release.
    if (m_nKeyRepeat++ == 0) m_nSelAtDown = CurSel();
    break;
  case WM_SYSKEYDOWN: m_bKeyDown = TRUE; break;
  case WM_KEYUP: {
    const LRESULT lr = CListBox::WindowProc(message, wParam, lParam);
    if (!m_bKeyDown) return lr;
    m_nKeyRepeat = 0;
    // The owner's messages may destroy this list: nothing of it is used after them.
    const HWND hOwner = m_pOwner != NULL ? m_pOwner->m_hWnd : NULL;
    if (wParam == VK_TAB) {
      ::PostMessageA(hOwner, WM_KEYDOWN, VK_TAB, 0);
      ::PostMessageA(hOwner, WM_KEYUP, VK_TAB, 0);
      SendOwner(GXM_POPUPCHOSEN);
    } else if (wParam == VK_RETURN) {
      SendOwner(GXM_POPUPCHOSEN);
    } else if (wParam == VK_ESCAPE) {
      SendOwner(GXM_POPUPCANCEL);
    } else if (CurSel() != m_nSelAtDown) {
      m_nSelAtDown = CurSel();
      SendOwner(GXM_POPUPCHANGED);
    }
    return lr;
  }
  case WM_SYSKEYUP:
    if (wParam == VK_DOWN && m_bKeyDown) {
      SendOwner(GXM_POPUPCANCEL, 0, 1);
      return 0;
    }
    break;
  case WM_LBUTTONDOWN:
    m_bButtonDown = TRUE;
    m_nSelAtDown = CurSel();
    break;
  case WM_LBUTTONUP: {
    const LRESULT lr = CListBox::WindowProc(message, wParam, lParam);
    // The button must have gone down in the list, so releasing the click that opened it chooses
    // nothing.
    if (m_bButtonDown && CurSel() != LB_ERR) SendOwner(GXM_POPUPCHOSEN);
    return lr;
  }
  case WM_KILLFOCUS: {
    const LRESULT lr = CListBox::WindowProc(message, wParam, lParam);
    // Posted, so that the list is not destroyed inside its own message and the new focus window is
    // settled when OnPopupFocusLost asks for it.
    if (m_pOwner != NULL && m_pOwner->m_hWnd != NULL) ::PostMessageA(m_pOwner->m_hWnd, GXM_POPUPFOCUSLOST, 0, 0);
    return lr;
  }
  // Asks the host window for the background brush, so that the area below the last row gets the
  // same colour as the rows.
  case WM_ERASEBKGND: {
    HWND hParent = ::GetParent(m_hWnd);
    HBRUSH hbr = hParent != NULL ? (HBRUSH)::SendMessageA(hParent, WM_CTLCOLORLISTBOX, wParam, (LPARAM)m_hWnd) : NULL;
    if (hbr != NULL) {
      CRect rc;
      ::GetClientRect(m_hWnd, &rc);
      ::FillRect((HDC)wParam, &rc, hbr);
      return TRUE;
    }
    break;
  }
  default: break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

// ---- registration

static CGXControl* GXComboCreate(CGXGridCore* pGrid, WORD nId) {
  return new CGXComboBox(pGrid, nId, CGXComboBox::VariantOfId(nId));
}

// One creator serves all the ids, since the variant is derived from the id when the control is
// made.
void AFXAPI GXRegisterComboBoxes() {
  for (WORD id : {GX_IDS_CTRL_COMBOBOX, GX_IDS_CTRL_ZEROBASED, GX_IDS_CTRL_ONEBASED, GX_IDS_CTRL_TEXTFIT,
                  GX_IDS_CTRL_ONEBASED_EX, GX_IDS_CTRL_ZEROBASED_EX})
    GXRegisterControlCreator(id, GXComboCreate);
}
