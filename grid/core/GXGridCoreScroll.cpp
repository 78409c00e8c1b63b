// Moving the pixels of a scroll: the surviving part of the scrolling area is blitted, only
// the uncovered band (and, scrolling forward, the row or column that was cut at the edge)
// is painted, and merged blocks that reach across the scrolled edge are painted again whole,
// since their centred content moves.
#include <algorithm>

#include "GXControl.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

namespace {

// Rows or columns seen alike: index i runs along the scrolling direction.
struct GXScrollAxis {
  CGXGridCore* g;
  BOOL bRows;
  int Size(DWORD i) const { return bRows ? g->GetRowHeight(i) : g->GetColWidth(i); }
  DWORD Count() const { return bRows ? g->GetRowCount() : g->GetColCount(); }
  int Lo(const CRect& r) const { return bRows ? r.top : r.left; }
  int Hi(const CRect& r) const { return bRows ? r.bottom : r.right; }
  void SetLo(CRect& r, int v) const { (bRows ? r.top : r.left) = v; }
  void SetHi(CRect& r, int v) const { (bRows ? r.bottom : r.right) = v; }
};

}  // namespace

// The area that scrolls, the distance D and the edge E (start of the first cut row or
// column at the far edge), computed before the first scrollable row or column changes.
CGXGridCore::GXScrollPlan CGXGridCore::PlanScroll(BOOL bRows, BOOL bBack, DWORD nOld, DWORD nNew) {
  GXScrollAxis ax{this, bRows};
  GXScrollPlan plan;
  plan.bRows = bRows;
  plan.bBack = bBack;
  const CRect g = GetGridRect();
  plan.rectArea = g;
  ax.SetLo(plan.rectArea, ax.Lo(g) + (bRows ? CalcSumOfRowHeights(0, GetFrozenRows()) : CalcSumOfColWidths(0, GetFrozenCols())));
  const int nExtent = ax.Hi(plan.rectArea) - ax.Lo(plan.rectArea);
  int d = 0;
  if (bBack)
    for (DWORD i = nOld; i > nNew && d < nExtent;) d += ax.Size(--i);
  else
    for (DWORD i = nOld; i < nNew && d < nExtent; ++i) d += ax.Size(i);
  plan.nDistance = d;
  plan.bBlit = nExtent > 0 && d < nExtent;
  // The far edge: the first row (column) not wholly inside the area, and the last one that is.
  int e = ax.Lo(plan.rectArea);
  DWORD i = nOld;
  const DWORD nCount = ax.Count();
  while (i <= nCount && e + ax.Size(i) <= ax.Hi(plan.rectArea)) e += ax.Size(i++);
  plan.nEdge = e;
  plan.nLastWhole = i > nOld ? i - 1 : nOld;
  if (plan.bBlit && (GetMergeCellsMode() & 3) != 0) NoteMergedStrips(plan, nOld);
  return plan;
}

// Merged blocks reaching across the edge the content moves away from keep their content
// centred on the whole block: they are painted again after the scroll.
void CGXGridCore::NoteMergedStrips(GXScrollPlan& plan, DWORD nOld) {
  GXScrollAxis ax{this, plan.bRows};
  const CRect g = GetGridRect();
  const DWORD nAt = plan.bBack ? nOld : plan.nLastWhole;  // the row (column) the blocks hold
  const DWORD nCross = plan.bRows ? GetColCount() : GetRowCount();
  const DWORD nCrossLast = plan.bRows ? GetLastVisibleCol() : GetLastVisibleRow();
  // Visible rows (columns) across the scroll, by client index: the frozen ones, then from
  // the first scrollable one shown.
  auto crossAt = [&](DWORD i) { return plan.bRows ? GetCol(i) : GetRow(i); };
  for (DWORD i = 0; crossAt(i) <= nCrossLast && crossAt(i) <= nCross;) {
    const DWORD k = crossAt(i);
    CGXRange range;
    const DWORD r = plan.bRows ? nAt : k, c = plan.bRows ? k : nAt;
    CGXRange* p = GetMergeCellsRange(r, c, range);
    const DWORD nFirst = p == NULL ? 0 : (plan.bRows ? p->top : p->left);
    const DWORD nLast = p == NULL ? 0 : (plan.bRows ? p->bottom : p->right);
    const DWORD nCrossEnd = p == NULL ? k : (plan.bRows ? p->right : p->bottom);
    while (crossAt(i) <= nCrossEnd && crossAt(i) <= nCross) ++i;
    if (p == NULL || (plan.bBack ? nFirst >= nAt : nLast <= nAt)) continue;
    // The block's cross extent on screen.
    const CRect cross = plan.bRows ? CalcRectFromRowCol(nAt, p->left, nAt, p->right) : CalcRectFromRowCol(p->top, nAt, p->bottom, nAt);
    CRect strip = g;
    if (plan.bRows) strip.left = cross.left, strip.right = cross.right;
    else strip.top = cross.top, strip.bottom = cross.bottom;
    if (plan.bBack) {
      // From the grid's edge to the block's far end, moved by the distance.
      int hi = ax.Lo(plan.rectArea);
      for (DWORD i = nOld; i <= nLast && hi < ax.Hi(g); ++i) hi += ax.Size(i);
      ax.SetHi(strip, std::min(ax.Hi(g), hi + plan.nDistance));
    } else {
      int lo = ax.Lo(plan.rectArea);
      for (DWORD i = nOld; i < nFirst && lo < ax.Hi(g); ++i) lo += ax.Size(i);
      ax.SetLo(strip, std::max(ax.Lo(g), lo - plan.nDistance));
    }
    if (!strip.IsRectEmpty()) plan.strips.push_back(strip);
  }
}

// An active editor whose cell leaves the surviving pixels is hidden; one that stays moves
// with the pixels (the blit scrolls child windows).
void CGXGridCore::HideEditorOnScroll(const GXScrollPlan& plan, DWORD nCurRow, DWORD nCurCol, const CRect& rectCell) {
  CGXControl* p = m_bCurrentCell ? GetCurrentCellControl() : NULL;
  if (p == NULL || !p->IsActive() || p->KeepVisibleOnScroll()) return;
  if (plan.bRows ? IsFrozenRow(nCurRow) : IsFrozenCol(nCurCol)) return;
  GXScrollAxis ax{this, plan.bRows};
  CRect survive = plan.rectArea;
  if (!plan.bBlit)
    survive.SetRectEmpty();
  else if (plan.bBack)
    ax.SetHi(survive, ax.Hi(survive) - (plan.nDistance - 1));
  else
    ax.SetLo(survive, ax.Lo(survive) + plan.nDistance);
  if (!survive.PtInRect(rectCell.TopLeft())) p->Hide();
}

void CGXGridCore::ScrollPixels(GXScrollPlan& plan) {
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  if (hWnd == NULL || IsUpdateLocked()) return;
  if (!plan.bBlit) {
    ::InvalidateRect(hWnd, &plan.rectArea, FALSE);
    plan.strips.clear();
    return;
  }
  const int d = plan.nDistance;
  if (plan.bBack) {
    ScrollWindowEx(plan.bRows ? 0 : d, plan.bRows ? d : 0, &plan.rectArea, &plan.rectArea);
    return;
  }
  CRect moved = plan.rectArea;
  (plan.bRows ? moved.bottom : moved.right) = plan.nEdge;
  ScrollWindowEx(plan.bRows ? 0 : -d, plan.bRows ? -d : 0, &moved, &moved);
  // The cut row (column) at the far edge is painted whole.
  CRect band = GetGridRect();
  (plan.bRows ? band.top : band.left) = std::max<int>(plan.bRows ? plan.rectArea.top : plan.rectArea.left, plan.nEdge - d);
  ::InvalidateRect(hWnd, &band, FALSE);
}

void CGXGridCore::FinishScroll(const GXScrollPlan& plan) {
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  if (hWnd == NULL) return;
  ::UpdateWindow(hWnd);
  for (const CRect& r : plan.strips) {
    ::InvalidateRect(hWnd, &r, TRUE);
    ::UpdateWindow(hWnd);
  }
}

void CGXGridCore::ScrollWindowEx(int dx, int dy, LPCRECT lpScroll, LPCRECT lpClip) {
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  if (hWnd == NULL) return;
  // The fill drag's outline is XOR-drawn: it would move with the pixels and stay behind.
  if ((dx != 0 || dy != 0) && (m_nMouseState & GX_MOUSE_FILLDRAG) && m_pParam != NULL && m_pParam->m_dwFillHandle != 0)
    if (auto* pFill = static_cast<CGXAbstractGridExcelLikeFillImp*>(m_apFeatures[gxFeatureDragFill]))
      pFill->EraseOutline(this);
  ::ScrollWindowEx(hWnd, dx, dy, lpScroll, lpClip, NULL, NULL, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
