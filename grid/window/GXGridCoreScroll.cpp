// The grid's scroll bars: modes, ranges kept below 32768 steps, the automatic bar that
// hides while everything fits, filling (no empty space below the last row), and the
// scroll-bar messages.
#include "GXControl.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXGridRouting.h"

#include <afxext.h>

#include <map>

// Keeps a window's scroll bars in step with the grid's top row and left column, and turns
// scroll-bar messages back into row and column steps. UpdateScrollbars finds the furthest useful
// first row and column, pulls the grid back if it lies beyond them, then lets UpdateBar write
// range, position and visibility. A unit stored per bar by SetScrollRange scales later positions,
// so the range has to be set before a position. Resizing joins in through OnGridSize, which
// repaints strips where it can and then refreshes the bars. The last client size, frame state and
// in-update flag are shared between these paths.
static int UnitFor(DWORD nMax) { return (int)(nMax / 32767 + 1); }

// With bApply FALSE the mode is stored and the window is left as it is. Bit 1 shows the bar at
// once, while bit 2 leaves the choice to UpdateScrollbars, which has to measure the rows or
// columns first. A mode with neither bit, such as 4, changes nothing on the screen here.
void CGXGridCore::SetScrollBarMode(int nBar, int nMode, BOOL bApply) {
  if (nBar == SB_VERT || nBar == SB_BOTH) m_nVScrollMode = nMode;
  if (nBar == SB_HORZ || nBar == SB_BOTH) m_nHScrollMode = nMode;
  if (!bApply) return;
  if (nMode == 0)
    ShowScrollBar(nBar, FALSE);
  else if (nMode & 1)
    ShowScrollBar(nBar, TRUE);
  else if (nMode & 2)
    UpdateScrollbars(TRUE, FALSE);
}

// Returns FALSE, leaving the stored unit unchanged, when the bar's mode is 0 or there is no
// window.
BOOL CGXGridCore::SetScrollRange(int nBar, DWORD nMin, DWORD nMax, BOOL bRedraw) {
  const int nMode = GetScrollBarMode(nBar);
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  if (nMode == 0 || hWnd == NULL) return FALSE;
  // The unit is the number of rows or columns per scroll step. For nMax 100000 it is 100000 /
  // 32767 + 1 = 4, which gives a range end of 25000; up to 32766 it stays 1.
  const int nUnit = UnitFor(nMax);
  (nBar == SB_VERT ? m_nVScrollUnit : m_nHScrollUnit) = nUnit;
  UINT nPage = 0;
  // With bit 8 the range runs to the full count and the page size stops the thumb early. With 100
  // rows and a last useful top row of 91, the page is 100 - 91 + 1 = 10, and Windows limits the
  // thumb to 100 - 10 + 1 = 91.
  if (nMode & 8) {
    const DWORD nCount = nBar == SB_VERT ? GetRowCount() : GetColCount();
    nPage = (UINT)((nCount - nMax + 1) / (DWORD)nUnit);
    nMax = nCount;
  }
  SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  si.nMax = (int)(nMax / (DWORD)nUnit);
  // Happens when there is nothing to scroll, for example 3 rows with 5 frozen: nMin is 6 but the
  // end is 3. Both ends are then made equal, since a range running backwards would be meaningless.
  if ((DWORD)si.nMax < nMin) {
    si.nMin = si.nMax;
    si.nPage = 1;
  } else {
    si.nMin = (int)nMin;
    si.nPage = nPage;
  }
  // Through the window: a sheet of a tab window writes into its parent's shared bar.
  m_pGridWnd->SetScrollInfo(nBar, &si, bRedraw);
  return TRUE;
}

// The division drops the remainder, so several neighbouring rows share one thumb position once the
// unit exceeds 1.
void CGXGridCore::SetScrollPos(int nBar, DWORD nPos, BOOL bRedraw) {
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  if (hWnd == NULL || GetScrollBarMode(nBar) == 0) return;
  m_pGridWnd->SetScrollPos(nBar, (int)(nPos / (DWORD)(nBar == SB_VERT ? m_nVScrollUnit : m_nHScrollUnit)), bRedraw);
}

// The result is a multiple of the unit and can lie below the position that was set: with a unit of
// 4, row 1003 is stored as 250 and read back as 1000. Code that needs the exact row must ask for
// the top row instead.
DWORD CGXGridCore::GetScrollPos(int nBar) {
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  if (hWnd == NULL) return 0;
  return (DWORD)m_pGridWnd->GetScrollPos(nBar) * (DWORD)(nBar == SB_VERT ? m_nVScrollUnit : m_nHScrollUnit);
}

// Walks back from the last row while the rows fit into the scroll area: as many steps as
// rows fit on a screen, whatever the row count.
DWORD CGXGridCore::CalcMaxTopRow() {
  const DWORD N = GetRowCount(), F = GetFrozenRows();
  // Frozen rows stay on the screen, so their height is taken off the space that scrolling rows can
  // use. It is held at 1 or more so that the walk below has a positive target.
  int H = GetGridRect().Height() - CalcSumOfRowHeights(0, F, GetGridRect().Height());
  if (H < 1) H = 1;
  // With no more than one row after the frozen ones there is nothing to walk through. The result
  // is that row if it exists, else the last row, and 1 for an empty grid.
  if (N <= F + 1) return F + 1 <= N ? F + 1 : (N < 1 ? 1 : N);
  DWORD R = N;
  int S = GetRowHeight(N);
  while (S < H && R > F + 1) S += GetRowHeight(--R);
  // The walk stops on the row that filled or overran the area, so the result is the one after it.
  // With 50 rows of 20 pixels and 90 pixels of space, the sum reaches 100 at row 46 and 47 is
  // returned. If the last row alone is too tall, R is still N and stays there. If everything fits,
  // R ends at F + 1, which is how UpdateBar sees that no bar is needed.
  if (S >= H && R < N) ++R;
  return R;
}

// The same walk as CalcMaxTopRow, over widths; a change to the rounding or the small-grid rule in
// one belongs in the other too.
DWORD CGXGridCore::CalcMaxLeftCol() {
  const DWORD N = GetColCount(), F = GetFrozenCols();
  int W = GetGridRect().Width() - CalcSumOfColWidths(0, F, GetGridRect().Width());
  if (W < 1) W = 1;
  if (N <= F + 1) return F + 1 <= N ? F + 1 : (N < 1 ? 1 : N);
  DWORD R = N;
  int S = GetColWidth(N);
  while (S < W && R > F + 1) S += GetColWidth(--R);
  if (S >= W && R < N) ++R;
  return R;
}

// One bar by its mode: TRUE when the bar appeared or disappeared.
static BOOL UpdateBar(CGXGridCore* g, int nBar, DWORD nFirst, DWORD nMax, DWORD nPos) {
  HWND hWnd = g->GridWnd()->GetSafeHwnd();
  const DWORD dwFlag = nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  const BOOL bHas = (::GetWindowLongA(hWnd, GWL_STYLE) & dwFlag) != 0;
  // Bit 8 affects the range and the fill, not visibility, so it is masked out here. SetScrollRange
  // reads the mode again and still sees it.
  int nMode = g->GetScrollBarMode(nBar) & ~8;
  // The automatic bar also shows while the grid is scrolled away from its first position, even if
  // everything would fit; otherwise the user could not scroll back. With first row 1 and maximum
  // 1, top row 1 hides the bar and top row 5 shows it.
  if (nMode == 2) nMode = (nFirst < nPos || nFirst < nMax) ? 1 : 0;
  auto show = [&](BOOL bShow) {
    g->ShowScrollBar(nBar, bShow);
    // Cleared after the call, because a WM_SIZE arriving during it makes OnGridSize store a fresh
    // size.
    g->m_nLastClientWidth = g->m_nLastClientHeight = 0;  // the client area changed: repaint all
  };
  switch (nMode) {
    case 0:
      if (bHas) show(FALSE);
      return bHas;
    case 1:
      // Range and position are written before the bar is shown, so it does not appear with old
      // values.
      g->SetScrollRange(nBar, nFirst, nMax, FALSE);
      g->SetScrollPos(nBar, nPos, FALSE);
      if (!bHas) show(TRUE);
      return !bHas;
    // Mode 4 updates range and position but neither shows nor hides the bar, so it reports no
    // change.
    case 4:
      g->SetScrollRange(nBar, nFirst, nMax, FALSE);
      g->SetScrollPos(nBar, nPos, TRUE);
      return FALSE;
  }
  return FALSE;
}

void CGXGridCore::UpdateScrollbars(BOOL bNoRepaint, BOOL bOnlyIfDimensionChanged) {
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  // Showing or hiding a bar resizes the client area, which can lead back here through OnGridSize;
  // the in-update flag breaks that circle.
  if (!m_bInitDone || hWnd == NULL || m_bInUpdateScrollbars || m_bLockScrollbars || IsUpdateLocked()) return;
  // A hidden, inactive grid inside a registered parent leaves the bars alone. ActivateGrid calls
  // this again when the grid becomes active.
  if (IsChildOfRegisteredParent() != NULL && !m_bActiveFrame && !::IsWindowVisible(hWnd)) return;
  if (m_bPrinting) {
    ShowScrollBar(SB_BOTH, FALSE);
    return;
  }
  CRect rcClient;
  ::GetClientRect(hWnd, &rcClient);
  if ((m_nVScrollMode == 0 && m_nHScrollMode == 0) || rcClient.IsRectEmpty()) return;
  const DWORD N = m_nVScrollMode != 0 ? GetRowCount() : 0, M = m_nHScrollMode != 0 ? GetColCount() : 0;
  // The counts compared are those saved at the end of the last full pass; a direction without a
  // bar counts as 0.
  if (bOnlyIfDimensionChanged && N == m_nLastScrollRows && M == m_nLastScrollCols) return;
  ClearLastVisible();
  const DWORD F = GetFrozenRows(), G = GetFrozenCols();
  const DWORD Tx = m_nVScrollMode != 0 ? CalcMaxTopRow() : 0, Lx = m_nHScrollMode != 0 ? CalcMaxLeftCol() : 0;
  // Rows may have been deleted or the window may have grown, leaving empty space below the last
  // row. Moving the top row back to Tx fills it, and this precedes UpdateBar so that the bar gets
  // the corrected position.
  if ((m_nVScrollMode & 8) && F + 1 < GetTopRow() && Tx < GetTopRow()) {
    SetTopRow(Tx, GX_UPDATENOW, TRUE);
    ::UpdateWindow(hWnd);
  }
  if ((m_nHScrollMode & 8) && G + 1 < GetLeftCol() && Lx < GetLeftCol()) {
    SetLeftCol(Lx, GX_UPDATENOW, TRUE);
    ::UpdateWindow(hWnd);
  }
  m_bInUpdateScrollbars = TRUE;
  const BOOL bVChanged = UpdateBar(this, SB_VERT, F + 1, Tx, GetTopRow());
  const BOOL bHChanged = UpdateBar(this, SB_HORZ, G + 1, Lx, GetLeftCol());
  if (!bNoRepaint && (bVChanged || bHChanged)) {
    ::InvalidateRect(hWnd, NULL, FALSE);
    ::UpdateWindow(hWnd);
  }
  // UpdateBar writes the position without redrawing in mode 1, so this second write is the one
  // that moves the thumb on the screen.
  if (m_nVScrollMode != 0) SetScrollPos(SB_VERT, GetTopRow(), TRUE);
  if (m_nHScrollMode != 0) SetScrollPos(SB_HORZ, GetLeftCol(), TRUE);
  m_nLastScrollRows = N;
  m_nLastScrollCols = M;
  m_bInUpdateScrollbars = FALSE;
}

// The scroll-bar messages of one direction: bRows for the vertical bar.
static BOOL OnScroll(CGXGridCore* g, BOOL bRows, UINT nCode, UINT nPos) {
  const DWORD N = bRows ? g->GetRowCount() : g->GetColCount();
  const DWORD F = bRows ? g->GetFrozenRows() : g->GetFrozenCols();
  // FALSE means the grid has nothing to scroll in this direction; otherwise the result is TRUE,
  // even for a code that moves nothing.
  if (N == 0 || F + 1 >= N) return FALSE;
  const DWORD T = bRows ? g->GetTopRow() : g->GetLeftCol();
  const int nBack = bRows ? GX_UP : GX_LEFT, nFwd = bRows ? GX_DOWN : GX_RIGHT;
  auto size = [&](DWORD n) { return bRows ? g->GetRowHeight(n) : g->GetColWidth(n); };
  const CRect rc = g->GetGridRect();
  switch (nCode) {
    case SB_LINEUP: g->DoScroll(nBack, 1); break;
    case SB_LINEDOWN: g->DoScroll(nFwd, 1); break;
    case SB_PAGEUP: {
      if (T < 2) break;
      const int H = (bRows ? rc.Height() - g->CalcSumOfRowHeights(0, F) : rc.Width() - g->CalcSumOfColWidths(0, F));
      // The sum starts with the current first row, so that it stays in view at the bottom after
      // paging up. With 100 pixels, 20-pixel rows and T = 30, four earlier rows fit beside it and
      // k is 4.
      int S = size(T);
      DWORD k = 0;
      while (S < H && T - k > 1) {
        S += size(T - k - 1);
        if (S > H) break;
        ++k;
      }
      // When not even one earlier row fits beside the current one, k is 0 and a single step keeps
      // the page key from getting stuck.
      g->DoScroll(nBack, k == 0 ? 1 : k);
      break;
    }
    case SB_PAGEDOWN: {
      if (T >= N) break;
      const DWORD R = bRows ? g->CalcRowFromPoint(CRect(rc.BottomRight(), rc.BottomRight()))
                            : g->CalcColFromPoint(CRect(rc.BottomRight(), rc.BottomRight()));
      if (R < T) break;
      // The last row in view, which may be cut off, becomes the new first row: T = 10 and R = 25
      // ask for 15 steps. If one row fills the window, R equals T and one step is used.
      g->DoScroll(nFwd, R == T ? 1 : R - T);
      break;
    }
    case SB_THUMBTRACK:
      if (g->GetParam() == NULL || !g->GetParam()->IsThumbTrack()) break;
      [[fallthrough]];
    case SB_THUMBPOSITION: {
      const int nUnit = bRows ? g->m_nVScrollUnit : g->m_nHScrollUnit;
      const DWORD nFirst = F + 1;
      // The thumb position is a scaled step, so its distance from the first scrolling row is
      // multiplied by the unit. With no frozen rows and a unit of 4, position 251 gives 1 + 250 *
      // 4 = 1001.
      DWORD nTarget = nFirst + ((nPos > nFirst ? nPos : nFirst) - nFirst) * (DWORD)nUnit;
      if (nTarget > N) nTarget = N;
      auto sum = [&](DWORD a, DWORD b) { return bRows ? g->CalcSumOfRowHeights(a, b, 1) : g->CalcSumOfColWidths(a, b, 1); };
      // A span whose summed size is zero, such as hidden rows, causes no scroll, as nothing would
      // move on the screen.
      if (nTarget < T && sum(nTarget, T) > 0) g->DoScroll(nBack, T - nTarget);
      else if (T < nTarget && sum(T, nTarget) > 0) g->DoScroll(nFwd, nTarget - T);
      break;
    }
    case SB_TOP: if (T != 1) g->DoScroll(nBack, T - 1); break;
    case SB_BOTTOM: if (T != N) g->DoScroll(nFwd, N - T); break;
    default: break;
  }
  return TRUE;
}

// The current cell's control hears of a scroll first (a drop-down list closes).
static void TellCurrentControlOfScroll(CGXGridCore* g, UINT nMessage, UINT nSBCode, UINT nPos) {
  DWORD r, c;
  if (!g->GetCurrentCell(r, c)) return;
  if (CGXControl* p = g->GetCurrentCellControl()) {
    MSG msg = {};
    msg.hwnd = g->GridWnd() != NULL ? g->GridWnd()->GetSafeHwnd() : NULL;
    msg.message = nMessage;
    msg.wParam = MAKEWPARAM(nSBCode, nPos);
    p->OnGridMessage(&msg);
  }
}

BOOL CGXGridCore::OnGridVScroll(UINT nSBCode, UINT nPos, HWND) {
  // Scrolling is refused while a draw is running, since it would change the first row under the
  // drawing code.
  if (!m_bInitDone || m_nDrawDepth > 0) return FALSE;
  TellCurrentControlOfScroll(this, WM_VSCROLL, nSBCode, nPos);
  return OnScroll(this, TRUE, nSBCode, nPos);
}

BOOL CGXGridCore::OnGridHScroll(UINT nSBCode, UINT nPos, HWND) {
  if (!m_bInitDone || m_nDrawDepth > 0) return FALSE;
  TellCurrentControlOfScroll(this, WM_HSCROLL, nSBCode, nPos);
  return OnScroll(this, FALSE, nSBCode, nPos);
}

// ---------------------------------------------------------------------------------------
// Resizing: only what became visible, and the cells cut at the old edges, repaint.

static CFrameWnd* GXSize_ParentFrame(CWnd* pWnd) { return pWnd != NULL ? pWnd->GetParentFrame() : NULL; }

static BOOL GXSize_IsZoomed(CFrameWnd* pFrame) { return pFrame != NULL && ::IsZoomed(pFrame->m_hWnd); }

// Per grid, the bounding rectangle (client coordinates) of what still waited for a paint when
// its window's last resize began: noted at WM_WINDOWPOSCHANGING, taken by the WM_SIZE that
// follows, dropped with the window.
static std::map<const CGXGridCore*, CRect>& GXSize_Unpainted() {
  static std::map<const CGXGridCore*, CRect> s_unpainted;
  return s_unpainted;
}

void GXGridNoteUnpaintedAtResize(CGXGridCore* g, HWND hWnd, const WINDOWPOS* pPos) {
  // Any older note goes first, so that a move without a size change cannot leave a stale rectangle
  // for a later WM_SIZE.
  GXSize_Unpainted().erase(g);
  if (hWnd == NULL || pPos == NULL || (pPos->flags & SWP_NOSIZE) != 0) return;
  RECT rc;
  if (::GetUpdateRect(hWnd, &rc, FALSE)) GXSize_Unpainted()[g] = rc;
}

// The map is keyed by address, so an entry left behind could be picked up by a new grid at the
// same address.
void GXGridForgetUnpainted(const CGXGridCore* g) { GXSize_Unpainted().erase(g); }

// Reading also removes the note, so it serves one resize; an empty rectangle means nothing was
// waiting.
static CRect GXSize_TakeUnpainted(const CGXGridCore* g) {
  CRect rc(0, 0, 0, 0);
  auto it = GXSize_Unpainted().find(g);
  if (it == GXSize_Unpainted().end()) return rc;
  rc = it->second;
  GXSize_Unpainted().erase(it);
  return rc;
}

// Validates the client area a resize invalidated as a whole, except what still waited for a
// paint before the resize began: a grid resized again before its first paint (a form laid
// out twice while its frame is maximised at the start) would otherwise never draw the cells
// it had not yet drawn.
static void GXSize_ValidateAllButUnpainted(HWND hWnd, const CRect& rcUnpainted) {
  ::ValidateRect(hWnd, NULL);
  if (!rcUnpainted.IsRectEmpty()) ::InvalidateRect(hWnd, &rcUnpainted, FALSE);
}

// Invalidates the strips a grown window uncovered: right of the column the old right edge
// cut, below the row the old bottom edge cut.
static void GXSize_InvalidateGrown(CGXGridCore* g, HWND hWnd, int cx, int cy, const CRect& rcUnpainted) {
  const int w = g->m_nLastClientWidth, h = g->m_nLastClientHeight;
  int X = w, Y = h;
  // X becomes the start of the column at the old edge, so that a column cut there is repainted
  // whole; without such a column the strip starts at the old edge itself.
  if (g->CalcClientColFromPt(CPoint(w, h), &X) == (DWORD)-1) X = w;
  if (g->CalcClientRowFromPt(CPoint(w, h), &Y) == (DWORD)-1) Y = h;
  GXSize_ValidateAllButUnpainted(hWnd, rcUnpainted);
  if (X < cx && cx != w) {
    // This strip ends at the top of the lower one, which spans the full width, so the corner is
    // not painted twice.
    CRect rc(X, 0, cx, std::min(h, Y));
    ::InvalidateRect(hWnd, &rc, FALSE);
    ::UpdateWindow(hWnd);
  }
  if (Y < cy && cy != h) {
    CRect rc(0, Y, cx, cy);
    ::InvalidateRect(hWnd, &rc, FALSE);
    ::UpdateWindow(hWnd);
  }
}

BOOL CGXGridCore::OnGridSize(UINT nType, int cx, int cy) {
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  CFrameWnd* pFrame = GXSize_ParentFrame(m_pGridWnd);
  // Taken before any early return, so the note cannot outlive the resize it belongs to.
  const CRect rcUnpainted = GXSize_TakeUnpainted(this);
  ClearLastVisible();
  if (nType == SIZE_MAXIMIZED) UpdateScrollbars(TRUE, FALSE);
  if (nType != SIZE_RESTORED) {
    m_bLastMaximized = GXSize_IsZoomed(pFrame);
    return FALSE;
  }
  // A child window gets SIZE_RESTORED even when its frame is maximised, so the frame itself is
  // asked.
  const BOOL bMaximized = GXSize_IsZoomed(pFrame);
  if (m_bSizeLock) {
    if (bMaximized == m_bLastMaximized && hWnd != NULL) GXSize_ValidateAllButUnpainted(hWnd, rcUnpainted);
    return TRUE;
  }
  CWnd* pParent = m_pGridWnd != NULL ? m_pGridWnd->GetParent() : NULL;
  if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) {
    int nRow = 0, nCol = 0;
    if (static_cast<CSplitterWnd*>(pParent)->IsChildPane(m_pGridWnd, &nRow, &nCol)) {
      m_bFirstPaneRow = nRow == 0;
      m_bFirstPaneCol = nCol == 0;
    }
  }
  const BOOL bSmart = m_pParam != NULL && m_pParam->m_bUpdateAfterResize;
  CRect rcWindow(0, 0, 0, 0);
  if (hWnd != NULL) ::GetWindowRect(hWnd, &rcWindow);
  // Strips are enough only if the old picture is still valid: a known earlier size, an unmoved
  // top-left corner and no bar change in progress. A change of the frame's maximised state
  // repaints everything instead.
  if (hWnd != NULL && bSmart && !m_bGridRect && pFrame != NULL && m_nLastClientWidth > 0 && m_nLastClientHeight > 0 &&
      rcWindow.TopLeft() == m_rectLastWindow.TopLeft() && !m_bInUpdateScrollbars) {
    if (bMaximized == m_bLastMaximized) {
      GXSize_InvalidateGrown(this, hWnd, cx, cy, rcUnpainted);
    } else {
      ::InvalidateRect(hWnd, NULL, FALSE);
      ::UpdateWindow(hWnd);
    }
  }
  if (m_bInitDone && !m_bInUpdateScrollbars) {
    UpdateFontMetrics();
    if (bSmart && hWnd != NULL) ::UpdateWindow(hWnd);
    UpdateScrollbars(TRUE, FALSE);
  }
  if (hWnd != NULL && ::IsWindowVisible(hWnd)) {
    // One scroll-bar width is held back, so the area a bar may have covered counts as not yet
    // drawn. With a client width of 800 and a 17-pixel bar, 783 is stored.
    m_nLastClientWidth = cx - ::GetSystemMetrics(SM_CXVSCROLL);
    m_nLastClientHeight = cy - ::GetSystemMetrics(SM_CYHSCROLL);
    m_rectLastWindow = rcWindow;
  } else {
    // Zero keeps the next resize off the strip path, as a hidden window has no picture to build
    // on.
    m_nLastClientWidth = m_nLastClientHeight = 0;
  }
  m_bLastMaximized = bMaximized;
  return TRUE;
}
