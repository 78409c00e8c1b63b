// Writing and reading grid layouts whose cell data holds 1,000, 10,000 and 100,000 stored
// cell styles (100 columns a row, every style with a value, an interior and a font). Prints
// microseconds per style for writing and for reading (best of three runs); the figures are
// for reading, never checked.
#include <afx.h>

#include <stdio.h>

#include <memory>
#include <vector>

#include "GXData.h"
#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "GXStylesMap.h"
#include "BenchWin.h"

namespace {

using benchwin::Now;

void Bench(DWORD nStyles) {
  CGXGridParam param;
  CGXStylesMap* map = new CGXStylesMap;
  map->CreateStandardStyles();
  param.SetStylesMap(map, TRUE);
  CGXData* data = new CGXData;
  param.SetData(data, TRUE);
  const DWORD nCols = 100;
  CGXStyle s;
  s.SetInterior(RGB(255, 255, 200)).SetFont(CGXFont().SetBold(TRUE)).SetBaseStyle(map->m_wStyleStandard);
  for (DWORD i = 0; i < nStyles; ++i) {
    CString v;
    v.Format("%lu", (unsigned long)i);
    s.SetValue(v);
    data->StoreStyleRowCol(i / nCols + 1, i % nCols + 1, &s, gxOverride, gxCellStyles);
  }
  // The best of three runs: the machine is shared, and the figures should show the work.
  double bestWrite = 1e30, bestRead = 1e30;
  std::vector<BYTE> bytes;
  bool ok = true;
  for (int run = 0; run < 3; ++run) {
    double t0 = Now();
    bytes = GXWriteGridLayout(param);
    double t1 = Now();
    std::unique_ptr<CGXGridParam> back(GXReadGridLayout(bytes.data(), bytes.size()));
    double t2 = Now();
    ok = ok && back != nullptr;
    if (t1 - t0 < bestWrite) bestWrite = t1 - t0;
    if (t2 - t1 < bestRead) bestRead = t2 - t1;
  }
  printf("%7lu styles  %9lu bytes  write %6.2f us/style  read %6.2f us/style%s\n", (unsigned long)nStyles,
         (unsigned long)bytes.size(), bestWrite * 1e6 / nStyles, bestRead * 1e6 / nStyles, ok ? "" : "  (read failed)");
}

}  // namespace

int main() {
  GXEnableDocSerialize();
  GXEnableVX5CompatibleSerialize();
  for (DWORD n : {1000u, 10000u, 100000u}) Bench(n);
  return 0;
}
