// QVGridStart.cpp - start-up step 1: the grid component (see QVGridStart.h).
#include "QVGridStart.h"

#include "GXCellsCopyMove.h"
#include "GXControlFactory.h"
#include "GXCurrencyCell.h"
#include "GXDateTimeCtrl.h"
#include "GXDragSelect.h"
#include "GXDrawRotatedText.h"
#include "GXExcelLikeFill.h"
#include "GXExcelLikeFrame.h"
#include "GXFindReplace.h"
#include "GXFreezeMenuHelper.h"
#include "GXGridClipboard.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "GXInputControls.h"
#include "GXMoveRowsCols.h"
#include "GXOptimizedUpdate.h"
#include "GXParamCopy.h"
#include "GXPrint.h"
#include "GXRichEditCtrl.h"
#include "GXSortImp.h"
#include "GXSpannedCells.h"
#include "GXTabBeam.h"
#include "GXTabWnd.h"
#include "GXTextControls.h"
#include "GXUpdateHint.h"
#include "GXUserResizeCells.h"
#include "GXUserSelectRange.h"

BOOL QVStartGridComponent() {
  GXRegisterTextControls();
  GXRegisterDrawnControls();
  GXRegisterInputControls();
  GXRegisterDateTimeControls();
  GXRegisterCurrencyControl();
  GXRegisterUserSelectRange();
  GXRegisterSpanAndFormatFeatures();
  GXRegisterRichEditControl();
  // Editing: clipboard, copy and move of cells, resizing, freezing, optimized update,
  // rotated text and parameter copies.
  GXRegisterGridClipboard();
  GXRegisterCellsCopyMove();
  GXRegisterUserResizeCells();
  GXRegisterFreezeMenuHelper();
  GXRegisterOptimizedUpdate();
  GXRegisterDrawRotatedText();
  GXRegisterParamCopy();
  // Views: hints between views, find and replace, printing, the selection frame and fill,
  // moving and dragging rows and columns, sorting.
  GXRegisterUpdateHints();
  GXRegisterFindReplace();
  GXRegisterPrinting();
  GXRegisterExcelLikeFrame();
  GXRegisterExcelLikeFill();
  GXRegisterMoveRowsCols();
  GXRegisterUserDragSelectRange();
  GXRegisterSort();
  // The window classes dialog templates and the program's windows name: the grid window,
  // the tab window and its tab beam (registered with Windows when the library starts).
  CGXGridWnd::EnableClass();
  CGXTabWnd::EnableClass();
  CGXTabBeam::EnableClass();
  // The three arguments are not used by the library; the program passes these values.
  GXInitGrid(2560, NULL, NULL);
  return TRUE;
}
