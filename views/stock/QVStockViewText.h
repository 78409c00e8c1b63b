// QVStockViewText.h - what the stock flow view and the stock graph share around their grids:
// a resource string with its built-in default, the row numbers of the row header, and the
// loading text in the frame's message pane while a rebuild runs.
//
// Invariants:
//   T1. QVStockReading leaves the message pane empty when it ends, whatever the rebuild did.
#pragma once

#include "CQGanttView.h"

// The string resource nId; pszDefault when the resources have none.
CString QVStockString(UINT nId, LPCSTR pszDefault);

// The item rows are numbered from 1 in the row header.
void QVStockNumberRows(CGXGridCore& grid, size_t nRows);

// The loading text in the frame's message pane while a rebuild runs.
class QVStockReading {
public:
  QVStockReading(CWnd* pView, UINT nId);
  ~QVStockReading();
  QVStockReading(const QVStockReading&) = delete;
  QVStockReading& operator=(const QVStockReading&) = delete;

private:
  CFrameWnd* m_pFrame;
};
