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
    // Decimal digits written backwards (keys are made for every record of a table).
    char sz[16];
    char* p = sz + sizeof(sz);
    unsigned long long u = n < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    do {
      *--p = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (n < 0) *--p = '-';
    return Append(p, static_cast<size_t>(sz + sizeof(sz) - p));
  }
  CQKeyText& Sep() { return Append("$", 1); }
  CQKeyText& Clear() {
    m_nLength = 0;
    m_sz[0] = '\0';
    return *this;
  }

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

// What an index was built from: the address and count of its table's records and a hash of
// their keys in record order. While a table's print stays the same, every record is where it
// was under the key it had, so the index over it is still right and needs no rebuild.
struct QVKeyPrint {
  const void* pBase = nullptr;
  int nCount = -1;  // -1: no print (the index was changed some other way, or never built)
  unsigned long long nHash = 0;

  bool IsKnown() const { return nCount >= 0; }
  bool operator==(const QVKeyPrint& o) const {
    return IsKnown() && pBase == o.pBase && nCount == o.nCount && nHash == o.nHash;
  }
  bool operator!=(const QVKeyPrint& o) const { return !(*this == o); }
};

// Makes a key print: the keys of the records in order, eight bytes at a time.
class CQKeyPrinter {
public:
  void Add(const char* p, size_t n) {
    for (; n >= 8; p += 8, n -= 8) {
      unsigned long long w;
      memcpy(&w, p, 8);
      Mix(w);
    }
    unsigned long long w = 0;
    memcpy(&w, p, n);
    Mix(w ^ (static_cast<unsigned long long>(n) << 56));  // the end of each key counts
  }
  void Add(const CQKeyText& key) { Add(key.c_str(), key.Length()); }
  // A field's text (up to its zero or the field's end), found a word at a time.
  template <size_t N>
  void Field(const char (&field)[N]) {
    AddText(field, N);
  }
  void AddText(const char* p, size_t nWidth) {
    size_t n = 0;
    for (; n + 8 <= nWidth; n += 8) {
      unsigned long long w;
      memcpy(&w, p + n, 8);
      const unsigned long long z = (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
      if (z != 0) {  // the lowest marked byte is the first zero
        const unsigned k = static_cast<unsigned>(__builtin_ctzll(z)) >> 3;
        Add(p + n, k);
        return;
      }
      Mix(w);
    }
    Add(p + n, strnlen(p + n, nWidth - n));
  }
  void Number(int n) { Mix(static_cast<unsigned long long>(static_cast<unsigned>(n)) | (1ull << 40)); }
  // The hash so far (the print of one record, when the printer saw only that record).
  unsigned long long Hash() const { return m_nHash; }
  QVKeyPrint Done(const void* pBase, int nCount) const {
    QVKeyPrint print;
    print.pBase = pBase;
    print.nCount = nCount;
    print.nHash = m_nHash;
    return print;
  }

private:
  void Mix(unsigned long long w) {
    m_nHash = (m_nHash ^ w) * 0x9E3779B97F4A7C15ull;
    m_nHash ^= m_nHash >> 29;
  }
  unsigned long long m_nHash = 0xCBF29CE484222325ull;
};

// A record's share of a table print that is the sum of its records' shares: the record's own
// print mixed with its place, so that a record can be printed again alone (its old share taken
// off, its new one added) and two records that trade places change the sum.
inline unsigned long long QVKeyRowShare(unsigned long long nRowHash, int nRow) {
  unsigned long long w = (nRowHash ^ (static_cast<unsigned long long>(static_cast<unsigned>(nRow)) << 1 | 1)) *
                         0xBF58476D1CE4E5B9ull;
  w ^= w >> 31;
  return w * 0x94D049BB133111EBull;
}

// Entries of a key index are carved from blocks of this many (one allocation a block): an
// index is refilled whole at every rebuild, so small blocks would mean an allocation for
// every few records.
const int kQVIndexBlock = 256;

// Buckets for an index of n records: 1.2 n (truncated) from 10 records on, else 13.
inline unsigned QVIndexHashSize(int n) { return n >= 10 ? static_cast<unsigned>(n * 1.2) : 13u; }
