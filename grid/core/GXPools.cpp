#include "GXPools.h"

IMPLEMENT_SERIAL(CGXDelayedRange, CObject, 1)
IMPLEMENT_SERIAL(CGXDelayedRangePool, CObject, 1)
IMPLEMENT_SERIAL(CGXSpanCellPool, CObject, 1)

void CGXDelayedRange::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_range;
  else
    ar >> m_range;
  m_awFirst.Serialize(ar);
  m_awSecond.Serialize(ar);
  if (ar.IsStoring()) return;
  m_bSpent = FALSE;
  // Evaluated intervals that do not pair up ascending and disjoint cannot be trusted: they
  // are dropped, so the whole range is evaluated again (costs time, loses nothing).
  BOOL bBad = m_awFirst.GetSize() != m_awSecond.GetSize();
  for (INT_PTR i = 0; !bBad && i < m_awFirst.GetSize(); ++i)
    bBad = m_awSecond[i] < m_awFirst[i] || (i > 0 && m_awFirst[i] <= m_awSecond[i - 1]);
  if (bBad) {
    m_awFirst.RemoveAll();
    m_awSecond.RemoveAll();
  }
}

void CGXDelayedRangePool::RemoveAll() {
  for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) delete m_ranges[i];
  m_ranges.RemoveAll();
}

void CGXDelayedRangePool::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_ranges.GetSize());
    for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) ar.WriteObject(m_ranges[i]);
    return;
  }
  RemoveAll();
  DWORD_PTR n = ar.ReadCount();
  // Each range takes at least its object tag: the loop ends at the data's end.
  for (DWORD_PTR i = 0; i < n; ++i) {
    CObject* p = GXReadOwnedObject(ar, RUNTIME_CLASS(CGXDelayedRange));
    if (p != NULL) m_ranges.Add(p);
  }
}

void CGXSpanCellPool::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_apRows.Serialize(ar);
    m_apCols.Serialize(ar);
    return;
  }
  // A damaged table leaves the pool empty, not one table read and the other stale.
  try {
    m_apRows.Serialize(ar);
    m_apCols.Serialize(ar);
  } catch (CException*) {
    RemoveAll();
    throw;
  }
}
