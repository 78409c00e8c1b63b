// QVStoreOpen.cpp - opening and closing the document's data sets.
#include "QVStoreOpen.h"

#include "CQStoreSettings.h"

int QVOpenDataSets(CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys, CQMapKeyD& planKeys, BOOL bCreate,
                   LPCSTR pszFolder, DWORD dwProcessId, const _velksession* pSession, CString& strError) {
  CQStoreSettings& settings = QVStoreSettings();
  // The settings hold addresses, so both set objects must outlive every use made of them through
  // QVStoreSettings().
  settings.pMaster = &master;
  settings.pPlan = &plan;
  int nResult = master.OpenHeader(bCreate, pszFolder, dwProcessId, strError);
  if (nResult == 0 && pSession) master.SetSessionBlock(pSession);
  // Each step runs only while nResult is still 0, so after a failure no later step runs to replace
  // the text in strError.
  if (nResult == 0) nResult = plan.Open(bCreate, pszFolder, dwProcessId, strError);
  if (nResult == 0) nResult = master.OpenTables(bCreate, pszFolder, dwProcessId, strError);
  // Reached from a failure at any of the three steps, so CloseAll also runs on a set whose own
  // open was never tried.
  if (nResult != 0) {
    QVCloseDataSets(master, plan);
    return -1;
  }
  masterKeys.Attach(&master, -1);
  planKeys.Attach(&plan, -1);
  master.SetGrowRoutine(&QVGrowMasterTable);
  plan.SetGrowRoutine(&QVGrowPlanTable);
  return 0;
}

void QVCloseDataSets(CQVelkm& master, CQVelkd& plan) {
  // The master header was opened before the plan set, so it is released after it.
  plan.CloseAll();
  master.CloseAll();
}
