// The grid's DC between operations: made on first use, prepared like a paint DC, with the
// zoomed standard font; released between operations unless a pass or a long operation
// still needs it.
#include "GXDrawState.h"
#include "GXGridCore.h"
#include "GXLongOperation.h"

CDC* CGXGridCore::GetGridDC() {
  if (m_nDrawDepth > 0 && m_pDrawState != NULL && m_pDrawState->pDC != NULL) return m_pDrawState->pDC;
  CWnd* pWnd = GridWnd();
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL) return NULL;
  if (m_pGridDC == NULL) {
    m_pGridDC = new CClientDC(pWnd);
    OnGridPrepareDC(m_pGridDC, NULL);
  }
  if (!m_bGridDCFont && m_pParam != NULL && m_pStyleStandard != NULL && GetStandardStyle().GetIncludeFont()) {
    m_pGridDCOldFont = SelectZoomedFont(m_pGridDC, GetStandardStyle().GetFont());
    m_bGridDCFont = TRUE;
  }
  return m_pGridDC;
}

void CGXGridCore::ReleaseGridDC() {
  if (m_pGridDC == NULL || m_nDrawDepth > 0 || CGXLongOperation::GetCurrentLevel() >= 0) return;
  if (m_bGridDCFont && m_pGridDCOldFont != NULL) m_pGridDC->SelectObject(m_pGridDCOldFont);
  delete m_pGridDC;
  m_pGridDC = NULL;
  m_pGridDCOldFont = NULL;
  m_bGridDCFont = FALSE;
}
