// The forms' code changes over a whole plan, at JOB 10,000 and 100,000 rows (lots of ten
// jobs, two assigned resources, one result, one resource plan and one item plan per job,
// one order, lot and stock allocation per lot, separator ":"):
//   lot code change: one lot renamed (QVChangeLotCode: both passes, every table scanned,
//   the changed tables' indexes rebuilt);
//   item rename: an item made by a tenth of the lots renamed in the master set and the plan
//   set (CQMapKeyM / CQMapKeyD::ReplaceItemCode);
//   each renamed back and forth four times, the fastest run printed;
//   the engine's resume after the lot code change (VelkSetupResume), printed apart.
// Nanoseconds per JOB row; per-row figures that stay level between the sizes show work
// linear in the plan. Nothing is checked against a time.
#include <stdio.h>

#include <algorithm>
#include <string>

#include "QVLotCodeChange.h"
#include "QVStore.h"
#include "Velk7.h"

namespace {

double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}

CQTableSizeRows* g_pSizes = nullptr;

int ReadSizes(CQTableSizeRows& rows, CString&) {
  rows.RemoveAll();
  if (g_pSizes) rows.Append(*g_pSizes);
  return 1;
}

void AddSize(CQTableSizeRows& rows, const char* name, int count) {
  _tablesize r = {};
  lstrcpynA(r.TABLENAME, name, sizeof(r.TABLENAME));
  r.RECORDCOUNT = count;
  rows.Add(r);
}

template <size_t N>
void Set(char (&f)[N], const char* s) {
  memset(f, 0, N);
  lstrcpynA(f, s, N);
}

struct Plan {
  std::string folder;
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM mkeys;
  CQMapKeyD dkeys;
};

bool Build(Plan& p, int jobs) {
  const int lots = jobs / 10;
  CQTableSizeRows sizes;
  AddSize(sizes, "QV_JOB", jobs);
  AddSize(sizes, "QV_ASSIGNRESOURCE", jobs * 2);
  AddSize(sizes, "QV_RESOURCEPLAN", jobs);
  AddSize(sizes, "QV_ITEMPLAN", jobs);
  AddSize(sizes, "QV_STOCKSUBINF_3", lots);
  AddSize(sizes, "QV_RESULT", jobs);
  AddSize(sizes, "QV_ORDER", lots);
  AddSize(sizes, "QV_LOT", lots);
  AddSize(sizes, "QV_ITEM", 20);
  AddSize(sizes, "QV_SCHEDULEPARAM", 10);
  g_pSizes = &sizes;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char name[MAX_PATH + 64];
  snprintf(name, sizeof(name), "%sqvbench_%lu_refactor_%d", temp, GetCurrentProcessId(), jobs);
  CreateDirectoryA(name, nullptr);
  p.folder = name;
  QVStoreSettings().pMaster = &p.master;
  CString err;
  const DWORD pid = GetCurrentProcessId();
  if (p.master.OpenHeader(TRUE, name, pid, err) != 0 || p.plan.Open(TRUE, name, pid, err) != 0 ||
      p.master.OpenTables(TRUE, name, pid, err) != 0) {
    printf("open failed: %s\n", (LPCSTR)err);
    return false;
  }
  _scheduleparam sep = {};
  Set(sep.NAME, "KP_JOBSEPSTR");
  Set(sep.DATA, ":");
  p.master.m_scheduleparam.Add(sep);
  for (int i = 0; i < 10; ++i) {
    _item it = {};
    char code[16];
    snprintf(code, sizeof(code), "ITEM%02d", i);
    Set(it.ITEMCODE, code);
    p.master.m_item.Add(it);
  }
  for (int l = 0; l < lots; ++l) {
    char lot[17], item[16];
    snprintf(lot, sizeof(lot), "LOT%07d", l);
    snprintf(item, sizeof(item), "ITEM%02d", l % 10);
    _order o = {};
    Set(o.LOTCODE, lot);
    Set(o.ITEMCODE, item);
    p.master.m_order.Add(o);
    _lot lr = {};
    Set(lr.LOTCODE, lot);
    lr.LOTNUMBER = 1;
    p.master.m_lot.Add(lr);
    _stocksubinf s = {};
    Set(s.LOTCODE, lot);
    Set(s.ITEMCODE, item);
    p.plan.m_stocksubinf.Add(s);
    for (int j = 0; j < 10; ++j) {
      char code[48], parent[48];
      snprintf(code, sizeof(code), "%s:001:P%02d:%d:%04d", lot, j, j + 1, j);
      snprintf(parent, sizeof(parent), "%s:001:P%02d:%d:%04d", lot, j + 1, j + 2, j + 1);
      _job jb = {};
      Set(jb.JOBCODE, code);
      Set(jb.LOTCODE, lot);
      jb.LOTNUMBER = 1;
      snprintf(jb.PROCESSCODE, sizeof(jb.PROCESSCODE), "P%02d", j);
      jb.PROCESSORDER = j + 1;
      jb.JOBNUMBER = j;
      Set(jb.ITEMCODE, item);
      if (j < 9) Set(jb.PARENTJOBCODE, parent);
      p.plan.m_job.Add(jb);
      for (const char* res : {"RES01", "SUB01"}) {
        _assignresource a = {};
        Set(a.JOBCODE, code);
        Set(a.RESCODE, res);
        p.plan.m_assignresource.Add(a);
      }
      _resourceplan rp = {};
      Set(rp.JOBCODE, code);
      Set(rp.RESCODE, "RES01");
      p.plan.m_resourceplan.Add(rp);
      _itemplan ip = {};
      Set(ip.JOBCODE, code);
      Set(ip.ITEMCODE, item);
      p.plan.m_itemplan.Add(ip);
      _result r = {};
      Set(r.JOBCODE, code);
      Set(r.RESOURCECODE, "RES01");
      p.master.m_result.Add(r);
    }
  }
  p.mkeys.Attach(&p.master, -1);
  p.dkeys.Attach(&p.plan, -1);
  if (p.plan.m_job.GetCount() != jobs || p.master.m_result.GetCount() != jobs || p.master.m_order.GetCount() != lots) {
    printf("the plan did not fit its tables: JOB %d, RESULT %d, ORDER %d\n", p.plan.m_job.GetCount(),
           p.master.m_result.GetCount(), p.master.m_order.GetCount());
    return false;
  }
  return true;
}

void Close(Plan& p) {
  p.dkeys.Attach(nullptr, -1);
  p.mkeys.Attach(nullptr, -1);
  p.plan.CloseAll();
  p.master.CloseAll();
  p.plan.DeleteFiles(p.folder.c_str());
  p.master.DeleteFiles(p.folder.c_str());
  RemoveDirectoryA(p.folder.c_str());
  QVStoreSettings().pMaster = nullptr;
  g_pSizes = nullptr;
}

void Bench(int jobs) {
  Plan p;
  if (!Build(p, jobs)) return;
  // Each change runs four times, back and forth; the fastest run counts (the machine is shared).
  double tLot = 1e9, tItem = 1e9;
  int nLot = 0, nItem = 0;
  for (int r = 0; r < 4; ++r) {
    const char* from = r % 2 ? "NEWLOT5" : "LOT0000005";
    const char* to = r % 2 ? "LOT0000005" : "NEWLOT5";
    double t = Now();
    nLot = QVChangeLotCode(p.mkeys, p.dkeys, from, to);
    tLot = std::min(tLot, Now() - t);
    const char* itemFrom = r % 2 ? "ITEM-RENAMED" : "ITEM03";
    const char* itemTo = r % 2 ? "ITEM03" : "ITEM-RENAMED";
    t = Now();
    nItem = p.mkeys.ReplaceItemCode(itemFrom, itemTo) + p.dkeys.ReplaceItemCode(itemFrom, itemTo);
    tItem = std::min(tItem, Now() - t);
  }
  const double t0 = 0, t1 = tLot, t2 = tLot + tItem;
  const double t2Start = Now();
  const int nResume = VelkSetupResume(p.master.GetHeader(), p.plan.GetHeader());
  const double t3 = t2 + (Now() - t2Start);
  printf("JOB %7d  lot code change: %8.2f ms %7.1f ns/job (result %d)   item rename: %8.2f ms %7.1f ns/job (%d)\n",
         jobs, (t1 - t0) * 1e3, (t1 - t0) * 1e9 / jobs, nLot, (t2 - t1) * 1e3, (t2 - t1) * 1e9 / jobs, nItem);
  printf("JOB %7d  engine resume after the change: %8.2f ms (result %d)\n", jobs, (t3 - t2) * 1e3, nResume);
  Close(p);
}

}  // namespace

int main() {
  QVStoreSettings().pfnReadTableSize = &ReadSizes;
  QVStoreSettings().nNamingMode = 1;  // the table-size rows name the tables "QV_..."
  for (int jobs : {10000, 100000}) Bench(jobs);
  return 0;
}
