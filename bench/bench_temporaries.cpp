// Temporaries of the map files on generated plans of 20,000 and 200,000 jobs (one assigned
// resource and ten resource-plan rows per job): the create (copy of every map file into a
// named sub-folder) and the restore (staged copy, swap and re-open of both data sets under
// the open document), in milliseconds and per MB of map files. Figures only.
#include <stdio.h>
#include <string.h>

#include <string>

#include "BenchWin.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVStore.h"
#include "QVStoreOpen.h"
#include "QVTemporaries.h"

namespace {

void QuietLog(LPCSTR) {}

void Fill(CQVelkd& plan, int nJobs) {
  CString err;
  plan.GrowTable("JOB", nJobs, err);
  plan.GrowTable("ASSIGNRESOURCE", nJobs, err);
  plan.GrowTable("RESOURCEPLAN", nJobs * 10, err);
  for (int i = 0; i < nJobs; ++i) {
    _job* j = plan.m_job.GetAt(i);
    memset(j, 0, sizeof(*j));
    snprintf(j->JOBCODE, sizeof(j->JOBCODE), "LOT%06d:001:P%02d:1", i / 5, i % 5);
    _assignresource* a = plan.m_assignresource.GetAt(i);
    memset(a, 0, sizeof(*a));
    memcpy(a->JOBCODE, j->JOBCODE, sizeof(a->JOBCODE));
    for (int k = 0; k < 10; ++k) {
      _resourceplan* p = plan.m_resourceplan.GetAt(i * 10 + k);
      memset(p, 0, sizeof(*p));
      memcpy(p->JOBCODE, j->JOBCODE, sizeof(p->JOBCODE));
    }
  }
  *plan.m_job.m_pCount = nJobs;
  *plan.m_assignresource.m_pCount = nJobs;
  *plan.m_resourceplan.m_pCount = nJobs * 10;
}

double FolderMB(const CString& strFolder) {
  double cb = 0;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(strFolder + "\\*.dat", &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do {
    cb += static_cast<double>(fd.nFileSizeHigh) * 4294967296.0 + fd.nFileSizeLow;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return cb / (1024.0 * 1024.0);
}

}  // namespace

int main() {
  CVELKApp app;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  CQStoreSettings& s = QVStoreSettings();
  s.strRoot = (std::string(temp) + "qvbench_temp_" + std::to_string(GetCurrentProcessId())).c_str();
  s.strDataSource = "BENCH";
  s.strOwner = "PLANNER";
  s.strDataLang = "JPN";
  s.pfnWriteLog = &QuietLog;
  CString strFolder = QVBuildDataFolder(s);
  for (const CString& str : {s.strRoot, s.strRoot + "\\BENCH", s.strRoot + "\\BENCH\\PLANNER", strFolder})
    CreateDirectoryA(str, NULL);
  {
    // The map files made once, as a first start makes them; the document then opens them.
    CQVelkm master;
    CQVelkd plan;
    CQMapKeyM masterKeys;
    CQMapKeyD planKeys;
    CString err;
    if (QVOpenDataSets(master, plan, masterKeys, planKeys, TRUE, strFolder, GetCurrentProcessId(), nullptr, err) != 0) {
      printf("cannot make the map files: %s\n", (LPCSTR)err);
      return 1;
    }
    plan.CloseAll();
    master.CloseAll();
  }
  CVELKDoc* pDoc = new CVELKDoc;
  if (!pDoc->m_plan.IsOpen()) {
    printf("the data sets did not open in %s\n", (LPCSTR)strFolder);
    return 1;
  }
  const CString strData = QVTempDataFolder(&app);
  for (int nJobs : {20000, 200000}) {
    Fill(pDoc->m_plan, nJobs);
    const double mb = FolderMB(strData);
    double t0 = benchwin::Now();
    const UINT nCreate = QVTempCreate(&app, "bench", TRUE);
    const double tCreate = benchwin::Now() - t0;
    t0 = benchwin::Now();
    const BOOL bRestored = QVTempRestore(&app, pDoc, "bench");
    const double tRestore = benchwin::Now() - t0;
    printf("%6d jobs, %7.1f MB: create %8.1f ms (%6.2f ms/MB)%s, restore %8.1f ms (%6.2f ms/MB)%s\n", nJobs, mb,
           tCreate * 1e3, tCreate * 1e3 / mb, nCreate == 8607 ? "" : " FAILED", tRestore * 1e3, tRestore * 1e3 / mb,
           bRestored ? "" : " FAILED");
  }
  pDoc->m_plan.CloseAll();
  pDoc->m_master.CloseAll();
  app.log.Close();
  QVTempRemoveFolder(&app, strData + "\\bench");
  QVTempRemoveFolder(&app, strData);
  RemoveDirectoryA(s.strRoot + "\\BENCH\\PLANNER");
  RemoveDirectoryA(s.strRoot + "\\BENCH");
  RemoveDirectoryA(s.strRoot);
  return 0;
}
