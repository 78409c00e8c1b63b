// QVCapacityUnits.cpp - unit letters and the minimum manufacturing time.
#include "QVCapacityUnits.h"

#include <float.h>
#include <math.h>
#include <stdlib.h>

double QVUnitSeconds(char c) {
  switch (c) {
    case 'D':
    case 'd': return 86400.0;
    case 'H':
    case 'h': return 3600.0;
    case 'M':
    case 'm': return 60.0;
    case 'S':
    case 's': return 1.0;
    default: return 0.0;
  }
}

double QVParseMinimumTime(const char* pszText) {
  if (pszText == nullptr || *pszText == '\0') return 0.0;
  const double unit = QVUnitSeconds(pszText[0]);
  if (unit == 0.0) return QV_MINIMUM_INVALID;
  const char* p = pszText + 1;
  char* pEnd = nullptr;
  const double v = strtod(p, &pEnd);
  if (pEnd == p || !isfinite(v) || v == QV_MINIMUM_INVALID) return QV_MINIMUM_INVALID;
  // A number so large that its seconds overflow is no time either (the product is stored
  // first, so that no wider register holds it while it is compared).
  volatile double seconds = v * unit;
  return seconds <= DBL_MAX && seconds >= -DBL_MAX ? static_cast<double>(seconds) : QV_MINIMUM_INVALID;
}
