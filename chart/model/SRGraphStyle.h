// SRGraphStyle.h - value ranges (CScale) and the drawing style (SRGraphStyle) shared by data
// items, groups, components and the chart object.
#pragma once

#include <afx.h>

// A running maximum and minimum of values.
class CScale : public CObject {
  DECLARE_SERIAL(CScale)
public:
  CScale() = default;
  CScale(const CScale& other) : CObject() { *this = other; }
  CScale& operator=(const CScale& other) {
    m_dMax = other.m_dMax;
    m_dMin = other.m_dMin;
    m_nEmpty = other.m_nEmpty;
    return *this;
  }

  void Serialize(CArchive& ar) override;
  virtual BOOL IsEmpty() const { return m_nEmpty != 0; }
  // log10(maximum / minimum) when both are above 0, else 1.0.
  virtual double GetLogRange() const;

  // The first value sets both ends; later ones widen the range.
  void Update(double x);
  double GetRange() const { return m_dMax - m_dMin; }
  void Empty() { m_dMax = m_dMin = 0.0; m_nEmpty = 1; }

  double m_dMax = 0.0;
  double m_dMin = 0.0;
  int m_nEmpty = 1;
};

// Owner kinds of the object word's bits 0-3.
enum { SRG_OWNER_COMPONENT = 1, SRG_OWNER_DATA = 2 };
// Flags-word bit of a hidden group: the group reads as missing.
const int SRG_FLAG_GROUP_HIDDEN = 1 << 22;

// Widest pen a stored style may ask for, in pixels either way: a style read with a wider one
// is refused (an archive exception), since such pens take the drawing primitives without end.
const int SRG_STYLE_MAX_LINE_WIDTH = 1000;

// The drawing style. Its fields are read and written directly by the classes that draw; the
// meaning of each word's bits belongs to the drawing code.
class SRGraphStyle : public CObject {
  DECLARE_SERIAL(SRGraphStyle)
public:
  SRGraphStyle() = default;
  // Copies every field except the changed flag.
  SRGraphStyle(const SRGraphStyle& other) : CObject() { *this = other; }
  SRGraphStyle& operator=(const SRGraphStyle& other);

  void Serialize(CArchive& ar) override;

  // Replaces the owner kind (object word bits 0-3) only.
  void SetOwnerKind(int nKind) { m_nObjectWord = (m_nObjectWord & ~0xF) | (nKind & 0xF); }

  int m_nChanged = 0;                         // never copied or archived
  int m_nObjectWord = 0x1010;
  COLORREF m_crSecondLine = RGB(0, 128, 128);
  int m_nStateWord = 1;
  double m_dMarkerHeight = 10000000.0;
  double m_dDepth = 10000000.0;
  double m_dMarkerWidth = 10000000.0;
  CString m_strTag;
  int m_nStyleWord = 0x112;
  int m_nFlagsWord = 0;
  int m_nFrameWord = 0x100;
  COLORREF m_crLine = 0;
  CString m_strPatternName;                   // not archived
  int m_nLineWidth = 1;
  COLORREF m_crColour1 = RGB(255, 255, 255);
  COLORREF m_crColour2 = 0;
  double m_dFillValue = 0.0;
  CString m_strImageName;
  double m_dDisplayAngle = 30.0;
  double m_dSecondAngle = 0.0;
  double m_dRotation = 0.0;
};
