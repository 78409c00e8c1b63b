// CQBrowseCtl.h - the grid control of the browser forms (the list views of plan data): a
// record-browser grid that reads its cells straight from the form's working copy (CQFormModel
// of kind BROWSER_FORM) and writes edited values back into it. Cells are read-only except the
// editable columns of the job list (list kind 0: 11, 22 with the confirm-flag choices, 29) and
// of the lot list (list kind 15: 4, 8, 9; its two date-times edited in the date-time control
// between 1970 and 3000). Counted grid commands drive the form's Apply button as in CQGridCtl.
//
// Row order: a sort reorders the rows the form shows, not the grid's own record map. The
// control hands every new order to the form's working copy (CQFormModel::SetRowOrder), so a
// grid row number means the same record to the grid, the form's record commands and Apply;
// the grid's record map stays the identity.
//
// Clipboard: cut is a copy followed by clearing the values of the selection; paste writes the
// clipboard's cells from the current cell on (refused on a read-only grid, an empty one or
// without a current cell) and writes the record it ended in. Every value goes through the
// same store as a typed one.
//
// Invariants:
//   B1. Before the form is set the control behaves as the plain record browser.
//   B2. A value reaches the working copy only through the store of an editable cell, and only
//       when the form's CanStoreCell agrees.
//   B3. The grid's record map is the identity; the display order is the form's row order.
#pragma once

#include "CQFormModel.h"
#include "CQGridCtl.h"
#include "CQJteJump.h"
#include "GXBrowserWnd.h"

class CQBrowserForm;

// List kinds of the browser forms.
enum { QVLIST_JOBS = 0, QVLIST_LOTS = 15 };

class CQBrowseCtl : public CGXBrowserWnd, public CQJteJump {
public:
  explicit CQBrowseCtl(LPCSTR pszLayout = "");
  ~CQBrowseCtl() override;

  void SetForm(CQBrowserForm* pForm) { m_pForm = pForm; }
  // The look of a list, once the form's columns are set: rows 20 pixels high, the header row
  // 30; the list font (string 4700, 9 points, weight 400) centred vertically, header titles
  // in the normal weight; column widths from the average character width w (date-times
  // 24 w, others (width + 2) w, the job list's confirm flag 5 w); the leading required
  // columns frozen (as many as FitFrozenCols leaves).
  void SetUpLook();
  // Freezes the leading required columns as far as they take at most half the grid's width,
  // so that the other columns always have room to scroll into view (a narrow list window
  // would otherwise show only the frozen part, without a scroll bar or arrow-key scrolling);
  // the scroll bars follow. Records no undo.
  void FitFrozenCols();
  void SetModified(BOOL bModified);
  void UpdateApplyButton();
  // Whether field nField (from 0) of the list kind may be edited.
  static BOOL IsEditableField(int nListKind, int nField);

  DWORD GetRecordCount() override;
  BOOL OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR pszPending) override;
  void OnFlushCellValue(DWORD nRow, DWORD nCol, LPCSTR pszValue) override;
  BOOL CanAppend() override { return FALSE; }
  void AddCommand(CGXCommand* pCmd, int ctCmd) override;
  void CommitTrans() override;
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  void GetFontMetrics(CDC* pDC, int& nWidth, int& nHeight) override;
  BOOL OnTrackRowHeightEnd(DWORD nRow, int nHeight) override;
  // A right click inside the selection shows the context menu (menu 106 with the jumps of the
  // column's code when one cell is selected); outside it shows nothing.
  BOOL OnRButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) override;
  // The context menu of a right click on (nRow, nCol); FALSE, nothing built, outside the
  // selection.
  BOOL BuildContextMenu(DWORD nRow, DWORD nCol, QVContextMenu& menu);

  QVSelKind GetSelectionKind() { return QVGridSelectionKind(this); }
  BOOL IsSingleSelection() { return QVGridIsSingleSelection(this); }
  BOOL IsRowRangeSelection() { return QVGridIsRowRangeSelection(this); }
  // Writes the record being edited (the values a clear, paste, undo or redo left pending in
  // it) into the working copy; TRUE when nothing was pending or the write succeeded.
  BOOL FlushEdit();

  // The sort's new order (B3): composed with the form's row order and handed to it.
  BOOL StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) override;
  BOOL CanCut() override;
  BOOL Cut() override;
  BOOL CanPaste() override;
  BOOL Paste() override;
  // Double numbers are kept to 15 significant digits before they are stored.
  BOOL OnValidateCell(DWORD nRow, DWORD nCol) override;
  // The colour chooser on a colour cell of an editable list.
  BOOL OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) override;
  // The colour dialog's answer; a test replaces it (FALSE: cancelled).
  virtual BOOL ChooseColor(COLORREF crInit, COLORREF& crChosen);
  void OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  void OnGridPrint(CDC* pDC, CPrintInfo* pInfo) override;

  LPCSTR m_pszLayout;

protected:
  CQBrowserForm* m_pForm = NULL;
  DWORD m_nFrozenWanted = 0;  // the leading required columns
  CQFormModel* Model() const;
  // Undo or redo of one step of the lists, counted once with the step's name.
  BOOL ReplayStep(BOOL bUndo);
};
