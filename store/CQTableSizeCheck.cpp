// CQTableSizeCheck.cpp - update check against the database's update-status table.
#include "CQTableSizeCheck.h"

#include <string.h>

#include "CQDBAccess.h"
#include "CQStoreSettings.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "QVDbTransfer.h"

// Answers whether the database holds a newer table than this copy by comparing update times under
// the same table name. The logon check and the table catalog come first, because the status rows
// are read through the same access object. Each row read is then looked up in the local
// UPDATESTATUS records, and the first newer one ends the search with 1; a table without a local
// record is passed over.
int CQTableSizeCheck::IsUpdatedByOthers(CDatabase& db, CQVelkm& masters, CQVelkd& plans) {
  const CQStoreSettings& s = QVStoreSettings();
  CQDBAccess access;
  CString strError;
  if (!access.InitCheck(db, s.strDataSource, s.strUser, s.strPassword, strError, s.strOwner)) return 0;
  access.BuildTableCatalog(&db, masters, plans, strError, s.nNamingMode);

  const CQShmTable<_updatestatus>& local = masters.m_updatestatus;
  if (local.GetCapacity() == 0 || !local.GetData()) return 0;

  CQUpdateStatusArray rows;
  m_strError.Empty();
  if (!access.ReadUpdateStatus(db, rows, strError)) {
    m_strError = strError;
    if (strError.Find("database is locked") >= 0 || strError.Find("lock timeout") >= 0 || strError.Find("[55P03]") >= 0)
      m_strError += " " + QVLockedText(access, access.m_strUpdateStatusTable);
    return -1;
  }
  for (int r = 0; r < rows.GetSize(); ++r) {
    const _updatestatus& row = rows[r];
    for (int i = 0; i < local.GetCount(); ++i) {
      const _updatestatus* p = local.GetAt(i);
      if (strncmp(p->TABLENAME, row.TABLENAME, sizeof(p->TABLENAME)) != 0) continue;
      // Equal times count as up to date: 100 here against 101 in the database returns 1.
      if (p->UDATE < row.UDATE) return 1;
      break;  // the first record of that table decides
    }
  }
  return 0;
}
