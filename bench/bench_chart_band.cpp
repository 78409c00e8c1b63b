// Chart band printing: a chart of 500 shapes (filled, framed, shadowed) printed on 600-dpi
// pages 5,100 dots wide and 3,300 and 6,600 lines high, in 128-line bands and in one pass.
// Each run is a child process of its own so that its peak memory is its own. The page is a
// real one: a 24-bit bitmap of the page's size that the print fills. Prints the time per band
// (bands) or per page (one pass), the peak working set, and the peak less the page's own
// bytes (what the printing itself held). Band printing keeps one band bitmap whatever the page
// height, so that last figure should stay within about 1.1x between the heights and its time
// per band flat. Never checked.
#include <afxwin.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "SRGraph.h"
#include "BenchWin.h"

namespace {

const int kPageWidth = 5100;
const int kShapes = 500;
int g_nPageHeight = 3300;
HDC g_hPrinter = NULL;

using benchwin::Now;

// The printer: 600 dpi and the page size.
int PrinterCaps(HDC hAttribDC, int nIndex) {
  if (hAttribDC != g_hPrinter) return ::GetDeviceCaps(hAttribDC, nIndex);
  switch (nIndex) {
    case LOGPIXELSX: case LOGPIXELSY: return 600;
    case HORZRES: return kPageWidth;
    case VERTRES: return g_nPageHeight;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    default: return ::GetDeviceCaps(hAttribDC, nIndex);
  }
}

void FillChart(SRGraph& chart) {
  for (int i = 0; i < kShapes; i++) {
    SRGraphComponent* p = new SRGraphComponent;
    p->GetStyle()->m_nFrameWord = (i % 2 ? 0x200 : 0x100) | 0x10 | (1 + i % 7);
    p->GetStyle()->m_crColour1 = RGB(i * 7 % 256, 128, 255 - i % 256);
    p->GetStyle()->m_crColour2 = RGB(255, 255, 255);
    const int x = (i * 397) % (kPageWidth - 400), y = (int)((long long)i * (g_nPageHeight - 300) / kShapes);
    p->SetLogicalRect(x, y, x + 300, y + 200);
    chart.AddComponent(p);
  }
}

// One run in this process: prints "<seconds> <bands> <peak bytes> <page bytes>".
int RunChild(bool bBands, int nHeight) {
  g_nPageHeight = nHeight;
  benchwin::PrinterPage page(kPageWidth, nHeight);
  if (!page.IsValid()) return 1;
  g_hPrinter = page.GetDC();
  CDC printer;
  printer.Attach(g_hPrinter);
  printer.m_bPrinting = TRUE;
  SRGraphSetCapsProc(PrinterCaps);
  SRGraph chart;
  FillChart(chart);
  chart.SetBandPrinting(bBands);
  const double t0 = Now();
  chart.Draw(&printer, NULL);
  const double t = Now() - t0;
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
  printf("%f %d %llu %llu\n", t, bBands ? (nHeight + 127) / 128 : 1, (unsigned long long)pmc.PeakWorkingSetSize,
         page.Bytes());
  printer.Detach();
  return 0;
}

bool RunParent(bool bBands, int nHeight, double& dSeconds, int& nBands, unsigned long long& nPeak,
               unsigned long long& nPage) {
  char szExe[MAX_PATH];
  ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
  char szCmd[MAX_PATH + 64];
  snprintf(szCmd, sizeof szCmd, "\"%s\" --child %d %d", szExe, bBands ? 1 : 0, nHeight);
  SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
  HANDLE hRead, hWrite;
  if (!::CreatePipe(&hRead, &hWrite, &sa, 0)) return false;
  ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = hWrite;
  si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi;
  if (!::CreateProcessA(NULL, szCmd, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) return false;
  ::CloseHandle(hWrite);
  char buf[256] = "";
  DWORD n = 0, nTotal = 0;
  while (nTotal < sizeof buf - 1 && ::ReadFile(hRead, buf + nTotal, sizeof buf - 1 - nTotal, &n, NULL) && n > 0) nTotal += n;
  buf[nTotal] = 0;
  ::WaitForSingleObject(pi.hProcess, INFINITE);
  ::CloseHandle(pi.hProcess);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(hRead);
  return sscanf(buf, "%lf %d %llu %llu", &dSeconds, &nBands, &nPeak, &nPage) == 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "--child") == 0) return RunChild(atoi(argv[2]) != 0, atoi(argv[3]));
  printf("chart printing, %d shapes, page %d dots wide at 600 dpi\n", kShapes, kPageWidth);
  printf("%-8s %7s %6s %14s %14s %18s\n", "mode", "lines", "bands", "ms per band", "peak MB", "peak less page MB");
  for (int bBands = 1; bBands >= 0; bBands--) {
    for (int nHeight : {3300, 6600}) {
      double t = 0;
      int nBands = 0;
      unsigned long long nPeak = 0, nPage = 0;
      if (!RunParent(bBands != 0, nHeight, t, nBands, nPeak, nPage)) {
        printf("%-8s %7d  (run failed)\n", bBands ? "bands" : "one pass", nHeight);
        continue;
      }
      printf("%-8s %7d %6d %14.3f %14.1f %18.1f\n", bBands ? "bands" : "one pass", nHeight, nBands, t * 1000.0 / nBands,
             nPeak / 1048576.0, (nPeak > nPage ? nPeak - nPage : 0) / 1048576.0);
    }
  }
  return 0;
}
