// GXGridCoreEnable.cpp - the per-grid enabling operations. Each one fills its feature slot
// when it is empty (with the object its folder registered, see GXRegisterGridFeature) and
// then makes its chained calls, whether or not it allocated anything; so enabling twice is
// harmless and a feature that needs another one always finds it switched on.
#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

namespace {
// A feature object that cannot be made leaves its slot empty: the feature is off.
void GXGridCoreEnableSlot(CGXGridFeature** apFeatures, int nSlot) {
  if (apFeatures[nSlot] != NULL) return;
  TRY { apFeatures[nSlot] = GXCreateGridFeature(nSlot); }
  CATCH_ALL(e) { apFeatures[nSlot] = NULL; }
  END_CATCH_ALL
}
}  // namespace

#define GX_ENABLE_SLOT(slot) GXGridCoreEnableSlot(m_apFeatures, slot)

void CGXGridCore::EnableFindReplace() { GX_ENABLE_SLOT(gxFeatureFindReplace); }
void CGXGridCore::EnableHideCells() { GX_ENABLE_SLOT(gxFeatureHideCells); }
void CGXGridCore::EnableResizeToFit() {
  GX_ENABLE_SLOT(gxFeatureResizeToFit);
  EnableCalcSize();
}
void CGXGridCore::EnableUpdateHints() {
  GX_ENABLE_SLOT(gxFeatureUpdateHint);
  m_bHintsEnabled = m_apFeatures[gxFeatureUpdateHint] != NULL;
}
void CGXGridCore::EnableUndo() { GX_ENABLE_SLOT(gxFeatureUndo); }
void CGXGridCore::EnableSort() {
  GX_ENABLE_SLOT(gxFeatureSort);
  GXCreateSortMoveDataImp();
}
void CGXGridCore::EnableOldDrawing() { GX_ENABLE_SLOT(gxFeatureOldDrawing); }
void CGXGridCore::EnableCoveredCells() {
  GX_ENABLE_SLOT(gxFeatureCoveredCells);
  GXCreateCoveredCellPoolImp();
  if (m_pParam != NULL) m_pParam->CreateCoveredCellPool();
  EnableDrawSpannedCells();
}
void CGXGridCore::EnableMergeCells() {
  GX_ENABLE_SLOT(gxFeatureMergeCells);
  EnableDrawSpannedCells();
  GXCreateSpanCellPoolImp();
  GXCreateDelayedRangePoolImp();
  GXCreateStyleCompareSubsetImp();
}
void CGXGridCore::EnableFloatCells() {
  GX_ENABLE_SLOT(gxFeatureFloatCells);
  GXCreateSpanCellPoolImp();
  GXCreateDelayedRangePoolImp();
  EnableDrawSpannedCells();
  EnableCalcSize();
}
void CGXGridCore::EnablePrinting() { GX_ENABLE_SLOT(gxFeaturePrint); }
void CGXGridCore::EnableUserSelectRange() { GX_ENABLE_SLOT(gxFeatureUserSelectRange); }
void CGXGridCore::EnableExcelLikeFrame() {
  GX_ENABLE_SLOT(gxFeatureExcelLikeFrame);
  EnableUserSelectRange();
}
void CGXGridCore::EnableUserDragSelectRange() {
  GX_ENABLE_SLOT(gxFeatureDragSelect);
  EnableUserSelectRange();
  EnableMoveRowsCols();
}
void CGXGridCore::EnableUserResizeCells() { GX_ENABLE_SLOT(gxFeatureUserResize); }
void CGXGridCore::EnableOptimizedUpdate() { GX_ENABLE_SLOT(gxFeatureOptimizedUpdate); }
void CGXGridCore::EnableMarkEditHeader() { GX_ENABLE_SLOT(gxFeatureMarkEditHeader); }
void CGXGridCore::EnableFreezeMenuHelper() { GX_ENABLE_SLOT(gxFeatureFreezeMenu); }
void CGXGridCore::EnableDirectCopyMoveCells() {
  GX_ENABLE_SLOT(gxFeatureDirectCopyMove);
  GXCreateDataCopyMoveCellsImp();
}
void CGXGridCore::EnableTextDataExchange() { GX_ENABLE_SLOT(gxFeatureTextExchange); }
void CGXGridCore::EnableStyleDataExchange() { GX_ENABLE_SLOT(gxFeatureStyleExchange); }
void CGXGridCore::EnableCutPaste() { GX_ENABLE_SLOT(gxFeatureCutPaste); }
void CGXGridCore::EnableClearCells() { GX_ENABLE_SLOT(gxFeatureClearCells); }
void CGXGridCore::EnableExcelLikeFill() {
  // The fill object keeps the state of one drag; it is stored through the fill setter.
  if (m_apFeatures[gxFeatureDragFill] == NULL) {
    CGXGridFeature* apFill[gxGridFeatureCount] = {};
    GXGridCoreEnableSlot(apFill, gxFeatureDragFill);
    SetDragFillImp(apFill[gxFeatureDragFill]);
  }
  EnableExcelLikeFrame();
}
void CGXGridCore::EnableDrawSpannedCells() { GX_ENABLE_SLOT(gxFeatureDrawSpannedCells); }
void CGXGridCore::EnableCalcSize() { GX_ENABLE_SLOT(gxFeatureCalcSize); }
void CGXGridCore::EnableMoveRowsCols() { GX_ENABLE_SLOT(gxFeatureMoveRowsCols); }

#undef GX_ENABLE_SLOT
