// VelkOptWorkers.h - the optimiser's evaluations on several processors: engines of their own
// over private copies of the tables, and the threads that run them.
//
// Design note
//   What it offers
//     COptEvaluator is an engine object over headers of its own, taken from the optimiser's
//     when it is made (after the pre-processing, so it sees what the optimiser's own engine
//     would see at its first evaluation). The tables an evaluation writes
//     (VelkOptEvaluationWrites) are copied, their rows in use and no more; every other table
//     is the optimiser's own, shared by all evaluators, which only read it. It evaluates an
//     individual the way the optimiser's Evaluate does (VelkOptWriteAndSchedule), its first
//     evaluation in mode 1, every later one in mode 2; a table it must grow grows into rows
//     of its own, shared or not. COptWorkers keeps one thread per evaluator and a queue of
//     evaluations (COptJob): Post hands one over, at the front when the caller waits for it
//     (a generation's own children) or at the back (children made ahead); whichever thread is
//     free takes the front one, and the result lands in the individual and in the job. Wait
//     returns when the jobs it is given are done, whatever else is queued or under way, so a
//     generation waits for its own children only while the threads go on with the ones made
//     ahead. EvaluateBatch posts a batch and waits for all of it; the caller takes the
//     results up in index order, so what is accepted, and in which order, is what a one-thread
//     run accepts. Each thread keeps every block its evaluations free in its own cache
//     (AfxBlockCacheSetThreadBudget without a bound): the next evaluation builds the same
//     indexes again from there, so the threads do not queue at the heap's one lock once their
//     first evaluation is done.
//   Invariants
//     W1. After its copy an evaluator never reads the optimiser's headers and never writes its
//         tables; it reads the shared tables, and the optimiser's post-MRP copies, lot types and
//         batch owners. All of them stay unchanged while any job is queued or under way: from
//         the first post until AbandonAll (or the end of the threads) the optimiser's own
//         engine writes no table (O2); its generation steps meanwhile touch only individuals,
//         populations, figures and the random state, never an individual in the workers' hands.
//     W2. A posted job is taken by exactly one thread, which alone writes its individual and
//         its result until the job is done; a job withdrawn while still queued is never taken.
//         The caller frees a job and its individual only once it is done or withdrawn.
//     W3. Wait returns only when every job it was given is done. While it waits, the calling
//         thread runs the caller's waiting routine every m_nWorkerPumpMs of the optimiser
//         (100 ms; it pumps its messages there, so its timers and its dialog stay answered;
//         at 0 it runs as soon as the thread has spun for the jobs). It spins only while a
//         processor has no job; otherwise it would take one from the threads, so it sleeps
//         until a job ends or the routine is due. The routine never touches the individuals in
//         the workers' hands. When the routine answers that the run stops (the end time, the
//         dialog's close button), everything is abandoned: every evaluation under way stops at
//         its next step or row (the write of the individual and the copies and clearing before
//         its scheduling are steps) and answers OPT_EVAL_SCHEDULE_FAILED, the queued ones are
//         done with that answer unbegun, and Abandoned() stays true: the caller ends the run.
//     W4. A thread that ends (EndThreads, the destructor) frees its evaluator's engine and
//         table copies itself, reading nothing shared, so the threads free theirs side by
//         side and the optimiser's own engine may write again once AbandonAll or EndThreads
//         returned.
//     W5. Evaluations depend only on the individual and the copies, never on which evaluator
//         ran them or what it ran before; the optimiser's tests compare a run on several
//         threads with a run on its own engine, table for table.
//     W6. A job dropped while under way (Drop: an evaluation made ahead that is no longer
//         wanted) stops at its next step or row as in W3 and answers OPT_EVAL_SCHEDULE_FAILED;
//         its evaluator goes on with the next job, whose evaluation restores and writes every
//         table it schedules from (a stopped run puts JOB, LOT and ASSIGNRESOURCE back; a
//         stopped first evaluation leaves the next one the first, in mode 1). Only that job
//         stops: the stop is raised and cleared under the workers' lock, on the evaluator the
//         job is under way on.
#pragma once

#include <string.h>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <windows.h>
#include "VelkOpt.h"

// What an evaluation ended with.
enum { OPT_EVAL_DONE = 0, OPT_EVAL_RESTORE_FAILED, OPT_EVAL_WRITE_FAILED, OPT_EVAL_SCHEDULE_FAILED };

// Table T of an engine (named pszTable to the host) set to rows, grown when it must; 0 or -1.
template <class T> int VelkOptPutRows(CVelkPlan& engine, const char* pszTable, const std::vector<T>& rows) {
  _velkslot* s = engine.Slot<T>();
  const int n = (int)rows.size();
  if (s == NULL || (n > s->nCapacity && (engine.RequestTableGrowth(pszTable, n) != 0 ||
                                        (s = engine.Slot<T>()) == NULL || s->nCapacity < n)))
    return -1;
  if (n > 0) memcpy(s->pRecords, rows.data(), (size_t)n * sizeof(T));
  s->nCount = n;
  return 0;
}
// The plan tables of an engine back to the optimiser's post-MRP copies; 0 or -1.
int VelkOptRestorePlanTables(CVelkPlan& engine, const CVelkOpt& opt);
// The individual's jobs into the engine's JOB and ASSIGNRESOURCE and its lot letters into LOT;
// 0 or -1.
int VelkOptWriteIndividual(CVelkPlan& engine, const CVelkOpt& opt, const COptValue& v);
// The plan the engine's tables hold scheduled completely in nMode (1, 2 or 3) and measured
// into v: OPT_EVAL_DONE, or OPT_EVAL_SCHEDULE_FAILED with v invalid.
int VelkOptScheduleWritten(CVelkPlan& engine, int nMode, COptValue& v);
// Restore, write and schedule in one (the individual's next-resource constraints applied
// beforehand): an OPT_EVAL_* answer.
int VelkOptWriteAndSchedule(CVelkPlan& engine, const CVelkOpt& opt, int nMode, COptValue& v);

// One evaluation in the workers' hands (W2). nState and nResult are read and written under the
// workers' lock; nResult counts once the job is done.
struct COptJob {
  enum { kIdle, kQueued, kRunning, kDone };
  COptValue* pValue = NULL;
  int nState = kIdle;
  int nResult = OPT_EVAL_SCHEDULE_FAILED;
  int nEvaluator = -1;  // the evaluator it is under way on (while kRunning)
};

// An individual made ahead (O7 of VelkOpt.h) and its evaluation.
struct COptAhead {
  std::unique_ptr<COptValue> value;
  COptJob job;
};

class COptEvaluator {
public:
  explicit COptEvaluator(const CVelkOpt& opt);
  ~COptEvaluator();
  int Evaluate(COptValue& v);  // an OPT_EVAL_* answer
  // The engine and the table copies freed (W4): the evaluator evaluates nothing more.
  void FreeEngine();
  // Grows table pszKey of this evaluator to nRows rows; 0 or -1 (the growth routine of its
  // headers, which finds the evaluator of the calling thread).
  int Grow(const char* pszKey, int nRows);
  static COptEvaluator* Current();
  void MakeCurrent();
  // The slot this evaluator's engine sees for record table n (QVGetRecordTable).
  const _velkslot& TableSlot(int nTable) const;
  // Its evaluation under way stops (W3, W6) until Resume.
  void Stop() { m_stop.store(true); }
  void Resume() { m_stop.store(false); }

private:
  void CopySlot(_velkslot& dst, const _velkslot& src, int nRecordSize);
  const CVelkOpt& m_opt;
  _velkmheader m_master;
  _velkdheader m_plan;
  std::vector<std::unique_ptr<char[]> > m_buffers;
  std::atomic<bool> m_stop{false};  // the engine's abandon flag: declared before the engine
  std::unique_ptr<CVelkPlan> m_engine;
  int m_nEvaluated = 0;
  COptEvaluator(const COptEvaluator&) = delete;
  COptEvaluator& operator=(const COptEvaluator&) = delete;
};

class COptWorkers {
public:
  // nThreads evaluators (at least one), each with its thread.
  COptWorkers(const CVelkOpt& opt, int nThreads);
  ~COptWorkers();
  int Threads() const { return (int)m_threads.size(); }
  // Every thread told to end once its evaluation under way is done; it frees its evaluator's
  // engine and ends (W4). Returns at once; the destructor waits for the threads.
  void EndThreads();
  // Queues job (its pValue set, the job idle or done): at the front when bUrgent, else at the
  // back. After a stop the job is done at once, answering OPT_EVAL_SCHEDULE_FAILED (W3).
  void Post(COptJob& job, bool bUrgent);
  // A queued job taken back, idle again: true. False when it is not queued (W2).
  bool Withdraw(COptJob& job);
  // Whether the caller may free job and its individual (W2): true when it is done, never
  // posted, or was queued and is now taken back; false while it is under way.
  bool Settle(COptJob& job);
  // As Settle, and a job under way told to stop (W6): it is done soon, answering
  // OPT_EVAL_SCHEDULE_FAILED unless it was about to end anyway.
  bool Drop(COptJob& job);
  // Waits until the nCount jobs of pp (each posted) are done. fnWaiting, when given, runs on
  // the calling thread meanwhile and answers true when the run stops, which abandons
  // everything (W3). False when the run was stopped.
  bool Wait(COptJob* const* pp, int nCount, const std::function<bool()>& fnWaiting = nullptr);
  // Evaluates pp[0..nCount-1] at the front of the queue and waits for them; pResults[i] gets
  // individual i's OPT_EVAL_* answer.
  void EvaluateBatch(COptValue* const* pp, int nCount, int* pResults, const std::function<bool()>& fnWaiting = nullptr);
  // Nothing queued is begun and the evaluations under way stop (W3); returns when none runs.
  void AbandonAll();
  // Everything was abandoned (a stop, W3, or AbandonAll): nothing more is evaluated.
  bool Abandoned() const { return m_abandon.load(); }

private:
  void ThreadMain(int nIndex);
  void AbandonLocked();
  // Waits awake, at most kSpinUs, until m_signal moves from nSeen; false when it did not.
  bool SpinUntilSignal(unsigned nSeen) const;
  std::vector<std::unique_ptr<COptEvaluator> > m_evaluators;
  std::vector<std::thread> m_threads;
  // The system's slim lock and condition variables: they wait inside the process, where a
  // mutex of the thread library goes through the system's server at every hand-over.
  enum { kSpinUs = 2000 };
  unsigned m_nPumpMs;  // the optimiser's m_nWorkerPumpMs
  SRWLOCK m_lock = SRWLOCK_INIT;
  CONDITION_VARIABLE m_wake = CONDITION_VARIABLE_INIT, m_finished = CONDITION_VARIABLE_INIT;
  std::deque<COptJob*> m_queue;
  int m_nRunning = 0;   // jobs under way
  int m_nWaiting = 0;   // callers asleep in Wait or AbandonAll
  bool m_bStop = false;
  std::atomic<unsigned> m_signal{0};  // moves at every change a waiting thread looks for
  std::atomic<bool> m_abandon{false};
};

// Whether an evaluation writes table t, so that each evaluator needs its own rows of it.
bool VelkOptEvaluationWrites(const QVTableDef& t);

// Threads an optimiser run evaluates on when it is not told: one per processor the process
// may run on (its affinity mask), at most 16.
int VelkOptDefaultThreads();
// Threads worth starting for a run told nRequested (0: the default) whose largest batch holds
// nLargestBatch individuals: a thread beyond the individuals of a batch never gets work.
int VelkOptWorkerThreads(int nRequested, int nLargestBatch);
// Generations a run on nThreads worker threads looks ahead (O7 of VelkOpt.h).
int VelkOptAheadDepth(int nThreads);
