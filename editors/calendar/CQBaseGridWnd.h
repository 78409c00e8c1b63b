// CQBaseGridWnd.h - the grid of the base-calendar page: the BASECALENDAR records of the
// resources or groups chosen in the page's panes as bars over fourteen day columns (two
// weeks, Sunday to Saturday twice), one bar per row, and an empty row after them in which a
// new entry is dragged.
//
// Design note
//   Rows 0 and 1 are the headers (the week and the weekday of each column); bar i lies in
//   row i + 2. The entries, rows and table changes are the model's (CQBaseCalModel.h); the
//   grid turns rows into bars (CQDateTimeTrack, one column = one minute of 1999-01-01, so a
//   position text carries the day index in its minute field) and mouse and keys into edits.
//   Dragging or resizing a bar, or double-clicking it, opens the base-calendar dialog for
//   its record; a band dragged in the empty row within the first week opens it for a new
//   entry, which is written for every chosen resource or group; Delete and the popup menu
//   (140) remove the hovered bar's record after an OK/Cancel question.
//   Invariants (with those of CQBaseCalModel.h and E1-E5 of QVCalendarPositions.h):
//   G1. There is one bar per model row, bar i in row i + 2; every fill rebuilds them.
//   G2. A confirmed dialog or deletion refills the grid and rebuilds the BASECALENDAR key
//       index (type 12); a cancelled dialog leaves the table as it was and the bar where it
//       was before.
//   G3. The texts handed to the dialog lie within the two weeks (ClampToTwoWeeks).
//   G4. While the master set is read-only no band starts an entry and nothing is deleted.
//   G5. Keys other than Delete do nothing.
//   The bars, menu, Delete key and drawing are CQCalBarGridWnd's (invariants B1-B3).
#pragma once

#include "CQBaseCalModel.h"
#include "CQCalBarGridWnd.h"

class CBaseCalPPage;

// A bar of the base-calendar grid: moved as a whole it keeps its start in the first week.
class CQBaseDayTrack : public CQDateTimeTrack {
public:
  using CQDateTimeTrack::CQDateTimeTrack;
  void AdjustRect(int nHandle, LPRECT lpRect) override;
};

class CQBaseGridWnd : public CQCalBarGridWnd {
public:
  enum { HEADER_ROWS = 1, FIRST_DATA_COL = 1, MINUTES_PER_COL = 1, WEEK = 7 };

  CQBaseGridWnd();
  ~CQBaseGridWnd() override;

  // Rebuilds headers, rows and bars from BASECALENDAR; bFirst once from the page's set-up.
  void FillGrid(BOOL bFirst);
  // Rebuilds the bars for the current choice.
  void BuildBars();
  void LayoutBar(CQDateTimeTrack& bar) override;
  // The drag limits of the bars at the current scroll position (also a new entry's band).
  void ApplyLimits(CQRectTracker& tracker);
  // Puts a start before day 0 on day 0 and an end after day 14 on 14; TRUE when changed.
  static BOOL ClampToTwoWeeks(CString& strStart, CString& strEnd);
  // Opens the entry dialog (nMode 1 new, 0 change of the record of bar nIndex): 1 when it
  // was confirmed and written, 0 when it did not open or nothing was written, otherwise the
  // dialog's result.
  INT_PTR EditEntry(CString& strStart, CString& strEnd, _basecalendar* pRecord, int nIndex, int nMode);
  // Brings the undefined-resource entry (and its tree item on the page) in step.
  void SyncUndefinedEntry(BOOL bPresent);

  _basecalendar* GetBarRecord(int i) const;
  // The grid row of a new entry: the one after the last bar.
  DWORD GetNewRow() const { return static_cast<DWORD>(m_bars.size()) + HEADER_ROWS + 1; }

  CQBaseCalModel m_model;
  CBaseCalPPage* m_pPage = NULL;
  int m_nCount = 0;

  // Grid core.
  BOOL OnLButtonClickedRowCol(DWORD, DWORD, UINT, CPoint) override { return FALSE; }
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridRButtonDblClk(UINT, CPoint) override { return TRUE; }
  BOOL OnGridHScroll(UINT nSBCode, UINT nPos, HWND hScrollBar) override;

protected:
  CQVelkm* BarMaster() const override { return m_model.m_pMaster; }
  CQMapKeyM* BarKeys() const override { return m_model.m_pKeys; }
  // Clamps to the two weeks; a changed bar is redrawn.
  BOOL ClampBar(CString& strStart, CString& strEnd) override;
  INT_PTR EditBar(CString& strStart, CString& strEnd, int nIndex) override;
  // Every bar is rebuilt from the model, confirmed or not.
  void SettleBar(CQDateTimeTrack*) override { BuildBars(); }
  void RemoveBarRecord(size_t nBar, const CRect& rcBar) override;
  BOOL StartNewBar(CPoint point) override;
  BOOL OnEmptyLButtonDown(UINT, CPoint) override { return TRUE; }
  void DrawBarText(CDC* pDC, int nIndex, const CRect& rc) override;

private:
  void FillHeaders();
  CString BarText(int nIndex) const;
  void ShowAddFailure(const CString& strError);
};
