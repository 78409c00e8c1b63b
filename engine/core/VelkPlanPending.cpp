// VelkPlanPending.cpp - stand-ins for the engine services that the scheduling, edit,
// optimisation and evaluation code provides: the same names and results, no work yet.
// Each body is replaced by its own subsystem's file; callers already rely on the results
// below (-1 for a run or edit that did not happen, 0 for a step with nothing to do).
#include "VelkPlan.h"
#include "VelkMrp.h"

int CVelkPlan::RunOptimizer() { return -1; }

