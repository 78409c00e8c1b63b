// ChartXYTests.cpp - the charts with two value axes (XY pairings, missing values and breaks,
// bubble radii, vector bearings, equal scaling) and the charts on a floor, with golden pictures.
#include <afxwin.h>

#include "ChartGdi.h"
#include "ChartRecordingDisplay.h"
#include "ChartTestSupport.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

// An XY scene: Y limits 0..10 and X limits 0..10 over the given data rectangle.
struct XYScene : BarScene {
  // X and Y limits both run 0 to 10, so in a 100 by 100 rectangle one unit is 10 pixels. Y counts
  // down from the bottom edge: the point (1, 2) lands on pixel (10, 80).
  XYScene(int nType, RECT rc) : BarScene(nType, rc, 0, 10) {
    d->SetMinimum2(0);
    d->SetMaximum2(10);
  }
};

// The using declaration makes XDisplayRange public here, so the equal scaling test can read the X
// scale straight from the display.
struct XYOpenDisplay : SRGraphDisplay {
  using SRGraphDisplay::XDisplayRange;
};

}  // namespace

TEST(ChartXY, PairingsAndMissingValues) {
  {  // 0x13 over 1, 2, 3, 4: one line from (1, 2) to (3, 4)
    XYScene s(0x13, RECT{0, 0, 100, 100});
    // One group holds X and Y in turn for 0x13, so four values make two points.
    s.Values(0, {1, 2, 3, 4});
    s.Draw();
    ASSERT_EQ(2u, s.d->segments.size());
    // Mode 0 only moves to the first point and mode 1 draws a line from there, which is why one
    // line is recorded as two segments.
    EXPECT_EQ(0, s.d->segments[0].nMode);
    EXPECT_EQ(10, s.d->segments[0].a.x);
    EXPECT_EQ(80, s.d->segments[0].a.y);
    EXPECT_EQ(1, s.d->segments[1].nMode);
    EXPECT_EQ(30, s.d->segments[1].b.x);
    EXPECT_EQ(60, s.d->segments[1].b.y);
  }
  {  // 0x15 with X = 1, 2 and Y = 5, 6
    XYScene s(0x15, RECT{0, 0, 100, 100});
    // For 0x15 the pairing runs across groups: group 0 holds X and group 1 holds Y, giving (1, 5)
    // at pixel (10, 50) and (2, 6) at (20, 40).
    s.Values(0, {1, 2});
    s.Values(1, {5, 6});
    s.Draw();
    ASSERT_EQ(2u, s.d->segments.size());
    EXPECT_EQ(10, s.d->segments[1].a.x);
    EXPECT_EQ(50, s.d->segments[1].a.y);
    EXPECT_EQ(20, s.d->segments[1].b.x);
    EXPECT_EQ(40, s.d->segments[1].b.y);
  }
  for (bool bBreak : {false, true}) {  // a missing pair in the middle
    XYScene s(0x13, RECT{0, 0, 100, 100});
    // Bit 18 turns a missing pair into a break: the segment after the gap is a move (mode 0) and
    // no line is drawn. Without it the line bridges the gap, from X = 1 at pixel 10 to X = 5 at
    // pixel 50.
    if (bBreak) s.d->GetStyle()->m_nFlagsWord |= 1 << 18;
    s.Values(0, {1, 2, kBarMissing, kBarMissing, 5, 6});
    s.Draw();
    ASSERT_EQ(2u, s.d->segments.size()) << bBreak;
    EXPECT_EQ(bBreak ? 0 : 1, s.d->segments[1].nMode);
    if (!bBreak) {
      EXPECT_EQ(10, s.d->segments[1].a.x);
      EXPECT_EQ(50, s.d->segments[1].b.x);
    }
  }
  {  // one value of a pair missing raises 7
    XYScene s(0x13, RECT{0, 0, 100, 100});
    s.Values(0, {1, 2, kBarMissing, 4});
    // The drawing steps are run by hand here, so that only the display's own Draw is inside
    // ChartCode. EndDraw still has to follow, because the raised code leaves the prepared layout
    // open.
    s.graph.PrepareLayout(s.canvas.DC(), NULL);
    s.d->SetDrawingPass(1);
    EXPECT_EQ(7, ChartCode([&] { s.d->Draw(s.canvas.DC(), NULL); }));
    s.graph.EndDraw();
  }
}

TEST(ChartXY, BubbleRadiiAndVectorBearings) {
  {  // 0x2a: four times the area, twice the radius; the larger drawn first
    XYScene s(0x2A, RECT{0, 0, 200, 200});
    s.Values(0, {3, 7});
    s.Values(1, {3, 7});
    // Group 2 gives the bubble sizes as areas: 1 to 4 in area is 1 to 2 in radius.
    s.Values(2, {1, 4});
    s.Draw();
    ASSERT_EQ(2u, s.d->shapes.size());
    const RECT big = s.d->shapes[0].rc, small = s.d->shapes[1].rc;
    // Index 1, the bubble of size 4, comes first, so the smaller one is painted later and cannot
    // be hidden beneath it.
    EXPECT_EQ(1, s.d->shapes[0].nIndex);
    EXPECT_EQ(0x11, s.d->shapes[0].nKind);
    // The edges are whole pixels, so the ratio of the widths is only held to within 2 pixels.
    EXPECT_NEAR(2.0 * (small.right - small.left), big.right - big.left, 2.0);
    // Here one unit is 20 pixels, so the centre at X = 7 is pixel 140.
    EXPECT_EQ(140, (big.left + big.right) / 2);
  }
  // Ends of a vector that starts at (5, 5), pixel (50, 50), with length 2, which is 20 pixels.
  // Bearings run clockwise from the top: 0 ends at (50, 30), 90 at (70, 50) and 180 at (50, 70).
  struct Case {
    double bearing;
    int ex, ey;
  } cases[] = {{0, 50, 30}, {90, 70, 50}, {180, 50, 70}};
  for (const Case& c : cases) {  // 0x2b: bearing 0 points up, 90 right
    XYScene s(0x2B, RECT{0, 0, 100, 100});
    s.Values(0, {5});
    s.Values(1, {5});
    s.Values(2, {c.bearing});
    s.Values(3, {2});
    s.Draw();
    ASSERT_EQ(1u, s.d->segments.size()) << c.bearing;
    // An arrow reaches the display as a single segment of mode 8, not as a move followed by a
    // line.
    EXPECT_EQ(8, s.d->segments[0].nMode);
    EXPECT_EQ(50, s.d->segments[0].a.x);
    EXPECT_EQ(50, s.d->segments[0].a.y);
    EXPECT_EQ(c.ex, s.d->segments[0].b.x) << c.bearing;
    EXPECT_EQ(c.ey, s.d->segments[0].b.y) << c.bearing;
  }
}

// Equal scaling makes one unit equally long on both axes. At 200 by 100 pixels with both ranges 0
// to 10, X would have 20 pixels a unit and Y only 10. With fixed ranges the rectangle gives way,
// narrowing to 100 pixels centred at 50 to 150; otherwise the X range grows to twice the Y range
// and the rectangle keeps its full width.
TEST(ChartXY, EqualScalingWidensOrNarrows) {
  for (bool bFixed : {true, false}) {
    BarLineScene<XYOpenDisplay> s(0x13, RECT{0, 0, 200, 100}, 0, 10);
    s.d->SetGraphKind(0x13, 0x0F);
    SRGraphStyle* st = s.d->GetStyle();
    st->m_nFlagsWord &= ~(SRG_DISPLAY_NO_AXES | SRG_DISPLAY_FIXED_RANGE);
    // Bit 21 asks for equal scaling. The labels are switched off so that they take no room from
    // the data rectangle, whose edges are checked exactly.
    st->m_nFlagsWord |= (1 << 21) | SRG_DISPLAY_NO_CATEGORY_LABELS | SRG_DISPLAY_NO_VALUE_LABELS;
    if (bFixed) st->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
    s.d->SetMinimum2(0);
    s.d->SetMaximum2(10);
    s.Values(0, {0, 0, 10, 10});
    s.Draw();
    const RECT rc = s.d->GetDataRect();
    const CScale& x = s.d->XDisplayRange();
    double yMin, yMax;
    s.d->GetValueAxis(yMin, yMax);
    if (bFixed) {
      EXPECT_EQ(50, rc.left);
      EXPECT_EQ(150, rc.right);
      EXPECT_EQ(10.0, x.m_dMax);
    } else {
      EXPECT_EQ(0, rc.left);
      EXPECT_EQ(200, rc.right);
      // Without fixed ranges the chart picks its own limits, so only the ratio of the two ranges
      // is checked.
      EXPECT_NEAR(2 * (yMax - yMin), x.m_dMax - x.m_dMin, 1e-9);
    }
  }
}

TEST(ChartXYGolden, LinesBubblesAndArrows) {
  struct Case {
    int nType;
    const char* name;
  } cases[] = {{0x15, "xy"}, {0x2A, "bubbles"}, {0x2B, "vectors"}};
  for (const Case& c : cases) {
    BarLineScene<SRGraphDisplay> s(c.nType, RECT{0, 0, 0, 0}, 0, 0, 240, 180);
    // With these flags cleared, the picture also covers the axes, and the ranges and interior come
    // from the chart instead of the zeros passed to the scene.
    s.d->GetStyle()->m_nFlagsWord &= ~(SRG_DISPLAY_NO_AXES | SRG_DISPLAY_FIXED_RANGE | SRG_DISPLAY_FIXED_INTERIOR);
    s.d->SetGraphKind(c.nType, 0x0F);
    if (c.nType == 0x15) {
      s.Values(0, {1, 2, 3, 4, 5, 6});
      s.Values(1, {2, 5, 3, 8, 6, 9});
      s.Values(2, {1, 3, 5, 7, 9, 11});
      s.Values(3, {9, 7, 8, 4, 3, 1});
    } else if (c.nType == 0x2A) {
      s.Values(0, {2, 5, 8, 3});
      s.Values(1, {3, 7, 4, 8});
      s.Values(2, {0.4, 1.6, 0.8, 0.2});
    } else {
      s.Values(0, {2, 5, 8, 2, 5, 8});
      s.Values(1, {2, 2, 2, 6, 6, 6});
      // The bearings cover straight up, straight right and a slanted arrow in each of the four
      // quadrants.
      s.Values(2, {0, 45, 90, 135, 225, 300});
      s.Values(3, {1.5, 2, 1, 2.5, 1.5, 2});
      for (int i = 0; i < 6; i++) s.graph.GetGroup(0, 0)->GetAt(i, 0)->GetStyle()->m_strTag = "TAILA|ARROWA";
    }
    s.Draw();
    const std::string path = std::string(QV_CHART_TEST_DATA) + "/type-" + c.name + ".bmp";
    EXPECT_TRUE(QvMatchesGolden(s.canvas.Capture(), path)) << c.name;
  }
}

TEST(ChartFloor, FloorStepsRowsOrderAndFallback) {
  for (bool bKeep : {false, true}) {
    BarScene s(0x09, RECT{0, 0, 400, 300}, 0, 10);
    s.d->SetGraphKind(0x09, 0x07);
    // Bit 9 keeps the groups in the order given. Without it they are sorted by average, here 1, 5
    // and 3, so the group of fives moves to the front of the list.
    if (bKeep) s.d->GetStyle()->m_nFlagsWord |= 1 << 9;
    s.Values(0, {1, 1, 1, 1});
    s.Values(1, {5, 5, 5, 5});
    s.Values(2, {3, 3, 3, 3});
    s.Draw();
    // The floor of the 400 by 300 rectangle: the 160 pixels from dLeft to dRight are shared by
    // three groups (dR), while the four indexes each step 240 / 4 = 60 to the left (dQ) and 150 /
    // 4 = 37.5 down (dV).
    const SRGraphDisplay::FloorGeometry f = s.d->MakeFloor(false);
    EXPECT_EQ(240.0, f.dLeft);
    EXPECT_EQ(400.0, f.dRight);
    EXPECT_EQ(0.0, f.dTop);
    EXPECT_EQ(150.0, f.dBottom);
    EXPECT_NEAR(160.0 / 3, f.dR, 1e-9);
    EXPECT_EQ(60.0, f.dQ);
    EXPECT_EQ(37.5, f.dV);
    // 3 groups of 4 values make 12 columns.
    ASSERT_EQ(36u, s.d->polygons.size());  // three faces per column
    const std::vector<POINT>& front = s.d->polygons[0];
    // The first column stands one index step forward: x = 240 - 60 = 180, y = 150 + 37.5, cut to
    // 187. Its height is value / 10 of the 150 pixel wall: a 5 rises 75 pixels to 112, a 1 rises
    // 15 to 172.
    EXPECT_EQ(180, front[0].x);
    EXPECT_EQ(233, front[1].x);
    EXPECT_EQ(187, front[0].y);
    EXPECT_EQ(bKeep ? 172 : 112, front[2].y) << bKeep;  // the largest average stands first
  }
  {  // a negative value: standing bars from the next drawing on
    BarScene s(0x09, RECT{0, 0, 400, 300}, -10, 10);
    s.d->SetGraphKind(0x09, 0x07);
    s.Values(0, {-1, 2});
    s.Draw();
    EXPECT_TRUE(s.d->polygons.empty());
    // The display changes its own graph type during the draw that meets the negative value, and
    // that draw puts out no polygons.
    EXPECT_EQ(0x03, s.d->GetGraphType());
  }
}

TEST(ChartFloorGolden, ColumnsAndRibbons) {
  struct Case {
    int nType, nFamily;
    bool bShaded;
    const char* name;
  } cases[] = {{0x09, 0x07, false, "floor-columns"},
               {0x0A, 0x07, false, "floor-ribbons"},
               {0x09, 0x06, false, "floor-columns-mirrored"},
               {0x09, 0x07, true, "floor-columns-shaded"},
               {0x0A, 0x07, true, "floor-ribbons-shaded"}};
  for (const Case& c : cases) {
    BarLineScene<SRGraphDisplay> s(c.nType, RECT{0, 0, 0, 0}, 0, 0, 240, 180);
    s.d->GetStyle()->m_nFlagsWord &= ~(SRG_DISPLAY_NO_AXES | SRG_DISPLAY_FIXED_RANGE | SRG_DISPLAY_FIXED_INTERIOR);
    if (c.bShaded) s.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FLOOR_SHADING;
    s.d->SetGraphKind(c.nType, c.nFamily);
    // The averages are 42.5, 45 and 35, so sorting by average changes the order of the groups in
    // these pictures.
    s.Values(0, {20, 35, 50, 65});
    s.Values(1, {60, 50, 40, 30});
    s.Values(2, {30, 45, 25, 40});
    const char* indexNames[4] = {"Q1", "Q2", "Q3", "Q4"};
    for (int i = 0; i < 4; i++) s.graph.SetDataLabel(i, 0, indexNames[i]);
    const char* groupNames[3] = {"East", "West", "North"};
    for (int g = 0; g < 3; g++) s.graph.SetGroupLabel(g, groupNames[g], 0);
    s.Draw();
    const std::string path = std::string(QV_CHART_TEST_DATA) + "/type-" + c.name + ".bmp";
    EXPECT_TRUE(QvMatchesGolden(s.canvas.Capture(), path)) << c.name;
  }
}

// The floor labels: value ticks up the side wall's front edge, index ticks down the free
// diagonal, room taken off the data rectangle; none with a negative minimum or no label setting.
TEST(ChartFloor, FloorLabelsTicksAndRoom) {
  struct Case {
    int nFamily, nMinimum;
    bool bNoLabels;
    bool bTicks;
  } cases[] = {{0x07, 0, false, true}, {0x06, 0, false, true}, {0x07, -10, false, false}, {0x07, 0, true, false}};
  // The same floor with every kind of label switched off gives the data rectangle they start from.
  auto prepare = [](BarScene& s, const Case& c, bool bSwitchedOff) {
    s.d->SetGraphKind(0x09, c.nFamily);
    SRGraphStyle* st = s.d->GetStyle();
    st->m_nFlagsWord &= ~(SRG_DISPLAY_FIXED_INTERIOR | SRG_DISPLAY_NO_AXES);
    // Bit 22 switches off the remaining kind of label, next to the value and category flags.
    if (bSwitchedOff) st->m_nFlagsWord |= SRG_DISPLAY_NO_VALUE_LABELS | SRG_DISPLAY_NO_CATEGORY_LABELS | 1 << 22;
    // Bits 4 to 7 of the object word hold the label setting: zero means no floor labels. For the
    // other cases a zero is raised to 1 and a setting already there is kept.
    if (c.bNoLabels) st->m_nObjectWord &= ~0xF0u;
    else if (((st->m_nObjectWord >> 4) & 0xF) == 0) st->m_nObjectWord |= 0x10;
    s.Values(0, {1, 2, 3, 4});
    s.Values(1, {4, 3, 2, 1});
    s.Draw();
  };
  for (const Case& c : cases) {
    // The bare twin has the same data and limits, so any difference between the two data
    // rectangles comes from the labels alone.
    BarScene s(0x09, RECT{0, 0, 400, 300}, c.nMinimum, 10), bare(0x09, RECT{0, 0, 400, 300}, c.nMinimum, 10);
    prepare(s, c, false);
    prepare(bare, c, true);
    SCOPED_TRACE(c.nFamily * 100 + c.nMinimum);
    const std::vector<POINT>& v = s.d->GetVerticalTicks();
    const std::vector<POINT>& h = s.d->GetHorizontalTicks();
    if (!c.bTicks) {
      EXPECT_TRUE(v.empty() && h.empty());
      continue;
    }
    ASSERT_GE(v.size(), 2u);
    ASSERT_EQ(4u, h.size());
    // The edges are asked for after Draw, when the labels have already taken their room, so they
    // match the ticks that were recorded.
    const SRGraphDisplay::FloorEdges e = s.d->MakeFloorEdges();
    for (const POINT& p : v) {
      EXPECT_EQ(e.xWallFront, p.x);
      EXPECT_LE(e.yFront - e.nWallHeight, p.y);
      EXPECT_GE(e.yFront, p.y);
    }
    // Index ticks go forward along the diagonal: each lower and farther from the back corner.
    for (size_t k = 1; k < h.size(); k++) {
      EXPECT_GT(h[k].y, h[k - 1].y);
      // Family 0x06 is the mirrored floor: its diagonal runs to the right, that of 0x07 to the
      // left. For the same reason the room is taken from the right edge or the left edge below.
      EXPECT_EQ(c.nFamily == 0x06, h[k].x > h[k - 1].x);
    }
    // The labels below and beside the floor took their room.
    const RECT rc = s.d->GetDataRect(), full = bare.d->GetDataRect();
    EXPECT_LT(rc.bottom, full.bottom);
    EXPECT_TRUE(c.nFamily == 0x06 ? rc.right < full.right : rc.left > full.left);
  }
}

// Ribbon pieces are shaded by slope: steep ones darkened, flat ones lightened, the middle plain.
TEST(ChartFloor, RibbonShadeBySlope) {
  // The rows sit at and just below the limits 0.6 and 1.5, each of which belongs to the band above
  // it; 1e300 checks that the last band has no upper end. R2_MASKPEN ANDs the pen with the picture
  // and so darkens, R2_MERGEPEN ORs it and so lightens.
  struct Case {
    double dSlope;
    UINT nBitmap;
    int nRop;
  } cases[] = {{0.1, 21561, R2_MASKPEN}, {0.3, 21559, R2_MASKPEN}, {0.59, 21559, R2_MASKPEN}, {0.6, 0, R2_MERGEPEN},
               {1.49, 0, R2_MERGEPEN}, {1.5, 21557, R2_MERGEPEN}, {2.0, 21558, R2_MERGEPEN}, {1e300, 21558, R2_MERGEPEN}};
  for (const Case& c : cases) {
    int nRop = 0;
    EXPECT_EQ(c.nBitmap, SRGraphDisplay::RibbonShade(c.dSlope, nRop)) << c.dSlope;
    // Bitmap 0 means no shading, so the raster operation is not compared for the middle band.
    if (c.nBitmap != 0) {
      EXPECT_EQ(c.nRop, nRop) << c.dSlope;
    }
  }
  // Every shading bitmap is among the program's resources.
  for (UINT id : {21557u, 21558u, 21559u, 21561u}) {
    // Declared inside the loop so that each bitmap starts without a handle and is freed before the
    // next one is loaded.
    CBitmap b;
    EXPECT_TRUE(LoadResourceBitmap(b, MAKEINTRESOURCEA(id))) << id;
  }
}
