// AfxFileFind.cpp - CFileFind: the entries of a folder matching a wildcard.
//
// The system's search handle always runs one entry ahead: FindFile fetches the first entry
// into m_next, and FindNextFile makes it current and fetches the next, so that it can say
// whether the entry it just made current is the last one.
#include "afx.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind()
    : m_hContext(INVALID_HANDLE_VALUE), m_found(), m_next(), m_bHaveFound(FALSE), m_bHaveNext(FALSE) {}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
  if (m_hContext != INVALID_HANDLE_VALUE) ::FindClose(m_hContext);
  m_hContext = INVALID_HANDLE_VALUE;
  m_bHaveFound = m_bHaveNext = FALSE;
  m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD dwUnused) {
  Close();
  if (pstrName == NULL || *pstrName == '\0') pstrName = "*.*";
  m_hContext = ::FindFirstFileA(pstrName, &m_next);
  if (m_hContext == INVALID_HANDLE_VALUE) return FALSE;  // GetLastError tells why
  m_bHaveNext = TRUE;

  // The folder searched, from the full form of the pattern, without the trailing separator
  // unless it is a drive root.
  char szFull[MAX_PATH * 2];
  DWORD nFull = GetFullPathNameA(pstrName, sizeof(szFull), szFull, NULL);
  CString strFull = (nFull > 0 && nFull < sizeof(szFull)) ? CString(szFull) : CString(pstrName);
  int nOffset = AfxFileNameOffset(strFull);
  m_strRoot = strFull.Left(nOffset);
  int nLen = m_strRoot.GetLength();
  if (nLen > 0 && (m_strRoot[nLen - 1] == '\\' || m_strRoot[nLen - 1] == '/') &&
      !(nLen >= 2 && m_strRoot[nLen - 2] == ':'))
    m_strRoot.Truncate(nLen - 1);
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_bHaveNext) return FALSE;
  m_found = m_next;
  m_bHaveFound = TRUE;
  m_bHaveNext = ::FindNextFileA(m_hContext, &m_next) != FALSE;
  return m_bHaveNext;
}

ULONGLONG CFileFind::GetLength() const {
  if (!m_bHaveFound) return 0;
  return ((ULONGLONG)m_found.nFileSizeHigh << 32) | m_found.nFileSizeLow;
}

CString CFileFind::GetFileName() const { return m_bHaveFound ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const {
  if (!m_bHaveFound) return CString();
  CString strPath = m_strRoot;
  int nLen = strPath.GetLength();
  if (nLen > 0 && strPath[nLen - 1] != '\\' && strPath[nLen - 1] != '/') strPath += '\\';
  return strPath + m_found.cFileName;
}

CString CFileFind::GetFileTitle() const { return AfxFileTitleOf(GetFileName()); }

CString CFileFind::GetRoot() const { return m_strRoot; }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  if (!m_bHaveFound || pTimeStamp == NULL) return FALSE;
  *pTimeStamp = m_found.ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const {
  if (!m_bHaveFound || pTimeStamp == NULL) return FALSE;
  *pTimeStamp = m_found.ftLastAccessTime;
  return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const {
  if (!m_bHaveFound || pTimeStamp == NULL) return FALSE;
  *pTimeStamp = m_found.ftCreationTime;
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  FILETIME ft;
  if (!GetLastWriteTime(&ft) || !CTime::IsValidFILETIME(ft)) return FALSE;
  refTime = CTime(ft);
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  FILETIME ft;
  if (!GetLastAccessTime(&ft) || !CTime::IsValidFILETIME(ft)) return FALSE;
  refTime = CTime(ft);
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  FILETIME ft;
  if (!GetCreationTime(&ft) || !CTime::IsValidFILETIME(ft)) return FALSE;
  refTime = CTime(ft);
  return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  return m_bHaveFound && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const {
  if (!IsDirectory()) return FALSE;
  const char* n = m_found.cFileName;
  return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}
