// CQDelivEvalVInput.cpp - the bars, the drags of column widths and row heights, the mouse and
// the context menu of the evaluation histograms (see CQDelivEvalV.h).
#include <stdlib.h>

#include <algorithm>

#include "CQDelivEvalV.h"
#include "GXGridParam.h"
#include "QVEvalGrid.h"
#include "QVEvalRes.h"

// ---- bars ------------------------------------------------------------------------------------

void CQDelivEvalV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  // The cells are painted first so that the bars end up on top of them.
  CQGridView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  if (pDC != NULL && GetParam() != NULL) DrawBars(pDC);
}

// Only the first visible bucket cell of a row is measured; the other bars are placed by multiples
// of its width, so this relies on the bucket columns all having the same width. OnTrackColWidthEnd
// keeps that true by setting every bucket column at once.
void CQDelivEvalV::DrawBars(CDC* pDC) {
  const int nBuckets = m_model.BucketColumns();
  if (nBuckets <= 0 || GetRowCount() < FIRST_DATA_ROW) return;
  const DWORD nTop = std::max<DWORD>(GetTopRow(), FIRST_DATA_ROW);
  const DWORD nBottom = std::min(GetLastVisibleRow(), GetRowCount());
  const DWORD nLeft = GetLeftCol();
  const DWORD nRight = std::min(GetLastVisibleCol(), GetColCount());
  // With a text column at the left edge nothing is drawn. The test also keeps the bucket
  // arithmetic below from starting before column 7.
  if (nBottom < nTop || nLeft < FIRST_BUCKET_COL || nRight < nLeft) return;
  // Column 9 is the third bucket column (9 - 6 = 3), so a model with only two buckets fails here.
  // Grid and model are then out of step and no bar can be placed.
  if (static_cast<int>(nRight) - INDEX_COL > nBuckets) return;
  // Many narrow columns on a screen (more than fit at the set width) are left without bars.
  const int nLimit = pDC->GetDeviceCaps(HORZRES) / std::max(1, m_set.nTimeColWidth) + 1;
  // On a device 1920 pixels wide with a set width of 60 the limit is 1920 / 60 + 1 = 33, so 33 or
  // more visible columns get no bars.
  if (static_cast<int>(nRight - nLeft + 1) >= nLimit) return;
  const CRect rcCells = CalcRectFromRowCol(nTop, nLeft, nBottom, nRight);
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCells);
  const CString strPieces = LoadText(IDS_QVE_PIECES, "個");
  const int nFirstBucket = m_model.Lowest() + static_cast<int>(nLeft) - FIRST_BUCKET_COL;
  // With Lowest() -3 and columns 7 to 9 visible, the first bucket is -3 and the end is 0, one past
  // the last visible one. The loop lets that bucket through and the clip rectangle cuts its bar
  // off.
  const int nEndBucket = m_model.Lowest() + static_cast<int>(nRight) - FIRST_BUCKET_COL + 1;
  for (DWORD r = nTop; r <= nBottom; ++r) {
    const CQDelivEvalObj* pRow = RowAt(r);
    if (pRow == NULL || pRow->nMaxCount <= 0) continue;
    const CRect rc = CalcRectFromRowCol(r, nLeft);
    const int W = rc.Width();
    for (const auto& b : pRow->buckets) {
      if (b->nIndex < nFirstBucket || b->nIndex > nEndBucket || b->nCount <= 0) continue;
      const int k = b->nIndex - nFirstBucket;
      // With W = 60 and k = 2 the bar runs from 121 to 180 right of the row's first cell. The
      // row's own largest count goes along as the scale, not the largest of the grid.
      QVEvalDrawBar(pDC, rc.left + k * W + 1, rc.left + (k + 1) * W, rc.top, rc.bottom, b->nCount, pRow->nMaxCount,
                    strPieces);
    }
  }
  pDC->RestoreDC(nSaved);
}

// ---- column widths ---------------------------------------------------------------------------

BOOL CQDelivEvalV::CanTrackColWidth(DWORD nCol) {
  if (nCol == INDEX_COL) return FALSE;
  // A selection of 0 marks a text column that is not shown, which must not be dragged open.
  if (nCol >= 1 && nCol <= 5 && m_set.nSel[nCol - 1] == 0) return FALSE;
  return CQGridView::CanTrackColWidth(nCol);
}

// During the drag only the popup changes; settings and grid follow in OnTrackColWidthEnd.
BOOL CQDelivEvalV::OnTrackColWidth(DWORD, int nWidth) {
  m_popup.Show(this, nWidth);
  return TRUE;
}

// The text and bucket branches set the width themselves and return FALSE; the row header and the
// index column return TRUE and leave the width unset here.
BOOL CQDelivEvalV::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  m_popup.Remove();
  if (nCol == 0) {
    m_set.nRowHeaderWidth = nWidth;
    return TRUE;
  }
  if (nCol == INDEX_COL) return TRUE;
  CString str;
  if (nCol <= 5) {
    m_set.cols[nCol - 1].nWidth = nWidth;
    SetColWidth(nCol, nCol, nWidth, NULL, 0);
    str.Format("%d", nWidth);
    // Columns 1 to 5 map to the setting indexes 1 to 5, just below QVEVAL_TIMECOLWIDTH.
    SaveLayoutParam(QVEVAL_COLWIDTH1 + static_cast<int>(nCol) - 1, str);
    if (m_hWnd != NULL) Invalidate(FALSE);
    return FALSE;
  }
  // Remembered before a possible rebuild, and put back at the end if that column still exists.
  const DWORD nKeepLeft = GetLeftCol();
  nWidth = std::max(10, nWidth);
  int nInterval = GetScaleInterval();
  // A change method of 0 makes the drag a plain width change. Otherwise a step alters nInterval,
  // and the width goes back to 60 for the new interval.
  if (GetScaleChangeMethod() != 0 && CQDelivEvalModel::StepInterval(nWidth, GetScaleUnit(), nInterval)) {
    SetScaleInterval(nInterval);
    // The rebuild must not read the settings, because the new interval is not stored until
    // afterwards.
    Rebuild(FALSE, FALSE);
    str.Format("%d", GetScaleInterval());
    SaveLayoutParam(QVEVAL_LOWINT, str);
    nWidth = 60;
  }
  m_set.nTimeColWidth = nWidth;
  // Counted after the rebuild, since a new interval can change the number of buckets.
  const DWORD nLastCol = GetColCount();
  SetDefaultColWidth(nWidth, 0);
  if (nLastCol >= FIRST_BUCKET_COL) SetColWidth(FIRST_BUCKET_COL, nLastCol, nWidth, NULL, 0);
  str.Format("%d", nWidth);
  SaveLayoutParam(QVEVAL_TIMECOLWIDTH, str);
  if (nKeepLeft <= GetColCount() && nKeepLeft != GetLeftCol()) SetLeftCol(nKeepLeft, 0);
  if (m_hWnd != NULL) Invalidate(FALSE);
  return FALSE;
}

// ---- row heights ------------------------------------------------------------------------------

BOOL CQDelivEvalV::OnStartTrackRowHeight(DWORD nRow) {
  // The two scale rows may be dragged down to nothing; OnTrackRowHeightEnd sets the minimum back
  // to 11.
  if (nRow <= 1 && GetParam() != NULL) GetParam()->m_nMinTrackRowHeight = 0;
  return CQGridView::OnStartTrackRowHeight(nRow);
}

BOOL CQDelivEvalV::OnTrackRowHeight(DWORD, int nHeight) {
  m_popup.Show(this, nHeight);
  return TRUE;
}

BOOL CQDelivEvalV::OnTrackRowHeightEnd(DWORD nRow, int nHeight) {
  m_popup.Remove();
  CString str;
  str.Format("%d", nHeight);
  if (nRow == 0) {
    m_set.nUpHeight = nHeight;
    SetRowHeight(0, 0, nHeight, NULL, 0);
    SaveLayoutParam(QVEVAL_USCALEHEIGHT, str);
  } else if (nRow == 1) {
    m_set.nLowHeight = nHeight;
    SetRowHeight(1, 1, nHeight, NULL, 0);
    SaveLayoutParam(QVEVAL_LSCALEHEIGHT, str);
  } else {
    m_set.nRowHeight = nHeight;
    SetDefaultRowHeight(nHeight, 0);
    // Dragging one data row resizes all of them, the total row included.
    if (GetRowCount() >= FIRST_DATA_ROW) SetRowHeight(FIRST_DATA_ROW, GetRowCount(), nHeight, NULL, 0);
    SaveLayoutParam(QVEVAL_ROWHEIGHT, str);
  }
  if (GetParam() != NULL) GetParam()->m_nMinTrackRowHeight = 11;
  if (m_hWnd != NULL) Invalidate(FALSE);
  return FALSE;
}

// ---- mouse and scrolling -------------------------------------------------------------------

BOOL CQDelivEvalV::ShowScrollBar(UINT nBar, BOOL bShow) {
  // The global qualifier is needed: without it the name would find this method instead of the
  // Windows function.
  return m_hWnd != NULL ? ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow) : FALSE;
}

// No resize cursor over the index column or a hidden text column.
BOOL CQDelivEvalV::OnGridMouseMove(UINT nFlags, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  HitTest(point, &nRow, &nCol);
  if (nCol == INDEX_COL || (nCol >= 1 && nCol <= 5 && m_set.nSel[nCol - 1] == 0)) return TRUE;
  return CQGridView::OnGridMouseMove(nFlags, point);
}

// Only the scale rows, the row-header column and the borders take a left click.
BOOL CQDelivEvalV::OnGridLButtonDown(UINT nFlags, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  const int nHit = HitTest(point, &nRow, &nCol);
  if (nHit != GX_NOHIT && nRow >= FIRST_DATA_ROW && nCol != 0) return TRUE;
  return CQGridView::OnGridLButtonDown(nFlags, point);
}

BOOL CQDelivEvalV::OnGridRButtonDown(UINT, CPoint point) {
  // A right click while the view holds the mouse capture, as in a drag, is swallowed without a
  // menu.
  if (GetCapture() == this) return TRUE;
  ShowContextMenu(point);
  return TRUE;
}

BOOL CQDelivEvalV::ShowContextMenu(CPoint point) {
  DWORD nRow = 0, nCol = 0;
  if (HitTest(point, &nRow, &nCol) == GX_NOHIT || nRow > 1 || nCol <= INDEX_COL) return FALSE;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return FALSE;
  menu.AppendMenu(MF_STRING, ID_QVE_TIME_SCALE, LoadText(ID_QVE_TIME_SCALE, "タイムスケール変更"));
  CPoint pt = point;
  ClientToScreen(&pt);
  // The menu is a local object destroyed on return, so the host must be finished with it when this
  // call comes back.
  Host().TrackContextMenu(this, &menu, pt);
  return TRUE;
}

void CQDelivEvalV::OnLeftColChanged() {
  CQGridView::OnLeftColChanged();
  if (GetParam() == NULL) return;
  m_set.nLeftColSetting = static_cast<int>(GetLeftCol());
  CString str;
  str.Format("%d", m_set.nLeftColSetting);
  SaveLayoutParam(QVEVAL_LEFTCOL, str);
}
