// SECImage.h - in-memory device-independent bitmaps with file load and save (SECImage and
// its BMP and JPEG forms SECDib and SECJpeg), the image factory and LoadSysColorBitmap.
//
// Design note
//   An image is a header block (BITMAPINFOHEADER and colour table), a bits block and, for
//   depths up to 8, a palette, all owned by the image. Format readers fill the image through
//   DoLoadImage, writers save it through DoSaveImage; an archive always holds the BMP form.
//   Invariants:
//   1. A failed LoadImage leaves the previous picture (header, bits, palette, sizes) exactly
//      as it was; a failed allocation frees what the operation allocated.
//   2. A reader accepts a picture only when its bits cover height x padded row bytes and its
//      width x height is at most SEC_IMAGE_MAX_PIXELS; it checks this before allocating.
//   3. Outside the row operations and the JPEG codec steps the rows are padded to 4 bytes
//      (the DIB layout drawing and saving need).
//   4. A failed save leaves the image as it was (row order and padding restored).
//   5. Crop works on the part of the rectangle inside the image; an empty part changes
//      nothing and answers FALSE.
//   6. Loads and saves by path reuse the one file object the image opened first; only a
//      save that has to make that object lets its file exception reach the caller.
//   States: empty (construction, FreeImage) -> a successful load or CreateFromBitmap ->
//   loaded; within loaded the rows are padded, or packed during a codec step.
#pragma once

#include <afxwin.h>

namespace talvoro {
namespace foundation {

class SECImageIo;

// Largest picture a reader accepts (64 megapixels), checked before any allocation.
const unsigned long long SEC_IMAGE_MAX_PIXELS = 64ull * 1000 * 1000;

class SECImage : public CObject {
  DECLARE_SERIAL(SECImage)
public:
  SECImage();
  ~SECImage() override;

  void Serialize(CArchive& ar) override;
  virtual BOOL CreatePalette();
  virtual BOOL LoadImage(LPCSTR lpszFileName);
  virtual BOOL LoadImage(CFile* pFile);
  virtual BOOL SaveImage(LPCSTR lpszFileName);
  virtual BOOL SaveImage(CFile* pFile);
  virtual void FreeImage();
  virtual BOOL CompleteLoad();
  virtual BOOL BeforeSave() { return TRUE; }
  virtual BOOL AfterSave() { return TRUE; }
  virtual BOOL DoSaveImage(CFile* pFile);
  virtual BOOL DoLoadImage(CFile* pFile);
  virtual void CloseOpenedFiles();

  BOOL CreateFromBitmap(CDC* pDC, CBitmap* pBitmap);
  CBitmap* MakeBitmap(CDC* pDC);
  static BOOL StretchDraw(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, const void* pBits,
                          const BITMAPINFO* pInfo, UINT nUsage, DWORD dwRop, BOOL bHalftone);
  BOOL StretchDraw(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, DWORD dwRop = SRCCOPY);

  // Row layout and pixel operations.
  BOOL PadRows();
  BOOL PackRows();
  BOOL FlipVertical();
  BOOL MirrorHorizontal();
  BOOL Crop(int x, int y, int nWidth, int nHeight);
  BOOL Rotate90(BOOL bClockwise);
  BOOL AdjustContrastHSV(int nDirection);

  // Buffered I/O over the current file.
  BOOL OpenIOBuffer(UINT nSize, BOOL bForReading);
  UINT ReadBuffered(void* pDest, UINT nLength);
  BOOL WriteBuffered(const void* pSrc, UINT nLength);
  BOOL FlushIOBuffer();
  void CloseIOBuffer();

  // Accessors.
  int GetWidth() const { return (int)m_dwWidth; }
  int GetHeight() const { return (int)m_dwHeight; }
  int GetBitsPerPixel() const { return m_nBitsPerPixel; }
  int GetColorCount() const { return m_nColors; }
  BOOL AreRowsPadded() const { return m_bRowsPadded; }
  BYTE* GetBits() const { return m_lpSrcBits; }
  BITMAPINFOHEADER* GetHeader() const { return (BITMAPINFOHEADER*)m_lpBMI; }
  RGBQUAD* GetColorTable() const { return m_lpRGB; }
  CPalette* GetPalette() const { return m_pPalette; }
  // Bytes of one row at the given width: padded to 4 bytes, or packed to whole bytes.
  static DWORD PaddedRowBytes(int nBits, DWORD dwWidth);
  static DWORD PackedRowBytes(int nBits, DWORD dwWidth);
  DWORD RowBytes() const;  // in the current layout
  // Colour-table entries of a depth: 2, 16 or 256 up to 8 bits, else 0.
  static int ColorsForDepth(int nBits);

protected:
  // Owned blocks (GlobalAlloc, kept locked).
  static BYTE* AllocBlock(SIZE_T nBytes);
  static void FreeBlock(BYTE*& p);
  // Header block of 40 bytes and room for the colour table.
  BOOL AllocHeader(int nColors);
  // Detaches the picture into `saved` (the image becomes empty) or takes it back.
  struct Picture;
  void TakePicture(Picture& saved);
  void GivePicture(Picture& saved);
  static void ReleasePicture(Picture& saved);
  friend BOOL SECReadBmp(SECImage& image, SECImageIo& io, ULONGLONG nAvailable);
  friend BOOL SECWriteBmp(SECImage& image, SECImageIo& io);
  friend class SECJpegLoader;

public:
  int m_nBitsPerPixel;
  int m_nScreenBits;    // display depth up to 8, else 0
  int m_nScreenPlanes;
  BOOL m_bRowsPadded;
  DWORD m_dwPadWidth;   // width rounded up to a multiple of 4
  DWORD m_dwWidth;
  DWORD m_dwHeight;
  WORD m_nColors;
  WORD m_nScreenColors;
  CPalette* m_pPalette;
  CFile* m_pFile;
  BYTE* m_lpSrcBits;
  BYTE* m_lpBMI;
  RGBQUAD* m_lpRGB;
  BOOL m_bHalftone;
  int m_nBitPos, m_nPixelPos, m_nBitOrder;
  UINT m_nIOBufferSize, m_nIOBytes, m_nIOPos;
  BYTE* m_pIOBuffer;
  CPtrList m_openedFiles;
  SIZE_T m_nBitsSize;  // bytes held in the bits block
  BOOL m_bIOReading;
};

class SECDib : public SECImage {
  DECLARE_SERIAL(SECDib)
public:
  SECDib() {}
  void Serialize(CArchive& ar) override { SECImage::Serialize(ar); }
  BOOL DoSaveImage(CFile* pFile) override;
  BOOL DoLoadImage(CFile* pFile) override;
};

class SECJpeg : public SECImage {
  DECLARE_SERIAL(SECJpeg)
public:
  SECJpeg();
  void Serialize(CArchive& ar) override { SECImage::Serialize(ar); }
  BOOL DoSaveImage(CFile* pFile) override;
  BOOL DoLoadImage(CFile* pFile) override;

  int m_nQuantize;
  int m_nSmoothing;
  int m_nQuality;
  int m_nReserved[3];
  DWORD m_dwDecodedBytes;
};

// Image factory: kinds index ".dib", ".gif", ".pcx", ".tif", ".tgs", ".bmp", ".jpg".
SECImage* CreateImageOfKind(int nKind);
SECImage* LoadImageFile(LPCSTR lpszPath);

// Loads a bitmap resource of the resource module with its black, grey, silver and white
// mapped to the current button colours.
BOOL LoadSysColorBitmap(CBitmap& bitmap, LPCSTR lpszResourceName);

}  // namespace foundation
}  // namespace talvoro
