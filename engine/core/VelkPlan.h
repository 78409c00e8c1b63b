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
//   States of each index set: not built -> built (Build*) -> built but stale (the host
//   changed tables; noticed only through bit 0 or a work-data reset) -> not built (Free*).
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <map>
#include <memory>
#include <string>
#include <set>
#include <vector>
#include "QVStore.h"
#include "VelkTables.h"
#include "VelkIndex.h"
#include "VelkLotRowIndex.h"
#include "VelkLog.h"
#include "VelkParam.h"
#include "VelkAssignResIndex.h"
#include "VelkLsc.h"
#include "VelkTimeline.h"
#include "VelkItemPlan.h"
#include "VelkWaitTime.h"
#include "VelkJobWork.h"

class CResWeight;
class CDandoriIndex;  // set-up index (VelkSetup.h)
class CCollection;    // batch members of a run (VelkCollect.h)
struct CCollectJob;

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
// Changed-resource buffer of the edit exports: 1024 entries of 17 bytes.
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
  _order* FindOrder(const char* pszOrder, int nCount = 0) const;
  _result* FindResult(const char* pszJob) const;
  _resource* FindResource(const char* pszRes) const;
  _process* FindProcess(const char* pszProcess) const;
  BOOL IsBottleneckProcess(const char* pszProcess) const;
  int GetProcessRank(const char* pszProcess) const;
  _lot* FindLot(const char* pszLot, int nLotNo) const;

  // ---- job index
  int SortJobsByCode();
  int BuildJobGroups(int nKeepPrefixMaps);
  _job* FindJob(const char* pszJob) const;
  CJobIndex* FindLotJobEntry(const char* pszLot, int nLotNo, int nProcessOrder, int nJobNo) const;
  // Job code up to its last separator (KP_JOBSEPSTR's first character).
  CString JobCodePrefix(const char* pszCode) const;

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

  // ---- plan evaluation queries (exports 14 - 17)
  int GetLotLateTime(const char* pszLot, int nLotNo, long long* pLateness);
  int GetLeadTime(const char* pszLot, int nLotNo, long long* pTheoretical, long long* pActual);
  int GetStayTime(const char* pszLot, int nLotNo, long long* pStay);
  int GetDandori(int* pCount, int* pAvgMinutes, int* pCrowded);

  // ---- lot index and lot ordering (VelkLotIndex.h; VelkLotKeys.cpp, VelkLotWork.cpp)
  int BuildLotIndex(CLotIndex* pEntries, int nMode);
  int SortLots(CLotIndex* pEntries, const _process* pProcess, char cMode, const char* pszCode);
  int SortLotsByNeckStart(CLotIndex* pEntries, int nOrder);
  void ApplyAlternateSort(CLotIndex* pEntries, int nCount, const char* pszCode);
  void ApplyFinalCodePriority(CLotIndex* pEntries, int nCount, const char* pszCode);
  _job* AttachLotFirstJob(CLotIndex* pEntry);
  void AttachFirstJobs(CLotIndex* pEntries);
  int SetLotNeckProcess(CLotIndex* pEntry, _job* pFirst, const _job* pLast);
  _customer* FindCustomer(const char* pszCustomer) const;
  _selectspec* FindSelectSpec(const char* pszCode) const;
  _itemplan* FindFirstItemPlan(const char* pszItem) const;
  double GetItemStockAt(const char* pszItem, __time64_t tTime) const;
  int GetMaxCandidateTime(_job* pJob);
  int RoundDateTime(__time64_t* pTime, int nUnit, int nSize) const;
  int RoundDuration(__time64_t* pDuration, int nUnit, int nSize) const;
  int CountRemainingWork(const char* pszLot, int nLotNo);
  long long SumRemainingWorkTime(const char* pszLot, int nLotNo, int nOrder);
  CString* BuildCandidateCountText(const char* pszLot, int nLotNo, char cLotType);
  CString* BuildMinMaxTimeText(const char* pszLot, int nLotNo, int nOrder, char cLotType);
  CString* BuildProgressText(const char* pszLot, int nLotNo, char cLotType);
  CString* BuildFixedFlagText(const char* pszLot, int nLotNo, char cLotType);
  int EstimateLotFinish(const _lot* pLot, __time64_t* pFinish);
  int GetLatestStartDownstream(const CLotIndex* pEntry, __time64_t* pTime, _job* pJob);
  int GetEarliestStartUpstream(const CLotIndex* pEntry, __time64_t* pTime, _job* pJob);
  long long GetRemainingTime(_job* pJob, char cDirection, int nInclusion, int nResetAtFixed);
  void DumpLotOrder(CLotIndex* pEntries, int nCount);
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

  // ---- time-line walkers (VelkWalk.cpp, VelkWalkJobs.cpp). They read a line and never
  //      change it; a position is an index into the line and its size stands for the end.
  //      Span walkers write ascending boundary times (VELK_MAX_BOUNDS at most) and answer
  //      their number, 0 when the duration does not fit.
  static int CompareTime(__time64_t a, __time64_t b);
  // 1 before the first entry, 2 after the last, 0 with the last entry at or before t, -1 none.
  int LocateOnTimeline(const CTimeline& line, __time64_t t, int* pPos) const;
  int SpanForward(const CTimeline& line, __time64_t tStart, __time64_t* pOut, int nSeconds);
  int SpanForwardSkipMarked(const CTimeline& line, __time64_t tStart, __time64_t* pOut, int nSeconds);
  int SpanBackward(const CTimeline& line, __time64_t tEnd, __time64_t* pOut, int nSeconds);
  int SpanForwardByQuantity(const CTimeline& line, __time64_t tStart, __time64_t* pOut, double* pRates, double dAmount);
  int SpanBackwardByQuantity(const CTimeline& line, __time64_t tEnd, __time64_t* pOut, double* pRates, double dAmount);
  // Free gap from a position up to the next manufacturing start (forward) or back to the
  // previous manufacturing end; answer that entry's position or the end of the line.
  int FreeSecondsForward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, __time64_t* pGapEnd,
                         long long* pSeconds) const;
  int FreeSecondsBackward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, __time64_t* pGapStart,
                          long long* pSeconds) const;
  int FreeCapacityForward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, __time64_t* pGapEnd,
                          double* pAmount) const;
  int FreeCapacityBackward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, __time64_t* pGapStart,
                           double* pAmount) const;
  long long LoadedSeconds(const char* pszRes) const;
  // Position of a job's entry, the end of the line when absent, -1 without a time line.
  int FindTimelineEntry(const char* pszRes, const _job* pJob, __time64_t t, char cType, char cStatus) const;
  _job* FindPrevJob(const char* pszRes, __time64_t t, const _job* pJob) const;
  _job* FindNextJob(const char* pszRes, __time64_t t, const _job* pJob) const;
  _job* FindNextJobAtOrAfter(const char* pszRes, __time64_t t, const _job* pJob) const;
  int FindPairedEntry(const CTimeline& line, int nPos) const;
  int FindEnclosingJobEnd(const CTimeline& line, int nPos) const;
  // Direction 'F': manufacturing starts at or after t; any other: manufacturing ends at or
  // before t, latest first. Time-fixed and excluded jobs are left out.
  int CollectMovableJobs(const char* pszRes, __time64_t t, char cDirection, const std::set<const _job*>* pExcluded,
                         std::vector<CTimelineEntry*>& out) const;
  // Helpers of the walkers.
  int SpanForwardWalk(const CTimeline& line, __time64_t tStart, __time64_t* pOut, int nSeconds, bool bSkipMarked);
  int FreeGapForward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, bool bRated,
                     __time64_t* pGapEnd, double* pAmount) const;
  int FreeGapBackward(const CTimeline& line, int nPos, __time64_t tFrom, __time64_t tLimit, bool bRated,
                      __time64_t* pGapStart, double* pAmount) const;
  int LocateForNeighbours(const char* pszRes, __time64_t t, CTimeline** ppLine) const;
  _job* FindNextJobFrom(const CTimeline* line, int nPos, __time64_t t, const _job* pJob) const;

  // ---- job index by lot and time lines (VelkTimeline.h; VelkJobIndexSorted.cpp, VelkTimeline.cpp)
  int SortJobsByLot();
  _job* FindLotJob(const char* pszLot, int nLotNo, int nPosition) const;
  CJobIndex* FindLotJobEntryForJob(const _job* pJob) const;
  CJobIndex* FindLotFirstJobEntry(const char* pszLot, int nLotNo) const;
  int CompareLotKeys(const char* pszLotA, const char* pszLotB, int nLotNoA, int nLotNoB) const;
  int LoadResourcePlans();
  void ClearResourcePlans();
  CTimeline* FindTimeline(const char* pszRes) const;
  int MakeTimelineEntries(CTimelineEntry* pRecs, int nCount, const __time64_t* pTimes, const char* pszType,
                          const char* pszRes, _job* pJob, double dQty, const char* pszKind);
  int AddTimelineEntries(const CTimelineEntry* pRecs, int nCount, const char* pszRes, int nTrial);
  int RelinkTimelines();
  int SaveResourcePlans();
  _job* TimelineJob(const CTimelineEntry* pEntry) const;
  int JobLinkOf(const _job* pJob) const;
  double PeriodCapacityBefore(const CTimeline& line, int nPos);
  int RemoveJobTimelineEntries(const char* pszRes, const _job* pJob, __time64_t tStart, const char* pszType,
                               int bDelete);
  int RemoveJobFromTimelines(const _job* pJob);
  // ---- removing jobs from time lines, neighbours' set-ups around a placement trial and
  //      stacking levels (VelkRemoveJob*.cpp, VelkLevels.cpp)
  // Entries taken off a line and kept until they are put back; grows as needed.
  typedef std::vector<CTimelineEntry*> CHoldingList;
  // What a removal changed: the jobs before and after the removed one on its main resource
  // and other neighbours whose set-ups were laid again, each with its JOB row as it was.
  struct CRemovedNeighbours {
    _job* pPrev = NULL;
    _job prevBefore = {};
    _job* pNext = NULL;
    _job nextBefore = {};
    std::vector<std::pair<_job*, _job> > others;
  };
  // A job's entries of one type from its start entry ("S" at tStart) to its "E" entry; the
  // running totals are repaired. -1 when the start entry is not on the line.
  int RemoveJobEntries(const char* pszRes, const _job* pJob, __time64_t tStart, char cType, int bFree);
  int DetachJobEntries(const char* pszRes, const _job* pJob, __time64_t tStart, char cType, CHoldingList& list);
  // Puts detached entries back into the resource's line in order, repairs the totals over
  // the stretch they cover and empties the list.
  void ReinsertEntries(const char* pszRes, CHoldingList& list);
  // The job's own entries off every line, then new set-ups for the jobs that became
  // neighbours on its main resource (pOut may be null).
  int RemoveJobFromTimelines(_job* pJob, CRemovedNeighbours* pOut);
  void LayNeighbourSetup(_job* pJob, int nSeconds, const char* pszCode, _job* pOther, bool bPost);
  void RenewNeighbourSetup(_job* pJob, bool bPost, CRemovedNeighbours* pOut);
  // (DetachNeighbourSetups, ReattachNeighbourSetups, RecreateNeighbourSetups and
  //  RemoveNeighbourSetups are declared with the placement services below.)
  void RenumberLevels(CTimeline& line);
  void RenumberAllLevels();
  void LevelResourcePlanTable();
  // ---- window measures for shortening a job (VelkWindowMeasure.cpp; the three measures are
  //      declared with the placement services below): the earliest (forward) or latest time
  //      inside the span at which a sub-resource of the work area runs short
  int FindSubResourceLimit(CJobWork* pWork, const __time64_t* pBounds, int nCount, char cDirection,
                           __time64_t* pLimit);
  // ---- sub-resource check and serial occupancy (VelkSubResCheck.cpp, VelkSerial.cpp; the two
  //      checks are declared with the placement services below)
  // Forward from nPos the first entry from which the line has dRequired free (backward the
  // mirror); the end of the line when there is none.
  int FindEnoughCapacity(const CTimeline& line, int nPos, double dRequired, __time64_t t, char cDirection,
                         int bCorrect);
  // The serial rules for the work area's sub-resource row nRow: 0 go on, 1 the manufacturing
  // was laid again (test the rows again from the main resource), -2 not placeable.
  int CheckSerialOccupancy(CJobWork* pWork, int nRow, char cDirection, int bByQuantity);
  bool RelayManufacturing(CJobWork* pWork, __time64_t t, char cDirection, int bByQuantity);
  void RequestSerialRetry(CJobWork* pWork, const char* pszSubRes, char cDirection, __time64_t t);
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
  // ---- job relations and wait times (VelkWaitTime.h; VelkJobRelations.cpp, VelkWaitTime*.cpp)
  int CountChildJobs(const _job* pJob);
  int CountParentJobs(const _job* pJob);
  int GetChildJobs(const _job* pJob, _job** ppJobs, int nCapacity);
  int GetParentJobs(const _job* pJob, _job** ppJobs, int nCapacity);
  int GetEarliestParentStart(const _job* pJob, __time64_t* pTime, _job* pDest = NULL);
  int GetLatestParentEnd(const _job* pJob, __time64_t* pTime, _job* pDest = NULL);
  int GetLatestChildStart(const _job* pJob, __time64_t* pTime, _job* pDest = NULL);
  int GetLatestChildEnd(const _job* pJob, __time64_t* pTime, _job* pDest = NULL);
  _job* FindCollectedJob(const char* pszItem, const _job* pJob);
  int PrepareWaitTimes(_job* pJob, _lot* pLot, _lotstartconstrain** ppOut);
  void PrepareComponentMaps();
  int CollectLotConstraintLinks(_job* pJob, _lot* pLot, _lotstartconstrain** ppOut);
  int CollectConstraintLotJobs(const char* pszLot, int nLotNo, const char* pszItem, _lotstartconstrain* pConstraint);
  int BuildJobLinks(char cDirection, int bBoth);
  int BuildLotLinks(char cDirection, int bBoth);
  int HasRelatedResult(char cDirection);
  int CalcRelativeWaitTime(char cDirection, __time64_t* pTime, CJobWork* pWork, const _job* pJob, const char* pszText,
                           const _job* pRelated, int bEndBound, int bWorkingTime, int bFirstEnd);
  int StepWorkingUnits(char cDirection, CJobWork* pWork, __time64_t tTime, int nCount, char cUnit, __time64_t* pOut);
  int SpanForwardSkipMarked(CJobWork* pWork, __time64_t* pTime, __time64_t* pBounds, long long nSeconds);
  int SpanBackward(CJobWork* pWork, __time64_t* pTime, __time64_t* pBounds, long long nSeconds);
  int SumLeadOffsets(const _job* pJob, char cDirection);
  int UpdateLotTimes(int bQuiet);
  // ---- committing a placed job (VelkCommit.cpp)
  int CommitJobAssignment(CJobWork* pWork, int bWithItemPlans);
  int SetAssignResources(const _assignresource* pRows, int nRows);
  double ConsumptionRate(const _job* pJob, const _resource* pRes, int nBounds, const __time64_t* pBounds,
                         const double* pRates, double dResQty, const _item* pItem, double dFactor);
  // ---- stock checks in assignment (VelkStockCheck.cpp)
  int AllocateMaterialStock(_lot* pLot, _job* pJob, bool bLog, char* pszItemOut, double* pQtyOut);
  int GetLatestMaterialTime();
  int ApplyInProcessStockTimes(char cLotType);
  int CheckRackLimit(CJobWork* pWork);
  int GetRackFreeTime(_job* pJob, __time64_t tFrom, char cLotType, __time64_t* pTime);
  int UnassignRelatedJobs(CJobWork* pWork);

  // ---- time buckets and start times (VelkTimeBucket.cpp): boundaries of the day a job must
  //      not run across, and the times of day a job may start at on a resource
  int FindResourceBucketCut(const _resource* pRes, const __time64_t* pBounds, int nBounds, __time64_t* pOut);
  int FindTimeBucketCut(const _resource* pRes, const __time64_t* pBounds, int nBounds, __time64_t* pOut);
  int NextTimeBucketBoundary(const _resource* pRes, __time64_t t, char cDirection, __time64_t* pOut);
  int ExpandStartTimeCycle(const char* pszText, CStringArray& list);
  int SnapToStartTime(const _resource* pRes, __time64_t* pTime, char cDirection);
  // ---- interruption tolerance and wait windows (VelkWaitTolerance.cpp)
  int GetInterruptTolerance(const _resource* pRes);
  static int CheckInterruptions(int nValues, const __time64_t* pValues, char cDirection, int nTolerance,
                                __time64_t* pRetry);
  static int CheckInterruptionsReversed(int nValues, const __time64_t* pValues, char cDirection, int nTolerance,
                                        __time64_t* pRetry);
  int BuildForwardWaitWindows(int nCount, WaitLink* pLinks, const CTimeline* pLine);
  int BuildBackwardWaitWindows(int nCount, WaitLink* pLinks);
  // ---- limits for linked jobs (VelkWaitLinked.cpp) and the relative waits they apply
  //      (VelkWaitRules.cpp). The start limits and window checks (VelkWaitLimits.cpp,
  //      VelkWaitCheck.cpp) are declared with the placement services below: they lay the
  //      job's span (m_nJobSpanSeconds, or m_dJobSpanAmount when the seconds are 0 or less)
  //      over the time line of m_waitTime.m_pResource (set it to the candidate's main
  //      resource; without it the capability's resource, else the job's own main resource
  //      is taken), and MarkWaitViolations answers -1 when
  //      the job's placements keep breaking its windows (leave the job unassigned, commit
  //      nothing).
  __time64_t LimitForLaterJob(__time64_t tStart, __time64_t tEnd, _ability* pAbility, _job* pLinked,
                              const WaitLink* pLink, CJobWork* pWork);
  __time64_t LimitForEarlierJob(__time64_t tStart, __time64_t tEnd, _ability* pAbility, _job* pLinked,
                                const WaitLink* pLink, CJobWork* pWork);
  int ApplyRelativeWaitForward(__time64_t* pTime, const CTimeline* pLine, const char* pszText, const _job* pJob,
                               int bEndBound, int bFirstEnd);
  int ApplyRelativeWaitBackward(__time64_t* pTime, const CTimeline* pLine, const char* pszText, const _job* pJob,
                                int bEndBound, int bFirstEnd);
  // ---- next-resource constraints (VelkNextRes.cpp): sets of allowed resource or group codes
  //      (code -> NEXTRESCONSTRAIN row) after the placed jobs that feed the job in hand
  int CollectNextResources(const char* pszItem, const _resource* pRes, CMapStringToPtr& set);
  int CollectPrevResources(const char* pszItem, const _resource* pRes, CMapStringToPtr& set);
  int CollectAllowedResources(_job* pJob, const _lot* pLot, CMapStringToPtr& set);
  // ---- capacity on a time line for a job's intervals (VelkCapacityCheck.cpp). With
  //      interruptions, capacity an interrupted job left between its pieces is not free.
  static double SumInterruptionQtyForward(const CTimeline& line, int nPos);
  static double SumInterruptionQtyBackward(const CTimeline& line, int nPos);
  int CheckCapacityForward(const CTimeline& line, double dRequired, const __time64_t* pTimes, int nCount,
                           char cDirection, int* pConflict, int bWithInterruptions);
  int FindFreeTimeForward(const CTimeline& line, double dRequired, long long nSeconds, int nPos, __time64_t* pTime,
                          _job** ppJob, int bWithInterruptions);
  // The mirror: the run ends at the entry of nPos; the answer is the start of the job.
  int FindFreeTimeBackward(const CTimeline& line, double dRequired, long long nSeconds, int nPos, __time64_t* pTime,
                           _job** ppJob, int bWithInterruptions);
  // ---- candidate combinations with sub-resources (VelkPlaceWork.cpp). The work areas and
  //      weights grow as a job needs more of them (never beyond VELK_MAX_WORK_AREAS); the
  //      first nCount are filled main candidates. Answers the new number of work areas.
  int EnumerateCandidates(_job* pJob, int nCount, std::vector<std::unique_ptr<CJobWork> >& works,
                          std::vector<std::unique_ptr<CResWeight> >& weights);
  // ---- a proposed placement moved by the placed related jobs (VelkWaitApply.cpp): 0 as it
  //      was, 1 moved, -2 when the span from the related time does not fit
  int ApplyEarliestStart(char cDirection, __time64_t tStart, int nSeconds, __time64_t* pEnd, const CTimeline* pLine);
  int ApplyLatestEnd(char cDirection, __time64_t tFirst, int nSeconds, __time64_t* pSecond, const CTimeline* pLine,
                     int bFlag);
  // ---- free-slot search on a time line (VelkFreeSlot.cpp)
  int FindFreeSlotBySeconds(const CTimeline& line, __time64_t* pTime, long long nSeconds, __time64_t tLower,
                            __time64_t tUpper, const _lot* pLot, const _resource* pRes, CFreeSlot* pSlot);
  int FindFreeSlotByQuantity(const CTimeline& line, __time64_t* pTime, double dAmount, __time64_t tLower,
                             __time64_t tUpper, const _lot* pLot, const _resource* pRes, CFreeSlot* pSlot);
  int BoundByExistingJobs(const CTimeline& line, __time64_t* pLimit, char cDirection, int nMode,
                          const char* pszItem) const;

  // ---- placement of one candidate on its main resource (VelkPlaceM.cpp, VelkPlaceF*.cpp,
  //      VelkPlaceShared.cpp, VelkPlaceFree.cpp): 0 placed, -1 not on this candidate, -2 not in
  //      this direction, or the non-zero answer of CheckPlanningLimits. The lot's LOTTYPE steers.
  int PlaceOnTypeM(CResWeight* pWeight, CJobWork* pWork, _lot* pLot);
  int PlaceOnTypeF(CResWeight* pWeight, CJobWork* pWork, _lot* pLot);
  int PlaceOnTypeEPR(CResWeight* pWeight, CJobWork* pWork, _lot* pLot);
  int PlaceUnconstrained(CResWeight* pWeight, CJobWork* pWork, _lot* pLot);
  int PlaceUnconstrainedTypeF(CResWeight* pWeight, CJobWork* pWork, _lot* pLot);
  // Shared capacity (types E, P, R): the free run around *pTime where nSeconds of working time
  // hold dQty at every moment; moves *pTime itself. 0, -1 no room in the direction, -2 the
  // backward search ran out of the period. Positions are those of the blocking entries.
  int FindSharedCapacitySpan(const CTimeline& line, __time64_t* pTime, long long nSeconds, double dQty,
                             __time64_t tPeriodStart, __time64_t tPeriodEnd, const _lot* pLot, const _resource* pRes,
                             __time64_t* pRunStart, __time64_t* pRunEnd, long long* pFreeBefore,
                             long long* pFreeAfter, int* pPrevPos, int* pNextPos);
  // Free working seconds from t on (back) while dQty fits; *pJobPos the first manufacturing
  // start after (end before) t, line size (-1) for none. Answers the blocking entry's position.
  int MeasureFreeAfter(const CTimeline& line, int nPos, __time64_t t, __time64_t tLimit, double dQty,
                       __time64_t* pRunEnd, long long* pFree, int* pJobPos);
  int MeasureFreeBefore(const CTimeline& line, int nPos, __time64_t t, __time64_t tLimit, double dQty,
                        __time64_t* pRunStart, long long* pFree, int* pJobPos);
  // Stacking rule of type R over the pieces: 0, -1 or -2 with the time to move to.
  int CheckStackingSpec(const CTimeline& line, const _resource* pRes, const _order* pOrder, const _lot* pLot,
                        const _item* pItem, const _job* pJob, const __time64_t* pTimes, int nCount,
                        __time64_t* pTime);
  // 0 when the n-th attribute codes (order first, else item) agree; empty or "*" agrees.
  int CompareSpecCode(int n, const _order* pOrderA, const _item* pItemA, const _order* pOrderB,
                      const _item* pItemB);
  // ---- placement at given pieces and of fixed jobs (VelkPlaceAt*.cpp): 0 within capacity,
  //      1 piled up, -1 failure
  int PlaceJobAt(int nMode, CJobWork* pWork, int bTestOnly);
  int PlaceFixedJobs(_job* pJob, int nStockFlag);
  // The given-time mode of an edit (0 none, 1 edit, 2 alignment), its time and whether that
  // time is the job's end; the placements start from it.
  int m_nGivenTimeMode = 0;
  __time64_t m_tGivenTime = 0;
  int m_bGivenTimeIsEnd = 0;

  // ---- services the placement routines call (declared here until their own files define
  //      them; the owners' files keep these signatures)
  int CalcJobSpanUnlimited(__time64_t* pLimit, __time64_t* pOut);
  int CalcStartLimit(__time64_t* pTime);
  int RaiseToWaitWindows(__time64_t* pStart, __time64_t* pEnd);
  int CheckWaitWindows(__time64_t tStart, __time64_t tEnd);
  int CheckPlanningLimits(__time64_t tStart, __time64_t tEnd);
  int MarkWaitViolations(CJobWork* pWork);
  int CheckNeighbourSetups(CJobWork* pWork, __time64_t* pTime);
  int CheckSubResources(CJobWork* pWork, __time64_t* pTime, char cDirection, __time64_t tPeriodStart,
                        __time64_t tPeriodEnd, __time64_t tLimit);
  int CheckSubResourcesByQuantity(CJobWork* pWork, __time64_t* pTime, char cDirection, __time64_t tPeriodStart,
                                  __time64_t tPeriodEnd, __time64_t tLimit);
  int FillResWeight(CResWeight* pWeight, _lot* pLot, CJobWork* pWork);
  int MeasureFreeSeconds(const CTimeline& line, __time64_t tFrom, __time64_t tTo, int* pSeconds, int nRequested,
                         char cDirection);
  int MeasureWorkingSeconds(const CTimeline& line, __time64_t tFrom, __time64_t tTo, int* pSeconds,
                            int nRequested, char cDirection);
  int MeasureProducibleQuantity(const CTimeline& line, __time64_t tFrom, __time64_t tTo, double* pQty,
                                double dRequested, char cDirection);
  // Holding lists of detached set-up entries and save slots of neighbours' set-up entries:
  // one growable list per assigned-resource row walked.
  int DetachNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& lists);
  int ReattachNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& lists, int nExpected);
  int RecreateNeighbourSetups(CJobWork* pWork);
  int RemoveNeighbourSetups(CJobWork* pWork);
  int TakeOutNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& slots);
  int PutBackNeighbourSetups(CJobWork* pWork, std::vector<std::vector<CTimelineEntry*> >& slots, int nExpected);
  int FitJobOnResources(_job* pJob, __time64_t* pLo1, __time64_t* pHi1, __time64_t* pLo2, __time64_t* pHi2,
                        __time64_t* pTimes, int* pCount, int nSeconds, char cDirection, int nWindowKind,
                        CJobWork* pWork);

  // ---- searches around a placement (VelkCapacityCheck.cpp, VelkFindFreeTime.cpp, VelkFitJob.cpp):
  //      the backward capacity check, the free-time search in either direction, moving a
  //      job's intervals until all its resources have room, the nearest job boundary on the
  //      work area's resources and the time of a serial partner's sub-resource occupation
  //      (FitJobOnResources and FillResWeight are declared with the placement services above)
  int CheckCapacityBackward(const CTimeline& line, double dRequired, const __time64_t* pTimes, int nCount,
                            char cDirection, int* pConflict, int bWithInterruptions);
  int FindFreeTime(const CTimeline& line, double dRequired, long long nSeconds, int nPos, char cDirection,
                   __time64_t* pTime, _job** ppJob, int bWithInterruptions);
  int FindNearestJobBoundary(CJobWork* pWork, __time64_t tFrom, _job* pStartJob, char cDirection, __time64_t* pTime);
  __time64_t FindSerialPartnerTime(const char* pszRes, const char* pszLot, int nLotNo, int nJobNo, char cMarker1,
                                   char cMarker2, __time64_t t, char cDirection);
  // ---- next-resource constraints of sub-resources and a candidate's weighting figures
  //      (VelkNextRes.cpp, VelkResWeightFill.cpp)
  typedef std::vector<std::unique_ptr<CMapStringToPtr> > CResourceSetList;
  int CollectSubResourceConstraints(CJobWork* pWork, CResourceSetList& sets);
  int CheckSubResourceConstraints(CJobWork* pWork);
  // Loaded seconds of a resource, remembered for the candidates of the job in hand: its time
  // lines do not change while its candidates are placed and weighed.
  long long CandidateLoadedSeconds(const _job* pJob, const char* pszRes);
  struct CLoadedSecondsMemo {
    const _job* pJob = NULL;
    int nRound = 0;
    std::map<std::string, std::pair<const CTimeline*, std::pair<size_t, long long> > > values;
  } m_loadedMemo;
  int m_nCandidateRound = 0;  // raised by every expansion of a job's candidates

  // ---- services of the scheduling and edit subsystems (their own files replace the
  //      stand-ins of VelkPlanPending.cpp)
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
  int MoveMultiSubJob(const char* pJobs, const char* pTexts, int nCount, const char* pszCur, const char* pszNew);
  int MoveSubJob(const char* pszJob, const char* pszCur, char* pChanged, const char* pszNew);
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

  // ---- set-up times (VelkSetup.h; VelkSetupLookup.cpp, VelkSetupLargest.cpp,
  //      VelkSetupSummed.cpp, VelkSetupSubRes.cpp). Times of DANDORI and ABILITY rows are in
  //      the set-up unit; ComputeSetups answers seconds. pTimes[4]: the previous job's post
  //      set-up, the job's pre and post set-ups, the next job's pre set-up; pCodes[4] their
  //      codes; pBounds[2]: the latest time the previous job's sub-resources must be free and
  //      the earliest time the next job's become free (0 none). pAssign: the job's rows, row 0
  //      the main resource and nSubRes sub-resources after it (null: the job's own rows).
  //      Sides: 0 pre set-up (the code as next), 1 post set-up (the code as previous). A sum
  //      pair is (sum of BTIME, sum of FTIME); a sum answers 0 when a key matched, else -1.
  int BuildDandoriIndex();
  _dandori* FindDandori(const _resource* pRes, const char* pszKind, const char* pszPrev, const char* pszNext);
  _dandori* FindDandoriAt(const char* pszRes, const char* pszKind, const char* pszPrev, const char* pszNext);
  _dandori* FindDandoriOneSided(const _resource* pRes, const char* pszKind, const char* pszCode, int nSide);
  _dandori* FindSpecDandori(const _resource* pRes, const _item* pPrevItem, const _order* pPrevOrder,
                            const _item* pNextItem, const _order* pNextOrder);
  _dandori* FindSpecDandoriOneSided(const _resource* pRes, const _item* pItem, const _order* pOrder, int nSide);
  _dandori* FindSubResDandori(const _resource* pRes, int nSide, const _job* pOther, const _assignresource* pSubRows,
                              int nSubRes);
  _dandori* FindSubResDandoriOneSided(const _resource* pRes, int nSide, const _assignresource* pSubRows, int nSubRes);
  int SumDandori(const _resource* pRes, const char* pszKind, const char* pszPrev, const char* pszNext, int* pSum);
  int SumDandoriAt(const char* pszRes, const char* pszKind, const char* pszPrev, const char* pszNext, int* pSum);
  int SumDandoriOneSided(const _resource* pRes, const char* pszKind, const char* pszCode, int nSide, int* pSum);
  int SumSpecDandori(const _resource* pRes, const _item* pPrevItem, const _order* pPrevOrder, const _item* pNextItem,
                     const _order* pNextOrder, int* pSum);
  int SumSpecDandoriOneSided(const _resource* pRes, const _item* pItem, const _order* pOrder, int nSide, int* pSum);
  int SumSubResDandori(const _resource* pRes, int nSide, const _job* pOther, const _assignresource* pSubRows,
                       int nSubRes, int* pSum);
  int SumSubResDandoriOneSided(const _resource* pRes, int nSide, const _assignresource* pSubRows, int nSubRes,
                               int* pSum);
  static int GetFrontChangeTime(const _ability* pAbility);
  static int GetBackChangeTime(const _ability* pAbility);
  // Direction 0 backward (toward earlier jobs on the sub-resources), 1 forward.
  _dandori* CollectResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                             __time64_t tStart, CJobWork* pWork, __time64_t* pBound);
  _dandori* CollectResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                __time64_t tStart, CJobWork* pWork);
  void CollectNeighbourResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                 __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord);
  void CollectNeighbourResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                                    __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord);
  int SumResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes, __time64_t tStart,
                   CJobWork* pWork, int* pSum, __time64_t* pBound);
  int SumResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes, __time64_t tStart,
                      CJobWork* pWork, int* pSum);
  int SumNeighbourResSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                            __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord, int* pSum);
  int SumNeighbourResLotSetups(int nDirection, _job* pJob, const _assignresource* pRows, int nSubRes,
                               __time64_t tStart, CJobWork* pWork, CSubResDandori* pRecord, int* pSum);
  int ComputeSetups(const char* pszRes, _job* pJob, _job* pPrev, _job* pNext, int* pTimes, char (*pCodes)[9],
                    __time64_t* pBounds, const _assignresource* pAssign, int nSubRes, CJobWork* pWork);
  int ComputeSetupsLargest(const char* pszRes, _job* pJob, _job* pPrev, _job* pNext, int* pTimes,
                           char (*pCodes)[9], __time64_t* pBounds, const _assignresource* pAssign, int nSubRes,
                           CJobWork* pWork);
  int ComputeSetupsSummed(const char* pszRes, _job* pJob, _job* pPrev, _job* pNext, int* pTimes,
                          char (*pCodes)[9], __time64_t* pBounds, const _assignresource* pAssign, int nSubRes,
                          CJobWork* pWork);
  int ComputeWorkSetups(CJobWork* pWork);
  CDandoriIndex* m_pDandoriIndex = NULL;  // owned; built with the master indexes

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
  std::map<std::string, std::vector<_resource*> > m_mapResGroup;  // RESGROUPCODE -> rows in table order
  CMapStringToPtr m_mapSelectSpec;
  std::map<std::string, CNextResRows> m_mapNextRes;  // ITEMCODE$RESCODE
  std::map<std::string, CNextResRows> m_mapPrevRes;  // ITEMCODE$NEXTRESCODE
  CMapStringToPtr m_mapResource;
  CMapStringToPtr m_mapProcess;
  CMapProcessParam m_mapProcessParam;
  CMapStringToPtr m_mapBatchItem;
  typedef std::map<std::string, std::vector<_job*> > CJobGroupMap;
  CJobGroupMap m_mapJobPrefix;
  CJobGroupMap m_mapParentPrefix;
  CJobGroupMap m_mapItemJobs;
  int m_nPassFlags[7];
  char m_szOrderingCode[21];
  CString m_strMessage[VELK_MESSAGE_SLOTS];
  int m_nJobSpanSeconds = 0;     // the job being placed: its span in seconds,
  double m_dJobSpanAmount = 0;   // and the amount the quantity walkers consume
  int m_nEditFlag;
  int m_bBatchItemsExist;
  int m_bAssignResIndexed;
  CLsc m_lsc;                  // lot start constraints by waiting lot and item
  CLscb m_lscb;                // lot start constraints by the lot waited for
  CLotIndex* m_pLotIndex = NULL;  // lot index of the pass in progress (owned by the pass)

  // ---- time lines, item plans, relations and stock work area
  CTimelineMap m_mapTimeline;
  CTimelineEntrySet m_timelineEntries;  // owned entries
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

  // ---- assignment driver, lot-by-lot pass, lot direction and job order, re-placement
  //      requests and job collection (VelkAssign.cpp, VelkLotPass*.cpp, VelkLotDirection.cpp,
  //      VelkCollect.cpp). A job cursor is a JOB row index; -1 stands one row before the first.
  typedef std::map<_job*, __time64_t> CResumeMap;  // job to be placed again -> its start
  int AssignLots(int nMaterialCheck, int nFinalRun);
  int AssignProcessLotForward(int nMaterialCheck, int nFinalRun);
  int AssignDbr(int nMaterialCheck, int nFinalRun);
  int SwitchLotToForward(_lot* pLot, int* pCursor);
  int ReverseLotJobs(_job* pJob);
  int RelocateJobsByLot();
  int SkipDependentJobs(int* pCursor, int nLast, char cDirection);
  int CheckSerialOccupation(CJobWork* pWork);
  int ReplaceForWaitTime(CJobWork* pWork, int* pCursor, CResumeMap& resume);
  int ReplaceForRackLimit(CJobWork* pWork, int* pCursor);
  int ReplaceForSerialOccupation(CJobWork* pWork, int* pCursor);
  int FixJobsBeforeConfirmation(__time64_t tConfirm);
  int ReportWaitingLots(CLscControl& control, int nKind);
  // Takes a job off the plan: its time-line entries, its item plans (of its lot) and its result.
  void RemoveJobFromPlan(_job* pJob, bool bItemPlans = true);
  // After the rows [nFirst, nLast] of JOB were reversed in place: every row pointer the engine
  // keeps into that stretch is turned to the row that now holds the same job.
  void RemapReversedRows(int nFirst, int nLast);
  void CollectJobs();
  void SumCollectedQuantities(int nLog);
  void DistributeCollectedJobs();
  void FreeCollection();
  void RelinkCollectedJobs();
  // Lays the members of the group that starts at nPos within its planned representative.
  int DistributeCollectedJob(std::vector<CCollectJob*>& members, size_t nPos);
  static long long SumIntervalSeconds(const __time64_t* pTimes, int nCount);
  std::shared_ptr<CCollection> m_pCollection;     // batch members of the run (VelkCollect.h)
  std::shared_ptr<CLotIndex> m_pKeptLotIndex;     // lot index of the last pass, for the optimiser
  int m_nKeptLotCount = 0;
  // The kept entries find their LOT and ORDER rows again by these keys whenever a header is
  // attached: the host may have moved or rewritten those tables since the pass.
  struct CKeptLotKey {
    std::string strLot;
    int nLotNo;
    int nOrderRow;  // the ORDER row of the pass, -1 none
  };
  std::vector<CKeptLotKey> m_keptLotKeys;
  void KeepLotIndex(const CLotIndex* pEntries, int nCount);
  void RefreshKeptLots();
  mutable CLotRowIndex m_lotRows;  // FindLot

private:
  CTimeline* GetOrCreateTimeline(const std::string& res);
  void RecomputeAfterInsert(CTimeline& line, const _resourceplan& first, int nCount);
  void RecomputeItemPlan(CItemPlan& plan, size_t nFrom);
  void ClearItemPlanMap();
  void InsertSetupEntries(_job* pJob, const __time64_t* pTimes, int nCount, const char* pszMain, const char* pszSub);
  void RemoveSetupEntries(_job* pJob, const char* pszMainRes, __time64_t tStart, const char* pszMain,
                          const char* pszSub);
  void CommitNeighbourSetup(CJobWork* w, _job* pJob, bool bPost);
  void CommitSubResSetups(CJobWork* w, CMapJobCodeToSubDan& map, bool bPost);
  void CommitOwnEntries(CJobWork* w);
  double BookComponent(CJobWork* w, const _composition* c, const _item* pItem, std::vector<_itemplan>& buf);
  void CommitItemPlans(CJobWork* w);
  void CollectRelated(const _job* pJob, bool bChildren, std::vector<_job*>& out, bool& bGroup);
  int RelatedExtreme(const _job* pJob, int nKind, __time64_t* pTime, _job* pDest);
  void FillLink(WaitLink& l, _job* pRelated);
  int ResolveLinkResources(std::vector<WaitLink>& links);
  const CTimeline* WorkTimeline(const CJobWork* pWork) const;
  int StepWorkingSeconds(char cDirection, CJobWork* pWork, __time64_t t, int nCount, long long nUnit, __time64_t* pOut);
  void LogMissingPartner(const _itemplan& e);
  CVelkPlan(const CVelkPlan&) = delete;
  CVelkPlan& operator=(const CVelkPlan&) = delete;
  void BuildLogFolder();
  void BuildBatchItemMap();
  void BuildProcessMap();
};
