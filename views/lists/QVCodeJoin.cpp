// QVCodeJoin.cpp - code lookups of a whole table made at once.
#include "QVCodeJoin.h"

#include <string.h>

#include <algorithm>

namespace {

CQCodeJoin::HashFn g_hashForTest = NULL;

inline unsigned long long QVJoinMix(unsigned long long x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// About this many entries (keys and queries) a partition: its table of twice the keys stays
// within the second-level cache.
const size_t kPartitionEntries = 4096;
const int kMaxPartitionBits = 11;

}  // namespace

size_t CQCodeJoin::TextLength(const char* p, size_t nMax) {
  // Eight bytes at a time: a word holds a zero byte when (w - 0x01..) & ~w & 0x80.. is not
  // zero, and its lowest marked byte is the first zero.
  size_t i = 0;
  for (; i + 8 <= nMax; i += 8) {
    Hash64 w;
    memcpy(&w, p + i, 8);
    const Hash64 z = (w - 0x0101010101010101ULL) & ~w & 0x8080808080808080ULL;
    if (z) return i + (static_cast<size_t>(__builtin_ctzll(z)) >> 3);
  }
  while (i < nMax && p[i]) ++i;
  return i;
}

CQCodeJoin::Hash64 CQCodeJoin::HashCode(const char* p, size_t n) {
  if (g_hashForTest) return g_hashForTest(p, n);
  // Eight bytes at a time; the last word holds only the code's own bytes.
  Hash64 h = 0x9E3779B97F4A7C15ULL;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    Hash64 w;
    memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
  }
  if (i < n) {
    Hash64 w = 0;
    for (size_t k = 0; i + k < n; ++k) w |= static_cast<Hash64>(static_cast<unsigned char>(p[i + k])) << (8 * k);
    h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
  }
  return QVJoinMix(h ^ n);
}

void CQCodeJoin::SetHashForTest(HashFn fn) { g_hashForTest = fn; }

void CQCodeJoin::Reset(size_t nKeys, size_t nQueries) {
  m_keys.clear();
  m_queries.clear();
  m_keys.reserve(nKeys);
  m_queries.reserve(nQueries);
}

int CQCodeJoin::PartitionBits() const {
  const size_t nAll = m_keys.size() + m_queries.size();
  int nBits = 0;
  while (nBits < kMaxPartitionBits && (nAll >> nBits) > kPartitionEntries) ++nBits;
  return nBits;
}

void CQCodeJoin::Scatter(const std::vector<Entry>& in, std::vector<Entry>& out, std::vector<size_t>& begin,
                         int nBits) {
  const size_t nParts = static_cast<size_t>(1) << nBits;
  const int nShift = 64 - nBits;
  auto part = [nBits, nShift](Hash64 h) { return nBits ? static_cast<size_t>(h >> nShift) : 0; };
  begin.assign(nParts + 1, 0);
  for (const Entry& e : in) ++begin[part(e.h) + 1];
  for (size_t p = 0; p < nParts; ++p) begin[p + 1] += begin[p];
  m_fill.assign(begin.begin(), begin.end() - 1);
  out.resize(in.size());
  for (const Entry& e : in) out[m_fill[part(e.h)]++] = e;
}

void CQCodeJoin::MatchPartition(size_t p, bool bLast) {
  const size_t nKeys = m_keyBegin[p + 1] - m_keyBegin[p];
  size_t nSlots = 16;
  while (nSlots < nKeys * 2) nSlots <<= 1;
  const size_t nMask = nSlots - 1;
  m_slots.assign(nSlots, Slot{0, -1});
  // The low bits pick the slot: the top ones chose the partition.
  for (size_t k = m_keyBegin[p]; k < m_keyBegin[p + 1]; ++k) {
    const Entry& e = m_keyParts[k];
    size_t i = static_cast<size_t>(e.h) & nMask;
    while (m_slots[i].nRow >= 0 && m_slots[i].h != e.h) i = (i + 1) & nMask;
    // The rows come in the order added: the first stays, or each later one replaces it.
    if (m_slots[i].nRow < 0 || bLast) m_slots[i] = Slot{e.h, static_cast<int>(e.nRow)};
  }
  for (size_t q = m_queryBegin[p]; q < m_queryBegin[p + 1]; ++q) {
    const Entry& e = m_queryParts[q];
    size_t i = static_cast<size_t>(e.h) & nMask;
    while (m_slots[i].nRow >= 0 && m_slots[i].h != e.h) i = (i + 1) & nMask;
    m_answers[e.nRow] = m_slots[i].nRow;
  }
}

void CQCodeJoin::Match(bool bLast) {
  const int nBits = PartitionBits();
  Scatter(m_keys, m_keyParts, m_keyBegin, nBits);
  Scatter(m_queries, m_queryParts, m_queryBegin, nBits);
  m_answers.assign(m_queries.size(), -1);
  const size_t nParts = static_cast<size_t>(1) << nBits;
  for (size_t p = 0; p < nParts; ++p) MatchPartition(p, bLast);
}

BOOL CQCodeJoin::CheckInvariants(bool bLast) const {
  BOOL bOk = QV_CHECK(m_answers.size() == m_queries.size());
  if (!bOk) return FALSE;
  // The first and last row of every hash, by a plain sort of the keys.
  std::vector<Entry> keys(m_keys);
  std::stable_sort(keys.begin(), keys.end(), [](const Entry& a, const Entry& b) { return a.h < b.h; });
  for (const Entry& q : m_queries) {
    auto lo = std::lower_bound(keys.begin(), keys.end(), q.h, [](const Entry& e, Hash64 h) { return e.h < h; });
    auto hi = std::upper_bound(keys.begin(), keys.end(), q.h, [](Hash64 h, const Entry& e) { return h < e.h; });
    const int nWant = lo == hi ? -1 : static_cast<int>(bLast ? (hi - 1)->nRow : lo->nRow);
    bOk &= QV_CHECK(m_answers[q.nRow] == nWant);  // J1, J2
  }
  return bOk;
}
