// CQBaseGridWnd.cpp - the base-calendar grid: cells, bars and the mouse and key handling
// (see CQBaseGridWnd.h).
#include "CQBaseGridWnd.h"

#include <stdlib.h>
#include <string.h>

#include "CBaseCalPPage.h"
#include "CQDlgBaseSet.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVCalendarBaseRes.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

const char kBaseOrigin[] = "19990101000000";
const char kBaseFirstDay[] = "19990101000000";
const char kBaseLastDay[] = "19990101001400";
const CQCalBarGridWnd::Look kBaseLook = {IDS_QV_BGRID_FONT, IDS_QV_BGRID_DELETE_ASK, IDS_QV_BGRID_DELETE_CAPTION,
                                          FALSE, TRUE};

// The day index goes into the minute digits, so one minute of position time stands for one day:
// day 8 gives "19990101000800", and day 14 equals kBaseLastDay.
CString BaseDayText(int nDay) {
  CString s;
  s.Format("1999010100%02d00", nDay);
  return s;
}

}  // namespace

// A move shifts the whole rectangle back, so the bar keeps its width: with m_nMaxLeft 339, a bar
// dragged to 400-480 ends at 339-419. ApplyLimits puts that limit on the last pixel of the first
// week.
void CQBaseDayTrack::AdjustRect(int nHandle, LPRECT lpRect) {
  CQDateTimeTrack::AdjustRect(nHandle, lpRect);
  if (nHandle == hitMiddle && m_nMaxLeft > 0 && lpRect->left > m_nMaxLeft)
    ::OffsetRect(lpRect, m_nMaxLeft - lpRect->left, 0);
}

CQBaseGridWnd::CQBaseGridWnd() : CQCalBarGridWnd(kBaseLook) {}

CQBaseGridWnd::~CQBaseGridWnd() {}

// Bar i and row i belong together, as BuildBars adds one bar per row. The temporary bar of
// StartNewBar lies past the rows and gets NULL.
_basecalendar* CQBaseGridWnd::GetBarRecord(int i) const {
  if (m_model.m_pMaster == NULL || i < 0 || i >= static_cast<int>(m_model.m_rows.size())) return NULL;
  const int nRecord = m_model.m_rows[static_cast<size_t>(i)].nRecord;
  CQShmTable<_basecalendar>& t = m_model.m_pMaster->m_basecalendar;
  return nRecord >= 0 && nRecord < t.GetCount() ? t.GetAt(nRecord) : NULL;
}

// ---- filling -----------------------------------------------------------------------------

void CQBaseGridWnd::FillGrid(BOOL bFirst) {
  if (GetParam() == NULL) return;
  m_nCount = m_model.GetEntryCount();
  m_model.LoadTexts();
  for (int d = 0; d < 7; ++d) m_strWork[1 + d] = m_model.m_names[d];
  m_strWork[8] = LookText(IDS_QV_BGRID_FONT);
  const int nOldBuffering = SetDoubleBuffering(TRUE);
  GetParam()->SetUndoEnabled(FALSE);
  // Five records give rows 1 to 7. Row 1 holds the weekday names; with one frozen row the bars of
  // five rows take 2 to 6 and leave row 7 free.
  SetRowCount(static_cast<DWORD>(m_nCount) + 2, GX_UPDATENOW);
  FillHeaders();
  GetParam()->SetUndoEnabled(TRUE);
  SetDoubleBuffering(nOldBuffering);
  m_model.m_bBuilt = 1;
  // Comes before BuildBars, since the rows depend on the undefined-resource entry. On the first
  // fill the entry counts as absent, so the page is told to add its item when one is needed.
  SyncUndefinedEntry(bFirst ? FALSE : m_model.m_bUndefined);
  BuildBars();
  if (!bFirst && m_hWnd != NULL) Invalidate(TRUE);
  // A narrowed choice places its bars from the first data row on, so the view returns to the top
  // to show them.
  if (!m_model.m_bAll && m_hWnd != NULL) SendMessage(WM_VSCROLL, SB_TOP, 0);
}

void CQBaseGridWnd::FillHeaders() {
  const CString& strFace = m_strWork[8];
  const DWORD nLast = static_cast<DWORD>(m_nCount) + 2;
  SetRowNumbers(nLast, strFace, TRUE);
  SetCoveredCellsRowCol(0, 0, 1, 0, GX_INVALIDATE);
  SetCoveredCellsRowCol(0, 1, 0, 7, GX_INVALIDATE);
  SetCoveredCellsRowCol(0, 8, 0, 14, GX_INVALIDATE);
  const CGXFont weekFont = CGXFont().SetFaceName(strFace).SetSize(12);
  SetStyleRange(CGXRange(0, 1, 0, 1), CGXStyle().SetValue(LookText(IDS_QV_BGRID_WEEK1)).SetFont(weekFont), gxOverride,
                0, GX_INVALIDATE);
  SetStyleRange(CGXRange(0, 8, 0, 8), CGXStyle().SetValue(LookText(IDS_QV_BGRID_WEEK2)).SetFont(weekFont), gxOverride,
                0, GX_INVALIDATE);
  const DWORD nCols = GetColCount();
  const int nBarHeight = 4 * GetRowHeight(0);
  for (DWORD c = 1; c <= nCols; ++c) {
    // Columns 1 and 8 both give 0, Sunday, which is written in red; column 14 gives 6.
    const int w = c < 8 ? static_cast<int>(c) - 1 : static_cast<int>(c) - 8;
    SetStyleRange(CGXRange(1, c, 1, c),
                  CGXStyle()
                      .SetValue(m_strWork[1 + (w % 7)])
                      .SetTextColor(w == 0 ? RGB(255, 0, 0) : RGB(0, 0, 0))
                      .SetFont(CGXFont().SetFaceName(strFace).SetSize(9)),
                  gxOverride, 0, GX_INVALIDATE);
  }
  if (nLast >= 2) SetRowHeight(2, nLast, nBarHeight, NULL, GX_INVALIDATE);
}

// Deletes and recreates the bars, so a bar pointer kept across this call is dead. A row without
// positions still gets a bar, with empty texts, which keeps bar and row numbers equal.
void CQBaseGridWnd::BuildBars() {
  DeleteBars();
  m_model.BuildRows();
  const DWORD nFrozen = GetFrozenRows();
  for (size_t k = 0; k < m_model.m_rows.size(); ++k) {
    const QVBaseRow& row = m_model.m_rows[k];
    const CString strStart = row.nStart >= 0 ? BaseDayText(row.nStart) : CString();
    const CString strEnd = row.nEnd >= 0 ? BaseDayText(row.nEnd) : CString();
    CQDateTimeTrack* pBar = new CQBaseDayTrack(static_cast<DWORD>(k) + nFrozen + 1, MINUTES_PER_COL, FIRST_DATA_COL,
                                                GetColCount(), kBaseOrigin, strStart, strEnd, this, this);
    m_bars.push_back(pBar);
    if (m_hWnd != NULL) LayoutBar(*pBar);
  }
}

// Works out the first data column's left edge from the leftmost visible column, taking the columns
// as equally wide. With FIRST_DATA_COL 1 and leftmost column 3 at x = 50, 40 wide, x1 is 50 - 2 *
// 40 = -30: m_nMinLeft becomes -1 and, for a WEEK of 7, m_nMaxLeft is -30 + 280 - 1 = 249.
void CQBaseGridWnd::ApplyLimits(CQRectTracker& tracker) {
  const DWORD nLeft = GetLeftCol();
  const CRect cell = CalcRectFromRowCol(GetTopRow(), nLeft);
  const int w = GetColWidth(nLeft);
  const int x1 = cell.left - static_cast<int>(nLeft - FIRST_DATA_COL) * w;
  tracker.m_nMinWidth = w;
  tracker.m_nMaxWidth = WEEK * w;
  tracker.m_nMinLeft = x1 > 0 ? x1 : -1;
  tracker.m_nMaxLeft = x1 + WEEK * w - 1;
  tracker.m_nMaxRight = cell.right + static_cast<int>(GetColCount() - nLeft) * w - 1;
}

// The limits are pixels that depend on the scroll position, so they are worked out afresh before
// the bar is placed.
void CQBaseGridWnd::LayoutBar(CQDateTimeTrack& bar) {
  ApplyLimits(bar);
  bar.UpdatePosition();
}

void CQBaseGridWnd::SyncUndefinedEntry(BOOL bPresent) {
  const int nChange = m_model.SyncUndefinedEntry(bPresent);
  if (m_pPage == NULL) return;
  if (nChange > 0) m_pPage->AddUndefinedEntry();
  if (nChange < 0) m_pPage->RemoveUndefinedEntry();
}

// ---- editing -----------------------------------------------------------------------------

BOOL CQBaseGridWnd::ClampToTwoWeeks(CString& strStart, CString& strEnd) {
  BOOL bChanged = FALSE;
  const __time64_t lo = QVPositionTime(kBaseFirstDay), hi = QVPositionTime(kBaseLastDay);
  const __time64_t ts = QVPositionTime(strStart), te = QVPositionTime(strEnd);
  // A negative start time is left as it stands. An end past the strip is pulled back:
  // "19990101001600" becomes "19990101001400".
  if (ts >= 0 && ts < lo) {
    strStart = QVPositionText(lo);
    bChanged = TRUE;
  }
  if (te > hi) {
    strEnd = QVPositionText(hi);
    bChanged = TRUE;
  }
  return bChanged;
}

void CQBaseGridWnd::ShowAddFailure(const CString& strError) {
  MessageBox(strError, LookText(IDS_QV_BGRID_ADD_CAPTION), MB_OK | MB_ICONEXCLAMATION);
}

// nMode 0 edits pRecord, another value adds records. Returns 0 when the edit is turned away or the
// addition writes nothing, the dialog's own result when it is not confirmed, and 1 otherwise.
// After OK the refill replaces the bars, so callers must not use a bar pointer afterwards.
INT_PTR CQBaseGridWnd::EditEntry(CString& strStart, CString& strEnd, _basecalendar* pRecord, int nIndex, int nMode) {
  CQBaseCalModel& m = m_model;
  CString strFirst;
  const BOOL bMany = m.GetFirstSelectedCode(strFirst);
  // The undefined-resource entry alone takes no new entry.
  if (m.m_bUndefined && !bMany && !m.m_resources.empty() && m.m_resources.back()->m_strCode == m.m_strUndefined &&
      m.m_resources.back()->m_bSelected)
    return 0;
  if (nMode == 0 && pRecord != NULL && !m.IsKnownCode(QVFieldString<CString>(pRecord->RESCODE)))
    return 0;  // entries of undefined resources cannot be changed
  CQDlgBaseSet dlg(NULL);
  dlg.m_pMaster = m.m_pMaster;
  dlg.m_pKeys = m.m_pKeys;
  dlg.m_bNew = nMode != 0;
  if (m.m_bAll) {
    dlg.m_strCaption = LookText(IDS_QV_BGRID_ALL);
    dlg.m_strResCode = "*";
  } else if (nMode != 0) {
    dlg.m_strResCode = strFirst;
    dlg.m_strCaption = bMany ? LookText(IDS_QV_BGRID_MANY) + strFirst + ")" : strFirst;
  } else {
    dlg.m_strResCode = pRecord != NULL ? QVFieldString<CString>(pRecord->RESCODE) : CString();
    dlg.m_strCaption = dlg.m_strResCode;
  }
  dlg.m_strStartPos = strStart;
  dlg.m_strEndPos = strEnd;
  dlg.m_pRecord = nMode != 0 ? NULL : pRecord;
  dlg.m_nCount = m_nCount;
  const INT_PTR nResult = dlg.DoModal();
  if (nResult != IDOK) return nResult;
  strStart = dlg.m_strStartPos;
  strEnd = dlg.m_strEndPos;
  INT_PTR nAnswer = 1;
  if (nMode != 0) {
    CString strError;
    const int nAdded = m.AddEntries(dlg.m_result, strError);
    if (nAdded == CQBaseCalModel::ADD_FAILED) {
      ShowAddFailure(strError);
    } else if (nAdded == CQBaseCalModel::ADD_REFUSED) {
      // A refusal for want of targets passes in silence; the duplicate text needs at least one
      // target.
      BOOL bSingle = FALSE;
      if (!m.Targets(dlg.m_result, bSingle).empty()) ShowAddFailure(LookText(IDS_QV_BGRID_DUPLICATE));
    }
    if (nAdded != CQBaseCalModel::ADD_DONE) nAnswer = 0;
  } else if (pRecord != NULL && memcmp(&dlg.m_result, pRecord, sizeof(_basecalendar)) != 0) {
    CQShmTable<_basecalendar>& t = m.m_pMaster->m_basecalendar;
    // Taken before FillGrid rebuilds the rows. Without a valid row number the distance from the
    // first record serves as the index, which requires pRecord to point into the table.
    const int nRecord = nIndex >= 0 && nIndex < static_cast<int>(m.m_rows.size())
                            ? m.m_rows[static_cast<size_t>(nIndex)].nRecord
                            : static_cast<int>(pRecord - t.GetAt(0));
    if (nRecord >= 0 && nRecord < t.GetCount()) t.SetAt(nRecord, dlg.m_result);
  }
  FillGrid(FALSE);
  // AddEntries rebuilds the index itself; this call also covers a record changed through SetAt.
  if (m.m_pKeys != NULL) m.m_pKeys->Rebuild(QVM_BASECALENDAR);
  return nAnswer;
}

BOOL CQBaseGridWnd::ClampBar(CString& strStart, CString& strEnd) {
  if (!ClampToTwoWeeks(strStart, strEnd)) return FALSE;
  Invalidate(FALSE);
  return TRUE;
}

INT_PTR CQBaseGridWnd::EditBar(CString& strStart, CString& strEnd, int nIndex) {
  // nIndex must name an existing bar. The hover mark is cleared before the dialog, because the
  // refill after OK deletes the bar.
  m_bars[static_cast<size_t>(nIndex)]->m_bHover = FALSE;
  return EditEntry(strStart, strEnd, GetBarRecord(nIndex), nIndex, 0);
}

// FALSE means the point cannot begin a new bar; TRUE means the click was used, even if the drag
// was given up. A new bar needs a choice narrower than "all", a writable master set, the new row
// and a column of the first week, since a start lies within days 0 to 6.
BOOL CQBaseGridWnd::StartNewBar(CPoint point) {
  DWORD nRow = 0, nCol = 0;
  if (!CalcClientRowColFromPt(point, &nRow, &nCol)) return FALSE;
  nRow = GetRow(nRow);
  nCol = GetCol(nCol);
  if (m_model.m_bAll || !QVMasterWritable(m_model.m_pMaster) || nRow != GetNewRow() || nCol < FIRST_DATA_COL ||
      nCol > WEEK)
    return FALSE;
  const CRect cell = CalcRectFromRowCol(nRow, nCol);
  CQRectTracker band;
  band.m_rcLastOk.SetRect(point.x, cell.top + 5, point.x, cell.bottom - 5);
  ApplyLimits(band);
  if (!band.TrackRubberBand(this, CPoint(point.x, cell.top + 5), TRUE)) return TRUE;
  CRect rcBand = band.m_rect;
  rcBand.NormalizeRect();
  CQDateTimeTrack* pBar =
      new CQBaseDayTrack(nRow, MINUTES_PER_COL, FIRST_DATA_COL, GetColCount(), kBaseOrigin, kBaseFirstDay, "19990101000100", this, this);
  LayoutBar(*pBar);
  m_bars.push_back(pBar);
  pBar->m_bSnap = FALSE;
  CString s, e;
  pBar->RectToTime(rcBand, s, e);
  ClampToTwoWeeks(pBar->m_strStart, pBar->m_strEnd);
  pBar->m_bHover = FALSE;
  Invalidate(FALSE);
  // Copies are passed on, because the refill in EditEntry deletes pBar together with its strings.
  s = pBar->m_strStart;
  e = pBar->m_strEnd;
  // On OK the refill has replaced every bar; otherwise the rebuild drops the new one.
  EditEntry(s, e, NULL, 0, 1);
  BuildBars();
  Invalidate(FALSE);
  return TRUE;
}

BOOL CQBaseGridWnd::OnGridLButtonDblClk(UINT nFlags, CPoint point) {
  if (GetParam() != NULL) EditBarAt(point);
  return TRUE;
}

// The bar's area is marked for repainting before the rebuild deletes the bar. FillGrid then takes
// the new record count and drops the undefined-resource entry if no record needs it any longer.
void CQBaseGridWnd::RemoveBarRecord(size_t nBar, const CRect& rcBar) {
  if (m_hWnd != NULL) InvalidateRect(rcBar, TRUE);
  m_model.RemoveRecord(m_model.m_rows[nBar].nRecord);
  BuildBars();
  FillGrid(FALSE);
}

// ---- hover, cursor, scrolling ------------------------------------------------------------

BOOL CQBaseGridWnd::OnGridMouseMove(UINT nFlags, CPoint point) {
  if (GetFocus() != this) SetFocus();
  return CQCalBarGridWnd::OnGridMouseMove(nFlags, point);
}

BOOL CQBaseGridWnd::OnGridHScroll(UINT nSBCode, UINT nPos, HWND hScrollBar) {
  const BOOL bResult = CQCGXGridWnd::OnGridHScroll(nSBCode, nPos, hScrollBar);
  // Bar pixels depend on the leftmost column, so the bars are laid out again after the base class
  // has scrolled, once the scroll action ends.
  if (nSBCode == SB_ENDSCROLL) RelayoutBars();
  return bResult;
}

// ---- drawing -----------------------------------------------------------------------------

void CQBaseGridWnd::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  CQCGXGridWnd::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  const int nSaved = pDC->SaveDC();
  const CRect rcCells = CalcRectFromRowCol(GetTopRow(), GetLeftCol(), GetLastVisibleRow(), GetLastVisibleCol(), FALSE);
  // Bars can reach beyond the visible cells when the grid is scrolled. The clip keeps them off the
  // headers, and RestoreDC lifts it again.
  pDC->IntersectClipRect(rcCells);
  DrawBars(pDC);
  pDC->RestoreDC(nSaved);
}

CString CQBaseGridWnd::BarText(int nIndex) const {
  const _basecalendar* r = GetBarRecord(nIndex);
  if (r == NULL) return CString();
  CString s = QVFieldString<CString>(r->SHIFTCODE);
  s += "\r\n\r\n";
  s += QVFieldString<CString>(r->COMMENTS);
  s += "\r\n";
  s += QVFieldString<CString>(r->RESCODE);
  return s;
}

void CQBaseGridWnd::DrawBarText(CDC* pDC, int nIndex, const CRect& rc) {
  const _basecalendar* r = GetBarRecord(nIndex);
  if (r == NULL) return;
  CRect rcText = rc;
  rcText.DeflateRect(4, 2);
  rcText.OffsetRect(0, 3);
  pDC->DrawText(BarText(nIndex), rcText, DT_LEFT | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX);
  CString strQty;
  strQty.Format("%.1f", r->QTY);
  strQty.TrimRight();
  const CSize ext = pDC->GetTextExtent(strQty);
  // With rc.right 200 and text 20 wide the box spans 175 to 199, and taking 2 off either side
  // leaves exactly 20 for the text. On a narrower bar the box stops at the bar's left edge.
  CRect box(rc.right - 1 - (ext.cx + 4), rc.top, rc.right - 1, rc.top + ext.cy + 2);
  if (box.left < rc.left) box.left = rc.left;
  const POINT pts[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  // Polygon fills with the selected brush, so it comes after the bar text and before the quantity,
  // which stays readable on top.
  pDC->Polygon(pts, 4);
  CRect rcQty = box;
  rcQty.DeflateRect(2, 1);
  pDC->DrawText(strQty, rcQty, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}
