// SECBitmapDraw.h - the gradient fill and the bitmap routines the bars, toolbar buttons and
// bitmap menus draw their plain, hot, checked and disabled images with.
//
// Design note
//   All routines draw into a destination DC from a source DC at 1:1. The bitmap routines
//   work on off-screen copies and compare pixels with the device's own form of the
//   transparent colour (what SetPixel reports for it on the source copy).
//   Invariants:
//   1. FillGradient fills 255 bands from the start colour; band k has colour
//      start + (end - start) * k / 255 per channel and spans [k * step, (k + 1) * step).
//   2. Pixels of the transparent colour never reach the destination.
#pragma once

#include <afxwin.h>

BOOL FillGradient(CDC* pDC, int x, int y, int nWidth, int nHeight, COLORREF crEnd, COLORREF crStart,
                  BOOL bLeftToRight);
BOOL DrawTransparentBitmap(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                           int nMaskWidth, int nMaskBottom, COLORREF crTransparent);
BOOL DrawBitmapPixels(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      COLORREF crTransparent, BOOL bInvertExtremes);
BOOL DrawBitmapBlended(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                       COLORREF crTransparent, COLORREF crTint, int nAlpha);
BOOL DrawBitmapDisabled(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        COLORREF crTransparent, COLORREF crPaint);
BOOL DrawBitmapShadow(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      COLORREF crTransparent, COLORREF crPaint);
