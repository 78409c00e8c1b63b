// SRGDataManager.cpp - the data manager of a chart and its dynamic variant.
#include "SRGDataManager.h"

#include "ChartArchive.h"
#include "SRGraphDynamicData.h"
#include "SRGraphException.h"

// Keeps a chart's values as an owning list of groups, each a list of items, and answers lookups,
// totals, averages and value ranges over them. Access by index goes through GetGroup, which keeps
// a list cursor (index and position), creates groups on request and raises code 2 for a missing or
// hidden one. Group totals and averages skip such a group, GetItemOrDummy hands out the shared
// dummy item, and writing methods let the exception pass. Code that removes groups must reset the
// cursor. The dynamic variant gives each new group a sample buffer and reads it in sequence from
// its read position.
IMPLEMENT_SERIAL(SRGDataManager, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGDynamicDataManager, SRGDataManager, VERSIONABLE_SCHEMA | 1)

namespace {
// Smallest stored group: empty item list, empty annotation list, style, dynamic flag.
const ULONGLONG kMinGroupBytes = 2 + 2 + 7 * 4 + 4 * 8 + 4 + 1 + 1 + 2 * 4 + 3 * 8 + 4;

BOOL IsHidden(SRGraphDataList* pGroup) { return (pGroup->GetStyle()->m_nFlagsWord & SRG_FLAG_GROUP_HIDDEN) != 0; }

// Chart exceptions of a missing group or item end as "not there"; others pass on.
BOOL IsMissing(SRGraphException* e) { return e->m_nCode == 2 || e->m_nCode == 3; }
}  // namespace

SRGDataManager::SRGDataManager() { m_defaultStyle.SetOwnerKind(SRG_OWNER_DATA); }

SRGDataManager::~SRGDataManager() {
  ChartDeleteAll(m_groups);
  m_annotations.RemoveAll();
}

void SRGDataManager::RemoveAll() {
  m_annotations.RemoveAll();
  ChartDeleteAll(m_groups);
  ResetCursor();
}

// Must run after groups are removed: m_posCursor names a list node, and once that node is freed
// the next GetGroup would walk from a dead position.
void SRGDataManager::ResetCursor() {
  m_nCursor = 0;
  m_posCursor = NULL;
}

// Returns the group at nIndex, or raises code 2 when it is hidden, negative, or missing with
// nCreate 0. With two groups, GetGroup(4, 1) appends groups 2, 3 and 4 through the virtual
// NewGroup, so a dynamic manager gets groups with buffers.
SRGraphDataList* SRGDataManager::GetGroup(int nIndex, int nCreate) {
  if (nIndex < 0) RaiseChartException(2);
  int nCount = (int)m_groups.GetCount();
  SRGraphDataList* pGroup;
  if (nIndex >= nCount) {
    if (!nCreate) RaiseChartException(2);
    for (; nCount <= nIndex; nCount++) {
      SRGraphDataList* pNew = NewGroup();
      try {
        // AddTail returns the position of the node it adds, so after the loop the cursor stands on
        // the last new group, which is nIndex. Until AddTail succeeds the list does not own the
        // group, hence the delete on failure.
        m_posCursor = m_groups.AddTail(static_cast<CObject*>(pNew));
      } catch (...) {
        delete pNew;
        throw;
      }
    }
    m_nCursor = nIndex;
    pGroup = static_cast<SRGraphDataList*>(m_groups.GetAt(m_posCursor));
  } else {
    m_posCursor = ChartWalkTo(m_groups, nIndex, m_nCursor, m_posCursor);
    m_nCursor = nIndex;
    pGroup = static_cast<SRGraphDataList*>(m_groups.GetAt(m_posCursor));
  }
  // A hidden group raises the same code as a missing one, so callers that catch it need no case of
  // their own for hiding; writes to a hidden group fail here too.
  if (IsHidden(pGroup)) RaiseChartException(2);
  return pGroup;
}

// Group -1 stands for the current group. The range test answers missing groups without an
// exception, which leaves GetGroup to raise only for a hidden one.
SRGraphDataList* SRGDataManager::FindGroup(int nGroup) {
  if (nGroup == -1) nGroup = m_nCurrentGroup;
  if (nGroup < 0 || nGroup >= GetGroupCount()) return NULL;
  try {
    return GetGroup(nGroup, 0);
  } catch (SRGraphException* e) {
    e->Delete();  // hidden
    return NULL;
  }
}

SRGraphData* SRGDataManager::GetItemOrDummy(int nIndex, int nGroup) {
  try {
    return GetGroup(nGroup, 0)->GetAt(nIndex, 0);
  } catch (SRGraphException* e) {
    // The code is read before Delete frees the exception. Only codes 2 and 3 end in the dummy;
    // another code is raised again as a new exception.
    int nCode = e->m_nCode;
    BOOL bMissing = IsMissing(e);
    e->Delete();
    if (!bMissing) RaiseChartException(nCode);
  }
  return &m_dummy;
}

void SRGDataManager::SetValue(int nIndex, int nGroup, double dValue, int nApplyDefaultStyle) {
  SRGraphData* pItem = GetGroup(nGroup, 1)->GetAt(nIndex, 1);
  pItem->SetValue(dValue);
  if (nApplyDefaultStyle) *pItem->GetStyle() = m_defaultStyle;
}

void SRGDataManager::SetItemAnnotation(int nIndex, int nGroup, LPCSTR lpszText) {
  GetGroup(nGroup, 1)->GetAt(nIndex, 1)->SetAnnotation(lpszText, 0, 1);
}

void SRGDataManager::SetGroupAnnotation(int nGroup, LPCSTR lpszText, int nRemoveOthers) {
  GetGroup(nGroup, 1)->SetAnnotation(lpszText, nRemoveOthers, 1);
}

CString SRGDataManager::GetGroupAnnotation(int nGroup, int nKey) {
  if (nGroup >= GetGroupCount()) return CString();
  return GetGroup(nGroup, 0)->GetAnnotation(nKey);
}

CString SRGDataManager::GetItemAnnotation(int nGroup, int nIndex, int nKey) {
  if (nGroup >= GetGroupCount()) return CString();
  return GetGroup(nGroup, 0)->GetAt(nIndex, 0)->GetAnnotation(nKey);
}

// ---- counts, totals and averages ------------------------------------------------------

int SRGDataManager::GetMaxCount() {
  int nMax = 0;
  for (POSITION pos = m_groups.GetHeadPosition(); pos != NULL;) {
    int n = static_cast<SRGraphDataList*>(m_groups.GetNext(pos))->GetCount();
    if (n > nMax) nMax = n;
  }
  return nMax;
}

// Adds to dSum and nValues rather than setting them, so GetBlockTotal and GetTotal can carry the
// same pair through several groups; the caller zeroes them. Only nFirst is clamped here: nLast
// must be below the group's item count, since GetAt with 0 does not create items.
void SRGDataManager::SumItems(SRGraphDataList* pGroup, int nFirst, int nLast, double& dSum, int& nValues) {
  for (int i = nFirst < 0 ? 0 : nFirst; i <= nLast; i++) {
    SRGraphData* pItem = pGroup->GetAt(i, 0);
    if (pItem->IsNull()) continue;
    dSum += pItem->GetValue(0);
    nValues++;
  }
}

double SRGDataManager::GetBlockTotal(int nFirstGroup, int nFirstIndex, int nLastGroup, int nLastIndex) {
  int nGroups = GetGroupCount();
  if (nFirstGroup > nGroups - 1) return 0.0;
  if (nLastGroup > nGroups - 1) nLastGroup = nGroups - 1;
  double dSum = 0.0;
  int nValues = 0;
  for (int g = nFirstGroup < 0 ? 0 : nFirstGroup; g <= nLastGroup; g++) {
    SRGraphDataList* pGroup = FindGroup(g);
    if (pGroup == NULL) continue;  // hidden groups read as missing
    int nCount = pGroup->GetCount();
    // A group shorter than the first index adds nothing, and the last index is cut per group,
    // since groups may differ in length.
    if (nFirstIndex > nCount - 1) continue;
    SumItems(pGroup, nFirstIndex, nLastIndex < nCount - 1 ? nLastIndex : nCount - 1, dSum, nValues);
  }
  return dSum;
}

double SRGDataManager::GetRangeAverage(int nFirstIndex, int nLastIndex, int nGroup) {
  SRGraphDataList* pGroup = FindGroup(nGroup);
  if (pGroup == NULL) return 0.0;
  int nCount = pGroup->GetCount();
  if (nFirstIndex >= nCount) return 0.0;
  double dSum = 0.0;
  int nValues = 0;
  SumItems(pGroup, nFirstIndex, nLastIndex < nCount - 1 ? nLastIndex : nCount - 1, dSum, nValues);
  return nValues > 0 ? dSum / nValues : 0.0;  // invariant 4
}

double SRGDataManager::GetGroupAverage(int nGroup) {
  SRGraphDataList* pGroup = FindGroup(nGroup);
  if (pGroup == NULL) return 0.0;
  return GetRangeAverage(0, pGroup->GetCount() - 1, nGroup);
}

double SRGDataManager::GetGroupTotal(int nGroup) {
  SRGraphDataList* pGroup = FindGroup(nGroup);
  if (pGroup == NULL) return 0.0;
  double dSum = 0.0;
  int nValues = 0;
  SumItems(pGroup, 0, pGroup->GetCount() - 1, dSum, nValues);
  return dSum;
}

double SRGDataManager::GetTotal() {
  double dSum = 0.0;
  int nValues = 0;
  for (int g = 0; g < GetGroupCount(); g++) {
    SRGraphDataList* pGroup = FindGroup(g);
    if (pGroup != NULL) SumItems(pGroup, 0, pGroup->GetCount() - 1, dSum, nValues);
  }
  return dSum;
}

double SRGDataManager::GetIndexTotal(int nIndex, int nFirstGroup, int nLastGroup) {
  // The index is tested against the longest group, so an index that some groups lack is allowed
  // and those groups add the dummy's 0. With no groups the longest count is 0 and index 0 raises
  // code 3.
  if (nIndex >= GetMaxCount()) RaiseChartException(3);
  int nGroups = GetGroupCount();
  if (nFirstGroup >= nGroups) return 0.0;
  if (nLastGroup >= nGroups) nLastGroup = nGroups - 1;
  // A range of 0 to 0 means all groups, so with three groups (5, 0, 0) sums index 5 over groups 0
  // to 2. A caller that wants group 0 alone needs GetValue instead.
  if (nFirstGroup == 0 && nLastGroup == 0) nLastGroup = nGroups - 1;
  double dSum = 0.0;
  for (int g = nFirstGroup; g <= nLastGroup; g++) dSum += GetItemOrDummy(nIndex, g)->GetValue(0);
  return dSum;
}

void SRGDataManager::GetValueRange(CScale& out, int nUseItemRanges) {
  out = CScale();
  for (POSITION pos = m_groups.GetHeadPosition(); pos != NULL;) {
    SRGraphDataList* pGroup = static_cast<SRGraphDataList*>(m_groups.GetNext(pos));
    int nCount = pGroup->GetCount();
    for (int i = 0; i < nCount; i++) {
      SRGraphData* pItem = pGroup->GetAt(i, 0);
      if (nUseItemRanges) {
        CScale* pRange = pItem->GetRangePtr();
        out.Update(pRange->m_dMax);
        out.Update(pRange->m_dMin);
      } else {
        out.Update(pItem->GetValue(0));
      }
    }
  }
}

void SRGDataManager::ApplyStyle(int nFirstGroup, int nLastGroup, int nFirstIndex, int nLastIndex,
                                const SRGraphStyle* pStyle, int nIncludeGroups) {
  if (nFirstGroup == -1) nFirstGroup = 0;
  if (nLastGroup == -1 || nLastGroup > GetGroupCount() - 1) nLastGroup = GetGroupCount() - 1;
  if (nFirstIndex == -1) nFirstIndex = 0;
  if (nLastIndex == -1) nLastIndex = GetMaxCount() - 1;
  for (int g = nFirstGroup; g <= nLastGroup; g++) {
    try {
      SRGraphDataList* pGroup = GetGroup(g, 0);
      if (nIncludeGroups) *pGroup->GetStyle() = *pStyle;
      int nItems = (int)pGroup->CObList::GetCount();
      int nLast = nLastIndex < nItems - 1 ? nLastIndex : nItems - 1;
      if (nFirstIndex < 0 || nFirstIndex > nLast) continue;
      POSITION pos = pGroup->FindIndex(nFirstIndex);
      for (int i = nFirstIndex; i <= nLast && pos != NULL; i++)
        *static_cast<SRGraphData*>(pGroup->GetNext(pos))->GetStyle() = *pStyle;
    } catch (SRGraphException* e) {
      // A hidden group raises code 2 here and is skipped silently; other chart errors are shown
      // and the loop goes on with the next group.
      if (!IsMissing(e)) e->ReportMessage();
      e->Delete();
    }
  }
}

// ---- archive --------------------------------------------------------------------------

void SRGDataManager::Serialize(CArchive& ar) {
  // The archive holds the annotations, the group count, then the groups one after another; storing
  // and loading must keep the same order.
  m_annotations.Serialize(ar);
  if (ar.IsStoring()) {
    ar << (int)m_groups.GetCount();
    for (POSITION pos = m_groups.GetHeadPosition(); pos != NULL;) m_groups.GetNext(pos)->Serialize(ar);
    return;
  }
  ChartDeleteAll(m_groups);
  ResetCursor();
  int nGroups;
  ar >> nGroups;
  // The smallest group takes 106 bytes, so a stored count of 3 needs at least 318 bytes left, and
  // a corrupt count is refused before a group is built. A negative count skips both the test and
  // the loop, which leaves the manager without groups.
  if (nGroups > 0) ChartCheckBytesLeft(ar, (ULONGLONG)nGroups * kMinGroupBytes);
  for (int g = 0; g < nGroups; g++) {
    SRGraphDataList* pGroup = NewGroup();
    try {
      // The stored items replace whatever a new group starts with (the dynamic manager's
      // fresh buffer), so that every access reaches the loaded data.
      pGroup->DeleteItems();
      pGroup->Serialize(ar);
      m_groups.AddTail(static_cast<CObject*>(pGroup));  // not the list-append overload
    } catch (...) {
      delete pGroup;
      throw;
    }
  }
}

// ---- dynamic manager ------------------------------------------------------------------

SRGraphDataList* SRGDynamicDataManager::NewGroup() {
  // The buffer becomes the group's head item, which is where GetValueRange, GetMaxCount and
  // GetGroupTotal expect it.
  SRGraphDataList* pGroup = new SRGraphDataList;
  SRGraphDynamicData* pBuffer = new SRGraphDynamicData;
  pGroup->AddTail(pBuffer);
  pGroup->SetDynamic(1);
  pBuffer->SetTracking(0);
  pBuffer->Allocate(500);
  pBuffer->SetGrowth(100);
  pBuffer->SetWrap(0);
  pBuffer->SetNull(0);
  return pGroup;
}

void SRGDynamicDataManager::GetValueRange(CScale& out, int nUseItemRanges) {
  out = CScale();
  for (POSITION pos = m_groups.GetHeadPosition(); pos != NULL;) {
    SRGraphDataList* pGroup = static_cast<SRGraphDataList*>(m_groups.GetNext(pos));
    if (!pGroup->IsDynamic() || pGroup->IsEmpty() ||
        !pGroup->GetHead()->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData)))
      RaiseChartException(1);
    SRGraphDynamicData* pBuffer = pGroup->GetBuffer();
    // The reads below name no entry but take the next one from the buffer's read position, so it
    // must be put back to the start first.
    pBuffer->ResetReadPosition();
    UINT nCount = pBuffer->GetCount();
    for (UINT i = 0; i < nCount; i++) {
      if (nUseItemRanges) {
        CScale range;
        pBuffer->GetRange(range);
        if (range.IsEmpty()) continue;
        out.Update(range.m_dMax);
        out.Update(range.m_dMin);
      } else {
        out.Update(pBuffer->GetValue(0));
      }
    }
  }
}

int SRGDynamicDataManager::GetMaxCount() {
  int nMax = 0;
  for (POSITION pos = m_groups.GetHeadPosition(); pos != NULL;) {
    SRGraphDataList* pGroup = static_cast<SRGraphDataList*>(m_groups.GetNext(pos));
    if (pGroup->IsEmpty() || !pGroup->GetHead()->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData))) continue;
    int n = (int)static_cast<SRGraphDynamicData*>(pGroup->GetHead())->GetCount();
    if (n > nMax) nMax = n;
  }
  return nMax;
}

double SRGDynamicDataManager::GetGroupTotal(int nGroup) {
  SRGraphDataList* pGroup = FindGroup(nGroup);
  if (pGroup == NULL || pGroup->IsEmpty() || !pGroup->GetHead()->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData)))
    return 0.0;
  SRGraphDynamicData* pBuffer = pGroup->GetBuffer();
  pBuffer->ResetReadPosition();
  double dSum = 0.0;
  for (UINT i = pBuffer->GetCount(); i > 0; i--) dSum += pBuffer->GetValue(0);
  return dSum;
}

SRGraphDynamicData* SRGDynamicDataManager::PositionBuffer(int nIndex, int nGroup) {
  // A first push to group 2 of an empty manager creates groups 0 to 2, each with its own buffer.
  // Code 6 marks a group emptied of its buffer or an item of another class, and the class test is
  // what allows the static_cast.
  SRGraphDataList* pGroup = GetGroup(nGroup, 1);
  if (pGroup->IsEmpty()) RaiseChartException(6);
  SRGraphData* pItem = pGroup->GetAt(nIndex, 1);
  if (!pItem->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData))) RaiseChartException(6);
  return static_cast<SRGraphDynamicData*>(pItem);
}

void SRGDynamicDataManager::PushInt(int nIndex, int nGroup, int n) { PositionBuffer(nIndex, nGroup)->PushInt(n); }

void SRGDynamicDataManager::PushByte(int nIndex, int nGroup, BYTE b) { PositionBuffer(nIndex, nGroup)->PushByte(b); }

void SRGDynamicDataManager::PushValue(int nIndex, int nGroup, double x) {
  PositionBuffer(nIndex, nGroup)->SetValue(x);
}
