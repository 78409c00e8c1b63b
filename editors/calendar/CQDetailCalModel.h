// CQDetailCalModel.h - the detailed calendar's month without a window: the 42 day cells of
// one month (6 week rows x 7 weekday columns, Sunday first), the resource and resource-group
// entries of the two panes with their selection, which OPTIONCALENDAR records each day shows,
// and the table changes the month grid and its entry list make (additions for the chosen
// resources or groups, removals by record address).
//
// Design note
//   The month grid (CQDetailGridWnd) owns one model; the page fills its entries from
//   RESOURCE and feeds the panes' selection in; the entry list reads the selected days'
//   records and writes through AddForSelection and RemoveRecords.
//   Invariants (CheckInvariants):
//   M1. The cells holding a day are the days of the shown month in order, each in the column
//       of its weekday (weekday = column + 1, 1 = Sunday), the week row advancing after a
//       Saturday; every other cell has no day, no entries and is not selected.
//   M2. Every entry of a cell is a record of OPTIONCALENDAR, appears once in that cell and
//       covers the cell's date: from its start's date to its end's date, the end's date left
//       out when the record has no shift code and ends at 00:00:00.
//   M3. The undefined-entry flag is 1 exactly when the last resource entry is the
//       undefined-resource entry (string 3108).
//   M4. A table change never leaves a cell pointing at a moved record: every change ends by
//       attaching the entries again.
//   M5. While the master set is read-only nothing is removed, whichever way a removal is
//       asked for (the Delete key, the menu, the entry list).
//   Codes are compared exactly and looked up in hash sets built once per attachment, so
//   attaching is linear in the number of records.
#pragma once

#include <afx.h>

#include <memory>
#include <vector>

#include "QVRecords.h"

class CQVelkm;
class CQMapKeyM;

// One entry of a pane: a resource or resource-group code and its selected flag.
class CQResObj : public CObject {
public:
  CQResObj() = default;
  explicit CQResObj(const CString& strCode) : m_strCode(strCode) {}
  int m_bSelected = 0;
  CString m_strCode;
};

struct QVDetailDay {
  BOOL bHasDay = FALSE;
  int nWeekday = 0;  // 1 = Sunday .. 7 = Saturday
  __time64_t tDate = 0;
  BOOL bSelected = FALSE;
  std::vector<_optioncalendar*> entries;  // into OPTIONCALENDAR, not owned
};

class CQDetailCalModel {
public:
  enum { ROWS = 6, COLS = 7, CELLS = ROWS * COLS };
  CQDetailCalModel();

  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  __time64_t m_tMonthStart = 0;  // 00:00:00 of day 1
  QVDetailDay m_cells[CELLS];
  int m_bAll = 0;
  int m_bResourcePane = 1;
  int m_bUndefined = 0;
  std::vector<std::unique_ptr<CQResObj>> m_resources, m_groups;
  CString m_strUndefined;  // string 3108

  // The pane entries from RESOURCE: one per record, and one per distinct non-blank group
  // code in first-seen order; "all" = 1 when an initial resource is given.
  void FillEntries(const CString& strInitialResource);
  // Day 1 of the month of a time, 00:00:00.
  static __time64_t MonthStartOf(__time64_t t);
  // Lays the month of tMonthStart out over the cells (M1), clearing entries and selection.
  void LayoutMonth(__time64_t tMonthStart);
  // TRUE when some record's code is neither a resource code nor a group code of RESOURCE.
  BOOL HasUndefinedRecords() const;
  // Brings the undefined-resource entry in step with the records: +1 when it was appended,
  // -1 when it was removed, 0 when nothing changed (bPresent: the entry is there now).
  int UpdateUndefinedEntry(BOOL bPresent);
  // Rebuilds every cell's entries from OPTIONCALENDAR for the current choice (M2).
  void AttachEntries();
  // After records were appended from table index nFirstNew on (the table may have moved
  // from its old first record's address pOldBase while growing): the cells' entries are
  // carried over to the new addresses and only the new records are attached, so an addition
  // costs the days it touches, not every record again (M2, M4).
  void AttachAdded(int nFirstNew, const void* pOldBase);
  // A pane's selection by entry position (resource pane or group pane), and whether the
  // tree's selected item is its root.
  void ApplyPaneSelection(BOOL bResourcePane, const std::vector<BOOL>& selected, BOOL bRootSelected);
  // The initial resource: the entry with that code alone is selected; "all" = 0.
  void SelectResource(const CString& strCode);
  // Selects every day cell from the anchor's date to the current cell's date (either order),
  // the anchor always; others are deselected.
  void SelectRange(int nAnchor, int nCurrent);
  // Selects exactly the cells whose date is the day.
  void SelectDay(__time64_t tDay);
  int FirstSelectedCell() const;
  BOOL IsDayCell(int nCell) const { return nCell >= 0 && nCell < CELLS && m_cells[nCell].bHasDay; }

  // TRUE when more than one entry is selected; the code of the first selected one
  // (resources first, then groups), empty when none.
  BOOL GetFirstSelectedCode(CString& strCode) const;
  void GetFirstResourceCode(CString& strCode) const;

  // Writes the record for the current choice (copies per target code when "all" is set or
  // more than one entry is selected, skipping a target that already has the record's code,
  // start and end). Grows the table first; a failed growth adds nothing and gives the store's
  // error text. TRUE on success (also when nothing was to be added).
  BOOL AddForSelection(const _optioncalendar& rec, CString& strError);
  // Removes the records at these addresses from OPTIONCALENDAR (each once, highest index
  // first), rebuilds the key index (type 13) and attaches the entries again (M4). The number
  // removed; 0 while the master set is read-only (M5).
  int RemoveRecords(const std::vector<const _optioncalendar*>& records);
  // The table index of a record address; -1 when it is not one of the table's records.
  int IndexOf(const _optioncalendar* p) const;

  BOOL CheckInvariants() const;

private:
  BOOL CoversDay(const _optioncalendar& r, int nDayKey) const;
  // Attaches the records of table indexes [nFrom, nTo) to the cells of their days.
  void AttachRange(int nFrom, int nTo);
};
