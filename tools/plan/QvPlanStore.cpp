// QvPlanStore.cpp - the driver's data sets: logon and start-up, open, load and save, in the
// order the main program's document uses.
#include "QvPlan.h"

#include <stdio.h>
#include <string.h>

#include "CQLockDeadline.h"
#include "QVDbTransfer.h"
#include "QVFolderFile.h"

namespace {

void CollectLog(LPCSTR pszText) { CQvPlanStore::LogLines().push_back(pszText ? pszText : ""); }

// Every run's map folder holds this file, open without sharing for the run's whole life and
// deleted when its handle closes: while it is open the folder is in use; a folder whose lock
// can be taken again belongs to a run that ended without tidying up.
const char kLockFile[] = "qvplan.lock";
const char kFolderPrefix[] = "qvplan_";
// A folder of the prefix without a lock file is left by a run of an older driver, or is one a
// run has just made and not yet locked: only an old one is taken as stale.
const ULONGLONG kUnlockedStaleMs = 10ull * 60 * 1000;

HANDLE TakeLock(const CString& strFolder, DWORD dwDisposition) {
  return CreateFileA(strFolder + "\\" + kLockFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, dwDisposition,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// The map files of a folder (the data sets' headers and tables all end in ".dat"): a folder
// handed to a run is emptied of them so that no earlier run's rows can stand in for a load.
// A link in the folder is never followed: its target may be any file of the machine.
void DeleteOwnFile(const CString& strFolder, LPCSTR pszName) {
  if (!QVDeleteFolderFile(strFolder, pszName) && GetLastError() == ERROR_CANT_ACCESS_FILE)
    fprintf(stderr, "QvPlan: [%s\\%s] is a link out of the folder: not deleted\n", (LPCSTR)strFolder, pszName);
}

void RemoveMapFiles(const CString& strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(strFolder + "\\*.dat", &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteOwnFile(strFolder, fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}

void RemoveFolder(const CString& strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(strFolder + "\\*", &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteOwnFile(strFolder, fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(strFolder);
}

CString TempRoot() {
  char szTemp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, szTemp);
  return szTemp;
}

ULONGLONG AgeMs(const FILETIME& ft) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG t = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  const ULONGLONG n = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return n > t ? (n - t) / 10000 : 0;
}

// The job code is lot code, lot number (three digits), process code, process order and job
// number (four digits) joined by the separator four times, in a field of 46 characters.
// Separators of up to three characters are the documented form; a longer one leaves the
// codes too little of the field, the codes of one lot are cut to the same text and the save
// refuses them only after the whole run.
const int kMaxJobSeparator = 3;

// The parameter as the engine reads it: the last row of the name counts.
bool CheckJobSeparator(const CQVelkm& master, CString& strError) {
  const CQShmTable<_scheduleparam>& t = master.m_scheduleparam;
  const _scheduleparam* pFound = nullptr;
  for (int i = 0; t.GetData() && i < t.GetCount(); ++i)
    if (strncmp(t.GetAt(i)->NAME, "KP_JOBSEPSTR", sizeof(t.GetAt(i)->NAME)) == 0) pFound = t.GetAt(i);
  if (!pFound) return true;
  int nChars = 0;
  for (LPCSTR p = pFound->DATA; *p; p = AfxCharNext932(p)) ++nChars;
  if (nChars <= kMaxJobSeparator) return true;
  strError.Format("the job-code separator KP_JOBSEPSTR [%s] has %d characters; at most %d fit the job code", pFound->DATA,
                  nChars, kMaxJobSeparator);
  return false;
}

}  // namespace

int QvReclaimStaleFolders() {
  const CString strRoot = TempRoot();
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(strRoot + kFolderPrefix + "*", &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int nRemoved = 0;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const CString strFolder = strRoot + fd.cFileName;
    const bool bLocked = GetFileAttributesA(strFolder + "\\" + kLockFile) != INVALID_FILE_ATTRIBUTES;
    if (bLocked) {
      HANDLE hLock = TakeLock(strFolder, OPEN_EXISTING);
      if (hLock == INVALID_HANDLE_VALUE) continue;  // its run is alive
      CloseHandle(hLock);
    } else if (AgeMs(fd.ftCreationTime) < kUnlockedStaleMs) {
      continue;
    }
    RemoveFolder(strFolder);
    ++nRemoved;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return nRemoved;
}

namespace {

// A new folder under the temporary folder that no other run has had: process ids repeat
// (they start again with every Wine session), so the name also carries the time and a
// serial, and a name that exists already is never taken.
CString MakeTempFolder() {
  static LONG s_nSerial = 0;
  const CString strRoot = TempRoot();
  for (int nTry = 0; nTry < 100; ++nTry) {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    CString str;
    str.Format("%s%s%lu_%08lx%08lx_%ld", (LPCSTR)strRoot, kFolderPrefix, static_cast<unsigned long>(GetCurrentProcessId()),
               static_cast<unsigned long>(ft.dwHighDateTime), static_cast<unsigned long>(ft.dwLowDateTime),
               static_cast<long>(InterlockedIncrement(&s_nSerial)));
    if (CreateDirectoryA(str, nullptr)) return str;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return CString();
}

// The single-instance rule of the main program: one run per data source, owner and language
// folder (the Japanese names' folder, as the driver names its data language "Jpn").
CString InstanceName(const QvLogon& logon, const CString& strOwner) {
  CString str = logon.strDataSource;
  str.MakeUpper();
  return str + strOwner + "JPN710";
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

CQvPlanStore::CQvPlanStore() : m_bOwnFolder(FALSE), m_bOpen(FALSE), m_hLock(nullptr), m_hInstance(nullptr) {}

CQvPlanStore::~CQvPlanStore() { Close(); }

int CQvPlanStore::Open(const QvLogon& logon, LPCSTR pszFolder, CString& strError) {
  Close();
  strError.Empty();
  CDatabase db;
  CQLockDeadline deadline;  // the logon check and the search for the scheme share one lock wait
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

  // The main program's rule: a second run on the same data source, owner and language would
  // save one copy over the other.
  m_hInstance = CreateMutexA(nullptr, TRUE, InstanceName(logon, strOwner));
  if (!m_hInstance || GetLastError() == ERROR_ALREADY_EXISTS) {
    strError.Format("the data source [%s] (owner [%s]) is in use by another program", (LPCSTR)logon.strDataSource,
                    (LPCSTR)strOwner);
    Close();
    return 0;
  }
  if (!TakeFolder(pszFolder, strError)) {
    Close();
    return 0;
  }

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
  CQLockDeadline deadline;
  if (m_access.WriteMemFromDBArray(db, odbc.nReadArraySize > 0 ? odbc.nReadArraySize : 1000, strError, 1, 1) != 1) {
    if (strError.IsEmpty()) strError = "the load did not bring every table: " + LastLoggedSince(nFrom);
    return 0;
  }
  return CheckJobSeparator(m_master, strError) ? 1 : 0;
}

int CQvPlanStore::Save(BOOL bPlanTables, CString& strError) {
  // Only what the run changed goes back (P6): every other table keeps the database's own
  // rows, whatever the load had to make of them.
  int nChoice = 0;
  for (int i = 0; i < m_access.GetTableCount(); ++i) {
    const CQDBTableDesc& t = *m_access.GetTable(i);
    if (t.GetModified() != 0 || (bPlanTables && strcmp(t.setTag, "Velkd") == 0)) nChoice |= 1 << (t.nSaveNumber - 1);
  }
  if (nChoice == 0) return 1;
  // A planning run saves a copy made from the rows it loaded: when another user wrote a table
  // since, that copy would overwrite his rows. The main program offers a reload then; the
  // driver cannot ask, so it refuses. The check is made by the save inside its transaction,
  // so that no save slips in between; it also refuses a database that is not the one loaded
  // (a file replaced during the run).
  m_access.m_bGuardStamps = bPlanTables;
  m_access.SetSaveChoice(nChoice);
  const size_t nFrom = LogLines().size();
  CQOdbcSettings odbc;
  odbc.Read();
  CDatabase db;
  CQLockDeadline deadline;
  if (m_access.WriteDBFromMemArray(db, odbc.nTruncateExec, odbc.nWriteArraySize > 0 ? odbc.nWriteArraySize : 100,
                                   strError, 1) == 1)
    return 1;
  if (strError.Find(QV_SAVED_BY_OTHERS_TEXT) >= 0)
    strError = "another user changed the data source's tables after the load: nothing saved (run again on the new "
               "rows): " + strError;
  if (strError.IsEmpty()) strError = "the save did not write every table: " + LastLoggedSince(nFrom);
  return 0;
}

int CQvPlanStore::TakeFolder(LPCSTR pszFolder, CString& strError) {
  QvReclaimStaleFolders();
  m_bOwnFolder = pszFolder == nullptr || *pszFolder == '\0';
  m_strFolder = m_bOwnFolder ? MakeTempFolder() : CString(pszFolder);
  if (m_strFolder.IsEmpty()) {
    strError = "no new data folder can be made in the temporary folder";
    return 0;
  }
  if (!m_bOwnFolder) CreateDirectoryA(m_strFolder, nullptr);
  m_hLock = TakeLock(m_strFolder, CREATE_NEW);
  if (m_hLock == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
    // Left by a run that ended without tidying up, unless that run is still going.
    HANDLE h = TakeLock(m_strFolder, OPEN_EXISTING);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    m_hLock = TakeLock(m_strFolder, CREATE_NEW);
  }
  if (m_hLock == INVALID_HANDLE_VALUE) {
    m_hLock = nullptr;
    strError.Format("the data folder [%s] is in use by another run or cannot be written", (LPCSTR)m_strFolder);
    if (m_bOwnFolder) RemoveFolder(m_strFolder);
    m_strFolder.Empty();
    m_bOwnFolder = FALSE;
    return 0;
  }
  // The lock every program takes on a folder it maps: the main program's folder is refused.
  if (!QVLockDataFolder(m_strFolder, m_hFolderLock)) {
    strError.Format("the data folder [%s] is in use by another program", (LPCSTR)m_strFolder);
    CloseHandle(m_hLock);
    m_hLock = nullptr;
    if (m_bOwnFolder) RemoveFolder(m_strFolder);
    m_strFolder.Empty();
    m_bOwnFolder = FALSE;
    return 0;
  }
  RemoveMapFiles(m_strFolder);
  return 1;
}

void CQvPlanStore::Close() {
  m_access.FreeCatalog();
  QVCloseDataSets(m_master, m_plan);
  CQStoreSettings& s = QVStoreSettings();
  if (s.pMaster == &m_master) s.pMaster = nullptr;
  if (s.pPlan == &m_plan) s.pPlan = nullptr;
  // The map files hold the data source's rows: they do not outlive the run. The lock goes
  // last but for the folder itself, which cannot go while the lock file is in it.
  if (!m_strFolder.IsEmpty()) RemoveMapFiles(m_strFolder);
  if (m_hFolderLock) CloseHandle(m_hFolderLock);
  m_hFolderLock = nullptr;
  if (m_hLock) CloseHandle(m_hLock);
  m_hLock = nullptr;
  if (m_bOwnFolder && !m_strFolder.IsEmpty()) RemoveFolder(m_strFolder);
  if (m_hInstance) CloseHandle(m_hInstance);
  m_hInstance = nullptr;
  m_strFolder.Empty();
  m_bOwnFolder = FALSE;
  m_bOpen = FALSE;
}
