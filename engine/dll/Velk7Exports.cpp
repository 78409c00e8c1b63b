// Velk7Exports.cpp - the export table of the engine library: the application object and
// the 52 exported functions, each one call of the common frame (VelkApp.h) with its log
// category, operation, run mode, whether it acknowledges data changes, and its body.
#define VELK7_BUILD
#include "Velk7.h"
#include "VelkApp.h"

namespace {
// Turns flat C calls into calls on a CVelkPlan: an export wraps its arguments in a lambda and
// hands it to VelkRunExport, which calls it with the plan and a flag for acknowledging data
// changes. The bodies join time halves and put 0 or NULL where the host gave no value, so the
// plain, Ex and Ex2 forms of an edit end in the same method. The planning runs and the job data
// step drop the old work data first; the edit and query bodies do not. The reserved exports answer
// at once without the frame.
CVelkApp theApp;

// A time crosses the boundary as two 32-bit halves, low word first.
__time64_t VelkTime(int lo, int hi) { return (__time64_t)(((unsigned long long)(unsigned)hi << 32) | (unsigned)lo); }

// The insert exports label their lines by side: 2 inserts to the left, any other value right.
int InsertOperation(int side) { return side == 2 ? VELK_OP_INSERTLEFT : VELK_OP_INSERTRIGHT; }

// The MRP step of the assignment runs: when it fails the run stops with -1 and the data
// change stays unacknowledged.
int AssignRun(CVelkPlan& p, bool& bClear) {
  // Comes first so that neither the job data step nor the assignment sees time lines, item plans
  // or plan indexes of an earlier run.
  p.ResetWorkData();
  // The argument is 0 here and 1 in VelkJobDataCreate, so the two callers do not ask for quite the
  // same run.
  if (p.CreateJobData(0) != 0) {
    bClear = false;
    // Any non-zero answer becomes -1, so the host cannot tell one failure of this step from
    // another.
    return -1;
  }
  // Reached only with fresh job data. A failure here goes to the host unchanged and leaves bClear
  // as the frame set it, unlike a failure of the step before.
  return p.Assign(1, 1);
}
}  // namespace

// Runs the optimiser between a reset and a full resume. The order matters: the reset clears what
// the last run left, and the resume reads the tables again once the optimiser is done with them.
VELKAPI VelkOptimization(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OPTIMISE, VELK_OP_KEEP, VELK_MODE_OPTIMISE, true,
                       [&](CVelkPlan& p, bool&) {
      p.ResetWorkData();
      // Kept in a variable because Resume has to run before the return and has an answer of its
      // own.
      int r = p.RunOptimizer();
      // Runs whether or not the optimiser succeeded, because the reset above has dropped the
      // indexes and time lines that later calls work with.
      p.Resume();
      return r;
    });
}

// Shares AssignRun with VelkUnlimitedAssign. The log category and the run mode, finite here and
// infinite there, are the only differences, so a change to AssignRun affects both.
VELKAPI VelkAssign(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_PRIORITY, VELK_OP_ASSIGN, VELK_MODE_FINITE, true,
                       AssignRun);
}

VELKAPI VelkUnlimitedAssign(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_STACKING, VELK_OP_ASSIGN, VELK_MODE_INFINITE, true,
                       AssignRun);
}

VELKAPI VelkMakeLevel(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_LEVELLING, VELK_OP_ASSIGN, VELK_MODE_LEVELLING, true,
                       [&](CVelkPlan& p, bool&) {
      // Unlike AssignRun, no job data are created after the reset: levelling starts from the jobs
      // already in the tables.
      p.ResetWorkData();
      return p.MakeLevel();
    });
}

// A move is an UpdateJob with a start and no end: comb and end go in as 0, and the NULL means that
// no changed resources are reported.
VELKAPI VelkMoveJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, double qty) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_MOVE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, res, 0, VelkTime(startLo, startHi), 0, qty, NULL); });
}

// The mirror of VelkMoveJob: the end is given, while the resource is NULL and the start 0.
VELKAPI VelkUpdateJobTimeSpan(_velkmheader* m, _velkdheader* d, const char* job, int endLo, int endHi, double qty) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_SPAN, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, NULL, 0, 0, VelkTime(endLo, endHi), qty, NULL); });
}

// The quantities are handed on as a pointer and a count, so the array must hold at least count
// values for the length of the call.
VELKAPI VelkDivideJob(_velkmheader* m, _velkdheader* d, const char* job, const double* qtys, int count) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_DIVIDE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.DivideJob(job, qtys, count, NULL); });
}

VELKAPI VelkUnDivideJob(_velkmheader* m, _velkdheader* d, const char* job) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_UNDIVIDE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UnDivideJob(job, NULL); });
}

// Takes no target time or resource: the engine works out the new place from the job code alone.
VELKAPI VelkMoveLeftJob(_velkmheader* m, _velkdheader* d, const char* job) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_LEFT, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.MoveLeftJob(job, NULL); });
}

VELKAPI VelkMoveRightJob(_velkmheader* m, _velkdheader* d, const char* job) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RIGHT, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.MoveRightJob(job, NULL); });
}

// The record is passed by pointer, not copied here, so it must stay valid until the call returns.
VELKAPI VelkUpdateResult(_velkmheader* m, _velkdheader* d, _result* result) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RESULT, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateResult(result, NULL); });
}

VELKAPI VelkUpdateJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, int endLo, int endHi, double qty) {
  // Both ends are given here. VelkTime treats the low half as unsigned, so low -1 with high 1
  // gives 8589934591; a plain sign extension of the low half would overwrite the high one.
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_UPDATE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, res, 0, VelkTime(startLo, startHi), VelkTime(endLo, endHi), qty, NULL); });
}

// The false before the body means that a query does not acknowledge a data change; one that is
// pending is still there for the next edit or run.
VELKAPI VelkGetLotLateTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* lateness) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetLotLateTime(lot, lotNo, lateness); });
}

// One call fills both values, so the host needs two separate variables.
VELKAPI VelkGetLeadTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* theoretical, long long* actual) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetLeadTime(lot, lotNo, theoretical, actual); });
}

VELKAPI VelkGetStayTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* stay) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetStayTime(lot, lotNo, stay); });
}

// The only plan query here without a lot or a job: its three figures come from the plan as a
// whole.
VELKAPI VelkGetDandori(_velkmheader* m, _velkdheader* d, int* count, int* avgMinutes, int* crowded) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetDandori(count, avgMinutes, crowded); });
}

// The short form of VelkGetEnableResourceEx2: NULL stands for the combs and comments that this
// caller has no room for.
VELKAPI VelkGetEnableResource(_velkmheader* m, _velkdheader* d, const char* job, char* codes) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetEnableResource(job, codes, NULL, NULL); });
}

// Acknowledges the data change, which VelkDeleteIndex does not: dropping the indexes leaves a
// pending change pending.
VELKAPI VelkNewIndex(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, true,
                       [&](CVelkPlan& p, bool&) { return p.NewIndex(); });
}

VELKAPI VelkDeleteIndex(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.DeleteIndex(); });
}

// Passes true where VelkGetEnableResource passes false, so the two candidate queries treat a
// pending data change differently.
VELKAPI VelkGetEnableSubResource(_velkmheader* m, _velkdheader* d, const char* job, const char* res, const char* kind, char* result) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, true,
                       [&](CVelkPlan& p, bool&) { return p.GetEnableSubResource(job, res, kind, result); });
}

// The engine method takes its arguments in the same unusual order, with changed before newSub.
VELKAPI VelkMoveSubJob(_velkmheader* m, _velkdheader* d, const char* job, const char* curSub, char* changed, const char* newSub) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_SUBMOVE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.MoveSubJob(job, curSub, changed, newSub); });
}

VELKAPI VelkJobDataCreate(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_DATACREATE, VELK_OP_MRP, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) {
      // The same reset as in AssignRun, needed because the step below writes new jobs that old
      // time lines and indexes would not match.
      p.ResetWorkData();
      // The answer goes back as it is, and the false above leaves the data change unacknowledged
      // even on success.
      return p.CreateJobData(1);
    });
}

// The language library is looked for before the frame attaches the headers.
VELKAPI VelkSetupResume(_velkmheader* m, _velkdheader* d) {
  // Switches MFC to this library's module state. It has to be the first statement, because the
  // language library is loaded outside the frame; the old state returns when the function ends.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  theApp.LoadLanguageLibrary(m);
  // Resume answers -1 and leaves the work data alone when the parameters cannot be renewed;
  // otherwise it rebuilds everything and answers 0.
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.Resume(); });
}

// The same engine call as VelkMoveJob, with the caller's buffer in place of NULL; the other Ex
// edits follow this pattern.
VELKAPI VelkMoveJobEx(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, double qty, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_MOVE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, res, 0, VelkTime(startLo, startHi), 0, qty, changed); });
}

VELKAPI VelkUpdateJobTimeSpanEx(_velkmheader* m, _velkdheader* d, const char* job, int endLo, int endHi, double qty, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_SPAN, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, NULL, 0, 0, VelkTime(endLo, endHi), qty, changed); });
}

VELKAPI VelkMoveLeftJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_LEFT, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.MoveLeftJob(job, changed); });
}

VELKAPI VelkMoveRightJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RIGHT, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.MoveRightJob(job, changed); });
}

// As in VelkUpdateResult the record is only lent to the engine; the buffer alone is added.
VELKAPI VelkUpdateResultEx(_velkmheader* m, _velkdheader* d, _result* result, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RESULT, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateResult(result, changed); });
}

// Start and end are joined separately, so swapped pairs compile without a warning and give the job
// a wrong span.
VELKAPI VelkUpdateJobEx(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, int endLo, int endHi, double qty, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_UPDATE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, res, 0, VelkTime(startLo, startHi), VelkTime(endLo, endHi), qty, changed); });
}

VELKAPI VelkDivideJobEx(_velkmheader* m, _velkdheader* d, const char* job, const double* qtys, int count, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_DIVIDE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.DivideJob(job, qtys, count, changed); });
}

VELKAPI VelkUnDivideJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_UNDIVIDE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UnDivideJob(job, changed); });
}

// With comb 0 this is exactly the call that VelkUpdateJobEx makes.
VELKAPI VelkUpdateJobEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int startLo, int startHi, int endLo, int endHi, double qty, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_UPDATE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, res, comb, VelkTime(startLo, startHi), VelkTime(endLo, endHi), qty, changed); });
}

VELKAPI VelkGetEnableResourceEx(_velkmheader* m, _velkdheader* d, const char* job, char* codes, int* combs) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetEnableResource(job, codes, combs, NULL); });
}

// Still a move, so the end stays 0; with comb 0 it equals VelkMoveJobEx.
VELKAPI VelkMoveJobEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int startLo, int startHi, double qty, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_MOVE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, res, comb, VelkTime(startLo, startHi), 0, qty, changed); });
}

// Names the resource and the comb, which VelkUpdateJobTimeSpanEx leaves as NULL and 0; the start
// stays 0 in both.
VELKAPI VelkUpdateJobTimeSpanEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int endLo, int endHi, double qty, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_SPAN, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.UpdateJob(job, res, comb, 0, VelkTime(endLo, endHi), qty, changed); });
}

// The last argument of MoveMultiJob is fixed at 0 here and is not offered to the host.
VELKAPI VelkMoveMultiJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, int shift, const char* res, int direction, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_MOVE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.MoveMultiJob(jobs, count, shift, res, direction, changed, 0); });
}

// Has no changed buffer, so the host learns only the int answer and not which resources were
// touched.
VELKAPI VelkMoveMultiSubJob(_velkmheader* m, _velkdheader* d, const char* jobs, const char* texts, int count, const char* curSub, const char* newSub) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_SUBMOVE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.MoveMultiSubJob(jobs, texts, count, curSub, newSub); });
}

// The full form of the candidate query; the two shorter forms make this same call with NULL for
// what they leave out.
VELKAPI VelkGetEnableResourceEx2(_velkmheader* m, _velkdheader* d, const char* job, char* codes, int* combs, char* comments) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetEnableResource(job, codes, combs, comments); });
}

VELKAPI VelkGetJobQtyCapacity(_velkmheader* m, _velkdheader* d, const char* job, double* qty) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetJobQtyCapacity(job, qty); });
}

// InsertOperation affects only the label of the log line. InsertJob gets the side itself, so a 1
// and a 3 are both labelled right but reach the engine as different values. The argument named
// unused is passed on as well.
VELKAPI VelkInsertJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int unused, int timeLo, int timeHi, int side, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, InsertOperation(side), VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.InsertJob(job, res, unused, VelkTime(timeLo, timeHi), side, changed); });
}

// Uses the same side rule as VelkInsertJob, with one shift for the whole list instead of a time.
VELKAPI VelkInsertMultiJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, int shift, const char* res, int side, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, InsertOperation(side), VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.InsertMultiJob(jobs, count, shift, res, side, changed); });
}

// Reserved: nothing is read or changed.
VELKAPI VelkUpdateJobEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int, int, int, int, int, int, int, int) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Answers before m or d is looked at, so the result is the same whatever the host passes.
  return -5;
}

// Reserved: nothing is read or changed.
VELKAPI VelkMoveJobEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int, int, int, int, int, int) {
  // One body with VelkUpdateJobTimeSpanEx3 (Velk7.def).
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // VelkUpdateJobTimeSpanEx3 has no body of its own here, so this value is its answer too.
  return -5;
}

// Reserved: nothing is read or changed.
VELKAPI VelkGetEnableResourceEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The same fixed answer with five placeholder ints, so this body cannot be shared with the
  // ten-int pair.
  return -5;
}

// Works from a resource and one point in time, not from a job list, and is logged as a calendar
// operation.
VELKAPI VelkReSchedule_ResDate(_velkmheader* m, _velkdheader* d, const char* res, int timeLo, int timeHi, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_CALENDAR, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.ReScheduleResDate(res, VelkTime(timeLo, timeHi), changed); });
}

// One of four exports over CVelkPlan::ReSchedule, which differ only in the third argument: 0 here,
// 1 for VelkReSchedule_Kobetsu, 2 for VelkUnAssignJob and 3 for VelkRenumJobLevel. A new variant
// needs a number of its own.
VELKAPI VelkReSchedule(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RESCHEDULE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.ReSchedule(jobs, count, 0, changed); });
}

// Has its own log category, does no reset first and leaves the data change unacknowledged.
VELKAPI VelkCreateStockDemand(_velkmheader* m, _velkdheader* d) {
  return VelkRunExport(theApp, m, d, VELK_CAT_STOCKDEMAND, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.CreateStockDemand(); });
}

// Takes the same argument types as VelkGetJobQtyCapacity but asks another method, so a mix-up of
// the two still compiles.
VELKAPI VelkGetJobCapacity(_velkmheader* m, _velkdheader* d, const char* job, double* capacity) {
  return VelkRunExport(theApp, m, d, VELK_CAT_OTHER, VELK_OP_NONE, VELK_MODE_OTHER, false,
                       [&](CVelkPlan& p, bool&) { return p.GetJobCapacity(job, capacity); });
}

VELKAPI VelkReSchedule_Kobetsu(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RESCHEDULE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.ReSchedule(jobs, count, 1, changed); });
}

// Logged as a reschedule like its three relatives, so the operation in the log does not show that
// this one was called.
VELKAPI VelkUnAssignJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RESCHEDULE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.ReSchedule(jobs, count, 2, changed); });
}

// The number 3 is the only thing that sets this apart from the other list edits; it must match
// what ReSchedule tests for.
VELKAPI VelkRenumJobLevel(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) {
  return VelkRunExport(theApp, m, d, VELK_CAT_CHART, VELK_OP_RESCHEDULE, VELK_MODE_EDIT, true,
                       [&](CVelkPlan& p, bool&) { return p.ReSchedule(jobs, count, 3, changed); });
}
