// Benchmark: the linked-system CSV export of 10,000 and 100,000 jobs with two assigned rows
// each (per job), and the capability selection dialog opened over 5,000 and 50,000
// capability rows with 20 resources unchecked and applied (per capability row). Both should
// grow linearly.
//
// Every figure but the times is the same on every run: the jobs start at fixed times and the
// export's "today" is fixed, and the data sets are made in a fresh folder (map files left by
// an earlier run under the same process id would be opened with their records: the resource
// table then held every resource twice, and the dialog's first 20 list entries named 10
// resources instead of 20). QV_BENCH_FOLDER names the folder instead of the temporary one;
// the files stay there after the run.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "AfxDateText.h"
#include "BenchWin.h"
#include "CDlgIRCEdit.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQStoreSettings.h"
#include "CQZvExport.h"
#include "QVStoreOpen.h"

namespace {
using benchwin::Now;

std::string g_folder;

// "Today" of the export and the jobs' times: fixed, so that the jobs the export takes (up to
// tomorrow 00:00) do not depend on the hour the benchmark runs.
const __time64_t kNow = AfxLocalTime64(2026, 12, 1, 10, 0, 0);

// The export's files and the data sets' map files of the folder.
void RemoveFiles(CQVelkm& master, CQVelkd& plan) {
  master.DeleteFiles(g_folder.c_str());
  plan.DeleteFiles(g_folder.c_str());
  char sz[16];
  for (int p = 0; p < 20; ++p) {
    snprintf(sz, sizeof(sz), "\\P%02d.csv", p);
    DeleteFileA((g_folder + sz).c_str());
  }
  DeleteFileA((g_folder + "\\IMP-CSV.bat").c_str());
}

template <size_t N>
void Put(char (&f)[N], const char* s) {
  memset(f, 0, N);
  const size_t n = strlen(s);
  memcpy(f, s, n < N - 1 ? n : N - 1);
}

void RunExport(CQVelkm& master, CQVelkd& plan, CQMapKeyM& mkeys, CQMapKeyD& pkeys, int nJobs) {
  CString err;
  plan.GrowTable("JOB", nJobs, err);
  plan.GrowTable("ASSIGNRESOURCE", nJobs * 2, err);
  plan.m_job.RemoveAll();
  plan.m_assignresource.RemoveAll();
  const __time64_t t0 = kNow - 86400;
  for (int i = 0; i < nJobs; ++i) {
    _job j = {};
    char sz[64];
    snprintf(sz, sizeof(sz), "L%06d:P%02d:1", i, i % 20);
    Put(j.JOBCODE, sz);
    snprintf(sz, sizeof(sz), "L%06d", i);
    Put(j.LOTCODE, sz);
    snprintf(sz, sizeof(sz), "P%02d", i % 20);
    Put(j.PROCESSCODE, sz);
    Put(j.ITEMCODE, "ITEM");
    Put(j.FIXEDFLAG, "U");
    j.JOBSTART = t0 + i;
    j.JOBEND = t0 + i + 60;
    j.QTY = 1.5;
    plan.m_job.Add(j);
    for (const char* res : {"R1", "R2"}) {
      _assignresource a = {};
      Put(a.JOBCODE, j.JOBCODE);
      Put(a.RESCODE, res);
      plan.m_assignresource.Add(a);
    }
  }
  pkeys.Rebuild(-1);
  QVZvOptions o;
  CQZvExport::DefaultMasks(o.masks);
  o.strUser = "2";
  o.strWorkflow = "N";
  o.strFolder = g_folder.c_str();
  o.strImportPrefix = "REM ";
  o.tNow = kNow;
  CQZvExport x;
  const double t = Now();
  const QVZvResult r = x.Run(o, plan, pkeys, master, mkeys);
  const double dt = Now() - t;
  printf("export     %7d jobs: %.3f us per job; %d lines, %.1f ms in all%s\n", nJobs, dt * 1e6 / nJobs, r.nLines,
         dt * 1e3, r.strError.IsEmpty() ? "" : " (failed)");
}

void RunCapability(CQVelkm& master, int nRows, bool bPrint = true) {
  CString err;
  master.GrowTable("ABILITY", nRows + 64, err);
  master.m_ability.RemoveAll();
  for (int i = 0; i < nRows; ++i) {
    _ability a = {};
    char sz[32];
    snprintf(sz, sizeof(sz), "I%05d", i / 50);
    Put(a.ITEMCODE, i < 100 ? "ITEM" : sz);
    snprintf(sz, sizeof(sz), "R%d", i % 50 + 1);
    Put(a.RESCODE, sz);
    a.RESCOMBI = 100;
    a.CAPACITY = 1;
    master.m_ability.Add(a);
  }
  CDlgIRCEdit dlg(&master);
  dlg.m_strItem = "ITEM";
  dlg.m_nCombi = 100;
  const double t = Now();
  if (!dlg.Create(209, NULL)) {
    if (!bPrint) return;
  printf("capability %7d rows: the dialog did not open\n", nRows);
    return;
  }
  const double tOpen = Now() - t;
  const HWND h = dlg.m_hWnd;
  const double t1 = Now();
  for (int i = 0; i < 20; ++i) dlg.m_lists[0].SetCheck(i, 0);
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(1357, CLBN_CHKCHANGE), (LPARAM)dlg.m_lists[0].m_hWnd);
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(1359, BN_CLICKED), (LPARAM)GetDlgItem(h, 1359));
  const double tApply = Now() - t1;
  dlg.DestroyWindow();
  if (!bPrint) return;
  printf("capability %7d rows: open %.3f us, 20 unchecks %.3f us per row; %d rows removed%s\n", nRows,
         tOpen * 1e6 / nRows, tApply * 1e6 / nRows, nRows - master.m_ability.GetCount(),
         dlg.m_bApplied ? "" : " (not applied)");
}

}  // namespace

int main() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const char* pszFolder = getenv("QV_BENCH_FOLDER");
  g_folder = pszFolder && *pszFolder ? pszFolder : std::string(temp) + "qvbench_zv_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(g_folder.c_str(), NULL);
  QVStoreSettings().nNamingMode = 1;
  CQVelkm master;
  CQVelkd plan;
  RemoveFiles(master, plan);  // a fresh start: no records of an earlier run
  CQMapKeyM masterKeys;
  CQMapKeyD planKeys;
  CString err;
  if (QVOpenDataSets(master, plan, masterKeys, planKeys, TRUE, g_folder.c_str(), GetCurrentProcessId(), nullptr, err) != 0) {
    fprintf(stderr, "cannot open the data sets: %s\n", (LPCSTR)err);
    return 1;
  }
  master.GrowTable("RESOURCE", 64, err);
  for (int i = 1; i <= 50; ++i) {
    _resource r = {};
    char sz[16];
    snprintf(sz, sizeof(sz), "R%d", i);
    Put(r.RESCODE, sz);
    Put(r.RESTYPE, i > 45 ? "S" : "M");
    master.m_resource.Add(r);
  }
  masterKeys.Rebuild(-1);
  for (int n : {10000, 100000}) RunExport(master, plan, masterKeys, planKeys, n);
  master.GrowTable("ITEM", 4, err);
  _item it = {};
  Put(it.ITEMCODE, "ITEM");
  Put(it.ITEMTYPE, "P");
  master.m_item.Add(it);
  RunCapability(master, 500, false);  // the first dialog of the process pays for its classes and fonts
  for (int n : {5000, 50000}) RunCapability(master, n);
  master.CloseAll();
  plan.CloseAll();
  if (!pszFolder || !*pszFolder) {  // a folder named by the caller keeps the files to look at
    RemoveFiles(master, plan);
    RemoveDirectoryA(g_folder.c_str());
  }
  return 0;
}
