// QVListRows.cpp - the computed rows of the plan lists.
#include "QVListRows.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <cmath>

#include "QVGanttTime.h"

namespace {

bool QVListRowsUnassigned(const _job& j) { return j.ASSIGNFLAG[0] != '1' && j.QTY > 0; }

bool QVListRowsLate(const _lot& l) { return l.LOTENDDATETIME > 0 && l.EST > 0 && l.LOTENDDATETIME > l.EST; }

const _job* QVListRowsFindJob(const QVListSource& src, const char* pszCode) {
  void* p = NULL;
  return src.pJobIndex && src.pJobIndex->Lookup(pszCode, p) ? static_cast<const _job*>(p) : NULL;
}

void QVListRowsLog(const QVListSource& src, const char* pszFormat, const std::string& a, const std::string& b) {
  if (!src.log) return;
  CString str;
  str.Format(pszFormat, a.c_str(), b.c_str());
  src.log(str);
}

}  // namespace

// ---- unassigned jobs -----------------------------------------------------------------------

void CQUnassignedRows::Build(const QVListSource& src) {
  m_rows.clear();
  for (int i = 0; i < src.nJobs; ++i)
    if (QVListRowsUnassigned(src.pJobs[i])) m_rows.push_back(&src.pJobs[i]);
}

BOOL CQUnassignedRows::CheckInvariants(const QVListSource& src) const {
  size_t k = 0;
  BOOL bOk = TRUE;
  for (int i = 0; i < src.nJobs; ++i) {
    if (!QVListRowsUnassigned(src.pJobs[i])) continue;
    bOk &= QV_CHECK(k < m_rows.size() && m_rows[k] == &src.pJobs[i]);  // L1
    ++k;
  }
  bOk &= QV_CHECK(k == m_rows.size());  // L1
  return bOk;
}

// ---- late lots -----------------------------------------------------------------------------

void CQLateLotRows::Build(const QVListSource& src) {
  m_rows.clear();
  std::unordered_map<std::string, const _order*> orders;
  orders.reserve(static_cast<size_t>(src.nOrders) * 2 + 1);
  for (int i = 0; i < src.nOrders; ++i) orders[QVFieldStr(src.pOrders[i].LOTCODE)] = &src.pOrders[i];
  for (int i = 0; i < src.nLots; ++i) {
    const _lot& lot = src.pLots[i];
    // A lot without a due date (EST 0) is never late, as the Gantt charts mark it.
    if (!QVListRowsLate(lot)) continue;
    QVLateLotRow row;
    memset(&row, 0, sizeof row);
    row.lot = lot;
    auto it = orders.find(QVFieldStr(lot.LOTCODE));
    if (it != orders.end()) row.order = *it->second;
    row.dLateness = static_cast<double>(lot.LOTENDDATETIME - lot.EST) / 3600.0;
    m_rows.push_back(row);
  }
}

BOOL CQLateLotRows::CheckInvariants() const {
  BOOL bOk = TRUE;
  for (const QVLateLotRow& r : m_rows) {
    bOk &= QV_CHECK(QVListRowsLate(r.lot));  // L2
    bOk &= QV_CHECK(r.order.LOTCODE[0] == 0 || QVFieldStr(r.order.LOTCODE) == QVFieldStr(r.lot.LOTCODE));
    bOk &= QV_CHECK(r.dLateness == static_cast<double>(r.lot.LOTENDDATETIME - r.lot.EST) / 3600.0);
  }
  return bOk;
}

// ---- reversed pairs ------------------------------------------------------------------------

// Two passes over the table, no lookup through the job index: the first hands every job's code
// to the join as a key and the child and parent codes of the assigned jobs as queries; the
// second takes the answers in the same order and checks the pairs.
void CQReversedPairRows::Build(const QVListSource& src) {
  m_rows.clear();
  m_keys.clear();
  const size_t nJobs = src.nJobs > 0 ? static_cast<size_t>(src.nJobs) : 0;
  m_join.Reset(nJobs, nJobs);
  if (src.pJobIndex) {
    for (size_t i = 0; i < nJobs; ++i) {
      const _job& j = src.pJobs[i];
      m_join.AddKey(CQCodeJoin::HashField(j.JOBCODE));
      if (j.ASSIGNFLAG[0] != '1') continue;
      if (j.CHILDJOBCODE[0]) m_join.AddQuery(CQCodeJoin::HashField(j.CHILDJOBCODE));
      if (j.PARENTJOBCODE[0]) m_join.AddQuery(CQCodeJoin::HashField(j.PARENTJOBCODE));
    }
    // The index holds the last record of a code: so does the join's answer.
    m_join.Match(true);
  }
  size_t nQuery = 0;
  for (size_t i = 0; i < nJobs; ++i) {
    const _job& j = src.pJobs[i];
    if (j.ASSIGNFLAG[0] != '1') continue;
    if (j.CHILDJOBCODE[0]) {
      const _job* pChild = FindJob(src, j.CHILDJOBCODE, nQuery++);
      if (!pChild)
        QVListRowsLog(src, "[%s] is not found. Parent Job [%s]", QVFieldStr(j.CHILDJOBCODE), QVFieldStr(j.JOBCODE));
      else if (pChild->ASSIGNFLAG[0] == '1')
        CheckPair(src, *pChild, j);
    }
    if (j.PARENTJOBCODE[0]) {
      const _job* pParent = FindJob(src, j.PARENTJOBCODE, nQuery++);
      if (!pParent)
        QVListRowsLog(src, "[%s] is not found. Child Job [%s]", QVFieldStr(j.PARENTJOBCODE), QVFieldStr(j.JOBCODE));
      else if (pParent->ASSIGNFLAG[0] == '1')
        CheckPair(src, j, *pParent);
    }
  }
}

// The job of a code, as the job index gives it (the last record of the code): the join's
// answer when its code is the one asked for, the index itself after a hash collision.
const _job* CQReversedPairRows::FindJob(const QVListSource& src, const char (&code)[47], size_t nQuery) const {
  if (!src.pJobIndex) return NULL;
  const int k = m_join.Answer(nQuery);
  if (k < 0) return NULL;  // no job holds a code of this hash
  const _job& j = src.pJobs[k];
  if (CQCodeJoin::SameText(j.JOBCODE, code, sizeof code)) return &j;
  return QVListRowsFindJob(src, QVFieldStr(code).c_str());
}

size_t CQReversedPairRows::PairHash::operator()(const Pair& p) const {
  return static_cast<size_t>(CQCodeJoin::HashField(*p.first) * 31 + CQCodeJoin::HashField(*p.second));
}

bool CQReversedPairRows::PairEqual::operator()(const Pair& a, const Pair& b) const {
  return CQCodeJoin::SameText(*a.first, *b.first, sizeof *a.first) &&
         CQCodeJoin::SameText(*a.second, *b.second, sizeof *a.second);
}

void CQReversedPairRows::CheckPair(const QVListSource& src, const _job& a, const _job& b) {
  if (!(b.JOBSTART < a.JOBSTART || b.JOBEND < a.JOBEND)) return;
  // A pair is known by its two codes (the set points into the records).
  if (!m_keys.insert(Pair(&a.JOBCODE, &b.JOBCODE)).second) return;
  // The lot's key "LOTCODE$N", made without a format.
  char szLot[sizeof a.LOTCODE + 16];
  const size_t nLot = CQCodeJoin::TextLength(a.LOTCODE, sizeof a.LOTCODE);
  memcpy(szLot, a.LOTCODE, nLot);
  szLot[nLot] = '$';
  char szNumber[16];
  const long long nNumber = a.LOTNUMBER;
  unsigned long long u = nNumber < 0 ? static_cast<unsigned long long>(-nNumber) : static_cast<unsigned long long>(nNumber);
  int nDigits = 0;
  do szNumber[nDigits++] = static_cast<char>('0' + u % 10); while ((u /= 10) != 0);
  size_t k = nLot + 1;
  if (nNumber < 0) szLot[k++] = '-';
  while (nDigits > 0) szLot[k++] = szNumber[--nDigits];
  szLot[k] = 0;
  void* p = NULL;
  if (!src.pLotIndex || !src.pLotIndex->Lookup(szLot, p)) {
    if (src.log) {
      CString str;
      str.Format("Lot[%s][%03d] Error", QVFieldStr(a.LOTCODE).c_str(), a.LOTNUMBER);
      src.log(str);
    }
    return;
  }
  m_rows.emplace_back();
  QVReversedPairRow& row = m_rows.back();
  memset(&row, 0, sizeof row);
  row.lot = *static_cast<const _lot*>(p);
  row.earlier = a;
  row.later = b;
  row.dStartDiff = static_cast<double>(a.JOBSTART - b.JOBSTART) / 3600.0;
  row.dEndDiff = static_cast<double>(a.JOBEND - b.JOBEND) / 3600.0;
}

BOOL CQReversedPairRows::CheckInvariants() const {
  BOOL bOk = TRUE;
  std::unordered_set<std::string> seen;
  for (const QVReversedPairRow& r : m_rows) {
    bOk &= QV_CHECK(seen.insert(QVFieldStr(r.earlier.JOBCODE) + "$" + QVFieldStr(r.later.JOBCODE)).second);  // L3
    bOk &= QV_CHECK(r.later.JOBSTART < r.earlier.JOBSTART || r.later.JOBEND < r.earlier.JOBEND);
    bOk &= QV_CHECK(r.dStartDiff == static_cast<double>(r.earlier.JOBSTART - r.later.JOBSTART) / 3600.0);
    bOk &= QV_CHECK(r.dEndDiff == static_cast<double>(r.earlier.JOBEND - r.later.JOBEND) / 3600.0);
  }
  bOk &= QV_CHECK(seen.size() <= m_keys.size());
  return bOk;
}

// ---- process totals ------------------------------------------------------------------------

namespace {

__time64_t QVListRowsOffset(__time64_t t, const CString (&ofs)[4]) {
  return QVGanttApplyOffset(t, ofs[0], ofs[1], ofs[2], ofs[3]);
}

bool QVListRowsAnySet(const CString (&ofs)[4]) {
  for (const CString& s : ofs)
    if (!s.IsEmpty()) return true;
  return false;
}

long long QVListRowsMid(long long a, long long b) { return a + (b - a) / 2; }

}  // namespace

QVProcessPeriod QVComputeProcessPeriod(const QVProcessParams& p, __time64_t tOpenTime, __time64_t tNow) {
  QVProcessPeriod period;
  period.nDateUnit = p.nDateUnit >= 0 && p.nDateUnit <= 2 ? p.nDateUnit : 0;
  const __time64_t tBase = p.nBaseSel == 1 ? tOpenTime : (p.tBaseAbs > 0 ? p.tBaseAbs : tNow);
  const __time64_t tPlan = p.nPlanStartSel == 1 ? QVListRowsOffset(tBase, p.strPlanStartOfs)
                                                : (p.tPlanStartAbs > 0 ? p.tPlanStartAbs : tNow);
  if (p.nStartSel == 1) period.tStart = QVListRowsOffset(tPlan, p.strStartOfs);
  else if (p.nStartSel == 2) period.tStart = p.tStartAbs;
  if (p.nEndSel == 1) {
    // Relative to an open start there is nothing to move from: the end stays open.
    if (period.tStart >= 0)
      period.tEnd = QVListRowsAnySet(p.strEndOfs) ? QVListRowsOffset(period.tStart, p.strEndOfs) : period.tStart;
  } else if (p.nEndSel == 2) {
    period.tEnd = p.tEndAbs;
  }
  if (period.tStart > 0 && period.tEnd > 0 && period.tEnd < period.tStart) std::swap(period.tStart, period.tEnd);
  return period;
}

BOOL CQProcessAmountRows::Meets(__time64_t s, __time64_t e, __time64_t S, __time64_t E) {
  const bool bS = S >= 0, bE = E >= 0;
  if ((!bS || S <= s) && (!bE || s < E)) return TRUE;
  if ((!bS || S <= e) && (!bE || e <= E)) return TRUE;
  // Straddling the whole period needs both bounds; with either open the two tests above
  // already take every job that reaches into it.
  return bS && bE && s < S && e > E;
}

BOOL CQProcessAmountRows::StepExtremes(int nStep, const _job*& pFirst, const _job*& pLast) const {
  pFirst = pLast = NULL;
  for (size_t i = m_stepBegin[nStep]; i < m_stepBegin[nStep + 1]; ++i) {
    const _job* j = m_stepJobs[i];
    if (!j) continue;
    if (j->JOBSTART >= 0 && (!pFirst || j->JOBSTART < pFirst->JOBSTART)) pFirst = j;
    if (!pLast || j->JOBEND > pLast->JOBEND) pLast = j;
  }
  return pFirst != NULL && pLast != NULL;
}

// A job the totals take: assigned (bit 0 of ASSIGNFLAG) and meeting the period.
BOOL CQProcessAmountRows::IsTaken(const _job& j) const {
  return (j.ASSIGNFLAG[0] & 1) && Meets(j.JOBSTART, j.JOBEND, m_period.tStart, m_period.tEnd);
}

long long CQProcessAmountRows::StayTime(int nStep) const {
  long long nStay = 0;
  const _job* const* pBegin = m_stepJobs.data() + m_stepBegin[nStep];
  const _job* const* pEnd = m_stepJobs.data() + m_stepBegin[nStep + 1];
  const _job* pHead = NULL;
  for (const _job* const* p = pBegin; p != pEnd && !pHead; ++p) pHead = *p;
  if (StepSize(nStep) > 1 && pHead && (pHead->RESERVE1[13] & 1)) {
    // Divided together with a child: each piece waits for its own child piece.
    for (const _job* const* p = pBegin; p != pEnd; ++p) {
      const _job* j = *p;
      if (!j || !j->CHILDJOBCODE[0] || !m_pSource || !m_pSource->pJobIndex) continue;
      void* pc = NULL;
      if (!m_pSource->pJobIndex->Lookup(QVFieldStr(j->CHILDJOBCODE).c_str(), pc)) continue;
      const _job* c = static_cast<const _job*>(pc);
      if (!IsTaken(*c) || c->ASSIGNFLAG[0] == '0') continue;
      nStay += std::max(0LL, QVListRowsMid(j->JOBSTART, j->JOBEND) - QVListRowsMid(c->JOBSTART, c->JOBEND));
    }
    return nStay;
  }
  if (m_childBegin[nStep] == m_childBegin[nStep + 1]) return 0;
  const _job *pF = NULL, *pL = NULL;
  if (!StepExtremes(nStep, pF, pL)) return 0;
  const size_t nLot = CQCodeJoin::TextLength(pF->LOTCODE, sizeof pF->LOTCODE);
  for (size_t i = m_childBegin[nStep]; i < m_childBegin[nStep + 1]; ++i) {
    const int nChild = m_childSteps[i];
    const _job *pFc = NULL, *pLc = NULL;
    if (!StepExtremes(nChild, pFc, pLc)) continue;
    // The child's lot code begins with the step's.
    if (CQCodeJoin::TextLength(pFc->LOTCODE, sizeof pFc->LOTCODE) < nLot || !CQCodeJoin::SameBytes(pFc->LOTCODE, pF->LOTCODE, nLot)) continue;
    const long long d = QVListRowsMid(pF->JOBSTART, pL->JOBEND) - QVListRowsMid(pFc->JOBSTART, pLc->JOBEND);
    nStay += std::max(0LL, d) * static_cast<long long>(StepSize(nChild));
  }
  return nStay;
}

// The taken jobs by step, each at its JOBNUMBER - 1 (a later job takes an earlier one's place),
// and under each step the steps of its children.
void CQProcessAmountRows::CollectSteps(const QVListSource& src) {
  NumberSteps(src);
  LayOutSteps();
}

namespace {

size_t QVListRowsStepKey(const char* pszCode, size_t nField) {
  const size_t n = CQCodeJoin::TextLength(pszCode, nField);
  return n > 5 ? n - 5 : 0;
}

// A job that heads its step's children: it names a parent and is its own step's first.
bool QVListRowsLinksUp(const _job& j) { return j.PARENTJOBCODE[0] && j.JOBNUMBER <= 1; }

}  // namespace

namespace {

// Codes looked up a few jobs ahead of their turn: the slot a code's hash names is fetched
// while the jobs before it are taken, so a plan of a million steps waits less on memory.
struct QVListRowsAhead {
  enum { kAhead = 8 };
  struct Entry {
    size_t nItem;
    const char* p;
    int n;
    unsigned h;
  };
  Entry ring[kAhead];
  int nHead = 0, nCount = 0;
  // Queues an entry; returns TRUE with the oldest in `out` when the ring was full.
  BOOL Push(const QVCodeSet& set, const Entry& e, Entry& out) {
    set.Prefetch(e.h);
    if (nCount < kAhead) {
      ring[(nHead + nCount++) % kAhead] = e;
      return FALSE;
    }
    out = ring[nHead];
    ring[nHead] = e;
    nHead = (nHead + 1) % kAhead;
    return TRUE;
  }
  BOOL Pop(Entry& out) {
    if (nCount == 0) return FALSE;
    out = ring[nHead];
    nHead = (nHead + 1) % kAhead;
    --nCount;
    return TRUE;
  }
};

}  // namespace

// The steps numbered in order of first appearance through a set of their keys, and the links
// from parent to child steps.
void CQProcessAmountRows::NumberSteps(const QVListSource& src) {
  // Sized for the whole table at once: a set grown while it fills lays its slots out again
  // at every doubling, each a pass of scattered writes once it outgrows the caches.
  const size_t nJobs = src.nJobs > 0 ? static_cast<size_t>(src.nJobs) : 0;
  m_nTableJobs = nJobs;
  m_stepKeys.Clear(static_cast<int>(nJobs));
  std::vector<const _job*>& taken = m_taken;
  std::vector<int>& stepOf = m_stepOf;
  std::vector<size_t>& stepSize = m_fill;
  taken.clear();
  stepOf.clear();
  stepSize.clear();
  taken.reserve(nJobs);
  stepOf.reserve(nJobs);
  stepSize.reserve(nJobs);
  // The jobs of a step mostly follow each other in the table: the last step is tried first.
  const char* pLastKey = NULL;
  int nLastKey = -1, nLastStep = -1;
  auto take = [&](const QVListRowsAhead::Entry& e) {
    const _job& j = *taken[e.nItem];
    if (e.n != nLastKey || !CQCodeJoin::SameBytes(pLastKey, e.p, static_cast<size_t>(e.n))) {
      nLastStep = m_stepKeys.AddHashed(e.p, e.n, e.h);
      if (static_cast<size_t>(nLastStep) == stepSize.size()) stepSize.push_back(0);
      pLastKey = e.p;
      nLastKey = e.n;
    }
    const size_t nPos = j.JOBNUMBER > 0 ? static_cast<size_t>(j.JOBNUMBER - 1) : 0;
    stepSize[static_cast<size_t>(nLastStep)] = std::max(stepSize[static_cast<size_t>(nLastStep)], nPos + 1);
    stepOf[e.nItem] = nLastStep;
  };
  QVListRowsAhead ahead;
  QVListRowsAhead::Entry due;
  for (int i = 0; i < src.nJobs; ++i) {
    const _job& j = src.pJobs[i];
    if (!IsTaken(j)) continue;
    const int nKey = static_cast<int>(QVListRowsStepKey(j.JOBCODE, sizeof j.JOBCODE));
    taken.push_back(&j);
    stepOf.push_back(-1);
    if (ahead.Push(m_stepKeys, {taken.size() - 1, j.JOBCODE, nKey, QVCodeSet::Hash(j.JOBCODE, nKey)}, due)) take(due);
  }
  while (ahead.Pop(due)) take(due);
  // Job numbers run 1..n within their step, so the places by number can never outnumber the
  // table's jobs; when they do, a number is not to be trusted (one job numbered two thousand
  // million would ask for gigabytes of places), and each step takes its taken jobs by rank.
  size_t nPlaces = 0;
  for (size_t n : stepSize) nPlaces += n;
  m_bByRank = nPlaces > nJobs;
  if (m_bByRank) {
    std::fill(stepSize.begin(), stepSize.end(), 0);
    for (int s : stepOf) ++stepSize[static_cast<size_t>(s)];
  }
  // Under each step, in table order, the steps of the taken jobs that name it as their
  // parent's step and are their step's first (JOBNUMBER <= 1).
  m_links.clear();
  auto link = [&](const QVListRowsAhead::Entry& e) {
    const int nParent = m_stepKeys.IndexOfHashed(e.p, e.n, e.h);
    if (nParent >= 0) m_links.emplace_back(nParent, stepOf[e.nItem]);
  };
  ahead = QVListRowsAhead();
  for (size_t t = 0; t < taken.size(); ++t) {
    const _job& j = *taken[t];
    if (!QVListRowsLinksUp(j)) continue;
    const int nKey = static_cast<int>(QVListRowsStepKey(j.PARENTJOBCODE, sizeof j.PARENTJOBCODE));
    if (ahead.Push(m_stepKeys, {t, j.PARENTJOBCODE, nKey, QVCodeSet::Hash(j.PARENTJOBCODE, nKey)}, due)) link(due);
  }
  while (ahead.Pop(due)) link(due);
}

// The flat arrays from the numbering: the jobs of each step by position, the child steps of
// each step in table order.
void CQProcessAmountRows::LayOutSteps() {
  const std::vector<const _job*>& taken = m_taken;
  const std::vector<int>& stepOf = m_stepOf;
  std::vector<size_t>& stepSize = m_fill;
  const size_t nSteps = stepSize.size();
  m_stepBegin.assign(nSteps + 1, 0);
  for (size_t s = 0; s < nSteps; ++s) m_stepBegin[s + 1] = m_stepBegin[s] + stepSize[s];
  m_stepJobs.assign(m_stepBegin[nSteps], NULL);
  if (m_bByRank) {
    LayOutStepsByRank();
  } else {
    for (size_t t = 0; t < taken.size(); ++t) {
      const _job& j = *taken[t];
      const size_t nPos = j.JOBNUMBER > 0 ? static_cast<size_t>(j.JOBNUMBER - 1) : 0;
      m_stepJobs[m_stepBegin[static_cast<size_t>(stepOf[t])] + nPos] = &j;
    }
  }
  m_childBegin.assign(nSteps + 1, 0);
  for (const auto& l : m_links) ++m_childBegin[static_cast<size_t>(l.first) + 1];
  for (size_t s = 0; s < nSteps; ++s) m_childBegin[s + 1] += m_childBegin[s];
  m_childSteps.assign(m_links.size(), 0);
  std::vector<size_t>& fill = m_fill;
  fill.assign(m_childBegin.begin(), m_childBegin.end() - 1);
  for (const auto& l : m_links) m_childSteps[fill[static_cast<size_t>(l.first)]++] = l.second;
}

// Each step's taken jobs in table order, then ordered by job number (equal numbers keep their
// table order).
void CQProcessAmountRows::LayOutStepsByRank() {
  std::vector<size_t>& fill = m_fill;
  const size_t nSteps = m_stepBegin.size() - 1;
  fill.assign(m_stepBegin.begin(), m_stepBegin.end() - 1);
  for (size_t t = 0; t < m_taken.size(); ++t) m_stepJobs[fill[static_cast<size_t>(m_stepOf[t])]++] = m_taken[t];
  for (size_t s = 0; s < nSteps; ++s)
    std::stable_sort(m_stepJobs.begin() + static_cast<std::ptrdiff_t>(m_stepBegin[s]),
                     m_stepJobs.begin() + static_cast<std::ptrdiff_t>(m_stepBegin[s + 1]),
                     [](const _job* a, const _job* b) { return a->JOBNUMBER < b->JOBNUMBER; });
}

namespace {

// Distinct (row, resource) pairs: open addressing over 64-bit keys, grown by need.
class QVListRowsPairSet {
public:
  bool Insert(unsigned long long k) {
    if ((m_nCount + 1) * 2 > m_slots.size()) Grow();
    for (size_t i = Mix(k) & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
      if (m_slots[i] == kFree) {
        m_slots[i] = k;
        ++m_nCount;
        return true;
      }
      if (m_slots[i] == k) return false;
    }
  }

private:
  static constexpr unsigned long long kFree = ~0ULL;
  static size_t Mix(unsigned long long k) { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ULL) >> 20); }
  void Grow() {
    std::vector<unsigned long long> old;
    old.swap(m_slots);
    m_slots.assign(std::max<size_t>(64, old.size() * 2), kFree);
    m_nCount = 0;
    for (unsigned long long k : old)
      if (k != kFree) Insert(k);
  }
  std::vector<unsigned long long> m_slots;
  size_t m_nCount = 0;
};

}  // namespace

// The rows: the steps walked in order of first appearance, each job added to its process's
// row (made at the process's first job), the step's stay time to the row of its last job.
void CQProcessAmountRows::SumRows(const QVListSource& src) {
  QVCodeSet processKeys, mainKeys, resourceKeys, rowKeys;
  processKeys.Clear(src.nProcesses);
  mainKeys.Clear(src.nAssign);
  std::vector<int> processRec;  // a later record of the same code replaces an earlier one
  for (int i = 0; i < src.nProcesses; ++i) {
    const _process& p = src.pProcesses[i];
    const int k = processKeys.Add(p.PROCESSCODE, static_cast<int>(strnlen(p.PROCESSCODE, sizeof p.PROCESSCODE)));
    if (static_cast<size_t>(k) == processRec.size()) processRec.push_back(i);
    else processRec[static_cast<size_t>(k)] = i;
  }
  // The main resource of a job: its last assignment whose RESTYPE is not "s".
  std::vector<int> mainRes;
  for (int i = 0; i < src.nAssign; ++i) {
    const _assignresource& a = src.pAssign[i];
    if ((a.RESTYPE[0] == 's' || a.RESTYPE[0] == 'S') && a.RESTYPE[1] == 0) continue;
    const int k = mainKeys.Add(a.JOBCODE, static_cast<int>(strnlen(a.JOBCODE, sizeof a.JOBCODE)));
    if (static_cast<size_t>(k) == mainRes.size()) mainRes.push_back(i);
    else mainRes[static_cast<size_t>(k)] = i;
  }
  QVListRowsPairSet pairs;
  std::vector<int> resCount;
  const char* pLastCode = NULL;
  int nLastCode = -1, nLastRow = -1;
  auto rowFor = [&](const _job& j) -> int {
    const int n = static_cast<int>(strnlen(j.PROCESSCODE, sizeof j.PROCESSCODE));
    if (n == nLastCode && CQCodeJoin::SameBytes(pLastCode, j.PROCESSCODE, static_cast<size_t>(n))) return nLastRow;
    const int r = rowKeys.Add(j.PROCESSCODE, n);
    if (static_cast<size_t>(r) == m_rows.size()) {
      QVProcessAmountRow row;
      memset(&row, 0, sizeof row);
      memcpy(row.PROCESSCODE, j.PROCESSCODE, sizeof row.PROCESSCODE);
      row.PROCESSCODE[sizeof row.PROCESSCODE - 1] = 0;
      const int p = processKeys.IndexOf(j.PROCESSCODE, n);
      if (p >= 0) memcpy(row.PROCESSNAME, src.pProcesses[processRec[static_cast<size_t>(p)]].PROCESSNAME, sizeof row.PROCESSNAME);
      row.PROCESSNAME[sizeof row.PROCESSNAME - 1] = 0;
      m_rows.push_back(row);
      resCount.push_back(0);
    }
    pLastCode = j.PROCESSCODE;
    nLastCode = n;
    return nLastRow = r;
  };
  const int nSteps = static_cast<int>(m_stepBegin.size()) - 1;
  for (int s = 0; s < nSteps; ++s) {
    const _job* pLastJob = NULL;
    for (size_t i = m_stepBegin[s]; i < m_stepBegin[s + 1]; ++i) {
      const _job* j = m_stepJobs[i];
      if (!j) continue;
      const int r = rowFor(*j);
      if (!mainRes.empty()) {
        const int k = mainKeys.IndexOf(j->JOBCODE, static_cast<int>(strnlen(j->JOBCODE, sizeof j->JOBCODE)));
        if (k >= 0) {
          const _assignresource& a = src.pAssign[mainRes[static_cast<size_t>(k)]];
          const int nRes = resourceKeys.Add(a.RESCODE, static_cast<int>(strnlen(a.RESCODE, sizeof a.RESCODE)));
          if (pairs.Insert(static_cast<unsigned long long>(r) << 32 | static_cast<unsigned>(nRes)))
            ++resCount[static_cast<size_t>(r)];
        }
      }
      m_rows[static_cast<size_t>(r)].JOBCOUNT += 1;
      m_rows[static_cast<size_t>(r)].QTYSUM += j->QTY;
      m_rows[static_cast<size_t>(r)].TIMESUM += j->PRODUCTTIME;
      pLastJob = j;
    }
    if (pLastJob) m_rows[static_cast<size_t>(rowFor(*pLastJob))].STAYSUM += static_cast<double>(StayTime(s));
  }
  for (size_t r = 0; r < m_rows.size(); ++r) m_rows[r].RESCOUNT = resCount[r];
}

void CQProcessAmountRows::Build(const QVListSource& src, const QVProcessPeriod& period) {
  m_pSource = &src;
  m_period = period;
  m_rows.clear();
  CollectSteps(src);
  SumRows(src);
  static const double kDivisor[3] = {60.0, 3600.0, 86400.0};
  const double dDiv = kDivisor[period.nDateUnit >= 0 && period.nDateUnit <= 2 ? period.nDateUnit : 0];
  for (QVProcessAmountRow& row : m_rows) {
    row.TIMESUM /= dDiv;
    row.STAYSUM /= dDiv;
    row.QTYAVG = row.QTYSUM / row.JOBCOUNT;
    row.TIMEAVG = row.TIMESUM / row.JOBCOUNT;
    row.STAYAVG = row.STAYSUM / row.JOBCOUNT;
  }
  m_pSource = NULL;
}

BOOL CQProcessAmountRows::CheckInvariants() const {
  BOOL bOk = TRUE;
  std::unordered_set<std::string> seen;
  bOk &= QV_CHECK(m_stepJobs.size() <= m_nTableJobs);  // places never outnumber the jobs
  for (const QVProcessAmountRow& r : m_rows) {
    bOk &= QV_CHECK(seen.insert(QVFieldStr(r.PROCESSCODE)).second);  // L4
    bOk &= QV_CHECK(r.JOBCOUNT > 0 && r.RESCOUNT >= 0 && r.RESCOUNT <= r.JOBCOUNT);
    if (r.JOBCOUNT > 0) {
      // A quantity that is no number (a damaged row) makes its sum and mean none either.
      const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
      bOk &= QV_CHECK(same(r.QTYAVG, r.QTYSUM / r.JOBCOUNT));
      bOk &= QV_CHECK(same(r.TIMEAVG, r.TIMESUM / r.JOBCOUNT) && same(r.STAYAVG, r.STAYSUM / r.JOBCOUNT));
    }
  }
  return bOk;
}
