// SamplePrintFile.h - the print tests of the charts on the sample factory: the shared print
// support (a chart printed through the program's print cycle, what the screen shows of it)
// and the upper scale's day labels of the sample's plan year.
#pragma once

#include <string>

#include "QvGanttScreen.h"
#include "QvPrintPages.h"

// A day label of the upper scale ("2027/01/04(月)").
inline bool ResGanttIsDayLabel(const std::string& s) {
  return s.size() > 12 && s.compare(0, 5, "2027/") == 0 && s[7] == '/' && s[10] == '(' && s.back() == ')';
}
