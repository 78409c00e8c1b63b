// QVFieldText.h - reading the text of a fixed-size record field. A field normally holds a
// zero-terminated text, but a record from a damaged file or a hostile database row may
// fill the field to the last byte; these helpers never read past the field.
#pragma once

#include <stddef.h>
#include <string.h>

#include <string>

// Bytes of text in the field: up to the first zero, at most the field's width.
inline size_t QVFieldLength(const char* pszField, size_t nWidth) { return strnlen(pszField, nWidth); }

template <size_t N>
inline size_t QVFieldLength(const char (&field)[N]) {
  return strnlen(field, N);
}

// The field's text as a string: up to the first zero, at most the field's width; blanks are
// kept as stored. S is any string type made from a pointer and a length (std::string by
// default, CString where the caller works with it).
template <class S = std::string>
inline S QVFieldString(const char* pszField, size_t nWidth) {
  return S(pszField, static_cast<int>(QVFieldLength(pszField, nWidth)));
}

// The same for a field known by its array type: the width is the array's.
template <class S = std::string, size_t N>
inline S QVFieldString(const char (&field)[N]) {
  return QVFieldString<S>(field, N);
}

// True when the field's text is exactly psz.
inline bool QVFieldEquals(const char* pszField, size_t nWidth, const char* psz) {
  size_t n = strlen(psz);
  return QVFieldLength(pszField, nWidth) == n && memcmp(pszField, psz, n) == 0;
}

namespace qvfield_detail {

inline unsigned long long Load8(const char* p) {
  unsigned long long v;
  memcpy(&v, p, 8);
  return v;
}

// The top bit of every zero byte of v, and perhaps of bytes after the first zero (the
// borrow runs upwards only): the lowest set bit is exactly the first zero byte's.
inline unsigned long long ZeroBytes(unsigned long long v) {
  return (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
}

// Eight bytes of two texts, the second deciding where a text ends: -1 when they differ
// before or at its first zero, 1 when they are equal through that zero, 0 when all eight
// are equal and none is zero (x86 is little-endian: the first byte is the lowest).
inline int CompareChunk(unsigned long long a, unsigned long long b) {
  const unsigned long long diff = a ^ b, zeros = ZeroBytes(b);
  if (zeros == 0) return diff == 0 ? 0 : -1;
  const int nBits = __builtin_ctzll(zeros) + 1;  // through the first zero byte
  const unsigned long long mask = nBits >= 64 ? ~0ull : (1ull << nBits) - 1;
  return (diff & mask) == 0 ? 1 : -1;
}

// Eight bytes from p stay within p's page (a read there can not fault where p can not).
inline bool InOnePage(const char* p) { return (reinterpret_cast<unsigned long long>(p) & 4095u) <= 4096u - 8u; }

}  // namespace qvfield_detail

// The same in one pass that stops at the first difference, for a key compared per record
// (psz a text made at run time: it is read up to its zero or one byte past the width, and
// eight bytes at a time where they lie in one page, so perhaps a few bytes past its zero).
inline bool QVFieldIsKey(const char* pszField, size_t nWidth, const char* psz) {
  using namespace qvfield_detail;
  size_t k = 0;
  if (nWidth >= 8) {
    for (;;) {
      const size_t at = k + 8 <= nWidth ? k : nWidth - 8;  // the last chunk ends at the width
      if (!InOnePage(psz + at)) break;                      // the rest byte by byte
      const int r = CompareChunk(Load8(pszField + at), Load8(psz + at));
      if (r != 0) return r > 0;
      if (at + 8 == nWidth) return psz[nWidth] == '\0';
      k += 8;
    }
  }
  for (; k < nWidth; ++k) {
    if (pszField[k] != psz[k]) return false;
    if (psz[k] == '\0') return true;
  }
  return psz[nWidth] == '\0';
}

template <size_t N>
inline bool QVFieldIsKey(const char (&field)[N], const char* psz) {
  return QVFieldIsKey(field, N, psz);
}

template <size_t N>
inline bool QVFieldEquals(const char (&field)[N], const char* psz) {
  return QVFieldEquals(field, N, psz);
}

// True when two fields of one width hold the same text (eight bytes at a time; the last
// chunk ends at the width and reads again bytes found equal and not zero).
template <size_t N>
inline bool QVFieldsEqual(const char (&a)[N], const char (&b)[N]) {
  using namespace qvfield_detail;
  if constexpr (N < 8) {
    for (size_t k = 0; k < N; ++k) {
      if (a[k] != b[k]) return false;
      if (a[k] == '\0') return true;
    }
    return true;
  } else {
    for (size_t k = 0;; k += 8) {
      const size_t at = k + 8 <= N ? k : N - 8;
      const int r = CompareChunk(Load8(b + at), Load8(a + at));
      if (r != 0) return r > 0;
      if (at + 8 == N) return true;
    }
  }
}

// Copies psz into the field with its terminating zero. False, and the field unchanged,
// when the text does not fit.
template <size_t N>
inline bool QVFieldAssign(char (&field)[N], const char* psz) {
  size_t n = strlen(psz);
  if (n >= N) return false;
  memcpy(field, psz, n + 1);
  return true;
}

// The job-code separator (KP_JOBSEPSTR) takes part in a lot's job codes with at most this
// many characters; a longer parameter text counts with its first three.
const size_t QV_JOBSEP_MAX = 3;

// True when the job code (a field of nJobWidth bytes) is the lot code followed by the whole
// job-code separator: with separator "-:" the jobs of lot "L1" are "L1-:...", never those of
// lot "L1:X" or "L10". An empty separator matches no job.
inline bool QVIsJobOfLot(const char* pszJobCode, size_t nJobWidth, const char* pszLot, size_t nLot,
                         const char* pszSeparator) {
  const size_t nSep = pszSeparator ? strnlen(pszSeparator, QV_JOBSEP_MAX) : 0;
  const size_t nCode = QVFieldLength(pszJobCode, nJobWidth);
  if (nSep == 0 || nCode < nLot + nSep || memcmp(pszJobCode, pszLot, nLot) != 0) return false;
  return memcmp(pszJobCode + nLot, pszSeparator, nSep) == 0;
}
