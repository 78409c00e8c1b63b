// CQParamGrid.h - the program's editable grid window (CQGridWnd: the edit commands, the edit
// context menu 187, a paste that refuses text the target cell's editor cannot take, print
// preparation) and the value grid of the parameter windows on it (CQParamGrid: column 1 the
// label, column 2 the value in the editor of its kind, column 3 the hidden key), which hands
// every check, store, undo or redo of a cell and every click on a value cell to its owner.
//
// Design note
//   The grid keeps no parameter objects: its owner (IQParamGridOwner) turns cells into values.
//   Undo and redo are the grid engine's; the cells an undo or redo touched are handed to the
//   owner once the step is done, with the value the cell then holds.
//   Invariants:
//   G1. Without an owner every notification gives the engine's default answer.
//   G2. Only column 1 can be resized with the mouse; column 2 then fills the rest.
//   G3. Layout commands (hiding rows, widths) never count as edits (CQParamEditCounter).
#pragma once

#include <vector>

#include "CQPrintImp.h"
#include "GXGridWnd.h"
#include "QVParamGridRules.h"

class IQParamGridOwner {
public:
  virtual BOOL ValidateParamCell(DWORD nRow, DWORD nCol) = 0;
  virtual BOOL StoreParamCell(DWORD nRow, DWORD nCol) = 0;
  // An undo (bRedo FALSE) or redo changed the cell.
  virtual void OnUndoRedoCell(DWORD nRow, DWORD nCol, BOOL bRedo) = 0;
  virtual void OnValueCellClick(DWORD nRow, DWORD nCol) = 0;
  // Key-up of F6 in the grid.
  virtual void OnGridF6() = 0;
  // A paste changed cells without editing them: the owner takes them as edits.
  virtual void OnCellsPasted() = 0;

protected:
  ~IQParamGridOwner() = default;
};

class CQGridWnd : public CGXGridWnd {
public:
  CQGridWnd();
  ~CQGridWnd() override;

  // Paste with the type test: the text of the clipboard only when the current cell's
  // editor can take it (QVParamPasteFits); FALSE when nothing was pasted.
  BOOL Paste() override;
  void OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  // Runs one of the edit commands (57643 undo, 57644 redo, 57634 copy, 57635 cut, 57637
  // paste, 32771 clear, 33078 select all); FALSE for another id.
  BOOL RunEditCommand(UINT nId);
  // Whether the context menu's entry is enabled now.
  BOOL IsEditCommandEnabled(UINT nId);
  // The context menu at a screen point; nothing without a current cell.
  void ShowEditMenu(CPoint ptScreen);

  CQPrintImp m_print;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The text the clipboard holds (CF_TEXT, else CF_OEMTEXT); FALSE without text.
  virtual BOOL ClipboardText(CString& strText);
};

class CQParamGrid : public CQGridWnd {
public:
  CQParamGrid();
  ~CQParamGrid() override;

  void SetOwner(IQParamGridOwner* pOwner) { m_pOwner = pOwner; }

  // The key (column 3), the text the cell's control shows and the cell's stored value.
  void GetRowTexts(DWORD nRow, DWORD nCol, CString& strKey, CString& strShown, CString& strValue);
  // The key and the text the cell's control holds now (before it is stored).
  void GetEditTexts(DWORD nRow, DWORD nCol, CString& strKey, CString& strText);
  BOOL HasPendingEdits() const { return m_edits.Count() > 0; }
  void ClearPendingEdits() { m_edits.Clear(); }
  int LastCommandState() const { return m_edits.LastState(); }
  BOOL HasUndo();
  // Empties the undo and redo lists.
  void EmptyUndoRedo();

  BOOL OnValidateCell(DWORD nRow, DWORD nCol) override;
  BOOL OnEndEditing(DWORD nRow, DWORD nCol) override;
  void PositionCurrentCellForUndo(DWORD nRow, DWORD nCol, BOOL bSetCurrentCell = FALSE) override;
  BOOL OnLButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) override;
  void AddCommand(CGXCommand* pCmd, int ctCmd) override;
  BOOL CanTrackColWidth(DWORD nCol) override { return nCol == 1; }
  BOOL OnStartTrackColWidth(DWORD nCol) override { return nCol == 1; }
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  BOOL Undo() override;
  BOOL Redo() override;
  BOOL Paste() override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  BOOL Replay(BOOL bRedo);

  IQParamGridOwner* m_pOwner = NULL;
  CQParamEditCounter m_edits;
  std::vector<std::pair<DWORD, DWORD>> m_touched;  // cells of the undo or redo running
  BOOL m_bReplaying = FALSE;
};
