// VelkEval.cpp - the lot queries of the evaluation exports and the evaluation of a whole plan
// for the optimiser. The queries only read: no record and no index changes.
#include "VelkPlan.h"
#include "VelkLotJobs.h"
#include "VelkText.h"
#include <limits.h>
#include <math.h>
#include <new>
#include <vector>

namespace {
const int kBucketSeconds = 1200;               // set-up buckets of 20 minutes
const double kMinutesWithoutTimes = 525600.0;  // a lot without times counts as a year late

bool IsEnabledLot(const _lot& lot) { return strcmp(lot.ENABLEDLOT, "Y") == 0; }
bool HasTimes(const _lot& lot) { return lot.LOTSTARTDATETIME != 0 && lot.LOTENDDATETIME != 0; }

// The entries of one lot in the job index by lot and process: from the lot's first entry
// (process order 1, job number 0, else job number 1) on while lot code and number match.
struct CLotEntries {
  CJobIndex* pFirst = NULL;
  CJobIndex* pEnd = NULL;
  CJobIndex* pBegin = NULL;  // where the lot's entries begin in the index (parents lie before)
};

bool FindLotEntries(const CVelkPlan& plan, const char* pszLot, int nLotNo, CLotEntries& out) {
  CJobIndex* e = plan.FindLotJobEntry(pszLot, nLotNo, 1, 0);
  if (e == NULL) e = plan.FindLotJobEntry(pszLot, nLotNo, 1, 1);
  if (e == NULL) return false;
  CJobIndex* pIndex = plan.m_pJobByLotProc;
  CJobIndex* pLast = pIndex + plan.m_nJobByLotProcCount;
  out.pFirst = e;
  out.pEnd = e;
  while (out.pEnd < pLast && VelkJobInLot(out.pEnd->m_pJob, pszLot, nLotNo)) ++out.pEnd;
  out.pBegin = e;
  while (out.pBegin > pIndex && VelkJobInLot((out.pBegin - 1)->m_pJob, pszLot, nLotNo)) --out.pBegin;
  return true;
}

CString LotCode(const _lot& lot) { return VELK_LOT_FIELD(lot, LOTCODE); }

// Span of a set of jobs: earliest start to latest end.
void SpanOf(const std::vector<_job*>& jobs, __time64_t* pStart, __time64_t* pEnd) {
  *pStart = jobs.front()->JOBSTART;
  *pEnd = jobs.front()->JOBEND;
  for (const _job* p : jobs) {
    if (p->JOBSTART < *pStart) *pStart = p->JOBSTART;
    if (p->JOBEND > *pEnd) *pEnd = p->JOBEND;
  }
}

long long Middle(__time64_t tStart, __time64_t tEnd) { return tStart + (tEnd - tStart) / 2; }

// Bit value 2 of the job's flag character: the job feeds one parent named by its code.
bool FeedsNamedParent(const _job& job) { return (HexDigitValue(job.RESERVE1[13]) & 2) != 0; }

// Mean and population deviation of the values entered; 0 for both over an empty set, and a
// deviation never below 0 when rounding leaves a tiny negative variance.
struct CEvalFigures {
  double dSum = 0, dSquares = 0;
  int nCount = 0;
  void Enter(double d) {
    dSum += d;
    dSquares += d * d;
    nCount++;
  }
  double Mean() const { return nCount > 0 ? dSum / nCount : 0.0; }
  double Deviation() const {
    if (nCount <= 0) return 0.0;
    double v = (dSquares - dSum * dSum / nCount) / nCount;
    return v > 0 ? sqrt(v) : 0.0;
  }
};
}  // namespace

_lot* CVelkPlan::FindLot(const char* pszLot, int nLotNo) const {
  return m_lotRows.Find(Rows<_lot>(), Count<_lot>(), pszLot, nLotNo);
}

int CVelkPlan::GetLotLateTime(const char* pszLot, int nLotNo, long long* pLateness) {
  _lot* pLot = FindLot(pszLot, nLotNo);
  if (pLot == NULL) return -2;
  if (strcmp(pLot->ENABLEDLOT, "N") == 0 || !HasTimes(*pLot)) return -1;
  if (pLateness) *pLateness = pLot->LOTENDDATETIME - pLot->EST;
  return 0;
}

int CVelkPlan::GetLotLateness(const char* pszLot, int nLotNo, long long* pLateness) {
  _lot* pLot = FindLot(pszLot, nLotNo);
  if (pLot == NULL) return -2;
  if (strcmp(pLot->ENABLEDLOT, "N") == 0) return -1;
  if (!HasTimes(*pLot)) return -3;
  long long late = pLot->LOTENDDATETIME - pLot->EST;
  // A backward lot that finishes early is judged by its start: starting before the earliest
  // start counts as lateness.
  if (late < 0 && strcmp(pLot->LOTTYPE, "B") == 0) late = pLot->SST - pLot->LOTSTARTDATETIME;
  if (pLateness) *pLateness = late;
  return 0;
}

int CVelkPlan::GetLeadTime(const char* pszLot, int nLotNo, long long* pTheoretical, long long* pActual) {
  if (pTheoretical) *pTheoretical = 0;
  if (pActual) *pActual = 0;
  _lot* pLot = FindLot(pszLot, nLotNo);
  if (pLot == NULL) return -2;
  if (strcmp(pLot->ENABLEDLOT, "N") == 0) return -1;
  _order* pOrder = FindOrder(LotCode(*pLot));
  if (pOrder == NULL || FindItem(VELK_LOT_FIELD(*pOrder, ITEMCODE)) == NULL) return -2;
  if (!HasTimes(*pLot)) return -1;
  if (pActual) *pActual = pLot->LOTENDDATETIME - pLot->LOTSTARTDATETIME;
  long long theoretical = GetTheoreticalLeadTime(pLot);
  if (pTheoretical) *pTheoretical = theoretical;
  return 0;
}

long long CVelkPlan::GetTheoreticalLeadTime(const _lot* pLot) {
  if (pLot == NULL) return 0;
  const VelkFieldZ code(pLot->LOTCODE);
  CLotEntries lot;
  if (!FindLotEntries(*this, code, pLot->LOTNUMBER, lot)) {
    WriteLog("SYSTEM ERROR(3006)[%s][%d]", code.c_str(), pLot->LOTNUMBER);
    return 0;
  }
  long long longest = LLONG_MIN;  // no job starts a chain
  for (CJobIndex* e = lot.pFirst; e < lot.pEnd; ++e) {
    if (e->m_pJob->CHILDJOBCODE[0] != '\0') continue;
    long long t = GetChainTime(e);
    if (t > longest) longest = t;
  }
  return longest;
}

long long CVelkPlan::GetChainTime(const CJobIndex* pStart) {
  if (pStart == NULL || pStart < m_pJobByLotProc || pStart >= m_pJobByLotProc + m_nJobByLotProcCount) return 0;
  const VelkFieldZ lot(pStart->m_pJob->LOTCODE);
  const int nLotNo = pStart->m_pJob->LOTNUMBER;
  // The code the walk looks for: the job's own, then each parent's (the fields are as long).
  static_assert(sizeof pStart->m_pJob->PARENTJOBCODE == sizeof pStart->m_pJob->JOBCODE, "job code fields");
  VelkFieldZ target(pStart->m_pJob->JOBCODE);
  const long long nWaitUnit = m_pParam != NULL ? m_pParam->m_nWaitTimeUnit : 60;
  long long total = 0, offset = 0;
  CVelkCandidates candidates;
  // Parents precede their children within a lot: walk towards the beginning of the index.
  for (long long k = pStart - m_pJobByLotProc; k >= 0 && VelkJobInLot(m_pJobByLotProc[k].m_pJob, lot, nLotNo); --k) {
    _job* pJob = m_pJobByLotProc[k].m_pJob;
    if (VELK_LOT_TEXT_CMP(pJob->JOBCODE, target.c_str()) != 0) continue;
    long long wait = pJob->CHILDJOBCODE[0] == '\0' ? 0 : nWaitUnit * pJob->OVERLAPTIME;
    long long base = pJob->OVERLAPMETHOD[0] == 'S' ? offset : total;
    long long best = INT_MAX, bestOffset = offset;
    for (int i = 0, n = candidates.List(*this, pJob); i < n; i++) {
      int t = candidates.Time(*this, pJob, i, true);
      if (t < 0) continue;  // an unusable capability row has no time (logged by the time computation)
      long long v = t + wait + base;
      if (v < best) {
        best = v;
        bestOffset = wait + base;
      }
    }
    total = best;
    offset = bestOffset;
    if (pJob->PARENTJOBCODE[0] == '\0') break;
    target = VelkFieldZ(pJob->PARENTJOBCODE);
  }
  return total;
}

int CVelkPlan::GetStayTime(const char* pszLot, int nLotNo, long long* pStay) {
  _lot* pLot = FindLot(pszLot, nLotNo);
  if (pLot == NULL) return -2;
  if (strcmp(pLot->ENABLEDLOT, "N") == 0 || !HasTimes(*pLot)) return -1;
  CString code = LotCode(*pLot);
  CLotEntries lot;
  if (!FindLotEntries(*this, code, pLot->LOTNUMBER, lot)) {
    WriteLog("SYSTEM ERROR(3008)[%s:%04d]", (LPCSTR)code, pLot->LOTNUMBER);
    return -1;
  }
  long long sum = 0;
  for (CJobIndex* e = lot.pFirst; e < lot.pEnd; ++e) {
    const _job* p = e->m_pJob;
    if (p->PARENTJOBCODE[0] == '\0' || p->ASSIGNFLAG[0] == '0') continue;
    sum += GetJobStayTime(p);
  }
  if (pStay) *pStay = sum;
  return 0;
}

long long CVelkPlan::GetJobStayTime(const _job* pJob) {
  std::vector<_job*> parents;
  if (pJob == NULL || !VelkParentJobs(*this, pJob, parents)) return 0;
  __time64_t tParentStart, tParentEnd, tStart, tEnd;
  SpanOf(parents, &tParentStart, &tParentEnd);
  long long pieces = 1;
  if (pJob->JOBNUMBER == 0 || FeedsNamedParent(*pJob)) {
    tStart = pJob->JOBSTART;
    tEnd = pJob->JOBEND;
  } else {
    // A divided job: its pieces are the feeders of the first parent that share its code up
    // to the 4-digit piece number; only piece 1 answers for them all.
    if (pJob->JOBNUMBER != 1) return 0;
    std::vector<_job*> feeders, pieceJobs;
    VelkChildJobs(*this, parents.front(), feeders);
    const size_t nCode = strnlen(pJob->JOBCODE, sizeof pJob->JOBCODE);
    const size_t nStem = nCode > 4 ? nCode - 4 : 0;
    for (_job* p : feeders)
      if (strnlen(p->JOBCODE, sizeof p->JOBCODE) == nCode && memcmp(p->JOBCODE, pJob->JOBCODE, nStem) == 0)
        pieceJobs.push_back(p);
    if (pieceJobs.empty()) return 0;
    SpanOf(pieceJobs, &tStart, &tEnd);
    pieces = (long long)pieceJobs.size();
  }
  long long stay = (Middle(tParentStart, tParentEnd) - Middle(tStart, tEnd)) * pieces;
  return stay > 0 ? stay : 0;
}

void CVelkPlan::CountSetupBuckets(__time64_t tStart, __time64_t tEnd, const _job* pJob, int* pBuckets,
                                  long long nBuckets) {
  if (pJob == NULL || pBuckets == NULL || nBuckets <= 0) return;
  struct Interval {
    bool bUsed;
    __time64_t a, b;
  };
  const Interval setups[2] = {{pJob->INTTIME != 0, pJob->INTSTART, pJob->INTEND},
                              {pJob->INTBTIME != 0, pJob->INTBSTART, pJob->INTBEND}};
  for (const Interval& s : setups) {
    if (!s.bUsed || !(s.a < tEnd && s.b > tStart)) continue;
    long long first = (s.a - tStart) / kBucketSeconds;
    long long m = s.b <= tEnd ? s.b - tStart : tEnd - tStart;
    // A set-up that ends exactly on a bucket boundary does not reach into the next bucket.
    long long last = m / kBucketSeconds - (m % kBucketSeconds == 0 ? 1 : 0);
    if (first < 0) first = 0;
    if (last >= nBuckets) last = nBuckets - 1;
    for (long long i = first; i <= last; i++) pBuckets[i]++;
  }
}

int CVelkPlan::GetDandori(int* pCount, int* pAvgMinutes, int* pCrowded) {
  // One bucket per 20 minutes of the planning period and one for its rest; a period that
  // ends at or before its start has none.
  const __time64_t tStart = m_pParam != NULL ? m_pParam->m_tPeriodStart : 0;
  const __time64_t tEnd = m_pParam != NULL ? m_pParam->m_tPeriodEnd : 0;
  std::vector<int> buckets;
  if (tEnd > tStart) {
    try {
      buckets.assign((size_t)((tEnd - tStart) / kBucketSeconds + 1), 0);
    } catch (const std::bad_alloc&) {
      buckets.clear();  // a period too long to hold: no crowding is counted
    }
  }
  long long nSetups = 0, nSeconds = 0, nLots = 0;
  _lot* pLots = Rows<_lot>();
  for (int i = 0, n = Count<_lot>(); i < n; i++) {
    const _lot& row = pLots[i];
    if (!IsEnabledLot(row) || !HasTimes(row)) continue;
    nLots++;
    CString code = LotCode(row);
    CLotEntries lot;
    if (!FindLotEntries(*this, code, row.LOTNUMBER, lot)) {
      WriteLog("SYSTEM ERROR(3007)[%s:%04d]", (LPCSTR)code, row.LOTNUMBER);
      continue;
    }
    for (CJobIndex* e = lot.pFirst; e < lot.pEnd; ++e) {
      const _job* p = e->m_pJob;
      if (p->INTTIME != 0) nSetups++, nSeconds += p->INTTIME;
      if (p->INTBTIME != 0) nSetups++, nSeconds += p->INTBTIME;
      if (p->INTTIME != 0 || p->INTBTIME != 0)
        CountSetupBuckets(tStart, tEnd, p, buckets.data(), (long long)buckets.size());
    }
  }
  int nCrowded = 0;
  for (int c : buckets)
    if (c > 1) nCrowded++;
  if (pCount) *pCount = (int)nSetups;
  if (pAvgMinutes) *pAvgMinutes = nLots > 0 ? (int)(nSeconds / nLots / 60) : 0;
  if (pCrowded) *pCrowded = nCrowded;
  return 0;
}

void CVelkPlan::EvaluatePlan(VelkEvaluation* pRecord) {
  if (pRecord == NULL) return;
  VelkEvaluation r = {};
  CEvalFigures late, lead, leadGap, stay;
  _lot* pLots = Rows<_lot>();
  const int nLots = Count<_lot>();
  for (int i = 0; i < nLots; i++) {
    // An abandoned scheduling (an optimiser's worker told to stop) wants no figures.
    if ((i & 63) == 0 && Abandoned()) return;
    const _lot& row = pLots[i];
    if (!IsEnabledLot(row)) continue;
    CString code = LotCode(row);
    long long value = 0, actual = 0;
    switch (GetLotLateness(code, row.LOTNUMBER, &value)) {
      case 0:
        if (value / 60 > 0) r.dLateLots += 1;
        late.Enter((double)(value / 60));
        break;
      case -3:
        r.dLateLots += 1;
        late.Enter(kMinutesWithoutTimes);
        break;
      default: r.nRejectedLots++; break;
    }
    // A lot without a job that starts a chain has no theoretical lead time: left out.
    if (GetLeadTime(code, row.LOTNUMBER, &value, &actual) == 0 && value != LLONG_MIN) {
      lead.Enter((double)(actual / 60));
      leadGap.Enter((double)(actual / 60 - value / 60));
    }
    if (GetStayTime(code, row.LOTNUMBER, &value) == 0) stay.Enter((double)(value / 60));
  }
  r.nLotsEvaluated = late.nCount;
  r.dMeanLateness = late.Mean();
  r.dLatenessDeviation = late.Deviation();
  r.dMeanLeadTime = lead.Mean();
  r.dLeadTimeDeviation = leadGap.Deviation();
  int nSetups = 0, nAvgMinutes = 0, nCrowded = 0;
  GetDandori(&nSetups, &nAvgMinutes, &nCrowded);
  r.dSetups = nSetups;
  r.dSetupMinutes = nAvgMinutes;
  r.dCrowdedBuckets = nCrowded;
  r.dMeanStay = stay.Mean();
  r.dStayDeviation = stay.Deviation();
  _job* pJobs = Rows<_job>();
  for (int i = 0, n = Count<_job>(); i < n; i++) {
    if (pJobs[i].ASSIGNFLAG[0] != '1') continue;
    const _assignresource* pMain = GetAssignResource(&pJobs[i], 0);
    if (pMain != NULL && pMain->RESTYPE[0] == 'E') r.dExternalJobs += 1;
  }
  *pRecord = r;
}
