// AfxStdioFile.cpp - CStdioFile: line-oriented text over CFile's handle.
//
// Reading goes through a read-ahead block so that lines are found without a system call per
// byte; the handle therefore stands ahead of the position the caller sees, and every
// operation that moves the handle or writes first gives the unread bytes back (DropReadAhead).
#include "afx.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile()
    : m_bText(TRUE), m_pReadBuf(NULL), m_nReadPos(0), m_nReadLen(0), m_bReadEof(FALSE) {}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CStdioFile() {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() { delete[] m_pReadBuf; }

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_nReadPos = m_nReadLen = 0;
  m_bReadEof = FALSE;
  m_bText = (nOpenFlags & typeBinary) == 0;
  return CFile::Open(lpszFileName, nOpenFlags & ~(UINT)(typeText | typeBinary), pError);
}

int CStdioFile::PeekByte() {
  if (m_nReadPos == m_nReadLen) {
    if (m_bReadEof) return -1;
    if (m_pReadBuf == NULL) m_pReadBuf = new BYTE[kBufSize];
    m_nReadPos = 0;
    m_nReadLen = CFile::Read(m_pReadBuf, kBufSize);
    if (m_nReadLen == 0) {
      // Remember the end so that a second look does not ask the system again; a later
      // write, seek or SetLength clears it.
      m_bReadEof = TRUE;
      return -1;
    }
  }
  return m_pReadBuf[m_nReadPos];
}

int CStdioFile::GetTextByte() {
  int c = PeekByte();
  if (c < 0) return c;
  m_nReadPos++;
  if (c == '\r' && m_bText && PeekByte() == '\n') {
    m_nReadPos++;
    return '\n';
  }
  return c;
}

void CStdioFile::DropReadAhead() {
  UINT nUnread = m_nReadLen - m_nReadPos;
  m_nReadPos = m_nReadLen = 0;
  m_bReadEof = FALSE;
  if (nUnread != 0) CFile::Seek(-(LONGLONG)nUnread, current);
}

BOOL CStdioFile::ReadString(CString& rString) {
  rString.Empty();
  char chunk[256];
  int n = 0;
  BOOL bAny = FALSE;
  for (;;) {
    int c = GetTextByte();
    if (c < 0) break;
    bAny = TRUE;
    if (c == '\n') break;
    chunk[n++] = (char)c;
    if (n == (int)sizeof(chunk)) {
      rString.Append(chunk, n);
      n = 0;
    }
  }
  if (n) rString.Append(chunk, n);
  return bAny;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == NULL || nMax == 0) AfxThrowInvalidArgException();
  UINT n = 0;
  while (n + 1 < nMax) {
    int c = PeekByte();
    if (c < 0) break;
    // A double-byte character that does not fit stays for the next call.
    if (AfxIsLeadByte932((unsigned char)c) && n + 2 >= nMax && n > 0) break;
    c = GetTextByte();
    lpsz[n++] = (char)c;
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return n == 0 ? NULL : lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz == NULL) AfxThrowInvalidArgException();
  Write(lpsz, (UINT)strlen(lpsz));
}

ULONGLONG CStdioFile::GetPosition() const {
  return CFile::GetPosition() - (m_nReadLen - m_nReadPos);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (nFrom == current) lOff -= (LONGLONG)(m_nReadLen - m_nReadPos);
  m_nReadPos = m_nReadLen = 0;
  m_bReadEof = FALSE;
  return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetLength() const { return CFile::GetLength(); }

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  DropReadAhead();
  CFile::SetLength(dwNewLen);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  BYTE* pOut = static_cast<BYTE*>(lpBuf);
  if (m_bText) {
    UINT n = 0;
    for (int c; n < nCount && (c = GetTextByte()) >= 0;) pOut[n++] = (BYTE)c;
    return n;
  }
  UINT nBuffered = m_nReadLen - m_nReadPos;
  UINT n = nBuffered < nCount ? nBuffered : nCount;
  if (n) memcpy(pOut, m_pReadBuf + m_nReadPos, n);
  m_nReadPos += n;
  if (n < nCount && !m_bReadEof) n += CFile::Read(pOut + n, nCount - n);
  return n;
}

void CStdioFile::WriteRaw(const void* lpBuf, UINT nCount) {
  DropReadAhead();
  CFile::Write(lpBuf, nCount);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  if (!m_bText) {
    WriteRaw(lpBuf, nCount);
    return;
  }
  // Text mode: each '\n' goes out as CR LF, in pieces of bounded size.
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  std::vector<BYTE> out;
  out.reserve(nCount < 8192 ? nCount + 16 : 8192 + 16);
  for (UINT i = 0; i < nCount; i++) {
    if (p[i] == '\n') out.push_back('\r');
    out.push_back(p[i]);
    if (out.size() >= 8192) {
      WriteRaw(out.data(), (UINT)out.size());
      out.clear();
    }
  }
  if (!out.empty()) WriteRaw(out.data(), (UINT)out.size());
}

void CStdioFile::Flush() { CFile::Flush(); }

void CStdioFile::Close() {
  m_nReadPos = m_nReadLen = 0;
  m_bReadEof = FALSE;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_nReadPos = m_nReadLen = 0;
  m_bReadEof = FALSE;
  CFile::Abort();
}
