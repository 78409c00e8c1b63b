// AfxFrameDock.cpp - CFrameWnd: its control bars, docking, floating and showing them.
#include "afxext.h"

// Keeps the frame's list of control bars and places each bar at a side or in a small floating
// frame. Dock bars are entries of the same list, found by child id through GetControlBar, so
// EnableDocking has to create them before a docking call finds a target. The docking methods
// choose a dock bar and leave the placing to it; floating creates a mini frame and docks the bar
// inside it. Showing and hiding take effect at once or wait for the idle pass.
void CFrameWnd::AddControlBar(CControlBar* pBar) {
  // The search keeps a bar in the list once. RemoveControlBar takes out a single entry, so a
  // second one would stay behind as a stale pointer.
  if (m_listControlBars.Find(pBar) == NULL) m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  if (POSITION pos = m_listControlBars.Find(pBar)) m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  if (nID == 0) return NULL;
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    // A bar without a window has no id to compare and is passed over, so a bar can be found by id
    // only after its window exists.
    if (pBar->m_hWnd != NULL && (UINT)pBar->GetDlgCtrlID() == nID) return pBar;
  }
  return NULL;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (pBar == NULL || pBar->m_hWnd == NULL) return;
  // The layout belongs to the frame that holds the bar, which for a floating bar is not this one.
  CFrameWnd* pParentFrame = pBar->GetDockingFrame();
  if (pParentFrame == NULL) pParentFrame = this;
  if (bDelay) {
    pBar->DelayShow(bShow);
    pParentFrame->DelayRecalcLayout();
  } else {
    pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                           (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    pBar->DelayShow(bShow);  // nothing left pending
    // Hiding a floating bar is left to the code below, which either hides its whole frame or lays
    // it out again.
    if (bShow || !pBar->IsFloating()) pParentFrame->RecalcLayout(FALSE);
  }
  // A floating frame is shown with its first visible bar and hidden with its last.
  if (!pBar->IsFloating()) return;
  int nVisible = pBar->m_pDockBar != NULL ? pBar->m_pDockBar->GetDockedVisibleCount() : (bShow ? 1 : 0);
  // The count already includes this change. Showing the first bar gives 1 with bShow set; hiding
  // one of two also gives 1, but with bShow clear, and falls through to the plain layout at the
  // end.
  if (nVisible == 1 && bShow) {
    pParentFrame->m_nShowDelay = -1;
    if (bDelay) {
      pParentFrame->m_nShowDelay = SW_SHOWNA;
      pParentFrame->RecalcLayout(FALSE);
    } else {
      pParentFrame->ShowWindow(SW_SHOWNA);
    }
  } else if (nVisible == 0) {
    pParentFrame->m_nShowDelay = -1;
    // SW_HIDE is 0, which is why -1 and not 0 stands for no pending show state.
    if (bDelay) pParentFrame->m_nShowDelay = SW_HIDE;
    else pParentFrame->ShowWindow(SW_HIDE);
  } else if (!bDelay) {
    pParentFrame->RecalcLayout(FALSE);
  }
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* pBar = GetControlBar(nID);
  // FALSE lets the command travel on to other handlers when this frame has no bar of that id.
  if (pBar == NULL) return FALSE;
  ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
  if (pBar == NULL) {
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

// Can be called again for further sides: a side whose dock bar exists is skipped, and a floating
// frame class set earlier is kept.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  if (m_pFloatingFrameClass == NULL) m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
  for (int i = 0; i < 4; i++) {
    if (!(dwDockBarMap[i][1] & dwDockStyle & CBRS_ALIGN_ANY)) continue;
    if (GetControlBar(dwDockBarMap[i][0]) != NULL) continue;
    CDockBar* pDock = new CDockBar;
    pDock->m_bAutoDelete = TRUE;
    if (!pDock->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | dwDockBarMap[i][1],
                       dwDockBarMap[i][0])) {
      delete pDock;
      AfxThrowResourceException();
    }
  }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  // An id of 0, or one that is not found, becomes NULL, and the overload below then picks the
  // side. The cast relies on the caller passing a dock bar's id.
  CDockBar* pDockBar = nDockBarID == 0 ? NULL : static_cast<CDockBar*>(GetControlBar(nDockBarID));
  DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (pBar == NULL) return;
  if (pDockBar == NULL) {
    // The dock bar of the bar's alignment, else the first side it may dock to.
    for (int i = 0; i < 4 && pDockBar == NULL; i++)
      if ((dwDockBarMap[i][1] & CBRS_ALIGN_ANY) == (pBar->m_dwStyle & CBRS_ALIGN_ANY))
        pDockBar = static_cast<CDockBar*>(GetControlBar(dwDockBarMap[i][0]));
    // Reached without a target when the bar's own side has no dock bar. Sides are then tried in
    // map order: top, bottom, left, right.
    for (int i = 0; i < 4 && pDockBar == NULL; i++)
      if (dwDockBarMap[i][1] & pBar->m_dwDockStyle & CBRS_ALIGN_ANY)
        pDockBar = static_cast<CDockBar*>(GetControlBar(dwDockBarMap[i][0]));
  }
  if (pDockBar == NULL) return;
  pDockBar->DockControlBar(pBar, lpRect);
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (pBar == NULL) return;
  if (pDockBar == NULL) {
    // The dock bar that kept the bar's placeholder, else the one of its alignment.
    CDockBar* pPossible = NULL;
    UINT_PTR nID = (UINT_PTR)pBar->GetDlgCtrlID();
    for (int i = 0; i < 4; i++) {
      CDockBar* pTemp = static_cast<CDockBar*>(GetControlBar(dwDockBarMap[i][0]));
      if (pTemp == NULL) continue;
      // A placeholder is the bar's id stored in a pointer slot. Ids below 0x10000 cannot be
      // mistaken for real bar pointers, and position 0 does not count as a hit.
      if (nID != 0 && nID < 0x10000 && pTemp->FindBar(reinterpret_cast<CControlBar*>(nID)) > 0) {
        pDockBar = pTemp;
        break;
      }
      if (pPossible == NULL && (dwDockBarMap[i][1] & CBRS_ALIGN_ANY) == (pBar->m_dwStyle & CBRS_ALIGN_ANY))
        pPossible = pTemp;
      if (pPossible == NULL && (dwDockBarMap[i][1] & pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) pPossible = pTemp;
    }
    if (pDockBar == NULL) pDockBar = pPossible;
  }
  if (pDockBar == NULL) return;
  pDockBar->ReDockControlBar(pBar, lpRect);
}

// Failure is reported by an exception, so a returned frame is never NULL and callers do not test
// it.
CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle) {
  CRuntimeClass* pClass = m_pFloatingFrameClass != NULL ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
  CObject* pObject = pClass->CreateObject();
  if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
    delete pObject;
    AfxThrowResourceException();
  }
  CMiniDockFrameWnd* pFrame = static_cast<CMiniDockFrameWnd*>(pObject);
  if (!pFrame->Create(this, dwStyle)) AfxThrowResourceException();  // a failed frame deleted itself
  return pFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (pBar == NULL) return;
  // Already alone in a floating frame of a fitting alignment: the frame only moves.
  if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->m_bFloating && pBar->m_pDockBar->GetDockedCount() == 1 &&
      (pBar->m_pDockBar->m_dwStyle & dwStyle & CBRS_ALIGN_ANY) != 0) {
    CFrameWnd* pDockFrame = pBar->m_pDockBar->GetParentFrame();
    if (pDockFrame != NULL) {
      pDockFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      pDockFrame->RecalcLayout(TRUE);
      pDockFrame->UpdateWindow();
      return;
    }
  }
  // A bar that can change its shape starts out horizontal: a vertical request is turned into top
  // alignment.
  if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
    dwStyle |= CBRS_SIZE_DYNAMIC;
    if (dwStyle & CBRS_ORIENT_VERT) {
      dwStyle &= ~CBRS_ALIGN_ANY;
      dwStyle |= CBRS_ALIGN_TOP;
    }
  }
  CMiniDockFrameWnd* pDockFrame = CreateFloatingFrame(dwStyle);
  pDockFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (pDockFrame->m_hWndOwner == NULL) pDockFrame->m_hWndOwner = pBar->m_hWnd;
  pDockFrame->m_wndDockBar.DockControlBar(pBar);
  pDockFrame->RecalcLayout(TRUE);
  // The frame of a hidden bar stays hidden; ShowControlBar brings it up with its first visible
  // bar.
  if (pBar->GetStyle() & WS_VISIBLE) {
    pDockFrame->ShowWindow(SW_SHOWNA);
    pDockFrame->UpdateWindow();
  }
}

// Takes rect in screen coordinates and returns the alignment of the first listed dock bar it
// touches, or 0. ppDockBar is written on a hit only, so the caller has to preset it.
DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar) {
  // Dock bars of zero thickness still catch a rectangle that reaches their edge.
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (!pBar->IsDockBar() || pBar->m_hWnd == NULL) continue;
    CDockBar* pDockBar = static_cast<CDockBar*>(pBar);
    if (pDockBar->m_bFloating || !(pDockBar->m_dwStyle & dwDockStyle & CBRS_ALIGN_ANY)) continue;
    if (!pDockBar->IsWindowVisible()) continue;
    CRect rectBar;
    pDockBar->GetWindowRect(&rectBar);
    // An empty rectangle intersects nothing. A top dock bar with no height at y 100 becomes 100 to
    // 101, so a dragged rectangle from 90 to 110 hits it.
    if (rectBar.Width() == 0) rectBar.right++;
    if (rectBar.Height() == 0) rectBar.bottom++;
    if (rectBar.IntersectRect(rectBar, rect)) {
      if (ppDockBar != NULL) *ppDockBar = pDockBar;
      return pDockBar->m_dwStyle & CBRS_ALIGN_ANY;
    }
  }
  return 0;
}
