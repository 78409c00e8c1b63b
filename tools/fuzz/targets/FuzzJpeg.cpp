// Target "jpeg": JPEG files read through the codec (whose own error exit would end the
// process) into the frame library's image class. Every codec error must come back as a
// refused load with the previous picture in place.
#include "QvFuzz.h"

#include <afx.h>

#include "FuzzImage.h"

using namespace talvoro::foundation;

namespace {

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  // The previous picture arrives through the archive form, which every image kind shares.
  CMemFile prev(const_cast<BYTE*>(kQvFuzzPreviousPicture), sizeof(kQvFuzzPreviousPicture));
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
