/*
 * Runs the registration functions of the edit, list and combo box controls in turn, so one call
 * covers them all.
 */
#include "GXTextControls.h"

#include "GXComboBox.h"
#include "GXComboBoxWnd.h"
#include "GXEdit.h"
#include "GXListBox.h"
#include "GXSpinEdit.h"
#include "GXTabbedComboBox.h"
#include "GXTabbedComboBoxWnd.h"

void AFXAPI GXRegisterTextControls() {
  GXRegisterEditControl();
  GXRegisterEditVariants();
  GXRegisterListBoxControl();
  GXRegisterComboBoxes();
  GXRegisterTabbedComboBox();
  GXRegisterComboBoxWnd();
  GXRegisterTabbedComboBoxWnd();
}
