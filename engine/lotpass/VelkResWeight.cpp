// VelkResWeight.cpp - scaling of the candidate figures, the weight-set selection per process
// and the choice among resource candidates.
#include "VelkPlan.h"
#include "VelkResWeight.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <limits.h>

// Turns the raw figures of the evaluated resource candidates into comparable values, weighs them
// and picks one candidate by its index. ScaleResWeights drives the work: it has SelectWeightSet
// load the weights for the process, finds the minimum and range of each figure, scales every
// evaluated candidate and compares penalties before totals. The weight set is state kept in
// m_pParam between calls, so it has to be selected before any total is calculated. A new candidate
// starts unevaluated and stays out of the choice until its figures are filled in.
CResWeight::CResWeight() {
  m_nLoad = m_nSubLoad = m_nSetup = m_nResPriority = m_nSubPriority = m_nNotTypeE = 0;
  m_llStay = m_llLeadTime = 0;
  m_nJobTime = m_nSameLot = m_nSameItem = m_nOnTime = 0;
  for (int i = 0; i < SPEC_FIGURES; i++) {
    m_nSameSpec[i] = 0;
    m_dSameSpec[i] = 0.0;
  }
  m_dLoad = m_dSubLoad = m_dSetup = m_dResPriority = m_dSubPriority = m_dNotTypeE = 0.0;
  m_dStay = m_dLeadTime = m_dJobTime = m_dSameLot = m_dSameItem = m_dOnTime = 0.0;
  m_dTotal = 0.0;
  m_bEvaluated = m_bWaitRetry = m_bRackRetry = m_bSerialRetry = m_bBeforeSst = m_nFixedRate = 0;
}

CResWeight::~CResWeight() {}

// Without the fixed rate the smallest raw value becomes 1 and the largest 0: with r = 100 and d =
// 50, x = 125 gives 0.5. With it the range is ignored, and 43200 above r gives -0.5.
double CResWeight::ScaleA(double x, double r, double d) const {
  if (m_nFixedRate) return (x - r) / -86400.0;
  return d == 0.0 ? 0.0 : 1.0 - (x - r) / d;
}

double CResWeight::ScaleB(double x, double r, double d) const {
  return (m_nFixedRate || (r == 0.0 && d == 1.0)) ? x : 0.0;
}

// Without the fixed rate this runs opposite to ScaleA, the largest raw value becoming 1: with r =
// 10 and d = 40, x = 30 gives 0.5.
double CResWeight::ScaleC(double x, double r, double d, double divisor, bool bSub) const {
  if (m_nFixedRate) {
    double q = x / divisor;
    if (q > 0.0 && q < 1.0) return bSub ? x / 10.0 : x;
    return q;
  }
  return d == 0.0 ? 0.0 : (x - r) / d;
}

// Same rule as ScaleA, but the difference is taken in integers before it is converted to double.
double CResWeight::ScaleD(long long x, long long r, long long d) const {
  if (m_nFixedRate) return (double)(x - r) / -86400.0;
  return d == 0 ? 0.0 : 1.0 - (double)(x - r) / (double)d;
}

// Without the fixed rate, ScaleB passes the flags on only for r = 0 and d = 1; another pair turns
// them all into 0.
void CResWeight::ScaleFlags(double r, double d) {
  m_dNotTypeE = ScaleB(m_nNotTypeE, r, d);
  m_dSameLot = ScaleB(m_nSameLot, r, d);
  m_dSameItem = ScaleB(m_nSameItem, r, d);
  for (int i = 0; i < SPEC_FIGURES; i++) m_dSameSpec[i] = ScaleB(m_nSameSpec[i], r, d);
  m_dOnTime = ScaleB(m_nOnTime, r, d);
}

// Reads only the scaled fields, so the Scale calls must have run on this candidate first.
double CResWeight::CalcTotal(const CAssignParam& p) {
  double t = p.GetWgtKado() * m_dLoad + p.GetWgtKadoS() * m_dSubLoad + p.GetWgtDan() * m_dSetup +
             p.GetWgtRsc() * m_dResPriority + p.GetWgtRscS() * m_dSubPriority + p.GetWgtGai() * m_dNotTypeE +
             p.GetWgtTai() * m_dStay + p.GetWgtLt() * m_dLeadTime + p.GetWgtPt() * m_dJobTime +
             p.GetWgtMLot() * m_dSameLot + p.GetWgtMItm() * m_dSameItem + p.GetWgtDueDate() * m_dOnTime;
  for (int i = 0; i < SPEC_FIGURES; i++) t += p.GetWgtSpec(i) * m_dSameSpec[i];
  m_dTotal = t;
  return t;
}

// ---- weight-set selection ---------------------------------------------------------------
int CVelkPlan::SelectWeightSet(const _process* pProcess) {
  if (m_pParam == NULL) return 0;
  CAssignParam& p = *m_pParam;
  CString code, processCode;
  // A forced code overrides the process's own. processCode then stays empty, and so does its place
  // in the log line below.
  if (p.m_szForcedProcParamCode[0] != '\0') {
    code = p.m_szForcedProcParamCode;
  } else if (pProcess != NULL) {
    code = CString(pProcess->RESERVE2, VelkFieldLength(pProcess->RESERVE2, sizeof pProcess->RESERVE2));
    processCode = CString(pProcess->PROCESSCODE, VelkFieldLength(pProcess->PROCESSCODE, sizeof pProcess->PROCESSCODE));
  }
  // The remembered code serves as a cache key: while it stays the same, the weights are not read
  // again.
  if (code == p.m_szProcParamCode) return 0;
  if (code.IsEmpty()) {
    p.m_nWeightSet = 0;
    p.m_szProcParamCode[0] = '\0';
    return 0;
  }
  // Remembered before the lookup, so a missing code is logged once and not again for each
  // following call with the same code.
  VelkCopyText(p.m_szProcParamCode, sizeof p.m_szProcParamCode, code);
  if (m_mapProcessParam.Find("PP_PRISCDWGTENB", code, -1) == NULL) {
    p.m_nWeightSet = 0;
    WriteLog(LoadMessage(IDS_VELK_PROCPARAM_MISSING, 0), (LPCSTR)code, (LPCSTR)processCode);
    return 0;
  }
  // Values other than 0 and 1 keep the global weights (only two sets exist).
  p.m_nWeightSet = m_mapProcessParam.GetWeightEnable(code) == 1 ? 1 : 0;
  if (p.m_nWeightSet == 1) {
    const CMapProcessParam& m = m_mapProcessParam;
    p.SetWgtKado(m.GetDouble("PP_PRISCDWGTKADO", code, -1), 1);
    p.SetWgtDan(m.GetDouble("PP_PRISCDWGTDAN", code, -1), 1);
    p.SetWgtRsc(m.GetDouble("PP_PRISCDWGTRSC", code, -1), 1);
    p.SetWgtRscS(m.GetDouble("PP_PRISCDWGTRSC_S", code, -1), 1);
    p.SetWgtGai(m.GetDouble("PP_PRISCDWGTGAI", code, -1), 1);
    p.SetWgtTai(m.GetDouble("PP_PRISCDWGTTAI", code, -1), 1);
    p.SetWgtLt(m.GetDouble("PP_PRISCDWGTLT", code, -1), 1);
    p.SetWgtPt(m.GetDouble("PP_PRISCDWGTPT", code, -1), 1);
    p.SetWgtMLot(m.GetDouble("PP_PRISCDWGTMLOT", code, -1), 1);
    p.SetWgtMItm(m.GetDouble("PP_PRISCDWGTMITM", code, -1), 1);
    p.SetWgtKadoS(m.GetDouble("PP_PRISCDWGTKADO_S", code, -1), 1);
    for (int i = 0; i < CAssignParam::SPEC_WEIGHTS; i++) p.SetWgtSpec(i, m.GetDouble("PP_PRISCDWGSPEC", code, i), 1);
    p.SetWgtDueDate(m.GetDouble("PP_PRISCDWGTDUEDATE", code, -1), 1);
  }
  p.SetWgtFixedRate(m_mapProcessParam.GetInt("PP_PRISCDWGTFIXEDRATE", code, -1), 1);
  return 0;
}

// ---- choice among candidates --------------------------------------------------------------
int CVelkPlan::ScaleResWeights(CResWeight** pp, int nCount, const _process* pProcess) {
  // A lone candidate needs no comparison: no weight set is selected, and its scaled figures and
  // total stay as they were.
  if (nCount == 1) return (pp[0] != NULL && pp[0]->m_bEvaluated == 1) ? 0 : -1;
  SelectWeightSet(pProcess);
  if (nCount <= 0 || pp == NULL) return -1;
  int minI[6], maxI[6];  // load, sub load, set-up, resource priority, sub priority, job time
  for (int k = 0; k < 6; k++) {
    minI[k] = INT_MAX;
    maxI[k] = INT_MIN;  // set-ups and stays may be negative
  }
  long long minStay = LLONG_MAX, maxStay = LLONG_MIN, minLead = LLONG_MAX, maxLead = LLONG_MIN;
  bool bAny = false;
  for (int i = 0; i < nCount; i++) {
    const CResWeight* w = pp[i];
    // Candidates without a finished placement must not stretch the ranges the others are scaled
    // against.
    if (w == NULL || w->m_bEvaluated != 1) continue;
    bAny = true;
    // The order here fixes the meaning of each index in minI and maxI; the Scale calls below rely
    // on it.
    const int v[6] = {w->m_nLoad, w->m_nSubLoad, w->m_nSetup, w->m_nResPriority, w->m_nSubPriority, w->m_nJobTime};
    for (int k = 0; k < 6; k++) {
      if (v[k] < minI[k]) minI[k] = v[k];
      if (v[k] > maxI[k]) maxI[k] = v[k];
    }
    if (w->m_llStay < minStay) minStay = w->m_llStay;
    if (w->m_llStay > maxStay) maxStay = w->m_llStay;
    if (w->m_llLeadTime < minLead) minLead = w->m_llLeadTime;
    if (w->m_llLeadTime > maxLead) maxLead = w->m_llLeadTime;
  }
  if (!bAny) return -1;
  // Only an evaluated candidate may be chosen: one whose placement failed has no position to
  // commit. The first evaluated candidate stands until a better one comes.
  double bestScore = 0.0;
  int bestPenalty = 0, best = -1;
  for (int i = 0; i < nCount; i++) {
    CResWeight* w = pp[i];
    if (w == NULL || w->m_bEvaluated != 1) continue;
    // Must precede the Scale calls, which read this mark to choose their formula.
    w->m_nFixedRate = m_pParam ? m_pParam->GetWgtFixedRate() : 0;
    // The cast comes before the subtraction so that a wide range cannot overflow int. Loads of
    // 100, 200 and 300 scale to 1, 0.5 and 0.
    w->ScaleLoad(minI[0], (double)maxI[0] - minI[0]);
    w->ScaleSubLoad(minI[1], (double)maxI[1] - minI[1]);
    w->ScaleSetup(minI[2], (double)maxI[2] - minI[2]);
    w->ScaleResPriority(minI[3], (double)maxI[3] - minI[3]);
    w->ScaleSubPriority(minI[4], (double)maxI[4] - minI[4]);
    w->ScaleJobTime(minI[5], (double)maxI[5] - minI[5]);
    w->ScaleStay(minStay, maxStay - minStay);
    w->ScaleLeadTime(minLead, maxLead - minLead);
    w->ScaleFlags(0.0, 1.0);
    // Without parameters every score is 0, so the penalty alone decides and a tie keeps the
    // earlier candidate.
    double score = m_pParam ? w->CalcTotal(*m_pParam) : 0.0;
    // The penalty that decided is the one remembered for the next comparison.
    int penalty = w->GetPenalty();
    // A candidate with penalty 0 and total 0.2 beats one with penalty 1 and total 9.0. The strict
    // comparisons keep the earlier candidate when both values are equal.
    if (best < 0 || penalty < bestPenalty || (penalty == bestPenalty && score > bestScore)) {
      bestPenalty = penalty;
      bestScore = score;
      best = i;
    }
  }
  // An index into pp, counting the skipped entries too.
  return best;
}
