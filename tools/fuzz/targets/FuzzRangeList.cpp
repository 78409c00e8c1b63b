// Target "rangelist": the archive form of a range list (selection, covered cells).
#include "FuzzGridArchive.h"

#include "GXRange.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  CGXRangeList list;
  list.AddTail(CGXRange().SetRows(1, 4));
  list.AddTail(CGXRange(2, 3, 9, 7));
  list.AddTail(CGXRange().SetTable());
  QvFuzzStoreSeed(list, seeds);
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) { return LoadTwice<CGXRangeList>(d, n, why); }

}  // namespace

QVFUZZ_TARGET(rangelist, "rangelist", nullptr, Seeds, Run);
