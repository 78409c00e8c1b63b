// Chart tiling: a bar chart whose fixed rectangle spans 1, 4 and 16 printer pages (1 x 1,
// 2 x 2, 4 x 4 pages of 4,800 x 6,600 dots at 600 dpi) printed page by page through the
// scrolling chart view into a page-sized memory bitmap with the printing flag (whitened
// before each page, outside the timing). Prints the time per page; tiling draws the whole
// chart once per page, clipped by the page, so the time per page should stay within about
// 1.2x from 1 to 16 pages. Never checked.
#include <afxext.h>

#include <stdio.h>

#include "BenchWin.h"
#include "SRGScrollView.h"
#include "SRGraphDisplay.h"
#include "SRGraphTitle.h"

namespace {

const int kTilePageWidth = 4800, kTilePageHeight = 6600;
HDC g_hTilePrinter = NULL;

double TileNow() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)s_freq.QuadPart;
}

int TilePrinterCaps(HDC hAttribDC, int nIndex) {
  if (hAttribDC != g_hTilePrinter) return ::GetDeviceCaps(hAttribDC, nIndex);
  switch (nIndex) {
    case LOGPIXELSX: case LOGPIXELSY: return 600;
    case HORZRES: return kTilePageWidth;
    case VERTRES: return kTilePageHeight;
    default: return ::GetDeviceCaps(hAttribDC, nIndex);
  }
}

void FillTileChart(SRGraph& chart) {
  SRGraphTitle* pTitle = new SRGraphTitle;
  pTitle->SetLogicalRect(0, 0, 100, 8);
  pTitle->SetText("Tiled chart", 2);
  chart.AddComponent(pTitle);
  SRGraphDisplay* pDisplay = new SRGraphDisplay;
  pDisplay->SetLogicalRect(2, 10, 98, 98);
  chart.AddComponent(pDisplay);
  for (int g = 0; g < 4; g++)
    for (int i = 0; i < 40; i++) chart.SetValue(i, g, 10 + (i * 37 + g * 11) % 90, 0);
}

// Prints every page of a chart spanning n x n pages; returns the seconds per page.
double PrintTiles(int n) {
  benchwin::PrinterPage page(kTilePageWidth, kTilePageHeight);
  if (!page.IsValid()) return 0;
  g_hTilePrinter = page.GetDC();
  CDC printer;
  printer.Attach(g_hTilePrinter);
  printer.m_bPrinting = TRUE;
  SRGRAPH_CAPS_PROC pfnOld = SRGraphSetCapsProc(TilePrinterCaps);
  SRGraph chart;
  FillTileChart(chart);
  ::SetRect(&chart.m_rcFixed, 0, 0, n * kTilePageWidth, n * kTilePageHeight);
  chart.m_nUseFixedRect = 1;
  SREScrollView view;
  view.SetGraph(&chart);
  CPrintInfo info;
  view.OnBeginPrinting(&printer, &info);
  const UINT nPages = info.GetMaxPage();
  double t = 0;
  for (UINT p = 1; p <= nPages; p++) {
    page.Blank();
    const double t0 = TileNow();
    info.m_nCurPage = p;
    const int nSaved = printer.SaveDC();
    view.OnPrepareDC(&printer, &info);
    view.OnDraw(&printer);
    printer.RestoreDC(nSaved);
    t += TileNow() - t0;
  }
  view.OnEndPrinting(&printer, &info);
  SRGraphSetCapsProc(pfnOld);
  printer.Detach();
  g_hTilePrinter = NULL;
  return nPages > 0 ? t / nPages : 0;
}

}  // namespace

int main() {
  PrintTiles(1);  // fonts, pens and shapes cached once
  double dFirst = 0;
  for (int n : {1, 2, 4}) {
    const double dPerPage = PrintTiles(n);
    if (n == 1) dFirst = dPerPage;
    printf("pages %2d: %8.3f ms per page (%.2fx of one page)\n", n * n, dPerPage * 1000,
           dFirst > 0 ? dPerPage / dFirst : 0.0);
  }
  return 0;
}
