// VelkProcessLotPass.cpp - the process-lot pass: the plan placed process group by process
// group, forward lots through the groups in ascending order and backward lots in descending
// order, the two walks alternating, with the job loop of the lot pass (VelkLotPass.h).
#include "VelkLotPass.h"
#include "VelkPassSteps.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <stdarg.h>
#include <algorithm>

namespace {
enum { PROCESS_LOT_SWEEPS = 8 };
#define FIELD(f) VelkFieldText((f), sizeof(f))
// The group of a process order number: hundreds, truncated toward zero.
int GroupOf(int nNumber) { return nNumber / 100; }
}  // namespace

int CVelkPlan::AssignProcessLotForward(int nMaterialCheck, int nFinalRun) {
  if (m_pParam == NULL && RenewParam() != 0) return -1;
  CLotPass pass(*this, nMaterialCheck, nFinalRun, CLotPass::PROCESS_LOT);
  return pass.Run();
}

// A line that reaches the engine log even while the pass keeps its log switched off.
void CLotPass::ForcedLog(const char* pszFormat, ...) {
  const int bSaved = engine.m_bLog;
  engine.m_bLog = 1;
  va_list args;
  va_start(args, pszFormat);
  engine.WriteLogV(pszFormat, args);
  va_end(args);
  engine.m_bLog = bSaved;
}

int CLotPass::JobGroup(const _job* j) const { return GroupOf(engine.GetProcessRank(FIELD(j->PROCESSCODE).c_str())); }

void CLotPass::RunPhases() {
  nSweeps = params.IsStockCheck() ? PROCESS_LOT_SWEEPS : 1;
  engine.SetProgress("", nLots, 0);
  nProcs = engine.m_nProcessCount;
  nFwdTrace = engine.GetDebugForwardProcNo();
  if (nFwdTrace < 1 || bPegPre) nFwdTrace = INT_MAX;
  nBwdTrace = engine.GetDebugBackwardProcNo();
  if (nBwdTrace < 1 || bPegPre) nBwdTrace = INT_MIN;
  nLotLimit = params.m_nDebugProcLotCount;
  if (nLotLimit < 1 || bPegPre) nLotLimit = nLots + 1;
  nJobLimit = 0;
  strStopJob.clear();
  strProcStop = bPegPre ? "" : engine.GetDebugProcJobCode();
  const int nLastGroup = nProcs > 0 ? GroupOf(engine.m_pProcessIndex[nProcs - 1].m_nSequence) : 0;
  nSavedLog = engine.m_bLog;
  engine.m_bLog = 0;
  for (nSweep = 0; nSweep < nSweeps && !bNoMoreSweeps; nSweep++) {
    if (params.IsStockCheck() && nSweep > 0 && std::find(retry.begin(), retry.end(), 1) == retry.end()) break;
    nFwdPos = 0;
    nFwdNum = INT_MIN;
    nBwdPos = nProcs - 1;
    nBwdNum = INT_MAX;
    for (;;) {
      if (!ForwardPhase(nLastGroup)) break;
      if (!BackwardPhase()) break;
    }
    engine.ReportWaitingLots(*lsc, 0);
    lsc->RemoveAll();
    bReturnRemembered = false;
  }
  engine.m_bLog = nSavedLog;
}

// One forward phase; false when the phases of this sweep end.
bool CLotPass::ForwardPhase(int nLastGroup) {
  int k = nFwdPos;
  while (k < nProcs && GroupOf(engine.m_pProcessIndex[k].m_nSequence) <= GroupOf(nFwdNum)) k++;
  if (k >= nProcs) return false;
  nFwdPos = k;
  nFwdNum = engine.m_pProcessIndex[k].m_nSequence;
  cPhase = 'F';
  nPhaseGroup = GroupOf(nFwdNum);
  nTraceGroup = GroupOf(nFwdTrace);
  if (nPhaseGroup == nLastGroup) engine.m_bLog = nSavedLog;
  bool bLast = false;
  const _process* p = engine.m_pProcessIndex[k].m_pProcess;
  if (nPhaseGroup < nTraceGroup) {
    ForcedLog("[%d][%s][%s][%c]", nFwdNum, FIELD(p->PROCESSCODE).c_str(), FIELD(p->PROCESSNAME).c_str(), 'F');
    engine.SortLots(lots, p, 'F', NULL);
  } else {
    ForcedLog("***** Developer Tool * Forward Process No. %d *****", nFwdTrace);
    nFwdPos = nProcs;
    bLast = true;
  }
  PhaseLots();
  return !bLast && !bNoMoreSweeps;
}

// One backward phase; false when the phases of this sweep end.
bool CLotPass::BackwardPhase() {
  if (nBwdPos < 0) return false;
  int k = nBwdPos;
  while (k >= 0 && GroupOf(engine.m_pProcessIndex[k].m_nSequence) >= GroupOf(nBwdNum)) k--;
  if (k < 0) return false;
  nBwdPos = k;
  nBwdNum = engine.m_pProcessIndex[k].m_nSequence;
  cPhase = 'B';
  nPhaseGroup = GroupOf(nBwdNum);
  nTraceGroup = GroupOf(nBwdTrace);
  bool bLast = false, bLots = true;
  const _process* p = engine.m_pProcessIndex[k].m_pProcess;
  if (nTraceGroup < nPhaseGroup) {
    ForcedLog("[%d][%s][%s][%c]", nBwdNum, FIELD(p->PROCESSCODE).c_str(), FIELD(p->PROCESSNAME).c_str(), 'B');
    bLots = engine.SortLots(lots, p, 'B', NULL) != -1;
  } else {
    ForcedLog("***** Developer Tool * Backward Process No. %d *****", nBwdTrace);
    nBwdPos = 0;
    bLast = true;
  }
  if (bLots) PhaseLots();
  return !bLast && !bNoMoreSweeps;
}

// The lots of the phase's direction, in the order of the lot index.
void CLotPass::PhaseLots() {
  for (int i = 0; i < nLots && !bNoMoreSweeps; i++) {
    if (i >= nLotLimit && nPhaseGroup == nTraceGroup) {
      ForcedLog("***** Developer Tool * Lot Count %d/%d *****", i, nLots);
      if (cPhase == 'F') nFwdPos = nProcs;
      else nBwdPos = 0;
      bNoMoreSweeps = true;
      break;
    }
    bool bEnd = false;
    i = PhaseLot(i, &bEnd);
  }
}

int CLotPass::PhaseLot(int i, bool* pEnd) {
  CLotIndex* e = &lots[i];
  if (e->m_pLot == NULL || e->m_pLot->LOTTYPE[0] != cPhase) return i;
  if (params.IsStockCheck() && nSweep > 0 && retry[(size_t)i] == 0) return i;
  pLot = e->m_pLot;
  nLotPos = i;
  std::string code = FIELD(pLot->LOTCODE);
  _job* first = e->m_pFirstJob;
  if (first == NULL) {
    Log(IDS_VELK_LOT_MISSING, code.c_str(), pLot->LOTNUMBER);
    return i;
  }
  CString label = code.c_str();
  if (nSweep > 0) label.Format("%s RETRY(%d/%d)", code.c_str(), nSweep + 1, nSweeps);
  const long long P = nProcs > 0 ? nProcs : 1, L = nLots > 0 ? nLots : 1;
  long long pos = ((nSweep * P + nFwdPos) * L + i + 1) * L / (nSweeps * L * P);
  engine.SetProgressText(label, (int)pos);
  bMinStart = 0;
  pMinStartJob = NULL;
  strLastFiltered.clear();
  JobLoop((int)(first - engine.Rows<_job>()));
  return AfterLot(i, pEnd);
}

// The process filter of a job loop, and the stop job of the developer limits.
CLotPass::Next CLotPass::ProcessFilter(int c, _job* j) {
  if (!strProcStop.empty() && strLastFiltered == strProcStop) {
    ForcedLog("***** Developer Tool * Job %s *****[%d]", strProcStop.c_str(), nLotPos + 1);
    engine.WriteDebugJobCode(strProcStop.c_str());
    nFwdPos = nProcs;
    nBwdPos = 0;
    bNoMoreSweeps = true;
    return Next{STOP_ALL, c};
  }
  const bool bForwardLot = (pLot->LOTTYPE[0] == 'F') != (params.m_nRetry != 0);
  const int g = JobGroup(j);
  if (bForwardLot ? g > GroupOf(nFwdNum) : g < GroupOf(nBwdNum)) return Next{NEXT, c};
  strLastFiltered = FIELD(j->JOBCODE);
  return Next{GO_ON, c};
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
