// Grid lines, tick marks, compound components, axis managers, the limit watcher and the
// compound display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartDrawSupport.h"
#include "SRGCompoundDisplay.h"
#include "SRGDisplayBase.h"
#include "SRGIndexScale.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

// Grid lines that record each line they are asked for: its start and whether it is major.
struct RecordingGrid : SRGGridLines {
  struct Line {
    int x, y;
    bool bMajor;
  };
  std::vector<Line> lines;
  CPen* pMajor = NULL;
  // The first line counts as major whatever pen it comes with; later ones are told apart by
  // comparing pen pointers, which relies on the chart handing out the same pen for the same style,
  // width and colour.
  void DrawVerticalLine(int x, int y, CPen* pPen) override { lines.push_back({x, y, lines.empty() || pPen == pMajor}); }
  void DrawHorizontalLine(int x, int y, CPen* pPen) override { lines.push_back({x, y, lines.empty() || pPen == pMajor}); }
};

// A vertical line is identified by its x and a horizontal one by its y. Each number is followed by
// a blank, so the expected strings end in one too.
std::string Minors(const RecordingGrid& g, bool bVertical) {
  std::string s;
  for (const auto& l : g.lines)
    if (!l.bMajor) s += std::to_string(bVertical ? l.x : l.y) + " ";
  return s;
}

std::string Majors(const RecordingGrid& g, bool bVertical) {
  std::string s;
  for (const auto& l : g.lines)
    if (l.bMajor) s += std::to_string(bVertical ? l.x : l.y) + " ";
  return s;
}

}  // namespace

TEST(ChartGridLines, MajorAndMinorLinesStayInsideTheLimits) {
  // One minor line halves each gap, and the spacing carries on past the last position while it
  // stays within the limits. In the second case 175 lies beyond the last major line at 200 but
  // below the top limit of 150 in y, so it is drawn; in the first, 225 would pass the right limit
  // of 200 and is left out.
  struct Case {
    int nVertical;
    SRGPositionList positions;
    RECT limits;
    const char* pszMajors;
    const char* pszMinors;
  } cases[] = {
      {1, {{100, 300}, {150, 300}, {200, 300}}, {100, 50, 200, 300}, "100 150 200 ", "125 175 "},
      {0, {{100, 300}, {100, 250}, {100, 200}}, {100, 150, 400, 300}, "300 250 200 ", "275 225 175 "},
  };
  for (auto& c : cases) {
    SRGraph graph;
    ChartCanvas canvas(400, 400, false);
    RecordingGrid g;
    g.SetGraph(&graph);
    // The pens the grid selects come from the chart's cache: the major pen is known ahead.
    g.SetMinorColour(RGB(1, 2, 3));
    // The minor colour is set to differ from the major one, otherwise both kinds of line would
    // share a pen and could not be told apart.
    g.pMajor = graph.GetPen(PS_SOLID, 1, g.GetMajorColour());
    g.SetVertical(c.nVertical);
    g.SetMinorCount(1);
    g.SetPositions(&c.positions);
    g.SetLimits(c.limits.left, c.limits.top, c.limits.right, c.limits.bottom);
    g.SetDrawingPass(0);
    g.Draw(canvas.DC(), NULL);
    EXPECT_TRUE(g.lines.empty()) << "nothing in the layout pass";
    g.SetDrawingPass(1);
    g.Draw(canvas.DC(), NULL);
    EXPECT_EQ(c.pszMajors, Majors(g, c.nVertical));
    EXPECT_EQ(c.pszMinors, Minors(g, c.nVertical));
  }
}

TEST(ChartGridLines, ShapeByGraphFamily) {
  SRGraph graph;
  ChartCanvas canvas(400, 400, false);
  SRGGridLines g;
  g.SetGraph(&graph);
  g.BeginDrawing(canvas.DC(), NULL);
  g.SetLimits(100, 50, 200, 300);
  // LinePoints returns the number of points it filled in, 0 for a family without lines here and -1
  // for 0x1C. Family 0x0B first steps 10 right and 10 up and then runs to the limit: (150, 300),
  // (160, 290), (160, 50). Family 0x01 is replaced in the style by one chosen from the type, for
  // example type 0x03 gives family 0x02.
  struct Case {
    int nType, nFamily;
    bool bVertical;
    int x, y;
    int nPoints;
    std::vector<POINT> expected;
    int nFamilyAfter;
  } cases[] = {
      {0x00, 0x02, true, 150, 300, 2, {{150, 300}, {150, 50}}, 0x02},
      {0x00, 0x02, false, 100, 200, 2, {{100, 200}, {200, 200}}, 0x02},
      {0x00, 0x0B, true, 150, 300, 3, {{150, 300}, {160, 290}, {160, 50}}, 0x0B},
      {0x00, 0x0B, false, 100, 200, 3, {{100, 200}, {110, 190}, {200, 190}}, 0x0B},
      {0x00, 0x15, false, 200, 200, 3, {{200, 200}, {100, 200}, {100, 210}}, 0x15},
      {0x17, 0x01, true, 150, 300, 0, {}, 0x0E},
      {0x03, 0x01, true, 150, 300, 2, {{150, 300}, {150, 50}}, 0x02},
      {0x00, 0x01, true, 150, 300, 0, {}, 0x00},
      {0x00, 0x05, true, 150, 300, 0, {}, 0x05},
      {0x00, 0x1C, true, 150, 300, -1, {}, 0x1C},
  };
  for (const auto& c : cases) {
    // Set afresh for each case because LinePoints may rewrite the family in the shared style.
    SRGSetGraphKind(*g.GetStyle(), c.nType, c.nFamily);
    POINT pts[3];
    ASSERT_EQ(c.nPoints, g.LinePoints(c.bVertical, c.x, c.y, pts)) << c.nType << "/" << c.nFamily;
    for (int i = 0; i < c.nPoints; i++) {
      EXPECT_EQ(c.expected[i].x, pts[i].x) << c.nFamily << " point " << i;
      EXPECT_EQ(c.expected[i].y, pts[i].y) << c.nFamily << " point " << i;
    }
    EXPECT_EQ(c.nFamilyAfter, SRGGraphFamily(*g.GetStyle()));
  }
}

TEST(ChartTickMarks, DirectionLengthAndOffset) {
  SRGTickMarks t;
  EXPECT_EQ(4, t.MinorLength());
  const POINT a = {0, 100}, b = {200, 100};
  // The axis runs from left to right and side 0 points down the screen, so a length of 5 ends at y
  // = 105.
  const POINT down = t.TickEnd(50, 100, 5, t.TickAngle(a, b));
  EXPECT_EQ(50, down.x);
  EXPECT_EQ(105, down.y);
  t.SetSide(1);
  const POINT up = t.TickEnd(50, 100, 5, t.TickAngle(a, b));
  EXPECT_EQ(96, up.y) << "upwards; the tick vector truncates toward zero";
  t.SetSide(0);
  struct Case {
    int nLength;
    double dRatio;
    int nMove;
  } cases[] = {{5, 0.75, 5}, {2, 1.5, 3}};
  // The axis moves by the longer of the two tick lengths: 5 against 5 * 0.75 in the first case,
  // and 2 * 1.5 = 3 against 2 in the second.
  for (const auto& c : cases) {
    t.SetLength(c.nLength);
    t.SetMinorRatio(c.dRatio);
    // OffsetByTicks changes its arguments in place, so it works on copies and the originals stay
    // available for comparison.
    POINT p1 = a, p2 = b;
    t.OffsetByTicks(p1, p2);
    EXPECT_EQ(a.y + c.nMove, p1.y);
    EXPECT_EQ(b.y + c.nMove, p2.y);
    EXPECT_EQ(a.x, p1.x);
  }
}

TEST(ChartTickMarks, ExtrapolatedMinorTicksOnlyInsideTheLimits) {
  SRGraph graph;
  ChartCanvas canvas(300, 200, false);
  SRGTickMarks t;
  t.SetGraph(&graph);
  SRGPositionList positions = {{100, 100}, {150, 100}, {200, 100}};
  t.SetPositions(&positions);
  t.SetMinorCount(1);
  t.SetLength(10);
  t.SetDrawingPass(1);
  t.Draw(canvas.DC(), NULL);
  QvImage image = canvas.Capture();
  EXPECT_EQ(0u, image.At(150, 105)) << "major tick below the axis";
  EXPECT_EQ(0u, image.At(125, 105)) << "minor tick between positions";
  EXPECT_EQ(0xFFFFFFu, image.At(75, 103)) << "default limits: no tick before the first position";
  // The positions are 50 apart with one minor tick between them, so minor ticks fall every 25.
  // These limits leave room for one more at each end, at 75 and 225. The white pixel found at 75
  // before this shows that the second drawing put the tick there.
  t.SetLimits(50, 0, 250, 100);
  t.Draw(canvas.DC(), NULL);
  image = canvas.Capture();
  EXPECT_EQ(0u, image.At(75, 103));
  EXPECT_EQ(0u, image.At(225, 103));
}

namespace {

// A compound that records its hooks and each pass its children ran with.
struct RecordingCompound : SRGCompoundComponent {
  std::vector<std::string> calls;
  void OnPreMeasure() override { calls.push_back("PreMeasure"); }
  void OnPostMeasure() override { calls.push_back("PostMeasure"); }
  void OnPreDraw() override { calls.push_back("PreDraw"); }
  void OnPostDraw() override { calls.push_back("PostDraw"); }
  // Notes the pass and then calls the base version, so that recording adds to the drawing and does
  // not replace it.
  void DrawForeground() override {
    calls.push_back("Foreground" + std::to_string(m_nDrawingPass));
    SRGCompoundComponent::DrawForeground();
  }
};

// The log pointer and the name have no defaults; Recorder fills them in, and the log has to exist
// for as long as the child can be drawn. Each Draw adds the name and pass, such as "A0 ".
struct PassRecorder : SRGraphComponent {
  std::string* pLog;
  char cName;
  void Draw(CDC*, CWnd*) override { *pLog += std::string(1, cName) + std::to_string(m_nDrawingPass) + " "; }
};

PassRecorder* Recorder(std::string* pLog, char cName, bool bLast) {
  PassRecorder* p = new PassRecorder;
  p->pLog = pLog;
  p->cName = cName;
  // The flag is added with OR so that the other bits of the word keep their values.
  if (bLast) p->GetStyle()->m_nFlagsWord |= SRG_FLAG_DRAW_LAST;
  return p;
}

}  // namespace

TEST(ChartCompound, TwoPassesHooksAndDrawLastChildren) {
  SRGraph graph;
  ChartCanvas canvas(100, 100, false);
  std::string log;
  RecordingCompound c;
  c.SetGraph(&graph);
  c.SetTwoPass(1);
  c.AddChild(Recorder(&log, 'A', false));
  c.AddChild(Recorder(&log, 'L', true));
  c.Draw(canvas.DC(), NULL);
  const std::vector<std::string> expected = {"PreMeasure", "Foreground0", "PostMeasure", "PreDraw", "Foreground1", "PostDraw"};
  EXPECT_EQ(expected, c.calls);
  EXPECT_EQ("A0 L0 A1 ", log) << "a draw-last child is skipped in the output pass";
  // Only the children's log is emptied; the hook calls go on accumulating in c.calls, which is not
  // compared again.
  log.clear();
  c.SetDeferredRedraw(1);
  c.Draw(canvas.DC(), NULL);
  EXPECT_EQ("A0 L0 A1 L1 L1 ", log) << "with deferred redraw it is drawn again on top";
  // The child added last is the tail. Its flag has to survive the redraw, or the next Draw would
  // treat it as an ordinary child.
  EXPECT_TRUE(static_cast<SRGraphComponent*>(c.GetChildren()->GetTail())->GetStyle()->m_nFlagsWord & SRG_FLAG_DRAW_LAST);
}

TEST(ChartCompound, FindChildDepthFirstAndFixedInterior) {
  SRGraph graph;
  SRGCompoundComponent c;
  c.SetGraph(&graph);
  SRGraphComponent* a = new SRGGridLines;
  SRGCompoundComponent* b = new SRGCompoundComponent;
  SRGraphComponent* cc = new SRGGridLines;
  SRGraphComponent* d = new SRGGridLines;
  b->AddChild(cc);
  c.AddChild(a);
  c.AddChild(b);
  c.AddChild(d);
  // The counter is passed by reference and carries the count through nested compounds, so it goes
  // back to 0 before each search. Numbering starts at 0 in depth-first order: a is 0, cc inside b
  // is 1, d is 2, and 3 finds nothing.
  int nCounter = 0;
  EXPECT_EQ(cc, c.FindChild(1, SRG_TYPE_GRIDLINES, nCounter));
  nCounter = 0;
  EXPECT_EQ(d, c.FindChild(2, SRG_TYPE_GRIDLINES, nCounter));
  nCounter = 0;
  EXPECT_EQ(nullptr, c.FindChild(3, SRG_TYPE_GRIDLINES, nCounter));
  // cc joined b before b joined c, so the graph has to be passed down through b to its existing
  // children.
  EXPECT_EQ(&graph, cc->GetGraph());

  ChartCanvas canvas(200, 200, false);
  SRGCompoundDisplay cd;
  cd.SetGraph(&graph);
  cd.SetLogicalRect(0, 0, 200, 200);
  // The final 1 fixes the interior, so drawing may not recompute it from the 200 by 200 rectangle.
  cd.SetInterior(10, 20, 30, 40, 1);
  cd.Draw(canvas.DC(), NULL);
  const RECT r = cd.GetInterior();
  EXPECT_EQ(10, r.left);
  EXPECT_EQ(40, r.bottom);
}

namespace {

// Reports a rectangle chosen by the test, so the room an axis needs can be worked out without
// measuring text.
struct BoundedScale : SRGDecimalScale {
  RECT bounds = {0, 0, 0, 0};
  RECT GetBounds() override { return bounds; }
};

struct SizedTitle : SRGraphLabel {
  int cx = 20, cy = 10;
  // Gives a closed outline whose fifth point repeats the first. It writes no more than nCount
  // points but returns 5 in either case.
  int ComputeShape(POINT* pOut, int nCount) override {
    const POINT pts[5] = {{0, 0}, {cx, 0}, {cx, cy}, {0, cy}, {0, 0}};
    for (int i = 0; i < nCount && i < 5; i++) pOut[i] = pts[i];
    return 5;
  }
};

struct RecordingWatcher : SRGDataWatcher {
  int nAlarms = 0, nClears = 0;
  void OnAlarm() override { nAlarms++; }
  void OnClear() override { nClears++; }
};

// The mark is kept in bits 8 to 11 of the object word. The value must exist, as neither pointer is
// checked.
int MarkOf(SRGraph& graph, int nIndex, int nGroup) {
  return (graph.GetGroup(nGroup, 0)->GetAt(nIndex, 0)->GetStyle()->m_nObjectWord >> 8) & 0xF;
}

}  // namespace

TEST(ChartAxisManager, PlacesAndRoom) {
  SRGraph graph;
  SRGAxisManager a;
  a.SetGraph(&graph);
  EXPECT_EQ(nullptr, a.GetScale());
  EXPECT_EQ(nullptr, a.GetTickMarks());
  EXPECT_EQ(nullptr, a.GetGridLines());
  EXPECT_EQ(nullptr, a.GetWatcher());
  EXPECT_EQ(nullptr, a.GetDisplay());
  EXPECT_EQ(nullptr, a.GetTitle());
  BoundedScale* s = new BoundedScale;
  s->bounds = {0, 300, 200, 314};
  a.SetScale(s);
  EXPECT_EQ(s, a.GetScale());
  // SetScale clears the low twelve bits of the frame word, where the border style and the fill
  // kind are held.
  EXPECT_EQ(0, s->GetStyle()->m_nFrameWord & 0xFFF);
  SRGTickMarks* t = new SRGTickMarks;
  a.SetTickMarks(t);
  EXPECT_EQ(19, a.GetHeight()) << "14 px scale and 5 px ticks";
  SizedTitle* title = new SizedTitle;
  a.SetTitle(title);
  EXPECT_EQ(200 + 5 + 24, a.GetWidth()) << "a 20 px title adds 24";
  // A component of another kind at a place is not taken for the place's kind.
  a.SetGridLines(new SRGTickMarks);
  EXPECT_EQ(nullptr, a.GetGridLines());
  // RemoveScale hands the scale back without deleting it, so the test deletes it below. The child
  // count stays at 6, which keeps the other places where they were.
  EXPECT_EQ(s, a.RemoveScale(0));
  EXPECT_EQ(nullptr, a.GetScale());
  EXPECT_EQ(6, a.GetChildren()->GetCount());
  delete s;
  SRGDisplayBase* d = new SRGraphDisplay;
  a.SetDisplay(d);
  EXPECT_EQ(0, d->GetStyle()->m_nObjectWord & 0xF0);
  EXPECT_EQ((1 << 11) | (1 << 12) | (1 << 15) | (1 << 16), d->GetStyle()->m_nFlagsWord & ((1 << 11) | (1 << 12) | (1 << 15) | (1 << 16)));
}

TEST(ChartDataWatcher, TestsMarksAndHooks) {
  SRGraph graph;
  // Modes 4 and 5 are opposites: 4 alarms on a value strictly between the limits, 5 on one that is
  // not, so the 2 lying on the lower limit is marked in mode 5 alone. Modes 6 and 7 test the
  // average, here (4 + 6) / 2 = 5, and mark no single value. Mode 9 raises no alarm.
  struct Case {
    int nMode;
    double dLower, dUpper;
    std::vector<double> values;
    std::vector<int> marks;
    bool bAlarm;
  } cases[] = {
      {0, -1e80, 10, {5, 12, 7}, {0, 3, 0}, true},
      {0, -1e80, 20, {5, 12, 7}, {0, 0, 0}, false},
      {5, 2, 8, {2, 5}, {3, 0}, true},
      {4, 2, 8, {2, 5}, {0, 3}, true},
      {6, 0, 10, {4, 6}, {0, 0}, true},
      {7, 0, 10, {4, 6}, {0, 0}, false},
      {9, 0, 10, {4, 6}, {0, 0}, false},
  };
  for (const auto& c : cases) {
    // The marks are written into the chart's own data, so a new chart for each case keeps earlier
    // marks out.
    SRGraph g;
    for (size_t i = 0; i < c.values.size(); i++) g.SetValue((int)i, 0, c.values[i], 0);
    RecordingWatcher w;
    w.SetGraph(&g);
    w.SetMode(c.nMode);
    w.SetLowerLimit(c.dLower);
    w.SetUpperLimit(c.dUpper);
    w.Evaluate();
    // One Evaluate calls exactly one of the two hooks, also when there is nothing to test.
    EXPECT_EQ(c.bAlarm ? 1 : 0, w.nAlarms) << "mode " << c.nMode;
    EXPECT_EQ(c.bAlarm ? 0 : 1, w.nClears) << "mode " << c.nMode;
    for (size_t i = 0; i < c.marks.size(); i++) EXPECT_EQ(c.marks[i], MarkOf(g, (int)i, 0)) << "mode " << c.nMode << " value " << i;
  }
  RecordingWatcher empty;
  empty.SetGraph(&graph);
  empty.SetMode(6);
  empty.Evaluate();
  EXPECT_EQ(1, empty.nClears) << "no values: the average test passes";
}

TEST(ChartDataWatcher, LimitLinePositions) {
  // With values 0 to 100 over a height of 100, a limit of 80 lies at y = 20 and one of 20 at y =
  // 80. Mode 4 gives the lower limit first and then the upper; mode 0 gives the upper one alone.
  // Limits of 1e80 in size produce no line.
  struct Case {
    int nMode;
    double dLower, dUpper, dMax, dMin;
    std::vector<POINT> expected;
  } cases[] = {
      {4, 20, 80, 100, 0, {{0, 80}, {0, 20}}},
      {0, 20, 80, 100, 0, {{0, 20}}},
      {0, -1e80, 1e80, 100, 0, {}},
      {4, 20, 80, 50, 50, {}},  // no span: no line, no division by zero
      {8, 20, 80, 100, 0, {}},
  };
  for (const auto& c : cases) {
    SRGDataWatcher w;
    w.SetMode(c.nMode);
    w.SetLowerLimit(c.dLower);
    w.SetUpperLimit(c.dUpper);
    // The maximum comes before the minimum here, unlike the limits set above.
    w.SetValueRange(c.dMax, c.dMin, 0);
    w.SetLimits(0, 0, 200, 100);
    w.ComputeLimitPositions();
    const SRGPositionList& got = *w.GetPositions();
    ASSERT_EQ(c.expected.size(), got.size()) << "mode " << c.nMode;
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(c.expected[i].x, got[i].x);
      EXPECT_EQ(c.expected[i].y, got[i].y);
    }
  }
}

namespace {

struct CompoundScene {
  // Group 0 rises from 10 to 45 and group 1 falls from 40 to 20. The display is created through
  // the graph, so drawing the graph draws it as well.
  explicit CompoundScene(int nType, int nFamily) : canvas(400, 300, false) {
    graph.SetBuffered(0);
    for (int i = 0; i < 6; i++) {
      graph.SetValue(i, 0, 10 + i * 7, 0);
      graph.SetValue(i, 1, 40 - i * 4, 0);
      const char* names[6] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
      graph.SetDataLabel(i, 0, names[i]);
    }
    cd = static_cast<SRGCompoundDisplay*>(graph.CreateComponent(SRG_TYPE_COMPOUND_DISPLAY, 0, 0, 0, 0, 0, nType, nFamily));
    cd->SetLogicalRect(0, 0, 400, 300);
  }
  ChartCanvas canvas;
  SRGraph graph;
  SRGCompoundDisplay* cd;
};

}  // namespace

TEST(ChartCompoundDisplay, DefaultLayoutAxesAndGrid) {
  CompoundScene s(0x01, 0x02);
  ASSERT_TRUE(s.cd != NULL);
  s.graph.Draw(s.canvas.DC(), NULL);
  // The output pass leaves the full interior; the axes run along the shrunk one.
  const RECT r = s.cd->GetInterior();
  SRGAxisManager* left = s.cd->GetLeftAxis();
  SRGAxisManager* bottom = s.cd->GetBottomAxis();
  ASSERT_TRUE(left->GetScale() != NULL);
  // L and B are the corner where both axes start. The left axis runs up from it and the bottom
  // axis runs right, and the data rectangle has to share it or the values would not line up with
  // their scales.
  const int L = left->GetStart().x, B = left->GetStart().y;
  EXPECT_GT(L, r.left) << "room for the left scale and ticks";
  EXPECT_LT(B, r.bottom) << "room for the bottom scale and ticks";
  EXPECT_EQ(r.top, left->GetEnd().y);
  EXPECT_EQ(L, left->GetEnd().x);
  EXPECT_EQ(L, bottom->GetStart().x);
  EXPECT_EQ(B, bottom->GetStart().y);
  EXPECT_EQ(r.right, bottom->GetEnd().x);
  // The left axis carries the horizontal grid lines and the bottom axis the vertical ones, each
  // crossing the chart from its own ticks.
  EXPECT_EQ(0, left->GetGridLines()->GetVertical());
  EXPECT_EQ(1, bottom->GetGridLines()->GetVertical());
  EXPECT_FALSE(left->GetTickMarks()->GetPositions()->empty());
  const RECT dr = left->GetDisplay()->GetDataRect();
  EXPECT_EQ(L, dr.left);
  EXPECT_EQ(B, dr.bottom);
}

TEST(ChartCompoundDisplay, DepthMirrorAndAdaptedTypes) {
  {
    CompoundScene s(0x0F, 0x0B);
    s.graph.Draw(s.canvas.DC(), NULL);
    const RECT r = s.cd->GetInterior();
    // Family 0x0B has a depth of 10 pixels, the same step its grid lines take, so the axes stop 10
    // short at the top and right to leave room for it.
    EXPECT_EQ(r.top + 10, s.cd->GetLeftAxis()->GetEnd().y);
    EXPECT_EQ(r.right - 10, s.cd->GetBottomAxis()->GetEnd().x);
    EXPECT_EQ(s.cd->GetBottomAxis()->GetStart().y, s.cd->GetBottomAxis()->GetEnd().y);
  }
  {
    CompoundScene s(0x17, 0x01);
    s.graph.Draw(s.canvas.DC(), NULL);
    SRGDisplayBase* d = s.cd->GetLeftAxis()->GetDisplay();
    // Type 0x17 in family 0x01 has been changed to type 0x03 in family 0x02 by the time drawing
    // ends.
    EXPECT_EQ(0x03, d->GetGraphType());
    EXPECT_EQ(0x02, d->GetGraphFamily());
  }
  // The right scale repeats the left one multiplied by the factor: 50 * 2 = 100. A factor of 0
  // leaves the range as it is, so the high end stays at 50 and does not collapse to 0.
  struct Case {
    double dFactor;
    double dHigh;
  } cases[] = {{2.0, 100.0}, {0.0, 50.0}};
  for (const auto& c : cases) {
    CompoundScene s(0x01, 0x02);
    SRGDisplayBase* d = s.cd->GetLeftAxis()->GetDisplay();
    d->SetFixedScaleA(50, 0, 0);
    s.cd->SetRightScale(new SRGDecimalScale);
    s.cd->SetMirrorVertical(1);
    s.cd->SetVerticalMirrorFactor(c.dFactor);
    s.graph.Draw(s.canvas.DC(), NULL);
    EXPECT_EQ(50.0, s.cd->GetLeftAxis()->GetScale()->GetHigh());
    EXPECT_EQ(c.dHigh, s.cd->GetRightAxis()->GetScale()->GetHigh());
    EXPECT_EQ(0.0, s.cd->GetRightAxis()->GetScale()->GetLow());
  }
}

TEST(ChartCompoundDisplay, PrimaryPairingZeroSendsTheSecondRangeToTheTop) {
  CompoundScene s(0x01, 0x02);
  SRGDisplayBase* d = s.cd->GetLeftAxis()->GetDisplay();
  SRGDecimalScale* top = new SRGDecimalScale;
  s.cd->SetTopScale(top);
  s.cd->SetPrimaryPairing(0);
  s.cd->SetMirrorHorizontal(1);
  s.cd->SetHorizontalFollowsBottom(0);
  // A value the data cannot produce is planted before drawing, so the checks below show that the
  // bottom scale was really overwritten with the range of the top one.
  s.cd->GetBottomAxis()->GetScale()->SetHigh(-1);
  s.graph.Draw(s.canvas.DC(), NULL);
  // A fixed second range takes precedence; if it is marked empty, the range found from the data is
  // expected.
  const CScale second = d->GetFixedScaleB().m_nEmpty ? d->XRange() : d->GetFixedScaleB();
  EXPECT_EQ(second.m_dMax, top->GetHigh());
  EXPECT_EQ(second.m_dMin, top->GetLow());
  EXPECT_EQ(second.m_dMax, s.cd->GetBottomAxis()->GetScale()->GetHigh()) << "repeated on the bottom";
  EXPECT_NE(-1.0, s.cd->GetBottomAxis()->GetScale()->GetHigh());
}

TEST(ChartCompoundDisplay, FewerAxesOrOverfullScalesDoNotFault) {
  CompoundScene s(0x01, 0x02);
  // RemoveTail unlinks an axis without destroying it, so the result is deleted here. The right
  // axis is among the two removed, and drawing has to cope with its getter answering null.
  delete s.cd->GetChildren()->RemoveTail();
  delete s.cd->GetChildren()->RemoveTail();
  EXPECT_EQ(nullptr, s.cd->GetRightAxis());
  s.graph.Draw(s.canvas.DC(), NULL);
  // Overfull: the interior meets in the middle rather than turning inside out.
  CompoundScene t(0x01, 0x02);
  // A rectangle of 30 by 20 is too small for the scales and ticks on its sides.
  t.cd->SetLogicalRect(0, 0, 30, 20);
  t.graph.Draw(t.canvas.DC(), NULL);
  const RECT r = t.cd->GetInterior();
  EXPECT_LE(r.left, r.right);
  EXPECT_LE(r.top, r.bottom);
}

TEST(ChartCompoundDisplay, GoldenWithAxesTicksGridAndLimits) {
  CompoundScene s(0x01, 0x02);
  SRGDataWatcher* w = new SRGDataWatcher;
  // Both limits lie within the data, which spans 10 to 45, so mode 4 yields the two positions
  // checked before the picture is compared.
  w->SetMode(4);
  w->SetLowerLimit(17);
  w->SetUpperLimit(42);
  w->SetMajorColour(RGB(200, 0, 0));
  s.cd->SetLeftWatcher(w);
  s.cd->GetBottomAxis()->GetGridLines()->SetMinorCount(1);
  s.cd->GetBottomAxis()->GetGridLines()->SetMinorColour(RGB(200, 220, 200));
  s.cd->GetLeftAxis()->GetTickMarks()->SetMinorCount(1);
  s.graph.Draw(s.canvas.DC(), NULL);
  EXPECT_EQ(2u, w->GetPositions()->size());
  EXPECT_TRUE(QvMatchesGolden(s.canvas.Capture(), QV_CHART_TEST_DATA "/compound-display.bmp"));
}

TEST(ChartCompoundDisplay, ArchiveRoundTripKeepsAxesAndSettings) {
  CompoundScene s(0x01, 0x02);
  s.cd->SetMirrorVertical(1);
  s.cd->SetVerticalMirrorFactor(2.5);
  s.cd->SetLeftWatcher(new SRGDataWatcher);
  s.cd->GetLeftAxis()->GetWatcher()->SetUpperLimit(33);
  CMemFile file;
  {
    // The block ends the archive, which flushes it into the file before the file is rewound and
    // read.
    CArchive ar(&file, CArchive::store);
    ar << s.cd;
  }
  file.SeekToBegin();
  CObject* pOb = NULL;
  {
    CArchive ar(&file, CArchive::load);
    // The archive stores the class with the object, so loading creates an object of that class and
    // returns it as a CObject. The kind is checked before the cast.
    ar >> pOb;
  }
  ASSERT_TRUE(pOb != NULL && pOb->IsKindOf(RUNTIME_CLASS(SRGCompoundDisplay)));
  SRGCompoundDisplay* p = static_cast<SRGCompoundDisplay*>(pOb);
  EXPECT_EQ(4, p->GetChildren()->GetCount());
  EXPECT_EQ(2.5, p->GetVerticalMirrorFactor());
  ASSERT_TRUE(p->GetLeftAxis()->GetWatcher() != NULL);
  EXPECT_EQ(33.0, p->GetLeftAxis()->GetWatcher()->GetUpperLimit());
  // The bottom scale has to come back as its own class and not as a general scale, or it would
  // label the axis differently.
  EXPECT_TRUE(p->GetBottomAxis()->GetScale()->IsKindOf(RUNTIME_CLASS(SRGIndexScale)));
  // The loaded display was not added to a graph, so the test deletes it.
  delete p;
}
