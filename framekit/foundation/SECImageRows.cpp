// SECImageRows.cpp - row layout and pixel operations of SECImage: padding, packing,
// flipping, mirroring, cropping, rotating and the contrast curve.
#include "SECImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace talvoro {
namespace foundation {

namespace {

// Pixel value of a sub-byte or one-byte depth at x of a row, most significant bits first.
DWORD GetSmall(const BYTE* row, DWORD x, int nBits) {
  if (nBits == 8) return row[x];
  // Even x is the high half of the byte, odd x the low half.
  if (nBits == 4) return (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
  // Pixel 10 is in byte 1, shifted right by 7 - 2 = 5.
  return (row[x / 8] >> (7 - (x & 7))) & 1;
}

void SetSmall(BYTE* row, DWORD x, int nBits, DWORD v) {
  if (nBits == 8) {
    row[x] = (BYTE)v;
  } else if (nBits == 4) {
    BYTE& b = row[x / 2];
    // Only one half of the byte changes; the other belongs to the neighbouring pixel.
    b = (x & 1) ? (BYTE)((b & 0xF0) | (v & 0x0F)) : (BYTE)((b & 0x0F) | ((v & 0x0F) << 4));
  } else {
    BYTE& b = row[x / 8];
    const BYTE mask = (BYTE)(0x80 >> (x & 7));
    b = v ? (BYTE)(b | mask) : (BYTE)(b & ~mask);
  }
}

// Copies pixel xs of one row to pixel xd of another, at any supported depth.
void CopyPixel(const BYTE* src, DWORD xs, BYTE* dst, DWORD xd, int nBits) {
  if (nBits <= 8) {
    SetSmall(dst, xd, nBits, GetSmall(src, xs, nBits));
  } else {
    const int n = nBits / 8;
    std::memcpy(dst + (SIZE_T)xd * n, src + (SIZE_T)xs * n, n);
  }
}

// The contrast curve on one colour (bytes blue, green, red).
void ContrastCurve(BYTE* bgr, int nDirection) {
  // Works in hue, saturation and value: only the value is moved along the curve, then the colour
  // is rebuilt with its old hue and saturation.
  const double b = bgr[0] / 255.0, g = bgr[1] / 255.0, r = bgr[2] / 255.0;
  const double mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  const double s = mx > 0 ? (mx - mn) / mx : 0;
  // -1 marks a colour without hue. Greys and black have s = 0, skip the division by d and come out
  // as R = G = B = v.
  double h = -1;
  if (s > 0) {
    const double d = mx - mn;
    // The largest channel picks the third of the colour circle, and the difference of the other
    // two gives the place in it. A negative result, between red and magenta, is brought into range
    // by adding 360.
    h = r == mx ? (g - b) / d : g == mx ? 2 + (b - r) / d : 4 + (r - g) / d;
    h *= 60;
    if (h < 0) h += 360;
  }
  const double pi = 3.14159265358979323846;
  // Goes half the way to a sine S-curve for +1, or equally far from it for -1. With mx = 0.75 the
  // curve gives about 0.854, so v becomes about 0.802 or 0.698. The values 0, 0.5 and 1 stay where
  // they are.
  double v = mx + ((std::sin((mx - 0.5) * pi) + 1) / 2 - mx) * nDirection * 0.5;
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  double R = v, G = v, B = v;
  if (h >= 0 && s > 0) {
    if (h >= 360) h = 0;
    const double hh = h / 60;
    const int i = (int)hh;
    const double f = hh - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
      case 0: R = v, G = t, B = p; break;
      case 1: R = q, G = v, B = p; break;
      case 2: R = p, G = v, B = t; break;
      case 3: R = p, G = q, B = v; break;
      case 4: R = t, G = p, B = v; break;
      default: R = v, G = p, B = q; break;
    }
  }
  // Adding 0.5 rounds to the nearest byte instead of cutting off.
  bgr[0] = (BYTE)(int)(B * 255 + 0.5);
  bgr[1] = (BYTE)(int)(G * 255 + 0.5);
  bgr[2] = (BYTE)(int)(R * 255 + 0.5);
}

}  // namespace

BOOL SECImage::PadRows() {
  if (m_bRowsPadded) return TRUE;
  const DWORD nPacked = PackedRowBytes(m_nBitsPerPixel, m_dwWidth);
  const DWORD nPadded = PaddedRowBytes(m_nBitsPerPixel, m_dwWidth);
  // Rows are widened in place and the block never grows, so it must already have room for the
  // padded size. PackRows keeps the block's size, which is why its effect can be undone here.
  if (m_lpSrcBits == NULL || (SIZE_T)nPadded * m_dwHeight > m_nBitsSize) return FALSE;
  if (nPacked != nPadded) {
    // Goes from the last row down because each row moves to a higher address; starting at the
    // front would overwrite rows not yet moved. At 24 bits and width 5, rows grow from 15 to 16
    // bytes and row 2 moves from offset 30 to 32. Row 0 stays in place and only gets its padding
    // cleared.
    for (DWORD r = m_dwHeight; r-- > 1;) {
      std::memmove(m_lpSrcBits + (SIZE_T)r * nPadded, m_lpSrcBits + (SIZE_T)r * nPacked, nPacked);
      std::memset(m_lpSrcBits + (SIZE_T)r * nPadded + nPacked, 0, nPadded - nPacked);
    }
    if (m_dwHeight > 0) std::memset(m_lpSrcBits + nPacked, 0, nPadded - nPacked);
  }
  m_bRowsPadded = TRUE;
  return TRUE;
}

BOOL SECImage::PackRows() {
  if (!m_bRowsPadded) return TRUE;
  if (m_lpSrcBits == NULL) return FALSE;
  const DWORD nPacked = PackedRowBytes(m_nBitsPerPixel, m_dwWidth);
  const DWORD nPadded = PaddedRowBytes(m_nBitsPerPixel, m_dwWidth);
  // Here the rows move to lower addresses, so the order is ascending: at 24 bits and width 5, row
  // 1 goes from offset 16 to 15.
  for (DWORD r = 1; r < m_dwHeight; ++r)
    std::memmove(m_lpSrcBits + (SIZE_T)r * nPacked, m_lpSrcBits + (SIZE_T)r * nPadded, nPacked);
  m_bRowsPadded = FALSE;
  return TRUE;
}

BOOL SECImage::FlipVertical() {
  if (!PadRows()) return FALSE;
  const DWORD nRow = PaddedRowBytes(m_nBitsPerPixel, m_dwWidth);
  std::vector<BYTE> tmp(nRow);
  // With an odd height the middle row stays: of 5 rows, 0 swaps with 4 and 1 with 3.
  for (DWORD i = 0; i < m_dwHeight / 2; ++i) {
    BYTE* a = m_lpSrcBits + (SIZE_T)i * nRow;
    BYTE* b = m_lpSrcBits + (SIZE_T)(m_dwHeight - 1 - i) * nRow;
    std::memcpy(tmp.data(), a, nRow);
    std::memcpy(a, b, nRow);
    std::memcpy(b, tmp.data(), nRow);
  }
  return TRUE;
}

BOOL SECImage::MirrorHorizontal() {
  if (!PadRows()) return FALSE;
  const DWORD nRow = PaddedRowBytes(m_nBitsPerPixel, m_dwWidth);
  std::vector<BYTE> tmp(nRow);
  for (DWORD r = 0; r < m_dwHeight; ++r) {
    BYTE* row = m_lpSrcBits + (SIZE_T)r * nRow;
    // Clears the padding and the unused bits of the last byte, which the pixel copies do not
    // write.
    std::memset(tmp.data(), 0, nRow);
    for (DWORD x = 0; x < m_dwWidth; ++x) CopyPixel(row, m_dwWidth - 1 - x, tmp.data(), x, m_nBitsPerPixel);
    std::memcpy(row, tmp.data(), nRow);
  }
  return TRUE;
}

BOOL SECImage::Crop(int x, int y, int nWidth, int nHeight) {
  // Only the part of the rectangle inside the image is kept (invariant 5).
  const long long x0 = std::max(0LL, (long long)x), y0 = std::max(0LL, (long long)y);
  // The sums are made in 64 bits so that x + nWidth cannot overflow. On a 100 x 80 image,
  // Crop(-10, 70, 50, 50) keeps columns 0 to 39 and rows 70 to 79. A negative size ends as an
  // empty part.
  const long long x1 = std::min((long long)m_dwWidth, (long long)x + nWidth);
  const long long y1 = std::min((long long)m_dwHeight, (long long)y + nHeight);
  if (m_lpSrcBits == NULL || x1 <= x0 || y1 <= y0 || !PadRows()) return FALSE;
  const DWORD nW = (DWORD)(x1 - x0), nH = (DWORD)(y1 - y0);
  const DWORD nOldRow = PaddedRowBytes(m_nBitsPerPixel, m_dwWidth);
  const DWORD nNewRow = PaddedRowBytes(m_nBitsPerPixel, nW);
  BYTE* pNew = AllocBlock((SIZE_T)nNewRow * nH);
  if (pNew == NULL) return FALSE;
  // Rows are stored bottom-up; y counts from the top.
  for (DWORD r = 0; r < nH; ++r) {
    // For an image 80 high and y0 = 70, the first kept row is stored row 9; with nH = 10 it also
    // becomes row 9 of the new block.
    const BYTE* src = m_lpSrcBits + (SIZE_T)(m_dwHeight - 1 - (y0 + r)) * nOldRow;
    BYTE* dst = pNew + (SIZE_T)(nH - 1 - r) * nNewRow;
    for (DWORD c = 0; c < nW; ++c) CopyPixel(src, (DWORD)x0 + c, dst, c, m_nBitsPerPixel);
  }
  // The old bits are needed until the copy is complete, and a failed allocation returns before
  // anything has changed.
  FreeBlock(m_lpSrcBits);
  m_lpSrcBits = pNew;
  m_nBitsSize = (SIZE_T)nNewRow * nH;
  m_dwWidth = nW, m_dwHeight = nH, m_dwPadWidth = (nW + 3) & ~3u;
  GetHeader()->biWidth = (LONG)nW;
  GetHeader()->biHeight = (LONG)nH;
  GetHeader()->biSizeImage = (DWORD)m_nBitsSize;
  return TRUE;
}

BOOL SECImage::Rotate90(BOOL bClockwise) {
  const int n = m_nBitsPerPixel;
  // An image without bits gets the same message box as an unsupported depth.
  if (m_lpSrcBits == NULL || !(n == 1 || n == 4 || n == 8 || n == 16 || n == 24 || n == 32)) {
    AfxMessageBox("Rotate90: Error, unsupported format.");
    return FALSE;
  }
  if (!PadRows()) return FALSE;
  const DWORD W = m_dwWidth, H = m_dwHeight;
  // Width and height change places, so the new rows are H pixels long and there are W of them.
  const DWORD nOldRow = PaddedRowBytes(n, W), nNewRow = PaddedRowBytes(n, H);
  BYTE* pNew = AllocBlock((SIZE_T)nNewRow * W);
  if (pNew == NULL) return FALSE;
  // Visual (x, y) from the top; clockwise it goes to (H - 1 - y, x).
  for (DWORD y = 0; y < H; ++y) {
    const BYTE* src = m_lpSrcBits + (SIZE_T)(H - 1 - y) * nOldRow;
    for (DWORD x = 0; x < W; ++x) {
      // In a 3 x 2 image turned clockwise, the top left pixel (0, 0) goes to (1, 0), the top right
      // corner. That top row is stored last, as row 2 of the new block.
      const DWORD nx = bClockwise ? H - 1 - y : y;
      const DWORD ny = bClockwise ? x : W - 1 - x;
      CopyPixel(src, x, pNew + (SIZE_T)(W - 1 - ny) * nNewRow, nx, n);
    }
  }
  FreeBlock(m_lpSrcBits);
  m_lpSrcBits = pNew;
  m_nBitsSize = (SIZE_T)nNewRow * W;
  m_dwWidth = H, m_dwHeight = W, m_dwPadWidth = (H + 3) & ~3u;
  // The header must follow the members, since GDI takes the row length and row count from it.
  GetHeader()->biWidth = (LONG)m_dwWidth;
  GetHeader()->biHeight = (LONG)m_dwHeight;
  GetHeader()->biSizeImage = (DWORD)m_nBitsSize;
  return TRUE;
}

BOOL SECImage::AdjustContrastHSV(int nDirection) {
  // Only the sign counts, and 0 acts as a decrease.
  const int nDir = nDirection <= 0 ? -1 : 1;
  if (m_lpSrcBits == NULL) return FALSE;
  if (m_nBitsPerPixel == 1) return TRUE;  // two colours have no contrast to adjust
  if (m_nBitsPerPixel == 4 || m_nBitsPerPixel == 8) {
    // For indexed depths the colours change and the pixel indices stay. RGBQUAD stores blue, green
    // and red in the order ContrastCurve expects, and the palette is then made again.
    for (int i = 0; i < m_nColors; ++i) ContrastCurve(&m_lpRGB[i].rgbBlue, nDir);
    return CreatePalette();
  }
  if (m_nBitsPerPixel != 24 && m_nBitsPerPixel != 32) return FALSE;  // 5-5-5 pixels are left alone
  if (!PadRows()) return FALSE;
  const int nStep = m_nBitsPerPixel / 8;
  const DWORD nRow = PaddedRowBytes(m_nBitsPerPixel, m_dwWidth);
  for (DWORD r = 0; r < m_dwHeight; ++r) {
    BYTE* p = m_lpSrcBits + (SIZE_T)r * nRow;
    // The curve touches three bytes per pixel, so the fourth byte of a 32-bit pixel and the row
    // padding keep their values.
    for (DWORD x = 0; x < m_dwWidth; ++x, p += nStep) ContrastCurve(p, nDir);
  }
  return TRUE;
}

}  // namespace foundation
}  // namespace talvoro
