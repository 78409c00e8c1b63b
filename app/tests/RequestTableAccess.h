// RequestTableAccess.h - the service tables of a test data source as an outside program sees
// them: the column names in the three naming schemes, a plan request written into the request
// table, and the request row read back whole.
#pragma once

#include <afxdb.h>

#include "CQDBAccess.h"

struct DataLinkNames {
  const char *runTable, *start, *plan, *reqTable, *stop, *planReq, *result, *message;
};
const DataLinkNames kDataLinkNames[3] = {
    {"QV_起動状態管理", "起動状態", "計画状態", "QV_リクエスト管理", "終了依頼", "計画依頼種別", "依頼結果",
     "メッセージ"},
    {"QV_CONDITION", "STARTCONDITION", "PLANCONDITION", "QV_REQUEST", "STOPREQUEST", "PLANREQUEST", "RESULT",
     "MESSAGE"},
    {"QV_E_ACTIVATIONMGMT", "ACTIVATIONSTATUS", "SCHEDULESTATUS", "QV_E_REQUESTMGMT", "STOPREQUEST",
     "SCHEDULEREQUESTTYPE", "REQUESTRESULT", "RESULTMESSAGE"}};

class RequestTableAccess {
public:
  RequestTableAccess(const CString& strDsn, const CString& strUser, const CString& strPassword, const CString& strOwner,
                     int nMode)
      : m_strDsn(strDsn), m_strUser(strUser), m_strPassword(strPassword), m_strOwner(strOwner), m_nMode(nMode) {}
  const DataLinkNames& N() const { return kDataLinkNames[m_nMode]; }
  CString Table(const char* pszName) const {
    CQDBAccess a(m_strDsn, m_strUser, m_strPassword, m_strOwner, m_nMode);
    return a.QualifiedName(pszName);
  }
  BOOL Exec(const CString& strSQL) const {
    CDatabase db;
    if (!db.OpenEx(Connect(), CDatabase::noOdbcDialog)) return FALSE;
    db.ExecuteSQL(strSQL);
    db.Close();
    return TRUE;
  }
  // A plan request as an outside program leaves it, with an old result and message.
  BOOL WriteRequest(const char* pszPlan) const {
    return Exec(CString("UPDATE ") + Table(N().reqTable) + " SET " + N().planReq + " = '" + pszPlan + "', " +
                N().stop + " = '0', " + N().result + " = '9', " + N().message + " = 'old'");
  }
  // Every column of every row of the request table, "|" between fields, one line a row.
  CString RequestRows() const { return Rows(CString("SELECT * FROM ") + Table(N().reqTable)); }
  CString Request(const char* pszColumn) const {
    return Rows(CString("SELECT ") + pszColumn + " FROM " + Table(N().reqTable)).SpanExcluding("|\n");
  }

private:
  CString Connect() const { return CQDBAccess::BuildConnect(m_strDsn, m_strUser, m_strPassword); }
  CString Rows(const CString& strSQL) const {
    CDatabase db;
    if (!db.OpenEx(Connect(), CDatabase::noOdbcDialog)) return "<no connection>";
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly | CRecordset::executeDirect);
    CString str;
    while (!rs.IsEOF()) {
      for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
        CString strField;
        rs.GetFieldValue(i, strField);
        str += strField + "|";
      }
      str += "\n";
      rs.MoveNext();
    }
    rs.Close();
    db.Close();
    return str;
  }
  CString m_strDsn, m_strUser, m_strPassword, m_strOwner;
  int m_nMode;
};
