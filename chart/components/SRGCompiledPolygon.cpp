// SRGCompiledPolygon.cpp - compiling outline shapes into device points; the stock shapes.
#include "SRGCompiledPolygon.h"

#include <cfloat>
#include <cmath>

#include "ChartArchive.h"

namespace {
// Vertices in shape units become device points by three routes: GetPoints converts them unscaled,
// FitToRect stretches their bounds over a rectangle, and Place scales, rotates and moves them. All
// three write the same array and clear the dirty flag, so GetPoints after Place or FitToRect
// returns that last result until AddCoordinate or SetRotation marks the polygon dirty. The polygon
// owns the array, and a pointer to it is good only until the array grows or the polygon is
// destroyed.
const double kPolygonPi = 3.1415926;
const int kPointBlock = 128;

struct ShapeVertex {
  float x, y;
};
// Each stock outline repeats its first vertex at the end, so the point list is closed.
const ShapeVertex kTriangle[] = {{0, -50}, {25, 50}, {-25, 50}, {0, -50}};
const ShapeVertex kFlash[] = {{-25, -10}, {-15, -5}, {0, -10}, {15, -5}, {25, -10}, {20, -3},
                         {25, 0},    {20, 3},   {25, 10}, {15, 5},  {0, 10},   {-15, 5},
                         {-25, 10},  {-20, 3},  {-25, 0}, {-20, -3}, {-25, -10}};
const ShapeVertex kDiamond[] = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}, {0, -10}};
const ShapeVertex kBox[] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}};
}  // namespace

SRGCompiledPolygon::SRGCompiledPolygon() = default;

SRGCompiledPolygon::SRGCompiledPolygon(int nShape) {
  auto add = [this](const ShapeVertex* p, size_t n) {
    for (size_t i = 0; i < n; i++) AddPoint(p[i].x, p[i].y);
  };
  switch (nShape) {
    case SHAPE_CIRCLE: MakeRegular(18); break;
    case SHAPE_TRIANGLE: add(kTriangle, _countof(kTriangle)); break;
    case SHAPE_FLASH: add(kFlash, _countof(kFlash)); break;
    case SHAPE_HEXAGON: MakeRegular(6); break;
    case SHAPE_PENTAGON: MakeRegular(5); break;
    case SHAPE_DIAMOND: add(kDiamond, _countof(kDiamond)); break;
    default: add(kBox, _countof(kBox)); break;
  }
  EnsureCapacity();
  GetPoints();
}

SRGCompiledPolygon::~SRGCompiledPolygon() {
  while (!m_vertices.IsEmpty()) delete static_cast<SRGCoordinate*>(m_vertices.RemoveHead());
  delete[] m_pPoints;
}

void SRGCompiledPolygon::AddPoint(float x, float y) { AddCoordinate(new SRGCoordinate(x, y)); }

void SRGCompiledPolygon::AddCoordinate(SRGCoordinate* pCoordinate) {
  // Ownership passes even on failure: if the list cannot grow, the coordinate is deleted here, so
  // the caller must not delete it.
  try {
    m_vertices.AddTail(pCoordinate);
  } catch (...) {
    delete pCoordinate;
    throw;
  }
  m_nDirty = 1;
}

// Only Place applies the rotation; the dirty mark makes the next GetPoints return to the unrotated
// vertices.
void SRGCompiledPolygon::SetRotation(double dAngle) {
  m_nRotate = dAngle != 0.0 ? 1 : 0;
  m_dAngle = dAngle;
  m_nDirty = 1;
}

void SRGCompiledPolygon::EnsureCapacity() {
  int nCount = GetPointCount();
  // A polygon without vertices leaves here with no array, so its point pointer stays NULL.
  if (m_nCapacity >= nCount) return;
  // Rounds up to whole blocks: 19 vertices get 128 points, 129 get 256.
  int nNew = (nCount + kPointBlock - 1) / kPointBlock * kPointBlock;
  if (nNew < kPointBlock) nNew = kPointBlock;
  // Every compile writes all points, so the old ones need not be copied.
  POINT* pNew = new POINT[nNew]();
  // Freed only once the new array exists, so a failed allocation leaves the polygon intact.
  delete[] m_pPoints;
  m_pPoints = pNew;
  m_nCapacity = nNew;
}

POINT* SRGCompiledPolygon::GetPoints() {
  if (!m_nDirty) return m_pPoints;
  EnsureCapacity();
  int i = 0;
  for (POSITION pos = m_vertices.GetHeadPosition(); pos != NULL; i++) {
    SRGCoordinate* p = Vertex(pos);
    m_pPoints[i].x = ChartTruncToInt(p->GetX() + 0.5);
    m_pPoints[i].y = ChartTruncToInt(p->GetY() + 0.5);
  }
  m_nDirty = 0;
  return m_pPoints;
}

// Rotation comes before the move, so the shape turns about its own origin and not about the target
// point. Where y grows downwards the turn is counter-clockwise: 90 degrees takes (10, 0) towards
// (0, -10).
void SRGCompiledPolygon::Place(float ox, float oy) {
  EnsureCapacity();
  double t = m_dAngle * kPolygonPi / 180.0;
  BOOL bRotate = m_nRotate && m_dAngle != 0.0;
  double c = cos(t), s = sin(t);
  int i = 0;
  for (POSITION pos = m_vertices.GetHeadPosition(); pos != NULL; i++) {
    SRGCoordinate* p = Vertex(pos);
    double x = ChartTruncToInt(p->GetX() * m_dXScale + 0.5);
    double y = ChartTruncToInt(p->GetY() * m_dYScale + 0.5);
    if (bRotate) {
      double xr = ChartTruncToInt(x * c + y * s);
      double yr = ChartTruncToInt(y * c - x * s);
      x = xr;
      y = yr;
    }
    m_pPoints[i].x = ChartTruncToInt(x + ox + 0.5);
    m_pPoints[i].y = ChartTruncToInt(y + oy + 0.5);
  }
  m_nDirty = 0;
}

// The y axis is flipped: the smallest y lands on the bottom edge. In a rectangle from (0, 0) to
// (100, 200) the triangle's vertex (0, -50) goes to (50, 200) and (25, 50) to (100, 0).
POINT* SRGCompiledPolygon::FitToRect(const RECT& rc) {
  EnsureCapacity();
  float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
  for (POSITION pos = m_vertices.GetHeadPosition(); pos != NULL;) {
    SRGCoordinate* p = Vertex(pos);
    float x = (float)p->GetX(), y = (float)p->GetY();
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
  // Widening before the subtraction keeps extreme rectangles from overflowing int.
  double dW = (double)rc.right - rc.left, dH = (double)rc.bottom - rc.top;
  double dRangeX = (double)maxX - minX, dRangeY = (double)maxY - minY;
  int i = 0;
  for (POSITION pos = m_vertices.GetHeadPosition(); pos != NULL; i++) {
    SRGCoordinate* p = Vertex(pos);
    // Invariant 3: no width puts the shape on the left edge, no height on the bottom edge.
    double fx = dRangeX > 0.0 ? ((float)p->GetX() - minX) / dRangeX : 0.0;
    double fy = dRangeY > 0.0 ? ((float)p->GetY() - minY) / dRangeY : 0.0;
    m_pPoints[i].x = ChartTruncToInt(rc.left + (double)ChartTruncToInt(fx * dW + 0.5));
    m_pPoints[i].y = ChartTruncToInt(rc.bottom - (double)ChartTruncToInt(fy * dH + 0.5));
  }
  m_nDirty = 0;
  return m_pPoints;
}

void SRGCompiledPolygon::MakeRegular(int nCount) {
  // Zero would divide by zero below, and a count above 360 would give a step of 0 and an endless
  // loop.
  if (nCount < 1 || nCount > 360) return;
  int nStep = 360 / nCount;
  SRGCoordinate* pFirst = NULL;
  for (int a = 0; a < 360; a += nStep) {
    double t = a * kPolygonPi / 180.0;
    AddPoint((float)(sin(t) * 100 - 50), (float)(cos(t) * 100 - 50));
    if (pFirst == NULL) pFirst = static_cast<SRGCoordinate*>(m_vertices.GetTail());
  }
  // Copies the first vertex of this call instead of computing 360 degrees, where the shortened pi
  // would not give exactly the same values.
  AddPoint((float)pFirst->GetX(), (float)pFirst->GetY());
}
