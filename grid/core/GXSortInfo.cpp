// GXSortInfo.cpp - the growable array of sort keys.
#include "GXSortInfo.h"

#include <algorithm>
#include <cstring>

// Frees only the buffer, because the key records own nothing. Copying the array is disabled, so no
// second object can hold the same pointer.
CGXSortInfoArray::~CGXSortInfoArray() { delete[] m_pData; }

void CGXSortInfoArray::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
  if (nNewSize <= 0) {
    delete[] m_pData;
    m_pData = NULL;
    m_nSize = m_nMaxSize = 0;
    return;
  }
  if (m_pData == NULL) {
    m_pData = new CGXSortKey[(size_t)nNewSize];
    std::memset(m_pData, 0, sizeof(CGXSortKey) * (size_t)nNewSize);
    m_nSize = m_nMaxSize = nNewSize;
    return;
  }
  if (nNewSize <= m_nMaxSize) {
    // An earlier shrink lowers only m_nSize and leaves the old records in the buffer, so slots
    // that come back into use are zeroed again here.
    if (nNewSize > m_nSize) std::memset(m_pData + m_nSize, 0, sizeof(CGXSortKey) * (size_t)(nNewSize - m_nSize));
    m_nSize = nNewSize;
    return;
  }
  // With no grow-by count, a full array of 80 keys asked for 81 takes a step of 80 / 8 = 10 and
  // allocates 90.
  const INT_PTR nStep = m_nGrowBy != 0 ? m_nGrowBy : std::min<INT_PTR>(1024, std::max<INT_PTR>(4, m_nSize / 8));
  const INT_PTR nNewMax = std::max(nNewSize, m_nMaxSize + nStep);
  // The new buffer is allocated before the old one is released, so a failed allocation leaves the
  // existing keys in place.
  CGXSortKey* pNew = new CGXSortKey[(size_t)nNewMax];
  std::memcpy(pNew, m_pData, sizeof(CGXSortKey) * (size_t)m_nSize);
  std::memset(pNew + m_nSize, 0, sizeof(CGXSortKey) * (size_t)(nNewMax - m_nSize));
  delete[] m_pData;
  m_pData = pNew;
  m_nSize = nNewSize;
  m_nMaxSize = nNewMax;
}

INT_PTR CGXSortInfoArray::Add(DWORD nRC, int sortType, BOOL bDescending, BOOL bCaseSensitive) {
  const INT_PTR i = m_nSize;
  // Resizing first matters: SetSize zeroes the new record, so the words not assigned below start
  // at zero.
  SetSize(i + 1);
  m_pData[i].nRC = nRC;
  m_pData[i].sortType = sortType;
  m_pData[i].bDescending = bDescending;
  m_pData[i].bCaseSensitive = bCaseSensitive;
  return i;
}
