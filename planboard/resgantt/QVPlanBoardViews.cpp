// QVPlanBoardViews.cpp - the planning board's views in the view-kind table.
#include "QVPlanBoardViews.h"

#include "CMainFrame.h"
#include "CQResGanttV.h"

void QVRegisterPlanBoardViews() { CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, RUNTIME_CLASS(CQResGanttV)); }
