// BenchGrid.h - the grid engine without a window, as the grid benchmarks measure it.
#pragma once

#include <memory>

#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"

namespace benchgrid {

// nRows x nCols cells; nControl (when not 0) becomes the standard style's control; undo is
// recorded only when asked for.
inline std::unique_ptr<CGXGridCore> MakeGrid(DWORD nRows, DWORD nCols, WORD nControl = 0, BOOL bUndo = FALSE) {
  std::unique_ptr<CGXGridCore> grid(new CGXGridCore);
  grid->OnGridInitialUpdate();
  grid->GetParam()->SetUndoEnabled(bUndo);
  grid->GetParam()->GetData()->StoreRowCount(nRows);
  grid->GetParam()->GetData()->StoreColCount(nCols);
  if (nControl != 0) grid->ChangeStandardStyle(CGXStyle().SetControl(nControl), gxOverride, 0);
  return grid;
}

}  // namespace benchgrid
