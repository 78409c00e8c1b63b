// ChartScaleTests.cpp - label blocks and axis scales: tick steps and texts, number tidying,
// logarithmic decades, category and date ticks, overlap avoidance, and a golden picture.
#include <afxwin.h>
#include <afxdisp.h>

#include <string>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGIndexScale.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

typedef std::vector<std::string> Texts;

// Holds a canvas and a chart for trying one scale at a time. Add places a scale on an axis line,
// the test sets its limits, and Build makes its labels, which can then be read without drawing a
// picture.
struct ScaleScene {
  explicit ScaleScene(int cx = 500, int cy = 300) : canvas(cx, cy, false) {}
  template <class T>
  T* Add(int x1, int y1, int x2, int y2) {
    T* p = new T;
    graph.AddComponent(p);
    p->SetStartPoint(x1, y1);
    p->SetEndPoint(x2, y2);
    // Asks the scale to publish its tick positions, which the tests read through GetPositionList.
    p->SetPositionsWanted(1);
    return p;
  }
  // Builds the labels as the drawing routines do: inside a drawing of the chart.
  void Build(SRGDecimalScale* p) {
    // The order matters: the layout comes first, and BuildLabels must stand between BeginDrawing
    // and EndDrawing, because outside a drawing it makes no labels.
    graph.PrepareLayout(canvas.DC(), NULL);
    p->BeginDrawing(canvas.DC(), NULL);
    p->BuildLabels();
    p->EndDrawing();
  }
  // A pixel font whose text height is 14 to 16 pixels, as the step examples assume.
  int SixteenPixelFont() {
    // A negative height asks GDI for a character height in pixels. The loop measures real text for
    // each size and returns the first that fits, since the measured height depends on the
    // installed font. If none fits, -12 is returned and the step examples may not hold.
    for (int n = 10; n <= 20; n++) {
      HGDIOBJ hOld = ::SelectObject(canvas.DC()->m_hDC, graph.GetFont("Arial", -n, 0, 0, canvas.DC(), NULL));
      SIZE size;
      ::GetTextExtentPoint32A(canvas.DC()->m_hDC, "100", 3, &size);
      ::SelectObject(canvas.DC()->m_hDC, hOld);
      if (size.cy >= 14 && size.cy <= 16) return -n;
    }
    return -12;
  }
  // Declared before the chart, so it is built first and destroyed last: the chart's destructor
  // runs while the canvas still exists.
  ChartCanvas canvas;
  SRGraph graph;
};

// Lists the text of each label in order, including empty ones, so the size of the result equals
// the number of labels.
Texts TextsOf(SRGraphLabelBlock* p) {
  Texts out;
  for (int i = 0; i < p->GetLabelCount(); i++) out.push_back((LPCSTR)p->GetLabel(i)->GetText(1));
  return out;
}

// Drops labels without text, which a logarithmic scale makes for its minor ticks.
Texts NonEmpty(const Texts& t) {
  Texts out;
  for (const std::string& s : t)
    if (!s.empty()) out.push_back(s);
  return out;
}

// Computes each value from its index instead of adding up steps, so rounding errors do not pile
// up. The format must take exactly one double, and texts are cut at 63 characters.
Texts Series(const char* fmt, double from, double step, int n) {
  Texts out;
  char sz[64];
  for (int i = 0; i < n; i++) {
    snprintf(sz, sizeof(sz), fmt, from + i * step);
    out.push_back(sz);
  }
  return out;
}

// A stand-in data display: the scales read its type code, graph type and steps.
class FakeDisplay : public SRGraphComponent {
public:
  // The type code makes the chart's scales take this component for a display, and the graph type
  // goes into bits 16 to 23 of the style word, with the other bits kept.
  explicit FakeDisplay(int nGraphType) {
    m_nTypeCode = SRG_TYPE_DISPLAY;
    m_style.m_nStyleWord = (m_style.m_nStyleWord & ~0xFF0000) | (nGraphType << 16);
  }
};

}  // namespace

// An automatic step is rounded to a handy number: 4.8 gives 5, 0.3 gives 0.5 and 48 gives 50,
// while 120 gives 100, no more than the range. A given step of 2 is used although it is below 4.8,
// but 0.01 is too fine for a range of 100 and becomes 1.
TEST(ChartScale, StepChoiceTable) {
  const double e = 1e-14;
  const struct {
    double range, B, given;
    BOOL bPercent;
    double s;
  } cases[] = {
      {100, 4.8, 0, FALSE, 5},   {100, 4.8, 0, TRUE, 8},    {100, 0.3, 0, FALSE, 0.5}, {100, 48, 0, FALSE, 50},
      {100, 4.8, 2, FALSE, 2},   {100, 4.8, 7, TRUE, 7},    {100, 120, 0, FALSE, 100}, {100, 4.8, 0.01, FALSE, 1},
      {100, 4.8, -3, TRUE, 8},   {1e12, 3e10 + 0.5, 0, TRUE, 6e10}, {1.0, 4.8e-3, 1e-300, TRUE, 9.6e-4},
  };
  // The expected steps run from 9.6e-4 to 6e10, so the tolerance is relative to the step and not
  // one fixed amount.
  for (const auto& c : cases)
    EXPECT_NEAR(c.s, SRGDecimalScale::ChooseStep(c.range, c.B, e, c.given, c.bPercent), c.s * 1e-9)
        << c.range << " " << c.B << " " << c.given << " " << c.bPercent;
}

TEST(ChartScale, DecimalTicksForRangesModesAndDirections) {
  ScaleScene scene;
  // The step depends on the text height, so the font is pinned. A 16-pixel text needs about 19.2
  // pixels; at 4 pixels a unit that is 4.8 units, rounded to 5, which gives 21 labels from 0 to
  // 100.
  const int nFont = scene.SixteenPixelFont();
  SRGDecimalScale* p = scene.Add<SRGDecimalScale>(50, 250, 450, 250);
  p->SetFont(nFont, 0, "Arial");
  p->SetLow(0);
  p->SetHigh(100);
  scene.Build(p);
  EXPECT_EQ(Series(" %.0f ", 0, 5, 21), TextsOf(p));
  // Published positions lie on the axis line, 20 pixels apart.
  ASSERT_EQ(21u, p->GetPositionList()->size());
  EXPECT_EQ(50, (*p->GetPositionList())[0].x);
  EXPECT_EQ(250, (*p->GetPositionList())[0].y);
  EXPECT_EQ(70, (*p->GetPositionList())[1].x);
  EXPECT_EQ(450, (*p->GetPositionList())[20].x);
  // Descending: the high value at the start point.
  p->SetDescending();
  scene.Build(p);
  EXPECT_EQ(Series(" %.0f ", 100, -5, 21), TextsOf(p));
  EXPECT_EQ(50, (*p->GetPositionList())[0].x);
  // Percent mode of the chart's display: whole steps, the first multiple that reaches B.
  scene.graph.AddComponent(new FakeDisplay(0x30));
  SRGDecimalScale* q = scene.Add<SRGDecimalScale>(50, 250, 450, 250);
  q->SetFont(nFont, 0, "Arial");
  q->SetHigh(100);
  scene.Build(q);
  // Steps of 8 give 0 to 96, which is 13 labels. The next multiple would be 104, beyond the range,
  // so no label stands at 100.
  EXPECT_EQ(Series(" %.0f%% ", 0, 8, 13), TextsOf(q));
  // A negative given step in percent mode counts as automatic.
  q->SetStep(-3);
  scene.Build(q);
  EXPECT_EQ(13, q->GetLabelCount());
}

TEST(ChartScale, DecimalEdgeValues) {
  ScaleScene scene;
  SRGDecimalScale* p = scene.Add<SRGDecimalScale>(0, 100, 400, 100);
  p->SetLow(-0.3);
  p->SetHigh(0.3);
  // In doubles, -0.3 plus three steps of 0.1 is not exactly 0 but about 5.6e-17. The middle label
  // must still read 0 and not show that remainder.
  p->SetStep(0.1);
  scene.Build(p);
  EXPECT_EQ((Texts{" -0.3 ", " -0.2 ", " -0.1 ", " 0 ", " 0.1 ", " 0.2 ", " 0.3 "}), TextsOf(p));
  p->SetHigh(-0.3 + 1e-15);  // an empty range removes every label
  scene.Build(p);
  EXPECT_EQ(0, p->GetLabelCount());
  p->SetHigh(10);
  p->SetEndPoint(0, 100);  // no axis length: labels stay as they were
  scene.Build(p);
  EXPECT_EQ(0, p->GetLabelCount());
  p->SetEndPoint(400, 100);
  // Step 0 means automatic. The axis and range are usable again here, so the missing labels below
  // come only from not being inside a drawing.
  p->SetStep(0);
  p->BuildLabels();  // not drawing: nothing
  EXPECT_EQ(0, p->GetLabelCount());
}

// Exponents lose the plus sign and their leading zeros in either mode. Grouping also trims the
// blanks around the number, which otherwise stay, and puts commas in the whole part only, leaving
// a fraction or a percent sign as it is.
TEST(ChartScale, NumberTextsAreTidied) {
  SRGDecimalScale scale;
  const struct {
    const char* in;
    bool bGroup;
    const char* out;
  } cases[] = {
      {"1e+006", false, "1e6"},    {"1e-010", false, "1e-10"},  {"1.5e+005", false, "1.5e5"},
      {"2E-007", false, "2E-7"},   {"3e+012", false, "3e12"},   {" 1234567 ", false, " 1234567 "},
      {" 1234567 ", true, "1,234,567"}, {" 123 ", true, "123"}, {"-1234567.25", true, "-1,234,567.25"},
      {" 1000% ", true, "1,000%"}, {"1e+006", true, "1e6"},
  };
  for (const auto& c : cases) {
    // Bit 18 of the flags word turns the grouping of thousands on.
    scale.GetStyle()->m_nFlagsWord = c.bGroup ? 1 << 18 : 0;
    CString s = c.in;
    scale.TidyNumberText(s);
    EXPECT_EQ(CString(c.out), s) << c.in;
  }
}

TEST(ChartScale, LogarithmicDecadesAndShortRanges) {
  ScaleScene scene;
  SRGLogScale* p = scene.Add<SRGLogScale>(20, 280, 20, 180);
  p->SetLow(1);
  p->SetHigh(1000);
  scene.Build(p);
  const Texts all = TextsOf(p);
  EXPECT_EQ((Texts{"1", "10", "100", "1000"}), NonEmpty(all));
  // Three decades with nine ticks each plus the closing 1000 make 28 labels. Only the four powers
  // of ten carry text.
  EXPECT_EQ(28u, all.size());  // every minor tick keeps its place
  // From 1 to 8 is less than a decade, where powers of ten alone would leave a single label, so
  // each whole number gets its text.
  p->SetHigh(8);
  scene.Build(p);
  EXPECT_EQ((Texts{"1", "2", "3", "4", "5", "6", "7", "8"}), TextsOf(p));
  // Zero has no logarithm: the build fails with code 22 and leaves the eight labels of the build
  // before it in place.
  p->SetLow(0);
  EXPECT_EQ(22, ChartCode([&] { scene.Build(p); }));
  EXPECT_EQ(8, p->GetLabelCount());
}

TEST(ChartScale, IndexAndGroupTicks) {
  // Twelve indexes with room for five need at least every 2.4th, so every third is labelled. 120
  // with room for ten need every 12th, and the next step used is 20.
  EXPECT_EQ(3, SRGIndexScale::LabelEvery(12, 5));
  EXPECT_EQ(20, SRGIndexScale::LabelEvery(120, 10));
  EXPECT_EQ(10, SRGIndexScale::LabelEvery(7, 1));
  EXPECT_EQ(300, SRGIndexScale::LabelEvery(200, 1));
  EXPECT_EQ(1500, SRGIndexScale::LabelEvery(1000, 1));
  ScaleScene scene;
  for (int i = 0; i < 12; i++) {
    scene.graph.SetValue(i, 0, i, 0);
    scene.graph.SetDataLabel(i, 0, ("I" + std::to_string(i)).c_str());
  }
  // Room for 5 labels: a 20-pixel font takes 24 pixels a label on a 120-pixel axis.
  SRGIndexScale* p = scene.Add<SRGIndexScale>(0, 100, 120, 100);
  p->SetFont(-20, 0, "Arial");
  scene.Build(p);
  EXPECT_EQ((Texts{"I0", "I3", "I6", "I9"}), TextsOf(p));
  // Four indexes in the middle of their slots.
  p->SetDataRange(0, 3, -1, -1);
  p->SetStartPoint(0, 100);
  p->SetEndPoint(400, 100);
  scene.Build(p);
  ASSERT_EQ(4u, p->GetPositionList()->size());
  // Four indexes share 400 pixels, so each slot is 100 wide and its middle lies at 50, 150, 250
  // and 350.
  for (int i = 0; i < 4; i++) EXPECT_EQ(50 + 100 * i, (*p->GetPositionList())[i].x);
  // One index on the edges: two labels for it, at both ends.
  p->SetDataRange(5, 5, -1, -1);
  p->SetOnEdges(1);
  scene.Build(p);
  EXPECT_EQ((Texts{"I5", "I5"}), TextsOf(p));
  EXPECT_EQ(0, (*p->GetPositionList())[0].x);
  EXPECT_EQ(400, (*p->GetPositionList())[1].x);
  // Groups.
  for (int g = 0; g < 3; g++) scene.graph.SetGroupLabel(g, ("G" + std::to_string(g)).c_str(), 0);
  SRGGroupScale* q = scene.Add<SRGGroupScale>(0, 200, 300, 200);
  scene.Build(q);
  EXPECT_EQ((Texts{"G0", "G1", "G2"}), TextsOf(q));
}

TEST(ChartScale, DateStepsFormatsAndCalendarTicks) {
  const struct {
    double range;
    int room;
    double step, s;
  } steps[] = {
      {10, 20, 0, 1}, {2.0 / 24, 15, 0, 0.006944444444444}, {400, 5, 0, 90}, {100000, 1, 0, 3650},
      {10, 20, 2, 2}, {10, 20, 0.1, 1}, {1e-9, 20, 0, 2.314814814814e-05},
  };
  // Ranges and steps are in days. Two hours with room for 15 labels need 8 minutes, rounded up to
  // 10 (0.00694 days). 400 days with room for 5 need 80, rounded up to 90. The last case stops at
  // two seconds however short the range is.
  for (const auto& c : steps) EXPECT_DOUBLE_EQ(c.s, SRGDateScale::ChooseDateStep(c.range, c.room, c.step)) << c.range;
  // The format follows the length in days: 0.0005 is about 43 seconds, 0.01 about 14 minutes. A
  // full day still shows the time, and beyond that the date alone is shown.
  EXPECT_STREQ("%S", SRGDateScale::DefaultDateFormat(0.0005));
  EXPECT_STREQ("%M:%S", SRGDateScale::DefaultDateFormat(0.01));
  EXPECT_STREQ("%H:%M:%S", SRGDateScale::DefaultDateFormat(1.0));
  EXPECT_STREQ("%x", SRGDateScale::DefaultDateFormat(1.5));
  // Calendar steps onto a day the month lacks take its last day.
  const struct {
    int y, m, d, n;
    const char* out;
  } months[] = {{2027, 1, 31, 1, "2027-02-28"}, {2028, 1, 31, 1, "2028-02-29"}, {2027, 12, 15, 1, "2028-01-15"},
                {2027, 1, 15, -1, "2026-12-15"}, {2027, 5, 31, -12, "2026-05-31"}, {2027, 8, 31, 1, "2027-09-30"}};
  for (const auto& c : months)
    EXPECT_EQ(CString(c.out), COleDateTime(SRGDateScale::AddMonths(c.y, c.m, c.d, c.n)).Format("%Y-%m-%d")) << c.out;
  ScaleScene scene;
  SRGDateScale* p = scene.Add<SRGDateScale>(0, 100, 400, 100);
  const COleDateTime from(2027, 1, 15, 0, 0, 0);
  p->SetLowDate(from.m_dt);
  p->SetHighDate(from.m_dt + 400);
  p->SetStepSpan(90);
  p->SetFormat("%Y-%m-%d");
  scene.Build(p);
  // A step of 90 days moves by three calendar months, so the ticks stay on the 15th. The last
  // label is the upper bound itself, 400 days after the start, and not a regular tick.
  EXPECT_EQ((Texts{"2027-01-15", "2027-04-15", "2027-07-15", "2027-10-15", "2028-01-15", "2028-02-19"}), TextsOf(p));
  // Fixed steps that divide the range: the bound gets a second tick at the same place.
  p->SetHighDate(from.m_dt + 10);
  p->SetStepSpan(2);
  scene.Build(p);
  // Ten days in steps of two give six ticks from 0 to 10, and the bound adds a seventh on top of
  // the sixth.
  EXPECT_EQ(7, p->GetLabelCount());
  EXPECT_EQ((*p->GetPositionList())[5].x, (*p->GetPositionList())[6].x);
  // A step finer than the axis has pixels is replaced by a chosen one.
  p->SetStepSpan(1e-9);
  scene.Build(p);
  EXPECT_LT(p->GetLabelCount(), 40);
  p->SetHighDate(from.m_dt);
  scene.Build(p);
  EXPECT_EQ(0, p->GetLabelCount());
}

TEST(ChartLabelBlock, ListSpreadAndCursor) {
  SRGraph graph;
  SRGraphLabelBlock* b = new SRGraphLabelBlock;
  graph.AddComponent(b);
  EXPECT_TRUE(b->GetLabel(0) == NULL);
  b->AddLabel("only");
  b->SpreadLabels(10, 20, 110, 220);
  EXPECT_EQ(110, b->GetLabel(0)->GetPixelPosition().x);  // a single label sits at the end point
  // Setting a text at index 3 of a one-label block fills the gap with empty labels, so the count
  // becomes 4.
  b->SetLabelText("fourth", 3, 1);
  EXPECT_EQ(4, b->GetLabelCount());
  EXPECT_EQ(CString(""), b->GetLabel(2)->GetText(1));
  b->SpreadLabels(0, 0, 30, 60);
  // Four labels over 30 pixels lie 10 apart. The mixed order looks labels up forwards and
  // backwards, so access must not depend on walking the list in sequence.
  for (int i : {3, 0, 2, 1, 3}) EXPECT_EQ(10 * i, b->GetLabel(i)->GetPixelPosition().x);
  // Negative indexes are shorthands: -1 is the first label and -2 the last. An index past the end
  // raises an exception with code -2 instead of returning NULL.
  EXPECT_EQ(b->GetLabel(0), b->GetLabel(-1));
  EXPECT_EQ(b->GetLabel(3), b->GetLabel(-2));
  EXPECT_EQ(-2, ChartCode([&] { b->GetLabel(4); }));
  // Angles are brought into one turn, so 450 becomes 90, and 359.9 is close enough to a full turn
  // to become 0.
  b->SetAllRotation(450);
  EXPECT_EQ(90.0, b->GetRotation());  // block labels share the block's style
  b->SetAllRotation(359.9);
  EXPECT_EQ(0.0, b->GetRotation());
  b->SetAllRotation(30);
  EXPECT_EQ(0, b->GetLabel(1)->GetRightAngleFlag());
  SRGraphLabelBlock loaded;
  LoadObject(loaded, StoreObject(*b));
  EXPECT_EQ(4, loaded.GetLabelCount());
  EXPECT_EQ(CString("fourth"), loaded.GetLabel(3)->GetText(1));
  EXPECT_EQ(1, loaded.GetLabel(3)->IsInBlock());
}

TEST(ChartLabelBlock, OverlapHidesOrPushesAlongTheDirection) {
  for (int nMode : {9, SRG_OVERLAP_PUSH}) {
    ScaleScene scene(200, 200);
    SRGraphLabelBlock* b = new SRGraphLabelBlock;
    scene.graph.AddComponent(b);
    // The overlap mode sits in bits 4 to 7 of the object word; the other bits are kept.
    b->GetStyle()->m_nObjectWord = (b->GetStyle()->m_nObjectWord & ~0xF0) | (nMode << 4);
    b->AddLabel("Same");
    b->AddLabel("Same");
    b->SetAllAnchors(8);
    b->SpreadLabels(100, 100, 100, 100);
    // Both labels stand on the same point and are sure to overlap. The direction (0, -1) points
    // up, as y grows downwards on the canvas.
    b->SetAllDirections(0, -1);
    scene.graph.SetBuffered(0);
    scene.graph.Draw(scene.canvas.DC(), NULL);
    SRGraphLabel* first = b->GetLabel(0);
    RECT rcFirst;
    first->GetBoundingRect(rcFirst);
    const RECT bounds = b->GetBounds();
    CRgn region;
    region.CreatePolygonRgn(first->GetShapePoints(), first->GetShapePointCount(), WINDING);
    RECT box;
    region.GetRgnBox(&box);
    if (nMode == SRG_OVERLAP_PUSH) {
      // The second label moves up by just the height of the first one's shape, so the expected
      // place is worked out from the measured region and not from a fixed font size.
      EXPECT_EQ(100 - (box.bottom - box.top), b->GetLabel(1)->GetPixelPosition().y);
      EXPECT_LT(bounds.top, rcFirst.top);
    } else {
      EXPECT_TRUE(::EqualRect(&bounds, &rcFirst));  // the second is hidden
    }
  }
  // No direction to push in: exception 17, shown by the chart and ending its drawing.
  ScaleScene scene(200, 200);
  SRGraphLabelBlock* b = new SRGraphLabelBlock;
  scene.graph.AddComponent(b);
  b->GetStyle()->m_nObjectWord = (b->GetStyle()->m_nObjectWord & ~0xF0) | (SRG_OVERLAP_PUSH << 4);
  b->AddLabel("A");
  b->AddLabel("A");
  b->SetAllDirections(0, 0);
  // The drawing is set up by hand, because the chart's own Draw would handle the exception itself
  // and ChartCode would not see its code.
  scene.graph.PrepareLayout(scene.canvas.DC(), NULL);
  b->BeginDrawing(scene.canvas.DC(), NULL);
  b->SetDrawingPass(1);
  EXPECT_EQ(17, ChartCode([&] { b->DrawForeground(); }));
}

TEST(ChartScale, GoldenScalesOnFiveAxes) {
  ScaleScene scene(500, 340);
  for (int i = 0; i < 6; i++) {
    scene.graph.SetValue(i, 0, i, 0);
    scene.graph.SetDataLabel(i, 0, ("Item " + std::to_string(i + 1)).c_str());
  }
  SRGDecimalScale* d = scene.Add<SRGDecimalScale>(60, 130, 460, 130);
  d->SetHigh(100);
  SRGLogScale* l = scene.Add<SRGLogScale>(40, 280, 40, 20);
  l->SetLow(1);
  l->SetHigh(1000);
  SRGIndexScale* x = scene.Add<SRGIndexScale>(60, 200, 460, 200);
  x->GetStyle()->m_nFlagsWord |= (int)0x80000000;  // fixed orientation: flat labels below
  x->SetAnchor(SRG_ANCHOR_TOP);
  x->SetRotation(0);
  SRGDateScale* t = scene.Add<SRGDateScale>(60, 250, 460, 250);
  t->GetStyle()->m_nFlagsWord |= (int)0x80000000;
  t->SetAnchor(SRG_ANCHOR_TOP);
  t->SetRotation(0);
  t->SetFormat("%m/%d");
  t->SetLowDate(COleDateTime(2027, 1, 1, 0, 0, 0).m_dt);
  t->SetHighDate(COleDateTime(2027, 3, 1, 0, 0, 0).m_dt);
  for (int g = 0; g < 3; g++) scene.graph.SetGroupLabel(g, ("Group " + std::to_string(g + 1)).c_str(), 0);
  SRGGroupScale* gs = scene.Add<SRGGroupScale>(60, 300, 460, 300);
  gs->GetStyle()->m_nFlagsWord |= (int)0x80000000;
  gs->SetAnchor(SRG_ANCHOR_TOP);
  gs->SetRotation(0);
  // The list type is spelled out because the pointers have different classes, from which no common
  // element type could be deduced; each converts to the decimal scale base.
  for (SRGDecimalScale* p : std::initializer_list<SRGDecimalScale*>{d, l, x, t, gs}) {
    p->SetFont(8, 0, "Arial");
    scene.Build(p);
  }
  EXPECT_TRUE(QvMatchesGolden(
      [&] {
        scene.graph.SetBuffered(0);
        scene.graph.Draw(scene.canvas.DC(), NULL);
        HDC hDC = scene.canvas.DC()->m_hDC;
        // These lines repeat the start and end points given to Add above. If a scale is moved, its
        // line here must move too, or the picture shows labels beside the wrong axis.
        const POINT axes[5][2] = {{{60, 130}, {460, 130}}, {{40, 280}, {40, 20}}, {{60, 200}, {460, 200}},
                                  {{60, 250}, {460, 250}}, {{60, 300}, {460, 300}}};
        for (const auto& a : axes) {
          ::MoveToEx(hDC, a[0].x, a[0].y, NULL);
          ::LineTo(hDC, a[1].x, a[1].y);
        }
        return scene.canvas.Capture();
      }(),
      QV_CHART_TEST_DATA "/scales.bmp"));
}
