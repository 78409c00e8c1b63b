// VelkDbrPass.cpp - the drum-buffer-rope pass: the lots with a bottleneck job placed forward
// (the drum), their feeders that reach the bottleneck too early and their branches joining
// after it placed again backward (buffer and rope), then the other lots; with the job loop
// of the lot pass (VelkLotPass.h).
#include "VelkLotPass.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>

namespace {
enum { DBR_PHASES = 3, DBR_STOCK_SWEEPS = 8, DBR_REST_SWEEPS = 8, DBR_LOT_RETRIES = 10 };
enum { FLAG_BUFFER = 1, FLAG_JOIN = 2 };
enum { LATEST_FIRST = 2 };
const int kDownstreamMark = 14;  // position of the mark in JOB RESERVE1
#define FIELD(f) VelkFieldText((f), sizeof(f))
}  // namespace

int CVelkPlan::AssignDbr(int nMaterialCheck, int nFinalRun) {
  if (m_pParam == NULL && RenewParam() != 0) return -1;
  CLotPass pass(*this, nMaterialCheck, nFinalRun, CLotPass::DBR);
  return pass.Run();
}

void CLotPass::RunDbr() {
  nSavedAssgPrdctEnd = params.m_nAssgPrdctEnd;
  params.m_nAssgPrdctEnd = 0;
  nLotLimit = nLots + 1;
  nJobLimit = 0;
  strStopJob.clear();
  int nPhases = DBR_PHASES;
  const int nDebug = engine.GetDebugDbrPhaseNo();
  if (nDebug > 0) {
    engine.WriteLog("***** Developer Tool * DBR Phese %d *****", nDebug);
    nPhases = std::min(nDebug, (int)DBR_PHASES);
  }
  engine.SetProgress("", nLots, 0);
  for (int nPhase = 1; nPhase <= nPhases; nPhase++) DbrPhase(nPhase);
  params.m_nDbrPhase = 0;
}

// The plan rows in lot order again for the lots' directions, and every index on them.
void CLotPass::DbrReindex() {
  engine.RelocateJobsByLot();
  engine.SortJobsByLot();
  engine.SortJobsByCode();
  engine.BuildJobGroups(0);
  engine.RelinkTimelines();
  engine.AttachFirstJobs(lots);
  if (bCollect) engine.RelinkCollectedJobs();
}

void CLotPass::DbrPhase(int nPhase) {
  params.m_nDbrPhase = nPhase;
  int nSweepCount = 1;
  if (nPhase == 1) {
    bool bChanged = false;
    for (int i = 0; i < nLots; i++)
      if (lots[i].m_pLot != NULL && lots[i].m_nNeckProcessOrder != 0 && lots[i].m_pLot->LOTTYPE[0] == 'B') {
        lots[i].m_pLot->LOTTYPE[0] = 'F';
        bChanged = true;
      }
    if (bChanged) DbrReindex();
    engine.SortLots(lots, NULL, 'T', NULL);
    nSweepCount = params.IsStockCheck() ? DBR_STOCK_SWEEPS : 1;
  } else if (nPhase == 2) {
    engine.SortLotsByNeckStart(lots, LATEST_FIRST);
    for (int i = 0; i < nLots; i++)
      if (lots[i].m_pLot != NULL && lots[i].m_nNeckProcessOrder != 0) lots[i].m_pLot->LOTTYPE[0] = 'B';
    DbrReindex();
  } else {
    engine.BuildLotIndex(lots, 3);
    nSweepCount = DBR_REST_SWEEPS;
  }
  nSweeps = nSweepCount;
  retry.assign((size_t)nLots + 1, 0);
  for (nSweep = 0; nSweep < nSweeps; nSweep++) {
    bRestartSweep = false;
    for (int i = 0; i < nLots; i++) {
      bool bEnd = false;
      i = DbrLot(i, nPhase, &bEnd);
      if (bRestartSweep) break;
    }
    engine.ReportWaitingLots(*lsc, 0);
    lsc->RemoveAll();
    bReturnRemembered = false;
    if (bRestartSweep) nSweep--;
  }
}

int CLotPass::DbrLot(int i, int nPhase, bool* pEnd) {
  CLotIndex* e = &lots[i];
  if (e->m_pLot == NULL) return i;
  pLot = e->m_pLot;
  nLotPos = i;
  std::string code = FIELD(pLot->LOTCODE);
  engine.SetProgressText(code.c_str(), (int)((long long)(i + 1) * (nSweep + 1) * nPhase / (nSweeps * DBR_PHASES)));
  if (params.IsStockCheck() && nSweep > 0 && retry[(size_t)i] == 0) return i;
  _job* first = engine.FindLotJob(code.c_str(), pLot->LOTNUMBER, 0);
  if (first == NULL) {
    Log(IDS_VELK_LOT_MISSING, code.c_str(), pLot->LOTNUMBER);
    return i;
  }
  const bool bNeck = e->m_nNeckProcessOrder != 0;
  if (nPhase == 1 && !bNeck) return i;
  if (nPhase == 3 && bNeck) return i;
  if (nPhase == 2) {
    if (!bNeck) return i;
    int nFlags = CheckDrumBuffer(e) | CheckJoinAfterDrum(e);
    if (nFlags == 0) return i;
    first = engine.FindLotJob(code.c_str(), pLot->LOTNUMBER, 0);
    if (first == NULL) return i;
  }
  // A lot short of stock is taken again at once, up to ten times in a row.
  for (int nTaken = 0;; nTaken++) {
    retry[(size_t)i] = 0;
    bMinStart = 0;
    pMinStartJob = NULL;
    JobLoop((int)(first - engine.Rows<_job>()));
    if (bRestartSweep || retry[(size_t)i] == 0 || nTaken >= DBR_LOT_RETRIES) break;
    first = engine.FindLotJob(code.c_str(), pLot->LOTNUMBER, 0);
    if (first == NULL) break;
  }
  return AfterLot(i, pEnd);
}

// The jobs of the lot from its first job on, while they belong to it.
std::vector<_job*> CLotPass::LotJobs(const CLotIndex* e) {
  std::vector<_job*> out;
  const _lot* l = e->m_pLot;
  _job* j = l != NULL ? engine.FindLotJob(FIELD(l->LOTCODE).c_str(), l->LOTNUMBER, 0) : NULL;
  _job* end = engine.Rows<_job>() + engine.Count<_job>();
  for (; j != NULL && j < end && j->LOTNUMBER == l->LOTNUMBER && VELK_FIELD_CMP(j->LOTCODE, l->LOTCODE) == 0; j++)
    out.push_back(j);
  return out;
}

// Every placed, not wholly fixed job of the lot whose process order lies in [lower, upper] is
// taken off the plan; a job whose time is fixed keeps its start.
void CLotPass::UnassignLotJobsBetween(const CLotIndex* e, int nUpper, int nLower) {
  if (nUpper < nLower) return;
  for (_job* j : LotJobs(e)) {
    if (j->PROCESSORDER < nLower || j->PROCESSORDER > nUpper) continue;
    if (j->ASSIGNFLAG[0] == '0' || CVelkPlan::IsTimeAndResourceFixed(j->FIXEDFLAG[0])) continue;
    const __time64_t tStart = j->JOBSTART;
    engine.RemoveJobFromPlan(j);
    if (CVelkPlan::IsTimeFixed(j->FIXEDFLAG[0])) j->JOBSTART = tStart;
  }
}

// The job among those C feeds that starts first (placed or fixed in time): 0 with it in *ppE,
// -1 none placed, -2 C feeds none or one still to be placed.
int CLotPass::EarliestParent(_job* c, _job** ppE) {
  _job copy;
  int r = engine.GetEarliestParentStart(c, NULL, &copy);
  *ppE = r == 0 ? engine.FindJob(FIELD(copy.JOBCODE).c_str()) : NULL;
  if (r == 0 && *ppE == NULL) return -1;
  return r;
}

bool CLotPass::IsNeckJob(const _job* j) const { return engine.IsBottleneckProcess(FIELD(j->PROCESSCODE).c_str()) != 0; }

// Seconds from the feeder to the drum job by the drum job's overlap method.
long long CLotPass::DrumGap(const _job* b, const _job* f) {
  const char m0 = b->OVERLAPMETHOD[0], m1 = m0 != '\0' ? b->OVERLAPMETHOD[1] : '\0';
  const long long ss = (long long)(b->JOBSTART - f->JOBSTART), ee = (long long)(b->JOBEND - f->JOBEND);
  if (m0 == 'E' && m1 == 'E') return ee;
  if (m0 == 'S' && m1 == 'S') return ss;
  if (m0 == 'S' && m1 == 'E') return std::min(ss, ee);
  // "ES", and any other method the data may hold: from the feeder's end to the drum's start.
  return (long long)(b->JOBSTART - f->JOBEND);
}

// Every chain of the lot walked from a job that nothing feeds (its process order the chain
// start) toward the jobs it feeds, at each job C the one it feeds that starts first; the visit
// answers the flags it set and whether the walk goes on to that job.
int CLotPass::WalkChains(CLotIndex* e, const ChainVisit& visit) {
  int nFlags = 0;
  for (_job* s : LotJobs(e)) {
    if (s->CHILDJOBCODE[0] != '\0') continue;
    bool bWalkOn = true;
    for (_job* c = s; bWalkOn;) {
      _job* d = NULL;
      int r = EarliestParent(c, &d);
      bWalkOn = false;
      nFlags |= visit(s->PROCESSORDER, c, r, d, &bWalkOn);
      c = d;
    }
  }
  return nFlags;
}

int CLotPass::CheckDrumBuffer(CLotIndex* e) {
  return WalkChains(e, [&](int nChainStart, _job* c, int r, _job* d, bool* pWalkOn) {
    if (r == -2) {
      if (c->PARENTJOBCODE[0] == '\0') return 0;
      UnassignLotJobsBetween(e, nChainStart, c->PROCESSORDER);
      return (int)FLAG_BUFFER;
    }
    if (r != 0) return 0;
    if (!IsNeckJob(d)) {
      *pWalkOn = true;
      return 0;
    }
    int nFlags = 0;
    _job* feeder = NULL;
    int n = engine.CountChildJobs(d);
    std::vector<_job*> feeders((size_t)std::max(n, 0), (_job*)NULL);
    if (n > 0 && engine.GetChildJobs(d, feeders.data(), n) == 0)
      for (_job* f : feeders)
        if (f != NULL && f->PROCESSORDER == c->PROCESSORDER) {
          feeder = f;
          break;
        }
    if (feeder != NULL) {
      const long long gap = DrumGap(d, feeder);
      UnassignLotJobsBetween(e, nChainStart,
                             gap <= params.m_nDbrBufSpan ? feeder->PROCESSORDER + 1 : feeder->PROCESSORDER);
      nFlags = FLAG_BUFFER;
    }
    MarkDownstream(d);
    return nFlags;
  });
}

// The downstream mark in every job after the drum job, along the first of each job's parents.
void CLotPass::MarkDownstream(_job* b) {
  for (_job* cur = b; cur != NULL;) {
    int n = engine.CountParentJobs(cur);
    if (n <= 0) break;
    std::vector<_job*> parents((size_t)n, (_job*)NULL);
    if (engine.GetParentJobs(cur, parents.data(), n) != 0) break;
    _job* next = NULL;
    for (_job* p : parents) {
      if (p == NULL) continue;
      p->RESERVE1[kDownstreamMark] = '1';
      if (next == NULL) next = p;
    }
    cur = next;
  }
}

int CLotPass::CheckJoinAfterDrum(CLotIndex* e) {
  return WalkChains(e, [&](int nChainStart, _job* c, int r, _job* d, bool* pWalkOn) {
    if (r == -2) {
      UnassignLotJobsBetween(e, nChainStart, nChainStart);
      return (int)FLAG_JOIN;
    }
    if (r != 0 || IsNeckJob(d)) return 0;
    if (d->RESERVE1[kDownstreamMark] == '1') {
      UnassignLotJobsBetween(e, nChainStart, c->PROCESSORDER);
      return (int)FLAG_JOIN;
    }
    *pWalkOn = true;
    return 0;
  });
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
