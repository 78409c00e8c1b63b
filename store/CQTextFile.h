// CQTextFile.h - line reader for the program's own text files (the parameter definition
// and default files). Lines longer than the work buffer come back in pieces of 1023
// characters; nothing is ever written past the caller's buffer.
// States: closed --Open--> open --Close/destructor--> closed.
#pragma once

#include <afx.h>
#include <stdio.h>

class CQTextFile {
public:
  enum { LINE_BUFFER = 1024 };

  CQTextFile() : m_pFile(NULL) {}
  virtual ~CQTextFile();

  // 1 when opened with the C stream mode given; 0 when a file is already open or the open fails.
  int Open(LPCSTR pszPath, LPCSTR pszMode);
  int Close();
  int IsOpen() const { return m_pFile != NULL ? 1 : 0; }

  // Reads one line (at most *pnLength - 1 characters, *pnLength capped at 1024; 1023 when
  // pnLength is null) without its line feed into pszBuffer, which must hold that many bytes
  // plus the terminator; stores the text's length in *pnLength. 0 at the end of the file.
  int ReadLineBuffer(char* pszBuffer, int* pnLength = NULL);
  // One line trimmed of blanks on both sides; 0 at the end of the file.
  int ReadLine(CString& strText);

private:
  CQTextFile(const CQTextFile&) = delete;
  CQTextFile& operator=(const CQTextFile&) = delete;

  FILE* m_pFile;
};
