// Chart data: one group filled by SetValue with 10,000, 100,000 and 1,000,000 values, read
// forward and backward through the data manager, and a dynamic group fed by PushValue.
// Prints nanoseconds per value; the cursors keep sequential access at one list step, so the
// figures should stay flat across the sizes. Never checked.
#include <afx.h>

#include <stdio.h>

#include "SRGraphLib.h"
#include "BenchWin.h"

namespace {

using benchwin::Now;

volatile double g_sink;

void Bench(int n) {
  SRGDataManager m;
  double t0 = Now();
  for (int i = 0; i < n; i++) m.SetValue(i, 0, i * 0.5, 0);
  double t1 = Now();
  double sum = 0;
  for (int i = 0; i < n; i++) sum += m.GetValue(i, 0);
  double t2 = Now();
  for (int i = n - 1; i >= 0; i--) sum += m.GetValue(i, 0);
  double t3 = Now();
  SRGDynamicDataManager d;
  for (int i = 0; i < n; i++) d.PushValue(i, 0, i * 0.5);
  double t4 = Now();
  for (int i = 0; i < n; i++) sum += d.GetValue(i, 0);
  double t5 = Now();
  g_sink = sum;
  const double ns = 1e9 / n;
  printf("%9d values: SetValue %7.1f ns, read forward %6.1f ns, read backward %6.1f ns, "
         "PushValue %6.1f ns, dynamic read %6.1f ns per value\n",
         n, (t1 - t0) * ns, (t2 - t1) * ns, (t3 - t2) * ns, (t4 - t3) * ns, (t5 - t4) * ns);
}

}  // namespace

int main() {
  for (int n : {10000, 100000, 1000000}) Bench(n);
  return 0;
}
