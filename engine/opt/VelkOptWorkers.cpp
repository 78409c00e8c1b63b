// VelkOptWorkers.cpp - evaluators over private table copies and the threads that run them
// (VelkOptWorkers.h).
#include "VelkOptWorkers.h"
#include "AfxBlockCache.h"
#include <string.h>
#include <algorithm>

namespace {
thread_local COptEvaluator* t_pEvaluator = NULL;

// The growth routine of an evaluator's headers: the tables of the calling thread's evaluator.
int GrowEvaluatorTable(const char* pszKey, int nRows) {
  COptEvaluator* e = COptEvaluator::Current();
  return e != NULL ? e->Grow(pszKey, nRows) : -1;
}

_velkslot* SlotOf(_velkmheader& master, _velkdheader& plan, const QVTableDef& t) {
  return t.dataSet == QV_SET_VELKD ? &plan.slot[t.slot] : &master.slot[t.slot];
}
}  // namespace

int VelkOptDefaultThreads() {
  // The processors the process may use, not the machine's: a run pinned to some cores (or
  // limited by its job object) gains nothing from threads that would only take turns.
  DWORD_PTR nProcess = 0, nSystem = 0;
  int n = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &nProcess, &nSystem))
    for (; nProcess != 0; nProcess &= nProcess - 1) n++;
  if (n < 1) {
    SYSTEM_INFO si = {};
    GetSystemInfo(&si);
    n = (int)si.dwNumberOfProcessors;
  }
  return n < 1 ? 1 : n > 16 ? 16 : n;
}

bool VelkOptEvaluationWrites(const QVTableDef& t) {
  // The plan tables are restored, written and scheduled; LOT gets the individual's lot letters
  // and the planned times; SCHEDULEPARAM takes the stop markers a pass writes.
  return t.dataSet == QV_SET_VELKD || strcmp(t.key, "LOT") == 0 || strcmp(t.key, "SCHEDULEPARAM") == 0;
}

int VelkOptWorkerThreads(int nRequested, int nLargestBatch) {
  const int n = nRequested > 0 ? nRequested : VelkOptDefaultThreads();
  return std::max(1, std::min(n, nLargestBatch));
}

int VelkOptAheadDepth(int nThreads) {
  // Two children a generation: about as many as there are threads. Deeper guesses come true
  // less often (measured on bench_jobshop ft10: one generation ahead per thread made fewer
  // evaluations in the same time on four and six threads). Two threads gain as well: an
  // annealing step, one at a time, is evaluated beside the next one made ahead.
  return nThreads >= 2 ? (nThreads + 1) / 2 : 0;
}

// ---- COptEvaluator ------------------------------------------------------------------------------
COptEvaluator::COptEvaluator(const CVelkOpt& opt) : m_opt(opt) {
  const _velkmheader& srcMaster = *opt.m_pMasterHeader;
  const _velkdheader& srcPlan = *opt.m_pPlanHeader;
  m_master = srcMaster;
  m_master.pSession = &m_master.session;
  m_master.pControl = &m_master.control;
  m_master.pStatus = &m_master.status;
  m_master.pfnGrow = &GrowEvaluatorTable;
  m_plan = srcPlan;
  m_plan.pfnGrow = &GrowEvaluatorTable;
  // The header copies above already point at the optimiser's rows: a table the evaluations
  // only read stays shared (W1), the ones they write get rows of their own.
  for (int n = 0; n < QV_VELKM_TABLES + QV_VELKD_TABLES; n++) {
    const QVTableDef& t = QVGetRecordTable(n);
    if (!VelkOptEvaluationWrites(t)) continue;
    _velkslot& dst = *SlotOf(m_master, m_plan, t);
    const _velkslot& src = t.dataSet == QV_SET_VELKD ? srcPlan.slot[t.slot] : srcMaster.slot[t.slot];
    CopySlot(dst, src, t.recordSize);
  }
  m_engine.reset(new CVelkPlan);
  m_engine->m_pAbandon = &m_stop;
  m_engine->AttachMasterHeader(&m_master);
  m_engine->AttachPlanHeader(&m_plan);
  // The switches and the state a complete scheduling reads from the engine object.
  m_engine->m_nRunMode = opt.m_nRunMode;
  m_engine->m_bLog = opt.m_bLog;
  m_engine->m_nLogCategory = opt.m_nLogCategory;
  m_engine->m_nOperation = opt.m_nOperation;
  m_engine->m_nFlags = opt.m_nFlags;
  m_engine->m_nEditFlag = opt.m_nEditFlag;
  m_engine->m_tLotDueBound = opt.m_tLotDueBound;
  m_engine->m_tMaterialReady = opt.m_tMaterialReady;
  m_engine->m_bLotConstraintBypass = opt.m_bLotConstraintBypass;
}

COptEvaluator::~COptEvaluator() {
  if (t_pEvaluator == this) t_pEvaluator = NULL;
}

void COptEvaluator::FreeEngine() {
  m_engine.reset();
  m_buffers.clear();
}

// The rows in use copied, and no room beyond them: a table an evaluation fills further asks to
// grow it (Grow), as it asks the host. A mapped table stays mapped even when it is empty.
void COptEvaluator::CopySlot(_velkslot& dst, const _velkslot& src, int nRecordSize) {
  dst = src;
  if (src.pRecords == NULL || nRecordSize <= 0) {
    dst.pRecords = NULL;
    dst.nCapacity = dst.nCount = 0;
    return;
  }
  const int nCount = src.nCount < 0 ? 0 : src.nCount > src.nCapacity ? std::max(src.nCapacity, 0) : src.nCount;
  const int nRows = nCount > 0 ? nCount : 1;
  std::unique_ptr<char[]> p(new char[(size_t)nRows * (size_t)nRecordSize]);
  if (nCount > 0)
    memcpy(p.get(), src.pRecords, (size_t)nCount * (size_t)nRecordSize);
  else
    memset(p.get(), 0, (size_t)nRecordSize);
  dst.pRecords = p.get();
  dst.nCapacity = nRows;
  dst.nCount = nCount;
  m_buffers.push_back(std::move(p));
}

int COptEvaluator::Grow(const char* pszKey, int nRows) {
  const QVTableDef* t = pszKey ? QVFindTable(pszKey) : NULL;
  if (t == NULL || nRows < 0) return -1;
  _velkslot& s = *SlotOf(m_master, m_plan, *t);
  if (nRows <= s.nCapacity) return 0;
  // A quarter more than asked: the plans of successive individuals differ by a few rows, and
  // every growth keeps its earlier rows alive until the evaluator goes.
  const long long nWanted = std::max<long long>(nRows, (long long)s.nCapacity + s.nCapacity / 4);
  const int nNew = (int)std::min<long long>(nWanted, 0x7FFFFFFF / std::max(t->recordSize, 1));
  if (nNew < nRows) return -1;
  const size_t nSize = (size_t)t->recordSize;
  const size_t nKept = s.pRecords != NULL && s.nCount > 0 ? (size_t)std::min(s.nCount, s.nCapacity) : 0;
  std::unique_ptr<char[]> p(new char[(size_t)nNew * nSize]);
  if (nKept > 0) memcpy(p.get(), s.pRecords, nKept * nSize);
  // The new room reads as empty rows, as the host's grown files do.
  memset(p.get() + nKept * nSize, 0, ((size_t)nNew - nKept) * nSize);
  s.pRecords = p.get();
  s.nCapacity = nNew;
  m_buffers.push_back(std::move(p));  // earlier copies stay until the evaluator goes
  return 0;
}

COptEvaluator* COptEvaluator::Current() { return t_pEvaluator; }

const _velkslot& COptEvaluator::TableSlot(int nTable) const {
  const QVTableDef& t = QVGetRecordTable(nTable);
  return t.dataSet == QV_SET_VELKD ? m_plan.slot[t.slot] : m_master.slot[t.slot];
}

void COptEvaluator::MakeCurrent() { t_pEvaluator = this; }

int COptEvaluator::Evaluate(COptValue& v) {
  MakeCurrent();
  const int nMode = m_nEvaluated == 0 ? 1 : 2;
  const int r = VelkOptWriteAndSchedule(*m_engine, m_opt, nMode, v);
  // A stopped evaluation may have ended before its mode's first steps (W6).
  if (r == OPT_EVAL_DONE || !m_stop.load()) m_nEvaluated++;
  return r;
}

// ---- COptWorkers --------------------------------------------------------------------------------
bool COptWorkers::SpinUntilSignal(unsigned nSeen) const {
  LARGE_INTEGER f, t0, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  const LONGLONG nLimit = f.QuadPart * kSpinUs / 1000000;
  for (int n = 0;; n++) {
    if (m_signal.load(std::memory_order_acquire) != nSeen) return true;
    YieldProcessor();
    if ((n & 63) != 63) continue;
    QueryPerformanceCounter(&t);
    if (t.QuadPart - t0.QuadPart > nLimit) return false;
    SwitchToThread();  // a thread waiting for this processor goes first
  }
}

COptWorkers::COptWorkers(const CVelkOpt& opt, int nThreads)
    : m_nPumpMs(opt.m_nWorkerPumpMs > 0 ? (unsigned)opt.m_nWorkerPumpMs : 0u) {
  if (nThreads < 1) nThreads = 1;
  for (int i = 0; i < nThreads; i++) m_evaluators.emplace_back(new COptEvaluator(opt));
  for (int i = 0; i < nThreads; i++) m_threads.emplace_back(&COptWorkers::ThreadMain, this, i);
}

void COptWorkers::EndThreads() {
  AcquireSRWLockExclusive(&m_lock);
  m_bStop = true;
  m_signal.fetch_add(1, std::memory_order_release);
  ReleaseSRWLockExclusive(&m_lock);
  WakeAllConditionVariable(&m_wake);
}

COptWorkers::~COptWorkers() {
  AbandonAll();
  EndThreads();
  for (std::thread& t : m_threads) t.join();
}

void COptWorkers::Post(COptJob& job, bool bUrgent) {
  AcquireSRWLockExclusive(&m_lock);
  if (m_abandon.load()) {
    job.nResult = OPT_EVAL_SCHEDULE_FAILED;
    job.nState = COptJob::kDone;
    ReleaseSRWLockExclusive(&m_lock);
    return;
  }
  job.nState = COptJob::kQueued;
  if (bUrgent)
    m_queue.push_front(&job);
  else
    m_queue.push_back(&job);
  m_signal.fetch_add(1, std::memory_order_release);
  ReleaseSRWLockExclusive(&m_lock);
  WakeConditionVariable(&m_wake);
}

bool COptWorkers::Withdraw(COptJob& job) {
  AcquireSRWLockExclusive(&m_lock);
  const bool bQueued = job.nState == COptJob::kQueued;
  if (bQueued) {
    m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &job));
    job.nState = COptJob::kIdle;
  }
  ReleaseSRWLockExclusive(&m_lock);
  return bQueued;
}

bool COptWorkers::Settle(COptJob& job) {
  if (Withdraw(job)) return true;
  AcquireSRWLockShared(&m_lock);
  const bool bRunning = job.nState == COptJob::kRunning;
  ReleaseSRWLockShared(&m_lock);
  return !bRunning;
}

bool COptWorkers::Drop(COptJob& job) {
  if (Withdraw(job)) return true;
  AcquireSRWLockExclusive(&m_lock);
  const bool bRunning = job.nState == COptJob::kRunning;
  if (bRunning) m_evaluators[(size_t)job.nEvaluator]->Stop();
  ReleaseSRWLockExclusive(&m_lock);
  return !bRunning;
}

// Under the lock: the queued jobs done unbegun, the ones under way told to stop (W3).
void COptWorkers::AbandonLocked() {
  m_abandon.store(true);
  for (std::unique_ptr<COptEvaluator>& e : m_evaluators) e->Stop();
  for (COptJob* j : m_queue) {
    j->nResult = OPT_EVAL_SCHEDULE_FAILED;
    j->nState = COptJob::kDone;
  }
  m_queue.clear();
}

bool COptWorkers::Wait(COptJob* const* pp, int nCount, const std::function<bool()>& fnWaiting) {
  auto pending = [pp, nCount]() {
    for (int i = 0; i < nCount; i++)
      if (pp[i]->nState != COptJob::kDone) return true;
    return false;
  };
  AcquireSRWLockExclusive(&m_lock);
  ULONGLONG tPumped = GetTickCount64();
  while (pending()) {
    // A processor without a job: the last evaluation is awaited awake for a moment.
    const unsigned nSeen = m_signal.load(std::memory_order_relaxed);
    const bool bSpin = m_nRunning + (int)m_queue.size() < Threads();
    ReleaseSRWLockExclusive(&m_lock);
    const bool bSignalled = bSpin && SpinUntilSignal(nSeen);
    AcquireSRWLockExclusive(&m_lock);
    if (bSignalled || !pending()) continue;
    const ULONGLONG tNow = GetTickCount64();
    if (!fnWaiting || tNow - tPumped < m_nPumpMs) {
      m_nWaiting++;
      SleepConditionVariableSRW(&m_finished, &m_lock, fnWaiting ? (DWORD)(m_nPumpMs - (tNow - tPumped)) : INFINITE, 0);
      m_nWaiting--;
      continue;
    }
    ReleaseSRWLockExclusive(&m_lock);
    const bool bStop = fnWaiting();
    AcquireSRWLockExclusive(&m_lock);
    tPumped = GetTickCount64();
    if (bStop) AbandonLocked();  // the evaluations under way stop at their next row
  }
  ReleaseSRWLockExclusive(&m_lock);
  return !m_abandon.load();
}

void COptWorkers::EvaluateBatch(COptValue* const* pp, int nCount, int* pResults,
                                const std::function<bool()>& fnWaiting) {
  if (nCount <= 0) return;
  std::vector<COptJob> jobs((size_t)nCount);
  std::vector<COptJob*> ptrs((size_t)nCount);
  // At the front, the first last: the threads take them in index order.
  for (int i = nCount - 1; i >= 0; i--) {
    jobs[(size_t)i].pValue = pp[i];
    ptrs[(size_t)i] = &jobs[(size_t)i];
    Post(jobs[(size_t)i], true);
  }
  Wait(ptrs.data(), nCount, fnWaiting);
  for (int i = 0; i < nCount; i++) pResults[i] = jobs[(size_t)i].nResult;
}

void COptWorkers::AbandonAll() {
  AcquireSRWLockExclusive(&m_lock);
  AbandonLocked();
  while (m_nRunning > 0) {
    m_nWaiting++;
    SleepConditionVariableSRW(&m_finished, &m_lock, INFINITE, 0);
    m_nWaiting--;
  }
  ReleaseSRWLockExclusive(&m_lock);
}

void COptWorkers::ThreadMain(int nIndex) {
  COptEvaluator& e = *m_evaluators[(size_t)nIndex];
  // What an evaluation frees, the next one builds again: the thread keeps it all for itself
  // rather than queueing with the other workers at the heap's one lock (the thread's end gives
  // it back).
  AfxBlockCacheSetThreadBudget((size_t)-1);
  AcquireSRWLockExclusive(&m_lock);
  for (;;) {
    while (!m_bStop && m_queue.empty()) {
      // The next job usually follows within a generation's own work: waiting for it awake
      // spares the thread the system's slow wake-up, which would come at every step.
      const unsigned nSeen = m_signal.load(std::memory_order_relaxed);
      ReleaseSRWLockExclusive(&m_lock);
      const bool bSignalled = SpinUntilSignal(nSeen);
      AcquireSRWLockExclusive(&m_lock);
      if (!bSignalled && !m_bStop && m_queue.empty()) SleepConditionVariableSRW(&m_wake, &m_lock, INFINITE, 0);
    }
    if (m_bStop) break;
    COptJob* job = m_queue.front();
    m_queue.pop_front();
    job->nState = COptJob::kRunning;
    job->nEvaluator = nIndex;
    // A stop raised for the job before (W6) is not this one's; after an abandon all stay.
    if (!m_abandon.load()) e.Resume();
    m_nRunning++;
    ReleaseSRWLockExclusive(&m_lock);
    int r = OPT_EVAL_SCHEDULE_FAILED;
    try {
      r = e.Evaluate(*job->pValue);
    } catch (...) {
      // Nothing may leave a thread (E5): the individual counts as one that could not be planned.
      job->pValue->m_bValid = 0;
    }
    AcquireSRWLockExclusive(&m_lock);
    job->nResult = r;
    job->nState = COptJob::kDone;
    m_nRunning--;
    m_signal.fetch_add(1, std::memory_order_release);
    if (m_nWaiting > 0) WakeAllConditionVariable(&m_finished);
  }
  ReleaseSRWLockExclusive(&m_lock);
  e.FreeEngine();  // on this thread, beside the others (W4)
}
