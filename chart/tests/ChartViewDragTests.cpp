// ChartViewDragTests.cpp - the chart view's value drag beyond single values (vectors set from the
// drag, the tips of the three- and four-value types) and the sector and ring rubber bands.
#include <afxext.h>

#include <cmath>
#include <vector>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGraphDisplay.h"
#include "SRGViewMouse.h"
#include "SRGraphView.h"

TEST(ChartViewDrag, VectorDirectionFromTheDrag) {
  struct Case {
    int nType;
    double dx, dy, dFirst, dSecond;
  } cases[] = {
      {0x2B, 0, 5, 0, 5},       // straight up: bearing 0
      {0x2B, 3, 0, 90, 3},      // to the right: 90
      {0x2B, 0, -2, 180, 2},    // down
      {0x2C, 3, 4, 90 - std::atan2(4.0, 3.0) * 180 / 3.1415926, 10},  // centred arrows: twice the length
      {0x2D, 3, -4, 3, -4},     // displacement: the plain differences
  };
  for (const Case& c : cases) {
    double a = 0, b = 0;
    SRGViewMouse::VectorFromDrag(c.nType, c.dx, c.dy, a, b);
    EXPECT_NEAR(c.dFirst, a, 1e-5) << c.nType << " " << c.dx << " " << c.dy;
    EXPECT_NEAR(c.dSecond, b, 1e-9) << c.nType;
  }
}

TEST(ChartViewDrag, TipShowsEveryValueOfTheType) {
  const double v[4] = {1, 2.5, 3.125, -4};
  struct Case {
    int nCount;
    const char* text;
  } cases[] = {{1, " 1.00 "}, {2, "(1.00, 2.50)"}, {3, "(1.00, 2.50, 3.13)"}, {4, "(1.00, 2.50, 3.13, -4.00)"}, {0, ""}};
  for (const Case& c : cases) EXPECT_EQ(CString(c.text), SRGViewMouse::DragTipText(v, c.nCount)) << c.nCount;
}

// Sector bands span the angles of the two points (clockwise from up) at 0.8 of the half side;
// ring bands the radii of the two points.
TEST(ChartViewDrag, SectorAndRingBands) {
  const RECT rc = {0, 0, 200, 100};  // centre (100, 50), sector radius 40
  std::vector<POINT> pts;
  SRGViewMouse::SectorBand(rc, POINT{150, 50}, POINT{100, 90}, pts);  // right to down: a quarter
  ASSERT_GE(pts.size(), 3u);
  EXPECT_EQ(100, pts[0].x);
  EXPECT_EQ(50, pts[0].y);
  EXPECT_EQ(140, pts[1].x);
  EXPECT_EQ(50, pts[1].y);
  EXPECT_EQ(100, pts.back().x);
  EXPECT_EQ(90, pts.back().y);
  const size_t nSteps = (size_t)std::ceil((std::atan2(40.0, 0.0) + 6.2831852 / 4 - 6.2831852 / 4) / 0.01227184609375);
  EXPECT_EQ(nSteps + 2, pts.size());  // the centre, then the arc in steps of 0.0123 rad
  // The order of the points does not matter; the same point gives one step.
  std::vector<POINT> swapped;
  SRGViewMouse::SectorBand(rc, POINT{100, 90}, POINT{150, 50}, swapped);
  EXPECT_EQ(pts.size(), swapped.size());
  SRGViewMouse::SectorBand(rc, POINT{150, 50}, POINT{150, 50}, pts);
  EXPECT_EQ(3u, pts.size());
  SRGViewMouse::SectorBand(RECT{0, 0, 2, 2}, POINT{0, 0}, POINT{1, 1}, pts);  // radius below 1
  EXPECT_TRUE(pts.empty());
  SRGViewMouse::RingBand(rc, POINT{110, 50}, POINT{100, 80}, pts);
  ASSERT_EQ(720u, pts.size());
  EXPECT_EQ(100, pts[0].x);
  EXPECT_EQ(40, pts[0].y);  // radius 10, starting straight up
  EXPECT_EQ(100, pts[360].x);
  EXPECT_EQ(20, pts[360].y);  // radius 30
}

namespace {

// A bubble chart in a view: X, Y and size in groups 0, 1, 2.
struct DragFrame {
  explicit DragFrame(int nType) {
    frame = new CFrameWnd;
    frame->Create(NULL, "chart drag", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 340));
    view = new SRGraphView;
    view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, AFX_IDW_PANE_FIRST, NULL);
    SRGraph* g = view->GetGraph();
    d = new SRGraphDisplay;
    g->AddComponent(d);
    d->SetGraphKind(nType, 0x0F);
    d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
    d->SetMinimum(0), d->SetMaximum(10), d->SetMinimum2(0), d->SetMaximum2(10);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
  }
  ~DragFrame() { frame->DestroyWindow(); }
  POINT HitOf(int nGroup, int nIndex) {
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < 300; y += 2)
      for (int x = 0; x < 400; x += 2) {
        SRGraphFeedback* p = view->GetGraph()->HitTest(x, y);
        if (p != NULL && p->GetGroup() == nGroup && p->GetIndex() == nIndex) sx += x, sy += y, n++;
      }
    return n > 0 ? POINT{sx / n, sy / n} : POINT{-1, -1};
  }
  CFrameWnd* frame;
  SRGraphView* view;
  SRGraphDisplay* d;
};

}  // namespace

// Dragging a bubble moves its centre and the tip shows its three values, the size unchanged.
TEST(ChartViewDrag, BubbleDragTipShowsThreeValues) {
  DragFrame f(0x29);
  SRGraph* g = f.view->GetGraph();
  g->SetValue(0, 0, 5, 0), g->SetValue(0, 1, 5, 0), g->SetValue(0, 2, 1.5, 0);
  f.view->SetDragTips(1);
  f.view->Invalidate();
  f.view->UpdateWindow();
  const POINT a = f.HitOf(0, 0);
  ASSERT_GE(a.x, 0);
  f.view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  f.view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x + 20, a.y - 20));
  ASSERT_TRUE(f.view->GetTip().IsShown());
  const double x = g->GetGroup(0, 0)->GetAt(0, 0)->GetValue(0), y = g->GetGroup(1, 0)->GetAt(0, 0)->GetValue(0);
  EXPECT_GT(x, 5.0);
  EXPECT_GT(y, 5.0);
  CString expected;
  expected.Format("(%.2f, %.2f, %.2f)", x, y, 1.5);
  EXPECT_EQ(expected, f.view->GetTip().GetText());
  f.view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(a.x + 20, a.y - 20));
}

// With the scaled-vector option the drag is measured on the screen: on an X axis of 0..100 and
// a Y axis of 0..10 in a wider than tall area, a drag up and to the right by the same number of
// pixels gives a bearing of 45 degrees, which the axis units would not.
TEST(ChartViewDrag, ScaledVectorsFollowTheScreen) {
  for (int bScaled = 0; bScaled < 2; bScaled++) {
    DragFrame f(0x2B);
    f.d->SetMaximum2(100);
    f.d->SetScaledVectors(bScaled);
    f.view->SetDragEnabled(1);
    SRGraph* g = f.view->GetGraph();
    g->SetValue(0, 0, 50, 0), g->SetValue(0, 1, 5, 0), g->SetValue(0, 2, 90, 0), g->SetValue(0, 3, 1, 0);
    f.view->Invalidate();
    f.view->UpdateWindow();
    const POINT end = f.HitOf(2, 0);  // the arrow's end answers for the direction member
    ASSERT_GE(end.x, 0) << bScaled;
    const POINT start = f.HitOf(0, 0);
    ASSERT_GE(start.x, 0) << bScaled;
    f.view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    f.view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 30, start.y - 30));
    f.view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x + 30, start.y - 30));
    const double bearing = g->GetGroup(2, 0)->GetAt(0, 0)->GetValue(0);
    if (bScaled)
      EXPECT_NEAR(45.0, bearing, 3.0);
    else
      EXPECT_GT(std::fabs(bearing - 45.0), 20.0);
  }
}
