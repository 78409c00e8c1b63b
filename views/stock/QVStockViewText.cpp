// QVStockViewText.cpp - resource strings, row numbers and the loading text of the stock views.
#include "QVStockViewText.h"

CString QVStockString(UINT nId, LPCSTR pszDefault) {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}

void QVStockNumberRows(CGXGridCore& grid, size_t nRows) {
  for (size_t i = 0; i < nRows; ++i) {
    CString s;
    s.Format("%d", static_cast<int>(i) + 1);
    const DWORD r = static_cast<DWORD>(i) + QVGANTT_FIRST_DATA_ROW;
    grid.SetValueRange(CGXRange(r, 0, r, 0), s, gxOverride, 0, 0);
  }
}

QVStockReading::QVStockReading(CWnd* pView, UINT nId)
    : m_pFrame(pView->m_hWnd != NULL ? pView->GetParentFrame() : NULL) {
  if (m_pFrame != NULL) m_pFrame->SetMessageText(QVStockString(nId, "データ読込中..."));
}

QVStockReading::~QVStockReading() {
  if (m_pFrame != NULL) m_pFrame->SetMessageText("");
}
