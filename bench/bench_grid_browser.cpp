// The record browser over fake sources of 10,000 and 1,000,000 records, with a known and an
// unknown record count. Each figure is time per unit; printed, never checked.
//   1. Open (initial update and first paint) and one screen (60 x 20 cells) painted into a
//      memory DC with the grid scrolled to its middle, in three variants: plain; row styles
//      with a chain of three base styles; a custom height on every row.
//   2. Scrolling: 20 x SB_PAGEDOWN from the middle, time per step.
//   3. Sorting by one text and one number field: the browser's share, storing a precomputed
//      order through the row index map (StoreMoveDataRows); time per record.
//   4. Memory: private bytes an open plain browser (known count) holds after opening,
//      painting and scrolling, each size in a fresh process of its own (the program starts
//      itself with "-memory n"), so that no heap freed by an earlier run hides what it takes;
//      per record, the growth from 10,000 to 1,000,000 records; and the map a sort adds.
#include <afxwin.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchWin.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXStylesMap.h"
#include "QvFakeRecords.h"

namespace {

enum Variant { kPlain, kRowStyles, kHeights };
const char* const kVariantNames[] = {"plain", "row styles (3-level base chain)", "custom height on every row"};

// Alternate rows take the last style of a chain of three base styles.
class CBenchBrowser : public CQvFakeBrowserWnd {
public:
  CBenchBrowser(CQvFakeRecordSource* p, Variant v) : CQvFakeBrowserWnd(p), m_variant(v) {}
  BOOL OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR pszPending) override {
    // Sixty columns on screen: the ten fields repeat across them.
    const BOOL b = CQvFakeBrowserWnd::OnLoadCellStyle(nRow, nCol > 10 ? 1 + (nCol - 1) % 10 : nCol, style, pszPending);
    if (m_variant == kRowStyles && nRow > 0 && m_nLevel3 != 0) style.SetBaseStyle((nRow & 1) ? m_nLevel3 : m_nLevel2);
    return b;
  }
  void MakeChain() {
    CGXStylesMap* pMap = GetParam()->GetStylesMap();
    CGXStyle s1, s2, s3;
    s1.SetInterior(RGB(240, 248, 255));
    const WORD n1 = pMap->RegisterStyle("Bench Level 1", s1);
    s2.SetBaseStyle(n1).SetTextColor(RGB(0, 0, 128));
    m_nLevel2 = pMap->RegisterStyle("Bench Level 2", s2);
    s3.SetBaseStyle(m_nLevel2).SetHorizontalAlignment(DT_RIGHT);
    m_nLevel3 = pMap->RegisterStyle("Bench Level 3", s3);
  }
  Variant m_variant;
  WORD m_nLevel2 = 0, m_nLevel3 = 0;
};

SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof pmc;
  return ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc) ? pmc.PagefileUsage : 0;
}

SIZE_T PeakPrivateBytes() {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof pmc;
  return ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc) ? pmc.PeakPagefileUsage : 0;
}

const int kCols = 60;
const int kCx = kCols * 20 + 22 + 4, kCy = 21 * 20 + 8;

struct Host {
  CWnd frame;
  CQvFakeRecordSource source;
  std::unique_ptr<CBenchBrowser> grid;
  Host(DWORD nRecords, BOOL bKnown, Variant v) : source(nRecords, bKnown) {
    frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, kCx, kCy, NULL, NULL);
    grid.reset(new CBenchBrowser(&source, v));
  }
  // Makes the window and runs the initial update; answers its microseconds. The variant's
  // styles and heights are set up afterwards, untimed.
  double Open() {
    const double t0 = benchwin::Now();
    grid->CreateOn(&frame, CRect(0, 0, kCx, kCy), WS_VSCROLL | WS_HSCROLL);
    grid->GetParam()->GetData()->StoreColCount(kCols);
    grid->SetDefaultColWidth(20, 0);
    const double us = (benchwin::Now() - t0) * 1e6;
    if (grid->m_variant == kRowStyles) grid->MakeChain();
    if (grid->m_variant == kHeights) {
      const DWORD nRows = source.GetRecords() + 1;
      for (DWORD r = 1; r <= nRows; ++r) grid->StoreRowHeight(r, 18 + (int)(r % 5));
    }
    grid->UpdateScrollbars(TRUE, FALSE);
    return us;
  }
  ~Host() {
    grid->DestroyWindow();
    frame.DestroyWindow();
  }
};

void PaintInto(CBenchBrowser& g, CDC& mem) { g.OnGridDraw(&mem); }

// Prints one line of figures; answers the private bytes held while the browser was open.
double BenchOpenAndPaint(DWORD nRecords, BOOL bKnown, Variant v) {
  const SIZE_T nBefore = PrivateBytes();
  Host h(nRecords, bKnown, v);
  CClientDC screen(NULL);
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, kCx, kCy);
  CBitmap* pOld = mem.SelectObject(&bmp);
  double open = h.Open();
  const double t0 = benchwin::Now();
  PaintInto(*h.grid, mem);
  open += (benchwin::Now() - t0) * 1e6;
  // The middle of what is known: with an unknown count the browser learns it on the way.
  h.grid->SetCurrentCell(nRecords / 2, 1, 0);
  h.grid->SetTopRow(nRecords / 2, 0);
  const double paint = benchwin::Median(30, [&](int) { PaintInto(*h.grid, mem); });
  const double page = benchwin::PerCall(20, [&](int) { ::SendMessageA(h.grid->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0); });
  mem.SelectObject(pOld);
  const SIZE_T nAfter = PrivateBytes();
  printf("%-9lu %-7s %-32s open+first paint %9.1f us | screen %lux%lu %7.1f us | SB_PAGEDOWN %7.1f us/step",
         (unsigned long)nRecords, bKnown ? "known" : "unknown", kVariantNames[v], open,
         h.grid->GetLastVisibleCol() - h.grid->GetLeftCol() + 1, h.grid->GetLastVisibleRow() - h.grid->GetTopRow() + 1,
         paint, page);
  printf("\n");
  return (double)nAfter - (double)nBefore;
}

void BenchSort(DWORD nRecords, BOOL bKnown) {
  Host h(nRecords, bKnown, kPlain);
  h.Open();
  h.grid->OnTestRowColAvailable((DWORD)-2, 0);
  // The order a sort by field 1 (text) and field 2 (number) gives, computed beforehand.
  std::vector<std::pair<std::string, long>> keys(nRecords);
  for (DWORD i = 0; i < nRecords; ++i)
    keys[i] = std::make_pair(CQvFakeRecordSource::ComputedField(i, 1), atol(CQvFakeRecordSource::ComputedField(i, 2).c_str()));
  std::vector<DWORD> idx(nRecords);
  for (DWORD i = 0; i < nRecords; ++i) idx[i] = i;
  std::stable_sort(idx.begin(), idx.end(), [&](DWORD a, DWORD b) { return keys[a] < keys[b]; });
  CDWordArray order;
  order.SetSize(nRecords);
  for (DWORD i = 0; i < nRecords; ++i) order[i] = idx[i];
  keys.clear();
  keys.shrink_to_fit();
  const SIZE_T nBefore = PrivateBytes();
  const double t0 = benchwin::Now();
  const BOOL bOk = h.grid->StoreMoveDataRows(CGXRange().SetRows(1, nRecords), order);
  const double us = (benchwin::Now() - t0) * 1e6;
  const SIZE_T nAfter = PrivateBytes();
  printf("%-9lu %-7s sort (text, number) through the index map: %s %.3f us/record, map %.2f bytes/record\n",
         (unsigned long)nRecords, bKnown ? "known" : "unknown", bOk ? "" : "FAILED", us / nRecords,
         nAfter > nBefore ? (double)(nAfter - nBefore) / nRecords : 0.0);
}

// Runs "-memory n" in a child process; answers the bytes it held, or -1.
double HeldInChild(DWORD nRecords) {
  char szExe[MAX_PATH];
  ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
  char szCmd[MAX_PATH + 64];
  snprintf(szCmd, sizeof szCmd, "\"%s\" -memory %lu", szExe, (unsigned long)nRecords);
  SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
  HANDLE hRead, hWrite;
  if (!::CreatePipe(&hRead, &hWrite, &sa, 0)) return -1;
  ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = hWrite;
  si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi;
  if (!::CreateProcessA(NULL, szCmd, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) {
    ::CloseHandle(hRead);
    ::CloseHandle(hWrite);
    return -1;
  }
  ::CloseHandle(hWrite);
  std::string out;
  char buf[512];
  DWORD n = 0;
  while (::ReadFile(hRead, buf, sizeof buf, &n, NULL) && n > 0) out.append(buf, n);
  ::WaitForSingleObject(pi.hProcess, INFINITE);
  ::CloseHandle(pi.hProcess);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(hRead);
  const size_t at = out.rfind("held ");
  return at == std::string::npos ? -1 : atof(out.c_str() + at + 5);
}

// Page Down alone on one size, for a profiler of that size: a browser of nRecords records with
// a custom height on every row pages down nSteps times from a quarter of its rows, going back
// there (untimed) after every 4,000 rows, so that every size pages through the same number of
// rows and never meets its end.
void BenchPageDownOnly(DWORD nRecords, int nSteps) {
  Host h(nRecords, TRUE, kHeights);
  h.Open();
  const DWORD nStart = nRecords / 4;
  h.grid->SetTopRow(nStart, 0);
  double us = 0, cpu = 0;
  for (int i = 0; i < nSteps; ++i) {
    if (h.grid->GetTopRow() >= nStart + 4000) h.grid->SetTopRow(nStart, 0);
    const double c0 = benchwin::ThreadCpuSeconds();
    const double t0 = benchwin::Now();
    ::SendMessageA(h.grid->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    us += (benchwin::Now() - t0) * 1e6;
    cpu += (benchwin::ThreadCpuSeconds() - c0) * 1e6;
  }
  // The thread's processor time beside the wall clock: the wall time of a step is mostly the
  // window system's round trips, which other work on a busy machine stretches.
  printf("%-9lu custom height on every row: %d x SB_PAGEDOWN from a quarter, %.1f us/step, thread cpu %.1f us/step\n",
         (unsigned long)nRecords, nSteps, nSteps > 0 ? us / nSteps : 0.0, nSteps > 0 ? cpu / nSteps : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  GXInitGrid();
  if (argc == 4 && strcmp(argv[1], "-pagedown") == 0) {
    BenchPageDownOnly((DWORD)strtoul(argv[2], NULL, 10), atoi(argv[3]));
    return 0;
  }
  if (argc == 3 && strcmp(argv[1], "-memory") == 0) {
    // One size in a fresh process: a first small browser makes what every grid shares.
    BenchOpenAndPaint(1000, TRUE, kPlain);
    const double held = BenchOpenAndPaint((DWORD)strtoul(argv[2], NULL, 10), TRUE, kPlain);
    printf("held %.0f\n", held);
    return 0;
  }
  // A first browser makes what every grid shares once (fonts, caches, module data), so that
  // the figures below show what a browser holds per record.
  BenchOpenAndPaint(1000, TRUE, kPlain);
  printf("(warm-up above)\n");
  const SIZE_T nStart = PeakPrivateBytes();
  for (BOOL bKnown : {TRUE, FALSE})
    for (DWORD n : {10000UL, 1000000UL})
      for (Variant v : {kPlain, kRowStyles, kHeights}) BenchOpenAndPaint(n, bKnown, v);
  for (BOOL bKnown : {TRUE, FALSE})
    for (DWORD n : {10000UL, 1000000UL}) BenchSort(n, bKnown);
  // What an open browser holds, each size in a fresh process (the fake source's own records
  // are computed, not stored, so all of it is the browser's).
  const double held10k = HeldInChild(10000), held1m = HeldInChild(1000000);
  if (held10k < 0 || held1m < 0) {
    printf("plain, known count, memory: (child run failed)\n");
  } else {
    printf("plain, known count, held while open: %.1f KB at 10,000 records, %.1f KB at 1,000,000; "
           "%.2f bytes per record from 10,000 to 1,000,000\n",
           held10k / 1024.0, held1m / 1024.0, (held1m - held10k) / 990000.0);
  }
  printf("peak private bytes beyond start: %.1f MB\n", (double)(PeakPrivateBytes() - nStart) / (1024.0 * 1024.0));
  return 0;
}
