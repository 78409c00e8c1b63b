// SRGraphClasses.cpp - the chart library's table of creatable classes: referencing each
// class here keeps it in a statically linked program, so that an archive or a template can
// create it by name although the program's code never names it.
#include "SRGraphLib.h"

#include "SRGAxisManager.h"
#include "SRGCompoundComponent.h"
#include "SRGCompoundDisplay.h"
#include "SRGDataManager.h"
#include "SRGGridLines.h"
#include "SRGIndexScale.h"
#include "SRGTextPanel.h"
#include "SRGraph.h"
#include "SRGraphAnnotation.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabel.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphLegend.h"
#include "SRGraphRect.h"
#include "SRGraphStyle.h"
#include "SRGraphTitle.h"

CRuntimeClass* const SRGraphLibClasses[] = {
    RUNTIME_CLASS(SRGraph),
    RUNTIME_CLASS(SRDynamicGraph),
    RUNTIME_CLASS(SRGraphDisplay),
    RUNTIME_CLASS(SRGraphLabel),
    RUNTIME_CLASS(SRGraphAnnotation),
    RUNTIME_CLASS(SRGraphAnnotationList),
    RUNTIME_CLASS(SRGraphData),
    RUNTIME_CLASS(SRGraphDataList),
    RUNTIME_CLASS(SRGraphDynamicData),
    RUNTIME_CLASS(SRGraphStyle),
    RUNTIME_CLASS(CScale),
    RUNTIME_CLASS(SRGraphComponent),
    RUNTIME_CLASS(SRGDataManager),
    RUNTIME_CLASS(SRGDynamicDataManager),
    RUNTIME_CLASS(SRGCompoundComponent),
    RUNTIME_CLASS(SRGCompoundDisplay),
    RUNTIME_CLASS(SRGDecimalScale),
    RUNTIME_CLASS(SRGLogScale),
    RUNTIME_CLASS(SRGIndexScale),
    RUNTIME_CLASS(SRGGroupScale),
    RUNTIME_CLASS(SRGDateScale),
    RUNTIME_CLASS(SRGGridLines),
    RUNTIME_CLASS(SRGTickMarks),
    RUNTIME_CLASS(SRGraphLegend),
    RUNTIME_CLASS(SRGTextPanel),
    RUNTIME_CLASS(SRGraphLabelBlock),
    RUNTIME_CLASS(SRGraphTitle),
    RUNTIME_CLASS(SRGraphTitleResizeable),
    RUNTIME_CLASS(SRGraphBackground),
    RUNTIME_CLASS(SRGraphRect),
    RUNTIME_CLASS(SRGAxisManager),
    RUNTIME_CLASS(SRGDataWatcher),
    NULL,
};

int SRGraphLibInit() {
  int n = 0;
  for (; SRGraphLibClasses[n] != NULL; ++n) AfxClassInit(SRGraphLibClasses[n]);
  return n;
}

namespace {
// Registered at start as well, wherever this file is linked in.
const int g_nChartClasses = SRGraphLibInit();
}  // namespace
