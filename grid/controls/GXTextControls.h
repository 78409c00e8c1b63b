// GXTextControls.h - registers the text and list cell controls with the control factory:
// the edit control (52512, and every id the factory does not know), the hot-spot, spin and
// scroll edits, the list box, the six combo-box variants, the tabbed combo box and the Windows combo boxes (52528, 52529).
#pragma once

#include <afx.h>

void AFXAPI GXRegisterTextControls();
