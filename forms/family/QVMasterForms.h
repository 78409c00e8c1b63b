// QVMasterForms.h - the master-data forms the program contains, by view kind: the main
// window's view-kind table creates each form through its runtime class.
//
// Invariant: a kind appears once; the table ends with a zero kind.
#pragma once

#include <afxwin.h>

#include "QVShell.h"

struct QVMasterFormKind {
  UINT nKind;
  CRuntimeClass* pClass;
};

// The forms, ended by a zero kind.
const QVMasterFormKind* QVMasterFormKinds();
// Hands every form's kind and class to pfnSet (CMainFrame::SetViewClass in the program).
void QVRegisterMasterForms(QVViewClassSetter pfnSet);
