// AfxMemFile.cpp - CMemFile (a file in a heap block) and CSharedFile (in global memory).
#include "afx.h"

#include <limits.h>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

// ---- CMemFile -------------------------------------------------------------------------

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
  if (m_lpBuffer != NULL) CMemFile::Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  if (lpBuffer == NULL && nBufferSize != 0) AfxThrowInvalidArgException();
  Close();  // a block of our own is released, an attached one is left alone
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  m_nFileSize = nBufferSize;
  m_nGrowBytes = nGrowBytes;
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
  BYTE* lpBuffer = m_lpBuffer;
  m_lpBuffer = NULL;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return static_cast<BYTE*>(realloc(lpMem, nBytes)); }

void CMemFile::Free(BYTE* lpMem) { free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();  // a fixed-size file over an attached block
  // Whole growth steps, and at least half the current size, so that writing a large file
  // in small pieces costs linear time.
  SIZE_T nStep = m_nGrowBytes;
  SIZE_T nNewSize = m_nBufferSize + m_nBufferSize / 2;
  if (nNewSize < dwNewLen) nNewSize = dwNewLen;
  if (nNewSize > ((SIZE_T)-1) - nStep) AfxThrowMemoryException();
  nNewSize = (nNewSize + nStep - 1) / nStep * nStep;

  BYTE* lpNew;
  if (!m_bAutoDelete) {
    // Invariant 3: the attached block is left where it is; the data moves to our own.
    lpNew = Alloc(nNewSize);
    if (lpNew != NULL && m_nFileSize != 0) memcpy(lpNew, m_lpBuffer, m_nFileSize);
  } else {
    lpNew = m_lpBuffer == NULL ? Alloc(nNewSize) : Realloc(m_lpBuffer, nNewSize);
  }
  if (lpNew == NULL) AfxThrowMemoryException();
  m_lpBuffer = lpNew;
  m_nBufferSize = nNewSize;
  m_bAutoDelete = TRUE;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG lBase;
  switch (nFrom) {
    case begin: lBase = 0; break;
    case current: lBase = (LONGLONG)m_nPosition; break;
    case end: lBase = (LONGLONG)m_nFileSize; break;
    default: AfxThrowFileException(CFileException::badSeek);
  }
  if ((lOff < 0 && lBase + lOff < 0) || (lOff > 0 && lBase > LLONG_MAX - lOff))
    AfxThrowFileException(CFileException::badSeek);
  m_nPosition = (SIZE_T)(lBase + lOff);
  return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > (ULONGLONG)(SIZE_T)-1) AfxThrowMemoryException();
  if (dwNewLen > m_nBufferSize) GrowFile((SIZE_T)dwNewLen);
  if (dwNewLen > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, (SIZE_T)dwNewLen - m_nFileSize);
  m_nFileSize = (SIZE_T)dwNewLen;
  if (m_nPosition > m_nFileSize) m_nPosition = m_nFileSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  SIZE_T nLeft = m_nFileSize - m_nPosition;
  UINT nRead = nLeft < nCount ? (UINT)nLeft : nCount;
  memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
  m_nPosition += nRead;
  return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (lpBuf == NULL) AfxThrowInvalidArgException();
  if (m_nPosition > ((SIZE_T)-1) - nCount) AfxThrowMemoryException();
  SIZE_T nEnd = m_nPosition + nCount;
  if (nEnd > m_nBufferSize) GrowFile(nEnd);
  // Writing after a seek past the end leaves zeros in the gap, as a disk file does.
  if (m_nPosition > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = nEnd;
  if (nEnd > m_nFileSize) m_nFileSize = nEnd;
}

void CMemFile::Flush() {}

void CMemFile::Close() {
  if (m_lpBuffer != NULL && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = NULL;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}

void CMemFile::Abort() { Close(); }

// ---- CSharedFile ----------------------------------------------------------------------

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(NULL), m_bAllowGrow(TRUE) {}

CSharedFile::~CSharedFile() {
  if (m_lpBuffer != NULL || m_hGlobalMemory != NULL) CSharedFile::Close();
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes) {
  HGLOBAL h = GlobalAlloc(m_nAllocFlags, nBytes);
  if (h == NULL) return NULL;
  BYTE* p = static_cast<BYTE*>(GlobalLock(h));
  if (p == NULL) {
    GlobalFree(h);
    return NULL;
  }
  m_hGlobalMemory = h;
  return p;
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
  GlobalUnlock(m_hGlobalMemory);
  HGLOBAL h = GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE | (m_nAllocFlags & GMEM_ZEROINIT));
  if (h == NULL) {
    GlobalLock(m_hGlobalMemory);  // the old block is unchanged; keep it usable
    return NULL;
  }
  m_hGlobalMemory = h;
  return static_cast<BYTE*>(GlobalLock(h));
}

void CSharedFile::Free(BYTE* lpMem) {
  if (m_hGlobalMemory == NULL) return;
  GlobalUnlock(m_hGlobalMemory);
  GlobalFree(m_hGlobalMemory);
  m_hGlobalMemory = NULL;
}

void CSharedFile::GrowFile(SIZE_T dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (!m_bAllowGrow) AfxThrowMemoryException();
  // A block given by SetHandle stays with its owner; CMemFile::GrowFile copies the data into
  // a block of our own (Alloc replaces m_hGlobalMemory), and the old one is only unlocked.
  HGLOBAL hForeign = m_bAutoDelete ? NULL : m_hGlobalMemory;
  CMemFile::GrowFile(dwNewLen);
  if (hForeign != NULL) GlobalUnlock(hForeign);
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
  Close();
  if (hGlobalMemory == NULL) AfxThrowInvalidArgException();
  BYTE* p = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
  if (p == NULL) AfxThrowMemoryException();
  m_hGlobalMemory = hGlobalMemory;
  m_lpBuffer = p;
  m_nBufferSize = m_nFileSize = GlobalSize(hGlobalMemory);
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
  m_bAllowGrow = bAllowGrow;
}

HGLOBAL CSharedFile::Detach() {
  HGLOBAL h = m_hGlobalMemory;
  if (h != NULL) {
    GlobalUnlock(h);
    // Receivers size clipboard data by the block, so an own block is cut to the file length.
    if (m_bAutoDelete && m_nFileSize != 0 && m_nFileSize < m_nBufferSize) {
      HGLOBAL hSmaller = GlobalReAlloc(h, m_nFileSize, GMEM_MOVEABLE);
      if (hSmaller != NULL) h = hSmaller;
    }
  }
  m_hGlobalMemory = NULL;
  m_lpBuffer = NULL;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  m_bAllowGrow = TRUE;
  return h;
}

void CSharedFile::Close() {
  if (!m_bAutoDelete && m_hGlobalMemory != NULL) GlobalUnlock(m_hGlobalMemory);  // not ours
  else if (m_lpBuffer != NULL) Free(m_lpBuffer);
  m_hGlobalMemory = NULL;
  m_lpBuffer = NULL;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  m_bAllowGrow = TRUE;
}
