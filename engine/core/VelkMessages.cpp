// VelkMessages.cpp - three small services every pass, placement and edit uses: numbered
// message texts loaded into the engine object's message slots, the progress output into the
// host's status block, and the developer limits with their counters.
#include "VelkPlan.h"
#include "VelkText.h"
#include <limits.h>

// ---- message slots ---------------------------------------------------------------------
LPCSTR CVelkPlan::LoadMessage(UINT nID, int nSlot) {
  if (nSlot < 0 || nSlot >= VELK_MESSAGE_SLOTS) nSlot = 0;
  // An id the table lacks leaves the slot's earlier text in place.
  CString text;
  if (text.LoadString(nID)) m_strMessage[nSlot] = text;
  return m_strMessage[nSlot];
}

// ---- progress --------------------------------------------------------------------------
// The progress program reads the block inside the master header's mapping (at its fixed
// offset), so the engine writes there and not through the block address, which is only an
// address of the host's process.
_velkstatus* CVelkPlan::StatusBlock() const { return m_pMasterHeader ? &m_pMasterHeader->status : NULL; }

void CVelkPlan::SetProgress(const char* pszText, int nCount, int nPosition) {
  _velkstatus* s = StatusBlock();
  if (s == NULL) return;
  VelkCopyText(s->szProgress, VELK_PROGRESS_JOB_OFFSET, pszText);
  s->nProgressCount = nCount;
  s->nProgressPercent = nPosition;
}

void CVelkPlan::SetProgressText(const char* pszText, int nPosition) {
  _velkstatus* s = StatusBlock();
  if (s == NULL) return;
  if (pszText != NULL) VelkCopyText(s->szProgress, VELK_PROGRESS_JOB_OFFSET, pszText);
  if (nPosition > 0) s->nProgressPercent = nPosition;
}

void CVelkPlan::SetProgressJob(const char* pszJob) {
  _velkstatus* s = StatusBlock();
  if (s == NULL) return;
  VelkCopyText(s->szProgress + VELK_PROGRESS_JOB_OFFSET, (int)sizeof s->szProgress - VELK_PROGRESS_JOB_OFFSET, pszJob);
}

// ---- developer limits ------------------------------------------------------------------
// An optimiser run evaluates whole plans; a limit left set by a developer would cut every
// evaluation short, so the limits read as off there.
bool CVelkPlan::DebugLimitsOff() const { return m_pParam == NULL || m_nRunMode == VELK_MODE_OPTIMISE; }

int CVelkPlan::GetDebugLotCount() const { return DebugLimitsOff() ? 0 : m_pParam->m_nDebugLotCount; }
int CVelkPlan::GetDebugJobCount() const { return DebugLimitsOff() ? 0 : m_pParam->m_nDebugJobCount; }
const char* CVelkPlan::GetDebugJobCode() const { return DebugLimitsOff() ? "" : m_pParam->m_szDebugJobCode; }
int CVelkPlan::GetDebugDbrPhaseNo() const { return DebugLimitsOff() ? 0 : m_pParam->m_nDebugDbrPhaseNo; }
int CVelkPlan::GetDebugForwardProcNo() const { return DebugLimitsOff() ? 0 : m_pParam->m_nDebugFProcNo; }
int CVelkPlan::GetDebugBackwardProcNo() const { return DebugLimitsOff() ? 0 : m_pParam->m_nDebugBProcNo; }
const char* CVelkPlan::GetDebugProcJobCode() const { return DebugLimitsOff() ? "" : m_pParam->m_szDebugProcJobCode; }

namespace {
// count + increment, never below 0 and never wrapping.
int AdvancedCount(int nCount, int nIncrement) {
  long long v = (long long)nCount + nIncrement;
  return v < 0 ? 0 : v > INT_MAX ? INT_MAX : (int)v;
}
}  // namespace

int CVelkPlan::WriteParamValue(const char* pszKey, const char* pszValue) {
  if (m_pParam == NULL || m_pParam->SetValue(pszKey, pszValue) != 0) return -1;
  if (_velkslot* s = Slot<_scheduleparam>()) s->nModified = 1;
  return 0;
}

void CVelkPlan::AdvanceDebugCounters(int nPassKind) {
  if (m_pParam == NULL) return;
  char text[16];
  if (nPassKind == 2) {
    // The process-lot pass reads its lot limit in every run kind, so it advances in all.
    if (m_pParam->m_nDebugProcLotCount <= 0) return;
    m_pParam->m_nDebugProcLotCount = AdvancedCount(m_pParam->m_nDebugProcLotCount, m_pParam->m_nDebugProcLotIncrement);
    sprintf(text, "%d", m_pParam->m_nDebugProcLotCount);
    WriteParamValue("KP_DEBUGPROCLOTCOUNT", text);
    return;
  }
  if (nPassKind == 3) return;
  if (GetDebugLotCount() > 0) {
    m_pParam->m_nDebugLotCount = AdvancedCount(m_pParam->m_nDebugLotCount, m_pParam->m_nDebugLotIncrement);
    sprintf(text, "%d", m_pParam->m_nDebugLotCount);
    WriteParamValue("KP_DEBUGLOTCOUNT", text);
  }
  if (GetDebugJobCount() > 0) {
    m_pParam->m_nDebugJobCount = AdvancedCount(m_pParam->m_nDebugJobCount, m_pParam->m_nDebugJobIncrement);
    sprintf(text, "%d", m_pParam->m_nDebugJobCount);
    WriteParamValue("KP_DEBUGJOBCOUNT", text);
  }
}

int CVelkPlan::WriteDebugJobCode(const char* pszJob) { return WriteParamValue("KP_DEBUGJOBCODE2E", pszJob ? pszJob : ""); }
