// QVEvalViews.cpp - registration of the evaluation views.
#include "QVEvalViews.h"

#include "CQEvalTimeViews.h"
#include "CQSubconEvalV.h"

// Pairs each evaluation graph's view kind with its runtime class through the caller's setter, and
// leaves the table untouched when the setter is NULL.
void QVRegisterEvalViews(QVViewClassSetter pfnSet) {
  if (pfnSet == NULL) return;
  pfnSet(CQDelivEvalV::VIEW_KIND, RUNTIME_CLASS(CQDelivEvalV));
  pfnSet(CQLeadTimeV::VIEW_KIND, RUNTIME_CLASS(CQLeadTimeV));
  pfnSet(CQStayTimeV::VIEW_KIND, RUNTIME_CLASS(CQStayTimeV));
  pfnSet(CQSubconEvalV::VIEW_KIND, RUNTIME_CLASS(CQSubconEvalV));
}
