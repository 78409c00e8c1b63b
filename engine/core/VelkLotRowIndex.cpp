// VelkLotRowIndex.cpp - the self-checking index of LOT rows by code and number.
#include "VelkLotRowIndex.h"
#include "VelkText.h"

// Finds a LOT row through a hash map from code and number to row position, and checks the row
// itself before answering. Find rebuilds the map when the table's address or count differs from
// the last build, and scans the table when the map gives no matching row.
std::string CLotRowIndex::Key(const char* pszLot, size_t nLength, int nLotNo) {
  std::string key(pszLot, nLength);
  key.push_back('\0');
  key.append(reinterpret_cast<const char*>(&nLotNo), sizeof nLotNo);
  return key;
}

bool CLotRowIndex::Matches(const _lot& row, const char* pszLot, int nLotNo) {
  return row.LOTNUMBER == nLotNo && strncmp(row.LOTCODE, pszLot, sizeof row.LOTCODE) == 0;
}

void CLotRowIndex::Clear() {
  m_rows.clear();
  m_pBuiltRows = NULL;
  m_nBuiltCount = -1;
}

void CLotRowIndex::Build(_lot* pRows, int nCount) {
  m_rows.clear();
  m_rows.reserve((size_t)nCount);
  for (int i = 0; i < nCount; i++) {
    int n = VelkFieldLength(pRows[i].LOTCODE, (int)sizeof pRows[i].LOTCODE);
    // emplace keeps the entry already there, so of several rows with one key the first in the
    // table is indexed.
    if (n < (int)sizeof pRows[i].LOTCODE) m_rows.emplace(Key(pRows[i].LOTCODE, (size_t)n, pRows[i].LOTNUMBER), i);
  }
  m_pBuiltRows = pRows;
  m_nBuiltCount = nCount;
}

_lot* CLotRowIndex::Find(_lot* pRows, int nCount, const char* pszLot, int nLotNo) {
  if (pszLot == NULL || pRows == NULL || nCount <= 0) return NULL;
  size_t nLength = strlen(pszLot);
  if (nLength >= sizeof pRows->LOTCODE) return NULL;
  if (pRows != m_pBuiltRows || nCount != m_nBuiltCount) Build(pRows, nCount);
  auto it = m_rows.find(Key(pszLot, nLength, nLotNo));
  if (it != m_rows.end() && it->second < nCount && Matches(pRows[it->second], pszLot, nLotNo)) return &pRows[it->second];
  for (int i = 0; i < nCount; i++)
    if (Matches(pRows[i], pszLot, nLotNo)) {
      // No count that gets past Find's first check equals -1, so the next search that reaches the
      // comparison rebuilds.
      m_nBuiltCount = -1;
      return &pRows[i];
    }
  return NULL;
}
