// QVFormSearch.h - search, filter and sort of the rows of a form grid, shared by the editable
// grid forms (CQGridForm) and the browser forms (CQBrowserForm), and the text histories of
// the search and filter dialogs.
//
// Design note
//   A pattern is a wildcard text matched against the whole text of a cell: "%" stands for any
//   run of characters (also none) and every other character for itself, letter case counting
//   (MatchWildcardWhole, shared with the views' filters). No text is an invalid pattern; an
//   empty one matches only empty cells. Each match costs time linear in cell and pattern.
//   The row walks read each cell's value text once; the filter decides every row first and
//   sets their hidden flags in one grid step, so one filter costs one pass over the rows
//   whatever the pattern.
//   A form is reached through QVRowTarget, which both form bases implement; the dialogs
//   (CQDlgSearch, CQDlgFilter, CQDlgSort) only talk to it.
//   Invariants:
//   H1. A history holds at most QV_HISTORY_MAX texts, no empty text, no text twice, the most
//       recent first.
//   H2. The sort keys of a form are packed from key 1: no key after a key of column 0, every
//       order 0 or 1.
//   H3. After a filter every shown row's filter-column cell matches the filter text, and with
//       the filter dropped (column 0) every row is shown unless earlier hidden rows were kept.
#pragma once

#include <afxwin.h>

#include <vector>

class CGXGridCore;

enum { QV_HISTORY_MAX = 20 };

// The texts typed into a search or filter dialog, shared by all forms of one kind (H1).
class QVTextHistory {
public:
  // Puts a non-empty text first, dropping an equal older entry and the oldest beyond the limit.
  void Add(LPCSTR pszText);
  const std::vector<CString>& Texts() const { return m_texts; }
  void Clear() { m_texts.clear(); }
  BOOL CheckInvariants() const;

private:
  std::vector<CString> m_texts;
};

// The find over a grid's shown rows. Rows run from nStart + step (step +1 downward, -1 for
// direction 0), a start below 0 meaning the end row of the direction, and the walk wraps once
// to the direction's first row. A NULL or empty text reuses strPattern; a text replaces it.
// Answers the 1-based row of the first match, -1 when none.
long QVFindGridRow(CGXGridCore* pGrid, long nStart, int nDirection, int nCol, LPCSTR pszText, CString& strPattern);

// Hides every row whose cell in nCol does not match the text; unless bKeepHidden all rows are
// shown first. Column 0 only shows the rows (H3).
void QVFilterGridRows(CGXGridCore* pGrid, int nCol, const CString& strText, BOOL bKeepHidden);

// Packs the keys of the three dialog entries: entries of column 0 are skipped, the others
// move up with their orders; answers the number of keys (H2).
int QVPackSortKeys(const int nCols[3], const int nOrders[3], int nOutCols[3], int nOutOrders[3]);

// What the dialogs need of a form: its grid, the titles they list (the shown columns' one-line
// titles; entry k is grid column k + 1), its find, filter and sort state and operations.
class QVRowTarget {
public:
  virtual CGXGridCore* RowGrid() = 0;
  virtual void ListedTitles(CStringArray& titles) = 0;
  virtual long FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText) = 0;
  // The form's filter (column 0: none) and sort keys.
  virtual int FilterColumn() = 0;
  virtual CString FilterText() = 0;
  virtual void GetSortKeys(int nCols[3], int nOrders[3]) = 0;
  // Takes a dialog's filter and runs it (keep hidden rows = bKeep).
  virtual void TakeFilter(int nCol, const CString& strText, BOOL bKeep) = 0;
  // Takes a dialog's sort entries (packed here) and sorts.
  virtual void TakeSort(const int nCols[3], const int nOrders[3]) = 0;

protected:
  ~QVRowTarget() = default;
};

// Search dialog step: selects the found row as a whole row (the rest of the selection
// dropped) with the current cell in (row, nCol).
void QVSelectFoundRow(CGXGridCore* pGrid, long nRow, int nCol);
