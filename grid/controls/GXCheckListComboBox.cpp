/*
 * Drops down a cell's choice list as check boxes and keeps the checked rows as a sum of bits in
 * the cell value. The opening is done by the combo box's ShowPopupList, which calls back
 * NewPopupList and FillPopupList here. The list window tells the control's window with
 * GXM_POPUPCHOSEN that it is done; OnListClosed then reads the checks, writes the cell through the
 * grid, destroys the list and settles the focus. m_pPopup is the shared sign of an open list and
 * must be cleared before the list is destroyed.
 */
#include "GXCheckListComboBox.h"

#include <cstdlib>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXGridCombo.h"
#include "GXGridCore.h"
#include "GXRange.h"
#include "GXStyle.h"

IMPLEMENT_DYNAMIC(CGXCheckListComboBox, CGXComboBox)

const CGXControlClass CGXCheckListComboBox::ctlCGXCheckListComboBox = {"CGXCheckListComboBox",
                                                                       &CGXComboBox::ctlCGXComboBox};

// ---- the list window

BOOL CGXCheckListComboLBox::PreCreateWindow(CREATESTRUCT& cs) {
  // CCheckListBox draws its own items, and an owner-drawn list box keeps the item text only with
  // LBS_HASSTRINGS.
  cs.style |= WS_VISIBLE | WS_BORDER | LBS_HASSTRINGS;
  return CCheckListBox::PreCreateWindow(cs);
}

void CGXCheckListComboLBox::SendOwner(UINT msg, BOOL bPost) {
  HWND hOwner = m_pOwner != NULL ? m_pOwner->m_hWnd : NULL;
  if (hOwner == NULL) return;
  if (bPost) ::PostMessageA(hOwner, msg, 0, 0);
  else ::SendMessageA(hOwner, msg, 0, 0);
}

// A key release counts only if a key also went down in this list; m_bKeyDown thus filters out the
// release of the key that opened it. The sent GXM_POPUPCHOSEN destroys this window before it
// returns, so those branches leave at once and touch no member afterwards.
LRESULT CGXCheckListComboLBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_KEYDOWN:
    m_bKeyDown = TRUE;
    m_nSelAtPress = (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
    break;
  case WM_LBUTTONDOWN:
    m_bButtonDown = TRUE;
    m_nSelAtPress = (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
    break;
  case WM_LBUTTONUP: {
    const LRESULT r = CCheckListBox::WindowProc(message, wParam, lParam);
    m_bButtonDown = FALSE;
    return r;
  }
  case WM_KEYUP: {
    const LRESULT r = CCheckListBox::WindowProc(message, wParam, lParam);
    if (!m_bKeyDown) return r;
    if (wParam == VK_TAB) {
      // The Tab pair is posted before the list closes, so the owner takes it from the queue after
      // the sent GXM_POPUPCHOSEN has been handled. 0xC0000001 is a key-up lParam: repeat count 1
      // with the previous-state and transition bits (30 and 31) set.
      if (m_pOwner != NULL && m_pOwner->m_hWnd != NULL) {
        ::PostMessageA(m_pOwner->m_hWnd, WM_KEYDOWN, VK_TAB, 1);
        ::PostMessageA(m_pOwner->m_hWnd, WM_KEYUP, VK_TAB, 0xC0000001);
      }
      SendOwner(GXM_POPUPCHOSEN);  // the list is gone afterwards
      return 0;
    }
    if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
      SendOwner(GXM_POPUPCHOSEN);
      return 0;
    }
    m_bKeyDown = FALSE;
    return r;
  }
  case WM_SYSKEYDOWN: m_bKeyDown = TRUE; break;
  case WM_SYSKEYUP:
    if (wParam == VK_DOWN && m_bKeyDown) {
      SendOwner(GXM_POPUPCHOSEN);
      return 0;
    }
    break;
  case WM_KILLFOCUS: {
    const LRESULT r = CCheckListBox::WindowProc(message, wParam, lParam);
    // Posted, because a sent message would destroy the list inside its own WM_KILLFOCUS.
    SendOwner(GXM_POPUPCHOSEN, TRUE);
    return r;
  }
  default: break;
  }
  return CCheckListBox::WindowProc(message, wParam, lParam);
}

// ---- the control

CGXCheckListComboBox::CGXCheckListComboBox(CGXGridCore* pGrid, UINT nID, UINT nListId)
    : CGXComboBox(pGrid, nID, gxNoTextFit) {
  if (nListId != 0) m_nListId = nListId;
}

DWORD CGXCheckListComboBox::CalcEditStyle(CRect& rect, int nLineHeight) {
  return CGXComboBox::CalcEditStyle(rect, nLineHeight) | ES_READONLY;
}

// Only the number 1 sets a bit, so a third check state counts as unchecked. The checks {1, 0, 1}
// give 1 + 4 = 5.
unsigned long AFXAPI CGXCheckListComboBox::ChecksToValue(const int* anChecks, int nCount) {
  unsigned long n = 0;
  for (int i = 0; i < nCount && i < 32; ++i)
    if (anChecks[i] == 1) n |= 1ul << i;
  return n;
}

BOOL CGXCheckListComboBox::GetControlText(CString& s, DWORD, DWORD, LPCSTR, const CGXStyle& style) {
  s.Empty();
  if (style.GetIncludeChoiceList()) {
    CString sRest = style.GetChoiceList();
    GXExtractFirstLine(sRest, s);
  }
  return TRUE;
}

void CGXCheckListComboBox::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                                const CGXStyle* pStandardStyle) {
  // The edit control's drawing is bypassed: the caption is painted as static text, and the frame
  // of the current cell comes after it so that the text drawing does not cover it.
  const BOOL bCurrent = m_pGrid->IsCurrentCell(nRow, nCol) && m_pGrid->IsActiveFrame() && !m_pGrid->IsPrinting();
  if (bCurrent) Hide();
  CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (bCurrent) DrawCurrentCellFrame(pDC, rect);
}

BOOL CGXCheckListComboBox::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  if (nMessage != WM_SYSKEYDOWN) return FALSE;
  return CGXControl::KeyPressed(nMessage, nChar, nRepCnt, flags);
}

// A second click closes the list with GXM_POPUPCHOSEN and so stores the checks, where the plain
// combo box cancels. The last call goes straight to CGXControl, since CGXComboBox::OnClickedButton
// would toggle the list again.
void CGXCheckListComboBox::OnClickedButton(CGXChild* pChild) {
  if (!OnStartEditing()) return;
  if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
  if (!IsPopupShown()) ShowPopupList(TRUE);
  else ::SendMessageA(m_hWnd, GXM_POPUPCHOSEN, 0, 0);
  CGXControl::OnClickedButton(pChild);
}

CListBox* CGXCheckListComboBox::NewPopupList(CWnd* pHost, UINT nId) {
  if (m_dwListStyle == 0) m_dwListStyle = WS_VSCROLL | LBS_NOTIFY;
  CRect r;
  pHost->GetClientRect(&r);
  r.DeflateRect(1, 0);
  auto* pList = new CGXCheckListComboLBox(this);
  // On NULL, ShowPopupList frees the host window and takes back its flags.
  if (!pList->Create(m_dwListStyle | WS_CHILD, r, pHost, nId)) {
    delete pList;
    return NULL;
  }
  return pList;
}

// Row i of the list stands for bit i of the value, so the rows must keep the order of the choice
// list. A value of 5 (binary 101) checks rows 0 and 2.
void CGXCheckListComboBox::FillPopupList(CListBox* pList) {
  CGXCheckListComboLBox* pCheck = dynamic_cast<CGXCheckListComboLBox*>(pList);
  if (pList == NULL) return;
  const CGXStyle& style = m_pGrid->LookupStyleRowCol(m_nRow, m_nCol);
  m_nEntries = 0;
  if (style.GetIncludeChoiceList()) {
    GXChoiceLines lines(style.GetChoiceList());
    CString sLine;
    if (lines.Next(sLine))  // the caption
      while (lines.Next(sLine)) {
        pList->AddString(sLine);
        ++m_nEntries;
      }
  }
  if (pCheck != NULL && style.GetIncludeValue()) {
    const unsigned long n = (unsigned long)atol(style.GetValue());
    // The test for 32 comes first because shifting a 32-bit number by 32 or more is undefined.
    for (int i = 0; i < m_nEntries; ++i) pCheck->SetCheck(i, (i >= 32 || (n >> i) & 1) ? 1 : 0);
  }
}

void CGXCheckListComboBox::TakePopupSelection(CListBox* pList) {
  CGXCheckListComboLBox* pCheck = dynamic_cast<CGXCheckListComboLBox*>(pList);
  if (pCheck == NULL || pCheck->m_hWnd == NULL) return;
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, &style, TRUE);
  const unsigned long nOld = (unsigned long)atol(style.GetValue());
  const int nCount = pCheck->GetCount();
  unsigned long nNew = 0;
  for (int i = 0; i < nCount && i < 32; ++i)
    if (pCheck->GetCheck(i) == 1) nNew |= 1ul << i;
  // Opening and closing the list without a change neither marks the cell modified nor writes it.
  if (nNew == nOld) return;
  SetModify(TRUE);
  const CGXRange cell(m_nRow, m_nCol, m_nRow, m_nCol);
  if (nNew != 0) m_pGrid->SetValueRange(cell, nNew, gxOverride, 0, GX_INVALIDATE);
  else m_pGrid->SetValueRange(cell, "", gxOverride, 0, GX_INVALIDATE);
}

// The order matters: the checks are read while the list window still exists, m_pPopup is cleared
// before FreePopup so that messages caused by the destruction find no open list, and the focus is
// looked up before the destruction can move it. A posted GXM_POPUPCHOSEN that arrives late finds
// m_pPopup NULL and merely clears the modify flag and refreshes.
void CGXCheckListComboBox::OnListClosed() {
  const BOOL bOldLock = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  if (m_pPopup != NULL) {
    GXSetDropDownTransition(TRUE);
    CGXControl::GetStyle();
    if (!IsReadOnly()) TakePopupSelection(static_cast<CListBox*>(m_pPopup->m_pListBox));
    CGXGridCombo* pHost = m_pPopup;
    m_pPopup = NULL;
    const HWND hBefore = ::GetFocus();
    const BOOL bFocusInList = hBefore != NULL && pHost->m_hWnd != NULL &&
                              (hBefore == pHost->m_hWnd || ::IsChild(pHost->m_hWnd, hBefore));
    FreePopup(pHost);
    GXSetDropDownTransition(FALSE);
    OnModifyCell();
    CWnd* pGridWnd = GridWnd();
    const HWND hFocus = ::GetFocus();
    // The focus goes to the grid window, not to the edit window; if the user has moved on to some
    // other window, it stays there.
    if (pGridWnd != NULL && (bFocusInList || hFocus == NULL || hFocus == pGridWnd->m_hWnd || hFocus == m_hWnd))
      ::SetFocus(pGridWnd->m_hWnd);
  }
  m_pGrid->m_bLockFocus = bOldLock;
  SetModify(FALSE);
  Refresh();
}

LRESULT CGXCheckListComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case GXM_POPUPCHOSEN:
  case GXM_POPUPCANCEL: OnListClosed(); return 0;
  case GXM_POPUPCHANGED: return 0;
  case GXM_POPUPFOCUSLOST: {
    const HWND hFocus = ::GetFocus();
    CWnd* pGridWnd = GridWnd();
    const HWND hGrid = pGridWnd != NULL ? pGridWnd->m_hWnd : NULL;
    if (hFocus != hGrid && !(hGrid != NULL && ::IsChild(hGrid, hFocus))) ::SendMessageA(m_hWnd, GXM_POPUPCANCEL, 0, 0);
    return 0;
  }
  case WM_SETFOCUS: {
    const LRESULT r = CGXComboBox::WindowProc(message, wParam, lParam);
    // The base handler must run first: with a list open it sends GXM_POPUPCANCEL, which reaches
    // OnListClosed and clears m_pPopup, so this test then passes the focus on to the parent.
    if (m_pPopup == NULL) ::SetFocus(::GetParent(m_hWnd));
    return r;
  }
  default: return CGXComboBox::WindowProc(message, wParam, lParam);
  }
}

// ---- registration

namespace {
CGXControl* CheckListComboCreate(CGXGridCore* pGrid, WORD nId) { return new CGXCheckListComboBox(pGrid, nId); }
}  // namespace

void AFXAPI GXRegisterCheckListComboBox() { GXRegisterControlCreator(GX_IDS_CTRL_CHECKLIST_COMBOBOX, CheckListComboCreate); }
