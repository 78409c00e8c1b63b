// Target "bmp": Windows bitmap files read by the frame library's image class, then saved and
// put through the row operations. A refused file must leave the previous picture in place;
// an accepted one must hold every row it claims.
#include "QvFuzz.h"

#include <afx.h>

#include "SECImage.h"

using namespace talvoro::foundation;

namespace {

// A 2 x 2 24-bit picture loaded before every input.
const unsigned char kPrevious[70] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                          // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,  // info header
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};                        // two padded rows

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
  if (!Load(img, kPrevious, sizeof(kPrevious))) {
    why = "the previous picture did not load";
    return QVFUZZ_FAILED;
  }
  return QvFuzzCheckImage(img, Load(img, data, size), why);
}

}  // namespace

QVFUZZ_TARGET(bmp, "bmp", "framekit/tests/data/bmp", nullptr, Run);
