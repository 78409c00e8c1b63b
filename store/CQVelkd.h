// CQVelkd.h - the plan set: JOB, ASSIGNRESOURCE, RESOURCEPLAN, ITEMPLAN and STOCKSUBINF
// under the plan header "VELKDHed.dat" (mapping "<pid>:VELKD"), which also carries the plan
// growth routine.
//
// States: closed -> Open -> open -> CloseAll -> closed. Open with the create flag resets
// load times in the master set's UPDATESTATUS table, which it finds through the registered
// master set (QVStoreSettings().pMaster).
#pragma once

#include "CQVelkSet.h"

enum QVPlanType { QVD_JOB, QVD_ASSIGNRESOURCE, QVD_RESOURCEPLAN, QVD_ITEMPLAN, QVD_STOCKSUBINF, QVD_TYPES };
static_assert(static_cast<int>(QVD_TYPES) == static_cast<int>(QV_VELKD_TABLES), "one type per plan slot");

class CQVelkd : public CQVelkSet {
public:
  CQVelkd();
  ~CQVelkd();

  int Open(BOOL bCreate, LPCSTR pszFolder, DWORD dwProcessId, CString& strError);
  int GetTableSize(CString& strError);
  void ResetLoadTimes();
  void CloseAll();

  _velkdheader* GetHeader() const { return static_cast<_velkdheader*>(m_pHeader); }
  void SetGrowRoutine(QVGROWTABLEPROC pfnGrow);

  // Guarded adds (see CQVelkm). InsJob inserts at nIndex (nIndex == count appends).
  int InsJob(_job rec, int nIndex, CString& strError);
  int AddAssignReource(_assignresource rec, CString& strError);

  CQShmTable<_job> m_job;
  CQShmTable<_assignresource> m_assignresource;
  CQShmTable<_resourceplan> m_resourceplan;
  CQShmTable<_itemplan> m_itemplan;
  CQShmTable<_stocksubinf> m_stocksubinf;
};
