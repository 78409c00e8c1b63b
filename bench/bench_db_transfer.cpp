// Database load and save of the plan data store: RESOURCEPLAN rows (the largest table)
// written and read back, row by row and with arrays, on the data sources named on the
// command line; rows per second at each size. Run through bench_db_transfer.sh, which makes
// the data sources (SQLite, and PostgreSQL where a server can be started) and measures the
// sqlite3 tool's own CSV import of the same rows as the ceiling.
//
//   bench_db_transfer <label> <dsn> <user> <password> <owner> <rows> [<rows> ...] [-rowmode-max <rows>]
//
// Row-mode transfers are skipped above -rowmode-max rows (default 100000): they make one
// ODBC call per value. The figures are for reading; nothing is checked against a time.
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

void Quiet(LPCSTR) {}  // the daily log is not what is measured

std::string MakeFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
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

void Report(const char* label, const char* what, int nRows, double seconds, int nResult) {
  printf("%-12s %-18s %9d rows  %8.3f s  %10.0f rows/s%s\n", label, what, nRows, seconds,
         seconds > 0 ? nRows / seconds : 0.0, nResult == 1 ? "" : "  (FAILED)");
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
  for (int i = 6; i < argc; ++i) {
    if (strcmp(argv[i], "-rowmode-max") == 0 && i + 1 < argc) nRowModeMax = atoi(argv[++i]);
    else sizes.push_back(atoi(argv[i]));
  }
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
      double t0 = Now();
      int r = bArray ? access.WriteDBFromMemArray(db, 0, 100, msg, 0) : access.WriteDBFromMem(db, msg, 0);
      Report(label, bArray ? "save (array 100)" : "save (rows)", nRows, Now() - t0, r);
      plan.m_resourceplan.RemoveAll();
      master.m_updatestatus.RemoveAll();
      t0 = Now();
      r = bArray ? access.WriteMemFromDBArray(db, 1000, msg, 1, 1) : access.WriteMemFromDB(db, msg, 1, 1);
      Report(label, bArray ? "load (array 1000)" : "load (rows)", nRows, Now() - t0, r);
      if (plan.m_resourceplan.GetCount() != nRows) printf("  loaded %d rows\n", plan.m_resourceplan.GetCount());
    }
    QVCloseDataSets(master, plan);
    plan.DeleteFiles(folder.c_str());
    master.DeleteFiles(folder.c_str());
  }
  RemoveDirectoryA(folder.c_str());
  return 0;
}
