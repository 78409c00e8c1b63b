#include "GXInputControls.h"

#include "GXCheckBox.h"
#include "GXCheckListComboBox.h"
#include "GXMaskControl.h"
#include "GXProgressCtrl.h"

void AFXAPI GXRegisterInputControls() {
  GXRegisterCheckAndRadioControls();
  GXRegisterProgressAndPassword();
  GXRegisterMaskControl();
  GXRegisterCheckListComboBox();
}
