// SECImageFactory.cpp - image classes by file extension, and toolbar-style bitmap resources
// in the current button colours.
#include "SECImage.h"

#include <cstring>
#include <vector>

namespace talvoro {
namespace foundation {

namespace {

// Turns a path or a resource name into a picture. A path's extension picks an image class through
// its index in this table, and that object loads the file; if there is no match or the load fails,
// each class that can be created is tried on the opened file until one accepts it. Bitmap
// resources take a separate route: their colour table is copied, the greys in it are replaced by
// system colours, and GDI draws the result into a screen-compatible bitmap.
const char* const kExtensions[] = {".dib", ".gif", ".pcx", ".tif", ".tgs", ".bmp", ".jpg"};
const int kKinds = 7;

}  // namespace

// The caller owns the object. NULL is a normal answer for kinds 1 to 4 and for numbers outside the
// table, so both loops in LoadImageFile test for it.
SECImage* CreateImageOfKind(int nKind) {
  switch (nKind) {
    case 0:
    case 5: return new SECDib;
    case 6: return new SECJpeg;
    default: return NULL;  // formats without a reader here
  }
}

// Answers a loaded image that the caller must delete, or NULL. A file named x.bmp that holds JPEG
// data fails as SECDib first and is then found by the probing loop below.
SECImage* LoadImageFile(LPCSTR lpszPath) {
  if (lpszPath == NULL) return NULL;
  const char* pDot = std::strrchr(lpszPath, '.');
  if (pDot != NULL) {
    for (int k = 0; k < kKinds; ++k) {
      if (lstrcmpiA(pDot, kExtensions[k]) != 0) continue;
      SECImage* pImage = CreateImageOfKind(k);
      if (pImage != NULL) {
        if (pImage->LoadImage(lpszPath)) return pImage;
        delete pImage;
      }
      break;  // the first matching extension decides
    }
  }
  CFile file;
  if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return NULL;
  for (int k = 0; k < kKinds; ++k) {
    SECImage* pImage = CreateImageOfKind(k);
    if (pImage == NULL) continue;
    if (pImage->LoadImage(&file)) return pImage;
    delete pImage;
    // The refused attempt may have read part of the file, and the next class must start at the
    // first byte.
    file.SeekToBegin();
  }
  return NULL;
}

BOOL LoadSysColorBitmap(CBitmap& bitmap, LPCSTR lpszResourceName) {
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(2));  // RT_BITMAP
  HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : NULL;
  const BITMAPINFOHEADER* pSrc = hData ? (const BITMAPINFOHEADER*)::LockResource(hData) : NULL;
  const DWORD nSize = hRes ? ::SizeofResource(hInst, hRes) : 0;
  if (pSrc == NULL || nSize < sizeof(BITMAPINFOHEADER) || pSrc->biSize < sizeof(BITMAPINFOHEADER)) return FALSE;
  const int nBits = pSrc->biBitCount;
  const DWORD nColors = nBits < 16 ? (DWORD)1 << nBits : 0;
  // The bits start after the header and a full colour table: at 4 bits with a 40-byte header, 40 +
  // 4 * 16 = 104.
  const SIZE_T nHead = pSrc->biSize + 4 * (SIZE_T)nColors;
  if (nBits == 0 || nBits > 32 || pSrc->biWidth <= 0 || pSrc->biHeight == 0 || nHead > nSize) return FALSE;
  const LONG cy = pSrc->biHeight < 0 ? -pSrc->biHeight : pSrc->biHeight;
  // The bits GDI will read must lie inside the resource. A 16 x 15 picture at 4 bits needs 8 * 15
  // = 120 bytes after the head.
  if ((ULONGLONG)SECImage::PaddedRowBytes(nBits, (DWORD)pSrc->biWidth) * (ULONGLONG)cy > nSize - nHead) return FALSE;

  // A copy of the header and colour table with the four greys in the current colours.
  std::vector<BYTE> head((const BYTE*)pSrc, (const BYTE*)pSrc + nHead);
  RGBQUAD* pTable = (RGBQUAD*)(head.data() + pSrc->biSize);
  static const struct {
    COLORREF from;
    int nSysColor;
  } kMap[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
              {RGB(128, 128, 128), COLOR_BTNSHADOW},
              {RGB(192, 192, 192), COLOR_BTNFACE},
              {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};
  // Depths of 16 bits and more have no table, so the loop does not run and their pixels keep their
  // colours.
  for (DWORD i = 0; i < nColors; ++i) {
    const COLORREF cr = RGB(pTable[i].rgbRed, pTable[i].rgbGreen, pTable[i].rgbBlue);
    for (const auto& m : kMap) {
      if (cr != m.from) continue;
      const COLORREF sys = ::GetSysColor(m.nSysColor);
      // Copied channel by channel because COLORREF holds red in its low byte while RGBQUAD starts
      // with blue.
      pTable[i].rgbRed = GetRValue(sys), pTable[i].rgbGreen = GetGValue(sys), pTable[i].rgbBlue = GetBValue(sys);
      break;
    }
  }
  HDC hScreen = ::GetDC(NULL);
  HDC hMem = ::CreateCompatibleDC(hScreen);
  HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, pSrc->biWidth, cy);
  BOOL bOk = FALSE;
  if (hMem != NULL && hBmp != NULL) {
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    bOk = ::StretchDIBits(hMem, 0, 0, pSrc->biWidth, cy, 0, 0, pSrc->biWidth, cy, (const BYTE*)pSrc + nHead,
                          (const BITMAPINFO*)head.data(), DIB_RGB_COLORS, SRCCOPY) != 0;
    ::SelectObject(hMem, hOld);
  }
  if (hMem != NULL) ::DeleteDC(hMem);
  ::ReleaseDC(NULL, hScreen);
  if (!bOk) {
    if (hBmp != NULL) ::DeleteObject(hBmp);
    return FALSE;
  }
  // The caller's old bitmap is given up only now, so every FALSE above leaves it in place.
  bitmap.DeleteObject();
  return bitmap.Attach(hBmp);
}

}  // namespace foundation
}  // namespace talvoro
