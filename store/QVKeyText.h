// QVKeyText.h - builds the text key of a record for the key indexes: field texts (never read
// past their fields) and decimal numbers joined with "$". Keys are built for every record
// of a table at each index rebuild, so this avoids the formatted-print machinery.
#pragma once

#include <stdio.h>
#include <string.h>

#include "QVFieldText.h"

class CQKeyText {
public:
  CQKeyText() : m_nLength(0) { m_sz[0] = '\0'; }

  template <size_t N>
  CQKeyText& Field(const char (&field)[N]) {
    return Append(field, QVFieldLength(field));
  }
  CQKeyText& Text(const char* psz) { return Append(psz, strlen(psz)); }
  CQKeyText& Number(int n) {
    char sz[16];
    int len = snprintf(sz, sizeof(sz), "%d", n);
    return Append(sz, static_cast<size_t>(len));
  }
  CQKeyText& Sep() { return Append("$", 1); }

  const char* c_str() const { return m_sz; }
  operator const char*() const { return m_sz; }
  size_t Length() const { return m_nLength; }

private:
  // Room for the longest key of any index (five fields of at most 47 bytes and separators).
  enum { CAPACITY = 320 };
  CQKeyText& Append(const char* p, size_t n) {
    if (n > CAPACITY - 1 - m_nLength) n = CAPACITY - 1 - m_nLength;
    memcpy(m_sz + m_nLength, p, n);
    m_nLength += n;
    m_sz[m_nLength] = '\0';
    return *this;
  }
  char m_sz[CAPACITY];
  size_t m_nLength;
};

// Buckets for an index of n records: 1.2 n (truncated) from 10 records on, else 13.
inline unsigned QVIndexHashSize(int n) { return n >= 10 ? static_cast<unsigned>(n * 1.2) : 13u; }
