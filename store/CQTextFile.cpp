// CQTextFile.cpp - line reader.
#include "CQTextFile.h"

#include <string.h>

// Wraps one C stream and hands out its text line by line. Open must succeed before a read delivers
// anything, ReadLine trims what ReadLineBuffer fetched, and the destructor closes a stream that is
// still open.
CQTextFile::~CQTextFile() { Close(); }

int CQTextFile::Open(LPCSTR pszPath, LPCSTR pszMode) {
  if (m_pFile != NULL || !pszPath || !pszMode) return 0;
  m_pFile = fopen(pszPath, pszMode);
  return m_pFile != NULL ? 1 : 0;
}

int CQTextFile::Close() {
  if (m_pFile == NULL) return 0;
  int rc = fclose(m_pFile);
  m_pFile = NULL;
  return rc;
}

int CQTextFile::ReadLineBuffer(char* pszBuffer, int* pnLength) {
  if (m_pFile == NULL || pszBuffer == NULL) return 0;
  int nMax = LINE_BUFFER;
  if (pnLength) nMax = *pnLength < LINE_BUFFER ? *pnLength : LINE_BUFFER;
  if (nMax < 2) return 0;  // no room for even one character
  char work[LINE_BUFFER];
  memset(work, 0, sizeof(work));
  if (fgets(work, nMax, m_pFile) == NULL) return 0;
  size_t n = strlen(work);
  // A last line without a line feed, or a piece of an overlong line, has nothing to strip and
  // keeps all its characters.
  if (n > 0 && work[n - 1] == '\n') work[--n] = '\0';
  memcpy(pszBuffer, work, n + 1);
  if (pnLength) *pnLength = static_cast<int>(n);
  return 1;
}

int CQTextFile::ReadLine(CString& strText) {
  char buffer[LINE_BUFFER];
  if (!ReadLineBuffer(buffer)) return 0;
  strText = buffer;
  strText.TrimLeft();
  strText.TrimRight();
  return 1;
}
