// QVServiceTables.h - the two service tables through which other programs watch and drive
// the main program: the start-state table (start state, plan state) and the request table
// (stop request, plan request, result, message), in the three naming schemes.
//
// Invariants:
//   S1. Connection texts come from CQDBAccess::BuildConnect (values with a separator are
//       braced); a logon whose values hold a separator is refused before any connection.
//   S2. The owner prefix goes through CQDBAccess::QualifiedName: an owner that is not a
//       plain name is written as a quoted identifier, never spliced in as it stands.
//   S3. Numbers are written as quoted decimal text of the value's low byte where the table
//       keeps a state; texts are written as literals with their quotes doubled.
//   S4. SetRequestStatus reads back over a connection of its own and stops when the value
//       is seen, when nothing can be read, or when a reading repeats the one before.
#pragma once

#include <afx.h>
#include <afxdb.h>

struct CQLogonValues {
  CString strDataSource;
  CString strUser;
  CString strPassword;
  CString strOwner;
  int nMode = 0;  // naming scheme 0, 1, 2
};

enum { QV_RUN_START = 0, QV_RUN_PLAN = 1 };
enum { QV_REQ_STOP = 0, QV_REQ_PLAN = 1, QV_REQ_RESULT = 2 };

// The integer at the start of a text: leading blanks and a sign allowed; none gives 0.
int QVLeadingInt(LPCSTR pszText);

// 1 with the start state read (the last row counts), 0 with the error text.
int QVGetRunStatus(CDatabase& db, const CQLogonValues& logon, int& nStartState, CString& strError);
// which QV_RUN_START or QV_RUN_PLAN; 1 written, 0 failure.
int QVSetRunStatus(CDatabase& db, const CQLogonValues& logon, int nWhich, int nValue);
// The request row as read by one poll. A NULL or blank plan request is no plan request, and
// the stop request is read; a plan request that is not text, or whose text starts with no
// number of 0 or more, is unreadable (code QV_REQ_UNREADABLE). The stop request is read in
// every case (nStop), so that a plan request nobody can read never hides it. strPlan keeps the plan request's text as stored, so
// that the answer finds the row read whatever its spelling.
enum { QV_REQ_UNREADABLE = 0x7FFFFFFF };
struct CQRequestRead {
  int nCode = -1;  // as QVGetRequestStatus returns it
  BOOL bPlanNull = TRUE;
  CString strPlan;
  int nStop = -1;  // the stop request's number; -1 when it is not text
};
// The pending request: plan request when 1 or more, else 10 + stop request, 0 none, -1 when
// nothing can be read. db stays open for the next poll.
int QVGetRequestStatus(CDatabase& db, const CQLogonValues& logon);
int QVReadRequestStatus(CDatabase& db, const CQLogonValues& logon, CQRequestRead& read);
// The write of QVSetRequestStatus alone: 1 written, 0 when the connection or the statement
// failed (reason in the day log). db is closed afterwards.
int QVWriteRequestStatus(CDatabase& db, const CQLogonValues& logon, int nWhich, int nValue,
                         const CString& strMessage);
// which QV_REQ_STOP, QV_REQ_PLAN, QV_REQ_RESULT. For the result, nValue is the result code
// and strMessage the message (emptied afterwards). Always -1.
int QVSetRequestStatus(CDatabase& db, const CQLogonValues& logon, int nWhich, int nValue, CString& strMessage);

// The answer to an external plan request: plan request 0, the result and the message, only
// in rows whose plan request is still nCode (a request written meanwhile stays). 1 written.
int QVAnswerPlanRequest(CDatabase& db, const CQLogonValues& logon, int nCode, int nResult, const CString& strMessage);
// The same for the plan request text strRead as a poll read it (CQRequestRead::strPlan).
// bNotText answers a value that is not text (a binary value SQLite keeps in the text column)
// as well: an unreadable request is answered whatever its kind.
int QVAnswerPlanRequestRead(CDatabase& db, const CQLogonValues& logon, const CString& strRead, int nResult,
                            const CString& strMessage, BOOL bNotText = FALSE);
// The answer to a stop request at the close: stop request 0, the result and the message.
int QVAnswerStopRequest(CDatabase& db, const CQLogonValues& logon, int nResult, const CString& strMessage);
// The first row of the request table as texts (stop, plan, result, message; "" for NULL).
// 1 read, 0 when nothing could be read.
int QVReadRequestRow(const CQLogonValues& logon, CString (&strFields)[4]);
// The statements, for the callers' logs and the tests.
CString QVRunStatusSelect(const CQLogonValues& logon);
CString QVRequestSelect(const CQLogonValues& logon);

// Writes a line to the daily log through the store's settings (nothing when none is set).
void QVAppLog(LPCSTR pszText);
