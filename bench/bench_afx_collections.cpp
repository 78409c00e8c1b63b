// Collections of the framework layer against the standard containers: filling and
// looking up string keys in CMapStringToPtr and std::unordered_map, appending to and
// indexing CDWordArray and std::vector. Prints nanoseconds per operation at two sizes;
// the figures are for reading, never checked.
#include <afx.h>

#include <stdio.h>

#include <string>
#include <unordered_map>
#include <vector>
#include "BenchWin.h"

namespace {

using benchwin::Now;

// Keeps results alive so the loops are not optimised away.
volatile UINT_PTR g_sink;

UINT HashTableSizeFor(int n) {
  // As the engine sizes its maps: about 1.2 entries' worth of buckets.
  return (UINT)(n * 1.2 + 10) | 1;
}

void BenchMaps(int n) {
  std::vector<CString> keys(n);
  std::vector<std::string> stdKeys(n);
  char buf[32];
  for (int i = 0; i < n; i++) {
    // Spread the numbers so that keys are not generated in hash order.
    sprintf(buf, "JOB%08u-%03d", (unsigned)(i * 2654435761u % 100000000u), i % 997);
    keys[i] = buf;
    stdKeys[i] = buf;
  }

  double t0 = Now();
  CMapStringToPtr map(10);
  map.InitHashTable(HashTableSizeFor(n));
  for (int i = 0; i < n; i++) map.SetAt(keys[i], (void*)(INT_PTR)i);
  double t1 = Now();
  UINT_PTR sum = 0;
  void* v;
  for (int i = n - 1; i >= 0; i--)
    if (map.Lookup(keys[i], v)) sum += (UINT_PTR)v;
  double t2 = Now();
  g_sink = sum;

  std::unordered_map<std::string, void*> um;
  um.reserve(n);
  for (int i = 0; i < n; i++) um[stdKeys[i]] = (void*)(INT_PTR)i;
  double t3 = Now();
  sum = 0;
  for (int i = n - 1; i >= 0; i--) {
    auto it = um.find(stdKeys[i]);
    if (it != um.end()) sum += (UINT_PTR)it->second;
  }
  double t4 = Now();
  g_sink = sum;

  double afxFill = (t1 - t0) * 1e9 / n, afxLook = (t2 - t1) * 1e9 / n;
  double stdFill = (t3 - t2) * 1e9 / n, stdLook = (t4 - t3) * 1e9 / n;
  printf("map    %9d keys  CMapStringToPtr fill %7.1f ns  lookup %7.1f ns | unordered_map fill %7.1f ns  lookup "
         "%7.1f ns | ratio fill %.2f lookup %.2f\n",
         n, afxFill, afxLook, stdFill, stdLook, afxFill / stdFill, afxLook / stdLook);
}

void BenchArrays(int n) {
  double t0 = Now();
  CDWordArray a;
  for (int i = 0; i < n; i++) a.Add((DWORD)i);
  double t1 = Now();
  UINT_PTR sum = 0;
  for (int i = 0; i < n; i++) sum += a[i];
  double t2 = Now();
  g_sink = sum;

  std::vector<DWORD> v;
  for (int i = 0; i < n; i++) v.push_back((DWORD)i);
  double t3 = Now();
  sum = 0;
  for (int i = 0; i < n; i++) sum += v[i];
  double t4 = Now();
  g_sink = sum;

  double afxAdd = (t1 - t0) * 1e9 / n, afxIdx = (t2 - t1) * 1e9 / n;
  double stdAdd = (t3 - t2) * 1e9 / n, stdIdx = (t4 - t3) * 1e9 / n;
  printf("array  %9d elems CDWordArray     add  %7.2f ns  index  %7.2f ns | vector        add  %7.2f ns  index  "
         "%7.2f ns | ratio add %.2f index %.2f\n",
         n, afxAdd, afxIdx, stdAdd, stdIdx, afxAdd / stdAdd, afxIdx / stdIdx);
}

}  // namespace

int main() {
  BenchMaps(100000);
  BenchMaps(1000000);
  BenchArrays(1000000);
  BenchArrays(10000000);
  return 0;
}
