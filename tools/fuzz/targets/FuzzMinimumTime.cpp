// Target "minimumtime": the minimum manufacturing time of a capability row (the input up to its
// first zero byte). Only a unit letter followed by a number is a time; its seconds are the
// number times the unit's seconds, finite, and the form's check agrees with the engine's.
#include "QvFuzz.h"

#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "QVCapacityUnits.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  for (const char* s : {"", "M30", "h1.5", "D1", "10", "M", "X5", "S-999999.9", "Minf", "Mnan", "M1e400", "s 7"})
    seeds.push_back(QvFuzzBytes(s, s + strlen(s)));
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  std::string text(reinterpret_cast<const char*>(d), n);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  const double v = QVParseMinimumTime(text.c_str());
  if (QVIsMinimumTimeText(text.c_str()) != (v != QV_MINIMUM_INVALID)) {
    why = "the check and the reading disagree";
    return QVFUZZ_FAILED;
  }
  if (text.empty()) {
    if (v != 0.0) why = "an empty text is not 0 seconds";
    return v == 0.0 ? QVFUZZ_OK : QVFUZZ_FAILED;
  }
  const double unit = QVUnitSeconds(text[0]);
  if (unit == 0.0 && v != QV_MINIMUM_INVALID) {
    why = "a text without a unit letter was read";
    return QVFUZZ_FAILED;
  }
  if (v != QV_MINIMUM_INVALID) {
    const double number = strtod(text.c_str() + 1, nullptr);
    if (!isfinite(v) || v != number * unit) {
      why = "the seconds are not the number times the unit";
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(minimumtime, "minimumtime", nullptr, Seeds, Run);
