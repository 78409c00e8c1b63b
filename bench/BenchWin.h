// BenchWin.h - what the window benchmarks share: a monotonic clock, the thread's processor
// time, pumping the thread's messages, the median and the mean of repeated calls in
// microseconds, and a printer page to print into.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace benchwin {

inline double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)s_freq.QuadPart;
}

inline void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Median microseconds of one call of op over n calls: the machine is shared, and the
// median shows the cost of the work rather than of the neighbours.
template <class Op>
double Median(int n, Op op) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    const double t0 = Now();
    op(i);
    v.push_back((Now() - t0) * 1e6);
  }
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Processor seconds this thread has used (user and kernel): what a loaded machine does not
// stretch, counted in the system's ticks (take it over a second or more of work).
inline double ThreadCpuSeconds() {
  FILETIME ftCreate, ftExit, ftKernel, ftUser;
  if (!::GetThreadTimes(::GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser)) return 0;
  auto seconds = [](const FILETIME& ft) {
    return (double)(((unsigned long long)ft.dwHighDateTime << 32) | ft.dwLowDateTime) * 1e-7;
  };
  return seconds(ftKernel) + seconds(ftUser);
}

// Microseconds per call of op over n calls.
template <class Op>
double PerCall(int n, Op op) {
  const double t0 = Now();
  for (int i = 0; i < n; ++i) op(i);
  return (Now() - t0) * 1e6 / n;
}

// A printer page in memory: a memory DC holding a 24-bit bitmap of the page's full size, so
// that what a print draws lands on real pixels (a real page, not a small sink that clips
// everything away). Blank() whitens it, as a printer's new page is.
class PrinterPage {
public:
  PrinterPage(int cx, int cy) : m_cx(cx), m_cy(cy) {
    m_hDC = ::CreateCompatibleDC(NULL);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    m_hBitmap = ::CreateDIBSection(m_hDC, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    m_hOld = m_hBitmap != NULL ? ::SelectObject(m_hDC, m_hBitmap) : NULL;
    Blank();
  }
  ~PrinterPage() {
    if (m_hOld != NULL) ::SelectObject(m_hDC, m_hOld);
    if (m_hBitmap != NULL) ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
  }
  PrinterPage(const PrinterPage&) = delete;
  PrinterPage& operator=(const PrinterPage&) = delete;
  bool IsValid() const { return m_hBitmap != NULL; }
  HDC GetDC() const { return m_hDC; }
  void Blank() { ::PatBlt(m_hDC, 0, 0, m_cx, m_cy, WHITENESS); }
  // The page's own bytes (rows padded to four bytes).
  unsigned long long Bytes() const { return (unsigned long long)((m_cx * 3 + 3) & ~3) * (unsigned long long)m_cy; }

private:
  int m_cx, m_cy;
  HDC m_hDC;
  HBITMAP m_hBitmap;
  HGDIOBJ m_hOld = NULL;
};

}  // namespace benchwin
