// Frames and axis labels of the data display.
#include <gtest/gtest.h>

#include "ChartDrawSupport.h"
#include "SRGraphDisplay.h"
#include "SRGIndexScale.h"
#include "SRGraphLabelBlock.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

struct FrameScene {
  FrameScene(int nType, int nFamily) : canvas(320, 240, false) {
    graph.SetBuffered(0);
    const char* names[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; i++) {
      graph.SetValue(i, 0, 20 + i * 15, 0);
      graph.SetValue(i, 1, 60 - i * 10, 0);
      graph.SetDataLabel(i, 0, names[i]);
    }
    d = new SRGraphDisplay;
    d->SetGraphKind(nType, nFamily);
    d->SetLogicalRect(0, 0, 320, 240);
    d->GetStyle()->m_nFrameWord = 0;
    graph.AddComponent(d);
  }
  QvImage Draw() {
    graph.Draw(canvas.DC(), NULL);
    return canvas.Capture();
  }
  ChartCanvas canvas;
  SRGraph graph;
  SRGraphDisplay* d;
};

int Width(const RECT& r) { return r.right - r.left; }

}  // namespace

TEST(ChartFrames, LabelsShrinkTheDataRectangleUnlessItIsFixed) {
  FrameScene free(0x03, 0x02);
  free.Draw();
  const RECT shrunk = free.d->GetDataRect();
  ASSERT_FALSE(free.d->GetVerticalTicks().empty());
  ASSERT_FALSE(free.d->GetHorizontalTicks().empty());
  // Value ticks run up the left edge, category ticks along the bottom.
  EXPECT_EQ(shrunk.left, free.d->GetVerticalTicks().front().x);
  EXPECT_EQ(shrunk.bottom, free.d->GetHorizontalTicks().front().y);

  FrameScene fixed(0x03, 0x02);
  fixed.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_INTERIOR;
  fixed.d->SetDataRect(10, 10, 310, 230, 1);
  fixed.Draw();
  const RECT kept = fixed.d->GetDataRect();
  EXPECT_EQ(300, Width(kept)) << "options bit 7 keeps the data rectangle";
  EXPECT_EQ(230, kept.bottom);
}

TEST(ChartFrames, RightSideValueAxisAndPercentStacks) {
  FrameScene right(0x03, 0x0C);
  right.Draw();
  const RECT r = right.d->GetDataRect();
  ASSERT_FALSE(right.d->GetVerticalTicks().empty());
  EXPECT_EQ(r.right, right.d->GetVerticalTicks().front().x) << "frame type 0x0c puts the value labels right";
  EXPECT_TRUE(right.d->ValueLabelsRight());

  FrameScene percent(0x2F, 0x02);
  percent.Draw();
  SRGDecimalScale* v = dynamic_cast<SRGDecimalScale*>(percent.d->GetScaleObjectA());
  ASSERT_TRUE(v != NULL);
  EXPECT_EQ(0.0, v->GetLow());
  EXPECT_EQ(100.0, v->GetHigh());
  EXPECT_EQ(5.0, v->GetStep());
  EXPECT_EQ(21u, percent.d->GetVerticalTicks().size()) << "0 to 100 by 5";
}

TEST(ChartFrames, GridOptionsKeepTheBorder) {
  FrameScene all(0x03, 0x02);
  const QvImage withGrid = all.Draw();
  const RECT r = all.d->GetDataRect();
  const int yTick = all.d->GetVerticalTicks()[1].y;
  const int xMid = (r.left + r.right) / 2;
  EXPECT_NE(0xFFFFFFu, withGrid.At(xMid + 1, yTick)) << "a horizontal grid line";
  FrameScene none(0x03, 0x02);
  none.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_NO_CIRCLES | SRG_DISPLAY_NO_SPOKES;
  const QvImage bare = none.Draw();
  const RECT r2 = none.d->GetDataRect();
  const int y2 = none.d->GetVerticalTicks()[1].y;
  EXPECT_EQ(0xFFFFFFu, bare.At((r2.left + r2.right) / 2 + 1, y2)) << "bit 15 removes horizontal grid lines";
  EXPECT_EQ(0u, bare.At((r2.left + r2.right) / 2, r2.top)) << "the border stays";
}

TEST(ChartFrames, GoldenFrameTypes) {
  // Frame type 1 takes the frame of its graph type: lines (0x01) get the flat frame with the
  // index labels on the slot edges.
  const int types[5] = {0x03, 0x01, 0x03, 0x03, 0x03};
  const int families[5] = {0x01, 0x01, 0x0B, 0x0C, 0x0D};
  const char* names[5] = {"/frame-02.bmp", "/frame-01.bmp", "/frame-0b.bmp", "/frame-0c.bmp", "/frame-0d.bmp"};
  for (int k = 0; k < 5; k++) {
    FrameScene s(types[k], families[k]);
    const std::string path = std::string(QV_CHART_TEST_DATA) + names[k];
    EXPECT_TRUE(QvMatchesGolden(s.Draw(), path)) << names[k];
  }
}

// Date value axes by frame type: the value labels (or the X labels of XY charts with frame type
// 0x1a) become a date scale and name dates; a logarithmic axis stays logarithmic.
TEST(ChartFrames, DateValueAxesByFrameType) {
  struct Case {
    int nType, nFamily;
    bool bLog, bDateA, bDateB;
  } cases[] = {{0x03, 0x12, false, true, false}, {0x03, 0x15, false, true, false}, {0x03, 0x02, false, false, false},
               {0x02, 0x16, false, true, false}, {0x03, 0x0B, false, false, false}, {0x03, 0x12, true, false, false},
               {0x13, 0x1B, false, true, false}, {0x13, 0x1A, false, false, true}};
  for (const Case& c : cases) {
    FrameScene s(c.nType, c.nFamily);
    const double dJan1 = 46023.0;  // 2026-01-01
    for (int i = 0; i < 4; i++) {
      s.graph.SetValue(i, 0, dJan1 + i * 10, 0);
      s.graph.SetValue(i, 1, dJan1 + 40 - i * 10, 0);
    }
    if (c.bLog) s.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_LOG;
    // The values span fifty days from the end of 2025 (bars would otherwise start at day 0).
    s.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
    s.d->SetMinimum(dJan1 - 5), s.d->SetMaximum(dJan1 + 45);
    s.d->SetMinimum2(dJan1 - 5), s.d->SetMaximum2(dJan1 + 45);
    s.Draw();
    SCOPED_TRACE(c.nType * 1000 + c.nFamily);
    SRGraphLabelBlock* a = s.d->GetScaleObjectA();
    SRGraphLabelBlock* b = s.d->GetScaleObjectB();
    ASSERT_TRUE(a != NULL);
    EXPECT_EQ(c.bDateA, dynamic_cast<SRGDateScale*>(a) != NULL);
    EXPECT_EQ(c.bDateB, b != NULL && dynamic_cast<SRGDateScale*>(b) != NULL);
    SRGraphLabelBlock* dates = c.bDateA ? a : c.bDateB ? b : NULL;
    if (dates == NULL) continue;
    ASSERT_GT(dates->GetLabelCount(), 1);
    // A date label, not a day number: it carries a separator and no "460" of the serial.
    const CString text = dates->GetLabel(0)->GetText(1);
    EXPECT_EQ(-1, text.Find("460")) << (LPCSTR)text;
    EXPECT_TRUE(text.FindOneOf("/-:") >= 0) << (LPCSTR)text;
    if (c.nFamily == 0x12) {
      const std::string path = std::string(QV_CHART_TEST_DATA) + "/frame-12-dates.bmp";
      EXPECT_TRUE(QvMatchesGolden(s.Draw(), path));
    }
  }
}

// Label kinds: options bit 5 (category or X labels) and bit 4 (value labels) make overlapping
// labels push each other away (0xa0); without them overlapping labels hide (0x90).
TEST(ChartFrames, LabelKindsByOptionBits) {
  struct Case {
    int nType, nFamily, nBits, nKindA, nKindB;
  } cases[] = {{0x03, 0x02, 0, 0x90, 0x90},           {0x03, 0x02, 1 << 4, 0xA0, 0x90},
               {0x03, 0x02, 1 << 5, 0x90, 0xA0},      {0x02, 0x0A, (1 << 4) | (1 << 5), 0xA0, 0xA0},
               {0x13, 0x0F, 1 << 5, 0x90, 0xA0}};
  for (const Case& c : cases) {
    FrameScene s(c.nType, c.nFamily);
    s.d->GetStyle()->m_nFlagsWord |= c.nBits;
    s.Draw();
    SCOPED_TRACE(c.nType * 1000 + c.nBits);
    ASSERT_TRUE(s.d->GetScaleObjectA() != NULL && s.d->GetScaleObjectB() != NULL);
    EXPECT_EQ(c.nKindA, s.d->GetScaleObjectA()->GetStyle()->m_nObjectWord & 0xF0);
    EXPECT_EQ(c.nKindB, s.d->GetScaleObjectB()->GetStyle()->m_nObjectWord & 0xF0);
  }
}
