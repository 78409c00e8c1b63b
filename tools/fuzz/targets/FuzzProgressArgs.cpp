// Target "progressargs": the progress program's arguments are either refused with a reason
// or name a positive process id, a key and a folder within their bounds.
#include "QvFuzz.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "QVProgressArgs.h"

namespace {

void Bytes(std::vector<QvFuzzBytes>& seeds, const char* const* texts, size_t n) {
  // strlen leaves the closing zero out of the seed.
  for (size_t i = 0; i < n; ++i) seeds.emplace_back(texts[i], texts[i] + strlen(texts[i]));
}

void ProgressSeeds(std::vector<QvFuzzBytes>& seeds) {
  // Besides two full lines these hold a switch without a value, a process id above the 32-bit
  // limit of 4294967295, and a quoted switch with an empty key.
  static const char* const kTexts[] = {"-PID 12 -SHM VELKM -PTH C:\\a b\\c -OPT", "-PID 1 -SHM K -PTH f -DUMP d",
                                       "-PID", "-PID 99999999999 -SHM K -PTH f", "\"-PID\" 3 -SHM \"\" -PTH x"};
  Bytes(seeds, kTexts, sizeof(kTexts) / sizeof(kTexts[0]));
}

QvFuzzVerdict ProgressRun(const unsigned char* d, size_t n, std::string& why) {
  std::string line(reinterpret_cast<const char*>(d), n);
  // The parser gets a C string, so the line is cut at its first zero; with none, find returns
  // end() and nothing is erased.
  line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
  QVProgressArgs args;
  std::string reason;
  if (!QVParseProgressArgs(line.c_str(), args, reason)) {
    if (reason.empty()) {
      why = "refused without a reason";
      return QVFUZZ_FAILED;
    }
    return QVFUZZ_OK;
  }
  // A size below MAX_PATH (260) leaves room for the closing zero, so 259 characters is the longest
  // accepted. The folder may be empty, the key may not.
  if (args.dwPid == 0 || args.strKey.empty() || args.strKey.size() >= MAX_PATH || args.strFolder.size() >= MAX_PATH) {
    why = "accepted arguments out of bounds";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(progressargs, "progressargs", nullptr, ProgressSeeds, ProgressRun);
