// QVPlanRecords.h - what the views read alike of the plan tables: a record found through one
// of the document's key indexes, and the start and end marks of a plan row's status (a row
// starts a span when its status is S or R, ends one when it is E or U).
#pragma once

#include <afxcoll.h>

// The record a key index holds for the key; NULL when the index or the key is missing.
template <class T>
T* QVFindRecord(CMapStringToPtr* pMap, LPCSTR pszKey) {
  void* p = NULL;
  if (pMap == NULL || pszKey == NULL || !pMap->Lookup(pszKey, p)) return NULL;
  return static_cast<T*>(p);
}

template <class R>
bool QVIsStartRow(const R& r) {
  return r.STATUS[0] == 'S' || r.STATUS[0] == 'R';
}

template <class R>
bool QVIsEndRow(const R& r) {
  return r.STATUS[0] == 'E' || r.STATUS[0] == 'U';
}
