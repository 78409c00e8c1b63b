// VelkOptDialogHook.cpp - the optimisation export opens the optimisation dialog, which owns
// the optimiser object and runs it (CVelkOpt, VelkOpt.h). Until that dialog exists the
// export says so in the engine log and answers -1: nothing is optimised.
#include "VelkPlan.h"

int CVelkPlan::RunOptimizer() {
  WriteLog("The optimisation dialog is not available: the plan was not optimised.");
  return -1;
}
