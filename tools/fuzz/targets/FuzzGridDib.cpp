// Target "griddib": a packed device-independent bitmap as the grid's bitmap pool holds it
// (a bitmap resource named by a "#BMP(...)" cell), drawn into a small memory DC with each
// placement.
#include <windows.h>

#include <cstring>

#include "GXDIBPool.h"
#include "QvFuzz.h"

namespace {

// Copies the input into a global memory block and draws it into a 32 by 32 bitmap. Run's verdict
// is QVFUZZ_OK on every path, so only trouble during attaching or drawing can show. MakeDib builds
// the seeds as header, colour table and rows padded to 4 bytes: 7 pixels of 4 bits make 28 bits,
// so 4 bytes.
QvFuzzBytes MakeDib(int w, int h, int bits, int colors) {
  const int stride = ((w * bits + 31) / 32) * 4;
  QvFuzzBytes b(sizeof(BITMAPINFOHEADER) + colors * 4 + (size_t)stride * h, 0);
  BITMAPINFOHEADER bi = {};
  bi.biSize = sizeof bi;
  bi.biWidth = w;
  bi.biHeight = h;
  bi.biPlanes = 1;
  bi.biBitCount = (WORD)bits;
  memcpy(b.data(), &bi, sizeof bi);
  for (size_t i = sizeof bi; i < b.size(); ++i) b[i] = (unsigned char)(i * 37);
  return b;
}

void DibSeeds(std::vector<QvFuzzBytes>& seeds) {
  seeds.push_back(MakeDib(7, 4, 4, 16));
  seeds.push_back(MakeDib(16, 12, 24, 0));
  seeds.push_back(MakeDib(3, 3, 1, 2));
  seeds.push_back(MakeDib(5, 2, 8, 256));
}

QvFuzzVerdict RunDib(const unsigned char* d, size_t n, std::string& why) {
  if (n == 0) return QVFUZZ_OK;
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
  if (h == NULL) return QVFUZZ_OK;
  memcpy(::GlobalLock(h), d, n);
  ::GlobalUnlock(h);
  CGXDIB dib;
  // An input shorter than the header is not attached, but its block is still drawn below.
  if (n >= sizeof(BITMAPINFOHEADER)) dib.Attach(h);
  HDC hdc = ::CreateCompatibleDC(NULL);
  HBITMAP hbm = ::CreateCompatibleBitmap(hdc, 32, 32);
  HGDIOBJ old = ::SelectObject(hdc, hbm);
  CDC dc;
  dc.Attach(hdc);
  for (int placement = 0; placement < 3; ++placement)
    GXDrawDIB(&dc, h, CRect(2, 3, 30, 29), placement, d[0] & 15, NULL);
  dc.Detach();
  ::SelectObject(hdc, old);
  ::DeleteObject(hbm);
  ::DeleteDC(hdc);
  // The handle is taken out of dib before the block is freed, so dib does not outlive it holding a
  // dead handle.
  if (dib.m_hDib != NULL) dib.Detach();
  ::GlobalFree(h);
  (void)why;
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(griddib, "griddib", nullptr, DibSeeds, RunDib);
