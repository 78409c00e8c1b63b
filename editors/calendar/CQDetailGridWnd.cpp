// CQDetailGridWnd.cpp - the detailed calendar's month grid (see CQDetailGridWnd.h).
#include "CQDetailGridWnd.h"

#include <time.h>

#include <vector>

#include "CDetailCalPPage.h"
#include "CQDlgMultiDetail.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"

namespace {

// Loads a fresh copy of the text on each call, so callers hold no shared buffer.
CString GridText(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

}  // namespace

CQDetailGridWnd::CQDetailGridWnd() {
  // The seven weekday names need consecutive string ids starting with Sunday, as column 1 is
  // Sunday.
  for (int i = 0; i < 7; ++i) m_strWeekdays[i] = GridText(IDS_QV_DETAIL_WEEKDAY_FIRST + i);
}

CQDetailGridWnd::~CQDetailGridWnd() {}

// The planner is read-only after its first refresh, so cell writes have to go through here to take
// effect. The earlier state is saved and put back rather than set to fixed values, which lets
// calls nest. Without a grid parameter object the write is not run at all.
template <class F>
void CQDetailGridWnd::WriteCells(F write) {
  CGXGridParam* pParam = GetParam();
  if (pParam == NULL) return;
  const BOOL bReadOnly = IsReadOnly();
  const BOOL bUndo = pParam->IsUndoEnabled();
  SetReadOnly(FALSE);
  pParam->SetUndoEnabled(FALSE);
  write();
  pParam->SetUndoEnabled(bUndo);
  SetReadOnly(bReadOnly);
}

// ---- the month ---------------------------------------------------------------------------------

void CQDetailGridWnd::SizeToWindow() {
  if (m_hWnd == NULL) return;
  CRect rc;
  GetClientRect(&rc);
  // Seven equal parts, one for the header and six for the weeks; the header takes the rounding
  // remainder. A height of 200 gives rows of 28 and a header of 200 - 168 = 32.
  const int h = rc.Height() / 7;
  SetRowHeight(1, CQDetailCalModel::ROWS, h, NULL, GX_INVALIDATE);
  SetRowHeight(0, 0, rc.Height() - CQDetailCalModel::ROWS * h, NULL, GX_INVALIDATE);
  SetColWidth(0, 0, 0, NULL, GX_INVALIDATE);
  int nLeft = rc.Width();
  for (int c = 1; c <= CQDetailCalModel::COLS; ++c) {
    // Dividing what is left by the columns still to come spreads the rounding, so the widths add
    // up to the window exactly. A width of 100 gives five columns of 14 and two of 15.
    const int w = nLeft / (CQDetailCalModel::COLS - c + 1);
    SetColWidth(static_cast<DWORD>(c), static_cast<DWORD>(c), w, NULL, GX_INVALIDATE);
    nLeft -= w;
  }
}

// The order matters: the month is laid out first, which drops the old selection and record
// pointers; the undefined entry is then settled, because attaching looks at the end of the
// resource list; the records are attached and coloured last. On the first call the fonts and
// weekday header are set as well.
void CQDetailGridWnd::RefreshMonth(BOOL bFirst) {
  if (GetParam() == NULL) return;
  WriteCells([&] {
    if (GetRowCount() != CQDetailCalModel::ROWS) SetRowCount(CQDetailCalModel::ROWS);
    if (GetColCount() != CQDetailCalModel::COLS) SetColCount(CQDetailCalModel::COLS);
    SizeToWindow();
    if (bFirst) {
      SetDoubleBuffering(TRUE);
      const CGXFont font = CGXFont().SetFaceName(GridText(IDS_QV_DETAIL_FONT)).SetSize(9);
      SetStyleRange(CGXRange(0, 1, CQDetailCalModel::ROWS, CQDetailCalModel::COLS),
                    CGXStyle().SetFont(font).SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER));
      for (int c = 1; c <= CQDetailCalModel::COLS; ++c)
        SetStyleRange(CGXRange(0, static_cast<DWORD>(c), 0, static_cast<DWORD>(c)), CGXStyle()
                                                .SetValue(m_strWeekdays[c - 1])
                                                .SetTextColor(c == 1 ? RGB(255, 0, 0) : RGB(0, 0, 0)));
      m_bInitialised = TRUE;
    }
    m_model.LayoutMonth(m_model.m_tMonthStart);
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i) {
      const QVDetailDay& cell = m_model.m_cells[i];
      CString s;
      if (cell.bHasDay) {
        struct tm tmLocal = {};
        _localtime64_s(&tmLocal, &cell.tDate);
        s.Format("%d", tmLocal.tm_mday);
      }
      // Blank cells are written too, with an empty text, so that no day numbers of the previous
      // month stay behind.
      SetValueRange(CGXRange(RowOfCell(i), ColOfCell(i), RowOfCell(i), ColOfCell(i)), s);
    }
  });
  // Ends any drag in progress, since its anchor cell may belong to another day in the new layout.
  m_bButtonDown = FALSE;
  m_bMoved = FALSE;
  m_nAnchor = -1;
  // The first time there is no undefined entry yet, so FALSE is passed; later the model's flag
  // tells whether it is there.
  UpdateUndefinedEntry(bFirst ? FALSE : m_model.m_bUndefined);
  AttachEntries();
  // Has to come after WriteCells, which would put back the state from before the call.
  if (bFirst) SetReadOnly(TRUE);  // the planner never edits a cell
  if (!bFirst && m_hWnd != NULL) Invalidate(FALSE);
}

void CQDetailGridWnd::UpdateUndefinedEntry(BOOL bPresent) {
  // The model changes first and reports the difference; the page's pane then makes the same
  // change, so both lists keep matching positions. Without an owner just the model is updated.
  const int nChange = m_model.UpdateUndefinedEntry(bPresent);
  if (m_pOwner == NULL) return;
  if (nChange > 0) m_pOwner->AddUndefinedEntry();
  if (nChange < 0) m_pOwner->RemoveUndefinedEntry();
}

void CQDetailGridWnd::AttachEntries() {
  m_model.AttachEntries();
  ColourDays();
}

// Writes font, interior and text colour for all 42 cells, blank ones included, so the bold and
// blue of an earlier month or choice are cleared. It is needed whenever the attached entries
// change.
void CQDetailGridWnd::ColourDays() {
  if (GetParam() == NULL) return;
  const CString strFace = GridText(IDS_QV_DETAIL_FONT);
  WriteCells([&] {
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i) {
      const QVDetailDay& cell = m_model.m_cells[i];
      const BOOL bMarked = cell.bHasDay && !cell.entries.empty();
      CGXFont font = CGXFont().SetFaceName(strFace).SetSize(9).SetWeight(bMarked ? FW_BOLD : FW_NORMAL).SetItalic(bMarked);
      COLORREF crInterior = bMarked ? kMarkedInterior : RGB(255, 255, 255);
      // The chosen colour wins over the marked one, while a chosen day with entries keeps its bold
      // italic font and marked text colour.
      if (cell.bHasDay && cell.bSelected) crInterior = kChosenInterior;
      SetStyleRange(CGXRange(RowOfCell(i), ColOfCell(i), RowOfCell(i), ColOfCell(i)), CGXStyle()
                                                              .SetFont(font)
                                                              .SetInterior(crInterior)
                                                              .SetTextColor(bMarked ? kMarkedText : RGB(0, 0, 0)));
    }
  });
}

// Enough when just the selection changed, as during a drag: fonts and text colours depend on the
// entries and stay untouched.
void CQDetailGridWnd::PaintInteriors() {
  WriteCells([&] {
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i) {
      const QVDetailDay& cell = m_model.m_cells[i];
      COLORREF cr = RGB(255, 255, 255);
      if (cell.bHasDay && cell.bSelected) {
        cr = kChosenInterior;
      } else if (cell.bHasDay && !cell.entries.empty()) {
        cr = kMarkedInterior;
      }
      SetStyleRange(CGXRange(RowOfCell(i), ColOfCell(i), RowOfCell(i), ColOfCell(i)), CGXStyle().SetInterior(cr));
    }
  });
}

// ---- the entry list and deletion ---------------------------------------------------------------

void CQDetailGridWnd::OpenEntryList() {
  CQDlgMultiDetail dlg(&m_model, this);
  // The dialog works on the grid's own model and can change the table, so the month is refreshed
  // whichever way it closes. The refresh also clears the selection.
  dlg.DoModal();
  RefreshMonth(FALSE);
}

BOOL CQDetailGridWnd::DeleteDayEntries() {
  // When several days are chosen, just the earliest one is handled, since the cells are searched
  // in date order.
  const int nCell = m_model.FirstSelectedCell();
  if (nCell < 0 || m_model.m_pMaster == NULL) return FALSE;
  // A read-only master set is never changed, whichever way the deletion is asked for.
  if (!QVMasterWritable(m_model.m_pMaster)) return FALSE;
  const std::vector<_optioncalendar*>& entries = m_model.m_cells[nCell].entries;
  if (entries.empty()) return FALSE;
  CString strAsk;
  strAsk.Format("%s%d%s", static_cast<LPCSTR>(GridText(IDS_QV_DETAIL_DELETE_ASK1)), static_cast<int>(entries.size()),
                static_cast<LPCSTR>(GridText(IDS_QV_DETAIL_DELETE_ASK2)));
  if (MessageBox(strAsk, GridText(IDS_QV_DETAIL_DELETE_CAPTION), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return FALSE;
  // A copy is needed because entries refers to the cell's own vector, which RemoveRecords clears
  // when it attaches the records again.
  const std::vector<const _optioncalendar*> records(entries.begin(), entries.end());
  return m_model.RemoveRecords(records) > 0;  // removes each once and rebuilds index 13
}

BOOL CQDetailGridWnd::DeleteKey() {
  // FALSE covers no chosen day, no entries, a read-only set and a declined question; the grid then
  // stays as it is.
  if (!DeleteDayEntries()) return FALSE;
  if (m_model.m_pKeys != NULL) m_model.m_pKeys->Rebuild(QVM_OPTIONCALENDAR);
  // The removal may have taken the last record with an unknown code, and the refresh also drops
  // the undefined entry in that case.
  RefreshMonth(FALSE);
  if (m_hWnd != NULL) Invalidate(FALSE);
  return TRUE;
}

BOOL CQDetailGridWnd::LoadDayMenu(CMenu& menu) {
  if (!menu.LoadMenu(IDR_QV_PTNMENU)) return FALSE;
  menu.EnableMenuItem(ID_QV_PTN_DELETE,
                      MF_BYCOMMAND | (QVMasterWritable(m_model.m_pMaster) ? MF_ENABLED : MF_GRAYED));
  return TRUE;
}

// ---- mouse and keys ----------------------------------------------------------------------------

int CQDetailGridWnd::CellFromPoint(CPoint point) {
  if (GetParam() == NULL || !GetGridRect().PtInRect(point)) return -1;
  DWORD nRow = 0, nCol = 0;
  if (!CalcClientRowColFromPt(point, &nRow, &nCol)) return -1;
  // The hit test gives positions in the visible area; GetRow and GetCol turn them into grid rows
  // and columns.
  nRow = GetRow(nRow);
  nCol = GetCol(nCol);
  if (nRow < 1 || nRow > CQDetailCalModel::ROWS || nCol < 1 || nCol > CQDetailCalModel::COLS) return -1;
  // The inverse of RowOfCell and ColOfCell: row 2, column 3 gives 1 * 7 + 2 = cell 9.
  return static_cast<int>((nRow - 1) * CQDetailCalModel::COLS + (nCol - 1));
}

BOOL CQDetailGridWnd::OnGridLButtonDown(UINT, CPoint point) {
  const int nCell = CellFromPoint(point);
  if (nCell < 0 || !m_model.IsDayCell(nCell)) return TRUE;
  SetFocus();
  // While read-only no anchor, button state or capture is set, so the move and release handlers
  // that follow do nothing.
  if (QVMasterWritable(m_model.m_pMaster)) {
    // A click chooses its day alone: what Delete removes is the day shown chosen.
    m_model.SelectRange(nCell, nCell);
    m_nAnchor = nCell;
    m_bButtonDown = TRUE;
    m_bMoved = FALSE;
    // The capture lets the grid see the release even when the mouse has left its window.
    SetCapture();
  }
  PaintInteriors();
  // The clicked day is orange even when nothing is chosen (read-only).
  WriteCells([&] { SetStyleRange(CGXRange(RowOfCell(nCell), ColOfCell(nCell), RowOfCell(nCell), ColOfCell(nCell)), CGXStyle().SetInterior(kChosenInterior)); });
  return TRUE;
}

BOOL CQDetailGridWnd::OnGridMouseMove(UINT, CPoint point) {
  if (!m_bButtonDown) return TRUE;
  const int nCell = CellFromPoint(point);
  // Over blank cells, the header or outside the grid, the range stays as it was at the last day
  // passed.
  if (nCell < 0 || !m_model.IsDayCell(nCell) || !m_model.IsDayCell(m_nAnchor)) return TRUE;
  // Any move over a day cell counts as a drag, even within the anchor's cell, and makes the
  // release open the entry list.
  m_bMoved = TRUE;
  m_model.SelectRange(m_nAnchor, nCell);
  PaintInteriors();
  return TRUE;
}

BOOL CQDetailGridWnd::OnGridLButtonUp(UINT, CPoint point) {
  // Also remembers the point of a left release; a right click that opens the menu overwrites it
  // before the menu's Edit uses it.
  m_ptLast = point;
  if (!m_bButtonDown) return TRUE;
  m_bButtonDown = FALSE;
  if (::GetCapture() == m_hWnd) ReleaseCapture();
  if (m_bMoved) {
    // The drag state and the capture are cleared before the modal list opens, so mouse messages
    // arriving meanwhile do not continue the drag.
    m_bMoved = FALSE;
    OpenEntryList();
  }
  return TRUE;
}

// Also runs for the menu's Edit command with the remembered point. The selection is set without
// asking whether the set is writable, so the list opens on this day in both cases.
BOOL CQDetailGridWnd::OnGridLButtonDblClk(UINT, CPoint point) {
  const int nCell = CellFromPoint(point);
  if (nCell < 0 || !m_model.IsDayCell(nCell)) return TRUE;
  SetFocus();
  m_model.SelectRange(nCell, nCell);
  OpenEntryList();  // refreshes the month when the list closes
  return TRUE;
}

BOOL CQDetailGridWnd::OnGridRButtonDown(UINT, CPoint point) {
  // A held capture means a left-button drag is still running, and a menu would interrupt it.
  if (::GetCapture() == m_hWnd) return TRUE;
  // The menu acts on the chosen day, so it appears just on a chosen cell that has entries to edit
  // or delete.
  const int nCell = CellFromPoint(point);
  if (nCell < 0 || !m_model.IsDayCell(nCell) || !m_model.m_cells[nCell].bSelected ||
      m_model.m_cells[nCell].entries.empty())
    return TRUE;
  SetFocus();
  m_ptLast = point;
  CMenu menu;
  if (!LoadDayMenu(menu)) return TRUE;
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  // The choice comes back as a command message to this window and is handled in OnCommand.
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
  return TRUE;
}

BOOL CQDetailGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_QV_PTN_EDIT:
      // Goes through the same path as a double click, so m_ptLast must still lie on a day cell;
      // otherwise nothing happens.
      OnGridLButtonDblClk(0, m_ptLast);
      return TRUE;
    case ID_QV_PTN_DELETE:
      DeleteKey();
      return TRUE;
    default:
      return CQCGXGridWnd::OnCommand(wParam, lParam);
  }
}

BOOL CQDetailGridWnd::OnGridKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_DELETE) DeleteKey();
  // Reports each key as handled, so none is passed on to the base class from here.
  return TRUE;
}
