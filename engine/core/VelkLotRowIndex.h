// VelkLotRowIndex.h - LOT rows by lot code and lot number, for the look-ups the passes make
// per job (fixed jobs, wait re-placement, stock checks).
//
// Design note
//   What it offers
//     Find answers the first LOT row in table order with the code and number, as a scan of
//     the table would, in constant time. The index is kept by the engine object and checks
//     itself on every search, because the host and the data creation change LOT between
//     the index builds of a run.
//   Invariants
//     R1. The index is built again when the table moved or its row count changed since the
//         last build.
//     R2. A hit is answered only when the row still holds the code and number; otherwise,
//         and on every miss, one scan of the table decides, and a row the scan finds makes
//         the next search build the index again (rows rewritten in place).
//     R3. A code that fills its field (no terminating zero) or a longer search text is
//         never found, as with the scan.
//   States: empty -> built over (rows, count) -> stale (noticed by R1 or R2) -> built.
#pragma once

#include <string>
#include <unordered_map>
#include "QVStore.h"

class CLotRowIndex {
public:
  _lot* Find(_lot* pRows, int nCount, const char* pszLot, int nLotNo);
  void Clear();

private:
  void Build(_lot* pRows, int nCount);
  static std::string Key(const char* pszLot, size_t nLength, int nLotNo);
  static bool Matches(const _lot& row, const char* pszLot, int nLotNo);

  std::unordered_map<std::string, int> m_rows;  // key -> first row with it
  const _lot* m_pBuiltRows = NULL;
  int m_nBuiltCount = -1;
};
