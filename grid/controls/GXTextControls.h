// GXTextControls.h - registers the text and list cell controls with the control factory:
// the edit control (52512, and every id the factory does not know), the hot-spot, spin and
// scroll edits, the list box, the six combo-box variants and the tabbed combo box.
#pragma once

#include <afx.h>

void AFXAPI GXRegisterTextControls();
