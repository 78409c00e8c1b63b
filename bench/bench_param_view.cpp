// Benchmark: the Parameter View over generated definitions of 1,000 and 10,000 rows (groups
// of 50 rows, every row bound to its own SCHEDULEPARAM record): InitParamView (read, panes,
// trees, grid fill) and ReloadParameters, in microseconds per row. The grid is sized once per
// fill, so the figures per row should stay level between the sizes. Nothing is checked
// against a time.
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>

#include "CParamWnd.h"
#include "CQMapKeyM.h"
#include "QVGridStart.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

int ReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  _tablesize r = {};
  strcpy(r.TABLENAME, "QV_SCHEDULEPARAM");
  r.RECORDCOUNT = 10000;
  rows.Add(r);
  return 1;
}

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
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%sbench_param_view_%lu_%d", dir, GetCurrentProcessId(), nRows);
  CreateDirectoryA(folder, NULL);
  CQVelkm master;
  CQVelkd plan;
  CQStoreSettings& s = QVStoreSettings();
  s.nNamingMode = 1;
  s.pMaster = &master;
  s.pPlan = &plan;
  s.pfnReadTableSize = &ReadRows;
  CString err;
  const DWORD pid = GetCurrentProcessId();
  if (master.OpenHeader(TRUE, folder, pid, err) != 0 || plan.Open(TRUE, folder, pid, err) != 0 ||
      master.OpenTables(TRUE, folder, pid, err) != 0) {
    printf("cannot open the master set: %s\n", (LPCSTR)err);
    return;
  }
  std::string text;
  for (int i = 0; i < nRows; i++) {
    char key[32];
    snprintf(key, sizeof key, "KP_BENCH%06d", i);
    _scheduleparam r = {};
    strcpy(r.NAME, key);
    strcpy(r.DATA, "12");
    strcpy(r.DATATYPE, "I");
    master.m_scheduleparam.Add(r);
    if (i % 50 == 0) text += (i ? "}\n" : "") + std::string("N,グループ") + std::to_string(i / 50) + "\n{\n";
    text += "R,ラベル" + std::to_string(i) + "," + key + (i % 2 ? ",SPIN,0,999\n" : ",TEXT\n");
  }
  text += "}\n";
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
