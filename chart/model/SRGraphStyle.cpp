// SRGraphStyle.cpp - value ranges and drawing styles, with their archive forms.
#include "SRGraphStyle.h"

#include "ChartArchive.h"

#include <cmath>

// Keeps running value ranges and drawing styles, and moves both through MFC archives. Neither
// Serialize looks at the schema number, so the archive layout is simply the order of the fields:
// the storing and loading branches must change together, and a reordered field makes existing
// archives unreadable.
IMPLEMENT_SERIAL(CScale, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGraphStyle, CObject, VERSIONABLE_SCHEMA | 1)

void CScale::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_dMax << m_dMin << m_nEmpty;
  else
    ar >> m_dMax >> m_dMin >> m_nEmpty;
}

double CScale::GetLogRange() const {
  if (m_dMax > 0.0 && m_dMin > 0.0) return log10(m_dMax / m_dMin);
  return 1.0;
}

void CScale::Update(double x) {
  // Without the empty flag the initial zeros would count as values: 5 and then 8 must give 5 to 8,
  // not 0 to 8.
  if (m_nEmpty) {
    m_nEmpty = 0;
    m_dMax = m_dMin = x;
    return;
  }
  if (x >= m_dMax) m_dMax = x;
  if (x <= m_dMin) m_dMin = x;
}

SRGraphStyle& SRGraphStyle::operator=(const SRGraphStyle& o) {
  m_nObjectWord = o.m_nObjectWord;
  m_crSecondLine = o.m_crSecondLine;
  m_nStateWord = o.m_nStateWord;
  m_dMarkerHeight = o.m_dMarkerHeight;
  m_dDepth = o.m_dDepth;
  m_dMarkerWidth = o.m_dMarkerWidth;
  m_strTag = o.m_strTag;
  m_nStyleWord = o.m_nStyleWord;
  m_nFlagsWord = o.m_nFlagsWord;
  m_nFrameWord = o.m_nFrameWord;
  m_crLine = o.m_crLine;
  // Copied here but left out of Serialize, so loading into a style keeps the pattern name it
  // already had.
  m_strPatternName = o.m_strPatternName;
  m_nLineWidth = o.m_nLineWidth;
  m_crColour1 = o.m_crColour1;
  m_crColour2 = o.m_crColour2;
  m_dFillValue = o.m_dFillValue;
  m_strImageName = o.m_strImageName;
  m_dDisplayAngle = o.m_dDisplayAngle;
  m_dSecondAngle = o.m_dSecondAngle;
  m_dRotation = o.m_dRotation;
  return *this;
}

void SRGraphStyle::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nStyleWord << m_nFlagsWord << m_nStateWord << m_nFrameWord << m_crColour1 << m_crColour2
       << m_crLine;
    ar << m_dFillValue << m_dDepth << m_dMarkerHeight << m_dMarkerWidth;
    ar << m_nLineWidth << m_strImageName << m_strTag;
    ar << m_nObjectWord << m_crSecondLine;
    ar << m_dDisplayAngle << m_dSecondAngle << m_dRotation;
  } else {
    ar >> m_nStyleWord >> m_nFlagsWord >> m_nStateWord >> m_nFrameWord >> m_crColour1 >> m_crColour2 >>
        m_crLine;
    ar >> m_dFillValue >> m_dDepth >> m_dMarkerHeight >> m_dMarkerWidth;
    ar >> m_nLineWidth >> m_strImageName >> m_strTag;
    if (m_nLineWidth < -SRG_STYLE_MAX_LINE_WIDTH || m_nLineWidth > SRG_STYLE_MAX_LINE_WIDTH) {
      // Reset before the exception, so a style that outlives the failed load does not keep the
      // refused width. The fields read after this point keep their earlier values.
      m_nLineWidth = 1;
      ChartThrowBadValue(ar);
    }
    ar >> m_nObjectWord >> m_crSecondLine;
    ar >> m_dDisplayAngle >> m_dSecondAngle >> m_dRotation;
  }
}
