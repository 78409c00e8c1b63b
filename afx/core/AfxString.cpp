// AfxString.cpp - CString storage: allocation, sharing, assignment and concatenation.
// Searching, trimming and formatting are in AfxStringOps.cpp.
#include "afx.h"
#include <stdlib.h>
#include <new>

// Lead bytes of code page 932: 0x81..0x9F and 0xE0..0xFC.
#define L16(x) x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x
const unsigned char _afxLeadByte932[256] = {
    L16(0), L16(0), L16(0), L16(0), L16(0), L16(0), L16(0), L16(0),               // 0x00-0x7F
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                               // 0x80-0x8F
    L16(1),                                                                        // 0x90-0x9F
    L16(0), L16(0), L16(0),                                                        // 0xA0-0xCF
    L16(0),                                                                        // 0xD0-0xDF
    L16(1),                                                                        // 0xE0-0xEF
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0,                               // 0xF0-0xFF
};
#undef L16

namespace {
// The shared empty string (invariant 5): a count that is never released.
struct {
  // The count of -1 also marks a locked buffer, so code that must tell the two apart compares with
  // NilData() as well. text supplies the terminator an empty string points to.
  CStringData data;
  char text[4];
} g_nilString = {{-1, 0, 0}, {0, 0, 0, 0}};

inline CStringData* NilData() { return &g_nilString.data; }
inline char* NilChars() { return g_nilString.data.data(); }
}  // namespace

// Overwrites the pointer without releasing anything, so the string must no longer own a block at
// this point.
void CString::Init() { m_pchData = NilChars(); }

CString::CString() { Init(); }

CString::CString(const CString& stringSrc) {
  CStringData* pSrc = stringSrc.GetData();
  // A counted block is shared and no characters are copied. A locked one may be written through
  // its raw pointer at any time, so the new string gets its own text.
  if (pSrc->nRefs >= 0 && pSrc != NilData()) {
    m_pchData = stringSrc.m_pchData;
    InterlockedIncrement(&pSrc->nRefs);
  } else {
    Init();
    *this = stringSrc.m_pchData;
  }
}

CString::CString(CString&& stringSrc) noexcept {
  if (stringSrc.GetData()->nRefs >= 0 || stringSrc.GetData() == NilData()) {
    m_pchData = stringSrc.m_pchData;
    // The source falls back to the shared empty string, so its destructor frees nothing.
    stringSrc.Init();
  } else {
    // A locked buffer stays with its owner; copy the text.
    Init();
    AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
  }
}

CString::CString(char ch, int nRepeat) {
  Init();
  if (nRepeat > 0) {
    AllocBuffer(nRepeat);
    memset(m_pchData, ch, nRepeat);
  }
}

CString::CString(LPCSTR lpsz) {
  Init();
  // A pointer value below 65536 is really a string id: CString(MAKEINTRESOURCE(101)) loads string
  // 101.
  if (lpsz != NULL && !IS_INTRESOURCE(lpsz)) {
    int nLen = SafeStrlen(lpsz);
    if (nLen != 0) {
      AllocBuffer(nLen);
      memcpy(m_pchData, lpsz, nLen);
    }
  } else if (lpsz != NULL) {
    LoadString(LOWORD((DWORD_PTR)lpsz));
  }
}

CString::CString(LPCSTR lpch, int nLength) {
  Init();
  if (nLength < 0) AfxThrowInvalidArgException();
  if (nLength != 0) {
    // Null is accepted only with length 0. The length rules here, so zero bytes inside the text
    // are kept.
    if (lpch == NULL) AfxThrowInvalidArgException();
    AllocBuffer(nLength);
    memcpy(m_pchData, lpch, nLength);
  }
}

CString::CString(const unsigned char* psz) : CString((LPCSTR)psz) {}

CString::CString(LPCWSTR lpsz) {
  Init();
  if (lpsz != NULL) *this = AfxWideToString(lpsz, -1);
}

CString::CString(LPCWSTR lpsz, int nLength) {
  Init();
  if (lpsz != NULL && nLength > 0) *this = AfxWideToString(lpsz, nLength);
}

CString::~CString() { Release(); }

// Gives the string a new block with count 1, full length and a terminator, but unset characters.
// The old block is not released: callers start from Init or Release, or they would leak it.
void CString::AllocBuffer(int nLen) {
  if (nLen < 0) AfxThrowInvalidArgException();
  if (nLen == 0) {
    Init();
    return;
  }
  if ((size_t)nLen > (size_t)INT_MAX - sizeof(CStringData) - 16) AfxThrowMemoryException();
  CStringData* pData = (CStringData*)::operator new(sizeof(CStringData) + nLen + 1, std::nothrow);
  if (pData == NULL) AfxThrowMemoryException();
  pData->nRefs = 1;
  pData->data()[nLen] = '\0';
  pData->nDataLength = nLen;
  pData->nAllocLength = nLen;
  m_pchData = pData->data();
}

void AFXAPI CString::Release(CStringData* pData) {
  // A locked block has one owner and is freed outright; a counted one is freed by whoever brings
  // the count to 0.
  if (pData != NilData() && (pData->nRefs < 0 || InterlockedDecrement(&pData->nRefs) <= 0)) ::operator delete(pData);
}

void CString::Release() {
  if (GetData() != NilData()) {
    Release(GetData());
    Init();
  }
}

void CString::Empty() {
  if (GetData()->nDataLength == 0) return;
  // A locked string is emptied in place through AssignCopy, so its buffer keeps its address and
  // its lock.
  if (GetData()->nRefs >= 0)
    Release();
  else
    *this = "";
}

void CString::CopyBeforeWrite() {
  if (GetData()->nRefs > 1) {
    CStringData* pData = GetData();
    Release();
    AllocBuffer(pData->nDataLength);
    memcpy(m_pchData, pData->data(), pData->nDataLength + 1);
  }
}

void CString::AllocBeforeWrite(int nLen) {
  // The old text is lost when a new block is taken, so this suits only callers that then write the
  // whole string.
  if (GetData()->nRefs > 1 || nLen > GetData()->nAllocLength || GetData() == NilData()) {
    Release();
    AllocBuffer(nLen);
  }
}

void CString::AssignCopy(int nSrcLen, LPCSTR lpszSrcData) {
  if (nSrcLen == 0) {
    if (GetData()->nRefs < 0 && GetData() != NilData()) {
      m_pchData[0] = '\0';
      GetData()->nDataLength = 0;
    } else {
      Release();
    }
    return;
  }
  // The source may be part of this string: keep the old block until the copy is done.
  CStringData* pOld = GetData();
  bool bOverlap = lpszSrcData >= m_pchData && lpszSrcData <= m_pchData + pOld->nAllocLength;
  // For "abcde", SetString(p + 2, 3) with p at its start moves "cde" to the front; the lines below
  // set length 3 and the terminator.
  if (bOverlap && pOld->nRefs == 1 && nSrcLen <= pOld->nAllocLength) {
    memmove(m_pchData, lpszSrcData, nSrcLen);
  } else if (bOverlap) {
    // Text is not moved about within a shared or locked block; it is copied aside first. For a
    // locked target the move assignment calls AssignCopy again, this time without overlap.
    CString copy(lpszSrcData, nSrcLen);
    *this = std::move(copy);
    return;
  } else {
    AllocBeforeWrite(nSrcLen);
    memcpy(m_pchData, lpszSrcData, nSrcLen);
  }
  GetData()->nDataLength = nSrcLen;
  m_pchData[nSrcLen] = '\0';
}

const CString& CString::operator=(const CString& stringSrc) {
  if (m_pchData != stringSrc.m_pchData) {
    // A locked target takes characters, not another string's block, and a locked source cannot be
    // shared. The shared empty source also lands here; its length 0 makes AssignCopy release a
    // counted block.
    if ((GetData()->nRefs < 0 && GetData() != NilData()) || stringSrc.GetData()->nRefs < 0) {
      AssignCopy(stringSrc.GetData()->nDataLength, stringSrc.m_pchData);
    } else {
      CStringData* pSrc = stringSrc.GetData();
      InterlockedIncrement(&pSrc->nRefs);
      Release();
      m_pchData = stringSrc.m_pchData;
    }
  }
  return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept {
  if (this != &stringSrc) {
    if ((GetData()->nRefs < 0 && GetData() != NilData()) ||
        (stringSrc.GetData()->nRefs < 0 && stringSrc.GetData() != NilData())) {
      AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
    } else {
      // If both strings share a block, Release lowers its count from 2 to 1 and the source's
      // reference then passes to this string.
      Release();
      m_pchData = stringSrc.m_pchData;
      stringSrc.Init();
    }
  }
  return *this;
}

const CString& CString::operator=(LPCSTR lpsz) {
  AssignCopy(SafeStrlen(lpsz), lpsz);
  return *this;
}

const CString& CString::operator=(const unsigned char* psz) { return *this = (LPCSTR)psz; }

const CString& CString::operator=(char ch) {
  AssignCopy(1, &ch);
  return *this;
}

const CString& CString::operator=(LPCWSTR lpsz) {
  *this = lpsz == NULL ? CString() : AfxWideToString(lpsz, -1);
  return *this;
}

void CString::SetString(LPCSTR lpsz) { *this = lpsz; }

void CString::SetString(LPCSTR lpsz, int nLength) {
  if (nLength < 0) AfxThrowInvalidArgException();
  AssignCopy(nLength, lpsz);
}

CString AFXAPI CString::Concat(int nLen1, LPCSTR p1, int nLen2, LPCSTR p2) {
  CString s;
  if ((INT_PTR)nLen1 + nLen2 > INT_MAX / 2) AfxThrowMemoryException();
  int nNewLen = nLen1 + nLen2;
  if (nNewLen != 0) {
    s.AllocBuffer(nNewLen);
    memcpy(s.m_pchData, p1, nLen1);
    memcpy(s.m_pchData + nLen1, p2, nLen2);
  }
  return s;
}

CString AFXAPI operator+(const CString& string1, const CString& string2) {
  return CString::Concat(string1.GetLength(), string1, string2.GetLength(), string2);
}
CString AFXAPI operator+(const CString& string, LPCSTR lpsz) {
  return CString::Concat(string.GetLength(), string, CString::SafeStrlen(lpsz), lpsz);
}
CString AFXAPI operator+(LPCSTR lpsz, const CString& string) {
  return CString::Concat(CString::SafeStrlen(lpsz), lpsz, string.GetLength(), string);
}
CString AFXAPI operator+(const CString& string, char ch) { return CString::Concat(string.GetLength(), string, 1, &ch); }
CString AFXAPI operator+(char ch, const CString& string) { return CString::Concat(1, &ch, string.GetLength(), string); }

void CString::ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData) {
  if (nSrcLen == 0) return;
  CStringData* pData = GetData();
  // The cap of INT_MAX / 2 also leaves room for the half added to nAlloc below.
  if ((INT_PTR)pData->nDataLength + nSrcLen > INT_MAX / 2) AfxThrowMemoryException();
  int nNewLen = pData->nDataLength + nSrcLen;
  bool bSelf = lpszSrcData >= m_pchData && lpszSrcData <= m_pchData + pData->nAllocLength;
  if (pData->nRefs > 1 || nNewLen > pData->nAllocLength || pData == NilData()) {
    // Grow geometrically so that repeated appends stay linear overall.
    int nAlloc = nNewLen;
    // Only an unshared block earns the extra half when it grows: 100 characters plus 20 allocate
    // 180. A first or shared one gets the exact size.
    if (pData != NilData() && pData->nRefs <= 1) nAlloc = nNewLen + nNewLen / 2;
    CStringData* pNew = (CStringData*)::operator new(sizeof(CStringData) + nAlloc + 1, std::nothrow);
    if (pNew == NULL) AfxThrowMemoryException();
    pNew->nRefs = 1;
    pNew->nAllocLength = nAlloc;
    // Both copies come before the old block is let go, since lpszSrcData may point into it.
    memcpy(pNew->data(), m_pchData, pData->nDataLength);
    memcpy(pNew->data() + pData->nDataLength, lpszSrcData, nSrcLen);
    pNew->nDataLength = nNewLen;
    pNew->data()[nNewLen] = '\0';
    bool bLocked = pData->nRefs < 0 && pData != NilData();
    if (bLocked) {
      pNew->nRefs = -1;  // the lock moves to the new block
      ::operator delete(pData);
    } else {
      Release(pData);
    }
    m_pchData = pNew->data();
  } else {
    if (bSelf)
      memmove(m_pchData + pData->nDataLength, lpszSrcData, nSrcLen);
    else
      memcpy(m_pchData + pData->nDataLength, lpszSrcData, nSrcLen);
    pData->nDataLength = nNewLen;
    m_pchData[nNewLen] = '\0';
  }
}

const CString& CString::operator+=(LPCSTR lpsz) {
  ConcatInPlace(SafeStrlen(lpsz), lpsz);
  return *this;
}
const CString& CString::operator+=(char ch) {
  ConcatInPlace(1, &ch);
  return *this;
}
const CString& CString::operator+=(const CString& string) {
  if (&string == this) {
    // For a counted block the copy raises the count to 2, which sends ConcatInPlace to a new block
    // while the copy keeps the old characters alive.
    CString copy(string);
    ConcatInPlace(copy.GetLength(), copy.m_pchData);
  } else {
    ConcatInPlace(string.GetLength(), string.m_pchData);
  }
  return *this;
}
void CString::Append(LPCSTR lpsz) { *this += lpsz; }
void CString::Append(LPCSTR lpsz, int nLength) {
  if (nLength < 0) AfxThrowInvalidArgException();
  ConcatInPlace(nLength, lpsz);
}

char CString::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  // Without this the change would show in the strings that share the block.
  CopyBeforeWrite();
  m_pchData[nIndex] = ch;
}

// ---- buffer access --------------------------------------------------------------------
char* CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength < 0) AfxThrowInvalidArgException();
  CStringData* pData = GetData();
  // A shared block would pass writes on to other strings, so the caller gets a private one with
  // the old text in it.
  if (pData->nRefs > 1 || nMinBufLength > pData->nAllocLength || pData == NilData()) {
    int nOldLen = pData->nDataLength;
    if (nMinBufLength < nOldLen) nMinBufLength = nOldLen;
    if (nMinBufLength == 0) nMinBufLength = 1;  // never hand out the shared empty block
    CString copy;
    copy.AllocBuffer(nMinBufLength);
    memcpy(copy.m_pchData, m_pchData, nOldLen + 1);
    // AllocBuffer set the length to the capacity; the true one is put back, so GetBuffer(100) on
    // "abc" leaves length 3 and room for 100.
    copy.GetData()->nDataLength = nOldLen;
    bool bLocked = pData->nRefs < 0 && pData != NilData();
    if (bLocked) pData->nRefs = 1;  // release the old locked block normally
    *this = std::move(copy);
    if (bLocked) GetData()->nRefs = -1;
  }
  return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
  CStringData* pData = GetData();
  // The shared empty block must not be written, and it has nothing to release.
  if (pData == NilData()) return;
  if (nNewLength == -1) nNewLength = (int)strnlen(m_pchData, pData->nAllocLength);
  if (nNewLength < 0 || nNewLength > pData->nAllocLength) AfxThrowInvalidArgException();
  pData->nDataLength = nNewLength;
  m_pchData[nNewLength] = '\0';
  // This also ends a lock, as the count goes from -1 to 1.
  if (pData->nRefs < 0) pData->nRefs = 1;
}

char* CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) AfxThrowInvalidArgException();
  GetBuffer(nNewLength);
  // Characters past the old text are unset until the caller writes them; no ReleaseBuffer is
  // needed to fix the length.
  GetData()->nDataLength = nNewLength;
  m_pchData[nNewLength] = '\0';
  return m_pchData;
}

void CString::Preallocate(int nLength) {
  int nOldLen = GetLength();
  GetBuffer(nLength);
  ReleaseBuffer(nOldLen);
}

void CString::FreeExtra() {
  CStringData* pData = GetData();
  // A locked block is left alone because its address has been handed out.
  if (pData != NilData() && pData->nDataLength != pData->nAllocLength && pData->nRefs >= 0) {
    CString copy(m_pchData, pData->nDataLength);
    *this = std::move(copy);
  }
}

char* CString::LockBuffer() {
  // GetBuffer(0) makes the block private and never the shared empty one, so marking it with -1
  // touches no other string.
  char* lpsz = GetBuffer(0);
  GetData()->nRefs = -1;
  return lpsz;
}

void CString::UnlockBuffer() {
  // Only for a string locked by LockBuffer: the count becomes 1 whatever it was, which would be
  // false for a shared block.
  if (GetData() != NilData()) GetData()->nRefs = 1;
}

void CString::Truncate(int nNewLength) {
  if (nNewLength < 0 || nNewLength > GetLength()) AfxThrowInvalidArgException();
  if (nNewLength == GetLength()) return;
  GetBuffer(0);
  ReleaseBuffer(nNewLength);
}

// ---- code page conversions ---------------------------------------------------------
CString AFXAPI AfxWideToString(LPCWSTR lpsz, int nLength) {
  CString s;
  if (lpsz == NULL || nLength == 0) return s;
  int nChars = nLength < 0 ? (int)wcslen(lpsz) : nLength;
  if (nChars == 0) return s;
  // Given an explicit count, the call neither adds nor counts a terminator, so nBytes is the exact
  // length for both the buffer and ReleaseBuffer.
  int nBytes = WideCharToMultiByte(932, 0, lpsz, nChars, NULL, 0, NULL, NULL);
  if (nBytes <= 0) return s;
  char* p = s.GetBuffer(nBytes);
  WideCharToMultiByte(932, 0, lpsz, nChars, p, nBytes, NULL, NULL);
  s.ReleaseBuffer(nBytes);
  return s;
}

int AFXAPI AfxStringToWide(LPCSTR lpsz, int nLength, WCHAR* pBuffer, int nBufferChars) {
  if (lpsz == NULL) return 0;
  if (nLength < 0) nLength = (int)strlen(lpsz);
  if (nLength == 0) return 0;
  // The return value counts characters and no terminator is written, so a caller that needs one
  // must add it. A buffer size of 0 only asks for the size needed.
  return MultiByteToWideChar(932, 0, lpsz, nLength, pBuffer, nBufferChars);
}
