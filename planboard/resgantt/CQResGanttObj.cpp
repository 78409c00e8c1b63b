// CQResGanttObj.cpp - rows, bars, segments and working periods of the resource Gantt chart,
// and the lot/item filter that re-stacks the bars of a row.
#include "CQResGanttObj.h"

IMPLEMENT_DYNAMIC(CQResourceLst, CObject)
IMPLEMENT_DYNAMIC(CQResGanttObj, CObject)
