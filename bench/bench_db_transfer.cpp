// Database load and save of the plan data store: RESOURCEPLAN rows (the largest table)
// written and read back, row by row and with arrays, on the data sources named on the
// command line; rows per second at each size. Run through bench_db_transfer.sh, which makes
// the data sources (SQLite, and PostgreSQL where a server can be started) and measures the
// sqlite3 tool's own CSV import of the same rows as the ceiling.
//
//   bench_db_transfer <label> <dsn> <user> <password> <owner> <rows> [<rows> ...] [-rowmode-max <rows>]
//                     [-save-array <rows>] [-load-array <rows>]
//
// Row-mode transfers are skipped above -rowmode-max rows (default 100000): they make one
// ODBC call per value. The array transfers take 100 rows per insert and 1000 per fetch, the
// tuning values' defaults, unless -save-array and -load-array say otherwise. The figures are
// for reading; nothing is checked against a time.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}

// Processor seconds of the process so far (user and kernel, the driver's included): beside
// the wall time, a figure that other work on a busy machine disturbs less.
double Cpu() {
  FILETIME tCreate, tExit, tKernel, tUser;
  if (!GetProcessTimes(GetCurrentProcess(), &tCreate, &tExit, &tKernel, &tUser)) return 0.0;
  const auto seconds = [](const FILETIME& f) {
    return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e7;
  };
  return seconds(tKernel) + seconds(tUser);
}

void Quiet(LPCSTR) {}  // the daily log is not what is measured

// A new folder for the data sets under QV_BENCH_TEMP (the script's work folder) or the
// temporary folder.
std::string MakeFolder() {
  char temp[MAX_PATH];
  const char* pszTemp = getenv("QV_BENCH_TEMP");
  if (pszTemp != nullptr && *pszTemp) snprintf(temp, sizeof(temp), "%s\\", pszTemp);
  else GetTempPathA(MAX_PATH, temp);
  char name[MAX_PATH + 64];
  snprintf(name, sizeof(name), "%sqvbench_xfer_%lu", temp, GetCurrentProcessId());
  CreateDirectoryA(name, nullptr);
  return name;
}

// Resource-plan rows as a scheduling run leaves them: working periods and job bookings.
void FillPlans(CQVelkd& plan, int nRows) {
  CString err;
  plan.GrowTable("RESOURCEPLAN", nRows, err);
  CQShmTable<_resourceplan>& t = plan.m_resourceplan;
  for (int i = 0; i < nRows; ++i) {
    _resourceplan* p = t.GetAt(i);
    memset(p, 0, sizeof(*p));
    p->TYPE[0] = "WLMN"[i % 4];
    p->STATUS[0] = "SEUR"[i % 4];
    snprintf(p->RESCODE, sizeof(p->RESCODE), "RES%04d", i % 500);
    if (i % 4) snprintf(p->JOBCODE, sizeof(p->JOBCODE), "LOT%06d:001:P%02d:1:%04d", i / 40, i % 20, i % 7);
    p->RESDATETIME = 1700000000 + static_cast<__time64_t>(i) * 60;
    p->RESQTY = (i % 9) * 0.25;
    p->TOTALQTY = 480.0 - (i % 480);
    p->RESPOS = i % 3;
  }
  *t.m_pCount = nRows;
  *t.m_pModified = 1;
}

void SetSaveTables(int nValue) {
  CQRegistry reg;
  if (reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1)) reg.WriteDword("SaveTables", nValue);
}

void Report(const char* label, const char* what, int nRows, double seconds, double cpu, int nResult) {
  printf("%-12s %-18s %9d rows  %8.3f s  %10.0f rows/s  cpu %7.3f s%s\n", label, what, nRows, seconds,
         seconds > 0 ? nRows / seconds : 0.0, cpu, nResult == 1 ? "" : "  (FAILED)");
  fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: bench_db_transfer <label> <dsn> <user> <password> <owner> <rows>... [-rowmode-max n]\n");
    return 2;
  }
  const char* label = argv[1];
  std::vector<int> sizes;
  int nRowModeMax = 100000;
  int nSaveArray = 100;
  int nLoadArray = 1000;
  for (int i = 6; i < argc; ++i) {
    if (strcmp(argv[i], "-rowmode-max") == 0 && i + 1 < argc) nRowModeMax = atoi(argv[++i]);
    else if (strcmp(argv[i], "-save-array") == 0 && i + 1 < argc) nSaveArray = atoi(argv[++i]);
    else if (strcmp(argv[i], "-load-array") == 0 && i + 1 < argc) nLoadArray = atoi(argv[++i]);
    else sizes.push_back(atoi(argv[i]));
  }
  char szSave[32], szLoad[32];
  snprintf(szSave, sizeof(szSave), "save (array %d)", nSaveArray);
  snprintf(szLoad, sizeof(szLoad), "load (array %d)", nLoadArray);
  CQStoreSettings& s = QVStoreSettings();
  s.strDataSource = argv[2];
  s.strUser = argv[3];
  s.strPassword = argv[4];
  s.strOwner = argv[5];
  s.nNamingMode = 1;
  s.pfnWriteLog = &Quiet;
  const std::string folder = MakeFolder();
  const int nResourcePlanBit = 1 << (30 - 1);  // save number 30

  for (int nRows : sizes) {
    CQVelkm master;
    CQVelkd plan;
    CQMapKeyM masterKeys;
    CQMapKeyD planKeys;
    CString err;
    if (QVOpenDataSets(master, plan, masterKeys, planKeys, TRUE, folder.c_str(), GetCurrentProcessId(), nullptr, err) != 0) {
      fprintf(stderr, "cannot open the data sets: %s\n", (LPCSTR)err);
      return 1;
    }
    CQDBAccess access(s.strDataSource, s.strUser, s.strPassword, s.strOwner, 1);
    access.BuildTableCatalog(nullptr, master, plan, err, 1);
    FillPlans(plan, nRows);
    CDatabase db;
    CString msg;
    const bool bRowMode = nRows <= nRowModeMax;
    for (int pass = bRowMode ? 0 : 1; pass < 2; ++pass) {
      const bool bArray = pass == 1;
      SetSaveTables(nResourcePlanBit);
      double t0 = Now(), c0 = Cpu();
      int r = bArray ? access.WriteDBFromMemArray(db, 0, nSaveArray, msg, 0) : access.WriteDBFromMem(db, msg, 0);
      Report(label, bArray ? szSave : "save (rows)", nRows, Now() - t0, Cpu() - c0, r);
      plan.m_resourceplan.RemoveAll();
      master.m_updatestatus.RemoveAll();
      t0 = Now();
      c0 = Cpu();
      r = bArray ? access.WriteMemFromDBArray(db, nLoadArray, msg, 1, 1) : access.WriteMemFromDB(db, msg, 1, 1);
      Report(label, bArray ? szLoad : "load (rows)", nRows, Now() - t0, Cpu() - c0, r);
      if (plan.m_resourceplan.GetCount() != nRows) printf("  loaded %d rows\n", plan.m_resourceplan.GetCount());
    }
    QVCloseDataSets(master, plan);
    plan.DeleteFiles(folder.c_str());
    master.DeleteFiles(folder.c_str());
  }
  RemoveDirectoryA(folder.c_str());
  return 0;
}
