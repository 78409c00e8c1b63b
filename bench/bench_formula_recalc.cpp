// Formula recalculation: a change to the first cell of a chain (each cell = the one above + 1)
// and of a block (each cell = left + upper), then one row inserted above the cells, at
// 10,000, 30,000 and 100,000 cells (the chain also at 300,000). Prints the time per cell;
// never fails on a time. The chain's recalculation is also timed warm, as the median of nine
// repeats: its cost per cell follows where the cells live (the caches at 10,000 cells, main
// memory from 100,000 on), and the 300,000-cell figure shows whether it keeps growing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "GXFormulaSheet.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Report(const char* what, int n, double s) {
  std::printf("%-28s %7d cells %9.3f ms %8.3f us/cell\n", what, n, s * 1000, s * 1e6 / n);
}

void Chain(int n) {
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  int h = s.GetEngineHandle();
  GXStoreNumber(h, 1, 0, 0);
  char f[32];
  for (int r = 2; r <= n; ++r) {
    std::snprintf(f, sizeof(f), "=A%d+1", r - 1);
    GXStoreFormula(h, r, 0, f);
  }
  s.Recalc(TRUE);
  auto t0 = std::chrono::steady_clock::now();
  GXStoreNumber(h, 1, 0, 1);
  GXAddChangedRange(h, GXMakeRange(1, 0, 1, 0, true));
  s.Recalc(FALSE);
  Report("chain recalc", n, Seconds(t0));
  std::vector<double> warm;
  for (int k = 0; k < 9; ++k) {
    t0 = std::chrono::steady_clock::now();
    GXStoreNumber(h, 1, 0, 2 + k);
    GXAddChangedRange(h, GXMakeRange(1, 0, 1, 0, true));
    s.Recalc(FALSE);
    warm.push_back(Seconds(t0));
  }
  std::sort(warm.begin(), warm.end());
  Report("chain recalc, warm", n, warm[warm.size() / 2]);
  t0 = std::chrono::steady_clock::now();
  s.StoreInsertRows(1, 1);
  s.Recalc(FALSE);
  Report("chain insert row + recalc", n, Seconds(t0));
}

void Block(int n) {
  int cols = 100, rows = n / cols;
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  int h = s.GetEngineHandle();
  // A1 is the one constant; the first row reads its left, the first column its upper
  // neighbour, every other cell left + upper.
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < cols; ++c) {
      std::string t;
      if (r == 1 && c == 0) {
        GXStoreNumber(h, r, c, 1);
        continue;
      }
      if (c > 0) t = std::string("=") + GXColumnLetters(c - 1) + std::to_string(r);
      if (r > 1) t += std::string(t.empty() ? "=" : "+") + GXColumnLetters(c) + std::to_string(r - 1);
      GXStoreFormula(h, r, c, t.c_str());
    }
  s.Recalc(TRUE);
  auto t0 = std::chrono::steady_clock::now();
  GXStoreNumber(h, 1, 0, 2);
  GXAddChangedRange(h, GXMakeRange(1, 0, 1, 0, true));
  s.Recalc(FALSE);
  Report("block recalc", n, Seconds(t0));
  t0 = std::chrono::steady_clock::now();
  s.StoreInsertRows(1, 1);
  s.Recalc(FALSE);
  Report("block insert row + recalc", n, Seconds(t0));
}

}  // namespace

int main() {
  for (int n : {10000, 30000, 100000}) {
    Chain(n);
    Block(n);
  }
  Chain(300000);
  return 0;
}
