// QVParamGridFill.h - what both parameter windows (the Parameter View and the Process
// Parameter View) do with their value grid: create it in the window's grid frame, fill it from
// the rows of a parameter model, and turn the grid's cell notifications into the model's
// checks, stores, undos and pastes. The windows keep only what differs between them.
//
// Design note
//   The grid holds texts only; the model (CQParamViewModel) holds the parameters. Every fill
//   and every cell the functions put back run with the grid's undo recording off, so that
//   layout and repair never count as edits (invariant W3 of the Parameter View).
//   Invariants:
//   F1. After Fill the grid has exactly the model's rows, row r showing Row(r): label in column
//       1, value in the editor of its kind in column 2, key in column 3 (hidden).
//   F2. A value the model refuses (a check, a date that is not valid) never stays in the grid:
//       the cell gets the parameter's value back.
#pragma once

#include <afxwin.h>

#include "CQCMessstr.h"
#include "CQParamGrid.h"
#include "CQParamViewModel.h"

class QVParamGridFill {
public:
  // Creates the grid over the client area of the frame control with three columns (label,
  // value, hidden key), the standard font named by string nFontId at 9 points with the
  // Japanese script, the header texts of strings nLabelId and nValueId; FALSE when the grid
  // cannot be made.
  static BOOL Create(CQParamGrid& grid, CWnd* pFrame, IQParamGridOwner* pOwner, CQCMessstr& texts, UINT nFontId,
                     UINT nLabelId, UINT nValueId);
  // One row count for the whole fill (the grid never grows row by row), drawing locked and no
  // undo recorded; crBack, unless CLR_INVALID, is the background of every label and value cell.
  static void Fill(CQParamGrid& grid, const CQParamViewModel& model, COLORREF crBack = CLR_INVALID);
  static void SetRow(CQParamGrid& grid, int nRow, const QVParamRow& row);
  // The cell's text without a record in the undo list.
  static void PutBack(CQParamGrid& grid, DWORD nRow, DWORD nCol, LPCSTR pszText);

  // ---- the owner's side of the grid, shared by both windows
  static BOOL ValidateCell(CQParamGrid& grid, CQParamViewModel& model, DWORD nRow, DWORD nCol);
  static BOOL StoreCell(CQParamGrid& grid, CQParamViewModel& model, DWORD nRow, DWORD nCol);
  static void UndoRedoCell(CQParamGrid& grid, CQParamViewModel& model, DWORD nRow, BOOL bRedo);
  // A pasted value is checked and stored like a typed one; one the check refuses shows the
  // check's warning and the cell gets the parameter's value back.
  static void CellsPasted(CQParamGrid& grid, CQParamViewModel& model);
};
