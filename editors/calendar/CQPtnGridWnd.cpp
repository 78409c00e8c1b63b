// CQPtnGridWnd.cpp - the shift-pattern grid: cells, bars and the mouse and key handling
// (see CQPtnGridWnd.h).
#include "CQPtnGridWnd.h"

#include <stdlib.h>
#include <string.h>

#include "CQDlgPtnSet.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// Presents the SHIFTS table as bars on a two-day ruler and passes edits to the shift-pattern
// dialog. FillGrid is the centre: it sizes the rows, writes the headers, deletes the old bars,
// builds new ones from the table and lays them out for the current scroll position. EditPattern
// and RemoveBarRecord both end by calling it and then rebuilding the key index. The index of a bar
// in m_bars is also the index of its record, and a bar pointer is not valid after a refill.
const char kOrigin[] = "19990101000000";
const char kDay1Start[] = "19990101000000";
const char kDay2Last[] = "199901022359";
const CQCalBarGridWnd::Look kPatternLook = {IDS_QV_PTN_FONT, IDS_QV_PTN_DELETE_ASK, IDS_QV_PTN_DELETE_CAPTION, TRUE,
                                             FALSE};

}  // namespace

CQPtnGridWnd::CQPtnGridWnd() : CQCalBarGridWnd(kPatternLook) {}

CQPtnGridWnd::~CQPtnGridWnd() {}

// ---- filling -----------------------------------------------------------------------------

void CQPtnGridWnd::FillGrid() {
  if (GetParam() == NULL) return;
  const int nOldBuffering = SetDoubleBuffering(TRUE);
  // Undo is off while the cells are filled, so that the header texts do not become steps the user
  // could undo.
  GetParam()->SetUndoEnabled(FALSE);
  m_nCount = m_pMaster != NULL ? m_pMaster->m_shifts.GetCount() : 0;
  // Row 0 is not part of the row count. Five patterns give a count of 7: row 1 for the hours, rows
  // 2 to 6 for the bars and row 7 for a new pattern, as GetNewRow computes.
  SetRowCount(static_cast<DWORD>(m_nCount) + 2, GX_UPDATENOW);
  // Pattern rows hold the three lines of a bar's text inside the bar's insets.
  SetRowHeight(2, static_cast<DWORD>(m_nCount) + 2, BarRowHeight(), NULL, GX_INVALIDATE);
  FillHeaders();
  GetParam()->SetUndoEnabled(TRUE);
  SetDoubleBuffering(nOldBuffering);
  m_strDateSep = ParamText("KP_TIMEBKTDATESEP");
  DeleteBars();
  BuildBars();
  // Comes last, since the layout reads the row and column positions that the steps above have
  // settled.
  LayoutBars();
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQPtnGridWnd::FillHeaders() {
  const CString strFace = LookText(IDS_QV_PTN_FONT);
  SetRowNumbers(static_cast<DWORD>(m_nCount) + 2, strFace, FALSE);
  SetCoveredCellsRowCol(0, 1, 0, 24, GX_INVALIDATE);
  SetCoveredCellsRowCol(0, 25, 0, 48, GX_INVALIDATE);
  SetCoveredCellsRowCol(0, 0, 1, 0, GX_INVALIDATE);
  const CGXFont dayFont = CGXFont().SetFaceName(strFace).SetSize(12);
  SetStyleRange(CGXRange(0, 1, 0, 1), CGXStyle().SetValue(LookText(IDS_QV_PTN_DAY1)).SetFont(dayFont), gxOverride, 0,
                GX_INVALIDATE);
  SetStyleRange(CGXRange(0, 25, 0, 25), CGXStyle().SetValue(LookText(IDS_QV_PTN_DAY2)).SetFont(dayFont), gxOverride,
                0, GX_INVALIDATE);
  const DWORD nCols = GetColCount();
  for (DWORD c = 1; c <= nCols; ++c) {
    // Column 48 needs its own case because 48 % 24 is 0. Column 25 gives 1 and shows "0", column
    // 47 shows "22" and column 48 shows "23".
    const DWORD h = c < 25 ? c : (c == 48 ? 24 : c % 24);
    CString s;
    s.Format("%u", static_cast<unsigned>(h - 1));
    SetStyleRange(CGXRange(1, c, 1, c), CGXStyle().SetValue(s).SetFont(CGXFont().SetFaceName("Arial").SetSize(7)),
                  gxOverride, 0, GX_INVALIDATE);
  }
}

void CQPtnGridWnd::BuildBars() {
  if (m_pMaster == NULL) return;
  const CQShmTable<_shifts>& t = m_pMaster->m_shifts;
  for (int i = 0; i < t.GetCount(); ++i) {
    const _shifts* r = t.GetAt(i);
    CString s = QVFieldString<CString>(r->SHIFTSTARTTIME);
    CString e = QVFieldString<CString>(r->SHIFTENDTIME);
    s.Remove(':');
    e.Remove(':');
    const int ms = atoi(s.Left(2)) * 60 + atoi(s.Mid(2, 2)), me = atoi(e.Left(2)) * 60 + atoi(e.Mid(2, 2));
    // An end equal to the start counts as the next day too, which makes 24 hours. For 22:00 to
    // 06:00 the minutes are 1320 and 360; (360 + 1440) / 60 is 30, so the end becomes "3000".
    if (ms >= me) {
      // The end lies on the next day.
      CString h;
      h.Format("%02d", (me + 1440) / 60);
      e = h + e.Mid(2, 2);
    }
    // Hours from 24 upwards mean day 2: "3000" becomes 19990102060000, while "2200" becomes
    // 19990101220000.
    auto position = [](const CString& hhmm) {
      if (hhmm < "2400") return CString("19990101") + hhmm.Left(4) + "00";
      CString h;
      h.Format("%02d", atoi(hhmm.Left(2)) - 24);
      return CString("19990102") + h + hhmm.Mid(2, 2) + "00";
    };
    // Bars are appended in table order, which is what lets a bar's index serve as its record's
    // index.
    m_bars.push_back(new CQDateTimeTrack(static_cast<DWORD>(i) + HEADER_ROWS + 1, MINUTES_PER_COL, FIRST_DATA_COL,
                                         GetColCount(), kOrigin, position(s), position(e), this, this));
  }
}

void CQPtnGridWnd::LayoutBar(CQDateTimeTrack& bar) {
  const DWORD nLeft = GetLeftCol();
  const CRect cell = CalcRectFromRowCol(GetTopRow(), nLeft);
  const int w = GetColWidth(nLeft);
  // Where column 1 would begin if it were in view, taking the leftmost column's width for the ones
  // scrolled away. With column 5 leftmost at x 40 and a width of 20, the origin is 40 - 4 * 20 =
  // -40.
  const int xOrigin = cell.left - static_cast<int>(nLeft - FIRST_DATA_COL) * w;
  const int nDay = 24 * w;
  bar.m_nMinWidth = 1;
  // The limits in pixels: at most one day wide, a left edge no later than the last pixel of day 1
  // and a right edge no later than the end of day 2. With origin -40 and width 20 these are 480,
  // 439 and 920.
  bar.m_nMaxWidth = nDay;
  bar.m_nMinLeft = xOrigin > 0 ? xOrigin : -1;
  bar.m_nMaxLeft = xOrigin + nDay - 1;
  bar.m_nMaxRight = xOrigin + 2 * nDay;
  // Called after the limits are set, so that the bar is computed with the new ones.
  bar.UpdatePosition();
}

void CQPtnGridWnd::LayoutBars() {
  if (GetParam() == NULL || m_hWnd == NULL) return;
  for (CQDateTimeTrack* p : m_bars) LayoutBar(*p);
}

// ---- editing -----------------------------------------------------------------------------

BOOL CQPtnGridWnd::ClampToTwoDays(CString& strStart, CString& strEnd) {
  BOOL bChanged = FALSE;
  const __time64_t tFirst = QVPositionTime(kDay1Start), tLast = QVPositionTime(kDay2Last);
  const __time64_t tStart = QVPositionTime(strStart), tEnd = QVPositionTime(strEnd);
  // A negative start time is not treated as an early start; that text stays as it is.
  if (tStart >= 0 && tStart < tFirst) {
    strStart = kDay1Start;
    bChanged = TRUE;
  }
  if (tEnd > tLast) {
    // An end of 19990103000000 becomes 19990102235900; the constant has no seconds, so they are
    // added.
    strEnd = CString(kDay2Last) + "00";
    bChanged = TRUE;
  }
  return bChanged;
}

INT_PTR CQPtnGridWnd::EditPattern(CString& strStart, CString& strEnd, int nIndex, BOOL bNew) {
  CQDlgPtnSet dlg(this);
  dlg.m_pMaster = m_pMaster;
  dlg.m_nIndex = nIndex;
  dlg.m_bNew = bNew;
  dlg.m_nCount = m_nCount;
  dlg.m_strStartPos = strStart;
  dlg.m_strEndPos = strEnd;
  const INT_PTR nResult = dlg.DoModal();
  if (nResult != IDOK) return nResult;
  // Taken over before the refill. FillGrid deletes the bars, so after a result of 1 the caller
  // must not use a bar pointer it held before the call.
  strStart = dlg.m_strStartPos;
  strEnd = dlg.m_strEndPos;
  FillGrid();
  if (m_pKeys != NULL) m_pKeys->Rebuild(QVM_SHIFTS);
  // IDOK is 1 as well, so callers can test for 1.
  return 1;
}

// FALSE means that the click does not start a pattern. TRUE means that it was used up, even when
// the drag or the dialog was cancelled.
BOOL CQPtnGridWnd::StartNewBar(CPoint point) {
  DWORD nRow = 0, nCol = 0;
  if (!CalcClientRowColFromPt(point, &nRow, &nCol)) return FALSE;
  // The hit test counts rows and columns as they appear in the window; GetRow and GetCol turn them
  // into grid numbers when the grid is scrolled.
  nRow = GetRow(nRow);
  nCol = GetCol(nCol);
  if (nRow != GetNewRow() || nCol < FIRST_DATA_COL || nCol > 24 || !QVMasterWritable(m_pMaster)) return FALSE;
  const CRect cell = CalcRectFromRowCol(nRow, nCol);
  CQRectTracker band;
  band.m_rcLastOk.SetRect(point.x, cell.top + 5, point.x, cell.bottom - 5);
  if (!band.TrackRubberBand(this, CPoint(point.x, cell.top + 5), TRUE)) return TRUE;
  CRect rcBand = band.m_rect;
  // A band dragged to the left has its edges swapped, so they are put in order before being read
  // as times.
  rcBand.NormalizeRect();
  CQDateTimeTrack* pBar = new CQDateTimeTrack(nRow, MINUTES_PER_COL, FIRST_DATA_COL, GetColCount(), kOrigin, kOrigin,
                                              kOrigin, this, this);
  m_bars.push_back(pBar);
  pBar->m_bSnap = TRUE;
  CString s, e;
  pBar->RectToTime(rcBand, s, e);
  // Works on the bar's own texts, which then replace what RectToTime put into s and e.
  ClampToTwoDays(pBar->m_strStart, pBar->m_strEnd);
  // The dialog gets copies, because a confirmed one deletes this bar during the refill.
  s = pBar->m_strStart;
  e = pBar->m_strEnd;
  if (EditPattern(s, e, m_nCount, TRUE) != 1) {
    // Cancelled: the new bar goes (on OK the refill has replaced every bar).
    for (size_t i = 0; i < m_bars.size(); ++i)
      if (m_bars[i] == pBar) {
        // The vector holds plain pointers, so erasing the entry does not free the bar.
        m_bars.erase(m_bars.begin() + static_cast<std::ptrdiff_t>(i));
        delete pBar;
        break;
      }
  }
  Invalidate(FALSE);
  return TRUE;
}

BOOL CQPtnGridWnd::OnGridLButtonDblClk(UINT nFlags, CPoint point) {
  if (GetParam() != NULL && EditBarAt(point)) return TRUE;
  return CQCGXGridWnd::OnGridLButtonDblClk(nFlags, point);
}

void CQPtnGridWnd::RemoveBarRecord(size_t nBar, const CRect& /*rcBar*/) {
  CQShmTable<_shifts>& t = m_pMaster->m_shifts;
  // The last remaining record is removed by emptying the table, others by their index. The master
  // set must be present, as it is used here without a test.
  if (t.GetCount() == 1 && nBar == 0) {
    t.RemoveAll();
  } else {
    t.RemoveAt(static_cast<int>(nBar));
  }
  FillGrid();
  if (m_pKeys != NULL) m_pKeys->Rebuild(QVM_SHIFTS);
}

// ---- scrolling ---------------------------------------------------------------------------

BOOL CQPtnGridWnd::OnGridHScroll(UINT nSBCode, UINT nPos, HWND hScrollBar) {
  const BOOL bResult = CQCGXGridWnd::OnGridHScroll(nSBCode, nPos, hScrollBar);
  // Follows the base class, because the layout reads the leftmost column, which the scrolling has
  // just changed.
  RelayoutBars();
  return bResult;
}

// ---- drawing -----------------------------------------------------------------------------

void CQPtnGridWnd::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  // The cells are drawn first, then the separator line and the bars over them. The clipping to the
  // grid rectangle ends with RestoreDC.
  CQCGXGridWnd::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(GetGridRect());
  DrawDateSeparator(pDC);
  DrawBars(pDC);
  pDC->RestoreDC(nSaved);
}

void CQPtnGridWnd::DrawDateSeparator(CDC* pDC) {
  if (m_strDateSep.GetLength() < 4) return;
  // Hour and minute stand at characters 0 and 3: "06:30" gives 6 and 30. The line then appears in
  // columns 7 and 31, half a column width from their left edge.
  const int nHour = atoi(m_strDateSep.Left(2)), nMinute = atoi(m_strDateSep.Mid(3, 2));
  const DWORD nLeft = GetLeftCol(), nLast = GetLastVisibleCol();
  const int nTop = CalcRectFromRowCol(GetTopRow(), nLeft).top, nBottom = GetGridRect().bottom;
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* pOld = pDC->SelectObject(&pen);
  for (DWORD c = nLeft; c <= nLast; ++c) {
    const int nHourIndex = static_cast<int>(c) - FIRST_DATA_COL;
    if (nHourIndex != nHour && nHourIndex != nHour + 24) continue;
    const CRect cell = CalcRectFromRowCol(GetTopRow(), c);
    const int x = cell.left + GetColWidth(c) * nMinute / 60;
    pDC->MoveTo(x, nTop);
    pDC->LineTo(x, nBottom);
  }
  // The old pen goes back before the local one is destroyed, since a GDI object must not be
  // deleted while selected.
  pDC->SelectObject(pOld);
}

CString CQPtnGridWnd::BarText(int nIndex) const {
  // An index past the table, such as that of a bar for a pattern not yet stored, gives an empty
  // text.
  if (m_pMaster == NULL || nIndex < 0 || nIndex >= m_pMaster->m_shifts.GetCount()) return CString();
  const _shifts* r = m_pMaster->m_shifts.GetAt(nIndex);
  CString s = QVFieldString<CString>(r->SHIFTCODE);
  const CString strGroup = QVFieldString<CString>(r->SHIFTGROUPCODE);
  if (!strGroup.IsEmpty()) s += "( " + strGroup + " )";
  s += "\r\n";
  s += QVFieldString<CString>(r->SHIFTSTARTTIME);
  s += LookText(IDS_QV_PTN_RANGE_SEP);
  s += QVFieldString<CString>(r->SHIFTENDTIME);
  s += "\r\n";
  s += QVFieldString<CString>(r->COMMENTS);
  return s;
}

int CQPtnGridWnd::BarRowHeight() {
  // Before the window exists the font is measured on the screen's device context.
  CClientDC dc(m_hWnd != NULL ? this : NULL);
  CFont font;
  CreateBarFont(&dc, font);
  CFont* pOld = dc.SelectObject(&font);
  TEXTMETRIC tm;
  memset(&tm, 0, sizeof(tm));
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOld);
  // Three lines, the text's margin of 2 pixels above and below, and the bar's insets.
  return 3 * tm.tmHeight + 4 + 10;
}

void CQPtnGridWnd::DrawBarText(CDC* pDC, int nIndex, const CRect& rc) {
  CRect rcText = rc;
  // The 2 pixels above and below are those counted in BarRowHeight; change both together, or the
  // third line may be clipped.
  rcText.DeflateRect(4, 2);
  pDC->DrawText(BarText(nIndex), rcText, DT_LEFT | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX);
}
