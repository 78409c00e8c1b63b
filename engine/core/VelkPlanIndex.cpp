// VelkPlanIndex.cpp - when and how the engine object builds and frees its indexes, the
// index-build exports and the MRP step of the planning runs.
#include "VelkPlan.h"
#include "AfxBlockCache.h"
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdlib.h>

namespace {
UINT HashSize(int nRows, int nExtra = 0) { return (UINT)(nRows * 1.2) + nExtra + 1; }

// Every resume and planning run frees the indexes of the last and builds them again at about
// the same sizes. The thread that builds them keeps up to this much of what it freed (the
// layer's default is a few megabytes), so a large plan's arrays come back from its own cache
// instead of fresh system memory faulted in page by page; an optimiser worker, which keeps
// everything, keeps its own bound.
const size_t kKeptIndexBytes = (size_t)256 << 20;
void KeepFreedIndexes() { AfxBlockCacheRaiseThreadBudget(kKeptIndexBytes); }
#define VELK_FIELD(rec, f) VelkFieldCString((rec).f, (int)sizeof((rec).f))
}  // namespace

int CVelkPlan::RenewParam() {
  delete m_pParam;
  m_pParam = NULL;
  try {
    m_pParam = new CAssignParam(Rows<_scheduleparam>(), Count<_scheduleparam>());
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  m_waitTime.m_pParam = m_pParam;  // the wait-time object never keeps the old instance
  return m_pParam ? 0 : -1;
}

void CVelkPlan::BuildMasterIndexes(int /*nMask: everything is built*/) {
  KeepFreedIndexes();
  m_mapProcessParam.Build(Rows<_processparam>(), Count<_processparam>());
  if (m_nFlags & QV_FLAG_DATACHANGED) {
    FreeMasterIndexes();
    m_nFlags &= ~QV_FLAG_DATACHANGED;
  }
  if (m_bMasterIndexesBuilt) return;
  BuildItemParams();
  BuildAbilityIndex();
  SortItems();
  SortOrders();
  if (m_pResultIndex == NULL && Count<_result>() > 0) SortResults();
  BuildResourceMap();
  BuildSetupMaps();
  BuildNextResourceMaps();
  LoadLotConstraints();
  BuildProcessMap();
  if (Count<_process>() > 0) SortProcesses();
  BuildBatchItemMap();
  m_bMasterIndexesBuilt = 1;
}

// An abandoned scheduling (Abandoned) stops inside the job groups and the resource copies,
// the long steps on a large plan, and leaves no plan index built.
void CVelkPlan::BuildPlanIndexes(int /*nMask: everything is built*/) {
  if (m_bPlanIndexesBuilt) return;
  KeepFreedIndexes();
  if (BuildJobGroups(0) == 0 && !Abandoned()) SortJobsByCode();
  if (!Abandoned()) IndexAssignResources();
  if (Abandoned()) {
    m_bPlanIndexesBuilt = 1;
    FreePlanIndexes();
    return;
  }
  m_nPlannedLots = 0;
  _lot* pLots = Rows<_lot>();
  for (int i = 0, n = Count<_lot>(); i < n; i++)
    if (pLots[i].ENABLEDLOT[0] == 'Y') m_nPlannedLots++;
  if (m_pResultIndex == NULL && Count<_result>() > 0) SortResults();
  m_bPlanIndexesBuilt = 1;
}

void CVelkPlan::FreeMasterIndexes() {
  if (!m_bMasterIndexesBuilt) return;
  FreeItemParams();
  delete[] m_pAbilityIndex;
  delete[] m_pItemIndex;
  delete[] m_pOrderIndex;
  delete[] m_pResultIndex;
  delete[] m_pProcessIndex;
  m_pAbilityIndex = NULL;
  m_pItemIndex = NULL;
  m_pOrderIndex = NULL;
  m_abilityCodes.Clear();
  m_itemCodes.Clear();
  m_orderCodes.Clear();
  m_pResultIndex = NULL;
  m_pProcessIndex = NULL;
  m_nAbilityCount = m_nItemCount = m_nOrderCount = m_nResultCount = m_nProcessCount = 0;
  FreeResourceMap();
  FreeSetupMaps();
  FreeNextResourceMaps();
  m_mapProcess.RemoveAll();
  m_mapBatchItem.RemoveAll();
  FreeLotConstraints();
  m_bMasterIndexesBuilt = 0;
}

void CVelkPlan::FreePlanIndexes() {
  if (!m_bPlanIndexesBuilt) return;
  delete[] m_pJobByLotProc;
  delete[] m_pJobByCode;
  m_pJobByLotProc = NULL;
  m_pJobByCode = NULL;
  m_nJobByLotProcCount = m_nJobByCodeCount = 0;
  m_mapJobPrefix.clear();
  m_mapParentPrefix.clear();
  m_mapItemJobs.clear();
  FreeAssignResourceIndex();
  delete[] m_pResultIndex;
  m_pResultIndex = NULL;
  m_nResultCount = 0;
  m_bPlanIndexesBuilt = 0;
}

int CVelkPlan::NewIndex() {
  if (RenewParam() != 0) return -1;
  BuildMasterIndexes(65535);
  BuildPlanIndexes(65535);
  return 0;
}

int CVelkPlan::DeleteIndex() {
  FreeMasterIndexes();
  FreePlanIndexes();
  return 0;
}

int CVelkPlan::CreateJobData(int nFlag) {
  DWORD dwStart = GetTickCount();
  int nResult = -1;
  {
    CVelkMrp mrp(m_pMasterHeader, m_pPlanHeader);
    mrp.SetLogFileName(GetLogFileName());
    mrp.m_nLogCategory = m_nLogCategory;
    mrp.m_nOperation = VELK_OP_MRP;
    nResult = mrp.RunMrp(nFlag);
  }
  int nSavedOp = m_nOperation;
  m_nOperation = VELK_OP_MRP;
  WriteLog(LoadMessage(IDS_VELK_ELAPSED, 0), (double)(DWORD)(GetTickCount() - dwStart) / 1000.0);
  m_nOperation = nSavedOp;
  return nResult;
}

// ---- maps of the master-index build ----------------------------------------------------
void CVelkPlan::BuildProcessMap() {
  m_mapProcess.RemoveAll();
  int n = Count<_process>();
  if (n <= 0) return;
  m_mapProcess.InitHashTable(HashSize(n));
  _process* p = Rows<_process>();
  for (int i = 0; i < n; i++) m_mapProcess.SetAt(VELK_FIELD(p[i], PROCESSCODE), &p[i]);
}

void CVelkPlan::BuildBatchItemMap() {
  m_mapBatchItem.RemoveAll();
  m_bBatchItemsExist = 0;
  int n = Count<_item>();
  if (n <= 0) return;
  m_mapBatchItem.InitHashTable(HashSize(n, 10));
  _item* p = Rows<_item>();
  for (int i = 0; i < n; i++) {
    if (p[i].BATCH[0] == ' ' || p[i].BATCH[0] == '\0') continue;
    m_mapBatchItem.SetAt(VELK_FIELD(p[i], ITEMCODE), &p[i]);
    m_bBatchItemsExist = 1;
  }
}

_resource* CVelkPlan::FindResource(const char* pszRes) const {
  void* p = NULL;
  return (pszRes && m_mapResource.Lookup(pszRes, p)) ? static_cast<_resource*>(p) : NULL;
}

_process* CVelkPlan::FindProcess(const char* pszProcess) const {
  void* p = NULL;
  return (pszProcess && m_mapProcess.Lookup(pszProcess, p)) ? static_cast<_process*>(p) : NULL;
}

BOOL CVelkPlan::IsBottleneckProcess(const char* pszProcess) const {
  _process* p = FindProcess(pszProcess);
  return p != NULL && p->PROCESSNECK[0] == 'Y' && p->PROCESSNECK[1] == '\0';
}

int CVelkPlan::GetProcessRank(const char* pszProcess) const {
  _process* p = FindProcess(pszProcess);
  return p ? atoi(VELK_FIELD(*p, RESERVE1)) : 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
