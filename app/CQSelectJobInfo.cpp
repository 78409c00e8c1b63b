// CQSelectJobInfo.cpp - keyed entries of selected jobs.
#include "CQSelectJobInfo.h"

// Owns the entries and finds them by key: an array holds the entry pointers, a map holds each
// key's array index, and the two stay in step because entries are only appended or all removed
// together.
CQSelectJobInfo::CQSelectJobInfo() : m_map(10) { m_map.InitHashTable(17); }

CQSelectJobInfo::~CQSelectJobInfo() { RemoveAll(); }

INT_PTR CQSelectJobInfo::Add(CQSelectJobEntry* pEntry, LPCSTR pszKey) {
  const INT_PTR n = m_entries.Add(pEntry);
  if (pszKey && *pszKey) m_map.SetAt(pszKey, reinterpret_cast<void*>(n));
  return n;
}

CQSelectJobEntry* CQSelectJobInfo::Find(LPCSTR pszKey) const {
  void* p = NULL;
  // The index travels as the pointer value, so entry 0 is stored as a null pointer; only the
  // result of Lookup tells whether the key exists.
  if (!pszKey || !m_map.Lookup(pszKey, p)) return NULL;
  const INT_PTR n = reinterpret_cast<INT_PTR>(p);
  return n >= 0 && n < m_entries.GetSize() ? m_entries[n] : NULL;
}

void CQSelectJobInfo::RemoveAll() {
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
    CQSelectJobEntry* pEntry = m_entries[i];
    if (!pEntry) continue;
    for (INT_PTR j = 0; j < pEntry->GetSize(); ++j) delete pEntry->GetAt(j);
    delete pEntry;
  }
  m_entries.RemoveAll();
  m_map.RemoveAll();
}
