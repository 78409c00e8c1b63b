// AfxArchive.cpp - CArchive: buffering, raw bytes, counts, strings and text lines.
// The object and class tags are in AfxArchiveObj.cpp.
#include "afx.h"

#include <vector>

namespace {
// Smallest buffer: room for the largest primitive and a short tag sequence.
const UINT kMinBufSize = 64;
// Reading a long string or array grows its memory in steps that double from this size, so
// a hostile length costs no more memory than the data actually present (AR-5).
const UINT kFirstChunk = 4096;
}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_pContextObject(NULL), m_nMode(nMode), m_bWideStrings(FALSE),
      m_nLoadBudget(nDefaultLoadBudget), m_pFile(pFile), m_nObjectSchema((UINT)-1),
      m_nBufSize(nBufSize < (int)kMinBufSize ? kMinBufSize : (UINT)nBufSize),
      m_bUserBuf(lpBuf != NULL && nBufSize >= (int)kMinBufSize), m_lpBufStart(NULL), m_pMaps(NULL) {
  if (pFile == NULL) AfxThrowInvalidArgException();
  m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
  m_lpReadCur = m_lpReadMax = m_lpBufStart;
  m_lpWriteCur = m_lpBufStart;
  m_lpWriteMax = IsStoring() ? m_lpBufStart + m_nBufSize : m_lpBufStart;
  m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive() {
  if (m_pFile != NULL) {
    if (m_nMode & bNoFlushOnDelete) {
      Abort();
    } else {
      // A destructor must not raise: a failing final write is dropped with the archive.
      try {
        Close();
      } catch (CException* e) {
        e->Delete();
        Abort();
      }
    }
  }
  FreeMaps();
  if (!m_bUserBuf) delete[] m_lpBufStart;
}

void CArchive::Throw(int nCause) const { AfxThrowArchiveException(nCause, m_strFileName); }

void CArchive::CheckOpen() const {
  if (m_pFile == NULL) Throw(CArchiveException::genericException);
}

UINT CArchive::GetObjectSchema() {
  UINT nSchema = m_nObjectSchema;
  m_nObjectSchema = (UINT)-1;
  return nSchema;
}

// ---- buffer ---------------------------------------------------------------------------

void CArchive::MakeRoom(UINT nBytes) {
  CheckOpen();
  if (IsLoading()) Throw(CArchiveException::readOnly);
  Flush();
}

UINT CArchive::FillBuffer(UINT nBytesNeeded) {
  CheckOpen();
  if (IsStoring()) Throw(CArchiveException::writeOnly);
  UINT nHave = (UINT)(m_lpReadMax - m_lpReadCur);
  if (nHave >= nBytesNeeded) return nHave;
  if (nHave != 0 && m_lpReadCur != m_lpBufStart) memmove(m_lpBufStart, m_lpReadCur, nHave);
  m_lpReadCur = m_lpBufStart;
  m_lpReadMax = m_lpBufStart + nHave;
  // Files may hand out fewer bytes than asked before their end; only 0 is the end.
  while (nHave < nBytesNeeded) {
    UINT nRead = m_pFile->Read(m_lpReadMax, m_nBufSize - nHave);
    if (nRead == 0) break;
    nHave += nRead;
    m_lpReadMax += nRead;
  }
  return nHave;
}

void CArchive::FillOrThrow(UINT nBytesNeeded) {
  if (FillBuffer(nBytesNeeded) < nBytesNeeded) Throw(CArchiveException::endOfFile);
}

int CArchive::GetByte() {
  if (m_lpReadCur == m_lpReadMax && FillBuffer(1) == 0) return -1;
  return *m_lpReadCur++;
}

// ---- raw bytes ------------------------------------------------------------------------

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (nMax == 0) return 0;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  CheckOpen();
  if (IsStoring()) Throw(CArchiveException::writeOnly);
  BYTE* pOut = static_cast<BYTE*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nMax) {
    UINT nHave = (UINT)(m_lpReadMax - m_lpReadCur);
    if (nHave == 0) {
      // Large requests bypass the buffer once it is empty.
      if (nMax - nDone >= m_nBufSize) {
        UINT nRead = m_pFile->Read(pOut + nDone, nMax - nDone);
        if (nRead == 0) break;
        nDone += nRead;
        continue;
      }
      if (FillBuffer(1) == 0) break;
      nHave = (UINT)(m_lpReadMax - m_lpReadCur);
    }
    UINT n = nHave < nMax - nDone ? nHave : nMax - nDone;
    memcpy(pOut + nDone, m_lpReadCur, n);
    m_lpReadCur += n;
    nDone += n;
  }
  return nDone;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (nMax == 0) return;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  CheckOpen();
  if (IsLoading()) Throw(CArchiveException::readOnly);
  if ((UINT)(m_lpWriteMax - m_lpWriteCur) >= nMax) {
    memcpy(m_lpWriteCur, lpBuf, nMax);
    m_lpWriteCur += nMax;
    return;
  }
  Flush();
  if (nMax >= m_nBufSize) {
    m_pFile->Write(lpBuf, nMax);
  } else {
    memcpy(m_lpWriteCur, lpBuf, nMax);
    m_lpWriteCur += nMax;
  }
}

void CArchive::Flush() {
  CheckOpen();
  if (IsStoring()) {
    UINT nPending = (UINT)(m_lpWriteCur - m_lpBufStart);
    m_lpWriteCur = m_lpBufStart;  // dropped even when the write fails: it is reported once
    if (nPending != 0) m_pFile->Write(m_lpBufStart, nPending);
  } else {
    // The file is put back to just after the last byte the archive handed out, so that
    // whoever reads it next continues there.
    UINT nUnread = (UINT)(m_lpReadMax - m_lpReadCur);
    m_lpReadCur = m_lpReadMax = m_lpBufStart;
    if (nUnread != 0) m_pFile->Seek(-(LONGLONG)nUnread, CFile::current);
  }
}

void CArchive::Close() {
  CheckOpen();
  try {
    Flush();
  } catch (...) {
    Abort();
    throw;
  }
  Abort();
}

void CArchive::Abort() {
  m_pFile = NULL;
  m_lpReadCur = m_lpReadMax = m_lpWriteCur = m_lpWriteMax = m_lpBufStart;
}

void CArchive::ChargeLoadMemory(ULONGLONG nBytes) {
  if (nBytes > m_nLoadBudget) Throw(CArchiveException::badIndex);
  m_nLoadBudget -= nBytes;
}

// ---- counts ---------------------------------------------------------------------------

void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    *this << (WORD)dwCount;
    return;
  }
  *this << (WORD)0xFFFF;
  if (dwCount < 0xFFFFFFFF) {
    *this << (DWORD)dwCount;
    return;
  }
  *this << (DWORD)0xFFFFFFFF;
  *this << (ULONGLONG)dwCount;
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD dw;
  *this >> dw;
  if (dw != 0xFFFFFFFF) return dw;
  ULONGLONG ull;
  *this >> ull;
  return (DWORD_PTR)ull;
}

ULONGLONG CArchive::GetBytesLeft() {
  CheckOpen();
  if (IsStoring()) Throw(CArchiveException::writeOnly);
  ULONGLONG nBuffered = (ULONGLONG)(m_lpReadMax - m_lpReadCur);
  ULONGLONG nLength, nPosition;
  try {
    nLength = m_pFile->GetLength();
    nPosition = m_pFile->GetPosition();
  } catch (CFileException* e) {
    e->Delete();  // a pipe or device: no bound can be given
    return (ULONGLONG)-1;
  }
  return nBuffered + (nLength > nPosition ? nLength - nPosition : 0);
}

// ---- strings --------------------------------------------------------------------------

void CArchive::WriteStringLength(DWORD dwLen) {
  if (dwLen < 0xFF) {
    *this << (BYTE)dwLen;
  } else if (dwLen < 0xFFFE) {
    *this << (BYTE)0xFF << (WORD)dwLen;
  } else {
    // A CString is shorter than 0xFFFFFFFF bytes, so the 64-bit form is never needed here.
    *this << (BYTE)0xFF << (WORD)0xFFFF << dwLen;
  }
}

void CArchive::WriteCString(LPCSTR lpsz, int nLength) {
  if (nLength < 0) AfxThrowInvalidArgException();
  if (!m_bWideStrings) {
    WriteStringLength((DWORD)nLength);
    Write(lpsz, (UINT)nLength);
    return;
  }
  int nUnits = nLength == 0 ? 0 : AfxStringToWide(lpsz, nLength, NULL, 0);
  if (nLength != 0 && nUnits <= 0) AfxThrowInvalidArgException();
  std::vector<WCHAR> units((size_t)nUnits + 1);
  if (nUnits != 0) AfxStringToWide(lpsz, nLength, units.data(), nUnits);
  *this << (BYTE)0xFF << (WORD)0xFFFE;
  WriteStringLength((DWORD)nUnits);
  // Units are little-endian in memory and in the stream alike.
  Write(units.data(), (UINT)nUnits * 2);
}

ULONGLONG CArchive::ReadStringLength(BOOL& bWide) {
  bWide = FALSE;
  for (int nMarkers = 0;; nMarkers++) {
    BYTE b;
    *this >> b;
    if (b < 0xFF) return b;
    WORD w;
    *this >> w;
    if (w == 0xFFFE) {
      // The wide marker comes once, before the length proper.
      if (nMarkers != 0) Throw(CArchiveException::badIndex);
      bWide = TRUE;
      continue;
    }
    if (w < 0xFFFF) return w;
    DWORD dw;
    *this >> dw;
    if (dw < 0xFFFFFFFF) return dw;
    ULONGLONG ull;
    *this >> ull;
    return ull;
  }
}

CString CArchive::ReadCString() {
  BOOL bWide;
  ULONGLONG nLen = ReadStringLength(bWide);
  // A CString holds less than 2 GB; the wide form also doubles in bytes.
  if (nLen >= (bWide ? 0x3FFFFFFFu : 0x7FFFFFFFu)) Throw(CArchiveException::badIndex);
  UINT nUnit = bWide ? 2 : 1;
  UINT nTotal = (UINT)nLen * nUnit;
  std::vector<BYTE> data;
  UINT nDone = 0;
  while (nDone < nTotal) {
    UINT nChunk = nDone < kFirstChunk ? kFirstChunk : nDone;
    if (nChunk > nTotal - nDone) nChunk = nTotal - nDone;
    data.resize(nDone + nChunk);
    ReadExact(data.data() + nDone, nChunk);
    nDone += nChunk;
  }
  if (nTotal == 0) return CString();
  if (!bWide) return CString(reinterpret_cast<LPCSTR>(data.data()), (int)nTotal);
  // Units are little-endian in the stream and in memory alike.
  return AfxWideToString(reinterpret_cast<LPCWSTR>(data.data()), (int)nLen);
}

// ---- text lines -----------------------------------------------------------------------

void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz == NULL) AfxThrowInvalidArgException();
  Write(lpsz, (UINT)strlen(lpsz));
}

BOOL CArchive::ReadString(CString& rString) {
  rString.Empty();
  CheckOpen();
  if (IsStoring()) Throw(CArchiveException::writeOnly);
  char chunk[256];
  int n = 0;
  BOOL bAny = FALSE;
  for (int c; (c = GetByte()) >= 0;) {
    bAny = TRUE;
    if (c == '\n') break;
    chunk[n++] = (char)c;
    if (n == (int)sizeof(chunk)) {
      rString.Append(chunk, n);
      n = 0;
    }
  }
  if (n) rString.Append(chunk, n);
  int nLen = rString.GetLength();
  if (nLen > 0 && rString[nLen - 1] == '\r') rString.Truncate(nLen - 1);
  return bAny;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == NULL || nMax == 0) AfxThrowInvalidArgException();
  CheckOpen();
  if (IsStoring()) Throw(CArchiveException::writeOnly);
  UINT n = 0;
  BOOL bAny = FALSE;
  for (int c; n + 1 < nMax && (c = GetByte()) >= 0;) {
    bAny = TRUE;
    if (c == '\n') break;
    lpsz[n++] = (char)c;
  }
  if (n > 0 && lpsz[n - 1] == '\r') n--;
  lpsz[n] = '\0';
  return bAny ? lpsz : NULL;
}
