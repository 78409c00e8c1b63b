// QVItemLoadViews.cpp - registration of the item Gantt chart and the load graph.
#include "QVItemLoadViews.h"

#include "CQItemGanttV.h"
#include "CQResLoadV.h"

void QVRegisterItemLoadViews(QVViewClassSetter pfnSet) {
  if (pfnSet == NULL) return;
  pfnSet(CQItemGanttV::VIEW_KIND, RUNTIME_CLASS(CQItemGanttV));
  pfnSet(CQResLoadV::VIEW_KIND, RUNTIME_CLASS(CQResLoadV));
}
