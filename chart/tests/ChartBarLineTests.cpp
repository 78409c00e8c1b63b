// ChartBarLineTests.cpp - the bar, line and area routines of the data display: bar slots and
// baselines, layers, stacks, line points and breaks, thinned lines, area baselines, stock
// bodies and floating bars, and golden pictures of each graph type in its frame.
#include <afxwin.h>

#include <cmath>
#include <limits>

#include "ChartArchive.h"
#include "ChartDrawSupport.h"
#include "ChartRecordingDisplay.h"
#include "ChartTestSupport.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

int BarCountMode(const std::vector<BarLineCall>& calls, int nMode) {
  int n = 0;
  for (const BarLineCall& c : calls) n += c.nMode == nMode;
  return n;
}

}  // namespace

TEST(ChartBars, GroupedSlotsAndBaselines) {
  {  // 2 groups, 3 indexes in 330 pixels: slot 110, bar 50, offset 5
    BarScene s(0x03, RECT{10, 0, 340, 300}, 0, 100);
    s.Values(0, {10, 20, 30});
    s.Values(1, {40, 50, 60});
    s.Draw();
    ASSERT_EQ(6u, s.d->shapes.size());
    const BarShapeCall& a = s.d->shapes[0];  // group 0, index 0
    const BarShapeCall& b = s.d->shapes[3];  // group 1, index 0
    EXPECT_EQ(15, a.rc.left);
    EXPECT_EQ(65, a.rc.right);
    EXPECT_EQ(65, b.rc.left);
    EXPECT_EQ(115, b.rc.right);
    EXPECT_EQ(1, b.nGroup);
    EXPECT_EQ(0, b.nIndex);
    EXPECT_EQ(300, a.rc.bottom);
    EXPECT_EQ(270, a.rc.top);  // 10 of 100 in 300 pixels
    EXPECT_EQ(0, a.nKind);
  }
  struct Case {
    double lo, hi, v0, v1;
    int base;  // the baseline both bars start from
    int end0, end1;
  } cases[] = {
      {-10, 10, -5, 10, 150, 225, 0},  // grow from the zero line
      {-10, 0, -5, -10, 0, 150, 300},  // hang from the top
      {0, 10, 5, 10, 300, 150, 0},     // grow from the bottom
  };
  for (const Case& c : cases) {
    BarScene s(0x03, RECT{0, 0, 200, 300}, c.lo, c.hi);
    s.Values(0, {c.v0});
    s.Values(1, {c.v1});
    s.Draw();
    ASSERT_EQ(2u, s.d->shapes.size());
    EXPECT_EQ(c.base, s.d->shapes[0].rc.bottom) << c.lo << ".." << c.hi;
    EXPECT_EQ(c.end0, s.d->shapes[0].rc.top);
    EXPECT_EQ(c.end1, s.d->shapes[1].rc.top);
  }
  {  // lying bars: index 0 at the bottom, from the left edge to the value
    BarScene s(0x02, RECT{0, 0, 200, 330}, 0, 100);
    s.Values(0, {50, 20, 30});
    s.Values(1, {40, 50, 60});
    s.Draw();
    ASSERT_EQ(6u, s.d->shapes.size());
    EXPECT_EQ(0, s.d->shapes[0].rc.left);
    EXPECT_EQ(100, s.d->shapes[0].rc.right);
    EXPECT_EQ(325, s.d->shapes[0].rc.bottom);
    EXPECT_EQ(275, s.d->shapes[0].rc.top);
  }
  {  // depth of a frame type takes the area and draws boxes
    BarScene s(0x03, RECT{0, 0, 330, 300}, 0, 100);
    s.d->SetGraphKind(0x03, 0x0B);
    s.Values(0, {50});
    s.Draw();
    ASSERT_EQ(1u, s.d->shapes.size());
    EXPECT_EQ(6, s.d->shapes[0].nKind);
  }
}

TEST(ChartBars, LayersAndStacks) {
  {  // 5 over 3: 0..3 in group 1's style, 3..5 in group 0's
    BarScene s(0x0B, RECT{0, 0, 110, 100}, 0, 10);
    s.Values(0, {5});
    s.Values(1, {3});
    s.Draw();
    ASSERT_EQ(2u, s.d->shapes.size());
    EXPECT_EQ(1, s.d->shapes[0].nGroup);
    EXPECT_EQ(100, s.d->shapes[0].rc.bottom);
    EXPECT_EQ(70, s.d->shapes[0].rc.top);
    EXPECT_EQ(0, s.d->shapes[1].nGroup);
    EXPECT_EQ(70, s.d->shapes[1].rc.bottom);
    EXPECT_EQ(50, s.d->shapes[1].rc.top);
    EXPECT_EQ(5, s.d->shapes[0].rc.left);  // width 100 centred in the 110-pixel slot
    EXPECT_EQ(104, s.d->shapes[0].rc.right);  // 5 + 110 / 1.1 truncated
  }
  {  // -5 and 10 around zero: below the zero line group 0, above it group 1
    BarScene s(0x0B, RECT{0, 0, 110, 300}, -10, 10);
    s.Values(0, {-5});
    s.Values(1, {10});
    s.Draw();
    ASSERT_EQ(2u, s.d->shapes.size());
    EXPECT_EQ(0, s.d->shapes[0].nGroup);
    EXPECT_EQ(225, s.d->shapes[0].rc.bottom);
    EXPECT_EQ(150, s.d->shapes[0].rc.top);
    EXPECT_EQ(1, s.d->shapes[1].nGroup);
    EXPECT_EQ(150, s.d->shapes[1].rc.bottom);
    EXPECT_EQ(0, s.d->shapes[1].rc.top);
  }
  {  // 100 % of 1, 1, 2 fills 25, 25, 50; an index of zeros stays empty
    BarScene s(0x2F, RECT{0, 0, 200, 400}, 0, 100);
    s.Values(0, {1, 0});
    s.Values(1, {1, 0});
    s.Values(2, {2, kBarMissing});
    s.Draw();
    ASSERT_EQ(3u, s.d->shapes.size());
    const int bottoms[3] = {400, 300, 200}, tops[3] = {300, 200, 0};
    for (int k = 0; k < 3; k++) {
      EXPECT_EQ(bottoms[k], s.d->shapes[k].rc.bottom) << k;
      EXPECT_EQ(tops[k], s.d->shapes[k].rc.top) << k;
      EXPECT_EQ(k, s.d->shapes[k].nGroup);
    }
  }
  {  // group stacks: one bar per group, its indexes stacked; a missing index adds nothing
    BarScene s(0x27, RECT{0, 0, 220, 100}, 0, 10);
    s.Values(0, {2, kBarMissing, 3});
    s.Values(1, {4, 4});
    s.Draw();
    ASSERT_EQ(4u, s.d->shapes.size());
    EXPECT_EQ(2, s.d->shapes[1].nIndex);
    EXPECT_EQ(80, s.d->shapes[1].rc.bottom);
    EXPECT_EQ(50, s.d->shapes[1].rc.top);
    EXPECT_EQ(115, s.d->shapes[2].rc.left);  // group 1 in the second slot
    EXPECT_EQ(20, s.d->shapes[3].rc.top);
  }
}

TEST(ChartLines, PointsBreaksAndThinning) {
  {  // one index: the point at the left edge
    BarScene s(0x01, RECT{20, 0, 220, 100}, 0, 10);
    s.Values(0, {5});
    s.Draw();
    ASSERT_EQ(1u, s.d->segments.size());
    EXPECT_EQ(20, s.d->segments[0].a.x);
    EXPECT_EQ(50, s.d->segments[0].a.y);
    EXPECT_EQ(0, s.d->segments[0].nMode);
  }
  for (bool bBreak : {false, true}) {  // a missing value in the middle
    BarScene s(0x01, RECT{0, 0, 300, 100}, 0, 10);
    if (bBreak) s.d->GetStyle()->m_nFlagsWord |= 1 << 18;
    s.Values(0, {1, kBarMissing, 3, 4});
    s.Draw();
    EXPECT_EQ(bBreak ? 2 : 1, BarCountMode(s.d->segments, 0)) << bBreak;
    EXPECT_EQ(bBreak ? 1 : 2, BarCountMode(s.d->segments, 1)) << bBreak;
    if (!bBreak) {
      EXPECT_EQ(0, s.d->segments[1].a.x);  // joins index 0 to index 2
    }
  }
  for (bool bThin : {false, true}) {  // 1,000 points in 400 pixels
    BarScene s(0x01, RECT{0, 0, 400, 100}, 0, 1000);
    if (bThin) s.d->GetStyle()->m_nStateWord |= 1 << 28;
    for (int i = 0; i < 1000; i++) s.graph.SetValue(i, 0, i, 0);
    s.Draw();
    ASSERT_EQ(bThin ? 500u : 1000u, s.d->segments.size()) << bThin;
    if (bThin) {
      EXPECT_EQ(ChartTruncToInt(2 * 400.0 / 999 + 0.5), s.d->segments[1].b.x);
    }
  }
  {  // type 0x1f draws plain lines between the points
    BarScene s(0x1F, RECT{0, 0, 200, 100}, 0, 10);
    s.Values(0, {1, 2, 3});
    s.Draw();
    EXPECT_EQ(2u, s.d->lines.size());
    EXPECT_TRUE(s.d->segments.empty());
  }
}

TEST(ChartAreas, BaselinesAndStackedBands) {
  {  // -5..10 closes on the zero line
    BarScene s(0x06, RECT{0, 0, 300, 300}, -5, 10);
    s.Values(0, {-5, 10, 4});
    s.Draw();
    ASSERT_EQ(1u, s.d->polygons.size());
    const std::vector<POINT>& p = s.d->polygons[0];
    ASSERT_EQ(6u, p.size());
    EXPECT_EQ(200, p[3].y);
    EXPECT_EQ(300, p[3].x);
    EXPECT_EQ(200, p[4].y);
    EXPECT_EQ(0, p[4].x);
  }
  {  // larger averages are drawn first unless bit 9 keeps the order
    for (bool bKeep : {false, true}) {
      BarScene s(0x06, RECT{0, 0, 300, 300}, 0, 10);
      if (bKeep) s.d->GetStyle()->m_nFlagsWord |= 1 << 9;
      s.Values(0, {1, 1});
      s.Values(1, {8, 8});
      s.Draw();
      ASSERT_EQ(2u, s.d->polygons.size());
      EXPECT_EQ(bKeep ? 270 : 60, s.d->polygons[0][0].y) << bKeep;
    }
  }
  {  // stacked bands: 2n + 1 points, the second band on top of the first
    BarScene s(0x0E, RECT{0, 0, 200, 100}, 0, 10);
    s.Values(0, {2, 4});
    s.Values(1, {3, kBarMissing});
    s.Draw();
    ASSERT_EQ(2u, s.d->polygons.size());
    const std::vector<POINT>& b = s.d->polygons[1];
    ASSERT_EQ(5u, b.size());
    EXPECT_EQ(50, b[0].y);   // 2 + 3
    EXPECT_EQ(60, b[1].y);   // 4 + missing
    EXPECT_EQ(60, b[2].y);   // lower edge at index 1: 4
    EXPECT_EQ(80, b[3].y);   // lower edge at index 0: 2
    EXPECT_EQ(b[0].y, b[4].y);
  }
}

TEST(ChartBars, StockBodiesAndFloatingBars) {
  {  // automatic bodies: entry 0 rising, entry 8 falling
    BarScene s(0x1C, RECT{0, 0, 200, 100}, 0, 100);
    s.Values(0, {90, 90});
    s.Values(1, {10, 10});
    s.Values(2, {20, 80});
    s.Values(3, {80, 20});
    s.graph.GetGroup(0, 0)->GetStyle()->m_nStyleWord = (s.graph.GetGroup(0, 0)->GetStyle()->m_nStyleWord & ~0xF0) | 0x10;
    s.Draw();
    ASSERT_EQ(2u, s.d->shapes.size());
    EXPECT_EQ(RGB(0, 0, 255), s.d->shapes[0].crFill);
    EXPECT_EQ(RGB(0, 0, 128), s.d->shapes[1].crFill);
    EXPECT_EQ(2u, s.d->lines.size());  // the high-low lines
    // Only the registered points answer: high at index 0.
    SRGraphFeedback* hit = s.graph.HitTest(s.d->lines[0].a.x, s.d->lines[0].a.y);
    ASSERT_TRUE(hit != NULL);
    EXPECT_EQ(0, hit->GetGroup());
  }
  {  // not a multiple of four groups
    BarScene s(0x1C, RECT{0, 0, 200, 100}, 0, 100);
    for (int g = 0; g < 3; g++) s.Values(g, {1});
    s.graph.PrepareLayout(s.canvas.DC(), NULL);
    s.d->SetDrawingPass(1);
    EXPECT_EQ(21, ChartCode([&] { s.d->Draw(s.canvas.DC(), NULL); }));
    s.graph.EndDraw();
  }
  {  // an end before its start: drawn from end to start, the left half answers the end group;
     // an odd last start group has no end and is left out
    BarScene s(0x1E, RECT{0, 0, 100, 110}, 0, 10);
    s.Values(0, {8});
    s.Values(1, {2});
    s.Values(2, {5});
    s.Draw();
    ASSERT_EQ(1u, s.d->shapes.size());
    EXPECT_EQ(20, s.d->shapes[0].rc.left);
    EXPECT_EQ(80, s.d->shapes[0].rc.right);
    EXPECT_EQ(5, s.d->shapes[0].rc.top);
    EXPECT_EQ(104, s.d->shapes[0].rc.bottom);  // 5 + 110 / 1.1 truncated
    SRGraphFeedback* left = s.graph.HitTest(30, 50);
    SRGraphFeedback* right = s.graph.HitTest(70, 50);
    ASSERT_TRUE(left != NULL && right != NULL);
    EXPECT_EQ(1, left->GetGroup());
    EXPECT_EQ(0, right->GetGroup());
  }
}

TEST(ChartBarLineGolden, EveryGraphTypeInItsFrame) {
  struct Case {
    int nType, nFamily;
    const char* name;
  } cases[] = {
      {0x03, 0x02, "bars"},       {0x02, 0x0A, "hbars"},      {0x0B, 0x02, "layered"},   {0x25, 0x02, "stacked"},
      {0x30, 0x0A, "hpercent"},   {0x27, 0x02, "groupstack"}, {0x01, 0x02, "lines"},     {0x23, 0x02, "steps"},
      {0x06, 0x02, "areas"},      {0x0E, 0x02, "stackarea"},  {0x19, 0x02, "mixed"},     {0x07, 0x02, "rangebars"},
      {0x18, 0x02, "bands"},      {0x1E, 0x18, "floating"},   {0x1C, 0x02, "stock"},     {0x2E, 0x02, "stock2"},
  };
  for (const Case& c : cases) {
    BarLineScene<SRGraphDisplay> s(c.nType, RECT{0, 0, 0, 0}, 0, 0, 240, 180);
    s.d->GetStyle()->m_nFlagsWord &= ~(SRG_DISPLAY_NO_AXES | SRG_DISPLAY_FIXED_RANGE | SRG_DISPLAY_FIXED_INTERIOR);
    s.d->SetGraphKind(c.nType, c.nFamily);
    const bool bStock = c.nType == 0x1C || c.nType == 0x2E;
    const char* names[4] = {"North", "South", "East", "West"};
    const int nGroups = bStock || c.nType == 0x1E ? 4 : 3;  // naming a group makes it
    for (int g = 0; g < nGroups; g++) s.graph.SetGroupLabel(g, names[g], 0);
    if (bStock) {
      s.Values(0, {60, 70, 65, 80});
      s.Values(1, {30, 40, 35, 50});
      s.Values(2, {40, 65, 45, 55});
      s.Values(3, {55, 45, 60, 75});
      s.graph.GetGroup(0, 0)->GetStyle()->m_nStyleWord = (s.graph.GetGroup(0, 0)->GetStyle()->m_nStyleWord & ~0xF0) | 0x10;
    } else if (c.nType == 0x1E) {  // two rows of start and end pairs, one span per index
      s.Values(0, {5, 25, 50, 60});
      s.Values(1, {20, 40, 45, 75});
      s.Values(2, {10, 30, 55, 70});
      s.Values(3, {22, 28, 65, 90});
    } else {
      s.Values(0, {20, 35, 50, 65});
      s.Values(1, {60, 50, 40, 30});
      s.Values(2, {30, 45, 25, 40});
    }
    if (c.nType == 0x19) {  // group 0 as bars, the others as lines with markers
      const int kinds[3] = {0x500, 0x300, 0xB00};
      for (int g = 0; g < 3; g++) {
        for (int i = 0; i < 4; i++) {
          SRGraphStyle* st = s.graph.GetGroup(g, 0)->GetAt(i, 0)->GetStyle();
          st->m_nStyleWord = (st->m_nStyleWord & ~0xFF00) | kinds[g];
        }
      }
    }
    if (c.nType == 0x07 || c.nType == 0x18)
      for (int g = 0; g < 3; g++)
        for (int i = 0; i < 4; i++) {
          SRGraphData* p = s.graph.GetGroup(g, 0)->GetAt(i, 0);
          p->GetRangePtr()->Update(p->GetValue(0) - 8);
          p->GetRangePtr()->Update(p->GetValue(0) + 6);
        }
    s.Draw();
    const std::string path = std::string(QV_CHART_TEST_DATA) + "/type-" + c.name + ".bmp";
    EXPECT_TRUE(QvMatchesGolden(s.canvas.Capture(), path)) << c.name;
  }
}
