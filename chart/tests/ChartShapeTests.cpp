// ChartShapeTests.cpp - component rectangles in their units and compiled polygons.
#include "ChartTestSupport.h"

#include <memory>

namespace {

// A chart stand-in for the rectangles: the hook answers its drawing area.
struct FakeChart {
  SRGraphDrawingArea area;
};

// Reads the pointer it is given as a FakeChart, not as an SRGraph. While this hook is installed, a
// rectangle's owner therefore has to come from Chart(); a real graph would be misread.
BOOL FakeArea(const SRGraph* pGraph, SRGraphDrawingArea& area) {
  area = reinterpret_cast<const FakeChart*>(pGraph)->area;
  return TRUE;
}

class ChartRect : public ::testing::Test {
protected:
  // The hook outlives a single test, so the previous one is kept and put back in TearDown;
  // otherwise later tests would run real graphs through FakeArea.
  void SetUp() override { m_pfnOld = SRGraphSetAreaProc(FakeArea); }
  void TearDown() override { SRGraphSetAreaProc(m_pfnOld); }
  // Every call refills the one m_chart and returns the same pointer, so a second call also changes
  // the area under rectangles that already have this owner.
  SRGraph* Chart(int l, int t, int r, int b, BOOL bFixed) {
    ::SetRect(&m_chart.area.rcDraw, l, t, r, b);
    m_chart.area.bUseFixedRect = bFixed;
    return reinterpret_cast<SRGraph*>(&m_chart);
  }
  FakeChart m_chart;
  SRGRAPH_AREA_PROC m_pfnOld = NULL;
};

// The count comes from the polygon and the points from the caller, so the same helper serves the
// results of GetPoints and FitToRect.
std::vector<POINT> Points(SRGCompiledPolygon& p, const POINT* pts) {
  return std::vector<POINT>(pts, pts + p.GetPointCount());
}
std::vector<POINT> Pts(std::initializer_list<std::pair<int, int>> l) {
  std::vector<POINT> out;
  for (auto& xy : l) out.push_back(POINT{xy.first, xy.second});
  return out;
}
}  // namespace

// Points compare and print by their coordinates (found by argument lookup on POINT).
bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
void PrintTo(const POINT& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

TEST_F(ChartRect, UnitsConvertToDevicePixels) {
  const int dpi = 96;  // the pinned screen of the test environment
  const struct {
    const char* what;
    int nUnit;
    double l, t, r, b;
    BOOL bFixed;
    RECT expected;
  } cases[] = {
      {"full extent in pixels", SRGraphRect::UNIT_PIXEL, -1, -1, -1, -1, FALSE, {0, 0, 400, 300}},
      {"full extent in percent", SRGraphRect::UNIT_PERCENT, -1, -1, -1, -1, FALSE, {0, 0, 400, 300}},
      {"full extent in inches", SRGraphRect::UNIT_INCH, -1, -1, -1, -1, FALSE, {0, 0, 400, 300}},
      {"left half in percent", SRGraphRect::UNIT_PERCENT, 0, 0, 50, 100, FALSE, {0, 0, 200, 300}},
      {"inches", SRGraphRect::UNIT_INCH, 0.5, 1, 2, 2.5, FALSE, {dpi / 2, dpi, 2 * dpi, 240}},
      {"millimetres", SRGraphRect::UNIT_MM, 0, 0, 25.4, 50.8, FALSE, {0, 0, dpi, 2 * dpi}},
      {"pixels on a fixed rectangle", SRGraphRect::UNIT_PIXEL, 10, 20, 30, 40, TRUE, {60, 40, 80, 60}},
  };
  for (const auto& c : cases) {
    SRGraphRect r;
    // The area is 400 x 300 in every case, and only the fixed one starts away from zero, at (50,
    // 20): there pixel sides 10, 20, 30, 40 become 60, 40, 80, 60.
    r.SetOwner(Chart(c.bFixed ? 50 : 0, c.bFixed ? 20 : 0, c.bFixed ? 450 : 400, c.bFixed ? 320 : 300, c.bFixed));
    r.SetUnit(c.nUnit);
    r.SetPosition(c.l, c.t, c.r, c.b);
    RECT got = r.GetDeviceRect(NULL);
    EXPECT_TRUE(EqualRect(&c.expected, &got))
        << c.what << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    RECT stored = r.GetStoredRect();
    EXPECT_TRUE(EqualRect(&got, &stored)) << c.what;
    // And back: the device rectangle gives the same sides in the unit.
    if (c.l >= 0) {
      // A fresh rectangle can take its sides only from SetFromDeviceRect. Cases with sides of -1
      // are left out, since those stand for the full extent and not for a position.
      SRGraphRect back;
      back.SetOwner(r.GetOwner());
      back.SetUnit(c.nUnit);
      back.SetFromDeviceRect(got, NULL);
      RECT again = back.GetDeviceRect(NULL);
      EXPECT_TRUE(EqualRect(&got, &again)) << c.what;
    }
  }
}

TEST_F(ChartRect, UnitChangeClearsTheStoredRectangle) {
  SRGraphRect r;
  r.SetOwner(Chart(0, 0, 200, 100, FALSE));
  r.SetPosition(1, 2, 3, 4);
  RECT rc = r.GetStoredRect();
  EXPECT_EQ(3, rc.right);
  r.SetUnit(SRGraphRect::UNIT_PERCENT);
  rc = r.GetStoredRect();
  // IsRectEmpty also accepts a rectangle with leftover or reversed sides, so the right side is
  // checked for zero as well.
  EXPECT_TRUE(IsRectEmpty(&rc) && rc.right == 0);
  r.GetDeviceRect(NULL);
  rc = r.GetStoredRect();
  // The sides survive the change of unit and are read anew: 3 is now 3 percent of a width of 200,
  // which is 6.
  EXPECT_EQ(6, rc.right);
  // Huge and impossible coordinates end at the int range instead of overflowing.
  r.SetUnit(SRGraphRect::UNIT_PIXEL);
  r.SetPosition(-1e300, NAN, 1e300, 3);
  rc = r.GetDeviceRect(NULL);
  EXPECT_EQ(INT_MIN, rc.left);
  // NaN lies at neither end of the int range and becomes 0.
  EXPECT_EQ(0, rc.top);
  EXPECT_EQ(INT_MAX, rc.right);
}

TEST(ChartRectWithoutChart, WorksWithAnEmptyDrawingArea) {
  SRGraphRect r;
  r.SetUnit(SRGraphRect::UNIT_PERCENT);
  r.SetPosition(0, 0, 50, 100);
  RECT rc = r.GetDeviceRect(NULL);
  EXPECT_TRUE(IsRectEmpty(&rc));
  r.SetFromDeviceRect(RECT{1, 2, 3, 4}, NULL);
  // The right side was 50 before, so 0 shows that SetFromDeviceRect wrote it, with no extent to
  // take a percentage of.
  EXPECT_EQ(0.0, r.m_dRight);
}

TEST(ChartPolygon, PlaceAndFitTheBox) {
  SRGCompiledPolygon box(SRGCompiledPolygon::SHAPE_BOX);
  EXPECT_FALSE(box.IsDirty());
  EXPECT_EQ(Pts({{-4, -4}, {5, -4}, {5, 5}, {-4, 5}, {-4, -4}}), Points(box, box.GetPoints()));
  box.Place(10, 20);
  EXPECT_EQ(Pts({{6, 16}, {15, 16}, {15, 25}, {6, 25}, {6, 16}}), Points(box, box.GetPoints()));
  RECT rc = {0, 0, 100, 50};
  // The fit turns the y axis over: the first vertex, with the smallest y, lands on the bottom edge
  // at 50.
  EXPECT_EQ(Pts({{0, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}}), Points(box, box.FitToRect(rc)));
  box.SetXScale(2);
  box.SetRotation(90);
  EXPECT_TRUE(box.IsDirty());
  // Place sets the position and does not add to it, so nothing of the earlier (10, 20) is left in
  // the result.
  box.Place(0, 0);
  // (-9, -4) turned by 90 degrees with pi as 3.1415926: X' = trunc(-4.0000002) = -4 and
  // Y' = trunc(8.9999998) = 8; then each is moved by 0.5 and truncated toward zero.
  EXPECT_EQ(Pts({{-3, 8}}), std::vector<POINT>(1, box.GetPoints()[0]));
}

TEST(ChartPolygon, RegularShapesAndCapacity) {
  SRGCompiledPolygon p;
  p.MakeRegular(18);
  EXPECT_EQ(19, p.GetPointCount());
  // The first vertex (-50, 50) compiles to (trunc(-49.5), trunc(50.5)); the last closes.
  EXPECT_EQ(Pts({{-49, 50}}), std::vector<POINT>(1, p.GetPoints()[0]));
  EXPECT_EQ(Pts({{-49, 50}}), std::vector<POINT>(1, p.GetPoints()[18]));
  SRGCompiledPolygon seven;
  seven.MakeRegular(7);
  // The count is not always n + 1: 18 gives 19 points, but 7, which does not divide 360, gives
  // nine.
  EXPECT_EQ(9, seven.GetPointCount());
  for (int n : {0, -5, 361}) {
    SRGCompiledPolygon none;
    none.MakeRegular(n);
    EXPECT_EQ(0, none.GetPointCount()) << n;
  }
  const struct {
    int nShape, nVertices;
  } stock[] = {{0, 5}, {1, 19}, {2, 4}, {3, 17}, {4, 7}, {5, 6}, {6, 5}, {7, 5}, {-3, 5}};
  for (const auto& s : stock) {
    SRGCompiledPolygon shape(s.nShape);
    EXPECT_EQ(s.nVertices, shape.GetPointCount()) << s.nShape;
    EXPECT_EQ(128, shape.GetCapacity());
  }
  SRGCompiledPolygon big;
  // One point more than the 128 of a stock shape. AddPoint alone reserves nothing; the first
  // GetPoints makes the room, and the capacity goes to 256.
  for (int i = 0; i < 129; i++) big.AddPoint(i, -i);
  EXPECT_EQ(0, big.GetCapacity());
  big.GetPoints();
  EXPECT_EQ(256, big.GetCapacity());
  EXPECT_EQ(128, big.GetPoints()[128].x);
}

TEST(ChartPolygon, ShapesWithoutWidthOrHeightFitOnTheEdges) {
  SRGCompiledPolygon line;
  line.AddPoint(3, 0);
  line.AddPoint(3, 10);
  RECT rc = {10, 20, 110, 70};
  // A width of zero leaves nothing to scale by, so x goes to the left edge, while y still spans
  // the full height from 70 up to 20.
  EXPECT_EQ(Pts({{10, 70}, {10, 20}}), Points(line, line.FitToRect(rc)));
  SRGCompiledPolygon dot;
  dot.AddPoint(1.5f, 1.5f);
  EXPECT_EQ(Pts({{10, 70}}), Points(dot, dot.FitToRect(rc)));
  SRGCompiledPolygon empty;
  empty.Place(1, 1);
  EXPECT_EQ(0, empty.GetPointCount());
}
