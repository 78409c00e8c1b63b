// VelkPlan.cpp - the engine object: construction, attach, growth requests and the small
// services the other engine parts call.
#include "VelkPlan.h"
#include "VelkText.h"
#include <math.h>

// The fixed-flag tests read the result bit by bit: 1 quantity, 2 resource, 4 time. '5' means
// quantity and time are fixed; a blank or empty flag gives 0, nothing fixed.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

CVelkPlan::CVelkPlan()
    : m_pMasterHeader(NULL), m_pPlanHeader(NULL), m_pJobByLot(NULL), m_nJobByLotCount(0),
      m_pJobByLotProc(NULL), m_nJobByLotProcCount(0), m_pJobByCode(NULL), m_nJobByCodeCount(0),
      m_pAbilityIndex(NULL), m_nAbilityCount(0), m_pItemIndex(NULL), m_nItemCount(0), m_pOrderIndex(NULL),
      m_nOrderCount(0), m_pResultIndex(NULL), m_nResultCount(0), m_pProcessIndex(NULL), m_nProcessCount(0),
      m_pParam(NULL), m_nOperation(VELK_OP_NONE), m_nLogCategory(-1), m_bLog(1), m_nRunMode(VELK_MODE_INFINITE),
      m_nPlannedLots(0), m_bQuiet(0), m_bPlanIndexesBuilt(0), m_bMasterIndexesBuilt(0), m_nFlags(1),
      m_bSetupDataExists(0), m_bAbilityReserveExists(0), m_mapResource(10), m_mapProcess(10),
      m_mapBatchItem(10), m_nEditFlag(0), m_bBatchItemsExist(0), m_bAssignResIndexed(0) {
  m_nPassCounter[0] = m_nPassCounter[1] = 0;
  memset(m_nPassFlags, 0, sizeof m_nPassFlags);
  memset(m_szOrderingCode, 0, sizeof m_szOrderingCode);
  // All lines of one start of the library go to the file of its start date.
  m_log.SetFileName(CTime::GetCurrentTime().Format("%Y%m%d.log"));
}

CVelkPlan::~CVelkPlan() {
  // Switched off first, so that freeing the indexes below writes no log lines.
  m_bLog = 0;
  FreeMasterIndexes();
  FreePlanIndexes();
  delete m_pJobByLot;
  m_pJobByLot = NULL;
  delete m_pParam;
  m_pParam = NULL;
}

void CVelkPlan::AttachMasterHeader(_velkmheader* pHeader) {
  m_pMasterHeader = pHeader;
  // Without a control block the earlier copy of the flags stays in force.
  if (pHeader != NULL && pHeader->pControl != NULL) m_nFlags = pHeader->pControl->nFlags;
  RefreshKeptLots();
}

void CVelkPlan::AttachPlanHeader(_velkdheader* pHeader) {
  m_pPlanHeader = pHeader;
  RefreshKeptLots();
}

// Answers -1 without a header or callback; otherwise the host's own result is passed through.
int CVelkPlan::RequestMasterTableGrowth(const char* pszTable, int nRows) {
  if (m_pMasterHeader == NULL || m_pMasterHeader->pfnGrow == NULL) return -1;
  return m_pMasterHeader->pfnGrow(pszTable, nRows);
}

int CVelkPlan::RequestTableGrowth(const char* pszTable, int nRows) {
  if (m_pPlanHeader == NULL || m_pPlanHeader->pfnGrow == NULL) return -1;
  return m_pPlanHeader->pfnGrow(pszTable, nRows);
}

void CVelkPlan::ClearJobResult(_job* pJob) {
  // A job fixed in time keeps its start, because that is the given value; its end and durations
  // are cleared like those of any other job.
  if (!IsTimeFixed(pJob->FIXEDFLAG[0])) pJob->JOBSTART = 0;
  pJob->JOBEND = 0;
  pJob->PRODUCTTIME = 0;
  pJob->INTSTART = pJob->INTEND = 0;
  pJob->INTTIME = 0;
  pJob->INTBSTART = pJob->INTBEND = 0;
  pJob->INTBTIME = 0;
  // From here on VelkJobAssigned reports the job as not placed.
  VelkCopyText(pJob->ASSIGNFLAG, sizeof pJob->ASSIGNFLAG, "0");
}

void CVelkPlan::ResetAssignedResources(_assignresource* pFirst, int nCount) {
  for (int i = 0; i < nCount; i++) {
    char code[16];
    // Each row gets a placeholder by position, "~0", "~1" and so on, so the cleared rows of one
    // call keep different codes.
    sprintf(code, "~%d", i);
    VelkCopyText(pFirst[i].RESCODE, sizeof pFirst[i].RESCODE, code);
    pFirst[i].RESTYPE[0] = '\0';
    pFirst[i].RESQTY = 0.0;
  }
}

int CVelkPlan::Beep(UINT nType) {
  // Silent only when the log is off and the type is 0; a beep with another type always sounds.
  if (m_bLog != 0 || nType != 0) return MessageBeep(nType);
  return 0;
}

void CVelkPlan::AddChangedResource(char* pBuffer, const char* pszRes) {
  if (pBuffer == NULL || pszRes == NULL) return;
  char code[VELK_CHANGED_ENTRY_BYTES];
  VelkCopyText(code, sizeof code, pszRes);
  // The first empty entry ends the search, so the buffer must be zeroed before its first use and
  // filled without gaps; a code behind a gap would not be seen as a duplicate.
  for (int i = 0; i < VELK_CHANGED_ENTRIES; i++) {
    char* pEntry = pBuffer + i * VELK_CHANGED_ENTRY_BYTES;
    if (pEntry[0] == '\0') {
      memcpy(pEntry, code, sizeof code);
      return;
    }
    if (strncmp(pEntry, code, VELK_CHANGED_ENTRY_BYTES) == 0) return;
  }
  // All 1024 entries in use: the code is left out (a full buffer tells the reader so).
}

void CVelkPlan::AddChangedResourcesOfJob(char* pBuffer, const char* pszJob) {
  if (pBuffer == NULL || pszJob == NULL) return;
  // Reads the engine's own copies of the job's resource rows; a job without any adds nothing.
  CAssignResRows* pRows = m_assignRes.Find(pszJob, (int)strlen(pszJob));
  if (pRows == NULL) return;
  for (_assignresource* p : *pRows) AddChangedResource(pBuffer, p->RESCODE);
}

double CVelkPlan::QtyRemainder(double a, double b) {
  if (b == 0.0) return 0.0;
  // The remainder takes the sign of a: 7.5 by 2 gives 1.5, -7.5 by 2 gives -1.5. Anything smaller
  // than a millionth counts as 0, so rounding noise does not cost RoundToMultiple an extra step.
  double r = a - b * trunc(a / b);
  return (r > -0.000001 && r < 0.000001) ? 0.0 : r;
}

double CVelkPlan::RoundToMultiple(double dValue, double dStep, int nMode) {
  if (dStep <= 0.0) return dValue;
  // With a step of 4, 10 gives 2 whole steps, so 8; in mode 1 the remainder 2 adds a step and
  // gives 12, and -10 gives -12.
  double n = trunc(dValue / dStep);
  if (nMode == 1) {
    double r = QtyRemainder(dValue, dStep);
    if (r > 0.0) n += 1.0;
    else if (r < 0.0) n -= 1.0;
  }
  return dStep * n;
}
