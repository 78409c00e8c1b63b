// VelkMrpWork.h - work records of the MRP and the small numeric and time helpers it shares
// with the scheduling code, with the orders its lists and sets are kept in.
#pragma once

#include "QVStore.h"
#include <string.h>
#include <vector>

// Owned heap copy of one LOT row; ordered by LOTCODE, then LOTNUMBER.
class CLotData {
public:
  explicit CLotData(const _lot& row);
  virtual ~CLotData();
  bool operator<(const CLotData& o) const;
  _lot* m_pLot;

private:
  CLotData(const CLotData&) = delete;
  CLotData& operator=(const CLotData&) = delete;
};

// Consolidation candidate: the job's lot, a copy of the job, the consolidation quantity.
// Ordered by the lot's EST, LOTCODE, LOTNUMBER, then PROCESSORDER of the job descending.
class CQtyLotPtr {
public:
  CQtyLotPtr(_lot* pLot, const _job& job, double dQty) : m_pLot(pLot), m_job(job), m_dQty(dQty) {}
  virtual ~CQtyLotPtr() {}
  virtual bool operator<(const CQtyLotPtr& o) const;
  _lot* m_pLot;
  _job m_job;
  double m_dQty;
};

// Owned heap copy of one 120-byte temporary calendar record of the calendar build.
class CTempOptCalData {
public:
  enum { RECORD_BYTES = 120 };
  explicit CTempOptCalData(const void* pRecord);
  virtual ~CTempOptCalData();
  unsigned char* m_pData;

private:
  CTempOptCalData(const CTempOptCalData&) = delete;
  CTempOptCalData& operator=(const CTempOptCalData&) = delete;
};

// A job with its process sequence (positions 10-12 of the job tag in RESERVE1). Ordered by
// sequence ascending, JOBNUMBER descending, PROCESSORDER ascending.
class CJobSeqPtr {
public:
  CJobSeqPtr(_job* pJob, void* pExtra);
  bool operator<(const CJobSeqPtr& o) const;
  _job* m_pJob;
  void* m_pExtra;  // the owner's data for the job (its ASSIGNRESOURCE list), or null
  int m_nSequence;
  char m_szSequence[4];
};

// Copy of an ITEMPLAN row with its ITEM row and, for the job entries of the intermediate stock
// allocation, its ORDER row, LOT row and job (each null otherwise); ordered by ITEMDATETIME.
// The surplus trimming keeps its running balance here and marks the job entries it weighed
// in the copy's RESQTY.
class CItemPlanPtr {
public:
  CItemPlanPtr(const _itemplan& row, _item* pItem, _job* pJob)
      : m_plan(row), m_pItem(pItem), m_nValue1(0), m_nValue2(0), m_pJob(pJob), m_pOrder(NULL), m_pLot(NULL),
        m_dBalance(0.0) {}
  bool operator<(const CItemPlanPtr& o) const { return m_plan.ITEMDATETIME < o.m_plan.ITEMDATETIME; }
  _itemplan m_plan;
  _item* m_pItem;
  int m_nValue1;  // set by the creator (intermediate stock allocation)
  int m_nValue2;
  _job* m_pJob;
  _order* m_pOrder;
  _lot* m_pLot;
  double m_dBalance;  // running stock balance after the entry (surplus trimming)
};

// A job with copies of its ASSIGNRESOURCE rows and its RESULT row.
class CJobResultEntry {
public:
  explicit CJobResultEntry(_job* pJob) : m_pJob(pJob), m_pResult(NULL), m_nCount1(0), m_nCount2(0) {}
  _job* m_pJob;
  std::vector<_assignresource> m_lstAsr;
  _result* m_pResult;
  int m_nCount1;
  int m_nCount2;
};

// A structure row with the ITEM row of its OUTITEMCODE (null when the item is missing).
struct CCompItemPair {
  _composition* pComp;
  _item* pOutItem;
};

// A work job of the MRP: a copy of the row and of its ASSIGNRESOURCE rows (copied deeply), and
// the input (structure row, item) pairs of its process. Ordered by PROCESSORDER, then JOBNUMBER.
class CMrpJob {
public:
  CMrpJob() : m_job() {}
  explicit CMrpJob(const _job& job) : m_job(job) {}
  bool operator<(const CMrpJob& o) const {
    if (m_job.PROCESSORDER != o.m_job.PROCESSORDER) return m_job.PROCESSORDER < o.m_job.PROCESSORDER;
    return m_job.JOBNUMBER < o.m_job.JOBNUMBER;
  }
  _job m_job;
  std::vector<_assignresource> m_lstAsr;
  std::vector<CCompItemPair> m_lstInputs;
};

// STOREHOUSE rows by RESULTDATETIME, then TYPE ("I" before "O" at the same time).
bool StorehouseLess(const _storehouse* a, const _storehouse* b);

// Zeroes a RESOURCEPLAN row and makes it a working-period entry.
void InitWorkPeriodRow(_resourceplan* pRow, const char* pszStatus, const char* pszRes, __time64_t tTime, double dRate,
                       double dTotal, const char* pszJob);
// "HH:MM": at most 3 characters before the colon and 3 after it, each read as a number.
void ParseHourMinute(const char* pszText, int* pHours, int* pMinutes);
// Clips [start, end] to the window; -1 when it lies outside or start > end.
int ClipPeriodToWindow(__time64_t tWinStart, __time64_t tWinEnd, __time64_t* pStart, __time64_t* pEnd);
// Greatest common divisor of two positive integers (0 when either is not positive).
long long GreatestCommonDivisor(long long a, long long b);
// The job tag of a job that has none: "*", blanks, "M", the process order as the sequence,
// kind marker "0" of a plain job.
void SetDefaultJobTag(_job& job);
