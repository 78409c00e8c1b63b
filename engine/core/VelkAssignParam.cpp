// VelkAssignParam.cpp - CAssignParam: every planning key read once into typed fields.
// The reading order follows the field tables: period, buckets, lot selection, weights,
// switches, units, options, demand, batches, dialogs, developer counters.
#include "VelkParam.h"
#include "VelkText.h"
#include <stdlib.h>
#include <ctype.h>
#include <limits.h>

namespace {
// Seconds per unit of the set-up and wait times: 0 hours, 2 seconds, anything else minutes.
int UnitFactor(int nUnit) { return nUnit == 0 ? 3600 : nUnit == 2 ? 1 : 60; }
}  // namespace

// The neutral values must be in place before the readers run: many of them call GetInt or
// GetString straight on the field and ignore the result, so a key that writes nothing leaves the
// value set here.
CAssignParam::CAssignParam(_scheduleparam* pRows, int nCount) : CParam(pRows, nCount) {
  // Every field starts neutral (invariant P2); the readers below apply the defaults.
  m_tPeriodStart = m_tPeriodEnd = 0;
  memset(m_szTimeBucketDateSep, 0, sizeof m_szTimeBucketDateSep);
  m_nTimeBucketEnable = 0;
  memset(m_szTimeBucketPatText, 0, sizeof m_szTimeBucketPatText);
  m_nTimeBucketPatternCount = 0;
  memset(m_nLotSel, 0, sizeof m_nLotSel);
  memset(m_nLotSelOrder, 0, sizeof m_nLotSelOrder);
  // Clears all weights as one block, from m_dWgtKado through the second element of
  // m_nWgtFixedRate. This depends on the declaration order in the class: a weight moved outside
  // that range would stay uninitialised, and any member placed inside it is overwritten with
  // zeros.
  memset(m_dWgtKado, 0, (char*)(m_nWgtFixedRate + 2) - (char*)m_dWgtKado);
  m_nScdBwToFwEnb = m_nStockMtrCndEnb = m_nPegging = m_nStockCndEnb = m_nStockCalEnb = 0;
  m_nSResCndEnb = m_nResCndEnb = m_nShedCndEnb = m_nCnfrmEnb = 0;
  m_tConfirm = 0;
  m_nNumSpecInvValueOn = 0;
  m_dNumSpecInvValue = 0.0;
  m_nDanTimeUnit = m_nWaitTimeUnit = 60;
  m_cJobSep = ':';
  // Fields read through IntOr or DoubleOr get their default a second time in the readers, and that
  // one wins. A default changed only here has no effect on them.
  m_nResPlanCreate = 1;
  m_nDanSameCodeEnb = m_nSsEarlyChildSel = m_nScdOverStackEnb = 0;
  m_nTimeBktDanContinue = m_nStFinDan = m_nD2pSuspendDisable = 1;
  m_nPriScdLKnd = 1;
  m_nFailFixedJobMsg = 0;
  memset(m_szDbrSortParam, 0, sizeof m_szDbrSortParam);
  // One day in seconds, the same as the reader's defaults of span 1 and unit 3 give.
  m_nDbrBufSpan = 86400;
  m_nRsltCntNumD = m_nPriScdLSortMsg = m_nBckwrdIvTryCStrtMd = m_nAssgRdUpMd = m_nFwrdFcrblMd = 0;
  m_nFwrdAllctJbDlyDdt = 1;
  m_nAssgPrdctEnd = m_nSetupCalcKind = m_nCutDown = m_nCutDownSpanKind = 0;
  m_dCutDownSpan = 0.0;
  m_dProductionRate = 100.0;
  m_nDemandSpan = 0;
  m_tDemandStartDate = 0;
  m_nDemandDaySpan = m_nDemandForward = m_nDemandSDateOffset = m_nDemandDDateOffset = m_nDemandPrOffset = 0;
  memset(m_szDemandGroup, 0, sizeof m_szDemandGroup);
  m_nBatchKikanSel = m_nBatchModifiedJobQty = 0;
  m_nBatchMode = 1;
  m_nSelectDlgDef = 2;
  m_nSelectDlgShow = 1;
  m_nOverlapDanSE = m_nRscNoUseDueDateMR = m_nRscNoUseDueDateML = 0;
  // None of the readers below sets m_nWeightSet, m_szProcParamCode, m_nRetry, m_nDbrPhase or
  // m_szForcedProcParamCode; they leave the constructor with these values.
  m_nWeightSet = 0;
  memset(m_szProcParamCode, 0, sizeof m_szProcParamCode);
  m_nRetry = 0;
  m_nDbrPhase = 0;
  memset(m_szDebugJobCode, 0, sizeof m_szDebugJobCode);
  m_nDebugLotCount = m_nDebugJobCount = m_nDebugDbrPhaseNo = m_nDebugFProcNo = m_nDebugBProcNo = 0;
  m_nDebugLotIncrement = m_nDebugJobIncrement = m_nDebugProcLotIncrement = 1;
  memset(m_szDebugProcJobCode, 0, sizeof m_szDebugProcJobCode);
  m_nDebugProcLotCount = 0;
  m_nEnableNextRes = 1;
  m_nResultAfterWaitTime = m_nPriScdWgtLtInclDan = 0;
  m_nPriScdWgtTaiNoInclCal = 1;
  m_nWaitTimeCtlSpan = m_nCopyAbiCmt2Job = m_nCustom = m_nTarvenso = 0;
  m_nRetryCount = 8;
  m_dTolerance = 0.000005;
  memset(m_szForcedProcParamCode, 0, sizeof m_szForcedProcParamCode);

  ReadPeriodAndBuckets();
  ReadWeights();
  ReadSwitches();
  ReadOptions();
  ReadDemandAndDeveloper();
}

CAssignParam::~CAssignParam() {}

// The result of GetInt is not looked at: the default survives only as long as GetInt leaves v
// alone for a key it cannot read.
int CAssignParam::IntOr(const char* pszKey, int nDefault) const {
  int v = nDefault;
  GetInt(pszKey, &v);
  return v;
}

double CAssignParam::DoubleOr(const char* pszKey, double dDefault) const {
  double v = dDefault;
  GetDouble(pszKey, &v);
  return v;
}

void CAssignParam::ReadPeriodAndBuckets() {
  m_tPeriodStart = GetPeriodStart();
  m_tPeriodEnd = GetPeriodEnd();
  // Read before the bucket switch is tested, because the relative wait rules use the separator
  // whether or not buckets are on.
  GetString("KP_TIMEBKTDATESEP", m_szTimeBucketDateSep, sizeof m_szTimeBucketDateSep);
  GetInt("KP_TIMEBKTENB", &m_nTimeBucketEnable);
  if (m_nTimeBucketEnable != 1) return;
  GetString("KP_TIMEBKTPATSEP", m_szTimeBucketPatText, sizeof m_szTimeBucketPatText);
  int n = ParseTimeBucketPatterns(m_szTimeBucketPatText, m_strTimeBucketPattern);
  // Without a usable pattern the buckets are switched off again, so an enable value of 1 goes
  // together with a count above 0.
  if (n <= 0) {
    m_nTimeBucketPatternCount = 0;
    m_nTimeBucketEnable = 0;
  } else {
    m_nTimeBucketPatternCount = n;
  }
}

void CAssignParam::ReadWeights() {
  // The longest key built here, KP_PRISCDLOTSELORDER5, needs 22 bytes with its terminator.
  char key[40];
  for (int i = 0; i < 5; i++) {
    sprintf(key, "KP_PRISCDLOTSEL%d", i + 1);
    GetInt(key, &m_nLotSel[i]);
    sprintf(key, "KP_PRISCDLOTSELORDER%d", i + 1);
    GetInt(key, &m_nLotSelOrder[i]);
  }
  // From here on only element 0 of each weight is filled from the keys; m_nWgtFixedRate[1], for
  // one, keeps the 0 from the constructor.
  GetDouble("KP_PRISCDWGTKADO", &m_dWgtKado[0]);
  GetDouble("KP_PRISCDWGTKADO_S", &m_dWgtKadoS[0]);
  GetDouble("KP_PRISCDWGTDAN", &m_dWgtDan[0]);
  GetDouble("KP_PRISCDWGTRSC", &m_dWgtRsc[0]);
  m_dWgtRscS[0] = DoubleOr("KP_PRISCDWGTRSC_S", 0.0);
  GetDouble("KP_PRISCDWGTGAI", &m_dWgtGai[0]);
  GetDouble("KP_PRISCDWGTTAI", &m_dWgtTai[0]);
  GetDouble("KP_PRISCDWGTLT", &m_dWgtLt[0]);
  GetDouble("KP_PRISCDWGTPT", &m_dWgtPt[0]);
  GetDouble("KP_PRISCDWGTMLOT", &m_dWgtMLot[0]);
  GetDouble("KP_PRISCDWGTMITM", &m_dWgtMItm[0]);
  for (int i = 0; i < SPEC_WEIGHTS; i++) {
    sprintf(key, "KP_PRISCDWGSPEC%d", i + 1);
    GetDouble(key, &m_dWgtSpec[i][0]);
  }
  GetDouble("KP_PRISCDWGTDUEDATE", &m_dWgtDueDate[0]);
  GetInt("KP_PRISCDWGTFIXEDRATE", &m_nWgtFixedRate[0]);
}

void CAssignParam::ReadSwitches() {
  GetInt("KP_SCDBWTOFWENB", &m_nScdBwToFwEnb);
  GetInt("KP_STOCKCALENB", &m_nStockCalEnb);
  // The four switches below count only while stock calculation is 1. Otherwise they are forced to
  // 0, whatever the rows say.
  if (m_nStockCalEnb == 1) {
    GetInt("KP_STOCKMTRCNDENB", &m_nStockMtrCndEnb);
    GetInt("KP_PEGGING", &m_nPegging);
    GetInt("KP_STOCKCNDENB", &m_nStockCndEnb);
    m_nShedCndEnb = IntOr("KP_SHEDCNDENB", 0);
  } else {
    m_nStockMtrCndEnb = m_nPegging = m_nStockCndEnb = m_nShedCndEnb = 0;
  }
  GetInt("KP_RESCNDENB", &m_nResCndEnb);
  GetInt("KP_SRESCNDENB", &m_nSResCndEnb);
  GetInt("KP_CNFRMENB", &m_nCnfrmEnb);
  // The confirm time stays 0 unless confirmation is on, so m_tConfirm alone does not tell whether
  // a time was given.
  if (m_nCnfrmEnb == 1) m_tConfirm = GetConfirmTime();
  CString sep;
  // A missing key keeps ':', while a key with empty text gives '\0'. Of a longer text only the
  // first character counts.
  if (GetString("KP_JOBSEPSTR", sep) == 0) m_cJobSep = sep.IsEmpty() ? '\0' : sep[0];
  m_nDanTimeUnit = UnitFactor(IntOr("KP_DANTIMEUNIT", 1));
  m_nWaitTimeUnit = UnitFactor(IntOr("KP_WAITTIMEUNIT", 1));
  CString inv;
  // A separate switch is needed because 0.0 can itself be the marker; text that is no number also
  // yields 0.0. MatchSelectionSpec compares attribute values and limits with it to recognise the
  // ones not given.
  if (GetString("KP_NUMSPECINVVALUE", inv) == 0 && !inv.IsEmpty()) {
    m_nNumSpecInvValueOn = 1;
    m_dNumSpecInvValue = strtod(inv, NULL);
  }
}

void CAssignParam::ReadOptions() {
  m_nResPlanCreate = IntOr("KP_RESPLANCREATE", 1);
  m_nDanSameCodeEnb = IntOr("KP_DANSAMECODEENB", 0);
  m_nSsEarlyChildSel = IntOr("KP_SSEARLYCHILDSEL", 0);
  m_nScdOverStackEnb = IntOr("KP_SCDOVERSTACKENB", 0);
  m_nTimeBktDanContinue = IntOr("KP_TIMEBKTDANCONTINUE", 1);
  m_nStFinDan = IntOr("KP_STFINDAN", 1);
  m_nD2pSuspendDisable = IntOr("KP_D2PSUSPENDDISABLE", 1);
  m_nPriScdLKnd = IntOr("KP_PRISCDLKND", 1);
  // The second spelling of the key is tried only if the first cannot be read; if both fail the
  // value is 0.
  if (GetInt("KP_FAILFIXEDJOBMSG", &m_nFailFixedJobMsg) != 0) m_nFailFixedJobMsg = IntOr("KP_FAILFIXJOBMSG", 0);
  GetString("KP_DBRSORTPARAM", m_szDbrSortParam, sizeof m_szDbrSortParam);
  int nSpanUnit = IntOr("KP_DBRBUFSPANUNIT", 3);
  int nFactor = nSpanUnit == 1 ? 60 : nSpanUnit == 2 ? 3600 : 86400;
  // Multiplied in 64 bits and then limited to the int range. A span of 2 with unit 2 gives 7200;
  // 30000 days would be 2592000000 seconds, too many for an int, and become INT_MAX.
  long long span = (long long)IntOr("KP_DBRBUFSPAN", 1) * nFactor;
  m_nDbrBufSpan = span > INT_MAX ? INT_MAX : span < INT_MIN ? INT_MIN : (int)span;
  m_nRsltCntNumD = IntOr("KP_RSLTCNTNUMD", 0);
  m_nPriScdLSortMsg = IntOr("KP_PRISCDLSORTMSG", 0);
  m_nBckwrdIvTryCStrtMd = IntOr("KP_BCKWRDIVTRYCSTRTMD", 0);
  m_nAssgRdUpMd = IntOr("KP_ASSGRDUPMD", 0);
  m_nFwrdFcrblMd = IntOr("KP_FWRDFCRBLMD", 0);
  m_nFwrdAllctJbDlyDdt = IntOr("KP_FWRDALLCTJBDLYDDT", 1);
  m_nAssgPrdctEnd = IntOr("KP_ASSGPRDCTEND", 0);
  m_nSetupCalcKind = IntOr("KP_SETUPCALCKIND", 0);
  m_nCutDown = IntOr("KP_CUTDOWN", 0);
  CString span2;
  GetString("KP_CUTDOWNMAXTIMESPAN", span2);
  // Must follow the reading of KP_CUTDOWN, since a span that is empty or not above 0 sets
  // m_nCutDown back to 0.
  ParseCutDownSpan(span2);
  // A percentage. A value not above 0 is stored as read; CalcCapabilityTime then reckons with 100
  // instead.
  m_dProductionRate = DoubleOr("KP_PRODUCTIONRATE", 100.0);
}

void CAssignParam::ReadDemandAndDeveloper() {
  m_nDemandSpan = IntOr("KP_DEMANDSPAN", 0);
  // No default is passed here, so a missing key relies on the 0 set in the constructor.
  GetTimeValue("KP_DEMANDSTARTDATE", &m_tDemandStartDate);
  m_nDemandDaySpan = IntOr("KP_DEMANDDAYSPAN", 0);
  m_nDemandForward = IntOr("KP_DEMANDFOWARD", 0);
  m_nDemandSDateOffset = IntOr("KP_DEMANDSDATEOFFSET", 0);
  m_nDemandDDateOffset = IntOr("KP_DEMANDDDATEOFFSET", 0);
  m_nDemandPrOffset = IntOr("KP_DEMANDPRIOFFSET", 0);
  GetString("KP_DEMANDGROUP", m_szDemandGroup, sizeof m_szDemandGroup);
  m_nBatchKikanSel = IntOr("KP_BATCHKIKANSEL", 0);
  m_nBatchModifiedJobQty = IntOr("KP_BATCHMODIFIEDJOBQTY", 0);
  m_nBatchMode = IntOr("KP_BATCHMODE", 1);
  m_nSelectDlgDef = IntOr("GT_SELECTDLGDEF", 2);
  m_nSelectDlgShow = IntOr("GT_SELECTDLGSHOW", 1);
  m_nOverlapDanSE = IntOr("KP_OVERLAPDAN_SE", 0);
  m_nRscNoUseDueDateMR = IntOr("GT_RSCNOUSEDUEDATE_MR", 0);
  m_nRscNoUseDueDateML = IntOr("GT_RSCNOUSEDUEDATE_ML", 0);
  GetString("KP_DEBUGJOBCODE", m_szDebugJobCode, sizeof m_szDebugJobCode);
  m_nDebugLotCount = IntOr("KP_DEBUGLOTCOUNT", 0);
  m_nDebugLotIncrement = IntOr("KP_DEBUGLOTINCREMENT", 1);
  m_nDebugJobCount = IntOr("KP_DEBUGJOBCOUNT", 0);
  m_nDebugJobIncrement = IntOr("KP_DEBUGJOBINCREMENT", 1);
  m_nDebugDbrPhaseNo = IntOr("KP_DEBUGDBRPHASENO", 0);
  m_nDebugFProcNo = IntOr("KP_DEBUGFPROCNO", 0);
  m_nDebugBProcNo = IntOr("KP_DEBUGBPROCNO", 0);
  GetString("KP_DEBUGPROCJOBCODE", m_szDebugProcJobCode, sizeof m_szDebugProcJobCode);
  m_nDebugProcLotCount = IntOr("KP_DEBUGPROCLOTCOUNT", 0);
  m_nDebugProcLotIncrement = IntOr("KP_DEBUGPROCLOTINCREMENT", 1);
  m_nEnableNextRes = IntOr("KP_ENABLENEXTRES", 1);
  m_nResultAfterWaitTime = IntOr("KP_RESULTAFTERWAITTIME", 0);
  m_nPriScdWgtLtInclDan = IntOr("KP_PRISCDWGTLTINCLDAN", 0);
  m_nPriScdWgtTaiNoInclCal = IntOr("KP_PRISCDWGTTAINOINCLCAL", 1);
  m_nWaitTimeCtlSpan = IntOr("KP_WAITTIMECTLSPAN", 0);
  m_nCopyAbiCmt2Job = IntOr("KP_COPYABICMT2JOB", 0);
  m_nCustom = IntOr("CUSTOM", 0);
  m_nTarvenso = IntOr("TARVENSO", 0);
  m_nRetryCount = IntOr("KP_RETRYCOUNT", 8);
  m_dTolerance = DoubleOr("KP_TOLERANCE", 0.000005);
}

// A leading H, M or S in either case makes the number a time in seconds, kind 2: "H1.5" gives
// 5400. A bare number is kept as it is, kind 1: "20" gives 20.0. What the two kinds mean is left
// to the users of m_nCutDownSpanKind.
void CAssignParam::ParseCutDownSpan(const char* pszText) {
  const char* p = pszText ? pszText : "";
  double v = 0.0;
  int nKind = 0;
  if (*p != '\0') {
    // The cast matters for bytes of 0x80 and above: as negative char values they would be outside
    // what toupper accepts.
    char c = (char)toupper((unsigned char)*p);
    if (c == 'H' || c == 'M' || c == 'S') {
      double unit = c == 'H' ? 3600.0 : c == 'M' ? 60.0 : 1.0;
      v = strtod(p + 1, NULL) * unit;
      nKind = 2;
    } else {
      v = strtod(p, NULL);
      nKind = 1;
    }
  }
  // Kind, span and switch are reset together, so cut-down never stays on with a span of 0 or less.
  if (v <= 0.0) {
    m_nCutDownSpanKind = 0;
    m_dCutDownSpan = 0.0;
    m_nCutDown = 0;
    return;
  }
  m_nCutDownSpanKind = nKind;
  m_dCutDownSpan = v;
}

int CAssignParam::GetTimeBucketPattern(CString& strPattern, int nIndex) const {
  // As unsigned, a negative index becomes a huge number, so one comparison rejects both ends and
  // leaves 0 to 14. An unused pattern also answers -1, and strPattern is then left as it was.
  if ((unsigned)nIndex > 14u || m_strTimeBucketPattern[nIndex].IsEmpty()) return -1;
  strPattern = m_strTimeBucketPattern[nIndex];
  return 0;
}

// Answers 0 even when no separator was configured; the caller has to look at the text itself.
int CAssignParam::GetTimeBucketDateSep(CString& strSep) const {
  strSep = m_szTimeBucketDateSep;
  return 0;
}
