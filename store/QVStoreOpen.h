// QVStoreOpen.h - the document's way of opening and closing its data sets and key indexes,
// in the one order that works: the master header (with TABLESIZE and UPDATESTATUS), the
// session block, the plan set (whose load-time reset writes to UPDATESTATUS), the master
// tables; then both key indexes built in full and the growth routines installed in the
// headers for the engine. The sets are registered in QVStoreSettings() first, so that the
// plan set and the growth routines find them.
#pragma once

#include "CQMapKeyD.h"
#include "CQMapKeyM.h"

// 0, or -1 with the failing step's text; after a failure both sets are closed.
// pSession (172 bytes) is written into the master header when given.
int QVOpenDataSets(CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys, CQMapKeyD& planKeys, BOOL bCreate,
                   LPCSTR pszFolder, DWORD dwProcessId, const _velksession* pSession, CString& strError);

// Closes the plan set, then the master set (the indexes empty themselves).
void QVCloseDataSets(CQVelkm& master, CQVelkd& plan);
