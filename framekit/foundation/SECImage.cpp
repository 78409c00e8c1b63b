// SECImage.cpp - image blocks, load and save framing, palette, bitmap conversion, drawing
// and the buffered file I/O.
#include "SECImage.h"

#include "SECImageBmp.h"

namespace talvoro {
namespace foundation {

// Manages a picture held as global memory blocks for the pixels and for the header with its colour
// table, plus a palette. Loading sets the current picture aside, lets DoLoadImage fill the empty
// image, completes it with palette and padded rows, and then either releases the old picture or
// puts it back. Serialize follows the same course with the bitmap reader on an archive. Loading
// and saving by name share one CFile object kept in m_openedFiles, while a CFile passed in stays
// with its caller.
IMPLEMENT_SERIAL(SECImage, CObject, 1)

// The picture part of an image, moved aside while a load runs (invariant 1).
struct SECImage::Picture {
  int nBits = 0;
  BOOL bPadded = FALSE;
  DWORD dwPadWidth = 0, dwWidth = 0, dwHeight = 0;
  WORD nColors = 0;
  CPalette* pPalette = NULL;
  BYTE* pBits = NULL;
  BYTE* pBMI = NULL;
  RGBQUAD* pRGB = NULL;
  BOOL bHalftone = FALSE;
  SIZE_T nBitsSize = 0;
};

SECImage::SECImage()
    : m_nBitsPerPixel(0), m_nScreenBits(0), m_nScreenPlanes(1), m_bRowsPadded(FALSE), m_dwPadWidth(0),
      m_dwWidth(0), m_dwHeight(0), m_nColors(0), m_nScreenColors(0), m_pPalette(NULL), m_pFile(NULL),
      m_lpSrcBits(NULL), m_lpBMI(NULL), m_lpRGB(NULL), m_bHalftone(FALSE), m_nBitPos(0), m_nPixelPos(0),
      m_nBitOrder(1), m_nIOBufferSize(0), m_nIOBytes(0), m_nIOPos(0), m_pIOBuffer(NULL), m_nBitsSize(0),
      m_bIOReading(FALSE) {
  HDC hScreen = ::GetDC(NULL);
  if (hScreen != NULL) {
    const int nBits = ::GetDeviceCaps(hScreen, BITSPIXEL);
    m_nScreenPlanes = ::GetDeviceCaps(hScreen, PLANES);
    ::ReleaseDC(NULL, hScreen);
    // A value of 0 stands for a screen deeper than 8 bits, one that needs no colour reduction;
    // CompleteLoad relies on this.
    m_nScreenBits = nBits <= 8 ? nBits : 0;
    switch (m_nScreenBits) {
      // On a planar screen the planes multiply the colours: 1 bit on 4 planes gives 1 << 4 = 16.
      case 1: m_nScreenColors = (WORD)(1 << m_nScreenPlanes); break;
      case 2: m_nScreenColors = 4; break;
      case 4: m_nScreenColors = 16; break;
      case 8: m_nScreenColors = 256; break;
      default: m_nScreenColors = 0; break;
    }
  }
}

SECImage::~SECImage() {
  FreeImage();
  CloseOpenedFiles();
}

// ---- blocks -------------------------------------------------------------------------------
BYTE* SECImage::AllocBlock(SIZE_T nBytes) {
  // At least one byte is requested, because a movable block of size 0 is created discarded and
  // cannot be locked.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBytes ? nBytes : 1);
  if (h == NULL) return NULL;
  BYTE* p = (BYTE*)::GlobalLock(h);
  if (p == NULL) ::GlobalFree(h);
  return p;
}

void SECImage::FreeBlock(BYTE*& p) {
  if (p == NULL) return;
  // Blocks stay locked for their whole life, so the handle is recovered from the pointer. That
  // works only for the start of a block from AllocBlock, never for m_lpRGB.
  HGLOBAL h = ::GlobalHandle(p);
  ::GlobalUnlock(h);
  ::GlobalFree(h);
  p = NULL;
}

BOOL SECImage::AllocHeader(int nColors) {
  FreeBlock(m_lpBMI);
  // Header and colour table share one block: 40 + 4 * 256 = 1064 bytes at 8 bits. m_lpRGB points
  // into it and must not be freed on its own.
  m_lpBMI = AllocBlock(sizeof(BITMAPINFOHEADER) + 4 * (SIZE_T)nColors);
  m_lpRGB = m_lpBMI ? (RGBQUAD*)(m_lpBMI + sizeof(BITMAPINFOHEADER)) : NULL;
  return m_lpBMI != NULL;
}

int SECImage::ColorsForDepth(int nBits) {
  return nBits == 1 ? 2 : nBits == 4 ? 16 : nBits == 8 ? 256 : 0;
}

DWORD SECImage::PaddedRowBytes(int nBits, DWORD dwWidth) {
  // Computed in 64 bits so that a wide row cannot overflow before the rounding.
  const unsigned long long bits = (unsigned long long)nBits * dwWidth;
  // Rounds up to whole 32-bit units: 3 pixels at 24 bits are 72 bits, so 3 units or 12 bytes,
  // against 9 bytes in PackedRowBytes.
  return (DWORD)((bits + 31) / 32 * 4);
}

DWORD SECImage::PackedRowBytes(int nBits, DWORD dwWidth) {
  return (DWORD)(((unsigned long long)nBits * dwWidth + 7) / 8);
}

DWORD SECImage::RowBytes() const {
  return m_bRowsPadded ? PaddedRowBytes(m_nBitsPerPixel, m_dwWidth) : PackedRowBytes(m_nBitsPerPixel, m_dwWidth);
}

void SECImage::TakePicture(Picture& s) {
  s.nBits = m_nBitsPerPixel, s.bPadded = m_bRowsPadded, s.dwPadWidth = m_dwPadWidth;
  s.dwWidth = m_dwWidth, s.dwHeight = m_dwHeight, s.nColors = m_nColors, s.pPalette = m_pPalette;
  s.pBits = m_lpSrcBits, s.pBMI = m_lpBMI, s.pRGB = m_lpRGB, s.bHalftone = m_bHalftone;
  s.nBitsSize = m_nBitsSize;
  // The pointers now belong to s. Clearing them first keeps FreeImage from freeing the blocks just
  // handed over.
  m_pPalette = NULL, m_lpSrcBits = NULL, m_lpBMI = NULL, m_lpRGB = NULL;
  FreeImage();
}

void SECImage::GivePicture(Picture& s) {
  // Drops whatever a failed load left behind before the saved pointers replace it.
  FreeImage();
  m_nBitsPerPixel = s.nBits, m_bRowsPadded = s.bPadded, m_dwPadWidth = s.dwPadWidth;
  m_dwWidth = s.dwWidth, m_dwHeight = s.dwHeight, m_nColors = s.nColors, m_pPalette = s.pPalette;
  m_lpSrcBits = s.pBits, m_lpBMI = s.pBMI, m_lpRGB = s.pRGB, m_bHalftone = s.bHalftone;
  m_nBitsSize = s.nBitsSize;
  // Emptied so that only the image owns the blocks; releasing s afterwards would do nothing.
  s = Picture();
}

void SECImage::ReleasePicture(Picture& s) {
  // The colour table goes with this block, so pRGB needs no release of its own.
  FreeBlock(s.pBMI);
  FreeBlock(s.pBits);
  delete s.pPalette;
  s = Picture();
}

void SECImage::FreeImage() {
  FreeBlock(m_lpBMI);
  m_lpRGB = NULL;
  FreeBlock(m_lpSrcBits);
  m_nBitsSize = 0;
  delete m_pPalette;
  m_pPalette = NULL;
  CloseIOBuffer();
  m_dwWidth = m_dwHeight = m_dwPadWidth = 0;
  m_nBitsPerPixel = 0;
  m_nColors = 0;
  m_bRowsPadded = FALSE;
  m_bHalftone = FALSE;
}

void SECImage::CloseOpenedFiles() {
  while (!m_openedFiles.IsEmpty()) {
    CFile* pFile = (CFile*)m_openedFiles.RemoveHead();
    // Cleared before the delete so that m_pFile does not dangle.
    if (m_pFile == pFile) m_pFile = NULL;
    delete pFile;
  }
}

// ---- load and save ------------------------------------------------------------------------
BOOL SECImage::LoadImage(LPCSTR lpszFileName) {
  // The file object the image opened before is opened again, so repeated loads keep one.
  CFile* pFile = m_openedFiles.IsEmpty() ? NULL : (CFile*)m_openedFiles.GetHead();
  if (pFile == NULL) {
    pFile = new CFile;
    // Listed before it is opened, so the object is kept and later deleted even if this open fails.
    m_openedFiles.AddTail(pFile);
  }
  if (!pFile->Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return FALSE;
  const BOOL bOk = LoadImage(pFile);
  // Abort closes the file without throwing and leaves the object ready to be opened again by the
  // next load or save.
  pFile->Abort();
  return bOk;
}

BOOL SECImage::LoadImage(CFile* pFile) {
  if (pFile == NULL) return FALSE;
  Picture saved;
  TakePicture(saved);
  m_pFile = pFile;
  BOOL bOk = FALSE;
  try {
    // CompleteLoad needs the depth, size and colour table that DoLoadImage sets, so it runs second
    // and only on success.
    bOk = DoLoadImage(pFile) && CompleteLoad();
  } catch (CException* e) {
    e->Delete();  // a read error is a refused picture
    bOk = FALSE;
  }
  if (bOk) {
    ReleasePicture(saved);
    return TRUE;
  }
  GivePicture(saved);
  return FALSE;
}

BOOL SECImage::SaveImage(LPCSTR lpszFileName) {
  const UINT nFlags = CFile::modeCreate | CFile::modeWrite | CFile::typeBinary;
  CFile* pFile = m_openedFiles.IsEmpty() ? NULL : (CFile*)m_openedFiles.GetHead();
  if (pFile != NULL) {
    if (!pFile->Open(lpszFileName, nFlags)) return FALSE;
  } else {
    // A file that cannot be created throws its file exception to the caller.
    pFile = new CFile(lpszFileName, nFlags);
    // Reached only if the constructor did not throw, so a failed file never enters the list.
    m_openedFiles.AddTail(pFile);
  }
  const BOOL bOk = SaveImage(pFile);
  pFile->Abort();
  return bOk;
}

BOOL SECImage::SaveImage(CFile* pFile) {
  if (pFile == NULL || m_lpSrcBits == NULL) return FALSE;
  m_pFile = pFile;
  try {
    // Each step runs only if the one before succeeded, so AfterSave is not called for a refused
    // save.
    return BeforeSave() && DoSaveImage(pFile) && AfterSave();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

// The base class knows no format and refuses both directions; a derived class such as SECDib
// overrides them.
BOOL SECImage::DoSaveImage(CFile*) { return FALSE; }
BOOL SECImage::DoLoadImage(CFile*) { return FALSE; }

BOOL SECImage::CompleteLoad() {
  if (!CreatePalette()) return FALSE;
  m_dwPadWidth = (m_dwWidth + 3) & ~3u;
  if (!PadRows()) return FALSE;
  // A 24-bit picture on an 8-bit screen sets the flag; on a 24-bit screen m_nScreenBits is 0 and
  // it stays clear.
  m_bHalftone = m_nScreenBits != 0 && m_nScreenBits != m_nBitsPerPixel;
  // Serves loaders that fill only the bits. AllocBlock zeroes the memory, so biCompression is
  // already 0, meaning BI_RGB.
  if (m_lpBMI == NULL) {
    m_nColors = (WORD)ColorsForDepth(m_nBitsPerPixel);
    if (!AllocHeader(m_nColors)) return FALSE;
    BITMAPINFOHEADER* h = GetHeader();
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = (LONG)m_dwWidth;
    h->biHeight = (LONG)m_dwHeight;
    h->biPlanes = (WORD)m_nScreenPlanes;
    h->biBitCount = (WORD)m_nBitsPerPixel;
    h->biSizeImage = PaddedRowBytes(m_nBitsPerPixel, m_dwWidth) * m_dwHeight;
  }
  return TRUE;
}

BOOL SECImage::CreatePalette() {
  // Pictures deeper than 8 bits have no palette, which counts as success.
  if (m_nBitsPerPixel > 8 || m_lpBMI == NULL) return TRUE;
  const BITMAPINFOHEADER* h = GetHeader();
  const int nUsed = h->biClrUsed ? (int)h->biClrUsed : m_nColors;
  // The palette covers the full depth even when fewer colours are used: with biClrUsed 16 at 8
  // bits it has 256 entries, the last 240 black from the zeroed buffer.
  const int nEntries = nUsed > m_nColors ? nUsed : m_nColors;
  if (nEntries <= 0 || nEntries > 256) return FALSE;  // readers keep biClrUsed within the table
  BYTE buf[sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY)] = {};
  LOGPALETTE* pLog = (LOGPALETTE*)buf;
  pLog->palVersion = 0x300;
  pLog->palNumEntries = (WORD)nEntries;
  for (int i = 0; i < nUsed && i < m_nColors; ++i) {
    pLog->palPalEntry[i].peRed = m_lpRGB[i].rgbRed;
    pLog->palPalEntry[i].peGreen = m_lpRGB[i].rgbGreen;
    pLog->palPalEntry[i].peBlue = m_lpRGB[i].rgbBlue;
    pLog->palPalEntry[i].peFlags = 0;
  }
  delete m_pPalette;
  m_pPalette = new CPalette;
  return m_pPalette->CreatePalette(pLog);
}

void SECImage::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  SECBmpArchiveIo io(ar);
  if (ar.IsStoring()) {
    if (m_lpSrcBits != NULL) {
      PadRows();
      SECWriteBmp(*this, io);
    }
    return;
  }
  Picture saved;
  TakePicture(saved);
  BOOL bOk = FALSE;
  try {
    // An archive cannot tell how much data is left, so -1 turns the length check off and a
    // truncated picture shows up during reading.
    bOk = SECReadBmp(*this, io, (ULONGLONG)-1) && CompleteLoad();
  } catch (CException*) {
    GivePicture(saved);
    throw;  // the archive's own exception tells its caller the document is unreadable
  }
  if (!bOk) {
    // The old picture is restored before the throw, because nothing after it in this function
    // runs.
    GivePicture(saved);
    AfxThrowArchiveException(CArchiveException::badSchema);
  }
  ReleasePicture(saved);
}

}  // namespace foundation
}  // namespace talvoro
