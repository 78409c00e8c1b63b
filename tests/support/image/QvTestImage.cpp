// QvTestImage.cpp - window pictures and golden comparison for GUI tests.
#include "QvTestImage.h"

#include <cstdio>
#include <cstdlib>

// Turns what a window or device context shows into an array of pixels, and compares such arrays
// with pictures kept on disk. A capture goes through a 32-bit DIB section whose rows are already
// in the array's order. The BMP reader and writer translate between that order and padded 24-bit
// file rows. The comparison loads the golden through the reader and, on failure, saves the actual
// picture through the writer.
std::string QvWindowsPath(const std::string& p) {
  // Only a path from the root gets the drive: "/tmp/a.bmp" becomes "Z:\tmp\a.bmp", while
  // "out/a.bmp" becomes "out\a.bmp".
  std::string out = (!p.empty() && p[0] == '/') ? "Z:" + p : p;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

BITMAPINFO QvDib32Info(int cx, int cy) {
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  // A negative height makes the rows run top-down, so the bits can be copied into a QvImage
  // without flipping.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  return bmi;
}

// The caller owns the bitmap and frees it with DeleteObject, which also ends the life of the
// memory at *ppBits.
HBITMAP QvCreateDib32(HDC hDC, int cx, int cy, void** ppBits) {
  const BITMAPINFO bmi = QvDib32Info(cx, cy);
  return CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, ppBits, NULL, 0);
}

bool QvCaptureDC(HDC hDC, int x, int y, int cx, int cy, QvImage& image) {
  if (hDC == NULL || cx <= 0 || cy <= 0) return false;
  void* pBits = NULL;
  HBITMAP hBmp = QvCreateDib32(NULL, cx, cy, &pBits);
  HDC hMem = CreateCompatibleDC(hDC);
  bool ok = false;
  if (hBmp != NULL && hMem != NULL) {
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    ok = BitBlt(hMem, 0, 0, cx, cy, hDC, x, y, SRCCOPY) != FALSE;
    // GDI may batch its calls, so the copy must be finished before the bits are read directly.
    GdiFlush();
    if (ok) {
      image.width = cx;
      image.height = cy;
      const uint32_t* p = static_cast<const uint32_t*>(pBits);
      // Rows of 32-bit pixels need no padding, so the whole picture is one run of cx * cy values.
      image.pixels.assign(p, p + (size_t)cx * cy);
      // The fourth byte carries no colour. Clearing it keeps the 0x00RRGGBB form.
      for (uint32_t& v : image.pixels) v &= 0x00FFFFFF;
    }
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(hMem, hOld);
  }
  if (hMem != NULL) DeleteDC(hMem);
  if (hBmp != NULL) DeleteObject(hBmp);
  return ok;
}

bool QvDrawWindow(HWND hWnd, QvImage& image, bool bClientOnly) {
  if (!IsWindow(hWnd)) return false;
  // RDW_UPDATENOW paints before the call returns, so the capture below does not depend on the
  // message loop.
  RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT rc;
  if (bClientOnly)
    GetClientRect(hWnd, &rc);
  else
    GetWindowRect(hWnd, &rc);
  HDC hDC = bClientOnly ? GetDC(hWnd) : GetWindowDC(hWnd);
  // Both device contexts have their origin at the corner of the area they cover, so only the size
  // of the rectangle matters.
  const bool ok = QvCaptureDC(hDC, 0, 0, rc.right - rc.left, rc.bottom - rc.top, image);
  ReleaseDC(hWnd, hDC);
  return ok;
}

bool QvReadBmp(const std::string& path, QvImage& image) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == NULL) return false;
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER ih;
  // Only uncompressed 24-bit files with sides up to 16384 pass. The lower height limit also keeps
  // the negation below from overflowing. The image is left untouched on failure.
  bool ok = std::fread(&fh, sizeof(fh), 1, f) == 1 && std::fread(&ih, sizeof(ih), 1, f) == 1 &&
            fh.bfType == 0x4D42 && ih.biBitCount == 24 && ih.biCompression == BI_RGB && ih.biWidth > 0 &&
            ih.biHeight != 0 && ih.biWidth <= 16384 && ih.biHeight <= 16384 && ih.biHeight >= -16384;
  if (ok) {
    const int w = ih.biWidth, h = ih.biHeight < 0 ? -ih.biHeight : ih.biHeight;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and takes
    // 16.
    const size_t row = ((size_t)w * 3 + 3) & ~(size_t)3;
    std::vector<unsigned char> bits(row * h);
    ok = std::fseek(f, (long)fh.bfOffBits, SEEK_SET) == 0 && std::fread(bits.data(), 1, bits.size(), f) == bits.size();
    if (ok) {
      image.width = w;
      image.height = h;
      image.pixels.resize((size_t)w * h);
      for (int y = 0; y < h; ++y) {
        // A positive height means the file starts with the bottom row, so y = 0 then reads file
        // row h - 1.
        const unsigned char* r = &bits[(ih.biHeight > 0 ? h - 1 - y : y) * row];
        for (int x = 0; x < w; ++x)
          image.pixels[(size_t)y * w + x] = (uint32_t)r[3 * x] | ((uint32_t)r[3 * x + 1] << 8) |
                                            ((uint32_t)r[3 * x + 2] << 16);
      }
    }
  }
  std::fclose(f);
  return ok;
}

bool QvWriteBmp(const std::string& path, const QvImage& image) {
  const size_t row = ((size_t)image.width * 3 + 3) & ~(size_t)3;
  BITMAPFILEHEADER fh = {};
  BITMAPINFOHEADER ih = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(ih);
  fh.bfSize = (DWORD)(fh.bfOffBits + row * image.height);
  ih.biSize = sizeof(ih);
  ih.biWidth = image.width;
  ih.biHeight = image.height;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  ih.biSizeImage = (DWORD)(row * image.height);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == NULL) return false;
  bool ok = std::fwrite(&fh, sizeof(fh), 1, f) == 1 && std::fwrite(&ih, sizeof(ih), 1, f) == 1;
  // The padding bytes stay zero in each row, since the loop sets only the first 3 * width bytes.
  std::vector<unsigned char> r(row, 0);
  for (int y = image.height - 1; ok && y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.At(x, y);
      r[3 * x] = p & 0xFF, r[3 * x + 1] = (p >> 8) & 0xFF, r[3 * x + 2] = (p >> 16) & 0xFF;
    }
    ok = std::fwrite(r.data(), 1, row, f) == row;
  }
  // fclose comes first in the condition so that the file is closed even after a failed write, and
  // an error while flushing counts too.
  return std::fclose(f) == 0 && ok;
}

::testing::AssertionResult QvMatchesGolden(const QvImage& actual, const std::string& goldenPath, int tolerance,
                                           int maxDiffPixels) {
  const std::string actualPath = goldenPath + ".actual.bmp";
  QvImage golden;
  if (!QvReadBmp(goldenPath, golden)) {
    QvWriteBmp(actualPath, actual);
    return ::testing::AssertionFailure() << "no golden picture " << goldenPath << "; actual saved as " << actualPath;
  }
  // This must precede the pixel loop, which uses the actual picture's coordinates to index the
  // golden.
  if (golden.width != actual.width || golden.height != actual.height) {
    QvWriteBmp(actualPath, actual);
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " differs from golden "
                                         << golden.width << "x" << golden.height << "; actual saved as " << actualPath;
  }
  int nDiff = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const uint32_t a = actual.At(x, y), g = golden.At(x, y);
      bool same = true;
      // Channels are compared as signed ints, since an unsigned difference would wrap. With a
      // tolerance of 8, 100 matches 108 but not 109.
      for (int s = 0; s < 24; s += 8) same = same && std::abs((int)((a >> s) & 0xFF) - (int)((g >> s) & 0xFF)) <= tolerance;
      // The count rises only for a differing pixel, and the first one in row order gives the
      // position reported.
      if (!same && nDiff++ == 0) firstX = x, firstY = y;
    }
  }
  if (nDiff <= maxDiffPixels) return ::testing::AssertionSuccess();
  QvWriteBmp(actualPath, actual);
  return ::testing::AssertionFailure() << nDiff << " pixels differ from " << goldenPath << " (first at " << firstX
                                       << ", " << firstY << "); actual saved as " << actualPath;
}
