#include "GXCoveredCellPool.h"

#include "GXAppData.h"
#include "GXRange.h"

void CGXPtrArrayPtrArray::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CPtrArray*>(GetAt(i));
  SetSize(0);
}

// ---- CGXCoveredCellPool ---------------------------------------------------------------

IMPLEMENT_DYNCREATE(CGXCoveredCellPool, CObject)

void CGXCoveredCellPool::RemoveAll() {
  m_apRows.DeleteAll();
  m_nEntries = 0;
}

BOOL CGXCoveredCellPool::Grow(CPtrArray& a, INT_PTR nSize) {
  if (nSize <= a.GetSize()) return TRUE;
  const INT_PTR nMore = nSize - a.GetSize();
  if (nMore > GX_MAX_COVERED_POOL_ENTRIES - m_nEntries) return FALSE;
  a.SetSize(nSize);
  m_nEntries += nMore;
  return TRUE;
}

POSITION CGXCoveredCellPool::LookupCoveredCell(DWORD nRow, DWORD nCol) const {
  const CPtrArray* pRow = m_apRows.GetRowAt((INT_PTR)nRow);
  if (pRow == NULL || (INT_PTR)nCol >= pRow->GetSize()) return NULL;
  return static_cast<POSITION>(pRow->GetAt((INT_PTR)nCol));
}

BOOL CGXCoveredCellPool::SetCoveredCellRange(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, POSITION pos) {
  if (nBottom < nTop || nRight < nLeft) return FALSE;
  if (pos != NULL && nTop == nBottom && nLeft == nRight) return FALSE;
  // A block is entered whole or not at all: every row is checked (first cell free or this
  // block's, room within the size limit) before anything is written, so a refused block
  // leaves the pool in step with the covered-cells list.
  if (pos != NULL && !CanEnter(nTop, nLeft, nBottom, nRight, pos)) return FALSE;
  BOOL bChanged = FALSE;
  try {
    for (ULONGLONG r = nTop; r <= nBottom; ++r) {
      const INT_PTR nRow = (INT_PTR)r;
      if (pos == NULL) {
        // Clearing never allocates: rows and columns beyond the arrays hold nothing.
        if (nRow >= m_apRows.GetSize()) break;
        CPtrArray* pRow = m_apRows.GetRowAt(nRow);
        if (pRow == NULL || (INT_PTR)nLeft >= pRow->GetSize()) continue;
        void* pOld = pRow->GetAt(nLeft);
        if (pOld == NULL) continue;
        for (INT_PTR c = nLeft; c < pRow->GetSize() && pRow->GetAt(c) == pOld; ++c) pRow->SetAt(c, NULL);
        bChanged = TRUE;
        continue;
      }
      if (!Grow(m_apRows, nRow + 1)) return FALSE;
      CPtrArray* pRow = m_apRows.GetRowAt(nRow);
      if (pRow == NULL) {
        pRow = new CPtrArray;
        m_apRows.SetAt(nRow, pRow);
      }
      if (!Grow(*pRow, (INT_PTR)nRight + 1)) return FALSE;
      void* pOld = pRow->GetAt(nLeft);
      if (pOld != NULL && pOld != pos) return FALSE;
      for (INT_PTR c = nLeft; c <= (INT_PTR)nRight; ++c) pRow->SetAt(c, pos);
      // The tail of a wider block entered before at the same place is cut off.
      for (INT_PTR c = (INT_PTR)nRight + 1; c < pRow->GetSize() && pRow->GetAt(c) == pos; ++c) pRow->SetAt(c, NULL);
      bChanged = TRUE;
    }
  } catch (CMemoryException* e) {
    e->Delete();
  }
  return bChanged;
}

BOOL CGXCoveredCellPool::CanEnter(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, POSITION pos) const {
  ULONGLONG nMore = nBottom >= (ULONGLONG)m_apRows.GetSize() ? (ULONGLONG)nBottom + 1 - m_apRows.GetSize() : 0;
  for (ULONGLONG r = nTop; r <= nBottom; ++r) {
    const CPtrArray* pRow = m_apRows.GetRowAt((INT_PTR)r);
    const INT_PTR nHave = pRow != NULL ? pRow->GetSize() : 0;
    if (nLeft < (ULONGLONG)nHave) {
      void* pOld = pRow->GetAt(nLeft);
      if (pOld != NULL && pOld != pos) return FALSE;
    }
    if ((ULONGLONG)nRight + 1 > (ULONGLONG)nHave) nMore += (ULONGLONG)nRight + 1 - nHave;
    if (nMore > (ULONGLONG)(GX_MAX_COVERED_POOL_ENTRIES - m_nEntries)) return FALSE;
  }
  return TRUE;
}

// ---- CGXCoveredCellPoolImp ------------------------------------------------------------

CGXCoveredCellPool* CGXCoveredCellPoolImp::CreatePool() { return new CGXCoveredCellPool; }

BOOL CGXCoveredCellPoolImp::RebuildPool(CGXCoveredCellPool* pPool, const CGXRangeList& list) {
  if (pPool == NULL) return FALSE;
  pPool->RemoveAll();
  BOOL bAll = TRUE;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    const POSITION posBlock = pos;
    const CGXRange* r = list.GetNext(pos);
    // Only blocks of cells cover anything; a block of one cell covers nothing.
    if (r == NULL || !r->IsValid() || !r->IsCells() || (r->top == r->bottom && r->left == r->right)) continue;
    if (!pPool->SetCoveredCellRange(r->top, r->left, r->bottom, r->right, posBlock)) bAll = FALSE;
  }
  return bAll;
}

void AFXAPI GXEnableCoveredCellPool() {
  CGXAppData* p = GXGetAppData();
  if (p->m_pCoveredCellPoolImp == NULL) p->m_pCoveredCellPoolImp = new CGXCoveredCellPoolImp;
}
