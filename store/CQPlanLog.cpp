// CQPlanLog.cpp - the day log.
#include "CQPlanLog.h"

#include <algorithm>
#include <string.h>
#include <vector>

#include "CQStoreSettings.h"
#include "CQVelkm.h"

namespace {

// Scans every row without stopping at a match, so the last row of a name supplies the value. With
// no master set registered, no bound table or no such name it returns FALSE and leaves strValue
// alone.
BOOL LookupInMasterSet(LPCSTR pszName, CString& strValue) {
  CQVelkm* pMaster = QVStoreSettings().pMaster;
  if (!pMaster) return FALSE;
  const CQShmTable<_scheduleparam>& t = pMaster->m_scheduleparam;
  if (!t.GetData()) return FALSE;
  BOOL bFound = FALSE;
  for (int i = 0; i < t.GetCount(); ++i) {
    const _scheduleparam* p = t.GetAt(i);
    // Both fields are read within their fixed size, so a name or value that fills its field
    // without a terminating zero still works.
    if (strncmp(p->NAME, pszName, sizeof(p->NAME)) == 0) {
      strValue = CString(p->DATA, static_cast<int>(strnlen(p->DATA, sizeof(p->DATA))));
      bFound = TRUE;
    }
  }
  return bFound;
}

// Shared by every log in the process. SetParameterLookup turns null into the default, so
// PurgeOldLogs calls it without a check.
QVPARAMLOOKUPPROC g_pfnLookup = &LookupInMasterSet;

// Creates one folder level; an existing folder is accepted. Shows the system's text for the
// error and returns FALSE on any other failure.
BOOL CreateLevel(const CString& strPath) {
  if (::CreateDirectoryA(strPath, NULL)) return TRUE;
  // Taken at once, since a later system call could overwrite the error code.
  DWORD dwError = ::GetLastError();
  if (dwError == ERROR_ALREADY_EXISTS) return TRUE;
  char* pszMessage = NULL;
  ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                   dwError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&pszMessage), 0, NULL);
  CString strText = pszMessage ? pszMessage : "";
  if (pszMessage) ::LocalFree(pszMessage);
  AfxPromptMessageBox(NULL, strText, "Error(CreateDirectory)", MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

// The extension of a file name after its last dot, compared without regard to case.
BOOL HasExtension(LPCSTR pszName, LPCSTR pszExtension) {
  LPCSTR pszDot = strrchr(pszName, '.');
  return pszDot && lstrcmpiA(pszDot + 1, pszExtension) == 0;
}

}  // namespace

CQPlanLog::CQPlanLog() : m_bOpen(0), m_kind(0), m_bEnabled(1) {}

CQPlanLog::CQPlanLog(BYTE kind) : m_bOpen(0), m_kind(kind), m_bEnabled(0) {}

CQPlanLog::~CQPlanLog() { Close(); }

void CQPlanLog::Close() {
  CSingleLock lock(&m_lock, TRUE);
  if (m_bOpen) {
    m_file.Abort();  // never raises
    m_bOpen = 0;
  }
}

QVPARAMLOOKUPPROC CQPlanLog::SetParameterLookup(QVPARAMLOOKUPPROC pfnLookup) {
  QVPARAMLOOKUPPROC pfnPrev = g_pfnLookup;
  g_pfnLookup = pfnLookup ? pfnLookup : &LookupInMasterSet;
  return pfnPrev;
}

// Built from the settings on the first call and then kept, so later settings changes do not move
// this log.
CString CQPlanLog::GetFolder() {
  if (m_strFolder.IsEmpty()) m_strFolder = QVBuildDataFolder(QVStoreSettings());
  return m_strFolder;
}

CString CQPlanLog::GetFileName() {
  if (m_strFileName.IsEmpty()) {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    // Zero padding (month 3 gives 03) makes name order equal date order, which the sort in
    // PurgeOldLogs relies on.
    m_strFileName.Format("%s\\%04d%02d%02d.%s", (LPCSTR)GetFolder(), st.wYear, st.wMonth, st.wDay, Extension());
  }
  return m_strFileName;
}

// Windows creates one level per call and needs the parent to exist, so the levels are made from
// the outside in, in the order QVBuildDataFolder joins them. The root itself must already exist.
int CQPlanLog::CreateFolders() {
  const CQStoreSettings& s = QVStoreSettings();
  CString strPath = s.strRoot + "\\" + s.strDataSource;
  if (!CreateLevel(strPath)) return 0;
  if (!s.strSubFolder.IsEmpty()) {
    strPath += "\\" + s.strSubFolder;
    if (!CreateLevel(strPath)) return 0;
  }
  strPath += "\\" + s.strOwner;
  if (!CreateLevel(strPath)) return 0;
  strPath += "\\" + s.strDataLang;
  if (!CreateLevel(strPath)) return 0;
  return 1;
}

BOOL CQPlanLog::Open(BOOL bTruncate) {
  CSingleLock lock(&m_lock, TRUE);
  return OpenLocked(bTruncate);
}

// The caller must hold m_lock. An open log returns TRUE whatever bTruncate says. m_bOpen is set
// only after success, so the next Write tries again after a failure.
BOOL CQPlanLog::OpenLocked(BOOL bTruncate) {
  if (m_bOpen) return TRUE;
  if (!CreateFolders()) return FALSE;
  UINT nFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone;
  if (!bTruncate) nFlags |= CFile::modeNoTruncate;
  if (!m_file.Open(GetFileName(), nFlags)) return FALSE;
  m_bOpen = 1;
  return TRUE;
}

void CQPlanLog::Write(LPCSTR pszText) {
  if (!m_bEnabled) return;
  CSingleLock lock(&m_lock, TRUE);
  if (!m_bOpen && !OpenLocked(FALSE)) return;
  CString strLine = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S : ");
  strLine += pszText ? pszText : "";
  strLine += "\r\n";
  try {
    m_file.SeekToEnd();
    m_file.Write(static_cast<LPCSTR>(strLine), static_cast<UINT>(strLine.GetLength()));
  } catch (CFileException* e) {
    e->Delete();  // the line is lost; logging never stops the program
  }
}

int CQPlanLog::KeepCountFrom(LPCSTR pszValue) {
  CString str = pszValue ? pszValue : "";
  str.TrimLeft();
  str.TrimRight();
  int nDigits = 0;
  long long nValue = 0;
  for (int i = (!str.IsEmpty() && str[0] == '+') ? 1 : 0; i < str.GetLength(); ++i, ++nDigits) {
    char c = str[i];
    if (c < '0' || c > '9') return DEFAULT_KEEP_DAYS;
    // Stops growing once it reaches 1024, so a long digit string cannot overflow, while its
    // remaining characters are still checked: "2000" is cut to 1024 below, "12x" gives 7.
    if (nValue < MAX_PURGE_FILES) nValue = nValue * 10 + (c - '0');
  }
  if (nDigits == 0) return DEFAULT_KEEP_DAYS;
  return static_cast<int>(std::min<long long>(nValue, MAX_PURGE_FILES));
}

int CQPlanLog::PurgeOldLogs(int bPurge) {
  if (!bPurge) return 1;
  const CString strFolder = GetFolder();
  std::vector<CString> paths;
  WIN32_FIND_DATAA fd;
  HANDLE hFind = ::FindFirstFileA(strFolder + "\\*." + Extension(), &fd);
  if (hFind != INVALID_HANDLE_VALUE) {
    // In a do-while, continue jumps to the loop condition, so a skipped entry still moves the
    // search on.
    do {
      // The pattern may also match names through their short forms ("*.LOG" finds
      // "x.LOG2"); only the log's own kind is purged.
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !HasExtension(fd.cFileName, Extension())) continue;
      paths.push_back(strFolder + "\\" + fd.cFileName);
    } while (paths.size() < MAX_PURGE_FILES && ::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
  }
  std::sort(paths.begin(), paths.end(), [](const CString& a, const CString& b) { return lstrcmpA(a, b) < 0; });

  CString strCount;
  int nKeep = g_pfnLookup("MESLOGDATECOUNT", strCount) ? KeepCountFrom(strCount) : DEFAULT_KEEP_DAYS;
  const int nListed = static_cast<int>(paths.size());
  // A lone file is kept even when the count is 0.
  if (nListed < 2) return 1;
  // The oldest files come first: with 10 files and 7 to keep, i runs 2, 1, 0. When nKeep is
  // nListed or more, i starts negative and nothing is deleted.
  for (int i = nListed - nKeep - 1; i >= 0; --i) ::DeleteFileA(paths[i]);  // a locked file stays
  return 1;
}
