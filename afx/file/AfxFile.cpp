// AfxFile.cpp - CFile over a Win32 file handle.
#include "afx.h"

// Wraps one Win32 file handle: Open turns its flag word into CreateFile arguments through the
// small helpers, and the other operations act on m_hFile directly. Handle, path and
// close-on-delete flag change together: Open sets them only once CreateFile has succeeded, and
// Close and Abort reset them. System errors are raised as exceptions, except that Open returns
// FALSE and Abort stays silent.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

// Steps by whole characters and keeps the offset after the latest separator: "C:\dir\a.txt" gives
// 7, "C:a.txt" gives 2. A path ending in a separator gives its own length, hence an empty name.
int AFXAPI AfxFileNameOffset(LPCSTR lpszPath) {
  int nOffset = 0;
  for (LPCSTR p = lpszPath; *p != '\0'; p = AfxCharNext932(p)) {
    if (*p == '\\' || *p == '/' || *p == ':') nOffset = (int)(p - lpszPath) + 1;
  }
  return nOffset;
}

namespace {

// The share mode is a number in bits 4 to 6, not a set of flags: shareDenyRead (0x30) contains the
// bits of both 0x10 and 0x20, so the masked value must be compared whole. Win32 names what others
// may do, so denying writes leaves FILE_SHARE_READ. 0x50 to 0x70 are invalid.
DWORD AfxShareFlags(UINT nOpenFlags, BOOL& bValid) {
  bValid = TRUE;
  switch (nOpenFlags & 0x70) {
    case CFile::shareCompat:      // the 16-bit compatibility mode means exclusive here
    case CFile::shareExclusive: return 0;
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: bValid = FALSE; return 0;
  }
}

// modeRead is 0 and cannot be tested as a bit; of the four masked values only 3 is rejected.
DWORD AfxAccessFlags(UINT nOpenFlags, BOOL& bValid) {
  bValid = TRUE;
  switch (nOpenFlags & 3) {
    case CFile::modeRead: return GENERIC_READ;
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: bValid = FALSE; return 0;
  }
}

// modeNoTruncate counts only together with modeCreate, where it keeps the content of an existing
// file; without modeCreate the file must already exist.
DWORD AfxCreationDisposition(UINT nOpenFlags) {
  if (nOpenFlags & CFile::modeCreate)
    return (nOpenFlags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  return OPEN_EXISTING;
}

DWORD AfxAttributeFlags(UINT nOpenFlags) {
  DWORD dw = FILE_ATTRIBUTE_NORMAL;
  if (nOpenFlags & CFile::osNoBuffer) dw |= FILE_FLAG_NO_BUFFERING;
  if (nOpenFlags & CFile::osWriteThrough) dw |= FILE_FLAG_WRITE_THROUGH;
  if (nOpenFlags & CFile::osRandomAccess) dw |= FILE_FLAG_RANDOM_ACCESS;
  if (nOpenFlags & CFile::osSequentialScan) dw |= FILE_FLAG_SEQUENTIAL_SCAN;
  return dw;
}

void AfxSetFileError(CFileException* pError, int nCause, LONG lOsError, LPCSTR lpszFileName) {
  if (pError == NULL) return;
  pError->m_cause = nCause;
  pError->m_lOsError = lOsError;
  pError->m_strFileName = lpszFileName;
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The destructor leaves an adopted handle open, but Close, Abort or a new Open on this object
// still closes it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// Virtual calls in a constructor stop at this class, so a derived class's Open override is not
// reached from here.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
  // A destructor must not raise; Close would, so the handle is released as Abort does.
  if (m_hFile != hFileNull && m_bCloseOnDelete) CFile::Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // The previous file is closed even if the new open then fails. The qualified call bypasses
  // overrides of Abort.
  if (m_hFile != hFileNull) CFile::Abort();
  if (lpszFileName == NULL || *lpszFileName == '\0') {
    AfxSetFileError(pError, CFileException::badPath, ERROR_INVALID_NAME, lpszFileName);
    return FALSE;
  }
  BOOL bAccessValid, bShareValid;
  DWORD dwAccess = AfxAccessFlags(nOpenFlags, bAccessValid);
  DWORD dwShare = AfxShareFlags(nOpenFlags, bShareValid);
  if (!bAccessValid || !bShareValid) {
    AfxSetFileError(pError, CFileException::genericException, ERROR_INVALID_PARAMETER, lpszFileName);
    return FALSE;
  }

  // The full path is what GetFilePath reports and what error messages name.
  char szFull[MAX_PATH * 2];
  // The result is 0 on failure and the required size when the buffer is too short; both cases fall
  // back to the name as given.
  DWORD nFull = GetFullPathNameA(lpszFileName, sizeof(szFull), szFull, NULL);
  CString strPath = (nFull > 0 && nFull < sizeof(szFull)) ? CString(szFull) : CString(lpszFileName);

  SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, (nOpenFlags & modeNoInherit) == 0};
  HANDLE h = CreateFileA(lpszFileName, dwAccess, dwShare, &sa, AfxCreationDisposition(nOpenFlags),
                         AfxAttributeFlags(nOpenFlags), NULL);
  if (h == INVALID_HANDLE_VALUE) {
    // Fetched before anything else runs, since later calls may overwrite the thread's last error.
    LONG lErr = (LONG)GetLastError();
    AfxSetFileError(pError, CFileException::OsErrorToException(lErr), lErr, strPath);
    return FALSE;
  }
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  m_strFileName = strPath;
  return TRUE;
}

// Call it directly after the failing system call, while GetLastError still belongs to that call.
void CFile::ThrowLastError() const {
  CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER li = {}, liPos = {};
  if (!SetFilePointerEx(m_hFile, li, &liPos, FILE_CURRENT)) ThrowLastError();
  return (ULONGLONG)liPos.QuadPart;
}

// begin, current and end equal FILE_BEGIN, FILE_CURRENT and FILE_END, so nFrom passes through
// unchanged. In a 100-byte file, Seek(-10, end) returns 90.
ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (nFrom > end) AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
  LARGE_INTEGER li, liPos = {};
  li.QuadPart = lOff;
  if (!SetFilePointerEx(m_hFile, li, &liPos, nFrom)) ThrowLastError();
  return (ULONGLONG)liPos.QuadPart;
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER li = {};
  if (!GetFileSizeEx(m_hFile, &li)) ThrowLastError();
  return (ULONGLONG)li.QuadPart;
}

// SetEndOfFile cuts or extends at the file pointer, so the pointer must move first and is left at
// the new end.
void CFile::SetLength(ULONGLONG dwNewLen) {
  Seek((LONGLONG)dwNewLen, begin);
  if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

// Fewer bytes than requested is no error here; 0 for a nonzero request on a disk file means its
// end.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  DWORD nRead = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &nRead, NULL)) ThrowLastError();
  return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  DWORD nWritten = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &nWritten, NULL)) ThrowLastError();
  // A short write without an error means the medium is full.
  if (nWritten != nCount) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (!FlushFileBuffers(m_hFile)) ThrowLastError();
}

// The object is reset before raising, so it counts as closed even when CloseHandle fails; the name
// is copied first because the exception needs it.
void CFile::Close() {
  BOOL bError = FALSE;
  LONG lErr = 0;
  if (m_hFile != hFileNull) {
    bError = !CloseHandle(m_hFile);
    if (bError) lErr = (LONG)GetLastError();
  }
  CString strName = m_strFileName;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  if (bError) CFileException::ThrowOsError(lErr, strName);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

CString CFile::GetFileName() const {
  return m_strFileName.Mid(AfxFileNameOffset(m_strFileName));
}

// Expects a bare name, as a dot in a folder would match too. "a.tar.gz" gives "a.tar".
CString AFXAPI AfxFileTitleOf(const CString& strName) {
  LPCSTR pDot = AfxStrRChr932(strName, '.');
  // A leading dot starts a name, not an extension.
  return pDot == NULL || pDot == (LPCSTR)strName ? strName : strName.Left((int)(pDot - (LPCSTR)strName));
}

CString CFile::GetFileTitle() const { return AfxFileTitleOf(GetFileName()); }

CString CFile::GetFilePath() const { return m_strFileName; }

// Changes only the path reported here and in later errors; the open handle and the file on disk
// are unaffected.
void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (!MoveFileA(lpszOldName, lpszNewName)) CFileException::ThrowOsError((LONG)GetLastError(), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (!DeleteFileA(lpszFileName)) CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
}
