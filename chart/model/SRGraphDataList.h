// SRGraphDataList.h - one data group: the items in index order with the group's own style and
// annotations, a cursor for stepwise access, and a dynamic mode in which the group holds one
// SRGraphDynamicData whose entries the indexes address.
//
// Invariants:
//   1. The cursor (index and position) names the same item, or has no position.
//   2. Sequential access by index, ascending or descending, moves the cursor one step; any
//      other jump takes the shorter walk from the cursor, the head or the tail.
//   3. Longer jumps go through an index of positions, built on the first long jump after the
//      list changed; it is trusted only while the count, head and tail it was built for stand.
//   4. A dynamic group holds at most one item, an SRGraphDynamicData, at its head; a group
//      loaded otherwise is refused.
#pragma once

#include <vector>

#include "SRGraphData.h"

class SRGraphDynamicData;

class SRGraphDataList : public CObList {
  DECLARE_SERIAL(SRGraphDataList)
public:
  SRGraphDataList();
  ~SRGraphDataList() override;

  void Serialize(CArchive& ar) override;

  // Items, or in a dynamic group the buffer's count (code 6 without the buffer).
  virtual int GetCount();
  virtual SRGraphData* NewItem() { return new SRGraphData; }
  // -2 head, -1 tail, an existing index replaces (and deletes) that item, a larger one
  // creates the items before it and appends.
  virtual void SetAt(SRGraphData* pItem, int nIndex);
  virtual void ShiftIn(double x, int nAtFront);
  virtual SRGraphAnnotationList* GetAnnotations() { return &m_annotations; }
  virtual SRGraphStyle* GetStyle() { return &m_style; }
  virtual void SetDynamic(int nDynamic) { m_nDynamic = nDynamic; }
  virtual CString GetAnnotation(int nKey) { return m_annotations.GetText(nKey); }
  // The item at the index (-1 last, -2 first); with nCreate the missing items are made,
  // otherwise code 3. In a dynamic group the buffer positioned at the entry.
  virtual SRGraphData* GetAt(int nIndex, int nCreate);
  virtual void ResetCursor();
  virtual int IsDynamic() { return m_nDynamic; }

  void AddAnnotation(int nKey, LPCSTR lpszText) { m_annotations.SetText(nKey, lpszText); }
  void SetAnnotation(LPCSTR lpszText, int nRemoveOthers, int nKey);

  // The buffer of a dynamic group; code 6 when it has none.
  SRGraphDynamicData* GetBuffer();
  // Deletes every item (the group's style and annotations stay).
  void DeleteItems();

private:
  SRGraphData* GetDynamicAt(int nIndex, int nCreate);
  SRGraphData* MoveCursor(int nIndex);
  // The position of an index through the position index; NULL when it does not stand.
  POSITION IndexedPosition(int nIndex, bool bBuild);

  SRGraphStyle m_style;
  SRGraphAnnotationList m_annotations;
  int m_nCursor = 0;
  POSITION m_posCursor = NULL;
  int m_nDynamic = 0;
  std::vector<POSITION> m_index;
};

// The shortest walk of a list from its cursor (index nCursor at posCursor, or no position) to
// nIndex, 0 <= nIndex < count; shared by the groups and the data manager.
POSITION ChartWalkTo(CObList& list, int nIndex, int nCursor, POSITION posCursor);
