// SRGGridLines.h - the components that mark an axis scale's positions: grid lines across the
// data area and tick marks beside the axis line. Neither computes positions: the scale fills a
// position list (one device point per major position) that the compound display hands out, and
// the compound display sets the data area as the limits on every draw.
//
// Invariants:
//   1. Both draw only in the output pass, and only with a non-empty position list.
//   2. Minor marks between positions are always drawn; those extrapolated one step before the
//      first and beyond the last position are drawn only inside the limits.
//   3. Pens made for one draw (logical pens, dash patterns) are deleted after it; cached pens
//      belong to the chart.
//   4. A family of 1 is replaced once by the family its graph type names; type 0 names none
//      and draws nothing.
// Style words read: style word bits 16-23 graph type, 24-31 graph family; flags word bit 30
// (the style's depth is used; else 10).
#pragma once

#include "SRGraphComponent.h"
#include "ChartArchive.h"
#include "SRGraphLabelBlock.h"

enum { SRG_TYPE_GRIDLINES = 53539, SRG_TYPE_TICKMARKS = 53540 };

// Points the segment between two positions divides into: P + i * (Q - P) / (n + 1), i = 1..n.
void SRGMinorPoints(POINT p, POINT q, int n, std::vector<POINT>& out);

class SRGGridLines : public SRGraphComponent {
  DECLARE_SERIAL(SRGGridLines)
public:
  SRGGridLines();
  void Serialize(CArchive& ar) override;
  void GetVersionRecord(CScale& out) override;
  void DrawForeground() override;
  void DrawFill() override {}
  void DrawShadow() override {}
  void DrawBorder() override {}

  virtual void SetMajorDashCount(int n) { m_nMajorDashCount = n; }
  virtual void SetMinorDashCount(int n) { m_nMinorDashCount = n; }
  virtual int GetMajorDashCount() { return m_nMajorDashCount; }
  virtual int GetMinorDashCount() { return m_nMinorDashCount; }
  virtual void SetMinorCount(int n) { m_nMinorCount = n; }
  virtual int GetMinorCount() { return m_nMinorCount; }
  virtual void SetMinorLogPen(LOGPEN* p) { m_pMinorLogPen = p; }
  virtual void SetMajorLogPen(LOGPEN* p) { m_pMajorLogPen = p; }
  virtual void SetMajorDashes(DWORD* p) { m_pMajorDashes = p; }
  virtual void SetMinorDashes(DWORD* p) { m_pMinorDashes = p; }
  virtual LOGPEN* GetMinorLogPen() { return m_pMinorLogPen; }
  virtual LOGPEN* GetMajorLogPen() { return m_pMajorLogPen; }
  virtual DWORD* GetMajorDashes() { return m_pMajorDashes; }
  virtual DWORD* GetMinorDashes() { return m_pMinorDashes; }
  virtual void SetLimits(int nLeft, int nTop, int nRight, int nBottom) { ::SetRect(&m_rcLimits, nLeft, nTop, nRight, nBottom); }
  virtual void GetLimits(RECT& out) { out = m_rcLimits; }
  virtual void SetVertical(int n) { m_nVertical = n; }
  virtual int GetVertical() { return m_nVertical; }
  virtual void SetPositions(SRGPositionList* pList) { m_pPositions = pList; }
  virtual void SetMajorColour(COLORREF cr) { m_crMajor = cr; }
  virtual void SetMinorColour(COLORREF cr) { m_crMinor = cr; }
  virtual void SetMajorWidth(int n) { m_nMajorWidth = n; }
  virtual void SetMinorWidth(int n) { m_nMinorWidth = n; }
  virtual void SetMajorStyle(int n) { m_nMajorStyle = n; }
  virtual void SetMinorStyle(int n) { m_nMinorStyle = n; }
  virtual COLORREF GetMajorColour() { return m_crMajor; }
  virtual COLORREF GetMinorColour() { return m_crMinor; }
  virtual int GetMajorWidth() { return m_nMajorWidth; }
  virtual int GetMinorWidth() { return m_nMinorWidth; }
  virtual int GetMajorStyle() { return m_nMajorStyle; }
  virtual int GetMinorStyle() { return m_nMinorStyle; }
  virtual void DrawOtherHorizontal(int x, int y) {}
  virtual void DrawOtherVertical(int x, int y) {}
  virtual void DrawHorizontalLine(int x, int y, CPen* pPen);
  virtual void DrawVerticalLine(int x, int y, CPen* pPen);

  // The polyline of one grid line from (x, y) by the graph family (family 1 normalised
  // first); answers the number of points, 0 when the family draws none and -1 for the
  // families drawn by DrawOtherVertical / DrawOtherHorizontal.
  int LinePoints(bool bVertical, int x, int y, POINT out[3]);
  // Replaces a family of 1 by the family of the graph type (0 for type 0).
  static int FamilyOfType(int nType);
  SRGPositionList* GetPositions() { return m_pPositions; }

protected:
  // Draws the major line at each position and the minor lines around it (both loops of the
  // grid drawing; the watcher reuses them with no minor lines).
  void DrawLines(CDC* pDC, CPen* pMajor, CPen* pMinor);
  void DrawOneLine(int x, int y, CPen* pPen);
  // A pen of one kind of line: from the logical pen, the dash pattern or the chart's cache;
  // bOwned tells the caller to delete it.
  CPen* MakePen(LOGPEN* pLog, int nStyle, int nWidth, COLORREF cr, DWORD* pDashes, int nDashes, bool& bOwned);
  void DepthOffsets(int& dx, int& dy);
  int NormalisedFamily();

  int m_nMinorCount = 0;
  int m_nMajorStyle = PS_SOLID;
  int m_nMinorStyle = PS_SOLID;
  int m_nMajorWidth = 1;
  int m_nMinorWidth = 1;
  SRGPositionList* m_pPositions = NULL;
  COLORREF m_crMajor = RGB(0, 128, 128);
  COLORREF m_crMinor = RGB(0, 128, 128);
  int m_nVertical = 0;
  RECT m_rcLimits = {0, 0, 0, 0};
  LOGPEN* m_pMinorLogPen = NULL;
  LOGPEN* m_pMajorLogPen = NULL;
  DWORD* m_pMajorDashes = NULL;
  DWORD* m_pMinorDashes = NULL;
  int m_nMajorDashCount = 0;
  int m_nMinorDashCount = 0;
};

class SRGTickMarks : public SRGraphComponent {
  DECLARE_SERIAL(SRGTickMarks)
public:
  SRGTickMarks();
  void Serialize(CArchive& ar) override;
  void Draw(CDC* pDC, CWnd* pWnd) override;
  void DrawForeground() override;
  void DrawFill() override {}
  void DrawShadow() override {}
  void DrawBorder() override {}

  virtual void OffsetByTicks(POINT& p1, POINT& p2);
  virtual POINT TickEnd(int x, int y, int nLength, double dAngle);
  virtual void DrawTick(int x, int y, int nLength, double dAngle, int nWidth, COLORREF cr);
  virtual void SetMinorCount(int n) { m_nMinorCount = n; }
  virtual int GetMinorCount() { return m_nMinorCount; }
  virtual void SetMinorColour(COLORREF cr) { m_crMinor = cr; }
  virtual COLORREF GetMinorColour() { return m_crMinor; }
  virtual void SetMajorColour(COLORREF cr) { m_crMajor = cr; }
  virtual COLORREF GetMajorColour() { return m_crMajor; }
  virtual void SetMajorWidth(int n) { m_nMajorWidth = n; }
  virtual void SetMinorWidth(int n) { m_nMinorWidth = n; }
  virtual int GetMinorWidth() { return m_nMinorWidth; }
  virtual int GetMajorWidth() { return m_nMajorWidth; }
  virtual void SetPositions(SRGPositionList* pList) { m_pPositions = pList; }
  virtual SRGPositionList* GetPositions() { return m_pPositions; }
  virtual void SetSide(int n) { m_nSide = n; }
  virtual int GetSide() { return m_nSide; }
  virtual void SetLength(int n) { m_nLength = n; }
  virtual int GetLength() { return m_nLength; }
  virtual void SetMinorRatio(double d) { m_dMinorRatio = d; }
  virtual double GetMinorRatio() { return m_dMinorRatio; }
  virtual void SetLimits(int nLeft, int nTop, int nRight, int nBottom) { ::SetRect(&m_rcLimits, nLeft, nTop, nRight, nBottom); }
  virtual void GetLimits(RECT& out) { out = m_rcLimits; }

  // The tick angle of an axis from p1 to p2 by the side (radians).
  double TickAngle(POINT p1, POINT p2);
  int MinorLength() { return ChartTruncToInt(m_nLength * m_dMinorRatio + 0.5); }

protected:
  int m_nMinorWidth = 1;
  int m_nMajorWidth = 1;
  COLORREF m_crMinor = 0;
  COLORREF m_crMajor = 0;
  int m_nSide = 0;
  int m_nLength = 5;
  double m_dMinorRatio = 0.75;
  SRGPositionList* m_pPositions = NULL;
  RECT m_rcLimits = {0, 0, 0, 0};
  int m_nMinorCount = 0;
};
