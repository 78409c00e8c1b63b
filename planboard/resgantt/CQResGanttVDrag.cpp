// CQResGanttVDrag.cpp - editing jobs by mouse on the resource Gantt: the press that selects
// and starts a drag, the hover with its cursor and text, the drag with its outlines and
// auto-scroll, the release that turns the drop into one engine edit, and what follows an
// edit (key maps, modified words, confirm letters, changed lots, partial build, reselection).
#include "CQResGanttV.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "AfxTracker.h"
#include "CData2Str.h"
#include "CQHint.h"
#include "CQPlanQtyEditDlg.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "GXRange.h"
#include "QVJobDragRules.h"
#include "Velk7.h"
#include "QVFieldText.h"

namespace {

bool ResGanttDragIsSubRow(const CQResGanttObj* pRow) {
  return pRow != NULL && pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] == 'S';
}

// Fills a fixed code field (zero padded, always ended).
void ResGanttDragSet(char* pField, size_t nSize, LPCSTR psz) {
  memset(pField, 0, nSize);
  if (psz != NULL) memcpy(pField, psz, strnlen(psz, nSize - 1));
}

// Splits a time into the two 32-bit halves the engine takes.
int ResGanttDragLow(__time64_t t) { return static_cast<int>(static_cast<unsigned long long>(t) & 0xFFFFFFFFu); }
int ResGanttDragHigh(__time64_t t) { return static_cast<int>(static_cast<unsigned long long>(t) >> 32); }

// A rectangle drawn inverted (drawn again, it is gone).
void ResGanttDragInvert(CDC& dc, const CRect& rc) {
  const int nOld = dc.SetROP2(R2_NOT);
  CGdiObject* pOld = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(rc);
  if (pOld != NULL) dc.SelectObject(pOld);
  dc.SetROP2(nOld);
}

HCURSOR ResGanttDragCursor(int nResource, LPCSTR pszFallback) {
  HCURSOR h = nResource != 0 ? ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nResource)) : NULL;
  return h != NULL ? h : ::LoadCursorA(NULL, pszFallback);
}
}  // namespace

// ---- seams -------------------------------------------------------------------------------
DWORD CQResGanttV::QVProgramHost::DragTickCount() { return ::GetTickCount(); }

BOOL CQResGanttV::QVProgramHost::IsDragButtonDown() {
  const int nButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (::GetAsyncKeyState(nButton) & 0x8000) != 0;
}

void CQResGanttV::QVProgramHost::DragPause(DWORD nMs) { ::Sleep(nMs); }

int CQResGanttV::QVProgramHost::CallEngineEdit(const QVEngineEdit& e, char* pChanged) {
  if (m_view.m_pMasterSet == NULL || m_view.m_pPlanSet == NULL || m_view.m_pMasterSet->GetHeader() == NULL ||
      m_view.m_pPlanSet->GetHeader() == NULL)
    return -1;
  _velkmheader* m = m_view.m_pMasterSet->GetHeader();
  _velkdheader* d = m_view.m_pPlanSet->GetHeader();
  LPCSTR pszRes = e.strResource.IsEmpty() ? NULL : static_cast<LPCSTR>(e.strResource);
  switch (e.nCall) {
    case QV_CALL_MOVE_JOB:
      return VelkMoveJobEx2(m, d, e.strJob, pszRes, e.nComb, ResGanttDragLow(e.tm), ResGanttDragHigh(e.tm), e.dQty,
                            pChanged);
    case QV_CALL_INSERT_JOB:
      return VelkInsertJob(m, d, e.strJob, pszRes, e.nComb, ResGanttDragLow(e.tm), ResGanttDragHigh(e.tm), e.nSide,
                           pChanged);
    case QV_CALL_MOVE_MULTI:
      return VelkMoveMultiJob(m, d, e.jobs.data(), e.nCount, static_cast<int>(e.nShift), pszRes, e.nDirection,
                              pChanged);
    case QV_CALL_INSERT_MULTI:
      return VelkInsertMultiJob(m, d, e.jobs.data(), e.nCount, static_cast<int>(e.nShift), pszRes, e.nSide, pChanged);
    case QV_CALL_MOVE_SUB: {
      char szKind[2] = {};
      ResGanttDragSet(szKind, sizeof szKind, e.strKind);
      return VelkMoveSubJob(m, d, e.strJob, e.strFrom, szKind, e.strResource);
    }
    case QV_CALL_MOVE_MULTI_SUB:
      return VelkMoveMultiSubJob(m, d, e.jobs.data(), e.kinds.data(), e.nCount, e.strFrom, e.strResource);
    case QV_CALL_TIME_SPAN:
      return VelkUpdateJobTimeSpanEx(m, d, e.strJob, ResGanttDragLow(e.tm), ResGanttDragHigh(e.tm), e.dQty, pChanged);
    case QV_CALL_UPDATE_JOB:
      return VelkUpdateJobEx2(m, d, e.strJob, pszRes, e.nComb, ResGanttDragLow(e.tm), ResGanttDragHigh(e.tm),
                              ResGanttDragLow(e.tmEnd), ResGanttDragHigh(e.tmEnd), e.dQty, pChanged);
    case QV_CALL_UPDATE_RESULT: {
      _result rec = e.result;  // the export takes a record it may write
      return VelkUpdateResultEx(m, d, &rec, pChanged);
    }
    default: return -1;
  }
}

// ---- hit tests ---------------------------------------------------------------------------
BOOL CQResGanttV::DragCellAt(CPoint pt, DWORD& nRow, CQResGanttObj*& pRow, __time64_t& tm) {
  nRow = 0;
  pRow = NULL;
  tm = 0;
  if (GetParam() == NULL || GetRowCount() < QVGANTT_FIRST_DATA_ROW) return FALSE;
  DWORD r = 0, c = 0;
  if (HitTest(pt, &r, &c) != GX_CELLHIT || r < QVGANTT_FIRST_DATA_ROW || c < QVGANTT_FIRST_TIME_COL) return FALSE;
  if (!GetRowAndTimeAtPoint(NULL, &tm, pt)) return FALSE;
  nRow = r;
  pRow = RowAtGridRow(r);
  return pRow != NULL;
}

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
  m_press.nRow = nRow;
  m_press.tm = tm;
  m_nDragMode = 0;
  HoverAt(point);
  PressSelect(nFlags, point);
  if (m_model.SelCount() > QV_DRAG_MAX_BARS) {
    m_model.ClearSelection();
    m_pHoverBar = NULL;
    m_pHoverRow = NULL;
    m_pHoverSeg = NULL;
    MarkCandidateRows();
    return TRUE;
  }
  m_model.SetAnchor(m_pHoverBar, m_pHoverRow);
  if (!IsPlanWritable()) {
    MarkCandidateRows();
    return TRUE;
  }
  if (m_pHoverBar != NULL) StartDrag(point, tm);
  QueryDragCandidates(m_pHoverBar, m_pHoverRow);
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
        rc.NormalizeRect();
        m_model.RubberBandSelect(rc);
      }
    }
  }
  m_model.RecountSelection();
}

void CQResGanttV::StartDrag(CPoint point, __time64_t tm) {
  BOOL bDifferent = FALSE, bSubRows = FALSE, bOtherRows = FALSE;
  for (INT_PTR i = 0; i < m_model.SelRows().GetSize(); ++i) {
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
  m_rcDrag = CRect(m_dragSegs[0]->nLeft, m_dragSegs[0]->nTop, m_dragSegs[0]->nRight, m_dragSegs[0]->nBottom);
  for (const QVResSegment* pSeg : m_dragSegs)
    m_rcDrag.UnionRect(m_rcDrag, CRect(pSeg->nLeft, pSeg->nTop, pSeg->nRight, pSeg->nBottom));
  m_press.pt = m_press.ptLast = point;
  SetCapture();
}

void CQResGanttV::PollDrag() {
  m_bInDragPoll = TRUE;
  while (m_nDragMode != QV_DRAG_NONE && IsDragButtonDown()) {
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    OnGridMouseMove(0, CPoint(pt));
    DragPause(16);
    MSG msg;
    ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
  }
  m_bInDragPoll = FALSE;
}

// ---- move --------------------------------------------------------------------------------
BOOL CQResGanttV::OnGridMouseMove(UINT nFlags, CPoint point) {
  const BOOL bCaptured = ::GetCapture() == m_hWnd;
  if (GetParam() == NULL || GetRowCount() < QVGANTT_FIRST_DATA_ROW || (m_nDragMode == QV_DRAG_NONE && bCaptured)) {
    m_nHoverCursor = QV_CURSOR_KEEP;
    return CQGanttView::OnGridMouseMove(nFlags, point);
  }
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
    return;
  }
  if (point == m_press.ptLast) return;
  const int dx = m_nDragMode == QV_DRAG_RESOURCE ? 0 : point.x - m_press.ptLast.x;
  const int dy = m_nDragMode == QV_DRAG_TIME ? 0 : point.y - m_press.ptLast.y;
  DrawDragOutlines(&dc);
  for (CRect& rc : m_outlines) rc.OffsetRect(dx, dy);
  DrawDragOutlines(&dc);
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
      UpdateWindow();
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
      const DWORD n = static_cast<DWORD>((nTextRight - point.x) / 15 + 1);
      if (nLeft > nFirst) {
        SetLeftCol(nLeft > nFirst + n ? nLeft - n : nFirst);
        bScrolled = TRUE;
        UpdateWindow();
      }
      if (point.x > nTextRight - 15) DragPause(250);
    } else if (point.x >= rcClient.right - 8) {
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
    if (m_pHoverBar->m_strTip.IsEmpty()) {
      CData2Str conv;
      CQResourceLst* p = m_pHoverBar;
      conv.ConvertFieldText(p->m_strTip, NULL, m_strTBarFmt + " " + m_strTBarFmt2, m_pMasterKeys, p->m_pResource,
                            p->m_pJob, p->m_pOrder, p->m_pResult, p->m_pLot, p->m_pAssign, FALSE, m_strBfDanStr,
                            m_strAfDanStr, NULL);
    }
    strText = m_pHoverBar->m_strTip;
  } else if (m_model.SelCount() >= 2) {
    GetSelectionSummary(strText);
  }
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetMessageText(strText);
  m_strShownTip = strText;
  m_nHoverCursor = QV_CURSOR_KEEP;
  if (m_pHoverBar != NULL && !IsDragButtonDown()) {
    const char chLetter = m_pHoverBar->m_pJob != NULL ? m_pHoverBar->m_pJob->FIXEDFLAG[0] : 'U';
    m_nHoverCursor = HoverCursor(m_pHoverBar->m_nSelect, ResGanttDragIsSubRow(m_pHoverRow), m_pHoverBar->m_nLeft,
                                 m_pHoverBar->m_nRight, point.x, m_model.SelCount(), chLetter);
  }
  // The lines of the hovered lot follow the mouse.
  CString strLot;
  if (m_pHoverBar != NULL && m_pHoverBar->m_pJob != NULL)
    strLot.Format(
        "%s$%d",
        static_cast<LPCSTR>(QVFieldString<CString>(m_pHoverBar->m_pJob->LOTCODE, sizeof m_pHoverBar->m_pJob->LOTCODE)),
        m_pHoverBar->m_pJob->LOTNUMBER);
  if (strLot != m_strHoverLot) {
    m_strHoverLot = strLot;
    if (m_nCnctLine2 == 1 || m_nLotStartConst2 == 1 || m_nDueDateLine == 1) Invalidate(FALSE);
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
  if (nHitTest == HTCLIENT && m_nDragMode != QV_DRAG_NONE) return TRUE;
  return CQGanttView::OnGridSetCursor(pWnd, nHitTest, message);
}

void CQResGanttV::OnCaptureChanged(CWnd* pWnd) {
  if (m_nDragMode != QV_DRAG_NONE && (pWnd == NULL || pWnd->m_hWnd != m_hWnd)) CancelDrag();
  CQGanttView::OnCaptureChanged(pWnd);
}

void CQResGanttV::CancelDrag() {
  if (m_nDragMode == QV_DRAG_NONE) return;
  m_nDragMode = QV_DRAG_NONE;
  m_outlines.clear();
  m_dragSegs.clear();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// ---- release -----------------------------------------------------------------------------
BOOL CQResGanttV::OnGridLButtonUp(UINT nFlags, CPoint point) {
  if (m_nDragMode == QV_DRAG_NONE) return CQGanttView::OnGridLButtonUp(nFlags, point);
  FinishDrag(point);
  return TRUE;
}

void CQResGanttV::FinishDrag(CPoint point) {
  const int nState = m_nDragMode;
  const DWORD dwRelease = DragTickCount();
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
      bEdit = DragCellAt(m_rcDrag.TopLeft(), nTargetRow, pTarget, tmTarget);
      CRect rcCells;
      GetVisibleCellsRect(rcCells);
      __time64_t tmLeft = 0, tmRight = 0;
      if (bEdit && nState != QV_DRAG_RESOURCE && GetDraggedSpan(rcCells.left, tmLeft, tmRight) && tmLeft > 0 &&
          tmRight > 0) {
        nStartShift = tmLeft - tmStart;
        nEndShift = tmRight - tmEnd;
      }
    }
  } else if (bEdit) {
    pTarget = m_pHoverRow;
    nEndShift = m_pHoverBar != NULL && m_pHoverBar->m_pJob != NULL ? tm - m_pHoverBar->m_pJob->JOBEND : 0;
    bEdit = nEndShift != 0;
  }
  m_outlines.clear();
  if (bEdit) {
    m_nDragMode = nState;
    EditByDrag(pTarget, tmStart, tmEnd, nStartShift, nEndShift);
  }
  m_nDragMode = QV_DRAG_NONE;
  m_dragSegs.clear();
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// ---- the engine edit of a drop -----------------------------------------------------------
int CQResGanttV::EditByDrag(CQResGanttObj* pTarget, __time64_t tmStart, __time64_t tmEnd, long long nStartShift,
                            long long nEndShift) {
  const int nState = m_nDragMode;
  m_model.OrderSelectionByStart(FALSE);
  const int nBars = static_cast<int>(m_model.SelByStart().GetSize());
  if (nBars == 0) return -1;
  CQResourceLst* pBar = m_pHoverBar != NULL && m_pHoverBar->m_nSelect != 0 ? m_pHoverBar : m_model.SelByStart()[0];
  CQResGanttObj* pBarRow = m_pHoverBar == pBar ? m_pHoverRow : NULL;
  for (INT_PTR i = 0; pBarRow == NULL && i < m_model.SelBars().GetSize(); ++i)
    if (m_model.SelBars()[i] == pBar) pBarRow = m_model.SelRows()[i];
  if (pBar->m_pJob == NULL || pBarRow == NULL) return -1;
  BOOL bSameResource = TRUE;
  for (INT_PTR i = 1; i < m_model.SelRows().GetSize(); ++i)
    if (strcmp(m_model.SelRows()[i]->GetCode(), m_model.SelRows()[0]->GetCode()) != 0) bSameResource = FALSE;
  CString strTarget = pTarget != NULL ? CString(pTarget->GetCode()) : CString();
  if (nBars > 1 && !bSameResource) strTarget.Empty();
  const BOOL bCopyCapacities = nBars == 1 && nState != QV_DRAG_END && NoteNoCapacityResource(pBar, pTarget, strTarget);
  // Several bars: the resources common to all of them, and the direction of the first lot.
  std::unique_ptr<QVResCandidates> pCommon;
  int nDirection = 1;
  if (nBars > 1) {
    pCommon.reset(new QVResCandidates);
    m_model.CommonCandidates(*pCommon);
    if (m_model.SelByStart()[0]->m_pOrder != NULL && m_model.SelByStart()[0]->m_pOrder->LOTTYPE[0] == 'B')
      nDirection = 2;
  }

  // The preparation (dialog or confirm byte).
  _job work = {};
  CString strResText = strTarget;
  int nComb = 0, nOption = nDirection;
  if (PrepareJobEdit(pBar, tmStart, tmEnd, &work, m_nBarCnfrm, &strResText, &nComb, nStartShift, nEndShift, nState,
                     &nOption, pCommon.get(), 1, 0, 0) == 2) {
    m_nLastEditResult = 2;
    return 2;
  }
  if (nOption == 1 || nOption == 2) nDirection = nOption;
  if (strResText.IsEmpty() && nBars == 1) strResText = strTarget;
  if (nBars > 1 && (!bSameResource || strTarget.IsEmpty())) strResText.Empty();

  // The selection in the engine's order; the work record's times were prepared from the
  // selection's span: the shift of its leading job (the earliest start forward, the latest
  // end backward).
  m_model.OrderSelectionByStart(nDirection == 2);
  QVEngineEdit e;
  CStringArray jobs, lots;
  m_model.CollectDropJobs(e, jobs, lots);
  e.strJob = QVFieldString<CString>(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE);
  e.strFrom = pBarRow->GetCode();
  e.strResource = strResText;
  e.strKind = SubJobKindText(pBar->m_nSelect);
  e.nComb = nComb;
  e.tm = nState == QV_DRAG_END ? work.JOBEND : work.JOBSTART;
  e.dQty = work.QTY;
  e.nShift = nDirection == 2 ? work.JOBEND - tmEnd : work.JOBSTART - tmStart;
  e.nDirection = nDirection;
  const QVDragEdit edit = ChooseDragEdit(nState, pBar->m_nSelect, e.nCount);
  if (bCopyCapacities && (edit == QV_EDIT_MOVE_JOB || edit == QV_EDIT_MOVE_MULTI))
    CopyAbilities(QVFieldString<CString>(pBar->m_pJob->ITEMCODE, sizeof pBar->m_pJob->ITEMCODE), pBarRow->GetCode(),
                  strResText);
  char changed[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN];
  memset(changed, 0, sizeof changed);
  const int nResult =
      m_model.CallDropEngine(e, edit, &changed[0][0], m_nOrderMadeMode == 1 && m_nReflectionCapaVal == 1);
  if (nResult == 0 && (edit == QV_EDIT_MOVE_SUB || edit == QV_EDIT_MOVE_MULTI_SUB) && !strResText.IsEmpty())
    CQResGanttModel::NoteSubMoveRows(&changed[0][0], pBarRow->GetCode(), strResText);
  if (nResult == 0 && edit == QV_EDIT_TIME_SPAN) AskQuantityAfterSpan(pBar, pBarRow, work);
  changed[QVRESGANTT_BUFFER_SLOTS - 1][0] = '\0';
  m_nLastEditResult = nResult;
  AfterEngineEdit(nResult == 0, QVEditAftermath::OfJobs(static_cast<BYTE>(work.FIXEDFLAG[0]), jobs, lots, &changed[0][0]));
  if (nResult != 0 && m_hWnd != NULL) Invalidate(FALSE);
  m_nDragMode = QV_DRAG_NONE;
  return nResult;
}

BOOL CQResGanttV::NoteNoCapacityResource(const CQResourceLst* pBar, const CQResGanttObj* pTarget,
                                         const CString& strTarget) {
  // Made-to-order: a drop of one bar onto a resource of its type adds it as a candidate (its
  // capacities are copied before the engine is called).
  if (m_nOrderMadeMode != 1 || m_nMoveNoCapaRes != 1 || pTarget == NULL || pTarget->m_pResource == NULL ||
      pBar->m_pResource == NULL || strTarget.IsEmpty() ||
      pTarget->m_pResource->RESTYPE[0] != pBar->m_pResource->RESTYPE[0])
    return FALSE;
  for (const QVAddedResource& a : m_addedResources)
    if (strTarget == a.szCode) return FALSE;
  if (m_addedResources.size() >= QVRESGANTT_BUFFER_SLOTS) return FALSE;
  QVAddedResource a = {};
  ResGanttDragSet(a.szCode, sizeof a.szCode, strTarget);
  a.nNumber = pBar->m_pAssign != NULL ? atoi(pBar->m_pAssign->RESERVE1 + 1) : 0;
  ResGanttDragSet(a.szText, sizeof a.szText, "Add");
  m_addedResources.push_back(a);
  return TRUE;
}

void CQResGanttV::AskQuantityAfterSpan(CQResourceLst* pBar, CQResGanttObj* pBarRow, _job& work) {
  if (m_nQtyEdit == 0 || pBarRow->m_pResource == NULL || pBarRow->m_pResource->RESTYPE[0] == 'R') return;
  _job& job = *pBar->m_pJob;
  CQPlanQtyEditDlg dlg(this);
  dlg.SetUp(QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE),
            QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE),
            QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE),
            QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE), m_strLastEntry, job.JOBSTART, job.JOBEND,
            job.PRODUCTTIME, static_cast<long long>(job.QTY), static_cast<long long>(QueryJobQtyCapacity(&job)));
  if (dlg.DoModal() != IDOK) return;
  job.QTY = dlg.GetQuantity();
  // A fixed quantity: its bit is kept and set with the others of the edit.
  if (dlg.IsQtyFixed()) work.FIXEDFLAG[0] = static_cast<char>(static_cast<BYTE>(work.FIXEDFLAG[0]) | 0x11);
}

void CQResGanttV::AfterEngineEdit(BOOL bOk, const QVEditAftermath& a) {
  // The key maps follow whatever the engine left in the tables (a refused edit may have grown
  // one); nothing is marked changed unless the edit succeeded.
  RebuildEditKeyMaps();
  if (!bOk) {
    m_model.ClearChangedResources();
    m_model.NoteKeysChecked(FALSE);  // the check holds only for the build that follows it
    return;
  }
  if (a.bResultTable) {
    if (m_pMasterSet != NULL) QVMarkModified(m_pMasterSet->m_result);
  } else {
    MarkEditTablesModified();
  }
  // The confirm letters of the edited jobs, found again by code (the engine may have moved
  // the records).
  QVResGanttSource src;
  if (a.nConfirmByte >= 0 && a.pJobs != NULL && GetSource(src) && src.pJobs != NULL)
    for (INT_PTR i = 0; i < a.pJobs->GetSize(); ++i) {
      void* p = NULL;
      if (src.pJobs->Lookup(a.pJobs->GetAt(i), p) && p != NULL) {
        _job* pJob = static_cast<_job*>(p);
        SetJobConfirm(pJob, ApplyConfirmByte(pJob->FIXEDFLAG[0], static_cast<BYTE>(a.nConfirmByte)));
      }
    }
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc != NULL && a.pLots != NULL)
    for (INT_PTR i = 0; i < a.pLots->GetSize(); ++i) pDoc->AddChangedLotKey(a.pLots->GetAt(i));
  if (m_pDocument != NULL) {
    if (a.bReloadHint) {
      CQHint hint;
      hint.kind = HINT_RELOAD;
      m_pDocument->UpdateAllViews(this, QV_HINT_NUMBER, &hint);
    } else {
      m_pDocument->UpdateAllViews(this, 0, NULL);
    }
  }
  if (pDoc != NULL) pDoc->changedLots.RemoveAll();
  // The partial build over the rows the engine reported (none reported: every row).
  m_model.TakeReportedResources(a.pChanged);
  m_lastReported.RemoveAll();
  for (int i = 0; i < m_model.GetChangedResourceCount(); ++i)
    m_lastReported.Add(QVFieldString<CString>(m_model.ChangedResource(i), QVRESGANTT_CODE_LEN - 1));
  DataGetAndGridMake(FALSE);
  // The rebuilt rows have new bars: nothing kept from before the build points into them.
  m_pHoverBar = NULL;
  m_pHoverRow = NULL;
  m_pHoverSeg = NULL;
  if (a.pReselect == NULL) return;
  if (a.bReselectOnly) {
    // The build left the lists on the marked bars: clearing those clears the selection.
    m_model.ClearSelByStart();
    m_model.ClearListedSelection();
  }
  ReselectJobs(*a.pReselect, static_cast<int>(a.pReselect->GetSize()));
  m_model.RecountSelection();
}

void CQResGanttV::QVProgramHost::ReflectJobCapacity(LPCSTR pszJob) {
  if (m_view.m_pMasterSet == NULL || m_view.m_pPlanSet == NULL || m_view.m_pMasterSet->GetHeader() == NULL ||
      m_view.m_pPlanSet->GetHeader() == NULL)
    return;
  double dIgnored = 0;
  VelkGetJobCapacity(m_view.m_pMasterSet->GetHeader(), m_view.m_pPlanSet->GetHeader(), pszJob, &dIgnored);
}
