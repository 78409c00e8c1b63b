// SRGraphDataList.cpp - data groups: indexed access through the cursor, placing and shifting
// items, dynamic groups.
#include "SRGraphDataList.h"

#include "ChartArchive.h"
#include "SRGraphDynamicData.h"
#include "SRGraphException.h"

// Implements a list of chart items reached by index. GetAt, SetAt and ShiftIn share one cursor,
// the pair m_nCursor and m_posCursor, and MoveCursor resolves an index from it either by a walk
// or, for long jumps, through the position table m_index. Code that removes nodes or adds them at
// the head has to correct or reset that pair, because a POSITION is the address of a node. When
// m_nDynamic is set, GetCount, GetAt and ShiftIn turn to the buffer at the head of the list, and
// GetBuffer raises code 6 if there is none.
IMPLEMENT_SERIAL(SRGraphDataList, CObList, VERSIONABLE_SCHEMA | 1)

POSITION ChartWalkTo(CObList& list, int nIndex, int nCursor, POSITION posCursor) {
  int nCount = (int)list.GetCount();
  // A cursor without a position, or with an index outside the list, falls back to the head, so a
  // caller may pass a reset cursor.
  if (posCursor == NULL || nCursor < 0 || nCursor >= nCount) {
    posCursor = list.GetHeadPosition();
    nCursor = 0;
  }
  if (nIndex == 0) return list.GetHeadPosition();
  POSITION pos = posCursor;
  if (nIndex == nCursor) return pos;
  if (nIndex > nCursor) {
    if (nIndex - nCursor < nCount - nCursor - 1) {
      for (int i = nCursor; i < nIndex; i++) list.GetNext(pos);
    } else {
      pos = list.GetTailPosition();
      for (int i = nCount - 1; i > nIndex; i--) list.GetPrev(pos);
    }
  } else if (nCursor - nIndex < nIndex) {
    // Going back, the nearer of cursor and head wins: from cursor 60, index 40 takes 20 steps
    // back, while index 20 is reached in 20 steps from the head instead of 40.
    for (int i = nCursor; i > nIndex; i--) list.GetPrev(pos);
  } else {
    pos = list.GetHeadPosition();
    for (int i = 0; i < nIndex; i++) list.GetNext(pos);
  }
  return pos;
}

SRGraphDataList::SRGraphDataList() { m_style.SetOwnerKind(SRG_OWNER_DATA); }

SRGraphDataList::~SRGraphDataList() { DeleteItems(); }

void SRGraphDataList::DeleteItems() {
  // The list owns its items, since CObList frees only its nodes. The cursor is reset straight
  // after, as its position would otherwise point at a freed node.
  ChartDeleteAll(*this);
  ResetCursor();
}

void SRGraphDataList::ResetCursor() {
  m_nCursor = 0;
  m_posCursor = NULL;
  m_index.clear();
}

SRGraphDynamicData* SRGraphDataList::GetBuffer() {
  if (IsEmpty()) RaiseChartException(6);
  CObject* pHead = CObList::GetHead();
  // The class is checked before the cast, so an ordinary item at the head raises code 6 and is not
  // used as a buffer.
  if (!pHead->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData))) RaiseChartException(6);
  return static_cast<SRGraphDynamicData*>(pHead);
}

int SRGraphDataList::GetCount() {
  if (m_nDynamic) return (int)GetBuffer()->GetCount();
  return (int)CObList::GetCount();
}

namespace {
// Jumps shorter than this walk the list; longer ones use (and if need be build) the index.
const int kDataListIndexedJump = 32;
}  // namespace

POSITION SRGraphDataList::IndexedPosition(int nIndex, bool bBuild) {
  const size_t nCount = (size_t)CObList::GetCount();
  // The table is not told about changes; it is compared with the list on each use. A difference in
  // count, head or tail makes it stale, and it is then rebuilt in one pass over the list.
  const bool bStands = m_index.size() == nCount && nCount > 0 && m_index.front() == GetHeadPosition() &&
                       m_index.back() == GetTailPosition();
  if (!bStands) {
    if (!bBuild) return NULL;
    m_index.clear();
    m_index.reserve(nCount);
    for (POSITION pos = GetHeadPosition(); pos != NULL; GetNext(pos)) m_index.push_back(pos);
  }
  return nIndex >= 0 && (size_t)nIndex < m_index.size() ? m_index[nIndex] : NULL;
}

SRGraphData* SRGraphDataList::MoveCursor(int nIndex) {
  // Without a position the jump is measured from the head. With the cursor at 100, index 132 is a
  // jump of 32 and walks, while index 133 goes through the table.
  const int nJump = m_posCursor != NULL ? nIndex - m_nCursor : nIndex;
  POSITION pos = NULL;
  if (nJump > kDataListIndexedJump || nJump < -kDataListIndexedJump) pos = IndexedPosition(nIndex, true);
  m_posCursor = pos != NULL ? pos : ChartWalkTo(*this, nIndex, m_nCursor, m_posCursor);
  m_nCursor = nIndex;
  return static_cast<SRGraphData*>(CObList::GetAt(m_posCursor));
}

SRGraphData* SRGraphDataList::GetDynamicAt(int nIndex, int nCreate) {
  SRGraphDynamicData* pBuffer = GetBuffer();
  UINT nCount = pBuffer->GetCount();
  UINT nEntry;
  if (nIndex == -1)
    nEntry = nCount > 0 ? nCount - 1 : 0;
  else if (nIndex == -2)
    nEntry = 0;
  else if (nIndex < 0)
    RaiseChartException(3);
  else
    nEntry = (UINT)nIndex;
  // Reading never makes room: an entry beyond the count is missing.
  if (!nCreate && nEntry >= nCount && nIndex >= 0) RaiseChartException(3);
  // The write position moves along with the read position, so a SetValue on the returned buffer
  // overwrites this entry. The read position is taken back from the buffer because a wrapping one
  // may have reduced it: entry 12 of a capacity of 10 becomes 2.
  pBuffer->SetWritePosition(nEntry);
  pBuffer->SetReadPosition(pBuffer->GetWritePosition());
  return pBuffer;
}

SRGraphData* SRGraphDataList::GetAt(int nIndex, int nCreate) {
  if (m_nDynamic) return GetDynamicAt(nIndex, nCreate);
  int nCount = (int)CObList::GetCount();
  if (nIndex < 0) {
    if (nIndex != -1 && nIndex != -2) RaiseChartException(3);
    if (nCount == 0) {
      if (!nCreate) RaiseChartException(3);
      m_posCursor = AddTail(NewItem());
      m_nCursor = 0;
      return static_cast<SRGraphData*>(CObList::GetAt(m_posCursor));
    }
    return MoveCursor(nIndex == -1 ? nCount - 1 : 0);
  }
  if (nIndex >= nCount) {
    if (!nCreate) RaiseChartException(3);
    // Appends until the index exists: with 3 items and index 5, items 3, 4 and 5 are made and the
    // cursor ends on the last.
    for (; nCount <= nIndex; nCount++) m_posCursor = AddTail(NewItem());
    m_nCursor = nIndex;
    return static_cast<SRGraphData*>(CObList::GetAt(m_posCursor));
  }
  return MoveCursor(nIndex);
}

void SRGraphDataList::SetAt(SRGraphData* pItem, int nIndex) {
  if (nIndex == -2) {
    AddHead(pItem);
    ResetCursor();  // every index moved by one
    return;
  }
  int nCount = (int)CObList::GetCount();
  if (nIndex == -1 || nIndex == nCount) {
    AddTail(pItem);
    return;
  }
  if (nIndex < 0) RaiseChartException(3);
  if (nIndex < nCount) {
    MoveCursor(nIndex);
    CObject* pOld = CObList::GetAt(m_posCursor);
    CObList::SetAt(m_posCursor, pItem);
    // Putting an item back in its own place must not delete it.
    if (pOld != pItem) delete pOld;
    return;
  }
  GetAt(nIndex - 1, 1);
  AddTail(pItem);
}

void SRGraphDataList::ShiftIn(double x, int nAtFront) {
  if (m_nDynamic) {
    GetBuffer()->ShiftIn(x, nAtFront);
    return;
  }
  m_index.clear();
  int nCount = (int)CObList::GetCount();
  if (nCount == 0) return;
  if (nCount == 1) {
    static_cast<SRGraphData*>(CObList::GetHead())->SetValue(x);
    ResetCursor();
    return;
  }
  // The item at the far end is recycled with its style and annotations; the cursor keeps
  // naming the same item, whose index moved by one.
  SRGraphData* pItem;
  if (nAtFront) {
    pItem = static_cast<SRGraphData*>(RemoveTail());
    // RemoveTail freed the node the cursor stood on, so the position is dropped here and the reset
    // below follows. In a list of 5, a cursor at 2 goes on to 3 with its position still valid.
    if (m_posCursor != NULL && m_nCursor == nCount - 1) m_posCursor = NULL;
    AddHead(pItem);
    m_nCursor++;
  } else {
    pItem = static_cast<SRGraphData*>(RemoveHead());
    if (m_posCursor != NULL && m_nCursor == 0) m_posCursor = NULL;
    AddTail(pItem);
    m_nCursor--;
  }
  if (m_posCursor == NULL || m_nCursor < 0 || m_nCursor >= nCount) ResetCursor();
  pItem->SetValue(x);
}

void SRGraphDataList::SetAnnotation(LPCSTR lpszText, int nRemoveOthers, int nKey) {
  if (nRemoveOthers) m_annotations.RemoveAll();
  m_annotations.SetText(nKey, lpszText);
}

void SRGraphDataList::Serialize(CArchive& ar) {
  // Loading replaces the nodes, so the cursor and the table must not outlive the old ones.
  if (ar.IsLoading()) ResetCursor();
  ChartSerializeOwnedList(*this, ar, RUNTIME_CLASS(SRGraphData));
  m_annotations.Serialize(ar);
  m_style.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nDynamic;
    return;
  }
  // A dynamic group may load empty; GetBuffer then raises code 6 until a buffer is put in.
  ar >> m_nDynamic;
  // Invariant 3: every access of a dynamic group goes to its head buffer.
  if (m_nDynamic && (CObList::GetCount() > 1 ||
                     (!IsEmpty() && !CObList::GetHead()->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData)))))
    ChartThrowBadValue(ar);
}
