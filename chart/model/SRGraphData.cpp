// SRGraphData.cpp - chart values and the null stand-in.
#include "SRGraphData.h"

#include <cmath>

// Holds one chart value with its style, annotations and range; setting the value also updates the
// range and the null flag.
IMPLEMENT_SERIAL(SRGraphData, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGraphDummyData, SRGraphData, VERSIONABLE_SCHEMA | 1)

SRGraphData::SRGraphData() { m_style.SetOwnerKind(SRG_OWNER_DATA); }

void SRGraphData::Serialize(CArchive& ar) {
  m_annotations.Serialize(ar);
  m_style.Serialize(ar);
  m_range.Serialize(ar);
  if (ar.IsStoring())
    ar << m_dValue << m_nNull;
  else
    ar >> m_dValue >> m_nNull;
}

// Zero and negative values have no logarithm and give -99; 100 gives 2.
double SRGraphData::GetLogValue() { return m_dValue > 0.0 ? log10(m_dValue) : -99.0; }

// Leaves the null flag, style and annotations as they were.
void SRGraphData::Reset() {
  m_dValue = 0.0;
  m_range.Empty();
}

double SRGraphData::GetValue(int nLogFlag) { return nLogFlag ? GetLogValue() : m_dValue; }

void SRGraphData::SetValue(double x) {
  m_dValue = x;
  m_range.Update(x);
  SetNull(0);
}

void SRGraphData::SetAnnotation(LPCSTR lpszText, int nRemoveOthers, int nKey) {
  // Clearing comes first so that the new text survives it.
  if (nRemoveOthers) m_annotations.RemoveAll();
  m_annotations.SetText(nKey, lpszText);
}
