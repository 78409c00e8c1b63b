// VelkProcessParam.cpp - CMapProcessParam: the engine's look-up of PROCESSPARAM rows.
#include "VelkParam.h"
#include "VelkText.h"
#include <stdlib.h>

// Keeps pointers to PROCESSPARAM rows under the text "code$$name" and reads numbers out of them.
// Build fills the map and Find composes the same text for a look-up, so the two key formats must
// change together. The getters all go through Find. The map points into the array given to Build
// and must be built again when that array moves or is freed.
CMapProcessParam::~CMapProcessParam() {}

void CMapProcessParam::Build(_processparam* pRows, int nCount) {
  RemoveAll();
  if (pRows == NULL || nCount <= 0) return;
  // The table is sized before the first SetAt; the added 1 keeps it above zero, so 1 row gives 2
  // buckets and 10 rows give 13.
  InitHashTable((UINT)(nCount * 1.2) + 1);
  for (int i = 0; i < nCount; i++) {
    _processparam& r = pRows[i];
    CString key(r.PROCESSPARAMCODE, VelkFieldLength(r.PROCESSPARAMCODE, sizeof r.PROCESSPARAMCODE));
    key += "$$";
    key += CString(r.DATANAME, VelkFieldLength(r.DATANAME, sizeof r.DATANAME));
    // A later row with the same code and name replaces the earlier one.
    SetAt(key, &r);
  }
}

_processparam* CMapProcessParam::Find(const char* pszKey, const char* pszCode, int nIndex) const {
  CString key;
  key.Format("%s$$%s", pszCode ? pszCode : "", pszKey);
  // Indexes count from 0 but the names from 1: index 0 looks up the name ending in "1", and a
  // negative index leaves the name bare.
  if (nIndex >= 0) key.AppendFormat("%d", nIndex + 1);
  void* p = NULL;
  return Lookup(key, p) ? static_cast<_processparam*>(p) : NULL;
}

int CMapProcessParam::GetInt(const char* pszKey, const char* pszCode, int nIndex) const {
  _processparam* p = Find(pszKey, pszCode, nIndex);
  // A missing row answers -1, the same as a stored "-1"; text that does not begin with a number
  // answers 0.
  if (p == NULL) return -1;
  return atoi(CString(p->DATA, VelkFieldLength(p->DATA, sizeof p->DATA)));
}

double CMapProcessParam::GetDouble(const char* pszKey, const char* pszCode, int nIndex) const {
  _processparam* p = Find(pszKey, pszCode, nIndex);
  if (p == NULL) return -1.0;
  return strtod(CString(p->DATA, VelkFieldLength(p->DATA, sizeof p->DATA)), NULL);
}

int CMapProcessParam::GetLotSel(int nIndex, const char* pszCode) const { return GetInt("PP_PRISCDLOTSEL", pszCode, nIndex); }
int CMapProcessParam::GetLotSelOrder(int nIndex, const char* pszCode) const {
  return GetInt("PP_PRISCDLOTSELORDER", pszCode, nIndex);
}
int CMapProcessParam::GetRoundUnit(int nIndex, const char* pszCode) const {
  return GetInt("PP_PRISCDDTTMRNDUNT", pszCode, nIndex);
}
int CMapProcessParam::GetRoundValue(int nIndex, const char* pszCode) const {
  return GetInt("PP_PRISCDDTTMRNDVLU", pszCode, nIndex);
}
int CMapProcessParam::GetWeightEnable(const char* pszCode) const { return GetInt("PP_PRISCDWGTENB", pszCode, -1); }
