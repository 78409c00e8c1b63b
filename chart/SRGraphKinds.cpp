// SRGraphKinds.cpp - the component kinds the chart's factory makes by type code.
#include "SRGraph.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphTitle.h"

namespace {

// Makes chart components from type codes: SRGraphRegisterLibraryKinds registers MakeKind once for
// each of five codes, and MakeKind answers a new object the caller receives, or NULL for another
// code.
SRGraphComponent* MakeKind(int nTypeCode, int nDisplayType, int nDisplayFrameType) {
  switch (nTypeCode) {
    case SRG_TYPE_BACKGROUND: return new SRGraphBackground;
    case SRG_TYPE_TITLE: return new SRGraphTitle;
    case SRG_TYPE_LABEL: return new SRGraphLabel;
    case SRG_TYPE_LABELBLOCK: return new SRGraphLabelBlock;
    case SRG_TYPE_DISPLAY: {
      // Only the data display uses the two kind arguments; the other kinds ignore them.
      SRGraphDisplay* p = new SRGraphDisplay;
      p->SetGraphKind(nDisplayType, nDisplayFrameType);
      return p;
    }
    default: return NULL;
  }
}

}  // namespace

void AFXAPI SRGraphRegisterLibraryKinds() {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  const int kinds[] = {SRG_TYPE_BACKGROUND, SRG_TYPE_TITLE, SRG_TYPE_LABEL, SRG_TYPE_LABELBLOCK, SRG_TYPE_DISPLAY};
  for (int n : kinds) SRGraphRegisterComponent(n, MakeKind);
}
