// Benchmark: the Parameter View over generated definitions of 1,000 and 10,000 rows (groups
// of 50 rows, every row bound to its own SCHEDULEPARAM record): InitParamView (read, panes,
// trees, grid fill) and ReloadParameters, in microseconds per row. The grid is sized once per
// fill, so the figures per row should stay level between the sizes. Nothing is checked
// against a time.
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>

#include "BenchParamSet.h"
#include "CParamWnd.h"
#include "CQMapKeyM.h"
#include "QVGridStart.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (f == NULL) return;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

double Micros(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void Run(int nRows) {
  BenchParamSet set;
  if (!BenchOpenParamSet(set, "bench_param_view", nRows, 10000, true)) return;
  CQVelkm& master = set.master;
  CQVelkd& plan = set.plan;
  const char* folder = set.folder.c_str();
  const std::string& text = set.text;
  CQMapKeyM keys;
  keys.Attach(&master, -1);
  const std::string strFolder = folder;
  WriteFile(strFolder + "\\ParamSched7.qvd", text);
  WriteFile(strFolder + "\\ParamGantt7.qvd", "");
  WriteFile(strFolder + "\\ParamGraph7.qvd", "");

  CFrameWnd* pFrame = new CFrameWnd;
  pFrame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700));
  double dInit = 0, dReload = 1e300;
  {
    CParamWnd view;
    view.Create(pFrame, IDD_QVP_PARAM_VIEW, 0x40001424 | WS_VISIBLE, 0x10F61, AFX_IDW_CONTROLBAR_FIRST + 32);
    view.SetMaster(&master, &keys);
    const auto t0 = std::chrono::steady_clock::now();
    view.InitParamView(folder);
    dInit = Micros(t0);
    for (int rep = 0; rep < 3; rep++) {
      const auto t1 = std::chrono::steady_clock::now();
      view.ReloadParameters();
      const double us = Micros(t1);
      if (us < dReload) dReload = us;
    }
    printf("rows %6d  grid rows %6lu  init %10.0f us  %.3f us/row  reload %10.0f us  %.3f us/row\n", nRows,
           view.Grid().GetRowCount(), dInit, dInit / nRows, dReload, dReload / nRows);
    view.DestroyWindow();
  }
  pFrame->DestroyWindow();
  for (const char* name : {"ParamSched7.qvd", "ParamGantt7.qvd", "ParamGraph7.qvd"}) DeleteFileA((strFolder + "\\" + name).c_str());
  plan.CloseAll();
  master.CloseAll();
  master.DeleteFiles(folder);
  plan.DeleteFiles(folder);
  RemoveDirectoryA(folder);
}

}  // namespace

int main() {
  QVStartGridComponent();
  Run(1000);
  Run(10000);
  return 0;
}
