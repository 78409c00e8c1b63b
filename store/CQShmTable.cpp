// CQShmTable.cpp - the type-independent part of a record table.
#include "CQShmTable.h"

namespace {
void CopyName(char* pszDest, const char* pszSrc) {
  // Names come from the catalog and the string table; cut rather than overrun the field.
  lstrcpynA(pszDest, pszSrc ? pszSrc : "", CQShmTableBase::NAME_LEN);
}
}  // namespace

CQShmTableBase::CQShmTableBase(int nRecordSize)
    : m_pRecords(nullptr), m_pCapacity(nullptr), m_pCount(nullptr), m_pModified(nullptr),
      m_bRaise(0), m_bRecreated(0), m_bDamaged(0), m_nDefaultCapacity(1), m_nRecordSize(nRecordSize),
      m_nSlotOffset(0), m_nCapacityOffset(0), m_nCountOffset(0), m_hFile(nullptr),
      m_hMapping(nullptr), m_nMapGeneration(0) {
  memset(m_szName, 0, sizeof(m_szName));
  memset(m_szFileName, 0, sizeof(m_szFileName));
  memset(m_szKey, 0, sizeof(m_szKey));
}

// The view, the mapping and the file belong to the data set, which closes them.
CQShmTableBase::~CQShmTableBase() {}

void CQShmTableBase::RemoveAll() {
  if (!m_pCount) return;  // not bound: nothing to clear
  if (m_pRecords && GetCapacity() > 0)
    memset(m_pRecords, 0, static_cast<size_t>(GetCapacity()) * static_cast<size_t>(m_nRecordSize));
  *m_pCount = 0;
  SetModified();
}

void CQShmTableBase::BindBase(void* pRecords, int* pCapacity, int* pCount, int* pModified) {
  m_pRecords = pRecords;
  m_pCapacity = pCapacity;
  m_pCount = pCount;
  m_pModified = pModified;
}

void CQShmTableBase::SetNames(const char* pszName0, const char* pszName1, const char* pszName2,
                              const char* pszFileName, const char* pszKey, int nSlotOffset,
                              int nCapacityOffset, int nCountOffset) {
  CopyName(m_szName[0], pszName0);
  CopyName(m_szName[1], pszName1);
  CopyName(m_szName[2], pszName2);
  CopyName(m_szFileName, pszFileName);
  CopyName(m_szKey, pszKey);
  m_nSlotOffset = nSlotOffset;
  m_nCapacityOffset = nCapacityOffset;
  m_nCountOffset = nCountOffset;
}

const char* CQShmTableBase::GetName(int nMode) const {
  return m_szName[nMode == 0 ? 0 : nMode == 1 ? 1 : 2];
}
