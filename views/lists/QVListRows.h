// QVListRows.h - the rows the computed plan lists show, made from the plan without a window:
// the unassigned jobs, the late lots, the job pairs whose manufacturing times are reversed
// against their parent or child, and the totals per process over a period. A list view
// (CQPlanUncrackV, CQDelayLotV, CQInConsistencyV, CQProcessAmountV) builds them through these
// classes from the document's tables; a test or a benchmark builds them from its own arrays.
//
// Design note
//   Every computed list is sized by the rows it found, never by a table's capacity: reversed
//   pairs reach twice the jobs, process totals as many rows as processes met.
//   The reversed pairs find the jobs their codes name in the job table itself (CQCodeJoin,
//   no lookup per job through the index): the last record of a code, which is what the plan
//   job index built from the table holds; the index is asked only after a hash collision.
//   Invariants (each class's CheckInvariants):
//   L1. Unassigned rows are jobs of the source, in table order, each with ASSIGNFLAG not '1'
//       and QTY > 0; no other job of the source is missing from them.
//   L2. Late-lot rows are lots in table order with LOTENDDATETIME > 0, EST > 0 and
//       LOTENDDATETIME > EST; the order part is the order of the lot's code or all zero; the
//       lateness is (LOTENDDATETIME - EST) / 3600.
//   L3. Reversed-pair rows hold distinct (earlier, later) job-code pairs; in each the later
//       job starts or ends before the earlier one, and the differences are
//       (earlier - later) / 3600 of the starts and of the ends.
//   L4. Process-total rows hold distinct process codes; every row has a job count above 0,
//       a resource count at most its job count, and averages equal to sums / job count.
#pragma once

#include <afx.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QVCodeJoin.h"
#include "QVFormLists.h"
#include "QVRecords.h"

#pragma pack(push, 1)
// A late lot: the lot, the order under the lot's code (zero when none), the lateness in hours.
struct QVLateLotRow {
  _lot lot;
  _order order;
  double dLateness;
};
// A reversed pair: the lot of the earlier job, the earlier and the later job, and the start
// and end differences in hours (earlier - later).
struct QVReversedPairRow {
  _lot lot;
  _job earlier;
  _job later;
  double dStartDiff;
  double dEndDiff;
};
// The totals of one process.
struct QVProcessAmountRow {
  char PROCESSCODE[17];
  char PROCESSNAME[33];
  int RESCOUNT;
  int JOBCOUNT;
  double QTYSUM;
  double TIMESUM;
  double STAYSUM;
  double QTYAVG;
  double TIMEAVG;
  double STAYAVG;
  char RESERVE1[17];
  char RESERVE2[17];
  char RESERVE3[17];
};
#pragma pack(pop)

// What the computations read. Lookups: job code -> _job (the plan job index), "LOTCODE$N" ->
// _lot (the master lot index). The log gets the day-log lines of missing records.
struct QVListSource {
  const _job* pJobs = NULL;
  int nJobs = 0;
  const _lot* pLots = NULL;
  int nLots = 0;
  const _order* pOrders = NULL;
  int nOrders = 0;
  const _process* pProcesses = NULL;
  int nProcesses = 0;
  const _assignresource* pAssign = NULL;
  int nAssign = 0;
  CMapStringToPtr* pJobIndex = NULL;
  CMapStringToPtr* pLotIndex = NULL;
  std::function<void(LPCSTR)> log;
};

// A field's text (up to its first zero, at most the field).
template <size_t N>
std::string QVFieldStr(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::string(field, n);
}

class CQUnassignedRows {
public:
  void Build(const QVListSource& src);
  const std::vector<const _job*>& Rows() const { return m_rows; }
  BOOL CheckInvariants(const QVListSource& src) const;

private:
  std::vector<const _job*> m_rows;
};

class CQLateLotRows {
public:
  void Build(const QVListSource& src);
  const std::vector<QVLateLotRow>& Rows() const { return m_rows; }
  BOOL CheckInvariants() const;

private:
  std::vector<QVLateLotRow> m_rows;
};

class CQReversedPairRows {
public:
  void Build(const QVListSource& src);
  const std::vector<QVReversedPairRow>& Rows() const { return m_rows; }
  BOOL CheckInvariants() const;

private:
  const _job* FindJob(const QVListSource& src, const char (&code)[47], size_t nQuery) const;
  void CheckPair(const QVListSource& src, const _job& a, const _job& b);
  std::vector<QVReversedPairRow> m_rows;
  typedef std::pair<const char (*)[47], const char (*)[47]> Pair;  // (earlier, later) job codes
  struct PairHash {
    size_t operator()(const Pair& p) const;
  };
  struct PairEqual {
    bool operator()(const Pair& a, const Pair& b) const;
  };
  std::unordered_set<Pair, PairHash, PairEqual> m_keys;  // the pairs listed
  CQCodeJoin m_join;                       // job codes: kept between builds
};

// The period and unit of the process totals.
struct QVProcessPeriod {
  __time64_t tStart = -1;  // -1 open
  __time64_t tEnd = -1;
  int nDateUnit = 0;  // 0 minutes, 1 hours, 2 days; other values count as 0
};

// The parameters the period is computed from (read from the parameter store by the view).
struct QVProcessParams {
  int nDateUnit = 0;
  int nStartSel = 0;
  __time64_t tStartAbs = 0;
  CString strStartOfs[4];  // months, weeks, days, hours
  int nEndSel = 0;
  __time64_t tEndAbs = 0;
  CString strEndOfs[4];
  int nBaseSel = 1;
  __time64_t tBaseAbs = 0;
  int nPlanStartSel = 1;
  __time64_t tPlanStartAbs = 0;
  CString strPlanStartOfs[4];
};

// The period: base point, plan start, start and end (swapped when both set and reversed).
// An end relative to an open start stays open.
QVProcessPeriod QVComputeProcessPeriod(const QVProcessParams& p, __time64_t tOpenTime, __time64_t tNow);

class CQProcessAmountRows {
public:
  void Build(const QVListSource& src, const QVProcessPeriod& period);
  const std::vector<QVProcessAmountRow>& Rows() const { return m_rows; }
  BOOL CheckInvariants() const;
  // Whether a job from s to e meets the period (open bounds pass their side).
  static BOOL Meets(__time64_t s, __time64_t e, __time64_t S, __time64_t E);

private:
  // A build touches each job a fixed number of times whatever the plan's size: the steps
  // (jobs by code less its last five characters) are numbered in order of first appearance
  // through code sets that point into the records, and their jobs, child lists and resource
  // pairs lie in flat arrays indexed by those numbers (no allocation per job).
  void CollectSteps(const QVListSource& src);
  void NumberSteps(const QVListSource& src);
  void LayOutSteps();
  void LayOutStepsByRank();
  void SumRows(const QVListSource& src);
  long long StayTime(int nStep) const;
  BOOL IsTaken(const _job& j) const;
  BOOL StepExtremes(int nStep, const _job*& pFirst, const _job*& pLast) const;
  size_t StepSize(int nStep) const { return m_stepBegin[nStep + 1] - m_stepBegin[nStep]; }

  std::vector<QVProcessAmountRow> m_rows;
  const QVListSource* m_pSource = NULL;  // while building
  QVProcessPeriod m_period;
  QVCodeSet m_stepKeys;                  // step key -> step number
  std::vector<size_t> m_stepBegin;       // step s: m_stepJobs[m_stepBegin[s], m_stepBegin[s + 1])
  std::vector<const _job*> m_stepJobs;   // by JOBNUMBER - 1 within each step; gaps are NULL
  std::vector<size_t> m_childBegin;      // step s as parent: m_childSteps[m_childBegin[s], ...[s + 1])
  std::vector<int> m_childSteps;         // the steps of the first jobs of its child steps
  // Working storage of a build, kept for the next one: a view builds again on every refresh,
  // and fresh arrays of a large plan cost a page fault per page on first use.
  std::vector<const _job*> m_taken;      // the taken jobs in table order
  std::vector<int> m_stepOf;             // the step of each taken job
  std::vector<size_t> m_fill;            // sizes, then fill positions, per step
  // Whether the steps' job numbers are too large for places by number (they cannot all be
  // 1..n within their steps, a damaged or hostile table): each step then holds its taken
  // jobs in order of job number, one place each.
  bool m_bByRank = false;
  size_t m_nTableJobs = 0;  // the jobs of the table the last build read
  std::vector<std::pair<int, int>> m_links;  // (parent step, child step) in table order
};
