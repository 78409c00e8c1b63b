// AfxRecordset.cpp - CRecordset: the rows of a statement or of the table catalog, read
// forward only, and the text field exchange of derived recordsets.
#include "afxdb.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

// Runs a statement or a table catalog query, walks its rows once from first to last and hands out
// column values in the kind asked for. Both ways of opening allocate and register a handle,
// execute under the database's RunStatement, then describe the columns and fetch the first row. A
// fetch empties the row cache in CRecordsetState before it runs the field exchange of the derived
// class. Values pass through ReadValue, which keeps what the driver delivered and converts that
// copy for later requests.
IMPLEMENT_DYNAMIC(CRecordset, CObject)

namespace {

// A marker of its own is needed because a column read as NULL leaves DBVT_NULL in values, just
// like a cleared one.
const DWORD kNotRead = 0xFFFFFFFF;

struct ColumnInfo {
  CString strName;
  SWORD nSqlType = 0;
  SQLULEN nSize = 0;
  SWORD nDigits = 0;
  SWORD nNullable = SQL_NULLABLE_UNKNOWN;
};

// For errors found by this layer, so both handles are null and no driver diagnostics are read. The
// exception is thrown by pointer, as MFC code expects.
[[noreturn]] void ThrowRecordsetLayerError(RETCODE nRetCode) {
  CDBException* pException = new CDBException(nRetCode);
  pException->BuildErrorStringFromHandles(SQL_NULL_HDBC, SQL_NULL_HSTMT);
  throw pException;
}

// The value kind that a requested C type gives.
bool KindOfCType(short nFieldType, DWORD& dwKind) {
  // Signed and unsigned C types share one kind, which ReadFromDriver fetches with a fixed C type.
  // For an unlisted type dwKind stays unset, so test the result first.
  switch (nFieldType) {
    case SQL_C_CHAR: case SQL_C_WCHAR: dwKind = DBVT_STRING; return true;
    case SQL_C_BIT: dwKind = DBVT_BOOL; return true;
    case SQL_C_UTINYINT: case SQL_C_STINYINT: case SQL_C_TINYINT: dwKind = DBVT_UCHAR; return true;
    case SQL_C_SSHORT: case SQL_C_SHORT: case SQL_C_USHORT: dwKind = DBVT_SHORT; return true;
    case SQL_C_SLONG: case SQL_C_LONG: case SQL_C_ULONG: dwKind = DBVT_LONG; return true;
    case SQL_C_FLOAT: dwKind = DBVT_SINGLE; return true;
    case SQL_C_DOUBLE: dwKind = DBVT_DOUBLE; return true;
    case SQL_C_TIMESTAMP: case SQL_C_TYPE_TIMESTAMP: case SQL_C_DATE: case SQL_C_TYPE_DATE:
    case SQL_C_TIME: case SQL_C_TYPE_TIME: dwKind = DBVT_DATE; return true;
    default: return false;
  }
}

// The kind is set last: if the allocation throws, var is still DBVT_NULL and its destructor has no
// pointer to release.
void SetText(CDBVariant& var, LPCSTR lpsz) {
  var.Clear();
  var.m_pstring = new CString(lpsz);
  var.m_dwType = DBVT_STRING;
}

// Uses 15 digits when they read back as the same double, else 17, which always do. 0.1 gives
// "0.1", while the float 0.1, widened to double, gives "0.10000000149011612".
CString NumberText(double d) {
  CString str;
  str.Format("%.15g", d);
  if (strtod(str, NULL) != d) str.Format("%.17g", d);
  return str;
}

CString ValueText(const CDBVariant& v) {
  CString str;
  switch (v.m_dwType) {
    case DBVT_BOOL: str = v.m_boolVal ? "1" : "0"; break;
    case DBVT_UCHAR: str.Format("%u", (unsigned)v.m_chVal); break;
    case DBVT_SHORT: str.Format("%d", (int)v.m_iVal); break;
    case DBVT_LONG: str.Format("%ld", v.m_lVal); break;
    case DBVT_SINGLE: str = NumberText(v.m_fltVal); break;
    case DBVT_DOUBLE: str = NumberText(v.m_dblVal); break;
    case DBVT_DATE:
      str.Format("%04d-%02d-%02d %02d:%02d:%02d", v.m_pdate->year, v.m_pdate->month, v.m_pdate->day,
                 v.m_pdate->hour, v.m_pdate->minute, v.m_pdate->second);
      break;
    case DBVT_STRING: str = *v.m_pstring; break;
  }
  return str;
}

// Text is parsed by strtod, so "42" gives 42 and text that starts with no number gives 0. Dates
// and NULL raise the field type error.
double ValueNumber(const CDBVariant& v) {
  switch (v.m_dwType) {
    case DBVT_BOOL: return v.m_boolVal ? 1 : 0;
    case DBVT_UCHAR: return v.m_chVal;
    case DBVT_SHORT: return v.m_iVal;
    case DBVT_LONG: return v.m_lVal;
    case DBVT_SINGLE: return v.m_fltVal;
    case DBVT_DOUBLE: return v.m_dblVal;
    case DBVT_STRING: return strtod(*v.m_pstring, NULL);
    default: ThrowRecordsetLayerError(AFX_SQL_ERROR_FIELD_TYPE);
  }
}

// A value read before as one kind, asked for again as another (a column read twice).
void ConvertValue(const CDBVariant& from, DWORD dwKind, CDBVariant& to) {
  // The two arguments must be different objects, because the target is cleared before the source
  // is read. A NULL source leaves it DBVT_NULL whatever kind was asked for.
  to.Clear();
  if (from.m_dwType == DBVT_NULL) return;
  if (from.m_dwType == dwKind) {
    to = from;
    return;
  }
  if (dwKind == DBVT_STRING) {
    SetText(to, ValueText(from));
    return;
  }
  if (dwKind == DBVT_DATE) {
    TIMESTAMP_STRUCT ts = {};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The starred separators are not counted, so 3 means year, month and day were found.
    // "2023/02/27 09:58:14" gives 6 items; "2023-02-27" gives 3 and keeps the time at midnight.
    if (from.m_dwType != DBVT_STRING ||
        sscanf(*from.m_pstring, "%d%*[-/]%d%*[-/]%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3)
      ThrowRecordsetLayerError(AFX_SQL_ERROR_FIELD_TYPE);
    ts.year = (SQLSMALLINT)y; ts.month = (SQLUSMALLINT)mo; ts.day = (SQLUSMALLINT)d;
    ts.hour = (SQLUSMALLINT)h; ts.minute = (SQLUSMALLINT)mi; ts.second = (SQLUSMALLINT)s;
    to.m_pdate = new TIMESTAMP_STRUCT(ts);
    to.m_dwType = DBVT_DATE;
    return;
  }
  double d = ValueNumber(from);
  switch (dwKind) {
    case DBVT_BOOL: to.m_boolVal = d != 0; break;
    case DBVT_UCHAR: to.m_chVal = (unsigned char)(long)d; break;
    case DBVT_SHORT: to.m_iVal = (short)(long)d; break;
    case DBVT_LONG: to.m_lVal = (long)(fabs(d) < 2147483648.0 ? d : 0); break;
    case DBVT_SINGLE: to.m_fltVal = (float)d; break;
    case DBVT_DOUBLE: to.m_dblVal = d; break;
  }
  to.m_dwType = dwKind;
}

}  // namespace

// While the recordset is open, the three vectors have one entry per column and share the same
// zero-based index. The object is created by the first open, reused by later ones and deleted with
// the recordset.
struct CRecordsetState {
  std::vector<ColumnInfo> columns;
  std::vector<CDBVariant> values;  // what was read of the current row
  std::vector<DWORD> readKinds;    // kind of each value read, kNotRead before
  // When bAnyOrder is FALSE, all columns below this index are already in values, so the driver is
  // not asked to go backwards. When it is TRUE there may be unread gaps below it.
  int nNextUnread = 0;             // columns before this index were passed by the driver
  BOOL bAnyOrder = FALSE;

  void ResetRow() {
    for (CDBVariant& v : values) v.Clear();
    readKinds.assign(columns.size(), kNotRead);
    nNextUnread = 0;
  }
};

// ---- CFieldExchange ----------------------------------------------------------------

void AFXAPI RFX_Text(CFieldExchange* pFX, LPCSTR szName, CString& value, int nMaxLength, int nColumnType,
                     short nScale) {
  if (pFX->m_nFieldType != CFieldExchange::outputColumn) return;
  // Binding is by position: the first call takes column 0, the next column 1, and szName is not
  // consulted. The calls in DoFieldExchange must therefore follow the order of the select list.
  short nIndex = (short)pFX->m_nFields++;
  if (pFX->m_nOperation == CFieldExchange::SetFieldNull) {
    value.Empty();
    return;
  }
  CDBVariant v;
  pFX->m_prs->ReadValue(nIndex, v, DBVT_STRING);
  if (v.m_dwType != DBVT_STRING) {
    value.Empty();
    return;
  }
  value = *v.m_pstring;
  // The limit counts bytes and a code page 932 character may take two, so the cut position comes
  // from AfxOdbcAnsiBoundary. A limit of 0 or less means no cut.
  if (nMaxLength > 0 && value.GetLength() > nMaxLength)
    value.Truncate(AfxOdbcAnsiBoundary(value, nMaxLength));
}

// ---- CRecordset --------------------------------------------------------------------

CRecordset::CRecordset(CDatabase* pDatabase)
    : m_hstmt(SQL_NULL_HSTMT),
      m_pDatabase(pDatabase),
      m_nFields(0),
      m_nParams(0),
      m_nDefaultType(snapshot),
      m_bEOF(TRUE),
      m_bBOF(TRUE),
      m_pState(NULL),
      m_pNextInDatabase(NULL) {}

// During destruction the call reaches this class's Close, not an override in a derived class. It
// must come before the delete because it still clears m_pState.
CRecordset::~CRecordset() {
  Close();
  delete m_pState;
}

// With this default, Open without a statement text raises an invalid argument error unless a
// derived class supplies one.
CString CRecordset::GetDefaultSQL() { return CString(); }

void CRecordset::DoFieldExchange(CFieldExchange*) {}

// An open recordset drops its old result first. Empty text is refused before a handle is
// allocated; once execution starts, a failure goes through Close, which frees the handle and takes
// the recordset off the database's chain.
BOOL CRecordset::Open(UINT nOpenType, LPCSTR lpszSQL, DWORD dwOptions) {
  ENSURE(m_pDatabase != NULL);
  if (IsOpen()) Close();
  m_strSQL = lpszSQL != NULL ? CString(lpszSQL) : GetDefaultSQL();
  if (m_strSQL.IsEmpty()) AfxThrowInvalidArgException();
  PrepareStatement();
  try {
    m_pDatabase->RunStatement(m_hstmt, [&] { return AfxOdbcExecDirect(m_hstmt, m_strSQL); });
    FinishOpen();
  } catch (...) {
    Close();  // the exception holds the diagnostics already (afxdb.h invariant 4)
    throw;
  }
  return TRUE;
}

BOOL CRecordset::OpenCatalogTables(UINT nOpenType, LPCSTR lpszQualifier, LPCSTR lpszOwner, LPCSTR lpszTableName,
                                   LPCSTR lpszTableType) {
  ENSURE(m_pDatabase != NULL);
  if (!m_pDatabase->IsOpen()) ThrowRecordsetLayerError(AFX_SQL_ERROR_NOT_OPEN);
  // Asked before the current result is closed, so a FALSE return leaves a recordset that was
  // already open as it was.
  SQLUSMALLINT bSupported = SQL_FALSE;
  if (!SQL_SUCCEEDED(SQLGetFunctions(m_pDatabase->m_hdbc, SQL_API_SQLTABLES, &bSupported)) || !bSupported)
    return FALSE;
  if (IsOpen()) Close();
  m_strSQL.Empty();
  PrepareStatement();
  try {
    m_pDatabase->RunStatement(m_hstmt, [&] {
      return AfxOdbcTables(m_hstmt, lpszQualifier, lpszOwner, lpszTableName, lpszTableType);
    });
    FinishOpen();
  } catch (...) {
    Close();
    throw;
  }
  return TRUE;
}

// Leaves the recordset open and registered but without columns and with both end flags set. Close
// can undo that state, and CheckCurrentRecord refuses reads in it.
void CRecordset::PrepareStatement() {
  m_hstmt = m_pDatabase->AllocStatement();
  m_pDatabase->AddRecordset(this);
  // Requests only: every recordset is read forward only and never updated.
  SQLSetStmtAttrW(m_hstmt, SQL_ATTR_CURSOR_TYPE, (SQLPOINTER)(SQLULEN)SQL_CURSOR_FORWARD_ONLY, 0);
  SQLSetStmtAttrW(m_hstmt, SQL_ATTR_CONCURRENCY, (SQLPOINTER)(SQLULEN)SQL_CONCUR_READ_ONLY, 0);
  if (m_pState == NULL) m_pState = new CRecordsetState;
  m_pState->columns.clear();
  m_pState->values.clear();
  m_pState->readKinds.clear();
  m_pState->bAnyOrder = m_pDatabase->CanGetDataAnyOrder();
  m_bEOF = m_bBOF = TRUE;
}

void CRecordset::FinishOpen() {
  SQLSMALLINT nColumns = 0;
  RETCODE rc = SQLNumResultCols(m_hstmt, &nColumns);
  if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, m_pDatabase, m_hstmt);
  m_pState->columns.resize(nColumns > 0 ? nColumns : 0);
  for (SQLSMALLINT i = 0; i < nColumns; ++i) {
    ColumnInfo& col = m_pState->columns[i];
    std::string strName;
    rc = AfxOdbcDescribeCol(m_hstmt, (SQLUSMALLINT)(i + 1), &strName, &col.nSqlType, &col.nSize, &col.nDigits,
                            &col.nNullable);
    if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, m_pDatabase, m_hstmt);
    col.strName = strName.c_str();
  }
  // The cache must match the column count before the first fetch, since the field exchange already
  // reads through it.
  m_pState->values.resize(m_pState->columns.size());
  m_pState->ResetRow();
  if (nColumns <= 0) return;  // a statement without a result: empty
  // Must precede Fetch: the field exchange inside it calls ReadValue, which raises an error while
  // either flag is set.
  m_bBOF = m_bEOF = FALSE;
  Fetch();
  // Fetch sets only the end flag, so an empty result gets its second flag here. After the last row
  // of a non-empty result IsBOF stays FALSE, which tells the two apart.
  if (m_bEOF) m_bBOF = TRUE;
}

void CRecordset::Fetch() {
  // Cleared before the driver moves on, so a value of the previous row cannot be served for the
  // new one.
  m_pState->ResetRow();
  RETCODE rc = m_pDatabase->RunStatement(m_hstmt, [&] { return SQLFetch(m_hstmt); });
  if (rc == SQL_NO_DATA) {
    m_bEOF = TRUE;
    return;
  }
  ExchangeFields(CFieldExchange::Fixup);
}

void CRecordset::ExchangeFields(UINT nOperation) {
  // A new object for each exchange starts the column count at 0 again, so the bindings fall on the
  // same columns in each row.
  CFieldExchange fx(nOperation, this);
  DoFieldExchange(&fx);
}

void CRecordset::MoveNext() {
  if (!IsOpen()) ThrowRecordsetLayerError(AFX_SQL_ERROR_NOT_OPEN);
  if (m_bEOF) ThrowRecordsetLayerError(AFX_SQL_ERROR_NO_DATA_FOUND);
  m_bBOF = FALSE;
  Fetch();
}

// May be called repeatedly: a null handle skips the release and the deregistration. m_pState is
// emptied but kept for the next open.
void CRecordset::Close() {
  if (m_hstmt != SQL_NULL_HSTMT) {
    SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
    m_pDatabase->RemoveRecordset(this);  // registered for as long as the statement lives
  }
  if (m_pState != NULL) {
    m_pState->columns.clear();
    m_pState->values.clear();
    m_pState->readKinds.clear();
  }
  m_bEOF = m_bBOF = TRUE;
}

short CRecordset::GetODBCFieldCount() const { return m_pState != NULL ? (short)m_pState->columns.size() : 0; }

void CRecordset::GetODBCFieldInfo(short nIndex, CODBCFieldInfo& fieldinfo) {
  // Column descriptions need no current row, so they can be read on an empty result or past the
  // end. A closed recordset counts 0 columns and raises this same error.
  if (nIndex < 0 || nIndex >= GetODBCFieldCount()) ThrowRecordsetLayerError(AFX_SQL_ERROR_FIELD_NOT_FOUND);
  const ColumnInfo& col = m_pState->columns[nIndex];
  fieldinfo.m_strName = col.strName;
  fieldinfo.m_nSQLType = col.nSqlType;
  fieldinfo.m_nPrecision = col.nSize;
  fieldinfo.m_nScale = col.nDigits;
  fieldinfo.m_nNullability = col.nNullable;
}

void CRecordset::GetODBCFieldInfo(LPCSTR lpszName, CODBCFieldInfo& fieldinfo) {
  GetODBCFieldInfo(FindColumn(lpszName), fieldinfo);
}

short CRecordset::FindColumn(LPCSTR lpszName) const {
  // The exact pass runs first so that columns named "Qty" and "QTY" can both be reached. Among
  // equal names the leftmost wins.
  short n = GetODBCFieldCount();
  if (lpszName != NULL) {
    for (short i = 0; i < n; ++i)
      if (m_pState->columns[i].strName == lpszName) return i;
    // Servers fold unquoted names (PostgreSQL to lower case): match ignoring ASCII case.
    for (short i = 0; i < n; ++i)
      if (m_pState->columns[i].strName.CompareNoCase(lpszName) == 0) return i;
  }
  ThrowRecordsetLayerError(AFX_SQL_ERROR_FIELD_NOT_FOUND);
}

void CRecordset::CheckCurrentRecord() const {
  // Tested first because a closed recordset has both flags set too and would otherwise report a
  // missing record.
  if (!IsOpen()) ThrowRecordsetLayerError(AFX_SQL_ERROR_NOT_OPEN);
  if (m_bEOF || m_bBOF) ThrowRecordsetLayerError(AFX_SQL_ERROR_NO_CURRENT_RECORD);
}

DWORD CRecordset::DefaultKind(short nIndex) const {
  switch (m_pState->columns[nIndex].nSqlType) {
    case SQL_BIT: return DBVT_BOOL;
    case SQL_TINYINT: return DBVT_UCHAR;
    case SQL_SMALLINT: return DBVT_SHORT;
    case SQL_INTEGER: return DBVT_LONG;
    case SQL_REAL: return DBVT_SINGLE;
    // In ODBC SQL_FLOAT is a double precision type; SQL_REAL is the single one.
    case SQL_FLOAT: case SQL_DOUBLE: return DBVT_DOUBLE;
    case SQL_DATE: case SQL_TIME: case SQL_TIMESTAMP: case SQL_TYPE_DATE: case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: return DBVT_DATE;
    default: return DBVT_STRING;  // character, decimal, 64-bit integer, binary, unknown
  }
}

void CRecordset::GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType) {
  CheckCurrentRecord();
  if (nIndex < 0 || nIndex >= GetODBCFieldCount()) ThrowRecordsetLayerError(AFX_SQL_ERROR_FIELD_NOT_FOUND);
  DWORD dwKind;
  if (nFieldType == DEFAULT_FIELD_TYPE || nFieldType == SQL_C_DEFAULT) dwKind = DefaultKind(nIndex);
  else if (!KindOfCType(nFieldType, dwKind)) ThrowRecordsetLayerError(AFX_SQL_ERROR_FIELD_TYPE);
  ReadValue(nIndex, varValue, dwKind);
}

void CRecordset::GetFieldValue(LPCSTR lpszName, CDBVariant& varValue, short nFieldType) {
  // Without this check a closed recordset would fail in FindColumn with "field not found" instead
  // of "not open".
  CheckCurrentRecord();
  GetFieldValue(FindColumn(lpszName), varValue, nFieldType);
}

void CRecordset::GetFieldValue(short nIndex, CString& strValue) {
  CDBVariant v;
  GetFieldValue(nIndex, v, SQL_C_CHAR);
  if (v.m_dwType == DBVT_STRING) strValue = *v.m_pstring;
  else strValue.Empty();
}

void CRecordset::GetFieldValue(LPCSTR lpszName, CString& strValue) {
  CheckCurrentRecord();
  GetFieldValue(FindColumn(lpszName), strValue);
}

void CRecordset::ReadValue(short nIndex, CDBVariant& varValue, DWORD dwKind) {
  // Repeated here because RFX_Text comes in directly, without passing GetFieldValue.
  CheckCurrentRecord();
  if (nIndex < 0 || nIndex >= GetODBCFieldCount()) ThrowRecordsetLayerError(AFX_SQL_ERROR_FIELD_NOT_FOUND);
  CRecordsetState& st = *m_pState;
  if (st.readKinds[nIndex] == kNotRead) {
    // A driver that reads columns only in ascending order: keep what is passed over, so
    // that an earlier column can still be read afterwards.
    if (!st.bAnyOrder) {
      for (short j = (short)st.nNextUnread; j < nIndex; ++j) {
        if (st.readKinds[j] != kNotRead) continue;
        // Skipped columns are stored in their own default kind. If column 2 is asked for first,
        // columns 0 and 1 are read and kept, then column 2, and a later request for column 0 is
        // met from the copy.
        ReadFromDriver(j, st.values[j], DefaultKind(j));
        st.readKinds[j] = DefaultKind(j);
      }
    }
    ReadFromDriver(nIndex, st.values[nIndex], dwKind);
    // Marked only after the read succeeded; a read that throws leaves the column unread.
    st.readKinds[nIndex] = dwKind;
    if (nIndex + 1 > st.nNextUnread) st.nNextUnread = nIndex + 1;
  }
  // A value is read from the driver once per row; later requests convert the copy.
  ConvertValue(st.values[nIndex], dwKind, varValue);
}

void CRecordset::ReadFromDriver(short nIndex, CDBVariant& var, DWORD dwKind) {
  var.Clear();
  SQLUSMALLINT nColumn = (SQLUSMALLINT)(nIndex + 1);
  RETCODE rc;
  if (dwKind == DBVT_STRING) {
    std::string strText;
    bool bNull = false;
    rc = AfxOdbcGetText(m_hstmt, nColumn, strText, bNull);
    if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, m_pDatabase, m_hstmt);
    if (!bNull) SetText(var, strText.c_str());
    return;
  }
  union {
    unsigned char ch;
    SQLSMALLINT i;
    // SQL_C_SLONG delivers 32 bits, so the buffer is an SQLINTEGER rather than a long, whose size
    // depends on the platform.
    SQLINTEGER l;
    SQLREAL f;
    SQLDOUBLE d;
    TIMESTAMP_STRUCT ts;
  } buf = {};
  SQLSMALLINT nCType;
  switch (dwKind) {
    case DBVT_BOOL: nCType = SQL_C_BIT; break;
    case DBVT_UCHAR: nCType = SQL_C_UTINYINT; break;
    case DBVT_SHORT: nCType = SQL_C_SSHORT; break;
    case DBVT_LONG: nCType = SQL_C_SLONG; break;
    case DBVT_SINGLE: nCType = SQL_C_FLOAT; break;
    case DBVT_DOUBLE: nCType = SQL_C_DOUBLE; break;
    // Only DBVT_DATE arrives here, as text returned above. Date and time columns are requested as
    // timestamps too.
    default: nCType = SQL_C_TYPE_TIMESTAMP; break;
  }
  SQLLEN ind = 0;
  rc = SQLGetData(m_hstmt, nColumn, nCType, &buf, sizeof buf, &ind);
  if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, m_pDatabase, m_hstmt);
  // Checked before copying, since a NULL column puts no value in buf; var stays DBVT_NULL.
  if (ind == SQL_NULL_DATA) return;
  switch (dwKind) {
    case DBVT_BOOL: var.m_boolVal = buf.ch != 0; break;
    case DBVT_UCHAR: var.m_chVal = buf.ch; break;
    case DBVT_SHORT: var.m_iVal = buf.i; break;
    case DBVT_LONG: var.m_lVal = buf.l; break;
    case DBVT_SINGLE: var.m_fltVal = buf.f; break;
    case DBVT_DOUBLE: var.m_dblVal = buf.d; break;
    default: var.m_pdate = new TIMESTAMP_STRUCT(buf.ts); break;
  }
  var.m_dwType = dwKind;
}
