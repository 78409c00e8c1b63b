// QVPlanBoardViews.h - enters the planning board's views in the main frame's view-kind table.
#pragma once

// View kind 32800: the resource Gantt chart.
void QVRegisterPlanBoardViews();
