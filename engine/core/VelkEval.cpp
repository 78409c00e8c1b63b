// VelkEval.cpp - the lot queries of the evaluation exports.
#include "VelkPlan.h"
#include "VelkText.h"

_lot* CVelkPlan::FindLot(const char* pszLot, int nLotNo) const {
  return m_lotRows.Find(Rows<_lot>(), Count<_lot>(), pszLot, nLotNo);
}

int CVelkPlan::GetLotLateTime(const char* pszLot, int nLotNo, long long* pLateness) {
  _lot* pLot = FindLot(pszLot, nLotNo);
  if (pLot == NULL) return -2;
  if (strcmp(pLot->ENABLEDLOT, "N") == 0 || pLot->LOTSTARTDATETIME == 0 || pLot->LOTENDDATETIME == 0) return -1;
  if (pLateness) *pLateness = pLot->LOTENDDATETIME - pLot->EST;
  return 0;
}
