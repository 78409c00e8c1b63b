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
#pragma once

#include <vector>

#include "CQCEditorBases.h"
#include "CQDateTimeTrack.h"

class CQVelkm;
class CQMapKeyM;

class CQPtnGridWnd : public CQCGXGridWnd {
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
  // Menu 140's first submenu as the grid shows it (Delete greyed while read-only).
  BOOL LoadPatternMenu(CMenu& menu);
  // The Delete key: asks, then removes the first selected bar's record (refused while
  // read-only). TRUE when a record was removed.
  BOOL DeleteSelected();

  int GetBarCount() const { return static_cast<int>(m_bars.size()); }
  CQDateTimeTrack* GetBar(int i) const { return m_bars[static_cast<size_t>(i)]; }
  // The grid row of a new pattern: the one after the last bar.
  DWORD GetNewRow() const { return static_cast<DWORD>(m_nCount) + HEADER_ROWS + 1; }

  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  UINT m_nRightFlags = 0;
  CPoint m_ptRight;
  CString m_strDateSep;
  int m_nCount = 0;

  // Grid core.
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags) override;
  BOOL OnGridHScroll(UINT nSBCode, UINT nPos, HWND hScrollBar) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void FillHeaders();
  void DeleteBars();
  void BuildBars();
  // Hands every bar its limits for the current scroll position and recomputes it.
  void LayoutBars();
  void LayoutBar(CQDateTimeTrack& bar);
  BOOL EditBarAt(CPoint point);
  BOOL StartNewPattern(CPoint point);
  void DrawDateSeparator(CDC* pDC);
  void DrawBars(CDC* pDC);
  CString ParamText(LPCSTR pszName) const;
  // The bars' font: the face of string 6300 at 9 points.
  BOOL CreateBarFont(CDC* pDC, CFont& font);
  int BarRowHeight();
  CString BarText(int nIndex) const;

  std::vector<CQDateTimeTrack*> m_bars;
};
