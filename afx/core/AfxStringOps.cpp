// AfxStringOps.cpp - CString searching, comparison, editing, trimming, formatting and
// loading. Every scan steps character by character in code page 932 (invariant 3 of
// AfxString.h), so a trail byte is never mistaken for an ASCII character.
#include "afx.h"
#include <stdio.h>

namespace {
// Searches, compares, cuts, edits and formats text held in CString buffers. Scans walk the text
// with CharLen and hand their result on as a byte offset to Left, Mid, Truncate or Delete. Edits
// that cannot grow the text call CopyBeforeWrite first and then work in place; edits that may grow
// it build a separate result and move it into this string at the end. The overloads that take a
// string table number load the text and then run the same formatting code as the others.
inline bool IsSpace932(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Code of the character at p (two-byte characters as lead * 256 + trail), and its length.
inline unsigned CharCode(LPCSTR p, int* pnLen) {
  int n = CString::CharLen(p);
  *pnLen = n;
  // The lead byte goes in the high half, so 0x83 0x5C gives 0x835C and cannot equal the code 0x5C
  // of a lone backslash.
  return n == 2 ? ((unsigned char)p[0] << 8) | (unsigned char)p[1] : (unsigned char)p[0];
}

// The first character boundary at or after p. Bytes in the lead-byte range before p
// alternate lead and trail from the last byte outside that range, which always ends a
// character; so the parity of their run tells whether p starts a character, without
// walking from the beginning of the text.
LPCSTR BoundaryAtOrAfter(LPCSTR pBegin, LPCSTR p) {
  LPCSTR q = p;
  while (q > pBegin && AfxIsLeadByte932((unsigned char)q[-1])) q--;
  // For the bytes 0x83 0x5C 'a' and p at offset 1, q stops at 0 and the odd distance 1 shows that
  // p is a trail byte, so offset 2 is returned. For 0x83 0x83 'A' and p at offset 2 the distance
  // is even and p stands. The test of *p keeps the result from passing the terminator after a lone
  // lead byte.
  return ((p - q) & 1) && *p ? p + 1 : p;
}

// Whether the character at p is one of the characters of set (a 932 string).
bool InCharSet(LPCSTR p, int nLen, LPCSTR set) {
  for (LPCSTR q = set; *q;) {
    int n = CString::CharLen(q);
    // Lengths must agree before the bytes are compared; otherwise a single byte could match the
    // first half of a two-byte character in the set.
    if (n == nLen && memcmp(p, q, n) == 0) return true;
    q += n;
  }
  return false;
}

inline unsigned FoldAscii(unsigned c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Walks both texts in step until two codes differ. The terminator has code 0, so a text that is a
// prefix of the other orders first, and two equal texts stop at their common end.
int CompareChars(LPCSTR a, LPCSTR b, bool bNoCase) {
  for (;;) {
    int na, nb;
    unsigned ca = CharCode(a, &na), cb = CharCode(b, &nb);
    // Folding only single-byte characters keeps 0x8341 and 0x8361 distinct, although their trail
    // bytes are the codes of 'A' and 'a'.
    if (bNoCase && na == 1) ca = FoldAscii(ca);
    if (bNoCase && nb == 1) cb = FoldAscii(cb);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
    a += na;
    b += nb;
  }
}
}  // namespace

LPCSTR AFXAPI AfxStrChr932(LPCSTR psz, unsigned char ch) {
  if (psz == NULL) return NULL;
  for (LPCSTR p = psz; *p; p += CString::CharLen(p))
    if ((unsigned char)*p == ch) return p;
  // As with strchr, searching for NUL yields the terminator rather than NULL; Replace, Remove and
  // Find rule that case out themselves.
  return ch == 0 ? psz + strlen(psz) : NULL;
}

LPCSTR AFXAPI AfxStrRChr932(LPCSTR psz, unsigned char ch) {
  if (psz == NULL) return NULL;
  LPCSTR pLast = NULL;
  for (LPCSTR p = psz; *p; p += CString::CharLen(p))
    if ((unsigned char)*p == ch) pLast = p;
  return pLast;
}

LPCSTR AFXAPI AfxStrStr932(LPCSTR psz, LPCSTR pszSub) {
  if (psz == NULL || pszSub == NULL) return NULL;
  size_t nSub = strlen(pszSub);
  if (nSub == 0) return psz;
  // The first-byte test avoids most strncmp calls. strncmp stops at a NUL, so a match tried near
  // the end does not read past the text.
  for (LPCSTR p = psz; *p; p += CString::CharLen(p))
    if ((unsigned char)*p == (unsigned char)*pszSub && strncmp(p, pszSub, nSub) == 0) return p;
  return NULL;
}

// ---- comparison -----------------------------------------------------------------------
int CString::Compare(LPCSTR lpsz) const { return CompareChars(m_pchData, lpsz ? lpsz : "", false); }

int CString::CompareNoCase(LPCSTR lpsz) const { return CompareChars(m_pchData, lpsz ? lpsz : "", true); }

int CString::Collate(LPCSTR lpsz) const {
  // CompareStringA answers 1, 2 or 3 for less, equal and greater; subtracting CSTR_EQUAL, which is
  // 2, turns that into -1, 0 or 1. The lengths of -1 mean NUL-terminated text.
  return CompareStringA(LOCALE_USER_DEFAULT, 0, m_pchData, -1, lpsz ? lpsz : "", -1) - CSTR_EQUAL;
}

int CString::CollateNoCase(LPCSTR lpsz) const {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_pchData, -1, lpsz ? lpsz : "", -1) - CSTR_EQUAL;
}

// ---- extraction -----------------------------------------------------------------------
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst)); }

CString CString::Mid(int nFirst, int nCount) const {
  int nLen = GetLength();
  if (nFirst < 0) nFirst = 0;
  if (nCount < 0) nCount = 0;
  if (nFirst > nLen) nFirst = nLen;
  // Comparing with the bytes left, not with nFirst + nCount, cannot overflow for a huge nCount. On
  // a 5-byte text, Mid(3, 10) becomes offset 3 and count 2.
  if (nCount > nLen - nFirst) nCount = nLen - nFirst;
  // The whole string is returned as a copy of this object, so the characters can be shared instead
  // of duplicated.
  if (nFirst == 0 && nCount == nLen) return *this;
  return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  int nLen = GetLength();
  if (nCount < 0) nCount = 0;
  if (nCount > nLen) nCount = nLen;
  // The count is already clamped to 0..nLen, so the start lies inside the text; Right(2) of 5
  // bytes is Mid(3, 2).
  return Mid(nLen - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
  if (lpszCharSet == NULL) AfxThrowInvalidArgException();
  // Stops at the first character outside the set or at the terminator, so the offset passed to
  // Left falls on a character boundary.
  LPCSTR p = m_pchData;
  while (*p && InCharSet(p, CharLen(p), lpszCharSet)) p += CharLen(p);
  return Left((int)(p - m_pchData));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
  if (lpszCharSet == NULL) AfxThrowInvalidArgException();
  LPCSTR p = m_pchData;
  while (*p && !InCharSet(p, CharLen(p), lpszCharSet)) p += CharLen(p);
  return Left((int)(p - m_pchData));
}

// ---- case and order -------------------------------------------------------------------
void CString::MakeUpper() {
  // Must come before m_pchData is read for the loop: it may move this string to a private buffer,
  // and a pointer taken earlier would write into text shared with other strings.
  CopyBeforeWrite();
  for (char* p = m_pchData; *p; p += CharLen(p))
    if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 'a' + 'A');
}

void CString::MakeLower() {
  CopyBeforeWrite();
  for (char* p = m_pchData; *p; p += CharLen(p))
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
}

void CString::MakeReverse() {
  int nLen = GetLength();
  if (nLen < 2) return;
  // Holds the original characters for reading while this string is overwritten. CopyBeforeWrite
  // then separates the two, since the copy may share the buffer.
  CString copy(*this);
  CopyBeforeWrite();
  char* pDest = m_pchData + nLen;
  for (LPCSTR p = copy.m_pchData; *p;) {
    int n = CharLen(p);
    // Filling from the end backwards moves whole characters: 'A' 0x83 0x5C 'B' becomes 'B' 0x83
    // 0x5C 'A', with the trail byte still behind its lead byte. The length and the terminator do
    // not change.
    pDest -= n;
    memcpy(pDest, p, n);
    p += n;
  }
}

// ---- editing --------------------------------------------------------------------------
int CString::Replace(char chOld, char chNew) {
  // Leaving before CopyBeforeWrite keeps a shared buffer shared when there is nothing to replace.
  if (chOld == chNew || AfxStrChr932(m_pchData, (unsigned char)chOld) == NULL || chOld == '\0') return 0;
  CopyBeforeWrite();
  int nCount = 0;
  for (char* p = m_pchData; *p; p += CharLen(p))
    if (*p == chOld) {
      *p = chNew;
      // With chNew NUL the loop still runs over the old text, so "a,b,c" with ',' replaced returns
      // 2 while the length becomes 1.
      nCount++;
    }
  // A NUL written into the text ends it.
  if (chNew == '\0') GetData()->nDataLength = (int)strlen(m_pchData);
  return nCount;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
  int nOldLen = SafeStrlen(lpszOld);
  if (nOldLen == 0) return 0;
  int nNewLen = SafeStrlen(lpszNew);
  int nCount = 0;
  // This string stays untouched until the final move, so lpszOld and lpszNew may point into its
  // own text.
  CString result;
  LPCSTR pStart = m_pchData;
  LPCSTR pMatch;
  while ((pMatch = AfxStrStr932(pStart, lpszOld)) != NULL) {
    if (nCount == 0) result.Preallocate(GetLength());
    result.Append(pStart, (int)(pMatch - pStart));
    result.Append(lpszNew == NULL ? "" : lpszNew, nNewLen);
    // The search resumes behind the match in the original, so inserted text is not searched again
    // and matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba" and a count of 1.
    pStart = pMatch + nOldLen;
    nCount++;
  }
  if (nCount > 0) {
    result.Append(pStart);
    *this = std::move(result);
  }
  return nCount;
}

int CString::Remove(char chRemove) {
  if (chRemove == '\0' || AfxStrChr932(m_pchData, (unsigned char)chRemove) == NULL) return 0;
  CopyBeforeWrite();
  char* pDest = m_pchData;
  for (char* p = m_pchData; *p;) {
    int n = CharLen(p);
    if (!(n == 1 && *p == chRemove)) {
      // pDest never runs ahead of p, so the bytes still to be read are intact; memmove allows for
      // source and destination overlapping.
      memmove(pDest, p, n);
      pDest += n;
    }
    p += n;
  }
  // The bytes dropped are the old length less the bytes kept: "a-b-c" without '-' keeps 3 of 5, so
  // 2 is returned.
  int nCount = GetLength() - (int)(pDest - m_pchData);
  *pDest = '\0';
  GetData()->nDataLength -= nCount;
  return nCount;
}

int CString::Insert(int nIndex, LPCSTR pstr) {
  int nLen = GetLength();
  if (nIndex < 0) nIndex = 0;
  if (nIndex > nLen) nIndex = nLen;
  int nInsert = SafeStrlen(pstr);
  if (nInsert > 0) {
    // Building apart from this string lets pstr point into its own text. A NULL or empty pstr
    // skips this and leaves the string as it was.
    CString result;
    result.Preallocate(nLen + nInsert);
    result.Append(m_pchData, nIndex);
    result.Append(pstr, nInsert);
    result.Append(m_pchData + nIndex, nLen - nIndex);
    *this = std::move(result);
  }
  return GetLength();
}

int CString::Insert(int nIndex, char ch) {
  // A NUL makes this an empty string, so nothing is inserted.
  char sz[2] = {ch, '\0'};
  return Insert(nIndex, sz);
}

int CString::Delete(int nIndex, int nCount) {
  int nLen = GetLength();
  if (nIndex < 0) nIndex = 0;
  if (nCount > 0 && nIndex < nLen) {
    if (nCount > nLen - nIndex) nCount = nLen - nIndex;
    CopyBeforeWrite();
    // The extra byte carries the terminator along. Delete(1, 2) on "abcdef" moves the 4 bytes of
    // "def" and its NUL to offset 1, leaving length 4.
    memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, nLen - nIndex - nCount + 1);
    GetData()->nDataLength = nLen - nCount;
  }
  return GetLength();
}

// ---- trimming -------------------------------------------------------------------------
CString& CString::TrimRight() {
  // The scan runs forward because a byte seen from the end cannot be told to be a trail byte. In
  // "a b  " the space at 1 is noted, forgotten at 'b', and the one at 3 is where the text is cut.
  LPCSTR pLast = NULL;  // first byte of the trailing run of spaces
  for (LPCSTR p = m_pchData; *p; p += CharLen(p)) {
    if (IsSpace932((unsigned char)*p)) {
      if (pLast == NULL) pLast = p;
    } else {
      pLast = NULL;
    }
  }
  if (pLast != NULL) Truncate((int)(pLast - m_pchData));
  return *this;
}

CString& CString::TrimRight(char chTarget) {
  char sz[2] = {chTarget, '\0'};
  return TrimRight(sz);
}

CString& CString::TrimRight(LPCSTR lpszTargets) {
  if (lpszTargets == NULL || *lpszTargets == '\0') return *this;
  // Same forward scan as TrimRight(), but by whole characters of the set: trimming a backslash
  // leaves a final 0x83 0x5C alone.
  LPCSTR pLast = NULL;
  for (LPCSTR p = m_pchData; *p; p += CharLen(p)) {
    if (InCharSet(p, CharLen(p), lpszTargets)) {
      if (pLast == NULL) pLast = p;
    } else {
      pLast = NULL;
    }
  }
  if (pLast != NULL) Truncate((int)(pLast - m_pchData));
  return *this;
}

CString& CString::TrimLeft() {
  // Single steps are enough here, as each space skipped is one byte; the terminator is not a space
  // and ends the loop.
  LPCSTR p = m_pchData;
  while (IsSpace932((unsigned char)*p)) p++;
  if (p != m_pchData) Delete(0, (int)(p - m_pchData));
  return *this;
}

CString& CString::TrimLeft(char chTarget) {
  char sz[2] = {chTarget, '\0'};
  return TrimLeft(sz);
}

CString& CString::TrimLeft(LPCSTR lpszTargets) {
  if (lpszTargets == NULL || *lpszTargets == '\0') return *this;
  LPCSTR p = m_pchData;
  while (*p && InCharSet(p, CharLen(p), lpszTargets)) p += CharLen(p);
  if (p != m_pchData) Delete(0, (int)(p - m_pchData));
  return *this;
}

// ---- searching ------------------------------------------------------------------------
int CString::Find(char ch, int nStart) const {
  int nLen = GetLength();
  if (nStart < 0) nStart = 0;
  if (nStart >= nLen) return -1;
  LPCSTR p = AfxStrChr932(BoundaryAtOrAfter(m_pchData, m_pchData + nStart), (unsigned char)ch);
  // AfxStrChr932 finds the terminator for NUL, which is not part of the text, so that case is
  // turned into -1.
  return p == NULL || ch == '\0' ? -1 : (int)(p - m_pchData);
}

int CString::Find(LPCSTR lpszSub, int nStart) const {
  if (lpszSub == NULL) AfxThrowInvalidArgException();
  int nLen = GetLength();
  if (nStart < 0) nStart = 0;
  // Unlike the character search, a start equal to the length is allowed: an empty lpszSub is then
  // found at the end, so Find("", 5) on 5 bytes returns 5.
  if (nStart > nLen) return -1;
  LPCSTR p = AfxStrStr932(BoundaryAtOrAfter(m_pchData, m_pchData + nStart), lpszSub);
  return p == NULL ? -1 : (int)(p - m_pchData);
}

int CString::ReverseFind(char ch) const {
  LPCSTR p = AfxStrRChr932(m_pchData, (unsigned char)ch);
  return p == NULL ? -1 : (int)(p - m_pchData);
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
  if (lpszCharSet == NULL) AfxThrowInvalidArgException();
  for (LPCSTR p = m_pchData; *p; p += CharLen(p))
    if (InCharSet(p, CharLen(p), lpszCharSet)) return (int)(p - m_pchData);
  return -1;
}

CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
  if (iStart < 0) AfxThrowInvalidArgException();
  if (pszTokens == NULL || *pszTokens == '\0') {
    // Without delimiters the rest of the text is one token; the next call finds iStart at the
    // length and ends with -1.
    if (iStart < GetLength()) {
      CString token = Mid(iStart);
      iStart = GetLength();
      return token;
    }
  } else if (iStart < GetLength()) {
    // Find the character boundary at or after iStart, then skip leading delimiters.
    LPCSTR p = BoundaryAtOrAfter(m_pchData, m_pchData + iStart);
    while (*p && InCharSet(p, CharLen(p), pszTokens)) p += CharLen(p);
    if (*p) {
      LPCSTR pEnd = p;
      while (*pEnd && !InCharSet(pEnd, CharLen(pEnd), pszTokens)) pEnd += CharLen(pEnd);
      // Steps over one delimiter. For "a,,b" with ",", the first call returns "a" and sets 2; the
      // second skips the other comma, returns "b" and sets 4; the third sets -1. Callers should
      // test iStart before calling again, since a negative start throws.
      iStart = (int)(pEnd - m_pchData) + (*pEnd ? CharLen(pEnd) : 0);
      return CString(p, (int)(pEnd - p));
    }
  }
  iStart = -1;
  return CString();
}

// ---- formatting -----------------------------------------------------------------------
void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
  if (lpszFormat == NULL) AfxThrowInvalidArgException();
  va_list argCopy;
  // Each pass over the arguments uses up its list, so measuring and writing both need a fresh copy
  // of argList.
  va_copy(argCopy, argList);
  int nLen = _vscprintf(lpszFormat, argCopy);
  va_end(argCopy);
  if (nLen < 0) AfxThrowInvalidArgException();
  // Formatting into a separate string keeps arguments that point into this string's text readable
  // until the output is complete.
  CString result;
  char* p = result.GetBuffer(nLen);
  va_copy(argCopy, argList);
  _vsnprintf(p, nLen + 1, lpszFormat, argCopy);
  va_end(argCopy);
  result.ReleaseBuffer(nLen);
  *this = std::move(result);
}

void CString::AppendFormatV(LPCSTR lpszFormat, va_list argList) {
  // Formatted completely before appending, so the arguments may refer to the text being extended.
  CString more;
  more.FormatV(lpszFormat, argList);
  *this += more;
}

void AFX_CDECL CString::Format(LPCSTR lpszFormat, ...) {
  va_list argList;
  va_start(argList, lpszFormat);
  FormatV(lpszFormat, argList);
  va_end(argList);
}

void AFX_CDECL CString::Format(UINT nFormatID, ...) {
  CString strFormat;
  // If the text is not found, LoadString leaves the format empty and the result is an empty
  // string.
  strFormat.LoadString(nFormatID);
  va_list argList;
  va_start(argList, nFormatID);
  FormatV(strFormat, argList);
  va_end(argList);
}

void AFX_CDECL CString::AppendFormat(LPCSTR lpszFormat, ...) {
  va_list argList;
  va_start(argList, lpszFormat);
  AppendFormatV(lpszFormat, argList);
  va_end(argList);
}

void CString::FormatMessageV(LPCSTR lpszFormat, va_list* pArgs) {
  LPSTR lpszTemp = NULL;
  // With ALLOCATE_BUFFER the system allocates the output and stores its address in lpszTemp, hence
  // the cast of a pointer to a pointer; the buffer must go back through LocalFree.
  DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, lpszFormat, 0, 0,
                             (LPSTR)&lpszTemp, 0, pArgs);
  if (n == 0 || lpszTemp == NULL) {
    Empty();
    return;
  }
  *this = lpszTemp;
  LocalFree(lpszTemp);
}

void AFX_CDECL CString::FormatMessage(LPCSTR lpszFormat, ...) {
  if (lpszFormat == NULL) AfxThrowInvalidArgException();
  va_list argList;
  va_start(argList, lpszFormat);
  FormatMessageV(lpszFormat, &argList);
  va_end(argList);
}

void AFX_CDECL CString::FormatMessage(UINT nFormatID, ...) {
  CString strFormat;
  strFormat.LoadString(nFormatID);
  va_list argList;
  va_start(argList, nFormatID);
  FormatMessageV(strFormat, &argList);
  va_end(argList);
}

// ---- string table ---------------------------------------------------------------------
BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
  // The resource text is UTF-16; a zero-length request returns a pointer into the loaded
  // resource, so the text is converted without a size limit.
  LPCWSTR pText = NULL;
  // Strings in the table are stored with a count and no terminator, so nChars has to accompany
  // pText into the conversion.
  int nChars = hInstance ? LoadStringW(hInstance, nID, (LPWSTR)&pText, 0) : 0;
  if (nChars <= 0 || pText == NULL) {
    Empty();
    return FALSE;
  }
  *this = AfxWideToString(pText, nChars);
  return TRUE;
}

BOOL CString::LoadString(UINT nID) {
  HINSTANCE hRes = AfxGetResourceHandle();
  if (LoadString(hRes, nID)) return TRUE;
  // A language library may lack a text; fall back to the module's own table.
  HINSTANCE hInst = AfxGetInstanceHandle();
  // A second look is only worthwhile when the two handles differ; the failed first try has already
  // emptied the string.
  return hInst != hRes ? LoadString(hInst, nID) : FALSE;
}
