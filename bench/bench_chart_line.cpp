// Chart line display: one group of 1,000, 100,000 and 1,000,000 points set through the chart
// and drawn as a line display (graph type 0x01) of 800 x 600 pixels into a memory DC.
// Prints the time per point to fill and to draw; the draw covers the data scan, the range
// rounding, the frame and the lines themselves, once with every point drawn and once with
// the line thinned to about one point per pixel column (extra options bit 28), whose time per
// point should fall as the points grow. Sequential group access keeps the scan
// at one list step per point, so the figures should stay flat. Then the same points drawn in
// a compound display (index scale, decimal scale, ticks and grid lines on two axes) with a
// legend of groups: the layout time (everything but the data scan) is printed apart from the
// data scan, and should stay nearly the same from 1,000 to 1,000,000 points, since scales are
// bounded by their room, not by the points. The layout is timed twice: once right after the
// data scan (the caches then hold the scanned points, not the chart's layout state) and as the
// best of 50 repeated passes (warm). A control pass at 1,000 points first sweeps 256 MB of
// other memory: its cold layout costs what the cold one at 1,000,000 points does, which shows
// that the cold figure follows the state of the caches, not the point count. Never checked.
#include <afxwin.h>

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "SRGCompoundDisplay.h"
#include "SRGraphDisplay.h"
#include "SRGraphLegend.h"
#include "SRGraphLib.h"
#include "BenchWin.h"

namespace {

using benchwin::Now;

void Bench(int n, bool bThin) {
  SRGraph graph;
  SRGraphDisplay* d = new SRGraphDisplay;
  graph.AddComponent(d);
  d->SetGraphKind(0x01, 0x01);
  d->SetLogicalRect(0, 0, 800, 600);
  if (bThin) d->GetStyle()->m_nStateWord |= 1 << 28;
  const double t0 = Now();
  for (int i = 0; i < n; i++) graph.SetValue(i, 0, (i % 977) * 0.25 - 40.0, 0);
  const double t1 = Now();
  HDC hScreen = ::GetDC(NULL);
  CDC dc;
  dc.Attach(::CreateCompatibleDC(hScreen));
  HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 800, 600);
  ::ReleaseDC(NULL, hScreen);
  HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
  graph.SetBuffered(0);
  graph.Draw(&dc, NULL);
  const double t2 = Now();
  ::SelectObject(dc.m_hDC, hOld);
  ::DeleteObject(hBitmap);
  const double ns = 1e9 / n;
  printf("%9d points%s: fill %7.1f ns, draw %7.1f ns per point (value axis %g..%g)\n", n, bThin ? ", thinned" : "",
         (t1 - t0) * ns, (t2 - t1) * ns,
         d->ValueRange().m_dMin, d->ValueRange().m_dMax);
}

// Reads and writes a large buffer so that the caches hold none of the chart afterwards.
void SweepCaches() {
  static std::vector<char> s_junk(256u << 20, 1);
  for (size_t k = 0; k < s_junk.size(); k += 64) s_junk[k]++;
}

// One layout pass of the compound display's output pass: scales, ticks, grid lines, titles and
// watcher limits of the four axes, without scanning the data.
void LayoutPass(SRGCompoundDisplay* cd) {
  cd->OnPreDraw();
  SRGAxisManager* axes[4] = {cd->GetBottomAxis(), cd->GetTopAxis(), cd->GetLeftAxis(), cd->GetRightAxis()};
  for (SRGAxisManager* a : axes) a->OnPreDraw();
}

void BenchCompound(int n, bool bSweep) {
  SRGraph graph;
  for (int i = 0; i < n; i++) graph.SetValue(i, 0, (i % 977) * 0.25 - 40.0, 0);
  graph.SetGroupLabel(0, "Load", 0);
  SRGCompoundDisplay* cd =
      static_cast<SRGCompoundDisplay*>(graph.CreateComponent(SRG_TYPE_COMPOUND_DISPLAY, 0, 0, 0, 0, 0, 0x01, 0x02));
  cd->SetLogicalRect(0, 0, 800, 540);
  SRGraphLegend* legend = static_cast<SRGraphLegend*>(graph.CreateComponent(SRG_TYPE_LEGEND, 0, 0, 0, 0, 0, 0, 0));
  legend->SetLogicalRect(0, 540, 800, 600);
  HDC hScreen = ::GetDC(NULL);
  CDC dc;
  dc.Attach(::CreateCompatibleDC(hScreen));
  HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 800, 600);
  ::ReleaseDC(NULL, hScreen);
  HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
  graph.SetBuffered(0);
  const double t0 = Now();
  graph.Draw(&dc, NULL);
  const double t1 = Now();
  // The data scan alone, as the compound display runs it in its layout pass.
  SRGDisplayBase* d = cd->GetLeftAxis()->GetDisplay();
  d->SetFilledA(0);
  d->SetFilledB(0);
  d->PrepareData();
  const double t2 = Now();
  if (bSweep) SweepCaches();
  // The layout alone, first right after the scan, then warm.
  cd->SetDrawingPass(1);
  const double t2b = Now();
  LayoutPass(cd);
  const double t3 = Now();
  double dWarm = 1e9;
  for (int rep = 0; rep < 50; rep++) {
    const double a = Now();
    LayoutPass(cd);
    dWarm = std::min(dWarm, Now() - a);
  }
  ::SelectObject(dc.m_hDC, hOld);
  ::DeleteObject(hBitmap);
  printf("%9d points in a compound display%s: draw %8.2f ms, data scan %8.2f ms, layout %6.3f ms (warm %6.3f ms)\n",
         n, bSweep ? " after a 256 MB sweep" : "", (t1 - t0) * 1e3, (t2 - t1) * 1e3, (t3 - t2b) * 1e3, dWarm * 1e3);
}

}  // namespace

int main() {
  for (bool bThin : {false, true})
    for (int n : {1000, 100000, 1000000}) Bench(n, bThin);
  for (int n : {1000, 100000, 1000000}) BenchCompound(n, false);
  BenchCompound(1000, true);
  return 0;
}
