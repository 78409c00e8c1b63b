// VelkPlan.h - the engine object: the state the engine library keeps between two export
// calls and the working base of every planning run.
//
// Design note
//   What it offers
//     CVelkPlan holds the two host headers of the current call, sorted index arrays and
//     hash maps over the host's tables (which it never owns: it reaches every record in
//     place through the header slots), the parameter object, the engine log with its
//     labels, the log switches and small state flags. The export frame (VelkApp.h) attaches
//     the headers, sets the labels and runs one method. CVelkMrp and the division and
//     optimisation objects derive from it and are built as temporaries over the same headers.
//   Invariants
//     E1. Index entries and map values point into the host's tables; they are valid only
//         until the host moves a table. Bit 0 of the host flags word says that it did: the
//         attach copies the word, and the next master-index build frees and rebuilds.
//     E2. The master indexes are rebuilt at the first build after an attach that found bit 0
//         set, after Resume (which sets bit 0 of the copy itself), after DeleteIndex, and at
//         the first build after construction (the copy starts as 1). The process-parameter
//         map is rebuilt at every master-index build.
//     E3. The plan indexes are rebuilt at the first build after a work-data reset,
//         DeleteIndex or construction; bit 0 does not free them.
//     E4. Index arrays hold the row count of their build + 2 entries; searches use the count
//         of their build, never the header's current count.
//     E5. An engine method never lets an exception out to the host; failures are 0/-1
//         results and engine-log lines.
//     E6. A growth request goes to the host's callback; afterwards the caller re-reads the
//         table's address and capacity from the slot (earlier row addresses are stale).
//     E7. A thread that builds the indexes keeps up to 256 MB of the blocks it frees in its
//         own cache (AfxBlockCacheRaiseThreadBudget; never lowering a bound it set itself),
//         so the next build of about the same sizes takes them back instead of fresh memory.
//   Where the members are
//     The engine object's own members (attach, indexes, look-ups, parameters, log,
//     messages, item plans, evaluation and the services of later subsystems) are declared
//     here; each scheduling concern declares its members, with its own design note, in a
//     fragment included inside the class: timeline/VelkPlanTimeline.inc, edit/VelkPlanEdit.inc,
//     wait/VelkPlanWait.inc, place/VelkPlanPlace.inc, setup/VelkPlanSetup.inc and
//     lotpass/VelkPlanLotPass.inc. Data members keep their order across the fragments.
//   States of each index set: not built -> built (Build*) -> built but stale (the host
//   changed tables; noticed only through bit 0 or a work-data reset) -> not built (Free*).
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <set>
#include <unordered_map>
#include <vector>
#include "QVStore.h"
#include "VelkTables.h"
#include "VelkIndex.h"
#include "VelkCodeHash.h"
#include "VelkJobGroups.h"
#include "VelkLotRowIndex.h"
#include "VelkLog.h"
#include "VelkParam.h"
#include "VelkAssignResIndex.h"
#include "VelkLsc.h"
#include "VelkTimeline.h"
#include "VelkItemPlan.h"
#include "VelkWaitTime.h"
#include "VelkDialogs.h"

class CResWeight;
class CDandoriIndex;  // set-up index (VelkSetup.h)
class CCollection;    // batch members of a run (VelkCollect.h)
struct CCollectJob;
class CJobWork;       // work area of one candidate placement (VelkJobWork.h)
class CSubResDandori;
class CMapJobCodeToSubDan;

// Log categories (the label of a line).
enum VelkLogCategory {
  VELK_CAT_PRIORITY = 0, VELK_CAT_STACKING = 1, VELK_CAT_OPTIMISE = 2, VELK_CAT_CHART = 3,
  VELK_CAT_LEVELLING = 4, VELK_CAT_OTHER = 5, VELK_CAT_DATACREATE = 6, VELK_CAT_STOCKDEMAND = 7
};
// Operation codes (the second label); -1 none.
enum VelkOperation {
  VELK_OP_NONE = -1, VELK_OP_MRP = 0, VELK_OP_ASSIGN = 1, VELK_OP_PEGGING = 2, VELK_OP_RIGHT = 3,
  VELK_OP_LEFT = 4, VELK_OP_UPDATE = 5, VELK_OP_MOVE = 6, VELK_OP_SPAN = 7, VELK_OP_SUBMOVE = 8,
  VELK_OP_RESULT = 9, VELK_OP_DIVIDE = 10, VELK_OP_UNDIVIDE = 11, VELK_OP_INSERTLEFT = 12,
  VELK_OP_INSERTRIGHT = 13, VELK_OP_RESCHEDULE = 14, VELK_OP_CALENDAR = 15
};
// Run modes the scheduling passes branch on.
enum VelkRunMode {
  VELK_MODE_FINITE = 0, VELK_MODE_INFINITE = 1, VELK_MODE_OPTIMISE = 2, VELK_MODE_EDIT = 3,
  VELK_MODE_LEVELLING = 4, VELK_MODE_OTHER = 5
};

// Work areas of one job's candidates at most (combinations included).
enum { VELK_MAX_WORK_AREAS = 4096 };
// Changed-resource buffer of the edit exports: 1024 entries of 17 bytes, the codes from the
// first slot up to an empty one. A code is written once; when every entry is in use a further
// code is left out, so a full buffer (its last entry used) does not say which resources
// changed: a reader then takes every resource as changed.
enum { VELK_CHANGED_ENTRIES = 1024, VELK_CHANGED_ENTRY_BYTES = 17 };
// Message slots of the engine object; the status block's progress text holds the label in
// its first half and the current job code from this offset on.
enum { VELK_MESSAGE_SLOTS = 5, VELK_PROGRESS_JOB_OFFSET = 64 };

// Value of a hexadecimal digit; characters above 'F' (lower case included) give 0.
int HexDigitValue(char c);

// ---- working time between two times of a time line (VelkPlaceAtTime.cpp): nPos is the
//      located position of *pFrom; 0, or -1 (result 0) when it is the last entry
int CountWorkingSeconds(const CTimeline& line, int nPos, const __time64_t* pFrom, const __time64_t* pTo,
                        long long* pSeconds);
int SumWorkingCapacity(const CTimeline& line, int nPos, const __time64_t* pFrom, const __time64_t* pTo,
                       double* pCapacity);

// What a free-slot search found: the gap around the candidate and the neighbours' entries.
struct CFreeSlot {
  __time64_t tGapStart = 0, tGapEnd = 0;
  double dBefore = 0, dAfter = 0;   // seconds (or capacity) back to the previous job, on to the next
  int nPrevEnd = 0, nNextStart = 0; // positions of the previous "M" "E" and next "M" "S" (line size: none)
  __time64_t tWholeGapStart = 0;    // seconds search: the whole gap before the previous job
  long long nWholeGapSeconds = 0;
};

// The figures of one plan for the optimiser (EvaluatePlan); durations in minutes. Means and
// deviations over no value are 0.
struct VelkEvaluation {
  double dLateLots;           // planned lots late, plus every enabled lot without times
  double dMeanLateness;
  double dLatenessDeviation;  // population standard deviation
  double dMeanLeadTime;       // actual lead time
  double dLeadTimeDeviation;  // of actual minus theoretical lead time
  double dSetups;             // front and back set-ups counted apart
  double dSetupMinutes;       // average set-up minutes per planned lot
  double dCrowdedBuckets;     // 20-minute buckets of the period with more than one set-up
  double dMeanStay;
  double dStayDeviation;
  double dExternalJobs;       // assigned jobs on a main resource of type "E"
  int nRejectedLots;          // enabled lots whose lateness query failed
  int nLotsEvaluated;         // lots that entered the lateness mean
};

class CVelkPlan {
public:
  CVelkPlan();
  virtual ~CVelkPlan();

  // ---- attach and tables
  void AttachMasterHeader(_velkmheader* pHeader);
  void AttachPlanHeader(_velkdheader* pHeader);
  template <class T> _velkslot* Slot() const {
    typedef VelkRecordTraits<T> R;
    if (R::bPlan) return m_pPlanHeader ? &m_pPlanHeader->slot[R::nSlot] : NULL;
    return m_pMasterHeader ? &m_pMasterHeader->slot[R::nSlot] : NULL;
  }
  template <class T> T* Rows() const {
    _velkslot* s = Slot<T>();
    return s ? static_cast<T*>(s->pRecords) : NULL;
  }
  // Rows in use; 0 when the table is not mapped or its slot is implausible.
  template <class T> int Count() const {
    _velkslot* s = Slot<T>();
    return (s && s->pRecords && s->nCount > 0 && s->nCount <= s->nCapacity) ? s->nCount : 0;
  }
  int RequestMasterTableGrowth(const char* pszTable, int nRows);
  int RequestTableGrowth(const char* pszTable, int nRows);

  // ---- index life cycle
  void BuildMasterIndexes(int nMask = 0xFFFF);
  // Once the abandon flag is up (Abandoned) it stops within a row and builds nothing.
  void BuildPlanIndexes(int nMask = 0xFFFF);
  void FreeMasterIndexes();
  void FreePlanIndexes();
  int NewIndex();
  int DeleteIndex();
  int CreateJobData(int nFlag);
  // Builds a fresh parameter object over the SCHEDULEPARAM rows; -1 when it cannot.
  int RenewParam();

  // ---- look-ups over the index arrays
  int BuildAbilityIndex();
  int SortItems();
  int SortOrders();
  int SortResults();
  int SortProcesses();
  CAbilityIndex* FindFirstAbility(const char* pszItem) const;
  _ability* FindAbility(const char* pszItem, const char* pszRes, int nCombi);
  _item* FindItem(const char* pszItem) const;
  // The same for a code given as a view (a field's text up to its zero), without a copy.
  _item* FindItem(std::string_view item) const;
  _order* FindOrder(const char* pszOrder, int nCount = 0) const;
  _result* FindResult(const char* pszJob) const;
  _resource* FindResource(const char* pszRes) const;
  _process* FindProcess(const char* pszProcess) const;
  BOOL IsBottleneckProcess(const char* pszProcess) const;
  int GetProcessRank(const char* pszProcess) const;
  _lot* FindLot(const char* pszLot, int nLotNo) const;

  // ---- job index
  int SortJobsByCode();
  // -1 when the abandon flag rose: the groups are part-built, the caller frees them.
  int BuildJobGroups(int nKeepPrefixMaps);
  _job* FindJob(const char* pszJob) const;
  CJobIndex* FindLotJobEntry(const char* pszLot, int nLotNo, int nProcessOrder, int nJobNo) const;
  // Job code up to its last separator (KP_JOBSEPSTR's first character).
  CString JobCodePrefix(const char* pszCode) const;
  int JobCodePrefixLength(const char* pszCode) const;  // 0 without a separator
  // The group of jobs related to pJob through the code prefixes: for bChildren those whose
  // parent code's prefix is pJob's code prefix, else those whose code prefix is pJob's parent
  // code prefix; NULL when there is none (a job without a parent code has no parents).
  const CJobList* RelatedJobGroup(const _job* pJob, bool bChildren) const;
  void SetRelationHints(std::vector<uint32_t>& codeGroup, std::vector<uint32_t>& parentGroup);

  // ---- assigned resources (VelkAssignResIndex.h: the engine's copies of a job's
  //      ASSIGNRESOURCE rows, row 0 the main resource) and the resource look-up maps
  void IndexAssignResources();
  void FreeAssignResourceIndex();
  _assignresource* GetAssignResource(const _job* pJob, int nIndex) const;
  int GetAssignResourceCount(const _job* pJob) const;
  _assignresource* GetAssignResourceByCode(const _job* pJob, const char* pszRes) const;
  // Writes the copies back in JOB order (flag 0; any other flag does nothing): 0, or -1 when
  // the host refused to grow the table (its rows are then left as they were).
  int SaveAssignResources(int nFlag);
  void BuildResourceMap();  // resources, resource-group members and selection rules
  void FreeResourceMap();
  _selectspec* LookupSelectSpec(const char* pszCode) const;
  // NEXTRESCONSTRAIN rows keyed "%s$%s" by ITEMCODE and RESCODE, or ITEMCODE and NEXTRESCODE.
  const CNextResRows* FindNextResConstraints(const char* pszItem, const char* pszRes) const;
  const CNextResRows* FindPrevResConstraints(const char* pszItem, const char* pszNextRes) const;

  // ---- small services
  void ClearJobResult(_job* pJob);
  void ResetAssignedResources(_assignresource* pFirst, int nCount);
  int Beep(UINT nType);
  const char* GetLogFileName() const { return m_log.GetLogName(); }
  void SetLogFileName(const char* pszName) { m_log.SetFileName(pszName); }
  static BOOL IsQuantityFixed(char cFixed) { return (HexDigitValue(cFixed) & 1) != 0; }
  static BOOL IsResourceFixed(char cFixed) { return (HexDigitValue(cFixed) & 2) != 0; }
  static BOOL IsTimeFixed(char cFixed) { return (HexDigitValue(cFixed) & 4) != 0; }
  static int IsTimeAndResourceFixed(char cFixed) { return (HexDigitValue(cFixed) & 6) == 6 ? 1 : 0; }
  static void AddChangedResource(char* pBuffer, const char* pszRes);
  void AddChangedResourcesOfJob(char* pBuffer, const char* pszJob);
  static double QtyRemainder(double a, double b);
  // The value as a whole number of steps (unchanged for a step of 0 or less); mode 1 goes one
  // step further (away from zero) when a remainder is left.
  static double RoundToMultiple(double dValue, double dStep, int nMode);

  // ---- messages, progress and developer limits (VelkMessages.cpp)
  // Loads message nID into slot nSlot and returns the slot; an unknown id keeps the slot.
  LPCSTR LoadMessage(UINT nID, int nSlot);
  // Status block: label (first half of the progress text), count and position.
  void SetProgress(const char* pszText, int nCount, int nPosition);
  void SetProgressText(const char* pszText, int nPosition);  // text unless null, position if > 0
  void SetProgressJob(const char* pszJob);                   // job code from character 64
  _velkstatus* StatusBlock() const;
  // Developer limits: 0 or "" in optimiser runs, else the parameter.
  bool DebugLimitsOff() const;
  int GetDebugLotCount() const;
  int GetDebugJobCount() const;
  const char* GetDebugJobCode() const;
  int GetDebugDbrPhaseNo() const;
  int GetDebugForwardProcNo() const;
  int GetDebugBackwardProcNo() const;
  const char* GetDebugProcJobCode() const;
  // After a pass of kind KP_PRISCDLKND (not in a pegging pre-run): advances the counters of
  // that pass by their increments (never below 0) and writes them back to SCHEDULEPARAM.
  void AdvanceDebugCounters(int nPassKind);
  int WriteDebugJobCode(const char* pszJob);  // KP_DEBUGJOBCODE2E
  int WriteParamValue(const char* pszKey, const char* pszValue);

  // ---- engine log
  int WriteLog(const char* pszFormat, ...);
  int WriteLogV(const char* pszFormat, va_list args);
  int WriteLogText(const char* pszText);
  CString GetCategoryLabel() const;
  CString GetOperationLabel() const;

  // ---- parameters and resource choice
  int SelectWeightSet(const _process* pProcess);
  int ScaleResWeights(CResWeight** ppWeights, int nCount, const _process* pProcess);

  // ---- plan evaluation queries (exports 14 - 17; VelkEval.cpp): 0, -1 lot not planned,
  //      -2 lot missing; they read the indexes and the parameter object of the last build
  int GetLotLateTime(const char* pszLot, int nLotNo, long long* pLateness);
  int GetLeadTime(const char* pszLot, int nLotNo, long long* pTheoretical, long long* pActual);
  int GetStayTime(const char* pszLot, int nLotNo, long long* pStay);
  int GetDandori(int* pCount, int* pAvgMinutes, int* pCrowded);  // always 0
  // Building blocks, also the optimiser's. Lateness with the backward rule (-3: no times).
  int GetLotLateness(const char* pszLot, int nLotNo, long long* pLateness);
  // Longest chain of fastest times; LLONG_MIN when no job of the lot starts a chain.
  long long GetTheoreticalLeadTime(const _lot* pLot);
  long long GetChainTime(const CJobIndex* pStart);  // pStart: an entry of m_pJobByLotProc
  long long GetJobStayTime(const _job* pJob);
  void CountSetupBuckets(__time64_t tStart, __time64_t tEnd, const _job* pJob, int* pBuckets, long long nBuckets);
  // Leaves *pRecord as it was when the abandon flag is up (or rises on the way).
  void EvaluatePlan(VelkEvaluation* pRecord);

  // Capability candidates and manufacturing times (VelkAbilityList.cpp, VelkAbility.cpp, VelkProcessIndex.cpp).
  int ListAbilities(_job* pJob, _resource** ppResources, _ability** ppAbilities, int nLimit,
                    CMapStringToPtr* pNextResMap, int nNextResCount, const char* pszOnlyRes);
  int CalcJobTime(_job* pJob, const char* pszRes, _ability* pAbility, char cMode);
  int CalcCapabilityTime(_job* pJob, double dQty, const char* pszRes, _ability* pAbility, char cMode);
  _resource* FindGroupResource(const char* pszGroup, int nIndex) const;
  // Capability matching and rates (VelkAbility.cpp, VelkAbilityList.cpp, VelkProcessIndex.cpp).
  int MatchSelectionSpec(const _order* pOrder, const char* pszItem, const char* pszSpecGroup);
  int ListAbilitiesCustom(_job* pJob, _resource** ppResources, _ability** ppAbilities, int nLimit,
                          const char* pszCode1, const char* pszCode2, CMapStringToPtr* pNextResMap, int nNextResCount,
                          const char* pszOnlyRes);
  // Amount a job consumes on a rate-loaded (type F) resource: seconds x REQUESTQTY; -1 unusable.
  double CalcJobAmount(_job* pJob, const char* pszRes, _ability* pAbility);

  #include "VelkPlanTimeline.inc"

  // ---- item structure and item plans (VelkItemPlan.h; VelkItemParam.cpp, VelkItemPlan*.cpp)
  int CollectComponents(_lot* pLot, _job* pJob, _composition** ppRows, int nCapacity, const char* pszKind);
  int LoadItemPlans();
  void ClearItemPlans();
  int FindItemPlans(const char* pszItem, CItemPlan** ppPlan) const;
  int FindItemPlanEntryOfJob(const char* pszItem, const _job* pJob, int* pPos) const;
  int FindItemPlanPartner(const CItemPlan& plan, int nPos);
  int MakeItemPlanEntries(_itemplan* pRecs, const __time64_t* pTimes, double dQty, const double* pRates, int nCount,
                          const char* pszType, const char* pszStatus, const _job* pJob, const char* pszItem,
                          double dValue);
  int MakeRackEntry(_itemplan* pRec, const __time64_t* pTimes, const char* pszType, const _job* pJob,
                    const char* pszRackItem, double dValue);
  int AddItemPlanEntries(const _itemplan* pRecs, int nCount, const char* pszItem);
  int RemoveItemPlanEntries(const char* pszItem, const _job* pJob);
  int RemoveJobItemPlans(_job* pJob, _lot* pLot);
  int IsRackItem(const _item* pItem) const;
  int SaveItemPlans();
  int ComputeItemStock();
  int FindStockReadyTime(const char* pszItem, double dQty, __time64_t* pTime);
  int FindRackRoom(const char* pszRackItem, __time64_t tFrom, __time64_t tTo, double dLimit, char cDirection,
                   __time64_t* pTime);
  int FindRackRoomAfter(const CItemPlan& plan, size_t nPos, double dLimit, long* pSteps, __time64_t* pTime);
  int FindInProcessStockTime(const char* pszItem, _lot* pLot, double dQty, __time64_t* pTime);
  double RoundUpQty(double dQty, const _item* pItem) const;
  #include "VelkPlanWait.inc"
  #include "VelkPlanPlace.inc"
  #include "VelkPlanEdit.inc"

  // ---- services of the scheduling and edit subsystems
  int ResetWorkData();
  int Resume();
  int Assign(int nArg1, int nArg2);
  int MakeLevel();
  int RunOptimizer();
  int CreateStockDemand();
  int UpdateJob(const char* pszJob, const char* pszRes, int nCombi, __time64_t tStart, __time64_t tEnd, double dQty,
                char* pChanged);
  int MoveMultiJob(const char* pJobs, int nCount, int nShift, const char* pszRes, int nDirection, char* pChanged,
                   int nFlag);
  // The sub-resource moves: pszKind is the sub-resource kind (SUBRESKIND) of the row moved.
  int MoveMultiSubJob(const char* pJobs, const char* pszKind, int nCount, const char* pszCur, const char* pszNew);
  int MoveSubJob(const char* pszJob, const char* pszCur, char* pszKind, const char* pszNew);
  int DivideJob(const char* pszJob, const double* pQtys, int nCount, char* pChanged);
  int UnDivideJob(const char* pszJob, char* pChanged);
  int MoveLeftJob(const char* pszJob, char* pChanged);
  int MoveRightJob(const char* pszJob, char* pChanged);
  int UpdateResult(_result* pResult, char* pChanged);
  int InsertJob(const char* pszJob, const char* pszRes, int nUnused, __time64_t tTime, int nSide, char* pChanged);
  int InsertMultiJob(const char* pJobs, int nCount, int nShift, const char* pszRes, int nSide, char* pChanged);
  int ReScheduleResDate(const char* pszRes, __time64_t tTime, char* pChanged);
  int ReSchedule(const char* pJobs, int nCount, int nMode, char* pChanged);
  int GetEnableResource(const char* pszJob, char* pCodes, int* pCombis, char* pComments);
  int GetEnableSubResource(const char* pszJob, const char* pszRes, const char* pszKind, char* pResult);
  int GetJobQtyCapacity(const char* pszJob, double* pQty);
  int GetJobCapacity(const char* pszJob, double* pCapacity);
  // Steps of the master-index build that the model Parts fill in.
  void BuildItemParams();
  void FreeItemParams();
  void BuildSetupMaps();
  void FreeSetupMaps();
  void BuildNextResourceMaps();
  void FreeNextResourceMaps();
  void LoadLotConstraints();
  void FreeLotConstraints();

  #include "VelkPlanSetup.inc"

  // ---- state
  _velkmheader* m_pMasterHeader;
  _velkdheader* m_pPlanHeader;
  CJobIndex* m_pJobByLot;      // owned by the scheduling passes
  int m_nJobByLotCount;
  CJobIndex* m_pJobByLotProc;  // LOTCODE, LOTNUMBER, PROCESSORDER, JOBNUMBER
  int m_nJobByLotProcCount;
  CJobIndex* m_pJobByCode;     // JOBCODE
  int m_nJobByCodeCount;
  CAbilityIndex* m_pAbilityIndex;
  int m_nAbilityCount;
  CItemIndex* m_pItemIndex;
  int m_nItemCount;
  COrderIndex* m_pOrderIndex;
  int m_nOrderCount;
  CCodeHash m_abilityCodes;  // ITEMCODE -> first position in m_pAbilityIndex
  CCodeHash m_itemCodes;   // ITEMCODE -> position in m_pItemIndex
  CCodeHash m_orderCodes;  // LOTCODE -> position in m_pOrderIndex
  CResultIndex* m_pResultIndex;
  int m_nResultCount;
  CProcessIndex* m_pProcessIndex;
  int m_nProcessCount;
  CAssignParam* m_pParam;
  CLogFile m_log;
  int m_nOperation;
  int m_nLogCategory;
  int m_bLog;        // 0: no log lines, no untyped beeps
  int m_nRunMode;
  int m_nPlannedLots;
  BYTE m_bQuiet;     // 1 while the optimiser's complete scheduling runs: no log lines
  int m_nPassCounter[2];
  int m_bPlanIndexesBuilt;
  int m_bMasterIndexesBuilt;
  int m_nFlags;      // copy of the host flags word taken at attach
  int m_bSetupDataExists;
  int m_bAbilityReserveExists;
  CAssignResIndex m_assignRes;
  std::map<std::string, std::vector<_resource*>, CVelkTextLess> m_mapResGroup;  // RESGROUPCODE -> rows in table order
  CMapStringToPtr m_mapSelectSpec;
  std::map<std::string, CNextResRows, CVelkTextLess> m_mapNextRes;  // ITEMCODE$RESCODE
  std::map<std::string, CNextResRows, CVelkTextLess> m_mapPrevRes;  // ITEMCODE$NEXTRESCODE
  CMapStringToPtr m_mapResource;
  CMapStringToPtr m_mapProcess;
  CMapProcessParam m_mapProcessParam;
  CMapStringToPtr m_mapBatchItem;
  typedef ::CJobGroupMap CJobGroupMap;
  CJobGroupMap m_mapJobPrefix;
  CJobGroupMap m_mapParentPrefix;
  CJobGroupMap m_mapItemJobs;
  int m_nPassFlags[7];
  char m_szOrderingCode[21];
  CString m_strMessage[VELK_MESSAGE_SLOTS];
  int m_nJobSpanSeconds = 0;     // the job being placed: its span in seconds,
  double m_dJobSpanAmount = 0;   // and the amount the quantity walkers consume
  int m_nEditFlag;
  // Set by whoever runs this engine's complete schedulings on another thread (the optimiser's
  // workers), or a long lot pass on the window's thread (the optimiser's seeds): once the flag
  // is up, a scheduling under way stops at its next row or lot and fails.
  const std::atomic<bool>* m_pAbandon = NULL;
  bool Abandoned() const { return m_pAbandon != NULL && m_pAbandon->load(std::memory_order_relaxed); }
  // The owner of a long pass on the window's thread keeps its window answered from Poll and
  // may raise the flag there. The pass asks (PollAbandoned) only where stopping leaves nothing
  // half-built, between its preparation steps and its lots, so the flag never rises inside
  // an index build that others go on to use.
  struct CPoll {
    virtual void Poll() = 0;

  protected:
    ~CPoll() {}
  };
  CPoll* m_pPoll = NULL;
  bool PollAbandoned() {
    if (m_pPoll != NULL) m_pPoll->Poll();
    return Abandoned();
  }
  int m_bBatchItemsExist;
  int m_bAssignResIndexed;
  CLsc m_lsc;                  // lot start constraints by waiting lot and item
  CLscb m_lscb;                // lot start constraints by the lot waited for
  CLotIndex* m_pLotIndex = NULL;  // lot index of the pass in progress (owned by the pass)
  // Room for the copies of JOB, LOT and ASSIGNRESOURCE a pass takes before it changes them: a
  // pass borrows these and gives them back at its end, so the next pass copies into memory
  // already in use instead of tens of megabytes of fresh pages on a large plan (the
  // optimiser's final write after its seeds). Their rows mean nothing between passes.
  std::vector<_job> m_passJobRoom;
  std::vector<_lot> m_passLotRoom;
  std::vector<_assignresource> m_passAssignRoom;

  // ---- time lines, item plans, relations and stock work area
  CTimelineMap m_mapTimeline;
  CTimelineEntryPool m_timelineEntries;  // owned entries
  int m_bTimelinesLoaded = 0;
  int m_nJobByLotFilled = 0;   // entries of the job-by-lot index filled by its last sort
  CItemParam m_itemParam;
  CItemPlanMap m_mapItemPlan;
  int m_bItemPlansLoaded = 0;
  CWaitTime m_waitTime;
  int m_bJobsCollected = 0;    // collected jobs stand in for their members
  int m_nCollectionMarker = 0;
  int m_bLotConstraintBypass = 0;  // set by the passes: lot start constraints off
  __time64_t m_tLotDueBound = 0;
  __time64_t m_tMaterialReady = 0;

  #include "VelkPlanLotPass.inc"
  mutable CLotRowIndex m_lotRows;  // FindLot
  CDlgConfirm m_dlgConfirm;        // the long-span question of the edits; its answer lasts as long as this object

private:
  void RecomputeItemPlan(CItemPlan& plan, size_t nFrom);
  void ClearItemPlanMap();
  void LogMissingPartner(const _itemplan& e);
  CVelkPlan(const CVelkPlan&) = delete;
  CVelkPlan& operator=(const CVelkPlan&) = delete;
  void BuildLogFolder();
  void BuildBatchItemMap();
  void BuildProcessMap();
};

// A job that is placed (ASSIGNFLAG other than "0"), and one fixed in time.
inline bool VelkJobAssigned(const _job* j) { return j->ASSIGNFLAG[0] != '0'; }
inline bool VelkJobTimeFixed(const _job* j) { return CVelkPlan::IsTimeFixed(j->FIXEDFLAG[0]) != 0; }
// The text of a fixed field (VelkFieldText) as a CString.
inline CString VelkFieldCString(const char* p, int nSize) { return CString(p, VelkFieldLength(p, nSize)); }
