// QVGridStart.cpp - start-up step 1: the grid component (see QVGridStart.h).
#include "QVGridStart.h"

#include "GXControlFactory.h"
#include "GXCurrencyCell.h"
#include "GXDateTimeCtrl.h"
#include "GXHeader.h"
#include "GXInputControls.h"
#include "GXSpannedCells.h"
#include "GXTextControls.h"
#include "GXUserSelectRange.h"

BOOL QVStartGridComponent() {
  GXRegisterTextControls();
  GXRegisterDrawnControls();
  GXRegisterInputControls();
  GXRegisterDateTimeControls();
  GXRegisterCurrencyControl();
  GXRegisterUserSelectRange();
  GXRegisterSpanAndFormatFeatures();
  // The three arguments are not used by the library; the program passes these values.
  GXInitGrid(2560, NULL, NULL);
  return TRUE;
}
