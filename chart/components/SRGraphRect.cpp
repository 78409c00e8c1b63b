// SRGraphRect.cpp - component rectangles and their unit conversions.
#include "SRGraphRect.h"

#include <cmath>

#include "ChartArchive.h"

// Keeps a component's sides in their own unit and converts them to and from device pixels.
// GetFactors is the common step of both directions: it asks the chart for its drawing rectangle
// through one hook shared by all rectangles, and works out the pixels per unit. GetDeviceRect and
// SetFromDeviceRect then scale and shift in opposite directions, and both leave the pixel result
// in m_rcDevice, which GetStoredRect hands out without converting.
IMPLEMENT_SERIAL(SRGraphRect, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
SRGRAPH_AREA_PROC g_pfnArea = NULL;

int RectWidth(const RECT& rc) { return rc.right - rc.left; }
int RectHeight(const RECT& rc) { return rc.bottom - rc.top; }
}  // namespace

// Returns the procedure it replaces so that a caller can put it back; NULL removes the hook.
SRGRAPH_AREA_PROC AFXAPI SRGraphSetAreaProc(SRGRAPH_AREA_PROC pfnArea) {
  SRGRAPH_AREA_PROC pfnOld = g_pfnArea;
  g_pfnArea = pfnArea;
  return pfnOld;
}

SRGraphRect& SRGraphRect::operator=(const SRGraphRect& o) {
  m_dLeft = o.m_dLeft;
  m_dTop = o.m_dTop;
  m_dRight = o.m_dRight;
  m_dBottom = o.m_dBottom;
  m_pOwner = o.m_pOwner;
  m_nUnit = o.m_nUnit;
  m_rcDevice = o.m_rcDevice;
  return *this;
}

void SRGraphRect::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_dLeft << m_dTop << m_dRight << m_dBottom << m_nUnit;
  else {
    // The values go to locals first, so a refused archive leaves the rectangle as it was.
    double d[4];
    int nUnit;
    ar >> d[0] >> d[1] >> d[2] >> d[3] >> nUnit;
    if (nUnit < UNIT_PIXEL || nUnit > UNIT_PERCENT) ChartThrowBadValue(ar);
    for (double v : d)
      if (!(std::fabs(v) <= SRG_RECT_MAX_COORDINATE)) ChartThrowBadValue(ar);  // NaN fails too
    m_dLeft = d[0];
    m_dTop = d[1];
    m_dRight = d[2];
    m_dBottom = d[3];
    m_nUnit = nUnit;
  }
}

void SRGraphRect::SetUnit(int nUnit) {
  if (nUnit != m_nUnit) SetRectEmpty(&m_rcDevice);
  m_nUnit = nUnit;
}

void SRGraphRect::SetPosition(double dLeft, double dTop, double dRight, double dBottom) {
  m_dLeft = dLeft;
  m_dTop = dTop;
  m_dRight = dRight;
  m_dBottom = dBottom;
  // Only pixel sides are device coordinates already; other units need a resolution, so the stored
  // rectangle stays empty until GetDeviceRect runs.
  if (m_nUnit == UNIT_PIXEL)
    ::SetRect(&m_rcDevice, ChartTruncToInt(dLeft), ChartTruncToInt(dTop), ChartTruncToInt(dRight), ChartTruncToInt(dBottom));
  else
    SetRectEmpty(&m_rcDevice);
}

void SRGraphRect::SetRect(const RECT& rc) {
  m_dLeft = rc.left;
  m_dTop = rc.top;
  m_dRight = rc.right;
  m_dBottom = rc.bottom;
  if (m_nUnit == UNIT_PIXEL)
    m_rcDevice = rc;
  else
    SetRectEmpty(&m_rcDevice);
}

void SRGraphRect::GetFactors(HDC hDC, double& dX, double& dY, SRGraphDrawingArea& area) const {
  SetRectEmpty(&area.rcDraw);
  area.bUseFixedRect = FALSE;
  if (m_pOwner == NULL || g_pfnArea == NULL || !g_pfnArea(m_pOwner, area)) {
    OutputDebugStringA("SRGraphRect: the chart's drawing area is not available\n");
    // The hook may have written to the area before it returned FALSE.
    SetRectEmpty(&area.rcDraw);
    area.bUseFixedRect = FALSE;
  }
  HDC hScreen = hDC == NULL ? GetDC(NULL) : NULL;
  HDC hInfo = hDC != NULL ? hDC : hScreen;
  int nDpiX = hInfo != NULL ? SRGraphDeviceCapsOf(hInfo, LOGPIXELSX) : 96;
  int nDpiY = hInfo != NULL ? SRGraphDeviceCapsOf(hInfo, LOGPIXELSY) : 96;
  if (hScreen != NULL) ReleaseDC(NULL, hScreen);
  switch (m_nUnit) {
    // At 96 dots per inch a millimetre is about 3.78 pixels, so 10 mm become 37 after truncation.
    case UNIT_MM: dX = nDpiX / 25.4; dY = nDpiY / 25.4; break;
    case UNIT_INCH: dX = nDpiX; dY = nDpiY; break;
    case UNIT_PERCENT: dX = RectWidth(area.rcDraw) / 100.0; dY = RectHeight(area.rcDraw) / 100.0; break;
    default: dX = dY = 1.0; break;
  }
}

RECT SRGraphRect::GetDeviceRect(HDC hDC) {
  double dX, dY;
  SRGraphDrawingArea area;
  GetFactors(hDC, dX, dY, area);
  RECT rc;
  rc.left = m_dLeft == -1.0 ? 0 : ChartTruncToInt(m_dLeft * dX);
  rc.top = m_dTop == -1.0 ? 0 : ChartTruncToInt(m_dTop * dY);
  // An unset right side is the drawing width, not a coordinate: a fixed rectangle from 50 to 650
  // gives 600, which the shift below turns into 650.
  rc.right = m_dRight == -1.0 ? RectWidth(area.rcDraw) : ChartTruncToInt(m_dRight * dX);
  rc.bottom = m_dBottom == -1.0 ? RectHeight(area.rcDraw) : ChartTruncToInt(m_dBottom * dY);
  if (area.bUseFixedRect) OffsetRect(&rc, area.rcDraw.left, area.rcDraw.top);
  m_rcDevice = rc;
  return rc;
}

void SRGraphRect::SetFromDeviceRect(const RECT& rcDevice, HDC hDC) {
  double dX, dY;
  SRGraphDrawingArea area;
  GetFactors(hDC, dX, dY, area);
  RECT rc = rcDevice;
  // Takes back the shift that GetDeviceRect adds, before scaling.
  if (area.bUseFixedRect) OffsetRect(&rc, -area.rcDraw.left, -area.rcDraw.top);
  // An empty drawing rectangle has no percent: the sides become 0 rather than divide by it.
  auto per = [](LONG v, double dFactor) { return dFactor != 0.0 ? v / dFactor : 0.0; };
  m_dLeft = per(rc.left, dX);
  m_dTop = per(rc.top, dY);
  m_dRight = per(rc.right, dX);
  m_dBottom = per(rc.bottom, dY);
  m_rcDevice = rcDevice;
}
