// ChartRecordingDisplay.h - a data display that records what its routines ask the drawing
// primitives for (shapes, decorated lines, plain lines, polygons) instead of drawing, and a
// scene that draws one display of fixed data rectangle and value limits without frame.
#pragma once

#include <afxwin.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ChartDrawSupport.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"

const double kBarMissing = std::numeric_limits<double>::quiet_NaN();

struct BarShapeCall {
  RECT rc;
  int nGroup, nIndex, nKind;
  COLORREF crFill;
};

struct BarLineCall {
  POINT a, b;
  int nMode;
};

// Records what the routines ask the primitives to draw instead of drawing it.
class BarRecordingDisplay : public SRGraphDisplay {
public:
  std::vector<BarShapeCall> shapes;
  std::vector<BarLineCall> segments, lines;
  std::vector<std::vector<POINT>> polygons;

  void DrawShape(int l, int t, int r, int b, int g, int i, SRGraphStyle* s, int k, SRGraphData*) override {
    shapes.push_back({RECT{l, t, r, b}, g, i, k, s != NULL ? s->m_crColour1 : CLR_INVALID});
  }
  void DrawDecoratedLine(int x1, int y1, int x2, int y2, SRGraphStyle*, int nMode, SRGraphData*) override {
    segments.push_back({POINT{x1, y1}, POINT{x2, y2}, nMode});
  }
  void DrawLine(int x1, int y1, int x2, int y2, SRGraphStyle*, int, int, int) override {
    lines.push_back({POINT{x1, y1}, POINT{x2, y2}, 0});
  }
  void FillPolygon(POINT* p, int n, SRGraphStyle*, int) override { polygons.emplace_back(p, p + n); }
  // Only what the data routine asks for counts (not the component's own interior).
  void DrawData() override {
    polygons.clear();
    SRGraphDisplay::DrawData();
  }
  void DrawValueLabel(int, int, SRGraphData*) override {}
};

// A display with a fixed data rectangle and fixed value limits, without frame and labels.
template <class Display>
struct BarLineScene {
  BarLineScene(int nType, RECT rc, double dLow, double dHigh, int cx = 420, int cy = 420) : canvas(cx, cy, false) {
    d = new Display;
    graph.AddComponent(d);
    d->SetGraphKind(nType, 0x02);
    d->SetLogicalRect(0, 0, cx, cy);
    d->SetDataRect(rc.left, rc.top, rc.right, rc.bottom, 1);
    d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_NO_AXES | SRG_DISPLAY_FIXED_RANGE;
    d->SetMinimum(dLow);
    d->SetMaximum(dHigh);
    graph.SetBuffered(0);
  }
  void Values(int nGroup, std::initializer_list<double> values) {
    int i = 0;
    for (double v : values) {
      graph.SetValue(i, nGroup, std::isnan(v) ? 0.0 : v, 0);
      if (std::isnan(v)) graph.GetGroup(nGroup, 0)->GetAt(i, 0)->SetNull(1);
      i++;
    }
  }
  void Draw() { graph.Draw(canvas.DC(), NULL); }
  ChartCanvas canvas;
  SRGraph graph;
  Display* d;
};
using BarScene = BarLineScene<BarRecordingDisplay>;

