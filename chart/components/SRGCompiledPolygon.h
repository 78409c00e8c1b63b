// SRGCompiledPolygon.h - named outline shapes (markers, widget shapes, line ends): vertices in
// shape units compiled on demand into integer device points, stretched into a rectangle or
// scaled, rotated and moved to a point.
//
// Invariants:
//   1. The point array holds at least one point per vertex once compiled; its capacity is the
//      vertex count rounded up to a multiple of 128.
//   2. Every change of vertices or rotation marks the polygon dirty; every compile clears it.
//   3. Compiling never divides by zero or overflows: a shape without width or height fits on
//      the rectangle's left or bottom edge, and points beyond the int range end at its limits.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class SRGCoordinate {
public:
  SRGCoordinate() = default;
  SRGCoordinate(float x, float y) : m_x(x), m_y(y) {}
  virtual ~SRGCoordinate() = default;

  virtual void SetX(int x) { m_x = (float)x; }
  virtual void SetX(double x) { m_x = (float)x; }
  virtual void SetX(float x) { m_x = x; }
  virtual double GetX() const { return m_x; }
  virtual void SetY(int y) { m_y = (float)y; }
  virtual void SetY(double y) { m_y = (float)y; }
  virtual void SetY(float y) { m_y = y; }
  virtual double GetY() const { return m_y; }

private:
  float m_x = 0.0f;
  float m_y = 0.0f;
};

class SRGCompiledPolygon : public CObject {
public:
  // Indexes of the stock-shape constructor; any other index makes the box.
  enum { SHAPE_BOX = 0, SHAPE_CIRCLE, SHAPE_TRIANGLE, SHAPE_FLASH, SHAPE_HEXAGON, SHAPE_PENTAGON, SHAPE_DIAMOND };

  SRGCompiledPolygon();
  // A stock shape, compiled at once.
  explicit SRGCompiledPolygon(int nShape);
  ~SRGCompiledPolygon() override;

  // A polygon is never stored: its archive form is empty.
  void Serialize(CArchive& ar) override {}

  virtual void EnsureCapacity();
  virtual void SetYScale(double d) { m_dYScale = d; }
  virtual double GetYScale() { return m_dYScale; }
  virtual void SetXScale(double d) { m_dXScale = d; }
  virtual double GetXScale() { return m_dXScale; }
  virtual void SetRotate(int n) { m_nRotate = n; }
  virtual int GetRotate() { return m_nRotate; }
  virtual void SetAngle(double d) { m_dAngle = d; }
  virtual double GetAngle() { return m_dAngle; }
  // A regular outline of 360 / nCount degree steps plus the closing vertex; nothing for a
  // count outside 1 to 360.
  virtual void MakeRegular(int nCount);
  virtual void SetRotation(double dAngle);
  virtual POINT* FitToRect(const RECT& rc);
  virtual void Place(float ox, float oy);
  virtual CString GetName() { return m_strName; }
  virtual void SetName(LPCSTR lpszName) { m_strName = lpszName; }
  virtual POINT* GetPoints();
  virtual void AddPoint(int x, int y) { AddPoint((float)x, (float)y); }
  virtual void AddPoint(float x, float y);
  // The polygon owns the coordinate from then on.
  virtual void AddCoordinate(SRGCoordinate* pCoordinate);
  virtual int GetPointCount() { return (int)m_vertices.GetCount(); }

  int GetCapacity() const { return m_nCapacity; }
  BOOL IsDirty() const { return m_nDirty != 0; }

private:
  SRGCoordinate* Vertex(POSITION& pos) { return static_cast<SRGCoordinate*>(m_vertices.GetNext(pos)); }

  double m_dYScale = 1.0;
  double m_dXScale = 1.0;
  int m_nRotate = 0;
  double m_dAngle = 0.0;
  CString m_strName;
  POINT* m_pPoints = NULL;
  int m_nCapacity = 0;
  CPtrList m_vertices{10};
  int m_nDirty = 1;
};
