// VelkLog.cpp - the engine log file and CVelkPlan::WriteLog.
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkRes.h"
#include "AfxPrompt.h"
#include <stdarg.h>

namespace {
// Writes the engine's log lines and works out where the log file lives. The WriteLog calls format
// a message, put the category and operation labels before it, cut it to length and hand it to
// CLogFile::Write, which opens, appends to and closes the file for that one line. A line written
// while the folder is still empty first builds it from the installation folder and the session
// block. Failures reach the user as a prompt; the WriteLog calls return 0 either way.
const char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quorvane7.exe";
const char kAppPathsKeyAlt[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quorvane7c.exe";
const int kLineBytes = 512;  // a composed line keeps at most 511 bytes (invariant L5)

BOOL ReadPathValue(const char* pszKey, CString& strPath) {
  HKEY hKey = NULL;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return FALSE;
  char buf[513] = {};
  DWORD cb = 512, type = 0;
  LONG r = RegQueryValueExA(hKey, "Path", NULL, &type, (BYTE*)buf, &cb);
  RegCloseKey(hKey);
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return FALSE;
  // Registry strings can be stored without their zero. buf has one byte more than the query may
  // fill, so a value of exactly 512 bytes is ended at buf[512].
  buf[cb < 512 ? cb : 512] = '\0';
  strPath = buf;
  return TRUE;
}

CString WithBackslash(const CString& s) {
  if (s.IsEmpty()) return s;
  int nLast = VelkLastSeparator(s, '\\');
  return (nLast == s.GetLength() - 1) ? s : s + "\\";
}
}  // namespace

namespace {
CString& InstallFolderOverride() {
  static CString s_folder;
  return s_folder;
}
}  // namespace

void VelkSetInstallFolderOverride(const char* pszFolder) { InstallFolderOverride() = pszFolder ? pszFolder : ""; }

CString VelkGetInstallFolder() {
  if (!InstallFolderOverride().IsEmpty()) return WithBackslash(InstallFolderOverride());
  CString path;
  if (ReadPathValue(kAppPathsKey, path) || ReadPathValue(kAppPathsKeyAlt, path)) {
    path.TrimRight();
    if (!path.IsEmpty()) return WithBackslash(path);
  }
  // Neither key holds the value: the folder the engine library itself was started from.
  char module[MAX_PATH] = {};
  GetModuleFileNameA(AfxGetInstanceHandle(), module, MAX_PATH);
  int nLast = VelkLastSeparator(module, '\\');
  return nLast >= 0 ? CString(module, nLast + 1) : CString(".\\");
}

BOOL VelkCreateFolders(const char* pszFolder) {
  CString folder(pszFolder);
  // Steps by whole characters, because the second byte of a CP932 character can equal a backslash.
  // For C:\A\B the backslash after the colon is skipped, the one at index 4 creates C:\A, and the
  // last folder is left to the code after the loop.
  for (int i = 0; i < folder.GetLength(); i += CString::CharLen((LPCSTR)folder + i)) {
    if (folder[i] != '\\' || i == 0 || folder[i - 1] == ':') continue;
    CString part = folder.Left(i);
    if (part.GetLength() == 2 && part[1] == ':') continue;
    CreateDirectoryA(part, NULL);
  }
  CString last = folder;
  if (!last.IsEmpty() && VelkLastSeparator(last, '\\') == last.GetLength() - 1) last = last.Left(last.GetLength() - 1);
  CreateDirectoryA(last, NULL);
  // The results of CreateDirectoryA are ignored, as it also fails for a folder that exists; the
  // attributes decide, and a plain file of that name gives FALSE.
  DWORD attr = GetFileAttributesA(last);
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// ---- CLogFile ----------------------------------------------------------------------------
CLogFile::CLogFile() : m_strLogName("Quorvane.Log"), m_nSizeLimitKB(262144), m_bReported(FALSE) {}

CLogFile::~CLogFile() {}

void CLogFile::ReportFailure(const char* pszError) {
  if (m_bReported) return;
  m_bReported = TRUE;
  CString text("LogFile could not be opened\n");
  text += CString(pszError).Left(VelkCharBoundary(pszError, 511));
  AfxPromptMessageBox(NULL, text, GetPath(), MB_OK);
}

void CLogFile::Write(const char* pszText) {
  CString path = GetPath();
  if (GetFileAttributesA(m_strFolder) == INVALID_FILE_ATTRIBUTES) VelkCreateFolders(m_strFolder);
  HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    char msg[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, GetLastError(), 0, msg,
                   sizeof msg - 1, NULL);
    ReportFailure(msg);
    return;
  }
  LARGE_INTEGER size = {};
  BOOL bOk = GetFileSizeEx(h, &size);
  // The size is taken before the line is added, so the last line may pass the limit. The cast
  // keeps the product in 64 bits: a limit of 2097152 would already overflow an int.
  if (bOk && size.QuadPart <= (LONGLONG)m_nSizeLimitKB * 1024) {
    CString line = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S : ");
    line += pszText;
    line += "\r\n";
    LARGE_INTEGER zero = {};
    DWORD written = 0;
    bOk = SetFilePointerEx(h, zero, NULL, FILE_END) &&
          WriteFile(h, (LPCSTR)line, (DWORD)line.GetLength(), &written, NULL) &&
          written == (DWORD)line.GetLength();
    // A line skipped for size leaves bOk TRUE but does not come here, so only a completed append
    // lets the next failure be reported.
    if (bOk) m_bReported = FALSE;
  }
  // Read before CloseHandle, which may replace the thread's last error.
  DWORD err = bOk ? 0 : GetLastError();
  CloseHandle(h);
  if (!bOk) {
    char msg[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, err, 0, msg, sizeof msg - 1, NULL);
    ReportFailure(msg);
  }
}

// ---- CVelkPlan's log calls ---------------------------------------------------------------
void CVelkPlan::BuildLogFolder() {
  CString base = VelkGetInstallFolder();
  CString dsn, owner, lang, sub;
  if (m_pMasterHeader != NULL && m_pMasterHeader->pSession != NULL) {
    const _velksession& s = *m_pMasterHeader->pSession;
    dsn = CString(s.szDataSource, VelkFieldLength(s.szDataSource, sizeof s.szDataSource));
    owner = CString(s.szOwner, VelkFieldLength(s.szOwner, sizeof s.szOwner));
    lang = CString(s.szDataLang, VelkFieldLength(s.szDataLang, sizeof s.szDataLang));
    sub = CString(s.szSubFolder, VelkFieldLength(s.szSubFolder, sizeof s.szSubFolder));
  }
  CString folder;
  if (!sub.IsEmpty())
    folder.Format("%s%s\\%s\\%s\\%s\\", (LPCSTR)base, (LPCSTR)dsn, (LPCSTR)sub, (LPCSTR)owner, (LPCSTR)lang);
  else
    folder.Format("%s%s\\%s\\%s\\", (LPCSTR)base, (LPCSTR)dsn, (LPCSTR)owner, (LPCSTR)lang);
  m_log.SetFolder(folder);
}

CString CVelkPlan::GetCategoryLabel() const {
  UINT id;
  switch (m_nLogCategory) {
    case VELK_CAT_PRIORITY: id = IDS_VELK_CAT_PRIORITY; break;
    case VELK_CAT_STACKING: id = IDS_VELK_CAT_STACKING; break;
    case VELK_CAT_OPTIMISE: id = IDS_VELK_CAT_OPTIMISE; break;
    case VELK_CAT_CHART: id = IDS_VELK_CAT_CHART; break;
    case VELK_CAT_LEVELLING: id = IDS_VELK_CAT_LEVELLING; break;
    case VELK_CAT_DATACREATE: id = IDS_VELK_CAT_DATACREATE; break;
    case VELK_CAT_STOCKDEMAND: id = IDS_VELK_CAT_STOCKDEMAND; break;
    default: id = IDS_VELK_CAT_OTHER; break;
  }
  CString s;
  s.LoadString(id);
  return s;
}

CString CVelkPlan::GetOperationLabel() const {
  CString s;
  // The operation number is added to the first string id, so the ids must follow the operation
  // numbers without gaps. A number outside the range gives an empty label.
  if (m_nOperation >= VELK_OP_MRP && m_nOperation <= VELK_OP_CALENDAR)
    s.LoadString(IDS_VELK_OP_MRP + m_nOperation);
  return s;
}

int CVelkPlan::WriteLogV(const char* pszFormat, va_list args) {
  if (m_bLog == 0 || m_bQuiet == 1) return 0;
  if (m_log.GetFolder().IsEmpty()) BuildLogFolder();
  CString message;
  message.FormatV(pszFormat ? pszFormat : "", args);
  CString line = GetCategoryLabel() + GetOperationLabel() + message;
  // The limit covers labels and message only. Write adds a 22-byte time stamp and CR LF
  // afterwards, so a line of 511 bytes takes 535 in the file.
  if (line.GetLength() >= kLineBytes) line.Truncate(VelkCharBoundary(line, kLineBytes - 1));
  m_log.Write(line);
  return 0;
}

int CVelkPlan::WriteLog(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  int r = WriteLogV(pszFormat, args);
  va_end(args);
  return r;
}

int CVelkPlan::WriteLogText(const char* pszText) {
  CString text(pszText ? pszText : "");
  // The text passes through FormatV as a format, so each percent sign is doubled: "50% done"
  // becomes "50%% done" here and is logged as "50% done".
  text.Replace("%", "%%");
  return WriteLog(text);
}
