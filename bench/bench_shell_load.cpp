// The shell's first database read and its save on generated plans: jobs with one assigned
// resource each and about ten resource-plan rows per job. Per row: the transfer of the read,
// the fix-ups after it (assign codes, missing parameters, shifts and weekdays, derived
// parameters), the key-index rebuild and the engine's resume, and the save. Run through
// bench_shell_load.sh, which makes an SQLite data source in naming mode 1.
//
//   bench_shell_load <dsn> <jobs> [<jobs> ...]
//
// Everything it writes (the data sets, the day log under root\data source\...) stays in one
// folder under QV_BENCH_TEMP (the script's work folder) or the temporary folder, removed at
// the end. QV_BENCH_INSTALL names the folder holding the language folder with the parameter
// defaults (the script passes data/param), so that the missing-parameter fix-up reads the real
// defaults; without it that fix-up finds no file and says so.
//
// Figures only; nothing is checked against a time.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "CVELKApp.h"
#include "QVStore.h"
#include "QVStoreOpen.h"
#include "Velk7.h"

namespace {

double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}

void Quiet(LPCSTR) {}

// Deletes a folder with everything under it.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      const std::string full = folder + "\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(full);
      else DeleteFileA(full.c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(folder.c_str());
}

// A new folder under QV_BENCH_TEMP (the script's work folder) or the temporary folder.
std::string MakeFolder() {
  char temp[MAX_PATH];
  const char* pszTemp = getenv("QV_BENCH_TEMP");
  if (pszTemp != nullptr && *pszTemp) snprintf(temp, sizeof(temp), "%s\\", pszTemp);
  else GetTempPathA(MAX_PATH, temp);
  char name[MAX_PATH + 64];
  snprintf(name, sizeof(name), "%sqvbench_shell_%lu", temp, GetCurrentProcessId());
  CreateDirectoryA(name, nullptr);
  return name;
}

// Jobs, one assigned resource each (RESERVE1 in the old form, so the migration runs), and
// ten resource-plan rows per job.
void FillPlans(CQVelkd& plan, int nJobs) {
  CString err;
  plan.GrowTable("JOB", nJobs, err);
  plan.GrowTable("ASSIGNRESOURCE", nJobs, err);
  plan.GrowTable("RESOURCEPLAN", nJobs * 10, err);
  for (int i = 0; i < nJobs; ++i) {
    _job* j = plan.m_job.GetAt(i);
    memset(j, 0, sizeof(*j));
    snprintf(j->JOBCODE, sizeof(j->JOBCODE), "LOT%06d:001:P%02d:1", i / 5, i % 5);
    snprintf(j->LOTCODE, sizeof(j->LOTCODE), "LOT%06d", i / 5);
    snprintf(j->PROCESSCODE, sizeof(j->PROCESSCODE), "P%02d", i % 5);
    snprintf(j->ITEMCODE, sizeof(j->ITEMCODE), "ITEM%05d", i % 997);
    j->QTY = 10;
    j->JOBSTART = 1700000000 + static_cast<__time64_t>(i) * 600;
    _assignresource* a = plan.m_assignresource.GetAt(i);
    memset(a, 0, sizeof(*a));
    memcpy(a->JOBCODE, j->JOBCODE, sizeof(a->JOBCODE));
    snprintf(a->RESCODE, sizeof(a->RESCODE), "RES%04d", i % 500);
    strcpy(a->RESTYPE, "M");
    snprintf(a->RESERVE1, sizeof(a->RESERVE1), "%d", i % 3);
    for (int k = 0; k < 10; ++k) {
      _resourceplan* p = plan.m_resourceplan.GetAt(i * 10 + k);
      memset(p, 0, sizeof(*p));
      p->TYPE[0] = "WLMN"[k % 4];
      p->STATUS[0] = "SEUR"[k % 4];
      memcpy(p->RESCODE, a->RESCODE, sizeof(p->RESCODE));
      memcpy(p->JOBCODE, j->JOBCODE, sizeof(p->JOBCODE));
      p->RESDATETIME = j->JOBSTART + k * 60;
      p->RESQTY = 1;
      p->TOTALQTY = 480.0 - k;
    }
  }
  *plan.m_job.m_pCount = nJobs;
  *plan.m_assignresource.m_pCount = nJobs;
  *plan.m_resourceplan.m_pCount = nJobs * 10;
  for (CQShmTableBase* t : {static_cast<CQShmTableBase*>(&plan.m_job), static_cast<CQShmTableBase*>(&plan.m_assignresource),
                            static_cast<CQShmTableBase*>(&plan.m_resourceplan)})
    *t->m_pModified = 1;
}

void Report(const char* what, int nRows, double seconds) {
  printf("%-26s %9d rows  %8.3f s  %8.3f us/row\n", what, nRows, seconds, nRows ? seconds * 1e6 / nRows : 0.0);
  fflush(stdout);
}

// One fix-up: its whole time in microseconds (they are short, and a per-row figure alone
// would hide a cost that does not grow with the rows).
void ReportMicro(const char* what, int nRows, double seconds) {
  printf("%-26s %9d rows  %10.1f us  %8.4f us/row\n", what, nRows, seconds * 1e6, nRows ? seconds * 1e6 / nRows : 0.0);
  fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bench_shell_load <dsn> <jobs> [<jobs> ...]\n");
    return 2;
  }
  CVELKApp app;
  app.dataSource = argv[1];
  app.userName = "PLANNER";
  app.dataLanguage = 1;
  app.uiLanguage = 1;
  CQStoreSettings& s = QVStoreSettings();
  s.strDataSource = argv[1];
  s.nNamingMode = 1;
  s.pfnWriteLog = &Quiet;
  const std::string folder = MakeFolder();
  // The day log goes to root\data source\owner\data language: root is the bench's folder.
  s.strRoot = folder.c_str();
  if (const char* pszInstall = getenv("QV_BENCH_INSTALL")) app.installFolder = pszInstall;
  printf("parameter defaults from: %s\n", app.installFolder.IsEmpty() ? "(none)" : (LPCSTR)app.installFolder);
  for (int a = 2; a < argc; ++a) {
    const int nJobs = atoi(argv[a]);
    CQVelkm master;
    CQVelkd plan;
    CQMapKeyM masterKeys;
    CQMapKeyD planKeys;
    CString err, msg;
    if (QVOpenDataSets(master, plan, masterKeys, planKeys, TRUE, folder.c_str(), GetCurrentProcessId(), nullptr, err) != 0) {
      fprintf(stderr, "cannot open the data sets: %s\n", (LPCSTR)err);
      return 1;
    }
    app.masterSet = &master;
    app.planSet = &plan;
    app.masterKeys = &masterKeys;
    app.planKeys = &planKeys;
    // A server logs on with the user and password of the environment (bench_shell_load.sh --pg).
    const char* pszUser = getenv("QV_BENCH_USER");
    const char* pszPassword = getenv("QV_BENCH_PASSWORD");
    CQDBAccess access(s.strDataSource, pszUser ? pszUser : "", pszPassword ? pszPassword : "", "", 1);
    access.BuildTableCatalog(nullptr, master, plan, err, 1);
    FillPlans(plan, nJobs);
    const int nRows = nJobs * 12;  // jobs, assigned resources and resource-plan rows
    printf("-- %d jobs\n", nJobs);
    CDatabase db;
    double t0 = Now();
    int r = access.WriteDBFromMemArray(db, 1, 100, msg, 1);
    Report(r == 1 ? "save (array 100)" : "save (FAILED)", nRows, Now() - t0);
    plan.m_job.RemoveAll();
    plan.m_assignresource.RemoveAll();
    plan.m_resourceplan.RemoveAll();
    master.m_updatestatus.RemoveAll();
    t0 = Now();
    r = access.WriteMemFromDBArray(db, 1000, msg, 1, 1);
    Report(r == 1 ? "read transfer (array 1000)" : "read transfer (FAILED)", nRows, Now() - t0);
    const double tFix = Now();
    t0 = tFix;
    app.MigrateAssignCodes();
    ReportMicro("  migrate assign codes", nJobs, Now() - t0);
    t0 = Now();
    app.AddMissingParams();
    ReportMicro("  add missing params", nRows, Now() - t0);
    t0 = Now();
    app.ConvertWeekdayCodes();
    ReportMicro("  convert weekday codes", nRows, Now() - t0);
    Report("fix-ups before indexes", nRows, Now() - tFix);
    t0 = Now();
    planKeys.Rebuild(-1);
    masterKeys.Rebuild(-1);
    Report("key-index rebuild", nRows, Now() - t0);
    t0 = Now();
    app.NormaliseParams();
    Report("derived parameters", nRows, Now() - t0);
    t0 = Now();
    VelkSetupResume(master.GetHeader(), plan.GetHeader());
    Report("engine resume", nRows, Now() - t0);
    app.masterSet = nullptr;
    app.planSet = nullptr;
    app.masterKeys = nullptr;
    app.planKeys = nullptr;
    QVCloseDataSets(master, plan);
    plan.DeleteFiles(folder.c_str());
    master.DeleteFiles(folder.c_str());
  }
  app.log.Close();
  RemoveTree(folder);
  return 0;
}
