// QVInitParam.h - the defaults file of the planning parameters (InitParam7.qvd): one
// parameter a line, "<anything>,NAME,DATA,DATATYPE,DATAMIN,DATAMAX,COMMENTS". Lines are read
// up to 1023 characters; every text is cut at its record field (at a character boundary)
// and the comments at 32 characters, so no line can overrun a record.
#pragma once

#include <afx.h>

#include "QVRecords.h"

class CQInitParamFile {
public:
  enum { LINE_MAX = 1023, COMMENT_MAX = 32 };

  CQInitParamFile();
  ~CQInitParamFile();
  CQInitParamFile(const CQInitParamFile&) = delete;
  CQInitParamFile& operator=(const CQInitParamFile&) = delete;

  BOOL Open(LPCSTR pszPath);
  // The next line as a zeroed record of that user; FALSE at the end of the file.
  BOOL Next(LPCSTR pszUser, _scheduleparam& rec);
  // One line (without its line feed) into a zeroed record of that user.
  static void ParseLine(const char* pszLine, LPCSTR pszUser, _scheduleparam& rec);

private:
  FILE* m_pFile;
};
