// SECListLayout.cpp - item area, row heights, page computations, scroll bars, scrolling,
// hit testing and cell rectangles of the list control. Every walk starts at the top item
// and stops at the bottom of the item area (invariant 6).
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

#include <climits>

namespace {
// Read once: the control never follows later metric changes.
int ScrollBarWidth() {
  static const int s_cx = ::GetSystemMetrics(SM_CXVSCROLL);
  return s_cx;
}
int ScrollBarHeight() {
  static const int s_cy = ::GetSystemMetrics(SM_CYHSCROLL);
  return s_cy;
}
}  // namespace

// The area is the client rectangle less the header and the bars marked as shown, plus one pixel at
// the bottom: a 200 by 100 client with a 20 pixel header and no bars runs from top 20 to bottom
// 101. It depends on m_dwScrollState, so it must be fetched again after a bar is shown or hidden.
void SECListBaseC::GetInsideRect(CRect& rect) const {
  rect.SetRectEmpty();
  if (m_hWnd == NULL) return;
  GetClientRect(&rect);
  if (IsReportView() && HasHeader()) rect.top += m_cyHeader;
  if (m_dwScrollState & 0x200000) rect.right -= ScrollBarWidth() + 1;
  if (m_dwScrollState & 0x100000) rect.bottom -= ScrollBarHeight() + 1;
  rect.bottom += 1;
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
}

// Heights are measured on demand. RefreshMeasureGen runs first so that a height from an older
// layout generation is not taken for a current one. An unknown index, or a row still unmeasured
// after the attempt, yields 0 instead of a negative height that would upset the sums.
int SECListBaseC::EnsureMeasured(int nItem) {
  SECListItem* pItem = GetItemRecord(nItem);
  if (pItem == NULL) return 0;
  RefreshMeasureGen(pItem);
  if (pItem->m_bNeedsMeasure || pItem->m_cy < 0) MeasureItemAt(nItem);
  return pItem->m_cy < 0 ? 0 : pItem->m_cy;
}

void SECListBaseC::SetItemHeight(int nItem, int cy) {
  SECListItem* pItem = GetItemRecord(nItem);
  if (pItem != NULL) {
    pItem->m_nMeasureGen = m_nLayoutGen;
    pItem->m_cy = cy;
    pItem->m_bNeedsMeasure = FALSE;
  }
}

// With the area at 20, top item 3 and rows of 18 plus 1 spacing, row 5 starts at 20 + 19 + 19 =
// 58. A row above the top item gives INT_MIN, which must not enter further arithmetic, so the
// callers here rule that case out first.
int SECListBaseC::RowTop(int nItem) {
  if (nItem < m_nTopIndex) return INT_MIN;
  CRect rc;
  GetInsideRect(rc);
  int y = rc.top;
  // Below the item area the exact value is moot: the walk stops there (invariant 6).
  for (int i = m_nTopIndex; i < nItem && y <= rc.bottom; ++i) y += EnsureMeasured(i) + GetItemSpacing();
  return y;
}

// The sum is signed: with b before a the range is swapped and the result negated. Without
// bInclusive row b is left out, so 2 to 5 covers rows 2, 3 and 4.
int SECListBaseC::GetItemsHeight(int a, int b, BOOL bInclusive) {
  if (b < a) return -GetItemsHeight(b, a, bInclusive);
  int cy = 0;
  const int nEnd = bInclusive ? b : b - 1;
  for (int i = a; i <= nEnd && i < GetItemCount(); ++i) cy += EnsureMeasured(i) + GetItemSpacing();
  return cy;
}

// The row that reaches or crosses cy is counted too: for cy 50 and rows of 20 the sum goes 20, 40,
// 60 and the answer is 3. A cy of zero or less gives 0.
int SECListBaseC::CountItemsInHeight(int cy, int nStart, BOOL bDown) {
  int n = 0, sum = 0;
  for (int i = nStart; i >= 0 && i < GetItemCount() && sum < cy; i += bDown ? 1 : -1) {
    sum += EnsureMeasured(i) + GetItemSpacing();
    ++n;
  }
  return n;
}

// A row counts when its height and spacing end at or above the area's bottom. If not even the top
// item fits, the result is m_nTopIndex - 1, so callers must be ready for -1.
int SECListBaseC::GetLastFullyVisibleIndex() {
  CRect rc;
  GetInsideRect(rc);
  int y = rc.top, nLast = m_nTopIndex - 1;
  for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
    y += EnsureMeasured(i) + GetItemSpacing();
    if (y > rc.bottom) break;
    nLast = i;
  }
  return nLast;
}

// One past the last row that is at least partly visible, for use as a loop bound. With 100 pixels
// and rows of 30 this is the top index + 4, whereas GetLastFullyVisibleIndex gives the top index +
// 2.
int SECListBaseC::GetVisibleEndIndex() {
  CRect rc;
  GetInsideRect(rc);
  int y = rc.top, i = m_nTopIndex;
  for (; i < GetItemCount() && y < rc.bottom; ++i) y += EnsureMeasured(i) + GetItemSpacing();
  return i;
}

// Near the end of the list, rows above the top item keep the page from shrinking: with 10 rows of
// 20, a height of 100 and top item 8, rows 8 and 9 give 2 and rows 7, 6 and 5 raise it to 5. The
// result is 0 when the top item alone is taller than the area.
int SECListBaseC::GetCountPerPage() {
  CRect rc;
  GetInsideRect(rc);
  const int cyPage = rc.Height();
  int sum = 0, n = 0, i = m_nTopIndex;
  for (; i < GetItemCount(); ++i) {
    const int cy = EnsureMeasured(i) + GetItemSpacing();
    if (sum + cy > cyPage) return n;
    sum += cy;
    ++n;
  }
  // The list ended first: rows above the top item that would still fit count too.
  for (int k = m_nTopIndex - 1; k >= 0; --k) {
    const int cy = EnsureMeasured(k) + GetItemSpacing();
    if (sum + cy > cyPage) break;
    sum += cy;
    ++n;
  }
  return n;
}

int SECListBaseC::GetCountPerPageUp() {
  CRect rc;
  GetInsideRect(rc);
  int sum = 0, n = 0;
  for (int k = m_nTopIndex - 1; k >= 0; --k) {
    const int cy = EnsureMeasured(k) + GetItemSpacing();
    if (sum + cy > rc.Height()) break;
    sum += cy;
    ++n;
  }
  return n;
}

// Unlike GetCountPerPageUp this sum includes the top item and accepts the row that fills the
// height: with a height of 100, rows of 30 and top item 9 it reaches 120 at row 6. If the rows up
// to the first do not fill the area, the result is -1.
int SECListBaseC::GetPageUpTopIndex() {
  CRect rc;
  GetInsideRect(rc);
  int sum = 0;
  for (int k = m_nTopIndex; k >= 0; --k) {
    sum += EnsureMeasured(k) + GetItemSpacing();
    if (sum >= rc.Height()) return k;
  }
  return -1;
}

// Fills a page backward from the last row; k stops at the first row that no longer fits. For 50
// rows of 20 and a height of 110, k stops at 44 and the page starts at 45. A last row taller than
// the area is its own page, and an empty list gives 0.
int SECListBaseC::GetLastPageTopIndex() {
  CRect rc;
  GetInsideRect(rc);
  int sum = 0, k = GetItemCount() - 1;
  for (; k >= 0; --k) {
    const int cy = EnsureMeasured(k) + GetItemSpacing();
    if (sum + cy > rc.Height()) break;
    sum += cy;
  }
  return k + 1 < GetItemCount() ? k + 1 : (GetItemCount() > 0 ? GetItemCount() - 1 : 0);
}

// Here y counts from the start of the list, not from the top item, so the walk measures each row
// from 0 on. An offset equal to a row's lower end still belongs to that row; one past the whole
// list gives the item count.
int SECListBaseC::IndexFromOffset(int y) {
  int sum = 0, n = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    sum += EnsureMeasured(i) + GetItemSpacing();
    if (sum >= y) break;
    ++n;
  }
  return n;
}

void SECListBaseC::InvalidateAllHeights() {
  // One step for any number of rows: a record of an older generation counts as not
  // measured (invariant 7).
  m_cxWidestLabel = 0;
  ++m_nLayoutGen;
}

void SECListBaseC::RecalcAll() {
  InvalidateAllHeights();
  RecalcLayout();
}

void SECListBaseC::UpdateItem(int nItem) {
  SECListItem* p = GetItemRecord(nItem);
  if (p == NULL) return;
  p->m_bNeedsMeasure = TRUE;
  RedrawItem(nItem, FALSE, FALSE, TRUE);
}

// The passes depend on each other. The vertical bar takes width, which affects wrapped heights and
// the need for a horizontal bar; that bar in turn takes height. Five rows of 20 fit a client 100
// high, but beside a horizontal bar of 17 just four do, and the second UpdateVScroll then brings
// up the vertical bar. Positions come last, when both bars are settled.
void SECListBaseC::RecalcLayout() {
  if (m_hWnd == NULL) return;
  UpdateVScroll(GetItemCount());
  if (HasLabelWrap()) InvalidateAllHeights();
  UpdateHScroll(GetContentWidth());
  UpdateVScroll(GetItemCount());
  RepositionScrollBars();
}

int SECListBaseC::GetContentWidth() {
  CRect rc;
  GetInsideRect(rc);
  int cx = 0;
  if (GetColumnCount() >= 2) {
    for (int i = 0; i < GetColumnCount(); ++i) cx += GetColumnRecord(i)->m_cx;
  } else {
    // The visible rows are measured; one-line labels also count every row measured since
    // the layout last changed, instead of measuring a long list from end to end.
    for (int i = m_nTopIndex; i < GetVisibleEndIndex(); ++i) {
      EnsureMeasured(i);
      const int r = GetItemRecord(i)->m_rcLabel.right + 5;
      if (r > cx) cx = r;
    }
    if (!HasLabelWrap() && m_cxWidestLabel + 5 > cx) cx = m_cxWidestLabel + 5;
  }
  if (IsReportView() && cx < rc.Width()) cx = rc.Width();
  return cx;
}

CDC* SECListBaseC::GetMeasureDC(BOOL& bFree) {
  bFree = TRUE;
  return GetDC();
}

// ---- scroll bars -----------------------------------------------------------------------
CScrollBar* SECListBaseC::CreateScrollBarChild(int nBar) {
  const int k = nBar == SB_HORZ ? 0 : 1;
  if (m_pScrollBars[k] == NULL) m_pScrollBars[k] = new CScrollBar;
  if (m_pScrollBars[k]->GetSafeHwnd() == NULL) {
    const DWORD dwStyle = (k == 0 ? SBS_HORZ : SBS_VERT) | WS_CHILD | WS_VISIBLE;
    m_pScrollBars[k]->Create(dwStyle, CRect(0, 0, 1, 1), this, k == 0 ? SEC_LIST_IDW_HSCROLL : SEC_LIST_IDW_VSCROLL);
  }
  return m_pScrollBars[k];
}

// nKind is 0 for the horizontal bar, 1 for the vertical one and 3 for both. Changing a bit in
// m_dwScrollState changes what GetInsideRect returns from then on, before the bar itself is moved.
// bShow is compared with a 0 or 1 value below, so it has to be exactly TRUE or FALSE.
void SECListBaseC::ShowScrollBar(int nKind, BOOL bShow, SCROLLINFO* pInfo) {
  if (HasListStyle(SEC_LVS_NOSCROLL) || m_hWnd == NULL) return;
  for (int k = 0; k < 2; ++k) {
    if (!(nKind == 3 || nKind == k)) continue;
    const DWORD dwBit = k == 0 ? 0x100000 : 0x200000;
    if (!bShow && !(m_dwScrollState & dwBit) && m_pScrollBars[k] == NULL) continue;
    CScrollBar* pBar = CreateScrollBarChild(k == 0 ? SB_HORZ : SB_VERT);
    if (pInfo != NULL) ::SetScrollInfo(pBar->m_hWnd, SB_CTL, pInfo, FALSE);
    const BOOL bWas = (m_dwScrollState & dwBit) != 0;
    if (bShow) m_dwScrollState |= dwBit;
    else m_dwScrollState &= ~dwBit;
    if (bWas != bShow || (bShow && !pBar->IsWindowVisible())) {
      pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
      pBar->Invalidate(FALSE);
      pBar->UpdateWindow();
    } else if (bShow) {
      pBar->Invalidate(FALSE);
    }
  }
}

// Besides the bar this corrects m_nTopIndex: it goes to 0 when all rows fit and is pulled back
// when too few rows follow it. With 60 rows, ten to a page and top item 55, nLastTop is 50 and
// becomes the top item; the page is then counted again from there.
void SECListBaseC::UpdateVScroll(int nCount) {
  CRect rcBefore;
  GetInsideRect(rcBefore);
  const int nPage = GetCountPerPage();
  if (nCount > nPage && nPage >= 0) {
    const int nLastTop = GetLastPageTopIndex();
    if (m_nTopIndex > nLastTop) m_nTopIndex = nLastTop;
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = nCount - 1;
    si.nPage = (UINT)GetCountPerPage();
    si.nPos = m_nTopIndex;
    ShowScrollBar(1, TRUE, &si);
  } else {
    m_nTopIndex = 0;
    ShowScrollBar(1, FALSE, NULL);
  }
  CRect rcAfter;
  GetInsideRect(rcAfter);
  if (rcAfter.Width() != rcBefore.Width() && HasListStyleEx(SEC_LVS_EX_FITCOLUMNS)) {
    FitColumns();
    Invalidate(FALSE);
  }
}

void SECListBaseC::UpdateHScroll(int cxContent) {
  CRect rc;
  GetInsideRect(rc);
  if (rc.Width() >= cxContent) {
    m_nHOffset = 0;
    ShowScrollBar(0, FALSE, NULL);
    return;
  }
  if (m_nHOffset > cxContent - rc.Width()) m_nHOffset = cxContent - rc.Width();
  if (m_nHOffset < 0) m_nHOffset = 0;
  SCROLLINFO si;
  memset(&si, 0, sizeof(si));
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = cxContent;
  si.nPage = (UINT)rc.Width();
  si.nPos = m_nHOffset;
  ShowScrollBar(0, TRUE, &si);
}

// Must run after the bars have been shown or hidden, since their places derive from GetInsideRect.
// The vertical bar begins at the client top, so its length has the header height added and it runs
// beside the header too.
void SECListBaseC::RepositionScrollBars() {
  if (m_hWnd == NULL) return;
  CRect rc;
  GetInsideRect(rc);
  CRect rcClient;
  CWnd::GetClientRect(&rcClient);
  HDWP hdwp = ::BeginDeferWindowPos(2);
  for (int k = 0; k < 2; ++k) {
    CScrollBar* pBar = m_pScrollBars[k];
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL) continue;
    CRect want;
    if (k == 0)
      want.SetRect(rc.left, rc.bottom - 1, rc.left + rc.Width() + 1, rc.bottom - 1 + ScrollBarHeight());
    else
      want.SetRect(rc.right, rcClient.top, rc.right + ScrollBarWidth(),
                   rcClient.top + rc.Height() + 1 + (IsReportView() && HasHeader() ? m_cyHeader : 0));
    CRect now;
    pBar->GetWindowRect(&now);
    ScreenToClient(&now);
    if (now != want && hdwp != NULL) {
      // DeferWindowPos can return another handle, or NULL on failure, so its result replaces hdwp;
      // after a NULL no more moves are queued and EndDeferWindowPos is not called.
      hdwp = ::DeferWindowPos(hdwp, pBar->m_hWnd, NULL, want.left, want.top, want.Width(), want.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
      pBar->Invalidate(FALSE);
    }
  }
  if (hdwp != NULL) ::EndDeferWindowPos(hdwp);
}

void SECListBaseC::FitColumnsIfNeeded() {
  if (GetColumnCount() == 1 || HasListStyleEx(SEC_LVS_EX_FITCOLUMNS)) FitColumns();
}

void SECListBaseC::FitColumns() {
  const int nCount = GetColumnCount();
  if (nCount == 0 || m_hWnd == NULL) return;
  CRect rc;
  GetInsideRect(rc);
  const int cxArea = rc.Width();
  SECListColumn* pMain = NULL;
  int sumOthers = 0;
  for (int i = 0; i < nCount; ++i) {
    SECListColumn* p = GetColumnRecord(i);
    if (p->m_nSubItem == 0) pMain = p;
    else sumOthers += p->m_cx;
  }
  if (pMain == NULL) return;
  pMain->m_cx = cxArea - sumOthers;
  // With an area of 220 and the others at 60 and 180, the first column would get -20. It is set to
  // 20, the next gets 60 / 240 of the other 200 = 50, and the last takes the remaining 150, which
  // also absorbs rounding. A very narrow area skips this and relies on the clamp to 0 below.
  if (cxArea > nCount + 19 && pMain->m_cx < 20) {
    pMain->m_cx = 20;
    int used = 0;
    for (int i = 1; i < nCount - 1; ++i) {
      SECListColumn* p = GetColumnRecord(i);
      p->m_cx = sumOthers > 0 ? (int)((double)p->m_cx / sumOthers * (cxArea - 20)) : 0;
      used += p->m_cx;
    }
    if (nCount > 1) GetColumnRecord(nCount - 1)->m_cx = cxArea - 20 - used;
  }
  if (pMain->m_cx < 0) pMain->m_cx = 0;
  if (HasLabelWrap()) InvalidateAllHeights();
}

// ---- scrolling -------------------------------------------------------------------------
void SECListBaseC::ScrollHorz(int dx) {
  CRect rc;
  GetInsideRect(rc);
  const int nMax = GetContentWidth() - rc.Width();
  int n = m_nHOffset - dx;
  if (n > nMax) n = nMax;
  // This clamp comes last because nMax is negative when the content is narrower than the area; the
  // offset must then be 0.
  if (n < 0) n = 0;
  m_nHOffset = n;
  if (m_pScrollBars[0] != NULL && m_pScrollBars[0]->GetSafeHwnd() != NULL) {
    m_pScrollBars[0]->SetScrollPos(n, FALSE);
    m_pScrollBars[0]->Invalidate(FALSE);  // painted with the list, not once per step
  }
  Invalidate(FALSE);
}

// With bByPage and a positive n, the height of n rows starting at the last visible one is turned
// into a count of rows leaving at the top: with rows of 20, last visible row 4 and n 2 that is 40
// pixels, so two rows. Nothing here recomputes the layout; the top item is just kept within the
// list.
void SECListBaseC::ScrollVert(int n, BOOL bByPage) {
  const int nCount = GetItemCount();
  if (nCount == 0) return;
  int nTop = m_nTopIndex;
  if (!bByPage) {
    nTop += n;
  } else if (n > 0) {
    const int nLast = GetLastFullyVisibleIndex();
    const int cy = GetItemsHeight(nLast < 0 ? 0 : nLast, nLast + n, FALSE);
    nTop += CountItemsInHeight(cy, m_nTopIndex, TRUE);
  } else if (n < 0) {
    nTop += n;
  }
  if (nTop > nCount - 1) nTop = nCount - 1;
  if (nTop < 0) nTop = 0;
  if (nTop != m_nTopIndex) {
    m_nTopIndex = nTop;
    if (m_pScrollBars[1] != NULL && m_pScrollBars[1]->GetSafeHwnd() != NULL) {
      m_pScrollBars[1]->SetScrollPos(nTop, FALSE);
      m_pScrollBars[1]->Invalidate(FALSE);  // painted with the list, not once per step
    }
    Invalidate(FALSE);
  }
}

// ScrollVert accepts any row as top item; RecalcLayout then pulls it back to the last full page.
// With 50 rows and ten to a page, index 48 ends as 40.
void SECListBaseC::SetTopIndex(int nIndex) {
  ScrollVert(nIndex - m_nTopIndex, FALSE);
  RecalcLayout();
}

// A row above the visible ones ends up second from the top: for item 7 with top item 10, row 6
// becomes the top. Asking for the last visible row scrolls on by one so that its successor shows,
// unless it ends the list.
BOOL SECListBaseC::EnsureVisible(int nItem) {
  if (GetItemRecord(nItem) == NULL) return FALSE;
  const int nLast = GetLastFullyVisibleIndex();
  if (nItem == nLast && nItem == GetItemCount() - 1) return TRUE;
  if (nItem >= nLast) {
    ScrollVert(nItem - nLast > 0 ? nItem - nLast : 1, TRUE);
  } else if (nItem <= m_nTopIndex) {
    ScrollVert((nItem > 0 ? nItem - 1 : 0) - m_nTopIndex, FALSE);
  }
  return TRUE;
}

// Returns 0 for a bad range, 1 when nothing had to move and 2 after scrolling. Rows before nFirst
// are added while they fit: for rows 20 to 22, each 20 high, and a height of 105, rows 19 and 18
// still fit and 18 becomes the top. A range taller than the area starts at nFirst.
int SECListBaseC::EnsureRangeVisible(int nFirst, int nLast) {
  if (nFirst < 0 || nLast < nFirst || nLast >= GetItemCount()) return 0;
  if (nFirst >= m_nTopIndex && nLast <= GetLastFullyVisibleIndex()) return 1;
  CRect rc;
  GetInsideRect(rc);
  int sum = GetItemsHeight(nFirst, nLast, TRUE);
  int nTop = nFirst;
  while (nTop > 0) {
    const int cy = EnsureMeasured(nTop - 1) + GetItemSpacing();
    if (sum + cy > rc.Height()) break;
    sum += cy;
    --nTop;
  }
  SetTopIndex(nTop);
  return 2;
}

void SECListBaseC::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  EndLabelEdit(TRUE);
  m_pTip->Hide();
  SCROLLINFO si;
  memset(&si, 0, sizeof(si));
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  // The position in the message has just 16 bits; GetScrollInfo gives the full thumb position, and
  // nPos serves as the fallback.
  if (m_pScrollBars[1] == NULL || !::GetScrollInfo(m_pScrollBars[1]->m_hWnd, SB_CTL, &si)) {
    si.nMax = GetItemCount() - 1;
    si.nPage = (UINT)GetCountPerPage();
    si.nPos = m_nTopIndex;
    si.nTrackPos = (int)nPos;
  }
  const int nPage = (int)si.nPage;
  switch (nSBCode) {
    case SB_LINEUP:
      if (m_nTopIndex > 0) SetTopIndex(m_nTopIndex - 1);
      break;
    case SB_LINEDOWN:
      // With 50 rows and a page of 10, nMax is 49: top item 39 may still move to 40, where 50 > 49
      // stops it.
      if (m_nTopIndex + nPage <= si.nMax) SetTopIndex(m_nTopIndex + 1);
      break;
    case SB_PAGEUP:
      SetTopIndex(m_nTopIndex - GetCountPerPageUp());
      break;
    case SB_PAGEDOWN: {
      const int nEnd = si.nMax - nPage + 1;
      SetTopIndex(nEnd < m_nTopIndex + nPage ? nEnd : m_nTopIndex + nPage);
      break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetTopIndex(si.nTrackPos);
      break;
    case SB_TOP:
      SetTopIndex(0);
      break;
    case SB_BOTTOM:
      // Wrapped rows differ in height, so the page size at the present top item does not tell how
      // many rows the last page holds.
      SetTopIndex(HasLabelWrap() ? GetLastPageTopIndex() : si.nMax - nPage + 1);
      break;
    default:
      break;
  }
}

void SECListBaseC::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  EndLabelEdit(TRUE);
  m_pTip->Hide();
  CRect rc;
  GetInsideRect(rc);
  SCROLLINFO si;
  memset(&si, 0, sizeof(si));
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  if (m_pScrollBars[0] == NULL || !::GetScrollInfo(m_pScrollBars[0]->m_hWnd, SB_CTL, &si)) si.nTrackPos = (int)nPos;
  switch (nSBCode) {
    case SB_LINELEFT: ScrollHorz(15); break;
    case SB_LINERIGHT: ScrollHorz(-15); break;
    case SB_PAGELEFT: ScrollHorz(rc.Width()); break;
    case SB_PAGERIGHT: ScrollHorz(-rc.Width()); break;
    case SB_LEFT: ScrollHorz(m_nHOffset); break;
    case SB_RIGHT: ScrollHorz(-GetContentWidth()); break;
    case SB_THUMBPOSITION:
    // Turns the absolute thumb position into a relative step: with offset 40 and the thumb at 100
    // the call is ScrollHorz(-60), which ends at 100.
    case SB_THUMBTRACK: ScrollHorz(m_nHOffset - si.nTrackPos); break;
    default: break;
  }
}

BOOL SECListBaseC::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // Fine-grained wheels send parts of a notch: three deltas of 40 make one step of 120. Until then
  // nothing moves, yet TRUE marks the message as handled.
  m_nWheelAccum += zDelta;
  const int nNotches = m_nWheelAccum / WHEEL_DELTA;
  if (nNotches == 0) return TRUE;
  m_pTip->Hide();
  if (IsVScrollShown()) {
    if ((nNotches > 0 && m_nTopIndex > 0) || (nNotches < 0 && GetLastFullyVisibleIndex() < GetItemCount() - 1))
      SetTopIndex(m_nTopIndex - nNotches);
  } else if (IsHScrollShown()) {
    ScrollHorz(nNotches * 15);
  }
  m_nWheelAccum = 0;
  return TRUE;
}

void SECListBaseC::OnSize(UINT nType, int cx, int cy) {
  RepositionScrollBars();
  if (GetColumnCount() > 0) {
    FitColumnsIfNeeded();
    RecalcAll();
  }
  Default();
}

// ---- hit testing and cell rectangles ---------------------------------------------------
int SECListBaseC::IconCellLayout(int nItem, CRect* pCell) {
  // Icon-view fallback: cells of the first column's width from left to right, wrapping at
  // the item area's right edge; a line is as high as its tallest cell.
  CRect rc;
  GetInsideRect(rc);
  const int cx = GetColumnWidth(0) > 0 ? GetColumnWidth(0) : 1;
  int x = rc.left - m_nHOffset, y = rc.top, cyLine = 0;
  for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
    // Wraps only when the line already holds a cell, so a cell wider than the area still gets a
    // line of its own. With 250 pixels and cells of 100 the third cell would end at 300 and starts
    // a new line.
    if (x + cx > rc.right && x > rc.left - m_nHOffset) {
      x = rc.left - m_nHOffset;
      y += cyLine;
      cyLine = 0;
    }
    const int cy = EnsureMeasured(i);
    if (i == nItem) {
      pCell->SetRect(x, y, x + cx, y + cy);
      return 1;
    }
    if (cy > cyLine) cyLine = cy;
    x += cx;
    if (y > rc.bottom) break;
  }
  return 0;
}

// nCode picks the whole cell (0), the icon (1, main column only) or the label (2). The stored icon
// and label rectangles are relative to the cell and are filled by measuring, which is why the cell
// is worked out before they are read.
BOOL SECListBaseC::GetSubItemRect(int nItem, int nCol, CRect& rect, int nCode) {
  SECListItem* pItem = GetItemRecord(nItem);
  SECListColumn* pCol = GetColumnRecord(nCol);
  if (pItem == NULL || pCol == NULL || nItem < m_nTopIndex) return FALSE;
  CRect rcArea;
  GetInsideRect(rcArea);
  CRect rcCell;
  if (!IsReportView() && nCol == 0) {
    if (!IconCellLayout(nItem, &rcCell)) return FALSE;
  } else {
    const int top = RowTop(nItem);
    const int cy = EnsureMeasured(nItem);
    const int left = rcArea.left - m_nHOffset + GetColumnLeft(nCol);
    const int right = GetColumnCount() <= 1 ? rcArea.right : left + pCol->m_cx;
    rcCell.SetRect(left, top, right, top + cy);
  }
  switch (nCode) {
    case 0:
      rect = rcCell;
      return TRUE;
    case 1:
      if (pCol->m_nSubItem != 0) return FALSE;
      rect = pItem->m_rcIcon;
      rect.OffsetRect(rcCell.left, rcCell.top);
      return TRUE;
    case 2:
      if (pCol->m_nSubItem == 0) {
        rect = pItem->m_rcLabel;
      } else {
        SECListSubItem* pSub = pItem->GetSubItem(pCol->m_nSubItem);
        rect = pSub != NULL ? pSub->m_rcLabel : CRect(0, 0, 0, 0);
        if ((pCol->m_nFormat & LVCFMT_JUSTIFYMASK) == 3) rect.OffsetRect((pCol->m_cx - rect.Width()) / 2 - rect.left, 0);
      }
      rect.OffsetRect(rcCell.left, rcCell.top);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL SECListBaseC::GetItemRect(int nItem, CRect& rect, int nCode) {
  for (int i = 0; i < GetColumnCount(); ++i)
    if (GetColumnRecord(i)->m_nSubItem == 0) return GetSubItemRect(nItem, i, rect, nCode);
  return FALSE;
}

int SECListBaseC::HitTest(int x, int y, UINT* pFlags, int* pCol) {
  UINT nFlags = 0;
  int nCol = -1, nItem = -1;
  CRect rcClient;
  CWnd::GetClientRect(&rcClient);
  if (!rcClient.PtInRect(CPoint(x, y))) {
    if (y < rcClient.top) nFlags |= LVHT_ABOVE;
    if (y >= rcClient.bottom) nFlags |= LVHT_BELOW;
    if (x >= rcClient.right) nFlags |= LVHT_TORIGHT;
    if (x < rcClient.left) nFlags |= LVHT_TOLEFT;
  } else if (GetColumnCount() == 0) {
    nFlags = LVHT_NOWHERE;
  } else {
    CRect rc;
    GetInsideRect(rc);
    const int x0 = rc.left - m_nHOffset;
    if (GetColumnCount() == 1) {
      nCol = 0;
    } else {
      for (int i = 0; i < GetColumnCount() && nCol < 0; ++i)
        if (x0 + GetColumnRight(i) > x) nCol = i;
    }
    if (y < rc.top) {
      for (int i = 0; i < GetColumnCount(); ++i) {
        const int r = x0 + GetColumnRight(i);
        const BOOL bLastFit = HasListStyleEx(SEC_LVS_EX_FITCOLUMNS) && i == GetColumnCount() - 1;
        // Four pixels to each side of a right edge belong to the divider. With columns of 100, x =
        // 102 lies in column 1 but is reported as the divider of column 0, which the loop tests
        // first.
        if (!bLastFit && x >= r - 4 && x <= r + 4) {
          nFlags = SEC_LVHT_DIVIDER;
          nCol = i;
          break;
        }
        if (x >= x0 + GetColumnLeft(i) && x < r) {
          nFlags = SEC_LVHT_HEADER;
          nCol = i;
          // a divider of the next column is still nearer: keep looking
        }
      }
    } else if (nCol >= 0) {
      nItem = HitItemArea(x, y, nCol, nFlags);
    }
    if (nFlags == 0) nFlags = LVHT_NOWHERE;
  }
  if (pFlags != NULL) *pFlags = nFlags;
  if (pCol != NULL) *pCol = nCol;
  return nItem;
}

int SECListBaseC::HitItemArea(int x, int y, int nCol, UINT& nFlags) {
  CRect rc;
  GetInsideRect(rc);
  int nItem = -1;
  CRect rcRow;
  if (!IsReportView()) {
    for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
      CRect rcCell;
      if (!IconCellLayout(i, &rcCell) || rcCell.top >= rc.bottom) break;
      if (rcCell.PtInRect(CPoint(x, y))) {
        nItem = i;
        rcRow = rcCell;
        nCol = 0;
        break;
      }
    }
  } else {
    int top = rc.top;
    for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
      const int cy = EnsureMeasured(i);
      // A row cut off by the bottom edge is not hit, and neither is the spacing between rows; both
      // end with -1.
      if (top + cy > rc.bottom) break;
      if (y >= top && y < top + cy) {
        nItem = i;
        rcRow.SetRect(rc.left - m_nHOffset + GetColumnLeft(nCol), top, 0, top + cy);
        break;
      }
      top += cy + GetItemSpacing();
    }
  }
  if (nItem < 0) return -1;
  nFlags = SEC_LVHT_ONROW;
  SECListColumn* pCol = GetColumnRecord(nCol);
  if (pCol != NULL && pCol->m_nSubItem == 0) {
    SECListItem* pItem = GetItemRecord(nItem);
    const CPoint pt(x - rcRow.left, y - rcRow.top);
    if (pItem->m_rcLabel.PtInRect(pt)) nFlags |= LVHT_ONITEMLABEL;
    else if (pItem->m_rcIcon.PtInRect(pt)) nFlags |= LVHT_ONITEMICON;
    else if (pItem->m_rcStateIcon.PtInRect(pt)) nFlags |= LVHT_ONITEMSTATEICON;
    else if (pt.x < pItem->m_rcLabel.left) nFlags |= SEC_LVHT_LEFTOFLABEL;
    else nFlags |= SEC_LVHT_RIGHTOFLABEL;
  }
  return nItem;
}
