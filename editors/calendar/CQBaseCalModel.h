// CQBaseCalModel.h - the base calendar without a window: the resource and resource-group
// entries of the base-calendar page's two panes with their selection, which BASECALENDAR
// records the grid shows as bars (one row per matching entry and record), where each bar
// lies on the two-week strip, and the table changes the grid makes (additions for the
// chosen resources or groups, removals).
//
// Design note
//   The grid (CQBaseGridWnd) owns one model; the page (CBaseCalPPage) fills its entries from
//   RESOURCE and feeds the panes' selection in. Positions are day indexes 0-13 over the two
//   weeks (Sunday of week 1 = 0); an entry's start is the position of its start weekday in
//   the first week and its end one past the first position at or after the start that holds
//   its end weekday, so it covers 1 to 7 days.
//   Invariants (CheckInvariants):
//   M1. Every row names a record of BASECALENDAR and an entry of the active pane; the rows
//       are grouped by entry in entry order and, within an entry, in table order.
//   M2. The undefined-entry flag is 1 exactly when the last resource entry is the
//       undefined-resource entry (string 2410).
//   M3. A row's positions are -1 (no bar) or 0 <= start < 7 and start < end <= start + 7.
//   M4. While the master set is read-only nothing is added or removed.
//   Codes are compared exactly; records meet entries through a map from code to records and
//   the undefined-code test goes through a set, so building the rows is linear in the number
//   of records and entries.
#pragma once

#include <afx.h>

#include <memory>
#include <vector>

#include "CQDetailCalModel.h"
#include "QVRecords.h"

class CQVelkm;
class CQMapKeyM;

// One bar of the grid: the record's table index, the entry it shows under, and its day
// positions (-1 when a weekday text is not one of the names).
struct QVBaseRow {
  int nRecord = -1;
  int nEntry = -1;
  int nStart = -1;
  int nEnd = -1;
};

class CQBaseCalModel {
public:
  enum { DAYS = 14 };
  // What an addition did.
  enum { ADD_FAILED = -1, ADD_REFUSED = 0, ADD_DONE = 1 };
  CQBaseCalModel();

  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  std::vector<std::unique_ptr<CQResObj>> m_resources, m_groups;
  int m_bBuilt = 0;
  int m_bAll = 1;
  int m_bResourcePane = 1;
  int m_bUndefined = 0;
  CString m_strUndefined;  // string 2410
  CString m_names[7];      // strings 2400-2406, Sunday first
  std::vector<QVBaseRow> m_rows;

  // The weekday names and the undefined-resource text from the string table.
  void LoadTexts();
  // The pane entries from RESOURCE: one per record, and one per distinct non-blank group
  // code (trailing blanks removed) in first-seen order; nothing selected, "all" = 1.
  void FillEntries();
  // The rows for the active pane's choice (M1).
  void BuildRows();
  // Day positions of a record's weekday texts (M3); FALSE when either text is no name.
  BOOL Positions(const _basecalendar& r, int& nStart, int& nEnd) const;
  // TRUE when there is a RESOURCE record and some record's code is neither a resource code
  // nor a group code of RESOURCE.
  BOOL HasUndefinedEntries() const;
  // Brings the undefined-resource entry in step with the records: +1 appended, -1 removed,
  // 0 unchanged (bPresent: the entry is there now).
  int SyncUndefinedEntry(BOOL bPresent);
  BOOL IsKnownResource(const CString& strCode) const;
  BOOL IsKnownGroup(const CString& strCode) const;
  BOOL IsKnownCode(const CString& strCode) const { return IsKnownResource(strCode) || IsKnownGroup(strCode); }
  // TRUE when more than one entry is selected; the first selected code (resources first).
  BOOL GetFirstSelectedCode(CString& strCode) const;
  // A pane's selection by entry position; the other pane's entries are deselected.
  void ApplyPaneSelection(BOOL bResourcePane, const std::vector<BOOL>& selected, BOOL bRootCaret);
  // Writes a new entry for every target of the current choice: ADD_DONE, ADD_REFUSED (a
  // target already has the key: nothing written, or nothing to write), ADD_FAILED (the
  // table could not grow; strError holds the store's text). Rebuilds the key index.
  int AddEntries(const _basecalendar& rec, CString& strError);
  // The targets AddEntries writes for the current choice (codes).
  std::vector<CString> Targets(const _basecalendar& rec, BOOL& bSingle) const;
  // Removes the record at a table index and rebuilds the key index; FALSE while read-only
  // or for an index that is not a record (M4).
  BOOL RemoveRecord(int nIndex);
  int GetEntryCount() const;

  BOOL CheckInvariants() const;
};
