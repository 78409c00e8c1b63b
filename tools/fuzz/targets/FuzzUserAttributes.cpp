// Target "userattributes": the archive form of a style's user-attribute map (typed values
// by id, written as framework objects).
#include "FuzzGridArchive.h"

#include "GXUserAttribute.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  CGXUserAttributeMap map;
  map.SetAttributePtr(51022, new CGXUserAttribute("ツールチップの説明文"));
  map.SetAttributePtr(51011, new CGXUserAttribute("0"));
  map.SetAttributePtr(51012, new CGXUserAttribute(99.5));
  map.SetAttributePtr(52792, new CGXEllipseUserAttribute(GX_ELLIPSE_DOTS));
  QvFuzzStoreSeed(map, seeds);
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) { return LoadTwice<CGXUserAttributeMap>(d, n, why); }

}  // namespace

QVFUZZ_TARGET(userattributes, "userattributes", nullptr, Seeds, Run);
