// VelkEval.cpp - the lot queries of the evaluation exports.
#include "VelkPlan.h"
#include "VelkText.h"

_lot* CVelkPlan::FindLot(const char* pszLot, int nLotNo) const {
  if (pszLot == NULL) return NULL;
  _lot* p = Rows<_lot>();
  for (int i = 0, n = Count<_lot>(); i < n; i++)
    if (p[i].LOTNUMBER == nLotNo && strncmp(p[i].LOTCODE, pszLot, sizeof p[i].LOTCODE) == 0 &&
        strlen(pszLot) < sizeof p[i].LOTCODE)
      return &p[i];
  return NULL;
}

int CVelkPlan::GetLotLateTime(const char* pszLot, int nLotNo, long long* pLateness) {
  _lot* pLot = FindLot(pszLot, nLotNo);
  if (pLot == NULL) return -2;
  if (strcmp(pLot->ENABLEDLOT, "N") == 0 || pLot->LOTSTARTDATETIME == 0 || pLot->LOTENDDATETIME == 0) return -1;
  if (pLateness) *pLateness = pLot->LOTENDDATETIME - pLot->EST;
  return 0;
}
