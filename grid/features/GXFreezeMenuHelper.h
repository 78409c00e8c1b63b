// GXFreezeMenuHelper.h - the commands that freeze the selected columns or rows and undo that.
//
// Design note
//   CGXGridFreezeMenuHelperImp is the per-grid feature behind CGXGridCore::FreezeCols,
//   UnfreezeCols, FreezeRows, UnfreezeRows and their enabling tests. Freezing moves the one
//   selected block of whole columns (rows) to the front, just after the header columns
//   (rows), and makes it the frozen part; the parameter object remembers where the block
//   came from (m_nFrozenColBlock / m_nFrozenRowBlock: first frozen, count, origin), so that
//   unfreezing moves it back.
//   Invariants:
//   1. Freezing needs exactly one interval of selected whole columns (rows) and nothing
//      frozen yet; unfreezing needs something frozen.
//   2. Freezing columns runs in one transaction ("Freeze Columns"), so one undo takes back
//      the move and the freeze together.
#pragma once

#include "GXFeatures.h"

class CGXGridFreezeMenuHelperImp : public CGXAbstractGridFreezeMenuHelperImp {
public:
  BOOL FreezeRows(CGXGridCore* pGrid) override;
  BOOL CanFreezeRows(CGXGridCore* pGrid) override;
  BOOL UnfreezeRows(CGXGridCore* pGrid) override;
  BOOL CanUnfreezeRows(CGXGridCore* pGrid) override;
  BOOL FreezeCols(CGXGridCore* pGrid) override;
  BOOL CanFreezeCols(CGXGridCore* pGrid) override;
  BOOL UnfreezeCols(CGXGridCore* pGrid) override;
  BOOL CanUnfreezeCols(CGXGridCore* pGrid) override;

private:
  // The one selected whole-column (row) interval; FALSE when there is not exactly one.
  static BOOL GetBlock(CGXGridCore* pGrid, BOOL bRows, DWORD& nFirst, DWORD& nLast);
  BOOL FreezeBlock(CGXGridCore* pGrid, BOOL bRows);
};

void AFXAPI GXRegisterFreezeMenuHelper();
