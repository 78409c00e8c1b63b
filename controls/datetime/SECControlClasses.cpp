// SECControlClasses.cpp - the control library's creatable classes, referenced here so that a
// statically linked program keeps them and can find them by name.
#include "SECCalPanel.h"
#include "SECCalendar.h"

// clang-format off
CRuntimeClass* const SECControlClasses[] = {
    RUNTIME_CLASS(SECCalendar),
    RUNTIME_CLASS(SECPopupCalendar),
    RUNTIME_CLASS(SECDayBox),
    RUNTIME_CLASS(SECPanel),
    RUNTIME_CLASS(SECCalTitle),
    NULL,
};
// clang-format on

int SECControlsInit() {
  int n = 0;
  for (; SECControlClasses[n] != NULL; ++n) AfxClassInit(SECControlClasses[n]);
  return n;
}
