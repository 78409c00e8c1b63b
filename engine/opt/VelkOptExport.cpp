// VelkOptExport.cpp - the optimisation export: the optimisation dialog, run modally, owns the
// optimiser and runs it (VelkOptDialog.h).
#include "VelkOptDialog.h"
#include "VelkPlan.h"

int CVelkPlan::RunOptimizer() {
  SimuDlg* pDlg = new SimuDlg(NULL);  // owned by the thread's active window, the host's
  pDlg->m_pMaster = m_pMasterHeader;
  pDlg->m_pPlan = m_pPlanHeader;
  pDlg->m_strLogFile = GetLogFileName();
  pDlg->DoModal();
  delete pDlg;
  return 0;
}
