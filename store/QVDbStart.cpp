// QVDbStart.cpp - the access object's operations on the data source as a whole: start-up
// discovery of owner and naming scheme, the write probe, and the reads of the table-size
// and update-status tables.
#include "CQDBAccess.h"
#include "AfxDateText.h"

#include <afxdisp.h>
#include <string.h>
#include <vector>

#include "CTables.h"
#include "QVDbRes.h"
#include "QVDbTransfer.h"

namespace {

int TakePreselected(const CStringArray&, int nSelected) { return nSelected; }

QVCHOOSEOWNERPROC g_pfnChooseOwner = &TakePreselected;

// ASCII letters a-z to upper case; double-byte characters (whose second byte may be a
// letter) stay as they are.
CString UpperAscii(const CString& str) {
  CString strOut = str;
  for (int i = 0; i < strOut.GetLength(); ++i) {
    unsigned char c = static_cast<unsigned char>(strOut[i]);
    if (c >= 0x80) {
      if (::IsDBCSLeadByteEx(932, c)) ++i;
    } else if (c >= 'a' && c <= 'z') {
      strOut.SetAt(i, static_cast<char>(c - 'a' + 'A'));
    }
  }
  return strOut;
}

CString LowerAscii(const CString& str) {
  CString strOut = str;
  for (int i = 0; i < strOut.GetLength(); ++i) {
    unsigned char c = static_cast<unsigned char>(strOut[i]);
    if (c >= 0x80) {
      if (::IsDBCSLeadByteEx(932, c)) ++i;
    } else if (c >= 'A' && c <= 'Z') {
      strOut.SetAt(i, static_cast<char>(c - 'A' + 'a'));
    }
  }
  return strOut;
}

struct OwnerCandidate {  // one table-size table found in the catalog
  int nMode;
  CString strOwner;
  CString strTable;  // upper-cased
};

// Every owner holding the table-size table of this mode. The catalog is searched with the
// name as written and, where a database keeps unquoted names in lower case, with its lower
// case form; and for every owner ("%": a driver may answer an absent owner with the current
// schema only) as well as with the owner absent. An owner is listed once per mode.
void FindCandidates(CDatabase& db, int nMode, std::vector<OwnerCandidate>& candidates) {
  const CString strName = QVGetServiceName(QV_SVC_TABLESIZETABLE, nMode);
  CStringArray patterns;
  patterns.Add(strName);
  if (LowerAscii(strName) != strName) patterns.Add(LowerAscii(strName));
  for (int q = 0; q < 2 * patterns.GetSize(); ++q) {
    CTables rs(&db);
    if (!rs.Open(NULL, q % 2 == 0 ? "%" : NULL, patterns[q / 2], NULL, CRecordset::forwardOnly)) continue;
    while (!rs.IsEOF()) {
      CString strTable = UpperAscii(rs.m_strName);
      if (strTable == strName) {  // the pattern's "_" matches any character: compare exactly
        bool bKnown = false;
        for (const OwnerCandidate& c : candidates) bKnown |= c.nMode == nMode && c.strOwner == rs.m_strOwner;
        if (!bKnown) candidates.push_back(OwnerCandidate{nMode, rs.m_strOwner, strTable});
      }
      rs.MoveNext();
    }
    rs.Close();
  }
}

// A read of a SQLite database's schema: raises when another program holds the database.
void ReadSchema(CDatabase& db) { db.ExecuteSQL("SELECT count(*) FROM sqlite_master"); }

CString FormatDbError(LPCSTR pszPrefix, const CDBException* e) {
  CString str;
  str.Format("%s[%d] [%s] [%s]", pszPrefix, static_cast<int>(e->m_nRetCode), (LPCSTR)e->m_strError,
             (LPCSTR)e->m_strStateNativeOrigin);
  return str;
}

CString FormatStatementError(LPCSTR pszOperation, const CString& strSQL, const CDBException* e) {
  CString strPrefix;
  strPrefix.Format("ERROR:%s [%s] ", pszOperation, (LPCSTR)strSQL);
  return FormatDbError(strPrefix, e);
}

bool IsZero(const CDBVariant& v) {
  return (v.m_dwType == DBVT_SHORT && v.m_iVal == 0) || (v.m_dwType == DBVT_LONG && v.m_lVal == 0) ||
         (v.m_dwType == DBVT_DOUBLE && v.m_dblVal == 0.0);
}

// The probe row's name: the computer name without quotes, "NoName" when there is none.
CString ProbeName() {
  char szName[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD cch = sizeof(szName);
  if (!::GetComputerNameA(szName, &cch)) szName[0] = '\0';
  CString str = szName;
  str.Replace('\'', '-');
  if (str.IsEmpty()) str = "NoName";
  return str;
}

// A date-time text of the database as local 64-bit seconds; 0 when the locale's parser does
// not take it or the date lies outside what a time value holds.
__time64_t ParseDbTime(const CString& strText) {
  COleDateTime dt;
  if (!dt.ParseDateTime(strText) || dt.GetStatus() != COleDateTime::valid) return 0;
  if (dt.GetYear() < 1970 || dt.GetYear() > 3000) return 0;
  __time64_t t = AfxLocalTime64(dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond());
  return t == -1 ? 0 : t;
}

}  // namespace

QVCHOOSEOWNERPROC QVSetOwnerChooser(QVCHOOSEOWNERPROC pfnChoose) {
  QVCHOOSEOWNERPROC pfnPrev = g_pfnChooseOwner;
  g_pfnChooseOwner = pfnChoose ? pfnChoose : &TakePreselected;
  return pfnPrev;
}

int CQDBAccess::InitStart(CDatabase& db, LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword,
                          CString& strMessage, CString& strOwner, int& nMode, int bFromCommandLine) {
  strMessage.Empty();
  int nResult = 1;
  BOOL bFound = TRUE;
  SetLogon(pszDataSource, pszUser, pszPassword);

  std::vector<OwnerCandidate> candidates;
  try {
    if (!OpenDatabase(db)) nResult = 0;
    if (db.IsOpen()) {
      // The SQLite driver answers its table list empty, not with an error, while another
      // program holds the database, and only after each of the search's lists has waited for
      // the lock: a read of the schema first meets a held lock once and raises it, and again
      // after an empty search tells a lock taken meanwhile from a database without this
      // system's tables.
      const bool bSQLite = QVIsSQLite(db.m_hdbc) != FALSE;
      if (bSQLite) ReadSchema(db);
      for (int m = 0; m < QV_NAMING_MODES; ++m) FindCandidates(db, m, candidates);
      if (candidates.empty() && bSQLite) ReadSchema(db);
    }
    db.Close();
  } catch (CDBException* e) {
    strMessage = FormatDbError("ERROR:InitStart ", e);
    e->Delete();
    db.Close();
    return 0;
  }
  if (candidates.empty()) nResult = 0;
  if (nResult != 1) return nResult;

  int nIndex = 0;
  const int nCandidates = static_cast<int>(candidates.size());
  if (nCandidates > 1 && bFromCommandLine) {
    nIndex = -1;
    for (int i = 0; i < nCandidates && nIndex < 0; ++i)
      if (UpperAscii(candidates[i].strOwner) == UpperAscii(strOwner) && candidates[i].nMode == nMode) nIndex = i;
    if (nIndex < 0) {
      nIndex = 0;
      bFound = FALSE;
    }
  } else if (nCandidates > 1) {
    CStringArray lines;
    for (const OwnerCandidate& c : candidates) lines.Add(LoadMessageText(IDS_QV_SCHEME_JAPANESE + c.nMode) + c.strOwner);
    nIndex = g_pfnChooseOwner(lines, 0);
    if (nIndex < 0 || nIndex >= nCandidates) nIndex = 0;  // no line selected: the preselected one
  }

  const OwnerCandidate& chosen = candidates[nIndex];
  m_strOwner = chosen.strOwner;
  strOwner = chosen.strOwner;
  m_nMode = chosen.strTable == QVGetServiceName(QV_SVC_TABLESIZETABLE, 0)   ? 0
            : chosen.strTable == QVGetServiceName(QV_SVC_TABLESIZETABLE, 1) ? 1
                                                                            : 2;
  SetSchemeNames(m_nMode);
  nMode = m_nMode;

  if (bFromCommandLine && !bFound) {
    strMessage = LoadMessageText(IDS_QV_OWNER_NOT_FOUND);
    return 0;
  }
  return nResult;
}

int CQDBAccess::CheckAccessMode(CDatabase& db, CString& strMessage) {
  const CString strProbe = QuoteLiteral(ProbeName());
  const CString strTable = QualifiedName(m_strTableSizeTable);
  int nResult = 1;
  CString strSQL;
  CRecordset rs(&db);
  try {
    OpenDatabase(db);
    BOOL bTransaction = db.BeginTrans();  // without transactions the statements run one by one
    strSQL.Format("Insert into %s Values(%s, 0)", (LPCSTR)strTable, (LPCSTR)strProbe);
    db.ExecuteSQL(strSQL);
    CString strCount;
    strCount.Format("Select count(*) From %s Where %s = %s", (LPCSTR)strTable, (LPCSTR)m_strTableNameColumn,
                    (LPCSTR)strProbe);
    rs.Open(CRecordset::forwardOnly, strCount);
    CDBVariant v;
    if (!rs.IsEOF()) rs.GetFieldValue(static_cast<short>(0), v, SQL_C_SLONG);
    if (rs.IsEOF() || IsZero(v)) nResult = 0;
    strSQL.Format("DELETE FROM %s WHERE %s = %s", (LPCSTR)strTable, (LPCSTR)m_strTableNameColumn, (LPCSTR)strProbe);
    db.ExecuteSQL(strSQL);
    if (bTransaction) db.Rollback();
    rs.Close();
    db.Close();
  } catch (CDBException* e) {
    strMessage = FormatStatementError("CheckAccessMode", strSQL, e);
    e->Delete();
    rs.Close();
    db.Close();  // rolls back what the probe wrote
    nResult = 0;
  }
  return nResult;
}

int CQDBAccess::ReadTableSize(CDatabase& db, CQTableSizeArray& rows, CString& strMessage) {
  strMessage.Empty();
  rows.RemoveAll();
  int nResult = 1;
  const CString strSQL = "Select * From " + QualifiedName(m_strTableSizeTable);
  CRecordset rs(&db);
  try {
    OpenDatabase(db);
    rs.Open(CRecordset::forwardOnly, strSQL);
    while (!rs.IsEOF()) {
      _tablesize rec = {};
      CDBVariant name;
      rs.GetFieldValue(static_cast<short>(0), name);
      if (name.m_dwType != DBVT_STRING) {
        strMessage = "Fail " + strSQL;
        nResult = 0;
        break;
      }
      QVCopyField(rec.TABLENAME, sizeof(rec.TABLENAME), *name.m_pstring);
      CDBVariant count;
      rs.GetFieldValue(static_cast<short>(1), count, SQL_C_SLONG);
      if (count.m_dwType == DBVT_LONG) rec.RECORDCOUNT = count.m_lVal;
      rows.Add(rec);
      rs.MoveNext();
    }
    rs.Close();
    db.Close();
  } catch (CDBException* e) {
    strMessage = FormatStatementError("ReadTableSize", strSQL, e);
    e->Delete();
    rs.Close();
    db.Close();
    nResult = 0;
  }
  return nResult;
}

int CQDBAccess::ReadUpdateStatus(CDatabase& db, CQUpdateStatusArray& rows, CString& strMessage) {
  strMessage.Empty();
  rows.RemoveAll();
  int nResult = 1;
  CString strSQL;
  strSQL.Format("Select %s,%s From %s", (LPCSTR)m_strTableNameColumn, (LPCSTR)m_strUpdateTimeColumn,
                (LPCSTR)QualifiedName(m_strUpdateStatusTable));
  CRecordset rs(&db);
  try {
    OpenDatabase(db);
    rs.Open(CRecordset::forwardOnly, strSQL);
    while (!rs.IsEOF()) {
      _updatestatus rec = {};
      CDBVariant name, time;
      rs.GetFieldValue(static_cast<short>(0), name, SQL_C_CHAR);
      if (name.m_dwType == DBVT_STRING) QVCopyField(rec.TABLENAME, sizeof(rec.TABLENAME), *name.m_pstring);
      rs.GetFieldValue(static_cast<short>(1), time, SQL_C_CHAR);
      if (time.m_dwType == DBVT_STRING) rec.UDATE = ParseDbTime(*time.m_pstring);
      rows.Add(rec);
      rs.MoveNext();
    }
    rs.Close();
    db.Close();
  } catch (CDBException* e) {
    strMessage = FormatStatementError("ReadUpdateStatus", strSQL, e);
    e->Delete();
    rs.Close();
    db.Close();
    nResult = 0;
  }
  return nResult;
}
