// QVInitParam.cpp - the defaults file of the planning parameters.
#include "QVInitParam.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "CQDBAccess.h"

CQInitParamFile::CQInitParamFile() : m_pFile(NULL) {}

CQInitParamFile::~CQInitParamFile() {
  if (m_pFile) fclose(m_pFile);
}

// Closing the earlier file first lets one object be reopened without leaking a handle. After a
// failed open the pointer is NULL, and Next answers FALSE.
BOOL CQInitParamFile::Open(LPCSTR pszPath) {
  if (m_pFile) fclose(m_pFile);
  m_pFile = fopen(pszPath, "r");
  return m_pFile != NULL;
}

// A blank line also answers TRUE, with a record that holds only the user name, so callers must
// check NAME.
BOOL CQInitParamFile::Next(LPCSTR pszUser, _scheduleparam& rec) {
  if (!m_pFile) return FALSE;
  char szLine[LINE_MAX + 1];
  if (!fgets(szLine, sizeof(szLine), m_pFile)) return FALSE;
  size_t n = strlen(szLine);
  if (n && szLine[n - 1] == '\n') {
    szLine[--n] = 0;
  } else if (n == LINE_MAX) {
    // The rest of an overlong line is dropped, not read as a line of its own.
    int c;
    // For a line of exactly 1023 characters this eats just the line feed, which would otherwise
    // come back as a blank line.
    while ((c = fgetc(m_pFile)) != EOF && c != '\n') {
    }
  }
  if (n && szLine[n - 1] == '\r') szLine[--n] = 0;
  ParseLine(szLine, pszUser, rec);
  return TRUE;
}

void CQInitParamFile::ParseLine(const char* pszLine, LPCSTR pszUser, _scheduleparam& rec) {
  memset(&rec, 0, sizeof(rec));
  QVCopyField(rec.USERNAME, sizeof(rec.USERNAME), pszUser ? pszUser : "");
  std::string fields[6];
  const char* p = pszLine ? pszLine : "";
  const char* comma = strchr(p, ',');
  if (!comma) return;  // only the skipped field
  p = comma + 1;
  // For "x,KP_A,1,N,0,9,a,b" the loop fills KP_A, 1, N, 0 and 9, and the rest, "a,b", becomes the
  // comment with its comma. A short line leaves the later fields empty, and empty limits become 0.
  for (int i = 0; i < 5 && p; ++i) {
    comma = strchr(p, ',');
    fields[i] = comma ? std::string(p, comma - p) : std::string(p);
    p = comma ? comma + 1 : nullptr;
  }
  if (p) fields[5] = p;
  QVCopyField(rec.NAME, sizeof(rec.NAME), fields[0].c_str());
  QVCopyField(rec.DATA, sizeof(rec.DATA), fields[1].c_str());
  QVCopyField(rec.DATATYPE, sizeof(rec.DATATYPE), fields[2].c_str());
  rec.DATAMIN = static_cast<int>(strtol(fields[3].c_str(), nullptr, 10));
  rec.DATAMAX = static_cast<int>(strtol(fields[4].c_str(), nullptr, 10));
  QVCopyField(rec.COMMENTS, COMMENT_MAX + 1, fields[5].c_str());
}
