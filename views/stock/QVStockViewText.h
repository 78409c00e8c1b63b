// QVStockViewText.h - what the stock flow view and the stock graph share around their grids:
// the row numbers of the row header (their strings: QVViewString).
#pragma once

#include "CQGanttView.h"
#include "QVViewString.h"

// The item rows are numbered from 1 in the row header.
void QVStockNumberRows(CGXGridCore& grid, size_t nRows);
