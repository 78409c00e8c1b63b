// The tab window's sheets: switching with the sheets' consent, each sheet's scroll state
// kept across switches, tab labels and the in-place label editor, and the interface the
// grid engine reads and changes tab names through.
#include "GXTabWnd.h"

#include <afxext.h>

#include "GXAppData.h"

// Switches between sheets, keeps a scroll state for each tab and handles tab labels, including
// in-place renaming. The beam's tab entries are the shared store: each refers to its sheet and
// holds the label and saved scroll values. A switch asks both sheets, saves the old sheet's scroll
// state, updates the beam and m_pCurrent, then restores the new state and lays out. A rename asks
// the sheet, opens an editor, and ends when the editor sends accept or cancel to the tab window.
// The grid engine reaches labels through the interface object, which finds the tab window from the
// sheet.
CWnd* CGXTabWnd::SheetOfTab(int nTab) {
  if (m_pBeam == NULL) return NULL;
  return m_pBeam->GetTabInfo(nTab).pExtra;
}

// ---- switching ------------------------------------------------------------------------------

BOOL CGXTabWnd::CanSwitchSheet(CWnd* pFrom, CWnd* pTo) {
  if (pFrom != NULL && pFrom->m_hWnd != NULL && pFrom->SendMessage(GX_SHEET_CANSWITCH_MSG, 0) != 0) return FALSE;
  if (pTo != NULL && pTo->m_hWnd != NULL && pTo->SendMessage(GX_SHEET_CANSWITCH_MSG, 1) != 0) return FALSE;
  return TRUE;
}

// The result has the opposite sense of CanSwitchSheet: 0 allows the switch, 1 refuses it. The
// current sheet's own tab is allowed without asking.
LRESULT CGXTabWnd::OnTabCanSwitch(int nTab) {
  CWnd* pSheet = SheetOfTab(nTab);
  if (pSheet == m_pCurrent || CanSwitchSheet(m_pCurrent, pSheet)) return 0;
  if (m_pCurrent != NULL) m_pCurrent->SetFocus();
  return 1;
}

void CGXTabWnd::OnTabSwitch(int nTab) {
  if (m_pBeam == NULL || nTab < 0 || nTab >= m_pBeam->GetCount()) return;
  CWnd* pSheet = SheetOfTab(nTab);
  if (pSheet != m_pCurrent) {
    SwitchToSheet(pSheet);
    return;
  }
  MSG msg;
  // A rename request waiting in the queue means the label editor is about to open, so the sheet
  // does not take the focus. The message stays queued for WindowProc.
  if (::PeekMessageA(&msg, m_hWnd, GX_TAB_RENAME_MSG, GX_TAB_RENAME_MSG, PM_NOREMOVE)) return;
  if (CView* pView = dynamic_cast<CView*>(pSheet))
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->SetActiveView(pView);
  pSheet->SetFocus();
  pSheet->Invalidate();
}

void CGXTabWnd::SwitchToSheet(CWnd* pSheet) {
  if (pSheet == NULL || m_pBeam == NULL) return;
  if (m_pCurrent != NULL) {
    // Consent is asked here as well, because callers can reach this method without going through
    // OnTabCanSwitch.
    if (!CanSwitchSheet(m_pCurrent, pSheet)) {
      // The beam may already show the refused tab as current: it goes back.
      const int nBack = m_pBeam->FindTab(m_pCurrent);
      if (nBack >= 0 && nBack != m_pBeam->m_nCurrent) {
        m_pBeam->m_nCurrent = nBack;
        m_pBeam->Invalidate();
      }
      m_pCurrent->SetFocus();
      return;
    }
    // The old sheet's state must be saved before RestoreScrollState loads the shared bars with the
    // new sheet's values.
    SaveScrollState(m_pCurrent);
    m_pCurrent->ShowWindow(SW_HIDE);
  }
  const int nTab = m_pBeam->FindTab(pSheet);
  m_pBeam->EnsureTabVisible(nTab);
  if (nTab >= 0 && m_pBeam->m_nCurrent != nTab) {
    m_pBeam->m_nCurrent = nTab;
    m_pBeam->Invalidate();
    m_pBeam->UpdateWindow();
  }
  // Set before the sheet is shown and focused, so messages sent meanwhile already find the new
  // current sheet; RecalcLayout below also sizes the sheet named here.
  m_pCurrent = pSheet;
  pSheet->ShowWindow(SW_SHOW);
  pSheet->SetFocus();
  // MFC routes commands to the frame's active view, so it has to follow the switch. The idle flag
  // makes the main frame bring its menu up to date at the next idle time.
  if (CView* pView = dynamic_cast<CView*>(pSheet)) {
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->SetActiveView(pView);
    if (CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) pMain->m_nIdleFlags |= CFrameWnd::idleMenu;
  }
  RestoreScrollState(pSheet);
  pSheet->Invalidate();
  RecalcLayout(FALSE);
}

// ---- scroll state -----------------------------------------------------------------------------

void CGXTabWnd::SaveScrollState(CWnd* pSheet) {
  const int nTab = m_pBeam != NULL ? m_pBeam->FindTab(pSheet) : -1;
  if (nTab < 0) return;
  CGXTabInfo& info = m_pBeam->GetTabInfo(nTab);
  for (int nBar : {SB_VERT, SB_HORZ}) {
    SCROLLINFO& si = nBar == SB_VERT ? info.siVert : info.siHorz;
    si.cbSize = sizeof(si);
    if (!pSheet->GetScrollInfo(nBar, &si, 23)) pSheet->GetScrollRange(nBar, &si.nMin, &si.nMax);
    (nBar == SB_VERT ? info.nVertPos : info.nHorzPos) = pSheet->GetScrollPos(nBar);
  }
}

void CGXTabWnd::RestoreScrollState(CWnd* pSheet) {
  const int nTab = m_pBeam != NULL ? m_pBeam->FindTab(pSheet) : -1;
  if (nTab < 0) return;
  CGXTabInfo& info = m_pBeam->GetTabInfo(nTab);
  for (int nBar : {SB_VERT, SB_HORZ}) {
    // Works on a copy, so the mask set below does not alter the stored state.
    SCROLLINFO si = nBar == SB_VERT ? info.siVert : info.siHorz;
    CWnd* pBar = GetDlgItem(nBar == SB_VERT ? idVScroll : idHScroll);
    // A maximum of 0 means there is no range to restore; the shared bar then keeps what it shows.
    if (si.nMax == 0 || pBar == NULL) continue;
    si.cbSize = sizeof(si);
    si.fMask = 31;
    // SetScrollInfo returns the scroll position, so 0 can also be a valid result; the range call
    // then just sets the same limits again.
    if (!::SetScrollInfo(pBar->m_hWnd, SB_CTL, &si, TRUE)) ::SetScrollRange(pBar->m_hWnd, SB_CTL, si.nMin, si.nMax, TRUE);
    ::SetScrollPos(pBar->m_hWnd, SB_CTL, nBar == SB_VERT ? info.nVertPos : info.nHorzPos, TRUE);
  }
}

// ---- labels -----------------------------------------------------------------------------------

LPCSTR CGXTabWnd::GetSheetLabel(const CWnd* pSheet) {
  const int nTab = m_pBeam != NULL ? m_pBeam->FindTab(pSheet) : -1;
  return nTab < 0 ? NULL : (LPCSTR)m_pBeam->GetTabInfo(nTab).sLabel;
}

// With bNotify the sheet is told, as after an in-place rename.
void CGXTabWnd::SetTabLabel(int nTab, LPCSTR pszLabel, BOOL bNotify) {
  CGXTabInfo& info = m_pBeam->GetTabInfo(nTab);
  info.sLabel = pszLabel != NULL ? pszLabel : "";
  m_pBeam->MeasureTab(nTab);
  m_pBeam->Invalidate();
  if (bNotify && info.pExtra != NULL && info.pExtra->m_hWnd != NULL)
    info.pExtra->SendMessage(GX_SHEET_RENAMED_MSG, (WPARAM)nTab);
}

void CGXTabWnd::SetSheetLabel(CWnd* pSheet, LPCSTR pszLabel, BOOL bNotify) {
  const int nTab = m_pBeam != NULL ? m_pBeam->FindTab(pSheet) : -1;
  if (nTab >= 0) SetTabLabel(nTab, pszLabel, bNotify);
}

// ---- in-place rename -----------------------------------------------------------------------

void CGXTabWnd::BeginRenameTab(int nTab) {
  if (m_pEditor != NULL || m_pBeam == NULL || nTab < 0 || nTab >= m_pBeam->GetCount()) return;
  CWnd* pSheet = SheetOfTab(nTab);
  // Here 0 means refusal, unlike the switch question. A sheet that does not handle the message
  // gets 0 from default processing, so its tab cannot be renamed.
  if (pSheet != NULL && pSheet->m_hWnd != NULL && pSheet->SendMessage(GX_SHEET_CANRENAME_MSG, (WPARAM)nTab) == 0)
    return;
  CSize sizeW;
  {
    CClientDC dc(m_pBeam);
    CFont* pOld = dc.SelectObject(m_pBeam->GetNormalFont());
    // The editor is sized in the tab's font, 15 times the width of a W.
    sizeW = dc.GetTextExtent("W", 1);
    dc.SelectObject(pOld);
  }
  const int f = ::GetSystemMetrics(SM_CYDLGFRAME);
  CRect S;
  GetSheetRect(&S);
  const int x = m_pBeam->GetTabPos(nTab);
  CRect rc;
  rc.left = x;
  rc.top = std::max<int>(S.bottom - 2 * (sizeW.cy + f), 0);
  rc.right = x + 15 * sizeW.cx;
  rc.bottom = rc.top + 4 * f + sizeW.cy;
  // Shifts the editor left so that it ends at the sheet's right edge. With a W 10 wide, a tab at
  // 300 and an edge at 383, 300 to 450 becomes 233 to 383.
  if (rc.right > S.right) {
    rc.left = std::max<int>(S.right - 15 * sizeW.cx, 0);
    rc.right = S.right;
  }
  if (rc.left < 0) {
    rc.left = 0;
    rc.right = std::min<int>(15 * sizeW.cx, S.right);
  }
  UpdateWindow();
  m_pEditor = new CGXEditLabelPopup;
  if (!m_pEditor->CreatePopup(rc, this, m_pBeam->GetTabInfo(nTab).sLabel, m_pBeam->GetNormalFont())) {
    delete m_pEditor;
    m_pEditor = NULL;
    return;
  }
  m_pEditor->SetFocus();
}

void CGXTabWnd::OnLabelAccept() {
  if (m_pEditor == NULL || m_pBeam == NULL) return;
  CString sText;
  // The text must be read before the editor's window is destroyed.
  m_pEditor->GetWindowText(sText);
  CGXEditLabelPopup* pEditor = m_pEditor;
  m_pEditor = NULL;  // the editor's loss of focus must not cancel again
  pEditor->DestroyWindow();  // deletes itself
  // The editor carries no tab index, so the text goes to the beam's current tab.
  const int nTab = m_pBeam->GetCurSel();
  if (nTab < 0) return;
  m_pBeam->GetTabInfo(nTab).sLabel = sText;
  m_pBeam->MeasureTab(nTab);
  if (CWnd* pSheet = SheetOfTab(nTab))
    if (pSheet->m_hWnd != NULL) pSheet->SendMessage(GX_SHEET_RENAMED_MSG, (WPARAM)nTab);
}

// Destroying a focused editor makes it lose the focus, which sends the cancel message and enters
// this method again. Clearing m_pEditor first ends that inner call at its first test.
void CGXTabWnd::CancelLabelEditor() {
  if (m_pEditor == NULL) return;
  CGXEditLabelPopup* pEditor = m_pEditor;
  m_pEditor = NULL;
  if (pEditor->m_hWnd != NULL)
    pEditor->DestroyWindow();  // deletes itself, also from within its own loss of focus
  else
    delete pEditor;
}

// ---- the label editor -------------------------------------------------------------------------

BOOL CGXEditLabelPopup::CreatePopup(const RECT& rect, CWnd* pParent, LPCSTR pszText, CFont* pFont) {
  DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
  if (!GXGetSysData()->m_bNewLook) dwStyle |= WS_DLGFRAME;
  if (!CWnd::Create("EDIT", pszText, dwStyle, rect, pParent, nEditorId)) return FALSE;
  // The font stays the beam's; the editor only uses it and must not outlive it.
  if (pFont != NULL) SetFont(pFont);
  return TRUE;
}

// Requires the editor to be allocated with new.
void CGXEditLabelPopup::PostNcDestroy() { delete this; }

LRESULT CGXEditLabelPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // Either message destroys and deletes this editor before SendMessage returns, so no member
        // may be used afterwards.
        GetParent()->SendMessage(wParam == VK_RETURN ? GX_LABEL_ACCEPT_MSG : GX_LABEL_CANCEL_MSG);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
      break;
    // Inside a dialog, Enter and Escape would otherwise go to the default and cancel buttons
    // instead of the editor.
    case WM_GETDLGCODE: return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KILLFOCUS: {
      // The base class runs first because the cancel message may delete the editor; only the local
      // result is used after it. Leaving the editor thus discards the typed text.
      const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
      if (CWnd* pParent = GetParent()) pParent->SendMessage(GX_LABEL_CANCEL_MSG);
      return lResult;
    }
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// ---- the engine's view of tab names ----------------------------------------------------------

void CGXTabWndInterface::SheetName(CWnd* pSheet, CString& sName, BOOL bSet) {
  CGXTabWnd* pTabWnd = CGXTabWnd::GetParentTabWnd(pSheet, TRUE);
  if (pTabWnd == NULL) return;
  if (bSet) {
    pTabWnd->SetSheetLabel(pSheet, sName, FALSE);
  } else if (LPCSTR pszLabel = pTabWnd->GetSheetLabel(pSheet)) {
    sName = pszLabel;
  }
}

CString& CGXTabWndInterface::GetTabName(CString& sName, CWnd* pSheet, int nTab) {
  // Emptied first, so a missing tab window or an index out of range yields an empty string rather
  // than the caller's old text.
  sName.Empty();
  CGXTabWnd* pTabWnd = CGXTabWnd::GetParentTabWnd(pSheet, TRUE);
  if (pTabWnd != NULL && pTabWnd->GetBeam() != NULL && nTab >= 0 && nTab < pTabWnd->GetBeam()->GetCount())
    sName = pTabWnd->GetBeam()->GetTabInfo(nTab).sLabel;
  return sName;
}

CGXAbstractTabWndInterface* AFXAPI GXGetTabWndInterface() {
  return dynamic_cast<CGXAbstractTabWndInterface*>(GXGetAppData()->m_pSheetNaming);
}
