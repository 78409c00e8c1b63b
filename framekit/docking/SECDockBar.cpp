// SECDockBar.cpp - the library dock bar's rows: percentages and their normalisation,
// expanding, insertion at a point or a row position, docking, re-docking to placeholders
// and removal.
#include "SECDockBar.h"

#include <algorithm>

#include "SECDockContext.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

// Keeps the docked bars in one flat array, m_arrBars: entry 0 is empty, an empty entry closes each
// row, and a small integer is a placeholder holding the control ID of a bar that left. A bar
// arriving from elsewhere takes on this dock bar's styles, is inserted and reparented, and only
// then leaves its former dock bar; the frame is then asked for a new layout. NormalizeRow settles
// the fractions by which bars divide a row. Bars affected by a change can be queued in
// m_arrPending, and FlushPendingRepaints redraws the dock bar if that queue holds something.
IMPLEMENT_DYNAMIC(SECDockBar, CDockBar)
IMPLEMENT_DYNAMIC(SECDockBarSplitter, CObject)
IMPLEMENT_DYNAMIC(SECDockBarClientEdge, CObject)

BOOL SECDockBar::s_bResizing = FALSE;

namespace {
// Yields NULL both for NULL and for plain MFC control bars, which carry no share or extended
// style, so callers need one test for both cases.
SECControlBar* AsLibraryBar(CControlBar* pBar) {
  return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)) ? static_cast<SECControlBar*>(pBar) : NULL;
}
}  // namespace

SECDockBar::SECDockBar(BOOL bFloating, BOOL bMDIChild)
    : CDockBar(bFloating), m_bMDIChild(bMDIChild), m_dwExStyle(0), m_pSizeParent(NULL), m_pLastDocked(NULL),
      m_bFlushing(FALSE), m_bStructureChanged(FALSE), m_fMinShare(0.05f), m_hTheme(NULL) {}

// The splitter and edge objects are owned by this dock bar; the bars in m_arrBars are not deleted
// here.
SECDockBar::~SECDockBar() {
  for (INT_PTR i = 0; i < m_arrSplitters.GetSize(); i++) delete m_arrSplitters[i];
  for (INT_PTR i = 0; i < m_arrEdges.GetSize(); i++) delete m_arrEdges[i];
  m_arrSplitters.RemoveAll();
  m_arrEdges.RemoveAll();
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
}

BOOL SECDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwExStyle) {
  // Stored before the window is made, so that handlers running during creation already see it.
  m_dwExStyle = dwExStyle;
  return CDockBar::Create(pParentWnd, dwStyle, nID);
}

int SECDockBar::GetDockedVisibleCount() const {
  int nCount = 0;
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
    CControlBar* pBar = GetDockedControlBar((int)i);
    if (pBar != NULL && pBar->m_hWnd != NULL && pBar->IsVisible()) nCount++;
  }
  return nCount;
}

int SECDockBar::GetDockLength() const {
  CRect rect;
  GetClientRect(rect);
  return IsHorzDock() ? rect.Width() : rect.Height();
}

// ---- row helpers ------------------------------------------------------------------------------------
int SECDockBar::GetRowStart(int nIndex) const {
  // The result is the empty entry in front of the row, so the row's first slot is the result plus
  // one. In [empty, A, B, empty, C, empty], index 2 gives 0 and index 4 gives 3. Indexes past the
  // end are clamped to the last entry.
  int i = std::min(nIndex, (int)m_arrBars.GetSize() - 1);
  if (i > 0 && m_arrBars[i] == NULL) i--;  // the row that this empty entry ends
  while (i > 0 && m_arrBars[i] != NULL) i--;
  return i;
}

int SECDockBar::GetRowEnd(int nIndex) const {
  // Starting at 0 would stop at once on the leading empty entry. In [empty, A, B, empty, C,
  // empty], index 1 gives 3; an index already on a closing entry is returned unchanged.
  int i = std::max(nIndex, 1);
  while (i < (int)m_arrBars.GetSize() && m_arrBars[i] != NULL) i++;
  return i;
}

// Counts the rows closed before nIndex, leaving out the leading entry: in [empty, A, empty, B,
// empty], index 1 gives 0 and index 3 gives 1.
int SECDockBar::GetRowIndex(int nIndex) const {
  int nRow = 0;
  for (int i = 1; i < nIndex && i < (int)m_arrBars.GetSize(); i++)
    if (m_arrBars[i] == NULL) nRow++;
  return nRow;
}

int SECDockBar::GetNextVisibleBar(int nIndex) const {
  // An empty entry ends the row and the search, while placeholders and hidden bars are stepped
  // over.
  for (int i = nIndex + 1; i < (int)m_arrBars.GetSize() && m_arrBars[i] != NULL; i++) {
    CControlBar* pBar = GetDockedControlBar(i);
    if (pBar != NULL && pBar->m_hWnd != NULL && pBar->IsVisible()) return i;
  }
  return -1;
}

BOOL SECDockBar::GetRowBars(CPtrList& list, CControlBar* pBar) {
  int nIndex = pBar != NULL ? FindBar(pBar) : -1;
  // Index 0 is the leading empty entry, so it is refused together with "not found".
  if (nIndex <= 0) return FALSE;
  int nEnd = GetRowEnd(nIndex);
  for (int i = GetRowStart(nIndex) + 1; i < nEnd; i++)
    if (CControlBar* pRowBar = GetDockedControlBar(i)) list.AddTail(pRowBar);
  return TRUE;
}

BOOL SECDockBar::IsOnlyBarInRow(CControlBar* pBar) {
  int nIndex = pBar != NULL ? FindBar(pBar) : -1;
  if (nIndex <= 0) return FALSE;
  int nEnd = GetRowEnd(nIndex);
  // Hidden bars and placeholders do not count as company, and pBar itself may be hidden. RemoveBar
  // therefore looks again before it treats the row as gone.
  for (int i = GetRowStart(nIndex) + 1; i < nEnd; i++) {
    CControlBar* pOther = GetDockedControlBar(i);
    if (pOther != NULL && pOther != pBar && pOther->m_hWnd != NULL && pOther->IsVisible()) return FALSE;
  }
  return TRUE;
}

BOOL SECDockBar::IsBarExpanded(CControlBar* pBar) {
  int nIndex = pBar != NULL ? FindBar(pBar) : -1;
  if (nIndex <= 0) return FALSE;
  int nEnd = GetRowEnd(nIndex), nAbove = 0;
  BOOL bThisAbove = FALSE;
  for (int i = GetRowStart(nIndex) + 1; i < nEnd; i++) {
    SECControlBar* pLib = AsLibraryBar(GetDockedControlBar(i));
    // A share at or below the minimum counts as collapsed, so a bar is expanded when it is the
    // single visible one above m_fMinShare. The answer depends on the value left by the last
    // UpdateMinimumShare.
    if (pLib == NULL || pLib->m_hWnd == NULL || !pLib->IsVisible() || pLib->m_fPctWidth <= m_fMinShare) continue;
    nAbove++;
    if (pLib == pBar) bThisAbove = TRUE;
  }
  return bThisAbove && nAbove == 1;
}

// ---- percentages --------------------------------------------------------------------------------------
void SECDockBar::UpdateMinimumShare() {
  int nLength = GetDockLength();
  // Reserves 18 pixels per bar: a length of 900 gives 0.02. The cap holds the share at 1 on a dock
  // bar shorter than 18 pixels, and the fixed value serves while there is no length.
  m_fMinShare = nLength > 0 ? std::min(18.0f / (float)nLength, 1.0f) : 0.05f;
}

// Settled shares describe the row's present division and sum to S; unsettled ones, and the
// anchor's, are requests and sum to F. The requests are scaled so that the final division brings
// them back to the fraction asked for. Hidden bars lose their settled mark and so count as
// requests when they return. nFirst must be the row's first slot: for a later row, its opening
// empty entry would end the loop at once.
void SECDockBar::NormalizeRow(int nFirst, CControlBar* pAnchorBar, int* pnShare, int* pnToolbar) {
  UpdateMinimumShare();
  const float m = m_fMinShare;
  SECControlBar* pAnchor = AsLibraryBar(pAnchorBar);
  // An anchor above 0.95 is handled like the other bars, so a settled bar expanded to 1.0 is not
  // cut to 0.95.
  if (pAnchor != NULL && pAnchor->m_hWnd != NULL && pAnchor->IsVisible() && pAnchor->m_fPctWidth > 0.95f)
    pAnchor = NULL;
  int nShare = 0, nToolbar = 0;
  float S = 0.0f, F = 0.0f;
  CPtrArray visible;
  for (int i = std::max(nFirst, 1); i < (int)m_arrBars.GetSize() && m_arrBars[i] != NULL; i++) {
    SECControlBar* pBar = AsLibraryBar(GetDockedControlBar(i));
    if (pBar == NULL) continue;
    if (pBar->m_hWnd == NULL || !pBar->IsVisible()) {
      pBar->m_bShareSettled = FALSE;
      continue;
    }
    visible.Add(pBar);
    if (pBar->m_dwExStyle & BARX_TOOLBAR_SIZING) nToolbar++;
    else nShare++;
    if (pBar->m_bShareSettled && pBar != pAnchor) {
      S += pBar->m_fPctWidth;
    } else {
      pBar->m_fPctWidth = std::min(std::max(pBar->m_fPctWidth, m), 0.95f);
      F += pBar->m_fPctWidth;
    }
  }
  if (F > 0.0f) {
    float fScale;
    if (S > 0.0f) {
      F = std::min(F, 0.95f);
      // Two settled bars at 0.5 and a new one asking for 0.25 give S = 1, F = 0.25 and a scale of
      // 1.333. The new bar becomes 0.333, the sum 1.333, and the division below yields 0.375,
      // 0.375 and 0.25. Equal sums would divide by zero, hence the separate case.
      fScale = S == F ? 1.0f : S / (S - F);
    } else {
      // With no settled bar the requests alone make up the row, so they are scaled to sum to 1.
      fScale = 1.0f / F;
    }
    for (INT_PTR k = 0; k < visible.GetSize(); k++) {
      SECControlBar* pBar = static_cast<SECControlBar*>(visible[k]);
      if (pBar != pAnchor && pBar->m_bShareSettled) continue;
      pBar->m_fPctWidth = std::max(pBar->m_fPctWidth * fScale, m);
      pBar->m_bShareSettled = TRUE;
      S += pBar->m_fPctWidth;
    }
  }
  if (S > 0.0f) {
    for (INT_PTR k = 0; k < visible.GetSize(); k++) {
      SECControlBar* pBar = static_cast<SECControlBar*>(visible[k]);
      // The floor is applied after the division, so no visible library bar ends below the minimum,
      // though the row's sum can then exceed 1.
      pBar->m_fPctWidth = std::max(pBar->m_fPctWidth / S, m);
    }
  }
  if (pnShare != NULL) *pnShare = nShare;
  if (pnToolbar != NULL) *pnToolbar = nToolbar;
}

// Returns the part of a reduction that the bar could not absorb, as a negative number: share 0.10,
// minimum 0.05 and delta -0.08 leave the bar at 0.05 and return -0.03. A bar that is not a library
// bar absorbs nothing and returns the whole delta.
float SECDockBar::AddToShare(float fDelta, CControlBar* pBar) {
  SECControlBar* pLib = AsLibraryBar(pBar);
  if (pLib == NULL) return fDelta;
  pLib->m_fPctWidth += fDelta;
  if (pLib->m_fPctWidth < m_fMinShare) {
    float fShort = pLib->m_fPctWidth - m_fMinShare;
    pLib->m_fPctWidth = m_fMinShare;
    return fShort;
  }
  return 0.0f;
}

void SECDockBar::ExpandBar(CControlBar* pBar, int nMode) {
  int nIndex = pBar != NULL ? FindBar(pBar) : -1;
  if (nIndex <= 0 || (nMode != 1 && nMode != 2)) return;
  int nStart = GetRowStart(nIndex), nEnd = GetRowEnd(nIndex);
  for (int i = nStart + 1; i < nEnd; i++) {
    SECControlBar* pLib = AsLibraryBar(GetDockedControlBar(i));
    if (pLib == NULL) continue;
    // NormalizeRow raises the zeros of visible bars to the minimum share, so the neighbours shrink
    // to a strip instead of vanishing.
    if (nMode == 1) pLib->m_fPctWidth = pLib == pBar ? 1.0f : 0.0f;
    else pLib->m_fPctWidth = 0.1f;
  }
  // The bar's own row is the one to settle. Contracting shares the row evenly: with the
  // bar as anchor its 0.1 would be scaled against the others' and it would take double.
  NormalizeRow(nStart + 1, nMode == 1 ? pBar : NULL);
  QueueBeyond(1);
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
}

// ---- repaint queue ---------------------------------------------------------------------------------------
void SECDockBar::QueuePending(CControlBar* pBar) {
  // Entries are unique plain pointers, so a bar has to be taken out with ForgetPendingRepaint
  // before it goes away; RemoveBar does this.
  if (pBar == NULL) return;
  for (INT_PTR i = 0; i < m_arrPending.GetSize(); i++)
    if (m_arrPending[i] == pBar) return;
  m_arrPending.Add(pBar);
}

void SECDockBar::ForgetPendingRepaint(CControlBar* pBar) {
  // Runs backwards so that a removal does not shift entries still to be checked.
  for (INT_PTR i = m_arrPending.GetSize() - 1; i >= 0; i--)
    if (m_arrPending[i] == pBar) m_arrPending.RemoveAt(i);
}

void SECDockBar::QueueBeyond(int nIndex) {
  // The bars that move when the row at nIndex changes: those after it on the top and left
  // dock bars, those before it on the bottom and right ones.
  BOOL bAfter = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
  for (int i = 1; i < (int)m_arrBars.GetSize(); i++) {
    if (bAfter ? i <= nIndex : i >= nIndex) continue;
    CControlBar* pBar = GetDockedControlBar(i);
    if (pBar != NULL && pBar->m_hWnd != NULL && pBar->IsVisible()) QueuePending(pBar);
  }
}

void SECDockBar::QueueRowToolbars(CControlBar* pBar) {
  CPtrList list;
  if (!GetRowBars(list, pBar)) return;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    SECControlBar* pLib = AsLibraryBar(static_cast<CControlBar*>(list.GetNext(pos)));
    if (pLib != NULL && (pLib->m_dwExStyle & BARX_TOOLBAR_SIZING)) QueuePending(pLib);
  }
}

void SECDockBar::SetLastDocked(CControlBar* pBar) {
  int nIndex = FindBar(pBar);
  // A bar alone in its row makes that row appear, which moves the rows beyond it, so their bars
  // are queued too; in a shared row only the bar itself is.
  if (nIndex > 0 && IsOnlyBarInRow(pBar)) QueueBeyond(nIndex);
  QueuePending(pBar);
  m_pLastDocked = pBar;
}

void SECDockBar::FlushPendingRepaints() {
  if (m_hWnd == NULL || m_arrPending.GetSize() == 0) return;
  // RDW_UPDATENOW makes the painting happen inside the call, so m_bFlushing is set for just that
  // painting.
  m_bFlushing = TRUE;
  RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  m_bFlushing = FALSE;
}

// ---- insertion --------------------------------------------------------------------------------------------
int SECDockBar::InsertAtIndex(int nIndex, CControlBar* pBar) {
  // The clamp keeps the leading empty entry in front. Callers should rely on the returned index,
  // since a full-row bar may land one slot later than asked.
  nIndex = std::max(1, std::min(nIndex, (int)m_arrBars.GetSize()));
  m_arrBars.InsertAt(nIndex, pBar);
  SECControlBar* pLib = AsLibraryBar(pBar);
  // Putting a full-row bar X at 2 in [empty, A, B, empty] splits the row: the array becomes
  // [empty, A, empty, X, empty, B, empty] and 3 is returned.
  if (pLib != NULL && (pLib->m_dwExStyle & BARX_FULL_ROW)) {
    // A full-row bar is alone on its row.
    if (m_arrBars[nIndex - 1] != NULL) m_arrBars.InsertAt(nIndex++, (void*)NULL);
    if (nIndex + 1 >= (int)m_arrBars.GetSize() || m_arrBars[nIndex + 1] != NULL)
      m_arrBars.InsertAt(nIndex + 1, (void*)NULL);
  } else if (nIndex + 1 >= (int)m_arrBars.GetSize()) {
    m_arrBars.Add(NULL);  // the last row ends with an empty entry
  }
  return nIndex;
}

int SECDockBar::InsertAsFirstRow(CControlBar* pBar) {
  m_bStructureChanged = TRUE;
  if (m_arrBars.GetSize() <= 1) {
    m_arrBars.Add(pBar);
    m_arrBars.Add(NULL);
    return 1;
  }
  // The closing entry goes in first, and the bar then pushes it back by using the same index:
  // [empty, A, empty] becomes [empty, X, empty, A, empty].
  m_arrBars.InsertAt(1, (void*)NULL);
  m_arrBars.InsertAt(1, pBar);
  QueueBeyond(0);
  return 1;
}

int SECDockBar::InsertAtRowPos(CControlBar* pBar, const SECDockPos& pos) {
  int nRow = 0, nRowStart = 0;
  for (int i = 1; i < (int)m_arrBars.GetSize(); i++) {
    if (m_arrBars[i] != NULL) continue;
    if (nRow == pos.nRow) {
      // The position counts visible bars only. In [empty, H, A, B, empty] with H hidden, position
      // 1 steps over H and A and gives index 3, in front of B. A position beyond the visible bars
      // ends at the row's closing entry.
      int nIndex = nRowStart + 1, nSeen = 0;
      while (nIndex < i && nSeen < pos.nPos) {
        CControlBar* pRowBar = GetDockedControlBar(nIndex);
        if (pRowBar != NULL && pRowBar->m_hWnd != NULL && pRowBar->IsVisible()) nSeen++;
        nIndex++;
      }
      QueueBeyond(nIndex - 1);
      return InsertAtIndex(nIndex, pBar);
    }
    nRow++;
    nRowStart = i;
  }
  // A row past the last one (or an impossible one) is a new last row.
  m_bStructureChanged = TRUE;
  m_arrBars.Add(pBar);
  m_arrBars.Add(NULL);
  return (int)m_arrBars.GetSize() - 2;
}

// The parameters come position first, while SECDockPos is filled row first.
int SECDockBar::InsertAtRowPosPair(CControlBar* pBar, int nPos, int nRow) {
  SECDockPos pos = {nRow, nPos, 0};
  return InsertAtRowPos(pBar, pos);
}

// Only measures, so DockControlBar and CalcDragRect can ask where a bar would go without changing
// the array. T adds up the depth of the rows passed and t holds the thickest bar of the current
// one; an entry that is not a visible bar closes the running row. The result is an index to insert
// at, and 0 means in front of everything.
int SECDockBar::FindInsertPoint(CControlBar* pBar, const CRect& rect, CPoint ptMid) {
  BOOL bHorz = IsHorzDock();
  int T = 0, t = 0, nCandidate = 0;
  int cyBorder = GetAuxData().cyBorder2;
  for (int i = 0; i < (int)m_arrBars.GetSize(); i++) {
    CControlBar* pRowBar = GetDockedControlBar(i);
    if (pRowBar != NULL && pRowBar->m_hWnd != NULL && pRowBar->IsVisible()) {
      CRect rc;
      pRowBar->GetWindowRect(rc);
      ScreenToClient(rc);
      t = std::max(t, bHorz ? (int)rc.Height() : (int)rc.Width() - 1);
      int nCentre = bHorz ? rc.CenterPoint().x : rc.CenterPoint().y;
      // Remembers the last bar centred before the dragged rectangle's leading edge. With A at
      // index 1 centred at 50 and the midpoint inside its row, an edge at 80 gives slot 2 and an
      // edge at 20 gives slot 1.
      if (nCentre < (bHorz ? rect.left : rect.top)) nCandidate = i;
      continue;
    }
    T += t - cyBorder;
    t = 0;
    if ((bHorz ? ptMid.y : ptMid.x) < T) {
      if (i == 0) return 0;
      break;
    }
    nCandidate = i;
  }
  (void)pBar;
  return nCandidate + 1;
}

int SECDockBar::InsertAtPoint(CControlBar* pBar, const CRect& rect, CPoint ptMid) {
  QueuePending(pBar);
  BOOL bHorz = IsHorzDock();
  int nLastBar = -1;
  for (int i = 1; i < (int)m_arrBars.GetSize(); i++) {
    CControlBar* pRowBar = GetDockedControlBar(i);
    // When a bar moves within this dock bar its old entry is still in the array and must not serve
    // as its own neighbour.
    if (pRowBar == NULL || pRowBar == pBar || pRowBar->m_hWnd == NULL) continue;
    nLastBar = i;
    CRect rc;
    pRowBar->GetWindowRect(rc);
    ScreenToClient(rc);
    int nAcrossLo = bHorz ? rc.top : rc.left, nAcrossHi = bHorz ? rc.bottom : rc.right;
    int nMidAcross = bHorz ? ptMid.y : ptMid.x;
    // The range is half-open, so a midpoint on an edge shared by two rows belongs to the later
    // one.
    if (nAcrossLo <= nMidAcross && nMidAcross < nAcrossHi) {
      int nCentre = bHorz ? rc.CenterPoint().x : rc.CenterPoint().y;
      if ((bHorz ? rect.left : rect.top) < nCentre) {
        QueueBeyond(i - 1);
        return InsertAtIndex(i, pBar);
      }
      CControlBar* pNext = i + 1 < (int)m_arrBars.GetSize() ? GetDockedControlBar(i + 1) : NULL;
      // An empty entry or a placeholder after the bar ends the row here; on a horizontal dock bar
      // a hidden bar does so too.
      BOOL bRowEnds = bHorz ? (pNext == NULL || pNext->m_hWnd == NULL || !pNext->IsVisible()) : pNext == NULL;
      if (bRowEnds) {
        QueueBeyond(i);
        return InsertAtIndex(i + 1, pBar);
      }
    } else if (nAcrossLo > nMidAcross) {
      if (nAcrossLo < 0 || !bHorz) return InsertAsFirstRow(pBar);
    }
  }
  // Past every row: a new row after the last bar.
  m_bStructureChanged = TRUE;
  if (nLastBar < 0) {
    m_arrBars.Add(pBar);
    m_arrBars.Add(NULL);
    return (int)m_arrBars.GetSize() - 2;
  }
  // The new row goes behind the closing entry of the last bar's row: [empty, A, empty] becomes
  // [empty, A, empty, X, empty] and 3 is returned.
  int nEnd = GetRowEnd(nLastBar);
  QueueBeyond(nEnd);
  m_arrBars.InsertAt(nEnd + 1, (void*)NULL);
  m_arrBars.InsertAt(nEnd + 1, pBar);
  return nEnd + 1;
}

// ---- docking, re-docking and removal -----------------------------------------------------------------------
void SECDockBar::AdoptStyles(CControlBar* pBar) {
  if (m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI)) m_dwStyle |= CBRS_FLOAT_MULTI;
  // The dock bar takes over the sizing mode of the bar it receives, so the bits of an earlier bar
  // are cleared first.
  m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
  m_dwStyle |= pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
  if (!(m_dwStyle & CBRS_FLOAT_MULTI)) {
    CString strTitle;
    pBar->GetWindowText(strTitle);
    SetWindowText(strTitle);
  }
  // The old alignment and floating bits are dropped before this dock bar's own are set; otherwise
  // a bar coming from another side would hold two alignments.
  DWORD dwStyle = pBar->GetBarStyle() & ~(DWORD)(CBRS_ALIGN_ANY | CBRS_FLOATING);
  dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
  if (m_bFloating) dwStyle |= CBRS_FLOATING;
  pBar->SetBarStyle(dwStyle);
}

void SECDockBar::RemovePlaceholderOf(UINT nID, int nPosExclude) {
  // Placeholders are control IDs stored as pointers. IDs from 0x10000 up are not stored that way,
  // and 0 would match the empty entries that close the rows.
  if (nID == 0 || nID >= 0x10000) return;
  void* pHolder = reinterpret_cast<void*>((UINT_PTR)nID);
  for (int i = 1; i < (int)m_arrBars.GetSize(); i++) {
    if (i == nPosExclude || m_arrBars[i] != pHolder) continue;
    // Taking out a row's sole entry leaves two empty entries in succession, which GetRowIndex
    // would count as an extra row.
    m_arrBars.RemoveAt(i);
    // An emptied row goes with it.
    if (i < (int)m_arrBars.GetSize() && m_arrBars[i - 1] == NULL && m_arrBars[i] == NULL) m_arrBars.RemoveAt(i);
    return;
  }
}

// Runs once the bar has its new slot; nNewIndex shields that slot so that RemoveBar finds the old
// entry. A placeholder stays behind only when a docked bar starts to float and the caller asks for
// it. RemoveBar may destroy the old floating frame, so pOld is not used after the call, and it
// clears m_pDockBar, so the new owner is set last.
void SECDockBar::TakeFromOldDockBar(CControlBar* pBar, int nNewIndex, BOOL bPlaceholderOnFloat) {
  CDockBar* pOld = pBar->m_pDockBar;
  if (pOld == this) {
    RemoveBar(pBar, nNewIndex, 0);
  } else if (pOld != NULL) {
    int nHolder = bPlaceholderOnFloat && m_bFloating && !pOld->m_bFloating ? 1 : 0;
    if (pOld->IsKindOf(RUNTIME_CLASS(SECDockBar))) static_cast<SECDockBar*>(pOld)->RemoveBar(pBar, -1, nHolder);
    else pOld->CDockBar::RemoveControlBar(pBar, -1, nHolder);
  }
  pBar->m_pDockBar = this;
}

void SECDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (pBar == NULL || pBar->m_hWnd == NULL) return;
  CRect rectBar;
  pBar->GetWindowRect(rectBar);
  SECControlBar* pLib = AsLibraryBar(pBar);
  if (pBar->m_pDockBar == this) {
    if (pLib != NULL && (pLib->m_dwExStyle & BARX_TOOLBAR_SIZING)) {
      if (lpRect == NULL || rectBar == *lpRect) return;
    } else if (lpRect != NULL) {
      if (rectBar == *lpRect) return;
      CRect rc(lpRect);
      ScreenToClient(rc);
      int nIndex = FindBar(pBar);
      int nAt = FindInsertPoint(pBar, rc, rc.CenterPoint());
      // Inserting in front of the bar's own slot or right behind it leaves the order as it was:
      // for a bar at 2, both 2 and 3 are no move.
      if (nAt == nIndex || nAt == nIndex + 1) return;
    }
  }
  // The old place is invalidated while the bar still stands there and m_pDockBar still names the
  // old dock bar.
  if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->m_hWnd != NULL) {
    CRect rcOld = rectBar;
    pBar->m_pDockBar->ScreenToClient(rcOld);
    pBar->m_pDockBar->InvalidateRect(rcOld);
  }
  AdoptStyles(pBar);
  int nIndex;
  SEC_AUX_DATA& aux = GetAuxData();
  const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
  if (lpRect != NULL) {
    CRect rc(lpRect);
    ScreenToClient(rc);
    nIndex = InsertAtPoint(pBar, rc, rc.CenterPoint());
    // Reparented before TakeFromOldDockBar, which may destroy the old floating frame; a bar still
    // inside that frame would be destroyed with it.
    if (pBar->GetParent() != this) pBar->SetParent(this);
    pBar->SetWindowPos(NULL, rc.left, rc.top, 0, 0, nFlags);
  } else {
    m_bStructureChanged = TRUE;
    m_arrBars.Add(pBar);
    m_arrBars.Add(NULL);
    nIndex = (int)m_arrBars.GetSize() - 2;
    if (pBar->GetParent() != this) pBar->SetParent(this);
    pBar->SetWindowPos(NULL, -aux.cxBorder2, -aux.cyBorder2, 0, 0, nFlags);
  }
  TakeFromOldDockBar(pBar, nIndex, TRUE);
  // The bar itself is here now, so a placeholder that kept its place in this dock bar is stale.
  RemovePlaceholderOf((UINT)pBar->GetDlgCtrlID(), -1);
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
}

void SECDockBar::RestoreDockedBar(CControlBar* pBar, LPCRECT lpRect) {
  if (pBar == NULL || pBar->m_hWnd == NULL) return;
  CRect rectBar;
  pBar->GetWindowRect(rectBar);
  if (pBar->m_pDockBar == this && (lpRect == NULL || rectBar == *lpRect)) return;
  AdoptStyles(pBar);
  UINT nID = (UINT)pBar->GetDlgCtrlID();
  // A placeholder with this bar's ID marks where it was docked before. The bar takes over that
  // slot, and lpRect then only positions the window and does not choose the row.
  int nIndex = nID != 0 && nID < 0x10000 ? FindBar(reinterpret_cast<CControlBar*>((UINT_PTR)nID)) : -1;
  BOOL bHolder = nIndex > 0;
  if (bHolder) m_arrBars[nIndex] = pBar;
  // Read before the move, because the flags below hide a visible bar.
  BOOL bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
  if (pBar->GetParent() != this) pBar->SetParent(this);
  const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | (bVisible ? SWP_HIDEWINDOW : 0);
  if (lpRect != NULL) {
    CRect rc(lpRect);
    ScreenToClient(rc);
    if (!bHolder) nIndex = InsertAtPoint(pBar, rc, rc.CenterPoint());
    pBar->SetWindowPos(NULL, rc.left, rc.top, rc.Width() + 1, rc.Height(), nFlags);
  } else {
    if (!bHolder) {
      m_bStructureChanged = TRUE;
      m_arrBars.Add(pBar);
      m_arrBars.Add(NULL);
      nIndex = (int)m_arrBars.GetSize() - 2;
    }
    SEC_AUX_DATA& aux = GetAuxData();
    pBar->SetWindowPos(NULL, -aux.cxBorder2, -aux.cyBorder2, 0, 0, nFlags | SWP_NOSIZE);
  }
  // Shown again with the next layout, at its new size.
  if (bVisible) pBar->DelayShow(TRUE);
  TakeFromOldDockBar(pBar, nIndex, FALSE);
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
  // Comes last because RemoveBar, when the bar was already docked here, drops it from the queue
  // and clears m_pLastDocked.
  SetLastDocked(pBar);
}

void SECDockBar::DockBarAt(CControlBar* pBar, const SECDockPos& pos) {
  if (pBar == NULL || pBar->m_hWnd == NULL) return;
  AdoptStyles(pBar);
  if (pBar->m_pDockBar == this) {
    // Moving within this dock bar: out of the old place first, no placeholder.
    RemoveBar(pBar, -1, -1);
    pBar->m_pDockBar = NULL;
  }
  InsertAtRowPos(pBar, pos);
  if (pBar->GetParent() != this) pBar->SetParent(this);
  // After a move within this dock bar m_pDockBar is NULL and this only sets the new owner; a bar
  // from another dock bar is removed from there.
  TakeFromOldDockBar(pBar, FindBar(pBar), FALSE);
  int nIndex = FindBar(pBar);
  // As the anchor, the bar has its own share treated as a request, and its neighbours are rescaled
  // around it.
  if (nIndex > 0) NormalizeRow(GetRowStart(nIndex) + 1, pBar);
  m_pLastDocked = pBar;
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
}

int SECDockBar::DockBarAtRowPos(CControlBar* pBar, int nPos, int nRow) {
  SECDockPos pos = {nRow, nPos, 0};
  DockBarAt(pBar, pos);
  // This is the slot in the whole array, not the position within the row.
  return FindBar(pBar);
}

// An nAddPlaceHolder of 1 leaves the bar's ID in its slot, 0 removes the entry and also a
// placeholder of the bar, and -1 removes the entry but leaves placeholders alone. TRUE means that
// the floating frame was destroyed, after which this dock bar must not be touched; FALSE covers
// both an ordinary removal and a bar that was not found.
BOOL SECDockBar::RemoveBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder) {
  int nIndex = FindBar(pBar, nPosExclude);
  if (nIndex <= 0) return FALSE;
  if (IsOnlyBarInRow(pBar)) {
    int nStart = GetRowStart(nIndex), nEnd = GetRowEnd(nIndex);
    // IsOnlyBarInRow ignores hidden bars, but their entries keep the row in place, so the row
    // counts as gone only when no other bar is in it.
    BOOL bAlone = TRUE;
    for (int i = nStart + 1; i < nEnd; i++)
      if (i != nIndex && GetDockedControlBar(i) != NULL) bAlone = FALSE;
    if (bAlone) {
      QueueBeyond(nIndex);
      m_bStructureChanged = TRUE;
    }
  }
  UINT nID = pBar->m_hWnd != NULL ? (UINT)pBar->GetDlgCtrlID() : 0;
  if (nAddPlaceHolder == 1 && nID != 0 && nID < 0x10000) {
    m_arrBars[nIndex] = reinterpret_cast<void*>((UINT_PTR)nID);
    // One placeholder per bar: an older one wins.
    int nOld = FindBar(reinterpret_cast<CControlBar*>((UINT_PTR)nID), nIndex);
    if (nOld > 0) {
      m_arrBars.RemoveAt(nIndex);
      if (nIndex < (int)m_arrBars.GetSize() && m_arrBars[nIndex - 1] == NULL && m_arrBars[nIndex] == NULL)
        m_arrBars.RemoveAt(nIndex);
    }
  } else {
    m_arrBars.RemoveAt(nIndex);
    // Removing A from [empty, A, empty, B, empty] leaves two empty entries at the front; one is
    // dropped, giving [empty, B, empty].
    if (nIndex < (int)m_arrBars.GetSize() && m_arrBars[nIndex - 1] == NULL && m_arrBars[nIndex] == NULL)
      m_arrBars.RemoveAt(nIndex);
    if (nAddPlaceHolder != -1) RemovePlaceholderOf(nID, -1);
  }
  ForgetPendingRepaint(pBar);
  if (m_pLastDocked == pBar) m_pLastDocked = NULL;
  if (pBar->m_pDockBar == this) pBar->m_pDockBar = NULL;
  if (pBar->m_pDockContext == NULL || m_hWnd == NULL) return FALSE;
  CFrameWnd* pFrame = GetDockingFrame();
  // With no visible bar left, the floating frame is destroyed if it holds no bars at all and
  // merely hidden otherwise, because the hidden bars still live in it.
  if (m_bFloating && GetDockedVisibleCount() == 0 && pFrame != NULL) {
    if (GetDockedCount() == 0) {
      pFrame->DestroyWindow();  // this dock bar goes with its frame
      return TRUE;
    }
    pFrame->ShowWindow(SW_HIDE);
    return FALSE;
  }
  if (pFrame != NULL) pFrame->DelayRecalcLayout();
  return FALSE;
}

// ---- the drag tracker's feedback -----------------------------------------------------------------------------
CRect SECDockBar::CalcDragRect(CControlBar* pBar, const CRect& rectDrag, int x, int y, int& nRow, CRect& rectLast,
                               CPoint& ptLast) {
  // nRow, rectLast and ptLast carry the state from one call to the next, so the caller has to keep
  // them; an nRow that matches no row forces a fresh calculation.
  CRect rc = rectDrag;
  ScreenToClient(rc);
  int nIndex = FindInsertPoint(pBar, rc, rc.CenterPoint());
  // The insert point can lie one past the last entry, so it is brought back before the row is
  // looked up.
  nIndex = std::min(nIndex, (int)m_arrBars.GetSize() - 1);
  int nStart = nIndex > 0 ? GetRowStart(nIndex) : 0;
  int nThisRow = GetRowIndex(nStart + 1);
  int nOthers = 0;
  BOOL bInRow = FALSE;
  int nEnd = nStart + 1 < (int)m_arrBars.GetSize() ? GetRowEnd(nStart + 1) : nStart + 1;
  for (int i = nStart + 1; i < nEnd; i++) {
    CControlBar* pRowBar = GetDockedControlBar(i);
    if (pRowBar == NULL) continue;
    if (pRowBar == pBar) bInRow = TRUE;
    else nOthers++;
  }
  // Over the same shared row the last rectangle is only shifted by the cursor's travel. rectLast
  // and ptLast stay as they are, so travel is measured from the last full calculation: a left edge
  // of 100 at cursor 120 becomes 130 at cursor 150.
  if (nOthers > 0 && nThisRow == nRow)
    return CRect(rectLast.left + x - ptLast.x, rectLast.top + y - ptLast.y, rectLast.right + x - ptLast.x,
                 rectLast.bottom + y - ptLast.y);
  CRect rectResult = rectDrag;
  SECControlBar* pLib = AsLibraryBar(pBar);
  BOOL bHorz = IsHorzDock();
  // Bars with BARX_TOOLBAR_SIZING keep the dragged rectangle as it is.
  if (pLib == NULL || !(pLib->m_dwExStyle & BARX_TOOLBAR_SIZING)) {
    CRect rcDock;
    GetWindowRect(rcDock);
    if (nOthers == 0) {
      if (bHorz) {
        rectResult.left = rcDock.left;
        rectResult.right = rcDock.right;
      } else {
        rectResult.top = rcDock.top;
        rectResult.bottom = rcDock.bottom;
      }
    } else if (!bInRow) {
      float S = 0.0f;
      int T = 0;
      DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : (LM_VERTDOCK | LM_LENGTHY);
      for (int i = nStart + 1; i < nEnd; i++) {
        SECControlBar* pRowBar = AsLibraryBar(GetDockedControlBar(i));
        if (pRowBar == NULL || pRowBar->m_hWnd == NULL || !pRowBar->IsVisible()) continue;
        S += pRowBar->m_fPctWidth;
        CSize sz = pRowBar->CalcDynamicLayout(-1, dwMode);
        T = std::max(T, bHorz ? (int)sz.cy : (int)sz.cx);
      }
      if (S > 0.0f) {
        float fOwn = pLib != NULL ? pLib->m_fPctWidth : 1.0f;
        CSize szOwn = pBar->CalcDynamicLayout(-1, dwMode);
        T = std::max(T, bHorz ? (int)szOwn.cy : (int)szOwn.cx);
        // Predicts the share beside the row's present ones: 0.25 against a sum of 1 gives 0.2,
        // which is 200 pixels on a dock bar 1000 long.
        float fShare = fOwn / (S + fOwn);
        int K = (int)((float)(bHorz ? rcDock.Width() : rcDock.Height()) * fShare);
        // Shrink towards the cursor: along the row to K, across it to T.
        int nLen = bHorz ? rectDrag.Width() : rectDrag.Height();
        int nCur = bHorz ? x - rectDrag.left : y - rectDrag.top;
        int nCut = nLen - K;
        // The cut is split in proportion to the cursor's place, so the cursor keeps its relative
        // position: 400 cut to 200 with the cursor at 100 takes 50 before it and 150 after. The
        // product is formed in 64 bits to avoid overflow.
        int nBefore = nLen > 0 ? (int)((long long)nCut * nCur / nLen) : 0;
        int nThick = bHorz ? rectDrag.Height() : rectDrag.Width();
        int nCurAcross = bHorz ? y - rectDrag.top : x - rectDrag.left;
        int nCutAcross = nThick - T;
        int nAbove = nThick > 0 ? (int)((long long)nCutAcross * nCurAcross / nThick) : 0;
        if (bHorz) {
          rectResult.left += nBefore;
          rectResult.right -= nCut - nBefore;
          rectResult.top += nAbove;
          rectResult.bottom -= nCutAcross - nAbove;
        } else {
          rectResult.top += nBefore;
          rectResult.bottom -= nCut - nBefore;
          rectResult.left += nAbove;
          rectResult.right -= nCutAcross - nAbove;
        }
      }
    }
  }
  nRow = nThisRow;
  rectLast = rectResult;
  ptLast = CPoint(x, y);
  return rectResult;
}
