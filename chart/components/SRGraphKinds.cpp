// SRGraphKinds.cpp - the component kinds the chart's factory makes by type code.
#include "SRGCompoundDisplay.h"
#include "SRGIndexScale.h"
#include "SRGraph.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphLegend.h"
#include "SRGTextPanel.h"
#include "SRGraphTitle.h"

namespace {

// The side number picks the axis: MakeCompoundDisplay passes 0 for the bottom ticks and 1 for the
// left ones. A minor count of 0 leaves only the major ticks.
void SetDefaultTicks(SRGTickMarks* t, int nSide) {
  t->SetMajorColour(0);
  t->SetMinorCount(0);
  t->SetMajorWidth(1);
  t->SetSide(nSide);
}

void SetDefaultGrid(SRGGridLines* g) {
  g->SetMajorColour(RGB(0, 128, 0));
  g->SetMajorStyle(PS_SOLID);
  g->SetMinorCount(0);
  g->SetMajorWidth(1);
}

// The default compound display: a data display of the requested kind on the left axis, an
// index scale along the bottom and a decimal scale up the left, each with ticks and grid lines.
SRGraphComponent* MakeCompoundDisplay(int nDisplayType, int nDisplayFamily) {
  SRGCompoundDisplay* p = new SRGCompoundDisplay;
  SRGraphDisplay* d = new SRGraphDisplay;
  // The kind is written straight into the style here, so the changed mark is set by hand on the
  // next line; MakeKind goes through SetGraphKind for a plain display instead.
  SRGSetGraphKind(*d->GetStyle(), nDisplayType, nDisplayFamily);
  d->GetStyle()->m_nChanged = 1;
  p->SetLeftDisplay(d);
  SRGIndexScale* pIndex = new SRGIndexScale;
  pIndex->SetOtherSide(0);
  pIndex->SetStep(0);
  pIndex->SetAnchor(2);
  p->SetBottomScale(pIndex);
  SRGTickMarks* pBottomTicks = new SRGTickMarks;
  SetDefaultTicks(pBottomTicks, 0);
  p->SetBottomTickMarks(pBottomTicks);
  SRGGridLines* pBottomGrid = new SRGGridLines;
  SetDefaultGrid(pBottomGrid);
  p->SetBottomGridLines(pBottomGrid);
  SRGDecimalScale* pDecimal = new SRGDecimalScale;
  pDecimal->SetStep(0);
  pDecimal->SetOtherSide(0);
  p->SetLeftScale(pDecimal);
  SRGTickMarks* pLeftTicks = new SRGTickMarks;
  SetDefaultTicks(pLeftTicks, 1);
  p->SetLeftTickMarks(pLeftTicks);
  SRGGridLines* pLeftGrid = new SRGGridLines;
  SetDefaultGrid(pLeftGrid);
  p->SetLeftGridLines(pLeftGrid);
  return p;
}

// Every registered type code shares this one callback. The two display arguments matter only to
// the plain and compound displays, and the other kinds ignore them. The result is a new heap
// object for the caller to own, or NULL for a code with no case.
SRGraphComponent* MakeKind(int nTypeCode, int nDisplayType, int nDisplayFrameType) {
  switch (nTypeCode) {
    case SRG_TYPE_BACKGROUND: return new SRGraphBackground;
    case SRG_TYPE_TITLE: return new SRGraphTitle;
    case SRG_TYPE_LABEL: return new SRGraphLabel;
    case SRG_TYPE_LABELBLOCK: return new SRGraphLabelBlock;
    case SRG_TYPE_DISPLAY: {
      SRGraphDisplay* p = new SRGraphDisplay;
      p->SetGraphKind(nDisplayType, nDisplayFrameType);
      return p;
    }
    case SRG_TYPE_LEGEND: return new SRGraphLegend;
    case SRG_TYPE_TEXTPANEL: return new SRGTextPanel;
    case SRG_TYPE_COMPOUND_DISPLAY: return MakeCompoundDisplay(nDisplayType, nDisplayFrameType);
    default: return NULL;
  }
}

}  // namespace

// The flag is set before the loop, so a second call returns at once and no kind is registered
// twice.
void AFXAPI SRGraphRegisterLibraryKinds() {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  // Keep this list in step with the switch in MakeKind: a code added only here would be registered
  // but produce NULL, and a case added only there would not be registered by this function.
  const int kinds[] = {SRG_TYPE_BACKGROUND, SRG_TYPE_TITLE, SRG_TYPE_LABEL, SRG_TYPE_LABELBLOCK, SRG_TYPE_DISPLAY,
                       SRG_TYPE_LEGEND, SRG_TYPE_TEXTPANEL, SRG_TYPE_COMPOUND_DISPLAY};
  for (int n : kinds) SRGraphRegisterComponent(n, MakeKind);
}
