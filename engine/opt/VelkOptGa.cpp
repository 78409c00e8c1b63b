// VelkOptGa.cpp - evaluation of an individual by complete scheduling, the fitness within the
// populations, parent selection, crossover, mutation, annealing on the best individual, the
// history of the generations and the write-back of the best plan.
#include "VelkOpt.h"
#include "VelkOptWorkers.h"
#include "VelkOptRandom.h"
#include "VelkOptValue.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>

namespace {
#define FIELD(f) VelkFieldText((f), sizeof(f))
const std::vector<int> kShareKeys = {0, 6};

// A figure that is not a number (a mean over nothing, an overflow) counts as 0.
double Finite(double d) { return isfinite(d) ? d : 0.0; }

// While it lives, what the run makes is made ahead (O7): the run's messages are held back,
// and the random state goes back to where it stood when it goes.
class CMakingAhead {
public:
  explicit CMakingAhead(bool& bMaking) : m_bMaking(bMaking), m_nState(VelkOptState()) { m_bMaking = true; }
  ~CMakingAhead() {
    m_bMaking = false;
    VelkOptSeed(m_nState);
  }
  CMakingAhead(const CMakingAhead&) = delete;
  CMakingAhead& operator=(const CMakingAhead&) = delete;

private:
  bool& m_bMaking;
  const unsigned int m_nState;
};
}  // namespace

// ---- evaluation ---------------------------------------------------------------------------------
int VelkOptRestorePlanTables(CVelkPlan& e, const CVelkOpt& opt) {
  if (VelkOptPutRows(e, "RESOURCEPLAN", opt.m_lstResourcePlans) != 0) return -1;
  return VelkOptPutRows(e, "ITEMPLAN", opt.m_lstItemPlans);
}

int CVelkOpt::RestorePlanTables() { return VelkOptRestorePlanTables(*this, *this); }

// The individual's jobs into JOB and ASSIGNRESOURCE: every lot, those of the highest
// consolidation level first (BATCHOWNER descending), so no level loses its jobs.
int VelkOptWriteIndividual(CVelkPlan& e, const CVelkOpt& opt, const COptValue& v) {
  // Owner by owner, the highest first, each owner's lots in the individual's order: one look-up
  // per lot and a stable sort, whatever the number of owners.
  static const std::string kNoOwner;
  std::vector<std::pair<const std::string*, const CDnaLot*> > owned;
  owned.reserve(v.m_lstLotGenes.size());
  for (const CDnaLot& l : v.m_lstLotGenes) {
    auto it = opt.m_mapBatchOwners.find(l.m_strKey);
    owned.emplace_back(it != opt.m_mapBatchOwners.end() ? &it->second : &kNoOwner, &l);
  }
  std::stable_sort(owned.begin(), owned.end(), [](const auto& a, const auto& b) { return *a.first > *b.first; });
  std::vector<const CDnaLot*> order;
  order.reserve(owned.size());
  for (const auto& o : owned) order.push_back(o.second);
  _velkslot* js = e.Slot<_job>();
  if (js == NULL) return -1;
  int nJobs = 0, nRows = 0;
  for (const CDnaLot* l : order) nJobs += l->m_nLast - l->m_nFirst + 1;
  if (nJobs > js->nCapacity &&
      (e.RequestTableGrowth("JOB", nJobs) != 0 || (js = e.Slot<_job>()) == NULL || js->nCapacity < nJobs))
    return -1;
  for (const CDnaLot* l : order)
    for (int g = l->m_nFirst; g <= l->m_nLast; g++) nRows += (int)v.m_lstJobGenes[(size_t)g].Rows().size();
  _velkslot* as = e.Slot<_assignresource>();
  if (as == NULL || (nRows > as->nCapacity && (e.RequestTableGrowth("ASSIGNRESOURCE", nRows) != 0 ||
                                              (as = e.Slot<_assignresource>()) == NULL || as->nCapacity < nRows)))
    return -1;
  _job* jobs = static_cast<_job*>(js->pRecords);
  _assignresource* rows = static_cast<_assignresource*>(as->pRecords);
  int j = 0, r = 0;
  for (const CDnaLot* l : order)
    for (int g = l->m_nFirst; g <= l->m_nLast; g++) {
      const CDna& gene = v.m_lstJobGenes[(size_t)g];
      jobs[j++] = *gene.m_pJob;
      for (const _assignresource& a : gene.Rows()) rows[r++] = a;
    }
  js->nCount = j;
  as->nCount = r;
  _lot* lots = e.Rows<_lot>();
  for (int i = 0, n = e.Count<_lot>(); i < n; i++) {
    auto it = opt.m_mapLotTypes.find(VelkOptLotKey(FIELD(lots[i].LOTCODE).c_str(), lots[i].LOTNUMBER));
    if (it != opt.m_mapLotTypes.end()) VelkCopyText(lots[i].LOTTYPE, (int)sizeof lots[i].LOTTYPE, it->second.c_str());
  }
  return 0;
}

int CVelkOpt::WriteIndividual(const COptValue& v) { return VelkOptWriteIndividual(*this, *this, v); }

int VelkOptScheduleWritten(CVelkPlan& e, int nMode, COptValue& v) {
  VelkEvaluation stats = {};
  if (e.ScheduleAll(&stats, nMode) < 0) {
    v.m_bValid = 0;
    return OPT_EVAL_SCHEDULE_FAILED;
  }
  const double raw[OPT_FIGURES] = {stats.dLateLots,    stats.dMeanLateness,  stats.dLatenessDeviation,
                                   stats.dMeanLeadTime, stats.dLeadTimeDeviation, stats.dSetups,
                                   stats.dSetupMinutes, stats.dCrowdedBuckets, stats.dMeanStay,
                                   stats.dStayDeviation, stats.dExternalJobs};
  for (int k = 0; k < OPT_FIGURES; k++) v.m_Figure[k][0] = Finite(raw[k]);
  v.m_bValid = 1;
  const int n = stats.nLotsEvaluated, m = stats.nRejectedLots;
  v.m_dCompletion = n > 0 ? (double)(n - m) / n : 0;
  if (v.m_dCompletion < 0) v.m_dCompletion = 0;
  return OPT_EVAL_DONE;
}

int VelkOptWriteAndSchedule(CVelkPlan& e, const CVelkOpt& opt, int nMode, COptValue& v) {
  // On a large plan each step takes a while: an abandoned batch (W3) stops between them.
  auto abandoned = [&e, &v]() {
    if (!e.Abandoned()) return false;
    v.m_bValid = 0;
    return true;
  };
  if (VelkOptRestorePlanTables(e, opt) != 0) return OPT_EVAL_RESTORE_FAILED;
  if (abandoned()) return OPT_EVAL_SCHEDULE_FAILED;
  if (VelkOptWriteIndividual(e, opt, v) != 0) return OPT_EVAL_WRITE_FAILED;
  if (abandoned()) return OPT_EVAL_SCHEDULE_FAILED;
  return VelkOptScheduleWritten(e, nMode, v);
}

int CVelkOpt::Evaluate(int nMode, COptValue* v) {
  if (nMode == 4) {
    VelkEvaluation stats = {};
    ScheduleAll(&stats, 4);
    // The run ends on the plan its last evaluation wrote; an evaluation leaves the stacking
    // levels of the time lines unset (-1), which every reader of the plan takes as a level.
    LevelResourcePlanTable();
    return 0;
  }
  if (RestorePlanTables() != 0) {
    StatusLog(IDS_VELK_OPT_RESTORE_FAILED);
    return -1;
  }
  ApplyNextResourceConstraints(*v);
  if (WriteIndividual(*v) != 0) {
    StatusLog(IDS_VELK_OPT_WRITE_FAILED);
    return -1;
  }
  m_nEvaluations++;
  // The final write (mode 3) puts the best individual's plan into the host tables: it was
  // measured when it was evaluated, and nothing reads a measure of the plan written back, so
  // none is made (on a large plan it takes a good share of the write, which 閉じる waits for).
  if (nMode == 3) return ScheduleAll(NULL, 3) < 0 ? -1 : 0;
  return VelkOptScheduleWritten(*this, nMode, *v) == OPT_EVAL_DONE ? 0 : -1;
}

// The individuals evaluated as Evaluate(2, ...) one after the other would (the run's first in
// mode 1), on the worker threads when the run has them; stops at the first failure, as the
// one-thread run does, and answers how many evaluated before it (nCount when none failed).
// The results are taken up in index order, so counts, logs and states come out the same.
int CVelkOpt::EvaluateInOrder(COptValue* const* pp, int nCount) {
  if (!m_pWorkers) {
    for (int i = 0; i < nCount; i++) {
      if (Evaluate(m_bFirstEvaluated ? 2 : 1, pp[i]) != 0) return i;
      m_bFirstEvaluated = true;
    }
    return nCount;
  }
  for (int i = 0; i < nCount; i++) PrepareForWorkers(*pp[i]);
  std::vector<int> results((size_t)nCount, OPT_EVAL_DONE);
  m_pWorkers->EvaluateBatch(pp, nCount, results.data(), [this] { return WhileWaiting(); });
  return TakeUpResults(results.data(), nCount);
}

void CVelkOpt::PrepareForWorkers(COptValue& v) {
  ApplyNextResourceConstraints(v);
  if (!m_bFirstEvaluated) {
    MirrorFirstEvaluation(v);
    m_bFirstEvaluated = true;
  }
}

// The waiting thread keeps the timers and the dialog answered; a stop they request abandons
// what the workers do (W3), and the caller ends the run after it.
bool CVelkOpt::WhileWaiting() {
  PumpMessages();
  return !m_bRunning;
}

// The workers' answers for nCount individuals taken up in index order, as the one-thread run
// takes them: how many evaluated before the first failure.
int CVelkOpt::TakeUpResults(const int* pResults, int nCount) {
  if (m_pWorkers->Abandoned()) {
    // What finished before the stop counts; the rest is no evaluation.
    int nFinished = 0;
    while (nFinished < nCount && pResults[nFinished] == OPT_EVAL_DONE) nFinished++;
    m_nEvaluations += nFinished;
    return nFinished;
  }
  for (int i = 0; i < nCount; i++) {
    switch (pResults[i]) {
      case OPT_EVAL_RESTORE_FAILED: StatusLog(IDS_VELK_OPT_RESTORE_FAILED); return i;
      case OPT_EVAL_WRITE_FAILED: StatusLog(IDS_VELK_OPT_WRITE_FAILED); return i;
      case OPT_EVAL_SCHEDULE_FAILED: m_nEvaluations++; return i;
      default: m_nEvaluations++; break;
    }
  }
  return nCount;
}

// What the first complete scheduling (mode 1) does to the optimiser's own engine when the
// evaluations run elsewhere: fresh parameters and master indexes, and the log kept quiet, so
// the messages of the run and its final write-back come out as in a one-thread run.
void CVelkOpt::MirrorFirstEvaluation(const COptValue& v) {
  if (v.m_lstJobGenes.empty()) return;
  if (RenewParam() != 0) return;
  m_nFlags |= QV_FLAG_DATACHANGED;
  BuildMasterIndexes(0xffff);
  m_bQuiet = 1;
}

// ---- fitness ------------------------------------------------------------------------------------
void CVelkOpt::UpdateFigureRange(const COptValue& v) {
  if (!v.m_bValid) return;
  for (int k = 0; k < OPT_FIGURES; k++) {
    if (v.m_Figure[k][0] < m_FigureMin[k]) m_FigureMin[k] = v.m_Figure[k][0];
    if (v.m_Figure[k][0] > m_FigureMax[k]) m_FigureMax[k] = v.m_Figure[k][0];
  }
}

void CVelkOpt::NormaliseValue(COptValue& v) {
  if (!v.m_bValid) {
    for (int k = 0; k < OPT_FIGURES; k++) v.m_Figure[k][1] = kOptTiny;
    for (double& t : v.m_dTerm) t = kOptTiny;
    v.m_dTotal = kOptTiny;
    return;
  }
  double N[OPT_FIGURES];
  for (int k = 0; k < OPT_FIGURES; k++) {
    double d = m_FigureMax[k] - m_FigureMin[k];
    if (d == 0 || !isfinite(d)) d = 1;
    double x = 1 - (v.m_Figure[k][0] - m_FigureMin[k]) / d;
    if (k == 10 && !m_bMinimiseOutsourcing) x = 1 - x;
    N[k] = Finite(x);
    v.m_Figure[k][1] = N[k];
  }
  auto mean = [](std::initializer_list<std::pair<double, double> > parts) {
    double s = 0, w = 0;
    for (auto& p : parts) {
      s += p.first * p.second;
      w += p.first;
    }
    return s / (w == 0 ? 1 : w);
  };
  v.m_dTerm[0] = mean({{m_dWgtDueDateCount, N[0]}, {m_dWgtDueDateAverage, N[1]}, {m_dWgtDueDateSigma, N[2]}});
  v.m_dTerm[1] = mean({{m_dWgtLeadTimeAverage, N[3]}, {m_dWgtLeadTimeDiffSigma, N[4]}});
  v.m_dTerm[2] = mean({{m_dWgtSetupCount, N[5]}, {m_dWgtSetupAverage, N[6]}, {m_dWgtSetupOverlap, N[7]}});
  v.m_dTerm[3] = mean({{m_dWgtStayAverage, N[8]}, {m_dWgtStaySigma, N[9]}});
  v.m_dTerm[4] = m_dWgtOutsourcing != 0 ? N[10] : 0;
  for (double& t : v.m_dTerm) t *= v.m_dCompletion;
  const double W[OPT_TERMS] = {m_dWgtDueDate, m_dWgtLeadTime, m_dWgtSetup, m_dWgtStay, m_dWgtOutsourcing};
  double s = 0, w = 0;
  for (int t = 0; t < OPT_TERMS; t++) {
    s += W[t] * v.m_dTerm[t];
    w += W[t];
  }
  v.m_dTotal = Finite(s / (w == 0 ? 1 : w));
}

void CVelkOpt::NormaliseList(COptValueList& list) {
  for (COptValue* v : list) NormaliseValue(*v);
}

// The history grows by one record a step; its older records change only when a figure range
// changed since they were normalised, so a long run does not renormalise its whole history at
// every step.
void CVelkOpt::NormaliseHistory() {
  const bool bSame = m_nHistoryNormalised <= m_History.size() &&
                     memcmp(m_HistoryFigureMin, m_FigureMin, sizeof m_FigureMin) == 0 &&
                     memcmp(m_HistoryFigureMax, m_FigureMax, sizeof m_FigureMax) == 0;
  for (size_t i = bSame ? m_nHistoryNormalised : 0; i < m_History.size(); i++) NormaliseValue(*m_History[i]);
  memcpy(m_HistoryFigureMin, m_FigureMin, sizeof m_FigureMin);
  memcpy(m_HistoryFigureMax, m_FigureMax, sizeof m_FigureMax);
  m_nHistoryNormalised = m_History.size();
}

void CVelkOpt::NormaliseAll() {
  for (COptValueList& p : m_Population) NormaliseList(p);
}

void CVelkOpt::ComputeShares(COptValueList& list) {
  if (list.empty()) return;
  list.Sort(kShareKeys);
  double sum = 0;
  for (COptValue* v : list)
    if (v->m_bValid) sum += v->m_dTotal;
  double cum = 0;
  for (COptValue* v : list) {
    if (!v->m_bValid) {
      v->m_dCumShare = kOptTiny;
      continue;
    }
    v->m_dShare = sum > 0 ? v->m_dTotal / sum : 0;
    cum += v->m_dShare;
    v->m_dCumShare = cum;
  }
}

void CVelkOpt::ComputeAllShares() {
  for (COptValueList& p : m_Population) ComputeShares(p);
}

int CVelkOpt::PickTerm() {
  double u = VelkOptUniform();
  for (int t = 0; t < OPT_TERMS - 1; t++)
    if (u <= m_dTermCumulative[t]) return t;
  return OPT_TERMS - 1;
}

// ---- selection, crossover, mutation -------------------------------------------------------------
int CVelkOpt::SelectParents(int* pPop0, int* pPop1, COptValue** pp0, COptValue** pp1) {
  double best[OPT_TERMS], B = 0;
  for (int t = 0; t < OPT_TERMS; t++) {
    best[t] = m_Population[t].empty() ? 0 : m_Population[t].back()->m_dTotal;
    B += best[t];
  }
  if (B <= 0) return -1;
  double c[OPT_TERMS - 1];
  double acc = 0;
  for (int t = 0; t < OPT_TERMS - 1; t++) c[t] = (acc += best[t] / B);
  int idx[2];
  for (int& i : idx) {
    double u = VelkOptUniform();
    i = OPT_TERMS - 1;
    for (int t = 0; t < OPT_TERMS - 1; t++)
      if (u <= c[t]) {
        i = t;
        break;
      }
  }
  auto draw = [](COptValueList& pop) -> COptValue* {
    double u = VelkOptUniform();
    for (COptValue* v : pop)
      if (v->m_bValid && u < v->m_dCumShare) return v;
    return NULL;
  };
  COptValue* p0 = draw(m_Population[idx[0]]);
  if (p0 == NULL) return -1;
  COptValue* p1 = NULL;
  for (size_t k = 0, n = 2 * m_Population[idx[1]].size(); k < n && p1 == NULL; k++) {
    COptValue* v = draw(m_Population[idx[1]]);
    if (v != NULL && v != p0) p1 = v;
  }
  if (p1 == NULL) return -1;
  *pPop0 = idx[0];
  *pPop1 = idx[1];
  *pp0 = p0;
  *pp1 = p1;
  return 0;
}

int CVelkOpt::SwapLots(int t, COptValue& v) {
  const int n = (int)v.m_lstLotGenes.size();
  if (n < 2) return -1;
  int i = VelkOptIndex(n);
  int j = -1;
  if (t == TERM_SETUP && VelkOptIndex(n) == 0) {
    // A lot of the same item is brought next to the first such lot.
    auto itemOf = [this](const CDnaLot& l, std::string* pItem) {
      const _order* o = l.m_pLot ? FindOrder(FIELD(l.m_pLot->LOTCODE).c_str()) : NULL;
      if (o) *pItem = FIELD(o->ITEMCODE);
      return o != NULL;
    };
    std::string key1 = "$$$$1", key2 = "$$$$2";
    itemOf(v.m_lstLotGenes[(size_t)i], &key1);
    for (int u = 0; u < n; u++) {
      if (!itemOf(v.m_lstLotGenes[(size_t)u], &key2)) continue;
      if (u != i && u != i - 1 && u != i + 1 && key2 == key1) {
        i = i < u ? i + 1 : i - 1;
        j = u;
        break;
      }
    }
  }
  if (j < 0) {
    do j = VelkOptIndex(n);
    while (j == i);
  }
  VelkOptExchangeLots(v, i, j);
  return 0;
}

int CVelkOpt::Mutate(COptValue& v) {
  const int n = (int)v.m_lstLotGenes.size();
  if (n <= 1) return -1;
  const int t = PickTerm();
  SwapLots(t, v);
  std::vector<int> genes;
  for (int a = 0; a < n && genes.empty(); a++) {
    const CDnaLot& l = v.m_lstLotGenes[(size_t)VelkOptIndex(n)];
    for (int g = l.m_nFirst; g <= l.m_nLast; g++)
      if (!v.m_lstJobGenes[(size_t)g].IsResourceFixed()) genes.push_back(g);
  }
  if (genes.empty()) return 0;
  int k = VelkOptIndex((int)genes.size()) + 1;
  for (int made = 0; made < k && !genes.empty();) {
    int pos = VelkOptIndex((int)genes.size());
    CDna& gene = v.m_lstJobGenes[(size_t)genes[(size_t)pos]];
    genes.erase(genes.begin() + pos);
    const std::vector<CAbilityResPair>* cands = Candidates(gene.m_pJob);
    if (cands == NULL || cands->size() < 2 || gene.Rows().empty()) continue;
    const std::string cur = FIELD(gene.Rows()[0].RESCODE);
    const char curType = gene.Rows()[0].RESTYPE[0];
    const CAbilityResPair* pick = NULL;
    if (t == TERM_OUTSOURCING) {
      for (const CAbilityResPair& c : *cands) {
        char ct = c.pResource->RESTYPE[0];
        bool bWanted = m_bMinimiseOutsourcing ? (curType == 'E' && ct != 'E' && ct != 'S') : (curType != 'E' && ct == 'E');
        if (bWanted && IsResourceUsable(FIELD(c.pResource->RESCODE).c_str(), gene.m_pJob)) {
          pick = &c;
          break;
        }
      }
    } else {
      std::vector<const CAbilityResPair*> others;
      for (const CAbilityResPair& c : *cands)
        if (c.pResource->RESTYPE[0] != 'S' && FIELD(c.pResource->RESCODE) != cur &&
            IsResourceUsable(FIELD(c.pResource->RESCODE).c_str(), gene.m_pJob))
          others.push_back(&c);
      if (!others.empty()) pick = others[(size_t)VelkOptIndex((int)others.size())];
    }
    if (pick == NULL) continue;
    SetGeneResource(gene, *cands, *pick);
    made++;
  }
  return 0;
}

// ---- the generation loop ------------------------------------------------------------------------
int CVelkOpt::EvaluateInitialPopulations() {
  int nAll = 0;
  size_t nLargest = 2;  // a generation step's two children
  for (COptValueList& p : m_Population) {
    nAll += (int)p.size();
    nLargest = std::max(nLargest, p.size());
  }
  const int nThreads = VelkOptWorkerThreads(m_nThreads, (int)nLargest);
  if (m_nThreads != 1 && nThreads > 1 && nAll > 0) m_pWorkers.reset(new COptWorkers(*this, nThreads));
  int nDone = 0;
  for (COptValueList& pop : m_Population) {
    // One individual at a time on the optimiser's own engine, as many as there are threads on
    // the workers; a stop request (the end time, the dialog's close button) is honoured after
    // each, so at any plan size the run overshoots it by one schedule at most.
    const int nChunk = m_pWorkers ? m_pWorkers->Threads() : 1;
    for (int i = 0; i < (int)pop.size(); i += nChunk) {
      int nStep = nAll > 0 ? 50 / nAll : 0;
      Progress((int)(nStep * nDone + 50.5));
      PumpMessages();
      const int k = std::min(nChunk, (int)pop.size() - i);
      if (EvaluateInOrder(&pop[(size_t)i], k) != k) {
        if (m_bRunning) return -1;
        Evaluate(4, NULL);  // stopped while the batch ran: its rest was abandoned
        return -2;
      }
      for (int j = i; j < i + k; j++) {
        nDone++;
        UpdateFigureRange(*pop[(size_t)j]);
      }
      if (!m_bRunning) {
        Evaluate(4, NULL);
        return -2;
      }
    }
  }
  if (m_pWorkers) {
    // A generation step hands out its two children at the front of the workers' queue and
    // keeps them busy with the children of the generations ahead (O7). Next-resource
    // constraints write messages as they are applied, so with them the loop does not look
    // ahead.
    const int nThreads = m_pWorkers->Threads();
    m_nAheadDepth = Count<_nextresconstrain>() == 0 ? VelkOptAheadDepth(nThreads) : 0;
  }
  Progress(100);
  NormaliseAll();
  ComputeAllShares();
  return 0;
}

void CVelkOpt::ReportGeneration(int nGeneration) {
  m_nGeneration = nGeneration;
  if (m_pDialog) m_pDialog->ShowGeneration(*this);
}

void CVelkOpt::Anneal(int g, COptValue& B) {
  if (B.m_lstLotGenes.size() <= 1) return;
  COptValue C, N;
  VelkOptCopyIndividual(B, C);
  VelkOptCopyIndividual(B, N);
  for (int k = 2; m_nAnnealSteps > 0 && k < m_nAnnealSteps + 2 && m_bRunning; k++) {
    if (m_pDialog) {
      char text[64];
      snprintf(text, sizeof text, "%s : %d ", LoadMessage(IDS_VELK_OPT_ANNEAL_STEPS, 1), k - 1);
      m_pDialog->SetAnnealText(text);
    }
    if (Mutate(N) != 0 || EvaluateAnnealStep(N, C, m_nAnnealSteps + 1 - k) != 1) break;
    NormaliseValue(C);
    NormaliseValue(N);
    NormaliseValue(B);
    const double delta = C.m_dTotal - N.m_dTotal;
    const double p = exp(-delta / (m_dTemperature / log10((double)k)));
    if (!m_History.empty()) m_History.back()->ReleaseGenes();
    COptValue* R = new COptValue;
    if (N.m_dTotal > C.m_dTotal) {
      VelkOptCopyIndividual(N, C);
      if (B.m_dTotal < N.m_dTotal) {
        VelkOptCopyIndividual(N, B);
        UpdateFigureRange(N);
        VelkOptCopyIndividual(N, *R);
      } else {
        VelkOptCopyIndividual(B, *R);
      }
    } else if (N.m_dTotal < C.m_dTotal) {
      VelkOptCopyIndividual(B, *R);
      int r = VelkOptRand() % 100;
      if (r / 100.0 < p)
        VelkOptCopyIndividual(N, C);
      else
        VelkOptCopyIndividual(C, N);
    } else {
      VelkOptCopyIndividual(B, *R);
    }
    m_History.push_back(R);
    NormaliseHistory();
    ReportGeneration(g + 1);
    PumpMessagesWhenDue();
  }
  ClearAhead();
  if (m_pDialog) m_pDialog->SetAnnealText("");
}

// EvaluateInOrder(&N, 1) for an annealing step, looking ahead (O7): most steps come out
// worse than the current individual C and are not accepted, and the next step mutates C
// again after one draw; when no step made that way fits N, the steps after this one are made
// so, up to nStepsLeft of them, and evaluated beside it.
int CVelkOpt::EvaluateAnnealStep(COptValue& N, const COptValue& C, int nStepsLeft) {
  COptValue* pN = &N;
  if (m_nAheadDepth <= 0) return EvaluateInOrder(&pN, 1);
  return EvaluateWithAhead(&pN, 1, [&](bool bMissed) {
    if (!bMissed) return;
    ClearAhead();
    CMakingAhead making(m_bMakingAhead);
    for (int i = 0; i < std::min(2 * m_nAheadDepth, nStepsLeft); i++) {
      VelkOptRand();  // the acceptance draw of a worse step
      std::unique_ptr<COptValue> next(new COptValue);
      VelkOptCopyIndividual(C, *next);
      if (Mutate(*next) != 0) break;
      PostAhead(std::move(next));
    }
  });
}

int CVelkOpt::RecordGeneration(int g) {
  COptValue* best = NULL;
  for (COptValueList& p : m_Population)
    if (!p.empty() && (best == NULL || p.back()->m_dTotal > best->m_dTotal)) best = p.back();
  if (best == NULL) return -1;
  // Only the last entry keeps its genes. The best of most generations has the genes of the
  // last one's: they move on to the new entry instead of being freed and copied again.
  COptValue* prev = m_History.empty() ? NULL : m_History.back();
  COptValue* r = new COptValue;
  if (prev != NULL && VelkOptSameGenes(*prev, *best)) {
    r->CopyFigures(*best);
    r->m_lstJobGenes.swap(prev->m_lstJobGenes);
    r->m_lstLotGenes.swap(prev->m_lstLotGenes);
  } else {
    if (prev != NULL) prev->ReleaseGenes();
    VelkOptCopyIndividual(*best, *r);
  }
  m_History.push_back(r);
  NormaliseHistory();
  if (m_bAnnealing && g % m_nAnnealCycle == 0 && g != 0) {
    ClearAhead();  // made from the populations and draws before the annealing
    Anneal(g, *best);
    NormaliseAll();
    ComputeAllShares();
  }
  return 0;
}

void CVelkOpt::TrimPopulations(const int* pIndexes, int nCount) {
  int nPrev = -1;
  for (int i = 0; i < nCount; i++) {
    int t = pIndexes[i];
    if (t != nPrev) ComputeShares(m_Population[t]);
    nPrev = t;
    COptValueList& pop = m_Population[t];
    if ((int)pop.size() > m_nPopulationSize[t]) {
      delete pop.front();
      pop.erase(pop.begin());
    }
  }
}

int CVelkOpt::MakeChildren(int* pop, COptValue** child, bool bShown) {
  COptValue* parents[2];
  if (SelectParents(&pop[0], &pop[1], &parents[0], &parents[1]) != 0) return -1;
  child[0] = new COptValue;
  child[1] = new COptValue;
  const int n = (int)parents[0]->m_lstLotGenes.size();
  VelkOptCrossover(*parents[0], *parents[1], *child[0], *child[1], n >= 4 ? VelkOptIndex(n / 2) : 0);
  if (VelkOptUniform() < m_dMutationRate) {
    if (bShown && m_pDialog) m_pDialog->SetMutationText(LoadMessage(IDS_VELK_OPT_MUTATION, 1));
    for (int c = 0; c < 2; c++)
      if (pop[c] != TERM_OUTSOURCING) Mutate(*child[c]);
  } else if (bShown && m_pDialog) {
    m_pDialog->SetMutationText("");
  }
  return 0;
}

// The generations after nGeneration as they would go on if the populations stayed as they
// are: up to the next annealing phase or the run's end, from the draws this generation left.
void CVelkOpt::MakeAhead(int nGeneration, std::vector<std::unique_ptr<COptValue> >& made) {
  CMakingAhead making(m_bMakingAhead);
  for (int k = 1; k <= m_nAheadDepth; k++) {
    const int g = nGeneration + k;
    if (g >= m_nGenerations || (m_bAnnealing && g % m_nAnnealCycle == 0)) break;
    int pop[2];
    COptValue* children[2];
    if (MakeChildren(pop, children, false) != 0) break;
    made.emplace_back(children[0]);
    made.emplace_back(children[1]);
  }
}

// The children of the generations after nGeneration made anew: those the workers have
// already, gene for gene, stay with them; the others go to the back of their queue, and what
// was made ahead before and is no longer wanted is dropped.
void CVelkOpt::RefreshAhead(int nGeneration) {
  std::vector<std::unique_ptr<COptValue> > made;
  MakeAhead(nGeneration, made);
  std::vector<std::unique_ptr<COptAhead> > before;
  before.swap(m_ahead);
  for (std::unique_ptr<COptValue>& v : made) {
    auto same = [&v](const std::unique_ptr<COptAhead>& e) { return VelkOptSameGenes(*e->value, *v); };
    auto it = std::find_if(before.begin(), before.end(), same);
    if (it != before.end()) {
      // Still queued: behind the ones made for earlier generations, as the new ones go.
      if (m_pWorkers->Withdraw((*it)->job)) m_pWorkers->Post((*it)->job, false);
      m_ahead.push_back(std::move(*it));
      before.erase(it);
    } else if (std::none_of(m_ahead.begin(), m_ahead.end(), same)) {
      PostAhead(std::move(v));
    }
  }
  for (std::unique_ptr<COptAhead>& e : before) DropAhead(std::move(e));
  FreeRetired();
}

void CVelkOpt::PostAhead(std::unique_ptr<COptValue> v) {
  std::unique_ptr<COptAhead> e(new COptAhead);
  e->value = std::move(v);
  e->job.pValue = e->value.get();
  m_pWorkers->Post(e->job, false);
  m_ahead.push_back(std::move(e));
}

// An entry no longer wanted: withdrawn from the queue, or kept until its evaluation under way
// is done (W2).
void CVelkOpt::DropAhead(std::unique_ptr<COptAhead> e) {
  if (!m_pWorkers->Drop(e->job)) m_retired.push_back(std::move(e));
}

// The dropped entries whose evaluation has ended freed.
void CVelkOpt::FreeRetired() {
  auto settled = [this](const std::unique_ptr<COptAhead>& e) {
    if (!m_pWorkers->Settle(e->job)) return false;
    if (e->job.nResult == OPT_EVAL_SCHEDULE_FAILED) m_nStoppedAhead++;
    return true;
  };
  m_retired.erase(std::remove_if(m_retired.begin(), m_retired.end(), settled), m_retired.end());
}

void CVelkOpt::ClearAhead() {
  if (!m_pWorkers) return;  // nothing is made ahead without workers
  std::vector<std::unique_ptr<COptAhead> > all;
  all.swap(m_ahead);
  for (std::unique_ptr<COptAhead>& e : all) DropAhead(std::move(e));
  FreeRetired();
}

// The entry made ahead for v's genes taken out of the pool, done or not; none when there is
// none.
std::unique_ptr<COptAhead> CVelkOpt::TakeAhead(const COptValue& v) {
  for (size_t i = 0; i < m_ahead.size(); i++) {
    if (!VelkOptSameGenes(*m_ahead[i]->value, v)) continue;
    std::unique_ptr<COptAhead> e = std::move(m_ahead[i]);
    m_ahead.erase(m_ahead.begin() + (long)i);
    return e;
  }
  return nullptr;
}

// As EvaluateInOrder(ppChild, 2), looking ahead (O7): the generations ahead are made anew at
// every generation, from the populations the last one left.
int CVelkOpt::EvaluateChildren(int nGeneration, COptValue* const* ppChild) {
  if (m_nAheadDepth <= 0) return EvaluateInOrder(ppChild, 2);
  return EvaluateWithAhead(ppChild, 2, [this, nGeneration](bool) { RefreshAhead(nGeneration); });
}

// As EvaluateInOrder(pp, nCount), each individual taking the evaluation made ahead for the
// same genes where the workers have one (waited for while it is under way); the others go to
// the front of the workers' queue. fnRenew(bMissed: an individual had none made ahead) makes
// the next ones meanwhile. An evaluation made ahead that failed is not taken: the individual
// is evaluated itself, as a one-thread run would. An individual with the genes of one before
// it takes that one's evaluation: an evaluation depends on the genes alone, and the pool holds
// one entry per genes (two equal children are common once the populations converge).
int CVelkOpt::EvaluateWithAhead(COptValue* const* pp, int nCount, const std::function<void(bool)>& fnRenew) {
  std::vector<std::unique_ptr<COptAhead> > taken((size_t)nCount);
  std::vector<COptJob> own((size_t)nCount);
  std::vector<int> twinOf((size_t)nCount, -1);
  auto post = [&](int i, std::vector<COptJob*>& waits) {
    PrepareForWorkers(*pp[i]);
    own[(size_t)i].pValue = pp[i];
    m_pWorkers->Post(own[(size_t)i], true);
    waits.push_back(&own[(size_t)i]);
  };
  std::vector<COptJob*> waits;
  bool bMissed = false;
  for (int i = 0; i < nCount; i++) {
    for (int k = 0; k < i && twinOf[(size_t)i] < 0; k++)
      if (twinOf[(size_t)k] < 0 && VelkOptSameGenes(*pp[k], *pp[i])) twinOf[(size_t)i] = k;
    if (twinOf[(size_t)i] >= 0) continue;
    if ((taken[(size_t)i] = TakeAhead(*pp[i])) != nullptr) {
      waits.push_back(&taken[(size_t)i]->job);
      continue;
    }
    post(i, waits);
    bMissed = true;
  }
  fnRenew(bMissed);
  const auto waiting = [this] { return WhileWaiting(); };
  if (m_pWorkers->Wait(waits.data(), (int)waits.size(), waiting)) {
    waits.clear();
    for (int i = 0; i < nCount; i++)
      if (taken[(size_t)i] && taken[(size_t)i]->job.nResult != OPT_EVAL_DONE) {
        taken[(size_t)i].reset();
        post(i, waits);
      }
    if (!waits.empty()) m_pWorkers->Wait(waits.data(), (int)waits.size(), waiting);
  }
  std::vector<int> results((size_t)nCount);
  for (int i = 0; i < nCount; i++) {
    const int nFrom = twinOf[(size_t)i];
    if (nFrom >= 0) {
      // Its twin comes before it: its answer and figures are known by now.
      results[(size_t)i] = results[(size_t)nFrom];
      CopyEvaluation(*pp[nFrom], *pp[i]);
      continue;
    }
    const COptAhead* t = taken[(size_t)i].get();
    results[(size_t)i] = t ? t->job.nResult : own[(size_t)i].nResult;
    // Counted where it is taken up, as its own evaluation would be.
    if (t != NULL && t->job.nResult == OPT_EVAL_DONE) CopyEvaluation(*t->value, *pp[i]);
  }
  const int nEvaluated = TakeUpResults(results.data(), nCount);
  for (int i = 0; i < nEvaluated; i++) {
    const int nFrom = twinOf[(size_t)i] >= 0 ? twinOf[(size_t)i] : i;
    if (taken[(size_t)nFrom]) m_nTakenAhead++;
    if (nFrom != i) m_nTakenFromTwin++;
  }
  return nEvaluated;
}

// What an evaluation gives an individual (VelkOptScheduleWritten), from another individual
// evaluated with the same genes.
void CVelkOpt::CopyEvaluation(const COptValue& from, COptValue& to) {
  to.m_bValid = from.m_bValid;
  to.m_dCompletion = from.m_dCompletion;
  for (int k = 0; k < OPT_FIGURES; k++) to.m_Figure[k][0] = from.m_Figure[k][0];
}

int CVelkOpt::RunGeneticAlgorithm() {
  m_History.FreeAll();
  bool bFailed = false;
  for (int g = 0; g < m_nGenerations && m_bRunning && !bFailed; g++) {
    RecordGeneration(g);
    if (!m_bRunning) break;
    ReportGeneration(g + 1);
    PumpMessagesWhenDue();
    int pop[2];
    COptValue* child[2];
    if (MakeChildren(pop, child, true) != 0) continue;
    // Both children evaluated, then taken up in order up to the first that failed.
    const int nEvaluated = EvaluateChildren(g, child);
    int nInserted = 0;
    for (int c = 0; c < nEvaluated; c++) {
      UpdateFigureRange(*child[c]);
      m_Population[pop[c]].insert(m_Population[pop[c]].begin(), child[c]);
      nInserted++;
    }
    bFailed = nEvaluated < 2;
    if (bFailed) {
      for (int c = 0; c < nInserted; c++) {
        COptValueList& p = m_Population[pop[c]];
        for (size_t i = 0; i < p.size(); i++)
          if (p[i] == child[c]) {
            p.erase(p.begin() + (long)i);
            break;
          }
      }
      delete child[0];
      delete child[1];
      break;
    }
    NormaliseAll();
    ComputeAllShares();
    TrimPopulations(pop, 2);
  }
  if (m_pWorkers) {
    // What the workers still do is of no use now, and the write below needs them idle (W1).
    m_pWorkers->AbandonAll();
    ClearAhead();
  }
  // The best plan goes into the host tables through the own engine. Then the worker threads
  // free their engines (W4) while the window closes; the object waits for them when it goes.
  // (Freeing them before, or beside the write, would hold the write up: the heap has one lock.)
  if (m_pDialog) {
    m_pDialog->OpenProgress(false);
    m_pDialog->SetProgressText(LoadMessage(IDS_VELK_OPT_END_TEXT, 1));
  }
  WriteBestPlan();
  if (m_pWorkers) m_pWorkers->EndThreads();
  if (m_pDialog) m_pDialog->CloseProgress();
  return 0;
}

void CVelkOpt::WriteBestPlan() {
  if (!m_History.empty())
    Evaluate(3, m_History.back());
  else
    Evaluate(4, NULL);
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
