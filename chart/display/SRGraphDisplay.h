// SRGraphDisplay.h - the data-area display every chart draws its data with: the data-range
// routines of all graph types and the circular charts (pie, radar, polar) with their webs and
// labels, and the frames and axis labels of the charts with a category and a value axis
// (SRGraphFrames.cpp), the bar routines (SRGraphBars.cpp) and the line and area routines
// (SRGraphLines.cpp), the XY, bubble and vector routines (SRGraphXY.cpp) and the charts on a
// floor (SRGraphFloor.cpp).
//
// Invariants:
//   1. Ranges honour the value and X limits the same way for every routine: fixed limits
//      without clipping replace the data; clipping cuts the data to the limits; fixed limits
//      with clipping widen the data by them.
//   2. A pie or stacked chart that meets a negative value turns itself into standing bars
//      (graph type 0x03, family 0x02) for the next drawing.
//   3. Every point, slice face and rim wall drawn is registered with its group and index
//      while the chart records feedback.
//   4. Angles grow clockwise on the screen; 0 is 3 o'clock (pie), spokes start at 12 o'clock.
//   5. The spoke labels of a radar lie inside the display's rectangle whenever a radar of at least
//      a quarter of its full size leaves them room: the web, the values, the value scale and
//      the labels shrink towards the centre by one share (RadarFit).
#pragma once

#include <vector>

#include "SRGDisplayBase.h"

class SRGraphData;
class SRGraphDataList;
class SRGDecimalScale;
class SRGIndexScale;
class SRGraphFloorShades;

class SRGraphDisplay : public SRGDisplayBase {
  DECLARE_SERIAL(SRGraphDisplay)
public:
  SRGraphDisplay() = default;

  void ComputeDataRange() override;
  void RangeOfValues() override;
  void RangeOf3DBarValues() override { RangeOfValues(); }
  void RangeOfPolarValues() override;
  void RangeOfStackedAreas() override;
  void RangeOfGroupStacks() override;
  void RangeOfIndexStacks() override;
  void RangeOfXYPairs() override;
  void RangeOfBubbles() override;
  void RangeOfVectors() override;
  void LayoutPieLabels() override;
  void DrawPieAlias() override { DrawPie(); }
  void DrawPie() override;
  void DrawRadar() override;
  void LayoutRadarLabels() override;
  void DrawRadarWeb() override;
  void LayoutPolarLabels() override;
  void DrawPolarWeb() override;
  void LayoutAxisLabels() override;
  void LayoutHorizontalAxisLabels() override;
  void LayoutGroupStackLabels() override;
  void LayoutHorizontalGroupStackLabels() override;
  void LayoutFloatingBarLabels() override;
  void DrawFrame2D() override;
  void DrawFrame3D() override;
  void DrawFrameHorizontal() override;
  void DrawPolar() override;
  void DrawBars() override;
  void DrawHorizontalBars() override;
  void DrawLayeredBars() override;
  void DrawHorizontalLayeredBars() override;
  void DrawStackedBars() override;
  void DrawHorizontalStackedBars() override;
  void DrawGroupStacks() override;
  void DrawHorizontalGroupStacks() override;
  void DrawFloatingBars() override;
  void DrawStockBars() override;
  void DrawLines() override;
  void DrawSteps() override;
  void DrawAreas() override;
  void DrawStackedAreas() override;
  void DrawMixedBarsAndLines() override;
  void DrawValueRanges() override;
  void DrawXY() override;
  void DrawBubbles() override;
  void DrawVectors() override;
  void DrawXYFrame() override;
  void LayoutXYLabels() override;
  void DrawFloorColumns() override;
  void DrawFloorRibbons() override;
  void DrawFloorFrame() override;
  // The width of the floor for the display's graph type.
  int GetFloorRect(int) override;

  // The floor of the charts on a floor: its placed rectangle, the column step along the
  // diagonal (Q across, V down per index), the row width R and the mirrored arrangement.
  struct FloorGeometry {
    double dLeft = 0, dTop = 0, dRight = 0, dBottom = 0;
    double dQ = 0, dV = 0, dR = 0;
    bool bMirrored = false;
  };
  FloorGeometry MakeFloor(bool bRibbons);
  // Where the floor labels hang: the side wall's front edge (x, from the front floor line up
  // by the wall height) and the free diagonal edge of the floor from back to front.
  struct FloorEdges {
    FloorGeometry f;
    int nSteps = 1, yFront = 0, xWallFront = 0, nWallHeight = 0;
    POINT back = {0, 0}, front = {0, 0};
  };
  FloorEdges MakeFloorEdges();
  // The shading bitmap of a ribbon piece of a slope and its raster operation (0: none).
  static UINT RibbonShade(double dSlope, int& nRop);
  void LayoutFloorLabels() override;

  // The mapping of the charts with two value axes: display ranges, logarithms, device limits.
  struct XYMap {
    RECT rc;
    bool bLogX, bLogY;
    double dMinX, dScaleX, dMinY, dScaleY;
    int nLow, nHigh;
    int Clamp(double d) const;
    POINT Map(double x, double y) const;
  };
  XYMap MakeXYMap();
  // The X display range: the fixed second scale when set, else the data's.
  CScale& XDisplayRange();

  // Pie geometry of a drawing: each slice's angles and the radius the labels leave.
  struct Slice {
    int nGroup, nIndex;
    double dValue, dStart, dSize;
    double Mid() const { return dStart + dSize / 2; }
  };
  void GetSlices(std::vector<Slice>& out, double& dTotal);
  // The share of its full size the radar of the last label layout took for its spoke labels
  // (1 when the data rectangle changed since).
  double RadarFit();
  // Radar spoke k of n, radians clockwise from 3 o'clock.
  static double SpokeAngle(int k, int n) { return k * 6.2831852 / n - 1.5707963; }
  // Explode distance in percent of the radius, and the label distance factor, by kind.
  static int ExplodePercent(int nKind);
  static double ExplodeFactor(int nKind);
  // The label text of a pie slice for a label kind.
  static CString PieLabelText(int nKind, LPCSTR lpszFormat, LPCSTR lpszLabel, double dValue, double dTotal);
  // The tick positions the radial value scale left (distance from the centre is a ring).
  const std::vector<POINT>& GetValueTicks() const { return m_valueTicks; }
  // The tick lists the axis labels filled: y positions up the value (or lying category) axis
  // and x positions along the category (or lying value) axis.
  const std::vector<POINT>& GetVerticalTicks() const { return m_vTicks; }
  const std::vector<POINT>& GetHorizontalTicks() const { return m_hTicks; }
  // Frame types 0x0c, 0x0d, 0x13 and 0x15 put the value labels on the right.
  bool ValueLabelsRight();
  // Frame types 0x12 to 0x15 (standing), 0x16 and 0x17 (lying), 0x19 (floating bars) and 0x1b
  // (XY) label the value axis with dates; 0x1a labels the X axis of XY charts with dates.
  bool DateValueAxis(bool bLying);
  // Falls back to standing bars for the next drawing.
  void FallBackToBars(bool bTouchExtra);

protected:
  // The item at an index of a group, or NULL when the group has none there.
  SRGraphData* Item(SRGraphDataList* pGroup, int nIndex);
  SRGraphDataList* Group(int nGroup);
  double ValueOf(SRGraphData* p);
  // Applies the value limits (or the X limits) to a range the reader fills from the data.
  template <class Reader>
  void Limited(CScale& range, double dLo, double dHi, Reader read);
  void AddStacks(bool bOverGroups);
  // Centre, radius and axis minimum of the circular charts.
  void Centre(int& cx, int& cy);
  double AxisMinimum();
  int HalfSide();
  // The label block of spoke and slice labels, made on first use.
  SRGraphLabelBlock* LabelBlock();
  // The value-axis labels: logarithmic with options bit 27, else dates when asked, else decimal.
  SRGDecimalScale* ValueScale(bool bDate = false);
  // The scale runs from the centre up to 0.8 x half the smaller side x dFit.
  void LayoutValueScale(int cx, int cy, double dLow, double dHigh, double dStep, double dFit = 1.0);
  // The share of its full size (0.25 .. 1) at which every spoke label placed at dRadius x
  // share lies inside the display's rectangle (the data rectangle and the margins around it).
  double RadarLabelFit(SRGraphLabelBlock* pBlock, int cx, int cy, double dRadius, int n);
  void DrawPoints(POINT* pts, int nCount, int nGroup, int nFirstIndex, bool bClose, const std::vector<bool>* pCentre);
  void PieFace(const Slice& s, int cx, double cy, double a, double b, std::vector<POINT>& out, bool bFull);
  void DrawPieWalls(const std::vector<Slice>& slices, int cx, double cy, double a, double b, double e);

  // Frames and axis labels (SRGraphFrames.cpp).
  bool FrameHasDepth(bool bLying);
  void ApplyLabelKind(SRGraphLabelBlock* p, int nOptionBit);
  void FrameDepth(int& dx, int& dy, bool bLying);
  SRGIndexScale* CategoryScale();
  void PlaceCategoryLabels(int nPass, bool bLying, int dx, int dy);
  void PlaceValueLabels(int nPass, bool bLying, int dx, int dy, int nCategoryRoom);
  void LayoutCategoryAxes(bool bLying, bool bGroups = false);
  void DrawTickList(const std::vector<POINT>& ticks, int nSide);

  // Bars, lines and areas (SRGraphBars.cpp, SRGraphLines.cpp).
  // False, after drawing the placeholder, when the window or the value span is empty.
  bool CanDrawValues();
  // The data rectangle less the depth when the routine takes it; the shape kind for bars.
  RECT DepthRect(bool bLying, int& nShape);
  // Bar width from the undivided extent of one bar, or the fixed width along an axis.
  double BarWidth(double dUndivided, bool bVertical);
  // The value, or its logarithm for a logarithmic display.
  double ReadValue(SRGraphData* p);
  // Where bars start along the value axis (y for standing, x for lying bars).
  int BarBaseline(const RECT& rc, double dScale, bool bLying);
  // The area baseline: the zero line when the range spans zero (not logarithmic), else bottom.
  int AreaBaseline(const RECT& rc, double dScale);
  void GroupedBars(bool bLying);
  void LayeredBars(bool bLying);
  void StackedBars(bool bLying, bool bOverGroups);
  // Groups of the window, ordered by their average (largest first) unless options bit 9.
  std::vector<int> GroupsBySize();
  // Charts on a floor (SRGraphFloor.cpp).
  void FloorFace(POINT* p, int nCount, int nGroup, int nIndex, SRGraphStyle* pStyle,
                 const SRGraphFloorShades* pShades = NULL, UINT nPattern = 0, int nRop = 0);
  void FloorValueLabels(int nPass, RECT& bounds);
  void FloorIndexLabels(int nPass, RECT& bounds);
  void FloorGroupLabels(int nPass, RECT& bounds);
  void DrawFloorGrid();
  // XY charts (SRGraphXY.cpp).
  bool CanDrawPairs();
  void DrawCross(const RECT& rc, int x, int y, int nGroup, int nIndex);
  void EqualizeXYScales();
  SRGDecimalScale* XValueScale();
  void PlaceXLabels(int nPass);
  void StockBar(int x, int w, int yOpen, int yClose, int nTrend, int nBlock, SRGraphStyle* pStyle, int g, int i, SRGraphData* p);

  std::vector<POINT> m_valueTicks;
  std::vector<POINT> m_vTicks, m_hTicks;
  double m_dPieRadius = 0.0;
  double m_dRadarFit = 1.0;          // see RadarFit
  RECT m_rcRadarFit = {0, 0, 0, 0};  // the data rectangle the fit was made for
  int m_nHistory = 0;
  bool m_bGroupCategories = false;  // the category labels name groups (group stacks, floating bars)
};
