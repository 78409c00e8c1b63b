// GXFindReplace.h - searching and replacing cell texts.
//
// Design note
//   CGXGridFindReplaceImp is the per-grid feature behind the core's find and replace
//   operations. It opens the modeless find or replace dialog, keeps the settings in the
//   thread's GX_FR_STATE (GXFindReplaceState.h), searches the current cell first and then the
//   cells of the current column downwards or upwards, and replaces in the current cell or in
//   every cell of the column from the current row down. Matching inside one cell is the cell
//   control's (CGXControl::FindText, ReplaceAll); their default is this feature's
//   FindTextInCell and ReplaceAllInCell, and an edit control searches its own text when it is
//   the current cell.
//   Invariants:
//   1. A search never leaves the column it starts in, never wraps and never looks at row 0.
//   2. Without match case the cell text and the search text are compared upper-cased; a hit
//      is found only at a character boundary (double-byte characters are not split).
//   3. Replace-all replaces each occurrence present before the replacement once: the scan
//      continues after each occurrence in the original text. The new text is built in a
//      growable string, so a cell of any length is stored whole.
//   4. A replace-all inside a transaction is one undo step; a cancel the user confirms as a
//      rollback undoes the cells already changed.
//   5. The dialog is shared by the grids of the thread: opening it for another grid re-targets
//      it; opening the other kind closes the open one and keeps the texts.
#pragma once

#include "GXFeatures.h"

struct GX_FR_STATE;

class CGXGridFindReplaceImp : public CGXAbstractGridFindReplaceImp {
public:
  void ShowFindReplaceDialog(CGXGridCore* pGrid, BOOL bFindOnly) override;
  BOOL FindNextText(CGXGridCore* pGrid, const CString& sFind, BOOL bDown, BOOL bMatchCase) override;
  BOOL ReplaceSelection(CGXGridCore* pGrid, const CString& sFind, BOOL bDown, BOOL bMatchCase,
                        const CString& sReplace) override;
  BOOL ReplaceAllText(CGXGridCore* pGrid, const CString& sFind, const CString& sReplace, BOOL bMatchCase) override;
  void OnFindReplaceMessage(CGXGridCore* pGrid, CFindReplaceDialog* pDialog) override;
  BOOL FindTextInCell(CGXControl* pControl, const void* pState, DWORD nRow, DWORD nCol, BOOL bCurrentPos,
                      BOOL bSetCell) override;
  BOOL ReplaceAllInCell(CGXControl* pControl, const void* pState, DWORD nRow, DWORD nCol) override;

  // Moves from (nRow, nCol) through the column; on a hit nRow is the row found.
  virtual BOOL FindNextCell(CGXGridCore* pGrid, DWORD& nRow, DWORD& nCol, BOOL bSetCell);
  // The current cell's own text first, then the following cells of its column.
  virtual BOOL FindNext(CGXGridCore* pGrid, BOOL bSetCell);
};

// Where sFind (already upper-cased when bMatchCase is FALSE) occurs in sText from byte nStart
// on, at a character boundary; -1 when it does not.
int AFXAPI GXFindInCellText(const CString& sText, const CString& sFind, BOOL bMatchCase, int nStart);
// The text with every occurrence of the state's search text replaced once; FALSE when none.
BOOL AFXAPI GXReplaceAllInText(const CString& sText, const GX_FR_STATE& state, CString& sResult);

// Registers the feature's creator for the find-and-replace slot.
void AFXAPI GXRegisterFindReplace();
