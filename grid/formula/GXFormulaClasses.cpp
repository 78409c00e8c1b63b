// GXFormulaClasses.cpp - the formula library's creatable classes (see GXFormulaClasses.h).
#include "GXFormulaClasses.h"

#include "GXFormulaSheet.h"

CRuntimeClass* const GXFormulaLibClasses[] = {
    RUNTIME_CLASS(CGXFormulaSheet),
    NULL,
};

int GXFormulaLibInit() {
  int n = 0;
  for (; GXFormulaLibClasses[n] != NULL; ++n) AfxClassInit(GXFormulaLibClasses[n]);
  return n;
}
