// SECToolBarDragDrop.cpp - moving and copying toolbar buttons by drag: the outline that
// follows the mouse, the choice of the toolbar under the released outline, the place a
// dropped button takes in it, separator nudges, and new floating toolbars for copies
// dropped into empty space.
#include "SECCustomToolBar.h"
#include "SECToolBarManager.h"
#include "SECToolBarRectTracker.h"
#include "SECToolBarsRes.h"

// Carries a toolbar button from its place to wherever the dragged outline is released. DragButton
// runs the tracker and passes the outline, in screen coordinates, to DropDraggedButton, which
// picks a target bar, removes the button, or makes a new floating bar for a copy. The target's
// DropButton then finds the place and also takes a moved button from its source, which it learns
// from the manager's selected bar and index; the button must therefore be selected before the
// drop. A source bar may be gone once it is emptied, so results are passed up instead of being
// read from it afterwards.
extern BOOL g_bSECToolBarDragInProgress;

namespace {
// The library toolbar a window is, or the first one inside it (a floating mini frame).
SECCustomToolBar* SECToolBarDragFindIn(HWND hWnd, int nDepth = 0) {
  if (hWnd == NULL || nDepth > 3) return NULL;
  // FromHandlePermanent yields only windows that already have a C++ object of their own, so other
  // programs' windows come back as NULL.
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(SECCustomToolBar))) return static_cast<SECCustomToolBar*>(pWnd);
  if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) return NULL;
  for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    SECCustomToolBar* pBar = nullptr;
    CWnd* pChild = CWnd::FromHandlePermanent(hChild);
    if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(SECCustomToolBar))) return static_cast<SECCustomToolBar*>(pChild);
    // The dock bar of a mini frame holds the toolbar.
    for (HWND hInner = ::GetWindow(hChild, GW_CHILD); hInner != NULL && pBar == NULL;
         hInner = ::GetWindow(hInner, GW_HWNDNEXT)) {
      CWnd* pInner = CWnd::FromHandlePermanent(hInner);
      if (pInner != NULL && pInner->IsKindOf(RUNTIME_CLASS(SECCustomToolBar))) pBar = static_cast<SECCustomToolBar*>(pInner);
    }
    if (pBar != NULL) return pBar;
  }
  return NULL;
}

// The toolbar under one of the rectangle's corners, directly or in a floating mini frame.
SECCustomToolBar* SECToolBarDragAtCorners(const CRect& rect) {
  // Right and bottom edges lie outside a rectangle, hence the - 1: a rect from 10 to 30 is probed
  // at 10 and 29. The first corner that hits wins, in the order given.
  const POINT corners[4] = {{rect.left, rect.top}, {rect.right - 1, rect.top}, {rect.left, rect.bottom - 1},
                            {rect.right - 1, rect.bottom - 1}};
  for (const POINT& pt : corners) {
    HWND hWnd = ::WindowFromPoint(pt);
    SECCustomToolBar* pBar = SECToolBarDragFindIn(hWnd);
    // The point may lie on the mini frame's dock bar, so the search is repeated from the top-level
    // window.
    if (pBar == NULL && hWnd != NULL) pBar = SECToolBarDragFindIn(::GetAncestor(hWnd, GA_ROOT));
    if (pBar != NULL) return pBar;
  }
  return NULL;
}

// Floats a toolbar made for a dropped copy where the outline was released: its window
// rectangle is that of a tool-window mini frame around the bar.
void SECToolBarDragFloatAt(SECCustomToolBar* pBar, const CRect& rcDrop) {
  CFrameWnd* pFrame = pBar->GetDockingFrame();
  if (pFrame == NULL) return;
  // Only the top-left corner is used, so one pixel is size enough. The frame's edges move it out:
  // with a border of 3 and 20 above, a drop at (100, 100) gives (97, 80).
  CRect rect(rcDrop.TopLeft(), CSize(1, 1));
  ::AdjustWindowRectEx(rect, 0x80CC0000, FALSE, 0x180);
  CRect rcInside(0, 0, 0, 0);
  pBar->CalcBarInsideRect(rcInside, TRUE, FALSE);
  rect.OffsetRect(rcInside.left - ::GetSystemMetrics(SM_CXBORDER), rcInside.top - ::GetSystemMetrics(SM_CYBORDER));
  pFrame->FloatControlBar(pBar, rect.TopLeft(), CBRS_ALIGN_TOP);
}
}  // namespace

BOOL SECCustomToolBar::DragButton(int nIndex, CPoint point) {
  if (nIndex < 0 || nIndex >= (int)m_btns.size()) return TRUE;
  BOOL bCopy = IsCopyDrag();
  // DropButton reads the source bar and index from the manager's selection.
  if (m_pManager != NULL) SelectButton(nIndex);
  SECToolBarRectTracker tracker(m_btns[(size_t)nIndex]->GetRect());
  HCURSOR hOld = NULL;
  if (bCopy) {
    HCURSOR hCopy = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_SEC_COPYDRAG));
    if (hCopy != NULL) hOld = ::SetCursor(hCopy);
  }
  BOOL bTracked = tracker.TrackMove(this, point);
  if (hOld != NULL) ::SetCursor(hOld);
  if (!bTracked) return TRUE;  // cancelled: nothing changes
  CRect rcDrop = tracker.m_rect;
  rcDrop.NormalizeRect();
  ClientToScreen(rcDrop);
  return DropDraggedButton(rcDrop, nIndex, bCopy);
}

BOOL SECCustomToolBar::DropDraggedButton(const CRect& rcScreen, int nIndex, BOOL bCopy) {
  if (nIndex < 0 || nIndex >= (int)m_btns.size()) return TRUE;
  // Read now, because a moved button is removed before its id is inserted again.
  UINT nID = m_btns[(size_t)nIndex]->m_nID;
  SECToolBarManager* pManager = m_pManager != NULL ? GetManager() : NULL;
  SECCustomToolBar* pTarget = pManager != NULL ? pManager->ToolBarUnderRect(rcScreen) : NULL;
  if (pTarget == NULL) pTarget = SECToolBarDragAtCorners(rcScreen);
  if (pTarget != NULL) {
    if ((m_dwFlags & 1) && pTarget != this) return TRUE;
    if (pTarget->AcceptsDrop()) {
      CRect rcClient = rcScreen;
      pTarget->ScreenToClient(rcClient);
      // The source may be gone when it was emptied: only the drop's answer tells.
      return pTarget->DropButton(rcClient, nID, bCopy);
    }
    // A moved button released over a bar that takes no drops is removed; a copy comes to nothing.
    return bCopy ? TRUE : RemoveButton(nIndex);
  }
  if (pManager != NULL && pManager->IsOverCustomizeDialog(rcScreen)) return TRUE;
  if (!bCopy) return RemoveButton(nIndex);
  if (pManager == NULL) return TRUE;
  SECCustomToolBar* pNew = pManager->CreateUserToolBar();
  if (pNew == NULL) return TRUE;
  pNew->InsertButton(0, nID, FALSE, TRUE);
  if (!g_bSECToolBarDragInProgress) pNew->SelectButton(0);
  SECToolBarDragFloatAt(pNew, rcScreen);
  return TRUE;
}

// Walks the rows by adding heights until the bottom of one reaches the outline's middle. With rows
// 22 high and the area at 0, an outline from 30 to 52 has its middle at 41: the first row ends at
// 22, the second at 44, so the second is taken. Below all rows the last one stays chosen.
void SECCustomToolBar::FindDropRow(const CRect& rect, const CRect& rcArea, int& nFirst, int& nLast) const {
  int nCount = (int)m_btns.size();
  int yMid = (rect.top + rect.bottom) / 2;
  int y = rcArea.top;
  nFirst = 0;
  nLast = nCount - 1;
  for (int i = 0, nStart = 0; i < nCount; i++) {
    const SECStdBtn* pBtn = m_btns[(size_t)i];
    if (!(pBtn->m_nStyle & SEC_TBBS_WRAPPED) && i + 1 < nCount) continue;
    y += pBtn->m_cy;
    if (pBtn->IsSeparator()) y += GetSeparatorWidth() * 2 / 3;
    nFirst = nStart;
    nLast = i;
    if (y >= yMid) break;
    nStart = i + 1;
  }
  // The row's trailing separators take no drops.
  while (nLast > nFirst && m_btns[(size_t)nLast]->IsSeparator()) nLast--;
}

// Treats a small shift over the button's own place as a request to open or close a gap. A button
// at 46..69 with its outline at 52..75 is a shift right: a separator goes in before it or, if one
// is there, a separator after it is removed. FALSE means the outline is not such a shift and the
// normal move goes on; TRUE ends the drop.
BOOL SECCustomToolBar::ToggleSeparator(const CRect& rect, int nSel) {
  CRect rcSel = m_btns[(size_t)nSel]->GetRect();
  BOOL bRight = rect.left > rcSel.left && rect.left < rcSel.right && rect.right > rcSel.right;
  BOOL bLeft = rect.left < rcSel.left && rect.right > rcSel.left;
  if (!bRight && !bLeft) return FALSE;
  if (abs(rect.left - rcSel.left) <= 1) return TRUE;
  BOOL bSepBefore = nSel > 0 && m_btns[(size_t)nSel - 1]->IsSeparator();
  BOOL bSepAfter = nSel + 1 < (int)m_btns.size() && m_btns[(size_t)nSel + 1]->IsSeparator();
  if (bRight) {
    if (!bSepBefore) InsertButton(nSel, 0, TRUE);
    else if (bSepAfter) RemoveButton(nSel + 1);
  } else {
    if (bSepBefore) RemoveButton(nSel - 1);
    else InsertButton(nSel + 1, 0, TRUE);
  }
  return TRUE;
}

// Only the outline's left edge counts, and the button goes after the one it falls in. With buttons
// 23 wide from 0, a left edge of 30 lies in button 1 (23 to 45), so the answer is 2. Hidden
// buttons take no width.
int SECCustomToolBar::DropIndexInRow(const CRect& rect, const CRect& rcArea, int nFirst, int nLast) const {
  if (rect.left < rcArea.left) return nFirst;
  int x = rcArea.left;
  for (int i = nFirst; i <= nLast; i++) {
    const SECStdBtn* pBtn = m_btns[(size_t)i];
    if (pBtn->m_nStyle & SEC_TBBS_HIDDEN) continue;
    if (rect.left >= x && rect.left < x + pBtn->m_cx) return i + 1;
    x += pBtn->m_cx;
  }
  return nLast + 1;
}

BOOL SECCustomToolBar::DropButton(const CRect& rect, UINT nID, BOOL bCopy, BOOL bNoUpdate) {
  SECToolBarManager* pManager = m_pManager != NULL ? GetManager() : NULL;
  SECCustomToolBar* pSelBar = pManager != NULL ? pManager->GetSelBar() : NULL;
  int nSel = pSelBar != NULL ? pSelBar->GetSelectedIndex() : -1;
  if (nSel < 0) pSelBar = NULL;
  CRect rcArea;
  GetClientRect(rcArea);
  CalcBarInsideRect(rcArea, (m_dwStyle & 0xA000) != 0, (m_dwStyle & 0x5000) != 0);
  BOOL bResult = TRUE;
  int nInsert = 0;
  if (m_btns.empty()) {
    if (!bCopy && pSelBar != NULL) pSelBar->RemoveButton(nSel);
  } else {
    if (!bCopy && pSelBar == this && m_btns.size() == 1) return TRUE;
    int nFirst = 0, nLast = 0;
    if (rect.bottom < rcArea.top) {
      InsertButton(0, 0, TRUE, TRUE);
      nInsert = 0;
      // The new separator shifted the indices, so the selection is read again.
      if (pSelBar == this) nSel = m_nSelected;
    } else if (rect.top > rcArea.bottom) {
      InsertButton((int)m_btns.size(), 0, TRUE, TRUE);
      nInsert = (int)m_btns.size();
    } else {
      FindDropRow(rect, rcArea, nFirst, nLast);
      if (pSelBar == this && nSel >= nFirst && nSel <= nLast && !bCopy && ToggleSeparator(rect, nSel)) return TRUE;
      nInsert = DropIndexInRow(rect, rcArea, nFirst, nLast);
    }
    if (!bCopy && pSelBar == this) {
      // Dropped back on its own place.
      if (nInsert == nSel || nInsert == nSel + 1) return TRUE;
      int nBefore = (int)m_btns.size();
      RemoveButton(nSel, TRUE);
      // RemoveButton may take out more than the button, so the shift is measured: 8 buttons,
      // selection 2 and target 5, with 6 left, give max(2, 5 - 2) = 3.
      if (nSel < nInsert) nInsert = std::max(nSel, nInsert - (nBefore - (int)m_btns.size()));
    } else if (!bCopy && pSelBar != NULL) {
      bResult = pSelBar->RemoveButton(nSel);
    }
    // A separator the outline covers whole goes.
    if (nInsert < (int)m_btns.size()) {
      const SECStdBtn* pAt = m_btns[(size_t)nInsert];
      CRect rcInner = rect;
      rcInner.DeflateRect(1, 1);
      CRect rcSep = pAt->GetRect();
      // Even shrunk by a pixel, the outline must reach past the separator on all four sides. A
      // separator that ends a row stays, as it carries the wrap mark.
      if (pAt->IsSeparator() && !(pAt->m_nStyle & SEC_TBBS_WRAPPED) && rcSep.left > rcInner.left &&
          rcSep.right < rcInner.right && rcSep.top > rcInner.top && rcSep.bottom < rcInner.bottom)
        RemoveButton(nInsert, TRUE);
    }
  }
  nInsert = std::min(nInsert, (int)m_btns.size());
  InsertButton(nInsert, nID, FALSE, bNoUpdate);
  if (!g_bSECToolBarDragInProgress) SelectButton(nInsert);
  return bResult;
}

BOOL SECToolBarManager::IsOverCustomizeDialog(const CRect& rect) const {
  // The outline's centre decides here, unlike in ToolBarUnderRect, where any overlap counts.
  CPoint pt = rect.CenterPoint();
  if (m_pCustomizeWnd != NULL && ::IsWindow(m_pCustomizeWnd->m_hWnd) && m_pCustomizeWnd->IsWindowVisible()) {
    CRect rcDialog;
    m_pCustomizeWnd->GetWindowRect(rcDialog);
    if (rcDialog.PtInRect(pt)) return TRUE;
  }
  for (INT_PTR i = 0; i < m_pages.GetSize(); i++) {
    CWnd* pPage = static_cast<CWnd*>(m_pages[i]);
    if (pPage->m_hWnd == NULL || !::IsWindow(pPage->m_hWnd)) continue;
    // A page is a child window, so its top-level window stands for the dialog. A hidden dialog
    // keeps its rectangle, hence the visibility test.
    HWND hDialog = ::GetAncestor(pPage->m_hWnd, GA_ROOT);
    CRect rcDialog;
    ::GetWindowRect(hDialog, rcDialog);
    if (::IsWindowVisible(hDialog) && rcDialog.PtInRect(pt)) return TRUE;
  }
  return FALSE;
}
