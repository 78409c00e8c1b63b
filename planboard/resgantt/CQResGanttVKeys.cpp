// CQResGanttVKeys.cpp - the keyboard of the resource Gantt (bar label formats, moving the
// selection from bar to bar and row to row, scrolling, previous and next job, alignment),
// locating a job, a resource row or a lot, and the right-button context menu with the
// work-pattern submenu of the day under the point.
//
// Invariants:
//   K1. Keys that run a command of the view send it as WM_COMMAND to the view, so they run
//       whatever handler and enabling rule the command has.
//   K2. Without write access the alignment keys do nothing and the context menu offers no
//       work-pattern submenu.
//   K3. The work-pattern submenu lists 16 codes at most (commands 33170 .. 33185); the code
//       behind each stays in m_strPatternCodes until the next menu.
#include "CQResGanttV.h"

#include <map>
#include <string>

#include "CData2Str.h"
#include "CQVelkm.h"
#include "GXRange.h"
#include "QVFieldText.h"
#include "QVMtoRes.h"
#include "QVResGanttMenuRes.h"
#include "QVShell.h"

namespace {

// Turns arrow keys, locate requests and right clicks into changes of the model's selection and
// anchor, then refreshes the view. Plain arrows end in SelectBarByKey, while Shift with an arrow
// moves the far end of the selection and leaves the anchor in place. Selection is a flag in the
// bar, and the paths that write m_nSelect directly call RecountSelection afterwards. The context
// menu works from m_ptContext, m_tmContext and m_strContextRes, which its handlers must set before
// ShowContextMenu and which GetContextTarget reads again.
bool ResGanttKeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

// The fallback keeps a menu item from appearing without text when the string resource cannot be
// loaded.
CString ResGanttKeyText(UINT nId, LPCSTR pszFallback) {
  CString s;
  if (!s.LoadString(nId)) s = pszFallback;
  return s;
}

template <size_t N>
CString ResGanttKeyField(const char (&field)[N]) {
  return CString(field, static_cast<int>(QVFieldLength(field)));
}

// The status bar of the view's frame.
void ResGanttKeyStatus(CQResGanttV& v, LPCSTR pszText) {
  // Without a window there is no frame to ask, so the text is dropped and the selection logic can
  // still run.
  if (v.m_hWnd == NULL) return;
  if (CFrameWnd* pFrame = v.GetParentFrame()) pFrame->SetMessageText(pszText);
}

// The first bar the keys can reach, in grid row order.
CQResourceLst* ResGanttKeyFirstBar(CQResGanttV& v, CQResGanttObj** ppRow) {
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; v.GetParam() != NULL && r <= v.GetRowCount(); ++r) {
    CQResGanttObj* pRow = v.RowAtGridRow(r);
    // The number EnsureRowGeometry takes is kept as text in this grid column. The call comes
    // before the search because reachability is judged on the row's prepared bars.
    v.EnsureRowGeometry(static_cast<int>(atol(v.GetValueRowCol(r, QVGANTT_FROZEN_COLS))));
    if (CQResourceLst* pBar = v.FirstReachableBar(pRow)) {
      *ppRow = pRow;
      return pBar;
    }
  }
  return NULL;
}

// The bar the keys start from: the anchor when it is selected, else the first selected bar.
CQResourceLst* ResGanttKeyCurrent(CQResGanttV& v, CQResGanttObj** ppRow) {
  // An anchor that has since been deselected does not count. The row is required as well, because
  // callers use it without a check of their own.
  if (v.Model().AnchorBar() != NULL && v.Model().AnchorBar()->m_nSelect != 0 && v.Model().AnchorRow() != NULL) {
    *ppRow = v.Model().AnchorRow();
    return v.Model().AnchorBar();
  }
  if (v.Model().SelBars().GetSize() > 0 && v.Model().SelRows().GetSize() > 0) {
    *ppRow = v.Model().SelRows()[0];
    return v.Model().SelBars()[0];
  }
  return NULL;
}

// The bars of one row between two bars (inclusive) in bar order.
void ResGanttKeySpan(const CQResGanttObj* pRow, const CQResourceLst* pA, const CQResourceLst* pB, int& nFrom,
                     int& nTo) {
  // The subtraction yields indexes only if both bars lie in this row's m_pBars array. Bars at 5
  // and 2 give the span 2 to 5.
  nFrom = static_cast<int>(pA - pRow->m_pBars);
  nTo = static_cast<int>(pB - pRow->m_pBars);
  if (nFrom > nTo) std::swap(nFrom, nTo);
}

}  // namespace

// ---- keys ---------------------------------------------------------------------------------

BOOL CQResGanttV::StepBarFormat(int nDirection) {
  const CString* formats[5] = {&m_set.strBarFmt, &m_set.strBarFmtN[0], &m_set.strBarFmtN[1], &m_set.strBarFmtN[2],
                               &m_set.strBarFmtN[3]};
  int nNext = m_nBarFmtIndex;
  for (int i = 0; i < 5; ++i) {
    // Adding 4 modulo 5 steps back by one without going negative: 0 becomes 4 and 3 becomes 2. The
    // fifth try lands on the starting index, so a lone filled format finds itself and the method
    // returns FALSE.
    nNext = (nNext + (nDirection < 0 ? 4 : 1)) % 5;
    if (!formats[nNext]->IsEmpty()) break;
  }
  if (formats[nNext]->IsEmpty()) nNext = 0;  // none set: the first
  const BOOL bChanged = nNext != m_nBarFmtIndex;
  m_nBarFmtIndex = nNext;
  m_set.strCurBarFmt = *formats[nNext];
  return bChanged;
}

void CQResGanttV::ClearSelectionByKey() {
  m_model.ClearSelection();
  // The anchor is kept apart from the selection, so it has to be dropped too; the jumps that read
  // the anchor then find none.
  m_model.SetAnchor(NULL, NULL);
  CString strSummary;
  GetSelectionSummary(strSummary);
  MarkCandidateRows();
  ResGanttKeyStatus(*this, "");
}

void CQResGanttV::SelectBarByKey(CQResGanttObj* pRow, CQResourceLst* pBar) {
  if (pRow == NULL || pBar == NULL) return;
  // The flags of all rows are wiped first, so the toggle below starts from an unselected bar.
  for (INT_PTR i = 0; i < m_model.Rows().GetSize(); ++i)
    for (int b = 0; b < m_model.Rows()[i]->m_nBars; ++b) m_model.Rows()[i]->m_pBars[b].m_nSelect = 0;
  m_model.ToggleBar(pBar, pBar->m_nSegs > 0 ? pBar->GetSegment(0) : NULL);
  // If the toggle left the bar unselected, it is selected here, since ResGanttKeyCurrent ignores
  // an anchor whose flag is 0 and the next arrow key would lose its starting point.
  if (pBar->m_nSelect == 0) pBar->m_nSelect = 1;
  m_model.SetAnchor(pBar, pRow);
  m_model.RecountSelection();
  MarkCandidateRows();
  // The text is built on the first visit and stays in the bar, so later visits reuse it unless it
  // came out empty.
  if (pBar->m_strTip.IsEmpty() && pBar->m_pJob != NULL) {
    CData2Str conv;
    conv.ConvertFieldText(pBar->m_strTip, NULL, m_set.strTBarFmt + " " + m_set.strTBarFmt2, m_pMasterKeys,
                          pBar->m_pResource, pBar->m_pJob, pBar->m_pOrder, pBar->m_pResult, pBar->m_pLot,
                          pBar->m_pAssign, FALSE, m_set.strBfDanStr, m_set.strAfDanStr, NULL);
  }
  ResGanttKeyStatus(*this, pBar->m_strTip);
  MakeBarVisible(pBar);
  const long nGridRow = GridRowOf(pRow);
  // A row that is not shown in the grid gives a number below the first data row; the bar is then
  // selected without moving the grid's current cell.
  if (nGridRow >= QVGANTT_FIRST_DATA_ROW) {
    MakeGridRowVisible(static_cast<DWORD>(nGridRow));
    SetCurrentCell(static_cast<DWORD>(nGridRow), GetLeftCol(), 0);
  }
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQResGanttV::StepBarInRow(int nDirection) {
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pBar = ResGanttKeyCurrent(*this, &pRow);
  if (pBar == NULL) {
    // With nothing selected, left and right both begin at the first reachable bar of the grid.
    pBar = ResGanttKeyFirstBar(*this, &pRow);
  } else {
    // A row outside the grid passes -1, so that no cell is read for it.
    EnsureRowGeometry(static_cast<int>(GridRowOf(pRow) >= 0 ? atol(GetValueRowCol(GridRowOf(pRow), QVGANTT_FROZEN_COLS)) : -1));
    pBar = StepReachableBar(pRow, pBar, nDirection);
  }
  // At the end of the row there is no further bar, and the selection stays as it was.
  if (pBar != NULL) SelectBarByKey(pRow, pBar);
}

void CQResGanttV::StepBarToRow(int nDirection) {
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pCur = ResGanttKeyCurrent(*this, &pRow);
  if (pCur == NULL) {
    CQResourceLst* pFirst = ResGanttKeyFirstBar(*this, &pRow);
    if (pFirst != NULL) SelectBarByKey(pRow, pFirst);
    return;
  }
  const long nFrom = GridRowOf(pRow);
  if (nFrom < QVGANTT_FIRST_DATA_ROW) return;
  // Rows without a reachable bar that overlaps the current one in time are passed over. If the
  // loop runs off the grid, the selection is unchanged.
  for (long r = nFrom + nDirection; r >= QVGANTT_FIRST_DATA_ROW && r <= static_cast<long>(GetRowCount()); r += nDirection) {
    CQResGanttObj* pNext = RowAtGridRow(static_cast<DWORD>(r));
    if (pNext == NULL) continue;
    EnsureRowGeometry(static_cast<int>(atol(GetValueRowCol(static_cast<DWORD>(r), QVGANTT_FROZEN_COLS))));
    CQResourceLst* pBest = NULL;
    long long nBest = 0;
    for (int b = 0; b < pNext->m_nBars; ++b) {
      CQResourceLst* p = &pNext->m_pBars[b];
      // Touching is not overlapping: against a current bar from 10 to 20, a bar from 20 to 30 is
      // refused and one from 19 to 30 is accepted.
      if (!IsBarReachable(p) || !(p->m_tmStart < pCur->m_tmEnd && p->m_tmEnd > pCur->m_tmStart)) continue;
      const long long d = p->m_tmStart > pCur->m_tmStart ? p->m_tmStart - pCur->m_tmStart : pCur->m_tmStart - p->m_tmStart;
      // The closest start wins, and the strict comparison keeps the lower index on a tie. From a
      // start of 10, bars starting at 8 and 12 are both 2 away, so the one met first is kept.
      if (pBest == NULL || d < nBest) pBest = p, nBest = d;
    }
    if (pBest != NULL) {
      SelectBarByKey(pNext, pBest);
      return;
    }
  }
}

void CQResGanttV::GrowSelectionInRow(int nDirection) {
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pAnchor = ResGanttKeyCurrent(*this, &pRow);
  if (pAnchor == NULL) return;
  // The selected run of the current row around the anchor; its far end moves by one bar.
  int nFirst = static_cast<int>(pAnchor - pRow->m_pBars), nLast = nFirst;
  while (nFirst > 0 && pRow->m_pBars[nFirst - 1].m_nSelect != 0) --nFirst;
  while (nLast + 1 < pRow->m_nBars && pRow->m_pBars[nLast + 1].m_nSelect != 0) ++nLast;
  const int nAnchor = static_cast<int>(pAnchor - pRow->m_pBars);
  // Picks the end that moves. With the anchor at 3 and a run from 3 to 5, both directions take 5;
  // with a run from 1 to 3 both take 1. If the run reaches past the anchor on both sides, the end
  // lying in the key's direction is taken.
  CQResourceLst* pEnd = &pRow->m_pBars[nDirection > 0 ? (nLast > nAnchor || nFirst == nAnchor ? nLast : nFirst)
                                                        : (nFirst < nAnchor || nLast == nAnchor ? nFirst : nLast)];
  // Moving away from the anchor grows the run, moving towards it shrinks it. With the anchor at 3
  // and the end at 5, right goes on to 6 and left falls back to 4. A lone anchor grows either way.
  const bool bGrow = (nDirection > 0) == (pEnd - pRow->m_pBars >= nAnchor) || pEnd == pAnchor;
  if (bGrow) {
    CQResourceLst* pNew = StepReachableBar(pRow, pEnd, nDirection);
    // No flag has been changed yet, so a blocked step leaves the selection whole.
    if (pNew == NULL) return;
    pEnd = pNew;
  } else {
    pEnd->m_nSelect = 0;
    pEnd = StepReachableBar(pRow, pEnd, nDirection);
    if (pEnd == NULL) pEnd = pAnchor;
  }
  int nFrom = 0, nTo = 0;
  ResGanttKeySpan(pRow, pAnchor, pEnd, nFrom, nTo);
  // Taking the start of the first bar and the end of the last relies on the row's bars standing in
  // time order.
  __time64_t tmS = pRow->m_pBars[nFrom].m_tmStart, tmE = pRow->m_pBars[nTo].m_tmEnd;
  for (int b = 0; b < pRow->m_nBars; ++b) {
    CQResourceLst* p = &pRow->m_pBars[b];
    const bool bIn = b >= nFrom && b <= nTo && IsBarReachable(p);
    // Unreachable bars inside the span are deselected along with those outside it. Bars already
    // selected are left alone, as a toggle could switch them off.
    if (!bIn) p->m_nSelect = 0;
    else if (p->m_nSelect == 0) m_model.ToggleBar(p, p->m_nSegs > 0 ? p->GetSegment(0) : NULL);
  }
  // The other selected rows follow the time range.
  for (INT_PTR i = 0; i < m_model.SelRows().GetSize(); ++i)
    if (m_model.SelRows()[i] != pRow && (i == 0 || m_model.SelRows()[i] != m_model.SelRows()[i - 1]))
      SelectBarsInWindow(m_model.SelRows()[i], tmS, tmE);
  m_model.RecountSelection();
  CString strSummary;
  GetSelectionSummary(strSummary);
  ResGanttKeyStatus(*this, strSummary);
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQResGanttV::GrowSelectionToRow(int nDirection) {
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pAnchor = ResGanttKeyCurrent(*this, &pRow);
  DWORD nFirst = 0, nLast = 0;
  if (pAnchor == NULL || !GetSelectionGridRows(nFirst, nLast)) return;
  // The time range of the anchor row's selected bars stays; the far row edge moves.
  __time64_t tmS = pAnchor->m_tmStart, tmE = pAnchor->m_tmEnd;
  for (int b = 0; b < pRow->m_nBars; ++b)
    if (pRow->m_pBars[b].m_nSelect != 0) {
      // The range is widened over gaps: selected bars from 10 to 20 and from 30 to 40 give 10 to
      // 40, and that whole range is applied to the added row.
      tmS = std::min(tmS, pRow->m_pBars[b].m_tmStart);
      tmE = std::max(tmE, pRow->m_pBars[b].m_tmEnd);
    }
  const long nAnchor = GridRowOf(pRow);
  // The same choice of end as within a row, made on grid rows. With the anchor on row 6 and rows 6
  // to 8 selected, Down adds row 9 and Up clears row 8.
  long nFar = nDirection > 0 ? (static_cast<long>(nLast) > nAnchor || static_cast<long>(nFirst) == nAnchor ? nLast : nFirst)
                             : (static_cast<long>(nFirst) < nAnchor || static_cast<long>(nLast) == nAnchor ? nFirst : nLast);
  const bool bGrow = nFar == nAnchor || (nDirection > 0) == (nFar > nAnchor);
  if (bGrow) {
    const long nNew = nFar + nDirection;
    // At the edge of the grid the method leaves before it has touched a flag.
    if (nNew < QVGANTT_FIRST_DATA_ROW || nNew > static_cast<long>(GetRowCount())) return;
    if (CQResGanttObj* p = RowAtGridRow(static_cast<DWORD>(nNew))) {
      EnsureRowGeometry(static_cast<int>(atol(GetValueRowCol(static_cast<DWORD>(nNew), QVGANTT_FROZEN_COLS))));
      SelectBarsInWindow(p, tmS, tmE);
    }
    MakeGridRowVisible(static_cast<DWORD>(nNew));
  } else if (CQResGanttObj* p = RowAtGridRow(static_cast<DWORD>(nFar))) {
    // Shrinking clears the whole far row, including bars that lie outside the time range.
    for (int b = 0; b < p->m_nBars; ++b) p->m_pBars[b].m_nSelect = 0;
  }
  m_model.RecountSelection();
  CString strSummary;
  GetSelectionSummary(strSummary);
  ResGanttKeyStatus(*this, strSummary);
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQResGanttV::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool bShift = ResGanttKeyDown(VK_SHIFT), bCtrl = ResGanttKeyDown(VK_CONTROL);
  switch (nChar) {
    case VK_TAB:
      StepBarFormat(bShift ? -1 : 1);
      DataGetAndGridMake(FALSE);
      break;
    case VK_ESCAPE: ClearSelectionByKey(); break;
    case VK_PRIOR:
    // The page keys are turned into line scrolls, so one press moves the grid by a line rather
    // than a page.
    case VK_NEXT: PostMessage(WM_VSCROLL, nChar == VK_PRIOR ? SB_LINEUP : SB_LINEDOWN, 0); break;
    case VK_LEFT:
    case VK_RIGHT:
      // Ctrl with left or right is acted on in OnKeyUp. Handling it here as well would move the
      // selection before that command runs.
      if (bCtrl) break;
      if (bShift) {
        // Growing needs a selection to start from; a plain arrow without one picks the first
        // reachable bar instead.
        if (m_model.SelBars().GetSize() > 0) GrowSelectionInRow(nChar == VK_RIGHT ? 1 : -1);
      } else {
        StepBarInRow(nChar == VK_RIGHT ? 1 : -1);
      }
      break;
    case VK_UP:
    case VK_DOWN:
      if (bCtrl) break;
      if (bShift) {
        if (m_model.SelBars().GetSize() > 0) GrowSelectionToRow(nChar == VK_DOWN ? 1 : -1);
      } else {
        StepBarToRow(nChar == VK_DOWN ? 1 : -1);
      }
      break;
    default: CQGanttView::OnKeyDown(nChar, nRepCnt, nFlags); break;
  }
  m_nDragMode = 0;
}

// Alt with Page Up / Page Down scrolls the time columns by one column.
void CQResGanttV::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if ((nChar == VK_PRIOR || nChar == VK_NEXT) && GetParam() != NULL && m_nColCount > 0) {
    const DWORD nLeft = GetLeftCol();
    if (nChar == VK_PRIOR && nLeft > QVGANTT_FIRST_TIME_COL) SetLeftCol(nLeft - 1);
    // The last time column may become the leftmost one, but nothing beyond it. If the time columns
    // began at 5 and there were 10, the left column could go up to 14.
    if (nChar == VK_NEXT && nLeft + 1 < static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + m_nColCount)) SetLeftCol(nLeft + 1);
    m_nDragMode = 0;
    return;
  }
  CQGanttView::OnSysKeyDown(nChar, nRepCnt, nFlags);
  m_nDragMode = 0;
}

void CQResGanttV::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if ((nChar == VK_LEFT || nChar == VK_RIGHT) && ResGanttKeyDown(VK_CONTROL)) {
    const bool bRight = nChar == VK_RIGHT;
    // With Ctrl held, Windows reports Alt combinations as ordinary key messages, so Ctrl+Alt with
    // an arrow arrives here and Alt alone arrives in OnSysKeyUp.
    if (ResGanttKeyDown(VK_MENU)) {
      if (m_model.SelBars().GetSize() > 0 && IsPlanWritable()) SendMessage(WM_COMMAND, bRight ? 32854 : 32853);
      return;
    }
    // One job: one bar, or every selected bar of the same job.
    bool bOneJob = m_model.SelBars().GetSize() > 0;
    // A single selected bar skips this loop and passes even without a job; from two bars on, a
    // missing job refuses the command.
    for (INT_PTR i = 1; bOneJob && i < m_model.SelBars().GetSize(); ++i) {
      const _job* a = m_model.SelBars()[0]->m_pJob;
      const _job* b = m_model.SelBars()[i]->m_pJob;
      // The comparison is bounded by the field size, so a code that fills its field needs no
      // terminating zero.
      bOneJob = a != NULL && b != NULL && strncmp(a->JOBCODE, b->JOBCODE, sizeof(a->JOBCODE)) == 0;
    }
    if (bOneJob) SendMessage(WM_COMMAND, bRight ? 33047 : 33046);
    return;
  }
  CQGanttView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CQResGanttV::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if ((nChar == VK_LEFT || nChar == VK_RIGHT) && !ResGanttKeyDown(VK_CONTROL)) {
    // Alt alone also demands that no selected job is counted as time-fixed. The key is consumed
    // even when the command is not sent.
    if (m_model.SelBars().GetSize() > 0 && m_model.SelCounts().nTimeFixed == 0 && IsPlanWritable())
      SendMessage(WM_COMMAND, nChar == VK_RIGHT ? 32854 : 32853);
    return;
  }
  CQGanttView::OnSysKeyUp(nChar, nRepCnt, nFlags);
}

// ---- locate -------------------------------------------------------------------------------

// A jump's key: the job by its code, the row of a resource, or the bars of a lot.
BOOL CQResGanttV::Locate(const QVJumpKey& key) {
  switch (key.nMode) {
    case QVJumpKey::MODE_JOB:
      // The code travels as a pointer inside LPARAM, so the string has to outlive the call; the
      // key's own string does.
      return OnFindJob(0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(key.strKey))) != 0;
    case QVJumpKey::MODE_RESOURCE: {
      BOOL bFound = FALSE;
      // The overload called below returns nothing, so column 1 is searched here to learn whether
      // the resource is shown. That call is made even without a match and then just removes the
      // old row selection.
      for (DWORD r = QVGANTT_FIRST_DATA_ROW; GetParam() != NULL && r <= GetRowCount() && !bFound; ++r)
        bFound = GetValueRowCol(r, 1) == key.strKey;
      Locate(2, key.strKey);
      return bFound;
    }
    case QVJumpKey::MODE_LOT:
      Locate(0, key.strKey);
      // The lot search clears the selection first, so a bar selected now can only come from this
      // lot.
      return m_model.SelBars().GetSize() > 0;
    default: return FALSE;
  }
}

// Kind 1 finds a job and 2 a resource row; other values are treated as a lot. A null code is
// searched as an empty one.
void CQResGanttV::Locate(int nKind, LPCSTR pszCode) {
  const CString strCode = pszCode != NULL ? pszCode : "";
  if (nKind == 1) {
    OnFindJob(0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strCode)));
    return;
  }
  if (GetParam() == NULL) return;
  if (nKind == 2) {
    // Without data rows the range would end before it starts, so nothing is deselected.
    if (GetRowCount() >= QVGANTT_FIRST_DATA_ROW)
      SelectRange(CGXRange().SetRows(QVGANTT_FIRST_DATA_ROW, GetRowCount()), FALSE, FALSE);
    for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r) {
      if (GetValueRowCol(r, 1) != strCode) continue;
      SelectRange(CGXRange().SetRows(r), TRUE, FALSE);
      MakeGridRowVisible(r);
      break;
    }
    Redraw(GX_INVALIDATE);
    return;
  }
  // A lot: its bars selected; of those on a resource other than 'E' and 'S' the earliest
  // becomes the pressed bar.
  m_model.ClearSelection();
  m_model.SetAnchor(NULL, NULL);
  for (INT_PTR i = 0; i < m_model.Rows().GetSize(); ++i) {
    CQResGanttObj* pRow = m_model.Rows()[i];
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (pBar->m_pJob == NULL || !QVFieldEquals(pBar->m_pJob->LOTCODE, strCode)) continue;
      pBar->m_nSelect = 1;
      // A bar without an assignment gets a zero kind and may therefore become the anchor.
      const char chKind = pBar->m_pAssign != NULL ? pBar->m_pAssign->RESTYPE[0] : '\0';
      if (chKind == 'E' || chKind == 'S') continue;
      // Starts of 30, 10 and 20 leave the bar at 10 as anchor; equal starts keep the one found
      // first.
      if (m_model.AnchorBar() == NULL || pBar->m_tmStart < m_model.AnchorBar()->m_tmStart) {
        m_model.SetAnchor(pBar, pRow);
      }
    }
  }
  m_model.RecountSelection();
  MarkCandidateRows();
  // A lot that lies entirely on kinds 'E' and 'S' has selected bars but no anchor, and the view is
  // then not scrolled.
  if (m_model.AnchorBar() != NULL) {
    const long nRow = GridRowOf(m_model.AnchorRow());
    if (nRow >= QVGANTT_FIRST_DATA_ROW) MakeGridRowVisible(static_cast<DWORD>(nRow));
    MakeBarVisible(m_model.AnchorBar());
  }
  Redraw(GX_INVALIDATE);
}

// ---- context menu -------------------------------------------------------------------------

BOOL CQResGanttV::IsExtensionMenuOn() {
  QVShell* pShell = QVShellOf(this);
  return pShell != NULL && pShell->IsExtensionContextOn();
}

void CQResGanttV::QVProgramHost::GetShiftRows(const _shifts*& pRows, int& nRows) {
  pRows = NULL;
  nRows = 0;
  if (m_view.m_pMasterSet == NULL) return;
  // The pointer leads into the master set's own array, so the caller must neither free it nor keep
  // it beyond a change of that array.
  pRows = m_view.m_pMasterSet->m_shifts.GetData();
  nRows = m_view.m_pMasterSet->m_shifts.GetCount();
}

BOOL CQResGanttV::HitContextPoint(CPoint point, DWORD& nRow, DWORD& nCol, CString& strResource, __time64_t& tTime) {
  strResource.Empty();
  tTime = 0;
  nRow = nCol = 0;
  if (GetParam() == NULL || m_hWnd == NULL || HitTest(point, &nRow, &nCol) == GX_NOHIT) return FALSE;
  if (nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  if (CQResGanttObj* pRow = RowAtGridRow(nRow)) strResource = pRow->GetCode();
  // A time of 0 means that the point has none, which BuildContextMenu tests before it offers the
  // calendar submenu.
  if (nCol >= QVGANTT_FIRST_TIME_COL && !GetRowAndTimeAtPoint(NULL, &tTime, point)) tTime = 0;
  return TRUE;
}

BOOL CQResGanttV::GetContextTarget(CString& strResource, __time64_t& tTime) {
  DWORD nRow = 0, nCol = 0;
  CString strRowRes;
  __time64_t tPoint = 0;
  if (!HitContextPoint(m_ptContext, nRow, nCol, strRowRes, tPoint)) return FALSE;
  // Values noted by a keyboard menu take precedence over those under the point. The point must hit
  // the grid in either case.
  strResource = m_strContextRes.IsEmpty() ? strRowRes : m_strContextRes;
  tTime = m_tmContext != 0 ? m_tmContext : tPoint;
  return TRUE;
}

void CQResGanttV::ListWorkPatternCodes(const _shifts* pRows, int nRows, CStringArray& codes, int& nGroups) {
  codes.RemoveAll();
  nGroups = 0;
  // Each group once, marked by its first row.
  std::map<std::string, bool> groups;
  for (int i = 0; pRows != NULL && i < nRows; ++i) {
    const CString strGroup = ResGanttKeyField(pRows[i].SHIFTGROUPCODE);
    // The first row of a group decides whether the group is hidden; marks on its later rows are
    // not looked at.
    if (!strGroup.IsEmpty() && groups.find(static_cast<LPCSTR>(strGroup)) == groups.end())
      groups[static_cast<LPCSTR>(strGroup)] = pRows[i].EXTEND[0] == 'x';
  }
  // The map hands out the groups in code order, whereas the single codes below follow in row
  // order. Both share the 16 places, so 3 groups leave room for 13 codes.
  for (const auto& g : groups)
    if (!g.second && codes.GetSize() < 16) {
      codes.Add(g.first.c_str());
      ++nGroups;
    }
  for (int i = 0; pRows != NULL && i < nRows && codes.GetSize() < 16; ++i) {
    const CString strCode = ResGanttKeyField(pRows[i].SHIFTCODE);
    if (!strCode.IsEmpty() && pRows[i].EXTEND[0] != 'x') codes.Add(strCode);
  }
}

BOOL CQResGanttV::BuildContextMenu(CMenu& menu, CPoint point, BOOL bScale) {
  if (!menu.LoadMenu(IDR_QRG_CONTEXT)) return FALSE;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == NULL) return FALSE;
  if (m_model.SelBars().GetSize() == 1) {
    const CString strRef1 = ResGanttKeyText(IDS_QRG_MENU_REFERENCE, "参照");
    const CString strRef2 = ResGanttKeyText(IDS_QRG_MENU_REFERENCE2, "参照");
    // Items that open a submenu have no command number, so they are recognised by their text and
    // enabled by position.
    for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i) {
      CString strItem;
      pPopup->GetMenuString(i, strItem, MF_BYPOSITION);
      if (strItem == strRef1 || strItem == strRef2) pPopup->EnableMenuItem(i, MF_BYPOSITION | MF_ENABLED);
    }
  }
  if (m_pHost->IsExtensionMenuOn()) {
    pPopup->AppendMenu(MF_SEPARATOR);
    pPopup->AppendMenu(MF_STRING | (m_model.AnchorBar() != NULL ? MF_ENABLED : MF_GRAYED), ID_QRG_EXTENSION,
                       ResGanttKeyText(IDS_QRG_MENU_EXTENSION, "拡張コマンド"));
  }
  // From here on TRUE means that the menu can be shown, with or without the calendar submenu.
  if (bScale || !IsPlanWritable()) return TRUE;
  DWORD nRow = 0, nCol = 0;
  CString strRes;
  __time64_t tPoint = 0;
  if (!HitContextPoint(point, nRow, nCol, strRes, tPoint) || nRow < QVGANTT_FIRST_DATA_ROW ||
      nCol < QVGANTT_FIRST_TIME_COL || tPoint == 0)
    return TRUE;
  const __time64_t tCell = m_tmContext != 0 ? m_tmContext : tPoint;
  const int nOffset = CQCalendarEdit::DateChangeOffset(m_strDateSep);
  CMenu sub;
  if (!sub.CreatePopupMenu()) return TRUE;
  sub.AppendMenu(MF_STRING, QVCAL_CMD_HOLIDAY, ResGanttKeyText(IDS_QCAL_HOLIDAY, "休日"));
  sub.AppendMenu(MF_SEPARATOR);
  const _shifts* pRows = NULL;
  int nRows = 0, nGroups = 0;
  GetShiftRows(pRows, nRows);
  CStringArray codes;
  ListWorkPatternCodes(pRows, nRows, codes, nGroups);
  // The unused places are blanked, so a code from an earlier menu cannot remain behind a command.
  for (int i = 0; i < 16; ++i) m_strPatternCodes[i] = i < codes.GetSize() ? codes[i] : CString();
  for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
    // The command's distance from QVCAL_CMD_SHIFT_FIRST is the index into m_strPatternCodes, so
    // the two must be filled in the same order.
    sub.AppendMenu(MF_STRING, QVCAL_CMD_SHIFT_FIRST + static_cast<UINT>(i), codes[i]);
    // The line falls after the last group: with 2 groups it follows index 1. When groups fill the
    // 16 places, no codes come after them and it is left out.
    if (i + 1 == nGroups && nGroups < 16) sub.AppendMenu(MF_SEPARATOR);
  }
  sub.AppendMenu(MF_SEPARATOR);
  sub.AppendMenu(MF_STRING, QVCAL_CMD_OTHERS, "&Others...");
  sub.AppendMenu(MF_SEPARATOR);
  sub.AppendMenu(MF_STRING, QVCAL_CMD_NONE, ResGanttKeyText(IDS_QRG_MENU_DELETE_RECORD, "レコード削除"));
  CString strTitle = ResGanttKeyText(IDS_QRG_MENU_DETAIL_CALENDAR, "詳細カレンダー");
  struct tm tmDay;
  // The date shown is that of the working day. With an offset of 21600 seconds, a cell at 03:00 on
  // the 5th is titled with the 4th.
  const __time64_t tDay = tCell - nOffset;
  char szDate[16] = {};
  if (_localtime64_s(&tmDay, &tDay) == 0) strftime(szDate, sizeof(szDate), "(%m/%d)", &tmDay);
  strTitle += szDate;
  // Detach passes the submenu's handle to the popup, which destroys it with itself; otherwise the
  // destructor of sub would destroy a menu still in use.
  pPopup->InsertMenu(3, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub.Detach()), strTitle);
  return TRUE;
}

void CQResGanttV::ShowContextMenu(CPoint point, BOOL bScale) {
  // The menu takes the planner's eye, and its command may lead elsewhere: the tip goes.
  m_barTip.Hide();
  CMenu menu;
  if (!BuildContextMenu(menu, point, bScale)) return;
  // The menu is built from the client point, while tracking needs screen coordinates, hence the
  // copy.
  CPoint ptScreen = point;
  if (m_hWnd != NULL) ClientToScreen(&ptScreen);
  m_pHost->TrackContextMenu(menu.GetSubMenu(0), ptScreen);
  menu.DestroyMenu();
}

void CQResGanttV::TrackContextMenu(CMenu* pPopup, CPoint ptScreen) {
  if (pPopup == NULL) return;
  // The main window is preferred as owner, so the chosen command enters through the frame's
  // command routing.
  CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : this;
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner);
}

void CQResGanttV::OnRButtonDown(UINT, CPoint point) {
  m_ptContext = point;
  // The flag is lowered before the early return and raised just where a menu is shown below.
  // OnContextMenu uses it to swallow the message that follows the same click.
  m_bMenuFromButton = FALSE;
  if (m_nDragMode != 0 || ::GetCapture() != NULL) return;
  // The hover step finds the bar under the cursor (and shows its text).
  HoverMove(point);
  if (m_hWnd != NULL) SetForegroundWindow();
  DWORD nRow = 0, nCol = 0;
  CString strRes;
  __time64_t tPoint = 0;
  const BOOL bHit = HitContextPoint(point, nRow, nCol, strRes, tPoint);
  // Above the data rows lies the time scale: its menu comes without the calendar submenu and
  // leaves selection and anchor alone.
  if (bHit && nRow < QVGANTT_FIRST_DATA_ROW && nCol >= QVGANTT_FIRST_TIME_COL) {
    m_bMenuFromButton = TRUE;
    ShowContextMenu(point, TRUE);
    return;
  }
  CQResGanttObj* pRow = m_pHoverRow;
  QVResSegment* pSeg = m_pHoverSeg;
  CQResourceLst* pBar = m_pHoverBar;
  // A click on an unselected bar makes it the sole selection. A click on a selected one keeps the
  // group and just moves the anchor, so that the menu can act on the whole group.
  if (pBar != NULL && pBar->m_nSelect == 0) {
    for (INT_PTR i = 0; i < m_model.Rows().GetSize(); ++i)
      for (int b = 0; b < m_model.Rows()[i]->m_nBars; ++b) m_model.Rows()[i]->m_pBars[b].m_nSelect = 0;
    m_model.ToggleBar(pBar, pSeg);
    m_model.SetAnchor(pBar, pRow);
    m_model.RecountSelection();
    Invalidate(FALSE);
  } else if (pBar == NULL) {
    m_model.ClearSelection();
    m_model.SetAnchor(NULL, NULL);
    Invalidate(FALSE);
  } else {
    m_model.SetAnchor(pBar, pRow);
  }
  MarkCandidateRows();
  // A right click takes its time and resource from the point. Values left by a keyboard menu would
  // otherwise win in GetContextTarget.
  m_tmContext = 0;
  m_strContextRes.Empty();
  m_bMenuFromButton = TRUE;
  ShowContextMenu(point, FALSE);
}

BOOL CQResGanttV::OnGridRButtonDown(UINT nFlags, CPoint point) {
  OnRButtonDown(nFlags, point);
  return TRUE;
}

void CQResGanttV::OnContextMenu(CWnd*, CPoint point) {
  // Windows sends -1, -1 when the menu is asked for from the keyboard, so a place has to be
  // chosen: the first selected bar, else the current cell, else the corner.
  if (point.x == -1 && point.y == -1) {
    m_tmContext = 0;
    m_strContextRes.Empty();
    if (m_model.SelBars().GetSize() == 0 || m_model.SelBars()[0] == NULL) {
      DWORD nRow = 0, nCol = 0;
      if (GetParam() != NULL && GetCurrentCell(nRow, nCol)) point = CalcRectFromRowCol(nRow, nCol).TopLeft();
      else point = CPoint(0, 0);
    } else {
      const CQResourceLst* pBar = m_model.SelBars()[0];
      point = CPoint(pBar->m_nLeft, pBar->m_nTop);
      // The time and resource are taken from the job and its row, because the bar's corner on the
      // screen need not match them exactly.
      if (pBar->m_pJob != NULL) m_tmContext = pBar->m_pJob->JOBSTART;
      if (m_model.SelRows().GetSize() > 0 && m_model.SelRows()[0] != NULL)
        m_strContextRes = m_model.SelRows()[0]->GetCode();
    }
  } else {
    // The menu of a right click was shown by the button already.
    if (m_bMenuFromButton) {
      // The flag serves for one message, so the next request is not swallowed.
      m_bMenuFromButton = FALSE;
      return;
    }
    // This message carries screen coordinates, while the hit test and m_ptContext work in client
    // ones.
    ScreenToClient(&point);
  }
  m_ptContext = point;
  ShowContextMenu(point, FALSE);
}
