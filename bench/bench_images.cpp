// The frame library's images: BMP and JPEG save and load of a 24-bit picture at three
// screen sizes. Prints milliseconds per megapixel for each step, so that a step that grows
// faster than the picture shows; the figures are for reading, never checked.
#include <afx.h>

#include <stdio.h>

#include <vector>

#include "SECImage.h"
#include "BenchWin.h"

using namespace talvoro::foundation;

namespace {

using benchwin::Now;

// A 24-bit BMP of a smooth picture with some detail, as a screen capture would be.
std::vector<BYTE> MakeBmp(int w, int h) {
  const DWORD row = (DWORD)((w * 3 + 3) & ~3);
  std::vector<BYTE> b(54 + (size_t)row * h, 0);
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = 54;
  fh.bfSize = (DWORD)b.size();
  BITMAPINFOHEADER ih = {};
  ih.biSize = 40;
  ih.biWidth = w;
  ih.biHeight = h;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  memcpy(&b[0], &fh, 14);
  memcpy(&b[14], &ih, 40);
  for (int y = 0; y < h; ++y) {
    BYTE* p = &b[54 + (size_t)y * row];
    for (int x = 0; x < w; ++x, p += 3) {
      p[0] = (BYTE)(x * 255 / w);
      p[1] = (BYTE)(y * 255 / h);
      p[2] = (BYTE)(((x / 16) ^ (y / 16)) & 1 ? 220 : 40);
    }
  }
  return b;
}

std::vector<BYTE> Detached(CMemFile& f) {
  const ULONGLONG n = f.GetLength();
  BYTE* p = f.Detach();
  std::vector<BYTE> out(p, p + n);
  free(p);
  return out;
}

// Runs `step` until about 0.3 s have passed and answers milliseconds per megapixel.
template <class F>
double PerMegapixel(int w, int h, F step) {
  int n = 0;
  const double t0 = Now();
  double t = t0;
  do {
    step();
    ++n;
    t = Now();
  } while (t - t0 < 0.3 || n < 2);
  return (t - t0) * 1000.0 / n / ((double)w * h / 1e6);
}

void Bench(int w, int h) {
  const std::vector<BYTE> bmp = MakeBmp(w, h);
  SECDib dib;
  CMemFile src(const_cast<BYTE*>(bmp.data()), (UINT)bmp.size());
  if (!dib.LoadImage(&src)) {
    printf("%dx%d: the picture did not load\n", w, h);
    return;
  }
  const double bmpLoad = PerMegapixel(w, h, [&] {
    SECDib img;
    CMemFile f(const_cast<BYTE*>(bmp.data()), (UINT)bmp.size());
    img.LoadImage(&f);
  });
  const double bmpSave = PerMegapixel(w, h, [&] {
    CMemFile f(1 << 20);
    dib.SaveImage(&f);
  });
  // The JPEG image takes the picture through the archive form.
  SECJpeg jpg;
  {
    CMemFile f(const_cast<BYTE*>(bmp.data()), (UINT)bmp.size());
    CArchive ar(&f, CArchive::load);
    jpg.Serialize(ar);
  }
  CMemFile enc(1 << 20);
  jpg.SaveImage(&enc);
  const std::vector<BYTE> jpeg = Detached(enc);
  const double jpgSave = PerMegapixel(w, h, [&] {
    CMemFile f(1 << 20);
    jpg.SaveImage(&f);
  });
  const double jpgLoad = PerMegapixel(w, h, [&] {
    SECJpeg img;
    CMemFile f(const_cast<BYTE*>(jpeg.data()), (UINT)jpeg.size());
    img.LoadImage(&f);
  });
  printf("%5d x %-5d  BMP load %6.2f  save %6.2f   JPEG load %6.2f  save %6.2f  ms/MP  (JPEG %u bytes)\n", w, h,
         bmpLoad, bmpSave, jpgLoad, jpgSave, (unsigned)jpeg.size());
}

}  // namespace

int main() {
  printf("Image save and load, milliseconds per megapixel (24-bit picture, in memory):\n");
  Bench(640, 480);
  Bench(1920, 1080);
  Bench(3840, 2160);
  return 0;
}
