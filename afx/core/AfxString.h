// AfxString.h - CString, the text type of the programs: bytes in code page 932 (one or
// two bytes per character), reference counted with copy on write.
//
// Design note
//   A CString is one pointer to its characters; a hidden header before them holds the
//   reference count, the length in bytes and the allocated size. Copies share the data;
//   the first change to a shared string makes a private copy.
//   Invariants:
//   1. The characters are always NUL-terminated; GetLength() is the byte count before
//      the terminator (embedded NULs are not supported).
//   2. Positions and counts are byte offsets, as in the stored records; Mid/Left/Right
//      clamp their arguments to the string instead of failing.
//   3. Every search and character test steps over double-byte characters of code page
//      932: a trail byte (0x40..0xFC after a lead byte 0x81..0x9F or 0xE0..0xFC) never
//      matches a single-byte character such as '\\' (0x5C) or '|' (0x7C), and a search
//      string only matches at character boundaries.
//   4. MakeUpper/MakeLower change ASCII letters only; double-byte characters are kept.
//   5. The empty string shares one static block; a reference count of -1 marks a buffer
//      locked by GetBuffer, which is never shared until ReleaseBuffer.
//   6. Passing a CString to Format's variable arguments needs an explicit (LPCTSTR):
//      the compiler checks the format and warns otherwise.
#pragma once

#include "AfxDefs.h"
#include <string.h>
#include <stdarg.h>

struct CStringData {
  volatile LONG nRefs;  // -1: locked by GetBuffer (invariant 5)
  int nDataLength;      // bytes, without the terminator
  int nAllocLength;     // bytes, without the terminator
  char* data() { return reinterpret_cast<char*>(this + 1); }
};

class CString {
public:
  CString();
  CString(const CString& stringSrc);
  CString(CString&& stringSrc) noexcept;
  CString(char ch, int nRepeat = 1);
  CString(LPCSTR lpsz);
  CString(LPCSTR lpch, int nLength);
  CString(const unsigned char* psz);
  // UTF-16 text converted to code page 932.
  CString(LPCWSTR lpsz);
  CString(LPCWSTR lpsz, int nLength);
  ~CString();

  int GetLength() const { return GetData()->nDataLength; }
  BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
  void Empty();
  char GetAt(int nIndex) const;
  char operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, char ch);
  operator LPCSTR() const { return m_pchData; }
  LPCSTR GetString() const { return m_pchData; }

  const CString& operator=(const CString& stringSrc);
  const CString& operator=(CString&& stringSrc) noexcept;
  const CString& operator=(char ch);
  const CString& operator=(LPCSTR lpsz);
  const CString& operator=(LPCWSTR lpsz);
  const CString& operator=(const unsigned char* psz);
  void SetString(LPCSTR lpsz);
  void SetString(LPCSTR lpsz, int nLength);

  const CString& operator+=(const CString& string);
  const CString& operator+=(char ch);
  const CString& operator+=(LPCSTR lpsz);
  void Append(LPCSTR lpsz);
  void Append(LPCSTR lpsz, int nLength);
  void Append(const CString& str) { *this += str; }
  void AppendChar(char ch) { *this += ch; }

  friend CString AFXAPI operator+(const CString& string1, const CString& string2);
  friend CString AFXAPI operator+(const CString& string, char ch);
  friend CString AFXAPI operator+(char ch, const CString& string);
  friend CString AFXAPI operator+(const CString& string, LPCSTR lpsz);
  friend CString AFXAPI operator+(LPCSTR lpsz, const CString& string);

  // Character-wise comparison (a double-byte character orders after every single byte
  // one with the same first byte); <0, 0, >0.
  int Compare(LPCSTR lpsz) const;
  // As Compare, ignoring the case of ASCII letters.
  int CompareNoCase(LPCSTR lpsz) const;
  // Locale ordering of the user's locale.
  int Collate(LPCSTR lpsz) const;
  int CollateNoCase(LPCSTR lpsz) const;

  CString Mid(int nFirst, int nCount) const;
  CString Mid(int nFirst) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCSTR lpszCharSet) const;
  CString SpanExcluding(LPCSTR lpszCharSet) const;

  void MakeUpper();
  void MakeLower();
  void MakeReverse();

  int Replace(char chOld, char chNew);
  int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
  int Remove(char chRemove);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, LPCSTR pstr);
  int Delete(int nIndex, int nCount = 1);
  void Truncate(int nNewLength);

  void AFX_CDECL Format(LPCSTR lpszFormat, ...) __attribute__((format(ms_printf, 2, 3)));
  void AFX_CDECL Format(UINT nFormatID, ...);
  void AFX_CDECL AppendFormat(LPCSTR lpszFormat, ...) __attribute__((format(ms_printf, 2, 3)));
  void FormatV(LPCSTR lpszFormat, va_list argList);
  void AppendFormatV(LPCSTR lpszFormat, va_list argList);
  // %1..%n inserts as FormatMessage (arguments are LPCSTR unless the insert says else).
  void AFX_CDECL FormatMessage(LPCSTR lpszFormat, ...);
  void AFX_CDECL FormatMessage(UINT nFormatID, ...);

  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(LPCSTR lpszTargets);
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(LPCSTR lpszTargets);
  CString& Trim() { TrimRight(); return TrimLeft(); }
  CString& Trim(char chTarget) { TrimRight(chTarget); return TrimLeft(chTarget); }
  CString& Trim(LPCSTR lpszTargets) { TrimRight(lpszTargets); return TrimLeft(lpszTargets); }

  // Byte offset of the first match at or after nStart, or -1 (invariant 3).
  int Find(char ch) const { return Find(ch, 0); }
  int Find(char ch, int nStart) const;
  int Find(LPCSTR lpszSub) const { return Find(lpszSub, 0); }
  int Find(LPCSTR lpszSub, int nStart) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR lpszCharSet) const;
  // Next token delimited by any of the characters of pszTokens; iStart moves past it,
  // and is set to -1 when no token is left.
  CString Tokenize(LPCSTR pszTokens, int& iStart) const;

  // Loads text from the string table of the current resource module (AfxModule.h).
  BOOL LoadString(UINT nID);
  BOOL LoadString(HINSTANCE hInstance, UINT nID);

  char* GetBuffer(int nMinBufLength);
  char* GetBuffer() { return GetBuffer(0); }
  void ReleaseBuffer(int nNewLength = -1);
  char* GetBufferSetLength(int nNewLength);
  void FreeExtra();
  void Preallocate(int nLength);
  char* LockBuffer();
  void UnlockBuffer();
  int GetAllocLength() const { return GetData()->nAllocLength; }

  // Length in bytes of the character starting at p (1 or 2; 1 at a lone lead byte
  // before the terminator).
  static int AFXAPI CharLen(LPCSTR p) {
    return (AfxIsLeadByte932((unsigned char)p[0]) && p[1] != '\0') ? 2 : 1;
  }

protected:
  char* m_pchData;

  CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
  void Init();
  void AllocBuffer(int nLen);
  void AllocBeforeWrite(int nLen);
  void AssignCopy(int nSrcLen, LPCSTR lpszSrcData);
  void ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData);
  void CopyBeforeWrite();
  void Release();
  static void AFXAPI Release(CStringData* pData);
  static CString AFXAPI Concat(int nLen1, LPCSTR p1, int nLen2, LPCSTR p2);
  static int AFXAPI SafeStrlen(LPCSTR lpsz) { return lpsz == NULL ? 0 : (int)strlen(lpsz); }
  void FormatMessageV(LPCSTR lpszFormat, va_list* pArgs);
};

typedef CString CStringA;

// Comparison operators (character-wise, as Compare).
inline bool AFXAPI operator==(const CString& s1, const CString& s2) {
  return s1.GetLength() == s2.GetLength() && memcmp((LPCSTR)s1, (LPCSTR)s2, s1.GetLength()) == 0;
}
inline bool AFXAPI operator==(const CString& s1, LPCSTR s2) { return strcmp(s1, s2 ? s2 : "") == 0; }
inline bool AFXAPI operator==(LPCSTR s1, const CString& s2) { return strcmp(s1 ? s1 : "", s2) == 0; }
inline bool AFXAPI operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
inline bool AFXAPI operator!=(const CString& s1, LPCSTR s2) { return !(s1 == s2); }
inline bool AFXAPI operator!=(LPCSTR s1, const CString& s2) { return !(s1 == s2); }
inline bool AFXAPI operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool AFXAPI operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
inline bool AFXAPI operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
inline bool AFXAPI operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool AFXAPI operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
inline bool AFXAPI operator>(LPCSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
inline bool AFXAPI operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool AFXAPI operator<=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) <= 0; }
inline bool AFXAPI operator<=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
inline bool AFXAPI operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
inline bool AFXAPI operator>=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) >= 0; }
inline bool AFXAPI operator>=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// Multibyte helpers of code page 932, shared by the layer (invariant 3).
// Pointer to the next character (never past the terminator).
inline LPCSTR AFXAPI AfxCharNext932(LPCSTR p) { return *p ? p + CString::CharLen(p) : p; }
// First occurrence of a single-byte character on a character boundary, or NULL.
LPCSTR AFXAPI AfxStrChr932(LPCSTR psz, unsigned char ch);
// Last occurrence of a single-byte character on a character boundary, or NULL.
LPCSTR AFXAPI AfxStrRChr932(LPCSTR psz, unsigned char ch);
// First occurrence of a string on a character boundary, or NULL.
LPCSTR AFXAPI AfxStrStr932(LPCSTR psz, LPCSTR pszSub);
// Code page 932 <-> UTF-16 conversions (no best-fit; unmappable characters become '?').
CString AFXAPI AfxWideToString(LPCWSTR lpsz, int nLength = -1);
int AFXAPI AfxStringToWide(LPCSTR lpsz, int nLength, WCHAR* pBuffer, int nBufferChars);
