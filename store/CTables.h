// CTables.h - recordset over the ODBC table catalog (SQLTables): five text fields bound in
// the order of the catalog's result, qualifier, owner, table name, table type, remarks.
// Open returns 0 when the driver does not offer the catalog function; a failure of the
// catalog call itself raises CDBException. The search arguments are patterns for the driver
// ("_" matches any one character); an absent argument is passed as null.
#pragma once

#include <afxdb.h>

class CTables : public CRecordset {
public:
  explicit CTables(CDatabase* pDatabase);

  BOOL Open(LPCSTR pszQualifier = NULL, LPCSTR pszOwner = NULL, LPCSTR pszTableName = NULL,
            LPCSTR pszTableType = NULL, UINT nOpenType = forwardOnly);

  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_strQualifier;
  CString m_strOwner;
  CString m_strName;
  CString m_strType;
  CString m_strRemarks;
};
