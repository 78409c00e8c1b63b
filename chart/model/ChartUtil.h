// ChartUtil.h - small helpers the chart sources share: a membership test for type codes
// and the angle and tolerance constants of the drawing and layout routines.
#pragma once

#include <initializer_list>

namespace chartutil {

// True when v is one of the codes in set.
inline bool In(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// The chart's own angle constants (seven decimals, as the stored layouts were made with).
constexpr double kPi = 3.1415926, kHalfPi = 1.5707963, kTwoPi = 6.2831852;
// Ranges at or below this are empty.
constexpr double kTiny = 2.220446e-16;

}  // namespace chartutil
