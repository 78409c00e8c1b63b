// CQDBAccess.cpp - the access object: logon, tuning values, statement texts and the
// parameter binding of the array insert. The catalog is in QVDbCatalog.cpp, the start-up
// and service-table operations in QVDbStart.cpp.
#include "CQDBAccess.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "CQLockDeadline.h"
#include "CQRegistry.h"
#include "CQShmTable.h"
#include "CQStoreSettings.h"
#include "QVDbTransfer.h"

// ---- tuning values ---------------------------------------------------------------------

int CQOdbcSettings::ReadValue(LPCSTR pszName, int nDefault) {
  CQRegistry reg;
  int nValue = nDefault;
  if (reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1)) reg.ReadDword(pszName, nValue, 1, nDefault);
  return nValue;
}

// Returns FALSE with the members left at their in-class initial values. The defaults passed below
// repeat those values, so a change to one needs the same change to the other, or a run without the
// key would behave differently from a first run with it.
BOOL CQOdbcSettings::Read() {
  CQRegistry reg;
  if (!reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1)) return FALSE;
  reg.ReadDword("TrimLeft", nTrimLeft, 1, 1);
  reg.ReadDword("ReadArrayMode", nReadArrayMode, 1, 1);
  reg.ReadDword("ReadArraySize", nReadArraySize, 1, 1000);
  reg.ReadDword("WriteArrayMode", nWriteArrayMode, 1, 1);
  reg.ReadDword("WriteArraySize", nWriteArraySize, 1, 100);
  reg.ReadDword("TruncateExec", nTruncateExec, 1, 0);
  reg.ReadDword("SaveTables", nSaveTables, 1, -1);
  return TRUE;
}

// ---- construction and logon --------------------------------------------------------------

CQDBAccess::CQDBAccess()
    : m_nMode(0), m_nTrimLeft(1), m_pTables(nullptr), m_nTables(0), m_pMasters(nullptr), m_pPlans(nullptr) {
  // Replaces the 1 from the initialiser list with the registry's value. The loads trim on the left
  // just when this is exactly 1.
  m_nTrimLeft = CQOdbcSettings::ReadValue("TrimLeft", 1);
}

CQDBAccess::CQDBAccess(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword, LPCSTR pszOwner, int nMode)
    : CQDBAccess() {
  SetLogon(pszDataSource, pszUser, pszPassword);
  m_strOwner = pszOwner ? pszOwner : "";
  // The converted mode is stored, not the argument, because m_nMode indexes the name arrays of
  // tables and columns. The scheme names must come from that same value.
  m_nMode = QVNamingMode(nMode);
  SetSchemeNames(m_nMode);
}

CQDBAccess::~CQDBAccess() { FreeCatalog(); }

void CQDBAccess::SetLogon(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword) {
  m_strDataSource = pszDataSource ? pszDataSource : "";
  m_strUser = pszUser ? pszUser : "";
  m_strPassword = pszPassword ? pszPassword : "";
  // The connection text is a copy derived from the three values. Changing one of them without
  // coming through here would leave IsConnectSafe checking the new logon while OpenLimited
  // connects with the old one.
  m_strConnect = BuildConnect(m_strDataSource, m_strUser, m_strPassword);
}

void CQDBAccess::SetSchemeNames(int nMode) {
  // m_nMode is not set here. A caller that changes the mode must keep both in step, or the service
  // names and the catalog's table names would belong to different schemes.
  m_strParamTable = QVGetServiceName(QV_SVC_PARAMTABLE, nMode);
  m_strTableSizeTable = QVGetServiceName(QV_SVC_TABLESIZETABLE, nMode);
  m_strUpdateStatusTable = QVGetServiceName(QV_SVC_UPDATESTATUSTABLE, nMode);
  m_strResourcePlanTable = QVGetServiceName(QV_SVC_RESOURCEPLANTABLE, nMode);
  m_strItemPlanTable = QVGetServiceName(QV_SVC_ITEMPLANTABLE, nMode);
  m_strTableNameColumn = QVGetServiceName(QV_SVC_TABLENAMECOLUMN, nMode);
  m_strUpdateTimeColumn = QVGetServiceName(QV_SVC_UPDATETIMECOLUMN, nMode);
  m_strUserNameColumn = QVGetServiceName(QV_SVC_USERNAMECOLUMN, nMode);
  m_strClientNameColumn = QVGetServiceName(QV_SVC_CLIENTNAMECOLUMN, nMode);
  m_strReceivedColumn = QVGetServiceName(QV_SVC_RECEIVEDCOLUMN, nMode);
}

namespace {

// The connection text goes through SQLDriverConnect, and not every driver manager and driver
// honours the braces that would quote a separator: a password "x;Database=..." would reach
// the driver as a keyword of its own. Such values are refused on this path.
const char kConnectSeparators[] = ";{}";

CDBException* UnsafeLogonError() {
  // Built on the heap and thrown by pointer in the MFC manner, so whoever catches it must call
  // Delete. The text lists the refused characters, not the value that held one.
  CDBException* e = new CDBException(AFX_SQL_ERROR_CONNECT_FAIL);
  e->m_strError.Format("the data source, user or password holds one of \"%s\"", kConnectSeparators);
  return e;
}

}  // namespace

BOOL CQDBAccess::IsConnectSafe() const {
  // The separate values are tested because the finished text has semicolons of its own. FindOneOf
  // gives -1 when nothing matches; a password "a;b" gives 1 and is refused. The owner is not
  // tested, as it is not part of the connection text.
  return m_strDataSource.FindOneOf(kConnectSeparators) < 0 && m_strUser.FindOneOf(kConnectSeparators) < 0 &&
         m_strPassword.FindOneOf(kConnectSeparators) < 0;
}

int CQDBAccess::LockWaitSeconds() {
  char sz[16] = "";
  const DWORD cch = ::GetEnvironmentVariableA("QV_LOCK_WAIT_SECONDS", sz, sizeof sz);
  // The call returns 0 for an unset or empty variable, and the size needed when the buffer is too
  // small, so 16 or more means sz holds no usable text.
  if (cch == 0 || cch >= sizeof sz) return LOCK_WAIT_SECONDS;
  char* pEnd = nullptr;
  const long n = strtol(sz, &pEnd, 10);
  // The whole text must be a number in range: "45" gives 45, while "45s", "0" and "3601" all fall
  // back to 30. An overflowing number is clamped by strtol and fails the range test too.
  return pEnd != sz && *pEnd == '\0' && n >= 1 && n <= 3600 ? static_cast<int>(n) : LOCK_WAIT_SECONDS;
}

BOOL CQDBAccess::OpenDatabase(CDatabase& db) { return OpenLimited(db, 0); }

BOOL CQDBAccess::OpenLimited(CDatabase& db, DWORD dwOptions) {
  // Thrown before db is touched, so callers need a CDBException handler even for a logon that
  // never reaches the driver.
  if (!IsConnectSafe()) throw UnsafeLogonError();
  dwOptions |= CDatabase::noOdbcDialog;
  // The operation under way may have spent some of its lock wait already (CQLockDeadline).
  const CString strKnown = QVKnownLockKeyword(m_strDataSource, CQLockDeadline::WaitMs(m_nLockWaitSeconds));
  db.SetQueryTimeout(QUERY_TIMEOUT);
  BOOL bOpen = db.OpenEx(m_strConnect + strKnown, dwOptions);
  db.SetQueryTimeout(QUERY_TIMEOUT);
  if (bOpen) QVNoteDriver(m_strDataSource, db.m_hdbc);
  const CString strKeyword = bOpen ? QVLimitLockWait(db.m_hdbc, CQLockDeadline::WaitMs(m_nLockWaitSeconds)) : CString();
  // A second connection is made only if the first carried no keyword, so there is at most one
  // reopening. After a failed first open strKeyword is empty and the FALSE is returned as it is.
  if (!strKeyword.IsEmpty() && strKnown.IsEmpty()) {  // a driver that takes the limit only when it connects
    db.Close();
    bOpen = db.OpenEx(m_strConnect + strKeyword, dwOptions);
    db.SetQueryTimeout(QUERY_TIMEOUT);
  }
  return bOpen;
}

int CQDBAccess::InitCheck(CDatabase& db, LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword,
                          CString& strError, LPCSTR pszOwner) {
  strError.Empty();
  // The object keeps this logon and owner even when the test fails. On return db is closed in
  // either case; an open that returns FALSE without throwing gives 0 with strError empty.
  SetLogon(pszDataSource, pszUser, pszPassword);
  m_strOwner = pszOwner ? pszOwner : "";
  int nResult = 0;
  try {
    // The logon's connection is limited like every other: another program holding the
    // database must not hold the logon (nor a save's check of it) beyond the lock wait.
    nResult = OpenLimited(db) ? 1 : 0;
    db.Close();
  } catch (CDBException* e) {
    strError.Format("ERROR:InitCheck [%d] [%s] [%s]", static_cast<int>(e->m_nRetCode), (LPCSTR)e->m_strError,
                    (LPCSTR)e->m_strStateNativeOrigin);
    e->Delete();
    db.Close();
    nResult = 0;
  }
  return nResult;
}

// ---- statement and connection texts -------------------------------------------------------

CString CQDBAccess::QuoteLiteral(LPCSTR pszValue) {
  CString str = pszValue ? pszValue : "";
  // "O'Neil" becomes 'O''Neil'; a null pointer becomes the empty literal ''.
  str.Replace("'", "''");
  return "'" + str + "'";
}

CString CQDBAccess::ConnectValue(LPCSTR pszValue) {
  CString str = pszValue ? pszValue : "";
  // Blanks at either end need braces too, since they could otherwise be dropped as padding. The
  // IsEmpty test must come first, because it guards the two index accesses.
  bool bBrace = !str.IsEmpty() && (str.FindOneOf(";{}") >= 0 || str[0] == ' ' || str[str.GetLength() - 1] == ' ');
  if (!bBrace) return str;
  // Doubled before the outer braces are added, so that the closing one stays single: "a}b" becomes
  // "{a}}b}".
  str.Replace("}", "}}");
  return "{" + str + "}";
}

CString CQDBAccess::BuildConnect(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword) {
  return "DSN=" + ConnectValue(pszDataSource) + ";UID=" + ConnectValue(pszUser) + ";PWD=" + ConnectValue(pszPassword);
}

CString CQDBAccess::GetMaskedConnect() const {
  // The mask has a fixed length and so does not show the password's, but an empty password stays
  // visible as empty.
  return "DSN=" + ConnectValue(m_strDataSource) + ";UID=" + ConnectValue(m_strUser) + ";PWD=" +
         (m_strPassword.IsEmpty() ? "" : "****");
}

namespace {

// A name that every database takes unquoted: ASCII letters, digits and "_", or double-byte
// characters of code page 932.
bool IsPlainName(const CString& str) {
  if (str.IsEmpty()) return false;
  for (int i = 0; i < str.GetLength(); ++i) {
    // isalnum is undefined for negative values, and a plain char may be signed.
    unsigned char c = static_cast<unsigned char>(str[i]);
    if (c >= 0x80) {
      // The trail byte is skipped because it can lie in the ASCII range: in 0x83 0x5C the second
      // byte would otherwise be tested as a backslash and the name rejected.
      if (::IsDBCSLeadByteEx(932, c) && i + 1 < str.GetLength()) ++i;
      continue;
    }
    if (!(isalnum(c) || c == '_')) return false;
  }
  return true;
}

}  // namespace

CString CQDBAccess::QualifiedName(LPCSTR pszTable) const {
  if (m_strOwner.IsEmpty()) return pszTable;
  // Only the owner is ever quoted; the table name is appended as given. Owner "dbo" gives dbo.T,
  // and an owner "my own" gives "my own".T with the quotes written.
  if (IsPlainName(m_strOwner)) return m_strOwner + "." + pszTable;
  CString strOwner = m_strOwner;
  strOwner.Replace("\"", "\"\"");
  return "\"" + strOwner + "\"." + pszTable;
}

void QVCopyField(char* pField, int cbField, LPCSTR pszText) {
  if (!pField || cbField <= 0) return;
  int cb = pszText ? static_cast<int>(strlen(pszText)) : 0;
  // One byte is kept for the terminator: a 7-byte text in a 5-byte field keeps at most 4 bytes,
  // fewer if the cut would split a double-byte character.
  if (cb > cbField - 1) cb = AfxOdbcAnsiBoundary(pszText, cbField - 1);
  if (cb > 0) memcpy(pField, pszText, static_cast<size_t>(cb));
  // Clears the whole rest, not just one byte, so no remains of a longer earlier text stay in the
  // record.
  memset(pField + cb, 0, static_cast<size_t>(cbField - cb));
}

// ---- parameter binding ---------------------------------------------------------------------

BOOL CQDBAccess::IsBoundInPart(const QVColumnDef& column, int nPart, BOOL bHasExtension) {
  // With an extension table, a column with key 1 and flag 1 goes into both inserts, flag 2 without
  // a key into the main one only, and flag 3 into the extension only. Without one, part 0 takes
  // every column.
  if (nPart == 0) return !bHasExtension || column.flag == 1 || column.flag == 2;
  return column.key == 1 || column.flag == 3;
}

SQLRETURN CQDBAccess::BindParameters(SQLHSTMT hstmt, int nPart, const char* const tableNames[2], int nColumns,
                                     int bIdColumn, const CQParamItem* pItems, const QVColumnDef* pColumns) {
  return QVBindInsertRow(*this, hstmt, nPart, tableNames, nColumns, bIdColumn, pItems, pColumns, 0, 1);
}

// ---- table sizes for the data sets -------------------------------------------------------

int QVReadTableSizeRows(CArray<_tablesize, _tablesize&>& rows, CString& strError) {
  const CQStoreSettings& s = QVStoreSettings();
  // A fresh object for each call picks up the settings as they are now; no catalog is built for it
  // here.
  CQDBAccess access(s.strDataSource, s.strUser, s.strPassword, s.strOwner, s.nNamingMode);
  CDatabase db;
  return access.ReadTableSize(db, rows, strError);
}
