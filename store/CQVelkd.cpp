// CQVelkd.cpp - the plan set.
#include "CQVelkd.h"

#include "CQStoreSettings.h"
#include "CQVelkm.h"
#include "QVStoreRes.h"

CQVelkd::CQVelkd() : CQVelkSet("VELKD", "VELKDHed.dat", QV_VELKD_HEADER_BYTES) {
  CQShmTableBase* all[QV_VELKD_TABLES] = {&m_job, &m_assignresource, &m_resourceplan, &m_itemplan, &m_stocksubinf};
  InitTables(all, QV_VELKD_TABLES, QV_VELKM_TABLES);
}

// An owner that forgot to close still must not leave views and handles behind.
CQVelkd::~CQVelkd() { CloseAll(); }

int CQVelkd::Open(BOOL bCreate, LPCSTR pszFolder, DWORD dwProcessId, CString& strError) {
  if (OpenHeaderFile(pszFolder, dwProcessId, IDS_QV_PLANFILE_FAILED, IDS_QV_PLANMAP_FAILED, strError) != 0)
    return -1;
  if (bCreate && GetTableSize(strError) != 0) return -1;
  PrepareSlots(m_pTables, m_nTables, bCreate);
  if (OpenTablesBySize(m_pTables, m_nTables, IDS_QV_PLANTABLEFILE_FAILED, IDS_QV_PLANTABLEMAP_FAILED, strError) !=
      0) {
    CloseAll();
    return -1;
  }
  if (bCreate) ResetLoadTimes();
  return 0;
}

int CQVelkd::GetTableSize(CString& strError) { return ApplyTableSizes(m_pTables, m_nTables, "", strError); }

void CQVelkd::ResetLoadTimes() {
  CQVelkm* pMaster = QVStoreSettings().pMaster;
  ResetLoadTimesIn(m_pTables, m_nTables, pMaster ? &pMaster->m_updatestatus : nullptr);
}

void CQVelkd::CloseAll() {
  NotifyClosed();
  CloseHeaderFile();
  CloseTables(m_pTables, m_nTables);
}

void CQVelkd::SetGrowRoutine(QVGROWTABLEPROC pfnGrow) {
  if (m_pHeader) GetHeader()->pfnGrow = pfnGrow;
}

int CQVelkd::InsJob(_job rec, int nIndex, CString& strError) {
  // A negative index would read as "append" in the shared add; here it is a refused insert.
  if (nIndex < 0) nIndex = INT_MAX;
  return GuardedAdd(m_job, rec, nIndex, "InsJob", strError);
}

int CQVelkd::AddAssignReource(_assignresource rec, CString& strError) {
  return GuardedAdd(m_assignresource, rec, -1, "AddAssignReource", strError);
}
