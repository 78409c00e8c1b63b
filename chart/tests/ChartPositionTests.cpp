// ChartPositionTests.cpp - the read-out tip's placement and size, bounded formatting, and data
// positions under a point (radar spokes, bar slots, margins around the data area).
#include <afxwin.h>

#include <string>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGraphDisplay.h"
#include "SRGraphPosition.h"
#include "SRGraphTip.h"
#include "WinPump.h"

namespace {

RECT WindowRect(CWnd& w) {
  RECT rc;
  ::GetWindowRect(w.GetSafeHwnd(), &rc);
  return rc;
}

// A display whose data rectangle is fixed, over a chart with data.
struct PositionScene {
  PositionScene(int nType, int nIndexes, int nGroups) {
    d = new SRGraphDisplay;
    graph.AddComponent(d);
    d->SetGraphKind(nType, 0x01);
    d->SetDataRect(100, 100, 300, 300, 1);
    for (int g = 0; g < nGroups; g++)
      for (int i = 0; i < nIndexes; i++) graph.SetValue(i, g, 10.0 * (i + 1), 0);
    graph.SetBuffered(0);
    graph.Draw(canvas.DC(), NULL);
  }
  ChartCanvas canvas{400, 400, false};
  SRGraph graph;
  SRGraphDisplay* d;
};

}  // namespace

TEST(ChartTip, PlacementSizeAndBoundedText) {
  SRGraphTip tip;
  tip.SetTimeout(0);
  const int cx = ::GetSystemMetrics(SM_CXSCREEN);
  tip.ShowTip("one\ntwo\nthree", 200, 300, NULL);
  ASSERT_TRUE(tip.IsShown());
  RECT rc = WindowRect(tip);
  const SIZE size = SRGraphTip::MeasureTip("one\ntwo\nthree");
  const SIZE one = SRGraphTip::MeasureTip("one");
  EXPECT_EQ(3 * (one.cy - 4 * ::GetSystemMetrics(SM_CYBORDER)) + 4 * ::GetSystemMetrics(SM_CYBORDER), size.cy);
  EXPECT_EQ(200, rc.left);
  EXPECT_EQ(300 - size.cy - 5, rc.top);
  EXPECT_EQ(size.cy, rc.bottom - rc.top);
  // Near the right edge it opens to the left, inside the top below the point.
  tip.ShowTip("edge", cx - 5, 3, NULL);
  rc = WindowRect(tip);
  const SIZE edge = SRGraphTip::MeasureTip("edge");
  EXPECT_EQ(cx - 5 - edge.cx, rc.left);
  EXPECT_EQ(3 + edge.cy + 5, rc.top);
  // Moving the mouse over it hides it.
  tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_FALSE(tip.IsShown());
  EXPECT_FALSE(::IsWindow(tip.GetSafeHwnd()));
  const std::string longText(3000, 'x');
  tip.FormatTip(10, 400, NULL, "%s", longText.c_str());
  EXPECT_EQ(1023, tip.GetText().GetLength());
  tip.HideTip();
  // A time-out hides it by its timer.
  tip.SetTimeout(50);
  tip.ShowTip("timed", 100, 400, NULL);
  EXPECT_TRUE(PumpUntil([&] { return !tip.IsShown(); }));
}

TEST(ChartPosition, RadarSpokesBarSlotsAndMargins) {
  PositionScene radar(0x17, 4, 1);
  // Straight above the centre is spoke 0, to its right spoke 1.
  SRGraphPosition above(&radar.graph, 200, 150, NULL);
  EXPECT_EQ(1, above.GetKind());
  EXPECT_EQ(SRG_POS_ANGULAR, above.GetOrientation());
  ASSERT_TRUE(above.HasIndex());
  EXPECT_EQ(0, above.GetIndex());
  SRGraphPosition right(&radar.graph, 250, 200, NULL);
  EXPECT_EQ(1, right.GetIndex());
  EXPECT_TRUE(right.HasValue());
  // 15 pixels outside the data area still counts; 25 does not.
  SRGraphPosition inside(&radar.graph, 315, 200, NULL);
  EXPECT_EQ(1, inside.GetKind());
  SRGraphPosition outside(&radar.graph, 325, 200, NULL);
  EXPECT_EQ(0, outside.GetKind());
  EXPECT_FALSE(outside.HasIndex());
  EXPECT_TRUE(outside.GetDisplay() == NULL);
  // Standing bars: slot and group, and the value from the height.
  PositionScene bars(0x03, 4, 2);
  SRGraphPosition slot(&bars.graph, 100 + 50 + 30, 200, NULL);
  EXPECT_EQ(1, slot.GetIndex());
  EXPECT_EQ(1, slot.GetGroup());
  EXPECT_TRUE(slot.HasValue());
  // Two displays under the point.
  SRGraphDisplay* second = new SRGraphDisplay;
  bars.graph.AddComponent(second);
  second->SetGraphKind(0x03, 0x01);
  second->SetDataRect(150, 150, 250, 250, 1);
  SRGraphPosition both(&bars.graph, 200, 200, NULL);
  EXPECT_EQ(2, both.GetKind());
  ASSERT_TRUE(both.GetDisplayList() != NULL);
  EXPECT_EQ(2, (int)both.GetDisplayList()->GetCount());
  EXPECT_EQ(bars.d, both.GetDisplay());
}

TEST(ChartPosition, ObjectStackOwnsWhatIsLeft) {
  CObStack* stack = new CObStack;
  EXPECT_TRUE(stack->Pop() == NULL);
  SRGZoom* a = new SRGZoom;
  a->m_scaleA.Update(3);
  stack->Push(a);
  stack->Push(new SRGZoom);
  CObject* top = stack->Pop();
  EXPECT_NE(a, top);
  delete top;
  EXPECT_EQ(3.0, static_cast<SRGZoom*>(stack->GetHead())->GetScaleA().m_dMax);
  delete stack;  // deletes the record left on it
}
