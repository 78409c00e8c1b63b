// QVStockViewText.cpp - the row numbers of the stock views.
#include "QVStockViewText.h"

void QVStockNumberRows(CGXGridCore& grid, size_t nRows) {
  for (size_t i = 0; i < nRows; ++i) {
    CString s;
    s.Format("%d", static_cast<int>(i) + 1);
    const DWORD r = static_cast<DWORD>(i) + QVGANTT_FIRST_DATA_ROW;
    grid.SetValueRange(CGXRange(r, 0, r, 0), s, gxOverride, 0, 0);
  }
}
