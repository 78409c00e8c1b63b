// QVStockViews.cpp - registration of the stock views and the radar chart.
#include "QVStockViews.h"

#include "CQRadarChartV.h"
#include "CQStockFlowV.h"
#include "CQStockV.h"

void QVRegisterStockViews(QVViewClassSetter pfnSet) {
  if (pfnSet == NULL) return;
  pfnSet(CQStockFlowV::VIEW_KIND, RUNTIME_CLASS(CQStockFlowV));
  pfnSet(CQStockV::VIEW_KIND, RUNTIME_CLASS(CQStockV));
  pfnSet(CQRadarChartV::VIEW_KIND, RUNTIME_CLASS(CQRadarChartV));
}
