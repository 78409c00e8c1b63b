// Target "jpeg": JPEG files read through the codec (whose own error exit would end the
// process) into the frame library's image class. Every codec error must come back as a
// refused load with the previous picture in place.
#include "QvFuzz.h"

#include <afx.h>

#include "SECImage.h"

using namespace talvoro::foundation;

QvFuzzVerdict QvFuzzCheckImage(SECImage& img, BOOL bLoaded, std::string& why);

namespace {

const unsigned char kPrevious[70] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                          // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,  // info header
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};                        // two padded rows

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  // The previous picture arrives through the archive form, which every image kind shares.
  CMemFile prev(const_cast<BYTE*>(kPrevious), sizeof(kPrevious));
  SECJpeg img;
  {
    CArchive ar(&prev, CArchive::load);
    img.Serialize(ar);
  }
  CMemFile f(const_cast<BYTE*>(data), static_cast<UINT>(size));
  return QvFuzzCheckImage(img, img.LoadImage(&f), why);
}

}  // namespace

QVFUZZ_TARGET(jpeg, "jpeg", "framekit/tests/data/jpeg", nullptr, Run);
