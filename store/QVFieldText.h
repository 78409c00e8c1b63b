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

// The same in one pass that stops at the first difference, for a key compared per record
// (psz a text made at run time: it is read up to its zero or one byte past the width).
inline bool QVFieldIsKey(const char* pszField, size_t nWidth, const char* psz) {
  for (size_t k = 0; k < nWidth; ++k) {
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

// True when two fields of one width hold the same text.
template <size_t N>
inline bool QVFieldsEqual(const char (&a)[N], const char (&b)[N]) {
  for (size_t k = 0; k < N; ++k) {
    if (a[k] != b[k]) return false;
    if (a[k] == '\0') return true;
  }
  return true;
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
