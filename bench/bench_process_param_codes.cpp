// Benchmark: the code operations of the Process Parameter View over a master set holding
// 10,000 PROCESSPARAM records (100 codes of 100 rows), with definitions of 100, 1,000 and
// 3,000 rows and a defaults file naming every row: Add of a new code (every value from the
// defaults file; the table starts full, so the Add grows it, once) and Edit of that code to
// another (the rekeying pass), in microseconds per definition row. The defaults file is read
// once per operation, so the figures per row should stay level between the sizes. Nothing is
// checked against a time.
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>

#include "CQMapKeyM.h"
#include "CQProcessParamCodes.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

const int kStored = 10000;

int ReadSizes(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  _tablesize r = {};
  strcpy(r.TABLENAME, "QV_PROCESSPARAM");
  r.RECORDCOUNT = kStored;
  rows.Add(r);
  strcpy(r.TABLENAME, "QV_PROCESSPARAMNAME");
  r.RECORDCOUNT = 101;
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

int AnswerOk(const AFX_PROMPT&, void*) { return IDOK; }

void Run(int nRows) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%sbench_process_param_codes_%lu_%d", dir, GetCurrentProcessId(), nRows);
  CreateDirectoryA(folder, NULL);
  CQVelkm master;
  CQVelkd plan;
  CQStoreSettings& s = QVStoreSettings();
  s.nNamingMode = 1;
  s.pMaster = &master;
  s.pPlan = &plan;
  s.pfnReadTableSize = &ReadSizes;
  CString err;
  const DWORD pid = GetCurrentProcessId();
  if (master.OpenHeader(TRUE, folder, pid, err) != 0 || plan.Open(TRUE, folder, pid, err) != 0 ||
      master.OpenTables(TRUE, folder, pid, err) != 0) {
    printf("cannot open the master set: %s\n", (LPCSTR)err);
    return;
  }
  // 100 codes of 100 rows each, filling the table to its capacity.
  for (int i = 0; i < kStored && master.m_processparam.GetCount() < master.m_processparam.GetCapacity(); ++i) {
    _processparam r = {};
    snprintf(r.PROCESSPARAMCODE, sizeof r.PROCESSPARAMCODE, "P%03d", i / 100);
    snprintf(r.DATANAME, sizeof r.DATANAME, "PP_STORED%03d", i % 100);
    strcpy(r.DATA, "1");
    strcpy(r.DATATYPE, "I");
    master.m_processparam.Add(r);
    if (i % 100 == 0) {
      _processparamname n = {};
      strcpy(n.PROCESSPARAMCODE, r.PROCESSPARAMCODE);
      strcpy(n.PROCESSPARAMNAME, "stored");
      master.m_processparamname.Add(n);
    }
  }
  CQMapKeyM keys;
  keys.Attach(&master, -1);
  std::string def = "N,工程パラメータ\n{\n", defaults;
  for (int i = 0; i < nRows; ++i) {
    char name[32];
    snprintf(name, sizeof name, "PP_BENCH%05d", i);
    def += "R,ラベル" + std::to_string(i) + "," + name + ",SPIN,0,999\n";
    defaults += std::string("DEFAULT,") + name + ",12,I,0,999,bench\n";
  }
  def += "}\n";
  const std::string strFolder = folder;
  WriteFile(strFolder + "\\ParamProc7.qvd", def);
  WriteFile(strFolder + "\\InitParamProc7.qvd", defaults);
  void* pPrev = NULL;
  AFX_PROMPT_HOOK pfnPrev = AfxSetPromptHook(&AnswerOk, NULL, &pPrev);
  {
    CQProcessParamCodes codes(master, keys, (strFolder + "\\ParamProc7.qvd").c_str(),
                              (strFolder + "\\InitParamProc7.qvd").c_str());
    _processparamname rec = {};
    strcpy(rec.PROCESSPARAMCODE, "NEW");
    strcpy(rec.PROCESSPARAMNAME, "bench");
    const int nCapacity = master.m_processparam.GetCapacity();
    auto t0 = std::chrono::steady_clock::now();
    const BOOL bAdded = codes.AddProcessParamCode(rec, "", QVPP_MODE_ADD);
    const double dAdd = Micros(t0);
    const int nAppended = codes.LastCounts().nAppended;
    const int nGrownTo = master.m_processparam.GetCapacity();
    _processparamname moved = rec;
    strcpy(moved.PROCESSPARAMCODE, "MOVED");
    t0 = std::chrono::steady_clock::now();
    const BOOL bMoved = codes.EditProcessParamCode("NEW", moved);
    const double dEdit = Micros(t0);
    printf("rows %5d  records %6d  add %s %9.0f us  %.3f us/row (appended %d, capacity %d -> %d)  "
           "edit %s %9.0f us  %.3f us/row (moved %d)\n",
           nRows, kStored, bAdded ? "ok" : "FAILED", dAdd, dAdd / nRows, nAppended, nCapacity, nGrownTo,
           bMoved ? "ok" : "FAILED", dEdit, dEdit / nRows, codes.LastCounts().nOverwritten);
  }
  AfxSetPromptHook(pfnPrev, pPrev);
  DeleteFileA((strFolder + "\\ParamProc7.qvd").c_str());
  DeleteFileA((strFolder + "\\InitParamProc7.qvd").c_str());
  plan.CloseAll();
  master.CloseAll();
  master.DeleteFiles(folder);
  plan.DeleteFiles(folder);
  RemoveDirectoryA(folder);
}

}  // namespace

int main() {
  Run(100);
  Run(1000);
  Run(3000);
  return 0;
}
