// CVELKDocReopen.cpp - the data sets opened again on files that were replaced under them.
#include "CVELKDoc.h"

#include "CVELKApp.h"
#include "QVDbRes.h"

BOOL CVELKDoc::ReopenSets(CString& strError) {
  CVELKApp* pApp = QVGetApp();
  const CString strFolder = pApp ? pApp->GetDataFolder() : m_master.GetFolder();
  const DWORD dwPid = GetCurrentProcessId();
  // The request poll reads the master header's request byte: it waits while the header is
  // unmapped and mapped again.
  if (pApp) pApp->mappingLock.Lock();
  m_plan.CloseAll();
  m_master.CloseAll();
  // Open without the create flag: the tables take the capacities and counts their header
  // slots hold, cut to what their files hold.
  BOOL bOk = m_master.OpenHeader(FALSE, strFolder, dwPid, strError) == 0 &&
             m_plan.Open(FALSE, strFolder, dwPid, strError) == 0 &&
             m_master.OpenTables(FALSE, strFolder, dwPid, strError) == 0;
  // Files whose slots had to be cut are not taken: the caller would mark their remains as
  // the planner's to save.
  const CString strDamaged = bOk ? DamagedTables() : CString();
  if (!strDamaged.IsEmpty()) {
    strError.Format("%s [%s]", (LPCSTR)QVLoadText(IDS_QV_MAPFILES_DAMAGED), (LPCSTR)strDamaged);
    bOk = FALSE;
  }
  if (!bOk) {
    m_plan.CloseAll();
    m_master.CloseAll();
  }
  if (pApp) pApp->mappingLock.Unlock();
  if (!bOk) return FALSE;
  m_planKeys.Attach(&m_plan, -1);
  m_masterKeys.Attach(&m_master, -1);
  m_master.SetGrowRoutine(&GrowMasterTable);
  m_plan.SetGrowRoutine(&GrowPlanTable);
  return TRUE;
}
