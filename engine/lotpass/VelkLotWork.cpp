// VelkLotWork.cpp - the figures the lot keys are made of: the jobs of a lot, their related
// jobs, remaining work and times, candidate texts, progress and fixed-flag texts, stock at
// a time, rounding into buckets, and the finish and start estimates of a lot.
#include "VelkLotJobs.h"
#include "VelkLotIndex.h"
#include "VelkMbText.h"
#include "VelkRes.h"
#include <algorithm>
#include <set>
#include <stdlib.h>

namespace {
// Both tolerances are compared with job quantities, not with times: an unplaced related job whose
// QTY is at or below the tolerance is passed over instead of holding up the answer.
const double kStartTolerance = 0.000005;
const double kEndTolerance = 0.00005;

// Bit 1 says that the job's child is the single job named in CHILDJOBCODE, bit 2 the same for
// PARENTJOBCODE. With the bit clear, the related jobs come from the plan's groups.
int FlagBits(const _job* p) { return HexDigitValue(p->RESERVE1[13]); }

// Result state of a job: 0 no result, else the STATUS character.
char ResultState(const CVelkPlan& plan, const _job* p, _result** ppResult = NULL) {
  _result* r = plan.FindResult(VELK_LOT_FIELD(*p, JOBCODE));
  if (ppResult) *ppResult = r;
  // A result row with an empty STATUS gives a blank, so that it stays distinct from 0, no row at
  // all. Callers then treat it as neither 'N' nor 'C', and it adds no remaining work.
  return r ? (r->STATUS[0] ? r->STATUS[0] : ' ') : 0;
}
}  // namespace

// ---- jobs of a lot -----------------------------------------------------------------------
_job* VelkFindLotFirstJob(const CVelkPlan& plan, const char* pszLot, int nLotNo) {
  if (pszLot == NULL) return NULL;
  // The pass's job-by-lot index: the job at position 0 of the lot.
  if (plan.m_pJobByLot != NULL && plan.m_nJobByLotFilled > 0) return plan.FindLotJob(pszLot, nLotNo, 0);
  // Without the pass's job-by-lot index: the lot's entries of the job-by-lot-and-process
  // index, the one standing first in the JOB table.
  if (plan.m_pJobByLotProc == NULL) return NULL;
  // Lower-bound search by lot code, then lot number. It needs the index sorted in that order under
  // VELK_LOT_TEXT_CMP, and leaves lo at the first entry not below the wanted lot, which may belong
  // to another lot.
  CJobIndex* p = plan.m_pJobByLotProc;
  int lo = 0, hi = plan.m_nJobByLotProcCount;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    const _job* j = p[mid].m_pJob;
    int r = VELK_LOT_TEXT_CMP(j->LOTCODE, pszLot);
    if (r < 0 || (r == 0 && j->LOTNUMBER < nLotNo))
      lo = mid + 1;
    else
      hi = mid;
  }
  // The entries point into one JOB table, so the lowest address is the earliest row. The whole run
  // of the lot has to be walked because index order need not be table order.
  _job* pBest = NULL;
  for (int i = lo; i < plan.m_nJobByLotProcCount && VelkJobInLot(p[i].m_pJob, pszLot, nLotNo); i++)
    if (pBest == NULL || p[i].m_pJob < pBest) pBest = p[i].m_pJob;
  return pBest;
}

CVelkLotJobs::CVelkLotJobs(const CVelkPlan& plan, const char* pszLot, int nLotNo)
    : m_pFirst(VelkFindLotFirstJob(plan, pszLot, nLotNo)), m_pEnd(plan.Rows<_job>() + plan.Count<_job>()),
      m_strLot(pszLot ? pszLot : ""), m_nLotNo(nLotNo) {}

CVelkLotJobs::CVelkLotJobs(const CVelkPlan& plan, _job* pFirst, const char* pszLot, int nLotNo)
    : m_pFirst(pFirst), m_pEnd(plan.Rows<_job>() + plan.Count<_job>()), m_strLot(pszLot ? pszLot : ""),
      m_nLotNo(nLotNo) {
  // A first job handed in by the caller is taken only if it lies before the table end and belongs
  // to the lot; otherwise the walk is empty. A job from the middle of the lot is accepted and the
  // walk starts there.
  if (m_pFirst != NULL && (m_pFirst >= m_pEnd || !VelkJobInLot(m_pFirst, m_strLot, m_nLotNo))) m_pFirst = NULL;
}

// Steps to the neighbouring row, so it relies on the jobs of a lot standing together in the JOB
// table. The first row of another lot ends the walk, and the end test comes first so that no row
// past the table is read.
_job* CVelkLotJobs::Next(const _job* p) const {
  _job* q = const_cast<_job*>(p) + 1;
  return (q < m_pEnd && VelkJobInLot(q, m_strLot, m_nLotNo)) ? q : NULL;
}

// ---- related jobs --------------------------------------------------------------------------
bool VelkChildJobs(const CVelkPlan& plan, const _job* pJob, std::vector<_job*>& jobs) {
  // Emptied before any test, so a false return always leaves an empty list and nothing from an
  // earlier call.
  jobs.clear();
  if (pJob == NULL) return false;
  if (FlagBits(pJob) & 1) {
    _job* p = plan.FindJob(VELK_LOT_FIELD(*pJob, CHILDJOBCODE));
    if (p == NULL) return false;
    jobs.push_back(p);
    return true;
  }
  const CJobList* pGroup = plan.RelatedJobGroup(pJob, true);
  if (pGroup == NULL) return false;
  jobs.assign(pGroup->begin(), pGroup->end());
  // An empty group counts as no group, which Extreme later turns into -2.
  return !jobs.empty();
}

// Mirror of VelkChildJobs with one more early exit: a job without a PARENTJOBCODE has no parents,
// whatever its flag bits say.
bool VelkParentJobs(const CVelkPlan& plan, const _job* pJob, std::vector<_job*>& jobs) {
  jobs.clear();
  if (pJob == NULL || pJob->PARENTJOBCODE[0] == '\0') return false;
  if (FlagBits(pJob) & 2) {
    _job* p = plan.FindJob(VELK_LOT_FIELD(*pJob, PARENTJOBCODE));
    if (p == NULL) return false;
    jobs.push_back(p);
    return true;
  }
  const CJobList* pGroup = plan.RelatedJobGroup(pJob, false);
  if (pGroup == NULL) return false;
  jobs.assign(pGroup->begin(), pGroup->end());
  return !jobs.empty();
}

namespace {
// The common rule of the extremes: which related jobs count, and which hold the answer up.
template <class Better>
int Extreme(const std::vector<_job*>& jobs, bool bGroup, double dTolerance, bool bEnd, bool bFixedUnplacedBlocks,
            __time64_t* pTime, Better better) {
  // Returns -2 when the answer is held up or there are no related jobs, -1 when none of them
  // counted, and 0 with the time. pTime is written only on 0, so callers must test the result
  // before using it.
  if (!bGroup) return -2;
  bool bFound = false;
  __time64_t best = 0;
  for (const _job* p : jobs) {
    bool bFixed = VelkJobTimeFixed(p);
    // An unplaced job without a fixed time blocks if it still has quantity and is skipped if not.
    // An unplaced job with a fixed time counts with the time it carries, unless the caller asked
    // for the stricter rule below.
    if (!VelkJobAssigned(p)) {
      if (!bFixed) {
        if (p->QTY > dTolerance) return -2;
        continue;
      }
      if (bFixedUnplacedBlocks && p->QTY > kEndTolerance && p->JOBEND == 0) return -2;
    }
    __time64_t t = bEnd ? p->JOBEND : p->JOBSTART;
    // The first counted job is taken without comparing, so best needs no start value suited to
    // both minimum and maximum. With ends 100, 300 and 200 and the "greater" rule, best goes 100,
    // then 300, and stays.
    if (!bFound || better(t, best)) {
      best = t;
      bFound = true;
    }
  }
  if (!bFound) return -1;
  if (pTime) *pTime = best;
  return 0;
}
}  // namespace

int VelkLatestChildStart(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime) {
  std::vector<_job*> jobs;
  bool b = VelkChildJobs(plan, pJob, jobs);
  // A start of 0 never wins.
  int r = Extreme(jobs, b, kStartTolerance, false, false, pTime, [](__time64_t t, __time64_t best) { return t > best; });
  return r;
}

// The only caller that lets a fixed but unplaced job block: a child with quantity and JOBEND 0 has
// no usable end yet, so the answer is -2 rather than a time of 0.
int VelkLatestChildEnd(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime) {
  std::vector<_job*> jobs;
  bool b = VelkChildJobs(plan, pJob, jobs);
  return Extreme(jobs, b, kEndTolerance, true, true, pTime, [](__time64_t t, __time64_t best) { return t > best; });
}

int VelkEarliestParentStart(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime) {
  std::vector<_job*> jobs;
  bool b = VelkParentJobs(plan, pJob, jobs);
  return Extreme(jobs, b, kStartTolerance, false, false, pTime, [](__time64_t t, __time64_t best) { return t < best; });
}

// A fixed parent that is not placed counts here with its JOBEND even when that is 0, unlike in
// VelkLatestChildEnd.
int VelkLatestParentEnd(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime) {
  std::vector<_job*> jobs;
  bool b = VelkParentJobs(plan, pJob, jobs);
  return Extreme(jobs, b, kEndTolerance, true, false, pTime, [](__time64_t t, __time64_t best) { return t > best; });
}

int CVelkCandidates::Time(CVelkPlan& plan, _job* pJob, int i, bool bType) const {
  if (i < 0 || i >= m_nCount) return -1;
  // The resource type is passed on only when the caller asks for it and RESTYPE begins with 'F';
  // other types are calculated as if bType were false.
  char cMode = (bType && m_pRes[i]->RESTYPE[0] == 'F') ? 'F' : '\0';
  return plan.CalcJobTime(pJob, VelkFieldZ(m_pRes[i]->RESCODE), m_pAbi[i], cMode);
}

// ---- look-ups ------------------------------------------------------------------------------
_customer* CVelkPlan::FindCustomer(const char* pszCustomer) const {
  if (pszCustomer == NULL) return NULL;
  _customer* p = Rows<_customer>();
  for (int i = 0, n = Count<_customer>(); i < n; i++)
    if (VELK_LOT_TEXT_CMP(p[i].CUSTOMERCODE, pszCustomer) == 0) return &p[i];
  return NULL;
}

// The selection-rule map of the master-index build holds the first row of each code, the
// same row a scan of the table in order finds.
_selectspec* CVelkPlan::FindSelectSpec(const char* pszCode) const { return LookupSelectSpec(pszCode); }

// ITEMPLAN holds the items in character order (VelkMbText.h), whoever wrote it last.
_itemplan* CVelkPlan::FindFirstItemPlan(const char* pszItem) const {
  if (pszItem == NULL) return NULL;
  _itemplan* p = Rows<_itemplan>();
  const int nItem = (int)strlen(pszItem) + 1;
  // The search needs ITEMPLAN sorted by the same comparison it uses here. It stops at any row of
  // the item, not necessarily the first, so the loop after it walks back to the first one.
  int lo = 0, hi = Count<_itemplan>() - 1, hit = -1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int r = VelkMbFieldCompare(p[mid].ITEMCODE, (int)sizeof p[mid].ITEMCODE, pszItem, nItem);
    if (r == 0) {
      hit = mid;
      break;
    }
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  if (hit < 0) return NULL;
  while (hit > 0 && VelkMbFieldCompare(p[hit - 1].ITEMCODE, (int)sizeof p[hit - 1].ITEMCODE, pszItem, nItem) == 0) hit--;
  return &p[hit];
}

// Expects the rows of an item in ascending ITEMDATETIME, since it stops at the first later row.
// With totals 5 at time 100 and 8 at time 200, time 150 gives 5 and time 200 gives 8.
double CVelkPlan::GetItemStockAt(const char* pszItem, __time64_t tTime) const {
  _itemplan* r = FindFirstItemPlan(pszItem);
  if (r == NULL) return 0.0;
  _itemplan* pEnd = Rows<_itemplan>() + Count<_itemplan>();
  // Starts from the first row's total, so a time before that row answers with it too, not with 0.
  // Zero is returned only for an item without rows, or when the total itself is 0.
  double d = r->TOTALQTY;
  for (; r < pEnd && VELK_LOT_TEXT_CMP(r->ITEMCODE, pszItem) == 0; r++) {
    if (r->ITEMDATETIME > tTime) break;
    d = r->TOTALQTY;
  }
  return d;
}

int CVelkPlan::GetMaxCandidateTime(_job* pJob) {
  if (pJob == NULL) return 0;
  CVelkCandidates c;
  // Starting at 0 keeps negative results of Time out of the maximum; a job without candidates also
  // gives 0.
  int nMax = 0;
  for (int i = 0, n = c.List(*this, pJob); i < n; i++) nMax = std::max(nMax, c.Time(*this, pJob, i, true));
  return nMax;
}

_job* CVelkPlan::AttachLotFirstJob(CLotIndex* pEntry) {
  if (pEntry == NULL || pEntry->m_pLot == NULL) return NULL;
  const _lot& lot = *pEntry->m_pLot;
  // Stored even when nothing was found, so an entry never keeps the first job of an earlier run.
  pEntry->m_pFirstJob = VelkFindLotFirstJob(*this, VELK_LOT_FIELD(lot, LOTCODE), lot.LOTNUMBER);
  if (pEntry->m_pFirstJob == NULL)
    WriteLog(LoadMessage(IDS_VELK_LOT_NO_JOB, 0), (LPCSTR)VELK_LOT_FIELD(lot, LOTCODE), lot.LOTNUMBER);
  return pEntry->m_pFirstJob;
}

void CVelkPlan::AttachFirstJobs(CLotIndex* pEntries) {
  if (pEntries == NULL) return;
  // The array must hold at least m_nPlannedLots entries. A lot without jobs is logged and the loop
  // goes on.
  for (int i = 0; i < m_nPlannedLots; i++) AttachLotFirstJob(&pEntries[i]);
}

int CVelkPlan::SetLotNeckProcess(CLotIndex* pEntry, _job* pFirst, const _job* pLast) {
  if (pEntry == NULL) return 0;
  // Cleared before the tests, so an entry whose lot has no bottleneck process ends with 0 and not
  // with an old order.
  pEntry->m_nNeckProcessOrder = 0;
  if (pEntry->m_pLot == NULL || pFirst == NULL) return 0;
  CString lot = VELK_LOT_FIELD(*pEntry->m_pLot, LOTCODE);
  // pLast is included in the walk. The lot test ends it earlier if pLast lies beyond the lot's own
  // rows.
  for (_job* p = pFirst; p <= pLast && VelkJobInLot(p, lot, pEntry->m_pLot->LOTNUMBER); p++) {
    if (IsBottleneckProcess(VELK_LOT_FIELD(*p, PROCESSCODE))) {
      pEntry->m_nNeckProcessOrder = p->PROCESSORDER;
      return 1;
    }
  }
  return 0;
}

// ---- rounding ------------------------------------------------------------------------------
namespace {
// "HH:MM:SS" in seconds; missing or short parts count as 0.
long long DateSeparatorSeconds(const char* psz) {
  auto pair = [psz](size_t at) -> int {
    size_t n = strlen(psz);
    // Position at is past the text, so the part counts as 0. "06:30" has length 5: the pairs at 0
    // and 3 give 6 and 30, the one at 6 gives 0, in all 23400 seconds.
    if (at + 1 >= n + 1) return 0;
    char buf[3] = {psz[at], at + 1 < n ? psz[at + 1] : '\0', '\0'};
    return atoi(buf);
  };
  if (psz == NULL || psz[0] == '\0') return 0;
  return pair(0) * 3600LL + pair(3) * 60LL + pair(6);
}

// Local midnight of the day of t, and the day number of that date (days since 1970-01-01).
bool LocalDay(__time64_t t, __time64_t* pMidnight, long long* pDay) {
  struct tm tm;
  if (_localtime64_s(&tm, &t) != 0) return false;
  long long y = tm.tm_year + 1900, m = tm.tm_mon + 1, d = tm.tm_mday;
  // Days from civil date (proleptic Gregorian).
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // Years are counted from March here, which puts the leap day last and needs no leap-year test.
  // Check: 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080
  // - 719468 = 0.
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  *pDay = era * 146097 + doe - 719468;
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  // Lets the runtime work out daylight saving for midnight itself, which can differ from that of t
  // on a changeover day.
  tm.tm_isdst = -1;
  *pMidnight = _mktime64(&tm);
  return *pMidnight != -1;
}

// Rounds down for negative values as well, where plain division would round towards zero: -1 in
// buckets of 7 gives -1, not 0. The size must be positive.
long long FloorBuckets(long long q, long long size) { return q >= 0 ? q / size : -((-q + size - 1) / size); }
}  // namespace

int CVelkPlan::RoundDateTime(__time64_t* pTime, int nUnit, int nSize) const {
  if (pTime == NULL || nUnit == 0 || *pTime == 0) return 0;
  long long sep = m_pParam ? DateSeparatorSeconds(m_pParam->m_szTimeBucketDateSep) : 0;
  // The separator moves the start of the day. It is taken off before rounding and put back after:
  // with 06:00 and one-day buckets, 05:00 on the 10th becomes 23:00 on the 9th and rounds to 06:00
  // on the 9th.
  __time64_t t = *pTime - sep;
  // A time not later than the separator is left as it is and reported as success.
  if (t <= 0) return 0;
  __time64_t result = 0;
  if (nUnit == 1) {
    if (nSize < 1) return -1;
    __time64_t base = 0, mid = 0;
    long long baseDay = 0, day = 0;
    if (!LocalDay(m_pParam ? m_pParam->m_tPeriodStart : 0, &base, &baseDay) || !LocalDay(t, &mid, &day)) return -1;
    // Day buckets are counted from the period start, and the difference of day numbers is free of
    // daylight-saving hours. With size 7, the day before the start falls into bucket -1, which
    // begins seven days before it.
    long long buckets = FloorBuckets(day - baseDay, nSize);
    result = base + buckets * nSize * 86400LL;
  } else {
    if (nSize < 1 || nSize > 22) return -1;
    struct tm tm;
    if (_localtime64_s(&tm, &t) != 0) return -1;
    // Hour buckets start anew at each midnight: with size 8, hour 17 becomes 16. A size that does
    // not divide 24 leaves a shorter last bucket, such as 20 to 24 for size 5.
    tm.tm_hour = tm.tm_hour / nSize * nSize;
    tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    result = _mktime64(&tm);
    if (result == -1) return -1;
  }
  *pTime = result + sep;
  return 0;
}

int CVelkPlan::RoundDuration(__time64_t* pDuration, int nUnit, int nSize) const {
  if (pDuration == NULL || nUnit == 0) return 0;
  if (nSize < 1) return -1;
  // Any unit other than 0 and 1 means hours. With size 4, a duration of 108000 seconds is 30 hours
  // and becomes 28 hours, 100800 seconds.
  long long s = nUnit == 1 ? 86400 : 3600;
  long long q = *pDuration / s;
  *pDuration = FloorBuckets(q, nSize) * nSize * s;
  return 0;
}

// ---- remaining work and lot texts ------------------------------------------------------------
int CVelkPlan::CountRemainingWork(const char* pszLot, int nLotNo) {
  CVelkLotJobs lot(*this, pszLot, nLotNo);
  int n = 0;
  for (_job* p = lot.First(); p != NULL; p = lot.Next(p)) {
    char s = ResultState(*this, p);
    // A job without a result or in state 'N' weighs 2, one in state 'C' weighs 1, others 0. A lot
    // with one job of each kind gives 3.
    n += (s == 0 || s == 'N') ? 2 : s == 'C' ? 1 : 0;
  }
  return n;
}

long long CVelkPlan::SumRemainingWorkTime(const char* pszLot, int nLotNo, int nOrder) {
  CVelkLotJobs lot(*this, pszLot, nLotNo);
  bool bShortest = nOrder != 2;
  CVelkCandidates c;
  long long sum = 0;
  for (_job* p = lot.First(); p != NULL; p = lot.Next(p)) {
    _result* r = NULL;
    char s = ResultState(*this, p, &r);
    if (s == 0 || s == 'N') {
      // 604800 seconds are seven days. In shortest mode this is also the ceiling: a job whose
      // candidates all take longer, or that has none, adds seven days. In longest mode such a job
      // without candidates adds 0.
      long long best = bShortest ? 604800 : 0;
      for (int i = 0, n = c.List(*this, p); i < n; i++) {
        int t = c.Time(*this, p, i, false);
        if (t < 0) continue;
        if (bShortest ? t < best : t > best) best = t;
      }
      sum += best;
    } else if (s == 'C' && p->QTY != 0.0) {
      sum += (long long)((double)p->PRODUCTTIME / p->QTY * r->RESULTQTY);
    }
  }
  return sum;
}

namespace {
// Joins the pieces in job order, or in reverse order for a backward lot.
CString* JoinPieces(const std::vector<CString>& pieces, char cLotType) {
  // The text is allocated here and passes to the caller, who has to delete it.
  CString* p = new CString;
  // Turns round the order of the pieces, not their characters: "03" and "12" give "1203".
  if (cLotType == 'B')
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) *p += *it;
  else
    for (const CString& s : pieces) *p += s;
  return p;
}

// Digits per job, reversed as a whole for a backward lot, then the closing digit.
CString* JoinDigits(std::string digits, char cLotType, char cClose) {
  // Reversing characters is enough because each job has at most one digit. The closing digit is
  // added afterwards and so stays last in both directions.
  if (cLotType == 'B') std::reverse(digits.begin(), digits.end());
  digits += cClose;
  return new CString(digits.c_str());
}
}  // namespace

CString* CVelkPlan::BuildCandidateCountText(const char* pszLot, int nLotNo, char cLotType) {
  CVelkLotJobs lot(*this, pszLot, nLotNo);
  if (lot.First() == NULL) return new CString("00");
  CVelkCandidates c;
  std::vector<CString> pieces;
  for (_job* p = lot.First(); p != NULL; p = lot.Next(p)) {
    // Jobs with a JOBNUMBER above 1 add no piece, so the text can be shorter than the lot's job
    // list.
    if (p->JOBNUMBER > 1) continue;
    CString s;
    s.Format("%02d", c.List(*this, p));
    pieces.push_back(s);
  }
  return JoinPieces(pieces, cLotType);
}

CString* CVelkPlan::BuildMinMaxTimeText(const char* pszLot, int nLotNo, int nOrder, char cLotType) {
  CVelkLotJobs lot(*this, pszLot, nLotNo);
  if (lot.First() == NULL) return new CString("0");
  bool bAscending = nOrder != 2;
  CVelkCandidates c;
  std::vector<CString> pieces;
  for (_job* p = lot.First(); p != NULL; p = lot.Next(p)) {
    if (p->JOBNUMBER > 1) continue;
    // The start value is the worst one for the chosen order, so any usable time can replace it. A
    // job without a usable candidate keeps it.
    CString piece = bAscending ? "FFFF" : "0000";
    for (int i = 0, n = c.List(*this, p); i < n; i++) {
      int t = c.Time(*this, p, i, false);
      if (t < 0) continue;
      CString s;
      // Whole minutes as four upper-case hex digits, capped at FFFF, so that comparing texts gives
      // the same order as comparing numbers. 5400 seconds are 90 minutes, "005A".
      s.Format("%04X", std::min(t / 60, 65535));
      if (bAscending ? strcmp(s, piece) < 0 : strcmp(s, piece) > 0) piece = s;
    }
    pieces.push_back(piece);
  }
  return JoinPieces(pieces, cLotType);
}

CString* CVelkPlan::BuildProgressText(const char* pszLot, int nLotNo, char cLotType) {
  CVelkLotJobs lot(*this, pszLot, nLotNo);
  if (lot.First() == NULL) return new CString("3");
  std::string digits;
  for (_job* p = lot.First(); p != NULL; p = lot.Next(p)) {
    // States other than these three add no digit at all. Jobs without a result, in 'C' and in 'E'
    // give "210", so the text is "2102", or "0122" for a backward lot.
    char s = ResultState(*this, p);
    if (s == 0 || s == 'N')
      digits += '2';
    else if (s == 'C')
      digits += '1';
    else if (s == 'E')
      digits += '0';
  }
  return JoinDigits(digits, cLotType, '2');
}

// Built as a text of any length: lots with more than a thousand jobs keep every digit.
CString* CVelkPlan::BuildFixedFlagText(const char* pszLot, int nLotNo, char cLotType) {
  CVelkLotJobs lot(*this, pszLot, nLotNo);
  if (lot.First() == NULL) return new CString("3");
  std::string digits;
  // Only the low three bits of the flag count, and they are turned round so that higher values
  // sort first: flag '0' gives '7', '1' gives '6', '7' gives '0'.
  for (_job* p = lot.First(); p != NULL; p = lot.Next(p)) digits += (char)('0' + 7 - (HexDigitValue(p->FIXEDFLAG[0]) & 7));
  return JoinDigits(digits, cLotType, '6');
}
