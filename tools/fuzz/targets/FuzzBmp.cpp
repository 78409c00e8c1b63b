// Target "bmp": Windows bitmap files read by the frame library's image class, then saved and
// put through the row operations. A refused file must leave the previous picture in place;
// an accepted one must hold every row it claims.
#include "QvFuzz.h"

#include <afx.h>

#include "FuzzImage.h"

using namespace talvoro::foundation;

namespace {

BOOL Load(SECImage& img, const unsigned char* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), static_cast<UINT>(size));
  return img.LoadImage(&f);
}

}  // namespace

// Shared with the JPEG target: checks what a load left behind and works the picture over.
QvFuzzVerdict QvFuzzCheckImage(SECImage& img, BOOL bLoaded, std::string& why) {
  if (!bLoaded) {
    if (img.GetWidth() != 2 || img.GetHeight() != 2 || img.GetBits()[0] != 1) {
      why = "a refused file changed the previous picture (" + std::to_string(img.GetWidth()) + "x" + std::to_string(img.GetHeight()) + ", first byte " + std::to_string(img.GetBits() ? img.GetBits()[0] : -1) + ")";
      return QVFUZZ_FAILED;
    }
    return QVFUZZ_OK;
  }
  const unsigned long long pixels = (unsigned long long)img.GetWidth() * img.GetHeight();
  if (pixels == 0 || pixels > SEC_IMAGE_MAX_PIXELS) {
    why = "a picture outside the readers' limits was accepted";
    return QVFUZZ_FAILED;
  }
  if (!img.AreRowsPadded()) {
    why = "a loaded picture's rows are not padded";
    return QVFUZZ_FAILED;
  }
  if (pixels <= 4096) {  // the row operations on small pictures only, to keep the run short
    CMemFile out;
    img.SaveImage(&out);
    img.MirrorHorizontal();
    img.Rotate90(TRUE);
    img.Crop(1, 1, img.GetWidth(), img.GetHeight());
    img.AdjustContrastHSV(1);
    img.PackRows();
    img.FlipVertical();
  }
  return QVFUZZ_OK;
}

namespace {

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  SECDib img;
  if (!Load(img, kQvFuzzPreviousPicture, sizeof(kQvFuzzPreviousPicture))) {
    why = "the previous picture did not load";
    return QVFUZZ_FAILED;
  }
  return QvFuzzCheckImage(img, Load(img, data, size), why);
}

}  // namespace

QVFUZZ_TARGET(bmp, "bmp", "framekit/tests/data/bmp", nullptr, Run);
