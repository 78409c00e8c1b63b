// CQDetailGridWnd.h - the month grid of the detailed-calendar page: one month as six week rows
// by seven weekday columns (Sunday first) under a header row of weekday names; days with
// entries of the chosen resources or groups in bold italic on blue; one day or a run of days
// chosen with the mouse, the entry list (CQDlgMultiDetail) opened on them, the entries of a
// day deleted with the Delete key or the popup menu (140).
//
// Design note
//   The grid owns the month model (CQDetailCalModel): the cells, the two panes' entries and
//   the table changes. The grid writes the cells' texts and colours from it; the page feeds
//   the panes' selection in and the month from its picker. Cell i of the model is grid row
//   i / 7 + 1, column i % 7 + 1; row 0 is the header, column 0 has width 0.
//   Invariants:
//   W1. After every refresh and recolouring the cells show the model: "%d" of the day or "";
//       a day with entries bold italic, RGB(255,255,125) on RGB(0,125,255); other cells
//       plain black on white, except the chosen days, which are orange (RGB(255,128,0)).
//   W2. The grid's read-only state and undo recording are as they were before each write.
//   W3. A plain click chooses its day alone; a drag from an anchor chooses the days from the
//       anchor's date to the current day's (only the anchor when dragging backwards).
//   W4. While the master set is read-only no drag chooses days and nothing is deleted (the
//       Delete key and the menu's Delete, which is greyed); a double click still opens the
//       entry list.
#pragma once

#include "CQCEditorBases.h"
#include "CQDetailCalModel.h"

class CDetailCalPPage;

class CQDetailGridWnd : public CQCGXGridWnd {
public:
  static constexpr COLORREF kMarkedInterior = RGB(0, 125, 255);
  static constexpr COLORREF kMarkedText = RGB(255, 255, 125);
  static constexpr COLORREF kChosenInterior = RGB(255, 128, 0);

  CQDetailGridWnd();
  ~CQDetailGridWnd() override;

  CQDetailCalModel m_model;
  CDetailCalPPage* m_pOwner = NULL;
  BOOL m_bInitialised = FALSE;
  BOOL m_bButtonDown = FALSE, m_bMoved = FALSE;
  int m_nAnchor = -1;     // the model cell of the press
  CPoint m_ptLast;        // the last right click (the menu's Edit acts there)
  CString m_strWeekdays[7];

  // Lays the month of the model's month start out, sizes the rows and columns to the
  // window, brings the undefined-resource entry in step and attaches the entries.
  void RefreshMonth(BOOL bFirst);
  // Attaches the entries of the current choice and colours the days (W1).
  void AttachEntries();
  // Shows the entry list of the chosen days, then refreshes the month.
  void OpenEntryList();
  // Asks, then removes every entry of the first chosen day (a record over several days goes
  // from all of them). FALSE when nothing was removed (W4).
  BOOL DeleteDayEntries();
  // The Delete key's work: deletes, then rebuilds the key index and refreshes.
  BOOL DeleteKey();
  // Brings the undefined-resource entry of the model and of the page's resource pane in
  // step with the records (bPresent: the entry is there now).
  void UpdateUndefinedEntry(BOOL bPresent);
  // Menu 140's first submenu as the grid shows it (Delete greyed while read-only).
  BOOL LoadDayMenu(CMenu& menu);
  // The model cell under a client point; -1 outside rows 1-6 and columns 1-7.
  int CellFromPoint(CPoint point);
  // The grid cell of a model cell.
  static DWORD RowOfCell(int nCell) { return static_cast<DWORD>(nCell / CQDetailCalModel::COLS + 1); }
  static DWORD ColOfCell(int nCell) { return static_cast<DWORD>(nCell % CQDetailCalModel::COLS + 1); }

  BOOL GetFirstSelectedCode(CString& strCode) const { return m_model.GetFirstSelectedCode(strCode); }
  void GetFirstResourceCode(CString& strCode) const { m_model.GetFirstResourceCode(strCode); }

  // Grid core.
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  // Runs the writes with the grid's read-only state and undo recording off (W2).
  template <class F>
  void WriteCells(F write);
  // Fonts, texts and colours of the day cells (W1).
  void ColourDays();
  // Interiors only: chosen orange, with entries blue, else white.
  void PaintInteriors();
  void SizeToWindow();
};
