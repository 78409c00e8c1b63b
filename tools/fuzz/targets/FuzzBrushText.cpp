// Target "brushtext": the interior brush text form.
#include "FuzzTextForm.h"

namespace {

// RunForm, instantiated for CGXBrush, gives the verdict on lists of decimal numbers; three seeds
// hold nine numbers and the last stops after four.
void Seeds(std::vector<QvFuzzBytes>& seeds) {
  AddSeed(seeds, "2 4 10 20 30 40 50 60 0");
  AddSeed(seeds, "0 0 15 0 0 255 255 255 239");
  AddSeed(seeds, "3 37 1 2 3 0 0 0 1");
  AddSeed(seeds, "1 0 255 255");
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) { return RunForm<CGXBrush>(d, n, why); }

}  // namespace

QVFUZZ_TARGET(brushtext, "brushtext", nullptr, Seeds, Run);
