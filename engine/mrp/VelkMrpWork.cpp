// VelkMrpWork.cpp - the MRP's work records and shared helpers.
#include "VelkMrpWork.h"
#include "VelkText.h"
#include <stdlib.h>

// The header deletes copying, because two objects holding the same m_pLot would each free it.
CLotData::CLotData(const _lot& row) : m_pLot(new _lot(row)) {}
CLotData::~CLotData() { delete m_pLot; }

bool CLotData::operator<(const CLotData& o) const {
  int r = strcmp(m_pLot->LOTCODE, o.m_pLot->LOTCODE);
  return r != 0 ? r < 0 : m_pLot->LOTNUMBER < o.m_pLot->LOTNUMBER;
}

bool CQtyLotPtr::operator<(const CQtyLotPtr& o) const {
  if (m_pLot->EST != o.m_pLot->EST) return m_pLot->EST < o.m_pLot->EST;
  int r = strcmp(m_pLot->LOTCODE, o.m_pLot->LOTCODE);
  if (r != 0) return r < 0;
  if (m_pLot->LOTNUMBER != o.m_pLot->LOTNUMBER) return m_pLot->LOTNUMBER < o.m_pLot->LOTNUMBER;
  // This last comparison is reversed: within one lot, process 3 sorts before process 1.
  return m_job.PROCESSORDER > o.m_job.PROCESSORDER;
}

CTempOptCalData::CTempOptCalData(const void* pRecord) : m_pData(new unsigned char[RECORD_BYTES]) {
  memcpy(m_pData, pRecord, RECORD_BYTES);
}
CTempOptCalData::~CTempOptCalData() { delete[] m_pData; }

CJobSeqPtr::CJobSeqPtr(_job* pJob, void* pExtra) : m_pJob(pJob), m_pExtra(pExtra), m_nSequence(0) {
  // The three characters come without a terminator, so one is added before atol reads them; "007"
  // gives 7 and blanks give 0.
  memcpy(m_szSequence, pJob->RESERVE1 + 10, 3);
  m_szSequence[3] = '\0';
  m_nSequence = (int)atol(m_szSequence);
}

bool CJobSeqPtr::operator<(const CJobSeqPtr& o) const {
  if (m_nSequence != o.m_nSequence) return m_nSequence < o.m_nSequence;
  if (m_pJob->JOBNUMBER != o.m_pJob->JOBNUMBER) return m_pJob->JOBNUMBER > o.m_pJob->JOBNUMBER;
  return m_pJob->PROCESSORDER < o.m_pJob->PROCESSORDER;
}

bool StorehouseLess(const _storehouse* a, const _storehouse* b) {
  if (a->RESULTDATETIME != b->RESULTDATETIME) return a->RESULTDATETIME < b->RESULTDATETIME;
  return strcmp(a->TYPE, b->TYPE) < 0;
}

void InitWorkPeriodRow(_resourceplan* pRow, const char* pszStatus, const char* pszRes, __time64_t tTime, double dRate,
                       double dTotal, const char* pszJob) {
  // What is not set below stays zero, so JOBCODE is empty when pszJob is null.
  memset(pRow, 0, sizeof *pRow);
  pRow->TYPE[0] = 'W';
  pRow->STATUS[0] = pszStatus ? pszStatus[0] : '\0';
  VelkCopyText(pRow->RESCODE, sizeof pRow->RESCODE, pszRes);
  pRow->RESDATETIME = tTime;
  pRow->RESQTY = dRate;
  pRow->TOTALQTY = dTotal;
  if (pszJob) VelkCopyText(pRow->JOBCODE, sizeof pRow->JOBCODE, pszJob);
}

void ParseHourMinute(const char* pszText, int* pHours, int* pMinutes) {
  // The fourth, zeroed byte ends the text after three characters. "1234:05" gives 123 and 5, "8"
  // without a colon gives 8 and 0, and a null text gives 0 and 0.
  char hh[4] = {}, mm[4] = {};
  const char* p = pszText ? pszText : "";
  int i = 0;
  while (*p && *p != ':' && i < 3) hh[i++] = *p++;
  while (*p && *p != ':') p++;  // characters beyond three are not read
  if (*p == ':') {
    p++;
    for (i = 0; *p && i < 3; i++) mm[i] = *p++;
  }
  *pHours = (int)atol(hh);
  *pMinutes = (int)atol(mm);
}

int ClipPeriodToWindow(__time64_t tWinStart, __time64_t tWinEnd, __time64_t* pStart, __time64_t* pEnd) {
  // Both ends count as inside: with a window of 100 to 200, a period of 50 to 100 is accepted and
  // becomes 100 to 100. On -1 the caller's times are unchanged.
  if (*pStart > *pEnd || *pStart > tWinEnd || *pEnd < tWinStart) return -1;
  if (*pStart < tWinStart) *pStart = tWinStart;
  if (*pEnd > tWinEnd) *pEnd = tWinEnd;
  return 0;
}

long long GreatestCommonDivisor(long long a, long long b) {
  if (a <= 0 || b <= 0) return 0;
  // Euclid's method: 12 and 18 go through (18, 12), (12, 6) and (6, 0) to 6. When a is the
  // smaller, the first pass just swaps the two.
  while (b != 0) {
    long long t = a % b;
    a = b;
    b = t;
  }
  return a;
}
