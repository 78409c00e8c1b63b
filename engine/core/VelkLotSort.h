// VelkLotSort.h - sorting the keys of a job table written lot by lot: a code's head as two
// numbers, the lot runs of the rows, and a sort that works lot by lot where that gives the
// order a sort of the whole table gives.
//
// Design note
//   SortByLots leaves its keys in the one order std::sort by the same comparison could give:
//   it takes its own way only when every key comes out strictly before the next (no ties, so
//   no other order is possible), and hands everything else to std::sort.
#pragma once

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "VelkPlan.h"
#include "VelkText.h"

namespace velk_lot_sort {
// A code's first sixteen bytes as two numbers that order as strcmp orders those bytes (zeros
// after the text's end): most comparisons of a sort end on them, within one small array.
struct CHead {
  uint64_t hi, lo;
  bool operator==(const CHead& o) const { return hi == o.hi && lo == o.lo; }
  bool operator<(const CHead& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
};

inline CHead HeadOf(const char* p, size_t nLen) {
  uint64_t w[2] = {0, 0};
  VelkCopyShort(reinterpret_cast<char*>(w), p, nLen < 16 ? nLen : 16);
  // x86 is little-endian: the swapped words put the first byte highest.
  return CHead{__builtin_bswap64(w[0]), __builtin_bswap64(w[1])};
}

inline bool SameLot(const _job* a, const _job* b) {
  return a->LOTNUMBER == b->LOTNUMBER && QVFieldsEqual(a->LOTCODE, b->LOTCODE);
}

// Lot ordinals of the job rows: rows of one lot that follow each other share one.
class CLotRuns {
public:
  void Add(const _job* pRows, int i) {
    if (i > 0 && !SameLot(&pRows[i - 1], &pRows[i])) m_nLot++;
    m_lotOf.push_back(m_nLot);
  }
  uint32_t operator[](size_t nRow) const { return m_lotOf[nRow]; }
  void Reserve(size_t n) { m_lotOf.reserve(n); }

private:
  std::vector<uint32_t> m_lotOf;
  uint32_t m_nLot = 0;
};

// Sorts keys (in job-table order; lotOf(key) is the key's CLotRuns ordinal) as std::sort by
// `less` would, for a table written lot by lot: each lot's keys are sorted apart and the lots
// by their first keys, and when that puts every key strictly before the next, the order is
// the only one a sort can give. Keys of one lot that tie, or lots whose keys interleave,
// leave it to std::sort; so does a table of lots of one or two rows.
template <class T, class Less, class LotOf>
void SortByLots(std::vector<T>& keys, Less less, LotOf lotOf) {
  const size_t n = keys.size();
  bool bOrdered = true;
  std::vector<std::pair<size_t, size_t> > lots;  // [begin, end) in keys
  size_t nBegin = 0;
  for (size_t i = 1; i <= n; i++) {
    if (i < n && bOrdered && !less(keys[i - 1], keys[i])) bOrdered = false;
    if (i == n || lotOf(keys[i - 1]) != lotOf(keys[i])) {
      lots.emplace_back(nBegin, i);
      nBegin = i;
    }
  }
  if (bOrdered) return;
  auto plain = [&] { std::sort(keys.begin(), keys.end(), less); };
  if (lots.size() > n / 3) return plain();
  std::vector<T> sorted(keys);  // keys stays in table order for a plain sort
  for (const std::pair<size_t, size_t>& lot : lots) {
    std::sort(sorted.begin() + (std::ptrdiff_t)lot.first, sorted.begin() + (std::ptrdiff_t)lot.second, less);
    for (size_t i = lot.first + 1; i < lot.second; i++)
      if (!less(sorted[i - 1], sorted[i])) return plain();
  }
  // The lots with their first keys beside them: the sort reads one small array.
  struct CLot {
    T first;
    size_t nBegin, nEnd;
  };
  std::vector<CLot> order;
  order.reserve(lots.size());
  for (const std::pair<size_t, size_t>& lot : lots) order.push_back(CLot{sorted[lot.first], lot.first, lot.second});
  std::sort(order.begin(), order.end(), [&](const CLot& x, const CLot& y) { return less(x.first, y.first); });
  for (size_t r = 1; r < order.size(); r++)
    if (!less(sorted[order[r - 1].nEnd - 1], order[r].first)) return plain();
  size_t nOut = 0;
  for (const CLot& lot : order)
    for (size_t i = lot.nBegin; i < lot.nEnd; i++) keys[nOut++] = sorted[i];
}
}  // namespace velk_lot_sort
