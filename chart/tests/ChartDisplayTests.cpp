// ChartDisplayTests.cpp - the data display: range rounding, limits, tick texts, the text form,
// the pie and the radar (angles, labels, hit areas, fallback, errors) and golden pictures of
// the program's radar and a pie.
#include <afxwin.h>

#include <cmath>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGraphDisplay.h"
#include "SRGIndexScale.h"
#include "SRGraphLabelBlock.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

// Makes m_dRangeA public, so that the tick test can set a range directly instead of finding data
// that rounds to it.
struct OpenDisplay : SRGraphDisplay {
  using SRGDisplayBase::m_dRangeA;
};

// Members are built in the order canvas, graph, so the device context exists before the graph and
// outlives it. The display is created with new and handed to the graph, and nothing here deletes
// it.
struct DisplayScene {
  DisplayScene(int nType, int nFamily, int cx = 320, int cy = 240) : canvas(cx, cy, false) {
    d = new OpenDisplay;
    graph.AddComponent(d);
    d->SetGraphKind(nType, nFamily);
    d->SetLogicalRect(0, 0, cx, cy);
    graph.SetBuffered(0);
  }
  // Each value's place in the list is its index within the group. Calling again for the same group
  // overwrites from index 0.
  void Values(int nGroup, std::initializer_list<double> values) {
    int i = 0;
    for (double v : values) graph.SetValue(i++, nGroup, v, 0);
  }
  // Runs a complete chart drawing and returns a copy of the pixels. Ranges, slices, labels and hit
  // areas are read from the chart after this call, because drawing works them out.
  QvImage Draw() {
    graph.Draw(canvas.DC(), NULL);
    return canvas.Capture();
  }
  ChartCanvas canvas;
  SRGraph graph;
  OpenDisplay* d;
};

bool AllWhite(const QvImage& image) {
  // The whole 32-bit pixel is compared, so the unused top byte has to be zero too.
  for (uint32_t p : image.pixels)
    if (p != 0xFFFFFF) return false;
  return true;
}

// The program's evaluation radar: five spokes, two filled groups, fixed -10..100.
void MakeProgramRadar(DisplayScene& s) {
  s.Values(0, {80, 60, 90, 40, 70});
  s.Values(1, {30, 50, -5, 60, 100});
  const char* names[5] = {"Due", "Lead", "Stay", "Setup", "Load"};
  for (int i = 0; i < 5; i++) s.graph.SetDataLabel(i, 0, names[i]);
  // The fixed range stops the data from setting the axis. With a minimum of -10, the value -5 in
  // group 1 still lies inside the range, a little out from the centre.
  s.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
  s.d->SetMinimum(-10);
  s.d->SetMaximum(100);
  s.d->GetStyle()->m_nFrameWord = 0;
}

}  // namespace

// The rounding routines change the scale they are given in place, so each case builds its own from
// two values.
TEST(ChartDisplay, LinearAndLogarithmicRounding) {
  SRGraphDisplay d;
  const struct {
    double lo, hi, margin, outLo, outHi;
  } linear[] = {{3, 97, 1.1, 0, 105}, {3, 97, 1.0, 0, 100}, {-12, 47, 1.1, -20, 50}, {1200, 1260, 1.0, 1200, 1260},
                {5, 5, 1.1, 5, 5}};
  for (const auto& c : linear) {
    CScale s;
    s.Update(c.lo);
    s.Update(c.hi);
    d.NiceLinearRange(s, c.margin);
    EXPECT_NEAR(c.outLo, s.m_dMin, 1e-9) << c.lo << ".." << c.hi << " at " << c.margin;
    EXPECT_NEAR(c.outHi, s.m_dMax, 1e-9) << c.lo << ".." << c.hi << " at " << c.margin;
  }
  const struct {
    double lo, hi;
    int nDecades;
    double outLo, outHi;
  } logs[] = {{3, 4700, 1, 1, 10000}, {3, 4700, 0, 3, 5000}, {0, 5, 1, 0.0001, 10}, {-4, -2, 0, 0.0001, 0.001}};
  for (const auto& c : logs) {
    CScale s;
    s.Update(c.lo);
    s.Update(c.hi);
    d.NiceLogRange(s, c.nDecades);
    // The tolerance scales with the expected limit, because the results run from 0.0001 to 10000
    // and one absolute tolerance would not suit both ends.
    EXPECT_NEAR(c.outLo, s.m_dMin, c.outLo * 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(c.outHi, s.m_dMax, c.outHi * 1e-9) << c.lo << ".." << c.hi;
  }
}

TEST(ChartDisplay, FixedLimitsAndClippedData) {
  const struct {
    int nFlags;
    double lo, hi;
  } cases[] = {{SRG_DISPLAY_FIXED_RANGE, 10, 20}, {SRG_DISPLAY_FIXED_RANGE | SRG_DISPLAY_CLIP_LIMITS, 5, 50}};
  for (const auto& c : cases) {
    DisplayScene s(0x01, 0x01);
    s.Values(0, {5, 50, 30});
    s.d->GetStyle()->m_nFlagsWord |= c.nFlags;
    s.d->SetMinimum(10);
    s.d->SetMaximum(20);
    s.Draw();
    EXPECT_EQ(c.lo, s.d->ValueRange().m_dMin) << c.nFlags;
    EXPECT_EQ(c.hi, s.d->ValueRange().m_dMax) << c.nFlags;
    EXPECT_EQ(c.hi - c.lo, s.d->GetRangeA());
  }
  // Clipping alone cuts the data to the limits before rounding; all-equal data still draws.
  DisplayScene s(0x01, 0x01);
  // Both values are 7, a span of 0 that nothing could be scaled by. NiceLinearRange keeps equal
  // limits as they are, so the widening has to happen elsewhere in the draw.
  s.Values(0, {7, 7});
  s.Draw();
  EXPECT_GT(s.d->GetRangeA(), 0.0);
}

TEST(ChartDisplay, TickTextsAndTheTextForm) {
  DisplayScene s(0x12, 0x0E);
  // Tick texts can be asked for only between BeginDrawing and EndDrawing; outside that pair the
  // call raises 18.
  EXPECT_EQ(18, ChartCode([&] { CStringList l; s.d->GetTickLabels(1, l); }));
  s.d->BeginDrawing(s.canvas.DC(), NULL);
  const struct {
    double range, step;
    int n;
  } ticks[] = {{100, 10, 11}, {100, 0, 0}, {0, 10, 0}, {-5, 1, 0}, {1, 1e-9, 0}};
  for (const auto& t : ticks) {
    s.d->m_dRangeA = t.range;
    CStringList l;
    s.d->GetTickLabels(t.step, l);
    EXPECT_EQ(t.n, (int)l.GetCount()) << t.range << " " << t.step;
  }
  // The step follows the size of the range: 250 gives 10, 1 gives 0.01, and an empty range gives
  // 0, which GetTickLabels answers with no texts.
  s.d->m_dRangeA = 250;
  EXPECT_EQ(10.0, s.d->GetTickStep());
  s.d->m_dRangeA = 1;
  EXPECT_EQ(0.01, s.d->GetTickStep());
  s.d->m_dRangeA = 0;
  EXPECT_EQ(0.0, s.d->GetTickStep());
  s.d->EndDrawing();
  s.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_LOG | (1 << 4);
  CString path = ChartTempPath("display-template.txt").c_str();
  {
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
    // The two calls write parts of one line, title fields first and the display's own after them,
    // and the reader below takes that single line.
    s.d->WriteTitleText(&file);
    s.d->WriteOwnText(&file);
  }
  CString line;
  {
    CStdioFile file(path, CFile::modeRead);
    file.ReadString(line);
  }
  // Near the end, 14 and 18 are the family 0x0E and the type 0x12 in decimal, family first.
  EXPECT_EQ(CString("0 0 0 \"Arial\" 10 0 2 14 18 6 1"), line);
  SRGraphDisplay loaded;
  loaded.ReadText(line);
  EXPECT_EQ(0x12, loaded.GetGraphType());
  EXPECT_EQ(0x0E, loaded.GetGraphFamily());
  EXPECT_TRUE(loaded.GetStyle()->m_nFlagsWord & SRG_DISPLAY_LOG);
  EXPECT_TRUE(loaded.GetStyle()->m_nFlagsWord & (1 << 4));
  EXPECT_FALSE(loaded.GetStyle()->m_nStateWord & (1 << 30));
  // The same line cut off after the graph type lacks its last two fields, and reading it raises 12
  // instead of filling in defaults.
  EXPECT_EQ(12, ChartCode([&] { SRGraphDisplay x; x.ReadText("0 0 0 \"Arial\" 10 0 2 14 18"); }));
}

TEST(ChartRadar, ProgramRadarAnglesHitAreasAndGolden) {
  // Spoke 0 points straight up at -90 degrees, and five spokes are 360 / 5 = 72 degrees apart.
  // Adding half a pi measures spoke 1 from spoke 0. Since y grows downwards on the screen, the
  // spokes run clockwise.
  EXPECT_NEAR(72.0, (SRGraphDisplay::SpokeAngle(1, 5) + 1.5707963) * 180 / 3.1415926, 1e-6);
  EXPECT_NEAR(-90.0, SRGraphDisplay::SpokeAngle(0, 5) * 180 / 3.1415926, 1e-6);
  DisplayScene s(0x17, 0x0E);
  MakeProgramRadar(s);
  const QvImage image = s.Draw();
  EXPECT_EQ(-10.0, s.d->ValueRange().m_dMin);
  EXPECT_EQ(100.0, s.d->ValueRange().m_dMax);
  // Each hit area sets the bit of its index in its group's mask. Ten points with both masks at
  // 0x1F mean that five spokes in two groups each have exactly one.
  int nPoints = 0, mask[2] = {0, 0};
  CObList* pList = s.graph.GetFeedbackList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) {
    SRGraphFeedback* f = static_cast<SRGraphFeedback*>(pList->GetNext(pos));
    // The feedback list holds other kinds of hit area besides data points, and those must not be
    // counted.
    if (f->GetKind() != SRGraphFeedback::KIND_POINT) continue;
    nPoints++;
    mask[f->GetGroup() & 1] |= 1 << f->GetIndex();
  }
  EXPECT_EQ(10, nPoints);
  EXPECT_EQ(0x1F, mask[0]);
  EXPECT_EQ(0x1F, mask[1]);
  // Group 1's value 100 at spoke 4 lies on the outer ring: 0.8 of half the smaller side.
  const RECT rc = s.d->GetDataRect();
  const int cx = rc.left + (rc.right - rc.left) / 2, cy = rc.top + (rc.bottom - rc.top) / 2;
  const double R = std::min(rc.right - rc.left, rc.bottom - rc.top) * 0.4, th = SRGraphDisplay::SpokeAngle(4, 5);
  // Adding 0.5 before the cast rounds to the nearest pixel, as the coordinates are positive. Spoke
  // 4 lies at -90 + 288 = 198 degrees, to the left and slightly above the centre.
  SRGraphFeedback* hit = s.graph.HitTest((int)(cx + 0.5 + std::cos(th) * R), (int)(cy + 0.5 + std::sin(th) * R));
  ASSERT_TRUE(hit != NULL);
  EXPECT_EQ(1, hit->GetGroup());
  EXPECT_EQ(4, hit->GetIndex());
  ASSERT_TRUE(s.d->GetDataLabelBlock() != NULL);
  EXPECT_EQ(CString("Stay"), s.d->GetDataLabelBlock()->GetLabel(2)->GetText(1));
  EXPECT_FALSE(s.d->GetValueTicks().empty());
  EXPECT_TRUE(QvMatchesGolden(image, QV_CHART_TEST_DATA "/radar.bmp"));
}

// Spoke labels of three lines, as the program's evaluation radar writes them, are wider and
// taller than the room outside the web: the radar shrinks towards its centre until each label
// lies inside the display's area, and its points, rings and value scale shrink with it.
TEST(ChartRadar, LongSpokeLabelsShrinkTheRadarUntilTheyFit) {
  const struct {
    int cx, cy;
  } sizes[] = {{320, 240}, {300, 360}, {468, 368}};
  for (const auto& z : sizes) {
    DisplayScene s(0x17, 0x0E, z.cx, z.cy);
    MakeProgramRadar(s);
    // Replaces the short names set by MakeProgramRadar while keeping its values and limits.
    for (int i = 0; i < 5; i++)
      s.graph.SetDataLabel(i, 0, "Subcontracts\n(12.5 min)\n[-100.0-100.0]");
    s.Draw();
    const RECT rc = s.d->GetDataRect();
    const RECT area = {0, 0, z.cx, z.cy};
    const double fit = s.d->RadarFit();
    // RadarFit is the factor applied to the full radius: below 1 when labels forced the web to
    // shrink, and not under 0.25, so the radar cannot vanish to make room.
    EXPECT_LT(fit, 1.0) << z.cx << "x" << z.cy;
    EXPECT_GE(fit, 0.25);
    SRGraphLabelBlock* b = s.d->GetDataLabelBlock();
    ASSERT_TRUE(b != NULL);
    ASSERT_EQ(5, b->GetLabelCount());
    for (int k = 0; k < 5; k++) {
      RECT lb;
      b->GetLabel(k)->GetBoundingRect(lb);
      // An empty rectangle at the origin would pass the four border checks below, so it is ruled
      // out first.
      EXPECT_FALSE(::IsRectEmpty(&lb)) << k;
      EXPECT_GE(lb.left, area.left) << z.cx << "x" << z.cy << " spoke " << k << " fit " << fit;
      EXPECT_GE(lb.top, area.top) << z.cx << "x" << z.cy << " spoke " << k << " fit " << fit;
      EXPECT_LE(lb.right, area.right) << z.cx << "x" << z.cy << " spoke " << k << " fit " << fit;
      EXPECT_LE(lb.bottom, area.bottom) << z.cx << "x" << z.cy << " spoke " << k << " fit " << fit;
    }
    // Group 1's value 100 at spoke 4 lies on the shrunk outer ring; the value scale ends there.
    const int cx = rc.left + (rc.right - rc.left) / 2, cy = rc.top + (rc.bottom - rc.top) / 2;
    // Same radius as for the full-size radar, 0.4 of the smaller side, times the fit factor.
    // Looking for the point there shows that the data shrank along with the web.
    const double R = std::min(rc.right - rc.left, rc.bottom - rc.top) * 0.4 * fit, th = SRGraphDisplay::SpokeAngle(4, 5);
    SRGraphFeedback* hit = s.graph.HitTest((int)(cx + 0.5 + std::cos(th) * R), (int)(cy + 0.5 + std::sin(th) * R));
    ASSERT_TRUE(hit != NULL) << z.cx << "x" << z.cy;
    EXPECT_EQ(4, hit->GetIndex());
    // Value ticks run along the vertical through the centre, so their distance in y may not exceed
    // the radius; 2 pixels are allowed for rounding.
    for (const POINT& t : s.d->GetValueTicks()) EXPECT_LE(std::abs(t.y - cy), R + 2) << z.cx << "x" << z.cy;
  }
  // Short labels that fit leave the radar at its full size.
  DisplayScene s(0x17, 0x0E);
  MakeProgramRadar(s);
  s.Draw();
  // The factor is compared exactly: a radar whose labels fit has to keep 1.0, not a value close to
  // it.
  EXPECT_EQ(1.0, s.d->RadarFit());
}

TEST(ChartRadar, TwoIndexesRaise21AndATinyAreaDrawsNothing) {
  DisplayScene s(0x17, 0x0E);
  // Two indexes give two spokes, which enclose no area.
  s.Values(0, {1, 2});
  // The display is drawn directly here so that its exception reaches ChartCode. That requires the
  // steps of a full drawing by hand: layout first, then the drawing pass, and EndDraw afterwards
  // even though Draw raised.
  s.graph.PrepareLayout(s.canvas.DC(), NULL);
  s.d->SetDrawingPass(1);
  EXPECT_EQ(21, ChartCode([&] { s.d->Draw(s.canvas.DC(), NULL); }));
  s.graph.EndDraw();
  DisplayScene t(0x17, 0x0E);
  MakeProgramRadar(t);
  // The data area is one pixel wide, so the radius, 0.4 of the smaller side, is less than a pixel,
  // and neither web nor labels may appear.
  t.d->SetDataRect(10, 10, 11, 200, 1);
  EXPECT_TRUE(AllWhite(t.Draw()));
}

TEST(ChartPie, SlicesLabelsFallbackAndGolden) {
  DisplayScene s(0x04, 0x01);
  s.Values(0, {1, 1, 2});
  SRGraphStyle* st = NULL;
  for (int i = 0; i < 3; i++) {
    st = s.graph.GetOrAddData(i, 0)->GetStyle();
    // Bits 4 to 7 of the object word choose the label text, and 0x30 is the plain percentage. The
    // mask keeps the other bits of the word.
    st->m_nObjectWord = (st->m_nObjectWord & ~0xF0) | 0x30;
  }
  s.d->GetStyle()->m_nFrameWord = 0;
  const QvImage image = s.Draw();
  std::vector<SRGraphDisplay::Slice> slices;
  double dTotal;
  s.d->GetSlices(slices, dTotal);
  ASSERT_EQ(3u, slices.size());
  const double deg = 180 / 3.1415926;
  // The total is 1 + 1 + 2 = 4, so the slices take 90, 90 and 180 degrees, each starting where the
  // one before it ends.
  const double starts[3] = {0, 90, 180}, sizes[3] = {90, 90, 180};
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(starts[i], slices[i].dStart * deg, 1e-4) << i;
    EXPECT_NEAR(sizes[i], slices[i].dSize * deg, 1e-4) << i;
  }
  ASSERT_TRUE(s.d->GetDataLabelBlock() != NULL);
  EXPECT_EQ(CString("50.00%"), s.d->GetDataLabelBlock()->GetLabel(2)->GetText(1));
  // Slice faces are hit areas: the lower right quarter is slice 0.
  const RECT rc = s.d->GetDataRect();
  // Angles start at the right and run clockwise on the screen, so slice 0, from 0 to 90 degrees,
  // fills the quarter below and to the right of the centre.
  SRGraphFeedback* hit = s.graph.HitTest((rc.left + rc.right) / 2 + 10, (rc.top + rc.bottom) / 2 + 10);
  ASSERT_TRUE(hit != NULL);
  EXPECT_EQ(0, hit->GetIndex());
  EXPECT_TRUE(QvMatchesGolden(image, QV_CHART_TEST_DATA "/pie.bmp"));
  const struct {
    int nKind;
    const char* text;
  } texts[] = {{0x00, ""}, {0x20, "2"}, {0x30, "50.00%"}, {0x50, "C"}, {0x60, "C (2)"}, {0x70, "C=2 (50.00%)"},
               {0x80, "C (50.00%)"}, {0x10, "2 (50.00%)"}};
  // The value is 2 of a total of 4, hence 50.00%. The format \"%g\" applies to the value, while
  // the percentage keeps two decimals.
  for (const auto& t : texts) EXPECT_EQ(CString(t.text), SRGraphDisplay::PieLabelText(t.nKind, "%g", "C", 2, 4)) << t.nKind;
  // The slice value format is the display's own.
  s.d->SetExtraText(0, "%.1f");
  st = s.graph.GetOrAddData(0, 0)->GetStyle();
  st->m_nObjectWord = (st->m_nObjectWord & ~0xF0) | 0x20;
  s.Draw();
  EXPECT_EQ(CString("1.0"), s.d->GetDataLabelBlock()->GetLabel(0)->GetText(1));
  // A negative value shows standing bars from the next drawing on.
  DisplayScene n(0x04, 0x01);
  // A slice cannot have a negative angle, so drawing changes the display's stored type and family,
  // not just this one picture.
  n.Values(0, {3, -1, 2});
  n.Draw();
  EXPECT_EQ(0x03, n.d->GetGraphType());
  EXPECT_EQ(0x02, n.d->GetGraphFamily());
}

TEST(ChartDisplay, RangeRoutinesByGraphType) {
  const struct {
    int nType;
    std::vector<std::vector<double>> groups;
    double lo, hi;       // value range after the draw (0, 0: not checked)
    int nTypeAfter;      // graph type after the draw
    int nCode;           // chart exception of the range routine, -1 for none
  } cases[] = {
      {0x25, {{1, 2}, {3, 4}}, 0, 7, 0x25, -1},          // running sums over groups, rounded
      {0x25, {{1, -2}, {3, 4}}, 0, 0, 0x03, -1},         // a negative value: standing bars
      {0x2F, {{1, 2}, {3, 4}}, 0, 100, 0x2F, -1},        // 100 per cent: always 0..100
      {0x27, {{1, 2, 3}}, 0, 7, 0x27, -1},               // running sums over indexes
      {0x0E, {{1, 2}, {3, 4}}, 0, 7, 0x0E, -1},          // stacked areas
      {0x1A, {{0, 90}, {5, 8}}, 0, 9, 0x1A, -1},         // polar: the radius group only
      {0x13, {{1, 2, 3}}, 0, 0, 0x13, 23},               // XY in pairs: an odd count
      {0x29, {{1}, {2}}, 0, 0, 0x29, 21},                // bubbles need three groups
  };
  for (const auto& c : cases) {
    DisplayScene s(c.nType, 0x00);
    for (size_t g = 0; g < c.groups.size(); g++)
      for (size_t i = 0; i < c.groups[g].size(); i++) s.graph.SetValue((int)i, (int)g, c.groups[g][i], 0);
    // PrepareData is called without a full drawing so that its exception code can be read. It
    // needs the layout and an open BeginDrawing, and since ChartCode catches the exception,
    // EndDrawing still runs in the failing cases.
    s.graph.PrepareLayout(s.canvas.DC(), NULL);
    s.d->BeginDrawing(s.canvas.DC(), NULL);
    const int nCode = ChartCode([&] { s.d->PrepareData(); });
    s.d->EndDrawing();
    EXPECT_EQ(c.nCode, nCode) << c.nType;
    EXPECT_EQ(c.nTypeAfter, s.d->GetGraphType()) << c.nType;
    // Two zeros in the table mean that the range is not compared. After an exception there is no
    // finished range to look at.
    if (c.nCode != -1 || (c.lo == 0 && c.hi == 0)) continue;
    EXPECT_NEAR(c.lo, s.d->ValueRange().m_dMin, 1e-9) << c.nType;
    EXPECT_NEAR(c.hi, s.d->ValueRange().m_dMax, 1e-9) << c.nType;
  }
}

TEST(ChartDisplay, EmptyWindowDrawsThePlaceholderAndPolarLabelsReadDegrees) {
  DisplayScene s(0x04, 0x00);
  s.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_PLACEHOLDER;
  s.d->GetStyle()->m_nFrameWord = 0;
  const QvImage image = s.Draw();
  const RECT rc = s.d->GetDataRect();
  // The sample point lies a little to the right of and above the centre, inside the grey part of
  // the picture.
  EXPECT_EQ(0xE0E0E0u, image.At((rc.left + rc.right) / 2 + 6, (rc.top + rc.bottom) / 2 - 10));
  DisplayScene p(0x1A, 0x01);
  // Group 0 gives the angles and group 1 the radii, paired by index: (0, 5), (90, 8) and (180,
  // -50).
  p.Values(0, {0, 90, 180});
  p.Values(1, {5, 8, -50});
  p.d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
  p.d->SetMinimum(0);
  p.d->SetMaximum(10);
  p.Draw();
  SRGraphLabelBlock* b = p.d->GetDataLabelBlock();
  ASSERT_TRUE(b != NULL);
  // The labels belong to the angle axis and not to the data: 16 directions, 360 / 16 = 22.5
  // degrees apart, so the last reads 15 * 22.5 = 337.5.
  ASSERT_EQ(16, b->GetLabelCount());
  EXPECT_EQ(CString("0.0"), b->GetLabel(0)->GetText(1));
  EXPECT_EQ(CString("22.5"), b->GetLabel(1)->GetText(1));
  EXPECT_EQ(CString("337.5"), b->GetLabel(15)->GetText(1));
  // The radius below the axis minimum sits at the centre and answers no hit.
  int nPoints = 0;
  CObList* pList = p.graph.GetFeedbackList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    nPoints += static_cast<SRGraphFeedback*>(pList->GetNext(pos))->GetKind() == SRGraphFeedback::KIND_POINT;
  EXPECT_EQ(2, nPoints);
}

TEST(ChartPie, GoldenTiltedPieWithAnExplodedSlice) {
  DisplayScene s(0x0D, 0x01);
  s.Values(0, {3, 1, 2, 4});
  SRGraphStyle* st = s.graph.GetOrAddData(1, 0)->GetStyle();
  // Bits 8 to 11 of the object word hold how far the slice is moved out, apart from the label kind
  // in bits 4 to 7. The value 0x400 stands for 20 per cent, or a factor of 1.2 on the distance.
  st->m_nObjectWord = (st->m_nObjectWord & ~0xF00) | 0x400;  // moved out by 20 per cent
  s.d->GetStyle()->m_nFrameWord = 0;
  EXPECT_EQ(20, SRGraphDisplay::ExplodePercent(0x400));
  EXPECT_EQ(1.2, SRGraphDisplay::ExplodeFactor(0x400));
  EXPECT_TRUE(QvMatchesGolden(s.Draw(), QV_CHART_TEST_DATA "/pie-tilted.bmp"));
}

TEST(ChartDisplay, ChartArchiveKeepsTextScaleAndDisplayComponents) {
  SRGraph chart;
  chart.SetValue(0, 0, 4, 0);
  SRGraphTitle* title = new SRGraphTitle;
  title->SetText("title", 1);
  chart.AddComponent(title);
  SRGraphLabelBlock* block = new SRGraphLabelBlock;
  // The block joins the chart before it gets its label. The loaded label must likewise know its
  // chart, which is checked below.
  chart.AddComponent(block);
  block->AddLabel("in block");
  SRGIndexScale* scale = new SRGIndexScale;
  scale->SetOnEdges(1);
  chart.AddComponent(scale);
  SRGraphDisplay* d = new SRGraphDisplay;
  chart.AddComponent(d);
  d->SetGraphKind(0x17, 0x0E);
  d->SetMinimum(-10);
  d->SetMaximum(100);
  SRGraph loaded;
  // Stores the chart and reads it into a second, empty one, so what is found there came through
  // the archive.
  LoadObject(loaded, StoreObject(chart));
  ASSERT_EQ(4, (int)loaded.GetComponentList()->GetCount());
  // Components come back in the order in which they were added, so the positions 0 to 3 match the
  // calls above. The dynamic_cast fails if an object was restored as another class.
  SRGraphTitle* t = dynamic_cast<SRGraphTitle*>(loaded.FindComponent(0, -1));
  ASSERT_TRUE(t != NULL);
  EXPECT_EQ(CString("title"), t->GetTitleText());
  SRGraphLabelBlock* b = dynamic_cast<SRGraphLabelBlock*>(loaded.FindComponent(1, -1));
  ASSERT_TRUE(b != NULL);
  EXPECT_EQ(CString("in block"), b->GetLabel(0)->GetText(1));
  // The label's chart has to be the loaded one; a pointer to the stored chart would dangle once
  // that chart is gone.
  EXPECT_EQ(&loaded, b->GetLabel(0)->GetChart());
  SRGIndexScale* s = dynamic_cast<SRGIndexScale*>(loaded.FindComponent(2, -1));
  ASSERT_TRUE(s != NULL);
  EXPECT_EQ(1, s->GetOnEdges());
  SRGraphDisplay* e = dynamic_cast<SRGraphDisplay*>(loaded.FindComponent(3, -1));
  ASSERT_TRUE(e != NULL);
  EXPECT_EQ(0x17, e->GetGraphType());
  EXPECT_EQ(-10.0, e->GetMinimum());
  EXPECT_EQ(100.0, e->GetMaximum());
}

namespace {

// A display base that records which routine each dispatcher picks.
class DispatchRecorder : public SRGDisplayBase {
public:
  std::string calls;
  // Puts a space between words but not before the first, so the result compares directly with the
  // expected strings.
  void Note(const char* s) { calls += calls.empty() ? s : std::string(" ") + s; }
  void DrawNoGrid() override { Note("nogrid"); }
  void DrawNoAxes() override { Note("noaxes"); }
  void DrawNoData() override { Note("nodata"); }
  void LayoutAxisLabels() override { Note("axislabels"); }
  void DrawFrame2D() override { Note("frame2d"); }
  void LayoutRadarLabels() override { Note("radarlabels"); }
  void DrawRadarWeb() override { Note("radarweb"); }
  void DrawRadar() override { Note("radar"); }
  void LayoutPieLabels() override { Note("pielabels"); }
  void DrawPie() override { Note("pie"); }
  void DrawLines() override { Note("lines"); }
  void DrawBars() override { Note("bars"); }
  void LayoutXYLabels() override { Note("xylabels"); }
  void DrawXYFrame() override { Note("xyframe"); }
  void DrawXY() override { Note("xy"); }
};

}  // namespace

TEST(ChartDisplay, DispatchByGraphTypeAndFamily) {
  // The type picks the label, frame and data routines, so 0x12 and 0x17 share the radar set. The
  // no-axes flag drops both labels and frame, and the grid-last flag moves the frame behind the
  // data. A type and family that are not known reach the three fallback routines.
  const struct {
    int nType, nFamily, nFlags;
    const char* calls;
  } cases[] = {
      {0x01, 0x01, 0, "axislabels frame2d lines"},
      {0x17, 0x0E, 0, "radarlabels radarweb radar"},
      {0x12, 0x01, 0, "radarlabels radarweb radar"},
      {0x04, 0x01, 0, "pielabels pie"},
      {0x05, 0x01, 0, "axislabels frame2d nodata"},   // no data, frame and labels still
      {0x01, 0x00, 0, "lines"},                      // family 0: no axes, no grid
      {0x03, 0x02, 0, "axislabels frame2d bars"},
      {0x13, 0x0F, 0, "xylabels xyframe xy"},
      {0x01, 0x01, SRG_DISPLAY_NO_AXES, "lines"},
      {0x01, 0x01, SRG_DISPLAY_GRID_LAST, "axislabels lines frame2d"},
      {0x40, 0x1F, 0, "noaxes nogrid nodata"},
  };
  for (const auto& c : cases) {
    ChartCanvas canvas(200, 150, false);
    SRGraph graph;
    DispatchRecorder* d = new DispatchRecorder;
    graph.AddComponent(d);
    d->SetGraphKind(c.nType, c.nFamily);
    d->GetStyle()->m_nFlagsWord |= c.nFlags;
    d->SetLogicalRect(0, 0, 200, 150);
    graph.SetBuffered(0);
    // A whole chart drawing is used, so the recorded order includes the passes that the chart runs
    // over its components.
    graph.Draw(canvas.DC(), NULL);
    EXPECT_EQ(std::string(c.calls), d->calls) << std::hex << c.nType << " " << c.nFamily;
  }
}

// A stored window far past the data (a hostile archive) is cut to 4,096 empty slots on
// either side, and to the data itself when both axes together would span more than a
// million slots, so that the drawing ends; a window a little larger than the data keeps its
// slots, and reversed or -1 bounds resolve as before.
TEST(ChartDisplay, WindowsFarPastTheDataAreCutAndNearOnesKept) {
  const struct {
    int nFirstIndex, nLastIndex, nFirstGroup, nLastGroup;
    int nResFirstIndex, nIndexes, nResFirstGroup, nGroups;
  } cases[] = {
      {-1, -1, -1, -1, 0, 3, 0, 2},
      {0, 9, 0, 4, 0, 10, 0, 5},
      {2, 1, 1, 0, 2, 0, 1, 0},
      {-2147483647 - 1, 2147483647, -1, -1, -4096, 3 + 2 * 4096, 0, 2},
      {2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1, 3 + 4096, 0, -4096, 0},
      // Both axes far past the data would span 33 million slots: the window keeps to the data.
      {-2147483647 - 1, 2147483647, 0, 2147483647, 0, 3, 0, 2},
      {-4096, 4096, -4096, 4096, 0, 3, 0, 2},
      {-300, 300, -300, 300, -300, 601, -300, 601},
  };
  for (const auto& c : cases) {
    DisplayScene s(0x0E, 0x00);  // stacked areas: a loop over groups inside one over indexes
    s.Values(0, {1, 2, 3});
    s.Values(1, {3, 4, 5});
    s.d->SetDataRange(c.nFirstIndex, c.nLastIndex, c.nFirstGroup, c.nLastGroup);
    // The resolved window is worked out while drawing, so it is read only after this call. The
    // draw also has to come to an end, which the uncut windows would delay for billions of steps.
    s.Draw();
    EXPECT_EQ(c.nResFirstIndex, s.d->GetResolvedFirstIndex()) << c.nLastIndex;
    EXPECT_EQ(c.nIndexes, s.d->GetResolvedIndexCount()) << c.nLastIndex;
    EXPECT_EQ(c.nResFirstGroup, s.d->GetResolvedFirstGroup()) << c.nLastGroup;
    EXPECT_EQ(c.nGroups, s.d->GetResolvedGroupCount()) << c.nLastGroup;
  }
}
