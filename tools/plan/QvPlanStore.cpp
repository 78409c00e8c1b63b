// QvPlanStore.cpp - the driver's data sets: logon and start-up, open, load and save, in the
// order the main program's document uses.
#include "QvPlan.h"

#include <stdio.h>

namespace {

void CollectLog(LPCSTR pszText) { CQvPlanStore::LogLines().push_back(pszText ? pszText : ""); }

// A new folder under the temporary folder, named by the process id and a serial number.
CString MakeTempFolder() {
  static int s_nSerial = 0;
  char szTemp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, szTemp);
  CString str;
  str.Format("%sqvplan_%lu_%d", szTemp, static_cast<unsigned long>(GetCurrentProcessId()), ++s_nSerial);
  CreateDirectoryA(str, nullptr);
  return str;
}

void RemoveFolder(const CString& strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(strFolder + "\\*", &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA(strFolder + "\\" + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(strFolder);
}

// The reason a transfer gave up: the last line the store logged since line nFrom (the
// routine lines of every table read or written come before it; the driver prints them all
// on failure).
CString LastLoggedSince(size_t nFrom) {
  const std::vector<std::string>& lines = CQvPlanStore::LogLines();
  return lines.size() > nFrom ? CString(lines.back().c_str()) : CString("no reason logged");
}

}  // namespace

std::vector<std::string>& CQvPlanStore::LogLines() {
  static std::vector<std::string> s_lines;
  return s_lines;
}

CQvPlanStore::CQvPlanStore() : m_bOwnFolder(FALSE), m_bOpen(FALSE) {}

CQvPlanStore::~CQvPlanStore() { Close(); }

int CQvPlanStore::Open(const QvLogon& logon, LPCSTR pszFolder, CString& strError) {
  Close();
  strError.Empty();
  CDatabase db;
  if (!m_access.InitCheck(db, logon.strDataSource, logon.strUser, logon.strPassword, strError, logon.strOwner)) {
    if (strError.IsEmpty()) strError.Format("cannot log on to the data source [%s]", (LPCSTR)logon.strDataSource);
    return 0;
  }
  CString strOwner = logon.strOwner;
  int nMode = 1;
  // An owner given on the command line chooses among several schemes as the shell's
  // command-line start does; without one the first scheme found is taken.
  if (m_access.InitStart(db, logon.strDataSource, logon.strUser, logon.strPassword, strError, strOwner, nMode,
                         logon.strOwner.IsEmpty() ? 0 : 1) != 1) {
    if (strError.IsEmpty()) strError = "the data source holds no tables of this system (run the database utility first)";
    return 0;
  }

  CQStoreSettings& s = QVStoreSettings();
  s.strDataSource = logon.strDataSource;
  s.strUser = logon.strUser;
  s.strPassword = logon.strPassword;
  s.strOwner = strOwner;
  s.strDataLang = "Jpn";
  s.nNamingMode = nMode;
  s.pfnReadTableSize = &QVReadTableSizeRows;
  s.pfnWriteLog = &CollectLog;

  m_bOwnFolder = pszFolder == nullptr || *pszFolder == '\0';
  m_strFolder = m_bOwnFolder ? MakeTempFolder() : CString(pszFolder);
  CreateDirectoryA(m_strFolder, nullptr);

  _velksession session = {};
  QVCopyField(session.szUser, sizeof session.szUser, logon.strUser);
  session.nWriteAccess = 1;
  QVCopyField(session.szDataSource, sizeof session.szDataSource, logon.strDataSource);
  QVCopyField(session.szOwner, sizeof session.szOwner, strOwner);
  QVCopyField(session.szDataLang, sizeof session.szDataLang, s.strDataLang);
  QVCopyField(session.szLangId, sizeof session.szLangId, "1041");
  if (QVOpenDataSets(m_master, m_plan, m_masterKeys, m_planKeys, TRUE, m_strFolder, GetCurrentProcessId(), &session,
                     strError) != 0) {
    Close();
    return 0;
  }
  m_bOpen = TRUE;
  if (m_access.BuildTableCatalog(nullptr, m_master, m_plan, strError, nMode) != 1) {
    Close();
    return 0;
  }
  return 1;
}

int CQvPlanStore::Load(CString& strError) {
  const size_t nFrom = LogLines().size();
  CQOdbcSettings odbc;
  odbc.Read();
  CDatabase db;
  if (m_access.WriteMemFromDBArray(db, odbc.nReadArraySize > 0 ? odbc.nReadArraySize : 1000, strError, 1, 1) == 1)
    return 1;
  if (strError.IsEmpty()) strError = "the load did not bring every table: " + LastLoggedSince(nFrom);
  return 0;
}

int CQvPlanStore::Save(CString& strError) {
  const size_t nFrom = LogLines().size();
  CQOdbcSettings odbc;
  odbc.Read();
  CDatabase db;
  if (m_access.WriteDBFromMemArray(db, odbc.nTruncateExec, odbc.nWriteArraySize > 0 ? odbc.nWriteArraySize : 100,
                                   strError, 1) == 1)
    return 1;
  if (strError.IsEmpty()) strError = "the save did not write every table: " + LastLoggedSince(nFrom);
  return 0;
}

void CQvPlanStore::Close() {
  m_access.FreeCatalog();
  QVCloseDataSets(m_master, m_plan);
  CQStoreSettings& s = QVStoreSettings();
  if (s.pMaster == &m_master) s.pMaster = nullptr;
  if (s.pPlan == &m_plan) s.pPlan = nullptr;
  if (m_bOwnFolder && !m_strFolder.IsEmpty()) RemoveFolder(m_strFolder);
  m_strFolder.Empty();
  m_bOwnFolder = FALSE;
  m_bOpen = FALSE;
}
