// VelkMrpStagesPending.cpp - stand-ins for the stages of the data-creation run that the
// explosion and plan-data, reflection, consolidation, pegging and recovery code provides.
// Each answers as a stage with nothing to do (0) and changes no table, so that a run writes
// its calendars, item plans and lots and leaves the jobs as they were. Each body is replaced
// by its own file.
#include "VelkMrp.h"

int CVelkMrp::ConsolidateItemLots() { return 0; }
int CVelkMrp::AllocateIntermediateStock() { return 0; }
// Pegging links of the kept lots: STOCKSUBINF stays as it is until they exist.
void CVelkMrp::LoadPreviousLinks() {}
int CVelkMrp::SaveStockSubInfMap() { return 0; }
void CVelkMrp::ClearPeggingData() {}
