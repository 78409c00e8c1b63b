// Target "timelists": the time-list and duration-list checks of parameter and form cells.
// A duration list that passes normalises to a text that passes again and stays the same;
// a time list's answer is 0 or 1.
#include "QvFuzz.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "QVTextChecks.h"

namespace {

void TimeListSeeds(std::vector<QvFuzzBytes>& seeds) {
  static const char* const kTexts[] = {"08:00:00;17:30:00",       "H01 + M030", "M720+H12",         "H", "23:59:59;;",
                                       "H0000000000000000000001", "X1+H2",      "00:00:00;24:00:00"};
  for (const char* p : kTexts) seeds.emplace_back(p, p + strlen(p));
}

QvFuzzVerdict TimeListRun(const unsigned char* d, size_t n, std::string& why) {
  std::string text(reinterpret_cast<const char*>(d), n);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  CString strMessage, strNormal;
  const int nTimes = CheckTimeList(text.c_str(), 14, strMessage);
  if (nTimes != 0 && nTimes != 1) {
    why = "the time-list check answered neither 0 nor 1";
    return QVFUZZ_FAILED;
  }
  if (!CheckDurationList(text.c_str(), 2, strNormal, strMessage)) return QVFUZZ_OK;
  CString strAgain;
  if (!CheckDurationList(strNormal, 2, strAgain, strMessage) || strAgain != strNormal) {
    why = "a normalised duration list does not check to itself";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(timelists, "timelists", nullptr, TimeListSeeds, TimeListRun);
