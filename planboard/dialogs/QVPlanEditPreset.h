// QVPlanEditPreset.h - how a Gantt chart presets the plan edit dialog for one job: the job's
// own texts, the resource text with the job's combination number, the six times, and the
// resources the engine offers. The resource and lot Gantt charts open the dialog the same way.
//
// Design note
//   Invariants:
//   1. A time of 0 (no set-up) shows as an empty field.
//   2. The combination number is the job's assigned-resource row on that resource, read as
//      an integer from the second character of RESERVE1; 0 when there is no row.
//   3. The candidate buffers are read up to their first empty code, never past nSlots.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "CQPlanEditDlg.h"
#include "QVRecords.h"

// JOBCODE, LOTCODE, ITEMCODE, PROCESSCODE, EXTEND and the production time "%02d:%02d:%02d".
void PresetPlanEditJob(CQPlanEditDlg& dlg, const _job& job);
// "<resource> | <combination number>" of a job on a resource (invariant 2).
CString PlanEditResourceText(CMapStringToPtr* pJobRes, LPCSTR pszJob, LPCSTR pszResource);
// The start, end and the front and back set-up times (invariant 1).
void PresetPlanEditTimes(CQPlanEditDlg& dlg, __time64_t tmStart, __time64_t tmEnd, __time64_t tmIntStart,
                         __time64_t tmIntEnd, __time64_t tmIntBStart, __time64_t tmIntBEnd);
