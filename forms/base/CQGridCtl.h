// CQGridCtl.h - the grid control of the editable grid forms: a grid window that keeps no cell
// data of its own. It asks its form (CQGridForm) for the row count and every cell, hands every
// edited cell and every inserted, removed or reordered row back to it, checks edited cells,
// offers the colour chooser on colour cells, reports counted grid commands to the form's
// model (which drives the Apply button), marks layout drags, toggles select-all from the
// corner cell and prints the page header and footer.
//
// Invariants:
//   G1. Before the form is set (SetForm) the control behaves as the plain grid window.
//   G2. Header cells (row 0 or column 0) and row and column base styles are the grid's own;
//       every data cell is the form's (no cell data is kept in the grid's parameter object).
//   G3. A counted command refreshes the Apply button so that it is enabled exactly when the
//       form's model says so (CQFormModel F5).
#pragma once

#include "CQFormModel.h"
#include "CQJteJump.h"
#include "CQPrintImp.h"
#include "GXGridWnd.h"

class CQGridForm;

// The character width and line height of the font selected into the DC, as the forms' grids
// measure their size units and code columns. The reported average is taken as the grid takes
// it (half as much again for a proportional font), except when the font reports the width of
// its full-width characters as its average, as the Japanese faces that stand in for the
// program's fonts here do: the average of the Latin letters is taken then, the width such a
// font reports where the forms' widths were made, so that a code column of a 30-letter code is
// not twice as wide as its codes.
void QVFormFontMetrics(CDC* pDC, int& nWidth, int& nHeight);

// The page header and footer font's height at a print zoom: 110 divided by the zoom, cut to an
// integer and rounded up to a multiple of 10 (zoom 0 or less counts as 1).
int QVPageFontHeight(double dZoom);

// What the grid controls of both form bases share (the editable forms' CQGridCtl and the list
// views' CQBrowseCtl): the selection kinds the command updates ask for, colour cells, and the
// page setup, header and footer of a printed page.
QVSelKind QVGridSelectionKind(CGXGridCore* pGrid);
// The selection with the current cell covers at most one block and is not a single header cell.
BOOL QVGridIsSingleSelection(CGXGridCore* pGrid);
// The selection is more than one range and every range is whole rows.
BOOL QVGridIsRowRangeSelection(CGXGridCore* pGrid);
// The colour as the cells' value ("%lu"), interior and contrasting text colour.
void QVSetGridCellColor(CGXGridCore* pGrid, const CGXRange& range, COLORREF cr);
// The application's page settings: six texts, the zoom and four margins (millimetres).
void QVFormPageSettings(CString* pTexts, double& dZoom, double* pMargins);
// The page margins into the grid's print settings and the device context mapped so that the
// grid prints at its screen size times the zoom.
void QVFormPrepareDC(CGXGridCore* pGrid, CDC* pDC);
// The six page texts (header left, centre, right, then footer) expanded for the page and
// drawn into its drawing rectangle in the page font (QVPageFontHeight tenths of a point).
void QVPrintPageTexts(CDC* pDC, CPrintInfo* pInfo, const CString* pTexts, double dZoom);
// Before the engine prints a page of a form's grid: the margins set again and the grid's own
// page header and footer emptied (the form draws its page texts instead); the page texts and
// zoom come back for QVPrintPageTexts.
void QVFormBeginPage(CGXGridCore* pGrid, CString* pTexts, double& dZoom);
// After the engine printed the page: the page texts drawn into the page's drawing rectangle as
// the print cycle gave it (rcPage), the margins around the grid.
void QVFormEndPage(CDC* pDC, CPrintInfo* pInfo, const CRect& rcPage, const CString* pTexts, double dZoom);

class CQGridCtl : public CGXGridWnd, public CQJteJump {
public:
  explicit CQGridCtl(LPCSTR pszLayout = "");
  ~CQGridCtl() override;

  void SetForm(CQGridForm* pForm) { m_pForm = pForm; }

  // TRUE counts one pending change like a new command; FALSE resets the count.
  void SetModified(BOOL bModified);
  void UpdateApplyButton();
  void SetJumpCommand(int nCommand, LPCSTR pszText);
  // 0 when the title of nCol (every "\n" removed) is the text; "仕様ｺｰﾄﾞ" matches the titles
  // that begin with it. Column 0 never matches.
  int CompareColumnTitle(DWORD nCol, LPCSTR pszText);
  QVSelKind GetSelectionKind();
  // The selection with the current cell covers at most one block of rows and columns and is
  // not a single header cell.
  BOOL IsSingleSelection();
  // The selection is more than one range and every range is whole rows.
  BOOL IsRowRangeSelection();
  void SetCellColor(const CGXRange& range, COLORREF cr);
  // Selects rows 1 .. row count with the current cell on (0, 0) and sets the mark.
  void SelectAllRows();

  // ---- grid operations the control replaces
  void InitialUpdate() override;
  BOOL GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt = gxCopy, int nType = 0) override;
  BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt = gxOverride, int nType = 0) override;
  DWORD GetRowCount() override;
  BOOL StoreInsertRows(DWORD nRow, DWORD nCount, BOOL bProcessed = FALSE) override;
  BOOL StoreRemoveRows(DWORD nFromRow, DWORD nToRow, BOOL bProcessed = FALSE) override;
  BOOL StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) override;
  BOOL GetSortKeyText(DWORD nRow, DWORD nCol, const CGXSortKey& key, const CGXStyle& style, CString& sKey) override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  BOOL OnTrackRowHeightEnd(DWORD nRow, int nHeight) override;
  void GetFontMetrics(CDC* pDC, int& nWidth, int& nHeight) override;
  void AddCommand(CGXCommand* pCmd, int ctCmd) override;
  void CommitTrans() override;
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL OnValidateCell(DWORD nRow, DWORD nCol) override;
  BOOL OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) override;
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  // A right click inside the selection shows the context menu (menu 106 with the jumps of the
  // cell's code when it is the one selected cell); outside it shows nothing.
  BOOL OnRButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) override;
  // The context menu of a right click on (nRow, nCol); FALSE, nothing built, outside the
  // selection. The jump kind and text are asked of the form for a single cell, else 0 and "".
  BOOL BuildContextMenu(DWORD nRow, DWORD nCol, QVContextMenu& menu);
  void ShowContextMenu(QVContextMenu& menu, CPoint ptScreen);
  BOOL Cut() override;
  void OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  void OnGridPrint(CDC* pDC, CPrintInfo* pInfo) override;

  // The page header and footer: six texts (left, centre, right of the header, then of the
  // footer) expanded for the page and drawn into its drawing rectangle.
  void PrintPageTexts(CDC* pDC, CPrintInfo* pInfo, const CString* pTexts, double dZoom);

  // The colour dialog's answer; a test replaces it (FALSE: cancelled).
  virtual BOOL ChooseColor(COLORREF crInit, COLORREF& crChosen);

  LPCSTR m_pszLayout;
  CQPrintImp m_print;
  int m_nJumpCommand = 0;
  CString m_strJumpText;

protected:
  CQGridForm* m_pForm = NULL;
  CQFormModel* Model() const;
  // Undo or redo of one step of the lists, counted once with the step's name.
  BOOL ReplayStep(BOOL bUndo);
  // The text checks of two forms' columns: the warning text, "" when the text passes; a
  // normalised text replaces the cell's when one is given back.
  CString CheckText(LPCSTR pszTitle, CString s, CString& strNormal);
  // The application's page settings: texts, zoom and margins.
  void PageSettings(CString* pTexts, double& dZoom, double* pMargins) const;
};
