// VelkMrp.h - the MRP object: built fresh over the host headers for one data-creation run
// (and for levelling, optimisation and division) and deleted afterwards.
//
// Design note
//   What it offers
//     Construction over the two headers indexes the master and plan tables (parameter map,
//     code maps, orders, results, lots, lot marks, compositions, capabilities); RunMrp then
//     drives a data-creation run in thirteen steps: working calendars and storehouse item
//     plans (BuildWorkingTime), lots (CreateLots/SaveLots), reflection of confirmed jobs and
//     results, plan data, consolidation, the table writes, pegging and the restore of the
//     jobs' EXTEND texts. The stages of explosion, plan data, reflection, consolidation,
//     pegging and recovery are declared here and live in their own files.
//   Invariants
//   M1. The object attaches the headers it is given and builds its own indexes; the
//       long-lived engine object's indexes are untouched by it.
//   M2. Parameter keys are looked up as the session's user text followed by the key name;
//       a missing key leaves the caller's default and never stops the construction.
//   M3. Every character of the job-code separator text separates when a job code is parsed;
//       the lot part of a job code ends at the first of them.
//   M4. Every write to a host table asks the host for room first (the exact row count) and
//       re-reads the slot afterwards; a refused growth leaves the table's rows and count as
//       they were and answers -1.
//   M5. The construction changes no host row except RESULT rows disabled under
//       KP_DISABLERESULTNOJOB, and then it marks the RESULT table modified.
//   M6. The MRP never shows a message box: its messages go to the engine log verbatim and
//       the last one stays in m_strMsg.
//   Run states: constructed (indexes built) -> calendars written -> lots written -> kept and
//   confirmed jobs reflected -> plan data created -> (consolidated) -> jobs written ->
//   (pegged) -> EXTEND texts restored. A failing step ends the run with -1; tables keep what
//   earlier steps wrote.
#pragma once

#include "VelkPlan.h"
#include "VelkMrpWork.h"
#include "VelkCalendar.h"
#include "VelkMbText.h"
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// COMMENTS of the dummy stock receipts and issues the MRP books.
const char kDummyIn[] = "JTE_DUMMY_IN";
const char kDummyOut[] = "JTE_DUMMY_OUT";

// Position of the job kind marker in a job's tag (RESERVE1).
const int kTagKind = 13;

// SCHEDULEPARAM rows by USERNAME followed directly by NAME.
class CMapScheduleParam : public CMapStringToPtr {
public:
  CMapScheduleParam() : CMapStringToPtr(10) {}
  void Build(_scheduleparam* pRows, int nCount);
  // Copies DATA of the row under the key; FALSE (output unchanged) when missing.
  BOOL GetValue(const char* pszKey, CString& strValue) const;
};

// Order of the MRP's text-keyed ordered maps: code page 932 characters (VelkMbText.h).
struct CMbTextLess {
  bool operator()(const std::string& a, const std::string& b) const { return VelkMbCompare(a.c_str(), b.c_str()) < 0; }
};

// One ORDER row in the MRP's order sets, ordered by LOTCODE (bytes).
class COrderPtr {
public:
  explicit COrderPtr(_order* p) : m_pOrder(p) {}
  bool operator<(const COrderPtr& o) const { return strcmp(m_pOrder->LOTCODE, o.m_pOrder->LOTCODE) < 0; }
  _order* m_pOrder;
};

// A capability row with the RESOURCE row it names.
struct CAbilityResPair {
  _ability* pAbility;
  _resource* pResource;
};
// A JOB row to write back as one of the first rows of the JOB table, with its RESULT row.
struct CKeptJob {
  _job job;
  _result* pResult;
};

// ---- reflection of confirmed jobs and results (VelkMrpReflect*.cpp, VelkMrpRecovery.cpp,
//      VelkLotLayout.cpp)
// A kept JOB row with its RESULT row, the RESOURCE row of the result and the ABILITY row of
// the job's item on that resource (each null when there is none).
struct CFixedJobEntry {
  _job* pJob;
  _result* pResult;
  _resource* pResource;
  _ability* pAbility;
};
// One lot as a tree of steps (link keys): the steps that feed each step ("@" above the steps
// that feed nothing), and the jobs of each step with their assigned resources and results.
typedef std::map<std::string, std::vector<std::string>, CMbTextLess> CStepFeederMap;
typedef std::map<std::string, std::vector<CJobResultEntry>, CMbTextLess> CStepJobMap;

class CVelkMrp : public CVelkPlan {
public:
  CVelkMrp(_velkmheader* pMaster, _velkdheader* pPlan);
  ~CVelkMrp() override;

  // ---- the run (VelkMrpDriver.cpp); 0 on success, -1 on failure. The create flag is 1 for
  //      the data-creation export and 0 for the assignment exports and the optimiser.
  int RunMrp(int nFlag);

  // ---- look-ups by code or group, job codes
  typedef std::vector<_resource*> CResourceRows;
  typedef std::vector<_item*> CItemRows;
  const CResourceRows* FindResourceRows(const char* pszCode) const;
  const CItemRows* FindItemRows(const char* pszCode) const;
  BOOL FindShiftRows(const char* pszCode, std::vector<_shifts*>& rows) const;
  void ParseLinkKey(const char* pszJobCode, CString& strLot, int* pLotNo, CString& strProcess, int* pProcessOrder,
                    long* pJobNo) const;
  // The text before the first separator character (the whole code when none occurs).
  std::string LotPartOf(const char* pszJobCode) const;
  int MakeAssignResourceRow(_assignresource* pRow, const char* pszJob, const _ability* pAbility,
                            const _resource* pResource) const;
  // The weekday number 1 (Sunday) .. 7 of a weekday name, 0 when none matches.
  int GetWeekdayNumber(const char* pszText);
  static std::string LotKey(const char* pszLot, int nLotNo);
  BOOL HasLotMark(const char* pszLot, const char* pszTag) const;

  // ---- parameters and planning period (VelkMrpParam.cpp)
  BOOL GetParam(const char* pszName, CString& strValue) const;
  int ReadMrpParameters();
  BOOL ReadPeggingParameters(CString& strPlanKind);
  int ReadBasePoint();
  int ReadPeriodParameter(int nRow);
  int ParseDateTimeText(int nRow, const char* pszText, SYSTEMTIME& st);
  int PrepareCalendars();
  int BuildWorkingTime();
  int MakeWorkingTime();
  void MarkTimeBeforeStart();

  // ---- working calendars (VelkCalendar.cpp)
  int BuildCalendars();
  int BuildBaseCalendar();
  int BuildDetailCalendar();
  int ExpandCalendars();
  int ApplyCalendarOverrides();
  void AddWorkingPeriod(__time64_t tStart, __time64_t tEnd, const char* pszRes, double dQty, const char* pszText);
  void OverrideWorkingPeriod(__time64_t tStart, __time64_t tEnd, const char* pszRes, double dQty, const char* pszText);
  void NormalizeWorkingPeriods();
  int ClipToResourceOperation(const _resource* pRes, __time64_t* pStart, __time64_t* pEnd) const;
  void ResetCalendarEnds();
  __time64_t GetCalendarStart() const;

  // ---- item plans from storehouse movements (VelkMrpItemPlan.cpp)
  int BuildStockItemPlans();
  int CollectStoreRows(int nIncludeDummy);
  int AddStoreRow(const _storehouse& row);
  int BuildItemPlansFromStock();
  int AddDummyIssues();
  int MergeDummyStockRows();
  void ClearStoreRows();

  // ---- lots (VelkMrpLots.cpp)
  int CreateLots();
  int SplitOrderIntoLots(const _order* pOrder, double dUnit);
  void SelectLots();
  int SaveLots();

  // ---- plan-table output and re-link (VelkMrpOutput.cpp)
  int SaveResourcePlanMap();
  int SaveItemPlanMap();
  int SaveJobLists(const std::vector<CKeptJob>& jobs, const std::vector<_assignresource>& asrs);
  int SaveJobMembers();
  int AppendResults();
  int SaveStorehouseMap();
  int SavePlanMap();
  int RelinkPlanData(std::vector<CKeptJob>& jobs, std::vector<_assignresource>& asrs);

  // ---- product-structure explosion of one lot into work jobs (VelkMrpExplode.cpp). Parent
  //      jobs are positions in the work-job list (the list grows while they are used).
  //      0, or -1 after a logged message; jobs made before a failure stay in the list.
  int ExplodeStructure(std::vector<CMrpJob>& jobs, const std::vector<size_t>& parents, _order* pOrder, _lot* pLot,
                       int* pCounter, int nDepth, const _composition* pRow,
                       const std::vector<CCompItemPair>* pSiblings, double dOffset, double dHeight);
  int CreateProcessJobs(std::vector<CMrpJob>& jobs, const std::vector<size_t>& parents, _order* pOrder, _lot* pLot,
                        int* pCounter, int nDepth, const std::vector<CCompItemPair>& inputs, const _composition* pRow,
                        const std::vector<CCompItemPair>* pSiblings, double dOffset, double dHeight);
  void ComputeJobQuantities(const _job& job, _lot* pLot, const _item* pItem, const _composition* pRow,
                            const std::vector<CMrpJob>& jobs, const std::vector<size_t>& parents, double* pTotal,
                            int* pSplit, std::vector<double>& qtys);
  void RegisterBatchCandidate(const _item* pItem, _lot* pLot, const _job& job, double dTotal);
  // The common multiple a lot quantity is raised to from the recorded batch quantities
  // (0 when there is none to apply).
  static double BatchLotMultiple(const std::vector<std::pair<double, int> >& batches);
  std::string MakeJobCode(const _lot* pLot, const char* pszProcess, int nOrder, int nJobNo) const;
  // The lot's work jobs into m_mapNewJobs, the lot first raised to the common multiple of the
  // whole-batch quantities (and exploded again) under KP_BATCHLOTQTYMOD; the list is emptied.
  int StoreLotJobs(std::vector<CMrpJob>& jobs, _order* pOrder, _lot* pLot);

  // ---- stages of the later steps of the run (explosion and plan data, reflection of
  //      confirmed jobs and results, consolidation, pegging, recovery)
  int ReflectFixedAndResults();
  int CreatePlanData();
  int CreateConsolidatedPlanData();
  // One lot of the plan-data passes exploded into jobs: 1 with jobs, 0 for a lot kept as it
  // stands (results or quantity-fixed jobs), -1 when the explosion failed (the lot is then
  // disabled).
  int ExplodeLotForPlan(std::vector<CMrpJob>& jobs, _order* pOrder, _lot* pLot);
  int LinkConsolidatedJobs();

  // ---- lot consolidation (VelkMrpConsolidate.cpp)
  //      C1. A candidate of a lot that is not enabled keeps its quantity and merges nothing.
  //      C2. A target's lot level (BATCHOWNER) stands above the level of every lot it
  //          absorbed; lots that absorb each other end the level passes with a log line.
  int ConsolidateItemLots();
  // The consolidated quantity of the item's candidate of this lot and process order.
  bool FindConsolidatedQty(const char* pszItem, const _lot* pLot, int nProcessOrder, double* pQty) const;

  // ---- intermediate stock allocation and pegging (VelkMrpPegging.cpp, VelkMrpPegPasses.cpp,
  //      VelkMrpPegRebuild.cpp) and the pegging links (VelkMrpPegLinks.cpp)
  //      P1. The passes change only jobs of lots without a lot mark; a quantity-fixed job is
  //          never changed by the carry-down.
  //      P2. The repeated passes stop at no change or at the JOB row count, whichever comes
  //          first; the bound writes its log line.
  //      P3. The writes of the stage ask for all their room first: a refused growth leaves
  //          JOB, ASSIGNRESOURCE, STOCKSUBINF, STOREHOUSE and ITEMPLAN as they were.
  //      P4. A carry-down that leads back into a process it is already changing ends there.
  typedef std::map<std::string, std::vector<_stocksubinf>, CMbTextLess> CLinkMap;
  typedef std::vector<CItemPlanPtr> CStockList;
  int AllocateIntermediateStock();
  int RunProvisionalAssignment();
  int WritePeggedPlan();
  int PegIntermediateStock();
  void BuildPeggingMaps();
  int PegStockForward();
  int PegStockBackward();
  int PegStockPass(bool bBackward);
  int ReduceSafetySurplus();
  int CoverShortage(CStockList& entries, size_t nStop, size_t nFrom, double* pSum);
  void ReduceSurplusForward(CStockList& entries, int* pChanges);
  void ReduceSurplusBackward(CStockList& entries, int* pChanges);
  bool ReduceSurplusAt(CStockList& entries, CItemPlanPtr& e, double& total, const char* pszMark, int* pChanges);
  void PropagateQuantityChange(const std::string& key, _lot* pLot, double dChange);
  int RebuildPeggedJobs();
  // The surplus trimming of batch extraction (KP_BATCHEXTRACTENB, VelkMrpTrim.cpp), called
  //      by the pegging until a pass changes nothing. Each pass answers its reductions.
  //      P5. The balance of an item runs from its last stock-taking entry: stock movements as
  //          they are (the lots' dummy issues left out), a lot's production counted once at
  //          its last production end of process 1 as what its jobs make above the lot's
  //          quantity, a consumption at its first consumption end as what the feeding jobs
  //          make above it, every later part of it as taken.
  //      P6. A pass reduces at most one job per entry, by one amount rounded to the item's
  //          batch or step; a job whose quantity is fixed is never reduced.
  //      P7. A reduction that would take a later balance (a stock movement or a weighed job
  //          entry) below the item's safety stock is undone completely: no job, balance or
  //          link keeps any of it.
  //      P8. Only jobs of lots without a lot mark are reduced; a pass over a plan without
  //          surplus answers 0.
  int TrimSurplusForward();
  int TrimSurplusBackward();
  int TrimSurplus(bool bBackward);
  // Balances and quantity markers from entry nFirst to the end (nFirst past the end: from
  // the first entry).
  void ComputeStockBalance(CStockList& entries, size_t nFirst);
  // One entry's reduction: 1 when a job was reduced, else 0 (the entry closed).
  int TrimEntry(CStockList& entries, size_t nEntry, bool bBackward);
  // The amount for a surplus c (negative: reduce); false when there is none.
  bool ComputeTrimAmount(double c, double dBatch, const _job* pJob, const _item* pItem, double* pAmount) const;
  bool IsLastProductionEntry(const CStockList& entries, size_t nEntry) const;
  bool IsFirstConsumptionEntry(const CStockList& entries, size_t nEntry) const;
  double GetBatchQty(const char* pszLot, const _item* pItem) const;
  // REQUIREDVALUE of the job key's structure row taking the item; -1 when none.
  double GetRequiredValue(const std::string& key, const char* pszItem) const;
  // Shared by the passes: the item's entries prepared (previous links, safety stock), a job's
  // change applied with its link and carried down, a surplus taken from one producing job.
  void PrepareItemStock(CStockList& entries);
  void ChangePeggedJob(CStockList& entries, CItemPlanPtr& e, double d, const char* pszKind, const char* pszDirection);
  int TakeSurplus(CStockList& entries, CItemPlanPtr& e, double* pSurplus, const char* pszDirection);
  int AddPeggingLink(const _job* pJob, const char* pszKind, const char* pszDirection, double dQty);
  void LoadPreviousLinks();
  const std::vector<_stocksubinf>* FindPreviousLinks(const char* pszItem) const;
  int SaveStockSubInfMap(const CLinkMap& links);
  void ClearPeggingData();
  int ClearStockWorkMaps();
  int ReserveSafetyStock(CStockList& entries);
  int ReapplyReceiptLinks(CStockList& entries);
  int ReapplyIssueLinks(CStockList& entries);
  // Position of the stock-taking point: the last entry of TYPE and STATUS "T", else 0.
  static size_t StockTakingPoint(const CStockList& entries);
  // Batch size of the job's item for its lot (0 when none); the batch rule applies when it
  // is above 0 and the item's BATCH is "1" or "3".
  double BatchSizeOf(const _job* pJob, const _item* pItem) const;
  bool IsEligibleEntry(const CItemPlanPtr& e) const;
  // An eligible entry that is a job's production end: the entries the passes change.
  bool IsProducingEntry(const CItemPlanPtr& e) const;
  // "%s$%03d$%d" of LOTCODE, LOTNUMBER and PROCESSORDER.
  static std::string ProcessKey(const _job& job);
  static std::string LinkKeyOf(const _job& job);

  // ---- reflection of confirmed jobs and results (VelkMrpReflect*.cpp), result recovery
  //      (VelkMrpRecovery.cpp) and the lot-Gantt bands (VelkLotLayout.cpp)
  //      R1. The kept jobs of a lot are written once, whatever the LOT table repeats.
  //      R2. The recovery gives a job at most one new result row; once the rows are appended
  //          to RESULT the kept jobs refer to them there.
  //      R3. The walks over a lot's steps end where a step leads back into itself.
  void CollectKeptJobs();
  int ReflectResultQuantities(std::vector<CFixedJobEntry> entries, CStepJobMap& steps);
  int RecoverResults(CStepFeederMap& feeders, CStepJobMap& steps, const std::string& key);
  int LayoutLotGanttRows(CStepFeederMap& feeders, CStepJobMap& steps, _job* pJob, double dOffset, double dHeight);
  // "%s:%03d:%s:%03d" of lot code, lot number, process code and process order; of a job
  // code, split at the separator.
  static std::string LinkKey(const char* pszLot, int nLotNo, const char* pszProcess, int nOrder);
  std::string LinkKeyOfCode(const char* pszJobCode) const;
  std::map<std::string, std::vector<CFixedJobEntry>, CMbTextLess> m_mapKeptJobs;  // lot key
  std::map<std::string, std::vector<_assignresource>, CMbTextLess> m_mapKeptJobAsr;  // JOBCODE

  // Loads message nID, formats it with the arguments into m_strMsg and logs it verbatim.
  void LogMessage(UINT nID, ...);
  void ShowProgress(UINT nID);

  // Asks the host for room for nRows rows of the table (invariant M4); 0 when there is room.
  template <class T> int GrowForRows(int nRows) {
    _velkslot* s = Slot<T>();
    if (s == NULL || nRows < 0) return -1;
    if (s->pRecords != NULL && s->nCapacity >= nRows) return 0;
    const char* key = VelkRecordTraits<T>::Key();
    int r = VelkRecordTraits<T>::bPlan ? RequestTableGrowth(key, nRows) : RequestMasterTableGrowth(key, nRows);
    s = Slot<T>();
    // A host that answers success without the room is a refusal too.
    if (r != 0 || s == NULL || s->nCapacity < nRows || (nRows > 0 && s->pRecords == NULL)) return -1;
    return 0;
  }

  // ---- settings (parameters and periods)
  CString m_strUser;
  __time64_t m_tmBasePoint;
  __time64_t m_tmPlanStart;
  __time64_t m_tmDispStart;
  __time64_t m_tmPlanEnd;
  __time64_t m_tmObjSelStart;
  __time64_t m_tmObjSelEnd;
  BOOL m_bObjSelLst;
  BOOL m_bObjSelPri;
  CString m_strObjSelPriSel;
  int m_nObjSelPriLotS;
  int m_nObjSelPriLotE;
  CString m_strObjSelPriMth;
  CString m_strObjSelPriKnd;
  BOOL m_bObjSelCst;
  enum { MAX_CUSTOMERS = 32 };
  CString m_strObjSelCstCode[MAX_CUSTOMERS];
  int m_nObjSelCstCount;
  CString m_strJobSep;
  BOOL m_bJobBfCreate;
  BOOL m_bBatchLotQtyMod;
  CString m_strBatchKikanSel;
  BOOL m_bJskRecover;
  BOOL m_bJskValueToJob;
  int m_nJskValueToJobMode;
  CString m_strWaitTimeUnit;
  CString m_strStockUpdateDir;
  CString m_strStockSubInfCreate;
  CString m_strJobBfPlanKind;
  BOOL m_bPegging;
  BOOL m_bBatchExtract;
  int m_nAssgRdUpMd = 1;  // KP_ASSGRDUPMD as the surplus trimming reads it (1 when missing)

  // ---- indexes of the construction
  CMapScheduleParam m_mapSchedParam;
  std::unordered_map<std::string, _item*> m_mapItem;
  std::unordered_map<std::string, _result*> m_mapResult;
  std::unordered_map<std::string, _job*> m_mapQtyFixedJob;
  std::unordered_set<std::string> m_mapLotMark;
  std::unordered_map<std::string, _order*> m_mapOrder;
  std::unordered_map<std::string, _lot*> m_mapNewLot;
  std::unordered_map<std::string, _lot*> m_mapLot;  // into m_setLot
  // m_mapSelectSpec and m_mapNextRes are the MRP's own (the base's namesakes are built by the
  // engine's index build, m_mapNextRes there under another key form).
  std::unordered_map<std::string, _selectspec*> m_mapSelectSpec;
  std::unordered_map<std::string, _ability*> m_mapAbility;
  std::unordered_map<std::string, _batchqty*> m_mapBatchQty;
  std::map<std::string, std::vector<CCompItemPair>, CMbTextLess> m_mapCompByFinalOut;
  std::map<std::string, std::vector<CCompItemPair>, CMbTextLess> m_mapCompByOut;
  std::map<std::string, std::vector<CAbilityResPair>, CMbTextLess> m_mapAbilityByItem;
  std::unordered_map<std::string, std::vector<CAbilityResPair>*> m_mapAbilityListByItem;
  std::map<std::string, std::vector<_resource*> > m_mapResourceByCode;
  std::map<std::string, std::vector<_resource*> > m_mapResourceByGroup;
  std::map<std::string, std::vector<_item*> > m_mapItemByCode;
  std::map<std::string, std::vector<_item*> > m_mapItemByGroup;
  std::multimap<std::string, _shifts*> m_setShift;       // by SHIFTCODE
  std::multimap<std::string, _shifts*> m_setShiftGroup;  // by SHIFTGROUPCODE (non-empty)
  std::multiset<COrderPtr> m_setOrder;
  std::vector<_lot> m_setLot;  // copies of the LOT rows at construction, by LOTCODE, LOTNUMBER
  std::map<std::string, std::vector<_nextresconstrain*>, CMbTextLess> m_mapNextRes;

  // ---- calendar work data and plan maps
  std::unordered_map<std::string, std::vector<BaseCalendarEntry> > m_mapBaseCal;  // "%d$%s"
  std::multimap<std::pair<std::string, __time64_t>, TempOptCalRecord> m_setDetailCal;
  std::map<std::string, CWorkPeriodList, CMbTextLess> m_mapResPlan;        // working time
  std::map<std::string, std::vector<_storehouse>, CMbTextLess> m_mapStore;  // storehouse map
  // Stock entries of the storehouse movements by item; the engine's own item plans
  // (m_mapItemPlan of the base) are the scheduling passes' and are not touched here.
  std::map<std::string, std::vector<_itemplan>, CMbTextLess> m_mapStockItemPlan;
  std::vector<_storehouse> m_lstDummyStock;  // dummy rows made by the pegging

  // ---- pegging work maps (link keys) and links
  std::map<std::string, CStockList, CMbTextLess> m_mapStock;  // ITEMCODE -> stock entries
  std::map<std::string, std::vector<_job*>, CMbTextLess> m_mapJobByLink;
  std::map<std::string, std::vector<_job*>, CMbTextLess> m_mapChildJobs;  // by the consumer's key
  std::map<std::string, std::vector<CCompItemPair>, CMbTextLess> m_mapJobInputs;
  CLinkMap m_mapNewLinks;
  CLinkMap m_mapPrevLinks;
  std::unordered_map<std::string, size_t> m_mapLinkRow;  // merge key -> row of m_mapNewLinks
  std::set<std::string> m_setPropagating;  // link keys of the carry-down in progress
  int m_nPegPasses = 0;  // repeated passes of the last pegging
  // ---- consolidation work maps
  std::unordered_map<std::string, double> m_mapConsolidQty;  // item, lot, number, order -> qty

  // ---- lots and jobs of the run
  std::multiset<CLotData> m_setRunLot;  // the lot set of the run
  std::map<std::string, std::vector<CMrpJob>, CMbTextLess> m_mapNewJobs;  // lot key -> work jobs
  std::map<std::string, std::vector<_assignresource> > m_mapConfirmedAsr;
  std::map<std::string, _job> m_mapConfirmedJob;
  std::map<std::string, std::string> m_mapJobExtend;
  std::vector<CKeptJob> m_lstKeptJob;
  std::vector<_assignresource> m_lstKeptAsr;
  std::vector<_result> m_lstNewResults;  // result rows to append
  std::vector<std::pair<double, int> > m_vecBatchLcm;
  std::map<std::string, std::vector<CQtyLotPtr>, CMbTextLess> m_mapQtyLot;
  std::multiset<COrderPtr> m_setConsolidOrder;
  std::map<std::string, std::vector<CMrpJob>, CMbTextLess> m_mapConsolidChild;
  std::map<std::string, std::vector<CMrpJob>, CMbTextLess> m_mapConsolidParent;
  BOOL m_bBatchSplitMet;
  BOOL m_bBatchLcmMet;
  int m_nConsolidPass;
  CString m_strMsg;

private:
  int CreateRunData();
  void ClearConfirmedJobs();
  void BuildCodeMaps();
  void IndexOrdersAndResults();
  void IndexLotsAndJobs(std::map<std::string, std::vector<std::string> >& childLots);
  void MarkLots(const std::map<std::string, std::vector<std::string> >& childLots);
  void IndexStructureAndAbilities();
  void ExpandDay(__time64_t tDay, int nWeekday, const _resource* pRes, __time64_t tCalStart, int nDateSep,
                 const CString& strMode);
};
