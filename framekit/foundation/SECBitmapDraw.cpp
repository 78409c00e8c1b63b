// SECBitmapDraw.cpp - gradient fill and the transparent, blended, disabled and shadow
// bitmap routines.
#include "SECBitmapDraw.h"

#include "SECDrawStyle.h"

#include <functional>

namespace {

// A 32-bit top-down off-screen copy of a rectangle of a DC.
class PixelCopy {
public:
  PixelCopy(int cx, int cy) : m_cx(cx), m_cy(cy) {
    BITMAPINFO bmi;
    ZeroMemory(&bmi, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height puts the top row first, so pixel (x, y) has index y * cx + x.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    m_hDC = ::CreateCompatibleDC(NULL);
    m_hBmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
    // m_hOld is set only when both the DC and the bitmap exist, so Ok can rely on it.
    if (m_hDC != NULL && m_hBmp != NULL) m_hOld = ::SelectObject(m_hDC, m_hBmp);
  }
  ~PixelCopy() {
    // The bitmap has to leave the DC before it can be deleted.
    if (m_hOld != NULL) ::SelectObject(m_hDC, m_hOld);
    if (m_hBmp != NULL) ::DeleteObject(m_hBmp);
    if (m_hDC != NULL) ::DeleteDC(m_hDC);
  }
  bool Ok() const { return m_hOld != NULL && m_pBits != NULL; }
  BOOL From(HDC hSrc, int x, int y) { return ::BitBlt(m_hDC, 0, 0, m_cx, m_cy, hSrc, x, y, SRCCOPY); }
  BOOL To(HDC hDst, int x, int y) { return ::BitBlt(hDst, x, y, m_cx, m_cy, m_hDC, 0, 0, SRCCOPY); }
  // The bitmap stores 0x00RRGGBB and a COLORREF is 0x00BBGGRR, so Get and Set convert on the way:
  // red 0x000000FF is held as 0x00FF0000.
  COLORREF Get(int i) const { return Swap(m_pBits[i]); }
  void Set(int i, COLORREF cr) { m_pBits[i] = Swap(cr); }
  int Count() const { return m_cx * m_cy; }
  // The device's form of a colour, found as the bitmap routines of the library always have:
  // write it at (0, 0), read what the device kept, put the pixel back.
  COLORREF DeviceColor(COLORREF cr) {
    ::GdiFlush();
    COLORREF crOld = ::GetPixel(m_hDC, 0, 0);
    COLORREF crDevice = ::SetPixel(m_hDC, 0, 0, cr);
    ::SetPixel(m_hDC, 0, 0, crOld);
    ::GdiFlush();
    return crDevice;
  }

private:
  // Swaps red and blue and clears the top byte, so unused bits cannot upset the comparison with
  // the transparent colour.
  static DWORD Swap(DWORD v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }
  int m_cx, m_cy;
  HDC m_hDC = NULL;
  HBITMAP m_hBmp = NULL;
  HGDIOBJ m_hOld = NULL;
  DWORD* m_pBits = nullptr;
};

// Walks every source pixel that is not transparent, top to bottom, left to right, and lets
// `paint` give the destination pixel from the source pixel and the destination pixel.
BOOL WalkPixels(CDC* pDC, int x, int y, int cx, int cy, CDC* pSrcDC, int xSrc, int ySrc,
                COLORREF crTransparent, const std::function<COLORREF(COLORREF, COLORREF)>& paint) {
  // Empty and negative sizes end here, including those DrawTransparentBitmap computes when the
  // mask ends above ySrc.
  if (pDC == NULL || pSrcDC == NULL || cx <= 0 || cy <= 0) return FALSE;
  PixelCopy dst(cx, cy), src(cx, cy);
  if (!dst.Ok() || !src.Ok()) return FALSE;
  // The whole rectangle is copied back at the end, so the destination must be read first for
  // skipped pixels to keep their look.
  dst.From(pDC->GetSafeHdc(), x, y);
  src.From(pSrcDC->GetSafeHdc(), xSrc, ySrc);
  // Taken from the source copy, so both sides of the comparison below have the same form.
  const COLORREF crKey = src.DeviceColor(crTransparent);
  ::GdiFlush();
  for (int i = 0; i < src.Count(); ++i) {
    const COLORREF p = src.Get(i);
    if (p != crKey) dst.Set(i, paint(p, dst.Get(i)));
  }
  return dst.To(pDC->GetSafeHdc(), x, y);
}

// The weights add up to 256, so a grey g yields 256 * g and the range is 0 to 65280. The limits in
// the callers are on this scale.
int Luma(COLORREF p) { return 77 * GetRValue(p) + 153 * GetGValue(p) + 26 * GetBValue(p); }

}  // namespace

// The end colour comes before the start colour in the parameters.
BOOL FillGradient(CDC* pDC, int x, int y, int nWidth, int nHeight, COLORREF crEnd, COLORREF crStart,
                  BOOL bLeftToRight) {
  const unsigned nExtent = (unsigned)(bLeftToRight ? nWidth : nHeight);
  const float fStep = (float)nExtent / 255.0f;
  const int r0 = GetRValue(crStart), g0 = GetGValue(crStart), b0 = GetBValue(crStart);
  const int dr = GetRValue(crEnd) - r0, dg = GetGValue(crEnd) - g0, db = GetBValue(crEnd) - b0;
  for (int k = 0; k < 255; ++k) {
    // One band's end is the next one's start, so no gap opens. With 510 pixels the step is 2 and
    // band 3 covers 6 to 8; with 100 pixels many bands are empty, and band 2 is the first to fill
    // a pixel.
    const int from = (int)(k * fStep), to = (int)((k + 1) * fStep);
    RECT rc = bLeftToRight ? RECT{x + from, y, x + to, y + nHeight} : RECT{x, y + from, x + nWidth, y + to};
    // k stops at 254, so a channel running from 0 to 255 ends at 254.
    HBRUSH hBrush = ::CreateSolidBrush(RGB(r0 + dr * k / 255, g0 + dg * k / 255, b0 + db * k / 255));
    ::FillRect(pDC->GetSafeHdc(), &rc, hBrush);
    ::DeleteObject(hBrush);
  }
  return TRUE;
}

BOOL DrawTransparentBitmap(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                           int nMaskWidth, int nMaskBottom, COLORREF crTransparent) {
  // Only the part the mask covers is drawn.
  const int cx = nMaskWidth < nWidth ? nMaskWidth : nWidth;
  // nMaskBottom is a row of the source, not a height: ySrc 16 and bottom 32 leave 16 rows.
  // nMaskWidth is a plain width.
  const int cy = nMaskBottom - ySrc < nHeight ? nMaskBottom - ySrc : nHeight;
  return WalkPixels(pDC, x, y, cx, cy, pSrcDC, xSrc, ySrc, crTransparent,
                    [](COLORREF p, COLORREF) { return p; });
}

BOOL DrawBitmapPixels(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      COLORREF crTransparent, BOOL bInvertExtremes) {
  return WalkPixels(pDC, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, crTransparent,
                    [bInvertExtremes](COLORREF p, COLORREF) {
                      if (!bInvertExtremes) return p;
                      const int Y = Luma(p);
                      // On greys, 254 and up turn black and 99 and below turn white; those between
                      // keep their value.
                      if (Y > 64768) p = RGB(0, 0, 0);
                      else if (Y < 25600) p = RGB(255, 255, 255);
                      // Lightening follows the inversion: former white ends as (32, 32, 32), black
                      // as full white, and grey 128 as 160.
                      return LightenColor(p, 32);
                    });
}

// Mixes the source with crTint, not with the destination, whose pixels are simply replaced. nAlpha
// is the share of the source pixel.
BOOL DrawBitmapBlended(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                       COLORREF crTransparent, COLORREF crTint, int nAlpha) {
  // Only the low byte counts, so 256 acts as 0.
  const int a = (BYTE)nAlpha;
  return WalkPixels(pDC, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, crTransparent, [=](COLORREF p, COLORREF) {
    // The shares add up to 255 but the divisor is 256: tint 0, source 200 and alpha 128 give 100,
    // and white on a white tint gives 254.
    auto mix = [a](int t, int c) { return (t * (255 - a) + c * a) / 256; };
    return RGB(mix(GetRValue(crTint), GetRValue(p)), mix(GetGValue(crTint), GetGValue(p)),
               mix(GetBValue(crTint), GetBValue(p)));
  });
}

// The limit lies at grey 180: its Luma of 46080 is painted, while grey 181 with 46336 keeps the
// destination.
BOOL DrawBitmapDisabled(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        COLORREF crTransparent, COLORREF crPaint) {
  // Dark pixels (and black ones) take the paint colour; light ones leave the destination.
  return WalkPixels(pDC, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, crTransparent,
                    [crPaint](COLORREF p, COLORREF d) { return (p == 0 || Luma(p) < 46081) ? crPaint : d; });
}

// Paints the silhouette: the source decides only which pixels are covered, not their colour.
BOOL DrawBitmapShadow(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      COLORREF crTransparent, COLORREF crPaint) {
  return WalkPixels(pDC, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, crTransparent,
                    [crPaint](COLORREF, COLORREF) { return crPaint; });
}
