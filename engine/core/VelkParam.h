// VelkParam.h - the planning parameters of the engine.
//
// Design note
//   Every planning setting is a SCHEDULEPARAM row of the host (key NAME, value DATA) or a
//   PROCESSPARAM row (process-parameter code + key). CParam looks keys up over the host's
//   rows in place and computes the planning period; CAssignParam reads every key once at
//   construction into typed fields with their defaults; CMapProcessParam is the engine's hash
//   map over the PROCESSPARAM rows. A new CAssignParam is built at the start of every run,
//   edit and index build, so each run sees the rows as they are then.
//   Invariants:
//   P1. A look-up stops at the first row whose NAME equals the key exactly (USERNAME is not
//       compared); a missing key leaves the output untouched and answers -1.
//   P2. A field whose key is missing keeps its default; a key without a stated default
//       leaves its neutral value (0, 0.0 or empty).
//   P3. Text fields are filled without overflow and without splitting a double-byte
//       character; longer values are cut.
//   P4. Period times are local times with the system's daylight-saving rule; a time text
//       that does not form a valid date (year before 1900, month outside 1-12, day outside
//       1-31, hour above 23, minute or second above 59, or too short) is the time 0.
//   P5. The period, reference and confirm times are fixed when the object is built.
//   P6. Set 0 of the weights comes from the KP_ keys; set 1 from the PP_ keys of a process
//       parameter (CVelkPlan::SelectWeightSet); the current set index chooses what the
//       getters return.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include "QVStore.h"

// Reads "%Y/%m/%d %H:%M:%S" by position (invariant P4); FALSE and 0 when it is no date.
BOOL ParseTimeText(const char* pszText, __time64_t* pTime);

// The offset rule of the planning period: base time B moved by the month, week, day and
// hour texts (each absent when empty or starting with a blank).
__time64_t ApplyPeriodOffset(__time64_t tBase, const char* pszMonths, const char* pszWeeks,
                             const char* pszDays, const char* pszHours);

// Splits a time-bucket pattern text at ";" into 8-character patterns (at most 15) and
// stores an empty text after the last; -1 when the text does not start with 0, 1 or 2.
int ParseTimeBucketPatterns(const char* pszText, CString* pPatterns /* 16 */);
// Appends every piece to the array (followed by an empty text) and counts the leading run
// of 8-character pieces.
int ParseTimeBucketPatternList(const char* pszText, CStringArray& arrPatterns);

class CParam {
public:
  CParam(_scheduleparam* pRows, int nCount);
  virtual ~CParam();

  int GetInt(const char* pszKey, int* pValue) const;
  int GetString(const char* pszKey, char* pszValue, int nSize) const;
  int GetString(const char* pszKey, CString& strValue) const;
  int GetDouble(const char* pszKey, double* pValue) const;
  int SetIntValue(const char* pszKey, int nValue);
  int SetValue(const char* pszKey, const char* pszValue);
  // The time of the key's text, or of "2000/01/01 00:00:00" when the key is missing.
  int GetTimeValue(const char* pszKey, __time64_t* pTime) const;

  __time64_t GetReferenceTime() const;
  __time64_t GetPeriodStart() const;
  __time64_t GetPeriodEnd() const;
  __time64_t GetConfirmTime() const;

  _scheduleparam* m_pRows;
  int m_nCount;
  __time64_t m_tBuilt;  // the current time when the object was built (reference fall-back)

protected:
  _scheduleparam* FindRow(const char* pszKey) const;
  // KP_<prefix>SEL 2: absolute KP_<prefix>ABSDTM; otherwise the offset rule from tBase.
  __time64_t GetSelectedTime(const char* pszPrefix, __time64_t tBase) const;
};

class CAssignParam : public CParam {
public:
  CAssignParam(_scheduleparam* pRows, int nCount);
  ~CAssignParam() override;

  enum { PATTERNS = 16, SPEC_WEIGHTS = 8 };

  // ---- weights of the current set (invariant P6)
  double GetWgtKado() const { return m_dWgtKado[m_nWeightSet]; }
  double GetWgtKadoS() const { return m_dWgtKadoS[m_nWeightSet]; }
  double GetWgtDan() const { return m_dWgtDan[m_nWeightSet]; }
  double GetWgtRsc() const { return m_dWgtRsc[m_nWeightSet]; }
  double GetWgtRscS() const { return m_dWgtRscS[m_nWeightSet]; }
  double GetWgtGai() const { return m_dWgtGai[m_nWeightSet]; }
  double GetWgtTai() const { return m_dWgtTai[m_nWeightSet]; }
  double GetWgtLt() const { return m_dWgtLt[m_nWeightSet]; }
  double GetWgtPt() const { return m_dWgtPt[m_nWeightSet]; }
  double GetWgtMLot() const { return m_dWgtMLot[m_nWeightSet]; }
  double GetWgtMItm() const { return m_dWgtMItm[m_nWeightSet]; }
  double GetWgtSpec(int i) const { return (i >= 0 && i < SPEC_WEIGHTS) ? m_dWgtSpec[i][m_nWeightSet] : 0.0; }
  double GetWgtDueDate() const { return m_dWgtDueDate[m_nWeightSet]; }
  int GetWgtFixedRate() const { return m_nWgtFixedRate[m_nWeightSet]; }

  void SetWgtKado(double d, int nSet) { m_dWgtKado[nSet & 1] = d; }
  void SetWgtKadoS(double d, int nSet) { m_dWgtKadoS[nSet & 1] = d; }
  void SetWgtDan(double d, int nSet) { m_dWgtDan[nSet & 1] = d; }
  void SetWgtRsc(double d, int nSet) { m_dWgtRsc[nSet & 1] = d; }
  void SetWgtRscS(double d, int nSet) { m_dWgtRscS[nSet & 1] = d; }
  void SetWgtGai(double d, int nSet) { m_dWgtGai[nSet & 1] = d; }
  void SetWgtTai(double d, int nSet) { m_dWgtTai[nSet & 1] = d; }
  void SetWgtLt(double d, int nSet) { m_dWgtLt[nSet & 1] = d; }
  void SetWgtPt(double d, int nSet) { m_dWgtPt[nSet & 1] = d; }
  void SetWgtMLot(double d, int nSet) { m_dWgtMLot[nSet & 1] = d; }
  void SetWgtMItm(double d, int nSet) { m_dWgtMItm[nSet & 1] = d; }
  void SetWgtSpec(int i, double d, int nSet) { if (i >= 0 && i < SPEC_WEIGHTS) m_dWgtSpec[i][nSet & 1] = d; }
  void SetWgtDueDate(double d, int nSet) { m_dWgtDueDate[nSet & 1] = d; }
  void SetWgtFixedRate(int n, int nSet) { m_nWgtFixedRate[nSet & 1] = n; }

  int IsPegging() const { return m_nPegging; }
  int IsStockCheck() const { return m_nRetry == 1 ? 0 : m_nStockCndEnb; }
  int IsMaterialStockCheck() const { return m_nRetry == 1 ? 0 : m_nStockMtrCndEnb; }
  int GetTimeBucketPattern(CString& strPattern, int nIndex) const;
  int GetTimeBucketDateSep(CString& strSep) const;
  // KP_CUTDOWNMAXTIMESPAN: "" none; H/M/S prefix hours/minutes/seconds; else a number.
  void ParseCutDownSpan(const char* pszText);

  // ---- period and time buckets
  __time64_t m_tPeriodStart;
  __time64_t m_tPeriodEnd;
  char m_szTimeBucketDateSep[16];
  int m_nTimeBucketEnable;
  char m_szTimeBucketPatText[128];
  CString m_strTimeBucketPattern[PATTERNS];
  int m_nTimeBucketPatternCount;
  int m_nForcedPlacement = 0;  // 1 while a job is placed at a given time: no bucket or start-time rule
  // ---- lot selection and weights (two sets each, set 0 first)
  int m_nLotSel[5];
  int m_nLotSelOrder[5];
  double m_dWgtKado[2];
  double m_dWgtKadoS[2];
  double m_dWgtDan[2];
  double m_dWgtRsc[2];
  double m_dWgtRscS[2];
  double m_dWgtGai[2];
  double m_dWgtTai[2];
  double m_dWgtLt[2];
  double m_dWgtPt[2];
  double m_dWgtMLot[2];
  double m_dWgtMItm[2];
  double m_dWgtSpec[SPEC_WEIGHTS][2];
  double m_dWgtDueDate[2];
  int m_nWgtFixedRate[2];
  // ---- switches, units and scheduling options
  int m_nScdBwToFwEnb;
  int m_nStockMtrCndEnb;
  int m_nPegging;
  int m_nStockCndEnb;
  int m_nStockCalEnb;
  int m_nSResCndEnb;
  int m_nResCndEnb;
  int m_nShedCndEnb;
  int m_nCnfrmEnb;
  __time64_t m_tConfirm;
  int m_nNumSpecInvValueOn;
  double m_dNumSpecInvValue;
  int m_nDanTimeUnit;   // seconds per set-up time unit: 3600, 60 or 1
  int m_nWaitTimeUnit;  // seconds per wait time unit
  char m_cJobSep;
  int m_nResPlanCreate;
  int m_nDanSameCodeEnb;
  int m_nSsEarlyChildSel;
  int m_nScdOverStackEnb;
  int m_nTimeBktDanContinue;
  int m_nStFinDan;
  int m_nD2pSuspendDisable;
  int m_nPriScdLKnd;
  int m_nFailFixedJobMsg;
  char m_szDbrSortParam[16];
  int m_nDbrBufSpan;  // seconds
  int m_nRsltCntNumD;
  int m_nPriScdLSortMsg;
  int m_nBckwrdIvTryCStrtMd;
  int m_nAssgRdUpMd;
  int m_nFwrdFcrblMd;
  int m_nFwrdAllctJbDlyDdt;
  int m_nAssgPrdctEnd;
  int m_nSetupCalcKind;
  int m_nCutDown;
  int m_nCutDownSpanKind;  // 0 none, 1 plain number, 2 hours/minutes/seconds
  double m_dCutDownSpan;   // seconds
  double m_dProductionRate;
  // ---- stock demand, batches, dialogs and developer counters
  int m_nDemandSpan;
  __time64_t m_tDemandStartDate;
  int m_nDemandDaySpan;
  int m_nDemandForward;
  int m_nDemandSDateOffset;
  int m_nDemandDDateOffset;
  int m_nDemandPrOffset;
  char m_szDemandGroup[16];
  int m_nBatchKikanSel;
  int m_nBatchModifiedJobQty;
  int m_nBatchMode;
  int m_nSelectDlgDef;
  int m_nSelectDlgShow;
  int m_nOverlapDanSE;
  int m_nRscNoUseDueDateMR;
  int m_nRscNoUseDueDateML;
  int m_nWeightSet;           // 0 or 1
  char m_szProcParamCode[20]; // code of the weight set in force
  int m_nRetry;               // 1 while a lot is placed a second time the other way
  int m_nDbrPhase;
  char m_szDebugJobCode[64];
  int m_nDebugLotCount;
  int m_nDebugLotIncrement;
  int m_nDebugJobCount;
  int m_nDebugJobIncrement;
  int m_nDebugDbrPhaseNo;
  int m_nDebugFProcNo;
  int m_nDebugBProcNo;
  char m_szDebugProcJobCode[64];
  int m_nDebugProcLotCount;
  int m_nDebugProcLotIncrement;
  int m_nEnableNextRes;
  int m_nResultAfterWaitTime;
  int m_nPriScdWgtLtInclDan;
  int m_nPriScdWgtTaiNoInclCal;
  int m_nWaitTimeCtlSpan;
  int m_nCopyAbiCmt2Job;
  int m_nCustom;
  int m_nTarvenso;
  int m_nRetryCount;
  double m_dTolerance;
  char m_szForcedProcParamCode[40];

private:
  void ReadPeriodAndBuckets();
  void ReadWeights();
  void ReadSwitches();
  void ReadOptions();
  void ReadDemandAndDeveloper();
  int IntOr(const char* pszKey, int nDefault) const;
  double DoubleOr(const char* pszKey, double dDefault) const;
};

// PROCESSPARAM rows by PROCESSPARAMCODE + "$$" + DATANAME.
class CMapProcessParam : public CMapStringToPtr {
public:
  CMapProcessParam() : CMapStringToPtr(10) {}
  ~CMapProcessParam() override;

  // Empties the map and enters every row (hash table sized at 1.2 times the rows).
  void Build(_processparam* pRows, int nCount);

  // code + "$$" + key, with index + 1 appended when index >= 0; -1 / -1.0 when absent.
  int GetInt(const char* pszKey, const char* pszCode, int nIndex) const;
  double GetDouble(const char* pszKey, const char* pszCode, int nIndex) const;
  _processparam* Find(const char* pszKey, const char* pszCode, int nIndex) const;

  int GetLotSel(int nIndex, const char* pszCode) const;
  int GetLotSelOrder(int nIndex, const char* pszCode) const;
  int GetRoundUnit(int nIndex, const char* pszCode) const;
  int GetRoundValue(int nIndex, const char* pszCode) const;
  int GetWeightEnable(const char* pszCode) const;
};
