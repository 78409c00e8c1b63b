// Target "pentext": the border pen text form.
#include "FuzzTextForm.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  AddSeed(seeds, "1 3 7 8 9 0");
  AddSeed(seeds, "0 1 0 0 0 246");
  AddSeed(seeds, "5 0 255 0 0");
  AddSeed(seeds, "0 9 1 2");
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) { return RunForm<CGXBorderPen>(d, n, why); }

}  // namespace

QVFUZZ_TARGET(pentext, "pentext", nullptr, Seeds, Run);
