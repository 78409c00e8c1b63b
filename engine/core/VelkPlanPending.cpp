// VelkPlanPending.cpp - stand-ins for the engine services that the scheduling, edit,
// optimisation and evaluation code provides: the same names and results, no work yet.
// Each body is replaced by its own subsystem's file; callers already rely on the results
// below (-1 for a run or edit that did not happen, 0 for a step with nothing to do).
#include "VelkPlan.h"
#include "VelkMrp.h"

int CVelkPlan::CreateStockDemand() { return -1; }

int CVelkPlan::DivideJob(const char*, const double*, int, char*) { return -1; }
int CVelkPlan::UnDivideJob(const char*, char*) { return -1; }
int CVelkPlan::UpdateResult(_result*, char*) { return -1; }
int CVelkPlan::ReScheduleResDate(const char*, __time64_t, char*) { return -1; }
int CVelkPlan::GetJobQtyCapacity(const char*, double* pQty) {
  if (pQty) *pQty = 0.0;
  return -1;
}
int CVelkPlan::GetJobCapacity(const char*, double* pCapacity) {
  if (pCapacity) *pCapacity = 0.0;
  return -1;
}
