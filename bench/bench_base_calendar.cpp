// The base-calendar grid over BASECALENDAR, at two sizes: 50 and 500 resources (ten groups)
// with five base entries each. Times FillGrid with nothing chosen (every resource's entries as
// bars), then one pane change (the group pane's caption: every group's records, none here,
// then back to three resources), and prints microseconds per bar. Entries meet records
// through a map from code to records and the undefined-code test goes through a set, so the
// figures stay level between the sizes. Nothing is checked against a time.
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <vector>

#include "CQBaseGridWnd.h"
#include "CQMapKeyM.h"
#include "GXControlFactory.h"
#include "GXGridParam.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

int g_nResources = 0, g_nRecords = 0;
const char* const kDays[7] = {"日", "月", "火", "水", "木", "金", "土"};

int ReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  _tablesize r = {};
  strcpy(r.TABLENAME, "QV_RESOURCE");
  r.RECORDCOUNT = g_nResources + 10;
  rows.Add(r);
  _tablesize b = {};
  strcpy(b.TABLENAME, "QV_BASECALENDAR");
  b.RECORDCOUNT = g_nRecords + 100;
  rows.Add(b);
  return 1;
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void Run(int nResources) {
  g_nResources = nResources;
  g_nRecords = nResources * 5;
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%sbench_basecal_%lu_%d", dir, GetCurrentProcessId(), nResources);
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
  master.GetHeader()->session.nWriteAccess = 1;
  for (int r = 0; r < nResources; ++r) {
    _resource res = {};
    snprintf(res.RESCODE, sizeof res.RESCODE, "R%04d", r);
    snprintf(res.RESGROUPCODE, sizeof res.RESGROUPCODE, "G%02d", r % 10);
    master.m_resource.Add(res);
  }
  // Records in an order unrelated to the resources', as a table grows over time.
  for (int e = 0; e < 5; ++e)
    for (int r = nResources - 1; r >= 0; --r) {
      _basecalendar b = {};
      snprintf(b.RESCODE, sizeof b.RESCODE, "R%04d", r);
      snprintf(b.SHIFTCODE, sizeof b.SHIFTCODE, "S%d", e);
      strcpy(b.STARTDAYOFWEEK, kDays[e]);
      strcpy(b.ENDDAYOFWEEK, kDays[e + 2]);
      b.QTY = 1;
      master.m_basecalendar.Add(b);
    }
  CQMapKeyM keys;
  keys.Attach(&master, -1);
  {
    // The grid in a hidden window, as the page holds it.
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, 900, 400, NULL, NULL);
    CQBaseGridWnd grid;
    grid.SetParam(new CGXGridParam, TRUE);
    grid.CreateGridWnd(WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 900, 400), &frame, 1);
    grid.Initialize();
    grid.SetColCount(14);
    grid.SetFrozenRows(1, 1);
    grid.m_model.m_pMaster = &master;
    grid.m_model.m_pKeys = &keys;
    grid.m_model.FillEntries();
    auto t0 = std::chrono::steady_clock::now();
    grid.FillGrid(TRUE);
    const double fill = Since(t0);
    const int nAll = grid.GetBarCount();
    std::vector<BOOL> three(grid.m_model.m_resources.size(), FALSE);
    for (int i = 0; i < 3; ++i) three[static_cast<size_t>(i) * (three.size() / 3)] = TRUE;
    t0 = std::chrono::steady_clock::now();
    grid.m_model.ApplyPaneSelection(TRUE, three, FALSE);
    grid.FillGrid(FALSE);
    const double change = Since(t0);
    printf("resources %4d records %5d  FillGrid all: %d bars %.2f us/bar  pane change: %d bars %.2f us/record\n",
           nResources, master.m_basecalendar.GetCount(), nAll, fill / (nAll > 0 ? nAll : 1), grid.GetBarCount(),
           change / master.m_basecalendar.GetCount());
  }
  plan.CloseAll();
  master.CloseAll();
  master.DeleteFiles(folder);
  plan.DeleteFiles(folder);
  RemoveDirectoryA(folder);
}

}  // namespace

int main() {
  CGXGridWnd::EnableClass();
  GXInitGrid();
  Run(50);
  Run(500);
  return 0;
}
