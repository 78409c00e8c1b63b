// StoreDbSources.cpp - reading the fixture's description of the test data sources.
#include "StoreDbSources.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Turns the fixture's ini description into data source records and offers small query helpers.
// StoreDbGetSource finds the ini file through ODBCINI and reads one section; when the source is
// not usable, its reason ends up in the message noted here.
void StoreDbNoteMissing(QvTestDbMissing& missing, const char* pszSection, const StoreDbSource& source) {
  missing.Note(source.server, std::string(pszSection) + " not available: " + source.strReason);
}

std::string StoreDbWindowsPath(const std::string& strUnixPath) {
  std::string s = "Z:" + strUnixPath;
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

std::string StoreDbDescriptionPath() {
  // The fixture's description lies beside the driver manager's file of this test area.
  const char* pszIni = getenv("ODBCINI");
  // With ODBCINI at "/t/area/odbc.ini" the result is "Z:\t\area\store-db-sources.ini".
  if (!pszIni || !strrchr(pszIni, '/')) return std::string();
  return StoreDbWindowsPath(std::string(pszIni, static_cast<size_t>(strrchr(pszIni, '/') - pszIni)) +
                            "/store-db-sources.ini");
}

StoreDbSource StoreDbGetSource(const char* pszSection) {
  StoreDbSource s;
  // Set before the early return, since callers pass on the server of a missing source too.
  s.server = QvTestDbServerOf(pszSection);
  const std::string path = StoreDbDescriptionPath();
  if (path.empty()) {
    s.strReason = "ODBCINI does not name the test area's odbc.ini (run the tests through ctest)";
    return s;
  }
  char sz[512];
  ::GetPrivateProfileStringA(pszSection, "Status", "", sz, sizeof(sz), path.c_str());
  // A missing file, section or key reads as empty and so counts as not available.
  s.bOk = strcmp(sz, "ok") == 0;
  ::GetPrivateProfileStringA(pszSection, "Reason", "the fixture did not describe it", sz, sizeof(sz), path.c_str());
  s.strReason = sz;
  ::GetPrivateProfileStringA(pszSection, "Dsn", "", sz, sizeof(sz), path.c_str());
  s.strDsn = sz;
  ::GetPrivateProfileStringA(pszSection, "Dsn2", "", sz, sizeof(sz), path.c_str());
  s.strDsn2 = sz;
  ::GetPrivateProfileStringA(pszSection, "Database", "", sz, sizeof(sz), path.c_str());
  // Only an absolute Unix path is taken as a file; otherwise strDatabase stays empty.
  if (sz[0] == '/') s.strDatabase = StoreDbWindowsPath(sz);
  return s;
}

long StoreDbScalar(const char* pszConnect, const char* pszSQL) {
  long nValue = -1;
  CDatabase db;
  try {
    db.OpenEx(pszConnect, CDatabase::noOdbcDialog);
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, pszSQL);
    CDBVariant v;
    if (!rs.IsEOF()) rs.GetFieldValue(static_cast<short>(0), v, SQL_C_SLONG);
    // No row or a NULL value leaves -1 without failing the test, while a database exception also
    // records a failure.
    if (v.m_dwType == DBVT_LONG) nValue = v.m_lVal;
    rs.Close();
  } catch (CDBException* e) {
    ADD_FAILURE() << pszSQL << ": " << (LPCSTR)e->m_strError;
    e->Delete();
  }
  db.Close();
  return nValue;
}

// "O'NEIL" becomes "O-NEIL", so the name can stand inside a quoted SQL string.
std::string StoreDbProbeName() {
  char sz[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD cch = sizeof(sz);
  ::GetComputerNameA(sz, &cch);
  std::string s = sz;
  for (char& c : s)
    if (c == '\'') c = '-';
  return s.empty() ? "NoName" : s;
}
