// QVCodeJoin.h - code lookups of a whole table made at once, without a hash index whose
// working set leaves the caches: the codes of a table's rows (keys) and the codes asked for
// (queries) are given as 64-bit hashes, and each query is answered with the first or the last
// row whose hash equals its own.
//
// Design note
//   A lookup through a hash index of a million codes reaches a random place of a table of
//   tens of megabytes, several times (bucket, entry, key text): each a miss of every cache.
//   The join instead scatters the keys and the queries once, in the order given, into
//   partitions by the top bits of their hashes (a few thousand entries each), and matches
//   each partition in a small open-addressing table that stays in the processor's cache.
//   Equal hashes are not proof of equal codes: the caller compares the code of the row
//   answered with the code it asked for (the rows of one lot lie together, so that row is
//   usually in the cache already) and resolves a mismatch, a hash collision, the exact way.
//   A query answered -1 holds a code that no key holds: equal codes have equal hashes.
//   Invariants (CheckInvariants, a whole pass: for tests):
//   J1. After Match every answer is -1 or a key row whose hash equals the query's hash.
//   J2. An answer is the first (Match(false)) or the last (Match(true)) row of that hash;
//       -1 only when no key has the query's hash.
#pragma once

#include <afx.h>

#include <stddef.h>
#include <string.h>

#include <vector>

class CQCodeJoin {
public:
  typedef unsigned long long Hash64;
  typedef Hash64 (*HashFn)(const char* p, size_t n);

  // The hash of the n bytes at p.
  static Hash64 HashCode(const char* p, size_t n);
  // The length of the text at p: up to its first zero, at most nMax bytes.
  static size_t TextLength(const char* p, size_t nMax);
  // The hash of a zero-terminated text field of N bytes (up to its first zero).
  template <size_t N>
  static Hash64 HashField(const char (&field)[N]) {
    return HashCode(field, TextLength(field, N));
  }
  // Whether the texts at a and b are equal up to their first zero (at most nMax bytes), and
  // whether the n bytes at a and b are equal: word by word, inline.
  static bool SameText(const char* a, const char* b, size_t nMax);
  static bool SameBytes(const char* a, const char* b, size_t n);
  // Replaces the hash function (NULL restores it): lets a test force collisions.
  static void SetHashForTest(HashFn fn);

  // Starts a join of about nKeys keys and nQueries queries; storage is kept between joins.
  void Reset(size_t nKeys, size_t nQueries);
  // Keys are numbered in the order added (row 0, 1, ...), queries likewise.
  void AddKey(Hash64 h) { m_keys.push_back(Entry{h, static_cast<unsigned>(m_keys.size())}); }
  size_t AddQuery(Hash64 h) {
    m_queries.push_back(Entry{h, static_cast<unsigned>(m_queries.size())});
    return m_queries.size() - 1;
  }
  // Answers every query: the first row of its hash, or the last with bLast (J2).
  void Match(bool bLast);
  // The key row answering query q, -1 when no key has its hash.
  int Answer(size_t q) const { return m_answers[q]; }
  BOOL CheckInvariants(bool bLast) const;

private:
  struct Entry {
    Hash64 h;
    unsigned nRow;
  };
  struct Slot {
    Hash64 h;
    int nRow;  // -1 free
  };
  int PartitionBits() const;
  // Scatters the entries into partitions (stable), with the start of each in `begin`.
  void Scatter(const std::vector<Entry>& in, std::vector<Entry>& out, std::vector<size_t>& begin, int nBits);
  void MatchPartition(size_t p, bool bLast);

  std::vector<Entry> m_keys, m_queries;
  std::vector<Entry> m_keyParts, m_queryParts;
  std::vector<size_t> m_keyBegin, m_queryBegin, m_fill;
  std::vector<Slot> m_slots;
  std::vector<int> m_answers;
};

inline bool CQCodeJoin::SameBytes(const char* a, const char* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    Hash64 wa, wb;
    memcpy(&wa, a + i, 8);
    memcpy(&wb, b + i, 8);
    if (wa != wb) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

inline bool CQCodeJoin::SameText(const char* a, const char* b, size_t nMax) {
  size_t i = 0;
  for (; i + 8 <= nMax; i += 8) {
    Hash64 wa, wb;
    memcpy(&wa, a + i, 8);
    memcpy(&wb, b + i, 8);
    const Hash64 z = (wa - 0x0101010101010101ULL) & ~wa & 0x8080808080808080ULL;
    if (z) {
      // Equal through the first zero of a (the lowest marked byte).
      const int nBits = __builtin_ctzll(z) + 1;  // up to the zero's top bit
      const Hash64 mask = nBits >= 64 ? ~0ULL : ((1ULL << nBits) - 1);
      return ((wa ^ wb) & mask) == 0;
    }
    if (wa != wb) return false;
  }
  for (; i < nMax; ++i) {
    if (a[i] != b[i]) return false;
    if (!a[i]) return true;
  }
  return true;
}
