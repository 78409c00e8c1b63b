// VelkPlaceAtFixed.cpp - placing a fixed job (resource and time fixed) where its plan data
// says: the recorded JOBSTART to JOBEND, or, without an end, what remains of its quantity
// after its actual result, laid from JOBSTART or from the planning period's start.
#include "VelkPlaceFrame.h"
#include "VelkRes.h"
#include <stdlib.h>
#include <memory>
#include <vector>

namespace {
const double kWholeCapacity = 999999.9;

struct CFixedJob {
  CFixedJob(CVelkPlan& p, _job& j) : plan(p), job(j) {}
  CVelkPlan& plan;
  _job& job;
  std::unique_ptr<CJobWork> w;
  const CTimeline* pLine = NULL;

  int Fail() {
    if (plan.m_pParam->m_nFailFixedJobMsg == 1)
      plan.WriteLog(plan.LoadMessage(IDS_VELK_FIXED_NOT_PLACED, 0), PLACE_TEXT(job.JOBCODE).c_str());
    return -1;
  }
  bool Rated() const { return w->m_pResource != NULL && w->m_pResource->RESTYPE[0] == 'F'; }
  int Located(__time64_t t) {
    int pos = 0;
    plan.LocateOnTimeline(*pLine, t, &pos);
    return pos;
  }
  int SecondsBetween(__time64_t from, __time64_t to);
  int AmountBetween(__time64_t from, __time64_t to);
  int Remaining();
  int Place() { return plan.PlaceJobAt(plan.m_nRunMode, w.get(), 0); }
};

// Pieces in seconds from JOBSTART to a time that must be met exactly.
int CFixedJob::SecondsBetween(__time64_t from, __time64_t to) {
  long long secs = 0;
  CountWorkingSeconds(*pLine, Located(from), &from, &to, &secs);
  if (secs <= 0 || secs > 0x7fffffffLL) return Fail();
  int n = plan.SpanForward(*pLine, from, w->m_mfg.t, (int)secs);
  if (n < 2 || w->m_mfg.t[0] != from || w->m_mfg.t[n - 1] != to) return Fail();
  w->m_mfg.n = n;
  w->m_nProductTime = (int)secs;
  double req = w->m_pAbility->REQUESTQTY;
  w->m_assign[0].RESQTY = w->m_pResource->RESTYPE[0] == 'R' ? req * job.QTY : req;
  return Place();
}

// Pieces by amount at the periods' rates from JOBSTART; the last value is the given end.
int CFixedJob::AmountBetween(__time64_t from, __time64_t to) {
  double cap = 0;
  SumWorkingCapacity(*pLine, Located(from), &from, &to, &cap);
  int n = cap > 0 ? plan.SpanForwardByQuantity(*pLine, from, w->m_mfg.t, w->m_dRates, cap) : 0;
  if (n < 2 || w->m_mfg.t[0] != from) return -2;
  w->m_mfg.t[n - 1] = to;
  w->m_mfg.n = n;
  w->m_assign[0].RESQTY = kWholeCapacity;
  w->m_dAmount = cap;
  long long sum = 0;
  for (int i = 0; i + 1 < n; i += 2) sum += w->m_mfg.t[i + 1] - w->m_mfg.t[i];
  w->m_nProductTime = sum > 0x7fffffffLL ? 0x7fffffff : (int)sum;
  if (w->m_nProductTime <= 0) return -2;
  return Place();
}

// A job without an end: what remains after its result, from JOBSTART or the period start.
int CFixedJob::Remaining() {
  const CAssignParam& p = *plan.m_pParam;
  __time64_t from = job.JOBSTART;
  double produced = 0;
  _result* res = p.m_nRsltCntNumD == 1 ? NULL : plan.FindResult(PLACE_TEXT(job.JOBCODE).c_str());
  if (res != NULL) {
    produced = res->RESULTQTY;
    if (job.JOBSTART <= p.m_tPeriodStart)
      from = p.m_tPeriodStart;
    else
      plan.WriteLog(plan.LoadMessage(IDS_VELK_BAD_RESULT_START, 0), PLACE_TEXT(job.JOBCODE).c_str());
    if (!(produced < job.QTY) || produced < 0) produced = 0;
  }
  std::string resCode = PLACE_TEXT(w->m_assign[0].RESCODE);
  int t = plan.CalcJobTime(&job, resCode.c_str(), w->m_pAbility, Rated() ? 'F' : '\0');
  if (t < 1) return Fail();
  std::vector<__time64_t> b(VELK_MAX_BOUNDS);
  std::vector<double> rates(VELK_MAX_BOUNDS);
  int n;
  if (Rated()) {
    double amount = t * w->m_pAbility->REQUESTQTY;
    n = plan.SpanForwardByQuantity(*pLine, from, &b[0], &rates[0], (job.QTY - produced) * amount / job.QTY);
  } else {
    double secs = (job.QTY - produced) * t / job.QTY;
    if (secs < 1) return Fail();
    n = plan.SpanForward(*pLine, from, &b[0], (int)secs);
  }
  if (n < 2) {
    if (Rated()) plan.WriteLog(plan.LoadMessage(IDS_VELK_BAD_RESULT_START, 0), PLACE_TEXT(job.JOBCODE).c_str());
    return Rated() ? -1 : Fail();
  }
  __time64_t end = b[(size_t)n - 1];
  if (end <= job.JOBSTART) return Fail();
  if (!Rated()) return SecondsBetween(job.JOBSTART, end);
  int r = AmountBetween(job.JOBSTART, end);
  if (r == -2) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_BAD_RESULT_START, 0), PLACE_TEXT(job.JOBCODE).c_str());
    return -1;
  }
  return r;
}
}  // namespace

int CVelkPlan::PlaceFixedJobs(_job* pJob, int nStockFlag) {
  if (pJob == NULL || m_pParam == NULL || !(pJob->QTY > 0)) return -1;
  const std::string code = PLACE_TEXT(pJob->JOBCODE);
  const int nRows = GetAssignResourceCount(pJob);
  if (nRows <= 0) {
    WriteLog("SYSTEM ERROR(1014) [%s]", code.c_str());
    return -1;
  }
  const _assignresource* row0 = GetAssignResource(pJob, 0);
  if (row0 == NULL || row0->RESCODE[0] == '\0') {
    WriteLog("SYSTEM ERROR(1015) [%s]", code.c_str());
    return -1;
  }
  CFixedJob fx(*this, *pJob);
  std::string res = PLACE_TEXT(row0->RESCODE);
  fx.pLine = FindTimeline(res.c_str());
  if (fx.pLine == NULL) {
    // Nothing was placed: an unambiguous failure rather than a count the caller could read
    // as success.
    WriteLog(LoadMessage(IDS_VELK_NO_TIMELINE, 0), res.c_str());
    return -1;
  }
  fx.w.reset(new CJobWork);
  CJobWork& w = *fx.w;
  for (int i = 0; i < nRows; i++) {
    const _assignresource* r = GetAssignResource(pJob, i);
    if (r != NULL) w.m_assign.push_back(*r);
  }
  w.m_nSubRes = (int)w.m_assign.size() - 1;
  std::string combi = PLACE_TEXT(w.m_assign[0].RESERVE1);
  const char* digits = combi.empty() ? "" : combi.c_str() + 1;
  w.m_pJob = pJob;
  w.m_pResource = FindResource(res.c_str());
  w.m_pAbility = FindAbility(PLACE_TEXT(pJob->ITEMCODE).c_str(), res.c_str(), atoi(digits));
  if (w.m_pAbility == NULL || w.m_pResource == NULL) {
    WriteLog(LoadMessage(IDS_VELK_FIXED_NO_CAPABILITY, 0), code.c_str(), PLACE_TEXT(pJob->ITEMCODE).c_str(), res.c_str(), digits);
    return -1;
  }
  w.m_pLot = FindLot(PLACE_TEXT(pJob->LOTCODE).c_str(), pJob->LOTNUMBER);
  w.m_nTolerance = GetInterruptTolerance(w.m_pResource);
  (void)nStockFlag;  // the commit reads the run's own stock switch
  if (pJob->JOBEND == 0) return fx.Remaining();
  if (!fx.Rated()) return fx.SecondsBetween(pJob->JOBSTART, pJob->JOBEND);
  int r = fx.AmountBetween(pJob->JOBSTART, pJob->JOBEND);
  return r == -2 ? fx.Fail() : r;
}
