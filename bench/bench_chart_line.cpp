// Chart line display: one group of 1,000, 100,000 and 1,000,000 points set through the chart
// and drawn as a line display (graph type 0x01) of 800 x 600 pixels into a memory DC.
// Prints the time per point to fill and to draw; the draw covers the data scan, the range
// rounding and whatever routines the line display has. Sequential group access keeps the scan
// at one list step per point, so the figures should stay flat. Never checked.
#include <afxwin.h>

#include <stdio.h>

#include "SRGraphDisplay.h"
#include "SRGraphLib.h"

namespace {

double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)s_freq.QuadPart;
}

void Bench(int n) {
  SRGraph graph;
  SRGraphDisplay* d = new SRGraphDisplay;
  graph.AddComponent(d);
  d->SetGraphKind(0x01, 0x01);
  d->SetLogicalRect(0, 0, 800, 600);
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
  printf("%9d points: fill %7.1f ns, draw %7.1f ns per point (value axis %g..%g)\n", n, (t1 - t0) * ns, (t2 - t1) * ns,
         d->ValueRange().m_dMin, d->ValueRange().m_dMax);
}

}  // namespace

int main() {
  for (int n : {1000, 100000, 1000000}) Bench(n);
  return 0;
}
