// Target "dwordtextmap": the archive form of the DWORD-to-text map of old style records.
#include "FuzzGridArchive.h"

#include "GXCollMapDWordToString.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  CGXCollMapDWordToString map;
  map.SetAt(1, "one");
  map.SetAt(17, "工程");
  map.SetAt(51022, "Tooltip");
  QvFuzzStoreSeed(map, seeds);
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) { return LoadTwice<CGXCollMapDWordToString>(d, n, why); }

}  // namespace

QVFUZZ_TARGET(dwordtextmap, "dwordtextmap", nullptr, Seeds, Run);
