// VelkOpt.h - the optimiser: a genetic algorithm over lot sequences and resource choices,
// optionally mixed with simulated annealing, every individual scheduled completely to be
// measured. CVelkOpt owns a planning model of its own (it is an MRP object).
//
// Design note
//   What it offers
//     Run: pre-processing (the MRP, copies of the plan data, five populations seeded by
//     priority-schedule variants, order lists and random lot orders, every initial
//     individual evaluated), then the generation loop, and at the end the best individual
//     recorded scheduled once more with messages on, so the host tables hold the best plan.
//     Five evaluation terms, in this order everywhere: 0 due date, 1 lead time, 2 set-up,
//     3 stay, 4 outsourcing.
//     The evaluations of a step (both children, a whole initial population, an annealing
//     step) run on worker threads with engines of their own (VelkOptWorkers.h) unless
//     m_nThreads is 1; the optimiser takes their results up in index order.
//   Looking ahead
//     A generation makes two children, which leaves most of the workers idle. With two or
//     more threads the loop looks ahead: when a generation's children are handed to the
//     workers, the children of the next m_nAheadDepth generations are made as well, from the
//     populations as they stand and from the random state this generation's children left,
//     and go to the back of the workers' queue; the generation waits for its own two only,
//     and the workers go on with the others meanwhile. A later generation whose child equals
//     one made ahead, gene for gene, takes that evaluation (waiting for it while it is under
//     way) instead of making it again. The populations change as children are taken up, so a
//     child made ahead may differ from the one the generation makes; every generation makes
//     the ones ahead anew, those the workers have already stay with them, and the others are
//     dropped (taken back from the queue, or left to end when under way). An annealing step
//     looks ahead the same way along the steps that come out worse and are not accepted
//     (most of them): each mutates the current individual again after one draw.
//     Invariants
//     O7. Looking ahead changes no draw, individual, message or count of the run: the random
//         state is put back after the children made ahead (whose messages are not written),
//         a child takes an evaluation made ahead only for the same genes (an evaluation
//         depends on the genes alone, W5), and it counts as evaluated when taken up, as it
//         would have been. Only evaluations that ended normally are taken; none crosses an
//         annealing phase. Not used with next-resource constraints (their application
//         writes messages). Nothing made ahead outlives its evaluation under way: the run
//         abandons what the workers still do before it writes its best plan.
//   The window seam
//     The run talks to the window that drives it only through COptObserver: the progress
//     box, the statistics redraw, the two status texts and the message pump. The dialog
//     implements it; a run without a window (tests, the benchmark) passes a recorder or
//     nothing. A stop request is m_bRunning set to 0, by the window between steps.
//   Invariants
//     O1. Every setting has a defined value after construction (missing keys: 0 or off; the
//         two timer settings 0).
//     O2. The copies taken after the MRP stay unchanged for the whole run; every evaluation
//         starts from them.
//     O3. Every population stays sorted by validity, then total, after each share update:
//         its last individual is its best. Figures and totals are never NaN.
//     O4. The schedule parameters are as found when Run returns and when the object goes.
//     O5. A run gives the same individuals, history and written-back tables on any number
//         of threads.
//     O6. Once a variant's priority planning has completed, a stop (the window, the end time)
//         abandons the variant's planning under way at its next preparation step or lot (L5),
//         the window asked every m_nSeedPollMs meanwhile, and the
//         tables are put back as the last complete planning left them. The run's first
//         planning always completes: the MRP has replaced the plan, and the host gets one.
//   States: constructed -> pre-processing -> generation loop -> best plan written back.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "VelkMrp.h"
#include "VelkOptValue.h"

class CVelkOpt;
class COptWorkers;
struct COptAhead;

// What a run reports to the window that drives it; every call may be left out.
class COptObserver {
public:
  virtual ~COptObserver() {}
  virtual void OpenProgress(bool bEnabled) { (void)bEnabled; }
  virtual void SetProgressText(const char* pszText) { (void)pszText; }
  virtual void SetProgressPos(int nPos) { (void)nPos; }
  virtual void CloseProgress() {}
  // The statistics of generation m_nGeneration are ready to be drawn.
  virtual void ShowGeneration(const CVelkOpt& opt) { (void)opt; }
  virtual void SetAnnealText(const char* pszText) { (void)pszText; }
  virtual void SetMutationText(const char* pszText) { (void)pszText; }
  // Called after every pump of the thread's queue: the window's chance to act (Cancel).
  virtual void AfterPump(CVelkOpt& opt) { (void)opt; }
  // Called every m_nSeedPollMs while a variant's priority planning runs on this thread (it
  // takes seconds on a large plan). The plan tables are half-written: only the window's own
  // messages may be handled, no other window may paint them. The window may stop the run.
  virtual void PumpDuringScheduling(CVelkOpt& opt) { (void)opt; }
};

// One priority-schedule parameter: prefix, key name, value.
struct CPriScdParam {
  std::string strPrefix, strKey, strValue;
};

class CVelkOpt : public CVelkMrp {
public:
  enum { TERM_DUEDATE, TERM_LEADTIME, TERM_SETUP, TERM_STAY, TERM_OUTSOURCING };
  CVelkOpt(_velkmheader* pMaster, _velkdheader* pPlan);
  ~CVelkOpt() override;
  // The whole run: 0 after the optimisation phase or a stop during pre-processing, -1 when a
  // step failed.
  int Run();

  // ---- settings
  double m_dWgtDueDate = 0, m_dWgtDueDateCount = 0, m_dWgtDueDateAverage = 0, m_dWgtDueDateSigma = 0;
  double m_dWgtLeadTime = 0, m_dWgtLeadTimeAverage = 0, m_dWgtLeadTimeDiffSigma = 0;
  double m_dWgtSetup = 0, m_dWgtSetupCount = 0, m_dWgtSetupAverage = 0, m_dWgtSetupOverlap = 0;
  double m_dWgtStay = 0, m_dWgtStayAverage = 0, m_dWgtStaySigma = 0;
  double m_dWgtOutsourcingMin = 0, m_dWgtOutsourcingMax = 0, m_dWgtOutsourcing = 0;
  BYTE m_bMinimiseOutsourcing = 1;
  int m_nGenerations = 0;
  int m_nPopulation = 0;
  double m_dMutationRate = 0;
  BYTE m_bAnnealing = 0;
  double m_dTemperature = 0.01;
  int m_nAnnealSteps = 0;
  int m_nAnnealCycle = 100000;
  COptValueList m_History;
  double m_FigureMin[OPT_FIGURES];
  double m_FigureMax[OPT_FIGURES];
  int m_nGeneration = 0;
  COptObserver* m_pDialog = NULL;
  BYTE m_bRunning = 1;
  int m_nAutoRunSeconds = 0;
  int m_nEndMinutes = 0;
  double m_dNumSpecInvalid = 0;
  double m_dTermCumulative[OPT_TERMS] = {};
  int m_nPopulationSize[OPT_TERMS] = {};
  COptValueList m_Population[OPT_TERMS];
  char m_szTermName[OPT_TERMS][16] = {};
  // Elapsed seconds after which the run stops by itself (0: none); the window's end-time
  // timer does this in the program, the benchmark and tests use it.
  double m_dStopAfterSeconds = 0;
  int m_nEvaluations = 0;  // evaluations of the run
  int m_nTakenAhead = 0;   // of them, evaluations made ahead and taken up (O7)
  int m_nTakenFromTwin = 0;  // of them, taken from a child with the same genes
  int m_nStoppedAhead = 0;   // evaluations made ahead, dropped under way and stopped (W6)
  int m_nAheadDepth = 0;   // generations looked ahead (VelkOptAheadDepth), 0 for none
  // Threads the individuals are evaluated on: 0 one per processor, 1 the optimiser's own
  // engine alone. Any number gives the same run (VelkOptWorkers.h).
  int m_nThreads = 0;
  // How often a variant's priority planning looks at the window and the end time (O6), ms.
  int m_nSeedPollMs = 50;
  // How often the thread waiting for a batch of the worker threads does the same (W3), ms.
  int m_nWorkerPumpMs = 100;
  // How often the generations and annealing steps look at the window's queue, ms: on a small
  // plan a look (a round trip to the display under this platform) costs a tenth of a
  // generation.
  int m_nStepPumpMs = 20;

  // ---- pre-processing (VelkOptSeed.cpp)
  int PrepareData();
  void ComputePopulationSizes();
  // 0, -1 when a step failed, 1 when the run was stopped during its priority planning (O6).
  int SeedPopulation(int nTerm);
  int AddScheduledIndividual(int nTerm, COptValueList& pop);
  int AddOrderListIndividual(int nTerm, COptValueList& pop);
  int AddRandomIndividuals(int nTerm, int nFirst, int nSize, COptValueList& pop);
  int AppendOrderLots(const char* pszOrder, COptValue& v);
  void RestoreScheduleParams();
  void ApplyBaselineScheduleParams();
  BOOL SetParamText(const char* pszKey, const char* pszText);
  BOOL SetParamInt(const char* pszKey, int nValue);
  bool IsResourceUsable(const char* pszRes, const _job* pJob);
  int CopyFixedResources(CDna& gene);
  int SelectHeuristicResource(int nTerm, CDna& gene);
  int SelectRandomResource(CDna& gene);
  void SetGeneResource(CDna& gene, const std::vector<CAbilityResPair>& cands, const CAbilityResPair& choice);
  static int EstimateProcessSeconds(double dQty, double dCapacity, const char* pszUnit);
  int ApplyNextResourceConstraints(COptValue& v);
  const std::vector<CAbilityResPair>* Candidates(const _job* pJob) const;

  // ---- evaluation and the genetic algorithm (VelkOptGa.cpp)
  int Evaluate(int nMode, COptValue* pValue);
  int RestorePlanTables();
  int WriteIndividual(const COptValue& v);
  int EvaluateInOrder(COptValue* const* ppValues, int nCount);
  // A generation's two children: parents selected, crossed and maybe mutated. -1 when no
  // parents could be selected (no children). bShown: the mutation text goes to the window.
  int MakeChildren(int* pPops, COptValue** ppChildren, bool bShown);
  // EvaluateInOrder for a generation's two children, looking ahead (O7).
  int EvaluateChildren(int nGeneration, COptValue* const* ppChildren);
  // Children of generations nGeneration + 1 on into made, the random state kept.
  void MakeAhead(int nGeneration, std::vector<std::unique_ptr<COptValue> >& made);
  // The children made ahead renewed from generation nGeneration on (O7).
  void RefreshAhead(int nGeneration);
  void PostAhead(std::unique_ptr<COptValue> v);
  void DropAhead(std::unique_ptr<COptAhead> e);
  void FreeRetired();
  void ClearAhead();
  // The entry made ahead for v's genes, out of m_ahead; none when there is none.
  std::unique_ptr<COptAhead> TakeAhead(const COptValue& v);
  // EvaluateInOrder(pp, nCount) taking evaluations made ahead; fnRenew(bMissed) makes the
  // next ones while the workers evaluate.
  int EvaluateWithAhead(COptValue* const* pp, int nCount, const std::function<void(bool)>& fnRenew);
  static void CopyEvaluation(const COptValue& from, COptValue& to);
  // EvaluateInOrder(&N, 1) for an annealing step from C, with the steps after it made ahead.
  int EvaluateAnnealStep(COptValue& N, const COptValue& C, int nStepsLeft);
  // What an individual needs before the workers evaluate it; the run's first mirrored.
  void PrepareForWorkers(COptValue& v);
  // The waiting routine of the workers (W3 of VelkOptWorkers.h): true when the run stops.
  bool WhileWaiting();
  int TakeUpResults(const int* pResults, int nCount);
  void MirrorFirstEvaluation(const COptValue& v);
  int EvaluateInitialPopulations();
  int RunGeneticAlgorithm();
  void UpdateFigureRange(const COptValue& v);
  void NormaliseValue(COptValue& v);
  void NormaliseList(COptValueList& list);
  void NormaliseHistory();
  void NormaliseAll();
  void ComputeShares(COptValueList& list);
  void ComputeAllShares();
  int PickTerm();
  int SelectParents(int* pPop0, int* pPop1, COptValue** ppParent0, COptValue** ppParent1);
  int Mutate(COptValue& v);
  int SwapLots(int nTerm, COptValue& v);
  void Anneal(int nGeneration, COptValue& best);
  int RecordGeneration(int nGeneration);
  void TrimPopulations(const int* pIndexes, int nCount);
  void WriteBestPlan();
  void ReportGeneration(int nGeneration);
  void PumpMessages();
  // A generation's or annealing step's pump: the queue looked at when m_nStepPumpMs have
  // passed since the last look, the end time and the window's hook at every step.
  void PumpMessagesWhenDue();
  void FreePopulations();

  // ---- the copies taken after the MRP (PrepareData)
  std::map<std::string, std::vector<_job> > m_mapLotJobs;
  std::map<std::string, std::vector<_assignresource> > m_mapJobResources;
  std::vector<_resourceplan> m_lstResourcePlans;
  std::vector<_itemplan> m_lstItemPlans;
  std::map<std::string, std::string, CVelkTextLess> m_mapLotTypes;
  std::map<std::string, std::string> m_mapBatchOwners;
  std::vector<_order*> m_vecOrdersByPriority, m_vecOrdersByItem, m_vecSeedOrders;
  std::vector<CPriScdParam> m_vecSavedParams, m_vecBaselineParams;
  std::vector<_lot*> m_vecLotData;  // LOT rows by LOTCODE, then LOTNUMBER

private:
  void ReadSettings();
  double ParamNumber(const char* pszKey, double dDefault) const;
  int ParamInt(const char* pszKey, int nDefault) const;
  CString Elapsed(time_t tStart) const;
  void Progress(int nPos);
  void StatusLog(UINT nId, ...);
  bool TimeUp() const;
  time_t m_tRunStart = 0;
  // Figure ranges the history was last normalised with, and how many records (NormaliseHistory).
  double m_HistoryFigureMin[OPT_FIGURES] = {}, m_HistoryFigureMax[OPT_FIGURES] = {};
  size_t m_nHistoryNormalised = 0;
  unsigned long m_nRunTick = 0;
  ULONGLONG m_tLastPump = 0;  // when PumpMessages last looked at the queue
  // From the initial evaluation to the write-back; ended after it, waited for when it goes.
  std::unique_ptr<COptWorkers> m_pWorkers;
  bool m_bFirstEvaluated = false;           // the run's first evaluation (mode 1) is done
  // Individuals made ahead, in the workers' hands or evaluated, in the order made (O7); the
  // run's messages are held back while they are made. Dropped ones still under way wait in
  // m_retired until they are done (W2).
  std::vector<std::unique_ptr<COptAhead> > m_ahead, m_retired;
  bool m_bMakingAhead = false;

  // ---- a variant's priority planning (O6, VelkOptSeed.cpp)
  int ScheduleSeed(int nTerm, COptValueList& pop);
  int PlanSeed();
  // The engine asks this at every look at its abandon flag during the planning.
  struct CSeedPoll final : CVelkPlan::CPoll {
    CVelkOpt* pOpt = NULL;
    unsigned long nLastTick = 0;
    void Poll() override;
  } m_seedPoll;
  std::atomic<bool> m_seedStop{false};
  bool m_bSeedPlanned = false;  // a planning of this run has completed: later ones may stop
};
