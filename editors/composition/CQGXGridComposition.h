// CQGXGridComposition.h - the component grid of the product-structure editor: for the tree's
// root the list of final items, for any other node one row per child of the node with twelve
// columns (type, item, process, process name, quantity, composition code, overlap method,
// waiting-time mode, waiting time, relative waiting time, set-up overlap, working index).
// Cell edits are checked column by column and written straight into the model's working row.
//
// Design note
//   The form fills the grid (ShowFinalItems, ShowNode) from the model and the tree; the grid
//   checks a cell when it is left (OnValidateCell) and a pasted cell before it is stored
//   (PasteTextRowCol), with the same column rules, writes the shown rows back after an undo or
//   redo, refreshes the process name when the
//   process changes (OnModifyCell) and descends in the tree on a double click.
//   Invariants (CheckRows):
//   G1. Column 12 of a row holds the working index of the row it shows, exactly for rows of
//       the final item being shown ("own" rows); rows of other final items (shown because an
//       item is shared) and the rows of the final-item list hold "" there and are never
//       written back.
//   G2. A refused cell leaves the working row as it was; an accepted one leaves the working
//       row holding what the cell shows.
//   G3. Filling runs with undo recording off and the protection of read-only cells lifted;
//       both (and the grid's own read-only state) are as before when a fill ends.
#pragma once

#include "CQCEditorBases.h"
#include "CQTreeCtlComposition.h"

class CQGXGridComposition : public CQCGXGridWnd {
public:
  enum {
    COL_TYPE = 1, COL_ITEM, COL_PROCESS, COL_PROCESS_NAME, COL_QUANTITY, COL_CODE, COL_OVERLAP, COL_WAIT_MODE,
    COL_WAIT, COL_REL_WAIT, COL_SETUP, COL_INDEX, COLUMNS = COL_INDEX,
    CHOICE_BUFFER = 128
  };
  CQGXGridComposition();
  ~CQGXGridComposition() override;

  // Subclasses the form's control nID, gives it the stored layout (or the headers alone when
  // the program holds no stored layout), the standard font and the row heights; read-only
  // when the master set is not writable.
  BOOL SetUp(CWnd* pForm, UINT nID, BOOL bWritable);
  void ShowFinalItems();
  void ShowNode(HTREEITEM hNode);
  // Empties the grid and forgets what it showed.
  void ShowNothing();

  BOOL HasWorkingRows();
  BOOL IsWholeRowSelection();
  void RevalidateCurrentCell();
  // The working index in column 12 of the row, -1 when it holds none.
  int RowIndexOf(DWORD nRow);
  // The item code of column 2 (the text before the line feed).
  CString ItemCodeOf(DWORD nRow);

  // Checks G1 against the tree's current node; false when one fails.
  bool CheckRows();

  // The choice list of the waiting-time modes (column 8): the form fills it once, cut to
  // CHOICE_BUFFER - 1 bytes.
  static void SetWaitModeChoices(LPCSTR pszText);
  static LPCSTR WaitModeChoices();

  CQCompositionData* m_model;
  CQTreeCtlComposition* m_tree;
  CString m_title;
  CString m_final;
  CString m_child;
  CString m_out;
  CString m_code;
  HTREEITEM m_node;

  BOOL OnValidateCell(DWORD nRow, DWORD nCol) override;
  BOOL OnModifyCell(DWORD nRow, DWORD nCol) override;
  BOOL OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) override;
  BOOL PasteTextRowCol(DWORD nRow, DWORD nCol, const CString& sText, UINT flags, const CGXStyle* pOldStyle) override;
  BOOL Undo() override;
  BOOL Redo() override;

protected:
  // The refusal's sound (tests count it).
  void Beep();

public:
  // Refusal sounds made so far (tests read it).
  int m_beeps = 0;

protected:

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

private:
  class FillScope;
  struct ColumnStyle;
  void StyleRow(DWORD nRow, BOOL bOwn, COLORREF crType);
  void FillRow(DWORD nRow, int nIndex, BOOL bOwn);
  void SetCellText(DWORD nRow, DWORD nCol, LPCSTR pszText);
  void ShowProcessName(DWORD nRow, CString strProcess);
  void WriteBackRows();
  bool m_bQuiet = false;
  CString CellText(DWORD nRow, DWORD nCol);
  BOOL ApplyRule(DWORD nCol, CString& strText, _composition& rec, BOOL& bChanged, BOOL& bRewrite);
  CString FaceName();
};
