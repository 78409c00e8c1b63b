// SECDockBarLayout.cpp - the library dock bar's layout of rows, splitters and edges,
// its painting, the splitter drag loop, and the floating frame that holds a dock bar.
#include <algorithm>
#include <vector>

#include "SECDockBar.h"
#include "SECDockContext.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

namespace {
// LayoutRow takes this much out of the row for each gap before the percentages are applied, and
// ApplySplitterDrag takes out the same when it turns pixels back into percentages. A thickness
// used in just one of the two would make bars drift after a drag.
const int kSplitter = 6;     // thickness of bar and row splitters
const int kEdge = 3;         // thickness of the outer edges
const int kMinBarLength = 18;
const int kMinSplitSpan = 24;  // per bar, for bar splitters
const int kMinRowSpan = 19;    // row and client area, for row splitters

SECControlBar* LibraryBarOf(CControlBar* pBar) {
  return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)) ? static_cast<SECControlBar*>(pBar) : NULL;
}
// A bar that is not a SECControlBar answers FALSE here, so CalcFixedLayout counts it as a share
// bar and its row is laid out with splitters.
BOOL IsToolbarSized(CControlBar* pBar) {
  SECControlBar* pLib = LibraryBarOf(pBar);
  return pLib != NULL && (pLib->m_dwExStyle & BARX_TOOLBAR_SIZING) != 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(SECDockBar, CDockBar)
  ON_WM_CREATE()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

// ---- splitters and edges ---------------------------------------------------------------------------------
SECDockBarSplitter::SECDockBarSplitter()
    : m_nLower(0), m_nUpper(0), m_nBarIndex(0), m_nOrient(1), m_nKind(1), m_rect(0, 0, 0, 0), m_bInUse(TRUE),
      m_rectLast(0, 0, 0, 0), m_sizeLast(0, 0), m_bRedraw(FALSE) {}

SECDockBarSplitter::~SECDockBarSplitter() {}

// The lines are drawn from the outside in: with the 6-pixel thickness a vertical splitter has its
// highlight in column 0, the fill in columns 1 to 3, the shadow in column 4 and the frame colour
// in column 5. A horizontal one does the same by rows.
void SECDockBarSplitter::Draw(CDC* pDC) {
  SEC_AUX_DATA& aux = GetAuxData();
  COLORREF clrFill = IsThemedDrawStyle() ? RGB(0xD3, 0xDA, 0xED) : IsGradientDrawStyle() ? GetSchemeSysColor(2)
                                                                                         : aux.clrBtnFace;
  const CRect& r = m_rect;
  if (m_nOrient == 1) {
    pDC->FillSolidRect(r.left + 1, r.top, r.Width() - 3, r.Height(), clrFill);
    pDC->FillSolidRect(r.left, r.top, 1, r.Height(), aux.clrBtnHilite);
    pDC->FillSolidRect(r.right - 2, r.top, 1, r.Height(), aux.clrBtnShadow);
    pDC->FillSolidRect(r.right - 1, r.top, 1, r.Height(), aux.clrWindowFrame);
  } else {
    pDC->FillSolidRect(r.left, r.top + 1, r.Width(), r.Height() - 3, clrFill);
    pDC->FillSolidRect(r.left, r.top, r.Width(), 1, aux.clrBtnHilite);
    pDC->FillSolidRect(r.left, r.bottom - 2, r.Width(), 1, aux.clrBtnShadow);
    pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, aux.clrWindowFrame);
  }
}

SECDockBarClientEdge::SECDockBarClientEdge() : m_nOrient(0), m_rect(0, 0, 0, 0), m_bInUse(TRUE) {}

SECDockBarClientEdge::~SECDockBarClientEdge() {}

// Paints 2 of the 3 pixels that the layout reserves for an edge; the third shows the dock bar's
// background. In the gradient style nothing is drawn, though the room is still taken.
void SECDockBarClientEdge::Draw(CDC* pDC) {
  if (IsGradientDrawStyle()) return;
  SEC_AUX_DATA& aux = GetAuxData();
  const CRect& r = m_rect;
  if (m_nOrient == 1) {
    pDC->FillSolidRect(r.left, r.top, 1, r.Height(), aux.clrBtnShadow);
    pDC->FillSolidRect(r.left + 1, r.top, 1, r.Height(), aux.clrBtnHilite);
  } else {
    pDC->FillSolidRect(r.left, r.top, r.Width(), 1, aux.clrBtnShadow);
    pDC->FillSolidRect(r.left, r.top + 1, r.Width(), 1, aux.clrBtnHilite);
  }
}

// The rectangle is the identity of a splitter. CalcFixedLayout first marks all entries unused,
// this method claims an entry with the same rectangle again or adds a new one, and the entries
// left unclaimed are deleted at the end of the layout. A splitter that did not move therefore
// keeps its object, with the bar index and kind brought up to date.
void SECDockBar::AddSplitter(int nKind, int nOrient, const CRect& rect, int nBarIndex) {
  for (INT_PTR i = 0; i < m_arrSplitters.GetSize(); i++) {
    Splitter* p = static_cast<Splitter*>(m_arrSplitters[i]);
    if (p->m_rect != rect) continue;
    p->m_bInUse = TRUE;
    p->m_nKind = nKind;
    p->m_nOrient = nOrient;
    p->m_nBarIndex = nBarIndex;
    return;
  }
  Splitter* p = new Splitter;
  p->m_nKind = nKind;
  p->m_nOrient = nOrient;
  p->m_rect = rect;
  p->m_nBarIndex = nBarIndex;
  m_arrSplitters.Add(p);
}

// Works like AddSplitter: an edge with the same rectangle is claimed again instead of being made
// anew, so that the clean-up in CalcFixedLayout leaves it alone.
void SECDockBar::AddEdge(int nOrient, const CRect& rect) {
  for (INT_PTR i = 0; i < m_arrEdges.GetSize(); i++) {
    ClientEdge* p = static_cast<ClientEdge*>(m_arrEdges[i]);
    if (p->m_rect == rect) {
      p->m_bInUse = TRUE;
      p->m_nOrient = nOrient;
      return;
    }
  }
  ClientEdge* p = new ClientEdge;
  p->m_nOrient = nOrient;
  p->m_rect = rect;
  m_arrEdges.Add(p);
}

// ---- layout ------------------------------------------------------------------------------------------------
struct SECDockBar::RowLayout {
  std::vector<int> bars;  // indices of the row's visible bars
  // Number of visible bars without toolbar sizing. One is enough to have the whole row laid out by
  // LayoutShareRow.
  int nShare = 0;
  // Passed in by CalcFixedLayout and advanced by the row's layout step past bars, edges and
  // splitters. The caller then takes off nInset, so neighbouring rows overlap by that much.
  int nAcross = 0;      // where the row starts across the dock bar; where it ends afterwards
  int nInset = 0;
  int nAlongEnd = 0;    // furthest end along the row
  int nRowLength = 0;   // W or H
  // Holds the same length as nRowLength. LayoutShareRow uses it for the edges and row splitters,
  // which run along the full row.
  int nOtherLength = 0;
  BOOL bFirstRow = FALSE;
  BOOL bLastRow = FALSE;
  BOOL bQuery = FALSE;
  BOOL bPrevShare = FALSE;
  // Index of the last bar whose thickness changed, or -1. After the batch has been carried out,
  // CalcFixedLayout hands it to QueueBeyond.
  int nLastThickChanged = -1;
  AFX_SIZEPARENTPARAMS* pLayout = NULL;
};

int SECDockBar::RowInset(CControlBar*) const { return m_bFloating ? 0 : GetAuxData().cxBorder2; }

namespace {
// Moves a bar in the batch when its rectangle changed; answers whether its size changed.
BOOL PlaceBar(CControlBar* pBar, CWnd* pDockBar, const CRect& rect, HDWP& hDWP, BOOL bNoRedraw) {
  CRect rectOld;
  pBar->GetWindowRect(rectOld);
  pDockBar->ScreenToClient(rectOld);
  // A NULL batch means that BeginDeferWindowPos or an earlier DeferWindowPos failed. The remaining
  // bars are then left where they are and are not reported as resized.
  if (rectOld == rect || hDWP == NULL) return FALSE;
  BOOL bSized = rectOld.Size() != rect.Size();
  UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | (bNoRedraw ? SWP_NOREDRAW : 0) | (bSized ? 0 : SWP_NOSIZE);
  // DeferWindowPos may return a different handle, so the caller's variable has to be replaced each
  // time; that is why hDWP travels by reference through all layout steps.
  hDWP = ::DeferWindowPos(hDWP, pBar->m_hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(), nFlags);
  return bSized;
}
}  // namespace

// Measures a row's bars (committing the share bars' lengths) and places them.
void SECDockBar::LayoutRow(RowLayout& row, HDWP& hDWP) {
  // Works in two passes: first each bar is measured and the largest thickness found, then the
  // toolbar or share layout places the bars with that common thickness. In a docked share row the
  // first pass also commits lengths, unless the layout is a query.
  const BOOL bHorz = IsHorzDock();
  const BOOL bDocked = !m_bFloating;
  const int nBars = (int)row.bars.size();
  DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : (LM_VERTDOCK | LM_LENGTHY);
  auto barMode = [&](CControlBar* pBar) -> DWORD {
    // A floating bar with dynamic size is measured at its most recently used width, whatever the
    // orientation of the dock bar.
    if ((pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (pBar->m_dwStyle & CBRS_FLOATING)) return LM_HORZ | LM_MRUWIDTH;
    return dwMode | (row.nShare > 0 ? LM_STRETCH : 0);
  };
  std::vector<CSize> sizes(nBars);
  int nThick = 0;
  // One splitter lies between each two bars. A row of 606 pixels with three bars has 606 - 2 * 6 =
  // 594 pixels to share out.
  int nAvail = row.nRowLength - kSplitter * (nBars - 1);
  for (int k = 0; k < nBars; k++) {
    CControlBar* pBar = GetDockedControlBar(row.bars[k]);
    DWORD dwBarMode = barMode(pBar);
    // A share bar on a docked dock bar takes its percentage of what the splitters leave;
    // every other bar keeps its own size.
    if (row.nShare > 0 && bDocked && !row.bQuery) sizes[k] = pBar->CalcDynamicLayout(nAvail, dwBarMode | LM_COMMIT);
    else sizes[k] = pBar->CalcDynamicLayout(-1, dwBarMode & ~(DWORD)LM_STRETCH);
    if (bDocked && row.nShare > 0 && row.bQuery) {
      // A query measures what a real layout would commit, without storing it.
      SECControlBar* pLib = LibraryBarOf(pBar);
      if (pLib != NULL && !(pLib->m_dwExStyle & BARX_TOOLBAR_SIZING)) {
        // With 594 pixels available and a share of 0.5, the query reports 297 pixels. Measuring
        // with -1 above gave the bar's own size, which still supplies the thickness.
        int nLen = (int)(pLib->m_fPctWidth * (float)nAvail);
        (bHorz ? sizes[k].cx : sizes[k].cy) = nLen;
      }
    }
    nThick = std::max(nThick, bHorz ? (int)sizes[k].cy : (int)sizes[k].cx);
    // The flag follows the kind of row, not the bar: it is cleared where splitters and edges
    // separate the bars and set in toolbar rows. A bar that changes to another kind of row gets
    // the right value with the next layout.
    if (SECControlBar* pLib = LibraryBarOf(pBar)) {
      if (row.nShare > 0) pLib->m_dwExStyle &= ~(DWORD)BARX_VISIBLE_BORDERS;
      else pLib->m_dwExStyle |= BARX_VISIBLE_BORDERS;
    }
  }
  if (row.nShare == 0) LayoutToolbarRow(row, sizes, nThick, hDWP);
  else LayoutShareRow(row, sizes, nThick, hDWP);
}

namespace {
// Turns along and across into x and y. Along 10, length 100, across 0, thickness 30 gives (10, 0,
// 110, 30) on a horizontal dock bar and (0, 10, 30, 110) on a vertical one.
CRect RowRect(BOOL bHorz, int nAlong, int nLen, int nAcross, int nThickness) {
  return bHorz ? CRect(nAlong, nAcross, nAlong + nLen, nAcross + nThickness)
               : CRect(nAcross, nAlong, nAcross + nThickness, nAlong + nLen);
}
}  // namespace

// A row of toolbar-sized bars: each keeps its place unless it overhangs the end.
void SECDockBar::LayoutToolbarRow(RowLayout& row, const std::vector<CSize>& sizes, int nThick, HDWP& hDWP) {
  const BOOL bHorz = IsHorzDock();
  const BOOL bDocked = !m_bFloating;
  const UINT nID = (UINT)GetDlgCtrlID();
  const int nBars = (int)row.bars.size();
  const BOOL bNoRedraw = m_bStructureChanged;
  auto rectOf = [&](int nAlong, int nLen, int nAcross, int nThickness) {
    return RowRect(bHorz, nAlong, nLen, nAcross, nThickness);
  };
  int nAcross = row.nAcross;
  if (row.bPrevShare) nAcross += 2;
  // nPos is the first free position along the row. A docked row starts 2 pixels before the client
  // area, and each later bar may overlap its predecessor by nInset.
  int nPos = bDocked ? -2 : 0;
  for (int k = 0; k < nBars; k++) {
    CControlBar* pBar = GetDockedControlBar(row.bars[k]);
    int nLen = bHorz ? sizes[k].cx : sizes[k].cy;
    int nStart = nPos;
    CRect rectOld;
    pBar->GetWindowRect(rectOld);
    ScreenToClient(rectOld);
    int nOldStart = bHorz ? rectOld.left : rectOld.top;
    SECControlBar* pLib = LibraryBarOf(pBar);
    // On a vertical dock bar such a bar keeps its start and gets the same margin at both ends.
    // With a start of -2 and a row of 300 the length is 300 + 2 + 2 = 304, so it ends at 302. The
    // positions of other bars in the row are not considered.
    if (pLib != NULL && (pLib->m_dwExStyle & BARX_FULL_ROW) && !bHorz) {
      nStart = nOldStart;
      nLen = row.nRowLength - nStart - nStart;
    } else if (bDocked) {
      // Gaps between toolbars are kept: a bar moves along only when the bars before it reach past
      // its old start.
      if (nOldStart > nStart) nStart = nOldStart;
      // A bar that overhangs is pulled back, but not over its predecessor. With a row of 400, an
      // inset of 2 and a bar of 100 whose old start is 350, the start becomes 402 - 100 = 302.
      // When nPos is already larger, the bar stays at nPos and overhangs.
      if (nStart + nLen > row.nRowLength + row.nInset) nStart = std::max(row.nRowLength + row.nInset - nLen, nPos);
    }
    CRect rect = rectOf(nStart, nLen, nAcross, bHorz ? sizes[k].cy : sizes[k].cx);
    if (!row.bQuery && PlaceBar(pBar, this, rect, hDWP, bNoRedraw)) QueuePending(pBar);
    // The dock context keeps the place and the dock bar's id for docking the bar here again after
    // it has floated. A query must not touch them, since its rectangles are not applied.
    if (!row.bQuery && bDocked && pBar->m_pDockContext != NULL) {
      pBar->m_pDockContext->m_rectMRUDockPos = rect;
      pBar->m_pDockContext->m_uMRUDockID = nID;
    }
    nPos = nStart + nLen - row.nInset;
    row.nAlongEnd = std::max(row.nAlongEnd, nStart + nLen - row.nInset);
  }
  row.nAcross = nAcross + nThick;
}

// A row of share bars: leading edge or splitter, the bars with splitters between them,
// and the trailing splitter or edge.
void SECDockBar::LayoutShareRow(RowLayout& row, const std::vector<CSize>& sizes, int nThick, HDWP& hDWP) {
  // Across the dock bar a top or left row consists of edge, bars and splitter, a bottom or right
  // row of splitter, bars and edge, so the splitter faces the client area. Either way a docked row
  // takes 9 pixels more than its bars. A row starting at -2 with bars 100 thick on a top dock bar
  // has its edge at -2, its bars at 1, its splitter at 101 and ends at 107.
  const BOOL bHorz = IsHorzDock();
  const BOOL bDocked = !m_bFloating;
  const UINT nID = (UINT)GetDlgCtrlID();
  const int nBars = (int)row.bars.size();
  const BOOL bTop = nID == AFX_IDW_DOCKBAR_TOP, bBottom = nID == AFX_IDW_DOCKBAR_BOTTOM;
  const BOOL bLeft = nID == AFX_IDW_DOCKBAR_LEFT, bRight = nID == AFX_IDW_DOCKBAR_RIGHT;
  const BOOL bNoRedraw = m_bStructureChanged;
  const DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : (LM_VERTDOCK | LM_LENGTHY);
  const DWORD dwThick = bHorz ? (LM_HORZ | LM_HORZDOCK | LM_LENGTHY | LM_COMMIT) : (LM_VERTDOCK | LM_COMMIT);
  auto rectOf = [&](int nAlong, int nLen, int nAcross, int nThickness) {
    return RowRect(bHorz, nAlong, nLen, nAcross, nThickness);
  };
  int nAcross = row.nAcross;
  if (bDocked && row.bFirstRow && (bBottom || bRight)) nAcross += 1;
  const int W = row.nOtherLength;
  const int nFirstBar = row.bars.front();
  if (bDocked && !row.bQuery) {
    if (bTop) AddEdge(0, CRect(0, nAcross, W, nAcross + kEdge));
    if (bLeft) AddEdge(1, CRect(nAcross, 0, nAcross + kEdge, W));
    if (bBottom) AddSplitter(0, 0, CRect(0, nAcross, W, nAcross + kSplitter), nFirstBar);
    if (bRight) AddSplitter(0, 1, CRect(nAcross, 0, nAcross + kSplitter, W), nFirstBar);
  }
  if (bDocked) nAcross += (bTop || bLeft) ? kEdge : kSplitter;
  int nPos = bDocked ? (bHorz ? -2 + row.nInset + 1 : -2) : 0;
  for (int k = 0; k < nBars; k++) {
    int nIndex = row.bars[k];
    CControlBar* pBar = GetDockedControlBar(nIndex);
    // Commits the common thickness, the largest one measured in the row, to each bar, so that
    // thinner bars are stretched to the row. The lengths come from the sizes measured before and
    // are not affected.
    if ((bDocked || bHorz) && !row.bQuery) pBar->CalcDynamicLayout(nThick, dwThick);
    int nLen = bHorz ? sizes[k].cx : sizes[k].cy;
    BOOL bLast = k == nBars - 1;
    // The last share bar takes what is left, which absorbs the rounding of the percentages and the
    // start offset. If in a row of 606 the first bar covers 1 to 301 and the splitter 301 to 307,
    // the last bar gets 299. Floating bars in a horizontal row are left out, because a floating
    // dock bar works with a row length of 32767.
    if (bLast && !IsToolbarSized(pBar) && !(bHorz && (pBar->m_dwStyle & CBRS_FLOATING))) {
      nLen = row.nRowLength - nPos;
      if (!row.bQuery) pBar->CalcDynamicLayout(nLen, dwMode | LM_COMMIT);
    }
    // When the bars before have used up the row, the remainder is negative; it becomes an empty
    // rectangle instead of an inverted one.
    nLen = std::max(nLen, 0);
    CRect rect = rectOf(nPos, nLen, nAcross, nThick);
    if (!row.bQuery) {
      CRect rectOld;
      pBar->GetWindowRect(rectOld);
      ScreenToClient(rectOld);
      if (PlaceBar(pBar, this, rect, hDWP, bNoRedraw)) {
        QueuePending(pBar);
        // A new thickness shifts the rows that follow, so the index is noted for the repaint of
        // what lies beyond it. A change of length alone stays within the row.
        if ((bHorz ? rectOld.Height() : rectOld.Width()) != nThick) row.nLastThickChanged = nIndex;
      }
      if (bDocked && pBar->m_pDockContext != NULL) {
        pBar->m_pDockContext->m_rectMRUDockPos = rect;
        pBar->m_pDockContext->m_uMRUDockID = nID;
      }
    }
    nPos += nLen;
    if (!bLast) {
      // The splitter belongs to the bar before it: ComputeSplitterBounds and ApplySplitterDrag
      // count bars up to and including nIndex as lying before the splitter.
      if (!row.bQuery) AddSplitter(1, bHorz ? 1 : 0, rectOf(nPos, kSplitter, nAcross, nThick), nIndex);
      nPos += kSplitter;
    }
  }
  row.nAlongEnd = std::max(row.nAlongEnd, nPos - row.nInset);
  nAcross += nThick;
  if (bDocked) {
    if (!row.bQuery) {
      if (bTop) AddSplitter(0, 0, CRect(0, nAcross, W, nAcross + kSplitter), nFirstBar);
      if (bLeft) {
        int nShift = row.bLastRow ? 2 : 0;
        AddSplitter(0, 1, CRect(nAcross + nShift, 0, nAcross + nShift + kSplitter, W), nFirstBar);
      }
      if (bBottom) AddEdge(0, CRect(0, nAcross, W, nAcross + kEdge));
      if (bRight) AddEdge(1, CRect(nAcross, 0, nAcross + kEdge, W));
    }
    nAcross += (bTop || bLeft) ? kSplitter : kEdge;
  }
  row.nAcross = nAcross;
}

// Serves both queries and real layouts. A query computes the size without moving bars or touching
// splitters and edges; a real layout also moves the bars in one batch and rebuilds both lists. The
// bars are walked row by row, each row starting across where the previous one ended.
CSize SECDockBar::CalcFixedLayout(BOOL bStretch, BOOL) {
  const BOOL bHorz = IsHorzDock();
  CSize sizeRef;
  // During WM_SIZEPARENT the rows fit the rectangle that the frame still has free. Outside of it
  // the client area of the parent is the measure.
  if (m_pSizeParent != NULL) {
    sizeRef = CRect(m_pSizeParent->rect).Size();
  } else {
    CRect rect;
    GetParent()->GetClientRect(rect);
    sizeRef = rect.Size();
  }
  // A floating dock bar has no given row length; the frame is sized to the bars afterwards, so the
  // rows get practically unlimited room.
  if (m_bFloating) sizeRef = CSize(32767, 32767);
  const BOOL bQuery = m_bLayoutQuery;
  HDWP hDWP = NULL;
  if (!bQuery) {
    hDWP = ::BeginDeferWindowPos((int)m_arrBars.GetSize());
    for (INT_PTR i = 0; i < m_arrSplitters.GetSize(); i++) static_cast<Splitter*>(m_arrSplitters[i])->m_bInUse = FALSE;
    for (INT_PTR i = 0; i < m_arrEdges.GetSize(); i++) static_cast<ClientEdge*>(m_arrEdges[i])->m_bInUse = FALSE;
  }
  AFX_SIZEPARENTPARAMS layout;
  ZeroMemory(&layout, sizeof(layout));
  layout.hDWP = hDWP;
  const int nFirstOffset = m_bFloating ? 0 : -2;
  int nAcross = nFirstOffset, nMaxInset = 0, nFurthest = 0, nLastThickChanged = -1;
  BOOL bAnyVisible = FALSE, bPrevShare = FALSE, bFirst = TRUE;
  // The index of the dock bar's last visible bar decides the left dock bar's last splitter.
  int nLastVisible = -1;
  for (int i = 1; i < (int)m_arrBars.GetSize(); i++) {
    CControlBar* pBar = GetDockedControlBar(i);
    if (pBar != NULL && pBar->m_hWnd != NULL && pBar->IsVisible()) nLastVisible = i;
  }
  int nRowStart = 0;
  // The empty entry that ends one row also opens the next. With the entries empty, A, B, empty, C,
  // empty the rows are 1 to 2 and 4; the start then reaches 5, the last index, and the loop ends.
  while (nRowStart < (int)m_arrBars.GetSize() - 1) {
    int nRowEnd = GetRowEnd(nRowStart + 1);
    RowLayout row;
    // The percentages must be in order before LayoutRow measures the bars, and this holds for
    // queries too, or they would report other sizes than the real layout commits.
    NormalizeRow(nRowStart + 1, m_pLastDocked, &row.nShare, NULL);
    for (int i = nRowStart + 1; i < nRowEnd; i++) {
      CControlBar* pBar = GetDockedControlBar(i);
      if (pBar == NULL || pBar->m_hWnd == NULL) continue;
      // A delayed show or hide takes effect with this layout.
      if (pBar->RecalcDelayShow(&layout) & WS_VISIBLE) row.bars.push_back(i);
    }
    nRowStart = nRowEnd;
    if (row.bars.empty()) continue;
    bAnyVisible = TRUE;
    // Counted again because RecalcDelayShow may just have shown or hidden bars; the row kind has
    // to match the bars that are really laid out.
    row.nShare = 0;
    for (int nIndex : row.bars)
      if (!IsToolbarSized(GetDockedControlBar(nIndex))) row.nShare++;
    for (int nIndex : row.bars) row.nInset = std::max(row.nInset, RowInset(GetDockedControlBar(nIndex)));
    row.nAcross = nAcross;
    row.nRowLength = bHorz ? sizeRef.cx : sizeRef.cy;
    row.nOtherLength = row.nRowLength;
    row.bFirstRow = bFirst;
    row.bLastRow = row.bars.back() == nLastVisible;
    row.bQuery = bQuery;
    row.bPrevShare = bPrevShare;
    row.pLayout = &layout;
    // The handle is the one in the structure that RecalcDelayShow also receives, so delayed shows
    // and hides and the moves of the bars end up in the same batch.
    LayoutRow(row, layout.hDWP);
    if (row.nLastThickChanged >= 0) nLastThickChanged = row.nLastThickChanged;
    nAcross = row.nAcross - row.nInset;
    nMaxInset = std::max(nMaxInset, row.nInset);
    nFurthest = std::max(nFurthest, row.nAlongEnd);
    bPrevShare = row.nShare > 0;
    bFirst = FALSE;
  }
  if (!bQuery) {
    if (layout.hDWP != NULL) ::EndDeferWindowPos(layout.hDWP);
    // Walks backwards because RemoveAt shifts the entries behind the removed one. The arrays own
    // their objects, so each is deleted before its entry goes.
    for (INT_PTR i = m_arrSplitters.GetSize() - 1; i >= 0; i--) {
      if (static_cast<Splitter*>(m_arrSplitters[i])->m_bInUse) continue;
      delete m_arrSplitters[i];
      m_arrSplitters.RemoveAt(i);
    }
    for (INT_PTR i = m_arrEdges.GetSize() - 1; i >= 0; i--) {
      if (static_cast<ClientEdge*>(m_arrEdges[i])->m_bInUse) continue;
      delete m_arrEdges[i];
      m_arrEdges.RemoveAt(i);
    }
    if (nLastThickChanged >= 0) QueueBeyond(nLastThickChanged);
    // The last docked bar served as the anchor for NormalizeRow in this layout and is now used up.
    // Queries leave it set, so a query before the real layout does not lose it.
    m_pLastDocked = NULL;
  }
  CRect rectInside(0, 0, 0, 0);
  CalcInsideRect(rectInside, bHorz);
  // rectInside starts empty and is shrunk by the borders, so left minus right is the room they
  // take: borders of 1 on both sides give 1 - (-1) = 2.
  int nAlong = bStretch ? 32767 : nFurthest + rectInside.left - rectInside.right;
  int nAcrossSize = 0;
  if (bAnyVisible) {
    // Takes back the overlaps at the outer ends. For a single top row that ends at 107, with an
    // inset of 2, nAcross is 105 and the size is 105 - 2 + 2 + 2 = 107, exactly where its splitter
    // ends. Without visible bars the size across is 0.
    nAcrossSize = nAcross + nFirstOffset + nMaxInset;
    if (!bHorz || !m_bFloating) nAcrossSize += 2;
  }
  return bHorz ? CSize(nAlong, nAcrossSize) : CSize(nAcrossSize, nAlong);
}

LRESULT SECDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
  // The frame sends no batch handle when it merely asks for sizes. CalcFixedLayout is reached
  // through the base class call below and reads this flag and m_pSizeParent, so both must be set
  // before it.
  m_bLayoutQuery = lpLayout->hDWP == NULL;
  m_pSizeParent = lpLayout;
  // The dock bar itself moves without redraw only after a structural change.
  BOOL bOldSwitch = SECControlBar::s_bNoRedrawMoves;
  SECControlBar::s_bNoRedrawMoves = m_bStructureChanged;
  LRESULT lResult = 0;
  try {
    lResult = CControlBar::OnSizeParent(wParam, lParam);
  } catch (...) {
    // The switch is static and shared by all library bars, and m_pSizeParent points into the
    // sender's structure. Both have to be reset before the exception leaves, or later layouts
    // would use a dead pointer and other bars would move without redraw.
    SECControlBar::s_bNoRedrawMoves = bOldSwitch;
    m_pSizeParent = NULL;
    m_bLayoutQuery = FALSE;
    throw;
  }
  SECControlBar::s_bNoRedrawMoves = bOldSwitch;
  m_pSizeParent = NULL;
  m_bLayoutQuery = FALSE;
  return lResult;
}

// ---- painting ------------------------------------------------------------------------------------------------
void SECDockBar::DoPaint(CDC* pDC) {
  for (INT_PTR i = 0; i < m_arrEdges.GetSize(); i++) static_cast<ClientEdge*>(m_arrEdges[i])->Draw(pDC);
  for (INT_PTR i = 0; i < m_arrSplitters.GetSize(); i++) static_cast<Splitter*>(m_arrSplitters[i])->Draw(pDC);
  // Ordinary paints stop here. In a paint made while m_bFlushing is set, the queued bars are
  // redrawn with their frames, the queue is emptied and m_bStructureChanged is cleared, so that
  // the next layout moves bars with redraw again.
  if (!m_bFlushing) return;
  for (INT_PTR i = 0; i < m_arrPending.GetSize(); i++) {
    // The window test covers a bar whose window is gone, but the pointer itself is read first. A
    // bar object must therefore be taken off the queue before it is deleted.
    CWnd* pBar = static_cast<CWnd*>(m_arrPending[i]);
    if (pBar->m_hWnd != NULL && ::IsWindow(pBar->m_hWnd))
      pBar->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
  }
  m_arrPending.RemoveAll();
  m_bStructureChanged = FALSE;
}

BOOL SECDockBar::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  if (IsGradientDrawStyle()) {
    pDC->FillSolidRect(rect, GetSchemeSysColor(2));
    return TRUE;
  }
  if (IsThemedDrawStyle()) {
    // Opened on first use and kept until the theme changes. If the theme cannot be opened or
    // drawn, the base class erases the background.
    if (m_hTheme == NULL) m_hTheme = SafeOpenThemeData(m_hWnd, L"Rebar");
    if (m_hTheme != NULL) {
      if (SafeIsThemeBackgroundPartiallyTransparent(m_hTheme, 6, 0))
        SafeDrawThemeParentBackground(m_hWnd, pDC->m_hDC, &rect);
      if (SUCCEEDED(SafeDrawThemeBackground(m_hTheme, pDC->m_hDC, 6, 0, &rect, NULL))) return TRUE;
    }
  }
  return CControlBar::OnEraseBkgnd(pDC);
}

// The cached handle belongs to the old theme. With NULL stored, the next erase opens the new one.
LRESULT SECDockBar::OnThemeChanged(WPARAM, LPARAM) {
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
  m_hTheme = NULL;
  return Default();
}

// ---- messages -------------------------------------------------------------------------------------------------
int SECDockBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CControlBar::OnCreate(lpcs) == -1) return -1;
  SEC_AUX_DATA& aux = GetAuxData();
  // The cursors are shared through the auxiliary data, so the first dock bar created loads them
  // and later ones find them there. hcurDock1 stands for the pair: both are loaded together.
  if (aux.hcurDock1 == NULL) {
    HINSTANCE hInst = AfxGetResourceHandle();
    aux.hcurDock1 = ::LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_SEC_SPLITTER_VERT));
    aux.hcurDock2 = ::LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_SEC_SPLITTER_HORZ));
    // A program without the library's cursors gets the system's sizing cursors.
    if (aux.hcurDock1 == NULL) aux.hcurDock1 = ::LoadCursorA(NULL, (LPCSTR)IDC_SIZEWE);
    if (aux.hcurDock2 == NULL) aux.hcurDock2 = ::LoadCursorA(NULL, (LPCSTR)IDC_SIZENS);
  }
  return 0;
}

BOOL SECDockBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Returning TRUE keeps the default handling from putting the class cursor back over the one that
  // OnMouseMove chose. Child windows still get the normal treatment.
  if (nHitTest == HTCLIENT && pWnd == this) return TRUE;  // set by the mouse moves
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void SECDockBar::OnMouseMove(UINT, CPoint point) {
  SEC_AUX_DATA& aux = GetAuxData();
  HCURSOR hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  for (INT_PTR i = 0; i < m_arrSplitters.GetSize(); i++) {
    Splitter* p = static_cast<Splitter*>(m_arrSplitters[i]);
    if (!p->m_rect.PtInRect(point)) continue;
    hCursor = p->m_nOrient == 1 ? aux.hcurDock1 : aux.hcurDock2;
    break;
  }
  ::SetCursor(hCursor);
}

void SECDockBar::OnDestroy() {
  for (INT_PTR i = 0; i < m_arrSplitters.GetSize(); i++) delete m_arrSplitters[i];
  for (INT_PTR i = 0; i < m_arrEdges.GetSize(); i++) delete m_arrEdges[i];
  m_arrSplitters.RemoveAll();
  m_arrEdges.RemoveAll();
  CControlBar::OnDestroy();
}

void SECDockBar::OnContextMenu(CWnd*, CPoint) { Default(); }

BOOL SECDockBar::PreTranslateMessage(MSG* pMsg) {
  // Menu accelerators keep working while a docked bar has the focus.
  if (pMsg->message == WM_SYSKEYDOWN) {
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL && pFrame->m_hWnd != NULL) {
      // The key goes along as the menu character: Alt+F arrives with the code of F and opens the
      // menu with that mnemonic. The message is then used up and does not reach the focused bar.
      pFrame->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, pMsg->wParam);
      return TRUE;
    }
  }
  return CDockBar::PreTranslateMessage(pMsg);
}

void SECDockBar::OnLButtonDown(UINT, CPoint point) {
  for (INT_PTR i = 0; i < m_arrSplitters.GetSize(); i++) {
    Splitter* p = static_cast<Splitter*>(m_arrSplitters[i]);
    if (p->m_rect.PtInRect(point)) {
      OnSplitterDragged(p, point.x, point.y);
      return;
    }
  }
  Default();
}

// ---- splitter dragging -----------------------------------------------------------------------------------------
CRect SECDockBar::GetClientAreaLeft() {
  CFrameWnd* pFrame = GetDockingFrame();
  CRect rect(0, 0, 0, 0);
  if (pFrame == NULL || pFrame->m_hWnd == NULL) return rect;
  // A query: the frame asks its bars, this dock bar included, for their sizes and returns the room
  // left for its main pane without moving anything. Without a frame window the result is an empty
  // rectangle.
  pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, &rect);
  pFrame->MapWindowPoints(this, &rect);
  return rect;
}

// Sets the limits that TrackSplitter enforces. m_nLower bounds the start of the splitter and
// m_nUpper its end, since the drag loop takes the splitter's thickness off the upper limit. They
// depend on the current bars and client area, so OnSplitterDragged computes them anew for each
// drag.
void SECDockBar::ComputeSplitterBounds(Splitter* p) {
  const BOOL bHorz = IsHorzDock();
  CRect rectClient;
  GetClientRect(rectClient);
  const UINT nID = (UINT)GetDlgCtrlID();
  int nIndex = std::min(std::max(p->m_nBarIndex, 1), (int)m_arrBars.GetSize() - 1);
  int nStart = GetRowStart(nIndex), nEnd = GetRowEnd(nIndex);
  if (p->m_nKind == 1) {
    int nBefore = 0, nAfter = 0;
    for (int i = nStart + 1; i < nEnd; i++) {
      if (GetDockedControlBar(i) == NULL) continue;  // placeholders hold no room
      if (i <= p->m_nBarIndex) nBefore++;
      else nAfter++;
    }
    int nClientStart = bHorz ? rectClient.left : rectClient.top;
    int nClientEnd = bHorz ? rectClient.right : rectClient.bottom;
    // On a client area from 0 to 600 with three bars and the splitter behind the first, the limits
    // are 24 and 600 - 2 * 24 = 552, so the splitter can start anywhere from 24 to 546.
    p->m_nLower = nClientStart + kMinSplitSpan * nBefore;
    p->m_nUpper = nClientEnd - kMinSplitSpan * nAfter;
    return;
  }
  int t = 0;
  for (int i = nStart + 1; i < nEnd; i++) {
    CControlBar* pBar = GetDockedControlBar(i);
    if (pBar == NULL || pBar->m_hWnd == NULL || !pBar->IsVisible()) continue;
    CRect rc;
    pBar->GetWindowRect(rc);
    t = std::max(t, bHorz ? (int)rc.Height() : (int)rc.Width());
  }
  CRect R = GetClientAreaLeft();
  if (nID == AFX_IDW_DOCKBAR_TOP) {
    // With the splitter at 100 and a row 90 thick the lower limit is 100 - 90 + 19 = 29, which
    // leaves the row 19 pixels.
    p->m_nLower = p->m_rect.top - t + kMinRowSpan;
    // With 300 pixels of client area and the splitter at 100 the limit is 381. The comparison with
    // the splitter's own end matters when the client area is nearly used up: the limit then still
    // admits the present position, so the splitter does not jump back when it is grabbed.
    p->m_nUpper = std::max((int)(p->m_rect.top + (R.Height() - kMinRowSpan)), (int)p->m_rect.bottom);
  } else if (nID == AFX_IDW_DOCKBAR_BOTTOM) {
    p->m_nLower = p->m_rect.top - (R.Height() - kMinRowSpan);
    p->m_nUpper = p->m_rect.top + t - kMinRowSpan;
  } else if (nID == AFX_IDW_DOCKBAR_LEFT) {
    p->m_nLower = p->m_rect.left - t + kMinRowSpan;
    p->m_nUpper = std::max((int)(p->m_rect.left + (R.Width() - kMinRowSpan)), (int)p->m_rect.right);
  } else {
    p->m_nLower = p->m_rect.left - (R.Width() - kMinRowSpan);
    p->m_nUpper = p->m_rect.left + t - kMinRowSpan;
  }
}

// DrawDragRect inverts pixels, so drawing the last rectangle again erases it; that is why the last
// rectangle and size are kept in the splitter. A last width of 0 means that nothing is on the
// screen. With bRemove the new frame has size 0, which erases the old one and leaves the splitter
// ready for the next drag.
void SECDockBar::DrawSplitterFeedback(CDC* pDC, Splitter* p, const CRect& rect, BOOL bRemove) {
  CRect rc = rect;
  if (p->m_nOrient == 1) rc.DeflateRect(0, 1);
  else rc.DeflateRect(1, 0);
  CSize size = bRemove ? CSize(0, 0) : CSize(5, 5);
  CBrush* pBrush = CDC::GetHalftoneBrush();
  pDC->DrawDragRect(rc, size, p->m_sizeLast.cx != 0 ? &p->m_rectLast : NULL, p->m_sizeLast, pBrush, pBrush);
  p->m_rectLast = rc;
  p->m_sizeLast = size;
}

// Runs its own message loop until the button is released, the drag is cancelled or the capture is
// lost. Returns the distance moved along the drag axis, negative towards left or top, and 0 when
// cancelled or when some window already has the capture. It moves only the feedback;
// ApplySplitterDrag changes the bars.
int SECDockBar::TrackSplitter(Splitter* p, CPoint ptStart) {
  if (::GetCapture() != NULL) return 0;
  CFrameWnd* pFrame = GetDockingFrame();
  CWnd* pDCWnd = pFrame != NULL && pFrame->m_hWnd != NULL ? static_cast<CWnd*>(pFrame) : this;
  SetCapture();
  // Pending paints have to be done before the first feedback is drawn. A repaint underneath
  // inverted pixels would leave traces when they are inverted back.
  UpdateWindow();
  if (pDCWnd != this) pDCWnd->UpdateWindow();
  // The DC does not clip child windows, so the feedback shows on top of the bars and views. The
  // frame's DC is preferred because a row splitter can be dragged out of the dock bar over the
  // client area.
  HDC hDC = ::GetDCEx(pDCWnd->m_hWnd, NULL, DCX_CACHE | DCX_CLIPSIBLINGS);
  CDC dc;
  dc.Attach(hDC);
  const BOOL bAlongX = p->m_nOrient == 1;
  const CRect rectStart = p->m_rect;
  CRect rect = rectStart;
  // Feedback is drawn in the coordinates of the window that gives the DC.
  auto toDC = [&](const CRect& r) {
    CRect rc = r;
    MapWindowPoints(pDCWnd, &rc);
    return rc;
  };
  p->m_sizeLast = CSize(0, 0);
  DrawSplitterFeedback(&dc, p, toDC(rect), FALSE);
  // Distance from the splitter's start to the mouse. If a splitter at 100 is grabbed at 103, the
  // distance is 3 and a mouse position of 150 puts the start at 147, so the splitter does not jump
  // under the mouse.
  const int nGrab = (bAlongX ? ptStart.x : ptStart.y) - (bAlongX ? rectStart.left : rectStart.top);
  BOOL bCancelled = FALSE, bMoved = FALSE;
  try {
    while (::GetCapture() == m_hWnd) {
      MSG msg;
      if (!::GetMessageA(&msg, NULL, 0, 0)) {
        // This loop has taken WM_QUIT out of the queue, so it is posted again for the program's
        // main loop to end on.
        AfxPostQuitMessage((int)msg.wParam);
        bCancelled = TRUE;
        break;
      }
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        bCancelled = TRUE;
        break;
      }
      if (msg.message == WM_RBUTTONDOWN) {
        bCancelled = TRUE;
        break;
      }
      // Keys and timers are dropped rather than dispatched, so that they cannot start other work
      // in the middle of the drag.
      if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) || msg.message == WM_TIMER) continue;
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
        // The casts to short keep the sign. With the capture held, the mouse can be left of or
        // above the window, and -5 would otherwise arrive as 65531.
        CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
        if (msg.hwnd != m_hWnd && msg.hwnd != NULL) ::MapWindowPoints(msg.hwnd, m_hWnd, &pt, 1);
        int nStart = (bAlongX ? pt.x : pt.y) - nGrab;
        nStart = std::max(p->m_nLower, std::min(nStart, p->m_nUpper - kSplitter));
        CRect rectNew = bAlongX ? CRect(nStart, rect.top, nStart + kSplitter, rect.bottom)
                                : CRect(rect.left, nStart, rect.right, nStart + kSplitter);
        if (rectNew != rect) {
          rect = rectNew;
          DrawSplitterFeedback(&dc, p, toDC(rect), FALSE);
        }
        bMoved = TRUE;
        // Leaves after the position has been taken over, so the place where the button is released
        // counts.
        if (msg.message == WM_LBUTTONUP) break;
        continue;
      }
      ::DispatchMessageA(&msg);
    }
  } catch (...) {
    // Whatever went wrong inside, the capture and the DC go back and nothing moves.
    bCancelled = TRUE;
  }
  DrawSplitterFeedback(&dc, p, toDC(rect), TRUE);
  // The DC comes from GetDCEx and must go back through ReleaseDC. Without the Detach the
  // destructor of dc would try to delete it as well.
  dc.Detach();
  ::ReleaseDC(pDCWnd->m_hWnd, hDC);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (bCancelled || !bMoved) return 0;
  return bAlongX ? rect.left - rectStart.left : rect.top - rectStart.top;
}

// Carries a drag through in order: limits, tracking, new bar lengths, then a layout request.
// s_bResizing is TRUE meanwhile and is reset after an exception too. With a result of 0 no layout
// is requested.
int SECDockBar::OnSplitterDragged(Splitter* p, int x, int y) {
  if (::GetCapture() != NULL) return 0;
  s_bResizing = TRUE;
  int nDelta = 0;
  try {
    ComputeSplitterBounds(p);
    nDelta = TrackSplitter(p, CPoint(x, y));
    if (nDelta != 0) {
      ApplySplitterDrag(p, nDelta);
      m_bStructureChanged = TRUE;
    }
  } catch (...) {
    nDelta = 0;
  }
  s_bResizing = FALSE;
  if (nDelta != 0) {
    // The layout is only scheduled here. It may delete the splitter p when its rectangle has
    // changed, so p must not be used once it has run.
    if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
  }
  return nDelta;
}

// nDelta is the wanted change on entry and the part that could not be applied on return. A bar of
// 100 asked for -90 stops at 18 and has changed by -82, so -8 remains for the next bar.
void SECDockBar::AdjustBarLength(CControlBar* pBar, int& nDelta, int nRowLength) {
  const BOOL bHorz = IsHorzDock();
  CRect rc;
  pBar->GetWindowRect(rc);
  int nCur = bHorz ? rc.Width() : rc.Height();
  int nNew = std::max(nCur + nDelta, kMinBarLength);
  DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK | LM_COMMIT) : (LM_VERTDOCK | LM_LENGTHY | LM_COMMIT);
  SECControlBar* pLib = LibraryBarOf(pBar);
  if (pLib != NULL && nRowLength > 0) {
    pLib->m_fPctWidth = (float)nNew / (float)nRowLength;
    // A library bar must also keep the minimum share. The length is then computed back from that
    // share, so that the percentage and the committed pixels agree and nDelta carries the right
    // remainder.
    if (pLib->m_fPctWidth < m_fMinShare) {
      pLib->m_fPctWidth = m_fMinShare;
      nNew = (int)((float)nRowLength * m_fMinShare);
    }
  }
  pBar->CalcDynamicLayout(nNew, dwMode);
  nDelta -= nNew - nCur;
}

void SECDockBar::ApplySplitterDrag(Splitter* p, int nDelta) {
  const BOOL bHorz = IsHorzDock();
  int nIndex = std::min(std::max(p->m_nBarIndex, 1), (int)m_arrBars.GetSize() - 1);
  int nStart = GetRowStart(nIndex), nEnd = GetRowEnd(nIndex);
  if (p->m_nKind == 0) {
    UINT nID = (UINT)GetDlgCtrlID();
    // Makes d negative when the row is to grow. Dragging a top row's splitter down by 20 gives d =
    // -20, and so does dragging a bottom row's splitter up by 20; either way the bars become 20
    // thicker.
    int d = (nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_LEFT) ? -nDelta : nDelta;
    DWORD dwThick = bHorz ? (LM_HORZ | LM_HORZDOCK | LM_LENGTHY | LM_COMMIT) : (LM_VERTDOCK | LM_COMMIT);
    for (int i = nStart + 1; i < nEnd; i++) {
      CControlBar* pBar = GetDockedControlBar(i);
      if (pBar == NULL || pBar->m_hWnd == NULL || !pBar->IsVisible()) continue;
      CRect rc;
      pBar->GetWindowRect(rc);
      pBar->CalcDynamicLayout((bHorz ? rc.Height() : rc.Width()) - d, dwThick);
      QueuePending(pBar);
    }
    return;
  }
  std::vector<int> before, after;
  for (int i = nStart + 1; i < nEnd; i++) {
    CControlBar* pBar = GetDockedControlBar(i);
    if (pBar == NULL || pBar->m_hWnd == NULL || !pBar->IsVisible()) continue;
    if (i <= p->m_nBarIndex) before.push_back(i);
    else after.push_back(i);
  }
  if (before.empty() || after.empty()) return;
  int nVisible = (int)(before.size() + after.size());
  // Must be the same base that LayoutRow uses, the row without its splitters, because
  // AdjustBarLength divides by it to get the percentages.
  int L = (bHorz ? GetDockLength() : GetDockLength()) - kSplitter * (nVisible - 1);
  QueueRowToolbars(GetDockedControlBar(before.back()));
  // AdjustBarLength compares with m_fMinShare, so the value has to be current before the first bar
  // is changed.
  UpdateMinimumShare();
  if (nDelta < 0) {
    int nGrow = -nDelta;
    AdjustBarLength(GetDockedControlBar(after.front()), nGrow, L);
    int nRest = nDelta;
    // The bar next to the splitter gives way first, and the others follow only when it has reached
    // its minimum. With bars of 100 and 60 before the splitter and a drag of -70, the 60 shrinks
    // to 18, which leaves -28, and the 100 shrinks to 72.
    for (auto it = before.rbegin(); it != before.rend() && nRest != 0; ++it) {
      CControlBar* pBar = GetDockedControlBar(*it);
      AdjustBarLength(pBar, nRest, L);
      QueuePending(pBar);
    }
  } else {
    int nGrow = nDelta;
    AdjustBarLength(GetDockedControlBar(before.back()), nGrow, L);
    int nRest = -nDelta;
    // The same in the other direction: the last bar before the splitter has grown, and the bars
    // after it shrink from the splitter outwards until the distance is used up.
    for (auto it = after.begin(); it != after.end() && nRest != 0; ++it) {
      CControlBar* pBar = GetDockedControlBar(*it);
      AdjustBarLength(pBar, nRest, L);
      QueuePending(pBar);
    }
  }
}

// ---- floating frame ---------------------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(SECMiniDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(SECMiniDockFrameWnd, CMiniDockFrameWnd)
  ON_WM_CLOSE()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCRBUTTONDOWN()
  ON_WM_NCLBUTTONDBLCLK()
  ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

SECMiniDockFrameWnd::SECMiniDockFrameWnd()
    : CMiniDockFrameWnd(m_wndSECDockBar), m_wndSECDockBar(TRUE, FALSE), m_bInLayout(FALSE) {}

// Both layout flags stay set while the frame and its dock bar are being made, because creating and
// reparenting windows can trigger a layout before the dock bar is complete. Each way out has to
// clear both, or the frame would never be laid out.
BOOL SECMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
  m_bInLayout = TRUE;
  m_bInRecalcLayout = TRUE;
  DWORD dwStyle = (dwBarStyle & CBRS_SIZE_DYNAMIC) ? 0x80C83300 : 0x80C83B00;
  dwStyle |= FWS_SNAPTOBARS;
  // Calls the mini frame's CreateEx directly instead of the immediate base class's Create, so that
  // this method creates the library's dock bar itself.
  if (!CMiniFrameWnd::CreateEx(0, NULL, "", dwStyle, rectDefault, pParent)) {
    m_bInLayout = FALSE;
    m_bInRecalcLayout = FALSE;
    return FALSE;
  }
  TrimFloatingSystemMenu();
  const DWORD dwDockStyle = FloatingDockStyle(dwBarStyle);
  // Made in the main frame (its dock site), then moved into this frame.
  if (!m_wndSECDockBar.Create(pParent, WS_CHILD | WS_VISIBLE | dwDockStyle, AFX_IDW_DOCKBAR_FLOAT)) {
    m_bInLayout = FALSE;
    m_bInRecalcLayout = FALSE;
    return FALSE;
  }
  m_wndSECDockBar.SetParent(this);
  m_bInLayout = FALSE;
  m_bInRecalcLayout = FALSE;
  return TRUE;
}

void SECMiniDockFrameWnd::RefreshCaption() {
  CString strTitle, strOld;
  m_wndSECDockBar.GetWindowText(strTitle);
  GetWindowText(strOld);
  // Compared first because setting the text repaints the caption even when it is the same, and
  // this runs after each layout.
  if (strOld != strTitle) SetWindowText(strTitle);
}

void SECMiniDockFrameWnd::RecalcLayout(BOOL bNotify) {
  // Stops layouts that come in while Create or RecalcLayoutAt is at work.
  if (m_bInLayout) return;
  CMiniDockFrameWnd::RecalcLayout(bNotify);
  RefreshCaption();
}

// Moves and resizes the frame in a single step. The bars are first asked for their size within a
// very large rectangle, then placed in it, and the result is enlarged by the caption and borders.
// m_bInLayout keeps the size change from starting another layout.
void SECMiniDockFrameWnd::RecalcLayoutAt(int x, int y) {
  m_bInLayout = TRUE;
  if (GetStyle() & FWS_SNAPTOBARS) {
    CRect rect(0, 0, 0x7FFF, 0x7FFF);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, &rect, &rect, FALSE);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_EXTRA, &m_rectBorder, &rect, TRUE);
    CalcWindowRect(&rect);
    // Keeps the caption from going above the top of the virtual screen, where the mouse could not
    // reach it. x is used as given.
    y = std::max(y, ::GetSystemMetrics(SM_YVIRTUALSCREEN));
    SetWindowPos(NULL, x, y, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
  } else {
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_EXTRA, &m_rectBorder);
  }
  m_bInLayout = FALSE;
  RefreshCaption();
}

void SECMiniDockFrameWnd::OnClose() {
  // The bars are hidden; the frame stays to take them back.
  CPtrArray bars;
  for (int i = 1; i < (int)m_wndSECDockBar.m_arrBars.GetSize(); i++)
    if (CControlBar* pBar = m_wndSECDockBar.GetDockedControlBar(i)) bars.Add(pBar);
  // Works from the copied list, so it does not depend on the dock bar's array staying the same
  // while bars are being hidden.
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    CControlBar* pBar = static_cast<CControlBar*>(bars[i]);
    if (pBar->m_pDockSite != NULL) pBar->m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
    else pBar->ShowWindow(SW_HIDE);
  }
}

void SECMiniDockFrameWnd::OnParentNotify(UINT message, LPARAM) {
  // A click in a child window does not raise the frame by itself, so it is done here without
  // activating it.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Default();
}

void SECMiniDockFrameWnd::OnNcRButtonDown(UINT, CPoint) {
  SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Default();
}

// The frame comes to the top first, since the dock context then takes over the mouse. A caption
// drag starts docking only for a frame that holds a single bar; with CBRS_FLOAT_MULTI the default
// handling moves the frame as a window. The sizing borders go to the first bar's context in both
// cases.
void SECMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  CControlBar* pBar = GetFirstBar();
  BOOL bMulti = (m_wndSECDockBar.m_dwStyle & CBRS_FLOAT_MULTI) != 0;
  if (pBar != NULL && pBar->m_pDockContext != NULL) {
    if (nHitTest == HTCAPTION && !bMulti) {
      pBar->m_pDockContext->StartDrag(point);
      return;
    }
    if (nHitTest >= HTSIZEFIRST && nHitTest <= HTSIZELAST) {
      pBar->m_pDockContext->StartResize((int)nHitTest, point);
      return;
    }
  }
  Default();
}

void SECMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  CControlBar* pBar = GetFirstBar();
  // Double-clicking the caption docks the bar again. A multi-bar frame is left to the default
  // handling, because ToggleDocking acts for the one bar that owns the context.
  if (nHitTest == HTCAPTION && pBar != NULL && pBar->m_pDockContext != NULL &&
      !(m_wndSECDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
    pBar->m_pDockContext->ToggleDocking();
    return;
  }
  (void)point;
  Default();
}
