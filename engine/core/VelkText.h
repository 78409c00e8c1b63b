// VelkText.h - small text helpers of the engine for fixed-size CP932 fields.
#pragma once

#include <stdint.h>
#include <string.h>

#include <string>
#include <string_view>

#include "QVFieldText.h"

// Copies src into a field of nSize bytes, always zero-terminated, never splitting a
// double-byte character (a lead byte that would lose its trail byte is dropped too).
void VelkCopyText(char* pDest, int nSize, const char* pSrc);

// Length of the longest prefix of p (at most nMax bytes) that ends on a character boundary.
int VelkCharBoundary(const char* p, int nMax);

// Byte offset of the last occurrence of ch in p, skipping trail bytes of double-byte
// characters; -1 when there is none.
int VelkLastSeparator(const char* p, char ch);

// Whether any of the eight bytes of w is zero.
inline bool VelkHasZeroByte(uint64_t w) { return qvfield_detail::ZeroBytes(w) != 0; }

// Text of a fixed field: never reads past nSize bytes even when the field lacks its zero.
// Eight bytes at a time: codes are looked up and compared millions of times a plan.
inline int VelkFieldLength(const char* p, int nSize) {
  int i = 0;
  for (uint64_t w; i + 8 <= nSize; i += 8) {
    memcpy(&w, p + i, 8);
    if (VelkHasZeroByte(w)) break;
  }
  for (; i < nSize; i++)
    if (p[i] == '\0') return i;
  return nSize;
}

// Whether the n bytes at a and at b are the same, eight at a time: the runtime's memcmp goes
// byte by byte here, and code look-ups compare whole codes on every hit.
inline bool VelkBytesEqual(const void* a, const void* b, size_t n) {
  const char* p = static_cast<const char*>(a);
  const char* q = static_cast<const char*>(b);
  size_t i = 0;
  for (uint64_t x, y; i + 8 <= n; i += 8) {
    memcpy(&x, p + i, 8);
    memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  for (; i < n; i++)
    if (p[i] != q[i]) return false;
  return true;
}

// The order std::string's compare gives two texts (bytes as unsigned, then the shorter first),
// eight bytes at a time: the runtime's memcmp behind that compare goes byte by byte here.
inline int VelkBytesCompare(const char* a, size_t na, const char* b, size_t nb) {
  const size_t n = na < nb ? na : nb;
  size_t i = 0;
  for (uint64_t x, y; i + 8 <= n; i += 8) {
    memcpy(&x, a + i, 8);
    memcpy(&y, b + i, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; i < n; i++)
    if (a[i] != b[i]) return (unsigned char)a[i] < (unsigned char)b[i] ? -1 : 1;
  return na < nb ? -1 : na > nb ? 1 : 0;
}

// The order of std::less<std::string> for the engine's maps keyed by code, through
// VelkBytesCompare; transparent, so a look-up by std::string_view makes no string.
struct CVelkTextLess {
  typedef void is_transparent;
  bool operator()(std::string_view a, std::string_view b) const {
    return VelkBytesCompare(a.data(), a.size(), b.data(), b.size()) < 0;
  }
};

// Copies n bytes in pieces of a size known when compiled, which the compiler copies in place:
// the runtime's memcpy is a call into the library for every short key.
inline void VelkCopyShort(char* pDest, const char* pSrc, size_t n) {
  for (; n >= 8; n -= 8, pDest += 8, pSrc += 8) memcpy(pDest, pSrc, 8);
  if (n & 4) {
    memcpy(pDest, pSrc, 4);
    pDest += 4;
    pSrc += 4;
  }
  if (n & 2) {
    memcpy(pDest, pSrc, 2);
    pDest += 2;
    pSrc += 2;
  }
  if (n & 1) *pDest = *pSrc;
}

// The decimal text of n, a minus sign first when negative, written at p without a zero;
// answers its length (at most 20). What printf's "%lld" writes, without a call into the
// runtime's formatting for a number written per job.
inline int VelkWriteInt(char* p, long long n) {
  char digits[20];
  int nDigits = 0;
  unsigned long long u = n < 0 ? 0ull - (unsigned long long)n : (unsigned long long)n;
  do {
    digits[nDigits++] = (char)('0' + u % 10);
    u /= 10;
  } while (u != 0);
  int nLen = 0;
  if (n < 0) p[nLen++] = '-';
  while (nDigits > 0) p[nLen++] = digits[--nDigits];
  return nLen;
}

// Compares the texts of two fixed fields (each up to its zero or its size) as unsigned bytes,
// a text before any longer text it begins: -1, 0 or 1. Reads neither past its size.
inline int VelkFieldCompare(const char* a, size_t na, const char* b, size_t nb) {
  const size_t n = na < nb ? na : nb;
  size_t i = 0;
  for (uint64_t x, y; i + 8 <= n; i += 8) {
    memcpy(&x, a + i, 8);
    memcpy(&y, b + i, 8);
    if (x != y || VelkHasZeroByte(x)) break;
  }
  for (;; i++) {
    const unsigned char ca = i < na ? (unsigned char)a[i] : 0;
    const unsigned char cb = i < nb ? (unsigned char)b[i] : 0;
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

// The text of a fixed field as a view into the field, for look-ups that need no string.
inline std::string_view VelkFieldView(const char* p, size_t nSize) {
  return std::string_view(p, (size_t)VelkFieldLength(p, (int)nSize));
}

// The text of a fixed field up to its zero, or all nSize bytes when it has none.
inline std::string VelkFieldText(const char* p, size_t nSize) {
  return std::string(p, (size_t)VelkFieldLength(p, (int)nSize));
}

// A fixed field as zero-terminated text on the stack: VelkFieldText without the heap, for the
// look-ups and time computations that run for every job of every plan.
template <size_t N> class VelkFieldZ {
public:
  explicit VelkFieldZ(const char (&field)[N]) : m_n(VelkFieldLength(field, (int)N)) {
    VelkCopyShort(m_sz, field, (size_t)m_n);
    m_sz[m_n] = '\0';
  }
  const char* c_str() const { return m_sz; }
  operator const char*() const { return m_sz; }
  int Length() const { return m_n; }

protected:
  int m_n;
  char m_sz[N + 1];
};

// Copies a field's text into another field, cut as VelkCopyText cuts: a source filled to its
// last byte ends there.
template <size_t D, size_t S>
inline void VelkCopyField(char (&dest)[D], const char (&src)[S]) {
  VelkCopyText(dest, (int)D, VelkFieldZ<S>(src).c_str());
}

// Whether a field's text (up to its zero or its size) is exactly text.
template <size_t N>
inline bool VelkFieldIs(const char (&field)[N], std::string_view text) {
  return (size_t)VelkFieldLength(field, (int)N) == text.size() && VelkBytesEqual(field, text.data(), text.size());
}

// Sets a field to a text (an empty one for NULL), cut as VelkCopyText cuts.
inline void VelkSetField(char* pField, int nSize, const char* pszText) { VelkCopyText(pField, nSize, pszText ? pszText : ""); }
