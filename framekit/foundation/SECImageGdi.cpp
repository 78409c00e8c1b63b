// SECImageGdi.cpp - SECImage and GDI: conversion from and to bitmaps, stretched drawing,
// and the buffered reader and writer over the current file.
#include "SECImage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace talvoro {
namespace foundation {

// Moves pictures between GDI bitmaps and the image's own DIB blocks, draws those blocks stretched,
// and passes bytes through an optional buffer over m_pFile. Conversion and drawing rely on
// bottom-up rows padded to 4 bytes, so the paths that start from the stored picture call PadRows
// first. The buffer serves one direction at a time: OpenIOBuffer sets it, and a writer has to call
// FlushIOBuffer before CloseIOBuffer, which discards whatever is still pending.
BOOL SECImage::CreateFromBitmap(CDC* pDC, CBitmap* pBitmap) {
  BITMAP bm;
  if (pBitmap == NULL || pBitmap->GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return FALSE;
  // Multiplied in 64 bits so that a large width and height cannot wrap round and pass the limit.
  if ((unsigned long long)bm.bmWidth * (unsigned long long)bm.bmHeight > SEC_IMAGE_MAX_PIXELS) return FALSE;
  int nBits = bm.bmBitsPixel * bm.bmPlanes;
  // Rounds the depth up to one stored here: 2 to 4 bits become 4, 5 to 8 become 8, and 16 or 32
  // become 24. A 32-bit bitmap 10 pixels wide thus gets rows of 30 bytes padded to 32.
  if (nBits > 8) nBits = 24;
  else if (nBits > 4) nBits = 8;
  else if (nBits > 1) nBits = 4;
  const int nColors = ColorsForDepth(nBits);
  const DWORD nRow = PaddedRowBytes(nBits, (DWORD)bm.bmWidth);
  BYTE* pBits = AllocBlock((SIZE_T)nRow * bm.bmHeight);
  BYTE* pBMI = AllocBlock(sizeof(BITMAPINFOHEADER) + 4 * (SIZE_T)nColors);
  if (pBits == NULL || pBMI == NULL) {
    FreeBlock(pBits);
    FreeBlock(pBMI);
    return FALSE;
  }
  BITMAPINFOHEADER* h = (BITMAPINFOHEADER*)pBMI;
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = bm.bmWidth;
  // A positive height asks GetDIBits for bottom-up rows, the order Crop and Rotate90 count on.
  h->biHeight = bm.bmHeight;
  h->biPlanes = 1;
  h->biBitCount = (WORD)nBits;
  h->biCompression = BI_RGB;
  h->biSizeImage = nRow * (DWORD)bm.bmHeight;
  HDC hDC = pDC != NULL ? pDC->GetSafeHdc() : NULL;
  HDC hScreen = hDC == NULL ? ::GetDC(NULL) : NULL;
  const int nGot = ::GetDIBits(hDC ? hDC : hScreen, (HBITMAP)pBitmap->GetSafeHandle(), 0, (UINT)bm.bmHeight,
                               pBits, (BITMAPINFO*)pBMI, DIB_RGB_COLORS);
  if (hScreen != NULL) ::ReleaseDC(NULL, hScreen);
  if (nGot == 0) {
    FreeBlock(pBits);
    FreeBlock(pBMI);
    return FALSE;
  }
  // The old picture is released only after the new bits have arrived; the failures above leave it
  // untouched.
  FreeImage();
  m_lpSrcBits = pBits;
  m_nBitsSize = (SIZE_T)nRow * bm.bmHeight;
  m_lpBMI = pBMI;
  m_lpRGB = (RGBQUAD*)(pBMI + sizeof(BITMAPINFOHEADER));
  m_nBitsPerPixel = nBits;
  m_nColors = (WORD)nColors;
  m_dwWidth = (DWORD)bm.bmWidth;
  m_dwHeight = (DWORD)bm.bmHeight;
  m_dwPadWidth = (m_dwWidth + 3) & ~3u;
  m_bRowsPadded = TRUE;
  // Zero means that the table has all the entries of its depth.
  GetHeader()->biClrUsed = 0;
  GetHeader()->biClrImportant = 0;
  return CreatePalette();
}

// Answers a new bitmap that the caller must delete, or NULL when there is no picture or a GDI
// object cannot be made.
CBitmap* SECImage::MakeBitmap(CDC* pDC) {
  if (m_lpSrcBits == NULL || m_lpBMI == NULL || !PadRows()) return NULL;
  CDC memDC;
  if (!memDC.CreateCompatibleDC(pDC)) return NULL;
  CBitmap* pBitmap = new CBitmap;
  CClientDC* pScreen = NULL;
  CDC* pRef = pDC;
  // Without a DC the screen is the reference. memDC would not do, since a new memory DC holds a
  // monochrome bitmap and the result would be monochrome too.
  if (pRef == NULL) pRef = pScreen = new CClientDC(NULL);
  const BOOL bMade = pBitmap->CreateCompatibleBitmap(pRef, (int)m_dwWidth, (int)m_dwHeight);
  delete pScreen;
  if (!bMade) {
    delete pBitmap;
    return NULL;
  }
  CBitmap* pOld = memDC.SelectObject(pBitmap);
  ::StretchDIBits(memDC.GetSafeHdc(), 0, 0, (int)m_dwWidth, (int)m_dwHeight, 0, 0, (int)m_dwWidth,
                  (int)m_dwHeight, m_lpSrcBits, (BITMAPINFO*)m_lpBMI, DIB_RGB_COLORS, SRCCOPY);
  // The bitmap must leave memDC before it is handed out, because GDI lets a bitmap be selected
  // into only one DC at a time.
  memDC.SelectObject(pOld);
  return pBitmap;
}

BOOL SECImage::StretchDraw(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, const void* pBits,
                           const BITMAPINFO* pInfo, UINT nUsage, DWORD dwRop, BOOL bHalftone) {
  if (pDC == NULL || pBits == NULL || pInfo == NULL) return FALSE;
  HDC hDC = pDC->GetSafeHdc();
  HPALETTE hHalftone = NULL, hOldPal = NULL;
  if (bHalftone) {
    hHalftone = ::CreateHalftonePalette(hDC);
    if (hHalftone != NULL) {
      hOldPal = ::SelectPalette(hDC, hHalftone, FALSE);
      ::RealizePalette(hDC);
    }
  }
  int nOldMode = 0;
  // A previous mode of 0 means that nothing was set, so nothing is restored after the drawing.
  if (pDC->m_hAttribDC != NULL) nOldMode = ::SetStretchBltMode(hDC, HALFTONE);
  const int nLines = ::StretchDIBits(hDC, rcDest.left, rcDest.top, rcDest.right - rcDest.left,
                                     rcDest.bottom - rcDest.top, rcSrc.left, rcSrc.top, rcSrc.right - rcSrc.left,
                                     rcSrc.bottom - rcSrc.top, pBits, pInfo, nUsage, dwRop);
  if (nOldMode != 0) ::SetStretchBltMode(hDC, nOldMode);
  if (hHalftone != NULL) {
    ::SelectPalette(hDC, hOldPal, FALSE);
    ::DeleteObject(hHalftone);
  }
  return nLines != 0 && nLines != (int)GDI_ERROR;
}

BOOL SECImage::StretchDraw(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, DWORD dwRop) {
  if (!PadRows()) return FALSE;
  return StretchDraw(pDC, rcDest, rcSrc, m_lpSrcBits, (BITMAPINFO*)m_lpBMI, DIB_RGB_COLORS, dwRop, m_bHalftone);
}

// ---- buffered I/O -------------------------------------------------------------------------
BOOL SECImage::OpenIOBuffer(UINT nSize, BOOL bForReading) {
  CloseIOBuffer();
  if (m_pFile == NULL || nSize == 0) return FALSE;
  m_pIOBuffer = new (std::nothrow) BYTE[nSize];
  if (m_pIOBuffer == NULL) return FALSE;
  m_nIOBufferSize = nSize;
  m_bIOReading = bForReading;
  // m_nIOBytes counts the valid bytes when reading and the pending bytes when writing.
  if (bForReading) m_nIOBytes = m_pFile->Read(m_pIOBuffer, nSize);
  return TRUE;
}

// Answers fewer bytes than asked only at the end of the file. With a 4-byte buffer just filled, a
// request for 6 copies 4, refills and copies 2, leaving m_nIOPos at 2. Without a buffer it reads
// the file directly.
UINT SECImage::ReadBuffered(void* pDest, UINT nLength) {
  if (m_pIOBuffer == NULL) return m_pFile != NULL ? m_pFile->Read(pDest, nLength) : 0;
  BYTE* p = (BYTE*)pDest;
  UINT nDone = 0;
  while (nDone < nLength) {
    if (m_nIOPos == m_nIOBytes) {
      m_nIOPos = 0;
      m_nIOBytes = m_pFile->Read(m_pIOBuffer, m_nIOBufferSize);
      if (m_nIOBytes == 0) break;
    }
    const UINT n = std::min(nLength - nDone, m_nIOBytes - m_nIOPos);
    std::memcpy(p + nDone, m_pIOBuffer + m_nIOPos, n);
    m_nIOPos += n;
    nDone += n;
  }
  return nDone;
}

BOOL SECImage::WriteBuffered(const void* pSrc, UINT nLength) {
  if (m_pFile == NULL) return FALSE;
  if (m_pIOBuffer == NULL) {
    m_pFile->Write(pSrc, nLength);
    return TRUE;
  }
  const BYTE* p = (const BYTE*)pSrc;
  while (nLength > 0) {
    // A full buffer is flushed at once, so there is room here on each pass. With size 8 and 6
    // bytes held, writing 5 copies 2, flushes, then keeps 3.
    const UINT n = std::min(nLength, m_nIOBufferSize - m_nIOBytes);
    std::memcpy(m_pIOBuffer + m_nIOBytes, p, n);
    m_nIOBytes += n, p += n, nLength -= n;
    if (m_nIOBytes == m_nIOBufferSize && !FlushIOBuffer()) return FALSE;
  }
  return TRUE;
}

BOOL SECImage::FlushIOBuffer() {
  // A read buffer is left alone, otherwise its contents would be written back into the file.
  if (m_pIOBuffer == NULL || m_bIOReading || m_pFile == NULL) return TRUE;
  // If Write throws, the count is not reset and the bytes still stand as pending.
  if (m_nIOBytes > 0) m_pFile->Write(m_pIOBuffer, m_nIOBytes);
  m_nIOBytes = 0;
  return TRUE;
}

void SECImage::CloseIOBuffer() {
  delete[] m_pIOBuffer;
  m_pIOBuffer = NULL;
  m_nIOBufferSize = m_nIOBytes = m_nIOPos = 0;
}

}  // namespace foundation
}  // namespace talvoro
