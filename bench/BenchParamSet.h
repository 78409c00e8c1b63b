// BenchParamSet.h - the generated master set of the parameter benchmarks: a temporary folder,
// a master set whose SCHEDULEPARAM holds nRows records KP_BENCH000000 .. (type "I", value
// "12") and the text of a planning definition file that binds every row to its own record, in
// groups of 50 rows.
#pragma once

#include <stdio.h>
#include <string.h>

#include <string>

#include "QVStore.h"
#include "QVStoreOpen.h"

struct BenchParamSet {
  CQVelkm master;
  CQVelkd plan;
  std::string folder;  // the temporary folder of the map files and definition files
  std::string text;    // the definition file's text
};

// The table sizes the set is opened with: room for the largest size a benchmark runs.
inline int& BenchParamCapacity() {
  static int n = 0;
  return n;
}

inline int BenchParamReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  _tablesize r = {};
  strcpy(r.TABLENAME, "QV_SCHEDULEPARAM");
  r.RECORDCOUNT = BenchParamCapacity();
  rows.Add(r);
  return 1;
}

// Opens the set in a folder named after pszName, the process and nRows, with room for
// nCapacity records, and fills it. Rows are "SPIN,0,999", or alternately TEXT and SPIN with
// bMixedKinds. False (reason printed) when the set cannot be opened.
inline bool BenchOpenParamSet(BenchParamSet& set, const char* pszName, int nRows, int nCapacity, bool bMixedKinds) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%s%s_%lu_%d", dir, pszName, GetCurrentProcessId(), nRows);
  CreateDirectoryA(folder, NULL);
  set.folder = folder;
  BenchParamCapacity() = nCapacity;
  CQStoreSettings& s = QVStoreSettings();
  s.nNamingMode = 1;
  s.pMaster = &set.master;
  s.pPlan = &set.plan;
  s.pfnReadTableSize = &BenchParamReadRows;
  CString err;
  const DWORD pid = GetCurrentProcessId();
  if (set.master.OpenHeader(TRUE, folder, pid, err) != 0 || set.plan.Open(TRUE, folder, pid, err) != 0 ||
      set.master.OpenTables(TRUE, folder, pid, err) != 0) {
    printf("cannot open the master set: %s\n", (LPCSTR)err);
    return false;
  }
  set.text.clear();
  for (int i = 0; i < nRows; i++) {
    char key[32];
    snprintf(key, sizeof key, "KP_BENCH%06d", i);
    _scheduleparam r = {};
    strcpy(r.NAME, key);
    strcpy(r.DATA, "12");
    strcpy(r.DATATYPE, "I");
    set.master.m_scheduleparam.Add(r);
    if (i % 50 == 0) set.text += (i ? "}\n" : "") + std::string("N,グループ") + std::to_string(i / 50) + "\n{\n";
    set.text += "R,ラベル" + std::to_string(i) + "," + key + (bMixedKinds && i % 2 == 0 ? ",TEXT\n" : ",SPIN,0,999\n");
  }
  set.text += "}\n";
  return true;
}
