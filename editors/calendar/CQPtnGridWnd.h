// CQPtnGridWnd.h - the grid of the shift-pattern page: every SHIFTS record as a bar on a
// two-day hour ruler (columns 1-48, 60 minutes each), one row per pattern in table order,
// and an empty row after them in which a new pattern is dragged.
//
// Design note
//   Rows 0 and 1 are the headers (the day and the hour of each column); record i is drawn in
//   row i + 2; row count + 2 is the empty row. Dragging or resizing a bar, or double-
//   clicking it, opens the shift-pattern dialog for its record; a band dragged in the empty
//   row within the first day opens it for a new pattern; Delete and the popup menu (140)
//   remove the selected bar's record after an OK/Cancel question.
//   Invariants (with E1-E5 of QVCalendarPositions.h):
//   G1. There is one bar per record, in table order, bar i in row i + 2; every fill rebuilds
//       them from the table and takes the record count anew.
//   G2. A confirmed dialog or deletion refills the grid and rebuilds the SHIFTS key index; a
//       cancelled dialog leaves the table as it was and the bar where it was before.
//   G3. A bar's texts handed to the dialog lie within the two days (ClampToTwoDays).
//   G4. While the master set is read-only no band starts a pattern and nothing is deleted
//       (the Delete key and the menu's Delete, which is greyed).
//   The bars, menu, Delete key and drawing are CQCalBarGridWnd's (invariants B1-B3).
#pragma once

#include "CQCalBarGridWnd.h"

class CQVelkm;
class CQMapKeyM;

class CQPtnGridWnd : public CQCalBarGridWnd {
public:
  enum { HEADER_ROWS = 1, FIRST_DATA_COL = 1, MINUTES_PER_COL = 60 };

  CQPtnGridWnd();
  ~CQPtnGridWnd() override;

  // Rebuilds the cells and every bar from the SHIFTS table.
  void FillGrid();
  // Opens the shift-pattern dialog; on IDOK copies the dialog's position texts back, refills
  // the grid and rebuilds the SHIFTS key index. The dialog's result.
  INT_PTR EditPattern(CString& strStart, CString& strEnd, int nIndex, BOOL bNew);
  // Puts a start before day 1 on day 1 00:00 and an end after day 2 23:59 on 23:59; TRUE
  // when a text changed.
  static BOOL ClampToTwoDays(CString& strStart, CString& strEnd);

  // The grid row of a new pattern: the one after the last bar.
  DWORD GetNewRow() const { return static_cast<DWORD>(m_nCount) + HEADER_ROWS + 1; }

  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  CString m_strDateSep;
  int m_nCount = 0;

  // Grid core.
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnGridHScroll(UINT nSBCode, UINT nPos, HWND hScrollBar) override;

protected:
  CQVelkm* BarMaster() const override { return m_pMaster; }
  CQMapKeyM* BarKeys() const override { return m_pKeys; }
  void LayoutBar(CQDateTimeTrack& bar) override;
  BOOL ClampBar(CString& strStart, CString& strEnd) override { return ClampToTwoDays(strStart, strEnd); }
  INT_PTR EditBar(CString& strStart, CString& strEnd, int nIndex) override {
    return EditPattern(strStart, strEnd, nIndex, FALSE);
  }
  // A bar put back is laid out where it was; a confirmed dialog has refilled the grid.
  void SettleBar(CQDateTimeTrack* pBar) override {
    if (pBar != NULL) LayoutBar(*pBar);
  }
  void RemoveBarRecord(size_t nBar, const CRect& rcBar) override;
  BOOL StartNewBar(CPoint point) override;
  BOOL OnEmptyLButtonDown(UINT nFlags, CPoint point) override { return CQCGXGridWnd::OnGridLButtonDown(nFlags, point); }
  void DrawBarText(CDC* pDC, int nIndex, const CRect& rc) override;

private:
  void FillHeaders();
  void BuildBars();
  // Hands every bar its limits for the current scroll position and recomputes it.
  void LayoutBars();
  void DrawDateSeparator(CDC* pDC);
  int BarRowHeight();
  CString BarText(int nIndex) const;
};
