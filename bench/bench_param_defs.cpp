// Reading parameter definition files, at two sizes: generated files of 1,000 and 20,000
// rows (groups of 50 rows, every row bound to its own SCHEDULEPARAM record of a master set
// holding as many records). Times the reader over the file (lines, fields, the key-index
// lookups, the rows and the map) and prints microseconds per row; a level figure between the
// sizes shows linear work. Nothing is checked against a time.
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>

#include "BenchParamSet.h"
#include "CQMapKeyM.h"
#include "CQParamDefReader.h"

namespace {

void Run(int nRows) {
  BenchParamSet set;
  if (!BenchOpenParamSet(set, "bench_param_defs", nRows, 20000, false)) return;
  CQVelkm& master = set.master;
  CQVelkd& plan = set.plan;
  const char* folder = set.folder.c_str();
  const std::string& text = set.text;
  CQMapKeyM keys;
  keys.Attach(&master, -1);
  char path[MAX_PATH + 64];
  snprintf(path, sizeof path, "%s\\ParamSched7.qvd", folder);
  FILE* f = fopen(path, "wb");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);

  const int kRepeats = nRows >= 20000 ? 3 : 20;
  double best = 1e300;
  int nRead = 0;
  for (int rep = 0; rep < kRepeats; rep++) {
    CQParamNode root;
    CQParamMap map;
    CQScheduleParamBinder binder(keys);
    CQParamDefReader reader;
    QVParamDefResult r;
    const auto t0 = std::chrono::steady_clock::now();
    reader.ReadFile(path, root, map, binder, IDS_QVP_PLAN_DEF_MISSING, &r);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (us < best) best = us;
    nRead = r.nRows;
    root.DeleteChildren();
  }
  printf("rows %6d  read %6d  best %10.0f us  %.3f us/row\n", nRows, nRead, best, best / nRows);
  DeleteFileA(path);
  plan.CloseAll();
  master.CloseAll();
  master.DeleteFiles(folder);
  plan.DeleteFiles(folder);
  RemoveDirectoryA(folder);
}

}  // namespace

int main() {
  Run(1000);
  Run(20000);
  return 0;
}
