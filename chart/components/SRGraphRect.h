// SRGraphRect.h - the rectangle of a chart component in device pixels, millimetres, inches
// or percent of the chart's drawing rectangle, turned into device pixels on demand.
//
// Invariants:
//   1. A side of -1.0 stands for the chart's full extent on that side in every unit.
//   2. The stored device rectangle is the last conversion; a change of unit clears it.
//   3. Conversions never overflow: coordinates beyond the int range end at its limits.
//   4. A stored rectangle is read only with a known unit and finite sides of at most
//      SRG_RECT_MAX_COORDINATE either way; any other is refused (an archive exception), since
//      drawing a component that large takes the drawing primitives without end.
#pragma once

#include <afx.h>

class SRGraph;

// What a rectangle needs of its chart: the drawing rectangle and whether it is the fixed one
// (components placed in pixels then move by its left and top).
struct SRGraphDrawingArea {
  RECT rcDraw;
  BOOL bUseFixedRect;
};
// The chart object answers for its rectangles through this hook, which it installs. Without
// it (or without an owner) the rectangle logs that the drawing area is not available and
// works with an empty one.
typedef BOOL (*SRGRAPH_AREA_PROC)(const SRGraph* pGraph, SRGraphDrawingArea& area);
SRGRAPH_AREA_PROC AFXAPI SRGraphSetAreaProc(SRGRAPH_AREA_PROC pfnArea);
// A device capability of an attribute DC as the chart sees it (see SRGraph.h).
int AFXAPI SRGraphDeviceCapsOf(HDC hAttribDC, int nIndex);

// Largest side a stored rectangle may have in any unit: far beyond any page in pixels.
const double SRG_RECT_MAX_COORDINATE = 100000.0;

class SRGraphRect : public CObject {
  DECLARE_SERIAL(SRGraphRect)
public:
  enum { UNIT_PIXEL = 0, UNIT_MM = 1, UNIT_INCH = 2, UNIT_PERCENT = 3 };

  SRGraphRect() = default;
  SRGraphRect(const SRGraphRect& other) : CObject() { *this = other; }
  SRGraphRect& operator=(const SRGraphRect& other);

  void Serialize(CArchive& ar) override;
  virtual void SetOwner(SRGraph* pGraph) { m_pOwner = pGraph; }
  virtual void SetUnit(int nUnit);
  virtual void SetPosition(double dLeft, double dTop, double dRight, double dBottom);
  virtual void SetRect(const RECT& rc);
  // The pixel rectangle for a device context (the screen when NULL); stored as well.
  virtual RECT GetDeviceRect(HDC hDC);
  virtual RECT GetStoredRect() const { return m_rcDevice; }
  virtual void SetFromDeviceRect(const RECT& rc, HDC hDC);

  SRGraph* GetOwner() const { return m_pOwner; }
  int GetUnit() const { return m_nUnit; }

  double m_dLeft = -1.0;
  double m_dTop = -1.0;
  double m_dRight = -1.0;
  double m_dBottom = -1.0;

private:
  // Pixels per unit horizontally and vertically, and the owner's drawing area.
  void GetFactors(HDC hDC, double& dX, double& dY, SRGraphDrawingArea& area) const;

  SRGraph* m_pOwner = NULL;
  int m_nUnit = UNIT_PIXEL;
  RECT m_rcDevice = {0, 0, 0, 0};
};
