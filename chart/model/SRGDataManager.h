// SRGDataManager.h - all values of one chart: the data groups in order, a default style for
// new values, the chart's own annotations and the null item handed out for missing ones.
// SRGDynamicDataManager is the variant whose groups each hold one dynamic buffer.
//
// Invariants:
//   1. Reading never creates: a missing group or item, and a hidden group (flags-word bit 22
//      of its style), read as the null dummy item with value 0.
//   2. Writing creates the missing groups and items up to the index asked for; only a
//      negative group index, a hidden group (code 2) or a negative item index other than -1
//      and -2 (code 3) fail.
//   3. Scanning groups in order, and items in order, costs one list step per access.
//   4. An average over no non-null values is 0.
#pragma once

#include "SRGraphDataList.h"

class SRGDataManager : public CObject {
  DECLARE_SERIAL(SRGDataManager)
public:
  SRGDataManager();
  ~SRGDataManager() override;

  void Serialize(CArchive& ar) override;

  virtual SRGraphDataList* NewGroup() { return new SRGraphDataList; }
  virtual void RemoveAll();
  virtual void SetValue(int nIndex, int nGroup, double dValue, int nApplyDefaultStyle);
  virtual void SetItemAnnotation(int nIndex, int nGroup, LPCSTR lpszText);
  virtual void SetGroupAnnotation(int nGroup, LPCSTR lpszText, int nRemoveOthers);
  virtual SRGraphDataList* GetGroup(int nIndex, int nCreate);
  virtual void GetValueRange(CScale& out, int nUseItemRanges);
  virtual int GetMaxCount();
  virtual int GetGroupCount() { return (int)m_groups.GetCount(); }
  virtual double GetBlockTotal(int nFirstGroup, int nFirstIndex, int nLastGroup, int nLastIndex);
  virtual int GetCount(int nGroup, int nCreate) { return GetGroup(nGroup, nCreate)->GetCount(); }
  virtual void SetChartAnnotation(LPCSTR lpszText, int nKey) { m_annotations.SetText(nKey, lpszText); }
  virtual double GetRangeAverage(int nFirstIndex, int nLastIndex, int nGroup);
  virtual double GetGroupAverage(int nGroup);
  virtual double GetIndexTotal(int nIndex, int nFirstGroup, int nLastGroup);
  virtual double GetTotal();
  virtual double GetValue(int nIndex, int nGroup) { return GetItemOrDummy(nIndex, nGroup)->GetValue(0); }
  virtual CObList* GetGroups() { return &m_groups; }
  virtual POSITION GetFirstGroupPosition() { return m_groups.GetHeadPosition(); }
  virtual SRGraphDataList* GetNextGroup(POSITION& pos) {
    return static_cast<SRGraphDataList*>(m_groups.GetNext(pos));
  }
  virtual SRGraphAnnotationList* GetChartAnnotations() { return &m_annotations; }
  virtual void ApplyStyle(int nFirstGroup, int nLastGroup, int nFirstIndex, int nLastIndex,
                          const SRGraphStyle* pStyle, int nIncludeGroups);
  virtual void ShiftIn(int nGroup, double dValue, int nAtFront) { GetGroup(nGroup, 1)->ShiftIn(dValue, nAtFront); }
  virtual SRGraphData* GetItem(int nIndex, int nGroup) { return GetGroup(nGroup, 1)->GetAt(nIndex, 1); }
  virtual SRGraphData* GetItemOrDummy(int nIndex, int nGroup);
  virtual void ResetCursor();

  double GetGroupTotal(int nGroup);
  void SetDefaultStyle(const SRGraphStyle* pStyle) { m_defaultStyle = *pStyle; }
  SRGraphStyle* GetDefaultStyle() { return &m_defaultStyle; }
  CString GetChartAnnotation(int nKey) { return m_annotations.GetText(nKey); }
  CString GetGroupAnnotation(int nGroup, int nKey);
  CString GetItemAnnotation(int nGroup, int nIndex, int nKey);
  int GetCurrentGroup() const { return m_nCurrentGroup; }
  void SetCurrentGroup(int n) { m_nCurrentGroup = n; }

protected:
  // The group, or NULL when it is missing or hidden (nGroup -1: the current group).
  SRGraphDataList* FindGroup(int nGroup);
  // Sum and number of the non-null values of items nFirst..nLast of a group.
  static void SumItems(SRGraphDataList* pGroup, int nFirst, int nLast, double& dSum, int& nValues);

  CObList m_groups;
  SRGraphAnnotationList m_annotations;
  SRGraphStyle m_defaultStyle;
  POSITION m_posCursor = NULL;
  int m_nCursor = 0;
  SRGraphDummyData m_dummy;
  int m_nCurrentGroup = 0;
};

class SRGDynamicDataManager : public SRGDataManager {
  DECLARE_SERIAL(SRGDynamicDataManager)
public:
  // A dynamic group holding a buffer of 500 entries that grows by 100, without wrapping or
  // range tracking.
  SRGraphDataList* NewGroup() override;
  // Code 1 for a group that is not dynamic or has no buffer.
  void GetValueRange(CScale& out, int nUseItemRanges) override;
  // A group without its buffer counts 0.
  int GetMaxCount() override;

  virtual double GetGroupTotal(int nGroup);
  virtual void PushInt(int nIndex, int nGroup, int n);
  virtual void PushByte(int nIndex, int nGroup, BYTE b);
  virtual void PushValue(int nIndex, int nGroup, double x);

private:
  SRGraphDynamicData* PositionBuffer(int nIndex, int nGroup);
};
