// GXGridClipboard.h - cut, copy, paste and clearing of cells, and the two clipboard forms
// of cells: text (cells separated by a tab, rows by CR LF) and the grid's own cell form
// ("Grid Styles %08x": an archive of the cells' styles).
//
// Design note
//   Four per-grid features: CGXGridCutPasteImp (the Copy, Cut and Paste commands and the
//   clipboard traffic), CGXGridClearCellsImp (clearing values or whole styles),
//   CGXGridTextDataExchangeImp (the text form) and CGXGridStyleDataExchangeImp (the cell
//   form). The key handler reaches them through the core: Ctrl+Insert copies, Shift+Insert
//   pastes, Shift+Delete cuts, Delete and Ctrl+Delete clear.
//   The clipboard flags word of the core (CGXGridCore::m_nClipboardFlags, default 56):
//   1 and 2 include header rows and columns; 8 the text form is written and read; 16 the
//   cell form is written and read (preferred when reading); 32 the cell form carries
//   composed styles; 256 a cell paste of another size asks first; 512 a paste adds no rows;
//   1024 a paste adds no columns; 2048 stored styles are read with the grid's value type;
//   4096 the text form escapes CR, LF and tab inside cells as \r, \n and \t.
//   Inside one grid, with the parameter object's direct-copy mode (m_bCopyMarking) or
//   cut-by-move mode (m_bCutMarking), Copy/Paste and Cut/Paste copy or move the stored
//   cells instead (the direct copy/move feature); the "GX_DIRECTCOPY" clipboard block names
//   the parameter object and the process, so another grid or process never takes it.
//   A paste or clear runs in one transaction under a long operation; a cancelled one keeps
//   what was done, or rolls it back when the user chose so in the abort question.
//   Invariants:
//   1. Text and cell forms of a multi-area selection are the cross product of its row
//      intervals and column intervals.
//   2. Pasting never grows the grid past what flags 512 and 1024 allow; a paste into
//      several selected ranges is refused with a message and changes nothing.
//   3. The cell form is read as untrusted data: counts within 32767 rows, 32767 columns and
//      1073741822 cells and matching the style array, every element a style or null;
//      anything else is refused without a change to the grid.
//   4. Copying and pasting take time in proportion to the cells (no quadratic growth).
#pragma once

#include <string>

#include "GXFeatures.h"

class CGXStylesMap;

class CGXGridCutPasteImp : public CGXAbstractGridCutPasteImp {
public:
  BOOL CanCopy(CGXGridCore* pGrid) override;
  BOOL Copy(CGXGridCore* pGrid) override;
  BOOL CanCut(CGXGridCore* pGrid) override;
  BOOL Cut(CGXGridCore* pGrid) override;
  BOOL CanPaste(CGXGridCore* pGrid) override;
  BOOL Paste(CGXGridCore* pGrid) override;
  BOOL CopyRangeListToClipboard(CGXGridCore* pGrid, const CGXRangeList& list) override;
  BOOL CutRangeList(CGXGridCore* pGrid, const CGXRangeList& list, BOOL bStyles) override;
  BOOL IsPasteFormatAvailable(CGXGridCore* pGrid) override;
  // Asks "Clipboard size is different from selected range"; TRUE for OK.
  BOOL ConfirmPaste(CGXGridCore* pGrid) override;
  // Pastes the copied ranges of this grid by copying or moving the cells.
  virtual BOOL PasteInternal(CGXGridCore* pGrid, const CGXRange& target);
  // Pastes the clipboard's cell form (or text) into the range; the clipboard is open.
  virtual BOOL PasteFromClipboard(CGXGridCore* pGrid, const CGXRange& target);

private:
  static BOOL IsDirectCopyOfThisGrid(CGXGridCore* pGrid);
};

class CGXGridClearCellsImp : public CGXAbstractGridClearCellsImp {
public:
  BOOL CanClear(CGXGridCore* pGrid) override;
  BOOL Clear(CGXGridCore* pGrid, BOOL bStyles) override;
  BOOL ClearCellsInList(CGXGridCore* pGrid, const CGXRangeList& list, BOOL bStyles) override;
  // Clears the range; with bStyles also the row, column or table styles it covers whole.
  BOOL ClearCellsInRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bStyles) override;
};

class CGXGridTextDataExchangeImp : public CGXAbstractGridTextDataExchangeImp {
public:
  BOOL GetCopyTextRange(CGXGridCore* pGrid, CString& strResult, const CGXRange& range) override;
  BOOL CopyTextToFile(CGXGridCore* pGrid, const CGXRangeList& list, CFile& file) override;
  BOOL PasteTextFromBuffer(CGXGridCore* pGrid, LPCSTR pszText, DWORD nLength, const CGXRange& range) override;
  BOOL ParseTextCell(CGXGridCore* pGrid, LPCSTR pszText, DWORD nLength, DWORD& nRows, DWORD& nCols) override;
  BOOL PasteTextRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, const CString& sText, UINT flags,
                       const CGXStyle* pOldStyle) override;
  // The copy text of one cell: what its control shows for the composed style.
  virtual CString GetCopyTextRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol);
  // The text form of the list's cells; the number of cells written (0 when cancelled).
  DWORD BuildCopyText(CGXGridCore* pGrid, const CGXRangeList& list, std::string& out);
};

class CGXGridStyleDataExchangeImp : public CGXAbstractGridStyleDataExchangeImp {
public:
  // Writes the cell form of the list (bStoredOnly: stored styles, else composed ones).
  BOOL CopyCellsToFile(CGXGridCore* pGrid, CArchive& ar, const CGXRangeList& list, BOOL bStoredOnly) override;
  // The style a cell is copied with.
  BOOL PasteCellsFromFile(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXStyle& style, BOOL bStoredOnly) override;
  // Reads the cell form and stores it from the range's top-left cell on; flags TRUE: no
  // check of the size against the range.
  BOOL SerializeCellsRange(CGXGridCore* pGrid, CArchive& ar, const CGXRange& range, UINT flags) override;
};

// The cell form itself, for the features above and for tests: writes the counts and the
// style array; reads them back checking every limit (invariant 3). The reader owns nothing
// on failure; on success the caller owns the styles in the array. FALSE with the reason in
// sError (the system's text "Range too big." for counts past the limits).
BOOL AFXAPI GXWriteClipboardCells(CArchive& ar, DWORD nRows, DWORD nCols, const CObArray& styles);
BOOL AFXAPI GXReadClipboardCells(CArchive& ar, DWORD& nRows, DWORD& nCols, CObArray& styles, CString& sError);
// Turns a range into cells: whole rows, columns or the table reach from the first row and
// column the clipboard flags allow (1 and 2: the headers too) to the counts.
CGXRange AFXAPI GXClipboardCells(CGXGridCore* pGrid, const CGXRange& range);
// The limits of the cell form.
BOOL AFXAPI GXClipboardCellsFit(ULONGLONG nRows, ULONGLONG nCols);

// Registers the four features with the control factory.
void AFXAPI GXRegisterGridClipboard();
