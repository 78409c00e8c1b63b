// SECControlClasses.cpp - the control library's creatable classes, referenced here so that a
// statically linked program keeps them and can find them by name.
#include "SECCalendar.h"

CRuntimeClass* const SECControlClasses[] = {
    RUNTIME_CLASS(SECCalendar),
    RUNTIME_CLASS(SECPopupCalendar),
    NULL,
};

int SECControlsInit() {
  int n = 0;
  for (; SECControlClasses[n] != NULL; ++n) AfxClassInit(SECControlClasses[n]);
  return n;
}
