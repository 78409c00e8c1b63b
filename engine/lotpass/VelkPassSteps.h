// VelkPassSteps.h - steps that every assignment pass takes the same way: the start line of
// the run, the reset of the plan's jobs, the reduction report after a commit and the resume
// requests following rows that a direction switch reversed.
#pragma once

#include "VelkPlan.h"

// Answers of a pass's wait and stock checks for a job that cannot be placed yet.
enum { WAIT_OTHER_LOT = -3, WAIT_NO_PLAN = -2, WAIT_NO_PLAN2 = -4, WAIT_NOT_PLACED = -1, STOCK_SHORT = -99 };

// A time as the passes write it in the log.
inline CString TimeText(__time64_t t) { return CTime(t).Format("%Y/%m/%d %H:%M:%S"); }

class CJobWork;

// Message 1003: the planning period, the job count and the stock switches of the run.
void VelkLogPassStart(CVelkPlan& plan);
// One job back to unassigned: a job fixed in time and resource is laid at its recorded place
// at once; a job without a fixed time loses its times.
void VelkResetJob(CVelkPlan& plan, _job* pJob);
// Every JOB row in table order, whether or not its lot takes part in the pass.
void VelkResetAllJobs(CVelkPlan& plan);
// The line that tells how much a cut-down placement shortened the job (nothing without one).
void VelkReportCutDown(CVelkPlan& plan, const CJobWork& w);
// After the rows [nFirst, nLast] of JOB were reversed in place: the requests follow their jobs.
void VelkRemapResume(CVelkPlan& plan, CVelkPlan::CResumeMap& resume, int nFirst, int nLast);
// Room in RESOURCEPLAN, ITEMPLAN and ASSIGNRESOURCE for everything the pass writes back, so
// that the three are written together or not at all; false (logged) when the host refused.
bool VelkReserveWriteBack(CVelkPlan& plan);
