// GXSortImp.h - sorting the rows of a grid by key columns, or its columns by key rows.
//
// Design note
//   CGXGridSortImp reads the key texts of every line of the range once, decides for each
//   key that asks for it whether its values are dates, numbers or text, converts date and
//   number keys once into doubles, sorts the line records and then reorders the stored data
//   in one move. The move redraws, tells the other views of the document and records an undo
//   command holding the inverse order. A double click on a column (row) header sorts the
//   table by that column (row), ascending, or descending when it was the key of the last
//   ascending sort.
//   Invariants:
//   1. A key of kind gxSortDetect becomes a date key when every non-empty text parses as a
//      date, else a numeric key when every non-empty text has only "0123456789,.-e " and
//      no "-" but as its first character (after leading blanks), else a text key.
//   2. Numbers are read without the locale's thousands separator ("1,200" is 1200) and
//      with no limit on the text's length; an empty text counts as 0.
//   3. Lines equal in every key keep their order; the merge sort used stays inside the
//      array even though the dates' half-second tolerance makes the comparison intransitive.
//      Text keys compare through the locale's sort keys, made once per line, whose bytewise
//      order is the collation's (case ignored unless the key is case-sensitive).
//   4. Nothing is sorted when the grid has fewer than two rows (columns), the range fewer
//      than two lines, the pending edit cannot be stored, memory runs out or the user
//      cancels; a failing reorder of the data leaves the grid as it was and records no undo.
//   5. Sorting moves data only: row heights, hidden flags and covered blocks stay with
//      their positions; the selection is cleared.
#pragma once

#include "GXFeatures.h"
#include "GXSortInfo.h"

class CGXGridSortImp : public CGXAbstractGridSortImp {
public:
  void SortLines(CGXGridCore* pGrid, const CGXSortInfoArray& keys, CGXSortLine** ppLines, INT_PTR nLines) override;
  BOOL SortRows(CGXGridCore* pGrid, CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) override;
  BOOL MoveDataRows(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order, UINT flags, int ctCmd) override;
  BOOL StoreMoveDataRows(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order) override;
  void UpdateMoveDataRows(CGXGridCore* pGrid, const CGXRange& range, UINT flags, BOOL bCreateHint) override;
  void GetSortKeysRow(CGXGridCore* pGrid, DWORD nRow, const CGXSortInfoArray& keys, CGXSortLine& line) override;
  BOOL SortCols(CGXGridCore* pGrid, CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) override;
  BOOL MoveDataCols(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order, UINT flags, int ctCmd) override;
  BOOL StoreMoveDataCols(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order) override;
  void UpdateMoveDataCols(CGXGridCore* pGrid, const CGXRange& range, UINT flags, BOOL bCreateHint) override;
  void GetSortKeysCol(CGXGridCore* pGrid, DWORD nCol, const CGXSortInfoArray& keys, CGXSortLine& line) override;
  BOOL SortByHeaderClick(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) override;

protected:
  BOOL Sort(CGXGridCore* pGrid, BOOL bRows, CGXRange range, CGXSortInfoArray& keys, UINT flags);
  BOOL MoveData(CGXGridCore* pGrid, BOOL bRows, const CGXRange& range, const CDWordArray& order, UINT flags,
                int ctCmd);
  void UpdateMoveData(CGXGridCore* pGrid, BOOL bRows, const CGXRange& range, UINT flags, BOOL bCreateHint);
  void GetSortKeys(CGXGridCore* pGrid, BOOL bRows, DWORD n, const CGXSortInfoArray& keys, CGXSortLine& line);
};

// The locale's number separators as the key conversion uses them.
struct GXSortNumberFormat {
  CString sThousand, sDecimal;
  char cCrtDecimal = '.';
};
void AFXAPI GXSortReadNumberFormat(GXSortNumberFormat& fmt);
// The detection's character test for numeric keys (invariant 1).
BOOL AFXAPI GXSortIsNumericText(LPCSTR pszText);
// A key text as a number (invariant 2); a text that is no number gives what its leading
// part reads as, 0 when nothing.
double AFXAPI GXSortTextToDouble(const CString& sText, const GXSortNumberFormat& fmt);
// The comparison of two line records, key by key, then by their old positions.
int AFXAPI GXSortCompareLines(const CGXSortLine& a, const CGXSortLine& b);

// Registers the feature's creator for the sort slot.
void AFXAPI GXRegisterSort();
