// Target "fonttext": the font text form.
#include "FuzzTextForm.h"

namespace {

// Passes each input to RunForm for CGXFont, starting from seeds with all fields, double-byte
// names, only empty fields or fields left out.
void Seeds(std::vector<QvFuzzBytes>& seeds) {
  AddSeed(seeds, "Arial,10,700,1,,,");
  AddSeed(seeds, "ＭＳ ゴシック,9,400,0,0,0,900");
  AddSeed(seeds, ",,,,,,");
  AddSeed(seeds, "Arial (Western),8");
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) { return RunForm<CGXFont>(d, n, why); }

}  // namespace

QVFUZZ_TARGET(fonttext, "fonttext", nullptr, Seeds, Run);
