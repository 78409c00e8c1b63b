// One move edit on plans of 10,000 and 100,000 jobs on 500 machines: the plan is laid out
// directly in the host tables (per machine a working period over the 60-day period and its
// jobs one hour each with an hour's gap), the engine object is prepared by a first edit (which
// loads the time lines), and then a series of moves, each taking a job into the gap after it,
// is timed. Prints milliseconds per edit; the edit should work on the changed resources, so
// the time per edit grows far less than the plan. Nothing is checked against a time.
#include <stdio.h>
#include <string.h>

#include "VelkPlan.h"
#include "BenchHost.h"
#include "EditPlanFill.h"

namespace {

using namespace editplan;

void Run(int nJobs) {
  CBenchHost h;
  EditPlanFill(h, nJobs);
  CVelkPlan plan;
  plan.AttachMasterHeader(&h.m_master);
  plan.AttachPlanHeader(&h.m_plan);
  plan.m_bLog = 0;
  plan.m_nRunMode = VELK_MODE_EDIT;
  std::vector<char> changed(VELK_CHANGED_ENTRIES * VELK_CHANGED_ENTRY_BYTES, 0);
  const int perMachine = nJobs / kMachines;
  // The first edit prepares the engine object (indexes, time lines and item plans loaded).
  double t0 = Now();
  int r0 = plan.UpdateJob("L000:001:P:1:0000", NULL, 0, kStart + 1800, 0, 1, changed.data());
  const double first = Now() - t0;
  const int nEdits = 200;
  int nDone = 0;
  t0 = Now();
  for (int i = 0; i < nEdits; i++) {
    // Job k of machine m into the free half hour after it.
    int m = (i * 37 + 1) % kMachines, k = (i * 13) % perMachine;
    char code[48];
    snprintf(code, sizeof code, "L%03d:001:P:%d:0000", m, k + 1);
    std::fill(changed.begin(), changed.end(), 0);
    if (plan.UpdateJob(code, NULL, 0, kStart + k * 7200LL + 1800, 0, 1, changed.data()) == 0) nDone++;
  }
  const double t = Now() - t0;
  printf("%7d jobs on %d machines: first edit %8.1f ms (answer %d), then %6.2f ms per move (%d of %d done)\n", nJobs,
         kMachines, first * 1000.0, r0, t * 1000.0 / nEdits, nDone, nEdits);
}

}  // namespace

int main() {
  for (int n : {10000, 100000}) Run(n);
  return 0;
}
