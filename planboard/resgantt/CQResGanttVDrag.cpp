// CQResGanttVDrag.cpp - editing jobs by mouse on the resource Gantt: the press that selects
// and starts a drag, the hover with its cursor and text, the drag with its outlines and
// auto-scroll, and the release that hands the drop to the model's edit (CQResGanttModelEdit.cpp),
// which has this window rebuild its grid and show the reselected jobs afterwards.
#include "CQResGanttV.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "AfxTracker.h"
#include "CData2Str.h"
#include "CQHint.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "GXRange.h"
#include "QVJobDragRules.h"
#include "QVFieldText.h"

namespace {

// Accepts NULL, so HoverMove can pass the hovered row without testing it first.
bool ResGanttDragIsSubRow(const CQResGanttObj* pRow) {
  return pRow != NULL && pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] == 'S';
}

// A rectangle drawn inverted (drawn again, it is gone).
void ResGanttDragInvert(CDC& dc, const CRect& rc) {
  // The null brush leaves the inside alone, so only the frame is inverted. Pen mode and brush are
  // put back before the caller's device context is released.
  const int nOld = dc.SetROP2(R2_NOT);
  CGdiObject* pOld = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(rc);
  if (pOld != NULL) dc.SelectObject(pOld);
  dc.SetROP2(nOld);
}

// A resource number of 0 asks for the system cursor directly; the same cursor stands in when the
// program's own one cannot be loaded.
HCURSOR ResGanttDragCursor(int nResource, LPCSTR pszFallback) {
  HCURSOR h = nResource != 0 ? ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nResource)) : NULL;
  return h != NULL ? h : ::LoadCursorA(NULL, pszFallback);
}
}  // namespace

// ---- seams -------------------------------------------------------------------------------
DWORD CQResGanttV::QVProgramHost::DragTickCount() { return ::GetTickCount(); }

BOOL CQResGanttV::QVProgramHost::IsDragButtonDown() {
  // GetAsyncKeyState reports the physical buttons, so with swapped buttons the user's main button
  // is the right one. The high bit says that it is down now.
  const int nButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (::GetAsyncKeyState(nButton) & 0x8000) != 0;
}

void CQResGanttV::QVProgramHost::DragPause(DWORD nMs) { ::Sleep(nMs); }

// ---- hit tests ---------------------------------------------------------------------------
BOOL CQResGanttV::DragCellAt(CPoint pt, DWORD& nRow, CQResGanttObj*& pRow, __time64_t& tm) {
  // The outputs are cleared first, so a caller that ignores a FALSE does not work with old values.
  nRow = 0;
  pRow = NULL;
  tm = 0;
  if (GetParam() == NULL || GetRowCount() < QVGANTT_FIRST_DATA_ROW) return FALSE;
  DWORD r = 0, c = 0;
  // Only data cells in the time columns count; headings, text columns and other parts of the grid
  // are refused, and the press handler leaves those to the base class.
  if (HitTest(pt, &r, &c) != GX_CELLHIT || r < QVGANTT_FIRST_DATA_ROW || c < QVGANTT_FIRST_TIME_COL) return FALSE;
  if (!GetRowAndTimeAtPoint(NULL, &tm, pt)) return FALSE;
  nRow = r;
  pRow = RowAtGridRow(r);
  return pRow != NULL;
}

// Sets the three hover pointers together: either all describe the bar found or all are NULL,
// though the segment depends on what the bar's hit test returns. If bars overlap, the first in the
// row's array wins.
void CQResGanttV::HoverAt(CPoint pt) {
  m_pHoverBar = NULL;
  m_pHoverRow = NULL;
  m_pHoverSeg = NULL;
  DWORD nRow = 0;
  CQResGanttObj* pRow = NULL;
  __time64_t tm = 0;
  if (!DragCellAt(pt, nRow, pRow, tm)) return;
  for (int b = 0; b < pRow->m_nBars; ++b) {
    CQResourceLst* pBar = &pRow->m_pBars[b];
    // A bar that was not drawn has no current position on the screen to test against.
    if (pBar->m_bHidden || !pBar->m_bDrawn) continue;
    QVResSegment* pSeg = NULL;
    if (pBar->HitTest(pt, &pSeg)) {
      m_pHoverBar = pBar;
      m_pHoverRow = pRow;
      m_pHoverSeg = pSeg;
      return;
    }
  }
}

// ---- press -------------------------------------------------------------------------------
BOOL CQResGanttV::OnGridLButtonDown(UINT nFlags, CPoint point) {
  m_dragSegs.clear();
  DWORD nRow = 0;
  CQResGanttObj* pCellRow = NULL;
  __time64_t tm = 0;
  if (!DragCellAt(point, nRow, pCellRow, tm)) return CQGanttView::OnGridLButtonDown(nFlags, point);
  // The pressed cell and time are kept because FinishDrag treats a release on the same ones as no
  // move.
  m_press.nRow = nRow;
  m_press.tm = tm;
  m_nDragMode = 0;
  // The order is fixed from here: PressSelect needs the hovered bar, and StartDrag needs both that
  // bar and the recounted selection.
  HoverAt(point);
  PressSelect(nFlags, point);
  // Beyond the limit the whole selection is dropped, not just the surplus, and no drag starts.
  if (m_model.SelCount() > QV_DRAG_MAX_BARS) {
    m_model.ClearSelection();
    m_pHoverBar = NULL;
    m_pHoverRow = NULL;
    m_pHoverSeg = NULL;
    MarkCandidateRows();
    return TRUE;
  }
  m_model.SetAnchor(m_pHoverBar, m_pHoverRow);
  // A plan that cannot be written still allows selecting; only the drag is left out.
  if (!IsPlanWritable()) {
    MarkCandidateRows();
    return TRUE;
  }
  if (m_pHoverBar != NULL) StartDrag(point, tm);
  QueryDragCandidates(m_pHoverBar, m_pHoverRow);
  // The clock starts after the drag and the candidates have been prepared, so the time spent on
  // them does not count towards the hold time that IsDragRelease tests.
  m_press.dwTick = DragTickCount();
  MarkCandidateRows();
  // Moves follow the physical button until it is up; the end time follows the messages.
  if (m_nDragMode == QV_DRAG_FREE || m_nDragMode == QV_DRAG_RESOURCE || m_nDragMode == QV_DRAG_TIME) PollDrag();
  return TRUE;
}

void CQResGanttV::PressSelect(UINT nFlags, CPoint point) {
  // A press on a selected bar keeps the selection, any other clears it (without Ctrl); the
  // bar under the cursor, or a rubber band over empty space, toggles.
  const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
  // Read before the clearing below, which would set the state to 0. This is what lets a plain
  // press on one of several selected bars drag them all.
  const BOOL bOnSelected = m_pHoverBar != NULL && m_pHoverBar->m_nSelect != 0;
  if (!bCtrl && !bOnSelected)
    for (INT_PTR i = 0; i < m_model.Rows().GetSize(); ++i)
      for (int b = 0; b < m_model.Rows()[i]->m_nBars; ++b) m_model.Rows()[i]->m_pBars[b].m_nSelect = 0;
  if (!bOnSelected || bCtrl) {
    if (m_pHoverBar != NULL) {
      m_model.ToggleBar(m_pHoverBar, m_pHoverSeg);
    } else {
      CRectTracker tracker;
      if (tracker.TrackRubberBand(this, point, TRUE)) {
        CRect rc = tracker.m_rect;
        // The band may be pulled up or to the left, which gives a rectangle with its edges the
        // wrong way round.
        rc.NormalizeRect();
        m_model.RubberBandSelect(rc);
      }
    }
  }
  // The clearing above writes the bars directly, so the recount is needed before the selection's
  // size, counts and rows are read.
  m_model.RecountSelection();
}

// Decides whether the press begins a drag, of which kind and with which segments, and draws the
// first outlines. The caller makes sure that a bar is hovered. Each early return leaves the drag
// mode without a drag, and the press is then just a selection.
void CQResGanttV::StartDrag(CPoint point, __time64_t tm) {
  BOOL bDifferent = FALSE, bSubRows = FALSE, bOtherRows = FALSE;
  for (INT_PTR i = 0; i < m_model.SelRows().GetSize(); ++i) {
    // Finds out whether the selection spans different resources and whether it mixes sub rows with
    // other rows; both limit what DragPermission allows. An 'S' row sets bSubRows, any other
    // bOtherRows.
    if (strcmp(m_model.SelRows()[i]->GetCode(), m_model.SelRows()[0]->GetCode()) != 0) bDifferent = TRUE;
    (ResGanttDragIsSubRow(m_model.SelRows()[i]) ? bSubRows : bOtherRows) = TRUE;
  }
  const int nPermission =
      DragPermission(m_model.SelCounts(), bDifferent, m_pHoverBar->m_nSelect != 0, bSubRows && bOtherRows);
  const int nKind = m_pHoverBar->m_nSelect;
  // The segments that move: by the bar's kind, the sub-resource kinds only under the press.
  for (int s = 0; nPermission != 0 && s < m_pHoverBar->m_nSegs; ++s) {
    QVResSegment* pSeg = m_pHoverBar->GetSegment(s);
    if (!IsDragSegment(nKind, pSeg->chKind)) continue;
    // For these kinds only the segment under the press moves: with segments 8:00 to 9:00 and 12:00
    // to 13:00, a press at 8:30 takes the first alone. Both ends count as inside.
    if ((nKind == 3 || nKind == 4) && !(pSeg->tmStart <= tm && tm <= pSeg->tmEnd)) continue;
    m_dragSegs.push_back(pSeg);
  }
  if (m_dragSegs.empty()) return;
  m_nDragMode =
      DragStateFor(nKind, nPermission, m_pHoverBar->m_nLeft, m_pHoverBar->m_nRight, point.x, m_model.SelCount());
  if (m_nDragMode == QV_DRAG_NONE) return;
  CClientDC dc(this);
  if (m_nDragMode == QV_DRAG_END) {
    m_outlines.clear();
    m_rcEndTime = CRect(m_pHoverBar->m_nLeft, m_pHoverBar->m_nTop, m_pHoverBar->m_nRight, m_pHoverBar->m_nBottom);
    ResGanttDragInvert(dc, m_rcEndTime);
  } else {
    CRect rcClient;
    GetClientRect(rcClient);
    PrepareDragOutlines(&dc, rcClient);
  }
  // The outlines' edges read back as times before anything moved: a drop whose edges read
  // the same did not move the job in time, however the pixels round its own times.
  m_press.tmLeft = m_press.tmRight = 0;
  CRect rcCells;
  GetVisibleCellsRect(rcCells);
  if (m_nDragMode != QV_DRAG_END) GetDraggedSpan(rcCells.left, m_press.tmLeft, m_press.tmRight);
  // The union starts from the first segment, which exists because an empty list returned earlier.
  // FinishDrag later finds the target row from the top left corner of this rectangle.
  m_rcDrag = CRect(m_dragSegs[0]->nLeft, m_dragSegs[0]->nTop, m_dragSegs[0]->nRight, m_dragSegs[0]->nBottom);
  for (const QVResSegment* pSeg : m_dragSegs)
    m_rcDrag.UnionRect(m_rcDrag, CRect(pSeg->nLeft, pSeg->nTop, pSeg->nRight, pSeg->nBottom));
  m_press.pt = m_press.ptLast = point;
  // With the capture the moves keep coming when the mouse leaves the window. Losing it to another
  // window ends the drag through OnCaptureChanged.
  SetCapture();
}

// Drives the drag by hand: about every 16 ms the cursor position is fed to OnGridMouseMove as if a
// move had arrived. The loop ends when the button is up or the drag was cancelled. It does not
// finish the drag itself; that is left to the button-up message.
void CQResGanttV::PollDrag() {
  m_bInDragPoll = TRUE;
  while (m_nDragMode != QV_DRAG_NONE && IsDragButtonDown()) {
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    OnGridMouseMove(0, CPoint(pt));
    DragPause(16);
    // Nothing is taken from the queue, but the call lets messages sent by other threads through,
    // so the window keeps answering during the loop.
    MSG msg;
    ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
  }
  m_bInDragPoll = FALSE;
}

// ---- move --------------------------------------------------------------------------------
BOOL CQResGanttV::OnGridMouseMove(UINT nFlags, CPoint point) {
  const BOOL bCaptured = ::GetCapture() == m_hWnd;
  if (GetParam() == NULL || GetRowCount() < QVGANTT_FIRST_DATA_ROW || (m_nDragMode == QV_DRAG_NONE && bCaptured)) {
    // Either there is no data to hover over, or the mouse is captured without a drag of ours; the
    // grid then handles the move and its cursor is left alone.
    m_nHoverCursor = QV_CURSOR_KEEP;
    return CQGanttView::OnGridMouseMove(nFlags, point);
  }
  // RebuildBoard sets these pointers to NULL, so a drag whose bar has gone is given up here
  // instead of going on with it.
  if (m_nDragMode != QV_DRAG_NONE && (m_pHoverBar == NULL || m_pHoverRow == NULL || m_pHoverSeg == NULL)) {
    CancelDrag();
    return TRUE;
  }
  if (m_nDragMode == QV_DRAG_END) {
    DragEndTime(point);
    return TRUE;
  }
  if (m_nDragMode != QV_DRAG_NONE) {
    DragMove(point);
    return TRUE;
  }
  HoverMove(point);
  return CQGanttView::OnGridMouseMove(nFlags, point);
}

void CQResGanttV::DragEndTime(CPoint point) {
  if (point != m_press.ptLast) {
    CClientDC dc(this);
    ResGanttDragInvert(dc, m_rcEndTime);
    m_rcEndTime.right += point.x - m_press.ptLast.x;
    // The left edge is fixed and the right one stays at least a pixel beyond it: with left 100 and
    // right 104, a move 10 pixels to the left gives 101, not 94.
    if (m_rcEndTime.right <= m_rcEndTime.left) m_rcEndTime.right = m_rcEndTime.left + 1;
    ResGanttDragInvert(dc, m_rcEndTime);
    m_press.ptLast = point;
  }
  ::SetCursor(ResGanttDragCursor(0, IDC_SIZEWE));
}

void CQResGanttV::DragMove(CPoint point) {
  const int nCursor = m_nDragMode == QV_DRAG_FREE       ? static_cast<int>(QV_IDC_MOVE_FREE)
                      : m_nDragMode == QV_DRAG_RESOURCE ? static_cast<int>(QV_IDC_MOVE_RESOURCE)
                                                        : static_cast<int>(QV_IDC_MOVE_TIME);
  ::SetCursor(ResGanttDragCursor(nCursor, m_nDragMode == QV_DRAG_TIME ? IDC_SIZEWE : IDC_SIZEALL));
  CClientDC dc(this);
  // A scroll repainted the window without the outlines: they are drawn again where they were.
  if (DragAutoScroll(point)) {
    DrawDragOutlines(&dc);
    // ptLast is not moved here, so the distance of this call is made up by the next one that does
    // not scroll.
    return;
  }
  if (point == m_press.ptLast) return;
  // A move to a resource goes only up and down, a move in time only left and right; the free move
  // does both.
  const int dx = m_nDragMode == QV_DRAG_RESOURCE ? 0 : point.x - m_press.ptLast.x;
  const int dy = m_nDragMode == QV_DRAG_TIME ? 0 : point.y - m_press.ptLast.y;
  // Drawing the same outlines a second time removes them, so this must happen before they are
  // shifted.
  DrawDragOutlines(&dc);
  for (CRect& rc : m_outlines) rc.OffsetRect(dx, dy);
  DrawDragOutlines(&dc);
  // The overall rectangle has to move with the outlines, as the drop reads its target row from it.
  m_rcDrag.OffsetRect(dx, dy);
  m_press.ptLast = point;
}

BOOL CQResGanttV::DragAutoScroll(CPoint point) {
  CRect rcClient;
  GetClientRect(rcClient);
  BOOL bScrolled = FALSE;
  // Rows (not in a move in time): above the scale rows one line up, near the bottom one down.
  if (m_nDragMode != QV_DRAG_TIME) {
    const int nHeaderBottom = GetRowHeight(0) + GetRowHeight(1);
    if (point.y < nHeaderBottom) {
      SendMessage(WM_VSCROLL, SB_LINEUP, 0);
      bScrolled = TRUE;
      // Painting at once matters: a repaint that came later would wipe out the outlines DragMove
      // draws after the scroll.
      UpdateWindow();
      // The pause slows the scrolling while the mouse is still near the edge; further out it runs
      // at full speed.
      if (point.y > 0) DragPause(250);
    } else if (point.y >= rcClient.bottom - 5) {
      SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
      bScrolled = TRUE;
      UpdateWindow();
      if (point.y < rcClient.bottom + 15) DragPause(250);
    }
  }
  // Time columns (not in a move to a resource): left of the text columns' edge, or near the
  // right edge, by a column per 15 pixels beyond.
  if (m_nDragMode != QV_DRAG_RESOURCE) {
    CRect rcCells;
    GetVisibleCellsRect(rcCells);
    const int nTextRight = rcCells.left;
    const DWORD nFirst = QVGANTT_FIRST_TIME_COL, nLast = static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + m_nColCount - 1);
    const DWORD nLeft = GetLeftCol();
    if (point.x < nTextRight) {
      // 40 pixels beyond the edge give 40 / 15 + 1 = 3 columns.
      const DWORD n = static_cast<DWORD>((nTextRight - point.x) / 15 + 1);
      if (nLeft > nFirst) {
        // The column numbers are unsigned, so the comparison is made before the subtraction; nLeft
        // - n could otherwise wrap to a huge value.
        SetLeftCol(nLeft > nFirst + n ? nLeft - n : nFirst);
        bScrolled = TRUE;
        UpdateWindow();
      }
      if (point.x > nTextRight - 15) DragPause(250);
    } else if (point.x >= rcClient.right - 8) {
      // The last 8 pixels inside the window count as distance 0 and give one column; 32 pixels
      // outside give 3.
      const DWORD n = static_cast<DWORD>((point.x > rcClient.right ? point.x - rcClient.right : 0) / 15 + 1);
      if (nLeft < nLast) {
        SetLeftCol(nLeft + n < nLast ? nLeft + n : nLast);
        bScrolled = TRUE;
        UpdateWindow();
      }
      if (point.x < rcClient.right) DragPause(250);
    }
  }
  return bScrolled;
}

void CQResGanttV::HoverMove(CPoint point) {
  // The bar under the cursor, its text in the status bar, the cursor over it.
  HoverAt(point);
  CString strText;
  if (m_pHoverBar != NULL && m_pHoverBar->m_pJob != NULL) {
    // The text is made at the first hover and kept in the bar, so later moves over it cost
    // nothing. It stays as it is until m_strTip is emptied or the bar is replaced.
    if (m_pHoverBar->m_strTip.IsEmpty()) {
      CData2Str conv;
      CQResourceLst* p = m_pHoverBar;
      conv.ConvertFieldText(p->m_strTip, NULL, m_set.strTBarFmt + " " + m_set.strTBarFmt2, m_pMasterKeys,
                            p->m_pResource, p->m_pJob, p->m_pOrder, p->m_pResult, p->m_pLot, p->m_pAssign, FALSE,
                            m_set.strBfDanStr, m_set.strAfDanStr, NULL);
    }
    strText = m_pHoverBar->m_strTip;
  } else if (m_model.SelCount() >= 2) {
    GetSelectionSummary(strText);
  }
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetMessageText(strText);
  // The tip holds the hovered bar's text only (the selection's summary stays in the status bar).
  m_barTip.Show(m_pHoverBar != NULL && m_pHoverBar->m_pJob != NULL ? strText : CString());
  m_nHoverCursor = QV_CURSOR_KEEP;
  // While the button is held the cursor is left alone.
  if (m_pHoverBar != NULL && !IsDragButtonDown()) {
    const char chLetter = m_pHoverBar->m_pJob != NULL ? m_pHoverBar->m_pJob->FIXEDFLAG[0] : 'U';
    m_nHoverCursor = HoverCursor(m_pHoverBar->m_nSelect, ResGanttDragIsSubRow(m_pHoverRow), m_pHoverBar->m_nLeft,
                                 m_pHoverBar->m_nRight, point.x, m_model.SelCount(), chLetter);
  }
  // The hovered lot is the current lot: its link, constraint and date lines follow the mouse.
  _lot* pLot = NULL;
  CString strLot;
  int nLotNo = -1;
  // Without a hovered job the values stay NULL, empty and -1, which clears the current lot.
  if (m_pHoverBar != NULL && m_pHoverBar->m_pJob != NULL) {
    pLot = m_pHoverBar->m_pLot;
    strLot = QVFieldString<CString>(m_pHoverBar->m_pJob->LOTCODE, sizeof m_pHoverBar->m_pJob->LOTCODE);
    nLotNo = m_pHoverBar->m_pJob->LOTNUMBER;
  }
  // All three values are compared, so moving about within one lot causes no repaint; a change of
  // lot repaints only if one of the line kinds is switched on.
  if (pLot != m_pCurLot || nLotNo != m_nCurLotNo || strLot != m_strCurLot) {
    SetCurrentLot(pLot, strLot, nLotNo);
    if (m_set.nCnctLine2 == 1 || m_set.nLotStartConst2 == 1 || m_set.nDueDateLine == 1) Invalidate(FALSE);
  }
}

BOOL CQResGanttV::OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT && m_nDragMode == QV_DRAG_NONE && m_pHoverBar != NULL && m_nHoverCursor != QV_CURSOR_KEEP) {
    ::SetCursor(m_nHoverCursor == QV_CURSOR_SIZE
                    ? ResGanttDragCursor(0, IDC_SIZEWE)
                    : ResGanttDragCursor(HoverCursorResource(m_nHoverCursor),
                                         m_nHoverCursor == QV_CURSOR_TIME ? IDC_SIZEWE : IDC_SIZEALL));
    return TRUE;
  }
  // DragMove and DragEndTime have set the cursor themselves; returning TRUE keeps the base class
  // from replacing it.
  if (nHitTest == HTCLIENT && m_nDragMode != QV_DRAG_NONE) return TRUE;
  return CQGanttView::OnGridSetCursor(pWnd, nHitTest, message);
}

void CQResGanttV::OnCaptureChanged(CWnd* pWnd) {
  // Acts only while a drag is running. FinishDrag and CancelDrag set the mode to none before they
  // release the capture, so their own release does not come back as a cancel.
  if (m_nDragMode != QV_DRAG_NONE && (pWnd == NULL || pWnd->m_hWnd != m_hWnd)) CancelDrag();
  CQGanttView::OnCaptureChanged(pWnd);
}

void CQResGanttV::CancelDrag() {
  if (m_nDragMode == QV_DRAG_NONE) return;
  m_nDragMode = QV_DRAG_NONE;
  m_outlines.clear();
  m_dragSegs.clear();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // The repaint takes the outlines off the window, so they need not be drawn a second time here.
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// ---- release -----------------------------------------------------------------------------
BOOL CQResGanttV::OnGridLButtonUp(UINT nFlags, CPoint point) {
  if (m_nDragMode == QV_DRAG_NONE) return CQGanttView::OnGridLButtonUp(nFlags, point);
  FinishDrag(point);
  return TRUE;
}

// Ends the drag and turns the drop into an edit. The pixels are read back as a target row and two
// time shifts, and EditByDrag is called only if bEdit is still set after all the tests.
void CQResGanttV::FinishDrag(CPoint point) {
  const int nState = m_nDragMode;
  const DWORD dwRelease = DragTickCount();
  // The bar the tip described may move or go with the drop.
  m_barTip.Hide();
  // The outlines go before anything else is drawn.
  {
    CClientDC dc(this);
    DrawDragOutlines(&dc);
    if (nState == QV_DRAG_END) ResGanttDragInvert(dc, m_rcEndTime);
  }
  m_nDragMode = QV_DRAG_NONE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  DWORD nRow = 0;
  CQResGanttObj* pRow = NULL;
  __time64_t tm = 0;
  // An edit needs selected bars, a press that IsDragRelease accepts as a drag, and a release over
  // a data cell in the time columns.
  BOOL bEdit =
      m_model.SelBars().GetSize() > 0 && IsDragRelease(m_press.dwTick, dwRelease) && DragCellAt(point, nRow, pRow, tm);
  __time64_t tmStart = 0, tmEnd = 0;
  if (bEdit) bEdit = m_model.GetSelectionSpan(tmStart, tmEnd);
  CQResGanttObj* pTarget = NULL;
  long long nStartShift = 0, nEndShift = 0;
  if (bEdit && nState != QV_DRAG_END) {
    if (nRow == m_press.nRow && tm == m_press.tm) {
      bEdit = FALSE;
    } else {
      DWORD nTargetRow = 0;
      __time64_t tmTarget = 0;
      // The target row is the one under the top left corner of the dragged rectangle, not the one
      // under the mouse.
      bEdit = DragCellAt(m_rcDrag.TopLeft(), nTargetRow, pTarget, tmTarget);
      CRect rcCells;
      GetVisibleCellsRect(rcCells);
      __time64_t tmLeft = 0, tmRight = 0;
      // A move to a resource skips this and keeps both shifts at 0, so the times stay.
      if (bEdit && nState != QV_DRAG_RESOURCE && GetDraggedSpan(rcCells.left, tmLeft, tmRight) && tmLeft > 0 &&
          tmRight > 0) {
        // The shift is in seconds from the selection's own start: a span starting at 8:00 whose
        // left edge now reads 10:00 gives 7200. If the edge reads the same as at the press, the
        // shift is 0.
        nStartShift = tmLeft == m_press.tmLeft ? 0 : tmLeft - tmStart;
        nEndShift = tmRight == m_press.tmRight ? 0 : tmRight - tmEnd;
      }
    }
  } else if (bEdit) {
    pTarget = m_pHoverRow;
    // Only the end moves: a job ending at 12:00 with the mouse released at 13:30 gives 5400. A
    // shift of 0 is no edit.
    nEndShift = m_pHoverBar != NULL && m_pHoverBar->m_pJob != NULL ? tm - m_pHoverBar->m_pJob->JOBEND : 0;
    bEdit = nEndShift != 0;
  }
  m_outlines.clear();
  if (bEdit) {
    // The mode was cleared above for the capture; it is put back because EditByDrag reads the kind
    // of drag from it.
    m_nDragMode = nState;
    EditByDrag(pTarget, tmStart, tmEnd, nStartShift, nEndShift);
  }
  m_nDragMode = QV_DRAG_NONE;
  // The segments belong to bars that the edit may have had rebuilt, so the pointers must not
  // outlive the drop.
  m_dragSegs.clear();
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// ---- the engine edit of a drop -----------------------------------------------------------

// ---- the edit of a drop (the model's) -------------------------------------------------------
void CQResGanttV::SyncEditSettings() {
  // The model works with its own copy of these settings, which is refreshed before each edit so
  // that a change made in the view since the last one counts. A new setting the edit depends on
  // must be copied here as well.
  QVResGanttEditSettings& set = m_model.EditSettings();
  set.nBarCnfrm = m_set.nBarCnfrm;
  set.nBarMoveMes = m_set.nBarMoveMes;
  set.nQtyEdit = m_set.nQtyEdit;
  set.nOrderMadeMode = m_nOrderMadeMode;
  set.nReflectionCapaVal = m_nReflectionCapaVal;
  set.nMoveNoCapaRes = m_nMoveNoCapaRes;
  set.nLowUnit = m_scale.nLowUnit;
  set.nLowInt = m_scale.nLowInt;
  set.nTimeColWidth = m_scale.nTimeColWidth;
}

// Packs the drop for the model and passes its result on. m_nDragMode must still hold the kind of
// drag when this is called; afterwards it is none, whatever the result.
int CQResGanttV::EditByDrag(CQResGanttObj* pTarget, __time64_t tmStart, __time64_t tmEnd, long long nStartShift,
                            long long nEndShift, BOOL bAlwaysDialog) {
  SyncEditSettings();
  QVResGanttDrop drop;
  drop.nState = m_nDragMode;
  drop.pPressed = m_pHoverBar;
  drop.pPressedRow = m_pHoverRow;
  drop.pTarget = pTarget;
  drop.tmStart = tmStart;
  drop.tmEnd = tmEnd;
  drop.nStartShift = nStartShift;
  drop.nEndShift = nEndShift;
  drop.bAlwaysDialog = bAlwaysDialog;
  const int nResult = m_model.EditByDrag(drop);
  // Results 0 and 2 need no repaint from here.
  if (nResult != 0 && nResult != 2 && m_hWnd != NULL) Invalidate(FALSE);
  m_nDragMode = QV_DRAG_NONE;
  return nResult;
}

void CQResGanttV::RebuildBoard() {
  // Must run before the pointers are cleared below, so that none set during the build is left over
  // either.
  DataGetAndGridMake(FALSE);
  // The rebuilt rows have new bars: nothing kept from before the build points into them.
  m_pHoverBar = NULL;
  m_pHoverRow = NULL;
  m_pHoverSeg = NULL;
}

void CQResGanttV::ShowCandidates() { MarkCandidateRows(); }
