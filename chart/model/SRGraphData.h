// SRGraphData.h - one value of a chart (SRGraphData) and the fixed null item that stands in
// for missing ones (SRGraphDummyData).
#pragma once

#include "SRGraphAnnotation.h"
#include "SRGraphStyle.h"

class SRGraphData : public CObject {
  DECLARE_SERIAL(SRGraphData)
public:
  SRGraphData();

  void Serialize(CArchive& ar) override;

  virtual SRGraphStyle* GetStyle() { return &m_style; }
  virtual void SetNull(int nNull) { m_nNull = nNull; }
  virtual int IsNull() { return m_nNull; }
  // log10 of the value; -99.0 for a value of 0 or less.
  virtual double GetLogValue();
  // Value 0 and an empty range; the null flag stays.
  virtual void Reset();
  virtual void GetRange(CScale& out) { out = m_range; }
  virtual int IsDynamic() { return 0; }
  virtual CString GetAnnotation(int nKey) { return m_annotations.GetText(nKey); }
  virtual double GetValue(int nLogFlag);
  // Sets the value, widens the range and clears the null flag.
  virtual void SetValue(double x);
  virtual void SetAnnotation(LPCSTR lpszText, int nRemoveOthers, int nKey);
  virtual void AddAnnotation(int nKey, LPCSTR lpszText) { m_annotations.SetText(nKey, lpszText); }
  virtual SRGraphAnnotationList* GetAnnotations() { return &m_annotations; }
  virtual CScale* GetRangePtr() { return &m_range; }

protected:
  CScale m_range;
  double m_dValue = 0.0;
  SRGraphAnnotationList m_annotations;
  SRGraphStyle m_style;
  int m_nNull = 1;
};

// Stays null for ever: value, null flag and annotations ignore every change.
class SRGraphDummyData : public SRGraphData {
  DECLARE_SERIAL(SRGraphDummyData)
public:
  SRGraphDummyData() = default;

  void SetNull(int) override {}
  void SetValue(double) override {}
  void SetAnnotation(LPCSTR, int, int) override {}
  void AddAnnotation(int, LPCSTR) override {}
};
