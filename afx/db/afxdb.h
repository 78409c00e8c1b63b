// afxdb.h - the database classes of the framework layer, over ODBC 3.
//
// Design note
//   Offered: CDatabase (a connection opened with a connection text, never with a driver's
//   dialog; query and login time-outs; transactions; direct statements; the raw handle
//   m_hdbc), CRecordset (the rows of a statement or of the table catalog, read forward
//   only into CDBVariant values or into fields bound by RFX_Text), CDBException (return
//   code, the drivers' messages, and per diagnostic "[SQLSTATE] NativeError[n] origin"),
//   and underneath, AfxOdbcText.h: the only crossing between code page 932 text and the
//   drivers' UTF-16, which the store's own array transfer uses as well.
//   Invariants:
//   1. Every text reaches ODBC through AfxOdbcText.h as UTF-16 (wide calls, SQL_C_WCHAR);
//      no narrow text call is made, so Japanese table and column names work on every
//      driver.
//   2. No call shows a driver dialog or waits on the user: connections use
//      SQL_DRIVER_NOPROMPT, and prompting goes through CDatabase::SetConnectPrompt.
//   3. Each statement runs under the database's query time-out, enforced by the layer
//      where the driver ignores it (AfxOdbcQueryGuard.h).
//   4. Every failure raises CDBException with the diagnostics read before the handle is
//      freed; no ODBC handle outlives the object that allocated it, also after a failure.
//   5. Length and indicator buffers are SQLLEN.
//   6. One CDatabase and its recordsets are used by one thread at a time; separate
//      CDatabase objects may be used on separate threads (the environment is shared and
//      reference counted under a lock).
//   States of a CDatabase: closed --OpenEx/Open--> open --BeginTrans--> in transaction
//   --CommitTrans/Rollback--> open --Close--> closed (Close also ends a transaction by
//   rolling it back and closes the recordsets still open on the connection).
//   States of a CRecordset: closed --Open--> on a row (IsBOF, IsEOF false) or empty
//   (both true) --MoveNext--> on a row or at the end (IsEOF) --Close--> closed.
#pragma once

#include <afx.h>

#include "AfxOdbcText.h"
#include "AfxDatabase.h"
#include "AfxRecordset.h"
