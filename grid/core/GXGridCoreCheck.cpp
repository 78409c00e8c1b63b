// GXGridCoreCheck.cpp - the check of the grid's selection and current cell (invariants 7 and
// 8 of GXGridCore.h).
#include "GXGridCore.h"

#include "GXGridParam.h"
#include "GXRange.h"

// Every check runs even after one has failed, and the combined result is returned at the end.
BOOL CGXGridCore::CheckInvariants() const {
  if (m_pParam == NULL) return TRUE;
  bool bOk = true;
  const CGXRangeList& sel = m_pParam->m_SelRects;
  for (POSITION pos = sel.GetHeadPosition(); pos != NULL;) {
    const CGXRange* pRange = sel.GetNext(pos);
    bOk &= QV_CHECK(pRange != NULL);
    // A NULL entry already counts as a failure here; a range that is not valid is skipped without
    // counting as one.
    if (pRange == NULL || !pRange->IsValid()) continue;
    bOk &= QV_CHECK(pRange->kind >= GX_RANGE_CELLS && pRange->kind <= GX_RANGE_TABLE);
    if (pRange->IsCells() || pRange->IsRows()) bOk &= QV_CHECK(pRange->top <= pRange->bottom);
    if (pRange->IsCells() || pRange->IsCols()) bOk &= QV_CHECK(pRange->left <= pRange->right);
  }
  // The row and column held in m_pParam are compared only while a current cell exists.
  if (m_bCurrentCell) {
    bOk &= QV_CHECK(m_pParam->m_nCurrentRow == m_nCurrentRow);
    bOk &= QV_CHECK(m_pParam->m_nCurrentCol == m_nCurrentCol);
  }
  return bOk ? TRUE : FALSE;
}
