// GXInputControls.h - registers the check-box and radio-button cells, the masked edit, the
// check-list combo box, the progress bar and the password edit with the control factory,
// together with their user attributes.
#pragma once

#include <afx.h>

void AFXAPI GXRegisterInputControls();
