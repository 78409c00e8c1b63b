// Target "progresscaption": a progress cell's caption attribute (stored style data) applied
// to a value taken from the first four bytes. Any text must come back without a crash, and
// a text that is not used as a format must come back as it stands.
#include "QvFuzz.h"

#include <afx.h>

#include <algorithm>
#include <cstring>

#include "GXProgressCtrl.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  auto add = [&seeds](const char* p, size_t n) { seeds.emplace_back(p, p + n); };
#define PROGRESS_SEED(lit) add(lit, sizeof lit - 1)
  PROGRESS_SEED("\x32\0\0\0%d%%");
  PROGRESS_SEED("\xff\xff\xff\xff%s and %n");
  PROGRESS_SEED("\x07\0\0\0%-08.3lx done");
  PROGRESS_SEED("\x01\0\0\0%d of %d");
  PROGRESS_SEED("\x01\0\0\0%999999d");
  PROGRESS_SEED("\x01\0\0\0%*d%");
#undef PROGRESS_SEED
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  long nValue = 0;
  if (n >= 4) memcpy(&nValue, d, 4);
  std::string text(reinterpret_cast<const char*>(d) + (n >= 4 ? 4 : n), n >= 4 ? n - 4 : 0);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  const CString s = GXFormatProgressCaption(text.c_str(), nValue);
  if (s.GetLength() > (int)text.size() + 1100) {
    why = "caption far longer than its format";
    return QVFUZZ_FAILED;
  }
  if (text.find('%') == std::string::npos && s != text.c_str()) {
    why = "plain text changed";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(progresscaption, "progresscaption", nullptr, Seeds, Run);
