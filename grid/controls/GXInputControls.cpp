#include "GXInputControls.h"

#include "GXCheckBox.h"
#include "GXProgressCtrl.h"

void AFXAPI GXRegisterInputControls() {
  GXRegisterCheckAndRadioControls();
  GXRegisterProgressAndPassword();
}
