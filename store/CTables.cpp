// CTables.cpp - table-catalog recordset.
#include "CTables.h"

// Lists a data source's tables through the ODBC catalog, one row at a time into five strings. The
// field count set here must equal the number of RFX_Text calls in DoFieldExchange.
CTables::CTables(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 5; }

BOOL CTables::Open(LPCSTR pszQualifier, LPCSTR pszOwner, LPCSTR pszTableName, LPCSTR pszTableType, UINT nOpenType) {
  return OpenCatalogTables(nOpenType, pszQualifier, pszOwner, pszTableName, pszTableType);
}

void CTables::DoFieldExchange(CFieldExchange* pFX) {
  // Marks the fields that follow as result columns, not parameters.
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, "TABLE_QUALIFIER", m_strQualifier, 255);
  RFX_Text(pFX, "TABLE_OWNER", m_strOwner, 255);
  RFX_Text(pFX, "TABLE_NAME", m_strName, 255);
  RFX_Text(pFX, "TABLE_TYPE", m_strType, 255);
  RFX_Text(pFX, "REMARKS", m_strRemarks, 255);
}
