// VelkText.h - small text helpers of the engine for fixed-size CP932 fields.
#pragma once

#include <string.h>

#include <string>

// Copies src into a field of nSize bytes, always zero-terminated, never splitting a
// double-byte character (a lead byte that would lose its trail byte is dropped too).
void VelkCopyText(char* pDest, int nSize, const char* pSrc);

// Length of the longest prefix of p (at most nMax bytes) that ends on a character boundary.
int VelkCharBoundary(const char* p, int nMax);

// Byte offset of the last occurrence of ch in p, skipping trail bytes of double-byte
// characters; -1 when there is none.
int VelkLastSeparator(const char* p, char ch);

// Text of a fixed field: never reads past nSize bytes even when the field lacks its zero.
inline int VelkFieldLength(const char* p, int nSize) {
  const void* pEnd = memchr(p, '\0', (size_t)nSize);
  return pEnd ? (int)((const char*)pEnd - p) : nSize;
}

// The text of a fixed field up to its zero, or all nSize bytes when it has none.
inline std::string VelkFieldText(const char* p, size_t nSize) {
  return std::string(p, (size_t)VelkFieldLength(p, (int)nSize));
}

// Sets a field to a text (an empty one for NULL), cut as VelkCopyText cuts.
inline void VelkSetField(char* pField, int nSize, const char* pszText) { VelkCopyText(pField, nSize, pszText ? pszText : ""); }
