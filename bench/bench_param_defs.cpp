// Reading parameter definition files, at two sizes: generated files of 1,000 and 20,000
// rows (groups of 50 rows, every row bound to its own SCHEDULEPARAM record of a master set
// holding as many records). Times the reader over the file (lines, fields, the key-index
// lookups, the rows and the map) and prints microseconds per row; a level figure between the
// sizes shows linear work. Nothing is checked against a time.
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>

#include "CQMapKeyM.h"
#include "CQParamDefReader.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

int ReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  _tablesize r = {};
  strcpy(r.TABLENAME, "QV_SCHEDULEPARAM");
  r.RECORDCOUNT = 20000;
  rows.Add(r);
  return 1;
}

void Run(int nRows) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%sbench_param_defs_%lu_%d", dir, GetCurrentProcessId(), nRows);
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
    text += "R,ラベル" + std::to_string(i) + "," + key + ",SPIN,0,999\n";
  }
  text += "}\n";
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
