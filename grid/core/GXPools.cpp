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
}

void CGXDelayedRangePool::RemoveAll() {
  for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) delete m_ranges[i];
  m_ranges.RemoveAll();
}

void CGXDelayedRangePool::AddRange(const CGXRange& range) {
  CGXDelayedRange* p = new CGXDelayedRange;
  p->m_range = range;
  m_ranges.Add(p);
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
  m_apRows.Serialize(ar);
  m_apCols.Serialize(ar);
}
