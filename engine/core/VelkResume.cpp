// VelkResume.cpp - bringing the engine object's work data into a known state: the resume
// after the main program opened or reloaded its data (and after an optimiser run), and the
// reset before every planning run.
#include "VelkPlan.h"

// Drops the item plans, the time lines and the plan indexes; the next load or index build
// reads the tables afresh, so a run never plans on the lines of the run before.
int CVelkPlan::ResetWorkData() {
  ClearItemPlans();
  ClearResourcePlans();
  FreePlanIndexes();
  return 0;
}

// Fresh parameters, then every index, time line and item plan from the host tables. Without
// parameters nothing is touched: the work data stay as they were.
int CVelkPlan::Resume() {
  if (RenewParam() != 0) return -1;
  m_nFlags |= QV_FLAG_DATACHANGED;  // the master indexes are built again in any case
  BuildMasterIndexes(65535);
  ResetWorkData();
  BuildPlanIndexes(7);
  LoadResourcePlans();
  LoadItemPlans();
  return 0;
}
