// VelkAssign.cpp - the assignment driver: one complete assignment run with fresh run
// parameters, the JOB order prepared for pegging, the pass chosen by KP_PRISCDLKND and the
// developer counters advanced so that a repeated planning command grows the plan step by step.
#include "VelkPlan.h"
#include "VelkMrp.h"
#include "VelkRes.h"

namespace {
enum { PASS_PROCESS_LOT = 2, PASS_DBR = 3 };
}  // namespace

int CVelkPlan::Assign(int nMaterialCheck, int nFinalRun) {
  if (Count<_job>() <= 0) {
    // Nothing to plan is no failure for the caller; the parameters stay as they were.
    WriteLog("%s", LoadMessage(IDS_VELK_NOTHING_TO_PLAN, 0));
    Beep(MB_ICONEXCLAMATION);
    return 0;
  }
  if (RenewParam() != 0) return -1;
  bool bPegPreRun = false;
  if (m_pParam->IsPegging() == 1) {
    if (nFinalRun == 1)
      RelocateJobsByLot();  // a failed relocation restores the tables; the pass runs on them
    else {
      m_pParam->m_nShedCndEnb = 0;
      bPegPreRun = true;
    }
  }
  int nResult;
  switch (m_pParam->m_nPriScdLKnd) {
  case PASS_PROCESS_LOT:
    nResult = AssignProcessLotForward(nMaterialCheck, nFinalRun);
    if (!bPegPreRun) AdvanceDebugCounters(PASS_PROCESS_LOT);
    break;
  case PASS_DBR:
    nResult = bPegPreRun ? AssignLots(nMaterialCheck, nFinalRun) : AssignDbr(nMaterialCheck, nFinalRun);
    break;
  default:
    nResult = AssignLots(nMaterialCheck, nFinalRun);
    if (!bPegPreRun) AdvanceDebugCounters(1);
    break;
  }
  return nResult;
}
