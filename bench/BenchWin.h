// BenchWin.h - what the window benchmarks share: a monotonic clock, pumping the thread's
// messages, and the median and the mean of repeated calls in microseconds.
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

// Microseconds per call of op over n calls.
template <class Op>
double PerCall(int n, Op op) {
  const double t0 = Now();
  for (int i = 0; i < n; ++i) op(i);
  return (Now() - t0) * 1e6 / n;
}

}  // namespace benchwin
