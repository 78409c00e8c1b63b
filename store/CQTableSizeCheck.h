// CQTableSizeCheck.h - tells the main frame's update timer whether another user has written
// a table to the database since this copy last read or wrote it: some update-status row of
// the database is newer than the copy in the master set's UPDATESTATUS table. Every failure
// (no connection, no update-status table, a failed read) is no "updated" answer; the timer
// simply asks again at its next tick.
#pragma once

#include <afxdb.h>

class CQVelkm;
class CQVelkd;

class CQTableSizeCheck {
public:
  virtual ~CQTableSizeCheck() {}

  // 1 when a table is newer in the database, -1 when the update-status rows could not be
  // read (m_strError says why; a lock held beyond the lock wait is named), else 0. The
  // logon, owner and naming mode are the application's (QVStoreSettings()).
  int IsUpdatedByOthers(CDatabase& db, CQVelkm& masters, CQVelkd& plans);

  CString m_strError;
};
